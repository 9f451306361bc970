#pragma once
// The monthly climate of a site from an hourly weather file the user has downloaded: an
// EnergyPlus weather file (EPW) or a typical meteorological year of PVGIS (the EU Joint
// Research Centre's service) in its CSV or its JSON output.
//
// From the hourly rows: the monthly mean temperature, the monthly mean vapour pressure (the
// mean of the hourly pressures, each from that hour's temperature and relative humidity with
// PressSaturazione), the monthly mean daily irradiation on the horizontal (the file's own
// global horizontal irradiance, EPW "Global Horizontal Radiation" or PVGIS "G(h)"; an hour
// without it, a file without the column or with the column at 0 all year, from beam and
// diffuse as below) and on the eight vertical orientations (hour by hour from the beam normal
// and the diffuse horizontal irradiance, sun at the middle of the hour, isotropic sky, ground
// reflectance 0.2 of the same global horizontal of the hour the horizontal takes), the yearly
// mean wind speed and the prevailing wind direction. Each row counts in its own month.
//
// Times: an EPW row is the hour ending at its time, in the standard time of the file's time
// zone; a PVGIS row is the UTC hour starting at its stamp, and a stamp with minutes (for
// instance 20200101:0010) gives the instant its irradiance belongs to. The irradiance time
// offset a PVGIS file states (the CSV line "Irradiance Time Offset (h):", the JSON key
// inputs.location.irradiance_time_offset, the EPW line "COMMENTS 2,Irradiance Time Offset
// (h):") places the sun of an hour at its stamp plus the offset; without it, at the middle of
// the hour.
//
// Layouts as users have them: a PVGIS CSV saved again by a spreadsheet (fields separated by
// semicolons or tabs, decimals then after a comma), any of the formats saved as UTF-16 (with
// or without its byte order mark).
//
// A file that cannot be read as one whole year of plausible hourly values is refused with
// the reason, in Italian, naming the line (or the hourly record) and the value; a file cut
// short with how many hours are missing and from which one. Text of the file quoted in a
// message shows its control characters (a NUL byte among them) as \xNN.

#include "site/clima/DatiClimaSito.h"
#include "site/clima/modUni10349.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace bv {

enum class FormatoClimatico { Epw, PvgisCsv, PvgisJson };

// "EPW", "PVGIS CSV", "PVGIS JSON".
QString NomeFormatoClimatico(FormatoClimatico formato);

// The place a weather file is for.
struct LuogoClimatico {
    QString Nome;            // "" when the file names none (PVGIS)
    double Latitudine = 0;   // degrees, north positive
    double Longitudine = 0;  // degrees, east positive
    double Altitudine = 0;   // m above sea level
};

// The eight vertical orientations, by the variable of their monthly row: N, NE, E, SE, S,
// SO, O, NO and the variable's azimuth (degrees from north, clockwise).
struct OrientamentoVerticale {
    const char* Variabile;
    const char* Sigla;
    double Azimut;
};
const std::array<OrientamentoVerticale, 8>& OrientamentiVerticali();

struct ClimaDaFile {
    QString NomeFile;  // the file's name, without its folder
    FormatoClimatico Formato = FormatoClimatico::Epw;
    LuogoClimatico Luogo;
    ValoriMensili Tmed{};          // °C, 1 decimal
    ValoriMensili Pvap{};          // Pa, 1 decimal
    ValoriMensili Orizzontale{};   // MJ/m2 per day, 1 decimal ("H_000")
    // On the vertical orientations, in the order of OrientamentiVerticali(); MJ/m2 per day.
    std::array<ValoriMensili, 8> Verticali{};
    double VentoMedio = 0;    // yearly mean of the hourly speeds, m/s, 2 decimals
    // The maximum speed as the program derives it from the mean (twice the mean, as for the
    // wind of the reference localities), m/s.
    double VentoMassimo = 0;
    // The most frequent of the eight sectors (N, NE, E, SE, S, SO, O, NO) over the hours with
    // wind; "" when the file has no hour with wind.
    QString DirezioneVento;
    int Ore = 0;  // hourly rows read

