// Job files and working copies: new, open, save, save as, close, recovery, recent jobs.
#include "common/ProgrammaProva.h"
#include "common/QtPrint.h"
#include "common/SolaLettura.h"
#include "platform/db/Db.h"
#include "platform/ini/Ini.h"
#include "platform/zip/Zip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

using namespace bv;
using namespace bv::test;

namespace {
QByteArray Impronta(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
} // namespace

// The application object on the stand-in job window, with private settings, temporary and jobs
// folders: no archive is opened.
class Lavori : public ::testing::Test, protected ProgrammaProva {
protected:
    Lavori() : ProgrammaProva({.archivi = false, .lavoro = Lavoro::SoloFinestra}) {}
    void SetUp() override { ASSERT_TRUE(Pronto()) << Errore().toStdString(); }

    // The working copy of the job, left by a program that ended abnormally, whose database no
    // longer opens (its bytes overwritten).
    QString CopiaCheNonSiApre(const QString& job) {
        app.ApriLavoro(job);
        const QString copia = finestra.doc.NomeTemp;
        finestra.doc.ChiudiConnessione();
        QFile f(copia + "/Bv410.mdb");
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
        f.write(QByteArray(2048, 'z'));
        return copia;
    }
    // Types general data into the open job, as the general-data tab would.
    void ScriviEdificio(const QString& descrizione) {
        db::CostruttoreSql b;
        b.CampoSql("EDIFICIO_DESCR", descrizione, db::vbString, true);
        ASSERT_FALSE(app.CurrJobExec(b.SqlAggiornamento(*finestra.doc.Conn(), "Calcoli"), "Errore scrittura dati lavoro.", 1));
        finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
        finestra.doc.Update = true;
    }
};

TEST_F(Lavori, NewJobsAreNumberedAndSavedUnderTheJobsFolder) {
    app.NuovoLavoro();
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    EXPECT_EQ(finestra.doc.NomeLavoro, "Lavoro 1.E01");
    EXPECT_TRUE(finestra.doc.Nuovo);
    EXPECT_EQ(finestra.titolo, "BV410 - [Lavoro 1]");
    EXPECT_TRUE(finestra.riquadro);
    EXPECT_EQ(finestra.caricamenti, 1);
    // The general-data record of the master has its one row.
    EXPECT_EQ(finestra.doc.JobData("Release").toInt(), 83);
    EXPECT_EQ(finestra.doc.JobData("EDIFICIO_DESCR").toString(), "");

    // A second new job while the first is unchanged asks nothing.
    app.NuovoLavoro();
    EXPECT_EQ(finestra.doc.NomeLavoro, "Lavoro 2.E01");
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Domanda).isEmpty());

    // Saving offers the jobs folder and the job's name; a name typed without extension gets it.
    ScriviEdificio("Scuola d'infanzia \"Il Melo\"");
    ui.scegliFile(lavori.filePath("Scuola"));
    ASSERT_TRUE(finestra.doc.SaveDoc(true, false));
    const auto dialoghi = ui.eventi(ui::EventoUi::DialogoSalva);
    ASSERT_EQ(dialoghi.size(), 1);
    EXPECT_EQ(dialoghi[0].testo, "Salva lavoro con nome");
    EXPECT_EQ(dialoghi[0].dettaglio, app.PathLavori + "Lavoro 2.E01");
    EXPECT_EQ(finestra.doc.NomeLavoro, lavori.filePath("Scuola.E01"));
    EXPECT_FALSE(finestra.doc.Nuovo);
    EXPECT_FALSE(finestra.doc.Update);
    EXPECT_EQ(finestra.titolo, "BV410 - [Scuola]");
    EXPECT_EQ(app.Recenti[0], lavori.filePath("Scuola.E01"));
    EXPECT_TRUE(QFile::exists(lavori.filePath("Scuola.E01")));
    // The working copy is open again after the save.
    EXPECT_EQ(finestra.doc.JobData("EDIFICIO_DESCR").toString(), "Scuola d'infanzia \"Il Melo\"");
}

