#pragma once
// The weights of the opaque structures in the zones' mean transmittance checks (StrOpache.Ponder)
// and the building's factor spreading its losses over the zones (Dati_Edificio.FATT_RIPROP_QD),
// as the weighting window edits them. A missing weight stays missing (the checks take it as 1).

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace bv::db { class Database; }

namespace bv::calc {

// One opaque structure of the job.
struct PesoStruttura {
    qlonglong codice = 0;           // Codice
    QString struttura;              // TipoStr and NumStr, "M1"
    QString descrizione;            // Descr
    std::optional<double> U;        // Uccr, W/(m2 K)
    std::optional<double> peso;     // Ponder
};

// The structures by kind and number.
std::vector<PesoStruttura> LeggiPesiStrutture(db::Database& lavoro);
// The building's loss spreading factor.
std::optional<double> LeggiFattoreRipartizione(db::Database& lavoro);

// Writes the changed weights (structure code, weight) and, when given, the factor, in one
// transaction; "" when kept, else the database's message (nothing is kept).
QString SalvaPonderazione(db::Database& lavoro, const std::vector<std::pair<qlonglong, std::optional<double>>>& pesi,
                          const std::optional<std::optional<double>>& fattore);

} // namespace bv::calc
