// The results window and printout on a job computed by the program: the one-zone job whose
// January is worked by hand (the heat-balance tests' job: H_tr 150 W/K, H_ve 30 W/K, θi 20,
// θe 2, 31 heating days, 373.7 W of internal gains, a south window of 6 m2 with g_gl(1 - F_F)
// = 0.54 under 10 MJ/m2 a day, 165 kJ/(m2 K) on 250 m2), recomputed through "Calcola"'s own
// routine and read back as the window shows it at the size it opens:
//   Q_tr = 150·18·2.6784 = 7231.68 MJ, Q_ve = 30·18·2.6784 = 1446.34 MJ, Q_ht = 8678.02 MJ;
//   Q_int = 373.7·2.6784 = 1000.92 MJ, Q_sol = 0.54·6·10·31 = 1004.40 MJ, Q_gn = 2005.32 MJ;
//   γ = 2005.32/8678.02 = 0.23108; τ = 4.125e7/(3600·180) = 63.66 h, a = 5.2438;
//   η = (1 - γ^a)/(1 - γ^(a+1)) = 0.99965; Q_H = 8678.02 - 0.99965·2005.32 = 6673.41 MJ.
// Also: the yearly fuel's unit (gas oil: kg), the note when the job changed after the
// calculation, the one rule of "computed" shared with the checks, and the printout's proposed
// file name.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/Calcolo.h"
#include "calc/bilancio/SqlLavoroBilancio.h"
#include "calc/forms/FinestraRisultati.h"
#include "calc/forms/LetteraRendimenti.h"
#include "calc/forms/StampaRisultati.h"
#include "calc/forms/TabelleRisultati.h"
#include "common/SchermoProva.h"
#include "platform/db/Dati.h"
#include "report/rtf/modRtfPublic.h"
#include "risultati/ColonneRisultati.h"
#include "risultati/EnergiaZona.h"
#include "risultati/LavoroCalcolato.h"
#include "shell/modBvMain.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

using namespace bv;
using bv::calc::FinestraRisultati;

namespace {

// A figure as the window writes it ("8678", "0,9997") read back as a number.
double Numero(QString testo) {
    testo.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = testo.toDouble(&ok);
    return ok ? v : qQNaN();
}

// The column whose heading (wrapped on lines) begins with that text; -1 when none.
int Colonna(QTableWidget* t, const QString& inizio) {
    for (int c = 0; c < t->columnCount(); ++c)
        if (t->horizontalHeaderItem(c)->text().replace(QLatin1Char('\n'), QLatin1Char(' ')).startsWith(inizio)) return c;
    return -1;
}

} // namespace

class RisultatiCalcolatiQTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::LavoroCalcolo> l;
    db::Database libreria;

    void Esegui(const QString& sql) { QCOMPARE(l->Esegui(sql), QString()); }

