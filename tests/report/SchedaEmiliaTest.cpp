// The data sheet of the Emilia-Romagna 2010 certificate on the three-zone verification job
// made from the staged master (NormaL 6): the whole line list of zone 2 against a golden list
// worked out by hand from the job, the lines that tell the building and the zones apart, the
// cases of the sheet (no volume, DHW limit not required, no improvements, a role without
// anyone, an index not known), and the three zones' sheets written through the line
// templates and read back through LibreOffice.
#include "common/LetturaPdf.h"
#include "RelazioneFixture.h"

#include "platform/num/Formato.h"
#include "report/relazione/AttestatoEmilia.h"
#include "report/relazione/AvvioRelazione.h"
#include "report/relazione/SchedaEmilia.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace bv;
using namespace bv::test;

namespace {

using G = GenereRigaSchedaEmRom;

class SchedaEmilia : public RelazioneTest {
protected:
    void SetUp() override {
        RelazioneTest::SetUp();
        if (HasFatalFailure()) return;
        Esegui("UPDATE Calcoli SET NormaL=6");
        Esegui("UPDATE Rendimenti SET Metodologia_Uni='UNI/TS 11300' WHERE ID_ZONA=0");
        Esegui("UPDATE Rendimenti SET NL_RT_Catasto='Foglio 12, mappale 3 (l''ala sud)', NL_CR_Origine='Rilievo sul posto', "
               "NL_CR_TipoEd='Edificio in linea' WHERE ID_ZONA=2");
        Esegui("UPDATE Ris_Zone_CCR SET QH=360 WHERE ID_ZONA=2");
        Esegui("UPDATE Dati_Edificio SET NL_Costruttore='Costruzioni D''Amico S.p.A.'");
        Esegui("UPDATE RT_Generale SET NL_BACS='Classe C', \"E1-5_Sistemi_distribuzione\"='Tubazioni coibentate', "
               "\"E1-3_Sistemi_termoregolazione\"='Valvole termostatiche', E6_Terminali_erogaz_tipo='Radiatori', "
               "\"E1-8_Sistemi_produzione_ACS\"='Caldaia combinata', A5_Conc_edilizia_num='123/2010', "
               "A5_Conc_edilizia_data='15/03/2010'");
        Esegui("INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome) VALUES ('NL_CERT', 'Ing.', 'Dell''Acqua', 'Marco')");
        Esegui("INSERT INTO RT_Raccom (ID_ZONA, Tipo, Descr, TempoRit, Energia, CoeffCO2) "
               "VALUES (2, 0, 'Isolamento dell''involucro', 8.5, 12.5, 0.2014)");
        Ricarica();
    }
    QList<RigaSchedaEmRom> Righe(long zona) { return RigheSchedaEmRom(DatiSchedaEmRomLavoro(*sessione, zona)); }
    static QString Valore(const QList<RigaSchedaEmRom>& righe, const QString& titolo) {
        for (const RigaSchedaEmRom& r : righe)
            if (r.titolo == titolo) return r.valore;
        return QStringLiteral("<assente>");
    }
};

std::string Mostra(const RigaSchedaEmRom& r) {
    const char* g = r.genere == G::Titolo ? "T" : r.genere == G::Valore ? "V" : r.genere == G::Testo ? "M" : "-";
    return std::string(g) + " | " + r.titolo.toStdString() + " | " + r.valore.toStdString() + " | " + r.unita.toStdString();
}

// Zone 2 "Uffici", E.2, of the verification job, worked out by hand (Italian notation, values
// not known "n.d."):
//   V 500 m3, SU 120 m2, S 300 m2: S/V = 300 / 500 = 0.60.
//   E.2 is reckoned per m3 of gross volume (500): EPinv = QSTOT_CCR 9000 MJ / 3.6 / 500 = 5.00;
//   EPacs = 12 months x 500 MJ / 0.90 = 6666.67 MJ / 3.6 / 500 = 3.70; EP (heating and hot
//   water, as the certificate) (9000 + 6666.67) / 3.6 / 500 = 8.70; limit of DLgs 311/06 Allegato C from 2010, zone E, 2404 GG, S/V 0.6, per
//   m3: t = (2404 - 2100) / 900 = 0.337778, 9.6 + 3.1 t = 10.647111 and 22.5 + 8.5 t =
//   25.371111, s = 0.4 / 0.7: 19.06. The zone's intervention (national 11, under the 2010 rule)
//   requires none of the checks 1, 2 and 5, so the DHW limit reads "NR". Class per m3:
//   8 < 8.70 <= 16: "B".
//   Useful heating need 12 x 360 MJ = 4320 / 3.6 = 1200.00 kWh; DHW need 12 x 500 = 6000 MJ /
//   3.6 = 1666.67 kWh; no summer day computed: the summer need and index "n.d."; renewable
//   energy: none of the hot water from renewables (QpAcs 0) and no renewable energy of the
//   generator (QpRinn of its months): 0.00.
//   Envelope of room 2: walls M1 alone (M3 is a partition toward N): 0.30; roof S1 0.28; floor
//   P1 0.33 (toward ground); windows: F1 1.9 alone (F2 is an inner transom toward a heated
//   space, boundary N, left out of the means like M3): 1.90.
//   Generator kind 5, Pn 12 kW, ETAu_100_CAL 97 %; the job names no boiler row, so the fuel is
//   not known (empty); own plant serving the hot water ("Ra+Aa"): the generator lines again.
//   The recommendation: 8.5 years, 12.50 kWh/m2, 0.201 kg/kWh, 120 x 12.5 x 0.2014 = 302.1 kg.
TEST_F(SchedaEmilia, Zone2LinesMatchTheGoldenList) {
    const QString m3 = QStringLiteral("kWh/m³");
    const QString w = QStringLiteral("W/m²K");
    const QList<RigaSchedaEmRom> attese = {
        {G::Titolo, "ZONA: Uffici", "", ""},
        {G::Titolo, "Dati identificativi dell'immobile o dell'unità immobiliare", "", ""},
        {G::Testo, "Comune", "CANTÙ", ""},
        {G::Testo, "Provincia", "CO", ""},
        {G::Testo, "Indirizzo", "Via dell'Università 12", ""},
        {G::Testo, "Proprietario (committente)", "Società Edilizia L'Aquila S.r.l.", ""},
        {G::Valore, "Destinazione d’uso", "E.2", ""},
        {G::Testo, "Dati catastali", "Foglio 12, mappale 3 (l'ala sud)", ""},
        {G::Testo, "Attestato riferito a", "Singola unità immobiliare", ""},
        {G::FineSezione, "", "", ""},
        {G::Titolo, "Dati generali", "", ""},
        {G::Valore, "Zona climatica", "E", ""},
        {G::Valore, "Gradi giorno", "2404", ""},
        {G::Valore, "Volume lordo riscaldato (V)", "500,00", "m³"},
        {G::Valore, "Superficie utile energetica", "120,00", "m²"},
        {G::Valore, "Superficie disperdente totale (S)", "300,00", "m²"},
        {G::Valore, "Rapporto S/V", "0,60", "m-¹"},
        {G::FineSezione, "", "", ""},
        {G::Titolo, "Dati di base e determinazione della classe energetica", "", ""},
        {G::Testo, "Tecnici qualificati", "Ing. Dell'Acqua Marco", ""},
        {G::Testo, "Metodologia di calcolo adottata", "UNI/TS 11300", ""},
        {G::Testo, "Origine dei dati di base utilizzati per il calcolo dell'indice EP", "Rilievo sul posto", ""},
        {G::Testo, "Software utilizzato", "Bv410", ""},
        {G::Testo, "Data di validazione del software", "Non dichiarata", ""},
        {G::Testo, "Numero di validazione del software", "Non dichiarato", ""},
        {G::FineSezione, "", "", ""},
        {G::Titolo, "Indici specifici di prestazione energetica (energia primaria)", "", ""},
        {G::Valore, "Indice di prestazione energetica per la climatizzazione invernale (EPinv)", "5,00", m3},
        {G::Valore, "Indice di prestazione energetica per ACS (EPacs)", "3,70", m3},
        {G::Valore, "Prestazione energetica totale EPinv+ EPacs (se generatore combinato)", "8,70", m3},
        {G::Valore, "Limite prestazione energetica per la climatizzazione invernale (EPinv-lim)", "19,06", m3},
        {G::Valore, "Limite prestazione energetica per ACS (EPacs-lim)", "NR", ""},
        {G::Valore, "Classe energetica", "B", ""},
        {G::FineSezione, "", "", ""},
        {G::Titolo, "Caratteristiche energetiche", "", ""},
        {G::Valore, "Fabbisogno di energia termica utile per la climatizzazione invernale", "1200", "kWh/anno"},
        {G::Valore, "Fabbisogno di energia termica utile per la climatizzazione estiva", "n.d.", "kWh/anno"},
        {G::Valore, "Indice di prestazione energetica dell'involucro edilizio in regime estivo", "n.d.", "kWh/m²"},
        {G::Valore, "Quantità di energia prodotta da fonti energetiche rinnovabili", "0", "kWh/anno"},
        {G::Valore, "Fabbisogno di energia termica utile per la produzione di ACS", "1667", "kWh/anno"},
        {G::FineSezione, "", "", ""},
        {G::Titolo, "Caratteristiche specifiche del sistema Edificio/Impianti", "", ""},
        {G::Testo, "Tipologia edilizia", "Edificio in linea", ""},
        {G::Valore, "Chiusure verticali opache - Trasmittanza U", "0,30", w},
        {G::Valore, "Chiusure verticali opache - Trasmittanza media", "0,30", w},
        {G::Valore, "Chiusure di copertura opache - Trasmittanza U", "0,28", w},
        {G::Valore, "Chiusure di copertura opache - Trasmittanza media", "0,28", w},
        {G::Valore, "Chiusure di basamento opache - Trasmittanza U", "0,33", w},
        {G::Valore, "Chiusure di basamento opache - Trasmittanza media", "0,33", w},
        {G::Valore, "Chiusure trasparenti - Trasmittanza U", "1,90", w},
        {G::Valore, "Chiusure di trasparenti - Trasmittanza media", "1,90", w},
        {G::Testo, "Sistema di controllo e regolazione (BACS)", "Classe C", ""},
        {G::FineSezione, "", "", ""},
        {G::Titolo, "Caratteristiche del sistema Edificio/Impianti invernale", "", ""},
        {G::Testo, "Sistema di generazione", "Caldaia a condensazione", ""},
        {G::Testo, "Alimentato con", "n.d.", ""}, // no fuel in the job
        {G::Valore, "Potenza", "12,00", "kW"},
        {G::Valore, "Rendimento o COP", "97,0", "%"},
        {G::Testo, "Sistema di distribuzione", "Tubazioni coibentate", ""},
        {G::Testo, "Sistema di regolazione", "Valvole termostatiche", ""},
        {G::Testo, "Sistema di emissione", "Radiatori", ""},
        {G::FineSezione, "", "", ""},
        {G::Titolo, "Caratteristiche del sistema Edificio/Impianti acqua calda sanitaria", "", ""},
        {G::Testo, "Sistema di generazione", "Caldaia combinata", ""},
        {G::Testo, "Alimentato con", "n.d.", ""}, // no fuel in the job
        {G::Valore, "Potenza", "12,00", "kW"},
        {G::Valore, "Rendimento o COP", "97,0", "%"},
        {G::FineSezione, "", "", ""},
        {G::Titolo, "Riferimento caratteristiche intervento edilizio", "", ""},
        {G::Testo, "Tipo di intervento", "", ""},
        {G::Valore, "Titolo abilitativo n°", "123/2010", ""},
        {G::Valore, "del", "15/03/2010", ""},
        {G::FineSezione, "", "", ""},
        {G::Titolo, "Dati identificativi dei progettisti", "", ""},
        {G::Testo, "Progettista architettonico", "-", ""},
        {G::Testo, "Progettista impianti", "-", ""},
        {G::Testo, "Direttore dei lavori architettonico", "-", ""},
        {G::Testo, "Direttore dei lavori impianti", "-", ""},
        {G::Testo, "Costruttore", "Costruzioni D'Amico S.p.A.", ""},
        {G::FineSezione, "", "", ""},
        {G::Titolo, "Interventi migliorativi", "", ""},
        {G::Testo, "Descrizione intervento", "Isolamento dell'involucro", ""},
        {G::Valore, "Tempo di ritorno stimato", "8,5", "anni"},
        {G::Valore, "Energia primaria risparmiata", "12,50", "kWh/m²"},
        {G::Valore, "Fattore di conversione CO2", "0,201", "kg/kWh"},
        {G::Valore, "Emissione CO2 risparmiata", "302", "kg/anno"},
        {G::FineSezione, "", "", ""},
    };
    const QList<RigaSchedaEmRom> righe = Righe(2);
    const qsizetype n = std::max(righe.size(), attese.size());
    for (qsizetype i = 0; i < n; ++i) {
        const std::string a = i < attese.size() ? Mostra(attese[i]) : "<none>";
        const std::string r = i < righe.size() ? Mostra(righe[i]) : "<none>";
        EXPECT_EQ(r, a) << "line " << i + 1;
    }
}

// Zone 2 (E.2, per m3: V 500 m3, SU 120 m2) with summer days computed, 1800 MJ in each of
// June to August, and its generator's renewable energy 3000 each month:
//   summer need 5400 MJ / 3.6 = 1500.00 kWh; EPe = 5400 / 3.6 / 500 = 3.0 kWh/m3, on the sheet
//   per m2 of floor area 3.0 x 500 / 120 = 12.50 kWh/m2; renewable 12 x 3000 / 1000 = 36 MJ
//   (the generator's share), plus none of the hot water: 36 / 3.6 = 10.00 kWh.
TEST_F(SchedaEmilia, SummerAndRenewableLinesFromTheZonesResults) {
    Esegui("UPDATE Ris_Zone_CCR SET eGIORNO=CASE WHEN MESE IN (6, 7, 8) THEN 30 ELSE 0 END, "
           "eQh=CASE WHEN MESE IN (6, 7, 8) THEN 1800 ELSE 0 END, QpRinn=3000 WHERE ID_ZONA=2");
    Ricarica();
    const QList<RigaSchedaEmRom> righe = Righe(2);
    EXPECT_EQ(Valore(righe, QStringLiteral("Fabbisogno di energia termica utile per la climatizzazione estiva")),
              QStringLiteral("1500"));
    EXPECT_EQ(Valore(righe, QStringLiteral("Indice di prestazione energetica dell'involucro edilizio in regime estivo")),
              QStringLiteral("12,50"));
    EXPECT_EQ(Valore(righe, QStringLiteral("Quantità di energia prodotta da fonti energetiche rinnovabili")),
              QStringLiteral("10"));
}

// The hot-water need of zone 2 (12 x 500 MJ = 6000 / 3.6 = 1666.67 kWh, the golden list) is
// missing, never 0, when its months were never computed: all twelve QhIdeal Null (a new job),
// or one of them Null (a sum of eleven months is not the year's need). "NR" and the class
// carry no unit after them.
TEST_F(SchedaEmilia, HotWaterNeedNeverComputedIsMissing) {
    const QString titolo = QStringLiteral("Fabbisogno di energia termica utile per la produzione di ACS");
    for (const char* dove : {"MESE=12", "1=1"}) {
        SCOPED_TRACE(dove);
        Esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QhIdeal=500, Qhsan=500 WHERE ID_ZONA=2").toUtf8().constData());
        Esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QhIdeal=NULL, Qhsan=NULL WHERE ID_ZONA=2 AND %1").arg(QString::fromLatin1(dove))
                   .toUtf8().constData());
        Ricarica();
        const QList<RigaSchedaEmRom> righe = Righe(2);
        EXPECT_EQ(Valore(righe, titolo), QStringLiteral("n.d."));
        for (const RigaSchedaEmRom& r : righe) {
            if (r.titolo == QStringLiteral("Limite prestazione energetica per ACS (EPacs-lim)") ||
                r.titolo == QStringLiteral("Classe energetica")) {
                EXPECT_EQ(r.unita, QString()) << Mostra(r);
            }
        }
    }
}

