// The number cells of a table: typed through the cell's editor as a user does.
#include "platform/campi/DelegatoNumerico.h"
#include "platform/num/Formato.h"
#include "platform/ui/UiScriptata.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

using namespace bv;

class DelegatoNumericoQTest : public QObject {
    Q_OBJECT
private slots:
    // Comma decimals and point thousands: "1.234" is ambiguous, while "-2.5" is read as a decimal.
    void initTestCase() { ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')}); }

    // Each row gives the typed text, the expected message (empty for none), the cell text after
    // the commit, and the value kept in UserRole. Refused input leaves the cell at 5,0 and 5.0.
    void typedCells_data() {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<double>("valore");
        QTest::newRow("words") << "venti" << "Valore non numerico per il campo \"Temperatura media - Gen\"" << "5,0" << 5.0;
        QTest::newRow("ambiguous")
            << "1.234"
            << "Valore non chiaro per il campo \"Temperatura media - Gen\": scrivere i decimali dopo \",\" e le migliaia senza separatore"
            << "5,0" << 5.0;
        QTest::newRow("decimal point") << "-2.5" << "" << "-2,5" << -2.5;
        // The "0.0" format shows one decimal, so 12.25 reads "12,3".
        QTest::newRow("decimal comma") << "12,25" << "" << "12,3" << 12.25; // shown rounded, kept whole
    }
    void typedCells() {
        QFETCH(QString, digitato);
        QFETCH(QString, messaggio);
        QFETCH(QString, testo);
        QFETCH(double, valore);
        ui::UiScriptata ui;
        QTableWidget t(1, 2);
        // The message names the row's description and the column header: "Temperatura media -
        // Gen".
        t.setHorizontalHeaderLabels({"Descrizione", "Gen"});
        auto* d = new QTableWidgetItem("Temperatura media");
        d->setFlags(d->flags() & ~Qt::ItemIsEditable);
        t.setItem(0, 0, d);
        auto* c = new QTableWidgetItem("5,0");
        c->setData(Qt::UserRole, 5.0);
        t.setItem(0, 1, c);
        // The pattern "0.0" sets how committed values are displayed.
        t.setItemDelegate(new campi::DelegatoNumerico(&t, "0.0"));
        t.show();
        t.activateWindow();
        // The window must be active so the editor gets focus and focusWidget returns it.
        QVERIFY(QTest::qWaitForWindowActive(&t));
        t.setCurrentItem(c);
        t.editItem(c);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // Selecting all makes the typed text replace "5,0".
        editor->selectAll();
        QTest::keyClicks(editor, digitato);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits the editor's data queued
        QCOMPARE(ui.messaggi(), messaggio.isEmpty() ? QStringList() : QStringList{messaggio});
        QCOMPARE(c->text(), testo);
        QCOMPARE(c->data(Qt::UserRole).toDouble(), valore);
    }
};

QTEST_MAIN(DelegatoNumericoQTest)
#include "DelegatoNumericoQTest.moc"
