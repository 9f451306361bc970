#pragma once
// The release steps of the job database, from release 5 to the current release 83, each a
// function of its own. A step changes the layout (fields and tables added, removed, retyped)
// and converts the data the new layout needs; the chain (VersioneLavoro.h) runs it together
// with its release stamp as one transaction, so a step that answers an error leaves nothing
// behind.
//
// Every value a step computes reaches SQL as a bound value. Rows whose value cannot be
// converted (a division by a zero area, day count or temperature difference) keep their value
// and are named in AmbienteRilascio::avvisi; the chain lists them to the user once.

#include <QString>
#include <QStringList>

namespace bv::db {
class Database;
}

namespace bv {

class modVTI;

// What the steps need beyond the job database.
struct AmbienteRilascio {
    modVTI* motore = nullptr;              // the hygrothermal engine (none: the steps use one of their own)
    db::Database* climaArchivio = nullptr; // the climate archive, for the heating seasons (may be none)
    QStringList avvisi;                    // rows left unconverted, one line each
};

QString VersDa5a6(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa6a7(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa7a8(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa8a9(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa9a10(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa10a70(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa70a71(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa71a72(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa72a73(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa73a74(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa74a75(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa75a76(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa76a77(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa77a78(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa78a79(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa79a80(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa80a81(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa81a82(db::Database& lavoro, AmbienteRilascio& ambiente);
QString VersDa82a83(db::Database& lavoro, AmbienteRilascio& ambiente);

// The summer design inside temperature of a building category: 28 for "E.6 (1)", 24 for
// "E.6 (2)", 26 otherwise; the category is read up to its first " - ".
double TempInternaEstiva(const QString& categoria);

} // namespace bv
