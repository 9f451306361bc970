// A recalculation whose inputs are incomplete or impossible writes nothing and names every
// missing input.

#include "calc/Calcolo.h"

#include "LavoroBilancio.h"

#include "platform/db/Transazione.h"

#include <gtest/gtest.h>

namespace bv::calc::test {
namespace {

class RifiutiTest : public LavoroBilancioTest {};

TEST_F(RifiutiTest, EachMissingInputIsNamedAndNothingIsWritten) {
    struct Caso {
        std::vector<const char*> sql;
        const char* messaggio;
    };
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
        {{"DELETE FROM Prospetti_Locali"}, "Locale Soggiorno (zona 1): nessun elemento."},
        {{"UPDATE Prospetti_Locali SET ID_ELEMENTO=7 WHERE TIPO_ELEMENTO='P'"}, "Elemento P7 del locale Soggiorno non trovato."},
        {{"UPDATE StrOpache SET Uccr=NULL"}, "Struttura P1 senza trasmittanza per il calcolo energetico."},
        {{"UPDATE StrOpache SET Uccr=0"}, "Struttura P1 senza trasmittanza per il calcolo energetico."},
        {{"UPDATE Finestre SET U_W_senzaPT=0"}, "Finestra F1 senza trasmittanza."},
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
        {{"UPDATE Rendimenti SET FabbGG=NULL WHERE ID_ZONA=1"},
         "Zona 1: fabbisogno giornaliero di acqua calda sanitaria mancante."},
        {{"UPDATE Rendimenti SET ETA_E=NULL WHERE ID_ZONA=0"}, "Impianto dell'edificio: rendimento di emissione mancante."},
    };
    const QStringList prima = Tabelle();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        db::Transazione caso(job);
        ASSERT_TRUE(caso.Attiva());
        for (const char* sql : c.sql) esegui(QString::fromUtf8(sql));
        const QStringList dati = Tabelle();
        const EsitoCalcolo e = CalcolaEScrivi(job, libreria, true);
        EXPECT_TRUE(e.rifiuti.contains(QString::fromUtf8(c.messaggio))) << qPrintable(e.rifiuti.join('\n'));
        EXPECT_FALSE(e.Riuscito());
        EXPECT_EQ(Tabelle(), dati);
        caso.Annulla();
    }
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

} // namespace
} // namespace bv::calc::test
