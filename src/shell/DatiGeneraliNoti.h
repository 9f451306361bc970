#pragma once
// Numbers of the job's one-row general-data tables read as they are stored: a value never
// entered (Null) or not a number stays missing, where the document's general-data record
// reads it as 0.

#include <optional>

namespace bv::db {
class Database;
}

namespace bv {

std::optional<double> TemperaturaProgettoNota(db::Database& lavoro); // Dati_Comune.Temp_Out_Prog, °C
std::optional<double> TemperaturaInternaNota(db::Database& lavoro);  // Dati_Edificio.Temp_Int, °C
std::optional<double> TemperaturaAdottataNota(db::Database& lavoro); // Calcoli.TEMP_OUT_ADOTTATA, °C

} // namespace bv
