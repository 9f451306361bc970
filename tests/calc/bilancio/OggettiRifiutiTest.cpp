// Each refusal of a recalculation names the item it is about (a room's element row, a room, a
// zone, a plant input, a window type, a structure, a bridge) by its keys, not by its words; and
// a recalculation stopped at any of its steps leaves the job's file as it was, byte for byte.

#include "calc/Calcolo.h"

#include "LavoroBilancio.h"

#include "platform/db/Transazione.h"

#include <QFile>

#include <gtest/gtest.h>

namespace bv::calc::test {
namespace {

class OggettiRifiutiTest : public LavoroBilancioTest {
protected:
    QByteArray File() {
        QFile f(job.Percorso());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

using Tipo = OggettoRifiuto::Tipo;

TEST_F(OggettiRifiutiTest, EachRefusalNamesItsItemByKeys) {
    struct Caso {
        std::vector<const char*> sql;
        const char* messaggio;
        Tipo tipo;
        long id;
        long zona;
        int elemento;
        const char* campo;
    };
    // The job: zone ID_ZONA 1, room ID_LOCALE 1 "Soggiorno" with its rows F1 (first) and P1
    // (second); one building plant with the separate hot-water generator (row -1).
    const Caso casi[] = {
        {{"UPDATE Prospetti_Locali SET ORIENTAMENTO=NULL WHERE TIPO_ELEMENTO='F'"},
         "Orientamento mancante: elemento F1 del locale Soggiorno.", Tipo::Locale, 1, 1, 0, ""},
        {{"UPDATE Finestre SET Tp='X'"}, "Elemento F1 del locale Soggiorno: tipo di confine non indicato.", Tipo::Locale, 1, 1, 0, ""},
        {{"UPDATE StrOpache SET TipoTrasm='U', TempEsterna=NULL"},
         "Elemento P1 del locale Soggiorno: temperatura dell'ambiente confinante mancante.", Tipo::Locale, 1, 1, 1, ""},
        {{"UPDATE Prospetti_Locali SET ID_ELEMENTO=7 WHERE TIPO_ELEMENTO='P'"}, "Elemento P7 del locale Soggiorno non trovato.",
         Tipo::Locale, 1, 1, 1, ""},
        {{"DELETE FROM Locali_Inv"}, "Locale Soggiorno (zona 1): ricambi d'aria mancanti.", Tipo::Locale, 1, 1, -1, ""},
        // The zone by its key, not by the number the message gives.
        {{"UPDATE Zone SET NR_ZONA=7, VOLUME_LORDO=NULL"}, "Zona 7: volume lordo mancante.", Tipo::Zona, 1, 0, -1, "VOLUME_LORDO"},
        {{"UPDATE StrOpache SET Uccr=NULL"}, "Struttura P1 senza trasmittanza per il calcolo energetico.", Tipo::Struttura, 1, 0, -1, "P"},
        {{"UPDATE Finestre SET U_W_senzaPT=NULL"}, "Finestra F1 senza trasmittanza.", Tipo::Finestra, 1, 0, -1, ""},
        {{"UPDATE Finestre SET U_W_senzaPT=0"}, "Finestra F1: trasmittanza impossibile (0).", Tipo::Finestra, 1, 0, -1, ""},
        // The solar factor names the frames' column it is typed in.
        {{"UPDATE Telai SET F_Trasm=NULL"}, "Finestra F1 senza fattore solare.", Tipo::Finestra, 1, 0, -1, "F_Trasm"},
        {{"UPDATE Telai SET F_Trasm=1.5"}, "Finestra F1: fattore solare impossibile (1,5).", Tipo::Finestra, 1, 0, -1, "F_Trasm"},
        {{"UPDATE StrOpache SET Uccr=10.5"}, "Struttura P1: trasmittanza impossibile (10,5).", Tipo::Struttura, 1, 0, -1, "P"},
        {{"INSERT INTO Ponti_T (P_T, Tp, U_C) VALUES (2, 'T', NULL)",
          "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC) VALUES (1, 3, 'Z', 2, 4)"},
         "Ponte termico Z2 senza trasmittanza lineica.", Tipo::Ponte, 2, 0, -1, ""},
        {{"UPDATE Rendimenti SET FabbGG=NULL WHERE ID_ZONA=1"}, "Zona 1: fabbisogno giornaliero di acqua calda sanitaria mancante.",
         Tipo::Impianto, 1, 0, -1, "FabbGG"},
        {{"UPDATE Rendimenti SET ETA_E=NULL WHERE ID_ZONA=0"}, "Impianto dell'edificio: rendimento di emissione mancante.",
         Tipo::Impianto, 0, 0, -1, "ETA_E"},
        {{"UPDATE Rendimenti SET ETAU_30_CAL=NULL WHERE ID_ZONA=0"}, "Impianto dell'edificio: rendimenti utili dichiarati mancanti.",
         Tipo::Impianto, 0, 0, -1, "ETAU_30_CAL"},
        {{"UPDATE Caldaia SET TIPO_COMBU=NULL WHERE ID_ZONA=0"}, "Impianto dell'edificio: combustibile non indicato.", Tipo::Impianto, 0,
         0, -1, "TIPO_COMBU"},
        {{"UPDATE Rendimenti SET RendConv=NULL WHERE ID_ZONA=-1"}, "Generatore separato di acqua calda sanitaria: rendimento mancante.",
         Tipo::Impianto, -1, 0, -1, "RendConv"},
        {{"UPDATE Calcoli SET RENDIMENTI_PER=1"}, "Impianto della zona 1: rendimento di emissione mancante.", Tipo::Impianto, 1, 0, -1,
         "ETA_E"},
        // A typed value out of its bounds names its item as a missing one does: the element row,
        // the room, the zone, the plant input.
        {{"UPDATE StrOpache SET TipoTrasm='U', TempEsterna=500"},
         "Struttura P1: temperatura dell'ambiente confinante impossibile (500).", Tipo::Locale, 1, 1, 1, ""},
        {{"UPDATE Prospetti_Locali SET SUPERF_CALC=1e9 WHERE TIPO_ELEMENTO='P'"},
         "Elemento P1 del locale Soggiorno: superficie impossibile (1E+09).", Tipo::Locale, 1, 1, 1, ""},
        {{"UPDATE Locali_Gen SET ALTEZZA=1e9"}, "Locale Soggiorno (zona 1): altezza impossibile (1E+09).", Tipo::Locale, 1, 1, -1, ""},
        {{"UPDATE Zone SET NR_ZONA=7, TEMP_INT=500"}, "Zona 7: temperatura interna invernale impossibile (500).", Tipo::Zona, 1, 0, -1, "TEMP_INT"},
        {{"UPDATE Rendimenti SET ETA_E=5000 WHERE ID_ZONA=0"}, "Impianto dell'edificio: rendimento di emissione impossibile (5000).",
         Tipo::Impianto, 0, 0, -1, "ETA_E"},
        {{"UPDATE Rendimenti SET PN=1e9 WHERE ID_ZONA=0"}, "Impianto dell'edificio: potenza nominale impossibile (1E+09).",
         Tipo::Impianto, 0, 0, -1, "PN"},
        {{"UPDATE Rendimenti SET RendConv=5000 WHERE ID_ZONA=-1"}, "Impianto del generatore separato: rendimento impossibile (5000).",
         Tipo::Impianto, -1, 0, -1, "RendConv"},
        {{"UPDATE Rendimenti SET FabbGG=1e9 WHERE ID_ZONA=1"},
         "Zona 1: fabbisogno giornaliero di acqua calda sanitaria impossibile (1E+09).", Tipo::Impianto, 1, 0, -1, "FabbGG"},
        // A zone's own water heater: its efficiency and its fuel, on the zone's row.
        {{"UPDATE Calcoli SET ACS_CENTR=0"}, "Zona 1: rendimento dello scaldacqua mancante.", Tipo::Impianto, 1, 0, -1, "RendConv"},
        {{"UPDATE Calcoli SET ACS_CENTR=0"}, "Impianto della zona 1: combustibile non indicato.", Tipo::Impianto, 1, 0, -1, "TipoComb"},
        {{"UPDATE Dati_Comune SET Gradi_Giorno=NULL"}, "Gradi giorno del comune mancanti.", Tipo::Nessuno, 0, 0, -1, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        db::Transazione caso(job);
        ASSERT_TRUE(caso.Attiva());
        for (const char* sql : c.sql) esegui(QString::fromUtf8(sql));
        const EsitoCalcolo e = CalcolaEScrivi(job, libreria);
        const QString messaggio = QString::fromUtf8(c.messaggio);
        ASSERT_TRUE(e.rifiuti.contains(messaggio)) << qPrintable(e.rifiuti.join('\n'));
        ASSERT_TRUE(e.oggettiRifiuti.contains(messaggio));
        const OggettoRifiuto o = e.oggettiRifiuti.value(messaggio);
        EXPECT_EQ(o.tipo, c.tipo);
        EXPECT_EQ(o.id, c.id);
        EXPECT_EQ(o.zona, c.zona);
        EXPECT_EQ(o.elemento, c.elemento);
        EXPECT_EQ(o.campo, QString::fromLatin1(c.campo));
        // Every refusal listed has its entry.
        for (const QString& r : e.rifiuti) EXPECT_TRUE(e.oggettiRifiuti.contains(r)) << qPrintable(r);
    }
}

TEST_F(OggettiRifiutiTest, AStoppedRunLeavesTheJobFileAsItWas) {
    // The job's file after the previous run, the one a stopped run must leave.
    ASSERT_TRUE(CalcolaEScrivi(job, libreria).Riuscito());
    esegui(QStringLiteral("UPDATE Zone SET TEMP_INT=21"));
    const QByteArray prima = File();
    ASSERT_FALSE(prima.isEmpty());
    for (int fermata = 1; fermata <= PassiCalcolo; ++fermata) {
        SCOPED_TRACE(fermata);
        std::vector<int> passi;
        const EsitoCalcolo e = CalcolaEScrivi(job, libreria, [&](int passo, const QString& cosa) {
            EXPECT_FALSE(cosa.isEmpty());
            passi.push_back(passo);
            return passo != fermata;
        });
        EXPECT_TRUE(e.interrotto);
        EXPECT_FALSE(e.Riuscito());
        EXPECT_EQ(passi.back(), fermata);
        EXPECT_TRUE(File() == prima);
    }
    // Run to its end, every step once in order, the same run writes (the temperature changed).
    std::vector<int> passi;
    const EsitoCalcolo e = CalcolaEScrivi(job, libreria, [&](int passo, const QString&) {
        passi.push_back(passo);
        return true;
    });
    EXPECT_TRUE(e.Riuscito());
    EXPECT_EQ(passi, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(File() == prima);
}

} // namespace
} // namespace bv::calc::test
