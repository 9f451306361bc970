#pragma once
// Logic of the monthly climate grid and of the wind-region map: the description and unit
// shown beside each monthly row, the write-back of the rows corrected by the user, and the
// wind region of a colour of the map or of a typed key.

#include "site/clima/modUni10349.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv {

// "Temp. medie", "Press. vapore", "Irr.Orizzontale", "Irr.Nord-Est", ... for the eleven
// variables; "" for any other.
QString DescrizioneVariabileClima(const QString& variabile);
// "°C", "Pa" or "MJ/m²"; "" for any other variable.
QString UnitaVariabileClima(const QString& variabile);

// The job's monthly rows (Dati_Climatici) in their stored order; a month Null, or holding
// a text that is not a number, is missing. Empty when the job has none or cannot be read.
std::vector<RigaMesiRilevati> LeggiRigheClimatiche(db::Database& lavoro);

// Writes the rows back into the job's Dati_Climatici, each by its VARIABILE and expecting one
// row. Every row is tried; the result lists the messages of the rows that could not be
// written (empty when all were), so that the grid's save can report them and answer False.
QStringList AggiornaRigheClimatiche(db::Database& lavoro, const std::vector<RigaMensile>& righe);
// The same for rows with months never entered: such a month is written Null, never 0.
QStringList AggiornaRigheClimatiche(db::Database& lavoro, const std::vector<RigaMesiRilevati>& righe);

// Wind region of a colour of the wind-region map (0xBBGGRR): cyan "A", yellow "B", green "C",
// magenta "D", red "E"; "" for any other colour.
QString RegioneVentoDaColore(std::uint32_t colore);
// Wind region of a typed key (any letter case); "" for a key other than A to E.
QString RegioneVentoDaTasto(const QString& tasto);

} // namespace bv
