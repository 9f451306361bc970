// The Piemonte on-line data sheets, line by line, for a job of three zones served by one plant
// (and for the whole building) under the sheets of the 2007 rules (NormaL 3 and 5) and of the
// 2009 rule (NormaL 7). Every value below is worked out by hand in the comments; a missing
// value prints "n.d.", a ratio with a known divisor that is not positive prints "-" (as the
// sheets give it), the heat-pump lines "-" without a heat pump.
#include "report/RelazioneFixture.h"

#include "report/relazione/SchedePiemonte.h"
#include "report/rtf/modRtfPublic.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace bv;

namespace schede_piem_prova {

using RigheSchPiem = std::vector<RigaSchedaPiem>;
RigaSchedaPiem IntSchPiem(const char* t) { return {TipoRigaSchedaPiem::Intestazione, QString::fromUtf8(t), {}, {}}; }
RigaSchedaPiem ValSchPiem(const char* t, const char* v, const char* u = "") {
    return {TipoRigaSchedaPiem::Valore, QString::fromUtf8(t), QString::fromUtf8(v), QString::fromUtf8(u)};
}
RigaSchedaPiem TestoSchPiem(const char* t, const char* v) { return {TipoRigaSchedaPiem::Testo, QString::fromUtf8(t), QString::fromUtf8(v), {}}; }
RigaSchedaPiem FineSchPiem() { return {TipoRigaSchedaPiem::FineSezione, {}, {}, {}}; }

std::string MostraSchPiem(const RigheSchPiem& r) {
    std::string s;
    for (const RigaSchedaPiem& x : r)
        s += std::to_string(static_cast<int>(x.tipo)) + " | " + x.titolo.toStdString() + " | " + x.valore.toStdString() + " | " +
             x.unita.toStdString() + "\n";
    return s;
}
void ConfrontaSchPiem(const RigheSchPiem& ottenute, const RigheSchPiem& attese) {
    EXPECT_EQ(ottenute.size(), attese.size()) << MostraSchPiem(ottenute);
    for (size_t i = 0; i < std::min(ottenute.size(), attese.size()); ++i)
        EXPECT_EQ(ottenute[i], attese[i]) << "line " << i + 1 << "\n" << MostraSchPiem({ottenute[i]}) << MostraSchPiem({attese[i]});
}

// The job: one plant for the building (its plant row: generation 92.5 %, control 95, emission
// 94, distribution 96.3, global 80.12, national limit 78.31, 24 kW, condensing boiler); the
// building's seasonal need QSTOT_CCR 252000 MJ; 2617 degree days.
DatiSchedaPiem LavoroSchPiem(int normaL) {
    DatiSchedaPiem d;
    d.normaL = normaL;
    d.impiantoUnico = true;
    d.gradiGiorno = 2617;
    d.etaGenerazione = 92.5;
    d.etaRegolazione = 95;
    d.etaEmissione = 94;
    d.etaDistribuzione = 96.3;
    d.etaGlobale = 80.12;
    d.etaGlobaleLimite = 78.31;
    d.potenzaImpianto = 24;
    d.generatore = 2;
    d.qsStagionaleEdificio = 252000;
    d.metodologia = QStringLiteral("UNI/TS 11300");
    d.programma = QStringLiteral("BV410 7.0");
    return d;
}

// Zone 1 "Appartamenti dell'ala nord", E.1 (1) per m²: V 1000 m³, S 600 m², SU = net area
// 280 m², Um 0.35 and 1.9 W/m²K, EP 50 kWh/m², hot water: useful 7200 MJ, renewable 3600 MJ,
// primary 9000 MJ; EPe 3; at Turin NL_Qh 50400 MJ, NL_Qw 12000 MJ, EPi to 55.5; 20000 kg CO2;
// class "C", reachable 42.5, national limit 65.5, summer class "II"; 400 thousandths.
DatiSchedaPiem Zona1SchPiem(int normaL) {
    DatiSchedaPiem d = LavoroSchPiem(normaL);
    d.idZona = 1;
    d.descrizioneZona = QStringLiteral("Appartamenti dell'ala nord");
    d.categoria = QStringLiteral("E.1 (1)");
    d.annoCostruzione = QStringLiteral("1975");
    d.tipologia = QStringLiteral("Condominio");
    d.motivo = QStringLiteral("Compravendita dell'immobile");
    d.volume = d.volumeZona = 1000;
    d.superficieDisperdente = 600;
    d.superficieUtile = d.superficieNettaZona = 280;
    d.umOpache = 0.35;
    d.umFinestre = 1.9;
    d.ep = 50;
    d.qhIdeale = 7200;
    d.acsRinnovabile = 3600;
    d.primariaRisc = 9000;
    d.epEstivo = 3;
    d.indiceQhTorino = 50400 / 3.6 / 280;  // 50.00
    d.qwTorino = 12000;
    d.epiTorino = 55.5;
    d.emissioniCO2 = 20000;
    d.classeNazionale = QStringLiteral("C");
    d.prestazioneRaggiungibile = 42.5;
    d.millesimi = 400;
    d.epNazionale = 400.0 / 1000 * 252000 / 3.6 / 280;  // the zone's share of the building plant: 100.00
    d.limiteNazionale = 65.5;
    d.classeEstiva = QStringLiteral("II");
    return d;
}

// Zone 2 "Uffici", E.2 per m²: V 500, net area 150, 350 thousandths, NL_Qh 27000, 9000 kg.
DatiSchedaPiem Zona2SchPiem(int normaL) {
    DatiSchedaPiem d = Zona1SchPiem(normaL);
    d.idZona = 2;
    d.descrizioneZona = QStringLiteral("Uffici");
    d.categoria = QStringLiteral("E.2");
    d.volume = d.volumeZona = 500;
    d.superficieUtile = d.superficieNettaZona = 150;
    d.millesimi = 350;
    d.epNazionale = 350.0 / 1000 * 252000 / 3.6 / 150;  // 163.33
    d.indiceQhTorino = 27000 / 3.6 / 150;  // 50.00
    d.emissioniCO2 = 9000;
    return d;
}

// Zone 3 "Magazzino", E.8 per m³: V 2000, net area 400, 250 thousandths, EP 12.5 kWh/m³,
// NL_Qh 72000, 30000 kg; no summer class computed (missing).
DatiSchedaPiem Zona3SchPiem(int normaL) {
    DatiSchedaPiem d = Zona1SchPiem(normaL);
    d.idZona = 3;
    d.descrizioneZona = QStringLiteral("Magazzino");
    d.categoria = QStringLiteral("E.8");
    d.perVolume = true;
    d.volume = d.volumeZona = 2000;
    d.superficieUtile = d.superficieNettaZona = 400;
    d.millesimi = 250;
    d.epNazionale = 250.0 / 1000 * 252000 / 3.6 / 2000;  // 8.75
    d.ep = 12.5;
    d.indiceQhTorino = 72000 / 3.6 / 2000;  // 10.00
    d.emissioniCO2 = 30000;
    d.classeEstiva.reset();
    return d;
}

// The golden lines of zone 1 under the 2007 sheets (NormaL 5):
//   hot water 7200 / 3.6 = 2000 kWh, renewable 3600 / 3.6 = 1000 kWh (an energy: whole units);
//   ETAg acs 100 x 7200 / 9000 = 80.0 %; at Turin 100 x 7200 / 12000 = 60.0 % (an efficiency:
//   one decimal, as the plant's efficiencies 92.5, 95.0, 94.0, 96.3 and 80.12 -> 80.1);
//   Qh To 50400 / 3.6 / 280 = 50.00 kWh/m²;
//   emissions 20000 / 1000 = 20.00 kg/m³, forest 20000 / 100000 = 0.20 ha;
//   EPi naz 400 / 1000 x 252000 / 3.6 / 280 = 100.00 kWh/m²;
//   plant limit 78.31 + 10 = 88.31, written as an efficiency's limit: 88.3; EP 50 and the
//   reachable 42.5 as indices: 50.00, 42.50.
RigheSchPiem OroZona1Regola07() {
    return {IntSchPiem("ZONA: Appartamenti dell'ala nord"),
            IntSchPiem("Scheda 2. Dati tecnici generali"),
            ValSchPiem("Destinazione d’uso", "E.1 (1)"),
            ValSchPiem("Anno costruzione", "1975"),
            TestoSchPiem("Tipologia edificio", "Condominio"),
            ValSchPiem("Volume lordo riscaldato (V)", "1000,00", "m³"),
            ValSchPiem("Superficie disperdente totale (S)", "600,00", "m²"),
            ValSchPiem("Trasmittanza media superfici opache verticali", "0,350", "W/m²K"),
            ValSchPiem("Trasmittanza media superfici trasparenti", "1,900", "W/m²K"),
            ValSchPiem("Superficie utile (SU)", "280,00", "m²"),
            FineSchPiem(),
            IntSchPiem("Scheda 3. Indici di fabbisogno"),
            ValSchPiem("Domanda di energia riscaldamento per unità di sup/vol (Qh)", "50,00", "kWh/m²"),
            ValSchPiem("Fabbisogno energetico primario per il condizionamento estivo", "Non attivo"),
            ValSchPiem("Domanda energia per acqua calda sanitaria (Qh,w)", "2000", "kWh anno"),
            ValSchPiem("Energia termica per acqua calda sanitaria da fonti rinnovabili", "1000", "kWh anno"),
            ValSchPiem("Rendimento medio globale stagionale per acqua calda sanitaria (ETAg acs)", "80,0", "%"),
            ValSchPiem("Indice prestazione energetica per illuminazione", "Non attivo"),
            FineSchPiem(),
            IntSchPiem("Scheda 4. Classe energetica"),
            IntSchPiem("-      4.1 Localizzazione reale dell'edificio"),
            ValSchPiem("Rendimento di generazione", "92,5", "%"),
            ValSchPiem("Rendimento di regolazione", "95,0", "%"),
            ValSchPiem("Rendimento di emissione", "94,0", "%"),
            ValSchPiem("Rendimento di distribuzione", "96,3", "%"),
            ValSchPiem("Rendimento medio globale impianto termico (ETAg)", "80,1", "%"),
            ValSchPiem("Indice prestazione energetica condizionamento estivo", "Non attivo"),
            ValSchPiem("Indice prestazione energetica per illuminazione", "Non attivo"),
            FineSchPiem(),
            IntSchPiem("-      4.2 Localizzazione teorica dell'edificio a Torino"),
            ValSchPiem("Domanda di energia per il riscaldamento (Qh To)", "50,00", "kWh/m²"),
            ValSchPiem("Domanda energia per acqua calda sanitaria (Qh,w)", "2000", "kWh anno"),
            ValSchPiem("Energia termica per acqua calda sanitaria da fonti rinnovabili", "1000", "kWh anno"),
            ValSchPiem("Rendimento medio globale stagionale per acqua calda sanitaria (ETAg acs To)", "60,0", "%"),
            FineSchPiem(),
            IntSchPiem("Scheda 5. Emissioni gas serra"),
            ValSchPiem("Emissioni gas serra", "20,00", "kg/m³ anno"),
            ValSchPiem("Superficie di bosco equivalente", "0,20", "ha/anno"),
            FineSchPiem(),
            IntSchPiem("Scheda 6. Altre informazioni"),
            IntSchPiem("-      6.2. energetiche"),
            ValSchPiem("Classe energetica globale naz. edificio", "C"),
            ValSchPiem("Prestazione energetica raggiungibile", "42,50", "kWh/m²"),
            ValSchPiem("Indice prestazione energetica riscaldamento invernale naz. (EPi naz)", "100,00", "kWh/m²"),
            ValSchPiem("Limite normativo naz. per il ricadamento", "65,50", "kWh/m²"),
            ValSchPiem("Qualità involucro raffrescamento", "II"),
            ValSchPiem("Limite normativo naz. impianto termico", "88,3"),
            ValSchPiem("Valore di prestazione della pompa calore (se installata)", "-"),
            ValSchPiem("Limite normativo per prestazione energetica della pompa calore (se installata)", "-"),
            FineSchPiem(),
            IntSchPiem("-      6.3. generali"),
            TestoSchPiem("Motivazione rilascio", "Compravendita dell'immobile"),
            TestoSchPiem("Metodologia di calcolo adottata", "UNI/TS 11300"),
            TestoSchPiem("Software utilizzato", "BV410 7.0"),
            TestoSchPiem("Produttore del software", "n.d."),
            TestoSchPiem("Certificato di conformità del software alla UNI/TS 11300 (numero e data)", "n.d."),
            FineSchPiem()};
}

// The golden lines of zone 1 under the 2009 sheets (NormaL 7): the 2009 labels, SU first and the
// degree days after the transmittances, the summer need, EPi to; no summer primary line; the
// regional plant limit 65 + 3 log10(24) = 65 + 3 x 1.380211 = 69.14 -> 69.1 (condensing boiler).
RigheSchPiem OroZona1Regola09() {
    return {IntSchPiem("ZONA: Appartamenti dell'ala nord"),
            IntSchPiem("Scheda 2. Dati tecnici generali"),
            ValSchPiem("Destinazione d’uso", "E.1 (1)"),
            ValSchPiem("Anno costruzione", "1975"),
            TestoSchPiem("Tipologia edificio", "Condominio"),
            ValSchPiem("Superficie utile (SU)", "280,00", "m²"),
            ValSchPiem("Volume lordo riscaldato (V)", "1000,00", "m³"),
            ValSchPiem("Superficie disperdente totale (S)", "600,00", "m²"),
            ValSchPiem("Trasmittanza media superfici opache verticali", "0,350", "W/m²K"),
            ValSchPiem("Trasmittanza media superfici trasparenti", "1,900", "W/m²K"),
            ValSchPiem("Gradi giorno", "2617"),
            FineSchPiem(),
            IntSchPiem("Scheda 3. Indici di fabbisogno"),
            ValSchPiem("Fabbisogno di energia termica utile ideale (Qh,nd) per unità di sup/vol", "50,00", "kWh/m²"),
            ValSchPiem("Fabbisogno di energia termica utile per acqua calda sanitaria", "2000", "kWh anno"),
            ValSchPiem("Fabbisogno di energia termica utile per acqua calda sanitaria soddisfatto da fonti rinnovabili", "1000",
              "kWh anno"),
            ValSchPiem("Rendimento medio globale stagionale per acqua calda sanitaria (ETAg acs)", "80,0", "%"),
            ValSchPiem("Fabbisogno di energia termica utile per la climatizzazione estiva (Qc,nd) per unità di sup/vol", "3,00", "kWh/m²"),
            ValSchPiem("Indice prestazione energetica per illuminazione", "Non attivo"),
            FineSchPiem(),
            IntSchPiem("Scheda 4. Classe energetica"),
            IntSchPiem("-      4.1 Localizzazione reale dell'edificio"),
            ValSchPiem("Rendimento di generazione", "92,5", "%"),
            ValSchPiem("Rendimento di regolazione", "95,0", "%"),
            ValSchPiem("Rendimento di emissione", "94,0", "%"),
            ValSchPiem("Rendimento di distribuzione", "96,3", "%"),
            ValSchPiem("Rendimento medio globale impianto termico (ETAg)", "80,1", "%"),
            ValSchPiem("Indice prestazione energetica per la climatizzazione estiva", "Non attivo"),
            ValSchPiem("Indice prestazione energetica per illuminazione", "Non attivo"),
            FineSchPiem(),
            IntSchPiem("-      4.2 Localizzazione teorica dell'edificio a Torino"),
            ValSchPiem("Fabbisogno di energia termica utile ideale (Qh,nd) per unità di sup/vol", "50,00", "kWh/m²"),
            ValSchPiem("Indice di prestazione energetica per il riscaldamento invernale (EPi to)", "55,50", "kWh/m²"),
            ValSchPiem("Fabbisogno di energia termica utile per acqua calda sanitaria", "2000", "kWh anno"),
            ValSchPiem("Fabbisogno di energia termica utile per acqua calda sanitaria soddisfatto da fonti rinnovabili", "1000",
              "kWh anno"),
            ValSchPiem("Rendimento medio globale stagionale per acqua calda sanitaria (ETAg acs To)", "60,0", "%"),
            FineSchPiem(),
            IntSchPiem("Scheda 5. Emissioni gas serra"),
            ValSchPiem("Emissioni gas serra", "20,00", "kg/m³ anno"),
            ValSchPiem("Superficie di bosco equivalente", "0,20", "ha/anno"),
            FineSchPiem(),
            IntSchPiem("Scheda 6. Altre informazioni"),
            IntSchPiem("-      6.2. energetiche"),
            ValSchPiem("Classe energetica globale nazionale edificio", "C"),
            ValSchPiem("Indice di prestazione energetica raggiungibile", "42,50", "kWh/m²"),
            ValSchPiem("Indice prestazione energetica riscaldamento invernale naz. (EPi naz)", "100,00", "kWh/m²"),
            ValSchPiem("Limite normativo nazionale per il riscaldamento", "65,50", "kWh/m²"),
            ValSchPiem("Qualità termica estiva edificio (punto 6.1 del D.M. 26 giugno 2009)", "II"),
            ValSchPiem("Limite normativo regionale impianto termico (D.G.R. 46-11968)", "69,1"),
            ValSchPiem("Coefficiente di prestazione della pompa calore (se installata)", "-"),
            ValSchPiem("Limite normativo per prestazione energetica della pompa calore (se installata)", "-"),
            FineSchPiem(),
            IntSchPiem("-      6.3. generali"),
            TestoSchPiem("Motivazione rilascio", "Compravendita dell'immobile"),
            TestoSchPiem("Metodologia di calcolo adottata", "UNI/TS 11300"),
            TestoSchPiem("Software utilizzato", "BV410 7.0"),
            TestoSchPiem("Produttore del software", "n.d."),
            TestoSchPiem("Certificato di conformità del software alla UNI/TS 11300 (numero e data)", "n.d."),
            FineSchPiem()};
}

// A golden list with some lines replaced (by their label) and the heading of another zone.
RigheSchPiem SostituisciSchPiem(RigheSchPiem r, const char* zona, std::initializer_list<RigaSchedaPiem> nuove) {
    if (zona) r.front() = IntSchPiem(zona);
    for (const RigaSchedaPiem& n : nuove) {
        bool trovata = false;
        for (RigaSchedaPiem& x : r)
            if (x.titolo == n.titolo && x.tipo == n.tipo) {
                x = n;
                trovata = true;
            }
        EXPECT_TRUE(trovata) << n.titolo.toStdString();
    }
    return r;
}

} // namespace schede_piem_prova

