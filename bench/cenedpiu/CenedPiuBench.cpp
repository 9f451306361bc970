// The CENED+ writer against a bare loop writing the same bytes (see README.md).
#include "../common/MisureBench.h"
#include "export/CenedPiuXml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace bv;
using namespace bv::esporta;

namespace {

constexpr int Zone = 50, Componenti = 20, Foglie = 40;

QString Nome(int f) { return QStringLiteral("voce_%1").arg(f); }
double Valore(int z, int c, int f) { return z * 1.25 + c * 0.5 + f * 0.001; }
QString Testo(int z, int c) { return QStringLiteral("Parete n. %1 della zona %2: più isolata & ventilata").arg(c).arg(z); }

void Programma(const QString& file, int ripetizioni) {
    ScrittoreCenedPiu x(file);
    x.Riga(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    x.Apri(QStringLiteral("dati"));
    for (int r = 0; r < ripetizioni; ++r)
        for (int z = 0; z < Zone; ++z) {
            x.Apri(QStringLiteral("zona"));
            for (int c = 0; c < Componenti; ++c) {
                x.Apri(QStringLiteral("componente"));
                x.Voce(QStringLiteral("descrizione"), Testo(z, c));
                for (int f = 1; f < Foglie; ++f) x.Numero(Nome(f), Valore(z, c, f), 3);
                x.Chiudi();
            }
            x.Chiudi();
        }
    x.Chiudi();
    x.Conferma();
}

// The same lines prepared as the writer would make them, then only written.
void Nudo(const QString& file, int ripetizioni) {
    FILE* out = std::fopen(QFile::encodeName(file).constData(), "wb");
    if (!out) return;
    const auto riga = [&](const std::string& s) {
        std::fwrite(s.data(), 1, s.size(), out);
        std::fwrite("\r\n", 1, 2, out);
    };
    riga("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    riga("<dati>");
    for (int r = 0; r < ripetizioni; ++r)
        for (int z = 0; z < Zone; ++z) {
            riga("<zona>");
            for (int c = 0; c < Componenti; ++c) {
                riga("<componente>");
                riga("<descrizione>" + TestoElementoCenedPiu(Testo(z, c)).toStdString() + "</descrizione>");
                for (int f = 1; f < Foglie; ++f) {
                    char buf[32];
                    std::snprintf(buf, sizeof buf, "%.3f", Valore(z, c, f));
                    std::string n(buf);
                    while (n.back() == '0') n.pop_back();
                    if (n.back() == '.') n.pop_back();
                    const std::string nome = "voce_" + std::to_string(f);
                    riga("<" + nome + ">" + n + "</" + nome + ">");
                }
                riga("</componente>");
            }
            riga("</zona>");
        }
    riga("</dati>");
    std::fclose(out);
}

QByteArray Leggi(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int giri = argc > 1 ? std::atoi(argv[1]) : 5;
    const int ripetizioni = argc > 2 ? std::atoi(argv[2]) : 20;
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("programma.xml")), b = dir.filePath(QStringLiteral("nudo.xml"));
    std::vector<double> tp, tn;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        Programma(a, ripetizioni);
        tp.push_back(bench::millisecondi(t));
        t.restart();
        Nudo(b, ripetizioni);
        tn.push_back(bench::millisecondi(t));
    }
    const QByteArray da = Leggi(a), db = Leggi(b);
    std::printf("file %lld bytes, %s\n", static_cast<long long>(da.size()), da == db ? "identical" : "DIFFERENT");
    const double mp = bench::mediana(tp), mn = bench::mediana(tn);
    std::printf("writer %.1f ms, bare loop %.1f ms, ratio %.2f\n", mp, mn, mn > 0 ? mp / mn : 0.0);
    return da == db ? 0 : 1;
}
