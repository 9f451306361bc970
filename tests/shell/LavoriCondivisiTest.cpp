// Two programs on one job file, and job files that cannot be written or hold no job: no save is
// lost without the user being asked, and what cannot be opened leaves nothing behind.
#include "common/AltroProgramma.h"
#include "common/ArchiviOstili.h"
#include "common/BlocchiFinti.h"
#include "common/ProgrammaProva.h"
#include "common/SolaLettura.h"
#include "platform/files/UsoCondiviso.h"
#include "platform/ini/Ini.h"
#include "platform/zip/Zip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace bv;
using namespace bv::test;

namespace {

QByteArray HashDelFile(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The general data's description as a job file holds it.
QString DescrizioneNelFile(const QString& file) {
    QTemporaryDir d;
    if (zip::Decomprimi(file, d.filePath("copia")) != 0) return QStringLiteral("<non si apre>");
    db::Database db;
    if (db::ApriDatabase(db, d.filePath("copia/Bv410.mdb")) != db::DatabaseAperto) return QStringLiteral("<non si apre>");
    return db::LeggiValore(db, QStringLiteral("SELECT EDIFICIO_DESCR FROM Calcoli")).toString();
}

class LavoriCondivisi : public ::testing::Test, protected ProgrammaProva {
protected:
    LavoriCondivisi() : ProgrammaProva({.archivi = false, .lavoro = Lavoro::SoloFinestra}) {}
    void SetUp() override {
        ASSERT_TRUE(Pronto()) << Errore().toStdString();
        job = CreaLavoro("Casa.E01");
        ::chmod(QFile::encodeName(job).constData(), 0644);
    }
    void ScriviEdificio(const QString& descrizione) {
        ASSERT_EQ(Esegui("UPDATE Calcoli SET EDIFICIO_DESCR='" + descrizione + "'"), QString());
        finestra.doc.Update = true;
    }
    // Another program saved the job file meanwhile (a program without the mark: one of another
    // system, or on a file system that keeps no locks): the file of another job in its place.
    void SalvataggioAltrui(const QString& descrizione) {
        QTemporaryDir d;
        ASSERT_EQ(zip::Decomprimi(job, d.filePath("c")), 0);
        db::Database db;
        ASSERT_EQ(db::ApriDatabase(db, d.filePath("c/Bv410.mdb")), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiComando(db, db::Istruzione("UPDATE Calcoli SET EDIFICIO_DESCR=?", {descrizione}), 0), QString());
        db.Chiudi();
        ASSERT_EQ(zip::Comprimi(d.filePath("c"), job), 0);
    }
    QString Domanda(int i = 0) const { return ui.eventi(ui::EventoUi::Domanda).value(i).testo; }
    QString Utente() const {
        files::BloccoFile b;
        const QString prova = lavori.filePath("prova.E01");
        QFile(prova).open(QIODevice::WriteOnly);
        b.Prendi(prova, QString());
        files::BloccoFile c;
        c.Prendi(prova, QString());
        return c.Titolare().utente;
    }
    // A file or folder of another user, with its mode.
    void DiAltroUtente(const QString& percorso, mode_t modo) {
        ASSERT_EQ(::chown(QFile::encodeName(percorso).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(percorso).constData(), modo), 0);
    }
    // A folder of another user shared as /tmp is (mode 1777), holding a copy of the job (another
    // user's file too, when asked).
    void InCartellaCondivisa(bool lavoroDiAltri) {
        condivisa = lavori.filePath("condivisa");
        ASSERT_TRUE(QDir().mkpath(condivisa));
        condiviso = condivisa + "/Casa.E01";
        ASSERT_TRUE(QFile::copy(job, condiviso));
        if (lavoroDiAltri) DiAltroUtente(condiviso, 0666);
        DiAltroUtente(condivisa, 01777);
    }
    QString job;
    QString condivisa, condiviso;
};

} // namespace

// A job another program holds: its user, computer and program named; No opens nothing and
// keeps the job open before; Yes opens it read-only, and its save asks for another name, never
// writing over the holder's file.
TEST_F(LavoriCondivisi, ASecondOpeningNamesTheHolderAndOpensReadOnly) {
    const QString altroLavoro = CreaLavoro("Altro.E01");
    app.ApriLavoro(altroLavoro);
    ASSERT_NE(finestra.doc.Conn(), nullptr);

    AltroProgramma altro(QStringLiteral(BV_TIENI_FILE));
    ASSERT_EQ(altro.Apri(job), 0);
    const QByteArray originale = HashDelFile(job);
    ui.pulisci();
    ui.rispondi(ui::No);
    app.ApriLavoro(job);
    const QString attesa = "Il lavoro\r\n" + job + "\r\nè già aperto da " + Utente() + " sul computer " +
                           QSysInfo::machineHostName() + " (programma BV410, dalle ";
    EXPECT_TRUE(Domanda().startsWith(attesa)) << Domanda().toStdString();
    EXPECT_TRUE(Domanda().endsWith(").\r\n\r\nAprirlo in sola lettura? Le modifiche si potranno salvare solo con un altro nome "
                                   "('Salva con nome')."))
        << Domanda().toStdString();
    EXPECT_EQ(ui.eventi(ui::EventoUi::Domanda)[0].pulsanti, ui::Pulsanti::SiNo);
    // Nothing happened: the job open before is still open, nothing was unpacked.
    EXPECT_EQ(finestra.doc.NomeLavoro, altroLavoro);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    EXPECT_EQ(cartella.ContenutoTemporaneo().filter(".tmp").size(), 1);

    ui.pulisci();
    ui.rispondi(ui::Si);
    app.ApriLavoro(job);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    EXPECT_EQ(finestra.doc.NomeLavoro, job);
    EXPECT_TRUE(finestra.doc.SolaLettura);
    EXPECT_EQ(finestra.titolo, "BV410 - [Casa] (sola lettura)");
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio).isEmpty());
    // The other job's mark went with it; the holder's stays.
    EXPECT_FALSE(QFile::exists(files::BloccoFile::FileDelBlocco(altroLavoro)));
    EXPECT_TRUE(QFile::exists(files::BloccoFile::FileDelBlocco(job)));

    // Save: the name is asked; the holder's file refused, by name.
    ScriviEdificio("letto e cambiato");
    ui.pulisci();
    ui.scegliFile(job);
    EXPECT_FALSE(finestra.mnuSalva_Click());
    ASSERT_EQ(ui.eventi(ui::EventoUi::DialogoSalva).size(), 1);
    ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio)[0].testo.startsWith("Impossibile salvare il lavoro in\r" + job +
                                                                        "\rIl lavoro è aperto da " + Utente() + " sul computer "))
        << ui.messaggi().join('|').toStdString();
    EXPECT_EQ(HashDelFile(job), originale);
    EXPECT_TRUE(finestra.doc.Update);
    // Another name: saved there, the job is that file's now, no longer read-only.
    const QString copia = lavori.filePath("Casa letta.E01");
    ui.pulisci();
    ui.scegliFile(copia);
    EXPECT_TRUE(finestra.mnuSalva_Click());
    EXPECT_EQ(finestra.doc.NomeLavoro, copia);
    EXPECT_FALSE(finestra.doc.SolaLettura);
    EXPECT_EQ(finestra.titolo, "BV410 - [Casa letta]");
    EXPECT_EQ(DescrizioneNelFile(copia), "letto e cambiato");
    EXPECT_EQ(HashDelFile(job), originale);
    EXPECT_TRUE(QFile::exists(files::BloccoFile::FileDelBlocco(copia)));
    // Closed: its mark goes; the holder's stays.
    finestra.mnuChiudi_Click();
    EXPECT_FALSE(QFile::exists(files::BloccoFile::FileDelBlocco(copia)));
    EXPECT_TRUE(QFile::exists(files::BloccoFile::FileDelBlocco(job)));
}

