// The certification database of a working folder: made from the staged master when missing,
// opened again with what was saved, brought from release 3 to 3.1 all or nothing, and refused
// with its message, untouched, when it is damaged or of an unknown release.
#include "certification/LavoroCertificazione.h"
#include "platform/db/Db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace bv;
using namespace bv::certificazione;

namespace {

// Tests of ApriDatabaseCertificazione on a temporary job folder and the staged master folder. The
// fixture gives each test an empty folder "E01lavoro" and one db_ handle; Apri opens that folder
// against kMaster, Valore reads a single value through db_, and PreparaVersione3 turns a copy of
// the master into a release 3 database before Apri is called. The tests check the EsitoDatabase
// flags and message, and when opening is refused they reread the file, either with Contenuto or
// with a separate Database, to show it was left as it was.
const QString kMaster = QStringLiteral(BV_STAGE_DIR "/Master");

// Gives an empty array when the file cannot be opened, so the damage cases can compare the bytes
// before and after Apri whatever state the file is in.
QByteArray Contenuto(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DatabaseCertificazione : public ::testing::Test {
protected:
    // Each test needs the staged master, so a missing build stage fails here rather than later
    // inside a database check.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        cartella_ = dir_.filePath("E01lavoro");
        ASSERT_TRUE(QDir().mkpath(cartella_));
        ASSERT_TRUE(QFile::exists(kMaster + "/Bv470.mst"));
    }
    // The database file name inside a job folder is fixed; the expected messages are built from
    // this path.
    QString Percorso() const { return cartella_ + "/Bv470.mdb"; }
    EsitoDatabase Apri() { return ApriDatabaseCertificazione(db_, cartella_, kMaster); }
    // Results are compared as text: a COUNT(*) of one row reads "1", and the release reads "3.1".
    QString Valore(const QString& sql) { return db::LeggiValore(db_, sql).toString(); }
    // A database of release 3: the master without the professionals' birthplace and tax code.
    void PreparaVersione3(const QString& extra = {}) {
        // QFile::copy carries the master's permissions over, so the next line gives the owner
        // write access before the copy is altered.
        ASSERT_TRUE(QFile::copy(kMaster + "/Bv470.mst", Percorso()));
        QFile(Percorso()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db::Database d;
        ASSERT_EQ(db::ApriDatabase(d, Percorso()), db::DatabaseAperto);
        // One script drops the two columns, sets release 3 and adds one professional whose surname
        // doubles the apostrophe for SQL; extra runs last, in the same script.
        ASSERT_EQ(db::EseguiScript(d, "ALTER TABLE RT_Profess DROP COLUMN LuogoN;"
                                      "ALTER TABLE RT_Profess DROP COLUMN CF;"
                                      "UPDATE Versione SET Versione=3;"
                                      "INSERT INTO RT_Profess (TipoProf, Cognome) VALUES ('CR_Certif', 'D''Amico');" + extra),
                  QString());
    }

    QTemporaryDir dir_;
    QString cartella_;
    db::Database db_;
};

TEST_F(DatabaseCertificazione, IsMadeFromTheMasterAndKeepsWhatWasSaved) {
    EsitoDatabase esito = Apri();
    ASSERT_TRUE(esito.aperto) << esito.messaggio.toStdString();
    EXPECT_TRUE(esito.nuovo);
    EXPECT_TRUE(QFile::exists(Percorso()));
    EXPECT_EQ(Valore("SELECT Versione FROM Versione"), "3.1");
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM Lavoro"), "1");
    // The values are bound as parameters, so their apostrophes need no doubling, unlike the script
    // in PreparaVersione3.
    ASSERT_EQ(db::EseguiComando(db_, db::Istruzione("INSERT INTO RT_Profess (TipoProf, Cognome, LuogoN, CF) VALUES (?, ?, ?, ?)",
                                                    {"CR_Certif", "D'Amico", "Sant'Angelo", "DMCGNN70A01H501X"}),
                                1),
              QString());
    // The handle is closed so the second Apri opens the file that now exists, which must give
    // nuovo false.
    db::ChiudiOggetto(db_);

    esito = Apri();
    ASSERT_TRUE(esito.aperto) << esito.messaggio.toStdString();
    EXPECT_FALSE(esito.nuovo);
    // Concatenating the three fields checks them all in one value, e.g.
    // "D'Amico|Sant'Angelo|DMCGNN70A01H501X".
    EXPECT_EQ(Valore("SELECT Cognome || '|' || LuogoN || '|' || CF FROM RT_Profess"), "D'Amico|Sant'Angelo|DMCGNN70A01H501X");
    EXPECT_EQ(Valore("SELECT Versione FROM Versione"), "3.1");
}

TEST_F(DatabaseCertificazione, AMissingFolderOrMasterCreatesNothing) {
    const QString assente = dir_.filePath("E01assente");
    EsitoDatabase esito = ApriDatabaseCertificazione(db_, assente, kMaster);
    EXPECT_FALSE(esito.aperto);
    EXPECT_FALSE(db_.Aperto());
    // The message is a header, the database path and a reason, joined by "\r\n"; the check below
    // shows the missing folder is not created.
    EXPECT_EQ(esito.messaggio, "Problemi in apertura lavoro \r\n" + assente + "/Bv470.mdb\r\nLa cartella del lavoro non esiste.");
    EXPECT_FALSE(QFileInfo::exists(assente));

    // Here the job folder exists but the master folder does not, and no database file may be left
    // behind.
    esito = ApriDatabaseCertificazione(db_, cartella_, dir_.filePath("senzaMaster"));
    EXPECT_FALSE(esito.aperto);
    EXPECT_TRUE(esito.messaggio.startsWith("Problemi in apertura lavoro \r\n" + Percorso() +
                                           "\r\nManca il modello dell'archivio della certificazione:"))
        << esito.messaggio.toStdString();
    EXPECT_FALSE(QFile::exists(Percorso()));
}

TEST_F(DatabaseCertificazione, ADamagedDatabaseIsRefusedAndLeftAsItIs) {
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> danneggia;
        const char* motivo; // the line of the reason; nullptr: any reason given
    };
    // Each case writes a damaged file at the database path; only the missing table fixes the exact
    // reason, the others are checked by the common prefix.
    const Caso casi[] = {
        {"not a database", [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(8192, 'x'));
         }, nullptr},
        {"truncated", [](const QString& p) {
             QFile::copy(kMaster + "/Bv470.mst", p);
             QFile f(p);
             f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             // Cutting the copy to a third of its size leaves a file that starts like a database
             // but is incomplete.
             f.resize(f.size() / 3);
         }, nullptr},
        {"a table missing", [](const QString& p) {
             QFile::copy(kMaster + "/Bv470.mst", p);
             QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             db::Database d;
             db::ApriDatabase(d, p);
             // The file stays a readable database, so only the check of the tables can find the
             // damage.
             db::EseguiComando(d, QStringLiteral("DROP TABLE Certificato"), 0);
         }, "L'archivio della certificazione è danneggiato: manca la tabella Certificato."},
        {"empty file", [](const QString& p) { QFile(p).open(QIODevice::WriteOnly); }, nullptr},
    };
    for (const Caso& c : casi) {
        // QFile::copy does not overwrite an existing file, so the previous case's file is removed
        // first.
        QFile::remove(Percorso());
        c.danneggia(Percorso());
        const QByteArray prima = Contenuto(Percorso());
        const EsitoDatabase esito = Apri();
        EXPECT_FALSE(esito.aperto) << c.nome;
        EXPECT_FALSE(db_.Aperto()) << c.nome;
        EXPECT_TRUE(esito.messaggio.startsWith("Problemi in apertura lavoro \r\n" + Percorso() + "\r\n")) << c.nome;
        // The reason is the program's, in Italian, and what to do: no text of the database engine follows it.
        const QStringList motivo =
            esito.messaggio.mid(QString("Problemi in apertura lavoro \r\n" + Percorso() + "\r\n").size()).split(QStringLiteral("\r\n"));
        ASSERT_EQ(motivo.size(), 2) << esito.messaggio.toStdString();
        if (c.motivo) { EXPECT_EQ(motivo[0], QString::fromUtf8(c.motivo)) << c.nome; }
        EXPECT_TRUE(motivo[0].startsWith(QString::fromUtf8("L'archivio della certificazione è danneggiato: "))) << esito.messaggio.toStdString();
        EXPECT_EQ(motivo[1], QString::fromUtf8("Riaprire nel programma principale una copia di sicurezza del lavoro; in mancanza, spostare "
                                               "altrove il file: al prossimo avvio la certificazione ne crea uno nuovo con i dati del "
                                               "lavoro, senza quelli inseriti nella certificazione."))
            << c.nome;
        // The file is neither repaired nor replaced by a new one from the master.
        EXPECT_EQ(Contenuto(Percorso()), prima) << c.nome;
    }
}

