#pragma once
// The fields of the current row of a reading of the job, as the calculation reads them: a
// number missing when Null or not finite, a key as a whole number, a text without its blanks,
// and the short codes (an element's kind, an orientation) read from their bytes. The engine's
// readers and the shared readers of the zones and rooms use these alone.

#include "calc/bilancio/Bilancio.h"

#include "platform/db/Campo.h"
#include "platform/db/Lettore.h"

#include <QString>

#include <cmath>
#include <optional>
#include <string_view>

namespace bv::calc::bilancio::campi {

// A field of the current row: missing when Null or not a finite number.
inline std::optional<double> Num(const db::Lettore& l, int c) {
    double v = 0;
    switch (l.Leggi(c, v)) {
    case db::Lettore::Genere::Nullo: return std::nullopt;
    case db::Lettore::Genere::Numero: return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    default: return db::NumeroNoto(l.Valore(c));
    }
}
// A code or a number of a row (an ID) from its value: one no long can hold reads as 0.
inline long InteroDa(double v) { return std::abs(v) < 9.0e15 ? static_cast<long>(v) : 0; }
inline long Intero(const db::Lettore& l, int c) { return InteroDa(Num(l, c).value_or(0)); }
inline std::optional<int> InteroOpzionale(const db::Lettore& l, int c) { return db::InteroNoto(l.Valore(c)); }
// A text as stored (Null the empty text), and without the surrounding blanks.
inline QString TestoGrezzo(const db::Lettore& l, int c) { return l.Nullo(c) ? QString() : l.Testo(c); }
inline QString Testo(const db::Lettore& l, int c) { return l.Nullo(c) ? QString() : l.Testo(c).trimmed(); }

// A short code of the current row (an element's kind, an orientation) as its ASCII bytes
// without the surrounding blanks, read without making a string; false when the field is not
// a plain ASCII text (read it with Testo()). Null reads as "".
inline bool CodiceAscii(const db::Lettore& l, int c, std::string_view& codice) {
    if (!l.TestoUtf8(c, codice)) {
        // Not a text: Null reads as "", anything else is left to Testo().
        codice = {};
        return l.Nullo(c);
    }
    for (char ch : codice)
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    const auto spazio = [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); };
    while (!codice.empty() && spazio(codice.front())) codice.remove_prefix(1);
    while (!codice.empty() && spazio(codice.back())) codice.remove_suffix(1);
    return true;
}

inline char MaiuscoloAscii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// The orientation of an ASCII code as LeggiOrientamento reads it ("N", "NE", ... "OR", any
// letter case), letter by letter.
inline int OrientamentoAscii(std::string_view codice) {
    if (codice.empty() || codice.size() > 2) return -1;
    const char prima = MaiuscoloAscii(codice[0]);
    if (codice.size() == 1) {
        switch (prima) {
        case 'N': return OrN;
        case 'E': return OrE;
        case 'S': return OrS;
        case 'O': return OrO;
        default: return -1;
        }
    }
    const char seconda = MaiuscoloAscii(codice[1]);
    switch (prima) {
    case 'N': return seconda == 'E' ? OrNE : seconda == 'O' ? OrNO : -1;
    case 'S': return seconda == 'E' ? OrSE : seconda == 'O' ? OrSO : -1;
    case 'O': return seconda == 'R' ? OrOrizzontale : -1;
    default: return -1;
    }
}

} // namespace bv::calc::bilancio::campi
