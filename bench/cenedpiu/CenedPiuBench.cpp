// The CENED+ writer against a bare loop writing the same bytes (see README.md).
#include "../common/FileNudo.h"
#include "../common/MisureBench.h"
#include "export/CenedPiuDocumento.h"
#include "export/CenedPiuXml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>
#include <string>
#include <vector>

using namespace bv;
using namespace bv::esporta;

namespace {

// Per repetition the loops below emit 50 zones of 20 components each; a component holds one
// description and 39 numbers, because the leaf loops start at f = 1 and so run 1..39.
constexpr int Zone = 50, Componenti = 20, Foglie = 40;


QString Nome(int f) { return QStringLiteral("voce_%1").arg(f); }
// The f term is never zero, so every value has a fractional part. For example, z=2, c=3, f=5 gives
// 2.5 + 1.5 + 0.005 = 4.005.
double Valore(int z, int c, int f) { return z * 1.25 + c * 0.5 + f * 0.001; }
// The text holds a non-ASCII letter and an '&', so both writers must produce the same UTF-8 bytes
// and the same entity for the '&'.
QString Testo(int z, int c) { return QStringLiteral("Parete n. %1 della zona %2: più isolata & ventilata").arg(c).arg(z); }

// Drives the writer leaf by leaf. The output file is only final after Conferma, and the timing in
// main includes that call.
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
                // Numbers go out with 3 decimals. Nudo rebuilds the same text with "%.3f" and
                // trimmed zeros, so main's byte comparison checks that Numero formats the same
                // way.
                for (int f = 1; f < Foglie; ++f) x.Numero(Nome(f), Valore(z, c, f), 3);
                x.Chiudi();
            }
            x.Chiudi();
        }
    x.Chiudi();
    x.Conferma();
}

// The text of an element, escaped for XML as the simplest program would: &, < and > as entities.
std::string Escape(const std::string& testo) {
    // The extra 8 bytes leave room for a couple of entities before the string reallocates.
    std::string r;
    r.reserve(testo.size() + 8);
    for (const char c : testo) {
        // Only these three characters are replaced; quotes pass through unchanged because they
        // only appear in element text here.
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        default: r += c;
        }
    }
    return r;
}

// The same lines prepared as the writer would make them, then only written.
void Nudo(const QString& file, int ripetizioni, bool sicuro) {
    // The sicuro flag selects the flushed variant that main's printed text describes (fsync,
    // rename, folder fsync). If the file cannot be opened, nothing is written and the comparison
    // in main reports DIFFERENT.
    bench::FileNudo uscita(file, sicuro);
    FILE* out = uscita.out;
    if (!out) return;
    // Every line ends in CRLF, the same ending the writer's lines must have for the files to match
    // byte for byte.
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
                riga("<descrizione>" + Escape(Testo(z, c).toStdString()) + "</descrizione>");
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
}

// ---- A whole job: 50 zones, 20 elements each, written by the program's section writers ----

