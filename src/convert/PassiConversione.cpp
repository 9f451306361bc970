// The field steps of the old-job conversion by release, and the table copies and value
// conversions on the working database. Every value reaches SQL as a bound value; names come
// from the lists of this file only.
#include "convert/CampiLavoro.h"
#include "convert/ConversioneLavoro.h"

#include "platform/db/Db.h"

namespace bv::convert {

namespace {

using db::dbBoolean, db::dbByte, db::dbInteger, db::dbLong, db::dbSingle, db::dbDouble, db::dbDate, db::dbText, db::dbMemo;

// One entry of a field list: every name in campi is added to the table tabella with the same type,
// size and default, so a group such as the six Rendimenti bytes costs one line.
struct CampoNuovo {
    const char* tabella;
    QStringList campi;
    // Holds one of the db type constants imported above, such as dbByte or dbText.
    int tipo;
    // Size in characters, given only for dbText fields (2, 10, 20, 50 or 255 in the lists below);
    // the other types pass 0.
    int dimensione;
    // Default handed to AggiungiCampi. The older steps leave it empty ({}), while AddFld410 gives
    // 0, 1, 100 or vuoto.
    QVariant predefinito;
};

// Applies the entries in list order and stops at the first one whose AggiungiCampi returns a
// non-empty error text. That text is returned as is, and fields added by earlier entries stay in
// place. An empty result means every entry succeeded.
QString AggiungiElenco(db::Database& d, const QList<CampoNuovo>& elenco) {
    for (const CampoNuovo& c : elenco)
        if (QString e = AggiungiCampi(d, QString::fromLatin1(c.tabella), c.campi, c.tipo, c.dimensione, c.predefinito); !e.isEmpty())
            return e;
    return {};
}

// Quotes a column name read from a table description as an SQL identifier: each inner double quote
// is doubled and the whole is wrapped in double quotes, so a"b becomes "a""b".
QString quotaPassi(const QString& nome) { return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// Builds the error text the steps return: the database error, then the step's label, then the
// failing SQL when one is given, each on its own line.
QString Motivo(const QString& errore, const QString& etichetta, const QString& sql = {}) {
    return sql.isEmpty() ? errore + QLatin1Char('\n') + etichetta : errore + QLatin1Char('\n') + etichetta + QLatin1Char('\n') + sql;
}

} // namespace

// Leaves the named table with exactly one row. An empty table gets one row of default values, and
// a table with several rows keeps only its lowest rowid, so rows with rowids 4, 7 and 9 keep row
// 4. The name is resolved through NomeTabellaSql first, and an unknown table returns an error
// instead of running any SQL.
QString CheckOneRec(db::Database& lavoro, const QString& tabella) {
    const QString nome = lavoro.NomeTabellaSql(tabella);
    if (nome.isEmpty()) return QStringLiteral("Tabella %1 mancante").arg(tabella);
    const double righe = db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM ") + nome);
    if (righe == 0) return db::EseguiComando(lavoro, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(nome), 1);
    return db::EseguiComando(lavoro, QStringLiteral("DELETE FROM %1 WHERE rowid<>(SELECT MIN(rowid) FROM %1)").arg(nome), 0);
}

// Adds the hot-water and generator fields to Calcoli, Rendimenti, Ris_Zone_CCR and Caldaia, all
// with no default value.
QString AggACS(db::Database& d) {
    return AggiungiElenco(d, {
        {"Calcoli", {"ACS_CENTR"}, dbByte, 0, {}},
        {"Rendimenti", {"SupAbit"}, dbSingle, 0, {}},
        {"Rendimenti", {"Bagni"}, dbByte, 0, {}},
        {"Rendimenti", {"FabbGG", "Persone"}, dbLong, 0, {}},
        {"Rendimenti", {"Aut35kW", "Ante373", "Ricircolo", "Accumulo", "TipoGest", "RendConv"}, dbByte, 0, {}},
        {"Rendimenti", {"AccLitri"}, dbLong, 0, {}},
        {"Rendimenti", {"AccSup", "AccSpess", "AccLambda"}, dbSingle, 0, {}},
        {"Rendimenti", {"AccTemp"}, dbInteger, 0, {}},
        {"Ris_Zone_CCR", {"TempAcsA"}, dbInteger, 0, {}},
        {"Ris_Zone_CCR", {"Occupazione"}, dbByte, 0, {}},
        {"Ris_Zone_CCR", {"AccTamb"}, dbInteger, 0, {}},
        {"Ris_Zone_CCR", {"QhIdeal", "EtaAcc"}, dbSingle, 0, {}},
        {"Caldaia", {"PNrad"}, dbLong, 0, {}},
        {"Caldaia", {"MaggDist", "DeltaTNrad"}, dbInteger, 0, {}},
        {"Caldaia", {"TipoRad"}, dbText, 2, {}},
        {"Caldaia", {"EmissN"}, dbSingle, 0, {}},
        {"Caldaia", {"RegolModul"}, dbByte, 0, {}},
        {"Caldaia", {"DeltaTprog"}, dbInteger, 0, {}},
    });
}

// Adds the certification and diagnosis fields to Calcoli and Rendimenti, with no default value.
QString AggCertif_470(db::Database& d) {
    return AggiungiElenco(d, {
        {"Calcoli", {"Certif", "Diagnosi"}, dbBoolean, 0, {}},
        {"Rendimenti", {"DL192Appl"}, dbByte, 0, {}},
        {"Rendimenti", {"DL192Abil"}, dbLong, 0, {}},
        {"Rendimenti", {"DatiCert"}, dbMemo, 0, {}},
        {"Rendimenti", {"DatiDataC"}, dbDate, 0, {}},
        {"Rendimenti", {"DatiAnnoC"}, dbText, 20, {}},
        {"Rendimenti", {"DatiRich"}, dbMemo, 0, {}},
        {"Rendimenti", {"SelRich"}, dbByte, 0, {}},
        {"Rendimenti", {"DatiDest"}, dbMemo, 0, {}},
        {"Rendimenti", {"DatiUnita", "DatiPiano", "DatiScala"}, dbText, 10, {}},
        {"Rendimenti", {"DatiMill"}, dbSingle, 0, {}},
        {"Rendimenti", {"DatiLicz"}, dbByte, 0, {}},
        {"Rendimenti", {"StrVert", "StrSerr", "StrTetto", "StrPavim", "StrMetodo", "ImpTipo", "ImpComb", "ImpEmiss", "ImpRegol",
                        "ImpDistr", "ImpProdz", "ImpContb", "ImpCondz", "ImpAltro", "AcsTipo"}, dbMemo, 0, {}},
        {"Rendimenti", {"PotenzaCS"}, dbSingle, 0, {}},
        {"Rendimenti", {"InfoRicA", "InfoSerr", "InfoCenT"}, dbByte, 0, {}},
        {"Rendimenti", {"MemoConsumi"}, dbMemo, 0, {}},
        {"Rendimenti", {"ConsAnni"}, dbInteger, 0, {}},
        {"Rendimenti", {"ConsRisc", "ConsAcs", "ConsDifR", "ConsDifA"}, dbSingle, 0, {}},
        {"Rendimenti", {"MemoClassf", "Sicur1", "Sicur2", "Sicur3", "Igiene1", "Igiene2", "Igiene3", "Auton1", "Auton2", "Auton3",
                        "Auton4", "MemoRaccom"}, dbMemo, 0, {}},
        {"Rendimenti", {"SelCaratt"}, dbInteger, 0, {}},
    });
}

// Rescales air changes. In Volumi the value is multiplied by Ricambi_P and by gross over net
// volume, rounded to a whole number and divided by 100; the two room tables skip the volume ratio.
// For example, Ricambi_C 0.5, Ricambi_P 100, gross 300 and net 250 give 60, then CAST(60.5) = 60,
// then 0.60. Warnings go to avvisi and the step still succeeds; only a failing UPDATE returns an
// error.
QString AggRicambi(db::Database& d, QStringList& avvisi) {
    // A row whose net volume is 0 (or missing) cannot be rescaled: it keeps its value and is
    // named, and the others are rescaled all the same.
    const double senzaVolume = db::LeggiNumero(d, QStringLiteral("SELECT COUNT(*) FROM Volumi WHERE Volume_Netto IS NULL OR Volume_Netto=0"));
    if (senzaVolume > 0)
        avvisi << QStringLiteral("Ricambi d'aria di %1 volumi senza volume netto non convertiti").arg(senzaVolume);
    // A net volume so small beside the gross one that the rescaled value is no number the
    // rounding can hold (an infinity among them) is kept as it was and named as well: never
    // cut to the largest whole number.
    const QString tiene = QStringLiteral("ABS(Ricambi_C*Ricambi_P*Volume_Lordo/Volume_Netto) < 9.2e18");
    // n is the 1-based position in rowid order, so a warning names row 3 for the third stored row
    // whatever its rowid. Results come back by column: piccoli[0] holds n, piccoli[1] the net
    // volume and piccoli[2] the gross volume, one entry per row.
    const QList<QVariantList> piccoli = db::LeggiRighe(
        QStringLiteral("SELECT n, Volume_Netto, Volume_Lordo FROM (SELECT row_number() OVER (ORDER BY rowid) AS n, * FROM Volumi)"
                       " WHERE Volume_Netto<>0 AND NOT (%1) ORDER BY n").arg(tiene), d);
    // Formats with six significant digits and a comma as decimal mark, so 12.5 shows as 12,5.
    auto numero = [](const QVariant& v) { return QString::number(v.toDouble(), 'g', 6).replace(QLatin1Char('.'), QLatin1Char(',')); };
    // The emptiness test comes first because piccoli[0] exists only when the query returned its
    // columns.
    for (qsizetype i = 0; !piccoli.isEmpty() && i < piccoli[0].size(); ++i)
        avvisi << QStringLiteral("Ricambi d'aria non convertiti: tabella Volumi, riga %1, volume netto %2 m³ troppo piccolo rispetto al volume lordo %3 m³")
                      .arg(piccoli[0][i].toString(), numero(piccoli[1][i]), numero(piccoli[2][i]));
    // The Volumi update uses the same bound test as the warning query, so exactly the rows named
    // above are left untouched. A row whose product is Null passes through the IS NULL branch,
    // since the ABS test alone would be Null and exclude it.
    const QStringList sql{
        QStringLiteral("UPDATE Volumi SET Ricambi_C=CAST(0.5+Ricambi_C*Ricambi_P*Volume_Lordo/Volume_Netto AS INTEGER)/100.0 WHERE Volume_Netto<>0"
                       " AND (%1 OR Ricambi_C*Ricambi_P*Volume_Lordo IS NULL)").arg(tiene),
        QStringLiteral("UPDATE Locali_Inv SET Ricambi_C=CAST(0.5+Ricambi_C*Ricambi_P AS INTEGER)/100.0"),
        QStringLiteral("UPDATE Locali_Default SET RICAMBI_INV_C=CAST(0.5+RICAMBI_INV_C*RICAMBI_INV_P AS INTEGER)/100.0"),
    };
    // The three updates run in order, and the first failure stops the rest and returns the error
    // with the SQL that failed.
    for (const QString& s : sql)
        if (QString e = db::EseguiComando(d, s, 0); !e.isEmpty()) return Motivo(e, QStringLiteral("Errore modifica Ricambi"), s);
    return {};
}

// Adds the technical-report fields to RT_Generale and a 50-character DESCR field to Aria_calda,
// Caldaia and Pompa_calore.
QString AggRT(db::Database& d) {
    return AggiungiElenco(d, {
        {"RT_Generale", {"E7_Normativa"}, dbText, 50, {}},
        {"RT_Generale", {"Fa_PontiTNum"}, dbText, 4, {}},
        {"RT_Generale", {"Fa_PontiTAll", "Fa_RinnovAll", "Fa_SolariAll"}, dbMemo, 0, {}},
        {"RT_Generale", {"Fa_SolariPerc"}, dbText, 50, {}},
        {"RT_Generale", {"Fa_PontiTDesc", "Fa_RinnovDesc", "Fa_SolariDesc", "Ga_DerogPanSol", "Ga_DerogheTipo", "Ga_DerogheMotv"}, dbMemo, 0, {}},
        {"Aria_calda", {"DESCR"}, dbText, 50, {}},
        {"Caldaia", {"DESCR"}, dbText, 50, {}},
        {"Pompa_calore", {"DESCR"}, dbText, 50, {}},
    });
}

// Adds the single SV_Zona byte field to Calcoli.
QString AggSV2_3(db::Database& d) { return AggiungiElenco(d, {{"Calcoli", {"SV_Zona"}, dbByte, 0, {}}}); }

// Adds SUP_EST_LORDA_PR to Zone and fills it from SUPERF_EST_LORDA, then turns Null SV_Zona values
// into 0.
QString AggZoneSL(db::Database& d) {
    if (QString e = AggiungiElenco(d, {{"Zone", {"SUP_EST_LORDA_PR"}, dbSingle, 0, {}}}); !e.isEmpty()) return e;
    // This copy needs the column created just above, so the order of the two steps matters.
    if (QString e = db::EseguiComando(d, QStringLiteral("UPDATE Zone SET SUP_EST_LORDA_PR=SUPERF_EST_LORDA"), 0); !e.isEmpty())
        return Motivo(e, QStringLiteral("Errore modifica Sup.Lorda"));
    // Updates SV_Zona, which AggSV2_3 adds, so that field must already exist in Calcoli when this
    // runs.
    if (QString e = db::EseguiComando(d, QStringLiteral("UPDATE Calcoli SET SV_Zona=0 WHERE SV_Zona IS NULL"), 0); !e.isEmpty())
        return Motivo(e, QStringLiteral("Errore modifica SV_Zona"));
    return {};
}

// Checks each field of the cambi table against the database and rebuilds only those whose type
// differs, or, for text, whose size differs. The first failing rebuild stops the loop and its
// error is returned, leaving the earlier fields already changed.
QString SubstFld410Rendim(db::Database& d) {
    // Each field takes its release-5 type by a verified rebuild of its table: a value that
    // would not survive the change stops the conversion instead of being lost.
    struct Cambio {
        const char* tabella;
        const char* campo;
        int tipo;
        int dimensione;
    };
    static const Cambio cambi[] = {
        {"Rendimenti", "DatiUnita", dbText, 10}, {"Rendimenti", "DatiPiano", dbText, 10}, {"Rendimenti", "DatiScala", dbText, 10},
        {"Rendimenti", "DatiAnnoC", dbText, 20}, {"Rendimenti", "DatiCert", dbMemo, 0},   {"Rendimenti", "DatiRich", dbMemo, 0},
        {"Rendimenti", "DatiDest", dbMemo, 0},   {"Rendimenti", "StrVert", dbMemo, 0},    {"Rendimenti", "StrSerr", dbMemo, 0},
        {"Rendimenti", "StrTetto", dbMemo, 0},   {"Rendimenti", "StrPavim", dbMemo, 0},   {"Rendimenti", "StrMetodo", dbMemo, 0},
        {"Rendimenti", "ImpTipo", dbMemo, 0},    {"Rendimenti", "ImpComb", dbMemo, 0},    {"Rendimenti", "ImpEmiss", dbMemo, 0},
        {"Rendimenti", "ImpRegol", dbMemo, 0},   {"Rendimenti", "ImpDistr", dbMemo, 0},   {"Rendimenti", "ImpProdz", dbMemo, 0},
        {"Rendimenti", "ImpContb", dbMemo, 0},   {"Rendimenti", "ImpCondz", dbMemo, 0},   {"Rendimenti", "ImpAltro", dbMemo, 0},
        {"Rendimenti", "AcsTipo", dbMemo, 0},    {"Rendimenti", "Sicur1", dbMemo, 0},     {"Rendimenti", "Sicur2", dbMemo, 0},
        {"Rendimenti", "Sicur3", dbMemo, 0},     {"Rendimenti", "Igiene1", dbMemo, 0},    {"Rendimenti", "Igiene2", dbMemo, 0},
        {"Rendimenti", "Igiene3", dbMemo, 0},    {"Rendimenti", "Auton1", dbMemo, 0},     {"Rendimenti", "Auton2", dbMemo, 0},
        {"Rendimenti", "Auton3", dbMemo, 0},     {"Rendimenti", "Auton4", dbMemo, 0},     {"RT_Generale", "Fa_PontiTNum", dbMemo, 0},
        {"RT_Generale", "Fa_PontiTAll", dbMemo, 0}, {"RT_Generale", "Fa_RinnovAll", dbMemo, 0},
    };
    for (const Cambio& c : cambi) {
        const auto campo = d.Campo(QString::fromLatin1(c.tabella), QString::fromLatin1(c.campo));
        if (!campo) continue; // a field the release never had: AddFld410 makes what is needed
        // Memo fields are compared by type only. A text field of the right type but another size,
        // such as DatiUnita at 20 instead of 10, is still rebuilt.
        if (campo->tipo == c.tipo && (c.tipo != dbText || campo->dimensione == c.dimensione)) continue;
        if (QString e = CambiaTipoCampo(d, QString::fromLatin1(c.tabella), QString::fromLatin1(c.campo), c.tipo, c.dimensione, {}); !e.isEmpty())
            return e;
    }
    return {};
}

// Adds the new fields with their defaults, sets fixed values on the existing rows, then renames
// the irradiation rows of Dati_Climatici. Each stage stops the step on its first database error;
// missing rename rows only produce a warning.
QString AddFld410(db::Database& d, QStringList& avvisi) {
    const QString vuoto = QString(QLatin1String(""));
    if (QString e = AggiungiElenco(d, {
            {"Calcoli", {"COMMITTENTE", "IND_COMMITT", "EDIFICIO_DESCR", "INDIRIZZO", "Studio", "IndStudio"}, dbText, 255, vuoto},
            {"Calcoli", {"COEFF_CORR_INV", "COEFF_CORR_EST"}, dbSingle, 0, 1},
            {"Calcoli", {"MAGG_ISOLANTI", "MAGG_NONISOLANTI"}, dbInteger, 0, 100},
            {"Calcoli", {"VAR_TEMP_X_SIT_AMB", "VAR_TEMP_X_EDIF_VICINI", "TEMP_OUT_ADOTTATA"}, dbSingle, 0, 0},
            {"Calcoli", {"TIPO_COND_IMP_RISC"}, dbInteger, 0, 0},
            {"Calcoli", {"Norma", "EnergiaAmm", "TrasmitAmm"}, dbByte, 0, 0},
            {"Calcoli", {"Ric_Tipo"}, dbText, 10, vuoto},
            {"Calcoli", {"Ric_H", "Ric_V", "Ric_Ns"}, dbSingle, 0, 0},
            {"Calcoli", {"RaccAcsUtile"}, dbByte, 0, 0},
            {"Calcoli", {"SupEst_agg"}, dbByte, 0, 1},
            {"Dati_Comune", {"Reg_Vento"}, dbText, 1, vuoto},
            {"Dati_Comune", {"MeseCaldo", "LocRifEstivo"}, dbByte, 0, 0},
            {"Dati_Comune", {"DirVento"}, dbText, 2, vuoto},
            {"Finestre", {"U_G"}, dbSingle, 0, 0},
            {"Finestre", {"ChkEsiste"}, dbByte, 0, 0},
            {"Rendimenti", {"GEN_CON_QP_RIN", "ACS_CON_QP_RIN"}, dbBoolean, 0, 0},
            {"Rendimenti", {"TipoComb", "SelCaratt", "RinnRisc", "RinnAcs", "FabbElAcs"}, dbByte, 0, 0},
            {"Rendimenti", {"CompCognome", "CompNome", "CompAlboD", "CompAlboProv", "CompAlboN", "CompIndir", "CompNumCiv", "CompComune",
                            "CompProv", "CompCap", "CompRuolo", "CompdataN", "RichCF", "RichIndir", "RichProv", "RichNumCiv", "RichComune",
                            "RichCap", "DatiTpEdif", "DatiTpCostr", "DatiStraord", "DatiInstGen", "ImpStraord", "DatiRinnov"}, dbMemo, 0, vuoto},
            {"Ris_Zone_CCR", {"QpRinn"}, dbLong, 0, 0},
            {"Ris_Zone_CCR", {"QpAcs"}, dbSingle, 0, 0},
            {"RT_Generale", {"E8_Isolamento_Tipologia"}, dbMemo, 0, vuoto},
            {"RT_Generale", {"E8_Isolamento_Conduttivita", "E8_Isolamento_Spessore"}, dbDouble, 0, 0},
            {"RT_Generale", {"Eb_FotoSchemi"}, dbMemo, 0, vuoto},
            {"RT_Generale", {"Eb_FotoPerc"}, dbDouble, 0, 0},
            {"RT_Generale", {"Eb_FotoDesc", "H_ValutFontiRinn", "F_EffSuperfVetrate"}, dbMemo, 0, vuoto},
            {"RT_Generale", {"F_AllEffSuperfVetrate", "F_RifAllEffSuperfVetrate"}, dbText, 50, vuoto},
        });
        !e.isEmpty())
        return e;
    // Each statement is paired with the number passed to EseguiComando. These values overwrite the
    // defaults on existing rows, so Calcoli ends with Norma=2 although the field was created with
    // 0, and TipoComb becomes 3.
    const QList<QPair<QString, int>> valori{
        {QStringLiteral("UPDATE Calcoli SET Norma=2,EnergiaAmm=0,TrasmitAmm=0"), 1},
        {QStringLiteral("UPDATE Finestre SET ChkEsiste=0,U_G=0"), 0},
        {QStringLiteral("UPDATE Rendimenti SET GEN_CON_QP_RIN=0,ACS_CON_QP_RIN=0,TipoComb=3,SelCaratt=0,RinnRisc=0,RinnAcs=0,FabbElAcs=0"), 0},
    };
    for (const auto& [s, n] : valori)
        if (QString e = db::EseguiComando(d, s, n); !e.isEmpty()) return Motivo(e, QStringLiteral("Errore default nuovi campi"), s);
    // The monthly irradiation rows by orientation take their names in degrees.
    static const char* const rinomina[][2] = {{"H_OR", "H_000"}, {"H_NE", "H_045"}, {"H_E", "H_090"}, {"H_SE", "H_135"}, {"H_S", "H_180"},
                                              {"H_SO", "H_225"}, {"H_O", "H_270"}, {"H_NO", "H_315"}, {"H_N", "H_360"}};
    // Collects the old names that matched no row.
    QStringList mancanti;
    for (const auto& r : rinomina) {
        int righe = 0;
        // Parameters bind in order: the degree name as the new value, then the old name as the one
        // looked up.
        const db::Istruzione s(QStringLiteral("UPDATE Dati_Climatici SET Variabile=? WHERE Variabile=?"),
                               {QString::fromLatin1(r[1]), QString::fromLatin1(r[0])});
        // righe receives the count of changed rows, which decides whether the old name is listed
        // as missing.
        if (QString e = db::EseguiComando(d, s, 0, &righe); !e.isEmpty()) return Motivo(e, QStringLiteral("Errore modifica dati clima"));
        if (righe == 0) mancanti << QString::fromLatin1(r[0]);
    }
    // Warns only when some, but not all nine, names are missing; when none of the nine matched,
    // nothing is reported. For example, finding H_OR through H_S but not the other four reports
    // H_SO, H_O, H_NO and H_N.
    if (!mancanti.isEmpty() && mancanti.size() < 9)
        avvisi << QStringLiteral("Dati climatici senza le righe %1").arg(mancanti.join(QStringLiteral(", ")));
    return {};
}

// Copies the results held in the UNI fields into the CCR fields: first the 19 Rendimenti pairs
// named X_UNI and X_CCR, then the monthly zone rows from Ris_Zone_UNI into Ris_Zone_CCR.
QString CopyFEN(db::Database& d) {
    static const char* const colonne[] = {"QHSTOT", "QHVSTOT", "QHECSTOT", "QPSTOT", "QSTOT", "QBRTOT", "QPOTOT", "ETAC_MED", "ETACED", "ETAPS",
                                          "ETAGS", "QAVTOT", "MJm3annoR", "MJm3annoA", "MJm3annoV", "MJm3annoT", "CombAnno", "EleAnno",
                                          "FEN_CALCOLATO"};
    QStringList assegna;
    for (const char* c : colonne) {
        const QString n = QString::fromLatin1(c);
        // An empty name from NomeCampoSql means the field is absent, so a pair missing either side
        // is skipped and the rest are still copied in one UPDATE.
        const QString da = d.NomeCampoSql(QStringLiteral("Rendimenti"), n + QStringLiteral("_UNI"));
        const QString a = d.NomeCampoSql(QStringLiteral("Rendimenti"), n + QStringLiteral("_CCR"));
        if (da.isEmpty() || a.isEmpty()) continue;
        assegna << a + QLatin1Char('=') + da;
    }
    if (!assegna.isEmpty()) {
        const QString s = QStringLiteral("UPDATE Rendimenti SET ") + assegna.join(QLatin1Char(','));
        if (QString e = db::EseguiComando(d, s, 0); !e.isEmpty()) return Motivo(e, QStringLiteral("Errore aggiornamento RENDIM"), s);
    }
    const auto uni = d.Tabella(QStringLiteral("Ris_Zone_UNI"));
    const auto ccr = d.Tabella(QStringLiteral("Ris_Zone_CCR"));
    // Without either zone table there is nothing to copy, and the step succeeds.
    if (!uni || !ccr) return {};
    // Every column of the old monthly row that the CCR table has, under its own name.
    QStringList comuni;
    // Each name is taken as spelled in Ris_Zone_CCR and then used for both tables.
    for (const db::CampoInfo& c : uni->campi)
        if (ccr->campo(c.nome)) comuni << quotaPassi(ccr->campo(c.nome)->nome);
    if (comuni.isEmpty()) return {};
    QStringList aggiorna;
    for (const QString& c : comuni) aggiorna << c + QStringLiteral("=u.") + c;
    const QString lista = comuni.join(QLatin1Char(','));
    // A UNI row and a CCR row are paired when zone and month match. Both tables need ID_ZONA and
    // MESE, or the statements below return an error.
    const QString chiave = QStringLiteral("c.ID_ZONA=u.ID_ZONA AND c.MESE=u.MESE");
    QStringList da;
    for (const QString& c : comuni) da << QStringLiteral("u.") + c;
    // The UPDATE ... FROM overwrites each CCR row that has a UNI partner, then the INSERT adds the
    // UNI rows that have none. Afterwards every UNI row has a CCR partner, and CCR rows without a
    // UNI partner are kept.
    const QStringList sql{
        QStringLiteral("UPDATE Ris_Zone_CCR AS c SET %1 FROM Ris_Zone_UNI AS u WHERE %2").arg(aggiorna.join(QLatin1Char(',')), chiave),
        QStringLiteral("INSERT INTO Ris_Zone_CCR (%1) SELECT %2 FROM Ris_Zone_UNI AS u WHERE NOT EXISTS (SELECT 1 FROM Ris_Zone_CCR AS c WHERE %3)")
            .arg(lista, da.join(QLatin1Char(',')), chiave),
    };
    for (const QString& s : sql)
        if (QString e = db::EseguiComando(d, s, 0); !e.isEmpty()) return Motivo(e, QStringLiteral("Errore aggiornamento RIS_ZONE"), s);
    return {};
}

// Copies the first DATI_COMPLESSO row by rowid into every Calcoli row, wherever Calcoli has a
// field of the same name, skipping autonumber fields. A missing table or an empty DATI_COMPLESSO
// ends the step with success and no change.
QString CopyTableCompl(db::Database& d) {
    const auto compl_ = d.Tabella(QStringLiteral("DATI_COMPLESSO"));
    const auto calcoli = d.Tabella(QStringLiteral("Calcoli"));
    if (!compl_ || !calcoli) return {};
    if (db::LeggiNumero(d, QStringLiteral("SELECT COUNT(*) FROM DATI_COMPLESSO")) == 0) return {};
    QStringList assegna;
    for (const db::CampoInfo& c : compl_->campi) {
        if (c.autonumerazione) continue;
        const auto dest = calcoli->campo(c.nome);
        if (!dest) continue; // a field Calcoli has not
        assegna << QStringLiteral("%1=(SELECT %2 FROM DATI_COMPLESSO ORDER BY rowid LIMIT 1)").arg(quotaPassi(dest->nome), quotaPassi(c.nome));
    }
    if (!assegna.isEmpty()) {
        const QString s = QStringLiteral("UPDATE Calcoli SET ") + assegna.join(QLatin1Char(','));
        if (QString e = db::EseguiComando(d, s, 1); !e.isEmpty()) return Motivo(e, QStringLiteral("Errore aggiornamento record"), s);
    }
    // Folds the neighbouring-building temperature into the site one: values 1 and 2 in
    // DATI_COMPLESSO give Calcoli VAR_TEMP_X_SIT_AMB 3 and VAR_TEMP_X_EDIF_VICINI 0. The sum is
    // read from DATI_COMPLESSO, not Calcoli, so it does not depend on the copy above.
    if (compl_->campo(QStringLiteral("VAR_TEMP_X_SIT_AMB")) && compl_->campo(QStringLiteral("VAR_TEMP_X_EDIF_VICINI"))) {
        const QString s = QStringLiteral(
            "UPDATE Calcoli SET VAR_TEMP_X_SIT_AMB=(SELECT VAR_TEMP_X_SIT_AMB+VAR_TEMP_X_EDIF_VICINI FROM DATI_COMPLESSO ORDER BY rowid LIMIT 1),"
            "VAR_TEMP_X_EDIF_VICINI=0");
        if (QString e = db::EseguiComando(d, s, 1); !e.isEmpty()) return Motivo(e, QStringLiteral("Errore aggiornamento record"), s);
    }
    return {};
}

// Sets the adopted outdoor temperature to Temp_Out_Prog of the first Dati_Comune row plus the site
// correction, counting a Null correction as 0, so -5 and 3 give -2. With no Dati_Comune row, or a
// Null Temp_Out_Prog, the result is Null.
QString CompletaTempAdottata(db::Database& d) {
    const QString s = QStringLiteral(
        "UPDATE Calcoli SET TEMP_OUT_ADOTTATA=(SELECT Temp_Out_Prog FROM Dati_Comune ORDER BY rowid LIMIT 1)"
        "+IFNULL(VAR_TEMP_X_SIT_AMB,0)");
    if (QString e = db::EseguiComando(d, s, 0); !e.isEmpty()) return Motivo(e, QStringLiteral("Errore aggiornamento record"), s);
    return {};
}

// Passes the stored category to the QString overload of CatDpr412, as a null QString when the
// value is Null, and writes the result to every DATI_EDIFICIO row as a bound value. Only the
// LetturaFallita state stops the step before the write.
QString CatDpr412(db::Database& d) {
    db::EsitoLettura esito;
    const QVariant v = db::LeggiValore(d, QStringLiteral("SELECT CATEG_DPR412 FROM DATI_EDIFICIO"), &esito);
    if (esito.stato == db::LetturaFallita) return Motivo(esito.errore, QStringLiteral("Errore aggiornamento CatDpr412"));
    const QString categoria = CatDpr412(v.isNull() ? QString() : v.toString());
    if (QString e = db::EseguiComando(d, db::Istruzione(QStringLiteral("UPDATE DATI_EDIFICIO SET CATEG_DPR412=?"), {categoria}), 1); !e.isEmpty())
        return Motivo(e, QStringLiteral("Errore aggiornamento CatDpr412"));
    return {};
}

// Fills the wind region and direction from LocRiferInv, and the nearest LocRiferEst location with
// its MeseCaldo, both read from the optional clima database. It then writes all four values to
// Dati_Comune. Anything not found is reported in avvisi and written as Null; only the final update
// can return an error.
QString CercaLocRifEst(db::Database& d, db::Database* clima, QStringList& avvisi) {
    // Only the first row is read, and results are indexed [column][row], so comune[4][0] is
    // Localita_Rif_Vento of that row.
    const QList<QVariantList> comune = db::LeggiRighe(
        QStringLiteral("SELECT Latitudine_gr, Latitudine_min, Longitudine_gr, Longitudine_min, Localita_Rif_Vento FROM Dati_Comune"), d, 1);
    if (comune.isEmpty()) {
        // Without the municipality nothing can be looked up: the fields stay as they are.
        avvisi << QStringLiteral("Errore in lettura dati Comune: località estiva e dati del vento non impostati");
        return {};
    }
    QVariant regVento, direzione, codice, mese;
    // The distance search needs all four coordinate parts; a Null in any of them leaves the summer
    // location unset.
    bool coordinate = true;
    for (int i = 0; i < 4; ++i)
        if (comune[i][0].isNull()) coordinate = false;
    // With no clima database, or one that is not open, all four values stay Null and both warnings
    // below are given.
    if (clima && clima->Aperto()) {
        if (!comune[4][0].isNull()) {
            const QList<QVariantList> inv = db::LeggiRighe(
                db::Istruzione(QStringLiteral("SELECT REG_VENTO, DIREZ_PREV FROM LocRiferInv WHERE Localita_Rif=?"), {comune[4][0]}), *clima, 1);
            if (!inv.isEmpty()) regVento = inv[0][0], direzione = inv[1][0];
        }
        if (coordinate) {
            // Converts coordinates to minutes: 45° 30' gives 45*60+30 = 2730, and longitude is
            // treated the same way.
            const double lat = comune[0][0].toDouble() * 60 + comune[1][0].toDouble();
            const double lon = comune[2][0].toDouble() * 60 + comune[3][0].toDouble();
            // Ranks rows by squared distance in minutes, which orders them the same as true
            // distance without a square root. On equal distance the lowest rowid wins. Each
            // placeholder takes one value, hence lat and lon are bound twice each.
            const QList<QVariantList> est = db::LeggiRighe(
                db::Istruzione(QStringLiteral("SELECT Codice, MeseCaldo FROM LocRiferEst ORDER BY "
                                              "(LatitudineGradi*60+LatitudineMin-?)*(LatitudineGradi*60+LatitudineMin-?)+"
                                              "(LongitudineGradi*60+LongitudineMin-?)*(LongitudineGradi*60+LongitudineMin-?), rowid LIMIT 1"),
                               {lat, lat, lon, lon}),
                *clima, 1);
            if (!est.isEmpty()) codice = est[0][0], mese = est[1][0];
        }
    }
    // The wind warning needs both values Null, so a found region with a Null direction gives no
    // warning.
    if (regVento.isNull() && direzione.isNull()) avvisi << QStringLiteral("Errore in lettura dati Climatici inv: dati del vento non impostati");
    if (codice.isNull()) avvisi << QStringLiteral("Errore in lettura dati Climatici est: località di riferimento estiva non impostata");
    // What was not found is missing (Null), never a made-up zero.
    const db::Istruzione s(QStringLiteral("UPDATE Dati_Comune SET LocRifEstivo=?, MeseCaldo=?, Reg_Vento=?, DirVento=?"),
                           {codice, mese, regVento, direzione});
    // All four fields are written even when Null, replacing whatever Dati_Comune held before.
    if (QString e = db::EseguiComando(d, s, 1); !e.isEmpty()) return Motivo(e, QStringLiteral("Errore modifica comune"));
    return {};
}

} // namespace bv::convert
