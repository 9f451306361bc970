#pragma once
// The pick lists of the structure editor's fields: the query each list runs (on the
// configuration archive or on the job, as ListaSuLavoro says) with the values bound to its "?"
// markers, and the checks that look a typed value up in its list.

#include <QString>
#include <QVariantList>

#include <optional>

namespace bv {

namespace db {
class Database;
}

enum class ListaStruttura {
    Trasmissione,     // the boundary codes of the kind (parameter: the kind "M", "P", "S")
    TempEsterna,      // the job's adopted temperature (parameter, when known), then the unheated rooms
    TempOutEnEst,     // the job's summer dry-bulb temperature, when it has one
    UmiditaCost,
    ClasseConcVap,
    RicambioCost,     // with the Valore column (the variable air change)
    ResSupInterna,
    ResSupEsterna,
    TempInterna,      // the job's inside temperature (parameter, when offered), then 20 and 18
    UmiditaRelAmm,
    CondutTerreno,
    MuroInterrato,    // the walls toward the ground not yet the wall of another floor (parameter: this floor's Codice)
    MuroAerato,       // the walls, with their U of the power set
    ProtezioneVento,
    CondutIsolante,
};

// The query of a list.
QString SqlListaStruttura(ListaStruttura lista);
// The same query narrowed to one entry: one more parameter, the code (the wall's number for
// MuroInterrato). Only Trasmissione and MuroInterrato are narrowed; "" for the others.
QString SqlVoceListaStruttura(ListaStruttura lista);
// True when the list runs on the job database, false on the configuration archive.
bool ListaSuLavoro(ListaStruttura lista);

// The parameters of a list: the kind for Trasmissione; the job's adopted temperature for
// TempEsterna (Null when missing: then it is not offered); the job's inside temperature for
// TempInterna (offered, not Null, only when known and neither 20, 18 nor 0); the structure's
// Codice for MuroInterrato; none for the others.
QVariantList ParametriListaStruttura(ListaStruttura lista, const QString& tipoStr, std::optional<double> tempAdottata,
                                     std::optional<double> tempInterna, long codice);

// True when the boundary code is one of the list of the kind (case as typed).
bool CodiceTrasmStrutturaValido(db::Database& config, const QString& tipoStr, const QString& codice);

// The b factors of UNI/TS 11300-1 (the configuration's "B_trx" entries) in code order: the
// factor as its code text and the adjacent room it applies to.
struct FattoreB {
    QString Codice;
    QString Descrizione;
};
QList<FattoreB> LeggiFattoriB(db::Database& config);

} // namespace bv
