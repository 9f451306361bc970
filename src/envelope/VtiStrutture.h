#pragma once
// One opaque structure of the job through the hygrothermal engine, the same way for every
// caller: the batch recalculation and the single-structure driver (VtiElabora), the structure
// editor's results tab (ElaboraVti), the verifications and the reports.
//
//   DatiStrutturaVti   the structure's values (a StrOpache row, or the editor's form)
//   StratoVti          its layers (StrStrati rows, or the layers staged in the editor)
//   DatiLavoroVti      the job's values (zone, design temperature, wind, rule, increases)
//   VtiCalcolaStruttura  -> RisultatoStrutturaVti: own and effective U values, verdicts,
//                          the engine left holding the structure for its readers.
//
// Layers of thickness 0 (or less) are never fed to the engine: VtiAlimentaStrati is the one
// place that decides which layers enter the calculation, and in which order.
//
// A structure toward the ground whose ground data are missing or invalid (a basement floor
// without its wall among them) and a structure to be computed from its layers that has none
// get no effective U values (Ueffettive empty): they are "not computed" and are stored with
// Null U values, never with 0. In a job whose climate has not been set (the engine's
// VtiClimaImpostato) a structure of layers gets what needs no monthly climate (the U values
// of EN ISO 6946 from its layers and surface resistances, thickness, masses, the mass check);
// what needs the climate is not computed: the hygrothermal check, and the energy set's U, its
// outside resistance and the periodic transmittance where they come from the climate's wind
// and winter temperature (toward the outside air and the ground).

#include "envelope/VtiGround.h"
#include "envelope/VtiTipi.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <map>
#include <memory>

#include <optional>
#include <vector>

