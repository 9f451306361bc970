// A hot-water year that is not known is not a year without hot water. Zone 1 of the
// verification job (tests/common/LavoroVerifiche.h), intervention 1 under every rule, in three
// states of its monthly results:
//   - April never computed (its need Null): need, renewable part and share unknown; every
//     hot-water check stays, without verdict ("Non verificabile"), and its values are "n.d.";
//   - every month 0: a need of 0, known; Lombardia strikes the renewable check ("D") and
//     Emilia-Romagna its two hot-water checks ("5", "L"), the regional pages 10 of
//     Emilia-Romagna and Piemonte pass the renewable share, and the share itself is no number;
//   - never computed (no monthly row): every value "n.d.", every check without verdict.
// The national documents print the zone's hot-water energy and index from the energy record:
// missing in the first and the third state, 0 in the second.
#include "report/relazione/DatiRelTec.h"
#include "report/relazione/VerificheEmiliaZona.h"
#include "report/relazione/VerificheLombardiaZona.h"
#include "report/relazione/VerifichePiemonteZona.h"
#include "risultati/EnergiaZona.h"
#include "risultati/EnergieAcsLavoro.h"
#include "verify/RegoleEmilia.h"
#include "verify/RegoleLombardia.h"
#include "verify/RegolePiemonte.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {



enum class StatoAcs { MeseMancante, TuttiZero, MaiCalcolata };

const char* NomeStatoAcs(StatoAcs a) {
    switch (a) {
    case StatoAcs::MeseMancante: return "April never computed";
    case StatoAcs::TuttiZero: return "every month 0";
    case StatoAcs::MaiCalcolata: return "never computed";
    }
    return "";
}

// The job of one case, written afresh.
struct LavoroAcs {
    QTemporaryDir cartella;
    db::Database job;
    QString Esegui(const char* sql, const QVariantList& v = {}) {
        return test::VarianteLavoro(job, QString::fromUtf8(sql), v);
    }
    QString Prepara(int norma, StatoAcs a) {
        if (!test::ApriLavoroVuoto(cartella.path(), job)) return QStringLiteral("master not opened");
        QString e = test::ScriviLavoroVerifiche(job);
        if (e.isEmpty()) e = Esegui("UPDATE Ris_Zone_CCR SET QpAcs=300 WHERE ID_ZONA>0");
        if (e.isEmpty()) e = Esegui("UPDATE Rendimenti SET NL_Appl=1 WHERE ID_ZONA=1");
        if (e.isEmpty()) e = Esegui("UPDATE Calcoli SET NormaL=?", {norma});
        if (!e.isEmpty()) return e;
        switch (a) {
        case StatoAcs::MeseMancante: return Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE MESE=4");
        case StatoAcs::TuttiZero: return Esegui("UPDATE Ris_Zone_CCR SET Qhsan=0, QpAcs=0");
        case StatoAcs::MaiCalcolata: return Esegui("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA=1");
        }
        return {};
    }
};

DatiRelTec RelazioneAcs(int norma) {
    DatiRelTec r;
    r.NormaL = static_cast<std::int16_t>(norma);
    r.ZONA_CLIMATICA = QStringLiteral("E");
    r.GRADI_GIORNO = 2404;
    r.ImpiantoCentralizzato = false;
    return r;
}

} // namespace

