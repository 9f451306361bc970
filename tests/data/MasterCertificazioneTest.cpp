// The master of the certification database, copied by the certification program into the
// working folder as Bv470.mdb.

#include "data/support/Database.h"

#include <gtest/gtest.h>

using namespace bvtest;

namespace {

class MasterCertificazione : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = Apri(PercorsoStage("Master/Bv470.mst"));
        ASSERT_TRUE(db_);
    }
    Db db_;
};

TEST_F(MasterCertificazione, IsAtRelease31WithItsSingleJobRow)
{
    EXPECT_EQ(Valore(db_.get(), "SELECT COUNT(*) FROM Versione"), "1");
    EXPECT_EQ(Valore(db_.get(), "SELECT Versione = 3.1 FROM Versione"), "1");
    // The import updates the job row without a WHERE clause and expects one row.
    EXPECT_EQ(Valore(db_.get(), "SELECT COUNT(*) FROM Lavoro"), "1");
    for (const char* t : {"Certificato", "CertRaccom", "RT_Profess"})
        EXPECT_EQ(Valore(db_.get(), std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
}

TEST_F(MasterCertificazione, ReadsItsPagesQueries)
{
    for (const char* sql : {
             "SELECT SelRich,RichDati,DatiTpEdif FROM Certificato WHERE IdZona=0",
             "SELECT *,'     - ' AS NrZONA,0 AS IdZONA FROM Certificato WHERE IdZona=0",
             "SELECT * FROM RT_Profess WHERE TipoProf='RT_PrgIso'",
             "SELECT EdifL,IndirL,StudioL,StudIndL,ComuneL,NormaL,EnergiaAmmL,TrasmitAmmL,RiscCentrL,TempOutAdottL,"
             "ZonaClimaL,GradiGiornoL,SupDispLordaL,VolumeLordoL,AbilMill,TipoDoc,SelCert,CertDich,CertInfo,TecnAbilRuolo FROM Lavoro",
             "SELECT IdZona,Numero,Intervento,PrestClasse,TRanni FROM CertRaccom",
             "SELECT TipoProf,Titolo,Cognome,Nome,Albo,Provincia,Numero,Indirizzo,NumCiv,Cap,Citta,Prov,Tel,Mail,DataN,LuogoN,CF "
             "FROM RT_Profess",
         })
        EXPECT_EQ(Valore(db_.get(), sql).rfind("ERRORE", 0), std::string::npos) << sql;
}

struct CasoTipo {
    const char* tabella;
    const char* campo;
    const char* dichiarato;
};

const CasoTipo kTipi[] = {
    {"Versione", "Versione", "DOUBLE"},
    {"Lavoro", "TipoDoc", "SMALLINT"},
    {"Lavoro", "TempOutAdottL", "FLOAT"},
    {"Lavoro", "CertDich", "LONGTEXT"},
    {"Certificato", "IdZona", "INTEGER"},  // holds every zone number of the building job
    {"Certificato", "DatiDataC", "DATETIME"},
    {"Certificato", "Metodologia_Uni", "TEXT(50)"},
    {"Certificato", "Foglio", "TEXT(15)"},
    {"Certificato", "Subalterno", "TEXT(50)"},
    {"Certificato", "DatiAnnoC", "TEXT(20)"},
    {"Certificato", "RisCombustibile", "TEXT(20)"},
    {"Certificato", "DatiMill", "FLOAT"},
    {"CertRaccom", "Numero", "INTEGER"},
    {"CertRaccom", "PrestClasse", "TEXT(50)"},
    {"RT_Profess", "Numero", "TEXT(15)"},
    {"RT_Profess", "LuogoN", "TEXT(255)"},
    {"RT_Profess", "CF", "TEXT(16)"},
};

TEST_F(MasterCertificazione, DeclaredTypes)
{
    for (const auto& c : kTipi) {
        const auto info = Colonna(db_.get(), c.tabella, c.campo);
        ASSERT_TRUE(info.trovato) << c.tabella << "." << c.campo;
        EXPECT_EQ(info.dichiarato, c.dichiarato) << c.tabella << "." << c.campo;
    }
}

// The figures the import takes from the building job's results are Null until it has written
// them: none has a default that a certificate would print as a figure of 0.
TEST_F(MasterCertificazione, ImportedFiguresHaveNoDefault)
{
    for (const char* campo : {"GradiGiornoUni", "EpiLim", "RisQsTot", "RisQhTot", "RafQcTot", "AcsQwTot", "FontiRinnI",
                              "FontiRinnA", "RendImpI"}) {
        EXPECT_EQ(Valore(db_.get(), std::string("SELECT COUNT(*) FROM pragma_table_info('Certificato') WHERE name='") + campo + "'"), "1")
            << campo;
        EXPECT_EQ(Valore(db_.get(), std::string("SELECT COUNT(*) FROM pragma_table_info('Certificato') WHERE name='") + campo +
                                        "' AND dflt_value IS NULL"),
                  "1")
            << campo;
    }
}

// The write-back copies every professional field of the certification database into the
// job database: each must exist there, wide enough for what the certification program holds.
TEST(MasterCertificazioneLavoro, ProfessionalsFitTheJobDatabase)
{
    auto cert = Apri(PercorsoStage("Master/Bv470.mst"));
    ASSERT_TRUE(cert);
    auto lavoro = ApriMasterLavoro();
    ASSERT_TRUE(lavoro);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(cert.get(), "SELECT name, type FROM pragma_table_info('RT_Profess')", -1, &st, nullptr), SQLITE_OK);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string campo = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        EXPECT_EQ(Colonna(lavoro->db.get(), "RT_Profess", campo).dichiarato, tipo) << campo;
        ++n;
    }
    sqlite3_finalize(st);
    EXPECT_EQ(n, 17);
}

TEST(MasterCertificazioneRegole, OneCertificateRowPerZone)
{
    auto c = CopiaScrivibile(PercorsoStage("Master/Bv470.mst"));
    ASSERT_TRUE(c);
    ASSERT_EQ(Esegui(c->db.get(), "INSERT INTO Certificato (IdZona, NrZona) VALUES (0, 0), (70000, 1)"), "");
    EXPECT_NE(Esegui(c->db.get(), "INSERT INTO Certificato (IdZona, NrZona) VALUES (0, 0)"), "");
    EXPECT_EQ(Valore(c->db.get(), "SELECT MAX(IdZona) FROM Certificato"), "70000");
}

} // namespace
