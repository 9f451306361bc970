// A recalculation whose inputs are incomplete or impossible writes nothing and names every
// missing input.

#include "calc/Calcolo.h"

#include "LavoroBilancio.h"

#include "platform/db/Transazione.h"

#include <gtest/gtest.h>

#include <tuple>

namespace bv::calc::test {
namespace {

struct Caso {
    std::vector<const char*> sql;
    const char* messaggio;
};

class RifiutiTest : public LavoroBilancioTest {
protected:
    // Each case's statements in a transaction undone afterwards: the recalculation refuses
    // with the case's message (the only one when `solo`) and writes nothing.
    template <size_t N>
    void Prova(const Caso (&casi)[N], bool solo) {
        const QStringList prima = Tabelle();
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.messaggio);
            db::Transazione caso(job);
            ASSERT_TRUE(caso.Attiva());
            for (const char* sql : c.sql) esegui(QString::fromUtf8(sql));
            const QStringList dati = Tabelle();
            const EsitoCalcolo e = CalcolaEScrivi(job, libreria);
            if (solo) EXPECT_EQ(e.rifiuti.join(QLatin1Char('\n')).toStdString(), std::string(c.messaggio));
            else EXPECT_TRUE(e.rifiuti.contains(QString::fromUtf8(c.messaggio))) << qPrintable(e.rifiuti.join('\n'));
            EXPECT_FALSE(e.Riuscito());
            EXPECT_EQ(Tabelle(), dati);
            caso.Annulla();
        }
        EXPECT_EQ(Tabelle(), prima);
    }
};

