// After a recalculation the figures the documents read are known: the zone's and the building's
// heating and summer needs, heating and hot-water primary energy and the indices, the summer
// class, the certification program's import of the needs and degree days, and the zone's
// weighted U of the envelope checks.
//
// The job's year worked out by hand (H = 180 W/K, tau = 63.657 h, a = 5.24383; Q_gn per day
// 373.7 W * 86400 s + 0.675 * 0.8 * 6 m2 * H_S):
//   heating, theta_i 20:  month  days  theta_e  H_S   Q_ht      Q_gn      gamma    eta      QH
//                         Jan    31    2        10    8678.016  2005.318  0.23108  0.99965  6673.409
//                         Feb    28    4        11    6967.296  1901.975  0.27299  0.99920  5066.849
//                         Mar    31    8        12    5785.344  2206.198  0.38134  0.99605  3587.868
//                         Apr    15    15       15    1166.400  1213.315  1.04022  0.82283   168.045
//                         Oct    17    13       11    1850.688  1154.771  0.62397  0.96654   734.559
//                         Nov    30    7        9     6065.280  1843.430  0.30393  0.99865  4224.340
//                         Dec    31    3        8     8195.904  1804.438  0.22016  0.99972  6391.969
//   year QH = 26847.04 MJ; degree days of the heating days sum(days * (20 - theta_e)) =
//   558 + 448 + 372 + 75 + 119 + 390 + 527 = 2489.
//   cooling, theta_i,C 26, a/(a+1) = 0.83984: June gamma_C = 1843.430/2332.800 = 0.79022 is
//   no cooling month; July 1804.438/964.224 = 1.87139, Q_C 857.346 -> 857; August
//   1904.878/1446.336 = 1.31704, eta_C = (1 - 1.31704^-a)/(1 - 1.31704^-(a+1)) = 0.93080,
//   Q_C = 1904.878 - 0.93080 * 1446.336 = 558.628 -> 559; every other month gamma_C below
//   0.8. Summer need 857 + 559 = 1416 MJ.

#include "calc/Calcolo.h"

#include "LavoroBilancio.h"

#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "risultati/EnergiaZona.h"
#include "verify/ClassiZona.h"
#include "verify/VerificheNazionali.h"

#include <gtest/gtest.h>

namespace bv::calc::test {
namespace {

class LettoriTest : public LavoroBilancioTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LavoroBilancioTest::SetUp());
        // What the building program gives the documents: category, totals, the zone's thousandths.
        esegui(QStringLiteral("UPDATE Zone SET CATEG_DPR412='E.1 (1)', VOLUME_NETTO=270, SUPERF_PIANTA_LORDA=110"));
        esegui(QStringLiteral("UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)', VOLUME_LORDO=300, VOLUME_NETTO=270, "
                              "SUPERF_PIANTA_NETTA=100, SUPERF_PIANTA_LORDA=110, SUPERF_EST_LORDA=250"));
        esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=1000 WHERE ID_ZONA=1"));
    }
    void Calcola() {
        const EsitoCalcolo e = CalcolaEScrivi(job, libreria);
        ASSERT_TRUE(e.Riuscito()) << qPrintable(e.rifiuti.join('\n') + e.erroreDatabase);
    }
};

TEST_F(LettoriTest, TheEnergyFiguresAreKnownAfterTheRecalculation) {
    for (long id : {1L, 0L}) {
        const EnergiaZona prima = CaricaEnergiaZona(risultati::LeggiLavoroCalcolato(job), id);
        EXPECT_FALSE(prima.Qhnd.has_value()) << id;
        EXPECT_FALSE(prima.Qh.has_value()) << id;
    }
    ASSERT_NO_FATAL_FAILURE(Calcola());
    for (long id : {1L, 0L}) {
        SCOPED_TRACE(id);
        const EnergiaZona z = CaricaEnergiaZona(risultati::LeggiLavoroCalcolato(job), id);
        QStringList mancanti;
        for (const MancanzaEnergia& m : z.mancanti) mancanti << m.motivo;
        EXPECT_TRUE(z.Qhnd.has_value()) << qPrintable(mancanti.join(", "));
        EXPECT_TRUE(z.Qh.has_value()) << qPrintable(mancanti.join(", "));
        EXPECT_TRUE(z.Qw.has_value()) << qPrintable(mancanti.join(", "));
        EXPECT_TRUE(z.Qe.has_value()) << qPrintable(mancanti.join(", "));
        EXPECT_TRUE(z.EP.has_value()) << qPrintable(mancanti.join(", "));
        // The year's needs worked out above.
        EXPECT_NEAR(z.Qhnd.value_or(0), 26847.04, 0.005);
        EXPECT_EQ(risultati::LeggiLavoroCalcolato(job).FabbisognoRiscaldamento(id), z.Qhnd);
        EXPECT_EQ(z.Qe, 1416.0);
    }
}

