// The ground-data tab of a floor toward the ground shows the section of each case, drawn from
// the pictures of the staged install (the job is the empty-job master as shipped).

#include "envelope/forms/frmI21Str.h"
#include "envelope/forms/support/LavoroStrutture.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/ItemEditor.h"

#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QtTest>
#include <memory>

using namespace bv;

class ImmaginiGroundQTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::LavoroStrutture> lavoro;

private slots:
    void init() {
        lavoro = std::make_unique<test::LavoroStrutture>(false);
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        // The picture folder of the install as shipped.
        lavoro->app.PathImage = QStringLiteral(BV_STAGE_DIR) + QStringLiteral("/Immagini/");
    }
    void cleanup() { lavoro.reset(); }

    void everyGroundCaseShowsItsSection() {
        frmI21Str f(lavoro->app, lavoro->motore, QStringLiteral("P"));
        f.OpType = OpNuovo;
        f.show();
        f.OpenItem();
        f.txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("G"));
        struct Caso {
            int scheda;
            int isolamento; // edge-insulation position of the slab on ground
            const char* immagine;
        };
        const Caso casi[] = {{0, 0, "G_APP_N"}, {0, 1, "G_APP_O"}, {0, 2, "G_APP_V"}, {1, 0, "G_AER"}, {2, 0, "G_INT"}};
        QList<QImage> figure;
        for (const Caso& c : casi) {
            if (c.scheda == 0) f.cboForm[ScelteStruttura::Posizione_Iso]->setCurrentIndex(c.isolamento);
            emit f.tabOpz->tabBarClicked(c.scheda);
            QCOMPARE(f.ImmagineGround(), QString::fromLatin1(c.immagine));
            const QPixmap figura = f.imgGround->pixmap();
            QVERIFY2(!figura.isNull(), c.immagine);
            QVERIFY(f.imgGround->text().isEmpty());
            QVERIFY(figura.width() >= 300);
            // Each case its own section.
            for (const QImage& altra : figure) QVERIFY(altra != figura.toImage());
            figure << figura.toImage();
        }
    }
};

QTEST_MAIN(ImmaginiGroundQTest)
#include "ImmaginiGroundQTest.moc"
