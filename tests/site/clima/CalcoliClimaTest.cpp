// The climate window's calculations, the save of the job's climate in one transaction and
// the temporary move to another municipality, on the synthetic archive.

#include "site/clima/CalcoliClima.h"
#include "shell/clsBvDoc.h"
#include "site/clima/ComuneUtente.h"
#include "site/clima/FileClimatico.h"
#include "site/clima/FotografiaClima.h"

#include "common/QtPrint.h"
#include "site/clima/support/ArchivioSintetico.h"

#include <algorithm>

using namespace bv;
using bvtest::ArchivioSintetico;
namespace cc = bv::campo_clima;

class CalcoliClimaTest : public ArchivioSintetico {
protected:
    // The rows the invented references lack, so that ALFA and BETA give every monthly
    // variable (invented values too).
    void referenzeComplete() {
        QString s;
        for (int loc : {1, 2})
            for (const char* v : {"H_045", "H_135", "H_225", "H_270", "H_315", "H_360"})
                s += QStringLiteral("INSERT INTO DatiClima (LOC, VARIABILE, Mese01, Mese02, Mese03, Mese04, Mese05, Mese06, "
                                    "Mese07, Mese08, Mese09, Mese10, Mese11, Mese12) SELECT %1, '%2', 3, 4, 5, 6, 7, 8, 9, 8, 7, "
                                    "6, 5, 4 WHERE NOT EXISTS (SELECT 1 FROM DatiClima WHERE LOC=%1 AND VARIABILE='%2');\n")
                         .arg(loc)
                         .arg(QString::fromLatin1(v));
        script(clima, s);
    }
    // A user archive of the shipped layout, open on archivi.Utente.
    void archivioUtente(bv::db::Database& utente, const char* nome = "UsFile.dat") {
        ASSERT_EQ(bv::db::CreaDatabase(utente, dir.filePath(nome)), 0);
        script(utente, bvtest::LeggiTesto(BV_SOURCE_DIR "/data/archivi/UsFile/01_tabelle.sql"));
        archivi.Utente = &utente;
    }
    // The job's climate as the window shows it, with a first municipality saved.
    DatiClimaSito saved(const char* comune, const char* provincia) {
        DatiClimaSito d;
        EXPECT_EQ(LeggiDatiClimaSito(lavoro, archivi, d), "");
        d.Comune = comune;
        d.Provincia = provincia;
        EXPECT_TRUE(ApplicaComune(d, archivi, false, QString(), QString()));
        EXPECT_TRUE(SalvaDatiClimaSito(lavoro, archivi, d).Riuscita());
        return d;
    }
};

TEST(CascataClima, WhichCalculationsAFieldSetsOff) {
    using C = CalcoloClima;
    const std::vector<std::pair<int, std::vector<C>>> casi = {
        {cc::Provincia, {C::BSeccoUmid}},
        {cc::LocRifEstiva, {C::BSeccoUmid}},
        {cc::Altitudine, {C::Vento, C::TempInvBase, C::TempMedie, C::BSeccoUmid, C::PressVap}},
        {cc::LatitudineGr, {C::IrradMedia}},
        {cc::LongitudineMin, {C::IrradMedia}},
        {cc::LocRifSole, {C::IrradMedia}},
        {cc::ZonaClimatica, {C::PeriodoRiscDaZona, C::TempMedie, C::IrradMedia}},
        {cc::UmiditaRel, {C::Umido}},
        {cc::TempBulboSecco, {C::Umido}},
        {cc::RegioneVento, {C::Vento}},
        {cc::KmAlMare, {C::Vento}},
        {cc::LocRifVento, {C::Vento}},
        {cc::GradiGiorno, {C::PeriodoRiscDaGG}},
        {cc::LocRifTemp, {C::TempInvBase, C::TempMedie, C::IrradMedia, C::PressVap}},
        {cc::Comune, {}},
        {cc::TempProgetto, {}},
        {cc::EscursioneTermica, {}},
    };
    for (const auto& [campo, attesi] : casi) EXPECT_EQ(CalcoliPerCampo(campo), attesi) << campo;
    // Every sequence computes the vapour pressures after the temperatures they start from.
    for (int campo = 0; campo < 30; ++campo) {
        const auto c = CalcoliPerCampo(campo);
        const auto p = std::find(c.begin(), c.end(), C::PressVap);
        if (p != c.end()) {
            EXPECT_EQ(std::find(p, c.end(), C::TempMedie), c.end()) << campo;
        }
    }
}

// The homonym in the province asked for; without a province the first by province code.
// The mean outside temperature of the heating season, by hand: zone E (15 October to 15 April,
// 183 days: 17 + 30 + 31 + 31 + 28 + 31 + 15) with the monthly means of a weather file of
// Bologna, October 14.8, November 8.1, December 3.6, January 2.1, February 4.6, March 9.4,
// April 14.2 °C: (17 x 14.8 + 30 x 8.1 + 31 x 3.6 + 31 x 2.1 + 28 x 4.6 + 31 x 9.4 + 15 x 14.2)
// / 183 = 1304.5 / 183 = 7.128 °C.
TEST(TempEsternaMedia, HeatingSeasonMeanWeightedByDays) {
    DatiClimaSito d;
    d.ImpostaRiga(QStringLiteral("Tmed"), ValoriMensili{2.1, 4.6, 9.4, 14.2, 18.2, 22.9, 25.4, 24.9, 21.2, 14.8, 8.1, 3.6});
    EXPECT_EQ(TempEsternaMediaStagione(d), std::nullopt);  // no period yet
    d.InizioRisc = QDate(2000, 10, 15);  // any year: the season of a common year
    d.FineRisc = QDate(2000, 4, 15);
    ASSERT_TRUE(TempEsternaMediaStagione(d));
    EXPECT_NEAR(*TempEsternaMediaStagione(d), 1304.5 / 183.0, 1e-9);
    // Zone A (1 December to 15 March): (31 x 3.6 + 31 x 2.1 + 28 x 4.6 + 15 x 9.4) / 105.
    d.InizioRisc = QDate(2000, 12, 1);
    d.FineRisc = QDate(2000, 3, 15);
    EXPECT_NEAR(TempEsternaMediaStagione(d).value_or(0), (31 * 3.6 + 31 * 2.1 + 28 * 4.6 + 15 * 9.4) / 105.0, 1e-9);
    // A month of the season missing: not known. A summer month missing does not matter.
    d.Riga(QStringLiteral("Tmed"))->Valori[6].reset();
    EXPECT_TRUE(TempEsternaMediaStagione(d));
    d.Riga(QStringLiteral("Tmed"))->Valori[0].reset();
    EXPECT_EQ(TempEsternaMediaStagione(d), std::nullopt);
}