// 25 structures (walls, floors, roofs), 5 window types (double and single), one bridge and one
// shading row; each zone: its own heat pump plant ("Ra+Aa"), 10 walls each with a window
// group and a thermal bridge before it: 20 elements, 15 component types.
StatoCenedPiu StatoLavoro() {
    StatoCenedPiu s;
    s.certificato.codiceCertificatore = QStringLiteral("12345");
    s.comune = QStringLiteral("Cassano d'adda");
    s.provincia = QStringLiteral("Milano");
    s.codiceIstat = 15059;
    s.generatoriSeparati = 0;
    ZonaCircostante t;
    t.numero = 1;
    t.descrizione = QStringLiteral("Terreno");
    for (int m = 0; m < 12; ++m) t.temperature[static_cast<size_t>(m)] = 10 + m * 0.7;
    s.zoneCircostanti.push_back(t);
    // One counter numbers both opaque structures and window frames, so the ids are unique across
    // both. The walls take 1..25 and the frames continue from 26.
    long id = 0;
    for (int n = 1; n <= 25; ++n) {
        OpacaCenedPiu o;
        o.id = ++id;
        o.descrizione = QStringLiteral("Parete n. %1 più isolata & ventilata").arg(n);
        o.u = 0.2 + n * 0.013;
        o.grFinitura = 2;
        o.sp = 0.3 + n * 0.01;
        o.perm = 1 / (5.0 + n);
        o.tpStrBV = n <= 20 ? QStringLiteral("M") : n <= 22 ? QStringLiteral("P") : QStringLiteral("S");
        o.numStrBV = n;
        o.tpTrsmBV = n % 7 == 0 ? QStringLiteral("U") : QStringLiteral("T");
        o.tipologia = TipologiaCenedPiu(o.tpStrBV, o.tpTrsmBV);
        o.incl = InclinazioneCenedPiu(o.tipologia, 0);
        // The index entry is inserted before push_back, so its value is the position the element
        // takes in opache.
        s.componenti.indiceOpache.insert(o.Chiave(), static_cast<int>(s.componenti.opache.size()));
        s.componenti.opache.push_back(o);
    }
    for (int f = 1; f <= 5; ++f) {
        const bool doppia = f % 2 == 1;
        // A double window adds frame 2, then frame 1. For f=1 the ids are 26 and 27, which gives
        // idPareteInt 27 and idPareteEst 26. A single window (f = 2 or 4) gets one frame and
        // idPareteEst 0. That makes 8 frames, ids 26..33.
        for (int telaio = doppia ? 2 : 1; telaio >= 1; --telaio) {
            TelaioCenedPiu tl;
            tl.id = ++id;
            tl.descrizione = QStringLiteral("Finestra %1").arg(f);
            tl.u = 1.4 + f * 0.1 + telaio;
            tl.ug = 1.1 + telaio;
            tl.lg = 4.2;
            tl.ggln = 0.6;
            tl.sup = 1.62;
            tl.udist = 0.06;
            tl.numTelaio = telaio;
            tl.codiceBV = f;
            tl.tpStrBV = QStringLiteral("F");
            tl.numStrBV = f;
            s.componenti.AggiungiTelaio(tl);
        }
        SerramentoCenedPiu c;
        c.idPareteInt = id;
        c.idPareteEst = doppia ? id - 1 : 0;
        c.numStrBV = f;
        c.tpStrBV = QStringLiteral("F");
        c.tpTrsmBV = QStringLiteral("T");
        // Only double windows receive the gap thickness and emissivity pair from
        // IntercapedineCenedPiu.
        if (doppia) std::tie(c.spessInterc, c.emissiv) = IntercapedineCenedPiu(180 + f);
        c.rSchermi = 0.15;
        c.supFin = 1.62;
        s.componenti.indiceSerramenti.insert(c.Chiave(), static_cast<int>(s.componenti.serramenti.size()));
        s.componenti.serramenti.push_back(c);
    }
    s.ponti.insert(1, 0.12);
    OmbraCenedPiu o;
    o.hb = 0.8;
    o.ha = 1.0;
    for (const char* e : {"N", "NE", "NO", "S", "SE", "SO", "E", "O"}) o.ostruzione.insert(QString::fromLatin1(e), 5);
    s.ombre.insert(1, o);
    static const char* const esposizioni[] = {"N", "E", "S", "O", "SE"};
    for (long z = 1; z <= Zone; ++z) {
        ZonaCenedPiu r;
        r.idSub = z;
        r.idZonaBV = z;
        r.descrizione = QStringLiteral("Zona n. %1").arg(z);
        r.catDPR = QStringLiteral("E.1 (1)");
        s.zone.push_back(r);
        UnitaCenedPiu u;
        u.conRiga = true;
        u.destinazioneUso = QStringLiteral("E.1(1)");
        u.pubblico = QStringLiteral("0");
        u.altezzaMedia = 2.7;
        u.capacitaAreica = 165;
        u.areaTotale = 250.5 + z;
        u.superficieUtile = 80 + z;
        u.superficieLorda = 95.5 + z;
        u.volumeNetto = 216 + z;
        u.volumeLordo = 290.25 + z;
        u.ricambiOrari = 0.5;
        for (int k = 0; k < 10; ++k) {
            const QString esp = QString::fromLatin1(esposizioni[k % 5]);
            // muro = (z+k)%20+1 always falls in 1..20, which are all "M" walls; fin is 1..5. For
            // example, z=1, k=0 gives wall 2 and window 1.
            const long muro = (z + k) % 20 + 1, fin = k % 5 + 1;
            // Each k adds three rows: the window group, then the bridge, then its wall. That gives
            // 30 rows per zone.
            u.prospetto.push_back({QStringLiteral("F"), fin, -3.24, esp, k % 3 == 0 ? 1 : 0});
            u.prospetto.push_back({QStringLiteral("Z"), 1, -2.5, esp, 0});
            u.prospetto.push_back({QStringLiteral("M"), muro, 18.5 + k, esp, 0});
            u.codiciOpachi.append(QStringLiteral("M%1").arg(muro));
            u.codiciTrasparenti.append(QStringLiteral("F%1").arg(fin));
        }
        // The ten k values yield 10 distinct wall codes but only 5 distinct window codes (k%5);
        // the duplicates are dropped.
        u.codiciOpachi.removeDuplicates();
        u.codiciTrasparenti.removeDuplicates();
        s.unita.insert(z, u);
        ImpiantoCenedPiu p;
        for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"GEN_SCELTO", 3}, {"ETA_SEN", 40}, {"ETA_C", 95}, {"ETA_D", 92}, {"TERM_DI_EROGA", "4"}, {"TIPO_REGOLAZ", "21"},
                 {"TIPO_POSA_TUBAZ", "B"}, {"ISOL_TUBI", 1}, {"EmissPompaW", 50}, {"DistrPompaW", 120}, {"Accumulo", 10},
                 {"AccLitri", 1}, {"RendConv", 85}, {"TipoComb", 8}})
            p.rendimenti.Imposta(QString::fromLatin1(c), v);
        for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"ELETTR_CHIMICA", 1}, {"TES_C_V", 1}, {"PPO_PO", 300}, {"PAV_PO", 100}, {"PN_PO", 12000}})
            p.pompaCalore.Imposta(QString::fromLatin1(c), v);
        // Indices 4..8 are set to zero. The other months get 3.2 + 0.1·m, so index 0 gives 3.2 and
        // index 11 gives 4.3.
        for (size_t m = 0; m < 12; ++m) p.copm[m] = m >= 4 && m <= 8 ? 0 : 3.2 + 0.1 * static_cast<double>(m);
        p.potenzaTermica = 4500 + z;
        s.impianti.insert(z, p);
    }
    s.riscaldamentoAutonomo = 1;
    // Called only after every structure, window, zone and plant has been added.
    IdentificativiCenedPiu(s);
    return s;
}

