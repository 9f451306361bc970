// The report record read from the job: the intervention texts, the general-data row of the
// report made sure of, the public flag under DLgs 311/06, the scoped restore of a writer.
#include "report/RelazioneFixture.h"

#include "platform/db/Dati.h"
#include "verify/RegoleEmilia.h"
#include "verify/RegoleLombardia.h"
#include "verify/RegolePiemonte.h"

using namespace bv;
using namespace bv::test;

TEST(Intervento, TextByCodeModuloTen) {
    const QString nuovo = QStringLiteral("Edificio di nuova costruzione");
    for (int c : {1, 9, 10, -2}) EXPECT_EQ(Intervento(c), nuovo) << c;
    // No intervention chosen: not available, never taken as a new building.
    EXPECT_EQ(Intervento(0), QStringLiteral("n.d. (tipo di intervento non scelto)"));
    EXPECT_EQ(Intervento(12), Intervento(2));
    EXPECT_EQ(Intervento(7), QStringLiteral("Sostituzione generatore"));
    EXPECT_EQ(Intervento(2), QStringLiteral("Ristrutturazione integrale edificio (sup.utile > 1000 m\u00b2)"));
}

TEST(Intervento, RegionalCaptionByTheRuleCode) {
    // Each regional rule code takes the captions of its own rules; the national rules and the
    // code -1 (the zones do not share one) have none.
    const std::pair<int, QString> casi[] = {
        {1, Lomb_Intervento(2)},    {4, Lomb_Intervento(2)},   {2, EmRom_Intervento(2)}, {6, EmRom_Intervento10(2)},
        {3, Piem_Intervento(2)},    {5, Piem_Intervento09(2)}, {7, Piem_Intervento09(2)}, {0, QString()},
    };
    for (const auto& [normaL, atteso] : casi) {
        EXPECT_EQ(InterventoRegionale(normaL, 2), atteso) << normaL;
        if (normaL != 0) { EXPECT_FALSE(atteso.isEmpty()) << normaL; }
        EXPECT_EQ(InterventoRegionale(normaL, -1), QString()) << normaL;
    }
}

TEST_F(RelazioneTest, RegionalInterventionOfTheJob) {
    const DatiRelTec& d = sessione->Dati;
    Esegui("UPDATE Calcoli SET NormaL=5");
    Esegui("UPDATE Rendimenti SET DL192Appl=1, NL_Appl=3 WHERE ID_ZONA>0");
    Ricarica();
    EXPECT_EQ(d.InterventoLocale, Piem_Intervento09(3));
    EXPECT_FALSE(d.InterventoLocale.isEmpty());
    EXPECT_EQ(d.TipoDL192Reg(), d.InterventoLocale);
    // Zones with different regional interventions: no caption.
    Esegui("UPDATE Rendimenti SET NL_Appl=4 WHERE ID_ZONA=2");
    Ricarica();
    EXPECT_EQ(d.InterventoLocale, QString());
}

TEST_F(RelazioneTest, RecordFromTheJob) {
    const DatiRelTec& d = sessione->Dati;
    EXPECT_EQ(d.COMUNE, QStringLiteral("CANT\u00d9"));
    EXPECT_EQ(d.GRADI_GIORNO, 2404);
    EXPECT_FALSE(d.ImpiantoCentralizzato);
    // The zones do not share one intervention (zone 2 replaces its generator): no text.
    EXPECT_EQ(d.InterventoDL192, QString());
    Esegui("UPDATE Rendimenti SET DL192Appl=7 WHERE ID_ZONA>0");
    Ricarica();
    EXPECT_EQ(d.InterventoDL192, QStringLiteral("Sostituzione generatore"));
    // DLgs 311/06 has no public-building factor.
    Esegui("UPDATE Calcoli SET Norma=2, EdPubblico=1");
    EXPECT_EQ(sessione->Carica(), QStringLiteral("DLgs n. 311/06"));
    EXPECT_EQ(d.EdPubblico, 0);
    Esegui("UPDATE Calcoli SET Norma=3");
    EXPECT_EQ(sessione->Carica(), QStringLiteral("DPR n. 59/09"));
    EXPECT_EQ(d.EdPubblico, 1);
}

TEST_F(RelazioneTest, GeneralRowOfTheReportWithTheInsideHumidity) {
    db::Database& job = p->Job();
    const auto umidita = [&] { return db::LeggiValore(job, QStringLiteral("SELECT D7_Umidita_interna FROM RT_Generale")).toString(); };
    Esegui("DELETE FROM RT_Generale");
    Ricarica();
    EXPECT_EQ(db::LeggiNumero(job, QStringLiteral("SELECT COUNT(*) FROM RT_Generale")), 1);
    EXPECT_EQ(db::LeggiNumero(job, QStringLiteral("SELECT Nr_Edificio FROM RT_Generale")), 1);
    EXPECT_EQ(umidita(), QStringLiteral("65"));
    Esegui("UPDATE RT_Generale SET D7_Umidita_interna=''");
    Ricarica();
    EXPECT_EQ(umidita(), QStringLiteral("65"));
    Esegui("UPDATE RT_Generale SET D7_Umidita_interna='50'");
    Ricarica();
    EXPECT_EQ(umidita(), QStringLiteral("50"));
}

TEST(GuardiaDatiRelTec, PutsBackWhatAWriterChangedAlsoWhenItFails) {
    DatiRelTec d;
    d.CATEG_DPR412 = QStringLiteral("E.1 (1)");
    d.EnergiaAmm = 1;
    d.EdPubblico = 1;
    try {
        GuardiaDatiRelTec g(d);
        d.CATEG_DPR412 = QStringLiteral("E.2");
        d.EnergiaAmm = 2;
        d.EdPubblico = 0;
        throw std::runtime_error("writer failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(d.CATEG_DPR412, QStringLiteral("E.1 (1)"));
    EXPECT_EQ(d.EnergiaAmm, 1);
    EXPECT_EQ(d.EdPubblico, 1);
}