// The heating need of a zone with one month never computed is not the sum of the other
// eleven: "n.d.". With every month at 3600 MJ it is 12 x 3600 / 3.6 = 12000 kWh.
TEST_F(SchedaEmilia, HeatingNeedWithAMonthNeverComputedIsMissing) {
    const QString titolo = QStringLiteral("Fabbisogno di energia termica utile per la climatizzazione invernale");
    Esegui("UPDATE Ris_Zone_CCR SET QH=3600 WHERE ID_ZONA=2");
    Ricarica();
    EXPECT_EQ(Valore(Righe(2), titolo), QStringLiteral("12000"));
    Esegui("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=2 AND MESE=1");
    Ricarica();
    EXPECT_EQ(Valore(Righe(2), titolo), QStringLiteral("n.d."));
}

// The building's sheet: no "ZONA: " heading, "Intero edificio", V, SU and S of the building
// (1500 m3, 400 m2, 900 m2: S/V 0.60); zones 1 and 3 (E.1 (1), per m2: heating and hot water
// (50400 + 12 x 1000 / 0.9) / 3.6 / 280 = 63.23, class "C" as 60 < 63.23 <= 90, where the
// heating alone, 50.00, would be "B") under their own heading; zone 1 has no improvements, so
// no "Interventi migliorativi" at all.
TEST_F(SchedaEmilia, BuildingAndZonesApart) {
    const QList<RigaSchedaEmRom> edificio = Righe(0);
    ASSERT_FALSE(edificio.isEmpty());
    EXPECT_EQ(edificio.front().titolo, QStringLiteral("Dati identificativi dell'immobile o dell'unità immobiliare"));
    EXPECT_EQ(Valore(edificio, QStringLiteral("Attestato riferito a")), QStringLiteral("Intero edificio"));
    EXPECT_EQ(Valore(edificio, QStringLiteral("Volume lordo riscaldato (V)")), QStringLiteral("1500,00"));
    EXPECT_EQ(Valore(edificio, QStringLiteral("Superficie utile energetica")), QStringLiteral("400,00"));
    EXPECT_EQ(Valore(edificio, QStringLiteral("Superficie disperdente totale (S)")), QStringLiteral("900,00"));
    EXPECT_EQ(Valore(edificio, QStringLiteral("Rapporto S/V")), QStringLiteral("0,60"));
    for (long zona : {1L, 3L}) {
        const QList<RigaSchedaEmRom> r = Righe(zona);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r.front().titolo, zona == 1 ? QStringLiteral("ZONA: Appartamenti dell'ala nord")
                                              : QStringLiteral("ZONA: Zona 3 - attivit\u00e0 commerciali"));
        EXPECT_EQ(Valore(r, QStringLiteral("Prestazione energetica totale EPinv+ EPacs (se generatore combinato)")),
                  QStringLiteral("63,23"));
        EXPECT_EQ(Valore(r, QStringLiteral("Classe energetica")), QStringLiteral("C"));
        EXPECT_EQ(Valore(r, QStringLiteral("Interventi migliorativi")), QStringLiteral("<assente>"));
        EXPECT_EQ(r.back().genere, G::FineSezione);
    }
}

