// The recalculation of a job's structures: verdict codes, values written back, known
// transmittances, ground structures, the caller matrix, one transaction per recalculation,
// ground floors without their wall.

#include "envelope/VtiElabora.h"
#include "envelope/VtiClimaLavoro.h"
#include "shell/clsBvMain.h"

#include "envelope/support/LavoroVti.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

using namespace bv;
using namespace vtitest;

namespace {

// TeMediaInverno of the fixture's climate: (14 + 8 + 3.5 + 1.5 + 3.5 + 8 + 12) / 7.
constexpr double tInverno = 50.5 / 7.0;

// |Y12| of one homogeneous layer between two surface resistances (UNI EN ISO 13786):
// Z = Zse * Zlayer * Zsi, Y = -1 / Z12.
double yieUnoStrato(double d, double lambda, double rho, double c, double rsi, double rse) {
    using C = std::complex<double>;
    const double delta = std::sqrt(lambda * 86400.0 / (std::numbers::pi * rho * c * 1000.0));
    const C k = C(1, 1) * (d / delta);
    const C z11 = std::cosh(k);
    const C z12 = -delta / (2 * lambda) * (1.0 - C(0, 1)) * std::sinh(k);
    const C z21 = -lambda / delta * (1.0 + C(0, 1)) * std::sinh(k);
    // [1 -rse; 0 1] * [z11 z12; z21 z11] * [1 -rsi; 0 1], element 12.
    const C a11 = z11 - rse * z21;
    const C a12 = z12 - rse * z11;
    const C t12 = -rsi * a11 + a12;
    return 1.0 / std::abs(t12);
}

class VtiElaboraTest : public LavoroVti {
protected:
    bool aggiorna(std::optional<float>& t, bool a, bool b) { return AggiornaVti(motore, t, db(), a, b); }
    int messaggi() const { return static_cast<int>(ui.eventi(ui::EventoUi::Messaggio).size()); }
};

} // namespace

