// The structure editor's calculation: the same result as the recalculation, known
// transmittances, the product's condensate, the basement wall rewritten with its floor, the
// national limits; and the job's climate as the engine reads it.

#include "envelope/RisultatiStruttura.h"
#include "envelope/VtiClimaLavoro.h"

#include "envelope/support/LavoroVti.h"

#include <gtest/gtest.h>

using namespace bv;
using namespace vtitest;

namespace {

class RisultatiStrutturaTest : public LavoroVti {
protected:
    DatiStrutturaVti valori(const QString& codice) {
        const std::optional<DatiStrutturaVti> v = LeggiStrutturaVti(db(), codiceDi(codice));
        EXPECT_TRUE(v.has_value());
        return v.value_or(DatiStrutturaVti{});
    }
};

} // namespace

TEST_F(RisultatiStrutturaTest, EditorAndRecalculationGiveOneResult) {
    // A wall with condensation at the insulation, a zero-thickness membrane among its layers,
    // and a ceiling (layers fed from the highest number).
    struttura("M", 1, "T", "UmiditaCost=65");
    strato("M1", 1, "e501", 15, 0.7, 10, 1400);
    strato("M1", 2, "e503", 0, 0.2, 100000, 900);
    strato("M1", 3, "e502", 80, 0.04, 1, 30);
    strato("M1", 4, "e504", 120, 0.8, 8, 1600);
    struttura("S", 1, "T");
    strato("S1", 1, "e504", 40, 0.8, 8, 1600);
    strato("S1", 2, "e502", 100, 0.04, 1, 30);
    strato("S1", 3, "e501", 200, 0.5, 10, 1800);
    std::optional<float> t = -5;
    ASSERT_TRUE(AggiornaVti(motore, t, db(), false, true));

    const DatiLavoroVti dl = LeggiDatiLavoroVti(db());
    for (const char* c : {"M1", "S1"}) {
        const RisultatoElaboraVti e = ElaboraVti(motore, valori(c), LeggiStratiVti(db(), codiceDi(c)), db(), dl);
        ASSERT_TRUE(e.Calcolata) << c;
        ASSERT_TRUE(e.Ueffettive.has_value()) << c;
        EXPECT_FLOAT_EQ(static_cast<float>((*e.Ueffettive)[0]), static_cast<float>(numero(c, "Uvti"))) << c;
        EXPECT_FLOAT_EQ(static_cast<float>((*e.Ueffettive)[1]), static_cast<float>(numero(c, "Upotenza"))) << c;
        EXPECT_FLOAT_EQ(static_cast<float>((*e.Ueffettive)[2]), static_cast<float>(numero(c, "Uccr"))) << c;
        EXPECT_EQ(e.ChkVTI, campo(c, "ChkVTI").toInt()) << c;
        EXPECT_EQ(e.ChkMassa, campo(c, "ChkMassa").toInt()) << c;
        ASSERT_TRUE(e.YIE.has_value());
        EXPECT_FLOAT_EQ(static_cast<float>(*e.YIE), static_cast<float>(numero(c, "YIE"))) << c;
    }
    // The wall condenses: its verdict and icons say so consistently.
    const RisultatoElaboraVti m = ElaboraVti(motore, valori("M1"), LeggiStratiVti(db(), codiceDi("M1")), db(), dl);
    EXPECT_TRUE(m.MostraCondensaInterstiziale);
    EXPECT_GT(m.CondensaMassima, 0);
    EXPECT_EQ(m.IconaCondensa.Tag, m.CondensaAmmessa >= m.CondensaMassima ? "v" : "x");
    const bool tutto = m.IconaSuperficie.Tag == "v" && m.IconaCondensa.Tag == "v" && m.IconaEvaporazione.Tag == "v";
    EXPECT_EQ(m.Esito.Testo, tutto ? "POSITIVO" : "NEGATIVO");
    EXPECT_EQ(m.ChkVTI, 1 + (m.IconaSuperficie.Tag == "v" ? 2 : 0) + (m.IconaCondensa.Tag == "v" ? 4 : 0) +
                            (m.IconaEvaporazione.Tag == "v" ? 8 : 0));

    // The layers staged in the editor without the membrane give the same numbers.
    std::vector<StratoVti> senza = LeggiStratiVti(db(), codiceDi("M1"));
    senza.erase(senza.begin() + 1);
    const RisultatoElaboraVti s = ElaboraVti(motore, valori("M1"), senza, db(), dl);
    EXPECT_EQ(s.Uproprie, m.Uproprie);
    EXPECT_EQ(s.CondensaMassima, m.CondensaMassima);
}

