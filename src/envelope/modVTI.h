#pragma once
// The hygrothermal engine: one opaque structure at a time, described layer by layer from the
// inside outwards, computed against the job's monthly climate.
//
// Call order for one job and one structure:
//   VtiLoadClima (once per job and whenever its climate changes)
//   VtiRestart    (wind speed and the job's conductivity increases)
//   VtiSetStrutt  (starts a new structure; every result of the previous one is cleared)
//   VtiSetUmidita (internal vapour pressures; after VtiSetStrutt, before the layers)
//   VtiAddStrato  (once per layer, innermost first)
//   VtiCalcolo    (runs the calculation)
// then any reader below, until the next VtiSetStrutt. The program's application object owns
// the instance the program uses and hands it to whoever computes; tests make their own.

#include "envelope/VtiGround.h"
#include "envelope/VtiTipi.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace bv {

// Pressure profile of one calculation period for the graphs: element 0 is the internal air,
// element 1 the internal surface, then one element per position, then the external air
// twice (distances in mm, pressures in Pa, condensate in g/m²).
struct VtiProfiloPressione {
    std::vector<double> Distanze;
    std::vector<double> Pressioni;
    std::vector<double> Saturazione;
    std::vector<double> Condensa;
};

// Whether a climate holds what the calculation needs: both monthly rows, every month a number,
// the vapour pressure above 0.
bool ClimaVtiImpostato(const VtiClima& clima);

class modVTI {
public:
    modVTI() = default;

    // --- Set-up --------------------------------------------------------------------------

    // Loads the job's climate: monthly mean outside temperature and vapour pressure (a row
    // that is absent leaves the previous values) and the heating seasons of the zones; then
    // the winter (October-April) and annual mean temperatures.
    void VtiLoadClima(const VtiClima& clima);
    // The climate last loaded, with the job values that came with it.
    const VtiClima& VtiClimaLavoro() const { return m_clima; }
    // Whether the last load brought a climate to compute on: both monthly rows (Tmed and
    // Pvap) with all twelve months filled, and a vapour pressure above 0 in every month. A
    // job whose climate has never been set (the rows of a new job are empty) gives false,
    // and its structures are not computed.
    bool VtiClimaImpostato() const { return m_climaImpostato; }

    // The job's mean wind speed (m/s) and the percentages of the materials' conductivity
    // increase applied to insulating and to other materials.
    void VtiRestart(double ventoMedio, int maggIsolanti, int maggNonIsolanti);
    // The same with the job's wind as it holds it (DatiLavoroVti::Vento_Med). A wind the job does
    // not hold runs the engine at 0 m/s so that the rest of the structure is computed, and
    // VtiEnergiaSenzaVento tells which results came from that wind: the caller carries them
    // as not computed (the climate window names the wind as missing).
    void VtiRestart(std::optional<double> ventoMedio, int maggIsolanti, int maggNonIsolanti) {
        VtiRestart(ventoMedio.value_or(0.0), maggIsolanti, maggNonIsolanti);
        m_ventoNoto = ventoMedio.has_value();
    }
    // Whether the energy set's outside resistance of the structure last computed (and so its
    // energy U) came from a wind the job does not hold.
    bool VtiEnergiaSenzaVento() const { return !m_ventoNoto && m_struttura.RseCcrDalVento; }
    // Whether the job's wind is known (false after VtiRestart with an empty wind).
    bool VtiVentoNoto() const { return m_ventoNoto; }

    // Starts a new structure and fills its monthly boundary conditions.
    // tipoTeURest: 0 monthly mean outside temperature and vapour pressure, 1 fixed temperature
    // with saturated air, 2 fixed temperature and relative humidity. Returns false when
    // tipoTeURest is none of these (the monthly means are then used).
    bool VtiSetStrutt(const QString& zonaClimatica, double tempOutAdottata, const QString& tipoStr,
                      const QString& tipoTrasm, double tempInterna, double tempEsterna, double umiditaRelAmm,
                      int tipoTeURest, double tempEstVTI, double umiditaRelVTI, double resSupInterna,
                      double resSupEsterna);

