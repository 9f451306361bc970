#include "verify/VerificheInvolucro.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bv;

namespace {
TabellaRecord Opache(std::initializer_list<QVariantList> righe) {
    TabellaRecord t(QStringList{"Codice", "Tipo", "Descr", "Sup", "Trasm", "TrAmm", "TrStr", "Verificabile"});
    for (const QVariantList& r : righe) t.AggiungiRiga(r);
    return t;
}
TabellaRecord Trasparenti(std::initializer_list<QVariantList> righe) {
    TabellaRecord t(QStringList{"Codice", "Tipo", "Descr", "Sup", "TrasmI", "TrAmmI", "TrasmV", "TrAmmV", "H_sch", "R_sch",
                                "Verificabile"});
    for (const QVariantList& r : righe) t.AggiungiRiga(r);
    return t;
}
TabellaRecord Massa(std::initializer_list<QVariantList> righe) {
    TabellaRecord t(QStringList{"Codice", "Tipo", "Descr", "Massa", "YIE"});
    for (const QVariantList& r : righe) t.AggiungiRiga(r);
    return t;
}
} // namespace

TEST(VerificheInvolucro, FiveVerdicts) {
    const TabellaRecord vetri = Trasparenti({{"F1", "T", "", 2.0, 2.0, 2.2, 0.0, 0.0, 0, 0, true},
                                             {"F2", "N", "", 1.0, 9.0, 0.0, 0.0, 0.0, 0, 0, true}});  // no limit
    const TabellaRecord opache = Opache({{"M1", "T", "", 10.0, 0.34, 0.34, 0.3, true},
                                         {"M3", "N", "", 10.0, 0.85, 0.8, 0.85, true}});
    // Private: F1 2.0 of 2.2 passes; M1 equal to its limit passes; M3 0.85 above 0.8 fails.
    auto v = DL192VerFinestre(false, QStringLiteral("E.1 (1)"), opache, vetri);
    EXPECT_EQ(v[0].esito, Esito::Positiva);
    EXPECT_EQ(v[1].esito, Esito::Negativa);
    EXPECT_EQ(v[1].codice, QStringLiteral("M3"));
    EXPECT_EQ(v[2].esito, Esito::Positiva);
    EXPECT_EQ(v[3].esito, Esito::Negativa);  // toward "N": the limit itself, not 1.3 times
    EXPECT_EQ(v[4].esito, Esito::Positiva);  // "N" skipped
    EXPECT_NEAR(*v[4].ammissibile, 0.34, 0);
    // Public: 2.0 > 0.9 x 2.2 = 1.98 fails the first verdict, passes the third.
    v = DL192VerFinestre(true, QStringLiteral("E.1 (1)"), opache, vetri);
    EXPECT_EQ(v[0].esito, Esito::Negativa);
    EXPECT_NEAR(*v[0].ammissibile, 1.98, 1e-12);
    EXPECT_EQ(v[2].esito, Esito::Positiva);
    // E.8: glazed exempt, only walls judged for the second verdict.
    const TabellaRecord tetto = Opache({{"S1", "T", "", 10.0, 0.5, 0.3, 0.5, true}});
    v = DL192VerFinestre(false, QStringLiteral("E.8"), tetto, Trasparenti({{"F1", "T", "", 2.0, 9.0, 2.2, 0.0, 0.0, 0, 0, true}}));
    EXPECT_EQ(v[0].esito, Esito::Positiva);
    // Only walls are judged for E.8 and there is none: nothing verified, no pass.
    EXPECT_EQ(v[1].esito, Esito::NonVerificabile);
    EXPECT_EQ(v[3].esito, Esito::Negativa);  // 0.5 > 1.3 x 0.3
}

TEST(VerificheInvolucro, NoComponentsOrMissingValuesGiveNoPass) {
    auto v = DL192VerFinestre(false, QStringLiteral("E.1 (1)"), Opache({}), Trasparenti({}));
    for (const EsitoInvolucro& e : v) EXPECT_EQ(e.esito, Esito::NonVerificabile);
    const TabellaRecord ignota = Opache({{"M9", "T", "", 10.0, QVariant(), 0.34, QVariant(), false},
                                         {"M1", "T", "", 10.0, 0.30, 0.34, 0.30, true}});
    v = DL192VerFinestre(false, QStringLiteral("E.1 (1)"), ignota, Trasparenti({}));
    EXPECT_EQ(v[1].esito, Esito::NonVerificabile);
    EXPECT_EQ(v[1].codice, QStringLiteral("M9"));
    // A failure is a failure even beside a component without a value.
    const TabellaRecord fallita = Opache({{"M9", "T", "", 10.0, QVariant(), 0.34, QVariant(), false},
                                          {"M1", "T", "", 10.0, 0.40, 0.34, 0.40, true}});
    EXPECT_EQ(DL192VerFinestre(false, QStringLiteral("E.1 (1)"), fallita, Trasparenti({}))[1].esito, Esito::Negativa);
    EXPECT_EQ(DL192VerMassa(Massa({})).esito, Esito::NonVerificabile);
}