TEST_F(LettoriTest, TheSummerClassIsGivenAfterTheRecalculation) {
    for (long id : {1L, 0L}) EXPECT_EQ(ClasseEstivaZona(CaricaEnergiaZona(risultati::LeggiLavoroCalcolato(job), id)).Testo(), QStringLiteral("n.d.")) << id;
    ASSERT_NO_FATAL_FAILURE(Calcola());
    for (long id : {1L, 0L}) {
        SCOPED_TRACE(id);
        // 1416 MJ / 3.6 / 100 m2 = 3.9333 kWh/m2: below 10, class "I".
        const EnergiaZona e = CaricaEnergiaZona(risultati::LeggiLavoroCalcolato(job), id);
        EXPECT_NEAR(e.EPeM2.value_or(0), 3.93333, 0.00001);
        const ClasseZona c = ClasseEstivaZona(e);
        EXPECT_EQ(c.Testo(), QStringLiteral("I")) << qPrintable(c.motivo);
    }
}

TEST_F(LettoriTest, TheCertificationImportTakesTheNeedsAndTheDegreeDays) {
    ASSERT_NO_FATAL_FAILURE(Calcola());
    db::Database cert;
    const QString master = QStringLiteral(BV_STAGE_DIR "/Master/");
    const certificazione::EsitoDatabase aperto = certificazione::ApriDatabaseCertificazione(cert, dir.path(), master);
    ASSERT_TRUE(aperto.aperto) << qPrintable(aperto.messaggio);
    certificazione::ImportazioneBv410 importazione(dir.path(), master);
    ASSERT_EQ(importazione.Importa(cert, dir.path(), aperto.nuovo), QString());
    for (const QString& avviso : importazione.Avvisi()) {
        for (const char* campo : {"GradiGiornoUni", "RisQhTot", "RafQcTot", "RisQsTot", "AcsQwTot"})
            EXPECT_FALSE(avviso.contains(QString::fromLatin1(campo))) << qPrintable(avviso);
    }
    for (long id : {1L, 0L}) {
        SCOPED_TRACE(id);
        const QList<QVariantList> r = db::LeggiRighe(
            QStringLiteral("SELECT GradiGiornoUni, RisQhTot, RafQcTot, RisQsTot, AcsQwTot FROM Certificato WHERE IdZona=%1").arg(id),
            cert);
        ASSERT_EQ(r.size(), 5);
        for (const QVariantList& campo : r) {
            ASSERT_EQ(campo.size(), 1);
            EXPECT_FALSE(campo[0].isNull());
        }
        EXPECT_EQ(r[0][0].toLongLong(), 2489);
        EXPECT_NEAR(r[1][0].toDouble(), 26847.04, 0.01);
        EXPECT_NEAR(r[2][0].toDouble(), 1416.0, 1e-9);
        EXPECT_GT(r[3][0].toDouble(), 0.0);
        EXPECT_GT(r[4][0].toDouble(), 0.0);
    }
}

// The zone's opaque check weights the mean U of a structure by its Ponder and the building's
// FATT_RIPROP_QD: the recalculation sets the missing ones to 1 and keeps the user's. The floor
// of U 0.3 against the limit of a floor in climatic zone E from 2010, 0.33 W/m2K (DLgs
// 311/2006, allegato C, tabella 3.2), with the 30 % margin of this check (allegato I, comma 2):
// 0.429 W/m2K.
TEST_F(LettoriTest, TheZonesWeightedUChecksAreJudgedAfterTheRecalculation) {
    esegui(QStringLiteral("UPDATE Calcoli SET Norma=2, TrasmitAmm=2"));
    esegui(QStringLiteral("UPDATE Dati_Edificio SET FATT_RIPROP_QD=NULL"));
    const RigaVerificaNaz prima = VerificheNazionali(1, job, nullptr, risultati::LeggiLavoroCalcolato(job)).Riga(VerificaNaz::Opache);
    EXPECT_EQ(prima.esito, Esito::NonVerificabile);
    EXPECT_FALSE(prima.calcolato.has_value());

    struct Caso {
        const char* ponder;
        const char* fattore;
        double u;
        Esito esito;
    };
    // Unweighted: 0.3 * 1 * 1; weighted by the user: 0.3 * 0.8 * 2 = 0.48, above 0.429.
    for (const Caso& c : {Caso{"NULL", "NULL", 0.30, Esito::Positiva}, Caso{"0.8", "2", 0.48, Esito::Negativa}}) {
        SCOPED_TRACE(c.fattore);
        esegui(QStringLiteral("UPDATE StrOpache SET Ponder=%1").arg(QString::fromLatin1(c.ponder)));
        esegui(QStringLiteral("UPDATE Dati_Edificio SET FATT_RIPROP_QD=%1").arg(QString::fromLatin1(c.fattore)));
        ASSERT_NO_FATAL_FAILURE(Calcola());
        const VerificheZona v = VerificheNazionali(1, job, nullptr, risultati::LeggiLavoroCalcolato(job));
        const RigaVerificaNaz& opache = v.Riga(VerificaNaz::Opache);
        EXPECT_NEAR(opache.calcolato.value_or(0), c.u, 1e-9) << qPrintable(v.avvisi.join('\n'));
        EXPECT_NEAR(opache.ammissibile.value_or(0), 0.33 * 1.3, 1e-9);
        EXPECT_EQ(opache.esito, c.esito) << qPrintable(opache.motivo);
        EXPECT_EQ(opache.componente, QStringLiteral("P1"));
    }
}

} // namespace
} // namespace bv::calc::test
