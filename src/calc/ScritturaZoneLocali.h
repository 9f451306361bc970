#pragma once
// The statements of the zones' and rooms' saves: each run with the message the user is told
// when it fails, the first failure kept; and the removal of rooms with their rows, which both
// saves make.

#include "platform/db/Istruzione.h"

#include <QString>
#include <QVariantList>

namespace bv::db {
class Database;
}

namespace bv::calc {

class ScritturaZoneLocali {
public:
    explicit ScritturaZoneLocali(db::Database& lavoro) : m_db(lavoro) {}
    // Runs the statement (righe: the rows it must change, 0 any); true when it ran, otherwise
    // false with the message, CR LF and the database's error in the program's words kept.
    bool Esegui(const db::Istruzione& sql, const QString& messaggio, int righe = 0);
    // The message of the first statement that failed ("" none).
    const QString& Errore() const { return m_errore; }

private:
    db::Database& m_db;
    QString m_errore;
};

// Removes the rooms WHERE dove (on Locali_Gen, with its values) with their element, winter and
// summer rows; false when a statement failed (its message in s).
bool EliminaLocali(ScritturaZoneLocali& s, const QString& dove, const QVariantList& valori, const QString& messaggio);

} // namespace bv::calc