TEST_F(RifiutiTest, EachMissingInputIsNamedAndNothingIsWritten) {
    const Caso casi[] = {
        {{"DELETE FROM Zone"}, "Nessuna zona termica: il calcolo richiede almeno una zona con i suoi locali."},
        {{"UPDATE Dati_Comune SET Zona_Climatica=NULL"}, "Zona climatica del comune mancante."},
        {{"UPDATE Dati_Comune SET Zona_Climatica='G'"}, "Zona climatica del comune mancante."},
        {{"UPDATE Dati_Climatici SET MAR=NULL WHERE VARIABILE='Tmed'"},
         "Dati climatici mensili mancanti: temperatura media di marzo"},
        {{"UPDATE Dati_Climatici SET GIU=NULL WHERE VARIABILE='H_090'"},
         "Dati climatici mensili mancanti: irraggiamento H_090 di giugno"},
        {{"DELETE FROM Dati_Climatici WHERE VARIABILE<>'Tmed' AND VARIABILE<>'H_000'",
          "UPDATE Dati_Climatici SET DIC=NULL WHERE VARIABILE='H_000'"},
         "Dati climatici mensili mancanti: irraggiamento H_000 di dicembre"},
        {{"DELETE FROM Dati_Climatici WHERE VARIABILE<>'Tmed' AND VARIABILE<>'H_000'", "UPDATE Dati_Comune SET Latitudine_gr=NULL"},
         "Latitudine del comune mancante: serve a ricavare l'irraggiamento sulle pareti verticali."},
        {{"UPDATE Dati_Comune SET Gradi_Giorno=NULL"}, "Gradi giorno del comune mancanti."},
        {{"UPDATE Dati_Comune SET Gradi_Giorno=0"}, "Gradi giorno del comune mancanti."},
        {{"UPDATE Dati_Comune SET Temp_Out_Prog=NULL"}, "Temperatura esterna di progetto mancante."},
        {{"DELETE FROM Locali_Gen"}, "Zona 1: nessun locale."},
        {{"UPDATE Zone SET TEMP_INT=NULL"}, "Zona 1: temperatura interna invernale mancante."},
        {{"UPDATE Zone SET Temp_Int_Est=NULL"}, "Zona 1: temperatura interna estiva mancante."},
        {{"UPDATE Zone SET APPORTI=NULL"}, "Zona 1: apporti interni mancanti."},
        {{"UPDATE Zone SET CapTareica=0", "UPDATE Locali_Default SET CapTareica=0"}, "Zona 1: capacità termica areica mancante."},
        {{"UPDATE Zone SET SUP_EST_LORDA_PR=NULL"}, "Zona 1: superficie disperdente lorda mancante."},
        {{"UPDATE Zone SET VOLUME_LORDO=0"}, "Zona 1: volume lordo mancante."},
        {{"UPDATE Zone SET NR_ZONA=7, VOLUME_LORDO=NULL"}, "Zona 7: volume lordo mancante."},
        {{"UPDATE Locali_Gen SET ALTEZZA=NULL"}, "Locale Soggiorno (zona 1): altezza o superficie mancante."},
        {{"UPDATE Locali_Gen SET SUPERF_PIANTA_CALC=-3"}, "Locale Soggiorno (zona 1): altezza o superficie mancante."},
        {{"DELETE FROM Locali_Inv"}, "Locale Soggiorno (zona 1): ricambi d'aria mancanti."},
        {{"UPDATE Locali_Inv SET Ricambi_C=60"}, "Locale Soggiorno (zona 1): ricambi d'aria non ammissibili."},
        // A room without element rows is computed (its air change); a zone whose rooms lose
        // nothing at all is not.
        {{"DELETE FROM Prospetti_Locali", "UPDATE Locali_Inv SET Ricambi_C=0"}, "Zona 1: nessuna dispersione termica."},
        {{"UPDATE Prospetti_Locali SET ID_ELEMENTO=7 WHERE TIPO_ELEMENTO='P'"}, "Elemento P7 del locale Soggiorno non trovato."},
        {{"UPDATE StrOpache SET Uccr=NULL"}, "Struttura P1 senza trasmittanza per il calcolo energetico."},
        {{"UPDATE Finestre SET U_W_senzaPT=NULL"}, "Finestra F1 senza trasmittanza."},
        // A transmittance no element can have: not above 0, above 10 W/(m2 K) (the surface
        // resistances alone stop at 1/(0.04 + 0.10) = 7.1), the design one below 0 or above
        // 10; a bridge's psi above 10 W/(m K) either way.
        {{"UPDATE StrOpache SET Uccr=0"}, "Struttura P1: trasmittanza impossibile (0)."},
        {{"UPDATE StrOpache SET Uccr=10.5"}, "Struttura P1: trasmittanza impossibile (10,5)."},
        {{"UPDATE StrOpache SET Uccr=1e300"}, "Struttura P1: trasmittanza impossibile (1E+300)."},
        {{"UPDATE StrOpache SET Upotenza=50"}, "Struttura P1: trasmittanza impossibile (50)."},
        {{"UPDATE StrOpache SET Upotenza=-0.2"}, "Struttura P1: trasmittanza impossibile (-0,2)."},
        {{"UPDATE Finestre SET U_W_senzaPT=0"}, "Finestra F1: trasmittanza impossibile (0)."},
        {{"UPDATE Finestre SET U_W_senzaPT=12"}, "Finestra F1: trasmittanza impossibile (12)."},
        {{"INSERT INTO Ponti_T (P_T, Tp, U_C) VALUES (1, 'T', 12)",
          "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC) VALUES (1, 3, 'Z', 1, 4)"},
         "Ponte termico Z1: trasmittanza impossibile (12)."},
        {{"UPDATE Locali_Gen SET ID_ZONA=5"}, "Locale Soggiorno: la zona 5 non esiste."},
        {{"INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
          "VALUES (9, 0, 2, 'Cantina', 3, 20)"},
         "Locale Cantina: la zona 0 non esiste."},
        {{"UPDATE Locali_Inv SET RICAMBI_E=51"}, "Locale Soggiorno (zona 1): ricambi d'aria non ammissibili."},
        {{"UPDATE Locali_Inv SET Ricambi_P=-0.1"}, "Locale Soggiorno (zona 1): ricambi d'aria non ammissibili."},
        {{"UPDATE Caldaia SET TIPO_COMBU=9 WHERE ID_ZONA=0"}, "Impianto dell'edificio: combustibile non indicato."},
        {{"UPDATE Rendimenti SET GEN_SCELTO=2 WHERE ID_ZONA=0", "UPDATE Aria_Calda SET TIPO_COMBU=12 WHERE ID_ZONA=0"},
         "Impianto dell'edificio: combustibile non indicato."},
        {{"DELETE FROM Telai"}, "Finestra F1 senza fattore solare."},
        {{"UPDATE Telai SET F_Trasm=NULL"}, "Finestra F1 senza fattore solare."},
        {{"INSERT INTO Ponti_T (P_T, Tp, U_C) VALUES (1, 'T', NULL)",
          "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC) VALUES (1, 3, 'Z', 1, 4)"},
         "Ponte termico Z1 senza trasmittanza lineica."},
        {{"UPDATE Prospetti_Locali SET ORIENTAMENTO=NULL WHERE TIPO_ELEMENTO='F'"},
         "Orientamento mancante: elemento F1 del locale Soggiorno."},
        {{"UPDATE Prospetti_Locali SET SUPERF_CALC=-500 WHERE TIPO_ELEMENTO='F'"},
         "Elemento P1 del locale Soggiorno: superficie minore di quella degli elementi inseriti."},
        {{"UPDATE Finestre SET Tp='X'"}, "Elemento F1 del locale Soggiorno: tipo di confine non indicato."},
        {{"UPDATE StrOpache SET TipoTrasm='U', TempEsterna=NULL"},
         "Elemento P1 del locale Soggiorno: temperatura dell'ambiente confinante mancante."},
        // Toward an unheated space the factor b needs the job's inside and adopted outside
        // design temperatures, different from each other.
        {{"UPDATE StrOpache SET TipoTrasm='U', TempEsterna=7.5", "UPDATE Dati_Edificio SET Temp_Int=NULL"},
         "Elemento P1 del locale Soggiorno: temperatura interna o esterna di progetto del lavoro mancante (serve al fattore b "
         "verso l'ambiente non riscaldato)."},
        {{"UPDATE Finestre SET Tp='U', Tout=7.5", "UPDATE Calcoli SET TEMP_OUT_ADOTTATA=20"},
         "Elemento F1 del locale Soggiorno: temperatura interna o esterna di progetto del lavoro mancante (serve al fattore b "
         "verso l'ambiente non riscaldato)."},
        {{"UPDATE Rendimenti SET FabbGG=NULL WHERE ID_ZONA=1"},
         "Zona 1: fabbisogno giornaliero di acqua calda sanitaria mancante."},
        {{"UPDATE Rendimenti SET ETA_E=NULL WHERE ID_ZONA=0"}, "Impianto dell'edificio: rendimento di emissione mancante."},
    };
    Prova(casi, false);
}

