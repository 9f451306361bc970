// Page 7 and the list of the national checks judge the heating index and the global
// efficiency with one routine: the same verdicts and limits, a value exactly at its limit
// included (the law: EP "inferiore" to its limit, the efficiency not below its own).
#include "report/relazione/DatiRelTec.h"
#include "report/relazione/RisultatiZona.h"
#include "verify/VerificheNazionali.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {
constexpr Esito P = Esito::Positiva, F = Esito::Negativa;
}

// Zone 1 of the verification job (E.1 (1), 280 m2, 1000 m3) made to sit on its EP limit:
// 100 m2 of dispersing surface over 1000 m3 is S/V 0.1, counted as 0.2; at 2100 degree days
// the 2010 table (DLgs 311/06 Allegato C, per m2) gives 34 kWh/m2 exactly, and
// 34272 MJ / 3.6 / 280 m2 = 34 kWh/m2. Its global-efficiency limit is the calculation's 70
// (a new building adds nothing).
TEST(RisultatiZonaAlLimite, PageAndListAgreeAtTheLimit) {
    QTemporaryDir cartella;
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
    ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
    ASSERT_EQ(test::VarianteClima(job, QStringLiteral("E"), 2100), QString());
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Zone SET SUP_EST_LORDA_PR=100 WHERE ID_ZONA=1")), QString());
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Rendimenti SET ETAGS_LIMITE=70 WHERE ID_ZONA=1")), QString());
    DatiRelTec d;
    d.Norma = 3;
    d.TrasmitAmm = 2;
    d.EnergiaAmm = 2;
    d.GRADI_GIORNO = 2100;
    d.ZONA_CLIMATICA = QStringLiteral("E");

    struct Caso {
        double qstot, etaGlobale;
        Esito ep, globale;
    };
    const Caso casi[] = {
        {34272, 70.0, F, P},  // both exactly at their limits: EP must be below, the efficiency not below
        {34300, 69.9, F, F},  // 34.03 kWh/m2, one tenth below
        {34000, 70.1, P, P},  // 33.73 kWh/m2, one tenth above
    };
    for (const Caso& c : casi) {
        ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Rendimenti SET QSTOT_CCR=?, ETAGS_CCR=? WHERE ID_ZONA=1"),
                                       {c.qstot, c.etaGlobale}),
                  QString());
        const RisultatiZona pagina = CalcolaRisultatiZona(d, job, 1, nullptr, risultati::LeggiLavoroCalcolato(job));
        const VerificheZona lista = VerificheNazionali(1, job, nullptr, risultati::LeggiLavoroCalcolato(job));
        const RigaVerificaNaz& ep = lista.Riga(VerificaNaz::IndiceEP);
        const RigaVerificaNaz& globale = lista.Riga(VerificaNaz::RendimentoGlobale);
        SCOPED_TRACE(c.qstot);
        ASSERT_TRUE(pagina.epLimite && ep.ammissibile);
        EXPECT_EQ(*pagina.epLimite, 34.0);
        EXPECT_EQ(*ep.ammissibile, 34.0);
        ASSERT_TRUE(pagina.etaGlobaleLimite && globale.ammissibile);
        EXPECT_EQ(*pagina.etaGlobaleLimite, 70.0);
        EXPECT_EQ(*globale.ammissibile, 70.0);
        EXPECT_EQ(pagina.esiti[RigaEP], c.ep);
        EXPECT_EQ(ep.esito, c.ep);
        EXPECT_EQ(pagina.esiti[RigaRendGlobale], c.globale);
        EXPECT_EQ(globale.esito, c.globale);
    }
}