void LavoroProgramma(const QString& file, const StatoCenedPiu& s) {
    ScrittoreCenedPiu x(file);
    x.Riga(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The XML declaration is the only line written here; ScriviDatiCenedPiu produces everything
    // else from the state.
    ScriviDatiCenedPiu(x, s, CodicePosizioneCenedPiu(s));
    x.Conferma();
}

// The same elements as lines made beforehand, only written.
void LavoroNudo(const QString& file, const std::vector<std::string>& righe, bool sicuro) {
    bench::FileNudo uscita(file, sicuro);
    if (!uscita.out) return;
    for (const std::string& r : righe) {
        std::fwrite(r.data(), 1, r.size(), uscita.out);
        std::fwrite("\r\n", 1, 2, uscita.out);
    }
}

// A file that cannot be opened reads as empty, so it never compares equal to a written file.
QByteArray Leggi(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A zero denominator prints a ratio of 0 instead of dividing.
void Stampa(const char* cosa, const char* programma, double mp, double mn, double ms) {
    std::printf("%s: %s %.1f ms, bare loop %.1f ms (ratio %.2f), bare loop flushed to disk %.1f ms (ratio %.2f, the goal's)\n",
                cosa, programma, mp, mn, mn > 0 ? mp / mn : 0.0, ms, ms > 0 ? mp / ms : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int giri = argc > 1 ? std::atoi(argv[1]) : 5;
    const int ripetizioni = argc > 2 ? std::atoi(argv[2]) : 20;
    // The directory and all six files are removed when dir goes out of scope.
    QTemporaryDir dir;
    std::printf("The export writes a temporary file beside the target, flushes it to disk and renames it over the\n"
                "target, so that a failure leaves the old file whole. The fair bare loop does the same (fsync, rename,\n"
                "folder fsync): its ratio is the goal's. The ratio to a loop that only writes is printed too.\n");
    const QString a = dir.filePath(QStringLiteral("programma.xml")), b = dir.filePath(QStringLiteral("nudo.xml")),
                  b2 = dir.filePath(QStringLiteral("nudo-sicuro.xml"));
    std::vector<double> tp, tn, ts;
    // Each round runs the writer and both bare loops back to back, so load changes during the run
    // affect all three medians alike.
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        Programma(a, ripetizioni);
        tp.push_back(bench::millisecondi(t));
        t.restart();
        Nudo(b, ripetizioni, false);
        tn.push_back(bench::millisecondi(t));
        t.restart();
        Nudo(b2, ripetizioni, true);
        ts.push_back(bench::millisecondi(t));
    }
    QByteArray da = Leggi(a), db = Leggi(b), db2 = Leggi(b2);
    // When asked, one byte is changed on purpose so the run shows the comparison failing. Only db2
    // is altered on the bare side, and that alone breaks the equality below.
    if (bench::Altera(bench::Alterazione::Programma)) bench::AlteraUnByte(da);
    if (bench::Altera(bench::Alterazione::Nudo)) bench::AlteraUnByte(db2);
    // Both bare files must match the writer's byte for byte, the flushed one as well as the
    // unflushed one.
    const bool ugualiFoglie = da == db && da == db2;
    std::printf("leaves: file %lld bytes, %s\n", static_cast<long long>(da.size()), ugualiFoglie ? "identical" : "DIFFERENT");
    Stampa("leaves", "writer", bench::mediana(tp), bench::mediana(tn), bench::mediana(ts));

    // The whole job through the section writers, against the same lines written bare.
    const StatoCenedPiu stato = StatoLavoro();
    const QString c = dir.filePath(QStringLiteral("lavoro.xml")), d = dir.filePath(QStringLiteral("lavoro-nudo.xml")),
                  d2 = dir.filePath(QStringLiteral("lavoro-nudo-sicuro.xml"));
    // One untimed run produces the lines the bare loop will write, so the bare side writes exactly
    // the writer's output.
    LavoroProgramma(c, stato);
    std::vector<std::string> righe;
    // Splitting on '\n' leaves an empty piece after the final newline, and it is skipped.
    // chopped(1) removes the '\r' that LavoroNudo puts back.
    for (const QByteArray& r : Leggi(c).split('\n'))
        if (!r.isEmpty()) righe.push_back(r.chopped(1).toStdString());
    std::vector<double> tl, tb, tbs;
    // The job gets four times as many rounds as the leaves test.
    for (int g = 0; g < giri * 4; ++g) {
        QElapsedTimer t;
        t.start();
        LavoroProgramma(c, stato);
        tl.push_back(bench::millisecondi(t));
        t.restart();
        LavoroNudo(d, righe, false);
        tb.push_back(bench::millisecondi(t));
        t.restart();
        LavoroNudo(d2, righe, true);
        tbs.push_back(bench::millisecondi(t));
    }
    QByteArray dc = Leggi(c), dd = Leggi(d), dd2 = Leggi(d2);
    if (bench::Altera(bench::Alterazione::Programma)) bench::AlteraUnByte(dc);
    if (bench::Altera(bench::Alterazione::Nudo)) bench::AlteraUnByte(dd2);
    const bool ugualiLavoro = dc == dd && dc == dd2;
    std::printf("job of %d zones, 20 elements a zone: file %lld bytes, %zu lines, %s\n", Zone, static_cast<long long>(dc.size()),
                righe.size(), ugualiLavoro ? "identical" : "DIFFERENT");
    Stampa("job", "section writers", bench::mediana(tl), bench::mediana(tb), bench::mediana(tbs));
    // Only the leaves measured against the flushed loop count toward the goal. The job ratios are
    // printed but not checked.
    const double foglie = bench::mediana(ts) > 0 ? bench::mediana(tp) / bench::mediana(ts) : 0.0;
    std::printf("leaves against the bare loop flushed to disk: ratio %.2f, goal <= 2 %s\n", foglie, foglie <= 2 ? "ok" : "MISSED");
    // The outcome combines two conditions: both outputs must be identical, and the leaves ratio
    // must meet the goal.
    return bench::EsitoBench(ugualiFoglie && ugualiLavoro, foglie <= 2);
}
