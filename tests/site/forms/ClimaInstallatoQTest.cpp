// The climate window and the general-data lookups on the archives exactly as the install ships
// them (build/dev/stage, no row added by these tests except where a case says so): the
// municipalities of the climate archive without the UNI 10349 reference data, the pick lists
// of the configuration archive, the empty job of the master.
#include "common/ApriEditore.h"
#include "common/EpwProva.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/num/Numeri.h"
#include "shell/Programma.h"
#include "shell/forms/TabDatiGenerali.h"
#include "site/clima/CalcoliClima.h"
#include "site/forms/MappaSito.h"
#include "site/forms/frmAnteprimaClima.h"
#include "site/forms/frmS10DatiClima.h"
#include "site/forms/frmV10DettClima.h"

#include "common/MesiClima.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace bv;
namespace cc = campo_clima;

namespace {

// Twelve monthly values typed by the user (no public source gives the UNI 10349 monthly
// data of the municipalities): mean temperatures in °C and vapour pressures in Pa.
const double TmedDigitate[12] = {2.1, 4.3, 8.9, 13.2, 17.8, 22.0, 24.6, 24.1, 19.9, 14.2, 8.1, 3.5};
const double PvapDigitate[12] = {560.5, 590.0, 720.4, 900.0, 1240.2, 1610.8, 1850.0, 1890.3, 1570.6, 1200.1, 880.0, 650.9};


} // namespace

class ClimaInstallatoQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> lavoro;

    db::Database& job() { return lavoro->Job(); }
    std::unique_ptr<frmS10DatiClima> apri() { return test::ApriEditore<frmS10DatiClima>(lavoro->app); }
    // Types the name in field 19 and presses Enter, as a user who does not open the list.
    void digitaComune(frmS10DatiClima& f, const char* nome) {
        campi::ubvText* c = f.txtGeog[cc::Comune];
        c->setFocus();
        c->SetText(QString::fromLatin1(nome));
        QTest::keyClick(c->Editor(), Qt::Key_Return);
    }
    // Types the twelve Tmed and Pvap values in the monthly grid opened from the window.
    void digitaMensili(frmS10DatiClima& f) {
        test::DigitaMesiAllApertura(this, TmedDigitate, PvapDigitate);
        f.DettagliMensili();
    }
    QList<double> mesi(const char* variabile) {
        QList<double> out;
        const auto righe = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\", OTT, NOV, DIC FROM "
                                          "Dati_Climatici WHERE VARIABILE=?"),
                           {QString::fromLatin1(variabile)}),
            job());
        for (const auto& colonna : righe) out << (colonna.isEmpty() ? -9999.0 : colonna.first().toDouble());
        return out;
    }
    // The stored months against the typed ones (the job keeps single precision).
    static bool uguali(const QList<double>& letti, const double (&attesi)[12]) {
        if (letti.size() != 12) return false;
        for (int m = 0; m < 12; ++m)
            if (std::abs(letti[m] - attesi[m]) > 1e-4) return false;
        return true;
    }