// The holder saves and closes while a read-only copy is open: the copy's save takes the file,
// finds it changed since its opening and asks; No asks for another name, Yes writes over it.
TEST_F(LavoriCondivisi, AChangedFileIsNeverWrittenOverUnasked) {
    {
        AltroProgramma altro(QStringLiteral(BV_TIENI_FILE));
        ASSERT_EQ(altro.Apri(job), 0);
        ui.rispondi(ui::Si);
        app.ApriLavoro(job);
        ASSERT_TRUE(finestra.doc.SolaLettura);
        SalvataggioAltrui("salvato dall'altro");
    } // the holder ends
    ScriviEdificio("salvato da questo");
    ui.pulisci();
    ui.rispondi(ui::No);
    const QString altroNome = lavori.filePath("Casa mia.E01");
    ui.scegliFile(altroNome);
    EXPECT_TRUE(finestra.mnuSalva_Click());
    ASSERT_EQ(ui.eventi(ui::EventoUi::Domanda).size(), 1);
    EXPECT_TRUE(Domanda().startsWith("Il lavoro\r\n" + job +
                                     "\r\nè stato modificato da un altro programma dopo la sua apertura qui (ultimo salvataggio "
                                     "alle "))
        << Domanda().toStdString();
    EXPECT_TRUE(Domanda().endsWith(").\r\n\r\nSostituirlo con il lavoro di questa finestra? Le modifiche salvate dall'altro "
                                   "programma andrebbero perse.\r\n(No: salvare il lavoro con un altro nome)"));
    EXPECT_EQ(ui.eventi(ui::EventoUi::Domanda)[0].pulsanti, ui::Pulsanti::SiNoPredefinitoNo);
    EXPECT_EQ(DescrizioneNelFile(job), "salvato dall'altro");
    EXPECT_EQ(DescrizioneNelFile(altroNome), "salvato da questo");
    EXPECT_EQ(finestra.doc.NomeLavoro, altroNome);

    // Once more on the job itself, from a copy opened before another program's save: Yes.
    finestra.mnuChiudi_Click();
    app.ApriLavoro(job);
    ASSERT_FALSE(finestra.doc.SolaLettura);
    SalvataggioAltrui("salvato di nuovo dall'altro");
    ScriviEdificio("e poi da questo");
    ui.pulisci();
    ui.rispondi(ui::Si);
    EXPECT_TRUE(finestra.mnuSalva_Click());
    EXPECT_EQ(ui.eventi(ui::EventoUi::Domanda).size(), 1);
    EXPECT_EQ(DescrizioneNelFile(job), "e poi da questo");
    // Saved: the file agrees with the copy again, and the next save asks nothing.
    ScriviEdificio("e ancora");
    ui.pulisci();
    EXPECT_TRUE(finestra.mnuSalva_Click());
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Domanda).isEmpty());
    // A file only touched (the same bytes, another time) is not changed.
    const timespec tempi[2] = {{0, UTIME_OMIT}, {QDateTime::currentSecsSinceEpoch() + 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(job).constData(), tempi, 0), 0);
    ScriviEdificio("e infine");
    ui.pulisci();
    EXPECT_TRUE(finestra.mnuSalva_Click());
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Domanda).isEmpty());
    EXPECT_EQ(DescrizioneNelFile(job), "e infine");
    // Closing with the file changed meanwhile: asked the same, Cancel in the dialog keeps the
    // job open and changed, its file as the other left it.
    SalvataggioAltrui("l'ultimo dell'altro");
    ScriviEdificio("non salvato");
    ui.pulisci();
    ui.rispondi(ui::Si); // save the changes?
    ui.rispondi(ui::No); // write over the other's?
    ui.scegliFile(QString());
    finestra.mnuChiudi_Click();
    EXPECT_EQ(ui.eventi(ui::EventoUi::Domanda).size(), 2);
    EXPECT_TRUE(finestra.riquadro);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    EXPECT_TRUE(finestra.doc.Update);
    EXPECT_EQ(DescrizioneNelFile(job), "l'ultimo dell'altro");
}