TEST_F(RisultatiStrutturaTest, ProductCondensateAndKnownTransmittance) {
    struttura("M", 1, "T", "UmiditaCost=65");
    strato("M1", 1, "e501", 15, 0.7, 10, 1400);
    strato("M1", 2, "e502", 80, 0.04, 1, 30);
    strato("M1", 3, "e504", 120, 0.8, 8, 1600);
    const DatiLavoroVti dl = LeggiDatiLavoroVti(db());
    DatiStrutturaVti v = valori("M1");
    const RisultatoElaboraVti predefinito = ElaboraVti(motore, v, LeggiStratiVti(db(), v.Codice), db(), dl);
    EXPECT_EQ(predefinito.CondensaAmmessa, predefinito.CondensaAmmessaDefault);
    v.QammUtente = 500; // "Prodotto": the typed value is compared with the largest condensate
    const RisultatoElaboraVti prodotto = ElaboraVti(motore, v, LeggiStratiVti(db(), v.Codice), db(), dl);
    EXPECT_EQ(prodotto.CondensaAmmessa, 500.0);
    EXPECT_EQ(prodotto.CondensaAmmessaDefault, predefinito.CondensaAmmessaDefault);
    EXPECT_EQ(prodotto.IconaCondensa.Tag, 500.0 >= prodotto.CondensaMassima ? "v" : "x");

    // Known transmittance: nothing from the layers; the typed values stand, only the energy
    // set's outside resistance is refreshed (wall on the outside air: the wind formula).
    v.TrasmNota = true;
    v.Upot_O = 0.8;
    v.Uccr_O = 0.7;
    const RisultatoElaboraVti nota = ElaboraVti(motore, v, LeggiStratiVti(db(), v.Codice), db(), dl);
    EXPECT_FALSE(nota.Calcolata);
    EXPECT_NEAR(nota.RseCcr, rseEnergia(50.5 / 7.0, 4), 1e-12);
    ASSERT_TRUE(nota.Ueffettive.has_value());
    EXPECT_EQ((*nota.Ueffettive)[1], 0.8);
    EXPECT_EQ((*nota.Ueffettive)[2], 0.7);
    EXPECT_TRUE(motore.Strati().empty());

    // No layers and no known transmittance: nothing computed, no U to store.
    DatiStrutturaVti vuota = v;
    vuota.TrasmNota = false;
    const RisultatoElaboraVti senza = ElaboraVti(motore, vuota, {}, db(), dl);
    EXPECT_FALSE(senza.Calcolata);
    EXPECT_FALSE(senza.Ueffettive.has_value());
}