// "Salva" on a new job nobody has changed yet asks its name and writes the file: the user who
// saves a job finds it where they chose. A job saved and unchanged is not written again.
TEST_F(Lavori, SavingANewUnchangedJobAsksItsNameAndWritesIt) {
    app.NuovoLavoro();
    ASSERT_FALSE(finestra.doc.Update);
    const QString job = lavori.filePath("Vuoto.E01");
    ui.scegliFile(job);
    ASSERT_TRUE(finestra.mnuSalva_Click());
    EXPECT_EQ(ui.eventi(ui::EventoUi::DialogoSalva).size(), 1);
    EXPECT_TRUE(QFile::exists(job));
    EXPECT_FALSE(finestra.doc.Nuovo);
    EXPECT_EQ(finestra.doc.NomeLavoro, job);

    ui.pulisci();
    const QByteArray salvato = Impronta(job);
    ASSERT_TRUE(finestra.mnuSalva_Click());
    EXPECT_TRUE(ui.eventi(ui::EventoUi::DialogoSalva).isEmpty());
    EXPECT_EQ(Impronta(job), salvato);
}

// The document opens the job itself, whatever window shows it: the program's opening checks
// run on it (one answering false refuses the job, and nobody is told of it), and an opened job
// is told to whoever follows the job once the window has shown it and the general data are read.
TEST_F(Lavori, TheDocumentRunsTheOpeningChecksAndTellsTheOpenedJob) {
    const QString job = CreaLavoro("Casa.E01");
    QStringList diario;
    bool consenti = false;
    app.Registro.ControlliApertura.push_back([&](clsBvDoc& doc) {
        diario << QStringLiteral("controllo %1").arg(doc.Conn() ? "aperto" : "chiuso");
        return consenti;
    });
    app.Cambiamenti.Iscrivi(Cambiamento::LavoroAperto, [&](const CambiamentoLavoro& c) {
        diario << QStringLiteral("lavoro aperto, mostrato %1 volte, release %2, capacità %3")
                      .arg(finestra.caricamenti)
                      .arg(c.documento.JobData("Release").toInt())
                      .arg(c.documento.JobData("Locali_Default.CapTareica").toInt());
    });

    app.ApriLavoro(job);
    EXPECT_EQ(finestra.doc.Conn(), nullptr);
    EXPECT_TRUE(app.Docs.isEmpty());
    EXPECT_EQ(finestra.caricamenti, 0);
    EXPECT_EQ(diario, (QStringList{"controllo aperto"}));

    consenti = true;
    diario.clear();
    app.ApriLavoro(job);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    // The master's default rooms hold no heat capacity: the job is given the standard 165
    // kJ/(m²K) before its general data are read and told.
    EXPECT_EQ(diario, (QStringList{"controllo aperto", "lavoro aperto, mostrato 1 volte, release 83, capacità 165"}));
}

TEST_F(Lavori, SavedDataSurviveClosingAndReopening) {
    const QString job = CreaLavoro("Casa.E01");
    app.ApriLavoro(job);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    const QString copia = finestra.doc.NomeTemp;
    EXPECT_EQ(VoceRegistroCopie(QDir(copia).dirName()), job);
    ScriviEdificio("Villa Bianchi");
    ASSERT_TRUE(finestra.doc.SaveDoc(true, false)); // Save: no dialog for a job with a name
    EXPECT_TRUE(ui.eventi(ui::EventoUi::DialogoSalva).isEmpty());

    // Closing an unchanged job asks nothing and removes its working copy.
    finestra.mnuChiudi_Click();
    EXPECT_FALSE(finestra.riquadro);
    EXPECT_EQ(finestra.doc.Conn(), nullptr);
    EXPECT_TRUE(app.Docs.isEmpty());
    EXPECT_FALSE(QDir(copia).exists());
    EXPECT_FALSE(QFile::exists(copia + ".tmp"));
    EXPECT_EQ(VoceRegistroCopie(QDir(copia).dirName()), "");
    EXPECT_EQ(finestra.titolo, "BV410");

    app.ApriLavoro(job);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    EXPECT_EQ(finestra.doc.JobData("EDIFICIO_DESCR").toString(), "Villa Bianchi");
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Domanda).isEmpty());
}

