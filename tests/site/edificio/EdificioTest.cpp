// Building defaults, use categories, internal gains, air changes and exposure coefficients.
#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"
#include "site/Psicrometria.h"
#include "site/edificio/Apporti.h"
#include "site/edificio/CategorieDpr412.h"
#include "site/edificio/DefaultLocali.h"
#include "site/edificio/RicambiAria.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

TEST(Apporti, ZoneAlwaysGetsHalfAsSecondValue) {
    float apporti = -1, secondo = -1;
    ApportiZona("E.9", 100, apporti, secondo);
    EXPECT_FLOAT_EQ(apporti, 0);
    EXPECT_FLOAT_EQ(secondo, 0.5f);
    ApportiZona("E.1 (1)", 100, apporti, secondo);
    EXPECT_FLOAT_EQ(apporti, 3.7f);
    EXPECT_FLOAT_EQ(secondo, 0.5f);
}

TEST(CategorieDpr412, TextIsMainThenOthersInListOrder) {
    EXPECT_EQ(ComponiCategorieDpr412("E.8", {"E.1 (1)", "E.2", "E.8"}), QStringLiteral("E.8 - E.1 (1) - E.2"));
    EXPECT_EQ(ComponiCategorieDpr412("E.2", {"E.2"}), QStringLiteral("E.2"));
    EXPECT_EQ(ComponiCategorieDpr412("E.2", {}), QStringLiteral("E.2"));
}

TEST(CategorieDpr412, StoredTextIsReadBack) {
    struct Caso {
        const char* testo;
        const char* principale;
        QStringList spuntate;
    };
    const Caso casi[] = {
        {"E.8 - E.1 (1) - E.2", "E.8", {"E.8", "E.1 (1)", "E.2"}},
        {"  E.1 (1)*  ", "E.1 (1)*", {"E.1 (1)*"}},
        {"", "", {}},
    };
    for (const auto& c : casi) {
        const auto letto = LeggiCategorieDpr412(QString::fromUtf8(c.testo));
        EXPECT_EQ(letto.Principale, QString::fromUtf8(c.principale)) << c.testo;
        EXPECT_EQ(letto.Spuntate, c.spuntate) << c.testo;
    }
    EXPECT_TRUE(CategoriaConNota("E.1 (1)*"));
    EXPECT_FALSE(CategoriaConNota("E.1 (1)"));
}

TEST(DefaultLocali, TemperatureColumnOfTheHeatPerPersonList) {
    const std::pair<double, const char*> casi[] = {
        {21, "21"}, {22, "21"}, {23, "24"}, {24, "24"}, {25, "26"}, {26, "26"}, {27, "27"}, {28, "28"},
        {29, "26"}, {0, "26"},  {20, "26"}, {21.4, "21"}, {22.5, "21"}, // 22.5 rounds to even: 22
        {23.5, "24"}, {24.5, "24"}, {25.5, "26"}, {26.5, "26"},          // halves to the even degree
    };
    for (const auto& [t, colonna] : casi) EXPECT_EQ(TemperaturaApportiPersone(t), QString::fromUtf8(colonna)) << t;
    EXPECT_EQ(SqlApportiPersone(25), QStringLiteral("SELECT Qsen_26 as Qsen, Qlat_26 AS Qlat,Calore_tot_medio,Descrizione,"
                                                    "App_tipiche FROM Est_Qsen_Qlat ORDER BY Calore_tot_medio"));
}

// The summer power frame keeps dry bulb, wet bulb and humidity consistent with the
// psychrometric formulas: equal bulbs are saturated air.
TEST(DefaultLocali, HumidityFromTheBulbs) {
    EXPECT_NEAR(UmiditaRelPsicrometro(26, 26), 100, 1e-9);
    EXPECT_NEAR(TempBulboUmido(26, 50), 18.6, 0.1);
}

