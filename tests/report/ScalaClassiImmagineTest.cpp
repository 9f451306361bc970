/*
 * Checks the drawing of a class scale: where each band sits and how wide it is, its colour from
 * green to red, the image size, and that a dark arrow marks the band of the given class only. The
 * suite creates a QGuiApplication once, only if none exists, so that images with text can be
 * drawn. The helpers probe a pixel inside each band's arrow and treat it as dark when all three
 * channels are below 80.
 */
#include "report/relazione/ScalaClassiImmagine.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace bv {
namespace {

const QStringList kOttoClassi = {QStringLiteral("A+"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                 QStringLiteral("D"),  QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G")};

class ScalaClassiImmagineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            // Static because QGuiApplication keeps references to argc and argv for as long as it
            // lives.
            static int argc = 1;
            static char nome[] = "ScalaClassiImmagineTest";
            static char* argv[] = {nome, nullptr};
            applicazioneScala = new QGuiApplication(argc, argv);
        }
    }
    // Deletes only what SetUpTestSuite created; when an application already existed the pointer
    // stays null and the delete does nothing.
    static void TearDownTestSuite() {
        delete applicazioneScala;
        applicazioneScala = nullptr;
    }
    static inline QGuiApplication* applicazioneScala = nullptr;

    // A point inside the arrow's body at the height of band `i` (clear of its text).
    static QPoint CorpoFreccia(int i) {
        const QRectF r = FrecciaScalaClassi(i, 8).boundingRect();
        // Three px left of the arrow's right edge and two px below its top, so the pixel lands on
        // the body and not on antialiased edges.
        return QPoint(static_cast<int>(r.right()) - 3, static_cast<int>(r.top()) + 2);
    }
    static bool Scuro(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }
};

TEST_F(ScalaClassiImmagineTest, BandsGrowDownwardsFromGreenToRed) {
    // Eight bands 26 px high every 30 px from y = 8, 90 px long growing by 22 px.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const QRectF b = BandaScalaClassi(i, 8);
        // For i = 7: top 8 + 210 = 218, width 90 + 154 = 244, the same 210 and 244 summed in the
        // image size below.
        EXPECT_DOUBLE_EQ(b.top(), 8 + 30.0 * i);
        EXPECT_DOUBLE_EQ(b.height(), 26);
        EXPECT_DOUBLE_EQ(b.width(), 90 + 22.0 * i);
    }
    EXPECT_EQ(ColoreScalaClassi(0, 8).hsvHue(), 120);
    EXPECT_EQ(ColoreScalaClassi(7, 8).hsvHue(), 0);
    // 8 + 244 + 16 + 150 + 8 wide; 8 + 210 + 26 + 8 high.
    EXPECT_EQ(DimensioniScalaClassi(8), QSize(426, 252));
}

TEST_F(ScalaClassiImmagineTest, TheArrowStandsAtTheBandOfTheClassOnly) {
    for (int classe : {0, 3, 7}) {
        SCOPED_TRACE(classe);
        const QImage img = ImmagineScalaClassi({kOttoClassi, classe, QStringLiteral("85,3")});
        for (int i = 0; i < 8; ++i) EXPECT_EQ(Scuro(img.pixel(CorpoFreccia(i))), i == classe) << "band " << i;
        // The band itself carries its colour (a pixel right of its label).
        const QRectF b = BandaScalaClassi(classe, 8);
        EXPECT_EQ(QColor(img.pixel(static_cast<int>(b.right()) - 3, static_cast<int>(b.center().y()))).rgb(),
                  ColoreScalaClassi(classe, 8).rgb());
    }
}

TEST_F(ScalaClassiImmagineTest, AnUnknownClassPointsAtNoBand) {
    // No class, -1, and 8 (one past the last of eight bands) must all leave every band without an
    // arrow.
    for (const std::optional<int>& classe : {std::optional<int>(), std::optional<int>(-1), std::optional<int>(8)}) {
        const QImage img = ImmagineScalaClassi({kOttoClassi, classe, QStringLiteral("n.d.")});
        for (int i = 0; i < 8; ++i) EXPECT_FALSE(Scuro(img.pixel(CorpoFreccia(i)))) << "band " << i;
    }
}

} // namespace
} // namespace bv
