// Esc and Enter as a user presses them in the building program's windows, with the focus in a
// field or on a button, and where "Stampa archivi" saves its list. The program is made as Bv410
// makes it, on the staged install folder, with a new job open in its job window shown.
#include "app/Bv410/ProgrammaBv410.h"
#include "common/FinestraLavoroMostrata.h"
#include "common/AvvioInstallato.h"
#include "common/FinestraInstallata.h"
#include "common/ChiudiLavoro.h"
#include "common/GiroFinestre.h"
#include "common/SchermoProva.h"
#include "platform/archivi/forms/frmArchivio.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "platform/ui/forms/InvioPulsanti.h"
#include "report/forms/frmRT_311.h"
#include "shell/forms/frmBvJob.h"
#include "site/forms/frmS30Piani.h"

#include <QApplication>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace bv;

class TastiFinestreQTest : public QObject, private test::FinestraInstallata {
    Q_OBJECT
private:

    long righe(const QString& tabella) {
        return static_cast<long>(db::LeggiNumero(*f->Documento().Conn(), db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM ") + tabella)));
    }

    // Opens the element editor of that name on a new element and runs prova on it.
    bool suNuovoElemento(const char* nome, const std::function<void(QWidget*)>& prova) {
        const auto fabbrica = app.Registro.Editori.value(QString::fromLatin1(nome));
        if (!fabbrica) return false;
        return test::ProvaFinestra([&] { test::MostraEditore(fabbrica(QString(), f.get()), f.get(), OpNuovo); }, prova);
    }

    // Runs prova on every window of the walk, then on a new structure of each kind.
    void SuOgniEditore(const std::function<void(QWidget*, const QString&)>& prova) {
        frmRT_311 r(app, app.Rtf);
        ctrl::Lista lista;
        for (const test::FinestraGiro& finestra : test::FinestreBv410(app, *f, r, lista))
            test::ProvaFinestra(finestra.apri, [&](QWidget* w) { prova(w, finestra.nome); });
        for (const char* tipo : {"M", "P", "S"}) {
            const auto fabbrica = app.Registro.Editori.value(QStringLiteral("frmI21Str"));
            QVERIFY(fabbrica);
            test::ProvaFinestra([&] { test::MostraEditore(fabbrica(QString::fromLatin1(tipo), f.get()), f.get(), OpNuovo); },
                                [&](QWidget* w) { prova(w, QStringLiteral("frmI21Str[") + QString::fromLatin1(tipo) + QLatin1Char(']')); });
        }
    }


private slots:
    void initTestCase() {
        ui::InstallaInvioPulsanti();
        AvviaFinestra();
    }
    void cleanupTestCase() { ChiudiFinestra(); }
    void init() { IniziaFunzione(); }
    // No grid is told to close an editor that is not its own (a warning on the console).
    void cleanup() { FinisciFunzione(); }

    // "Impostazione numeri dei piani": Esc with the focus in either field closes it, as
    // "Annulla" does, creating no floor.
    void escClosesTheFloorNumbering() {
        for (int campo : {CampiNumeriPiani::Totale, CampiNumeriPiani::Inferiore}) {
            bool chiusa = false;
            QVERIFY(suNuovoElemento("frmS30Piani", [&](QWidget* w) {
                auto* piani = qobject_cast<frmS30Piani*>(w);
                QVERIFY(piani);
                QWidget* editore = piani->txtForm[campo]->Editor();
                w->activateWindow();
                editore->setFocus();
                QTest::keyClick(editore, Qt::Key_Escape);
                chiusa = QTest::qWaitFor([w] { return !w->isVisible(); }, 1000);
            }));
            QVERIFY2(chiusa, qPrintable(QString::number(campo)));
            QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
            QCOMPARE(righe(QStringLiteral("igDatiPiano")), 0L);
        }
    }

    // A new thermal bridge or shading object: Esc with nothing typed closes it without a
    // question and without saving it; once the description is typed, Esc asks (No: nothing
    // saved either).
    void escOnANewElementAsksOnlyAfterTyping() {
        const std::pair<const char*, const char*> casi[] = {{"frmI24PontiT", "Ponti_T"}, {"frmI26Ombre", "Ombre"}};
        for (const auto& [nome, tabella] : casi) {
            const long prima = righe(QString::fromLatin1(tabella));
            for (bool scritto : {false, true}) {
                ui.pulisci();
                if (scritto) ui.rispondi(ui::No);
                bool chiusa = false;
                QVERIFY2(suNuovoElemento(nome, [&](QWidget* w) {
                    auto* e = qobject_cast<ItemEditor*>(w);
                    QVERIFY(e && e->txtDescr);
                    w->activateWindow();
                    e->txtDescr->setFocus();
                    if (scritto) QTest::keyClicks(e->txtDescr, QStringLiteral(" nord"));
                    QTest::keyClick(e->txtDescr, Qt::Key_Escape);
                    chiusa = QTest::qWaitFor([w] { return !w->isVisible(); }, 1000);
                }),
                         nome);
                QVERIFY2(chiusa, nome);
                const auto domande = ui.eventi(ui::EventoUi::Domanda);
                QCOMPARE(domande.size(), scritto ? 1 : 0);
                if (scritto) QCOMPARE(domande[0].testo, QStringLiteral("Salvare le modifiche?"));
                QVERIFY(ui.risposteEsaurite());
                QCOMPARE(righe(QString::fromLatin1(tabella)), prima);
            }
        }
    }

    // An Esc pressed in another window (a chooser or a message it closed) or taken by a control
    // (a cell edit or a list it cancelled) comes back as a lone release once the focus is on a
    // button of the editor: it closes nothing and asks nothing, on a new bridge nothing was typed
    // in as on one with its description typed. Its press on the same button still asks.
    void escReleasedAloneRunsNothing() {
        for (bool scritto : {false, true}) {
            ui.pulisci();
            ui.rispondi(ui::Annulla); // the press at the end asks; Annulla keeps the editor
            bool aperta = false;
            QStringList domande;
            QVERIFY(suNuovoElemento("frmI24PontiT", [&](QWidget* w) {
                auto* e = qobject_cast<ItemEditor*>(w);
                auto* pulsante = w->findChild<QPushButton*>(QStringLiteral("cmdLibreria"));
                QVERIFY(e && e->txtDescr && pulsante);
                w->activateWindow();
                if (scritto) {
                    e->txtDescr->setFocus();
                    QTest::keyClicks(e->txtDescr, QStringLiteral(" nord"));
                }
                pulsante->setFocus();
                QTest::keyRelease(pulsante, Qt::Key_Escape);
                QTest::qWait(20);
                aperta = w->isVisible();
                domande = ui.messaggi();
                if (!aperta) return;
                QTest::keyPress(pulsante, Qt::Key_Escape);
                QTest::keyRelease(pulsante, Qt::Key_Escape);
            }));
            QVERIFY2(aperta, scritto ? "descrizione scritta" : "nulla scritto");
            QVERIFY2(domande.isEmpty(), qPrintable(domande.join(QLatin1Char('|'))));
            // The press: a new element nothing was typed in closes without a question.
            QCOMPARE(ui.eventi(ui::EventoUi::Domanda).size(), scritto ? 1 : 0);
        }
        ui.pulisci();
    }

    // Enter on a focused button presses it, in every window of the walk (over the job
    // window): the push buttons Qt presses itself (a dialog's default and those that may become
    // it) and those it leaves alone (in windows that turn that off, and outside dialogs), and
    // the tool buttons (the job window's bars, the editors' bars), which Qt presses only with
    // Space. The buttons' own commands are cut off for the probe, so that only the press is
    // seen.
    void enterPressesEveryFocusedButton() {
        QStringList errori;
        int provati = 0, strumenti = 0;
        const auto prova = [&](QWidget* finestra, const QString& nome) {
            finestra->activateWindow();
            for (QAbstractButton* b : finestra->findChildren<QAbstractButton*>()) {
                auto* strumento = qobject_cast<QToolButton*>(b);
                auto* spinta = qobject_cast<QPushButton*>(b);
                if (!strumento && !spinta) continue;
                if (b->window() != finestra || !b->isVisible() || !b->isEnabled()) continue;
                if ((spinta && spinta->menu()) || (strumento && strumento->menu())) continue;
                if (!(b->focusPolicy() & Qt::TabFocus)) continue;
                QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
                QObject::disconnect(b, &QAbstractButton::pressed, nullptr, nullptr);
                QObject::disconnect(b, &QAbstractButton::released, nullptr, nullptr);
                QObject::disconnect(b, &QAbstractButton::toggled, nullptr, nullptr);
                QSignalSpy premuto(b, &QAbstractButton::clicked);
                b->setFocus();
                if (!b->hasFocus()) continue;
                QTest::keyClick(b, Qt::Key_Return);
                ++provati;
                if (strumento) ++strumenti;
                if (premuto.count() != 1)
                    errori << nome + QStringLiteral(": \"") + b->text() + QStringLiteral("\" premuto %1 volte").arg(premuto.count());
            }
        };
        frmRT_311 r(app, app.Rtf);
        ctrl::Lista lista;
        for (const test::FinestraGiro& finestra : test::FinestreBv410(app, *f, r, lista))
            test::ProvaFinestra(finestra.apri, [&](QWidget* w) { prova(w, finestra.nome); });
        // The job window last: its buttons lose their commands too.
        prova(f.get(), QStringLiteral("frmBvJob"));
        QVERIFY(provati > 50);
        QVERIFY(strumenti > 20);
        QVERIFY2(errori.isEmpty(), qPrintable(errori.join(QLatin1Char('\n'))));
    }

    // Every element editor of the walk opened on a new element, or on one to change, has the
    // focus in a field one types into, so that the first keys typed are not lost: its code or
    // description, else its first field. The structure editor of each kind and the generator
    // editor among them.
    void theFirstFieldTakesTheFocusInEveryEditor() {
        QStringList errori;
        int provati = 0;
        const auto conCampi = [](QWidget* finestra) {
            for (QLineEdit* l : finestra->findChildren<QLineEdit*>())
                if (l->isVisible() && l->isEnabled() && !l->isReadOnly()) return true;
            return false;
        };
        const auto prova = [&](QWidget* finestra, const QString& nome) {
            auto* e = qobject_cast<ItemEditor*>(finestra);
            if (!e || (e->OpType != OpNuovo && e->OpType != OpModifica)) return;
            // A window with neither a field nor a list has nowhere to type.
            if (!conCampi(finestra) && finestra->findChildren<QAbstractItemView*>().isEmpty()) return;
            ++provati;
            QWidget* campo = finestra->focusWidget();
            const bool digitabile = campo && campo->isVisible() && campo->isEnabled() &&
                                    ((qobject_cast<QLineEdit*>(campo) && !qobject_cast<QLineEdit*>(campo)->isReadOnly()) ||
                                     qobject_cast<QComboBox*>(campo) || qobject_cast<QAbstractSpinBox*>(campo) ||
                                     (qobject_cast<QPlainTextEdit*>(campo) && !qobject_cast<QPlainTextEdit*>(campo)->isReadOnly()) ||
                                     // a chooser's list, where it has no field to type into
                                     (qobject_cast<QAbstractItemView*>(campo) && !conCampi(finestra)));
            if (!digitabile)
                errori << nome + QStringLiteral(": fuoco su ") +
                              (campo ? QString::fromLatin1(campo->metaObject()->className()) + QLatin1Char(' ') + campo->objectName()
                                     : QStringLiteral("nessun controllo"));
        };
        SuOgniEditore(prova);
        QVERIFY(provati > 15);
        QVERIFY2(errori.isEmpty(), qPrintable(errori.join(QLatin1Char('\n'))));
    }

    // An element editor opened on a new element shows the default its focused field holds
    // selected, so that typing replaces it ("2" typed over a proposed 1 is 2, not 12): in every
    // editor of the walk, the structure editors and the generator editor among them.
    void aNewElementShowsItsDefaultSelected() {
        QStringList errori;
        int provati = 0;
        const auto prova = [&](QWidget* finestra, const QString& nome) {
            auto* e = qobject_cast<ItemEditor*>(finestra);
            if (!e || e->OpType != OpNuovo) return;
            QTest::qWait(20);
            auto* campo = qobject_cast<QLineEdit*>(finestra->focusWidget());
            if (!campo || campo->isReadOnly() || campo->text().isEmpty()) return;
            ++provati;
            const QString predefinito = campo->text();
            if (campo->selectedText() != predefinito) {
                errori << nome + QStringLiteral(": \"") + predefinito + QStringLiteral("\" non selezionato (\"") + campo->selectedText() +
                              QStringLiteral("\")");
                return;
            }
            QTest::keyClick(campo, '2');
            if (campo->text() != QLatin1String("2")) errori << nome + QStringLiteral(": digitato 2, resta \"") + campo->text() + QLatin1Char('"');
        };
        SuOgniEditore(prova);
        QVERIFY2(provati >= 3, qPrintable(QString::number(provati)));
        QVERIFY2(errori.isEmpty(), qPrintable(errori.join(QLatin1Char('\n'))));
    }

    // Enter typed where no button has the focus never opens the help: no window of the walk
    // makes its help button the one Enter presses, and in the regional verification windows
    // Enter in the grid of the checks opens nothing.
    void enterNeverOpensTheHelp() {
        QStringList errori;
        int regionali = 0;
        const auto prova = [&](QWidget* finestra, const QString& nome) {
            for (QPushButton* b : finestra->findChildren<QPushButton*>()) {
                const bool guida = b->text() == QLatin1String("?") || b->objectName() == QLatin1String("cmdHelp");
                if (guida && b->window() == finestra && b->isVisible() && b->isDefault())
                    errori << nome + QStringLiteral(": \"?\" è il pulsante predefinito");
            }
            if (!nome.startsWith(QLatin1String("regola "))) return;
            auto* griglia = finestra->findChild<QTableWidget*>(QStringLiteral("grdVerif"));
            if (!griglia) return;
            ++regionali;
            finestra->activateWindow();
            griglia->setFocus();
            ui.pulisci();
            QTest::keyClick(griglia, Qt::Key_Return);
            if (!ui.eventi(ui::EventoUi::Guida).isEmpty()) errori << nome + QStringLiteral(": Invio apre la guida");
        };
        frmRT_311 r(app, app.Rtf);
        ctrl::Lista lista;
        for (const test::FinestraGiro& finestra : test::FinestreBv410(app, *f, r, lista))
            test::ProvaFinestra(finestra.apri, [&](QWidget* w) { prova(w, finestra.nome); });
        QCOMPARE(regionali, 7);
        QVERIFY2(errori.isEmpty(), qPrintable(errori.join(QLatin1Char('\n'))));
        ui.pulisci();
    }

    // The DPR 412 category chooser: Enter on the focused OK closes it, and so does Enter on
    // the focused "Annulla".
    void enterPressesTheFocusedButtonOfTheCategoryChooser() {
        const auto apri = app.Registro.Finestre.value(QStringLiteral("frmS10CatDpr412"));
        QVERIFY(apri);
        for (const char* pulsante : {"cmdOK", "cmdAnnulla"}) {
            bool chiusa = false;
            QVERIFY(test::ProvaFinestra([&] { apri(f.get()); }, [&](QWidget* w) {
                auto* b = w->findChild<QPushButton*>(QString::fromLatin1(pulsante));
                QVERIFY(b);
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Return);
                chiusa = QTest::qWaitFor([w] { return !w->isVisible(); }, 1000);
            }));
            QVERIFY2(chiusa, pulsante);
            QVERIFY(ui.messaggi().isEmpty());
        }
    }

    // "Stampa archivi", from the menu and from an archive window, starts its save dialog in
    // the folder of the user's jobs, as the other prints do.
    void printedArchivesStartInTheJobsFolder() {
        ui.scegliFile(QString());
        f->mnuArcBv_Click(26);
        ui.scegliFile(QString());
        QVERIFY(test::ProvaFinestra([&] { f->mnuArcBv_Click(9); }, [&](QWidget* w) {
            auto* a = qobject_cast<archivi::frmArchivio*>(w);
            QVERIFY(a);
            a->Stampa();
        }));
        const auto dialoghi = ui.eventi(ui::EventoUi::DialogoSalva);
        QCOMPARE(dialoghi.size(), 2);
        for (const auto& d : dialoghi) {
            QCOMPARE(d.testo, QStringLiteral("Stampa archivi"));
            QCOMPARE(QDir(d.opzioni.cartella).canonicalPath(), QDir(app.PathLavori).canonicalPath());
            QVERIFY(!QDir(d.opzioni.cartella).canonicalPath().isEmpty());
        }
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<TastiFinestreQTest>(1366, 768, argc, argv); }

#include "TastiFinestreQTest.moc"