TEST(VerdettiTest, ChkVtiAndChkMassaCodes) {
    struct Caso {
        bool richiesta, calcolata, evaporazione, condensa, superficie;
        int atteso;
    };
    const Caso casi[] = {
        {false, true, true, true, true, 0},    // not asked
        {true, false, true, true, true, ChkVtiNonCalcolata}, // asked, nothing computed
        {true, true, true, true, true, 15},    // 1 + 8 + 4 + 2
        {true, true, true, true, false, 13},   // surface check failed
        {true, true, false, true, true, 7},    // condensate left in September
        {true, true, true, false, true, 11},   // more condensate than admissible
        {true, true, false, false, false, 1},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(VerdettoChkVTI(c.richiesta, c.calcolata, c.evaporazione, c.condensa, c.superficie), c.atteso);

    EXPECT_EQ(VerdettoChkMassa(true, true, 231), 3);
    EXPECT_EQ(VerdettoChkMassa(true, true, 230), 1); // the mass must exceed 230
    EXPECT_EQ(VerdettoChkMassa(false, true, 400), 0);
    // A mass not known: asked, no verdict, a code of its own.
    EXPECT_EQ(VerdettoChkMassa(true, true, std::nullopt), ChkMassaNonCalcolata);
    EXPECT_EQ(ChkMassaNonCalcolata % 2, 1);  // a check asked
    EXPECT_EQ(LeggiStatoMassa(ChkMassaNonCalcolata), StatoMassa::NonCalcolata);
    EXPECT_EQ(LeggiStatoMassa(1), StatoMassa::Negativa);
    EXPECT_EQ(LeggiStatoMassa(3), StatoMassa::Positiva);
    EXPECT_EQ(LeggiStatoMassa(0), StatoMassa::NonRichiesta);
    EXPECT_EQ(LeggiStatoMassa(QVariant()), StatoMassa::NonRichiesta);
    EXPECT_EQ(VerdettoChkMassa(true, false, 400), 0);

    const AspettoVerifica ok = ColoreVerifica(true, "POSITIVO", "NEGATIVO");
    const AspettoVerifica no = ColoreVerifica(false, "Completa", "Parziale");
    EXPECT_EQ(ok.Sfondo, 65280u);
    EXPECT_EQ(ok.Testo, "POSITIVO");
    EXPECT_EQ(no.Sfondo, 255u);
    EXPECT_EQ(no.Testo, "Parziale");
    EXPECT_EQ(IconaVerifica(true, "Verde", "Rosso").Tag, "v");
    EXPECT_EQ(IconaVerifica(false, "Verde", "Rosso").Chiave, "Rosso");
    EXPECT_EQ(IconaVerifica(false, "Verde", "Rosso").Tag, "x");
}

// What a stored check says, from the row's ChkVTI and MotivoVTI, and how the structure lists
// show it: one stored code per state, 1 a check judged that failed in every part.
TEST(VerdettiTest, ListIconOfTheHygrothermalCheck) {
    using S = StatoVti;
    const QVariant nullo;
    struct Caso {
        QVariant chk, motivo;
        S stato;
        const char* icona;
        const char* suggerimento; // the tooltip
        const char* testo;        // the words of the documents' tables
    };
    const Caso casi[] = {
        {nullo, nullo, S::NonRichiesta, "Grigio", "Verifica termoigrometrica non richiesta", "-"},
        {0, nullo, S::NonRichiesta, "Grigio", "Verifica termoigrometrica non richiesta", "-"},
        {15, nullo, S::Positiva, "Verde", "Verifica termoigrometrica positiva", "Positiva"},
        {13, nullo, S::Negativa, "Rosso", "Verifica termoigrometrica negativa: rischio di condensa superficiale", "Negativa"},
        {7, nullo, S::Negativa, "Rosso", "Verifica termoigrometrica negativa: evaporazione incompleta", "Negativa"},
        {1, nullo, S::Negativa, "Rosso",
         "Verifica termoigrometrica negativa: evaporazione incompleta, condensa superiore all'ammissibile, rischio di "
         "condensa superficiale",
         "Negativa"},
        {ChkVtiSenzaUmidita, "dati mancanti: Classe di concentrazione del vapore", S::NonVerificabile, "Giallo",
         "Verifica termoigrometrica non verificabile: dati mancanti: Classe di concentrazione del vapore",
         "Non verificabile (dati mancanti: Classe di concentrazione del vapore)"},
        {ChkVtiNonCalcolata, "trasmittanza nota, senza stratigrafia", S::NonVerificabile, "Giallo",
         "Verifica termoigrometrica non verificabile: trasmittanza nota, senza stratigrafia",
         "Non verificabile (trasmittanza nota, senza stratigrafia)"},
        {ChkVtiNonCalcolata, nullo, S::NonVerificabile, "Giallo",
         "Verifica termoigrometrica non verificabile: verifica non calcolata", "Non verificabile (verifica non calcolata)"},
        // A reason beside a judged code is not read.
        {15, "dati mancanti: Volume", S::Positiva, "Verde", "Verifica termoigrometrica positiva", "Positiva"},
        {2, nullo, S::NonVerificabile, "Giallo", "Verifica termoigrometrica non verificabile: esito registrato non riconosciuto",
         "Non verificabile (esito registrato non riconosciuto)"}, // no "asked" bit
        {19, nullo, S::NonVerificabile, "Giallo", "Verifica termoigrometrica non verificabile: esito registrato non riconosciuto",
         "Non verificabile (esito registrato non riconosciuto)"},
        {1.5, nullo, S::NonVerificabile, "Giallo", "Verifica termoigrometrica non verificabile: esito registrato non riconosciuto",
         "Non verificabile (esito registrato non riconosciuto)"},
    };
    for (const Caso& c : casi) {
        const VerdettoVti v = LeggiVerdettoVti(c.chk, c.motivo);
        const IconaElencoVti e = IconaChkVTI(v);
        const std::string caso = c.chk.toString().toStdString() + "/" + c.motivo.toString().toStdString();
        EXPECT_EQ(v.Stato, c.stato) << caso;
        EXPECT_EQ(e.Stato, c.stato) << caso;
        EXPECT_EQ(e.Icona, c.icona) << caso;
        EXPECT_EQ(e.Suggerimento, QString::fromUtf8(c.suggerimento)) << caso;
        EXPECT_EQ(v.Testo(), QString::fromUtf8(c.testo)) << caso;
    }
}

TEST_F(VtiElaboraTest, ListIconOfAWallWhoseInsideHumidityIsNotSet) {
    // The same wall of layers judged with its inside humidity set (50 %: computed, 13 as worked
    // out below) and with each criterion's input empty: the row stores the check not verifiable
    // with the input named, and the list shows it so, never "negativa".
    struct Caso {
        const char* altri;
        StatoVti stato;
        const char* suggerimento;
    };
    const Caso casi[] = {
        {"AumentoUmid=1, UmiditaCost=50", StatoVti::Negativa, "rischio di condensa superficiale"},
        {"AumentoUmid=0, ClasseConcVap=NULL", StatoVti::NonVerificabile, "Classe di concentrazione del vapore"},
        {"AumentoUmid=1, UmiditaCost=NULL", StatoVti::NonVerificabile, "Umidità relativa interna"},
        {"AumentoUmid=2, PortataVap=NULL, VolumeVap=100, RicambioCost=0.5", StatoVti::NonVerificabile, "Portata di vapore"},
        {"AumentoUmid=NULL", StatoVti::NonVerificabile, "Criterio dell'umidità interna"},
    };
    int numero = 0;
    for (const Caso& c : casi) {
        ++numero;
        struttura("M", numero, "T", QString::fromUtf8(c.altri));
        const QString codice = QStringLiteral("M%1").arg(numero);
        strato(codice, 1, "e501", 200, 0.5, 10, 1800, 1.0);
        VtiElaboraStruttura(motore, true, db(), codiceDi(codice), LeggiDatiLavoroVti(db()), 2);
        db::Recordset riga;
        ASSERT_EQ(db::ApriRecordset(riga, db::Istruzione(QStringLiteral("SELECT * FROM StrOpache WHERE Codice=?"),
                                                         {qlonglong(codiceDi(codice))}),
                                    db()),
                  0);
        const IconaElencoVti e = IconaChkVTI(riga, ClimaVtiLavoroImpostato(db()));
        EXPECT_EQ(e.Stato, c.stato) << c.altri;
        EXPECT_TRUE(e.Suggerimento.contains(QString::fromUtf8(c.suggerimento))) << c.altri << " " << e.Suggerimento.toStdString();
    }
}

TEST_F(VtiElaboraTest, SimpleWallIsWrittenBackWithHandComputedValues) {
    // 200 mm of lambda 0.5 (R 0.4), density 1800, 1 kJ/kgK; hygrothermal Rsi 0.25, Rse 0.04.
    struttura("M", 1, "T");
    strato("M1", 1, "e501", 200, 0.5, 10, 1800, 1.0);
    const EsitoVtiElabora e = VtiElaboraStruttura(motore, true, db(), codiceDi("M1"), LeggiDatiLavoroVti(db()), 2);
    ASSERT_TRUE(e.Esiste);
    ASSERT_EQ(e.Errore, "");
    EXPECT_TRUE(e.Risultato.Calcolata);

    const double rse = rseEnergia(tInverno, 4);     // about 0.041
    const double uVti = 1.0 / (0.25 + 0.4 + 0.04);  // 1.4493
    const double uPot = 1.0 / (0.13 + 0.4 + 0.04);  // 1.7544
    const double uCcr = 1.0 / (0.13 + 0.4 + rse);
    EXPECT_NEAR(numero("M1", "Uvti"), uVti, 1e-5);
    EXPECT_NEAR(numero("M1", "Upotenza"), uPot, 1e-5);
    EXPECT_NEAR(numero("M1", "Uccr"), uCcr, 1e-5);
    EXPECT_NEAR(numero("M1", "Uvti_O"), uVti, 1e-5);
    EXPECT_NEAR(numero("M1", "Upot_O"), uPot, 1e-5);
    EXPECT_NEAR(numero("M1", "Uccr_O"), uCcr, 1e-5);
    EXPECT_NEAR(numero("M1", "ResSupEst_P"), 0.04, 1e-7);
    EXPECT_NEAR(numero("M1", "ResSupEst_C"), rse, 1e-7);
    // Periodic transmittance with the energy set's resistances, stored to three decimals.
    EXPECT_NEAR(numero("M1", "YIE"), yieUnoStrato(0.2, 0.5, 1800, 1.0, 0.13, rse), 0.0005 + 1e-6);
    // 1800 x 0.2 = 360 kg/m2 > 230, required (zone E, 26 MJ/m2 = 301 W/m2 >= 290): passed.
    EXPECT_EQ(campo("M1", "ChkMassa").toInt(), 3);
    // 50 % inside (+5): Pi = 0.55 x 2339 = 1286 Pa, Tsi,min = 14.1 °C at 80 %; January
    // (1.5 °C): required factor (14.1 - 1.5) / 18.5 = 0.68 > 1 - 0.25 x 1.449 = 0.638. No
    // interstitial condensate: 1 + 8 + 4.
    EXPECT_EQ(campo("M1", "ChkVTI").toInt(), 13);
    EXPECT_EQ(IconaChkVTI(LeggiVerdettoVti(campo("M1", "ChkVTI"), campo("M1", "MotivoVTI"))).Icona, "Rosso");

    // A layer without density: no periodic transmittance, stored as Null (never 0).
    struttura("M", 2, "T");
    strato("M2", 1, "e501", 200, 0.5, 10, 0, 1.0);
    VtiElaboraStruttura(motore, true, db(), codiceDi("M2"), LeggiDatiLavoroVti(db()), 2);
    EXPECT_TRUE(campo("M2", "YIE").isNull());

    // Nothing is written without the save flag, and a missing structure gives no result.
    sql("UPDATE StrOpache SET Uvti=9 WHERE NumStr=1 AND TipoStr='M'");
    VtiElaboraStruttura(motore, false, db(), codiceDi("M1"), LeggiDatiLavoroVti(db()), 2);
    EXPECT_EQ(numero("M1", "Uvti"), 9.0);
    EXPECT_FALSE(VtiElaboraStruttura(motore, false, db(), 999, LeggiDatiLavoroVti(db()), 2).Esiste);
}

// A job without its mean wind: the energy set's outside resistance of a wall toward the
// outside would come from the wind, so its energy U is not computed (Null, told once); the
// power and hygrothermal sets do not read the wind and stand. A wall toward an unheated room
// takes no wind and keeps all three.
TEST_F(VtiElaboraTest, WithoutTheJobsWindTheEnergyUIsNotComputed) {
    sql("UPDATE Dati_Comune SET Vento_Med=NULL");
    struttura("M", 1, "T");
    strato("M1", 1, "e501", 200, 0.5, 10, 1800, 1.0);
    struttura("M", 2, "U");
    strato("M2", 1, "e501", 200, 0.5, 10, 1800, 1.0);
    std::optional<float> t = -5;
    ASSERT_TRUE(aggiorna(t, false, false));

    EXPECT_NEAR(numero("M1", "Upotenza"), 1.0 / (0.13 + 0.4 + 0.04), 1e-5);
    EXPECT_NEAR(numero("M1", "Uvti"), 1.0 / (0.25 + 0.4 + 0.04), 1e-5);
    // The periodic transmittance takes the energy set's resistances: not computed either.
    for (const char* c : {"Uccr", "Uccr_O", "ResSupEst_C", "YIE"}) EXPECT_TRUE(campo("M1", c).isNull()) << c;
    // Toward an unheated room both sides take 0.13: 1 / (0.13 + 0.4 + 0.13) = 1.5152.
    EXPECT_NEAR(numero("M2", "Uccr"), 1.0 / 0.66, 1e-5);

    const QList<ui::EventoUi> m = ui.eventi(ui::EventoUi::Messaggio);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].testo.contains(QStringLiteral("Velocità media del vento"))) << m[0].testo.toStdString();
    EXPECT_TRUE(m[0].testo.contains(QStringLiteral("M1")));
    EXPECT_FALSE(m[0].testo.contains(QStringLiteral("M2")));

    // With the wind typed the same wall has its energy U again: Rse = 1 / (hr + 4 + 4 x 4).
    sql("UPDATE Dati_Comune SET Vento_Med=4");
    ASSERT_TRUE(aggiorna(t, false, false));
    EXPECT_NEAR(numero("M1", "Uccr"), 1.0 / (0.13 + 0.4 + rseEnergia(tInverno, 4)), 1e-5);
}

