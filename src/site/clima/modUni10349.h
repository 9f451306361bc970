#pragma once
// Climate of a building site from the reference localities of the climate archive
// BvClima.dat: climatic zone and conventional heating season (DPR 412/93), winter outside
// design temperature corrected for altitude, monthly mean temperatures, monthly vapour
// pressures, monthly mean daily solar irradiation on the horizontal and on eight vertical
// orientations (UNI 10349), wind speed and prevailing direction (UNI 10349 tables III and
// IV), and the summer design conditions of UNI 10339.
//
// Plain functions without state. They read the archives handed to them (the climate
// archive, the configuration archive for the pick list "ZONAG", the job database). A
// missing row is no error: each function ends with the neutral result written at its
// declaration. A query that fails goes to the central error reporter under the function's
// name: Retry repeats the read, Ignore goes on as if the read had found no row.
// Every rounding here is half to even (ArrotondaPari).
//
// Monthly values are 12 numbers, index 0 = January ... 11 = December.

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv {

using ValoriMensili = std::array<double, 12>;
// Twelve monthly values of which any may be missing (never entered, Null in the database).
using MesiRilevati = std::array<std::optional<double>, 12>;

// The twelve values when every month is known; nothing otherwise.
std::optional<ValoriMensili> MesiCompleti(const MesiRilevati& mesi);
// Twelve known values as monthly values.
MesiRilevati MesiNoti(const ValoriMensili& valori);
// True when no month is known.
bool MesiVuoti(const MesiRilevati& mesi);

// One monthly row of a climate table: the variable ("Tmed", "Pvap", "H_000", ...) and its
// twelve values.
struct RigaMensile {
    QString Variabile;
    ValoriMensili Valori{};
};

// The same with months that may be missing (a row as the user has entered it).
struct RigaMesiRilevati {
    QString Variabile;
    MesiRilevati Valori{};
};

// The monthly irradiation of a site: one row per irradiation variable ("H_000" ...).
using TabellaIrraggiamento = std::vector<RigaMensile>;

// The eleven monthly variables of a job, in the order the program lists them.
const std::vector<QString>& VariabiliClimatiche();

// LOCALITA_RIF of the winter reference locality of that name (LocRiferInv.Comune, any
// letter case, blanks around ignored); 0 for an empty name or a name without row.
long LocRifInvIndex(db::Database& clima, const QString& nome);

// The twelve values Mese01 ... Mese12 of the DatiClima row of that locality and variable.
// False, with the values left as they were, when the row is missing or any month is Null:
// a month the archive lacks is never taken as 0.
bool DatiClimaRif(db::Database& clima, long localita, const QString& variabile, ValoriMensili& valori);

// The twelve months GEN ... DIC of the job's Dati_Climatici row of that variable, a Null
// month missing; every month missing when the job has no such row.
MesiRilevati MesiClimaLavoro(db::Database& lavoro, const QString& variabile);

// Climatic zone of the degree-days: the first zone, by ascending MaxGradiGiorno, whose bound
// is not below them (a value equal to a bound belongs to that zone). Returns the number of
// days of its heating season counted inclusively, with the first and last day. Without a
// zone the zone is "", the dates are not set and the result is 0. A zone whose season has no
// dates (zone F) gives its letter, invalid dates and 0 days.
int Dpr412ZoneClima(db::Database& clima, int gradiGiorno, QString& zona, QDate& inizio, QDate& fine);

// The same for the zone of that letter; 0 with the dates unchanged when the zone has no row.
int Dpr412Stagione(db::Database& clima, const QString& zona, QDate& inizio, QDate& fine);

// Winter outside design temperature of a site: the reference's TEMP_OUT_PROG less the
// altitude difference divided by the vertical gradient of the reference's geographic zone
// (pick list "ZONAG" of the configuration archive, m/K), rounded to whole degrees. The out
// value is left unchanged, and the result is false, when it cannot be computed (no name, no
// row, no design temperature in the row, no gradient, a gradient of 0).
bool Uni7357TempProgettoInv(db::Database& clima, db::Database& config, const QString& nome, int altitudine,
                            double& temperatura);

// The site's monthly mean temperatures: the reference's "Tmed" less the altitude correction
// (altitude difference / gradient, rounded to 1 decimal), each rounded to 1 decimal. Nothing
// when any step fails or the reference lacks a month.
std::optional<ValoriMensili> TempMediaMensile(db::Database& clima, db::Database& config, const QString& nome,
                                              int altitudine);

// The site's monthly vapour pressures from the site's monthly mean temperatures: the
// reference's relative humidity kept month by month, P = Psat(Tsite) x Pvap_ref /
// Psat(Tref), rounded to 1 decimal. Nothing for an unknown locality or when the reference
// lacks a month of its "Tmed" or "Pvap".
std::optional<ValoriMensili> PressVaporeMensile(db::Database& clima, const QString& nome,
                                                const ValoriMensili& tempSito);
// The same with the site temperatures read from the job's Dati_Climatici row "Tmed";
// nothing when the job has no such row or the row lacks a month.
std::optional<ValoriMensili> PressVaporeMensile(db::Database& clima, db::Database& lavoro, const QString& nome);

// The site's monthly irradiation, interpolated on latitude between the temperature reference
// (first name) and the irradiation reference (second name), each value rounded to 1
// decimal and then kept near the references: below 0.9 x the smaller reference value it
// becomes the smaller value, above 1.1 x the larger it becomes the larger. Rows are paired by
// variable name; a variable that only one locality has is left out. When both references lie
// at the same latitude the first reference's values are taken. A variable whose row lacks a
// month at either locality is left out as well. Nothing when a name is empty,
// a locality has no row or no irradiation rows.
std::optional<TabellaIrraggiamento> IrradMediaMensile(db::Database& clima, const QString& nomeTemp,
                                                      const QString& nomeSole, int latitudineGr,
                                                      int latitudineMin);

// Wind of a site: the prevailing direction of the wind reference locality; the site's wind
// zone from table III (region, sea-distance class, first altitude bound above the site's
// altitude), the correction of table IV between the site's zone and the reference's zone,
// mean speed = reference speed x correction, maximum speed = 2 x mean speed. Only when the
// region and the class are not empty and the code is not 0; the outputs not reached are left
// unchanged (a missing table III or IV row sets the direction only).
void VelocitaDirVento(db::Database& clima, int altitudine, const QString& regioneVento, const QString& kmMare,
                      long localitaVento, QString& direzione, double& ventoMedio, double& ventoMassimo);

// Summer design conditions of a site (UNI 10339) from its summer reference locality
// (LocRiferEst.Localita) and the geographic partition of its province (TerritorioIstat): dry
// bulb, saturation pressure, relative humidity (%) and absolute humidity (g/kg). Only when
// the name and the province are not empty; the outputs are left unchanged when a row is
// missing. True when the values were computed.
bool Uni10339TempBulboSecco(db::Database& clima, const QString& localita, int altitudine, const QString& provincia,
                            double& tempBulboSecco, double& pressSaturazione, double& umiditaRel,
                            double& umiditaAssoluta);

// The largest of GEN ... DIC of the job's Dati_Climatici row of that variable (Null months
// count as 0); 0 when there is no such row.
double VarMaxAnno(const QString& variabile, db::Database& lavoro);

// Irradiance of the sunniest month on the horizontal, W/m2: the largest monthly "H_000"
// value (MJ/m2 per day) x 10^6 / 86400; 0 without the row.
double IrradMaxOrizzMese(db::Database& lavoro);
// The same from the twelve values of the horizontal row.
double IrradMaxOrizzMese(const ValoriMensili& orizzontale);
// The same when it is known: nothing without the row, with a month not entered (Null or not a
// number) or when no month is above 0 (a sunniest month without sun is not a value).
std::optional<double> IrradMaxOrizzMeseNota(db::Database& lavoro);

} // namespace bv
