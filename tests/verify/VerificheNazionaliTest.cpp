// The national checks of the verification job (tests/common/LavoroVerifiche.h) for zone 1,
// zone 2 and the building, each value worked out by hand below.
#include "verify/DatiVerifica.h"
#include "verify/VerificheNazionali.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace bv;

namespace {

class LavoroNazionale : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
        ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
    }
    QTemporaryDir cartella;
    db::Database job;
};

struct Atteso {
    VerificaNaz verifica;
    bool richiesta;
    double ammissibile;  // NAN: none
    double calcolato;    // NAN: none
    const char* componente;
    Esito esito;
};

void Controlla(const VerificheZona& v, const std::vector<Atteso>& attesi) {
    for (const Atteso& a : attesi) {
        const RigaVerificaNaz& r = v.Riga(a.verifica);
        const auto nome = static_cast<int>(a.verifica);
        EXPECT_EQ(r.richiesta, a.richiesta) << "check " << nome;
        EXPECT_EQ(r.esito, a.esito) << "check " << nome;
        if (std::isnan(a.ammissibile)) EXPECT_FALSE(r.ammissibile.has_value()) << "check " << nome;
        else if (!r.ammissibile) ADD_FAILURE() << "no admissible value, check " << nome;
        else EXPECT_NEAR(*r.ammissibile, a.ammissibile, 1e-4) << "check " << nome;
        if (std::isnan(a.calcolato)) EXPECT_FALSE(r.calcolato.has_value()) << "check " << nome;
        else if (!r.calcolato) ADD_FAILURE() << "no computed value, check " << nome;
        else EXPECT_NEAR(*r.calcolato, a.calcolato, 1e-6) << "check " << nome;
        EXPECT_EQ(r.componente, QString::fromLatin1(a.componente)) << "check " << nome;
    }
}

// DLgs 311/2006 Allegato C, limits from 2010, zone E at 2404 degree days and S/V 0.6
// (every part of the job has 0.6: 600/1000, 300/500, 900/1500), bilinear:
//   degree days: (2404 - 2100) / (3000 - 2100) = 0.337778; S/V: (0.6 - 0.2) / 0.7 = 0.571429
//   per m2: S/V 0.2: 34 + 0.337778 x 12.8 = 38.323556; 0.9: 88 + 0.337778 x 28 = 97.457778
//           0.6: 38.323556 + 0.571429 x 59.134222 = 72.114540
//   per m3: S/V 0.2: 9.6 + 0.337778 x 3.1 = 10.647111; 0.9: 22.5 + 0.337778 x 8.5 = 25.371111
//           0.6: 10.647111 + 0.571429 x 14.724 = 19.060825
constexpr double kEPm2 = 72.114540;
constexpr double kEPm3 = 19.060825;
const double N = std::nan("");

} // namespace