using namespace schede_piem_prova;

TEST(SchedePiemonte, Zone1UnderEachRule) {
    ConfrontaSchPiem(RigheSchedePiem(Zona1SchPiem(5)), OroZona1Regola07());
    ConfrontaSchPiem(RigheSchedePiem(Zona1SchPiem(7)), OroZona1Regola09());
    // Rule 3 writes the sheets of rule 5; a zone per m² has nothing to convert.
    ConfrontaSchPiem(RigheSchedePiem(Zona1SchPiem(3)), OroZona1Regola07());
}

// Zone 2: V 500, SU 150: Qh To 27000 / 3.6 / 150 = 50.00; emissions 9000 / 500 = 18.00 and
// 0.09 ha; EPi naz 0.35 x 252000 / 3.6 / 150 = 24500 / 150 = 163.33.
TEST(SchedePiemonte, Zone2UnderEachRule) {
    for (int n : {5, 7}) {
        const RigheSchPiem oro = SostituisciSchPiem(n == 7 ? OroZona1Regola09() : OroZona1Regola07(), "ZONA: Uffici",
                                      {ValSchPiem("Destinazione d’uso", "E.2"), ValSchPiem("Volume lordo riscaldato (V)", "500,00", "m³"),
                                       ValSchPiem("Superficie utile (SU)", "150,00", "m²"), ValSchPiem("Emissioni gas serra", "18,00", "kg/m³ anno"),
                                       ValSchPiem("Superficie di bosco equivalente", "0,09", "ha/anno"),
                                       ValSchPiem("Indice prestazione energetica riscaldamento invernale naz. (EPi naz)", "163,33", "kWh/m²")});
        ConfrontaSchPiem(RigheSchedePiem(Zona2SchPiem(n)), oro);
    }
}

