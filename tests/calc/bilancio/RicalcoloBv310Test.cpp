// The recalculation letter of the calculation program, run as the building program runs it:
// exit statuses, the reasons on standard error, the job written whole or not at all, also
// when the program is killed while it works.

#include "calc/Calcolo.h"
#include "calc/ErroreLavoro.h"

#include "LavoroBilancio.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace bv::calc::test {
namespace {

class RicalcoloBv310Test : public LavoroBilancioTest {
protected:
    struct Uscita {
        int stato = -1;
        QString errore;
    };

    // The test's environment with a runtime folder of its own, so that nothing but the
    // program's own words reach its standard error.
    static QProcessEnvironment Ambiente() {
        static QTemporaryDir esecuzione;
        QFile::setPermissions(esecuzione.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
        a.insert(QStringLiteral("XDG_RUNTIME_DIR"), esecuzione.path());
        return a;
    }

    // Runs the program on the job of the folder with these arguments after the placeholder.
    static Uscita Esegui(const QString& cartella, const QStringList& argomenti,
                         const QString& programma = QStringLiteral(BV_STAGE_DIR "/Bv310")) {
        QFile segnaposto(cartella + QStringLiteral(".tmp"));
        if (!segnaposto.exists() && segnaposto.open(QIODevice::WriteOnly)) segnaposto.close();
        QProcess p;
        p.setProcessEnvironment(Ambiente());
        p.start(programma, QStringList{cartella + QStringLiteral(".tmp")} + argomenti);
        Uscita u;
        if (!p.waitForFinished(60000)) return u;
        u.stato = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        u.errore = QString::fromUtf8(p.readAllStandardError());
        return u;
    }

    // The tables of the job database of a folder.
    static QStringList TabelleDi(const QString& cartella) {
        db::Database altro;
        if (db::ApriDatabase(altro, cartella + QStringLiteral("/Bv410.mdb")) != db::DatabaseAperto) return {QStringLiteral("?")};
        return Tabelle(altro);
    }
};

TEST_F(RicalcoloBv310Test, ExitStatusesAndMessages) {
    const QString cartella = dir.path();
    const Uscita riuscita = Esegui(cartella, {QStringLiteral("T")});
    EXPECT_EQ(riuscita.stato, 0) << qPrintable(riuscita.errore);
    EXPECT_NEAR(Mese("QH", 1), 6673.41, 0.005);

    // A refusal: exit 3, the reasons one a line, the job as it was.
    esegui(QStringLiteral("UPDATE Zone SET APPORTI=NULL, TEMP_INT=NULL"));
    esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QH=1"));
    const QStringList prima = Tabelle();
    const auto byte = [&] {
        QFile f(cartella + QStringLiteral("/Bv410.mdb"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray file = byte();
    const Uscita rifiutata = Esegui(cartella, {QStringLiteral("T")});
    EXPECT_EQ(rifiutata.stato, 3);
    EXPECT_TRUE(byte() == file);
    EXPECT_EQ(rifiutata.errore.toStdString(), std::string("Zona 1: temperatura interna invernale mancante.\n"
                                               "Zona 1: apporti interni mancanti.\n"));
    EXPECT_EQ(Tabelle(), prima);

    // "D" writes nothing; a bad command line is refused.
    EXPECT_EQ(Esegui(cartella, {QStringLiteral("D")}).stato, 0);
    EXPECT_EQ(Tabelle(), prima);
    EXPECT_EQ(Esegui(cartella, {QStringLiteral("T"), QStringLiteral("X")}).stato, 2);
    EXPECT_EQ(Esegui(cartella, {QStringLiteral("Q")}).stato, 2);
    EXPECT_EQ(Tabelle(), prima);
}

// The recalculation is the calculation program's own: from an install whose window program is
// missing it computes, and refuses, as from the staged one, while a letter that opens a window
// is refused, in Italian, for the missing window program.
TEST_F(RicalcoloBv310Test, TheRecalculationRunsWithoutTheWindowProgram) {
    // The staged install with the calculation program copied and its window program left out;
    // every other file and folder linked (the building library among them).
    const QTemporaryDir installazione;
    ASSERT_TRUE(installazione.isValid());
    const QDir stage(QStringLiteral(BV_STAGE_DIR));
    for (const QFileInfo& voce : stage.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString arrivo = installazione.filePath(voce.fileName());
        if (voce.fileName() == QLatin1String("Bv310Finestre")) continue;
        if (voce.fileName() == QLatin1String("Bv310")) {
            ASSERT_TRUE(QFile::copy(voce.filePath(), arrivo));
            ASSERT_TRUE(QFile::setPermissions(arrivo, voce.permissions()));
        } else
            ASSERT_TRUE(QFile::link(voce.absoluteFilePath(), arrivo));
    }
    const QString programma = installazione.filePath(QStringLiteral("Bv310"));
    const QString cartella = dir.path();

    const Uscita riuscita = Esegui(cartella, {QStringLiteral("T")}, programma);
    EXPECT_EQ(riuscita.stato, 0) << qPrintable(riuscita.errore);
    EXPECT_EQ(riuscita.errore, QString());
    // January's heating need of the job, as ExitStatusesAndMessages checks it; and every
    // table as the staged program writes it.
    EXPECT_NEAR(Mese("QH", 1), 6673.41, 0.005);
    const QStringList scritte = Tabelle();
    EXPECT_EQ(Esegui(cartella, {QStringLiteral("T")}).stato, 0);
    EXPECT_EQ(Tabelle(), scritte);

    esegui(QStringLiteral("UPDATE Zone SET TEMP_INT=NULL"));
    const QStringList prima = Tabelle();
    const Uscita rifiutata = Esegui(cartella, {QStringLiteral("T")}, programma);
    EXPECT_EQ(rifiutata.stato, 3);
    EXPECT_EQ(rifiutata.errore.toStdString(), std::string("Zona 1: temperatura interna invernale mancante.\n"));
    EXPECT_EQ(Tabelle(), prima);

    const Uscita finestra = Esegui(cartella, {QStringLiteral("R")}, programma);
    EXPECT_EQ(finestra.stato, 2);
    EXPECT_TRUE(finestra.errore.startsWith(QStringLiteral("Bv310 - Programma di calcolo: impossibile avviare ") +
                                           installazione.filePath(QStringLiteral("Bv310Finestre"))))
        << qPrintable(finestra.errore);
    EXPECT_EQ(Tabelle(), prima);
}

TEST_F(RicalcoloBv310Test, ImpossibleInputsExitThreeWithTheJobUnchangedByteForByte) {
    struct Caso {
        std::vector<const char*> sql;
        const char* messaggio;
    };
    const Caso casi[] = {
        {{"UPDATE StrOpache SET Uccr=10.5"}, "Struttura P1: trasmittanza impossibile (10,5)."},
        {{"UPDATE StrOpache SET Upotenza=50"}, "Struttura P1: trasmittanza impossibile (50)."},
        {{"UPDATE Finestre SET U_W_senzaPT=1e300"}, "Finestra F1: trasmittanza impossibile (1E+300)."},
        {{"INSERT INTO Ponti_T (P_T, Tp, U_C) VALUES (1, 'T', 12)",
          "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC) VALUES (1, 3, 'Z', 1, 4)"},
         "Ponte termico Z1: trasmittanza impossibile (12)."},
        {{"INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
          "VALUES (9, 4, 2, 'Bagno', 3, 20)"},
         "Locale Bagno: la zona 4 non esiste."},
        {{"UPDATE Locali_Inv SET Ricambi_C=50.5"}, "Locale Soggiorno (zona 1): ricambi d'aria non ammissibili."},
        {{"UPDATE Prospetti_Locali SET SUPERF_CALC=-460 WHERE TIPO_ELEMENTO='F'"},
         "Elemento P1 del locale Soggiorno: superficie minore di quella degli elementi inseriti."},
        {{"UPDATE Caldaia SET TIPO_COMBU=9 WHERE ID_ZONA=0"}, "Impianto dell'edificio: combustibile non indicato."},
        {{"UPDATE Dati_Climatici SET GEN=1e308 WHERE VARIABILE='H_180'"},
         "Dati climatici di gennaio: irraggiamento H_180 impossibile (1E+308)."},
        {{"UPDATE Rendimenti SET FabbGG=1e308 WHERE ID_ZONA=1"},
         "Zona 1: fabbisogno giornaliero di acqua calda sanitaria impossibile (1E+308)."},
        {{"UPDATE StrOpache SET Uccr=1e999"}, "Struttura P1: trasmittanza impossibile (infinito)."},
        {{"UPDATE Telai SET F_Trasm=1.2"}, "Finestra F1: fattore solare impossibile (1,2)."},
        {{"UPDATE StrOpache SET Colore=5"}, "Struttura P1: colore non ammesso (5)."},
        {{"UPDATE StrOpache SET TipoTrasm='U', TempEsterna=7.5", "UPDATE Calcoli SET TEMP_OUT_ADOTTATA=NULL"},
         "Elemento P1 del locale Soggiorno: temperatura interna o esterna di progetto del lavoro mancante (serve al fattore b "
         "verso l'ambiente non riscaldato)."},
        {{"UPDATE StrOpache SET Uccr='nan'"}, "Struttura P1: trasmittanza impossibile (non numerico)."},
    };
    job.Chiudi();
    const QString originale = dir.filePath(QStringLiteral("Bv410.mdb"));
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        const QString cartella = dir.filePath(QStringLiteral("caso%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(cartella));
        ASSERT_TRUE(QFile::copy(originale, cartella + QStringLiteral("/Bv410.mdb")));
        {
            db::Database lavoro;
            ASSERT_EQ(db::ApriDatabase(lavoro, cartella + QStringLiteral("/Bv410.mdb")), db::DatabaseAperto);
            for (const char* sql : c.sql) ASSERT_EQ(db::EseguiComando(lavoro, QString::fromUtf8(sql), 0), QString());
        }
        const auto byte = [&] {
            QFile f(cartella + QStringLiteral("/Bv410.mdb"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray prima = byte();
        ASSERT_FALSE(prima.isEmpty());
        const Uscita u = Esegui(cartella, {QStringLiteral("T")});
        EXPECT_EQ(u.stato, 3);
        EXPECT_EQ(u.errore.toStdString(), std::string(c.messaggio) + "\n");
        EXPECT_TRUE(byte() == prima);
    }
}

TEST_F(RicalcoloBv310Test, AKillAtAnyInstantLeavesTheJobWholeOrAsItWas) {
    // The job before and after a recalculation.
    const QStringList prima = Tabelle();
    QStringList dopo;
    {
        db::Transazione t(job);
        ASSERT_TRUE(CalcolaEScrivi(job, libreria).Riuscito());
        dopo = Tabelle();
        t.Annulla();
    }
    ASSERT_EQ(Tabelle(), prima);
    ASSERT_NE(dopo, prima);
    job.Chiudi();
    const QString originale = dir.filePath(QStringLiteral("Bv410.mdb"));

    // How long a whole run takes; kills spread over it.
    const QString misura = dir.filePath(QStringLiteral("misura"));
    ASSERT_TRUE(QDir().mkpath(misura));
    ASSERT_TRUE(QFile::copy(originale, misura + QStringLiteral("/Bv410.mdb")));
    QElapsedTimer tempo;
    tempo.start();
    ASSERT_EQ(Esegui(misura, {QStringLiteral("T")}).stato, 0);
    const qint64 durata = tempo.elapsed();
    EXPECT_EQ(TabelleDi(misura), dopo);

    int interi = 0, intatti = 0;
    for (int i = 0; i < 8; ++i) {
        const QString cartella = dir.filePath(QStringLiteral("uccisione%1").arg(i));
        ASSERT_TRUE(QDir().mkpath(cartella));
        ASSERT_TRUE(QFile::copy(originale, cartella + QStringLiteral("/Bv410.mdb")));
        QFile segnaposto(cartella + QStringLiteral(".tmp"));
        ASSERT_TRUE(segnaposto.open(QIODevice::WriteOnly));
        segnaposto.close();
        QProcess p;
        p.setProcessEnvironment(Ambiente());
        p.start(QStringLiteral(BV_STAGE_DIR "/Bv310"), {cartella + QStringLiteral(".tmp"), QStringLiteral("T")});
        ASSERT_TRUE(p.waitForStarted());
        QThread::usleep(static_cast<unsigned long>(durata * 1000 * i / 7));
        p.kill();
        p.waitForFinished();
        const QStringList stato = TabelleDi(cartella);
        const bool intero = stato == dopo, intatto = stato == prima;
        EXPECT_TRUE(intero || intatto) << "kill after " << durata * i / 7 << " ms";
        interi += intero ? 1 : 0;
        intatti += intatto ? 1 : 0;
    }
    EXPECT_GT(intatti, 0);
}

TEST_F(RicalcoloBv310Test, BesideAWritingBuildingProgramItWaitsOrGivesUpInItalian) {
    const QString cartella = dir.path();
    const QStringList prima = Tabelle();
    // The building program (another connection) is saving: it holds the write lock.
    db::Database edificio;
    ASSERT_EQ(db::ApriDatabase(edificio, cartella + QStringLiteral("/Bv410.mdb")), db::DatabaseAperto);
    const auto salva = [&] {
        return db::EseguiComando(edificio, db::Istruzione(QStringLiteral("UPDATE Zone SET TEMP_INT=TEMP_INT")), -1);
    };
    const auto avvia = [&](QProcess& p) {
        QFile segnaposto(cartella + QStringLiteral(".tmp"));
        if (!segnaposto.exists() && segnaposto.open(QIODevice::WriteOnly)) segnaposto.close();
        p.setProcessEnvironment(Ambiente());
        p.start(QStringLiteral(BV_STAGE_DIR "/Bv310"), {cartella + QStringLiteral(".tmp"), QStringLiteral("T")});
        return p.waitForStarted();
    };

    // A save that ends within the wait: the recalculation waits for it and is done.
    {
        db::Transazione t(edificio);
        ASSERT_TRUE(t.Attiva()) << t.Errore().toStdString();
        ASSERT_EQ(salva(), QString());
        QProcess p;
        ASSERT_TRUE(avvia(p));
        QThread::msleep(1000);
        EXPECT_EQ(p.state(), QProcess::Running); // still waiting for the save
        ASSERT_EQ(t.Conferma(), QString());
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    EXPECT_NEAR(Mese("QH", 1), 6673.41, 0.005);

    // A save that does not end: the recalculation gives up, says why in Italian and leaves the
    // job as it was.
    esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QH=1"));
    const QStringList scritte = Tabelle();
    {
        db::Transazione t(edificio);
        ASSERT_TRUE(t.Attiva());
        ASSERT_EQ(salva(), QString());
        QProcess p;
        ASSERT_TRUE(avvia(p));
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 4);
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).toStdString(),
                  "Il lavoro è in uso: il programma principale vi sta salvando dei dati e non ha terminato in tempo; nulla è "
                  "stato scritto nel lavoro, che è rimasto com'era.\n"
                  "Riprovare quando il programma principale ha terminato il salvataggio.\n");
    }
    EXPECT_EQ(Tabelle(), scritte);
    EXPECT_NE(Tabelle(), prima);
}

// The building program only reading the job (as its save does, packing the database under its
// read lock) beyond the recalculation's wait: the recalculation cannot write its results, says
// that the building program is reading the job (not saving into it) and leaves the job as it was.
TEST_F(RicalcoloBv310Test, BesideAReadingBuildingProgramItSaysItIsReading) {
    const QString cartella = dir.path();
    const QStringList prima = Tabelle();
    db::Database edificio;
    ASSERT_EQ(db::ApriDatabase(edificio, cartella + QStringLiteral("/Bv410.mdb")), db::DatabaseAperto);
    // Its read lock held: a read transaction that has read.
    ASSERT_EQ(sqlite3_exec(edificio.Connessione(), "BEGIN; SELECT count(*) FROM Zone;", nullptr, nullptr, nullptr), SQLITE_OK);
    QFile segnaposto(cartella + QStringLiteral(".tmp"));
    if (!segnaposto.exists() && segnaposto.open(QIODevice::WriteOnly)) segnaposto.close();
    QProcess p;
    p.setProcessEnvironment(Ambiente());
    p.start(QStringLiteral(BV_STAGE_DIR "/Bv310"), {cartella + QStringLiteral(".tmp"), QStringLiteral("T")});
    ASSERT_TRUE(p.waitForFinished(60000));
    sqlite3_exec(edificio.Connessione(), "COMMIT", nullptr, nullptr, nullptr);
    EXPECT_EQ(p.exitCode(), 4);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).toStdString(),
              "Il lavoro è in uso: il programma principale lo sta leggendo (per esempio per salvarlo nel file del lavoro) e "
              "non lo ha lasciato in tempo; nulla è stato scritto nel lavoro, che è rimasto com'era.\n"
              "Riprovare quando il programma principale ha terminato.\n");
    EXPECT_EQ(Tabelle(), prima);
}

TEST_F(RicalcoloBv310Test, AReadOnlyJobIsToldAsSuch) {
    // The recalculation's writing refused as on a read-only medium (a connection that may only
    // read): the user's words, the job unchanged. (A full disk is told by the same routine:
    // see the database errors' tests, where a write is sure to need a new page.)
    const QString file = dir.filePath(QStringLiteral("Bv410.mdb"));
    job.Chiudi();
    const auto byte = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray prima = byte();
    {
        db::Database sola;
        ASSERT_EQ(db::ApriDatabase(sola, file, true), db::DatabaseAperto);
        const EsitoCalcolo esito = CalcolaEScrivi(sola, libreria);
        EXPECT_EQ(ErroreLavoro(esito.erroreDatabase).toStdString(),
                  "Il lavoro è su un supporto o in una cartella di sola lettura: nulla è stato scritto nel lavoro, che è rimasto "
                  "com'era.\nTogliere la sola lettura al file e alla sua cartella, o copiare il lavoro su un disco scrivibile, "
                  "e riprovare.");
    }
    EXPECT_TRUE(byte() == prima);
}

} // namespace
} // namespace bv::calc::test
