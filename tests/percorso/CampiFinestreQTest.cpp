// What the user types in the building program's windows, as the program makes them (its style
// and its filters), on the staged install with a new job open in its job window: every field
// either looks read-only or keeps what is typed; the choosers and the small dialogs open where
// the keyboard can use them; Tab and Ctrl+Tab leave the grids; Enter in a field confirms a
// dialog with OK; a text longer than its field is refused with a message; the texts of the
// fields are whole.
#include "app/Bv410/ProgrammaBv410.h"
#include "common/CampiDigitabili.h"
#include "common/FinestraInstallata.h"
#include "common/GiroFinestre.h"
#include "common/SchermoProva.h"
#include "common/Modale.h"
#include "envelope/forms/frmI21Str.h"
#include "envelope/forms/frmS00MaggCond.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/ComportamentoCampi.h"
#include "platform/ui/forms/InvioPulsanti.h"
#include "platform/ui/forms/StileProgramma.h"
#include "platform/ui/forms/UiQt.h"
#include "platform/ui/forms/UscitaGriglie.h"
#include "report/forms/frmRT_311.h"
#include "shell/forms/frmBvJob.h"
#include "site/forms/frmS00Esposiz.h"
#include "site/forms/frmS10CatDpr412.h"
#include "site/forms/frmS10DatiClima.h"
#include "site/forms/frmV10DettClima.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace bv;

class CampiFinestreQTest : public QObject, private test::FinestraInstallata {
    Q_OBJECT
private:
    // Opens the element editor of that name with that operation and runs prova on it.
    bool suEditore(const char* nome, long operazione, const std::function<void(QWidget*)>& prova, const QString& parametro = {}) {
        const auto fabbrica = app.Registro.Editori.value(QString::fromLatin1(nome));
        if (!fabbrica) return false;
        return test::ProvaFinestra([&] { test::MostraEditore(fabbrica(parametro, f.get()), f.get(), operazione); }, prova);
    }
    // Opens the window the program registers under that name and runs prova on it.
    bool suFinestra(const char* nome, const std::function<void(QWidget*)>& prova) {
        const auto apri = app.Registro.Finestre.value(QString::fromLatin1(nome));
        if (!apri) return false;
        return test::ProvaFinestra([&] { apri(f.get()); }, prova);
    }
    static bool chiusa(QWidget* w) { return QTest::qWaitFor([w] { return !w->isVisible(); }, 1000); }

private slots:
    void initTestCase() {
        // What both programs install at start.
        ui::InstallaInvioPulsanti();
        ui::InstallaStile();
        ui::InstallaComportamentoCampi();
        ui::InstallaUscitaGriglie();
        AvviaFinestra();
    }
    void cleanupTestCase() { ChiudiFinestra(); }
    void init() { IniziaFunzione(); }
    // No grid is told to close an editor that is not its own (a warning on the console).
    void cleanup() { FinisciFunzione(); }

    // Every window of the walk and the job window: a field that looks white keeps a character
    // typed in it (or refuses it with a message), and no read-only field is a window's first
    // focus.
    void everyFieldLooksReadOnlyOrKeepsWhatIsTyped() {
        QStringList errori;
        frmRT_311 r(app, app.Rtf);
        ctrl::Lista lista;
        for (const test::FinestraGiro& finestra : test::FinestreBv410(app, *f, r, lista))
            test::ProvaFinestra(finestra.apri, [&](QWidget* w) {
                for (const QString& d : test::CampiCheScartano(w, ui)) errori << finestra.nome + QStringLiteral(": ") + d;
            });
        for (const QString& d : test::CampiCheScartano(f.get(), ui)) errori << QStringLiteral("frmBvJob: ") + d;
        QVERIFY2(errori.isEmpty(), qPrintable(errori.join(QLatin1Char('\n'))));
    }

