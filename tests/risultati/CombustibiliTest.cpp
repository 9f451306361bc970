#include "risultati/Combustibili.h"
#include "risultati/LavoroCalcolato.h"

#include "common/CodiceImpiantoProva.h"

#include "platform/db/Db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

TEST(Combustibili, NamesAndFactorsOfTheKnownCodes) {
    struct Caso { int codice; const char* nome; float fattore; };
    const Caso casi[] = {
        {1, "Gasolio", 0.264f},   {2, "Olio combustibile", 0.275f}, {3, "Metano", 0.203f},
        {4, "GPL", 0.234f},       {5, "Antracite", 0.354f},         {6, "Coke", 0.363f},
        {7, "Legna da ardere", 0.0f}, {8, "Energia Elettrica", 0.47f},
    };
    for (const auto& c : casi) {
        EXPECT_TRUE(CombustibileNoto(c.codice)) << c.codice;
        EXPECT_EQ(NomeComb(c.codice), QString::fromUtf8(c.nome)) << c.codice;
        ASSERT_TRUE(FattoreCO2(c.codice).has_value()) << c.codice;
        EXPECT_FLOAT_EQ(*FattoreCO2(c.codice), c.fattore) << c.codice;
    }
}

TEST(Combustibili, AnUnknownCodeIsNeverTakenAsMethane) {
    for (int codice : {0, 9, -1, 3000}) {
        EXPECT_FALSE(CombustibileNoto(codice)) << codice;
        EXPECT_TRUE(NomeComb(codice).isEmpty()) << codice;
        EXPECT_FALSE(FattoreCO2(codice).has_value()) << codice;
        EXPECT_TRUE(UMComb(codice, QStringLiteral("Metano")).isEmpty()) << codice;
        EXPECT_FALSE(PciComb(codice, QVariant(40.0)).has_value()) << codice;
    }
}

TEST(Combustibili, StoredValueGivesTheCodeOrUnknown) {
    struct Caso { QVariant valore; std::optional<int> atteso; };
    const Caso casi[] = {
        {QVariant(), std::nullopt},           {QVariant(QString()), std::nullopt},
        {QVariant(QStringLiteral("abc")), std::nullopt}, {QVariant(0), std::nullopt},
        {QVariant(9), std::nullopt},          {QVariant(3), 3},
        {QVariant(4.7), 4},                   {QVariant(QStringLiteral("8")), 8},
    };
    for (const auto& c : casi) EXPECT_EQ(TipoCombNz(c.valore), c.atteso) << c.valore.toString().toStdString();
}

