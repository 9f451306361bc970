#pragma once
// Classic functions that stored query texts use, registered on every connection (function
// names compare without regard to case, as SQL names do):
//
//   Nz(v[, r])      v, or r when v is Null (without r: the empty text)
//   Val(t)          the number at the start of the text: blanks are skipped, a point is the
//                   decimal separator, reading stops at the first other character ("12ab"
//                   gives 12, "ab" gives 0, "&H1F" gives 31); Null gives Null
//   Mid(t, s[, n])  n characters from the 1-based position s (all the rest without n)
//   CStr(v)         the value as text, numbers with a point (1.5, 150)
//   CInt(v)         whole number, half to even, -32768..32767 (else the error "Overflow")
//   CLng(v)         whole number, half to even, 32-bit range
//   CDbl(v)         real number
//   Int(v), Fix(v)  whole part: Int toward minus infinity, Fix toward zero
//   Len(t)          count of characters
//   UCase(t), LCase(t)  upper and lower case (accented letters included)
//
// Conversions of a text that is not a number fail with the error "Tipo non corrispondente";
// a Null argument gives Null. IIf and Trim are SQLite's own (iif, trim); Left and Right
// cannot be called in SQLite's grammar (they are join words): use substr. Format is not
// provided: queries return numbers and the program formats them. True and False in SQLite
// texts are 1 and 0, not the stored -1 and 0: test booleans with <>0 or =0.

struct sqlite3;

namespace bv::db {

// Registers the functions on the connection; false when the engine refused one.
bool RegistraFunzioniJet(sqlite3* db);

} // namespace bv::db