TEST_F(RifiutiTest, NumbersTooLargeForTheCalculationAreRefusedNamingTheItem) {
    // 1e308 in each kind of typed input; with three zones the summer sums would overflow
    // whole numbers if any were computed.
    for (long z : {2, 3}) {
        for (const QString& sql : {
                 QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, TEMP_INT, Temp_Int_Est, APPORTI, SUPERF_PIANTA_NETTA, "
                                "SUP_EST_LORDA_PR, VOLUME_LORDO, CapTareica) VALUES (%1, %1, 20, 26, 3.737, 100, 250, 300, 165)"),
                 QStringLiteral("INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
                                "VALUES (%1, %1, 1, 'Locale %1', 3, 100)"),
                 QStringLiteral("INSERT INTO Locali_Inv (ID_LOCALE, TEMP_INT, Ricambi_C) VALUES (%1, 20, 0.3)"),
                 QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, "
                                "ORIENTAMENTO) VALUES (%1, 1, 'F', 1, 6, 'S'), (%1, 2, 'P', 1, 450, 'OR')"),
                 QStringLiteral("INSERT INTO Rendimenti (ID_ZONA, FabbGG) VALUES (%1, 150)"),
             })
            esegui(sql.arg(z));
    }
    ASSERT_TRUE(CalcolaEScrivi(job, libreria).Riuscito());
    const Caso casi[] = {
        {{"UPDATE StrOpache SET Uccr=1e308"}, "Struttura P1: trasmittanza impossibile (1E+308)."},
        {{"UPDATE StrOpache SET Upotenza=1e308"}, "Struttura P1: trasmittanza impossibile (1E+308)."},
        {{"UPDATE Finestre SET U_W_senzaPT=1e308"}, "Finestra F1: trasmittanza impossibile (1E+308)."},
        {{"INSERT INTO Ponti_T (P_T, Tp, U_C) VALUES (1, 'T', -1e308)",
          "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC) VALUES (2, 3, 'Z', 1, 4)"},
         "Ponte termico Z1: trasmittanza impossibile (-1E+308)."},
        {{"UPDATE Prospetti_Locali SET SUPERF_CALC=1e308 WHERE TIPO_ELEMENTO='P' AND ID_LOCALE=3"},
         "Elemento P1 del locale Locale 3: superficie impossibile (1E+308)."},
        {{"UPDATE Locali_Gen SET SUPERF_PIANTA_CALC=1e308 WHERE ID_LOCALE=2"},
         "Locale Locale 2 (zona 2): superficie impossibile (1E+308)."},
        {{"UPDATE Zone SET SUP_EST_LORDA_PR=1e308 WHERE ID_ZONA=3"}, "Zona 3: superficie disperdente lorda impossibile (1E+308)."},
        {{"UPDATE StrOpache SET TipoTrasm='U', TempEsterna=1e308"},
         "Struttura P1: temperatura dell'ambiente confinante impossibile (1E+308)."},
        {{"UPDATE Zone SET APPORTI=1e308 WHERE ID_ZONA=2"}, "Zona 2: valore degli apporti interni impossibile (1E+308)."},
        {{"UPDATE Dati_Climatici SET LUG=1e308 WHERE VARIABILE='Tmed'"},
         "Dati climatici di luglio: temperatura media impossibile (1E+308)."},
        {{"UPDATE Dati_Climatici SET LUG=1e308 WHERE VARIABILE='H_180'"},
         "Dati climatici di luglio: irraggiamento H_180 impossibile (1E+308)."},
        {{"UPDATE Dati_Comune SET Temp_Out_Prog=-1e308"}, "Temperatura esterna di progetto impossibile (-1E+308)."},
        {{"UPDATE Rendimenti SET FabbGG=1e308 WHERE ID_ZONA=2"},
         "Zona 2: fabbisogno giornaliero di acqua calda sanitaria impossibile (1E+308)."},
        {{"UPDATE Rendimenti SET PN=1e308 WHERE ID_ZONA=0"}, "Impianto dell'edificio: potenza nominale impossibile (1E+308)."},
        {{"UPDATE Rendimenti SET ETA_D=1e-308 WHERE ID_ZONA=0"},
         "Impianto dell'edificio: rendimento di distribuzione impossibile (1E-308)."},
    };
    Prova(casi, true);
}

