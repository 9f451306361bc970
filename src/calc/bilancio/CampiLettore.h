#pragma once
// The fields of the current row of a reading of the job, as the calculation reads them: a
// number missing when Null or not finite (or kept as stored, for the checks that refuse an
// impossible value), a key as a whole number and as stored, a text without its blanks,
// and the short codes (an element's kind, an orientation) read from their bytes. The engine's
// readers and the shared readers of the zones and rooms use these alone.

#include "calc/bilancio/Bilancio.h"
#include "calc/DatoAmmesso.h"

#include "platform/db/Campo.h"
#include "platform/db/Lettore.h"

#include <QLocale>
#include <QString>
#include <QVariant>

#include <cmath>
#include <limits>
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
// A number as stored, the way the calculation reads a typed input: missing when Null or a text
// that is no number; an infinite or NaN value is kept, to be refused as impossible.
inline std::optional<double> NumeroScritto(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double x = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok ? std::optional<double>(x) : std::nullopt;
}
inline std::optional<double> Memorizzato(const db::Lettore& l, int c) {
    double v = 0;
    switch (l.Leggi(c, v)) {
    case db::Lettore::Genere::Nullo: return std::nullopt;
    case db::Lettore::Genere::Numero: return v;
    default: return NumeroScritto(l.Valore(c));
    }
}
// How the readers take a row's numbers: as the windows show them (a value that is not finite
// missing, Num) or as the calculation checks them (Memorizzato).
enum class Numeri { Noti, Memorizzati };
inline std::optional<double> Num(const db::Lettore& l, int c, Numeri n) {
    return n == Numeri::Memorizzati ? Memorizzato(l, c) : Num(l, c);
}

// A code or a number of a row (an ID) from its value: one no long can hold reads as 0.
inline long InteroDa(double v) { return std::abs(v) < 9.0e15 ? static_cast<long>(v) : 0; }
inline long Intero(const db::Lettore& l, int c) {
    double v = 0;
    switch (l.Leggi(c, v)) {
    case db::Lettore::Genere::Nullo: return 0;
    case db::Lettore::Genere::Numero: return InteroDa(v);  // one not finite reads as 0 there too
    default: return InteroDa(db::NumeroNoto(l.Valore(c)).value_or(0));
    }
}

// A stored number as a message names an item by it: the whole number itself, else the
// shortest text that gives the stored value back ("1e+20", "2.5"), one not finite in words
// ("infinito", "non numerico").
inline QString TestoNumeroChiave(double v) {
    if (std::abs(v) < 9.0e15 && v == std::trunc(v)) return QString::number(static_cast<qint64>(v));
    if (!std::isfinite(v)) return TestoNonFinito(v);
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}
// The key no long can hold: a row that names it finds nothing.
inline constexpr long kChiaveNonIntera = std::numeric_limits<long>::min();
// A key of a row: for a lookup, as Intero() reads it, or kChiaveNonIntera for a stored value
// no long holds (beyond its range, not finite, a text that is no number), Null reading as 0;
// and in scritto, for the messages, the stored value when it is not that number exactly (the
// number as TestoNumeroChiave gives it, or the text), else the null text.
long LeggiChiaveScritta(const db::Lettore& l, int c, QString& scritto);  // any stored value
inline long LeggiChiave(const db::Lettore& l, int c, QString& scritto) {
    // The usual key: a whole number a long holds.
    double v = 0;
    if (l.Leggi(c, v) == db::Lettore::Genere::Numero && std::abs(v) < 9.0e15 && static_cast<double>(static_cast<long>(v)) == v) {
        if (!scritto.isNull()) scritto = QString();
        return static_cast<long>(v);
    }
    return LeggiChiaveScritta(l, c, scritto);
}
inline QString ChiaveDiversa(const db::Lettore& l, int c) {
    QString scritto;
    LeggiChiave(l, c, scritto);
    return scritto;
}
inline long ChiaveIntera(const db::Lettore& l, int c) {
    QString scritto;
    return LeggiChiave(l, c, scritto);
}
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
    // The usual code: one or two letters, nothing to take away.
    const auto lettera = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
    if ((codice.size() == 1 && lettera(codice[0])) || (codice.size() == 2 && lettera(codice[0]) && lettera(codice[1])))
        return true;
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
