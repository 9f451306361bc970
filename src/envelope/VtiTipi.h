#pragma once
// Records, layers, positions and periods of the hygrothermal engine (modVTI), and the plain
// climate data it is loaded with.
// Months: every monthly array has twelve elements, index 0 = October ... 11 = September; the
// seven months 0 to 6 (October to April) are the months of the surface-condensation check.
// Units: °C, Pa, m²K/W, W/(m K), kg/m³, kJ/(kg K), kg/m² (g/m² where a member says so);
// thicknesses in µm where a name ends in "6", otherwise in m.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace bv {

using VtiMesi = std::array<double, 12>;

// Index 0 = October for a calendar month 1 = January ... 12 = December.
constexpr int VtiIndiceMese(int meseCalendario) {
    return meseCalendario >= 10 ? meseCalendario - 10 : meseCalendario + 2;
}

// Heating season of a climatic zone (a row of Dpr412ZoneClima): calendar months of the first
// and the last day. A zone whose season has no limit has both months at 0.
struct VtiStagioneZona {
    QString Zona;
    int MeseInizio = 0; // 1-12, 0 = no limit
    int MeseFine = 0;   // 1-12, 0 = no limit
};

// The job's climate as the engine needs it. The monthly rows are in engine order (index
// 0 = October); an absent row leaves the engine's previous values in place.
struct VtiClima {
    std::optional<VtiMesi> Tmed; // row "Tmed" of Dati_Climatici, °C
    std::optional<VtiMesi> Pvap; // row "Pvap" of Dati_Climatici, Pa
    // A row was found with months left empty (read as 0): the climate has not been set.
    bool MesiMancanti = false;
    // Heating seasons of the climatic zones (rows of Dpr412ZoneClima), replaced at every load;
    // a zone without a row is treated as a zone whose season has no limit.
    std::vector<VtiStagioneZona> Stagioni;
    // The job's values of Dati_Comune and Calcoli that the drivers hand to VtiSetStrutt (zone,
    // adopted outside design temperature) and VtiRestart (wind, increases). The engine keeps
    // them for its callers (VtiClimaLavoro) and does not apply them by itself.
    QString Zona_Climatica;
    std::optional<double> Temp_Out_Adottata; // empty while the job holds none
    std::optional<double> Vento_Med;          // m/s; empty while the job holds none
    int Magg_Isolanti = 100;
    int Magg_NonIsolanti = 100;
};

// The structure record.
struct VtiDatiStruttura {
    QString TipoStr;             // "M" wall, "P" floor, "S" ceiling
    QString TipoTrasm;           // boundary code
    std::int64_t SpessoreTot6 = 0;
    double MassaAreica = 0;
    double MassaNoInt = 0;       // without the layers of material family 5
    int CasoMax = -1;
    int StratoVentDebole = 0;    // first slightly ventilated air layer (1-based), 0 none
    int StratoVentForte = 0;     // first strongly ventilated air layer (1-based), 0 none
    double RtotVti = 0;
    double RsiVti = 0;
    double RseVti = 0;
    double RseVtiOrig = 0;
    double RtotPot = 0;
    double RsiPot = 0;
    double RsePot = 0;
    double RsePotOrig = 0;
    double RtotCcr = 0;
    double RsiCcr = 0;
    double RseCcr = 0;           // -1 during set-up: still to be computed
    bool RseCcrDalVento = false; // RseCcr was computed from the job's wind
    double RseCcrOrig = 0;
    double SdTot = 0;
    double Permeanza = 0;        // 10^-12 kg/(s m² Pa)
    int StratiInt = 0;
    std::int64_t PosizFine = 0;
    // Periodic thermal transmittance. When it cannot be computed (no layers, or a layer in
    // the chain without density or heat capacity) TrasmPeriodicaCalcolata is false and the
    // three values are NaN, so that no comparison with a limit can pass on them.
    double Yie = 0;
    double FattoreAttenuazione = 0;
    double Sfasamento = 0;       // hours, in (-24, 0]
    bool TrasmPeriodicaCalcolata = false;
};

// The monthly record.
struct VtiDatiMensili {
    double Vento_Med = 0;
    int Magg_Isolanti = 0;
    int Magg_NonIsolanti = 0;
    double TeMediaAnno = 0;
    double TeMediaInverno = 0;
    VtiMesi Tmed{};
    VtiMesi Pvap{};
    double TuProgetto = 0;
    int TiProgetto = 0;
    VtiMesi TeMese{};
    VtiMesi TiMese{};
    VtiMesi PiMese{};
    VtiMesi PeMese{};
    VtiMesi PsatTiMese{};
    VtiMesi PsatTeMese{};
    double MaMax = 0;
    int MeseMaMax = 3;
    VtiMesi GcMese{};
    VtiMesi MaMese{};
    std::array<int, 12> NumPeriodiMese{};
    double PMaxGrafico = 0;
    double TMaxGrafico = 0;
    double TMinGrafico = 0;
    std::array<double, 7> TsiMin{};
    std::array<double, 7> FRsiMin{};
    std::array<double, 7> FRsi{};
    double FRsiComp = 0;
    double FRsiMax = 0;
    int MeseCritico = -1;        // -1: no month requires a positive factor
    long UmiditaRelAmm = 0;
    int AumentoUmid = 0;
};

