// The empty-job master: a job file (ZIP) holding Bv410.mdb at release 77.

#include "data/support/Database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace bvtest;

namespace {

// The fixture opens the empty-job master once per test. The tests that use it only read. Tests
// that insert or update open a writable copy of their own, so the staged file is never changed.
class MasterLavoro : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp skips the test body, so no test ever runs with a null db_.
        m_ = ApriMasterLavoro();
        ASSERT_TRUE(m_);
        db_ = m_->db.get();
    }
    // Owns the opened master so that the borrowed handle in db_ stays valid for the whole test.
    // db_ must not be closed on its own.
    std::unique_ptr<bvtest::MasterLavoro> m_;
    sqlite3* db_ = nullptr;
};

// VociZip lists the entry names inside the ZIP. The whole-vector comparison fails on an extra
// entry as well as on a missing one.
TEST(MasterLavoroFile, IsAZipHoldingOnlyTheJobDatabase)
{
    EXPECT_EQ(VociZip(PercorsoStage("Master/Bv410.MST")), std::vector<std::string>{"Bv410.mdb"});
    // The conversion of old jobs starts from the same empty job.
    EXPECT_EQ(VociZip(PercorsoStage("Master/Bv410v7.mst")), std::vector<std::string>{"Bv410.mdb"});
}

TEST_F(MasterLavoro, GeneralDataRecordHasExactlyOneRowAtRelease83)
{
    // This is a cross join of four tables, so the count is the product of their row counts. It is
    // 1 only when each table holds exactly one row: two rows in any table give at least 2, and an
    // empty table gives 0.
    EXPECT_EQ(Valore(db_, "SELECT COUNT(*) FROM Calcoli, Dati_Comune, Dati_Edificio, Locali_Default"), "1");
    // The comparison is with the text "83.0", so the stored release must come back as a real
    // number, not the integer 83.
    EXPECT_EQ(Valore(db_, "SELECT Release FROM Calcoli"), "83.0");
    // Single-row tables that the program updates without a WHERE clause or by NR_EDIFICIO 1.
    for (const char* t : {"Calcoli", "Dati_Comune", "Dati_Edificio", "Locali_Default", "RT_Generale"})
        EXPECT_EQ(Valore(db_, std::string("SELECT COUNT(*) FROM ") + t), "1") << t;
    // The single building row must also carry number 1, because some updates select it by
    // NR_EDIFICIO = 1 rather than taking the only row.
    EXPECT_EQ(Valore(db_, "SELECT COUNT(*) FROM Dati_Edificio WHERE NR_EDIFICIO = 1"), "1");
    EXPECT_EQ(Valore(db_, "SELECT COUNT(*) FROM Locali_Default WHERE NR_EDIFICIO = 1"), "1");
}

// Fields of the general-data record are read by name alone: only the two the program reads
// with their table name may stand in more than one of the four tables.
TEST_F(MasterLavoro, GeneralDataFieldNamesAreUniqueAcrossTheJoin)
{
    // Gathers the field names of all four tables and lowercases them, so names that differ only in
    // case count as one. It keeps those seen more than once and joins them in sorted order. Any
    // new duplicate changes the expected string.
    EXPECT_EQ(Valore(db_, "SELECT group_concat(n, ',') FROM (SELECT lower(name) AS n FROM ("
                          " SELECT name FROM pragma_table_info('Calcoli') UNION ALL"
                          " SELECT name FROM pragma_table_info('Dati_Comune') UNION ALL"
                          " SELECT name FROM pragma_table_info('Dati_Edificio') UNION ALL"
                          " SELECT name FROM pragma_table_info('Locali_Default'))"
                          " GROUP BY lower(name) HAVING COUNT(*) > 1 ORDER BY 1)"),
              "captareica,nr_edificio");
}

