// What interrupted saves leave behind: the start-up check removes pieces of archives from the
// private folder, and a save leaves nothing beside the job file.
#include "common/ProgrammaProva.h"
#include "common/QtPrint.h"
#include "platform/files/File.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace bv;
using namespace bv::test;

namespace {
QStringList contenuto(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

class PuliziaLavori : public ::testing::Test, protected ProgrammaProva {
protected:
    PuliziaLavori() : ProgrammaProva({.archivi = false, .lavoro = Lavoro::SoloFinestra}) {}
    void SetUp() override { ASSERT_TRUE(Pronto()) << Errore().toStdString(); }
};

TEST_F(PuliziaLavori, LAvvioTogliePezziDiArchivioOrfaniAncheSenzaCopieDaRecuperare) {
    const QString privata = files::CartellaTemp();
    const QStringList orfani = {".E01x9f3.tmp.~2c1d.part", ".E01x9f3.tmp.~2c1d.part.aB3dE6"};
    for (const QString& n : orfani) QFile(privata + n).open(QIODevice::WriteOnly);
    app.CheckTemp();
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Domanda).isEmpty());
    for (const QString& n : orfani) EXPECT_FALSE(QFile::exists(privata + n)) << n.toStdString();
}

TEST_F(PuliziaLavori, LAvvioTogliePezziDiArchivioEOffreLeCopie) {
    const QString job = CreaLavoro("Casa.E01");
    app.ApriLavoro(job);
    const QString copia = finestra.doc.NomeTemp;
    finestra.doc.ChiudiConnessione(); // the program ends abnormally
    const QString privata = files::CartellaTemp();
    const QString orfano = privata + "." + QDir(copia).dirName() + ".tmp.~51.part";
    QFile(orfano).open(QIODevice::WriteOnly);

    clsBvMain riavvio;
    FinestraDocumento nuova;
    nuova.Avvia(riavvio);
    ui.rispondi(ui::Si);
    riavvio.CheckTemp();
    EXPECT_TRUE(ui.mostrato("ALCUNI LAVORI PRECEDENTI  ( 1 )"));
    EXPECT_FALSE(QFile::exists(orfano));
    EXPECT_EQ(nuova.doc.NomeTemp, copia);
    nuova.doc.ChiudiConnessione();
}

TEST_F(PuliziaLavori, IlSalvataggioNonLasciaNullaAccantoAlLavoroNeNellaCartellaPrivata) {
    const QString job = CreaLavoro("Casa.E01");
    app.ApriLavoro(job);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    // A save of this job killed meanwhile (by another copy of the program), and one of another job.
    QFile(lavori.filePath(".Casa.E01.~3b9e.part")).open(QIODevice::WriteOnly);
    QFile(lavori.filePath(".Villa.E01.~3b9e.part")).open(QIODevice::WriteOnly);
    const QStringList privataPrima = contenuto(files::CartellaTemp());
    finestra.doc.Update = true;
    ASSERT_TRUE(finestra.doc.SaveDoc(true, false));
    // Beside the job, while it is open, only its mark.
    EXPECT_EQ(contenuto(lavori.path()), (QStringList{".Casa.E01.lock", ".Villa.E01.~3b9e.part", "Casa.E01"}));
    EXPECT_EQ(contenuto(files::CartellaTemp()), privataPrima);
    // The job file saved is the working folder.
    QStringList voci;
    ASSERT_EQ(zip::ElencoVoci(job, voci), 0);
    EXPECT_TRUE(voci.contains("Bv410.mdb"));
}

// The hidden files of saves killed before their rename (".<job>.~<hex>.part", and the piece an
// archiver adds beside one) go at the start for the jobs of the recent list, and when the user
// opens a job for every job of its folder. Only those names go: a file a living writer holds
// locked, a name that only looks like one, another program's file and the jobs themselves stay.
TEST_F(PuliziaLavori, AllAvvioEAllAperturaVannoGliAvanziDeiSalvataggiInterrottiESoloQuelli) {
    const QString job = CreaLavoro("Casa.E01");
    const QString altrove = dir.filePath("altrove");
    ASSERT_TRUE(QDir().mkpath(altrove));
    const QString recente = altrove + "/Villa.E01";
    ASSERT_TRUE(QFile::copy(job, recente));
    const auto crea = [](const QString& dove, const QStringList& nomi) {
        for (const QString& n : nomi) ASSERT_TRUE(QFile(dove + "/" + n).open(QIODevice::WriteOnly)) << n.toStdString();
    };
    const QStringList avanziRecente = {".Villa.E01.~3b9e.part", ".Villa.E01.~0.part", ".Villa.E01.~ffffffff.part",
                                       ".Villa.E01.~3b9e.part.aB3dE6"};
    const QStringList restanoSempre = {".Villa.E01.~vivo.part", ".Villa.E01.~3B9E.part", ".Villa.E01.~123456789.part",
                                       ".Villa.E01.~3b9e.partx", ".Villa.E01.~3b9e.part.aB3dE", "Villa.E01.~3b9e.part",
                                       ".Villa.E01.~.part", ".~3b9e.part", ".Villa.txt.~3b9e.part", ".E01.~3b9e.part",
                                       "Villa.E01.bak"};
    const QStringList altroLavoro = {".Casa.E01.~51.part", ".Rustico.e01.~7.part.Zz9yY8"};
    crea(altrove, avanziRecente + restanoSempre + altroLavoro);
    crea(altrove, {".Villa.E01.~77.part"});
    // One a save running in another copy of the program holds locked.
    const int vivo = ::open(QFile::encodeName(altrove + "/.Villa.E01.~77.part").constData(), O_RDONLY);
    ASSERT_GE(vivo, 0);
    ASSERT_EQ(::flock(vivo, LOCK_EX), 0);

    // The start: the recent job's leftovers only.
    app.Recenti[0] = recente;
    app.CheckTemp();
    QStringList attesi = restanoSempre + altroLavoro + QStringList{".Villa.E01.~77.part", "Villa.E01"};
    attesi.sort();
    EXPECT_EQ(contenuto(altrove), attesi);

    // The user opens a job of that folder: the leftovers of its other jobs go too.
    app.ApriLavoro(altrove + "/Villa.E01");
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    // Beside the open job, its mark.
    attesi = restanoSempre + QStringList{".Villa.E01.~77.part", "Villa.E01", ".Villa.E01.lock"};
    attesi.sort();
    EXPECT_EQ(contenuto(altrove), attesi);
    ::close(vivo);
}

