// The envelope, rooms and plant sections of the CENED 2008 file on small records: the tables of
// the format and their edge cases, worked out by hand; the values a record lacks written empty
// and named to the user.
#include "export/Cened2008Sezioni.h"

#include <QStringList>
#include <gtest/gtest.h>

// Inside the export's namespace, so that its names are found before any other test's in a
// unity batch.
namespace bv::cened2008 {
namespace {

// The lines of a section (without their CR LF).
QStringList RigheSezione(const QString& s) {
    // Every non-empty section must end its last line with CR LF, or the test fails here.
    EXPECT_TRUE(s.isEmpty() || s.endsWith(QStringLiteral("\r\n")));
    // Splitting on CR LF leaves one empty piece after the final terminator, so "a\r\nb\r\n" gives
    // "a", "b", "".
    QStringList r = s.split(QStringLiteral("\r\n"));
    // Dropping that trailing empty piece makes the count match the written lines: 43 lines give 43
    // entries. An empty section gives an empty list.
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
}

// The value of the first line "<nome>v</nome>" after the line `dopo` (from the start when empty);
// "?" when there is none.
QString ValoreDopo(const QString& s, const char* nome, const char* dopo = "") {
    const QStringList r = RigheSezione(s);
    // The opening and closing tags are built from the name, so "Ht" looks for a line of the form
    // "<Ht>...</Ht>" and cannot match "<Ht_serramento>".
    const QString inizio = QStringLiteral("<%1>").arg(QLatin1String(nome)), fine = QStringLiteral("</%1>").arg(QLatin1String(nome));
    qsizetype i = 0;
    if (*dopo) {
        // The marker must equal a whole line, such as "<Tipo_Componente>", and the first such line
        // is used. The search then begins on that marker line itself.
        i = r.indexOf(QLatin1String(dopo));
        if (i < 0) return QStringLiteral("?");
    }
    // A line matches only if it starts with the opening tag and ends with the closing tag. When
    // several elements share one line, only a first element whose closing tag also ends the line
    // can be read. With "<impianto_riscaldamento>" as marker, the marker line fails the end test,
    // so the nested element below it is found.
    for (; i < r.size(); ++i)
        if (r[i].startsWith(inizio) && r[i].endsWith(fine)) return r[i].mid(inizio.size(), r[i].size() - inizio.size() - fine.size());
    // "?" differs from every written value, including an empty one. An expectation of an empty
    // value therefore fails when the element is absent.
    return QStringLiteral("?");
}

// Holds when some warning names exactly this element and this place. The comparison is on whole
// strings, so "sc3_1" matches only a warning whose element is "sc3_1", not the longer flag names.
bool Detto(const Avvisi& a, const char* elemento, const char* dove) {
    for (const Avviso& x : a)
        if (x.elemento == QLatin1String(elemento) && x.dove == QLatin1String(dove)) return true;
    return false;
}

// ---- Envelope ---------------------------------------------------------------------------

GruppoOpaco Gruppo(const char* tipo, long numero, const char* orient) {
    // Only kind, number and orientation are set; every other field keeps GruppoOpaco's defaults.
    GruppoOpaco g;
    g.tipo = QLatin1String(tipo);
    g.numero = numero;
    g.orientamento = QLatin1String(orient);
    return g;
}

// AreeOpache fills each group's area from the elevation rows. A negative row is held as a
// deduction and subtracted from the next positive row, which is then summed into the group with
// the same kind, number and orientation. A group no row reaches gets 0, except where a row lacks
// an area.
TEST(Cened2008Involucro, AreeNetteDelleDeduzioni) {
    struct Caso {
        const char* nome;
        std::vector<RigaElevazione> righe;
        std::vector<std::optional<double>> attese;  // groups M1 S, M2 S, P1 OR, m1 S
    };
    // Builds a row from kind, number, orientation and area, in the order RigaElevazione declares
    // them.
    const auto r = [](const char* t, long e, const char* o, std::optional<double> a) {
        return RigaElevazione{QLatin1String(t), e, QLatin1String(o), a};
    };
    const Caso casi[] = {
        // Window 1.5 and door 2.0 before a wall of 20: 20 - 3.5 = 16.5.
        {"finestra e porta dedotte", {r("F", 1, "S", -1.5), r("F", 2, "S", -2.0), r("M", 1, "S", 20)}, {16.5, 0.0, 0.0, 0.25}},
        // 3 after deductions of 4 gives 0, and the next wall its full 10.
        {"deduzione oltre la parete", {r("F", 1, "S", -4), r("M", 1, "S", 3), r("M", 1, "S", 10)}, {10.0, 0.0, 0.0, 0.25}},
        // A negative "Z" (a bridge band) is not deducted.
        {"banda Z non dedotta", {r("Z", 1, "S", -4), r("M", 1, "S", 10)}, {10.0, 0.0, 0.0, 0.25}},
        // An opaque door of kind M inside a wall counts for its own group and is deducted: 2 + (10 - 2).
        {"porta opaca M", {r("M", 2, "S", -2), r("M", 1, "S", 10)}, {8.0, 2.0, 0.0, 0.25}},
        // The deduction ends at the first positive row, whatever its kind.
        {"deduzione presa dalla finestra", {r("F", 1, "S", -1), r("F", 1, "S", 2), r("M", 1, "S", 10)}, {10.0, 0.0, 0.0, 0.25}},
        // Kind "m" is never found by the pass; the floor's own orientation must match.
        {"gruppo m e orientamento", {r("m", 1, "S", 5), r("P", 1, "OR", 60), r("P", 1, "", 7)}, {0.0, 0.0, 60.0, 0.25}},
        // A row without area makes its group missing (never 0).
        {"superficie mancante", {r("M", 1, "S", 10), r("M", 1, "S", std::nullopt)}, {std::nullopt, 0.0, 0.0, 0.25}},
    };
    for (const Caso& c : casi) {
        // The groups are rebuilt for each case so that areas cannot carry over between cases.
        // Group 3 starts at 0.25, and every case expects 0.25 back, which shows that a group the
        // pass never matches is left untouched.
        std::vector<GruppoOpaco> g{Gruppo("M", 1, "S"), Gruppo("M", 2, "S"), Gruppo("P", 1, "OR"), Gruppo("m", 1, "S")};
        g[3].superficie = 0.25;
        AreeOpache(g, c.righe);
        for (size_t i = 0; i < g.size(); ++i) {
            // ASSERT stops the test on a presence mismatch, so the dereference below runs only
            // when both sides hold a value.
            ASSERT_EQ(g[i].superficie.has_value(), c.attese[i].has_value()) << c.nome << " gruppo " << i;
            if (c.attese[i]) {
                EXPECT_NEAR(*g[i].superficie, *c.attese[i], 1e-12) << c.nome << " gruppo " << i;
            }
        }
    }
}

// Checks the lookup tables: boundary code to id and Ft, orientation code to text and variable, the
// context factor, and glazing by pane count.
TEST(Cened2008Involucro, TabelleDelFormato) {
    const struct {
        const char* codice;
        std::optional<int> id;
        double ft;
    } confini[] = {{"A", 13, 0.2}, {"N", 13, 0.2}, {"G", 2, 0.45}, {"T", 1, 1}, {" U ", 9, 0.5}, {"E", std::nullopt, 0}, {"", std::nullopt, 0}};
    for (const auto& c : confini) {
        const ConfineCened r = Confine(QLatin1String(c.codice));
        EXPECT_EQ(r.id, c.id) << c.codice;
        if (c.id) {
            // The comparison is exact, so the table's Ft values must come back as the very
            // literals listed here.
            EXPECT_EQ(r.ft, c.ft) << c.codice;
        } else {
            EXPECT_TRUE(r.descrizione.isEmpty()) << c.codice;
        }
    }

    const struct {
        const char* codice;
        const char* testo;
        const char* variabile;
    } orientamenti[] = {{"OR", "Orizzontale", "H_000"}, {"E", "Est", "H_090"},       {"O", "Ovest", "H_270"},
                        {"N", "Nord", "H_360"},         {"NE", "Nord/Est", "H_045"}, {"NO", "Nord/Ovest", "H_315"},
                        {"S ", "Sud", "H_180"},         {"SE", "Sud/Est", "H_135"},  {"SO", "Sud/Ovest", "H_225"},
                        {"", "", ""},                   {"X", "", ""},               {"s", "", ""}};
    for (const auto& o : orientamenti) {
        const OrientamentoCened r = Orientamento(QLatin1String(o.codice));
        EXPECT_EQ(r.testo, QLatin1String(o.testo)) << o.codice;
        EXPECT_EQ(r.variabile, QLatin1String(o.variabile)) << o.codice;
    }

    // Context factor: centre above -0.5, periphery above -1.5, else country.
    const struct {
        const char* orient;
        double variazione;
        double atteso;
    } contesti[] = {{"E", 0, 0.7},     {"O", -0.5, 0.82},  {"E", -1.5, 1},    {"N", -0.49, 0.94}, {"NE", -1, 0.98},
                    {"NO", -2, 1},     {"S", 0, 0.62},     {"SE", -1, 0.85},  {"SO", -3, 1},      {"", 0, 0},
                    {"", -2, 0},       {"OR", 0, 1},       {"OR", -1, 1}};
    for (const auto& c : contesti)
        EXPECT_EQ(FattoreContesto(QLatin1String(c.orient), c.variazione), c.atteso) << c.orient << " " << c.variazione;

    const struct {
        int vetri;
        std::optional<int> id;
        const char* testo;
        double u;
    } vetrature[] = {{0, std::nullopt, "", 0}, {1, 1, "Singolo", 5.9}, {2, 3, "Doppio", 3.3}, {3, 6, "Triplo", 1.8}, {4, 6, "Triplo", 1.8}};
    for (const auto& v : vetrature) {
        const VetraturaCened r = Vetratura(v.vetri);
        EXPECT_EQ(r.id, v.id) << v.vetri;
        EXPECT_EQ(r.testo, QLatin1String(v.testo)) << v.vetri;
        EXPECT_EQ(r.u, v.u) << v.vetri;
    }

    // A south window in the city centre, g 0.6, 2 m2: 0.62 x 0.6 x 2 x 8.559028 = 6.3679.
    EXPECT_NEAR(FattoreSolareMensile(0.62, 0.6, 2), 6.3679, 0.00005);
}

TEST(Cened2008Involucro, ElementoOpacoRighe) {
    DatiInvolucro d;
    d.dove = QStringLiteral("Zona 3");
    // A tilted horizontal roof with every value set. Its description holds an apostrophe and the
    // XML-special characters &, < and >.
    GruppoOpaco tetto = Gruppo("S", 1, "OR");
    tetto.superficie = 50;
    tetto.descrizione = QStringLiteral("Tetto dell'ala & <nord>");
    tetto.confine = QStringLiteral("T");
    tetto.u = 0.25;
    tetto.colore = 101;
    tetto.inclinazione = 30;
    // The same roof with the tilt removed, to show the flat-roof Fer.
    GruppoOpaco piano = tetto;
    piano.inclinazione.reset();
    GruppoOpaco terra = Gruppo("P", 2, "OR");
    terra.superficie = 100;
    terra.confine = QStringLiteral("G");
    terra.u = 0.4;
    terra.colore = 2;
    GruppoOpaco ignoto = Gruppo("M", 7, "");
    ignoto.superficie = 12;
    ignoto.confine = QStringLiteral("E");
    // A wall with no U. Its boundary "E" and empty orientation are both outside the tables.
    ignoto.u.reset();
    GruppoOpaco modulo = Gruppo("m", 1, "SE");
    modulo.superficie = 0.91;
    modulo.confine = QStringLiteral("U");
    modulo.u = 0.3;
    modulo.colore = 3;
    // Every variant, including the one with missing values, must give exactly 43 lines. A missing
    // value therefore empties an element but never drops its line.
    for (const GruppoOpaco& g : {tetto, piano, terra, ignoto, modulo}) {
        d.opachi = {g};
        Avvisi a;
        const QString s = Cened_InvOpachi(d, a);
        EXPECT_EQ(RigheSezione(s).size(), 43) << g.tipo.toStdString();
        EXPECT_EQ(RigheSezione(s).first(), QStringLiteral("<involucro>"));
        EXPECT_EQ(RigheSezione(s).last(), QStringLiteral("</involucro>"));
    }
    const auto sezione = [&](const GruppoOpaco& g, Avvisi& a) {
        d.opachi = {g};
        return Cened_InvOpachi(d, a);
    };
    Avvisi a;
    QString s = sezione(tetto, a);
    // The apostrophe must come out as a backtick, and &, < and > as XML entities.
    EXPECT_EQ(ValoreDopo(s, "Descrizione"), QStringLiteral("Tetto dell`ala &amp; &lt;nord&gt;"));
    EXPECT_EQ(ValoreDopo(s, "Assorbimento"), QStringLiteral("0.3"));     // colour 101 reads 1
    EXPECT_EQ(ValoreDopo(s, "Fer"), QStringLiteral("0.9"));              // inclined roof
    EXPECT_EQ(ValoreDopo(s, "Ht"), QStringLiteral("12.5"));              // 0.25 x 50 x 1
    EXPECT_EQ(ValoreDopo(s, "Esposizione"), QStringLiteral("Orizzontale"));
    // The marker makes this read the id inside the Tipo_Componente block rather than the first id
    // in the section. A roof of kind S gives 2 and "Copertura"; the module m, below, gives 1.
    EXPECT_EQ(ValoreDopo(s, "id", "<Tipo_Componente>"), QStringLiteral("2"));
    EXPECT_EQ(ValoreDopo(s, "Descrizione", "<Tipo_Componente>"), QStringLiteral("Copertura"));
    // The list must still be empty here because these warnings accumulate across the following
    // calls and are checked only at the end.
    EXPECT_TRUE(a.empty());
    s = sezione(piano, a);
    EXPECT_EQ(ValoreDopo(s, "Fer"), QStringLiteral("0.8"));              // flat roof
    s = sezione(terra, a);
    EXPECT_EQ(ValoreDopo(s, "Ft"), QStringLiteral("0.5"));               // 0.45 with one decimal
    // Ht uses the unrounded Ft 0.45 (0.4 × 100 × 0.45 = 18.0), not the written 0.5, which would
    // give 20.0.
    EXPECT_EQ(ValoreDopo(s, "Ht"), QStringLiteral("18.0"));              // 0.4 x 100 x 0.45
    EXPECT_EQ(ValoreDopo(s, "Descrizione", "<AmbienteCircostante>"), QStringLiteral("Terreno"));
    // U is written with three decimals.
    EXPECT_EQ(ValoreDopo(s, "U"), QStringLiteral("0.400"));
    s = sezione(modulo, a);
    EXPECT_EQ(ValoreDopo(s, "Fer"), QStringLiteral("1.0"));              // the wall part of a module is a wall
    // The area 0.91 is written with one decimal.
    EXPECT_EQ(ValoreDopo(s, "Superficie"), QStringLiteral("0.9"));
    // Colour 3 gives absorption 0.9.
    EXPECT_EQ(ValoreDopo(s, "Assorbimento"), QStringLiteral("0.9"));
    EXPECT_EQ(ValoreDopo(s, "Ht"), QStringLiteral("0.1"));               // 0.3 x 0.91 x 0.5 = 0.1365
    EXPECT_EQ(ValoreDopo(s, "id", "<Tipo_Componente>"), QStringLiteral("1"));
    EXPECT_TRUE(a.empty());
    // Boundary "E" outside the table, no U: empty values, each named; no colour: the medium
    // colour's 0.6, named too.
    s = sezione(ignoto, a);
    // With no boundary id there is no Ft, and Ht, which needs both Ft and U, is empty too.
    EXPECT_EQ(ValoreDopo(s, "Ft"), QString());
    EXPECT_EQ(ValoreDopo(s, "Ht"), QString());
    EXPECT_EQ(ValoreDopo(s, "U"), QString());
    EXPECT_EQ(ValoreDopo(s, "Assorbimento"), QStringLiteral("0.6"));
    // An empty orientation writes an empty exposure but raises no warning of its own; only the
    // three names below are checked.
    EXPECT_EQ(ValoreDopo(s, "Esposizione"), QString());
    EXPECT_EQ(ValoreDopo(s, "id", "<AmbienteCircostante>"), QString());
    // Each warning carries the record's place, taken from d.dove.
    for (const char* e : {"AmbienteCircostante", "U", "Assorbimento"}) EXPECT_TRUE(Detto(a, e, "Zona 3")) << e;
}

// Checks a transparent element's section: its 74 lines, the derived frame and glass areas, and the
// twelve monthly solar gains in both seasons.
TEST(Cened2008Involucro, ElementoTrasparenteRighe) {
    DatiInvolucro d;
    d.dove = QStringLiteral("Edificio");
    // A variation of 0 puts the site in the centre, which gives a south factor of 0.62.
    d.variazioneTemp = 0;  // city centre
    GruppoTrasparente w;
    w.finestra = 4;
    w.orientamento = QStringLiteral("S");
    w.superficie = 2;
    w.descrizione = QStringLiteral("Porta finestra");
    w.ug = 1.1;
    w.uw = 1.5;
    w.vetri = 2;
    w.uTelaio = 1.8;
    w.perimetroSuArea = 3.0;
    w.g = 0.6;
    // Only January, February and December have irradiation, so every other month's gain is written
    // as zero.
    w.irraggiamento = std::array<double, 12>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10};
    d.trasparenti = {w};
    Avvisi a;
    const QString s = Cened_InvTrasp(d, a);
    const QStringList r = RigheSezione(s);
    EXPECT_EQ(r.size(), 74);
    EXPECT_TRUE(a.empty());
    // 3.0 is Uw 1.5 × area 2. The cases below show it goes empty when either value is missing.
    EXPECT_EQ(ValoreDopo(s, "Ht_serramento"), QStringLiteral("3.0"));
    // Four elements on one line.
    EXPECT_TRUE(r.contains(QStringLiteral("<Perimetro_vetro>6.000</Perimetro_vetro><Profondita_orizzontale>0</Profondita_orizzontale>"
                                          "<Profondita_verticale>0</Profondita_verticale><PSIg>0</PSIg>")));
    // Frame and glass areas, 0.26 and 1.74, add up to the total area of 2.
    EXPECT_EQ(ValoreDopo(s, "Superficie_telaio"), QStringLiteral("0.2600"));
    EXPECT_EQ(ValoreDopo(s, "Superficie_vetro"), QStringLiteral("1.7400"));
    // G = 0.62 x 0.6 x 2 x 8.559028 = 6.367917; January x 1, February x 2, December x 10.
    EXPECT_EQ(ValoreDopo(s, "Potenza_solare_inverno_gennaio"), QStringLiteral("6.36792"));
    // Summer and winter use the same monthly product, so January's summer gain equals its winter
    // gain.
    EXPECT_EQ(ValoreDopo(s, "Potenza_solare_estate_gennaio"), QStringLiteral("6.36792"));
    EXPECT_EQ(ValoreDopo(s, "Potenza_solare_inverno_febbraio"), QStringLiteral("12.73583"));
    // A month with no irradiation writes an explicit zero with five decimals, not an empty value.
    EXPECT_EQ(ValoreDopo(s, "Potenza_solare_estate_marzo"), QStringLiteral("0.00000"));
    EXPECT_EQ(ValoreDopo(s, "Potenza_solare_inverno_dicembre"), QStringLiteral("63.67917"));
    // Glazing data come from the pane count (2 panes give id 3 and U 3.30, with two decimals), not
    // from the record's Ug of 1.1.
    EXPECT_EQ(ValoreDopo(s, "Tipo_vetratura"), QStringLiteral("Doppio"));
    EXPECT_EQ(ValoreDopo(s, "Id", "<FattoreSolare>"), QStringLiteral("3"));
    EXPECT_EQ(ValoreDopo(s, "U_vetro"), QStringLiteral("3.30"));
    // The same g of 0.6 is written twice: with two decimals as Valore and with five as g.
    EXPECT_EQ(ValoreDopo(s, "Valore"), QStringLiteral("0.60"));
    EXPECT_EQ(ValoreDopo(s, "g"), QStringLiteral("0.60000"));
    // The line is compared whole, so its four leading spaces are part of the expected output.
    EXPECT_TRUE(r.contains(QStringLiteral("    <Tramittanza>0</Tramittanza>")));
    // The total area appears twice, each time with one decimal.
    EXPECT_EQ(r.count(QStringLiteral("<Superficie_totale>2.0</Superficie_totale>")), 2);