TEST_F(DatabaseCertificazione, Release3BecomesRelease31OnceAndOthersAreRefused) {
    PreparaVersione3();
    EsitoDatabase esito = Apri();
    ASSERT_TRUE(esito.aperto) << esito.messaggio.toStdString();
    EXPECT_FALSE(esito.nuovo);
    EXPECT_EQ(Valore("SELECT Versione FROM Versione"), "3.1");
    // The professional added at release 3 must get empty strings in the new columns; a NULL would
    // not match '' and the count would be 0.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM RT_Profess WHERE LuogoN='' AND CF=''"), "1");
    ASSERT_TRUE(db_.Campo("RT_Profess", "CF"));
    // 16 is the length of a tax code such as "DMCGNN70A01C933Y".
    EXPECT_EQ(db_.Campo("RT_Profess", "CF")->dimensione, 16);
    // What is entered afterwards survives the next opening.
    ASSERT_EQ(db::EseguiComando(db_, "UPDATE RT_Profess SET LuogoN='Como', CF='DMCGNN70A01C933Y'", 1), QString());
    db::ChiudiOggetto(db_);
    esito = Apri();
    ASSERT_TRUE(esito.aperto);
    EXPECT_EQ(Valore("SELECT LuogoN || CF FROM RT_Profess"), "ComoDMCGNN70A01C933Y");
}

