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
#include "verify/forms/frmV60NL_List.h"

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
                const StatoLombardia s = Lomb_CaricaVerificheLavoro(z, job(), d);
                for (const RigaLomb& r : Lomb_Righe(d, s, false)) {
                    esiti.emplace_back(r.riga, r.esito);
                    calcolati.emplace_back(r.riga, r.calcolato);
                }
            } else if (norma == 2 || norma == 6) {
                const StatoEmilia s = EmRom_CaricaVerificheLavoro(z, job(), &lavoro->app.Config, {}, d);
                for (const RigaEmRom& r : EmRom_Righe(d, s, false)) {
                    esiti.emplace_back(r.riga, r.esito);
                    calcolati.emplace_back(r.riga, r.calcolato);
                }
            } else {
                const StatoPiemonte s = Piem_CaricaVerificheLavoro(z, norma, job(), d);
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
                                                 ? ElementiEmilia(tipo, segno * norma, d, job(), &lavoro->app.Config)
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

    // The window of the rule: every row shown and every list it opens.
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
                QStringList visti;
                test::QuandoModale([&](QWidget* m) {
                    if (auto* l = qobject_cast<frmV60NL_List*>(m))
                        for (int i = 0; i < l->grdDett->rowCount(); ++i)
                            visti << l->grdDett->item(i, ColonneElenco::Codice)->text() + QLatin1Char(' ') +
                                         l->grdDett->item(i, ColonneElenco::Verif)->text();
                    m->close();
                });
                f->grdVerif->PremiDettaglio(r);
                for (const QString& v : visti)
                    QVERIFY2(!v.endsWith(QLatin1String(" Positiva")) && !v.endsWith(QLatin1String(" Negativa")),
                             qPrintable(qui + QStringLiteral(", list: ") + v));
            }
        }
        QVERIFY2(mostrate > 0, qPrintable(dove + QStringLiteral(": no row shown")));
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
        finestra(norma, variante);
    }
};

QTEST_MAIN(DatiMancantiQTest)
#include "DatiMancantiQTest.moc"