TEST_F(Lavori, OpeningTheOpenJobOrAMissingFileChangesNothing) {
    const QString job = CreaLavoro("Casa.E01");
    app.ApriLavoro(job);
    const QString copia = finestra.doc.NomeTemp;
    app.ApriLavoro(job);
    EXPECT_TRUE(ui.mostrato("Il lavoro è già aperto"));
    app.ApriLavoro(lavori.filePath("Nessuno.E01"));
    EXPECT_TRUE(ui.mostrato("Lavoro non valido o inesistente."));
    EXPECT_EQ(finestra.doc.NomeTemp, copia);
    EXPECT_NE(finestra.doc.Conn(), nullptr);
}

TEST_F(Lavori, ChangedJobAsksBeforeAnotherOpensAndCancelKeepsIt) {
    const QString casa = CreaLavoro("Casa.E01");
    const QString villa = CreaLavoro("Villa.E01");
    app.ApriLavoro(casa);
    ScriviEdificio("modificato");
    ui.rispondi(ui::Annulla);
    app.ApriLavoro(villa);
    ASSERT_EQ(ui.eventi(ui::EventoUi::Domanda).size(), 1);
    EXPECT_EQ(ui.eventi(ui::EventoUi::Domanda)[0].testo, "Lavoro : Casa\r\nSalvare le modifiche apportate ?");
    EXPECT_EQ(finestra.doc.NomeLavoro, casa);
    EXPECT_TRUE(finestra.doc.Update);

    ui.rispondi(ui::No); // discard: the other job opens, the first file is as it was
    const QByteArray prima = Impronta(casa);
    app.ApriLavoro(villa);
    EXPECT_EQ(finestra.doc.NomeLavoro, villa);
    EXPECT_EQ(Impronta(casa), prima);
}

