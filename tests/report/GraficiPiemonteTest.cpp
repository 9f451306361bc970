// The pictures of the Piemonte certificate page: the class scale with the arrow at the zone's
// class (GR.Classi) and the forest bar with the label of the zone's yearly CO2 in hectares
// (GR.Bosco), on the verification job of the report tests (RelazioneFixture.h), its third zone
// never computed. Both are finished RTF pictures the engine inserts as they are; without the
// value, no arrow or label and "n.d.".
#include "report/RelazioneFixture.h"

#include "report/relazione/AttestatoPiemonte.h"
#include "report/relazione/BoscoImmagine.h"
#include "report/relazione/RelazionePiemonte.h"
#include "report/relazione/ScalaClassiImmagine.h"

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

using namespace bv;
using namespace bv::test;

namespace {

class GraficiPiemonte : public RelazioneTest {
protected:
    // The pictures are drawn with text: the GUI application the program always has.
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nome[] = "GraficiPiemonteTest";
            static char* argv[] = {nome, nullptr};
            applicazioneGrafici = new QGuiApplication(argc, argv);
        }
    }
    static void TearDownTestSuite() {
        delete applicazioneGrafici;
        applicazioneGrafici = nullptr;
    }
    static inline QGuiApplication* applicazioneGrafici = nullptr;

    void SetUp() override {
        ASSERT_TRUE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
        RelazioneTest::SetUp();
        if (HasFatalFailure()) return;
        // The results at the reference municipality of zone 1; zone 3 never computed.
        Esegui("UPDATE Rendimenti SET NL_Qs=50400, NL_Qw=6048, NL_Qp=0 WHERE ID_ZONA=1");
        Esegui("UPDATE Rendimenti SET NL_Qs=NULL, NL_Qw=NULL, NL_Qp=NULL WHERE ID_ZONA=3");
        Esegui("UPDATE Calcoli SET NormaL=5");
        Ricarica();
    }

    // The zone made the zone being written, as the certificate writer does (with the class it
    // computes), or only its row as the current zone row.
    void Zona(long id, bool comeCertificato) {
        sessione->Stato = StatoRelazione();
        sessione->Stato.TipoRelazione = -3;
        const std::vector<RecordDati> zone = ZoneAttestatoPiem(p->Job(), static_cast<int>(id), static_cast<int>(id));
        ASSERT_EQ(zone.size(), 1u);
        sessione->Verifica = DatiVerifica();
        sessione->VerificaCaricata = false;
        if (comeCertificato) PreparaZonaAttestatoPiem(*sessione, zone.front(), 5);
        else sessione->Stato.RsZona = zone.front();
    }
    // The placeholder's answer as the picture it holds; the answer must be RTF to insert as
    // it is (ready false).
    QImage Immagine(const char* nome) {
        QString n = QString::fromLatin1(nome);
        bool formatta = true;
        const QString v = sessione->RtfSubstLink_RT(n, formatta);
        EXPECT_FALSE(formatta) << nome;
        EXPECT_TRUE(v.startsWith(QLatin1String("{\\pict\\pngblip"))) << v.left(40).toStdString();
        EXPECT_TRUE(v.endsWith(QLatin1Char('}')));
        QByteArray hex = v.mid(v.indexOf(QLatin1String("\r\n"))).toLatin1();
        hex.replace("\r\n", "");
        hex.chop(1);
        return QImage::fromData(QByteArray::fromHex(hex), "PNG");
    }

};

bool Scuro(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }
bool Blu(QRgb c) { return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) > 200; }
bool Bianco(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; }

// The bands of the eight Piemonte classes whose arrow body is drawn (a point of the body
// clear of its text).
QList<int> BandeConFreccia(const QImage& img) {
    QList<int> bande;
    for (int i = 0; i < 8; ++i) {
        const QRectF r = FrecciaScalaClassi(i, 8).boundingRect();
        if (Scuro(img.pixel(static_cast<int>(r.right()) - 3, static_cast<int>(r.top()) + 2))) bande.append(i);
    }
    return bande;
}
// Dark pixels (the text "n.d.") where the arrows stand.
bool TestoDoveLeFrecce(const QImage& img) {
    const QRectF zona = FrecciaScalaClassi(0, 8).boundingRect().united(FrecciaScalaClassi(7, 8).boundingRect());
    for (int x = static_cast<int>(zona.left()); x < static_cast<int>(zona.right()); ++x)
        for (int y = static_cast<int>(zona.top()); y < static_cast<int>(zona.bottom()); ++y)
            if (Scuro(img.pixel(x, y))) return true;
    return false;
}

// The columns of the bar's blue label, [first, last]; none without a label.
std::optional<std::pair<int, int>> Etichetta(const QImage& img) {
    int prima = -1, ultima = -1;
    for (int x = 0; x < img.width(); ++x)
        if (Blu(img.pixel(x, img.height() - 1))) {
            if (prima < 0) prima = x;
            ultima = x;
        }
    if (prima < 0) return std::nullopt;
    return std::make_pair(prima, ultima);
}
// White letters in the middle of the bar (where "n.d." stands).
bool TestoAlCentro(const QImage& img) {
    for (int x = img.width() / 2 - 30; x < img.width() / 2 + 30; ++x)
        for (int y = 0; y < img.height(); ++y)
            if (Bianco(img.pixel(x, y))) return true;
    return false;
}

} // namespace

