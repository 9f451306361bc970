/*
 * Turns archive filters and sort orders written with "@n@" field references into SQL over the
 * table's column names. TraduciFiltro scans the filter token by token and joins the SQL of the
 * tokens with spaces. Each number and quoted text is bound as a "?" marker, and its value goes to
 * valori in the same order. TraduciOrdine checks each comma-separated item of an order. On any
 * error the result holds the reason and no text.
 */
#include "platform/archivi/FiltroArchivio.h"

#include <QStringList>

namespace bv::archivi {

namespace {

// Field n must be a valid index into the table's fields. With 22 fields, "@22@" is refused while
// "@21@" gives the SQL name of field 21.
QString campoSql(const QString& numero, const Tracciato& t, QString& errore) {
    bool ok = false;
    const int n = numero.toInt(&ok);
    if (!ok || n < 0 || n >= t.campi.size()) {
        errore = QStringLiteral("campo @%1@ inesistente nella tabella %2").arg(numero, t.nomeTabella);
        return {};
    }
    return NomeSql(t.campi[n].nome);
}

// "@n@" at position i; the number goes to numero, i moves past the closing "@".
bool leggiCampo(const QString& s, int& i, QString& numero) {
    // Needs at least one digit and a closing "@". For "@12@=1" with i at 0, j stops at 3, numero
    // becomes "12" and i becomes 4. "@@" and "@12" fail and leave i unchanged.
    int j = i + 1;
    while (j < s.size() && s[j].isDigit()) ++j;
    if (j == i + 1 || j >= s.size() || s[j] != QLatin1Char('@')) return false;
    numero = s.mid(i + 1, j - i - 1);
    i = j + 1;
    return true;
}

} // namespace

SqlFiltro TraduciFiltro(const QString& filtro, const Tracciato& t) {
    SqlFiltro r;
    const QString& s = filtro;
    QStringList pezzi;
    int profondita = 0;
    bool dopoLike = false;
    int i = 0;
    // The loop also stops once campoSql has set an error, since that branch does not break.
    while (i < s.size() && r.errore.isEmpty()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // The LIKE flag lasts only for the next non-space token, so only a text written right
        // after LIKE gets its wildcards converted.
        const bool eraLike = dopoLike;
        dopoLike = false;
        if (c == QLatin1Char('@')) {
            QString numero;
            if (!leggiCampo(s, i, numero)) {
                r.errore = QStringLiteral("riferimento di campo non valido alla posizione %1").arg(i + 1);
                break;
            }
            pezzi << campoSql(numero, t, r.errore);
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < s.size() && s[i + 1].isDigit()) ||
                   (c == QLatin1Char('-') && i + 1 < s.size() && (s[i + 1].isDigit() || s[i + 1] == QLatin1Char('.')))) {
            // A number starts with a digit, a dot before a digit, or a minus before a digit or
            // dot; a minus anywhere else is refused as a character. Digits and dots are taken
            // together, so "1.2.3" fails to convert and is refused.
            int j = i + 1;
            while (j < s.size() && (s[j].isDigit() || s[j] == QLatin1Char('.'))) ++j;
            bool ok = false;
            const QString testo = s.mid(i, j - i);
            const double v = testo.toDouble(&ok);
            if (!ok) {
                r.errore = QStringLiteral("numero non valido: %1").arg(testo);
                break;
            }
            // Without a dot and under 16 characters the number is bound as a 64-bit integer. So
            // "-5" binds -5, while "3.0" binds the double 3.
            const bool intero = !testo.contains(QLatin1Char('.')) && testo.size() < 16;
            r.valori << (intero ? QVariant(testo.toLongLong()) : QVariant(v));
            pezzi << QStringLiteral("?");
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString valore;
            int j = i + 1;
            bool chiuso = false;
            // A doubled quote of the opening kind stands for one quote, so 'l''arco' binds l'arco.
            // The other kind of quote is kept literally.
            while (j < s.size()) {
                if (s[j] == c) {
                    if (j + 1 < s.size() && s[j + 1] == c) {
                        valore += c;
                        j += 2;
                        continue;
                    }
                    chiuso = true;
                    break;
                }
                valore += s[j++];
            }
            if (!chiuso) {
                r.errore = QStringLiteral("testo non chiuso alla posizione %1").arg(i + 1);
                break;
            }
            if (eraLike) {
                // After LIKE, 'A1*' binds "A1%" and 'A?' binds "A_". A % or _ already in the text
                // passes through unchanged.
                valore.replace(QLatin1Char('*'), QLatin1Char('%'));
                valore.replace(QLatin1Char('?'), QLatin1Char('_'));
            }
            r.valori << valore;
            pezzi << QStringLiteral("?");
            i = j + 1;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            profondita += c == QLatin1Char('(') ? 1 : -1;
            // A closing parenthesis before its opening one is refused at once; one left open is
            // caught after the loop.
            if (profondita < 0) {
                r.errore = QStringLiteral("parentesi non bilanciate");
                break;
            }
            pezzi << QString(c);
            ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            QString op(c);
            // A following "=" joins any of the three, giving "==", "<=" or ">=", and "<" takes a
            // following ">" as "<>". "!=" falls to the last branch and is refused.
            if (i + 1 < s.size() && (s[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i + 1] == QLatin1Char('>')))) op += s[i + 1];
            pezzi << op;
            i += op.size();
        } else if (c.isLetter()) {
            int j = i;
            while (j < s.size() && s[j].isLetter()) ++j;
            // Words are matched in upper case, so "and" is accepted and written as AND; the error
            // quotes the word as written.
            const QString parola = s.mid(i, j - i).toUpper();
            static const QStringList ammesse = {QStringLiteral("AND"), QStringLiteral("OR"),   QStringLiteral("NOT"),
                                                QStringLiteral("LIKE"), QStringLiteral("IS"),  QStringLiteral("NULL"),
                                                QStringLiteral("BETWEEN")};
            if (!ammesse.contains(parola)) {
                r.errore = QStringLiteral("parola non ammessa nel filtro: %1").arg(s.mid(i, j - i));
                break;
            }
            dopoLike = parola == QLatin1String("LIKE");
            pezzi << parola;
            i = j;
        } else {
            r.errore = QStringLiteral("carattere non ammesso nel filtro: %1").arg(c);
            break;
        }
    }
    if (r.errore.isEmpty() && profondita != 0) r.errore = QStringLiteral("parentesi non bilanciate");
    if (!r.errore.isEmpty()) {
        r.valori.clear();
        return r;
    }
    // E.g. "(@6@=1 OR @6@=3)" gives "( F6 = ? OR F6 = ? )", where F6 is the SQL name of field 6,
    // with valori 1 and 3. An empty filter gives "" and no error.
    r.testo = pezzi.join(QLatin1Char(' '));
    return r;
}

