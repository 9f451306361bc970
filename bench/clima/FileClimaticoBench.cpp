// A year of hourly rows imported from an EPW file, against reading the file's lines with a
// bare loop, interleaved round by round (see README.md).
#include "../common/MisureBench.h"
#include "site/clima/FileClimatico.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

using namespace bv;
using namespace bv::bench;

namespace {

// A year of plausible hours at 45° N, 9° E: temperature and humidity following the day and
// the season, irradiance by day only, wind turning. The global horizontal column is not what
// beam and diffuse make (the horizontal must come from it), missing (9999) one hour in 37.
QByteArray Anno() {
    static const int giorni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    QByteArray s = "LOCATION,Prova,IT,ITA,Generato,000000,45.0,9.0,1.0,120.0\nDESIGN CONDITIONS,0\n"
                   "TYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\nHOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\n"
                   "COMMENTS 1,\nCOMMENTS 2,\nDATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";
    int n = 0;
    for (int m = 1; m <= 12; ++m)
        for (int g = 1; g <= giorni[m - 1]; ++g, ++n)
            for (int h = 1; h <= 24; ++h) {
                const double stagione = -std::cos(2 * 3.14159265 * (n + 10) / 365.0);
                const double giorno = -std::cos(2 * 3.14159265 * (h - 3) / 24.0);
                const double t = 12 + 10 * stagione + 4 * giorno;
                const double ur = 70 - 15 * giorno;
                const double sole = std::max(0.0, giorno - 0.2 + 0.3 * stagione);
                const int ora = n * 24 + h;
                const double globale = ora % 37 == 0 ? 9999 : 600 * sole + 80 * std::sqrt(sole);
                char riga[400];
                std::snprintf(riga, sizeof riga,
                              "2005,%d,%d,%d,60,?9?9?9?9E0?9?9?9?9?9?9?9?9?9?9?9?9?9?9?9*9*9?9?9?9,%.1f,%.1f,%.0f,101325,0,0,300,"
                              "%.0f,%.0f,%.0f,0,0,0,0,%d,%.1f,0,0,20.0,77777,9,999999999,0,0.0,0,88,0.0,0.0,0\n",
                              m, g, h, t, t - 5, ur, globale, 700 * sole, 80 * std::sqrt(sole), (n * 7 + h * 15) % 360,
                              1.5 + (h % 5));
                s += riga;
            }
    return s;
}

// The bare reader: what a competent engineer writes for the same monthly values from the EPW
// data dictionary (EnergyPlus "Auxiliary Programs") and the method the README states, without
// the import's generality (one format, no refusal messages, no UTF-16) and calling none of the
// program's routines. The whole file read at once, its lines and commas found with memchr, the
// fields used (LOCATION's latitude, longitude, time zone and altitude; of each hour month, day,
// hour, dry bulb, relative humidity, global horizontal, beam normal, diffuse horizontal, wind
// direction and speed) parsed with std::from_chars and checked against the same ranges; the
// declination, the equation of time and the first hour's hour angle once a day, the sun hour by
// hour; the month sums of temperature, vapour pressure, the horizontal (the file's global,
// where missing beam x cos(zenith) + diffuse) and the eight walls (isotropic sky, ground 0.2 of
// that same horizontal), the yearly wind and its prevailing sector; rounded half to even.
struct ClimaNudo {
    double latitudine = 0, longitudine = 0, altitudine = 0;
    std::array<double, 12> tmed{}, pvap{}, orizzontale{};
    std::array<std::array<double, 12>, 8> verticali{};
    double ventoMedio = 0;
    int settore = -1;  // 0 N ... 7 NO; -1 no hour with wind
    int ore = 0;
    bool letto = false;
};

bool NumeroNudo(const char* inizio, const char* fine, double& v) {
    while (inizio < fine && *inizio == ' ') ++inizio;
    const auto [p, e] = std::from_chars(inizio, fine, v);
    return e == std::errc() && p == fine;
}
bool InteroNudo(const char* inizio, const char* fine, int& v) {
    while (inizio < fine && *inizio == ' ') ++inizio;
    const auto [p, e] = std::from_chars(inizio, fine, v);
    return e == std::errc() && p == fine;
}

constexpr double Pi = std::numbers::pi;
constexpr double Gradi = Pi / 180.0;

// Spencer (1971) as Duffie & Beckman give it (eqs. 1.4.2 and 1.5.3): B = (n - 1) 360 / 365;
// declination in radians, equation of time in minutes.
double Declinazione(int n) {
    const double b = (n - 1) * 2 * Pi / 365.0;
    return 0.006918 - 0.399912 * std::cos(b) + 0.070257 * std::sin(b) - 0.006758 * std::cos(2 * b) + 0.000907 * std::sin(2 * b) -
           0.002697 * std::cos(3 * b) + 0.00148 * std::sin(3 * b);
}
double EquazioneTempo(int n) {
    const double b = (n - 1) * 2 * Pi / 365.0;
    return 229.2 * (0.000075 + 0.001868 * std::cos(b) - 0.032077 * std::sin(b) - 0.014615 * std::cos(2 * b) - 0.04089 * std::sin(2 * b));
}

// Saturation pressure (Pa) over water, and over ice below 0 °C.
double PressioneSaturazione(double t) {
    return t >= 0 ? 610.5 * std::exp(17.269 * t / (237.3 + t)) : 610.5 * std::exp(21.875 * t / (265.5 + t));
}

// Half to even at that many decimals, judged on the value's decimal form with 15 significant
// digits: its digits as a whole number m (v = m x 10^(e - 14)) divided by the power of ten
// beyond the place kept, the remainder against half of it.
double MetaPari(double v, int decimali) {
    if (v == 0 || !std::isfinite(v)) return v == 0 ? 0.0 : v;
    char s[40];
    std::to_chars(s, s + sizeof s, std::fabs(v), std::chars_format::scientific, 14);  // d.dddddddddddddde+XX
    long long cifre = s[0] - '0';
    for (int i = 2; i < 16; ++i) cifre = cifre * 10 + (s[i] - '0');
    const int scala = std::atoi(s + 17) - 14 + decimali;  // v = cifre x 10^scala units of the place kept
    if (scala >= 0) return v;
    if (scala < -15) return 0.0;
    long long divisore = 1;
    for (int k = 0; k < -scala; ++k) divisore *= 10;
    long long q = cifre / divisore;
    const long long resto = cifre % divisore;
    if (2 * resto > divisore || (2 * resto == divisore && q % 2 == 1)) ++q;
    double potenza = 1;
    for (int k = 0; k < decimali; ++k) potenza *= 10;
    const double modulo = static_cast<double>(q) / potenza;
    return q == 0 ? 0.0 : v < 0 ? -modulo : modulo;
}

ClimaNudo LeggiNudo(const std::string& nomeFile) {
    ClimaNudo c;
    std::string testo;
    {
        std::ifstream in(nomeFile, std::ios::binary | std::ios::ate);
        if (!in) return c;
        testo.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(testo.data(), static_cast<std::streamsize>(testo.size()));
    }
    static constexpr int inizioMese[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static constexpr int giorniMese[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The walls N, NE, E, SE, S, SO, O, NO: cos and sin of each one's azimuth from south
    // (west positive, as Duffie & Beckman count it).
    std::array<std::pair<double, double>, 8> parete{};
    for (std::size_t i = 0; i < 8; ++i) {
        const double gamma = (45.0 * static_cast<double>(i) - 180.0) * Gradi;
        parete[i] = {std::cos(gamma), std::sin(gamma)};
    }
    std::array<double, 12> t{}, p{}, h{}, hScomposta{}, diffusa{};
    std::array<std::array<double, 8>, 12> dirette{};
    std::array<int, 12> ore{};
    std::array<int, 8> settori{};
    std::vector<char> visto(12 * 31 * 24, 0);
    bool globaleDato = false;
    double vento = 0, sinLat = 0, cosLat = 0, fuso = 0;
    struct Giorno { double sinDecl, cosDecl, eqTempo; };
    std::array<std::pair<double, double>, 24> multipli15{};
    for (std::size_t k = 0; k < 24; ++k) multipli15[k] = {std::cos(15.0 * static_cast<double>(k) * Gradi), std::sin(15.0 * static_cast<double>(k) * Gradi)};
    std::size_t giornoSole = 400;
    double cosW1 = 0, sinW1 = 0;
    std::array<Giorno, 365> giorni{};

    const char* s = testo.data();
    const char* const fine = s + testo.size();
    std::array<const char*, 23> campo{};  // where each of the first 22 fields starts, and the end of the 22nd + 1
    bool intestazione = true;
    for (int riga = 0; s < fine; ++riga) {
        const char* a_capo = static_cast<const char*>(std::memchr(s, '\n', static_cast<std::size_t>(fine - s)));
        const char* const fr = a_capo ? a_capo : fine;
        const char* const e = fr > s && fr[-1] == '\r' ? fr - 1 : fr;
        // The fields, up to the 22nd, each comma found with memchr.
        std::size_t n = 0;
        campo[n++] = e > s ? s : e;
        for (const char* q = s; q < e && n < campo.size();) {
            q = static_cast<const char*>(std::memchr(q, ',', static_cast<std::size_t>(e - q)));
            if (!q) break;
            campo[n++] = ++q;
        }
        const auto fineCampo = [&](std::size_t i) { return i + 1 < n ? campo[i + 1] - 1 : e; };
        if (riga == 0) {
            if (n < 10 || !NumeroNudo(campo[6], fineCampo(6), c.latitudine) || !NumeroNudo(campo[7], fineCampo(7), c.longitudine) ||
                !NumeroNudo(campo[8], fineCampo(8), fuso) || !NumeroNudo(campo[9], fineCampo(9), c.altitudine))
                return c;
            sinLat = std::sin(c.latitudine * Gradi);
            cosLat = std::cos(c.latitudine * Gradi);
            for (int g = 1; g <= 365; ++g) {
                const double d = Declinazione(g);
                giorni[static_cast<std::size_t>(g - 1)] = {std::sin(d), std::cos(d), EquazioneTempo(g)};
            }
        } else if (intestazione && (e == s || *s < '0' || *s > '9')) {
            // a header line
        } else if (e > s) {
            intestazione = false;
            int mese = 0, giorno = 0, ora = 0;
            double v[6];  // dry bulb, relative humidity, beam normal, diffuse horizontal, wind speed, direction
            static constexpr std::size_t indici[6] = {6, 8, 14, 15, 21, 20};
            if (n < 22 || !InteroNudo(campo[1], fineCampo(1), mese) || !InteroNudo(campo[2], fineCampo(2), giorno) ||
                !InteroNudo(campo[3], fineCampo(3), ora))
                return c;
            for (std::size_t k = 0; k < 6; ++k)
                if (!NumeroNudo(campo[indici[k]], fineCampo(indici[k]), v[k])) return c;
            // The global horizontal: blank or 9999 and above is missing.
            double globale = -1;
            if (campo[13] != fineCampo(13)) {
                if (!NumeroNudo(campo[13], fineCampo(13), globale)) return c;
                if (globale >= 9999) globale = -1;
                else if (globale < 0 || globale > 1400) return c;
            }
            if (mese < 1 || mese > 12 || giorno < 1 || giorno > giorniMese[mese - 1] || ora < 1 || ora > 24) return c;
            if (v[0] < -60 || v[0] > 60 || v[1] < 0 || v[1] > 100 || v[2] < 0 || v[2] > 1400 || v[3] < 0 || v[3] > 1400 ||
                v[4] < 0 || v[4] > 50 || v[5] < 0 || v[5] > 360)
                return c;
            char& gia = visto[static_cast<std::size_t>(((mese - 1) * 31 + giorno - 1) * 24 + ora - 1)];
            if (gia) return c;
            gia = 1;
            const std::size_t m = static_cast<std::size_t>(mese - 1);
            const Giorno& gg = giorni[static_cast<std::size_t>(inizioMese[m] + giorno - 1)];
            // The middle of the hour ending at 'ora', standard time of the file's zone, as UTC;
            // solar time = UTC + longitude / 15 + equation of time, 15° an hour from noon. The
            // hour angle turns by 15° an hour: the day's first hour's angle computed once a
            // day, the others turned from it by the table of multiples of 15°.
            const std::size_t giornoAnno = static_cast<std::size_t>(inizioMese[m] + giorno - 1);
            if (giornoAnno != giornoSole) {
                const double w1 = 15.0 * (0.5 - fuso + c.longitudine / 15.0 + gg.eqTempo / 60.0 - 12.0) * Gradi;
                cosW1 = std::cos(w1);
                sinW1 = std::sin(w1);
                giornoSole = giornoAnno;
            }
            const auto& [cn, sn] = multipli15[static_cast<std::size_t>(ora - 1)];
            const double cw = cosW1 * cn - sinW1 * sn, sw = sinW1 * cn + cosW1 * sn;
            // Duffie & Beckman 1.6.5 (zenith) and 1.6.2 with slope 90°.
            const double cosZenit = cosLat * gg.cosDecl * cw + sinLat * gg.sinDecl;
            const double pa = gg.cosDecl * sinLat * cw - gg.sinDecl * cosLat, pb = gg.cosDecl * sw;
            ++ore[m];
            t[m] += v[0];
            p[m] += v[1] / 100.0 * PressioneSaturazione(v[0]);
            const double scomposta = v[2] * std::max(0.0, cosZenit) + v[3];
            hScomposta[m] += scomposta;
            h[m] += globale >= 0 ? globale : scomposta;
            globaleDato = globaleDato || globale > 0;
            diffusa[m] += v[3];
            for (std::size_t i = 0; i < 8; ++i) {
                const double cosInc = parete[i].first * pa + parete[i].second * pb;
                dirette[m][i] += cosZenit > 0 ? v[2] * std::max(0.0, cosInc) : 0.0;
            }
            vento += v[4];
            if (v[4] > 0) ++settori[static_cast<std::size_t>(std::fmod(v[5] + 22.5, 360.0) / 45.0) % 8];
            ++c.ore;
        }
        s = a_capo ? a_capo + 1 : fine;
    }
    if (c.ore != 8760) return c;
    const std::array<double, 12>& orizzontale = globaleDato ? h : hScomposta;
    for (std::size_t m = 0; m < 12; ++m) {
        const double daMJ = 3600.0 / 1e6 / (ore[m] / 24.0);
        c.tmed[m] = MetaPari(t[m] / ore[m], 1);
        c.pvap[m] = MetaPari(p[m] / ore[m], 1);
        c.orizzontale[m] = MetaPari(orizzontale[m] * daMJ, 1);
        // A wall: its beam, half the diffuse sky, 0.2 x half the horizontal the month took.
        for (std::size_t i = 0; i < 8; ++i)
            c.verticali[i][m] = MetaPari((dirette[m][i] + diffusa[m] * 0.5 + 0.2 * orizzontale[m] * 0.5) * daMJ, 1);
    }
    c.ventoMedio = MetaPari(vento / c.ore, 2);
    for (std::size_t k = 0; k < 8; ++k)
        if (settori[k] > 0 && (c.settore < 0 || settori[k] > settori[static_cast<std::size_t>(c.settore)])) c.settore = static_cast<int>(k);
    c.letto = true;
    return c;
}

// The walls in the order of both sides (N, NE, ..., NO), by the import's row names.
const char* const Pareti[8] = {"H_360", "H_045", "H_090", "H_135", "H_180", "H_225", "H_270", "H_315"};

// "" or the first value where the import and the bare reader part.
std::string Differenza(const ClimaDaFile& a, const ClimaNudo& b) {
    char testo[160];
    const auto diverso = [&](const char* nome, int mese, double x, double y) {
        if (x == y) return false;
        std::snprintf(testo, sizeof testo, "%s month %d: import %.6g, bare reader %.6g", nome, mese, x, y);
        return true;
    };
    if (!b.letto) return "the bare reader did not read the file";
    if (diverso("latitude", 0, a.Luogo.Latitudine, b.latitudine) || diverso("longitude", 0, a.Luogo.Longitudine, b.longitudine) ||
        diverso("altitude", 0, a.Luogo.Altitudine, b.altitudine) || diverso("hours", 0, a.Ore, b.ore) ||
        diverso("mean wind", 0, a.VentoMedio, b.ventoMedio) || diverso("maximum wind", 0, a.VentoMassimo, 2 * b.ventoMedio))
        return testo;
    for (int m = 0; m < 12; ++m) {
        const auto k = static_cast<std::size_t>(m);
        if (diverso("Tmed", m + 1, a.Tmed[k], b.tmed[k]) || diverso("Pvap", m + 1, a.Pvap[k], b.pvap[k]) ||
            diverso("H_000", m + 1, a.Orizzontale[k], b.orizzontale[k]))
            return testo;
        for (std::size_t i = 0; i < 8; ++i)
            if (diverso(Pareti[i], m + 1, a.Verticali[i][k], b.verticali[i][k])) return testo;
    }
    static const char* const Settori[8] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO"};
    const QString settore = b.settore < 0 ? QString() : QString::fromLatin1(Settori[b.settore]);
    if (a.DirezioneVento != settore)
        return "prevailing wind: import " + a.DirezioneVento.toStdString() + ", bare reader " + settore.toStdString();
    return {};
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication applicazione(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 21;
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("Anno.epw"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(Anno()) < 0) return 1;
    }
    const std::string nome = QFile::encodeName(file).toStdString();
    std::vector<double> importa, nudo;
    for (int i = 0; i < giri; ++i) {
        QElapsedTimer t;
        t.start();
        ClimaNudo n = LeggiNudo(nome);
        nudo.push_back(millisecondi(t));
        t.restart();
        const EsitoFileClimatico e = ImportaFileClimatico(file);
        importa.push_back(millisecondi(t));
        if (!e.Clima) {
            std::fprintf(stderr, "%s\n", qPrintable(e.Errore));
            return 1;
        }
        // Both sides give the same values, every round (one month's temperature of one side
        // changed in the last round when BV_BENCH_ALTERA asks).
        ClimaDaFile importato = *e.Clima;
        if (i + 1 == giri && bench::Altera(bench::Alterazione::Programma)) importato.Tmed[5] += 0.1;
        if (i + 1 == giri && bench::Altera(bench::Alterazione::Nudo)) n.tmed[5] += 0.1;
        if (const std::string d = Differenza(importato, n); !d.empty()) {
            std::fprintf(stderr, "the import and the bare reader differ: %s\n", d.c_str());
            return 1;
        }
    }
    const double a = mediana(importa), b = mediana(nudo);
    const double rapporto = b > 0 ? a / b : 0;
    std::printf("import of 8760 hourly EPW rows: %.2f ms (median of %d); bare reader: %.2f ms; ratio %.2f (goal <= 3) %s\n", a,
                giri, b, rapporto, rapporto <= 3 ? "ok" : "MISSED");
    return bench::EsitoBench(true, rapporto <= 3);
}