TEST_F(VtiElaboraTest, ProductCondensateAndCeilingOrder) {
    // QammUtente 50 g/m2 replaces the computed admissible amount: 0.05 kg/m2.
    struttura("M", 1, "T", "QammUtente=50");
    strato("M1", 1, "e501", 200, 0.5, 10, 1800);
    DatiLavoroVti dl = LeggiDatiLavoroVti(db());
    EXPECT_DOUBLE_EQ(VtiElaboraStruttura(motore, false, db(), codiceDi("M1"), dl, 2).Risultato.Qamm, 0.05);
    // -1 keeps the calculation's own (no condensate: the default 100 g/m2).
    sql("UPDATE StrOpache SET QammUtente=-1");
    EXPECT_DOUBLE_EQ(VtiElaboraStruttura(motore, false, db(), codiceDi("M1"), dl, 2).Risultato.Qamm, 0.1);

    // A ceiling's layers are numbered from the outside: the engine gets layer 2 first.
    struttura("S", 1, "T");
    strato("S1", 1, "e501", 50, 0.5, 10, 1800);
    strato("S1", 2, "e502", 120, 0.04, 1, 30);
    VtiElaboraStruttura(motore, false, db(), codiceDi("S1"), dl, 2);
    ASSERT_EQ(motore.Strati().size(), 2u);
    EXPECT_EQ(motore.Strati()[0].Spessore6, 120000);
    EXPECT_EQ(motore.Strati()[1].Spessore6, 50000);
}

