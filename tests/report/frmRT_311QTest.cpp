// The report window on a job from the master: caption, pages and navigation by the regional
// rule, the national print, and the job window's command that opens it by name.
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "report/forms/frmRT_311.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QToolBar>
#include <QtTest>

using namespace bv;
using namespace bv::test;

// Each private slot is one test, run in turn by QTEST_MAIN; every slot builds its own
// ProgrammaProva on an open job and its own ModRtf, so slots share no job state and may run in any
// order.
class frmRT_311QTest : public QObject {
    Q_OBJECT
private slots:
    // Without a local rule the master job's window has 9 pages. Pagina clamps its argument to the
    // pages that exist: 25 lands on 9, while 0 and -1 land on 1.
    void PagesByRuleAndNavigation() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        {
            frmRT_311 f(p.app, rtf);
            QVERIFY(f.windowTitle().startsWith(QStringLiteral("BV410 - Relazione Tecnica  - [")));
            QCOMPARE(f.PaginaCorrente(), 1);
            QCOMPARE(f.ContaPagine(), 9);
            // Prev is disabled on the first page; Next is disabled on the last page, checked below
            // after the jump to 9.
            QVERIFY(!f.Azione(QStringLiteral("Prev"))->isEnabled());
            f.Pagina(25);
            QCOMPARE(f.PaginaCorrente(), 9);
            QVERIFY(!f.Azione(QStringLiteral("Next"))->isEnabled());
            // With no regional rule, the page 10 entry is hidden and the local-rule print is
            // disabled with the caption "Nessuna".
            QVERIFY(!f.Azione(QStringLiteral("mnuPage10"))->isVisible());
            QCOMPARE(f.Azione(QStringLiteral("mnuStp1"))->text(), QStringLiteral("Normativa Locale - Nessuna"));
            QVERIFY(!f.Azione(QStringLiteral("mnuStp1"))->isEnabled());
            f.Pagina(0);
            QCOMPARE(f.PaginaCorrente(), 1);
            f.Pagina(-1);
            QCOMPARE(f.PaginaCorrente(), 1);
            // A page the program does not build yet shows its title and says so.
            QVERIFY(f.PaginaAttiva() != nullptr);
        }
        // Esegui returns an empty string when the statement succeeds, so comparing with QString()
        // checks that the update ran.
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=5")), QString());
        frmRT_311 f(p.app, rtf);
        // NormaL=5 adds two pages to the 9: page 10 for Piemonte and page 11; both the local print
        // and page 10's menu entry take the rule's captions.
        QCOMPARE(f.ContaPagine(), 11);
        QCOMPARE(f.Azione(QStringLiteral("mnuStp1"))->text(), QStringLiteral("Rel.Rispondenza DGR n. 46-11968"));
        QCOMPARE(f.Azione(QStringLiteral("mnuPage10"))->text(), QStringLiteral("Pagina 10 - &Regione Piemonte"));
        // The window built under rule 5 stays open while the rule becomes 9, and it then reports
        // 10 pages, so the count is not fixed when the window is built.
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=9")), QString());
        f.Pagina(25);
        QCOMPARE(f.ContaPagine(), 10);
        QCOMPARE(f.PaginaCorrente(), 10);
        // Under rule 9 the last page, 10, has no page widget, so PaginaAttiva returns null.
        QCOMPARE(f.PaginaAttiva(), nullptr);
    }

    // Page 10 of each regional rule shows its caption, in the style of page 11's caption, with
    // the page's heading under it.
    void RegionalPageTenShowsItsCaption_data() {
        // Columns are the NormaL code, the expected page 10 caption and its heading. Codes 1 and 4
        // give Lombardia, 2 and 6 give Emilia Romagna, 3 and 5 give Piemonte; each row is named
        // after its page form.
        QTest::addColumn<int>("norma");
        QTest::addColumn<QString>("didascalia");
        QTest::addColumn<QString>("intestazione");
        const QString lomb = QStringLiteral("Pagina 10 - Regione Lombardia");
        const QString emil = QStringLiteral("Pagina 10 - Regione Emilia Romagna");
        const QString piem = QStringLiteral("Pagina 10 - Regione Piemonte");
        QTest::newRow("frmChPagR03") << 1 << lomb << QStringLiteral("VERIFICHE SECONDO D.G.R. 31.10.2007, N. 8/5773");
        QTest::newRow("frmChPagR03_09") << 4 << lomb
                                        << QStringLiteral("Dati aggiuntivi per Rel.Tecnica secondo DGR 22 dicembre 2008, n. 8/8745 ");
        QTest::newRow("frmChPagR08") << 2 << emil << QStringLiteral("VERIFICHE SECONDO D.A.L. 04.03.2008, N. 156/08");
        QTest::newRow("frmChPagR08_10") << 6 << emil
                                        << QStringLiteral("Dati aggiuntivi per Rel.Tecnica secondo DGR 20 settembre 2010, n. 1362 ");
        QTest::newRow("frmChPagR01") << 3 << piem << QStringLiteral("VERIFICHE SECONDO D.C.R. 11.01.2007, N. 98-1247");
        QTest::newRow("frmChPagR01_10") << 5 << piem << QStringLiteral("VERIFICHE SECONDO D.G.R. 04.08.2009, N. 46-11968");
    }
    void RegionalPageTenShowsItsCaption() {
        QFETCH(int, norma);
        QFETCH(QString, didascalia);
        QFETCH(QString, intestazione);
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(norma)), QString());
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        // The first two lines of a page, top down.
        const auto righe = [&f](int pagina) {
            f.Pagina(pagina);
            QList<QLabel*> etichette;
            QLayout* l = f.PaginaAttiva() ? f.PaginaAttiva()->layout() : nullptr;
            for (int i = 0; l && i < 2; ++i) etichette << qobject_cast<QLabel*>(l->itemAt(i)->widget());
            return etichette;
        };
        const QList<QLabel*> p11 = righe(11);
        QVERIFY(p11.value(0) && p11[0]->text().startsWith(QStringLiteral("Pagina 11 - Reg. ")));
        // The font of page 11's caption is the reference that page 10's caption must match
        // exactly.
        const QFont stile = p11[0]->font();
        const QList<QLabel*> p10 = righe(10);
        QVERIFY(p10.value(0) && p10.value(1));
        QCOMPARE(p10[0]->text(), didascalia);
        QCOMPARE(p10[0]->font(), stile);
        QCOMPARE(p10[1]->text(), intestazione);
    }

    // Ctrl+A in a field of a page selects the field's text: the shortcut of page 11 does not
    // take it from a field until the field's text is all selected (or the field is empty).
    void CtrlASelectsTheTextOfAField() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=5")), QString());
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        // Shortcuts reach only an active, shown window, so the window is exposed and activated
        // before any key is sent.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        QCOMPARE(f.PaginaCorrente(), 1);
        QLineEdit* campo = nullptr;
        // The first visible, enabled and editable line edit on page 1 is used; it receives a
        // cursor in mid-text with nothing selected.
        for (QLineEdit* e : f.PaginaAttiva()->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) {
                campo = e;
                break;
            }
        QVERIFY(campo);
        campo->setText(QStringLiteral("Via Roma 1"));
        campo->setFocus();
        campo->setCursorPosition(3);
        // With part of the text unselected, Ctrl+A selects the whole field and the page stays at
        // 1.
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.PaginaCorrente(), 1);
        QCOMPARE(campo->selectedText(), QStringLiteral("Via Roma 1"));
        // A note field of a later page the same.
        for (int pagina = 2; pagina <= f.ContaPagine(); ++pagina) {
            f.Pagina(pagina);
            if (!f.PaginaAttiva()) continue;
            QPlainTextEdit* nota = nullptr;
            for (QPlainTextEdit* e : f.PaginaAttiva()->findChildren<QPlainTextEdit*>())
                if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) {
                    nota = e;
                    break;
                }
            if (!nota) continue;
            nota->setPlainText(QStringLiteral("Prima riga\nSeconda riga"));
            nota->setFocus();
            QTest::keyClick(nota, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(f.PaginaCorrente(), pagina);
            // QTextCursor::selectedText returns the paragraph separator U+2029 where the text has
            // a newline.
            QCOMPARE(nota->textCursor().selectedText(), QStringLiteral("Prima riga\u2029Seconda riga"));
            // Once its text is all selected, Ctrl+A is page 11's key, as the menu shows.
            QTest::keyClick(nota, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(f.PaginaCorrente(), 11);
            break;
        }
        // The menu shows that page 11's action owns Ctrl+A, the key that moved the window to page
        // 11 above.
        QCOMPARE(f.Azione(QStringLiteral("mnuPage11"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
        // The same in a line, at once in an empty one, and away from the fields.
        f.Pagina(1);
        campo = nullptr;
        for (QLineEdit* e : f.PaginaAttiva()->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) {
                campo = e;
                break;
            }
        QVERIFY(campo);
        campo->setFocus();
        // The whole text is already selected, so this Ctrl+A goes straight to page 11.
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.PaginaCorrente(), 11);
        f.Pagina(1);
        // An empty field has nothing to select, so Ctrl+A navigates to page 11 at once.
        campo->clear();
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.PaginaCorrente(), 11);
        f.Pagina(2);
        // Focus on the toolbar's Next button, which is no text field, so Ctrl+A acts as the page
        // 11 shortcut from page 2.
        QWidget* pulsante = f.findChild<QToolBar*>(QStringLiteral("tlbComandi"))->widgetForAction(f.Azione(QStringLiteral("Next")));
        QVERIFY(pulsante);
        pulsante->setFocus();
        QTest::keyClick(pulsante, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.PaginaCorrente(), 11);
    }

    // "Indice" drops its menu of pages down under its button, as "Stampa" does, not at the
    // window's corner (the job from the master as shipped).
    void IndexMenuOpensUnderItsButton() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        // Moving the window off the screen origin keeps a menu placed at the window's corner from
        // matching the expected point under the button.
        f.move(200, 150);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* barra = f.findChild<QToolBar*>(QStringLiteral("tlbComandi"));
        QVERIFY(barra);
        for (const char* chiave : {"Indice", "Print"}) {
            QWidget* pulsante = barra->widgetForAction(f.Azione(QString::fromLatin1(chiave)));
            QVERIFY(pulsante);
            f.Azione(QString::fromLatin1(chiave))->trigger();
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(menu, chiave);
            // The expected point is the button's bottom-left corner in global coordinates.
            QCOMPARE(menu->pos(), pulsante->mapToGlobal(QPoint(0, pulsante->height())));
            menu->close();
        }
    }

    void PrintsTheNationalReportFromTheJobWindowsCommand() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        // Both setup steps return an empty string on success: the job's verification data is
        // written, then RENDIMENTI_PER is set to 0 in Calcoli.
        QCOMPARE(ScriviLavoroVerifiche(p.Job()), QString());
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0")), QString());
        ModRtf rtf;
        // Runs before MostraFinestra, which opens the window by its name "frmRT_311" as a child of
        // proprietario, where findChild finds it.
        CollegaRelazioneTecnica(p.app, rtf);
        QWidget proprietario;
        p.app.Registro.MostraFinestra(QStringLiteral("frmRT_311"), QStringLiteral("Relazione Tecnica"), &proprietario);
        frmRT_311* f = proprietario.findChild<frmRT_311*>();
        QVERIFY(f != nullptr);
        // The report window is usable while the job window waits for it.
        QVERIFY(f->isEnabled());
        QVERIFY(f->Azione(QStringLiteral("mnuStp0"))->isEnabled());
        // Window modality blocks only the owner window while the report window stays enabled.
        QCOMPARE(f->windowModality(), Qt::WindowModal);
        const QString uscita = p.dir.filePath(QStringLiteral("Relazione"));
        // The output path has no extension; the file check below appends ".rtf". scegliFile
        // supplies the file choice, and AutoOpenWord "N" is set before the print is triggered.
        p.ui.scegliFile(uscita);
        p.app.AutoOpenWord = QStringLiteral("N");
        f->Azione(QStringLiteral("mnuStp0"))->trigger();
        // On failure the messages collected by p.ui are joined into the report.
        QVERIFY2(QFile::exists(uscita + QStringLiteral(".rtf")), qPrintable(p.ui.messaggi().join(QLatin1Char('\n'))));
        QCOMPARE(f->Azione(QStringLiteral("mnuStp0"))->text(), QStringLiteral("DPR n. 59/09"));
        f->close();
        // Processes the events queued by closing the window before ReportKill(rtf) is called.
        QApplication::processEvents();
        ReportKill(rtf);
    }
};

// QTEST_MAIN builds the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(frmRT_311QTest)
#include "frmRT_311QTest.moc"
