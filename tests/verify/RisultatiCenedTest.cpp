// The CENED results of a plant row (RisultatiCened) on the verification job
// (tests/common/LavoroVerifiche.h) in a job made from the staged master: the record's load and
// save, Null and non-numeric values read as missing, and what the results editor shows.
#include "verify/RisultatiCened.h"

#include "common/LavoroVuotoTest.h"
#include "platform/db/Dati.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bv;

namespace {

constexpr VoceRisultato Tutte[] = {VoceRisultato::Generazione, VoceRisultato::Regolazione, VoceRisultato::Distribuzione,
                                   VoceRisultato::Emissione,   VoceRisultato::Globale,     VoceRisultato::EPh,
                                   VoceRisultato::CombRis,     VoceRisultato::ElRis,       VoceRisultato::CombAcs,
                                   VoceRisultato::ElAcs,       VoceRisultato::ETc};

class Cened : public test::LavoroVerificheTest {
protected:
    void Esegui(const QString& sql, const QVariantList& v = {}) {
        ASSERT_EQ(db::EseguiComando(job, db::Istruzione(sql, v), 0), QString()) << sql.toStdString();
    }
    QString Tipo(const QString& campo, long zona) {
        return db::LeggiValore(job, db::Istruzione(QStringLiteral("SELECT typeof(%1) FROM Rendimenti WHERE ID_ZONA=?").arg(campo),
                                                   {QVariant::fromValue<qlonglong>(zona)}))
            .toString();
    }
};

TEST_F(Cened, RoundTripStoresSinglePrecision) {
    RisultatiCened r;
    r.NL_EPh = 60;
    r.NL_ETc = 7.25;
    r.NL_EtaGS = 85.5;
    r.NL_EtaGn = 0.1;  // not a binary fraction: stored as the single-precision column holds it
    r.NL_EtaC = 97;
    r.NL_FabbCombRis = 1500;
    r.NL_FabbEletAcs = 0;  // a true zero stays a value
    ASSERT_EQ(SalvaRisultatiCened(job, 1, r), QString());
    const std::optional<RisultatiCened> letto = CaricaRisultatiCened(job, 1);
    ASSERT_TRUE(letto.has_value());
    RisultatiCened atteso = r;
    // 0.1 in single precision: 13421773 / 2^27.
    atteso.NL_EtaGn = 13421773.0 / 134217728.0;
    EXPECT_EQ(*letto, atteso);
    // The fields not given are stored Null, not 0.
    for (const char* c : {"NL_EtaD", "NL_EtaE", "NL_FabbEletRis", "NL_FabbCombAcs"})
        EXPECT_EQ(Tipo(QString::fromLatin1(c), 1), QStringLiteral("null")) << c;
    // The other plant rows are untouched: never typed, Null.
    EXPECT_EQ(Tipo(QStringLiteral("NL_EPh"), 2), QStringLiteral("null"));
}

// A row the user typed all 0 keeps its zeros: the editor shows the fuels and electricity 0
// (not the program's values in their place), whatever the monthly results; an index or an
// efficiency of 0 is none. A row never typed shows nothing of its own.
TEST_F(Cened, ARowTypedAllZeroKeepsItsZeros) {
    Esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QH=NULL, Qhsan=NULL WHERE ID_ZONA=2"));
    RisultatiCened zero;
    for (VoceRisultato v : Tutte) zero[v] = 0.0;
    ASSERT_EQ(SalvaRisultatiCened(job, 2, zero), QString());
    const VistaRisultatiCened v = CaricaVistaRisultatiCened(job, job, 2);
    const auto cened = [&](VoceRisultato x) { return v.cened[static_cast<size_t>(x)]; };
    for (VoceRisultato x : {VoceRisultato::CombRis, VoceRisultato::ElRis, VoceRisultato::CombAcs, VoceRisultato::ElAcs}) {
        EXPECT_EQ(cened(x), 0.0) << CampoRisultato(x).toStdString();
        EXPECT_EQ(RisultatoCenedNoto(zero, x), 0.0) << CampoRisultato(x).toStdString();
    }
    for (VoceRisultato x : {VoceRisultato::EPh, VoceRisultato::ETc, VoceRisultato::Globale})
        EXPECT_FALSE(cened(x).has_value()) << CampoRisultato(x).toStdString();
    ASSERT_EQ(SalvaRisultatiCened(job, 2, RisultatiCened{}), QString());
    for (VoceRisultato x : Tutte) EXPECT_FALSE(RisultatoCenedNoto(*CaricaRisultatiCened(job, 2), x).has_value());
}

TEST_F(Cened, NullFieldsReadMissingAndSaveBackNull) {
    QStringList campi;
    for (VoceRisultato v : Tutte) campi << CampoRisultato(v) + QStringLiteral("=NULL");
    Esegui(QStringLiteral("UPDATE Rendimenti SET ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ID_ZONA=2"));
    const std::optional<RisultatiCened> r = CaricaRisultatiCened(job, 2);
    ASSERT_TRUE(r.has_value());
    for (VoceRisultato v : Tutte) EXPECT_FALSE((*r)[v].has_value()) << CampoRisultato(v).toStdString();
    ASSERT_EQ(SalvaRisultatiCened(job, 2, *r), QString());
    for (VoceRisultato v : Tutte) EXPECT_EQ(Tipo(CampoRisultato(v), 2), QStringLiteral("null")) << CampoRisultato(v).toStdString();
}

TEST_F(Cened, StoredValuesAsRead) {
    struct Caso {
        QVariant memorizzato;
        std::optional<double> letto;
    };
    const Caso casi[] = {
        {QVariant(), std::nullopt},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral(" 12.5 "), 12.5},
        {42.0, 42.0},
        {0.0, 0.0},
    };
    for (const Caso& c : casi) {
        Esegui(QStringLiteral("UPDATE Rendimenti SET NL_EPh=? WHERE ID_ZONA=1"), {c.memorizzato});
        const std::optional<RisultatiCened> r = CaricaRisultatiCened(job, 1);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->NL_EPh, c.letto) << c.memorizzato.toString().toStdString();
    }
}

