// Page 10 of the Piemonte rules, without a job: which rows of the verification window decide
// each verdict box (the code precedence of the 2009 page, the intervention on the 2007 page),
// how the rows' verdicts combine, and the boundary of the walls' mean U in single precision.
#include "report/relazione/VerifichePiemonteZona.h"

#include "verify/CodiciVerifica.h"
#include "verify/DatiVerifica.h"
#include "verify/RegolePiemonte.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

struct CasoBoxPiem {
    bool nove;
    int box;
    const char* richiesti;   // required check codes
    int intervento;
    std::vector<int> righe;  // the window's rows deciding the box (numbered as their codes)
};

// A record loaded for the 2009 rule with every list-judged row passed.
StatoPiemonte StatoPiem09Positivo() {
    StatoPiemonte s;
    s.trovato = true;
    for (Esito* e : {&s.infissi, &s.infissi2, &s.vetri, &s.infissiTUN, &s.infissi3, &s.opache, &s.opache30, &s.coperture,
                     &s.opache30MT, &s.opacheDiv, &s.vti, &s.massa, &s.tperiodica, &s.tperiodCop})
        *e = Esito::Positiva;
    return s;
}

} // namespace

// The rows of the 2009 window are numbered as their codes: 1 to 9, then A = 10 ... H = 17.
TEST(VerifichePiemonteZona, CodePrecedenceOfTheBoxes) {
    const CasoBoxPiem casi[] = {
        // 2009, opaque structures: the partitions (B, row 11) always, with the first required
        // of 6, 7, 9, A, 8, B; "A" brings the roofs (8) as well.
        {true, P10Opache, "6789AB", 1, {11, 6}},
        {true, P10Opache, "789AB", 1, {11, 7}},
        {true, P10Opache, "98AB", 1, {11, 9}},
        {true, P10Opache, "A8B", 1, {11, 8, 10}},
        {true, P10Opache, "8B", 1, {11, 8}},
        {true, P10Opache, "B", 1, {11}},
        {true, P10Opache, "6", 1, {11, 6}},
        {true, P10Opache, "1G", 1, {}},
        // Glazed components: "4" before "3"; glass alone; periodic: "D" before "C".
        {true, P10Finestre, "34", 1, {4}},
        {true, P10Finestre, "3", 1, {3}},
        {true, P10Finestre, "4", 1, {4}},
        {true, P10Vetri, "5", 1, {5}},
        {true, P10Periodica, "CD", 1, {13}},
        {true, P10Periodica, "C", 1, {12}},
        {true, P10Periodica, "D", 1, {13}},
        {true, P10Fabbisogno, "1", 1, {1}},
        {true, P10Termoigrometrica, "E", 1, {14}},
        {true, P10Estivo, "2", 1, {2}},
        {true, P10RendGlobale, "G", 1, {16}},
        {true, P10RendAcs, "H", 1, {17}},
        {true, P10Acs, "F", 1, {15}},
        {true, P10Acs, "123456789ABCDEGH", 1, {}},
        // 2007: the opaque box by the intervention (1 to 4 the first limits, row 3; else row 4).
        {false, P10Opache, "3", 1, {3}},
        {false, P10Opache, "34", 4, {3}},
        {false, P10Opache, "4", 5, {4}},
        {false, P10Opache, "34", 0, {4}},
        {false, P10Finestre, "2", 1, {2}},
        {false, P10Periodica, "6", 1, {6}},
        {false, P10Fabbisogno, "1", 1, {1}},
        {false, P10RendGlobale, "5", 1, {5}},
        {false, P10Vetri, "123456", 1, {}},  // no such box on the 2007 page
        {false, P10Fabbisogno, "23456", 1, {}},
    };
    for (const CasoBoxPiem& c : casi) {
        SCOPED_TRACE(std::string(c.nove ? "2009 box " : "2007 box ") + std::to_string(c.box) + " codes " + c.richiesti);
        EXPECT_EQ(RigheBoxPiem10(c.box, c.nove, MaskVerifiche(QString::fromLatin1(c.richiesti)), c.intervento), c.righe);
    }
    EXPECT_EQ(CodiciBoxPiem10(P10Opache, true), QStringLiteral("6789AB"));
    EXPECT_EQ(CodiciBoxPiem10(P10Opache, false), QStringLiteral("34"));
    EXPECT_TRUE(CodiciBoxPiem10(P10Acs, false).isEmpty());
}

// A box is positive when all its rows are; any row without a verdict leaves it without one
// (saying what is missing and which row fails), else it is negative.
TEST(VerifichePiemonteZona, RowsCombineIntoTheBox) {
    std::vector<RigaPiem> righe(3);
    righe[0].titolo = QStringLiteral("Divisori");
    righe[1].titolo = QStringLiteral("Opache");
    righe[2].titolo = QStringLiteral("Fabbisogno");
    righe[2].valore = true;
    righe[2].limite = 65.0;
    const auto caso = [&](Esito a, Esito b, Esito c) {
        righe[0].esito = a;
        righe[1].esito = b;
        righe[2].esito = c;
        return EsitoBoxPiem10({1, 2, 3}, righe);
    };
    constexpr Esito P = Esito::Positiva, F = Esito::Negativa, X = Esito::NonVerificabile;
    EXPECT_EQ(caso(P, P, P).esito, P);
    EXPECT_EQ(caso(P, F, P).esito, F);
    const EsitoBoxPiem e = caso(P, F, X);
    EXPECT_EQ(e.esito, X);
    EXPECT_TRUE(e.motivo.contains(QStringLiteral("Fabbisogno: valore di progetto non disponibile"))) << e.motivo.toStdString();
    EXPECT_TRUE(e.motivo.contains(QStringLiteral("Negativa: Opache"))) << e.motivo.toStdString();
    const EsitoBoxPiem lista = caso(X, P, P);
    EXPECT_EQ(lista.esito, X);
    EXPECT_TRUE(lista.motivo.contains(QStringLiteral("Divisori: elementi da verificare"))) << lista.motivo.toStdString();
    EXPECT_EQ(EsitoBoxPiem10({}, righe).esito, X);
}

