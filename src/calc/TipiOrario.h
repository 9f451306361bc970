#pragma once
// The summer timetable types of a job (Distr_Car_Int_Estivi): each a number (PROGR), a
// description and, for each hour of the day, the fraction of the room's internal load (people
// or electrical equipment) present in that hour, 0 to 1. A room's summer data and the job's
// room defaults name a type by its number (TIPO_ORARIO_X_PERS, TIPO_ORARIO_X_ELETTR).

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv::calc {

inline constexpr int OreGiorno = 24;

struct TipoOrario {
    int numero = 0;                                        // PROGR
    int numeroLetto = 0;                                   // PROGR as read; 0 not yet written
    QString descrizione;                                   // DESCRIZIONE
    std::array<std::optional<double>, OreGiorno> ore{};    // ORA_01 .. ORA_24: the hour ending at 1:00 .. 24:00
};

// The column of hour h (1..24).
QString ColonnaOra(int ora);

std::vector<TipoOrario> LeggiTipiOrario(db::Database& lavoro, QString* errore = nullptr);
// "" or why the types cannot be written: a number missing, repeated or outside 1..32767, a
// fraction outside 0..1, a type without any hour.
QString ControllaTipiOrario(const std::vector<TipoOrario>& tipi);
// Writes the types in one transaction (removing the numbers of eliminati first); a type whose
// number changed carries the rooms and defaults that named it. "" or the message.
QString SalvaTipiOrario(db::Database& lavoro, std::vector<TipoOrario>& tipi, const QList<int>& eliminati);
// "" when no room or default names type numero, else the message that refuses its deletion.
QString UsoTipoOrario(db::Database& lavoro, int numero);

} // namespace bv::calc