    // The eleven monthly rows "Tmed", "Pvap", "H_000" ... "H_360" in the order of
    // VariabiliClimatiche().
    std::vector<RigaMensile> Righe() const;
    // Where the values come from, as the window and the documents say it.
    QString Fonte() const;
};

struct EsitoFileClimatico {
    std::optional<ClimaDaFile> Clima;
    QString Errore;  // "" when read
};

// The largest weather file accepted (an hourly year is under 3 MB in any of the formats).
inline constexpr qint64 DimensioneMassimaFileClimatico = 32LL * 1024 * 1024;

// Reads the file at that path. A file above DimensioneMassimaFileClimatico or one that is not
// text is refused without being read whole.
EsitoFileClimatico ImportaFileClimatico(const QString& percorso);
// The same on the contents of a file of that name.
EsitoFileClimatico ImportaFileClimatico(const QByteArray& contenuto, const QString& nomeFile);

// Where monthly values come from when a weather file gave them, as the window and the
// documents say it: "da file climatico: <nome>".
QString FonteFileClimatico(const QString& nomeFile);

// True when the place lies within the box that holds Italy (latitude 35 to 47.5 N, longitude
// 6 to 19 E).
bool LuogoInItalia(double latitudine, double longitudine);

// Great-circle distance between two places, km (mean earth radius 6371 km).
double DistanzaKm(double lat1, double lon1, double lat2, double lon2);

// How far the file's place lies from the job's municipality: the distance (km) and the
// altitude difference (m, the file's less the municipality's), each missing when the job lacks
// the coordinates or the altitude, and the warning to show ("" when the place lies within 30 km
// and 200 m, or when it cannot be told).
struct ConfrontoLuogo {
    std::optional<double> Distanza;
    std::optional<double> Dislivello;
    QString Avviso;
};
ConfrontoLuogo ConfrontaLuogo(const LuogoClimatico& luogo, const DatiClimaSito& sito);

// Puts the file's values into the site as if typed: the eleven monthly rows (marked, so that
// the save writes them), the mean and maximum wind speed and the prevailing direction, the
// irradiance of the sunniest month, and the file's name (kept with the site while the rows
// stay the file's).
void ApplicaClimaDaFile(DatiClimaSito& sito, const ClimaDaFile& clima);

// Solar geometry (Spencer 1971, as given by Duffie & Beckman, "Solar Engineering of Thermal
// Processes", eqs. 1.4.2 and 1.6.1b): the declination (degrees) and the equation of time
// (minutes) of the day of the year (1 = 1 January).
double DeclinazioneSolare(int giornoAnno);
double EquazioneDelTempo(int giornoAnno);

// The sun seen from a place at an instant: the cosine of the zenith angle and the cosine of
// the angle of incidence on each vertical orientation (order of OrientamentiVerticali()).
struct GeometriaSolare {
    double CosZenit = 0;
    std::array<double, 8> CosIncidenza{};
};
// oraUtc: hours since 0:00 UTC of that day (may lie outside 0-24).
GeometriaSolare PosizioneSole(double latitudine, double longitudine, int giornoAnno, double oraUtc);

// Irradiance on a vertical surface with isotropic diffuse sky and ground reflectance 0.2
// (Liu & Jordan): beam normal x cos(incidence) while the sun is above the horizon and in front
// of the surface, half the diffuse horizontal, 0.2 x half the global horizontal (the hour's
// horizontal figure: the file's own global where it gives one, else IrradianzaOrizzontale).
// W/m2.
double IrradianzaVerticale(double beamNormale, double diffusaOrizzontale, double globaleOrizzontale, double cosZenit,
                           double cosIncidenza);
// Global horizontal irradiance from beam normal and diffuse horizontal, W/m2.
double IrradianzaOrizzontale(double beamNormale, double diffusaOrizzontale, double cosZenit);

} // namespace bv