TEST_F(MasterLavoro, HoldsTheRowsThatAreOnlyEverUpdated)
{
    // The monthly climate grid updates its eleven rows and never inserts them.
    EXPECT_EQ(Valore(db_, "SELECT group_concat(VARIABILE, ' ') FROM (SELECT VARIABILE FROM Dati_Climatici ORDER BY rowid)"),
              "Tmed Pvap H_000 H_045 H_090 H_135 H_180 H_225 H_270 H_315 H_360");
    // The whole building's plant: one efficiency row and one result row per month.
    EXPECT_EQ(Valore(db_, "SELECT COUNT(*) FROM Rendimenti WHERE ID_ZONA = 0"), "1");
    // Joins the count of distinct months with the lowest and highest month. "12/1/12" means twelve
    // different months spanning 1 to 12, so each month from 1 to 12 is present for zone 0.
    EXPECT_EQ(Valore(db_, "SELECT COUNT(DISTINCT MESE) || '/' || MIN(MESE) || '/' || MAX(MESE) FROM Ris_Zone_CCR WHERE ID_ZONA = 0"),
              "12/1/12");
    // The import of the certification program joins the building row with its plant row.
    EXPECT_EQ(Valore(db_, "SELECT COUNT(*) FROM Dati_Edificio, Rendimenti WHERE ID_ZONA = 0"), "1");
}

// Lists every view in the schema and requires the six named ones. It then counts the rows of each
// view, including views not named here. On the empty job each must give "0". A view whose query no
// longer compiles against the tables cannot produce that "0".
TEST_F(MasterLavoro, EveryViewPreparesAndRuns)
{
    const auto viste = Oggetti(db_, "view");
    for (const char* v : {"qElem", "qElemCert", "qIgModuli", "qIgMuri", "qIgPonti", "qStrOp"})
        EXPECT_NE(std::find(viste.begin(), viste.end(), v), viste.end()) << v;
    for (const auto& v : viste) EXPECT_EQ(Valore(db_, "SELECT COUNT(*) FROM " + v), "0") << v;
}

// Prepares the statement without stepping it and returns the names of its result columns. On a
// prepare error it returns an empty list, so the caller reports every expected column as missing.
std::vector<std::string> ColonneDi(sqlite3* db, const std::string& sql)
{
    std::vector<std::string> nomi;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return nomi;
    // Column names are known after preparing alone, so the view need not return any rows.
    for (int i = 0; i < sqlite3_column_count(st); ++i) nomi.emplace_back(sqlite3_column_name(st, i));
    sqlite3_finalize(st);
    return nomi;
}

// Only checks that each expected name is present; order and extra columns are not checked. The
// names sit in a std::set<std::string>, so they match with case: SPESSORE must come back in
// capitals.
TEST_F(MasterLavoro, ViewsDeliverTheColumnsTheirReadersUse)
{
    const std::map<std::string, std::vector<std::string>> attese = {
        {"qElem", {"NumStr", "TipoStr", "TipoTrasm"}},
        {"qIgMuri", {"Codice", "Tipo", "SPESSORE"}},
        {"qIgModuli", {"Codice", "Tipo"}},
        {"qIgPonti", {"Codice"}},
        {"qElemCert", {"STRUTT", "Tp", "Descrizione", "U_C", "Tout", "Pond", "ChkEsiste", "ChkMassa", "MassaNoInt", "YIE",
                       "PortaOpaca"}},
        {"qStrOp", {"TipoStr", "NumStr", "Descrizione", "Tp", "U_P", "U_C", "Tout", "Tint", "S_sot", "S_def", "Spess", "Peso",
                    "Pond", "I/E", "ResSupEst_P", "ResSupEst_C", "Interna", "ChkEsiste", "Incl", "Colore", "MassaNoInt", "YIE",
                    "PortaOpaca", "ChkMassa"}},
    };
    for (const auto& [vista, colonne] : attese) {
        const auto ha = ColonneDi(db_, "SELECT * FROM " + vista);
        const std::set<std::string> insieme(ha.begin(), ha.end());
        for (const auto& c : colonne) EXPECT_TRUE(insieme.count(c)) << vista << "." << c;
    }
}

