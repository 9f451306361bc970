#pragma once
// The default room data of the building (the one-row table Locali_Default of the job) with
// the two values kept elsewhere that the same dialog edits: Calcoli.COEF_RAD_SOL and
// Dati_Edificio.Durata_Funz_Imp_Condiz. Values are keyed by the dialog's field number.

#include "shell/DatiGenerali.h"
#include "site/edificio/ScritturaLavoro.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv {

struct CampoDefaultLocali {
    int Indice;    // the dialog's field
    QString Campo; // the column of Locali_Default
    int Tipo;      // value type of the statement builder
};

// The seventeen fields of Locali_Default in the order the save writes them.
const std::vector<CampoDefaultLocali>& CampiDefaultLocali();
inline constexpr int CampoCoefRadSol = 108;
inline constexpr int CampoOreCondizionamento = 116;

// Makes sure the job has its Locali_Default row (NR_EDIFICIO = 1). True when there is one.
bool AssicuraRigaDefaultLocali(db::Database& lavoro);

// The three statements of the save, with their messages: Locali_Default, Dati_Edificio,
// Calcoli (each without WHERE: one-row tables, one row expected). To be run together
// (EseguiInTransazione).
QList<PassoScrittura> IstruzioniDefaultLocali(const db::Database& lavoro, const QMap<int, QVariant>& valori);

// The default rooms as the job holds them (Locali_Default), by the dialog's field number
// (CampiDefaultLocali). A Null or a text that is not a number is missing; a whole-number
// column (SMALLINT, INTEGER) reads as a whole number. The dialog's two other values live in
// the general data (DatiGenerali::CoefRadSolare, OreCondizionamento).
struct DatiDefaultLocali {
    QMap<int, std::optional<double>> Valori;
    std::optional<double> Valore(int campo) const { return Valori.value(campo); }
    // The value of a column (any letter case); missing for another name.
    std::optional<double> Colonna(const QString& campo) const;
};

// Reads the values, making sure the job has its Locali_Default row first (a failure to add it
// is not reported: the fields then read missing). "" or the error text of a failed read.
QString LeggiDatiDefaultLocali(db::Database& lavoro, DatiDefaultLocali& dati);

// Writes the dialog in one transaction: the default rooms, then the air-conditioning hours
// and the solar coefficient of the general data (IstruzioniDefaultLocali, a missing value as
// Null). "" when done, else the message to show; on failure nothing changed.
QString SalvaDatiDefaultLocali(db::Database& lavoro, const DatiDefaultLocali& dati, const DatiGenerali& generali);

// The lookups of the dialog: the heat capacities of the user library (CapTareica,
// Descrizione) and the timetable types of the job (PROGR), by their codes.
QString SqlListaCapacitaTermica();
QString SqlListaTipiOrario();

// The room temperature whose columns of the heat-per-person table (Est_Qsen_Qlat) serve the
// indoor summer dry bulb: rounded half to even, kept when 21, 24, 26, 27 or 28; 22 gives 21,
// 23 gives 24, anything else 26.
QString TemperaturaApportiPersone(double tBulboSecco);
// The heat-per-person list for that dry bulb: sensible and latent heat at that temperature
// as Qsen and Qlat, then Calore_tot_medio, Descrizione, App_tipiche, by Calore_tot_medio.
QString SqlApportiPersone(double tBulboSecco);

} // namespace bv
