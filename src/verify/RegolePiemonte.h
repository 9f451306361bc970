#pragma once
// The Piemonte rules: regional rule 3 (DCR 98-1247 of 11 January 2007, six checks) and rules 5
// and 7 (DGR 46-11968 of 4 August 2009, seventeen checks; the two codes behave the same). The
// loader fills the verification record of a zone (0 = the building); the applicability
// routines decide which checks an intervention shows and requires; the envelope checks are
// judged by the element lists (ElementiVerifica), so a row and its list never disagree.
//
// Interventions are numbered 1 to 9 (Rendimenti.NL_Appl), keys "i01" ... "i09"; 0 means none
// chosen. The special use (NL_Uso): 2007 1 = the use offered for the category (place of
// worship for "E.4 (2)", shop with street glazing for "E.5"); 2009 the sum of 1 (place of
// worship) and 2 (glazing on the street).
//
// A value that cannot be computed (no floor area, no nominal power, no results) leaves its
// row without a verdict ("Non verificabile"), never with the value of the zone loaded before.

#include "risultati/LavoroCalcolato.h"
#include "verify/DatiVerifica.h"
#include "verify/EsitiVerifica.h"
#include "verify/RegoleLombardia.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace bv {
namespace db { class Database; }
class LetturaArchivioComponenti;

inline constexpr int RighePiemonte07 = 6;
inline constexpr int RighePiemonte09 = 17;

// True for the Piemonte rule codes (3, 5, 7; the sign is ignored).
bool RegolaPiemonte(int normaL);
// True for the 2009 rule codes (5, 7).
bool RegolaPiemonte09(int normaL);

// "i01" ... "i09" for 1 to 9, "" otherwise; and back (0 when unknown).
QString Piem_ChiaveIntervento(int indice);
int Piem_IndiceIntervento(const QString& chiave);
// Captions: index 0 gives that of index 1, any other index outside 1 to 9 "".
QString Piem_Intervento(int indice);
QString Piem_Intervento09(int indice);
// Row captions: "" outside the rows.
QString Piem_TitoloVerifica(int riga);
QString Piem_TitoloVerifica09(int riga);

// The checks shown and required for an intervention key, for the record of the zone loaded
// (category, special use, climatic zone, plant code, stored choice).
struct ApplicabilitaPiem {
    QString mostrate;
    QString richieste;
    std::int32_t mask = 0;  // MaskVerifiche(mostrate) And MaskVerifiche(richieste)
};
ApplicabilitaPiem Piem_Applic(const QString& chiave, const DatiVerifica& dati);
ApplicabilitaPiem Piem_Applic09(const QString& chiave, const DatiVerifica& dati);
// The intervention (index 0 on entry: derived from DL192Appl) and the check mask from the
// national applicability; for DL192Appl 8 ("other situations") the record's NL_Abil is first
// set from the national mask DL192Abil.
std::int32_t Piem_ApplicNaz(std::int32_t& indice, const QVariant& dl192Appl, const QVariant& dl192Abil, DatiVerifica& dati);
std::int32_t Piem_ApplicNaz09(std::int32_t& indice, const QVariant& dl192Appl, const QVariant& dl192Abil,
                              DatiVerifica& dati);

// U limits, W/m2K, by the first letter of the structure code and the boundary code (an empty
// boundary matches every set of boundaries). 2007 opaque: flag true gives the second limit.
double Piem_LimiteUOpache(const QString& codice, const QString& tipo, bool variante);
// Glazed limit sets 0 to 6 (0, 1 for 2007; 2 to 6 for 2009).
double Piem_LimiteUFinestre(const QString& codice, const QString& tipo, int insieme);
// 2009 opaque limit sets 0 to 4.
double Piem_LimiteU(const QString& codice, const QString& tipo, int insieme);
// 2007 surface mass, kg/m2: 170 when the sunniest month's irradiance on the horizontal is
// below 145 W/m2, else 230. The one threshold of the check and of its list.
double Piem_LimiteMassa(double irradMax);
// Periodic transmittance thresholds, W/m2K (DPR 59/09 art. 4 c. 18 b, taken over by
// DGR 46-11968): vertical walls 0.12, roofs and floors 0.20.
inline constexpr double YiePareti = 0.12;
inline constexpr double YieCoperture = 0.20;
double Piem_LimiteYie(const QString& codice);

// The heating-need limit (2007 Allegato 3, 2009 tables 1 and 2), kWh/m2 or kWh/m3 a year:
// volume held to 500 ... 10000 m3, degree days to 3000 ... 5000.
double Piem_LimiteFabbisogno(double volume, int gradiGiorno, bool perVolume);