TEST_F(Cened, ARowThatIsNotThere) {
    QString errore = QStringLiteral("x");
    EXPECT_FALSE(CaricaRisultatiCened(job, 99, &errore).has_value());
    EXPECT_EQ(errore, QString());
    RisultatiCened r;
    r.NL_EPh = 60;
    const QString e = SalvaRisultatiCened(job, 99, r);
    EXPECT_FALSE(e.isEmpty());
    EXPECT_TRUE(e.contains(QStringLiteral("UPDATE Rendimenti SET"))) << e.toStdString();
}

// A zone without plant row has nothing to show: the view says so and every value is missing,
// however the zone shown before was filled.
TEST_F(Cened, TheViewOfAZoneWithoutResults) {
    ASSERT_TRUE(CaricaVistaRisultatiCened(job, job, 1).trovata);
    Esegui(QStringLiteral("DELETE FROM Rendimenti WHERE ID_ZONA=2"));
    const VistaRisultatiCened v = CaricaVistaRisultatiCened(job, job, 2);
    EXPECT_FALSE(v.trovata);
    for (int i = 0; i < VociRisultato; ++i) {
        EXPECT_FALSE(v.programma[static_cast<size_t>(i)].has_value()) << i;
        EXPECT_FALSE(v.cened[static_cast<size_t>(i)].has_value()) << i;
    }
    EXPECT_EQ(v.descrizione, QStringLiteral("Uffici"));
}

