// The archives installed in the maker archive folder.

#include "data/support/Database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace bvtest;

namespace {

Db ApriArchivio(const std::string& nome) { return Apri(PercorsoStage("Archivi/" + nome)); }

TEST(Archivi, EachArchiveHoldsItsTables)
{
    const std::map<std::string, std::vector<std::string>> attese = {
        {"BvCfg410.dat", {"ComboItem", "Est_Qsen_Qlat", "FOmbra10344", "FOmbra11300", "Grid", "GridCols", "Node", "NodeCmd",
                          "PontiT_14683", "PontiT_7357", "PontiT_Indx", "RicambiUNI10339", "Tree"}},
        {"BvClima.dat", {"Comuni", "DatiClima", "Dpr412ZoneClima", "LocRiferEst", "LocRiferInv", "TerritorioIstat",
                         "Uni10349ProspIII", "Uni10349ProspIV"}},
        {"LibEdi.dat", {"Lib_CapT", "Lib_Cat_Dpr412", "Lib_Coeff_Esposizione", "Lib_Combo_Rendimenti", "Lib_Fin_F_trasm",
                        "Lib_Fin_F_tend", "Lib_Fin_K_PT", "Lib_Fin_K_dist", "Lib_Fin_K_vetri", "Lib_Fin_Perm",
                        "Lib_Fin_R_interc", "Lib_Fin_R_schermi", "Lib_Fin_U_telai", "Lib_Finestre", "Lib_Indice_Finestre",
                        "Lib_RT_Professionisti", "Lib_RT_Tipolog", "LIB_RT_Cen_Cli", "LIB_RT_Org_Att", "Versione"}},
        {"UsFile.dat", {"Comuni"}},
        {"MATER.dat", {"Famiglie", "Materiali"}},
        {"STRUT.dat", {"Gruppi", "Strati", "Strutture"}},
    };
    for (const auto& [file, tabelle] : attese) {
        auto db = ApriArchivio(file);
        ASSERT_TRUE(db) << file;
        const auto ha = Oggetti(db.get(), "table");
        for (const auto& t : tabelle) EXPECT_NE(std::find(ha.begin(), ha.end(), t), ha.end()) << file << ": " << t;
    }
}

// Fields the program reads by number must stand at that position.
TEST(Archivi, ComponentArchivesKeepFieldNumbers)
{
    auto strut = ApriArchivio("STRUT.dat");
    ASSERT_TRUE(strut);
    EXPECT_EQ(Valore(strut.get(), "SELECT name FROM pragma_table_info('Strutture') WHERE cid = 20"), "Confine");
    EXPECT_EQ(Valore(strut.get(), "SELECT name FROM pragma_table_info('Strutture') WHERE cid = 21"), "TrasmNota");
    EXPECT_EQ(Valore(strut.get(), "SELECT name FROM pragma_table_info('Strati') WHERE cid = 21"), "CodFamiglia");
    EXPECT_EQ(Valore(strut.get(), "SELECT name FROM pragma_table_info('Gruppi') WHERE cid = 6"), "Uso");
    auto mater = ApriArchivio("MATER.dat");
    ASSERT_TRUE(mater);
    for (const auto& [pos, campo] : std::vector<std::pair<int, std::string>>{
             {2, "Descrizione"}, {5, "Permeanza50"}, {6, "Permeanza95"}, {7, "CapacitaTerm"}, {8, "MassaVol"},
             {17, "Disegno"}, {20, "Norme"}, {22, "CodiceL10"}})
        EXPECT_EQ(Valore(mater.get(), "SELECT name FROM pragma_table_info('Materiali') WHERE cid = " + std::to_string(pos)), campo);
}

TEST(ArchivioClima, ClimaticZonesOfDpr412)
{
    auto db = ApriArchivio("BvClima.dat");
    ASSERT_TRUE(db);
    // Zone of a site: the first zone, by ascending bound, whose bound is not below the degree-days.
    const auto zona = [&](int gg) {
        return Valore(db.get(), "SELECT Zona FROM Dpr412ZoneClima WHERE MaxGradiGiorno >= " + std::to_string(gg) +
                                    " ORDER BY MaxGradiGiorno LIMIT 1");
    };
    const std::pair<int, const char*> casi[] = {{0, "A"},    {600, "A"},  {601, "B"},  {900, "B"},   {901, "C"},
                                                {1400, "C"}, {1401, "D"}, {2100, "D"}, {2101, "E"}, {3000, "E"},
                                                {3001, "F"}, {6000, "F"}};
    for (const auto& [gg, z] : casi) EXPECT_EQ(zona(gg), z) << gg;
    // Heating days counted inclusively (art. 9): A 1/12-15/3, B 1/12-31/3, C 15/11-31/3,
    // D 1/11-15/4, E 15/10-15/4, in a common year.
    const std::pair<const char*, const char*> giorni[] = {
        {"A", "105"}, {"B", "121"}, {"C", "137"}, {"D", "166"}, {"E", "183"}};
    for (const auto& [z, n] : giorni)
        EXPECT_EQ(Valore(db.get(), std::string("SELECT CAST(julianday(DataFineRisc) - julianday(DataInizioRisc) + 1 AS INTEGER) "
                                               "FROM Dpr412ZoneClima WHERE Zona = '") + z + "'"),
                  n)
            << z;
    EXPECT_EQ(Valore(db.get(), "SELECT DataInizioRisc IS NULL AND DataFineRisc IS NULL FROM Dpr412ZoneClima WHERE Zona = 'F'"), "1");
}

TEST(ArchivioClima, ProvincesAllowTheRulesOfTheirRegion)
{
    auto db = ApriArchivio("BvClima.dat");
    ASSERT_TRUE(db);
    EXPECT_EQ(Valore(db.get(), "SELECT COUNT(*) FROM TerritorioIstat"), "110");
    // Rule n is allowed when bit 2^(n-1) is set: Lombardia 1 and 4, Emilia-Romagna 2 and 6,
    // Piemonte 3, 5 and 7, no rule elsewhere.
    const std::pair<const char*, const char*> casi[] = {
        {"MI", "1,4"}, {"MB", "1,4"}, {"BO", "2,6"}, {"RN", "2,6"}, {"TO", "3,5,7"}, {"VB", "3,5,7"}, {"RM", ""}, {"AO", ""}};
    for (const auto& [sigla, regole] : casi) {
        const std::string m = Valore(db.get(), std::string("SELECT NormaLocale FROM TerritorioIstat WHERE SiglaPr = '") + sigla + "'");
        std::string ha;
        for (int n = 1; n <= 7; ++n)
            if (std::stoi(m) & (1 << (n - 1))) ha += (ha.empty() ? "" : ",") + std::to_string(n);
        EXPECT_EQ(ha, regole) << sigla;
    }
    EXPECT_EQ(Valore(db.get(), "SELECT Ripart FROM TerritorioIstat WHERE SiglaPr = 'mi'"), "NORD-OCCIDENTALE");
    EXPECT_EQ(Valore(db.get(), "SELECT COUNT(DISTINCT Ripart) FROM TerritorioIstat"), "5");
    // The provinces pick list of the configuration archive lists the same codes.
    auto cfg = ApriArchivio("BvCfg410.dat");
    ASSERT_TRUE(cfg);
    EXPECT_EQ(Valore(cfg.get(), "SELECT COUNT(*) FROM ComboItem WHERE Tipo = 'PROV'"), "110");
}

TEST(LibreriaUtente, IsAtLayout71WithItsDeliveredRows)
{
    auto db = ApriArchivio("LibEdi.dat");
    ASSERT_TRUE(db);
    EXPECT_EQ(Valore(db.get(), "SELECT Versione || '|' || Descr FROM Versione"), "7.1|Bv410 Libreria VB3");
    EXPECT_EQ(Valore(db.get(), "SELECT COUNT(*) FROM Versione"), "1");
    // Internal gains by category (W/m2); dwellings take theirs from the floor area.
    const std::pair<const char*, double> apporti[] = {
        {"E.1 (1)", 0}, {"E.1 (1)*", 0}, {"E.1 (2)", 0}, {"E.1 (3)", 6}, {"E.2", 6},      {"E.3", 8},  {"E.4 (1)", 8}, {"E.4 (2)", 8},
        {"E.4 (3)", 10}, {"E.5", 8},     {"E.6 (1)", 10}, {"E.6 (2)", 5}, {"E.6 (3)", 4}, {"E.7", 4}, {"E.8", 6}};
    EXPECT_EQ(Valore(db.get(), "SELECT COUNT(*) FROM Lib_Cat_Dpr412"), "15");
    for (const auto& [cat, w] : apporti)
        EXPECT_DOUBLE_EQ(std::stod(Valore(db.get(), std::string("SELECT APPORTI_M2 FROM Lib_Cat_Dpr412 WHERE CATEGORIA = '") + cat + "'")), w)
            << cat;
    EXPECT_EQ(Valore(db.get(), "SELECT COUNT(*) FROM Lib_Cat_Dpr412 WHERE Upd <> 0"), "0");
}

TEST(LibreriaUtente, EveryOrientationIsUpdatedAsOneRow)
{
    auto c = CopiaScrivibile(PercorsoStage("Archivi/LibEdi.dat"));
    ASSERT_TRUE(c);
    for (const char* o : {"NE", "E", "SE", "S", "SO", "O", "NO", "N"}) {
        ASSERT_EQ(Esegui(c->db.get(), std::string("UPDATE Lib_Coeff_Esposizione SET COEFF = 2.5 WHERE ORIENTAMENTO = '") + o + "'"), "");
        EXPECT_EQ(sqlite3_changes(c->db.get()), 1) << o;
    }
    EXPECT_EQ(Valore(c->db.get(), "SELECT COEFF FROM Lib_Coeff_Esposizione WHERE ORIENTAMENTO = 'so'"), "2.5");
}

TEST(LibreriaUtente, FuelsAnswerTheProgramsLookups)
{
    auto db = ApriArchivio("LibEdi.dat");
    ASSERT_TRUE(db);
    EXPECT_EQ(Valore(db.get(), "SELECT Descrizione FROM Lib_Combo_Rendimenti WHERE ID_Combolist='TIPO_COMBU' AND Cod='3'"), "Metano");
    // Lower heating values, MJ/kg, of D.Lgs. 115/2008, Allegato I (kJ/kg / 1000); methane per
    // Nm3 and anthracite from the national table of standard parameters (2019): 35.253 MJ per
    // standard m3 at 15 C x 288.15 / 273.15 = 37.189 MJ/Nm3, anthracite 28.885 GJ/t.
    const std::pair<const char*, const char*> pci[] = {{"1", "42.3"},   {"2", "40.0"}, {"3", "37.189"}, {"4", "46.0"},
                                                       {"5", "28.885"}, {"6", "28.5"}, {"7", "13.8"}};
    for (const auto& [cod, valore] : pci)
        EXPECT_EQ(Valore(db.get(), std::string("SELECT Dato1 FROM Lib_Combo_Rendimenti WHERE ID_Combolist='TIPO_COMBU' AND Cod='") +
                                       cod + "'"),
                  valore)
            << cod;
}

TEST(ArchivioUtente, MunicipalitiesAreFoundByNameWithoutCase)
{
    auto c = CopiaScrivibile(PercorsoStage("Archivi/UsFile.dat"));
    ASSERT_TRUE(c);
    ASSERT_EQ(Esegui(c->db.get(), "INSERT INTO Comuni (Comune, Provincia, Vento_Med) VALUES ('BRENO', 'BS', '3.5')"), "");
    EXPECT_NE(Esegui(c->db.get(), "INSERT INTO Comuni (Comune, Provincia) VALUES ('Breno', 'BS')"), "");
    // Wind speeds written as text are stored as numbers.
    EXPECT_EQ(Valore(c->db.get(), "SELECT typeof(Vento_Med) || ' ' || (Vento_Med * 2) FROM Comuni"), "real 7.0");
}

// Every list query of the configuration archive runs against its database.
TEST(ArchivioConfigurazione, EveryListQueryPrepares)
{
    auto cfg = ApriArchivio("BvCfg410.dat");
    ASSERT_TRUE(cfg);
    auto lavoro = ApriMasterLavoro();
    ASSERT_TRUE(lavoro);
    auto clima = ApriArchivio("BvClima.dat");
    auto lib = ApriArchivio("LibEdi.dat");
    ASSERT_TRUE(clima && lib);
    // The lists of the certification program's tree (rooted at "Certif") run on its own
    // database.
    auto certificazione = Apri(PercorsoStage("Master/Bv470.mst"));
    ASSERT_TRUE(certificazione);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(cfg.get(),
                                 "SELECT Grid, Source, \"Order\", Connect, Grid IN (SELECT ObjName FROM Node WHERE Node = 'Certif' "
                                 "OR Node IN (SELECT Node FROM Tree WHERE Parent = 'Certif')) FROM Grid",
                                 -1, &st, nullptr),
              SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto testo = [&](int i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        std::string sql = "SELECT * FROM " + testo(1);
        if (!testo(2).empty()) sql += " ORDER BY " + testo(2);
        sqlite3* db = sqlite3_column_int(st, 4) ? certificazione.get() : lavoro->db.get();
        if (sqlite3_column_type(st, 3) != SQLITE_NULL) db = sqlite3_column_int(st, 3) == 1 ? clima.get() : lib.get();
        sqlite3_stmt* q = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr), SQLITE_OK) << testo(0) << ": " << sql << ": " << sqlite3_errmsg(db);
        sqlite3_finalize(q);
    }
    sqlite3_finalize(st);
}

} // namespace
