// The start-up heap preparation, checked in a process of its own (memoria_prova, built without
// the sanitizers so that the sanitized build checks it as well): what each preparation changes
// in the heap, that a second call adds nothing, and what it costs in resident memory.
#include "platform/process/MemoriaProcesso.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QString>

#include <fstream>
#include <string>

namespace {

// The figures memoria_prova prints for that preparation; empty when it failed.
QMap<QString, long> figure(const char* modo) {
    QProcess p;
    p.start(QStringLiteral(BV_PROVA_MEMORIA), {QString::fromLatin1(modo)});
    QMap<QString, long> f;
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return f;
    for (const QByteArray& riga : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parti = riga.split(' ');
        if (parti.size() == 2) f[QString::fromLatin1(parti[0])] = parti[1].toLong();
    }
    return f;
}

bool grandiPagineDisponibili() {
    std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modo;
    std::getline(f, modo);
    return !modo.empty() && modo.find("[never]") == std::string::npos;
}

} // namespace

// The preparation: the heap grows once by the 30 MB reserve, which takes no resident memory
// until it is used but for the one huge page (2 MB) where the allocator marks its first
// boundary, asks for huge pages where the system has them, and serves a block of 4 MB itself;
// a second call grows nothing. Without it the heap does not grow, asks for nothing, and a block
// of 4 MB gets a mapping of its own.
TEST(MemoriaProcesso, LaPreparazioneCresceIlHeapUnaVoltaSenzaOccupareMemoria) {
    const QMap<QString, long> f = figure("completa");
    ASSERT_EQ(f.size(), 5) << "memoria_prova failed";
    EXPECT_GE(f["crescita"], 30L << 20);
    EXPECT_LT(f["crescita"], 40L << 20);
    EXPECT_EQ(f["seconda"], 0);
    EXPECT_LT(f["residente"], 3072) << "kB resident after the preparation";
    EXPECT_EQ(f["blocco4mb"], 1);
    if (grandiPagineDisponibili()) {
        EXPECT_EQ(f["grandi"], 1);
    }

    const QMap<QString, long> nessuna = figure("nessuna");
    ASSERT_EQ(nessuna.size(), 5) << "memoria_prova failed";
    EXPECT_LT(nessuna["crescita"], 1L << 20);
    EXPECT_EQ(nessuna["seconda"], 0);
    EXPECT_EQ(nessuna["grandi"], 0);
    EXPECT_EQ(nessuna["blocco4mb"], 0);
}
