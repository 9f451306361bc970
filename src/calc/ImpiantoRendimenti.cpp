/*
 * Defines and edits the plant inputs. Fixed field definitions are grouped per page. The readers
 * build a SELECT from a definition's table and column for a single ID_ZONA. SalvaImpianto writes
 * the changes in one transaction, creating a missing row before updating it. NomeTabella decides,
 * from the generator kind, which table a Generatore field lives in, so reads and writes must pass
 * the same kind to reach the same row.
 */
#include "calc/ImpiantoRendimenti.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Transazione.h"

#include <cmath>

namespace bv::calc {

// Example: generator 2 gives "Aria_Calda", 3 gives "Pompa_Calore", and 1, 4, 5 or any other value
// gives "Caldaia". PompaCalore fields always use Pompa_Calore, whatever the kind.
const char* NomeTabella(TabellaImpianto t, int generatore) {
    switch (t) {
    case TabellaImpianto::Rendimenti: return "Rendimenti";
    case TabellaImpianto::PompaCalore: return "Pompa_Calore";
    case TabellaImpianto::Generatore: return generatore == 2 ? "Aria_Calda" : generatore == 3 ? "Pompa_Calore" : "Caldaia";
    }
    // Reached only for a value outside the enum's listed cases.
    return "Rendimenti";
}

const std::vector<GruppoImpianto>& GruppiRiscaldamento() {
    // Built once on first call. The two SiNo fields with vero -1 store -1 when ticked; every other
    // box stores 1.
    static const std::vector<GruppoImpianto> g{
        {"Emissione",
         {{TabellaImpianto::Rendimenti, "ETA_E", "Rendimento di emissione", "%", TipoCampo::Numero},
          {TabellaImpianto::Rendimenti, "EmissPompaW", "Potenza degli ausiliari di emissione", "W", TipoCampo::Intero}}},
        {"Regolazione", {{TabellaImpianto::Rendimenti, "ETA_C", "Rendimento di regolazione", "%", TipoCampo::Numero}}},
        {"Distribuzione",
         {{TabellaImpianto::Rendimenti, "ETA_D", "Rendimento di distribuzione", "%", TipoCampo::Numero},
          {TabellaImpianto::Rendimenti, "DistrPompaW", "Potenza delle pompe di distribuzione", "W", TipoCampo::Intero}}},
        {"Generatore",
         {{TabellaImpianto::Rendimenti, "GEN_SCELTO", "Tipo di generatore", "", TipoCampo::Generatore},
          {TabellaImpianto::Generatore, "TIPO_COMBU", "Combustibile", "", TipoCampo::Combustibile},
          {TabellaImpianto::Rendimenti, "PN", "Potenza nominale", "kW", TipoCampo::Numero},
          {TabellaImpianto::Rendimenti, "ETAU_100_CAL", "Rendimento utile al 100% del carico", "%", TipoCampo::Numero},
          {TabellaImpianto::Rendimenti, "ETAU_30_CAL", "Rendimento utile al 30% del carico", "%", TipoCampo::Numero},
          {TabellaImpianto::PompaCalore, "ELETTR_CHIMICA", "Pompa di calore elettrica", "", TipoCampo::SiNo, -1},
          {TabellaImpianto::PompaCalore, "COPE", "COP stagionale della pompa di calore", "", TipoCampo::Numero},
          {TabellaImpianto::Rendimenti, "ETA_SEN", "Rendimento del sistema elettrico nazionale", "%", TipoCampo::Numero},
          {TabellaImpianto::Rendimenti, "GEN_CON_ACS", "Il generatore produce anche l'acqua calda sanitaria", "", TipoCampo::SiNo, -1}}},
        {"Verifiche di legge",
         {{TabellaImpianto::Rendimenti, "DL192Appl", "Tipo di intervento (D.Lgs. 192/2005)", "", TipoCampo::Intervento}}},
    };
    return g;
}

const GruppoImpianto& GruppoAcs() {
    // RendConv also appears in GruppoSeparato; both use the same Rendimenti column, and the plant
    // row's ID_ZONA keeps them apart.
    static const GruppoImpianto g{
        "Acqua calda sanitaria",
        {{TabellaImpianto::Rendimenti, "FabbGG", "Fabbisogno giornaliero", "l/giorno", TipoCampo::Intero},
         {TabellaImpianto::Rendimenti, "Accumulo", "Con accumulo", "", TipoCampo::SiNo},
         {TabellaImpianto::Rendimenti, "AccSup", "Superficie dell'accumulo", "m²", TipoCampo::Numero},
         {TabellaImpianto::Rendimenti, "AccSpess", "Spessore dell'isolante dell'accumulo", "cm", TipoCampo::Numero},
         {TabellaImpianto::Rendimenti, "AccLambda", "Conduttività dell'isolante dell'accumulo", "W/(m K)", TipoCampo::Numero},
         {TabellaImpianto::Rendimenti, "AccTemp", "Temperatura dell'accumulo", "°C", TipoCampo::Intero},
         {TabellaImpianto::Rendimenti, "Ricircolo", "Con ricircolo", "", TipoCampo::SiNo},
         {TabellaImpianto::Rendimenti, "RendConv", "Rendimento dello scaldacqua", "%", TipoCampo::Intero},
         {TabellaImpianto::Rendimenti, "TipoComb", "Combustibile dello scaldacqua", "", TipoCampo::Combustibile}}};
    return g;
}

const GruppoImpianto& GruppoSeparato() {
    static const GruppoImpianto g{
        "Generatore separato di acqua calda sanitaria",
        {{TabellaImpianto::Rendimenti, "RendConv", "Rendimento del generatore", "%", TipoCampo::Intero},
         {TabellaImpianto::Generatore, "TIPO_COMBU", "Combustibile", "", TipoCampo::Combustibile},
         {TabellaImpianto::Rendimenti, "ETA_SEN", "Rendimento del sistema elettrico nazionale", "%", TipoCampo::Numero}}};
    return g;
}

const std::vector<std::pair<int, const char*>>& TipiGeneratore() {
    static const std::vector<std::pair<int, const char*>> t{
        {1, "Caldaia tradizionale"}, {2, "Generatore aria calda"}, {3, "Pompa di calore"},
        {4, "Tabellato"},            {5, "Caldaia a condensazione"},
    };
    return t;
}

// Decided by the last digit: 0, 1 or 9 means a new building, but code 0 itself means none.
// Example: 10, 11 and 19 give true; 25 gives false.
bool InterventoNuovaCostruzione(int codice) {
    const int k = codice % 10;
    return codice != 0 && (k < 2 || k > 8);
}

// Example: 17 gives "Sostituzione generatore"; 21 gives the new-building text through the check
// above.
QString InterventoNazionale(int codice) {
    if (codice == 0) return {};
    if (InterventoNuovaCostruzione(codice)) return QStringLiteral("Edificio di nuova costruzione");
    switch (codice % 10) {
    case 2: return QStringLiteral("Ristrutturazione integrale edificio (sup.utile > 1000 m\u00b2)");
    case 3: return QStringLiteral("Demolizione e ricostruzione edificio (sup.utile > 1000 m\u00b2)");
    case 4: return QStringLiteral("Ampliamento edificio (volume ampliato > 20% del totale)");
    case 5: return QStringLiteral("Ristrutturazione o manutenzione straordinaria dell'edificio");
    case 6: return QStringLiteral("Nuova installazione e ristrutturazione integrale di impianti termici");
    case 7: return QStringLiteral("Sostituzione generatore");
    case 8: return QStringLiteral("Altre situazioni");
    default: return QStringLiteral("Edificio di nuova costruzione");
    }
}

const std::vector<int>& CodiciInterventoNazionale() {
    // The offered codes use the last digits 1 to 8 only; 0 and 9 are never proposed.
    static const std::vector<int> c{1, 2, 3, 4, 5, 6, 7, 8};
    return c;
}

namespace {

// The table and column are formatted into the SQL text and come from the fixed definitions; only
// ID_ZONA is bound, widened to qlonglong.
QVariant ValoreRigaImpianto(db::Database& lavoro, const char* tabella, const char* colonna, long idZona) {
    return db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT %1 FROM %2 WHERE ID_ZONA=?")
                                                      .arg(QString::fromLatin1(colonna), QString::fromLatin1(tabella)),
                                                  {qlonglong(idZona)}));
}

