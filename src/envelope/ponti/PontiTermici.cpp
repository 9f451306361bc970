#include "envelope/ponti/PontiTermici.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"
#include "platform/db/Database.h"
#include "shell/clsBvDoc.h"
#include "shell/modBvMain.h"

namespace bv {

QString SqlTipiPonte() {
    return QStringLiteral("SELECT Codice, Descrizione FROM ComboItem WHERE Tipo='Trasm' AND INSTR(Valore, 'Z')>0");
}

QString SqlVoceTipoPonte() { return SqlTipiPonte() + QStringLiteral(" AND Codice=?"); }

QString SqlTempInvernoPonte() {
    return QStringLiteral("SELECT Codice, Descrizione FROM (SELECT ROUND(?, 1) AS Codice, 'Temp. esterna di progetto' AS Descrizione) "
                          "AS T WHERE Codice IS NOT NULL UNION ALL SELECT ROUND(Tu, 1), Descrizione FROM Locali_Non_Risc");
}

QVariantList ParametriTempInvernoPonte(std::optional<double> adottata) {
    return {adottata ? QVariant(*adottata) : QVariant()};
}

QString SqlTempEstatePonte() {
    // An old job's default of 0 with no summer locality is no temperature to offer.
    return QStringLiteral("SELECT ROUND(TEMP_OUT_BA, 1) AS Codice, 'Temperatura estiva a bulbo secco' AS Descrizione FROM Dati_Comune "
                          "WHERE TEMP_OUT_BA IS NOT NULL AND NOT ") +
           clsBvDoc::SqlEstiviPredefinitiVecchi();
}

bool TipoPonteValido(db::Database& config, const QString& tp) {
    const QString codice = tp.trimmed();
    if (codice.isEmpty()) return false;
    const QVariant v = db::LeggiValore(config, db::Istruzione(SqlVoceTipoPonte(), {codice}));
    return v.isValid() && !v.isNull();
}

int InternaPonte(const QString& tp) {
    const QString codice = tp.trimmed().toUpper();
    if (codice.isEmpty()) return 0;
    return QStringLiteral("TGE").contains(codice) ? 0 : 1;
}

FrameEstivo StatoFrameEstivo(const QString& tp) {
    const QString codice = tp.trimmed().toUpper();
    if (codice == QLatin1String("G") || codice == QLatin1String("T") || codice == QLatin1String("E"))
        return FrameEstivo::Disabilitato;
    if (codice == QLatin1String("U") || codice == QLatin1String("A") || codice == QLatin1String("N"))
        return FrameEstivo::Abilitato;
    return FrameEstivo::Invariato;
}

QList<ProblemaPonte> ControllaPonte(db::Database* config, const QString& tp, double larghezza) {
    QList<ProblemaPonte> problemi;
    if (!config || !TipoPonteValido(*config, tp))
        problemi.append({ProblemaPonte::Tipo, QStringLiteral("Inserire un valore corretto per il tipo di ponte")});
    if (larghezza <= 0)
        problemi.append({ProblemaPonte::Larghezza, QStringLiteral("Inserire una larghezza per il ponte termico")});
    return problemi;
}

QString MessaggioProblemi(const QList<ProblemaPonte>& problemi) {
    QString testo;
    for (const ProblemaPonte& p : problemi) testo += p.testo + QStringLiteral("\r\n");
    return testo;
}

std::optional<DatiPonte> LeggiPonte(db::Database& lavoro, qlonglong numero) {
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Descrizione, Tp, U_P, U_C, Tout, TempOutEnEst, Largh, L_def, DTest, T_attigua_C_V, Id_Lib "
                                      "FROM Ponti_T WHERE P_T=?"),
                       {numero}),
        lavoro, 1);
    if (r.size() < 11 || r[0].isEmpty()) return std::nullopt;
    DatiPonte p;
    p.descrizione = db::TestoCampo(r[0][0]);
    p.tp = db::TestoCampo(r[1][0]);
    p.trasmittanzaPotenza = db::NumeroNoto(r[2][0]);
    p.trasmittanza = db::NumeroNoto(r[3][0]);
    p.tout = db::NumeroNoto(r[4][0]);
    p.toutEstate = db::NumeroNoto(r[5][0]);
    p.larghezza = db::NumeroNoto(r[6][0]);
    p.lunghezza = db::NumeroNoto(r[7][0]);
    p.dTest = db::NumeroNoto(r[8][0]);
    p.costante = db::SiNoCampo(r[9][0]);
    p.idLib = db::InteroNoto(r[10][0]).value_or(0);
    return p;
}