// One layer (element of Strati).
struct clsVtiStrato {
    int NumeroStrato = 0;        // Strato of the stored layer row; 0 when the caller gave none
    int CasoPartic = 0;          // 0 material; 1-3 unventilated, 4-6 slightly ventilated, 7 strongly ventilated air layer
    std::int64_t Spessore6 = 0;
    double Permeabilita = 0;
    double Conduttivita = 0;
    double ConduttivitaCP = 0;
    double ConduttivitaCCR = 0;
    double ConduttivitaCCRCP = 0;
    int Maggiorazione = 0;
    double MassaVol = 0;
    double CapacitaTerm = 0;
    double Qamm = 0;             // g/m²
    double ResTerm = 0;
    double ResTermFEN = 0;
    double ResTermPOT = 0;
    double ResTermCCR = 0;
    double ResTermOriginal = 0;
    double ResTermFENOriginal = 0;
    double ResTermPOTOriginal = 0;
    double ResTermCCROriginal = 0;
    double SpessoreEq = 0;
    VtiMesi Temperatura{};       // at the inner face
    VtiMesi PresStra{};          // at the outer face
    VtiMesi PresSatStra{};
    std::array<double, 8> Zeta{}; // Re Z11, Z12, Z21, Z22, then Im of the same
    double Condensa = 0;         // kg/m² held in the period of largest accumulation

    void TemperatSet(int mese, double valore) { Temperatura[static_cast<std::size_t>(mese)] = valore; }
    void PrStrSet(int mese, double valore) { PresStra[static_cast<std::size_t>(mese)] = valore; }
    void PrSatStrSet(int mese, double valore) { PresSatStra[static_cast<std::size_t>(mese)] = valore; }
    void ZetaSet(int indice, double valore) { Zeta[static_cast<std::size_t>(indice)] = valore; }
};

// A calculation position (element of Posizioni; position 1 is the internal surface).
struct clsVtiPosiz {
    double DistInt = 0;
    double DistIntEq = 0;
    double DistInStrato = 0;
    int StratoLeft = 1;
    VtiMesi Pressione{};
    VtiMesi PressioneSat{};

    void PressSet(int mese, double valore) { Pressione[static_cast<std::size_t>(mese)] = valore; }
    void PressSatSet(int mese, double valore) { PressioneSat[static_cast<std::size_t>(mese)] = valore; }
};

// State of a position at the end of a period.
struct clsVtiPosCond {
    double Condensa = 0;  // kg/m²
    double Derivata = 0;  // kg/(m² day); -1 marks a plane not yet rated
    double Pressione = 0; // Pa
};

// A calculation period (one month or a part of it).
struct clsVtiMese {
    int Mese = 0;
    float Day_Begin = 0;
    float Day_End = 30;
    float GcPer = 0;
    float MaPer = 0;
    std::vector<clsVtiPosCond> PosD; // element 0 = position 1

    void DimPos(int n) { PosD.assign(static_cast<std::size_t>(n), clsVtiPosCond{}); }
};

// A row of the result lists: values under keys, in insertion order.
class VtiRiga {
public:
    void clear() {
        m_chiavi.clear();
        m_valori.clear();
    }
    void add(const QString& chiave, const QVariant& valore) {
        m_chiavi.append(chiave);
        m_valori.append(valore);
    }
    QVariant value(const QString& chiave) const {
        const qsizetype i = m_chiavi.indexOf(chiave);
        return i < 0 ? QVariant() : m_valori.at(i);
    }
    bool contains(const QString& chiave) const { return m_chiavi.contains(chiave); }
    const QStringList& keys() const { return m_chiavi; }
    qsizetype size() const { return m_chiavi.size(); }

private:
    QStringList m_chiavi;
    QVariantList m_valori;
};

// Axis ranges of the hygrothermal graphs.
struct VtiScale {
    std::vector<float> Confini; // layer boundaries, mm: -20, 0, 0, cumulated thicknesses, total, total + 20
    double TMin = 0;
    double TMax = 0;
    double PMax = 0;
    double MaMax = 0;    // g/m²
    double EvapMax = 0;  // g/m²
};

// Temperatures and pressures at every layer interface for every month.
// Quantity 0 temperature, 1 vapour pressure, 2 saturation pressure; point -1 internal air,
// 0 internal surface, k the outer face of layer k (N the external surface), N + 1 external air.
class VtiTabellaMensile {
public:
    VtiTabellaMensile() = default;
    explicit VtiTabellaMensile(int strati) : m_strati(strati), m_valori(static_cast<std::size_t>(3 * 12 * (strati + 3)), 0.0) {}
    int strati() const { return m_strati; }
    double valore(int grandezza, int mese, int punto) const { return m_valori[indice(grandezza, mese, punto)]; }
    void imposta(int grandezza, int mese, int punto, double v) { m_valori[indice(grandezza, mese, punto)] = v; }

private:
    std::size_t indice(int grandezza, int mese, int punto) const {
        return static_cast<std::size_t>((grandezza * 12 + mese) * (m_strati + 3) + punto + 1);
    }
    int m_strati = 0;
    std::vector<double> m_valori;
};

} // namespace bv
