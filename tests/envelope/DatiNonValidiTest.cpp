// Inputs of a structure that are no value: a text where a number belongs, a number outside its
// plausible range, a structure of absurdly many layers, a design temperature of the job that is
// no temperature. None of them is computed or judged: the results are stored as Null, the
// checks asked keep only their "asked" bit, and the recalculation says why.

#include "envelope/VtiElabora.h"
#include "platform/num/Plausibili.h"

#include "envelope/support/LavoroVti.h"

#include <gtest/gtest.h>

#include <limits>

using namespace bv;
using namespace vtitest;

namespace {

class DatiNonValidiTest : public LavoroVti {
protected:
    // A wall M1 that computes: 200 mm of lambda 0.5, density 1800.
    void muro(const QString& altri = {}) {
        struttura("M", 1, "T", altri);
        strato("M1", 1, "e501", 200, 0.5, 10, 1800, 1.0);
    }
    EsitoVtiElabora elabora(const QString& codice) {
        return VtiElaboraStruttura(motore, true, db(), codiceDi(codice), LeggiDatiLavoroVti(db()), 2);
    }
    // No U value and no hygrothermal verdict (the mass check, which needs no temperature, is
    // judged on the layers' 0.2 m x 1800 kg/m3 = 360 kg/m2).
    void senzaTrasmittanza(const QString& codice) {
        for (const char* nome : {"Upotenza", "Uccr", "Uvti", "Upot_O", "Uccr_O", "Uvti_O", "YIE", "ResSupEst_P", "ResSupEst_C"})
            EXPECT_TRUE(campo(codice, nome).isNull()) << nome;
        EXPECT_EQ(campo(codice, "ChkVTI").toInt(), ChkVtiNonCalcolata);
        EXPECT_FALSE(campo(codice, "MotivoVTI").toString().isEmpty());
        const QString trasm = campo(codice, "TipoTrasm").toString();
        EXPECT_EQ(campo(codice, "ChkMassa").toInt(), VerdettoChkMassa(MassaRichiestaVti(LeggiDatiLavoroVti(db()), 2, trasm), true, 360.0));
    }
    // Every result Null, the hygrothermal check keeping its "asked" bit only; the mass check,
    // which needs only the mass, judged on it when the layers give it (360 kg/m2 for the walls
    // here), otherwise asked and not judged.
    void nienteCalcolato(const QString& codice, std::optional<double> massa = std::nullopt) {
        for (const char* nome : {"Upotenza", "Uccr", "Uvti", "Upot_O", "Uccr_O", "Uvti_O", "YIE", "ResSupEst_P", "ResSupEst_C"})
            EXPECT_TRUE(campo(codice, nome).isNull()) << nome;
        EXPECT_EQ(campo(codice, "ChkVTI").toInt(), ChkVtiNonCalcolata);
        EXPECT_FALSE(campo(codice, "MotivoVTI").toString().isEmpty());
        const QString trasm = campo(codice, "TipoTrasm").toString();
        const bool richiesta = MassaRichiestaVti(LeggiDatiLavoroVti(db()), 2, trasm);
        EXPECT_EQ(campo(codice, "ChkMassa").toInt(), VerdettoChkMassa(richiesta, true, massa));
    }
};

} // namespace

