#pragma once
// The kinds of figure the documents and windows print, each with one number of decimals
// wherever it is printed, so that one value reads the same in every document:
//
//   Indice            an energy-performance index, kWh/(m2 year) or kWh/(m3 year)   "0.00"
//   LimiteIndice      its limit                                                      "0.00"
//   Rendimento        an efficiency, %                                               "0.0"
//   LimiteRendimento  its limit                                                      "0.0"
//   Energia           an energy of the year, MJ or kWh                               "0"
//   Superficie        a surface, m2                                                  "0.00"
//   Volume            a volume, m3                                                   "0.00"
//
// The index and the efficiency take the decimals of the report's results page (page 7), the
// energies the whole units of the reports' yearly needs, the surfaces and volumes the two
// decimals of the zone data of the reports. No thousands grouping; the user's separators.

#include <QString>

#include <optional>

namespace bv {

enum class Figura { Indice, LimiteIndice, Rendimento, LimiteRendimento, Energia, Superficie, Volume };

// The decimals of the kind and its pattern ("0.00", "0.0", "0").
int DecimaliFigura(Figura f);
QString FormatoFigura(Figura f);

// The value printed as its kind prints it; "n.d." when it is missing or not a finite number.
QString FormattaFigura(Figura f, double valore);
QString FormattaFigura(Figura f, const std::optional<double>& valore);

// A value printed beside its limit, with a verdict that compares the two: both texts.
struct FigureAffiancate {
    QString valore, limite;
};
// Both printed with the pattern (the decimals a document or window gives them, "0.00", "0.0#",
// "0"); where the two texts then read the same though the values differ, both with the fewest
// further decimals, up to four more, that tell them apart, so that the verdict beside them can
// be read from them: 68.8808 and 68.9031 at one decimal print "68,88" and "68,90". Values equal
// to the last of those decimals print as the pattern has them. A missing value prints "n.d.".
FigureAffiancate FormattaAffiancate(const std::optional<double>& valore, const std::optional<double>& limite,
                                    const QString& formato);
// The same for a figure of a kind and its limit, at the kind's decimals.
FigureAffiancate FormattaAffiancate(Figura f, const std::optional<double>& valore, const std::optional<double>& limite);

} // namespace bv
