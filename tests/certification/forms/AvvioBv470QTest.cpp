// The certification program of the install folder as staged, started as the building program
// starts it: on the working copy of a job that the building program's own code opened from a
// job file. It makes its database in the working folder, stores its window settings and ends
// when its window closes; the building program's next save packs its database into the job
// file. A damaged database, a path that is no working copy and a second instance are refused
// with their messages; an empty command line and a cancelled chooser end it quietly.
#include "common/ProgrammaProva.h"
#include "platform/db/Db.h"
#include "platform/ini/Ini.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace bv;

class AvvioBv470QTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> p;
    QString fileLavoro;

    QString Segnaposto() const { return p->finestra.doc.NomeTemp + ".tmp"; }
    QString Database() const { return p->finestra.doc.NomeTemp + "/Bv470.mdb"; }
    QString Registro() const { return p->cartella.Percorso("registro.txt"); }

    struct Esito {
        int codice = -1;
        QString errori;
    };
    // Starts the staged program with those arguments and waits for its end.
    Esito Avvia(const QStringList& argomenti, int attesaMs = 0, QProcess* processo = nullptr) {
        QProcess locale;
        QProcess& pr = processo ? *processo : locale;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BV_MODULI_REGISTRO", Registro());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Only the program's own messages reach the error output.
        env.insert("QT_LOGGING_RULES", "*.warning=false");
        env.insert("XDG_RUNTIME_DIR", p->cartella.Percorso("runtime"));
        if (attesaMs > 0) env.insert("BV_MODULI_ATTESA_MS", QString::number(attesaMs));
        pr.setProcessEnvironment(env);
        pr.setWorkingDirectory(p->cartella.Temporanea());
        pr.start(QStringLiteral(BV_STAGE_DIR "/Bv470"), argomenti);
        Esito e;
        if (processo) return e;
        if (!pr.waitForFinished(60000)) {
            pr.kill();
            pr.waitForFinished();
            return e;
        }
        e.codice = pr.exitStatus() == QProcess::NormalExit ? pr.exitCode() : -2;
        e.errori = QString::fromLocal8Bit(pr.readAllStandardError());
        return e;
    }
    QByteArray Contenuto(const QString& percorso) {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() {
        QVERIFY(QFile::exists(BV_STAGE_DIR "/Bv470"));
        test::OpzioniProva o;
        o.lavoro = test::Lavoro::SoloFinestra;
        p = std::make_unique<test::ProgrammaProva>(o);
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        QVERIFY(QDir().mkpath(p->cartella.Percorso("runtime")));
        QFile::setPermissions(p->cartella.Percorso("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The job is opened from a job file, as a user opens one: a working copy in the
        // temporary folder, its placeholder and its register entry.
        fileLavoro = p->CreaLavoro("Casa D'Amico.E01");
        QCOMPARE(p->app.Main, static_cast<FinestraLavoro*>(&p->finestra));
        p->app.ApriLavoro(fileLavoro);
        QVERIFY(p->finestra.doc.Conn());
        QVERIFY(QFile::exists(Segnaposto()));
        QCOMPARE(p->VoceRegistroCopie(QFileInfo(p->finestra.doc.NomeTemp).fileName()), fileLavoro);
    }
    void cleanupTestCase() {
        if (p) p->finestra.doc.Update = false;
        p.reset();
    }

    void opensTheJobAndItsDatabaseTravelsWithTheJobFile() {
        QVERIFY(!QFile::exists(Database()));
        const Esito e = Avvia({Segnaposto()});
        QCOMPARE(e.errori, QString());
        QCOMPARE(e.codice, 0);
        // Started once, on the placeholder.
        const QStringList righe = QString::fromUtf8(Contenuto(Registro())).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(righe.size(), 1);
        QCOMPARE(righe[0].split('\t').mid(2), QStringList{Segnaposto()});
        {
            db::Database d;
            QCOMPARE(db::ApriDatabase(d, Database(), true), int(db::DatabaseAperto));
            QCOMPARE(db::LeggiValore(d, "SELECT Versione FROM Versione").toDouble(), 3.1);
        }
        // Its window settings are in its own section of the shared settings file (the toolbar
        // style the window sets at loading: labels to the right, large icons).
        QCOMPARE(ini::LeggiIni("Bv410.ini", "Options470", "ToolbarType"), QStringLiteral("1"));
        QCOMPARE(ini::LeggiIni("Bv410.ini", "Options470", "WindowState"), QStringLiteral("0"));

        // The building program's save packs it into the job file.
        p->finestra.doc.Update = true;
        QVERIFY(p->finestra.doc.SaveDoc(true, false));
        QStringList voci;
        QCOMPARE(zip::ElencoVoci(fileLavoro, voci), 0);
        QVERIFY2(voci.contains("Bv470.mdb"), qPrintable(voci.join(',')));

        // Opened again, it finds what it made.
        const QByteArray prima = Contenuto(Database());
        QCOMPARE(Avvia({"\"" + Segnaposto() + "\""}).codice, 0);
        QVERIFY(QFile::exists(Database()));
        QCOMPARE(Contenuto(Database()).size(), prima.size());
    }

    void aDamagedDatabaseIsRefusedAndKept() {
        QFile::remove(Database());
        {
            QFile f(Database());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'z'));
        }
        const Esito e = Avvia({Segnaposto()});
        QCOMPARE(e.codice, 1);
        QVERIFY2(e.errori.startsWith("Problemi in apertura lavoro \r\n" + Database()), qPrintable(e.errori));
        QCOMPARE(Contenuto(Database()), QByteArray(4096, 'z'));
        QFile::remove(Database());
    }

    void commandLinesThatNameNoWorkingCopy() {
        QCOMPARE(Avvia({}).codice, 0);
        // Nobody at the screen: the chooser is cancelled.
        QCOMPARE(Avvia({"!"}).codice, 0);
        const Esito e = Avvia({fileLavoro});
        QCOMPARE(e.codice, 1);
        QVERIFY2(e.errori.startsWith("Lavoro non valido o inesistente.\r\n" + fileLavoro), qPrintable(e.errori));
        QVERIFY(!QFile::exists(Database()));
        QVERIFY(!QFile::exists(QFileInfo(fileLavoro).path() + "/Casa D'Amico/Bv470.mdb"));
    }

    void aSecondInstanceIsRefused() {
        QProcess primo;
        Avvia({Segnaposto()}, 6000, &primo);
        QVERIFY(primo.waitForStarted());
        // The first holds its lock once it has made the database of the job.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Database()), 20000);
        const Esito e = Avvia({Segnaposto()});
        QCOMPARE(e.codice, 1);
        QVERIFY2(e.errori.contains("Programma già attivo"), qPrintable(e.errori));
        QVERIFY(primo.waitForFinished(60000));
        QCOMPARE(primo.exitCode(), 0);
    }
};

QTEST_MAIN(AvvioBv470QTest)
#include "AvvioBv470QTest.moc"