TEST_F(Cened, TheEditorsColumns) {
    // Zone 1: the program's generation and control efficiencies 91.5 and 96, its distribution
    // efficiency 95; the CENED values stored as below.
    Esegui(QStringLiteral("UPDATE Rendimenti SET ETAPS_CCR=91.5, ETAC_MED_CCR=96, ETA_D=95, NL_EPh=0, NL_EtaGn=NULL, NL_EtaC=0, NL_EtaD=80, "
                          "NL_EtaGS=NULL, NL_FabbEletRis=0, NL_ETc=12 WHERE ID_ZONA=1"));
    db::Database libreria;
    ASSERT_EQ(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    const VistaRisultatiCened v = CaricaVistaRisultatiCened(job, libreria, 1);
    const auto cened = [&](VoceRisultato x) { return v.cened[static_cast<size_t>(x)]; };
    const auto programma = [&](VoceRisultato x) { return v.programma[static_cast<size_t>(x)]; };
    EXPECT_EQ(v.descrizione, QStringLiteral("Appartamenti dell'ala nord"));
    EXPECT_EQ(programma(VoceRisultato::Generazione), 91.5);
    EXPECT_EQ(programma(VoceRisultato::Distribuzione), 95.0);
    // The heating electricity is not among the job's results.
    EXPECT_FALSE(programma(VoceRisultato::ElRis).has_value());
    // An index stored 0: none. A further row never typed: the program's value offered.
    EXPECT_FALSE(cened(VoceRisultato::EPh).has_value());
    EXPECT_EQ(cened(VoceRisultato::Generazione), 91.5);
    // An efficiency stored 0 is none, and the program's offered in its place.
    EXPECT_EQ(cened(VoceRisultato::Regolazione), 96.0);
    EXPECT_EQ(cened(VoceRisultato::Distribuzione), 80.0);
    // A result row never typed stays empty: nothing is offered for it.
    EXPECT_FALSE(cened(VoceRisultato::Globale).has_value());
    // An electricity stored 0 once the monthly results are computed is a true zero.
    EXPECT_EQ(cened(VoceRisultato::ElRis), 0.0);
    EXPECT_EQ(cened(VoceRisultato::ETc), 12.0);
    // Zone 1 is an E.1 (1) zone: its indices are per m2.
    EXPECT_EQ(v.unitaIndice, QStringLiteral("kWh/m²"));
    // The building's row is described by the building's description, "Edificio" without one.
    Esegui(QStringLiteral("UPDATE Dati_Edificio SET Descrizione='  '"));
    EXPECT_EQ(CaricaVistaRisultatiCened(job, libreria, 0).descrizione, QStringLiteral("Edificio"));
}

TEST_F(Cened, TheJobsRegionalRule) {
    Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=NULL"));
    EXPECT_FALSE(NormaRegionaleLavoro(job).has_value());
    Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=4"));
    EXPECT_EQ(NormaRegionaleLavoro(job), 4);
}

} // namespace

// The unit of the hot water's fuel follows the separate central generator ("Rc-Ac") as the
// calculation reads it: the electric heat pump typed on row -1 makes "kWh e", although the
// boiler row of -1 says methane; with no kind typed the generator is that boiler, "Nm³".
TEST_F(Cened, TheSeparateGeneratorsFuelUnit) {
    Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=-1"));
    Esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0"));
    Esegui(QStringLiteral("DELETE FROM Rendimenti WHERE ID_ZONA=-1"));
    Esegui(QStringLiteral("INSERT INTO Rendimenti (ID_ZONA, GEN_SCELTO, GEN_CON_ACS) VALUES (-1, 3, 0)"));
    Esegui(QStringLiteral("DELETE FROM Caldaia WHERE ID_ZONA=-1"));
    Esegui(QStringLiteral("INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (-1, 3)"));
    Esegui(QStringLiteral("DELETE FROM Pompa_Calore WHERE ID_ZONA=-1"));
    Esegui(QStringLiteral("INSERT INTO Pompa_Calore (ID_ZONA, ELETTR_CHIMICA) VALUES (-1, 1)"));
    EXPECT_EQ(CaricaVistaRisultatiCened(job, job, 1).unitaCombAcs, QStringLiteral("kWh e"));
    Esegui(QStringLiteral("UPDATE Rendimenti SET GEN_SCELTO=NULL WHERE ID_ZONA=-1"));
    EXPECT_EQ(CaricaVistaRisultatiCened(job, job, 1).unitaCombAcs, QStringLiteral("Nm³ "));
}
