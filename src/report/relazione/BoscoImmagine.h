#pragma once
// The forest picture of the Piemonte certificate: a plain bar from "0" to "1000 ha   " and,
// on it, the label of the forest area (hectares) that absorbs the zone's yearly CO2, at that
// area's share of 1000 ha of the bar's width. The label is a blue box with the value in white,
// kept clear of the end texts. Without a value there is no label: the bar says "n.d.".
//
// The bar is drawn here: it is no picture of the maker's.

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace bv {

struct BoscoDisegno {
    std::optional<double> ettari;                        // empty: not known
    QString testoValore;                                 // the label's text (e.g. "12,35")
    QString testoSenzaValore = QStringLiteral("n.d.");  // in the middle of the bar without a value
};

// The end texts of the bar.
QString TestoInizioBosco();
QString TestoFineBosco();
// The picture's size.
QSize DimensioniBosco();
// The left edge of the label's text, `larghezzaValore` wide, at `posizione` (0 to 1) of a bar
// `larghezza` wide whose end texts are `larghezzaInizio` and `larghezzaFine` wide: centred
// there, rounded half to even, then moved left to end 3 units before the end text, then
// right to start 5 units after the start text.
int PosizioneEtichettaBosco(double posizione, int larghezza, int larghezzaValore, int larghezzaInizio, int larghezzaFine);
// The box of the label whose text starts at x and is `larghezzaValore` wide: from 2 units
// before the text to 4 units after it, the bar's full height.
QRect RiquadroEtichettaBosco(int x, int larghezzaValore, int altezza);
// The picture drawn.
QImage ImmagineBosco(const BoscoDisegno& bosco);

} // namespace bv