TEST_F(VtiElaboraTest, KnownTransmittanceKeepsItsTypedValues) {
    // Typed by the user: power 0.8, energy 0.7, YIE 0.15, mass 250 kg/m2; layers stored all
    // the same (they would give other values) must not be used.
    struttura("M", 1, "T",
              "TrasmNota=1, Upot_O=0.8, Uccr_O=0.7, Uvti_O=0, Upotenza=0.8, Uccr=0.7, Uvti=0.7, YIE=0.15, "
              "MassaAreica=250, MassaNoInt=0, Spessore=300, ChkVTI=0, ChkMassa=1");
    strato("M1", 1, "e501", 100, 1.0, 10, 100);
    std::optional<float> t = -5;
    ASSERT_TRUE(aggiorna(t, false, false));
    EXPECT_NEAR(numero("M1", "Upot_O"), 0.8, 1e-6);
    EXPECT_NEAR(numero("M1", "Uccr_O"), 0.7, 1e-6);
    EXPECT_NEAR(numero("M1", "Uvti_O"), 0.7, 1e-6); // the hygrothermal set follows the energy set
    EXPECT_NEAR(numero("M1", "Upotenza"), 0.8, 1e-6);
    EXPECT_NEAR(numero("M1", "Uccr"), 0.7, 1e-6);
    EXPECT_NEAR(numero("M1", "Uvti"), 0.7, 1e-6);
    EXPECT_NEAR(numero("M1", "YIE"), 0.15, 1e-6);
    EXPECT_NEAR(numero("M1", "MassaAreica"), 250, 1e-6);
    // The mass verdict comes from the typed mass: 250 > 230.
    EXPECT_EQ(campo("M1", "ChkMassa").toInt(), 3);
    EXPECT_EQ(campo("M1", "ChkVTI").toInt(), 0);
    // A second recalculation changes nothing.
    const QStringList prima = tabella("StrOpache");
    ASSERT_TRUE(aggiorna(t, false, false));
    EXPECT_EQ(tabella("StrOpache"), prima);
}

TEST_F(VtiElaboraTest, GroundFloorsAndWallsAgainstEnIso13370) {
    // Layers giving the power set (Rsi 0.17 / 0.13, Rse 0.04) exactly the U of the worked cases:
    // floors 179 mm of lambda 0.1: 1 / (0.17 + 1.79 + 0.04) = 0.5; the suspended deck 79 mm:
    // 1 / (0.17 + 0.79 + 0.04) = 1.0; the basement wall 149.667 mm: 1 / (0.13 + 1.49667 + 0.04) = 0.6.
    const QString base = "Area=100, Perimetro=40, Spess_Perim=0.3, Condut_Terreno=2";
    struttura("P", 1, "G", base + ", TipoGround=1, Posizione_Iso=0");
    struttura("P", 2, "G", base + ", TipoGround=1, Posizione_Iso=1, Largh_Iso=1, Spessore_Iso=0.05, Condut_Iso=0.04");
    struttura("P", 3, "G", base + ", TipoGround=1, Posizione_Iso=2, Largh_Iso=1, Spessore_Iso=0.05, Condut_Iso=0.04");
    struttura("P", 4, "G", base + ", TipoGround=3, Profondita=2, CodiceM=1");
    struttura("P", 6, "G",
              base + ", TipoGround=2, Altezza=0.5, Trasmittanza=1.5, Area_Aperture=0.003, Protezione_Vento=0.05");
    for (int i = 1; i <= 4; ++i) strato(QStringLiteral("P%1").arg(i), 1, "e502", 179, 0.1, 1, 100);
    strato("P6", 1, "e502", 79, 0.1, 1, 100);
    struttura("M", 1, "G");
    strato("M1", 1, "e502", 149.667, 0.1, 1, 100);

    std::optional<float> t = -5;
    ASSERT_TRUE(aggiorna(t, false, true));
    struct Caso {
        const char* codice;
        double atteso;
        const char* come;
    };
    const Caso casi[] = {
        {"P1", 0.3074, "slab: B' = 5, dt = 0.3 + 2/0.5 = 4.3 <= B', 2*2/(5pi+4.3) ln(5pi/4.3+1)"},
        {"P2", 0.2893, "horizontal edge insulation D 1, R' = 0.05/0.04 - 0.05/2, d' = 2.45"},
        {"P3", 0.2762, "vertical edge insulation, 2D"},
        {"P4", 0.2637, "basement, z = 2: dt + z/2 = 5.3 > B' = 5: 2 / (0.457*5 + 5.3)"},
        {"P6", 0.5527, "suspended floor: Ug 0.7615, Ux 0.474, 1/(1/1 + 1/(Ug+Ux))"},
        {"M1", 0.3927, "basement wall, dw = 3.333 < dt = 4.3: 2*2/(2pi) (1 + 0.5*3.333/5.333) ln(2/3.333+1)"},
    };
    for (const Caso& c : casi) {
        EXPECT_NEAR(numero(c.codice, "Upotenza"), c.atteso, 5e-5) << c.codice << ": " << c.come;
        EXPECT_FALSE(campo(c.codice, "Uccr").isNull()) << c.codice;
        EXPECT_FALSE(campo(c.codice, "Uvti").isNull()) << c.codice;
    }
    EXPECT_NEAR(numero("P1", "Upot_O"), 0.5, 1e-6); // own value kept beside the ground one
    EXPECT_NEAR(numero("M1", "Upot_O"), 0.6, 1e-5);
    EXPECT_EQ(messaggi(), 0);
}

