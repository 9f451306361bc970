/*
 * Supplies the national limits as pure lookups. U limits come from fixed tables with one row per
 * limit stage (0 to 2) and one column per climatic zone "A" to "F"; IndiceZona turns the zone
 * letter into the column. The EP limit transposes its per-stage tables into interpolation grids
 * once, clamps S/V and degree days into their ranges and hands them to InterpolaTabella. The
 * "Noto" wrappers tell an unknown zone apart from no limit by trying every zone in turn.
 * Efficiency limits are linear in the power's logarithm, which LogPotenza supplies.
 */
#include "metodo/LimitiNazionali.h"

#include "metodo/LimitiGeneratore.h"
#include "platform/num/Numeri.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace bv::metodo {

namespace {

using Riga = std::array<float, 6>;

// Case-sensitive: only a single capital letter maps to a column ("A" gives 0, "D" gives 3); "d",
// "" or "AB" give -1.
int IndiceZona(const QString& zona) {
    if (zona.size() != 1) return -1;
    const char16_t c = zona.at(0).unicode();
    return (c >= u'A' && c <= u'F') ? c - u'A' : -1;
}

// Returns nothing for a bad zone or a stage outside 0 to 2, so a caller can never read past the
// table; for example kPareti, zone "C", stage 1 gives 0.46.
std::optional<float> DaTabella(const std::array<Riga, 3>& tabella, const QString& zona, int stadio) {
    const int z = IndiceZona(zona);
    if (z < 0 || stadio < 0 || stadio > 2) return std::nullopt;
    return tabella[static_cast<size_t>(stadio)][static_cast<size_t>(z)];
}

// DPR 59/09 art. 4: partitions toward other heated units, in every zone but A and B.
constexpr float kDivisori = 0.8f;

// Rows are the limit stages 0, 1, 2 and columns the zones A to F, as in kPavimenti, kCoperture,
// kFinestre and kVetri below.
constexpr std::array<Riga, 3> kPareti{{{0.85f, 0.64f, 0.57f, 0.50f, 0.46f, 0.44f},
                                       {0.72f, 0.54f, 0.46f, 0.40f, 0.37f, 0.35f},
                                       {0.62f, 0.48f, 0.40f, 0.36f, 0.34f, 0.33f}}};
constexpr std::array<Riga, 3> kPavimenti{{{0.80f, 0.60f, 0.55f, 0.46f, 0.43f, 0.41f},
                                          {0.74f, 0.55f, 0.49f, 0.41f, 0.38f, 0.36f},
                                          {0.65f, 0.49f, 0.42f, 0.36f, 0.33f, 0.32f}}};
constexpr std::array<Riga, 3> kCoperture{{{0.80f, 0.60f, 0.55f, 0.46f, 0.43f, 0.41f},
                                          {0.42f, 0.42f, 0.42f, 0.35f, 0.32f, 0.31f},
                                          {0.38f, 0.38f, 0.38f, 0.32f, 0.30f, 0.29f}}};
constexpr std::array<Riga, 3> kFinestre{{{5.5f, 4.0f, 3.3f, 3.1f, 2.8f, 2.4f},
                                         {5.0f, 3.6f, 3.0f, 2.8f, 2.4f, 2.2f},
                                         {4.6f, 3.0f, 2.6f, 2.4f, 2.2f, 2.0f}}};
constexpr std::array<Riga, 3> kVetri{{{5.0f, 4.0f, 3.0f, 2.6f, 2.4f, 2.3f},
                                      {4.5f, 3.4f, 2.3f, 2.1f, 1.9f, 1.7f},
                                      {3.7f, 2.7f, 2.1f, 1.9f, 1.7f, 1.3f}}};

// The EP tables: degree days and S/V of their columns.
constexpr std::array<double, 5> kGradiGiornoEP{600, 900, 1400, 2100, 3000};
// Only the two end columns of S/V are tabulated, so every S/V in between is read off these two
// points.
constexpr std::array<double, 2> kRapportoEP{0.2, 0.9};

using TabellaEP = std::array<std::array<double, 5>, 2>; // [S/V][degree days]

// D.Lgs. 311/2006, Allegato C, tables 1.1 to 1.3 (per m2 of floor area) and 2.1 to 2.3 (per m3
// of gross volume), kWh per year, at the stages from 2006, 2008 and 2010.
constexpr std::array<TabellaEP, 3> kEPPerM2{{
    {{{10, 15, 25, 40, 55}, {45, 60, 85, 110, 145}}},
    {{{9.5, 14, 23, 37, 52}, {41, 55, 78, 100, 133}}},
    {{{8.5, 12.8, 21.3, 34, 46.8}, {36, 48, 68, 88, 116}}},
}};
constexpr std::array<TabellaEP, 3> kEPPerM3{{
    {{{2.5, 4.5, 7.5, 12, 16}, {11, 17, 23, 30, 41}}},
    {{{2.5, 4.5, 6.5, 10.5, 14.5}, {9, 14, 20, 26, 36}}},
    {{{2, 3.6, 6, 9.6, 12.7}, {8.2, 12.8, 17.3, 22.5, 31}}},
}};

bool VersoEsternoONonRiscaldato(const QString& trasmissione) {
    return trasmissione == QLatin1String("T") || trasmissione == QLatin1String("U");
}

// With `limitata` the power is capped at 400 kW, so 1000 kW gives the same result as 400 kW. Power
// not above 0 is not handled here; LimiteRendimento substitutes 1 kW before it calls.
float LogPotenza(float pn, bool limitata) {
    if (limitata) pn = std::min(pn, 400.0f);
    return static_cast<float>(Log10(pn));
}

} // namespace

