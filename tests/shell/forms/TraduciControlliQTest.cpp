// The texts of a window's controls taken from a small string table by the numbers they carry.
#include "shell/forms/TraduciControlli.h"
#include "shell/TabellaStringhe.h"

#include "platform/ui/UiScriptata.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

// A single slot builds a dialog holding one control of each kind, each with its number in the
// property or place the translation reads it from, runs the translation, checks every text, and
// then runs it again with a number the table lacks.
class TraduciControlliQTest : public QObject {
    Q_OBJECT
private slots:
    void controlsTakeTheirTextsByNumber() {
        // Its message list is read at the end: empty after the first run, one entry after the
        // second.
        bv::ui::UiScriptata schermo;
        bv::TabellaStringhe tabella;
        // The entries are 1 to 20, so the text expected for number n is "Testo n"; for example,
        // number 7 gives "Testo 7".
        for (int n = 1; n <= 20; ++n) tabella.imposta(n, QStringLiteral("Testo %1").arg(n));
        // The Italian offset is 0; an entry of another language is not taken.
        tabella.imposta(1001, QStringLiteral("Text 1"));

        QDialog finestra;
        // The dialog's number comes from "HelpContextID" and becomes its window title.
        finestra.setProperty("HelpContextID", 1);
        auto* layout = new QVBoxLayout(&finestra);
        auto* testo = new QLineEdit(QStringLiteral("prima"));
        testo->setProperty("WhatsThisHelpID", 2);
        auto* pulsante = new QPushButton(QStringLiteral("OK"));
        pulsante->setProperty("WhatsThisHelpID", 3);
        auto* casella = new QCheckBox(QStringLiteral("c"));
        casella->setProperty("WhatsThisHelpID", 4);
        auto* etichetta = new QLabel(QStringLiteral("l"));
        etichetta->setProperty("WhatsThisHelpID", 5);
        // This label carries no number property, so its tooltip text "6" is the number itself: the
        // tooltip becomes "Testo 6" and the label text is left alone.
        auto* libera = new QLabel(QStringLiteral("senza numero"));
        libera->setToolTip(QStringLiteral("6"));
        auto* cornice = new QGroupBox(QStringLiteral("g"));
        cornice->setProperty("WhatsThisHelpID", 7);
        auto* schede = new QTabWidget;
        schede->addTab(new QWidget, QStringLiteral("a"));
        schede->addTab(new QWidget, QStringLiteral("b"));
        // Only tab 1 carries a number, as tab data, so tab 0 keeps "a".
        schede->tabBar()->setTabData(1, 8);
        auto* barra = new QToolBar;
        QAction* nuovo = barra->addAction(QStringLiteral("n"));
        // One number serves two texts: Tag 9 gives the action's text "Testo 9" and its tooltip the
        // next entry, "Testo 10".
        nuovo->setProperty("Tag", 9);
        auto* menu = new QMenu(QStringLiteral("m"), &finestra);
        menu->setProperty("HelpContextID", 11);
        QAction* voce = menu->addAction(QStringLiteral("v"));
        voce->setProperty("HelpContextID", 12);
        auto* stato = new QStatusBar;
        auto* pannello = new QLabel(QStringLiteral("p"));
        // The panel's text comes from the bar's Tag 13 and its tooltip from its own Tag 14.
        pannello->setProperty("Tag", 14);
        stato->addWidget(pannello);
        stato->setProperty("Tag", 13);
        auto* tabella2 = new QTableWidget(1, 2);
        // A header item with no number in its data uses its own text "15" as the number; the next
        // one has the text "Area" and keeps its number in Qt::UserRole.
        tabella2->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("15")));
        tabella2->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Area")));
        tabella2->horizontalHeaderItem(1)->setData(Qt::UserRole, 16);
        // A view whose columns have no heading of their own keeps the numbers the model gives.
        auto* modello = new QStandardItemModel(1, 2, &finestra);
        auto* vista = new QTableView;
        vista->setModel(modello);
        // Added to the layout, every control becomes a child of the dialog, so one call on the
        // dialog reaches them all.
        for (QWidget* w : std::initializer_list<QWidget*>{testo, pulsante, casella, etichetta, libera, cornice, schede,
                                                          barra, stato, tabella2, vista})
            layout->addWidget(w);

        bv::TraduciControlli(tabella, &finestra);

        QCOMPARE(finestra.windowTitle(), QStringLiteral("Testo 1"));
        QCOMPARE(testo->text(), QStringLiteral("Testo 2"));
        QCOMPARE(pulsante->text(), QStringLiteral("Testo 3"));
        QCOMPARE(casella->text(), QStringLiteral("Testo 4"));
        QCOMPARE(etichetta->text(), QStringLiteral("Testo 5"));
        QCOMPARE(libera->text(), QStringLiteral("senza numero"));
        QCOMPARE(libera->toolTip(), QStringLiteral("Testo 6"));
        QCOMPARE(cornice->title(), QStringLiteral("Testo 7"));
        QCOMPARE(schede->tabText(0), QStringLiteral("a"));
        QCOMPARE(schede->tabText(1), QStringLiteral("Testo 8"));
        QCOMPARE(nuovo->text(), QStringLiteral("Testo 9"));
        QCOMPARE(nuovo->toolTip(), QStringLiteral("Testo 10"));
        QCOMPARE(menu->title(), QStringLiteral("Testo 11"));
        QCOMPARE(voce->text(), QStringLiteral("Testo 12"));
        QCOMPARE(pannello->text(), QStringLiteral("Testo 13"));
        QCOMPARE(pannello->toolTip(), QStringLiteral("Testo 14"));
        QCOMPARE(tabella2->horizontalHeaderItem(0)->text(), QStringLiteral("Testo 15"));
        QCOMPARE(tabella2->horizontalHeaderItem(1)->text(), QStringLiteral("Testo 16"));
        QCOMPARE(modello->headerData(0, Qt::Horizontal).toString(), QStringLiteral("1"));
        QVERIFY2(schermo.messaggi().isEmpty(), qPrintable(schermo.messaggi().join(QLatin1Char('|'))));

        // A number the table lacks is reported once and gives "".
        testo->setProperty("WhatsThisHelpID", 77);
        // The window keeps no number on the second run, and only the line edit's number changes.
        finestra.setProperty("HelpContextID", QVariant());
        bv::TraduciControlli(tabella, &finestra);
        QCOMPARE(testo->text(), QString());
        // The numbers still in the table add nothing to the list: only 77 is reported.
        QCOMPARE(schermo.messaggi(), QStringList{QStringLiteral("Traduzione non trovata 77")});
    }
};

// QTEST_MAIN makes the application object that the widgets need before the slot runs.
QTEST_MAIN(TraduciControlliQTest)
#include "TraduciControlliQTest.moc"
