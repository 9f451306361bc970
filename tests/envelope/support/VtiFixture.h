#pragma once
// Climates, layers and independent formulas shared by the engine's tests.

#include "envelope/modVTI.h"

#include <QString>

#include <cmath>
#include <vector>

namespace vtitest {

// Magnus forms over water and ice, written out for the checks.
inline double psat(double t) {
    return t >= 0 ? 610.5 * std::exp(17.269 * t / (237.3 + t)) : 610.5 * std::exp(21.875 * t / (265.5 + t));
}

// A northern Italian climate, October to September, with the seasons of two zones.
inline bv::VtiClima climaTipo() {
    bv::VtiClima c;
    c.Tmed = bv::VtiMesi{14.0, 8.0, 3.5, 1.5, 3.5, 8.0, 12.0, 16.5, 20.5, 23.0, 22.5, 18.5};
    c.Pvap = bv::VtiMesi{1200, 900, 650, 600, 650, 750, 950, 1250, 1550, 1700, 1700, 1500};
    c.Stagioni = {{"E", 10, 4}, {"B", 12, 3}, {"X", 9, 5}};
    return c;
}

inline bv::VtiClima climaCostante(double t, double p) {
    bv::VtiClima c;
    bv::VtiMesi tm{};
    bv::VtiMesi pv{};
    tm.fill(t);
    pv.fill(p);
    c.Tmed = tm;
    c.Pvap = pv;
    c.Stagioni = {{"E", 10, 4}};
    return c;
}

struct Strato {
    QString codice;
    double mm;
    double lambda;
    double mu;
    double rho;
    double c = 1.0;
    int maggiorazione = 0;
    long famiglia = 0;
};

inline void aggiungi(bv::modVTI& v, const std::vector<Strato>& strati) {
    for (const Strato& s : strati) v.VtiAddStrato(s.codice, s.mm, s.lambda, s.mu, s.rho, s.maggiorazione, s.famiglia, s.c);
}

// A wall of the given boundary with the hygrothermal surface resistances 0.25 / 0.04,
// inside 20 °C, admissible surface humidity 80 %.
inline void muro(bv::modVTI& v, const QString& trasm = "T", const QString& zona = "E", int tipoTe = 0,
                 double tEst = 0, double urEst = 0) {
    v.VtiSetStrutt(zona, -5, "M", trasm, 20, -5, 80, tipoTe, tEst, urEst, 0.25, 0.04);
}

} // namespace vtitest
