// Each kind of figure printed with its one number of decimals: the results page's two for an
// index and its limit, one for an efficiency and its limit, whole units for an energy, two for
// a surface and a volume; half away from zero, no thousands grouping, "n.d." when missing.
#include "platform/num/Figure.h"
#include "platform/num/Formato.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace bv;

TEST(Figure, EachKindWithItsDecimals) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    struct Caso { Figura f; double v; const char* atteso; };
    const Caso casi[] = {
        {Figura::Indice, 78.7, "78,70"},           {Figura::Indice, 78.685, "78,69"},
        {Figura::LimiteIndice, 91.70785, "91,71"}, {Figura::Rendimento, 74.7441, "74,7"},
        {Figura::Rendimento, 88, "88,0"},          {Figura::LimiteRendimento, 79.1406, "79,1"},
        {Figura::Energia, 4633.93, "4634"},        {Figura::Energia, 30361.4, "30361"},
        {Figura::Energia, 12.5, "13"},             {Figura::Superficie, 400, "400,00"},
        {Figura::Volume, 1234.567, "1234,57"},     {Figura::Indice, -0.001, "0,00"},
    };
    for (const Caso& c : casi) EXPECT_EQ(FormattaFigura(c.f, c.v), QString::fromLatin1(c.atteso)) << c.v;
    EXPECT_EQ(FormatoFigura(Figura::Indice), QStringLiteral("0.00"));
    EXPECT_EQ(FormatoFigura(Figura::Rendimento), QStringLiteral("0.0"));
    EXPECT_EQ(FormatoFigura(Figura::Energia), QStringLiteral("0"));
}

TEST(Figure, AMissingFigureIsNotAvailable) {
    EXPECT_EQ(FormattaFigura(Figura::Indice, std::optional<double>()), NonDisponibile());
    EXPECT_EQ(FormattaFigura(Figura::Energia, std::numeric_limits<double>::quiet_NaN()), NonDisponibile());
    EXPECT_EQ(FormattaFigura(Figura::Volume, std::optional<double>(std::numeric_limits<double>::infinity())), NonDisponibile());
}

// A value beside its limit: where both read the same at their decimals though they differ, both
// with the fewest more decimals (four at most) that show the difference, whatever side it
// falls; otherwise as the pattern prints them.
TEST(Figure, ValueAndLimitReadApartWhereTheyDiffer) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    struct Caso {
        std::optional<double> v, l;
        const char* formato;
        const char *valore, *limite;
    };
    const Caso casi[] = {
        {68.8808, 68.9031, "0.0", "68,88", "68,90"},      // both 68,9 at one decimal
        {68.9031, 68.8808, "0.0", "68,90", "68,88"},
        {74.7441, 79.1406, "0.0", "74,7", "79,1"},        // the first decimal tells them apart
        {34.0, 34.0, "0.00", "34,00", "34,00"},           // equal: as the pattern prints them
        {34.001, 34.0, "0.00", "34,001", "34,000"},
        {33.99951, 34.0, "0.00", "33,9995", "34,0000"},  // 34,00 and 34,000 alike
        {0.18, 0.180004, "0.0#", "0,180000", "0,180004"},
        {68.9, 68.9000001, "0.0", "68,9", "68,9"},        // beyond four more decimals: as printed
        {4633.6, 4634.4, "0", "4633,6", "4634,4"},        // whole units: one decimal
        {std::nullopt, 68.9, "0.0", "n.d.", "68,9"},
        {68.9, std::nullopt, "0.0", "68,9", "n.d."},
    };
    for (const Caso& c : casi) {
        const FigureAffiancate t = FormattaAffiancate(c.v, c.l, QString::fromLatin1(c.formato));
        EXPECT_EQ(t.valore, QString::fromLatin1(c.valore)) << c.valore;
        EXPECT_EQ(t.limite, QString::fromLatin1(c.limite)) << c.limite;
    }
    // By kind: an efficiency and its limit at one decimal, an index and its limit at two.
    EXPECT_EQ(FormattaAffiancate(Figura::Rendimento, 68.8808, 68.9031).valore, QStringLiteral("68,88"));
    EXPECT_EQ(FormattaAffiancate(Figura::Indice, 41.254, 41.2549).limite, QStringLiteral("41,255"));
}