// Degree days of 0 pass this check and are later raised to 600; only negative values are rejected.
std::optional<float> DL192LimiteEP(float sv, int gradiGiorno, int stadio, bool perVolume) {
    if (stadio < 0 || stadio > 2 || !std::isfinite(sv) || !(sv > 0.0f) || gradiGiorno < 0) return std::nullopt;
    // The interpolation tables of the three stages by surface and by volume, laid out once.
    static const std::array<TabellaNumeri, 6> tabelle = [] {
        std::array<TabellaNumeri, 6> tt;
        for (size_t k = 0; k < tt.size(); ++k) {
            const TabellaEP& t = (k >= 3 ? kEPPerM3 : kEPPerM2)[k % 3];
            // Each grid is 6 by 3. Row 0 carries the S/V headers from column 1 on, and column 0
            // carries the degree days from row 1 on; cell [0][0] stays 0 and is unused.
            TabellaNumeri tabella(kGradiGiornoEP.size() + 1, std::vector<double>(kRapportoEP.size() + 1, 0.0));
            for (size_t j = 0; j < kRapportoEP.size(); ++j) tabella[0][j + 1] = kRapportoEP[j];
            for (size_t i = 0; i < kGradiGiornoEP.size(); ++i) {
                tabella[i + 1][0] = kGradiGiornoEP[i];
                // TabellaEP is indexed [S/V][degree days], so it is transposed here into a
                // degree-day row and an S/V column.
                for (size_t j = 0; j < kRapportoEP.size(); ++j) tabella[i + 1][j + 1] = t[j][i];
            }
            tt[k] = std::move(tabella);
        }
        return tt;
    }();
    const TabellaNumeri& tabella = tabelle[static_cast<size_t>(stadio) + (perVolume ? 3 : 0)];
    // Inputs outside the grid take its edge values: S/V 1.2 is read as 0.9, 0.1 as 0.2, 4000
    // degree days as 3000 and 300 as 600.
    const double x = std::clamp(static_cast<double>(sv), kRapportoEP.front(), kRapportoEP.back());
    const double y = std::clamp(static_cast<double>(gradiGiorno), kGradiGiornoEP.front(), kGradiGiornoEP.back());
    return static_cast<float>(InterpolaTabella(x, y, tabella));
}