db::CostruttoreSql CampiScritturaPonte(const DatiPonte& p) {
    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("Descrizione"), p.descrizione, db::vbString, true);
    b.CampoSql(QStringLiteral("Tp"), p.tp.trimmed(), db::vbString);
    b.CampoSql(QStringLiteral("U_P"), db::ValoreCampo(p.trasmittanza), db::vbSingle);
    b.CampoSql(QStringLiteral("U_C"), db::ValoreCampo(p.trasmittanza), db::vbSingle);
    b.CampoSql(QStringLiteral("Tout"), db::ValoreCampo(p.tout), db::vbSingle);
    b.CampoSql(QStringLiteral("TempOutEnEst"), db::ValoreCampo(p.toutEstate), db::vbSingle);
    b.CampoSql(QStringLiteral("Largh"), db::ValoreCampo(p.larghezza), db::vbSingle);
    b.CampoSql(QStringLiteral("L_def"), db::ValoreCampo(p.lunghezza), db::vbSingle);
    b.CampoSql(QStringLiteral("DTest"), db::ValoreCampo(p.dTest), db::vbSingle);
    b.CampoSql(QStringLiteral("T_attigua_C_V"), p.costante ? 1 : 0, db::vbInteger);
    b.CampoSql(QStringLiteral("Interna"), InternaPonte(p.tp), db::vbInteger);
    b.CampoSql(QStringLiteral("Id_Lib"), p.idLib, db::vbInteger);
    return b;
}

db::Istruzione IstruzioneSalvaPonte(db::Database& lavoro, const DatiPonte& p, std::optional<qlonglong> numero) {
    const db::CostruttoreSql b = CampiScritturaPonte(p);
    if (!numero) return b.SqlInserimento(lavoro, QStringLiteral("Ponti_T"));
    db::Istruzione ist = b.SqlAggiornamento(lavoro, QStringLiteral("Ponti_T"));
    ist.Aggiungi(QStringLiteral(" WHERE P_T=?"), {*numero});
    return ist;
}

QString SalvaPonte(db::Database& lavoro, const DatiPonte& p, std::optional<qlonglong> numero, QString* istruzione) {
    if (istruzione) istruzione->clear();
    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    const db::Istruzione sql = IstruzioneSalvaPonte(lavoro, p, numero);
    const QString errore = db::EseguiComando(lavoro, sql, 1);
    if (!errore.isEmpty()) {
        if (istruzione) *istruzione = db::TestoIstruzione(sql);
        return errore;
    }
    return t.Conferma();
}

std::optional<LibreriaPonti> LibreriaDaTabella(const QString& tabella) {
    if (tabella.compare(QLatin1String("PontiT_7357"), Qt::CaseInsensitive) == 0) return LibreriaPonti::Uni7357;
    if (tabella.compare(QLatin1String("PontiT_14683"), Qt::CaseInsensitive) == 0) return LibreriaPonti::Uni14683;
    return std::nullopt;
}

QString TabellaLibreria(LibreriaPonti lib) {
    return lib == LibreriaPonti::Uni7357 ? QStringLiteral("PontiT_7357") : QStringLiteral("PontiT_14683");
}

db::Istruzione SqlFamiglie(LibreriaPonti lib) {
    return lib == LibreriaPonti::Uni7357 ? db::Istruzione(QStringLiteral("SELECT * FROM PontiT_Indx WHERE Codice<100 ORDER BY Codice"))
                                         : db::Istruzione(QStringLiteral("SELECT * FROM PontiT_Indx WHERE Codice>100 ORDER BY Codice"));
}

db::Istruzione SqlRigheFamiglia(LibreriaPonti lib, const QVariant& codice) {
    // The table name is one of two constants, never taken from data.
    return db::Istruzione(QStringLiteral("SELECT rowid AS Riga, * FROM ") + TabellaLibreria(lib) + QStringLiteral(" WHERE Codice=? ORDER BY rowid"),
                          {codice});
}

QString ImmagineFamiglia7357(int codice) {
    return QStringLiteral("PT_7357/PonteT%1.gif").arg(codice, 2, 10, QLatin1Char('0'));
}

QString ImmagineTipo14683(const QString& sigla) { return QStringLiteral("PT_14683/") + sigla.trimmed() + QStringLiteral(".gif"); }

QString LegendaPonti14683() { return QStringLiteral("PT_14683/LegendaPT.gif"); }

} // namespace bv
