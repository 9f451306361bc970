// The shading objects in the job: the one-row and twelve-row shapes written by the editor's
// save, the conversion of the whole job on a change of method (all or nothing), and the
// configuration archive's shading tables as the staged install ships them.
#include "envelope/ombre/OmbreLavoro.h"

#include "platform/db/Db.h"
#include "shell/clsBvDoc.h"

#include "common/LavoroVuoto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

using namespace bv;

QString Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A database made from the data scripts of a folder.
void DaScript(db::Database& d, const QString& percorso, const QString& cartella) {
    ASSERT_EQ(db::CreaDatabase(d, percorso), 0);
    const QDir sorgenti(QStringLiteral(BV_SOURCE_DIR "/") + cartella);
    const QStringList script = sorgenti.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(script.isEmpty());
    for (const QString& f : script) ASSERT_EQ(db::EseguiScript(d, Leggi(sorgenti.filePath(f))), "") << f.toStdString();
}

// Overhang factors at 60° and 46° N, every month: N 90 %, S 50 %, E/O 70 % (the tests' own).
class FattoriProva final : public TabellaFattoriOmbra {
public:
    bool vuota = false;
    std::optional<double> Valore(int tipo, int, ColonnaOmbra11300 colonna, int angolo, int latitudine) override {
        if (vuota || tipo != AggettoOrizzontale || angolo != 60 || latitudine != 46) return std::nullopt;
        return colonna == ColonnaOmbra11300::Nord ? 90 : colonna == ColonnaOmbra11300::Sud ? 50 : 70;
    }
    bool Vuota() override { return vuota; }
};

// Overhang polynomials of class 0: F = 1 - 0.5 x on the south, 1 - 0.25 x elsewhere.
class PolinomiProva final : public TabellaPolinomiOmbra {
public:
    bool vuota = false;
    std::optional<CoefficientiOmbra> Riga(int tipo, const QString& esposizione, double classe) override {
        if (vuota || tipo != AggettoOrizzontale || classe != 0) return std::nullopt;
        return CoefficientiOmbra{esposizione == QLatin1String("S") ? -0.5 : -0.25, 0, 0, 0};
    }
    bool Vuota() override { return vuota; }
};

class LavoroOmbre : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        DaScript(lavoro, dir.filePath("Bv410.mdb"), QStringLiteral("data/jobdb"));
    }
    void TearDown() override { db::ChiudiOggetto(lavoro); }
    void sql(const QString& testo) { ASSERT_EQ(db::EseguiScript(lavoro, testo), ""); }
    QVariant valore(const QString& testo) { return db::LeggiValore(lavoro, testo); }
    // "A|B|C|D|E|F|G|H|Or" of a monthly row.
    QString mese(int id, int m) {
        return valore(QStringLiteral("SELECT A||'|'||B||'|'||C||'|'||D||'|'||E||'|'||F||'|'||G||'|'||H||'|'||\"Or\" "
                                     "FROM Ombr_ostruz WHERE ID=%1 AND Mese=%2")
                          .arg(id)
                          .arg(m))
            .toString();
    }
    QString stagione(int id) {
        return valore(QStringLiteral("SELECT N||'|'||NE||'|'||E||'|'||SE||'|'||S||'|'||SO||'|'||O||'|'||\"NO\" FROM Ombre WHERE ID=%1").arg(id))
            .toString();
    }
    int righeMesi() { return valore(QStringLiteral("SELECT COUNT(*) FROM Ombr_ostruz")).toInt(); }

    QTemporaryDir dir;
    db::Database lavoro;
};

DatiOmbra Oggetto() {
    DatiOmbra d;
    d.descrizione = QStringLiteral("Loggia");
    d.geometria[CampiOmbra::OstruzN + 4] = 12; // S
    d.geometria[CampiOmbra::H] = 1.5;
    d.geometria[CampiOmbra::H_b] = 0.75; // the others empty
    for (int k = 0; k < kColonneRiduzioni; ++k) {
        d.estate[k] = k;
        d.inverno[k] = 10 + k;
        for (int m = 0; m < kMesiOmbra; ++m) d.mesi[m][k] = m * 10 + k;
    }
    return d;
}

