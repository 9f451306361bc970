// The monthly climate of a site from an hourly weather file: files written here with known
// hourly values (EPW, PVGIS CSV and JSON), the sun's geometry checked on hand values, the
// expected monthly irradiation computed independently from the sun's position, and each kind
// of bad file refused with its message.

#include "site/clima/FileClimatico.h"

#include "common/QtPrint.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>

using namespace bv;

namespace file_climatico_test {

constexpr double Rad = std::numbers::pi / 180.0;
constexpr int GiorniMese[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Globale: the file's global horizontal irradiance of the hour; NaN writes it as missing (9999
// in an EPW file, an empty cell in a CSV, null in JSON); without it the file gets the global
// beam and diffuse make with the sun at the middle of the hour (GlobaleDelSole).
constexpr double Mancante = std::numeric_limits<double>::quiet_NaN();
struct Ora {
    double T = 10, UR = 50, Diretta = 0, Diffusa = 0, Vento = 3, Direzione = 200;
    std::optional<double> Globale;
};
// Values of the hour starting at 'ora' (0-23) of that day, in the file's own clock.
using Valori = std::function<Ora(int mese, int giorno, int ora)>;

QByteArray N(double v) { return QByteArray::number(v, 'g', 10); }

int GiornoAnno(int m, int g) {
    int n = g;
    for (int k = 1; k < m; ++k) n += GiorniMese[k - 1];
    return n;
}

struct Sole {
    double Su, Est, Nord;
};
Sole VettoreSole(double lat, double lon, int n, double oraUtc);

// The global horizontal field of an hour (oraUtc: the middle of the hour, UTC).
QByteArray GlobaleDelSole(const Ora& o, double lat, double lon, int m, int g, double oraUtc, const QByteArray& mancante) {
    if (o.Globale) return std::isnan(*o.Globale) ? mancante : N(*o.Globale);
    return N(o.Diretta * std::max(0.0, VettoreSole(lat, lon, GiornoAnno(m, g), oraUtc).Su) + o.Diffusa);
}

// An EPW file: LOCATION, the seven other header lines, then a row per hour (hour 1-24, the
// hour ending then) with the 35 fields of the format.
QByteArray Epw(double lat, double lon, double fuso, const Valori& f, const QByteArray& nome = "Sito di prova") {
    QByteArray s = "LOCATION," + nome + ",IT,ITA,Prova,000000," + N(lat) + "," + N(lon) + "," + N(fuso) + ",120.0\n";
    s += "DESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\nHOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\n"
         "COMMENTS 1,generato\nCOMMENTS 2,generato\nDATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";
    for (int m = 1; m <= 12; ++m)
        for (int g = 1; g <= GiorniMese[m - 1]; ++g)
            for (int h = 0; h < 24; ++h) {
                const Ora o = f(m, g, h);
                s += "2005," + N(m) + "," + N(g) + "," + N(h + 1) + ",60,?9?9?9?9E0?9?9?9?9?9?9?9?9?9?9?9?9?9?9?9*9*9?9?9?9," +
                     N(o.T) + ",0.0," + N(o.UR) + ",101325,0,0,300," + GlobaleDelSole(o, lat, lon, m, g, h + 0.5 - fuso, "9999") +
                     "," + N(o.Diretta) + "," +
                     N(o.Diffusa) + ",0,0,0,0," + N(o.Direzione) + "," + N(o.Vento) +
                     ",0,0,20.0,77777,9,999999999,0,0.0,0,88,0.0,0.0,0\n";
            }
    return s;
}

QByteArray Istante(int m, int g, int h) {
    return QByteArray::number(2010) + QByteArray::number(m).rightJustified(2, '0') + QByteArray::number(g).rightJustified(2, '0') + ":" +
           QByteArray::number(h).rightJustified(2, '0') + "00";
}

// A PVGIS typical year as CSV: UTC hours starting at their stamp; conGlobale false leaves the
// G(h) column out.
QByteArray PvgisCsv(double lat, double lon, const Valori& f, bool conGlobale = true) {
    QByteArray s = "Latitude (decimal degrees):\t" + N(lat) + "\nLongitude (decimal degrees):\t" + N(lon) +
                   "\nElevation (m):\t250\nMonths selected for TMY:\nmonth,year\n";
    for (int m = 1; m <= 12; ++m) s += N(m) + ",2010\n";
    s += conGlobale ? "time(UTC),T2m,RH,G(h),Gb(n),Gd(h),IR(h),WS10m,WD10m,SP\n" : "time(UTC),T2m,RH,Gb(n),Gd(h),IR(h),WS10m,WD10m,SP\n";
    for (int m = 1; m <= 12; ++m)
        for (int g = 1; g <= GiorniMese[m - 1]; ++g)
            for (int h = 0; h < 24; ++h) {
                const Ora o = f(m, g, h);
                s += Istante(m, g, h) + "," + N(o.T) + "," + N(o.UR) + "," +
                     (conGlobale ? GlobaleDelSole(o, lat, lon, m, g, h + 0.5, "") + "," : QByteArray()) + N(o.Diretta) + "," +
                     N(o.Diffusa) + ",300," + N(o.Vento) + "," + N(o.Direzione) + ",98000\n";
            }
    s += "T2m: 2-m air temperature (degree Celsius)\nRH: relative humidity (%)\n";
    return s;
}

QByteArray PvgisJson(double lat, double lon, const Valori& f, bool conGlobale = true) {
    QByteArray s = "{\"inputs\": {\"location\": {\"latitude\": " + N(lat) + ", \"longitude\": " + N(lon) +
                   ", \"elevation\": 250.0}}, \"outputs\": {\"tmy_hourly\": [";
    bool primo = true;
    for (int m = 1; m <= 12; ++m)
        for (int g = 1; g <= GiorniMese[m - 1]; ++g)
            for (int h = 0; h < 24; ++h) {
                const Ora o = f(m, g, h);
                s += QByteArray(primo ? "" : ",") + "{\"time(UTC)\": \"" + Istante(m, g, h) + "\", \"T2m\": " + N(o.T) +
                     ", \"RH\": " + N(o.UR) + (conGlobale ? ", \"G(h)\": " + GlobaleDelSole(o, lat, lon, m, g, h + 0.5, "null") : QByteArray()) +
                     ", \"Gb(n)\": " + N(o.Diretta) +
                     ", \"Gd(h)\": " + N(o.Diffusa) + ", \"IR(h)\": 300, \"WS10m\": " + N(o.Vento) + ", \"WD10m\": " +
                     N(o.Direzione) + ", \"SP\": 98000}";
                primo = false;
            }
    return s + "]}}";
}

// Saturation pressure over water and ice, written out here from the program's formula.
double Psat(double t) { return t >= 0 ? 610.5 * std::exp(17.269 * t / (237.3 + t)) : 610.5 * std::exp(21.875 * t / (265.5 + t)); }

// The sun written independently of the routine: its direction as a vector (east, north, up)
// from the declination and the hour angle; a surface of azimuth a (from north, clockwise)
// has the normal (sin a, cos a, 0).
Sole VettoreSole(double lat, double lon, int n, double oraUtc) {
    const double b = 2 * std::numbers::pi * (n - 1) / 365.0;
    const double d = 0.006918 - 0.399912 * std::cos(b) + 0.070257 * std::sin(b) - 0.006758 * std::cos(2 * b) + 0.000907 * std::sin(2 * b) -
                     0.002697 * std::cos(3 * b) + 0.00148 * std::sin(3 * b);
    const double e = 229.2 * (0.000075 + 0.001868 * std::cos(b) - 0.032077 * std::sin(b) - 0.014615 * std::cos(2 * b) -
                              0.04089 * std::sin(2 * b));
    const double w = (oraUtc + lon / 15 + e / 60 - 12) * 15 * Rad, f = lat * Rad;
    return {std::sin(f) * std::sin(d) + std::cos(f) * std::cos(d) * std::cos(w), -std::cos(d) * std::sin(w),
            std::cos(f) * std::sin(d) - std::sin(f) * std::cos(d) * std::cos(w)};
}

const ClimaDaFile& Letto(const EsitoFileClimatico& e) {
    EXPECT_EQ(e.Errore, "");
    static const ClimaDaFile vuoto;
    return e.Clima ? *e.Clima : vuoto;
}


TEST(GeometriaSolare, DeclinationAndEquationOfTimeOnHandValues) {
    // Duffie & Beckman: declination about +23.45° at the June solstice and -23.45° at the
    // December one, 0 near the equinoxes; equation of time about -14.2 min on 13 February and
    // +16.4 min on 3 November.
    EXPECT_NEAR(DeclinazioneSolare(172), 23.45, 0.1);
    EXPECT_NEAR(DeclinazioneSolare(355), -23.45, 0.1);
    EXPECT_NEAR(DeclinazioneSolare(81), 0.0, 0.5);
    EXPECT_NEAR(EquazioneDelTempo(44), -14.2, 0.4);
    EXPECT_NEAR(EquazioneDelTempo(307), 16.4, 0.4);
}

TEST(GeometriaSolare, SolarNoonAndSunriseOnHandValues) {
    // Latitude 45°, longitude 15° E, 21 June: at apparent solar noon the zenith angle is
    // 45 - 23.45 = 21.55°; the sun stands due south, so a south wall sees it at 90 - 21.55°
    // (cos = sin 21.55°), a north wall not at all, east and west walls edge-on.
    const int n = 172;
    const double mezzogiornoUtc = 12 - 15.0 / 15 - EquazioneDelTempo(n) / 60;
    const GeometriaSolare g = PosizioneSole(45, 15, n, mezzogiornoUtc);
    const double z = (45 - DeclinazioneSolare(n)) * Rad;
    EXPECT_NEAR(g.CosZenit, std::cos(z), 1e-9);
    const auto& o = OrientamentiVerticali();
    for (std::size_t i = 0; i < o.size(); ++i) {
        const double atteso = std::string(o[i].Sigla) == "S"   ? std::sin(z)
                              : std::string(o[i].Sigla) == "N" ? -std::sin(z)
                              : std::string(o[i].Sigla) == "E" || std::string(o[i].Sigla) == "O"
                                  ? 0.0
                                  : std::sin(z) * std::cos(45 * Rad) * (o[i].Azimut > 90 && o[i].Azimut < 270 ? 1 : -1);
        EXPECT_NEAR(g.CosIncidenza[i], atteso, 1e-9) << o[i].Sigla;
    }
    // Six hours after noon at the equinox (declination 0) the sun sets due west: zenith 90°,
    // full on the west wall.
    const int eq = 81;
    const GeometriaSolare t = PosizioneSole(45, 15, eq, 18 - 1 - EquazioneDelTempo(eq) / 60);
    const double d = DeclinazioneSolare(eq) * Rad;
    EXPECT_NEAR(t.CosZenit, std::sin(45 * Rad) * std::sin(d), 1e-9);
    EXPECT_NEAR(t.CosIncidenza[6], std::cos(d), 1e-9);  // O
    EXPECT_NEAR(t.CosIncidenza[2], -std::cos(d), 1e-9); // E
}

TEST(GeometriaSolare, IsotropicSkyOnTheWorkedExampleOfTheMeanDay) {
    // January at Madison (latitude 43°): H = 6.44 MJ/m2, diffuse fraction 0.409; the beam
    // normal constant over the day, the isotropic sky. The walls of the worked example of the
    // monthly method (S 13.62, SE/SO 10.97, E/O 6.89, NE/NO 3.86, N 3.57 MJ/m2) are given with
    // the example's January ground reflectance 0.7: the routine's 0.2 sees 0.5 x 0.5 x H less
    // from the ground.
    const int n = 17;
    const double h = 6.44, fd = 0.409;
    const int passi = 20000;
    double sommaZ = 0;
    std::array<double, 8> sommaV{};
    for (int k = 0; k < passi; ++k) {
        const double oraSolare = 24.0 * (k + 0.5) / passi;
        const GeometriaSolare g = PosizioneSole(43, 0, n, oraSolare - EquazioneDelTempo(n) / 60);
        sommaZ += std::max(0.0, g.CosZenit);
        // The beam alone: no horizontal given for the ground.
        for (std::size_t i = 0; i < 8; ++i) sommaV[i] += IrradianzaVerticale(1.0, 0.0, 0.0, g.CosZenit, g.CosIncidenza[i]);
    }
    const double atteso[8] = {3.57, 3.86, 6.89, 10.97, 13.62, 10.97, 6.89, 3.86};
    for (std::size_t i = 0; i < 8; ++i) {
        const double rb = sommaV[i] / sommaZ;
        // Diffuse and ground: the same routine with beam 0 gives half the diffuse plus 0.1 H.
        const double cieloSuolo = IrradianzaVerticale(0.0, fd * h, h, 1.0, 0.0);
        EXPECT_NEAR(cieloSuolo, 0.5 * fd * h + 0.1 * h, 1e-12);
        const double suoloEsempio = (0.7 - 0.2) * 0.5 * h;
        EXPECT_NEAR((1 - fd) * h * rb + cieloSuolo + suoloEsempio, atteso[i], 0.02) << OrientamentiVerticali()[i].Sigla;
    }
}

TEST(FileClimatico, ConstantYearGivesItsMeansInEveryFormat) {
    // Temperature = the month's number, humidity 50 %, a constant diffuse sky of 100 W/m2 day
    // and night, no beam; wind 3 m/s from 200° (S) but 1 m/s from 90° (E) at night.
    const Valori f = [](int m, int, int h) {
        Ora o;
        o.T = m - 6;
        o.Diffusa = 100;
        if (h < 8) {
            o.Vento = 1;
            o.Direzione = 90;
        }
        return o;
    };
    const std::pair<QByteArray, FormatoClimatico> file[] = {{Epw(45, 9, 1, f), FormatoClimatico::Epw},
                                                            {PvgisCsv(45, 9, f), FormatoClimatico::PvgisCsv},
                                                            {PvgisJson(45, 9, f), FormatoClimatico::PvgisJson}};
    for (const auto& [testo, formato] : file) {
        const EsitoFileClimatico e = ImportaFileClimatico(testo, QStringLiteral("prova.dat"));
        const ClimaDaFile& c = Letto(e);
        ASSERT_TRUE(e.Clima) << NomeFormatoClimatico(formato).toStdString();
        EXPECT_EQ(c.Formato, formato);
        EXPECT_EQ(c.Ore, 8760);
        EXPECT_DOUBLE_EQ(c.Luogo.Latitudine, 45);
        EXPECT_DOUBLE_EQ(c.Luogo.Longitudine, 9);
        for (int m = 0; m < 12; ++m) {
            EXPECT_DOUBLE_EQ(c.Tmed[m], m + 1 - 6);
            EXPECT_NEAR(c.Pvap[m], 0.5 * Psat(m + 1 - 6), 0.0501);
            // 100 W/m2 for 24 h = 8.64 MJ/m2; a wall: half the sky, 0.2 x half the ground.
            EXPECT_DOUBLE_EQ(c.Orizzontale[m], 8.6);
            for (const ValoriMensili& v : c.Verticali) EXPECT_DOUBLE_EQ(v[m], 5.2);
        }
        // (16 x 3 + 8 x 1) / 24 = 2.33 m/s; 16 hours a day from the south.
        EXPECT_DOUBLE_EQ(c.VentoMedio, 2.33);
        EXPECT_DOUBLE_EQ(c.VentoMassimo, 4.66);
        EXPECT_EQ(c.DirezioneVento, "S");
        EXPECT_EQ(c.Fonte(), "da file climatico: prova.dat");
    }
    // Hand values of the vapour pressure: 50 % at 0 °C and at 5 °C.
    const ClimaDaFile c = *ImportaFileClimatico(Epw(45, 9, 1, f), QStringLiteral("x.epw")).Clima;
    EXPECT_DOUBLE_EQ(c.Pvap[5], 305.2);  // June, 0 °C: 610.5 / 2 = 305.25, half to even
    EXPECT_DOUBLE_EQ(c.Pvap[10], 435.9); // November, 5 °C: Psat = 871.87 Pa
    EXPECT_EQ(c.Luogo.Nome, "Sito di prova");
    EXPECT_DOUBLE_EQ(c.Luogo.Altitudine, 120);
}

TEST(FileClimatico, RowsComeInTheOrderOfTheJobsVariables) {
    const ClimaDaFile c = *ImportaFileClimatico(Epw(45, 9, 1, [](int m, int, int) {
                                                    Ora o;
                                                    o.Diffusa = 10.0 * m;
                                                    return o;
                                                }),
                                                QStringLiteral("x.epw"))
                               .Clima;
    const std::vector<RigaMensile> r = c.Righe();
    ASSERT_EQ(r.size(), VariabiliClimatiche().size());
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].Variabile, VariabiliClimatiche()[i]);
    for (const RigaMensile& riga : r) {
        if (riga.Variabile == "Tmed") EXPECT_DOUBLE_EQ(riga.Valori[0], 10);
        else if (riga.Variabile == "Pvap") EXPECT_NEAR(riga.Valori[0], 0.5 * Psat(10), 0.0501);
        else if (riga.Variabile == "H_000") EXPECT_DOUBLE_EQ(riga.Valori[11], 10.4); // 120 W/m2 x 0.0864
        else EXPECT_DOUBLE_EQ(riga.Valori[11], 6.2) << riga.Variabile.toStdString(); // 120 x 0.6 W/m2 x 0.0864
    }
}