// A holder killed as a crash ends it leaves its lock file behind, holding nothing: the next
// opening takes the file with no question.
TEST_F(LavoriCondivisi, ACrashedHolderLeavesNoLock) {
    AltroProgramma altro(QStringLiteral(BV_TIENI_FILE));
    ASSERT_EQ(altro.Apri(job), 0);
    ui.rispondi(ui::No);
    app.ApriLavoro(job);
    EXPECT_EQ(finestra.doc.Conn(), nullptr);
    altro.Uccidi();
    ASSERT_TRUE(QFile::exists(files::BloccoFile::FileDelBlocco(job)));
    ui.pulisci();
    app.ApriLavoro(job); // a question would throw: none is answered
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    EXPECT_FALSE(finestra.doc.SolaLettura);
    EXPECT_TRUE(ui.eventi().isEmpty());
    QFile blocco(files::BloccoFile::FileDelBlocco(job));
    ASSERT_TRUE(blocco.open(QIODevice::ReadOnly));
    EXPECT_TRUE(blocco.readAll().contains("processo=" + QByteArray::number(::getpid())));
    // Now this program holds it: another is refused.
    AltroProgramma secondo(QStringLiteral(BV_TIENI_FILE));
    EXPECT_EQ(secondo.Apri(job), 1);
}

