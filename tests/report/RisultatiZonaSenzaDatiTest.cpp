// Page 7's verdicts on jobs made from the shipped master with most inputs missing: the same
// verdicts as the list of the national checks (one routine decides them), never a pass.
#include "report/relazione/DatiRelTec.h"
#include "report/relazione/RisultatiZona.h"
#include "verify/VerificheNazionali.h"

#include "common/LavoroSenzaDati.h"
#include "common/LavoroVuoto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

TEST(RisultatiZonaSenzaDati, EnvelopeRowsGiveNoVerdictAndMatchTheList) {
    QTemporaryDir cartella;
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
    ASSERT_EQ(test::ZonaSenzaDati(job), QString());
    // Both standards are run, and each is written into the job's Calcoli table and into the
    // DatiRelTec handed to the page, so the page and the list read the same Norma.
    for (int norma : {2, 3}) {
        ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Calcoli SET Norma=%1, TrasmitAmm=2").arg(norma)), QString());
        DatiRelTec d;
        d.Norma = static_cast<std::int16_t>(norma);
        d.TrasmitAmm = 2;
        // The climatic zone is left empty, matching a job with most inputs missing.
        d.ZONA_CLIMATICA = QString();
        // Zones 0 and 1 are both checked, and for each zone the page and the list are computed
        // from their own fresh read of the calculated job.
        for (long zona : {0L, 1L}) {
            const RisultatiZona z = CalcolaRisultatiZona(d, job, zona, nullptr, risultati::LeggiLavoroCalcolato(job));
            const VerificheZona lista = VerificheNazionali(zona, job, nullptr, risultati::LeggiLavoroCalcolato(job));
            // Each envelope row of the page is paired with the national check it must agree with.
            // Its verdict must be not verifiable, the same as the list's, and come with a
            // non-empty reason.
            const std::pair<int, VerificaNaz> righe[] = {{RigaOpache, VerificaNaz::Opache},
                                                         {RigaFinestre, VerificaNaz::Trasparenti},
                                                         {RigaIgrometrica, VerificaNaz::Igrometrica},
                                                         {RigaMassa, VerificaNaz::Massa}};
            for (const auto& [riga, verifica] : righe) {
                EXPECT_EQ(z.esiti[static_cast<size_t>(riga)], Esito::NonVerificabile) << norma << " " << zona << " " << riga;
                EXPECT_EQ(z.esiti[static_cast<size_t>(riga)], lista.Riga(verifica).esito) << norma << " " << zona << " " << riga;
                EXPECT_FALSE(z.motivi[static_cast<size_t>(riga)].isEmpty()) << norma << " " << zona << " " << riga;
            }
            // The energy rows are checked on the page alone, and none may give any verdict but not
            // verifiable.
            for (int riga : {RigaEP, RigaRendUtile, RigaRendGlobale})
                EXPECT_EQ(z.esiti[static_cast<size_t>(riga)], Esito::NonVerificabile) << norma << " " << zona << " " << riga;
        }
    }
}
