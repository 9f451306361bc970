// Municipality rows of the climate archive: the pipeline run on the sources kept in
// data/sources/municipalities, and the rows of BvClima.dat as the install ships them.
// Expected values are read by hand from the source files (the line is quoted next to each).

#include "Comuni.h"
#include "data/support/Database.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace bvtest;
using bv::comuni::Comune;
using bv::comuni::Risultato;

namespace {

const Risultato& Costruito()
{
    static const Risultato r = [] {
        bv::comuni::Fonti f;
        Risultato out;
        std::string errore;
        EXPECT_TRUE(bv::comuni::LeggiFonti(std::string(BV_SOURCE_DIR) + "/data/sources/municipalities", f, errore)) << errore;
        EXPECT_TRUE(bv::comuni::Costruisci(f, out, errore)) << errore;
        return out;
    }();
    return r;
}

const Comune* Trova(const std::string& nome, const std::string& prov)
{
    const auto& v = Costruito().comuni;
    const auto it = std::find_if(v.begin(), v.end(), [&](const Comune& c) { return c.nome == nome && c.provincia == prov; });
    return it == v.end() ? nullptr : &*it;
}

bool Elencato(const std::vector<std::string>& v, const std::string& parte)
{
    return std::any_of(v.begin(), v.end(), [&](const std::string& s) { return s.find(parte) != std::string::npos; });
}

TEST(ComuniPipeline, NamesAreNormalisedForMatching)
{
    const std::pair<const char*, const char*> casi[] = {
        {"Sant'Antonino di Susa", "SANT ANTONINO DI SUSA"},
        {"AGLIÈ", "AGLIE"},
        {"Aglie'", "AGLIE"},
        {"Saint-Rhémy-en-Bosses", "SAINT RHEMY EN BOSSES"},
        {"  Castel  d'Aiano ", "CASTEL D AIANO"},
        {"Bastia umbra", "BASTIA UMBRA"},
    };
    for (const auto& [in, atteso] : casi) EXPECT_EQ(bv::comuni::Normalizza(in), atteso) << in;
    EXPECT_EQ(bv::comuni::Maiuscolo("Agliè"), "AGLIÈ");
}

TEST(ComuniPipeline, ZoneAndMinutes)
{
    // DPR 412/1993 art. 2: A up to 600, B 601-900, C 901-1400, D 1401-2100, E 2101-3000, F above.
    const std::pair<int, const char*> zone[] = {{568, "A"}, {600, "A"}, {601, "B"}, {900, "B"}, {901, "C"}, {1400, "C"},
                                                {1401, "D"}, {2100, "D"}, {2101, "E"}, {3000, "E"}, {3001, "F"}};
    for (const auto& [gg, z] : zone) EXPECT_EQ(bv::comuni::ZonaDaGradiGiorno(gg), z) << gg;
    // 44.49381 deg = 44 deg 29.63' -> 30'; 11.99999 deg -> 12 deg 0' (the minute carries over).
    const std::tuple<double, int, int> ang[] = {{44.49381, 44, 30}, {11.33875, 11, 20}, {11.99999, 12, 0}, {7.0, 7, 0}};
    for (const auto& [dec, g, m] : ang) {
        int gg = -1, mm = -1;
        bv::comuni::GradiMinuti(dec, gg, mm);
        EXPECT_EQ(gg, g) << dec;
        EXPECT_EQ(mm, m) << dec;
    }
}

TEST(ComuniPipeline, BadSourceLineIsRefusedWithItsFileAndLine)
{
    bv::comuni::Fonti f;
    std::string errore;
    ASSERT_TRUE(bv::comuni::LeggiFonti(std::string(BV_SOURCE_DIR) + "/data/sources/municipalities", f, errore));
    f.dpr412 = "PROVINCIA;ZONA_CLIMATICA;GRADI_GIORNO;ALTITUDINE;COMUNE\nTO;E;duemila;315;AGLIÈ\n";
    Risultato r;
    EXPECT_FALSE(bv::comuni::Costruisci(f, r, errore));
    EXPECT_EQ(errore, "dpr412-tabella-a.csv, riga 2: riga non valida");
    std::string e2;
    EXPECT_FALSE(bv::comuni::LeggiFonti("/non/esiste", f, e2));
    EXPECT_NE(e2.find("dpr412-tabella-a.csv"), std::string::npos);
}

// Every municipality of the ISTAT list becomes one row (7,904 data lines in istat-comuni.tsv;
// 8,105 in the transcription of Allegato A), each ISTAT code once.
TEST(ComuniPipeline, MunicipalityCounts)
{
    const auto& r = Costruito();
    EXPECT_EQ(r.righeIstat, 7904);
    EXPECT_EQ(r.righeDpr, 8105);
    EXPECT_EQ(r.righeGeonames, 10053);
    ASSERT_EQ(r.comuni.size(), 7904u);
    std::set<int> codici;
    std::set<std::pair<std::string, std::string>> chiavi;
    int conClima = 0, conCoord = 0;
    for (const auto& c : r.comuni) {
        codici.insert(c.codIstat);
        chiavi.insert({c.nome, c.provincia});
        conClima += c.gradiGiorno.has_value();
        conCoord += c.latGr.has_value();
        EXPECT_EQ(c.codFisc.size(), 4u) << c.nome;
    }
    EXPECT_EQ(codici.size(), 7904u);
    EXPECT_EQ(chiavi.size(), 7904u) << "name and province must identify a municipality";
    // Every row without values is in the report, and nothing else is missing.
    EXPECT_EQ(conClima, r.conClima);
    EXPECT_EQ(7904 - conClima, static_cast<int>(r.senzaClima.size()));
    EXPECT_EQ(7904 - conCoord, static_cast<int>(r.senzaCoordinate.size()));
    // The source README's join by name and province matched 7,681 municipalities; the mends
    // below (spelling and old names) bring it to 7,685, the Regione Piemonte table by ISTAT
    // code adds 4 and the spelling variants of the names 86: 7,775 with climate values; the
    // 129 left are municipalities formed by a merger, or missing from the transcription.
    EXPECT_EQ(conClima, 7775);
    EXPECT_EQ(r.daDpr, 7771);
    EXPECT_EQ(r.varianti.size(), 86u);
    EXPECT_EQ(r.daPiemonte, 4);
    EXPECT_EQ(r.daDpr + r.daPiemonte, conClima) << "every climate value comes from Allegato A or the Piemonte table";
    // Coordinates: 7,435 by the name as written, 193 more by a variant of the place's name.
    EXPECT_EQ(conCoord, 7628);
    EXPECT_EQ(r.coordinateVarianti.size(), 193u);
}

struct Atteso {
    const char* nome;
    const char* prov;
    const char* zona;
    int gg;
    int alt;
    const char* riga;  // the source line the values come from
};

// Defects of the transcription that the pipeline mends: each municipality gets the values of
// the law's row that the transcription holds under a wrong name or province.
TEST(ComuniPipeline, MendedRowsTakeTheLawsValues)
{
    const Atteso casi[] = {
        {"IRSINA", "MT", "D", 1885, 548, "MR;D;1885;548;IRSINA"},
        {"BASTIA UMBRA", "PG", "D", 1994, 200, "PG;D;1994;200;BASTIA"},
        {"BUJA", "UD", "E", 2497, 226, "UD;E;2497;226;BUIA"},
        {"BADIA TEDALDA", "AR", "E", 2713, 700, "AR;E;2713;700;BADIA TEBALDA"},
        {"CORTENUOVA", "BG", "E", 2383, 133, "BG;E;2383;133;CORTENOVA"},
        {"CORTENOVA", "LC", "E", 2755, 483, "CO;E;2755;483;CORTENOVA"},
        {"POIRINO", "TO", "E", 2727, 249, "TO;E;2727;249;PIORINO (Regione Piemonte 001197: E 2727)"},
        {"SANT'ANTONINO DI SUSA", "TO", "E", 2924, 0, "SANT'ANTONIO DI SUSA (Regione Piemonte 001256: E 2924)"},
        {"CERRETTO LANGHE", "CN", "F", 3167, 0, "CERRETO LANGHE (Regione Piemonte 004063: F 3167)"},
        {"COSTIGLIOLE SALUZZO", "CN", "E", 2991, 0, "COSTIGLIONE SALUZZO (Regione Piemonte 004075: E 2991)"},
        {"BRUSCIANO", "NA", "C", 1009, 27, "NA;C;1009;27;BRISCIANO"},
        // An ordinary row, and the two homonyms of Calliano told apart by province.
        {"AGLIÈ", "TO", "E", 2617, 315, "TO;E;2617;315;AGLIÈ"},
        {"CALLIANO", "AT", "E", 2699, 258, "AT;E;2699;258;CALLIANO"},
        {"CALLIANO", "TN", "E", 2686, 187, "TN;E;2686;187;CALLIANO"},
    };
    for (const auto& a : casi) {
        const Comune* c = Trova(a.nome, a.prov);
        ASSERT_NE(c, nullptr) << a.nome;
        EXPECT_EQ(c->zona, a.zona) << a.riga;
        EXPECT_EQ(c->gradiGiorno, std::optional<int>(a.gg)) << a.riga;
        if (a.alt) {
            EXPECT_EQ(c->altitudine, std::optional<int>(a.alt)) << a.riga;
        }
        EXPECT_NE(c->fonte.find("DPR 412/1993, Allegato A"), std::string::npos) << a.nome;
    }
    // Every mend is reported as applied.
    for (const auto& s : Costruito().correzioni) EXPECT_EQ(s.find("NON TROVATA"), std::string::npos) << s;
}

// Ferentino (FR) appears twice with different values and neither can be checked: it keeps
// its ISTAT row with no climate values and is listed.
TEST(ComuniPipeline, ConflictingDuplicateIsLeftEmptyAndListed)
{
    const Comune* c = Trova("FERENTINO", "FR");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->codIstat, 60033);
    EXPECT_EQ(c->codFisc, "D539");
    EXPECT_FALSE(c->gradiGiorno);
    EXPECT_FALSE(c->altitudine);
    EXPECT_TRUE(c->zona.empty());
    EXPECT_TRUE(Elencato(Costruito().senzaClima, "060033 FERENTINO (FR)"));
    EXPECT_TRUE(Elencato(Costruito().correzioni, "E 2222 GG 581 m; E 2587 GG 801 m"));
}