// A job file that may not be written (mode 444 in a folder that may be, or a folder that may
// not be): opened read-only, and said so; its save asks for another name and never replaces it.
TEST_F(LavoriCondivisi, AReadOnlyJobFileOpensReadOnlyAndIsNeverReplaced) {
    ASSERT_EQ(::chmod(QFile::encodeName(job).constData(), 0444), 0);
    const QByteArray originale = HashDelFile(job);
    app.ApriLavoro(job);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    EXPECT_TRUE(finestra.doc.SolaLettura);
    EXPECT_EQ(finestra.titolo, "BV410 - [Casa] (sola lettura)");
    ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio)[0].testo,
              "Il file del lavoro\r\n" + job +
                  "\r\nè di sola lettura.\r\nIl lavoro è aperto in sola lettura: le modifiche si possono salvare solo con un "
                  "altro nome o in un'altra cartella ('Salva con nome').");
    EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio)[0].icona, QLatin1Char('i'));
    EXPECT_FALSE(QFile::exists(files::BloccoFile::FileDelBlocco(job)));

    ScriviEdificio("cambiato");
    ui.pulisci();
    ui.scegliFile(job);
    EXPECT_FALSE(finestra.mnuSalva_Click());
    EXPECT_EQ(ui.messaggi(), QStringList{"Impossibile salvare il lavoro in\r" + job +
                                         "\rIl file è di sola lettura.\rProvare con 'Salva con nome' cambiando nome o cartella."});
    EXPECT_EQ(HashDelFile(job), originale);
    EXPECT_EQ(QFileInfo(job).permissions() & QFileDevice::WriteOwner, 0);
    ui.pulisci();
    ui.scegliFile(lavori.filePath("Casa scrivibile.E01"));
    EXPECT_TRUE(finestra.mnuSalva_Click());
    EXPECT_FALSE(finestra.doc.SolaLettura);
    EXPECT_EQ(HashDelFile(job), originale);
    finestra.mnuChiudi_Click();

    // The same in a folder nobody may write in.
    const QString chiusa = lavori.filePath("chiusa");
    ASSERT_TRUE(QDir().mkpath(chiusa));
    const QString dentro = chiusa + "/Casa.E01";
    ASSERT_TRUE(QFile::copy(lavori.filePath("Casa scrivibile.E01"), dentro));
    {
        CartellaSolaLettura sola(chiusa);
        ASSERT_TRUE(sola.pronto());
        ui.pulisci();
        app.ApriLavoro(dentro);
        ASSERT_NE(finestra.doc.Conn(), nullptr);
        EXPECT_TRUE(finestra.doc.SolaLettura);
        EXPECT_EQ(ui.messaggi(), QStringList{"La cartella " + chiusa + " è di sola lettura:\r\n" + dentro +
                                             "\r\nIl lavoro è aperto in sola lettura: le modifiche si possono salvare solo con "
                                             "un altro nome o in un'altra cartella ('Salva con nome')."});
        ScriviEdificio("cambiato");
        ui.pulisci();
        ui.scegliFile(dentro);
        EXPECT_FALSE(finestra.mnuSalva_Click());
        EXPECT_EQ(ui.messaggi(), QStringList{"Impossibile salvare il lavoro in\r" + dentro + "\rLa cartella " + chiusa +
                                             " è di sola lettura.\rProvare con 'Salva con nome' cambiando nome o cartella."});
    }
}