// The hottest month of twelve monthly means: the highest, the first of equal ones; not known
// while a month is missing.
TEST(MesePiuCaldo, HighestMonthlyMean) {
    const struct {
        MesiRilevati temperature;
        std::optional<int> mese;
    } casi[] = {
        {MesiNoti({2.1, 4.3, 8.9, 13.2, 17.8, 22.0, 24.6, 24.1, 19.9, 14.2, 8.1, 3.5}), 7},
        {MesiNoti({2.1, 4.3, 8.9, 13.2, 17.8, 22.0, 24.1, 24.6, 19.9, 14.2, 8.1, 3.5}), 8},
        {MesiNoti({-3, -2, -1, -0.5, -0.2, -0.1, -0.4, -0.1, -1, -2, -3, -4}), 6},  // below 0, a tie
        {MesiNoti({12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}), 1},
    };
    for (const auto& c : casi) EXPECT_EQ(MesePiuCaldo(c.temperature), c.mese);
    MesiRilevati mancante = MesiNoti({2, 4, 9, 13, 18, 22, 25, 24, 20, 14, 8, 3});
    mancante[0].reset();
    EXPECT_EQ(MesePiuCaldo(mancante), std::nullopt);
}

// After a weather file: the summer locality's hottest month when its row gives one (ESTA: 7),
// else the month of the site's highest monthly mean; missing while a month is missing.
TEST_F(CalcoliClimaTest, HottestMonthFromTheSummerLocalityOrTheMonthlyMeans) {
    DatiClimaSito d;
    d.ImpostaRiga(QStringLiteral("Tmed"), ValoriMensili{2, 4, 9, 13, 18, 22, 24, 25, 20, 14, 8, 3});
    d.LocRifEstiva = QStringLiteral("ESTA");
    MeseCaldoDaMensili(d, archivi);
    EXPECT_EQ(d.MeseCaldo, 7);
    for (const QString& localita : {QString(), QStringLiteral("NESSUNA")}) {
        d.LocRifEstiva = localita;
        d.MeseCaldo.reset();
        MeseCaldoDaMensili(d, archivi);
        EXPECT_EQ(d.MeseCaldo, 8) << localita.toStdString();
    }
    d.Riga(QStringLiteral("Tmed"))->Valori[3].reset();
    MeseCaldoDaMensili(d, archivi);
    EXPECT_EQ(d.MeseCaldo, std::nullopt);
}

TEST_F(CalcoliClimaTest, MunicipalityFoundByNameAndProvince) {
    const auto to = CercaComune(clima, " borgo prova ", "to");
    ASSERT_TRUE(to);
    EXPECT_EQ(to->Provincia, "TO");
    EXPECT_EQ(to->Altitudine, 350);
    const auto primo = CercaComune(clima, "BORGO PROVA", "");
    ASSERT_TRUE(primo);
    EXPECT_EQ(primo->Provincia, "MI");
    EXPECT_FALSE(CercaComune(clima, "BORGO PROVA", "RM"));
    EXPECT_FALSE(CercaComune(clima, "BORGO%", ""));
    EXPECT_FALSE(ArchivioComuniVuoto(clima));
    script(clima, "DELETE FROM Comuni");
    EXPECT_TRUE(ArchivioComuniVuoto(clima));
}

// BORGO PROVA (MI): 150 m, 44 30', 2500 degree-days, region A class V1, references ALFA
// (temperature and wind), BETA (irradiation), ESTA (summer).
TEST_F(CalcoliClimaTest, ChoosingAMunicipalityComputesTheWholeSite) {
    DatiClimaSito d;
    ASSERT_EQ(LeggiDatiClimaSito(lavoro, archivi, d), "");
    d.Comune = "borgo prova";
    d.Provincia = "MI";
    ASSERT_TRUE(ApplicaComune(d, archivi, false, QString(), QString()));
    EXPECT_EQ(d.Comune, "BORGO PROVA");
    EXPECT_EQ(d.Altitudine, 150);
    EXPECT_EQ(d.LocRifTemp, "ALFA");
    EXPECT_EQ(d.LocRifSole, "BETA");
    EXPECT_EQ(d.LocRifVento, "ALFA");
    EXPECT_EQ(d.LocRifEstiva, "ESTA");
    EXPECT_EQ(d.EscursioneTermica, 11);
    EXPECT_EQ(d.MeseCaldo, 7);
    EXPECT_EQ(d.ZonaClimatica, "E"); // 2500 degree-days
    EXPECT_EQ(d.DurataRisc, 183);
    EXPECT_EQ(GiornoMese(d.InizioRisc), "15 ottobre");
    EXPECT_EQ(GiornoMese(d.FineRisc), "15 aprile");
    EXPECT_EQ(d.TempProgetto, -5);     // 50 m above ALFA: 0.5 K rounds to 0
    EXPECT_EQ(d.DirezioneVento, "NE"); // zone 1 from zone 2: 2.0 x 0.8
    EXPECT_NEAR(d.VentoMedio.value(), 1.6, 1e-9);
    EXPECT_NEAR(d.VentoMassimo.value(), 3.2, 1e-9);
    EXPECT_EQ(d.TempBulboSecco, 32); // 50 m below ESTA
    EXPECT_NEAR(d.UmiditaRel.value(), 50, 1e-9);
    ASSERT_TRUE(d.Riga("Tmed"));
    EXPECT_TRUE(d.Riga("Tmed")->Calcolata);
    EXPECT_NEAR(d.Riga("Tmed")->Valori[0].value(), 0.5, 1e-9);
    EXPECT_NEAR(d.Riga("Pvap")->Valori[0].value(), 482.2, 1e-9); // from the site's 0.5 C, not the job's old row
    EXPECT_NEAR(d.Riga("H_000")->Valori[0].value(), 5.5, 1e-9);
    EXPECT_NEAR(d.IrradianzaMax.value(), 24.0e6 / 86400, 1e-9); // July (23 + 25) / 2
    EXPECT_FALSE(d.Riga("H_045")->Calcolata); // BETA has no H_045

    // The same name in the other province.
    d.Provincia = "TO";
    ASSERT_TRUE(ApplicaComune(d, archivi, false, "BORGO PROVA", "MI"));
    EXPECT_EQ(d.Altitudine, 350);
    EXPECT_EQ(d.ZonaClimatica, "D");
    EXPECT_EQ(d.TempProgetto, -7); // 2.5 K rounds to 2

    // An unknown name keeps the fields and still recomputes from them.
    d.Comune = "NESSUNO";
    d.GradiGiorno = 800;
    EXPECT_FALSE(ApplicaComune(d, archivi, false, "BORGO PROVA", "TO"));
    EXPECT_EQ(d.Altitudine, 350);
    EXPECT_EQ(d.ZonaClimatica, "B");
}

