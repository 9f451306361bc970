/*
 * Formats numbers by patterns in the style of classic number formats and reads numbers typed by
 * the user. A pattern is split on ';' into positive, negative and zero sections. Each section is
 * parsed by analizza into literal text and digit rules, and the result is cached per thread by
 * SchemaDi. FormattaNumero picks a section, rounds half away from zero to its maximum decimals and
 * builds the digits with cifreDi. LeggiNumeroDigitato accepts both '.' and ',' and uses the user's
 * separators to decide which one is decimal, flagging texts that could be read either way.
 */
#include "platform/num/Formato.h"

#include "platform/num/Arrotonda.h"
#include "platform/num/Numeri.h"
#include "platform/core/NotiPerBuffer.h"

#include <QHash>
#include <QStringView>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace bv {

namespace {

// These are the separators set by ImpostaSeparatori; while it is empty, SeparatoriUtente reads
// them from the locale on each call.
std::optional<SeparatoriNumero>& separatoriImpostati() {
    static std::optional<SeparatoriNumero> separatori;
    return separatori;
}

// A section of the pattern, split into the literal text before and after the digits and the
// digit placeholders themselves.
struct Sezione {
    // Literal text before the first digit placeholder and after the digits; a '%' is kept here as
    // text.
    QString prima, dopo;
    int minimoInteri = 0;
    // minimoDecimali is the position of the last '0' after the point, and massimoDecimali is the
    // count of '0' and '#' there: "0.0#" gives 1 and 2.
    int minimoDecimali = 0;
    int massimoDecimali = 0;
    bool migliaia = false;
    bool percento = false;
    bool cifre = false; // the section has digit placeholders
};

bool segnaposto(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// Splits on ';' outside quotes and escapes.
QStringList dividiSezioni(const QString& formato) {
    QStringList sezioni;
    QString corrente;
    bool virgolette = false;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        // A backslash outside quotes keeps itself and the next character together, so \; stays in
        // the section instead of splitting it. Inside quotes a backslash is plain text.
        if (c == QLatin1Char('\\') && i + 1 < formato.size() && !virgolette) {
            corrente += c;
            corrente += formato[++i];
            continue;
        }
        if (c == QLatin1Char('"')) virgolette = !virgolette;
        if (c == QLatin1Char(';') && !virgolette) {
            sezioni << corrente;
            corrente.clear();
        } else {
            corrente += c;
        }
    }
    // The last section is added even when it is empty, so "0;" gives two sections, the second one
    // empty.
    sezioni << corrente;
    return sezioni;
}

Sezione analizza(const QString& testo) {
    Sezione s;
    // Literal text keeps its quotes and escapes resolved; placeholders are those outside them.
    enum class Parte { Prima, Cifre, Dopo } parte = Parte::Prima;
    bool puntoVisto = false;
    // The last placeholder bounds the digit part: a '.' or ',' counts as a digit only before it,
    // so in "0.00 kg." the final point is literal.
    qsizetype ultimoSegnaposto = -1;
    for (qsizetype i = 0; i < testo.size(); ++i)
        if (segnaposto(testo[i])) ultimoSegnaposto = i;
    auto aggiungiLetterale = [&](QChar c) {
        if (parte == Parte::Prima) s.prima += c;
        else s.dopo += c;
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c == QLatin1Char('\\')) {
            if (i + 1 < testo.size()) aggiungiLetterale(testo[++i]);
            if (parte == Parte::Cifre) parte = Parte::Dopo;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // A quoted run is copied without its quotes; an unclosed quote takes the rest of the
            // section.
            const qsizetype fine = testo.indexOf(QLatin1Char('"'), i + 1);
            const QString letterale = testo.mid(i + 1, fine < 0 ? -1 : fine - i - 1);
            if (parte == Parte::Cifre) parte = Parte::Dopo;
            for (QChar l : letterale) aggiungiLetterale(l);
            i = fine < 0 ? testo.size() : fine;
            continue;
        }
        // A '%' makes FormattaNumero scale the value by 100, and it stays in the text where it
        // stands.
        if (c == QLatin1Char('%')) {
            s.percento = true;
            if (parte == Parte::Cifre) parte = Parte::Dopo;
            aggiungiLetterale(c);
            continue;
        }
        const bool cifra = segnaposto(c) || c == QLatin1Char('.') || c == QLatin1Char(',');
        // Trace of "#,##0.00": the comma before the point turns grouping on and the '#'s count
        // nothing. The '0' sets minimoInteri to 1, and the two '0's after the point set both
        // decimal bounds to 2.
        if (parte != Parte::Dopo && cifra && (segnaposto(c) || i < ultimoSegnaposto)) {
            parte = Parte::Cifre;
            s.cifre = true;
            if (c == QLatin1Char('.')) puntoVisto = true;
            else if (c == QLatin1Char(',')) { if (!puntoVisto) s.migliaia = true; }
            else if (puntoVisto) {
                ++s.massimoDecimali;
                if (c == QLatin1Char('0')) s.minimoDecimali = s.massimoDecimali;
            } else if (c == QLatin1Char('0')) {
                ++s.minimoInteri;
            }
            if (i == ultimoSegnaposto) parte = Parte::Dopo;
            continue;
        }
        if (parte == Parte::Cifre) parte = Parte::Dopo;
        aggiungiLetterale(c);
    }
    return s;
}

