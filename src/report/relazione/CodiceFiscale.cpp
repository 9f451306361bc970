/*
 * Builds the parts of an Italian fiscal code and checks its last character. LettereMaiuscole and
 * Separa reduce a name to its capital vowels and consonants, in order. ParteCognomeCF and
 * ParteNomeCF pick three letters from them. CalcolaCF appends the birth date, the municipality
 * code and the check character from CarControlloCF, and CodiceFiscaleCoerente recomputes that
 * character for a stored code.
 */
#include "report/relazione/CodiceFiscale.h"

namespace bv {

namespace {

const QString kVocali = QStringLiteral("AEIOU");
const QString kConsonanti = QStringLiteral("BCDFGHJKLMNPQRSTVWXYZ");

// The letters of a text in capitals, an accented letter as its plain letter.
QString LettereMaiuscole(const QString& testo) {
    QString r;
    // Decomposing first splits an accented letter into its plain letter and a non-spacing mark, so
    // "È" gives "E" once the mark is dropped.
    for (const QChar c : testo.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;  // the accent of a decomposed letter
        r.append(c.toUpper());
    }
    return r;
}

// Appends to both outputs; with fermaA above 0 the whole scan ends at that many consonants, so
// vowels after that point are not collected either.
void Separa(const QString& testo, QString& consonanti, QString& vocali, int fermaA = -1) {
    for (const QChar c : LettereMaiuscole(testo)) {
        if (kVocali.contains(c)) vocali.append(c);
        else if (kConsonanti.contains(c)) {
            consonanti.append(c);
            if (fermaA > 0 && consonanti.size() >= fermaA) break;
        }
    }
}

// Pads with "X" and cuts to three: "LA" gives "LAX", "LSNA" gives "LSN".
QString TreCaratteri(const QString& s) { return (s + QStringLiteral("XXX")).left(3); }

} // namespace

QString ParteCognomeCF(const QString& cognome) {
    QString consonanti, vocali;
    // Stopping at three consonants is enough, since vowels only fill a part shorter than three:
    // "Rossi" gives consonants R, S, S and so "RSS".
    Separa(cognome, consonanti, vocali, 3);
    return TreCaratteri(consonanti + vocali);
}

QString ParteNomeCF(const QString& nome) {
    QString consonanti, vocali;
    Separa(nome, consonanti, vocali);
    // With four or more consonants the second is skipped: "Alessandra" has L, S, S, N, D, R and
    // gives "LSN".
    if (consonanti.size() >= 4) return QString(consonanti.at(0)) + consonanti.at(2) + consonanti.at(3);
    return TreCaratteri(consonanti + vocali);
}

QString CalcolaCF(const QString& cognome, const QString& nome, const QDate& nascita, bool maschio,
                  const QString& codiceComune) {
    static const QString mesi = QStringLiteral("ABCDEHLMPRST");
    QString cf = ParteCognomeCF(cognome) + ParteNomeCF(nome);
    // nascita must be a valid date, since its month indexes the twelve month letters at month
    // minus one. Year 1985 gives "85"; day 5 gives "05" for a man and "45" for a woman.
    cf += QStringLiteral("%1").arg(nascita.year() % 100, 2, 10, QLatin1Char('0'));
    cf += mesi.at(nascita.month() - 1);
    cf += QStringLiteral("%1").arg(nascita.day() + (maschio ? 0 : 40), 2, 10, QLatin1Char('0'));
    cf += codiceComune.trimmed().toUpper();
    return cf + CarControlloCF(cf);
}

QString CarControlloCF(const QString& primi15) {
    // Fewer than fifteen characters give ""; a longer text is cut to fifteen and read in capitals.
    if (primi15.size() < 15) return {};
    static const QString pari = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    static const QString dispari = QStringLiteral("BAKPLCQDREVOSFTGUHMINJWZYX10---2-3-4---5-6-7-8-9");
    const QString s = primi15.left(15).toUpper();
    int somma = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = s.at(i);
        // Positions count from 1. Even positions use pari, where a digit's index modulo 26 is its
        // value: '3' sits at index 29 and counts 3, 'C' counts 2.
        if ((i + 1) % 2 == 0) {
            const qsizetype p = c == QLatin1Char('-') ? -1 : pari.indexOf(c);
            somma += p < 0 ? -1 : static_cast<int>(p % 26);
        } else {
            // A '-' is never looked up, so it counts -1 like any unknown character instead of
            // matching a '-' of the table; an odd position found past the table's first 26 entries
            // counts its index minus 26.
            const qsizetype p = c == QLatin1Char('-') ? -1 : dispari.indexOf(c);
            somma += p < 0 ? -1 : static_cast<int>(p >= 26 ? p - 26 : p);
        }
    }
    int resto = somma % 26;
    // Unknown characters can make the sum negative, so the remainder is brought into 0..25; 65 +
    // resto then gives 'A' to 'Z'.
    if (resto < 0) resto += 26;
    return QString(QChar(65 + resto));
}

bool CodiceFiscaleCoerente(const QString& cf) {
    const QString t = cf.trimmed().toUpper();
    if (t.isEmpty()) return true;
    if (t.size() < 16) return false;
    // A code longer than sixteen characters is judged by its sixteenth character alone; the rest
    // is ignored.
    return CarControlloCF(t.left(15)) == t.mid(15, 1);
}

} // namespace bv
