#pragma once
// The document of the CENED+ file: the root "dati" with the certificate's data, the
// surrounding spaces and the "ace" element with the units and the plant.

#include "export/CenedPiuDati.h"

#include <QString>

#include <functional>

namespace bv::esporta {

class ScrittoreCenedPiu;

// The position code of the file: "1_1_1_" + the first unit's number + "_" + its thermal zone
// ("1_1_1_3_Z1"); empty without units.
QString CodicePosizioneCenedPiu(const StatoCenedPiu& stato);

// Called before each unit is written, with its position (from 0) among the units.
using PassoUnitaCenedPiu = std::function<void(int posizione, const ZonaCenedPiu& zona)>;

// Writes the root element and everything inside it; the declaration is the caller's.
void ScriviDatiCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& stato, const QString& codicePosizione,
                        const PassoUnitaCenedPiu& passo = {});

// The sections of the document. Each is called at its place and leaves the writer's element
// stack as it found it; what they cannot write for want of data they name in the state.
// A unit ("dati_subalterno") with its thermal zone, the component types it uses and its
// elements with shading and thermal bridges.
void ScriviSubalternoCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& stato, const ZonaCenedPiu& zona);
// The plant rooms with storage and generator, the plant systems and the branches, inside
// "centrali_termiche", "sistemi_impiantistici" and "ramificazioni"; a plant without its
// efficiency row is left out.
void ScriviCentraliCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& stato);
void ScriviSistemiCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& stato);
void ScriviRamificazioniCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& stato);
// The element "associazioni_zone_termiche": each zone with its heating and its hot-water
// branch, system and room, only those written.
void ScriviAssociazioniCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& stato);

} // namespace bv::esporta
