#pragma once
// Energy-class and summer-class scales.

#include <QString>

#include <array>

namespace bv {

// Energy class of an EP index: per m2 "A+" up to 25, "A" up to 40, "B" 60, "C" 90, "D" 130,
// "E" 170, "F" 210, then "G"; per m3 (perM2 false) "A" up to 8, "B" 16, "C" 30, "D" 44, "E" 60,
// "F" 80, then "G". A value equal to a limit belongs to the class.
QString ClasseEnergetica(double valore, bool perM2);

// The two scales ending in "NC": the first "A+" below 9, "A" below 14, "B" 27, "C" 46, "D" 64,
// "E" 79, "F" 95, "G" up to 137, then "NC"; the second "A+" below 27, "A" 44, "B" 82, "C" 143,
// "D" 201, "E" 249, "F" 300, "G" up to 435, then "NC".
QString ClasseEnergeticaNC(bool primaScala, double valore);

// A scale of classes: rows 1 to 8 (row 0 unused), columns 0 = reference x 0.25, 0.5, 0.75,
// 1, 1.25, 1.75, 2.5, 2.5; 1 = 9, 9, 12, 18, 21, 24, 30, 30; 2 = column 0 + column 1 x factor,
// the class limits. Single-precision values, as the scale is stored.
using TabellaClassi = std::array<std::array<float, 3>, 9>;
TabellaClassi ScalaClassi(float riferimento, float fattore);

// The first row, from 1 (from 2 for column 1) up to the next-to-last, whose value in the
// column is above the value (strict); the last row when there is none.
int IndiceClasse(const TabellaClassi& tabella, int colonna, float valore);

// The class of a value on the scale of the reference and factor: "A+" below the first limit,
// then "A" to "F", and "G" from the seventh limit on. A value equal to a limit goes to the
// next class.
QString ClasseDaScala(float valore, float fattore, float riferimento);

// Summer class: below 10 "I", below 20 "II", below 30 "III", below 40 "IV", else "V".
QString ClasseEstiva(double valore);

// Summer quality of an opaque element, 1 (best) to 5, from its phase shift (hours) and
// attenuation, both taken as absolute values: by the shift above 12, 10, 8, 6 hours 1 to 4,
// else 5; by the attenuation above 0.6 5, above 0.4 4, above 0.3 3, above 0.15 2, else 1; the
// worse of the two.
int QualitaEstiva(double sfasamento, double attenuazione);

} // namespace bv