    // Internal vapour pressure of every month by criterion: 0 vapour concentration class,
    // 1 constant relative humidity, 2 vapour production with constant air change, 3 vapour
    // production with air change depending on the outside temperature. Returns false when the
    // production data are refused (volume or air change not above 0): the message is shown
    // once for the structure (twelve identical boxes, one a month, would tell nothing more),
    // naming it when struttura is given ("M3"), and the months take the outside vapour pressure.
    bool VtiSetUmidita(int criterio, double classeConcVap, double umiditaCost, double portataVap, double volumeVap,
                       double ricambioCost, double ricambioVar, const QString& struttura = {});

    // One layer, innermost first: material code, thickness (mm), conductivity (W/(m K)),
    // vapour resistance factor µ, density (kg/m³), the material's conductivity increase (%),
    // material family code, specific heat capacity (kJ/(kg K)).
    // numeroStrato: the layer's number in the stored rows (Strato), kept so that VtiDatiStrato
    // finds it even when the caller left some rows out; 0 when not known.
    void VtiAddStrato(const QString& codMateriale, double spessore, double conduttivita, double permeanza50,
                      double massaVol, int maggiorazione, long codFamiglia, double capacitaTerm,
                      int numeroStrato = 0);

    // Runs the calculation. u: transmittances of the hygrothermal, power and energy set;
    // spessore in m; massa = MassaAreica; permeanza = Permeanza; qamm: admissible condensate
    // in kg/m². Returns false when the structure cannot be computed (no layer, or a special
    // layer on the inner side): u, spessore, massa and permeanza are then 0 and qamm keeps the
    // caller's value.
    bool VtiCalcolo(VtiTreU& u, double& spessore, double& massa, double& permeanza, double& qamm);
    // What needs no monthly climate (a job whose climate is not set): the resistances of the
    // three sets with the ventilated-layer reduction, the U values, thickness, mass,
    // permeance and the periodic transmittance, as VtiCalcolo computes them. What the climate
    // gives is not computed: the energy set's outside resistance where it comes from the
    // winter mean temperature and the wind (RseCcr, RtotCcr, u.energia and the periodic
    // transmittance are then NaN), and every monthly result and the condensation checks
    // (VtiCalcolata stays false). Returns false as VtiCalcolo does.
    bool VtiCalcoloSenzaClima(VtiTreU& u, double& spessore, double& massa, double& permeanza);

    // --- Records -------------------------------------------------------------------------

    VtiDatiStruttura VtiGetStruttura() const { return m_struttura; }
    // True when the structure held was computed (VtiCalcolo returned true since the structure
    // was set): only then do the readers below give results rather than empty records.
    bool VtiCalcolata() const { return m_calcolata; }
    VtiDatiMensili VtiGetMensili() const { return m_mensili; }

    // The layer with that number in the structure's layer rows; elemento receives its
    // position in Strati (1-based) and struttura a copy of the structure record. When the
    // layers were added with their numbers the lookup goes by number (a row that was not fed,
    // such as a layer of thickness 0, gives empty); otherwise by position, a ceiling's rows
    // being fed in reverse order. Empty for a number out of range.
    std::optional<clsVtiStrato> VtiDatiStrato(int numeroStrato, VtiDatiStruttura& struttura, int& elemento) const;

    // --- Surface condensation summary and rows ------------------------------------------

    // Summary of the whole check. Returns true when the evaporation is complete (no
    // condensate left at the end of September). Margins are saturation pressure minus vapour
    // pressure (Pa): anywhere in the structure over the year, and at the internal surface
    // over October-April.
    bool VtiDatiCond(double& fRsiMax, double& fRsiComp, QString& meseCritico, double& maMax, QString& meseMaMax,
                     double& margineMinimo, double& margineSuperficie) const;
    // The same without the margins, which take a pass over every position and month.
    bool VtiDatiCond(double& fRsiMax, double& fRsiComp, QString& meseCritico, double& maMax, QString& meseMaMax) const;

    // Rows of the surface check, October to April; restart true starts again from October.
    // Keys: "Mese", "Tint", "Test", "Pint", "Pest", "Pamm", "Tamm", "fRsi", "AumUm".
    bool VtiCondSup(VtiRiga& riga, bool restart);

    // Upper-case Italian month name of an engine month index (0 = "OTTOBRE"); "" out of range.
    static QString VtiNomeMese(int mese);

    // --- Interstitial condensation rows and graph data -----------------------------------

