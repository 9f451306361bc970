// Weather files: ImportaFileClimatico on any bytes, as an EPW, PVGIS CSV or PVGIS JSON file.
//
// Checked: the reading ends with either the monthly climate or a reason, never both and never
// neither; a climate read has every month finite, temperatures within -60..60 °C, vapour
// pressures and irradiations not negative, a year of hours and a place inside Italy's box.

#include "FuzzComune.h"

#include "site/clima/FileClimatico.h"

#include <cmath>
#include <cstdint>

using namespace bv;
using bv::fuzz::Verifica;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    const QByteArray testo(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    const EsitoFileClimatico e = ImportaFileClimatico(testo, QStringLiteral("fuzz.epw"));
    Verifica(e.Clima.has_value() != !e.Errore.isEmpty(), "either a climate or a reason", e.Errore);
    if (!e.Clima) return 0;
    const ClimaDaFile& c = *e.Clima;
    Verifica(c.Ore >= 8760 && c.Ore <= 8784, "a year of hours");
    Verifica(LuogoInItalia(c.Luogo.Latitudine, c.Luogo.Longitudine), "a place in Italy");
    for (const RigaMensile& r : c.Righe())
        for (const double v : r.Valori) {
            Verifica(std::isfinite(v), "finite monthly values", r.Variabile);
            if (r.Variabile == QLatin1String("Tmed")) Verifica(v >= -60 && v <= 60, "temperature in range");
            else Verifica(v >= 0, "no negative pressure or irradiation", r.Variabile);
        }
    Verifica(std::isfinite(c.VentoMedio) && c.VentoMedio >= 0, "wind speed not negative");
    return 0;
}
