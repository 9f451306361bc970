// A text holding a number beyond the range of double is not a number to format: it is shown
// as it is, never as an error.
#include "report/rtf/FormatoClassico.h"

#include <gtest/gtest.h>

using namespace bv::rtf;

TEST(FormatoClassicoFuoriIntervallo, IlTestoResta) {
    for (const char* testo : {"1e999", "1,5E400", "-2e308"}) {
        SCOPED_TRACE(testo);
        QString risultato;
        EXPECT_NO_THROW(risultato = FormatoClassico(QVariant(QString::fromLatin1(testo)), QStringLiteral("0.00")));
        EXPECT_EQ(risultato, QString::fromLatin1(testo));
    }
    // A number in range is formatted: 1,5E3 is 1500.
    EXPECT_EQ(FormatoClassico(QVariant(QStringLiteral("1,5E3")), QStringLiteral("0.00")), QStringLiteral("1500,00"));
}
