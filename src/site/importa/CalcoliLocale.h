#pragma once
// The small calculations of a drawn room during the import of the graphical input: the order
// of the drawing's hexadecimal ids, the codes of structures and bridges as the import compares
// them, the share of the slabs in the room's heights, the part of a slab's area that disperses
// heat, and the summer totals of the room.

#include <QString>

namespace bv {

// The number a drawing id stands for: the hexadecimal digits at its start, read as a number
// ("9" 9, "A" 10, "1f" 31; an id without leading hexadecimal digits 0). The rooms of a floor,
// and the walls, openings and junctions of a room, are taken in ascending order of it.
unsigned long long ValoreEsadecimale(const QString& id);

// A code as the import compares it: trimmed and upper case ("m12 " -> "M12"). Codes of
// structures, openings and bridges match whatever their letter case.
QString ChiaveCodice(const QString& codice);

// The number of an element code: the code without its first character, as a whole number
// ("M12" -> 12, "Z3" -> 3; a code without a number 0).
long long NumeroElemento(const QString& codice);

// What a slab (ceiling or floor) adds to the room's heights, in metres, for its thickness in
// centimetres. A slab whose structure has a boundary other than "N" adds its whole thickness to
// both heights; a slab toward a heated space ("N") or without a structure adds half of it to the
// energy height, and to the power height half of what exceeds 30 cm (nothing up to 30 cm).
struct QuotaAltezza {
    double energia = 0;
    double potenza = 0;
};
QuotaAltezza QuotaSolaio(double spessoreCm, bool interno);

// The part of a slab's area that disperses heat. The area is split only when the slab is
// divided and the percentage (of the first structure) is not 0. The first structure counts
// when it has a code and its boundary is not "N": the whole area, or its percentage when split;
// the second counts only when the area is split, it has a code and its boundary is not "N":
// the rest of the area.
double QuotaSuperficie(double area, const QString& primoCodice, const QString& secondoCodice,
                       const QString& primoConfine, const QString& secondoConfine, bool diviso, double percentuale);

// The summer totals of a room of that net floor area: occupants (area x occupants per m2,
// rounded to three decimals and then to a whole number) and electric load (area x W per m2,
// rounded to a whole number); every rounding half to even.
double TotalePersone(double areaNetta, double personePerM2);
double TotaleElettrici(double areaNetta, double potenzaPerM2);

} // namespace bv
