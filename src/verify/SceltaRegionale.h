#pragma once
// What the regional verification windows store for a plant row (a zone; 0 the building):
// the intervention chosen and the checks it requires (Rendimenti.NL_Appl, NL_Abil), the use
// the rule reads (Zone.NL_Uso, Dati_Edificio.NL_Uso for the building) and whether the building
// stands in a historic centre (Dati_Edificio.Storico); and what those windows read of the job
// and of the archives besides the checks: the rows of the zone list, whether the job has a
// hot-water need, the uses of the Emilia-Romagna rule, the description of a DPR 412 category.

#include "verify/TabellaRecord.h"

#include <QList>
#include <QString>

#include <optional>

namespace bv {
namespace db {
class Database;
}

struct SceltaRegionale {
    long IdZona = 0;
    std::optional<int> NL_Appl{};  // the intervention, by its index in the rule's list
    std::optional<int> NL_Abil{};  // the mask of the required checks
    std::optional<int> NL_Uso{};   // the use (a code of the rule)
    bool Storico = false;        // the building stands in a historic centre
    bool operator==(const SceltaRegionale&) const = default;
};

// The parts of the record a window edits (and so saves).
enum PartiScelta : unsigned {
    SceltaVerifiche = 1,  // NL_Appl and NL_Abil
    SceltaUso = 2,        // NL_Uso
    SceltaStorico = 4,    // Storico
};

// The record of the plant row; what the job has no row for is missing (Storico: false).
SceltaRegionale CaricaSceltaRegionale(db::Database& lavoro, long idZona);

// Writes the parts of the record (every value bound, a missing one as Null) in one
// transaction: nothing is written when one of them fails. Each row written must be there
// (the plant's results row, the zone's row, the building's one row). "" when done, else the
// message of the write that failed, in the windows' words ("Errore scrittura Verifiche Norme
// locali. ID Zona: 2", "Errore scrittura Zona. ID Zona: 2", "Errore scrittura Dati
// Edificio."), the error and the statement, one to a line.
QString SalvaSceltaRegionale(db::Database& lavoro, const SceltaRegionale& s, unsigned parti);

// The rows of the zone list (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412): with one plant for
// the building (edificio), its one row as zone 0, described "Edificio" when it has no
// description of its own; else the zones by their number.
TabellaRecord ZoneVerificheRegionali(db::Database& lavoro, bool edificio);

// True when the job has a hot-water need: a month of the building's monthly results (edificio)
// or of the zones' holds a need above 0.
bool AcquaCaldaNelLavoro(db::Database& lavoro, bool edificio);

// True when the job has zones.
bool ZoneNelLavoro(db::Database& lavoro);

// The job's climatic zone (Dati_Comune), "" when not set.
QString ZonaClimaticaLavoro(db::Database& lavoro);

// One use of the Emilia-Romagna rule of 2008 (the configuration archive's list 'NL_USO').
struct UsoRegionale {
    int codice = 0;
    QString descrizione;
};
// The uses in the order of their codes.
QList<UsoRegionale> UsiEmilia(db::Database& configurazione);

// The description of a DPR 412 category in the building library (Lib_Cat_Dpr412), "" when it
// has none (or the library is not open).
QString DescrizioneCategoriaDpr412(db::Database& libreria, const QString& categoria);

} // namespace bv