TEST_F(CalcoliClimaTest, FieldChangesRecomputeOnlyTheirValues) {
    DatiClimaSito d = saved("BORGO PROVA", "MI");
    // Altitude: wind, design temperature, temperatures, summer values, vapour pressures.
    d.Altitudine = 350;
    CampoCambiato(cc::Altitudine, d, archivi);
    EXPECT_EQ(d.TempProgetto, -7);
    EXPECT_NEAR(d.Riga("Tmed")->Valori[0].value(), -1.5, 1e-9);
    EXPECT_TRUE(d.Riga("Pvap")->Calcolata);
    EXPECT_FALSE(d.Riga("H_000")->Calcolata); // irradiation does not depend on altitude
    EXPECT_EQ(d.TempBulboSecco, 32);            // 150 m above ESTA: less than 200 m
    // Degree-days: zone and period, nothing else.
    d.GradiGiorno = 3500;
    CampoCambiato(cc::GradiGiorno, d, archivi);
    EXPECT_EQ(d.ZonaClimatica, "F");
    EXPECT_FALSE(d.InizioRisc.isValid());
    EXPECT_EQ(d.DurataRisc, 0);
    // Zone typed by hand: its period.
    d.ZonaClimatica = "c";
    CampoCambiato(cc::ZonaClimatica, d, archivi);
    EXPECT_EQ(d.DurataRisc, 137);
    // Summer humidity: wet bulb and absolute humidity only.
    d.TempBulboSecco = 26;
    d.UmiditaRel = 50;
    CampoCambiato(cc::UmiditaRel, d, archivi);
    EXPECT_NEAR(d.TempBulboUmido.value(), 18.6, 0.05);
    EXPECT_EQ(d.ZonaClimatica, "c");
}

// The summer design values of a new job are missing, not 0: nothing is derived from them
// (the wet bulb of 0 °C at 0 % would read -2.9 °C), the window says where to enter them, and
// the save keeps them Null. A summer locality the archive cannot place leaves them missing.
TEST_F(CalcoliClimaTest, SummerValuesNeverGivenStayMissing) {
    DatiClimaSito d;
    ASSERT_EQ(LeggiDatiClimaSito(lavoro, archivi, d), "");
    EXPECT_FALSE(d.TempBulboSecco);
    EXPECT_FALSE(d.UmiditaRel);
    EXPECT_FALSE(d.TempBulboUmido);
    EXPECT_FALSE(d.UmiditaAssoluta);
    EXPECT_FALSE(d.EscursioneTermica);
    EXPECT_FALSE(d.MeseCaldo); // the master's 0 is no month
    EXPECT_TRUE(DatiMancantiClima(d).contains("Dati estivi di progetto non disponibili"));
    d.Comune = "NESSUNO";
    ASSERT_TRUE(SalvaDatiClimaSito(lavoro, archivi, d).Riuscita());
    for (const char* campo : {"Temp_Out_BA", "Umidita_Rel", "Temp_Out_BU", "Escurs_term_giorn", "MeseCaldo"})
        EXPECT_TRUE(valore(lavoro, QStringLiteral("SELECT %1 FROM Dati_Comune").arg(campo)).isNull()) << campo;

    // The wet bulb and the absolute humidity need both inputs, the humidity within 0-100 %.
    // 26 °C at 50 %: wet bulb 18.6 °C (psychrometric chart); absolute humidity
    // 10 x 0.622 x 3361 / (101325 - 3361) x 50 = 10.67 g/kg (saturation pressure 3361 Pa).
    struct Caso {
        std::optional<double> secco, umidita;
        std::optional<double> umido, assoluta;
    };
    const Caso casi[] = {
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {26.0, std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, 50.0, std::nullopt, std::nullopt},
        {26.0, 150.0, std::nullopt, std::nullopt},
        {26.0, -1.0, std::nullopt, std::nullopt},
        {26.0, 50.0, 18.6, 10.67},
    };
    for (const Caso& c : casi) {
        d.TempBulboSecco = c.secco;
        d.UmiditaRel = c.umidita;
        d.TempBulboUmido = -99;
        d.UmiditaAssoluta = -99;
        CampoCambiato(cc::UmiditaRel, d, archivi);
        ASSERT_EQ(d.TempBulboUmido.has_value(), c.umido.has_value()) << c.secco.value_or(-1) << " " << c.umidita.value_or(-1);
        ASSERT_EQ(d.UmiditaAssoluta.has_value(), c.assoluta.has_value());
        if (c.umido) { EXPECT_NEAR(*d.TempBulboUmido, *c.umido, 0.05); }
        if (c.assoluta) { EXPECT_NEAR(*d.UmiditaAssoluta, *c.assoluta, 0.02); }
    }

    // A summer locality in a province the archive lacks: no value is computed, none kept.
    d.Provincia = "ZZ";
    d.LocRifEstiva = "ESTA";
    CampoCambiato(cc::Provincia, d, archivi);
    EXPECT_FALSE(d.TempBulboSecco);
    EXPECT_FALSE(d.UmiditaRel);
    EXPECT_FALSE(d.TempBulboUmido);
    // Without a summer locality the values typed stay the user's own.
    d.LocRifEstiva.clear();
    d.TempBulboSecco = 30;
    d.UmiditaRel = 60;
    CampoCambiato(cc::Provincia, d, archivi);
    EXPECT_EQ(d.TempBulboSecco, 30);
    EXPECT_TRUE(d.TempBulboUmido);
    EXPECT_FALSE(DatiMancantiClima(d).contains("Dati estivi"));
}

