#pragma once
// Text and number routines of the CENED 2008 file ("CENED ante 26/10/09"): every section
// writer formats its values through them.
//
// The file is ISO-8859-1: the document is built as Unicode text and turned into bytes once, by
// Cened_Byte, which writes a character outside Latin-1 (the euro sign, typographic quotes and
// dashes pasted from a word processor) as a numeric character reference and drops the
// characters XML does not allow, so the text the receiving software reads is the text the job
// holds.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace bv::cened2008 {

// The number with the decimals of the pattern ("0", "0.0", ... "0.00000": as many decimals as
// the pattern has after its point), a point as decimal separator whatever the regional
// settings, no thousands separator. The value is taken in single precision, at the shortest
// decimal form of that single (0.45 stays 0.45), and rounded half away from zero at the last
// decimal (0.45 with one decimal gives 0.5); a result of zero is written without a sign. A value
// that is not finite is not a number and gives "" (the element then stays empty).
QString Cened_Num(double valore, const QString& formato);

// The text cut to its first maxLunghezza characters (when maxLunghezza > 0), then escaped:
// "&" "&amp;", "<" "&lt;", ">" "&gt;", and the apostrophe becomes the grave accent "`".
// Double quotes stay. Cutting comes first, so the escaped text may be longer.
QString Cened_Testo(const QString& testo, int maxLunghezza);

// The name of a municipality in the capitalisation of the receiving format: CANTU' gives
// "Cantù", VEDANO AL LAMBRO "Vedano al Lambro", CASSANO D'ADDA "Cassano d`Adda".
QString Cened_NomeComune(const QString& nome);

// The index of the first row of a table ([field][row], as db::LeggiRighe gives it) whose field 0
// equals the kind, field 1 the id and field 2 (Null read as "") the orientation; -1 when no row
// matches. Text comparisons are exact.
int SeekItem(const QList<QVariantList>& tabella, const QString& tipo, long id, const QString& orientamento);

// Only the three characters that XML text cannot hold as they are: "&" "&amp;", "<" "&lt;",
// ">" "&gt;" (for the values the format takes unchanged: the province, the municipality).
QString EscapeXml(const QString& testo);

// One element on one line: start tag, value, end tag; an empty value gives the start tag
// directly followed by the end tag. The value is written as given (already formatted).
QString Elemento(const QString& nome, const QString& valore);

// The document's bytes: ISO-8859-1, characters above U+00FF as "&#N;", characters XML 1.0
// does not allow (controls other than tab, CR and LF, lone surrogates, U+FFFE and U+FFFF)
// left out. *tolti (when given) counts the characters left out.
QByteArray Cened_Byte(const QString& documento, int* tolti = nullptr);

} // namespace bv::cened2008
