// A building of three flats on one plant, computed by the recalculation, no thousandths typed:
// the certification program prints its certificate (the job page computes its own thousandths,
// 333.33, 333.33 and 333.34) and closes; the job keeps no thousandths as typed. A flat is then
// taken out of the job and the job computed again: every figure of the two flats left follows
// the new calculation, in the model every window reads, on page 11, in the Emilia-Romagna
// qualification certificate and in the certification program's certificate.
#include "calc/Calcolo.h"
#include "calc/ProspettiVolumi.h"
#include "calc/bilancio/SqlLavoroBilancio.h"
#include "certification/CertificatoZona.h"
#include "certification/ImportazioneBv410.h"
#include "certification/IndiciZona.h"
#include "certification/LavoroCertificazione.h"
#include "certification/RitornoBv410.h"
#include "certification/StampaAttestati.h"
#include "common/LetturaPdf.h"
#include "common/ProgrammaProva.h"
#include "common/TestoNellOrdine.h"
#include "platform/db/Db.h"
#include "report/relazione/RelazioneEmilia.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/modRtfPublic.h"
#include "risultati/EnergiaZona.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace bv;
using namespace bv::test;

namespace {

// Three flats, each the worked job of the heat-balance tests (tests/calc/documenti/
// FigureDocumentiQTest.cpp gives it whole): one room of 100 m2 of net floor area and 3 m high,
// a south window of 6 m2 and a floor of 450 m2 on the ground, 150 litres of hot water a day.
// Climatic zone E at 3000 degree days. One gas-oil boiler of 40 kW for the building (emission
// 95 %, regulation 94 %, distribution 93 %, 90 % at 30 % of its power: January's load with
// three flats, 6673.409 x 3 / 0.83049 / (40 x 86.4 x 31) = 0.225, stays below 0.3), a separate
// LPG generator (85 %) for the hot water. The Emilia-Romagna rules of 2010, a new heating plant.
// The monthly climate is the worked job's (SqlLavoroBilancio.h).
const char* const kTreAlloggi[] = {
    "UPDATE Dati_Comune SET Comune='PROVA', Zona_Climatica='E', Gradi_Giorno=3000, Temp_Out_Prog=-5, "
    "Latitudine_gr=45, Latitudine_min=0",
    "UPDATE Calcoli SET AnnullaExtraFl=1, Norma=2, EnergiaAmm=2, TrasmitAmm=2, NormaL=6, RENDIMENTI_PER=0, ACS_CENTR=1, AbilMill=0",
    "INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, TEMP_INT, Temp_Int_Est, APPORTI, SUPERF_PIANTA_NETTA, "
    "SUPERF_PIANTA_LORDA, SUP_EST_LORDA_PR, VOLUME_LORDO, VOLUME_NETTO, CapTareica, NR_Edificio) "
    "VALUES (1, 1, 'Alloggio primo piano', 'E.1 (1)', 20, 26, 3.737, 100, 110, 250, 300, 270, 165, 1), "
    "(2, 2, 'Alloggio secondo piano', 'E.1 (1)', 20, 26, 3.737, 100, 110, 250, 300, 270, 165, 1), "
    "(3, 3, 'Alloggio terzo piano', 'E.1 (1)', 20, 26, 3.737, 100, 110, 250, 300, 270, 165, 1)",
    "UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)', VOLUME_LORDO=900, VOLUME_NETTO=810, SUPERF_PIANTA_NETTA=300, "
    "SUPERF_PIANTA_LORDA=330, SUPERF_EST_LORDA=750",
    "INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
    "VALUES (1, 1, 1, 'Soggiorno', 3, 100), (2, 2, 1, 'Soggiorno', 3, 100), (3, 3, 1, 'Soggiorno', 3, 100)",
    "INSERT INTO Locali_Inv (ID_LOCALE, TEMP_INT, Ricambi_C) VALUES (1, 20, 0.3), (2, 20, 0.3), (3, 20, 0.3)",
    "INSERT INTO Finestre (Fin, Descrizione, Tp, U_W_senzaPT, H_T, L_T) VALUES (1, 'Finestra', 'T', 2.5, 150, 100)",
    "INSERT INTO Telai (Fin, Nr_Telaio, F_Trasm, Ag) VALUES (1, 1, 0.75, 1.2)",
    "INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Uccr) VALUES ('P', 1, 'Pavimento', 'G', 0.3)",
    "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
    "VALUES (1, 1, 'F', 1, 6, 'S'), (1, 2, 'P', 1, 450, 'OR'), (2, 1, 'F', 1, 6, 'S'), (2, 2, 'P', 1, 450, 'OR'), "
    "(3, 1, 'F', 1, 6, 'S'), (3, 2, 'P', 1, 450, 'OR')",
    "INSERT INTO Rendimenti (ID_ZONA, FabbGG, Ante373, Ricircolo, NL_Appl) VALUES (1, 150, 0, 1, 12), (2, 150, 0, 1, 12), "
    "(3, 150, 0, 1, 12)",
    "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, 1), (2, 1), (3, 1)",
    "UPDATE Caldaia SET TIPO_COMBU=1 WHERE ID_ZONA=0",
    "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=0, PN=40, ETAU_30_CAL=90, ETAU_100_CAL=88, ETA_E=95, ETA_C=94, "
    "ETA_D=93, Ante373=0, Ricircolo=1, NL_Appl=12 WHERE ID_ZONA=0",
    "INSERT INTO Rendimenti (ID_ZONA, RendConv, FabbGG) VALUES (-1, 85, 0)",
    "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (-1, 4)",
};

// The third flat taken out of the job.
const char* const kSenzaTerzo[] = {
    "DELETE FROM Zone WHERE ID_ZONA=3",
    "DELETE FROM Prospetti_Locali WHERE ID_LOCALE=3",
    "DELETE FROM Locali_Inv WHERE ID_LOCALE=3",
    "DELETE FROM Locali_Gen WHERE ID_LOCALE=3",
    "DELETE FROM Rendimenti WHERE ID_ZONA=3",
    "DELETE FROM Caldaia WHERE ID_ZONA=3",
    "DELETE FROM Ris_Zone_CCR WHERE ID_ZONA=3",
    "UPDATE Dati_Edificio SET VOLUME_LORDO=600, VOLUME_NETTO=540, SUPERF_PIANTA_NETTA=200, SUPERF_PIANTA_LORDA=220, "
    "SUPERF_EST_LORDA=500",
};

// By hand, each flat (the worked job): heating need 26847.04 MJ; the building's boiler gives its
// primary energy 26847.04 / (0.95 x 0.94 x 0.93 x 0.90) = 35918.61 MJ for each flat it heats;
// hot water 4.186 x 150 x 25 / 1000 x 365 x (1 / 0.95 + 0.15) = 6890.583 MJ, over the LPG
// generator's 85 %. Equal flats share the building's plant equally: with three 1000 / 3 =
// 333.333 each, with two 500. A flat's heating index is its share of the building's primary
// energy over its 100 m2: 1/3 x 3 x 35918.61 / 3.6 / 100 = 1/2 x 2 x 35918.61 / 3.6 / 100 =
// 99.77 kWh/m2; were the three shares of 333.33 kept for the two flats left, 333.33 / 1000 x 2 x
// 35918.61 / 3.6 / 100 = 66.51.
constexpr double kQsTre = 26847.04 / (0.95 * 0.94 * 0.93 * 0.90);
constexpr double kQwTre = 4.186 * 150 * 25 / 1000 * 365 * (1 / 0.95 + 0.15) / 0.85;
constexpr double kEpiTre = kQsTre / 3.6 / 100;
constexpr double kEpacsTre = kQwTre / 3.6 / 100;

QString ItTre(double v, int d) { return QLocale(QLocale::Italian).toString(v, 'f', d).remove(QLatin1Char('.')); }

} // namespace

