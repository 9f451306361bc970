// The general-data record of the general-data tab: read and written as the job holds it, a
// missing number kept missing, the tab's fields written in one transaction.
#include "common/LavoroVuotoTest.h"
#include "platform/db/Db.h"
#include "shell/DatiGenerali.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

// The base fixture supplies the job connection job and the helpers esegui and valore used
// throughout; each test here reads or writes its general-data record.
class DatiGeneraliRecord : public test::LavoroVuotoTest {
};

} // namespace

// The master as shipped: the values of its empty-job rows; the adopted outside temperature's
// column default 0, held while no site is chosen, reads missing.
TEST_F(DatiGeneraliRecord, TheMasterAsShipped) {
    DatiGenerali d;
    // LeggiDatiGenerali and SalvaDatiGenerali return an empty string on success and an error text
    // otherwise, so every call is checked against QString().
    ASSERT_EQ(LeggiDatiGenerali(job, d), QString());
    EXPECT_EQ(d.CoeffSicurezzaInv, 1.0); // column defaults
    EXPECT_EQ(d.CoeffSicurezzaEst, 1.0);
    EXPECT_EQ(d.VariazioneTemp, 0.0);
    // The adopted temperature is optional: the 0 the master holds while no design temperature
    // exists reads as missing, not as 0 °C.
    EXPECT_FALSE(d.TempEsternaAdottata.has_value());
    // The national rule and the limit stages the job window shows: D.Lgs. 311/06, 2010 limits.
    EXPECT_EQ(d.Norma, 2);
    EXPECT_EQ(d.LimiteIndicePrestazione, 2);
    EXPECT_EQ(d.LimiteTrasmittanza, 2);
    EXPECT_EQ(d.NormaLocale, 0);
    EXPECT_TRUE(d.EnergiaEstiva);
    EXPECT_FALSE(d.PotenzaInvernale);
    EXPECT_FALSE(d.Ombre11300);
    EXPECT_EQ(d.TempInterna, 20.0);
    // 165 is the same standard heat capacity that AssicuraCapacitaTermica writes into the default
    // rooms further down.
    EXPECT_EQ(d.CapacitaTermica, 165);
    EXPECT_FALSE(d.GradiGiorno.has_value());
    EXPECT_FALSE(d.TempProgetto.has_value());
    EXPECT_EQ(d.Comune, QString());
    EXPECT_EQ(d.CategoriaDpr412, QString());
    EXPECT_EQ(d.RicambioAltezza, 0.0); // the air change's column defaults
    EXPECT_EQ(d.RicambioVolume, 0.0);
    EXPECT_EQ(d.RicambioAffollamento, 0.0);
    EXPECT_EQ(d.RicambioCategoria, QString());
    EXPECT_FALSE(d.CoefRadSolare.has_value());
    EXPECT_FALSE(d.OreCondizionamento.has_value());
}

// Each window's part writes its fields and only them.
TEST_F(DatiGeneraliRecord, PartsWriteTheirOwnFields) {
    DatiGenerali d;
    ASSERT_EQ(LeggiDatiGenerali(job, d), QString());
    // Edificio and CategoriaDpr412 are set here but belong to other parts, so the Ricambio save
    // must leave them empty in the job, as checked after reading back.
    d.Edificio = QStringLiteral("Non scritto");
    d.RicambioAltezza = 2.75;
    d.RicambioVolume = 150;
    d.RicambioAffollamento = 0.5;
    d.RicambioCategoria = QStringLiteral("A.1");
    d.CategoriaDpr412 = QStringLiteral("E.1 (1) - E.2");
    ASSERT_EQ(SalvaDatiGenerali(job, d, ParteDatiGenerali::Ricambio), QString());
    DatiGenerali l;
    ASSERT_EQ(LeggiDatiGenerali(job, l), QString());
    EXPECT_EQ(l.RicambioAltezza, 2.75);
    EXPECT_EQ(l.RicambioVolume, 150.0);
    EXPECT_EQ(l.RicambioAffollamento, 0.5);
    EXPECT_EQ(l.RicambioCategoria, QStringLiteral("A.1"));
    EXPECT_EQ(l.Edificio, QString());
    EXPECT_EQ(l.CategoriaDpr412, QString());
    // The same record saved again as the Categorie part now writes the category, while Edificio is
    // still empty, so this part also writes nothing outside its own fields.
    ASSERT_EQ(SalvaDatiGenerali(job, d, ParteDatiGenerali::Categorie), QString());
    ASSERT_EQ(LeggiDatiGenerali(job, l), QString());
    EXPECT_EQ(l.CategoriaDpr412, QStringLiteral("E.1 (1) - E.2"));
    EXPECT_EQ(l.Edificio, QString());
}

