/*
 * Maps each kind of figure to its fixed decimals and pattern, and prints values with them through
 * FormattaNd, which also gives the text for missing values. FormattaAffiancate prints a value and
 * its limit with one pattern. When the two texts match though the numbers differ, it widens both
 * to the same extra decimals, one at a time, until they differ.
 */
#include "platform/num/Figure.h"

#include "platform/num/Formato.h"

#include <cmath>

namespace bv {

int DecimaliFigura(Figura f) {
    switch (f) {
    case Figura::Indice:
    case Figura::LimiteIndice:
    case Figura::Superficie:
    case Figura::Volume: return 2;
    case Figura::Rendimento:
    case Figura::LimiteRendimento: return 1;
    case Figura::Energia: return 0;
    }
    // Reached only for a value outside the enumerators, which then prints like an index.
    return 2;
}

QString FormatoFigura(Figura f) {
    const int d = DecimaliFigura(f);
    return d > 0 ? QStringLiteral("0.") + QString(d, QLatin1Char('0')) : QStringLiteral("0");
}

QString FormattaFigura(Figura f, double valore) { return FormattaNd(std::optional<double>(valore), FormatoFigura(f)); }

QString FormattaFigura(Figura f, const std::optional<double>& valore) { return FormattaNd(valore, FormatoFigura(f)); }

namespace {

// The pattern with its decimals made n mandatory ones: "0.0#" with 3 gives "0.000", "0" with 1
// "0.0".
QString ConDecimali(const QString& formato, int n) {
    const qsizetype punto = formato.indexOf(QLatin1Char('.'));
    const QString intero = punto < 0 ? formato : formato.left(punto);
    return n > 0 ? intero + QLatin1Char('.') + QString(n, QLatin1Char('0')) : intero;
}

// The decimals a pattern prints at most: the digit places after its point.
int DecimaliFormato(const QString& formato) {
    const qsizetype punto = formato.indexOf(QLatin1Char('.'));
    if (punto < 0) return 0;
    int n = 0;
    for (qsizetype i = punto + 1; i < formato.size(); ++i) {
        const QChar c = formato.at(i);
        if (c != QLatin1Char('0') && c != QLatin1Char('#')) break;
        ++n;
    }
    return n;
}

} // namespace

FigureAffiancate FormattaAffiancate(const std::optional<double>& valore, const std::optional<double>& limite,
                                    const QString& formato) {
    FigureAffiancate out{FormattaNd(valore, formato), FormattaNd(limite, formato)};
    // There is nothing to widen when either value is missing or not finite, the two are equal, or
    // the pattern already tells them apart.
    if (!valore || !limite || !std::isfinite(*valore) || !std::isfinite(*limite) || *valore == *limite ||
        out.valore != out.limite)
        return out;
    constexpr int ulteriori = 4;
    const int base = DecimaliFormato(formato);
    // ConDecimali makes every decimal mandatory, so both texts keep the same length. With ',' as
    // decimal separator, 68.8808 and 68.9031 with "0.0" both print 68,9; with "0.00" they print
    // 68,88 and 68,90, and that pair is returned.
    for (int n = base + 1; n <= base + ulteriori; ++n) {
        const QString f = ConDecimali(formato, n);
        const QString v = FormattaNumero(*valore, f), l = FormattaNumero(*limite, f);
        if (v != l) return {v, l};
    }
    return out;
}

FigureAffiancate FormattaAffiancate(Figura f, const std::optional<double>& valore, const std::optional<double>& limite) {
    return FormattaAffiancate(valore, limite, FormatoFigura(f));
}

} // namespace bv
