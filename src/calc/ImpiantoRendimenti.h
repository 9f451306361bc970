#pragma once
// The plant inputs of a job as the plant window edits them: the fields of each plant row
// (Rendimenti by ID_ZONA: 0 the building, a zone's id, -1 the separate hot-water generator),
// of its heating generator's row (Caldaia, Aria_Calda or Pompa_Calore by the kind chosen) and
// of the heat pump's row, with the job's plant settings (Calcoli). Every table and column read
// or written is one of the fixed definitions below. A value the job does not hold stays missing.

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace bv::db { class Database; }

namespace bv::calc {

// Where a field is stored: the plant row, its heating generator's row (the boiler's, the
// warm-air generator's or the heat pump's, by the kind chosen) or the heat pump's row.
enum class TabellaImpianto { Rendimenti, Generatore, PompaCalore };
enum class TipoCampo { Numero, Intero, SiNo, Generatore, Combustibile, Intervento };

struct DefinizioneCampo {
    TabellaImpianto tabella;
    const char* colonna;
    const char* etichetta;
    const char* unita;
    TipoCampo tipo;
    int vero = 1;  // what a ticked box stores
};

// The table of a field for the generator kind (GEN_SCELTO: 2 warm air, 3 heat pump, else boiler).
const char* NomeTabella(TabellaImpianto t, int generatore);

// The groups of a page, in the order they are shown and walked by Tab.
struct GruppoImpianto {
    const char* titolo;
    std::vector<DefinizioneCampo> campi;
};
const std::vector<GruppoImpianto>& GruppiRiscaldamento();
const GruppoImpianto& GruppoAcs();
const GruppoImpianto& GruppoSeparato();

// The generator kinds (GEN_SCELTO) with their names.
const std::vector<std::pair<int, const char*>>& TipiGeneratore();

// The national intervention of a plant row (DL192Appl), which decides the national checks that
// apply: the code stored, its text by the code modulo 10 ("" for 0: none chosen).
QString InterventoNazionale(int codice);
// Whether the national intervention code is the new building ("Edificio di nuova costruzione").
bool InterventoNuovaCostruzione(int codice);
// The interventions the plant window offers: codes 1 to 8.
const std::vector<int>& CodiciInterventoNazionale();

// The job's plant settings (Calcoli): a plant per zone, a separate central hot-water generator.
struct ImpostazioniImpianto {
    bool perZona = false;   // RENDIMENTI_PER
    bool acsCentr = false;  // ACS_CENTR
};
ImpostazioniImpianto LeggiImpostazioniImpianto(db::Database& lavoro);

// The fuels of the user library (code, name) in their order, then electricity (8).
std::vector<std::pair<int, QString>> CombustibiliImpianto(db::Database& libreria);

// The stored value of a field of plant row idZona (its generator's table by the kind given).
std::optional<double> ValoreImpianto(db::Database& lavoro, const DefinizioneCampo& campo, int generatore, long idZona);
// The generator kind chosen for plant row idZona (GEN_SCELTO).
std::optional<double> GeneratoreImpianto(db::Database& lavoro, long idZona);
// The fuel (TIPO_COMBU) stored in the generator table of that kind for plant row idZona.
std::optional<double> CombustibileGeneratore(db::Database& lavoro, int generatore, long idZona);

// A changed field: its plant row, its definition, the generator kind chosen on its page and
// the value (missing: Null; a box: its stored tick or 0).
struct ModificaImpianto {
    long idZona = 0;
    const DefinizioneCampo* campo = nullptr;
    int generatore = 0;
    std::optional<double> valore;
};

// Writes the changed settings and fields in one transaction, making a plant or generator row
// that is not there yet; "" when kept, else the database's message (nothing is kept).
QString SalvaImpianto(db::Database& lavoro, std::optional<bool> perZona, std::optional<bool> acsCentr,
                      const std::vector<ModificaImpianto>& modifiche);

} // namespace bv::calc
