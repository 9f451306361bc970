// The fuel of the separate central hot-water generator ("Rc-Ac", row -1 of the plant rows) on a
// job whose hot water burns another fuel than its heating: the generator kind typed on row -1
// chooses the table its fuel is read from, as the calculation reads it, and every reader of the
// hot water's fuel takes that one.
#include "risultati/Combustibili.h"
#include "risultati/LavoroCalcolato.h"

#include "common/LavoroVuoto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

class GeneratoreSeparato : public ::testing::Test {
protected:
    QTemporaryDir cartella;
    db::Database job;

    // One plant for the building heated by a gas-oil boiler (1); the hot water from the separate
    // central generator, whose boiler row says methane (3) and whose heat pump row is electric.
    void SetUp() override {
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
        for (const char* sql : {"UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=-1",
                                "INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE) VALUES (1, 1, 'Uno')",
                                "DELETE FROM Rendimenti WHERE ID_ZONA IN (-1, 0, 1)",
                                "INSERT INTO Rendimenti (ID_ZONA, GEN_SCELTO, GEN_CON_ACS) VALUES (0, 1, 0), (1, 1, 0), (-1, 3, 0)",
                                "DELETE FROM Caldaia WHERE ID_ZONA IN (-1, 0)",
                                "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (0, 1), (-1, 3)",
                                "DELETE FROM Pompa_Calore WHERE ID_ZONA=-1",
                                "INSERT INTO Pompa_Calore (ID_ZONA, ELETTR_CHIMICA, TIPO_COMBU) VALUES (-1, 1, 4)"})
            Esegui(sql);
    }
    void Esegui(const char* sql) { ASSERT_EQ(db::EseguiComando(job, QString::fromUtf8(sql), 0), QString()) << sql; }
};

} // namespace

// Row -1 names a heat pump (GEN_SCELTO 3) that is electric: the hot water burns electricity
// (8), the heating gas oil (1), for the zone and for the building; its yearly unit is kWh. The
// heat pump's own fuel column (LPG) counts only for a gas absorption pump, and the boiler row
// of -1 (methane) not at all.
TEST_F(GeneratoreSeparato, TheKindTypedOnItsRowChoosesItsFuel) {
    const risultati::LavoroCalcolato m = risultati::LeggiLavoroCalcolato(job);
    ASSERT_EQ(m.Codice(1), metodo::CodiceImpianto::RcMenoAc);
    EXPECT_EQ(m.CombustibileRiscaldamento(0), 1);
    EXPECT_EQ(m.CombustibileGeneratoreSeparato(), CombElettrico);
    EXPECT_EQ(m.CombustibileAcs(1), CombElettrico);
    EXPECT_EQ(m.CombustibileAcs(0), CombElettrico);
    EXPECT_EQ(UnitaMisuraComb(m.CombustibileAcs(1)), QStringLiteral("kWh"));
    // The yearly emission names the two fuels it charges.
    const EmissioniZona e = EmissioniCO2(1, 1, 1000, 36000, 7200, m);
    EXPECT_EQ(e.combRiscaldamento, 1);
    EXPECT_EQ(e.combAcs, CombElettrico);
}

// A gas absorption pump (ELETTR_CHIMICA 0) burns the fuel of its own row, LPG (4); with no kind
// typed on row -1 the generator is a boiler, whose row says methane (3).
TEST_F(GeneratoreSeparato, AGasPumpBurnsItsFuelAndNoKindIsABoiler) {
    Esegui("UPDATE Pompa_Calore SET ELETTR_CHIMICA=0 WHERE ID_ZONA=-1");
    EXPECT_EQ(risultati::LeggiLavoroCalcolato(job).CombustibileAcs(1), 4);
    Esegui("UPDATE Rendimenti SET GEN_SCELTO=NULL WHERE ID_ZONA=-1");
    EXPECT_EQ(risultati::LeggiLavoroCalcolato(job).CombustibileAcs(1), CombMetano);
    EXPECT_EQ(risultati::LeggiLavoroCalcolato(job).CombustibileRiscaldamento(0), 1);
}
