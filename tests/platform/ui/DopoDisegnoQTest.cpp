// Work put off until a window's first paint: run once after that paint, run anyway when no
// paint comes in time, never run for a window already gone.

#include "platform/ui/DopoDisegno.h"

#include <QElapsedTimer>
#include <QWidget>
#include <QtTest>

#include <memory>

using bv::ui::DopoPrimoDisegno;

class DopoDisegnoQTest : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterTheFirstPaint() {
        QWidget finestra;
        finestra.resize(200, 100);
        int volte = 0;
        bool dipinta = false;
        DopoPrimoDisegno(&finestra, [&] {
            ++volte;
            dipinta = finestra.isVisible();
        }, 60000);
        QCOMPARE(volte, 0);
        finestra.show();
        QTRY_COMPARE_WITH_TIMEOUT(volte, 1, 5000);
        QVERIFY(dipinta);
        finestra.update();
        finestra.repaint();
        QTest::qWait(50);
        QCOMPARE(volte, 1);
    }

    void runsAnywayWhenNoPaintComes() {
        QWidget finestra; // never shown
        int volte = 0;
        DopoPrimoDisegno(&finestra, [&] { ++volte; }, 30);
        QTRY_COMPARE_WITH_TIMEOUT(volte, 1, 5000);
        QTest::qWait(50);
        QCOMPARE(volte, 1);
    }

    void nothingRunsForAWindowGone() {
        int volte = 0;
        {
            auto finestra = std::make_unique<QWidget>();
            DopoPrimoDisegno(finestra.get(), [&] { ++volte; }, 10);
        }
        QTest::qWait(80);
        QCOMPARE(volte, 0);
    }
};

QTEST_MAIN(DopoDisegnoQTest)
#include "DopoDisegnoQTest.moc"