    // A new thermal bridge or shading object: the number the database gives is read-only and
    // looks it, and the editor opens in the description.
    void aNewBridgeOrShadingOpensInItsDescription() {
        for (const char* nome : {"frmI24PontiT", "frmI26Ombre"}) {
            bool provato = false;
            QVERIFY2(suEditore(nome, OpNuovo, [&](QWidget* w) {
                auto* e = qobject_cast<ItemEditor*>(w);
                QVERIFY(e && e->txtCodice && e->txtDescr);
                w->activateWindow();
                QCoreApplication::processEvents();
                QVERIFY(e->txtCodice->isReadOnly());
                QVERIFY(!test::SembraDigitabile(e->txtCodice));
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->txtDescr));
                provato = true;
            }),
                     nome);
            QVERIFY2(provato, nome);
        }
    }

    // The DPR 412 chooser opens on its list: Space ticks the first category, and the chooser
    // stays open.
    void theCategoryChooserOpensOnItsList() {
        bool provato = false;
        QVERIFY(suFinestra("frmS10CatDpr412", [&](QWidget* w) {
            auto* d = qobject_cast<frmS10CatDpr412*>(w);
            QVERIFY(d);
            w->activateWindow();
            QCoreApplication::processEvents();
            QWidget* fuoco = QApplication::focusWidget();
            QCOMPARE(fuoco, static_cast<QWidget*>(d->lvwCategorie));
            QTest::keyClick(fuoco, Qt::Key_Space);
            QVERIFY(w->isVisible());
            QCOMPARE(d->lvwCategorie->topLevelItem(0)->checkState(0), Qt::Checked);
            d->SetUpdated(false);
            provato = true;
        }));
        QVERIFY(provato);
    }

    // An archive window: Tab at the last cell of the family grid and Shift+Tab at its first
    // leave it for the window's other controls; Tab elsewhere stays in it; Ctrl+Tab leaves it
    // from any cell.
    void tabLeavesTheArchiveGrid() {
        bool provato = false;
        QVERIFY(test::ProvaFinestra([&] { f->mnuArcBv_Click(9); }, [&](QWidget* w) {
            auto* g = w->findChild<QTableWidget*>(QStringLiteral("grdGruppi"));
            QVERIFY(g && g->rowCount() > 1 && g->columnCount() > 0);
            w->activateWindow();
            const auto fuori = [g, w] {
                QWidget* fuoco = QApplication::focusWidget();
                return fuoco && fuoco != g && !g->isAncestorOf(fuoco) && fuoco->window() == w;
            };
            const int ultimaColonna = g->columnCount() - 1;
            struct Caso {
                int riga, colonna;
                Qt::Key tasto;
                Qt::KeyboardModifiers modificatori;
                bool esce;
            };
            const Caso casi[] = {
                {g->rowCount() - 1, ultimaColonna, Qt::Key_Tab, Qt::NoModifier, true},
                {0, 0, Qt::Key_Backtab, Qt::ShiftModifier, true},
                {0, 0, Qt::Key_Tab, Qt::NoModifier, false},
                {0, 0, Qt::Key_Tab, Qt::ControlModifier, true},
                {g->rowCount() - 1, ultimaColonna, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, true},
            };
            for (const Caso& c : casi) {
                g->setFocus();
                g->setCurrentCell(c.riga, c.colonna);
                QVERIFY(g->hasFocus());
                QTest::keyClick(QApplication::focusWidget(), c.tasto, c.modificatori);
                QVERIFY2(fuori() == c.esce, qPrintable(QStringLiteral("cella %1,%2 tasto %3").arg(c.riga).arg(c.colonna).arg(c.tasto)));
            }
            provato = true;
        }));
        QVERIFY(provato);
    }

    // "Dati climatici mensili": a value typed in a cell, Ctrl+Tab takes the focus out of the
    // grid keeping it; typed again, Enter ends the cell and Enter again confirms the dialog.
    void theMonthlyClimateGridLetsTheKeyboardOut() {
        bool provato = false;
        QVERIFY(test::ProvaFinestra([&] { test::MostraEditore(new frmV10DettClima(app, f.get()), f.get(), OpModifica); },
                                    [&](QWidget* w) {
                                        auto* d = qobject_cast<frmV10DettClima*>(w);
                                        QVERIFY(d);
                                        w->activateWindow();
                                        QTableWidget* g = d->grdClima;
                                        g->setFocus();
                                        g->setCurrentCell(0, 1);
                                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
                                        QVERIFY(QApplication::focusWidget() != g);  // typing in the cell
                                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
                                        QWidget* fuoco = QApplication::focusWidget();
                                        QVERIFY(fuoco && fuoco != g && !g->isAncestorOf(fuoco));
                                        QCOMPARE(g->item(0, 1)->text(), QStringLiteral("5,0"));
                                        g->setFocus();
                                        g->setCurrentCell(1, 1);
                                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_6);
                                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                        QTRY_COMPARE(g->item(1, 1)->text(), QStringLiteral("6,0"));  // the cell ends after the key
                                        QVERIFY(w->isVisible());
                                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                        QVERIFY(chiusa(w));
                                        provato = true;
                                    }));
        QVERIFY(provato);
    }

    // Enter in a field of "Coefficienti di esposizione" and of "Maggiorazione conduttività"
    // confirms them; the increase typed is the job's.
    void enterInAFieldConfirmsTheSmallDialogs() {
        bool esposizione = false;
        QVERIFY(suFinestra("frmS00Esposiz", [&](QWidget* w) {
            auto* d = qobject_cast<frmS00Esposiz*>(w);
            QVERIFY(d);
            w->activateWindow();
            QCoreApplication::processEvents();
            QWidget* fuoco = QApplication::focusWidget();
            QVERIFY(fuoco && fuoco->window() == w && qobject_cast<QLineEdit*>(fuoco));
            QTest::keyClick(fuoco, Qt::Key_Return);
            esposizione = chiusa(w);
        }));
        QVERIFY(esposizione);
        QVERIFY2(ui.messaggi().isEmpty(), qPrintable(ui.messaggi().join(QLatin1Char('|'))));

        bool maggiorazione = false;
        QVERIFY(suEditore("frmS00MaggCond", OpModifica, [&](QWidget* w) {
            auto* d = qobject_cast<frmS00MaggCond*>(w);
            QVERIFY(d);
            w->activateWindow();
            QLineEdit* campo = d->txtIsolanti->Editor();
            campo->setFocus();
            campo->selectAll();
            QTest::keyClicks(campo, QStringLiteral("12"));
            QTest::keyClick(campo, Qt::Key_Return);
            maggiorazione = chiusa(w);
        }));
        QVERIFY(maggiorazione);
        QCOMPARE(db::LeggiNumero(*f->Documento().Conn(), db::Istruzione(QStringLiteral("SELECT Magg_Isolanti FROM Calcoli"))), 12.0);
    }

    // The structure editor's fixed outside temperature shows its first digit whole, and so
    // every field of the page shows its whole text.
    void theFixedOutsideTemperatureIsWhole() {
        bool provato = false;
        QVERIFY(suEditore("frmI21Str", OpNuovo, [&](QWidget* w) {
            auto* e = qobject_cast<frmI21Str*>(w);
            QVERIFY(e);
            e->tabMain->setCurrentIndex(0);
            e->tabDati->setCurrentIndex(0);
            e->optTeUR[OpzioniTeUR::Fisse]->click();
            campi::ubvText* t = e->txtForm[CampiStruttura::TempEstVTI];
            t->SetValue(13.3);
            QCOMPARE(t->Text(), QStringLiteral("13,3"));
            QCoreApplication::processEvents();
            QVERIFY(t->isVisible());
            const QStringList tagliati = test::TestiTagliati(w);
            QVERIFY2(tagliati.isEmpty(), qPrintable(tagliati.join(QLatin1Char('\n'))));
            provato = true;
        }, QStringLiteral("M")));
        QVERIFY(provato);
    }

    // Every window of the walk is as wide as its title needs, and so is a message box.
    void titlesAreWhole() {
        QStringList errori;
        frmRT_311 r(app, app.Rtf);
        ctrl::Lista lista;
        QFont carattere = QApplication::font();
        carattere.setBold(true);
        const QFontMetrics misure(carattere);
        const auto intero = [&](QWidget* w, const QString& nome) {
            const QString titolo = w->windowTitle();
            // The title, the window's icon and its three buttons.
            const int serve = misure.horizontalAdvance(titolo) + 4 * misure.height();
            if (!titolo.isEmpty() && w->width() < serve && w->width() < w->screen()->availableGeometry().width() - 20)
                errori << QStringLiteral("%1 \"%2\": %3 < %4").arg(nome, titolo).arg(w->width()).arg(serve);
        };
        for (const test::FinestraGiro& finestra : test::FinestreBv410(app, *f, r, lista))
            test::ProvaFinestra(finestra.apri, [&](QWidget* w) { intero(w, finestra.nome); });
        ui::UiQt vera;
        bool messaggio = false;
        test::QuandoModale([&](QWidget* w) {
            messaggio = true;
            intero(w, QStringLiteral("messaggio"));
            w->close();
        });
        vera.messaggio(QStringLiteral("Fatto."), QLatin1Char('i'));
        QVERIFY(messaggio);
        QVERIFY2(errori.isEmpty(), qPrintable(errori.join(QLatin1Char('\n'))));
    }

    // Every window of the walk with an OK button: Enter in the field it opens in (else in its
    // first field to type in) presses OK. OK's own command is cut off for the probe.
    void enterInAFieldPressesOKInEveryDialog() {
        QStringList errori;
        int provati = 0;
        frmRT_311 r(app, app.Rtf);
        ctrl::Lista lista;
        const auto prova = [&](QWidget* w, const QString& nome) {
            w->activateWindow();
            QCoreApplication::processEvents();
            QPushButton* ok = nullptr;
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->window() == w && b->isVisible() && b->isEnabled() && QString(b->text()).remove(QLatin1Char('&')) == QLatin1String("OK")) ok = b;
            if (!ok) return;
            QWidget* campo = QApplication::focusWidget();
            if (!qobject_cast<QLineEdit*>(campo) || campo->window() != w) {
                campo = nullptr;
                for (QWidget* c : test::CampiVisibili(w))
                    if (qobject_cast<QLineEdit*>(c) && !qobject_cast<QLineEdit*>(c)->isReadOnly() && (c->focusPolicy() & Qt::TabFocus)) {
                        campo = c;
                        break;
                    }
            }
            // Enter in the climate window's municipality looks the municipality up.
            if (auto* clima = qobject_cast<frmS10DatiClima*>(w); clima && campo == clima->txtGeog[campo_clima::Comune]->Editor()) return;
            if (!campo) return;
            QObject::disconnect(ok, &QAbstractButton::clicked, nullptr, nullptr);
            QSignalSpy premuto(ok, &QAbstractButton::clicked);
            campo->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ++provati;
            if (premuto.count() != 1) errori << nome + QStringLiteral(": Invio in ") + test::NomeCampo(campo);
        };
        for (const test::FinestraGiro& finestra : test::FinestreBv410(app, *f, r, lista))
            test::ProvaFinestra(finestra.apri, [&](QWidget* w) { prova(w, finestra.nome); });
        QVERIFY(provati > 5);
        QVERIFY2(errori.isEmpty(), qPrintable(errori.join(QLatin1Char('\n'))));
    }

    // A description typed beyond the 50 characters of its field is refused at the limit with
    // a message, not cut without a word.
    void aDescriptionBeyondItsFieldIsRefusedWithAMessage() {
        bool provato = false;
        QVERIFY(suEditore("frmI24PontiT", OpNuovo, [&](QWidget* w) {
            auto* e = qobject_cast<ItemEditor*>(w);
            QVERIFY(e && e->txtDescr);
            w->activateWindow();
            e->txtDescr->setFocus();
            e->txtDescr->selectAll();
            QTest::keyClicks(e->txtDescr, QString(50, QLatin1Char('a')));
            QVERIFY(ui.messaggi().isEmpty());
            QTest::keyClick(e->txtDescr, Qt::Key_B);
            QCOMPARE(e->txtDescr->text(), QString(50, QLatin1Char('a')));
            QCOMPARE(ui.messaggi(), QStringList{ui::MessaggioLimiteTesto(50)});
            provato = true;
        }));
        QVERIFY(provato);
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<CampiFinestreQTest>(1366, 768, argc, argv); }

#include "CampiFinestreQTest.moc"
