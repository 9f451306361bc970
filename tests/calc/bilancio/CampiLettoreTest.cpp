// The element rows' orientation codes read from their bytes give what the text reading gives.

#include "calc/bilancio/Bilancio.h"
#include "calc/bilancio/CampiLettore.h"

#include <gtest/gtest.h>

#include <string>

namespace bv::calc::bilancio::test {
namespace {

TEST(CampiLettore, EveryShortCodeReadsAsTheTextReadingReadsIt) {
    // Every code of one or two printable ASCII characters, and the empty one: the nine
    // orientations in any letter case, -1 for everything else.
    std::vector<std::string> codici{""};
    for (char a = ' '; a <= '~'; ++a) {
        codici.emplace_back(1, a);
        for (char b = ' '; b <= '~'; ++b) codici.push_back(std::string{a, b});
    }
    int riconosciuti = 0;
    for (const std::string& c : codici) {
        const int atteso = LeggiOrientamento(QString::fromLatin1(c.data(), static_cast<qsizetype>(c.size())));
        EXPECT_EQ(campi::OrientamentoAscii(c), atteso) << c;
        riconosciuti += atteso >= 0 ? 1 : 0;
    }
    // N, E, S, O in two cases each; NE, SE, SO, NO, OR in four.
    EXPECT_EQ(riconosciuti, 4 * 2 + 5 * 4);
    EXPECT_EQ(campi::OrientamentoAscii("se"), OrSE);
    EXPECT_EQ(campi::OrientamentoAscii("Or"), OrOrizzontale);
    EXPECT_EQ(campi::OrientamentoAscii("NNE"), -1);
}

} // namespace
} // namespace bv::calc::bilancio::test