// Under UNI/TS 11300-1 an object gets its twelve months; saved again under UNI 10344 it loses
// them and keeps its seasonal row; read back, each month comes from its own row.
TEST_F(LavoroOmbre, EachMethodWritesItsShape) {
    DatiOmbra d = Oggetto();
    auto esito = SalvaOmbra(lavoro, d, std::nullopt, true);
    ASSERT_TRUE(esito.riuscito) << esito.Messaggio().toStdString();
    EXPECT_EQ(esito.id, 1);
    EXPECT_EQ(righeMesi(), 12);
    EXPECT_EQ(mese(1, 3), QStringLiteral("20.0|21.0|22.0|23.0|24.0|25.0|26.0|27.0|28"));
    EXPECT_TRUE(valore(QStringLiteral("SELECT N FROM Ombre")).isNull()); // the seasonal row is not written

    const std::optional<DatiOmbra> letto = LeggiOmbra(lavoro, 1);
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->descrizione, QStringLiteral("Loggia"));
    EXPECT_EQ(letto->geometria[CampiOmbra::H].toDouble(), 1.5);
    EXPECT_TRUE(letto->geometria[CampiOmbra::B].isNull());
    EXPECT_EQ(letto->mesi[11][8].toDouble(), 118);
    EXPECT_EQ(letto->estate[8].toDouble(), 8);

    // A month's row missing reads 0; the others stay in their months.
    sql(QStringLiteral("DELETE FROM Ombr_ostruz WHERE Mese=1;"));
    EXPECT_EQ(LeggiOmbra(lavoro, 1)->mesi[0][0].toDouble(), 0);
    EXPECT_EQ(LeggiOmbra(lavoro, 1)->mesi[1][0].toDouble(), 10);
    // Saving it again fills the month in.
    esito = SalvaOmbra(lavoro, d, 1, true);
    ASSERT_TRUE(esito.riuscito) << esito.Messaggio().toStdString();
    EXPECT_EQ(righeMesi(), 12);

    esito = SalvaOmbra(lavoro, d, 1, false);
    ASSERT_TRUE(esito.riuscito) << esito.Messaggio().toStdString();
    EXPECT_EQ(righeMesi(), 0);
    EXPECT_EQ(stagione(1), QStringLiteral("10.0|11.0|12.0|13.0|14.0|15.0|16.0|17.0"));

    // An object that is not there: nothing written, the failure described.
    esito = SalvaOmbra(lavoro, d, 99, true);
    EXPECT_FALSE(esito.riuscito);
    EXPECT_EQ(esito.descrizione, QStringLiteral("Errore scrittura Ombreggiamento. ID Ombra : 99"));
    EXPECT_EQ(righeMesi(), 0);
}

// The whole job to UNI/TS 11300-1 and back. Object 1 has no shading, object 2 an overhang
// H 1, a 0, b 1 (arctan(1 / 0.5) = 63.4°: the 60° class; by UNI 10344 class 0 and x = 1).
TEST_F(LavoroOmbre, ConversionOfTheWholeJob) {
    sql(QStringLiteral("INSERT INTO Ombre (Descrizione, H, H_a, H_b, B, B_c, B_d) VALUES ('Nessuna', 0, 0, 0, 0, 0, 0), "
                       "('Balcone', 1, 0, 1, 0, 0, 0);"
                       "INSERT INTO Ombr_ostruz (ID, Mese, A, \"Or\") VALUES (2, 3, 99, 7);"));
    PolinomiProva polinomi;
    FattoriProva fattori;
    ASSERT_EQ(AggiornaOmbre(lavoro, polinomi, fattori, true, 46.5), QString());
    EXPECT_EQ(righeMesi(), 24);
    EXPECT_EQ(mese(1, 7), QStringLiteral("0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0"));
    // N 10, NE (0.7 + 0.9) / 2 → 20, E 30, SE (0.7 + 0.5) / 2 → 40, S 50 ...; the row that was
    // there keeps its horizontal value.
    EXPECT_EQ(mese(2, 3), QStringLiteral("10.0|20.0|30.0|40.0|50.0|40.0|30.0|20.0|7"));
    EXPECT_EQ(mese(2, 12), QStringLiteral("10.0|20.0|30.0|40.0|50.0|40.0|30.0|20.0|0"));

    // Back to UNI 10344: every monthly row goes, the seasonal row is computed:
    // 1 - 0.25 × 1 → 25, on the south 1 - 0.5 × 1 → 50.
    ASSERT_EQ(AggiornaOmbre(lavoro, polinomi, fattori, false, 46.5), QString());
    EXPECT_EQ(righeMesi(), 0);
    EXPECT_EQ(stagione(1), QStringLiteral("0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0"));
    EXPECT_EQ(stagione(2), QStringLiteral("25.0|25.0|25.0|25.0|50.0|25.0|25.0|25.0"));
}

