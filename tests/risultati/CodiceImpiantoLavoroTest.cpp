/*
 * Checks the plant code that LeggiLavoroCalcolato builds from a job's Calcoli and Rendimenti rows.
 * The job is read again after each UPDATE, so each expectation follows the rows as they stand at
 * that point.
 */
#include "metodo/CodiceImpianto.h"
#include "risultati/LavoroCalcolato.h"

#include "common/LavoroVuoto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

TEST(CodiceImpiantoLavoro, ReadFromTheJob) {
    QTemporaryDir cartella;
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
    auto esegui = [&](const char* sql) { ASSERT_EQ(db::EseguiComando(job, sql, 0), QString()) << sql; };
    // Zone 2 gets its own Rendimenti row, while zone 3 has none.
    esegui("INSERT INTO Rendimenti (ID_ZONA, GEN_CON_ACS) VALUES (2, -1)");

    // One plant for the building, combined generator: every zone.
    esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    esegui("UPDATE Rendimenti SET GEN_CON_ACS=-1 WHERE ID_ZONA=0");
    EXPECT_EQ(metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(job).Codice(0)), "Rc+Ac");
    EXPECT_EQ(metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(job).Codice(2)), "Rc+Ac");
    EXPECT_EQ(metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(job).Codice(3)), "Rc+Ac");

    esegui("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0");
    esegui("UPDATE Calcoli SET ACS_CENTR=-1");
    EXPECT_EQ(metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(job).Codice(2)), "Rc-Ac");
    // NULL does not count as -1, so the hot-water part falls back to Aa.
    esegui("UPDATE Calcoli SET ACS_CENTR=NULL");
    EXPECT_EQ(metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(job).Codice(2)), "Rc-Aa");

    // One plant per zone: the zone's own generator; a zone without a row reads 0.
    esegui("UPDATE Calcoli SET RENDIMENTI_PER=-1");
    // Zone 2's own row has GEN_CON_ACS -1 and gives a plus; zone 3 has no row, so it reads 0 and
    // gives a minus.
    EXPECT_EQ(metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(job).Codice(2)), "Ra+Aa");
    EXPECT_EQ(metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(job).Codice(3)), "Ra-Aa");
}