// Air change: 3.6 turns 10^-3 m3/s into m3/h.
TEST(RicambiAria, CasesOfTheFormula) {
    struct Caso {
        const char* caso;
        double h, v, ns, q;
        std::optional<double> atteso;
    };
    const Caso casi[] = {
        {"1", 3, 0, 0.1, 10, 1.2},   // 10 x 3.6 x 0.1 / 3
        {"2", 3, 0, 0, 2.5, 3.0},    // 2.5 x 3.6 / 3
        {"3", 3, 60, 0.5, 10, 6.0},  // 10 persons: 10 x 3.6 x 0.5 / 3
        {"3", 3, 180, 0.5, 10, 4.65}, // 30 persons: q = 10 + 15 x (5.5 - 10) / 30 = 7.75
        {"3", 3, 300, 0.5, 10, 3.3},  // 50 persons: 5.5 x 3.6 x 0.5 / 3
        {"3", 3, 90, 0.5, 10, 6.0},   // 15 persons: the full flow still
        {"3", 3, 270, 0.5, 10, 3.3},  // 45 persons: the reduced flow already
        {"3", 0, 60, 0.5, 10, std::nullopt},     // zero height: none, not 0
        {"3", 3, 60, 0, 10, std::nullopt},       // zero crowding
        {"1", 0, 0, 0.1, 10, std::nullopt},
        {"", 3, 60, 0.5, 10, std::nullopt},      // no category chosen
    };
    for (const auto& c : casi) {
        const std::optional<double> n = RicambioMedio(QString::fromUtf8(c.caso), c.h, c.v, c.ns, c.q);
        ASSERT_EQ(n.has_value(), c.atteso.has_value()) << c.caso << " V=" << c.v;
        if (n) {
            EXPECT_NEAR(*n, *c.atteso, 1e-9) << c.caso << " V=" << c.v;
        }
    }
    const std::pair<double, double> ridotte[] = {{7, 4}, {7.01, 5.5}, {10, 5.5}, {12.5, 7}, {12.6, 8.5}};
    for (const auto& [q, r] : ridotte) EXPECT_DOUBLE_EQ(PortataRidotta(q), r) << q;
}

class Libreria : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(db::CreaDatabase(lib, dir.filePath("LibEdi.dat")), 0);
        ASSERT_EQ(db::EseguiScript(lib, QStringLiteral(
            "CREATE TABLE Lib_Coeff_Esposizione (ORIENTAMENTO TEXT(2) COLLATE NOCASE NOT NULL, COEFF FLOAT, Upd SMALLINT DEFAULT 1);"
            "INSERT INTO Lib_Coeff_Esposizione VALUES ('n', 1.3, 0), ('NE', 1.3, 0), ('E', 1.3, 0), ('SE', 1.3, 0),"
            " ('S', 1.3, 0), ('SO', 1.3, 0), ('O', 1.3, 0), ('XX', 9, 0);")), QString());
    }
    double coeff(const char* o) {
        return db::LeggiNumero(lib, db::Istruzione("SELECT COEFF FROM Lib_Coeff_Esposizione WHERE ORIENTAMENTO=?",
                                                   {QString::fromLatin1(o)}));
    }
    QTemporaryDir dir;
    db::Database lib;
};

TEST_F(Libreria, ExposureReadByOrientationInAnyCase) {
    std::array<double, 8> v{};
    v.fill(-1);
    EXPECT_EQ(LeggiCoeffEsposizione(lib, v), QString());
    EXPECT_DOUBLE_EQ(v[7], 1.3); // "n" is the north
    EXPECT_DOUBLE_EQ(v[6], -1);  // no "NO" row: the field keeps its value
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(i)], 1.3);
}