TEST_F(RisultatiStrutturaTest, SavingABasementFloorRewritesItsWall) {
    // Wall M1 toward the ground with its own U 0.6 in every set; floor with U 0.5, w 0.3,
    // lambda 2, z 2: dt = 4.3, the wall's dw = 3.333 < dt takes its place:
    // 2*2/(2 pi) x (1 + 0.5 x 3.333 / 5.333) x ln(2 / 3.333 + 1) = 0.3927.
    struttura("M", 1, "G", "Uvti_O=0.6, Upot_O=0.6, Uccr_O=0.6, Descr='parete', Spessore=300");
    struttura("M", 2, "G", "TrasmNota=1, Uvti=0.9, Upotenza=0.9, Uccr=0.9");
    struttura("P", 1, "G", "TipoGround=3, Area=100, Perimetro=40, Spess_Perim=0.3, Condut_Terreno=2, Profondita=2, CodiceM=1, Uvti_O=0.5, Upot_O=0.5, Uccr_O=0.5");
    DatiStrutturaVti p = valori("P1");
    EXPECT_EQ(MuroPavInterrato(db(), p, {0.5, 0.5, 0.5}), "");
    for (const char* f : {"Uvti", "Upotenza", "Uccr"}) EXPECT_NEAR(numero("M1", f), 0.3927, 5e-5) << f;
    EXPECT_EQ(campo("M1", "Descr").toString(), "parete");
    EXPECT_NEAR(numero("M1", "Upot_O"), 0.6, 1e-6);

    // A wall with a known transmittance is left alone.
    p.CodiceM = 2;
    EXPECT_EQ(MuroPavInterrato(db(), p, {0.5, 0.5, 0.5}), "");
    EXPECT_NEAR(numero("M2", "Upotenza"), 0.9, 1e-6);

    // The editor's view of the wall: the same value through its floor's stored own values.
    const EsitoGround g = MuroInterrato(db(), valori("M1"), {0.6, 0.6, 0.6});
    ASSERT_TRUE(g.Valido);
    EXPECT_NEAR(g.U[1], 0.3927, 5e-5);
    EXPECT_TRUE(ui.eventi().isEmpty());
}

TEST_F(RisultatiStrutturaTest, BasementFloorWithoutItsWallIsNotComputed) {
    // The floor of the worked case (U 0.5, B' 5, z 2 gives 0.2637 with its wall).
    const QString base = "TipoGround=3, Area=100, Perimetro=40, Spess_Perim=0.3, Condut_Terreno=2, Profondita=2";
    struttura("P", 1, "G", base + ", CodiceM=0");
    strato("P1", 1, "e502", 179, 0.1, 1, 100); // 1 / (0.17 + 1.79 + 0.04) = 0.5 in the power set
    const DatiLavoroVti dl = LeggiDatiLavoroVti(db());
    DatiStrutturaVti p = valori("P1");
    const RisultatoElaboraVti senza = ElaboraVti(motore, p, LeggiStratiVti(db(), p.Codice), db(), dl);
    EXPECT_TRUE(senza.Calcolata);
    EXPECT_NEAR(senza.Uproprie[1], 0.5, 1e-9);
    EXPECT_FALSE(senza.Ueffettive.has_value());
    EXPECT_FALSE(PavimentoInterrato(p, senza.Uproprie, senza.Calcolo.Struttura, 4).Valido);

    p.CodiceM = 1;
    const RisultatoElaboraVti con = ElaboraVti(motore, p, LeggiStratiVti(db(), p.Codice), db(), dl);
    ASSERT_TRUE(con.Ueffettive.has_value());
    EXPECT_NEAR((*con.Ueffettive)[1], 0.2637, 5e-5);
}

TEST_F(RisultatiStrutturaTest, NationalLimitsShown) {
    // DLgs 311/06, zone E: walls 0.46 / 0.37 / 0.34; opaque doors take the window limits
    // 2.8 / 2.4 / 2.2.
    const LimitiLeggeU muro = LimitiLegge("E", "E.1 (1)", "M", "T", 2, false);
    EXPECT_FLOAT_EQ(muro.Limiti[0].value_or(-1), 0.46f);
    EXPECT_FLOAT_EQ(muro.Limiti[1].value_or(-1), 0.37f);
    EXPECT_FLOAT_EQ(muro.Limiti[2].value_or(-1), 0.34f);
    EXPECT_TRUE(muro.Visibili);
    const LimitiLeggeU porta = LimitiLegge("E", "E.1 (1)", "M", "T", 2, true);
    EXPECT_FLOAT_EQ(porta.Limiti[0].value_or(-1), 2.8f);
    EXPECT_FLOAT_EQ(porta.Limiti[2].value_or(-1), 2.2f);
    // No limit in the last stage hides the frame; no stage has a limit then.
    const LimitiLeggeU senza = LimitiLegge("E", "E.1 (1)", "M", "A", 2, false);
    EXPECT_FALSE(senza.Visibili);
    EXPECT_FALSE(senza.Limiti[0] || senza.Limiti[1] || senza.Limiti[2]);
    EXPECT_FALSE(LimitiLegge("E", "E.1 (1)", "M", "T", 0, false).Visibili);
    EXPECT_DOUBLE_EQ(YieMassimaAmmessa("M"), 0.12);
    EXPECT_DOUBLE_EQ(YieMassimaAmmessa("S"), 0.20);
}