// Zone 3, per m³: every energy index in kWh/m³ and per the gross volume: Qh To 72000 / 3.6 /
// 2000 = 10.00; EPi naz 0.25 x 252000 / 3.6 / 2000 = 8.75; emissions 30000 / 2000 = 15.00,
// 0.30 ha. The index of sheet 3 is EP (12.5) under rules 5 and 7; under rule 3 it is EP times
// net area / volume = 12.5 x 400 / 2000 = 2.5.
// The summer class was not computed: "n.d.".
TEST(SchedePiemonte, Zone3PerVolumeUnderEachRule) {
    for (int n : {3, 5, 7}) {
        const bool nove = n == 7;
        RigheSchPiem oro = SostituisciSchPiem(
            nove ? OroZona1Regola09() : OroZona1Regola07(), "ZONA: Magazzino",
            {ValSchPiem("Destinazione d’uso", "E.8"), ValSchPiem("Volume lordo riscaldato (V)", "2000,00", "m³"),
             ValSchPiem("Superficie utile (SU)", "400,00", "m²"), ValSchPiem("Emissioni gas serra", "15,00", "kg/m³ anno"),
             ValSchPiem("Superficie di bosco equivalente", "0,30", "ha/anno"),
             ValSchPiem("Indice prestazione energetica riscaldamento invernale naz. (EPi naz)", "8,75", "kWh/m³"),
             ValSchPiem(nove ? "Qualità termica estiva edificio (punto 6.1 del D.M. 26 giugno 2009)" : "Qualità involucro raffrescamento",
               "n.d.")});
        for (RigaSchedaPiem& r : oro)
            if (r.unita == QStringLiteral("kWh/m²")) r.unita = QStringLiteral("kWh/m³");
        oro = SostituisciSchPiem(oro, nullptr,
                          {ValSchPiem(nove ? "Fabbisogno di energia termica utile ideale (Qh,nd) per unità di sup/vol"
                                  : "Domanda di energia riscaldamento per unità di sup/vol (Qh)",
                             n == 3 ? "2,50" : "12,50", "kWh/m³")});
        if (nove) {
            // Both lines share the 2009 label: sheet 3 gives EP, sheet 4.2 the Turin value.
            int k = 0;
            for (RigaSchedaPiem& r : oro)
                if (r.titolo == QStringLiteral("Fabbisogno di energia termica utile ideale (Qh,nd) per unità di sup/vol"))
                    r.valore = k++ == 0 ? QStringLiteral("12,50") : QStringLiteral("10,00");
        } else {
            oro = SostituisciSchPiem(oro, nullptr, {ValSchPiem("Domanda di energia per il riscaldamento (Qh To)", "10,00", "kWh/m³")});
        }
        SCOPED_TRACE(n);
        ConfrontaSchPiem(RigheSchedePiem(Zona3SchPiem(n)), oro);
    }
}