// The wall computes with its data as they are; then each bad value in turn stops it.
TEST_F(DatiNonValidiTest, BadStoredInputsLeaveTheStructureNotComputed) {
    muro();
    const EsitoVtiElabora buono = elabora("M1");
    ASSERT_EQ(buono.Errore, "");
    ASSERT_TRUE(buono.Risultato.Ueffettive);
    // 1 / (0.25 + 0.2 / 0.5 + 0.04), by hand.
    EXPECT_NEAR(numero("M1", "Uvti"), 1.0 / 0.69, 1e-5);

    struct Caso {
        const char* sql;     // the bad value, stored as a job could hold it
        const char* campo;   // the input named in the reason
        bool massaNota = true; // the layers' thickness and density are values: 0.2 m x 1800
    };
    const Caso casi[] = {
        {"UPDATE StrOpache SET ResSupInterna='abc'", "Resistenza superficiale interna"},
        {"UPDATE StrOpache SET TempInterna='venti'", "Temperatura interna"},
        {"UPDATE StrOpache SET UmiditaRelAmm='x'", "Umidità relativa superficiale ammissibile"},
        {"UPDATE StrOpache SET TempInterna=1e308", "Temperatura interna"},
        {"UPDATE StrOpache SET TempEsterna=-1e308", "Temperatura esterna"},
        {"UPDATE StrOpache SET TempInterna=9e999", "Temperatura interna"}, // stored as infinity
        {"UPDATE StrOpache SET UmiditaCost=150", "Umidità relativa interna"},
        {"UPDATE StrOpache SET ResSupEsterna=-0.04", "Resistenza superficiale esterna"},
        {"UPDATE StrStrati SET Conduttivita=1e308", "strato 1: conduttività"},
        {"UPDATE StrStrati SET Conduttivita='abc'", "strato 1: conduttività"},
        // A material of 200 mm without conductivity: not 1 W/(m K) (U 1 / (0.25 + 0.2 + 0.04)).
        {"UPDATE StrStrati SET Conduttivita=0", "strato 1: conduttività"},
        {"UPDATE StrStrati SET Spessore=1e6", "strato 1: spessore", false},
        {"UPDATE StrStrati SET MassaVol=1e9", "strato 1: massa volumica", false},
        {"UPDATE StrStrati SET Permeanza50=-3", "strato 1: fattore di resistenza al vapore"},
        {"UPDATE StrStrati SET CapacitaTerm=840", "strato 1: capacità termica"}, // J, not kJ
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sql);
        sql("DELETE FROM StrStrati; DELETE FROM StrOpache;");
        muro();
        sql(QString::fromUtf8(c.sql) + ";");
        ui.pulisci();
        const EsitoVtiElabora e = elabora("M1");
        ASSERT_EQ(e.Errore, "");
        EXPECT_FALSE(e.Risultato.Calcolata);
        EXPECT_TRUE(e.Risultato.DatiNonValidi);
        EXPECT_FALSE(e.Risultato.Ueffettive);
        EXPECT_TRUE(e.Risultato.MotivoNonCalcolata.contains(QString::fromUtf8(c.campo)))
            << e.Risultato.MotivoNonCalcolata.toStdString();
        nienteCalcolato("M1", c.massaNota ? std::optional<double>(360.0) : std::nullopt);
        // No division by zero, no other error box: one warning naming the structure.
        ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
        EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio)[0].icona, QLatin1Char('!'));
        EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio)[0].testo.contains("M1"));
        // The stored inputs are left as they were.
        EXPECT_EQ(valore("SELECT COUNT(*) FROM StrStrati").toInt(), 1);
    }
}

// A structure whose layers give no U values (its layers deleted, an air layer on the inside)
// has none: the U values it had become Null, never 0, and the recalculation names it. An air
// layer's conductivity of 0 is its own (it takes its resistance from the tables): with a
// material inside it the wall computes.
TEST_F(DatiNonValidiTest, LayersThatGiveNoUValuesLeaveNoneStored) {
    muro();
    strato("M1", 2, "A3", 20, 0, 0, 0, 0);
    ASSERT_EQ(elabora("M1").Errore, "");
    // 1 / (0.25 + 0.2 / 0.5 + R of the 20 mm air layer + 0.04) > 0: computed.
    EXPECT_GT(numero("M1", "Upot_O"), 0.0);
    sql("DELETE FROM StrStrati;");
    ui.pulisci();
    std::optional<float> t = -5;
    ASSERT_TRUE(AggiornaVti(motore, t, db(), false, false));
    for (const char* nome : {"Upotenza", "Uccr", "Uvti", "Upot_O", "Uccr_O", "Uvti_O", "YIE"})
        EXPECT_TRUE(campo("M1", nome).isNull()) << nome;
    EXPECT_TRUE(ui.mostrato("M1 (struttura senza strati calcolabili)"));
    strato("M1", 1, "A3", 20, 0, 0, 0, 0);
    strato("M1", 2, "e501", 200, 0.5, 10, 1800, 1.0);
    ASSERT_TRUE(AggiornaVti(motore, t, db(), false, false));
    EXPECT_TRUE(campo("M1", "Upot_O").isNull());
}

// A known transmittance whose typed values are text: not computed, the numbers typed stay; the
// mass check asked is judged on the typed mass (300 kg/m2 above 230: passed).
TEST_F(DatiNonValidiTest, KnownTransmittanceWithTextIsNotComputed) {
    struttura("M", 1, "T", "TrasmNota=1, Upot_O='uno', Uccr_O=0.5, Spessore=300, MassaAreica=300");
    const EsitoVtiElabora e = elabora("M1");
    ASSERT_EQ(e.Errore, "");
    EXPECT_TRUE(e.Risultato.DatiNonValidi);
    for (const char* nome : {"Upotenza", "Uccr", "Uvti", "Uvti_O"}) EXPECT_TRUE(campo("M1", nome).isNull()) << nome;
    EXPECT_EQ(campo("M1", "Upot_O").toString(), "uno"); // the recalculation never writes over the typed values
    EXPECT_DOUBLE_EQ(numero("M1", "Uccr_O"), 0.5);
    EXPECT_EQ(campo("M1", "ChkMassa").toInt(), 3);
}

