#pragma once
// The heat balance of a job's zones, month by month: heating season, transmission and
// ventilation losses, internal and solar gains, time constant and utilisation factor, heating
// and cooling need; the zones' design load. The first step of a recalculation; hot water, the
// plant and primary energy follow (calc/impianto).
//
//   DatiBilancio d = LeggiDatiBilancio(lavoro);      // the job's inputs as stored
//   RisultatiBilancio r = CalcolaBilancio(d);         // every value, or the refusals
//   ScriviBilancio(lavoro, r);                        // in the caller's transaction
//
// Energies MJ, powers W, temperatures degrees C.

#include "calc/OggettoRifiuto.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bv::db { class Database; }

namespace bv::calc::bilancio {

using Mesi = std::array<double, 12>;
using MesiNoti = std::array<std::optional<double>, 12>;

// The orientations of the job's element rows, in the order of the irradiation rows H_360,
// H_045, ... H_315 and H_000 (the horizontal).
enum Orientamento : int { OrN, OrNE, OrE, OrSE, OrS, OrSO, OrO, OrNO, OrOrizzontale, NumeroOrientamenti };

// ---- The inputs, as stored (Null = missing) ---------------------------------------------------

// The inputs' numbers are as stored: a value that is not finite is kept, and refused as
// impossible where it is used.

// What the balance takes of a structure or a window type whose own stored values are all
// admitted, worked out once when the job is read (PreparaElementi); one not admitted (pronto
// false) is checked at each use instead, each refusal named.
struct ElementoPronto {
    bool pronto = false;
    std::int8_t confine = 0;              // the boundary as the balance reads its code
    double u = 0, uProgetto = 0;          // W/(m2 K): winter (a window's with its night shutters) and design
    double resSup = 0, assorbimento = 0;  // opaque: outside surface resistance m2 K/W, solar absorptance
    double gEfficace = 0, tende = 1;      // glazed toward the outside air: g_gl (1 - F_F), summer F_gl
};

struct Struttura {  // StrOpache
    std::optional<double> uccr, upotenza, tEsterna, tEsternaEstate, resSupEsterna;
    std::optional<double> colore;  // the editor's code, as stored
    QString trasm;         // TipoTrasm
    int contributo = 0;    // ContributoInvEst: 2 left out in winter, 1 in summer
    ElementoPronto pronto;
};

struct TipoFinestra {  // Finestre, with its first frame (Telai, lowest Nr_Telaio)
    std::optional<double> uw, hT, oreSchermi, rSchermi, fTende, tOut, tOutEstate;
    QString trasm;  // Tp
    bool conTelaio = false;
    std::optional<double> gn, ag, af;  // the frame's F_Trasm, Ag, Af
    ElementoPronto pronto;
};

struct Modulo {  // Moduli
    long fin = 0, muro = 0, cass = 0;     // the keys as looked up (campi::LeggiChiave)
    QString finScritto, muroScritto, cassScritto;  // as stored when not those numbers exactly, else null
    std::optional<double> hMuro, hCass, pCass;
};

struct Ponte {  // Ponti_T
    std::optional<double> psi, tOut, tOutEstate;
    QString trasm;
};

struct Ombra {  // Ombre: the seasonal factors by orientation
    std::array<std::optional<double>, NumeroOrientamenti> inverno, estate;
};

struct RigaElemento {  // Prospetti_Locali (a job holds many: kept small)
    long id = 0;                          // ID_ELEMENTO as looked up (campi::LeggiChiave)
    const QString* idScritto = nullptr;   // as stored when not id exactly (held by the reading), else none
    long idOmbra = 0;
    QChar tipo;  // M, P, S, F, W, Z (upper case)
    std::int8_t orientamento = -1;  // an Orientamento; -1 none or not known

private:
    bool m_areaNota = false;
    double m_area = 0;

public:
    // The area (a bridge's length), missing when the row has none.
    std::optional<double> Area() const { return m_areaNota ? std::optional<double>(m_area) : std::nullopt; }
    void ImpostaArea(std::optional<double> area) {
        m_areaNota = area.has_value();
        m_area = area.value_or(0);
    }
};
static_assert(sizeof(RigaElemento) <= 40);

// The orientation of a stored code ("N", "NE", ... "OR", any letter case); -1 for another.
int LeggiOrientamento(const QString& codice);

// A part of a room's element toward the outside air (confine "T") other than a floor needs an
// orientation: "Orientamento mancante: elemento <codice> del locale <locale>." when it has
// none, "" otherwise. classe: 'M', 'S', 'P' of a structure, 'F' of a window (a window module's
// parts are asked one by one); confine: the part's TipoTrasm (structure) or Tp (window); codice:
// the room's row ("S3", "W2"). The recalculation and the rooms window's save both ask it.
QString RifiutoOrientamento(QChar classe, const QString& confine, bool orientato, const QString& codice, const QString& locale);

struct Locale {  // Locali_Gen with its Locali_Inv row
    long id = 0;
    // DESCRIZIONE without its blanks (ID_LOCALE as stored when it has none), UTF-8: made a text
    // only for a message (Nome).
    std::string descrizione;
    QString Nome() const { return QString::fromUtf8(descrizione.data(), static_cast<qsizetype>(descrizione.size())); }
    std::optional<double> altezza, superficie;
    std::optional<double> ricambiC, ricambiE, ricambiP;
};

// One season's coefficients of a zone.
struct Coefficienti {
    double hEsterno = 0;     // toward the outside air and the ground, and b U A toward unheated spaces, W/K
    double hAdiacente = 0;   // toward spaces at a fixed temperature, W/K
    double hAdiacenteT = 0;  // sum of U A theta_a of those, W
    double cielo = 0;        // extra flow to the sky, W
    std::array<double, NumeroOrientamenti> sole{};  // effective collecting area per orientation, m2
    double ricambi = 0;      // sum of n V, m3/h
    double hVentilazione = 0;
};

// A zone's rooms and element rows as the balance sums them, room by room in the zone's order.
struct SommeZona {
    Coefficienti inverno, estate;  // ventilation not yet: the sums of the rooms' air changes
    double progettoEsterno = 0, progettoAdiacente = 0, progettoAdiacenteT = 0, ricambiProgetto = 0;  // design load
    std::array<bool, NumeroOrientamenti> orientamentiUsati{};
};

struct Zona {  // Zone
    long id = 0;
    QString nome;  // as the messages name it: NR_ZONA, else ID_ZONA, as stored
    std::optional<double> tempInt, tempIntEstate, apporti, superficieNetta, supEstLorda, volumeLordo, capacitaAreica,
        etaRecupero, etaRecuperoEstate;
    // Its rooms, summed as read (SommaLocale): how many, their sums, and the refusals they gave,
    // in the order found (each room's, then its rows').
    std::size_t numeroLocali = 0;
    SommeZona somme;
    std::vector<std::pair<QString, OggettoRifiuto>> rifiutiLocali;
};

struct LocaleSenzaZona {  // a Locali_Gen row whose ID_ZONA is no zone's
    QString descrizione;
    QString zona;  // its ID_ZONA as stored
};

struct DatiBilancio {
    QString zonaClimatica;  // Dati_Comune.Zona_Climatica
    std::optional<double> gradiGiorno, tempEsternaProgetto, latitudineGradi, latitudineMinuti;
    // The job's inside and adopted outside design temperatures (Dati_Edificio.Temp_Int,
    // Calcoli.Temp_Out_Adottata, as the structure editor reads them): the factor b of an
    // element toward an unheated space follows from them and its space's temperature.
    std::optional<double> tempInternaLavoro, tempEsternaAdottata;
    MesiNoti temperatura;                                         // Dati_Climatici 'Tmed'
    std::array<MesiNoti, NumeroOrientamenti> irraggiamento;       // 'H_360' ... 'H_000'
    bool annullaExtraFlusso = false;                              // Calcoli.AnnullaExtraFl
    std::optional<double> capacitaAreicaPredefinita;              // Locali_Default.CapTareica
    std::vector<Zona> zone;                                       // ID_ZONA > 0, in order, their rooms summed
    std::vector<LocaleSenzaZona> localiSenzaZona;                 // rooms naming no zone of the job
    std::unordered_map<qint64, Struttura> strutture;              // by ChiaveStruttura
    std::unordered_map<long, TipoFinestra> finestre;              // by Fin
    std::unordered_map<long, Modulo> moduli;                      // by Win
    std::unordered_map<long, Ponte> ponti;                        // by P_T
    std::unordered_map<long, Ombra> ombre;                        // by ID
    QString erroreLettura;  // a query that failed: nothing can be computed
};

// The key of a structure: its letter (M, P, S) and number.
inline qint64 ChiaveStruttura(QChar tipo, long numero) {
    // An ASCII letter made upper case in place, any other character by Qt.
    const char16_t c = tipo.unicode();
    const char16_t maiuscola = c < 0x80 ? (c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c) : tipo.toUpper().unicode();
    return (static_cast<qint64>(maiuscola) << 40) + static_cast<qint64>(numero);
}

// Reads the job: the place, the zones and the elements (PreparaElementi), then the zones'
// rooms with their element rows, each room summed into its zone as read (no room nor row is
// held).
DatiBilancio LeggiDatiBilancio(db::Database& lavoro);

// Works out once what the balance takes of each structure and window type of d whose own
// values are all admitted (their ElementoPronto).
void PreparaElementi(DatiBilancio& d);

// Sums one room of zone z with its element rows (in PROGR order) into z, as the balance takes
// them; the elements of d (strutture, finestre, moduli, ponti, ombre) are read already. The
// rooms of a zone are summed in the zone's order (PROGR, then ID_LOCALE).
void SommaLocale(const DatiBilancio& d, Zona& z, const Locale& l, std::span<const RigaElemento> righe);

// ---- The results ----------------------------------------------------------------------------

struct RisultatoZona {
    long idZona = 0;             // 0 for the building
    QString nomeZona;            // the zone's number as the messages give it (Zona::nome); "" gives idZona
    double volumeLordo = 0;
    Mesi giorni{}, temperatura{}, qh{}, ql{};
    // The heating days' terms (0 in a month without heating; the building: the zones' sums,
    // its ratio and factor 0): transmission with the sky term, ventilation, internal and solar
    // gains, MJ; the gain-loss ratio gamma_H and the utilisation factor eta_H,gn (0 when the
    // month loses no heat).
    Mesi qTr{}, qVe{}, qInt{}, qSol{}, glr{}, etaUti{};
    Mesi eGiorni{}, eQt{}, eQv{}, eQi{}, eQse{}, eGlr{}, eEtaUti{};
    std::array<qint64, 12> eQh{}, eQl{}, eQg{};  // whole MJ
    double capacita = 0;          // C_m, J/K
    double coefficiente = 0;      // H_tr + H_ve of winter, W/K
    double costanteTempo = 0;     // h
    double potenzaTrasmissione = 0, potenzaVentilazione = 0;  // design load, W
};

struct RisultatiBilancio {
    std::vector<RisultatoZona> zone;
    RisultatoZona edificio;  // row 0: the zones' sums
    double costanteTempoEdificio = 0;
    QStringList rifiuti;     // when not empty nothing is to be written
    OggettiRifiuti oggettiRifiuti;  // the item each refusal is about
};

RisultatiBilancio CalcolaBilancio(const DatiBilancio& dati);

// Writes the results in the caller's transaction: "" or the error text.
QString ScriviBilancio(db::Database& lavoro, const RisultatiBilancio& risultati);

} // namespace bv::calc::bilancio
