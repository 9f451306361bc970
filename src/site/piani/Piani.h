#pragma once
// The floors of the building (igDatiPiano): their numbers, the writes of the floor editor and
// of the numbering dialog, and the rules the editor follows on screen.
//
// Every change that moves several floors runs in one transaction: a floor inserted among the
// others pushes the floors at its number and above up by one and is written, or nothing
// changes; a set of floors is created whole or not at all; a renumbering gives every floor its
// new number by its key (ID_Piano), so floors that share a number are renumbered too, and a
// failure leaves every number as it was.

#include "site/edificio/ScritturaLavoro.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace bv::db {
class Database;
class CostruttoreSql;
} // namespace bv::db

namespace bv {

// The number of a floor added on top: the highest number + 1, 0 when the job has no floor.
int NumeroNuovoPiano(db::Database& lavoro);

// The number of the floor of that key, none when there is no such floor.
std::optional<int> NumeroPiano(db::Database& lavoro, const QVariant& idPiano);

// The steps that write a new floor with the fields of campi (the floor number among them):
// the floors at that number and above go up by one ("Errore aggiornamento piani.", any number
// of rows), then the floor is inserted ("Errore scrittura dati piano. ID Piano : 0", one row).
// To be run together (EseguiInTransazione).
QList<PassoScrittura> IstruzioniNuovoPiano(const db::Database& lavoro, const db::CostruttoreSql& campi, int numero);

// The step that updates the floor of that key with the fields of campi
// ("Errore scrittura dati piano. ID Piano : " and the key, one row).
PassoScrittura IstruzioneModificaPiano(const db::Database& lavoro, const db::CostruttoreSql& campi, qlonglong idPiano);

// Creates floors numbered inferiore ... inferiore + quanti - 1, each described "Nuovo piano"
// with the default room height of Locali_Default. "" when done, else the message to show
// ("Errore scrittura dati piano." CR LF and the error): then no floor was created.
QString CreaPiani(db::Database& lavoro, int quanti, int inferiore);

// Gives the floors, in the order of their numbers (and of their keys among equal numbers),
// the numbers inferiore, inferiore + 1, ... "" when done, else the message to show
// ("Errore scrittura dati piano." CR LF and the error): then every floor keeps its number.
QString RinumeraPiani(db::Database& lavoro, int inferiore);

// The code fields of the floor editor and the check made when one is left.
enum class TipoCodicePiano {
    Ombra,     // OMB_SOF: the ID of a shading object, a whole number
    Ponte,     // PTSV, PTSO, PTPV, PTPO: "Z" followed by the number of a thermal bridge
    Soffitto,  // SOFFITTO: "S" followed by the number of a ceiling structure
    Pavimento, // PAVIMENTO: "P" followed by the number of a floor structure
};

// The number a code field names: the whole number written after its letter (the text itself
// for a shading object), none when the text is not such a code (the field is then emptied).
// Only plain whole numbers count: "1e3", "1,5", "1.5" or a bare letter are not codes.
std::optional<qlonglong> NumeroCodicePiano(TipoCodicePiano tipo, const QString& testo);

// Which neighbours a floor numbered n has. The floors of the job lie between massimo (the
// highest number) and minimo (the lowest); none when the job has no floor. A floor being
// added (new or inserted) also has the highest floor above it when it takes that number.
struct VicinatoPiano {
    bool sopra = false; // a floor above: interfloor ceiling, no roof shading, no vertical-flow ceiling bridge
    bool sotto = false; // a floor below: interfloor floor, no vertical-flow floor bridge
};
VicinatoPiano Vicinato(int n, bool nuovo, std::optional<int> massimo, std::optional<int> minimo);

} // namespace bv