TEST_F(LavoroNazionale, Zone1NewBuildingUnderDpr59) {
    const VerificheZona v = VerificheNazionali(1, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    // Intervention 0 (DL192Appl 1), boiler (kind 5), zone E, 299.8 W/m2, E.1 (1):
    // shown "09B345GIA" less "5" (not warm air), required "09-345-IA": 0 3 4 9 A I.
    EXPECT_EQ(v.applicabilita.mask, (1 << 0) | (1 << 3) | (1 << 4) | (1 << 9) | (1 << 10) | (1 << 18));
    Controlla(v, {
        // EP: 50400 MJ / 3.6 / 280 m2 = 50.0 kWh/m2, below 72.11.
        {VerificaNaz::IndiceEP, true, kEPm2, 50.0, "", Esito::Positiva},
        // Global efficiency 88 % against 65 + 3 log10(24) = 69.140634 (new building: no +10).
        {VerificaNaz::RendimentoGlobale, false, 65 + 3 * std::log10(24.0), 88.0, "", Esito::Positiva},
        // No generator check for a new building.
        {VerificaNaz::RendimentoUtile, false, N, N, "", Esito::NonVerificabile},
        // Opaque toward the outside ("I"): M1 0.313 of 0.34, P1 0.33 of 0.33 (equal passes),
        // S1 0.28 of 0.30; the most critical is P1.
        {VerificaNaz::Opache, true, 0.33, 0.33, "P1", Esito::Positiva},
        // Glazed: F1 1.9 of 2.2 (glass 1.1 of 1.7), door M4 1.8 of 2.2.
        {VerificaNaz::Trasparenti, false, 2.2, 1.9, "F1", Esito::Positiva},
        {VerificaNaz::Igrometrica, true, N, N, "", Esito::Positiva},
        // M1 225 kg/m2 with YIE 0.10 < 0.12; S1 YIE 0.15 < 0.20.
        {VerificaNaz::Massa, true, N, N, "", Esito::Positiva},
    });
    EXPECT_TRUE(v.completo) << v.avvisi.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LavoroNazionale, Zone2GeneratorReplacement) {
    const VerificheZona v = VerificheNazionali(2, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    // Intervention 10 (DL192Appl 11), kind 5, E.2: shown "09B3E5GHA28" less "5" and "2",
    // required "-9-3E5GHA28": 3 8 9 A E G H.
    EXPECT_EQ(v.applicabilita.mask,
              (1 << 3) | (1 << 8) | (1 << 9) | (1 << 10) | (1 << 14) | (1 << 16) | (1 << 17));
    Controlla(v, {
        // EP per m3 (E.2): 9000 / 3.6 / 500 = 5.0 kWh/m3 below 19.06.
        {VerificaNaz::IndiceEP, false, kEPm3, 5.0, "", Esito::Positiva},
        // 65 + 3 log10(12) + 10 = 78.237544 (an intervention on the plant).
        {VerificaNaz::RendimentoGlobale, false, 75 + 3 * std::log10(12.0), 88.0, "", Esito::Positiva},
        // Useful efficiency at full load 97 % against 93 + 2 log10(12) = 95.158362 (zone E).
        {VerificaNaz::RendimentoUtile, true, 93 + 2 * std::log10(12.0), 97.0, "", Esito::Positiva},
        // "H" without "7" or "I": every opaque component, partitions too: M1 0.30/0.34,
        // M3 0.75/0.8, P1 0.33/0.33, S1 0.28/0.30; the most critical is P1.
        {VerificaNaz::Opache, true, 0.33, 0.33, "P1", Esito::Positiva},
        // F2 looks onto another dwelling: no national limit, not listed.
        {VerificaNaz::Trasparenti, true, 2.2, 1.9, "F1", Esito::Positiva},
        {VerificaNaz::Igrometrica, true, N, N, "", Esito::Positiva},
        {VerificaNaz::Massa, true, N, N, "", Esito::Positiva},
    });
    EXPECT_TRUE(v.completo) << v.avvisi.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LavoroNazionale, Building) {
    const VerificheZona v = VerificheNazionali(0, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    EXPECT_EQ(v.categoria, QStringLiteral("E.1 (1)"));
    Controlla(v, {
        // 59400 / 3.6 / 400 = 41.25 kWh/m2; S/V 900/1500 = 0.6.
        {VerificaNaz::IndiceEP, true, kEPm2, 41.25, "", Esito::Positiva},
        {VerificaNaz::RendimentoGlobale, false, 65 + 3 * std::log10(36.0), 88.0, "", Esito::Positiva},
        {VerificaNaz::Opache, true, 0.33, 0.33, "P1", Esito::Positiva},
        {VerificaNaz::Trasparenti, false, 2.2, 1.9, "F1", Esito::Positiva},
        {VerificaNaz::Igrometrica, true, N, N, "", Esito::Positiva},
        {VerificaNaz::Massa, true, N, N, "", Esito::Positiva},
    });
    // The building's M1 sums both elevations, unweighted: zone 1's 29.685106 m2 and
    // 9.305532 W/K (see ComponentiZonaTest) and zone 2's 20 m2 at 0.30.
    const TabellaRecord& o = v.componenti.opache;
    const int m1 = o.Cerca(QStringLiteral("Codice"), QStringLiteral("M1"));
    ASSERT_GE(m1, 0);
    EXPECT_NEAR(o.Valore(QStringLiteral("Sup"), m1).toDouble(), 49.685106, 1e-5);
    EXPECT_NEAR(o.Valore(QStringLiteral("Trasm"), m1).toDouble(), 15.305532 / 49.685106, 1e-6);
}

TEST_F(LavoroNazionale, PublicBuildingTightensTheOpaqueLimits) {
    ASSERT_EQ(test::VarianteEdificioPubblico(job), QString());
    const VerificheZona v = VerificheNazionali(2, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    // 0.9 x 0.33 = 0.297 for P1 (ratio 1.111), S1 0.28 of 0.27, M1 0.30 of 0.306; M3 toward
    // another dwelling keeps 0.8.
    Controlla(v, {{VerificaNaz::Opache, true, 0.297, 0.33, "P1", Esito::Negativa},
                  // F1 1.9 of 1.98 (0.9 x 2.2), glass 1.1 of 1.53.
                  {VerificaNaz::Trasparenti, true, 1.98, 1.9, "F1", Esito::Positiva}});
}

TEST_F(LavoroNazionale, MissingValuesAreNeverAPass) {
    // No nominal power: the efficiency limits are not known (not those of 1 kW).
    ASSERT_EQ(test::VariantePotenza(job, 2, QVariant()), QString());
    VerificheZona v = VerificheNazionali(2, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    EXPECT_EQ(v.Riga(VerificaNaz::RendimentoUtile).esito, Esito::NonVerificabile);
    EXPECT_FALSE(v.Riga(VerificaNaz::RendimentoUtile).ammissibile.has_value());
    EXPECT_FALSE(v.completo);
    EXPECT_FALSE(v.avvisi.isEmpty());
    ASSERT_EQ(test::VariantePotenza(job, 2, 0), QString());
    EXPECT_EQ(VerificheNazionali(2, job, nullptr, risultati::LeggiLavoroCalcolato(job)).Riga(VerificaNaz::RendimentoUtile).esito, Esito::NonVerificabile);

    // No plant row: no EP, no efficiency.
    ASSERT_EQ(test::VarianteSenzaRendimenti(job, 1), QString());
    v = VerificheNazionali(1, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    EXPECT_EQ(v.Riga(VerificaNaz::IndiceEP).esito, Esito::NonVerificabile);
    EXPECT_FALSE(v.Riga(VerificaNaz::IndiceEP).calcolato.has_value());
    EXPECT_FALSE(v.completo);

    // No distribution factor: the zone's weighted U values are not known.
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Dati_Edificio SET FATT_RIPROP_QD=NULL")), QString());
    v = VerificheNazionali(2, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    EXPECT_EQ(v.Riga(VerificaNaz::Opache).esito, Esito::NonVerificabile);
    EXPECT_FALSE(v.completo);
    // The building's components are not weighted, so it is still verified.
    EXPECT_EQ(VerificheNazionali(0, job, nullptr, risultati::LeggiLavoroCalcolato(job)).Riga(VerificaNaz::Opache).esito, Esito::Positiva);
}

// A global efficiency of 0 is none: zone 1's plant row holding ETAGS_CCR 0 (beside its heating
// need, 88 % before) would fail against 69.14 %; it cannot be judged, and says why.
TEST_F(LavoroNazionale, AGlobalEfficiencyOfZeroIsNoFailure) {
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Rendimenti SET ETAGS_CCR=0 WHERE ID_ZONA=1")), QString());
    const VerificheZona v = VerificheNazionali(1, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    const RigaVerificaNaz& r = v.Riga(VerificaNaz::RendimentoGlobale);
    EXPECT_EQ(r.esito, Esito::NonVerificabile);
    EXPECT_EQ(r.motivo, QStringLiteral("Rendimento globale della zona non positivo: non è un rendimento."));
    // The checks' table, case by case: the limit included, 0 and below never judged.
    struct Caso {
        std::optional<double> eta, limite;
        Esito esito;
    };
    const Caso casi[] = {{80.0, 75.0, Esito::Positiva}, {75.0, 75.0, Esito::Positiva}, {70.0, 75.0, Esito::Negativa},
                         {0.0, 75.0, Esito::NonVerificabile}, {-5.0, 75.0, Esito::NonVerificabile},
                         {std::nullopt, 75.0, Esito::NonVerificabile}, {80.0, std::nullopt, Esito::NonVerificabile}};
    for (const Caso& c : casi) EXPECT_EQ(EsitoRendimentoNaz(c.eta, c.limite), c.esito) << c.eta.value_or(-99);
}

TEST_F(LavoroNazionale, ZoneWithoutElevationsHasNoEnvelopeVerdict) {
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("DELETE FROM Prospetti_Locali WHERE ID_LOCALE=2")), QString());
    const VerificheZona v = VerificheNazionali(2, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    for (VerificaNaz c : {VerificaNaz::Opache, VerificaNaz::Trasparenti, VerificaNaz::Igrometrica, VerificaNaz::Massa})
        EXPECT_EQ(v.Riga(c).esito, Esito::NonVerificabile) << static_cast<int>(c);
    EXPECT_FALSE(v.completo);
}

TEST_F(LavoroNazionale, NothingCarriesOverFromTheZoneBefore) {
    // A zone verified after another gives what it gives alone.
    const VerificheZona prima = VerificheNazionali(2, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    ASSERT_EQ(test::VarianteSenzaRendimenti(job, 1), QString());
    const VerificheZona dopo = VerificheNazionali(1, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    EXPECT_FALSE(dopo.Riga(VerificaNaz::IndiceEP).calcolato.has_value());
    EXPECT_FALSE(dopo.Riga(VerificaNaz::RendimentoGlobale).ammissibile.has_value());
    EXPECT_TRUE(prima.Riga(VerificaNaz::RendimentoGlobale).ammissibile.has_value());

    // The record starts each load clean.
    DatiVerifica d;
    d.ID_ZONA = 2;
    d.EtaGLim = 78.2;
    d.TabOpache = prima.componenti.opache;
    d.Incompleto(QStringLiteral("x"));
    d.IniziaCaricamento();
    EXPECT_EQ(d.ID_ZONA, -1);
    EXPECT_FALSE(d.EtaGLim.has_value());
    EXPECT_FALSE(d.TabOpache.Esiste());
    EXPECT_TRUE(d.avvisi.isEmpty());
    EXPECT_FALSE(d.caricamentoCompleto);
    d.ConcludiCaricamento(1);
    EXPECT_EQ(d.ID_ZONA, 1);
    EXPECT_TRUE(d.caricamentoCompleto);
}

// ---- Jobs made from the shipped master with most inputs still missing ----------------------

#include "common/LavoroSenzaDati.h"

namespace {

class LavoroSenzaDati : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job)); }
    // Every national check of the zone: no verdict, nothing computed from a missing input,
    // and each required check naming what it lacks.
    void NessunVerdetto(long zona, const char* caso) {
        const VerificheZona v = VerificheNazionali(zona, job, nullptr, risultati::LeggiLavoroCalcolato(job));
        ASSERT_EQ(v.righe.size(), 7u);
        for (const RigaVerificaNaz& r : v.righe) {
            const auto nome = static_cast<int>(r.verifica);
            EXPECT_EQ(r.esito, Esito::NonVerificabile) << caso << " zone " << zona << " check " << nome;
            EXPECT_NE(TestoEsito(r.esito), QStringLiteral("Positiva"));
            EXPECT_FALSE(r.calcolato.has_value()) << caso << " check " << nome;
            if (r.verifica != VerificaNaz::IndiceEP && r.verifica != VerificaNaz::RendimentoGlobale &&
                r.verifica != VerificaNaz::RendimentoUtile) {
                EXPECT_FALSE(r.ammissibile.has_value()) << caso << " check " << nome;
            }
            if (r.richiesta) {
                EXPECT_FALSE(r.motivo.isEmpty()) << caso << " check " << nome;
            }
        }
        EXPECT_FALSE(v.completo) << caso;
    }
    QTemporaryDir cartella;
    db::Database job;
};

} // namespace

TEST_F(LavoroSenzaDati, OnlyMunicipalityAndOneWallGiveNoVerdict) {
    ASSERT_EQ(test::SoloComuneEMuro(job), QString());
    for (int norma : {-1, 2, 3}) {
        if (norma >= 0) {
            ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Calcoli SET Norma=%1, TrasmitAmm=2").arg(norma)), QString());
        }
        NessunVerdetto(0, norma < 0 ? "as shipped" : "rule chosen");
    }
}

TEST_F(LavoroSenzaDati, ZoneWithoutMassYieAndClimaticZoneGivesNoVerdict) {
    ASSERT_EQ(test::ZonaSenzaDati(job), QString());
    for (int norma : {-1, 2, 3}) {
        if (norma >= 0) {
            ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Calcoli SET Norma=%1, TrasmitAmm=2").arg(norma)), QString());
        }
        NessunVerdetto(1, norma < 0 ? "as shipped" : "rule chosen");
        NessunVerdetto(0, norma < 0 ? "as shipped" : "rule chosen");
    }
    // The opaque check names the limit it lacks; the mass check what it cannot tell.
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Calcoli SET Norma=3, TrasmitAmm=2")), QString());
    const VerificheZona v = VerificheNazionali(1, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    EXPECT_EQ(v.Riga(VerificaNaz::Opache).componente, QStringLiteral("M1"));
    EXPECT_TRUE(v.Riga(VerificaNaz::Opache).motivo.contains(QStringLiteral("zona climatica")));
    EXPECT_TRUE(v.Riga(VerificaNaz::Massa).motivo.contains(QStringLiteral("zona climatica")));
    EXPECT_TRUE(v.Riga(VerificaNaz::Igrometrica)
                    .motivo.contains(QStringLiteral("non verificabile (trasmittanza nota, senza stratigrafia)")));
}

// With the climatic zone and the monthly irradiation known, the same wall without a surface
// mass or a periodic transmittance still cannot pass the mass check (as the Lombardia list
// says "Non verificabile" on it).
TEST_F(LavoroSenzaDati, UnknownMassAndYieDoNotPassTheMassCheck) {
    ASSERT_EQ(test::ZonaSenzaDati(job), QString());
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Dati_Comune SET Zona_Climatica='D', Gradi_Giorno=1415")), QString());
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Dati_Climatici SET GEN=7.5, FEB=10.9, MAR=15.1, APR=19.6, "
                                                       "MAG=23.6, GIU=26.0, LUG=26.5, AGO=22.6, \"SET\"=17.3, OTT=12.3, "
                                                       "NOV=8.3, DIC=6.4 WHERE VARIABILE='H_000'")),
              QString());
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Calcoli SET Norma=3, TrasmitAmm=2")), QString());
    VerificheZona v = VerificheNazionali(1, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    // 26.5 MJ/m2 a day = 306.7 W/m2, zone D: the mass check applies and is required.
    EXPECT_TRUE(v.applicabilita.massaIndecisa.isEmpty());
    EXPECT_EQ(v.Riga(VerificaNaz::Massa).esito, Esito::NonVerificabile);
    EXPECT_EQ(v.Riga(VerificaNaz::Massa).componente, QStringLiteral("M1"));
    // Under DLgs 311/06 the structures' flags decide: a mass check not computed is not a fail.
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Calcoli SET Norma=2")), QString());
    v = VerificheNazionali(1, job, nullptr, risultati::LeggiLavoroCalcolato(job));
    EXPECT_EQ(v.Riga(VerificaNaz::Massa).esito, Esito::NonVerificabile);
    EXPECT_EQ(v.Riga(VerificaNaz::Igrometrica).esito, Esito::NonVerificabile);
    // The opaque U is now judged: 0.30 against 0.36 (zone D, 2010), a pass from known values.
    EXPECT_EQ(v.Riga(VerificaNaz::Opache).esito, Esito::Positiva);
}
