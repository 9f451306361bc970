#pragma once
// Thermal transmittance of windows after UNI EN ISO 10077-1 from the rows the calculation
// program writes: the glazing Ug from its panes and gaps, the frame's Uw from glazing, frame
// and spacer, and a double window (two frames one behind the other) from its two parts and
// the space between them.

#include <QString>

#include <vector>

namespace bv {

namespace db {
class Database;
}

// One frame row (Telai) of a window type; Null fields read as 0.
struct TelaioFinestra {
    int Nr_Telaio = 0;
    double Hi_C = 0, He_C = 0;   // surface heat-transfer coefficients, energy set, W/m2K
    double Hi_P = 0, He_P = 0;   // the same, power set
    int U_TconRL = 0;            // 0: U_T given without surface resistances
    double U_T = 0;              // frame transmittance, W/m2K
    double Ag = 0, Af = 0;       // glazed and frame area, m2
    double Lg = 0;               // glazing edge length, m
    double Kv = 0;               // glass conductivity, W/(m K)
    double S_V1 = 0, S_V2 = 0, S_V3 = 0; // pane thicknesses, mm (0: no pane)
    double R_12 = 0, R_23 = 0;   // gap resistances, m2K/W
    double K_D12 = 0, K_D23 = 0; // spacer linear transmittances, W/(m K)
    double R_interc = 0;         // space between the two frames of a double window, m2K/W
};

// The frame rows of window `fin` in order of Nr_Telaio. U_TconRL is the frame's own when
// given, else the window type's (Finestre.U_TconRL). errore receives the reason of a failed
// read ("" otherwise).
std::vector<TelaioFinestra> LeggiTelaiFinestra(db::Database& lavoro, long fin, QString* errore = nullptr);

// Glazing of one frame: number of panes, resistance of the gaps, spacer transmittance (two
// spacers in series for triple glazing) and resistance of the glass (with Kv of 0 the caller's
// value is kept).
struct VetriTelaio {
    int Vetri = 1;
    double Rgap = 0;
    double Psi = 0;
    double Rvetro = 0;
};
VetriTelaio Fin_VetriTelaio(const TelaioFinestra& telaio, double rVetroIniziale = 0);

// Uw of one frame with the coefficients hi and he; ug receives the glazing transmittance to
// two decimals (left as it was when the glazing has no resistance), vetri the panes. Uw is 0
// without areas or without glazing resistance.
double Fin_UwTelaio(const TelaioFinestra& telaio, double hi, double he, double& ug, int& vetri, int uTconRL);

// Uw of window `fin`; ug and vetri of all its frames. Without frame rows: 0, 0, 0 panes.
// A second frame makes a double window (further frames are not read).
double Fin_Uw(long fin, db::Database& lavoro, double& ug, int& vetri);
// The same from frame rows already read.
double Fin_Uw(const std::vector<TelaioFinestra>& telai, double& ug, int& vetri);

} // namespace bv
