#pragma once
// The zones and heated rooms of a job as the calculation program's windows edit them: read
// into records, changed in memory, written back in one transaction. A zone made here gets the
// building's defaults and the empty plant rows every zone has, as the graphical input gives
// them (CheckZona); a zone removed takes its rooms, their element rows and its plant rows
// with it.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv::calc {

// One zone (Zone). id 0: made in the window, not yet written.
struct DatiZona {
    qlonglong id = 0;
    int numero = 0;                         // NR_ZONA
    QString descrizione;                    // DESCRIZIONE
    QString categoria;                      // CATEG_DPR412
    std::optional<double> tempInverno;      // TEMP_INT, °C
    std::optional<double> tempEstate;       // Temp_Int_Est, °C
    std::optional<double> apporti;          // APPORTI, W/m2
    std::optional<double> capacita;         // CapTareica, kJ/(m2 K)
    std::optional<double> recuperoInverno;  // ETA_RECUPERATORE, %
    std::optional<double> recuperoEstate;   // Eta_Recup_Est, %
    std::optional<double> volumeLordo;      // VOLUME_LORDO, m3
    std::optional<double> superficieLorda;  // SUP_EST_LORDA_PR, m2 (gross dispersing surface)
};

// What a zone's rooms add up to: the count, the net floor area (sum of SUPERF_PIANTA_CALC)
// and the net volume (sum of area times height). A total is missing when a room lacks its
// value; a zone without rooms has 0 of each.
struct TotaliLocali {
    int locali = 0;
    std::optional<double> superficieNetta;
    std::optional<double> volumeNetto;
    // The area of the rooms' dispersing elements: the element rows of positive area (walls,
    // floors, ceilings, windows and modules standing on their own; the negative rows inside
    // them are part of them) whose structure or window does not face another heated space
    // (boundary "N"). Bridges have a length and take no part. Missing when a row lacks its area.
    std::optional<double> superficieDisperdente;
};

// The zones in order of number; errore receives the reason of a failed read.
std::vector<DatiZona> LeggiZone(db::Database& lavoro, QString* errore = nullptr);
// A zone not yet written, numbered numero, with what the building gives a new zone.
DatiZona NuovaZona(db::Database& lavoro, int numero);
// The totals of the rooms of zone idZona as stored.
TotaliLocali TotaliLocaliZona(db::Database& lavoro, qlonglong idZona);
// The number of rooms of a zone as stored.
int ContaLocaliZona(db::Database& lavoro, qlonglong idZona);

// "" when the zones can be written: numbers above 0, each once. Otherwise the message.
QString ControllaZone(const std::vector<DatiZona>& zone);
// Writes the zones in one transaction: first removes the zones of eliminate (with their rooms,
// element rows and plant rows), then makes the new zones with their plant rows, then writes
// the data of every zone and the totals of its rooms (net floor area and net volume); the rooms
// that had a zone's old winter temperature take its new one. "" when
// kept; otherwise nothing is kept and the answer is the message to show.
QString SalvaZone(db::Database& lavoro, std::vector<DatiZona>& zone, const QList<qlonglong>& eliminate);

// One element row of a heated room (Prospetti_Locali).
struct ElementoVano {
    QString tipo;                  // TIPO_ELEMENTO: "M" wall, "P" floor, "S" ceiling, "F" window, "W" module, "Z" bridge
    qlonglong numero = 0;          // ID_ELEMENTO
    QString orientamento;          // ORIENTAMENTO
    std::optional<double> valore;  // SUPERF_CALC: area m2 (bridge: length m); negative inside the next row
    qlonglong ombra = 0;           // ID_OMBR, 0 none
    // As read: the stored value and its two companions (SUPERF_ESPR, AREA_EQUIV), kept as they
    // were while the value is not changed (the graphical input may store them otherwise).
    std::optional<double> letto, espressa, equivalente;
    std::optional<double> larghezza;  // Largh, kept as stored
};

// One heated room (Locali_Gen with its winter air changes). id 0: not yet written.
struct DatiLocale {
    qlonglong id = 0;
    int progr = 0;                          // PROGR within the zone
    QString descrizione;                    // DESCRIZIONE
    std::optional<double> altezza;          // ALTEZZA, m
    std::optional<double> superficie;       // SUPERF_PIANTA_CALC, m2
    std::optional<double> ricambi;          // Locali_Inv.Ricambi_C, 1/h
    std::vector<ElementoVano> elementi;     // in PROGR order
};

// What the room search asks: part of the description (any letter case; "" any) and the height,
// winter temperature and air changes (each matching within half a hundredth, as shown; missing
// any).
struct CriteriRicercaLocali {
    QString descrizione;
    std::optional<double> altezza, temperatura, ricambi;
};
// The heated rooms matching, in zone and room order, as columns: ID_ZONA, ID_LOCALE, NR_ZONA,
// the zone's description, the room's description, ALTEZZA, TEMP_INT, Ricambi_C. On a failed
// reading, nothing and the database's error in *errore.
QList<QVariantList> CercaLocali(db::Database& lavoro, const CriteriRicercaLocali& criteri, QString* errore);

// A new room with the job's default room height and winter air changes (Locali_Default), as
// typed in the building program; each missing when not typed (a height of 0 or less is none).
DatiLocale LocaleConDefault(db::Database& lavoro);
// The rooms of a zone in PROGR order, each with its element rows.
std::vector<DatiLocale> LeggiLocali(db::Database& lavoro, qlonglong idZona, QString* errore = nullptr);
// "" when the rooms can be written: each with a description, every element with its kind, an
// element of the job and a value. Otherwise the message naming the room and the row.
QString ControllaLocali(db::Database& lavoro, const std::vector<DatiLocale>& locali);
// Writes the rooms of zone idZona in one transaction: removes the rooms of eliminati (with
// their winter and summer rows and element rows), makes the new ones (their winter and summer
// rows at the zone's temperatures), writes every room's data and its element rows numbered
// 1, 2, 3 ... in order, then the zone's room totals. "" when kept; else the message.
QString SalvaLocali(db::Database& lavoro, qlonglong idZona, std::vector<DatiLocale>& locali, const QList<qlonglong>& eliminati);

// An element the rows of a room may name: number and description.
struct VoceElemento {
    qlonglong numero = 0;
    QString descrizione;
};
// The elements of the job of a kind ("M", "P", "S": the structures of that kind; "F" the
// window types; "W" the modules; "Z" the thermal bridges), and the shading objects.
std::vector<VoceElemento> ElementiDelTipo(db::Database& lavoro, const QString& tipo);
std::vector<VoceElemento> OggettiOmbreggianti(db::Database& lavoro);

// The kinds of element rows and their names as the windows show them, in order.
const QStringList& TipiElemento();
QString NomeTipoElemento(const QString& tipo);
// The orientations an element row may carry ("" none, "OR" horizontal).
const QStringList& Orientamenti();

} // namespace bv::calc
