#pragma once
// The whole-job recalculation as the simplest thing doing the same work, written here from the
// physics and calling no routine of the program: a bare loop over the rows of the job with the
// SQLite C interface (read the structures, read each one's layers through one prepared
// statement, compute, write the results through one prepared statement, all in one
// transaction) to the new outside design temperature. For each structure it computes, on plain
// arrays:
//  - the layers' resistances (thickness / conductivity; air layers by the direction of the
//    heat flow and their thickness, half of a slightly ventilated one; nothing outside a
//    strongly ventilated one) and the three U values (hygrothermal set with the row's surface
//    resistances, power and energy sets with those of the structure's kind and boundary, the
//    energy set's outside one from the winter mean temperature and the wind), the layers
//    outside a slightly ventilated air layer and the outside surface cut down to 0.15 m2K/W;
//  - Glaser's method month by month on a grid of 10 mm in each layer (the vapour pressure a
//    taut line under the saturation pressure, planes holding condensate pinned to it, a month
//    cut where a plane dries), the largest accumulation, whether it all evaporates by the end
//    of September, the admissible condensate of the layers that hold it, and the surface check
//    (the inside surface factor against the one the critical month requires);
//  - the periodic transmittance from the product of the layers' 2 x 2 complex matrices (24 h);
//  - the verdicts of the checks and of the surface mass (above 230 kg/m2 without plasters).
// It leaves out what only the program does (the ground structures' extra pass, the checks of
// the inputs and of missing values, the warnings, the statement builder). It handles what the
// benchmark's jobs hold (constant inside humidity, a monthly outside climate, no heating
// season archive) and refuses any other row, which the benchmark then reports.
//
// Shared by the recalculation benchmark and by the test that checks the loop against the
// program on a small job.

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace bv::lavorobench {

inline QString testo(sqlite3_stmt* st, int c) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return p ? QString::fromUtf8(p) : QString();
}

// Every row of a query handed to leggi.
template <class F>
void perRiga(sqlite3* c, const char* sql, F&& leggi) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c, sql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) leggi(st);
    sqlite3_finalize(st);
}

// The job's values the loop needs, read once by its own queries (months from October).
struct ClimaNudo {
    std::array<double, 12> tmed{}, pvap{};
    double vento = 0;
    int maggIsolanti = 100, maggNonIsolanti = 100, norma = 0;
    QString zona;
    double irradianzaMax = 0; // W/m2 of the sunniest month; 0 when not known
};

inline bool leggiClimaNudo(sqlite3* c, ClimaNudo& k) {
    auto riga = [c](const char* sql, auto&& leggi) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(c, sql, -1, &st, nullptr) != SQLITE_OK) return false;
        const bool ok = sqlite3_step(st) == SQLITE_ROW;
        if (ok) leggi(st);
        sqlite3_finalize(st);
        return ok;
    };
    const char* mesi = "SELECT OTT, NOV, DIC, GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\" FROM Dati_Climatici WHERE VARIABILE=";
    auto mensili = [&](const char* variabile, std::array<double, 12>& m) {
        return riga((QByteArray(mesi) + "'" + variabile + "'").constData(), [&m](sqlite3_stmt* st) {
            for (int i = 0; i < 12; ++i) m[static_cast<std::size_t>(i)] = sqlite3_column_double(st, i);
        });
    };
    std::array<double, 12> h{};
    const bool ok = mensili("Tmed", k.tmed) && mensili("Pvap", k.pvap) && mensili("H_000", h) &&
                    riga("SELECT Zona_Climatica, IFNULL(Vento_Med, 0) FROM Dati_Comune", [&k](sqlite3_stmt* st) {
                        k.zona = testo(st, 0).trimmed();
                        k.vento = sqlite3_column_double(st, 1);
                    }) &&
                    riga("SELECT Norma, IFNULL(MAGG_ISOLANTI, 100), IFNULL(MAGG_NONISOLANTI, 100) FROM Calcoli", [&k](sqlite3_stmt* st) {
                        k.norma = sqlite3_column_int(st, 0);
                        k.maggIsolanti = sqlite3_column_int(st, 1);
                        k.maggNonIsolanti = sqlite3_column_int(st, 2);
                    });
    k.irradianzaMax = *std::max_element(h.begin(), h.end()) * 1e6 / 86400.0; // MJ/(m2 day) to W/m2
    return ok;
}