// Returns a copy, so the original keeps its S/V. A `massimo` of 0.7 turns S/V 0.85 into 0.7 and
// leaves 0.5 untouched.
DatiLimiteEP DatiLimiteEP::ConRapportoMassimo(float massimo) const {
    DatiLimiteEP d = *this;
    if (d.rapportoSV > massimo) d.rapportoSV = massimo;
    return d;
}

std::optional<DatiLimiteEP> DatiLimiteEPRapporto(std::optional<double> rapportoSV, std::optional<double> gradiGiorno,
                                                 int stadio, bool perVolume) {
    // The negated comparisons also reject NaN. The degree days are truncated toward zero, so
    // 2100.9 becomes 2100.
    if (!rapportoSV || !(*rapportoSV > 0) || !gradiGiorno || !(*gradiGiorno > 0)) return std::nullopt;
    // The stage is not checked here; an invalid one passes through and makes DL192LimiteEP, and
    // therefore LimiteEP, return nothing.
    return DatiLimiteEP{static_cast<float>(*rapportoSV), static_cast<int>(*gradiGiorno), stadio, perVolume};
}

std::optional<DatiLimiteEP> DatiLimiteEPZona(std::optional<double> superficie, std::optional<double> volume,
                                             std::optional<double> gradiGiorno, int stadio, bool perVolume) {
    if (!superficie || !volume || !(*superficie > 0) || !(*volume > 0)) return std::nullopt;
    // For example, S 500 m2 over V 1000 m3 gives an S/V of 0.5.
    return DatiLimiteEPRapporto(*superficie / *volume, gradiGiorno, stadio, perVolume);
}

std::optional<float> LimiteEP(const std::optional<DatiLimiteEP>& dati) {
    if (!dati) return std::nullopt;
    return DL192LimiteEP(dati->rapportoSV, dati->gradiGiorno, dati->stadio, dati->perVolume);
}

// The key joins the kind and the boundary code, so "M" and "T" give "MT". Only the zone decides
// the partition limit, and only the table lookups check the stage.
std::optional<float> DL192LimiteUOpache(const QString& zona, const QString&, const QString& tipo,
                                        const QString& trasmissione, int norma, int stadio) {
    if (norma != 2 && norma != 3) return std::nullopt;
    const QString chiave = tipo + trasmissione;
    static const QStringList pareti{QStringLiteral("MT"), QStringLiteral("MU"), QStringLiteral("MG")};
    static const QStringList pavimenti{QStringLiteral("PT"), QStringLiteral("PU"), QStringLiteral("PG")};
    static const QStringList coperture{QStringLiteral("ST"), QStringLiteral("SU")};
    static const QStringList divisori{QStringLiteral("MN"), QStringLiteral("ME"), QStringLiteral("PN"),
                                      QStringLiteral("PE"), QStringLiteral("SN"), QStringLiteral("SE")};
    if (pareti.contains(chiave)) return DaTabella(kPareti, zona, stadio);
    if (pavimenti.contains(chiave)) return DaTabella(kPavimenti, zona, stadio);
    if (coperture.contains(chiave)) return DaTabella(kCoperture, zona, stadio);
    // Partitions get 0.8 only in zones C to F, the same at every stage. In zones A or B, or with
    // an invalid zone, they fall through to nothing, as does a key in none of the lists, such as
    // "SG".
    if (divisori.contains(chiave) && IndiceZona(zona) >= 2) return kDivisori;
    return std::nullopt;
}

std::optional<float> DL192LimiteUFinestre(const QString& zona, const QString& trasmissione, int stadio) {
    // Windows and glass facing any boundary other than "T" or "U" get no limit.
    if (!VersoEsternoONonRiscaldato(trasmissione)) return std::nullopt;
    return DaTabella(kFinestre, zona, stadio);
}