    // Rows of the calculation periods. Keys: "Mese", "Tint", "Test", "Uint", "Uest", "Gc",
    // "Ma", "Giorni" (Null for a whole month), "Stato".
    bool VtiCondInt(VtiRiga& riga, bool restart);
    // Rows of the positions of one period (1-based). Keys: "Punto", "Dist", "Gc", "Ma",
    // "Pvap", "Psat".
    bool VtiDistCond(int periodo, VtiRiga& riga, bool restart);

    int VtiNumPeriodi() const { return static_cast<int>(m_periodi.size()); }
    // Number (1-based) of the first period of a month; 0 when there is none.
    int VtiPeriodoMese(int mese) const;
    // Condensate in the whole structure at the end of a period, g/m²; 0 out of range.
    double VtiCondPer(int periodo) const;
    // Label, first and last day (0 and 0 for a whole month), condensate at the start and at
    // the end (g/m²) of a period; returns its month index (-1 out of range).
    int VtiDatiPeriodo(int periodo, QString& etichetta, double& primoGiorno, double& ultimoGiorno,
                       double& condensaInizio, double& condensaFine) const;

    // Temperature profile of a month: N + 5 values (internal air twice, the inner face of each
    // layer, the external surface, the external air twice), paired with VtiScaleGrafici's
    // layer boundaries.
    std::vector<double> VtiGrafTemp(int mese) const;
    VtiProfiloPressione VtiGrafPress(int periodo) const;
    VtiScale VtiScaleGrafici() const;
    VtiTabellaMensile VtiTabMensile() const;

    // --- Read-only views of the calculation ----------------------------------------------

    const std::vector<clsVtiStrato>& Strati() const { return m_strati; }
    const std::vector<clsVtiPosiz>& Posizioni() const { return m_posizioni; }
    const std::vector<clsVtiMese>& Periodi() const { return m_periodi; }
    const VtiMesi& TseMese() const { return m_tseMese; }

private:
    void azzeraRisultati();
    // The energy set's outside resistance from the wind, where set-up left it to compute (-1).
    void rseDalVento();
    // The outputs of a calculation: cleared before it (with the vectors), read from the
    // structure after it.
    void azzeraUscite(VtiTreU& u, double& spessore, double& massa, double& permeanza);
    void leggiUscite(VtiTreU& u, double& spessore, double& massa, double& permeanza) const;
    void riduzioneVentilata();
    bool tempMese();
    void distInt();
    void pressione();
    void iterCondensa(int mese);
    void press12(int mese, int inizio, int fine);
    void derivata(int mese);
    int fineCond(clsVtiMese& periodo) const;
    // Empties m_periodi, keeping the storage of their records for the next ones.
    void riponiPeriodi();
    double calcolaGcMa();
    void trasmPeriodica();
    bool inStagione(int mese) const;

    clsVtiPosiz& pos(int j) { return m_posizioni[static_cast<std::size_t>(j - 1)]; }
    const clsVtiPosiz& pos(int j) const { return m_posizioni[static_cast<std::size_t>(j - 1)]; }

    VtiDatiStruttura m_struttura;
    VtiDatiMensili m_mensili;
    VtiClima m_clima;
    std::vector<clsVtiStrato> m_strati;
    std::vector<clsVtiPosiz> m_posizioni;
    std::vector<clsVtiMese> m_periodi;
    // The storage of earlier periods' records, handed to new ones.
    std::vector<std::vector<clsVtiPosCond>> m_riservaPosD;
    // Glaser's working arrays of the structure, by position (1-based; see pressione).
    struct LavoroGlaser {
        std::vector<double> Eq;   // equivalent air thickness from the inside, m
        std::vector<double> SatMesi; // saturation pressure, Pa: 12 rows (months) of Eq.size() positions
        std::vector<double> P;    // vapour pressure, Pa
        std::vector<double> Cond; // condensate, kg/m2
        std::vector<double> Der;  // rate of the period, kg/(m2 day); -1 marks a plane not yet rated
    } m_glaser;
    VtiMesi m_tseMese{};
    std::array<bool, 12> m_stagione{};
    bool m_periodicaMancante = false; // a layer of the chain lacks density or heat capacity
    bool m_climaImpostato = false;
    bool m_ventoNoto = true;          // the job holds its mean wind speed
    bool m_calcolata = false;         // the last VtiCalcolo since the structure was set succeeded
    bool m_senzaClima = false;        // VtiCalcoloSenzaClima is running
    int m_contatoreSup = 7;
    int m_contatoreInt = 0;
    int m_contatoreDist = 0;
};

} // namespace bv