private slots:
    void initTestCase() {
        test::InstallaComportamentoFinestre();
        QCOMPARE(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    }
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        QVERIFY(l->aperto);
        for (const char* sql : test::kSqlLavoroBilancio) Esegui(QString::fromUtf8(sql));
        Esegui(QStringLiteral("UPDATE Calcoli SET EDIFICIO_DESCR='Casa Rossi'"));
        const calc::EsitoCalcolo esito = calc::CalcolaEScrivi(l->job, libreria);
        QVERIFY2(esito.Riuscito(), qPrintable(esito.rifiuti.join(QLatin1Char('\n')) + esito.erroreDatabase));
    }
    void cleanup() { l.reset(); }

    void aMonthsNeedCanBeCheckedByHand() {
        FinestraRisultati f(l->job, libreria);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(test::EntraNelloSchermo(&f));
        QVERIFY2(f.Avviso()->isHidden(), qPrintable(f.Avviso()->text()));
        QCOMPARE(f.Righe()->itemText(1), QStringLiteral("Zona 1"));
        f.Righe()->setCurrentIndex(1);

        QTableWidget* t = f.Mensili();
        const int tr = Colonna(t, QStringLiteral("Trasm. risc.")), ve = Colonna(t, QStringLiteral("Ventil. risc.")),
                  ht = Colonna(t, QStringLiteral("Disp. Qht")), in = Colonna(t, QStringLiteral("Apporti int. risc.")),
                  so = Colonna(t, QStringLiteral("Apporti sol. risc.")), gn = Colonna(t, QStringLiteral("Apporti Qgn")),
                  gamma = Colonna(t, QStringLiteral("γ risc.")), eta = Colonna(t, QStringLiteral("η risc.")),
                  qh = Colonna(t, QStringLiteral("Fabb. risc."));
        for (int c : {tr, ve, ht, in, so, gn, gamma, eta, qh}) QVERIFY(c >= 0);

        // January against the hand calculation above.
        QCOMPARE(t->item(0, tr)->text(), QStringLiteral("7232"));
        QCOMPARE(t->item(0, ve)->text(), QStringLiteral("1446"));
        QCOMPARE(t->item(0, ht)->text(), QStringLiteral("8678"));
        QCOMPARE(t->item(0, in)->text(), QStringLiteral("1001"));
        QCOMPARE(t->item(0, so)->text(), QStringLiteral("1004"));
        QCOMPARE(t->item(0, gn)->text(), QStringLiteral("2005"));
        QCOMPARE(t->item(0, gamma)->text(), QStringLiteral("0,2311"));
        QVERIFY(qAbs(Numero(t->item(0, eta)->text()) - 0.99965) <= 0.0001);
        QCOMPARE(t->item(0, qh)->text(), QStringLiteral("6673"));

        // Every heating month, as a user checks it from what is shown: Q_ht - η Q_gn is the
        // need, within the rounding of the figures shown (half a MJ each, η to 0.00005).
        int mesiRiscaldati = 0;
        for (int m = 0; m < 12; ++m) {
            const double qht = Numero(t->item(m, ht)->text()), qgn = Numero(t->item(m, gn)->text()),
                         fabbisogno = Numero(t->item(m, qh)->text());
            QVERIFY2(qAbs(Numero(t->item(m, tr)->text()) + Numero(t->item(m, ve)->text()) - qht) <= 1.0, qPrintable(QString::number(m)));
            QVERIFY2(qAbs(Numero(t->item(m, in)->text()) + Numero(t->item(m, so)->text()) - qgn) <= 1.0, qPrintable(QString::number(m)));
            if (t->item(m, eta)->text().isEmpty()) {
                // A month without heating days (May to mid October in zone E): no ratio, no need.
                QCOMPARE(t->item(m, gamma)->text(), QString());
                QCOMPARE(fabbisogno, 0.0);
                QCOMPARE(qht, 0.0);
                continue;
            }
            ++mesiRiscaldati;
            const double etaMostrato = Numero(t->item(m, eta)->text());
            const double atteso = std::max(0.0, qht - etaMostrato * qgn);
            QVERIFY2(qAbs(atteso - fabbisogno) <= 1.0 + 0.5 + 0.00005 * qgn,
                     qPrintable(QStringLiteral("mese %1: %2 - %3 x %4 = %5, mostrato %6")
                                    .arg(m + 1)
                                    .arg(qht)
                                    .arg(etaMostrato)
                                    .arg(qgn)
                                    .arg(atteso)
                                    .arg(fabbisogno)));
        }
        // October (17 days) to April (15 days).
        QCOMPARE(mesiRiscaldati, 7);
        // May: no heating days, the terms 0 and the ratios blank.
        QCOMPARE(t->item(4, tr)->text(), QStringLiteral("0"));
        QCOMPARE(t->item(4, eta)->text(), QString());

        // Every figure with its unit: each monthly heading ends with its unit in brackets, and
        // so does each yearly figure; the fuel is gas oil, in kg.
        for (int c = 0; c < t->columnCount(); ++c) {
            const QString h = t->horizontalHeaderItem(c)->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
            QVERIFY2(h.endsWith(QLatin1Char(')')) && h.contains(QLatin1Char('(')), qPrintable(h));
        }
        QTableWidget* a = f.Annui();
        QStringList annui;
        for (int r = 0; r < a->rowCount(); ++r) {
            const QString d = a->item(r, 0)->text();
            QVERIFY2(d.contains(QLatin1Char('(')), qPrintable(d));
            annui << d + QStringLiteral(" = ") + a->item(r, 1)->text();
        }
        const QString testo = annui.join(QLatin1Char('\n'));
        QVERIFY2(testo.contains(QStringLiteral("Combustibile annuo (kg) = ")), qPrintable(testo));

        // The building: the sums of its one zone, no ratio of its own.
        f.Righe()->setCurrentIndex(0);
        QCOMPARE(t->item(0, ht)->text(), QStringLiteral("8678"));
        QCOMPARE(t->item(0, gn)->text(), QStringLiteral("2005"));
        QCOMPARE(t->item(0, eta)->text(), QString());
    }

    // A job changed after "Calcola" shows the stored figures with a note, never mixed with a
    // balance computed on the new data.
    void aChangedJobIsToldNotCurrent_data() {
        QTest::addColumn<QString>("modifica");
        QTest::newRow("apporti interni") << QStringLiteral("UPDATE Zone SET APPORTI=4 WHERE ID_ZONA=1");
        QTest::newRow("rendimento di emissione") << QStringLiteral("UPDATE Rendimenti SET ETA_E=90 WHERE ID_ZONA=0");
        QTest::newRow("dati climatici mancanti") << QStringLiteral("UPDATE Dati_Climatici SET GEN=NULL WHERE VARIABILE='Tmed'");
        QTest::newRow("risultato cambiato") << QStringLiteral("UPDATE Ris_Zone_CCR SET QH=QH+1 WHERE ID_ZONA=1 AND MESE=2");
    }
    void aChangedJobIsToldNotCurrent() {
        QFETCH(QString, modifica);
        Esegui(modifica);
        FinestraRisultati f(l->job, libreria);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The note is the zone's, whose figures each change reaches.
        f.Righe()->setCurrentIndex(1);
        QVERIFY(!f.Avviso()->isHidden());
        QVERIFY2(f.Avviso()->text().contains(QStringLiteral("non corrispondono più ai dati del lavoro")), qPrintable(f.Avviso()->text()));
        QVERIFY(f.Avviso()->text().contains(QStringLiteral("\"Calcola\"")));
        QTableWidget* t = f.Mensili();
        // The stored need stays; the computed terms are not shown.
        QCOMPARE(t->item(0, Colonna(t, QStringLiteral("Fabb. risc.")))->text(), QStringLiteral("6673"));
        for (const QString& c : {QStringLiteral("Apporti Qgn"), QStringLiteral("η risc."), QStringLiteral("Trasm. risc.")})
            QCOMPARE(t->item(0, Colonna(t, c))->text(), QStringLiteral("n.d."));
    }

    // Every stored figure the window shows, nudged by one on a row that holds it, makes the
    // row not current: the comparison reads each column the window shows and compares it with
    // the value the recalculation writes there.
    void everyStoredFigureShownIsCompared() {
        const auto corrente = [&](long id) {
            const calc::CalcoloRisultati calcolo(l->job, libreria);
            const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(l->job, &libreria);
            return calcolo.Uguali(calc::LeggiRigaRisultati(calcolato, id, QString()));
        };
        QVERIFY(corrente(0));
        QVERIFY(corrente(1));
        for (const calc::ColonnaMensile& c : calc::ColonneMensili()) {
            const std::optional<risultati::Mensile> m = c.Salvata();
            if (!m) continue;
            const QString nome = QString::fromLatin1(risultati::NomeMensile(*m));
            // A zone has every column the window shows; the hot water's too in this job.
            Esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET %1=%1+1 WHERE ID_ZONA=1 AND MESE=1").arg(nome));
            QVERIFY2(!corrente(1), qPrintable(nome));
            Esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET %1=%1-1 WHERE ID_ZONA=1 AND MESE=1").arg(nome));
            QVERIFY2(corrente(1), qPrintable(nome));
        }
        for (const calc::VoceAnnua& v : calc::VociAnnue()) {
            const QString nome = QString::fromLatin1(risultati::NomeAnnuo(v.colonna));
            Esegui(QStringLiteral("UPDATE Rendimenti SET %1=%1+1 WHERE ID_ZONA=0").arg(nome));
            QVERIFY2(!corrente(0), qPrintable(nome));
            Esegui(QStringLiteral("UPDATE Rendimenti SET %1=%1-1 WHERE ID_ZONA=0").arg(nome));
        }
    }

    // Opened by "Calcola" with the run it has just written, the window shows that run's terms
    // beside the stored figures it wrote, with no note.
    void theRunJustWrittenIsShown() {
        Esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QH=NULL"));
        calc::CalcoloLavoro scritto;
        const calc::EsitoCalcolo esito = calc::CalcolaEScrivi(l->job, libreria, {}, &scritto);
        QVERIFY(esito.Riuscito());
        FinestraRisultati f(l->job, libreria, nullptr, std::make_unique<calc::CalcoloRisultati>(std::move(scritto)));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY2(f.Avviso()->isHidden(), qPrintable(f.Avviso()->text()));
        QTableWidget* t = f.Mensili();
        QCOMPARE(t->item(0, Colonna(t, QStringLiteral("Fabb. risc.")))->text(), QStringLiteral("6673"));
        QCOMPARE(t->item(0, Colonna(t, QStringLiteral("Apporti Qgn")))->text(), QStringLiteral("2005"));
    }

    // The note is about the row shown: a zone's stored need changed by hand leaves the
    // building's row, whose stored sums are still those of the job, with its computed terms.
    void theNoteIsAboutTheRowShown() {
        Esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QH=QH+1 WHERE ID_ZONA=1 AND MESE=2"));
        FinestraRisultati f(l->job, libreria);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTableWidget* t = f.Mensili();
        const int gn = Colonna(t, QStringLiteral("Apporti Qgn"));
        QVERIFY2(f.Avviso()->isHidden(), qPrintable(f.Avviso()->text()));
        QCOMPARE(t->item(0, gn)->text(), QStringLiteral("2005"));
        f.Righe()->setCurrentIndex(1);
        QVERIFY(!f.Avviso()->isHidden());
        QCOMPARE(t->item(0, gn)->text(), QStringLiteral("n.d."));
        f.Righe()->setCurrentIndex(0);
        QVERIFY(f.Avviso()->isHidden());
        QCOMPARE(t->item(0, gn)->text(), QStringLiteral("2005"));
    }

    // One rule says whether results are computed: every month the row holds with its need. The
    // printout and the checks answer the same on partial months.
    void theComputedRuleIsTheChecksOne_data() {
        QTest::addColumn<QString>("modifica");
        QTest::addColumn<bool>("calcolati");
        QTest::newRow("tutti i mesi") << QString() << true;
        QTest::newRow("un mese senza fabbisogno") << QStringLiteral("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=0 AND MESE=7") << false;
        QTest::newRow("nessun mese") << QStringLiteral("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA=0") << false;
        QTest::newRow("solo gennaio") << QStringLiteral("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=0 AND MESE>1") << false;
    }
    void theComputedRuleIsTheChecksOne() {
        QFETCH(QString, modifica);
        QFETCH(bool, calcolati);
        if (!modifica.isEmpty()) Esegui(modifica);
        QCOMPARE(RisultatiZonaCalcolati(l->job, 0), calcolati);
        // The checks: the building's heating need.
        QCOMPARE(risultati::LeggiLavoroCalcolato(l->job).FabbisognoRiscaldamento(0).has_value(), calcolati);
        // The calculation program: the printout and the window.
        ModRtf rtf;
        ReportInit(rtf, QString(), QString());
        const calc::EsitoStampaRisultati esito = calc::ScriviStampaRisultati(rtf, l->job, libreria);
        ReportKill(rtf);
        QCOMPARE(esito, calcolati ? calc::EsitoStampaRisultati::Scritta : calc::EsitoStampaRisultati::NonCalcolati);
        if (!calcolati) QCOMPARE(calc::TestoEsitoStampa(esito), calc::TestoRisultatiNonCalcolati());
        FinestraRisultati f(l->job, libreria);
        QCOMPARE(f.Avviso()->text() == calc::TestoRisultatiNonCalcolati(), !calcolati);
    }

    // On a screen the printout is offered where the job's documents go, under the job's name,
    // and opened once saved.
    void thePrintoutIsProposedWhereTheJobsDocumentsGo() {
        ModRtf rtf;
        ReportInit(rtf, QString(), QString());
        QCOMPARE(calc::ScriviStampaRisultati(rtf, l->job, libreria), calc::EsitoStampaRisultati::Scritta);
        const QString scelto = l->cartella.filePath(QStringLiteral("Stampa.rtf"));
        l->ui.pulisci();
        l->ui.scegliFile(scelto);
        l->ui.impostaApriDocumento(true);
        const QString proposto =
            calc::PercorsoStampaRisultati(QStringLiteral("/home/utente/Lavori BV410/Villa Verdi.E01"), QStringLiteral("/altrove/"), {});
        QCOMPARE(calc::ConsegnaStampaRisultati(rtf, proposto, true), 0);
        QVERIFY(rtf.PercorsoReport.isEmpty());
        const QList<ui::EventoUi> dialoghi = l->ui.eventi(ui::EventoUi::DialogoSalva);
        QCOMPARE(dialoghi.size(), 1);
        QCOMPARE(QDir::fromNativeSeparators(dialoghi[0].dettaglio),
                 QStringLiteral("/home/utente/Lavori BV410/Villa Verdi - Risultati dei calcoli.RTF"));
        QVERIFY(QFileInfo::exists(scelto));
        const QList<ui::EventoUi> aperti = l->ui.eventi(ui::EventoUi::Documento);
        QCOMPARE(aperti.size(), 1);
        QCOMPARE(QDir::fromNativeSeparators(aperti[0].testo), scelto);
    }

    // Where the printout is proposed: beside the job file under its name; for a job never saved
    // (the register names the empty-job master, or nothing) in the jobs folder under the
    // building's description, else "Nuovo lavoro"; a converted job not saved yet under its old
    // name there.
    void theProposedPathFollowsTheJob_data() {
        QTest::addColumn<QString>("fileLavoro");
        QTest::addColumn<QString>("descrizione");
        QTest::addColumn<QString>("percorso");
        QTest::newRow("file del lavoro") << QStringLiteral("/home/utente/Progetti/Villa Verdi.E01") << QStringLiteral("Casa Rossi")
                                         << QStringLiteral("/home/utente/Progetti/Villa Verdi");
        QTest::newRow("percorso Windows") << QStringLiteral("C:\\Lavori\\Scuola.media.e01") << QString()
                                          << QStringLiteral("C:\\Lavori\\Scuola.media");
        QTest::newRow("lavoro nuovo") << QStringLiteral("/opt/bv/Master/Bv410.MST") << QStringLiteral("Casa Rossi")
                                      << QStringLiteral("/lavori/Casa Rossi");
        QTest::newRow("lavoro convertito") << QStringLiteral("VECCHIO.E00") << QString() << QStringLiteral("/lavori/VECCHIO");
        QTest::newRow("caratteri non ammessi") << QString() << QStringLiteral("Via Roma 3/5: \"A\"")
                                               << QStringLiteral("/lavori/Via Roma 3 5 A");
        QTest::newRow("senza nome") << QString() << QString() << QStringLiteral("/lavori/Nuovo lavoro");
    }
    void theProposedPathFollowsTheJob() {
        QFETCH(QString, fileLavoro);
        QFETCH(QString, descrizione);
        QFETCH(QString, percorso);
        QCOMPARE(calc::PercorsoStampaRisultati(fileLavoro, QStringLiteral("/lavori"), descrizione), percorso);
    }
};

int main(int argc, char** argv) { return EseguiSuSchermo<RisultatiCalcolatiQTest>(1366, 728, argc, argv); }
#include "RisultatiCalcolatiQTest.moc"