// One index and one class per zone in every document of rule 6: the data sheet, the header of
// page 11 and the certificate's placeholders. By hand: zones 1 and 3, per m2 of 280:
// (50400 + 12 x 1000 / 0.9) / 3.6 / 280 = 63.23, "C"; zone 2, per m3 of 500: (9000 + 12 x
// 500 / 0.9) / 3.6 / 500 = 8.70, "B". Zone 3 with a month of hot water never computed: "n.d."
// everywhere, and page 11 says why.
TEST_F(SchedaEmilia, EveryDocumentGivesTheSameIndexAndClass) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    struct CasoZona {
        long zona;
        const char* ep;
        const char* classe;
    };
    const auto controlla = [&](const CasoZona& c) {
        SCOPED_TRACE(c.zona);
        const QList<RigaSchedaEmRom> righe = Righe(c.zona);
        EXPECT_EQ(Valore(righe, QStringLiteral("Prestazione energetica totale EPinv+ EPacs (se generatore combinato)")),
                  QString::fromLatin1(c.ep));
        EXPECT_EQ(Valore(righe, QStringLiteral("Classe energetica")), QString::fromLatin1(c.classe));
        EXPECT_EQ(ClasseAttestatoEmRom(risultati::LeggiLavoroCalcolato(p->Job()), c.zona).Testo(), QString::fromLatin1(c.classe));
        sessione->Stato.TipoRelazione = 6;
        sessione->Stato.RsZona = RecordDati({QStringLiteral("ID_ZONA")}, {QVariant::fromValue<qlonglong>(c.zona)});
        for (const auto& [nome, atteso] : {std::pair{"RE.EpTot", c.ep}, std::pair{"CL.ClasseEn", c.classe}}) {
            QString n = QString::fromLatin1(nome);
            bool formatta = true;
            EXPECT_EQ(sessione->RtfSubstLink_RT(n, formatta), QString::fromLatin1(atteso)) << nome;
        }
    };
    for (const CasoZona& c : {CasoZona{1, "63,23", "C"}, CasoZona{2, "8,70", "B"}, CasoZona{3, "63,23", "C"}}) controlla(c);
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=3 AND MESE=12");
    Ricarica();
    controlla(CasoZona{3, "n.d.", "n.d."});
    EXPECT_TRUE(ClasseAttestatoEmRom(risultati::LeggiLavoroCalcolato(p->Job()), 3).motivo.contains(QStringLiteral("acqua calda sanitaria")));
}

