// The prescriptions of the regional windows, assembled from the string table the install
// ships.
#include "verify/Prescrizioni.h"

#include "shell/TabellaStringhe.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

// Fixture that loads the shipped string table before every test; both the notes under test and the
// expected strings read it through T.
class Prescrizioni : public ::testing::Test {
protected:
    // The ASSERT stops the test before its body when the table cannot be loaded, so no test
    // compares against an absent table.
    void SetUp() override { ASSERT_TRUE(tabella.carica(QStringLiteral(BV_STAGE_DIR "/Bv410.str"))); }
    // A missing entry becomes a placeholder naming its number. Both sides of each comparison use
    // it, so a missing entry would still match; EveryEntryIsShipped checks presence separately.
    QString T(int n) const { return tabella.testo(n).value_or(QStringLiteral("<%1 mancante>").arg(n)); }
    // The callable captures this, so it is valid only while the fixture lives.
    TestoStringa testo() const {
        return [this](int n) { return T(n); };
    }
    TabellaStringhe tabella;
};

TEST_F(Prescrizioni, EveryEntryIsShipped) {
    std::vector<int> voci;
    // Nine entries, 1010 to 1090 in steps of ten.
    for (int n = 1010; n <= 1090; n += 10) voci.push_back(n);
    for (int n : {1051, 1052, 1061, 1062}) voci.push_back(n);
    for (int n : {1310, 1311, 1320, 1321, 1330, 1340, 1342, 1350, 1352, 1360, 1362, 1363, 1365, 1367, 1370, 1371, 1372,
                  1373, 1375, 1377, 1379})
        voci.push_back(n);
    for (int n = 1201; n <= 1234; ++n) voci.push_back(n);
    for (int n : {1240, 1241, 1242}) voci.push_back(n);
    for (int n : {1410, 1420, 1430, 1431, 1432, 1440, 1441, 1442, 1450, 1460, 1470, 1480, 1490, 1491, 1492})
        voci.push_back(n);
    // The count checks the list itself: 9 + 4 + 21 + 34 + 3 + 15 = 86.
    EXPECT_EQ(voci.size(), 86u);
    for (int n : voci) {
        ASSERT_TRUE(tabella.testo(n).has_value()) << n;
        // The notes put their own CRLF between entries, so a trailing newline in an entry would
        // appear in the result.
        EXPECT_FALSE(tabella.testo(n)->endsWith(QLatin1Char('\n'))) << n;
    }
    // Bullets only where the rule-4 entries carry their own.
    EXPECT_TRUE(T(1310).startsWith(QStringLiteral("•  ")));
    EXPECT_TRUE(T(1371).startsWith(QStringLiteral("    - ")));
    EXPECT_FALSE(T(1311).startsWith(QStringLiteral("•")));
    EXPECT_FALSE(T(1010).startsWith(QStringLiteral("•")));
    // The quoted entries keep their blanks at both ends.
    EXPECT_TRUE(T(1241).startsWith(QLatin1Char(' ')) && T(1241).endsWith(QLatin1Char(' ')));
}

TEST_F(Prescrizioni, Lombardia) {
    const QString crlf = QStringLiteral("\r\n");
    // Mode 1: each heading entry gets the bullet and each sub-entry "    - ". Sections are split
    // by a blank line (two CRLF), and the last has no trailing CRLF.
    EXPECT_EQ(NoteLombardia(1, QStringLiteral("E2"), testo()),
              QStringLiteral("•  ") + T(1050) + crlf + QStringLiteral("    - ") + T(1051) + crlf + QStringLiteral("    - ") +
                  T(1052) + crlf + crlf + QStringLiteral("•  ") + T(1060) + crlf + QStringLiteral("    - ") + T(1061) +
                  crlf + QStringLiteral("    - ") + T(1062) + crlf + crlf + QStringLiteral("•  ") + T(1070) + crlf + crlf +
                  QStringLiteral("•  ") + T(1080));
    // Mode 4 adds no prefixes, because entries 1310 and 1371 carry their own.
    EXPECT_EQ(NoteLombardia(4, QStringLiteral("A1"), testo()),
              T(1310) + crlf + T(1311) + crlf + crlf + T(1340) + crlf + crlf + T(1342));
    // Only the tail is compared: T(1330) plus four characters, which are the two CRLF of a blank
    // line.
    EXPECT_EQ(NoteLombardia(4, QStringLiteral("E3"), testo()).right(T(1330).size() + 4), crlf + crlf + T(1330));
    // Category F0 yields an empty string in both modes.
    EXPECT_EQ(NoteLombardia(1, QStringLiteral("F0"), testo()), QString());
    EXPECT_EQ(NoteLombardia(4, QStringLiteral("F0"), testo()), QString());
}

TEST_F(Prescrizioni, Piemonte) {
    const QString sep = QStringLiteral("\r\n\r\n"), b = QStringLiteral("•  ");
    // "i05", mode 1 (E.1): T1212 with its markers: @0 T1240, @1 T1241, @2 T1242, @9 the
    // coefficient.
    const QString atteso = b + QStringLiteral("%1è fatto obbligo%2caratterizzato da una conducibilità termica massima "
                                              "di%3avente una trasmittanza termica massima pari a: 1.163 [W/m²K].")
                                   .arg(T(1240), T(1241), T(1242));
    // The arg calls fill the markers in order: T(1240), then T(1241), then T(1242).
    EXPECT_EQ(Piem_Prescrizioni(QStringLiteral("i05"), QStringLiteral("E.1 (1)"), 0, QStringLiteral("1.163"), b, sep,
                                testo()),
              atteso);
    // "i01", mode 3 (E.4 other than a place of worship): "@6" becomes " centralizzato"; the
    // hot-water marker "@5" disappears; T1234 closes the notes of "i01".
    const QString i01 = Piem_Prescrizioni(QStringLiteral("i01"), QStringLiteral("E.4 (1)"), 0, QStringLiteral("0"), b, sep,
                                          testo());
    EXPECT_TRUE(i01.startsWith(b + T(1205))) << i01.toStdString();
    EXPECT_TRUE(i01.contains(QStringLiteral("impianto termico centralizzato che permetta")));
    EXPECT_TRUE(i01.endsWith(sep + b + T(1234)));
    EXPECT_FALSE(i01.contains(QLatin1Char('@')));
    // Mode 6 (place of worship) with its own replacement.
    EXPECT_TRUE(Piem_Prescrizioni(QStringLiteral("i02"), QStringLiteral("E.4 (2)"), 1, QString(), b, sep, testo())
                    .startsWith(b + QStringLiteral("E' auspicabile l'adozione di sistemi")));
    // Key "i09", and category E.8 in the next line, produce no notes.
    EXPECT_EQ(Piem_Prescrizioni(QStringLiteral("i09"), QStringLiteral("E.1 (1)"), 0, QString(), b, sep, testo()), QString());
    EXPECT_EQ(Piem_Prescrizioni(QStringLiteral("i01"), QStringLiteral("E.8"), 0, QString(), b, sep, testo()), QString());
    // The separate i02 list is three bulleted entries joined by the blank-line separator.
    EXPECT_EQ(Piem_Prescrizioni09(QStringLiteral("i02"), b, sep, testo()),
              b + T(1410) + sep + b + T(1450) + sep + b + T(1460));
    EXPECT_EQ(Piem_Prescrizioni09(QStringLiteral("i09"), b, sep, testo()), QString());
}

} // namespace