// The label's left edge: centred at its share of the width, rounded half to even, kept clear
// of the end texts. A bar 480 wide, a value text 24 (or 25, 23) wide, end texts 6 and 40 wide:
//   0.25: 480 x 0.25 - 12 = 108;
//   0: -12, at least 6 + 5 = 11;
//   1: 468, at most 480 - 3 - 40 - 24 = 413;
//   0.5 with 25: 240 - 12.5 = 227.5 -> 228 (even); with 23: 240 - 11.5 = 228.5 -> 228 (even).
TEST(GraficiPiemonteBosco, LabelCentredAtItsShareKeptClearOfTheEnds) {
    struct {
        double posizione;
        int valore;
        int atteso;
    } casi[] = {{0.25, 24, 108}, {0.0, 24, 11}, {1.0, 24, 413}, {0.5, 25, 228}, {0.5, 23, 228}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.posizione);
        EXPECT_EQ(PosizioneEtichettaBosco(c.posizione, 480, c.valore, 6, 40), c.atteso);
    }
    // The box: 2 before the text, 4 after it, the bar's height.
    EXPECT_EQ(RiquadroEtichettaBosco(108, 24, 20), QRect(106, 0, 31, 20));
}

// Zone 1 at the reference municipality, by hand: E.1 (1), per m2 of 280 m2:
// (50400 + 6048) MJ / 3.6 / 280 = 56.00 kWh/m2, class "B" (44 to 82 on the scale per m2,
// band 2 of "A+", "A", "B", ...). Zone 3 was never computed: no class.
TEST_F(GraficiPiemonte, ClassArrowAtTheZonesClassOrNone) {
    for (bool certificato : {true, false}) {
        SCOPED_TRACE(certificato ? "as the certificate writer sets the zone" : "the zone row only");
        Zona(1, certificato);
        const QImage conClasse = Immagine("GR.Classi");
        ASSERT_FALSE(conClasse.isNull());
        EXPECT_EQ(BandeConFreccia(conClasse), QList<int>{2});

        Zona(3, certificato);
        const QImage senza = Immagine("GR.Classi");
        ASSERT_FALSE(senza.isNull());
        EXPECT_EQ(BandeConFreccia(senza), QList<int>{});
        EXPECT_TRUE(TestoDoveLeFrecce(senza));
    }
}

// Zone 1's yearly CO2 by hand: its own methane boiler (0.203 kg/kWh), a seasonal need (the
// sum of its monthly results) of 360000000 MJ, no hot water: 0.203 x 360000000 / 3.6 = 20300000 kg, / 100000 = 203.00 ha, at
// 203 / 1000 of the 480 units of the bar: the label's middle at 97.44 (its box reaches 2 before
// the text and 4 after it, so the box's middle stands 1 further right).
TEST_F(GraficiPiemonte, ForestLabelAtTheZonesEmission) {
    Esegui("DELETE FROM Caldaia");
    Esegui("INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, 3)");
    Esegui("UPDATE Ris_Zone_CCR SET QH=360000000.0/(SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=1) WHERE ID_ZONA=1");
    Esegui("UPDATE Rendimenti SET NL_Qw=0 WHERE ID_ZONA=1");
    Zona(1, true);
    const QImage img = Immagine("GR.Bosco");
    ASSERT_EQ(img.size(), DimensioniBosco());
    const auto etichetta = Etichetta(img);
    ASSERT_TRUE(etichetta.has_value());
    EXPECT_NEAR((etichetta->first + etichetta->second) / 2.0, 97.44 + 1, 1.0);
    EXPECT_FALSE(TestoAlCentro(img));
    // The same emission per m3 of the zone's 1000 m3 of gross volume: 20300.00 kg.
    bool formatta = true;
    QString nome = QStringLiteral("ZN.CO2m3");
    EXPECT_EQ(sessione->RtfSubstLink_RT(nome, formatta), QStringLiteral("20300,00"));
}

// Without the emission's inputs (zone 3 never computed; a zone whose record was never loaded) the bar has no label and says "n.d.".
TEST_F(GraficiPiemonte, ForestWithoutEmissionHasNoLabel) {
    Esegui("INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, 3)");
    Esegui("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=3");
    Zona(3, true);
    const QImage senzaCalcolo = Immagine("GR.Bosco");
    EXPECT_FALSE(Etichetta(senzaCalcolo).has_value());
    EXPECT_TRUE(TestoAlCentro(senzaCalcolo));

    Zona(1, false);
    ASSERT_FALSE(sessione->VerificaCaricata);
    const QImage senzaRecord = Immagine("GR.Bosco");
    EXPECT_FALSE(Etichetta(senzaRecord).has_value());
    EXPECT_TRUE(TestoAlCentro(senzaRecord));
    // Nor is the emission per m3 printed from the zeros of a record never loaded.
    bool formatta = true;
    QString nome = QStringLiteral("ZN.CO2m3");
    EXPECT_EQ(sessione->RtfSubstLink_RT(nome, formatta), QStringLiteral("n.d."));
}