SqlFiltro TraduciOrdine(const QString& ordine, const Tracciato& t) {
    SqlFiltro r;
    QStringList voci;
    if (ordine.trimmed().isEmpty()) return r;
    for (const QString& voce : ordine.split(QLatin1Char(','))) {
        const QStringList parti = voce.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString numero;
        int i = 0;
        // Each item must be a single "@n@" token, optionally followed by one word. The i != size
        // test refuses trailing text such as "@1@x", and the empty item left by "@1@," is refused
        // too.
        if (parti.isEmpty() || parti.size() > 2 || !parti[0].startsWith(QLatin1Char('@')) || !leggiCampo(parti[0], i, numero) ||
            i != parti[0].size()) {
            r.errore = QStringLiteral("ordinamento non valido: %1").arg(voce.trimmed());
            return r;
        }
        QString sql = campoSql(numero, t, r.errore);
        if (!r.errore.isEmpty()) return r;
        if (parti.size() == 2) {
            const QString verso = parti[1].toUpper();
            if (verso != QLatin1String("ASC") && verso != QLatin1String("DESC")) {
                r.errore = QStringLiteral("ordinamento non valido: %1").arg(voce.trimmed());
                return r;
            }
            // E.g. "@1@, @2@ desc" gives "F1,F2 DESC", with F1 and F2 the SQL names of fields 1
            // and 2.
            sql += QLatin1Char(' ') + verso;
        }
        voci << sql;
    }
    r.testo = voci.join(QLatin1Char(','));
    return r;
}

} // namespace bv::archivi