// The inserts go into a writable copy, so the master file stays empty for the other tests.
TEST(MasterLavoroViste, ComputeCodesAndUnitsFromTheElements)
{
    auto m = ApriMasterLavoro();
    ASSERT_TRUE(m);
    auto c = CopiaScrivibile(m->percorso);
    ASSERT_TRUE(c);
    sqlite3* db = c->db.get();
    // Esegui returns an empty string when every statement succeeds, so any other text here stops
    // the test.
    ASSERT_EQ(Esegui(db, "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Spessore, ContributoInvEst) VALUES ('M', 12, 'T', 305, 2);"
                         "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Spessore, ContributoInvEst) VALUES ('S', 3, 'N', 0, 0);"
                         "INSERT INTO Finestre (Fin, Tp) VALUES (4, 'T');"
                         "INSERT INTO Moduli (Win, Fin) VALUES (7, 4);"
                         "INSERT INTO Ponti_T (P_T, Tp) VALUES (9, 'T');"),
              "");
    // Thickness 305 mm is 30.5 cm: a real division, not an integer one.
    EXPECT_EQ(Valore(db, "SELECT Codice || ' ' || Tipo || ' ' || SPESSORE FROM qIgMuri WHERE Codice = 'M12'"), "M12 T 30.5");
    // Only window 4 carries the type T, and the module points to that window through Fin, so the
    // module row gets its type from the window it names.
    EXPECT_EQ(Valore(db, "SELECT Codice || ' ' || Tipo FROM qIgModuli"), "W7 T");
    EXPECT_EQ(Valore(db, "SELECT Codice FROM qIgPonti"), "Z9");
    // qElem yields one row per inserted element: two opaque structures, the module, the window and
    // the bridge. Each row is built from TipoStr, NumStr and TipoTrasm.
    EXPECT_EQ(Valore(db, "SELECT group_concat(TipoStr || NumStr || TipoTrasm, ',') FROM qElem"), "M12T,S3N,W7T,F4T,Z9T");
    EXPECT_EQ(Valore(db, "SELECT \"I/E\" || '/' || Interna FROM qStrOp WHERE TipoStr = 'M'"), "I/0");
    EXPECT_EQ(Valore(db, "SELECT \"I/E\" || '/' || Interna FROM qStrOp WHERE TipoStr = 'S'"), "/1");
    EXPECT_EQ(Valore(db, "SELECT STRUTT FROM qElemCert WHERE NumStr = 12"), "M12");
}

// One expected column: its table, name, declared type and default as the schema text holds them.
struct CasoTipo {
    const char* tabella;
    const char* campo;
    const char* dichiarato;
    const char* predefinito;  // as stored in the schema; "" for none
};