// Every field the tab writes reads back as written.
TEST_F(DatiGeneraliRecord, RoundTrip) {
    // TempProgetto is not a field the tab writes; it is set directly so that reading back can show
    // it comes from Dati_Comune.
    esegui("UPDATE Dati_Comune SET Temp_Out_Prog=-5");
    DatiGenerali d;
    d.Edificio = QStringLiteral("Scuola");
    d.Indirizzo = QStringLiteral("Via Roma 1");
    d.Committente = QStringLiteral("Comune");
    d.IndirizzoCommittente = QStringLiteral("Piazza 2");
    d.Studio = QStringLiteral("Studio");
    d.IndStudio = QStringLiteral("Via 3");
    d.CoeffSicurezzaInv = 1.25;
    d.CoeffSicurezzaEst = 1.5;
    d.VariazioneTemp = -1;
    d.TempEsternaAdottata = -6;
    d.TempInterna = 19.5;
    d.Norma = 3;
    d.NormaLocale = 2;
    d.LimiteIndicePrestazione = 1;
    d.LimiteTrasmittanza = 2;
    d.Ombre11300 = d.AnnullaExtraFlusso = d.SoloEdificio = d.PotenzaInvernale = d.EnergiaInvernale = true;
    d.PotenzaEstiva = false;
    d.EnergiaEstiva = false;
    d.Certificazione = true;
    d.Diagnosi = false;
    d.EdificioPubblico = true;
    // With no part given the save writes every field of the tab, spread over Calcoli and
    // Dati_Edificio.
    ASSERT_EQ(SalvaDatiGenerali(job, d), QString());
    DatiGenerali l;
    ASSERT_EQ(LeggiDatiGenerali(job, l), QString());
    EXPECT_EQ(l.Edificio, d.Edificio);
    EXPECT_EQ(l.Indirizzo, d.Indirizzo);
    EXPECT_EQ(l.Committente, d.Committente);
    EXPECT_EQ(l.IndirizzoCommittente, d.IndirizzoCommittente);
    EXPECT_EQ(l.Studio, d.Studio);
    EXPECT_EQ(l.IndStudio, d.IndStudio);
    EXPECT_EQ(l.CoeffSicurezzaInv, 1.25); // exact in single precision
    EXPECT_EQ(l.CoeffSicurezzaEst, 1.5);
    EXPECT_EQ(l.VariazioneTemp, -1.0);
    EXPECT_EQ(l.TempEsternaAdottata, -6.0);
    EXPECT_EQ(l.TempInterna, 19.5);
    EXPECT_EQ(l.Norma, 3);
    EXPECT_EQ(l.NormaLocale, 2);
    EXPECT_EQ(l.LimiteIndicePrestazione, 1);
    EXPECT_EQ(l.LimiteTrasmittanza, 2);
    EXPECT_TRUE(l.Ombre11300 && l.AnnullaExtraFlusso && l.SoloEdificio && l.PotenzaInvernale && l.EnergiaInvernale);
    EXPECT_FALSE(l.PotenzaEstiva || l.EnergiaEstiva || l.Diagnosi);
    EXPECT_TRUE(l.Certificazione && l.EdificioPubblico);
    EXPECT_EQ(l.TempProgetto, -5.0);
    // Switches are stored 1 and 0.
    EXPECT_EQ(db::LeggiNumero(job, "SELECT Certif FROM Calcoli"), 1);
    EXPECT_EQ(db::LeggiNumero(job, "SELECT Estivo FROM Calcoli"), 0);
}

