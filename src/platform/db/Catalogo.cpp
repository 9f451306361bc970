#include "platform/db/Catalogo.h"

#include <QRegularExpression>

namespace bv::db {

namespace {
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
    static const QRegularExpression testo(QStringLiteral("^TEXT\\s*\\(\\s*(\\d+)\\s*\\)$"));
    if (const auto m = testo.match(t); m.hasMatch()) {
        return {dbText, m.captured(1).toInt()};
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
        const int n = dimensione <= 0 ? TestoMassimo : std::min(dimensione, TestoMassimo);
        return QStringLiteral("TEXT(%1)").arg(n);
    }
    case dbBinary: return QStringLiteral("BLOB");
    case dbMemo: return QStringLiteral("LONGTEXT");
    default: return {};
    }
}

std::optional<CampoInfo> TabellaInfo::campo(const QString& nomeCampo) const {
    for (const auto& c : campi) {
        // (names of another length never match: the letter case folds one character to one)
        if (c.nome.size() == nomeCampo.size() && c.nome.compare(nomeCampo, Qt::CaseInsensitive) == 0) return c;
    }
    return std::nullopt;
}

} // namespace bv::db
