// Release steps 5 to 9: the flag of the added outer surface, solar and renewable data with
// the window transmittance without thermal bridges, regional-use and report fields, and the
// professionals table of the technical report.
#include "convert/CampiLavoro.h"
#include "convert/RilasciLavoro.h"
#include "convert/VersioneLavoro.h"

#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"

// Same early-return macro: the first non-empty error string ends the enclosing function with that
// string.
#define PROVA(x)                                                                                                               \
    do {                                                                                                                       \
        if (QString e_ = (x); !e_.isEmpty()) return e_;                                                                        \
    } while (0)

namespace bv {

using namespace convert;
using db::dbByte, db::dbInteger, db::dbLong, db::dbSingle, db::dbText, db::dbMemo, db::dbDate;

QString VersDa5a6(db::Database& lavoro, AmbienteRilascio&) {
    // Existing rows get 0, new rows default to 1.
    PROVA(AggiungiCampo(lavoro, QStringLiteral("Calcoli"), QStringLiteral("SupEst_agg"), dbByte, 0, 1));
    // Sets 0 on every row already in Calcoli, after the field was added with default 1.
    return Esegui(lavoro, QStringLiteral("UPDATE Calcoli SET SupEst_agg=0"));
}

namespace {

// Adds the solar and renewable fields to Calcoli and the maximum irradiance to Dati_Comune,
// returning the first error it meets.
QString Solare(db::Database& lavoro) {
    const QString c = QStringLiteral("Calcoli");
    PROVA(AggiungiCampi(lavoro, c, {QStringLiteral("CollSol"), QStringLiteral("TipoServ"), QStringLiteral("ConPercMinACS")}, dbInteger, 0, 0));
    PROVA(AggiungiCampo(lavoro, c, QStringLiteral("PercMinACS"), dbSingle, 0, 0));
    PROVA(AggiungiCampi(lavoro, c, {QStringLiteral("TipoImp"), QStringLiteral("PanFV"), QStringLiteral("ConQpMin")}, dbInteger, 0, 0));
    PROVA(AggiungiCampo(lavoro, c, QStringLiteral("QpMin"), dbSingle, 0, 0));
    return AggiungiCampo(lavoro, QStringLiteral("Dati_Comune"), QStringLiteral("IrradianzaMax"), dbSingle, 0, 0);
}

// U of the windows without their thermal bridges: U_C less L_PT x K_PT / S_Def, to two
// decimals (half to even); a window without a positive area keeps U_C, and is named when it
// has a bridge whose share could not be taken off.
QString FinestreSenzaPonti(db::Database& lavoro, QStringList& avvisi) {
    // U_W_senzaPT starts as U_C on every window, so a window the loop skips (no positive area, or
    // U_C Null) keeps U_C.
    PROVA(AggiungiCampo(lavoro, QStringLiteral("Finestre"), QStringLiteral("U_W_senzaPT"), dbSingle, 0, 0));
    PROVA(Esegui(lavoro, QStringLiteral("UPDATE Finestre SET U_W_senzaPT=U_C")));
    // Perm becomes 0 on every window, unconditionally.
    PROVA(Esegui(lavoro, QStringLiteral("UPDATE Finestre SET Perm=0")));
    // Null L_PT and K_PT become 0, so a window without bridge data reads a product of 0 below and
    // raises no warning.
    PROVA(Esegui(lavoro, QStringLiteral("UPDATE Finestre SET L_PT=0 WHERE L_PT IS NULL")));
    PROVA(Esegui(lavoro, QStringLiteral("UPDATE Finestre SET K_PT=0 WHERE K_PT IS NULL")));
    db::EsitoLettura esito;
    // The result is by column: f[j][i] is column j of row i, with rowid, Fin, U_C, L_PT, K_PT and
    // S_Def in that order. Ordering by Fin lists the warnings in window order.
    const QList<QVariantList> f = db::LeggiRighe(
        QStringLiteral("SELECT rowid, Fin, U_C, L_PT, K_PT, S_Def FROM Finestre WHERE U_C IS NOT NULL ORDER BY Fin"), lavoro, 0, &esito);
    // Only a failed read ends the step; no rows simply leaves the loop with nothing to do.
    if (esito.stato == db::LetturaFallita) return esito.errore;
    // f[0].size() is the number of rows; the empty check guards the read of f[0].
    for (qsizetype i = 0; !f.isEmpty() && i < f[0].size(); ++i) {
        const double u = f[2][i].toDouble(), l = f[3][i].toDouble(), k = f[4][i].toDouble();
        const QVariant s = f[5][i];
        // Without a usable area nothing is divided. The warning is given only when L_PT times K_PT
        // is not zero: for example, L_PT 2 and K_PT 0.1 with S_Def 0 warns, while a window without
        // a bridge is silent because it needs no correction.
        if (s.isNull() || !s.isValid() || s.toDouble() <= 0) {
            if (l * k != 0)
                avvisi << QStringLiteral("Finestra F%1: superficie nulla, U senza ponti termici posta uguale a U").arg(f[1][i].toString());
            continue;
        }
        // For example, U_C 2.8, L_PT 4, K_PT 0.05 and S_Def 2 give 2.8 − 0.2 / 2 = 2.7. The row is
        // matched by its rowid, so each window is written once with its own value.
        PROVA(Esegui(lavoro, db::Istruzione(QStringLiteral("UPDATE Finestre SET U_W_senzaPT=? WHERE rowid=?"),
                                            {ArrotondaPari(u - l * k / s.toDouble(), 2), f[0][i]})));
    }
    return {};
}

} // namespace

// Solare must succeed before the windows are converted. Window warnings go into ambiente.avvisi,
// and the fields after them are added only if both succeed.
QString VersDa6a7(db::Database& lavoro, AmbienteRilascio& ambiente) {
    PROVA(Solare(lavoro));
    PROVA(FinestreSenzaPonti(lavoro, ambiente.avvisi));
    PROVA(AggiungiCampo(lavoro, QStringLiteral("Calcoli"), QStringLiteral("VIC_ASSENTI_EN"), dbByte, 0, 0));
    PROVA(AggiungiCampo(lavoro, QStringLiteral("Dati_Edificio"), QStringLiteral("Storico"), dbLong, 0, 0));
    PROVA(AggiungiCampi(lavoro, QStringLiteral("Rendimenti"), {QStringLiteral("NL_Appl"), QStringLiteral("NL_Abil")}, dbLong, 0, 0));
    // Existing Calcoli rows get 0 in the new field.
    return Esegui(lavoro, QStringLiteral("UPDATE Calcoli SET VIC_ASSENTI_EN=0"));
}

QString VersDa7a8(db::Database& lavoro, AmbienteRilascio&) {
    PROVA(AggiungiCampo(lavoro, QStringLiteral("Dati_Edificio"), QStringLiteral("NL_Uso"), dbLong, 0, 0));
    PROVA(AggiungiCampo(lavoro, QStringLiteral("Zone"), QStringLiteral("NL_Uso"), dbLong, 0, 0));
    const QString rt = QStringLiteral("RT_Generale");
    // For each prefix this adds a Text(4) field ending in _num and a Text(50) field ending in
    // _rif, for example ER_Ombre_num and ER_Ombre_rif.
    for (const char* n : {"ER_Ombre", "ER_Ventil", "ER_Altro"}) {
        PROVA(AggiungiCampo(lavoro, rt, QString::fromLatin1(n) + QStringLiteral("_num"), dbText, 4, QString()));
        PROVA(AggiungiCampo(lavoro, rt, QString::fromLatin1(n) + QStringLiteral("_rif"), dbText, 50, QString()));
    }
    // The report tables take the empty text, unless they already do.
    const auto data = lavoro.Campo(rt, QStringLiteral("A5_Conc_edilizia_data"));
    // The one field A5_Conc_edilizia_data stands for all these tables. If it is missing, or
    // already allows empty text, none of the tables is touched, and only tables that exist get
    // ZeroLenPropDef.
    if (data && !data->lunghezzaZero)
        for (const char* t : {"RT_Generale", "RT_Diret_Imp", "RT_Diret_Iso", "RT_Prog_Imp", "RT_Prog_Iso", "RT_Camini",
                              "RT_Dispositivi_Regolaz", "RT_Generatori", "RT_Pompe", "RT_Portate", "RT_Ricambi",
                              "RT_Sistemi_Regolaz", "RT_Ventilatori"})
            if (db::EsisteElemento(lavoro, QString::fromLatin1(t))) PROVA(ZeroLenPropDef(lavoro, QString::fromLatin1(t)));
    PROVA(AggiungiCampo(lavoro, QStringLiteral("Finestre"), QStringLiteral("U_TconRL"), dbByte, 0, 0));
    // Existing windows get 0 in U_TconRL.
    return Esegui(lavoro, QStringLiteral("UPDATE Finestre SET U_TconRL=0"));
}

// RT_Profess is created only if absent, with TipoProf alone; the name, register and number fields
// are added afterwards.
QString VersDa8a9(db::Database& lavoro, AmbienteRilascio&) {
    const QString p = QStringLiteral("RT_Profess");
    if (!db::EsisteElemento(lavoro, p))
        PROVA(Esegui(lavoro, QStringLiteral("CREATE TABLE RT_Profess (TipoProf %1)").arg(DichiarazioneCampo(dbText, 10, QString()))));
    PROVA(AggiungiCampi(lavoro, p, {QStringLiteral("Cognome"), QStringLiteral("Nome")}, dbText, 30, QString()));
    PROVA(AggiungiCampo(lavoro, p, QStringLiteral("Albo"), dbText, 15, QString()));
    PROVA(AggiungiCampo(lavoro, p, QStringLiteral("Provincia"), dbText, 20, QString()));
    // 15 characters: the certification program accepts and writes back numbers that long.
    PROVA(AggiungiCampo(lavoro, p, QStringLiteral("Numero"), dbText, 15, QString()));
    // IF NOT EXISTS lets a job that already has this index go through without an error.
    PROVA(Esegui(lavoro, QStringLiteral("CREATE INDEX IF NOT EXISTS RT_Profess_Ind1 ON RT_Profess (TipoProf)")));

    const QString de = QStringLiteral("Dati_Edificio");
    // The three certificate dates of the building, added as Date fields.
    PROVA(AggiungiCampi(lavoro, de, {QStringLiteral("NL_DataQual"), QStringLiteral("NL_DataCert"), QStringLiteral("NL_DataCert_Exp")}, dbDate, 0, 0));
    PROVA(AggiungiCampi(lavoro, de, {QStringLiteral("NL_Costruttore"), QStringLiteral("NL_Organismo")}, dbMemo, 0, QString()));
    PROVA(AggiungiCampo(lavoro, de, QStringLiteral("NL_AttestX"), dbByte, 0, 0));
    const QString r = QStringLiteral("Rendimenti");
    PROVA(AggiungiCampi(lavoro, r,
                        {QStringLiteral("NL_RT_Catasto"), QStringLiteral("NL_RT_Descr"), QStringLiteral("NL_RT_BACS"),
                         QStringLiteral("NL_RT_MiglPrest"), QStringLiteral("NL_QL_FontiRinn"), QStringLiteral("NL_QL_Telerisc"),
                         QStringLiteral("NL_CR_TipoEd"), QStringLiteral("NL_CR_Codice"), QStringLiteral("NL_CR_Altro"),
                         QStringLiteral("NL_CR_Origine")},
                        dbMemo, 0, QString()));
    // The yearly results of the old method; a job that lacks some of them is fine.
    for (const char* c : {"QHSTOT_UNI", "QHVSTOT_UNI", "QHECSTOT_UNI", "QPSTOT_UNI", "QSTOT_UNI", "QBRTOT_UNI", "QPOTOT_UNI",
                          "QAVTOT_UNI", "ETAC_MED_UNI", "ETACED_UNI", "ETAPS_UNI", "ETAGS_UNI", "MJm3annoR_UNI", "MJm3annoA_UNI",
                          "MJm3annoV_UNI", "MJm3annoT_UNI", "CombAnno_UNI", "EleAnno_UNI", "FEN_CALCOLATO_UNI"})
        PROVA(TogliCampo(lavoro, r, QString::fromLatin1(c)));
    // Reached only when every removal succeeded.
    return {};
}

} // namespace bv