// The cases of the sheet on a record made by hand: a volume of 0 gives S/V 0,00; the DHW limit
// not required reads "NR"; an index not known gives no class ("n.d."), never one from 0; a
// saving over an area not known is "n.d."; two professionals of a role give two lines.
TEST(SchedaEmiliaCasi, LinesOfTheEdgeCases) {
    DatiSchedaEmRom d;
    d.idZona = 4;
    d.volume = 0;
    d.superficieDisperdente = 250;
    d.limiteAcsRichiesto = false;
    d.epAcsLimite = 3.0;
    d.progettistiArchitettonici = {QStringLiteral("Arch. Rossi Anna"), QStringLiteral("Ing. D'Angelo Luca")};
    RaccomandazioneEmRom r;
    r.descrizione = QStringLiteral("Cappotto");
    r.energia = 10;
    r.fattoreCO2 = 0.2649;
    d.raccomandazioni = {r};
    const QList<RigaSchedaEmRom> l = RigheSchedaEmRom(d);
    const auto valore = [&](const char* t) {
        for (const RigaSchedaEmRom& x : l)
            if (x.titolo == QString::fromUtf8(t)) return x.valore;
        return QStringLiteral("<assente>");
    };
    EXPECT_EQ(valore("Rapporto S/V"), QStringLiteral("0,00"));
    EXPECT_EQ(valore("Limite prestazione energetica per ACS (EPacs-lim)"), QStringLiteral("NR"));
    EXPECT_EQ(valore("Classe energetica"), QStringLiteral("n.d."));
    EXPECT_EQ(valore("Prestazione energetica totale EPinv+ EPacs (se generatore combinato)"), QStringLiteral("n.d."));
    EXPECT_EQ(valore("Emissione CO2 risparmiata"), QStringLiteral("n.d."));
    int architetti = 0;
    for (const RigaSchedaEmRom& x : l)
        if (x.titolo == QStringLiteral("Progettista architettonico")) ++architetti;
    EXPECT_EQ(architetti, 2);
    // Per m3: the units follow.
    d.perVolume = true;
    for (const RigaSchedaEmRom& x : RigheSchedaEmRom(d)) {
        if (x.titolo.startsWith(QStringLiteral("Indice di prestazione energetica per la climatizzazione invernale"))) {
            EXPECT_EQ(x.unita, QStringLiteral("kWh/m³"));
        }
    }
}

