// The text and number routines of the CENED 2008 file, as tables of cases worked out by hand.
#include "export/Cened2008Testo.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Inside the export's namespace, so that its names are found before any other test's in a
// unity batch.
namespace bv::cened2008 {
namespace {

struct CasoNumero {
    double valore;
    const char* formato;
    const char* atteso;
};

TEST(Cened2008Num, DecimaliFissiConPuntoSenzaSeparatoreDelleMigliaia) {
    // The value is taken in single precision at its shortest decimal form, then rounded half
    // away from zero at the pattern's last decimal.
    const CasoNumero casi[] = {
        {3.14159, "0.00", "3.14"},
        {0, "0.000", "0.000"},
        {1234.5678, "0.0", "1234.6"},   // single 1234.5677..., shortest form 1234.5677 -> 1234.6
        {1234567.0, "0", "1234567"},    // never a thousands separator
        {0.45, "0.0", "0.5"},           // single 0.44999999 is read as 0.45: a tie, away from zero
        {2.675, "0.00", "2.68"},
        {-1.25, "0.0", "-1.3"},
        {-0.001, "0.00", "0.00"},       // no "-0.00"
        {0.1, "0.00000", "0.10000"},
        {0.000049, "0.0000", "0.0000"},
        {0.00005, "0.0000", "0.0001"},
        {16777217.0, "0", "16777216"},  // 2^24 + 1 is not a single: the nearest single is 2^24
        {8.559028, "0.00000", "8.55903"},
        {99.5, "0", "100"},
    };
    for (const CasoNumero& c : casi)
        EXPECT_EQ(Cened_Num(c.valore, QString::fromLatin1(c.formato)), QString::fromLatin1(c.atteso))
            << c.valore << " " << c.formato;
}

TEST(Cened2008Num, PuntoAncheConLeImpostazioniItaliane) {
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(Cened_Num(3.14159, QStringLiteral("0.00")), QStringLiteral("3.14"));
    EXPECT_EQ(Cened_Num(1234.5678, QStringLiteral("0.0")), QStringLiteral("1234.6"));
    QLocale::setDefault(prima);
}

TEST(Cened2008Num, UnValoreCheNonENumeroLasciaVuoto) {
    EXPECT_EQ(Cened_Num(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("0.00")), QString());
    EXPECT_EQ(Cened_Num(std::numeric_limits<double>::infinity(), QStringLiteral("0")), QString());
    EXPECT_EQ(Cened_Num(1e300, QStringLiteral("0")), QString());  // beyond a single
}

struct CasoTesto {
    const char16_t* testo;
    int max;
    const char16_t* atteso;
};

TEST(Cened2008Testo, TaglioPoiCaratteriSpeciali) {
    const CasoTesto casi[] = {
        {u"Rossi & Figli <srl>", 50, u"Rossi &amp; Figli &lt;srl&gt;"},
        {u"D'Angelo Maria", 27, u"D`Angelo Maria"},
        // 60 characters cut to 27.
        {u"123456789012345678901234567890123456789012345678901234567890", 27, u"123456789012345678901234567"},
        // Cut first, escaped afterwards: the result is longer than the limit.
        {u"A&B", 2, u"A&amp;"},
        {u"<<", 1, u"&lt;"},
        {u"Detto \"il Moro\"", 0, u"Detto \"il Moro\""},  // quotes stay; 0: no cut
        {u"Citt\u00e0 di Cant\u00f9", 5, u"Citt\u00e0"},
        // A character outside the basic plane counts as one and is never split.
        {u"a\U0001F600b", 2, u"a\U0001F600"},
        {u"", 27, u""},
    };
    for (const CasoTesto& c : casi)
        EXPECT_EQ(Cened_Testo(QString::fromUtf16(c.testo), c.max), QString::fromUtf16(c.atteso))
            << QString::fromUtf16(c.testo).toStdString();
}

TEST(Cened2008Testo, SoloTreCaratteriPerIValoriScrittiTalQuali) {
    EXPECT_EQ(EscapeXml(QStringLiteral("Reggio nell'Emilia & <x>")), QStringLiteral("Reggio nell'Emilia &amp; &lt;x&gt;"));
}

struct CasoComune {
    const char16_t* nome;
    const char16_t* atteso;
};

TEST(Cened2008NomeComune, MaiuscolePreposizioniElisioniEAccenti) {
    const CasoComune casi[] = {
        {u"CANTU'", u"Cant\u00f9"},
        {u"VEDANO AL LAMBRO", u"Vedano al Lambro"},
        {u"CASSANO D'ADDA", u"Cassano d`Adda"},
        {u"CASTELLO SOPRA LAGO", u"Castello sopra Lago"},
        {u"MONTE SOPRA", u"Monte Sopra"},
        {u"SAN DONA' DI PIAVE", u"San Don\u00e0 di Piave"},
        {u"TRESCORE BALNEARIO", u"Trescore Balneario"},
        {u"CAPRINO BERGAMASCO", u"Caprino Bergamasco"},
        {u"SOTTO IL MONTE GIOVANNI XXIII", u"Sotto il Monte Giovanni Xxiii"},
        {u"ALME' CON VILLA", u"Alm\u00e8 con Villa"},
        {u"L'AQUILA", u"L`Aquila"},                              // not an elision of the list
        {u"VILLA DE' CONTI", u"Villa de` Conti"},                // "de'" alone keeps its apostrophe
        {u"CORNATE DELL'ADDA", u"Cornate dell`Adda"},
        {u"PONTE SULL'OGLIO", u"Ponte sull`Oglio"},
        {u"CUSANO MILANINO", u"Cusano Milanino"},
        {u"milano", u"Milano"},
        {u"", u""},
    };
    for (const CasoComune& c : casi)
        EXPECT_EQ(Cened_NomeComune(QString::fromUtf16(c.nome)), QString::fromUtf16(c.atteso))
            << QString::fromUtf16(c.nome).toStdString();
}

TEST(Cened2008SeekItem, PrimaRigaDiTipoIdEOrientamento) {
    // [field][row]: kind, id, orientation.
    const QList<QVariantList> t{
        {QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("m")},
        {1, 1, 1, 2, 2},
        {QStringLiteral("S"), QVariant(), QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N")},
    };
    EXPECT_EQ(SeekItem(t, QStringLiteral("M"), 1, QStringLiteral("S")), 0);
    EXPECT_EQ(SeekItem(t, QStringLiteral("M"), 1, QString()), 1);   // Null reads ""
    EXPECT_EQ(SeekItem(t, QStringLiteral("F"), 1, QStringLiteral("S")), 2);
    EXPECT_EQ(SeekItem(t, QStringLiteral("m"), 2, QStringLiteral("N")), 4);  // case-sensitive
    EXPECT_EQ(SeekItem(t, QStringLiteral("M"), 2, QStringLiteral("n")), -1);
    EXPECT_EQ(SeekItem(t, QStringLiteral("M"), 3, QStringLiteral("N")), -1);
    EXPECT_EQ(SeekItem({}, QStringLiteral("M"), 1, QString()), -1);
}

TEST(Cened2008Byte, Latin1ConRiferimentiNumericiFuoriDalLatin1) {
    int tolti = -1;
    const QByteArray b = Cened_Byte(QStringLiteral("Societ\u00e0 \u20ac 5 \u2019x\u2019 \u2013 a\u0001b\r\n\U0001F600"), &tolti);
    EXPECT_EQ(b, QByteArray("Societ\xe0 &#8364; 5 &#8217;x&#8217; &#8211; ab\r\n&#128512;"));
    EXPECT_EQ(tolti, 1);
    // A lone surrogate and U+FFFF are not XML characters.
    QString s = QStringLiteral("a");
    s.append(QChar(0xD800));
    s.append(QChar(0xFFFF));
    s.append(QLatin1Char('b'));
    EXPECT_EQ(Cened_Byte(s, &tolti), QByteArray("ab"));
    EXPECT_EQ(tolti, 2);
}

// A long text whose references take more room than its characters: every character kept, in order.
TEST(Cened2008Byte, TestoLungoDiRiferimentiEdiLettere) {
    QString s;
    QByteArray atteso;
    for (int i = 0; i < 3000; ++i) {
        s += i % 3 == 0 ? QStringLiteral("x\u20ac") : QStringLiteral("\u2019\u2013");
        atteso += i % 3 == 0 ? QByteArray("x&#8364;") : QByteArray("&#8217;&#8211;");
    }
    s += QStringLiteral("\u00e8\r\n");
    atteso += "\xe8\r\n";
    int tolti = -1;
    EXPECT_EQ(Cened_Byte(s, &tolti), atteso);
    EXPECT_EQ(tolti, 0);
    EXPECT_EQ(Cened_Byte(QString(), &tolti), QByteArray());
    EXPECT_EQ(tolti, 0);
}

} // namespace
} // namespace bv::cened2008