TEST(Combustibili, UnitsAndDescriptions) {
    EXPECT_EQ(UMComb(3, QStringLiteral("Metano")), QStringLiteral("Nm³ Metano"));
    EXPECT_EQ(UMComb(8, QStringLiteral("ignorata")), QStringLiteral("kWh Energia elettrica"));
    EXPECT_EQ(UMComb(1, QStringLiteral("Gasolio")), QStringLiteral("kg Gasolio"));

    struct Caso { int codice; const char* archivio; const char* atteso; };
    const Caso casi[] = {
        {1, "Gasolio pci 42", "Gasolio"},    // cut before the heating-value note
        {1, "ABpci 10", "AB"},               // "pci" from the third character: cut
        {1, "Xpci 10", "Xpci 10"},           // from the second: whole
        {1, "pci 10", "pci 10"},             // from the first: whole
        {1, "Gasolio PCI 42", "Gasolio PCI 42"}, // only the lower-case note
        {3, "  Metano  ", "Metano"},
        {8, "qualunque", "Energia elettrica"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DescrizioneComb(c.codice, QString::fromUtf8(c.archivio)), QString::fromUtf8(c.atteso)) << c.archivio;
}

TEST(Combustibili, HeatingValueOnlyFromTheArchiveOrForElectricity) {
    ASSERT_TRUE(PciComb(8, QVariant()).has_value());
    EXPECT_FLOAT_EQ(*PciComb(8, QVariant()), 3.6f); // MJ per kWh
    ASSERT_TRUE(PciComb(1, QVariant(42.5)).has_value());
    EXPECT_FLOAT_EQ(*PciComb(1, QVariant(42.5)), 42.5f);
    for (const QVariant& v : {QVariant(), QVariant(0.0), QVariant(-1.0), QVariant(QStringLiteral("x"))})
        EXPECT_FALSE(PciComb(3, v).has_value()) << v.toString().toStdString();
}

TEST(Combustibili, ReadFromALibrary) {
    QTemporaryDir cartella;
    db::Database lib;
    ASSERT_EQ(db::CreaDatabase(lib, cartella.filePath(QStringLiteral("LibEdi.dat"))), db::DatabaseAperto);
    ASSERT_EQ(db::EseguiComando(lib, "CREATE TABLE Lib_Combo_Rendimenti (ID_ComboList TEXT, OrderBy SMALLINT, "
                                     "Cod TEXT, Descrizione TEXT, Dato1 FLOAT)", 0), QString());
    ASSERT_EQ(db::EseguiComando(lib, "INSERT INTO Lib_Combo_Rendimenti VALUES ('TIPO_COMBU', 1, '1', 'Gasolio pci 42', 42), "
                                     "('TIPO_COMBU', 3, '3', 'Metano', NULL), ('ALTRO', 1, '4', 'GPL', 46)", 0), QString());
    EXPECT_EQ(DescrComb(1, lib), QStringLiteral("Gasolio"));
    EXPECT_EQ(DescrComb(3, lib), QStringLiteral("Metano"));
    EXPECT_EQ(DescrComb(5, lib), QString());
    EXPECT_EQ(DescrComb(8, lib), QStringLiteral("Energia elettrica"));
    EXPECT_EQ(PciComb(1, lib), std::optional<float>(42.0f));
    EXPECT_EQ(PciComb(3, lib), std::nullopt); // Null in the archive
    EXPECT_EQ(PciComb(4, lib), std::nullopt); // a row of another list
    EXPECT_EQ(PciComb(5, lib), std::nullopt); // no row
    EXPECT_EQ(PciComb(8, lib), std::optional<float>(3.6f));
}

TEST(Combustibili, ShippedLibraryNamesTheFuelsAndGivesTheLawsHeatingValues) {
    db::Database lib;
    ASSERT_EQ(db::ApriDatabase(lib, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    // D.Lgs. 115/2008, Allegato I, kJ/kg / 1000: gas oil 42,300 ("olio combustibile", light
    // fuel oil), fuel oil 40,000 ("olio pesante residuo"), LPG 46,000, coke 28,500
    // ("carbone"), firewood 13,800; methane and anthracite from the national table of standard
    // parameters (2019): 35.253 MJ per standard m3 at 15 C x 288.15 / 273.15 = 37.189 MJ/Nm3,
    // anthracite 28.885 GJ/t.
    const std::optional<float> attesi[] = {42.3f, 40.0f, 37.189f, 46.0f, 28.885f, 28.5f, 13.8f};
    for (int codice = 1; codice <= 7; ++codice) {
        EXPECT_EQ(DescrComb(codice, lib), NomeComb(codice)) << codice;
        EXPECT_EQ(PciComb(codice, lib), attesi[codice - 1]) << codice;
    }
}

namespace {

// The computed job of a building of one zone whose plant has the code given: every heating
// generator a boiler burning riscaldamento, the separate central generator (row -1, no kind
// chosen) a boiler burning LPG (4), every water heater anthracite (5).
risultati::LavoroCalcolato ModelloAcs(const char* codice, std::optional<int> riscaldamento) {
    const QString c = QString::fromLatin1(codice);
    risultati::LavoroCalcolato m;
    m.rendimentiPer = c.startsWith(QLatin1String("Ra")) ? -1 : 0;
    m.acsCentr = c == QLatin1String("Rc-Ac") ? -1 : 0;
    const bool conAcs = c.contains(QLatin1Char('+'));
    for (const long id : {-1L, 0L, 1L}) {
        risultati::RigaRendimenti r;
        if (id >= 0) r.GEN_SCELTO = 1;
        r.GEN_CON_ACS = conAcs && id >= 0 ? -1 : 0;
        r.TipoComb = 5;
        m.righe[id].id = id;
        m.righe[id].impianto = r;
        m.caldaie[id].tipoCombu = id < 0 ? QVariant(4) : riscaldamento ? QVariant(*riscaldamento) : QVariant();
    }
    risultati::ZonaLavoro zona;
    zona.id = 1;
    m.zone.push_back(zona);
    return m;
}

} // namespace

TEST(Combustibili, HotWaterFuelByPlantCode) {
    struct Caso { const char* codice; std::optional<int> atteso; };
    const Caso casi[] = {{"Rc+Ac", 1}, {"Ra+Aa", 1}, {"Rc-Ac", 4}, {"Rc-Aa", 5}, {"Ra-Aa", 5}};
    for (const auto& c : casi) {
        const risultati::LavoroCalcolato m = ModelloAcs(c.codice, 1);
        ASSERT_EQ(m.Codice(1), test::Impianto(c.codice)) << c.codice;
        EXPECT_EQ(m.CombustibileAcs(1), c.atteso) << c.codice;
    }
    EXPECT_EQ(ModelloAcs("Rc+Ac", std::nullopt).CombustibileAcs(1), std::nullopt);
}

TEST(Combustibili, YearlyEmissionOfAZone) {
    // Needs in MJ / 3.6 = kWh, times the fuel's factor.
    struct Caso { const char* nota; DatiEmissioni d; double atteso; };
    const Caso casi[] = {
        // Zone 2 of one central plant, 250 thousandths: 36000 MJ x 0.25 = 2500 kWh x 0.203 =
        // 507.5; hot water 7200 MJ = 2000 kWh x 0.203 = 406, whole.
        {"Rc+Ac zone", {test::Impianto("Rc+Ac"), 2, 250, 36000, 7200, 3, 3, 90}, 913.5},
        // The building counts its whole need: 10000 kWh x 0.203 + 406.
        {"Rc+Ac building", {test::Impianto("Rc+Ac"), 0, 250, 36000, 7200, 3, 3, 90}, 2436.0},
        // A plant of the zone: no share.
        {"Ra-Aa zone", {test::Impianto("Ra-Aa"), 2, 250, 36000, 0, 3, std::nullopt, 90}, 2030.0},
        // Electricity weighted by ETA_SEN 40: 1000 kWh x 0.47 x 0.4 = 188; gas oil 1000 kWh x 0.264.
        {"electric", {test::Impianto("Ra-Aa"), 2, 0, 3600, 3600, 8, 1, 40}, 452.0},
        {"wood", {test::Impianto("Ra+Aa"), 1, 0, 3600, 3600, 7, 7, 0}, 0.0},
    };
    for (const auto& c : casi) {
        const std::optional<double> e = EmissioniCO2(c.d);
        ASSERT_TRUE(e.has_value()) << c.nota;
        EXPECT_NEAR(*e, c.atteso, 1e-3) << c.nota;
    }
}

TEST(Combustibili, EmissionWithAnUnknownFuelIsNotComputed) {
    EXPECT_FALSE(EmissioniCO2({test::Impianto("Rc+Ac"), 2, 250, 36000, 7200, std::nullopt, 3, 90}).has_value());
    EXPECT_FALSE(EmissioniCO2({test::Impianto("Rc-Aa"), 2, 250, 36000, 7200, 3, std::nullopt, 90}).has_value());
    // An unknown fuel without energy to weigh does not matter.
    const std::optional<double> soloRisc = EmissioniCO2({test::Impianto("Rc-Aa"), 0, 0, 3600, 0, 1, std::nullopt, 90});
    ASSERT_TRUE(soloRisc.has_value());
    EXPECT_NEAR(*soloRisc, 264.0, 1e-3);
}
