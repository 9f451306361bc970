// Number reading and formatting: TestoInNumero, TestoNumerico, LeggiNumeroDigitato and
// FormattaNumero on any text. Input: the text, optionally followed by a NUL and a format
// pattern.
//
// Checked: TestoInNumero gives a finite number or the Overflow error, nothing else;
// TestoNumerico and LeggiNumeroDigitato never throw; a reading is always finite; a number
// formatted with fixed decimals (with and without thousands groups) reads back as the number
// shown, within half a unit of its last decimal (of the 15th significant digit for large
// values, as ArrotondaVia rounds).

#include "FuzzComune.h"

#include "platform/core/ErroreRun.h"
#include "platform/num/Formato.h"
#include "platform/num/Numeri.h"

#include <cmath>
#include <cstdint>

using namespace bv;
using bv::fuzz::Noto;
using bv::fuzz::Verifica;

namespace {

const SeparatoriNumero kItaliani{QLatin1Char(','), QLatin1Char('.')};
const SeparatoriNumero kInglesi{QLatin1Char('.'), QLatin1Char(',')};

void RiletturaFormato(double valore, const QString& formato, double mezzaUnita, const SeparatoriNumero& sep) {
    const QString testo = FormattaNumero(valore, formato, sep);
    const NumeroDigitato letto = LeggiNumeroDigitato(testo, sep);
    Verifica(letto.esito == NumeroDigitato::Numero, "numero formattato non riletto come numero",
             formato + QStringLiteral(" -> ") + testo);
    const double scarto = std::fabs(letto.valore - valore);
    // Rounding looks at the value's 15 significant digits (ArrotondaVia): beyond half a unit
    // of the pattern, the value may move by half a unit of its 15th digit.
    Verifica(scarto <= mezzaUnita * 1.000001 + std::fabs(valore) * 1e-14, "numero formattato riletto diverso",
             QString::number(valore, 'g', 17) + QStringLiteral(" ") + formato + QStringLiteral(" -> ") + testo +
                 QStringLiteral(" -> ") + QString::number(letto.valore, 'g', 17));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    QByteArray primo, secondo;
    fuzz::Dividi(QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n)), primo, secondo);
    const QString testo = QString::fromUtf8(primo);
    const QString formato = QString::fromUtf8(secondo).left(64);

    double valore = 0;
    bool fuori = false;
    try {
        valore = TestoInNumero(testo);
    } catch (const ErroreRun& e) {
        Verifica(e.numero() == err::Overflow, "TestoInNumero: errore diverso da Overflow", testo);
        fuori = true;
    }
    if (!fuori) Verifica(std::isfinite(valore), "TestoInNumero: valore non finito", testo);

    bool numerico = false;
    if (Noto("overflow")) {
        // Known fault: TestoNumerico lets TestoInNumero's Overflow escape.
        try {
            numerico = TestoNumerico(testo);
        } catch (const ErroreRun&) {
            return 0;
        }
    } else {
        numerico = TestoNumerico(testo); // a yes/no check: it must never throw
    }
    if (numerico && !fuori) {
        // The whole text is the number: the same reading without the blanks around it.
        Verifica(TestoInNumero(testo.trimmed()) == valore, "TestoNumerico e TestoInNumero discordi", testo);
    }

    for (const SeparatoriNumero& sep : {kItaliani, kInglesi}) {
        const NumeroDigitato letto = LeggiNumeroDigitato(testo, sep);
        Verifica(std::isfinite(letto.valore), "LeggiNumeroDigitato: valore non finito", testo);
        if (letto.esito == NumeroDigitato::Vuoto) Verifica(letto.valore == 0, "testo vuoto con un valore", testo);
    }

    // Formatting: any pattern on the number read, and a read-back of fixed patterns.
    if (!fuori) {
        (void)FormattaNumero(valore, formato, kItaliani);
        (void)FormattaNumero(-valore, formato, kInglesi);
        if (std::fabs(valore) < 1e15) {
            for (const SeparatoriNumero& sep : {kItaliani, kInglesi}) {
                RiletturaFormato(valore, QStringLiteral("0.000000"), 0.5e-6, sep);
                RiletturaFormato(valore, QStringLiteral("#,##0.00"), 0.005, sep);
                RiletturaFormato(valore, QStringLiteral("0"), 0.5, sep);
            }
        }
    }
    return 0;
}
