#pragma once
// The national checks a zone must pass, by its intervention (Rendimenti.DL192Appl less 1,
// 0-based), its generator, its category and its climate: the checks shown, the checks
// required, and the mask of those that are both (check codes, see CodiciVerifica.h).
//
// Codes: "0" EP index, "1" and "B" global seasonal efficiency, "2" heat pump, "3", "4", "D",
// "E", "F" generator efficiencies, "5" warm-air generator, "6" and "G" glazed U, "7", "H" and
// "I" opaque U, "9" hygrothermal check, "A" surface mass, "8" further requirements of the
// plant interventions. A code that does not apply is replaced by "^" so the others keep
// their places.

#include <QString>

#include <cstdint>
#include <optional>

namespace bv {

struct ApplicabilitaVerifiche {
    QString mostrate;   // checks shown
    QString richieste;  // checks required
    std::int32_t mask = 0;  // MaskVerifiche(mostrate) And MaskVerifiche(richieste)
    // The mass check ("A") is kept because whether it applies cannot be known (no climatic
    // zone "A" to "F", or no irradiance): what is missing, "" when it is known. Its verdict is
    // then not verifiable.
    QString massaIndecisa;
};

// What the national tables need of the zone.
struct DatiApplicabilita {
    int tipoGeneratore = 0;        // GEN_SCELTO 1 to 5 (2 warm air, 3 heat pump)
    std::int32_t sceltaSalvata = 0; // Rendimenti.DL192Abil
    int intervento = 0;            // 0-based intervention index
    QString categoria;             // DPR 412 category
    bool pompaElettrica = false;   // kind 3 with an electric heat pump
    QString zonaClimatica;
    std::optional<double> irraggiamento;  // sunniest month, W/m2; empty (or not above 0): not known
};

// DLgs 311/06.
ApplicabilitaVerifiche DL192Applic1(const DatiApplicabilita& d);
// DPR 59/09.
ApplicabilitaVerifiche DL192Applic2(const DatiApplicabilita& d);
// By the rule stage: 2 the first, any other the second.
ApplicabilitaVerifiche ApplicabilitaNazionale(int norma, const DatiApplicabilita& d);

// The earlier table, with the intervention numbered from 1 and the mass check coded "9";
// gives the mask only.
std::int32_t DL311Applic(int tipoGeneratore, std::int32_t sceltaSalvata, int numeroIntervento, const QString& zonaClimatica,
                         double irraggiamento, const QString& categoria);

} // namespace bv