// An object whose reductions cannot be computed (the table has no rows) is converted all the
// same and named with the reason; the others are computed. What the user typed for it stays:
// monthly reductions already stored are not written over, and the seasonal ones it had
// (N = 6) are there again back under UNI 10344.
TEST_F(LavoroOmbre, ObjectWithoutTableValuesKeepsItsTypedReductions) {
    sql(QStringLiteral("INSERT INTO Ombre (Descrizione, H, H_b, N) VALUES ('Nessuna', 0, 0, 5), ('Balcone', 1, 1, 6);"));
    PolinomiProva polinomi;
    FattoriProva fattori;
    fattori.vuota = true;
    QStringList nonCalcolati;
    ASSERT_EQ(AggiornaOmbre(lavoro, polinomi, fattori, true, 46, &nonCalcolati), QString());
    ASSERT_EQ(nonCalcolati.size(), 1);
    EXPECT_TRUE(nonCalcolati.at(0).startsWith(QStringLiteral("Ombreggiamento 2 (Balcone)"))) << nonCalcolati.at(0).toStdString();
    EXPECT_EQ(righeMesi(), 24);
    EXPECT_EQ(mese(1, 1), QStringLiteral("0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0"));
    // The months it lacked are added with no reduction, never 0.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Ombr_ostruz WHERE ID=2 AND A IS NULL AND E IS NULL")).toInt(), 12);

    // Reductions typed for March; a second conversion by the same method keeps them.
    sql(QStringLiteral("UPDATE Ombr_ostruz SET A=33, E=44 WHERE ID=2 AND Mese=3;"));
    nonCalcolati.clear();
    ASSERT_EQ(AggiornaOmbre(lavoro, polinomi, fattori, true, 46, &nonCalcolati), QString());
    EXPECT_EQ(nonCalcolati.size(), 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT A FROM Ombr_ostruz WHERE ID=2 AND Mese=3")).toDouble(), 33);
    EXPECT_EQ(valore(QStringLiteral("SELECT E FROM Ombr_ostruz WHERE ID=2 AND Mese=3")).toDouble(), 44);
    EXPECT_EQ(righeMesi(), 24);

    // Back to UNI 10344 without its table: object 2's seasonal reductions stay as typed.
    polinomi.vuota = true;
    nonCalcolati.clear();
    ASSERT_EQ(AggiornaOmbre(lavoro, polinomi, fattori, false, 46, &nonCalcolati), QString());
    EXPECT_EQ(nonCalcolati.size(), 1);
    EXPECT_EQ(righeMesi(), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT N FROM Ombre WHERE ID=1")).toDouble(), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT N FROM Ombre WHERE ID=2")).toDouble(), 6);
}

// A database failure half-way changes nothing at all, though the objects before it were
// already done: the message says why.
TEST_F(LavoroOmbre, FailedConversionChangesNothing) {
    sql(QStringLiteral("INSERT INTO Ombre (Descrizione, H, H_b, N) VALUES ('Nessuna', 0, 0, 5), ('Balcone', 0, 0, 6);"
                       "CREATE TRIGGER rifiuta BEFORE INSERT ON Ombr_ostruz WHEN NEW.ID = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'scrittura rifiutata'); END;"));
    PolinomiProva polinomi;
    FattoriProva fattori;
    const QString errore = AggiornaOmbre(lavoro, polinomi, fattori, true, 46);
    EXPECT_TRUE(errore.contains(QStringLiteral("nessun ombreggiamento è stato modificato"))) << errore.toStdString();
    EXPECT_TRUE(errore.contains(QStringLiteral("Ombreggiamento 2 (Balcone)"))) << errore.toStdString();
    EXPECT_EQ(righeMesi(), 0); // object 1's twelve rows undone
    EXPECT_EQ(valore(QStringLiteral("SELECT N FROM Ombre WHERE ID=1")).toDouble(), 5);
}

// The configuration archive exactly as the staged install ships it: both shading tables are
// there without rows, so an object without shading is computed and any other is refused with
// the table named.
TEST(OmbreArchivio, ShippedTablesAreEmptyAndSaySo) {
    db::Database config;
    ASSERT_EQ(db::ApriDatabase(config, QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), true), 0);
    TabellaPolinomiArchivio polinomi(&config);
    TabellaFattoriArchivio fattori(&config);
    EXPECT_TRUE(db::EsisteElemento(config, QStringLiteral("FOmbra10344")));
    EXPECT_TRUE(db::EsisteElemento(config, QStringLiteral("FOmbra11300")));
    EXPECT_TRUE(polinomi.Vuota());
    EXPECT_TRUE(fattori.Vuota());
    EXPECT_TRUE(FattOmbra10344(GeometriaOmbra{}, polinomi).riuscito());
    EXPECT_TRUE(FattOmbra11300(GeometriaOmbra{}, 45.5, fattori).riuscito());
    GeometriaOmbra g;
    g.H = 1, g.H_b = 0.5;
    const auto vecchio = FattOmbra10344(g, polinomi);
    EXPECT_FALSE(vecchio.riuscito());
    EXPECT_TRUE(vecchio.errore.contains(QStringLiteral("della norma UNI 10344 (ostruzioni, aggetti orizzontali e alette verticali) non sono installati")))
        << vecchio.errore.toStdString();
    const auto nuovo = FattOmbra11300(g, 45.5, fattori);
    EXPECT_FALSE(nuovo.riuscito());
    EXPECT_TRUE(nuovo.errore.contains(QStringLiteral("della norma UNI/TS 11300-1 (ostruzioni, aggetti orizzontali e alette verticali) non sono installati")))
        << nuovo.errore.toStdString();
    db::ChiudiOggetto(config);
}