TEST(AcquaCaldaNonNota, EveryRuleJudgesTheHotWaterItKnows) {
    for (int norma : {0, 1, 4, 2, 6, 3, 5, 7}) {
        for (StatoAcs a : {StatoAcs::MeseMancante, StatoAcs::TuttiZero, StatoAcs::MaiCalcolata}) {
            SCOPED_TRACE(std::string("rule ") + std::to_string(norma) + ", " + NomeStatoAcs(a));
            LavoroAcs l;
            ASSERT_EQ(l.Prepara(norma, a), QString());
            db::Database& job = l.job;
            const bool zero = a == StatoAcs::TuttiZero;

            // The zone's energy record, which every document prints.
            const EnergiaZona e = CaricaEnergiaZona(risultati::LeggiLavoroCalcolato(job), 1);
            EXPECT_EQ(e.Qw.has_value(), zero);
            EXPECT_EQ(e.EPacs.has_value(), zero);
            if (zero) {
                EXPECT_DOUBLE_EQ(*e.Qw, 0.0);
                EXPECT_DOUBLE_EQ(*e.EPacs, 0.0);
            }
            if (norma == 0) continue;

            DatiVerifica d;
            std::optional<Esito> quota;    // the renewable share's check
            bool quotaMostrata = true;     // the check stays among the zone's checks
            std::optional<double> quotaCalcolata;
            std::optional<Esito> pagina10; // the renewable share on page 10
            if (norma == 1 || norma == 4) {
                const StatoLombardia s = Lomb_CaricaVerificheLavoro(1, job, d, nullptr, risultati::LeggiLavoroCalcolato(job));
                ASSERT_TRUE(s.trovato);
                const RigaLomb r = Lomb_Righe(d, s, false)[12];
                quota = r.esito;
                quotaCalcolata = r.calcolato;
                quotaMostrata = Lomb_Applic(Lomb_CodiceIntervento(1), d).mostrate.contains(QLatin1Char('D'));
                const VerificheLombZona z = CaricaVerificheLombZona(RelazioneAcs(norma), job, risultati::LeggiLavoroCalcolato(job), 1);
                // 50 % of the need and its renewable part, as page 10 prints them: 0 when the
                // need is 0, "n.d." when it is not known.
                EXPECT_EQ(z.acsMinimo.has_value(), zero);
                EXPECT_EQ(z.acsRinnovabile.has_value(), zero);
                if (zero) {
                    EXPECT_DOUBLE_EQ(*z.acsMinimo, 0.0);
                }
            } else if (norma == 2 || norma == 6) {
                const StatoEmilia s = EmRom_CaricaVerificheLavoro(1, job, nullptr, CalcoloOnda(), d, nullptr, risultati::LeggiLavoroCalcolato(job));
                ASSERT_TRUE(s.trovato);
                const auto righe = EmRom_Righe(d, s, false);
                quota = righe[20].esito;
                quotaCalcolata = righe[20].calcolato;
                const QString mostrate = EmRom_ApplicNorma(QStringLiteral("i01"), d).mostrate;
                quotaMostrata = mostrate.contains(QLatin1Char('L'));
                // The hot-water index row goes with the share.
                EXPECT_EQ(mostrate.contains(QLatin1Char('5')), !zero);
                if (!zero) {
                    EXPECT_FALSE(righe[4].calcolato.has_value());
                    EXPECT_EQ(righe[4].esito, Esito::NonVerificabile);
                }
                const VerificheEmRomZona z = CaricaVerificheEmRomZona(RelazioneAcs(norma), job, nullptr, CalcoloOnda(), risultati::LeggiLavoroCalcolato(job), 1);
                EXPECT_EQ(z.richieste[E10Rinnovabili], !zero);
                EXPECT_EQ(z.richieste[E10Acs], !zero);
                pagina10 = z.esiti[E10Rinnovabili];
            } else {
                const StatoPiemonte s = Piem_CaricaVerificheLavoro(1, norma, job, d, nullptr, risultati::LeggiLavoroCalcolato(job));
                ASSERT_TRUE(s.trovato);
                const RigaPiem r = Piem_Righe(d, s)[norma == 3 ? 4 : 14];
                quota = r.esito;
                quotaCalcolata = r.calcolato;
                const VerifichePiemZona z = CaricaVerifichePiemZona(RelazioneAcs(norma), job, risultati::LeggiLavoroCalcolato(job), 1);
                const auto box = static_cast<size_t>(norma == 3 ? P10RendGlobale : P10Acs);
                ASSERT_TRUE(z.richieste[box]);
                pagina10 = z.esiti[box];
                if (norma == 3) {
                    EXPECT_EQ(z.acsMinimo.has_value(), zero);
                    EXPECT_EQ(z.acsRinnovabile.has_value(), zero);
                }
            }
            // The record: the need known only as 0, its renewable part likewise.
            EXPECT_EQ(d.QhSan.has_value(), zero);
            EXPECT_EQ(d.QhSanRinn.has_value(), zero);
            if (zero) {
                EXPECT_DOUBLE_EQ(*d.QhSan, 0.0);
            }
            // No share of no need, nor of a need not known. A Piemonte zone with nothing to
            // cover meets the requirement: its row passes, as its page 10 does.
            EXPECT_FALSE(quotaCalcolata.has_value());
            const bool piemonte = norma == 3 || norma == 5 || norma == 7;
            EXPECT_EQ(quota, piemonte && zero ? Esito::Positiva : Esito::NonVerificabile);
            // Lombardia and Emilia-Romagna strike the check only for a need known to be 0.
            if (norma == 1 || norma == 4 || norma == 2 || norma == 6) {
                EXPECT_EQ(quotaMostrata, !zero);
            }
            // Page 10: a need of 0 passes, a need not known is without verdict.
            if (pagina10) {
                EXPECT_EQ(*pagina10, zero ? Esito::Positiva : Esito::NonVerificabile);
            }
        }
    }
}

