#pragma once
// The reduction of the solar gains of a glazed element by its shading: obstructions on the
// horizon in each of the eight orientations, a horizontal overhang above the window and
// vertical fins beside it. Two methods:
//  - UNI 10344: one reduction per orientation for the heating season, from polynomial fits
//    (table FOmbra10344 of the configuration archive);
//  - UNI/TS 11300-1: one reduction per orientation and month, from the tables of shading
//    factors by latitude, month and angle (table FOmbra11300), interpolated in angle and
//    latitude.
// Both are used by the shading editor and by the conversion of a whole job, so a reduction
// is computed in one place only.
//
// A factor that needs a table value the table does not hold is not computed: the answer then
// carries a message that names the missing value, and no reduction. A factor that needs no
// table value (no overhang, no fin, no obstruction) is 1 whatever the tables hold.
//
// Orientation index: 0 N, 1 NE, 2 E, 3 SE, 4 S, 5 SO, 6 O, 7 NO. Months: 0 January ... 11
// December (the table's Mese is the month + 1).

#include <QHash>
#include <QString>

#include <array>
#include <optional>

namespace bv {

namespace db {
class Database;
}

constexpr int kOrientamentiOmbra = 8;
constexpr int kMesiOmbra = 12;

// The kinds of shading, as the tables number them.
enum TipoOmbra : int { OstruzioneOrizzonte = 0, AggettoOrizzontale = 1, AlettaVerticale = 2 };

// The geometry of a shading object: lengths in metres, angles in degrees.
struct GeometriaOmbra {
    double H = 0;   // height of the glazed element
    double H_a = 0; // distance between the top of the element and the overhang
    double H_b = 0; // depth of the overhang
    double B = 0;   // width of the glazed element
    double B_c = 0; // distance between the side of the element and the fin
    double B_d = 0; // depth of the fin
    std::array<double, kOrientamentiOmbra> angoli{}; // obstruction on the horizon, N ... NO
};

// An answer that is either a value or the message of why there is none.
template <class T>
struct EsitoOmbra {
    std::optional<T> valore;
    QString errore;
    bool riuscito() const { return valore.has_value(); }
    static EsitoOmbra Errore(const QString& testo) { return EsitoOmbra{std::nullopt, testo}; }
};

using RiduzioniStagione = std::array<double, kOrientamentiOmbra>;                  // percent, N ... NO
using RiduzioniMensili = std::array<std::array<double, kOrientamentiOmbra>, kMesiOmbra>; // [month][orientation], percent

// ---- UNI 10344 --------------------------------------------------------------------------------

// The coefficients of one row of FOmbra10344: F = 1 + c2 x + c3 x² + c4 x³ (+ rap x⁴ for the
// horizon).
struct CoefficientiOmbra {
    double c2 = 0, c3 = 0, c4 = 0, rap = 0;
};

// Where the polynomials come from.
class TabellaPolinomiOmbra {
public:
    virtual ~TabellaPolinomiOmbra() = default;
    // The row of the kind and exposure; for an overhang or a fin, of the ratio class too.
    // nullopt when the table holds no such row.
    virtual std::optional<CoefficientiOmbra> Riga(int tipo, const QString& esposizione, double classe) = 0;
    // True when the table holds no row at all (or is not there).
    virtual bool Vuota() = 0;
};

// The overhang's or fin's ratio class and depth ratio.
struct ClasseRapporto {
    double classe = 0;
    double x = 0;
};
// Overhang: r = H_a / H, x = H_b / H; class 0.8 when r > 0.7, 0.6 when r >= 0.5, 0.4 when
// r > 0.3, 0.2 when r >= 0.1, else 0. No height: class and x 0.
ClasseRapporto ClasseAggetto10344(double H, double H_a, double H_b);
// Fin: r = B_c / B, x = B_d / B; class 0.5 when r > 0.4, 0.3 when r > 0.25, 0.2 when
// r > 0.15, 0.1 when r > 0.05, else 0. No width: class and x 0.
ClasseRapporto ClasseAletta10344(double B, double B_c, double B_d);

// The exposure column of an orientation: "N", "NE_NO", "E_O", "SE_SO", "S".
QString EsposizioneOmbra10344(int orientamento);

// The shading factor 0 to 1 of one kind for one orientation. Horizon (x the angle in
// degrees): above 30° the factor is 0.25; otherwise the polynomial of degree four, a result
// outside 0 to 1 giving 1. Overhang and fin (x the depth ratio): the polynomial of degree
// three; while it is negative and x above 0.1, x is lowered by 0.01; then clamped to 0 to 1.
// At x = 0 every polynomial is 1 and no row is needed.
EsitoOmbra<double> CoeffOmbra10344(double x, int tipo, int orientamento, double classe, TabellaPolinomiOmbra& tabella);

// The reductions of the heating season in percent per orientation: 100 - F × 100 rounded
// half to even, F = the horizon's factor × the smaller of the overhang's and the fin's.
EsitoOmbra<RiduzioniStagione> FattOmbra10344(const GeometriaOmbra& g, TabellaPolinomiOmbra& tabella);

// ---- UNI/TS 11300-1 ---------------------------------------------------------------------------

// The value columns of FOmbra11300.
enum class ColonnaOmbra11300 { Nord, Sud, EstOvest };
QString NomeColonnaOmbra11300(ColonnaOmbra11300 colonna);

// Where the factors come from.
class TabellaFattoriOmbra {
public:
    virtual ~TabellaFattoriOmbra() = default;
    // The factor in percent of the kind, month (1 to 12), column, angle class and latitude
    // class; nullopt when the table holds no such value.
    virtual std::optional<double> Valore(int tipo, int mese, ColonnaOmbra11300 colonna, int angolo, int latitudine) = 0;
    virtual bool Vuota() = 0;
};

// The angle of the overhang seen from the middle of the element, degrees: 0 when H + H_a is
// 0, else arctan(H_b / (H_a + H / 2)).
double AngoloAggetto11300(double H, double H_a, double H_b);
// The angle of the fin seen from the middle of the element, degrees: 0 when B + B_c is 0,
// else arctan(B_d / (B_c + B / 2)).
double AngoloAletta11300(double B, double B_c, double B_d);

// The classes around a value: (lower, upper), equal at the ends.
struct ClassiOmbra {
    int basso = 0;
    int alto = 0;
};
// Horizon: (0, 10), (10, 20), (20, 30), (30, 40), then (40, 40). Overhang and fin: (0, 30),
// (30, 45), (45, 60), then (60, 60).
ClassiOmbra ClassiAngolo11300(int tipo, double angolo);
// (36, 36) below 36°, then (36, 38) ... (44, 46), then (46, 46).
ClassiOmbra ClassiLatitudine11300(double latitudine);

// One table value divided by 100; the angle class 0 gives 1 without reading the table.
EsitoOmbra<double> LeggiFOmbra11300(int tipo, int mese, ColonnaOmbra11300 colonna, int angolo, int latitudine,
                                    TabellaFattoriOmbra& tabella);

// The factor 0 to 1 of one kind, month and orientation, interpolated linearly in latitude
// and then in angle between the four table values around them (a value whose weight is
// nought is not read). NE, SE, SO and NO are the means of their two neighbours.
EsitoOmbra<double> FattOmbraMese11300(int tipo, int mese, int orientamento, double angolo, double latitudine,
                                      TabellaFattoriOmbra& tabella);

// The reductions in percent by month and orientation: (1 - F) × 100 rounded half to even,
// F the product of the horizon's, the overhang's and the fin's factors. The latitude is that
// of the job's municipality, degrees north; one not above 0 is unknown, and refused when a
// factor needs the tables.
EsitoOmbra<RiduzioniMensili> FattOmbra11300(const GeometriaOmbra& g, double latitudine, TabellaFattoriOmbra& tabella);

// ---- The tables of the configuration archive ----------------------------------------------------

// FOmbra10344 of the configuration archive, each row read once with bound values.
class TabellaPolinomiArchivio final : public TabellaPolinomiOmbra {
public:
    explicit TabellaPolinomiArchivio(db::Database* config) : m_config(config) {}
    std::optional<CoefficientiOmbra> Riga(int tipo, const QString& esposizione, double classe) override;
    bool Vuota() override;

private:
    db::Database* m_config;
    std::optional<bool> m_vuota;
    QHash<QString, std::optional<CoefficientiOmbra>> m_righe;
};

// FOmbra11300 of the configuration archive, each value read once with bound values.
class TabellaFattoriArchivio final : public TabellaFattoriOmbra {
public:
    explicit TabellaFattoriArchivio(db::Database* config) : m_config(config) {}
    std::optional<double> Valore(int tipo, int mese, ColonnaOmbra11300 colonna, int angolo, int latitudine) override;
    bool Vuota() override;

private:
    db::Database* m_config;
    std::optional<bool> m_vuota;
    QHash<QString, std::optional<double>> m_valori;
};

} // namespace bv