// The whole building (zone 0): no "ZONA: " heading; V 3500, S 2400, SU = net area 830 of the
// building; its own seasonal need 252000: EPi naz 252000 / 3.6 / 830 = 70000 / 830 = 84.337 ->
// 84.34; Qh To 100800 / 3.6 / 830 = 28000 / 830 = 33.735 -> 33.73; emissions 38000 / 3500 =
// 10.857 -> 10.86, 0.38 ha. Its plant of 1200 kW: rule 5 limit 74 + 10 = 84.0; rule 7 with Pn
// held to 1000: 65 + 3 x 3 = 74.0.
TEST(SchedePiemonte, BuildingUnderEachRule) {
    for (int n : {5, 7}) {
        DatiSchedaPiem d = Zona1SchPiem(n);
        d.idZona = 0;
        d.descrizioneZona.clear();
        d.volume = d.volumeZona = 3500;
        d.superficieDisperdente = 2400;
        d.superficieUtile = d.superficieNettaZona = 830;
        d.qsStagionale = 252000;
        d.millesimi.reset();  // the building has no share
        d.epNazionale = 252000 / 3.6 / 830;
        d.indiceQhTorino = 100800 / 3.6 / 830;  // 33.735
        d.emissioniCO2 = 38000;
        d.potenzaImpianto = 1200;
        const bool nove = n == 7;
        RigheSchPiem oro = SostituisciSchPiem(
            nove ? OroZona1Regola09() : OroZona1Regola07(), nullptr,
            {ValSchPiem("Volume lordo riscaldato (V)", "3500,00", "m³"), ValSchPiem("Superficie disperdente totale (S)", "2400,00", "m²"),
             ValSchPiem("Superficie utile (SU)", "830,00", "m²"), ValSchPiem("Emissioni gas serra", "10,86", "kg/m³ anno"),
             ValSchPiem("Superficie di bosco equivalente", "0,38", "ha/anno"),
             ValSchPiem("Indice prestazione energetica riscaldamento invernale naz. (EPi naz)", "84,34", "kWh/m²"),
             nove ? ValSchPiem("Limite normativo regionale impianto termico (D.G.R. 46-11968)", "74,0")
                  : ValSchPiem("Limite normativo naz. impianto termico", "84,0")});
        oro.erase(oro.begin());  // no zone heading
        if (nove) {
            int k = 0;
            for (RigaSchedaPiem& r : oro)
                if (r.titolo == QStringLiteral("Fabbisogno di energia termica utile ideale (Qh,nd) per unità di sup/vol") && k++ == 1)
                    r.valore = QStringLiteral("33,73");
        } else {
            oro = SostituisciSchPiem(oro, nullptr, {ValSchPiem("Domanda di energia per il riscaldamento (Qh To)", "33,73", "kWh/m²")});
        }
        SCOPED_TRACE(n);
        ConfrontaSchPiem(RigheSchedePiem(d), oro);
    }
}

