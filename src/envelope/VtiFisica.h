#pragma once
// Physics of the hygrothermal engine that needs no engine state: surface and air-layer
// resistances, the conductivity increase, the special case of a material code and the
// periodic heat-transfer matrices (24-hour period).

#include <QString>

#include <array>
#include <cstdint>

namespace bv {

// Special case of a layer from its material code: the number written after the first
// character, to the nearest whole number; 0 for a text that is not a number and for a
// number outside 1-100 (codes above 100 are ordinary materials).
int VtiCasoParticolare(const QString& codMateriale);

// Thermal resistance of an air layer of the given special case (1-6, by heat-flow direction:
// 1/4 upward, 2/5 downward, 3/6 horizontal) and thickness in µm, without any reduction for
// ventilation.
double VtiIntercapedini(int caso, std::int64_t spessore6);

// External surface resistance of the energy set from the mean winter outside temperature
// and the mean wind speed: 1 / (4 x 0.9 x 5.67e-8 x (θ + 273)³ + 4 + 4 v).
double VtiRseEnergia(double teMediaInverno, double ventoMedio);

// Surface resistances of the power set and of the energy set by structure kind and boundary
// code. An energy-set external resistance of -1 means "computed from the wind".
struct VtiResistenzeSuperficiali {
    double RsiPot = 0;
    double RsiCcr = 0;
    double RsePot = 0;
    double RseCcr = 0;
};
VtiResistenzeSuperficiali VtiResSup(const QString& tipoStr, const QString& tipoTrasm);

// Conductivity increase: the layer's conductivity already holds the material's increase
// (maggiorazione, %); the returned factor k removes it and applies the job's percentage of it
// (maggIsolanti for conductivities up to 0.3 W/(m K), maggNonIsolanti above).
double VtiMaggCond(double conduttivita, int maggiorazione, int maggIsolanti, int maggNonIsolanti);

// Periodic heat-transfer matrix in the eight-element layout: real parts of Z11, Z12, Z21,
// Z22, then the imaginary parts in the same order.
using VtiMatrice = std::array<double, 8>;

void VtiProdComplesso(double a, double b, double c, double d, double& re, double& im);
VtiMatrice VtiProdMatrici(const VtiMatrice& sinistra, const VtiMatrice& destra);
// Argument in radians, in (-π, π].
double VtiArgComplesso(double re, double im);
double VtiSinh(double x);
double VtiCosh(double x);

VtiMatrice VtiMatriceIdentita();
// Matrix of a pure resistance (a surface, or an air layer).
VtiMatrice VtiMatriceResistenza(double resistenza);
// Matrix of a homogeneous layer: thickness in m, conductivity W/(m K), density kg/m³,
// specific heat capacity kJ/(kg K). Period 86400 s.
VtiMatrice VtiMatriceOmogeneo(double spessore, double conduttivita, double massaVol, double capacitaTerm);

// Periodic thermal transmittance from the whole chain Z = Zse x Zn ... Z1 x Zsi.
struct VtiRisultatoPeriodico {
    double Yie = 0;          // modulus, W/m²K
    double Sfasamento = 0;   // hours, in (-24, 0]
};
VtiRisultatoPeriodico VtiTrasmPeriodicaDaMatrice(const VtiMatrice& catena);

} // namespace bv
