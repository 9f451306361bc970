// The distribution-loss window driven as a user would: pipes added, copied, changed and
// deleted, with the monthly losses of Ris_Zone_CCR following each step; "Annulla" leaves the
// job as it was. Expected losses are worked out by hand beside each check.
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "shell/RegistroProgramma.h"
#include "site/forms/FinestreSito.h"
#include "site/forms/frmQDist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace bv;
namespace c = CampiQDist;

namespace {

double Mese(db::Database& d, const char* campo, int mese) {
    return db::LeggiNumero(d, db::Istruzione(QStringLiteral("SELECT %1 FROM Ris_Zone_CCR WHERE ID_ZONA=0 AND MESE=?")
                                                 .arg(QLatin1String(campo)),
                                             {mese}));
}

// The pipe of the hand calculation: insulated, in air inside (θa 20 °C), 22 mm with 20 mm of
// insulation at 0.04 W/mK, water at 60 °C, 10 m; U = pi / 16.98341 = 0.18498 W/mK.
void Isolato(frmQDist& f) {
    f.cboTipologia->setCurrentIndex(qdist::Isolata);
    f.txtForm[c::Diametro]->SetValue(22.0);
    f.txtForm[c::TempAcqua]->SetValue(60.0);
    f.txtForm[c::Lunghezza]->SetValue(10.0);
    f.txtSpessIsol[0]->SetValue(20.0);
    f.txtCondIsol[0]->SetValue(0.04);
}

} // namespace

class QDistQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> lavoro;
    db::Database& job() { return lavoro->Job(); }
    // Depth of the job's open transactions; -1 without a job.
    int Livello() {
        const db::Database* conn = lavoro->finestra.doc.Conn();
        return conn ? conn->LivelloTransazione() : -1;
    }