TEST_F(RifiutiTest, ImpossibleValuesAreNamedAsStored) {
    // Values no element, room, zone or plant can have, each the only refusal: a number that is
    // not finite (1e999 is stored as an infinity; a text 'nan' reads as NaN) is impossible, not
    // missing; a solar factor above 1 or below 0; a colour the structure editor never stores
    // (0 to 4, 100 to 104); a key no whole number holds named as it is stored, and found nowhere
    // (not as the element 0 beside it).
    const Caso casi[] = {
        {{"UPDATE StrOpache SET Uccr=1e999"}, "Struttura P1: trasmittanza impossibile (infinito)."},
        {{"UPDATE StrOpache SET Uccr='nan'"}, "Struttura P1: trasmittanza impossibile (non numerico)."},
        {{"UPDATE StrOpache SET Upotenza=-1e999"}, "Struttura P1: trasmittanza impossibile (-infinito)."},
        {{"UPDATE StrOpache SET ResSupEsterna=-1e999"}, "Struttura P1: resistenza superficiale esterna impossibile (-infinito)."},
        {{"UPDATE Finestre SET U_W_senzaPT=1e999"}, "Finestra F1: trasmittanza impossibile (infinito)."},
        {{"UPDATE Finestre SET U_W_senzaPT='nan'"}, "Finestra F1: trasmittanza impossibile (non numerico)."},
        {{"UPDATE Telai SET F_Trasm=1.2"}, "Finestra F1: fattore solare impossibile (1,2)."},
        {{"UPDATE Telai SET F_Trasm=-0.1"}, "Finestra F1: fattore solare impossibile (-0,1)."},
        {{"UPDATE Telai SET F_Trasm=1e999"}, "Finestra F1: fattore solare impossibile (infinito)."},
        {{"UPDATE Finestre SET ore_schermi=1e999, R_schermi=0.2"},
         "Finestra F1: numero di ore di chiusura delle schermature impossibile (infinito)."},
        {{"UPDATE Finestre SET ore_schermi=12, R_schermi='nan'"}, "Finestra F1: resistenza delle schermature impossibile (non numerico)."},
        {{"UPDATE StrOpache SET Colore=7"}, "Struttura P1: colore non ammesso (7)."},
        {{"UPDATE StrOpache SET Colore=2.5"}, "Struttura P1: colore non ammesso (2,5)."},
        {{"UPDATE StrOpache SET Colore=-1"}, "Struttura P1: colore non ammesso (-1)."},
        {{"UPDATE StrOpache SET Colore=105"}, "Struttura P1: colore non ammesso (105)."},
        {{"UPDATE StrOpache SET Colore=1e999"}, "Struttura P1: colore non ammesso (infinito)."},
        {{"INSERT INTO Ponti_T (P_T, Tp, U_C) VALUES (1, 'T', -10.5)",
          "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC) VALUES (1, 3, 'Z', 1, 4)"},
         "Ponte termico Z1: trasmittanza impossibile (-10,5)."},
        {{"INSERT INTO Ponti_T (P_T, Tp, U_C) VALUES (1, 'T', 1e999)",
          "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC) VALUES (1, 3, 'Z', 1, 4)"},
         "Ponte termico Z1: trasmittanza impossibile (infinito)."},
        {{"UPDATE Zone SET ETA_RECUPERATORE=100"}, "Zona 1: rendimento del recuperatore di calore non ammissibile."},
        {{"UPDATE Zone SET Eta_Recup_Est=-5"}, "Zona 1: rendimento del recuperatore di calore non ammissibile."},
        {{"UPDATE Zone SET ETA_RECUPERATORE='nan'"}, "Zona 1: rendimento del recuperatore di calore non ammissibile."},
        {{"UPDATE Zone SET TEMP_INT=1e999"}, "Zona 1: temperatura interna invernale impossibile (infinito)."},
        {{"UPDATE StrOpache SET TipoTrasm='U', TempEsterna=7.5", "UPDATE Dati_Edificio SET Temp_Int=1e300"},
         "Temperatura interna di progetto del lavoro impossibile (1E+300)."},
        {{"INSERT INTO Ponti_T (P_T, Tp, U_C, Tout) VALUES (1, 'U', 0.1, 7.5)", "UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-200",
          "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC) VALUES (1, 3, 'Z', 1, 4)"},
         "Temperatura esterna adottata del lavoro impossibile (-200)."},
        {{"INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr) VALUES ('P', 0, 'G', 0.3)",
          "UPDATE Prospetti_Locali SET ID_ELEMENTO=1e999 WHERE TIPO_ELEMENTO='P'"},
         "Elemento Pinfinito del locale Soggiorno non trovato."},
        {{"UPDATE Zone SET VOLUME_LORDO='nan'"}, "Zona 1: volume lordo impossibile (non numerico)."},
        {{"UPDATE Zone SET CapTareica=-1e999"}, "Zona 1: capacità termica areica impossibile (-infinito)."},
        {{"UPDATE Locali_Gen SET ALTEZZA='nan'"}, "Locale Soggiorno (zona 1): altezza impossibile (non numerico)."},
        {{"UPDATE Locali_Inv SET Ricambi_C=1e999"}, "Locale Soggiorno (zona 1): ricambi d'aria non ammissibili."},
        {{"UPDATE Locali_Inv SET RICAMBI_E='nan'"}, "Locale Soggiorno (zona 1): ricambi d'aria non ammissibili."},
        {{"UPDATE Dati_Comune SET Gradi_Giorno=-1e999"}, "Gradi giorno del comune impossibili (-infinito)."},
        {{"UPDATE Dati_Climatici SET FEB=1e999 WHERE VARIABILE='Tmed'"},
         "Dati climatici di febbraio: temperatura media impossibile (infinito)."},
        {{"UPDATE Rendimenti SET ETA_E=1e999 WHERE ID_ZONA=0"}, "Impianto dell'edificio: rendimento di emissione impossibile (infinito)."},
        {{"UPDATE Rendimenti SET PN='nan' WHERE ID_ZONA=0"}, "Impianto dell'edificio: potenza nominale impossibile (non numerico)."},
        {{"UPDATE Rendimenti SET RendConv=-1e999 WHERE ID_ZONA=-1"},
         "Impianto del generatore separato: rendimento impossibile (-infinito)."},
        {{"UPDATE Rendimenti SET FabbGG=-1e999 WHERE ID_ZONA=1"},
         "Zona 1: fabbisogno giornaliero di acqua calda sanitaria impossibile (-infinito)."},
        // A room's name without the blanks around it, Unicode ones too (char(160) is a no-break
        // space), and with its accented letters.
        {{"UPDATE Locali_Gen SET DESCRIZIONE=char(9) || ' Sala da pranzo  '", "UPDATE Locali_Inv SET Ricambi_C=60"},
         "Locale Sala da pranzo (zona 1): ricambi d'aria non ammissibili."},
        {{"UPDATE Locali_Gen SET DESCRIZIONE=char(160) || 'Sala ' || char(160)", "UPDATE Locali_Inv SET Ricambi_C=60"},
         "Locale Sala (zona 1): ricambi d'aria non ammissibili."},
        {{"UPDATE Locali_Gen SET DESCRIZIONE='Lavanderia più grande è'", "UPDATE Locali_Inv SET Ricambi_C=60"},
         "Locale Lavanderia più grande è (zona 1): ricambi d'aria non ammissibili."},
        {{"UPDATE Locali_Gen SET DESCRIZIONE='   '", "UPDATE Locali_Inv SET Ricambi_C=60"},
         "Locale 1 (zona 1): ricambi d'aria non ammissibili."},
        // Keys as stored.
        {{"UPDATE Zone SET NR_ZONA=1e20, VOLUME_LORDO=NULL"}, "Zona 1e+20: volume lordo mancante."},
        {{"UPDATE Zone SET NR_ZONA=2.5, VOLUME_LORDO=NULL"}, "Zona 2.5: volume lordo mancante."},
        {{"INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr) VALUES ('P', 0, 'G', 0.3)",
          "UPDATE Prospetti_Locali SET ID_ELEMENTO=1e20 WHERE TIPO_ELEMENTO='P'"},
         "Elemento P1e+20 del locale Soggiorno non trovato."},
        {{"UPDATE Prospetti_Locali SET ID_ELEMENTO='uno' WHERE TIPO_ELEMENTO='P'"},
         "Elemento Puno del locale Soggiorno non trovato."},
        {{"INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
          "VALUES (9, -1e20, 2, 'Bagno', 3, 20)"},
         "Locale Bagno: la zona -1e+20 non esiste."},
    };
    Prova(casi, true);
}