// Job files no program writes: each refused in Italian before anything is unpacked (or, the
// read-only one, opened read-only), the job open before kept, nothing left in the temporary
// folder or beside the file.
TEST_F(LavoriCondivisi, HostileJobFilesAreRefusedInItalianAndLeaveNothing) {
    struct Caso {
        const char* nome;
        std::function<bool(const QString&)> crea;
        int numero;
    };
    const Caso casi[] = {
        {"32,000 folders deep", [](const QString& p) { return ostili::Profondo(p, 32000); }, zip::PercorsoTroppoProfondo},
        {"100,000 empty entries", [](const QString& p) { return ostili::MoltiVuoti(p, 100000); }, zip::TroppeVoci},
        {"bzip2", [](const QString& p) { return ostili::Metodo(p, 12); }, zip::MetodoNonSupportato},
        {"a name no job has", [](const QString& p) { return ostili::NomeLungo(p, 300); }, zip::NomeNonAmmesso},
    };
    const QString aperto = CreaLavoro("Aperto.E01");
    app.ApriLavoro(aperto);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString file = lavori.filePath("Ostile.E01");
        QFile::remove(file);
        ASSERT_TRUE(c.crea(file));
        ui.pulisci();
        app.ApriLavoro(file);
        ASSERT_EQ(ui.messaggi().size(), 1);
        EXPECT_EQ(ui.messaggi()[0], "Copia di utilizzo del lavoro non riuscita - Errore: " + QString::number(c.numero) + "\r\n" +
                                        zip::DescrizioneErroreZip(c.numero));
        EXPECT_EQ(finestra.doc.Conn(), nullptr);
        // The job open before was closed first (it was unchanged); nothing of either stays.
        EXPECT_TRUE(cartella.ContenutoTemporaneo().filter(".tmp").isEmpty()) << cartella.ContenutoTemporaneo().join(',').toStdString();
        EXPECT_FALSE(QFile::exists(files::BloccoFile::FileDelBlocco(file)));
        EXPECT_FALSE(QFile::exists(files::BloccoFile::FileDelBlocco(aperto)));
    }
}

