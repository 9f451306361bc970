#pragma once
// Transmittances of structures in contact with the ground (UNI EN ISO 13370), for each of the
// three sets of the hygrothermal engine (0 hygrothermal, 1 power, 2 energy). Lengths in m,
// conductivities in W/(m K), transmittances in W/m²K.

#include <cstddef>

namespace bv {

// The three U values of a structure (W/m²K), or its three surface resistances, one for each set
// of the hygrothermal engine: the hygrothermal check's (Uvti), the design power's (Upot) and
// the energy calculation's (Uccr). A formula applied to the three sets alike takes them by the
// set's number (0 hygrothermal, 1 power, 2 energy).
struct VtiTreU {
    double igrometrica = 0;
    double potenza = 0;
    double energia = 0;

    double& operator[](std::size_t insieme) { return insieme == 0 ? igrometrica : insieme == 1 ? potenza : energia; }
    const double& operator[](std::size_t insieme) const {
        return insieme == 0 ? igrometrica : insieme == 1 ? potenza : energia;
    }
    bool operator==(const VtiTreU&) const = default;
};

// The four formulas. Data that make a formula meaningless (an area, perimeter, transmittance,
// depth or conductivity of 0, a logarithm of a number that is not positive, an overflow) give 0.
// Slab on ground with edge insulation (posizioneIso 0 none, 1 horizontal, 2 vertical).
double VtiGrApp(double u, double area, double perimetro, double spessPerim, double condTerreno,
                int posizioneIso, double larghIso, double spessoreIso, double condutIso);
// Suspended floor over a ventilated underfloor space, with the set's surface resistances.
double VtiGrAer(double u, double area, double perimetro, double spessPerim, double condTerreno,
                double altezza, double uMuri, double areaAperture, double protezioneVento,
                double vento, double rsi, double rse);
// Floor of a heated basement at depth z.
double VtiGrInt(double u, double area, double perimetro, double spessPerim, double condTerreno, double profondita);
// Wall of a heated basement from the floor's and the wall's layer transmittances (a wall less
// insulated than its floor takes its own equivalent thickness for the floor's).
double VtiGrIntMuro(double uPavimento, double spessPerim, double condTerreno, double profondita, double uMuro);

// Ground data of a floor (fields of StrOpache).
struct VtiDatiGround {
    int TipoGround = 0;        // 1 slab, 2 suspended floor, 3 heated basement; other: none
    double Area = 0;
    double Perimetro = 0;
    double Spess_Perim = 0;
    double Condut_Terreno = 0;
    int Posizione_Iso = 0;     // 0 none, 1 horizontal, 2 vertical (a negative value counts as 0)
    double Largh_Iso = 0;
    double Spessore_Iso = 0;
    double Condut_Iso = 0;
    double Altezza = 0;
    double Trasmittanza = 0;
    double Area_Aperture = 0;
    double Protezione_Vento = 0;
    double Profondita = 0;
};

// Fills the three results of a floor from its layer transmittances and surface resistances of
// the three sets. For a TipoGround other than 1, 2 and 3 the results are not touched.
// Returns true only when every set was computed from meaningful data (a ground type is given
// and no result came out as 0 because of missing or invalid data): a false answer means that
// the results must not be taken as the floor's transmittances.
bool VtiGroundPav(const VtiTreU& u, const VtiDatiGround& dati, double vento, const VtiTreU& rsi,
                  const VtiTreU& rse, VtiTreU& risultato);

// Fills the three results of the wall of a heated basement from the floor's layer
// transmittances and data (only for a floor of type 3; otherwise the results are not
// touched). Returns true as VtiGroundPav does.
bool VtiGroundMuro(const VtiTreU& uPavimento, int tipoGround, double spessPerim, double condTerreno,
                   double profondita, const VtiTreU& uMuro, VtiTreU& risultato);

} // namespace bv