namespace bv {

namespace db {
class Database;
class Lettore;
}
class modVTI;

// ---- Inputs ----------------------------------------------------------------------------------

// A layer (a row of StrStrati) as the calculation reads it; Null fields read as 0 or "".
struct StratoVti {
    int Strato = 0;            // position in the section (walls and floors from the inside)
    QString CodMateriale;      // "u"/"e" + material number; numbers up to 100 mark special layers
    double Spessore = 0;       // mm
    double Conduttivita = 0;   // W/(m K), with the material's increase
    double Permeanza50 = 0;    // vapour resistance factor µ
    double MassaVol = 0;       // kg/m3
    int Maggiorazione = 0;     // material's conductivity increase, %
    long CodFamiglia = 0;      // material family (5: plasters, left out of MassaNoInt)
    double CapacitaTerm = 0;   // kJ/(kg K)
    // The fields above whose stored value is not a number (they hold NaN): no value.
    QStringList NonValidi{};
};

// The values of one structure that the calculation needs: the fields of StrOpache of that
// name (see the table's layout), as stored or as shown in the structure editor.
struct DatiStrutturaVti {
    long Codice = 0;           // StrOpache.Codice (0: not stored yet)
    QString TipoStr;           // "M", "P", "S"
    int NumStr = 0;
    QString TipoTrasm;         // boundary code "T", "E", "G", "U", "A", "N"
    // Hygrothermal check
    double TempInterna = 20;
    double TempEsterna = 0;
    // TempEsterna holds no value (Null, an empty field, or the job's design temperature that
    // the job does not hold): a structure whose calculation needs it is not computed
    // (DatiMancantiVti).
    bool TempEsternaMancante = false;
    double UmiditaRelAmm = 80;
    int TipoTeURest = 0;       // 0 monthly means, 1 annual mean with saturated air, 2 fixed T and RH
    double TempEstVTI = 0;
    double UmiditaRelVTI = 0;
    double ResSupInterna = 0.25;
    double ResSupEsterna = 0.04;
    int AumentoUmid = 0;       // 0 class, 1 constant RH, 2 production + constant n, 3 production + n(Te)
    double ClasseConcVap = 0;
    double UmiditaCost = 0;
    double PortataVap = 0;
    double VolumeVap = 0;
    double RicambioCost = 0;
    double RicambioVar = 0;
    // Checks asked for by the user (bit 1 of ChkVTI and ChkMassa)
    bool VerificaVti = false;
    bool VerificaMassa = false;
    // Admissible condensate given by the product, g/m2; negative: the calculation's default
    double QammUtente = -1;
    // Known transmittance: the typed values are used and no layer is read
    bool TrasmNota = false;
    double Upot_O = 0;         // typed U of the power set
    double Uccr_O = 0;         // typed U of the energy set (also the hygrothermal one)
    double Spessore = 0;       // typed thickness, mm
    std::optional<double> MassaAreica; // typed areal mass, kg/m2 (the mass check uses it); empty: not given
    std::optional<double> YIE; // typed periodic transmittance (empty: none given)
    // Ground data of a floor toward the ground, and the number of its basement wall (read for a
    // structure toward the ground alone)
    VtiDatiGround Ground;
    long CodiceM = 0;
    // The inputs whose stored value is not a number (they hold NaN), by the names the editor
    // shows: no value. A structure with any such input, or with an input outside its plausible
    // range (DatiNonValidiVti), is not computed.
    QStringList NonValidi;
    // The physical inputs that hold no value (Null or blank), by the names the editor shows:
    // those the hygrothermal check needs make it not computed (DatiMancantiVti).
    QStringList Vuoti;
};

// The job's values that every structure is computed with.
struct DatiLavoroVti {
    QString Zona_Climatica;
    // Adopted outside design temperature, °C; empty while the job holds none (Null, or the
    // empty-job master's 0 without a design temperature: clsBvDoc::TempAdottataNota).
    std::optional<double> Temp_Out_Adottata;
    // Mean wind speed, m/s; empty while the job holds none (Null, not a number, below 0): the
    // report and the climate window say so. The engine still takes a missing wind as 0 m/s
    // (modVTI::VtiRestart) for the energy set's outside resistance and an aerated floor.
    std::optional<double> Vento_Med;
    int Norma = 0;                // national rule stage of the job
    int Magg_Isolanti = 100;      // share of the materials' conductivity increase, %
    int Magg_NonIsolanti = 100;
    std::optional<double> IrradianzaMax; // irradiance of the sunniest month, W/m2; empty: not known
    QString Categ_DPR412;
    // The walls toward the ground get their effective U values in a later pass over all of
    // them (the recalculation of the job): their basement floor is not read structure by
    // structure, and their Ueffettive stay empty here.
    bool MuriSuoloDopo = false;
    // "Temperatura esterna di progetto" when the stored one is not a number or outside its
    // plausible range (Temp_Out_Adottata then holds NaN): no structure is computed. A missing
    // one stops only the structures that need it (DatiMancantiVti).
    QStringList NonValidi;
};

// ---- Reading the job database ------------------------------------------------------------

// A stored value as a number: Null, texts that are not numbers and values that are not
// finite give 0; texts are read with a point, never through a locale.
double NumeroMemorizzato(const QVariant& v);

// The job's values (Calcoli, Dati_Comune, Dati_Edificio and the horizontal irradiation of
// Dati_Climatici). Missing rows or Null fields read as the defaults above (increases 100);
// the adopted temperature stays empty.
DatiLavoroVti LeggiDatiLavoroVti(db::Database& lavoro);

// The structure of that Codice; empty when there is no such row or the read failed (the
// reason in errore when given, "" for a missing row). Null fields read as 0.
std::optional<DatiStrutturaVti> LeggiStrutturaVti(db::Database& lavoro, long codice, QString* errore = nullptr);

// At most `quante` structures of Codice from primo on, in ascending Codice, each as
// LeggiStrutturaVti reads it, in one query (the recalculation of the job reads its structures
// so, a block at a time). Empty after a failed read, whose reason goes into errore when given
// ("" otherwise).
std::vector<DatiStrutturaVti> LeggiStruttureVti(db::Database& lavoro, qint64 primo, int quante, QString* errore = nullptr);

// The layers of the structures of Codice from primo to ultimo, read in one query and taken
// structure by structure in ascending Codice (the recalculation of the job). The query stays
// open on StrStrati while the caller writes the structures' results.
class StratiVtiInSequenza {
public:
    StratiVtiInSequenza(db::Database& lavoro, long primo, long ultimo);
    ~StratiVtiInSequenza();
    StratiVtiInSequenza(const StratiVtiInSequenza&) = delete;
    StratiVtiInSequenza& operator=(const StratiVtiInSequenza&) = delete;
    // The layers of that structure, as LeggiStratiVti reads them, into strati (troppi as
    // there); codice never below the one asked before. Returns the reason of a failed read
    // ("" otherwise; strati then empty).
    QString Strati(long codice, std::vector<StratoVti>& strati, bool& troppi);

private:
    std::unique_ptr<db::Lettore> m_lettore;
    bool m_inRiga = false; // a row read and not yet taken (a later structure's)
    double m_codice = 0;   // its Codice
};

// The layers of a stored structure in ascending Strato; empty without layers. errore, when
// given, receives the reason of a failed read ("" otherwise). A structure of more than
// MassimoStrati layers is not read: empty, with troppi set when given.
std::vector<StratoVti> LeggiStratiVti(db::Database& lavoro, long codice, QString* errore = nullptr,
                                      bool* troppi = nullptr);

// A layer from the values of its StrStrati fields Strato, CodMateriale, Spessore, Conduttivita,
// Permeanza50, MassaVol, Maggiorazione, CodFamiglia, CapacitaTerm (a layer not stored yet, as the
// structure editor holds it), read as LeggiStratiVti reads a stored one.
StratoVti StratoVtiDaValori(const QVariantList& valori);

// ---- Plausible values ------------------------------------------------------------------------
// The inputs of the calculation that are no value: not numbers when read, or outside their
// plausible range (Plausibili.h), named as the editor names them ("strato 2: conduttività"
// for a layer's). The design temperature of the job comes first. Empty: all are values.
QStringList DatiNonValidiVti(const DatiStrutturaVti& struttura, const std::vector<StratoVti>& strati,
                             const DatiLavoroVti& datiLavoro);
// Why a structure with such inputs is not computed (the first five named).
QString MotivoDatiNonValidi(const QStringList& nonValidi);

// The values missing that the calculation of the structure needs, named for the user:
//  - toward the outside ("T", "E"): its outside temperature, the design one of the power
//    calculation, which the job gives it ("Temperatura esterna di progetto del lavoro" when
//    the job holds none, "Temperatura esterna" when only the structure lacks it);
//  - toward an unheated room ("U", "N") with monthly outside conditions: the room's
//    temperature and the job's adopted temperature, which scale the months between them;
//  - a structure of layers: the admissible surface humidity and the two surface resistances;
//    with the hygrothermal check asked, the inside temperature too, the fixed outside
//    temperature and humidity when the outside conditions are fixed (an empty field is not
//    0 °C, 0 % or 0 m2K/W). The inside-humidity inputs are not among them: without those only
//    the hygrothermal check is not computed (UmiditaInternaMancante).
// Empty: nothing missing. A structure with a value missing is not computed, as one with a
// value not valid.
QStringList DatiMancantiVti(const DatiStrutturaVti& struttura, const DatiLavoroVti& datiLavoro);
// Why a structure with such values missing is not computed.
QString MotivoDatiMancanti(const QStringList& mancanti);
// The inputs of the structure's inside-humidity criterion (AumentoUmid) that hold no value, by
// the names the editor shows: the class, the constant humidity, or the vapour production with
// its volume and air changes; the criterion itself when it is not stored. Empty: the inside
// vapour pressure can be computed.
QStringList UmiditaInternaMancante(const DatiStrutturaVti& struttura);
// The same over a stored row of StrOpache: campo gives the value of a column (AumentoUmid and
// the inputs of its criterion; Null or an empty text hold no value).
QStringList UmiditaInternaMancanteRiga(const std::function<QVariant(const QString&)>& campo);
// The inside-humidity criterion of a structure (AumentoUmid), as the editor names its choice.
extern const QString NomeCriterioUmidita;
// The inputs an inside-humidity criterion needs, as (column of StrOpache, name the editor
// shows): the one list UmiditaInternaMancante and UmiditaInternaMancanteRiga read.
const std::vector<std::pair<QString, QString>>& CampiUmiditaInterna(int criterio);
// Why the inside vapour pressure is not computed.
QString MotivoUmiditaMancante(const QStringList& mancanti);

// ---- Feeding the layers ----------------------------------------------------------------------

struct StratiAlimentati {
    std::vector<int> Alimentati;    // Strato of the layers fed, innermost first
    std::vector<int> SpessoreNullo; // Strato of the layers left out for a thickness of 0 or less
                                    // whose material code has no "p" (those deserve a warning)
};

// Feeds the layers into the engine after VtiSetStrutt and VtiSetUmidita: walls and floors in
// ascending, ceilings ("S") in descending order of Strato (whatever the order of the vector),
// so that the first layer fed is the innermost; layers with a thickness of 0 or less are left
// out. The one routine both drivers use.
StratiAlimentati VtiAlimentaStrati(modVTI& motore, const QString& tipoStr, const std::vector<StratoVti>& strati);

// ---- Verdicts ------------------------------------------------------------------------------

// ChkVTI, one stored code per state (bit 1: the check asked):
//  - 0: the check not asked;
//  - a check judged: 1 + 8·(evaporation complete) + 4·(admissible condensate >= largest
//    accumulation) + 2·(no surface-condensation risk): 15 every part passed, 1 every part failed;
//  - ChkVtiSenzaUmidita: asked, the U values computed, the check not judged for want of the
//    inside humidity (its inputs missing named in MotivoVTI);
//  - ChkVtiNonCalcolata: asked, nothing of the check computed (no climate, no computable
//    layer, a value missing or not valid, a known transmittance): why in MotivoVTI.
// MotivoVTI is Null for the other codes. Jobs of earlier releases stored 1 for the last two
// states too; the release step of the job database told them apart.
inline constexpr int ChkVtiSenzaUmidita = 17;
inline constexpr int ChkVtiNonCalcolata = 33;
// The code of a check: not calcolata gives ChkVtiNonCalcolata (VtiCalcolaStruttura then tells
// a check lacking only the inside humidity, ChkVtiSenzaUmidita).
int VerdettoChkVTI(bool richiesta, bool calcolata, bool evaporazioneCompleta, bool condensaAmmessa,
                   bool superficieOk);
// Why a check asked was not judged, as MotivoVTI stores it: the first of a known transmittance,
// the inside humidity missing (its inputs by name), the job's climate not set, the reason the
// structure was not computed, or no computable layer.
extern const QString MotivoVtiTrasmNota;      // "trasmittanza nota, senza stratigrafia"
extern const QString MotivoVtiSenzaClima;     // "dati climatici del lavoro mancanti"
extern const QString MotivoVtiSenzaStrati;    // "struttura senza strati calcolabili"

// What a stored check says, from the row's ChkVTI and MotivoVTI (or a calculation's ChkVTI and
// MotivoVti, which the row stores): the one reading of the verdict that the structure lists,
// the report pages and tables, the verifications and the recalculation's message use.
enum class StatoVti { NonRichiesta, NonVerificabile, Negativa, Positiva };
struct VerdettoVti {
    StatoVti Stato = StatoVti::NonRichiesta;
    // NonVerificabile: why ("dati mancanti: Classe di concentrazione del vapore"); Negativa:
    // the parts failed ("evaporazione incompleta, ..."); empty otherwise.
    QString Motivo;
    // A check judged (Positiva, Negativa): each part's outcome; all false otherwise.
    bool EvaporazioneCompleta = false;
    bool CondensaAmmessa = false;
    bool SuperficieOk = false;
    bool Giudicata() const { return Stato == StatoVti::Positiva || Stato == StatoVti::Negativa; }
    // "Positiva", "Negativa", "Non verificabile (<Motivo>)"; "-" when not asked.
    QString Testo() const;
};
// A Null or 0 code: not asked; a code that is none of the above: not verifiable, "esito
// registrato non riconosciuto"; a state not judged without its reason: "verifica non calcolata".
VerdettoVti LeggiVerdettoVti(const QVariant& chkVTI, const QVariant& motivoVTI);
// The stored verdict as the job stands now: a check judged (Positiva, Negativa) while the job
// held a climate it no longer holds is not verifiable for want of it (MotivoVtiSenzaClima), as
// the calculation now gives it; any other verdict is read as stored.
VerdettoVti VerdettoVtiNelLavoro(const VerdettoVti& registrato, bool climaImpostato);

// ChkMassa, one code per state: 0 when the requirement does not apply or the check was not
// asked; a check judged 1 + 2·(areal mass above 230 kg/m2): 3 passed, 1 failed;
// ChkMassaNonCalcolata asked and not judged, its mass not known. Every code of a check asked
// is odd (the structure's "check asked" bit).
inline constexpr int ChkMassaNonCalcolata = 5;
int VerdettoChkMassa(bool requisitoApplicabile, bool richiesta, std::optional<double> massa);
// What a stored ChkMassa says: not asked (Null, 0), passed, failed, or asked without a verdict
// (ChkMassaNonCalcolata, and any code it does not know).
enum class StatoMassa { NonRichiesta, Positiva, Negativa, NonCalcolata };
StatoMassa LeggiStatoMassa(const QVariant& chkMassa);
// Minimum areal mass of the check, kg/m2.
constexpr double MassaMinimaAmmessa = 230.0;
// The verdict of the surface-mass requirement that the documents print for a structure of that
// kind computed as r (a check asked: ChkMassa above 0): MassaConformeNota of the national
// limits on its mass without plasters and its periodic transmittance, as the verifications
// judge it; empty when not verifiable (a value it needs is not known).
struct RisultatoStrutturaVti;
std::optional<bool> VerdettoMassaStruttura(const QString& tipoStr, const RisultatoStrutturaVti& r);

// Whether the surface-mass requirement applies to a structure of that boundary in the job:
// VerMassaRichiestaNota of the national limits, for the job's zone and sunniest month. When
// that cannot be known (no zone, no irradiance) the check is kept: it is not dropped for a
// value missing.
bool MassaRichiestaVti(const DatiLavoroVti& lavoro, int norma, const QString& tipoTrasm);

// ---- Ground --------------------------------------------------------------------------------

// Effective U values of a structure toward the ground; Valido false: not computed, with the
// reason for the user in Motivo (U then holds zeros and must not be stored as a result).
struct EsitoGround {
    VtiTreU U{};
    bool Valido = false;
    QString Motivo;
};

// A floor toward the ground (UNI EN ISO 13370) from its own U values and surface resistances
// of the three sets (0 hygrothermal, 1 power, 2 energy). The formula alone: the callers leave
// a basement floor without its wall (CodiceM 0) not computed.
EsitoGround VtiUPavimentoControterra(const VtiTreU& uProprie, const VtiDatiGround& dati, double vento,
                                     const VtiTreU& rsi, const VtiTreU& rse);

// A wall toward the ground from its own U values and its basement floor: the floor ("P")
// whose CodiceM is the wall's number, with that floor's stored own U values and ground data.
// Without such a floor, or with a floor that is not a basement (TipoGround 3): not computed.
EsitoGround VtiUMuroControterra(db::Database& lavoro, long numStrMuro, const VtiTreU& uMuro);

// The same from the floor's row already read (TipoGround, Spess_Perim, Condut_Terreno,
// Profondita, Uvti_O, Upot_O, Uccr_O; nullptr when the wall has no floor).
EsitoGround VtiUMuroControterra(const QVariantList* pavimento, const VtiTreU& uMuro);

// Every basement floor's row as above, by the wall number it names (CodiceM > 0), read in one
// query: for each wall the first floor in the order of Codice, the one VtiUMuroControterra
// finds. Empty with the reason in errore when the query fails.
std::map<long, QVariantList> LeggiPavimentiPerMuro(db::Database& lavoro, QString* errore = nullptr);

// ---- The calculation -------------------------------------------------------------------------

struct RisultatoStrutturaVti {
    bool Calcolata = false;             // the engine computed the layers with the climate (VtiCalcolo
                                        // true): the monthly results and the hygrothermal check
    bool UCalcolate = false;            // the thermal values of the layers were computed (with the
                                        // climate, or without it: VtiCalcoloSenzaClima)
    VtiTreU Uproprie{};                 // own U: of the layers, or the typed ones (0 hygro, 1 power, 2 energy)
    std::optional<VtiTreU> Ueffettive;  // ground-equivalent for ground structures; empty: not computed
    QString MotivoNonCalcolata;         // why Ueffettive (or its energy U) is empty, for the user
    bool EnergiaSenzaVento = false;     // the job holds no wind: the energy set's U (Uproprie.energia,
                                        // Ueffettive->energia) and outside resistance are NaN, not computed
    bool SenzaClima = false;            // the job's climate is not set: nothing monthly was computed
                                        // (the energy set's outside resistance is NaN where the
                                        // climate gives it)
    bool ClimaNonImpostato = false;     // SenzaClima for a structure of layers: its hygrothermal
                                        // check (and the energy values the climate gives) not computed
    bool DatiNonValidi = false;         // an input is no value (DatiNonValidiVti) or a value it
                                        // needs is missing (DatiMancantiVti): the engine was
                                        // not run, nothing is computed or judged
    double Spessore = 0;                // m (the typed one for a known transmittance)
    double MassaAreica = 0;             // kg/m2
    // False when the mass is not known (a known transmittance without its typed mass, a
    // structure with no layer computed): MassaAreica and MassaNoInt are then 0 only in
    // name, and are stored as Null.
    bool MassaNota = true;
    double MassaNoInt = 0;              // kg/m2, without plasters (family 5)
    double Permeanza = 0;               // 10^-12 kg/(s m2 Pa)
    double QammDefault = 0;             // admissible condensate of the calculation, kg/m2
    double Qamm = 0;                    // admissible condensate applied (the product's when given), kg/m2
    std::optional<double> YIE;          // periodic transmittance, W/m2K; empty when it cannot be computed
    double FattoreAttenuazione = 0;     // only with YIE
    double Sfasamento = 0;              // hours, only with YIE
    VtiDatiStruttura Struttura;         // the engine's structure record (surface resistances ...)
    // Hygrothermal check (meaningful when Calcolata)
    bool EvaporazioneCompleta = false;
    bool CondensaAmmessa = false;       // Qamm >= MaMax
    bool SuperficieOk = false;          // FRsiComp >= FRsiMax
    double FRsiMax = 0;                 // required factor of the critical month
    double FRsiComp = 0;                // factor of the structure
    QString MeseCritico;
    double MaMax = 0;                   // largest accumulated condensate, kg/m2
    QString MeseMaMax;
    // The inside-humidity inputs that hold no value (UmiditaInternaMancante): the monthly inside
    // vapour pressure (PiMese) is not known, whatever the engine holds, nor anything that rests
    // on it (the surface and interstitial condensation and their verdicts: "Non verificabile").
    QStringList UmiditaMancante;
    // The hygrothermal check was computed: the layers with the climate and the inside humidity.
    bool VerificaVtiCalcolata() const { return Calcolata && UmiditaMancante.isEmpty(); }
    // Verdicts as stored
    int ChkVTI = 0;
    QString MotivoVti;                  // MotivoVTI: why a check asked was not judged (see ChkVTI)
    int ChkMassa = 0;
    StratiAlimentati Strati;
};

// The message that tells the user the job's climate has not been set (icon "!"), shown once
// per save of the structure editor and once per recalculation: what was computed and what was
// not.
QString MessaggioClimaNonImpostato();

// Computes one structure: VtiRestart with the job's wind and increases, VtiSetStrutt,
// VtiSetUmidita, the layers (none for a known transmittance), VtiCalcolo, the verdicts and the
// effective U values (ground correction of floors; walls toward the ground through their
// basement floor, read from `lavoro`). norma is the rule stage the mass check follows (the
// job's, or 2 for the verifications). The engine keeps the structure for its readers.
RisultatoStrutturaVti VtiCalcolaStruttura(modVTI& motore, db::Database& lavoro, const DatiStrutturaVti& struttura,
                                          const std::vector<StratoVti>& strati, const DatiLavoroVti& datiLavoro,
                                          int norma);

} // namespace bv
