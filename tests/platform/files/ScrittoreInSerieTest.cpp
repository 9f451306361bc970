#include "platform/core/ErroreRun.h"
#include "platform/files/ScrittoreInSerie.h"

#include "common/LimiteDimensioneFile.h"
#include "common/SolaLettura.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

using namespace bv;
using namespace bv::files;

namespace {

QByteArray contenutoDi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(mancante)");
}

// More files than may wait, in order; one that cannot be written (its target is a folder)
// is named and the run goes on; an older file is replaced whole.
TEST(ScrittoreInSerie, OgniFileNellOrdineDatoEUnErroreNonFermaIlResto) {
    QTemporaryDir dir;
    const QString cartella = dir.path();
    ASSERT_TRUE(QDir().mkpath(cartella + QStringLiteral("/5.xml")));
    {
        QFile vecchio(cartella + QStringLiteral("/2.xml"));
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write(QByteArray(100000, 'v'));
    }
    std::vector<int> numeri;
    {
        ScrittoreInSerie scrittore(2);
        for (int i = 0; i < 12; ++i)
            scrittore.Scrivi(cartella + QStringLiteral("/%1.xml").arg(i), QByteArray::number(i) + QByteArray(i * 1000, 'x'));
        EXPECT_FALSE(scrittore.Fermato());
        numeri = scrittore.Attendi();
    }
    ASSERT_EQ(numeri.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        if (i == 5) {
            EXPECT_EQ(numeri[i], err::ErroreAccessoPercorso);
            continue;
        }
        EXPECT_EQ(numeri[i], 0) << i;
        EXPECT_EQ(contenutoDi(cartella + QStringLiteral("/%1.xml").arg(i)), QByteArray::number(i) + QByteArray(i * 1000, 'x')) << i;
    }
    // Nothing but the targets is left in the folder.
    EXPECT_EQ(QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 12);
}

// A folder nobody may write in stops the run at its first file: the others are not attempted.
TEST(ScrittoreInSerie, CartellaDiSolaLetturaFermaLaSerie) {
    QTemporaryDir dir;
    const QString chiusa = dir.filePath(QStringLiteral("chiusa"));
    ASSERT_TRUE(QDir().mkpath(chiusa));
    std::vector<int> numeri;
    {
        // The writer's thread takes the rights of the thread that makes it: made after the folder is closed.
        test::CartellaSolaLettura solaLettura(chiusa);
        ASSERT_TRUE(solaLettura.pronto());
        ScrittoreInSerie scrittore(1);
        scrittore.Scrivi(chiusa + QStringLiteral("/a.xml"), "a");
        for (int i = 0; i < 50 && !scrittore.Fermato(); ++i) scrittore.Scrivi(chiusa + QStringLiteral("/b.xml"), "b");
        EXPECT_TRUE(scrittore.Fermato());
        numeri = scrittore.Attendi();
        // Given after the end: not taken.
        scrittore.Scrivi(chiusa + QStringLiteral("/c.xml"), "c");
        EXPECT_EQ(scrittore.Attendi(), numeri);
    }
    ASSERT_GE(numeri.size(), 2u);
    EXPECT_EQ(numeri[0], err::CartellaSolaLettura);
    for (std::size_t i = 1; i < numeri.size(); ++i) EXPECT_EQ(numeri[i], ScrittoreInSerie::NonTentato) << i;
    EXPECT_TRUE(QDir(chiusa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// A full disk stops the run as a read-only folder does: every further file would fail alike.
// The disk is full for this process through its limit on the size of a file (the kernel refuses
// the write with EFBIG, taken for a full disk as ENOSPC is).
TEST(ScrittoreInSerie, DiscoPienoFermaLaSerie) {
    QTemporaryDir dir;
    std::vector<int> numeri;
    {
        const test::LimiteDimensioneFile pieno(100);
        ScrittoreInSerie scrittore(1);
        // The first file fits; the second is too big; the rest would fail alike.
        scrittore.Scrivi(dir.filePath(QStringLiteral("0.xml")), QByteArray(50, 'a'));
        for (int i = 1; i < 50 && !scrittore.Fermato(); ++i)
            scrittore.Scrivi(dir.filePath(QStringLiteral("%1.xml").arg(i)), QByteArray(1000, 'b'));
        EXPECT_TRUE(scrittore.Fermato());
        numeri = scrittore.Attendi();
    }
    ASSERT_GE(numeri.size(), 2u);
    EXPECT_EQ(numeri[0], 0);
    EXPECT_EQ(numeri[1], err::DiscoPieno);
    for (std::size_t i = 2; i < numeri.size(); ++i) EXPECT_EQ(numeri[i], ScrittoreInSerie::NonTentato) << i;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("0.xml")});
}

} // namespace
