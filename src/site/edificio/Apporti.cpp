/*
 * Takes a zone's gains from the method's category rule; the second value is always 0.5.
 */
#include "site/edificio/Apporti.h"

#include "metodo/Apporti.h"

namespace bv {

void ApportiZona(const QString& categoria, float superficie, float& apporti, float& secondoValore) {
    apporti = metodo::Apporti_Cat(categoria, superficie);
    secondoValore = 0.5f;
}

} // namespace bv
