// The timetable-types window, driven as a user would on a job as shipped: a new type with its
// hours is written and read back; a fraction outside 0..1 is refused with nothing written; a
// type the room defaults name cannot be deleted; a type renumbered carries the rooms naming it.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/TipiOrario.h"
#include "calc/forms/FinestraTipiOrario.h"
#include "platform/campi/ubvText.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace bv;
using FTO = calc::FinestraTipiOrario;

class FinestraTipiOrarioQTest : public QObject {
    Q_OBJECT
private:
    // Each test gets a fresh job, made in init and dropped in cleanup, so rows written by one test
    // never reach the next; every check reads the database through it.
    std::unique_ptr<test::LavoroCalcolo> l;

    // Reads one number from the job's database, so counts and hours are compared as doubles, such
    // as 1.0 or 0.5.
    double N(const QString& sql) { return l->Numero(sql); }

private slots:
    // Installed once, before any window of any test is made.
    void initTestCase() { test::InstallaComportamentoFinestre(); }
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        // A job that failed to open stops the test here, before any window touches it.
        QVERIFY(l->aperto);
    }
    void cleanup() { l.reset(); }

    void aNewTypeWithItsHoursIsWrittenAndReadBack() {
        FTO f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(test::EntraNelloSchermo(&f));
        // On a new job the list is empty, and the hours grid stays disabled until a type exists.
        QCOMPARE(f.grdTipi->rowCount(), 0);
        QVERIFY(!f.grdOre->isEnabled());

        f.cmdNuovo->click();
        QCOMPARE(f.grdTipi->rowCount(), 1);
        // The first type made on an empty list is numbered 1, which the queries below select as
        // PROGR=1.
        QCOMPARE(f.txtNumero->Value().toInt(), 1);
        f.txtDescrizione->SetText(QStringLiteral("Ufficio"));
        QCOMPARE(f.grdTipi->item(0, 1)->text(), QStringLiteral("Ufficio"));  // the list follows the typing
        // Present from 8 to 18, half at lunch.
        for (int h = 9; h <= 18; ++h) f.ImpostaOra(h, 1.0);
        f.ImpostaOra(13, 0.5);
        // Hour 1 is given an explicit 0, unlike hours 2 to 8 and 19 to 24, which are never set and
        // are checked below as Null.
        f.ImpostaOra(1, 0.0);
        // Row 12 holds hour 13 because the grid rows start at 0 for hour 1; the fraction is shown
        // with a comma and two decimals.
        QCOMPARE(f.grdOre->item(12, 0)->text(), QStringLiteral("0,50"));
        f.cmdOK->click();
        // If any message appears, they are all printed, so a failed save shows its reason.
        QVERIFY2(l->ui.messaggi().isEmpty(), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QVERIFY(f.isHidden());

        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Distr_Car_Int_Estivi")), 1.0);
        QCOMPARE(l->Valore(QStringLiteral("SELECT DESCRIZIONE FROM Distr_Car_Int_Estivi WHERE PROGR=1")).toString(), QStringLiteral("Ufficio"));
        QCOMPARE(N(QStringLiteral("SELECT ORA_13 FROM Distr_Car_Int_Estivi")), 0.5);
        QCOMPARE(N(QStringLiteral("SELECT ORA_18 FROM Distr_Car_Int_Estivi")), 1.0);
        // A 0 typed is kept as 0; an hour not typed stays not given.
        QCOMPARE(l->Valore(QStringLiteral("SELECT ORA_01 FROM Distr_Car_Int_Estivi")).toString(), QStringLiteral("0"));
        QVERIFY(l->Valore(QStringLiteral("SELECT ORA_02 FROM Distr_Car_Int_Estivi")).isNull());
        QVERIFY(l->Valore(QStringLiteral("SELECT ORA_24 FROM Distr_Car_Int_Estivi")).isNull());
        // (10 hours at 1, one at 0.5 instead of 1, one at 0) = 9.5 load-hours.
        QCOMPARE(N(QStringLiteral("SELECT ORA_01+ORA_09+ORA_10+ORA_11+ORA_12+ORA_13+ORA_14+ORA_15+ORA_16+ORA_17+ORA_18 "
                                  "FROM Distr_Car_Int_Estivi")),
                 9.5);

        // A second window reads the same job from the database, so what it shows is what was
        // written, not what the first window held.
        FTO g(l->job);
        QCOMPARE(g.grdTipi->rowCount(), 1);
        QCOMPARE(g.grdTipi->item(0, 1)->text(), QStringLiteral("Ufficio"));
        QCOMPARE(g.grdOre->item(12, 0)->text(), QStringLiteral("0,50"));
        // Row 1 is hour 2, which was never typed, so its cell is empty rather than "0,00".
        QCOMPARE(g.grdOre->item(1, 0)->text(), QString());
    }

    // Each row pairs an hour with a fraction outside 0..1 (1.5 above the range, -0.2 below it) and
    // the single message expected.
    void badInputIsRefusedAndNothingIsWritten_data() {
        QTest::addColumn<int>("ora");
        QTest::addColumn<double>("frazione");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("sopra 1") << 14 << 1.5 << QStringLiteral("Tipo orario 1, ora 14: la frazione del carico deve essere compresa fra 0 e 1.");
        QTest::newRow("negativa") << 3 << -0.2 << QStringLiteral("Tipo orario 1, ora 3: la frazione del carico deve essere compresa fra 0 e 1.");
    }
    void badInputIsRefusedAndNothingIsWritten() {
        QFETCH(int, ora);
        QFETCH(double, frazione);
        QFETCH(QString, messaggio);
        FTO f(l->job);
        f.cmdNuovo->click();
        f.ImpostaOra(ora, frazione);
        // The refusal shows as a false result and a table that is still empty.
        QVERIFY(!f.Salva());
        QCOMPARE(l->ui.messaggi(), QStringList{messaggio});
        QCOMPARE(N(QStringLiteral("SELECT COUNT(*) FROM Distr_Car_Int_Estivi")), 0.0);
        // A type with no hour at all is refused too.
        l->ui.pulisci();
        // Clearing the only hour that was set leaves the type with no hours, which is refused for
        // its own reason.
        f.ImpostaOra(ora, QVariant());
        QVERIFY(!f.Salva());
        QCOMPARE(l->ui.messaggi(), QStringList{QStringLiteral("Tipo orario 1: nessuna ora indicata.")});
    }

    void aTypeInUseIsNotDeletedAndARenumberedOneCarriesItsRooms() {
        // An empty string back from Esegui is what each setup statement must return.
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Distr_Car_Int_Estivi (PROGR, DESCRIZIONE, ORA_12) VALUES (1, 'Casa', 1), (2, 'Negozio', 1)")),
                 QString());
        // The room defaults name type 1; room 7 names type 2 for people and type 1 for the
        // electrical load.
        QCOMPARE(l->Esegui(QStringLiteral("UPDATE Locali_Default SET TIPO_ORARIO_X_PERS=1")), QString());
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Locali_Est (ID_LOCALE, TIPO_ORARIO_X_PERS, TIPO_ORARIO_X_ELETTR) VALUES (7, 2, 1)")),
                 QString());
        FTO f(l->job);
        QCOMPARE(f.grdTipi->rowCount(), 2);
        f.grdTipi->selectRow(0);
        f.cmdElimina->click();
        // The delete is refused: both rows stay, and one message says where type 1 is used.
        QCOMPARE(f.grdTipi->rowCount(), 2);
        QCOMPARE(l->ui.messaggi().size(), 1);
        QVERIFY2(l->ui.messaggi()[0].contains(QStringLiteral("Il tipo orario 1 è indicato")), qPrintable(l->ui.messaggi()[0]));
        QVERIFY(l->ui.messaggi()[0].contains(QStringLiteral("1 volte nei dati di default dei locali")));

        // Types 1 and 2 swap their numbers: the room and the defaults follow.
        f.txtNumero->SetText(QStringLiteral("2"));
        f.grdTipi->selectRow(1);
        f.txtNumero->SetText(QStringLiteral("1"));
        l->ui.pulisci();
        QVERIFY2(f.Salva(), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));
        QCOMPARE(l->Valore(QStringLiteral("SELECT DESCRIZIONE FROM Distr_Car_Int_Estivi WHERE PROGR=2")).toString(), QStringLiteral("Casa"));
        QCOMPARE(l->Valore(QStringLiteral("SELECT DESCRIZIONE FROM Distr_Car_Int_Estivi WHERE PROGR=1")).toString(), QStringLiteral("Negozio"));
        // The references move with the numbers: the defaults go from 1 to 2, and room 7 goes from
        // 2 to 1 for people and from 1 to 2 for the electrical load.
        QCOMPARE(N(QStringLiteral("SELECT TIPO_ORARIO_X_PERS FROM Locali_Default")), 2.0);
        QCOMPARE(N(QStringLiteral("SELECT TIPO_ORARIO_X_PERS FROM Locali_Est WHERE ID_LOCALE=7")), 1.0);
        QCOMPARE(N(QStringLiteral("SELECT TIPO_ORARIO_X_ELETTR FROM Locali_Est WHERE ID_LOCALE=7")), 2.0);

        // Two types with one number are refused.
        f.txtNumero->SetText(QStringLiteral("2"));
        l->ui.pulisci();
        QVERIFY(!f.Salva());
        QCOMPARE(l->ui.messaggi(), QStringList{QStringLiteral("Tipo orario 2: numero ripetuto.")});
    }
};

// QTEST_MAIN creates the application and runs each private slot; the .moc include supplies the
// code that Q_OBJECT needs.
QTEST_MAIN(FinestraTipiOrarioQTest)
#include "FinestraTipiOrarioQTest.moc"
