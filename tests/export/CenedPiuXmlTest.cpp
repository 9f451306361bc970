// The writer of the CENED+ file: number forms, text escaping, the bytes of a line, the element
// stack, and the temporary file beside the target (nothing in the folder until the file is
// complete; the file-in-use question; failures named in Italian).
#include "export/CenedPiuXml.h"

#include "platform/ui/UiScriptata.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>

using namespace bv;
using namespace bv::esporta;

namespace {

QStringList ContenutoCartella(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray LeggiFile(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<non leggibile>");
}

} // namespace

TEST(CenedPiuNumero, Forms) {
    struct Caso {
        double valore;
        int decimali;
        const char* atteso;
    };
    const Caso casi[] = {
        {12.5, 3, "12.5"},       // trailing zeros go
        {120, 0, "120"},         // whole numbers keep their zeros and take no point
        {12.0, 1, "12"},         // a whole value after rounding: no ".0"
        {0.0004, 3, "0"},        // rounds to zero
        {-0.0004, 3, "0"},       // no "-0"
        {2.5, 0, "2"},           // half to even
        {3.5, 0, "4"},
        {0.125, 2, "0.12"},
        {0.135, 2, "0.14"},
        {9.02, 1, "9"},          // 20 - 18.3 x 15 / 25 of the surrounding-zone example
        {11.765, 1, "11.8"},     // 20 + 0.45 x (1.7 - 20): not a tie at one decimal
        {-5, 0, "-5"},
        {-12.25, 1, "-12.2"},
        {1234567, 0, "1234567"},
        {123456789, 0, "123456792"}, // single precision: the nearest float, a whole number written whole, no exponent
        {0.1, 1, "0.1"},         // the shortest text of the float, not 0.100000001
        {1e-7, SenzaArrotondamento, "0.0000001"}, // never an exponent
        {1.005, -1, "1.005"},    // not rounded: the single-precision value as it reads back
        {1.005, SenzaArrotondamento | 2, "1.005"},
        {1.005, 2, "1"},         // 1.005 rounded half to even at two decimals (judged as the decimal tie)
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TestoNumeroCenedPiu(c.valore, c.decimali), QString::fromLatin1(c.atteso))
            << c.valore << " / " << c.decimali;
    EXPECT_EQ(TestoNumeroCenedPiu(std::nan(""), 2), QString());
}

TEST(CenedPiuNumero, NoCommaWhateverTheLocale) {
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const char* c = std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
    EXPECT_EQ(TestoNumeroCenedPiu(1234.5, 1), QStringLiteral("1234.5"));
    EXPECT_EQ(TestoNumeroCenedPiu(-0.75, 2), QStringLiteral("-0.75"));
    if (c) std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(prima);
}

TEST(CenedPiuTesto, Escaping) {
    struct Caso {
        QString valore;
        QString atteso;
    };
    const Caso casi[] = {
        {QStringLiteral("A & B <1>"), QStringLiteral("A &amp; B &lt;1&gt;")},
        {QStringLiteral("l'edificio \"nuovo\""), QStringLiteral("l'edificio \"nuovo\"")}, // quotes stay
        {QStringLiteral("&amp;"), QStringLiteral("&amp;amp;")},                              // escaped once more
        {QStringLiteral("a\x01" "b\x1f" "c"), QStringLiteral("abc")},                        // not allowed in XML 1.0
        {QStringLiteral("riga\tuno\nriga due"), QStringLiteral("riga\tuno\nriga due")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a&#13;\nb")},
        {QString(QChar(0xD800)) + QStringLiteral("x"), QStringLiteral("x")}, // unpaired surrogate
        {QStringLiteral("€ l’edificio"), QStringLiteral("€ l’edificio")},
        {QString(), QString()},
    };
    for (const Caso& c : casi) EXPECT_EQ(TestoElementoCenedPiu(c.valore), c.atteso) << c.valore.toStdString();
}

TEST(CenedPiuTesto, LineBytes) {
    EXPECT_EQ(RigaCenedPiu(QStringLiteral("Città")), QByteArray::fromHex("43697474C3A00D0A"));
    EXPECT_EQ(RigaCenedPiu(QStringLiteral("°")), QByteArray::fromHex("C2B00D0A"));
    // The real characters in UTF-8, not the control codes of a single-byte code page.
    EXPECT_EQ(RigaCenedPiu(QStringLiteral("€’")), QByteArray::fromHex("E282ACE280990D0A"));
}

class ScrittoreFile : public ::testing::Test {
protected:
    QString Bersaglio() const { return cartella.filePath(QStringLiteral("Casa - CENED+ Edificio.xml")); }
    QTemporaryDir cartella;
    ui::UiScriptata ui;
};

TEST_F(ScrittoreFile, LinesStackAndLeaves) {
    {
        ScrittoreCenedPiu x(Bersaglio());
        x.Riga(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        x.Apri(QStringLiteral("dati"));
        x.Apri(QStringLiteral("software"));
        x.Voce(QStringLiteral("nome"), QString());
        x.Voce(QStringLiteral("descrizione"), QStringLiteral("A & B <1>"));
        x.Numero(QStringLiteral("t"), 12.5, 3);
        x.Numero(QStringLiteral("u"), std::nullopt, 1);
        x.Intero(QStringLiteral("n"), 120);
        EXPECT_EQ(x.Aperti(), 2);
        x.Chiudi();
        x.Chiudi();
        // Nothing in the folder but the file being written, under no visible name.
        for (const QString& n : ContenutoCartella(cartella.path())) EXPECT_TRUE(n.startsWith(QLatin1Char('.'))) << n.toStdString();
        x.Conferma();
    }
    EXPECT_EQ(LeggiFile(Bersaglio()), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                             "<dati>\r\n<software>\r\n<nome />\r\n"
                                             "<descrizione>A &amp; B &lt;1&gt;</descrizione>\r\n"
                                             "<t>12.5</t>\r\n<u />\r\n<n>120</n>\r\n"
                                             "</software>\r\n</dati>\r\n"));
    EXPECT_EQ(ContenutoCartella(cartella.path()), QStringList{QStringLiteral("Casa - CENED+ Edificio.xml")});
}

TEST_F(ScrittoreFile, LeafTextsAsUtf8Bytes) {
    // Each text as the file must hold it, the UTF-8 bytes written out by hand.
    struct Caso {
        QString valore;
        QByteArray atteso;
    };
    const QString lungo = QString(300, QLatin1Char('a'));
    const Caso casi[] = {
        {QStringLiteral("Città"), "<v>Citt\xC3\xA0</v>\r\n"},
        {QStringLiteral("€ & <1>"), "<v>\xE2\x82\xAC &amp; &lt;1&gt;</v>\r\n"},
        {QString::fromUcs4(U"\U0001F600"), "<v>\xF0\x9F\x98\x80</v>\r\n"},               // a pair of surrogates
        {QString(QChar(0xDC00)) + QChar(0xD800), "<v />\r\n"},                                // unpaired: dropped
        {QStringLiteral("a") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("b"), "<v>ab</v>\r\n"}, // not characters
        {QStringLiteral("\x01\x1f"), "<v />\r\n"},                                            // only controls: empty
        {QStringLiteral("a\r\n\tb\x7f"), "<v>a&#13;\n\tb\x7f</v>\r\n"},
        {lungo, "<v>" + lungo.toLatin1() + "</v>\r\n"},
        {lungo + QStringLiteral("&"), "<v>" + lungo.toLatin1() + "&amp;</v>\r\n"},
    };
    for (const Caso& c : casi) {
        {
            ScrittoreCenedPiu x(Bersaglio());
            x.Voce(QLatin1StringView("v"), c.valore);
            x.Conferma();
        }
        EXPECT_EQ(LeggiFile(Bersaglio()), c.atteso) << c.valore.toStdString();
    }
}

TEST_F(ScrittoreFile, UnconfirmedLeavesNothingAndOldFileAsItWas) {
    QFile vecchio(Bersaglio());
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    vecchio.close();
    {
        ScrittoreCenedPiu x(Bersaglio());
        x.Apri(QStringLiteral("dati"));
        for (int i = 0; i < 20000; ++i) x.Voce(QStringLiteral("riga"), QStringLiteral("abcdefghij")); // beyond the buffer
    }
    EXPECT_EQ(LeggiFile(Bersaglio()), QByteArray("vecchio"));
    EXPECT_EQ(ContenutoCartella(cartella.path()), QStringList{QStringLiteral("Casa - CENED+ Edificio.xml")});
}

TEST_F(ScrittoreFile, IncompleteDocumentIsNotPutInPlace) {
    try {
        ScrittoreCenedPiu x(Bersaglio());
        x.Apri(QStringLiteral("dati"));
        x.Conferma();
        FAIL() << "confirmed with an open element";
    } catch (const ErroreRun& e) {
        EXPECT_TRUE(e.descrizione().contains(QStringLiteral("dati"))) << e.descrizione().toStdString();
    }
    EXPECT_TRUE(ContenutoCartella(cartella.path()).isEmpty());
    ScrittoreCenedPiu y(Bersaglio());
    EXPECT_THROW(y.Chiudi(), ErroreRun);
}

TEST_F(ScrittoreFile, ExistingFileReplaced) {
    QFile vecchio(Bersaglio());
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio contenuto piu lungo del nuovo");
    vecchio.close();
    ScrittoreCenedPiu x(Bersaglio());
    x.Voce(QStringLiteral("a"), QStringLiteral("b"));
    x.Conferma();
    EXPECT_EQ(LeggiFile(Bersaglio()), QByteArray("<a>b</a>\r\n"));
}

TEST_F(ScrittoreFile, FileInUseAsksRetryOrCancel) {
    // A folder in the target's place cannot be replaced: the classic error 75, which the
    // writer treats as a file in use.
    ASSERT_TRUE(QDir(cartella.path()).mkdir(QStringLiteral("Casa - CENED+ Edificio.xml")));
    ui.rispondi(ui::Riprova);
    ui.rispondi(ui::Annulla);
    EXPECT_THROW(ScrittoreCenedPiu x(Bersaglio()), EsportazioneAnnullata);
    const QList<ui::EventoUi> domande = ui.eventi(ui::EventoUi::Domanda);
    ASSERT_EQ(domande.size(), 2);
    EXPECT_EQ(domande[0].testo,
              QStringLiteral("Errore 75 (Il file è in uso). Chiudere l'applicazione che lo stà usando e riprovare"));
    EXPECT_EQ(domande[0].icona, QLatin1Char('x'));
    EXPECT_TRUE(ui.risposteEsaurite());
    EXPECT_EQ(ContenutoCartella(cartella.path()), QStringList{QStringLiteral("Casa - CENED+ Edificio.xml")});
}

TEST_F(ScrittoreFile, MissingFolderNamedInItalian) {
    try {
        ScrittoreCenedPiu x(cartella.filePath(QStringLiteral("manca/file.xml")));
        FAIL() << "a file in a missing folder";
    } catch (const ErroreRun& e) {
        EXPECT_EQ(e.numero(), err::PercorsoNonTrovato);
        EXPECT_EQ(e.descrizione(), QStringLiteral("Impossibile trovare il percorso"));
    }
    EXPECT_TRUE(ui.eventi().isEmpty());
}
