#pragma once
// The building libraries shown by the library browser: the window catalogue and the
// window-data tables of the user library, the thermal-bridge catalogues of the configuration
// archive, the municipalities of the climate archive and of the user archive, and the
// reference localities. For each library: where its rows are, the list layouts of its index
// list (when it has families) and of its items, which items show at first and for a family,
// and what the user may do with them.
//
// Rows delivered with the program (Upd = 0) are never changed or deleted, in any library
// that has them; the user archive's municipalities are all the user's own.

#include "platform/db/Istruzione.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace bv::db {
class Database;
}

namespace bv {

enum class ModoLibreria { SolaLettura, SoloEliminazione, Modificabile };
enum class ArchivioLibreria { Libreria, Configurazione, Clima, Utente };

struct Libreria {
    QString archivio;            // the table name the browser was given
    bool gestita = false;        // false: an unknown table, shown read-only
    QString titolo;
    ArchivioLibreria database = ArchivioLibreria::Libreria;
    QString tabella;             // the table in that database
    QString layoutIndice;        // "" without an index list
    QString layoutElementi;
    int chiaviElementi = 1;      // leading fields of an item forming its key
    ModoLibreria modo = ModoLibreria::SolaLettura;
};

// The library of a table name; an unknown name gives a read-only library of the user
// library's table of that name (gestita false).
Libreria DefinizioneLibreria(const QString& archivio);

// The database of a library (the program-wide connections of Programma.h).
db::Database* DatabaseLibreria(const Libreria& libreria);

// The database of the library's index list (the families of the windows in the user
// library, the other families and the provinces in the configuration archive).
db::Database* DatabaseIndiceLibreria(const Libreria& libreria);

// The index list's query (the layout's fields); empty without an index list.
db::Istruzione SqlIndiceLibreria(const Libreria& libreria, db::Database& config);

// The items' query: at opening when rigaIndice is empty, else for the chosen index row (its
// fields in the layout's order). An empty statement when nothing is to be shown (the
// climate archive's municipalities before a province is chosen, an unknown table).
db::Istruzione SqlElementiLibreria(const Libreria& libreria, db::Database& config, const QVariantList& rigaIndice = {});

// Deletes the selected items, given as their key fields (chiavi[i] is the key of item i).
struct EsitoEliminazioneLibreria {
    int eliminati = 0;
    int consegnati = 0; // delivered rows among the selection, left in place
    QString errore;     // the database's error text when the deletion failed (nothing deleted)
};
EsitoEliminazioneLibreria EliminaElementiLibreria(const Libreria& libreria, const QList<QVariantList>& chiavi);

// Saves one row of a window-data table ("Lib_Fin_..."): operazione 1, 3 and 4 add a user
// row (Upd = 1), 2 changes the value of a user row. Returns "" when saved, the text
// "Descrizione già inserita" for a description the table already has, else the error.
QString SalvaElementoLibreria(const QString& tabella, long operazione, const QString& descrizione, double valore);

// True for the nine window-data tables.
bool TabellaDatiFinestre(const QString& tabella);

// Why a library the program ships without rows is empty (one sentence for the browser to
// show while the library's table has no row); "" for the other libraries.
QString MotivoLibreriaVuota(const Libreria& libreria);

// True when the library's table holds no row at all (false when it cannot be read).
bool LibreriaVuota(const Libreria& libreria);

} // namespace bv
