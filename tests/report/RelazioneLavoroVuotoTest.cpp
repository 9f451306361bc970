// The national report of a new user's job: the empty job of the staged master with only the
// municipality (as the climate window stores it from the shipped archive: no design
// temperature, no monthly climate) and one wall never computed, under both national rules.
// Nothing was computed, so nothing may be judged or printed as a number: the report, saved
// and read back through a word processor, carries no verdict and no zero where an input is
// missing, and says "n.d." in its place.
#include "common/ProgrammaProva.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"
#include "shell/clsBvDoc.h"
#include "site/clima/CalcoliClima.h"
#include "site/clima/DatiClimaSito.h"
#include "site/clima/FileClimatico.h"
#include "platform/db/Db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace bv;
using namespace bv::test;

namespace {

// The document as a reader sees it: LibreOffice turns the RTF into plain text.
QString TestoLetto(const QString& soffice, const QString& documento, const QString& cartella, QString& errore) {
    QTemporaryDir profilo;
    QProcess converti;
    converti.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profilo.path(), QStringLiteral("--headless"),
                             QStringLiteral("--convert-to"), QStringLiteral("txt:Text"), QStringLiteral("--outdir"), cartella,
                             documento});
    if (!converti.waitForFinished(180000)) {
        errore = QStringLiteral("soffice did not finish");
        return {};
    }
    QFile f(QDir(cartella).filePath(QFileInfo(documento).completeBaseName() + QStringLiteral(".txt")));
    if (!f.open(QIODevice::ReadOnly)) {
        errore = QString::fromUtf8(converti.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(f.readAll()).simplified();
}

// The job's national report, printed and read back ("" with the reason in errore).
QString RelazioneLetta(ProgrammaProva& p, const QString& soffice, QString& errore) {
    p.finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
    ModRtf rtf;
    SessioneRelazione sessione(p.app, rtf);
    sessione.Carica();
    const QString cartella = p.dir.filePath(QStringLiteral("uscita"));
    QDir().mkpath(cartella);
    p.ui.scegliFile(QDir(cartella).filePath(QStringLiteral("Relazione")));
    p.app.AutoOpenWord = QStringLiteral("N");
    RtfRelaz_311(sessione);
    ReportKill(rtf);
    const QString documento = QDir(cartella).filePath(QStringLiteral("Relazione.rtf"));
    if (!QFile::exists(documento)) {
        errore = p.ui.messaggi().join(QLatin1Char('\n'));
        return {};
    }
    return TestoLetto(soffice, documento, cartella, errore);
}

} // namespace

class RelazioneLavoroVuoto : public ::testing::TestWithParam<int> {};

TEST_P(RelazioneLavoroVuoto, NothingComputedIsJudgedOrPrintedAsZero) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice not installed";
    const int norma = GetParam();

    ProgrammaProva p({.lavoro = Lavoro::Aperto});
    ASSERT_TRUE(p.Pronto()) << p.Errore().toStdString();
    for (const QString& sql :
         {QStringLiteral("UPDATE Dati_Comune SET Comune='BOLOGNA', Provincia='BO', Altitudine=54, Gradi_Giorno=2259, "
                         "Zona_Climatica='E'"),
          QStringLiteral("UPDATE Calcoli SET Norma=%1").arg(norma),
          QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('M', 1, 'Parete esterna', 'E')")})
        ASSERT_EQ(p.Esegui(sql), QString()) << sql.toStdString();

    QString errore;
    const QString letto = RelazioneLetta(p, soffice, errore);
    ASSERT_FALSE(letto.isEmpty()) << errore.toStdString();

    // The municipality is there, and what it gives.
    EXPECT_TRUE(letto.contains(QStringLiteral("BOLOGNA")));
    EXPECT_TRUE(letto.contains(QRegularExpression(QStringLiteral("DPR 412/93\\): ?2259 GG"))));
    // No verdict on anything never computed.
    for (const char* verdetto : {"Positiva", "Negativa", "POSITIVO", "NEGATIVO"})
        EXPECT_FALSE(letto.contains(QString::fromLatin1(verdetto))) << verdetto;
    // What comes from a missing input prints "n.d.": the irradiance without monthly climate,
    // the design temperature, S/V without volume, the EP limit that needs S/V, the need
    // never computed, the efficiency limit of a plant never computed (when required).
    const char* nd[] = {
        "piano orizzontale: ?n\\.d\\. W/m",
        "UNI 5364\\): ?n\\.d\\. \u00b0C",
        "Rapporto S/V: ?n\\.d\\. 1/m",
        "Valore limite EPi,lim: ?n\\.d\\.",
        "Fabbisogno annuo di energia termica dell.involucro: ?n\\.d\\. MJ",
        // the global efficiency limit: not required under DPR 59/09 for a new plant
        "valore limite ?(n\\.d\\.|NR\\*) ?%",
        // no monthly climate: no source either
        "Fonte dei dati climatici mensili: ?n\\.d\\.",
    };
    for (const char* r : nd) EXPECT_TRUE(letto.contains(QRegularExpression(QString::fromUtf8(r)))) << r;
    // ... and never a zero.
    const char* zeri[] = {
        "Irradianza[^:]*: ?0,0 W/m",
        "Fabbisogno[^:]*: ?0 MJ",
        "valore limite ?0,0 ?%",
        "Valore limite EPi,lim: ?[0-9]",
        "UNI 5364\\): ?0 \u00b0C",
        "acqua calda sanitaria: ?0,0 kWh",
    };
    for (const char* r : zeri) EXPECT_FALSE(letto.contains(QRegularExpression(QString::fromUtf8(r)))) << r;
    if (::testing::Test::HasFailure()) std::cerr << letto.toStdString() << '\n';
}

// A design temperature typed for MILANO, then the site moved to TORINO, which the shipped
// archive gives none: the report prints "n.d." for TORINO, never MILANO's -5.
TEST(RelazioneCambioComune, TheOldMunicipalitysDesignTemperatureIsNotPrinted) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice not installed";
    ProgrammaProva p({.lavoro = Lavoro::Aperto});
    ASSERT_TRUE(p.Pronto()) << p.Errore().toStdString();
    const ArchiviClima archivi{&p.app.conClima, &p.app.Config, nullptr};
    DatiClimaSito d;
    ASSERT_EQ(LeggiDatiClimaSito(p.Job(), archivi, d), QString());
    d.Comune = QStringLiteral("MILANO");
    ASSERT_TRUE(ApplicaComune(d, archivi, false, QString(), QString()));
    d.TempProgetto = -5.0;
    ASSERT_TRUE(SalvaDatiClimaSito(p.Job(), archivi, d).Riuscita());
    const QString prima = d.Comune;
    const QString provinciaPrima = d.Provincia;
    d.Comune = QStringLiteral("TORINO");
    d.Provincia.clear();
    ASSERT_TRUE(ApplicaComune(d, archivi, false, prima, provinciaPrima));
    EXPECT_FALSE(d.TempProgetto.has_value());
    ASSERT_TRUE(SalvaDatiClimaSito(p.Job(), archivi, d).Riuscita());
    QString errore;
    const QString letto = RelazioneLetta(p, soffice, errore);
    ASSERT_FALSE(letto.isEmpty()) << errore.toStdString();
    EXPECT_TRUE(letto.contains(QStringLiteral("TORINO")));
    EXPECT_TRUE(letto.contains(QRegularExpression(QString::fromUtf8("UNI 5364\\): ?n\\.d\\. \u00b0C"))));
    EXPECT_FALSE(letto.contains(QRegularExpression(QStringLiteral("UNI 5364\\): ?-5"))));
}

