// The detail view's values of a check whose inputs the loader marked missing: no limit and
// no value read as 0, each missing one named.
#include "verify/DettaglioVerifica.h"

#include "common/LavoroVuoto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

bool Nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace

// The record as a load leaves it when nothing was computed (every number 0), with the members
// the loader marked missing: the detail shows none of those zeros.
TEST(DettaglioVerifica, MissingMembersAreNotZeros) {
    const DatiVerifica d;
    const QSet<QString> mancanti{QStringLiteral("EPacs"),   QStringLiteral("EPacsLimA"), QStringLiteral("EPacsLimB"),
                                 QStringLiteral("EPeLim"),  QStringLiteral("EPe"),       QStringLiteral("EtaGAcs"),
                                 QStringLiteral("QhSan"),   QStringLiteral("QhSanRinn"), QStringLiteral("UmPareti2")};
    struct Caso { const char* tipo; int norma; };
    const Caso casi[] = {{"PrestEnA", 2}, {"PrestEnA", 6}, {"PrestRaffr", 5}, {"PrestRaffr", 6}, {"EtaGacs", 5},
                         {"Acs", 1},      {"Acs", 5},      {"TrasmStr", 5}};
    for (const Caso& c : casi) {
        for (bool storico : {false, true}) {
            const DettaglioVerifica v = Dettaglio(QString::fromLatin1(c.tipo), c.norma, d, storico, mancanti, nullptr);
            ASSERT_TRUE(v.conosciuto) << c.tipo;
            EXPECT_TRUE(Nullo(v.ammissibile) || c.tipo == std::string("Acs") || c.tipo == std::string("TrasmStr"))
                << c.tipo << " " << c.norma;
            EXPECT_TRUE(Nullo(v.calcolato)) << c.tipo << " " << c.norma;
            EXPECT_TRUE(v.mancanti.contains(QStringLiteral("Valore calcolato"))) << c.tipo;
        }
    }
    // The renewable share: neither the need nor the minimum renewable energy is shown as 0.
    const DettaglioVerifica acs = Dettaglio(QStringLiteral("Acs"), 5, d, false, mancanti, nullptr);
    ASSERT_TRUE(acs.ammissibili[0] && acs.ammissibili[1]);
    EXPECT_TRUE(Nullo(acs.ammissibili[0]->valore));
    EXPECT_TRUE(Nullo(acs.ammissibili[1]->valore));
    EXPECT_TRUE(acs.mancanti.contains(QStringLiteral("Fabbisogno energia utile  Qp,w")));
}

// The summer need on a job from the shipped master, where the calculation program has not run:
// not known, not 0 MJ.
TEST(DettaglioVerifica, SummerNeedNotComputedIsNotZero) {
    QTemporaryDir cartella;
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
    const DettaglioVerifica v = Dettaglio(QStringLiteral("PrestRaffr"), 6, DatiVerifica(), false, {}, &job);
    ASSERT_TRUE(v.calcolati[0].has_value());
    EXPECT_TRUE(Nullo(v.calcolati[0]->valore));
    EXPECT_TRUE(v.mancanti.contains(QStringLiteral("Qc")));
}

// The hot-water primary energy a load could not compute (no monthly results) is shown empty
// and named, on the hot-water check and on the heating-and-hot-water checks; computed, even as
// 0, it is shown.
TEST(DettaglioVerifica, HotWaterEnergyNotComputedIsNamed) {
    DatiVerifica d;
    d.QwAcs = 0;
    struct Caso { const char* tipo; int norma; size_t linea; };
    const Caso casi[] = {{"PrestEnA", 2, 0}, {"PrestEnA", 6, 0}, {"PrestEnR+A", 2, 1}, {"PrestEnR+A2", 6, 1}};
    for (const Caso& c : casi) {
        const DettaglioVerifica nd =
            Dettaglio(QString::fromLatin1(c.tipo), c.norma, d, false, {QStringLiteral("QwAcs")}, nullptr);
        ASSERT_TRUE(nd.calcolati[c.linea].has_value()) << c.tipo;
        EXPECT_EQ(nd.calcolati[c.linea]->didascalia, QStringLiteral("Qw,acs")) << c.tipo;
        EXPECT_TRUE(Nullo(nd.calcolati[c.linea]->valore)) << c.tipo << " " << c.norma;
        EXPECT_TRUE(nd.mancanti.contains(QStringLiteral("Qw,acs"))) << c.tipo << " " << c.norma;

        const DettaglioVerifica noto = Dettaglio(QString::fromLatin1(c.tipo), c.norma, d, false, {}, nullptr);
        ASSERT_TRUE(noto.calcolati[c.linea].has_value()) << c.tipo;
        EXPECT_FALSE(Nullo(noto.calcolati[c.linea]->valore)) << c.tipo;
        EXPECT_FALSE(noto.mancanti.contains(QStringLiteral("Qw,acs"))) << c.tipo;
    }
}