TEST_F(VtiElaboraTest, InvalidGroundDataAreNotComputedAndWarnedOnce) {
    const QString base = "Area=100, Perimetro=40, Spess_Perim=0.3, Condut_Terreno=2";
    struttura("P", 1, "G", "Area=0, Perimetro=40, Spess_Perim=0.3, Condut_Terreno=2, TipoGround=1"); // no area
    struttura("P", 2, "G", base + ", TipoGround=0");                                                   // no case
    struttura("P", 3, "G", base + ", TipoGround=1, CodiceM=2");             // a slab named by wall M2
    struttura("P", 4, "G", base + ", TipoGround=3, Profondita=0, CodiceM=4"); // basement without depth
    struttura("P", 5, "G", base + ", TipoGround=3, Profondita=2, CodiceM=0"); // basement without its wall
    struttura("M", 2, "G");                                                   // its floor is a slab
    struttura("M", 3, "G");                                                   // no floor at all
    struttura("M", 4, "G");                                                   // floor without depth
    struttura("M", 5, "T");                                                   // no layers
    for (const char* c : {"P1", "P2", "P3", "P4", "P5"}) strato(c, 1, "e502", 179, 0.1, 1, 100);
    for (const char* c : {"M2", "M3", "M4"}) strato(c, 1, "e502", 150, 0.1, 1, 100);
    sql("UPDATE StrOpache SET Upotenza=0.5, Uccr=0.5, Uvti=0.5");

    std::optional<float> t = -5;
    ASSERT_TRUE(aggiorna(t, false, false));
    for (const char* c : {"P1", "P2", "P4", "P5", "M2", "M3", "M4", "M5"}) {
        EXPECT_TRUE(campo(c, "Upotenza").isNull()) << c;
        EXPECT_TRUE(campo(c, "Uccr").isNull()) << c;
        EXPECT_TRUE(campo(c, "Uvti").isNull()) << c;
    }
    // The slab itself is fine; the own values of the layers are kept for every one of them.
    EXPECT_FALSE(campo("P3", "Upotenza").isNull());
    EXPECT_NEAR(numero("P1", "Upot_O"), 0.5, 1e-6);
    EXPECT_NEAR(numero("M2", "Upot_O"), 1.0 / (0.13 + 1.5 + 0.04), 1e-5);
    // The verification's view sees no transmittance, not a perfect one.
    EXPECT_TRUE(valore("SELECT U_C FROM qElemCert WHERE STRUTT='P1'").isNull());

    // One warning for the whole recalculation, naming every structure.
    const QList<ui::EventoUi> m = ui.eventi(ui::EventoUi::Messaggio);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].icona, QLatin1Char('!'));
    for (const char* c : {"P1", "P2", "P4", "P5", "M2", "M3", "M4", "M5"}) EXPECT_TRUE(m[0].testo.contains(QLatin1String(c))) << c;
    EXPECT_TRUE(m[0].testo.contains(QLatin1String("P5 (pavimento interrato senza parete associata)")));
    EXPECT_FALSE(m[0].testo.contains(QLatin1String("P3")));
}

