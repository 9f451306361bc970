// Numbers typed in fields, read with the user's separators.
#include "platform/num/Formato.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

struct Caso {
    const char* testo;
    NumeroDigitato::Esito esito;
    double valore;
};

void Verifica(const Caso& c, const SeparatoriNumero& sep) {
    const NumeroDigitato n = LeggiNumeroDigitato(QString::fromUtf8(c.testo), sep);
    EXPECT_EQ(n.esito, c.esito) << c.testo;
    EXPECT_DOUBLE_EQ(n.valore, c.valore) << c.testo;
}

} // namespace

// Italian separators: decimal ',' and thousands '.'. A point that cannot be a thousands
// separator is a decimal point; one that could be both is ambiguous, read as thousands.
TEST(NumeroDigitato, ItalianSeparators) {
    const SeparatoriNumero it{QLatin1Char(','), QLatin1Char('.')};
    const Caso casi[] = {
        {"", NumeroDigitato::Vuoto, 0},
        {"   ", NumeroDigitato::Vuoto, 0},
        {"20", NumeroDigitato::Numero, 20},
        {" -5 ", NumeroDigitato::Numero, -5},
        {"+3", NumeroDigitato::Numero, 3},
        {"1,5", NumeroDigitato::Numero, 1.5},
        {",5", NumeroDigitato::Numero, 0.5},
        {"5,", NumeroDigitato::Numero, 5},
        {"1.5", NumeroDigitato::Numero, 1.5},       // a group has three digits: a decimal point
        {"0.25", NumeroDigitato::Numero, 0.25},
        {"0.125", NumeroDigitato::Numero, 0.125},   // no group starts with 0
        {"20.1234", NumeroDigitato::Numero, 20.1234},
        {"1.234,5", NumeroDigitato::Numero, 1234.5},
        {"1.234.567", NumeroDigitato::Numero, 1234567},
        {"1.234", NumeroDigitato::Ambiguo, 1234},
        {"-12.345", NumeroDigitato::Ambiguo, -12345},
        {"1,5E3", NumeroDigitato::Numero, 1500},
        {"2e-2", NumeroDigitato::Numero, 0.02},
        {"venti", NumeroDigitato::NonNumerico, 0},
        {"20 °C", NumeroDigitato::NonNumerico, 0},
        {"-", NumeroDigitato::NonNumerico, 0},
        {",", NumeroDigitato::NonNumerico, 0},
        {"1,2,3", NumeroDigitato::NonNumerico, 0},
        {"1,234.5", NumeroDigitato::NonNumerico, 0}, // decimal comma before a point
        {"12.34.5", NumeroDigitato::NonNumerico, 0},
        {"3e", NumeroDigitato::NonNumerico, 0},
        {"1e999", NumeroDigitato::FuoriIntervallo, 0}, // refused with its own message
    };
    for (const Caso& c : casi) Verifica(c, it);
}

// The same rule with a point as decimal separator and a comma grouping thousands.
TEST(NumeroDigitato, EnglishSeparators) {
    const SeparatoriNumero en{QLatin1Char('.'), QLatin1Char(',')};
    const Caso casi[] = {
        {"1.5", NumeroDigitato::Numero, 1.5},
        {"1,5", NumeroDigitato::Numero, 1.5},
        {"1,234.5", NumeroDigitato::Numero, 1234.5},
        {"1,234", NumeroDigitato::Ambiguo, 1234},
        {"1.234", NumeroDigitato::Numero, 1.234},
        {"1.234,5", NumeroDigitato::NonNumerico, 0},
    };
    for (const Caso& c : casi) Verifica(c, en);
}

// A separator that groups with a blank (as some locales do) leaves both '.' and ',' free to
// be the decimal separator.
TEST(NumeroDigitato, BlankGroupSeparator) {
    const SeparatoriNumero fr{QLatin1Char(','), QChar(0x202F)};
    Verifica({"1.234", NumeroDigitato::Numero, 1.234}, fr);
    Verifica({"1,234", NumeroDigitato::Numero, 1.234}, fr);
    Verifica({"1.234.567", NumeroDigitato::NonNumerico, 0}, fr);
}

// What FormattaNumero shows reads back as the number shown.
TEST(NumeroDigitato, FormattedTextReadsBack) {
    const SeparatoriNumero it{QLatin1Char(','), QLatin1Char('.')};
    for (const double v : {0.0, -5.0, 1234.5, 1234567.0, 0.001})
        for (const char* formato : {"0.0", "#,##0.00", "0.000", ""}) {
            const QString testo = FormattaNumero(v, QString::fromLatin1(formato), it);
            const NumeroDigitato n = LeggiNumeroDigitato(testo, it);
            EXPECT_NEAR(n.valore, v, 0.0051) << testo.toStdString();
        }
}
