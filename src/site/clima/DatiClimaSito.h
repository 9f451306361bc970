#pragma once
// The site and climate of a job as the climate window holds them: the values of its fields,
// the derived values it shows, and the monthly rows it has computed and not yet saved.
//
// The job keeps them in the one-row table Dati_Comune and in the monthly rows of
// Dati_Climatici. Computed monthly rows stay here until SalvaDatiClimaSito writes them with
// Dati_Comune in one transaction, so that a window closed with Cancel leaves the job's
// climate exactly as it was.

#include "site/clima/modUni10349.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv {

// The archives the climate calculations read: the climate archive BvClima.dat (read-only),
// the configuration archive BvCfg410.dat (pick lists) and the user archive UsFile.dat (the
// user's municipalities). Utente may be null where no user row is read or written.
struct ArchiviClima {
    db::Database* Clima = nullptr;
    db::Database* Config = nullptr;
    db::Database* Utente = nullptr;
};

// Indices of the climate window's fields (txtGeog), by what they hold.
namespace campo_clima {
inline constexpr int Provincia = 0;
inline constexpr int Altitudine = 1;
inline constexpr int LatitudineGr = 2;
inline constexpr int LatitudineMin = 3;
inline constexpr int LongitudineGr = 4;
inline constexpr int LongitudineMin = 5;
inline constexpr int ZonaClimatica = 6;
inline constexpr int VentoMedio = 7;
inline constexpr int VentoMassimo = 8;
inline constexpr int InizioRisc = 9;
inline constexpr int FineRisc = 10;
inline constexpr int DirezioneVento = 11;
inline constexpr int DurataRisc = 12;
inline constexpr int UmiditaRel = 13;
inline constexpr int UmiditaAssoluta = 14;
inline constexpr int IrradianzaMax = 15;
inline constexpr int TempMediaEsterna = 16;
inline constexpr int RegioneVento = 17;
inline constexpr int KmAlMare = 18;
inline constexpr int Comune = 19;
inline constexpr int LocRifEstiva = 20;
inline constexpr int TempProgetto = 21;
inline constexpr int TempBulboSecco = 22;
inline constexpr int TempBulboUmido = 23;
inline constexpr int GradiGiorno = 24;
inline constexpr int LocRifTemp = 25;
inline constexpr int LocRifSole = 26;
inline constexpr int LocRifVento = 27;
inline constexpr int EscursioneTermica = 28;
inline constexpr int MeseCaldo = 29;
} // namespace campo_clima

// One monthly row held by the window; a month never entered (Null in the job) is missing.
// Calcolata marks a row computed or corrected since it was read from the job, which the
// save writes (a missing month as Null).
struct RigaClimaSito {
    QString Variabile;
    MesiRilevati Valori{};
    bool Calcolata = false;
};

struct DatiClimaSito {
    // Geography (fields 19, 0, 1, 2-5, 24, 18, 17). Each value is missing until a municipality
    // gives it or it is typed (0 m is a true altitude at the sea); degree days of 0 or less
    // are none, and so missing.
    QString Comune;
    QString Provincia;
    std::optional<int> Altitudine;
    std::optional<int> LatitudineGr;
    std::optional<int> LatitudineMin;
    std::optional<int> LongitudineGr;
    std::optional<int> LongitudineMin;
    std::optional<int> GradiGiorno;
    QString KmAlMare;
    QString RegioneVento;
    // Wind (fields 11, 7, 8), m/s; each speed missing until computed from the wind locality
    // or typed.
    QString DirezioneVento;
    std::optional<double> VentoMedio;
    std::optional<double> VentoMassimo;
    // Reference localities by name (fields 25, 26, 27: LocRiferInv.Comune; 20: LocRiferEst.Localita).
    QString LocRifTemp;
    QString LocRifSole;
    QString LocRifVento;
    QString LocRifEstiva;
    // Winter (fields 21, 6) and heating period (9, 10, 12; invalid dates and 0 days when the
    // zone has no period). The design temperature is missing until it is computed or typed.
    std::optional<double> TempProgetto;
    QString ZonaClimatica;
    QDate InizioRisc;
    QDate FineRisc;
    int DurataRisc = 0;
    // Summer design values (fields 22, 13, 23, 14, 28, 29), each missing until computed from
    // the summer locality or typed; the wet bulb and the absolute humidity are missing while
    // the dry bulb or the relative humidity is (CalcoloUmido).
    std::optional<double> TempBulboSecco;
    std::optional<double> UmiditaRel;
    std::optional<double> TempBulboUmido;
    std::optional<double> UmiditaAssoluta;
    std::optional<double> EscursioneTermica;
    std::optional<int> MeseCaldo; // 1 to 12
    // Irradiance of the sunniest month, W/m2 (field 15); missing while the horizontal row
    // lacks a month.
    std::optional<double> IrradianzaMax;
    // The eleven monthly rows, in the order of VariabiliClimatiche().
    std::vector<RigaClimaSito> Mensili;
    // The name (without its folder) of the weather file the monthly rows were imported from,
    // while they are still its values; "" when they are not a file's (Null in the job).
    QString FileClimatico;

