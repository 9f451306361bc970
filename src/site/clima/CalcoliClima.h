#pragma once
// The calculations of the climate window, as plain functions on the window's values
// (DatiClimaSito): what each one computes from which fields, which ones a change of a field
// sets off, the municipality lookup and the checks. Computed monthly rows are kept in the
// values, never written here: SalvaDatiClimaSito writes them with the site.

#include "site/clima/DatiClimaSito.h"

#include <QString>

#include <optional>
#include <vector>

namespace bv {

enum class CalcoloClima {
    TempInvBase,      // field 21 from the temperature locality and the altitude
    TempMedie,        // monthly "Tmed"
    PressVap,         // monthly "Pvap" (after TempMedie: it starts from the site's "Tmed")
    IrradMedia,       // the nine irradiation rows and field 15
    Vento,            // fields 11, 7, 8
    PeriodoRiscDaGG,  // zone (field 6) and heating period from the degree-days
    PeriodoRiscDaZona,// heating period of the zone in field 6
    BSeccoUmid,       // summer dry bulb, humidity, wet bulb, absolute humidity
    Umido,            // wet bulb and absolute humidity from fields 22 and 13
};

// The calculations that a change of the field sets off, in the order they run (empty for a
// field that sets off none).
std::vector<CalcoloClima> CalcoliPerCampo(int campo);

// Runs one calculation on the values.
void EseguiCalcolo(CalcoloClima calcolo, DatiClimaSito& dati, const ArchiviClima& archivi);

// Runs the calculations that a change of the field sets off, in their order.
void CampoCambiato(int campo, DatiClimaSito& dati, const ArchiviClima& archivi);

// The single calculations.
// Field 21: design temperature of the site, missing when it cannot be computed; without a
// temperature locality the value held (the user's own) stays.
void CalcoloTempInvBase(DatiClimaSito& dati, const ArchiviClima& archivi);
// Monthly mean temperatures; the values are kept when they cannot be computed.
void CalcoloTempMedie(DatiClimaSito& dati, const ArchiviClima& archivi);
// Monthly vapour pressures from the held "Tmed"; kept when they cannot be computed.
void CalcoloPressVap(DatiClimaSito& dati, const ArchiviClima& archivi);
// The irradiation rows and the irradiance of the sunniest month; without a result nothing
// changes.
void CalcoloIrradMedia(DatiClimaSito& dati, const ArchiviClima& archivi);
// Wind direction and speeds; a site without wind data gets "" and 0; without a wind
// locality the values held (the user's own) stay.
void CalcoloVento(DatiClimaSito& dati, const ArchiviClima& archivi);
// Heating period: from the degree-days (which also set the zone, possibly to "") or from the
// zone. Without a first day the period is emptied.
void CalcoloPeriodoRisc(DatiClimaSito& dati, const ArchiviClima& archivi, bool daGradiGiorno);
// Summer design values from the summer locality and the province (both not empty; else the
// values held, the user's own, stay); a locality or province without row leaves them
// missing.
void CalcoloBSeccoUmid(DatiClimaSito& dati, const ArchiviClima& archivi);
// Wet bulb and absolute humidity (g/kg) of the summer dry bulb and relative humidity; both
// missing while either is missing or the humidity lies outside 0-100 %.
void CalcoloUmido(DatiClimaSito& dati);
// Field 16, "Temperatura esterna media": the mean outside temperature of the heating season,
// the monthly means "Tmed" weighted by the days of the period (fields 9 and 10, both ends
// included, in a common year) that fall in each month; missing without a period or while a
// month of the period is missing. Whatever gave the monthly means: the archive, the grid or a
// weather file.
std::optional<double> TempEsternaMediaStagione(const DatiClimaSito& dati);
// Everything that follows from the values held: humidity, zone and period from the
// degree-days, irradiation, monthly temperatures, vapour pressures.
void CalcoloTutto(DatiClimaSito& dati, const ArchiviClima& archivi);

// A municipality row of an archive's Comuni table.
struct RigaComune {
    QString Comune;
    QString Provincia;
    // Missing when the row has none (degree days also when 0 or less).
    std::optional<int> Altitudine;
    std::optional<int> LatitudineGr;
    std::optional<int> LatitudineMin;
    std::optional<int> LongitudineGr;
    std::optional<int> LongitudineMin;
    std::optional<int> GradiGiorno;
    QString KmAlMare;
    QString RegioneVento;
    long LocRifTemp = 0;
    long LocRifSole = 0;
    long LocRifVento = 0;
    long LocRifEst = 0;
    // Kept by user rows only; missing when the row has none.
    std::optional<double> VentoMedio;
    std::optional<double> VentoMassimo;
    std::optional<double> TempProgetto; // missing when the row has none
    QString ZonaClimatica;
    std::optional<double> TempBulboSecco; // missing when the row has none
    std::optional<double> UmiditaRel;
};

// The municipality of that name (blanks around ignored, any letter case) in the archive;
// with a province, only in that province (homonyms exist); without one, the first by
// province code. Nothing when there is none.
std::optional<RigaComune> CercaComune(db::Database& archivio, const QString& nome, const QString& provincia);

// The municipalities of the archive whose names are closest to a misspelt one (fewest letters
// to change, add or remove; then by name), at most quanti, each as "NAME (PR)".
QStringList ComuniSimili(db::Database& archivio, const QString& nome, int quanti = 5);

// True when the archive's Comuni table has no row (the climate archive ships without the
// municipalities).
bool ArchivioComuniVuoto(db::Database& archivio);

// What the window says when the archive it lists has no municipality.
QString MessaggioArchivioComuniVuoto();

// The municipality lookup: finds the municipality of the held name and province in the
// climate archive (archivioUtente false) or in the user archive, takes its geography, its
// reference localities (always from the climate archive), the wind and, from the climate
// archive, the summer values and the design temperature, or from a user row its stored
// speeds, design temperature, zone and summer values; then CalcoloTutto, after which a user
// row's kept monthly climate (LeggiMesiComuneUtente) replaces the monthly rows, with the name
// of its weather file. A name without row
// keeps the fields and still runs CalcoloTutto; the result is then false and the window says
// "Comune non trovato!". A municipality found that is not the one the site held before
// (comunePrima, provinciaPrima; any letter case, an empty province matching any) first loses
// the values that belonged to the old one (DimenticaValoriComune): what the new one does not
// give stays missing, never the old municipality's value.
bool ApplicaComune(DatiClimaSito& dati, const ArchiviClima& archivi, bool archivioUtente, const QString& comunePrima,
                   const QString& provinciaPrima);

// The site's values that come with a municipality and that no other field recomputes: the
// design temperature, the wind, the summer design values. All become missing.
void DimenticaValoriComune(DatiClimaSito& dati);

// The summer reference locality of that name: its daily range and hottest month (fields 28
// and 29 follow the locality chosen). False when there is no such locality.
bool ApplicaLocRifEstiva(DatiClimaSito& dati, const ArchiviClima& archivi);
// The month (1 to 12) of the highest monthly mean temperature, the first of equal ones;
// missing while a month is missing.
std::optional<int> MesePiuCaldo(const MesiRilevati& temperature);
// Field 29 once the monthly means come from elsewhere than the archive (a weather file): the
// hottest month of the summer reference locality when its row gives one, else the month of
// the highest of the site's monthly means "Tmed" (missing while a month is missing).
void MeseCaldoDaMensili(DatiClimaSito& dati, const ArchiviClima& archivi);

// The check of one field on leaving it: "" when right, else the message (with the icon the
// window shows: "!" for a missing value, "x" for a wrong one).
struct EsitoControllo {
    QString Messaggio;
    QString Icona;
    bool Riuscito() const { return Messaggio.isEmpty(); }
};
EsitoControllo ControllaCampo(int campo, const DatiClimaSito& dati, const ArchiviClima& archivi);

// An empty wind region or sea-distance class passes when the archive has no wind table, an
// empty reference locality when the archive has no locality of that kind.
// The checks of the save, in field order (17, 18, 19, 20, 25, 26, 27). The index of the first
// wrong field with its message, or nothing when all are right.
struct CampoErrato {
    int Campo = -1;
    EsitoControllo Esito;
};
std::optional<CampoErrato> CheckItem(const DatiClimaSito& dati, const ArchiviClima& archivi);

// True when the climate archive has no winter reference locality (LocRiferInv), no summer
// reference locality (LocRiferEst) or no row of the UNI 10349 wind table (Uni10349ProspIII).
// The checks then accept an empty choice: the user gives the values of the site instead.
bool ArchivioSenzaLocInvernali(const ArchiviClima& archivi);
bool ArchivioSenzaLocEstive(const ArchiviClima& archivi);
bool ArchivioSenzaTabellaVento(const ArchiviClima& archivi);

// The sea-distance pick list of a wind region: "KMM-A" for region "A", else "KMM-B".
QString ListaDistanzaMare(const QString& regioneVento);

} // namespace bv