TEST(FileClimatico, ClearSkySeriesMatchesTheSunsGeometry) {
    // Beam 700 W/m2 and diffuse 80 W/m2 whenever the sun is up at the middle of the hour, on
    // a site at 41.9° N, 12.5° E. The monthly mean daily irradiation of each orientation is
    // summed here from the sun's vector; the EPW clock is standard time UTC+1, PVGIS is UTC.
    const double lat = 41.9, lon = 12.5;
    auto giorno = [](int m, int g) {
        int n = g;
        for (int k = 1; k < m; ++k) n += GiorniMese[k - 1];
        return n;
    };
    for (const double fuso : {1.0, 0.0}) {
        const Valori f = [&](int m, int g, int h) {
            Ora o;
            const Sole s = VettoreSole(lat, lon, giorno(m, g), h + 0.5 - fuso);
            if (s.Su > 0) {
                o.Diretta = 700;
                o.Diffusa = 80;
            }
            return o;
        };
        const QByteArray testo = fuso == 1.0 ? Epw(lat, lon, fuso, f) : PvgisCsv(lat, lon, f);
        const EsitoFileClimatico e = ImportaFileClimatico(testo, QStringLiteral("sereno"));
        ASSERT_TRUE(e.Clima) << e.Errore.toStdString();
        for (int m = 1; m <= 12; ++m) {
            double oriz = 0;
            std::array<double, 8> vert{};
            for (int g = 1; g <= GiorniMese[m - 1]; ++g)
                for (int h = 0; h < 24; ++h) {
                    const Sole s = VettoreSole(lat, lon, giorno(m, g), h + 0.5 - fuso);
                    if (s.Su <= 0) continue;
                    const double gh = 700 * s.Su + 80;
                    oriz += gh;
                    for (std::size_t i = 0; i < 8; ++i) {
                        const double a = OrientamentiVerticali()[i].Azimut * Rad;
                        vert[i] += 700 * std::max(0.0, s.Est * std::sin(a) + s.Nord * std::cos(a)) + 40 + 0.1 * gh;
                    }
                }
            const double k = 3600 / 1e6 / GiorniMese[m - 1];
            EXPECT_NEAR(e.Clima->Orizzontale[m - 1], oriz * k, 0.0501) << m;
            for (std::size_t i = 0; i < 8; ++i)
                EXPECT_NEAR(e.Clima->Verticali[i][m - 1], vert[i] * k, 0.0501) << m << " " << OrientamentiVerticali()[i].Sigla;
        }
        // Sanity of the conventions: in January the south wall gets more than the horizontal,
        // in June less; the north wall least in January.
        EXPECT_GT(e.Clima->Verticali[4][0], e.Clima->Orizzontale[0]);
        EXPECT_LT(e.Clima->Verticali[4][5], e.Clima->Orizzontale[5]);
        for (std::size_t i = 1; i < 8; ++i) EXPECT_LT(e.Clima->Verticali[0][0], e.Clima->Verticali[i][0]);
    }
}