private slots:
    void init() {
        lavoro = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        // Both systems analytic; 31 heating days in January, 28 in February, none in July.
        for (const char* sql : {"UPDATE Calcoli SET DistrRiscSempl=1, DistrAcsSempl=1",
                                "UPDATE Ris_Zone_CCR SET GIORNO=0, TEMPERATURA=0",
                                "UPDATE Ris_Zone_CCR SET GIORNO=31, TEMPERATURA=5 WHERE MESE=1",
                                "UPDATE Ris_Zone_CCR SET GIORNO=28, TEMPERATURA=7 WHERE MESE=2"})
            QCOMPARE(lavoro->Esegui(QString::fromLatin1(sql)), QString());
        lavoro->finestra.doc.Update = false;
    }
    void cleanup() { lavoro.reset(); }

    void pipeAddedCopiedChangedDeleted() {
        frmQDist f(lavoro->app);
        QCOMPARE(f.tabServizio->currentIndex(), int(qdist::Riscaldamento));
        QVERIFY(f.tabServizio->isTabEnabled(qdist::Acs));
        QVERIFY(f.optEdificioZona[0]->isChecked()); // efficiencies for the whole building
        QCOMPARE(f.lswTubi->topLevelItemCount(), 0);
        QVERIFY(!f.fraDatiTubo->isEnabled());

        // Added: number 1, "Nuova tubazione 1", loss factor 0.2; the job is marked as changed.
        f.cmdNuovo->click();
        QCOMPARE(f.lswTubi->topLevelItemCount(), 1);
        QCOMPARE(f.txtNumero->text(), QStringLiteral("1"));
        QCOMPARE(f.txtDescrizione->text(), QStringLiteral("Nuova tubazione 1"));
        QCOMPARE(f.txtForm[c::FattoreRid]->Numero(), 0.2);
        QVERIFY(f.fraDatiTubo->isEnabled());
        QVERIFY(lavoro->finestra.doc.Update);
        // Diameter 0: named, and no loss stored.
        QVERIFY(f.lblAvvisi->text().contains(QStringLiteral("diametro nullo o mancante")));
        QCOMPARE(Mese(job(), "DistrQRiscAnalit", 1), 0.0);

        Isolato(f);
        QVERIFY(f.lblAvvisi->text().isEmpty());
        QVERIFY(f.fraStrati->isEnabled());
        QCOMPARE(f.txtForm[c::Trasmittanza]->Text(), QStringLiteral("0,185"));
        // January: 0.2 x 31 x 0.0864 x 40 x 0.18498 x 10 = 39.636 MJ; July no heating days.
        QVERIFY(std::abs(Mese(job(), "DistrQRiscAnalit", 1) - 39.636) < 2e-3);
        QCOMPARE(Mese(job(), "DistrQRiscAnalit", 7), 0.0);
        QCOMPARE(f.lswTubi->topLevelItem(0)->text(ColonneQDist::Trasmittanza), QStringLiteral("0,185"));

        // Copied into the hot-water system: the message, and its losses every month:
        // 0.2 x 30.44 x 0.0864 x 40 x 0.18498 x 10 = 38.920 MJ.
        bool preimpostato = false;
        test::QuandoModale([&preimpostato](QWidget* w) {
            auto* d = qobject_cast<frmQDistDuplica*>(w);
            if (!d) {
                w->close();
                return;
            }
            preimpostato = d->optDuplicaSorgente[0]->isChecked() && d->optDuplicaDestEdificioZona[0]->isChecked() &&
                           !d->optDuplicaDestEdificioZona[1]->isEnabled(); // the job has no zones
            d->cboDuplicaDestServizio->setCurrentIndex(qdist::Acs);
            d->cmdDuplica->click();
        });
        f.cmdCopia->click();
        QVERIFY(preimpostato);
        QVERIFY(lavoro->ui.mostrato(QStringLiteral("Tubazione correttamente copiata in  impianto di ACS")));
        QVERIFY(std::abs(Mese(job(), "DistrQAcsAnalit", 7) - 38.920) < 2e-3);
        QCOMPARE(db::LeggiValore(job(), "SELECT Descrizione FROM TubiDist WHERE Servizio=1").toString(),
                 QStringLiteral("Copia di Nuova tubazione 1"));

        // Changed: 20 m doubles January (79.272 MJ).
        f.txtForm[c::Lunghezza]->SetValue(20.0);
        QVERIFY(std::abs(Mese(job(), "DistrQRiscAnalit", 1) - 79.272) < 4e-3);
        // In the plant room with a pump (Leq 0.3 m) the fittings count: θa 15,
        // U = pi / 16.98341 (h 4, unchanged), Uf = 3.24 x pi x 0.022 x 45^0.3 = 0.70159;
        // 0.2 x 31 x 0.0864 x 45 x (0.18498 x 20 + 0.3 x 0.70159) = 24.1056 x 3.91008 = 94.255 MJ.
        f.cboUbicazione->setCurrentIndex(qdist::CentraleTermica);
        QVERIFY(f.fraCentraleTermica->isEnabled());
        f.txtForm[c::NumPompe]->SetValue(1);
        QVERIFY(std::abs(Mese(job(), "DistrQRiscAnalit", 1) - 94.255) < 5e-3);
        // Back inside: the pump stays stored but counts no more (79.272 MJ again).
        f.cboUbicazione->setCurrentIndex(qdist::Interno);
        QVERIFY(!f.fraCentraleTermica->isEnabled());
        QVERIFY(std::abs(Mese(job(), "DistrQRiscAnalit", 1) - 79.272) < 4e-3);

        // Deleted: the losses of the system fall to 0; the hot-water copy keeps its own.
        lavoro->ui.rispondi(ui::Si);
        f.cmdElimina->click();
        QVERIFY(lavoro->ui.mostrato(QStringLiteral("Si è sicuri di voler cancellare la tubazione Nuova tubazione 1?")));
        QCOMPARE(f.lswTubi->topLevelItemCount(), 0);
        QVERIFY(!f.fraDatiTubo->isEnabled());
        QCOMPARE(Mese(job(), "DistrQRiscAnalit", 1), 0.0);
        QVERIFY(std::abs(Mese(job(), "DistrQAcsAnalit", 7) - 38.920) < 2e-3);

        // The hot-water tab shows the copy.
        f.tabServizio->setCurrentIndex(qdist::Acs);
        QCOMPARE(f.lswTubi->topLevelItemCount(), 1);
        QCOMPARE(f.txtDescrizione->text(), QStringLiteral("Copia di Nuova tubazione 1"));

        f.cmdOK->click();
        QVERIFY(lavoro->finestra.doc.Update);
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM TubiDist"), 1.0);
        QCOMPARE(Livello(), 0);
    }

    // The empty job exactly as the master ships it (the zone's monthly results never computed,
    // no monthly climate; only the analytic method chosen): a pipe's losses cannot be
    // computed, the window shows "n.d." and says why, and the job stores them missing (Null),
    // not 0 MJ. U inside (θa 20 °C) does not need them: 0,185 as by hand above.
    void lossesNeverComputedStayMissing() {
        lavoro = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        QCOMPARE(lavoro->Esegui(QStringLiteral("UPDATE Calcoli SET DistrRiscSempl=1, DistrAcsSempl=1")), QString());
        const QString nd = QStringLiteral("n.d.");
        const auto memorizzati = [this](const char* campo) {
            return db::LeggiNumero(job(), QStringLiteral("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=0 AND %1 IS NOT NULL")
                                              .arg(QLatin1String(campo)));
        };
        frmQDist f(lavoro->app);
        f.cmdNuovo->click();
        Isolato(f);
        QCOMPARE(f.txtForm[c::Trasmittanza]->Text(), QStringLiteral("0,185"));
        for (int m = 0; m < 12; ++m) QCOMPARE(f.txtForm[c::PerditaGennaio + m]->Text(), nd);
        QCOMPARE(f.txtForm[c::PerditaAnno]->Text(), nd);
        QVERIFY(f.lblAvvisi->text().contains(QStringLiteral("Giorni di riscaldamento non disponibili")));
        QCOMPARE(memorizzati("DistrQRiscAnalit"), 0.0);

        // Hot water outside: θa is the month's mean outdoor temperature, never entered.
        f.tabServizio->setCurrentIndex(qdist::Acs);
        f.cmdNuovo->click();
        Isolato(f);
        f.cboUbicazione->setCurrentIndex(qdist::Esterno);
        for (int m = 0; m < 12; ++m) QCOMPARE(f.txtForm[c::PerditaGennaio + m]->Text(), nd);
        QVERIFY(f.lblAvvisi->text().contains(QStringLiteral("\"Dati mensili\"")));
        QCOMPARE(memorizzati("DistrQAcsAnalit"), 0.0);
        f.cmdOK->click();
        QCOMPARE(memorizzati("DistrQRiscAnalit") + memorizzati("DistrQAcsAnalit"), 0.0);
    }

    void cancelLeavesTheJobUnchanged() {
        {
            frmQDist f(lavoro->app);
            f.cmdNuovo->click();
            Isolato(f);
            QVERIFY(Mese(job(), "DistrQRiscAnalit", 1) > 39);
            QVERIFY(lavoro->finestra.doc.Update);
            f.cmdAnnulla->click();
        }
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM TubiDist"), 0.0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT SUM(DistrQRiscAnalit) FROM Ris_Zone_CCR"), 0.0);
        QVERIFY(!lavoro->finestra.doc.Update);
        QCOMPARE(Livello(), 0);
    }

    // Closing the window by its close box keeps the pipes and their losses: only "Annulla"
    // undoes the work.
    void closingKeepsTheWork() {
        {
            frmQDist f(lavoro->app);
            f.show();
            f.cmdNuovo->click();
            Isolato(f);
            f.close();
            QVERIFY(!f.isVisible());
        }
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM TubiDist"), 1.0);
        QVERIFY(Mese(job(), "DistrQRiscAnalit", 1) > 39);
        QVERIFY(lavoro->finestra.doc.Update);
        QCOMPARE(Livello(), 0);
    }

    // Efficiencies by zone: the heating pipes belong to a zone; copying all three pipes of
    // zone 1 into zone 2 numbers them there and reports it, and zone 2's losses follow; a copy
    // into the same system and zone is silent.
    void copyAllIntoAnotherZone() {
        for (const char* sql : {"UPDATE Calcoli SET RENDIMENTI_PER=1", "INSERT INTO Zone (ID_ZONA, NR_ZONA) VALUES (11, 1), (12, 2)",
                                "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO, TEMPERATURA) "
                                "SELECT 11, MESE, GIORNO, TEMPERATURA FROM Ris_Zone_CCR WHERE ID_ZONA=0",
                                "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO, TEMPERATURA) "
                                "SELECT 12, MESE, GIORNO, TEMPERATURA FROM Ris_Zone_CCR WHERE ID_ZONA=0"})
            QCOMPARE(lavoro->Esegui(QString::fromLatin1(sql)), QString());
        frmQDist f(lavoro->app);
        QVERIFY(f.optEdificioZona[1]->isChecked());
        QVERIFY(!f.optEdificioZona[0]->isEnabled());
        QCOMPARE(f.cboZona->count(), 2);
        QCOMPARE(f.GetSelZonaID(), 11);
        f.cmdNuovo->click();
        Isolato(f);
        f.cmdNuovo->click();
        f.cmdNuovo->click();
        QCOMPARE(f.lswTubi->topLevelItemCount(), 3);
        // Zone 1, January: 39.636 MJ (the two new pipes have no diameter and count nothing).
        const char* gennaio = "SELECT DistrQRiscAnalit FROM Ris_Zone_CCR WHERE ID_ZONA=%1 AND MESE=1";
        QVERIFY(std::abs(db::LeggiNumero(job(), QString::fromLatin1(gennaio).arg(11)) - 39.636) < 2e-3);

        test::QuandoModale([](QWidget* w) {
            auto* d = qobject_cast<frmQDistDuplica*>(w);
            if (!d) return w->close(), void();
            d->optDuplicaSorgente[1]->setChecked(true);
            d->optDuplicaDestEdificioZona[1]->setChecked(true);
            d->cboDuplicaDestZona->setCurrentText(QStringLiteral("2"));
            d->cmdDuplica->click();
        });
        f.cmdCopia->click();
        QCOMPARE(lavoro->ui.messaggi().last(),
                 QStringLiteral("3 tubazioni correttamente copiate in zona 2 impianto di Riscaldamento"));
        const auto zona2 = db::LeggiRighe("SELECT NR_TUBO, Descrizione FROM TubiDist WHERE ID_ZONA=12 ORDER BY NR_TUBO", job());
        QCOMPARE(zona2.value(0), QVariantList({1, 2, 3}));
        QCOMPARE(zona2.value(1).value(0).toString(), QStringLiteral("Copia di Nuova tubazione 1"));
        QVERIFY(std::abs(db::LeggiNumero(job(), QString::fromLatin1(gennaio).arg(12)) - 39.636) < 2e-3);

        // The selected pipe into its own system and zone: added as number 4, no message.
        lavoro->ui.pulisci();
        bool zonaProposta = false;
        test::QuandoModale([&zonaProposta](QWidget* w) {
            auto* d = qobject_cast<frmQDistDuplica*>(w);
            if (!d) return w->close(), void();
            zonaProposta = d->optDuplicaDestEdificioZona[1]->isChecked() && d->cboDuplicaDestZona->currentText() == "1";
            d->cmdDuplica->click();
        });
        f.cmdCopia->click();
        QVERIFY(zonaProposta);
        QVERIFY(lavoro->ui.messaggi().isEmpty());
        QCOMPARE(f.lswTubi->topLevelItemCount(), 4);
        QCOMPARE(f.txtNumero->text(), QStringLiteral("4"));

        // The large picture of the type chosen, titled with it.
        f.cboTipologia->setCurrentIndex(qdist::Isolata);
        QString titolo;
        test::QuandoModale([&titolo](QWidget* w) {
            titolo = w->windowTitle();
            w->close();
        });
        f.MostraImmagineGrande();
        QCOMPARE(titolo, QStringLiteral("UNI/TS 11300-2 Appendice A: Tubazioni isolate correnti in aria"));
        f.cmdOK->click();
    }

    // Only hot water analytic: its tab alone; a buried pipe takes location 4, locked.
    void onlyTheSystemsTheGeneralDataAsk() {
        QCOMPARE(lavoro->Esegui(QStringLiteral("UPDATE Calcoli SET DistrRiscSempl=0")), QString());
        frmQDist f(lavoro->app);
        QCOMPARE(f.tabServizio->currentIndex(), int(qdist::Acs));
        QVERIFY(!f.tabServizio->isTabEnabled(qdist::Riscaldamento));
        f.cmdNuovo->click();
        QCOMPARE(f.cboUbicazione->count(), 4);
        f.cboTipologia->setCurrentIndex(qdist::InterrataCoppia);
        QCOMPARE(f.cboUbicazione->count(), 5);
        QCOMPARE(f.cboUbicazione->currentIndex(), int(qdist::Interrato));
        QVERIFY(!f.cboUbicazione->isEnabled());
        QCOMPARE(f.txtForm[c::LambdaG]->Numero(), 2.0);
        QVERIFY(f.fraInterasse->isEnabled());
        f.cmdAnnulla->click();
    }

    // Through the registry, on the archives and pictures as the install ships them.
    void opensFromTheRegistryWithTheShippedData() {
        CollegaFinestreSito(lavoro->app);
        QVERIFY(lavoro->app.Registro.Finestre.contains(QStringLiteral("frmQDist")));
        // Checked after the window has closed, so that a failure never leaves it open.
        bool vista = false, figura = false, figuraCoppia = false;
        int fattori = -1;
        test::QuandoModale([&](QWidget* w) {
            auto* f = qobject_cast<frmQDist*>(w);
            if (!f) {
                w->close();
                return;
            }
            vista = true;
            f->cmdNuovo->click();
            figura = !f->imgTubo->pixmap().isNull(); // the picture of the uninsulated type
            f->cboTipologia->setCurrentIndex(qdist::IncassataCoppia);
            figuraCoppia = !f->imgTubo->pixmap().isNull();
            f->cboUbicazione->setCurrentIndex(qdist::NonRiscaldato);
            if (f->txtForm[c::Btrx]->ApriLista()) {
                fattori = f->txtForm[c::Btrx]->ContaRighe();
                f->txtForm[c::Btrx]->ChiudiLista();
            }
            f->cmdAnnulla->click();
        });
        lavoro->app.Registro.Finestre.value(QStringLiteral("frmQDist"))(nullptr);
        QVERIFY(vista);
        QVERIFY(figura);
        QVERIFY(figuraCoppia);
        // The b factors of the configuration: the list opens, empty as shipped (the factors
        // of UNI/TS 11300-1 are typed).
        QCOMPARE(fattori, 0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT COUNT(*) FROM TubiDist"), 0.0);
    }
};

QTEST_MAIN(QDistQTest)
#include "QDistQTest.moc"
