// Number fields in the real windows, on the job as the install ships it: typing is never
// rewritten while it goes on, and a text that is not a number is refused with the field's
// name and never saved.
#include "common/ApriEditore.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "site/clima/DatiClimaSito.h"
#include "site/forms/frmS00DefLoc.h"
#include "site/forms/frmS10DatiClima.h"
#include "site/forms/frmV10DettClima.h"

#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace bv;
namespace cc = campo_clima;

class CampiNumericiQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> lavoro;

    template <class F>
    std::unique_ptr<F> apri() {
        auto f = test::ApriEditore<F>(lavoro->app);
        f->activateWindow();
        return f;
    }
    static void digita(campi::ubvText* t, const QString& testo) {
        QString finora = t->Text();
        for (const QChar c : testo) {
            QTest::keyClicks(t->Editor(), QString(c));
            finora += c;
            QCOMPARE(t->Text(), finora);
        }
    }

private slots:
    void init() {
        lavoro = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
    }
    void cleanup() { lavoro.reset(); }

    // The climate window recomputes and shows every value at each change; what the user
    // types stays as typed, keystroke by keystroke, and is shown with the field's pattern
    // when the field is left.
    void climateTypingIsNotRewritten_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("mostrato");
        QTest::newRow("design temperature") << cc::TempProgetto << "-5" << "-5,0";
        QTest::newRow("dry bulb") << cc::TempBulboSecco << "32" << "32,0";
        QTest::newRow("relative humidity") << cc::UmiditaRel << "55.5" << "55,5";
        QTest::newRow("mean wind") << cc::VentoMedio << "1,5" << "1,50";
    }
    void climateTypingIsNotRewritten() {
        QFETCH(int, campo);
        QFETCH(QString, digitato);
        QFETCH(QString, mostrato);
        auto f = apri<frmS10DatiClima>();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        campi::ubvText* t = f->txtGeog[static_cast<std::size_t>(campo)];
        t->setFocus();
        t->Editor()->selectAll();
        QTest::keyClick(t->Editor(), Qt::Key_Delete);
        digita(t, digitato);
        QTest::keyClick(t->Editor(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(t->Text(), mostrato);
        QVERIFY2(lavoro->ui.messaggi().filter("non numerico").isEmpty(), qPrintable(lavoro->ui.messaggi().join('|')));
        f->SetUpdated(false);
    }

    // "venti" in the internal temperature of the building defaults (summer energy frame, on
    // in a new job): OK refuses it with the field's name, the dialog stays open and nothing
    // is written; Annulla still closes.
    void defaultsRefuseWordsAndSaveNothing() {
        const double prima = db::LeggiNumero(lavoro->Job(), "SELECT TEMP_INT_EST FROM Locali_Default");
        auto f = apri<frmS00DefLoc>();
        campi::ubvText* t = f->txtForm[CampiDefLoc::TempInternaEst];
        QVERIFY(t->isEnabled());
        t->setFocus();
        t->Editor()->selectAll();
        QTest::keyClicks(t->Editor(), "venti");
        f->txtForm[CampiDefLoc::RicambiEstEnergia]->SetText("3,1"); // another change that must not be written either
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(f->isVisible());
        QCOMPARE(lavoro->ui.messaggi(), QStringList{"Valore non numerico per il campo \"Temperatura interna\""});
        QVERIFY(t->Editor()->hasFocus());
        QCOMPARE(t->Text(), QStringLiteral("venti"));
        QCOMPARE(db::LeggiNumero(lavoro->Job(), "SELECT TEMP_INT_EST FROM Locali_Default"), prima);
        QCOMPARE(db::LeggiNumero(lavoro->Job(), "SELECT COUNT(*) FROM Locali_Default WHERE ABS(RICAMBI_EST_E-3.1)<1e-4"), 0.0);
        QVERIFY(!lavoro->finestra.doc.Update);

        lavoro->ui.pulisci();
        QTest::mouseClick(f->cmdAnnulla, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QVERIFY(lavoro->ui.messaggi().isEmpty());
        QCOMPARE(db::LeggiNumero(lavoro->Job(), "SELECT TEMP_INT_EST FROM Locali_Default"), prima);
    }

    // The monthly grid of the job as shipped (its rows empty): a word typed in January's mean
    // temperature is refused naming the cell and OK writes nothing; a number typed with a
    // decimal point is taken and written.
    void monthlyGridRefusesWords() {
        frmV10DettClima g(lavoro->app);
        g.show();
        g.OpenItem();
        g.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        auto scrivi = [&](const QString& testo) {
            QTableWidgetItem* c = g.grdClima->item(0, 1);
            g.grdClima->setCurrentItem(c);
            g.grdClima->editItem(c);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, testo);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        QCOMPARE(g.grdClima->item(0, 0)->data(Qt::UserRole).toString(), QStringLiteral("Tmed"));
        const QString prima = g.grdClima->item(0, 1)->text();
        scrivi("venti");
        QCOMPARE(lavoro->ui.messaggi(), QStringList{"Valore non numerico per il campo \"" + g.grdClima->item(0, 0)->text() + " - Gen\""});
        QCOMPARE(g.grdClima->item(0, 1)->text(), prima);
        QTest::mouseClick(g.cmdOK, Qt::LeftButton);
        QVERIFY(db::LeggiValore(lavoro->Job(), "SELECT GEN FROM Dati_Climatici WHERE VARIABILE='Tmed'").isNull());

        frmV10DettClima h(lavoro->app);
        h.show();
        h.OpenItem();
        h.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h));
        lavoro->ui.pulisci();
        {
            QTableWidgetItem* c = h.grdClima->item(0, 1);
            h.grdClima->setCurrentItem(c);
            h.grdClima->editItem(c);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, "-2.5");
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        QCOMPARE(h.grdClima->item(0, 1)->text(), QStringLiteral("-2,5"));
        QTest::mouseClick(h.cmdOK, Qt::LeftButton);
        QVERIFY2(lavoro->ui.messaggi().isEmpty(), qPrintable(lavoro->ui.messaggi().join('|')));
        QCOMPARE(db::LeggiNumero(lavoro->Job(), "SELECT GEN FROM Dati_Climatici WHERE VARIABILE='Tmed'"), -2.5);
    }

    // The protocol's commands that save (new, copy, moving to another row) look at the
    // number fields first; Annulla does not.
    void protocolCommandsCheckFirst() {
        auto f = apri<frmS00DefLoc>();
        campi::ubvText* t = f->txtForm[CampiDefLoc::TempInternaEst];
        t->Editor()->selectAll();
        QTest::keyClicks(t->Editor(), "venti");
        QVERIFY(f->Updated());
        for (const char* comando : {"New", "Copy", "Next", "Last"}) {
            lavoro->ui.pulisci();
            QCOMPARE(ItemAction(QString::fromLatin1(comando), f.get(), nullptr), QString());
            QCOMPARE(lavoro->ui.messaggi(), QStringList{"Valore non numerico per il campo \"Temperatura interna\""});
            QVERIFY(f->isVisible());
        }
        lavoro->ui.pulisci();
        ItemAction(QStringLiteral("Cancel"), f.get(), nullptr);
        QVERIFY(!f->isVisible());
        QVERIFY(lavoro->ui.messaggi().isEmpty());
    }

    // Mended, the same dialog saves the number typed.
    void defaultsSaveTheMendedNumber() {
        auto f = apri<frmS00DefLoc>();
        campi::ubvText* t = f->txtForm[CampiDefLoc::TempInternaEst];
        t->setFocus();
        t->Editor()->selectAll();
        QTest::keyClicks(t->Editor(), "venti");
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY(f->isVisible());
        t->Editor()->selectAll();
        QTest::keyClicks(t->Editor(), "21");
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY2(!f->isVisible(), qPrintable(lavoro->ui.messaggi().join('|')));
        QCOMPARE(db::LeggiNumero(lavoro->Job(), "SELECT TEMP_INT_EST FROM Locali_Default"), 21.0);
    }
};

QTEST_MAIN(CampiNumericiQTest)
#include "CampiNumericiQTest.moc"
