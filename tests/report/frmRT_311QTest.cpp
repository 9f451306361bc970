// The report window on a job from the master: caption, pages and navigation by the regional
// rule, the national print, and the job window's command that opens it by name.
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "report/forms/frmRT_311.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QToolBar>
#include <QtTest>

using namespace bv;
using namespace bv::test;

class frmRT_311QTest : public QObject {
    Q_OBJECT
private slots:
    void PagesByRuleAndNavigation() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        {
            frmRT_311 f(p.app, rtf);
            QVERIFY(f.windowTitle().startsWith(QStringLiteral("BV410 - Relazione Tecnica  - [")));
            QCOMPARE(f.PaginaCorrente(), 1);
            QCOMPARE(f.ContaPagine(), 9);
            QVERIFY(!f.Azione(QStringLiteral("Prev"))->isEnabled());
            f.Pagina(25);
            QCOMPARE(f.PaginaCorrente(), 9);
            QVERIFY(!f.Azione(QStringLiteral("Next"))->isEnabled());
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
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=5")), QString());
        frmRT_311 f(p.app, rtf);
        QCOMPARE(f.ContaPagine(), 11);
        QCOMPARE(f.Azione(QStringLiteral("mnuStp1"))->text(), QStringLiteral("Rel.Rispondenza DGR n. 46-11968"));
        QCOMPARE(f.Azione(QStringLiteral("mnuPage10"))->text(), QStringLiteral("Pagina 10 - &Regione Piemonte"));
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=9")), QString());
        f.Pagina(25);
        QCOMPARE(f.ContaPagine(), 10);
        QCOMPARE(f.PaginaCorrente(), 10);
        QCOMPARE(f.PaginaAttiva(), nullptr);
    }

    // "Indice" drops its menu of pages down under its button, as "Stampa" does, not at the
    // window's corner (the job from the master as shipped).
    void IndexMenuOpensUnderItsButton() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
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
            QCOMPARE(menu->pos(), pulsante->mapToGlobal(QPoint(0, pulsante->height())));
            menu->close();
        }
    }

    void PrintsTheNationalReportFromTheJobWindowsCommand() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        QCOMPARE(ScriviLavoroVerifiche(p.Job()), QString());
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0")), QString());
        ModRtf rtf;
        CollegaRelazioneTecnica(p.app, rtf);
        QWidget proprietario;
        p.app.Registro.MostraFinestra(QStringLiteral("frmRT_311"), QStringLiteral("Relazione Tecnica"), &proprietario);
        frmRT_311* f = proprietario.findChild<frmRT_311*>();
        QVERIFY(f != nullptr);
        // The report window is usable while the job window waits for it.
        QVERIFY(f->isEnabled());
        QVERIFY(f->Azione(QStringLiteral("mnuStp0"))->isEnabled());
        QCOMPARE(f->windowModality(), Qt::WindowModal);
        const QString uscita = p.dir.filePath(QStringLiteral("Relazione"));
        p.ui.scegliFile(uscita);
        p.app.AutoOpenWord = QStringLiteral("N");
        f->Azione(QStringLiteral("mnuStp0"))->trigger();
        QVERIFY2(QFile::exists(uscita + QStringLiteral(".rtf")), qPrintable(p.ui.messaggi().join(QLatin1Char('\n'))));
        QCOMPARE(f->Azione(QStringLiteral("mnuStp0"))->text(), QStringLiteral("DPR n. 59/09"));
        f->close();
        QApplication::processEvents();
        ReportKill(rtf);
    }
};

QTEST_MAIN(frmRT_311QTest)
#include "frmRT_311QTest.moc"
