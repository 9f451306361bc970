// The start folder of the old-job browser from the older programs' settings files, and the
// folders its tree shows.
#include "convert/CartelleVecchiLavori.h"

#include "convert/support/VecchiLavoriProva.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

class CartelleVecchiLavoriTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* c : {"win", "prog", "inst/Lav", "inst/Lavori", "altri", "rete/share/lav"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(c)));
        imp.cartellaImpostazioni = p("win");
        imp.cartellaProgramma = p("prog");
    }
    QString p(const char* nome) const { return dir.filePath(QString::fromLatin1(nome)); }
    // The path written the way the older programs write folders.
    QString windows(const char* nome) const { return QString(p(nome)).replace(QLatin1Char('/'), QLatin1Char('\\')); }
    void impostazione(const char* file, const QString& testo) {
        ASSERT_TRUE(test::ScriviFile(QDir(p("win")).filePath(QString::fromLatin1(file)), testo.toLatin1()));
    }

    QTemporaryDir dir;
    ImpostazioniVecchiLavori imp;
};

TEST_F(CartelleVecchiLavoriTest, StartFolderFromTheOldSettings) {
    struct Caso {
        const char* nome;
        const char* file; // "" for none
        QString testo;
        QString atteso;
    };
    const QString inst = windows("inst") + QLatin1Char('\\');
    const QList<Caso> casi{
        {"no settings file: the program's folder", "", {}, p("prog") + "/"},
        {"jobs folder given", "Bv300.ini", "[PERCORSI]\nINSTALLAZIONE=" + inst + "\nLAVORI=" + windows("altri") + "\\\n",
         p("altri") + "/"},
        {"install folder only: its Lav folder", "bv300.INI", "[Percorsi]\ninstallazione=" + inst + "\n", p("inst/Lav") + "/"},
        {"leading ...\\ is the install folder", "Bv300.ini", "[PERCORSI]\nINSTALLAZIONE=" + inst + "\nLAVORI=...\\Lavori\\\n",
         p("inst/Lavori") + "/"},
        {"missing jobs folder: the program's folder", "Bv300.ini",
         "[PERCORSI]\nINSTALLAZIONE=" + inst + "\nLAVORI=" + windows("manca") + "\\\n", p("prog") + "/"},
        {"empty install folder: the other files", "Bv300.ini", "[PERCORSI]\nINSTALLAZIONE=\nLAVORI=" + windows("altri") + "\n",
         p("prog") + "/"},
        {"BV300W.INI: the last of its folder lines", "BV300W.INI",
         "BASE_PATH," + windows("inst") + "\nlavori_path , " + windows("altri") + "\nALTRO,x\n", p("altri") + "/"},
        {"BV310.INI without BV300W.INI: the program's folder", "BV310.INI", "[x]\n", p("prog") + "/"},
        {"a remote name mapped to its connection", "Bv300.ini",
         "[PERCORSI]\nINSTALLAZIONE=" + inst + "\nLAVORI=\\\\server\\share\\lav\\\n", p("rete/share/lav") + "/"},
        {"an unmapped remote name: the program's folder", "Bv300.ini",
         "[PERCORSI]\nINSTALLAZIONE=" + inst + "\nLAVORI=\\\\altro\\share\\lav\\\n", p("prog") + "/"},
    };
    imp.connessioni = {{p("rete/share"), QStringLiteral("\\\\SERVER\\SHARE")}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const QString& f : QDir(p("win")).entryList(QDir::Files)) QFile::remove(QDir(p("win")).filePath(f));
        if (*c.file) impostazione(c.file, c.testo);
        EXPECT_EQ(CartellaInizialeVecchiLavori(imp), c.atteso);
    }
}

TEST_F(CartelleVecchiLavoriTest, AFolderHoldingOnlyJobsIsAStartFolder) {
    ASSERT_EQ(test::CreaVecchioLavoro(p("altri"), QStringLiteral("Lavoro"), test::Progetto("x")), QString());
    impostazione("Bv300.ini", "[PERCORSI]\nINSTALLAZIONE=" + windows("inst") + "\nLAVORI=" + windows("altri") + "\\\n");
    EXPECT_EQ(CartellaInizialeVecchiLavori(imp), p("altri") + "/");
}

TEST_F(CartelleVecchiLavoriTest, LeggiBv300TakesTheLastFolderLine) {
    EXPECT_EQ(LeggiBv300(p("win")), QString());
    impostazione("BV300W.INI", "LAVORI_PATH,C:\\A\r\nBASE_PATH,C:\\B\\\r\nriga senza virgola\r\n");
    EXPECT_EQ(LeggiBv300(p("win")), QStringLiteral("C:\\B\\"));
}

TEST_F(CartelleVecchiLavoriTest, TheTreeShowsFoldersButNotJobs) {
    const QString c = p("altri");
    for (const char* s : {"beta", "Alfa", ".nascosta", "gamma/sotto"}) ASSERT_TRUE(QDir(c).mkpath(QString::fromLatin1(s)));
    ASSERT_EQ(test::CreaVecchioLavoro(c, QStringLiteral("Lavoro"), test::Progetto("x")), QString());
    EXPECT_EQ(CartelleAlbero(c, false), QStringList({"Alfa", "beta", "gamma"}));
    EXPECT_EQ(CartelleAlbero(c, true), QStringList({"Alfa"}));
    // A folder whose only subfolders are jobs has none to show.
    ASSERT_EQ(test::CreaVecchioLavoro(p("inst/Lav"), QStringLiteral("L1"), test::Progetto("x")), QString());
    EXPECT_TRUE(CartelleAlbero(p("inst/Lav"), true).isEmpty());
    EXPECT_TRUE(CartelleAlbero(p("manca"), false).isEmpty());
}