// The job's design temperature that is no temperature: the recalculation computes and judges
// nothing with it, and writes it nowhere.
TEST_F(DatiNonValidiTest, AbsurdDesignTemperatureComputesNothing) {
    muro();
    struttura("M", 2, "U");
    strato("M2", 1, "e501", 200, 0.5, 10, 1800, 1.0);
    sql("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-1e308;");
    const DatiLavoroVti dl = LeggiDatiLavoroVti(db());
    EXPECT_EQ(dl.NonValidi, QStringList{"Temperatura esterna di progetto"});

    std::optional<float> t = 0;
    ASSERT_TRUE(AggiornaVti(motore, t, db(), false, true)); // the increases changed: the stored temperature
    nienteCalcolato("M1", 360.0);
    nienteCalcolato("M2", 360.0);
    EXPECT_DOUBLE_EQ(numero("M1", "TempEsterna"), -5); // not overwritten by an infinity
    EXPECT_TRUE(ui.mostrato("Temperatura esterna di progetto"));

    // A typed one of -1e308 (the single-precision infinity) the same.
    sql("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5;");
    ui.pulisci();
    t = -std::numeric_limits<float>::infinity();
    ASSERT_TRUE(AggiornaVti(motore, t, db(), false, false));
    nienteCalcolato("M1", 360.0);
    EXPECT_DOUBLE_EQ(numero("M1", "TempEsterna"), -5);
}

// The job holds no design temperature (Null, or the master's 0 without a site's design one).
// A recalculation to the new temperature, which is missing, computes none of the structures on
// the outside air and writes no 0 °C into them: their results are Null, the hygrothermal check
// keeps its "asked" bit, their typed temperature stays, and the warning names what is missing.
// A wall toward an unheated room with monthly outside conditions scales them between the room
// and the adopted temperature: not computed either. A wall toward the ground needs neither.
// A recalculation at the job's own temperature (the climate or the increases changed) computes
// a wall on the outside air with the temperature stored in it; one with none stored is not.
TEST_F(DatiNonValidiTest, MissingDesignTemperatureComputesNothingThatNeedsIt) {
    muro();
    struttura("M", 2, "U");
    strato("M2", 1, "e501", 200, 0.5, 10, 1800, 1.0);
    struttura("M", 3, "A");
    strato("M3", 1, "e501", 200, 0.5, 10, 1800, 1.0);
    struct Caso {
        const char* nome;
        const char* sql;
    };
    const Caso casi[] = {
        {"adopted Null", "UPDATE Calcoli SET TEMP_OUT_ADOTTATA=NULL; UPDATE Dati_Comune SET Temp_Out_Prog=-5;"},
        {"the master's 0 without a site", "UPDATE Calcoli SET TEMP_OUT_ADOTTATA=0; UPDATE Dati_Comune SET Temp_Out_Prog=NULL;"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        sql(QString::fromLatin1(c.sql) + "UPDATE StrOpache SET TempEsterna=-5 WHERE NumStr=1; UPDATE StrOpache SET Uvti=NULL;");
        const DatiLavoroVti dl = LeggiDatiLavoroVti(db());
        EXPECT_FALSE(dl.Temp_Out_Adottata.has_value());
        EXPECT_TRUE(dl.NonValidi.isEmpty());

        ui.pulisci();
        std::optional<float> t;
        ASSERT_TRUE(AggiornaVti(motore, t, db(), false, false));
        senzaTrasmittanza("M1");
        senzaTrasmittanza("M2");
        EXPECT_DOUBLE_EQ(numero("M1", "TempEsterna"), -5); // not overwritten
        // 1 / (0.25 + 0.2 / 0.5 + 0.25), by hand: toward a heated neighbour nothing is missing.
        EXPECT_NEAR(numero("M3", "Uvti"), 1.0 / 0.9, 1e-5);
        EXPECT_TRUE(ui.mostrato("M1 (dati mancanti: Temperatura esterna di progetto del lavoro)"));
        EXPECT_TRUE(ui.mostrato("M2 (dati mancanti: Temperatura esterna di progetto del lavoro)"));
        EXPECT_FALSE(ui.mostrato("M3 ("));

        // At the job's own temperature: M1 with its own -5 computes, M2 still needs the job's.
        ui.pulisci();
        t = -99.0f;
        ASSERT_TRUE(AggiornaVti(motore, t, db(), false, true));
        EXPECT_FALSE(t.has_value());
        EXPECT_NEAR(numero("M1", "Uvti"), 1.0 / 0.69, 1e-5);
        senzaTrasmittanza("M2");

        // A wall on the outside air stored without a temperature (copied from another job into
        // this one) is not computed either.
        sql("UPDATE StrOpache SET TempEsterna=NULL, Uvti=NULL WHERE NumStr=1;");
        ui.pulisci();
        ASSERT_TRUE(AggiornaVti(motore, t, db(), false, true));
        senzaTrasmittanza("M1");
        EXPECT_TRUE(campo("M1", "TempEsterna").isNull());
        EXPECT_TRUE(ui.mostrato("M1 (dati mancanti: Temperatura esterna di progetto del lavoro)"));
    }
    // With the job's design temperature, a wall stored without its own temperature names its own.
    sql("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5; UPDATE StrOpache SET TempEsterna=NULL WHERE NumStr=1;");
    ui.pulisci();
    std::optional<float> t;
    ASSERT_TRUE(AggiornaVti(motore, t, db(), false, true));
    senzaTrasmittanza("M1");
    EXPECT_TRUE(ui.mostrato("M1 (dati mancanti: Temperatura esterna)"));
    // Then the new design temperature is written into it and it computes.
    ui.pulisci();
    t = -6.0f;
    ASSERT_TRUE(AggiornaVti(motore, t, db(), false, false));
    EXPECT_DOUBLE_EQ(numero("M1", "TempEsterna"), -6);
    EXPECT_NEAR(numero("M1", "Uvti"), 1.0 / 0.69, 1e-5);
}

// A structure of a million layers is not read: not computed, said in a few words; the
// recalculation shows its progress to the end.
TEST_F(DatiNonValidiTest, AbsurdLayerCountIsRefusedAndTheRecalculationShowsProgress) {
    muro();
    struttura("M", 2, "T");
    const long m2 = codiceDi("M2");
    sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                       "INSERT INTO StrStrati (Codice, Strato, CodMateriale, Spessore, Conduttivita, Permeanza50, MassaVol, "
                       "CapacitaTerm) SELECT %1, i, 'e501', 1, 0.5, 10, 1800, 1 FROM n;")
            .arg(m2));
    bool troppi = false;
    QString errore;
    EXPECT_TRUE(LeggiStratiVti(db(), m2, &errore, &troppi).empty());
    EXPECT_TRUE(troppi);
    EXPECT_EQ(errore, "");

    std::optional<float> t = 0;
    ASSERT_TRUE(AggiornaVti(motore, t, db(), false, true));
    EXPECT_NEAR(numero("M1", "Uvti"), 1.0 / 0.69, 1e-5);
    nienteCalcolato("M2");
    EXPECT_TRUE(ui.mostrato("M2 (dati non numerici o fuori dall'intervallo ammesso: " + TestoTroppiStrati() + ")"));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM StrStrati").toInt(), 1000001);

    // Progress: started with the count of structures, ended once.
    const QList<ui::EventoUi> lavoro = ui.eventi(ui::EventoUi::Lavoro);
    ASSERT_GE(lavoro.size(), 2);
    EXPECT_EQ(lavoro.first().dettaglio, "inizio");
    EXPECT_EQ(lavoro.first().testo, "Ricalcolo strutture in corso...");
    EXPECT_EQ(lavoro.first().numero, 2);
    EXPECT_EQ(lavoro.last().dettaglio, "fine");
}