TEST_F(RifiutiTest, EveryRefusedValueOfAnElementIsNamed) {
    esegui(QStringLiteral("UPDATE Finestre SET U_W_senzaPT=12"));
    esegui(QStringLiteral("UPDATE Telai SET F_Trasm=1.5"));
    esegui(QStringLiteral("UPDATE StrOpache SET Uccr=NULL, Upotenza=11, Colore=9"));
    const QStringList prima = Tabelle();
    const EsitoCalcolo e = CalcolaEScrivi(job, libreria);
    EXPECT_EQ(e.rifiuti, (QStringList{"Finestra F1: trasmittanza impossibile (12).", "Finestra F1: fattore solare impossibile (1,5).",
                                      "Struttura P1 senza trasmittanza per il calcolo energetico.",
                                      "Struttura P1: trasmittanza impossibile (11).", "Struttura P1: colore non ammesso (9)."}));
    EXPECT_EQ(Tabelle(), prima);
}

TEST_F(RifiutiTest, ThePlantsMissingInputsAreListedBesideTheBalances) {
    // A month's temperature missing refuses the balance; the pumps of the building's plant
    // still need the efficiency of the national electric system, which the job lacks.
    esegui(QStringLiteral("UPDATE Dati_Climatici SET MAR=NULL WHERE VARIABILE='Tmed'"));
    esegui(QStringLiteral("UPDATE Rendimenti SET DistrPompaW=60, ETA_SEN=NULL WHERE ID_ZONA=0"));
    const QStringList prima = Tabelle();
    const EsitoCalcolo e = CalcolaEScrivi(job, libreria);
    EXPECT_EQ(e.rifiuti, (QStringList{"Dati climatici mensili mancanti: temperatura media di marzo",
                                      "Impianto dell'edificio: rendimento del sistema elettrico nazionale mancante."}));
    EXPECT_EQ(Tabelle(), prima);
    // Climatic zone F has no fixed season: the pumps may run in any month, the efficiency is
    // asked there too.
    esegui(QStringLiteral("UPDATE Dati_Comune SET Zona_Climatica='F'"));
    EXPECT_TRUE(CalcolaEScrivi(job, libreria).rifiuti.contains(
        QStringLiteral("Impianto dell'edificio: rendimento del sistema elettrico nazionale mancante.")));
    EXPECT_EQ(Tabelle(), prima);
}

