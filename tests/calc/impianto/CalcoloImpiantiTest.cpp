// The plant steps on given inputs: hot water, the heating chain of every generator kind, the
// five plant codes and the refusals. Every expected figure is worked out by hand beside it.

#include "calc/impianto/Impianti.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace bv::calc::impianto {
namespace {

constexpr std::array<int, 12> kGiorni{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

ZonaBilancio Zona(long id, double volume, double qhGennaio) {
    ZonaBilancio z;
    z.idZona = id;
    z.nomeZona = QString::number(id);
    z.volumeLordo = volume;
    z.qh[0] = qhGennaio;
    z.giorni[0] = 31;
    z.temperatura.fill(20.0);
    z.temperatura[0] = 2.0;
    return z;
}

RigaImpianto Riga(long id) {
    RigaImpianto r;
    r.idZona = id;
    r.presente = true;
    return r;
}

Combustibile Fuel(int codice, std::optional<double> pci, const char* nome = "") {
    return Combustibile{codice, pci, QString::fromUtf8(nome)};
}

// A zone's row with its daily hot-water need, litres.
RigaImpianto RigaAcs(long id, double litri) {
    RigaImpianto r = Riga(id);
    r.fabbGG = litri;
    return r;
}

// A generator with every efficiency of the chain at 100 %.
RigaImpianto Generatore(long id, int tipo, double pn, double u30, double u100, Combustibile comb) {
    RigaImpianto r = Riga(id);
    r.generatore = tipo;
    r.pn = pn;
    r.etaU30 = u30;
    r.etaU100 = u100;
    r.etaE = r.etaC = r.etaD = 100.0;
    r.combGeneratore = comb;
    return r;
}

const RisultatoRendimenti& Rend(const RisultatiImpianti& r, long id) {
    for (const RisultatoRendimenti& x : r.rendimenti)
        if (x.idZona == id) return x;
    throw std::runtime_error("no Rendimenti row");
}
const RigaMensileAcs& Mese(const RisultatiImpianti& r, long id) {
    for (const RigaMensileAcs& x : r.mesi)
        if (x.idZona == id) return x;
    throw std::runtime_error("no monthly row");
}
bool HaMese(const RisultatiImpianti& r, long id) {
    for (const RigaMensileAcs& x : r.mesi)
        if (x.idZona == id) return true;
    return false;
}

// The worked case of the contract: plant "Rc-Ac", a boiler for heating (row 0) and a separate
// hot-water generator (row -1); January's need of the heat-balance case, no other load.
struct CasoE {
    DatiImpianti d;
    ZoneBilancio zone;
    CasoE() {
        d.acsCentralizzata = true;
        d.gradiGiorno = 2000;
        RigaImpianto r0 = Generatore(0, 1, 20, 90, 88, Fuel(1, 42.3, "Gasolio"));
        r0.etaE = 95;
        r0.etaC = 94;
        r0.etaD = 93;
        r0.ricircolo = true;  // Ante373 0, Ricircolo 1: k 0.15
        d.righe[0] = r0;
        RigaImpianto s = Riga(-1);
        s.rendConv = 85;
        s.combGeneratore = Fuel(4, 46.0, "GPL");
        d.righe[-1] = s;
        RigaImpianto z = Riga(1);
        z.fabbGG = 150;
        d.righe[1] = z;
        zone = {Zona(1, 300, 6673.409)};
    }
};

TEST(CalcoloImpianti, CaseEBoilerWithASeparateHotWaterGenerator) {
    const CasoE c;
    const RisultatiImpianti r = CalcolaImpiantiDa(c.d, c.zone);
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    // Q_e = 6673.409/0.95 = 7024.641; Q_rg = /0.94 = 7473.022; Q_gn,out = /0.93 = 8035.508;
    // FC = 8035.508/(20*86.4*31) = 0.150006 -> eta_gn = ETAU_30 = 0.90; E = 8928.342.
    const RisultatoRendimenti& e = Rend(r, 0);
    EXPECT_NEAR(e.qhsTot, 6673.409, 1e-6);
    EXPECT_NEAR(e.qpsTot, 8035.508, 1e-3);
    EXPECT_NEAR(e.qsTot, 8928.342, 1e-3);
    EXPECT_NEAR(e.etaGs, 74.744, 1e-3);
    EXPECT_NEAR(e.etaPs, 90.0, 1e-9);
    EXPECT_NEAR(e.combAnno, 211.072, 1e-3);  // kg of gas oil: 8928.342/42.3
    EXPECT_NEAR(e.etaCMed, 94.0, 1e-12);
    EXPECT_NEAR(e.eleAnno, 0.0, 1e-12);
    // 65 + 3 log10 20 = 68.903; 84 + 2 log10 20 = 86.602; 80 + 3 log10 20 = 83.903.
    EXPECT_NEAR(e.etaGsLimite, 68.90309, 1e-4);
    EXPECT_NEAR(e.etaU100Amm, 86.60206, 1e-4);
    EXPECT_NEAR(e.etaU30Amm, 83.90309, 1e-4);
    EXPECT_NEAR(e.etaC100Amm, 86.60206, 1e-4);
    // 1000 * 8928.342 / (300 m3 * 2000 GG) = 14.881; 8928.342/300 = 29.761; no hot water made
    // by the heating generator.
    EXPECT_NEAR(e.fen, 14.88057, 1e-4);
    EXPECT_NEAR(e.mjm3R, 29.76114, 1e-4);
    EXPECT_EQ(e.mjm3A, 0.0);
    EXPECT_NEAR(e.mjm3T, e.mjm3R, 1e-12);
    // The only zone carries the whole plant.
    const RisultatoRendimenti& z = Rend(r, 1);
    EXPECT_NEAR(z.qsTot, 8928.342, 1e-3);
    EXPECT_NEAR(z.qhsTot, 6673.409, 1e-6);
    EXPECT_NEAR(z.etaGs, 74.744, 1e-3);

    // Hot water: 4.186*150*25*31/1000 = 486.6225; /0.95 + 0.15*486.6225 = 585.2276 (January,
    // and May of the month outside the season); February 4.186*150*25*28/1000 = 439.53.
    for (long id : {1L, 0L, -1L}) {
        SCOPED_TRACE(id);
        const RigaMensileAcs& m = Mese(r, id);
        EXPECT_NEAR(m.qhIdeal[0], 486.6225, 1e-9);
        EXPECT_NEAR(m.qhsan[0], 585.2276, 1e-4);
        EXPECT_NEAR(m.qhsan[4], 585.2276, 1e-4);
        EXPECT_NEAR(m.qhIdeal[1], 439.53, 1e-9);
    }
    // Row 0 carries its boiler's efficiency (no load but January: FC 0, ETAU_30); the zone
    // and row -1 the separate generator's RendConv.
    EXPECT_NEAR(Mese(r, 0).etaPro[0], 90.0, 1e-9);
    EXPECT_NEAR(Mese(r, 0).etaPro[6], 90.0, 1e-9);
    EXPECT_NEAR(Mese(r, 1).etaPro[0], 85.0, 1e-12);
    const RigaMensileAcs& g = Mese(r, -1);
    EXPECT_TRUE(g.generatoreSeparato);
    EXPECT_NEAR(g.etaPro[0], 85.0, 1e-12);
    EXPECT_NEAR(r.separato.combms[0], 14.967, 1e-3);  // kg of LPG: 585.228/0.85/46.0
    EXPECT_EQ(r.separato.elems[0], 0.0);
    // The readers' EPacs: 585.228/0.85 = 688.503 MJ.
    EXPECT_NEAR(g.qhsan[0] / (g.etaPro[0] / 100.0), 688.503, 1e-3);
    // Row -1 takes the building's days and temperature.
    EXPECT_EQ(r.separato.giorni[0], 31.0);
    EXPECT_EQ(r.separato.giorni[1], 0.0);
    EXPECT_EQ(r.separato.temperatura[0], 2.0);
}

TEST(CalcoloImpianti, CaseEVariantsPumpsAndSmallerBoiler) {
    {
        // DistrPompaW 60 W, ETA_SEN 46: 60*24*31/1000 = 44.64 kWh; 44.64*3.6*100/46 = 349.357 MJ.
        CasoE c;
        c.d.righe[0].pompeW = 60;
        c.d.righe[0].etaSen = 46;
        const RisultatiImpianti r = CalcolaImpiantiDa(c.d, c.zone);
        ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
        EXPECT_NEAR(Rend(r, 0).eleAnno, 44.64, 1e-9);
        EXPECT_NEAR(Rend(r, 0).qsTot, 8928.342 + 349.357, 1e-3);
        EXPECT_NEAR(Rend(r, 0).etaPs, 90.0, 1e-9);  // generation only
    }
    {
        // PN 10 kW: FC = 8035.508/(10*86.4*31) = 0.300011 -> 0.90 + 0.000011/0.7*(0.88-0.90)
        // = 0.8999997.
        CasoE c;
        c.d.righe[0].pn = 10;
        const RisultatiImpianti r = CalcolaImpiantiDa(c.d, c.zone);
        ASSERT_TRUE(r.rifiuti.isEmpty());
        EXPECT_NEAR(Mese(r, 0).etaPro[0], 89.99997, 1e-5);
        EXPECT_NEAR(Rend(r, 0).qsTot, 8035.5080 / 0.8999997, 2e-3);
    }
}

TEST(CalcoloImpianti, BuildingPlantWithHotWaterCondensingBoilerSharedByNeed) {
    // "Rc+Ac": one condensing boiler (5, PN 10 kW, ETAU_30 105, ETAU_100 97, fuel of heating
    // value 36) for heating and hot water; the chain at 100 %. Zone 1: 1000 MJ in January,
    // 100 l/day; zone 2: 3000 MJ, no hot water. Aut35kW: k 0.15 on the building's network.
    DatiImpianti d;
    d.gradiGiorno = 2000;
    RigaImpianto r0 = Generatore(0, 5, 10, 105, 97, Fuel(3, 36.0, "Metano"));
    r0.generatoreConAcs = true;
    r0.aut35kW = true;
    d.righe[0] = r0;
    d.righe[1] = RigaAcs(1, 100);
    d.righe[2] = RigaAcs(2, 0);
    const ZoneBilancio zone{Zona(1, 200, 1000), Zona(2, 600, 3000)};
    const RisultatiImpianti r = CalcolaImpiantiDa(d, zone);
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    // Zone 1's hot water: 4.186*100*25*31/1000 = 324.415; /0.95 + 0.15*324.415 = 390.1517.
    // The year: 10.465 MJ a day * 365 = 3819.725 * (1/0.95 + 0.15) = 4593.7219 MJ.
    EXPECT_NEAR(Mese(r, 1).qhsan[0], 390.1517, 1e-4);
    EXPECT_EQ(Mese(r, 2).qhsan[0], 0.0);
    EXPECT_NEAR(Mese(r, 0).qhsan[0], 390.1517, 1e-4);
    // January: FC = (4000 + 390.15)/(10*86.4*31) = 0.1639 -> 1.05 every month (load below 30 %).
    // E_H = 4000/1.05 = 3809.5238; E_W = 4593.7219/1.05 = 4374.9732;
    // fuel (3809.5238 + 4374.9732)/36 = 227.3471 Nm3.
    const RisultatoRendimenti& e = Rend(r, 0);
    EXPECT_NEAR(e.qsTot, 3809.5238, 1e-4);
    EXPECT_NEAR(e.etaGs, 105.0, 1e-9);
    EXPECT_NEAR(e.combAnno, 227.3471, 1e-4);
    EXPECT_NEAR(e.mjm3A, 4374.9732 / 800, 1e-4);
    EXPECT_NEAR(e.fen, 1000 * 3809.5238 / (800 * 2000), 1e-6);
    // Condensing boiler at 10 kW: 91 + log10 10 = 92, 97 + 1 = 98.
    EXPECT_NEAR(e.etaU100Amm, 92.0, 1e-4);
    EXPECT_NEAR(e.etaU30Amm, 98.0, 1e-4);
    for (long id : {0L, 1L, 2L}) EXPECT_NEAR(Mese(r, id).etaPro[0], 105.0, 1e-9) << id;
    // The zones' shares by need: 1000/4000 and 3000/4000.
    const RisultatoRendimenti& z1 = Rend(r, 1);
    const RisultatoRendimenti& z2 = Rend(r, 2);
    EXPECT_NEAR(z1.qsTot, 0.25 * 3809.5238, 1e-4);
    EXPECT_NEAR(z2.qsTot, 0.75 * 3809.5238, 1e-4);
    EXPECT_NEAR(z1.qhsTot, 1000.0, 1e-12);
    EXPECT_NEAR(z2.qhsTot, 3000.0, 1e-12);
    EXPECT_NEAR(z1.combAnno + z2.combAnno, e.combAnno, 1e-9);
    EXPECT_NEAR(z1.etaGs, 105.0, 1e-9);
    EXPECT_NEAR(z1.etaGsLimite, e.etaGsLimite, 1e-12);
    // MJ per m3 with the share and the zone's own volume: 0.25*4374.9732/200 = 5.4687.
    EXPECT_NEAR(z1.mjm3A, 5.4687, 1e-4);
    EXPECT_NEAR(z1.mjm3R, 0.25 * 3809.5238 / 200, 1e-4);
    EXPECT_NEAR(z1.fen, 1000 * 0.25 * 3809.5238 / (200 * 2000), 1e-6);
    EXPECT_FALSE(HaMese(r, -1));
}

TEST(CalcoloImpianti, UnderOnePlantAZoneWithoutNeedCarriesThePlantsEfficiencies) {
    // Case E's plant with a second zone of 200 m3 that needs no heat all year. The plant's
    // year is case E's: QHSTOT 6673.409, QPSTOT 8035.508, QSTOT 8928.342 MJ, ETAGS =
    // 100 * 6673.409/8928.342 = 74.744 %, ETAPS = 100 * 8035.508/8928.342 = 90 %. The second
    // zone has no share of the sums (its need is 0 of 6673.409) and the plant's efficiencies.
    CasoE c;
    c.d.righe[2] = RigaAcs(2, 0);
    c.zone.push_back(Zona(2, 200, 0.0));
    const RisultatiImpianti r = CalcolaImpiantiDa(c.d, c.zone);
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    const RisultatoRendimenti& z2 = Rend(r, 2);
    EXPECT_EQ(z2.qhsTot, 0.0);
    EXPECT_EQ(z2.qsTot, 0.0);
    EXPECT_NEAR(z2.etaGs, 74.744, 1e-3);
    EXPECT_NEAR(z2.etaPs, 90.0, 1e-9);
    EXPECT_NEAR(z2.etaCMed, 94.0, 1e-12);
    EXPECT_NEAR(z2.etaGsLimite, 68.90309, 1e-4);
    // The first zone holds the whole year, and the same efficiencies.
    const RisultatoRendimenti& z1 = Rend(r, 1);
    EXPECT_NEAR(z1.qsTot, 8928.342, 1e-3);
    EXPECT_NEAR(z1.etaGs, 74.744, 1e-3);
    EXPECT_NEAR(z1.etaPs, 90.0, 1e-9);
}

TEST(CalcoloImpianti, APlantWithoutNeedHasNoEfficiencies) {
    // No zone needs heat: no efficiency of the year, even where analytic distribution losses
    // (12 MJ in January) make the generator work: Q_gn,out = 12 MJ, E = 12/0.90 = 13.333 MJ,
    // which would otherwise show ETAPS 90 % and ETAGS 0 beside a need of 0. Every zone carries
    // the plant's.
    CasoE c;
    c.zone = {Zona(1, 300, 0.0)};
    c.d.distrRiscAnalitica = true;
    c.d.righe[0].distrQRisc[0] = 12.0;
    const RisultatiImpianti r = CalcolaImpiantiDa(c.d, c.zone);
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    for (long id : {0L, 1L}) {
        const RisultatoRendimenti& e = Rend(r, id);
        EXPECT_EQ(e.qhsTot, 0.0) << id;
        EXPECT_NEAR(e.qpsTot, 12.0, 1e-12) << id;
        EXPECT_NEAR(e.qsTot, 12.0 / 0.9, 1e-9) << id;
        EXPECT_EQ(e.etaGs, 0.0) << id;
        EXPECT_EQ(e.etaPs, 0.0) << id;
    }
}

TEST(CalcoloImpianti, ZonesOwnHeatersUnderAWarmAirPlant) {
    // "Rc-Aa": a warm-air generator (2, ETAU_100 90, gas oil) heats the building; zone 1's
    // own electric heater (RendConv 80, ETA_SEN 40 of row 0) makes its hot water; zone 2 has
    // none and needs no RendConv.
    DatiImpianti d;
    d.gradiGiorno = 2000;
    RigaImpianto r0 = Generatore(0, 2, 10, 0, 90, Fuel(1, 42.3, "Gasolio"));
    r0.etaU30.reset();
    r0.etaSen = 40;
    d.righe[0] = r0;
    d.righe[1] = RigaAcs(1, 100);
    d.righe[1].rendConv = 80;
    d.righe[1].combAcs = Fuel(8, 3.6);
    d.righe[2] = RigaAcs(2, 0);
    const ZoneBilancio zone{Zona(1, 200, 900), Zona(2, 200, 0)};
    const RisultatiImpianti r = CalcolaImpiantiDa(d, zone);
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    // The zone's own network: Ante373 0, Ricircolo 0 -> k 0.08: 324.415*(1/0.95 + 0.08) = 367.4427.
    EXPECT_NEAR(Mese(r, 1).qhsan[0], 367.4427, 1e-4);
    EXPECT_NEAR(Mese(r, 1).etaPro[0], 32.0, 1e-12);  // 80 * 40/100
    EXPECT_EQ(Mese(r, 2).etaPro[0], 0.0);
    EXPECT_NEAR(Mese(r, 0).etaPro[0], 90.0, 1e-12);  // the building's warm-air generator
    // Heating only: 900/0.90 = 1000 MJ, 1000/42.3 = 23.641 kg; no hot water on the generator.
    EXPECT_NEAR(Rend(r, 0).qsTot, 1000.0, 1e-9);
    EXPECT_NEAR(Rend(r, 0).combAnno, 23.6407, 1e-4);
    EXPECT_EQ(Rend(r, 0).mjm3A, 0.0);
    // Warm air: no admissible useful efficiencies; the minimum combustion efficiency 80 + 2
    // log10 10 = 82.
    EXPECT_EQ(Rend(r, 0).etaU100Amm, 0.0);
    EXPECT_EQ(Rend(r, 0).etaU30Amm, 0.0);
    EXPECT_NEAR(Rend(r, 0).etaC100Amm, 82.0, 1e-12);
    // Zone 2 has no heating need: its share is 0.
    EXPECT_EQ(Rend(r, 2).qsTot, 0.0);
    EXPECT_FALSE(HaMese(r, -1));
}

TEST(CalcoloImpianti, GasAbsorptionHeatPumpBurnsItsFuel) {
    // Case E's chain (95, 94, 93 %) on a gas absorption heat pump (ELETTR_CHIMICA 0: its own
    // fuel, methane 37.189 MJ/Nm3), COP 1.4: Q_gn,out = 6673.409/0.95/0.94/0.93 = 8035.508 MJ;
    // E_gn = 8035.508/1.4 = 5739.649 MJ, f_p 1, no ETA_SEN needed; fuel 5739.649/37.189 =
    // 154.3373 Nm3; ETA_PRO = 100 * 1.4 = 140 %.
    DatiImpianti d;
    d.gradiGiorno = 2000;
    RigaImpianto r0 = Generatore(0, 3, 20, 0, 0, Fuel(3, 37.189, "Metano"));
    r0.etaU30.reset();
    r0.etaU100.reset();
    r0.etaE = 95;
    r0.etaC = 94;
    r0.etaD = 93;
    r0.cop = 1.4;
    d.righe[0] = r0;
    d.righe[1] = RigaAcs(1, 0);
    const RisultatiImpianti r = CalcolaImpiantiDa(d, {Zona(1, 300, 6673.409)});
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    EXPECT_NEAR(Rend(r, 0).qpsTot, 8035.508, 1e-3);
    EXPECT_NEAR(Rend(r, 0).qsTot, 5739.649, 1e-3);
    EXPECT_NEAR(Rend(r, 0).combAnno, 154.3373, 1e-4);
    EXPECT_NEAR(Mese(r, 0).etaPro[0], 140.0, 1e-9);
    EXPECT_EQ(Rend(r, 0).etaC100Amm, 0.0);
}

TEST(CalcoloImpianti, PlantPerZoneHeatPumpAndTabulatedBoiler) {
    // Plant per zone. Zone 1 "Ra+Aa": an electric heat pump (3, COP 3, ETA_SEN 40 of its own
    // row) for heating and hot water; zone 2 "Ra-Aa": a boiler by tabulated values (4, PN 10,
    // ETAU_30 92, ETAU_100 90, fuel of heating value 40) and its own gas heater (RendConv 90).
    DatiImpianti d;
    d.impiantoPerZona = true;
    d.gradiGiorno = 2000;
    d.righe[0] = Riga(0);
    RigaImpianto z1 = Generatore(1, 3, 8, 0, 0, Fuel(8, 3.6));
    z1.etaU30.reset();
    z1.etaU100.reset();
    z1.cop = 3;
    z1.etaSen = 40;
    z1.generatoreConAcs = true;
    z1.fabbGG = 100;
    d.righe[1] = z1;
    RigaImpianto z2 = Generatore(2, 4, 10, 92, 90, Fuel(2, 40.0, "Olio combustibile"));
    z2.fabbGG = 100;
    z2.rendConv = 90;
    z2.combAcs = Fuel(3, 36.0, "Metano");
    d.righe[2] = z2;
    const ZoneBilancio zone{Zona(1, 250, 3000), Zona(2, 250, 2000)};
    const RisultatiImpianti r = CalcolaImpiantiDa(d, zone);
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    // Heat pump: ETA_PRO = COP * ETA_SEN = 120 every month; heating E = 3000/3*100/40 = 2500;
    // hot water (k 0.08 of its row) 367.4427 in January, the year 3819.725*(1/0.95 + 0.08)
    // = 4326.3412 -> E_W = 4326.3412/3*2.5 = 3605.2843; kWh 7326.3412/3/3.6 = 678.3649.
    const RisultatoRendimenti& p1 = Rend(r, 1);
    EXPECT_NEAR(Mese(r, 1).etaPro[0], 120.0, 1e-9);
    EXPECT_NEAR(p1.qsTot, 2500.0, 1e-9);
    EXPECT_NEAR(p1.etaPs, 120.0, 1e-9);
    EXPECT_NEAR(p1.etaGs, 120.0, 1e-9);
    EXPECT_NEAR(p1.combAnno, 678.3649, 1e-4);
    EXPECT_NEAR(p1.mjm3A, 3605.2843 / 250, 1e-4);
    EXPECT_EQ(p1.etaU100Amm, 0.0);
    EXPECT_NEAR(p1.etaGsLimite, 65 + 3 * std::log10(8.0), 1e-12);
    // Boiler 4: FC = 2000/(10*86.4*31) = 0.0747 -> 0.92; E = 2173.9130; 54.3478 kg.
    const RisultatoRendimenti& p2 = Rend(r, 2);
    EXPECT_NEAR(p2.qsTot, 2173.9130, 1e-4);
    EXPECT_NEAR(p2.combAnno, 54.3478, 1e-4);
    EXPECT_NEAR(p2.etaU100Amm, 86.0, 1e-4);  // 84 + 2 log10 10
    EXPECT_NEAR(Mese(r, 2).etaPro[0], 90.0, 1e-12);  // its own heater's RendConv
    EXPECT_EQ(p2.mjm3A, 0.0);
    // Row 0: sums; 100*5000/4673.9130 = 106.977; the other ratios the first zone's.
    const RisultatoRendimenti& e = Rend(r, 0);
    EXPECT_NEAR(e.qsTot, 4673.9130, 1e-4);
    EXPECT_NEAR(e.qhsTot, 5000.0, 1e-12);
    EXPECT_NEAR(e.etaGs, 106.9767, 1e-4);
    EXPECT_NEAR(e.etaPs, 106.9767, 1e-4);
    EXPECT_NEAR(e.mjm3R, 4673.9130 / 500, 1e-4);
    EXPECT_NEAR(e.etaGsLimite, p1.etaGsLimite, 1e-12);
    EXPECT_NEAR(Mese(r, 0).etaPro[0], 120.0, 1e-9);  // the first zone's generator
    EXPECT_NEAR(Mese(r, 0).qhsan[0], 2 * 367.4427, 1e-4);
}

TEST(CalcoloImpianti, ElectricBoilerBetweenThirtyAndFullLoad) {
    // "Rc-Aa", boiler 1 fed with electricity (ETA_SEN 40 -> f_p 2.5), PN 10 kW: January's
    // 17409.6 MJ is FC = 17409.6/26784 = 0.65 -> 1.00 + 0.35/0.7*(0.98 - 1.00) = 0.99.
    DatiImpianti d;
    d.gradiGiorno = 2000;
    RigaImpianto r0 = Generatore(0, 1, 10, 100, 98, Fuel(8, 3.6));
    r0.etaSen = 40;
    d.righe[0] = r0;
    d.righe[1] = RigaAcs(1, 0);
    const RisultatiImpianti r = CalcolaImpiantiDa(d, {Zona(1, 300, 17409.6)});
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    // E = 17409.6/0.99*2.5 = 43963.6364; kWh 17409.6/0.99/3.6 = 4884.8485; ETA_PRO 99/2.5
    // = 39.6 in January, 100/2.5 = 40 without load.
    EXPECT_NEAR(Rend(r, 0).qsTot, 43963.6364, 1e-4);
    EXPECT_NEAR(Rend(r, 0).combAnno, 4884.8485, 1e-4);
    EXPECT_NEAR(Mese(r, 0).etaPro[0], 39.6, 1e-9);
    EXPECT_NEAR(Mese(r, 0).etaPro[1], 40.0, 1e-9);
    EXPECT_NEAR(Rend(r, 0).etaGsLimite, 68.0, 1e-9);  // 65 + 3 log10 10
}

TEST(CalcoloImpianti, AnalyticDistributionAndStorage) {
    // DistrRiscSempl 1: Q_gn,out = Q_rg + the row's analytic loss (100 MJ in January), no
    // ETA_D needed. DistrAcsSempl 1: the network's analytic loss (60 MJ) shared by need
    // between zones 1 (100 l) and 2 (300 l); a storage of 2 m2, lambda 0.04, 5 cm, 60 C:
    // 2*0.04/0.05*40 = 64 W -> January 64*31*86400/1e6 = 171.4176 MJ, shared the same way.
    DatiImpianti d;
    d.distrRiscAnalitica = d.distrAcsAnalitica = true;
    d.gradiGiorno = 2000;
    RigaImpianto r0 = Generatore(0, 1, 100, 90, 90, Fuel(1, 42.3, "Gasolio"));
    r0.etaD.reset();
    r0.distrQRisc[0] = 100;
    r0.distrQAcs[0] = 60;
    r0.generatoreConAcs = true;
    r0.accumulo = true;
    r0.accSup = 2;
    r0.accLambda = 0.04;
    r0.accSpess = 5;
    r0.accTemp = 60;
    d.righe[0] = r0;
    d.righe[1] = RigaAcs(1, 100);
    d.righe[2] = RigaAcs(2, 300);
    const RisultatiImpianti r = CalcolaImpiantiDa(d, {Zona(1, 100, 900), Zona(2, 100, 0)});
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    // Zone 1: 324.415/0.95 + 60/4 + 171.4176/4 = 341.4895 + 15 + 42.8544 = 399.3439.
    EXPECT_NEAR(Mese(r, 1).qhsan[0], 399.3439, 1e-4);
    // Heating: 900 + 100 = 1000 delivered by generation.
    EXPECT_NEAR(Rend(r, 0).qpsTot, 1000.0, 1e-9);
}

// One valid building plant, from which each refusal takes one input away.
struct Base {
    DatiImpianti d;
    ZoneBilancio zone{Zona(1, 300, 1000)};
    Base() {
        d.righe[0] = Generatore(0, 1, 20, 90, 88, Fuel(1, 42.3, "Gasolio"));
        d.righe[1] = RigaAcs(1, 100);
    }
};

TEST(CalcoloImpianti, EachMissingInputIsNamed) {
    struct Caso {
        const char* nome;
        std::function<void(Base&)> togli;
        QStringList attesi;
    };
    const Caso casi[] = {
        {"FabbGG", [](Base& b) { b.d.righe[1].fabbGG.reset(); },
         {"Zona 1: fabbisogno giornaliero di acqua calda sanitaria mancante."}},
        {"zone row", [](Base& b) { b.d.righe.erase(1); },
         {"Zona 1: fabbisogno giornaliero di acqua calda sanitaria mancante."}},
        {"GEN_SCELTO", [](Base& b) { b.d.righe[0].generatore = 7; },
         {"Impianto dell'edificio: tipo di generatore non indicato."}},
        {"ETA_E", [](Base& b) { b.d.righe[0].etaE.reset(); }, {"Impianto dell'edificio: rendimento di emissione mancante."}},
        {"ETA_C", [](Base& b) { b.d.righe[0].etaC = 0; }, {"Impianto dell'edificio: rendimento di regolazione mancante."}},
        {"ETA_D", [](Base& b) { b.d.righe[0].etaD.reset(); }, {"Impianto dell'edificio: rendimento di distribuzione mancante."}},
        {"PN", [](Base& b) { b.d.righe[0].pn = 0; }, {"Impianto dell'edificio: potenza nominale mancante."}},
        {"ETAU_30_CAL", [](Base& b) { b.d.righe[0].etaU30.reset(); },
         {"Impianto dell'edificio: rendimenti utili dichiarati mancanti."}},
        {"warm air ETAU_100_CAL",
         [](Base& b) {
             b.d.righe[0].generatore = 2;
             b.d.righe[0].etaU100.reset();
         },
         {"Impianto dell'edificio: rendimenti utili dichiarati mancanti."}},
        {"COPE",
         [](Base& b) {
             b.d.righe[0].generatore = 3;
             b.d.righe[0].combGeneratore = Fuel(8, 3.6);
         },
         {"Impianto dell'edificio: COP della pompa di calore mancante.",
          "Impianto dell'edificio: rendimento del sistema elettrico nazionale mancante."}},
        {"pumps without ETA_SEN", [](Base& b) { b.d.righe[0].pompeW = 40; },
         {"Impianto dell'edificio: rendimento del sistema elettrico nazionale mancante."}},
        {"fuel", [](Base& b) { b.d.righe[0].combGeneratore = Combustibile{}; },
         {"Impianto dell'edificio: combustibile non indicato."}},
        {"heating value", [](Base& b) { b.d.righe[0].combGeneratore = Fuel(3, std::nullopt, "Metano"); },
         {"Impianto dell'edificio: potere calorifico del combustibile Metano mancante nell'archivio."}},
        {"separate generator missing", [](Base& b) { b.d.acsCentralizzata = true; },
         {"Generatore separato di acqua calda sanitaria: rendimento mancante.",
          "Impianto del generatore separato: combustibile non indicato."}},
        {"separate generator electric",
         [](Base& b) {
             b.d.acsCentralizzata = true;
             b.d.righe[-1] = Riga(-1);
             b.d.righe[-1].rendConv = 95;
             b.d.righe[-1].combGeneratore = Fuel(8, 3.6);
         },
         {"Impianto dell'edificio: rendimento del sistema elettrico nazionale mancante."}},
        {"own heater", [](Base& b) { b.d.righe[1].combAcs = Fuel(4, 46.0); },
         {"Zona 1: rendimento dello scaldacqua mancante."}},
        {"own heater fuel", [](Base& b) { b.d.righe[1].rendConv = 80; },
         {"Impianto della zona 1: combustibile non indicato."}},
        {"storage", [](Base& b) { b.d.righe[1].accumulo = true; },
         {"Impianto della zona 1: dati dell'accumulo di acqua calda sanitaria mancanti."}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Base b;
        // The own heater of "Rc-Aa" is valid in the base except where a case takes it away.
        b.d.righe[1].rendConv = 80;
        b.d.righe[1].combAcs = Fuel(4, 46.0);
        if (QString::fromLatin1(c.nome).startsWith(QLatin1String("own heater"))) {
            b.d.righe[1].rendConv.reset();
            b.d.righe[1].combAcs = Combustibile{};
        }
        c.togli(b);
        const RisultatiImpianti r = CalcolaImpiantiDa(b.d, b.zone);
        EXPECT_EQ(r.rifiuti, c.attesi);
        EXPECT_TRUE(r.mesi.empty());
        EXPECT_TRUE(r.rendimenti.empty());
    }
}

TEST(CalcoloImpianti, PlantPerZoneNamesTheZoneAndItsNumber) {
    DatiImpianti d;
    d.impiantoPerZona = true;
    d.righe[0] = Riga(0);
    d.righe[5] = RigaAcs(5, 0);
    ZonaBilancio z = Zona(5, 100, 10);
    z.nomeZona = QStringLiteral("3");
    const RisultatiImpianti r = CalcolaImpiantiDa(d, {z});
    EXPECT_EQ(r.rifiuti, (QStringList{"Impianto della zona 3: tipo di generatore non indicato.",
                                      "Impianto della zona 3: rendimento di emissione mancante.",
                                      "Impianto della zona 3: rendimento di regolazione mancante.",
                                      "Impianto della zona 3: rendimento di distribuzione mancante.",
                                      "Impianto della zona 3: potenza nominale mancante."}));
}

TEST(CalcoloImpianti, EveryMonthIsWrittenAndNoneIsNegative) {
    const CasoE c;
    const RisultatiImpianti r = CalcolaImpiantiDa(c.d, c.zone);
    for (const RigaMensileAcs& m : r.mesi)
        for (size_t i = 0; i < 12; ++i) {
            EXPECT_GT(m.qhIdeal[i], 0.0);
            EXPECT_NEAR(m.qhIdeal[i], 4.186 * 150 * 25 * kGiorni[i] / 1000, 1e-9);
            EXPECT_GE(m.etaPro[i], 0.0);
        }
}

} // namespace
} // namespace bv::calc::impianto
