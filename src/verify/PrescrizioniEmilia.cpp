/*
 * Turns an Emilia-Romagna intervention key into its prescription notes. A plan for each rule (2008
 * or 2010) lists string-table entry numbers between layout tokens, and Componi reads that plan
 * left to right. For each number it fetches the text through the caller's function and adds a
 * bullet, a sub-bullet or a space before it. The plans are string literals or function-local
 * statics built once on the first call, so the pointers returned stay valid after return. An
 * unknown key gives an empty plan and so an empty result.
 */
#include "verify/PrescrizioniEmilia.h"

#include <QStringList>

#include <string>

namespace bv {

namespace {

// A plan of the notes: "B n" a bulleted entry, "S n" a sub-bullet, "C n" a continuation
// line, "/" a line break.
QString Componi(const char* piano, const std::function<QString(int)>& testo) {
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    // Empty parts are skipped, so the trailing space that ends every plan adds no token.
    const QStringList parti = QString::fromLatin1(piano).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parti.size(); ++i) {
        const QString& p = parti[i];
        if (p == QLatin1String("/")) {
            out += crlf;
            continue;
        }
        // A layout letter with no number after it ends the plan instead of reading past the list.
        // The ++i below consumes the number, so the loop resumes at the next token: "B 1110 / /"
        // gives a bullet with entry 1110's text, then two CR LF.
        if (i + 1 >= parti.size()) break;
        // A number token that does not parse reads as entry 0. A letter other than B, S or C still
        // consumes its number, but its text is dropped.
        const QString voce = testo(parti[++i].toInt());
        if (p == QLatin1String("B")) out += QStringLiteral("•  ") + voce;
        else if (p == QLatin1String("S")) out += QStringLiteral("    - ") + voce;
        else if (p == QLatin1String("C")) out += QLatin1Char(' ') + voce;
    }
    return out;
}

const char* Piano2008(const QString& k) {
    static const char* const i01 =
        "B 1110 / / B 1111 / / B 1112 / / B 1113 / / B 1114 / / B 1115 / / B 1116 / / B 1117 / / ";
    static const char* const i13 = "B 1150 / / B 1151 / / B 1152 / / B 1153 / / B 1154 / / ";
    // These extend the shared lists (i02 adds two bullets to i01) and are built once. Their
    // c_str() therefore stays valid after the function returns.
    static const std::string i02 = std::string(i01) + "B 1120 / / B 1121 / / ";
    static const std::string i14 =
        std::string(i13) + "B 1170 / S 1171 / S 1172 / / B 1173 / / B 1174 / / B 1175 / / ";
    static const std::string i15 = std::string(i13) + "B 1180 / / ";
    if (k == QLatin1String("i01") || k == QLatin1String("i03")) return i01;
    if (k == QLatin1String("i02") || k == QLatin1String("i04")) return i02.c_str();
    if (k == QLatin1String("i05") || k == QLatin1String("i06") || k == QLatin1String("i07") || k == QLatin1String("i08"))
        return "B 1111 / / B 1112 / / B 1113 / / B 1114 / / ";
    if (k == QLatin1String("i12")) return "B 1150 / / B 1151 / / B 1152 / / B 1153 / / B 1154 / / B 1116 / / ";
    if (k == QLatin1String("i13")) return i13;
    if (k == QLatin1String("i14")) return i14.c_str();
    if (k == QLatin1String("i15")) return i15.c_str();
    return "";
}

const char* Piano2010(const QString& k) {
    static const std::string a =
        "B 1510 / / B 1560 / C 1561 / S 1562 / S 1563 / C 1564 / / B 1600 / / B 1610 / C 1611 / / B 1620 / / "
        "B 1630 / C 1631 / C 1632 / C 1633 / C 1634 / / B 1640 / C 1641 / / ";
    static const std::string bio = "B 1590 / C 1591 / C 1592 / C 1593 / C 1594 / / ";
    static const std::string c7 = "B 1550 / S 1551 / S 1552 / / ";
    static const std::string r = "B 1510 / / B 1600 / / B 1610 / C 1611 / / ";
    static const std::string i02 = a + bio, i04 = a + c7, i05 = r + bio, i06 = r + c7;
    if (k == QLatin1String("i01") || k == QLatin1String("i03") || k == QLatin1String("i17")) return a.c_str();
    if (k == QLatin1String("i02")) return i02.c_str();
    if (k == QLatin1String("i04")) return i04.c_str();
    if (k == QLatin1String("i05")) return i05.c_str();
    if (k == QLatin1String("i06") || k == QLatin1String("i08")) return i06.c_str();
    if (k == QLatin1String("i07")) return r.c_str();
    if (k == QLatin1String("i11")) return "B 1600 / / B 1610 / C 1611 / / ";
    if (k == QLatin1String("i12"))
        return "B 1580 / C 1581 / / B 1520 / C 1521 / / B 1560 / C 1561 / S 1562 / S 1563 / C 1564 / / B 1570 / C 1571 / / "
               "B 1620 / / B 1630 / C 1631 / C 1632 / C 1633 / C 1634 / / ";
    if (k == QLatin1String("i13")) return "B 1580 / C 1581 / / ";
    if (k == QLatin1String("i14")) return "B 1580 / C 1581 / / B 1530 / S 1531 / S 1532 / S 1533 / S 1534 / C 1535 / / ";
    if (k == QLatin1String("i15")) return "B 1580 / C 1581 / / B 1540 / / ";
    return "";
}

} // namespace

QString NoteEmilia(int normaL, const QString& chiave, const std::function<QString(int)>& testo) {
    // Any rule other than 2 takes the 2010 plans.
    return Componi(normaL == 2 ? Piano2008(chiave) : Piano2010(chiave), testo);
}

} // namespace bv