// The building of one plant (RENDIMENTI_PER 0, hot water from the heating generator: "Rc+Ac")
// under the Lombardia rule of 2008 (rule 4), three zones with 60 % of their need renewable:
// zone 1 12 x 1000 MJ, zone 2 12 x 500, zone 3 (a copy of zone 1) 12 x 1000; renewable
// 0.6 of each. The building's row 13: (7200 + 3600 + 7200) / 30000 = 60.0 % against 50 %:
// "Positiva". Zone 3 without monthly rows: the building's year is not known, never the
// (7200 + 3600) / 18000 = 60.0 % of the two zones that have one: no share, no verdict.
TEST(AcquaCaldaNonNota, TheBuildingsYearNeedsEveryZone) {
    LavoroAcs l;
    ASSERT_EQ(l.Prepara(4, StatoAcs::TuttiZero), QString());
    ASSERT_EQ(test::VarianteZoneCopia(l.job, 3), QString());
    ASSERT_EQ(l.Esegui("UPDATE Ris_Zone_CCR SET Qhsan=CASE ID_ZONA WHEN 2 THEN 500 ELSE 1000 END WHERE ID_ZONA>0"), QString());
    ASSERT_EQ(l.Esegui("UPDATE Ris_Zone_CCR SET QpAcs=0.6*Qhsan WHERE ID_ZONA>0"), QString());
    ASSERT_EQ(l.Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0"), QString());
    for (bool senzaMesi : {false, true}) {
        SCOPED_TRACE(senzaMesi ? "zone 3 without monthly rows" : "every zone computed");
        if (senzaMesi) {
            ASSERT_EQ(l.Esegui("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA=3"), QString());
        }
        DatiVerifica d;
        const StatoLombardia s = Lomb_CaricaVerificheLavoro(0, l.job, d, nullptr, risultati::LeggiLavoroCalcolato(l.job));
        ASSERT_TRUE(s.trovato);
        const RigaLomb r = Lomb_Righe(d, s, false)[12];
        if (senzaMesi) {
            EXPECT_FALSE(d.QhSan.has_value());
            EXPECT_FALSE(d.QhSanRinn.has_value());
            EXPECT_FALSE(r.calcolato.has_value());
            EXPECT_EQ(r.esito, Esito::NonVerificabile);
        } else {
            ASSERT_TRUE(d.QhSan && d.QhSanRinn);
            EXPECT_NEAR(*d.QhSan, 30000.0, 1e-6);
            EXPECT_NEAR(*d.QhSanRinn, 18000.0, 1e-3);
            ASSERT_TRUE(r.calcolato.has_value());
            EXPECT_NEAR(*r.calcolato, 60.0, 1e-6);
            EXPECT_EQ(r.esito, Esito::Positiva);
        }
    }
}

// The building's ideal hot-water need is every zone's. Zones 1 and 2 of the verification job
// computed (hot water 1000 and 500 MJ a month, the ideal need the same): 12 x (1000 + 500) =
// 18000 MJ; a third zone (a copy of zone 1) adds 12 x 1000: 30000 MJ. The third zone without
// monthly rows: the building's year is not known, never the 18000 MJ of the two zones with
// rows; a zone's own year stays its own (zone 1: 12000 MJ).
TEST(AcquaCaldaNonNota, TheBuildingsIdealHotWaterNeedIsEveryZones) {
    QTemporaryDir cartella;
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
    ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
    EXPECT_EQ(SommaQhIdealNota(0, risultati::LeggiLavoroCalcolato(job)), std::optional<double>(18000.0));
    ASSERT_EQ(test::VarianteZoneCopia(job, 3), QString());
    EXPECT_EQ(SommaQhIdealNota(0, risultati::LeggiLavoroCalcolato(job)), std::optional<double>(30000.0));
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA=3")), QString());
    EXPECT_FALSE(SommaQhIdealNota(0, risultati::LeggiLavoroCalcolato(job)).has_value());
    EXPECT_EQ(SommaQhIdealNota(1, risultati::LeggiLavoroCalcolato(job)), std::optional<double>(12000.0));
}
