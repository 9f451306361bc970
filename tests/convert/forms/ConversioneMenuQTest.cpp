// An old job converted from the building program's menu, as a user does it: "Apri vecchi
// lavori" opens the browser on the older programs' jobs folder, "Converti lavoro" converts
// the selected job, the converted job opens at the current release and is saved under a
// name. The program runs as Bv410 starts it, on the staged install folder as shipped (its
// template, archives and climate archive); the old job is the release-5 fixture of the
// conversion's tests. A job that cannot be converted is refused with its step and reason,
// and nothing is opened or left behind.
#include "app/Bv410/ProgrammaBv410.h"
#include "common/Modale.h"
#include "common/ModuliProva.h"
#include "convert/ConversioneVecchiLavori.h"
#include "convert/forms/frmUBvOpen.h"
#include "convert/support/GeneraLavoro.h"
#include "convert/support/VecchiLavoriProva.h"
#include "convert/VersioneLavoro.h"
#include "platform/db/Db.h"
#include "platform/files/File.h"
#include "platform/ini/Ini.h"
#include "platform/ui/UiScriptata.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/forms/frmBvJob.h"

#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace bv;

class ConversioneMenuQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    ui::UiScriptata ui;
    std::unique_ptr<ProgrammaBv410> app;
    QString lav;

    // The browser as the user drives it: the job's row selected, "Converti lavoro"; the status
    // texts shown on the way are collected.
    void converti(const QString& lavoro, QStringList& stati, bool& aperto, bool& chiuso) {
        test::QuandoModale([&, lavoro](QWidget* w) {
            auto* b = qobject_cast<frmUBvOpen*>(w);
            aperto = b != nullptr;
            if (!b) {
                w->close();
                return;
            }
            // The start folder is the jobs folder of the older programs' settings.
            if (QDir(b->CurPath()) != QDir(lav)) {
                b->reject();
                return;
            }
            connect(b->staMain, &QStatusBar::messageChanged, b, [&stati](const QString& s) { stati << s; });
            for (int i = 0; i < b->lvwForm->topLevelItemCount(); ++i)
                if (b->lvwForm->topLevelItem(i)->text(ColonneVecchiLavori::Nome) == lavoro)
                    b->lvwForm->setCurrentItem(b->lvwForm->topLevelItem(i));
            b->btnConverti->trigger();
            chiuso = !b->isVisible();
            if (b->isVisible()) b->Funzioni(QStringLiteral("Exit"));
        });
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        qputenv("BV_CONFIG_DIR", dir.filePath("config").toUtf8());
        qputenv("BV_TEMP_DIR", dir.filePath("temp").toUtf8());
        qputenv("HOME", dir.filePath("casa").toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath("casa/.local/share").toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath("casa/.config").toUtf8());
        QDir().mkpath(dir.filePath("casa"));
        // The install's sibling programs the user may have open do not count.
        test::SimulaModuli();
        app = std::make_unique<ProgrammaBv410>();
        app->ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
        app->ImpostaExeName(QStringLiteral("Bv410"));
        app->LeggiFileINI();
        PreparaCartelleUtente(*app);
        QVERIFY(ApriArchivi(*app));

        // The older programs installed in "vecchio": their jobs folder "Lav" holds a job of
        // release 5 with a drawing's folder, and a job whose main database is damaged.
        lav = dir.filePath(QStringLiteral("vecchio/Lav"));
        const QString rossi = QStringLiteral("ROSSI D'AMICO");
        QCOMPARE(test::CreaVecchioLavoro(lav, rossi, test::Progetto(QStringLiteral("Casa Rossi"))), QString());
        QCOMPARE(test::GeneraVecchioLavoro(lav + QLatin1Char('/') + rossi + QStringLiteral("/Lavoro.edb"), 5), QString());
        QVERIFY(QDir(lav).mkpath(rossi + QStringLiteral("/PIANO TERRA")));
        QVERIFY(test::ScriviFile(lav + QLatin1Char('/') + rossi + QStringLiteral("/PIANO TERRA/SFONDO.DAT"), "1,2,3\n"));
        QCOMPARE(test::CreaVecchioLavoro(lav, QStringLiteral("GUASTO"), test::Progetto(QStringLiteral("Casa Verdi"))), QString());
        QVERIFY(test::ScriviFile(lav + QStringLiteral("/GUASTO/Lavoro.edb"), "non un database"));
        QVERIFY(QDir().mkpath(ini::CartellaImpostazioni()));
        QVERIFY(test::ScriviFile(ini::CartellaImpostazioni() + QStringLiteral("/Bv300.ini"),
                                 "[PERCORSI]\r\nINSTALLAZIONE=" + dir.filePath(QStringLiteral("vecchio")).toUtf8() + "\\\r\n"));
    }
    void cleanupTestCase() { app.reset(); }

    void anOldJobIsConvertedOpenedAtTheCurrentReleaseAndSaved() {
        auto f = std::make_unique<frmBvJob>(*app);
        f->Termina = [](bool) {};
        f->show();
        QSignalSpy avvio(f.get(), &frmBvJob::AvvioConcluso);
        f->MainActivate(QString(), true);
        QVERIFY(avvio.wait(5000));
        QVERIFY(!app->Docs.isEmpty());
        const auto prima = test::Impronte(lav + QStringLiteral("/ROSSI D'AMICO"));

        QAction* voce = f->Azione(QStringLiteral("mnuVecchiLavori"));
        QVERIFY(voce);
        QStringList stati;
        bool aperto = false, chiuso = false;
        converti(QStringLiteral("ROSSI D'AMICO"), stati, aperto, chiuso);
        const QString file = app->PathLavori + QStringLiteral("Rossi convertito.E01");
        ui.scegliFile(file);
        ui.pulisci();
        voce->trigger();
        QVERIFY(aperto);
        QVERIFY(chiuso);
        const QString p = QStringLiteral("Conversione : ") + QDir::toNativeSeparators(lav + QStringLiteral("/ROSSI D'AMICO"));
        QVERIFY2(stati.contains(p + QStringLiteral(" (Recupero iniziale)")), qPrintable(stati.join('\n')));
        QVERIFY2(stati.contains(p + QStringLiteral(" - Terminata")), qPrintable(stati.join('\n')));

        // Open, at the current release, saved under the name chosen.
        QVERIFY2(!app->Docs.isEmpty(), qPrintable(ui.messaggi().join('\n')));
        clsBvDoc& doc = f->Documento();
        QCOMPARE(doc.NomeLavoro, file);
        QVERIFY(QFile::exists(file));
        QVERIFY(doc.Conn());
        QCOMPARE(db::LeggiNumero(*doc.Conn(), "SELECT Release FROM Calcoli"), double(ReleaseCorrente));
        QCOMPARE(db::LeggiNumero(*doc.Conn(), "SELECT COUNT(*) FROM Calcoli"), 1.0);
        // The working copy holds the drawing's folder of the old job.
        QVERIFY(QFile::exists(doc.NomeTemp + QStringLiteral("/PIANO TERRA/SFONDO.DAT")));
        // The old job is as it was.
        QCOMPARE(test::Impronte(lav + QStringLiteral("/ROSSI D'AMICO")), prima);
        QVERIFY2(!ui.mostrato(QStringLiteral("non riuscita")), qPrintable(ui.messaggi().join('\n')));

        // A job whose database cannot be read: the step and the reason are told, the browser
        // stays open, nothing is opened and no working folder is left behind.
        f->mnuChiudi_Click();
        QVERIFY(app->Docs.isEmpty());
        const QStringList temporanei = QDir(files::CartellaTemp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        stati.clear();
        aperto = chiuso = false;
        converti(QStringLiteral("GUASTO"), stati, aperto, chiuso);
        ui.pulisci();
        voce->trigger();
        QVERIFY(aperto);
        QVERIFY(!chiuso);
        QVERIFY(app->Docs.isEmpty());
        const QString errore = ui.messaggi().join('\n');
        QVERIFY2(ui.mostrato(QStringLiteral("non riuscita al passo 5")), qPrintable(errore));
        QVERIFY2(errore.contains(QDir::toNativeSeparators(lav + QStringLiteral("/GUASTO/Lavoro.edb"))), qPrintable(errore));
        QCOMPARE(QDir(files::CartellaTemp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), temporanei);
        f->close();
    }
};

QTEST_MAIN(ConversioneMenuQTest)
#include "ConversioneMenuQTest.moc"