TEST_F(RifiutiTest, EveryMissingInputIsListedOnce) {
    // Two structures missing, one named by two rows; a month and the zone's gains missing.
    esegui(QStringLiteral("UPDATE Dati_Climatici SET OTT=NULL WHERE VARIABILE='Tmed'"));
    esegui(QStringLiteral("UPDATE Zone SET APPORTI=NULL"));
    esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
                          "VALUES (1, 3, 'M', 4, 10, 'N'), (1, 4, 'M', 4, 10, 'E')"));
    esegui(QStringLiteral("UPDATE Telai SET F_Trasm=NULL"));
    const EsitoCalcolo e = CalcolaEScrivi(job, libreria);
    EXPECT_EQ(e.rifiuti, (QStringList{"Dati climatici mensili mancanti: temperatura media di ottobre",
                                      "Zona 1: apporti interni mancanti.", "Finestra F1 senza fattore solare.",
                                      "Elemento M4 del locale Soggiorno non trovato."}));
    EXPECT_TRUE(valore("SELECT QH FROM Ris_Zone_CCR WHERE ID_ZONA=0 AND MESE=1").isNull());
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=1").toInt(), 0);
}

TEST_F(RifiutiTest, TheRoomsAreTakenZoneByZoneInTheirOrder) {
    // A second zone; rooms numbered across the zones, each naming a structure the job lacks. A
    // zone's rooms are taken by PROGR, whatever their numbers: in the first case their numbers
    // go the same way within each zone, in the second the room listed first has the highest.
    esegui(QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, TEMP_INT, Temp_Int_Est, APPORTI, SUPERF_PIANTA_NETTA, "
                          "SUP_EST_LORDA_PR, VOLUME_LORDO, CapTareica) VALUES (2, 2, 20, 26, 3.737, 100, 250, 300, 165)"));
    esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
                          "VALUES (1, 3, 'M', 1, 10, 'N')"));
    struct Ordine {
        int progrCucina, progrBagno;  // Cucina (room 5) and Bagno (room 4) in zone 1 beside Soggiorno (1, PROGR 1)
        QStringList attesi;
    };
    const Ordine casi[] = {
        {3, 2, {"Elemento M1 del locale Soggiorno non trovato.", "Elemento M4 del locale Bagno non trovato.",
                "Elemento M5 del locale Cucina non trovato.", "Elemento M3 del locale Studio non trovato."}},
        {0, 2, {"Elemento M5 del locale Cucina non trovato.", "Elemento M1 del locale Soggiorno non trovato.",
                "Elemento M4 del locale Bagno non trovato.", "Elemento M3 del locale Studio non trovato."}},
    };
    for (const Ordine& c : casi) {
        SCOPED_TRACE(c.progrCucina);
        db::Transazione caso(job);
        ASSERT_TRUE(caso.Attiva());
        for (const auto& [id, zona, progr, nome] :
             {std::tuple{3, 2, 1, "Studio"}, std::tuple{4, 1, c.progrBagno, "Bagno"}, std::tuple{5, 1, c.progrCucina, "Cucina"}}) {
            esegui(QStringLiteral("INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
                                  "VALUES (%1, %2, %3, '%4', 3, 20)")
                       .arg(id)
                       .arg(zona)
                       .arg(progr)
                       .arg(QString::fromUtf8(nome)));
            esegui(QStringLiteral("INSERT INTO Locali_Inv (ID_LOCALE, TEMP_INT, Ricambi_C) VALUES (%1, 20, 0.3)").arg(id));
            esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, "
                                  "ORIENTAMENTO) VALUES (%1, 1, 'M', %1, 10, 'N')")
                       .arg(id));
        }
        const EsitoCalcolo e = CalcolaEScrivi(job, libreria);
        EXPECT_FALSE(e.Riuscito());
        EXPECT_EQ(e.rifiuti.mid(0, c.attesi.size()), c.attesi) << qPrintable(e.rifiuti.join('\n'));
        caso.Annulla();
    }
}

} // namespace
} // namespace bv::calc::test