TEST(VerificheInvolucro, SurfaceMassRequirement) {
    struct Caso { const char* codice; double massa; double yie; Esito atteso; };
    const Caso casi[] = {
        {"M1", 230, 0.11, Esito::Positiva},  {"M1", 230, 0.13, Esito::Negativa}, {"M1", 230, 0.12, Esito::Negativa},
        {"M1", 231, 0.50, Esito::Positiva},  {"S1", 400, 0.25, Esito::Negativa}, {"S1", 400, 0.19, Esito::Positiva},
        // No mass check (or north): not judged; with nothing judged nothing is verified.
        {"M1", 0, 0.90, Esito::NonVerificabile},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(DL192VerMassa(Massa({{c.codice, "T", "", c.massa, c.yie}})).esito, c.atteso)
            << c.codice << " " << c.massa << " " << c.yie;
    const EsitoInvolucro e = DL192VerMassa(Massa({{"M1", "T", "", 240.0, 0.3}, {"S1", "T", "", 300.0, 0.25}}));
    EXPECT_EQ(e.codice, QStringLiteral("S1"));
    EXPECT_NEAR(*e.ammissibile, 0.20, 0);
}

// A limit that is not known (no climatic zone) is missing, not 0: the component cannot be
// left out as having no limit. A table in which nothing has a limit verifies nothing.
TEST(VerificheInvolucro, MissingLimitsAndNothingJudgedGiveNoPass) {
    const TabellaRecord senzaZona = Opache({{"M1", "T", "", 10.0, 0.30, QVariant(), 0.30, false}});
    auto v = DL192VerFinestre(false, QStringLiteral("E.1 (1)"), senzaZona, Trasparenti({}));
    for (size_t i : {1u, 3u, 4u}) {
        EXPECT_EQ(v[i].esito, Esito::NonVerificabile) << i;
        EXPECT_EQ(v[i].codice, QStringLiteral("M1")) << i;
        EXPECT_FALSE(v[i].ammissibile.has_value()) << i;
        EXPECT_TRUE(v[i].motivo.contains(QStringLiteral("Limite di trasmittanza di M1"))) << v[i].motivo.toStdString();
    }
    // Every component toward a boundary without a limit (partitions in zone B): none judged.
    const TabellaRecord senzaLimite = Opache({{"M3", "N", "", 10.0, 0.9, 0.0, 0.9, true}});
    v = DL192VerFinestre(false, QStringLiteral("E.1 (1)"), senzaLimite, Trasparenti({}));
    EXPECT_EQ(v[1].esito, Esito::NonVerificabile);
    EXPECT_EQ(v[3].esito, Esito::NonVerificabile);
    EXPECT_FALSE(v[1].motivo.isEmpty());
    // A glass limit not known: the window's own limit passes, the glass cannot be judged.
    const TabellaRecord vetro = Trasparenti({{"F1", "T", "", 2.0, 1.9, 2.2, 1.1, QVariant(), 0, 0, false}});
    v = DL192VerFinestre(false, QStringLiteral("E.1 (1)"), Opache({}), vetro);
    EXPECT_EQ(v[0].esito, Esito::NonVerificabile);
    EXPECT_EQ(v[2].esito, Esito::NonVerificabile);
}

// The mass requirement over values that may be missing: a wall decided by either value that
// is known to meet it; otherwise both are needed. By hand against 230 kg/m2, 0.12 and 0.20.
TEST(VerificheInvolucro, SurfaceMassWithMissingValues) {
    const QVariant nulla;
    struct Caso { const char* codice; QVariant massa; QVariant yie; Esito atteso; };
    const Caso casi[] = {
        {"M1", nulla, nulla, Esito::NonVerificabile},  // checked, nothing known
        {"M1", 200.0, nulla, Esito::NonVerificabile},  // mass too low, YIE unknown
        {"M1", 250.0, nulla, Esito::Positiva},         // 250 > 230 decides
        {"M1", nulla, 0.10, Esito::Positiva},          // 0.10 < 0.12 decides
        {"M1", nulla, 0.15, Esito::NonVerificabile},   // YIE too high, mass unknown
        {"S1", 400.0, nulla, Esito::NonVerificabile},  // a roof needs its YIE
        {"S1", nulla, 0.25, Esito::Negativa},
    };
    for (const Caso& c : casi) {
        const EsitoInvolucro e = DL192VerMassa(Massa({{c.codice, "T", "", c.massa, c.yie}}));
        EXPECT_EQ(e.esito, c.atteso) << c.codice << " " << c.massa.toString().toStdString() << " " << c.yie.toString().toStdString();
        if (c.atteso == Esito::NonVerificabile) {
            EXPECT_EQ(e.codice, QString::fromLatin1(c.codice));
            EXPECT_FALSE(e.calcolato.has_value());
            EXPECT_TRUE(e.motivo.contains(QString::fromLatin1(c.codice)));
        }
    }
    // A failure elsewhere is still a failure.
    EXPECT_EQ(DL192VerMassa(Massa({{"M1", "T", "", nulla, nulla}, {"S1", "T", "", 300.0, 0.25}})).esito, Esito::Negativa);
}