TEST_F(RisultatiStrutturaTest, JobClimateInEngineOrder) {
    // The climate archive's heating periods (DPR 412/93 art. 9) and the job's monthly rows.
    db::Database clima;
    ASSERT_EQ(db::CreaDatabase(clima, dir.filePath("BvClima.dat")), 0);
    ASSERT_EQ(db::EseguiScript(clima, QStringLiteral("CREATE TABLE Dpr412ZoneClima (Zona TEXT(1), MaxGradiGiorno INTEGER, "
                                                     "DataInizioRisc DATETIME, DataFineRisc DATETIME);") +
                                          leggiFile(QStringLiteral(BV_SOURCE_DIR "/data/archivi/BvClima/02_zone_climatiche.sql"))),
              "");
    const VtiClima c = LeggiClimaVti(db(), &clima);
    ASSERT_TRUE(c.Tmed && c.Pvap);
    EXPECT_EQ((*c.Tmed)[0], 14.0);  // October first
    EXPECT_EQ((*c.Tmed)[3], 1.5);   // January
    EXPECT_EQ((*c.Tmed)[11], 18.5); // September
    EXPECT_EQ((*c.Pvap)[2], 650.0); // December
    EXPECT_EQ(c.Zona_Climatica, "E");
    EXPECT_EQ(c.Temp_Out_Adottata, -5.0);
    EXPECT_EQ(c.Vento_Med, 4.0);
    auto zona = [&](const QString& z) {
        for (const VtiStagioneZona& s : c.Stagioni)
            if (s.Zona == z) return s;
        return VtiStagioneZona{};
    };
    EXPECT_EQ(zona("E").MeseInizio, 10); // 15 ottobre - 15 aprile
    EXPECT_EQ(zona("E").MeseFine, 4);
    EXPECT_EQ(zona("A").MeseInizio, 12);
    EXPECT_EQ(zona("F").Zona, "F");     // no limit of period
    EXPECT_EQ(zona("F").MeseInizio, 0);

    // A job whose climate is not filled yet reads zeros, not the previous job's values.
    EXPECT_FALSE(c.MesiMancanti);
    sql("UPDATE Dati_Climatici SET OTT=NULL, NOV=NULL WHERE VARIABILE='Tmed';");
    EXPECT_EQ((*LeggiClimaVti(db(), nullptr).Tmed)[0], 0.0);
    // ... and the climate counts as not set.
    EXPECT_TRUE(LeggiClimaVti(db(), nullptr).MesiMancanti);
    VtiLoadClimaLavoro(db(), nullptr, motore);
    EXPECT_FALSE(motore.VtiClimaImpostato());
    sql("UPDATE Dati_Climatici SET OTT=14, NOV='x' WHERE VARIABILE='Tmed';"); // a text is no month either
    EXPECT_TRUE(LeggiClimaVti(db(), nullptr).MesiMancanti);
    sql("UPDATE Dati_Climatici SET NOV=8 WHERE VARIABILE='Tmed';");
    EXPECT_FALSE(LeggiClimaVti(db(), nullptr).MesiMancanti);
    // Without the row the engine keeps what it had.
    sql("DELETE FROM Dati_Climatici WHERE VARIABILE='Pvap';");
    EXPECT_FALSE(LeggiClimaVti(db(), nullptr).Pvap.has_value());
}