// Declared types and defaults as the layout history of the job database gives them,
// with the choices made where two writers disagree.
const CasoTipo kTipi[] = {
    {"Calcoli", "SupEst_agg", "TINYINT", "1"},
    {"Calcoli", "PercMinACS", "FLOAT", "0"},
    {"Calcoli", "NormaL", "TINYINT", "0"},
    {"Calcoli", "Certif", "SMALLINT", ""},         // written 1 by the job window: not a -1/0 Yes/No
    {"Dati_Comune", "IrradianzaMax", "FLOAT", "0"},
    {"Dati_Comune", "DirVento", "TEXT(20)", "''"},
    {"Dati_Comune", "LocRifEstivo", "INTEGER", "0"}, // a locality code: Long, not Byte
    {"Dati_Comune", "Vento_Med", "FLOAT", ""},      // written as text, read as a number
    {"Dati_Edificio", "Storico", "INTEGER", "0"},
    {"Dati_Edificio", "NL_DataQual", "DATETIME", "0"},
    {"Dati_Edificio", "NL_Costruttore", "LONGTEXT", "''"},
    {"Dati_Edificio", "NL_LuogoCert", "TEXT(50)", "''"},
    {"Dati_Edificio", "COSTANTE_TEMPO_E", "FLOAT", "50"},
    {"Dati_Edificio", "Superf_DivOr", "FLOAT", ""},  // a result: Null until computed, no default
    {"Dati_Edificio", "AltzMedia", "FLOAT", ""},        // a result: Null until computed, no default
    {"Locali_Default", "Temp_Int_Est", "FLOAT", "26"},
    {"Locali_Default", "CapTareica", "INTEGER", "0"},
    {"Ombr_ostruz", "Mese", "TINYINT", "0"},
    {"Ombr_ostruz", "Or", "SMALLINT", "0"},
    {"StrOpache", "NumStr", "INTEGER", ""},         // Integer in the editor, Long in the archive import
    {"StrOpache", "YIE", "FLOAT", "0"},
    {"StrStrati", "CodFamiglia", "INTEGER", ""},    // Integer, Long or text by writer: a Long holds them all
    {"Rendimenti", "Metodologia_Uni", "TEXT(50)", "''"},  // text default, not the 0 of the release step
    {"Rendimenti", "NL_RT_TotPiani", "TEXT(10)", "''"},
    {"Rendimenti", "NL_Qh", "FLOAT", ""},                 // a result: Null until written, no default
    {"Rendimenti", "RendConv", "SMALLINT", ""},           // typed: Null until typed, no default
    {"Rendimenti", "DL192Abil", "INTEGER", "0"},
    {"Rendimenti", "NL_RT_DataAbil", "DATETIME", "0"},
    {"Rendimenti", "EmissPompaW", "INTEGER", "0"},
    {"Ris_Zone_CCR", "eQl", "INTEGER", ""},
    {"Caldaia", "TabTipo", "TEXT(2)", "''"},
    {"TubiDist", "z", "FLOAT", "100"},
    {"TubiDist", "FattRid", "FLOAT", "0.2"},
    {"TubiDist", "Btrx", "FLOAT", "0.4"},
    {"TubiDist", "MontanteVert", "BOOLEAN", "0"},
    {"TubiDist", "Descrizione", "TEXT(50)", "''"},
    {"RT_Profess", "Numero", "TEXT(15)", "''"},      // the certification program writes back up to 15 characters
    {"RT_Profess", "CF", "TEXT(16)", "''"},
    {"RT_Raccom", "TempoRit", "FLOAT", "0"},
    {"RT_Raccom", "Energia", "FLOAT", "0"},
    {"RT_Generale", "Fa_SolariAll", "LONGTEXT", "''"},
    {"RT_Generale", "NL_NaccrCert", "TEXT(20)", "''"},
    {"RT_Generatori", "NL_PCalTipo", "TINYINT", "0"},
    {"Zone", "NL_Uso", "INTEGER", "0"},
    {"Zone", "AltzMedia", "FLOAT", ""},
    {"Zone", "Superf_DivOr", "FLOAT", ""},
};

// The ASSERT ends the test at the first column that is not found, instead of also comparing the
// type and default of a column that is absent.
TEST_F(MasterLavoro, DeclaredTypesAndDefaults)
{
    for (const auto& c : kTipi) {
        const auto info = Colonna(db_, c.tabella, c.campo);
        ASSERT_TRUE(info.trovato) << c.tabella << "." << c.campo;
        EXPECT_EQ(info.dichiarato, c.dichiarato) << c.tabella << "." << c.campo;
        // Defaults compare as schema text, so a text default is written '' with its quotes, and
        // "0" would not match "0.0".
        EXPECT_EQ(info.predefinito, c.predefinito) << c.tabella << "." << c.campo;
    }
}

