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

enum class TipoCodicePiano;

// A floor as the job holds it (igDatiPiano); a Null number is missing.
struct PianoEdificio {
    std::optional<qlonglong> Id; // ID_PIANO; none for a floor not yet written
    std::optional<int> Piano;
    QString Descrizione;
    QString OmbraSoffitto;   // OMB_SOF
    QString PonteSoffittoV;  // PTSV
    QString Soffitto;        // SOFFITTO
    QString PonteSoffittoO;  // PTSO
    std::optional<double> SpessoreSoffitto; // SS, m
    QString PontePavimentoV; // PTPV
    QString Pavimento;       // PAVIMENTO
    QString PontePavimentoO; // PTPO
    std::optional<double> SpessorePavimento; // SP, m
    std::optional<double> Altezza;           // ALTEZZA, m
};

// The floor of that key; none when there is no such floor or the read fails.
std::optional<PianoEdificio> LeggiPiano(db::Database& lavoro, qlonglong idPiano);

// Writes the floor in one transaction: a floor without key is inserted at its number, the
// floors at that number and above going up by one (IstruzioniNuovoPiano); a floor with its
// key is updated. "" when done (a new floor then has its key), else the message to show:
// the failed statement's message, the error and the statement on separate lines, or
// "Errore scrittura dati piano." and the error of the transaction. On failure nothing changed.
QString SalvaPiano(db::Database& lavoro, PianoEdificio& piano);

// The floors of the job: how many, the lowest and the highest number (none without floors).
struct EstremiPiani {
    int Conta = 0;
    std::optional<int> Minimo;
    std::optional<int> Massimo;
};
EstremiPiani LeggiEstremiPiani(db::Database& lavoro);

// The lookups of the floor editor's code fields on the job, the code in the first column:
// the shading objects, the thermal bridges ("Z" and the number), the ceiling or floor
// structures of that type letter ("S", "P"; with their thickness in m as SP). Each narrowed
// to one code by the bound value of the next function.
QString SqlListaCodicePiano(TipoCodicePiano tipo);
QString SqlListaCodicePianoRistretta(TipoCodicePiano tipo);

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