TEST_F(DatabaseCertificazione, AFailedStepLeavesRelease3AsItWas) {
    // A column CF of another type makes the step fail after LuogoN was added.
    PreparaVersione3("ALTER TABLE RT_Profess ADD COLUMN CF INTEGER;");
    const EsitoDatabase esito = Apri();
    EXPECT_FALSE(esito.aperto);
    EXPECT_TRUE(esito.messaggio.startsWith("Problemi nell'aggiornamento dell'archivio della certificazione alla versione 3.1\r\n"))
        << esito.messaggio.toStdString();
    db::Database d;
    ASSERT_EQ(db::ApriDatabase(d, Percorso()), db::DatabaseAperto);
    // After the failure the release is still 3 and LuogoN, added before CF failed, is gone too, so
    // the step was undone as a whole.
    EXPECT_EQ(db::LeggiValore(d, "SELECT Versione FROM Versione").toString(), "3");
    EXPECT_FALSE(d.Campo("RT_Profess", "LuogoN"));
}

TEST_F(DatabaseCertificazione, UnknownOrUnreadableReleasesAreRefused) {
    struct Caso {
        const char* sql;
        QString messaggio;
    };
    // A release of 3.2 is shown as "3,2", with a decimal comma; NULL, text or no row at all give
    // the same reading message.
    const Caso casi[] = {
        {"UPDATE Versione SET Versione=2", "Versione DB del lavoro errata (2)"},
        {"UPDATE Versione SET Versione=3.2", "Versione DB del lavoro errata (3,2)"},
        {"UPDATE Versione SET Versione=NULL", "Problemi in lettura versione"},
        {"UPDATE Versione SET Versione='tre'", "Problemi in lettura versione"},
        {"DELETE FROM Versione", "Problemi in lettura versione"},
    };
    for (const Caso& c : casi) {
        QFile::remove(Percorso());
        // Every case starts again from a fresh copy of the master, so one case's change cannot
        // carry into the next.
        ASSERT_TRUE(QFile::copy(kMaster + "/Bv470.mst", Percorso()));
        QFile(Percorso()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            // The braces end d's lifetime before Apri opens the same file through db_.
            db::Database d;
            ASSERT_EQ(db::ApriDatabase(d, Percorso()), db::DatabaseAperto);
            ASSERT_EQ(db::EseguiComando(d, QString::fromUtf8(c.sql), 0), QString()) << c.sql;
        }
        const EsitoDatabase esito = Apri();
        EXPECT_FALSE(esito.aperto) << c.sql;
        EXPECT_EQ(esito.messaggio, c.messaggio) << c.sql;
        EXPECT_FALSE(db_.Aperto());
    }
}

} // namespace