// The plant limits, as one table: the 2007 stored limit + 10 (74 + 10 above 1000 kW); the 2009
// limit 75 + 4 log10 Pn public, 65 + 3 log10 Pn condensing, 75 + 3 log10 Pn otherwise, Pn held
// to 1000. A power of 0 or none has no limit (the log of 0 stopped the sheets with an error).
TEST(SchedePiemonte, PlantLimits) {
    struct {
        std::optional<double> potenza;
        std::optional<int> generatore;
        bool pubblico;
        std::optional<double> atteso09;
    } casi09[] = {
        {24, 2, false, 65 + 3 * std::log10(24.0)}, {24, 1, false, 75 + 3 * std::log10(24.0)},
        {24, 2, true, 75 + 4 * std::log10(24.0)},  {1200, 1, false, 84.0},
        {1000, 2, false, 74.0},                    {0, 2, false, std::nullopt},
        {std::nullopt, 2, false, std::nullopt},    {-5, 1, true, std::nullopt},
        {24, std::nullopt, false, std::nullopt},
    };
    for (const auto& c : casi09) {
        const std::optional<double> l = LimiteRendimentoPiem09(c.potenza, c.generatore, c.pubblico);
        ASSERT_EQ(l.has_value(), c.atteso09.has_value());
        if (l) {
            EXPECT_NEAR(*l, *c.atteso09, 1e-9);
        }
    }
    EXPECT_NEAR(LimiteRendimentoPiem07(78.31, 24).value_or(0), 88.31, 1e-9);
    EXPECT_NEAR(LimiteRendimentoPiem07(78.31, 1000.5).value_or(0), 84.0, 1e-9);
    EXPECT_NEAR(LimiteRendimentoPiem07(std::nullopt, 1200).value_or(0), 84.0, 1e-9);
    EXPECT_EQ(LimiteRendimentoPiem07(std::nullopt, 24), std::nullopt);
    EXPECT_EQ(LimiteRendimentoPiem07(78.31, std::nullopt), std::nullopt);

    // On the sheet: a plant whose power was not given.
    DatiSchedaPiem d = Zona1SchPiem(7);
    d.potenzaImpianto = 0;
    bool vista = false;
    for (const RigaSchedaPiem& r : RigheSchedePiem(d))
        if (r.titolo == QStringLiteral("Limite normativo regionale impianto termico (D.G.R. 46-11968)")) {
            EXPECT_EQ(r.valore, QStringLiteral("n.d."));
            vista = true;
        }
    EXPECT_TRUE(vista);
}