// An old job stored 0 in its summer values (their old default) without a summer locality:
// those zeros were never given, and read as missing everywhere (the climate window, the
// general-data numbers). A job with a summer
// locality, or with any summer value other than 0, keeps what it holds.
TEST_F(CalcoliClimaTest, OldSummerDefaultsWithoutASummerLocalityAreMissing) {
    struct Caso {
        const char* sql;
        bool mancanti;
    };
    const Caso casi[] = {
        {"UPDATE Dati_Comune SET LocRifEstivo=0, TEMP_OUT_BA=0, Umidita_Rel=0, Temp_Out_BU=0, Escurs_term_giorn=0", true},
        {"UPDATE Dati_Comune SET LocRifEstivo=NULL, TEMP_OUT_BA=0, Umidita_Rel=NULL, Temp_Out_BU=0, Escurs_term_giorn=NULL",
         true},
        {"UPDATE Dati_Comune SET LocRifEstivo=7, TEMP_OUT_BA=0, Umidita_Rel=0, Temp_Out_BU=0, Escurs_term_giorn=0", false},
        {"UPDATE Dati_Comune SET LocRifEstivo=0, TEMP_OUT_BA=0, Umidita_Rel=50, Temp_Out_BU=0, Escurs_term_giorn=0", false},
        {"UPDATE Dati_Comune SET LocRifEstivo=0, TEMP_OUT_BA=0, Umidita_Rel=0, Temp_Out_BU=0, Escurs_term_giorn=8", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sql);
        script(lavoro, QString::fromLatin1(c.sql));
        DatiClimaSito d;
        ASSERT_EQ(LeggiDatiClimaSito(lavoro, archivi, d), "");
        EXPECT_EQ(d.TempBulboSecco.has_value(), !c.mancanti);
        EXPECT_EQ(clsBvDoc::JobNumero(lavoro, QStringLiteral("TEMP_OUT_BA")).has_value(), !c.mancanti);
        EXPECT_EQ(clsBvDoc::JobNumero(lavoro, QStringLiteral("Umidita_Rel")).has_value(), !c.mancanti);
        EXPECT_EQ(DatiMancantiClima(d).contains("Dati estivi di progetto non disponibili"), c.mancanti);
        // The master holds no wind: the window names it too.
        EXPECT_TRUE(DatiMancantiClima(d).contains("Velocità media del vento non disponibile"));
        if (!c.mancanti) { EXPECT_EQ(*d.TempBulboSecco, 0.0); }
    }
}

// The window's save writes Dati_Comune and the computed monthly rows together.
// Geography, degree days and wind speeds never given are missing, not 0: read from Null (and
// degree days of 0 or less), stored back as Null; a municipality without degree days gives
// no climatic zone (the zone of 0 degree days would be "A"). A true 0 is kept.
TEST_F(CalcoliClimaTest, SiteValuesNeverGivenStayMissing) {
    script(lavoro, "UPDATE Dati_Comune SET Altitudine=NULL, Latitudine_Gr=NULL, Latitudine_Min=NULL, Longitudine_Gr=NULL, "
                   "Longitudine_Min=NULL, Gradi_Giorno=0, Vento_Med=NULL, Vento_Max=NULL");
    DatiClimaSito d;
    ASSERT_EQ(LeggiDatiClimaSito(lavoro, archivi, d), "");
    EXPECT_FALSE(d.Altitudine);
    EXPECT_FALSE(d.LatitudineGr);
    EXPECT_FALSE(d.LatitudineMin);
    EXPECT_FALSE(d.LongitudineGr);
    EXPECT_FALSE(d.LongitudineMin);
    EXPECT_FALSE(d.GradiGiorno); // 0 degree days are none
    EXPECT_FALSE(d.VentoMedio);
    EXPECT_FALSE(d.VentoMassimo);
    d.ZonaClimatica = "E";
    CampoCambiato(cc::GradiGiorno, d, archivi);
    EXPECT_EQ(d.ZonaClimatica, "");
    EXPECT_FALSE(d.InizioRisc.isValid());
    d.GradiGiorno = -5;
    EXPECT_FALSE(GradiGiornoNoti(d.GradiGiorno));
    d.Comune = "NESSUNO";
    ASSERT_TRUE(SalvaDatiClimaSito(lavoro, archivi, d).Riuscita());
    for (const char* campo : {"Altitudine", "Latitudine_Gr", "Latitudine_Min", "Longitudine_Gr", "Longitudine_Min",
                              "Gradi_Giorno", "Vento_Med", "Vento_Max"})
        EXPECT_TRUE(valore(lavoro, QStringLiteral("SELECT %1 FROM Dati_Comune").arg(campo)).isNull()) << campo;

    // A site at sea level, at 45°00' N, in calm air typed: each 0 is a value.
    d.Altitudine = 0;
    d.LatitudineGr = 45;
    d.LatitudineMin = 0;
    d.VentoMedio = 0;
    ASSERT_TRUE(SalvaDatiClimaSito(lavoro, archivi, d).Riuscita());
    DatiClimaSito r;
    ASSERT_EQ(LeggiDatiClimaSito(lavoro, archivi, r), "");
    EXPECT_EQ(r.Altitudine, 0);
    EXPECT_EQ(r.LatitudineMin, 0);
    EXPECT_EQ(r.VentoMedio, 0.0);
    EXPECT_FALSE(r.VentoMassimo);
}

