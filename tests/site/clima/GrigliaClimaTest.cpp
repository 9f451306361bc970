// The monthly grid's descriptions and write-back, and the wind-region map's answers.

#include "site/clima/GrigliaClima.h"

#include "common/QtPrint.h"
#include "site/clima/support/ArchivioSintetico.h"

using namespace bv;
using bvtest::ArchivioSintetico;

TEST(GrigliaClima, DescriptionAndUnitOfEachVariable) {
    const std::tuple<const char*, const char*, const char*> casi[] = {
        {"Tmed", "Temp. medie", "°C"},          {"Pvap", "Press. vapore", "Pa"},
        {"H_000", "Irr.Orizzontale", "MJ/m²"},  {"H_045", "Irr.Nord-Est", "MJ/m²"},
        {"H_180", "Irr.Sud", "MJ/m²"},          {"H_360", "Irr.Nord", "MJ/m²"},
        {"Altro", "", ""},                      {"", "", ""},
    };
    for (const auto& [v, d, u] : casi) {
        // QString::fromUtf8 is needed because some expected descriptions and units hold non-ASCII
        // characters such as ° and ²; streaming the name tags any failure with the variable it
        // came from.
        EXPECT_EQ(DescrizioneVariabileClima(v), QString::fromUtf8(d)) << v;
        EXPECT_EQ(UnitaVariabileClima(v), QString::fromUtf8(u)) << v;
    }
}

TEST(GrigliaClima, WindRegionFromMapColourOrKey) {
    const std::pair<std::uint32_t, const char*> colori[] = {
        {0xFFFF00, "A"}, {0x00FFFF, "B"}, {0x00FF00, "C"}, {0xFF00FF, "D"}, {0x0000FF, "E"},
        {0xFFFFFF, ""},  {0x000000, ""},  {0xFEFF00, ""},
    };
    for (const auto& [c, r] : colori) EXPECT_EQ(RegioneVentoDaColore(c), r) << std::hex << c;
    // Keys are matched case-insensitively; letters outside A to E and the empty key give "".
    EXPECT_EQ(RegioneVentoDaTasto("c"), "C");
    EXPECT_EQ(RegioneVentoDaTasto("E"), "E");
    EXPECT_EQ(RegioneVentoDaTasto("F"), "");
    EXPECT_EQ(RegioneVentoDaTasto(""), "");
}

class GrigliaClimaLavoro : public ArchivioSintetico {};

// Every row is written back; a row that cannot be written is reported and the others still go in.
TEST_F(GrigliaClimaLavoro, RowsWrittenBackAndFailuresReported) {
    // 'Extra' gets a row here so its update can succeed, while 'Manca' has no row and so its write
    // fails.
    script(lavoro, "INSERT INTO Dati_Climatici (VARIABILE) VALUES ('Extra')");
    std::vector<RigaMensile> righe;
    righe.push_back({"Tmed", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
    righe.push_back({"Manca", {}});
    righe.push_back({"Extra", {0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0, 0, 0}});
    const QStringList errori = AggiornaRigheClimatiche(lavoro, righe);
    // Only 'Manca' is reported; 'Tmed' and 'Extra' go in despite it.
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori[0].startsWith("Errore scrittura dati climatici mensili -  WHERE VARIABILE='Manca'"));
    // "SET" is quoted because it is an SQL keyword; it holds the ninth monthly value, 9 for Tmed
    // and 0.5 for Extra.
    EXPECT_EQ(valore(lavoro, "SELECT \"SET\" FROM Dati_Climatici WHERE VARIABILE='Tmed'").toInt(), 9);
    EXPECT_EQ(valore(lavoro, "SELECT \"SET\" FROM Dati_Climatici WHERE VARIABILE='Extra'").toDouble(), 0.5);
    // The count shows no row is created for the failed 'Manca'.
    EXPECT_EQ(valore(lavoro, "SELECT COUNT(*) FROM Dati_Climatici").toInt(), 12);
}