// |valore| already rounded to the section's decimals: the whole part padded with zeros to the
// section's minimum (none for a lone 0 the section does not ask for), grouped by thousands when
// the section groups them, and the decimals without the trailing zeros past the minimum.
QString cifreDi(double modulo, const Sezione& s, const SeparatoriNumero& sep) {
    if (!s.cifre) return {};
    // The text has exactly massimoDecimali decimals, and trimming then drops zeros beyond
    // minimoDecimali. For example, 1234.5 with "#,##0.0#" gives 1234.50, which splits into 1234
    // and 5.
    const QString testo = QString::number(modulo, 'f', s.massimoDecimali);
    const qsizetype punto = testo.indexOf(QLatin1Char('.'));
    QStringView intera = punto < 0 ? QStringView(testo) : QStringView(testo).left(punto);
    QStringView decimali = punto < 0 ? QStringView() : QStringView(testo).mid(punto + 1);
    // A zero whole part is left out when no '0' place asks for it, so 0.5 with "#.00" prints ,50
    // with a comma separator.
    if (intera == u"0" && s.minimoInteri == 0) intera = QStringView();
    while (decimali.size() > s.minimoDecimali && decimali.endsWith(QLatin1Char('0'))) decimali.chop(1);
    const qsizetype zeri = std::max<qsizetype>(0, s.minimoInteri - intera.size());
    const qsizetype n = zeri + intera.size();
    QString risultato;
    risultato.reserve(n + n / 3 + 1 + decimali.size());
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before each position whose count of remaining digits is a multiple of
        // three, so the four digits 1234 give 1.234 with '.' as thousands separator.
        if (s.migliaia && i > 0 && (n - i) % 3 == 0) risultato += sep.migliaia;
        risultato += i < zeri ? QChar(QLatin1Char('0')) : intera[i - zeri];
    }
    if (decimali.isEmpty()) return risultato;
    risultato += sep.decimale;
    risultato += decimali;
    return risultato;
}

} // namespace

SeparatoriNumero SeparatoriUtente() {
    if (separatoriImpostati()) return *separatoriImpostati();
    const QLocale locale;
    SeparatoriNumero sep;
    // The C locale keeps the default separators of SeparatoriNumero; any other locale supplies the
    // first character of each of its separators.
    if (locale.language() != QLocale::C) {
        const QString decimale = locale.decimalPoint();
        const QString migliaia = locale.groupSeparator();
        if (!decimale.isEmpty()) sep.decimale = decimale.front();
        if (!migliaia.isEmpty()) sep.migliaia = migliaia.front();
    }
    return sep;
}

void ImpostaSeparatori(const SeparatoriNumero& separatori) { separatoriImpostati() = separatori; }

QString FormattaNd(const std::optional<double>& valore, const QString& formato) {
    return FormattaNd(valore, formato, SeparatoriUtente());
}

QString FormattaNd(const std::optional<double>& valore, const QString& formato, const SeparatoriNumero& separatori) {
    return valore && std::isfinite(*valore) ? FormattaNumero(*valore, formato, separatori) : NonDisponibile();
}

QString FormattaNd(const std::optional<double>& valore, int decimali, bool raggruppa) {
    QString formato = raggruppa ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimali > 0) formato += QLatin1Char('.') + QString(decimali, QLatin1Char('0'));
    // This overload uses default-constructed separators rather than the user's, unlike the other
    // overloads.
    return FormattaNd(valore, formato, SeparatoriNumero{});
}

QString FormattaNumero(double valore, const QString& formato) {
    return FormattaNumero(valore, formato, SeparatoriUtente());
}