private slots:
    void init() {
        lavoro = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
    }
    void cleanup() { lavoro.reset(); }

    // A new user confirms BOLOGNA with the archives as shipped, types the design temperature
    // and the twelve monthly temperatures and pressures, presses OK; the job keeps all of it
    // and the window shows it again.
    void bolognaIsConfirmedWithTheShippedArchives() {
        QCOMPARE(db::LeggiNumero(App().conClima, "SELECT COUNT(*) FROM Comuni WHERE Comune='BOLOGNA' AND Provincia='BO'"), 1.0);
        auto f = apri();
        digitaComune(*f, "bologna");
        QVERIFY(!lavoro->ui.mostrato("Comune non trovato!"));
        QCOMPARE(f->txtGeog[cc::Comune]->Text(), QStringLiteral("BOLOGNA"));
        QCOMPARE(f->txtGeog[cc::Provincia]->Text(), QStringLiteral("BO"));
        QCOMPARE(f->txtGeog[cc::Altitudine]->Numero(), 54.0);
        QCOMPARE(f->txtGeog[cc::GradiGiorno]->Numero(), 2259.0);
        // DPR 412/93: 2259 degree-days lie in (2100, 3000], zone E, heated from 15 October to
        // 15 April: 17 + 30 + 31 + 31 + 28 + 31 + 15 = 183 days.
        QCOMPARE(f->txtGeog[cc::ZonaClimatica]->Text(), QStringLiteral("E"));
        QCOMPARE(f->txtGeog[cc::InizioRisc]->Text(), QStringLiteral("15 ottobre"));
        QCOMPARE(f->txtGeog[cc::FineRisc]->Text(), QStringLiteral("15 aprile"));
        QCOMPARE(f->txtGeog[cc::DurataRisc]->Numero(), 183.0);

        // The design temperature typed keeps its text while it is typed and takes the
        // field's format when the user leaves the field.
        campi::ubvText* t = f->txtGeog[cc::TempProgetto];
        t->setFocus();
        t->Editor()->selectAll();
        QTest::keyClick(t->Editor(), Qt::Key_Minus);
        QCOMPARE(t->Text(), QStringLiteral("-"));
        QTest::keyClicks(t->Editor(), "5");
        QCOMPARE(t->Text(), QStringLiteral("-5"));
        f->txtGeog[cc::TempBulboSecco]->setFocus();
        QCOMPARE(t->Text(), QStringLiteral("-5") + SeparatoriUtente().decimale + QLatin1Char('0'));

        // Without reference localities the lookup again keeps the values the user typed.
        f->txtGeog[cc::VentoMedio]->SetText("3,5");
        f->Comando("01-Predefinito");
        QCOMPARE(f->txtGeog[cc::TempProgetto]->Numero(), -5.0);
        QCOMPARE(f->txtGeog[cc::VentoMedio]->Numero(), 3.5);

        digitaMensili(*f);
        QCOMPARE(f->Dati().Riga("Tmed")->Valori[6].value(), 24.6);
        f->Comando("01-Predefinito");
        QCOMPARE(f->Dati().Riga("Tmed")->Valori[6].value(), 24.6);
        QVERIFY(lavoro->ui.eventi(ui::EventoUi::Messaggio).isEmpty());

        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY2(!f->isVisible(), qPrintable(lavoro->ui.eventi().isEmpty() ? QString() : lavoro->ui.eventi().last().testo));
        const auto riga = db::LeggiRighe(
            "SELECT Comune, Provincia, Altitudine, Gradi_Giorno, Zona_Climatica, Temp_Out_Prog, Durata_Conv_Risc, "
            "Latitudine_Gr, Latitudine_Min FROM Dati_Comune",
            job());
        QCOMPARE(riga.value(0).value(0).toString(), QStringLiteral("BOLOGNA"));
        QCOMPARE(riga.value(1).value(0).toString(), QStringLiteral("BO"));
        QCOMPARE(riga.value(2).value(0).toInt(), 54);
        QCOMPARE(riga.value(3).value(0).toInt(), 2259);
        QCOMPARE(riga.value(4).value(0).toString(), QStringLiteral("E"));
        QCOMPARE(riga.value(5).value(0).toDouble(), -5.0);
        QCOMPARE(riga.value(6).value(0).toInt(), 183);
        QCOMPARE(riga.value(7).value(0).toInt(), 44); // Bologna lies at about 44°30' N
        QCOMPARE(db::LeggiNumero(job(), "SELECT Vento_Med FROM Dati_Comune"), 3.5);
        QVERIFY(uguali(mesi("Tmed"), TmedDigitate));
        QVERIFY(uguali(mesi("Pvap"), PvapDigitate));
        QVERIFY(lavoro->finestra.doc.Update);
        QCOMPARE(lavoro->finestra.doc.JobData("Comune").toString(), QStringLiteral("BOLOGNA"));

        // Reopened, the window shows the municipality and its monthly values.
        auto g = apri();
        QCOMPARE(g->txtGeog[cc::Comune]->Text(), QStringLiteral("BOLOGNA"));
        QCOMPARE(g->txtGeog[cc::TempProgetto]->Numero(), -5.0);
        QCOMPARE(g->txtGeog[cc::ZonaClimatica]->Text(), QStringLiteral("E"));
        QCOMPARE(static_cast<float>(g->Dati().Riga("Pvap")->Valori[11].value()), static_cast<float>(650.9));
        QVERIFY(!g->Updated());
    }

    // The empty job of the master and a municipality of the shipped archive, which has no UNI
    // 10349 data: the design temperature and the irradiance are missing and show empty (never
    // 0,0), the monthly grid shows every month empty, the window says what is missing and
    // where to enter it, and OK stores them missing (Null), not 0.
    void missingClimateShowsEmptyAndSaysWhereToEnterIt() {
        auto f = apri();
        // The summer design values, never given, and what would follow from them show empty
        // (not 0,0 and a wet bulb of -2,9).
        const int estivi[] = {cc::TempBulboSecco, cc::UmiditaRel, cc::TempBulboUmido, cc::UmiditaAssoluta,
                              cc::EscursioneTermica, cc::MeseCaldo};
        for (int c : estivi) QCOMPARE(f->txtGeog[static_cast<std::size_t>(c)]->Text(), QString());
        digitaComune(*f, "bologna");
        QCOMPARE(f->txtGeog[cc::Comune]->Text(), QStringLiteral("BOLOGNA"));
        QCOMPARE(f->txtGeog[cc::TempProgetto]->Text(), QString());
        QCOMPARE(f->txtGeog[cc::IrradianzaMax]->Text(), QString());
        for (int c : estivi) QCOMPARE(f->txtGeog[static_cast<std::size_t>(c)]->Text(), QString());
        QVERIFY(!f->lblMancanti->isHidden());
        const QString mancanti = f->lblMancanti->text();
        for (const char* parte : {"Temperatura esterna", "\"Dati mensili\"", "UNI 10349", "Temp. medie", "Irr.Orizzontale",
                                  "Dati estivi di progetto non disponibili"})
            QVERIFY2(mancanti.contains(QString::fromUtf8(parte)), parte);

        QStringList celle;
        QTimer::singleShot(0, this, [&celle] {
            auto* g = qobject_cast<frmV10DettClima*>(QApplication::activeModalWidget());
            QVERIFY(g);
            for (int r = 0; r < g->grdClima->rowCount(); ++r)
                for (int m = 0; m < 12; ++m) celle << g->grdClima->item(r, 1 + m)->text();
            QTest::mouseClick(g->cmdOK, Qt::LeftButton);
        });
        f->DettagliMensili();
        QCOMPARE(celle.size(), 11 * 12);
        for (const QString& c : celle) QCOMPARE(c, QString());

        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(db::LeggiValore(job(), "SELECT Comune FROM Dati_Comune").toString(), QStringLiteral("BOLOGNA"));
        QVERIFY(db::LeggiValore(job(), "SELECT Temp_Out_Prog FROM Dati_Comune").isNull());
        for (const char* campo : {"Temp_Out_BA", "Umidita_Rel", "Temp_Out_BU", "Escurs_term_giorn", "MeseCaldo"})
            QVERIFY2(db::LeggiValore(job(), QStringLiteral("SELECT %1 FROM Dati_Comune").arg(QString::fromLatin1(campo))).isNull(),
                     campo);
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM Dati_Climatici WHERE COALESCE(GEN, FEB, MAR, APR, MAG, GIU, "
                                        "LUG, AGO, \"SET\", OTT, NOV, DIC) IS NOT NULL"),
                 0.0);

        // Reopened: still empty, still said.
        auto g = apri();
        QCOMPARE(g->txtGeog[cc::TempProgetto]->Text(), QString());
        QVERIFY(g->lblMancanti->text().contains(QStringLiteral("\"Dati mensili\"")));
    }

    // The shipped archive has no summer reference localities: their hottest month is never
    // given. Once a weather file gives the monthly mean temperatures, "Mese più caldo" is the
    // month of the highest of them (August here, 24,6 °C against July's 24,1), saved with the
    // site and shown again.
    void aWeatherFileGivesTheHottestMonth() {
        const std::array<double, 12> temperature = {2.1, 4.3, 8.9, 13.2, 17.8, 22.0, 24.1, 24.6, 19.9, 14.2, 8.1, 3.5};
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString file = cartella.filePath(QStringLiteral("Bologna.epw"));
        // BOLOGNA lies at 44°30' N, 11°20' E, 54 m.
        QVERIFY(test::ScriviEpwProva(file, 44.5, 11.33, 54, temperature));
        auto f = apri();
        digitaComune(*f, "bologna");
        QCOMPARE(f->txtGeog[cc::Comune]->Text(), QStringLiteral("BOLOGNA"));
        QCOMPARE(f->txtGeog[cc::LocRifEstiva]->Text(), QString());
        QCOMPARE(f->txtGeog[cc::MeseCaldo]->Text(), QString());
        bool importato = false;
        QTimer::singleShot(0, this, [&importato] {
            auto* a = qobject_cast<frmAnteprimaClima*>(QApplication::activeModalWidget());
            if (!a) return;
            importato = true;
            QTest::mouseClick(a->cmdImporta, Qt::LeftButton);
        });
        QVERIFY(f->ImportaDaFileClimatico(file));
        QVERIFY(importato);
        QCOMPARE(f->txtGeog[cc::MeseCaldo]->Text(), QStringLiteral("8"));
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(db::LeggiNumero(job(), "SELECT MeseCaldo FROM Dati_Comune"), 8.0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT AGO FROM Dati_Climatici WHERE VARIABILE='Tmed'"), 24.6);
        auto g = apri();
        QCOMPARE(g->txtGeog[cc::MeseCaldo]->Text(), QStringLiteral("8"));
    }

    // The empty job of the master shows no site values: altitude, coordinates, degree days and
    // wind speeds are empty, not 0. A municipality of the shipped archive then shows what the
    // archive knows of it (a true 0 altitude too) and leaves empty what it does not; OK stores
    // the unknown values Null.
    void unknownSiteValuesShowEmpty() {
        const int sito[] = {cc::Altitudine,     cc::LatitudineGr, cc::LatitudineMin, cc::LongitudineGr,
                            cc::LongitudineMin, cc::GradiGiorno,  cc::VentoMedio,    cc::VentoMassimo};
        const auto testo = [](frmS10DatiClima& f, int c) { return f.txtGeog[static_cast<std::size_t>(c)]->Text(); };
        auto f = apri();
        for (int c : sito) QVERIFY2(testo(*f, c).isEmpty(), qPrintable(QString::number(c)));
        QVERIFY(!f->picMappa->HaSito());

        // Comacchio (FE) lies at sea level, at about 44°42' N, 12°11' E; DPR 412/93 gives it
        // 2400 degree days, zone E (2100 < 2400 <= 3000). The shipped archive has no wind data.
        digitaComune(*f, "comacchio");
        QVERIFY(!lavoro->ui.mostrato("Comune non trovato!"));
        QCOMPARE(testo(*f, cc::Altitudine), QStringLiteral("0"));
        QCOMPARE(testo(*f, cc::LatitudineGr), QStringLiteral("44"));
        QVERIFY(std::abs(f->txtGeog[cc::LatitudineMin]->Numero() - 42) <= 1);
        QCOMPARE(testo(*f, cc::LongitudineGr), QStringLiteral("12"));
        QVERIFY(std::abs(f->txtGeog[cc::LongitudineMin]->Numero() - 11) <= 1);
        QCOMPARE(testo(*f, cc::GradiGiorno), QStringLiteral("2400"));
        QCOMPARE(testo(*f, cc::ZonaClimatica), QStringLiteral("E"));
        QVERIFY(testo(*f, cc::VentoMedio).isEmpty());
        QVERIFY(testo(*f, cc::VentoMassimo).isEmpty());
        QVERIFY(f->picMappa->HaSito());
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(db::LeggiValore(job(), "SELECT Altitudine FROM Dati_Comune"), QVariant(0));
        QCOMPARE(db::LeggiNumero(job(), "SELECT Gradi_Giorno FROM Dati_Comune"), 2400.0);
        for (const char* campo : {"Vento_Med", "Vento_Max"})
            QVERIFY2(db::LeggiValore(job(), QStringLiteral("SELECT %1 FROM Dati_Comune").arg(QString::fromLatin1(campo))).isNull(),
                     campo);

        // Mappano (TO), formed in 2017, has no altitude and no degree days in DPR 412/93: both
        // stay empty, and so does the climatic zone (never the "A" of 0 degree days).
        auto g = apri();
        QCOMPARE(testo(*g, cc::Altitudine), QStringLiteral("0"));
        digitaComune(*g, "mappano");
        QVERIFY(!lavoro->ui.mostrato("Comune non trovato!"));
        QVERIFY(testo(*g, cc::Altitudine).isEmpty());
        QVERIFY(testo(*g, cc::GradiGiorno).isEmpty());
        QVERIFY(testo(*g, cc::ZonaClimatica).isEmpty());
        QVERIFY(testo(*g, cc::InizioRisc).isEmpty());
        QCOMPARE(testo(*g, cc::LatitudineGr), QStringLiteral("45"));
        QTest::mouseClick(g->cmdOK, Qt::LeftButton);
        QVERIFY(!g->isVisible());
        for (const char* campo : {"Altitudine", "Gradi_Giorno", "Vento_Med", "Vento_Max"})
            QVERIFY2(db::LeggiValore(job(), QStringLiteral("SELECT %1 FROM Dati_Comune").arg(QString::fromLatin1(campo))).isNull(),
                     campo);
    }

    // Months typed for one municipality and another municipality chosen: the window asks
    // whether to keep them (No the default); Si keeps them, No leaves the months missing and
    // stores them so.
    void changingMunicipalityAsksAboutTypedMonths() {
        auto f = apri();
        digitaComune(*f, "bologna");
        digitaMensili(*f);
        QCOMPARE(f->Dati().Riga("Tmed")->Valori[6].value(), 24.6);
        QVERIFY(f->lblMancanti->text().indexOf(QStringLiteral("Temp. medie")) < 0);

        lavoro->ui.rispondi(ui::Si);
        digitaComune(*f, "modena");
        QCOMPARE(f->txtGeog[cc::Comune]->Text(), QStringLiteral("MODENA"));
        QVERIFY(lavoro->ui.mostrato(QStringLiteral("dati climatici mensili inseriti per il comune BOLOGNA")));
        QVERIFY(lavoro->ui.mostrato(QStringLiteral("Mantenerli per il comune MODENA?")));
        // Enter answers No: the months typed for one town are not carried to another unasked.
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Domanda).last().pulsanti, ui::Pulsanti::SiNoPredefinitoNo);
        QCOMPARE(f->Dati().Riga("Tmed")->Valori[6].value(), 24.6);

        lavoro->ui.pulisci();
        lavoro->ui.rispondi(ui::No);
        digitaComune(*f, "parma");
        QVERIFY(lavoro->ui.mostrato(QStringLiteral("Mantenerli per il comune PARMA?")));
        for (const char* v : {"Tmed", "Pvap"})
            for (int m = 0; m < 12; ++m) QVERIFY(!f->Dati().Riga(QString::fromLatin1(v))->Valori[static_cast<size_t>(m)]);
        QVERIFY(f->lblMancanti->text().contains(QStringLiteral("Temp. medie")));

        // The same municipality again asks nothing.
        lavoro->ui.pulisci();
        f->Comando("01-Predefinito");
        QVERIFY(!lavoro->ui.mostrato(QStringLiteral("Mantenerli")));

        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(db::LeggiValore(job(), "SELECT Comune FROM Dati_Comune").toString(), QStringLiteral("PARMA"));
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM Dati_Climatici WHERE VARIABILE IN ('Tmed', 'Pvap') AND "
                                        "COALESCE(GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\", OTT, NOV, DIC) IS NOT NULL"),
                 0.0);
    }

    // A design temperature typed for MILANO does not follow the site to TORINO: the shipped
    // archive gives TORINO none, so the window shows it empty and says so, and the job stores
    // it missing (the reports print "n.d."), never -5. The same for the wind speed typed.
    void typedSiteValuesDoNotFollowAnotherMunicipality() {
        auto f = apri();
        digitaComune(*f, "milano");
        QCOMPARE(f->txtGeog[cc::Comune]->Text(), QStringLiteral("MILANO"));
        f->txtGeog[cc::TempProgetto]->SetText("-5");
        f->txtGeog[cc::VentoMedio]->SetText("3,5");
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(db::LeggiNumero(job(), "SELECT Temp_Out_Prog FROM Dati_Comune"), -5.0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT TEMP_OUT_ADOTTATA FROM Calcoli"), -5.0); // no variation in the master

        auto g = apri();
        QCOMPARE(g->txtGeog[cc::TempProgetto]->Numero(), -5.0);
        digitaComune(*g, "torino");
        QCOMPARE(g->txtGeog[cc::Comune]->Text(), QStringLiteral("TORINO"));
        QCOMPARE(g->txtGeog[cc::TempProgetto]->Text(), QString());
        QCOMPARE(g->txtGeog[cc::VentoMedio]->Text(), QString());
        QVERIFY(g->lblMancanti->text().contains(QStringLiteral("Temperatura esterna")));
        QTest::mouseClick(g->cmdOK, Qt::LeftButton);
        QVERIFY(!g->isVisible());
        QCOMPARE(db::LeggiValore(job(), "SELECT Comune FROM Dati_Comune").toString(), QStringLiteral("TORINO"));
        QVERIFY(db::LeggiValore(job(), "SELECT Temp_Out_Prog FROM Dati_Comune").isNull());
        QVERIFY(db::LeggiValore(job(), "SELECT Vento_Med FROM Dati_Comune").isNull());
        // The adopted temperature the reports print came with MILANO: missing too.
        QVERIFY(db::LeggiValore(job(), "SELECT TEMP_OUT_ADOTTATA FROM Calcoli").isNull());
        QVERIFY(!lavoro->finestra.doc.JobNumero(QStringLiteral("Temp_Out_Prog")));
    }

    // A misspelt name keeps the last valid municipality with its values and offers the
    // closest names of the archive; the name typed stays in its field, selected, to be
    // corrected.
    void misspeltMunicipalityKeepsTheLastValidOne() {
        auto f = apri();
        digitaComune(*f, "milano");
        const double altitudine = f->txtGeog[cc::Altitudine]->Numero();
        const QString gradi = f->txtGeog[cc::GradiGiorno]->Text();
        lavoro->ui.pulisci();
        digitaComune(*f, "bologma");
        QVERIFY(lavoro->ui.mostrato(QStringLiteral("Comune non trovato!")));
        QVERIFY(lavoro->ui.mostrato(QStringLiteral("BOLOGNA (BO)")));
        QVERIFY(lavoro->ui.mostrato(QStringLiteral("Resta il comune MILANO.")));
        QCOMPARE(f->txtGeog[cc::Comune]->Text(), QStringLiteral("BOLOGMA"));
        QCOMPARE(f->txtGeog[cc::Comune]->Editor()->selectedText(), QStringLiteral("BOLOGMA"));
        QCOMPARE(f->txtGeog[cc::Provincia]->Text(), QStringLiteral("MI"));
        QCOMPARE(f->txtGeog[cc::Altitudine]->Numero(), altitudine);
        QCOMPARE(f->txtGeog[cc::GradiGiorno]->Text(), gradi);
        QCOMPARE(f->Dati().Comune, QStringLiteral("MILANO"));
    }

    // A site entered by hand in the user tab (no municipality needed in the climate archive)
    // is confirmed with the shipped lists: empty wind region, sea distance and references.
    void siteTypedByHandIsConfirmed() {
        auto f = apri();
        f->tabArchivio->setCurrentIndex(SchedeArchivioClima::Utente);
        f->txtGeog[cc::Comune]->SetText("CASALE DI PROVA");
        f->txtGeog[cc::Provincia]->SetText("BO");
        f->txtGeog[cc::Altitudine]->SetText("120");
        f->txtGeog[cc::GradiGiorno]->SetText("2300");
        f->txtGeog[cc::TempProgetto]->SetText("-6");
        QCOMPARE(f->txtGeog[cc::ZonaClimatica]->Text(), QStringLiteral("E"));
        digitaMensili(*f);
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(db::LeggiValore(job(), "SELECT Comune FROM Dati_Comune").toString(), QStringLiteral("CASALE DI PROVA"));
        QCOMPARE(db::LeggiNumero(job(), "SELECT Temp_Out_Prog FROM Dati_Comune"), -6.0);
        QVERIFY(uguali(mesi("Tmed"), TmedDigitate));
        QVERIFY(uguali(mesi("Pvap"), PvapDigitate));
    }

    // Annulla validates nothing and writes nothing, even with a wrong value in the field
    // being left and a municipality just chosen; the monthly values typed go with it.
    void cancelNeitherChecksNorWrites() {
        const double righeMensili = db::LeggiNumero(job(), "SELECT COUNT(*) FROM Dati_Climatici WHERE GEN IS NOT NULL");
        auto f = apri();
        // The window opens in "Comune": leaving it with a name would look the name up; the
        // values are set from another field.
        f->txtGeog[cc::GradiGiorno]->setFocus();
        f->txtGeog[cc::Comune]->SetText("CASALE DI PROVA");
        f->txtGeog[cc::GradiGiorno]->SetText("1500");
        digitaMensili(*f);
        // A region that is no code of RWIND, left for Annulla.
        f->txtGeog[cc::RegioneVento]->setFocus();
        f->txtGeog[cc::RegioneVento]->SetText("Z");
        QTest::mouseClick(f->cmdAnnulla, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QVERIFY(lavoro->ui.eventi(ui::EventoUi::Messaggio).isEmpty());
        QVERIFY(db::LeggiValore(job(), "SELECT Comune FROM Dati_Comune").isNull());
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM Dati_Climatici WHERE GEN IS NOT NULL"), righeMensili);
        QVERIFY(!lavoro->finestra.doc.Update);
    }

    // The checks of the window on the shipped archives: with no reference locality and no
    // UNI 10349 wind table, empty choices pass; a value that is no code of its list is still
    // refused. Once the archive has a wind-table row, the empty class is refused again.
    void checksOnTheShippedLists() {
        const ArchiviClima a{&App().conClima, &lavoro->app.Config, &App().conUsFile};
        QVERIFY(ArchivioSenzaLocInvernali(a));
        QVERIFY(ArchivioSenzaLocEstive(a));
        QVERIFY(ArchivioSenzaTabellaVento(a));
        struct Caso {
            const char* nome;
            int campo;
            const char* regione;
            const char* valore; // put into the field under test
            const char* messaggio; // "" when the check passes
        };
        const Caso casi[] = {
            {"empty region", cc::RegioneVento, "", "", ""},
            {"shipped region", cc::RegioneVento, "C", "C", ""},
            {"unknown region", cc::RegioneVento, "Q", "Q", "Regione vento errata"},
            {"empty class", cc::KmAlMare, "A", "", ""},
            {"unknown class, region A", cc::KmAlMare, "A", "99", "Distanza dal mare errata"},
            {"unknown class, region B", cc::KmAlMare, "B", "99", "Distanza dal mare errata"},
            {"empty summer locality", cc::LocRifEstiva, "", "", ""},
            {"unknown summer locality", cc::LocRifEstiva, "", "OMEGA", "Località di riferimento estiva errata"},
            {"empty temperature locality", cc::LocRifTemp, "", "", ""},
            {"unknown temperature locality", cc::LocRifTemp, "", "OMEGA", "Località di riferimento per la temperatura errata"},
            {"empty irradiation locality", cc::LocRifSole, "", "", ""},
            {"empty wind locality", cc::LocRifVento, "", "", ""},
        };
        for (const Caso& c : casi) {
            DatiClimaSito d;
            d.Comune = "BOLOGNA";
            d.RegioneVento = QString::fromLatin1(c.regione);
            const QString v = QString::fromLatin1(c.valore);
            switch (c.campo) {
            case cc::KmAlMare: d.KmAlMare = v; break;
            case cc::LocRifEstiva: d.LocRifEstiva = v; break;
            case cc::LocRifTemp: d.LocRifTemp = v; break;
            case cc::LocRifSole: d.LocRifSole = v; break;
            case cc::LocRifVento: d.LocRifVento = v; break;
            default: break;
            }
            QCOMPARE(ControllaCampo(c.campo, d, a).Messaggio, QString::fromUtf8(c.messaggio));
        }
        DatiClimaSito vuoto;
        vuoto.Comune = "BOLOGNA";
        QVERIFY(!CheckItem(vuoto, a));

        // A class of the list passes; with a wind table in the archive an empty class or region
        // is refused again.
        QCOMPARE(db::EseguiScript(lavoro->app.Config, "INSERT INTO ComboItem (Tipo, Codice) VALUES ('KMM-B', 'K1')"), QString());
        QCOMPARE(db::EseguiScript(App().conClima, "INSERT INTO Uni10349ProspIII VALUES ('B', 'K1', 500, 1)"), QString());
        DatiClimaSito d = vuoto;
        d.RegioneVento = "B";
        d.KmAlMare = "K1";
        QCOMPARE(ControllaCampo(cc::KmAlMare, d, a).Messaggio, QString());
        d.KmAlMare.clear();
        QCOMPARE(ControllaCampo(cc::KmAlMare, d, a).Messaggio, QStringLiteral("Distanza dal mare errata"));
        d.RegioneVento.clear();
        QCOMPARE(ControllaCampo(cc::RegioneVento, d, a).Messaggio, QStringLiteral("Occorre inserire la regione vento"));
    }

    // The window's layout: the heating-period dates fit their fields; the numbers use the
    // user's decimal separator.
    void layoutOfTheWindow() {
        auto f = apri();
        f->txtGeog[cc::GradiGiorno]->SetText("2259");
        f->txtGeog[cc::TempBulboSecco]->SetText("31.5");
        f->txtGeog[cc::UmiditaRel]->SetText("48,5");
        f->txtGeog[cc::Altitudine]->setFocus();
        QApplication::processEvents();
        for (int i : {cc::InizioRisc, cc::FineRisc}) {
            QLineEdit* e = f->txtGeog[static_cast<std::size_t>(i)]->Editor();
            QVERIFY(!e->text().isEmpty());
            // The longest date there is, not only the one shown.
            const int serve = e->fontMetrics().horizontalAdvance(QStringLiteral("30 settembre"));
            QVERIFY2(e->contentsRect().width() - 4 >= serve, qPrintable(QString::number(e->width())));
        }
        // Names fit their fields: a municipality of twenty letters, the reference localities.
        for (int i : {cc::Comune, cc::LocRifTemp, cc::LocRifSole, cc::LocRifVento, cc::LocRifEstiva}) {
            QLineEdit* e = f->txtGeog[static_cast<std::size_t>(i)]->Editor();
            QVERIFY2(e->contentsRect().width() >= e->fontMetrics().horizontalAdvance(QStringLiteral("REGGIO NELL'EMILIA XX")),
                     qPrintable(QString::number(i)));
        }
        const QChar sep = SeparatoriUtente().decimale;
        const QChar altro = sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        for (auto* t : f->txtGeog) {
            if (t->controltype() != campi::ubvText::Decimale || t->Text().isEmpty()) continue;
            QVERIFY2(!t->Text().contains(altro), qPrintable(t->objectName() + QLatin1Char('=') + t->Text()));
        }
        QCOMPARE(f->txtGeog[cc::TempBulboSecco]->Text(), QStringLiteral("31") + sep + QLatin1Char('5'));
    }

    // A new job starts at 20 °C inside; the "..." menus of the general data put the value of
    // the row chosen (the values sit in Codice and Valore of the shipped lists).
    void generalDataLookupsAndNewJobDefaults() {
        QCOMPARE(db::LeggiNumero(job(), "SELECT Temp_Int FROM Dati_Edificio"), 20.0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT TEMP_INT_INV FROM Locali_Default"), 20.0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT COEFF_CORR_INV FROM Calcoli"), 1.0);
        TabDatiGenerali tab(lavoro->app, lavoro->finestra.doc);
        tab.resize(900, 700);
        tab.show();
        QVERIFY(tab.CaricaDatiGenerali());
        QCOMPARE(TestoInNumero(tab.txtForm[CampiDatiGenerali::TempInterna]->text()), 20.0);
        // The safety coefficients are editable with winter and summer power on.
        tab.chkTipoCalcolo[TipiCalcolo::PotenzaInvernale]->setChecked(true);
        tab.chkTipoCalcolo[TipiCalcolo::PotenzaEstiva]->setChecked(true);

        // The "..." beside a field: the nearest tool button on the field's row, on its right.
        const auto pulsante = [&tab](QWidget* campo) -> QToolButton* {
            const QPoint c = campo->mapTo(&tab, campo->rect().center());
            QToolButton* migliore = nullptr;
            int distanza = 0;
            for (QToolButton* b : tab.findChildren<QToolButton*>()) {
                const QPoint p = b->mapTo(&tab, b->rect().center());
                if (b->text() != QLatin1String("...") || !b->isVisible() || std::abs(p.y() - c.y()) >= 4 || p.x() < c.x()) continue;
                if (!migliore || p.x() - c.x() < distanza) {
                    migliore = b;
                    distanza = p.x() - c.x();
                }
            }
            return migliore;
        };
        struct Caso {
            int campo;
            const char* voce;
            double atteso;
        };
        namespace cg = CampiDatiGenerali;
        const Caso casi[] = {{cg::TempInterna, "Edifici di categoria E.8 (DPR 412/93 art. 4)", 18},
                             {cg::TempInterna, "Edifici delle categorie da E.1 a E.7 (DPR 412/93 art. 4)", 20},
                             {cg::VariazioneTemp, "Centro città", 0},
                             {cg::CoeffSicurezzaInv, "Nessuna maggiorazione", 1},
                             {cg::CoeffSicurezzaEst, "Nessuna maggiorazione", 1}};
        for (const Caso& c : casi) {
            QLineEdit* campo = tab.txtForm[static_cast<std::size_t>(c.campo)];
            campo->setText(QStringLiteral("7"));
            QToolButton* b = pulsante(campo);
            QVERIFY2(b, c.voce);
            bool scelto = false;
            QTimer::singleShot(0, this, [&scelto, &c] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                for (QAction* a : menu->actions())
                    if (a->text() == QString::fromUtf8(c.voce)) {
                        scelto = true;
                        menu->setActiveAction(a);
                        QTest::keyClick(menu, Qt::Key_Return);
                        return;
                    }
                menu->close();
            });
            QTest::mouseClick(b, Qt::LeftButton);
            QVERIFY2(scelto, c.voce);
            QCOMPARE(TestoInNumero(campo->text()), c.atteso);
        }
    }
};

QTEST_MAIN(ClimaInstallatoQTest)
#include "ClimaInstallatoQTest.moc"
