#include "verify/CodiciVerifica.h"

namespace bv {

namespace {
int Posizione(QChar c) {
    for (int i = 0; AlfabetoVerifiche[i] != '\0'; ++i)
        if (c == QLatin1Char(AlfabetoVerifiche[i])) return i;
    return -1;
}
} // namespace

QString CarVerifica(int indice) {
    if (indice < 0 || indice >= 36) return {};
    return QString(QLatin1Char(AlfabetoVerifiche[indice]));
}

std::int32_t MaskVerifiche(const QString& codici, bool* ok) {
    std::int64_t somma = 0;
    bool valida = true;
    for (QChar c : codici) {
        const int p = Posizione(c);
        if (p < 0) continue;
        if (p > 30) {
            valida = false;
            break;
        }
        somma += std::int64_t{1} << p;
    }
    if (valida && somma > INT32_MAX) valida = false;
    if (ok) *ok = valida;
    return valida ? static_cast<std::int32_t>(somma) : 0;
}

QString StrVerifiche(std::int32_t mask) {
    QString codici;
    for (int b = 0; b <= 30 && mask >= (std::int32_t{1} << b); ++b)
        if (mask & (std::int32_t{1} << b)) codici += CarVerifica(b);
    return codici;
}

bool VerificaInMask(std::int32_t mask, const QString& codici) { return (mask & MaskVerifiche(codici)) > 0; }

bool FlagAttivo(std::int32_t a, std::int32_t b) { return (a & b) != 0; }

void MarcaVerifiche(QString& modello, const QString& codici) {
    for (QChar c : codici) modello.replace(c, QLatin1Char('^'), Qt::CaseSensitive);
}

} // namespace bv