// True when at least one row of that table has this ID_ZONA.
bool RigaImpiantoPresente(db::Database& lavoro, const char* tabella, long idZona) {
    return db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_ZONA=?").arg(QString::fromLatin1(tabella)),
                                                  {qlonglong(idZona)})) > 0;
}

} // namespace

ImpostazioniImpianto LeggiImpostazioniImpianto(db::Database& lavoro) {
    const QList<QVariantList> calcoli =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT RENDIMENTI_PER, ACS_CENTR FROM Calcoli")), lavoro, 1);
    ImpostazioniImpianto i;
    // Column-major result: calcoli[0][0] is RENDIMENTI_PER of the first row. With no Calcoli row
    // or a failed read, both settings are false.
    i.perZona = calcoli.size() == 2 && !calcoli[0].isEmpty() && db::SiNoCampo(calcoli[0][0]);
    i.acsCentr = calcoli.size() == 2 && !calcoli[1].isEmpty() && db::SiNoCampo(calcoli[1][0]);
    return i;
}

std::vector<std::pair<int, QString>> CombustibiliImpianto(db::Database& libreria) {
    std::vector<std::pair<int, QString>> out;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Cod, Descrizione FROM Lib_Combo_Rendimenti WHERE ID_ComboList='TIPO_COMBU' "
                                      "ORDER BY OrderBy")),
        libreria);
    // A failed read (not two columns) skips the library, leaving electricity alone.
    if (r.size() == 2)
        for (qsizetype i = 0; i < r[0].size(); ++i)
            if (const std::optional<int> c = db::InteroNoto(r[0][i]); c && *c != 8) out.emplace_back(*c, r[1][i].toString().trimmed());
    // Always last, with this fixed name. Example: library codes 1, 8, 3 give 1, 3, then 8.
    out.emplace_back(8, QStringLiteral("Energia elettrica"));
    return out;
}