std::optional<float> DL192LimiteUVetri(const QString& zona, const QString& trasmissione, int stadio) {
    if (!VersoEsternoONonRiscaldato(trasmissione)) return std::nullopt;
    return DaTabella(kVetri, zona, stadio);
}

namespace {

// The limit of a zone given; without one, not determinable when some zone gives the element a
// limit, none when no zone does.
template <typename Limite>
LimiteUNoto SecondoZona(const QString& zona, Limite limite) {
    // A valid zone is always determinable, even when its limit is nothing. With "MT" and an empty
    // zone, zone A yields a limit, so the result is {false, nothing}. With "SG", no zone yields
    // one, so the result is {true, nothing}.
    if (IndiceZona(zona) >= 0) return {true, limite(zona)};
    // A lowercase zone such as "c" fails IndiceZona and takes this probing path.
    for (const char* z : {"A", "B", "C", "D", "E", "F"})
        if (limite(QString::fromLatin1(z))) return {false, std::nullopt};
    return {true, std::nullopt};
}

} // namespace

LimiteUNoto LimiteUOpacheNoto(const QString& zona, const QString& tipo, const QString& trasmissione, int norma,
                              int stadio) {
    // The category passed is an empty string, because DL192LimiteUOpache does not read that
    // parameter.
    return SecondoZona(zona, [&](const QString& z) { return DL192LimiteUOpache(z, QString(), tipo, trasmissione, norma, stadio); });
}

LimiteUNoto LimiteUFinestreNoto(const QString& zona, const QString& trasmissione, int stadio) {
    return SecondoZona(zona, [&](const QString& z) { return DL192LimiteUFinestre(z, trasmissione, stadio); });
}

LimiteUNoto LimiteUVetriNoto(const QString& zona, const QString& trasmissione, int stadio) {
    return SecondoZona(zona, [&](const QString& z) { return DL192LimiteUVetri(z, trasmissione, stadio); });
}

std::optional<bool> VerMassaRichiestaNota(int norma, const QString& zona, std::optional<double> irraggiamento,
                                          const QString& trasmissione) {
    // The early returns come before the zone and irradiance checks, so that stage 3 with a
    // boundary other than "T", and zone "F", are answered without irradiance.
    if (norma != 2 && norma != 3) return true;
    if (norma == 3 && trasmissione != QLatin1String("T")) return false;
    if (zona == QLatin1String("F")) return false;
    // Only a zone among A to C, D or E with an irradiance above 0 reaches the full test; an empty
    // or lowercase zone gives nothing.
    if (IndiceZona(zona) < 0 || !irraggiamento || !(*irraggiamento > 0)) return std::nullopt;
    return VerMassaRichiesta(norma, zona, static_cast<float>(*irraggiamento), trasmissione);
}

bool VerMassaRichiesta(int norma, const QString& zona, float irraggiamento, const QString& trasmissione) {
    if (norma != 2 && norma != 3) return true;
    // The threshold is inclusive: in zone E at stage 2, 290 W/m2 requires the check and 289.9 does
    // not.
    const bool richiesta = zona != QLatin1String("F") && irraggiamento >= 290.0f;
    if (norma == 2) return richiesta;
    return richiesta && trasmissione == QLatin1String("T");
}

// Any zone that is not "A" or "B", including an invalid string, gets the colder values; for
// example, zone "C" per m2 gives 30.
float LimiteEstivo(const QString& zona, bool perVolume) {
    const bool calda = zona == QLatin1String("A") || zona == QLatin1String("B");
    if (calda) return perVolume ? 14.0f : 40.0f;
    return perVolume ? 10.0f : 30.0f;
}

