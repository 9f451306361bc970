#pragma once
// The user's own municipalities: the climate window stores the site it holds in the
// Comuni table of the user archive UsFile.dat. A municipality is known by its name and its
// province together, since the same name exists in more than one province.

#include "site/clima/DatiClimaSito.h"

#include <QString>

namespace bv::db {
class Database;
}

namespace bv {

// True when the user archive has the municipality of that name in that province.
bool EsisteComuneUtente(db::Database& utente, const QString& comune, const QString& provincia);

// The question asked before a municipality already in the user archive is replaced.
QString DomandaSostituisciComune(const QString& comune);

// Writes the site into the user archive: a new row, or the row of the same name and province
// updated. The reference localities are stored by their codes in the climate archive.
// Returns "" or the error text.
QString SalvaComuneUtente(db::Database& utente, const ArchiviClima& archivi, const DatiClimaSito& dati);

// What the window says after SalvaComuneUtente: the confirmation, or the error (the window's
// name given for the message).
QString MessaggioComuneSalvato(const QString& comune);
QString MessaggioErroreComuneUtente(const QString& finestra, const QString& errore);

} // namespace bv