namespace {

// A pattern parsed: its positive section, and its negative and zero sections when written.
struct Schema {
    Sezione positiva;
    std::optional<Sezione> negativa, zero;
};

// The parsed pattern, parsed once: the printouts format thousands of figures with a handful of
// patterns. A thread keeps its own patterns.
// The reference holds until the next call.
const Schema& SchemaDi(const QString& formato) {
    // A pattern handed again in the same buffer (a caller's kept text) is known without hashing it.
    thread_local NotiPerBuffer<QString, Schema, 64> visti;
    if (const Schema* noto = visti.Trova(formato)) return *noto;
    thread_local std::unordered_map<QString, Schema> schemi;
    if (const auto it = schemi.find(formato); it != schemi.end()) {
        visti.Ricorda(formato, &it->second);
        return it->second;
    }
    // The map is cleared whole once it holds 256 patterns. The remembered pointers into it are
    // dropped first, so none outlives its entry.
    if (schemi.size() >= 256) {
        visti.Dimentica();
        schemi.clear();
    }
    const QStringList sezioni = dividiSezioni(formato);
    Schema s;
    s.positiva = analizza(sezioni[0]);
    // A second or third section written empty counts as absent, so "0;;-" has no negative section
    // and prints zero as -.
    if (sezioni.size() >= 2 && !sezioni[1].isEmpty()) s.negativa = analizza(sezioni[1]);
    if (sezioni.size() >= 3 && !sezioni[2].isEmpty()) s.zero = analizza(sezioni[2]);
    return schemi.emplace(formato, s).first->second;
}

} // namespace

QString FormattaNumero(double valore, const QString& formato, const SeparatoriNumero& separatori) {
    if (!std::isfinite(valore)) return QString::number(valore);
    // An empty pattern prints up to 15 significant digits with the user's decimal separator and no
    // grouping.
    if (formato.isEmpty()) {
        QString testo = QString::number(valore, 'g', 15);
        testo.replace(QLatin1Char('.'), separatori.decimale);
        return testo;
    }
    const Schema& schema = SchemaDi(formato);
    const Sezione& positiva = schema.positiva;
    auto arrotondato = [](double v, const Sezione& s) {
        return ArrotondaVia(std::fabs(v) * (s.percento ? 100.0 : 1.0), s.massimoDecimali);
    };

    // A negative value with its own section prints without a minus, since the section's text gives
    // the sign. When it rounds to zero and a zero section exists, the zero section wins: -0.004
    // with "0.00;(0.00);-" prints -.
    if (valore < 0 && schema.negativa) {
        const Sezione& negativa = *schema.negativa;
        const double modulo = arrotondato(valore, negativa);
        if (modulo != 0 || !schema.zero) return negativa.prima + cifreDi(modulo, negativa, separatori) + negativa.dopo;
    }
    const double modulo = arrotondato(valore, positiva);
    if (modulo == 0 && schema.zero) {
        const Sezione& zero = *schema.zero;
        return zero.prima + cifreDi(0, zero, separatori) + zero.dopo;
    }
    // The minus depends on the rounded value, so -0.004 with "0.00" prints zero without a minus.
    const QString segno = (valore < 0 && modulo != 0) ? QStringLiteral("-") : QString();
    return segno + positiva.prima + cifreDi(modulo, positiva, separatori) + positiva.dopo;
}

namespace {

bool cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Digits grouped by thousands with the separator: a first group of 1 to 3 digits not starting
// with 0 (a lone 0 aside), then groups of exactly 3.
bool gruppiValidi(const QString& parte, QChar separatore) {
    const QStringList gruppi = parte.split(separatore);
    if (gruppi.size() < 2) return false;
    const QString& primo = gruppi.front();
    // A first group of 0 is refused, so "0.123" is never read as thousands.
    if (primo.isEmpty() || primo.size() > 3 || (primo.size() > 1 && primo.front() == QLatin1Char('0')) || primo == QLatin1String("0"))
        return false;
    for (qsizetype i = 1; i < gruppi.size(); ++i)
        if (gruppi[i].size() != 3) return false;
    return true;
}

} // namespace

NumeroDigitato LeggiNumeroDigitato(const QString& testo) { return LeggiNumeroDigitato(testo, SeparatoriUtente()); }