// A copy recovered after an abnormal end while another program holds its job file opens
// read-only and says so; recovered once the file is free, it finds the file changed since the
// copy was made (the fingerprint kept in the register) and asks before writing over it.
TEST_F(LavoriCondivisi, ARecoveredCopyKnowsItsFileAndItsHolder) {
    const QString cartellaCopia = [&] {
        // The program that made the copy, killed: a process of its own would end with its lock;
        // here its document is left without a close, and its mark let go by the end of the
        // process it stands for.
        clsBvMain morto;
        morto.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
        FinestraDocumento f;
        f.Avvia(morto);
        morto.ApriLavoro(job);
        EXPECT_NE(f.doc.Conn(), nullptr);
        const QString c = f.doc.NomeTemp;
        f.doc.ChiudiConnessione();
        const QString impronta = ini::LeggiIni(cartella.Temporanea() + "/E01.INI", "Impronte", QFileInfo(c).fileName(), QString());
        EXPECT_EQ(impronta, files::ImprontaFile::Di(job).Testo());
        return c;
    }();
    {
        AltroProgramma altro(QStringLiteral(BV_TIENI_FILE));
        ASSERT_EQ(altro.Apri(job), 0);
        ui.rispondi(ui::Si);
        app.CheckTemp();
        ASSERT_NE(finestra.doc.Conn(), nullptr);
        EXPECT_EQ(finestra.doc.NomeTemp, cartellaCopia);
        EXPECT_TRUE(finestra.doc.SolaLettura);
        EXPECT_TRUE(ui.mostrato("Il lavoro\r\n" + job + "\r\nè ora aperto da " + Utente() + " sul computer " +
                                QSysInfo::machineHostName() + " (programma BV410, dalle "))
            << ui.messaggi().join('|').toStdString();
        SalvataggioAltrui("salvato dall'altro");
    }
    // Free now: the save takes the file again and asks, the file having changed.
    ui.pulisci();
    ui.rispondi(ui::Si);
    EXPECT_TRUE(finestra.mnuSalva_Click());
    ASSERT_EQ(ui.eventi(ui::EventoUi::Domanda).size(), 1);
    EXPECT_TRUE(Domanda().contains("è stato modificato da un altro programma dopo la sua apertura qui"));
    EXPECT_FALSE(finestra.doc.SolaLettura);
    EXPECT_TRUE(QFile::exists(files::BloccoFile::FileDelBlocco(job)));
}

namespace {

// Another building program in a process of its own (tests/shell/aiuto/SalvaLavoro.cpp), driven a
// command at a time.
class AltroBv {
public:
    explicit AltroBv(const QProcessEnvironment& ambiente) {
        m_processo.setProcessEnvironment(ambiente);
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QStringLiteral(BV_SALVA_LAVORO));
    }
    ~AltroBv() {
        Invia(QStringLiteral("fine"));
        if (!m_processo.waitForFinished(30000)) m_processo.kill();
    }
    AltroBv(const AltroBv&) = delete;
    AltroBv& operator=(const AltroBv&) = delete;

    bool Pronto() { return m_processo.waitForStarted(10000) && Risposta() == QLatin1String("pronto"); }
    // Written to the program at once (not when the next answer is awaited).
    void Invia(const QString& comando) {
        m_processo.write((comando + QLatin1Char('\n')).toUtf8());
        m_processo.waitForBytesWritten(10000);
    }
    QString Risposta() {
        while (!m_processo.canReadLine())
            if (!m_processo.waitForReadyRead(60000)) return QStringLiteral("<nessuna risposta>");
        return QString::fromUtf8(m_processo.readLine()).trimmed();
    }
    QString Esegui(const QString& comando) {
        Invia(comando);
        return Risposta();
    }

private:
    QProcess m_processo;
};

} // namespace

