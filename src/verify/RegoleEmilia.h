#pragma once
// The Emilia-Romagna rules: regional rule 2 (DAL 156/2008, "the 2008 rule") and 6
// (DGR 1362/2010, "the 2010 rule"). The loader fills the verification record of a zone
// (0 = the building) with what the twenty-two checks need, computes the regional limits the
// national toolkit does not give (hot-water primary energy, seasonal efficiency, glazed to
// floor ratio), settles which checks the intervention shows and requires, and judges the
// envelope checks through ElementiEmilia, the one routine that also fills the element lists.
//
// Interventions are numbered 1 to 17 (Rendimenti.NL_Appl), keyed "i01" .. "i17"; 0 means
// none chosen. A value that cannot be known (no plant row, no result, no use value in the
// configuration archive) leaves its check without a verdict, never a pass.

#include "risultati/LavoroCalcolato.h"
#include "verify/DatiVerifica.h"
#include "verify/EsitiVerifica.h"
#include "verify/RegoleLombardia.h"

#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace bv {
namespace db { class Database; }
class LetturaArchivioComponenti;
class modVTI;

inline constexpr int RigheEmilia = 22;

// ---- Interventions and captions ---------------------------------------------------------

// "i01" .. "i17" for 1 to 17, "" otherwise.
QString EmRom_ChiaveIntervento(int indice);
// The index of a key, 0 when unknown.
int EmRom_IndiceIntervento(const QString& chiave);
// Captions under the 2008 and the 2010 rule: index 0 gives that of index 1, any index
// without a caption "".
QString EmRom_Intervento(int indice);
QString EmRom_Intervento10(int indice);
// The caption of row 1 to 22 under each rule, "" otherwise.
QString EmRom_TitoloVerifica(int riga);
QString EmRom_TitoloVerifica10(int riga);
QString EmRom_TitoloRiga(int normaL, int riga);
// The key a row hands to its view, and whether the view is the element list. Row 5 in its
// building-level form (aLivelloEdificio) opens the list of the zones' hot-water checks.
QString EmRom_ChiaveDettaglio(int normaL, int riga, bool aLivelloEdificio = false);
bool EmRom_RigaElenco(int normaL, int riga, bool aLivelloEdificio = false);

// ---- Applicability ---------------------------------------------------------------------

struct ApplicabilitaEmRom {
    QString mostrate;
    QString richieste;
    std::int32_t mask = 0;  // MaskVerifiche(mostrate) And MaskVerifiche(richieste)
};
// The checks shown and ticked for an intervention key under the record's rule, adjusted to
// the record of the zone loaded (category, hot-water need, generator, heat pump, climate and
// irradiance, surface mass and thermal wave); "i16" ticks the stored choice (NL_Abil).
ApplicabilitaEmRom EmRom_Applic(const QString& chiave, const DatiVerifica& dati);
ApplicabilitaEmRom EmRom_Applic10(const QString& chiave, const DatiVerifica& dati);
// The matrix of the record's rule (2: 2008, anything else: 2010).
ApplicabilitaEmRom EmRom_ApplicNorma(const QString& chiave, const DatiVerifica& dati);

// The intervention from the national applicability when none is chosen (indice 0), and the
// required checks of the matrix for it. Index 16 takes its checks from DL192Abil into the
// record's NL_Abil first.
std::int32_t EmRom_ApplicNaz(std::int32_t& indice, const QVariant& dl192Appl, const QVariant& dl192Abil,
                             DatiVerifica& dati);

// ---- Hot-water limits --------------------------------------------------------------------

// Residential limits of the hot-water primary-energy index, kWh/(m2 year), by the floor area
// per dwelling: variant 0 limit A, 1 limit B (historic centre).
double EmRom_LimiteAcsResidenziale(int normaL, double supPerAlloggio, int variante);
// The 2010 daily coefficient by the daily need.
double EmRom_CoefficienteGiornaliero(double fabbisogno);

// The inputs of a non-residential limit.
// Each input is empty while the job does not hold it (a surface, a volume, the persons or the
// daily need not above 0; an occupancy with a month never computed).
struct DatiLimiteAcs {
    QString categoria;                  // the category code
    std::optional<double> su;           // floor area per dwelling (residential) or of the zone (E.2, 2010)
    std::optional<double> volume;       // net (2008) or gross (2010) volume
    std::optional<double> persone;
    std::optional<double> fabbisogno;   // 2010: daily need (FabbGG)
    std::optional<double> occupazione;  // yearly occupancy, when the use counts it
    std::optional<double> valoreUso;    // 2008: the use's value (ComboItem), when known
    long codiceUso = 0;
};
// The limit, kWh per m2 (residential) or per m3 (other) and year; nothing when it cannot be
// known: an input it needs missing (the floor area of a residential zone or of E.2, the
// volume, the persons, the use value, the daily need, the occupancy where the use counts it).
std::optional<double> EmRom_LimiteAcs(int normaL, const DatiLimiteAcs& d, int variante);

