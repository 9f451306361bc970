#pragma once
// The navigation of the certification program's job window, as logic: the keys of its nodes,
// the state of a node's commands, and the lists of certificate rows it shows.
//
// The window's node keys follow the navigation keys of the control library: an optional level
// prefix ending with ">" (dropped), then the node, then optionally "\" and a record part
// ("2>Certif\7": node "Certif", record part "7").

#include "platform/db/Istruzione.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace bv::db {
class Database;
}

namespace bv::certificazione {

// A node key taken apart.
struct ChiaveAzione {
    QString chiave;   // the key without the level prefix (what the node's run answers)
    QString nodo;     // the node, before the first "\"
    QString record;   // the record part, after the first "\" ("" when none)
};
ChiaveAzione SeparaChiaveAzione(const QString& chiave);

// One command row of a node (table NodeCmd), as the window offers it.
struct ComandoNodo {
    QString cmd;          // the command key
    QString caption;
    int regola = 0;       // Enable: 0 always, 1 exactly one row selected, 9 at least one; any
                          // other value takes the state of the command before it
    QString icona;
    bool predefinito = false;
    QString livello;      // user-level letter; "" for every level
    bool abilitato = false;  // computed by AbilitaComandi
    // The tag of its menu item: "+" and the key for the node's default command, else the key.
    QString Tag() const { return predefinito ? QLatin1Char('+') + cmd : cmd; }
};

// Sets abilitato of every command for that number of selected rows and user level: rule 0
// always, 1 with exactly one selected row, 9 with at least one, any other rule as the
// command before it (disabled for the first). A command with a user-level letter whose code
// has a bit outside the user level is disabled (with user level 0, every such command).
void AbilitaComandi(QList<ComandoNodo>& comandi, int selezionati, int userLevel);

// The key of the node's default command to run: the first enabled command whose tag begins
// with "+", "" when there is none.
QString ComandoPredefinito(const QList<ComandoNodo>& comandi);

// The command of a list key (Insert: a command whose key begins with "New", Delete: "Del",
// Enter: the default command): the first command whose tag begins so, or none.
enum class TastoComando { Inserisci, Elimina, Invio };
std::optional<ComandoNodo> ComandoDelTasto(const QList<ComandoNodo>& comandi, TastoComando tasto);

// The certificate rows of the job window's list: the building's row (IdZona 0, its zone
// number shown as "     - ") or the zones' rows in the order of their numbers, each with the
// job's degree days (Lavoro.GradiGiornoL). The first field is IdZona, the record key of the
// list's items.
db::Istruzione ElencoCertificati(bool edificio);

// Which list the job page shows first: the building's when it was chosen last
// (Lavoro.SelScheda above 0), the zones' when 0 or none was chosen yet, none when the job has
// no building row (or the database cannot be read).
std::optional<bool> SceltaEdificio(db::Database& certificazione);

// The help topic of a window of this program in the program's help file.
QString ArgomentoGuidaCertificazione(const QString& codice);

} // namespace bv::certificazione
