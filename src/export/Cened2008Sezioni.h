#pragma once
// The sections of the CENED 2008 document, each a text of whole lines ending with CR LF:
// the building, administration, use category and context sections, the envelope, rooms and
// plant sections, and the constant closing sections the receiving software fills itself.
//
// The sections read nothing themselves: the export reads the job into the typed records
// below (Cened2008Lettura.h) and hands them over, so a section is a pure function of its
// record and every value the job lacks is written empty and noted where it is written.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace bv::cened2008 {

// The line end of the file.
inline const QString Acapo = QStringLiteral("\r\n");

// A value the job lacks, as the user is told it: where (the building or the zone), which
// element of the file, and what was written in its place.
struct Avviso {
    QString dove;      // "Edificio" or "Zona 2"
    QString elemento;  // the element of the file ("Anno_costruzione")
    QString motivo;    // "anno di costruzione non indicato: scritto \"-\""
    QString Testo() const;
};
using Avvisi = std::vector<Avviso>;

// What the first sections write, as read from the job for the zone (0 the building).
struct DatiEdificio {
    long zona = 0;
    QString dove;                        // "Edificio" or "Zona <NR_ZONA>"
    QString caption;                     // the job file's name without folder and extension
    std::optional<long> nrZona;          // the zone's number (zone export only)
    QString siglaProvincia;              // the job's province abbreviation
    std::optional<QString> provincia;    // its name in the climate archive; missing when not found
    QString motivoProvincia;             // why the name is missing
    QString comune;                      // the job's municipality, as stored
    QString indirizzo;
    QString committente;
    QString categoria;                   // the job's DPR 412 category text
    std::optional<double> variazioneTemp;// Var_Temp_x_Sit_Amb; missing when Null
    std::optional<QString> annoCostruzione; // the plant row's DatiAnnoC; missing when Null
    std::optional<QString> direttoreLavori; // "Cognome Nome" of role RT_DirIso; missing without a row
    std::optional<QString> progettista;     // the same for role RT_PrgIso
    int interventoLomb = 0;              // the Lombardia intervention of the zone (NL_Appl)
};

// The use category of the format: id, code and description for a category text of the job
// (trimmed and cut before " - "). A text outside the table gives no id, the cut text as code
// and an empty description.
struct CategoriaCened {
    std::optional<int> id;
    QString codice;
    QString descrizione;
};
CategoriaCened CategoriaUso(const QString& categoria);

// The urban context by the temperature variation of the site: "2" "Centro citta`" above -0.5,
// "3" "Periferia" above -1.5, else "4" "Campagna".
struct ContestoCened {
    QString id;
    QString descrizione;
};
ContestoCened Contesto(double variazione);

// The sections <edificio> to </ristrutturazioni>. Values the record lacks are written as the
// format's empty value ("-" for the year of construction) and noted in avvisi.
QString Cened_Edificio(const DatiEdificio& dati, Avvisi& avvisi);

// ---- Opaque and glazed envelope -------------------------------------------------------

// One elevation row of the zone's rooms (or of the building's elevations), in elevation order.
struct RigaElevazione {
    QString tipo;                      // TIPO_ELEMENTO: "M", "P", "S", "W", "F", "Z", ...
    long elemento = 0;                 // ID_ELEMENTO
    QString orientamento;              // ORIENTAMENTO, Null read as ""
    std::optional<double> superficie;  // SUPERF_CALC; negative: a deduction; missing when Null
};

// One group of opaque elements: kind, structure number and orientation. Kind "m" is the wall
// or box part of window modules, whose area comes with the group; "M", "P", "S" get theirs from
// the elevation rows (AreeOpache).
struct GruppoOpaco {
    QString tipo;
    long numero = 0;
    QString orientamento;
    std::optional<double> superficie = 0.0;  // missing when an elevation row of the group has no area
    bool strutturaTrovata = true;            // the structure exists among the opaque structures
    QString descrizione;
    QString confine;                         // TipoTrasm: "A", "N", "G", "T", "U"
    std::optional<double> u;                 // Uccr
    std::optional<int> colore;
    std::optional<double> inclinazione;      // missing: the kind's own exposure
};

// Adds to the groups of kind "M", "P", "S" the net area of their elevation rows: a negative row
// (not of kind "Z") is a deduction taken from the next element with a positive area, which never
// goes below 0; a group with a row without area becomes missing.
void AreeOpache(std::vector<GruppoOpaco>& gruppi, const std::vector<RigaElevazione>& righe);

// One group of glazed elements (window type and orientation) with what its lines need.
struct GruppoTrasparente {
    long finestra = 0;
    QString orientamento;
    std::optional<double> superficie;     // missing when its elevation rows have no area
    QString descrizione;
    std::optional<double> ug;             // the window type's glass U (U_G)
    std::optional<double> uw;             // Uw of the window's frames; missing without frames
    int vetri = 0;                        // panes of the frames; 0 without frames
    std::optional<double> uTelaio;        // U_T of the first frame
    std::optional<double> perimetroSuArea;// Lg / S_Def of the first frame
    std::optional<double> g;              // F_Trasm of the first frame
    std::optional<std::array<double, 12>> irraggiamento;  // of the orientation, by month
};

struct DatiInvolucro {
    QString dove;
    std::vector<GruppoOpaco> opachi;
    std::vector<GruppoTrasparente> trasparenti;
    std::optional<double> variazioneTemp;  // Var_Temp_x_Sit_Amb; missing when Null
};