// Monthly values imported from a weather file: the report names the file as their source;
// once a row is typed or computed again, the rows are no longer the file's and the source is
// the standard.
TEST(RelazioneFonteClima, TheWeatherFileIsNamedAsTheSource) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice not installed";
    ProgrammaProva p({.lavoro = Lavoro::Aperto});
    ASSERT_TRUE(p.Pronto()) << p.Errore().toStdString();
    const ArchiviClima archivi{&p.app.conClima, &p.app.Config, nullptr};
    DatiClimaSito d;
    ASSERT_EQ(LeggiDatiClimaSito(p.Job(), archivi, d), QString());
    EXPECT_EQ(FonteDatiClimatici(p.Job()), QStringLiteral("n.d."));
    d.Comune = QStringLiteral("MILANO");
    ASSERT_TRUE(ApplicaComune(d, archivi, false, QString(), QString()));
    ClimaDaFile clima;
    clima.NomeFile = QStringLiteral("Milano Linate.epw");
    clima.Tmed.fill(10.0);
    clima.Pvap.fill(900.0);
    // 20 MJ/m2 a day in the sunniest month: 20e6 / (24 x 3600) = 231.5 W/m2.
    clima.Orizzontale.fill(5.0);
    clima.Orizzontale[6] = 20.0;
    for (auto& v : clima.Verticali) v.fill(4.0);
    ApplicaClimaDaFile(d, clima);
    ASSERT_TRUE(SalvaDatiClimaSito(p.Job(), archivi, d).Riuscita());
    EXPECT_EQ(FonteDatiClimatici(p.Job()), QStringLiteral("da file climatico: Milano Linate.epw"));

    QString errore;
    const QString letto = RelazioneLetta(p, soffice, errore);
    ASSERT_FALSE(letto.isEmpty()) << errore.toStdString();
    EXPECT_TRUE(letto.contains(QRegularExpression(QStringLiteral("Fonte dei dati climatici mensili: ?da file climatico: Milano Linate\\.epw"))))
        << letto.toStdString();
    EXPECT_TRUE(letto.contains(QRegularExpression(QStringLiteral("piano orizzontale: ?231,5 W/m"))));

    // A row typed again: the source is the standard, and the job keeps no file name.
    ValoriMensili t{};
    t.fill(11.0);
    d.ImpostaRiga(QStringLiteral("Tmed"), t);
    ASSERT_TRUE(SalvaDatiClimaSito(p.Job(), archivi, d).Riuscita());
    EXPECT_TRUE(db::LeggiValore(p.Job(), QStringLiteral("SELECT FILE_CLIMATICO FROM Dati_Comune")).isNull());
    EXPECT_EQ(FonteDatiClimatici(p.Job()), QStringLiteral("UNI 10349"));
}

// DLgs 311/06 (2) and DPR 59/09 (3).
INSTANTIATE_TEST_SUITE_P(NormeNazionali, RelazioneLavoroVuoto, ::testing::Values(2, 3));
