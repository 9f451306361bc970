// The calculation program made ready once at start: every letter's window, the plant and
// weighting windows as much as the zones window, answers F1 from the calculation program's own
// help pages, not from the building program's. The letter without a window in this version
// says so and leaves the job as it is.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/DatiLocali.h"
#include "calc/forms/FinestraPonderazione.h"
#include "calc/forms/FinestraRendimenti.h"
#include "calc/forms/FinestraZone.h"
#include "calc/forms/LavoroFinestra.h"
#include "calc/forms/LettereBv310.h"
#include "calc/forms/RicalcoloBv310.h"
#include "platform/ui/Applicazione.h"
#include "shell/CartelleProgramma.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace bv;

class ProgrammaCalcoloQTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowOpensTheCalculationProgramsHelp() {
        const calc::ProgrammaCalcolo programma;
        const CartelleProgramma* impostazioni = calc::ProgrammaCalcolo::Impostazioni();
        QVERIFY(impostazioni);
        QVERIFY(Applicazione::Corrente());
        QCOMPARE(Applicazione::Corrente()->Titolo, QStringLiteral("Bv310 - Programma di calcolo"));
        test::LavoroCalcolo l;
        QVERIFY(l.aperto);
        db::Database libreria;
        using Crea = std::function<std::unique_ptr<QDialog>()>;
        const std::pair<const char*, Crea> finestre[] = {
            {"ZONE.htm", [&] { return std::make_unique<calc::FinestraZone>(l.job); }},
            {"RENDIMENTI.htm", [&] { return std::make_unique<calc::FinestraRendimenti>(l.job, libreria); }},
            {"PONDERAZIONE.htm", [&] { return std::make_unique<calc::FinestraPonderazione>(l.job); }},
        };
        // The test program has no help folder beside it: the answer names the folder looked in.
        const QString cartella = QDir::toNativeSeparators(impostazioni->PathHelp + QStringLiteral("Bv310"));
        for (const auto& [pagina, crea] : finestre) {
            const std::unique_ptr<QDialog> f = crea();
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            l.ui.pulisci();
            QTest::keyClick(f.get(), Qt::Key_F1);
            const QStringList messaggi = l.ui.messaggi();
            const QList<ui::EventoUi> guida = l.ui.eventi(ui::EventoUi::Guida);
            if (!guida.isEmpty()) {
                QCOMPARE(guida[0].testo, impostazioni->PathHelp + QStringLiteral("Bv310.chm"));
                QCOMPARE(guida[0].dettaglio, QString::fromLatin1(pagina));
            } else {
                QCOMPARE(messaggi.size(), 1);
                QVERIFY2(messaggi[0].contains(QString::fromLatin1(pagina)) && messaggi[0].contains(cartella), qPrintable(messaggi[0]));
            }
        }
    }

    // The plant window and the recalculation read one library: the user archive's, found
    // through the settings read at start.
    void thePlantWindowAndTheRecalculationReadOneLibrary() {
        QTemporaryDir dati;
        QVERIFY(dati.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dati.path()));
        // No settings file of the user's own programs: the folders come from the defaults.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dati.filePath(QStringLiteral("config"))));
        const calc::ProgrammaCalcolo programma;
        const QString archivi = calc::ProgrammaCalcolo::Impostazioni()->PathArchUS;
        QVERIFY2(archivi.startsWith(dati.path()), qPrintable(archivi));
        QVERIFY(QDir().mkpath(archivi));
        QFile libreria(archivi + QStringLiteral("LibEdi.dat"));
        QVERIFY(libreria.open(QIODevice::WriteOnly));
        libreria.close();
        QCOMPARE(calc::PercorsoLibreria(), libreria.fileName());
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The summer timetable types ("H"): without a screen nobody could close the window, so
    // none is opened and the job is left byte for byte; an unknown letter answers 2.
    void theTimetableTypesWithoutAScreenLeaveTheJob() {
        QVERIFY(calc::LetteraConosciuta(QStringLiteral("H")));
        QVERIFY(!calc::LetteraConosciuta(QStringLiteral("Q")));
        test::LavoroCalcolo l;
        QVERIFY(l.aperto);
        l.job.Chiudi();
        const QString archivio = l.cartella.filePath(QStringLiteral("Bv410.mdb"));
        const auto impronta = [&archivio] {
            QFile f(archivio);
            return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
        };
        const QByteArray prima = impronta();
        QVERIFY(!prima.isEmpty());
        const calc::ProgrammaCalcolo programma;
        QCOMPARE(calc::ApriLettera(QStringLiteral("H"), l.cartella.path()), 0);
        QCOMPARE(impronta(), prima);
        QVERIFY(l.ui.messaggi().isEmpty());
    }

    // A folder without the job's database: every letter that opens it says so in the same
    // words and ends with the same status.
    void aJobThatCannotBeOpenedEndsEveryLetterAlike() {
        test::LavoroCalcolo l;
        QVERIFY(l.aperto);
        QTemporaryDir vuota;
        QVERIFY(vuota.isValid());
        const calc::ProgrammaCalcolo programma;
        for (const char* lettera : {"R", "P", "E", "V", "S"}) {
            l.ui.pulisci();
            QCOMPARE(calc::ApriLettera(QString::fromLatin1(lettera), vuota.path()), calc::ErroreApertura);
            QCOMPARE(l.ui.messaggi().size(), 1);
            QVERIFY2(l.ui.messaggi().first().startsWith(QStringLiteral("Impossibile aprire l'archivio del lavoro:")),
                     qPrintable(l.ui.messaggi().first()));
            QVERIFY(!QFile::exists(vuota.filePath(QStringLiteral("Bv410.mdb"))));
        }
    }

    // A job database that cannot be opened for writing is told in the program's words, the same
    // as every writer of the program tells it, never in the engine's English; nothing of the file
    // is changed. In use: another program holds its write (the opening waits, then gives up).
    void aJobThatCannotBeWrittenIsToldInItalian_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("parole");
        QTest::newRow("not a database") << "non database"
                                        << "Il lavoro non può essere letto: il file è danneggiato o non è un archivio di dati; "
                                           "nulla è stato scritto nel lavoro, che è rimasto com'era.\n"
                                           "Ripristinare il lavoro da una sua copia salvata.";
        QTest::newRow("in use") << "in uso"
                                << "Il lavoro è in uso: il programma principale vi sta salvando dei dati e non ha terminato in "
                                   "tempo; nulla è stato scritto nel lavoro, che è rimasto com'era.\nRiprovare quando il "
                                   "programma principale ha terminato il salvataggio.";
        QTest::newRow("read-only file") << "sola lettura"
                                        << "Il lavoro è su un supporto o in una cartella di sola lettura: nulla è stato scritto nel "
                                           "lavoro, che è rimasto com'era.\nTogliere la sola lettura al file e alla sua cartella, o "
                                           "copiare il lavoro su un disco scrivibile, e riprovare.";
    }
    void aJobThatCannotBeWrittenIsToldInItalian() {
        QFETCH(QString, caso);
        QFETCH(QString, parole);
        test::LavoroCalcolo l;
        QVERIFY(l.aperto);
        l.job.Chiudi();
        const QString archivio = l.cartella.filePath(QStringLiteral("Bv410.mdb"));
        QFile file(archivio);
        if (caso == QLatin1String("non database")) {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(8192, 'x'));
            file.close();
        } else if (caso == QLatin1String("sola lettura")) {
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
            if (QFile f(archivio); f.open(QIODevice::ReadWrite)) QSKIP("this user writes a read-only file (the superuser)");
        }
        const auto impronta = [&archivio] {
            QFile f(archivio);
            return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
        };
        const QByteArray prima = impronta();
        // The building program in the middle of a save: it holds the file's exclusive lock.
        sqlite3* altro = nullptr;
        if (caso == QLatin1String("in uso")) {
            QCOMPARE(sqlite3_open(QFile::encodeName(archivio).constData(), &altro), SQLITE_OK);
            QCOMPARE(sqlite3_exec(altro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                     SQLITE_OK);
        }
        const calc::ProgrammaCalcolo programma;
        l.ui.pulisci();
        db::Database lavoro;
        const bool aperto = calc::ApriArchivioLavoro(lavoro, l.cartella.path());
        if (altro) {
            sqlite3_exec(altro, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(altro);
        }
        QVERIFY(!aperto);
        QVERIFY(!lavoro.Aperto());
        QCOMPARE(l.ui.messaggi().size(), 1);
        QCOMPARE(l.ui.messaggi().first(),
                 QStringLiteral("Impossibile aprire l'archivio del lavoro:\r\n") + archivio + QStringLiteral("\r\n") + parole);
        QCOMPARE(impronta(), prima);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A save of a calculation window killed in the middle (its pages already in the file, its
    // journal hot beside it): the next opening of a calculation window rolls the save back and
    // leaves no journal; a journal a killed program left zeroed, which the engine ignores, goes
    // as well.
    void theOpeningRollsBackAKilledSaveAndLeavesNoJournal() {
        test::LavoroCalcolo l;
        QVERIFY(l.aperto);
        const QString archivio = l.cartella.filePath(QStringLiteral("Bv410.mdb"));
        const QString giornale = archivio + QStringLiteral("-journal");
        const double zone = l.Numero(QStringLiteral("SELECT count(*) FROM Zone"));
        l.job.Chiudi();
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            sqlite3* c = nullptr;
            sqlite3_open_v2(QFile::encodeName(archivio).constData(), &c, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(c,
                         "PRAGMA cache_size=2; BEGIN; DELETE FROM Zone; CREATE TABLE Riempitivo(x); WITH RECURSIVE n(i) AS "
                         "(SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 400) INSERT INTO Riempitivo SELECT randomblob(900) FROM n;",
                         nullptr, nullptr, nullptr);
            ::raise(SIGKILL);
            ::_exit(0);
        }
        int stato = 0;
        ::waitpid(pid, &stato, 0);
        QVERIFY(WIFSIGNALED(stato));
        QVERIFY(QFile::exists(giornale));
        QVERIFY(QFile(giornale).size() > 512);
        const calc::ProgrammaCalcolo programma;
        {
            db::Database lavoro;
            QVERIFY(calc::ApriArchivioLavoro(lavoro, l.cartella.path()));
            QVERIFY(!QFile::exists(giornale));
            QCOMPARE(db::LeggiNumero(lavoro, QStringLiteral("SELECT count(*) FROM Zone")), zone);
            QVERIFY(!db::EsisteElemento(lavoro, QStringLiteral("Riempitivo")));
            QCOMPARE(db::LeggiValore(lavoro, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        }
        {
            QFile f(giornale);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(512, '\0') + QByteArray(4096, 'x'));
        }
        db::Database lavoro;
        QVERIFY(calc::ApriArchivioLavoro(lavoro, l.cartella.path()));
        QVERIFY(!QFile::exists(giornale));
        QVERIFY(l.ui.messaggi().isEmpty());
    }

    // The rooms' save on a disk with no room left: its own text says so in the program's words,
    // never in the engine's; the rooms are as they were.
    void theRoomsSaveTellsAFullDiskInItsWords() {
        test::LavoroCalcolo l;
        QVERIFY(l.aperto);
        const qlonglong zona = l.ZonaSalvata();
        QVERIFY(zona != 0);
        const double pagine = l.Numero(QStringLiteral("PRAGMA page_count"));
        QCOMPARE(sqlite3_exec(l.job.Connessione(), QByteArray("PRAGMA max_page_count=" + QByteArray::number(qint64(pagine))).constData(),
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        std::vector<calc::DatiLocale> locali;
        for (int i = 0; i < 300; ++i) {
            calc::DatiLocale locale;
            locale.descrizione = QStringLiteral("Locale %1 ").arg(i) + QString(200, QLatin1Char('x'));
            locale.altezza = 2.7;
            locale.superficie = 20.0;
            locale.ricambi = 0.5;
            locali.push_back(locale);
        }
        const QString e = calc::SalvaLocali(l.job, zona, locali, {});
        QVERIFY(!e.isEmpty());
        QVERIFY2(e.contains(QStringLiteral("Il disco su cui si trova il lavoro è pieno: nulla è stato scritto nel lavoro, che è "
                                           "rimasto com'era.\nLiberare spazio sul disco e riprovare.")),
                 qPrintable(e));
        QVERIFY2(!e.contains(QStringLiteral("database or disk is full")), qPrintable(e));
        QCOMPARE(l.Numero(QStringLiteral("SELECT count(*) FROM Locali_Gen WHERE ID_ZONA=?"), {zona}), 0.0);
    }
};

QTEST_MAIN(ProgrammaCalcoloQTest)
#include "ProgrammaCalcoloQTest.moc"
