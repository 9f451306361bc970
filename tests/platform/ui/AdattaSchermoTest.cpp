// The frame of a window fitted into the available area of a screen.
#include "platform/ui/AdattaSchermo.h"

#include <gtest/gtest.h>

namespace {

using bv::ui::AdattaInterno;
using bv::ui::AdattaRettangolo;
using bv::ui::InternoIncorniciato;

// A 1366 x 768 screen with a task bar of 40 pixels at the bottom: 1366 x 728 available.
const QRect kDisponibile(0, 0, 1366, 728);

TEST(AdattaSchermo, FrameIsReducedAndMovedTheLeastIntoTheArea) {
    struct Caso {
        const char* nome;
        QRect cornice, atteso;
    };
    const Caso casi[] = {
        {"inside: unchanged", {100, 50, 800, 600}, {100, 50, 800, 600}},
        // Stored on a 1920 x 1080 screen: reduced to the area, the corner kept.
        {"larger than the screen", {0, 0, 1920, 1040}, {0, 0, 1366, 728}},
        // 900 wide from x 600 would end at 1499: moved left to 1366 - 900 = 466.
        {"beyond the right edge", {600, 100, 900, 500}, {466, 100, 900, 500}},
        // 700 high from y 200 would end at 899: moved up to 728 - 700 = 28.
        {"beyond the bottom", {10, 200, 900, 700}, {10, 28, 900, 700}},
        {"above and left of the area", {-50, -20, 400, 300}, {0, 0, 400, 300}},
        // Taller than the area and beyond it: as high as the area, at its top.
        {"taller and lower", {100, 300, 900, 1000}, {100, 0, 900, 728}},
    };
    for (const Caso& c : casi) EXPECT_EQ(AdattaRettangolo(c.cornice, kDisponibile), c.atteso) << c.nome;
}

TEST(AdattaSchermo, AreaOffTheOriginAndEmptyArea) {
    // A second screen to the right, 1280 x 1024 from x 1366.
    EXPECT_EQ(AdattaRettangolo({1300, 900, 1400, 300}, {1366, 0, 1280, 1024}), QRect(1366, 724, 1280, 300));
    EXPECT_EQ(AdattaRettangolo({5, 5, 100, 100}, QRect()), QRect(5, 5, 100, 100));
}

// The inside of a window with a title bar of 30 and borders of 4: the whole frame fits. A
// 900 x 700 inside at y 100 has a frame 908 x 734 > 728: the inside is 900 x 694 at y 30.
TEST(AdattaSchermo, InsideIsFittedWithItsFrame) {
    const QMargins bordi(4, 30, 4, 4);
    EXPECT_EQ(AdattaInterno({104, 100, 900, 700}, bordi, kDisponibile), QRect(104, 30, 900, 694));
    EXPECT_EQ(AdattaInterno({104, 130, 600, 400}, bordi, kDisponibile), QRect(104, 130, 600, 400));
}

// A framed window, its real margins known (a title bar of 37 and borders of 1, a frame 2
// wider and 38 higher than the inside): the whole frame lies within the 1366 x 728 area.
TEST(AdattaSchermo, FramedWindowLiesWithItsTitleBarInTheArea) {
    const QMargins bordi(1, 37, 1, 1);
    struct Caso {
        const char* nome;
        QRect interno;
        QPoint cornice;
        bool soloFuori;
        QRect atteso;
    };
    const Caso casi[] = {
        // The frame meant for (100, 0): the inside at (101, 37).
        {"at its place", {101, 37, 600, 500}, {100, 0}, false, {101, 37, 600, 500}},
        // The window system took the place meant for the frame as the inside's: the title bar
        // above the screen; the frame goes to (100, 0).
        {"placed as the inside", {100, 0, 600, 500}, {100, 0}, false, {101, 37, 600, 500}},
        // The place itself was computed with a smaller title bar than the real one: a frame 8
        // above the screen, exactly where it was placed; it comes down to the top.
        {"place above the screen", {101, 29, 600, 500}, {100, -8}, false, {101, 37, 600, 500}},
        {"place above the screen, only when off", {101, 29, 600, 500}, {100, -8}, true, {101, 37, 600, 500}},
        // Inside as high as the area: 728 - 38 = 690 of it fit, at the top.
        {"taller than the area with its frame", {101, 37, 600, 728}, {100, 0}, false, {101, 37, 600, 690}},
        // A frame within the area where the window system put it stays there, only when off.
        {"within the area, only when off", {301, 237, 600, 400}, {100, 0}, true, {301, 237, 600, 400}},
        // Beyond the bottom: moved up so that the bottom border is the area's last line.
        {"beyond the bottom, only when off", {301, 400, 600, 400}, {300, 363}, true, {301, 327, 600, 400}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(InternoIncorniciato(c.interno, bordi, c.cornice, kDisponibile, c.soloFuori), c.atteso) << c.nome;
    // No area known: the window stays.
    EXPECT_EQ(InternoIncorniciato({100, 0, 600, 500}, bordi, {100, -8}, QRect(), false), QRect(100, 0, 600, 500));
}

} // namespace
