/*
 * Builds the SQL text and bound parameters of the structure editor's pick lists, and looks up
 * boundary codes and b factors in the configuration archive. SqlListaStruttura gives each list's
 * query, and SqlVoceListaStruttura narrows two of them by appending one condition.
 * ParametriListaStruttura supplies the values for the "?" markers of the base query in order; a
 * narrowing code is bound after them. CodiceTrasmStrutturaValido runs the narrowed boundary query
 * as a count.
 */
#include "envelope/ListeStruttura.h"

#include "shell/clsBvDoc.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"

namespace bv {

namespace {

// The common list: the ComboItem entries of one Tipo in Codice order. tipo is pasted into the
// text, and every call here passes a literal.
QString combo(const char* tipo) {
    return QStringLiteral("SELECT Codice, Descrizione FROM ComboItem WHERE Tipo='") + QLatin1String(tipo) +
           QStringLiteral("' ORDER BY Codice");
}

} // namespace

QString SqlListaStruttura(ListaStruttura lista) {
    switch (lista) {
    case ListaStruttura::Trasmissione:
        // An entry belongs to the kind when its Valore contains the kind's text: Valore "MP" is
        // listed under "M" and under "P".
        return QStringLiteral("SELECT Codice, Descrizione FROM ComboItem WHERE Tipo='Trasm' AND INSTR(Valore, ?)>0");
    case ListaStruttura::TempEsterna:
        // The one-row select of the parameter drops out when the parameter is Null, leaving only
        // the unheated rooms' Tu values.
        return QStringLiteral("SELECT Codice, Descrizione FROM (SELECT ? AS Codice, 'Temp. esterna di progetto' AS Descrizione) AS T "
                              "WHERE Codice IS NOT NULL UNION ALL SELECT Tu AS Codice, Descrizione FROM Locali_Non_Risc");
    case ListaStruttura::TempOutEnEst:
        // An old job's default of 0 with no summer locality is no temperature to offer.
        return QStringLiteral("SELECT TEMP_OUT_BA AS Codice, 'Temperatura estiva a bulbo secco' AS Descrizione FROM Dati_Comune "
                              "WHERE TEMP_OUT_BA IS NOT NULL AND NOT ") +
               clsBvDoc::SqlEstiviPredefinitiVecchi();
    case ListaStruttura::UmiditaCost: return combo("UmInt");
    case ListaStruttura::ClasseConcVap: return combo("Cvap");
    case ListaStruttura::RicambioCost:
        return QStringLiteral("SELECT Codice, Valore, Descrizione FROM ComboItem WHERE Tipo='RicAr' ORDER BY Codice");
    case ListaStruttura::ResSupInterna:
        // Only the entries whose Valore, read as a number, is above 10 are listed.
        return QStringLiteral(
            "SELECT Codice, Descrizione FROM ComboItem WHERE Tipo='ResS' AND CAST(Valore AS REAL)>10 ORDER BY Codice");
    case ListaStruttura::ResSupEsterna: return combo("ResS");
    case ListaStruttura::TempInterna:
        // Ordine puts the job's temperature before 20 and 18; a Null parameter removes that row.
        return QStringLiteral("SELECT Codice, Descrizione FROM (SELECT ? AS Codice, 'temp. interna di progetto' AS Descrizione, 0 AS Ordine "
                              "UNION ALL SELECT 20, 'edifici ad uso abitazione (cat. diverse da E.8)', 1 "
                              "UNION ALL SELECT 18, 'edifici industriali (cat. E.8)', 2) AS L "
                              "WHERE Codice IS NOT NULL ORDER BY Ordine");
    case ListaStruttura::UmiditaRelAmm: return combo("UmAmm");
    case ListaStruttura::CondutTerreno: return combo("Gr_K");
    case ListaStruttura::MuroInterrato:
        // Codice<>? keeps the wall this floor already uses listed: the subquery leaves out only
        // the walls referenced by other floors.
        return QStringLiteral("SELECT NumStr, Descr FROM StrOpache WHERE TipoStr='M' AND TipoTrasm='G' AND NumStr NOT IN "
                              "(SELECT CodiceM FROM StrOpache WHERE TipoStr='P' AND CodiceM>0 AND Codice<>?)");
    case ListaStruttura::MuroAerato:
        return QStringLiteral("SELECT Upotenza, NumStr, Descr FROM StrOpache WHERE TipoStr='M' ORDER BY NumStr");
    case ListaStruttura::ProtezioneVento: return combo("Gr_V");
    case ListaStruttura::CondutIsolante: return combo("Gr_Is");
    }
    // Reached only for a value outside the enum, giving an empty query.
    return {};
}

QString SqlVoceListaStruttura(ListaStruttura lista) {
    switch (lista) {
    // The appended condition joins the outer WHERE, since neither base query ends with ORDER BY;
    // its code is bound after the list's own parameter.
    case ListaStruttura::Trasmissione: return SqlListaStruttura(lista) + QStringLiteral(" AND Codice=?");
    case ListaStruttura::MuroInterrato: return SqlListaStruttura(lista) + QStringLiteral(" AND NumStr=?");
    default: return {};
    }
}

bool ListaSuLavoro(ListaStruttura lista) {
    switch (lista) {
    case ListaStruttura::TempEsterna:
    case ListaStruttura::TempOutEnEst:
    case ListaStruttura::TempInterna:
    case ListaStruttura::MuroInterrato:
    case ListaStruttura::MuroAerato: return true;
    default: return false;
    }
}

QVariantList ParametriListaStruttura(ListaStruttura lista, const QString& tipoStr, std::optional<double> tempAdottata,
                                     std::optional<double> tempInterna, long codice) {
    switch (lista) {
    case ListaStruttura::Trasmissione: return {tipoStr};
    case ListaStruttura::TempEsterna: return {db::ValoreCampo(tempAdottata)};
    case ListaStruttura::TempInterna: {
        // 20 and 18 are already fixed rows and 0 is not offered: 21 is offered, while 20 gives
        // Null and the list shows only 20 and 18.
        const bool offerta = tempInterna && *tempInterna != 20.0 && *tempInterna != 18.0 && *tempInterna != 0.0;
        return {offerta ? QVariant(*tempInterna) : QVariant()};
    }
    case ListaStruttura::MuroInterrato: return {static_cast<qlonglong>(codice)};
    default: return {};
    }
}

bool CodiceTrasmStrutturaValido(db::Database& config, const QString& tipoStr, const QString& codice) {
    // An empty code is rejected without running a query.
    if (codice.isEmpty()) return false;
    return db::LeggiNumero(config, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM (") +
                                                      SqlVoceListaStruttura(ListaStruttura::Trasmissione) +
                                                      QStringLiteral(") AS L"),
                                                  {tipoStr, codice})) > 0;
}

QList<FattoreB> LeggiFattoriB(db::Database& config) {
    QList<FattoreB> fattori;
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Codice, Descrizione FROM ComboItem WHERE Tipo='B_trx' ORDER BY Codice")), config);
    // The result is read column by column: righe[0] holds the codes and righe[1] the descriptions,
    // and element r of each forms one factor. Fewer than two columns gives an empty list.
    if (righe.size() < 2) return fattori;
    for (qsizetype r = 0; r < righe[0].size(); ++r)
        fattori.append({db::TestoCampo(righe[0][r]), db::TestoCampo(righe[1][r])});
    return fattori;
}

} // namespace bv
