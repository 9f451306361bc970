#pragma once
// The Windows-1252 code page of the report templates: every character of a document is one
// byte of this table, and characters outside it are written with the RTF Unicode escape.

#include <QByteArray>
#include <QString>

namespace bv::rtf {

// The Windows-1252 code (0..255) of a Unicode character, or -1 when the code page has none
// (the five unassigned positions 0x81, 0x8D, 0x8F, 0x90, 0x9D give -1 as well).
int CodiceCp1252(char32_t carattere);

// Bytes read as Windows-1252 text; an unassigned byte gives the control character of the
// same number, so no byte is lost.
QString DaCp1252(const QByteArray& byte);

// Text that is already RTF (a resolver's finished RTF, a template name) as bytes: ASCII and
// Windows-1252 characters pass as their byte, any other character becomes \uN? (N the
// signed 16-bit UTF-16 unit, one unit per escape, '?' the fallback for older readers).
QByteArray InCp1252(const QString& testo);

// The RTF Unicode escape of one UTF-16 unit: "\u" + signed 16-bit number + "?".
QByteArray EscapeUnicode(char16_t unita);

} // namespace bv::rtf
