#pragma once
// The building's façade elements (Prospetti with their Descr_Prospetti) and its volumes
// (Volumi) with the building totals (Dati_Edificio), as the read-only views of the calculation
// program show them. A value the job does not hold stays missing.

#include <QString>

#include <optional>
#include <vector>

namespace bv::db { class Database; }

namespace bv::calc {

// One element of a façade.
struct ElementoProspetto {
    QString prospetto;                      // Descr_Prospetti.DESCRIZIONE
    std::optional<double> tempInterna;      // Descr_Prospetti.TEMP_INT, °C
    std::optional<double> progressivo;      // PROGR
    QString elemento;                       // TIPO_ELEMENTO and ID_ELEMENTO, "M1"
    QString orientamento;                   // ORIENTAMENTO
    std::optional<double> superficie;       // SUPERF_CALC, m2
    std::optional<double> ombreggiamento;   // ID_OMBR
};
// The elements by façade, then by their order in it.
std::vector<ElementoProspetto> LeggiElementiProspetti(db::Database& lavoro);

// One volume of the building.
struct VolumeEdificio {
    std::optional<double> numero;            // NR_VOLUME
    QString descrizione;                     // DESCRIZIONE
    std::optional<double> tempInterna;       // TEMP_INT, °C
    std::optional<double> zone;              // NR_APPARTAMENTI
    std::optional<double> volumeLordo;       // Volume_Lordo, m3
    std::optional<double> volumeNetto;       // VOLUME_NETTO, m3
    std::optional<double> superficiePianta;  // SUP_PIANTA_LORDA, m2
    std::optional<double> apporti;           // APPORTI, W/m2
    std::optional<double> ricambi;           // RICAMBI_C, 1/h
};
// The volumes by number.
std::vector<VolumeEdificio> LeggiVolumiEdificio(db::Database& lavoro);

// The building's totals (Dati_Edificio).
struct TotaliVolumiEdificio {
    std::optional<double> volumeLordo;            // VOLUME_LORDO, m3
    std::optional<double> volumeNetto;            // VOLUME_NETTO, m3
    std::optional<double> superficiePiantaLorda;  // SUPERF_PIANTA_LORDA, m2
    std::optional<double> superficiePiantaNetta;  // SUPERF_PIANTA_NETTA, m2
    std::optional<double> altezzaMedia;           // AltzMedia, m
    std::optional<double> superficieEstLorda;     // SUPERF_EST_LORDA, m2
    std::optional<double> superficieDispNetta;    // SUPERF_DISP_NETTA, m2
    std::optional<double> superficieInvolucro;    // Superf_DivOr, m2
};
TotaliVolumiEdificio LeggiTotaliVolumiEdificio(db::Database& lavoro);

// The building's elevations (from the rooms' elements) and its volumes (from the zones) rebuilt
// at once, the building's surfaces left as the zones' totals hold them: the rooms' and the zones' saves call it inside their
// transaction, so that every window and document that reads them reads the rooms as saved. ""
// when done, else the message of the step that failed (the caller's transaction undoes all).
QString RicostruisciProspettiVolumi(db::Database& lavoro);

} // namespace bv::calc
