// Data deflated into a zlib stream: zlib reads every stream back to the same bytes, at every
// level, for data that deflate well and data that do not.
#include "platform/zip/Deflate.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace bv;

namespace {

QByteArray Inflata(const QByteArray& zlib, qsizetype dimensione) {
    QByteArray out(dimensione + 1, '\0');
    uLongf n = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(zlib.constData()),
                   static_cast<uLong>(zlib.size())) != Z_OK)
        return QByteArray("not a zlib stream");
    out.truncate(static_cast<qsizetype>(n));
    return out;
}

} // namespace

TEST(DeflateZlib, GivesAStreamThatZlibReadsBackToTheSameBytes) {
    QByteArray disegno(200000, '\0');  // a drawing: long runs with a few lines across
    for (qsizetype i = 0; i < disegno.size(); i += 183) disegno[i] = static_cast<char>(0x12);
    QByteArray casuali(70000, Qt::Uninitialized);  // data that do not deflate
    QRandomGenerator g(7);
    for (char& c : casuali) c = static_cast<char>(g.bounded(256));
    for (const QByteArray& dati : {QByteArray(), QByteArray("a"), disegno, casuali}) {
        for (int livello : {0, 1, 6, 9, 12}) {  // 0 and 12 are taken as 1 and 9
            const QByteArray z = zip::DeflateZlib(dati, livello);
            ASSERT_FALSE(z.isEmpty()) << dati.size() << " " << livello;
            EXPECT_EQ(Inflata(z, dati.size()), dati) << dati.size() << " " << livello;
        }
    }
    // The drawing deflates to a small part of its size, less at the highest level.
    EXPECT_LT(zip::DeflateZlib(disegno, 9).size(), disegno.size() / 50);
    EXPECT_LE(zip::DeflateZlib(disegno, 9).size(), zip::DeflateZlib(disegno, 1).size());
}