// Missing values and divisors: missing prints "n.d." (never 0), a known divisor not above 0
// prints "-"; the heat-pump lines show the COP and its limit (3.8 and 3.6) with a heat pump,
// "n.d." for a COP not known.
TEST(SchedePiemonte, MissingValuesAndHeatPump) {
    DatiSchedaPiem d = Zona1SchPiem(7);
    d.umOpache.reset();
    d.primariaRisc = 0;
    d.qwTorino.reset();
    d.volumeZona = 0;  // also the reference of a per-m³ zone: none here, per m²
    d.ep.reset();
    d.pompaDiCalore = true;
    d.cop = 3.8;
    d.limiteCop = 3.6;
    QHash<QString, QString> valori;
    for (const RigaSchedaPiem& r : RigheSchedePiem(d)) valori.insert(r.titolo, r.valore);
    EXPECT_EQ(valori.value(QStringLiteral("Trasmittanza media superfici opache verticali")), QStringLiteral("n.d."));
    EXPECT_EQ(valori.value(QStringLiteral("Rendimento medio globale stagionale per acqua calda sanitaria (ETAg acs)")),
              QStringLiteral("-"));
    EXPECT_EQ(valori.value(QStringLiteral("Rendimento medio globale stagionale per acqua calda sanitaria (ETAg acs To)")),
              QStringLiteral("n.d."));
    EXPECT_EQ(valori.value(QStringLiteral("Emissioni gas serra")), QStringLiteral("-"));
    EXPECT_EQ(valori.value(QStringLiteral("Coefficiente di prestazione della pompa calore (se installata)")), QStringLiteral("3,80"));
    EXPECT_EQ(valori.value(QStringLiteral("Limite normativo per prestazione energetica della pompa calore (se installata)")),
              QStringLiteral("3,60"));
    d.cop.reset();
    valori.clear();
    for (const RigaSchedaPiem& r : RigheSchedePiem(d)) valori.insert(r.titolo, r.valore);
    EXPECT_EQ(valori.value(QStringLiteral("Coefficiente di prestazione della pompa calore (se installata)")), QStringLiteral("n.d."));
    // A national index not known (a zone of a building plant without thousandths) is "n.d.".
    d.epNazionale.reset();
    valori.clear();
    for (const RigaSchedaPiem& r : RigheSchedePiem(d)) valori.insert(r.titolo, r.valore);
    EXPECT_EQ(valori.value(QStringLiteral("Indice prestazione energetica riscaldamento invernale naz. (EPi naz)")),
              QStringLiteral("n.d."));
    EXPECT_EQ(ModelloRigaSchedaPiem(TipoRigaSchedaPiem::Intestazione), QStringLiteral("O01_Scheda"));
    EXPECT_EQ(ModelloRigaSchedaPiem(TipoRigaSchedaPiem::Valore), QStringLiteral("O10_ValS"));
    EXPECT_EQ(ModelloRigaSchedaPiem(TipoRigaSchedaPiem::Testo), QStringLiteral("O20_ValM"));
}