struct RigaNuda {
    long codice;
    QString tipoStr, tipoTrasm;
    double tInt, tEst, urAmm, rsi, rse, umiditaCost;
    int teuRest, aumento;
    bool verificaVti, verificaMassa;
    double qammUtente; // g/m2; negative: the layers'
};

struct StratoNudo {
    QString cod;
    double mm, lambda, mu, rho, c;
    int magg;
    long fam;
};

// What the loop writes for one structure.
struct EsitoNudo {
    bool calcolata = false;
    double uVti = 0, uPot = 0, uCcr = 0, rsePot = 0, rseCcr = 0, yie = NAN, massaNoInt = 0;
    int chkVti = 0, chkMassa = 0;
};

namespace nudo {

inline double psat(double t) {
    return t >= 0 ? 610.5 * std::exp(17.269 * t / (237.3 + t)) : 610.5 * std::exp(21.875 * t / (265.5 + t));
}
inline double tsat(double p) {
    if (p <= 0) return 0;
    const double b = std::log(p / 610.5);
    return p > 610.5 ? 237.3 * b / (17.269 - b) : 265.5 * b / (21.875 - b);
}
inline double pari(double x) { return std::nearbyint(x); } // half to even (the default rounding mode)

// A material code's special case: the number after its letter, 1 to 100 (air layers 1-7).
inline int caso(const QString& cod) {
    if (cod.size() < 2) return 0;
    bool ok = false;
    const long n = cod.mid(1).toLong(&ok);
    return ok && n >= 1 && n <= 100 ? static_cast<int>(n) : 0;
}

// Resistance of an unventilated air layer by heat flow (1/4 up, 2/5 down, 3/6 horizontal), from
// the air-layer values of EN ISO 6946, linear between the thicknesses given, below 10 mm
// toward 0.
inline double intercapedine(int caso, double mm) {
    if (mm <= 5) return 0.11 * mm / 5.0;
    if (mm <= 7) return 0.11 + 0.02 * (mm - 5.0) / 2.0;
    if (mm <= 10) return 0.13 + 0.02 * (mm - 7.0) / 3.0;
    static constexpr double x[6] = {10, 15, 25, 50, 100, 300};
    static constexpr double su[6] = {0.15, 0.16, 0.16, 0.16, 0.16, 0.16}, giu[6] = {0.15, 0.17, 0.19, 0.21, 0.22, 0.23},
                            oriz[6] = {0.15, 0.17, 0.18, 0.18, 0.18, 0.18};
    const double* y = caso == 1 || caso == 4 ? su : caso == 2 || caso == 5 ? giu : oriz;
    for (int i = 1; i < 6; ++i)
        if (mm <= x[i]) return y[i - 1] + (y[i] - y[i - 1]) * (mm - x[i - 1]) / (x[i] - x[i - 1]);
    return y[5];
}

using Matrice = std::array<std::complex<double>, 4>; // Z11, Z12, Z21, Z22
inline Matrice per(const Matrice& a, const Matrice& b) {
    return {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3]};
}
inline Matrice resistenza(double r) { return {1.0, -r, 0.0, 1.0}; }

struct StratoCalcolato {
    int caso;
    long long d6; // thickness, um
    double d, mu, r, rPot, rCcr, r0, rCcr0, rMatrice, lambda, rho, c, qamm;
    std::array<double, 12> theta{}; // inner face, by month
};

struct Punto {
    int strato;           // 0-based layer on whose outer side the point lies (0 for the inside surface)
    double inStrato = 0;  // m from the layer's inner face
    double eq = 0;        // equivalent air thickness from the inside, m
};

} // namespace nudo

