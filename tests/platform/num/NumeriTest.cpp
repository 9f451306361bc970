#include "platform/core/ErroreRun.h"
#include "platform/num/Formato.h"
#include "platform/num/Numeri.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bv;

TEST(TestoInNumero, TabellaDeiCasi) {
    struct Caso {
        const char* testo;
        double atteso;
    };
    const Caso casi[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-", 0},
        {",", 0},
        {"1,5", 1.5},          // typed by a user
        {"1.5", 1.5},          // read from a settings file
        {"1.234,5", 1234.5},
        {"1,234.5", 1234.5},
        {"1.234.567", 1234567},
        {"1.234.567,89", 1234567.89},
        {"1.234", 1.234},      // a single separator is decimal
        {"20 °C", 20},
        {"  -3,25", -3.25},
        {"+7", 7},
        {"\u22124,5", -4.5},   // minus sign
        {",5", 0.5},
        {"-.5", -0.5},
        {"5,", 5},
        {"12abc", 12},
        {"1,5E3", 1500},
        {"2e-2", 0.02},
        {"3e", 3},
        {"3 EUR", 3},
        {"0012", 12},
        {"8580", 8580},
        {"1e-400", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_DOUBLE_EQ(TestoInNumero(QString::fromUtf8(c.testo)), c.atteso);
    }
    EXPECT_FALSE(std::signbit(TestoInNumero(QStringLiteral("-0"))));
}

TEST(TestoInNumero, FuoriScalaEErroreDiOverflow) {
    try {
        TestoInNumero(QStringLiteral("1e400"));
        FAIL() << "nessun errore";
    } catch (const ErroreRun& e) {
        EXPECT_EQ(e.numero(), err::Overflow);
    }
}

TEST(TestoInNumero, TestoNumericoSoloSeTuttoENumero) {
    EXPECT_TRUE(TestoNumerico(QStringLiteral(" 1,5 ")));
    EXPECT_TRUE(TestoNumerico(QStringLiteral("1.234,5")));
    EXPECT_FALSE(TestoNumerico(QStringLiteral("20 °C")));
    EXPECT_FALSE(TestoNumerico(QStringLiteral("")));
    EXPECT_FALSE(TestoNumerico(QStringLiteral("abc")));
    EXPECT_FALSE(TestoNumerico(QStringLiteral("3e")));
}

TEST(Testi, TagliaNulEPosUltimo) {
    EXPECT_EQ(TagliaNul(QString::fromUtf16(u"Bv310\0\0xx", 9)), QStringLiteral("Bv310"));
    EXPECT_EQ(TagliaNul(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(PosUltimo(QStringLiteral("a\\b\\c"), QStringLiteral("\\")), 4);
    EXPECT_EQ(PosUltimo(QStringLiteral("abc"), QStringLiteral("x")), 0);
    EXPECT_EQ(PosUltimo(QStringLiteral("abc"), QString()), 0);
    EXPECT_EQ(PosUltimo(QStringLiteral("aXbx"), QStringLiteral("X"), Qt::CaseInsensitive), 4);
}

TEST(Interpola, LineareEdEstremiCoincidenti) {
    // The surface limit of the efficiency table: y50 + (Su - 50) * (y200 - y50) / 150.
    EXPECT_DOUBLE_EQ(Interpola(100, 50, 200, 10, 7.5), 10 - 50 * 2.5 / 150);
    EXPECT_DOUBLE_EQ(Interpola(50, 50, 200, 10, 7.5), 10);
    EXPECT_DOUBLE_EQ(Interpola(200, 50, 200, 10, 7.5), 7.5);
    EXPECT_DOUBLE_EQ(Interpola(41, 40, 40, 3, 9), 3); // same latitude class: no division by zero
    EXPECT_DOUBLE_EQ(Interpola(250, 50, 200, 10, 7.5), 10 - 200 * 2.5 / 150);
}

TEST(InterpolaTabella, BilineareETenutaAgliEstremi) {
    // Row 0: x axis (S/V); column 0: y axis (degree days).
    const TabellaNumeri t = {
        {0, 0.2, 0.9},
        {600, 10, 45},
        {900, 15, 60},
        {3000, 40, 110},
    };
    // Corners.
    EXPECT_DOUBLE_EQ(InterpolaTabella(0.2, 600, t), 10);
    EXPECT_DOUBLE_EQ(InterpolaTabella(0.9, 3000, t), 110);
    // Midway in x at y = 600: (10 + 45) / 2.
    EXPECT_DOUBLE_EQ(InterpolaTabella(0.55, 600, t), 27.5);
    // x = 0.55, y = 750: rows 600 and 900 at half: (27.5 + 37.5) / 2 = 32.5.
    EXPECT_DOUBLE_EQ(InterpolaTabella(0.55, 750, t), 32.5);
    // y = 1950 lies half way between 900 and 3000; x = 0.2: 15 + 0.5 * 25 = 27.5.
    EXPECT_DOUBLE_EQ(InterpolaTabella(0.2, 1950, t), 27.5);
    // Outside the axes: the nearest end holds.
    EXPECT_DOUBLE_EQ(InterpolaTabella(0.9, 4000, t), 110);
    EXPECT_DOUBLE_EQ(InterpolaTabella(0.1, 500, t), 10);
    EXPECT_DOUBLE_EQ(InterpolaTabella(2.0, 750, t), (45 + 60) / 2.0);
}

TEST(InterpolaTabella, AssiDecrescentiETabelleMalformate) {
    const TabellaNumeri discendente = {
        {0, 10, 0},
        {1, 100, 0},
        {0, 200, 100},
    };
    // x = 5 half way; y = 0.5 half way: rows give 50 and 150 -> 100.
    EXPECT_DOUBLE_EQ(InterpolaTabella(5, 0.5, discendente), 100);
    EXPECT_DOUBLE_EQ(InterpolaTabella(5, 0.5, TabellaNumeri{}), 0);
    EXPECT_DOUBLE_EQ(InterpolaTabella(5, 0.5, TabellaNumeri{{0, 1, 2}, {1, 3}}), 0);
    const TabellaNumeri unaColonna = {{0, 7}, {1, 2}, {3, 4}};
    EXPECT_DOUBLE_EQ(InterpolaTabella(100, 2, unaColonna), 3);
}

TEST(Numeri, PiccoleFunzioni) {
    EXPECT_EQ(Massimo(2, 3), 3);
    EXPECT_EQ(Minimo(2, 3), 2);
    EXPECT_EQ(Massimo(Minimo(140, 100), 0), 100);
    EXPECT_NEAR(PiGreco(), 3.14159265358979, 1e-14);
    EXPECT_DOUBLE_EQ(GradiDecimali(45, 30), 45.5);
    EXPECT_DOUBLE_EQ(GradiDecimali(7, 41, 24), 7 + 41 / 60.0 + 24 / 3600.0);
    EXPECT_DOUBLE_EQ(GradiDecimali(-45, 30), -45.5);
    EXPECT_DOUBLE_EQ(GradiDecimali(0, -30), -0.5);
    EXPECT_DOUBLE_EQ(Log10(1000), 3);
    EXPECT_DOUBLE_EQ(Log10(400), 2.6020599913279625);
    EXPECT_EQ(Log10(0), 0);
    EXPECT_EQ(Log10(-5), 0);
}

TEST(FormattaNumero, ModelliConSeparatoriItaliani) {
    const SeparatoriNumero it{QLatin1Char(','), QLatin1Char('.')};
    struct Caso {
        double valore;
        const char* formato;
        const char* atteso;
    };
    const Caso casi[] = {
        {2.675, "0.00", "2,68"},
        {0.125, "0.00", "0,13"},
        {-0.125, "0.00", "-0,13"},
        {1 / (28 * 0.0344), "0.000", "1,038"}, // 1.03820...
        {1234.56, "#,##0.0", "1.234,6"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {999.96, "#,##0.0", "1.000,0"},
        {12, "0", "12"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "#.##", ",5"},
        {3, "0.##", "3"},
        {3.1, "0.##", "3,1"},
        {-0.001, "0.00", "0,00"},
        {7, "000", "007"},
        {0.256, "0.0%", "25,6%"},
        {5, "0.00 \"m\"", "5,00 m"},
        {-4, "0.0;(0.0)", "(4,0)"},
        {0, "0.0;(0.0);\"zero\"", "zero"},
        {0.5, "", "0,5"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.valore << " " << c.formato);
        EXPECT_EQ(FormattaNumero(c.valore, QString::fromUtf8(c.formato), it), QString::fromUtf8(c.atteso));
    }
}

TEST(FormattaNumero, SeparatoriImpostatiPerIlProgramma) {
    ImpostaSeparatori({QLatin1Char('.'), QLatin1Char(',')});
    EXPECT_EQ(FormattaNumero(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    EXPECT_EQ(FormattaNumero(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1.234,50"));
}

// A value that may be missing: "n.d." when it is missing or not a finite number (an infinity
// or a NaN is no value computed), else the pattern. 1234.5 with "#,##0.0": Italian "1.234,5";
// with the separators of the program set to '.' decimal and ',' thousands, "1,234.5".
TEST(FormattaNumero, ValoreMancanteNonDisponibile) {
    const SeparatoriNumero it{QLatin1Char(','), QLatin1Char('.')};
    const QString formato = QStringLiteral("#,##0.0");
    EXPECT_EQ(NonDisponibile(), QStringLiteral("n.d."));
    for (const std::optional<double> mancante :
         {std::optional<double>(), std::optional<double>(std::nan("")), std::optional<double>(HUGE_VAL),
          std::optional<double>(-HUGE_VAL)})
        EXPECT_EQ(FormattaNd(mancante, formato, it), QStringLiteral("n.d."));
    EXPECT_EQ(FormattaNd(1234.5, formato, it), QStringLiteral("1.234,5"));
    EXPECT_EQ(FormattaNd(0.0, QStringLiteral("0.00"), it), QStringLiteral("0,00"));
    ImpostaSeparatori({QLatin1Char('.'), QLatin1Char(',')});
    EXPECT_EQ(FormattaNd(1234.5, formato), QStringLiteral("1,234.5"));
    EXPECT_EQ(FormattaNd(std::nullopt, formato), QStringLiteral("n.d."));
    ImpostaSeparatori(it);
    EXPECT_EQ(FormattaNd(1234.5, formato), QStringLiteral("1.234,5"));
}

// With a number of decimals the pages and documents print the Italian notation whatever the
// program's separators: thousands grouped unless asked otherwise, halves away from zero, no
// minus sign on a value that rounds to zero, "n.d." for what is not a finite number.
TEST(FormattaNumero, DecimaliFissiInNotazioneItaliana) {
    ImpostaSeparatori({QLatin1Char('.'), QLatin1Char(',')});
    const struct {
        std::optional<double> v;
        int decimali;
        bool raggruppa;
        const char* atteso;
    } casi[] = {
        {1234.5, 2, true, "1.234,50"},   {1234.5, 1, false, "1234,5"}, {999.9, 1, false, "999,9"},
        {1234567.0, 0, true, "1.234.567"}, {0.125, 2, true, "0,13"},  {-2.25, 1, true, "-2,3"},
        {-0.001, 2, true, "0,00"},       {std::nullopt, 2, true, "n.d."}, {HUGE_VAL, 1, false, "n.d."},
        {std::nan(""), 0, true, "n.d."},
    };
    for (const auto& c : casi) EXPECT_EQ(FormattaNd(c.v, c.decimali, c.raggruppa), QString::fromLatin1(c.atteso));
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
}
