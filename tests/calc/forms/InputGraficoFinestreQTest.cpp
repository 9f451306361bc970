// The graphical input and the calculation program's windows fill the same tables: a drawn floor
// with two rooms of zone 1 imported, then the zones and rooms windows show what the import
// wrote, and saving the rooms unchanged leaves the imported rows as they were.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/forms/FinestraLocali.h"
#include "calc/forms/FinestraZone.h"
#include "common/DisegnoProva.h"
#include "platform/campi/ubvText.h"
#include "site/importa/ImportaInputGrafico.h"

#include <QComboBox>
#include <QTableWidget>
#include <QtTest>

using namespace bv;
using FLG = calc::FinestraLocali;

class InputGraficoFinestreQTest : public QObject {
    Q_OBJECT
private:
    // Reads the whole table in rowid order and returns one string per row, each value followed by
    // '|'. The result from db::LeggiRighe is indexed as r[column][row], so the outer loop walks
    // rows and the inner loop walks columns. An empty result gives an empty list, because the
    // guard stops r[0] from being read.
    QStringList Righe(test::LavoroCalcolo& l, const char* tabella) {
        QStringList righe;
        const QList<QVariantList> r = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT * FROM ") + QLatin1String(tabella) + QStringLiteral(" ORDER BY rowid")), l.job);
        for (qsizetype i = 0; !r.isEmpty() && i < r[0].size(); ++i) {
            QString riga;
            for (const QVariantList& campo : r) riga += campo[i].toString() + QLatin1Char('|');
            righe << riga;
        }
        return righe;
    }

private slots:
    void theWindowsShowWhatTheImportWrote() {
        test::LavoroCalcolo l;
        QVERIFY(l.aperto);
        QCOMPARE(test::ScriviCatalogo(l.job, {.strutture = {{"M1", "T", 30}, {"M2", "T", 30}}}), QString());
        test::PianoProva p{.piano = 0};
        // Wall "1" faces north and wall "2" faces south; their codes M2 and M1 must match the
        // structures written to the catalogue above.
        p.muri = {{.id = "1", .codice = "M2", .esposizione = "N"}, {.id = "2", .codice = "M1", .esposizione = "S"}};
        p.locali = {{.id = "1", .zona = 1, .locale = 1, .descrizione = "Ingresso", .altezza = 2.5, .areaNetta = 10, .areaEnergia = 10,
                     .tempInv = 20, .ricInvC = 0.5, .muri = {{"1", 2, 2}}},
                    {.id = "2", .zona = 1, .locale = 2, .descrizione = "Studio", .altezza = 2.5, .areaNetta = 12, .areaEnergia = 12,
                     .tempInv = 20, .ricInvC = 0.5, .muri = {{"2", 3, 3}}}};
        std::vector<test::PianoProva> piani{p};
        QCOMPARE(test::ScriviDisegno(l.job, piani), QString());
        const EsitoInputGrafico esito = ImportaInputGrafico(l.job);
        // On failure, the message shows the step the import reached and its error.
        QVERIFY2(esito.eseguita, qPrintable(esito.passo + QLatin1Char(' ') + esito.errore));

        {
            // The zones window lives in its own block, so it is destroyed before the rooms window
            // opens on the same job.
            calc::FinestraZone z(l.job);
            QCOMPARE(z.grdZone->rowCount(), 1);
            QCOMPARE(z.txtDescrizione->Text(), QStringLiteral("ZONA 1"));
            QCOMPARE(z.txtLocali->Value().toInt(), 2);
            QCOMPARE(z.txtSuperficieNetta->Value().toDouble(), 22.0);          // 10 + 12
            QCOMPARE(z.txtVolumeNetto->Value().toDouble(), 55.0);              // (10 + 12) x 2.5
        }
        // This snapshot is taken after the import but before the rooms window loads, so it holds
        // exactly what the import wrote.
        const QStringList prima = Righe(l, "Prospetti_Locali");
        FLG f(l.job);
        QCOMPARE(f.cboZona->count(), 1);
        QCOMPARE(f.grdLocali->rowCount(), 2);
        QCOMPARE(f.grdLocali->item(1, FLG::LocDescrizione)->text(), QStringLiteral("Studio"));
        // Numeric cells keep the stored value under Qt::UserRole, apart from the formatted text.
        QCOMPARE(f.grdLocali->item(1, FLG::LocRicambi)->data(Qt::UserRole).toDouble(), 0.5);
        // Selecting the study's row reloads grdElementi with that room's elements only.
        f.grdLocali->selectRow(1);
        // The south wall of the study: 2.5 m x 3 m.
        QCOMPARE(f.grdElementi->rowCount(), 1);
        QCOMPARE(f.grdElementi->item(0, FLG::ElTipo)->text(), QStringLiteral("Parete"));
        // Wall "2", the study's wall, has code M1, so the element number is 1.
        QCOMPARE(f.grdElementi->item(0, FLG::ElElemento)->data(Qt::UserRole).toLongLong(), 1);
        QCOMPARE(f.grdElementi->item(0, FLG::ElOrientamento)->text(), QStringLiteral("S"));
        QCOMPARE(f.grdElementi->item(0, FLG::ElValore)->data(Qt::UserRole).toDouble(), 7.5);
        QVERIFY(f.Salva());
        // Saving must neither add nor drop rows. Sorting both lists then compares contents
        // regardless of the order the rows are stored in after the save.
        QCOMPARE(Righe(l, "Prospetti_Locali").size(), prima.size());
        QStringList dopo = Righe(l, "Prospetti_Locali");
        QStringList primaOrdinate = prima;
        primaOrdinate.sort();
        dopo.sort();
        QCOMPARE(dopo, primaOrdinate);
    }
};

QTEST_MAIN(InputGraficoFinestreQTest)
#include "InputGraficoFinestreQTest.moc"
