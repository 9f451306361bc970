/*
 * Drives the archive windows as a user would, through the scripted UI and simulated clicks. Each
 * test function gets fresh copies of the archives in init and drops them in cleanup. Opening a
 * window runs a modal loop that blocks the call, so quandoAperto queues the checks to run inside
 * that loop before the call is made. The tests cover choosing from the maker's read-only archive,
 * cancelling, a group filter, adding a user record, and viewing a maker's record.
 */
#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/forms/frmArchivio.h"
#include "platform/archivi/forms/frmRecordArchivio.h"

#include "platform/archivi/support/ArchiviProva.h"
#include "platform/ui/UiScriptata.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace bv;
using namespace bv::archivi;

namespace {

// Runs the action on the next modal window of type T as soon as it is shown. A window the
// action left open (a check failed before it was closed) is closed, so the test ends.
template <class T>
void quandoAperto(std::function<void(T*)> azione, int tentativi = 200) {
    // Polls every 10 ms, up to 200 times, for the active modal widget to be a T. The timer fires
    // inside the window's own event loop, which is why this works while exec blocks.
    QTimer::singleShot(10, [azione, tentativi] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            QPointer<T> finestra(w);
            azione(w);
            // The QPointer turns null if the window is deleted. A window still visible 50 ms later
            // is rejected so its exec returns.
            QTimer::singleShot(50, [finestra] {
                if (T* aperta = finestra.data(); aperta && aperta->isVisible()) {
                    qWarning("window left open");
                    aperta->reject();
                }
            });
        } else if (tentativi > 0) {
            quandoAperto<T>(azione, tentativi - 1);
        } else {
            // QFAIL returns only from this lambda; it marks the test failed.
            QFAIL("window not shown");
        }
    });
}

// Returns null when the window has no such button, and the read-only checks rely on that.
QPushButton* pulsante(QWidget* w, const char* nome) { return w->findChild<QPushButton*>(QString::fromLatin1(nome)); }

} // namespace

class frmArchivioQTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_prova = std::make_unique<prova::CartelleProva>();
        QVERIFY(m_prova->valide());
        m_archivi = std::make_unique<BvArch20>(m_prova->cartelle());
        m_manager = std::make_unique<ArchivioComponenti>(*m_archivi);
    }
    void cleanup() {
        // Reset in reverse order of building, because the manager refers to the archives and they
        // refer to the folders.
        m_manager.reset();
        m_archivi.reset();
        m_prova.reset();
    }

    void materialChosenFromTheMakersArchiveReachesTheCaller() {
        bool vistoSolaLettura = false;
        quandoAperto<frmArchivio>([&](frmArchivio* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Archivio Brenvalto - Materiali edili"));
            // The maker's archive shows no New or Delete button.
            vistoSolaLettura = !pulsante(f, "cmdNuovo") && !pulsante(f, "cmdElimina");
            auto* gruppi = f->findChild<QTableWidget*>(QStringLiteral("grdGruppi"));
            QCOMPARE(gruppi->rowCount(), 12); // families 1 to 12, the special layers' 9 among them
            // A record chosen in another group does not stay chosen.
            QVERIFY(f->SelezionaGruppo(2));
            QVERIFY(f->SelezionaRecord(202));
            // Changing group clears the chosen record, and OK stays disabled until a record of the
            // new group is chosen.
            QVERIFY(f->SelezionaGruppo(1));
            QCOMPARE(f->findChild<QTableWidget*>(QStringLiteral("grdRecord"))->rowCount(), 6);
            QCOMPARE(f->RecordSelezionato(), 0L);
            QVERIFY(!pulsante(f, "cmdOK")->isEnabled());
            QVERIFY(f->SelezionaRecord(105));
            QVERIFY(pulsante(f, "cmdOK")->isEnabled());
            QTest::mouseClick(pulsante(f, "cmdOK"), Qt::LeftButton);
        });
        SceltaArchivio s;
        // Choosing a record returns false; the cancel test below shows true on cancel.
        QVERIFY(!m_manager->ScegliDaArchivio(nullptr, ArchivioMateriali, false, s));
        QVERIFY(vistoSolaLettura);
        // All 23 fields of the material come back, read through the layout by field number.
        QCOMPARE(s.campi.size(), qsizetype(23));
        QCOMPARE(ArchivioComponenti::CampoArchivio(s.valori, s.tracciato, 2).toString(), QStringLiteral("Calcestruzzo armato (1% di acciaio)"));
        QCOMPARE(ArchivioComponenti::CampoArchivio(s.valori, s.tracciato, 3).toDouble(), 2.3);
        QCOMPARE(ArchivioComponenti::CampoArchivio(s.valori, s.tracciato, 8).toDouble(), 2300.0);
        QCOMPARE(ArchivioComponenti::CampoArchivio(s.valori, s.tracciato, ColonnaGruppo).toLongLong(), 1LL);
    }

    void cancelledChooserReturnsNothing() {
        quandoAperto<frmArchivio>([](frmArchivio* f) {
            QVERIFY(f->SelezionaGruppo(9));
            QVERIFY(f->SelezionaRecord(903));
            QTest::mouseClick(pulsante(f, "cmdAnnulla"), Qt::LeftButton);
        });
        SceltaArchivio s;
        s.campi = {1, 2};
        // Cancelling returns true and empties the choice, even the fields filled in beforehand.
        QVERIFY(m_manager->ScegliDaArchivio(nullptr, ArchivioMateriali, false, s));
        QVERIFY(s.valori.isEmpty());
        QVERIFY(s.campi.isEmpty());
        QVERIFY(s.tracciato.vuoto());
    }

    void groupFilterRestrictsTheStructuresOffered() {
        // The filter below keeps group 1 only: group 2 has kind 2, and group 3 has use 2.
        BvArch20& a = *m_archivi;
        // Walls (kind 1, use 1), floors (kind 2, use 3), walls of another use (2).
        QCOMPARE(a.InsRec(ArchivioStrutture, 0, {0, 1, 2, 3, 6}, {1LL, QStringLiteral("Utente"), QStringLiteral("Pareti"), 1, 1}), 0);
        QCOMPARE(a.InsRec(ArchivioStrutture, 0, {0, 1, 2, 3, 6}, {2LL, QStringLiteral("Utente"), QStringLiteral("Pavimenti"), 2, 3}), 0);
        QCOMPARE(a.InsRec(ArchivioStrutture, 0, {0, 1, 2, 3, 6}, {3LL, QStringLiteral("Altro"), QStringLiteral("Pareti"), 1, 2}), 0);
        QCOMPARE(a.InsRec(ArchivioStrutture, 1, {0, 1, 2, 3, 20}, {101LL, 1LL, QStringLiteral("Muro"), 0.3, 1}), 0);
        // Table 2 holds the layers of record 101 in group 1, with "Intonaco" as field 3.
        QCOMPARE(a.InsRec(ArchivioStrutture, 2, {0, 1, 2, 3, 4}, {101LL, 1LL, QStringLiteral("e505"), QStringLiteral("Intonaco"), 15.0}), 0);
        QCOMPARE(a.InsRec(ArchivioStrutture, 1, {0, 1, 2}, {301LL, 3LL, QStringLiteral("Muro altrui")}), 0);

        quandoAperto<frmArchivio>([](frmArchivio* f) {
            auto* gruppi = f->findChild<QTableWidget*>(QStringLiteral("grdGruppi"));
            QCOMPARE(gruppi->rowCount(), 1);
            QCOMPARE(f->GruppoSelezionato(), 1L);
            QCOMPARE(f->findChild<QTableWidget*>(QStringLiteral("grdRecord"))->rowCount(), 1);
            QVERIFY(f->SelezionaRecord(101));
            QCOMPARE(f->findChild<QTableWidget*>(QStringLiteral("grdStrati"))->rowCount(), 1);
            auto* record = f->findChild<QTableWidget*>(QStringLiteral("grdRecord"));
            const QRect cella = record->visualItemRect(record->item(0, 0));
            // A click selects the cell, and the double-click then confirms the choice without OK.
            QTest::mouseClick(record->viewport(), Qt::LeftButton, {}, cella.center());
            QTest::mouseDClick(record->viewport(), Qt::LeftButton, {}, cella.center());
        });
        SceltaArchivio s;
        // The true argument opens the user's archive, whose title reads "Archivio Utente".
        QVERIFY(!m_manager->ScegliDaArchivio(nullptr, ArchivioStrutture, true, s, QStringLiteral("(@6@=1 OR @6@=3) AND (@3@=1)")));
        QCOMPARE(s.valori.value(0).toLongLong(), 101LL);
        QCOMPARE(s.righe.size(), qsizetype(22));
        QCOMPARE(s.righe[3][0].toString(), QStringLiteral("Intonaco"));
    }

    void userAddsAMaterialInTheArchiveWindow() {
        ui::UiScriptata ui;
        bool eliminaGruppoConsegnato = true;
        quandoAperto<frmArchivio>([&](frmArchivio* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Archivio Utente - Materiali edili"));
            QVERIFY(f->SelezionaGruppo(1));
            // Deleting group 1 must be disabled.
            eliminaGruppoConsegnato = pulsante(f, "cmdEliminaGruppo")->isEnabled();
            QVERIFY(f->SelezionaGruppo(5));
            quandoAperto<frmRecordArchivio>([&](frmRecordArchivio* r) {
                // A new record in group 5 gets the read-only code 501.
                QVERIFY(r->Campo(0)->isReadOnly());
                QCOMPARE(r->Campo(0)->text(), QStringLiteral("501"));
                r->Campo(2)->setText(QStringLiteral("Intonaco dell'utente"));
                // "0,x" is not a number, so Conferma shows the message and the form stays open.
                r->Campo(3)->setText(QStringLiteral("0,x"));
                QVERIFY(!r->Conferma()); // not a number: the message, the form stays
                r->Campo(3)->setText(QStringLiteral("0,7"));
                r->Campo(8)->setText(QStringLiteral("1500"));
                QVERIFY(r->Conferma());
            });
            QTest::mouseClick(pulsante(f, "cmdNuovo"), Qt::LeftButton);
            QCOMPARE(f->RecordSelezionato(), 501L);
            QTest::mouseClick(pulsante(f, "cmdChiudi"), Qt::LeftButton);
        });
        m_manager->MostraArchivio(nullptr, ArchivioMateriali, false);
        QVERIFY(!eliminaGruppoConsegnato);
        QVERIFY(ui.mostrato(QStringLiteral("Valore non numerico per il campo \"Conduttività [W/mK]\"")));

        Tracciato t;
        QVariantList v;
        // A return of 0 means the record was found. Field 5 was never typed, so it stays null.
        QCOMPARE(m_manager->TrovaInArchivio(ArchivioMateriali, 1, true, 501, t, v), 0);
        QCOMPARE(v[2].toString(), QStringLiteral("Intonaco dell'utente"));
        QCOMPARE(v[3].toDouble(), 0.7);
        QCOMPARE(v[8].toDouble(), 1500.0);
        QVERIFY(v[5].isNull());
        // Adding 501 moves the counter of group 5 to 502.
        QCOMPARE(m_archivi->GetNextCounter(ArchivioMateriali, 1, 5), 502L);
    }

    void makersRecordOpensReadOnly() {
        bool tuttoSolaLettura = false;
        quandoAperto<frmArchivio>([&](frmArchivio* f) {
            QVERIFY(f->SelezionaGruppo(5));
            QVERIFY(f->SelezionaRecord(505));
            quandoAperto<frmRecordArchivio>([&](frmRecordArchivio* r) {
                // The maker's record opens with read-only fields and no OK button.
                tuttoSolaLettura = r->Campo(2)->isReadOnly() && r->Campo(3)->isReadOnly() && !pulsante(r, "cmdOK");
                QCOMPARE(r->Campo(2)->text(), QStringLiteral("Intonaco di calce e sabbia"));
                // The description shows its start, however narrow the field.
                QCOMPARE(r->Campo(2)->cursorPosition(), 0);
                r->reject();
            });
            QTest::mouseClick(pulsante(f, "cmdVisualizza"), Qt::LeftButton);
            // Closes the archive window, so MostraArchivio returns.
            f->reject();
        });
        m_manager->MostraArchivio(nullptr, ArchivioMateriali, true);
        QVERIFY(tuttoSolaLettura);
    }

private:
    std::unique_ptr<prova::CartelleProva> m_prova;
    std::unique_ptr<BvArch20> m_archivi;
    std::unique_ptr<ArchivioComponenti> m_manager;
};

QTEST_MAIN(frmArchivioQTest)
#include "frmArchivioQTest.moc"
