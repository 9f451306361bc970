#pragma once
// The internal gains the graphical-input import gives a zone (the rule itself is the method's,
// metodo/Apporti.h).

#include <QString>

namespace bv {

// The same gains for the graphical-input import, with the zone's second value, always 0.5.
void ApportiZona(const QString& categoria, float superficie, float& apporti, float& secondoValore);

} // namespace bv