    // A window without frames and without orientation: no glazing, no Uw, no gains; all named.
    GruppoTrasparente nuda;
    nuda.finestra = 5;
    nuda.superficie = 1;
    nuda.ug = 2.8;
    d.trasparenti = {nuda};
    a.clear();
    const QString n = Cened_InvTrasp(d, a);
    EXPECT_EQ(ValoreDopo(n, "Esposizione"), QString());
    EXPECT_EQ(ValoreDopo(n, "Tipo_vetratura"), QString());
    EXPECT_EQ(ValoreDopo(n, "Uw"), QString());
    EXPECT_EQ(ValoreDopo(n, "Ht_serramento"), QString());
    EXPECT_EQ(ValoreDopo(n, "Potenza_solare_estate_luglio"), QString());
    // Ug is still written, with three decimals, when nothing else about the window is known.
    EXPECT_EQ(ValoreDopo(n, "Ug"), QStringLiteral("2.800"));
    // Only Esposizione and Uw are checked as warnings here. Glazing and gains are expected empty
    // but are not checked as named.
    for (const char* e : {"Esposizione", "Uw"}) EXPECT_TRUE(Detto(a, e, "Edificio")) << e;

    // A window without a computed area: every value proportional to it stays empty.
    GruppoTrasparente senzaArea = w;
    // With the area gone, every value that scales with it must be empty.
    senzaArea.superficie.reset();
    d.trasparenti = {senzaArea};
    a.clear();
    const QString x = Cened_InvTrasp(d, a);
    for (const char* e : {"Ht_serramento", "Superficie_telaio", "Superficie_vetro", "Superficie_totale", "Potenza_solare_inverno_maggio"})
        EXPECT_EQ(ValoreDopo(x, e), QString()) << e;
    // Uw does not depend on the area, so it is still written.
    EXPECT_EQ(ValoreDopo(x, "Uw"), QStringLiteral("1.500"));
    // The missing area is reported under the single name Superficie_totale.
    EXPECT_TRUE(Detto(a, "Superficie_totale", "Edificio"));

