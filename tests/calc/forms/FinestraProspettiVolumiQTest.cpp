// The elevations and volumes windows on a job as the system makes it and with rows of its own:
// what they show, and "Ricalcola" rebuilding them with the building program's routines.

#include "calc/forms/LavoroCalcoloProva.h"
#include "calc/forms/FinestraProspettiVolumi.h"

#include "common/IntestazioniTagliate.h"
#include "common/SchermoProva.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QtTest>

using namespace bv;
using bv::calc::FinestraProspettiVolumi;

class FinestraProspettiVolumiQTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::LavoroCalcolo> l;

    void Esegui(const char* sql) { QCOMPARE(l->Esegui(QString::fromUtf8(sql)), QString()); }

private slots:
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        QVERIFY(l->aperto);
    }
    void cleanup() { l.reset(); }

    void bothOpenOnANewJobAndFit() {
        for (auto vista : {FinestraProspettiVolumi::Vista::Prospetti, FinestraProspettiVolumi::Vista::Volumi}) {
            FinestraProspettiVolumi f(l->job, vista);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(f.frameGeometry()));
            QCOMPARE(f.Righe()->rowCount(), 0);
            // No column title is cut.
            const QStringList tagliate = test::IntestazioniNonIntere(&f);
            QVERIFY2(tagliate.isEmpty(), qPrintable(tagliate.join(QLatin1Char('\n'))));
        }
    }

    // Elevation rows stored are shown; the rooms hold no element, so the rebuild empties them.
    void elevationsShowAndRebuildFromTheRooms() {
        Esegui("INSERT INTO Descr_Prospetti (ID_PROSPETTO, NR_EDIFICIO, PROGR, DESCRIZIONE, TEMP_INT) "
               "VALUES (4, 1, 1, 'PROSPETTO : NORD', 20)");
        Esegui("INSERT INTO Prospetti (ID_PROSPETTO, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, ORIENTAMENTO, SUPERF_CALC, ID_OMBR) "
               "VALUES (4, 1, 'M', 3, 'N ', 12.5, 0)");
        FinestraProspettiVolumi f(l->job, FinestraProspettiVolumi::Vista::Prospetti);
        QCOMPARE(f.Righe()->rowCount(), 1);
        QCOMPARE(f.Righe()->item(0, 0)->text(), QStringLiteral("PROSPETTO : NORD"));
        QCOMPARE(f.Righe()->item(0, 3)->text(), QStringLiteral("M3"));
        QCOMPARE(f.Righe()->item(0, 5)->text(), QStringLiteral("12,50"));
        QCOMPARE(f.Ricalcola(), QString());
        QCOMPARE(f.Righe()->rowCount(), 0);
        QCOMPARE(db::LeggiNumero(l->job, QStringLiteral("SELECT COUNT(*) FROM Prospetti")), 0.0);
    }

    // Two zones at 20 °C: one global volume with their sums, and the building's totals.
    void volumesRebuildFromTheZones() {
        Esegui("INSERT INTO Zone (ID_ZONA, NR_ZONA, TEMP_INT, VOLUME_LORDO, VOLUME_NETTO, SUPERF_PIANTA_NETTA, SUPERF_PIANTA_LORDA) "
               "VALUES (1, 1, 20, 300, 240, 80, 90)");
        Esegui("INSERT INTO Zone (ID_ZONA, NR_ZONA, TEMP_INT, VOLUME_LORDO, VOLUME_NETTO, SUPERF_PIANTA_NETTA, SUPERF_PIANTA_LORDA) "
               "VALUES (2, 2, 20, 150.5, 120, 40, 45)");
        FinestraProspettiVolumi f(l->job, FinestraProspettiVolumi::Vista::Volumi);
        QCOMPARE(f.Ricalcola(), QString());
        QCOMPARE(f.Righe()->rowCount(), 1);
        QCOMPARE(f.Righe()->item(0, 1)->text(), QStringLiteral("VOLUME GLOBALE"));
        QCOMPARE(f.Righe()->item(0, 3)->text(), QStringLiteral("2"));
        QCOMPARE(f.Righe()->item(0, 4)->text(), QStringLiteral("450,50"));
        QCOMPARE(f.Totali()->item(0, 1)->text(), QStringLiteral("450,50"));
        QCOMPARE(f.Totali()->item(1, 1)->text(), QStringLiteral("360,00"));
        QCOMPARE(f.Totali()->item(3, 1)->text(), QStringLiteral("120,00"));
    }
};

int main(int argc, char** argv) { return EseguiSuSchermo<FinestraProspettiVolumiQTest>(1366, 728, argc, argv); }
#include "FinestraProspettiVolumiQTest.moc"
