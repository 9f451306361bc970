// The Emilia-Romagna energy certificate (2008 rule) of the verification job grown to 20 zones
// with their own plants, measured against the simplest thing doing the same work: a bare loop
// reading the same templates, in the order the certificate used them, blanking their
// placeholders with a byte scan and appending them to a file. Both run in the same process,
// interleaved round by round; the medians and their ratio are printed.
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "report/relazione/RelazioneEmilia.h"
#include "report/relazione/SessioneRelazione.h"

#include "../common/MisureBench.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

QStringList SequenzaCertificato(const QByteArray& documento) {
    QStringList nomi;
    static const QRegularExpression marcatore(QStringLiteral("\\{\\\\\\*\\\\BvRptName ([^}]*)\\}"));
    auto it = marcatore.globalMatch(QString::fromLatin1(documento));
    while (it.hasNext()) nomi.append(it.next().captured(1));
    return nomi;
}

// The bare loop: every template read from disk, its placeholders replaced by a fixed word, the
// marker line appended, all written to one file. The writer's own fragments (page breaks, the
// closing brace) carry no template name and are left out.
qint64 CicloNudoCertificato(const QString& cartella, const QStringList& sequenza, const QString& uscita) {
    QFile out(uscita);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    for (const QString& nome : sequenza) {
        QFile f(QDir(cartella).filePath(nome + QStringLiteral(".rpt")));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray t = f.readAll();
        QByteArray r;
        r.reserve(t.size());
        qsizetype i = 0;
        for (;;) {
            const qsizetype a = t.indexOf("\\'ab", i);
            const qsizetype b = a < 0 ? -1 : t.indexOf("\\'bb", a + 4);
            if (b < 0) break;
            r.append(t.constData() + i, a - i).append(" valore");
            i = b + 4;
        }
        r.append(t.constData() + i, t.size() - i);
        out.write(r + "\r\n{\\*\\BvRptName " + nome.toLatin1() + "}\r\n\r\n");
    }
    return out.size();
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication qapp(argc, argv);  // the class pictures are drawn with the GUI's fonts
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    test::ProgrammaProva p({.lavoro = test::Lavoro::Aperto});
    if (!p.Pronto() || !test::ScriviLavoroVerifiche(p.Job()).isEmpty() || !test::VarianteZoneCopia(p.Job(), 20).isEmpty()) {
        std::fprintf(stderr, "the job could not be made: %s\n", qPrintable(p.Errore()));
        return 1;
    }
    p.Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=2, RENDIMENTI_PER=1"));
    p.Esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='BOLOGNA', Provincia='BO'"));
    ModRtf rtf;
    SessioneRelazione s(p.app, rtf);
    s.Carica();
    // The thermal wave of the structures is not part of the certificate.
    s.OndaImpostata = [](long) { return std::optional<OndaTermica>(OndaTermica{-10, 0.3}); };
    const QString cartella = QDir(p.app.PathArchBV).filePath(CartellaRptRT_R08(2));
    const QString nudo = p.dir.filePath(QStringLiteral("nudo.rtf"));

    std::vector<double> tempiCert, tempiNudo;
    qint64 byteCert = 0, byteNudo = 0;
    int modelli = 0, immagini = 0;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        if (!ScriviCertificazioneEmRom(s, cartella, 1, 20)) {
            std::fprintf(stderr, "the certificate was not made\n");
            return 1;
        }
        tempiCert.push_back(millisecondi(t));
        QFile f(rtf.PercorsoReport);
        const QByteArray documento = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        byteCert = documento.size();
        immagini = static_cast<int>(documento.count("\\pngblip"));
        const QStringList sequenza = SequenzaCertificato(documento);
        modelli = static_cast<int>(sequenza.size());
        ReportKill(rtf);

        t.restart();
        byteNudo = CicloNudoCertificato(cartella, sequenza, nudo);
        tempiNudo.push_back(millisecondi(t));
    }
    const double c = mediana(tempiCert), n = mediana(tempiNudo);
    std::printf("Emilia-Romagna energy certificate, 20 zones: %d template appends, %d class pictures, %.2f MB of RTF; %d rounds\n",
                modelli, immagini, static_cast<double>(byteCert) / 1e6, giri);
    std::printf("certificate     %9.1f ms\n", c);
    std::printf("bare loop       %9.1f ms (same templates read, placeholders blanked, %.2f MB written)\n", n,
                static_cast<double>(byteNudo) / 1e6);
    std::printf("ratio           %9.2f\n", n > 0 ? c / n : 0.0);
    return 0;
}