// Code "6" required: the partitions passed and the walls' mean U within 0.33 W/m2K, compared
// as single-precision numbers: 0.33 passes, 0.331 fails; a mean not known gives no verdict.
TEST(VerifichePiemonteZona, WallMeanAtTheLimitInSinglePrecision) {
    struct Caso {
        float um;
        bool noto;
        Esito atteso;
    };
    const Caso casi[] = {{0.33f, true, Esito::Positiva}, {0.331f, true, Esito::Negativa}, {0.0f, false, Esito::NonVerificabile}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.um);
        DatiVerifica d;
        d.NormaL = 5;
        d.NL_Appl = 2;
        d.NL_Abil = MaskVerifiche(QStringLiteral("6B"));
        d.UmPareti2 = c.um;
        StatoPiemonte s = StatoPiem09Positivo();
        if (!c.noto) d.UmPareti2.reset();
        const VerifichePiemZona z = VerifichePiemDaRecord(d, s);
        EXPECT_TRUE(z.richieste[P10Opache]);
        EXPECT_EQ(z.esiti[P10Opache], c.atteso);
        // Only the opaque box is required.
        for (int b = 1; b < BoxPiemPagina10Max; ++b) EXPECT_FALSE(z.richieste[static_cast<size_t>(b)]) << b;
    }
}

// The renewable hot water of the 2009 page: 60 % of the need; a need of 0 leaves no share to
// judge (as the verification window shows it) and says so.
TEST(VerifichePiemonteZona, RenewableHotWaterShare) {
    struct Caso {
        std::optional<double> qhSan, rinnovabile;
        Esito atteso;
    };
    // 600 of 1000 MJ = 60 % reaches 60; 599 = 59.9 % fails; a zone known to need no hot water
    // passes; a need not known has no verdict.
    const Caso casi[] = {{1000, 600, Esito::Positiva},
                         {1000, 599, Esito::Negativa},
                         {0, 0, Esito::Positiva},
                         {std::nullopt, std::nullopt, Esito::NonVerificabile}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.rinnovabile.value_or(-1));
        DatiVerifica d;
        d.NormaL = 7;
        d.NL_Appl = 7;
        d.NL_Abil = MaskVerifiche(QStringLiteral("F"));
        d.QhSan = c.qhSan;
        d.QhSanRinn = c.rinnovabile;
        const VerifichePiemZona z = VerifichePiemDaRecord(d, StatoPiem09Positivo());
        EXPECT_EQ(z.esiti[P10Acs], c.atteso);
        if (c.atteso == Esito::NonVerificabile) EXPECT_FALSE(z.motivi[P10Acs].isEmpty());
        else EXPECT_TRUE(z.motivi[P10Acs].isEmpty());
    }
}

// The 2007 opaque box under intervention 5 takes the second limits (row 4), and the values of
// the page: 60 % of the hot-water need as the minimum; unknown values stay unknown.
TEST(VerifichePiemonteZona, Rule2007OpaqueBoxAndValues) {
    DatiVerifica d;
    d.NormaL = 3;
    d.NL_Appl = 5;
    d.NL_Abil = MaskVerifiche(QStringLiteral("4"));
    d.QhSan = 12000;
    d.QhSanRinn = 7200;
    d.EPRisc = 50;
    StatoPiemonte s;
    s.trovato = true;
    s.opache = Esito::Negativa;
    s.opache30 = Esito::Positiva;
    d.EPLim.reset();
    const VerifichePiemZona z = VerifichePiemDaRecord(d, s);
    EXPECT_FALSE(z.nove);
    EXPECT_EQ(z.esiti[P10Opache], Esito::Positiva);
    ASSERT_TRUE(z.acsMinimo.has_value());
    EXPECT_DOUBLE_EQ(*z.acsMinimo, 7200.0);  // 0.6 x 12000
    EXPECT_DOUBLE_EQ(z.acsRinnovabile.value_or(-1), 7200.0);
    EXPECT_DOUBLE_EQ(z.ep.value_or(-1), 50.0);
    EXPECT_FALSE(z.epLim.has_value());
    EXPECT_EQ(z.intervento, Piem_Intervento(5));
    // A record without its plant row: nothing required, nothing judged, and said.
    StatoPiemonte vuoto;
    const VerifichePiemZona n = VerifichePiemDaRecord(d, vuoto);
    EXPECT_FALSE(n.trovata);
    EXPECT_FALSE(n.avviso.isEmpty());
    for (bool r : n.richieste) EXPECT_FALSE(r);
}