inline EsitoNudo calcolaNudo(const RigaNuda& r, std::vector<StratoNudo> ss, const ClimaNudo& k, double temperatura) {
    using namespace nudo;
    EsitoNudo e;
    const bool muro = r.tipoStr == QLatin1String("M"), pav = r.tipoStr == QLatin1String("P"), sol = r.tipoStr == QLatin1String("S");
    const QString& tr = r.tipoTrasm;
    const bool aperto = tr == QLatin1String("T") || tr == QLatin1String("E"), suolo = tr == QLatin1String("G");
    const double interna = muro ? 0.13 : pav ? 0.17 : sol ? 0.10 : 0.0;
    double tInverno = 0;
    for (int i = 0; i < 7; ++i) tInverno += k.tmed[static_cast<std::size_t>(i)];
    const double tk = tInverno / 7.0 + 273.0;
    const double rseVento = 1.0 / (2.0412e-7 * tk * tk * tk + 4.0 + 4.0 * k.vento);
    double rsiPot = interna, rsiCcr = interna, rsePot = 0, rseCcr = 0;
    if (interna == 0) rsiPot = rsiCcr = 0;
    else if (aperto || (suolo && !sol)) rsePot = 0.04, rseCcr = rseVento;
    else if (tr == QLatin1String("U") || tr == QLatin1String("N") || tr == QLatin1String("A")) rsePot = rseCcr = interna;
    double rsiVti = r.rsi, rseVti = r.rse;

    if (sol) std::reverse(ss.begin(), ss.end());
    std::vector<StratoCalcolato> st;
    int interni = 0, forte = 0, debole = 0; // 1-based layers: the vapour's last, strongly and slightly ventilated
    bool senzaPeriodica = false;
    for (const StratoNudo& s : ss) {
        StratoCalcolato l{};
        l.caso = caso(s.cod);
        const double mm = s.mm > 0 ? s.mm : 0;
        l.d6 = static_cast<long long>(pari(mm * 1000.0));
        l.d = static_cast<double>(l.d6) / 1e6;
        l.mu = s.mu == 0 ? 1.0 : s.mu;
        l.lambda = s.lambda == 0 ? 1.0 : s.lambda;
        l.rho = s.rho;
        l.c = s.c;
        l.qamm = 20.0 * s.rho * mm / 1000.0;
        double lambdaCp = l.lambda;
        if (l.d6 == 0) l.lambda = lambdaCp = 1;
        else if (l.caso == 0) l.r = l.d / l.lambda;
        else if (l.caso >= 1 && l.caso <= 3) {
            l.r = intercapedine(l.caso, static_cast<double>(l.d6) / 1000.0);
            l.lambda = lambdaCp = l.d / l.r;
        } else if (l.caso >= 4 && l.caso <= 6) {
            const double ra = intercapedine(l.caso, static_cast<double>(l.d6) / 1000.0);
            l.lambda = l.d / ra;
            lambdaCp = 2 * l.lambda;
            l.r = ra / 2;
        }
        const double a = (l.lambda > 0.3 ? k.maggNonIsolanti : k.maggIsolanti) / 100.0, m = s.magg / 100.0;
        const double fattore = 1.0 + m == 0 ? 1.0 : (1.0 + m * a) / (1.0 + m);
        l.rPot = l.r;
        l.rCcr = l.r / fattore;
        if (forte) l.r = l.rPot = l.rCcr = 0;
        l.r0 = l.r;
        l.rCcr0 = l.rCcr;
        l.rMatrice = l.d6 == 0 ? 0 : l.caso != 0 ? l.d / lambdaCp : -1; // -1: a homogeneous layer
        if (l.d6 != 0 && l.caso == 0 && l.rho * l.c == 0 && !forte) senzaPeriodica = true;
        st.push_back(l);
        const double massa = s.rho * mm / 1000.0;
        if (s.fam != 5) e.massaNoInt += massa;
        const int n = static_cast<int>(st.size());
        if (!interni && l.caso >= 4 && l.caso <= 7) interni = n;
        if (!forte && l.caso == 7) forte = n;
        if (!debole && l.caso >= 4 && l.caso <= 6) debole = n;
    }
    const bool massaNota = !st.empty() && st.front().caso == 0;
    // The surface-mass requirement: every structure under other rules; under the two national
    // stages that have it, not in zone F, only toward the outside under the later one, and where
    // the sunniest month reaches 290 W/m2 (kept when the zone or the irradiance is not known).
    const bool zonaNota = k.zona.size() == 1 && k.zona[0] >= QLatin1Char('A') && k.zona[0] <= QLatin1Char('F');
    bool richiestaMassa = true;
    if (k.norma == 2 || k.norma == 3) {
        if ((k.norma == 3 && tr != QLatin1String("T")) || k.zona == QLatin1String("F")) richiestaMassa = false;
        else if (zonaNota && k.irradianzaMax > 0) richiestaMassa = static_cast<float>(k.irradianzaMax) >= 290.0f;
    }
    e.chkMassa = richiestaMassa && r.verificaMassa ? (massaNota ? 1 + (e.massaNoInt > 230.0 ? 2 : 0) : 5) : 0;
    e.rsePot = rsePot;
    e.rseCcr = rseCcr;
    if (!massaNota) {
        e.chkVti = r.verificaVti ? 33 : 0;
        return e;
    }
    const int n = static_cast<int>(st.size());
    if (!interni) interni = n;

    // The grid: the inside surface, then a point every 10 mm of each layer and at its outer face.
    std::vector<Punto> pt{{0, 0, 0}};
    int fineVapore = 0; // 1-based point where the vapour's path ends
    long long spessore6 = 0;
    for (int j = 0; j < n; ++j) {
        const StratoCalcolato& l = st[static_cast<std::size_t>(j)];
        spessore6 += l.d6;
        if (l.d6 <= 0) {
            if (j + 1 == interni && !fineVapore) fineVapore = static_cast<int>(pt.size());
            continue;
        }
        for (long long b = 10000;; b += 10000) {
            const bool ultimo = b >= l.d6;
            const double f = ultimo && l.d6 % 10000 ? static_cast<double>(l.d6 % 10000) / 1e6 : 0.01;
            const double eq = l.caso == 0 ? f * l.mu : l.caso <= 3 ? 0.01 : 0.0;
            pt.push_back({j, static_cast<double>(ultimo ? l.d6 : b) / 1e6, pt.back().eq + eq});
            if (ultimo) break;
        }
        if (j + 1 == interni && !fineVapore) fineVapore = static_cast<int>(pt.size());
    }
    if (!fineVapore) fineVapore = static_cast<int>(pt.size());
    if (forte) rseVti = rsiVti, rsePot = rsiPot, rseCcr = rsiCcr;
    if (debole) {
        double somma = 0, sommaCcr = 0;
        for (int j = debole; j < n; ++j) somma += st[static_cast<std::size_t>(j)].r0, sommaCcr += st[static_cast<std::size_t>(j)].rCcr0;
        if (rseVti + somma > 0.15) {
            const double g = 0.15 / (rseVti + somma);
            for (int j = debole; j < n; ++j) st[static_cast<std::size_t>(j)].r = g * st[static_cast<std::size_t>(j)].r0;
            rseVti *= g;
        }
        if (rsePot + somma > 0.15) {
            const double g = 0.15 / (rsePot + somma);
            for (int j = debole; j < n; ++j) st[static_cast<std::size_t>(j)].rPot = g * st[static_cast<std::size_t>(j)].r0;
            rsePot *= g;
        }
        if (rseCcr + sommaCcr > 0.15) {
            const double g = 0.15 / (rseCcr + sommaCcr);
            for (int j = debole; j < n; ++j) st[static_cast<std::size_t>(j)].rCcr = g * st[static_cast<std::size_t>(j)].rCcr0;
            rseCcr *= g;
        }
    }
    double rVti = rsiVti + rseVti, rPot = rsiPot + rsePot, rCcr = rsiCcr + rseCcr;
    for (const StratoCalcolato& l : st) rVti += l.r, rPot += l.rPot, rCcr += l.rCcr;
    e.calcolata = true;
    e.uVti = 1 / rVti;
    e.uPot = 1 / rPot;
    e.uCcr = 1 / rCcr;
    e.rsePot = rsePot;
    e.rseCcr = rseCcr;

    // Periodic transmittance: Z = Zse Zn ... Z1 Zsi, Y = -1 / Z12.
    if (!senzaPeriodica) {
        Matrice z = resistenza(rseCcr);
        for (int j = (forte ? forte - 1 : n) - 1; j >= 0; --j) {
            const StratoCalcolato& l = st[static_cast<std::size_t>(j)];
            Matrice m = resistenza(l.rMatrice > 0 ? l.rMatrice : 0);
            if (l.rMatrice < 0) {
                const double delta = std::sqrt(l.lambda * 86400.0 / (std::numbers::pi * l.rho * l.c * 1000.0));
                const std::complex<double> x(l.d / delta, l.d / delta), sh = std::sinh(x);
                m = {std::cosh(x), -delta / (2 * l.lambda) * std::complex<double>(1, -1) * sh,
                     -l.lambda / delta * std::complex<double>(1, 1) * sh, std::cosh(x)};
            }
            z = per(z, m);
        }
        z = per(z, resistenza(rsiCcr));
        if (std::abs(z[1]) > 0) e.yie = std::round(1000.0 / std::abs(z[1])) / 1000.0;
    }

    // The monthly boundary conditions.
    const double tiProg = pari(r.tInt), urAmm = pari(r.urAmm);
    bool proporzionale = r.teuRest == 0 && (tr == QLatin1String("U") || tr == QLatin1String("N")) && tiProg != temperatura;
    std::array<double, 12> ti{}, te{}, pi{}, pe{}, psTi{}, psTe{};
    for (std::size_t i = 0; i < 12; ++i) {
        ti[i] = std::max(k.tmed[i], tiProg);
        te[i] = k.tmed[i];
        if (proporzionale) te[i] = std::max(ti[i] - (ti[i] - k.tmed[i]) * (tiProg - r.tEst) / (tiProg - temperatura), k.tmed[i]);
        psTi[i] = psat(ti[i]);
        psTe[i] = psat(te[i]);
        pe[i] = suolo ? psTe[i] : k.pvap[i];
        pi[i] = psTi[i] * (r.umiditaCost + 5) / 100.0;
    }
    // Temperatures, saturation pressures of the grid, the surface check.
    const int np = static_cast<int>(pt.size());
    std::vector<std::array<double, 12>> ps(static_cast<std::size_t>(np));
    double fRsiMax = 0, fRsiComp = 10000;
    for (std::size_t i = 0; i < 12; ++i) {
        const double q = (te[i] - ti[i]) / rVti;
        double theta = ti[i], rPrec = rsiVti;
        for (StratoCalcolato& l : st) {
            theta += rPrec * q;
            l.theta[i] = theta;
            rPrec = l.r;
        }
        const double tse = theta + rPrec * q;
        for (int j = 0; j < np; ++j) {
            const Punto& p = pt[static_cast<std::size_t>(j)];
            const StratoCalcolato& l = st[static_cast<std::size_t>(p.strato)];
            const double fuori = p.strato + 1 < n ? st[static_cast<std::size_t>(p.strato + 1)].theta[i] : tse;
            const double t = j == 0 ? l.theta[i] : l.theta[i] + (fuori - l.theta[i]) * p.inStrato * 1e6 / static_cast<double>(l.d6);
            ps[static_cast<std::size_t>(j)][i] = psat(t);
        }
        if (i < 7 && te[i] != ti[i]) {
            fRsiComp = std::min(fRsiComp, (st.front().theta[i] - te[i]) / (ti[i] - te[i]));
            fRsiMax = std::max(fRsiMax, (tsat(pi[i] / urAmm * 100.0) - te[i]) / (ti[i] - te[i]));
        }
        pi[i] = std::min({pi[i], ps.front()[i], psTi[i]});
        pe[i] = std::min({pe[i], psTe[i], ps.back()[i]});
    }

    // Glaser, month by month (October first), a month cut where a plane dries.
    constexpr double deltaAria = 1.728e-5; // vapour permeability of still air, kg/(m day Pa)
    std::vector<double> cond(static_cast<std::size_t>(np), 0.0), p(static_cast<std::size_t>(np)), rate(static_cast<std::size_t>(np));
    std::vector<char> piano(static_cast<std::size_t>(np));
    std::vector<double> condMax;
    float maMax = 0, maSettembre = 0;
    int periodi = 0;
    auto u = [](int j) { return static_cast<std::size_t>(j - 1); }; // 1-based points
    for (std::size_t m = 0; m < 12; ++m) {
        float inizio = 0;
        for (;;) {
            ++periodi;
            std::fill(rate.begin(), rate.end(), 0.0);
            std::fill(piano.begin(), piano.end(), 0);
            p[0] = pi[m];
            auto pendenza = [&](int a, int b, double verso) {
                double dz = pt[u(b)].eq - pt[u(a)].eq;
                if (dz == 0) dz = 1e-6;
                return (verso - p[u(a)]) / dz;
            };
            auto meta = [&](int b) { return b == fineVapore ? pe[m] : ps[u(b)][m]; };
            // The taut line from the inside, pinned at the planes holding condensate.
            for (int a = 1; a < fineVapore;) {
                int fine = fineVapore;
                for (int b = a + 1; b < fineVapore; ++b)
                    if (cond[u(b)] > 0) {
                        fine = b;
                        break;
                    }
                for (int j = a; j < fine;) {
                    double s = pendenza(j, fine, meta(fine));
                    int tocca = fine;
                    for (int b = j + 1; b <= fine; ++b)
                        if (const double sb = pendenza(j, b, ps[u(b)][m]); s > sb) s = sb, tocca = b;
                    s = pendenza(j, tocca, meta(tocca));
                    for (int b = j + 1; b <= tocca; ++b) p[u(b)] = p[u(j)] + s * (pt[u(b)].eq - pt[u(j)].eq);
                    if (tocca < fineVapore) piano[u(tocca)] = 1;
                    j = tocca;
                }
                a = fine;
            }
            // The rate of condensation (evaporation when negative) at each plane the line bends on.
            for (int j = 2; j < fineVapore; ++j) {
                if (!piano[u(j)]) continue;
                double fuori = pt[u(j + 1)].eq - pt[u(j)].eq, dentro = pt[u(j)].eq - pt[u(j - 1)].eq;
                if (fuori == 0) fuori = 1e-6;
                if (dentro == 0) dentro = 1e-6;
                const double pFuori = j + 1 == fineVapore ? pe[m] : p[u(j + 1)];
                double g = deltaAria * ((pFuori - p[u(j)]) / fuori - (p[u(j)] - p[u(j - 1)]) / dentro);
                if (g < 0 && cond[u(j)] <= 0) g = 0;
                rate[u(j)] = g;
            }
            double giorni = 30;
            int asciutto = 0;
            for (int j = 1; j <= fineVapore; ++j)
                if (rate[u(j)] < 0 && cond[u(j)] / -rate[u(j)] < giorni) giorni = cond[u(j)] / -rate[u(j)], asciutto = j;
            float fine = 30;
            if (giorni + inizio < 30) fine = static_cast<float>(inizio + giorni);
            else asciutto = 0;
            const double durata = static_cast<double>(fine) - static_cast<double>(inizio);
            double somma = 0;
            for (int j = 1; j <= np; ++j) {
                double& c = cond[u(j)];
                c += durata * rate[u(j)];
                if (c < 1e-12) c = 0;
                if (j == asciutto) c = 0;
                somma += c;
            }
            const auto ma = static_cast<float>(somma);
            if (ma > maMax) maMax = ma, condMax = cond;
            if (m == 11) maSettembre = ma;
            if (asciutto >= 1 && periodi <= 99) {
                inizio = fine;
                continue;
            }
            break;
        }
    }
    // The admissible condensate of the layers holding it at the largest accumulation, g/m2.
    double ammissibile = 100;
    if (!condMax.empty()) {
        std::vector<double> perStrato(static_cast<std::size_t>(n), 0.0);
        for (int j = 0; j < np; ++j) perStrato[static_cast<std::size_t>(pt[static_cast<std::size_t>(j)].strato)] += condMax[static_cast<std::size_t>(j)];
        for (int j = 0; j < n; ++j)
            if (perStrato[static_cast<std::size_t>(j)] > 0) ammissibile = std::min(ammissibile, st[static_cast<std::size_t>(j)].qamm);
    }
    const double qamm = r.qammUtente >= 0 ? r.qammUtente / 1000.0 : ammissibile / 1000.0;
    if (r.verificaVti)
        e.chkVti = spessore6 > 0 ? 1 + (maSettembre <= 0 ? 8 : 0) + (qamm >= static_cast<double>(maMax) ? 4 : 0) + (fRsiComp >= fRsiMax ? 2 : 0)
                                 : 33;
    return e;
}

