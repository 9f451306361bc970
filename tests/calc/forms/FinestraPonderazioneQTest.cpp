// The weighting window on a job as the system makes it and on a job with two structures: what
// it shows (an empty weight is one never given), what it writes, what it refuses.

#include "calc/forms/LavoroCalcoloProva.h"
#include "calc/forms/FinestraPonderazione.h"

#include "common/SchermoProva.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QtTest>

using namespace bv;
using bv::calc::FinestraPonderazione;

class FinestraPonderazioneQTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::LavoroCalcolo> l;

    QVariant Valore(const QString& sql) { return l->Valore(sql); }
    void Esegui(const char* sql) { QCOMPARE(l->Esegui(QString::fromUtf8(sql)), QString()); }

private slots:
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        QVERIFY(l->aperto);
    }
    void cleanup() { l.reset(); }

    void newJobOpensEmptyAndFits() {
        FinestraPonderazione f(l->job);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(f.frameGeometry()));
        QCOMPARE(f.Strutture()->rowCount(), 0);
        QCOMPARE(f.Fattore()->text(), QString());
        QCOMPARE(f.Salva(), QString());
        QVERIFY(Valore(QStringLiteral("SELECT FATT_RIPROP_QD FROM Dati_Edificio")).isNull());
    }

    void weightsLandInTheirStructures() {
        Esegui("INSERT INTO StrOpache (Codice, TipoStr, NumStr, Descr, Uccr, Ponder) VALUES (7, 'M', 1, 'Muro', 0.345, NULL)");
        Esegui("INSERT INTO StrOpache (Codice, TipoStr, NumStr, Descr, Uccr, Ponder) VALUES (9, 'S', 2, 'Tetto', NULL, 0.8)");
        FinestraPonderazione f(l->job);
        QTableWidget* t = f.Strutture();
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->item(0, 0)->text(), QStringLiteral("M1"));
        QCOMPARE(t->item(0, 2)->text(), QStringLiteral("0,345"));
        QCOMPARE(t->item(0, 3)->text(), QString());
        QCOMPARE(t->item(1, 2)->text(), QStringLiteral("n.d."));
        QCOMPARE(t->item(1, 3)->text(), QStringLiteral("0,8"));
        QVERIFY(!(t->item(0, 2)->flags() & Qt::ItemIsEditable));

        // A weight of 0 or a word is refused and nothing is written.
        for (const char* sbagliato : {"0", "molto"}) {
            t->item(0, 3)->setText(QStringLiteral("1,1"));
            t->item(1, 3)->setText(QString::fromLatin1(sbagliato));
            QVERIFY(!f.Salva().isEmpty());
            QVERIFY(Valore(QStringLiteral("SELECT Ponder FROM StrOpache WHERE Codice=7")).isNull());
        }
        t->item(1, 3)->setText(QString());
        f.Fattore()->setText(QStringLiteral("1,2"));
        QCOMPARE(f.Salva(), QString());
        QCOMPARE(Valore(QStringLiteral("SELECT Ponder FROM StrOpache WHERE Codice=7")).toDouble(), 1.1);
        QVERIFY(Valore(QStringLiteral("SELECT Ponder FROM StrOpache WHERE Codice=9")).isNull());
        QCOMPARE(Valore(QStringLiteral("SELECT FATT_RIPROP_QD FROM Dati_Edificio")).toDouble(), 1.2);
    }
};

int main(int argc, char** argv) { return EseguiSuSchermo<FinestraPonderazioneQTest>(1366, 728, argc, argv); }
#include "FinestraPonderazioneQTest.moc"