// The U values of the layers (EN ISO 6946), thickness, masses and the mass check need no
// monthly climate: a job whose climate was never set computes and stores them. What the
// climate gives stays not computed: the hygrothermal check, and toward the outside air the
// energy set's outside resistance (winter mean temperature and wind), its U and the periodic
// transmittance computed with it.
TEST_F(VtiElaboraTest, JobWithoutClimateComputesWhatNeedsNoClimate) {
    // The climate rows of a new job: present, every month empty.
    sql("UPDATE Dati_Climatici SET OTT=NULL, NOV=NULL, DIC=NULL, GEN=NULL, FEB=NULL, MAR=NULL, APR=NULL, MAG=NULL, "
        "GIU=NULL, LUG=NULL, AGO=NULL, \"SET\"=NULL WHERE VARIABILE IN ('Tmed', 'Pvap')");
    VtiLoadClimaLavoro(db(), nullptr, motore);
    ASSERT_FALSE(motore.VtiClimaImpostato());

    // 200 mm, lambda 0.5, 1800 kg/m3, plus 15 mm of plaster (family 5), 1400 kg/m3.
    struttura("M", 1, "T");
    strato("M1", 1, "e505", 15, 0.7, 10, 1400, 1.0, 5);
    strato("M1", 2, "e501", 200, 0.5, 10, 1800);
    struttura("M", 2, "U");
    strato("M2", 1, "e501", 200, 0.5, 10, 1800);
    struttura("S", 1, "T", "TrasmNota=1, Uvti=0.3, Upotenza=0.3, Uccr=0.3, Uvti_O=0.3, Upot_O=0.3, Uccr_O=0.3, "
                           "Spessore=300, MassaAreica=250");
    sql("UPDATE StrOpache SET Upotenza=0.5, Uccr=0.5, Uvti=0.5, Upot_O=0.5, Uccr_O=0.5, Uvti_O=0.5, YIE=0.1, "
        "ResSupEst_C=0.04 WHERE TipoStr='M'");

    std::optional<float> t = -5;
    ASSERT_TRUE(aggiorna(t, false, false));
    // By hand, R = R_si + sum d / lambda + R_se:
    //  M1 hygrothermal set (its own Rsi 0.25, Rse 0.04): 0.25 + 0.015/0.7 + 0.2/0.5 + 0.04 = 0.71143 -> 1.40562
    //  M1 power set (0.13, 0.04): 0.13 + 0.021429 + 0.4 + 0.04 = 0.59143 -> 1.69082
    //  M2 hygrothermal set (0.25, 0.25): 0.25 + 0.4 + 0.25 = 0.9 -> 1.11111
    //  M2 power and energy sets toward an unheated room (0.13, 0.13): 0.66 -> 1.51515
    //  (the job applies 100 % of the increases, the layers have none: the energy set's
    //  conductivities are the layers' own).
    const double uVti1 = 1.0 / (0.25 + 0.015 / 0.7 + 0.4 + 0.04);
    const double uPot1 = 1.0 / (0.13 + 0.015 / 0.7 + 0.4 + 0.04);
    EXPECT_NEAR(numero("M1", "Uvti"), uVti1, 1e-5);
    EXPECT_NEAR(numero("M1", "Uvti_O"), uVti1, 1e-5);
    EXPECT_NEAR(numero("M1", "Upotenza"), uPot1, 1e-5);
    EXPECT_NEAR(numero("M1", "Upot_O"), uPot1, 1e-5);
    EXPECT_NEAR(numero("M2", "Uvti"), 1.0 / 0.9, 1e-5);
    for (const char* f : {"Upotenza", "Upot_O", "Uccr", "Uccr_O"}) EXPECT_NEAR(numero("M2", f), 1.0 / 0.66, 1e-5) << f;
    // M2's periodic transmittance with its energy-set resistances 0.13 and 0.13 (three decimals).
    EXPECT_NEAR(numero("M2", "YIE"), yieUnoStrato(0.2, 0.5, 1800, 1.0, 0.13, 0.13), 0.0005 + 1e-6);
    // Toward the outside air the energy set comes from the climate: not computed, not the old 0.5.
    for (const char* f : {"Uccr", "Uccr_O", "YIE", "ResSupEst_C"}) EXPECT_TRUE(campo("M1", f).isNull()) << f;
    EXPECT_NEAR(numero("M1", "ResSupEst_P"), 0.04, 1e-6);
    EXPECT_NEAR(numero("M2", "ResSupEst_P"), 0.13, 1e-6);
    EXPECT_NEAR(numero("M2", "ResSupEst_C"), 0.13, 1e-6);
    for (const char* c : {"M1", "M2"}) {
        EXPECT_EQ(campo(c, "ChkVTI").toInt(), ChkVtiNonCalcolata) << c; // asked for, not computed
        EXPECT_EQ(campo(c, "MotivoVTI").toString(), MotivoVtiSenzaClima) << c;
        // The list knows the check was not computed although the U values are there.
        const IconaElencoVti icona = IconaChkVTI(LeggiVerdettoVti(campo(c, "ChkVTI"), campo(c, "MotivoVTI")));
        EXPECT_EQ(icona.Stato, StatoVti::NonVerificabile) << c;
        EXPECT_EQ(icona.Icona, "Giallo") << c;
    }
    // A known transmittance keeps the typed values.
    for (const char* f : {"Upotenza", "Uccr", "Uvti"}) EXPECT_NEAR(numero("S1", f), 0.3, 1e-6) << f;

    // One message for the whole recalculation, about the climate and what it left out, naming
    // no structure.
    const QList<ui::EventoUi> m = ui.eventi(ui::EventoUi::Messaggio);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].icona, QLatin1Char('!'));
    EXPECT_EQ(m[0].testo, MessaggioClimaNonImpostato());
    EXPECT_TRUE(m[0].testo.contains(QLatin1String("trasmittanze, spessori e masse delle strutture calcolati")));
    EXPECT_TRUE(m[0].testo.contains(QLatin1String("non calcolate le verifiche termoigrometriche")));
    EXPECT_FALSE(m[0].testo.contains(QLatin1String("M1")));

    // The same calculation for one structure: thickness, masses and U from the layers.
    const EsitoVtiElabora e = VtiElaboraStruttura(motore, false, db(), codiceDi("M1"), LeggiDatiLavoroVti(db()), 2);
    const RisultatoStrutturaVti& r = e.Risultato;
    EXPECT_FALSE(r.Calcolata);
    EXPECT_TRUE(r.UCalcolate);
    EXPECT_TRUE(r.ClimaNonImpostato);
    ASSERT_TRUE(r.Ueffettive.has_value());
    EXPECT_NEAR((*r.Ueffettive)[1], uPot1, 1e-9);
    EXPECT_FALSE(std::isfinite((*r.Ueffettive)[2]));
    EXPECT_FALSE(r.YIE.has_value());
    EXPECT_NEAR(r.Spessore, 0.215, 1e-9);
    EXPECT_NEAR(r.MassaAreica, 1400 * 0.015 + 1800 * 0.2, 1e-9); // 381
    EXPECT_NEAR(r.MassaNoInt, 360, 1e-9);
    // 360 kg/m2 > 230: the mass check asked (the fixture asks it) is passed.
    EXPECT_EQ(r.ChkMassa, 3);

    // Once the monthly values are typed in, the same job computes: U of the power set
    // 1 / (0.13 + 0.015/0.7 + 0.4 + 0.04) = 1.6908.
    sql("UPDATE Dati_Climatici SET OTT=14, NOV=8, DIC=3.5, GEN=1.5, FEB=3.5, MAR=8, APR=12, MAG=16.5, GIU=20.5, "
        "LUG=23, AGO=22.5, \"SET\"=18.5 WHERE VARIABILE='Tmed';"
        "UPDATE Dati_Climatici SET OTT=1200, NOV=900, DIC=650, GEN=600, FEB=650, MAR=750, APR=950, MAG=1250, GIU=1550, "
        "LUG=1700, AGO=1700, \"SET\"=1500 WHERE VARIABILE='Pvap';");
    VtiLoadClimaLavoro(db(), nullptr, motore);
    ASSERT_TRUE(motore.VtiClimaImpostato());
    ASSERT_TRUE(aggiorna(t, false, false));
    EXPECT_NEAR(numero("M1", "Upotenza"), 1.0 / (0.13 + 0.015 / 0.7 + 0.4 + 0.04), 1e-5);
}

