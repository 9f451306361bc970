#pragma once
// Check codes: the checks of a verification are named by one character of
// "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"; the character at 0-based position i stands for bit i
// (2^i). Row i of a verification grid (rows from 1) is coded by the character at position i
// ("1" row 1, "A" row 10). A set of checks is a string of such characters or a mask, a 32-bit
// signed integer summing 2^i; masks hold bits 0 to 30 ("0" to "U") only.

#include <QString>

#include <cstdint>

namespace bv {

inline constexpr char AlfabetoVerifiche[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The code of a bit index; "" for an index outside 0 to 35.
QString CarVerifica(int indice);

// The mask of a code string. Characters not in the alphabet (lower case included) are
// ignored; a repeated character is added again ("11" gives 4, as "2"). A code at or beyond
// "V" does not fit a mask: the result is then 0 and ok (when given) false.
std::int32_t MaskVerifiche(const QString& codici, bool* ok = nullptr);

// The codes of a mask in ascending bit order; "" for a mask of 0 or below.
QString StrVerifiche(std::int32_t mask);

// True when any of the codes is in the mask.
bool VerificaInMask(std::int32_t mask, const QString& codici);

// True when a And b is not 0.
bool FlagAttivo(std::int32_t a, std::int32_t b);

// Replaces in the pattern every occurrence of each character of the codes by "^"
// (letter case counts).
void MarcaVerifiche(QString& modello, const QString& codici);

} // namespace bv