TEST_F(Lavori, DamagedJobFilesAreRefusedAndLoseNothing) {
    // Not a ZIP.
    const QString testo = lavori.filePath("Testo.E01");
    {
        QFile f(testo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("questo non è un lavoro");
    }
    const QByteArray impronta = Impronta(testo);
    app.ApriLavoro(testo);
    ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio)[0].testo.startsWith("Copia di utilizzo del lavoro non riuscita - Errore: 321"));
    EXPECT_EQ(finestra.doc.Conn(), nullptr);
    EXPECT_EQ(Impronta(testo), impronta);
    EXPECT_TRUE(cartella.ContenutoTemporaneo().filter(".tmp").isEmpty())
        << cartella.ContenutoTemporaneo().join(",").toStdString();

    // A ZIP without the job database.
    QTemporaryDir vuota;
    QFile(vuota.filePath("nota.txt")).open(QIODevice::WriteOnly);
    const QString senzaDb = lavori.filePath("SenzaDb.E01");
    ASSERT_EQ(zip::Comprimi(vuota.path(), senzaDb), 0);
    ui.pulisci();
    app.ApriLavoro(senzaDb);
    EXPECT_TRUE(ui.mostrato("File del Lavoro non presente\r"));
    EXPECT_EQ(finestra.doc.Conn(), nullptr);
    EXPECT_TRUE(app.Docs.isEmpty());

    // A job database that does not open: the repair is offered, No leaves the job closed.
    QTemporaryDir rotta;
    {
        QFile f(rotta.filePath("Bv410.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QString dbRotto = lavori.filePath("Rotto.E01");
    ASSERT_EQ(zip::Comprimi(rotta.path(), dbRotto), 0);
    const QByteArray improntaRotto = Impronta(dbRotto);
    ui.pulisci();
    ui.rispondi(ui::No);
    app.ApriLavoro(dbRotto);
    EXPECT_TRUE(ui.mostrato("Problemi in lettura lavoro,\r\nVuoi provare a recuperarlo ?"));
    EXPECT_EQ(finestra.doc.Conn(), nullptr);
    EXPECT_EQ(Impronta(dbRotto), improntaRotto);
    EXPECT_TRUE(cartella.ContenutoTemporaneo().filter(".tmp").isEmpty());

    // Job files whose database the Windows programs wrote (Jet 3 and Jet 4 files, public
    // samples): refused with a message naming the job, without the repair question; the file
    // is as it was and no working copy stays.
    for (const char* campione : {"V1997-test.mdb", "V2000-empty.mdb"}) {
        SCOPED_TRACE(campione);
        QTemporaryDir jet;
        ASSERT_TRUE(QFile::copy(QStringLiteral(BV_SOURCE_DIR "/tests/convert/dati/jet/") + campione, jet.filePath("Bv410.mdb")));
        const QString dbJet = lavori.filePath("Windows.E01");
        QFile::remove(dbJet);
        ASSERT_EQ(zip::Comprimi(jet.path(), dbJet), 0);
        const QByteArray improntaJet = Impronta(dbJet);
        ui.pulisci();
        app.ApriLavoro(dbJet);
        EXPECT_EQ(ui.messaggi(), QStringList{clsBvDoc::MessaggioDatabaseWindows(dbJet)});
        EXPECT_TRUE(ui.messaggi().value(0).contains(dbJet));
        EXPECT_TRUE(ui.eventi(ui::EventoUi::Domanda).isEmpty());
        EXPECT_EQ(finestra.doc.Conn(), nullptr);
        EXPECT_TRUE(app.Docs.isEmpty());
        EXPECT_EQ(Impronta(dbJet), improntaJet);
        EXPECT_TRUE(cartella.ContenutoTemporaneo().filter(".tmp").isEmpty());
    }
}

TEST_F(Lavori, InterruptedJobIsOfferedAndRestoredAsChanged) {
    const QString job = CreaLavoro("Casa.E01");
    app.ApriLavoro(job);
    ScriviEdificio("lavoro non salvato");
    const QString copia = finestra.doc.NomeTemp;
    finestra.doc.ChiudiConnessione(); // the program ends abnormally: the copy stays

    clsBvMain riavvio;
    riavvio.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    FinestraDocumento nuova;
    nuova.Avvia(riavvio);
    ui.rispondi(ui::Si);
    riavvio.CheckTemp();
    EXPECT_TRUE(ui.mostrato("ALCUNI LAVORI PRECEDENTI  ( 1 )\r\nSONO STATI INTERROTTI IN MODO ANOMALO."));
    ASSERT_NE(nuova.doc.Conn(), nullptr);
    EXPECT_EQ(nuova.doc.NomeLavoro, job);
    EXPECT_FALSE(nuova.doc.Nuovo);
    EXPECT_TRUE(nuova.doc.Update);
    EXPECT_EQ(nuova.doc.NomeTemp, copia);
    EXPECT_EQ(nuova.doc.JobData("EDIFICIO_DESCR").toString(), "lavoro non salvato");

    // Answering No deletes the copies.
    nuova.doc.ChiudiConnessione();
    clsBvMain terzo;
    terzo.ImpostaLavoro(&nuova, &nuova.doc);
    ui.rispondi(ui::No);
    terzo.CheckTemp();
    EXPECT_FALSE(QDir(copia).exists());
    EXPECT_FALSE(QFile::exists(copia + ".tmp"));
}

// A recovered copy that does not open is offered once: then it is set aside, kept and named,
// and the next start offers it no more.
TEST_F(Lavori, RestoredCopyWhoseDatabaseDoesNotOpenIsSetAsideOnce) {
    const QString job = CreaLavoro("Casa.E01");
    const QString copia = CopiaCheNonSiApre(job);
    ASSERT_FALSE(copia.isEmpty());
    clsBvMain riavvio;
    FinestraDocumento nuova;
    nuova.Avvia(riavvio);
    ui.rispondi(ui::Si); // restore
    ui.rispondi(ui::No); // no repair
    riavvio.CheckTemp();
    EXPECT_EQ(nuova.doc.Conn(), nullptr);
    const QString accantonata = QFileInfo(copia).absolutePath() + "/Non aperto - Casa - " + QFileInfo(copia).fileName();
    EXPECT_FALSE(QDir(copia).exists());
    EXPECT_FALSE(QFile::exists(copia + ".tmp"));
    EXPECT_EQ(VoceRegistroCopie(QDir(copia).dirName()), "");
    {
        QFile f(accantonata + "/Bv410.mdb");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(2048, 'z'));
    }
    EXPECT_TRUE(ui.mostrato("Il lavoro recuperato non può essere aperto.\r\nLa copia di lavoro è conservata nella cartella:\r\n" +
                            QDir::toNativeSeparators(accantonata) + "\r\ne non sarà più proposta all'avvio."))
        << ui.messaggi().join("|").toStdString();

    // The next start finds nothing to recover.
    ui.pulisci();
    clsBvMain terzo;
    FinestraDocumento altra;
    altra.Avvia(terzo);
    terzo.CheckTemp();
    EXPECT_TRUE(ui.messaggi().isEmpty()) << ui.messaggi().join("|").toStdString();
    EXPECT_TRUE(QDir(accantonata).exists());
}

// A converted copy that does not open is told as a failed conversion, and set aside the same way.
TEST_F(Lavori, ConvertedCopyThatDoesNotOpenIsToldAsAConversion) {
    const QString job = CreaLavoro("Casa.E01");
    const QString copia = CopiaCheNonSiApre(job);
    ASSERT_FALSE(copia.isEmpty());
    clsBvMain riavvio;
    FinestraDocumento nuova;
    nuova.Avvia(riavvio);
    ui.rispondi(ui::No); // no repair
    const QString vecchio = lavori.filePath("VECCHI/CASA");
    riavvio.CheckConv(vecchio, copia);
    EXPECT_EQ(nuova.doc.Conn(), nullptr);
    const QString accantonata = QFileInfo(copia).absolutePath() + "/Non aperto - CASA - " + QFileInfo(copia).fileName();
    EXPECT_TRUE(ui.mostrato("La conversione del lavoro " + QDir::toNativeSeparators(vecchio) +
                            " non è riuscita: il lavoro convertito non può essere aperto.\r\n"
                            "La copia convertita è conservata nella cartella:\r\n" +
                            QDir::toNativeSeparators(accantonata)))
        << ui.messaggi().join("|").toStdString();
    EXPECT_FALSE(ui.mostrato("recuperato"));
    EXPECT_TRUE(QDir(accantonata).exists());
    EXPECT_FALSE(QFile::exists(copia + ".tmp"));
}

TEST_F(Lavori, NewJobNeverOverwritesAnExistingFileUnasked) {
    app.StdOpenDlg = "N";
    const QString esistente = CreaLavoro("Lavoro 1.E01");
    const QByteArray prima = Impronta(esistente);
    app.NuovoLavoro();
    ScriviEdificio("nuovo");
    ui.rispondi(ui::No);
    EXPECT_FALSE(finestra.doc.SaveDoc(true, false));
    EXPECT_TRUE(ui.mostrato("esiste già. Sostituirlo ?"));
    EXPECT_EQ(Impronta(esistente), prima);
    EXPECT_TRUE(finestra.doc.Update);
    ASSERT_NE(finestra.doc.Conn(), nullptr); // the job stays open

    // With StdOpenDlg "N", Open shows no dialog and opens nothing.
    app.ApriLavoro("");
    EXPECT_TRUE(ui.eventi(ui::EventoUi::DialogoApri).isEmpty());
}

TEST_F(Lavori, FailedSaveKeepsTheJobOpenAndChanged) {
    app.NuovoLavoro();
    ScriviEdificio("da salvare");
    ui.scegliFile(lavori.filePath("manca/Casa.E01"));
    EXPECT_FALSE(finestra.mnuSalva_Click());
    ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    // What happened in words and where, without the program's numbers.
    EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio)[0].testo,
              "Impossibile salvare il lavoro in\r" + QDir::toNativeSeparators(lavori.filePath("manca/Casa.E01")) +
                  "\rImpossibile trovare il percorso.\rProvare con 'Salva con nome' cambiando nome o cartella.");
    EXPECT_TRUE(finestra.doc.Update);
    EXPECT_TRUE(finestra.doc.Nuovo);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    EXPECT_EQ(finestra.doc.JobData("EDIFICIO_DESCR").toString(), "da salvare");
}

