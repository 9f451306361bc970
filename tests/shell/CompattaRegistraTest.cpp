// Recovery and compaction of a job database, and the registration of the job-file
// extension with the desktop under the user's data folder.
#include "common/QtPrint.h"
#include "platform/db/Db.h"
#include "shell/CompattaLavoro.h"
#include "shell/RegistraEstensione.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

// Hashes the whole file with SHA-256, or gives an empty array when it cannot be opened; comparing
// digests taken before and after a call shows the file was left byte for byte as it was.
QByteArray Impronta(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Reads the whole file as UTF-8, or gives an empty string when it cannot be opened, so a missing
// file makes the contains and startsWith checks fail instead of stopping the test.
QString Leggi(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A job database with 2000 rows of which 1990 were deleted: its free pages go when compacted.
QString CreaDatabase(const QTemporaryDir& dir) {
    const QString percorso = dir.filePath("Bv410.mdb");
    db::Database d;
    EXPECT_EQ(db::CreaDatabase(d, percorso), db::DatabaseAperto);
    QString script = "CREATE TABLE Zone (ID INTEGER, Descr TEXT);";
    // Each row carries 200 characters, so deleting 1990 of them leaves many free pages in the
    // file, which is what lets the size check after compaction see it shrink below a quarter.
    for (int i = 1; i <= 2000; ++i) script += QString("INSERT INTO Zone VALUES (%1, '%2');").arg(i).arg(QString(200, 'x'));
    EXPECT_EQ(db::EseguiScript(d, script), "");
    // IDs 11 to 2000 are exactly 1990 rows, the number passed with the command.
    EXPECT_EQ(db::EseguiComando(d, "DELETE FROM Zone WHERE ID > 10", 1990), "");
    db::ChiudiOggetto(d);
    return percorso;
}

} // namespace

TEST(CompattaLavoro, TheRebuiltDatabaseTakesThePlaceOfTheOldOneWithAllItsRows) {
    QTemporaryDir dir;
    const QString percorso = CreaDatabase(dir);
    const qint64 prima = QFileInfo(percorso).size();
    EXPECT_EQ(CompattaDatabaseLavoro(percorso), "");
    EXPECT_LT(QFileInfo(percorso).size(), prima / 4);
    db::Database d;
    ASSERT_EQ(db::ApriDatabase(d, percorso), db::DatabaseAperto);
    // Only IDs 1 to 10 survive: their count is 10 and their sum 1+2+…+10 is 55, so the rows
    // themselves came through the rebuild, not only their number.
    EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Zone"), 10);
    EXPECT_EQ(db::LeggiNumero(d, "SELECT SUM(ID) FROM Zone"), 55);
    // Once the rebuilt copy has replaced the old file, no Bv410S file of any kind is left beside
    // it, hidden ones included.
    EXPECT_TRUE(QDir(dir.path()).entryList({"Bv410S.*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST(CompattaLavoro, AFailureLeavesTheJobDatabaseAsItWas) {
    QTemporaryDir dir;
    const QString percorso = CreaDatabase(dir);
    const QByteArray impronta = Impronta(percorso);
    // The rebuilt file cannot be made where it should.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Bv410S.mdb")));
    // A folder already sits where the rebuilt copy should be made, so making it fails: an error
    // text comes back and the digest shows the job file unchanged.
    EXPECT_NE(CompattaDatabaseLavoro(percorso), "");
    EXPECT_EQ(Impronta(percorso), impronta);

    // A file that is not a database is not touched either.
    QTemporaryDir altra;
    const QString rotto = altra.filePath("Bv410.mdb");
    QFile f(rotto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, '\x5a'));
    f.close();
    const QByteArray improntaRotto = Impronta(rotto);
    EXPECT_NE(CompattaDatabaseLavoro(rotto), "");
    EXPECT_EQ(Impronta(rotto), improntaRotto);
    EXPECT_NE(CompattaDatabaseLavoro(altra.filePath("mancante.mdb")), "");
}

TEST(RegistraEstensione, WritesTheFileTypeAndTheProgramUnderTheUsersDataFolder) {
    QTemporaryDir casa;
    const QByteArray vecchiaCasa = qgetenv("HOME");
    const QByteArray vecchiDati = qgetenv("XDG_DATA_HOME");
    // HOME points into the temporary folder and XDG_DATA_HOME is unset, so the data folder falls
    // back to HOME/.local/share as the expected paths assume; both values were saved above for the
    // end.
    qputenv("HOME", casa.path().toUtf8());
    qunsetenv("XDG_DATA_HOME");

    RegistrazioneEstensione esito;
    QString errore;
    // The extension is lowercased for the glob and the MIME type, and the program path, which
    // holds a space, is quoted in the Exec line and followed by %f.
    ASSERT_TRUE(RegistraEstensione(".E01", "/opt/Brenvalto 410/Bv410", "BV410", &esito, &errore)) << errore.toStdString();
    const QString dati = casa.path() + "/.local/share/";
    EXPECT_EQ(esito.tipoMime, "application/x-bv410-e01");
    EXPECT_EQ(esito.fileTipo, dati + "mime/packages/brenvalto-bv410.xml");
    EXPECT_EQ(esito.fileProgramma, dati + "applications/brenvalto-bv410.desktop");
    const QString tipo = Leggi(esito.fileTipo);
    EXPECT_TRUE(tipo.contains("<mime-type type=\"application/x-bv410-e01\">"));
    EXPECT_TRUE(tipo.contains("<glob pattern=\"*.e01\"/>"));
    const QString programma = Leggi(esito.fileProgramma);
    EXPECT_TRUE(programma.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(programma.contains("\nExec=\"/opt/Brenvalto 410/Bv410\" %f\n"));
    EXPECT_TRUE(programma.contains("\nMimeType=application/x-bv410-e01;\n"));

    // XDG_DATA_HOME, when set, is the data folder; reserved characters of the path are escaped.
    QTemporaryDir altrove;
    qputenv("XDG_DATA_HOME", altrove.path().toUtf8());
    ASSERT_TRUE(RegistraEstensione(".E01", "/opt/a\"b$c/Bv410", "BV410", &esito));
    EXPECT_TRUE(esito.fileProgramma.startsWith(altrove.path() + "/applications/"));
    // Desktop-entry rules put a backslash before a quote or a dollar inside a quoted argument, and
    // that backslash is escaped again in the value, so each character is preceded by two
    // backslashes.
    EXPECT_TRUE(Leggi(esito.fileProgramma).contains("\nExec=\"/opt/a\\\\\"b\\\\$c/Bv410\" %f\n"));

    // An extension or a name that is not a plain word is refused.
    EXPECT_FALSE(RegistraEstensione(".E0/1", "/opt/Bv410", "BV410", nullptr, &errore));
    EXPECT_FALSE(RegistraEstensione(".E01", "/opt/Bv410", "../BV", nullptr, &errore));

    qputenv("HOME", vecchiaCasa);
    // An empty saved value is taken to mean the variable was not set, so it is unset again rather
    // than set empty.
    if (vecchiDati.isEmpty()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", vecchiDati);
}