// Two programs on one job in a folder whose locks are refused (a share without its lock service),
// or granted to both (two mounts of a share whose locks do not meet), both open it for writing
// and save their changes at the same moment, 20 times over. Each time one is saved and the other
// asks before writing over it (answered No: not saved, and not said to be), the file holds the
// change of the one that said "saved", and once both closed no lock file or save mark is left.
// Where locks are refused, the opening says so, once.
TEST_F(LavoriCondivisi, TwoProgramsSavingAtOnceNeverLoseAChangeUnasked) {
    const QString senzaBlocchi = " non permette di segnare i lavori aperti: chi apre lo stesso lavoro da un altro programma o "
                                 "da un altro computer non ne sarà avvisato./Un salvataggio non sostituisce mai senza chiedere "
                                 "le modifiche salvate da un altro programma.";
    for (const QString& modo : {QStringLiteral("rifiutati"), QStringLiteral("separati")}) {
        SCOPED_TRACE(modo.toStdString());
        const QProcessEnvironment ambiente = AmbienteBlocchiFinti(QStringLiteral(BV_BLOCCHI_FINTI), modo, lavori.path());
        AltroBv a(ambiente), b(ambiente);
        ASSERT_TRUE(a.Pronto());
        ASSERT_TRUE(b.Pronto());
        int entrambi = 0, persi = 0, allaSostituzione = 0;
        for (int giro = 1; giro <= 20; ++giro) {
            SCOPED_TRACE(giro);
            const QString apertoA = a.Esegui("apri " + job), apertoB = b.Esegui("apri " + job);
            ASSERT_TRUE(apertoA.startsWith("aperto 1 0")) << apertoA.toStdString();
            ASSERT_TRUE(apertoB.startsWith("aperto 1 0")) << apertoB.toStdString();
            const QString avviso = "La cartella " + QFileInfo(job).absolutePath() + senzaBlocchi;
            const bool avvisato = modo == QLatin1String("rifiutati") && giro == 1;
            EXPECT_EQ(apertoA.contains(avviso), avvisato) << apertoA.toStdString();
            EXPECT_EQ(apertoB.contains(avviso), avvisato) << apertoB.toStdString();
            const QString cambioA = QStringLiteral("A%1").arg(giro), cambioB = QStringLiteral("B%1").arg(giro);
            ASSERT_EQ(a.Esegui("scrivi " + cambioA), "scritto");
            ASSERT_EQ(b.Esegui("scrivi " + cambioB), "scritto");
            a.Invia(QStringLiteral("salva"));
            b.Invia(QStringLiteral("salva"));
            const QString salvaA = a.Risposta(), salvaB = b.Risposta();
            const bool salvatoA = salvaA.startsWith("salvato 1"), salvatoB = salvaB.startsWith("salvato 1");
            const QString nelFile = DescrizioneNelFile(job);
            if (salvatoA && salvatoB) ++entrambi;
            if ((salvatoA && nelFile != cambioA) || (salvatoB && nelFile != cambioB)) ++persi;
            EXPECT_NE(salvatoA, salvatoB) << salvaA.toStdString() << "\n" << salvaB.toStdString();
            EXPECT_EQ(nelFile, salvatoA ? cambioA : cambioB);
            // The other asked, naming the file.
            const QString perdente = salvatoA ? salvaB : salvaA;
            EXPECT_TRUE(perdente.startsWith("salvato 0 Il lavoro/" + job + "/è stato ")) << perdente.toStdString();
            // Found when its file was to be replaced, not before it was packed.
            if (perdente.contains("è stato salvato da un altro programma mentre questa finestra lo salvava")) ++allaSostituzione;
            ASSERT_EQ(a.Esegui(QStringLiteral("chiudi")), "chiuso");
            ASSERT_EQ(b.Esegui(QStringLiteral("chiudi")), "chiuso");
            EXPECT_EQ(lavori.entryList(QDir::Files | QDir::Hidden).filter(".Casa.E01."), QStringList());
        }
        EXPECT_EQ(entrambi, 0);
        EXPECT_EQ(persi, 0);
        std::printf("[ figures  ] locks %s: %d of 20 rounds with both told \"saved\", %d with a change lost; the change "
                    "found at the rename in %d\n",
                    modo.toUtf8().constData(), entrambi, persi, allaSostituzione);
    }
}

