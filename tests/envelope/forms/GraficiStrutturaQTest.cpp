// The graphs and tables of a wall opened from the structure editor: the charts and lists
// show the engine's results of the wall the editor has just computed, the period navigation
// switches series, a wall without condensate says so, and a chart renders to a picture.
#include "envelope/forms/frmV21StrGraph.h"

#include "envelope/GraficiVti.h"

#include "common/Modale.h"
#include "envelope/forms/frmI21Str.h"
#include "common/IntestazioniTagliate.h"
#include "envelope/forms/support/LavoroStrutture.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "platform/controls/ubvGrafico.h"
#include "platform/db/Db.h"
#include "platform/strati/ubvStrati.h"
#include "shell/clsBvMain.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace bv;
using test::Materiale;

class GraficiStrutturaQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::LavoroStrutture> lavoro;

    // A new wall of the given layers, computed by the editor (its results tab shown).
    std::unique_ptr<frmI21Str> muro(const std::vector<std::pair<long, double>>& strati) {
        auto f = std::make_unique<frmI21Str>(lavoro->app, lavoro->motore, QStringLiteral("M"));
        f->OpType = OpNuovo;
        f->show();
        f->OpenItem();
        for (auto [codice, mm] : strati) f->ctlStrati->AggiungiStrato(Materiale(codice, mm));
        f->tabMain->setCurrentIndex(SchedeStruttura::Risultati);
        return f;
    }

    // Plaster 15 mm, mineral wool 100 mm (mu 1), concrete 150 mm (mu 100): the vapour stops
    // at the concrete behind the insulation.
    std::unique_ptr<frmI21Str> muroConCondensa() {
        return muro({{505, 15.0}, {1008, 100.0}, {101, 150.0}});
    }

    // The graph window as the editor's button makes it, loaded but not shown modally.
    std::unique_ptr<frmV21StrGraph> grafici(frmI21Str* editore) {
        const auto fabbrica = lavoro->app.Registro.Editori.value(QStringLiteral("frmV21StrGraph"));
        if (!fabbrica) return nullptr;
        std::unique_ptr<frmV21StrGraph> g(qobject_cast<frmV21StrGraph*>(fabbrica(QStringLiteral("M"), editore)));
        if (!g) return nullptr;
        g->setParent(nullptr);
        g->OpType = OpModifica;
        g->OpenItem();
        g->show();
        return g;
    }

    static void punti(const ctrl::ubvGrafico::Serie& serie, const std::vector<double>& x, const std::vector<double>& y) {
        QCOMPARE(static_cast<std::size_t>(serie.Punti.size()), x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            QCOMPARE(serie.Punti[static_cast<qsizetype>(i)].x(), x[i]);
            QCOMPARE(serie.Punti[static_cast<qsizetype>(i)].y(), y[i]);
        }
    }