    // Without the site's temperature variation the gains stay empty and are named.
    d.variazioneTemp.reset();
    d.trasparenti = {w};
    a.clear();
    EXPECT_EQ(ValoreDopo(Cened_InvTrasp(d, a), "Potenza_solare_inverno_gennaio"), QString());
    // All monthly gains are reported under the one name Potenza_solare.
    EXPECT_TRUE(Detto(a, "Potenza_solare", "Edificio"));
}

// ---- Rooms, hot water, heating -----------------------------------------------------------

DatiImpianto ImpiantoBase() {
    // A residential zone-1 record with one flat and every value the tests read filled in. Tests
    // change one field from it and, where they check, expect no warnings from the rest.
    DatiImpianto d;
    d.zona = 1;
    d.dove = QStringLiteral("Zona 1");
    d.categoria = QStringLiteral("E.1 (2)");
    d.superficieLorda = 110;
    d.superficieNetta = 95;
    d.volumeLordo = 330;
    d.volumeNetto = 250;
    d.appartamenti = 1;
    d.bagni = 1;
    d.rendimentoGenAcs = 92.5;
    d.tipoComb = 1;
    d.genScelto = 1;
    d.altezza = 2.7;
    d.piani = 2;
    d.etaRecuperatore = 0;
    d.termErogazione = 4;
    d.etaE = 95;
    d.etaD = 92;
    d.etaC = 97;
    d.tipoRegolaz = 1;
    return d;
}

// Flats are counted as large when gross area per flat is above 200. They are classed by net area
// per flat, rounded, into the columns 50, 120, 200 and over 200. Each class column carries the
// count of flats and the zone's whole net area. For E.1 (1), the gross area is written 0 only when
// the flats are large.
TEST(Cened2008Impianti, AppartamentiEClassi) {
    struct Caso {
        const char* nome;
        const char* categoria;
        double lorda, netta;
        int appartamenti;
        const char* superficieLorda;
        const char* sup200;
        const char* inf200;
        const char* n[4];
        const char* su[4];
    };
    const Caso casi[] = {
        // 3 flats on 660 m2: 220 each, large; the gross area is written 0 for E.1 (1). Net 630 / 3 = 210.
        {"grandi E.1 (1)", "E.1 (1)", 660, 630, 3, "0", "3", "0", {"0", "0", "0", "3"}, {"0", "0", "0", "630"}},
        // The same on 540 m2 net: 180 a flat, class 120 to 199.
        {"grandi netti 180", "E.1 (1)", 660, 540, 3, "0", "3", "0", {"0", "0", "3", "0"}, {"0", "0", "540", "0"}},
        // Exactly 200 m2 a flat is not large.
        {"200 non grande", "E.1 (1)", 200, 180, 1, "200", "0", "1", {"0", "0", "1", "0"}, {"0", "0", "180", "0"}},
        // 95 m2 of a residential zone: class 50 to 119.
        {"95 m2", "E.1 (2) - Abitazioni", 110, 95, 1, "110", "0", "1", {"0", "1", "0", "0"}, {"0", "95", "0", "0"}},
        // Large flats of E.1 (2) keep their gross area.
        {"grandi E.1 (2)", "E.1 (2)", 500, 300, 1, "500", "1", "0", {"0", "0", "0", "1"}, {"0", "0", "0", "300"}},
        // Rounded before the classes: 4 flats on 198 m2 = 49.5 -> 50; 4 on 478 = 119.5 -> 120.
        {"49.5", "E.1 (1)", 300, 198, 4, "300", "0", "4", {"0", "4", "0", "0"}, {"0", "198", "0", "0"}},
        {"119.5", "E.1 (1)", 600, 478, 4, "600", "0", "4", {"0", "0", "4", "0"}, {"0", "0", "478", "0"}},
        {"49.4", "E.1 (1)", 60, 49.4, 1, "60", "0", "1", {"1", "0", "0", "0"}, {"49", "0", "0", "0"}},
    };
    for (const Caso& c : casi) {
        DatiImpianto d = ImpiantoBase();
        d.categoria = QLatin1String(c.categoria);
        d.superficieLorda = c.lorda;
        d.superficieNetta = c.netta;
        d.appartamenti = c.appartamenti;
        Avvisi a;
        const QString s = Cened_AmbRisc(d, a);
        EXPECT_EQ(ValoreDopo(s, "SuperficieLorda"), QLatin1String(c.superficieLorda)) << c.nome;
        EXPECT_EQ(ValoreDopo(s, "N_Appartamenti_sup200"), QLatin1String(c.sup200)) << c.nome;
        EXPECT_EQ(ValoreDopo(s, "N_Appartamenti_inf200"), QLatin1String(c.inf200)) << c.nome;
        const char* nn[4] = {"n_appartamenti50", "n_appartamenti120", "n_appartamenti200", "n_appartamenti_over200"};
        const char* ns[4] = {"su50", "su120", "su200", "su_over200"};
        // The four count elements and four area elements are checked pairwise, in class order.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ValoreDopo(s, nn[i]), QLatin1String(c.n[i])) << c.nome << " " << nn[i];
            EXPECT_EQ(ValoreDopo(s, ns[i]), QLatin1String(c.su[i])) << c.nome << " " << ns[i];
        }
        // Each of these records is complete, so no case may raise a warning.
        EXPECT_TRUE(a.empty()) << c.nome;
    }
    // An office zone: four zero lines and one line of four empty elements.
    DatiImpianto d = ImpiantoBase();
    // A non-residential category writes zero counts and no class areas.
    d.categoria = QStringLiteral("E.2");
    Avvisi a;
    const QStringList r = RigheSezione(Cened_AmbRisc(d, a));
    // The four area elements share one self-closing line that ValoreDopo cannot read, so the five
    // lines are compared directly from the first count onward.
    const qsizetype i = r.indexOf(QStringLiteral("<n_appartamenti50>0</n_appartamenti50>"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(r.mid(i, 5), (QStringList{QStringLiteral("<n_appartamenti50>0</n_appartamenti50>"),
                                        QStringLiteral("<n_appartamenti120>0</n_appartamenti120>"),
                                        QStringLiteral("<n_appartamenti200>0</n_appartamenti200>"),
                                        QStringLiteral("<n_appartamenti_over200>0</n_appartamenti_over200>"),
                                        QStringLiteral("<su50 /><su120 /><su200 /><su_over200 />")}));
}

// The hot-water section picks its system text, distribution text and distribution efficiency from
// three flags, and maps storage size, fuel and generation efficiency.
TEST(Cened2008Impianti, AcquaCalda) {
    const struct {
        bool aut, ante, ric;
        const char* sistema;
        const char* distribuzione;
        const char* rendimento;  // 1 / (1 + k)
    } casi[] = {
        {true, true, true, "Sistema autonomo con generatore combinato o dedicato con portata termica #35kW", "Senza ricircolo",
         "0.87"},                                                                                           // 1/1.15
        {false, false, false, "Sistema installato dopo la 373/76", "Senza ricircolo", "0.93"},              // 1/1.08
        {false, false, true, "Sistema installato dopo la 373/76", "Con ricircolo", "0.87"},                 // 1/1.15
        {false, true, false, "Sistema installato prima della 373/76", "Senza ricircolo", "0.89"},           // 1/1.12
        {false, true, true, "Sistema installato prima della 373/76", "Con ricircolo", "0.79"},              // 1/1.27
    };
    for (const auto& c : casi) {
        DatiImpianto d = ImpiantoBase();
        d.aut35kW = c.aut;
        d.ante373 = c.ante;
        d.ricircolo = c.ric;
        Avvisi a;
        const QString s = Cened_AmbRisc(d, a);
        EXPECT_EQ(ValoreDopo(s, "sc3_tipologia_sistema"), QLatin1String(c.sistema));
        EXPECT_EQ(ValoreDopo(s, "sc3_tipo_distribuzione"), QLatin1String(c.distribuzione));
        EXPECT_EQ(ValoreDopo(s, "sc3_rendimento_distribuzione"), QLatin1String(c.rendimento)) << c.sistema;
    }
    const struct {
        bool accumulo;
        std::optional<int> litri;
        const char* atteso;
        bool detto;
    } accumuli[] = {{false, 3, "", false},
                    {true, 0, "da 10 fino a 50 litri", false},
                    {true, 1, "da 50 a 200 litri", false},
                    {true, 2, "da 200 a 1500 litri", false},
                    {true, 3, "da 1500 a 10000 litri", false},
                    {true, 4, "oltre 10000 litri", false},
                    {true, 5, "", true},
                    {true, -1, "", true},
                    {true, std::nullopt, "", true}};
    // Without storage the volume is empty and unnamed, whatever the litres say. Codes 0 to 4 map
    // to texts. 5, -1 or a missing code give an empty value and a warning.
    for (const auto& c : accumuli) {
        DatiImpianto d = ImpiantoBase();
        d.accumulo = c.accumulo;
        d.accLitri = c.litri;
        Avvisi a;
        EXPECT_EQ(ValoreDopo(Cened_AmbRisc(d, a), "sc4_volume_accumulo"), QLatin1String(c.atteso));
        EXPECT_EQ(Detto(a, "sc4_volume_accumulo", "Zona 1"), c.detto) << c.atteso;
    }
    const struct {
        std::optional<int> comb;
        const char* atteso;
    } combustibili[] = {{1, "1"}, {4, "2"}, {2, "0"}, {7, "0"}, {std::nullopt, ""}};
    for (const auto& c : combustibili) {
        DatiImpianto d = ImpiantoBase();
        d.tipoComb = c.comb;
        Avvisi a;
        EXPECT_EQ(ValoreDopo(Cened_AmbRisc(d, a), "combustibile_acs"), QLatin1String(c.atteso));
        // Fuels outside the mapped ones, such as 2 or 7, write "0" without a warning. Only a
        // missing fuel writes empty and is named.
        EXPECT_EQ(Detto(a, "combustibile_acs", "Zona 1"), !c.comb);
    }
    // Generation efficiency capped at 100 %, three decimals.
    const struct {
        std::optional<double> eta;
        const char* atteso;
    } generazione[] = {{92.5, "0.925"}, {104, "1.000"}, {std::nullopt, ""}};
    for (const auto& c : generazione) {
        DatiImpianto d = ImpiantoBase();
        d.rendimentoGenAcs = c.eta;
        Avvisi a;
        EXPECT_EQ(ValoreDopo(Cened_AmbRisc(d, a), "sc1_rendimento_sistema_generazione"), QLatin1String(c.atteso));
    }
}

TEST(Cened2008Impianti, CaldaiaECodice) {
    // A null pointer leaves that text field unset, to model a boiler missing its weight class or
    // its location.
    const auto caldaia = [](std::optional<int> comb, const char* peso, const char* luogo) {
        CaldaiaCened c;
        c.tipoCombu = comb;
        if (peso) c.tipoCalCa = QLatin1String(peso);
        if (luogo) c.ambiInsta = QLatin1String(luogo);
        return c;
    };
    const struct {
        std::optional<CaldaiaCened> c;
        const char* codice;
    } casi[] = {
        {std::nullopt, "   "},
        {caldaia(3, "5", "CT"), "121"},
        {caldaia(1, " 1 ", "E"), "214"},
        {caldaia(2, "2", "I"), "515"},
        {caldaia(4, "3", "X"), "43 "},
        {caldaia(5, "4", nullptr), "33 "},
        {caldaia(6, "6", "CT"), "331"},
        {caldaia(7, "7", "CT"), "6 1"},
        {caldaia(9, nullptr, "CT"), "1 1"},
        {caldaia(std::nullopt, "5", "E"), " 24"},
    };
    for (const auto& c : casi) EXPECT_EQ(CodiceCaldaia(c.c), QLatin1String(c.codice)) << c.codice;

    // Fuel 3, weight class 5, plant room: "1", "2", "1"; without a boiler the three are empty.
    DatiImpianto d = ImpiantoBase();
    CaldaiaCened k = caldaia(3, "5", "CT");
    k.statoCt = QStringLiteral("N");
    k.carattGen = QStringLiteral("VN");
    k.pnf = 24500;
    k.peBr = 150;
    k.ppo = 80;
    k.pd = 1.2;
    k.pfbs = 0.3;
    k.pf = 6.5;
    d.caldaia = k;
    Avvisi a;
    // The three code characters are written as three separate elements.
    QString s = Cened_ImpRisc(d, a);
    EXPECT_EQ(ValoreDopo(s, "combustibile"), QStringLiteral("1"));
    EXPECT_EQ(ValoreDopo(s, "Peso_generatore"), QStringLiteral("2"));
    EXPECT_EQ(ValoreDopo(s, "Ubicazione_caldaia"), QStringLiteral("1"));
    EXPECT_EQ(ValoreDopo(s, "sc1_1_eta_generatore"), QStringLiteral("fino a 5 anni"));
    EXPECT_EQ(ValoreDopo(s, "sc1_1_tipo_generatore"),
              QStringLiteral("Bruciatori ad aria soffiata con chiusura all`aria comburente all`arresto"));
    EXPECT_EQ(ValoreDopo(s, "sc1_1_installazione_generatore"), QStringLiteral("installato in centrale termica"));
    // 24500 is written as 24.500: the powers appear divided by 1000 with three decimals (150 gives
    // 0.150, 80 gives 0.080), while the losses keep two decimals.
    EXPECT_EQ(ValoreDopo(s, "sc1_1_potenza_termica_nominale_focolare_generatore"), QStringLiteral("24.500"));
    EXPECT_EQ(ValoreDopo(s, "sc1_1_potenza_totale_nominale_bruciatori"), QStringLiteral("0.150"));
    EXPECT_EQ(ValoreDopo(s, "sc1_1_potenza_totale_nominale_pompe"), QStringLiteral("0.080"));
    EXPECT_EQ(ValoreDopo(s, "sc1_1_perdite_attraverso_mantello"), QStringLiteral("1.20"));
    EXPECT_EQ(ValoreDopo(s, "sc1_1_perdita_termica_nominale_camino_bruciatore_acceso"), QStringLiteral("6.50"));
    EXPECT_TRUE(a.empty());
    // A boiler without its powers: empty, never 0, and named.
    k.pnf.reset();
    d.caldaia = k;
    s = Cened_ImpRisc(d, a);
    EXPECT_EQ(ValoreDopo(s, "sc1_1_potenza_termica_nominale_focolare_generatore"), QString());
    EXPECT_TRUE(Detto(a, "sc1_1_potenza_termica_nominale_focolare_generatore", "Zona 1"));
    // Removing the boiler entirely is not a missing value. The three code elements go empty, the
    // power is written as 0, the age text stays, and no warning is raised.
    d.caldaia.reset();
    a.clear();
    s = Cened_ImpRisc(d, a);
    for (const char* e : {"combustibile", "Peso_generatore", "Ubicazione_caldaia"}) EXPECT_EQ(ValoreDopo(s, e), QString()) << e;
    EXPECT_EQ(ValoreDopo(s, "sc1_1_potenza_termica_nominale_focolare_generatore"), QStringLiteral("0"));
    EXPECT_EQ(ValoreDopo(s, "sc1_1_eta_generatore"), QStringLiteral("fino a 5 anni"));
    EXPECT_TRUE(a.empty());
}

// Regolazione maps a control code to its system and type texts, and the efficiency to ETA_C / 100
// capped at 1.
TEST(Cened2008Impianti, RegolazioneTerminaliRendimenti) {
    const struct {
        int codice;
        std::optional<double> etaC;
        const char* sistema;
        const char* tipologia;
        std::optional<double> rendimento;
    } regolazioni[] = {
        {1, 90, "Regolazione manuale", "Termostato di caldaia", 0.78},
        {2, std::nullopt, "Climatica centralizzata", "Regolatore climatico", 0.82},
        {3, 97, "Singolo ambiente", "Regolatore on-off", 0.97},
        {4, 97, "Singolo ambiente", "Regolatore modulante (banda 1^C)", 0.97},
        {21, 98, "Singolo ambiente", "Regolatore modulante (banda 1^C)", 0.98},
        {22, 99, "Singolo ambiente", "Regolatore modulante (banda 1^C)", 0.99},
        {5, 96, "Singolo ambiente", "Regolatore modulante (banda 2^C)", 0.96},
        {6, 95, "Climatico e singolo ambiente", "Regolatore on-off", 0.95},
        {23, 95, "Climatico e singolo ambiente", "Regolatore modulante (banda 1^C)", 0.95},
        {24, 95, "Climatico e singolo ambiente", "Regolatore modulante (banda 1^C)", 0.95},
        {8, 95, "Climatico e singolo ambiente", "Regolatore modulante (banda 2^C)", 0.95},
        {9, 94, "Solo zona", "Regolatore on-off", 0.94},
        {25, 94, "Solo zona", "Regolatore modulante (banda 1^C)", 0.94},
        {11, 94, "Solo zona", "Regolatore modulante (banda 2^C)", 0.94},
        {12, 93, "Climatico e zona", "Regolatore on-off", 0.93},
        {28, 93, "Climatico e zona", "Regolatore modulante (banda 1^C)", 0.93},
        {14, 104, "Climatico e zona", "Regolatore modulante (banda 2^C)", 1.0},  // capped at 1
        {17, 96, "", "", 0.96},                                                  // outside the table
        {3, std::nullopt, "Singolo ambiente", "Regolatore on-off", std::nullopt},
    };
    for (const auto& r : regolazioni) {
        const RegolazioneCened x = Regolazione(r.codice, r.etaC);
        EXPECT_EQ(x.sistema, QLatin1String(r.sistema)) << r.codice;
        EXPECT_EQ(x.tipologia, QLatin1String(r.tipologia)) << r.codice;
        ASSERT_EQ(x.rendimento.has_value(), r.rendimento.has_value()) << r.codice;
        if (r.rendimento) {
            // EXPECT_DOUBLE_EQ allows a few ulps, so 97 / 100 may land next to 0.97.
            EXPECT_DOUBLE_EQ(*x.rendimento, *r.rendimento) << r.codice;
        }
    }

    // Terminal flags by TERM_DI_EROGA (rounded): the order of the seven elements below.
    const char* flag[7] = {"sc3_1_radiatori_parete_esterna_isolata", "sc3_1_ventilconvettori",
                           "sc3_1_termoconvettori", "sc3_1_bocchette_sistemi_aria_calda",
                           "sc3_1_pannelli_isolati_annegati_pavimento", "sc3_1_pannelli_annegati_pavimento",
                           "sc3_1_pannelli_annegati_soffitto"};
    const struct {
        double t;
        const char* attesi;  // one character per flag
    } terminali[] = {{1, "0010000"}, {2, "0100000"}, {3, "0001000"}, {4, "1000000"}, {5, "1000000"},
                     {6, "0000100"}, {7, "0000010"}, {8, "0000001"}, {4.4, "1000000"}, {9, "0000000"}};
    for (const auto& c : terminali) {
        DatiImpianto d = ImpiantoBase();
        d.termErogazione = c.t;
        Avvisi a;
        const QString s = Cened_ImpRisc(d, a);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(ValoreDopo(s, flag[i]), QString(QLatin1Char(c.attesi[i]))) << c.t << " " << flag[i];
    }
    DatiImpianto d = ImpiantoBase();
    d.termErogazione.reset();
    Avvisi a;
    QString s = Cened_ImpRisc(d, a);
    // A missing terminal code empties all seven flags and raises a single warning, under "sc3_1".
    for (const char* f : flag) EXPECT_EQ(ValoreDopo(s, f), QString()) << f;
    EXPECT_TRUE(Detto(a, "sc3_1", "Zona 1"));

    // ETA_E 103 writes 1.00, ETA_D 92 writes 0.92; generator 5 writes 2 inside the section of
    // the same name; TIPO_REGOLAZ 22 with ETA_C 97.
    d = ImpiantoBase();
    // 103 % is capped, so the terminal efficiency is written as 1.00.
    d.etaE = 103;
    d.etaD = 92;
    d.genScelto = 5;
    d.tipoRegolaz = 22;
    a.clear();
    s = Cened_ImpRisc(d, a);
    EXPECT_EQ(ValoreDopo(s, "sc3_1_rendimento_terminali_erogazione"), QStringLiteral("1.00"));
    EXPECT_EQ(ValoreDopo(s, "sc4_1_rendimento_distribuzione"), QStringLiteral("0.92"));
    // The outer element and the nested generator element share the name impianto_riscaldamento.
    // The nested one holds 2 for generator 5.
    EXPECT_EQ(RigheSezione(s).mid(0, 3), (QStringList{QStringLiteral("<impianto_riscaldamento>"),
                                                      QStringLiteral("<utilizzo>Riscaldamento</utilizzo>"),
                                                      QStringLiteral("<impianto_riscaldamento>2</impianto_riscaldamento>")}));
    EXPECT_EQ(ValoreDopo(s, "sc6_1_sistema_regolazione"), QStringLiteral("Singolo ambiente"));
    EXPECT_EQ(ValoreDopo(s, "sc6_1_tipologia"), QStringLiteral("Regolatore modulante (banda 1^C)"));
    // Code 22 with the base record's ETA_C of 97 gives 0.97. The table case gave 0.99 only because
    // it passed 99.
    EXPECT_EQ(ValoreDopo(s, "sc6_1_rendimento_sistema_controllo"), QStringLiteral("0.97"));
    EXPECT_TRUE(a.empty());
    const struct {
        std::optional<int> gen;
        const char* atteso;
    } generatori[] = {{1, "1"}, {2, ""}, {3, "3"}, {4, ""}, {5, "2"}, {9, ""}};
    // Generators 2, 4 and 9 write empty. The warnings list is neither cleared nor checked in this
    // loop.
    for (const auto& g : generatori) {
        d.genScelto = g.gen;
        // The marker skips the outer opening line, so the nested generator value is read.
        EXPECT_EQ(ValoreDopo(Cened_ImpRisc(d, a), "impianto_riscaldamento", "<impianto_riscaldamento>"), QLatin1String(g.atteso));
    }

    // A code outside the table: texts empty, named; the efficiency stays ETA_C / 100.
    d = ImpiantoBase();
    d.tipoRegolaz = 17;
    a.clear();
    s = Cened_ImpRisc(d, a);
    EXPECT_EQ(ValoreDopo(s, "sc6_1_sistema_regolazione"), QString());
    EXPECT_EQ(ValoreDopo(s, "sc6_1_rendimento_sistema_controllo"), QStringLiteral("0.97"));
    EXPECT_TRUE(Detto(a, "sc6_1_sistema_regolazione", "Zona 1"));
    // The building's plant is central; a zone's own.
    EXPECT_EQ(ValoreDopo(s, "sc1_1_tipo_impianto"), QStringLiteral("Autonomo"));
    d.zona = 0;
    EXPECT_EQ(ValoreDopo(Cened_ImpRisc(d, a), "sc1_1_tipo_impianto"), QStringLiteral("Centralizzato"));
}

// A record with only zone, place and category set. Both sections write into one shared warnings
// list. Some warnings use names other than the empty elements: the class elements are all reported
// as "n_appartamenti", the flags as "sc3_1", and the missing control efficiency under
// sc6_1_sistema_regolazione.
TEST(Cened2008Impianti, ValoriMancantiVuotiEDetti) {
    DatiImpianto d;
    d.zona = 2;
    d.dove = QStringLiteral("Zona 2");
    d.categoria = QStringLiteral("E.1 (1)");
    Avvisi a;
    // Concatenating the two sections lets each lookup search both. Every name listed below occurs
    // once in the pair.
    const QString s = Cened_AmbRisc(d, a) + Cened_ImpRisc(d, a);
    for (const char* e : {"SuperficieLorda", "SuperficieNetta", "VolumeLordo", "VolumeNetto", "NumeroServizi",
                          "N_Appartamenti_sup200", "n_appartamenti50", "su120", "sc1_rendimento_sistema_generazione",
                          "combustibile_acs", "altezza", "numero_piani", "sc2_1_efficienza_recuperatore_calore",
                          "sc3_1_rendimento_terminali_erogazione", "sc4_1_rendimento_distribuzione",
                          "sc6_1_rendimento_sistema_controllo"})
        EXPECT_EQ(ValoreDopo(s, e), QString()) << e;
    for (const char* e : {"SuperficieLorda", "SuperficieNetta", "VolumeLordo", "VolumeNetto", "NumeroServizi",
                          "N_Appartamenti_sup200", "n_appartamenti", "sc1_rendimento_sistema_generazione", "combustibile_acs",
                          "impianto_riscaldamento", "altezza", "numero_piani", "sc2_1_efficienza_recuperatore_calore", "sc3_1",
                          "sc3_1_rendimento_terminali_erogazione", "sc4_1_rendimento_distribuzione", "sc6_1_sistema_regolazione"})
        EXPECT_TRUE(Detto(a, e, "Zona 2")) << e;
    // No value the record lacks is written as 0.
    EXPECT_EQ(ValoreDopo(s, "SuperficieNetta"), QString());
}

} // namespace
} // namespace bv::cened2008
