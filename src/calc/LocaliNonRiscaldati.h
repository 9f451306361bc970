#pragma once
// The unheated rooms of a job (Locali_Non_Risc): a description and the room's temperature,
// which the structure editor offers as the temperature beyond a structure toward it. Its
// reduction factor b and back (metodo/FattoreB.h) follow from the job's inside temperature and
// adopted outside temperature.

#include "metodo/FattoreB.h"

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

// The factor b and its temperature, as the method defines them.
using metodo::FattoreRiduzioneB;
using metodo::TemperaturaDaFattoreB;

} // namespace bv::calc