// The bare loop: one transaction, two prepared statements in the loop.
inline bool ricalcolaNudo(sqlite3* c, const ClimaNudo& k, double temperatura) {
    auto esegui = [c](const char* sql) { return sqlite3_exec(c, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    if (!esegui("BEGIN")) return false;
    std::vector<RigaNuda> righe;
    perRiga(c,
            "SELECT Codice, TipoStr, TipoTrasm, TempInterna, UmiditaRelAmm, ResSupInterna, ResSupEsterna, UmiditaCost, "
            "TipoTeURest, AumentoUmid, ChkVTI, ChkMassa, IFNULL(QammUtente, -1), TempEsterna FROM StrOpache ORDER BY Codice",
            [&righe](sqlite3_stmt* st) {
                righe.push_back({static_cast<long>(sqlite3_column_int64(st, 0)), testo(st, 1), testo(st, 2), sqlite3_column_double(st, 3),
                                 sqlite3_column_double(st, 13), sqlite3_column_double(st, 4), sqlite3_column_double(st, 5),
                                 sqlite3_column_double(st, 6), sqlite3_column_double(st, 7), sqlite3_column_int(st, 8),
                                 sqlite3_column_int(st, 9), (sqlite3_column_int(st, 10) & 1) != 0, (sqlite3_column_int(st, 11) & 1) != 0,
                                 sqlite3_column_double(st, 12)});
            });
    sqlite3_stmt* strati = nullptr;
    sqlite3_stmt* scrivi = nullptr;
    sqlite3_prepare_v2(c,
                       "SELECT CodMateriale, Spessore, Conduttivita, Permeanza50, MassaVol, Maggiorazione, CodFamiglia, CapacitaTerm "
                       "FROM StrStrati WHERE Codice=? ORDER BY Strato",
                       -1, &strati, nullptr);
    sqlite3_prepare_v2(c,
                       "UPDATE StrOpache SET TempEsterna=?, ChkVTI=?, ChkMassa=?, Upotenza=?, Uccr=?, Uvti=?, Upot_O=?, "
                       "Uccr_O=?, Uvti_O=?, YIE=?, ResSupEst_P=?, ResSupEst_C=? WHERE Codice=?",
                       -1, &scrivi, nullptr);
    std::vector<StratoNudo> ss;
    bool ok = true;
    for (const RigaNuda& r : righe) {
        // Only what the benchmark's jobs hold: a constant inside humidity, the monthly outside climate.
        if (r.aumento != 1 || r.teuRest != 0) {
            ok = false;
            break;
        }
        // A structure on the outside air takes the new temperature; one toward an unheated or
        // neighbouring space keeps its own design temperature on the other side.
        const bool allAperto = r.tipoTrasm == QLatin1String("E") || r.tipoTrasm == QLatin1String("T");
        RigaNuda riga = r;
        if (allAperto) riga.tEst = temperatura;
        sqlite3_bind_int64(strati, 1, r.codice);
        ss.clear();
        while (sqlite3_step(strati) == SQLITE_ROW)
            ss.push_back({testo(strati, 0), sqlite3_column_double(strati, 1), sqlite3_column_double(strati, 2),
                          sqlite3_column_double(strati, 3), sqlite3_column_double(strati, 4), sqlite3_column_double(strati, 7),
                          sqlite3_column_int(strati, 5), static_cast<long>(sqlite3_column_int64(strati, 6))});
        sqlite3_reset(strati);
        const EsitoNudo e = calcolaNudo(riga, ss, k, temperatura);
        int i = 1;
        sqlite3_bind_double(scrivi, i++, riga.tEst);
        sqlite3_bind_int(scrivi, i++, e.chkVti);
        sqlite3_bind_int(scrivi, i++, e.chkMassa);
        for (int volta = 0; volta < 2; ++volta)
            for (double x : {e.uPot, e.uCcr, e.uVti}) sqlite3_bind_double(scrivi, i++, x);
        if (std::isfinite(e.yie)) sqlite3_bind_double(scrivi, i++, e.yie);
        else sqlite3_bind_null(scrivi, i++);
        sqlite3_bind_double(scrivi, i++, e.rsePot);
        sqlite3_bind_double(scrivi, i++, e.rseCcr);
        sqlite3_bind_int64(scrivi, i++, r.codice);
        if (sqlite3_step(scrivi) != SQLITE_DONE) {
            ok = false;
            break;
        }
        sqlite3_reset(scrivi);
    }
    sqlite3_finalize(strati);
    sqlite3_finalize(scrivi);
    if (!ok) {
        esegui("ROLLBACK");
        return false;
    }
    const QByteArray ponti = QStringLiteral("UPDATE Ponti_T SET Tout=%1 WHERE Tp='E' OR Tp='T'").arg(temperatura).toUtf8();
    const QByteArray finestre = QStringLiteral("UPDATE Finestre SET Tout=%1 WHERE Tp='E' OR Tp='T'").arg(temperatura).toUtf8();
    return esegui(ponti.constData()) && esegui(finestre.constData()) && esegui("COMMIT");
}

// What both sides stored, structure by structure: Codice, ChkVTI, ChkMassa, then the own U
// values, the periodic transmittance and the outside resistances (NaN for Null).
using RigaRisultati = std::array<double, 9>;
inline std::vector<RigaRisultati> risultatiSalvati(sqlite3* c) {
    std::vector<RigaRisultati> righe;
    perRiga(c, "SELECT Codice, ChkVTI, ChkMassa, Upot_O, Uccr_O, Uvti_O, YIE, ResSupEst_P, ResSupEst_C FROM StrOpache ORDER BY Codice",
            [&righe](sqlite3_stmt* st) {
                RigaRisultati r{};
                for (int k = 0; k < 9; ++k)
                    r[static_cast<std::size_t>(k)] = sqlite3_column_type(st, k) == SQLITE_NULL ? NAN : sqlite3_column_double(st, k);
                righe.push_back(r);
            });
    return righe;
}
// The same row: the codes and verdicts equal, each number within 1e-9 of the other (relative;
// two ways of summing the same resistances differ in the last bits), Null where the other is.
inline bool stessaRiga(const RigaRisultati& a, const RigaRisultati& b) {
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (std::isnan(a[k]) || std::isnan(b[k])) {
            if (std::isnan(a[k]) != std::isnan(b[k])) return false;
        } else if (k < 3 ? a[k] != b[k] : std::fabs(a[k] - b[k]) > 1e-9 * std::max(1.0, std::fabs(a[k]))) {
            return false;
        }
    }
    return true;
}
inline QString testoRiga(const RigaRisultati& r) {
    QString t;
    for (double x : r) t += (std::isnan(x) ? QStringLiteral("Null") : QString::number(x, 'g', 15)) + QLatin1Char('|');
    return t;
}

} // namespace bv::lavorobench
