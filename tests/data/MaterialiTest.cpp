// The material archive as installed: the families an outside wall is built from and the
// values of some rows against their sources (the wall itself is computed in muro/).

#include "data/support/Database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bvtest;

namespace {

Db ApriMateriali() { return Apri(PercorsoStage("Archivi/MATER.dat")); }

double Numero(sqlite3* db, long codice, const std::string& campo) {
    const std::string v = Valore(db, "SELECT " + campo + " FROM Materiali WHERE Codice = " + std::to_string(codice));
    EXPECT_FALSE(v.empty()) << codice << " " << campo;
    return v.empty() || v.rfind("ERRORE", 0) == 0 ? -1.0 : std::stod(v);
}

} // namespace

TEST(MaterialiConsegnati, FamiliesForAnOutsideWallHaveRows)
{
    auto db = ApriMateriali();
    ASSERT_TRUE(db);
    const std::vector<std::pair<int, std::string>> famiglie = {
        {2, "Pietre naturali e artificiali"}, {3, "Legno e pannelli a base di legno"}, {5, "Intonaci"},
        {10, "Isolanti termici"}, {11, "Murature di laterizio"},
        {12, "Murature di blocchi di calcestruzzo e calcestruzzo cellulare"}};
    for (const auto& [f, nome] : famiglie) {
        const std::string n = std::to_string(f);
        EXPECT_EQ(Valore(db.get(), "SELECT Descrizione FROM Famiglie WHERE Famiglia = " + n), nome);
        EXPECT_EQ(Valore(db.get(), "SELECT Upd FROM Famiglie WHERE Famiglia = " + n), "0") << f;
        EXPECT_NE(Valore(db.get(), "SELECT COUNT(*) FROM Materiali WHERE Codice / 100 = " + n), "0") << f;
    }
}

// Every delivered ordinary material (not an air layer) must be complete: a missing density,
// heat capacity or vapour factor makes the job ask for the data at every start, a missing
// conductivity is computed as 1 W/(m K), a code without its family cannot be chosen.
TEST(MaterialiConsegnati, EveryOrdinaryRowIsCompleteAndSourced)
{
    auto db = ApriMateriali();
    ASSERT_TRUE(db);
    const std::string ordinari = " FROM Materiali WHERE Codice / 100 <> 9";
    EXPECT_EQ(Valore(db.get(), "SELECT COUNT(*)" + ordinari +
                                   " AND NOT (IFNULL(Conduttivita, 0) > 0 AND IFNULL(MassaVol, 0) > 0"
                                   " AND IFNULL(CapacitaTerm, 0) > 0 AND IFNULL(Permeanza50, 0) > 0"
                                   " AND IFNULL(Permeanza95, 0) > 0 AND IFNULL(Maggiorazione, -1) = 0)"),
              "0");
    EXPECT_EQ(Valore(db.get(), "SELECT COUNT(*)" + ordinari + " AND (IFNULL(Norme, '') = '' OR IFNULL(Upd, 1) <> 0)"), "0");
    EXPECT_EQ(Valore(db.get(), "SELECT COUNT(*) FROM Materiali WHERE Codice % 100 = 0"
                               " OR Codice / 100 NOT IN (SELECT Famiglia FROM Famiglie)"),
              "0");
    EXPECT_EQ(Valore(db.get(), "SELECT COUNT(*) FROM (SELECT Descrizione FROM Materiali GROUP BY Descrizione"
                               " HAVING COUNT(*) > 1)"),
              "0");
}

// Values typed from the sources named in the data files: EN ISO 10456:2007 Table 3 for
// the plasters, the material section of the Spanish CTE "Catálogo de Elementos
// Constructivos" for the others (conductivity W/(m K), density kg/m3, specific heat
// J/(kg K), vapour resistance factor, thickness of a masonry row in mm).
TEST(MaterialiConsegnati, RowsMatchTheirSource)
{
    auto db = ApriMateriali();
    ASSERT_TRUE(db);
    struct Riga {
        long codice;
        double lambda, rho, cp, mu50, mu95, spessore;
    };
    const Riga righe[] = {
        {505, 0.80, 1600, 1000, 10, 6, 0},        // ISO 10456 T.3 plasters: lime, sand
        {506, 1.00, 1800, 1000, 10, 6, 0},        // ISO 10456 T.3 plasters: cement, sand
        {1001, 0.0375, 30, 1000, 20, 20, 0},      // CEC: EPS Poliestireno Expandido [0.037 W/[mK]]
        {1004, 0.034, 37.5, 1000, 100, 100, 0},   // CEC: XPS ... CO2 [0.034 W/[mK]]
        {1007, 0.031, 40, 1000, 1, 1, 0},         // CEC: MW Lana mineral [0.031 W/[mK]]
        {1017, 0.049, 125, 1560, 5, 5, 0},        // CEC: Corcho Expandido puro 100 < d < 150
        {1104, 0.667, 1220, 1000, 10, 10, 240},   // CEC: 1 pie LP ... 40 mm< G < 60 mm
        {1114, 0.424, 1090, 1000, 10, 10, 240},   // CEC: BC con mortero convencional espesor 240 mm
        {1201, 0.632, 1210, 1000, 10, 10, 100},   // CEC: BH convencional espesor 100 mm
        {1208, 0.14, 500, 1000, 6, 6, 0},         // CEC: Hormigón celular curado en autoclave d 500
    };
    for (const Riga& r : righe) {
        SCOPED_TRACE(r.codice);
        EXPECT_DOUBLE_EQ(Numero(db.get(), r.codice, "Conduttivita"), r.lambda);
        EXPECT_DOUBLE_EQ(Numero(db.get(), r.codice, "MassaVol"), r.rho);
        EXPECT_DOUBLE_EQ(Numero(db.get(), r.codice, "CapacitaTerm") * 1000.0, r.cp);
        EXPECT_DOUBLE_EQ(Numero(db.get(), r.codice, "Permeanza50"), r.mu50);
        EXPECT_DOUBLE_EQ(Numero(db.get(), r.codice, "Permeanza95"), r.mu95);
        if (r.spessore > 0) {
            EXPECT_DOUBLE_EQ(Numero(db.get(), r.codice, "SpessoreStd"), r.spessore);
        }
    }
}