std::optional<float> LimiteRendimento(float pn, const QString& zona, int codice) {
    // Power not above 0 is taken as 1 kW, whose log is 0, so code 13 then gives exactly 85.
    if (pn <= 0.0f) pn = 1.0f;
    const float l = LogPotenza(pn, true);
    switch (codice) {
    case 13: return 85.0f + 3.0f * l;
    case 14: {
        const int z = IndiceZona(zona);
        if (z < 0) return std::nullopt;
        // Index 2 or less means zones A, B or C. With 100 kW in zone D, the result is 93 + 2·2 =
        // 97.
        return (z <= 2 ? 90.0f : 93.0f) + 2.0f * l;
    }
    case 15: return 90.0f + 2.0f * l;
    default: return std::nullopt;
    }
}

float LimiteRendimentoGen(float pn, const QString& tipoGeneratore, bool pienoCarico, bool sostituzione) {
    const float l = LogPotenza(pn, true);
    // Replacement overrides the generator kind entirely. The kind is only consulted for new
    // generators.
    if (sostituzione) return pienoCarico ? 90.0f + 2.0f * l : 85.0f + 3.0f * l;
    // Kinds "T" and "TN" have one limit at both loads. "C" and "CN" are higher at part load: with
    // 100 kW, 93 at full load and 99 at 30 %.
    if (tipoGeneratore == QLatin1String("T") || tipoGeneratore == QLatin1String("TN")) return 87.5f + 1.5f * l;
    if (tipoGeneratore == QLatin1String("C") || tipoGeneratore == QLatin1String("CN"))
        return pienoCarico ? 91.0f + l : 97.0f + l;
    return pienoCarico ? 84.0f + 2.0f * l : 80.0f + 3.0f * l;
}

// Codes 7, 10 and 11 cap the power at 400 kW; codes 12, 13 and 20 do not. So code 12 at 1000 kW
// gives 90 + 3 = 93.
std::optional<float> LimiteRendimentoCod(float pn, int codice) {
    switch (codice) {
    case 7: return 85.0f + 3.0f * LogPotenza(pn, true);
    case 10: return 93.0f + 2.0f * LogPotenza(pn, true);
    case 11: return 90.0f + 2.0f * LogPotenza(pn, true);
    case 12: return 90.0f + LogPotenza(pn, false);
    case 13: return 90.0f + 2.0f * LogPotenza(pn, false);
    case 20: return metodo::LimiteRendimentoPompaCalore(LogPotenza(pn, false));
    default: return std::nullopt;
    }
}

std::optional<float> LimiteRendimentoNoto(double pn, const QString& zona, int codice) {
    // This guard stops LimiteRendimento's 1 kW substitution from turning a missing or NaN power
    // into a real limit.
    if (!(pn > 0)) return std::nullopt;
    return LimiteRendimento(static_cast<float>(pn), zona, codice);
}

bool MassaConforme(bool parete, double massa, double yie) {
    // Both comparisons are strict: a wall of exactly 230 kg/m2 with YIE exactly 0.12 fails. A roof
    // or floor ignores its mass.
    if (parete) return massa > MassaSuperficialeMinima || yie < TrasmPeriodicaPareti;
    return yie < TrasmPeriodicaCoperture;
}

std::optional<bool> MassaConformeNota(bool parete, std::optional<double> massa, std::optional<double> yie) {
    // A periodic transmittance not above 0 is none (the column's default), never a pass.
    const bool yieNota = yie.value_or(0.0) > 0;
    const double y = yie.value_or(0.0);
    if (parete) {
        // One known passing criterion is enough, even when the other value is missing: mass 200
        // with YIE 0.10 passes.
        if ((massa && *massa > MassaSuperficialeMinima) || (yieNota && y < TrasmPeriodicaPareti)) return true;
        // Mass 200 with YIE 0.15 fails. Mass 200 with YIE missing falls through to nothing.
        if (massa && yieNota) return false;
        return std::nullopt;
    }
    if (!yieNota) return std::nullopt;
    return y < TrasmPeriodicaCoperture;
}

} // namespace bv::metodo
