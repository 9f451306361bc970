// Release step 9 to 10: summer energy data, monthly obstructions, distribution pipes, the new
// generator codes, internal gains and heat capacities, and the recalculation of the opaque
// structures.
#include "convert/CampiLavoro.h"
#include "convert/RilasciLavoro.h"

#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiElabora.h"
#include "envelope/modVTI.h"
#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"
#include "shell/clsBvDoc.h"
#include "metodo/Apporti.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <memory>

// Runs x once and, when it yields a non-empty message, returns that message from the enclosing
// function; the do/while(0) wrapper keeps it a single statement, so it also works as the unbraced
// body of a for or if, as the loop over the removed structure fields and the Locali_Default branch
// use it.
#define PROVA(x)                                                                                                               \
    do {                                                                                                                       \
        if (QString e_ = (x); !e_.isEmpty()) return e_;                                                                        \
    } while (0)

namespace bv {

using namespace convert;
using db::dbBoolean, db::dbByte, db::dbInteger, db::dbLong, db::dbSingle, db::dbText;

// Only the part before the first " - " is compared. For example, "E.6 (1) - x" gives "E.6 (1)" and
// so 28, "E.6 (2)" gives 24, and any other category, the empty one included, gives 26.
double TempInternaEstiva(const QString& categoria) {
    const qsizetype trattino = categoria.indexOf(QLatin1String(" - "));
    const QString c = trattino >= 0 ? categoria.left(trattino) : categoria;
    if (c == QLatin1String("E.6 (1)")) return 28;
    if (c == QLatin1String("E.6 (2)")) return 24;
    return 26;
}

namespace {

// Literals are read as UTF-8, so the accented warning text in CapacitaAreica keeps its characters.
QString S(const char* s) { return QString::fromUtf8(s); }

QStringList Nomi(std::initializer_list<const char*> nomi) {
    QStringList l;
    for (const char* n : nomi) l << S(n);
    return l;
}

// The stored queries of the structures, as the job's layout has them from this release on.
const char* const SqlQStrOp =
    "CREATE VIEW qStrOp AS SELECT TipoStr, NumStr, Descr AS Descrizione, TipoTrasm AS Tp, Upotenza AS U_P, Uccr AS U_C, "
    "TempEsterna AS Tout, TempInterna AS Tint, Sottrarre AS S_sot, SuperficieDefault AS S_def, "
    "Spessore AS Spess, MassaAreica AS Peso, Ponder AS Pond, "
    "CASE WHEN ContributoInvEst = 0 THEN '' WHEN ContributoInvEst = 2 THEN 'I' ELSE 'E' END AS \"I/E\", "
    "ResSupEst_P, ResSupEst_C, CASE WHEN TipoTrasm = 'T' OR TipoTrasm = 'G' THEN 0 ELSE 1 END AS Interna, "
    "ChkEsiste, Inclinazione AS Incl, Colore, MassaNoInt, YIE, PortaOpaca, ChkMassa FROM StrOpache";
// STRUTT joins type and number into one code. Both views name YIE and PortaOpaca, so they can only
// be created after StrOpache has those columns.
const char* const SqlQElemCert =
    "CREATE VIEW qElemCert AS SELECT TipoStr || NumStr AS STRUTT, TipoTrasm AS Tp, Descr AS Descrizione, Uccr AS U_C, "
    "TempEsterna AS Tout, Ponder AS Pond, ChkEsiste, ChkMassa, MassaNoInt, YIE, PortaOpaca, TipoStr, NumStr, Codice "
    "FROM StrOpache";

// Ombr_ostruz: the old key and the fields Nr and Or go, the rows keyed by ID and month come.
// The table is emptied before, so the rebuild moves no row.
QString ChiaveMensileOstruzioni(db::Database& lavoro) {
    // A missing table ends the whole step with this message, before anything is rebuilt.
    const auto def = db::LeggiDefinizione(lavoro, S("Ombr_ostruz"));
    if (!def) return S("Tabella Ombr_ostruz mancante");
    // Strips a column-level PRIMARY KEY, with its optional ASC/DESC and AUTOINCREMENT, from a
    // column entry, so the old key leaves with the rebuild.
    static const QRegularExpression chiave(S("\\bPRIMARY\\s+KEY(\\s+(ASC|DESC))?(\\s+AUTOINCREMENT)?"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Matches table-level PRIMARY KEY or UNIQUE constraints, optionally named; such entries have
    // no column name and are dropped.
    static const QRegularExpression unico(S("^(CONSTRAINT\\s+\\S+\\s+)?(PRIMARY\\s+KEY|UNIQUE)\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList voci;
    QList<QPair<QString, QString>> copie;
    for (const QString& voce : def->voci) {
        QString v = voce.simplified();
        if (v.isEmpty()) continue;
        const QString col = db::NomeColonnaVoce(v);
        // Entries without a column name are table constraints; all are kept except the key and
        // unique ones.
        if (col.isEmpty()) {
            if (!unico.match(v).hasMatch()) voci << v;
            continue;
        }
        // Nr and Or go, and an existing Mese is skipped so that the Mese added after ID does not
        // appear twice; Or comes back at the end as an Integer.
        if (col.compare(S("Nr"), Qt::CaseInsensitive) == 0 || col.compare(S("Or"), Qt::CaseInsensitive) == 0 ||
            col.compare(S("Mese"), Qt::CaseInsensitive) == 0)
            continue;
        voci << v.replace(chiave, QString()).trimmed();
        // Each kept column is copied from the old row under its own name, quoted with embedded
        // double quotes doubled.
        copie.append({col, S("o.\"") + QString(col).replace(QLatin1Char('"'), S("\"\"")) + QLatin1Char('"')});
        // Mese is declared right after ID, as a Byte.
        if (col.compare(S("ID"), Qt::CaseInsensitive) == 0) voci << S("Mese ") + DichiarazioneCampo(dbByte, 0, 0);
    }
    // Or is quoted because OR is an SQL keyword.
    voci << S("\"Or\" ") + DichiarazioneCampo(dbInteger, 0, 0);
    // The unique index allows one row per shading object and month.
    return RicostruisciVerificata(lavoro, def->nome, voci, copie, {S("CREATE UNIQUE INDEX Ombr_ostruz_Chiave ON Ombr_ostruz (ID, Mese)")});
}

QString TubiDist(db::Database& lavoro) {
    const QString t = S("TubiDist");
    // The table is created with only its key when absent; every other column is then added by the
    // calls below.
    if (!db::EsisteElemento(lavoro, t)) PROVA(Esegui(lavoro, S("CREATE TABLE TubiDist (ID_TUBO INTEGER PRIMARY KEY AUTOINCREMENT)")));
    PROVA(AggiungiCampi(lavoro, t, Nomi({"NR_TUBO", "ID_ZONA"}), dbLong, 0, 0));
    PROVA(AggiungiCampo(lavoro, t, S("Servizio"), dbByte, 0, 0));
    PROVA(AggiungiCampo(lavoro, t, S("Descrizione"), dbText, 50, QString()));
    PROVA(AggiungiCampo(lavoro, t, S("Tipologia"), dbInteger, 0, 0));
    PROVA(AggiungiCampi(lavoro, t, Nomi({"d", "Lungh", "TempW"}), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, t, S("Ubicazione"), dbInteger, 0, 0));
    PROVA(AggiungiCampo(lavoro, t, S("LambdaG"), dbSingle, 0, 0));
    // The last argument is the column's default, so a new pipe starts with z 100, FattRid 0.2 and
    // Btrx 0.4, and with 0 or false elsewhere.
    PROVA(AggiungiCampo(lavoro, t, S("z"), dbSingle, 0, 100));
    PROVA(AggiungiCampo(lavoro, t, S("E"), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, t, S("FattRid"), dbSingle, 0, 0.2));
    PROVA(AggiungiCampi(lavoro, t, Nomi({"MontanteVert", "Strato2", "Strato3"}), dbBoolean, 0, false));
    PROVA(AggiungiCampi(lavoro, t,
                        Nomi({"Strato1Spess", "Strato1Lambda", "Strato2Spess", "Strato2Lambda", "Strato3Spess", "Strato3Lambda", "LunghEq"}),
                        dbSingle, 0, 0));
    PROVA(AggiungiCampi(lavoro, t, Nomi({"NumPompe", "NumValvole", "NumFlange"}), dbByte, 0, 0));
    PROVA(AggiungiCampo(lavoro, t, S("Btrx"), dbSingle, 0, 0.4));
    // IF NOT EXISTS lets a table that already has the index pass.
    return Esegui(lavoro, S("CREATE INDEX IF NOT EXISTS TubiDist_Ind1 ON TubiDist (ID_ZONA)"));
}

// Generator codes of the boilers and warm-air generators: whole codes only, whatever their
// letter case and blanks; an empty code stays empty.
QString CodiciGeneratori(db::Database& lavoro) {
    // INT(0.5+...) rounds the positive results half up. For example, C1TR30 = 1146 gives 402/40.24
    // = 9.99, then 10.49, then 10. Every boiler gets CondTenO2 6.
    PROVA(Esegui(lavoro, S("UPDATE Caldaia SET CondDTfa=INT(0.5+(1548-C1TR30)/40.24),CondTenO2=6")));
    for (const char* tabella : {"Caldaia", "Aria_Calda"}) {
        // A job without one of the two generator tables skips it.
        if (!db::EsisteElemento(lavoro, S(tabella))) continue;
        const QString t = S(tabella);
        // Codes are compared trimmed and uppercased, so " c " becomes CN. A code matching none of
        // the lists, the empty one included, is left unchanged.
        PROVA(Esegui(lavoro, S("UPDATE %1 SET TIPO_GEN_CA='CN' WHERE UPPER(TRIM(TIPO_GEN_CA))='C'").arg(t)));
        PROVA(Esegui(lavoro, S("UPDATE %1 SET TIPO_GEN_CA='TN' WHERE UPPER(TRIM(TIPO_GEN_CA))='T'").arg(t)));
        PROVA(Esegui(lavoro, S("UPDATE %1 SET TIPO_GEN_CA='VN' WHERE UPPER(TRIM(TIPO_GEN_CA)) IN ('A','B','M','O')").arg(t)));
        // Only the whole digits 1 to 5, blanks aside, become VN.
        PROVA(Esegui(lavoro, S("UPDATE %1 SET CARATT_GEN_CA='VN' WHERE TRIM(CARATT_GEN_CA) IN ('1','2','3','4','5')").arg(t)));
    }
    return {};
}

// A value counts as missing when it is either invalid or null.
bool nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Areal heat capacity from the January results: time constant x 3600 x (QL / ((Ti - Te) x
// 2.63 x days / 30.44)) / (1000 x outer surface), rounded to a whole number (half to even).
// A row without results keeps its value; a row with a zero day count, temperature
// difference or surface keeps it too and is named.
QString CapacitaAreica(db::Database& lavoro, QStringList& avvisi) {
    struct Caso {
        const char* sql;
        const char* aggiorna;
    };
    // Columns: 0 the key to update, 1 the zone number (NULL for the building, so its warning reads
    // Edificio), 2 to 7 tau, QL, Ti, Te, days and surface. The building reads the results row with
    // ID_ZONA 0.
    const Caso casi[] = {
        {"SELECT Z.ID_ZONA, Z.NR_ZONA, Z.COSTANTE_DI_TEMPO, R.QL, Z.TEMP_INT, R.TEMPERATURA, R.GIORNO, Z.SUP_EST_LORDA_PR "
         "FROM Zone AS Z INNER JOIN Ris_Zone_CCR AS R ON Z.ID_ZONA=R.ID_ZONA WHERE R.MESE=1 ORDER BY Z.ID_ZONA",
         "UPDATE Zone SET CapTareica=? WHERE ID_ZONA=?"},
        {"SELECT D.rowid, NULL, D.COSTANTE_DI_TEMPO, R.QL, D.Temp_Int, R.TEMPERATURA, R.GIORNO, D.SUPERF_EST_LORDA "
         "FROM Dati_Edificio AS D, Ris_Zone_CCR AS R WHERE R.ID_ZONA=0 AND R.MESE=1",
         "UPDATE Dati_Edificio SET CapTareica=? WHERE rowid=?"},
    };
    for (const Caso& c : casi) {
        db::EsitoLettura esito;
        // Rows come back column by column: r[k][i] is column k of row i, so the row count is
        // r[0].size().
        const QList<QVariantList> r = db::LeggiRighe(S(c.sql), lavoro, 0, &esito);
        if (esito.stato == db::LetturaFallita) return esito.errore;
        for (qsizetype i = 0; !r.isEmpty() && i < r[0].size(); ++i) {
            bool manca = false;
            // A Null in any of columns 2 to 7 skips the row, which keeps its stored CapTareica.
            for (int k = 2; k <= 7; ++k) manca = manca || nullo(r[k][i]);
            if (manca) continue;
            const double tau = r[2][i].toDouble(), ql = r[3][i].toDouble(), ti = r[4][i].toDouble(), te = r[5][i].toDouble(),
                         giorni = r[6][i].toDouble(), sup = r[7][i].toDouble();
            // For example, Ti 20, Te 0 and 31 days give 20 x 2.63 x 31 / 30.44 = 53.57. Then tau
            // 50, QL 1000 and surface 500 give 180000 x 18.67 / 500000 = 6.72, stored as 7.
            const double divisore = (ti - te) * 2.63 * giorni / 30.44;
            // A zero divisor or surface becomes NaN, so it reaches the warning below instead of
            // dividing.
            const double valore = divisore != 0 && sup != 0 ? ArrotondaPari(tau * 3600 * (ql / divisore) / (1000 * sup)) : NAN;
            // A result that is not finite, or that is beyond the qint32 range, leaves the row's
            // value unchanged and adds a warning naming the zone or building.
            if (!std::isfinite(valore) || std::fabs(valore) > std::numeric_limits<qint32>::max()) {
                const QString chi = nullo(r[1][i]) ? S("Edificio") : S("Zona %1").arg(r[1][i].toString());
                avvisi << chi + S(": capacità termica areica non calcolabile (temperature, giorni o superficie nulli)");
                continue;
            }
            // The value is already rounded and within range, so the cast loses nothing.
            PROVA(Esegui(lavoro, db::Istruzione(S(c.aggiorna), {static_cast<qint64>(valore), r[0][i]})));
        }
    }
    return {};
}

} // namespace

QString VersDa9a10(db::Database& lavoro, AmbienteRilascio& ambiente) {
    // 1. General flags, default rooms, shading objects.
    PROVA(AggiungiCampi(lavoro, S("Calcoli"), Nomi({"DistrRiscSempl", "DistrAcsSempl", "Ombre11300", "Energia_Est", "EdPubblico", "AnnullaExtraFl"}),
                        dbByte, 0, 0));
    PROVA(AggiungiCampo(lavoro, S("Locali_Default"), S("Temp_Int_Est"), dbSingle, 0, 26));
    // Long, as the job's layout has it: the heat capacity does not always fit an Integer.
    PROVA(AggiungiCampo(lavoro, S("Locali_Default"), S("CapTareica"), dbLong, 0, 0));
    PROVA(AggiungiCampi(lavoro, S("Ombre"), Nomi({"OstruzN", "OstruzNE", "OstruzE", "OstruzSE", "OstruzS", "OstruzSO", "OstruzO", "OstruzNO"}),
                        dbByte, 0, 0));

    // 2. The obstructions of each shading object (its first old row; Null without one), whole
    // degrees as the Byte fields keep them, then the obstruction rows keyed by month.
    {
        // The first old row by rowid gives, for each column A to H, the whole Byte value for the
        // eight directions N to NO in that order, or Null without a row. These reads must come
        // before the delete below.
        QStringList valori;
        for (const char* c : {"A", "B", "C", "D", "E", "F", "G", "H"})
            valori << EspressioneIntera(S("SELECT O.%1 FROM Ombr_ostruz AS O WHERE O.ID=Ombre.ID ORDER BY O.rowid LIMIT 1").arg(S(c)),
                                        dbByte);
        PROVA(Esegui(lavoro, S("UPDATE Ombre SET (OstruzN,OstruzNE,OstruzE,OstruzSE,OstruzS,OstruzSO,OstruzO,OstruzNO)=(") +
                                 valori.join(QLatin1Char(',')) + S(")")));
    }
    // Emptying the table first means the rebuild with the new key moves no row.
    PROVA(Esegui(lavoro, S("DELETE FROM Ombr_ostruz")));
    PROVA(ChiaveMensileOstruzioni(lavoro));

    // 3-4. Structures, bridges, windows; the stored queries over the structures made again
    // (they name fields added and removed here).
    PROVA(TogliTabella(lavoro, S("qStrOp")));
    PROVA(TogliTabella(lavoro, S("qElemCert")));
    PROVA(AggiungiCampi(lavoro, S("StrOpache"), Nomi({"TempOutEnEst", "YIE"}), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, S("StrOpache"), S("PortaOpaca"), dbByte, 0, 0));
    for (const char* c : {"Uenergia", "ResSupEst_E", "Uene_O"}) PROVA(TogliCampo(lavoro, S("StrOpache"), S(c)));
    PROVA(AggiungiCampo(lavoro, S("Ponti_T"), S("TempOutEnEst"), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, S("Finestre"), S("TempOutEnEst"), dbSingle, 0, 0));
    // The views are created again only after the StrOpache columns they name have been added and
    // removed.
    PROVA(Esegui(lavoro, S(SqlQStrOp)));
    PROVA(Esegui(lavoro, S(SqlQElemCert)));

    // 5. Building, elevations, volumes, zones, rooms, plants.
    const QString de = S("Dati_Edificio");
    PROVA(AggiungiCampo(lavoro, de, S("AltzMedia"), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, de, S("CapTareica"), dbLong, 0, 0));
    PROVA(AggiungiCampo(lavoro, de, S("COSTANTE_TEMPO_E"), dbSingle, 0, 50));
    PROVA(AggiungiCampo(lavoro, de, S("RappVetroSUtile"), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, S("Descr_Prospetti"), S("Temp_Int_Est"), dbSingle, 0, 26));
    PROVA(AggiungiCampo(lavoro, S("Volumi"), S("Temp_Int_Est"), dbSingle, 0, 26));
    PROVA(AggiungiCampo(lavoro, S("Volumi"), S("Eta_Recup_Est"), dbSingle, 0, 0));
    const QString z = S("Zone");
    PROVA(AggiungiCampo(lavoro, z, S("AltzMedia"), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, z, S("CapTareica"), dbLong, 0, 0));
    PROVA(AggiungiCampo(lavoro, z, S("Temp_Int_Est"), dbSingle, 0, 26));
    PROVA(AggiungiCampo(lavoro, z, S("Eta_Recup_Est"), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, z, S("COSTANTE_TEMPO_E"), dbSingle, 0, 50));
    PROVA(AggiungiCampo(lavoro, z, S("RappVetroSUtile"), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, S("Locali_Inv"), S("Apporti_Est"), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, S("bvgLocali"), S("RICAMBI_EST_E"), dbSingle, 0, 0));
    const QString r = S("Rendimenti");
    PROVA(AggiungiCampi(lavoro, r, Nomi({"ISOL_TUBI", "DT_PROJ"}), dbByte, 0, 0));
    PROVA(AggiungiCampo(lavoro, r, S("EmissPompaW"), dbLong, 0, 0));
    PROVA(AggiungiCampo(lavoro, r, S("EmissPompaRun"), dbByte, 0, 0));
    PROVA(AggiungiCampo(lavoro, r, S("DistrPompaW"), dbLong, 0, 0));
    PROVA(AggiungiCampi(lavoro, r, Nomi({"DistrPompaRun", "DistrPompaVar"}), dbByte, 0, 0));
    // The method is made again as a text of 50 characters, then takes the one text of this
    // release (its old values, of whatever kind, are not kept).
    PROVA(TogliCampo(lavoro, r, S("Metodologia_Uni")));
    PROVA(AggiungiCampo(lavoro, r, S("Metodologia_Uni"), dbText, 50, QString()));
    PROVA(Esegui(lavoro, S("UPDATE Rendimenti SET Metodologia_Uni='UNI/TS 11300-1, UNI/TS 11300-2 e norme correlate'")));

    // 6. Monthly results, boilers, pipes.
    const QString rz = S("Ris_Zone_CCR");
    PROVA(AggiungiCampi(lavoro, rz,
                        Nomi({"QauxE", "QauxD", "DistrQRiscAnalit", "DistrQAcsAnalit", "eGiorno", "eTemperatura", "eQa", "eQt", "eQu",
                              "eQn", "eQgr", "eQv", "eQse", "eQsi", "eQi"}),
                        dbSingle, 0, 0));
    // eQl, eQg and eQh are Long, while the other summer results are Single.
    PROVA(AggiungiCampi(lavoro, rz, Nomi({"eQl", "eQg", "eQh"}), dbLong, 0, 0));
    PROVA(AggiungiCampi(lavoro, rz, Nomi({"eGLR", "eETA_UTI"}), dbSingle, 0, 0));
    const QString c = S("Caldaia");
    PROVA(AggiungiCampo(lavoro, c, S("TabTipo"), dbText, 2, QString()));
    PROVA(AggiungiCampi(lavoro, c,
                        Nomi({"TabAnno", "TabSDim", "TabAmb", "TabHCam", "TabTMed", "TabMStad", "TabChius", "TabTrit", "TabSalto", "TabAccum"}),
                        dbByte, 0, 0));
    PROVA(AggiungiCampi(lavoro, c, Nomi({"CondDTfa", "CondTenO2"}), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, c, S("Modulante"), dbByte, 0, 0));
    PROVA(AggiungiCampi(lavoro, c, Nomi({"PNF_MIN", "PE_BR_MIN"}), dbLong, 0, 0));
    PROVA(AggiungiCampo(lavoro, c, S("PF_MIN"), dbSingle, 0, 0));
    PROVA(AggiungiCampo(lavoro, c, S("ModulAriaGas"), dbByte, 0, 0));
    PROVA(AggiungiCampi(lavoro, c, Nomi({"CondDTfa_Min", "CondTenO2_Min"}), dbSingle, 0, 0));
    PROVA(TubiDist(lavoro));

    // 7-8. The building's category, its summer inside temperature, the outside summer
    // temperature and the factor that brings the volumes' gross floor areas to the net one.
    const QString categoria = [&] {
        // Only the text before " - " is kept, and it is shared by the temperature and by the
        // volumes' internal gains. An empty category gives 26.
        const QString testo = db::LeggiValore(lavoro, S("SELECT CATEG_DPR412 FROM Dati_Edificio")).toString();
        const qsizetype t = testo.indexOf(S(" - "));
        return t >= 0 ? testo.left(t) : testo;
    }();
    const double tempEst = TempInternaEstiva(categoria);
    // The summer temperature the structures take: none (Null) when the job holds none, or only
    // the old default of 0 without a summer locality, never 0 °C.
    const QVariant tempOutEst = db::LeggiValore(
        lavoro, S("SELECT CASE WHEN ") + clsBvDoc::SqlEstiviPredefinitiVecchi() + S(" THEN NULL ELSE TEMP_OUT_BA END FROM Dati_Comune"));
    // The factor is net over gross floor area: for example, 90 over 120 gives 0.75. When the gross
    // sum is not above 0, or the ratio is not above 0, it is 1 and the areas stay as they are.
    const double netta = db::LeggiNumero(lavoro, S("SELECT SUPERF_PIANTA_NETTA FROM Dati_Edificio"));
    const double lorda = db::LeggiNumero(lavoro, S("SELECT SUM(SUP_PIANTA_LORDA) FROM Volumi"));
    double fattore = lorda > 0 ? netta / lorda : 0;
    if (fattore <= 0) fattore = 1;

    // 9-13.
    PROVA(db::EseguiComando(lavoro, S("UPDATE Calcoli SET Ombre11300=0,Energia_Est=1,DistrRiscSempl=0,DistrAcsSempl=0,EdPubblico=0,AnnullaExtraFl=0"), 1));
    // When Locali_Default has rows they are updated; otherwise one row is inserted so the summer
    // defaults exist.
    if (db::LeggiNumero(lavoro, S("SELECT COUNT(*) FROM Locali_Default")) > 0)
        PROVA(db::EseguiComando(lavoro, db::Istruzione(S("UPDATE Locali_Default SET RICAMBI_EST_E=0.3,Temp_Int_Est=?"), {tempEst}), 1));
    else
        PROVA(db::EseguiComando(lavoro, db::Istruzione(S("INSERT INTO Locali_Default (RICAMBI_EST_E,Temp_Int_Est) VALUES (0.3,?)"), {tempEst}), 1));
    PROVA(Esegui(lavoro, S("UPDATE bvgLocali SET RICAMBI_EST_E=0.3")));
    PROVA(Esegui(lavoro, db::Istruzione(S("UPDATE Descr_Prospetti SET Temp_Int_Est=?"), {tempEst})));
    PROVA(Esegui(lavoro, db::Istruzione(S("UPDATE Volumi SET RICAMBI_E=0.3,Eta_Recup_Est=0,Temp_Int_Est=?"), {tempEst})));
    {
        db::EsitoLettura esito;
        const QList<QVariantList> v =
            db::LeggiRighe(S("SELECT ID_VOLUME, SUP_PIANTA_LORDA FROM Volumi WHERE SUP_PIANTA_LORDA IS NOT NULL"), lavoro, 0, &esito);
        if (esito.stato == db::LetturaFallita) return esito.errore;
        // floor(x x 100 + 0.005)/100 cuts to the cent, with a small tolerance. For example, 120 x
        // 0.75 gives 90.00, and 12.349 gives 12.34. The volumes' gains further on read these
        // scaled areas.
        for (qsizetype i = 0; !v.isEmpty() && i < v[0].size(); ++i)
            PROVA(Esegui(lavoro, db::Istruzione(S("UPDATE Volumi SET SUP_PIANTA_LORDA=? WHERE ID_VOLUME=?"),
                                                {std::floor(v[1][i].toDouble() * fattore * 100 + 0.005) / 100, v[0][i]})));
    }
    PROVA(Esegui(lavoro, S("UPDATE Locali_Inv SET RICAMBI_E=0.3,Apporti_Est=0")));
    // Every zone is set to 26 first, then the two E.6 categories are overwritten. The match is on
    // the whole stored category.
    PROVA(Esegui(lavoro, S("UPDATE Zone SET Eta_Recup_Est=0,Temp_Int_Est=26")));
    PROVA(Esegui(lavoro, S("UPDATE Zone SET Temp_Int_Est=28 WHERE CATEG_DPR412='E.6 (1)'")));
    PROVA(Esegui(lavoro, S("UPDATE Zone SET Temp_Int_Est=24 WHERE CATEG_DPR412='E.6 (2)'")));
    // tempOutEst may be Null, and it is then bound as Null in all three tables.
    PROVA(Esegui(lavoro, db::Istruzione(S("UPDATE StrOpache SET PortaOpaca=0,TempOutEnEst=?"), {tempOutEst})));
    PROVA(Esegui(lavoro, db::Istruzione(S("UPDATE Ponti_T SET TempOutEnEst=?"), {tempOutEst})));
    PROVA(Esegui(lavoro, db::Istruzione(S("UPDATE Finestre SET TempOutEnEst=?"), {tempOutEst})));

    // 14-15.
    PROVA(CodiciGeneratori(lavoro));
    PROVA(Esegui(lavoro, S("UPDATE Rendimenti SET ALTEZZA_EZ=0,ISOL_TUBI=0,DT_PROJ=0,EmissPompaW=0,EmissPompaRun=0,DistrPompaW=0,"
                           "DistrPompaRun=0,DistrPompaVar=0")));

    // 16-17. Internal gains of the zones (their own category and net area) and of the volumes
    // (the building's category, the scaled gross area per dwelling).
    {
        db::EsitoLettura esito;
        const QList<QVariantList> zz = db::LeggiRighe(S("SELECT ID_ZONA, CATEG_DPR412, SUPERF_PIANTA_NETTA FROM Zone"), lavoro, 0, &esito);
        if (esito.stato == db::LetturaFallita) return esito.errore;
        // Each zone's gains come from its own category and its net floor area, taken as float.
        for (qsizetype i = 0; !zz.isEmpty() && i < zz[0].size(); ++i)
            PROVA(Esegui(lavoro, db::Istruzione(S("UPDATE Zone SET APPORTI=? WHERE ID_ZONA=?"),
                                                {static_cast<double>(metodo::Apporti_Cat(zz[1][i].toString(), zz[2][i].toFloat())), zz[0][i]})));
        const QList<QVariantList> vv =
            db::LeggiRighe(S("SELECT ID_VOLUME, SUP_PIANTA_LORDA, NR_APPARTAMENTI FROM Volumi"), lavoro, 0, &esito);
        if (esito.stato == db::LetturaFallita) return esito.errore;
        for (qsizetype i = 0; !vv.isEmpty() && i < vv[0].size(); ++i) {
            const double appartamenti = vv[2][i].toDouble();
            // The area per dwelling is used: for example, 240 m2 over 3 dwellings gives 80. A
            // volume with 0 or no dwellings uses an area of 0.
            const double area = appartamenti != 0 ? vv[1][i].toDouble() / appartamenti : 0;
            PROVA(Esegui(lavoro, db::Istruzione(S("UPDATE Volumi SET APPORTI=? WHERE ID_VOLUME=?"),
                                                {static_cast<double>(metodo::Apporti_Cat(categoria, static_cast<float>(area))), vv[0][i]})));
        }
    }

    // 18.
    PROVA(CapacitaAreica(lavoro, ambiente.avvisi));

    // 19. The opaque structures computed again and stored; the windows are left alone.
    std::unique_ptr<modVTI> proprio;
    // The caller's engine is used when given; otherwise one is made here and freed when the
    // function returns.
    modVTI* motore = ambiente.motore;
    if (!motore) {
        proprio = std::make_unique<modVTI>();
        motore = proprio.get();
    }
    // The job's climate is loaded into the engine before the structures are computed again.
    VtiLoadClimaLavoro(lavoro, ambiente.climaArchivio, *motore);
    std::optional<float> temperatura; // the job's own, read by the recalculation
    // A failed recalculation ends the step with this message.
    if (!AggiornaVti(*motore, temperatura, lavoro, true, true)) return S("Ricalcolo delle strutture opache non riuscito");
    return {};
}

} // namespace bv
