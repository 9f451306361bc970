#pragma once
// The heated rooms of a zone as the calculation program's rooms window edits them: read (by
// the engine's own readers of Locali_Gen, Locali_Inv and Prospetti_Locali), changed in memory,
// checked and written back in one transaction with the zone's room totals.

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv::calc {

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
    std::optional<int> progr;               // PROGR within the zone; missing when never given
    QString descrizione;                    // DESCRIZIONE
    std::optional<double> altezza;          // ALTEZZA, m
    std::optional<double> superficie;       // SUPERF_PIANTA_CALC, m2
    std::optional<double> ricambi;          // Locali_Inv.Ricambi_C, 1/h
    std::vector<ElementoVano> elementi;     // in PROGR order
};

// A new room with the job's default room height and winter air changes (Locali_Default), as
// typed in the building program; each missing when not typed (a height of 0 or less is none).
DatiLocale LocaleConDefault(db::Database& lavoro);
// The rooms of a zone in PROGR order, each with its element rows; errore receives the reason
// of a failed read (no room is given then).
std::vector<DatiLocale> LeggiLocali(db::Database& lavoro, qlonglong idZona, QString* errore = nullptr);
// "" when the rooms can be written: each with a description, every element with its kind, an
// element of the job and a value. Otherwise the message naming the room and the row.
QString ControllaLocali(db::Database& lavoro, const std::vector<DatiLocale>& locali);
// Writes the rooms of zone idZona in one transaction: removes the rooms of eliminati (with
// their winter and summer rows and element rows), makes the new ones (their winter and summer
// rows at the zone's temperatures), writes every room's data and its element rows numbered
// 1, 2, 3 ... in order, then the zone's room totals. Each room is numbered by its place in the
// list, but one read without a number, which stays without. "" when kept; else the message.
QString SalvaLocali(db::Database& lavoro, qlonglong idZona, std::vector<DatiLocale>& locali, const QList<qlonglong>& eliminati);

} // namespace bv::calc
