// The detail view's values of a check whose inputs the loader marked missing: no limit and
// no value read as 0, each missing one named.
#include "verify/DettaglioVerifica.h"

#include "common/LavoroVuoto.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace bv;

namespace {

bool Nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace

// The record as a load leaves it when nothing was computed, every figure missing: the detail
// shows none of them as 0.
TEST(DettaglioVerifica, MissingMembersAreNotZeros) {
    const DatiVerifica d;
    struct Caso { const char* tipo; int norma; };
    const Caso casi[] = {{"PrestEnA", 2}, {"PrestEnA", 6}, {"PrestRaffr", 5}, {"PrestRaffr", 6}, {"EtaGacs", 5},
                         {"Acs", 1},      {"Acs", 5},      {"TrasmStr", 5}};
    for (const Caso& c : casi) {
        for (bool storico : {false, true}) {
            const DettaglioVerifica v = Dettaglio(QString::fromLatin1(c.tipo), c.norma, d, storico, nullptr);
            ASSERT_TRUE(v.conosciuto) << c.tipo;
            EXPECT_TRUE(Nullo(v.ammissibile) || c.tipo == std::string("Acs") || c.tipo == std::string("TrasmStr"))
                << c.tipo << " " << c.norma;
            EXPECT_TRUE(Nullo(v.calcolato)) << c.tipo << " " << c.norma;
            EXPECT_TRUE(v.mancanti.contains(QStringLiteral("Valore calcolato"))) << c.tipo;
        }
    }
    // The renewable share: neither the need nor the minimum renewable energy is shown as 0.
    const DettaglioVerifica acs = Dettaglio(QStringLiteral("Acs"), 5, d, false, nullptr);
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
    const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(job);
    const DettaglioVerifica v = Dettaglio(QStringLiteral("PrestRaffr"), 6, DatiVerifica(), false, &calcolato);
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
    DatiVerifica mancante = d;
    mancante.QwAcs.reset();
    struct Caso { const char* tipo; int norma; size_t linea; };
    const Caso casi[] = {{"PrestEnA", 2, 0}, {"PrestEnA", 6, 0}, {"PrestEnR+A", 2, 1}, {"PrestEnR+A2", 6, 1}};
    for (const Caso& c : casi) {
        const DettaglioVerifica nd =
            Dettaglio(QString::fromLatin1(c.tipo), c.norma, mancante, false, nullptr);
        ASSERT_TRUE(nd.calcolati[c.linea].has_value()) << c.tipo;
        EXPECT_EQ(nd.calcolati[c.linea]->didascalia, QStringLiteral("Qw,acs")) << c.tipo;
        EXPECT_TRUE(Nullo(nd.calcolati[c.linea]->valore)) << c.tipo << " " << c.norma;
        EXPECT_TRUE(nd.mancanti.contains(QStringLiteral("Qw,acs"))) << c.tipo << " " << c.norma;

        const DettaglioVerifica noto = Dettaglio(QString::fromLatin1(c.tipo), c.norma, d, false, nullptr);
        ASSERT_TRUE(noto.calcolati[c.linea].has_value()) << c.tipo;
        EXPECT_FALSE(Nullo(noto.calcolati[c.linea]->valore)) << c.tipo;
        EXPECT_FALSE(noto.mancanti.contains(QStringLiteral("Qw,acs"))) << c.tipo;
    }
}

// The zone data a detail shows beside the limit and the value: the climatic zone, the degree
// days, the volumes, the surfaces, S/V, the mean dwelling area, the power and the persons. A
// zone whose data were never entered (the loader names them missing, and the record holds 0)
// shows each of them empty, never 0, and names it; known, each shows its value:
//   S/V = 350 m2 / 1000 m3 = 0.35 1/m; mean dwelling area 280 m2 / 4 = 70 m2; glazed over floor
//   area 42 / 280 = 0.15.
TEST(DettaglioVerifica, ZoneDataNotEnteredAreNamedNotZeros) {
    struct Caso {
        const char* tipo;
        int norma;
        bool ammissibile;  // the line is on the admissible side (else the computed side)
        size_t linea;
        const char* didascalia;
        double noto;       // the value shown once the data are there
        bool residenziale = true;
    };
    const Caso casi[] = {
        {"PrestEn", 2, true, 0, "Zona climatica", NAN},
        {"PrestEn", 2, true, 1, "Gradi giorno (DPR 412)", 2404},
        {"PrestEn", 2, true, 2, "Superficie esterna", 350},
        {"PrestEn", 2, true, 3, "Volume lordo", 1000},
        {"PrestEn", 2, true, 4, "Rapporto  S / V", 0.35},
        {"PrestEn", 2, false, 2, "Superficie utile", 280},
        {"PrestEn", 1, true, 2, "Sup.esterna (senza tipo N)", 350},
        {"PrestEn", 5, true, 4, "Rapporto  S / V", 0.35},
        {"PrestEn", 3, false, 2, "Superficie utile", 280},
        {"PrestEnA", 2, true, 0, "Superficie utile media", 70},
        {"PrestEnA", 2, true, 0, "Volume netto", 900, false},
        {"PrestEnA", 6, true, 0, "Volume lordo", 1000, false},
        {"PrestEnA", 6, true, 1, "Unità di misura", 12, false},
        {"PrestRaffr", 6, false, 2, "Superficie utile", 280},
        {"EtaG", 5, true, 0, "Potenza nominale (Pn)", 24},
        {"EtaU30", 1, true, 0, "Potenza nominale (Pn)", 24},
        {"SupTrasp", 6, false, 1, "Superficie Utile", 280},
    };
    DatiVerifica vuoto;
    vuoto.CATEG_DPR412 = QStringLiteral("E.1 (1)");
    vuoto.NrAppartamenti = 4;
    DatiVerifica noto = vuoto;
    noto.ZONA_CLIMATICA = QStringLiteral("E");
    noto.GRADI_GIORNO = 2404;
    noto.SupDisperdente = 350;
    noto.VOLUME_LORDO = 1000;
    noto.VOLUME_NETTO = 900;
    noto.SUPERF_PIANTA_NETTA = 280;
    noto.PN = 24;
    noto.Persone = 12;
    noto.SupTrasparente = 42;
    noto.RappSupTrasp = 0.15;
    // The same data held as 0 (a zone whose fields keep the column's default): none of them is
    // a size.
    DatiVerifica zeri = vuoto;
    zeri.VOLUME_LORDO = zeri.VOLUME_NETTO = zeri.SUPERF_PIANTA_NETTA = zeri.SupDisperdente = zeri.PN = 0;
    zeri.Persone = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.norma) + " " + c.didascalia);
        for (bool mancanti : {true, false}) {  // missing, or held as 0
            DatiVerifica d = mancanti ? vuoto : zeri;
            if (!c.residenziale) d.CATEG_DPR412 = QStringLiteral("E.2");
            const DettaglioVerifica v = Dettaglio(QString::fromLatin1(c.tipo), c.norma, d, false, nullptr);
            const auto& l = c.ammissibile ? v.ammissibili[c.linea] : v.calcolati[c.linea];
            ASSERT_TRUE(l.has_value());
            EXPECT_EQ(l->didascalia, QString::fromUtf8(c.didascalia));
            EXPECT_TRUE(Nullo(l->valore)) << l->valore.toString().toStdString();
            EXPECT_TRUE(v.mancanti.contains(QString::fromUtf8(c.didascalia)));
        }
        DatiVerifica d = noto;
        if (!c.residenziale) d.CATEG_DPR412 = QStringLiteral("E.2");
        const DettaglioVerifica v = Dettaglio(QString::fromLatin1(c.tipo), c.norma, d, false, nullptr);
        const auto& l = c.ammissibile ? v.ammissibili[c.linea] : v.calcolati[c.linea];
        ASSERT_TRUE(l.has_value());
        EXPECT_FALSE(Nullo(l->valore));
        if (std::isnan(c.noto)) {
            EXPECT_EQ(l->valore.toString(), QStringLiteral("E"));
        } else {
            EXPECT_NEAR(l->valore.toDouble(), c.noto, 1e-9);
        }
        EXPECT_FALSE(v.mancanti.contains(QString::fromUtf8(c.didascalia)));
    }
    // The glazed share over a floor area not known is not known either.
    const DettaglioVerifica sup = Dettaglio(QStringLiteral("SupTrasp"), 6, vuoto, false, nullptr);
    EXPECT_TRUE(Nullo(sup.calcolato));
    EXPECT_NEAR(Dettaglio(QStringLiteral("SupTrasp"), 6, noto, false, nullptr).calcolato.toDouble(), 0.15, 1e-9);
}
