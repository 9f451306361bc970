#include "platform/archivi/Rtf.h"

#include <numeric>

namespace bv::archivi {

namespace {

// Windows-1252 code of a character of 0x80-0x9F in that code page, or 0.
int codice1252(char32_t c) {
    static const char32_t tabella[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // Zero entries are skipped; a match at index i gives byte 0x80 + i.
    for (int i = 0; i < 32; ++i)
        if (tabella[i] != 0 && tabella[i] == c) return 0x80 + i;
    return 0;
}

// Writes two lowercase hex digits, e.g. 0xE9 gives \'e9.
void esadecimale(QByteArray& out, int codice) {
    static const char cifre[] = "0123456789abcdef";
    out += "\\'";
    out += cifre[(codice >> 4) & 0xF];
    out += cifre[codice & 0xF];
}

void unicode(QByteArray& out, char16_t u) {
    out += "\\u";
    out += QByteArray::number(static_cast<int>(static_cast<int16_t>(u)));
    out += '?';
}

// Page size and margins are in twips, the unit RTF uses.
constexpr int kLarghezzaPagina = 16838;
constexpr int kAltezzaPagina = 11906;
constexpr int kMargine = 850;

} // namespace

QByteArray RtfTesto(const QString& testo) {
    QByteArray out;
    for (char32_t c : testo.toUcs4()) {
        if (c == U'\\' || c == U'{' || c == U'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == U'\n') {
            out += "\\line ";
        } else if (c == U'\t') {
            out += "\\tab ";
        } else if (c < 0x20 || c == 0x7F) {
            continue;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0xA0 && c <= 0xFF) {
            esadecimale(out, static_cast<int>(c));
        } else if (const int cp = codice1252(c)) {
            esadecimale(out, cp);
        } else if (c <= 0xFFFF) {
            unicode(out, static_cast<char16_t>(c));
        } else {
            const char32_t v = c - 0x10000;
            unicode(out, static_cast<char16_t>(0xD800 + (v >> 10)));
            unicode(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

DocumentoRtf::DocumentoRtf() {
    m_testo = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
    m_testo += "\\paperw" + QByteArray::number(kLarghezzaPagina) + "\\paperh" + QByteArray::number(kAltezzaPagina) +
               "\\landscape\\margl" + QByteArray::number(kMargine) + "\\margr" + QByteArray::number(kMargine) + "\\margt" +
               QByteArray::number(kMargine) + "\\margb" + QByteArray::number(kMargine) + "\n";
}

void DocumentoRtf::Titolo(const QString& testo) {
    m_testo += "\\pard\\plain\\f0\\fs28\\b " + RtfTesto(testo) + "\\b0\\par\n";
}

void DocumentoRtf::Sottotitolo(const QString& testo) {
    m_testo += "\\pard\\plain\\f0\\fs20\\sb200\\sa60\\b " + RtfTesto(testo) + "\\b0\\par\n";
}

void DocumentoRtf::Paragrafo(const QString& testo) { m_testo += "\\pard\\plain\\f0\\fs18 " + RtfTesto(testo) + "\\par\n"; }

void DocumentoRtf::NuovaPagina() { m_testo += "\\page\n"; }

void DocumentoRtf::riga(const QStringList& celle, const QList<int>& bordi, bool grassetto) {
    m_testo += "\\trowd\\trgaph57\\trleft0";
    // \trhdr marks the header row, so it repeats at the top of each page. Each boundary then
    // defines one cell, with single borders on all four sides, ending at that x.
    if (grassetto) m_testo += "\\trhdr";
    m_testo += '\n';
    for (int b : bordi)
        m_testo += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx" +
                   QByteArray::number(b) + '\n';
    m_testo += "\\pard\\plain\\intbl\\f0\\fs14";
    if (grassetto) m_testo += "\\b";
    m_testo += ' ';
    for (const QString& cella : celle) m_testo += RtfTesto(cella) + "\\cell ";
    if (grassetto) m_testo += "\\b0";
    m_testo += "\\row\n";
}

void DocumentoRtf::Tabella(const QStringList& intestazione, const QList<QStringList>& righe, const QList<int>& pesi) {
    if (intestazione.isEmpty()) return;
    const int larghezza = kLarghezzaPagina - 2 * kMargine;
    int totale = 0;
    // Missing or non-positive weights count as 1. With weights 1, 2, 1 the usable width 15138
    // gives boundaries 3784, 11353 and, for the last column, the full 15138, so rounding never
    // leaves a gap.
    for (int i = 0; i < intestazione.size(); ++i) totale += std::max(1, pesi.value(i, 1));
    QList<int> bordi;
    int x = 0;
    for (int i = 0; i < intestazione.size(); ++i) {
        x += larghezza * std::max(1, pesi.value(i, 1)) / totale;
        bordi << (i + 1 == intestazione.size() ? larghezza : x);
    }
    riga(intestazione, bordi, true);
    for (const QStringList& r : righe) {
        QStringList celle = r;
        while (celle.size() < intestazione.size()) celle << QString();
        riga(celle.mid(0, intestazione.size()), bordi, false);
    }
    // An empty paragraph after the last row ends the table.
    m_testo += "\\pard\\plain\\f0\\fs14\\par\n";
}

// m_testo is left unchanged, so calling Chiudi again gives the same document.
QByteArray DocumentoRtf::Chiudi() { return m_testo + "}\n"; }

} // namespace bv::archivi
