#include "report/rtf/Cp1252.h"

#include <array>

namespace bv::rtf {

namespace {
// Unicode of the codes 0x80..0x9F; 0 marks the unassigned positions.
constexpr std::array<char16_t, 32> kAlti = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88..8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98..9F
};
} // namespace

int CodiceCp1252(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    if (c >= 0xA0 && c <= 0xFF) return static_cast<int>(c);
    for (std::size_t i = 0; i < kAlti.size(); ++i)
        if (kAlti[i] != 0 && kAlti[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

QString DaCp1252(const QByteArray& byte) {
    QString testo;
    testo.reserve(byte.size());
    for (const char b : byte) {
        const auto u = static_cast<unsigned char>(b);
        // An unassigned byte such as 0x81 becomes U+0081, so decoding never drops a byte.
        if (u >= 0x80 && u <= 0x9F && kAlti[u - 0x80] != 0) testo.append(QChar(kAlti[u - 0x80]));
        else testo.append(QChar(static_cast<char16_t>(u)));
    }
    return testo;
}

QByteArray EscapeUnicode(char16_t unita) {
    const int n = static_cast<int>(static_cast<qint16>(unita));
    return "\\u" + QByteArray::number(n) + '?';
}

QByteArray InCp1252(const QString& testo) {
    QByteArray byte;
    byte.reserve(testo.size());
    // The loop walks UTF-16 units, so a character beyond the basic plane becomes two escapes, one
    // for each surrogate.
    for (const QChar c : testo) {
        const int codice = CodiceCp1252(c.unicode());
        if (codice >= 0) byte.append(static_cast<char>(codice));
        else byte.append(EscapeUnicode(c.unicode()));
    }
    return byte;
}

} // namespace bv::rtf
