// Numbers beyond the range of double: the classic reading raises Overflow, the checks and the
// exception-free reading never throw.
#include "platform/core/ErroreRun.h"
#include "platform/num/Numeri.h"

#include <gtest/gtest.h>

using namespace bv;

TEST(NumeriFuoriIntervallo, ControlliEDLetturaSenzaEccezioni) {
    struct Caso {
        const char* testo;
        bool inIntervallo;
        double valore; // the reading when in range
    };
    const Caso casi[] = {
        {"1e999", false, 0},
        {"1,5E400", false, 0},
        {"-2e308", false, 0},
        {"  1.234,5e400 ", false, 0},
        {"1e-999", true, 0},                           // too small to tell from 0
        {"1,7976931348623157e308", true, 1.7976931348623157e308}, // the largest double
        {"-1,5E3", true, -1500},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        const QString testo = QString::fromUtf8(c.testo);
        bool numerico = true;
        EXPECT_NO_THROW(numerico = TestoNumerico(testo));
        EXPECT_EQ(numerico, c.inIntervallo);
        double v = -1;
        EXPECT_EQ(TestoInNumero(testo, v), c.inIntervallo);
        EXPECT_EQ(v, c.valore);
        if (c.inIntervallo) EXPECT_EQ(TestoInNumero(testo), c.valore);
        else EXPECT_THROW(TestoInNumero(testo), ErroreRun);
    }
}