// A municipality created after 1993 has no row of the law: no value is guessed.
TEST(ComuniPipeline, UnmatchedMunicipalitiesKeepTheirIstatRow)
{
    const std::pair<const char*, const char*> casi[] = {{"MAPPANO", "TO"}, {"VALSAMOGGIA", "BO"}, {"ALTO RENO TERME", "BO"}};
    for (const auto& [nome, prov] : casi) {
        const Comune* c = Trova(nome, prov);
        ASSERT_NE(c, nullptr) << nome;
        EXPECT_FALSE(c->gradiGiorno) << nome;
        EXPECT_TRUE(Elencato(Costruito().senzaClima, std::string(nome) + " (" + prov + ")")) << nome;
    }
}

struct CasoNominato {
    const char* nome;
    const char* prov;
    std::optional<int> gg;
    std::optional<int> latGr, latMin, lonGr, lonMin;
    const char* fonte;  // the source lines, as read by hand
};

// Named municipalities that the names as written left without values.
TEST(ComuniPipeline, NamedCasesOfTheVariantsAndOfTheMergers)
{
    const CasoNominato casi[] = {
        // "Lampedusa 35.50142 12.60964 15 AG": 35 deg 30.09', 12 deg 36.58'; "AG;A;568;16;LAMPEDUSA E LINOSA".
        {"LAMPEDUSA E LINOSA", "AG", 568, 35, 30, 12, 37, "GeoNames Lampedusa; Allegato A"},
        // "Almese-Rivera 45.11915 7.40111 12 TO": 45 deg 7.15', 7 deg 24.07'; "TO;E;2900;364;ALMESE".
        {"ALMESE", "TO", 2900, 45, 7, 7, 24, "GeoNames Almese-Rivera"},
        // "Pecetto 45.0176 7.75107 12 TO": 45 deg 1.06', 7 deg 45.06'.
        {"PECETTO TORINESE", "TO", std::nullopt, 45, 1, 7, 45, "GeoNames Pecetto"},
        // "IM;C;1105;15;SAN REMO".
        {"SANREMO", "IM", 1105, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Allegato A SAN REMO"},
        // "VE;E;2345;2;IESOLO".
        {"JESOLO", "VE", 2345, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Allegato A IESOLO"},
        // "BG;E;2428;173;BRAMBATE" (misspelt; Brembate di Sopra is its own row).
        {"BREMBATE", "BG", 2428, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Allegato A BRAMBATE"},
        // "BS;E;2399;188;LONATO", renamed Lonato del Garda.
        {"LONATO DEL GARDA", "BS", 2399, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Allegato A LONATO"},
        // Formed in 1998 by the merger of Montiglio, Colcavagno and Scandeluzza: the Regione
        // Piemonte table by ISTAT code, "005121,Montiglio Monferrato,E,2752".
        {"MONTIGLIO MONFERRATO", "AT", 2752, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Regione Piemonte"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        const Comune* c = Trova(k.nome, k.prov);
        ASSERT_NE(c, nullptr);
        if (k.gg) {
            EXPECT_EQ(c->gradiGiorno, k.gg) << k.fonte;
        }
        if (k.latGr) {
            EXPECT_EQ(c->latGr, k.latGr) << k.fonte;
            EXPECT_EQ(c->latMin, k.latMin) << k.fonte;
            EXPECT_EQ(c->lonGr, k.lonGr) << k.fonte;
            EXPECT_EQ(c->lonMin, k.lonMin) << k.fonte;
        }
    }
    // Mergers are not read as one of their parts: Lu e Cuccaro Monferrato (2019) is not Lu,
    // Cellio con Breia not Cellio, Mappano (2013, from parts of four municipalities) has no
    // row at all; each is listed without values.
    for (const auto& [nome, prov] : std::vector<std::pair<const char*, const char*>>{
             {"LU E CUCCARO MONFERRATO", "AL"}, {"CELLIO CON BREIA", "VC"}, {"GATTICO-VERUNO", "NO"}, {"MAPPANO", "TO"},
             {"DIMARO FOLGARIDA", "TN"}, {"VAL BREMBILLA", "BG"}, {"CASCIANA TERME LARI", "PI"}}) {
        const Comune* c = Trova(nome, prov);
        ASSERT_NE(c, nullptr) << nome;
        EXPECT_FALSE(c->gradiGiorno) << nome;
        EXPECT_TRUE(Elencato(Costruito().senzaClima, std::string(nome) + " (" + prov + ")")) << nome;
    }
    // Two places named Parella in the province of Turin (the municipality and a quarter of
    // Turin): none is chosen, and the row is listed.
    const Comune* p = Trova("PARELLA", "TO");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->latGr);
    EXPECT_TRUE(Elencato(Costruito().senzaCoordinate, "PARELLA (TO): 2 luoghi"));
    // Every variant is listed with the law's name it was read as.
    EXPECT_TRUE(Elencato(Costruito().varianti, "JESOLO (VE) letto come IESOLO (VE)"));
    EXPECT_TRUE(Elencato(Costruito().coordinateVarianti, "LAMPEDUSA E LINOSA (AG): luogo \"Lampedusa\""));
}

TEST(ComuniPipeline, EditDistance)
{
    EXPECT_EQ(bv::comuni::Distanza("BREMBATE", "BRAMBATE"), 1);
    EXPECT_EQ(bv::comuni::Distanza("MOLADIBARI", "ISOLADIBARI"), 2);
    EXPECT_EQ(bv::comuni::Distanza("VALBREMBILLA", "BREMBILLA"), 3);
    EXPECT_EQ(bv::comuni::Distanza("", "ABC"), 3);
    EXPECT_EQ(bv::comuni::Distanza("ABC", "ABC"), 0);
}

// Coordinates only when GeoNames has exactly one place of that name in the province: Pomaretto
// (TO) has two ("44.9559 7.18128" and "45.15194 8.04661"), so none is chosen; Torino comes from
// GeoNames' English name "Turin 45.07049 7.68682" (45 deg 4.23' N, 7 deg 41.21' E).
TEST(ComuniPipeline, CoordinatesOnlyFromAnUnambiguousPlace)
{
    const Comune* p = Trova("POMARETTO", "TO");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->latGr);
    EXPECT_TRUE(Elencato(Costruito().senzaCoordinate, "POMARETTO (TO): 2 luoghi"));
    const Comune* t = Trova("TORINO", "TO");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->latGr, std::optional<int>(45));
    EXPECT_EQ(t->latMin, std::optional<int>(4));
    EXPECT_EQ(t->lonGr, std::optional<int>(7));
    EXPECT_EQ(t->lonMin, std::optional<int>(41));
    // "Bolzano 46.49067 11.33982 17 BZ" -> 46 deg 29.44', 11 deg 20.39'; Bolzano Novarese (NO) and
    // Bolzano Vicentino (VI) are other rows.
    const Comune* b = Trova("BOLZANO", "BZ");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->latMin, std::optional<int>(29));
    EXPECT_EQ(b->lonMin, std::optional<int>(20));
    EXPECT_EQ(b->gradiGiorno, std::optional<int>(2791));  // "BZ;E;2791;262;BOLZANO"
}

// Four rows of the law whose zone is not the one of their degree-days: the law's zone is kept.
TEST(ComuniPipeline, ZoneMismatchesKeepTheLawsZoneAndAreListed)
{
    const auto& v = Costruito().zoneNonConformi;
    ASSERT_EQ(v.size(), 4u);
    const Atteso casi[] = {
        {"CUNICO", "AT", "F", 2698, 257, "AT;F;2698;257;CUNICO"},
        {"VITO D'ASIO", "PN", "F", 2962, 320, "PN;F;2962;320;VITO D'ASIO"},
        {"CAPRESE MICHELANGELO", "AR", "E", 1641, 653, "AR;E;1641;653;CAPRESE MICHELANGELO"},
        {"MONGIANA", "VV", "E", 1779, 922, "CZ;E;1779;922;MONGIANA"},
    };
    for (const auto& a : casi) {
        EXPECT_TRUE(Elencato(v, std::string(a.nome) + " (" + a.prov + ")")) << a.nome;
        const Comune* c = Trova(a.nome, a.prov);
        ASSERT_NE(c, nullptr) << a.nome;
        EXPECT_EQ(c->zona, a.zona) << a.riga;
        EXPECT_EQ(c->gradiGiorno, std::optional<int>(a.gg)) << a.riga;
    }
}

// The Regione Piemonte table as an independent check of the national transcription for
// Piedmont. Seven of the agreeing rows are the mended names above (the regional table is what
// shows the misspelt row to be the same municipality).
TEST(ComuniPipeline, PiedmontCrossCheck)
{
    const auto& p = Costruito().piemonte;
    EXPECT_EQ(p.righe, 1206);
    EXPECT_EQ(p.concordi, 1196);
    EXPECT_EQ(p.diversi.size(), 8u);
    EXPECT_EQ(p.concordi + static_cast<int>(p.diversi.size() + p.senzaDpr.size()), p.righe);
    // The differing rows, as read in the two files.
    const char* diversi[] = {
        "VERCELLI (VC): DPR E 2571, Regione E 2751",       // VC;E;2571;130;VERCELLI / 002158,VERCELLI,E,2751
        "CAFASSE (TO): DPR F 3039, Regione E 2967",
        "SAN GIORIO DI SUSA (TO): DPR F 3013, Regione E 2984",
        "GENOLA (CN): DPR E 2741, Regione E 2724",
        "MARMORA (CN): DPR F 3835, Regione F 3802",
        "SANT'ALBANO STURA (CN): DPR E 2782, Regione E 2765",
        "CUNICO (AT): DPR F 2698, Regione E 2698",         // one of the four zone mismatches
        "MIAGLIANO (BI): DPR F 3020, Regione E 2980",
    };
    for (const char* d : diversi) EXPECT_TRUE(Elencato(p.diversi, d)) << d;
    // Municipalities merged after 1993 whose name the law does not have.
    EXPECT_EQ(p.senzaDpr, (std::vector<std::string>{"005121 Montiglio Monferrato", "096084 Mosso"}));
}

// The report names the sources and lists every row left without values.
TEST(ComuniPipeline, ReportNamesSourcesAndGaps)
{
    const std::string t = bv::comuni::Rapporto(Costruito());
    for (const char* s : {"Fonte: ISTAT", "DPR 412/1993, Allegato A", "GeoNames", "CC BY 4.0", "CC BY 3.0 IT", "EUPL-1.2",
                          "060033 FERENTINO (FR)", "001316 MAPPANO (TO)"})
        EXPECT_NE(t.find(s), std::string::npos) << s;
    const std::string sql = bv::comuni::Sql(Costruito());
    EXPECT_NE(sql.find("'SANT''ANTONINO DI SUSA'"), std::string::npos) << "apostrophes are doubled";
}

// ---- The climate archive as the install ships it.

Db Clima() { return Apri(PercorsoStage("Archivi/BvClima.dat")); }

TEST(ComuniArchivioClima, ShippedRowsAndBologna)
{
    auto db = Clima();
    ASSERT_TRUE(db);
    EXPECT_EQ(Valore(db.get(), "SELECT COUNT(*) FROM Comuni"), "7904");
    // geonames-it.tsv: "Bologna 44.49381 11.33875 05 BO" -> 44 deg 29.63' N, 11 deg 20.3' E;
    // dpr412-tabella-a.csv: "BO;E;2259;54;BOLOGNA"; istat-comuni.tsv: 037006 ... A944.
    EXPECT_EQ(Valore(db.get(),
                     "SELECT Zona_Climatica || ' ' || Gradi_Giorno || ' ' || Altitudine || ' ' || Latitudine_Gr || ' ' || "
                     "Latitudine_Min || ' ' || Longitudine_Gr || ' ' || Longitudine_Min || ' ' || CodIstat || ' ' || CodFisc "
                     "FROM Comuni WHERE Comune='BOLOGNA' AND Provincia='BO'"),
              "E 2259 54 44 30 11 20 37006 A944");
    // UNI 10349 values are not shipped.
    EXPECT_EQ(Valore(db.get(), "SELECT COUNT(*) FROM Comuni WHERE Regione_Vento IS NOT NULL OR Km_al_Mare IS NOT NULL "
                               "OR LOCALITA_RIF_TEMP IS NOT NULL OR LOCALITA_RIF_EST IS NOT NULL"),
              "0");
    // The shipped zone letters are those of DPR 412/93's zones.
    EXPECT_EQ(Valore(db.get(), "SELECT COUNT(*) FROM Comuni WHERE Zona_Climatica IS NOT NULL AND Zona_Climatica NOT IN "
                               "(SELECT Zona FROM Dpr412ZoneClima)"),
              "0");
}

// The window looks names up upper-cased (Qt's upper case, accents included), by name and,
// when given, province: every shipped name is already in that form, and homonyms in two
// provinces are two rows while a second row of the same name and province is refused.
TEST(ComuniArchivioClima, NamesAreUpperCaseAndKeyIsNameAndProvince)
{
    auto db = Clima();
    ASSERT_TRUE(db);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), "SELECT Comune FROM Comuni", -1, &st, nullptr), SQLITE_OK);
    int nonMaiuscoli = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (n != n.toUpper() || n != n.trimmed()) ++nonMaiuscoli;
    }
    sqlite3_finalize(st);
    EXPECT_EQ(nonMaiuscoli, 0);
    EXPECT_EQ(Valore(db.get(), "SELECT group_concat(Provincia, ' ') FROM (SELECT Provincia FROM Comuni WHERE Comune='CALLIANO' "
                               "ORDER BY Provincia)"),
              "AT TN");
    EXPECT_EQ(Valore(db.get(), "SELECT Gradi_Giorno FROM Comuni WHERE Comune='AGLIÈ' AND Provincia='TO'"), "2617");
    auto c = CopiaScrivibile(PercorsoStage("Archivi/BvClima.dat"));
    ASSERT_TRUE(c);
    EXPECT_NE(Esegui(c->db.get(), "INSERT INTO Comuni (Comune, Provincia) VALUES ('CALLIANO', 'AT')"), "");
    EXPECT_EQ(Esegui(c->db.get(), "INSERT INTO Comuni (Comune, Provincia) VALUES ('CALLIANO', 'CN')"), "");
}

TEST(ComuniArchivioClima, ReportIsShippedBesideTheArchive)
{
    auto db = Clima();
    ASSERT_TRUE(db);
    FILE* f = std::fopen(PercorsoStage("Archivi/BvClima.comuni.txt").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string t;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) t.append(buf, n);
    std::fclose(f);
    EXPECT_NE(t.find("060033 FERENTINO (FR)"), std::string::npos);
    EXPECT_NE(t.find("Fonte: ISTAT"), std::string::npos);
}

} // namespace