NumeroDigitato LeggiNumeroDigitato(const QString& testo, const SeparatoriNumero& separatori) {
    NumeroDigitato r;
    const QString t = testo.trimmed();
    // A blank text returns the default result. Every other early return below carries the outcome
    // NonNumerico.
    if (t.isEmpty()) return r;
    r.esito = NumeroDigitato::NonNumerico;
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negativo = false;
    // A leading '+', '-' or the Unicode minus U+2212 is accepted; any other leading character that
    // is not a digit or separator leaves no digits and so makes the text not numeric.
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-') || t[i] == QChar(0x2212)) {
        negativo = t[i] != QLatin1Char('+');
        ++i;
    }
    const qsizetype inizio = i;
    bool cifre = false;
    // The body takes digits, points and commas in any mix. Which separator is decimal is decided
    // only after the exponent and the end of the text are checked.
    while (i < n && (cifra(t[i]) || t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))) {
        if (cifra(t[i])) cifre = true;
        ++i;
    }
    if (!cifre) return r;
    const QString corpo = t.mid(inizio, i - inizio);
    QString esponente;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-'))) ++j;
        const qsizetype primaCifra = j;
        while (j < n && cifra(t[j])) ++j;
        if (j == primaCifra) return r;
        esponente = t.mid(i + 1, j - i - 1);
        i = j;
    }
    // Anything after the number or its exponent, such as a unit or a second sign, makes the text
    // not numeric.
    if (i != n) return r;

    // A user decimal separator other than '.' counts as ','. The other of the two is a thousands
    // separator only when it is the user's thousands separator.
    const QChar decimale = separatori.decimale == QLatin1Char('.') ? QLatin1Char('.') : QLatin1Char(',');
    const QChar altro = decimale == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    const bool altroRaggruppa = separatori.migliaia == altro;
    const qsizetype decimali = corpo.count(decimale);
    const qsizetype altri = corpo.count(altro);
    QString intera, frazione;
    bool ambiguo = false;
    if (decimali > 1) return r;
    if (decimali == 1) {
        const qsizetype pos = corpo.indexOf(decimale);
        intera = corpo.left(pos);
        frazione = corpo.mid(pos + 1);
        if (frazione.contains(altro)) return r;
        // With a decimal separator present, the other one is allowed only as valid grouping of the
        // whole part. With ',' decimal and '.' thousands, 1.234,5 reads 1234.5, while 12.34,5 is
        // not numeric.
        if (altri > 0) {
            if (!altroRaggruppa || !gruppiValidi(intera, altro)) return r;
            intera.remove(altro);
        }
    } else if (altri == 0) {
        intera = corpo;
    } else if (altri == 1) {
        const qsizetype pos = corpo.indexOf(altro);
        // A single use of the other separator: with ',' decimal and '.' thousands, 1.234 is valid
        // grouping and reads 1234 marked ambiguous, while 1.5 reads 1.5.
        if (altroRaggruppa && gruppiValidi(corpo, altro)) {
            // "1.234": thousands in the locale's sense, a decimal point to others.
            ambiguo = true;
            intera = corpo;
            intera.remove(altro);
        } else {
            intera = corpo.left(pos);
            frazione = corpo.mid(pos + 1);
        }
    } else {
        // Two or more uses of the other separator can only be grouping, so 1.234.567 reads
        // 1234567.
        if (!altroRaggruppa || !gruppiValidi(corpo, altro)) return r;
        intera = corpo;
        intera.remove(altro);
    }
    // The parts are rebuilt as plain text with a point and a missing side written as 0, so ",5"
    // becomes 0.5 and "3," becomes 3.0.
    QString numero = (intera.isEmpty() ? QStringLiteral("0") : intera) + QLatin1Char('.') +
                     (frazione.isEmpty() ? QStringLiteral("0") : frazione);
    if (!esponente.isEmpty()) numero += QLatin1Char('e') + esponente;
    double valore = 0;
    // Digits and exponent are already checked at this point, so a failed conversion is reported as
    // out of range.
    if (!TestoInNumero(numero, valore)) {
        r.esito = NumeroDigitato::FuoriIntervallo;
        return r;
    }
    // The sign is applied only to a nonzero value, so "-0" reads as +0.
    r.valore = negativo && valore != 0 ? -valore : valore;
    r.esito = ambiguo ? NumeroDigitato::Ambiguo : NumeroDigitato::Numero;
    return r;
}

QString MessaggioNumeroDigitato(const NumeroDigitato& n, const QString& nome, bool intero) {
    switch (n.esito) {
    case NumeroDigitato::Vuoto:
        return {};
    case NumeroDigitato::NonNumerico:
        return QStringLiteral("Valore non numerico per il campo \"%1\"").arg(nome);
    case NumeroDigitato::FuoriIntervallo:
        return QStringLiteral("Valore fuori dell'intervallo consentito per il campo \"%1\"").arg(nome);
    case NumeroDigitato::Ambiguo:
        // In a whole-number field "1.234" can only be thousands.
        if (intero) return {};
        return QStringLiteral("Valore non chiaro per il campo \"%1\": scrivere i decimali dopo \"%2\" e le migliaia senza separatore")
            .arg(nome, QString(SeparatoriUtente().decimale));
    case NumeroDigitato::Numero:
        if (intero && n.valore != std::floor(n.valore))
            return QStringLiteral("Il campo \"%1\" accetta solo numeri interi").arg(nome);
        return {};
    }
    return {};
}

} // namespace bv
