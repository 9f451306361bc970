// The CENED 2008 export of the verification job (tests/common/LavoroVerifiche.h, two zones
// with their own plants) written into a job made from the empty-job master of the staged
// install, with the staged climate archive: the file of each zone and of the building, byte
// for byte, each validated with xmllint against the structural schema of the format; the
// temporary file and the failures; the values the job lacks.
#include "export/Cened2008Esporta.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "common/LimiteDimensioneFile.h"
#include "common/SolaLettura.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Inside the export's namespace, so that its names are found before any other test's in a
// unity batch.
namespace bv::cened2008 {
namespace {

const QString Schema = QStringLiteral(BV_SOURCE_DIR "/data/xsd/Cened2008.xsd");

// "" when xmllint finds the file valid against the schema, else what it said.
QString Convalida(const QString& file) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) return QStringLiteral("xmllint non installato (libxml2-utils, scripts/setup.sh)");
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), Schema, file});
    if (!p.waitForFinished(60000)) return QStringLiteral("xmllint non ha risposto");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return QString::fromLocal8Bit(p.readAllStandardError());
}

QByteArray Leggi(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Chiusura() { return Leggi(QStringLiteral(BV_SOURCE_DIR "/tests/export/golden/Cened2008Chiusura.txt")); }

QByteArray Righe(std::initializer_list<const char*> righe) {
    QByteArray s;
    for (const char* r : righe) s += QByteArray(r) + "\r\n";
    return s;
}

// The whole file as it must be: declaration, root, the first sections, the envelope, the rooms
// and plants, the closing sections, the end of the root and an empty line.
QByteArray FileAtteso(const QByteArray& sezioniEdificio, const QByteArray& opachi, const QByteArray& trasparenti,
                      const QByteArray& impianti) {
    return Righe({"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<dataroot>"}) + sezioniEdificio + Righe({"<involucri_opachi>"})
           + opachi + Righe({"</involucri_opachi>", "<involucri_trasparenti>"}) + trasparenti
           + Righe({"</involucri_trasparenti>"}) + impianti + Chiusura() + Righe({"</dataroot>"}) + "\r\n";
}

QByteArray Elem(const char* nome, const char* valore) {
    return QByteArray("<") + nome + ">" + valore + "</" + nome + ">\r\n";
}

// One opaque element: the values that vary, as written.
struct Opaco {
    const char* assorbimento;
    const char* codice;
    const char* descrizione;
    const char* esposizione;
    const char* fer;
    const char* ft;
    const char* ht;
    const char* superficie;
    const char* u;
    const char* idConfine;
    const char* confine;
    const char* idComponente;
    const char* componente;
};
QByteArray Opachi(std::initializer_list<Opaco> elementi) {
    QByteArray s;
    for (const Opaco& o : elementi) {
        s += Righe({"<involucro>"}) + Elem("Assorbimento", o.assorbimento) + Elem("Codice", o.codice)
             + Elem("Descrizione", o.descrizione) + Elem("Esposizione", o.esposizione) + Elem("Fer", o.fer) + Righe({"<Fo>0</Fo>"})
             + Elem("Ft", o.ft) + Elem("Ht", o.ht) + Elem("Superficie", o.superficie) + Elem("U", o.u);
        for (const char* m : {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre",
                              "ottobre", "novembre", "dicembre"})
            s += Elem((QByteArray("Potenza_solare_") + m).constData(), "0");
        s += Righe({"<AmbienteCircostante>"}) + Elem("id", o.idConfine) + Elem("Descrizione", o.confine) + Elem("Ft", o.ft)
             + Righe({"</AmbienteCircostante>", "<Tipologia>", "<id>0</id>", "<Descrizione></Descrizione>",
                      "<Trasmittanza>0</Trasmittanza>", "</Tipologia>", "<Tipo_Componente>"})
             + Elem("id", o.idComponente) + Elem("Descrizione", o.componente)
             + Righe({"</Tipo_Componente>", "<DescrizioneParete>", "<id>0</id>", "<Descrizione></Descrizione>", "<Fpt>0</Fpt>",
                      "</DescrizioneParete>", "</involucro>"});
    }
    return s;
}

// One glazed element of window F1 ("Finestra a due ante", south, two panes, g 0.6): the values
// that vary with its area and the twelve monthly gains.
struct Trasparente {
    const char* htSerramento;
    const char* perimetro;
    const char* telaio;
    const char* vetro;
    const char* totale;
    const char* mesi[12];
};
QByteArray Trasparenti(std::initializer_list<Trasparente> elementi) {
    static const char* const nomiMesi[12] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                             "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    QByteArray s;
    for (const Trasparente& t : elementi) {
        s += Righe({"<involucro>", "<Descrizione>Finestra a due ante</Descrizione>", "<Distanza_orizzontale>0</Distanza_orizzontale>",
                    "<Distanza_verticale>0</Distanza_verticale>", "<Esposizione>Sud</Esposizione>",
                    "<Distanziatore>Metallico</Distanziatore>", "<Fattore_riduzione>0.87</Fattore_riduzione>", "<Ff>1</Ff>",
                    "<Fo>1</Fo>", "<Ht_cassonetto>0</Ht_cassonetto>"})
             + Elem("Ht_serramento", t.htSerramento) + Righe({"<Ostruzioni>0</Ostruzioni>"})
             + QByteArray("<Perimetro_vetro>") + t.perimetro
             + "</Perimetro_vetro><Profondita_orizzontale>0</Profondita_orizzontale><Profondita_verticale>0</Profondita_verticale>"
               "<PSIg>0</PSIg>\r\n"
             + Elem("Superficie_telaio", t.telaio) + Elem("Superficie_vetro", t.vetro)
             + Righe({"<SuperficieCassonetti>0</SuperficieCassonetti>"}) + Elem("Superficie_totale", t.totale)
             + Righe({"<U_cassonetto>0</U_cassonetto>", "<Uf>2.000</Uf>", "<Ug>1.100</Ug>", "<Uw>2.139</Uw>"});
        for (const char* stagione : {"inverno", "estate"})
            for (int m = 0; m < 12; ++m)
                s += Elem((QByteArray("Potenza_solare_") + stagione + "_" + nomiMesi[m]).constData(), t.mesi[m]);
        s += Elem("Superficie_totale", t.totale)
             + Righe({"<g>0.60000</g>", "<n_serramenti>1</n_serramenti>", "<AmbienteCircostante>", "    <Id>0</Id>",
                      "    <Descrizione></Descrizione>", "    <Ft>0</Ft>", "</AmbienteCircostante>", "<FattoreSolare>", "<Id>3</Id>",
                      "<Tipo_vetratura>Doppio</Tipo_vetratura>", "<U_vetro>3.30</U_vetro>", "<Valore>0.60</Valore>",
                      "</FattoreSolare>", "<Telaio>", "    <Id>1</Id>", "    <Descrizione>Legno</Descrizione>", "    <U>1.6</U>",
                      "</Telaio>", "<Tipologia>", "    <Id>0</Id>", "    <Descrizione></Descrizione>",
                      "    <Tramittanza>0</Tramittanza>", "</Tipologia>", "<Tipo_Componente>", "    <Id>0</Id>",
                      "    <Descrizione></Descrizione>", "</Tipo_Componente>", "</involucro>"});
    }
    return s;
}

// The opaque elements of the fixture (see SetUp): structure data as written by the job, areas
// net of the deductions before them, Ht = U x area x Ft, one decimal.
const Opaco ParM1 = {"0.3", "1", "Parete esterna in laterizio", "", "1.0", "1.0", "", "", "0.300", "1", "Esterno", "1",
                     "Parete verticale"};
Opaco Con(Opaco o, const char* esposizione, const char* ht, const char* superficie) {
    o.esposizione = esposizione;
    o.ht = ht;
    o.superficie = superficie;
    return o;
}
// The wall part and the box part of window module W1 (window 1.5 m, wall 0.6 m, box 0.25 m,
// 3.6 m2 south, wall M1): 3.6 x 0.25 / 2.35 = 0.383 m2 (Ht 0.3 x 0.383 = 0.115) and
// 3.6 x 0.6 / 2.35 = 0.919 m2 (Ht 0.276).
const Opaco Cassonetto = Con(ParM1, "Sud", "0.1", "0.4");
const Opaco MuroModulo = Con(ParM1, "Sud", "0.3", "0.9");
// M2 2 m2 south towards the stairs (U, Ft 0.5): 0.45 x 2 x 0.5 = 0.45.
const Opaco ParM2 = {"0.6", "2", "Parete verso il vano scala", "Sud", "1.0", "0.5", "0.5", "2.0", "0.450", "9",
                     "Ambienti interni non riscaldati", "1", "Parete verticale"};
const Opaco ParM3 = {"0.3", "3", "Divisorio tra alloggi", "", "1.0", "0.2", "", "", "0.750", "13",
                     "Ambienti interni riscaldati da altro impianto", "1", "Parete verticale"};
// M4 opaque door 2 m2: 1.8 x 2 = 3.6; M5 5 m2, no colour (the medium colour's 0.6, named in
// the notices): 0.9 x 5 = 4.5.
const Opaco ParM4 = {"0.9", "4", "Portoncino d`ingresso", "Sud", "1.0", "1.0", "3.6", "2.0", "1.800", "1", "Esterno", "1",
                     "Parete verticale"};
const Opaco ParM5 = {"0.6", "5", "Parete esistente", "Sud", "1.0", "1.0", "4.5", "5.0", "0.900", "1", "Esterno", "1",
                     "Parete verticale"};
// Floor on the ground: Ft 0.45 written with one decimal; roof inclined 30 degrees: Fer 0.9.
const Opaco PavP1 = {"0.6", "1", "Pavimento su terreno", "Orizzontale", "0.8", "0.5", "", "", "0.330", "2", "Terreno", "6",
                     "Solaio verso terra o esterno"};
const Opaco TetS1 = {"0.9", "1", "Copertura", "Orizzontale", "0.9", "1.0", "", "", "0.280", "1", "Esterno", "2", "Copertura"};

// The glazed elements. F1 frame: Ag 1.5, Af 0.66, glazing resistance 0.5 (Ug 2.00), U_T 2.0,
// spacer 0.06 W/mK over Lg 5 m: Uw = (1.5 / 0.5 + 2.0 x 0.66 + 0.06 x 5) / 2.16 = 2.13889;
// Lg / S_Def = 5 / 2.16. Gains: periphery, south (0.85), g 0.6:
// G = 0.85 x 0.6 x A x (10^6 / 86400 x 0.87 x 0.85 = 8.5590278), times the monthly south
// irradiation 9.2, 11.55, 12.05, 10.4, 8.8, 8.05, 8.4, 10.4, 12.05, 11.55, 9.2, 8.05.
// F1 placed directly, 2.16 m2: G = 9.428625; Ht 2.16 x 2.13889 = 4.62; perimeter 5.
const Trasparente FinF1 = {"4.6", "5.000", "0.2808", "1.8792", "2.2",
                           {"86.74335", "108.90062", "113.61493", "98.05770", "82.97190", "75.90043", "79.20045", "98.05770",
                            "113.61493", "108.90062", "86.74335", "75.90043"}};
// The window part of module W1: 3.6 x 1.5 / 2.35 = 2.29787 m2: G = 10.030452; Ht 4.915;
// perimeter 5.319.
const Trasparente FinW1 = {"4.9", "5.319", "0.2987", "1.9991", "2.3",
                           {"92.28016", "115.85172", "120.86695", "104.31670", "88.26798", "80.74514", "84.25580", "104.31670",
                            "120.86695", "115.85172", "92.28016", "80.74514"}};
// The building's F1 of both rooms, 4.32 m2: G = 18.85725; Ht 9.24; perimeter 10.
const Trasparente FinF1Edificio = {"9.2", "10.000", "0.5616", "3.7584", "4.3",
                                   {"173.48670", "217.80124", "227.22986", "196.11540", "165.94380", "151.80086", "158.40090",
                                    "196.11540", "227.22986", "217.80124", "173.48670", "151.80086"}};

// Rooms and plants. The general category "E.1 (1)" gives the flats by size class.
struct Impianto {
    const char* lorda;
    const char* netta;
    const char* volLordo;
    const char* volNetto;
    const char* servizi;
    const char* sup200;
    const char* inf200;
    const char* n[4];
    const char* su[4];
    const char* sistemaAcs;
    const char* distribuzioneAcs;
    const char* rendimentoAcs;
    const char* accumulo;
    const char* combAcs;
    const char* tipoImpianto;
    QByteArray caldaia;         // the ten boiler lines
    QByteArray pompa;           // the four heat-pump lines
    const char* recuperatore;
    const char* flag[7];
    const char* etaE;
    const char* etaD;
    const char* sistemaReg;
    const char* tipologiaReg;
    const char* etaC;
    const char* combustibile;
    const char* peso;
    const char* ubicazione;
};
QByteArray Impianti(const Impianto& i) {
    QByteArray s = Righe({"<ambienti_riscaldati>"}) + Elem("SuperficieLorda", i.lorda) + Elem("SuperficieNetta", i.netta)
                   + Elem("VolumeLordo", i.volLordo) + Elem("VolumeNetto", i.volNetto) + Elem("NumeroServizi", i.servizi)
                   + Righe({"<Ventilazione_meccanica>False</Ventilazione_meccanica>", "<Ricambi>0</Ricambi>", "<Ns>0</Ns>",
                            "<Q1w>0</Q1w>"})
                   + Elem("N_Appartamenti_sup200", i.sup200) + Elem("N_Appartamenti_inf200", i.inf200)
                   + Elem("n_appartamenti50", i.n[0]) + Elem("n_appartamenti120", i.n[1]) + Elem("n_appartamenti200", i.n[2])
                   + Elem("n_appartamenti_over200", i.n[3]) + Elem("su50", i.su[0]) + Elem("su120", i.su[1])
                   + Elem("su200", i.su[2]) + Elem("su_over200", i.su[3])
                   + Righe({"<CapacitaTermica>", "<Id>2</Id>",
                            "<Descrizione>Edificio con muri in mattoni pieni o assimilabili</Descrizione>", "<Valore>66.7</Valore>",
                            "</CapacitaTermica>", "</ambienti_riscaldati>", "<impianto_acs>", "<sc1_tipo_impianto></sc1_tipo_impianto>",
                            "<sc1_versione></sc1_versione>",
                            // Hot water at 90 % in every month: 0.900.
                            "<sc1_rendimento_sistema_generazione>0.900</sc1_rendimento_sistema_generazione>",
                            "<sc1t_solare_termico>0</sc1t_solare_termico>", "<sc1t_tipo_collettore></sc1t_tipo_collettore>",
                            "<sc1t_inclinazione_orientamento></sc1t_inclinazione_orientamento>",
                            "<sc1t_superficie_captante>0</sc1t_superficie_captante>", "<sc1t_efficienza>0</sc1t_efficienza>",
                            "<sc2_potenza_ausiliari>0</sc2_potenza_ausiliari>",
                            "<sc2_rendimento_sistema_erogazione>0</sc2_rendimento_sistema_erogazione>"})
                   + Elem("sc3_tipologia_sistema", i.sistemaAcs) + Elem("sc3_tipo_distribuzione", i.distribuzioneAcs)
                   + Righe({"<sc3_potenza_ausiliari>0</sc3_potenza_ausiliari>"})
                   + Elem("sc3_rendimento_distribuzione", i.rendimentoAcs) + Elem("sc4_volume_accumulo", i.accumulo)
                   + Righe({"<sc4_potenza_ausiliari>0</sc4_potenza_ausiliari>", "<sc5_rete_elettrica>0</sc5_rete_elettrica>",
                            "<sc5fv_fotovoltaico>0</sc5fv_fotovoltaico>", "<sc5fv_tipo_celle></sc5fv_tipo_celle>",
                            "<sc5fv_inclinazione_orientamento></sc5fv_inclinazione_orientamento>",
                            "<sc5fv_superficie_captante>0</sc5fv_superficie_captante>", "<sc5fv_efficienza>0</sc5fv_efficienza>"})
                   + Elem("combustibile_acs", i.combAcs)
                   + Righe({"<Fr_ta>0</Fr_ta>", "<Fr_UL>0</Fr_UL>", "<a2>0</a2>", "<Personalizza_ST>False</Personalizza_ST>",
                            "<Personalizza_FV>False</Personalizza_FV>", "</impianto_acs>", "<impianto_riscaldamento>",
                            // GEN_CON_ACS true, generator 5 written "2".
                            "<utilizzo>Riscaldamento + ACS</utilizzo>", "<impianto_riscaldamento>2</impianto_riscaldamento>",
                            "<altezza>2.7</altezza>", "<numero_piani>2</numero_piani>"})
                   + Elem("sc1_1_tipo_impianto", i.tipoImpianto)
                   + Righe({"<sc1_1_anno_installazione>dopo il 1994</sc1_1_anno_installazione>"}) + i.caldaia + i.pompa
                   + Righe({"<sc1_3_aria_acqua>0</sc1_3_aria_acqua>", "<sc1_3_terra_acqua>0</sc1_3_terra_acqua>",
                            "<sc1_3_acqua_acqua>0</sc1_3_acqua_acqua>", "<sc1_4_a_legna>0</sc1_4_a_legna>",
                            "<sc1_4_a_pellets>0</sc1_4_a_pellets>",
                            "<sc1_5_rendimento_generazione_medio_mensile>0</sc1_5_rendimento_generazione_medio_mensile>"})
                   + Elem("sc2_1_efficienza_recuperatore_calore", i.recuperatore)
                   + Elem("sc3_1_radiatori_parete_esterna_isolata", i.flag[0])
                   + Righe({"<sc3_1_radiatori_parete_interna>0</sc3_1_radiatori_parete_interna>"})
                   + Elem("sc3_1_ventilconvettori", i.flag[1]) + Elem("sc3_1_termoconvettori", i.flag[2])
                   + Elem("sc3_1_bocchette_sistemi_aria_calda", i.flag[3])
                   + Elem("sc3_1_pannelli_isolati_annegati_pavimento", i.flag[4])
                   + Elem("sc3_1_pannelli_annegati_pavimento", i.flag[5]) + Elem("sc3_1_pannelli_annegati_soffitto", i.flag[6])
                   + Righe({"<sc3_1_pannelli_parete>0</sc3_1_pannelli_parete>", "<sc3_1_potenza_ausiliari>0</sc3_1_potenza_ausiliari>"})
                   + Elem("sc3_1_rendimento_terminali_erogazione", i.etaE)
                   + Righe({"<sc4_1_tipo_distribuzione>Verticale. Montanti in traccia nei paramenti interni o nelle intercapedini. "
                            "Tubazioni posteriori al 1994</sc4_1_tipo_distribuzione>",
                            "<sc4_1_potenza_ausiliari>0</sc4_1_potenza_ausiliari>"})
                   + Elem("sc4_1_rendimento_distribuzione", i.etaD)
                   + Righe({"<sc5_1_valore_accumulo></sc5_1_valore_accumulo>", "<sc5_1_potenza_ausiliari>0</sc5_1_potenza_ausiliari>"})
                   + Elem("sc6_1_sistema_regolazione", i.sistemaReg) + Elem("sc6_1_tipologia", i.tipologiaReg)
                   + Elem("sc6_1_rendimento_sistema_controllo", i.etaC) + Elem("combustibile", i.combustibile);
    for (const char* e : {"gen_aria_calda_singolo_basamento_non_canalizzato", "gen_aria_calda_canalizzato",
                          "gen_aria_calda_singolo_pensile", "aerotermi_acqua_pensili", "aerotermi_acqua_parete",
                          "generatore_aria_calda_singolo_pensile_condensazione", "strisce_radianti_acqua_vapore",
                          "strisce_radianti_fuoco_dirett", "riscaldatore_infrarossi", "pannelli_annegati_pavimento",
                          "pannelli_pavimento_isolati", "Recupero_ore", "Recupero_potenza"})
        s += Elem(e, "0");
    s += Righe({"<Emissione_funzionamento>2</Emissione_funzionamento>", "<Distribuzione_funzionamento>2</Distribuzione_funzionamento>",
                "<Accumulo_funzionamento>2</Accumulo_funzionamento>"})
         + Elem("Peso_generatore", i.peso) + Elem("Ubicazione_caldaia", i.ubicazione)
         + Righe({"<Tipo_circolazione>2</Tipo_circolazione>", "<Teta_gnav>0</Teta_gnav>", "<Eta_tu>0</Eta_tu>",
                  "<Teta_gntest_C>0</Teta_gntest_C>", "<Funzionamento_condensazione>False</Funzionamento_condensazione>",
                  "<Potenza_biomassa>0</Potenza_biomassa>", "</impianto_riscaldamento>"});
    return s;
}

const QByteArray SenzaCaldaia = Righe({
    "<sc1_1_eta_generatore>fino a 5 anni</sc1_1_eta_generatore>", "<sc1_1_tipo_generatore></sc1_1_tipo_generatore>",
    "<sc1_1_altezza_camino></sc1_1_altezza_camino>", "<sc1_1_installazione_generatore></sc1_1_installazione_generatore>",
    "<sc1_1_potenza_termica_nominale_focolare_generatore>0</sc1_1_potenza_termica_nominale_focolare_generatore>",
    "<sc1_1_potenza_totale_nominale_bruciatori>0</sc1_1_potenza_totale_nominale_bruciatori>",
    "<sc1_1_potenza_totale_nominale_pompe>0</sc1_1_potenza_totale_nominale_pompe>",
    "<sc1_1_perdite_attraverso_mantello>0</sc1_1_perdite_attraverso_mantello>",
    "<sc1_1_perdite_camino_bruciatore_spento>0</sc1_1_perdite_camino_bruciatore_spento>",
    "<sc1_1_perdita_termica_nominale_camino_bruciatore_acceso>0</sc1_1_perdita_termica_nominale_camino_bruciatore_acceso>"});

// Zone 1: 320 m2 gross for one flat (large: gross area 0 for E.1 (1)), 280 m2 net (over 200);
// two bathrooms; hot water before 373/76 with recirculation (1 / 1.27), storage class 1; the
// boiler of fuel 3, class 5, in the plant room; the heat pump of COP 3.2 at 7 C; radiators on
// insulated outside walls (4); ETA_E 103 capped, ETA_D 92; regulation 22 with ETA_C 97.
QByteArray ImpiantiZona1() {
    return Impianti({"0", "280", "1000", "780", "2", "1", "0", {"0", "0", "0", "1"}, {"0", "0", "0", "280"},
                     "Sistema installato prima della 373/76", "Con ricircolo", "0.79", "da 50 a 200 litri", "1", "Autonomo",
                     Righe({"<sc1_1_eta_generatore>fino a 5 anni</sc1_1_eta_generatore>",
                            "<sc1_1_tipo_generatore>Bruciatori atmosferici a gas</sc1_1_tipo_generatore>",
                            "<sc1_1_altezza_camino></sc1_1_altezza_camino>",
                            "<sc1_1_installazione_generatore>installato in centrale termica</sc1_1_installazione_generatore>",
                            "<sc1_1_potenza_termica_nominale_focolare_generatore>24.500</sc1_1_potenza_termica_nominale_focolare_generatore>",
                            "<sc1_1_potenza_totale_nominale_bruciatori>0.150</sc1_1_potenza_totale_nominale_bruciatori>",
                            "<sc1_1_potenza_totale_nominale_pompe>0.080</sc1_1_potenza_totale_nominale_pompe>",
                            "<sc1_1_perdite_attraverso_mantello>1.20</sc1_1_perdite_attraverso_mantello>",
                            "<sc1_1_perdite_camino_bruciatore_spento>0.30</sc1_1_perdite_camino_bruciatore_spento>",
                            "<sc1_1_perdita_termica_nominale_camino_bruciatore_acceso>6.50</sc1_1_perdita_termica_nominale_camino_bruciatore_acceso>"}),
                     Righe({"<sc1_3_tipo_generatore>0</sc1_3_tipo_generatore>",
                            "<sc1_3_coefficiente_prestazione_medio_mensile>0</sc1_3_coefficiente_prestazione_medio_mensile>",
                            "<sc1_3_coefficiente_effetto_utile_temp_est_nominale>3.20</sc1_3_coefficiente_effetto_utile_temp_est_nominale>",
                            "<sc1_3_temperatura_esterna_nominale>7</sc1_3_temperatura_esterna_nominale>"}),
                     "0.60", {"1", "0", "0", "0", "0", "0", "0"}, "1.00", "0.92", "Singolo ambiente",
                     "Regolatore modulante (banda 1^C)", "0.97", "1", "2", "1"});
}

// Zone 2: 140 m2 gross (not large), 120 m2 net (120 to 199); one bathroom; hot water after
// 373/76 without recirculation (1 / 1.08), storage class 7 outside the format (empty); no
// boiler; the heat pump row without its data (empty); no heat recovery; floor panels (7);
// no ETA_E; ETA_D 95; manual regulation 0.78.
QByteArray ImpiantiZona2() {
    return Impianti({"140", "120", "500", "390", "1", "0", "1", {"0", "0", "1", "0"}, {"0", "0", "120", "0"},
                     "Sistema installato dopo la 373/76", "Senza ricircolo", "0.93", "", "1", "Autonomo", SenzaCaldaia,
                     Righe({"<sc1_3_tipo_generatore>0</sc1_3_tipo_generatore>",
                            "<sc1_3_coefficiente_prestazione_medio_mensile>0</sc1_3_coefficiente_prestazione_medio_mensile>",
                            "<sc1_3_coefficiente_effetto_utile_temp_est_nominale></sc1_3_coefficiente_effetto_utile_temp_est_nominale>",
                            "<sc1_3_temperatura_esterna_nominale></sc1_3_temperatura_esterna_nominale>"}),
                     "", {"0", "0", "0", "0", "0", "1", "0"}, "", "0.95", "Regolazione manuale", "Termostato di caldaia", "0.78",
                     "", "", ""});
}

// The building: 460 m2 gross for 4 flats (115 each), 400 m2 net (100 a flat: 50 to 119); the
// zones' three bathrooms; an autonomous hot-water system up to 35 kW (1 / 1.15), central
// storage class 2, fuel 4; its boiler row (fuel 1, class 3, outside, not new, blown air
// without closure, 40 kW) and absorption heat pump (COP 1.4 at -7 C); heat recovery 0.5 of the
// one volume; convectors (1); ETA_E 95, ETA_D 93; regulation 17 outside the table, ETA_C 96.
QByteArray ImpiantiEdificio() {
    return Impianti({"460", "400", "1500", "1150", "3", "0", "4", {"0", "4", "0", "0"}, {"0", "400", "0", "0"},
                     "Sistema autonomo con generatore combinato o dedicato con portata termica #35kW", "Senza ricircolo", "0.87",
                     "da 200 a 1500 litri", "2", "Centralizzato",
                     Righe({"<sc1_1_eta_generatore>da 6 a 11 anni</sc1_1_eta_generatore>",
                            "<sc1_1_tipo_generatore>Bruciatori ad aria soffiata senza chiusura all`aria comburente all`arresto"
                            "</sc1_1_tipo_generatore>",
                            "<sc1_1_altezza_camino></sc1_1_altezza_camino>",
                            "<sc1_1_installazione_generatore>installato all`esterno</sc1_1_installazione_generatore>",
                            "<sc1_1_potenza_termica_nominale_focolare_generatore>40.000</sc1_1_potenza_termica_nominale_focolare_generatore>",
                            "<sc1_1_potenza_totale_nominale_bruciatori>0.250</sc1_1_potenza_totale_nominale_bruciatori>",
                            "<sc1_1_potenza_totale_nominale_pompe>0.120</sc1_1_potenza_totale_nominale_pompe>",
                            "<sc1_1_perdite_attraverso_mantello>1.50</sc1_1_perdite_attraverso_mantello>",
                            "<sc1_1_perdite_camino_bruciatore_spento>0.50</sc1_1_perdite_camino_bruciatore_spento>",
                            "<sc1_1_perdita_termica_nominale_camino_bruciatore_acceso>7.25</sc1_1_perdita_termica_nominale_camino_bruciatore_acceso>"}),
                     Righe({"<sc1_3_tipo_generatore>1</sc1_3_tipo_generatore>",
                            "<sc1_3_coefficiente_prestazione_medio_mensile>0</sc1_3_coefficiente_prestazione_medio_mensile>",
                            "<sc1_3_coefficiente_effetto_utile_temp_est_nominale>1.40</sc1_3_coefficiente_effetto_utile_temp_est_nominale>",
                            "<sc1_3_temperatura_esterna_nominale>-7</sc1_3_temperatura_esterna_nominale>"}),
                     "0.50", {"0", "0", "1", "0", "0", "0", "0"}, "0.95", "0.93", "", "", "0.96", "2", "3", "4"});
}

// Zone 1's rows: Z1 -4 (not deducted), M1 10, M2 -2 (its own 2 m2, deducted from the next),
// M1 10 - 2, M1 8 north, F1, W1, M3 15, M4 2, M5 5, P1 140, S1 140.
QByteArray OpachiZona1() {
    return Opachi({Con(ParM1, "Nord", "2.4", "8.0"), Con(ParM1, "Sud", "5.4", "18.0"), Cassonetto, MuroModulo, ParM2,
                   Con(ParM3, "", "2.3", "15.0"),  // 0.75 x 15 x 0.2 = 2.25
                   ParM4, ParM5, Con(PavP1, "Orizzontale", "20.8", "140.0"),  // 0.33 x 140 x 0.45 = 20.79
                   Con(TetS1, "Orizzontale", "39.2", "140.0")});
}
// Zone 2's rows: M1 20, F1, F2 (not glazed to the outside), M3 10, P1 60, S1 60.
QByteArray OpachiZona2() {
    return Opachi({Con(ParM1, "Sud", "6.0", "20.0"), Con(ParM3, "", "1.5", "10.0"),
                   Con(PavP1, "Orizzontale", "8.9", "60.0"),  // 0.33 x 60 x 0.45 = 8.91
                   Con(TetS1, "Orizzontale", "16.8", "60.0")});
}
// The building's elevations hold both rooms' rows.
QByteArray OpachiEdificio() {
    return Opachi({Con(ParM1, "Nord", "2.4", "8.0"), Con(ParM1, "Sud", "11.4", "38.0"), Cassonetto, MuroModulo, ParM2,
                   Con(ParM3, "", "3.8", "25.0"),  // 0.75 x 25 x 0.2 = 3.75
                   ParM4, ParM5, Con(PavP1, "Orizzontale", "29.7", "200.0"), Con(TetS1, "Orizzontale", "56.0", "200.0")});
}

// The first sections of the fixture job; name, intervention and year vary by file.
QByteArray SezioniEdificio(const char* nome, const char* intervento, const char* anno) {
    return Righe({
        "<edificio>",
        nome,
        "<regione>Lombardia</regione>",
        "<provincia>Como</provincia>",
        "<comune>Cant\xf9</comune>",
        "<serrasolare>False</serrasolare>",
        "<intervento1>0</intervento1>", "<intervento2>0</intervento2>", "<intervento3>0</intervento3>",
        "<intervento4>0</intervento4>", "<intervento5>0</intervento5>", "<intervento6>0</intervento6>",
        "<intervento7>0</intervento7>", "<intervento8>0</intervento8>",
        "<rangeanni><id>7</id><Descrizione>Dopo il 2007</Descrizione></rangeanni>",
        "</edificio>",
        "<datiamministrativi>",
        "<Certificatore />",
        "<Costruttore />",
        // "D'Amico-Ferrari Gianfranco" + " " + "Maria": 32 characters, 27 kept.
        "<Direttore_lavori>D`Amico-Ferrari Gianfranco </Direttore_lavori>",
        "<Foglio />",
        // 27 characters of "Via dell'Università 12, scala B".
        "<Indirizzo>Via dell`Universit\xe0 12, sca</Indirizzo>",
        "<Intestatario>Societ\xe0 Edilizia &#8364; &amp; C. &#8211; &lt;Lotto 2&gt;</Intestatario>",
        "<Note />", "<Num_albo />", "<Oggetto_intervento />", "<Particella />",
        "<Progettista>Verdi Anna</Progettista>",
        "<Protocollo_anno />", "<Protocollo_istat />", "<Protocollo_progr />", "<Subalterno />",
        intervento,
        "<Appunti_involucro></Appunti_involucro>",
        "<Appunti_impianto></Appunti_impianto>",
        "<Appunti_fonti_rinnovabili></Appunti_fonti_rinnovabili>",
        anno,
        "</datiamministrativi>",
        // The job's category "E.1 (1) - E.2", matched by its code before " - ".
        "<destinazione_uso>", "<id>1</id>", "<Affollamento_ns>0</Affollamento_ns>", "<Apporti_interni>0</Apporti_interni>",
        "<Codice>E.1(1,2)</Codice>", "<Descrizione>Edifici residenziali</Descrizione>",
        "<Occupazione_foc>0</Occupazione_foc>", "<Portata_aria_vop>0</Portata_aria_vop>", "</destinazione_uso>",
        "<struttura>", "<id>0</id>", "<Descrizione></Descrizione>", "</struttura>",
        // Variation -1 °C: above -1.5, not above -0.5.
        "<contesto>", "<id>3</id>", "<Descrizione>Periferia</Descrizione>",
        "<E>0</E>", "<N>0</N>", "<NE>0</NE>", "<NO>0</NO>", "<O>0</O>", "<S>0</S>", "<SE>0</SE>", "<SO>0</SO>",
        "</contesto>",
        "<ristrutturazioni>", "<ristrutturazione_1>", "<id>1</id>", "<Descrizione>Nessuna ristrutturazione</Descrizione>",
        "</ristrutturazione_1>", "</ristrutturazioni>",
    });
}

class Cened2008Esporta : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cartella.isValid());
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.filePath(QStringLiteral("job")), job));
        ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
        ASSERT_EQ(db::ApriDatabase(clima, QStringLiteral(BV_STAGE_DIR "/Archivi/BvClima.dat"), true), db::DatabaseAperto);
        ASSERT_TRUE(QDir().mkpath(uscita()));
        Esegui("UPDATE Dati_Comune SET Comune='CANTU''', Provincia='CO'");
        Esegui("UPDATE Calcoli SET INDIRIZZO=?, COMMITTENTE=?, VAR_TEMP_X_SIT_AMB=-1",
               {QStringLiteral("Via dell'Universit\u00e0 12, scala B"),
                QStringLiteral("Societ\u00e0 Edilizia \u20ac & C. \u2013 <Lotto 2>")});
        Esegui("INSERT INTO RT_Profess (TipoProf, Cognome, Nome) VALUES ('RT_DirIso', 'D''Amico-Ferrari Gianfranco', 'Maria'), "
               "('RT_PrgIso', 'Verdi', 'Anna'), ('RT_Cert', 'Neri', 'Paolo')");
        Esegui("UPDATE Rendimenti SET DatiAnnoC='2007', NL_Appl=0 WHERE ID_ZONA=0");
        Esegui("UPDATE Rendimenti SET DatiAnnoC='2008', NL_Appl=2 WHERE ID_ZONA=1");
        Esegui("UPDATE Rendimenti SET DatiAnnoC=NULL, NL_Appl=10 WHERE ID_ZONA=2");
        // The envelope: colours (M5 none), the roof's inclination, window F1's frame and the
        // south irradiation (fixture values, MJ/m2 a day).
        Esegui("UPDATE StrOpache SET Colore=CASE TipoStr || NumStr WHEN 'M1' THEN 101 WHEN 'M2' THEN 2 WHEN 'M3' THEN 1 "
               "WHEN 'M4' THEN 3 WHEN 'P1' THEN 2 WHEN 'S1' THEN 3 END");
        Esegui("UPDATE StrOpache SET Inclinazione=30 WHERE TipoStr='S' AND NumStr=1");
        Esegui("UPDATE Telai SET Hi_C=0, He_C=0, U_TconRL=1, U_T=2.0, Ag=1.5, Af=0.66, Lg=5.0, Kv=0, S_V1=4, S_V2=4, R_12=0.5, "
               "K_D12=0.06, F_Trasm=0.6 WHERE Fin=1 AND Nr_Telaio=1");
        Esegui("UPDATE Dati_Climatici SET GEN=9.2, FEB=11.55, MAR=12.05, APR=10.4, MAG=8.8, GIU=8.05, LUG=8.4, AGO=10.4, "
               "\"SET\"=12.05, OTT=11.55, NOV=9.2, DIC=8.05 WHERE VARIABILE='H_180'");
        // Rooms and plants.
        Esegui("UPDATE Zone SET SUPERF_PIANTA_LORDA=320, ETA_RECUPERATORE=0.6 WHERE ID_ZONA=1");
        Esegui("UPDATE Zone SET SUPERF_PIANTA_LORDA=140 WHERE ID_ZONA=2");
        Esegui("UPDATE Dati_Edificio SET SUPERF_PIANTA_LORDA=460");
        Esegui("UPDATE Volumi SET ETA_RECUPERATORE=0.5");
        Esegui("UPDATE Locali_Default SET Altezza=2.7");
        Esegui("INSERT INTO igDatiPiano (PIANO, DESCRIZIONE) VALUES (0, 'Terra'), (1, 'Primo')");
        Esegui("UPDATE Rendimenti SET Bagni=2, Ante373=1, Ricircolo=1, Accumulo=1, AccLitri=1, TERM_DI_EROGA='4', ETA_E=103, "
               "ETA_D=92, ETA_C=97, TIPO_REGOLAZ='22' WHERE ID_ZONA=1");
        Esegui("UPDATE Rendimenti SET Bagni=1, Accumulo=1, AccLitri=7, TERM_DI_EROGA='7', ETA_D=95, ETA_C=99, TIPO_REGOLAZ=' 1' "
               "WHERE ID_ZONA=2");
        Esegui("UPDATE Rendimenti SET Aut35kW=1, Accumulo=1, AccLitri=2, TipoComb=4, TERM_DI_EROGA='1', ETA_E=95, ETA_D=93, "
               "ETA_C=96, TIPO_REGOLAZ='17' WHERE ID_ZONA=0");
        Esegui("INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU, TIPO_CAL_CA, AMBI_INSTA, STATO_CT, CARATT_GEN_CA, PNF_CA, PE_BR_CA, PPO, "
               "PD_CA, PFBS_CA, PF_CA) VALUES (1, 3, '5', 'CT', 'N', '4', 24500, 150, 80, 1.2, 0.3, 6.5)");
        Esegui("UPDATE Pompa_Calore SET COPT=3.2, TEMP_RIF=7 WHERE ID_ZONA=1");
        // The building's boiler and heat-pump rows, which the empty job ships without data.
        Esegui("UPDATE Caldaia SET TIPO_COMBU=1, TIPO_CAL_CA='3', AMBI_INSTA='E', STATO_CT='S', CARATT_GEN_CA='2', PNF_CA=40000, "
               "PE_BR_CA=250, PPO=120, PD_CA=1.5, PFBS_CA=0.5, PF_CA=7.25 WHERE ID_ZONA=0");
        Esegui("UPDATE Pompa_Calore SET ELETTR_CHIMICA=-1, COPE=1.4, COPT=2.5, TEMP_RIF=-7 WHERE ID_ZONA=0");
    }
    void Esegui(const char* sql, const QVariantList& v = {}) {
        ASSERT_EQ(test::VarianteLavoro(job, QString::fromUtf8(sql), v), QString()) << sql;
    }
    QString uscita() const { return cartella.filePath(QStringLiteral("xml")); }
    QString File(const char* nome) const { return QDir(uscita()).filePath(QString::fromUtf8(nome)); }
    QStringList Contenuto() const { return QDir(uscita()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    FonteCened Fonte() { return FonteCened{job, &clima, QStringLiteral("Casa")}; }

    QTemporaryDir cartella;
    db::Database job, clima;
};

// The elements of the values a file lacks, in the order the user is told them.
QStringList Campi(const EsitoCened& e) {
    QStringList c;
    for (const Avviso& a : e.avvisi) c.append(a.elemento);
    return c;
}

bool Avvisato(const EsitoCened& e, const char* elemento) {
    for (const Avviso& a : e.avvisi)
        if (a.elemento == QLatin1String(elemento)) return true;
    return false;
}

TEST_F(Cened2008Esporta, ZoneDaEsportare) {
    EXPECT_EQ(ZoneDaEsportare(job), (std::vector<long>{1, 2}));
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    EXPECT_EQ(ZoneDaEsportare(job), (std::vector<long>{0}));
}

TEST_F(Cened2008Esporta, FileDiOgniZonaByteAByteEValidi) {
    // Zone 1: intervention 2 (27 characters of its caption), year 2008.
    const EsitoCened z1 = EsportaCened(1, uscita(), Fonte());
    ASSERT_TRUE(z1.riuscita) << z1.errore.toStdString();
    EXPECT_EQ(z1.file, File("Casa - CENED - ZONA 1.xml"));
    EXPECT_EQ(Leggi(z1.file),
              FileAtteso(SezioniEdificio("<Nome_edificio>Casa-Zona 1</Nome_edificio>",
                                         "<Tipologia_intervento>Demolizione e ricostruzione</Tipologia_intervento>",
                                         "<Anno_costruzione>2008</Anno_costruzione>"),
                         OpachiZona1(), Trasparenti({FinF1, FinW1}), ImpiantiZona1()));
    EXPECT_EQ(Convalida(z1.file), QString());

    // Zone 2: intervention 10, no year: "-", and the user is told.
    const EsitoCened z2 = EsportaCened(2, uscita(), Fonte());
    ASSERT_TRUE(z2.riuscita) << z2.errore.toStdString();
    EXPECT_EQ(z2.file, File("Casa - CENED - ZONA 2.xml"));
    EXPECT_EQ(Leggi(z2.file),
              FileAtteso(SezioniEdificio("<Nome_edificio>Casa-Zona 2</Nome_edificio>",
                                         "<Tipologia_intervento>Sostituzione di generatore </Tipologia_intervento>",
                                         "<Anno_costruzione>-</Anno_costruzione>"),
                         OpachiZona2(), Trasparenti({FinF1}), ImpiantiZona2()));
    EXPECT_EQ(Convalida(z2.file), QString());
    EXPECT_TRUE(Avvisato(z2, "Anno_costruzione"));
    EXPECT_FALSE(Avvisato(z1, "Anno_costruzione"));
    // Zone 1 lacks the colour of M5 (its 0.6 is the stated default); zone 2 its year, its heat pump's data, heat recovery, ETA_E
    // and a storage class the format knows: each named, with its zone.
    EXPECT_EQ(Campi(z1), QStringList{QStringLiteral("Assorbimento")});
    EXPECT_EQ(Campi(z2), (QStringList{QStringLiteral("Anno_costruzione"),
                                      QStringLiteral("sc4_volume_accumulo"),
                                      QStringLiteral("sc1_3_coefficiente_effetto_utile_temp_est_nominale"),
                                      QStringLiteral("sc1_3_temperatura_esterna_nominale"),
                                      QStringLiteral("sc2_1_efficienza_recuperatore_calore"),
                                      QStringLiteral("sc3_1_rendimento_terminali_erogazione")}));
    for (const Avviso& a : z2.avvisi) EXPECT_EQ(a.dove, QStringLiteral("Zona 2"));
    EXPECT_EQ(Contenuto(), (QStringList{QStringLiteral("Casa - CENED - ZONA 1.xml"), QStringLiteral("Casa - CENED - ZONA 2.xml")}));
}

TEST_F(Cened2008Esporta, FileDellEdificioConLaSuaRigaDImpianto) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    // The building's plant row stored after the others and a hot-water generator row (-1):
    // the file still takes the building's row (year 2007), not the first row of the table.
    Esegui("CREATE TEMP TABLE Riga0 AS SELECT * FROM Rendimenti WHERE ID_ZONA=0");
    Esegui("DELETE FROM Rendimenti WHERE ID_ZONA=0");
    Esegui("INSERT INTO Rendimenti (ID_ZONA, DatiAnnoC) VALUES (-1, '1900')");
    Esegui("INSERT INTO Rendimenti SELECT * FROM Riga0");
    const std::vector<EsitoCened> esiti = EsportaCenedLavoro(uscita(), Fonte());
    ASSERT_EQ(esiti.size(), 1u);
    ASSERT_TRUE(esiti[0].riuscita) << esiti[0].errore.toStdString();
    EXPECT_EQ(esiti[0].file, File("Casa - CENED - Edificio.xml"));
    EXPECT_EQ(Leggi(esiti[0].file),
              FileAtteso(SezioniEdificio("<Nome_edificio>Casa</Nome_edificio>",
                                         "<Tipologia_intervento>Edifici di nuova costruzion</Tipologia_intervento>",
                                         "<Anno_costruzione>2007</Anno_costruzione>"),
                         OpachiEdificio(), Trasparenti({FinW1, FinF1Edificio}), ImpiantiEdificio()));
    EXPECT_EQ(Campi(esiti[0]), (QStringList{QStringLiteral("Assorbimento"), QStringLiteral("sc6_1_sistema_regolazione")}));
    EXPECT_EQ(Convalida(esiti[0].file), QString());
    const QString m = MessaggioEsportazione(uscita(), esiti, QStringLiteral("Casa"));
    EXPECT_TRUE(m.startsWith(QStringLiteral("XML esportati nella cartella:\r\n") + QDir::toNativeSeparators(uscita())));
}

