#pragma once
// Jobs for the import tests: the staged empty-job master unpacked into a folder, with
// structures and layers written in by the tests, and dumps of the tables for comparisons. The
// tests run in a private folder (CartellaProva), which is also the program's temporary folder
// so that the copies of other jobs land there and can be seen to go.

#include "common/ProgrammaProva.h"
#include "platform/db/Db.h"

#include <QString>
#include <QStringList>

namespace bv::test {

// Unpacks the staged master into the folder (created) and opens its database; "" or the reason.
QString PreparaLavoro(const QString& cartella, db::Database& database);
// Packs the folder as a job file; "" or the reason.
QString CreaFileLavoro(const QString& cartella, const QString& file);

struct StrutturaProva {
    StrutturaProva(const QString& t, int n, const QString& tr = QStringLiteral("T"), const QString& d = {})
        : tipo(t), numero(n), trasmissione(tr), descrizione(d) {}
    QString tipo; // "M", "P", "S"
    int numero = 1;
    QString trasmissione;
    QString descrizione; // default: kind and number
    double tempEsterna = 5;
    int chkMassa = 0;
    int tipoGround = 0;
    int codiceM = 0;
    double spessore = 300;
};

// Writes the structure (and n layers made by StratoProva) and answers its Codice; -1 when it failed.
long InserisciStruttura(db::Database& database, const StrutturaProva& s, int strati = 0);
// A layer whose every field holds a value of its own, derived from the structure number and the layer.
QString InserisciStrato(db::Database& database, long codice, int strato, int seme);

// Every row of the query, the fields joined by "|" (Null written <Null>).
QStringList Righe(db::Database& database, const QString& sql, const QVariantList& valori = {});

// The layers of a structure without their Codice, in Strato order.
QStringList StratiDi(db::Database& database, long codice);

// Every structure and layer row of a job, for before-and-after comparisons.
QStringList StatoStrutture(db::Database& database);

} // namespace bv::test
