// The graphs of a wall on a 1366 x 768 screen (the offscreen platform given that screen), as
// the structure editor's button opens them: every legend lies outside its plot, below it,
// where no line runs, and names every line the chart shows (the magenta condensation zones,
// drawn along 0 Pa where there are none, among them); no two tick labels touch, in the corner
// of the axes least of all. The printed pressure graph names the same lines.
#include "envelope/forms/frmV21StrGraph.h"

#include "common/Modale.h"
#include "common/SchermoProva.h"
#include "envelope/GraficiVti.h"
#include "envelope/forms/frmI21Str.h"
#include "envelope/forms/support/LavoroStrutture.h"
#include "platform/controls/ubvGrafico.h"
#include "platform/strati/ubvStrati.h"

#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace bv;
using test::Materiale;

namespace {

// What of a chart's layout is wrong: a legend over the plot, a visible line the legend does
// not name, two tick labels touching.
QStringList Difetti(const ctrl::ubvGrafico& g, const QString& nome) {
    QStringList d;
    const ctrl::ubvGrafico::Disposizione p = g.Disponi();
    if (g.Legenda) {
        if (p.Legenda.intersects(p.Grafico)) d << nome + QStringLiteral(": legenda sul grafico");
        for (int s = 1; s <= g.NumeroSerie(); ++s) {
            const ctrl::ubvGrafico::Serie& serie = g.SerieN(s);
            if (serie.Visibile && !serie.Punti.isEmpty() && !p.VociLegenda.contains(serie.Didascalia))
                d << nome + QStringLiteral(": linea %1 (%2) senza voce in legenda").arg(s).arg(serie.Colore.name());
        }
    }
    // Every label whole within the chart.
    const QRectF tutto(QPointF(0, 0), QSizeF(g.size()));
    for (const ctrl::ubvGrafico::Etichetta& e : p.Etichette)
        if (!tutto.contains(e.Riquadro)) d << nome + QStringLiteral(": \"%1\" tagliata").arg(e.Testo);
    // Labels at least two pixels apart: a pair whose boxes, so widened, meet, touch.
    for (int i = 0; i < p.Etichette.size(); ++i)
        for (int j = i + 1; j < p.Etichette.size(); ++j)
            if (p.Etichette[i].Riquadro.adjusted(-1, -1, 1, 1).intersects(p.Etichette[j].Riquadro.adjusted(-1, -1, 1, 1)))
                d << nome + QStringLiteral(": \"%1\" tocca \"%2\"").arg(p.Etichette[i].Testo, p.Etichette[j].Testo);
    return d;
}

} // namespace

class LegendeGraficiQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::LavoroStrutture> lavoro;

private slots:
    void init() {
        lavoro = std::make_unique<test::LavoroStrutture>();
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        CollegaGrafici(lavoro->app, lavoro->motore);
    }
    void cleanup() { lavoro.reset(); }

    void legendsAndLabelsLeaveTheLinesInView() {
        // Plaster 15 mm, mineral wool 100 mm, concrete 290 mm (405 mm in all, the last
        // thickness label the widest): condensate behind the insulation in winter, none in
        // summer (the magenta line then lies along 0 Pa).
        frmI21Str f(lavoro->app, lavoro->motore, QStringLiteral("M"));
        f.OpType = OpNuovo;
        f.show();
        f.OpenItem();
        for (auto [codice, mm] : std::vector<std::pair<long, double>>{{505, 15.0}, {1008, 100.0}, {101, 290.0}})
            f.ctlStrati->AggiungiStrato(Materiale(codice, mm));
        f.tabMain->setCurrentIndex(SchedeStruttura::Risultati);
        QVERIFY(f.cmdGrafico->isEnabled());
        QStringList difetti;
        bool aperta = false;
        test::QuandoModale([&](QWidget* w) {
            auto* g = qobject_cast<frmV21StrGraph*>(w);
            QVERIFY(g);
            QVERIFY(QTest::qWaitForWindowExposed(g));
            aperta = true;
            for (int t : {SchedeAnnuali::Temperatura, SchedeAnnuali::Pressioni}) {
                g->tabAnnuali->setCurrentIndex(t);
                QCoreApplication::processEvents();
                if (const QString cartella = qEnvironmentVariable("BV_SCHERMATE"); !cartella.isEmpty())
                    g->grab().save(cartella + QStringLiteral("/grafici_%1.png").arg(t));
                for (int m = 0; m < 12; ++m) {
                    const ctrl::ubvGrafico* c = t == SchedeAnnuali::Temperatura ? g->ubvGrTemp[static_cast<std::size_t>(m)]
                                                                                : g->ubvGrPres[static_cast<std::size_t>(m)];
                    difetti << Difetti(*c, c->objectName());
                }
            }
            // The monthly pressure chart names its lines in the room below its plot.
            g->tabMain->setCurrentIndex(SchedeGrafici::Dettagli);
            g->tabDettagli->setCurrentIndex(SchedeDettagli::Pressione);
            QCoreApplication::processEvents();
            if (const QString cartella = qEnvironmentVariable("BV_SCHERMATE"); !cartella.isEmpty())
                g->grab().save(cartella + QStringLiteral("/grafici_mensile_pressione.png"));
            const ctrl::ubvGrafico::Disposizione p = g->ubvGraphMPres->Disponi();
            QVERIFY(p.SpazioInferiore.top() >= p.Grafico.bottom());
            QVERIFY(g->ubvGraphMPres->TestiSuperficie().contains(DidascaliaZoneCondensa()));
            // Drawn there, at the chart's size as shown: its blue and magenta in that room.
            const QImage immagine = g->ubvGraphMPres->Immagine();
            int blu = 0, magenta = 0;
            const QRect spazio = p.SpazioInferiore.toRect() & immagine.rect();
            for (int y = spazio.top(); y <= spazio.bottom(); ++y)
                for (int x = spazio.left(); x <= spazio.right(); ++x) {
                    const QColor c = immagine.pixelColor(x, y);
                    if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++blu;
                    if (c.blue() > 200 && c.red() > 200 && c.green() < 60) ++magenta;
                }
            QVERIFY(blu > 10);
            QVERIFY(magenta > 10);
            difetti << Difetti(*g->ubvGraphMPres, QStringLiteral("ubvGraphMPres"));
            g->cmdOK->click();
        });
        f.cmdGrafico->click();
        QVERIFY(aperta);
        difetti.removeDuplicates();
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
        f.SetUpdated(false);
        f.close();
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<LegendeGraficiQTest>(1366, 768, argc, argv); }

#include "LegendeGraficiQTest.moc"