// The U of a window without its closure, from the daily-mean U of the window whose closure
// (resistance r, m2K/W) is closed ore hours a day.
float RadiceSchermatura(float u, int ore, float r);
// Area-weighted mean U of the walls ("M") toward "T", "G", "U" (or no boundary), and of the
// glazed components toward the same boundaries after removing their closures (the corrected
// U written back into "TrasmI"). Nothing when there is no such area, or when one component
// counted lacks its area or its U (the mean over it is not known).
struct MedieSchermature {
    std::optional<double> pareti, trasparenti;
};
MedieSchermature Piem_VerSchermature(const TabellaRecord& opache, TabellaRecord* trasparenti);

// What a load knows besides the record.
struct StatoPiemonte {
    bool trovato = false;      // the zone's plant row was found; what it lacks is missing in the record
    Esito infissi = Esito::NonVerificabile, infissi2 = Esito::NonVerificabile, vetri = Esito::NonVerificabile,
          infissiTUN = Esito::NonVerificabile, infissi3 = Esito::NonVerificabile, opache = Esito::NonVerificabile,
          opache30 = Esito::NonVerificabile, coperture = Esito::NonVerificabile, opache30MT = Esito::NonVerificabile,
          opacheDiv = Esito::NonVerificabile, vti = Esito::NonVerificabile, massa = Esito::NonVerificabile,
          tperiodica = Esito::NonVerificabile, tperiodCop = Esito::NonVerificabile;
};

// Fills the record for the zone (0 = the building) under the rule (3, 5 or 7). The record
// starts clean; a zone without a plant row leaves it incomplete with ID_ZONA -1. The
// components come from `archivio` as DL192Componenti takes them (none: read for this zone
// alone).
StatoPiemonte Piem_CaricaVerifiche(long idZona, const QString& zonaClimatica, int gradiGiorno,
                                   metodo::CodiceImpianto codiceImpianto, int rendimentiPer, int norma, db::Database& lavoro,
                                   DatiVerifica& dati, LetturaArchivioComponenti* archivio,
                                   const risultati::LavoroCalcolato& calcolato);
// The verdicts of the checks judged on element lists (windows, opaque structures, masses,
// periodic transmittance, hygrothermal) into the state and the record's flags, from the
// record as it stands: the loader's, and a window's after the user changes the special use,
// so that a row and the list it opens always come from the same lists.
void Piem_EsitiElenchi(DatiVerifica& dati, db::Database& lavoro, StatoPiemonte& stato);
// The same with the climate, the plant mode and the plant code read from the job; norma 0
// takes the job's rule.
StatoPiemonte Piem_CaricaVerificheLavoro(long idZona, int norma, db::Database& lavoro, DatiVerifica& dati,
                                         LetturaArchivioComponenti* archivio,
                                         const risultati::LavoroCalcolato& calcolato);

// The Piemonte element lists ("Infissi", "InfissiTUN", "Vetri", "Opache", "Opache+30",
// "Copert", "Opache30MT", "OpacheDiv", "MassaNoInt", "MassaSup", "Tperiodica", "TperiodCop")
// under the signed rule (negative: the variant limit of the row); nothing for a kind the
// common lists judge (the hygrothermal check).
std::optional<ElencoVerifica> Piem_ElementiVerifica(const QString& tipo, int normaL, const DatiVerifica& dati,
                                                    db::Database& lavoro);

// ---- The rows of the windows -------------------------------------------------------------

struct RigaPiem {
    int riga = 0;
    QString codice;   // check code
    QString titolo;
    QString chiave;   // detail or list key
    bool elenco = false;  // the key opens the element list; else the detail view
    int normaVista = 0;   // the signed rule handed to the view
    bool valore = false;  // a value row; else a flag row
    Senso senso = Senso::Massimo;
    std::optional<double> calcolato, limite;
    QString unita, formato;
    Esito esito = Esito::NonVerificabile;
};

// The verdict of the renewable hot-water check of the record, which the rows, page 10 and the
// report all show: the renewable share of the need at least 60 %; a zone known to need no hot
// water (every month's need 0) has nothing to cover and meets the requirement; a need or a
// renewable part not known leaves it without verdict.
Esito Piem_EsitoAcs(const DatiVerifica& dati);

// The rows of the record as loaded, under its rule and its special use (NL_Uso).
std::vector<RigaPiem> Piem_Righe(const DatiVerifica& dati, const StatoPiemonte& stato);

} // namespace bv