TEST(FileClimatico, EachRowCountsInItsOwnMonth) {
    // 0 °C all year but 50 °C in the EPW row of hour 24 on 31 January (January's last hour)
    // and in the row of hour 1 on 1 February; in PVGIS the rows stamped 20100131:2300 and
    // 20100201:0000. January: 50 / 744 = 0.07 -> 0.1; February 50 / 672 -> 0.1; a row put in
    // the wrong month would leave January at 0.0.
    const Valori f = [](int m, int g, int h) {
        Ora o;
        o.T = (m == 1 && g == 31 && h == 23) || (m == 2 && g == 1 && h == 0) ? 50 : 0;
        return o;
    };
    for (const QByteArray& testo : {Epw(45, 9, 1, f), PvgisCsv(45, 9, f)}) {
        const EsitoFileClimatico e = ImportaFileClimatico(testo, QStringLiteral("x"));
        ASSERT_TRUE(e.Clima) << e.Errore.toStdString();
        EXPECT_DOUBLE_EQ(e.Clima->Tmed[0], 0.1);
        EXPECT_DOUBLE_EQ(e.Clima->Tmed[1], 0.1);
        EXPECT_DOUBLE_EQ(e.Clima->Tmed[2], 0.0);
    }
}

// The EPW of the constant year with one line replaced (index from 0 over the file's lines);
// an empty replacement removes the line.
QByteArray EpwModificato(int riga, const QByteArray& nuova, bool togli = false) {
    QList<QByteArray> righe = Epw(45, 9, 1, [](int, int, int) { return Ora{}; }).split('\n');
    if (togli) righe.removeAt(riga);
    else righe[riga] = nuova;
    return righe.join('\n');
}

QByteArray RigaEpw(int m, int g, int ora, const QByteArray& t, const QByteArray& ur = "50", const QByteArray& dir = "0",
                   const QByteArray& dif = "0", const QByteArray& vento = "3") {
    return "2005," + N(m) + "," + N(g) + "," + N(ora) + ",60,x," + t + ",0.0," + ur + ",101325,0,0,300,0," + dir + "," + dif +
           ",0,0,0,0,200," + vento + ",0,0,20.0,77777,9,999999999,0,0.0,0,88,0.0,0.0,0";
}

TEST(FileClimatico, BadFilesAreRefusedWithTheirMessage) {
    // Line 8 (index 8) is 1 January, hour 1; line 8 + 24 x 59 + 13 is 1 March, hour 14.
    const int marzo = 8 + 24 * 59 + 13;
    const std::vector<std::pair<QByteArray, const char*>> casi = {
        {"Nome;Cognome\nMario;Rossi\n", "non è un file climatico che il programma sa leggere"},
        {QByteArray("LOCATION,\0\x01\x02", 12), "non è un file di testo"},
        {EpwModificato(0, "LOCATION,Roma,IT"), "Riga 1: l'intestazione LOCATION del file EPW è incompleta"},
        {EpwModificato(0, "LOCATION,Parigi,FR,FRA,x,0,48.85,2.35,1,35"), "(latitudine 48.850°, longitudine 2.350°) è fuori dall'Italia"},
        {EpwModificato(marzo, RigaEpw(3, 1, 14, "75")), "Riga 1438: temperatura 75 fuori dai limiti (da -60 a 60 °C)."},
        {EpwModificato(marzo, RigaEpw(3, 1, 14, "99.9")), "Riga 1438: temperatura 99.9 fuori dai limiti"},
        {EpwModificato(marzo, RigaEpw(3, 1, 14, "10", "120")), "Riga 1438: umidità relativa 120 fuori dai limiti (da 0 a 100 %)."},
        {EpwModificato(marzo, RigaEpw(3, 1, 14, "10", "50", "-5")), "Riga 1438: irradianza diretta normale -5 fuori dai limiti (da 0 a 1400 W/m²)."},
        {EpwModificato(marzo, RigaEpw(3, 1, 14, "10", "50", "0", "1500")), "Riga 1438: irradianza diffusa orizzontale 1500 fuori dai limiti"},
        {EpwModificato(marzo, RigaEpw(3, 1, 14, "10", "50", "0", "0", "-1")), "Riga 1438: velocità del vento -1 fuori dai limiti"},
        {EpwModificato(marzo, RigaEpw(3, 1, 14, "abc")), "Riga 1438: valore non numerico «abc» per temperatura."},
        {EpwModificato(marzo, RigaEpw(3, 1, 13, "10")), "Riga 1438: ora ripetuta (1 marzo, ora dalle 12 alle 13)."},
        {EpwModificato(marzo, RigaEpw(4, 31, 14, "10")), "Riga 1438: data non valida (giorno 31, mese 4)."},
        {EpwModificato(marzo, RigaEpw(3, 1, 25, "10")), "Riga 1438: ora 25 non valida"},
        {EpwModificato(marzo, {}, true), "Il file è incompleto: manca 1 ora dell'anno, il 1 marzo, ora dalle 13 alle 14."},
        {EpwModificato(marzo, "2005,3,1,14,60,x,10.0,0.0"), "Riga 1438: la riga oraria ha 8 campi, ne servono almeno 22 (riga troncata?)."},
    };
    for (const auto& [testo, atteso] : casi) {
        const EsitoFileClimatico e = ImportaFileClimatico(testo, QStringLiteral("meteo.epw"));
        EXPECT_FALSE(e.Clima) << atteso;
        EXPECT_TRUE(e.Errore.contains(QString::fromUtf8(atteso))) << e.Errore.toStdString() << "\n  expected: " << atteso;
        EXPECT_TRUE(e.Clima || e.Errore.startsWith("Il file «meteo.epw»")) << e.Errore.toStdString();
    }
}