// The numbers the tab edits, Null or holding a text, read missing and are saved back Null.
TEST_F(DatiGeneraliRecord, MissingNumbersStayNull) {
    // The design temperature is set, so a missing adopted temperature below comes from its Null or
    // text value, not from the zero-without-site rule; Gradi_Giorno is made Null for the check on
    // GradiGiorno.
    esegui("UPDATE Dati_Comune SET Temp_Out_Prog=-5, Gradi_Giorno=NULL");
    // Two rounds: a Null and a text that is not a number must both read as missing.
    for (const char* contenuto : {"NULL", "'abc'"}) {
        SCOPED_TRACE(contenuto);
        const QString v = QLatin1String(contenuto);
        // QString::arg replaces every %1 with the same value, so one call fills all the columns.
        esegui(QStringLiteral("UPDATE Calcoli SET COEFF_CORR_INV=%1, COEFF_CORR_EST=%1, VAR_TEMP_X_SIT_AMB=%1, TEMP_OUT_ADOTTATA=%1, "
                              "NormaL=%1, EnergiaAmm=%1, TrasmitAmm=%1, Certif=%1, Ric_H=%1, Ric_V=%1, Ric_Ns=%1, COEF_RAD_SOL=%1")
                   .arg(v));
        esegui(QStringLiteral("UPDATE Dati_Edificio SET Temp_Int=%1, Durata_Funz_Imp_Condiz=%1").arg(v));
        DatiGenerali d;
        ASSERT_EQ(LeggiDatiGenerali(job, d), QString());
        // All these fields are optional numbers of one type, which is what lets one initializer
        // list of pointers cover them.
        for (const auto* n : {&d.CoeffSicurezzaInv, &d.CoeffSicurezzaEst, &d.VariazioneTemp, &d.TempEsternaAdottata, &d.TempInterna,
                              &d.RicambioAltezza, &d.RicambioVolume, &d.RicambioAffollamento, &d.CoefRadSolare})
            EXPECT_FALSE(n->has_value());
        EXPECT_FALSE(d.OreCondizionamento.has_value());
        EXPECT_FALSE(d.NormaLocale.has_value());
        EXPECT_FALSE(d.LimiteIndicePrestazione.has_value());
        EXPECT_FALSE(d.GradiGiorno.has_value());
        // Certificazione is a plain switch: Null reads as off instead of missing.
        EXPECT_FALSE(d.Certificazione);
        // Both the full save and the Ricambio part run, then the columns each writes are read back
        // to show a missing number went back as Null and not as 0.
        ASSERT_EQ(SalvaDatiGenerali(job, d), QString());
        ASSERT_EQ(SalvaDatiGenerali(job, d, ParteDatiGenerali::Ricambio), QString());
        for (const char* c : {"COEFF_CORR_INV", "COEFF_CORR_EST", "VAR_TEMP_X_SIT_AMB", "TEMP_OUT_ADOTTATA", "Ric_H", "Ric_V", "Ric_Ns"})
            EXPECT_TRUE(valore(QStringLiteral("SELECT %1 FROM Calcoli").arg(QLatin1String(c))).isNull()) << c;
        EXPECT_TRUE(valore("SELECT Temp_Int FROM Dati_Edificio").isNull());
    }
}

// The building's temperature is written with the rest or not at all.
TEST_F(DatiGeneraliRecord, FailedSaveChangesNothing) {
    // The trigger aborts any update of Dati_Edificio, so the save fails part way; whatever order
    // the writes come in, the Calcoli change must not survive.
    esegui("CREATE TRIGGER rifiuta BEFORE UPDATE ON Dati_Edificio BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    DatiGenerali d;
    ASSERT_EQ(LeggiDatiGenerali(job, d), QString());
    d.Edificio = QStringLiteral("Nuovo nome");
    d.TempInterna = 18;
    const QString errore = SalvaDatiGenerali(job, d);
    // The error text starts with a fixed heading and CR LF and then carries the database's own
    // message, here the trigger's text.
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Errore scrittura dati lavoro.\r\n"))) << qPrintable(errore);
    EXPECT_TRUE(errore.contains(QStringLiteral("rifiutato"))) << qPrintable(errore);
    EXPECT_EQ(valore("SELECT EDIFICIO_DESCR FROM Calcoli").toString(), QString());
    EXPECT_EQ(db::LeggiNumero(job, "SELECT Temp_Int FROM Dati_Edificio"), 20);
    d.CategoriaDpr412 = QStringLiteral("E.2");
    // The Categorie part writes Dati_Edificio too, so the same trigger refuses it, under the
    // building-data heading.
    EXPECT_TRUE(SalvaDatiGenerali(job, d, ParteDatiGenerali::Categorie).startsWith(QStringLiteral("Errore scrittura dati edificio.\r\n")));
    // IFNULL makes Null and an empty text read the same.
    EXPECT_EQ(valore("SELECT IFNULL(CATEG_DPR412, '') FROM Dati_Edificio").toString(), QString());
}

// The default rooms get the standard heat capacity only when they have none.
TEST_F(DatiGeneraliRecord, HeatCapacityGivenOnlyWhenMissing) {
    struct Caso {
        const char* valore;
        bool scritto;
        int atteso;
    };
    // 165 and 200 are kept and nothing is written; 0 and Null count as missing and are replaced
    // with 165, with true returned.
    const Caso casi[] = {{"165", false, 165}, {"200", false, 200}, {"0", true, 165}, {"NULL", true, 165}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        esegui(QStringLiteral("UPDATE Locali_Default SET CapTareica=%1").arg(QLatin1String(c.valore)));
        EXPECT_EQ(AssicuraCapacitaTermica(job), c.scritto);
        EXPECT_EQ(db::LeggiNumero(job, "SELECT CapTareica FROM Locali_Default"), c.atteso);
    }
    // SalvaNormaLocale writes the local rule on its own, straight into NormaL.
    ASSERT_EQ(SalvaNormaLocale(job, 4), QString());
    EXPECT_EQ(db::LeggiNumero(job, "SELECT NormaL FROM Calcoli"), 4);
}