private slots:
    void init() {
        lavoro = std::make_unique<test::LavoroStrutture>();
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        CollegaGrafici(lavoro->app, lavoro->motore);
    }
    void cleanup() { lavoro.reset(); }

    // The editor's button opens the window modally over it; "&Chiudi" closes it.
    void buttonOpensTheWindowOverTheEditor() {
        auto f = muroConCondensa();
        QVERIFY(f->cmdGrafico->isEnabled());
        QString titolo;
        QWidget* padre = nullptr;
        test::QuandoModale([&](QWidget* w) {
            titolo = w->windowTitle();
            padre = w->parentWidget();
            if (auto* g = qobject_cast<frmV21StrGraph*>(w)) g->cmdOK->click();
            else w->close();
        });
        f->cmdGrafico->click();
        QCOMPARE(titolo, QStringLiteral("Grafici e tabelle"));
        QCOMPARE(padre, static_cast<QWidget*>(f.get()));
    }

    // Esc closes the window from any of its controls, as "&Chiudi" does.
    void escClosesTheWindow() {
        auto f = muroConCondensa();
        auto g = grafici(f.get());
        QVERIFY(g);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->activateWindow();
        g->cmdOK->setFocus();
        QTest::keyClick(g->cmdOK, Qt::Key_Escape);
        QVERIFY(!g->isVisible());
        QVERIFY(lavoro->ui.eventi(ui::EventoUi::Domanda).isEmpty());
    }

    // The twelve monthly charts carry their axis units, and the pressure charts name their
    // lines (the condensation zones among them), as the printed charts do; a computed wall
    // needs no word over the tabs.
    void monthlyChartsCarryUnitsAndLegend() {
        auto f = muroConCondensa();
        auto g = grafici(f.get());
        QVERIFY(g);
        QVERIFY(g->lblNonCalcolata->isHidden());
        for (int i = 0; i < 12; ++i) {
            const ctrl::ubvGrafico& t = *g->ubvGrTemp[static_cast<std::size_t>(i)];
            const ctrl::ubvGrafico& p = *g->ubvGrPres[static_cast<std::size_t>(i)];
            QCOMPARE(t.AsseX.Didascalia, QStringLiteral("Spessore [mm]"));
            QCOMPARE(t.AsseY.Didascalia, QStringLiteral("Temperatura [°C]"));
            QCOMPARE(p.AsseX.Didascalia, QStringLiteral("Spessore [mm]"));
            QCOMPARE(p.AsseY.Didascalia, QStringLiteral("Pressione [Pa]"));
            QVERIFY(p.Legenda);
            if (p.NumeroSerie() == 0) continue; // a month of no period
            QCOMPARE(p.SerieN(1).Didascalia, QStringLiteral("Pressione del vapore"));
            QCOMPARE(p.SerieN(2).Didascalia, QStringLiteral("Pressione di saturazione"));
            QCOMPARE(p.SerieN(3).Didascalia, DidascaliaZoneCondensa());
            QVERIFY(!p.SerieN(3).FuoriLegenda);
        }
    }

    // The lists show their headings and their cells whole: the months of the condensation
    // tables with their verdict icons, every heading of every tab.
    void listsShowHeadingsAndMonthsWhole() {
        auto f = muroConCondensa();
        auto g = grafici(f.get());
        QVERIFY(g);
        QStringList tagliate;
        for (int principale = 0; principale < g->tabMain->count(); ++principale) {
            g->tabMain->setCurrentIndex(principale);
            for (QTabWidget* t : {g->tabAnnuali, g->tabDettagli})
                for (int i = 0; i < t->count(); ++i) {
                    if (!t->isTabEnabled(i)) continue;
                    t->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                    tagliate << test::IntestazioniTagliate(g.get());
                }
        }
        // Each cell against the room its text and icon need as the list draws them.
        for (ctrl::Lista* l : g->lvwForm) {
            QTableView* vista = l->VistaDettagli();
            for (int r = 0; r < l->ContaElementi(); ++r)
                for (int c = 0; c < l->ContaColonne(); ++c) {
                    const QModelIndex i = vista->model()->index(r, c);
                    if (vista->isColumnHidden(c) || !i.isValid()) continue;
                    const int serve = vista->sizeHintForIndex(i).width();
                    if (vista->columnWidth(c) < serve)
                        tagliate << QStringLiteral("%1 \"%2\" %3 < %4").arg(l->objectName(), l->Testo(r, c)).arg(vista->columnWidth(c)).arg(serve);
                }
        }
        tagliate.removeDuplicates();
        QVERIFY2(tagliate.isEmpty(), qPrintable(tagliate.join(QLatin1Char('\n'))));
    }

    // Charts and lists are the engine's results of the wall the editor computed.
    void chartsAndListsShowTheComputedWall() {
        auto f = muroConCondensa();
        QVERIFY(f->UltimoCalcolo().has_value());
        modVTI& v = lavoro->motore;
        QCOMPARE(v.Strati().size(), std::size_t{3});
        const VtiDatiMensili m = v.VtiGetMensili();
        QVERIFY(m.MaMax > 0);
        auto g = grafici(f.get());
        QVERIFY(g);

        // Layer boundaries by hand: 20 mm of air each side, then 15, 115 and 265 mm.
        const std::vector<double> confini{-20, 0, 0, 15, 115, 265, 265, 285};
        QCOMPARE(g->ubvGraphMTemp->NumeroSerie(), 12);
        for (int mese = 0; mese < 12; ++mese) {
            punti(g->ubvGraphMTemp->SerieN(mese + 1), confini, v.VtiGrafTemp(mese));
            ctrl::ubvGrafico* piccolo = g->ubvGrTemp[static_cast<std::size_t>(mese)];
            QCOMPARE(piccolo->Titolo, modVTI::VtiNomeMese(mese));
            QCOMPARE(piccolo->NumeroSerie(), 1);
            punti(piccolo->SerieN(1), confini, v.VtiGrafTemp(mese));
            QVERIFY(piccolo->SerieN(1).Visibile);
        }
        QCOMPARE(g->ubvGraphMTemp->AsseX.Minimo, -20.0);
        QCOMPARE(g->ubvGraphMTemp->AsseX.Massimo, 285.0);

        const int periodi = v.VtiNumPeriodi();
        QCOMPARE(g->ubvGraphMPres->NumeroSerie(), 3 * periodi);
        QCOMPARE(g->ubvGraphMCond->NumeroSerie(), periodi);
        for (int k = 1; k <= periodi; ++k) {
            const VtiProfiloPressione p = v.VtiGrafPress(k);
            punti(g->ubvGraphMPres->SerieN(3 * k - 2), p.Distanze, p.Pressioni);
            punti(g->ubvGraphMPres->SerieN(3 * k - 1), p.Distanze, p.Saturazione);
            punti(g->ubvGraphMCond->SerieN(k), p.Distanze, p.Condensa);
        }
        for (int mese = 0; mese < 12; ++mese) {
            const VtiProfiloPressione p = v.VtiGrafPress(v.VtiPeriodoMese(mese));
            punti(g->ubvGrPres[static_cast<std::size_t>(mese)]->SerieN(1), p.Distanze, p.Pressioni);
        }
        // The year in g/m².
        QCOMPARE(g->ubvGraphACond->NumeroSerie(), 2);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(g->ubvGraphACond->SerieN(1).Punti[i], QPointF(i + 1, m.MaMese[static_cast<std::size_t>(i)] * 1000.0));
            QCOMPARE(g->ubvGraphACond->SerieN(2).Punti[i], QPointF(i + 1, m.GcMese[static_cast<std::size_t>(i)] * 1000.0));
        }
        QCOMPARE(g->ubvGraphACond->SerieN(1).Didascalia, QStringLiteral("Quantità di condensa (Ma)"));
        QVERIFY(g->tabAnnuali->isTabEnabled(SchedeAnnuali::CondensaEvaporazione));

        // Lists: one row per period, per surface month, per position of the current period.
        ctrl::Lista* interstiziale = g->lvwForm[ListeGrafici::CondInt];
        QCOMPARE(interstiziale->ContaElementi(), periodi);
        const int ma = interstiziale->IndiceColonna(QStringLiteral("Ma"));
        const int stato = interstiziale->IndiceColonna(QStringLiteral("Stato"));
        QVERIFY(ma >= 0 && stato >= 0);
        VtiRiga riga;
        for (int r = 0; r < periodi; ++r) {
            QVERIFY(v.VtiCondInt(riga, r == 0));
            QCOMPARE(interstiziale->Valore(r, ma).toDouble(), riga.value(QStringLiteral("Ma")).toDouble());
            QCOMPARE(interstiziale->Testo(r, stato), riga.value(QStringLiteral("Stato")).toString());
            QCOMPARE(interstiziale->Icona(r, 0),
                     riga.value(QStringLiteral("Stato")).toString() == QLatin1String("Condensa") ? QStringLiteral("Rosso")
                                                                                               : QStringLiteral("Verde"));
        }
        QCOMPARE(g->lvwForm[ListeGrafici::CondSup]->ContaElementi(), 7);
        QCOMPARE(g->lvwForm[ListeGrafici::DistInt]->ContaElementi(), static_cast<int>(v.Posizioni().size()));

        // Summary: the engine's month of largest accumulation, the editor's admissible values.
        QCOMPARE(g->txtMeseMaMax->text(), modVTI::VtiNomeMese(m.MeseMaMax));
        QCOMPARE(g->txtUmiditaAmm->text(), QStringLiteral("80 %"));
        QCOMPARE(g->txtSpiegazioneUmidita->text(), QStringLiteral("Assenza rischio crescita muffe"));
        QVERIFY(!g->fraCondensaAmm->isHidden());
        const bool ammessa = f->txtForm[CampiStruttura::QammUtente]->Numero() >= m.MaMax * 1000.0;
        QCOMPARE(g->txtVerificaInt->text(), ammessa ? QStringLiteral("POSITIVO") : QStringLiteral("NEGATIVO"));
        QCOMPARE(g->txtEvaporazione->text(), m.MaMese[11] <= 0 ? QStringLiteral("Completa") : QStringLiteral("Parziale"));

        // A chart rendered to a picture: the blue vapour-pressure line is on it.
        g->tabMain->setCurrentIndex(SchedeGrafici::Dettagli);
        g->tabDettagli->setCurrentIndex(SchedeDettagli::Pressione);
        const QImage immagine = g->ubvGraphMPres->Immagine(QSize(600, 400));
        QCOMPARE(immagine.size(), QSize(600, 400));
        int blu = 0;
        for (int y = 0; y < immagine.height(); ++y)
            for (int x = 0; x < immagine.width(); ++x) {
                const QColor c = immagine.pixelColor(x, y);
                if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++blu;
            }
        QVERIFY(blu > 50);
        QVERIFY(g->ubvGraphMPres->TestiSuperficie().contains(QStringLiteral("Pressione vapore periodo corrente")));
        if (const QString cartella = qEnvironmentVariable("BV_SCHERMATE"); !cartella.isEmpty()) {
            g->grab().save(cartella + QStringLiteral("/grafici_pressione.png"));
            g->tabMain->setCurrentIndex(SchedeGrafici::Annuali);
            for (int t = 0; t < g->tabAnnuali->count(); ++t) {
                g->tabAnnuali->setCurrentIndex(t);
                g->grab().save(cartella + QStringLiteral("/grafici_annuali_%1.png").arg(t));
            }
        }
    }

    // The magenta condensation zones of the pressure chart, period by period as the arrows
    // show them at the window's own size: on the plot only over the positions that hold
    // condensate (and up to their neighbours, the zone's edges); a period without condensate
    // shows no magenta at all, no line along 0 Pa.
    void condensationZonesAreDrawnOnlyWhereTheWallCondenses() {
        auto f = muroConCondensa();
        auto g = grafici(f.get());
        QVERIFY(g);
        modVTI& v = lavoro->motore;
        g->tabMain->setCurrentIndex(SchedeGrafici::Dettagli);
        g->tabDettagli->setCurrentIndex(SchedeDettagli::Pressione);
        g->Mese(0);
        ctrl::ubvGrafico* c = g->ubvGraphMPres;
        const QSize dim = c->size();
        QVERIFY(!dim.isEmpty());
        int asciutti = 0, bagnati = 0;
        for (int k = 1; k <= v.VtiNumPeriodi(); ++k) {
            if (k > 1) g->imgMove[FrecceGrafici::Avanti]->click();
            QCOMPARE(g->PeriodoCorrente(), k);
            const VtiProfiloPressione p = v.VtiGrafPress(k);
            const std::size_t n = p.Condensa.size();
            bool zona = false;
            double da = 0, a = 0;
            for (std::size_t i = 0; i < n; ++i)
                if (p.Condensa[i] > 0) {
                    const double sinistra = p.Distanze[i > 0 ? i - 1 : 0], destra = p.Distanze[std::min(i + 1, n - 1)];
                    da = zona ? std::min(da, sinistra) : sinistra;
                    a = zona ? std::max(a, destra) : destra;
                    zona = true;
                }
            const QImage immagine = c->Immagine(dim);
            const QPointF altoSinistra = c->InPixel({c->AsseX.Minimo, c->AsseY.Massimo}, dim);
            const QPointF bassoDestra = c->InPixel({c->AsseX.Massimo, c->AsseY.Minimo}, dim);
            const double xDa = c->InPixel({da, 0}, dim).x() - 2, xA = c->InPixel({a, 0}, dim).x() + 2;
            int magenta = 0, fuori = 0;
            for (int y = static_cast<int>(altoSinistra.y()) - 1; y <= static_cast<int>(bassoDestra.y()) + 1; ++y)
                for (int x = static_cast<int>(altoSinistra.x()) - 1; x <= static_cast<int>(bassoDestra.x()) + 1; ++x) {
                    const QColor colore = immagine.pixelColor(x, y);
                    if (colore.red() < 200 || colore.blue() < 200 || colore.green() > 80) continue;
                    ++magenta;
                    if (!zona || x < xDa || x > xA) ++fuori;
                }
            QVERIFY2(fuori == 0, qPrintable(QStringLiteral("periodo %1: %2 punti magenta fuori dalle zone di condensa").arg(k).arg(fuori)));
            if (zona) {
                QVERIFY2(magenta > 0, qPrintable(QStringLiteral("periodo %1").arg(k)));
                ++bagnati;
            } else {
                ++asciutti;
            }
        }
        QVERIFY(asciutti > 0);
        QVERIFY(bagnati > 0);
    }

    // A wall the engine did not compute (the climate gone) shows no results, not those of the
    // wall computed before it, which the engine still holds.
    void aWallNotComputedShowsNoResultsOfAnother() {
        auto primo = muroConCondensa();
        QCOMPARE(db::EseguiComando(lavoro->Job(), "DELETE FROM Dati_Climatici", 0), QString());
        auto f = muro({{101, 200.0}});
        QVERIFY(!lavoro->motore.VtiClimaImpostato());
        QVERIFY(f->UltimoCalcolo().has_value());
        QVERIFY(!f->UltimoCalcolo()->Calcolo.Calcolata);
        // The engine holds the new wall, its layers computed without the climate, no period.
        QVERIFY(!lavoro->motore.VtiCalcolata());
        auto g = grafici(f.get());
        QVERIFY(g);
        QCOMPARE(g->NumeroPeriodi(), 0);
        QCOMPARE(g->ubvGraphMPres->NumeroSerie(), 0);
        QCOMPARE(g->ubvGraphMCond->NumeroSerie(), 0);
        QCOMPARE(g->lvwForm[ListeGrafici::CondInt]->ContaElementi(), 0);
        QCOMPARE(g->lvwForm[ListeGrafici::DistInt]->ContaElementi(), 0);
        QVERIFY(g->ubvGraphMCond->isHidden());
        QVERIFY(!g->tabAnnuali->isTabEnabled(SchedeAnnuali::CondensaEvaporazione));
    }

    // Stepping: months on the temperature tab (arrows off at October and September), periods
    // on the others, each showing only its own series.
    void arrowsStepMonthsAndPeriods() {
        auto f = muroConCondensa();
        auto g = grafici(f.get());
        QVERIFY(g);
        modVTI& v = lavoro->motore;
        g->tabMain->setCurrentIndex(SchedeGrafici::Dettagli);
        QCOMPARE(g->txtPeriodo->text(), QStringLiteral("OTTOBRE"));
        QVERIFY(!g->imgMove[FrecceGrafici::Indietro]->isEnabled());
        QVERIFY(g->imgMove[FrecceGrafici::Avanti]->isEnabled());
        for (int i = 0; i < 11; ++i) g->imgMove[FrecceGrafici::Avanti]->click();
        QCOMPARE(g->MeseCorrente(), 11);
        QCOMPARE(g->txtPeriodo->text(), QStringLiteral("SETTEMBRE"));
        QVERIFY(!g->imgMove[FrecceGrafici::Avanti]->isEnabled());
        QVERIFY(g->imgMove[FrecceGrafici::Indietro]->isEnabled());
        for (int s = 1; s <= 12; ++s) QCOMPARE(g->ubvGraphMTemp->SerieN(s).Visibile, s == 12);

        // The pressure tab: every period in turn shows its three series (and, for a later
        // period of a split month, the previous vapour pressure dotted).
        g->tabDettagli->setCurrentIndex(SchedeDettagli::Pressione);
        g->Mese(0);
        QCOMPARE(g->PeriodoCorrente(), 1);
        const int periodi = v.VtiNumPeriodi();
        for (int k = 1; k <= periodi; ++k) {
            if (k > 1) g->imgMove[FrecceGrafici::Avanti]->click();
            QCOMPARE(g->PeriodoCorrente(), k);
            QString etichetta;
            double primo = 0, ultimo = 0, inizio = 0, fine = 0;
            v.VtiDatiPeriodo(k, etichetta, primo, ultimo, inizio, fine);
            QCOMPARE(g->txtPeriodo->text(), etichetta);
            const bool seguente = etichetta.back().isDigit() && etichetta.back().digitValue() > 1;
            for (int s = 1; s <= 3 * periodi; ++s) {
                const bool attesa = (s >= 3 * k - 2 && s <= 3 * k) || (seguente && s == 3 * k - 5);
                QCOMPARE(g->ubvGraphMPres->SerieN(s).Visibile, attesa);
            }
            if (seguente) QCOMPARE(g->ubvGraphMPres->SerieN(3 * k - 5).Stile, static_cast<int>(ctrl::ubvGrafico::Punteggiata));
            // The condensate chart shows only where the period holds condensate: a period that
            // condenses beside the previous one (grey, dotted, white fill), one that dries alone
            // with a white fill.
            QCOMPARE(!g->ubvGraphMCond->isHidden(), inizio > 0 || fine > 0);
            const bool condensa = fine >= inizio;
            for (int s = 1; s <= periodi; ++s)
                QCOMPARE(g->ubvGraphMCond->SerieN(s).Visibile, s == k || (condensa && k > 1 && s == k - 1));
            if (condensa && k > 1) {
                const ctrl::ubvGrafico::Serie& prima = g->ubvGraphMCond->SerieN(k - 1);
                QCOMPARE(prima.Colore, QColor(128, 128, 128));
                QCOMPARE(prima.Stile, static_cast<int>(ctrl::ubvGrafico::Punteggiata));
                QCOMPARE(prima.ColoreRiempimento, QColor(Qt::white));
            }
            QCOMPARE(g->ubvGraphMCond->SerieN(k).ColoreRiempimento, condensa ? QColor(255, 255, 0) : QColor(Qt::white));
            QCOMPARE(g->txtCondFine->isHidden(), false);
        }
        QVERIFY(!g->imgMove[FrecceGrafici::Avanti]->isEnabled());
    }

    // A wall without interstitial condensate: no yearly condensate tab, no admissible group,
    // "NESSUNA CONDENSA NEL PERIODO" in place of the condensate chart.
    void withoutCondensateTheWindowSaysSo() {
        auto f = muro({{101, 200.0}});
        QCOMPARE(lavoro->motore.VtiGetMensili().MaMax, 0.0);
        auto g = grafici(f.get());
        QVERIFY(g);
        QVERIFY(!g->tabAnnuali->isTabEnabled(SchedeAnnuali::CondensaEvaporazione));
        QVERIFY(g->fraCondensaAmm->isHidden());
        QVERIFY(g->ubvGraphMCond->isHidden());
        QVERIFY(!g->lblNessunaCondensa->isHidden());
        QCOMPARE(g->lblNessunaCondensa->text(), QStringLiteral("NESSUNA CONDENSA NEL PERIODO"));
        QCOMPARE(g->txtVerificaInt->text(), QStringLiteral("POSITIVO"));
        // Twelve whole months, all dry.
        ctrl::Lista* interstiziale = g->lvwForm[ListeGrafici::CondInt];
        QCOMPARE(interstiziale->ContaElementi(), 12);
        for (int r = 0; r < 12; ++r) QCOMPARE(interstiziale->Icona(r, 0), QStringLiteral("Verde"));
    }

    // On the job exactly as the master ships it (no monthly climate) the wall is not computed:
    // the summary shows no verdict and no number, and says why, where the window used to
    // paint both checks "POSITIVO" on green.
    void withoutClimateTheSummaryHasNoVerdict() {
        lavoro = std::make_unique<test::LavoroStrutture>(false);
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        CollegaGrafici(lavoro->app, lavoro->motore);
        auto f = muroConCondensa();
        QVERIFY(!lavoro->motore.VtiCalcolata());
        auto g = grafici(f.get());
        QVERIFY(g);
        for (QLineEdit* c : {g->txtVerificaInt, g->txtVerificaSup}) {
            QCOMPARE(c->text(), QStringLiteral("NON VERIFICABILE"));
            QVERIFY2(c->toolTip().contains(QStringLiteral("clima del lavoro non impostato")), qPrintable(c->toolTip()));
            QCOMPARE(c->palette().color(QPalette::Base), QColor(255, 255, 0));
        }
        for (QLineEdit* c : {g->txtFRsiMax, g->txtFRsiComp, g->txtEvaporazione, g->txtMaMax, g->txtMeseCritico})
            QCOMPARE(c->text(), QStringLiteral("n.d."));
        // The surface table: each month with "n.d.", never the engine's 0,0.
        ctrl::Lista* superficiale = g->lvwForm[ListeGrafici::CondSup];
        QCOMPARE(superficiale->ContaElementi(), 7);
        for (int r = 0; r < 7; ++r)
            for (int c = 1; c < superficiale->ContaColonne(); ++c)
                if (!superficiale->Testo(r, c).isEmpty()) QCOMPARE(superficiale->Testo(r, c), QStringLiteral("n.d."));
        QVERIFY(!superficiale->Testo(0, 0).isEmpty());
        // The condensate of the period shown: not known, never "none".
        QCOMPARE(g->txtCondInizio->text(), QStringLiteral("n.d."));
        QCOMPARE(g->txtCondFine->text(), QStringLiteral("n.d."));
        QCOMPARE(g->lblNessunaCondensa->text(), QStringLiteral("NON VERIFICABILE"));
        // Over the empty charts: what is missing, and where to type it.
        QVERIFY(!g->lblNonCalcolata->isHidden());
        const QString avviso = g->lblNonCalcolata->text();
        QVERIFY2(avviso.contains(QStringLiteral("clima del lavoro non impostato")), qPrintable(avviso));
        QVERIFY2(avviso.contains(QStringLiteral("Dati generali")), qPrintable(avviso));
    }
};

QTEST_MAIN(GraficiStrutturaQTest)
#include "GraficiStrutturaQTest.moc"