// Walks every table. A default on a TEXT(n) or LONGTEXT column must start with a quote. Any other
// default must parse whole as a number. A BOOLEAN default must be 0 or -1.
TEST_F(MasterLavoro, DefaultsMatchTheKindOfTheirColumn)
{
    for (const auto& t : Oggetti(db_, "table")) {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db_, "SELECT name, type, dflt_value FROM pragma_table_info(?1)", -1, &st, nullptr), SQLITE_OK);
        sqlite3_bind_text(st, 1, t.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string nome = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const std::string tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            // Columns without a default are skipped, so d below always comes from a non-null
            // value.
            if (sqlite3_column_type(st, 2) == SQLITE_NULL) continue;
            const std::string d = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            // rfind with position 0 is a prefix test, which covers every TEXT(n) width. LONGTEXT
            // does not start with TEXT, so it is listed on its own.
            const bool testo = tipo.rfind("TEXT", 0) == 0 || tipo == "LONGTEXT";
            if (testo) {
                EXPECT_EQ(d.front(), '\'') << t << "." << nome << " = " << d;
            } else {
                char* fine = nullptr;
                // strtod leaves fine at the first character it could not parse. The default is
                // numeric only if fine reaches the terminator: "0.2" passes, but "'0'" fails
                // because parsing stops at the quote.
                std::strtod(d.c_str(), &fine);
                // The empty check is needed because strtod on "" leaves fine at the terminator,
                // which would otherwise pass.
                EXPECT_TRUE(!d.empty() && *fine == '\0') << t << "." << nome << " = " << d;
            }
            if (tipo == "BOOLEAN") {
                // Besides 0, only -1 is accepted, the Yes value of the -1/0 Yes/No convention.
                EXPECT_TRUE(d == "0" || d == "-1") << t << "." << nome;
            }
        }
        sqlite3_finalize(st);
    }
}

// A column declared FLOAT gets real affinity, so 150 is stored as a real number. Dividing it by
// 100 then gives 1.5, where integer division would give 1.
TEST(MasterLavoroRegole, SingleAndDoubleColumnsDivideAsRealNumbers)
{
    auto m = ApriMasterLavoro();
    ASSERT_TRUE(m);
    auto c = CopiaScrivibile(m->percorso);
    ASSERT_TRUE(c);
    sqlite3* db = c->db.get();
    ASSERT_EQ(Esegui(db, "UPDATE Dati_Edificio SET COSTANTE_TEMPO_E = 150"), "");
    EXPECT_EQ(Valore(db, "SELECT typeof(COSTANTE_TEMPO_E) FROM Dati_Edificio"), "real");
    EXPECT_EQ(Valore(db, "SELECT COSTANTE_TEMPO_E / 100 FROM Dati_Edificio"), "1.5");
}

TEST(MasterLavoroRegole, KeysCompareNamesWithoutCaseAndAllowRenumbering)
{
    auto m = ApriMasterLavoro();
    ASSERT_TRUE(m);
    auto c = CopiaScrivibile(m->percorso);
    ASSERT_TRUE(c);
    sqlite3* db = c->db.get();
    ASSERT_EQ(Esegui(db, "INSERT INTO StrOpache (TipoStr, NumStr) VALUES ('M', 1)"), "");
    // The key on TipoStr and NumStr ignores case, so ('m', 1) collides with ('M', 1). A non-empty
    // Esegui result means the insert was refused.
    EXPECT_NE(Esegui(db, "INSERT INTO StrOpache (TipoStr, NumStr) VALUES ('m', 1)"), "");
    // The lookup by 'm' finds the row stored as 'M', so the column itself also compares without
    // case.
    EXPECT_EQ(Valore(db, "SELECT Codice FROM StrOpache WHERE TipoStr = 'm'"), "1");
    // Elevation rows are renumbered in place (negative numbers flipped, groups shifted):
    // their row numbers carry no unique index.
    ASSERT_EQ(Esegui(db, "INSERT INTO Prospetti (ID_PROSPETTO, PROGR) VALUES (1, 1), (1, -1), (1, -2);"
                         "UPDATE Prospetti SET PROGR = PROGR + 1 WHERE PROGR > 0;"
                         "UPDATE Prospetti SET PROGR = -PROGR WHERE PROGR < 0;"),
              "");
    // Tracing the steps: rows 1, -1, -2 become 2, -1, -2 after the first update, then 2, 1, 2
    // after the sign flip; sorted, that is 1,2,2. A unique index on the row numbers would have
    // rejected the second 2.
    EXPECT_EQ(Valore(db, "SELECT group_concat(PROGR, ',') FROM (SELECT PROGR FROM Prospetti ORDER BY PROGR)"), "1,2,2");
}

