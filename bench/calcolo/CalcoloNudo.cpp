// The recalculation written the plain way (see CalcoloNudo.h): read each table once into flat
// structures, compute month by month, write each row once with all its fields.
#include "CalcoloNudo.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <strings.h>
#include <unordered_map>
#include <vector>

namespace bv::bench {

namespace {

// Month lengths with a 28-day February. They give the full-month day counts used by the summer
// balance, by the zone F season test and by the hot-water need.
constexpr int kGiorniMese[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// This index order is shared by Orientamento, the kRighe names, the Ombre columns and every sole[]
// array, so all of them must stay aligned.
constexpr int kOrientamenti = 9;  // N, NE, E, SE, S, SO, O, NO, horizontal

// A prepared statement read row by row.
class Sql {
public:
    // A failed prepare leaves the object empty. Riga then returns false at once, so a read loop
    // over a bad query simply sees no rows, and Pronta reports the failure.
    Sql(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK) m_st = nullptr;
    }
    // Finalizing a null statement is a no-op in SQLite, so an object whose prepare failed is
    // destroyed without trouble.
    ~Sql() { sqlite3_finalize(m_st); }
    // Copying is forbidden so that each statement is finalized exactly once, by its single owner.
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;
    bool Pronta() const { return m_st != nullptr; }
    // Each call advances one row. The end of the rows and a step error both return false, so
    // callers cannot tell them apart.
    bool Riga() { return m_st && sqlite3_step(m_st) == SQLITE_ROW; }
    bool Nullo(int c) const { return sqlite3_column_type(m_st, c) == SQLITE_NULL; }
    // seNullo lets a caller choose the value for NULL. For example, r.D(4, nc) makes a missing
    // summer air-change rate fall back to the winter one.
    double D(int c, double seNullo = 0) const { return Nullo(c) ? seNullo : sqlite3_column_double(m_st, c); }
    // SQLite reads NULL as 0 here, so callers that must distinguish NULL check Nullo first.
    long long I(int c) const { return sqlite3_column_int64(m_st, c); }
    // The first letter, upper case; 0 for none.
    char Lettera(int c) const {
        // Leading spaces are skipped before the letter is taken, so " m" gives 'M'. A NULL column
        // or a blank text gives 0.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, c));
        while (t && *t == ' ') ++t;
        return t && *t ? static_cast<char>(std::toupper(static_cast<unsigned char>(*t))) : 0;
    }
    // A NULL column gives an empty string, never a null pointer. Orientamento and strcasecmp
    // dereference the result, so they rely on this.
    const char* T(int c) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, c));
        return t ? t : "";
    }
    // Writing: bind, step, reset.
    void Lega(int n, double v) { sqlite3_bind_double(m_st, n, v); }
    // Bindings are 1-based, and they survive the reset done in Esegui.
    void LegaIntero(int n, long long v) { sqlite3_bind_int64(m_st, n, v); }
    // The statement is reset after every step so it can run again with new bindings. Only
    // SQLITE_DONE counts as success, which suits UPDATE and INSERT.
    bool Esegui() {
        const int rc = sqlite3_step(m_st);
        sqlite3_reset(m_st);
        return rc == SQLITE_DONE;
    }

private:
    // Owned by this object. Null means the prepare failed.
    sqlite3_stmt* m_st = nullptr;
};