TEST(FileClimatico, MissingMonthsAreNamed) {
    // A file cut after June, at a line end, and PVGIS files missing an hour or with a bad
    // stamp.
    QByteArray epw = Epw(45, 9, 1, [](int, int, int) { return Ora{}; });
    const QList<QByteArray> righe = epw.split('\n');
    const int finoGiugno = 8 + 24 * 181;
    epw = righe.mid(0, finoGiugno).join('\n') + "\n";
    const EsitoFileClimatico e = ImportaFileClimatico(epw, QStringLiteral("corto.epw"));
    EXPECT_TRUE(e.Errore.contains("Il file non ha i valori orari di luglio, agosto, settembre, ottobre, novembre, dicembre")) << e.Errore.toStdString();
    // The same file cut in the middle of its next line.
    const QByteArray troncato = epw + righe[finoGiugno].first(30);
    EXPECT_TRUE(ImportaFileClimatico(troncato, QStringLiteral("corto.epw")).Errore.contains(
        QStringLiteral("Riga %1: la riga oraria ha").arg(finoGiugno + 1)));

    const Valori f = [](int, int, int) { return Ora{}; };
    QByteArray csv = PvgisCsv(45, 9, f);
    csv.replace("20100704:0500,", "20100704:0400,");
    EXPECT_TRUE(ImportaFileClimatico(csv, QStringLiteral("t.csv")).Errore.contains("ora ripetuta (4 luglio, ora dalle 4 alle 5)"));
    csv = PvgisCsv(45, 9, f);
    csv.replace("20100704:0500,", "2010-07-04 05,");
    EXPECT_TRUE(ImportaFileClimatico(csv, QStringLiteral("t.csv")).Errore.contains("istante «2010-07-04 05» non valido"));
    csv = PvgisCsv(45, 9, f);
    csv.replace("Gb(n)", "Gb");
    EXPECT_TRUE(ImportaFileClimatico(csv, QStringLiteral("t.csv")).Errore.contains("manca la colonna «Gb(n)»"));
    QByteArray json = PvgisJson(45, 9, f);
    json.replace("\"RH\": 50, \"G(h)\": 0, \"Gb(n)\": 0", "\"RH\": 50, \"G(h)\": 0, \"Gb(n)\": -3");
    EXPECT_TRUE(ImportaFileClimatico(json, QStringLiteral("t.json")).Errore.contains("Valore orario n. 1 (20100101:0000): irradianza diretta normale -3 fuori dai limiti"));
    json = PvgisJson(45, 9, f);
    json.chop(100);
    EXPECT_TRUE(ImportaFileClimatico(json, QStringLiteral("t.json")).Errore.contains("Riga 1, valore orario n. 8760: il file JSON non è leggibile ("))
        << ImportaFileClimatico(json, QStringLiteral("t.json")).Errore.toStdString();
    EXPECT_TRUE(ImportaFileClimatico(QByteArray("{\"outputs\": {}}"), QStringLiteral("t.json")).Errore.contains("outputs.tmy_hourly"));
}

TEST(FileClimatico, HugeAndBinaryFilesAreRefusedUnread) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A 1 GB file (sparse: nothing is written) is refused on its size.
    QFile grande(dir.filePath(QStringLiteral("grande.epw")));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    grande.write("LOCATION,x\n");
    ASSERT_TRUE(grande.resize(1024LL * 1024 * 1024));
    grande.close();
    EXPECT_TRUE(ImportaFileClimatico(grande.fileName()).Errore.contains("è troppo grande (1024 MB)"));
    // A binary file below the limit, on its first bytes.
    QFile bin(dir.filePath(QStringLiteral("immagine.png")));
    ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
    bin.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    bin.close();
    EXPECT_TRUE(ImportaFileClimatico(bin.fileName()).Errore.contains("«immagine.png» non è un file di testo"));
    EXPECT_TRUE(ImportaFileClimatico(dir.filePath(QStringLiteral("manca.epw"))).Errore.contains("«manca.epw» non si può aprire"));
    // A good file read from disk keeps its name.
    QFile buono(dir.filePath(QStringLiteral("Roma.epw")));
    ASSERT_TRUE(buono.open(QIODevice::WriteOnly));
    buono.write(Epw(41.9, 12.5, 1, [](int, int, int) { return Ora{}; }));
    buono.close();
    const EsitoFileClimatico e = ImportaFileClimatico(buono.fileName());
    ASSERT_TRUE(e.Clima) << e.Errore.toStdString();
    EXPECT_EQ(e.Clima->NomeFile, "Roma.epw");
    // Read from disk a block at a time (lines across the blocks' edges, a byte order mark, CR LF
    // line ends) the values are those of the same text in memory.
    const Valori variabile = [](int m, int g, int h) {
        Ora o;
        o.T = m + g / 10.0 - h / 7.0;
        o.UR = 30 + h * 2;
        o.Diretta = h > 8 && h < 16 ? 500 + g : 0;
        o.Diffusa = h > 7 && h < 17 ? 60 + m : 0;
        o.Direzione = (g * 37 + h * 11) % 360;
        return o;
    };
    for (const QByteArray& testo : {QByteArray("\xEF\xBB\xBF") + PvgisCsv(41.9, 12.5, variabile),
                                    Epw(41.9, 12.5, 1, variabile).replace("\n", "\r\n")}) {
        QFile disco(dir.filePath(QStringLiteral("variabile.txt")));
        ASSERT_TRUE(disco.open(QIODevice::WriteOnly | QIODevice::Truncate));
        disco.write(testo);
        disco.close();
        const EsitoFileClimatico daDisco = ImportaFileClimatico(disco.fileName());
        const EsitoFileClimatico inMemoria = ImportaFileClimatico(testo, QStringLiteral("variabile.txt"));
        ASSERT_TRUE(daDisco.Clima && inMemoria.Clima) << daDisco.Errore.toStdString() << inMemoria.Errore.toStdString();
        EXPECT_EQ(daDisco.Clima->Tmed, inMemoria.Clima->Tmed);
        EXPECT_EQ(daDisco.Clima->Pvap, inMemoria.Clima->Pvap);
        EXPECT_EQ(daDisco.Clima->Orizzontale, inMemoria.Clima->Orizzontale);
        EXPECT_EQ(daDisco.Clima->Verticali, inMemoria.Clima->Verticali);
        EXPECT_EQ(daDisco.Clima->DirezioneVento, inMemoria.Clima->DirezioneVento);
        EXPECT_EQ(daDisco.Clima->Ore, 8760);
    }
}

TEST(FileClimatico, DistanceAndItalysBox) {
    // Rome (41.9028, 12.4964) to Milan (45.4642, 9.19): about 477 km.
    EXPECT_NEAR(DistanzaKm(41.9028, 12.4964, 45.4642, 9.19), 477, 3);
    EXPECT_DOUBLE_EQ(DistanzaKm(45, 9, 45, 9), 0);
    EXPECT_TRUE(LuogoInItalia(35.5, 12.6));   // Lampedusa
    EXPECT_TRUE(LuogoInItalia(47.09, 12.18)); // Vetta d'Italia
    EXPECT_FALSE(LuogoInItalia(48.85, 2.35));
    EXPECT_FALSE(LuogoInItalia(40.4, -3.7));
}