TEST_F(Cened2008Esporta, LoSchemaRespingeIFileFuoriFormato) {
    // The schema has teeth: each change of a valid file below is refused.
    const EsitoCened e = EsportaCened(1, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita);
    const QByteArray valido = Leggi(e.file);
    ASSERT_EQ(Convalida(e.file), QString());
    const struct {
        const char* da;
        const char* a;
    } modifiche[] = {
        {"<regione>Lombardia</regione>\r\n", ""},                                        // required leaf missing
        {"<intervento1>0</intervento1>", "<intervento1>1</intervento1>"},                  // fixed value
        {"<Anno_costruzione>2008</Anno_costruzione>", "<Anno_costruzione>20081</Anno_costruzione>"},  // over 4
        {"<contesto>\r\n<id>3</id>", "<contesto>\r\n<id>5</id>"},                        // not a context
        {"<struttura>", "<strutture>"},                                                   // unknown element
        {"<_5_1_ca>False</_5_1_ca>", "<_5_1_ca></_5_1_ca>"},                               // fixed "False"
        {"<_3batris></_3batris>\r\n", ""},                                               // last annex element
        {"<Dic /></Fabbisogno_netto>", "</Fabbisogno_netto>"},                            // month missing
        {"<Fer>0.9</Fer>", "<Fer>0.90</Fer>"},                                            // exposure factor
        {"<Tipo_Componente>\r\n<id>1</id>", "<Tipo_Componente>\r\n<id>3</id>"},            // component id
        {"<Uw>2.139</Uw>", "<Uw>2,139</Uw>"},                                             // decimal comma
        {"<Potenza_solare_inverno_gennaio>86.74335<", "<Potenza_solare_inverno_gennaio>86.7433<"},  // 5 decimals
        {"<n_serramenti>1</n_serramenti>\r\n", ""},                                       // required leaf
        {"<Tipo_vetratura>Doppio</Tipo_vetratura>", "<Tipo_vetratura>Doppia</Tipo_vetratura>"},
        {"<sc3_rendimento_distribuzione>0.79<", "<sc3_rendimento_distribuzione>0.80<"},  // 1 / (1 + k) only
        {"<impianto_riscaldamento>2</impianto_riscaldamento>", "<impianto_riscaldamento>5</impianto_riscaldamento>"},
        {"<su50>0</su50>", "<su50>0.0</su50>"},                                           // integer form
        {"<Potenza_biomassa>0</Potenza_biomassa>\r\n</impianto_riscaldamento>", "</impianto_riscaldamento>"},
    };
    for (const auto& m : modifiche) {
        QByteArray b = valido;
        ASSERT_TRUE(b.contains(m.da)) << m.da;
        b.replace(b.indexOf(m.da), qsizetype(qstrlen(m.da)), m.a);
        const QString f = cartella.filePath(QStringLiteral("modificato.xml"));
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(b);
        out.close();
        EXPECT_NE(Convalida(f), QString()) << m.da;
    }
}

