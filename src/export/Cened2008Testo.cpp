/*
 * Formats values for the CENED 2008 export and turns the finished document into bytes. Cened_Num
 * takes a number through its shortest single-precision form, then rounds it to the pattern's
 * decimals. Cened_Testo cuts free text by characters and then escapes it, and Cened_NomeComune
 * recapitalises a municipality name. SeekItem looks up a row in a column-major table, and Elemento
 * wraps an already formatted value in tags. Cened_Byte runs once on the whole assembled text: it
 * writes ISO-8859-1 bytes, turns higher characters into numeric references and counts the
 * characters it drops.
 */
#include "export/Cened2008Testo.h"

#include "platform/num/Arrotonda.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace bv::cened2008 {

namespace {

// The decimals a pattern asks for: the characters after its point.
int DecimaliFormato(const QString& formato) {
    const qsizetype punto = formato.indexOf(QLatin1Char('.'));
    // "0.00" has its point at index 1 and size 4, so 4 - 1 - 1 = 2 decimals; a pattern with no
    // point gives 0, and so does "0." with nothing after it.
    return punto < 0 ? 0 : static_cast<int>(formato.size() - punto - 1);
}

// The single-precision value at its shortest decimal form, as a double (0.45f gives 0.45).
double DecimaleSingolo(double valore) {
    // A magnitude above the largest float cannot be cast to float; infinity is returned instead,
    // so the caller's finiteness check turns it into an empty element.
    if (std::fabs(valore) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::numeric_limits<double>::infinity();
    const float f = static_cast<float>(valore);
    char buf[64];
    // to_chars with no format writes the shortest text that reads back as the same float, so 0.45f
    // prints "0.45"; reading that text as a double gives 0.45's nearest double, not the float's
    // exact binary value.
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

// Upper case for the first letter of a word part.
QString PrimaMaiuscola(const QString& s) {
    if (s.isEmpty()) return s;
    return s.left(1).toUpper() + s.mid(1);
}

} // namespace

QString Cened_Num(double valore, const QString& formato) {
    if (!std::isfinite(valore)) return {};
    const int decimali = DecimaliFormato(formato);
    const double singolo = DecimaleSingolo(valore);
    if (!std::isfinite(singolo)) return {};  // beyond the range of a single
    // Traced for 0.45 with pattern "0.0": decimali is 1, singolo is 0.45, and rounding half away
    // from zero at one decimal gives 0.5, written "0.5".
    double arrotondato = ArrotondaVia(singolo, decimali);
    // A value such as -0.004 with two decimals rounds to -0.0, which compares equal to 0;
    // assigning a plain 0 drops the sign bit, so the text is "0.00".
    if (arrotondato == 0) arrotondato = 0;  // never "-0.00"
    // QString::number ignores the locale, so the separator is always a point and no grouping is
    // added.
    return QString::number(arrotondato, 'f', decimali);
}

QString Cened_Testo(const QString& testo, int maxLunghezza) {
    QString t = testo;
    if (maxLunghezza > 0) {
        // Characters, not UTF-16 units: a character outside the basic plane is never split.
        qsizetype i = 0;
        int n = 0;
        // Each step consumes one character: two units for a high surrogate followed by a low one,
        // otherwise one unit. An unpaired surrogate also counts as one. For "a😀b" with a limit of
        // 2, i goes 0, 1, 3, and the text is cut to "a😀".
        while (i < t.size() && n < maxLunghezza) {
            i += (t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) ? 2 : 1;
            ++n;
        }
        t.truncate(i);
    }
    // The ampersand must be replaced first; otherwise the "&" of the "&lt;" and "&gt;" added next
    // would be escaped again into "&amp;lt;".
    t.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    t.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    t.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    t.replace(QLatin1Char('\''), QLatin1Char('`'));
    return t;
}

QString Cened_NomeComune(const QString& nome) {
    static const QSet<QString> preposizioni{
        QStringLiteral("di"),  QStringLiteral("al"),    QStringLiteral("con"),   QStringLiteral("in"),
        QStringLiteral("del"), QStringLiteral("della"), QStringLiteral("sulla"), QStringLiteral("ed"),
        QStringLiteral("per"), QStringLiteral("sul"),   QStringLiteral("su"),    QStringLiteral("degli"),
        QStringLiteral("il"),  QStringLiteral("a"),     QStringLiteral("e"),     QStringLiteral("dei"),
        QStringLiteral("delle")};
    static const QSet<QString> elisioni{QStringLiteral("d"), QStringLiteral("de"), QStringLiteral("dell"),
                                        QStringLiteral("sull")};
    static const QString sopra = QStringLiteral("sopra");
    static const QString vocali = QStringLiteral("aeiou");
    static const QString accentate = QStringLiteral("\u00e0\u00e8\u00ec\u00f2\u00f9");

    // The name is lowercased first so that the set lookups and comparisons are exact. Splitting on
    // single spaces turns a double space into an empty word, which passes through unchanged.
    QStringList parole = nome.toLower().split(QLatin1Char(' '));
    for (qsizetype i = 0; i < parole.size(); ++i) {
        QString p = parole[i];
        if (p == sopra) {
            // Capitalised only as the last word of the name.
            parole[i] = i == parole.size() - 1 ? PrimaMaiuscola(p) : p;
            continue;
        }
        // tutta decides whether the whole word's first letter is raised at the end; prepositions
        // and elided forms keep a lowercase start.
        bool tutta = !preposizioni.contains(p);
        const bool elisa = p.startsWith(QStringLiteral("d'")) || p.startsWith(QStringLiteral("de'"))
                           || p.startsWith(QStringLiteral("dell'")) || p.startsWith(QStringLiteral("sull'"));
        if (elisa) tutta = false;
        // A final apostrophe after a vowel becomes that vowel accented: "cantu'" gives "cantù",
        // then "Cantù". "de'" is excluded because there the apostrophe marks the elision itself.
        if (p != QStringLiteral("de'") && p.size() >= 2 && p.endsWith(QLatin1Char('\''))) {
            // The vowel's index in vocali picks the accented letter at the same index in
            // accentate.
            const qsizetype v = vocali.indexOf(p.at(p.size() - 2));
            if (v >= 0) p = p.left(p.size() - 2) + accentate.at(v);
        }
        // Each part between apostrophes is capitalised unless it is a preposition, an elision or
        // "sopra". For "d'adda" the parts are "d" and "adda", giving "d`Adda"; elisa keeps the
        // leading "d" lowercase.
        QStringList parti = p.split(QLatin1Char('\''));
        for (QString& parte : parti)
            if (!preposizioni.contains(parte) && !elisioni.contains(parte) && parte != sopra) parte = PrimaMaiuscola(parte);
        p = parti.join(QLatin1Char('`'));
        if (tutta) p = PrimaMaiuscola(p);
        parole[i] = p;
    }
    return parole.join(QLatin1Char(' '));
}

int SeekItem(const QList<QVariantList>& tabella, const QString& tipo, long id, const QString& orientamento) {
    // The table must hold at least the kind, id and orientation fields (fields 0, 1 and 2);
    // otherwise nothing can match.
    if (tabella.size() < 3) return -1;
    const QVariantList& tipi = tabella[0];
    const QVariantList& ids = tabella[1];
    const QVariantList& orient = tabella[2];
    // The scan stops at the shortest of the three fields, so a ragged table never indexes past a
    // field's end.
    for (qsizetype i = 0; i < tipi.size() && i < ids.size() && i < orient.size(); ++i) {
        if (tipi[i].isNull() || tipi[i].toString() != tipo) continue;
        bool ok = false;
        // The id is compared as a double, so a stored 12, 12.0 or "12" all match id 12; text that
        // does not convert is skipped.
        const double n = ids[i].toDouble(&ok);
        if (ids[i].isNull() || !ok || n != static_cast<double>(id)) continue;
        // A Null orientation reads as an empty string, so it matches an empty orientamento.
        const QString o = orient[i].isNull() ? QString() : orient[i].toString();
        if (o == orientamento) return static_cast<int>(i);
    }
    return -1;
}

QString EscapeXml(const QString& testo) {
    QString t = testo;
    t.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    t.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    t.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return t;
}

QString Elemento(const QString& nome, const QString& valore) {
    // One allocation: every element of every file comes through here.
    QString e;
    // The five extra characters are "<", ">", "</" and ">".
    e.reserve(2 * nome.size() + valore.size() + 5);
    e.append(QLatin1Char('<')).append(nome).append(QLatin1Char('>')).append(valore);
    e.append(QLatin1String("</")).append(nome).append(QLatin1Char('>'));
    return e;
}

namespace {

// At least quanti bytes of room at scritto (references took the room made at first), the
// buffer doubled at least, so that a text of many references is not copied once each.
void Spazio(QByteArray& out, char*& scritto, qsizetype& libero, qsizetype quanti) {
    // fatto is the number of bytes already written. For a buffer of size 10 with fatto 10 and
    // quanti 4, the buffer grows to max(14, 20) = 20, leaving 10 bytes free. The pointer is
    // re-derived because resize may move the data.
    const qsizetype fatto = scritto - out.data();
    out.resize(std::max(fatto + quanti, 2 * out.size()));
    scritto = out.data() + fatto;
    libero = out.size() - fatto;
}

} // namespace

QByteArray Cened_Byte(const QString& documento, int* tolti) {
    // Nearly every character is a Latin-1 one XML allows: those are written one byte each into
    // the room made for them; the others (references, left-out characters) on their own.
    const qsizetype n = documento.size();
    const char16_t* testo = reinterpret_cast<const char16_t*>(documento.constData());
    // Sized at one byte per UTF-16 unit, which fits exactly when every character is in the fast
    // Latin-1 range.
    QByteArray out(n, Qt::Uninitialized);
    char* scritto = out.data();
    qsizetype libero = n; // bytes of room left at scritto
    int scartati = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = testo[i];
        // The fast path takes 0x20 to 0xFF. Tab, LF and CR fall through to the checks below and
        // are written there as single bytes.
        if (c >= 0x20 && c <= 0xFF) {
            // The room asked for covers this byte plus one byte for each unit still to come.
            if (libero == 0) Spazio(out, scritto, libero, 1 + (n - i));
            *scritto++ = static_cast<char>(static_cast<unsigned char>(c));
            --libero;
            continue;
        }
        // A valid pair is combined into one code point and both units are consumed. A high
        // surrogate with no low one after it, or a lone low surrogate, is dropped and counted.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(testo[i + 1])) {
                c = QChar::surrogateToUcs4(static_cast<char16_t>(c), testo[i + 1]);
                ++i;
            } else {
                ++scartati;
                continue;
            }
        } else if (QChar::isLowSurrogate(c)) {
            ++scartati;
            continue;
        }
        // Here c is either below 0x20 or above 0xFF. Below 0x20 only tab, LF and CR pass, and
        // above, U+FFFE and U+FFFF are refused.
        const bool ammesso = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
        if (!ammesso) {
            ++scartati;
            continue;
        }
        QByteArray pezzo;
        // Only tab, LF and CR reach this branch, and they are written raw. Anything higher becomes
        // a decimal reference: U+20AC gives "&#8364;".
        if (c <= 0xFF)
            pezzo.append(static_cast<char>(c));
        else
            pezzo.append("&#").append(QByteArray::number(static_cast<qulonglong>(c))).append(';');
        // The room covers the whole piece plus one byte for each remaining unit.
        if (libero < pezzo.size()) Spazio(out, scritto, libero, pezzo.size() + (n - i));
        std::memcpy(scritto, pezzo.constData(), static_cast<size_t>(pezzo.size()));
        scritto += pezzo.size();
        libero -= pezzo.size();
    }
    // Drops the unwritten, uninitialised tail of the buffer.
    out.truncate(scritto - out.data());
    if (tolti) *tolti = scartati;
    return out;
}

} // namespace bv::cened2008