// The orientation of the format: text written ("Sud", "Nord/Est", ...) and the climate row of
// the glazed elements ("H_180"); an unknown code gives no text and no row.
struct OrientamentoCened {
    QString testo;
    QString variabile;
};
OrientamentoCened Orientamento(const QString& codice);

// The surroundings of an opaque element by its boundary code; no id for a code outside the table.
struct ConfineCened {
    std::optional<int> id;
    QString descrizione;
    double ft = 0;
};
ConfineCened Confine(const QString& codice);

// The context factor of a window by orientation code and temperature variation of the site.
double FattoreContesto(const QString& orientamento, double variazione);

// The glazing of the format by panes: 1 "Singolo" id 1 U 5.9, 2 "Doppio" id 3 U 3.3, 3 or more
// "Triplo" id 6 U 1.8; no glazing for 0 panes (a window without frames).
struct VetraturaCened {
    std::optional<int> id;
    QString testo;
    double u = 0;
};
VetraturaCened Vetratura(int vetri);

// The solar gain factor of a window: context x g x area x (10^6 / 86400 x 0.87 x 0.85).
double FattoreSolareMensile(double contesto, double g, double area);

// The elements inside <involucri_opachi> and <involucri_trasparenti>.
QString Cened_InvOpachi(const DatiInvolucro& dati, Avvisi& avvisi);
QString Cened_InvTrasp(const DatiInvolucro& dati, Avvisi& avvisi);

// ---- Heated rooms, hot water, heating plant ------------------------------------------

struct CaldaiaCened {
    std::optional<int> tipoCombu;       // TIPO_COMBU
    std::optional<QString> tipoCalCa;   // TIPO_CAL_CA (weight class)
    std::optional<QString> ambiInsta;   // AMBI_INSTA (location)
    std::optional<QString> statoCt;     // STATO_CT
    std::optional<QString> carattGen;   // CARATT_GEN_CA
    std::optional<double> pnf, peBr, ppo, pd, pfbs, pf;  // PNF_CA, PE_BR_CA, PPO (W), PD_CA, PFBS_CA, PF_CA (%)
};

struct PompaCaloreCened {
    bool elettrChimica = false;  // ELETTR_CHIMICA not 0
    std::optional<double> cope, copt, tempRif;
};

struct DatiImpianto {
    long zona = 0;
    QString dove;
    QString categoria;                        // general-data DPR 412 category
    // rooms
    std::optional<double> superficieLorda;    // SUPERF_PIANTA_LORDA of the record
    std::optional<double> superficieNetta;    // net floor area of the zone (or building)
    std::optional<double> volumeLordo;
    std::optional<double> volumeNetto;
    std::optional<int> appartamenti;          // 1 for a zone; the building's flats
    std::optional<double> bagni;              // bathrooms (the building: the sum over the zones)
    // hot water
    std::optional<double> rendimentoGenAcs;   // generation efficiency, percent
    QString mancanteGenAcs;                   // without it: the input missing and its zone (or "")
    bool acsNullaDaProdurre = false;          // every need known, nothing to produce: no efficiency
    bool aut35kW = false, ante373 = false, ricircolo = false;
    bool accumulo = false;                    // storage present (the building's row for central hot water)
    std::optional<int> accLitri;
    std::optional<int> tipoComb;
    // heating
    bool genConAcs = false;
    std::optional<int> genScelto;
    std::optional<double> altezza;            // Locali_Default.Altezza
    int piani = 0;                            // rows of igDatiPiano
    std::optional<CaldaiaCened> caldaia;
    std::optional<PompaCaloreCened> pompa;
    std::optional<double> etaRecuperatore;
    std::optional<double> termErogazione;     // TERM_DI_EROGA
    std::optional<double> etaE, etaD, etaC;   // percent
    std::optional<double> tipoRegolaz;        // TIPO_REGOLAZ
};

// Hot-water distribution by the record's flags: system, distribution and loss coefficient k.
struct DistribuzioneAcs {
    QString sistema;
    QString distribuzione;
    double k = 0;
};
DistribuzioneAcs DistribuzioneAcsCened(bool aut35kW, bool ante373, bool ricircolo);

// The hot-water storage class text ("da 50 a 200 litri"); empty for a class outside 0 to 4.
QString ClasseAccumulo(int accLitri);

// The three characters of the boiler code (fuel, weight class, location); three blanks
// without a boiler. A field the boiler lacks gives a blank.
QString CodiceCaldaia(const std::optional<CaldaiaCened>& caldaia);

// The regulation of the heating plant by TIPO_REGOLAZ: system, kind and control efficiency
// (ETA_C / 100 for the codes that take it, capped at 1). Codes outside the table give no texts.
struct RegolazioneCened {
    QString sistema;
    QString tipologia;
    std::optional<double> rendimento;
};
RegolazioneCened Regolazione(int codice, std::optional<double> etaC);

// The flat size class of a mean net area (rounded half to even): 0 under 50, 1 from 50 to
// 119, 2 from 120 to 199, 3 from 200.
int ClasseAppartamento(double areaMedia);

// <ambienti_riscaldati>, <impianto_acs> and <impianto_riscaldamento>.
QString Cened_AmbRisc(const DatiImpianto& dati, Avvisi& avvisi);
QString Cened_ImpRisc(const DatiImpianto& dati, Avvisi& avvisi);

// The constant closing sections (results, technical report, annex E): the same in every file.
QString Cened_Schema();

} // namespace bv::cened2008