class MillesimiCertificazioneQTest : public QObject {
    Q_OBJECT
private slots:
    void EveryFigureFollowsTheCalculationAfterTheCertificationProgram();
};

void MillesimiCertificazioneQTest::EveryFigureFollowsTheCalculationAfterTheCertificationProgram() {
    if (!StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler not installed");
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    db::Database libreria;
    QCOMPARE(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    auto p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
    QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
    QVERIFY(p->app.Stringhe.carica(QStringLiteral(BV_STAGE_DIR "/Bv410.str")));
    for (const char* sql : kSqlLavoroBilancio)
        if (QByteArray(sql).startsWith("UPDATE Dati_Climatici")) QCOMPARE(p->Esegui(QString::fromUtf8(sql)), QString());
    for (const char* sql : kTreAlloggi) QCOMPARE(p->Esegui(QString::fromUtf8(sql)), QString());
    const auto calcola = [&] {
        QCOMPARE(calc::RicostruisciProspettiVolumi(p->Job()), QString());
        const calc::EsitoCalcolo esito = calc::CalcolaEScrivi(p->Job(), libreria);
        QVERIFY2(esito.Riuscito(), qPrintable(esito.rifiuti.join(QLatin1Char('\n')) + esito.erroreDatabase));
    };
    calcola();
    for (long zona : {1L, 2L, 3L}) {
        const MillesimiRiscaldamento m = risultati::LeggiLavoroCalcolato(p->Job()).Millesimi(zona);
        QVERIFY(m.origine == OrigineMillesimi::Calcolati);
        QVERIFY2(m.valore && std::abs(*m.valore - 1000.0 / 3) < 1e-3, qPrintable(QString::number(m.valore.value_or(-1))));
    }

    // The certification program: opened on the job, its job page computes the thousandths
    // (automatic), the zone's certificate is printed, the program closes.
    const QString lavoro = QFileInfo(p->Job().Percorso()).absolutePath();
    db::Database config;
    QCOMPARE(db::ApriDatabase(config, QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), true), db::DatabaseAperto);
    QStringList documenti;
    const auto programmaCertificazione = [&](const QString& nome) {
        db::Database cert;
        const certificazione::EsitoDatabase aperto =
            certificazione::ApriDatabaseCertificazione(cert, lavoro, QStringLiteral(BV_STAGE_DIR "/Master/"));
        QVERIFY2(aperto.aperto, qPrintable(aperto.messaggio));
        certificazione::ImportazioneBv410 importazione(QStringLiteral(BV_STAGE_DIR "/Archivi"), QStringLiteral(BV_STAGE_DIR "/Master/"));
        QCOMPARE(importazione.Importa(cert, lavoro, aperto.nuovo), QString());
        QVERIFY(certificazione::SetMill(cert, 0).scritto);
        certificazione::ContestoStampa c;
        c.lavoro = &cert;
        c.config = &config;
        c.cartellaModelli = certificazione::CartellaAttestati(QStringLiteral(BV_STAGE_DIR "/Archivi"));
        c.nomeLavoro = nome;
        c.percorsoLavoro = cartella.filePath(nome);
        ModRtf rtf;
        const QString file = cartella.filePath(nome + QStringLiteral(".rtf"));
        p->ui.scegliFile(file);
        certificazione::StampaAttestati(rtf, c, 1, 1, QLatin1Char('C'));
        ReportKill(rtf);
        QVERIFY2(QFile::exists(file), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
        documenti << file;
        // The certificate's own index of flat 1, from its thousandths.
        const std::optional<certificazione::CertificatoZona> z = certificazione::LeggiCertificato(cert, 1);
        QVERIFY(z.has_value());
        const certificazione::IndiciZona indici = certificazione::CalcolaIndiciZona(z->Dati(0));
        QVERIFY2(indici.EPi && std::abs(*indici.EPi - kEpiTre) < 0.01, qPrintable(QString::number(indici.EPi.value_or(-1))));
        QCOMPARE(certificazione::RitornoBv410().Scrivi(cert, lavoro), QString());
    };
    programmaCertificazione(QStringLiteral("Bv470_tre"));
    if (QTest::currentTestFailed()) return;
    // 1000 / 3 at two decimals, the remainder to the last: the certificate's, not typed.
    for (long zona : {1L, 2L, 3L})
        QVERIFY2(db::LeggiValore(p->Job(), QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=%1").arg(zona)).isNull(),
                 qPrintable(QStringLiteral("zona %1").arg(zona)));

    // The third flat taken out, the job computed again.
    for (const char* sql : kSenzaTerzo) QCOMPARE(p->Esegui(QString::fromUtf8(sql)), QString());
    calcola();
    for (long zona : {1L, 2L}) {
        const QString dove = QStringLiteral("zona %1").arg(zona);
        const MillesimiRiscaldamento m = risultati::LeggiLavoroCalcolato(p->Job()).Millesimi(zona);
        QVERIFY2(m.valore && std::abs(*m.valore - 500) < 1e-3, qPrintable(dove));
        // What page 11 says beside the empty field.
        QCOMPARE(m.Didascalia(),
                 QStringLiteral("Campo vuoto: nei documenti 500,00 millesimi, calcolati dal fabbisogno di energia termica delle zone."));
        const EnergiaZona e = CaricaEnergiaZona(risultati::LeggiLavoroCalcolato(p->Job()), zona);
        QVERIFY2(e.EPi && std::abs(*e.EPi - kEpiTre) < 1e-3, qPrintable(dove + QStringLiteral(": EPi ") + QString::number(e.EPi.value_or(-1))));
        QVERIFY2(e.EPacs && std::abs(*e.EPacs - kEpacsTre) < 1e-3, qPrintable(dove));
    }

    // The Emilia-Romagna qualification certificate of the two flats.
    p->app.AutoOpenWord = QStringLiteral("N");
    {
        ModRtf rtf;
        SessioneRelazione s(p->app, rtf);
        s.Carica();
        const QString file = cartella.filePath(QStringLiteral("Qualificazione.rtf"));
        p->ui.scegliFile(file);
        RtfAttQual_EmRom(s, 1, 2);
        ReportKill(rtf);
        QVERIFY2(QFile::exists(file), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
        documenti << file;
    }
    // The certification program again: its certificate of flat 1.
    programmaCertificazione(QStringLiteral("Bv470_due"));
    if (QTest::currentTestFailed()) return;

    QCOMPARE(ConvertiInPdf(documenti, cartella.path()), QString());
    const QString unita = QStringLiteral(" kWh/m\u00b2anno");
    const struct {
        const char* nome;
        QStringList frammenti;
    } attesi[] = {
        {"Bv470_tre", {QStringLiteral("Climatizzazione invernale EPi: ") + ItTre(kEpiTre, 2) + unita}},
        {"Qualificazione",
         {QStringLiteral("Indice di prestazione energetica EP: ") + ItTre(kEpiTre + kEpacsTre, 2),
          QStringLiteral("Indice di prestazione energetica EP: ") + ItTre(kEpiTre + kEpacsTre, 2)}},
        {"Bv470_due", {QStringLiteral("Climatizzazione invernale EPi: ") + ItTre(kEpiTre, 2) + unita}},
    };
    for (const auto& d : attesi) {
        const QString testo = TestoPdf(cartella.filePath(QString::fromLatin1(d.nome) + QStringLiteral(".pdf")));
        const QString manca = NellOrdine(testo, d.frammenti);
        QVERIFY2(manca.isEmpty(), qPrintable(QString::fromLatin1(d.nome) + QStringLiteral(": \"") + manca + QStringLiteral("\" missing in\n") + testo));
    }
}

QTEST_MAIN(MillesimiCertificazioneQTest)
#include "MillesimiCertificazioneQTest.moc"
