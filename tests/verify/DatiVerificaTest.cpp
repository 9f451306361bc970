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
//   walls (3 + 5) / 20 = 0.4; windows 2.0; envelope (3 + 5 + 5 + 8) / 44 = 21 / 44 = 0.47727.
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
    EXPECT_NEAR(*m.involucro, 21.0 / 44.0, 1e-12);

    // Into the record: known means set and not missing.
    DatiVerifica d;
    QSet<QString> mancanti{QStringLiteral("UmOpache")};
    ImpostaMedieInvolucro(m, d, mancanti);
    EXPECT_TRUE(mancanti.isEmpty());
    EXPECT_FLOAT_EQ(d.UmOpache, 0.4f);
    EXPECT_FLOAT_EQ(d.UmFinestre, 2.0f);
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
    QSet<QString> mancanti;
    ImpostaMedieInvolucro(m, d, mancanti);
    EXPECT_EQ(mancanti, QSet<QString>{QStringLiteral("UmFinestre")});
    EXPECT_EQ(d.UmFinestre, 0.0f);
}
