// The room search on a new job with one zone of three rooms: "Soggiorno" 2.7 m, "Camera" 2.7 m
// and "Bagno" 2.4 m, 10 m2 each, at the zone's 20 °C. Each search lists exactly the rooms that
// match; replacing the height of "Soggiorno" with 3 m makes the zone's net volume
// 3 x 10 + 2.7 x 10 + 2.4 x 10 = 81 m3.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/DatiLocali.h"
#include "calc/RicercaLocali.h"
#include "calc/forms/FinestraCercaLocali.h"
#include "common/IntestazioniTagliate.h"
#include "platform/campi/ubvText.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace bv;
using FCerca = calc::FinestraCercaLocali;

// Each test opens the search window on a job holding the three rooms saved in init.
class FinestraCercaLocaliQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::LavoroCalcolo> l;

private slots:
    void initTestCase() { test::InstallaComportamentoFinestre(); }
    // The three rooms are built from parallel arrays indexed together and saved in the job's zone;
    // the saved order is the order in which the grid lists them.
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        QVERIFY(l->aperto);
        const qlonglong zona = l->ZonaSalvata();
        QVERIFY(zona > 0);
        std::vector<calc::DatiLocale> locali(3);
        const char* nomi[] = {"Soggiorno", "Camera", "Bagno"};
        const double altezze[] = {2.7, 2.7, 2.4};
        for (size_t i = 0; i < 3; ++i) {
            locali[i].descrizione = QString::fromLatin1(nomi[i]);
            locali[i].altezza = altezze[i];
            locali[i].superficie = 10;
        }
        QCOMPARE(calc::SalvaLocali(l->job, zona, locali, {}), QString());
    }
    void cleanup() { l.reset(); }

    // Criteria are given as typed text, with the decimal comma. "2,70" matches both 2.7 m rooms.
    // In "height and name", "o" matches Soggiorno and Bagno, and 2,4 leaves Bagno. At 18 no room
    // matches the zone's 20.
    void searches_data() {
        QTest::addColumn<QString>("descrizione");
        QTest::addColumn<QString>("altezza");
        QTest::addColumn<QString>("temperatura");
        QTest::addColumn<QStringList>("trovati");
        QTest::newRow("any") << QString() << QString() << QString() << QStringList{"Soggiorno", "Camera", "Bagno"};
        QTest::newRow("part of the name, any case") << QStringLiteral("AMER") << QString() << QString() << QStringList{"Camera"};
        QTest::newRow("height") << QString() << QStringLiteral("2,70") << QString() << QStringList{"Soggiorno", "Camera"};
        QTest::newRow("height and name") << QStringLiteral("o") << QStringLiteral("2,4") << QString() << QStringList{"Bagno"};
        QTest::newRow("temperature") << QString() << QString() << QStringLiteral("20") << QStringList{"Soggiorno", "Camera", "Bagno"};
        QTest::newRow("none") << QString() << QString() << QStringLiteral("18") << QStringList{};
    }
    void searches() {
        QFETCH(QString, descrizione);
        QFETCH(QString, altezza);
        QFETCH(QString, temperatura);
        QFETCH(QStringList, trovati);
        FCerca f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(test::EntraNelloSchermo(&f));
        f.txtDescrizione->SetText(descrizione);
        f.txtAltezza->SetText(altezza);
        f.txtTemperatura->SetText(temperatura);
        f.cmdCerca->click();
        QStringList elenco;
        // Rows are read in grid order, so the expected list must follow the order in which the
        // rooms were saved.
        for (int r = 0; r < f.grdLocali->rowCount(); ++r) elenco << f.grdLocali->item(r, FCerca::ColLocale)->text();
        QCOMPARE(elenco, trovati);
        // The "no room" message must appear exactly when the expected list is empty.
        QCOMPARE(l->ui.mostrato(QStringLiteral("Nessun locale ha le caratteristiche indicate.")), trovati.isEmpty());
        if (!trovati.isEmpty()) QCOMPARE(f.grdLocali->item(0, FCerca::ColZona)->text(), QStringLiteral("1 - ZONA 1"));
    }

    // Enter in a criterion searches, as the window's default; the list's titles are whole.
    void enterSearchesAndTheTitlesAreWhole() {
        // The window must be active so that real key presses reach the description field.
        FCerca f(l->job);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // Any column title that is not fully shown is listed, and the list must be empty.
        const QStringList tagliate = test::IntestazioniNonIntere(&f);
        QVERIFY2(tagliate.isEmpty(), qPrintable(tagliate.join(QLatin1Char('\n'))));
        f.txtDescrizione->setFocus();
        QWidget* campo = QApplication::focusWidget();
        QVERIFY(campo);
        // The text is typed in lower case against "Camera", so the match ignores case.
        QTest::keyClicks(campo, QStringLiteral("amer"));
        // Return in a criterion must run the search and leave the window open, not accept and
        // close it.
        QTest::keyClick(campo, Qt::Key_Return);
        QVERIFY(f.isVisible());
        QCOMPARE(f.grdLocali->rowCount(), 1);
        QCOMPARE(f.grdLocali->item(0, FCerca::ColLocale)->text(), QStringLiteral("Camera"));
    }

    // Works on a window never shown: Cerca returns false for a non-numeric height, shows a message
    // and fills no rows.
    void aFieldThatIsNotANumberIsRefused() {
        FCerca f(l->job);
        f.txtAltezza->SetText(QStringLiteral("alto"));
        QVERIFY(!f.Cerca());
        QVERIFY(!l->ui.messaggi().isEmpty());
        QCOMPARE(f.grdLocali->rowCount(), 0);
    }

    // Opens the window in its replace mode.
    void replacingWritesTheListedRoomsOnly() {
        FCerca f(l->job, true);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(test::EntraNelloSchermo(&f));
        f.txtNuovaAltezza->SetText(QStringLiteral("3"));
        // Nothing listed yet: said, nothing written.
        QVERIFY(!f.Sostituisci());
        QVERIFY(l->ui.mostrato(QStringLiteral("eseguire prima la ricerca")));
        // "o" with 2,7 leaves Soggiorno alone: Camera has no "o" and Bagno is 2.4 m.
        f.txtDescrizione->SetText(QStringLiteral("o"));
        f.txtAltezza->SetText(QStringLiteral("2,7"));
        f.cmdCerca->click();
        QCOMPARE(f.grdLocali->rowCount(), 1);
        f.txtNuoviRicambi->SetText(QStringLiteral("0,7"));
        // "No" leaves the job as it was.
        l->ui.rispondi(ui::No);
        QVERIFY(!f.Sostituisci());
        QCOMPARE(l->Numero(QStringLiteral("SELECT ALTEZZA FROM Locali_Gen WHERE DESCRIZIONE='Soggiorno'")), 2.7);
        // Recorded events are cleared and "Sì" is queued, so the button's replace goes ahead.
        l->ui.pulisci();
        l->ui.rispondi(ui::Si);
        f.cmdSostituisci->click();
        QCOMPARE(l->Numero(QStringLiteral("SELECT ALTEZZA FROM Locali_Gen WHERE DESCRIZIONE='Soggiorno'")), 3.0);
        // The new air changes land in the room's winter row, reached by joining on the room key.
        QCOMPARE(l->Numero(QStringLiteral("SELECT i.Ricambi_C FROM Locali_Inv i JOIN Locali_Gen g ON g.ID_LOCALE=i.ID_LOCALE"
                                          " WHERE g.DESCRIZIONE='Soggiorno'")),
                 0.7);
        // Rooms not in the list keep their heights.
        QCOMPARE(l->Numero(QStringLiteral("SELECT ALTEZZA FROM Locali_Gen WHERE DESCRIZIONE='Camera'")), 2.7);
        QCOMPARE(l->Numero(QStringLiteral("SELECT ALTEZZA FROM Locali_Gen WHERE DESCRIZIONE='Bagno'")), 2.4);
        // A tolerance is used because the zone's volume is a floating-point sum.
        QVERIFY(qAbs(l->Numero(QStringLiteral("SELECT VOLUME_NETTO FROM Zone")) - 81.0) < 1e-9);
    }
};

QTEST_MAIN(FinestraCercaLocaliQTest)
#include "FinestraCercaLocaliQTest.moc"
