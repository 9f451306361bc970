// The wheel over a page that scrolls: a drop-down list it passes over keeps its value and the
// page scrolls; once the list has the focus, the wheel changes it.

#include "platform/ui/forms/Rotella.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

class RotellaQTest : public QObject {
    Q_OBJECT

    static void Rotella(QWidget* w, int passi) {
        const QPointF centro(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(centro, w->mapToGlobal(centro), QPoint(), QPoint(0, -120 * passi), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

private slots:
    void laListaSenzaFuocoNonCambiaELaPaginaScorre() {
        QScrollArea pagina;
        auto* contenuto = new QWidget;
        auto* l = new QVBoxLayout(contenuto);
        auto* campo = new QLineEdit; // where the focus is
        l->addWidget(campo);
        auto* lista = new QComboBox;
        lista->addItems({QStringLiteral("D.Lgs. 311"), QStringLiteral("DPR 59"), QStringLiteral("DM 26/6/2015")});
        l->addWidget(lista);
        l->addSpacing(2000);
        pagina.setWidget(contenuto);
        pagina.resize(300, 200);
        bv::ui::RotellaSoloConFuoco(contenuto);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        campo->setFocus();
        QTRY_VERIFY(campo->hasFocus());

        Rotella(lista, 1);
        QCOMPARE(lista->currentIndex(), 0);
        QVERIFY(pagina.verticalScrollBar()->value() > 0);

        lista->setFocus();
        QTRY_VERIFY(lista->hasFocus());
        Rotella(lista, 1);
        QCOMPARE(lista->currentIndex(), 1);
    }
};

QTEST_MAIN(RotellaQTest)
#include "RotellaQTest.moc"