TEST(FileClimatico, PlaceComparedWithTheJobsMunicipality) {
    DatiClimaSito sito;
    sito.LatitudineGr = 45;
    sito.LatitudineMin = 0;
    sito.LongitudineGr = 9;
    sito.LongitudineMin = 0;
    sito.Altitudine = 100;
    // 0.1° of latitude = 11.1 km, 50 m higher: no warning.
    ConfrontoLuogo c = ConfrontaLuogo({QString(), 45.1, 9.0, 150}, sito);
    EXPECT_NEAR(*c.Distanza, 11.12, 0.01);
    EXPECT_DOUBLE_EQ(*c.Dislivello, 50);
    EXPECT_EQ(c.Avviso, "");
    // 0.5° of longitude at 45° = 6371 x cos 45° x 0.5 x pi / 180 = 39.3 km, 250 m higher.
    c = ConfrontaLuogo({QString(), 45.0, 9.5, 350}, sito);
    EXPECT_NEAR(*c.Distanza, 39.3, 0.1);
    EXPECT_EQ(c.Avviso, "Attenzione: il luogo del file dista 39 km dal comune del lavoro; la sua altitudine differisce di 250 m "
                        "da quella del comune. Verificare che i valori del file rappresentino il clima del sito.");
    // A job without coordinates and altitude: nothing to tell.
    c = ConfrontaLuogo({QString(), 40, 15, 900}, DatiClimaSito{});
    EXPECT_FALSE(c.Distanza);
    EXPECT_FALSE(c.Dislivello);
    EXPECT_EQ(c.Avviso, "");
}

TEST(FileClimatico, ValuesGoIntoTheSiteAsIfTyped) {
    const ClimaDaFile c = *ImportaFileClimatico(Epw(45, 9, 1, [](int, int, int) {
                                                    Ora o;
                                                    o.Diffusa = 100;
                                                    return o;
                                                }),
                                                QStringLiteral("x.epw"))
                               .Clima;
    DatiClimaSito sito;
    ApplicaClimaDaFile(sito, c);
    ASSERT_EQ(sito.Mensili.size(), 11u);
    for (const RigaClimaSito& r : sito.Mensili) {
        EXPECT_TRUE(r.Calcolata) << r.Variabile.toStdString();
        EXPECT_TRUE(MesiCompleti(r.Valori)) << r.Variabile.toStdString();
    }
    EXPECT_DOUBLE_EQ(sito.Riga("Tmed")->Valori[3].value(), 10);
    EXPECT_DOUBLE_EQ(sito.Riga("H_000")->Valori[3].value(), 8.6);
    EXPECT_DOUBLE_EQ(sito.VentoMedio.value(), 3);
    EXPECT_DOUBLE_EQ(sito.VentoMassimo.value(), 6);
    EXPECT_EQ(sito.DirezioneVento, "S");
    // The sunniest month: 8.6 MJ/m2 a day = 99.5 W/m2.
    EXPECT_NEAR(sito.IrradianzaMax.value(), 8.6e6 / 86400, 1e-9);
}

// A PVGIS CSV stating its irradiance time offset (the line PVGIS writes since December 2024)
// and the same year as JSON with the key inputs.location.irradiance_time_offset.
QByteArray ConScarto(QByteArray csv, const QByteArray& scarto) {
    return csv.replace("Elevation (m):\t250\n", "Elevation (m):\t250\nIrradiance Time Offset (h): " + scarto + "\n");
}

TEST(FileClimatico, TheStatedIrradianceOffsetPlacesTheSun) {
    // Latitude 45°, longitude 9° E; a beam of 1000 W/m2 (no diffuse) in the hour stamped 08:00
    // UTC of every January day, nothing else. The file states an offset of 0.1714 h: the sun
    // of that hour is taken at 08:10 UTC, not at 08:30.
    // By hand, 15 January (n = 15, B = 13.81°): declination -21.27°, equation of time
    // -8.63 min; at 8.1714 h UTC the solar time is 8.1714 + 9/15 - 8.63/60 = 8.6275 h, hour
    // angle -50.59°, cos z = sin 45° sin(-21.27°) + cos 45° cos(-21.27°) cos(-50.59°) = 0.162;
    // at 8.5 h the hour angle is -45.66° and cos z = 0.204.
    EXPECT_NEAR(VettoreSole(45, 9, 15, 8.1714).Su, 0.162, 0.001);
    EXPECT_NEAR(VettoreSole(45, 9, 15, 8.5).Su, 0.204, 0.001);
    // The files give no global of their own (missing in every hour): the horizontal too is made
    // of the beam with the sun of the hour.
    const Valori f = [](int m, int, int h) {
        Ora o;
        if (m == 1 && h == 8) o.Diretta = 1000;
        o.Globale = Mancante;
        return o;
    };
    // The January means summed here over the 31 days at the sun's instant: the horizontal and
    // the east wall (its beam and 0.2 x half the horizontal).
    const auto attesi = [](double ora) {
        double oriz = 0, est = 0;
        for (int g = 1; g <= 31; ++g) {
            const Sole s = VettoreSole(45, 9, g, ora);
            if (s.Su <= 0) continue;
            oriz += 1000 * s.Su;
            est += 1000 * std::max(0.0, s.Est);
        }
        const double k = 3600 / 1e6 / 31;
        return std::make_pair(oriz * k, (est + 0.1 * oriz) * k);
    };
    const auto [orizScarto, estScarto] = attesi(8.1714);
    const auto [orizMezzo, estMezzo] = attesi(8.5);
    // 0.605 and 2.659 MJ/m2 a day against 0.758 and 2.481 at the middle of the hour.
    ASSERT_GT(std::abs(orizScarto - orizMezzo), 0.1);
    ASSERT_GT(std::abs(estScarto - estMezzo), 0.1);
    QByteArray json = PvgisJson(45, 9, f);
    json.replace("\"elevation\": 250.0}", "\"elevation\": 250.0, \"irradiance_time_offset\": 0.1714}");
    // PVGIS's EPW: UTC (zone 0), the CSV's 08:00 row as the row of hour 9; the offset from the
    // start of the hour in its COMMENTS 2 line, or the same instant counted from the hour's end.
    QByteArray epw = Epw(45, 9, 0, f);
    QByteArray epwDallaFine = epw;
    epw.replace("COMMENTS 2,generato", "COMMENTS 2,Irradiance Time Offset (h):0.1714");
    epwDallaFine.replace("COMMENTS 2,generato", "COMMENTS 2,Irradiance Time Offset (h):-0.8286");
    for (const QByteArray& testo : {ConScarto(PvgisCsv(45, 9, f), "0.1714"), json, epw, epwDallaFine}) {
        const EsitoFileClimatico e = ImportaFileClimatico(testo, QStringLiteral("scarto"));
        ASSERT_TRUE(e.Clima) << e.Errore.toStdString();
        EXPECT_NEAR(e.Clima->Orizzontale[0], orizScarto, 0.0501);
        EXPECT_NEAR(e.Clima->Verticali[2][0], estScarto, 0.0501); // E
    }
    // Without the line, the middle of the hour; an offset of 0.5 h says the same.
    for (const QByteArray& testo : {PvgisCsv(45, 9, f), ConScarto(PvgisCsv(45, 9, f), "0.5"), Epw(45, 9, 0, f)}) {
        const EsitoFileClimatico e = ImportaFileClimatico(testo, QStringLiteral("mezzo"));
        ASSERT_TRUE(e.Clima) << e.Errore.toStdString();
        EXPECT_NEAR(e.Clima->Orizzontale[0], orizMezzo, 0.0501);
        EXPECT_NEAR(e.Clima->Verticali[2][0], estMezzo, 0.0501);
    }
    // An offset that is no number of hours within one hour is refused, naming its line (line 4).
    EXPECT_TRUE(ImportaFileClimatico(ConScarto(PvgisCsv(45, 9, f), "abc"), QStringLiteral("x"))
                    .Errore.contains("Riga 4: scostamento orario dell'irradianza «abc» non valido"));
    EXPECT_TRUE(ImportaFileClimatico(ConScarto(PvgisCsv(45, 9, f), "3"), QStringLiteral("x")).Errore.contains("«3» non valido"));
    json.replace("\"irradiance_time_offset\": 0.1714", "\"irradiance_time_offset\": \"mezz'ora\"");
    EXPECT_TRUE(ImportaFileClimatico(json, QStringLiteral("x"))
                    .Errore.contains("inputs.location.irradiance_time_offset: scostamento orario dell'irradianza «mezz'ora» non valido"));
}

