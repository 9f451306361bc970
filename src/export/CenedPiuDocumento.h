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

// The sections written by later work. Each is called at its place in the document and leaves
// the writer's element stack as it found it.
// Not yet written: a unit ("dati_subalterno") with its thermal zone, its envelope components
// and elements; until it is, "subalterni" stays empty.
void ScriviSubalternoCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& stato, const ZonaCenedPiu& zona);
// Not yet written: the plant rooms, systems and branches inside "centrali_termiche",
// "sistemi_impiantistici" and "ramificazioni" (written empty until then).
void ScriviCentraliCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& stato);
void ScriviSistemiCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& stato);
void ScriviRamificazioniCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& stato);
// The element "associazioni_zone_termiche". Not yet written: its associations (empty until
// then, as for an envelope-only export).
void ScriviAssociazioniCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& stato);

} // namespace bv::esporta
