// A year of hourly rows imported from an EPW file, against reading the file's lines with a
// bare loop, interleaved round by round (see README.md).
#include "../common/MisureBench.h"
#include "site/clima/FileClimatico.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace bv;
using namespace bv::bench;

namespace {

// A year of plausible hours at 45° N, 9° E: temperature and humidity following the day and
// the season, irradiance by day only, wind turning.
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
                char riga[400];
                std::snprintf(riga, sizeof riga,
                              "2005,%d,%d,%d,60,?9?9?9?9E0?9?9?9?9?9?9?9?9?9?9?9?9?9?9?9*9*9?9?9?9,%.1f,%.1f,%.0f,101325,0,0,300,"
                              "%.0f,%.0f,%.0f,0,0,0,0,%d,%.1f,0,0,20.0,77777,9,999999999,0,0.0,0,88,0.0,0.0,0\n",
                              m, g, h, t, t - 5, ur, 600 * sole + 80 * std::sqrt(sole), 700 * sole, 80 * std::sqrt(sole),
                              (n * 7 + h * 15) % 360, 1.5 + (h % 5));
                s += riga;
            }
    return s;
}

// The bare loop: every line read with std::getline, its bytes counted.
std::size_t LeggiRighe(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string riga;
    std::size_t byte = 0;
    while (std::getline(in, riga)) byte += riga.size() + 1;
    return byte;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication applicazione(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 21;
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("Anno.epw"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(Anno()) < 0) return 2;
    }
    const std::string nome = QFile::encodeName(file).toStdString();
    std::vector<double> importa, nudo;
    std::size_t controllo = 0;
    for (int i = 0; i < giri; ++i) {
        QElapsedTimer t;
        t.start();
        controllo += LeggiRighe(nome);
        nudo.push_back(millisecondi(t));
        t.restart();
        const EsitoFileClimatico e = ImportaFileClimatico(file);
        importa.push_back(millisecondi(t));
        if (!e.Clima) {
            std::fprintf(stderr, "%s\n", qPrintable(e.Errore));
            return 2;
        }
        controllo += static_cast<std::size_t>(e.Clima->Ore);
    }
    const double a = mediana(importa), b = mediana(nudo);
    const double rapporto = b > 0 ? a / b : 0;
    std::printf("import of 8760 hourly EPW rows: %.2f ms (median of %d); bare getline loop: %.2f ms; ratio %.2f (target <= 3)"
                " [%zu]\n",
                a, giri, b, rapporto, controllo);
    return rapporto <= 3 ? 0 : 1;
}
