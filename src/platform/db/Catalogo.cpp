/*
 * Translates between the SQL type names that columns declare and the classic field type codes with
 * their sizes, and finds a column in a table's catalogue by name. Every name DichiaraTipo writes
 * appears in InterpretaTipo's table or fits its TEXT(n) form, so a type written by one reads back
 * as the same code.
 */
#include "platform/db/Catalogo.h"

#include <QStringView>

#include <algorithm>

namespace bv::db {

namespace {
// Byte size of a fixed-size number, boolean or date; 0 for text, memo, binary and unknown codes.
int dimensioneFissa(TipoDao tipo) {
    switch (tipo) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate: return 8;
    default: return 0;
    }
}

constexpr int TestoMassimo = 255;
} // namespace

TipoDichiarato InterpretaTipo(const QString& dichiarato) {
    const QString t = dichiarato.simplified().toUpper();
    // "TEXT(n)", blanks or none around the size. Every column of every table read comes
    // through here: told apart by hand, not by an expression.
    if (t.startsWith(QLatin1String("TEXT")) && t.endsWith(QLatin1Char(')'))) {
        // t starts with TEXT, so the slice past four characters is in range. Example: "text ( 50
        // )" becomes "TEXT ( 50 )", then resto "( 50 )", then cifre "50", giving dbText of 50.
        const QStringView resto = QStringView(t).sliced(4).trimmed();
        if (resto.startsWith(QLatin1Char('('))) {
            // resto opens with '(' and, like t, ends with ')', so it holds at least two characters
            // and this slice is valid; "TEXT()" leaves cifre empty and is refused.
            const QStringView cifre = resto.sliced(1, resto.size() - 2).trimmed();
            if (!cifre.isEmpty() && std::all_of(cifre.begin(), cifre.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
                return {dbText, cifre.toInt()};
        }
    }
    struct Voce {
        const char* nome;
        TipoDao tipo;
    };
    static const Voce voci[] = {
        {"TEXT", dbText},         {"LONGTEXT", dbMemo},  {"BOOLEAN", dbBoolean},
        {"TINYINT", dbByte},      {"SMALLINT", dbInteger}, {"INTEGER", dbLong},
        {"DECIMAL_REAL", dbCurrency}, {"FLOAT", dbSingle}, {"DOUBLE", dbDouble},
        {"DATETIME", dbDate},     {"BLOB", dbBinary},
    };
    for (const auto& v : voci) {
        if (t == QLatin1String(v.nome)) {
            return {v.tipo, v.tipo == dbText ? TestoMassimo : dimensioneFissa(v.tipo)};
        }
    }
    // Any name outside the table, such as VARCHAR, reads as dbSconosciuto of size 0.
    return {dbSconosciuto, 0};
}

QString DichiaraTipo(int tipoDao, int dimensione) {
    switch (tipoDao) {
    case dbBoolean: return QStringLiteral("BOOLEAN");
    case dbByte: return QStringLiteral("TINYINT");
    case dbInteger: return QStringLiteral("SMALLINT");
    case dbLong: return QStringLiteral("INTEGER");
    case dbCurrency: return QStringLiteral("DECIMAL_REAL");
    case dbSingle: return QStringLiteral("FLOAT");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    case dbText: {
        // 0 or less gives 255, and anything above 255 is capped: 300 gives TEXT(255), and 50 gives
        // TEXT(50).
        const int n = dimensione <= 0 ? TestoMassimo : std::min(dimensione, TestoMassimo);
        return QStringLiteral("TEXT(%1)").arg(n);
    }
    case dbBinary: return QStringLiteral("BLOB");
    case dbMemo: return QStringLiteral("LONGTEXT");
    default: return {};
    }
}

// Returns a copy of the first matching column, or std::nullopt when none matches.
std::optional<CampoInfo> TabellaInfo::campo(const QString& nomeCampo) const {
    for (const auto& c : campi) {
        // (names of another length never match: the letter case folds one character to one)
        if (c.nome.size() == nomeCampo.size() && c.nome.compare(nomeCampo, Qt::CaseInsensitive) == 0) return c;
    }
    return std::nullopt;
}

} // namespace bv::db
