// The fiscal code of natural persons, worked out by hand.
//
// Check character: the fifteen characters are numbered from 1; a character in an odd place
// counts by the odd table (0/A 1, 1/B 0, 2/C 5, 3/D 7, 4/E 9, 5/F 13, 6/G 15, 7/H 17, 8/I 19,
// 9/J 21, K 2, L 4, M 18, N 20, O 11, P 3, Q 6, R 8, S 12, T 14, U 16, V 10, W 22, X 25, Y 24,
// Z 23), one in an even place by its order (A..Z 0..25, digits their value); the letter is
// A + (sum modulo 26). Month letters ABCDEHLMPRST, January to December.
#include "report/relazione/CodiceFiscale.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

struct Persona {
    const char* cognome;
    const char* nome;
    QDate nascita;
    bool maschio;
    const char* comune;
    const char* atteso;
};

// Neri Paola, 15 March 1975, woman, code A001: NRE (consonants N, R, then the vowel E),
//   PLA (P, L, then A), 75, C (March), 15 + 40 = 55, A001.
//   N20 R17 E9 P15 L4 A0 7:17 5:5 C5 5:5 5:13 A0 0:1 0:0 1:0 = 111; 111 mod 26 = 7: H.
// Ferrè Gianfranco, 15 August 1944, man, Legnano E514: FRR (the accent changes nothing), the
//   name has six consonants G N F R N C: first, third and fourth GFR; 44, M (August), 15.
//   F13 R17 R8 G6 F13 R17 4:9 4:4 M18 1:1 5:13 E4 5:13 1:1 4:9 = 146; 146 mod 26 = 16: Q.
// Fo Ugo, 24 March 1926, man, Sangiano H872: a two-letter surname FO completed with X: FOX;
//   the name has one consonant G, then its vowels U O: GUO; 26, C, 24.
//   F13 O14 X25 G6 U16 O14 2:5 6:6 C5 2:2 4:9 H7 8:19 7:7 2:5 = 153; 153 mod 26 = 23: X.
// D'Amico Anna, 5 July 1990, woman, Roma H501: the apostrophe is left out: D M C; the name has
//   two consonants N N, then A: NNA; 90, L (July), 5 + 40 = 45.
//   D7 M12 C5 N13 N20 A0 9:21 0:0 L4 4:4 5:13 H7 5:13 0:0 1:0 = 119; 119 mod 26 = 15: P.
// De Luca Zoè, 31 December 2001, woman, Torino L219: the blank is left out: DLC; the accented
//   vowel counts as E: Z, then O, E: ZOE; 01, T (December), 31 + 40 = 71.
//   D7 L11 C5 Z25 O11 E4 0:1 1:1 T14 7:7 1:0 L11 2:5 1:1 9:21 = 124; 124 mod 26 = 20: U.
const Persona kPersone[] = {
    {"Neri", "Paola", QDate(1975, 3, 15), false, "A001", "NREPLA75C55A001H"},
    {"Ferrè", "Gianfranco", QDate(1944, 8, 15), true, "E514", "FRRGFR44M15E514Q"},
    {"Fo", "Ugo", QDate(1926, 3, 24), true, "H872", "FOXGUO26C24H872X"},
    {"D'Amico", "Anna", QDate(1990, 7, 5), false, "H501", "DMCNNA90L45H501P"},
    {"De Luca", "Zoè", QDate(2001, 12, 31), false, "L219", "DLCZOE01T71L219U"},
};

} // namespace

TEST(CodiceFiscale, CodesOfATableOfPeople) {
    for (const Persona& p : kPersone) {
        const QString cf = CalcolaCF(QString::fromUtf8(p.cognome), QString::fromUtf8(p.nome), p.nascita, p.maschio,
                                     QString::fromLatin1(p.comune));
        EXPECT_EQ(cf.toStdString(), p.atteso) << p.cognome;
        EXPECT_EQ(CarControlloCF(cf.left(15)), cf.right(1));
        EXPECT_TRUE(CodiceFiscaleCoerente(cf));
    }
}

TEST(CodiceFiscale, SurnameAndNameParts) {
    const struct {
        const char* testo;
        bool nome;
        const char* atteso;
    } casi[] = {
        {"Gianfranco", true, "GFR"},  // four consonants or more: first, third, fourth
        {"Fo", false, "FOX"},         // short surname completed with X
        {"Rossi", false, "RSS"},      // three consonants, vowels unused
        {"Luca", true, "LCU"},        // two consonants, then the first vowel
        {"Ia", true, "IAX"},          // vowels only
        {"Dell'Acqua", false, "DLL"}, // apostrophe left out
        {"Nicolò", false, "NCL"},
    };
    for (const auto& c : casi) {
        const QString t = QString::fromUtf8(c.testo);
        EXPECT_EQ((c.nome ? ParteNomeCF(t) : ParteCognomeCF(t)).toStdString(), c.atteso) << c.testo;
    }
}

TEST(CodiceFiscale, WrongCheckCharacterAndLowerCase) {
    EXPECT_TRUE(CodiceFiscaleCoerente(QStringLiteral("nreplA75c55a001h")));  // compared in capitals
    EXPECT_FALSE(CodiceFiscaleCoerente(QStringLiteral("NREPLA75C55A001K")));
    EXPECT_FALSE(CodiceFiscaleCoerente(QStringLiteral("NREPLA75C55")));      // too short to carry a check character
    EXPECT_TRUE(CodiceFiscaleCoerente(QString()));                            // nothing typed, nothing wrong
    EXPECT_EQ(CarControlloCF(QStringLiteral("NREPLA75C55")), QString());
}
