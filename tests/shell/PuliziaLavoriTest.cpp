// What interrupted saves leave behind: the start-up check removes pieces of archives from the
// private folder, and a save leaves nothing beside the job file.
#include "common/ProgrammaProva.h"
#include "common/QtPrint.h"
#include "platform/files/File.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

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
    // A save of this job killed earlier, and one of another job.
    QFile(lavori.filePath(".Casa.E01.~3b9e.part")).open(QIODevice::WriteOnly);
    QFile(lavori.filePath(".Villa.E01.~3b9e.part")).open(QIODevice::WriteOnly);
    app.ApriLavoro(job);
    ASSERT_NE(finestra.doc.Conn(), nullptr);
    const QStringList privataPrima = contenuto(files::CartellaTemp());
    finestra.doc.Update = true;
    ASSERT_TRUE(finestra.doc.SaveDoc(true, false));
    EXPECT_EQ(contenuto(lavori.path()), (QStringList{".Villa.E01.~3b9e.part", "Casa.E01"}));
    EXPECT_EQ(contenuto(files::CartellaTemp()), privataPrima);
    // The job file saved is the working folder.
    QStringList voci;
    ASSERT_EQ(zip::ElencoVoci(job, voci), 0);
    EXPECT_TRUE(voci.contains("Bv410.mdb"));
}
