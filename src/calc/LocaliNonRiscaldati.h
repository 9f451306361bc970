#pragma once
// The unheated rooms of a job (Locali_Non_Risc): a description and the room's temperature,
// which the structure editor offers as the temperature beyond a structure toward it. Its
// reduction factor b = (θi - θu) / (θi - θe) follows from the job's inside temperature and
// adopted outside temperature; a b typed gives the temperature θu = θi - b (θi - θe), as the
// structure editor derives it.

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv::calc {

struct DatiLocaleNonRiscaldato {
    qlonglong riga = 0;                 // the row's key in the table (rowid); 0 not yet written
    QString descrizione;                // Descrizione
    std::optional<double> temperatura;  // Tu, °C
};

std::vector<DatiLocaleNonRiscaldato> LeggiLocaliNonRiscaldati(db::Database& lavoro, QString* errore = nullptr);
// Writes the rooms in one transaction (removing the rows of eliminate); "" or the message.
QString SalvaLocaliNonRiscaldati(db::Database& lavoro, std::vector<DatiLocaleNonRiscaldato>& locali, const QList<qlonglong>& eliminate);

// b of a room at θu between θi and θe, as the heat balance scales the loss toward it: held
// within [0, 1] (a room colder than the outside counts as outside, one warmer than the inside
// takes nothing); missing when a temperature is missing or θi = θe.
std::optional<double> FattoreRiduzioneB(std::optional<double> interna, std::optional<double> locale, std::optional<double> esterna);
// θu of a room with factor b; missing when a temperature is missing.
std::optional<double> TemperaturaDaFattoreB(std::optional<double> interna, double b, std::optional<double> esterna);

} // namespace bv::calc
