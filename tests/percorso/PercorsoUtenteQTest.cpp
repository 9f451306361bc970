// A new user's first job, on the install folder exactly as it is staged (no row added to any
// archive by this test): the program is started as Bv410 starts it, a new job is created, the
// municipality is picked in the climate window, its twelve monthly temperatures and vapour
// pressures and its mean wind typed, an outside wall is built from the shipped materials through the material
// chooser and computed on that climate, the job is saved, closed and opened again.
#include "app/Bv410/ProgrammaBv410.h"
#include "envelope/forms/frmI21Str.h"
#include "envelope/modVTI.h"
#include "platform/archivi/forms/frmArchivio.h"
#include "platform/controls/Albero.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "platform/controls/ubvBar.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/strati/ubvStrati.h"
#include "platform/ui/UiScriptata.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "shell/forms/TabDatiGenerali.h"
#include "shell/forms/frmBvJob.h"
#include "site/forms/frmS10DatiClima.h"
#include "site/forms/frmV10DettClima.h"

#include "common/AvvioInstallato.h"
#include "common/MesiClima.h"
#include "common/MesiDigitati.h"
#include "common/Modale.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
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

// The twelve monthly values the user types (common/MesiDigitati.h).
const auto& Tmed = test::TmedDigitate;
const auto& Pvap = test::PvapDigitate;

// The wall, inside to outside: family, material code, thickness in mm, design conductivity
// of the shipped row in W/(m K).
struct Strato {
    int famiglia;
    long codice;
    double mm;
    double lambda;
};
const Strato Muro[] = {
    {5, 505, 15, 0.80},      // lime and sand plaster (EN ISO 10456 Table 3)
    {11, 1114, 240, 0.424},  // lightened clay block masonry, ordinary mortar
    {10, 1001, 100, 0.0375}, // expanded polystyrene board
    {5, 506, 10, 1.00},      // cement and sand plaster
};

// Hand calculation of the wall's transmittance: R = Rsi + sum(d / lambda) + Rse.
//   sum(d / lambda) = 0.015/0.80 + 0.240/0.424 + 0.100/0.0375 + 0.010/1.00
//                   = 0.01875 + 0.566038 + 2.666667 + 0.01 = 3.261455 m2K/W
//   energy set (Rsi 0.13, Rse 0.04):         U = 1 / 3.431455 = 0.29142 W/(m2K)
//   hygrothermal set (Rsi 0.25, Rse 0.04):   U = 1 / 3.551455 = 0.28158 W/(m2K)
constexpr double UPotenza = 0.29142;
constexpr double UVti = 0.28158;


// Closes a modal window left open by a failed check, so that the test ends with its failure.
struct ChiudiSeAperta {
    QWidget* w;
    ~ChiudiSeAperta() {
        if (w && w->isVisible()) w->close();
    }
};

} // namespace

class PercorsoUtenteQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    ui::UiScriptata ui;
    ProgrammaBv410 app;

    static ctrl::ubvBar* barraFunzioni(frmBvJob& f) { return f.findChild<ctrl::ubvBar*>(QStringLiteral("ubvBarFunzioni")); }

    // The climate window as the user fills it: the name typed and Enter, the monthly grid
    // filled and confirmed, OK.
    static void compilaClima(QWidget* w) {
        ChiudiSeAperta guardia{w};
        auto* c = qobject_cast<frmS10DatiClima*>(w);
        QVERIFY2(c, qPrintable(w->objectName()));
        campi::ubvText* comune = c->txtGeog[cc::Comune];
        comune->setFocus();
        QTest::keyClicks(comune->Editor(), QStringLiteral("bologna"));
        QTest::keyClick(comune->Editor(), Qt::Key_Return);
        QCOMPARE(c->txtGeog[cc::Comune]->Text(), QStringLiteral("BOLOGNA"));
        QCOMPARE(c->txtGeog[cc::Provincia]->Text(), QStringLiteral("BO"));
        // DPR 412/93 Allegato A: Bologna 2259 degree days, 54 m; zone E is (2100, 3000].
        QCOMPARE(c->txtGeog[cc::GradiGiorno]->Numero(), 2259.0);
        QCOMPARE(c->txtGeog[cc::ZonaClimatica]->Text(), QStringLiteral("E"));
        test::DigitaMesiAllApertura(c, Tmed, Pvap);
        // The archive holds no wind speeds: the user types the mean wind (without it the
        // energy U of the outside wall is not computed).
        campi::ubvText* vento = c->txtGeog[cc::VentoMedio];
        vento->setFocus();
        QTest::keyClicks(vento->Editor(), QStringLiteral("1,5"));
        QTest::keyClick(vento->Editor(), Qt::Key_Tab);
        QCOMPARE(vento->Numero(), 1.5);
        c->Comando(QStringLiteral("01-Dettagli"));
        QTest::mouseClick(c->cmdOK, Qt::LeftButton);
    }

    // One layer appended through the material chooser, then its thickness typed.
    static void aggiungiStrato(frmI21Str& s, const Strato& strato) {
        test::QuandoModale([strato](QWidget* w) {
            auto* scelta = qobject_cast<archivi::frmArchivio*>(w);
            if (!scelta || !scelta->SelezionaGruppo(strato.famiglia) || !scelta->SelezionaRecord(strato.codice)) {
                w->close();
                return;
            }
            scelta->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        const int prima = s.ctlStrati->NumeroStrati();
        s.barStrati->Pulsante(0)->click();
        QCOMPARE(s.ctlStrati->NumeroStrati(), prima + 1);
        QCOMPARE(s.ctlStrati->Strati()[prima].Testo(ctrl::csCodMateriale), QStringLiteral("e%1").arg(strato.codice));
        QVERIFY(s.ctlStrati->ImpostaSpessore(prima, strato.mm));
    }

    // The wall editor as the user fills it; the results are checked on its results tab.
    void compilaMuro(QWidget* w) {
        ChiudiSeAperta guardia{w};
        auto* s = qobject_cast<frmI21Str*>(w);
        QVERIFY2(s, qPrintable(w->objectName()));
        s->txtDescr->setText(QStringLiteral("Muro esterno in blocchi con cappotto"));
        // The shipped climate archive has no design temperature, so the job has none to give
        // the wall (its field is empty and the wall would not be computed): the user types
        // Bologna's, -5 °C (DPR 412/93 tables).
        QVERIFY(s->txtForm[CampiStruttura::TempEsterna]->Text().isEmpty());
        s->txtForm[CampiStruttura::TempEsterna]->SetText(QStringLiteral("-5"));
        s->tabMain->setCurrentIndex(1);
        for (const Strato& strato : Muro) aggiungiStrato(*s, strato);
        QCOMPARE(s->txtForm[18]->Numero(), 365.0);
        s->tabMain->setCurrentIndex(2);
        QVERIFY(std::abs(s->txtForm[32]->Numero() - UPotenza) < 0.0006);
        QVERIFY(std::abs(s->txtForm[67]->Numero() - UVti) < 0.0006);
        // The insulation lies on the cold side: every interface stays above the dew point of
        // the vapour reaching it, so neither surface nor interstitial condensation occurs; the
        // inside surface factor 1 - U Rsi = 1 - 0.28158 x 0.25 = 0.93 is far above what any
        // month asks.
        QCOMPARE(s->txtForm[53]->Text(), QStringLiteral("POSITIVO"));
        // The periodic transmittance of a 365 mm wall is computed and lower than its U.
        const double yie = s->txtForm[74]->Numero();
        QVERIFY2(!s->txtForm[74]->Text().trimmed().isEmpty() && yie > 0 && yie < UVti, qPrintable(s->txtForm[74]->Text()));
        // The engine ran on the typed climate: its year starts in October, so its month 3 is
        // January and its month 9 July; point 5 is the outside air of the four-layer wall.
        const VtiTabellaMensile t = app.Vti.VtiTabMensile();
        QCOMPARE(t.strati(), 4);
        QVERIFY(std::abs(t.valore(0, 3, 5) - Tmed[0]) < 1e-4);
        QVERIFY(std::abs(t.valore(1, 3, 5) - Pvap[0]) < 1e-3);
        QVERIFY(std::abs(t.valore(0, 9, 5) - Tmed[6]) < 1e-4);
        // "Esci": saves and closes.
        QAction* esci = s->Pulsante(QStringLiteral("Exit"));
        QVERIFY(esci);
        esci->trigger();
    }

    struct RigaMuro {
        QString descr;
        double upotenza = 0, uvti = 0, yie = 0;
        int strati = 0;
    };
    static RigaMuro rigaMuro(db::Database& job) {
        RigaMuro r;
        const auto v = db::LeggiRighe("SELECT Descr, Upotenza, Uvti, YIE FROM StrOpache WHERE TipoStr='M'", job);
        if (v.value(0).size() != 1) return r;
        r.descr = v[0][0].toString();
        r.upotenza = v[1][0].toDouble();
        r.uvti = v[2][0].toDouble();
        r.yie = v[3][0].toDouble();
        r.strati = static_cast<int>(db::LeggiNumero(job, "SELECT COUNT(*) FROM StrStrati"));
        return r;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // The start of Bv410, step by step, on the staged install folder; the user's own
        // folders (settings, private temporary folder, data and documents) are the test's.
        QVERIFY(test::AvviaSuInstallazione(app, dir));
        QVERIFY2(!app.PathArchUS.startsWith(QStringLiteral(BV_STAGE_DIR)), qPrintable(app.PathArchUS));
        QVERIFY2(!app.PathLavori.startsWith(QStringLiteral(BV_STAGE_DIR)), qPrintable(app.PathLavori));
    }

    void newJobClimateWallSavedAndReopened() {
        int chiusure = 0;
        auto f = std::make_unique<frmBvJob>(app);
        f->Termina = [&chiusure](bool) { ++chiusure; }; // the program would end here
        f->show();
        // As the program starts: the first job opens once the window has been painted.
        QSignalSpy avvio(f.get(), &frmBvJob::AvvioConcluso);
        f->MainActivate(QString(), true);
        QVERIFY(app.Docs.isEmpty());
        QVERIFY(avvio.wait(5000));
        clsBvDoc& doc = f->Documento();
        QCOMPARE(doc.NomeLavoro, QStringLiteral("Lavoro 1.E01"));

        // The climate: from the "..." of the municipality on the general-data tab.
        f->tabJob->setCurrentIndex(1);
        bool climaAperto = false;
        test::QuandoModale([&](QWidget* w) {
            climaAperto = true;
            compilaClima(w);
        });
        QTest::mouseClick(f->DatiGenerali()->cmdClima, Qt::LeftButton);
        QVERIFY(climaAperto);
        QVERIFY2(ui.eventi(ui::EventoUi::Messaggio).isEmpty(), qPrintable(ui.eventi(ui::EventoUi::Messaggio).value(0).testo));
        QCOMPARE(db::LeggiValore(*doc.Conn(), "SELECT Comune FROM Dati_Comune").toString(), QStringLiteral("BOLOGNA"));
        QCOMPARE(doc.JobData("Comune").toString(), QStringLiteral("BOLOGNA"));
        QCOMPARE(doc.JobData("Zona_Climatica").toString(), QStringLiteral("E"));

        // The wall: node "Muri", command "Nuovo" of the function bar.
        f->Navigazione()->NodeClick(QStringLiteral("3.2.2-Pareti"));
        ctrl::ubvBar* barra = barraFunzioni(*f);
        QVERIFY(barra);
        const int nuovo = barra->IndicePulsante(QStringLiteral("NewWall"));
        QVERIFY(nuovo >= 0);
        bool muroAperto = false;
        test::QuandoModale([&](QWidget* w) {
            muroAperto = true;
            compilaMuro(w);
        });
        barra->Pulsante(nuovo)->click();
        QVERIFY(muroAperto);
        QCOMPARE(f->lvwJob->ContaElementi(), 1);
        const RigaMuro salvato = rigaMuro(*doc.Conn());
        QCOMPARE(salvato.descr, QStringLiteral("Muro esterno in blocchi con cappotto"));
        QCOMPARE(salvato.strati, 4);
        QVERIFY(std::abs(salvato.upotenza - UPotenza) < 0.0006);
        QVERIFY(std::abs(salvato.uvti - UVti) < 0.0006);
        QVERIFY(salvato.yie > 0 && salvato.yie < UVti);
        // No message on the way: no missing data, no climate warning.
        QVERIFY2(ui.eventi(ui::EventoUi::Messaggio).isEmpty(), qPrintable(ui.eventi(ui::EventoUi::Messaggio).value(0).testo));

        // Saved in the user's jobs folder, closed, opened again.
        const QString file = app.PathLavori + QStringLiteral("Primo lavoro.E01");
        ui.scegliFile(file);
        QVERIFY(f->mnuSalva_Click());
        QVERIFY(QFile::exists(file));
        // Saved: the job is not changed, and the tree's root shows its name.
        QVERIFY(!doc.Update && !doc.JobDataUpd);
        QCOMPARE(f->treJob->Testo(QStringLiteral("-Root")), QStringLiteral("Primo lavoro"));
        ui.pulisci();
        f->mnuChiudi_Click();
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
        QVERIFY(app.Docs.isEmpty());
        f->close();
        QCOMPARE(chiusure, 1);
        f.reset();

        auto g = std::make_unique<frmBvJob>(app);
        g->Termina = [&chiusure](bool) { ++chiusure; };
        g->show();
        g->MainActivate(file);
        clsBvDoc& riaperto = g->Documento();
        QCOMPARE(riaperto.NomeLavoro, file);
        QCOMPARE(riaperto.JobData("Comune").toString(), QStringLiteral("BOLOGNA"));
        const RigaMuro letto = rigaMuro(*riaperto.Conn());
        QCOMPARE(letto.descr, salvato.descr);
        QCOMPARE(letto.strati, 4);
        QCOMPARE(letto.upotenza, salvato.upotenza);
        QCOMPARE(letto.uvti, salvato.uvti);
        QCOMPARE(letto.yie, salvato.yie);
        for (int m = 0; m < 12; ++m) {
            const QString mese = QStringList{"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "\"SET\"", "OTT", "NOV", "DIC"}[m];
            QVERIFY(std::abs(db::LeggiNumero(*riaperto.Conn(), "SELECT " + mese + " FROM Dati_Climatici WHERE VARIABILE='Tmed'") - Tmed[m]) < 1e-4);
            QVERIFY(std::abs(db::LeggiNumero(*riaperto.Conn(), "SELECT " + mese + " FROM Dati_Climatici WHERE VARIABILE='Pvap'") - Pvap[m]) < 1e-3);
        }
        QVERIFY(!riaperto.Update && !riaperto.JobDataUpd);

        // Windows only opened and cancelled change nothing: the climate window (Annulla)
        // and the wall (Esc without changes, then "Esci").
        g->tabJob->setCurrentIndex(1);
        bool climaChiuso = false;
        test::QuandoModale([&](QWidget* w) {
            ChiudiSeAperta guardia{w};
            auto* c = qobject_cast<frmS10DatiClima*>(w);
            QVERIFY(c);
            QTest::mouseClick(c->cmdAnnulla, Qt::LeftButton);
            climaChiuso = !c->isVisible();
        });
        QTest::mouseClick(g->DatiGenerali()->cmdClima, Qt::LeftButton);
        QVERIFY(climaChiuso);
        g->Navigazione()->NodeClick(QStringLiteral("3.2.2-Pareti"));
        QCOMPARE(g->lvwJob->ContaElementi(), 1);
        g->lvwJob->SelezionaElemento(0);
        g->Navigazione()->ItemClick(true);
        bool muroChiuso = false;
        test::QuandoModale([&](QWidget* w) {
            ChiudiSeAperta guardia{w};
            auto* m = qobject_cast<frmI21Str*>(w);
            QVERIFY(m);
            m->tabMain->setCurrentIndex(1);
            m->tabMain->setCurrentIndex(2);
            QTest::keyClick(m, Qt::Key_Escape);
            QVERIFY(m->isVisible()); // unchanged: Esc does nothing
            m->Pulsante(QStringLiteral("Exit"))->trigger();
            muroChiuso = !m->isVisible();
        });
        g->Navigazione()->DblClick();
        QVERIFY(muroChiuso);
        QVERIFY2(!riaperto.Update && !riaperto.JobDataUpd,
                 qPrintable(QStringLiteral("Update %1 JobDataUpd %2").arg(riaperto.Update).arg(riaperto.JobDataUpd)));
        ui.pulisci();
        g->mnuChiudi_Click();
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
        g->close();
    }
};

QTEST_MAIN(PercorsoUtenteQTest)
#include "PercorsoUtenteQTest.moc"
