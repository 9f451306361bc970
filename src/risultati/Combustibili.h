#pragma once
// Fuels of the generators: names, units, lower heating values, CO2 factors and the yearly CO2
// emission of a zone.
//
// Fuel codes (field TIPO_COMBU of the generator tables, TipoComb of Rendimenti): 1 Gasolio,
// 2 Olio combustibile, 3 Metano, 4 GPL, 5 Antracite, 6 Coke, 7 Legna da ardere, 8 Energia
// Elettrica. Any other code, and an empty field, is an unknown fuel: it has no name, no
// factor and no heating value, and a result that needs one is not computed (std::nullopt),
// so the caller can say the fuel is missing instead of counting methane.

#include "metodo/CodiceImpianto.h"
#include "metodo/Conversioni.h"
#include "risultati/LavoroCalcolato.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace bv {
namespace db { class Database; }

using risultati::CombElettrico;
using risultati::CombMetano;

// True for the codes 1 to 8.
bool CombustibileNoto(int codice);

// The fuel code of a stored value: its integer part when it is a number naming a known fuel;
// std::nullopt for Null, an empty or non-numeric text, or an unknown code.
std::optional<int> TipoCombNz(const QVariant& valore);

// The fuel's name ("Metano", ...); "" for an unknown code.
QString NomeComb(int codice);

// kg of CO2 per kWh of fuel energy; std::nullopt for an unknown code.
std::optional<float> FattoreCO2(int codice);

// The description of the fuel archive row cut before its heating-value note: the text before
// "pci" when it begins at the third character or later, trimmed. Code 8 is "Energia
// elettrica" whatever the archive holds.
QString DescrizioneComb(int codice, const QString& descrizioneArchivio);

// Unit and fuel for the yearly consumption: code 3 "Nm³ " and the description, code 8 "kWh
// Energia elettrica", another known code "kg " and the description; "" for an unknown code.
QString UMComb(int codice, const QString& descrizione);

// The unit of a yearly fuel quantity alone: "Nm³" methane, "kWh" electricity, "kg" another
// known fuel; "" for an unknown or missing one.
QString UnitaMisuraComb(std::optional<int> codice);

// Lower heating value, MJ per unit of UMComb: 3.6 for electricity (MJ per kWh); otherwise
// the archive's value (Dato1). std::nullopt for an unknown code and when the archive has no
// positive value: no stand-in value is assumed.
std::optional<float> PciComb(int codice, const QVariant& dato1Archivio);

// The same two read from the fuel archive (table Lib_Combo_Rendimenti of the user building
// library, rows 'TIPO_COMBU'). A missing row gives "" and std::nullopt.
QString DescrComb(int codice, db::Database& libreria);
std::optional<float> PciComb(int codice, db::Database& libreria);
// The same from the computed job read with the library (LavoroCalcolato::PotereCalorifico).
QString DescrComb(int codice, const risultati::LavoroCalcolato& risultati);
std::optional<float> PciComb(int codice, const risultati::LavoroCalcolato& risultati);

// The fuel of a plant's heating generator (LavoroCalcolato::CombustibileGeneratore): the boiler
// (Caldaia), for generator kind 2 the warm-air generator (Aria_Calda), for kind 3 the heat pump
// (Pompa_Calore), electric (8) when its ELETTR_CHIMICA is not 0. idZona is the plant's row:
// 0 the building, -1 the separate central hot-water generator. A missing row or field is an
// unknown fuel.
inline std::optional<int> TipoCombZona(int tipoGeneratore, long idZona, const risultati::LavoroCalcolato& risultati) {
    return risultati.CombustibileGeneratore(tipoGeneratore, idZona);
}

// The unit (UnitaMisuraComb) of a plant row's yearly fuel CombAnno_CCR (0 the building, a zone,
// -1 the separate hot-water generator): of its generator's fuel (TipoCombZona of GEN_SCELTO);
// a zone of a building plant burns the building's; the building of a plant per zone the
// zones' common unit. "" when not known, or different among the zones.
QString UnitaCombustibileAnnuo(long idZona, const risultati::LavoroCalcolato& risultati);

// What the yearly emission of a zone needs, read by the caller from the job.
struct DatiEmissioni {
    std::optional<metodo::CodiceImpianto> codiceImpianto;  // the plant code of the zone
    long idZona = 0;                     // 0 = the building
    float millesimi = 0;                 // thousandths of the zone
    double fabbisognoRiscaldamento = 0;  // MJ per year
    double energiaAcs = 0;               // hot-water primary energy, MJ per year
    std::optional<int> combRiscaldamento;
    std::optional<int> combAcs;
    float etaSen = 0;                    // ETA_SEN of the plant row, percent
};

// The share of the heating need charged to the zone: thousandths / 1000 for a zone of a
// building plant ("Rc..."), else 1.
double QuotaZona(const DatiEmissioni& d);

// Yearly CO2 emission, kg: heating factor x share x heating need / 3.6 + hot-water factor x
// hot-water energy / 3.6; the factor of electricity is multiplied by ETA_SEN / 100.
// std::nullopt when a fuel that is needed (its energy not 0) is unknown.
std::optional<double> EmissioniCO2(const DatiEmissioni& d);

// The yearly emission of a zone (0 = the building) read from the job: the plant code, the
// plant row (0 for a building plant, else the zone), its ETA_SEN, the heating fuel of the
// generator kind and the hot-water fuel (LavoroCalcolato::CombustibileAcs). The two fuels are handed back so the caller can name them, or say which is missing.
struct EmissioniZona {
    std::optional<double> kgCO2;
    std::optional<int> combRiscaldamento;
    std::optional<int> combAcs;
};
EmissioniZona EmissioniCO2(long idZona, int tipoGeneratore, float millesimi, double fabbisognoRiscaldamento,
                           double energiaAcs, const risultati::LavoroCalcolato& risultati);

} // namespace bv