TEST_F(CalcoliClimaTest, SaveWritesTheSiteAndTheElevenRowsTogether) {
    DatiClimaSito d;
    ASSERT_EQ(LeggiDatiClimaSito(lavoro, archivi, d), "");
    d.Comune = "Borgo Prova";
    d.Provincia = "mi";
    ASSERT_TRUE(ApplicaComune(d, archivi, false, QString(), QString()));
    // Nothing reaches the job before the save (Cancel leaves it as it was).
    EXPECT_TRUE(valore(lavoro, "SELECT Comune FROM Dati_Comune").isNull());
    EXPECT_TRUE(valore(lavoro, "SELECT GEN FROM Dati_Climatici WHERE VARIABILE='Tmed'").isNull());

    const EsitoScritturaClima e = SalvaDatiClimaSito(lavoro, archivi, d);
    ASSERT_TRUE(e.Riuscita()) << e.Messaggio().toStdString();
    EXPECT_EQ(valore(lavoro, "SELECT Comune || '/' || Provincia || '/' || Zona_Climatica FROM Dati_Comune").toString(),
              "BORGO PROVA/MI/E");
    EXPECT_EQ(valore(lavoro, "SELECT Localita_Rif_Temp || ',' || Localita_Rif_Sole || ',' || Localita_Rif_Vento || ',' "
                             "|| LocRifEstivo FROM Dati_Comune")
                  .toString(),
              "1,2,1,7");
    EXPECT_EQ(valore(lavoro, "SELECT Durata_Conv_Risc FROM Dati_Comune").toInt(), 183);
    EXPECT_NEAR(valore(lavoro, "SELECT Vento_Med FROM Dati_Comune").toDouble(), 1.6, 1e-6);
    EXPECT_NEAR(valore(lavoro, "SELECT \"SET\" FROM Dati_Climatici WHERE VARIABILE='Tmed'").toDouble(), 17.9, 1e-6);
    EXPECT_NEAR(valore(lavoro, "SELECT LUG FROM Dati_Climatici WHERE VARIABILE='H_000'").toDouble(), 24.0, 1e-6);
    EXPECT_EQ(valore(lavoro, "SELECT COUNT(*) FROM Dati_Climatici").toInt(), 11);
    for (const auto& r : d.Mensili) EXPECT_FALSE(r.Calcolata) << r.Variabile.toStdString();

    // Reading the job back gives the same site.
    DatiClimaSito letto;
    ASSERT_EQ(LeggiDatiClimaSito(lavoro, archivi, letto), "");
    EXPECT_EQ(letto.LocRifSole, "BETA");
    EXPECT_EQ(letto.LocRifEstiva, "ESTA");
    EXPECT_EQ(letto.DurataRisc, 183);
    EXPECT_NEAR(letto.Riga("Pvap")->Valori[0].value(), 482.2, 1e-4);
    EXPECT_NEAR(letto.IrradianzaMax.value(), d.IrradianzaMax.value(), 1e-6);

    // A job that lost a monthly row gets it inserted.
    script(lavoro, "DELETE FROM Dati_Climatici WHERE VARIABILE='Pvap'");
    d.ImpostaRiga("Pvap", ValoriMensili{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ASSERT_TRUE(SalvaDatiClimaSito(lavoro, archivi, d).Riuscita());
    EXPECT_EQ(valore(lavoro, "SELECT \"SET\" FROM Dati_Climatici WHERE VARIABILE='Pvap'").toInt(), 9);
}

TEST_F(CalcoliClimaTest, AFailureHalfWayLeavesTheJobsClimateAsItWas) {
    saved("BORGO PROVA", "MI");
    const QStringList comune = tabella("Dati_Comune");
    const QStringList mensili = tabella("Dati_Climatici");

    DatiClimaSito d;
    ASSERT_EQ(LeggiDatiClimaSito(lavoro, archivi, d), "");
    d.Comune = "BORGO PROVA";
    d.Provincia = "TO";
    ASSERT_TRUE(ApplicaComune(d, archivi, false, QString(), QString()));
    // The write of the south-facing row fails after Dati_Comune and the first rows went in.
    script(lavoro, "CREATE TRIGGER guasto BEFORE UPDATE ON Dati_Climatici WHEN NEW.VARIABILE='H_180' "
                   "BEGIN SELECT RAISE(ABORT, 'disco guasto'); END");
    const EsitoScritturaClima e = SalvaDatiClimaSito(lavoro, archivi, d);
    EXPECT_FALSE(e.Riuscita());
    EXPECT_TRUE(e.Descrizione.startsWith("Errore scrittura dati climatici mensili - ")) << e.Descrizione.toStdString();
    EXPECT_TRUE(e.Errore.contains("disco guasto"));
    EXPECT_EQ(tabella("Dati_Comune"), comune);
    EXPECT_EQ(tabella("Dati_Climatici"), mensili);
    EXPECT_TRUE(d.Riga("Tmed")->Calcolata); // still to be saved

    // Once the fault is gone the same values go in.
    script(lavoro, "DROP TRIGGER guasto");
    ASSERT_TRUE(SalvaDatiClimaSito(lavoro, archivi, d).Riuscita());
    EXPECT_EQ(valore(lavoro, "SELECT Provincia FROM Dati_Comune").toString(), "TO");
}

TEST_F(CalcoliClimaTest, ChecksOfTheSaveInFieldOrder) {
    DatiClimaSito d = saved("BORGO PROVA", "MI");
    EXPECT_FALSE(CheckItem(d, archivi));
    struct Caso {
        void (*guasta)(DatiClimaSito&);
        int campo;
        const char* messaggio;
        const char* icona;
    };
    const Caso casi[] = {
        {[](DatiClimaSito& x) { x.RegioneVento = ""; }, cc::RegioneVento, "Occorre inserire la regione vento", "!"},
        {[](DatiClimaSito& x) { x.RegioneVento = "Q"; }, cc::RegioneVento, "Regione vento errata", "x"},
        // Region B lists the classes of KMM-B, where V1 is not.
        {[](DatiClimaSito& x) { x.RegioneVento = "B"; }, cc::KmAlMare, "Distanza dal mare errata", "x"},
        {[](DatiClimaSito& x) { x.Comune = " "; }, cc::Comune, "Inserire una descrizione per il comune", "x"},
        {[](DatiClimaSito& x) { x.LocRifEstiva = ""; }, cc::LocRifEstiva,
         "Occorre inserire la località di riferimento estiva", "!"},
        {[](DatiClimaSito& x) { x.LocRifEstiva = "OMEGA"; }, cc::LocRifEstiva, "Località di riferimento estiva errata", "x"},
        {[](DatiClimaSito& x) { x.LocRifTemp = "OMEGA"; }, cc::LocRifTemp,
         "Località di riferimento per la temperatura errata", "x"},
        {[](DatiClimaSito& x) { x.LocRifSole = ""; }, cc::LocRifSole,
         "Località di riferimento per l'irraggiamento errata", "x"},
        {[](DatiClimaSito& x) { x.LocRifVento = "ESTA"; }, cc::LocRifVento,
         "Località di riferimento per la ventosità errata", "x"},
        // Two wrong fields: the first in field order is reported.
        {[](DatiClimaSito& x) { x.LocRifVento = ""; x.Comune = ""; }, cc::Comune,
         "Inserire una descrizione per il comune", "x"},
    };
    for (const Caso& c : casi) {
        DatiClimaSito x = d;
        c.guasta(x);
        const auto e = CheckItem(x, archivi);
        ASSERT_TRUE(e) << c.messaggio;
        EXPECT_EQ(e->Campo, c.campo) << c.messaggio;
        EXPECT_EQ(e->Esito.Messaggio, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(e->Esito.Icona, c.icona) << c.messaggio;
    }
}

// The job moves for a while to another municipality and comes back with everything it had,
// monthly values corrected by hand and a zone chosen by hand included.
TEST_F(CalcoliClimaTest, MoveToAnotherMunicipalityAndBackRestoresEverything) {
    referenzeComplete();
    saved("BORGO PROVA", "MI");
    script(lavoro, "UPDATE Dati_Climatici SET GEN=-3.3 WHERE VARIABILE='Tmed';"
                   "UPDATE Dati_Comune SET Zona_Climatica='F';"
                   "UPDATE Calcoli SET VAR_TEMP_X_SIT_AMB=-1, TEMP_OUT_ADOTTATA=-6");
    const QStringList comune = tabella("Dati_Comune");
    const QStringList mensili = tabella("Dati_Climatici");

    FotografiaClima foto;
    double adottata = 0;
    ASSERT_EQ(PassaAComune(lavoro, archivi, "BORGO PROVA", "TO", foto, &adottata), "");
    EXPECT_TRUE(foto.Valida);
    EXPECT_EQ(valore(lavoro, "SELECT Provincia || '/' || Altitudine || '/' || Zona_Climatica FROM Dati_Comune").toString(),
              "TO/350/D");
    EXPECT_NEAR(valore(lavoro, "SELECT GEN FROM Dati_Climatici WHERE VARIABILE='Tmed'").toDouble(), -1.5, 1e-6);
    EXPECT_EQ(adottata, -8); // -1 + (-7)
    EXPECT_EQ(valore(lavoro, "SELECT TEMP_OUT_ADOTTATA FROM Calcoli").toDouble(), -8);

    ASSERT_EQ(RipristinaFotografiaClima(lavoro, foto), "");
    EXPECT_EQ(tabella("Dati_Comune"), comune);
    EXPECT_EQ(tabella("Dati_Climatici"), mensili);
    EXPECT_EQ(valore(lavoro, "SELECT TEMP_OUT_ADOTTATA FROM Calcoli").toDouble(), -6);
}

TEST_F(CalcoliClimaTest, AMoveThatCannotBeDoneLeavesTheJobAsItWas) {
    referenzeComplete();
    saved("BORGO PROVA", "MI");
    const QStringList comune = tabella("Dati_Comune");
    const QStringList mensili = tabella("Dati_Climatici");
    FotografiaClima foto;
    EXPECT_NE(PassaAComune(lavoro, archivi, "NESSUNO", "TO", foto), "");
    EXPECT_FALSE(foto.Valida);
    EXPECT_EQ(tabella("Dati_Comune"), comune);
    EXPECT_EQ(tabella("Dati_Climatici"), mensili);
    // A copy never taken restores nothing.
    EXPECT_NE(RipristinaFotografiaClima(lavoro, foto), "");
    EXPECT_EQ(tabella("Dati_Comune"), comune);

    // A failed restore changes nothing either.
    ASSERT_EQ(PassaAComune(lavoro, archivi, "BORGO PROVA", "TO", foto), "");
    const QStringList torino = tabella("Dati_Climatici");
    script(lavoro, "CREATE TRIGGER guasto BEFORE INSERT ON Dati_Climatici WHEN NEW.VARIABILE='H_270' "
                   "BEGIN SELECT RAISE(ABORT, 'disco guasto'); END");
    EXPECT_NE(RipristinaFotografiaClima(lavoro, foto), "");
    EXPECT_EQ(tabella("Dati_Climatici"), torino);
    EXPECT_EQ(valore(lavoro, "SELECT Provincia FROM Dati_Comune").toString(), "TO");
}

TEST_F(CalcoliClimaTest, UserArchiveRowKeepsItsStoredValues) {
    bv::db::Database utente;
    ASSERT_EQ(bv::db::CreaDatabase(utente, dir.filePath("UsFile.dat")), 0);
    script(utente, bvtest::LeggiTesto(BV_SOURCE_DIR "/data/archivi/BvClima/01_tabelle.sql"));
    script(utente, "INSERT INTO Comuni (Comune, Provincia, Altitudine, Latitudine_Gr, Latitudine_Min, Gradi_Giorno, "
                   "Km_al_Mare, Regione_Vento, LOCALITA_RIF_TEMP, LOCALITA_RIF_SOLE, LOCALITA_RIF_VENTO, LOCALITA_RIF_EST, "
                   "Vento_Med, Vento_Max, Temp_Out_Prog, Zona_Climatica, TeBa, UmR) VALUES "
                   "('CASCINA UTENTE', 'MI', 150, 44, 30, 1000, 'V1', 'A', 1, 2, 1, 7, 4.5, 9, -9, 'A', 30, 60)");
    archivi.Utente = &utente;
    DatiClimaSito d;
    ASSERT_EQ(LeggiDatiClimaSito(lavoro, archivi, d), "");
    d.Comune = "CASCINA UTENTE";
    ASSERT_TRUE(ApplicaComune(d, archivi, true, QString(), QString()));
    EXPECT_EQ(d.VentoMedio, 4.5);
    EXPECT_EQ(d.VentoMassimo, 9);
    EXPECT_EQ(d.TempProgetto, -9);
    EXPECT_EQ(d.TempBulboSecco, 30);
    EXPECT_EQ(d.UmiditaRel, 60);
    EXPECT_EQ(d.ZonaClimatica, "C"); // the zone follows the degree-days
    EXPECT_EQ(d.LocRifTemp, "ALFA");
    EXPECT_FALSE(ApplicaComune(d, archivi, false, "CASCINA UTENTE", "MI")); // not in the climate archive
}

// Storing the site in the user archive: a new row, then the same name and province replaced.
TEST_F(CalcoliClimaTest, SiteStoredInTheUserArchiveByNameAndProvince) {
    bv::db::Database utente;
    ASSERT_EQ(bv::db::CreaDatabase(utente, dir.filePath("UsFile.dat")), 0);
    script(utente, bvtest::LeggiTesto(BV_SOURCE_DIR "/data/archivi/UsFile/01_tabelle.sql"));
    archivi.Utente = &utente;
    DatiClimaSito d = saved("BORGO PROVA", "MI");
    d.Comune = "cascina d'utente";
    EXPECT_FALSE(EsisteComuneUtente(utente, d.Comune, d.Provincia));
    ASSERT_EQ(SalvaComuneUtente(utente, archivi, d), "");
    EXPECT_TRUE(EsisteComuneUtente(utente, "CASCINA D'UTENTE", "mi"));
    EXPECT_FALSE(EsisteComuneUtente(utente, "CASCINA D'UTENTE", "TO"));
    EXPECT_EQ(DomandaSostituisciComune(d.Comune),
              QString::fromUtf8("[Salvataggio dati Comune] Il Comune 'CASCINA D''UTENTE' esiste già! Sostituirlo ?"));
    EXPECT_EQ(valore(utente, "SELECT LOCALITA_RIF_TEMP || ',' || LOCALITA_RIF_SOLE || ',' || LOCALITA_RIF_VENTO || ',' || "
                             "LOCALITA_RIF_EST || ',' || Zona_Climatica FROM Comuni")
                  .toString(),
              "1,2,1,7,E");
    d.Altitudine = 999;
    ASSERT_EQ(SalvaComuneUtente(utente, archivi, d), "");
    EXPECT_EQ(valore(utente, "SELECT COUNT(*) || ',' || MAX(Altitudine) FROM Comuni").toString(), "1,999");

    // The stored row comes back as the user's municipality.
    DatiClimaSito r;
    r.Comune = "Cascina d'Utente";
    ASSERT_TRUE(ApplicaComune(r, archivi, true, QString(), QString()));
    EXPECT_EQ(r.Altitudine, 999);
    EXPECT_NEAR(r.VentoMedio.value(), d.VentoMedio.value(), 1e-6);
}

// The adopted outside temperature is written with the design temperature it follows (design
// plus the job's variation): a job never holds a new design temperature beside the master's
// adopted 0. Without a design temperature the adopted one is left as it was.
TEST_F(CalcoliClimaTest, AdoptedTemperatureFollowsTheDesignTemperatureAtTheSave) {
    DatiClimaSito d;
    ASSERT_EQ(LeggiDatiClimaSito(lavoro, archivi, d), "");
    d.Comune = "Borgo Prova";
    d.Provincia = "mi";
    ASSERT_TRUE(ApplicaComune(d, archivi, false, QString(), QString()));
    d.TempProgetto.reset();
    ASSERT_TRUE(SalvaDatiClimaSito(lavoro, archivi, d).Riuscita());
    EXPECT_EQ(valore(lavoro, "SELECT TEMP_OUT_ADOTTATA FROM Calcoli").toDouble(), 0.0);  // the master's, untouched

    d.TempProgetto = -5.0;
    ASSERT_TRUE(SalvaDatiClimaSito(lavoro, archivi, d).Riuscita());
    EXPECT_DOUBLE_EQ(valore(lavoro, "SELECT TEMP_OUT_ADOTTATA FROM Calcoli").toDouble(), -5.0);  // -5 + 0
    script(lavoro, "UPDATE Calcoli SET VAR_TEMP_X_SIT_AMB=-0.5");
    ASSERT_TRUE(SalvaDatiClimaSito(lavoro, archivi, d).Riuscita());
    EXPECT_DOUBLE_EQ(valore(lavoro, "SELECT TEMP_OUT_ADOTTATA FROM Calcoli").toDouble(), -5.5);  // -5 - 0.5
    script(lavoro, "UPDATE Calcoli SET VAR_TEMP_X_SIT_AMB=NULL");
    ASSERT_TRUE(SalvaDatiClimaSito(lavoro, archivi, d).Riuscita());
    EXPECT_DOUBLE_EQ(valore(lavoro, "SELECT TEMP_OUT_ADOTTATA FROM Calcoli").toDouble(), -5.0);
}

namespace {

// The values a weather file would give (invented): a monthly mean temperature of base + the
// month's number, vapour pressures, irradiation, and its wind.
bv::ClimaDaFile ClimaInventato(double base, const char* nome = "Prova.epw") {
    bv::ClimaDaFile c;
    c.NomeFile = QString::fromLatin1(nome);
    for (std::size_t m = 0; m < 12; ++m) {
        c.Tmed[m] = base + static_cast<double>(m);
        c.Pvap[m] = 700 + 10.0 * static_cast<double>(m);
        c.Orizzontale[m] = 5 + static_cast<double>(m);
        for (std::size_t o = 0; o < 8; ++o) c.Verticali[o][m] = 2 + static_cast<double>(o) + 0.1 * static_cast<double>(m);
    }
    c.VentoMedio = 2.5;
    c.VentoMassimo = 5;
    c.DirezioneVento = "O";
    c.Ore = 8760;
    return c;
}

} // namespace

// A weather file's monthly climate kept for a municipality that the climate archive gives
// without a design temperature: the row made from the climate archive's, the design
// temperature typed, the months, the wind and the file's name; read back whole, and applied
// by the lookup on the user archive. An archive of the earlier layout (no FILE_CLIMATICO, no
// Comuni_Mensili) gets them and keeps its rows.
TEST_F(CalcoliClimaTest, AWeatherFilesMonthsAreKeptInTheUserArchive) {
    script(clima, "INSERT INTO Comuni (Comune, Provincia, Altitudine, Latitudine_Gr, Latitudine_Min, Gradi_Giorno) "
                  "VALUES ('CASCINA SENZA', 'NO', 160, 45, 27, 2400)");
    bv::db::Database utente;
    ASSERT_EQ(bv::db::CreaDatabase(utente, dir.filePath("UsFileVecchio.dat")), 0);
    script(utente, bvtest::LeggiTesto(BV_SOURCE_DIR "/data/archivi/BvClima/01_tabelle.sql"));
    script(utente, "INSERT INTO Comuni (Comune, Provincia, Altitudine) VALUES ('ALTRO', 'MI', 99)");
    archivi.Utente = &utente;
    ASSERT_FALSE(bv::db::EsisteElemento(utente, "Comuni_Mensili"));

    const bv::ClimaDaFile file = ClimaInventato(1.0);
    ASSERT_EQ(ConservaClimaDaFile(archivi, "cascina senza", "no", file, -7.5), "");
    EXPECT_TRUE(bv::db::EsisteElemento(utente, "Comuni", "FILE_CLIMATICO"));
    EXPECT_EQ(valore(utente, "SELECT Altitudine FROM Comuni WHERE Comune='ALTRO'").toInt(), 99);
    EXPECT_EQ(valore(utente, "SELECT Altitudine || '/' || Gradi_Giorno || '/' || Temp_Out_Prog || '/' || Vento_Med || '/' || "
                             "FILE_CLIMATICO FROM Comuni WHERE Comune='CASCINA SENZA' AND Provincia='NO'")
                  .toString(),
              "160/2400/-7.5/2.5/Prova.epw");
    const std::optional<MesiComuneUtente> mesi = LeggiMesiComuneUtente(utente, "Cascina Senza", "NO");
    ASSERT_TRUE(mesi);
    EXPECT_EQ(mesi->FileClimatico, "Prova.epw");
    const std::vector<bv::RigaMensile> attese = file.Righe();
    ASSERT_EQ(mesi->Righe.size(), attese.size());
    for (std::size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(mesi->Righe[i].Variabile, attese[i].Variabile);
        for (std::size_t m = 0; m < 12; ++m) EXPECT_FLOAT_EQ(static_cast<float>(mesi->Righe[i].Valori[m]), static_cast<float>(attese[i].Valori[m]));
    }
    EXPECT_FALSE(LeggiMesiComuneUtente(utente, "CASCINA SENZA", "TO"));

    // The lookup on the user archive takes the kept months, marked to be written, with the file.
    DatiClimaSito d;
    ASSERT_EQ(LeggiDatiClimaSito(lavoro, archivi, d), "");
    d.Comune = "CASCINA SENZA";
    d.Provincia = "NO";
    ASSERT_TRUE(ApplicaComune(d, archivi, true, QString(), QString()));
    EXPECT_EQ(d.TempProgetto, -7.5);
    EXPECT_EQ(d.FileClimatico, "Prova.epw");
    ASSERT_TRUE(d.Riga("Tmed"));
    EXPECT_TRUE(d.Riga("Tmed")->Calcolata);
    EXPECT_EQ(d.Riga("Tmed")->Valori[11], 12.0);

    // The row saved again with a month missing keeps no monthly values.
    d.Riga("Pvap")->Valori[3].reset();
    ASSERT_EQ(SalvaComuneUtente(utente, archivi, d), "");
    EXPECT_FALSE(LeggiMesiComuneUtente(utente, "CASCINA SENZA", "NO"));
    EXPECT_TRUE(valore(utente, "SELECT FILE_CLIMATICO FROM Comuni WHERE Comune='CASCINA SENZA'").isNull());
    EXPECT_EQ(valore(utente, "SELECT COUNT(*) FROM Comuni_Mensili").toInt(), 0);
}

// The move takes the program archive's monthly climate when its references give every row, else
// what the user archive keeps; without either it is refused, naming what is missing, and the
// job stays as it was.
TEST_F(CalcoliClimaTest, AMoveTakesTheProgramArchiveFirstThenTheUserArchive) {
    referenzeComplete();
    bv::db::Database utente;
    archivioUtente(utente);
    saved("BORGO PROVA", "MI");
    ASSERT_EQ(ConservaClimaDaFile(archivi, "BORGO PROVA", "TO", ClimaInventato(100.0), std::nullopt), "");
    const QStringList comune = tabella("Dati_Comune");
    const QStringList mensili = tabella("Dati_Climatici");

    FotografiaClima foto;
    ASSERT_EQ(PassaAComune(lavoro, archivi, "BORGO PROVA", "TO", foto), "");
    EXPECT_NEAR(valore(lavoro, "SELECT GEN FROM Dati_Climatici WHERE VARIABILE='Tmed'").toDouble(), -1.5, 1e-6);
    EXPECT_TRUE(valore(lavoro, "SELECT FILE_CLIMATICO FROM Dati_Comune").isNull());
    ASSERT_EQ(RipristinaFotografiaClima(lavoro, foto), "");

    // The program archive without monthly values: the user archive's, its file named.
    script(clima, "DELETE FROM DatiClima");
    const ClimaComune c = ClimaPerComune(lavoro, archivi, "BORGO PROVA", "TO");
    ASSERT_EQ(c.Esito, ClimaComune::Pronto) << c.Messaggio.toStdString();
    EXPECT_TRUE(c.DaArchivioUtente);
    ASSERT_EQ(PassaAComune(lavoro, archivi, "BORGO PROVA", "TO", foto), "");
    EXPECT_EQ(valore(lavoro, "SELECT GEN || '/' || DIC FROM Dati_Climatici WHERE VARIABILE='Tmed'").toString(), "100.0/111.0");
    EXPECT_EQ(valore(lavoro, "SELECT FILE_CLIMATICO FROM Dati_Comune").toString(), "Prova.epw");
    // The design temperature of the reference locality, corrected for 350 m.
    EXPECT_EQ(valore(lavoro, "SELECT Temp_Out_Prog FROM Dati_Comune").toDouble(), -7);
    ASSERT_EQ(RipristinaFotografiaClima(lavoro, foto), "");
    EXPECT_EQ(tabella("Dati_Comune"), comune);
    EXPECT_EQ(tabella("Dati_Climatici"), mensili);

    // Neither: refused with the reason, nothing written.
    script(utente, "DELETE FROM Comuni_Mensili");
    EXPECT_EQ(ClimaPerComune(lavoro, archivi, "BORGO PROVA", "TO").Esito, ClimaComune::MesiMancanti);
    const QString rifiuto = PassaAComune(lavoro, archivi, "BORGO PROVA", "TO", foto);
    EXPECT_TRUE(rifiuto.contains("Mancano i dati climatici mensili del comune BORGO PROVA (TO)")) << rifiuto.toStdString();
    EXPECT_EQ(tabella("Dati_Comune"), comune);
    EXPECT_EQ(tabella("Dati_Climatici"), mensili);
    EXPECT_FALSE(ComuneCambiato(lavoro));
}

// The move leaves its mark in the job and the way back removes it; a job found with the mark
// (the copy in memory lost with a killed program) is brought back from it, exactly; a damaged
// mark is refused and changes nothing.
TEST_F(CalcoliClimaTest, AJobLeftAtTheOtherMunicipalityIsBroughtBackFromItsMark) {
    referenzeComplete();
    saved("BORGO PROVA", "MI");
    script(lavoro, "UPDATE Dati_Climatici SET GEN=-3.3 WHERE VARIABILE='Tmed';"
                   "UPDATE Calcoli SET VAR_TEMP_X_SIT_AMB=-1, TEMP_OUT_ADOTTATA=-6");
    const QStringList comune = tabella("Dati_Comune");
    const QStringList mensili = tabella("Dati_Climatici");
    const QStringList tabelle = lavoro.Tabelle();
    EXPECT_FALSE(ComuneCambiato(lavoro));
    EXPECT_FALSE(RiportaComuneOriginale(lavoro).Riportato);

    FotografiaClima foto;
    ASSERT_EQ(PassaAComune(lavoro, archivi, "BORGO PROVA", "TO", foto), "");
    EXPECT_TRUE(ComuneCambiato(lavoro));
    ASSERT_EQ(RipristinaFotografiaClima(lavoro, foto), "");
    EXPECT_FALSE(ComuneCambiato(lavoro));
    EXPECT_EQ(lavoro.Tabelle(), tabelle);

    ASSERT_EQ(PassaAComune(lavoro, archivi, "BORGO PROVA", "TO", foto), "");
    EXPECT_EQ(valore(lavoro, "SELECT TEMP_OUT_ADOTTATA FROM Calcoli").toDouble(), -8);
    const RitornoComune r = RiportaComuneOriginale(lavoro);
    EXPECT_EQ(r.Errore, "");
    EXPECT_TRUE(r.Riportato);
    EXPECT_EQ(r.Comune, "BORGO PROVA");
    EXPECT_EQ(tabella("Dati_Comune"), comune);
    EXPECT_EQ(tabella("Dati_Climatici"), mensili);
    EXPECT_EQ(valore(lavoro, "SELECT TEMP_OUT_ADOTTATA FROM Calcoli").toDouble(), -6);
    EXPECT_FALSE(ComuneCambiato(lavoro));
    EXPECT_EQ(lavoro.Tabelle(), tabelle);
    EXPECT_FALSE(RiportaComuneOriginale(lavoro).Riportato);

    ASSERT_EQ(PassaAComune(lavoro, archivi, "BORGO PROVA", "TO", foto), "");
    const QStringList torino = tabella("Dati_Climatici");
    script(lavoro, "DELETE FROM CambioComune_Dati_Comune");
    const RitornoComune guasto = RiportaComuneOriginale(lavoro);
    EXPECT_NE(guasto.Errore, "");
    EXPECT_FALSE(guasto.Riportato);
    EXPECT_EQ(tabella("Dati_Climatici"), torino);
    EXPECT_TRUE(ComuneCambiato(lavoro));
}