// A folder nobody may write in is named, with no error number.
TEST_F(Lavori, SaveIntoAReadOnlyFolderNamesIt) {
    app.NuovoLavoro();
    ScriviEdificio("da salvare");
    const QString chiusa = lavori.filePath("chiusa");
    ASSERT_TRUE(QDir().mkpath(chiusa));
    {
        test::CartellaSolaLettura solaLettura(chiusa);
        ASSERT_TRUE(solaLettura.pronto());
        ui.scegliFile(chiusa + "/Casa.E01");
        EXPECT_FALSE(finestra.mnuSalva_Click());
    }
    ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio)[0].testo,
              "Impossibile salvare il lavoro in\r" + QDir::toNativeSeparators(chiusa + "/Casa.E01") + "\rLa cartella " +
                  QDir::toNativeSeparators(chiusa) +
                  " \u00e8 di sola lettura.\rProvare con 'Salva con nome' cambiando nome o cartella.");
    EXPECT_TRUE(finestra.doc.Update);
    EXPECT_EQ(finestra.doc.JobData("EDIFICIO_DESCR").toString(), "da salvare");
}

TEST_F(Lavori, RecentJobsMoveToTheTopAndTheTenthPushesOutTheNinth) {
    QStringList lavoriAperti;
    for (int i = 1; i <= 9; ++i) lavoriAperti << CreaLavoro(QStringLiteral("J%1.E01").arg(i));
    for (const QString& j : lavoriAperti) app.ApriLavoro(j);
    EXPECT_EQ(app.Recenti[0], lavoriAperti[8]);
    EXPECT_EQ(app.Recenti[8], lavoriAperti[0]);
    app.ApriLavoro(lavoriAperti[6]); // third in the list
    EXPECT_EQ(app.Recenti[0], lavoriAperti[6]);
    EXPECT_EQ(app.Recenti[1], lavoriAperti[8]);
    EXPECT_EQ(app.Recenti[2], lavoriAperti[7]);
    EXPECT_EQ(app.Recenti[3], lavoriAperti[5]);
    EXPECT_EQ(app.Recenti[8], lavoriAperti[0]);
    const QString decimo = CreaLavoro("J10.E01");
    app.ApriLavoro(decimo);
    EXPECT_EQ(app.Recenti[0], decimo);
    EXPECT_EQ(app.Recenti[8], lavoriAperti[1]);
    EXPECT_EQ(finestra.recenti, app.Recenti);
    EXPECT_EQ(app.CaricaRecenti(0), decimo);
}