// The 2008 use value of a use code for a variant (ComboItem 'NL_Uso' for A, 'NL_Uso_S' for
// B), nothing when the configuration archive has none.
std::optional<double> EmRom_ValoreUso(db::Database* configurazione, long codiceUso, int variante);

// The limits and the index of one zone as the building-level check takes them.
struct AcsZona {
    long idZona = 0;
    QString categoria;
    bool perVolume = false;        // non-residential: per m3
    double dimensione = 0;         // m2 or m3
    std::optional<double> epacs;   // the zone's own index
    QString unitaEpacs, baseEpacs;  // its unit and what it is referred to (AcquaCaldaRegionale)
    std::optional<double> limiteA, limiteB;
};
AcsZona EmRom_DatiEP(int normaL, long idZona, db::Database& lavoro, db::Database* configurazione,
                     const risultati::LavoroCalcolato& calcolato);

// One dwelling of the building-level hot-water check with hot water per dwelling: its index
// against its limit and the verdict ("inferiore": equal fails).
struct RigaAcsEdificio {
    long idZona = 0;   // the dwelling; 0 for a check that judged none
    QString categoria;
    std::optional<double> calcolato, limite;
    QString unita;
    Esito esito = Esito::NonVerificabile;
};

// The building-level hot-water check. Centralised hot water ("Rc-Ac", "Rc+Ac"): the zones'
// allowed energies (each zone's size in its own unit times its limit) summed, divided by the
// building's size in the unit the result is asked in. Hot water per dwelling ("Rc-Aa"): each
// zone's index below its limit (E.8 skipped).
struct LimitiAcsEdificio {
    bool applicabile = false;   // a plant code that has it and zones
    bool centralizzata = false;
    std::optional<double> energiaA, energiaB;   // kWh a year, centralised
    double superficie = 0, volume = 0;          // the building's floor area and volume (net 2008, gross 2010)
    std::vector<AcsZona> zone;
    // The shared limit per m2 (perVolume false) or per m3, nothing when unknown.
    std::optional<double> Limite(int variante, bool perVolume) const;
    // Hot water per dwelling: each dwelling judged against its limit A (variante 0) or B, in the
    // zones' order, E.8 skipped. The list of the check shows these.
    std::vector<RigaAcsEdificio> Abitazioni(int variante) const;
    // The check's verdict: a dwelling that fails fails it; else one without a verdict leaves it
    // without; none judged is no verdict, as its list says.
    Esito Verdetto(int variante) const;
};
LimitiAcsEdificio EmRom_LimitiEP(int normaL, std::optional<metodo::CodiceImpianto> codiceImpianto, db::Database& lavoro,
                                 db::Database* configurazione, const risultati::LavoroCalcolato& calcolato);

// ---- Envelope ------------------------------------------------------------------------------

// The 2010 public building and the E.8 exemptions applied to the record's tables (limits
// 0.9 times the national ones, E.8 opaque limits other than walls toward T, G, U removed).
void EmRom_LimitiTabelle(TabellaRecord& opache, TabellaRecord& trasparenti, const QString& categoria, bool pubblico);
// Area-weighted mean U of walls, roofs, floors (boundaries other than N, E, A) and glazing,
// each summed in single precision. A mean is missing when one of its components has no U or
// no area, or when no component of the kind has an area: an unknown U is never averaged as 0.
std::array<std::optional<float>, 4> EmRom_VerSuperfici(const TabellaRecord& opache, const TabellaRecord& trasparenti);

// Time shift (hours) and decrement factor of a structure, from the hygrothermal engine.
struct OndaTermica {
    double sfasamento = 0;
    double attenuazione = 0;
};
using CalcoloOnda = std::function<std::optional<OndaTermica>(long codice)>;
// The engine computing a stored structure of the job without writing it.
CalcoloOnda OndaTermicaMotore(modVTI& motore, db::Database& lavoro, const QString& zonaClimatica);
// The thermal-wave check: every structure with the mass check, a mass without plasters not
// above 230 kg/m2 and listed in the opaque table needs a time shift above 8 h and a decrement
// factor not above 0.4. Positiva when none fails (also when none qualifies), Negativa when
// one fails, NonVerificabile when a structure cannot be computed.
Esito EmRom_VerOndaT(const TabellaRecord& opache, db::Database& lavoro, const CalcoloOnda& calcolo);

