#pragma once
// What the first three data pages of the report and the professionals editor read and write
// in the job: the single-value fields of the report's general row (RT_Generale) and the
// professionals of the report (RT_Profess), one row per person and role.
//
// The general row: the report window makes sure it exists; should a job hold more than one,
// the pages read and write the first (the lowest row id), so a page can always be saved.

#include "platform/db/Istruzione.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace bv {

class clsBvMain;
namespace db { class Database; }

// A field of the general row with the value a page writes and its value-type code
// (8 text, 2 integer).
struct CampoGenerale {
    QString campo;  // as the statement names it (hyphenated names in square brackets)
    QVariant valore;
    int tipo = 8;
};

// The field names of each page, in the order they are written.
const QStringList& CampiRigaPagina1();
const QStringList& CampiRigaPagina2();
const QStringList& CampiRigaPagina3();
// A field name without its square brackets (how the row is read).
QString NomeNudo(const QString& campo);

// The general row read by field name (bare names); empty, and letto false, when the job has
// no row or the read fails.
QVariantMap LeggiRigaGenerale(db::Database& lavoro, bool* letto = nullptr);

// Writes the fields into the general row in one transaction, through the program's job
// statement (its error message "Errore scrittura dati." with the database's error and the
// statement). True when written; on success the job is marked changed.
bool ScriviRigaGenerale(clsBvMain& app, const QList<CampoGenerale>& campi);

// ---- Professionals -------------------------------------------------------------------------

// The professionals' fields, in the order of the editor's fields (txtForm 0 to 15).
const QStringList& CampiProfessionista();
// The six fields that tell a professional of a role from another (the leading columns of the
// lists): surname, name, register, its province, number, address.
const QStringList& IdentitaProfessionista();

// The query of a role's list: the row id first (the item's key), then every field.
db::Istruzione SqlListaProfessionisti(const QString& ruolo);

// The condition " AND ..." that matches a professional's identity: texts compared without
// regard to case, an empty value matching an empty text or Null. valori holds the values of
// IdentitaProfessionista() in order.
db::Istruzione CondizioneIdentita(const QStringList& valori);
// Rows of the role with that identity, leaving out the row escludi (0 = none).
int ContaProfessionisti(db::Database& lavoro, const QString& ruolo, const QStringList& identita, qlonglong escludi = 0);

// A professional's full name for the documents: title, surname and name joined by blanks,
// a missing part left out (never blanking the rest).
QString DenominazioneProfessionista(const QVariant& titolo, const QVariant& cognome, const QVariant& nome);

} // namespace bv