// The sheets of the three zones and of the building written as a document, under each rule,
// and read back through LibreOffice: every line of every sheet reads as label, value and unit,
// accents and apostrophes as they are. The line templates are small ones of the test (a
// heading, "label: value unit", "label:" and the text below), so that what is checked is what
// the sheets put in them.
using SchedePiemonteDocumento = bv::test::RelazioneTest;

TEST_F(SchedePiemonteDocumento, ThreeZonesAndTheBuildingReadBack) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice not installed";
    const QString cartella = p->dir.filePath(QStringLiteral("schede"));
    const QString modelli = QDir(cartella).filePath(QStringLiteral("RptRT_R01"));
    QDir().mkpath(modelli);
    const auto scriviModello = [&](const char* nome, const char* testo) {
        QFile f(QDir(modelli).filePath(QString::fromLatin1(nome) + QStringLiteral(".rpt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    };
    scriviModello("O01_Scheda", "\\pard\\plain\\f0\\fs22\\b\\'abLN.Scheda\\'bb\\par");
    scriviModello("O10_ValS", "\\pard\\plain\\f0\\fs20\\'abLN.Titolo\\'bb:\\'abLN.Valore\\'bb\\'abLN.UM\\'bb\\par");
    scriviModello("O20_ValM", "\\pard\\plain\\f0\\fs20\\'abLN.Titolo\\'bb:\\par\\pard\\plain\\f0\\fs20\\'abLN.Valore\\'bb\\par");

    for (int n : {5, 7}) {
        SCOPED_TRACE(n);
        // The engine as a writer starts it: the templates' folder, the report's resolver.
        ReportInit(rtf, modelli, QStringLiteral("RT"));
        ASSERT_TRUE(ReportNew(rtf));
        CollegamentoRisolutore risolutore(*sessione);
        ASSERT_TRUE(ReportAdd(rtf, QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"), true));
        std::vector<std::vector<RigaSchedaPiem>> tutte;
        DatiSchedaPiem edificio = Zona1SchPiem(n);
        edificio.idZona = 0;
        edificio.volume = edificio.volumeZona = 3500;
        edificio.qsStagionale = 252000;
        edificio.epNazionale = 252000 / 3.6 / 830;
        for (const DatiSchedaPiem& d : {Zona1SchPiem(n), Zona2SchPiem(n), Zona3SchPiem(n), edificio}) {
            tutte.push_back(RigheSchedePiem(d));
            EXPECT_EQ(RtfSchedePiem(*sessione, tutte.back()), QString());
            ASSERT_TRUE(ReportAdd(rtf, QByteArrayLiteral("\\pard\\page\\par"), true));
        }
        ASSERT_TRUE(ReportAdd(rtf, QByteArrayLiteral("}"), true));
        const QString documento = QDir(cartella).filePath(QStringLiteral("Schede%1.rtf").arg(n));
        QFile::remove(documento);
        ASSERT_TRUE(QFile::copy(rtf.PercorsoReport, documento));

        QTemporaryDir profilo;
        QProcess converti;
        converti.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profilo.path(), QStringLiteral("--headless"),
                                 QStringLiteral("--convert-to"), QStringLiteral("txt:Text"), QStringLiteral("--outdir"), cartella,
                                 documento});
        ASSERT_TRUE(converti.waitForFinished(180000)) << "soffice did not finish";
        QFile testo(QDir(cartella).filePath(QStringLiteral("Schede%1.txt").arg(n)));
        ASSERT_TRUE(testo.open(QIODevice::ReadOnly)) << converti.readAllStandardError().toStdString();
        QStringList letto;
        for (const QString& riga : QString::fromUtf8(testo.readAll()).split(QLatin1Char('\n')))
            if (!riga.simplified().isEmpty()) letto << riga.simplified();
        // What each line must read as, in order: a heading as itself, a value line as
        // "label: value unit", a text line as "label:" with its text on the next line.
        QStringList atteso;
        for (const auto& righe : tutte)
            for (const RigaSchedaPiem& r : righe) {
                switch (r.tipo) {
                case TipoRigaSchedaPiem::Intestazione: atteso << r.titolo.simplified(); break;
                case TipoRigaSchedaPiem::Valore:
                    atteso << (r.titolo + QStringLiteral(": ") + r.valore + QLatin1Char(' ') + r.unita).simplified();
                    break;
                case TipoRigaSchedaPiem::Testo:
                    atteso << (r.titolo + QLatin1Char(':')).simplified() << r.valore.simplified();
                    break;
                case TipoRigaSchedaPiem::FineSezione: break;
                }
            }
        // The engine writes an apostrophe as the typographic one (\rquote).
        for (QString& a : atteso) a.replace(QLatin1Char('\''), QChar(0x2019));
        EXPECT_EQ(letto, atteso);
        // A few lines as written by hand above, to tie the document to the golden lists.
        for (const char* t : {"ZONA: Appartamenti dell\u2019ala nord", "ZONA: Uffici", "ZONA: Magazzino",
                              "Destinazione d\u2019uso: E.1 (1)", "Volume lordo riscaldato (V): 2000,00 m\u00b3",
                              "Indice prestazione energetica riscaldamento invernale naz. (EPi naz): 163,33 kWh/m\u00b2",
                              "Indice prestazione energetica riscaldamento invernale naz. (EPi naz): 8,75 kWh/m\u00b3",
                              "Compravendita dell\u2019immobile"})
            EXPECT_TRUE(letto.contains(QString::fromUtf8(t))) << t;
        EXPECT_EQ(letto.contains(QStringLiteral("Gradi giorno: 2617")), n == 7);
        ReportKill(rtf);
    }
}
