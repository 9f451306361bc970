// The old-job browser driven as a user would, on a folder of old jobs made by the test and on
// the staged install as it ships (no old settings, no old job: the program's own folder).
// The old folders are never written: only their index is.
#include "common/ProgrammaProva.h"
#include "convert/forms/VecchiLavoriProgramma.h"
#include "convert/forms/frmUBvOpen.h"
#include "convert/support/VecchiLavoriProva.h"
#include "platform/ini/Ini.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace bv;

namespace {

QStringList Righe(const frmUBvOpen& f) {
    QStringList righe;
    for (int i = 0; i < f.lvwForm->topLevelItemCount(); ++i) righe << f.lvwForm->topLevelItem(i)->text(ColonneVecchiLavori::Nome);
    return righe;
}

QStringList Figli(const QTreeWidgetItem* nodo) {
    QStringList figli;
    for (int i = 0; nodo && i < nodo->childCount(); ++i) figli << nodo->child(i)->text(0);
    return figli;
}

QString Corrente(const frmUBvOpen& f) {
    return f.treForm->currentItem() ? f.treForm->currentItem()->data(0, RuoliVecchiLavori::Chiave).toString() : QString();
}

} // namespace

class VecchiLavoriQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> programma;
    QString lav;

    ImpostazioniVecchiLavori impostazioni() const {
        return {ini::CartellaImpostazioni(), programma->app.CartellaProgramma(), {}};
    }