TEST(FileClimatico, ATruncatedFileSaysHowManyHoursAreMissingAndFromWhere) {
    // A PVGIS file cut after the row of 20 October 13:00 (its line end kept): read are the
    // 273 days before October, 19 days of October and 14 hours, (273 + 19) x 24 + 14 = 7022
    // hours; missing 8760 - 7022 = 1738, from 20 October 14:00.
    QByteArray csv = PvgisCsv(45, 9, [](int, int, int) { return Ora{}; });
    csv.truncate(csv.indexOf("20101020:1400,"));
    const EsitoFileClimatico e = ImportaFileClimatico(csv, QStringLiteral("corto.csv"));
    EXPECT_FALSE(e.Clima);
    EXPECT_EQ(e.Errore.toStdString(),
              "Il file «corto.csv» non può essere importato.\nIl file si interrompe prima della fine dell'anno: mancano le ultime "
              "1738 ore, dal 20 ottobre, ora dalle 14 alle 15 in poi. Il file non ha i valori orari di novembre, dicembre. Serve "
              "un anno intero di valori orari.");
    // An EPW cut after June: 8760 - 181 x 24 = 4416 hours missing from 1 July, hour 0-1.
    const QList<QByteArray> righe = Epw(45, 9, 1, [](int, int, int) { return Ora{}; }).split('\n');
    const EsitoFileClimatico epw = ImportaFileClimatico(righe.mid(0, 8 + 24 * 181).join('\n') + "\n", QStringLiteral("corto.epw"));
    EXPECT_TRUE(epw.Errore.contains("mancano le ultime 4416 ore, dal 1 luglio, ora dalle 0 alle 1 in poi.")) << epw.Errore.toStdString();
    // The last hour alone.
    const EsitoFileClimatico ultima = ImportaFileClimatico(righe.mid(0, 8 + 8759).join('\n') + "\n", QStringLiteral("corto.epw"));
    EXPECT_TRUE(ultima.Errore.contains("manca l'ultima ora, dal 31 dicembre, ora dalle 23 alle 24 in poi.")) << ultima.Errore.toStdString();
}

TEST(FileClimatico, SpreadsheetLayoutsAreRead) {
    // The constant year with decimals: temperature month - 5.5 °C, humidity 50 %, diffuse
    // 100.5 W/m2 day and night, wind 2.5 m/s from 200°. By hand: horizontal 100.5 x 0.0864 =
    // 8.68 -> 8.7 MJ/m2; a wall 0.6 x 100.5 x 0.0864 = 5.21 -> 5.2; wind 2.50 m/s from S.
    const Valori f = [](int m, int, int) {
        Ora o;
        o.T = m - 5.5;
        o.Diffusa = 100.5;
        o.Vento = 2.5;
        return o;
    };
    const QByteArray originale = PvgisCsv(45.07, 7.69, f);
    // Each line split at its commas, joined again with the separator; numbers with a comma.
    const auto foglio = [&](char sep, bool virgola) {
        QByteArray s;
        for (const QByteArray& riga : originale.split('\n')) {
            QList<QByteArray> campi = riga.split(',');
            for (QByteArray& c : campi)
                if (virgola) c.replace('.', ',');
            QByteArray r = campi.join(sep);
            // The header's value in the cell after its name, as a spreadsheet keeps it.
            r.replace(":\t", QByteArray(":") + sep);
            s += r + '\n';
        }
        return s;
    };
    const QByteArray casi[] = {foglio(';', true), foglio(';', false), foglio('\t', false), foglio('\t', true)};
    ASSERT_TRUE(casi[0].contains("Latitude (decimal degrees):;45,07\n"));
    ASSERT_TRUE(casi[0].contains("20100315:1200;-2,5;50;100,5;0;100,5;300;2,5;200;98000\n"));
    for (const QByteArray& testo : casi) {
        const EsitoFileClimatico e = ImportaFileClimatico(testo, QStringLiteral("foglio.csv"));
        ASSERT_TRUE(e.Clima) << e.Errore.toStdString();
        EXPECT_EQ(e.Clima->Formato, FormatoClimatico::PvgisCsv);
        EXPECT_DOUBLE_EQ(e.Clima->Luogo.Latitudine, 45.07);
        EXPECT_DOUBLE_EQ(e.Clima->Luogo.Longitudine, 7.69);
        EXPECT_EQ(e.Clima->Ore, 8760);
        for (int m = 0; m < 12; ++m) {
            EXPECT_DOUBLE_EQ(e.Clima->Tmed[m], m + 1 - 5.5);
            EXPECT_DOUBLE_EQ(e.Clima->Orizzontale[m], 8.7);
            for (const ValoriMensili& v : e.Clima->Verticali) EXPECT_DOUBLE_EQ(v[m], 5.2);
        }
        EXPECT_DOUBLE_EQ(e.Clima->VentoMedio, 2.5);
        EXPECT_EQ(e.Clima->DirezioneVento, "S");
    }
    // Decimal commas in a file whose fields are parted by commas too: told what is wrong. The
    // first hourly row is line 19 (3 place lines, 2 for the months' title, 12 months, header).
    QByteArray ambiguo = originale;
    ambiguo.replace("-4.5,50,100.5,0,100.5,300,2.5,", "-4,5,50,100,5,0,100,5,300,2,5,");
    const EsitoFileClimatico e = ImportaFileClimatico(ambiguo, QStringLiteral("foglio.csv"));
    EXPECT_TRUE(e.Errore.contains("Riga 19: la riga oraria ha 14 campi e l'intestazione 10 colonne: la virgola vi separa sia i "
                                  "campi sia i decimali"))
        << e.Errore.toStdString();
    // A header line with no separator at all.
    QByteArray unito = originale;
    unito.replace("time(UTC),T2m,RH,G(h),Gb(n),Gd(h),IR(h),WS10m,WD10m,SP", "time(UTC) T2m RH G(h) Gb(n) Gd(h) IR(h) WS10m WD10m SP");
    EXPECT_TRUE(ImportaFileClimatico(unito, QStringLiteral("x")).Errore.contains("Riga 18: la riga di intestazione dei valori orari non è "
                                                                                 "divisa in colonne"));
}

TEST(FileClimatico, Utf16FilesAreRead) {
    // The EPW and the PVGIS CSV saved as UTF-16 (little and big endian, with the byte order
    // mark, and little endian without it) read as their UTF-8 text; from disk too.
    const Valori f = [](int m, int, int) {
        Ora o;
        o.T = m;
        o.Diffusa = 100;
        return o;
    };
    const auto utf16 = [](const QByteArray& utf8, bool grande, bool bom) {
        const QString t = QString::fromUtf8(utf8);
        QByteArray b = bom ? (grande ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE")) : QByteArray();
        for (const QChar c : t) {
            const char alto = static_cast<char>(c.unicode() >> 8), basso = static_cast<char>(c.unicode() & 0xFF);
            b += grande ? alto : basso;
            b += grande ? basso : alto;
        }
        return b;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QByteArray& utf8 : {Epw(45, 9, 1, f, "Città"), PvgisCsv(45, 9, f)}) {
        for (const auto& [grande, bom] : {std::pair{false, true}, std::pair{true, true}, std::pair{false, false}}) {
            const QByteArray testo = utf16(utf8, grande, bom);
            QFile disco(dir.filePath(QStringLiteral("unicode.txt")));
            ASSERT_TRUE(disco.open(QIODevice::WriteOnly | QIODevice::Truncate));
            disco.write(testo);
            disco.close();
            for (const EsitoFileClimatico& e : {ImportaFileClimatico(testo, QStringLiteral("unicode.txt")), ImportaFileClimatico(disco.fileName())}) {
                ASSERT_TRUE(e.Clima) << e.Errore.toStdString();
                EXPECT_EQ(e.Clima->Ore, 8760);
                EXPECT_DOUBLE_EQ(e.Clima->Tmed[6], 7);
                EXPECT_DOUBLE_EQ(e.Clima->Orizzontale[6], 8.6);
                if (e.Clima->Formato == FormatoClimatico::Epw) {
                    EXPECT_EQ(e.Clima->Luogo.Nome, "Città");
                }
            }
        }
    }
    // A UTF-16 text cut in the middle of a character (an odd count of bytes) is told as such.
    const QByteArray rotto = utf16(Epw(45, 9, 1, f), false, true).chopped(1);
    EXPECT_TRUE(ImportaFileClimatico(rotto, QStringLiteral("rotto.epw")).Errore.contains("«rotto.epw» è un testo UTF-16 non valido"));
}

TEST(FileClimatico, TheFuzzersSeedsAreWholeYears) {
    // The starting inputs the weather-file fuzzer gets from scripts/semi_clima.sh are read as a
    // whole year each, within the fuzzer's largest input (400 000 bytes).
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral(BV_SOURCE_DIR "/scripts/semi_clima.sh"), dir.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const char* nome : {"anno.csv", "anno.epw"}) {
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        const QByteArray testo = f.readAll();
        EXPECT_LE(testo.size(), 400000) << nome;
        const EsitoFileClimatico e = ImportaFileClimatico(testo, QString::fromLatin1(nome));
        ASSERT_TRUE(e.Clima) << nome << ": " << e.Errore.toStdString();
        EXPECT_EQ(e.Clima->Ore, 8760) << nome;
    }
}

