// A keystroke in the thousandths field of the Emilia-Romagna certificate page (page 11, 2008
// rule) on the verification job grown to 500 and to 5,000 zones, one plant for the building:
// each keystroke shows the thousandths the documents use beside the field and the share of the
// field left empty as its placeholder. Measured against the bare floor: the same decision on
// plain numbers, its two texts set on a label and a line edit of its own. Interleaved
// keystroke by keystroke; the medians and their ratio are printed; every keystroke's texts must
// be the same on both sides (see README.md).
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/db/Transazione.h"
#include "report/forms/PagineEmilia.h"
#include "report/relazione/SessioneRelazione.h"
#include "risultati/LavoroCalcolato.h"

#include "../common/MisureBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

constexpr double kObiettivoMs = 20.0;  // per keystroke at 5,000 zones
constexpr int kZoneObiettivo = 5000;

// The texts a keystroke leaves: beside the field, and the field's placeholder.
struct Testi {
    QString accanto, segnaposto;
    bool operator==(const Testi&) const = default;
};

// The floor: the thousandths the documents use for a zone of the building plant, decided on the
// typed value and the two heating needs, with the page's wording and two decimals in Italian
// notation.
QString DueDecimali(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

Testi DecisioneNuda(std::optional<double> digitati, double fabbisognoZona, double fabbisognoEdificio) {
    const double quota = 1000.0 * fabbisognoZona / fabbisognoEdificio;
    Testi t;
    if (!digitati)
        t.accanto = QStringLiteral("Campo vuoto: nei documenti %1 millesimi, calcolati dal fabbisogno di energia termica delle "
                                   "zone.")
                        .arg(DueDecimali(quota));
    else if (*digitati < 0 || *digitati > 1000)
        t.accanto = QStringLiteral("Valore fuori da 0-1000: nei documenti n.d.");
    else
        t.accanto = QStringLiteral("Nei documenti: %1 millesimi, come digitati.").arg(DueDecimali(*digitati));
    t.segnaposto = DueDecimali(quota);
    return t;
}

struct Misura {
    double letturaMs = 0;  // the computed job read once by the page
    double programma = 0, nudo = 0;
    bool uguali = true;
};

Misura MisuraZone(int n, int giri) {
    Misura m;
    test::ProgrammaProva p({.lavoro = test::Lavoro::Aperto});
    QString e = p.Pronto() ? QString() : p.Errore();
    if (e.isEmpty() && !p.app.Stringhe.carica(QStringLiteral(BV_STAGE_DIR "/Bv410.str"))) e = QStringLiteral("string table not read");
    if (e.isEmpty()) {
        db::Transazione t(p.Job());
        e = test::ScriviLavoroVerifiche(p.Job());
        if (e.isEmpty()) e = test::VarianteZoneCopia(p.Job(), n);
        if (e.isEmpty()) e = t.Conferma();
    }
    // One plant for the building; each zone's heating need its own, the building's their sum.
    for (const char* sql : {"UPDATE Calcoli SET NormaL=2, RENDIMENTI_PER=0",
                            "UPDATE Dati_Comune SET Comune='BOLOGNA', Provincia='BO'",
                            "UPDATE Rendimenti SET DatiMill=NULL, QHSTOT_CCR=1000 + 7 * ID_ZONA WHERE ID_ZONA>0",
                            "UPDATE Rendimenti SET QHSTOT_CCR=(SELECT SUM(QHSTOT_CCR) FROM Rendimenti WHERE ID_ZONA>0) "
                            "WHERE ID_ZONA=0"})
        if (e.isEmpty()) e = p.Esegui(QString::fromUtf8(sql));
    if (!e.isEmpty()) {
        std::fprintf(stderr, "the job of %d zones could not be made: %s\n", n, qPrintable(e));
        m.uguali = false;
        return m;
    }
    p.finestra.doc.Update = false;
    {
        QElapsedTimer t;
        t.start();
        const risultati::LavoroCalcolato c = risultati::LeggiLavoroCalcolato(p.Job(), &p.app.conLib);
        m.letturaMs = millisecondi(t);
        if (c.zone.size() != static_cast<std::size_t>(n)) {
            std::fprintf(stderr, "the computed job holds %zu zones, not %d\n", c.zone.size(), n);
            m.uguali = false;
            return m;
        }
    }
    // The floor's plain numbers, read once.
    const double zona = db::LeggiNumero(p.Job(), QStringLiteral("SELECT QHSTOT_CCR FROM Rendimenti WHERE ID_ZONA=1"));
    const double edificio = db::LeggiNumero(p.Job(), QStringLiteral("SELECT QHSTOT_CCR FROM Rendimenti WHERE ID_ZONA=0"));

    ModRtf rtf;
    SessioneRelazione s(p.app, rtf);
    s.Carica();
    frmChPagR08Att pagina(s, 2, nullptr);
    pagina.ScegliScheda(1);
    auto* accanto = pagina.findChild<QLabel*>(QStringLiteral("lblMillUsati"));
    campi::ubvText* campo = pagina.txt.value(QStringLiteral("DatiMill"));
    if (pagina.ZonaMostrata() != 1 || !accanto || !campo) {
        std::fprintf(stderr, "the page does not show zone 1 with its thousandths\n");
        m.uguali = false;
        return m;
    }
    QLabel etichettaNuda;
    QLineEdit campoNudo;

    struct Tasto {
        const char* testo;
        std::optional<double> valore;
    };
    const std::vector<Tasto> tasti{{"9", 9},    {"99", 99}, {"999", 999}, {"9999", 9999},
                                   {"999", 999}, {"99", 99}, {"9", 9},     {"", std::nullopt}};
    std::vector<double> programma, nudo;
    for (int giro = 0; giro < giri; ++giro)
        for (const Tasto& k : tasti) {
            QElapsedTimer t;
            t.start();
            campo->SetText(QString::fromLatin1(k.testo));
            Testi a{accanto->text(), campo->Editor()->placeholderText()};
            programma.push_back(millisecondi(t));
            t.restart();
            campoNudo.setText(QString::fromLatin1(k.testo));
            const Testi d = DecisioneNuda(k.valore, zona, edificio);
            etichettaNuda.setText(d.accanto);
            campoNudo.setPlaceholderText(d.segnaposto);
            Testi b{etichettaNuda.text(), campoNudo.placeholderText()};
            nudo.push_back(millisecondi(t));
            const bool ultimo = giro + 1 == giri && &k == &tasti.back();
            if (ultimo && bench::Altera(bench::Alterazione::Programma)) a.accanto += QLatin1Char('x');
            if (ultimo && bench::Altera(bench::Alterazione::Nudo)) b.segnaposto += QLatin1Char('x');
            if (!(a == b)) {
                std::fprintf(stderr, "%d zones, \"%s\" typed: the page shows \"%s\" (placeholder \"%s\"), the floor \"%s\" (\"%s\")\n",
                             n, k.testo, qPrintable(a.accanto), qPrintable(a.segnaposto), qPrintable(b.accanto),
                             qPrintable(b.segnaposto));
                m.uguali = false;
                return m;
            }
        }
    m.programma = mediana(programma);
    m.nudo = mediana(nudo);
    return m;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    bool uguali = true, obiettivi = true;
    std::printf("Emilia-Romagna certificate page, a keystroke in the thousandths field; %d rounds of 8 keystrokes\n", giri);
    for (const int n : {500, kZoneObiettivo}) {
        const Misura m = MisuraZone(n, giri);
        if (!m.uguali) {
            uguali = false;
            break;
        }
        const bool conObiettivo = n == kZoneObiettivo;
        const bool raggiunto = m.programma <= kObiettivoMs;
        if (conObiettivo && !raggiunto) obiettivi = false;
        std::printf("%5d zones: keystroke %8.3f ms   bare floor %8.3f ms   ratio %7.1f x   (computed job read once %8.1f ms)", n,
                    m.programma, m.nudo, m.nudo > 0 ? m.programma / m.nudo : 0.0, m.letturaMs);
        if (conObiettivo) std::printf("   goal <= %.0f ms %s", kObiettivoMs, raggiunto ? "ok" : "MISSED");
        std::printf("\n");
    }
    return bench::EsitoBench(uguali, obiettivi);
}