// A job whose single-row tables hold many rows (a million in Calcoli, two in Locali_Default)
// opens with the first row of each; the others go, the user hears of it once, and the job
// counts as changed so that the correction can be saved.
TEST_F(Lavori, RepeatedGeneralDataRowsOpenWithTheFirstAndAreToldOnce) {
    const QString job = CreaLavoro("Ripetuto.E01");
    app.ApriLavoro(job);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    db::Database& lavoro = *finestra.doc.Conn();
    ASSERT_EQ(db::EseguiComando(lavoro, db::Istruzione("UPDATE Calcoli SET EDIFICIO_DESCR='prima'"), 1), "");
    // 2^20 rows: the first, and rows after it.
    ASSERT_EQ(db::EseguiComando(lavoro,
                                db::Istruzione("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 1048576) "
                                               "INSERT INTO Calcoli (EDIFICIO_DESCR) SELECT 'dopo' FROM n"),
                                0),
              "");
    ASSERT_EQ(db::EseguiComando(lavoro, db::Istruzione("INSERT INTO Locali_Default SELECT * FROM Locali_Default"), 0), "");
    ASSERT_EQ(db::LeggiNumero(lavoro, "SELECT COUNT(*) FROM Calcoli"), 1 << 20);
    finestra.doc.Update = true;
    ASSERT_TRUE(finestra.doc.SaveDoc(false, false)); // saved and closed
    ui.pulisci();

    app.ApriLavoro(job);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio)[0].testo, clsBvDoc::MessaggioRigheInEccesso());
    EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio)[0].icona, QLatin1Char('!'));
    EXPECT_EQ(finestra.doc.JobData("EDIFICIO_DESCR").toString(), "prima");
    for (const QString& tabella : clsBvDoc::TabelleRigaUnica())
        EXPECT_EQ(db::LeggiNumero(*finestra.doc.Conn(), "SELECT COUNT(*) FROM " + tabella), 1) << tabella.toStdString();
    EXPECT_TRUE(finestra.doc.Update);

    // A one-row write of the general data works again, and the save says nothing more.
    ScriviEdificio("corretto");
    ASSERT_TRUE(finestra.doc.SaveDoc(true, false));
    EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    EXPECT_EQ(finestra.doc.JobData("EDIFICIO_DESCR").toString(), "corretto");
    finestra.mnuChiudi_Click();
    ASSERT_FALSE(finestra.riquadro);

    // Reopened as saved: one row each, nothing to tell.
    ui.pulisci();
    app.ApriLavoro(job);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio).isEmpty());
    EXPECT_EQ(finestra.doc.JobData("EDIFICIO_DESCR").toString(), "corretto");
    EXPECT_FALSE(finestra.doc.Update);
}

