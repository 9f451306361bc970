// The two programs on one job: the building program's own code opens a job from its job file;
// the certification program of the install folder, started as the building program starts it,
// imports the job, and at its closing writes back what the certifier changed; the building
// program changes the job meanwhile and saves it. The job file then holds both programs'
// latest values.
#include "common/ProgrammaProva.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace bv;

class CollegamentoBv470QTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> p;
    QString fileLavoro;

    QString Segnaposto() const { return p->finestra.doc.NomeTemp + ".tmp"; }
    QString Database() const { return p->finestra.doc.NomeTemp + "/Bv470.mdb"; }

    // Starts the staged certification program on the job and waits for its end (its window
    // closes by itself); "" when it ended well, else what it said.
    QString AvviaCertificazione() {
        QProcess pr;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BV_MODULI_REGISTRO", p->cartella.Percorso("registro.txt"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_LOGGING_RULES", "*.warning=false");
        env.insert("XDG_RUNTIME_DIR", p->cartella.Percorso("runtime"));
        pr.setProcessEnvironment(env);
        pr.setWorkingDirectory(p->cartella.Temporanea());
        pr.start(QStringLiteral(BV_STAGE_DIR "/Bv470"), {Segnaposto()});
        if (!pr.waitForFinished(60000)) {
            pr.kill();
            pr.waitForFinished();
            return "non terminato";
        }
        const QString errori = QString::fromLocal8Bit(pr.readAllStandardError());
        if (pr.exitStatus() != QProcess::NormalExit || pr.exitCode() != 0) return "codice " + QString::number(pr.exitCode()) + ": " + errori;
        return errori;
    }
    QVariant Valore(db::Database& d, const QString& sql) { return db::LeggiValore(d, sql); }

private slots:
    void initTestCase() {
        QVERIFY(QFile::exists(BV_STAGE_DIR "/Bv470"));
        test::OpzioniProva o;
        o.lavoro = test::Lavoro::SoloFinestra;
        p = std::make_unique<test::ProgrammaProva>(o);
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        QVERIFY(QDir().mkpath(p->cartella.Percorso("runtime")));
        QFile::setPermissions(p->cartella.Percorso("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        fileLavoro = p->CreaLavoro("Casa Rossi.E01");
        p->app.ApriLavoro(fileLavoro);
        QVERIFY(p->finestra.doc.Conn());
    }
    void cleanupTestCase() {
        if (p) p->finestra.doc.Update = false;
        p.reset();
    }

    void bothProgramsLatestValuesReachTheJobFile() {
        // The building job: one zone with its plant row, a certifier.
        db::Database& job = p->Job();
        QCOMPARE(db::EseguiScript(job, R"(
            UPDATE Dati_Comune SET Comune='Torino', Gradi_Giorno=2100;
            INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, VOLUME_LORDO, SUP_EST_LORDA_PR) VALUES (1, 1, 'Alloggio', 600, 540);
            INSERT INTO Rendimenti (ID_ZONA, DatiMill, DatiAnnoC) VALUES (1, 600, '1970');
            INSERT INTO RT_Profess (TipoProf, Cognome) VALUES ('CR_Certif', 'Neri');)"),
                 QString());

        // First opening: the import.
        QCOMPARE(AvviaCertificazione(), QString());
        {
            db::Database cert;
            QCOMPARE(db::ApriDatabase(cert, Database()), int(db::DatabaseAperto));
            QCOMPARE(Valore(cert, "SELECT COUNT(*) FROM Certificato").toInt(), 2);
            QCOMPARE(Valore(cert, "SELECT DatiMill FROM Certificato WHERE IdZona=1").toDouble(), 600.0);
            QCOMPARE(Valore(cert, "SELECT ComuneL FROM Lavoro").toString(), QString("Torino"));
            // The certifier's work of that session (as the zone editor saves it).
            QCOMPARE(db::EseguiScript(cert, R"(
                UPDATE Certificato SET DatiMill=700 WHERE IdZona=1;
                DELETE FROM RT_Profess WHERE TipoProf='CR_Certif';
                INSERT INTO RT_Profess (TipoProf, Cognome) VALUES ('CR_Certif', 'Bruni');)"),
                     QString());
        }
        // Meanwhile the building program changes the construction year.
        QCOMPARE(db::EseguiComando(job, "UPDATE Rendimenti SET DatiAnnoC='1999' WHERE ID_ZONA=1", 1), QString());

        // Next opening and closing: the import keeps the certifier's thousandths, the write-back
        // takes them and the certifier into the building job, and keeps its year.
        QCOMPARE(AvviaCertificazione(), QString());
        QCOMPARE(Valore(job, "SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1").toDouble(), 700.0);
        QCOMPARE(Valore(job, "SELECT DatiAnnoC FROM Rendimenti WHERE ID_ZONA=1").toString(), QString("1999"));

        // The building program saves: the job file holds both databases with both programs'
        // latest values.
        p->finestra.doc.Update = true;
        QVERIFY(p->finestra.doc.SaveDoc(true, false));
        QTemporaryDir estratto;
        QCOMPARE(zip::Decomprimi(fileLavoro, estratto.path()), 0);
        db::Database salvato, certSalvato;
        QCOMPARE(db::ApriDatabase(salvato, estratto.filePath("Bv410.mdb"), true), int(db::DatabaseAperto));
        QCOMPARE(db::ApriDatabase(certSalvato, estratto.filePath("Bv470.mdb"), true), int(db::DatabaseAperto));
        QCOMPARE(Valore(salvato, "SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1").toDouble(), 700.0);
        QCOMPARE(Valore(salvato, "SELECT DatiAnnoC FROM Rendimenti WHERE ID_ZONA=1").toString(), QString("1999"));
        QCOMPARE(Valore(salvato, "SELECT group_concat(Cognome) FROM RT_Profess WHERE TipoProf='CR_Certif'").toString(), QString("Bruni"));
        QCOMPARE(Valore(certSalvato, "SELECT DatiMill FROM Certificato WHERE IdZona=1").toDouble(), 700.0);
        QCOMPARE(Valore(certSalvato, "SELECT DatiAnnoC FROM Certificato WHERE IdZona=1").toString(), QString("1999"));
    }
};

QTEST_MAIN(CollegamentoBv470QTest)
#include "CollegamentoBv470QTest.moc"
