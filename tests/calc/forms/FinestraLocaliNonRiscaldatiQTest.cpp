// The unheated-rooms window, driven as a user would: b from the temperature typed and the
// temperature from a b typed, against the job's inside temperature (20 °C) and adopted outside
// temperature (-5 °C): 5 °C gives b = 15/25 = 0.60; b = 0.4 gives 20 - 0.4 x 25 = 10 °C. On the
// job as shipped (no outside temperature yet) b is not available.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/forms/FinestraLocaliNonRiscaldati.h"
#include "platform/campi/ubvText.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace bv;
using FNR = calc::FinestraLocaliNonRiscaldati;

// Each test opens the unheated-rooms window on a fresh job and sets cells through Imposta or
// through the grid's own editor.
class FinestraLocaliNonRiscaldatiQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::LavoroCalcolo> l;

private slots:
    void initTestCase() { test::InstallaComportamentoFinestre(); }
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        QVERIFY(l->aperto);
    }
    void cleanup() { l.reset(); }

    // On the shipped job the inside temperature shows as "20,0" and the outside one as "n.d.", so
    // no b can be computed.
    void onTheJobAsShippedBIsNotAvailable() {
        FNR f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(test::EntraNelloSchermo(&f));
        QCOMPARE(f.grdLocali->rowCount(), 0);
        QCOMPARE(f.txtInterna->Text(), QStringLiteral("20,0"));
        QCOMPARE(f.txtEsterna->Text(), QStringLiteral("n.d."));
        f.cmdNuovo->click();
        f.Imposta(0, FNR::ColTemperatura, 8.0);
        QCOMPARE(f.grdLocali->item(0, FNR::ColB)->text(), QStringLiteral("n.d."));
        // A b typed cannot give a temperature: said, and the temperature stays.
        f.Imposta(0, FNR::ColB, 0.5);
        QVERIFY(l->ui.mostrato(QStringLiteral("la temperatura del locale non può essere ricavata da b")));
        QVERIFY(f.Salva());
        QCOMPARE(l->Numero(QStringLiteral("SELECT Tu FROM Locali_Non_Risc")), 8.0);
    }

    // The outside temperature is set both as the project value and as the adopted value before the
    // window opens, so it reads -5 °C.
    void bAndTemperatureFollowEachOther() {
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Dati_Comune SET Temp_Out_Prog=-5")), QString());
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Calcoli SET Temp_Out_Adottata=-5")), QString());
        FNR f(l->job);
        f.cmdNuovo->click();
        f.Imposta(0, FNR::ColDescrizione, QStringLiteral("Cantina"));
        f.Imposta(0, FNR::ColTemperatura, 5.0);
        // The number is read from UserRole, not from the shown text, so the comparison does not
        // depend on formatting.
        QCOMPARE(f.grdLocali->item(0, FNR::ColB)->data(Qt::UserRole).toDouble(), 0.6);
        f.cmdNuovo->click();
        f.Imposta(1, FNR::ColDescrizione, QStringLiteral("Vano scala"));
        f.Imposta(1, FNR::ColB, 0.4);
        QCOMPARE(f.grdLocali->item(1, FNR::ColTemperatura)->data(Qt::UserRole).toDouble(), 10.0);
        // OK saves both rows and must show no message; each room's temperature is then checked in
        // the table.
        f.cmdOK->click();
        QVERIFY2(l->ui.messaggi().isEmpty(), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QCOMPARE(l->Numero(QStringLiteral("SELECT Tu FROM Locali_Non_Risc WHERE Descrizione='Cantina'")), 5.0);
        QCOMPARE(l->Numero(QStringLiteral("SELECT Tu FROM Locali_Non_Risc WHERE Descrizione='Vano scala'")), 10.0);

        // Removed, and a room without its temperature refused.
        FNR g(l->job);
        QCOMPARE(g.grdLocali->rowCount(), 2);
        g.grdLocali->setCurrentCell(0, 0);
        // "Sì" is queued for the delete confirmation.
        l->ui.rispondi(ui::Si);
        g.cmdElimina->click();
        g.cmdNuovo->click();
        // The new row has no temperature, so the save is refused, and neither the removal nor the
        // row is written: the count is still 2.
        QVERIFY(!g.Salva());
        QVERIFY(l->ui.mostrato(QStringLiteral("manca la temperatura.")));
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Locali_Non_Risc")), 2.0);
        l->ui.pulisci();
        // After the removal the new row is at index 1; once it has a temperature the save writes
        // Vano scala plus this row.
        g.Imposta(1, FNR::ColTemperatura, 12.0);
        QVERIFY(g.Salva());
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Locali_Non_Risc")), 2.0);
        QCOMPARE(l->Numero(QStringLiteral("SELECT COUNT(*) FROM Locali_Non_Risc WHERE Descrizione='Cantina'")), 0.0);
    }
    void bTypedInTheGridGivesTheTemperature() {
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Dati_Comune SET Temp_Out_Prog=-5")), QString());
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Calcoli SET Temp_Out_Adottata=-5")), QString());
        FNR f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.cmdNuovo->click();
        f.grdLocali->setCurrentCell(0, FNR::ColB);
        // Opening the editor moves focus to it, so the editor must differ from the grid itself.
        f.grdLocali->edit(f.grdLocali->model()->index(0, FNR::ColB));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != f.grdLocali);
        QTest::keyClicks(editor, QStringLiteral("0,8"));
        // Return commits the editor's value, and the temperature then follows from b.
        QTest::keyClick(editor, Qt::Key_Return);
        // 20 - 0.8 x 25 = 0 °C
        QCOMPARE(f.grdLocali->item(0, FNR::ColTemperatura)->data(Qt::UserRole).toDouble(), 0.0);
        QVERIFY(f.Salva());
        QCOMPARE(l->Numero(QStringLiteral("SELECT Tu FROM Locali_Non_Risc")), 0.0);
        // A stored 0 is checked to be non-null, so an empty field cannot pass as 0 °C.
        QVERIFY(!l->Valore(QStringLiteral("SELECT Tu FROM Locali_Non_Risc")).isNull());
    }
};

QTEST_MAIN(FinestraLocaliNonRiscaldatiQTest)
#include "FinestraLocaliNonRiscaldatiQTest.moc"