// The first opening of a converted job whose monthly climate is incomplete: what the layers
// give is computed, what needs the climate keeps the old job's values (its U 0.45 and its
// verdict), and the message names the structures that kept them. A later recalculation after a
// change of the climate does not keep them: they belonged to the old data.
TEST_F(VtiElaboraTest, ConvertedWallKeepsItsValuesThroughTheFirstOpeningWithoutClimate) {
    sql("UPDATE Dati_Climatici SET GEN=NULL WHERE VARIABILE='Pvap'"); // one month missing
    VtiLoadClimaLavoro(db(), nullptr, motore);
    ASSERT_FALSE(motore.VtiClimaImpostato());
    // The converted rows: the old program's values beside the layers.
    struttura("M", 1, "T", "ChkVTI=15, Upotenza=0.45, Uccr=0.45, Uvti=0.45, Upot_O=0.45, Uccr_O=0.45, Uvti_O=0.45, "
                           "YIE=0.2, ResSupEst_C=0.04");
    strato("M1", 1, "e501", 300, 0.15, 10, 800);
    // A converted wall whose layers cannot be computed (an air layer on the inner side).
    struttura("M", 2, "T", "ChkVTI=15, Upotenza=0.45, Uccr=0.45, Uvti=0.45");
    strato("M2", 1, "e003", 30, 0, 1, 0);

    std::optional<float> t;
    ASSERT_TRUE(aggiorna(t, true, false)); // the conversion's recalculation
    // By hand: hygrothermal set 0.25 + 0.3/0.15 + 0.04 = 2.29; power set 0.13 + 2 + 0.04 = 2.17.
    EXPECT_NEAR(numero("M1", "Uvti"), 1.0 / 2.29, 1e-5);
    EXPECT_NEAR(numero("M1", "Upotenza"), 1.0 / 2.17, 1e-5);
    EXPECT_NEAR(numero("M1", "Upot_O"), 1.0 / 2.17, 1e-5);
    // The energy set, the periodic transmittance and the verdict need the climate: kept.
    for (const char* f : {"Uccr", "Uccr_O"}) EXPECT_NEAR(numero("M1", f), 0.45, 1e-6) << f;
    EXPECT_NEAR(numero("M1", "YIE"), 0.2, 1e-6);
    EXPECT_NEAR(numero("M1", "ResSupEst_C"), 0.04, 1e-6);
    EXPECT_EQ(campo("M1", "ChkVTI").toInt(), 15);
    // Nothing computable: the old U values stay.
    for (const char* f : {"Upotenza", "Uccr", "Uvti"}) EXPECT_NEAR(numero("M2", f), 0.45, 1e-6) << f;
    EXPECT_EQ(campo("M2", "ChkVTI").toInt(), 15);
    const QList<ui::EventoUi> m = ui.eventi(ui::EventoUi::Messaggio);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].testo.contains(QLatin1String("Valori registrati conservati")));
    EXPECT_TRUE(m[0].testo.contains(QLatin1String("M1, M2"))) << m[0].testo.toStdString();

    // A climate change later: what cannot be computed is not kept from the old data.
    std::optional<float> nuova = -5;
    ASSERT_TRUE(aggiorna(nuova, false, false));
    EXPECT_TRUE(campo("M1", "Uccr").isNull());
    EXPECT_EQ(campo("M1", "ChkVTI").toInt(), ChkVtiNonCalcolata);
    EXPECT_EQ(campo("M1", "MotivoVTI").toString(), MotivoVtiSenzaClima);
}

TEST_F(VtiElaboraTest, CallerMatrixOfTheRecalculation) {
    // Job's adopted temperature -5; outside elements start at 0 (structures) and 10 (bridges,
    // windows); the room-side ones keep their own.
    auto prepara = [&] {
        sql("DELETE FROM StrOpache; DELETE FROM StrStrati; DELETE FROM Ponti_T; DELETE FROM Finestre; DELETE FROM Telai;");
        struttura("M", 1, "T", "TempEsterna=0");
        struttura("M", 2, "E", "TempEsterna=0");
        struttura("M", 3, "U", "TempEsterna=5");
        strato("M1", 1, "e501", 200, 0.5, 10, 1800);
        sql("INSERT INTO Ponti_T (P_T, Tp, Tout) VALUES (1, 'T', 10), (2, 'U', 10), (3, 'E', 10);"
            "INSERT INTO Finestre (Fin, Tp, Tout, U_G) VALUES (1, 'T', 10, 0), (2, 'U', 10, 0);"
            "INSERT INTO Telai (Fin, Nr_Telaio, Hi_C, He_C, U_TconRL, U_T, Ag, Af, Lg, Kv, S_V1, S_V2, S_V3) VALUES "
            "(1, 1, 7.7, 25, 1, 2, 1.2, 0.3, 4.4, 1, 4, 0, 0), (2, 1, 7.7, 25, 1, 2, 1.2, 0.3, 4.4, 1, 4, 0, 0);");
    };
    struct Caso {
        bool a, b;
        float tempAttesa;  // what the temperature argument holds afterwards
        double strutture;  // TempEsterna of M1 and M2
        double ponti;      // Tout of the bridges toward T and E
        double finestra;   // Tout of window 1 (T)
        double ug;         // U_G of both windows
    };
    // Single glazing 4 mm, Kv 1, hi 7.7, he 25: Rg = 0.004 + 0.1299 + 0.04, Ug = 5.75.
    const Caso casi[] = {
        {false, false, -8, -8, -8, -8, 0},  // climate or design-temperature change
        {false, true, -5, 0, 10, 10, 0},    // conductivity increases, import
        {true, false, -5, 0, 10, 10, 5.75}, // old-job conversion
        {true, true, -5, 0, 10, 10, 0},     // release upgrade
    };
    for (const Caso& c : casi) {
        prepara();
        std::optional<float> t = -8;
        ASSERT_TRUE(aggiorna(t, c.a, c.b));
        SCOPED_TRACE(testing::Message() << "a=" << c.a << " b=" << c.b);
        EXPECT_EQ(t, c.tempAttesa);
        EXPECT_EQ(numero("M1", "TempEsterna"), c.strutture);
        EXPECT_EQ(numero("M2", "TempEsterna"), c.strutture);
        EXPECT_EQ(numero("M3", "TempEsterna"), 5.0);
        EXPECT_FALSE(campo("M1", "Uvti").isNull()); // every case recomputes the structures
        EXPECT_EQ(valore("SELECT Tout FROM Ponti_T WHERE P_T=1").toDouble(), c.ponti);
        EXPECT_EQ(valore("SELECT Tout FROM Ponti_T WHERE P_T=3").toDouble(), c.ponti);
        EXPECT_EQ(valore("SELECT Tout FROM Ponti_T WHERE P_T=2").toDouble(), 10.0);
        EXPECT_EQ(valore("SELECT Tout FROM Finestre WHERE Fin=1").toDouble(), c.finestra);
        EXPECT_EQ(valore("SELECT Tout FROM Finestre WHERE Fin=2").toDouble(), 10.0);
        EXPECT_NEAR(valore("SELECT U_G FROM Finestre WHERE Fin=1").toDouble(), c.ug, 1e-6);
        EXPECT_NEAR(valore("SELECT U_G FROM Finestre WHERE Fin=2").toDouble(), c.ug, 1e-6);
    }
}