// The general-data record reads the field of a table named with it, and a Null as the
// record's rules say, through the bounded query as through the plain join.
TEST_F(Lavori, GeneralDataRecordKeepsTheTableOfEachField) {
    app.ApriLavoro(CreaLavoro("Campi.E01"));
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    db::Database& lavoro = *finestra.doc.Conn();
    ASSERT_EQ(db::EseguiComando(lavoro, db::Istruzione("UPDATE Locali_Default SET CapTareica=123"), 1), "");
    finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
    EXPECT_EQ(finestra.doc.JobData("Locali_Default.CapTareica").toInt(), 123);
    EXPECT_EQ(finestra.doc.JobData("Release").toInt(), 83);
}

namespace {
// Another program committing into a database: a connection of its own, in a thread, that takes
// the write lock, tells it, and holds it for ms milliseconds.
std::thread ScritturaAltrui(const QString& database, int ms) {
    std::promise<void> presa;
    std::future<void> fatto = presa.get_future();
    std::thread t([database, ms, presa = std::move(presa)]() mutable {
        sqlite3* c = nullptr;
        sqlite3_open_v2(QFile::encodeName(database).constData(), &c, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(c, 5000);
        sqlite3_exec(c, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        presa.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(c);
    });
    fatto.wait();
    return t;
}

// A journal with a zeroed header, as a killed program leaves it: the engine ignores it.
void GiornaleAbbandonato(const QString& database) {
    QFile f(database + "-journal");
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(512, '\0') + QByteArray(1000, 'x'));
}
} // namespace

// A save while another program commits into the job's database waits for it, then asks in
// Italian whether to wait on: No leaves the job file as it was and the job open and changed,
// Yes saves once the write ended. A journal a killed program left beside the database reaches
// no job file, and the opening that follows the save removes it.
TEST_F(Lavori, ASaveWhileAnotherProgramWritesAsksToWaitAndPacksNoJournal) {
    app.NuovoLavoro();
    ScriviEdificio("Casa");
    const QString job = lavori.filePath("Casa.E01");
    ui.scegliFile(job);
    ASSERT_TRUE(finestra.mnuSalva_Click());
    const QByteArray primo = Impronta(job);
    const QString database = finestra.doc.NomeTemp + "/Bv410.mdb";
    app.AttesaScritturaMs = 200;
    const QString domanda = "Un altro programma sta scrivendo nel lavoro e non ha ancora finito:\r"
                            "il lavoro si può salvare solo a scrittura conclusa.\r\r"
                            "Attendere la fine della scrittura e salvare?";

    GiornaleAbbandonato(database);
    ScriviEdificio("Casa a schiera");
    ui.pulisci();
    std::thread altro = ScritturaAltrui(database, 1500);
    ui.rispondi(ui::No);
    EXPECT_FALSE(finestra.mnuSalva_Click());
    altro.join();
    ASSERT_EQ(ui.eventi(ui::EventoUi::Domanda).size(), 1);
    EXPECT_EQ(ui.eventi(ui::EventoUi::Domanda)[0].testo, domanda);
    EXPECT_EQ(ui.eventi(ui::EventoUi::Domanda)[0].pulsanti, ui::Pulsanti::SiNo);
    ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio)[0].testo,
              "Il lavoro non è stato salvato: salvarlo di nuovo quando la scrittura sarà conclusa.");
    EXPECT_EQ(Impronta(job), primo);
    EXPECT_TRUE(finestra.doc.Update);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    EXPECT_EQ(finestra.doc.JobData("EDIFICIO_DESCR").toString(), "Casa a schiera");
    EXPECT_FALSE(QFile::exists(database + "-journal")) << "the opening after the save leaves the journal";

    GiornaleAbbandonato(database);
    ui.pulisci();
    altro = ScritturaAltrui(database, 1000);
    ui.rispondi(ui::Si);
    EXPECT_TRUE(finestra.mnuSalva_Click());
    altro.join();
    EXPECT_EQ(ui.eventi(ui::EventoUi::Domanda).size(), 1);
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio).isEmpty()) << ui.messaggi().join('|').toStdString();
    EXPECT_NE(Impronta(job), primo);
    EXPECT_FALSE(finestra.doc.Update);
    EXPECT_FALSE(QFile::exists(database + "-journal"));
    QStringList voci;
    ASSERT_EQ(zip::ElencoVoci(job, voci), 0);
    EXPECT_TRUE(voci.contains("Bv410.mdb"));
    for (const QString& v : voci) EXPECT_FALSE(v.endsWith("-journal")) << v.toStdString();

    // The job file holds the last save, whole.
    const QString prova = lavori.filePath("prova");
    ASSERT_EQ(zip::Decomprimi(job, prova), 0);
    db::Database salvato;
    ASSERT_EQ(db::ApriDatabase(salvato, prova + "/Bv410.mdb"), db::DatabaseAperto);
    EXPECT_EQ(db::LeggiValore(salvato, QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
    EXPECT_EQ(db::LeggiValore(salvato, QStringLiteral("SELECT EDIFICIO_DESCR FROM Calcoli")).toString(), "Casa a schiera");
}