    // The row of that variable (any letter case), or null.
    RigaClimaSito* Riga(const QString& variabile);
    const RigaClimaSito* Riga(const QString& variabile) const;
    // Puts computed values into the row of that variable (added when missing) and marks it;
    // the rows are then no longer a weather file's.
    void ImpostaRiga(const QString& variabile, const ValoriMensili& valori);
    void ImpostaRiga(const QString& variabile, const MesiRilevati& valori);
    // True when any monthly row has a month entered.
    bool HaMesi() const;
    // The irradiance of the sunniest month from the horizontal row held (missing while it
    // lacks a month).
    void AggiornaIrradianza();
};

// What the site lacks for the calculations, each with where to enter it, one per line: the
// design temperature, the summer design values and the monthly rows with a month missing.
// "" when nothing is missing.
QString DatiMancantiClima(const DatiClimaSito& dati);

// The climate of the job as the window shows it when it opens: the fields of Dati_Comune
// (the weather file's name too, when the job's layout has it),
// the names of its reference localities (an unknown code gives an empty name), the heating
// period of its zone, the irradiance of its "H_000" row, the wet bulb and absolute humidity
// of its summer values, and its eleven monthly rows (a missing row, and a Null month, read
// as missing months; a Null design temperature or summer value as missing, and so a relative
// humidity outside 0-100 % or a month outside 1-12). Returns "" or the error text of a
// failed read.
QString LeggiDatiClimaSito(db::Database& lavoro, const ArchiviClima& archivi, DatiClimaSito& dati);

// The outcome of a write: "" in Errore when it went well, else the program's message
// (Descrizione) and the reason.
struct EsitoScritturaClima {
    QString Descrizione;
    QString Errore;
    // True when the adopted outside temperature became missing: the site moved to another
    // municipality that has no design temperature.
    bool AdottataTolta = false;
    bool Riuscita() const { return Errore.isEmpty(); }
    // Message for the user: the description, a line break and the reason (a database's error
    // in the user's words: the job in use by another program, a full disk, a read-only medium).
    QString Messaggio() const;
};

// Writes the site into the job in one transaction: the one row of Dati_Comune (every field,
// a missing value and a weather file's name "" as Null, the reference localities turned into their codes, a locality
// without row as 0) and every
// monthly row computed since the values were read (updated, or inserted when the job lacks
// it). The adopted outside temperature follows the design temperature; without one it stays,
// unless the site is another municipality than the job held: then it becomes missing too.
// On any failure nothing is written. On success the computed rows count as saved.
EsitoScritturaClima SalvaDatiClimaSito(db::Database& lavoro, const ArchiviClima& archivi, DatiClimaSito& dati);

// Where the job's monthly climate comes from, as the documents print it: "da file climatico:
// <nome>" while the rows are a weather file's (Dati_Comune.FILE_CLIMATICO), else "UNI 10349"
// (the values of the reference locality, from the climate archive or typed from the
// standard); "n.d." when the job holds no monthly value at all.
QString FonteDatiClimatici(db::Database& lavoro);

// Degree days as the site knows them: missing when not given, 0 or less.
std::optional<int> GradiGiornoNoti(const std::optional<int>& gradiGiorno);

// Temperature adopted for the design: the job's variation for the site's surroundings plus
// the site's outside design temperature; missing while that is.
double TempEsternaAdottata(double variazione, double tempProgetto);
std::optional<double> TempEsternaAdottata(double variazione, const std::optional<double>& tempProgetto);

// The lookup queries of the climate window. The municipalities (on the climate or the user
// archive), by name: all of them, those whose name is LIKE the bound value (escape "\"), or
// those of the province bound.
enum class FiltroComuni { Tutti, Nome, Provincia };
QString SqlListaComuni(FiltroComuni filtro);
// The winter reference localities (Comune, Altitudine), the summer ones (Localita,
// DeltaTempEstGiorno, MeseCaldo) and the DPR 412 climate zones (Zona, MaxGradiGiorno), on the
// climate archive, by name.
QString SqlListaLocRifInvernali();
QString SqlListaLocRifEstive();
QString SqlListaZoneClimatiche();

// The day and month of a date as the window shows the heating period ("15 ottobre"); ""
// for an invalid date.
QString GiornoMese(const QDate& data);

} // namespace bv
