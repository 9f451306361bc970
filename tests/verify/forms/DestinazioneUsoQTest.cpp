// The use of the zone ("Destinazione d'uso") in the regional windows of Emilia-Romagna and
// Piemonte, on the verification job with the user library as the install ships it, each
// window shown at the size it opens: the caption and the whole description of the use are on
// the screen, however long the description.
#include "RegionaliProva.h"
#include "platform/controls/ItemEditor.h"
#include "verify/forms/VerificheRegionali.h"

#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

#include <memory>

using namespace bv;

class DestinazioneUsoQTest : public QObject {
    Q_OBJECT
private slots:
    void theUseIsShownWhole_data() {
        QTest::addColumn<int>("norma");
        QTest::addColumn<QString>("categoria");
        QTest::newRow("Emilia-Romagna 2008, uso residenziale") << 2 << "E.1 (1)";
        QTest::newRow("Emilia-Romagna 2010, uso dalla libreria") << 6 << "E.1 (1)";
        QTest::newRow("Emilia-Romagna 2010, uso commerciale") << 6 << "E.5";
        QTest::newRow("Piemonte 2007") << 3 << "E.1 (1)";
        QTest::newRow("Piemonte 2009") << 5 << "E.1 (1)";
        QTest::newRow("Piemonte 2009, uso commerciale") << 5 << "E.5";
    }
    void theUseIsShownWhole() {
        QFETCH(int, norma);
        QFETCH(QString, categoria);
        QString errore;
        auto lavoro = test::LavoroRegionale(norma, errore);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        QCOMPARE(lavoro->Esegui(QStringLiteral("UPDATE Zone SET Categ_DPR412='%1'").arg(categoria)), QString());
        QCOMPARE(lavoro->Esegui(QStringLiteral("UPDATE Dati_Edificio SET Categ_DPR412='%1'").arg(categoria)), QString());
        std::unique_ptr<ItemEditor> f(FinestraRegionale(lavoro->app, norma));
        QVERIFY(f);
        f->show();
        f->OpenItem();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTest::qWait(0);
        QLabel* didascalia = nullptr;
        for (QLabel* l : f->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Destinazione d'uso")) didascalia = l;
        QVERIFY(didascalia && didascalia->isVisible());
        QVERIFY(didascalia->width() >= didascalia->sizeHint().width());
        auto* uso = f->findChild<QLabel*>(QStringLiteral("lblNL_Uso"));
        QVERIFY(uso && uso->isVisible());
        QVERIFY(!uso->text().isEmpty());
        // The whole text, on as many lines as the label's width asks, within the label.
        const QRect area = uso->contentsRect();
        const QRect testo = QFontMetrics(uso->font()).boundingRect(QRect(0, 0, area.width(), 10000), Qt::TextWordWrap, uso->text());
        QVERIFY2(testo.width() <= area.width() && testo.height() <= area.height(),
                 qPrintable(QStringLiteral("%1 in %2x%3").arg(uso->text()).arg(area.width()).arg(area.height())));
        // Within the window.
        QVERIFY(f->rect().contains(QRect(uso->mapTo(f.get(), QPoint(0, 0)), uso->size())));
        f->SetUpdated(false);
        f->close();
    }
};

QTEST_MAIN(DestinazioneUsoQTest)
#include "DestinazioneUsoQTest.moc"