std::optional<double> ValoreImpianto(db::Database& lavoro, const DefinizioneCampo& campo, int generatore, long idZona) {
    // Missing when the row is absent or the column holds no number.
    return db::NumeroNoto(ValoreRigaImpianto(lavoro, NomeTabella(campo.tabella, generatore), campo.colonna, idZona));
}

std::optional<double> GeneratoreImpianto(db::Database& lavoro, long idZona) {
    return db::NumeroNoto(ValoreRigaImpianto(lavoro, "Rendimenti", "GEN_SCELTO", idZona));
}

std::optional<double> CombustibileGeneratore(db::Database& lavoro, int generatore, long idZona) {
    return db::NumeroNoto(ValoreRigaImpianto(lavoro, NomeTabella(TabellaImpianto::Generatore, generatore), "TIPO_COMBU", idZona));
}

// Settings are written first, then each change in order. The first error stops the rest and skips
// the commit, so nothing is kept.
QString SalvaImpianto(db::Database& lavoro, std::optional<bool> perZona, std::optional<bool> acsCentr,
                      const std::vector<ModificaImpianto>& modifiche) {
    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    // The default row count of 0 is used for the settings and the all-zones update, whose number
    // of rows varies.
    const auto esegui = [&lavoro](const db::Istruzione& sql, int righe = 0) { return db::EseguiComando(lavoro, sql, righe); };
    QString errore;
    // Written before the loop, so the RENDIMENTI_PER subquery below sees the value saved in this
    // same call.
    if (perZona) errore = esegui(db::Istruzione(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=?"), {*perZona ? 1 : 0}));
    if (errore.isEmpty() && acsCentr) errore = esegui(db::Istruzione(QStringLiteral("UPDATE Calcoli SET ACS_CENTR=?"), {*acsCentr ? 1 : 0}));
    for (const ModificaImpianto& m : modifiche) {
        if (!errore.isEmpty()) break;
        // A change with no definition is ignored.
        if (!m.campo) continue;
        const char* tabella = NomeTabella(m.campo->tabella, m.generatore);
        QVariant valore;
        if (m.valore)
            valore = m.campo->tipo == TipoCampo::Numero ? QVariant(*m.valore) : QVariant(qlonglong(std::llround(*m.valore)));
        // A missing row is inserted with only ID_ZONA and a row count of 1, so the UPDATE that
        // follows has a row to change.
        if (!RigaImpiantoPresente(lavoro, tabella, m.idZona))
            errore = esegui(db::Istruzione(QStringLiteral("INSERT INTO %1 (ID_ZONA) VALUES (?)").arg(QString::fromLatin1(tabella)),
                                           {qlonglong(m.idZona)}),
                            1);
        // Runs only if the insert (when there was one) succeeded.
        if (errore.isEmpty())
            errore = esegui(db::Istruzione(QStringLiteral("UPDATE %1 SET %2=? WHERE ID_ZONA=?")
                                               .arg(QString::fromLatin1(tabella), QString::fromLatin1(m.campo->colonna)),
                                           {valore, qlonglong(m.idZona)}),
                            1);
        // The intervention of the building's one plant is every zone's: the national checks of
        // each zone follow it.
        if (errore.isEmpty() && m.idZona == 0 && m.campo->tipo == TipoCampo::Intervento)
            errore = esegui(db::Istruzione(QStringLiteral("UPDATE Rendimenti SET %1=? WHERE ID_ZONA>0 AND "
                                                          "(SELECT COUNT(*) FROM Calcoli WHERE RENDIMENTI_PER<>0)=0")
                                               .arg(QString::fromLatin1(m.campo->colonna)),
                                           {valore}));
    }
    // Commits only when every statement succeeded; the commit's own error is returned otherwise.
    if (errore.isEmpty()) errore = t.Conferma();
    return errore;
}

} // namespace bv::calc
