// The regional verifications of jobs made from the shipped empty-job master with nothing
// computed, as a new user has them: every check of the three regions (the rows of the rules,
// their element lists, the rows of the windows and the list windows they open) gives no
// "Positiva" or "Negativa" and no number that comes from a missing input.
//
//   "comune": the municipality (Milano: zone E, 2404 degree days, DPR 412/93 Allegato A) and
//             one wall, as the structure editor stores it without the monthly climate (U and
//             mass computed, the hygrothermal check asked and not computed); the building
//             alone, no elevation.
//   "zona":   one zone, never computed (no geometry, no results), whose room holds that wall,
//             the wall with no surface mass and no periodic transmittance, and no climatic
//             zone letter in the municipality's data.
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "verify/RegoleEmilia.h"
#include "verify/RegoleLombardia.h"
#include "verify/RegolePiemonte.h"
#include "verify/forms/FinestraVerificheRegionali.h"
#include "verify/forms/GrigliaVerificheRegionali.h"
#include "verify/forms/VerificheRegionali.h"
#include "platform/campi/ubvText.h"
#include "verify/forms/frmINLRend.h"
#include "verify/forms/frmS60NL_Lomb.h"
#include "verify/forms/frmV60NL_Dett.h"
#include "verify/forms/frmV60NL_List.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace bv;

namespace {

const QStringList& ListeComuni() {
    static const QStringList l{QStringLiteral("Infissi"),    QStringLiteral("InfissiDiv"), QStringLiteral("InfissiTUN"),
                               QStringLiteral("InfissiNoDiv"), QStringLiteral("Vetri"),    QStringLiteral("Opache"),
                               QStringLiteral("OpacheDiv"),  QStringLiteral("Opache+30"),  QStringLiteral("Copert"),
                               QStringLiteral("Opache30MT"), QStringLiteral("VTI"),        QStringLiteral("MassaSup"),
                               QStringLiteral("MassaNoInt"), QStringLiteral("Tperiodica"), QStringLiteral("TperiodCop")};
    return l;
}

bool Verdetto(const QString& testo) {
    return testo == QLatin1String("Positiva") || testo == QLatin1String("Negativa");
}

// True when the text is a number that reads 0 ("0", "0,00", "0,000").
bool Zero(QString testo) {
    testo.remove(QLatin1Char('.'));
    testo.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double x = testo.trimmed().toDouble(&ok);
    return ok && x == 0;
}

// The fields of a detail window in sight, as "caption: text" (the two values by their side).
QStringList CampiDettaglio(const frmV60NL_Dett& d) {
    QStringList out;
    for (size_t i = 0; i < d.txtAmm.size(); ++i)
        if (!d.txtAmm[i]->isHidden()) out << d.lblAmm[i]->text() + QStringLiteral(": ") + d.txtAmm[i]->text();
    for (size_t i = 0; i < d.txtCalc.size(); ++i)
        if (!d.txtCalc[i]->isHidden()) out << d.lblCalc[i]->text() + QStringLiteral(": ") + d.txtCalc[i]->text();
    out << QStringLiteral("VALORE AMMISSIBILE: ") + d.txtFormA->text()
        << QStringLiteral("VALORE CALCOLATO: ") + d.txtFormC->text();
    return out;
}

} // namespace

class DatiMancantiQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> lavoro;
    db::Database& job() { return lavoro->Job(); }
    void esegui(const QString& sql) { QCOMPARE(lavoro->Esegui(sql), QString()); }

    void apri(const QString& variante) {
        lavoro = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        QVERIFY(lavoro->app.Stringhe.carica(QStringLiteral(BV_STAGE_DIR "/Bv410.str")));
        esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='MILANO', Provincia='MI', Zona_Climatica='E', "
                              "Gradi_Giorno=2404, Temp_Out_Prog=-5"));
        esegui(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Uccr, Ponder, TempEsterna, "
                              "ChkEsiste, ChkVTI, ChkMassa, MassaAreica, MassaNoInt, PortaOpaca) VALUES "
                              "('M', 1, 'Parete esterna', 'T', 0.30, 1, -5, 0, 1, 1, 250, 225, 0)"));
        if (variante == QLatin1String("zona")) {
            esegui(QStringLiteral("UPDATE Dati_Comune SET Zona_Climatica=NULL"));
            esegui(QStringLiteral("UPDATE StrOpache SET MassaAreica=NULL, MassaNoInt=NULL, YIE=NULL"));
            esegui(QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, NR_Edificio) "
                                  "VALUES (1, 1, 'Zona 1', 'E.1 (1)', 1)"));
            esegui(QStringLiteral("INSERT INTO Rendimenti (ID_ZONA) VALUES (1)"));
            esegui(QStringLiteral("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) SELECT 1, MESE FROM Ris_Zone_CCR WHERE ID_ZONA=0"));
            esegui(QStringLiteral("INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE) VALUES (1, 1, 1, 'Locale')"));
            esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, "
                                  "Largh, ORIENTAMENTO) VALUES (1, 1, 'M', 1, 20, 0, 'S')"));
        }
        lavoro->finestra.doc.Update = false;
    }

    // The rows and lists of the rules, for every zone of the job.
    void regole(int norma, const QString& variante) {
        QList<long> zone{0};
        if (variante == QLatin1String("zona")) zone << 1;
        const QString dove = QStringLiteral("%1, rule %2").arg(variante).arg(norma);
        for (long z : zone) {
            DatiVerifica d;
            std::vector<std::pair<int, Esito>> esiti;
            std::vector<std::pair<int, std::optional<double>>> calcolati;
            if (norma == 1 || norma == 4) {
                const StatoLombardia s = Lomb_CaricaVerificheLavoro(z, job(), d, nullptr, risultati::LeggiLavoroCalcolato(job()));
                for (const RigaLomb& r : Lomb_Righe(d, s, false)) {
                    esiti.emplace_back(r.riga, r.esito);
                    calcolati.emplace_back(r.riga, r.calcolato);
                }
            } else if (norma == 2 || norma == 6) {
                const StatoEmilia s = EmRom_CaricaVerificheLavoro(z, job(), &lavoro->app.Config, {}, d, nullptr, risultati::LeggiLavoroCalcolato(job()));
                for (const RigaEmRom& r : EmRom_Righe(d, s, false)) {
                    esiti.emplace_back(r.riga, r.esito);
                    calcolati.emplace_back(r.riga, r.calcolato);
                }
            } else {
                const StatoPiemonte s = Piem_CaricaVerificheLavoro(z, norma, job(), d, nullptr, risultati::LeggiLavoroCalcolato(job()));
                for (const RigaPiem& r : Piem_Righe(d, s)) {
                    esiti.emplace_back(r.riga, r.esito);
                    calcolati.emplace_back(r.riga, r.calcolato);
                }
            }
            for (const auto& [riga, esito] : esiti)
                QVERIFY2(esito != Esito::Positiva && esito != Esito::Negativa,
                         qPrintable(QStringLiteral("%1, zone %2, row %3: %4").arg(dove).arg(z).arg(riga).arg(TestoEsito(esito))));
            for (const auto& [riga, valore] : calcolati)
                QVERIFY2(!valore, qPrintable(QStringLiteral("%1, zone %2, row %3: computed %4").arg(dove).arg(z).arg(riga).arg(*valore)));
            QStringList liste = ListeComuni();
            if (norma == 2 || norma == 6) liste << QStringLiteral("OpInfDiv") << QStringLiteral("PrEnAcs");
            for (int segno : {1, -1})
                for (const QString& tipo : liste) {
                    const ElencoVerifica e = (norma == 2 || norma == 6)
                                                 ? ElementiEmilia(tipo, segno * norma, d, job(), &lavoro->app.Config, risultati::LeggiLavoroCalcolato(job()))
                                                 : ElementiVerifica(tipo, segno * norma, d, job());
                    const QString qui = QStringLiteral("%1, zone %2, list %3 (%4)").arg(dove).arg(z).arg(tipo).arg(segno * norma);
                    QVERIFY2(e.esito != Esito::Positiva && e.esito != Esito::Negativa,
                             qPrintable(qui + QStringLiteral(": ") + TestoEsito(e.esito)));
                    for (const ElementoVerifica& r : e.righe)
                        QVERIFY2(r.esito != Esito::Positiva && r.esito != Esito::Negativa,
                                 qPrintable(qui + QStringLiteral(", ") + r.codice + QStringLiteral(": ") + TestoEsito(r.esito)));
                }
        }
    }

    int dettagli = 0;  // detail windows seen by the sweep of one job

    // The window of the rule: every row shown and every list or detail it opens.
    void finestra(int norma, const QString& variante) {
        esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(norma));
        std::unique_ptr<ItemEditor> w(FinestraRegionale(lavoro->app, norma));
        auto* f = qobject_cast<FinestraVerificheRegionali*>(w.get());
        QVERIFY(f);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        f->OpenItem();
        const QString dove = QStringLiteral("%1, rule %2").arg(variante).arg(norma);
        QVERIFY(f->lvwZona->ContaElementi() > 0);
        int mostrate = 0;
        for (int z = 0; z < f->lvwZona->ContaElementi(); ++z) {
            f->ClickZona(z);
            for (int r = 1; r <= f->grdVerif->Righe(); ++r) {
                if (f->grdVerif->Nascosta(r)) continue;
                ++mostrate;
                const QString qui = QStringLiteral("%1, zone row %2, row %3").arg(dove).arg(z).arg(r);
                const QString verif = f->grdVerif->Testo(QStringLiteral("Verif"), r);
                QVERIFY2(!Verdetto(verif), qPrintable(qui + QStringLiteral(": ") + verif));
                const QString calcolo = f->grdVerif->Testo(QStringLiteral("Calcolo"), r);
                QVERIFY2(calcolo.isEmpty() || calcolo == QLatin1String("n.d."), qPrintable(qui + QStringLiteral(": ") + calcolo));
                // The list (or the detail) the row opens.
                QStringList visti, campi;
                bool nominati = false;
                test::QuandoModale([&](QWidget* m) {
                    if (auto* l = qobject_cast<frmV60NL_List*>(m))
                        for (int i = 0; i < l->grdDett->rowCount(); ++i)
                            visti << l->grdDett->item(i, ColonneElenco::Codice)->text() + QLatin1Char(' ') +
                                         l->grdDett->item(i, ColonneElenco::Verif)->text();
                    if (auto* d = qobject_cast<frmV60NL_Dett*>(m)) {
                        ++dettagli;
                        campi = CampiDettaglio(*d);
                        nominati = !d->lblMancanti->isHidden();
                    }
                    m->close();
                });
                f->grdVerif->PremiDettaglio(r);
                for (const QString& v : visti)
                    QVERIFY2(!v.endsWith(QLatin1String(" Positiva")) && !v.endsWith(QLatin1String(" Negativa")),
                             qPrintable(qui + QStringLiteral(", list: ") + v));
                // The detail: no 0 in place of a value not known (the glazed area is a sum over
                // the windows, 0 where there are none), and what it lacks named.
                bool nd = false;
                for (const QString& c : campi) {
                    const QString testo = c.section(QStringLiteral(": "), 1);
                    nd = nd || testo == QLatin1String("n.d.");
                    QVERIFY2(!Zero(testo) || c.startsWith(QLatin1String("Superficie trasparente")),
                             qPrintable(qui + QStringLiteral(", detail: ") + c));
                }
                QVERIFY2(!nd || nominati, qPrintable(qui + QStringLiteral(", detail: n.d. not named")));
            }
        }
        QVERIFY2(mostrate > 0, qPrintable(dove + QStringLiteral(": no row shown")));
        // Lombardia: the results editor of each zone, nothing computed nor typed, shows no
        // result of the program and no CENED value (the columns' 0 is their default).
        if (auto* lomb = qobject_cast<frmS60NL_Lomb*>(f)) {
            for (int z = 0; z < f->lvwZona->ContaElementi(); ++z) {
                f->ClickZona(z);
                QStringList pieni;
                bool aperto = false;
                test::QuandoModale([&](QWidget* m) {
                    if (auto* e = qobject_cast<frmINLRend*>(m)) {
                        aperto = true;
                        for (int i = CampiRisultati::Generazione; i <= CampiRisultati::CenedETc; ++i)
                            if (!e->txtForm[i]->Text().trimmed().isEmpty())
                                pieni << QString::number(i) + QLatin1Char('=') + e->txtForm[i]->Text();
                    }
                    m->close();
                });
                lomb->cmdCened->click();
                QVERIFY2(aperto, qPrintable(dove + QStringLiteral(": results editor not opened")));
                QVERIFY2(pieni.isEmpty(), qPrintable(QStringLiteral("%1, zone row %2, results editor: %3")
                                                         .arg(dove).arg(z).arg(pieni.join(QStringLiteral(", ")))));
            }
        }
    }

private slots:
    void cleanup() { lavoro.reset(); }

    void sweep_data() {
        QTest::addColumn<int>("norma");
        QTest::addColumn<QString>("variante");
        for (const char* v : {"comune", "zona"})
            for (int n : {1, 4, 2, 6, 3, 5, 7})
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(QString::fromLatin1(v)).arg(n))) << n << QString::fromLatin1(v);
    }
    void sweep() {
        QFETCH(int, norma);
        QFETCH(QString, variante);
        apri(variante);
        if (QTest::currentTestFailed()) return;
        regole(norma, variante);
        if (QTest::currentTestFailed()) return;
        dettagli = 0;
        finestra(norma, variante);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(dettagli > 0, "no detail window opened");
    }
};

QTEST_MAIN(DatiMancantiQTest)
#include "DatiMancantiQTest.moc"