TEST_F(VtiElaboraTest, AFailureLeavesTheJobAsItWas) {
    struttura("M", 1, "T", "TempEsterna=0");
    struttura("M", 2, "T", "TempEsterna=0");
    strato("M1", 1, "e501", 200, 0.5, 10, 1800);
    strato("M2", 1, "e501", 300, 0.5, 10, 1800);
    sql("INSERT INTO Ponti_T (P_T, Tp, Tout) VALUES (1, 'T', 10);"
        "INSERT INTO Finestre (Fin, Tp, Tout) VALUES (1, 'T', 10);");
    // Failures injected in the database: at the second structure's results, or at the very
    // last write (the windows).
    const char* guasti[] = {
        "CREATE TRIGGER guasto BEFORE UPDATE OF Uvti ON StrOpache WHEN NEW.NumStr=2 BEGIN SELECT RAISE(ABORT, 'disco pieno'); END;",
        "CREATE TRIGGER guasto BEFORE UPDATE ON Finestre BEGIN SELECT RAISE(ABORT, 'disco pieno'); END;",
    };
    for (const char* guasto : guasti) {
        sql(QString::fromLatin1(guasto));
        const QStringList strutture = tabella("StrOpache");
        const QStringList ponti = tabella("Ponti_T");
        const QStringList finestre = tabella("Finestre");
        ui.pulisci();
        std::optional<float> t = -8;
        EXPECT_FALSE(aggiorna(t, false, false)) << guasto;
        EXPECT_EQ(tabella("StrOpache"), strutture) << guasto;
        EXPECT_EQ(tabella("Ponti_T"), ponti) << guasto;
        EXPECT_EQ(tabella("Finestre"), finestre) << guasto;
        const QList<ui::EventoUi> m = ui.eventi(ui::EventoUi::Messaggio);
        ASSERT_EQ(m.size(), 1) << guasto;
        EXPECT_EQ(m[0].icona, QLatin1Char('x'));
        EXPECT_TRUE(m[0].testo.contains(QStringLiteral("il lavoro non è stato modificato")));
        EXPECT_TRUE(m[0].testo.contains(QLatin1String("disco pieno")));
        sql("DROP TRIGGER guasto;");
    }
    // Without the fault the same recalculation goes through.
    std::optional<float> t = -8;
    EXPECT_TRUE(aggiorna(t, false, false));
    EXPECT_EQ(numero("M2", "TempEsterna"), -8.0);
}

TEST_F(VtiElaboraTest, ThicknessZeroLayersAreLeftOutAndReportedOnce) {
    // A vapour barrier typed with thickness 0 and µ 100000 would add 1000 m of sd if fed;
    // it is left out, so the wall computes as without it.
    struttura("M", 1, "T");
    strato("M1", 1, "e501", 200, 0.5, 10, 1800);
    strato("M1", 2, "e503", 0, 0.2, 100000, 900);
    strato("M1", 3, "p504", 0, 0.2, 100000, 900); // a code with "p": left out silently
    struttura("M", 2, "T");
    strato("M2", 1, "e501", 200, 0.5, 10, 1800);
    std::optional<float> t = -5;
    ASSERT_TRUE(aggiorna(t, false, true));
    EXPECT_EQ(numero("M1", "Uvti"), numero("M2", "Uvti"));
    EXPECT_EQ(campo("M1", "ChkVTI").toInt(), campo("M2", "ChkVTI").toInt());
    const QList<ui::EventoUi> m = ui.eventi(ui::EventoUi::Messaggio);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].testo.contains(QLatin1String("Strato 2 di spessore nullo, struttura M1")));
    EXPECT_FALSE(m[0].testo.contains(QLatin1String("Strato 3")));
}

TEST_F(VtiElaboraTest, FloorsWhoseBasementWallIsGoneLoseIt) {
    struttura("M", 1, "G");
    struttura("P", 2, "G", "TipoGround=3, CodiceM=7");
    struttura("P", 3, "G", "TipoGround=3, CodiceM=1");
    struttura("P", 5, "G", "TipoGround=3, CodiceM=8");
    struttura("S", 7, "T"); // a ceiling numbered 7 is no wall
    EXPECT_FALSE(VerificaControterra(db()));
    EXPECT_EQ(campo("P2", "CodiceM").toInt(), 0);
    EXPECT_EQ(campo("P3", "CodiceM").toInt(), 1);
    EXPECT_EQ(campo("P5", "CodiceM").toInt(), 0);
    const QList<ui::EventoUi> m = ui.eventi(ui::EventoUi::Messaggio);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].testo, "ATTENZIONE!\r\nPavimento controterra interrato senza parete associata.\r\n[2;5;]");
    EXPECT_EQ(m[0].icona, QLatin1Char('x'));
    ui.pulisci();
    EXPECT_TRUE(VerificaControterra(db()));
    EXPECT_TRUE(ui.eventi().isEmpty());
}

TEST_F(VtiElaboraTest, TheEnvelopeFollowsTheChangesOfTheOpenJob) {
    // As the program follows the job: the climate window tells a new temperature.
    struttura("M", 1, "T", "TempEsterna=0");
    strato("M1", 1, "e501", 200, 0.5, 10, 1800);
    clsBvMain app;
    modVTI programma;
    SeguiLavoro(app, programma);
    doc.Start(nullptr, &app, QString(), QString());
    doc.Comunica(Cambiamento::LavoroAperto);
    EXPECT_DOUBLE_EQ(programma.VtiGetMensili().Tmed[3], 1.5); // January of the job
    doc.Update = false;
    doc.RefreshGrid = false;
    CambiamentoLavoro temperatura{Cambiamento::TemperaturaCambiata, doc};
    temperatura.temperatura = -9.0;
    doc.Comunica(temperatura);
    EXPECT_EQ(numero("M1", "TempEsterna"), -9.0);
    EXPECT_NEAR(numero("M1", "Upotenza"), 1.0 / 0.57, 1e-5);
    EXPECT_TRUE(doc.Update);
    EXPECT_TRUE(doc.RefreshGrid);
}