TEST(MasterLavoroRegole, DeletingAFloorDeletesItsDrawingRows)
{
    auto m = ApriMasterLavoro();
    ASSERT_TRUE(m);
    auto c = CopiaScrivibile(m->percorso);
    ASSERT_TRUE(c);
    sqlite3* db = c->db.get();
    ASSERT_EQ(Esegui(db, "INSERT INTO igDatiPiano (ID_Piano, Piano) VALUES (5, 1), (6, 2);"
                         "INSERT INTO bvgLocali (ID_PIANO, ID) VALUES (5, 'A'), (6, 'A');"
                         "INSERT INTO bvgMuri (ID_PIANO, ID) VALUES (5, '1');"
                         "INSERT INTO bvgCompetenzeMuri (ID_PIANO, ID_LOCALE, ID_MURO) VALUES (5, 'A', '1');"
                         "DELETE FROM igDatiPiano WHERE ID_Piano = 5;"),
              "");
    // Only floor 5 is deleted. Its walls and room-wall links go, and floor 6's room stays, so the
    // deletion follows ID_PIANO and not the room ID 'A' shared by both floors.
    EXPECT_EQ(Valore(db, "SELECT COUNT(*) FROM bvgLocali"), "1");
    EXPECT_EQ(Valore(db, "SELECT COUNT(*) FROM bvgMuri"), "0");
    EXPECT_EQ(Valore(db, "SELECT COUNT(*) FROM bvgCompetenzeMuri"), "0");
}

// The catalogue installed beside the master gives each column's DAO type, size and attributes.
TEST(CatalogoLavoro, GivesDaoTypeSizeAndAutoIncrement)
{
    // The catalogue is tab-separated: table, field, then the rest of the line. Blank lines and
    // lines starting with # are skipped.
    std::ifstream in(PercorsoStage("Master/Bv410.catalogo.tsv"));
    ASSERT_TRUE(in);
    std::map<std::string, std::string> righe;
    std::string riga;
    while (std::getline(in, riga)) {
        if (riga.empty() || riga[0] == '#') continue;
        std::istringstream s(riga);
        std::string t, f, resto;
        std::getline(s, t, '\t');
        std::getline(s, f, '\t');
        std::getline(s, resto);
        // Keyed as Table.Field, with the rest kept as one string of type, size and attributes. A
        // repeated key keeps the later line.
        righe[t + "." + f] = resto;
    }
    // Each expected value is the type, size and attributes as the file writes them. For
    // RT_Profess.Numero the size is 15, matching the TEXT(15) in kTipi.
    const std::pair<const char*, const char*> casi[] = {
        {"RT_Profess.Numero", "10\t15\t0"},   {"TubiDist.ID_TUBO", "4\t0\t16"}, {"TubiDist.MontanteVert", "1\t0\t0"},
        {"Calcoli.SupEst_agg", "2\t0\t0"},    {"Ombr_ostruz.Or", "3\t0\t0"},    {"Rendimenti.DL192Abil", "4\t0\t0"},
        {"Dati_Edificio.CapTareica", "4\t0\t0"}, {"Zone.Superf_DivOr", "6\t0\t0"}, {"Rendimenti.ETAGS_CCR", "7\t0\t0"},
        {"Dati_Edificio.NL_DataQual", "8\t0\t0"}, {"RT_Generale.Fa_SolariAll", "12\t0\t0"},
    };
    // righe[campo] inserts an empty string for a field the file lacks, so a missing entry fails as
    // a mismatch instead of throwing.
    for (const auto& [campo, atteso] : casi) EXPECT_EQ(righe[campo], atteso) << campo;
}

} // namespace