TEST(FileClimatico, TheFilesGlobalMakesTheHorizontalAndTheWallsGround) {
    // A diffuse sky of 100 W/m2 day and night, no beam, and a global column of 100 + 10 x month
    // W/m2, which beam and diffuse do not make. By hand: the horizontal takes the file's global,
    // (100 + 10 m) x 0.0864 MJ/m2 a day (January 9.504 -> 9.5, December 19.008 -> 19.0); a wall
    // takes half the sky, 50, and 0.2 x half of the same global, 0.1 x (100 + 10 m): (60 + m) x
    // 0.0864 (January 61 x 0.0864 = 5.2704 -> 5.3, December 72 x 0.0864 = 6.2208 -> 6.2; from
    // beam and diffuse it would be 60 x 0.0864 = 5.2 every month).
    const Valori f = [](int m, int, int) {
        Ora o;
        o.Diffusa = 100;
        o.Globale = 100 + 10.0 * m;
        return o;
    };
    const double orizzontale[12] = {9.5, 10.4, 11.2, 12.1, 13.0, 13.8, 14.7, 15.6, 16.4, 17.3, 18.1, 19.0};
    // (60 + m) x 0.0864: 5.2704, 5.3568, 5.4432, 5.5296, 5.616, 5.7024, 5.7888, 5.8752, 5.9616,
    // 6.048, 6.1344, 6.2208.
    const double parete[12] = {5.3, 5.4, 5.4, 5.5, 5.6, 5.7, 5.8, 5.9, 6.0, 6.0, 6.1, 6.2};
    for (const QByteArray& testo : {Epw(45, 9, 1, f), PvgisCsv(45, 9, f), PvgisJson(45, 9, f)}) {
        const EsitoFileClimatico e = ImportaFileClimatico(testo, QStringLiteral("globale"));
        ASSERT_TRUE(e.Clima) << e.Errore.toStdString();
        for (int m = 0; m < 12; ++m) {
            EXPECT_DOUBLE_EQ(e.Clima->Orizzontale[m], orizzontale[m]) << NomeFormatoClimatico(e.Clima->Formato).toStdString() << " " << m + 1;
            for (const ValoriMensili& v : e.Clima->Verticali) EXPECT_DOUBLE_EQ(v[m], parete[m]) << m + 1;
        }
    }
    // With a beam: 800 W/m2 normal to the sun in the hour 11-12 of every June day at 45° N,
    // 9° E, EPW clock UTC+1, the sun at 10:30 UTC, the file's global of that hour 50 W/m2. The
    // horizontal is the file's global alone (no other hour has any): 50 x 30 h x 3600 / 1e6 / 30
    // = 0.18 -> 0.2 MJ/m2; the south wall the beam on it, summed here from the sun's vector, plus
    // 0.1 x that same global of 50 W/m2 (not 0.1 x the beam on the horizontal, 800 cos z).
    const Valori fascio = [](int m, int, int h) {
        Ora o;
        if (m == 6 && h == 11) {
            o.Diretta = 800;
            o.Globale = 50;
        }
        return o;
    };
    double sud = 0;
    for (int g = 1; g <= 30; ++g) {
        const Sole s = VettoreSole(45, 9, GiornoAnno(6, g), 11.5 - 1);
        sud += 800 * std::max(0.0, -s.Nord) + 0.1 * 50;
    }
    const EsitoFileClimatico e = ImportaFileClimatico(Epw(45, 9, 1, fascio), QStringLiteral("fascio.epw"));
    ASSERT_TRUE(e.Clima) << e.Errore.toStdString();
    EXPECT_DOUBLE_EQ(e.Clima->Orizzontale[5], 0.2);
    EXPECT_NEAR(e.Clima->Verticali[4][5], sud * 3600 / 1e6 / 30, 0.0501);
    EXPECT_GT(e.Clima->Verticali[4][5], 0.5);
    // The north wall sees no beam at noon in June (the sun stands south): its ground alone,
    // 0.1 x 50 x 30 h x 3600 / 1e6 / 30 = 0.018 -> 0.0, where 0.1 x 800 cos z (cos z 0.91 at
    // 10:30 UTC) would give 0.26 -> 0.3.
    EXPECT_LT(VettoreSole(45, 9, GiornoAnno(6, 15), 10.5).Nord, 0.0);
    EXPECT_DOUBLE_EQ(e.Clima->Verticali[0][5], 0.0);
}

TEST(FileClimatico, AnHourWithoutGlobalTakesBeamAndDiffuse) {
    // Diffuse 100 W/m2 day and night, no beam; the global 150 W/m2 in the even hours and
    // missing in the odd ones (9999 or a blank field in an EPW row, a blank cell in the CSV,
    // null in JSON): the odd hours take beam and diffuse, 100. By hand (150 + 100) / 2 x 0.0864
    // = 10.8 MJ/m2 every month.
    const Valori meta = [](int, int, int h) {
        Ora o;
        o.Diffusa = 100;
        o.Globale = h % 2 == 0 ? 150 : Mancante;
        return o;
    };
    QByteArray vuoti = Epw(45, 9, 1, meta);
    vuoti.replace(",300,9999,", ",300,,");
    // A wall: half the sky, 50, and 0.1 x the horizontal of each hour (150 or 100):
    // (50 + 12.5) x 0.0864 = 5.4.
    for (const QByteArray& testo : {Epw(45, 9, 1, meta), vuoti, PvgisCsv(45, 9, meta), PvgisJson(45, 9, meta)}) {
        const EsitoFileClimatico e = ImportaFileClimatico(testo, QStringLiteral("meta"));
        ASSERT_TRUE(e.Clima) << e.Errore.toStdString();
        for (int m = 0; m < 12; ++m) {
            EXPECT_DOUBLE_EQ(e.Clima->Orizzontale[m], 10.8) << m + 1;
            for (const ValoriMensili& v : e.Clima->Verticali) EXPECT_DOUBLE_EQ(v[m], 5.4) << m + 1;
        }
    }
    // No global at all: a PVGIS file without the column or key, an EPW column missing or at 0 in
    // every hour (not read by the simulation program, so left at 0 by some writers) while the
    // sky gives 100 W/m2: 100 x 0.0864 = 8.6; a wall 50 + 0.1 x 100 from that same horizontal,
    // 60 x 0.0864 = 5.2 (not 50 x 0.0864 = 4.3 from a global column at 0).
    const auto costante = [](double globale) {
        return [globale](int, int, int) {
            Ora o;
            o.Diffusa = 100;
            o.Globale = globale;
            return o;
        };
    };
    for (const QByteArray& testo : {PvgisCsv(45, 9, costante(150), false), PvgisJson(45, 9, costante(150), false),
                                    Epw(45, 9, 1, costante(Mancante)), Epw(45, 9, 1, costante(0))}) {
        const EsitoFileClimatico e = ImportaFileClimatico(testo, QStringLiteral("senza"));
        ASSERT_TRUE(e.Clima) << e.Errore.toStdString();
        for (int m = 0; m < 12; ++m) {
            EXPECT_DOUBLE_EQ(e.Clima->Orizzontale[m], 8.6) << m + 1;
            for (const ValoriMensili& v : e.Clima->Verticali) EXPECT_DOUBLE_EQ(v[m], 5.2) << m + 1;
        }
    }
    // A global outside 0-1400 W/m2 or not a number is refused, as the other irradiances.
    const int marzo = 8 + 24 * 59 + 13;
    const QByteArray riga = RigaEpw(3, 1, 14, "10");
    QByteArray alta = riga, testo = riga;
    alta.replace(",300,0,", ",300,1500,");
    testo.replace(",300,0,", ",300,n.d.,");
    EXPECT_TRUE(ImportaFileClimatico(EpwModificato(marzo, alta), QStringLiteral("x"))
                    .Errore.contains("Riga 1438: irradianza globale orizzontale 1500 fuori dai limiti (da 0 a 1400 W/m²)."));
    EXPECT_TRUE(ImportaFileClimatico(EpwModificato(marzo, testo), QStringLiteral("x"))
                    .Errore.contains("Riga 1438: valore non numerico «n.d.» per irradianza globale orizzontale."));
    QByteArray json = PvgisJson(45, 9, costante(150));
    json.replace("\"G(h)\": 150, \"Gb(n)\": 0, \"Gd(h)\": 100, \"IR(h)\": 300, \"WS10m\": 3, \"WD10m\": 200, \"SP\": 98000}]",
                 "\"G(h)\": \"150\", \"Gb(n)\": 0, \"Gd(h)\": 100, \"IR(h)\": 300, \"WS10m\": 3, \"WD10m\": 200, \"SP\": 98000}]");
    EXPECT_TRUE(ImportaFileClimatico(json, QStringLiteral("x")).Errore.contains("Valore orario n. 8760 (20101231:2300): manca il valore numerico «G(h)»."));
    QByteArray csv = PvgisCsv(45, 9, costante(150));
    csv.replace("20100704:0500,10,50,150,", "20100704:0500,10,50,-1,");
    EXPECT_TRUE(ImportaFileClimatico(csv, QStringLiteral("x")).Errore.contains("irradianza globale orizzontale -1 fuori dai limiti"));
}

