#pragma once
// Types the twelve monthly mean temperatures and vapour pressures into the monthly climate
// grid that is about to open (as the user types them: cell by cell, one decimal) and
// confirms it with OK.

#include "platform/num/Formato.h"
#include "site/forms/frmV10DettClima.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace bv::test {

inline void DigitaMesiAllApertura(QObject* contesto, const double (&tmed)[12], const double (&pvap)[12]) {
    QTimer::singleShot(0, contesto, [&tmed, &pvap] {
        auto* g = qobject_cast<frmV10DettClima*>(QApplication::activeModalWidget());
        QVERIFY(g);
        int righe = 0;
        for (int r = 0; r < g->grdClima->rowCount(); ++r) {
            const QString descr = g->grdClima->item(r, 0)->text();
            const double* valori = descr == QLatin1String("Temp. medie")     ? tmed
                                   : descr == QLatin1String("Press. vapore") ? pvap
                                                                             : nullptr;
            if (!valori) continue;
            ++righe;
            for (int m = 0; m < 12; ++m) {
                g->grdClima->setCurrentCell(r, 1 + m);
                g->grdClima->item(r, 1 + m)->setText(FormattaNumero(valori[m], QStringLiteral("0.0")));
            }
        }
        QCOMPARE(righe, 2);
        QTest::mouseClick(g->cmdOK, Qt::LeftButton);
    });
}

} // namespace bv::test
