// The certification program reads the job database at every opening and writes a few
// fields back at its exit: every field it names must be in the empty job.

#include "data/support/Database.h"

#include <gtest/gtest.h>

using namespace bvtest;

namespace {

// The test passes as long as none of the queries below reports an error on the empty-job master.
// This checks that every table and field the import names exists and that each join resolves. It
// does not check the values that come back.
TEST(ImportazioneCertificazione, QueriesOfTheImportPrepareOnTheEmptyJob)
{
    auto m = ApriMasterLavoro();
    ASSERT_TRUE(m);
    // Each entry is one whole statement, as the import issues it. Adjacent string literals
    // concatenate, so a query split over several lines is still a single entry.
    const char* const letture[] = {
        "SELECT * FROM Calcoli,Dati_Comune,Dati_Edificio",
        "SELECT Dati_Edificio.*,Rendimenti.Metodologia_Uni,Rendimenti.DatiMill,Rendimenti.DatiAnnoC,Rendimenti.NL_PrestRagg,"
        "Rendimenti.NL_CR_TipoEd FROM Dati_Edificio,Rendimenti WHERE ID_ZONA=0",
        "SELECT Zone.*,Rendimenti.Metodologia_Uni,Rendimenti.DatiMill,Rendimenti.DatiAnnoC,Rendimenti.NL_PrestRagg,"
        "Rendimenti.NL_CR_TipoEd FROM Zone INNER JOIN Rendimenti ON Zone.ID_ZONA=Rendimenti.ID_ZONA",
        "SELECT Descrizione,Categ_DPR412,Superf_Pianta_Netta,Superf_Est_Lorda,Volume_Lordo FROM Dati_Edificio",
        "SELECT NR_ZONA,Descrizione,Categ_DPR412,Superf_Pianta_Netta,Sup_Est_Lorda_PR,Volume_Lordo FROM Zone",
        "SELECT Sum(GIORNO*(20-TEMPERATURA)) FROM Ris_Zone_CCR WHERE ID_ZONA=0",
        "SELECT SUM(Z.Qhsan*T.QpAcs/T.QhSan) FROM Ris_Zone_CCR AS Z LEFT JOIN Ris_Zone_CCR AS T ON Z.Mese=T.Mese "
        "WHERE T.QhSan>0 AND T.ID_ZONA=0 AND Z.ID_ZONA=1",
        "SELECT SUM(CASE WHEN ACS_CON_QP_RIN=0 THEN 0 ELSE QpAcs END) FROM Ris_Zone_CCR LEFT JOIN Rendimenti "
        "ON Ris_Zone_CCR.ID_ZONA=Rendimenti.ID_ZONA WHERE Ris_Zone_CCR.ID_ZONA=0",
        "SELECT SUM(QpRinn),SUM(Qh),SUM(eQh) FROM Ris_Zone_CCR WHERE ID_ZONA=0",
        "SELECT QSTOT_CCR,ETAGS_CCR,GEN_CON_QP_RIN FROM Rendimenti WHERE ID_ZONA=0",
        "SELECT DatiCert,DatiDataC,DatiTpEdif,DatiTpCostr,DatiInstGen,SelRich,DatiRich,RichIndir,RichNumCiv,RichComune,"
        "RichCap,RichProv,RichCF,ImpTipo,ImpContb,ImpEmiss,ImpDistr,ImpRegol,DatiUnita,DatiPiano,DatiScala,StrVert,StrTetto,"
        "StrPavim,StrSerr,ImpStraord,DatiStraord,DatiRinnov,MemoRaccom FROM Rendimenti WHERE ID_ZONA=0",
        "SELECT * FROM RT_Profess WHERE TipoProf='RT_DirImp'",
        "SELECT AbilMill FROM Calcoli",
        "SELECT NL_RT_Catasto,NL_CR_TipoEd,NL_PrestRagg,DatiMill,DatiAnnoC FROM Rendimenti",
        "SELECT NL_Costruttore FROM Dati_Edificio",
    };
    // rfind with position 0 matches only at the start, so this is a prefix test: a result
    // beginning with ERRORE counts as a failure. The failing query is streamed into the message.
    for (const char* sql : letture) EXPECT_EQ(Valore(m->db.get(), sql).rfind("ERRORE", 0), std::string::npos) << sql;
}

} // namespace