// The archive's lookups on a private archive built from the data scripts and given rows
// here: the value column by exposure, the overhang's row by its ratio class, the horizon's
// first row by exposure alone.
TEST(OmbreArchivio, LookupsReadTheirRows) {
    QTemporaryDir dir;
    db::Database config;
    DaScript(config, dir.filePath("BvCfg410.dat"), QStringLiteral("data/archivi/BvCfg410"));
    ASSERT_EQ(db::EseguiScript(config, QStringLiteral(R"sql(
INSERT INTO FOmbra11300 (Tipo, LatN, Angolo, Mese, Nord, Sud, E_O) VALUES (1, 42, 45, 7, 91, 72, 83), (1, 42, 45, 8, 1, 2, 3);
INSERT INTO FOmbra10344 (Tipo, Esp, Rap, C2, C3, C4) VALUES
  (1, 'SE_SO', 0.2, -0.1, 0.01, 0.001), (1, 'SE_SO', 0.4, -0.2, 0.02, 0.002),
  (0, 'S', 0.0004, -0.01, 0.0002, 0.00003), (0, 'S', 0.9, 0.9, 0.9, 0.9);
)sql")),
              QString());
    TabellaFattoriArchivio fattori(&config);
    EXPECT_FALSE(fattori.Vuota());
    EXPECT_EQ(fattori.Valore(1, 7, ColonnaOmbra11300::Nord, 45, 42), 91.0);
    EXPECT_EQ(fattori.Valore(1, 7, ColonnaOmbra11300::Sud, 45, 42), 72.0);
    EXPECT_EQ(fattori.Valore(1, 7, ColonnaOmbra11300::EstOvest, 45, 42), 83.0);
    EXPECT_FALSE(fattori.Valore(1, 7, ColonnaOmbra11300::Nord, 45, 44));
    TabellaPolinomiArchivio polinomi(&config);
    const auto c4 = polinomi.Riga(AggettoOrizzontale, QStringLiteral("SE_SO"), 0.4);
    ASSERT_TRUE(c4);
    EXPECT_EQ(c4->c2, -0.2);
    EXPECT_EQ(c4->c4, 0.002);
    EXPECT_FALSE(polinomi.Riga(AggettoOrizzontale, QStringLiteral("SE_SO"), 0.6));
    EXPECT_FALSE(polinomi.Riga(AggettoOrizzontale, QStringLiteral("S"), 0.4));
    const auto orizzonte = polinomi.Riga(OstruzioneOrizzonte, QStringLiteral("S"), 0);
    ASSERT_TRUE(orizzonte);
    EXPECT_EQ(orizzonte->rap, 0.0004);
    db::ChiudiOggetto(config);
}

} // namespace

// The latitude the tables are read at: the shipped master holds none (its degrees and minutes
// are Null), which is no latitude of 0° and no minutes alone; typed degrees and minutes give
// gradi + minuti / 60 (45° 30' = 45.5°).
TEST(LatitudineLavoro, MissingDegreesOrMinutesAreNoLatitude) {
    QTemporaryDir cartella;
    ASSERT_TRUE(test::ScompattaLavoroVuoto(cartella.path()));
    clsBvDoc doc;
    doc.NomeTemp = cartella.path();
    ASSERT_TRUE(doc.OpenDB());
    EXPECT_EQ(LatitudineLavoro(*doc.JobConn()), 0.0);
    struct Caso {
        const char* sql;
        double attesa;  // 0: none
    };
    const Caso casi[] = {
        {"UPDATE Dati_Comune SET Latitudine_Gr=NULL, Latitudine_Min=30", 0},  // the old reading: 0.5°
        {"UPDATE Dati_Comune SET Latitudine_Gr=45, Latitudine_Min=NULL", 0},  // the old reading: 45°
        {"UPDATE Dati_Comune SET Latitudine_Gr=45, Latitudine_Min=30", 45.5},
        {"UPDATE Dati_Comune SET Latitudine_Gr=38, Latitudine_Min=0", 38.0},
    };
    for (const Caso& c : casi) {
        ASSERT_EQ(db::EseguiComando(*doc.JobConn(), QString::fromLatin1(c.sql), 1), QString()) << c.sql;
        EXPECT_DOUBLE_EQ(LatitudineLavoro(*doc.JobConn()), c.attesa) << c.sql;
    }
    EXPECT_EQ(LatitudineNota(std::nullopt, 0.0), std::nullopt);
    EXPECT_EQ(LatitudineNota(0.0, 0.0), std::nullopt);
    doc.ChiudiConnessione();
}