private slots:
    void init() {
        programma = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.archivi = false});
        QVERIFY2(programma->Pronto(), qPrintable(programma->Errore()));
        // The older programs' jobs folder "Lav": two jobs, a drawings folder, a folder of
        // folders with no job.
        lav = programma->dir.filePath(QStringLiteral("vecchio/Lav"));
        QCOMPARE(test::CreaVecchioLavoro(lav, QStringLiteral("Rossi"), test::Progetto(QStringLiteral("Casa Rossi"))), QString());
        QCOMPARE(test::CreaVecchioLavoro(lav, QStringLiteral("Bianchi"),
                                         {QStringLiteral("Scuola"), QVariant(), QStringLiteral("Comune"), QVariant(),
                                          QVariant(), QVariant()}),
                 QString());
        QVERIFY(QDir(lav).mkpath(QStringLiteral("Archivio/2001")));
        QVERIFY(QDir(lav).mkpath(QStringLiteral("Vuota")));
        QVERIFY(QDir().mkpath(ini::CartellaImpostazioni()));
        QVERIFY(test::ScriviFile(ini::CartellaImpostazioni() + QStringLiteral("/Bv300.ini"),
                                 "[PERCORSI]\r\nINSTALLAZIONE=" + programma->dir.filePath(QStringLiteral("vecchio")).toUtf8() +
                                     "\\\r\n"));
    }
    void cleanup() { programma.reset(); }

    void opensOnTheOldJobsFolderAndListsItsJobs() {
        const auto prima = test::Impronte(lav);
        frmUBvOpen f(impostazioni());
        f.StartTree();
        QCOMPARE(f.CurPath(), lav + QLatin1Char('/'));
        f.show();
        // The tree opened along the folder, which is selected; its jobs are rows, not nodes.
        QCOMPARE(Corrente(f), lav);
        QCOMPARE(f.CurPath(), lav);
        QCOMPARE(f.staMain->currentMessage(), lav);
        QCOMPARE(Figli(f.treForm->currentItem()), QStringList({"Archivio", "Vuota"}));
        // "Archivio" has a subfolder and shows an expand button; "Vuota" none.
        QCOMPARE(f.treForm->currentItem()->child(0)->childCount(), 1);
        QCOMPARE(f.treForm->currentItem()->child(1)->childCount(), 0);
        QCOMPARE(Righe(f), QStringList({"Bianchi", "Rossi"}));
        QCOMPARE(f.lvwForm->currentItem(), f.lvwForm->topLevelItem(0));
        QTreeWidgetItem* rossi = f.lvwForm->topLevelItem(1);
        QCOMPARE(rossi->text(ColonneVecchiLavori::Edificio), QStringLiteral("Casa Rossi"));
        QCOMPARE(rossi->text(ColonneVecchiLavori::Recapito), QStringLiteral("Torino"));
        QCOMPARE(f.lvwForm->topLevelItem(0)->text(ColonneVecchiLavori::Indirizzo), QString());
        QCOMPARE(f.lvwForm->headerItem()->text(ColonneVecchiLavori::IndCommitt), QStringLiteral("Indirizzo"));
        QVERIFY(f.btnConverti->isEnabled());
        QVERIFY(f.mnuFile[VociFileVecchiLavori::Converti]->isEnabled());
        QVERIFY(QFile::exists(lav + QStringLiteral("/E00.db")));

        // "Converti lavoro" without a conversion: the user is told, the window stays, nothing
        // changes.
        programma->ui.pulisci();
        f.Funzioni(QStringLiteral("Copy"));
        QCOMPARE(programma->ui.messaggi(), QStringList({MessaggioConversioneNonDisponibile()}));
        QVERIFY(f.isVisible());
        QVERIFY(!f.Esito.convertito);
        auto dopo = test::Impronte(lav);
        QCOMPARE(dopo.remove(QStringLiteral("E00.db")), 1);
        QCOMPARE(dopo, prima);

        // A job added later shows after F5 in the list.
        QCOMPARE(test::CreaVecchioLavoro(lav, QStringLiteral("Alfa"), test::Progetto(QStringLiteral("Nuovo"))), QString());
        f.DbIndexLoad(false);
        QCOMPARE(Righe(f), QStringList({"Bianchi", "Rossi"}));
        QKeyEvent f5(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(f.lvwForm, &f5);
        QCOMPARE(Righe(f), QStringList({"Alfa", "Bianchi", "Rossi"}));

        // A folder without jobs: an empty list, the command off, a double-click does nothing.
        f.treForm->setCurrentItem(f.Nodo(lav + QStringLiteral("/Vuota")));
        QCOMPARE(f.CurPath(), lav + QStringLiteral("/Vuota"));
        QVERIFY(Righe(f).isEmpty());
        QVERIFY(!f.btnConverti->isEnabled());
        programma->ui.pulisci();
        f.Funzioni(QStringLiteral("Copy"));
        QVERIFY(programma->ui.eventi().isEmpty());
        QVERIFY(!QFile::exists(lav + QStringLiteral("/Vuota/E00.db")));

        // Collapsing a folder selects it and shows its jobs.
        QTreeWidgetItem* nodoLav = f.Nodo(lav);
        nodoLav->setExpanded(false);
        QCOMPARE(f.CurPath(), lav);
        QCOMPARE(Righe(f).size(), 3);

        f.Funzioni(QStringLiteral("Exit"));
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    void aConversionThatFailsKeepsTheWindowOpenOnTheSameFolder() {
        frmUBvOpen f(impostazioni());
        f.StartTree();
        f.show();
        QList<RichiestaConversione> richieste;
        bool riesce = false;
        f.Convertitore = [&](const RichiestaConversione& r) {
            richieste << r;
            return EsitoConversione{riesce, r.lavoro, riesce ? QStringLiteral("/tmp/E01x") : QString()};
        };
        f.lvwForm->setCurrentItem(f.lvwForm->topLevelItem(1));
        f.Funzioni(QStringLiteral("Copy"));
        QVERIFY(f.isVisible());
        QCOMPARE(f.CurPath(), lav);
        QCOMPARE(Righe(f).size(), 2);
        riesce = true;
        // A double-click on the list converts the selected job.
        emit f.lvwForm->itemDoubleClicked(f.lvwForm->topLevelItem(1), 0);
        QCOMPARE(richieste.size(), 2);
        QCOMPARE(richieste[1].cartella, lav);
        QCOMPARE(richieste[1].lavoro, QStringLiteral("Rossi"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(f.Esito.convertito);
        QCOMPARE(f.Esito.origine, QStringLiteral("Rossi"));
    }

    // A reading that lasts more than a moment shows a window naming the file, with
    // "Interrompi": the conversion is told to stop, and the window goes with the conversion.
    void aLongReadingShowsItselfAndCanBeStopped() {
        frmUBvOpen f(impostazioni());
        f.StartTree();
        f.show();
        const QString file = lav + QStringLiteral("/Rossi/Lavoro.edb");
        QList<bool> risposte;
        bool mostrata = false;
        f.Convertitore = [&](const RichiestaConversione& richiesta) {
            if (!richiesta.attesa) return EsitoConversione{};
            risposte << richiesta.attesa(file, 0); // a moment: no window
            if (f.dlgLettura) return EsitoConversione{};
            risposte << richiesta.attesa(file, 400);
            if (!f.dlgLettura) return EsitoConversione{};
            mostrata = f.dlgLettura->isVisible() &&
                       f.dlgLettura->labelText() == QStringLiteral("Lettura del file \"%1\" in corso...").arg(QDir::toNativeSeparators(file));
            const auto pulsanti = f.dlgLettura->findChildren<QPushButton*>();
            if (pulsanti.size() != 1 || pulsanti[0]->text() != QStringLiteral("Interrompi")) return EsitoConversione{};
            QTest::mouseClick(pulsanti[0], Qt::LeftButton);
            risposte << richiesta.attesa(file, 450);
            return EsitoConversione{};
        };
        f.Funzioni(QStringLiteral("Copy"));
        QCOMPARE(risposte, QList<bool>({true, true, false}));
        QVERIFY(mostrata);
        QVERIFY(!f.dlgLettura);
        QVERIFY(f.isVisible());
    }

    // As the install ships: no settings of the older programs, so the browser, titled in words
    // a user knows, starts in the user's documents, never in the install folder.
    void startsInTheUsersDocuments() {
        QFile::remove(ini::CartellaImpostazioni() + QStringLiteral("/Bv300.ini"));
        QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(documenti).isDir()) documenti = QDir::homePath();
        frmUBvOpen f(ImpostazioniDelProgramma());
        QCOMPARE(f.windowTitle(), QStringLiteral("Apri e converti un lavoro della versione precedente"));
        f.StartTree();
        QCOMPARE(QDir::cleanPath(f.CurPath()), QDir::cleanPath(documenti));
        QVERIFY(QDir::cleanPath(f.CurPath()) != QDir::cleanPath(programma->app.CartellaProgramma()));
    }

    // The install folder, which holds no old job; nothing is written there.
    void onTheStagedInstallAsShipped() {
        QFile::remove(ini::CartellaImpostazioni() + QStringLiteral("/Bv300.ini"));
        const QString installazione = programma->app.CartellaProgramma();
        frmUBvOpen f(impostazioni());
        f.StartTree();
        f.show();
        QCOMPARE(f.CurPath(), QDir::cleanPath(installazione));
        QCOMPARE(Corrente(f), QDir::cleanPath(installazione));
        QVERIFY(Righe(f).isEmpty());
        QVERIFY(!f.btnConverti->isEnabled());
        QVERIFY(!f.mnuFile[VociFileVecchiLavori::Converti]->isEnabled());
        QVERIFY(Figli(f.treForm->currentItem()).contains(QStringLiteral("Master")));
        QVERIFY(!QFile::exists(installazione + QStringLiteral("E00.db")));
        QVERIFY(programma->ui.eventi().isEmpty());
        f.Funzioni(QStringLiteral("Refresh"));
        QVERIFY(Righe(f).isEmpty());
        QVERIFY(!QFile::exists(installazione + QStringLiteral("E00.db")));
        QVERIFY(programma->ui.eventi().isEmpty());
    }
};

QTEST_MAIN(VecchiLavoriQTest)
#include "VecchiLavoriQTest.moc"
