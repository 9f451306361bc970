// The mean transmittances of a zone's envelope, from its component tables.
#include "verify/DatiVerifica.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

TabellaRecord Tabella(const char* campoU, std::initializer_list<std::tuple<const char*, const char*, QVariant, QVariant>> righe) {
    TabellaRecord t({QStringLiteral("Codice"), QStringLiteral("Tipo"), QStringLiteral("Sup"), QString::fromLatin1(campoU)});
    for (const auto& [codice, tipo, sup, u] : righe) {
        const int r = t.Aggiungi();
        t.Imposta(QStringLiteral("Codice"), r, QString::fromLatin1(codice));
        t.Imposta(QStringLiteral("Tipo"), r, QString::fromLatin1(tipo));
        t.Imposta(QStringLiteral("Sup"), r, sup);
        t.Imposta(QString::fromLatin1(campoU), r, u);
    }
    return t;
}

} // namespace

// Walls M1 10 m2 at 0.3 (outside) and M2 10 m2 at 0.5 (unheated space), roof S1 20 m2 at 0.25,
// window W1 4 m2 at 2.0; the wall towards another dwelling (N) and the glazed partition (E)
// are not envelope:
//   walls (3 + 5) / 20 = 0.4; windows 2.0. The envelope's mean is compared with the walls'
//   0.33 and printed as "Chiusure verticali opache": the walls' 0.4 too, never the mean of
//   every closure (3 + 5 + 5 + 8) / 44 = 0.477, which would fail where the walls pass.
TEST(MedieTrasmittanza, AreaWeightedMeansOfTheEnvelope) {
    const TabellaRecord opache = Tabella("Trasm", {{"M1", "T", 10.0, 0.3},
                                                   {"M2", "U", 10.0, 0.5},
                                                   {"M3", "N", 5.0, 2.0},
                                                   {"S1", "T", 20.0, 0.25}});
    const TabellaRecord vetri = Tabella("TrasmI", {{"W1", "T", 4.0, 2.0}, {"F2", "E", 2.0, 5.0}});
    const MedieInvolucro m = MedieTrasmittanza(opache, vetri);
    ASSERT_TRUE(m.opache && m.finestre && m.involucro);
    EXPECT_NEAR(*m.opache, 0.4, 1e-12);
    EXPECT_NEAR(*m.finestre, 2.0, 1e-12);
    EXPECT_NEAR(*m.involucro, 0.4, 1e-12);

    // Into the record: known means set and not missing.
    DatiVerifica d;
    ImpostaMedieInvolucro(m, d);
    EXPECT_FLOAT_EQ(d.UmOpache.value(), 0.4f);
    EXPECT_FLOAT_EQ(d.UmFinestre.value(), 2.0f);
    EXPECT_FLOAT_EQ(d.UmInvolucro.value(), 0.4f);
}

// The mean the 0.33 check takes, by the closures of the zone: only the vertical opaque ones
// count, so walls at 0.30 pass whatever the roof, floor and windows are, and a roof without its
// U does not leave the walls' mean missing.
TEST(MedieTrasmittanza, EnvelopeMeanOfTheVerticalOpaqueClosures) {
    struct Caso {
        const char* nome;
        TabellaRecord opache, vetri;
        std::optional<double> atteso;
    };
    const Caso casi[] = {
        {"walls only", Tabella("Trasm", {{"M1", "T", 10.0, 0.3}, {"M2", "G", 30.0, 0.3}}), Tabella("TrasmI", {}), 0.3},
        {"walls, roof and window", Tabella("Trasm", {{"M1", "T", 10.0, 0.3}, {"S1", "T", 50.0, 0.6}, {"P1", "G", 50.0, 0.5}}),
         Tabella("TrasmI", {{"F1", "T", 5.0, 2.8}}), 0.3},
        {"roof without its U", Tabella("Trasm", {{"M1", "T", 10.0, 0.2}, {"M2", "T", 10.0, 0.4}, {"S1", "T", 20.0, QVariant()}}),
         Tabella("TrasmI", {}), 0.3},
        {"no wall", Tabella("Trasm", {{"S1", "T", 20.0, 0.25}}), Tabella("TrasmI", {{"F1", "T", 5.0, 2.8}}), std::nullopt},
    };
    for (const Caso& c : casi) {
        const MedieInvolucro m = MedieTrasmittanza(c.opache, c.vetri);
        ASSERT_EQ(m.involucro.has_value(), c.atteso.has_value()) << c.nome;
        if (c.atteso) { EXPECT_NEAR(*m.involucro, *c.atteso, 1e-12) << c.nome; }
    }
}

// A wall without U leaves the wall and envelope means missing (never weighted as 0), the
// windows' mean stays; no window at all leaves it missing (no area), never 0.
TEST(MedieTrasmittanza, MissingInputLeavesTheMeanMissing) {
    const TabellaRecord opache = Tabella("Trasm", {{"M1", "T", 10.0, QVariant()}, {"S1", "T", 20.0, 0.25}});
    const TabellaRecord vetri = Tabella("TrasmI", {{"W1", "T", 4.0, 2.0}});
    MedieInvolucro m = MedieTrasmittanza(opache, vetri);
    EXPECT_FALSE(m.opache);
    EXPECT_FALSE(m.involucro);
    ASSERT_TRUE(m.finestre);
    EXPECT_NEAR(*m.finestre, 2.0, 1e-12);

    m = MedieTrasmittanza(Tabella("Trasm", {{"M1", "T", 10.0, 0.3}}), Tabella("TrasmI", {}));
    EXPECT_FALSE(m.finestre);
    ASSERT_TRUE(m.opache && m.involucro);
    EXPECT_NEAR(*m.involucro, 0.3, 1e-12);

    DatiVerifica d;
    d.UmFinestre = 1.0f;  // a mean of the zone before is not kept
    ImpostaMedieInvolucro(m, d);
    EXPECT_FALSE(d.UmFinestre.has_value());
    EXPECT_TRUE(d.UmOpache && d.UmInvolucro);
}