TEST(FileClimatico, AnUnreadableJsonFileIsToldInItalianWithItsLineAndRecord) {
    const Valori f = [](int, int, int) { return Ora{}; };
    // PVGIS writes the whole document on one line: the record is named. A comma missing
    // between two values of the fifth hour.
    QByteArray json = PvgisJson(45, 9, f);
    const qsizetype quinta = json.indexOf("20100101:0400");
    ASSERT_GT(quinta, 0);
    json.replace(json.indexOf(", \"RH\"", quinta), 1, "");
    EsitoFileClimatico e = ImportaFileClimatico(json, QStringLiteral("tmy.json"));
    EXPECT_EQ(e.Errore.toStdString(), "Il file «tmy.json» non può essere importato.\nRiga 1, valore orario n. 5: il file JSON non è "
                                      "leggibile (manca una virgola tra due campi o la «}» che chiude l'oggetto).");
    // The same document laid out one record a line (as an editor saves it again): the line of
    // the record, the fourth hour's on line 5, its value cut.
    QByteArray righe = PvgisJson(45, 9, f);
    righe.replace(",{\"time(UTC)\"", ",\n{\"time(UTC)\"");
    righe.replace("[{", "[\n{");
    righe.replace("\"T2m\": 10, \"RH\": 50, \"G(h)\": 0, \"Gb(n)\": 0, \"Gd(h)\": 0, \"IR(h)\": 300, \"WS10m\": 3, \"WD10m\": 200, \"SP\": 98000},\n{\"time(UTC)\": \"20100101:0400\"",
                  "\"T2m\": 10, \"RH\": 50, \"G(h)\": 0, \"Gb(n)\": 0, \"Gd(h)\": 0, \"IR(h)\": 300, \"WS10m\": 3, \"WD10m\": 2x0, \"SP\": 98000},\n{\"time(UTC)\": \"20100101:0400\"");
    e = ImportaFileClimatico(righe, QStringLiteral("tmy.json"));
    EXPECT_TRUE(e.Errore.contains("\nRiga 5, valore orario n. 4: il file JSON non è leggibile (")) << e.Errore.toStdString();
    // Before the hourly records: the line alone; a text that is no JSON at all after its brace.
    e = ImportaFileClimatico(QByteArray("{\n\"inputs\": {\"location\": {\"latitude\": 45,,}}"), QStringLiteral("tmy.json"));
    EXPECT_TRUE(e.Errore.contains("\nRiga 2: il file JSON non è leggibile (")) << e.Errore.toStdString();
    // No English words of the parser, no character offset.
    for (const char* parola : {"missing", "value", "offset", "carattere"}) EXPECT_FALSE(e.Errore.contains(QLatin1String(parola))) << parola;
}

TEST(FileClimatico, NoMessageCarriesANulByte) {
    // NUL bytes past the first 64 KB (the part looked at for a binary file), in a value each
    // format reads, and a NUL written as \u0000 in a JSON text: each refusal shows the byte as
    // \x00. A very long value is shown cut.
    const Valori f = [](int, int, int) { return Ora{}; };
    const int marzo = 8 + 24 * 59 + 13;
    QByteArray csv = PvgisCsv(45, 9, f);
    csv.replace("20100704:0500,10,", QByteArray("20100704:0500,1\0", 16) + ",");
    QByteArray stampo = PvgisCsv(45, 9, f);
    stampo.replace("20100704:0500,", QByteArray("20100704:05\0\0,", 15));
    QByteArray json = PvgisJson(45, 9, f);
    json.replace("\"time(UTC)\": \"20100704:0500\"", "\"time(UTC)\": \"2010\\u0000704:0500\"");
    // (4 July 05:00 is the hour 181 x 24 + 3 x 24 + 5 + 1 = 4422 of the year)
    QByteArray jsonNul = PvgisJson(45, 9, f);
    jsonNul[jsonNul.indexOf("\"T2m\": 10", jsonNul.indexOf("20100704:0500")) + 9] = '\0';
    QByteArray lungo = EpwModificato(marzo, RigaEpw(3, 1, 14, QByteArray(100000, 'x')));
    const std::vector<std::pair<QByteArray, const char*>> casi = {
        {EpwModificato(marzo, RigaEpw(3, 1, 14, QByteArray("1\0", 2))), "Riga 1438: valore non numerico «1\\x00» per temperatura."},
        {EpwModificato(marzo, RigaEpw(3, 1, 14, "10").replace("2005,3,1,", QByteArray("2005,3,\0,", 9))),
         "Riga 1438: mese, giorno o ora non numerici («2005,3,\\x00,14,60,x,10,0.0,50,101325,0,0,30…»)."},
        {csv, "valore non numerico «1\\x00» per temperatura."},
        {stampo, "istante «20100704:05\\x00\\x00» non valido"},
        {json, "(2010\\x00704:0500): istante non valido"},
        {jsonNul, "Riga 1, valore orario n. 4422: il file JSON non è leggibile ("},
        {lungo, "Riga 1438: valore non numerico «xxxxxxxxxx"},
    };
    for (const auto& [testo, atteso] : casi) {
        ASSERT_GT(testo.indexOf('\0') < 0 ? testo.size() : testo.indexOf('\0'), 65536) << atteso;
        const EsitoFileClimatico e = ImportaFileClimatico(testo, QStringLiteral("nul.txt"));
        EXPECT_FALSE(e.Clima) << atteso;
        EXPECT_FALSE(e.Errore.contains(QChar(u'\0'))) << atteso;
        EXPECT_TRUE(e.Errore.contains(QString::fromUtf8(atteso))) << e.Errore.left(300).toStdString() << "\n  expected: " << atteso;
        EXPECT_LT(e.Errore.size(), 400) << atteso;
    }
    // A NUL at the start: the file is no text.
    EXPECT_TRUE(ImportaFileClimatico(EpwModificato(0, QByteArray("LOCATION,Ro\0ma,IT,ITA,x,0,41.9,12.5,1,20", 38)), QStringLiteral("nul.epw"))
                    .Errore.contains("«nul.epw» non è un file di testo"));
}

} // namespace file_climatico_test
