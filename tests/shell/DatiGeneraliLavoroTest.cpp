// The numbers of the job's general-data record: a field the job holds missing (Null, not a
// number) reads missing, never 0; a stored value reads as that value; the adopted outside
// temperature the master holds as 0 before any site is chosen reads missing.
#include "common/ProgrammaProva.h"
#include "platform/db/Db.h"

#include <gtest/gtest.h>

#include <optional>

using namespace bv;
using namespace bv::test;

namespace {

std::string Testo(const std::optional<double>& v) { return v ? std::to_string(*v) : std::string("missing"); }

} // namespace

// A job made from the shipped master, open in the stand-in job window.
class DatiGeneraliLavoro : public ::testing::Test, protected ProgrammaProva {
protected:
    DatiGeneraliLavoro() : ProgrammaProva({.archivi = false, .lavoro = Lavoro::Aperto}) {}
    void SetUp() override { ASSERT_TRUE(Pronto()) << Errore().toStdString(); }
};

// The master as it ships, nothing typed: what a new job holds of these numbers.
TEST_F(DatiGeneraliLavoro, TheMasterAsShippedHoldsNoSiteNumbers) {
    const clsBvDoc& doc = finestra.doc;
    struct Caso {
        const char* campo;
        std::optional<double> atteso;
    };
    const Caso casi[] = {
        {"Gradi_Giorno", std::nullopt},      // no municipality: Null
        {"Temp_Out_Prog", std::nullopt},     // no municipality: Null
        {"TEMP_OUT_BA", std::nullopt},       // no municipality: Null
        {"Temp_Out_Adottata", std::nullopt}, // the column's default 0, no design temperature
        {"Var_Temp_x_Sit_Amb", 0.0},         // "Centro città", the one situation of the list
        {"Temp_Int", 20.0},
        {"Coeff_Corr_Inv", 1.0},
        {"Coeff_Corr_Est", 1.0},
    };
    for (const Caso& c : casi) {
        const QString campo = QString::fromLatin1(c.campo);
        EXPECT_EQ(doc.JobNumero(campo), c.atteso) << c.campo << ": " << Testo(doc.JobNumero(campo));
        EXPECT_EQ(clsBvDoc::JobNumero(Job(), campo), c.atteso) << c.campo << " (from the database)";
    }
    // The switches keep their reading: a Null switch is off.
    EXPECT_EQ(doc.JobData("Estivo").toInt(), 0);
}

// Values written into the job as the windows store them, read back through the record.
TEST_F(DatiGeneraliLavoro, NullReadsMissingAndAStoredValueReadsAsStored) {
    struct Caso {
        const char* nome;
        const char* sql;
        const char* campo;
        std::optional<double> atteso;
    };
    const Caso casi[] = {
        {"degree days typed", "UPDATE Dati_Comune SET Gradi_Giorno=2404", "Gradi_Giorno", 2404.0},
        {"degree days Null", "UPDATE Dati_Comune SET Gradi_Giorno=NULL", "Gradi_Giorno", std::nullopt},
        {"design temperature", "UPDATE Dati_Comune SET Temp_Out_Prog=-5", "Temp_Out_Prog", -5.0},
        {"summer temperature", "UPDATE Dati_Comune SET TEMP_OUT_BA=31.5", "TEMP_OUT_BA", 31.5},
        {"inside temperature Null", "UPDATE Dati_Edificio SET Temp_Int=NULL", "Temp_Int", std::nullopt},
        {"inside temperature not a number", "UPDATE Dati_Edificio SET Temp_Int='venti'", "Temp_Int", std::nullopt},
        {"inside temperature as text", "UPDATE Dati_Edificio SET Temp_Int='18.5'", "Temp_Int", 18.5},
        {"variation Null", "UPDATE Calcoli SET Var_Temp_x_Sit_Amb=NULL", "Var_Temp_x_Sit_Amb", std::nullopt},
        {"variation of the periphery", "UPDATE Calcoli SET Var_Temp_x_Sit_Amb=-0.5", "Var_Temp_x_Sit_Amb", -0.5},
        {"safety coefficient Null", "UPDATE Calcoli SET Coeff_Corr_Inv=NULL", "Coeff_Corr_Inv", std::nullopt},
        // Milano: design -5 °C, periphery -0.5 K: adopted -5.5 °C.
        {"adopted with its site", "UPDATE Dati_Comune SET Temp_Out_Prog=-5; UPDATE Calcoli SET Temp_Out_Adottata=-5.5",
         "Temp_Out_Adottata", -5.5},
        // Roma: design 0 °C in the centre: the adopted 0 °C is a value.
        {"adopted 0 with a design 0", "UPDATE Dati_Comune SET Temp_Out_Prog=0; UPDATE Calcoli SET Temp_Out_Adottata=0",
         "Temp_Out_Adottata", 0.0},
        {"adopted 0 without a site", "UPDATE Dati_Comune SET Temp_Out_Prog=NULL; UPDATE Calcoli SET Temp_Out_Adottata=0",
         "Temp_Out_Adottata", std::nullopt},
        {"adopted typed without a site", "UPDATE Dati_Comune SET Temp_Out_Prog=NULL; UPDATE Calcoli SET Temp_Out_Adottata=-7",
         "Temp_Out_Adottata", -7.0},
        {"adopted Null", "UPDATE Dati_Comune SET Temp_Out_Prog=-5; UPDATE Calcoli SET Temp_Out_Adottata=NULL",
         "Temp_Out_Adottata", std::nullopt},
        {"not a field of the record", "SELECT 1", "Non_Esiste", std::nullopt},
    };
    for (const Caso& c : casi) {
        ASSERT_EQ(db::EseguiScript(Job(), QString::fromLatin1(c.sql)), "") << c.nome;
        finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
        const QString campo = QString::fromLatin1(c.campo);
        EXPECT_EQ(finestra.doc.JobNumero(campo), c.atteso) << c.nome << ": " << Testo(finestra.doc.JobNumero(campo));
        EXPECT_EQ(clsBvDoc::JobNumero(Job(), campo), c.atteso) << c.nome << " (from the database)";
        EXPECT_EQ(NumeroLavoro(&finestra.doc, campo), c.atteso) << c.nome << " (NumeroLavoro)";
    }
    EXPECT_EQ(NumeroLavoro(nullptr, "Temp_Int"), std::nullopt);
}

TEST(TempAdottataNota, OnlyTheZeroHeldWithoutADesignTemperatureIsMissing) {
    struct Caso {
        std::optional<double> adottata, progetto, atteso;
    };
    const Caso casi[] = {
        {0.0, std::nullopt, std::nullopt}, {0.0, 0.0, 0.0},       {0.0, -5.0, 0.0},
        {-7.0, std::nullopt, -7.0},        {-5.5, -5.0, -5.5},    {std::nullopt, -5.0, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(clsBvDoc::TempAdottataNota(c.adottata, c.progetto), c.atteso)
            << Testo(c.adottata) << " with design " << Testo(c.progetto);
}
