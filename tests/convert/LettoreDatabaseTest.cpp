// The reader of old databases: Jet 3 and Jet 4 samples (public test files, tests/convert/dati/jet),
// SQLite files, and files refused with a message naming them.
#include "convert/LettoreDatabase.h"

#include "platform/db/Db.h"
#include "support/VecchiLavoriProva.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

using namespace bv;
using namespace bv::convert;

namespace {

QString CampioneJet(const QString& nome) { return QStringLiteral(BV_SOURCE_DIR "/tests/convert/dati/jet/") + nome; }

QByteArray ImprontaFileLetto(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A copy of a sample with some bytes changed (or cut at `taglia` bytes).
QString CopiaAlterata(const QString& cartella, const QString& campione, qint64 posizione, const QByteArray& byte, qint64 taglia = -1) {
    const QString copia = cartella + QStringLiteral("/alterato-") + QString::number(posizione) + QStringLiteral(".mdb");
    QFile::remove(copia);
    QFile in(CampioneJet(campione));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray dati = in.readAll();
    if (taglia >= 0) dati.truncate(taglia);
    if (posizione >= 0) dati.replace(posizione, byte.size(), byte);
    QFile out(copia);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(dati);
    return copia;
}

} // namespace

TEST(LettoreDatabaseTest, Jet3AndJet4SamplesGiveTheirTablesColumnsAndRows) {
    ASSERT_TRUE(LetturaJetDisponibile());
    struct Caso {
        const char* file;
        const char* formato;
    };
    for (const Caso& caso : {Caso{"V1997-test.mdb", "Jet 3"}}) {
        SCOPED_TRACE(caso.file);
        const QString percorso = CampioneJet(QString::fromLatin1(caso.file));
        const QByteArray prima = ImprontaFileLetto(percorso);
        AperturaLettore a = ApriLettoreDatabase(percorso);
        ASSERT_TRUE(a.lettore) << a.errore.toStdString();
        EXPECT_EQ(a.lettore->Formato(), QString::fromLatin1(caso.formato));
        EXPECT_EQ(a.lettore->Tabelle(), (QStringList{"Table1", "Table2", "Table3", "Table4"}));
        const auto t = a.lettore->Tabella(QStringLiteral("TABLE1"));
        ASSERT_TRUE(t);
        // Text(50), Text(100), Byte, Integer, Long Integer, Double, DateTime, Currency, Boolean.
        const QList<int> tipi{db::dbText, db::dbText, db::dbByte, db::dbInteger, db::dbLong, db::dbDouble, db::dbDate, db::dbCurrency, db::dbBoolean};
        ASSERT_EQ(t->colonne.size(), tipi.size());
        for (qsizetype i = 0; i < tipi.size(); ++i) EXPECT_EQ(t->colonne[i].tipo, tipi[i]) << i;
        EXPECT_EQ(t->colonne[0].nome, "A");
        EXPECT_EQ(t->colonne[0].dimensione, 50);
        EXPECT_EQ(t->colonne[1].dimensione, 100);
        EXPECT_EQ(a.lettore->Tabella("Table2")->colonne.size(), 89);
        QString errore;
        const QList<RigaLetta> righe = a.lettore->TutteLeRighe("Table1", &errore);
        ASSERT_EQ(errore, "");
        ASSERT_EQ(righe.size(), 2);
        EXPECT_EQ(righe[0], (RigaLetta{"a", "b", qint64(0), qint64(0), qint64(0), 0.0, "1981-12-12 00:00:00", 0.0, false}));
        EXPECT_EQ(righe[1], (RigaLetta{"abcdefg", "hijklmnop", qint64(2), qint64(222), qint64(333333333), 444.555, "1974-09-21 00:00:00", 3.5, true}));
        EXPECT_TRUE(a.lettore->TutteLeRighe("Table3", &errore).isEmpty());
        EXPECT_EQ(errore, "");
        a.lettore.reset();
        EXPECT_EQ(ImprontaFileLetto(percorso), prima);
    }
}

TEST(LettoreDatabaseTest, Jet4SamplesAsTheirContentsListSays) {
    ASSERT_TRUE(LetturaJetDisponibile());
    {
        AperturaLettore a = ApriLettoreDatabase(CampioneJet("V2000-numeric.mdb"));
        ASSERT_TRUE(a.lettore) << a.errore.toStdString();
        EXPECT_EQ(a.lettore->Formato(), "Jet 4");
        EXPECT_EQ(a.lettore->Tabelle(), QStringList{"test"});
        const auto t = a.lettore->Tabella("test");
        ASSERT_EQ(t->colonne.size(), 7);
        QString errore;
        const QList<RigaLetta> righe = a.lettore->TutteLeRighe("test", &errore);
        ASSERT_EQ(righe.size(), 1) << errore.toStdString();
        // The numeric columns (col2 to col7) are read as numbers.
        for (int c = 1; c < 7; ++c) {
            EXPECT_EQ(t->colonne[c].tipo, db::dbDouble) << c;
            EXPECT_EQ(righe[0][c].typeId(), QMetaType::Double) << c;
        }
    }
    {
        // A database password protects nothing of the data: the file is read as any other.
        const QString percorso = CampioneJet("password-V2000_with-password.mdb");
        const QByteArray prima = ImprontaFileLetto(percorso);
        AperturaLettore a = ApriLettoreDatabase(percorso);
        ASSERT_TRUE(a.lettore) << a.errore.toStdString();
        EXPECT_EQ(a.lettore->Tabelle(), QStringList{"Table1"});
        const QList<RigaLetta> righe = a.lettore->TutteLeRighe("Table1");
        ASSERT_EQ(righe.size(), 3);
        EXPECT_EQ(righe[0], (RigaLetta{qint64(1), "One"}));
        EXPECT_EQ(righe[1], (RigaLetta{qint64(2), "Two"}));
        a.lettore.reset();
        EXPECT_EQ(ImprontaFileLetto(percorso), prima);
    }
    {
        AperturaLettore a = ApriLettoreDatabase(CampioneJet("V2000-empty.mdb"));
        ASSERT_TRUE(a.lettore) << a.errore.toStdString();
        EXPECT_TRUE(a.lettore->Tabelle().isEmpty());
        EXPECT_FALSE(a.lettore->Tabella("Table1"));
        EXPECT_NE(a.lettore->LeggiRighe("Table1", [](const RigaLetta&) { return true; }), "");
    }
}

// A file that cannot be read as a whole is refused at its opening, with a message naming it.
TEST(LettoreDatabaseTest, UnreadableFilesAreRefusedNamingTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Caso {
        const char* cosa;
        QString file;
    };
    auto scrivi = [&](const QString& nome, const QByteArray& dati) {
        QFile f(dir.path() + "/" + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
        return f.fileName();
    };
    // Every page after the header overwritten: the catalogue and the tables are unreadable, as
    // in a file whose pages were encrypted.
    QFile campione(CampioneJet("V1997-test.mdb"));
    ASSERT_TRUE(campione.open(QIODevice::ReadOnly));
    QByteArray cifrato = campione.readAll();
    for (qsizetype i = 2048; i < cifrato.size(); ++i) cifrato[i] = static_cast<char>((i * 151 + 7) & 0xff);
    const QList<Caso> casi{
        {"unknown version", CopiaAlterata(dir.path(), "V2000-numeric.mdb", 0x14, QByteArray(1, '\x09'))},
        {"truncated after the header", CopiaAlterata(dir.path(), "V1997-test.mdb", -1, {}, 4096)},
        {"pages scrambled", scrivi("cifrato.mdb", cifrato)},
        {"text file", scrivi("testo.mdb", "Questo non è un database\n")},
        {"empty file", scrivi("vuoto.mdb", {})},
        {"missing file", dir.path() + "/manca.mdb"},
        {"damaged SQLite", scrivi("rotto.db", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x5a'))},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.cosa);
        const AperturaLettore a = ApriLettoreDatabase(caso.file);
        EXPECT_FALSE(a.lettore);
        EXPECT_TRUE(a.errore.startsWith("Impossibile leggere il file \"" + QDir::toNativeSeparators(caso.file) + "\": "))
            << a.errore.toStdString();
    }
}

// The program reads a Jet file in a child process and gets back exactly what the reading in
// this process gives: format, tables, columns, every value with its type (Null kept apart
// from the empty text), the early stop and the message of a table that is not there.
TEST(LettoreDatabaseTest, JetReadInAChildGivesWhatTheReadingInThisProcessGives) {
    ASSERT_TRUE(LetturaJetDisponibile());
    for (const QString& percorso : {CampioneJet("V1997-test.mdb"), CampioneJet("V2000-numeric.mdb"), CampioneJet("V2000-empty.mdb"),
                                    CampioneJet("password-V2000_with-password.mdb")}) {
        SCOPED_TRACE(percorso.toStdString());
        AperturaLettore figlio = ApriLettoreJet(percorso);
        AperturaLettore qui = ApriLettoreJetNelProcesso(percorso);
        ASSERT_EQ(figlio.errore, qui.errore);
        ASSERT_EQ(!figlio.lettore, !qui.lettore);
        if (!qui.lettore) continue;
        EXPECT_EQ(figlio.lettore->Formato(), qui.lettore->Formato());
        ASSERT_EQ(figlio.lettore->Tabelle(), qui.lettore->Tabelle());
        for (const QString& nome : qui.lettore->Tabelle()) {
            const auto a = figlio.lettore->Tabella(nome.toUpper());
            const auto b = qui.lettore->Tabella(nome);
            ASSERT_TRUE(a && b);
            ASSERT_EQ(a->colonne.size(), b->colonne.size());
            for (qsizetype c = 0; c < a->colonne.size(); ++c) {
                EXPECT_EQ(a->colonne[c].nome, b->colonne[c].nome);
                EXPECT_EQ(a->colonne[c].tipo, b->colonne[c].tipo);
                EXPECT_EQ(a->colonne[c].dimensione, b->colonne[c].dimensione);
                EXPECT_EQ(a->colonne[c].autoIncremento, b->colonne[c].autoIncremento);
            }
            QString ea, eb;
            const QList<RigaLetta> ra = figlio.lettore->TutteLeRighe(nome, &ea);
            const QList<RigaLetta> rb = qui.lettore->TutteLeRighe(nome, &eb);
            EXPECT_EQ(ea, eb);
            ASSERT_EQ(ra.size(), rb.size());
            for (qsizetype r = 0; r < ra.size(); ++r) {
                ASSERT_EQ(ra[r].size(), rb[r].size());
                for (qsizetype v = 0; v < ra[r].size(); ++v) {
                    EXPECT_EQ(ra[r][v].isValid(), rb[r][v].isValid()) << nome.toStdString() << " " << r << " " << v;
                    EXPECT_EQ(ra[r][v].typeId(), rb[r][v].typeId()) << nome.toStdString() << " " << r << " " << v;
                    EXPECT_EQ(ra[r][v], rb[r][v]) << nome.toStdString() << " " << r << " " << v;
                }
            }
            qsizetype consegnate = 0;
            EXPECT_EQ(figlio.lettore->LeggiRighe(nome, [&](const RigaLetta&) { return ++consegnate < 1; }), "");
            EXPECT_EQ(consegnate, rb.isEmpty() ? 0 : 1);
        }
        EXPECT_EQ(figlio.lettore->LeggiRighe("Manca", [](const RigaLetta&) { return true; }),
                  qui.lettore->LeggiRighe("Manca", [](const RigaLetta&) { return true; }));
    }
}

// A damaged Jet file on which mdbtools' library reads its catalogue without end while its
// memory grows (made by the test from a public sample): the child reading it is stopped at its
// limits, well within 500 MB beyond this process's memory (it grows 100 MB a second and more,
// so a limit of time alone, or one of 1 GiB, would let it take a gigabyte); the file is
// refused with a message naming it, and the temporary copy of the reading is not left behind.
// Whoever waits is told meanwhile, with the file and a time that grows, and can stop it: the
// file is then refused as stopped. The conversion that meets it fails at the reading of the
// job's database and leaves nothing (ConversioneLavoroTest).
TEST(LettoreDatabaseTest, AJetFileThatMakesTheLibraryRunWithoutEndIsRefused) {
    ASSERT_TRUE(LetturaJetDisponibile());
    QTemporaryDir temporanei, dir;
    ASSERT_TRUE(temporanei.isValid() && dir.isValid());
    const QByteArray prima = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporanei.path()));
    const QString percorso = dir.filePath("danneggiato.mdb");
    ASSERT_TRUE(test::ScriviJetDanneggiato(percorso));
    const QByteArray impronta = ImprontaFileLetto(percorso);
    const auto residente = [] {
        QFile f("/proc/self/statm");
        return f.open(QIODevice::ReadOnly) ? f.readLine().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
    };
    const qint64 mia = residente();

    // Read to the limits, with no one waiting.
    const AperturaLettore a = ApriLettoreDatabase(percorso);
    EXPECT_FALSE(a.lettore);
    EXPECT_EQ(a.errore, "Impossibile leggere il file \"" + QDir::toNativeSeparators(percorso) +
                            "\": il file non è leggibile: la lettura ha passato i limiti di tempo o di memoria (file danneggiato).");
    rusage figli{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &figli), 0);
    EXPECT_LT(qint64(figli.ru_maxrss) * 1024 - mia, qint64(500) << 20) << figli.ru_maxrss << " KB, this process " << mia;

    // Stopped by whoever waits, at its second word.
    QList<qint64> tempi;
    const AperturaLettore b = ApriLettoreDatabase(percorso, [&](const QString& file, qint64 ms) {
        EXPECT_EQ(file, percorso);
        tempi << ms;
        return tempi.size() < 2;
    });
    EXPECT_FALSE(b.lettore);
    EXPECT_EQ(b.errore, "Impossibile leggere il file \"" + QDir::toNativeSeparators(percorso) + "\": la lettura è stata interrotta.");
    ASSERT_EQ(tempi.size(), 2);
    EXPECT_LT(tempi[0], tempi[1]);

    // A sound file read with someone waiting reads as without.
    {
        const AperturaLettore c = ApriLettoreDatabase(CampioneJet("V1997-test.mdb"), [](const QString&, qint64) { return true; });
        EXPECT_TRUE(c.lettore) << c.errore.toStdString();
    }

    EXPECT_TRUE(QDir(temporanei.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(ImprontaFileLetto(percorso), impronta);
    if (prima.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", prima);
}

// The same reading over a SQLite file: declared types, Null kept apart from the empty text.
TEST(LettoreDatabaseTest, SqliteFilesThroughTheSameReading) {
    QTemporaryDir dir;
    const QString percorso = dir.path() + "/Dati.ddb";
    {
        db::Database d;
        ASSERT_EQ(db::CreaDatabase(d, percorso), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiComando(d, "CREATE TABLE Dati_Progetto (ID INTEGER PRIMARY KEY AUTOINCREMENT, COMMITTENTE TEXT(80), "
                                       "Note LONGTEXT, Piani SMALLINT, Area FLOAT, Certif BOOLEAN, Data DATETIME)", 0), "");
        ASSERT_EQ(db::EseguiComando(d, "INSERT INTO Dati_Progetto (COMMITTENTE, Note, Piani, Area, Certif, Data) "
                                       "VALUES ('D''Amico', '', 3, 12.5, -1, '2001-02-03 00:00:00')", 0), "");
        ASSERT_EQ(db::EseguiComando(d, "INSERT INTO Dati_Progetto (COMMITTENTE) VALUES (NULL)", 0), "");
    }
    const QByteArray prima = ImprontaFileLetto(percorso);
    AperturaLettore a = ApriLettoreDatabase(percorso);
    ASSERT_TRUE(a.lettore) << a.errore.toStdString();
    EXPECT_EQ(a.lettore->Formato(), "SQLite");
    EXPECT_EQ(a.lettore->Tabelle(), QStringList{"Dati_Progetto"});
    const auto t = a.lettore->Tabella("dati_progetto");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->colonne.size(), 7);
    EXPECT_TRUE(t->colonne[0].autoIncremento);
    EXPECT_EQ(t->colonne[1].tipo, db::dbText);
    EXPECT_EQ(t->colonne[1].dimensione, 80);
    EXPECT_EQ(t->colonne[2].tipo, db::dbMemo);
    EXPECT_EQ(t->colonne[3].tipo, db::dbInteger);
    EXPECT_EQ(t->colonne[5].tipo, db::dbBoolean);
    EXPECT_EQ(t->Indice("NOTE"), 2);
    const QList<RigaLetta> righe = a.lettore->TutteLeRighe("Dati_Progetto");
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0], (RigaLetta{qint64(1), "D'Amico", "", qint64(3), 12.5, true, "2001-02-03 00:00:00"}));
    EXPECT_EQ(righe[1], (RigaLetta{qint64(2), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));
    a.lettore.reset();
    EXPECT_EQ(ImprontaFileLetto(percorso), prima);
}

TEST(LettoreDatabaseTest, AnOpenSqliteReaderLeavesTheFileFreeBetweenReadings) {
    QTemporaryDir dir;
    const QString percorso = dir.path() + "/Dati.ddb";
    db::Database d;
    ASSERT_EQ(db::CreaDatabase(d, percorso), db::DatabaseAperto);
    ASSERT_EQ(db::EseguiComando(d, "CREATE TABLE Dati_Progetto (COMMITTENTE TEXT(80), Piani SMALLINT)", 0), "");
    ASSERT_EQ(db::EseguiComando(d, "INSERT INTO Dati_Progetto VALUES ('Rossi', 1), ('Bianchi', 2)", 0), "");
    AperturaLettore a = ApriLettoreDatabase(percorso);
    ASSERT_TRUE(a.lettore) << a.errore.toStdString();
    // Another connection writes the file after the opening, after a reading stopped at its
    // first row and after a whole one; each time the reader then reads what it wrote.
    int letture = 0;
    db::LeggiValore(d, "PRAGMA busy_timeout=0"); // a lock left behind fails the writing at once
    auto scrive = [&](const char* sql) { return db::EseguiComando(d, QString::fromLatin1(sql), 0); };
    EXPECT_EQ(scrive("INSERT INTO Dati_Progetto VALUES ('Verdi', 3)"), "");
    EXPECT_EQ(a.lettore->LeggiRighe("Dati_Progetto", [&](const RigaLetta&) { return ++letture < 1; }), "");
    EXPECT_EQ(letture, 1);
    EXPECT_EQ(scrive("INSERT INTO Dati_Progetto VALUES ('Neri', 4)"), "");
    EXPECT_EQ(a.lettore->TutteLeRighe("Dati_Progetto").size(), 4);
    EXPECT_EQ(scrive("DELETE FROM Dati_Progetto WHERE Piani < 3"), "");
    const QList<RigaLetta> righe = a.lettore->TutteLeRighe("Dati_Progetto");
    EXPECT_EQ(righe, (QList<RigaLetta>{{"Verdi", qint64(3)}, {"Neri", qint64(4)}}));
}
