// The results window and the results printout on a job holding rows written here as a
// recalculation stores them: the monthly figures, the year's sums, "n.d." where a row holds
// Null, and EPi, EPacs and EPgl against a hand calculation. The printout is read back through
// LibreOffice.

#include "calc/forms/LavoroCalcoloProva.h"
#include "calc/forms/FinestraRisultati.h"
#include "calc/forms/StampaRisultati.h"

#include "common/IntestazioniTagliate.h"
#include "common/SchermoProva.h"
#include "common/LetturaPdf.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "report/rtf/modRtfPublic.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QtTest>

using namespace bv;
using bv::calc::FinestraRisultati;

class FinestraRisultatiQTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::LavoroCalcolo> l;
    db::Database libreria;

    void Esegui(const QString& sql) { QCOMPARE(l->Esegui(sql), QString()); }

private slots:
    void initTestCase() {
        QCOMPARE(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    }
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        QVERIFY(l->aperto);
        // The building: 100 m2 of a dwelling (indices per m2), one zone on the building's plant.
        Esegui(QStringLiteral("UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)', SUPERF_PIANTA_NETTA=100, VOLUME_LORDO=300"));
        Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0, EDIFICIO_DESCR='Casa Rossi'"));
        Esegui(QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, SUPERF_PIANTA_NETTA, VOLUME_LORDO) "
                              "VALUES (1, 1, 'Alloggio', 'E.1 (1)', 100, 300)"));
        Esegui(QStringLiteral("INSERT INTO Rendimenti (ID_ZONA) VALUES (1)"));
        // Row 0: month m has GIORNO 10+m, QH 1000*m (MJ), hot water 300 MJ at 75 %; July's QL
        // was never written; like the recalculation, no summer ratio and utilisation factor.
        for (int m = 1; m <= 12; ++m)
            Esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET GIORNO=%1, TEMPERATURA=%2, QH=%3, QL=%4, Qhsan=300, QhIdeal=250, "
                                  "ETA_PRO=75, QpAcs=0, eQh=0, eGiorno=0, eQi=0, eQse=0, eGLR=NULL, eETA_UTI=NULL "
                                  "WHERE ID_ZONA=0 AND MESE=%5")
                       .arg(10 + m)
                       .arg(m * 1.5)
                       .arg(1000 * m)
                       .arg(m == 7 ? QStringLiteral("NULL") : QString::number(2000 * m))
                       .arg(m));
        // The zone's months hold its needs; its heating days were never written, its summer
        // ratio and utilisation factor only in June to August.
        for (int m = 1; m <= 12; ++m)
            Esegui(QStringLiteral("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, QH, Qhsan, QhIdeal, ETA_PRO, QpAcs, eGLR, eETA_UTI) "
                                  "VALUES (1, %1, %2, 300, 250, 75, 0, %3, %4)")
                       .arg(m)
                       .arg(1000 * m)
                       .arg(m >= 6 && m <= 8 ? QStringLiteral("1.25") : QStringLiteral("NULL"))
                       .arg(m >= 6 && m <= 8 ? QStringLiteral("0.5") : QStringLiteral("NULL")));
        // 36000 MJ of primary energy for heating: 10000 kWh over 100 m2; the boiler makes the
        // hot water too (plant "Rc+Ac").
        Esegui(QStringLiteral("UPDATE Rendimenti SET QSTOT_CCR=36000, ETAGS_CCR=82.5, QHSTOT_CCR=29700, GEN_CON_ACS=-1 "
                              "WHERE ID_ZONA=0"));
    }
    void cleanup() { l.reset(); }

    void showsTheStoredRowsAndNdWhereNull() {
        FinestraRisultati f(l->job, libreria);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY2(f.frameGeometry().width() <= 1366 && f.frameGeometry().height() <= 728, "larger than 1366x728");
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(f.frameGeometry()));
        QCOMPARE(f.Righe()->count(), 2);
        QCOMPARE(f.Righe()->itemText(1), QStringLiteral("Zona 1 - Alloggio"));

        // These rows were not written by a calculation of this job (it has no rooms): the
        // window says they do not match it, and shows no balance terms beside them.
        QVERIFY(!f.Avviso()->isHidden());
        QVERIFY(f.Avviso()->text().contains(QStringLiteral("non corrispondono più ai dati del lavoro")));

        QTableWidget* t = f.Mensili();
        // No column title is cut.
        const QStringList tagliate = test::IntestazioniNonIntere(&f);
        QVERIFY2(tagliate.isEmpty(), qPrintable(tagliate.join(QLatin1Char('\n'))));
        const auto colonna = [t](const QString& inizio) {
            for (int c = 0; c < t->columnCount(); ++c)
                if (t->horizontalHeaderItem(c)->text().replace(QLatin1Char('\n'), QLatin1Char(' ')).startsWith(inizio)) return c;
            return -1;
        };
        const int giorni = colonna(QStringLiteral("Giorni risc.")), qh = colonna(QStringLiteral("Fabb. risc.")),
                  ql = colonna(QStringLiteral("Disp. Qht")), temp = colonna(QStringLiteral("θe")),
                  gamma = colonna(QStringLiteral("γ est.")), eta = colonna(QStringLiteral("η est."));
        QVERIFY(gamma >= 0 && eta >= 0);
        QCOMPARE(t->item(0, giorni)->text(), QStringLiteral("11"));
        QCOMPARE(t->item(2, temp)->text(), QStringLiteral("4,5"));
        QCOMPARE(t->item(11, qh)->text(), QStringLiteral("12000"));
        // The year: 1000 * (1 + ... + 12) = 78000; days 11 + ... + 22 = 198.
        QCOMPARE(t->item(12, qh)->text(), QStringLiteral("78000"));
        QCOMPARE(t->item(12, giorni)->text(), QStringLiteral("198"));
        // July's losses were never computed, nor then their year.
        QCOMPARE(t->item(6, ql)->text(), QStringLiteral("n.d."));
        QCOMPARE(t->item(12, ql)->text(), QStringLiteral("n.d."));
        QCOMPARE(t->item(5, ql)->text(), QStringLiteral("12000"));
        QCOMPARE(t->item(12, temp)->text(), QString());
        // The building has no summer ratio or utilisation factor of its own: blank, not "n.d.".
        for (int r = 0; r < 13; ++r) {
            QCOMPARE(t->item(r, gamma)->text(), QString());
            QCOMPARE(t->item(r, eta)->text(), QString());
        }

        // EPi = 36000 / 3.6 / 100 = 100; EPacs = 12 * 300 / 0.75 / 3.6 / 100 = 13.33;
        // EPgl = 113.33.
        QTableWidget* a = f.Annui();
        QStringList annui;
        for (int r = 0; r < a->rowCount(); ++r) annui << a->item(r, 0)->text() + QStringLiteral(" = ") + a->item(r, 1)->text();
        const QString testo = annui.join(QLatin1Char('\n'));
        QVERIFY2(testo.contains(QStringLiteral("EPi, riscaldamento (kWh/m² anno) = 100,00")), qPrintable(testo));
        QVERIFY2(testo.contains(QStringLiteral("EPacs, acqua calda sanitaria (kWh/m² anno) = 13,33")), qPrintable(testo));
        QVERIFY2(testo.contains(QStringLiteral("EPgl, globale (kWh/m² anno) = 113,33")), qPrintable(testo));
        QVERIFY2(testo.contains(QStringLiteral("Rendimento globale medio stagionale (%) = 82,5")), qPrintable(testo));
        QVERIFY2(testo.contains(QStringLiteral("FEN (kJ/m³GG) = n.d.")), qPrintable(testo));

        // The zone: its days were never written, its needs were.
        f.Righe()->setCurrentIndex(1);
        for (int r = 0; r < 13; ++r) QCOMPARE(t->item(r, giorni)->text(), QStringLiteral("n.d."));
        QCOMPARE(t->item(12, qh)->text(), QStringLiteral("78000"));
        // A zone has them: shown where computed, "n.d." where not; no year (not a sum).
        QCOMPARE(t->item(6, gamma)->text(), QStringLiteral("1,25"));
        QCOMPARE(t->item(7, eta)->text(), QStringLiteral("0,50"));
        QCOMPARE(t->item(0, gamma)->text(), QStringLiteral("n.d."));
        QCOMPARE(t->item(11, eta)->text(), QStringLiteral("n.d."));
        QCOMPARE(t->item(12, gamma)->text(), QString());
    }

    // A building of thousands of zones sums to figures of nine digits and more: every figure of
    // the monthly table is read whole on one line (the columns fit their widest entry and the
    // table scrolls sideways), and no column title is cut.
    void largeFiguresAreReadWhole() {
        QStringList campi;
        const QString nomi = l->Valore(QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('Ris_Zone_CCR') "
                                                      "WHERE name NOT LIKE 'ID%' AND name <> 'MESE'")).toString();
        for (const QString& n : nomi.split(QLatin1Char(','), Qt::SkipEmptyParts)) campi << n + QStringLiteral("=987654321.5");
        QVERIFY(campi.size() > 10);
        Esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET ") + campi.join(QLatin1Char(',')));
        FinestraRisultati f(l->job, libreria);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY2(f.frameGeometry().width() <= 1366 && f.frameGeometry().height() <= 728, "larger than 1366x728");
        for (int riga = 0; riga < f.Righe()->count(); ++riga) {
            f.Righe()->setCurrentIndex(riga);
            QTableWidget* t = f.Mensili();
            const QFontMetrics fm(t->font());
            const int margine = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
            bool grande = false; // a figure of nine digits or more is shown
            const auto tagliate = [&] {
                QStringList out;
                for (int r = 0; r < t->rowCount(); ++r)
                    for (int c = 0; c < t->columnCount(); ++c) {
                        const QString testo = t->item(r, c)->text();
                        grande = grande || testo.size() >= 11;
                        if (fm.horizontalAdvance(testo) + 2 * margine > t->columnWidth(c))
                            out << QStringLiteral("%1 in %2").arg(testo).arg(t->columnWidth(c));
                    }
                return out;
            };
            // The widths follow the entries once the window is idle again.
            QTRY_VERIFY2(tagliate().isEmpty(), qPrintable(tagliate().join(QLatin1Char(' '))));
            QVERIFY(grande);
        }
        const QStringList titoli = test::IntestazioniNonIntere(&f);
        QVERIFY2(titoli.isEmpty(), qPrintable(titoli.join(QLatin1Char('\n'))));
    }

    // A zone never numbered is listed as such, not under its record's key.
    void aZoneWithoutNumberIsNotGivenOne() {
        Esegui(QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE) VALUES (7, NULL, 'Cantina')"));
        FinestraRisultati f(l->job, libreria);
        QStringList voci;
        for (int i = 0; i < f.Righe()->count(); ++i) voci << f.Righe()->itemText(i);
        QVERIFY2(voci.contains(QStringLiteral("Zona senza numero - Cantina")), qPrintable(voci.join(QLatin1Char('|'))));
        QVERIFY2(!voci.join(QLatin1Char('|')).contains(QStringLiteral("Zona 7")), qPrintable(voci.join(QLatin1Char('|'))));
    }

    // A job never computed has nothing to print, and says so.
    void nothingToPrintBeforeTheCalculation() {
        Esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QH=NULL"));
        ModRtf rtf;
        ReportInit(rtf, QString(), QString());
        QCOMPARE(calc::ScriviStampaRisultati(rtf, l->job, libreria), calc::EsitoStampaRisultati::NonCalcolati);
        QVERIFY(calc::TestoEsitoStampa(calc::EsitoStampaRisultati::NonCalcolati).contains(QStringLiteral("eseguire prima il calcolo")));
        QVERIFY(rtf.PercorsoReport.isEmpty());
    }

    // The printout through the report engine, read back as LibreOffice lays it out.
    void printoutReadsRightInLibreOffice() {
        ModRtf rtf;
        ReportInit(rtf, QString(), QString());
        QCOMPARE(calc::ScriviStampaRisultati(rtf, l->job, libreria), calc::EsitoStampaRisultati::Scritta);
        QFile report(rtf.PercorsoReport);
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QByteArray documento = report.readAll();
        report.close();
        ReportKill(rtf);
        QVERIFY(documento.startsWith("{\\rtf1"));
        if (!test::StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler not installed");
        const QString rtfFile = l->cartella.filePath(QStringLiteral("Risultati.rtf"));
        QFile f(rtfFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(documento);
        f.close();
        QCOMPARE(test::ConvertiInPdf({rtfFile}, l->cartella.path()), QString());
        const QStringList righe = test::RigheImpaginatePdf(test::PdfDi(rtfFile, l->cartella.path()));
        const QString testo = righe.join(QLatin1Char('\n'));
        const QString coda = righe.mid(righe.size() - 40).join(QLatin1Char('\n'));
        QVERIFY2(testo.contains(QStringLiteral("Risultati dei calcoli")), qPrintable(testo));
        QVERIFY2(testo.contains(QStringLiteral("Casa Rossi")), qPrintable(testo));
        // The building's row leaves the summer ratio and utilisation factor blank; the zone's
        // shows them, and "n.d." for what was never computed.
        // The balance terms of the calculation are "n.d.": these rows are not the job's.
        QVERIFY2(righe.contains(QStringLiteral("Dicembre 22 18,0 n.d. n.d. 24000 n.d. n.d. n.d. 12000 0 0 0 0 250 300 75,0")),
                 qPrintable(testo));
        QVERIFY2(righe.contains(QStringLiteral(
                     "Luglio n.d. n.d. n.d. n.d. n.d. n.d. n.d. n.d. n.d. n.d. 7000 n.d. n.d. n.d. 1,25 0,50 n.d. 250 300 75,0")),
                 qPrintable(coda));
        QVERIFY2(testo.contains(QStringLiteral("non corrispondono più ai dati del lavoro")), qPrintable(testo));
        QVERIFY2(testo.contains(QStringLiteral("EPgl, globale (kWh/m² anno) 113,33")), qPrintable(coda));
        QVERIFY2(testo.contains(QStringLiteral("Zona 1 - Alloggio")), qPrintable(testo));
    }
};

// On a screen of the smallest size the windows must fit.
int main(int argc, char** argv) { return EseguiSuSchermo<FinestraRisultatiQTest>(1366, 728, argc, argv); }
#include "FinestraRisultatiQTest.moc"
