// A working folder in preparation: no placeholder until it is handed over, and the start-up's
// cleanup removes what a killed process left and nothing else.
#include "platform/files/CopiaInPreparazione.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {
QStringList Voci(const QString& cartella) {
    QStringList v = QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    return v;
}
void Tocca(const QString& percorso) { QFile(percorso).open(QIODevice::WriteOnly); }
} // namespace

TEST(CopiaInPreparazioneTest, NoPlaceholderBeforeTheHandOverAndNothingLeftWhenNotHandedOver) {
    QTemporaryDir dir;
    QString cartella;
    {
        files::CopiaInPreparazione c(dir.path(), "E01");
        cartella = c.Cartella();
        ASSERT_FALSE(cartella.isEmpty());
        Tocca(cartella + "/Bv410.mdb");
        const QString nome = QDir(cartella).dirName();
        EXPECT_EQ(Voci(dir.path()), (QStringList{nome, nome + ".prep"}));
        // Owned by a running process: the cleanup leaves it.
        EXPECT_EQ(files::EliminaCopieInPreparazione(dir.path(), "E01"), 0);
        EXPECT_EQ(Voci(dir.path()), (QStringList{nome, nome + ".prep"}));
    }
    EXPECT_TRUE(Voci(dir.path()).isEmpty());

    files::CopiaInPreparazione c(dir.path(), "E01");
    ASSERT_TRUE(c.Consegna());
    const QString nome = QDir(c.Cartella()).dirName();
    EXPECT_EQ(Voci(dir.path()), (QStringList{nome, nome + ".tmp"}));
}

// What a killed process leaves, as the next start finds it: a marker no process owns, with or
// without its folder, or beside the placeholder of a copy already handed over.
TEST(CopiaInPreparazioneTest, TheCleanupRemovesWhatAKilledProcessLeft) {
    struct Caso {
        const char* nome;
        QStringList prima;   // made in the folder ("/" at the end: a folder)
        QStringList dopo;
        int eliminate;
    };
    const Caso casi[] = {
        {"cartella e segno", {"E01AB12/", "E01AB12/Bv410.mdb", "E01AB12.prep"}, {}, 1},
        {"solo il segno", {"E01AB12.prep"}, {}, 1},
        {"già consegnata", {"E01AB12/", "E01AB12/Bv410.mdb", "E01AB12.prep", "E01AB12.tmp"}, {"E01AB12", "E01AB12.tmp"}, 0},
        {"copie di lavoro e altri nomi", {"E01CD34/", "E01CD34.tmp", "E01.INI", "RPT12.tmp", "E01XY.prep", "X01AB.prep"},
         {"E01.INI", "E01CD34", "E01CD34.tmp", "E01XY.prep", "RPT12.tmp", "X01AB.prep"}, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        for (const QString& v : c.prima) {
            if (v.endsWith('/')) ASSERT_TRUE(QDir().mkpath(dir.filePath(v)));
            else Tocca(dir.filePath(v));
        }
        EXPECT_EQ(files::EliminaCopieInPreparazione(dir.path(), "E01"), c.eliminate);
        EXPECT_EQ(Voci(dir.path()), c.dopo);
    }
}