// Without the row "NO" the save writes "NE" to "O", reports "NO" and never reaches "N".
TEST_F(Libreria, ExposureSaveStopsAtTheMissingOrientation) {
    std::array<double, 8> v{};
    for (const auto& o : OrientamentiEsposizione()) v[static_cast<std::size_t>(o.Campo)] = o.Predefinito;
    const QString msg = SalvaCoeffEsposizione(lib, v);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Errore scrittura esposizioni.\n"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("'NO'"))) << msg.toStdString();
    EXPECT_DOUBLE_EQ(coeff("NE"), 1.2);
    EXPECT_DOUBLE_EQ(coeff("E"), 1.15);
    EXPECT_DOUBLE_EQ(coeff("O"), 1.1);
    EXPECT_DOUBLE_EQ(coeff("N"), 1.3);
    ASSERT_EQ(db::EseguiComando(lib, "INSERT INTO Lib_Coeff_Esposizione VALUES ('NO', 1.3, 0)", 1), QString());
    EXPECT_EQ(SalvaCoeffEsposizione(lib, v), QString());
    EXPECT_DOUBLE_EQ(coeff("N"), 1.2);
    EXPECT_DOUBLE_EQ(coeff("NO"), 1.15);
}

class Lavoro : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(test::ApriLavoroVuoto(dir.path(), job));
    }
    bool salva(const QMap<int, QVariant>& valori) {
        return EseguiInTransazione(job, IstruzioniDefaultLocali(job, valori), [this](const PassoScrittura& p) {
            return !db::EseguiComando(job, p.Sql, p.Righe).isEmpty();
        });
    }
    QTemporaryDir dir;
    db::Database job;
};

TEST_F(Lavoro, DefaultsRowIsAddedWhenMissing) {
    ASSERT_EQ(db::EseguiComando(job, "DELETE FROM Locali_Default", 0), QString());
    EXPECT_TRUE(AssicuraRigaDefaultLocali(job));
    EXPECT_EQ(db::LeggiNumero(job, "SELECT NR_EDIFICIO FROM Locali_Default"), 1);
    EXPECT_TRUE(AssicuraRigaDefaultLocali(job));
    EXPECT_EQ(db::LeggiNumero(job, "SELECT COUNT(*) FROM Locali_Default"), 1);
}

TEST_F(Lavoro, DefaultsSaveWritesTheThreeTables) {
    QMap<int, QVariant> v{{100, 20}, {104, 2.7}, {105, 26.0}, {111, 70}, {119, 165}, {108, 0.8}, {116, 10}};
    ASSERT_TRUE(salva(v));
    EXPECT_DOUBLE_EQ(db::LeggiNumero(job, "SELECT TEMP_INT_INV FROM Locali_Default"), 20);
    EXPECT_NEAR(db::LeggiNumero(job, "SELECT ALTEZZA FROM Locali_Default"), 2.7, 1e-6);
    EXPECT_EQ(db::LeggiNumero(job, "SELECT CapTareica FROM Locali_Default"), 165);
    EXPECT_EQ(db::LeggiNumero(job, "SELECT Durata_Funz_Imp_Condiz FROM Dati_Edificio"), 10);
    EXPECT_NEAR(db::LeggiNumero(job, "SELECT COEF_RAD_SOL FROM Calcoli"), 0.8, 1e-6);
}

// A save that fails on the second table leaves the first one as it was.
TEST_F(Lavoro, DefaultsPartialSaveLeavesEverythingAsItWas) {
    ASSERT_EQ(db::EseguiComando(job, "UPDATE Locali_Default SET TEMP_INT_INV=18", 1), QString());
    ASSERT_EQ(db::EseguiComando(job, "INSERT INTO Dati_Edificio (NR_EDIFICIO) VALUES (2)", 1), QString());
    EXPECT_FALSE(salva({{100, 22}, {116, 12}}));
    EXPECT_DOUBLE_EQ(db::LeggiNumero(job, "SELECT TEMP_INT_INV FROM Locali_Default"), 18);
    EXPECT_EQ(db::LeggiNumero(job, "SELECT COUNT(*) FROM Dati_Edificio WHERE Durata_Funz_Imp_Condiz=12"), 0);
}

} // namespace