// "N", "NE", ... "NO", "OR" in any letter case: 0 to 8; -1 for anything else.
int Orientamento(const char* t) {
    // Up to three characters are copied in upper case, and the rest are zero. A length-1 input
    // stops the loop at its terminator, so t[2] is never read past the end.
    char c[3] = {0, 0, 0};
    for (int i = 0; i < 3 && t[i]; ++i) c[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
    // Three or more characters are rejected. The short-circuit on t[1] keeps t[2] from being read
    // for shorter texts.
    if (t[0] && t[1] && t[2]) return -1;
    switch (c[0]) {
    // For example "ne" gives 1, "No" gives 7 and "NX" gives -1. An empty text falls to default and
    // gives -1.
    case 'N': return c[1] == 0 ? 0 : c[1] == 'E' ? 1 : c[1] == 'O' ? 7 : -1;
    case 'E': return c[1] == 0 ? 2 : -1;
    case 'S': return c[1] == 0 ? 4 : c[1] == 'E' ? 3 : c[1] == 'O' ? 5 : -1;
    // "or" in any case gives 8, the horizontal slot.
    case 'O': return c[1] == 0 ? 6 : c[1] == 'R' ? 8 : -1;
    default: return -1;
    }
}

// One opaque element type. u drives the seasonal balances and uProgetto the design load.
// contributo 1 counts in winter only, 2 in summer only, and any other value in both. confine is
// the boundary letter read by Parte.
struct Struttura {
    double u = 0, uProgetto = 0, tA = 0, tAEstate = 0, rse = 0.04, alfa = 0.6;
    char confine = 0;
    int contributo = 0;
};
struct Finestra {
    // uc is the winter/summer loss U after night screens, while uw feeds the design load. hT is
    // divided by 100 when a module's heights are summed. g stays 0 until a frame sets it, and
    // telaio marks that a frame already has.
    double uw = 0, uc = 0, hT = 0, tA = 0, tAEstate = 0, g = 0, tende = 1;
    char confine = 0;
    bool telaio = false;
};
// A composite module: the keys of its window, wall and box, plus the wall and box heights. pCass
// adds to the box's share of the area.
struct Modulo {
    long long fin = 0, muro = 0, cass = 0;
    double hMuro = 0, hCass = 0, pCass = 0;
};
// A thermal bridge: psi per unit length, the adjacent-space temperatures and the boundary letter.
struct Ponte {
    double psi = 0, tA = 0, tAEstate = 0;
    char confine = 0;
};
// Per-orientation shading factors, winter and summer. Both arrays are always fully filled when an
// Ombre row is read.
struct Ombra {
    double inverno[kOrientamenti], estate[kOrientamenti];
};

// he is W/K toward the outside, including unheated spaces scaled by b. ha and haT are summed so
// that ha·ti − haT = Σ ua·(ti − tA) toward heated neighbours. cielo is the sky term, ricambi is
// volume times air changes, and sole holds the effective collecting area per orientation.
struct Stagione {
    double he = 0, ha = 0, haT = 0, cielo = 0, ricambi = 0, hve = 0;
    double sole[kOrientamenti] = {};
};

// Inputs, seasonal sums, design-load sums (progE toward outside, progA/progAT toward adjacent
// spaces) and monthly results, with index 0 for January.
struct Zona {
    long long id = 0;
    double ti = 0, tiEstate = 0, apporti = 0, capacita = 0, volume = 0, etaRecInv = 0, etaRecEst = 0;
    Stagione inv, est;
    double progE = 0, progA = 0, progAT = 0, ricambiProgetto = 0;
    // Results.
    double tau = 0, coeff = 0, phiTr = 0, phiVe = 0;
    double giorni[12] = {}, qh[12] = {}, ql[12] = {}, eGiorni[12] = {}, eQt[12] = {}, eQv[12] = {}, eQi[12] = {},
           eQse[12] = {}, eGlr[12] = {}, eEta[12] = {}, qhIdeal[12] = {}, qhsan[12] = {}, etaPro[12] = {};
    // The summer need, losses and gains are kept rounded to whole units with llround before being
    // summed and written.
    long long eQh[12] = {}, eQl[12] = {}, eQg[12] = {};
};

// One plant row: Rendimenti with its generator's fuel and COP.
struct Riga {
    // False only in the all-zero default row, so it tells whether Rendimenti really has a row for
    // an id.
    bool presente = false;
    int gen = 0;
    bool conAcs = false, aut35 = false, ante373 = false, ricircolo = false, accumulo = false;
    double etaE = 0, etaC = 0, etaD = 0, pn = 0, u30 = 0, u100 = 0, etaSen = 0, rendConv = 0, fabbGG = 0, pompe = 0;
    double accSup = 0, accLambda = 0, accSpess = 0, accTemp = 0, cop = 0;
    int combGen = 0, combAcs = 0;  // fuel codes, 8 electricity
    double distrRisc[12] = {}, distrAcs[12] = {};
};

// The yearly results of a heating plant.
struct Pianta {
    // etaPro is a percentage per month. The sums are yearly totals for the zones served, and the
    // *Amm fields stay 0 unless Ammissibili sets them.
    double etaPro[12] = {};
    double qs = 0, qps = 0, qhs = 0, eGnH = 0, epW = 0, comb = 0, ele = 0, volume = 0;
    double etaGsLim = 0, etaC = 0, u100Amm = 0, u30Amm = 0, c100Amm = 0;
};

// The gain utilization for heating from the gain/loss ratio g and the parameter a, with the
// removable singularity at g = 1 replaced by its limit. Example: a = 2 and g = 0.5 give (1 −
// 0.25)/(1 − 0.125) ≈ 0.857. No gains (g ≤ 0) give 1.
double EtaRiscaldamento(double g, double a) {
    if (g <= 0) return 1;
    if (std::abs(g - 1) < 1e-9) return a / (a + 1);
    return (1 - std::pow(g, a)) / (1 - std::pow(g, a + 1));
}
// The loss utilization for cooling, the mirror of EtaRiscaldamento with negative exponents.
// Example: a = 2 and g = 2 give (1 − 0.25)/(1 − 0.125) ≈ 0.857. Without gains it is 0.
double EtaRaffrescamento(double g, double a) {
    if (g <= 0) return 0;
    if (std::abs(g - 1) < 1e-9) return a / (a + 1);
    return (1 - std::pow(g, -a)) / (1 - std::pow(g, -(a + 1)));
}

// Toward an unheated space (U) the loss of the outside scaled by b; toward a heated space (A)
// a fixed loss at its temperature; a partition at the outside temperature (E) is outside air.
bool Adiacente(char c) { return c == 'U' || c == 'A'; }
// b of a space at tu between the job's design temperatures, within [0, 1].
double FattoreB(double ti, double tu, double te) { return std::clamp((ti - tu) / (ti - te), 0.0, 1.0); }

// Adds one part of an element (classe M, P, S or F) to its zone; b: its factor toward an
// unheated space.
void Parte(Zona& z, char classe, char confine, double u, double uProgetto, double area, double tA, double tAEstate,
           int contributo, double rse, double alfa, double g, double tende, int o, const Ombra* om, bool senzaCielo, double b) {
    // Boundary 'N' adds nothing at all, to either season or to the design load.
    if (confine == 'N') return;
    // ua feeds the seasonal balances. uaP, built from the design U, feeds only the design-load
    // sums.
    const double ua = u * area, uaP = uProgetto * area;
    const bool inverno = contributo != 2, estate = contributo != 1;
    // Unheated side: the seasonal loss is scaled by b, while the design load uses the unscaled uaP
    // against tA.
    if (confine == 'U') {
        if (inverno) z.inv.he += b * ua;
        if (estate) z.est.he += b * ua;
        z.progA += uaP;
        z.progAT += uaP * tA;
        return;
    }
    // Only 'A' reaches this branch, since 'U' returned above. Winter uses tA and summer tAEstate.
    // The design load always uses the winter tA.
    if (Adiacente(confine)) {
        if (inverno) z.inv.ha += ua, z.inv.haT += ua * tA;
        if (estate) z.est.ha += ua, z.est.haT += ua * tAEstate;
        z.progA += uaP;
        z.progAT += uaP * tA;
        return;
    }
    // Every remaining letter, 'T' included, is loss straight to outside air. Only 'T' goes on to
    // the sky and solar terms.
    if (inverno) z.inv.he += ua;
    if (estate) z.est.he += ua;
    z.progE += uaP;
    if (confine != 'T') return;
    // The sky weight by class: S gives 1, P gives 0, and M or F gives 0.5. Example for a wall with
    // rse 0.04 and ua 10: 0.5·0.04·10·4.5·11 = 9.9 W.
    const double fr = classe == 'S' ? 1 : classe == 'P' ? 0 : 0.5;
    const double cielo = senzaCielo ? 0 : fr * rse * ua * 4.5 * 11;
    if (inverno) z.inv.cielo += cielo;
    if (estate) z.est.cielo += cielo;
    // Floors and rows with an unreadable orientation (-1) take no sun. A floor's sky term is
    // already 0 because fr is 0.
    if (classe == 'P' || o < 0) return;
    // Without a shading record, both factors are 1.
    const double fi = om ? om->inverno[o] : 1, fe = om ? om->estate[o] : 1;
    // Windows collect g·area, and in summer the curtain factor as well. Opaque parts collect
    // alfa·rse·ua: for example 0.6·0.04·10 = 0.24 m².
    if (classe == 'F') {
        if (inverno) z.inv.sole[o] += fi * g * area;
        if (estate) z.est.sole[o] += fe * tende * g * area;
    } else {
        const double op = alfa * rse * ua;
        if (inverno) z.inv.sole[o] += fi * op;
        if (estate) z.est.sole[o] += fe * op;
    }
}

// Packs the class letter above bit 40 and the number below it, so 'M' 3 and 'S' 3 get different
// keys while num < 2^40.
long long ChiaveStruttura(char tipo, long long num) { return (static_cast<long long>(tipo) << 40) + num; }

// The admissible efficiencies of a generator kind (DPR 660/96; D.Lgs. 192/2005 Allegato H).
void Ammissibili(int gen, double pn, Pianta& p) {
    // The negated test also rejects NaN, and leaves all three limits at 0.
    if (!(pn > 0)) return;
    // The power is held within 4 to 400 before the log. For example pn 24 gives l ≈ 1.380, so a
    // kind-1 generator gets u100Amm ≈ 86.76 and u30Amm ≈ 84.14.
    const double l = std::log10(std::clamp(pn, 4.0, 400.0));
    if (gen == 1 || gen == 4) p.u100Amm = 84 + 2 * l, p.u30Amm = 80 + 3 * l, p.c100Amm = 84 + 2 * l;
    if (gen == 5) p.u100Amm = 91 + l, p.u30Amm = 97 + l, p.c100Amm = 91 + l;
    if (gen == 2) p.c100Amm = 80 + 2 * l;
}

// Returns an empty string on success, or otherwise a short label or the SQLite message.
// CalcoloNudo rolls back on any non-empty result, so writes made before an early return are
// undone.
std::string Calcola(sqlite3* db, sqlite3* lib) {
    // ---- The place and the climate ----
    char zonaClimatica = 0;
    double gradiGiorno = 0, tProgetto = 0;
    {
        // Only the first Dati_Comune row is read. With no row, nothing can be computed.
        Sql r(db, "SELECT Zona_Climatica, Gradi_Giorno, Temp_Out_Prog FROM Dati_Comune");
        if (!r.Riga()) return "Dati_Comune";
        zonaClimatica = r.Lettera(0);
        gradiGiorno = r.D(1);
        tProgetto = r.D(2);
    }
    // te holds the monthly mean outside temperature. h holds the monthly irradiation per
    // orientation, in the kOrientamenti order.
    double te[12] = {};
    double h[kOrientamenti][12] = {};
    {
        // Each name sits at the index Orientamento gives its direction, so h[o] lines up with
        // sole[o].
        static const char* const kRighe[kOrientamenti] = {"H_360", "H_045", "H_090", "H_135", "H_180",
                                                          "H_225", "H_270", "H_315", "H_000"};
        // SET is quoted because it is an SQL keyword.
        Sql r(db, "SELECT VARIABILE, GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\", OTT, NOV, DIC FROM Dati_Climatici");
        while (r.Riga()) {
            // A "Tmed" row fills te, and an H_ row fills its orientation. Any other row is
            // ignored, and NULL months read as 0.
            double* dest = strcasecmp(r.T(0), "Tmed") == 0 ? te : nullptr;
            for (int o = 0; o < kOrientamenti && !dest; ++o)
                if (strcasecmp(r.T(0), kRighe[o]) == 0) dest = h[o];
            if (dest)
                for (int m = 0; m < 12; ++m) dest[m] = r.D(m + 1);
        }
    }
    // All flags stay false when Calcoli has no row.
    bool senzaCielo = false, perZona = false, acsCentr = false, distrRisc = false, distrAcs = false;
    {
        Sql r(db, "SELECT AnnullaExtraFl, RENDIMENTI_PER, ACS_CENTR, DistrRiscSempl, DistrAcsSempl FROM Calcoli");
        if (r.Riga()) {
            senzaCielo = r.D(0) != 0;
            perZona = r.D(1) != 0;
            acsCentr = r.D(2) != 0;
            distrRisc = r.D(3) != 0;
            distrAcs = r.D(4) != 0;
        }
    }
    // The job's inside and adopted outside design temperatures, of the factor b.
    double tiLavoro = 0, teLavoro = 0;
    {
        // These two values are used only by FattoreB. A missing row leaves them at 0.
        Sql r(db, "SELECT Temp_Int FROM Dati_Edificio");
        if (r.Riga()) tiLavoro = r.D(0);
        Sql c(db, "SELECT TEMP_OUT_ADOTTATA FROM Calcoli");
        if (c.Riga()) teLavoro = c.D(0);
    }
    double capacitaPredefinita = 0;
    {
        // The default per-area capacity comes from the row with the lowest NR_EDIFICIO.
        Sql r(db, "SELECT CapTareica FROM Locali_Default ORDER BY NR_EDIFICIO");
        if (r.Riga()) capacitaPredefinita = r.D(0);
    }
    // DPR 412/93 art. 9: the days of each month in the heating season of zones A to E.
    double stagione[12] = {};
    {
        // For example, zone E heats 17 days of October and 15 of April. Zone A heats only 15 days
        // of March.
        static const double kStagioni[5][12] = {{31, 28, 15, 0, 0, 0, 0, 0, 0, 0, 0, 31},
                                                {31, 28, 31, 0, 0, 0, 0, 0, 0, 0, 0, 31},
                                                {31, 28, 31, 0, 0, 0, 0, 0, 0, 0, 16, 31},
                                                {31, 28, 31, 15, 0, 0, 0, 0, 0, 0, 30, 31},
                                                {31, 28, 31, 15, 0, 0, 0, 0, 0, 17, 30, 31}};
        // Zone F has no table. stagione stays at zeros and each zone picks its own months later.
        // Any other letter, including none, stops the calculation.
        if (zonaClimatica >= 'A' && zonaClimatica <= 'E') std::copy_n(kStagioni[zonaClimatica - 'A'], 12, stagione);
        else if (zonaClimatica != 'F') return "zona climatica";
    }

    // ---- The elements ----
    std::unordered_map<long long, Struttura> strutture;
    {
        // Rows are keyed by type letter plus number. On a duplicate key, emplace keeps the first
        // row.
        Sql r(db, "SELECT TipoStr, NumStr, Uccr, Upotenza, TipoTrasm, TempEsterna, TempOutEnEst, ResSupEsterna, Colore, "
                  "ContributoInvEst FROM StrOpache");
        while (r.Riga()) {
            Struttura s;
            s.u = r.D(2);
            // The design U falls back to the seasonal U when Upotenza is 0, negative or NULL.
            s.uProgetto = r.D(3) > 0 ? r.D(3) : s.u;
            s.confine = r.Lettera(4);
            s.tA = r.D(5);
            // A summer temperature of exactly 0 means "same as winter".
            s.tAEstate = r.D(6) != 0 ? r.D(6) : s.tA;
            s.rse = r.D(7) > 0 ? r.D(7) : 0.04;
            // Colour codes of 100 and above absorb nothing. Below that, 1 gives 0.3, 3 gives 0.9
            // and all else gives 0.6. For example 3 gives 0.9, 150 gives 0 and NULL gives 0.6.
            const long long colore = r.Nullo(8) ? 0 : r.I(8);
            s.alfa = colore >= 100 ? 0 : colore % 100 == 1 ? 0.3 : colore % 100 == 3 ? 0.9 : 0.6;
            s.contributo = static_cast<int>(r.I(9));
            strutture.emplace(ChiaveStruttura(r.Lettera(0), r.I(1)), s);
        }
    }
    std::unordered_map<long long, Finestra> finestre;
    {
        Sql r(db, "SELECT Fin, U_W_senzaPT, H_T, ore_schermi, R_schermi, F_Tende, Tp, Tout, TempOutEnEst FROM Finestre");
        while (r.Riga()) {
            Finestra f;
            f.uw = r.D(1);
            f.hT = r.D(2);
            const double ore = r.D(3), rs = r.D(4);
            // The screened share of the day, capped at 24 hours.
            const double quota = std::min(ore, 24.0) / 24;
            // Blends the screened and unscreened U. For example uw 2, 12 hours and rs 0.25 give
            // 0.5/(0.5 + 0.25) + 0.5·2 ≈ 1.667. Without hours or resistance, uc = uw.
            f.uc = ore > 0 && rs > 0 ? quota / (1 / f.uw + rs) + (1 - quota) * f.uw : f.uw;
            // Curtain factors outside (0, 1] count as no curtain.
            f.tende = r.D(5) > 0 && r.D(5) <= 1 ? r.D(5) : 1;
            f.confine = r.Lettera(6);
            f.tA = r.D(7);
            f.tAEstate = r.D(8) != 0 ? r.D(8) : f.tA;
            finestre.emplace(r.I(0), f);
        }
        // The frame of lowest number gives the solar factor and the frame fraction.
        Sql t(db, "SELECT Fin, F_Trasm, Ag, Af FROM Telai ORDER BY Fin, Nr_Telaio");
        while (t.Riga()) {
            const auto it = finestre.find(t.I(0));
            // Frames of unknown windows are skipped. A window that never gets a frame keeps g = 0
            // and collects no sun.
            if (it == finestre.end() || it->second.telaio) continue;
            it->second.telaio = true;
            const double ag = t.D(2), af = t.D(3);
            // The frame fraction defaults to 0.2 unless both areas are positive.
            const double ff = ag > 0 && af > 0 ? af / (ag + af) : 0.2;
            // Example: F_Trasm 0.75, Ag 1.6 and Af 0.4 give ff 0.2 and g = 0.9·0.75·0.8 = 0.54.
            it->second.g = 0.9 * t.D(1) * (1 - ff);
        }
    }
    std::unordered_map<long long, Modulo> moduli;
    {
        // The aggregate fields are filled in declaration order: fin, muro, cass, then the three
        // heights.
        Sql r(db, "SELECT Win, Fin, Muro, Cass, H_Muro, H_cass, P_cass FROM Moduli");
        while (r.Riga()) moduli.emplace(r.I(0), Modulo{r.I(1), r.I(2), r.I(3), r.D(4), r.D(5), r.D(6)});
    }
    std::unordered_map<long long, Ponte> ponti;
    {
        // Fields in order psi, tA, tAEstate, confine. Tout is tA, a zero summer temperature falls
        // back to Tout, and the Tp letter is the boundary.
        Sql r(db, "SELECT P_T, U_C, Tp, Tout, TempOutEnEst FROM Ponti_T");
        while (r.Riga()) ponti.emplace(r.I(0), Ponte{r.D(1), r.D(3), r.D(4) != 0 ? r.D(4) : r.D(3), r.Lettera(2)});
    }
    std::unordered_map<long long, Ombra> ombre;
    {
        // NO and Or are quoted because both are SQL keywords.
        Sql r(db, "SELECT ID, N, NE, E, SE, S, SO, O, \"NO\", \"Or\", N_Es, NE_Es, E_Es, SE_Es, S_Es, SO_Es, O_Es, NO_Es, "
                  "Or_Es FROM Ombre");
        while (r.Riga()) {
            Ombra o;
            for (int i = 0; i < 2 * kOrientamenti; ++i) {
                // NULL, zero, negative or above-1 factors all become 1, meaning no shading. For
                // example 0.7 stays 0.7 and 0 becomes 1.
                const double f = r.Nullo(i + 1) ? 0 : r.D(i + 1);
                (i < kOrientamenti ? o.inverno[i] : o.estate[i - kOrientamenti]) = f > 0 && f <= 1 ? f : 1;
            }
            ombre.emplace(r.I(0), o);
        }
    }

    // ---- Zones, rooms and their elements ----
    std::vector<Zona> zone;
    // Maps ID_ZONA to an index in zone. zone is not resized after this block, so the Zona pointers
    // taken below stay valid.
    std::unordered_map<long long, size_t> indiceZona;
    {
        // Only real zones (ID_ZONA > 0) are read. The ordering puts the lowest id at zone.front(),
        // which later picks the building's plant data.
        Sql r(db, "SELECT ID_ZONA, TEMP_INT, Temp_Int_Est, APPORTI, SUPERF_PIANTA_NETTA, SUP_EST_LORDA_PR, VOLUME_LORDO, "
                  "CapTareica, ETA_RECUPERATORE, Eta_Recup_Est FROM Zone WHERE ID_ZONA > 0 ORDER BY ID_ZONA");
        while (r.Riga()) {
            Zona z;
            z.id = r.I(0);
            z.ti = r.D(1);
            z.tiEstate = r.D(2);
            // Gains in W/m² times the net floor area give watts.
            z.apporti = r.D(3) * r.D(4);
            // The zone's capacity per area, or the default one, times 1000 times SUP_EST_LORDA_PR.
            z.capacita = (r.D(7) > 0 ? r.D(7) : capacitaPredefinita) * 1000 * r.D(5);
            z.volume = r.D(6);
            // Recovery efficiencies are stored as percentages.
            z.etaRecInv = r.D(8) / 100;
            z.etaRecEst = r.D(9) / 100;
            indiceZona.emplace(z.id, zone.size());
            zone.push_back(z);
        }
    }
    if (zone.empty()) return "nessuna zona";
    std::unordered_map<long long, size_t> zonaDelLocale;
    {
        // The LEFT JOIN keeps rooms without Locali_Inv. Their NULL rates read as 0, and the summer
        // and design rates fall back to the winter one.
        Sql r(db, "SELECT g.ID_LOCALE, g.ID_ZONA, g.ALTEZZA * g.SUPERF_PIANTA_CALC, i.Ricambi_C, i.RICAMBI_E, i.Ricambi_P "
                  "FROM Locali_Gen g LEFT JOIN Locali_Inv i ON i.ID_LOCALE = g.ID_LOCALE");
        while (r.Riga()) {
            const auto z = indiceZona.find(r.I(1));
            // A room naming a zone that is not loaded, including zone 0, stops the calculation.
            if (z == indiceZona.end()) return "locale senza zona";
            zonaDelLocale.emplace(r.I(0), z->second);
            Zona& zona = zone[z->second];
            // The volume times the hourly air changes is summed as m³/h into each season and into
            // the design rate.
            const double v = r.D(2), nc = r.D(3);
            zona.inv.ricambi += nc * v;
            zona.est.ricambi += r.D(4, nc) * v;
            zona.ricambiProgetto += r.D(5, nc) * v;
        }
    }
    {
        // Rows come room by room in PROGR order. The carry of inserted areas below depends on this
        // order.
        Sql r(db, "SELECT ID_LOCALE, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO, ID_OMBR FROM Prospetti_Locali "
                  "ORDER BY ID_LOCALE, PROGR");
        // -1 forces the first row to look up its room.
        long long locale = -1;
        Zona* z = nullptr;
        double inserita = 0;
        while (r.Riga()) {
            if (r.I(0) != locale) {
                locale = r.I(0);
                const auto it = zonaDelLocale.find(locale);
                // A room missing from zonaDelLocale leaves z null, and all its rows are skipped.
                z = it == zonaDelLocale.end() ? nullptr : &zone[it->second];
                // Inserted area never carries from one room to the next.
                inserita = 0;
            }
            if (!z) continue;
            const char tipo = r.Lettera(1);
            const long long id = r.I(2);
            double area = r.D(3);
            const int o = Orientamento(r.T(4));
            const auto om = ombre.find(r.I(5));
            // A shading record applies only for ID_OMBR > 0 that matches an Ombre row.
            const Ombra* ombra = r.I(5) > 0 && om != ombre.end() ? &om->second : nullptr;
            // A 'Z' row's area is a length. Bridges have no season switch, so they count in both,
            // and they leave the inserted-area carry untouched.
            if (tipo == 'Z') {
                const auto p = ponti.find(id);
                if (p == ponti.end()) return "ponte termico";
                const Ponte& pt = p->second;
                // The length is taken as absolute, so a negative entry still adds loss.
                const double hp = pt.psi * std::abs(area);
                if (pt.confine == 'N') continue;
                if (pt.confine == 'U') {
                    // An unheated side scales the seasonal loss by b, while the design load takes
                    // the full hp against tA.
                    const double hb = FattoreB(tiLavoro, pt.tA, teLavoro) * hp;
                    z->inv.he += hb, z->est.he += hb;
                    z->progA += hp, z->progAT += hp * pt.tA;
                } else if (Adiacente(pt.confine)) {
                    z->inv.ha += hp, z->inv.haT += hp * pt.tA;
                    z->est.ha += hp, z->est.haT += hp * pt.tAEstate;
                    z->progA += hp, z->progAT += hp * pt.tA;
                } else {
                    z->inv.he += hp, z->est.he += hp, z->progE += hp;
                }
                continue;
            }
            // A negative area is an element inserted into the next positive one. For example, -2
            // (a window) then 10 (a wall) give 2 and 8. Consecutive negatives add up before being
            // subtracted.
            if (area < 0) {
                area = -area;
                inserita += area;
            } else {
                // The host never goes below zero, and consuming the carry resets it.
                area = std::max(area - inserita, 0.0);
                inserita = 0;
            }
            // Opaque parts have no solar factor (g 0) and no curtain (1).
            const auto struttura = [&](char t, long long num, double a) -> bool {
                const auto s = strutture.find(ChiaveStruttura(t, num));
                if (s == strutture.end()) return false;
                const Struttura& st = s->second;
                Parte(*z, t, st.confine, st.u, st.uProgetto, a, st.tA, st.tAEstate, st.contributo, st.rse, st.alfa, 0, 1, o,
                      ombra, senzaCielo, FattoreB(tiLavoro, st.tA, teLavoro));
                return true;
            };
            // Windows count in both seasons, with rse 0.04 and no absorptance. uc carries the
            // seasonal loss and uw the design load.
            const auto finestra = [&](long long fin, double a) -> bool {
                const auto f = finestre.find(fin);
                if (f == finestre.end()) return false;
                const Finestra& fi = f->second;
                Parte(*z, 'F', fi.confine, fi.uc, fi.uw, a, fi.tA, fi.tAEstate, 0, 0.04, 0, fi.g, fi.tende, o, ombra, senzaCielo,
                      FattoreB(tiLavoro, fi.tA, teLavoro));
                return true;
            };
            bool trovato = true;
            if (tipo == 'M' || tipo == 'P' || tipo == 'S') {
                trovato = struttura(tipo, id, area);
            } else if (tipo == 'F') {
                trovato = finestra(id, area);
            } else if (tipo == 'W') {
                // A module's area is split by height. For example area 3, window 1.5, wall 0.3 and
                // box 0.2 give width 1.5, so the window gets 2.25, the wall 0.45 and the box 0.3.
                const auto mi = moduli.find(id);
                const auto fi = mi == moduli.end() ? finestre.end() : finestre.find(mi->second.fin);
                trovato = fi != finestre.end();
                if (trovato) {
                    const Modulo& m = mi->second;
                    const double hw = fi->second.hT / 100, l = area / (hw + m.hMuro + m.hCass);
                    // The window was already found at 439, so its result is not needed.
                    if (hw > 0) finestra(m.fin, hw * l);
                    // A missing wall or box makes the row fail. With both heights 0, the window
                    // lookup decides.
                    if (m.hMuro > 0) trovato = struttura('M', m.muro, m.hMuro * l);
                    if (m.hCass + m.pCass > 0) trovato = struttura('M', m.cass, (m.hCass + m.pCass) * l) && trovato;
                }
            } else {
                // Any type letter other than M, P, S, F, W or Z stops the calculation.
                trovato = false;
            }
            if (!trovato) return "elemento non trovato";
        }
    }

    // ---- The balance, month by month ----
    struct Termini {
        // Monthly energies in MJ: transmission, ventilation, internal gains and solar gains.
        double qTr, qVe, qInt, qSol;
    };
    // Watts times seconds over 1e6 give MJ. For example he 100 W/K, 15 K and 30 days give
    // 100·15·2,592,000/1e6 = 3888 MJ. The solar term is sole·h·days, with no seconds factor.
    const auto termini = [&](const Stagione& s, double ti, double teM, double apporti, double giorni, int m) {
        const double sec = giorni * 86400;
        Termini t{(s.he * (ti - teM) + s.ha * ti - s.haT + s.cielo) * sec / 1e6, s.hve * (ti - teM) * sec / 1e6,
                  apporti * sec / 1e6, 0};
        for (int o = 0; o < kOrientamenti; ++o) t.qSol += s.sole[o] * h[o][m] * giorni;
        return t;
    };
    // Only sums the monthly and design results of all zones. Its other fields stay zero.
    Zona edificio;
    double capacitaTot = 0, coeffTot = 0;
    for (Zona& z : zone) {
        // 1200/3600 turns m³/h into W/K. For example 300 m³/h without recovery gives 100 W/K.
        z.inv.hve = 1200.0 / 3600 * z.inv.ricambi * (1 - z.etaRecInv);
        z.est.hve = 1200.0 / 3600 * z.est.ricambi * (1 - z.etaRecEst);
        // coeff is the zone's winter W/K total. Together with capacita it gives tau in hours.
        z.coeff = z.inv.he + z.inv.ha + z.inv.hve;
        z.tau = z.capacita / (3600 * z.coeff);
        // For example tau 30 h gives a = 3.
        const double a = 1 + z.tau / 15;
        for (int m = 0; m < 12; ++m) {
            double giorni = stagione[m];
            // With a = 3, a month heats when gains cover less than 4/3 of the losses.
            if (zonaClimatica == 'F') {  // no season: the months whose balance ratio says they heat
                const Termini t = termini(z.inv, z.ti, te[m], z.apporti, kGiorniMese[m], m);
                const double qht = t.qTr + t.qVe;
                giorni = qht > 0 && (t.qInt + t.qSol) / qht < (a + 1) / a ? kGiorniMese[m] : 0;
            }
            z.giorni[m] = giorni;
            if (giorni > 0) {
                const Termini t = termini(z.inv, z.ti, te[m], z.apporti, giorni, m);
                const double qht = t.qTr + t.qVe, qgn = t.qInt + t.qSol;
                z.ql[m] = qht;
                // For example qht 1000, qgn 500 and a 3 give eta ≈ 0.933 and qh ≈ 533.3. The need
                // is never negative, and it is 0 without losses.
                z.qh[m] = qht > 0 ? std::max(0.0, qht - EtaRiscaldamento(qgn / qht, a) * qgn) : 0;
                if (z.qh[m] < 1e-3) z.qh[m] = 0;  // below 1 kJ: the residue of gains covering the losses
            }
            // The summer balance is always run for the full month at the summer temperature,
            // whatever the heating season.
            const Termini t = termini(z.est, z.tiEstate, te[m], z.apporti, kGiorniMese[m], m);
            const double qht = t.qTr + t.qVe, qgn = t.qInt + t.qSol;
            // g is gains over losses. With no losses, g and the written eta are 0 and eQh takes
            // all the gains.
            const double g = qht > 0 ? qgn / qht : 0, eta = qht > 0 ? EtaRaffrescamento(g, a) : 1;
            // A month cools when there are no losses or when g exceeds a/(a+1). For example, with
            // a = 3 that is g > 0.75.
            const bool raffrescamento = qht <= 0 || g > a / (a + 1);
            z.eGiorni[m] = raffrescamento ? kGiorniMese[m] : 0;
            z.eQh[m] = raffrescamento ? std::llround(std::max(0.0, qgn - eta * qht)) : 0;
            z.eQt[m] = t.qTr;
            z.eQv[m] = t.qVe;
            z.eQi[m] = t.qInt;
            z.eQse[m] = t.qSol;
            z.eQl[m] = std::llround(qht);
            z.eQg[m] = std::llround(qgn);
            z.eGlr[m] = g;
            z.eEta[m] = qht > 0 ? eta : 0;

            edificio.qh[m] += z.qh[m];
            edificio.ql[m] += z.ql[m];
            edificio.eQt[m] += z.eQt[m];
            edificio.eQv[m] += z.eQv[m];
            edificio.eQi[m] += z.eQi[m];
            edificio.eQse[m] += z.eQse[m];
            edificio.eQh[m] += z.eQh[m];
            edificio.eQl[m] += z.eQl[m];
            edificio.eQg[m] += z.eQg[m];
            // The building heats in a month as long as its longest-heating zone does.
            edificio.giorni[m] = std::max(edificio.giorni[m], giorni);
            if (z.eGiorni[m] > 0) edificio.eGiorni[m] = kGiorniMese[m];
        }
        // The design load: toward outside at the design outside temperature, and toward adjacent
        // spaces at their own temperatures.
        const double salto = z.ti - tProgetto;
        z.phiTr = z.progE * salto + z.progA * z.ti - z.progAT;
        z.phiVe = 1200.0 / 3600 * z.ricambiProgetto * salto;
        edificio.phiTr += z.phiTr;
        edificio.phiVe += z.phiVe;
        edificio.volume += z.volume;
        // The totals give the building's time constant at 808.
        capacitaTot += z.capacita;
        coeffTot += z.coeff;
    }

    // ---- The plant rows and the fuels ----
    std::unordered_map<int, double> pci;
    {
        // Heating values per fuel code come from the library database. Code 8 is then forced to
        // 3.6, the value used for electricity throughout.
        Sql r(lib, "SELECT Cod, Dato1 FROM Lib_Combo_Rendimenti WHERE ID_ComboList = 'TIPO_COMBU'");
        while (r.Riga()) pci.emplace(static_cast<int>(r.D(0)), r.D(1));
        pci[8] = 3.6;
    }
    struct Generatore {
        int comb = 0;
        double cop = 0;
        bool elettrica = false;
    };
    // One generator per zone id from each table. With the ordering, emplace keeps the first row
    // per zone.
    std::unordered_map<long long, Generatore> caldaie, ariaCalda, pompe;
    {
        Sql c(db, "SELECT ID_ZONA, TIPO_COMBU FROM Caldaia ORDER BY ID_ZONA");
        while (c.Riga()) caldaie.emplace(c.I(0), Generatore{static_cast<int>(c.D(1)), 0, false});
        Sql a(db, "SELECT ID_ZONA, TIPO_COMBU FROM Aria_Calda ORDER BY ID_ZONA");
        while (a.Riga()) ariaCalda.emplace(a.I(0), Generatore{static_cast<int>(a.D(1)), 0, false});
        Sql p(db, "SELECT ID_ZONA, TIPO_COMBU, COPE, ELETTR_CHIMICA FROM Pompa_Calore ORDER BY ID_ZONA");
        while (p.Riga()) pompe.emplace(p.I(0), Generatore{static_cast<int>(p.D(1)), p.D(2), p.D(3) != 0});
    }
    std::unordered_map<long long, Riga> righe;
    {
        // One row per ID_ZONA: 0 is the building's plant, -1 the separate hot-water heater, and
        // positive ids are zones.
        Sql r(db, "SELECT ID_ZONA, GEN_SCELTO, GEN_CON_ACS, ETA_E, ETA_C, ETA_D, PN, ETAU_30_CAL, ETAU_100_CAL, ETA_SEN, "
                  "RendConv, FabbGG, EmissPompaW, DistrPompaW, Aut35kW, Ante373, Ricircolo, Accumulo, AccSup, AccLambda, "
                  "AccSpess, AccTemp, TipoComb FROM Rendimenti");
        while (r.Riga()) {
            Riga p;
            p.presente = true;
            p.gen = static_cast<int>(r.D(1));
            p.conAcs = r.D(2) != 0;
            // Efficiencies are stored as percentages.
            p.etaE = r.D(3) / 100;
            p.etaC = r.D(4) / 100;
            p.etaD = r.D(5) / 100;
            p.pn = r.D(6);
            p.u30 = r.D(7) / 100;
            p.u100 = r.D(8) / 100;
            p.etaSen = r.D(9);
            p.rendConv = r.D(10);
            p.fabbGG = r.D(11);
            // Emission and distribution pump powers are summed into one figure.
            p.pompe = r.D(12) + r.D(13);
            p.aut35 = r.D(14) != 0;
            p.ante373 = r.D(15) != 0;
            p.ricircolo = r.D(16) != 0;
            p.accumulo = r.D(17) != 0;
            p.accSup = r.D(18);
            p.accLambda = r.D(19);
            p.accSpess = r.D(20);
            p.accTemp = r.D(21);
            p.combAcs = static_cast<int>(r.D(22));
            // A NULL GEN_SCELTO looks up the boiler table, while p.gen stays 0 and so follows the
            // boiler load curve in pianta.
            const int g = r.Nullo(1) ? 1 : p.gen;
            // Kind 2 reads Aria_Calda, kind 3 reads Pompa_Calore, and every other kind reads
            // Caldaia.
            const auto& tab = g == 2 ? ariaCalda : g == 3 ? pompe : caldaie;
            if (const auto it = tab.find(r.I(0)); it != tab.end()) p.combGen = g == 3 && it->second.elettrica ? 8 : it->second.comb;
            // The COP is taken whenever the zone has a heat pump, whatever the kind chosen.
            if (const auto it = pompe.find(r.I(0)); it != pompe.end()) p.cop = it->second.cop;
            righe.emplace(r.I(0), p);
        }
    }
    // Analytic distribution losses are read only when a flag asks for them. Months outside 1–12
    // and zones without a Rendimenti row are ignored.
    if (distrRisc || distrAcs) {
        Sql r(db, "SELECT ID_ZONA, MESE, DistrQRiscAnalit, DistrQAcsAnalit FROM Ris_Zone_CCR");
        while (r.Riga())
            if (const auto it = righe.find(r.I(0)); it != righe.end() && r.I(1) >= 1 && r.I(1) <= 12) {
                it->second.distrRisc[r.I(1) - 1] = r.D(2);
                it->second.distrAcs[r.I(1) - 1] = r.D(3);
            }
    }
    // All zeros with presente false. Lookups of missing ids read from it instead of failing.
    static const Riga kVuota;
    const auto riga = [&](long long id) -> const Riga& {
        const auto it = righe.find(id);
        return it == righe.end() ? kVuota : it->second;
    };
    const Riga& r0 = riga(0);
    // Plant code: the zone's own plant (with or without its hot water), or the building's plant
    // with the hot water of its generator, of a separate central one, or of each zone's heater.
    const auto acsDelGeneratore = [&](long long id) { return perZona ? riga(id).conAcs : r0.conAcs; };
    // A separate central heater (row -1) serves the hot water only when the building-wide plant
    // does not supply it.
    const bool separato = !perZona && !r0.conAcs && acsCentr;
    const auto scaldacquaProprio = [&](long long id) { return perZona ? !riga(id).conAcs : !r0.conAcs && !acsCentr; };
    // The network whose need shares the losses: 0 for building-wide hot water, otherwise the zone
    // itself.
    const auto reteAcs = [&](long long id) { return !perZona && (r0.conAcs || acsCentr) ? 0 : id; };
    // Only per-zone mode with a positive id reads the zone's row. Every other case, -1 included,
    // reads row 0.
    const auto etaSen = [&](long long id) { return riga(perZona && id > 0 ? id : 0).etaSen; };

    // ---- Hot water ----
    std::unordered_map<long long, std::array<double, 12>> reti;  // each network's need, over which its losses are shared
    for (Zona& z : zone) {
        // The daily litres always come from the zone's own row, even when the network is shared.
        const double litri = riga(z.id).fabbGG;
        auto& rete = reti[reteAcs(z.id)];
        for (int m = 0; m < 12; ++m) {
            // For example 100 litres a day in January gives 4.186·100·25·31/1000 ≈ 324.4 MJ.
            z.qhIdeal[m] = 4.186 * litri * 25 * kGiorniMese[m] / 1000;
            rete[static_cast<size_t>(m)] += z.qhIdeal[m];
        }
    }
    for (Zona& z : zone) {
        // This is the network's row, so the loss settings belong to row 0 when the hot water is
        // building-wide.
        const Riga& r = riga(reteAcs(z.id));
        const auto& rete = reti[reteAcs(z.id)];
        // A row with aut35 takes 0.15. Otherwise the ante373 and recirculation flags choose among
        // 0.08, 0.15, 0.12 and 0.27.
        const double k = r.aut35 ? 0.15 : !r.ante373 ? (r.ricircolo ? 0.15 : 0.08) : (r.ricircolo ? 0.27 : 0.12);
        for (int m = 0; m < 12; ++m) {
            // The zone's share of its network. Needs of 300 and 100 give 0.75 and 0.25. A network
            // without need gives 0.
            const double quota = rete[static_cast<size_t>(m)] > 0 ? z.qhIdeal[m] / rete[static_cast<size_t>(m)] : 0;
            // The analytic network loss is split by the share. Otherwise it is k times the zone's
            // own ideal need.
            const double distr = distrAcs ? r.distrAcs[m] * quota : k * z.qhIdeal[m];
            // The storage loss is conductance over thickness (accSpess divided by 100) times
            // (accTemp − 20), over the month's seconds, in MJ.
            const double accumulo =
                r.accumulo ? r.accSup * r.accLambda / (r.accSpess / 100) * (r.accTemp - 20) * kGiorniMese[m] * 86400 / 1e6 : 0;
            z.qhsan[m] = z.qhIdeal[m] / 0.95 + distr + accumulo * quota;
            edificio.qhIdeal[m] += z.qhIdeal[m];
            edificio.qhsan[m] += z.qhsan[m];
        }
    }

    // ---- The heating plants: the building's, or one per zone ----
    const auto pianta = [&](long long id, const std::vector<const Zona*>& servite) {
        // Builds one plant's monthly and yearly figures from the zones it serves.
        const Riga& r = riga(id);
        Pianta p;
        const bool elettrico = r.combGen == 8;
        // An electric generator is weighted by fp = 100/sen. For example sen 40 gives 2.5. Fuel
        // generators use 1.
        const double sen = etaSen(id), fp = elettrico ? 100 / sen : 1;
        const double potere = elettrico ? 3.6 : pci[r.combGen];
        for (int m = 0; m < 12; ++m) {
            double qh = 0, qw = 0, giorni = 0;
            for (const Zona* z : servite) {
                qh += z->qh[m];
                // Pump hours follow the longest heating season among the zones served.
                giorni = std::max(giorni, z->giorni[m]);
                // Hot water joins the plant only when this row supplies it.
                if (r.conAcs) qw += z->qhsan[m];
            }
            // Example: qh 1000, etaE 0.95 and etaC 0.97 give qrg ≈ 1085.2. With etaD 0.95, qout is
            // ≈ 1142.3.
            const double qrg = qh / r.etaE / r.etaC;
            const double qout = distrRisc ? qrg + r.distrRisc[m] : qrg / r.etaD;
            // The load factor is the output over pn kW for the whole month, and 1 kW for one day
            // is 86.4 MJ.
            const double fc = (qout + qw) / (r.pn * 86.4 * kGiorniMese[m]);
            // Heat pumps use the COP and kind 2 uses u100. The others interpolate from 30% to 100%
            // load: fc 0.65, u30 0.90 and u100 0.86 give 0.88.
            const double eta = r.gen == 3   ? r.cop
                               : r.gen == 2 ? r.u100
                               : fc <= 0.3  ? r.u30
                               : fc >= 1    ? r.u100
                                            : r.u30 + (fc - 0.3) / 0.7 * (r.u100 - r.u30);
            // aux is the pump electricity: watts times 24 hours times heating days over 1000.
            const double eH = qout / eta * fp, eW = qw / eta * fp, aux = r.pompe * 24 * giorni / 1000;
            // Primary energy adds the auxiliary electricity weighted by sen.
            p.qs += eH + (aux > 0 ? aux * 3.6 * 100 / sen : 0);
            p.qps += qout;
            p.qhs += qh;
            p.eGnH += eH;
            p.epW += eW;
            // The fuel quantity removes fp and divides by the heating value.
            p.comb += (eH + eW) / fp / potere;
            p.ele += aux;
            // For example eta 0.9 with fp 1 gives 90.
            p.etaPro[m] = 100 * eta / fp;
        }
        for (const Zona* z : servite) p.volume += z->volume;
        // For example pn 100 gives 65 + 3·2 = 71. Powers above 1000 count as 1000.
        p.etaGsLim = r.pn > 0 ? 65 + 3 * std::log10(std::min(r.pn, 1000.0)) : 0;
        p.etaC = r.etaC * 100;
        Ammissibili(r.gen, r.pn, p);
        return p;
    };
    std::unordered_map<long long, Pianta> piante;
    // Per zone, each zone is its own plant. Otherwise one plant, keyed 0, serves all zones.
    if (perZona) {
        for (const Zona& z : zone) piante.emplace(z.id, pianta(z.id, {&z}));
    } else {
        std::vector<const Zona*> tutte;
        for (const Zona& z : zone) tutte.push_back(&z);
        piante.emplace(0, pianta(0, tutte));
    }
    double etaProSeparato = 0;
    if (separato) {
        const Riga& s = riga(-1);
        // An electric separate heater is weighted by sen from row 0, since etaSen(-1) never reads
        // a zone row.
        etaProSeparato = s.combGen == 8 ? s.rendConv * etaSen(-1) / 100 : s.rendConv;
    }
    // The separate heater wins first, then the zone's own heater (0 without need), then the plant
    // that gives the hot water.
    for (Zona& z : zone) {
        const Riga& r = riga(z.id);
        for (int m = 0; m < 12; ++m)
            z.etaPro[m] = separato                ? etaProSeparato
                          : scaldacquaProprio(z.id) ? (r.fabbGG > 0 ? (r.combAcs == 8 ? r.rendConv * etaSen(z.id) / 100 : r.rendConv) : 0)
                                                    : piante.at(acsDelGeneratore(z.id) && perZona ? z.id : 0).etaPro[m];
    }
    // Per zone, the building row shows the plant of the lowest-id zone.
    std::copy_n(piante.at(perZona ? zone.front().id : 0).etaPro, 12, edificio.etaPro);

    // ---- Writing: every row once, with all its fields ----
    Sql mese(db, "UPDATE Ris_Zone_CCR SET GIORNO=?, TEMPERATURA=?, QH=?, QL=?, eGiorno=?, eTemperatura=?, eQh=?, eQt=?, eQv=?, "
                 "eQi=?, eQse=?, eQl=?, eQg=?, eGLR=?, eETA_UTI=?, QhIdeal=?, Qhsan=?, QpAcs=0, QpRinn=0, Occupazione=100, "
                 "ETA_PRO=? WHERE ID_ZONA=? AND MESE=?");
    Sql meseEdificio(db, "UPDATE Ris_Zone_CCR SET GIORNO=?, TEMPERATURA=?, QH=?, QL=?, eGiorno=?, eTemperatura=?, eQh=?, eQt=?, "
                         "eQv=?, eQi=?, eQse=?, eQl=?, eQg=?, QhIdeal=?, Qhsan=?, QpAcs=0, QpRinn=0, Occupazione=100, ETA_PRO=? "
                         "WHERE ID_ZONA=? AND MESE=?");
    Sql meseSeparato(db, "UPDATE Ris_Zone_CCR SET GIORNO=?, TEMPERATURA=?, QhIdeal=?, Qhsan=?, QpAcs=0, Occupazione=100, "
                         "ETA_PRO=?, Elems=?, Combms=? WHERE ID_ZONA=? AND MESE=?");
    Sql nuova(db, "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) VALUES (?, ?)");
    // Every statement is prepared before any row is written, so a bad query aborts with nothing
    // changed.
    if (!mese.Pronta() || !meseEdificio.Pronta() || !meseSeparato.Pronta() || !nuova.Pronta()) return sqlite3_errmsg(db);
    // Binds the row's fields, then its key; a row not there is added and written again.
    const auto scrivi = [&](Sql& s, std::initializer_list<double> v, long long id, int m) {
        int n = 1;
        for (double x : v) s.Lega(n++, x);
        s.LegaIntero(n, id);
        s.LegaIntero(n + 1, m + 1);
        if (!s.Esegui()) return false;
        // A zero change count means the month row was not there. It is inserted with the key, and
        // the same bound UPDATE runs again.
        if (sqlite3_changes(db) > 0) return true;
        nuova.LegaIntero(1, id);
        nuova.LegaIntero(2, m + 1);
        return nuova.Esegui() && s.Esegui();  // the bindings stay after a reset
    };
    // The outside temperature fills both the winter and summer temperature fields.
    for (const Zona& z : zone)
        for (int m = 0; m < 12; ++m)
            if (!scrivi(mese,
                        {z.giorni[m], te[m], z.qh[m], z.ql[m], z.eGiorni[m], te[m], static_cast<double>(z.eQh[m]), z.eQt[m],
                         z.eQv[m], z.eQi[m], z.eQse[m], static_cast<double>(z.eQl[m]), static_cast<double>(z.eQg[m]), z.eGlr[m],
                         z.eEta[m], z.qhIdeal[m], z.qhsan[m], z.etaPro[m]},
                        z.id, m))
                return sqlite3_errmsg(db);
    // Zone F uses the longest zone season, and the other zones use the fixed table.
    for (int m = 0; m < 12; ++m)
        if (!scrivi(meseEdificio,
                    {zonaClimatica == 'F' ? edificio.giorni[m] : stagione[m], te[m], edificio.qh[m], edificio.ql[m],
                     edificio.eGiorni[m], te[m], static_cast<double>(edificio.eQh[m]), edificio.eQt[m], edificio.eQv[m],
                     edificio.eQi[m], edificio.eQse[m], static_cast<double>(edificio.eQl[m]),
                     static_cast<double>(edificio.eQg[m]), edificio.qhIdeal[m], edificio.qhsan[m], edificio.etaPro[m]},
                    0, m))
            return sqlite3_errmsg(db);
    if (separato) {
        const Riga& s = riga(-1);
        for (int m = 0; m < 12; ++m) {
            // The heater's output is the building's hot-water need over its efficiency. Electric
            // output goes to Elems (divided by 3.6), and fuel output to Combms (divided by the
            // heating value).
            const double uscita = edificio.qhsan[m] / (s.rendConv / 100);
            if (!scrivi(meseSeparato,
                        {edificio.giorni[m], te[m], edificio.qhIdeal[m], edificio.qhsan[m], etaProSeparato,
                         s.combGen == 8 ? uscita / 3.6 : 0, s.combGen == 8 ? 0 : uscita / pci[s.combGen]},
                        -1, m))
                return sqlite3_errmsg(db);
        }
    }

    Sql anno(db, "UPDATE Rendimenti SET QSTOT_CCR=?, QPSTOT_CCR=?, QHSTOT_CCR=?, ETAGS_CCR=?, ETAGS_LIMITE=?, ETAPS_CCR=?, "
                 "ETAC_MED_CCR=?, FEN_CALCOLATO_CCR=?, MJm3annoR_CCR=?, MJm3annoA_CCR=?, MJm3annoT_CCR=?, CombAnno_CCR=?, "
                 "EleAnno_CCR=?, ETAU_100_AMM=?, ETAU_30_AMM=?, ETAC_100_AMM=? WHERE ID_ZONA=?");
    // Gives 0 when the divisor is zero or negative, so empty volumes or needs write 0.
    const auto rapporto = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    // A Rendimenti row: a plant's ratios and limits with the extensive values given; no
    // efficiency for a year without need; a zone of the building's plant without need of its
    // own takes the plant's (etaGs, etaPs not below 0).
    const auto scriviAnno = [&](long long id, const Pianta& p, double qs, double qps, double qhs, double epW, double comb,
                                double ele, double eGnH, double volume, double etaGs = -1, double etaPs = -1) {
        // Primary energy per volume for heating (r) and hot water (a). Their sum fills MJm3annoT.
        const double r = rapporto(qs, volume), a = rapporto(epW, volume);
        // The order must follow the UPDATE's placeholders: 16 values, then the zone id.
        const double v[] = {qs,
                            qps,
                            qhs,
                            etaGs >= 0 ? etaGs : qhs > 0 ? 100 * rapporto(qhs, qs) : 0,
                            p.etaGsLim,
                            etaPs >= 0 ? etaPs : qhs > 0 ? 100 * rapporto(qps, eGnH) : 0,
                            p.etaC,
                            1000 * rapporto(qs, volume * gradiGiorno),
                            r,
                            a,
                            r + a,
                            comb,
                            ele,
                            p.u100Amm,
                            p.u30Amm,
                            p.c100Amm};
        int n = 1;
        for (double x : v) anno.Lega(n++, x);
        anno.LegaIntero(n, id);
        // Success means exactly one Rendimenti row was updated, so a missing row for an id fails.
        return anno.Esegui() && sqlite3_changes(db) == 1;
    };
    if (!perZona) {
        const Pianta& p = piante.at(0);
        if (!scriviAnno(0, p, p.qs, p.qps, p.qhs, p.epW, p.comb, p.ele, p.eGnH, p.volume)) return "Rendimenti 0";
        for (const Zona& z : zone) {
            double qhZona = 0;
            for (double q : z.qh) qhZona += q;
            // A zone's share of the shared plant follows its need. For example 400 of 1600 MJ
            // gives 0.25. Without any plant need, the share follows volume.
            const double s = p.qhs > 0 ? qhZona / p.qhs : rapporto(z.volume, p.volume);
            const bool propria = qhZona > 0;
            // A zone without need would get 0 from scriviAnno because its qhs is 0. The plant's
            // own ratios are passed instead.
            const double etaGs = propria ? -1 : p.qhs > 0 ? 100 * rapporto(p.qhs, p.qs) : 0;
            const double etaPs = propria ? -1 : p.qhs > 0 ? 100 * rapporto(p.qps, p.eGnH) : 0;
            if (!scriviAnno(z.id, p, s * p.qs, s * p.qps, qhZona, s * p.epW, s * p.comb, s * p.ele, s * p.eGnH, z.volume, etaGs, etaPs))
                return "Rendimenti";
        }
    } else {
        // The copy keeps the lowest-id zone's limits and monthly efficiencies, and only the sums
        // are restarted.
        Pianta somma = piante.at(zone.front().id);
        somma.qs = somma.qps = somma.qhs = somma.eGnH = somma.epW = somma.comb = somma.ele = somma.volume = 0;
        for (const Zona& z : zone) {
            const Pianta& p = piante.at(z.id);
            if (!scriviAnno(z.id, p, p.qs, p.qps, p.qhs, p.epW, p.comb, p.ele, p.eGnH, p.volume)) return "Rendimenti";
            somma.qs += p.qs, somma.qps += p.qps, somma.qhs += p.qhs, somma.eGnH += p.eGnH;
            somma.epW += p.epW, somma.comb += p.comb, somma.ele += p.ele, somma.volume += p.volume;
        }
        // The building total is written only when Rendimenti has a row 0.
        if (r0.presente && !scriviAnno(0, somma, somma.qs, somma.qps, somma.qhs, somma.epW, somma.comb, somma.ele, somma.eGnH,
                                       somma.volume))
            return "Rendimenti 0";
    }

    Sql zonaSql(db, "UPDATE Zone SET COSTANTE_DI_TEMPO=?, Qg=? WHERE ID_ZONA=?");
    for (const Zona& z : zone) {
        zonaSql.Lega(1, z.tau);
        // The stored Qg is the design load: transmission plus ventilation.
        zonaSql.Lega(2, z.phiTr + z.phiVe);
        zonaSql.LegaIntero(3, z.id);
        if (!zonaSql.Esegui()) return sqlite3_errmsg(db);
    }
    // FATT_RIPROP_QD gets 1 only where it is NULL, and existing values are kept.
    Sql ed(db, "UPDATE Dati_Edificio SET Qd_Edificio=?, Qv_Edificio=?, COSTANTE_DI_TEMPO=?, FATT_RIPROP_QD=IFNULL(FATT_RIPROP_QD, 1)");
    ed.Lega(1, edificio.phiTr);
    ed.Lega(2, edificio.phiVe);
    // The building's time constant comes from the summed capacities and loss coefficients, and is
    // 0 without losses.
    ed.Lega(3, coeffTot > 0 ? capacitaTot / (3600 * coeffTot) : 0);
    if (!ed.Esegui()) return sqlite3_errmsg(db);
    // Ponder gets 1 only where it is NULL.
    if (sqlite3_exec(db, "UPDATE StrOpache SET Ponder=1 WHERE Ponder IS NULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    // An empty string tells the caller everything was written.
    return {};
}

} // namespace

std::string CalcoloNudo(sqlite3* lavoro, sqlite3* libreria) {
    // IMMEDIATE takes the write lock before any read, so the whole recalculation sees and writes
    // one consistent state.
    if (sqlite3_exec(lavoro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(lavoro);
    std::string errore = Calcola(lavoro, libreria);
    // A failed COMMIT is reported like a calculation error and leads to the rollback below.
    if (errore.empty() && sqlite3_exec(lavoro, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) errore = sqlite3_errmsg(lavoro);
    // Any error, whether from the calculation or the commit, rolls back everything. The result of
    // the rollback itself is not checked.
    if (!errore.empty()) sqlite3_exec(lavoro, "ROLLBACK", nullptr, nullptr, nullptr);
    return errore;
}

} // namespace bv::bench