// ---- Element lists ---------------------------------------------------------------------

// The elements of a list kind under the rule: those of ElementiVerifica, and "OpInfDiv"
// (opaque partitions and glazed partitions within 2.8 W/m2K) and "PrEnAcs" (the hot-water
// check of each zone, on the computed job calcolato).
ElencoVerifica ElementiEmilia(const QString& tipo, int normaL, const DatiVerifica& dati, db::Database& lavoro,
                              db::Database* configurazione, const risultati::LavoroCalcolato& calcolato);

// ---- The loader ----------------------------------------------------------------------------

// What a load knows besides the record: whether the zone's plant row was found and the verdicts
// of the checks judged on lists. What the load could not read is missing in the record itself.
struct StatoEmilia {
    bool trovato = false;
    Esito infissi = Esito::NonVerificabile;
    Esito vetri = Esito::NonVerificabile;
    Esito opache = Esito::NonVerificabile;
    Esito opacheDiv = Esito::NonVerificabile;
    Esito vti = Esito::NonVerificabile;
    Esito massa = Esito::NonVerificabile;
    Esito ondaT = Esito::NonVerificabile;
    // The building-level hot-water check over the dwellings, limit A and B (historic centre).
    Esito acsA = Esito::NonVerificabile, acsB = Esito::NonVerificabile;
    bool conZone = false;   // the job has zones
};

// Fills the record for the zone (0 = the building). configurazione: the configuration archive
// (the 2008 use values), may be null; onda: the thermal-wave computation, may be empty (the
// check is then without verdict); archivio: the components' reading as DL192Componenti takes
// it (none: read for this zone alone); calcolato: the computed job its results come from.
StatoEmilia EmRom_CaricaVerifiche(long idZona, const QString& zonaClimatica, int gradiGiorno,
                                  metodo::CodiceImpianto codiceImpianto, int rendimentiPer, int norma, db::Database& lavoro,
                                  db::Database* configurazione, const CalcoloOnda& onda, DatiVerifica& dati,
                                  LetturaArchivioComponenti* archivio,
                                  const risultati::LavoroCalcolato& calcolato);
// For a zone served by the building's plant (centralizzato), after its load: the building's
// envelope (component tables, mean transmittances, envelope verdicts) and the building's
// intervention and required checks replace the zone's, as the report and the certificate of
// such a zone show them. Nothing for the building itself, a zone's own plant or a zone not
// found.
void EmRom_VerTrasmRelazione(long idZona, bool centralizzato, const QString& zonaClimatica, db::Database& lavoro,
                             const CalcoloOnda& onda, DatiVerifica& dati, StatoEmilia& stato,
                             LetturaArchivioComponenti* archivio = nullptr);
StatoEmilia EmRom_CaricaVerificheLavoro(long idZona, db::Database& lavoro, db::Database* configurazione,
                                        const CalcoloOnda& onda, DatiVerifica& dati,
                                        LetturaArchivioComponenti* archivio,
                                        const risultati::LavoroCalcolato& calcolato);

// The 2008 use limits again after the user chose another use (NL_Uso of the record), on the
// computed job calcolato.
void EmRom_RicalcolaUso(long idZona, db::Database& lavoro, db::Database* configurazione, DatiVerifica& dati,
                        const risultati::LavoroCalcolato& calcolato);

// ---- The twenty-two rows -------------------------------------------------------------

struct RigaEmRom {
    int riga = 0;
    QString codice;
    QString titolo;
    bool valore = false;   // a value row; else a flag row
    Senso senso = Senso::Massimo;
    std::optional<double> calcolato, limite;
    QString unita;
    QString formato = QStringLiteral("0.0#");
    Esito esito = Esito::NonVerificabile;
};
// The row in its building-level form: row 5 when the job has zones and hot water is
// produced per dwelling. The row then holds no index, limit or unit of its own (each dwelling
// has its own, in the check's list) and takes the verdict over the dwellings.
bool EmRom_AcsEdificio(const DatiVerifica& dati, const StatoEmilia& stato);
// The limits of rows 5 and 21.
std::optional<double> EmRom_LimiteRiga5(const DatiVerifica& dati, bool storico);
double EmRom_LimiteRinnovabili(bool storico);
// The heating limit a zone's EP is judged by: with check 1 or 3 (S/V capped at 0.7) EPLimSV07,
// else EPLim.
std::optional<double> EmRom_LimiteEP(const DatiVerifica& dati);
std::array<RigaEmRom, RigheEmilia> EmRom_Righe(const DatiVerifica& dati, const StatoEmilia& stato, bool storico);

} // namespace bv