// An input left empty is not 0 °C, 0 % or 0 m2K/W: the wall is not computed (the mass check,
// on the layers, is still judged) and the reason names the field. The inside conditions only
// the hygrothermal check needs: with it not asked, the same wall computes. (An inside humidity
// left empty stops only the check: UmiditaInternaMancanteTest.)
TEST_F(DatiNonValidiTest, EmptyInputsOfTheHygrothermalCheckAreMissingNotZero) {
    const struct {
        const char* altri;
        const char* nome;
        bool senzaVerifica; // the same wall computes with the check not asked
    } casi[] = {
        {"TempInterna=NULL", "Temperatura interna", true},
        {"UmiditaRelAmm=''", "Umidità relativa superficiale ammissibile", false},
        {"ResSupInterna=NULL", "Resistenza superficiale interna", false},
        {"ResSupEsterna=NULL", "Resistenza superficiale esterna", false},
        {"TipoTeURest=2, TempEstVTI=NULL, UmiditaRelVTI=80", "Temperatura esterna fissa", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM StrStrati; DELETE FROM StrOpache;");
        muro(QString::fromUtf8(c.altri));
        const EsitoVtiElabora e = elabora("M1");
        ASSERT_EQ(e.Errore, "");
        EXPECT_FALSE(e.Risultato.Ueffettive);
        EXPECT_TRUE(e.Risultato.MotivoNonCalcolata.contains(QString::fromUtf8(c.nome))) << e.Risultato.MotivoNonCalcolata.toStdString();
        senzaTrasmittanza("M1");
        if (!c.senzaVerifica) continue;
        sql("UPDATE StrOpache SET ChkVTI=0;");
        const EsitoVtiElabora s = elabora("M1");
        ASSERT_TRUE(s.Risultato.Ueffettive);
        // 1 / (0.25 + 0.2 / 0.5 + 0.04), by hand.
        EXPECT_NEAR(numero("M1", "Uvti"), 1.0 / 0.69, 1e-5);
    }
}