// The three zones' sheets through line templates made here, one page each, read back through
// LibreOffice: headings, labels, values and units; the engine prints an apostrophe of the
// job's texts as the typographic one (U+2019).
TEST_F(SchedaEmilia, ThreeZoneSheetsReadBackThroughLibreOffice) {
    if (!test::StrumentiPdf().Pronti()) GTEST_SKIP() << "soffice or pdftotext not installed";
    QTemporaryDir modelli;
    ASSERT_TRUE(modelli.isValid());
    const auto modello = [&](const char* nome, const QByteArray& testo) {
        QFile f(modelli.filePath(QString::fromLatin1(nome) + QStringLiteral(".rpt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    };
    modello("O00_Head", "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20");
    modello("O01_Scheda", "\\pard\\plain\\f0\\fs24\\b\\'abLN.Titolo\\'bb\\b0\\par");
    modello("O10_ValS", "\\pard\\plain\\f0\\fs20 \\'abLN.Titolo\\'bb:\\'abLN.Valore\\'bb \\'abLN.UM\\'bb\\par");
    modello("O20_ValM", "\\pard\\plain\\f0\\fs20 \\'abLN.Titolo\\'bb:\\'abLN.Valore\\'bb\\par");
    QStringList sequenza;
    {
        AvvioRelazione avvio(*sessione, modelli.path(), {});
        ASSERT_TRUE(avvio.Avviata());
        ReportAddRpt(rtf, QStringLiteral("O00_Head"), true);
        for (long zona : {1L, 2L, 3L}) {
            if (zona > 1) ReportAdd(rtf, QByteArrayLiteral("\\pard\\page\\par"), true);
            RtfSchede_EmRom(*sessione, zona);
        }
        ReportAdd(rtf, QByteArrayLiteral("}"), true);
    }
    QFile f(rtf.PercorsoReport);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray documento = f.readAll();
    f.close();
    ASSERT_TRUE(documento.startsWith("{\\rtf1"));
    EXPECT_FALSE(documento.contains("\\'ab"));  // every placeholder resolved
    const QString cartella = p->dir.filePath(QStringLiteral("schede"));
    QDir().mkpath(cartella);
    const QString percorso = QDir(cartella).filePath(QStringLiteral("SchedeER.rtf"));
    QFile::remove(percorso);
    ASSERT_TRUE(QFile::copy(rtf.PercorsoReport, percorso));
    ASSERT_EQ(test::ConvertiInPdf({percorso}, cartella), QString());
    const QString pdf = QDir(cartella).filePath(QStringLiteral("SchedeER.pdf"));
    const QString letto = test::TestoPdf(pdf);
    const char* attesi[] = {
        "ZONA: Appartamenti dell’ala nord",
        "ZONA: Uffici",
        "ZONA: Zona 3 - attivit\u00e0 commerciali",
        "Comune: CANT\u00d9",
        "Proprietario (committente): Societ\u00e0 Edilizia L’Aquila S.r.l.",
        "Dati catastali: Foglio 12, mappale 3 (l’ala sud)",
        "Volume lordo riscaldato (V): 500,00 m\u00b3",
        "Rapporto S/V: 0,60 m-\u00b9",
        "Tecnici qualificati: Ing. Dell’Acqua Marco",
        "Prestazione energetica totale EPinv+ EPacs (se generatore combinato): 63,23 kWh/m\u00b2",
        "Prestazione energetica totale EPinv+ EPacs (se generatore combinato): 8,70 kWh/m\u00b3",
        "Classe energetica: C",
        "Classe energetica: B",
        "Fabbisogno di energia termica utile per la climatizzazione estiva: n.d. kWh/anno",
        "Costruttore: Costruzioni D’Amico S.p.A.",
        "Interventi migliorativi",
        "Descrizione intervento: Isolamento dell’involucro",
        "Emissione CO2 risparmiata: 302 kg/anno",
    };
    for (const char* a : attesi) EXPECT_TRUE(letto.contains(QString::fromUtf8(a))) << a << "\n" << letto.left(3000).toStdString();
    EXPECT_FALSE(letto.contains(QChar(0xab)));
    // A class has no unit: no dash after it.
    EXPECT_FALSE(letto.contains(QRegularExpression(QStringLiteral("Classe energetica: [A-G]\\+* -")))) << letto.toStdString();
    EXPECT_EQ(letto.count(QStringLiteral("Interventi migliorativi")), 1);  // zone 2 only
}

} // namespace

// The separate central hot-water generator (row -1) as the calculation reads it: with no kind
// typed it is its boiler, burning methane; with an electric heat pump typed it burns
// electricity, whatever its boiler row says. Before, the sheet printed "n.d." without a kind.
TEST_F(SchedaEmilia, TheSeparateHotWaterGeneratorsFuel) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=-1");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0");
    Esegui("DELETE FROM Rendimenti WHERE ID_ZONA=-1");
    Esegui("INSERT INTO Rendimenti (ID_ZONA, GEN_CON_ACS) VALUES (-1, 0)");
    Esegui("DELETE FROM Caldaia WHERE ID_ZONA=-1");
    Esegui("INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (-1, 3)");
    Esegui("DELETE FROM Pompa_Calore WHERE ID_ZONA=-1");
    Esegui("INSERT INTO Pompa_Calore (ID_ZONA, ELETTR_CHIMICA) VALUES (-1, 1)");
    Ricarica();
    const DatiSchedaEmRom d = DatiSchedaEmRomLavoro(*sessione, 2);
    ASSERT_EQ(d.acs, AcsSchedaEmRom::Separato);
    EXPECT_EQ(d.combustibileAcs, QStringLiteral("Metano"));
    Esegui("UPDATE Rendimenti SET GEN_SCELTO=3 WHERE ID_ZONA=-1");
    Ricarica();
    EXPECT_EQ(DatiSchedaEmRomLavoro(*sessione, 2).combustibileAcs, QStringLiteral("Energia elettrica"));
}