TEST_F(Cened2008Esporta, TuttoIlLavoroEMessaggio) {
    ui::UiScriptata ui;
    const std::vector<EsitoCened> esiti = EsportaCenedLavoro(uscita(), Fonte());
    // The work is shown zone by zone, until the files are written.
    QStringList lavoro;
    for (const ui::EventoUi& e : ui.eventi(ui::EventoUi::Lavoro))
        lavoro.append(e.dettaglio + QLatin1Char(' ') + e.testo + QLatin1Char(' ') + QString::number(e.numero));
    EXPECT_EQ(lavoro, (QStringList{QStringLiteral("inizio Esportazione XML per CENED 2008 2"), QStringLiteral("passo Zona 1 1"),
                                   QStringLiteral("passo Zona 2 2"), QStringLiteral("fine  0")}));
    ASSERT_EQ(esiti.size(), 2u);
    for (const EsitoCened& e : esiti) {
        EXPECT_TRUE(e.riuscita) << e.errore.toStdString();
        EXPECT_EQ(Convalida(e.file), QString()) << e.file.toStdString();
    }
    const QString m = MessaggioEsportazione(uscita(), esiti, QStringLiteral("Casa"));
    // The values the files lack: counted by element in the message, listed zone by zone in a
    // file beside the export, which the message names.
    const QString elenco = File("Casa - CENED - Dati mancanti.txt");
    EXPECT_TRUE(m.contains(QStringLiteral("Dati mancanti nei file esportati: ")));
    EXPECT_TRUE(m.contains(QStringLiteral(", elencati nel file:\r\n") + QDir::toNativeSeparators(elenco))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("\r\n  Anno_costruzione: 1"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("anno di costruzione non indicato")));
    EXPECT_FALSE(m.contains(QStringLiteral("File non esportati")));
    const QString lista = QString::fromUtf8(Leggi(elenco));
    EXPECT_TRUE(lista.startsWith(QStringLiteral("Dati mancanti nei file esportati:\r\n"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("\r\nZona 2, Anno_costruzione: anno di costruzione non indicato")));
    int righe = 0;
    for (const EsitoCened& e : esiti) righe += static_cast<int>(e.avvisi.size());
    EXPECT_EQ(lista.count(QStringLiteral("\r\n")), righe + 1);
}

// A read-only folder is named once, for all the zones, and another folder offered: Yes exports
// there; No gives up without a word more. No error number reaches the user.
TEST_F(Cened2008Esporta, CartellaDiSolaLetturaUnaDomandaEUnAltraCartella) {
    ui::UiScriptata ui;
    const QString chiusa = cartella.filePath(QStringLiteral("chiusa"));
    const QString aperta = cartella.filePath(QStringLiteral("aperta"));
    ASSERT_TRUE(QDir().mkpath(chiusa) && QDir().mkpath(aperta));
    const QString domanda = QStringLiteral("La cartella ") + chiusa +
                            QStringLiteral(" \u00e8 di sola lettura: i file XML non vi si possono scrivere.\r\n"
                                           "Scegliere un'altra cartella?");
    {
        test::CartellaSolaLettura solaLettura(chiusa);
        ASSERT_TRUE(solaLettura.pronto());
        ui.rispondi(ui::Si);
        ui.scegliCartellaRisposta(aperta);
        const EsportazioneCened e = EsportaCenedInCartella(chiusa, Fonte());
        EXPECT_FALSE(e.rinuncia);
        EXPECT_EQ(e.cartella, aperta);
        ASSERT_EQ(e.esiti.size(), 2u);
        for (const EsitoCened& x : e.esiti) EXPECT_TRUE(x.riuscita) << x.errore.toStdString();
        const QString m = MessaggioEsportazione(e.cartella, e.esiti, QStringLiteral("Casa"));
        EXPECT_TRUE(m.startsWith(QStringLiteral("XML esportati nella cartella:\r\n") + aperta)) << m.toStdString();
        EXPECT_EQ(ui.messaggi(), QStringList{domanda});
        const QList<ui::EventoUi> domande = ui.eventi(ui::EventoUi::Domanda);
        ASSERT_EQ(domande.size(), 1);
        EXPECT_EQ(domande[0].pulsanti, ui::Pulsanti::SiNo);
        const QList<ui::EventoUi> cartelle = ui.eventi(ui::EventoUi::Cartella);
        ASSERT_EQ(cartelle.size(), 1);
        EXPECT_EQ(cartelle[0].testo, QStringLiteral("Indicare la cartella in cui esportare i file XML per CENED 2008"));
        EXPECT_TRUE(ui.risposteEsaurite());

        // No: nothing written, nothing more told.
        ui.pulisci();
        ui.rispondi(ui::No);
        const EsportazioneCened no = EsportaCenedInCartella(chiusa, Fonte());
        EXPECT_TRUE(no.rinuncia);
        EXPECT_EQ(no.esiti.size(), 1u);
        EXPECT_EQ(ui.messaggi(), QStringList{domanda});
        EXPECT_TRUE(ui.eventi(ui::EventoUi::Cartella).isEmpty());
        for (const EsitoCened& x : no.esiti) EXPECT_FALSE(x.errore.contains(QStringLiteral("107"))) << x.errore.toStdString();
    }
    EXPECT_TRUE(QDir(chiusa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(QDir(aperta).entryList(QDir::Files), (QStringList{QStringLiteral("Casa - CENED - Dati mancanti.txt"),
                                                               QStringLiteral("Casa - CENED - ZONA 1.xml"),
                                                               QStringLiteral("Casa - CENED - ZONA 2.xml")}));
}

TEST_F(Cened2008Esporta, TuttoIlLavoroTogliGliAvanziDiEsportazioniInterrotte) {
    // What writers of the job's files killed while writing left (a piece of an archiver's
    // included), beside another job's, a file of the user's and one still being written.
    ASSERT_TRUE(QDir().mkpath(uscita()));
    const QStringList avanzi = {".Casa - CENED - ZONA 1.xml.~1f3a.part", ".Casa - CENED - ZONA 2.xml.~77.part",
                                ".Casa - CENED - ZONA 9.xml.~5e.part.Xq3Zk9"};
    const QStringList altri = {".Villa - CENED - ZONA 1.xml.~1f3a.part", "Casa - CENED - note.txt",
                               ".Casa - CENED - ZONA 2.xml.~vivo.part"};
    for (const QString& n : avanzi + altri) ASSERT_TRUE(QFile(QDir(uscita()).filePath(n)).open(QIODevice::WriteOnly));
    const int vivo = ::open(QFile::encodeName(QDir(uscita()).filePath(altri.last())).constData(), O_RDONLY);
    ASSERT_GE(vivo, 0);
    ASSERT_EQ(::flock(vivo, LOCK_EX), 0);
    const std::vector<EsitoCened> esiti = EsportaCenedLavoro(uscita(), Fonte());
    ::close(vivo);
    ASSERT_EQ(esiti.size(), 2u);
    EXPECT_TRUE(esiti[0].riuscita && esiti[1].riuscita);
    QStringList restano = Contenuto(), attesi = altri + QStringList{"Casa - CENED - ZONA 1.xml", "Casa - CENED - ZONA 2.xml"};
    restano.sort();
    attesi.sort();
    EXPECT_EQ(restano, attesi);
}

TEST_F(Cened2008Esporta, ZonaSenzaImpiantoNonScrittaEDetta) {
    ASSERT_EQ(test::VarianteSenzaRendimenti(job, 2), QString());
    const std::vector<EsitoCened> esiti = EsportaCenedLavoro(uscita(), Fonte());
    ASSERT_EQ(esiti.size(), 2u);
    EXPECT_TRUE(esiti[0].riuscita);
    EXPECT_FALSE(esiti[1].riuscita);
    EXPECT_EQ(esiti[1].dove, QStringLiteral("Zona 2"));
    EXPECT_TRUE(esiti[1].errore.contains(QStringLiteral("nessun impianto"))) << esiti[1].errore.toStdString();
    EXPECT_EQ(Contenuto(), QStringList{QStringLiteral("Casa - CENED - ZONA 1.xml")});
    const QString m = MessaggioEsportazione(uscita(), esiti, QStringLiteral("Casa"));
    EXPECT_TRUE(m.contains(QStringLiteral("File non esportati:\r\nZona 2: nessun impianto"))) << m.toStdString();
}

TEST_F(Cened2008Esporta, DueZoneConLoStessoNumeroNonSiSovrascrivono) {
    Esegui("UPDATE Zone SET NR_ZONA=1 WHERE ID_ZONA=2");
    const std::vector<EsitoCened> esiti = EsportaCenedLavoro(uscita(), Fonte());
    ASSERT_EQ(esiti.size(), 2u);
    EXPECT_TRUE(esiti[0].riuscita);
    EXPECT_FALSE(esiti[1].riuscita);
    EXPECT_TRUE(esiti[1].errore.startsWith(QStringLiteral("un'altra zona ha lo stesso numero"))) << esiti[1].errore.toStdString();
    // The file is zone 1's (intervention 2), not overwritten by the other zone numbered 1.
    EXPECT_TRUE(Leggi(File("Casa - CENED - ZONA 1.xml")).contains("Demolizione e ricostruzione"));
}

TEST_F(Cened2008Esporta, ZonaInesistente) {
    const EsitoCened e = EsportaCened(99, uscita(), Fonte());
    EXPECT_FALSE(e.riuscita);
    EXPECT_EQ(e.errore, QStringLiteral("la zona non esiste nel lavoro"));
    EXPECT_TRUE(Contenuto().isEmpty());
}

TEST_F(Cened2008Esporta, CartellaMancante) {
    const EsitoCened e = EsportaCened(1, cartella.filePath(QStringLiteral("manca")), Fonte());
    EXPECT_FALSE(e.riuscita);
    EXPECT_TRUE(e.errore.contains(QStringLiteral("Impossibile trovare il percorso"))) << e.errore.toStdString();
    EXPECT_FALSE(QFileInfo::exists(cartella.filePath(QStringLiteral("manca"))));
}

TEST_F(Cened2008Esporta, FallimentoNonLasciaFileParziali) {
    // The target's name is taken by a folder: nothing is written, nothing is left beside it.
    ASSERT_TRUE(QDir(uscita()).mkdir(QStringLiteral("Casa - CENED - ZONA 1.xml")));
    const EsitoCened e = EsportaCened(1, uscita(), Fonte());
    EXPECT_FALSE(e.riuscita);
    EXPECT_TRUE(e.errore.startsWith(QStringLiteral("impossibile scrivere il file"))) << e.errore.toStdString();
    EXPECT_EQ(Contenuto(), QStringList{QStringLiteral("Casa - CENED - ZONA 1.xml")});
    EXPECT_TRUE(QFileInfo(File("Casa - CENED - ZONA 1.xml")).isDir());
}

TEST_F(Cened2008Esporta, UnFileEsistenteSostituitoPerIntero) {
    {
        QFile vecchio(File("Casa - CENED - ZONA 1.xml"));
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write(QByteArray(200000, 'x'));
    }
    const EsitoCened e = EsportaCened(1, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    const QByteArray b = Leggi(e.file);
    EXPECT_TRUE(b.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<dataroot>\r\n"));
    EXPECT_TRUE(b.endsWith("</Allegato_E>\r\n</dataroot>\r\n\r\n"));
    EXPECT_FALSE(b.contains("xxx"));
    EXPECT_EQ(Contenuto(), QStringList{QStringLiteral("Casa - CENED - ZONA 1.xml")});
}

TEST_F(Cened2008Esporta, ValoriMancantiVuotiValidiEDetti) {
    Esegui("UPDATE Calcoli SET VAR_TEMP_X_SIT_AMB=NULL, COMMITTENTE=?", {QStringLiteral("Bianchi\u0001 & Rossi")});
    Esegui("UPDATE Dati_Comune SET Provincia='XX'");
    Esegui("DELETE FROM RT_Profess WHERE TipoProf='RT_DirIso'");
    Esegui("UPDATE Dati_Edificio SET CATEG_DPR412=NULL");
    const EsitoCened e = EsportaCened(1, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    const QByteArray b = Leggi(e.file);
    EXPECT_TRUE(b.contains("<provincia></provincia>\r\n"));
    EXPECT_TRUE(b.contains("<Direttore_lavori></Direttore_lavori>\r\n"));
    EXPECT_TRUE(b.contains("<Intestatario>Bianchi &amp; Rossi</Intestatario>\r\n"));  // control character left out
    EXPECT_TRUE(b.contains("<destinazione_uso>\r\n<id></id>\r\n"));
    EXPECT_TRUE(b.contains("<contesto>\r\n<id></id>\r\n<Descrizione></Descrizione>\r\n"));
    EXPECT_EQ(Convalida(e.file), QString());
    for (const char* campo : {"provincia", "Direttore_lavori", "destinazione_uso", "contesto", "testi"})
        EXPECT_TRUE(Avvisato(e, campo)) << campo;
    for (const Avviso& a : e.avvisi) EXPECT_EQ(a.dove, QStringLiteral("Zona 1"));

    // Without the climate archive the province is left empty and the user told why.
    const EsitoCened senza = EsportaCened(1, uscita(), FonteCened{job, nullptr, QStringLiteral("Casa")});
    ASSERT_TRUE(senza.riuscita);
    bool detto = false;
    for (const Avviso& a : senza.avvisi) detto = detto || a.motivo.startsWith(QStringLiteral("archivio climatico non disponibile"));
    EXPECT_TRUE(detto);
}

TEST_F(Cened2008Esporta, CaldaiaDellEdificioSenzaDatiVuotaEDetta) {
    // The empty job ships a boiler row and a heat-pump row for the building without data: the
    // file leaves their values empty (never 0) and names each, and it still validates.
    Esegui("UPDATE Caldaia SET TIPO_COMBU=NULL, TIPO_CAL_CA=NULL, AMBI_INSTA=NULL, STATO_CT=NULL, CARATT_GEN_CA=NULL, "
           "PNF_CA=NULL, PE_BR_CA=NULL, PPO=NULL, PD_CA=NULL, PFBS_CA=NULL, PF_CA=NULL WHERE ID_ZONA=0");
    Esegui("UPDATE Pompa_Calore SET ELETTR_CHIMICA=NULL, COPE=NULL, COPT=NULL, TEMP_RIF=NULL WHERE ID_ZONA=0");
    const EsitoCened e = EsportaCened(0, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    const QByteArray b = Leggi(e.file);
    for (const char* riga : {"<sc1_1_eta_generatore></sc1_1_eta_generatore>\r\n",
                             "<sc1_1_potenza_termica_nominale_focolare_generatore></sc1_1_potenza_termica_nominale_focolare_generatore>\r\n",
                             "<sc1_1_perdita_termica_nominale_camino_bruciatore_acceso></sc1_1_perdita_termica_nominale_camino_bruciatore_acceso>\r\n",
                             "<sc1_3_tipo_generatore>0</sc1_3_tipo_generatore>\r\n",
                             "<sc1_3_coefficiente_effetto_utile_temp_est_nominale></sc1_3_coefficiente_effetto_utile_temp_est_nominale>\r\n",
                             "<combustibile></combustibile>\r\n", "<Peso_generatore></Peso_generatore>\r\n"})
        EXPECT_TRUE(b.contains(riga)) << riga;
    EXPECT_EQ(Convalida(e.file), QString());
    for (const char* campo : {"sc1_1_eta_generatore", "sc1_1_tipo_generatore", "sc1_1_installazione_generatore",
                              "sc1_1_potenza_termica_nominale_focolare_generatore", "sc1_1_perdite_attraverso_mantello",
                              "sc1_3_coefficiente_effetto_utile_temp_est_nominale", "sc1_3_temperatura_esterna_nominale",
                              "combustibile", "Peso_generatore"})
        EXPECT_TRUE(Avvisato(e, campo)) << campo;
    const QString m = MessaggioEsportazione(uscita(), {e}, QStringLiteral("Casa"));
    EXPECT_TRUE(m.contains(QStringLiteral("  sc1_1_potenza_termica_nominale_focolare_generatore: 1"))) << m.toStdString();
    EXPECT_TRUE(QString::fromUtf8(Leggi(File("Casa - CENED - Dati mancanti.txt")))
                    .contains(QStringLiteral("Edificio, sc1_1_potenza_termica_nominale_focolare_generatore: potenza al "
                                             "focolare: valore mancante, lasciato vuoto\r\n")));
}

TEST_F(Cened2008Esporta, CombustibileAcsMaiDescrittoVuotoEDetto) {
    // A plant row never described keeps the column's default TipoComb 0, which names no fuel
    // (nor does a code outside the fuel list): the hot-water fuel is left empty and named, not
    // written "0" (another fuel); a fuel of the list other than 1 and 4 is "0".
    const struct {
        const char* tipoComb;
        const char* atteso;
    } casi[] = {{"0", ""}, {"99", ""}, {"NULL", ""}, {"2", "0"}, {"1", "1"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipoComb);
        Esegui(QStringLiteral("UPDATE Rendimenti SET TipoComb=%1 WHERE ID_ZONA=1").arg(QString::fromLatin1(c.tipoComb)).toUtf8().constData());
        const EsitoCened e = EsportaCened(1, uscita(), Fonte());
        ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
        const QByteArray riga = QByteArray("<combustibile_acs>") + c.atteso + "</combustibile_acs>\r\n";
        EXPECT_TRUE(Leggi(e.file).contains(riga)) << riga.constData();
        EXPECT_EQ(Avvisato(e, "combustibile_acs"), *c.atteso == '\0');
        EXPECT_EQ(Convalida(e.file), QString());
    }
}

TEST_F(Cened2008Esporta, BagniDellEdificioSoloDaOgniZona) {
    // The building's bathrooms are its zones' (2 + 1 = 3: "3"); with zone 2's never entered
    // the sum is not known (never zone 1's 2 alone): left empty and named.
    EsitoCened e = EsportaCened(0, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    EXPECT_TRUE(Leggi(e.file).contains("<NumeroServizi>3</NumeroServizi>\r\n"));
    EXPECT_FALSE(Avvisato(e, "NumeroServizi"));
    Esegui("UPDATE Rendimenti SET Bagni=NULL WHERE ID_ZONA=2");
    e = EsportaCened(0, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    EXPECT_TRUE(Leggi(e.file).contains("<NumeroServizi></NumeroServizi>\r\n"));
    EXPECT_TRUE(Avvisato(e, "NumeroServizi"));
}

TEST_F(Cened2008Esporta, OgniInsiemeDiRigheLettoUnaVoltaPerEsportazione) {
    // The zones of one export share the job's general data, climate, archive and window rows:
    // the export asks the job for each query and values once, and writes what each zone's own
    // export writes.
    QStringList eseguite;
    sqlite3_trace_v2(
        job.Connessione(), SQLITE_TRACE_STMT,
        [](unsigned, void* c, void* p, void*) {
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
            const QString s = QString::fromUtf8(sql).trimmed();
            sqlite3_free(sql);
            if (s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive))
                static_cast<QStringList*>(c)->append(s);
            return 0;
        },
        &eseguite);
    const std::vector<EsitoCened> esiti = EsportaCenedLavoro(uscita(), Fonte());
    sqlite3_trace_v2(job.Connessione(), 0, nullptr, nullptr);
    ASSERT_EQ(esiti.size(), 2u);
    QStringList distinte = eseguite;
    distinte.removeDuplicates();
    EXPECT_GT(eseguite.size(), 20);
    EXPECT_EQ(eseguite.size(), distinte.size());
    const QByteArray zona1 = Leggi(esiti[0].file), zona2 = Leggi(esiti[1].file);
    ASSERT_TRUE(EsportaCened(1, uscita(), Fonte()).riuscita);
    ASSERT_TRUE(EsportaCened(2, uscita(), Fonte()).riuscita);
    EXPECT_EQ(zona1, Leggi(esiti[0].file));
    EXPECT_EQ(zona2, Leggi(esiti[1].file));
}

TEST_F(Cened2008Esporta, RendimentoAcsSoloConOgniMese) {
    // Zone 1's hot water at 90 % in every month: 0.900. With April never computed (its need
    // Null) the year's efficiency is not known, never the ratio of the other months (0.900
    // again, which would pass for the year's): left empty and named.
    EsitoCened e = EsportaCened(1, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    EXPECT_TRUE(Leggi(e.file).contains("<sc1_rendimento_sistema_generazione>0.900</sc1_rendimento_sistema_generazione>\r\n"));
    EXPECT_FALSE(Avvisato(e, "sc1_rendimento_sistema_generazione"));
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=1 AND MESE=4");
    e = EsportaCened(1, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    EXPECT_TRUE(Leggi(e.file).contains("<sc1_rendimento_sistema_generazione></sc1_rendimento_sistema_generazione>\r\n"));
    EXPECT_TRUE(Avvisato(e, "sc1_rendimento_sistema_generazione"));
    EXPECT_EQ(Convalida(e.file), QString());
}

// The reason the file gives for the generation efficiency left empty ("" when none).
QString MotivoRendimentoAcs(const EsitoCened& e) {
    for (const Avviso& a : e.avvisi)
        if (a.elemento == QLatin1String("sc1_rendimento_sistema_generazione")) return a.motivo;
    return {};
}

TEST_F(Cened2008Esporta, RendimentoAcsDellEdificioSoloDaOgniZona) {
    // One plant for the building whose zones have their own hot-water heaters ("Rc-Aa"): zone 1
    // needs 12 x 1000 MJ, zone 2 12 x 500, each at its conventional efficiency of 85 %, nothing
    // renewable: U = 18000 MJ, P = 18000 / 85 %, the building's efficiency 0.850.
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0");
    Esegui("UPDATE Rendimenti SET ACS_CON_QP_RIN=0 WHERE ID_ZONA>0");
    const auto rendimento = [&](const char* valore) {
        return QByteArray("<sc1_rendimento_sistema_generazione>") + valore + "</sc1_rendimento_sistema_generazione>\r\n";
    };
    EsitoCened e = EsportaCened(0, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    EXPECT_TRUE(Leggi(e.file).contains(rendimento("0.850")));
    EXPECT_EQ(MotivoRendimentoAcs(e), QString());
    // Zone 2 computed without its conventional efficiency (RendConv 0, never entered): the
    // ratio over zone 1 alone would be 18000 / (12000 / 85 %) = 127.5 %, written 1.000. The
    // building's efficiency is known only from every zone: left empty and named.
    // The notice names the input and its zone.
    Esegui("UPDATE Rendimenti SET RendConv=0 WHERE ID_ZONA=2");
    e = EsportaCened(0, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    EXPECT_TRUE(Leggi(e.file).contains(rendimento("")));
    EXPECT_EQ(MotivoRendimentoAcs(e), QStringLiteral("rendimento di generazione dell'acqua calda non calcolato (rendimento "
                                                     "convenzionale (RendConv) della zona con ID 2 mancante): lasciato vuoto"));
    EXPECT_EQ(Convalida(e.file), QString());
    // Zone 2 electric (fuel code 8): its conventional efficiency is taken over the building's
    // ETA_SEN, which the building's row does not hold.
    const QVariant combustibile = db::LeggiValore(job, QStringLiteral("SELECT TipoComb FROM Rendimenti WHERE ID_ZONA=2"));
    Esegui("UPDATE Rendimenti SET RendConv=85, TipoComb=8 WHERE ID_ZONA=2");
    Esegui("UPDATE Rendimenti SET ETA_SEN=NULL WHERE ID_ZONA=0");
    e = EsportaCened(0, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    EXPECT_TRUE(Leggi(e.file).contains(rendimento("")));
    EXPECT_EQ(MotivoRendimentoAcs(e), QStringLiteral("rendimento di generazione dell'acqua calda non calcolato (rendimento del "
                                                     "sistema elettrico (ETA_SEN) dell'edificio mancante, per la zona elettrica "
                                                     "con ID 2): lasciato vuoto"));
    Esegui("UPDATE Rendimenti SET TipoComb=? WHERE ID_ZONA=2", {combustibile});
    // Zone 2 with its efficiency but without monthly rows: its year is not known, nor is the
    // building's (never zone 1's 12000 / (12000 / 85 %) = 0.850): left empty and named.
    Esegui("UPDATE Rendimenti SET RendConv=85 WHERE ID_ZONA=2");
    Esegui("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA=2");
    e = EsportaCened(0, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    EXPECT_TRUE(Leggi(e.file).contains(rendimento("")));
    EXPECT_EQ(MotivoRendimentoAcs(e), QStringLiteral("rendimento di generazione dell'acqua calda non calcolato (fabbisogno "
                                                     "mensile (Qhsan) della zona con ID 2 non calcolato): lasciato vuoto"));
}

TEST_F(Cened2008Esporta, RendimentoAcsSenzaFabbisognoDetto) {
    // Zone 1 known to need no hot water (every month's need 0): there is nothing to produce
    // and no efficiency; the leaf stays empty and the notice says why, not that it was never
    // computed.
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=0, QpAcs=0 WHERE ID_ZONA=1");
    const EsitoCened e = EsportaCened(1, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    EXPECT_TRUE(Leggi(e.file).contains("<sc1_rendimento_sistema_generazione></sc1_rendimento_sistema_generazione>\r\n"));
    EXPECT_EQ(MotivoRendimentoAcs(e),
              QStringLiteral("nessuna energia da produrre per l'acqua calda: rendimento di generazione non applicabile, "
                             "lasciato vuoto"));
    EXPECT_EQ(Convalida(e.file), QString());
}

TEST_F(Cened2008Esporta, RecuperoDellEdificioSoloDaOgniVolume) {
    // The building's heat recovery is its volumes' mean: 0.5 and 0.7 give 0.60; with the second
    // volume's never entered the mean is not known (never the first's 0.50 alone): left empty
    // and named.
    Esegui("INSERT INTO Volumi (NR_EDIFICIO, NR_VOLUME, NR_APPARTAMENTI, ETA_RECUPERATORE) VALUES (1, 2, 2, 0.7)");
    EsitoCened e = EsportaCened(0, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    EXPECT_TRUE(Leggi(e.file).contains("<sc2_1_efficienza_recuperatore_calore>0.60</sc2_1_efficienza_recuperatore_calore>\r\n"));
    EXPECT_FALSE(Avvisato(e, "sc2_1_efficienza_recuperatore_calore"));
    Esegui("UPDATE Volumi SET ETA_RECUPERATORE=NULL WHERE NR_VOLUME=2");
    e = EsportaCened(0, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    EXPECT_TRUE(Leggi(e.file).contains("<sc2_1_efficienza_recuperatore_calore></sc2_1_efficienza_recuperatore_calore>\r\n"));
    EXPECT_TRUE(Avvisato(e, "sc2_1_efficienza_recuperatore_calore"));
}

TEST_F(Cened2008Esporta, SuperficiDiGruppoSoloDaOgniRiga) {
    // Zone 1 holds window F1 south (2.16 m²) and module W1 south (3.6 m²). A second south row of
    // each whose area was never computed leaves the group's area unknown, never the first row's
    // alone: the leaf empty and named, the file still valid.
    struct Caso {
        const char* tipo;
        long elemento;
        const char* foglia;
    };
    for (const Caso& c : {Caso{"F", 1, "Superficie_totale"}, Caso{"W", 1, "Superficie"}}) {
        SCOPED_TRACE(c.tipo);
        Esegui("DELETE FROM Prospetti_Locali WHERE PROGR=100");
        EsitoCened e = EsportaCened(1, uscita(), Fonte());
        ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
        const QByteArray vuota = QByteArray("<") + c.foglia + "></" + c.foglia + ">\r\n";
        EXPECT_FALSE(Leggi(e.file).contains(vuota));
        EXPECT_FALSE(Avvisato(e, c.foglia));
        Esegui("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
               "VALUES (1, 100, ?, ?, NULL, 'S')",
               {QString::fromLatin1(c.tipo), qlonglong(c.elemento)});
        e = EsportaCened(1, uscita(), Fonte());
        ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
        EXPECT_TRUE(Leggi(e.file).contains(vuota));
        EXPECT_TRUE(Avvisato(e, c.foglia));
        EXPECT_EQ(Convalida(e.file), QString());
    }
}

// A full disk refuses the first file: the run stops there, the other zones are not tried, and
// the end message says it once, in a few lines. The disk fills up through the process's own
// limit on the size of the files it writes (the kernel then refuses a write with EFBIG, which
// the program takes for a full disk as it takes ENOSPC): no mounting, no rights needed.
TEST_F(Cened2008Esporta, DiscoPienoFermaLEsportazioneEUnSoloMessaggioBreve) {
    ASSERT_TRUE(QDir().mkpath(uscita()));
    std::vector<EsitoCened> esiti;
    {
        const test::LimiteDimensioneFile pieno(512);
        esiti = EsportaCenedLavoro(uscita(), Fonte());
    }
    ASSERT_EQ(esiti.size(), 1u);
    EXPECT_FALSE(esiti[0].riuscita);
    EXPECT_EQ(esiti[0].numeroErrore, err::DiscoPieno);
    EXPECT_EQ(esiti[0].nonTentate, 1u);
    const QString m = MessaggioEsportazione(uscita(), esiti, QStringLiteral("Casa"));
    EXPECT_EQ(m, QStringLiteral("Nessun file XML esportato.\r\n\r\nFile non esportati:\r\nZona 1: impossibile scrivere il file \"") +
                     QDir::toNativeSeparators(File("Casa - CENED - ZONA 1.xml")) +
                     QStringLiteral("\": Disco pieno\r\nEsportazione interrotta: un'altra zona non \u00e8 stata esportata."));
    // Nothing is left in the folder, not even the refused file's beginning.
    EXPECT_TRUE(Contenuto().isEmpty()) << Contenuto().join(QLatin1Char('|')).toStdString();
}

TEST_F(Cened2008Esporta, SoloLettura) {
    // The export writes nothing into the job.
    const auto conta = [&] {
        return db::LeggiNumero(job, db::Istruzione(QStringLiteral("SELECT total_changes()")));
    };
    const double prima = conta();
    ASSERT_TRUE(EsportaCened(1, uscita(), Fonte()).riuscita);
    EXPECT_EQ(conta(), prima);
}

} // namespace
} // namespace bv::cened2008