// A job file of another user in a folder shared as /tmp is (mode 1777, the folder of another
// user too): no save of this user could replace it there, so it opens read-only and says why
// (rather than opening for writing and refusing the save); its save is refused by name, and
// another name saves it.
TEST_F(LavoriCondivisi, AnotherUsersJobInASharedFolderOpensReadOnlyAndSaysWhy) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs root to be made";
    ASSERT_NO_FATAL_FAILURE(InCartellaCondivisa(true));
    const QByteArray originale = HashDelFile(condiviso);
    SenzaScavalcare senza;
    ASSERT_TRUE(senza.Pronto());
    app.ApriLavoro(condiviso);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    EXPECT_TRUE(finestra.doc.SolaLettura);
    EXPECT_EQ(finestra.titolo, "BV410 - [Casa] (sola lettura)");
    EXPECT_EQ(ui.messaggi(), QStringList{"Il file del lavoro\r\n" + condiviso +
                                         "\r\nappartiene a un altro utente e la cartella non permette di sostituirlo.\r\nIl "
                                         "lavoro è aperto in sola lettura: le modifiche si possono salvare solo con un altro "
                                         "nome o in un'altra cartella ('Salva con nome')."});
    ScriviEdificio("cambiato");
    ui.pulisci();
    ui.scegliFile(condiviso);
    EXPECT_FALSE(finestra.mnuSalva_Click());
    EXPECT_EQ(ui.messaggi(), QStringList{"Impossibile salvare il lavoro in\r" + condiviso +
                                         "\rIl file appartiene a un altro utente e la cartella non permette di sostituirlo.\r"
                                         "Provare con 'Salva con nome' cambiando nome o cartella."});
    EXPECT_EQ(HashDelFile(condiviso), originale);
    ui.pulisci();
    const QString mio = lavori.filePath("Casa mia.E01");
    ui.scegliFile(mio);
    EXPECT_TRUE(finestra.mnuSalva_Click());
    EXPECT_EQ(DescrizioneNelFile(mio), "cambiato");
    finestra.mnuChiudi_Click();
    EXPECT_EQ(QDir(condivisa).entryList(QDir::Files | QDir::Hidden), QStringList{"Casa.E01"});
}

// A lock file that another user's program left in a folder shared as /tmp is (which this user may
// not remove): the second program on the job is still told who holds it and opens read-only;
// both saving at once, the holder's save is the one made, the other asks for another name; once
// both closed, only the other user's file is left.
TEST_F(LavoriCondivisi, AStaleLockOfAnotherUserInASharedFolderStillNamesTheHolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs root to be made";
    ASSERT_NO_FATAL_FAILURE(InCartellaCondivisa(false));
    const QString restato = condivisa + "/.Casa.E01.lock";
    {
        QFile f(restato);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("utente=anna\ncomputer=studio2\nprogramma=BV410\nprocesso=77\n");
    }
    ASSERT_NO_FATAL_FAILURE(DiAltroUtente(restato, 0644));
    // Both programs as a user who may not remove another's file there.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("BV_SENZA_SCAVALCARE", "1");
    AltroBv altro(ambiente);
    ASSERT_TRUE(altro.Pronto());
    ASSERT_TRUE(altro.Esegui("apri " + condiviso).startsWith("aperto 1 0"));
    SenzaScavalcare senza;
    ASSERT_TRUE(senza.Pronto());
    ui.rispondi(ui::Si);
    app.ApriLavoro(condiviso);
    EXPECT_TRUE(Domanda().startsWith("Il lavoro\r\n" + condiviso + "\r\nè già aperto da " + Utente() + " sul computer " +
                                     QSysInfo::machineHostName() + " (programma BV410, dalle "))
        << Domanda().toStdString();
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    EXPECT_TRUE(finestra.doc.SolaLettura);

    ASSERT_EQ(altro.Esegui("scrivi altro programma"), "scritto");
    ScriviEdificio("di questo");
    ui.pulisci();
    altro.Invia("salva");
    ui.scegliFile(QString());
    EXPECT_FALSE(finestra.mnuSalva_Click());
    EXPECT_EQ(ui.eventi(ui::EventoUi::DialogoSalva).size(), 1);
    EXPECT_TRUE(altro.Risposta().startsWith("salvato 1"));
    EXPECT_EQ(DescrizioneNelFile(condiviso), "altro programma");

    ASSERT_EQ(altro.Esegui("chiudi"), "chiuso");
    ui.rispondi(ui::No);
    finestra.mnuChiudi_Click();
    EXPECT_EQ(QDir(condivisa).entryList(QDir::Files | QDir::Hidden), (QStringList{".Casa.E01.lock", "Casa.E01"}));
    EXPECT_EQ(QFileInfo(restato).ownerId(), 65534u);
}
