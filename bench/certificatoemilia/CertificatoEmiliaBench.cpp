// The Emilia-Romagna energy certificate (2008 rule) of the verification job grown to 20 zones
// with their own plants, measured against the simplest thing doing the same work: a bare loop
// running the certificate's statements on the job again, reading each template once and
// writing the same appends with the same values (../common/ConfrontoCicloNudo.h). Both run in
// the same process, interleaved round by round; the medians and their ratio are printed, and
// the run fails when the two files differ.
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "report/relazione/RelazioneEmilia.h"
#include "report/relazione/SessioneRelazione.h"

#include "../common/ConfrontoCicloNudo.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

using namespace bv;

int main(int argc, char* argv[]) {
    // The class pictures are drawn with the GUI's fonts; without a display, offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qapp(argc, argv);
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

    const bench::ConfrontoCicloNudo c = bench::MisuraControCicloNudo(
        giri, rtf, p.Job(), cartella, nudo, [&] { return ScriviCertificazioneEmRom(s, cartella, 1, 20); }, "certificate");
    if (!c.riuscito) return 1;
    const int immagini = static_cast<int>(c.ultimo.count("\\pngblip"));
    std::printf("Emilia-Romagna energy certificate, 20 zones: %d appends, %d class pictures, %.2f MB of RTF; %d rounds\n",
                c.modelli, immagini, static_cast<double>(c.byteDocumento) / 1e6, giri);
    bench::StampaConfronto("certificate", c);
    return 0;
}
