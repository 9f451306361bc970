// The thermal bridges' logic: the codes and the summer frame by boundary, the checks, the
// row written, the lists of the editor and the queries of the libraries, on the job layout
// and the configuration archive as the data scripts build them.
#include "envelope/ponti/PontiTermici.h"
#include "envelope/ListeStruttura.h"

#include "support/LavoroVti.h"

namespace {

using namespace bv;

// The configuration archive built from its scripts, as shipped.
class PontiTermici : public vtitest::LavoroVti {
protected:
    void SetUp() override {
        vtitest::LavoroVti::SetUp();
        ASSERT_EQ(db::CreaDatabase(config, dir.filePath("BvCfg410.dat")), 0);
        QDir sorgenti(QStringLiteral(BV_SOURCE_DIR "/data/archivi/BvCfg410"));
        for (const QString& f : sorgenti.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            ASSERT_EQ(db::EseguiScript(config, vtitest::leggiFile(sorgenti.filePath(f))), "") << f.toStdString();
    }
    void TearDown() override {
        db::ChiudiOggetto(config);
        vtitest::LavoroVti::TearDown();
    }
    // The values of the first column of a query.
    static QVariantList colonna(db::Database& d, const db::Istruzione& sql) {
        const QList<QVariantList> righe = db::LeggiRighe(sql, d);
        return righe.isEmpty() ? QVariantList() : righe.at(0);
    }
    db::Database config;
};

TEST(PontiTermiciCodici, InsideAndSummerFrameFollowTheBoundary) {
    struct Caso {
        const char* tp;
        int interna;
        FrameEstivo frame;
    };
    const Caso casi[] = {
        {"T", 0, FrameEstivo::Disabilitato}, {"G", 0, FrameEstivo::Disabilitato}, {"E", 0, FrameEstivo::Disabilitato},
        {"U", 1, FrameEstivo::Abilitato},    {"A", 1, FrameEstivo::Abilitato},    {"N", 1, FrameEstivo::Abilitato},
        {"t", 0, FrameEstivo::Disabilitato}, {"u", 1, FrameEstivo::Abilitato},
        {"", 0, FrameEstivo::Invariato},     {"X", 1, FrameEstivo::Invariato},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(InternaPonte(QString::fromLatin1(c.tp)), c.interna) << c.tp;
        EXPECT_EQ(StatoFrameEstivo(QString::fromLatin1(c.tp)), c.frame) << c.tp;
    }
}

TEST(PontiTermiciCodici, PictureNames) {
    EXPECT_EQ(ImmagineFamiglia7357(3), QStringLiteral("PT_7357/PonteT03.gif"));
    EXPECT_EQ(ImmagineFamiglia7357(42), QStringLiteral("PT_7357/PonteT42.gif"));
    EXPECT_EQ(ImmagineTipo14683(QStringLiteral("C1 ")), QStringLiteral("PT_14683/C1.gif"));
    EXPECT_EQ(LegendaPonti14683(), QStringLiteral("PT_14683/LegendaPT.gif"));
}

// The shipped boundary codes all apply to bridges; a code without "Z" in its Valore does not.
TEST_F(PontiTermici, BoundaryCodesAreThoseMarkedForBridges) {
    for (const char* tp : {"A", "E", "G", "N", "T", "U", "t"}) EXPECT_TRUE(TipoPonteValido(config, QString::fromLatin1(tp))) << tp;
    for (const char* tp : {"", "X", "Z"}) EXPECT_FALSE(TipoPonteValido(config, QString::fromLatin1(tp))) << tp;
    ASSERT_EQ(db::EseguiScript(config, "INSERT INTO ComboItem (Tipo, Codice, Descrizione, Valore) VALUES ('Trasm', 'Q', 'solo muri', 'MPS');"), "");
    EXPECT_FALSE(TipoPonteValido(config, QStringLiteral("Q")));
    EXPECT_EQ(colonna(config, SqlTipiPonte() + " ORDER BY Codice"), (QVariantList{"A", "E", "G", "N", "T", "U"}));
}

// Both problems give one message, type first, each line ended; either alone its own line.
TEST_F(PontiTermici, ChecksCollectOneMessage) {
    const auto entrambi = ControllaPonte(&config, QStringLiteral("X"), 0);
    ASSERT_EQ(entrambi.size(), 2);
    EXPECT_EQ(entrambi.at(0).campo, ProblemaPonte::Tipo);
    EXPECT_EQ(entrambi.at(1).campo, ProblemaPonte::Larghezza);
    EXPECT_EQ(MessaggioProblemi(entrambi), QStringLiteral("Inserire un valore corretto per il tipo di ponte\r\n"
                                                          "Inserire una larghezza per il ponte termico\r\n"));
    struct Caso {
        const char* tp;
        double larghezza;
        int problemi;
    };
    for (const Caso& c : {Caso{"T", 0.001, 0}, Caso{"U", -0.5, 1}, Caso{"", 0.3, 1}, Caso{"T", 0, 1}}) {
        EXPECT_EQ(ControllaPonte(&config, QString::fromLatin1(c.tp), c.larghezza).size(), c.problemi) << c.tp << " " << c.larghezza;
    }
    EXPECT_EQ(ControllaPonte(nullptr, QStringLiteral("T"), 1).size(), 1); // no archive: no code is known
}

// One transmittance goes into U_P and U_C; Interna by the code; the update touches its row only.
TEST_F(PontiTermici, SaveWritesBothTransmittancesAndInside) {
    DatiPonte p;
    p.descrizione = QStringLiteral("Angolo");
    p.tp = QStringLiteral("U");
    p.trasmittanza = 0.125;
    p.tout = 5.0;
    p.toutEstate = 31.5;
    p.larghezza = 0.3;
    p.lunghezza = 2.75;
    p.dTest = 4.0;
    p.costante = false;
    p.idLib = 7;
    ASSERT_EQ(db::EseguiComando(db(), IstruzioneSalvaPonte(db(), p, std::nullopt), 1), "");
    p.descrizione = QStringLiteral("Solaio");
    p.tp = QStringLiteral("T");
    p.costante = true;
    p.idLib = 0;
    ASSERT_EQ(db::EseguiComando(db(), IstruzioneSalvaPonte(db(), p, std::nullopt), 1), "");

    const QList<QVariantList> r = db::LeggiRighe(
        "SELECT P_T, Descrizione, Tp, U_P, U_C, Tout, TempOutEnEst, Largh, L_def, DTest, T_attigua_C_V, Interna, Id_Lib "
        "FROM Ponti_T ORDER BY P_T", db());
    ASSERT_EQ(r.size(), 13);
    ASSERT_EQ(r.at(0).size(), 2);
    EXPECT_EQ(r.at(1).at(0).toString(), "Angolo");
    EXPECT_EQ(r.at(2).at(0).toString(), "U");
    EXPECT_DOUBLE_EQ(r.at(3).at(0).toDouble(), 0.125); // exact in single precision
    EXPECT_DOUBLE_EQ(r.at(4).at(0).toDouble(), 0.125);
    EXPECT_DOUBLE_EQ(r.at(5).at(0).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(r.at(6).at(0).toDouble(), 31.5);
    EXPECT_NEAR(r.at(7).at(0).toDouble(), 0.3, 1e-7); // 0.3 m, within single precision
    EXPECT_DOUBLE_EQ(r.at(8).at(0).toDouble(), 2.75);
    EXPECT_DOUBLE_EQ(r.at(9).at(0).toDouble(), 4.0);
    EXPECT_EQ(r.at(10).at(0).toInt(), 0);  // variable
    EXPECT_EQ(r.at(11).at(0).toInt(), 1);  // toward an unheated room: inside
    EXPECT_EQ(r.at(12).at(0).toInt(), 7);
    EXPECT_EQ(r.at(10).at(1).toInt(), 1);  // constant
    EXPECT_EQ(r.at(11).at(1).toInt(), 0);  // outside
    EXPECT_EQ(r.at(12).at(1).toInt(), 0);  // no library number: 0

    // The update of the first: its fields only.
    p.descrizione = QStringLiteral("Angolo rifatto");
    p.trasmittanza = 0.5;
    const qlonglong primo = r.at(0).at(0).toLongLong();
    ASSERT_EQ(db::EseguiComando(db(), IstruzioneSalvaPonte(db(), p, primo), 1), "");
    EXPECT_EQ(colonna(db(), "SELECT Descrizione || '=' || U_P || '=' || U_C FROM Ponti_T ORDER BY P_T"),
              (QVariantList{"Angolo rifatto=0.5=0.5", "Solaio=0.125=0.125"}));
}

// The winter list: the design temperature first, then each unheated room's, to one decimal
// (-5.04 -> -5.0, 7.46 -> 7.5, 10.04 -> 10.0); the summer list: the dry-bulb temperature
// (31.26 -> 31.3).
TEST_F(PontiTermici, TemperatureListsRoundToOneDecimal) {
    sql("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5.04; UPDATE Dati_Comune SET TEMP_OUT_BA=31.26;"
        "INSERT INTO Locali_Non_Risc (Tu, Descrizione) VALUES (7.46, 'Cantina'), (10.04, 'Vano scala');");
    const QList<QVariantList> inverno =
        db::LeggiRighe(db::Istruzione(SqlTempInvernoPonte(), ParametriTempInvernoPonte(-5.04)), db());
    ASSERT_EQ(inverno.size(), 2);
    ASSERT_EQ(inverno.at(0).size(), 3);
    EXPECT_DOUBLE_EQ(inverno.at(0).at(0).toDouble(), -5.0);
    EXPECT_EQ(inverno.at(1).at(0).toString(), "Temp. esterna di progetto");
    EXPECT_DOUBLE_EQ(inverno.at(0).at(1).toDouble(), 7.5);
    EXPECT_EQ(inverno.at(1).at(1).toString(), "Cantina");
    EXPECT_DOUBLE_EQ(inverno.at(0).at(2).toDouble(), 10.0);
    const QList<QVariantList> estate = db::LeggiRighe(SqlTempEstatePonte(), db());
    ASSERT_EQ(estate.size(), 2);
    EXPECT_DOUBLE_EQ(estate.at(0).at(0).toDouble(), 31.3);
    EXPECT_EQ(estate.at(1).at(0).toString(), "Temperatura estiva a bulbo secco");
}

// A job without an adopted temperature, or without the summer one, offers none of them: the
// unheated rooms only, and an empty summer list (never a temperature of 0).
TEST_F(PontiTermici, TemperatureListsOfferNoMissingTemperature) {
    sql("UPDATE Dati_Comune SET TEMP_OUT_BA=NULL;"
        "INSERT INTO Locali_Non_Risc (Tu, Descrizione) VALUES (7.46, 'Cantina');");
    const QList<QVariantList> inverno =
        db::LeggiRighe(db::Istruzione(SqlTempInvernoPonte(), ParametriTempInvernoPonte(std::nullopt)), db());
    ASSERT_EQ(inverno.size(), 2);
    EXPECT_EQ(inverno.at(1), QVariantList{"Cantina"});
    EXPECT_DOUBLE_EQ(inverno.at(0).at(0).toDouble(), 7.5);
    const QList<QVariantList> estate = db::LeggiRighe(SqlTempEstatePonte(), db());
    EXPECT_TRUE(estate.isEmpty() || estate.at(0).isEmpty());
    // An old job's default of 0 with no summer locality is no temperature either; a 0 with a
    // summer locality is one.
    sql("UPDATE Dati_Comune SET TEMP_OUT_BA=0, Umidita_Rel=0, Temp_Out_BU=0, Escurs_term_giorn=0, LocRifEstivo=0;");
    // The structure editor's summer list as well.
    for (const QString& q : {SqlTempEstatePonte(), SqlListaStruttura(ListaStruttura::TempOutEnEst)}) {
        sql("UPDATE Dati_Comune SET LocRifEstivo=0;");
        const QList<QVariantList> vecchio = db::LeggiRighe(q, db());
        EXPECT_TRUE(vecchio.isEmpty() || vecchio.at(0).isEmpty()) << q.toStdString();
        sql("UPDATE Dati_Comune SET LocRifEstivo=7;");
        const QList<QVariantList> localita = db::LeggiRighe(q, db());
        ASSERT_EQ(localita.size(), 2) << q.toStdString();
        ASSERT_EQ(localita.at(0).size(), 1);
        EXPECT_EQ(localita.at(0).at(0).toDouble(), 0.0);
    }
}

// The libraries as shipped are empty; families split at 100 (100 itself in neither), rows
// read by a bound family code.
TEST_F(PontiTermici, LibraryFamiliesSplitAtOneHundred) {
    EXPECT_TRUE(colonna(config, SqlFamiglie(LibreriaPonti::Uni7357)).isEmpty());
    EXPECT_TRUE(colonna(config, SqlFamiglie(LibreriaPonti::Uni14683)).isEmpty());
    ASSERT_EQ(db::EseguiScript(config, "INSERT INTO PontiT_Indx (Codice, Descrizione) VALUES "
                                       "(150, 'f'), (1, 'a'), (99, 'b'), (100, 'c'), (101, 'd');"
                                       "INSERT INTO PontiT_14683 (Codice, Sigla) VALUES (101, 'R1'), (150, 'C2'), (101, 'R2');"),
              "");
    EXPECT_EQ(colonna(config, SqlFamiglie(LibreriaPonti::Uni7357)), (QVariantList{1, 99}));
    EXPECT_EQ(colonna(config, SqlFamiglie(LibreriaPonti::Uni14683)), (QVariantList{101, 150}));
    const db::Istruzione righe = SqlRigheFamiglia(LibreriaPonti::Uni14683, 101);
    EXPECT_EQ(righe.Valori(), (QVariantList{101}));
    EXPECT_FALSE(righe.Sql().contains("101"));
    const QList<QVariantList> r = db::LeggiRighe(righe, config);
    ASSERT_EQ(r.size(), 3); // Riga, Codice, Sigla
    EXPECT_EQ(r.at(2), (QVariantList{"R1", "R2"}));
    EXPECT_EQ(LibreriaDaTabella("pontit_7357"), LibreriaPonti::Uni7357);
    EXPECT_EQ(LibreriaDaTabella("PontiT_14683"), LibreriaPonti::Uni14683);
    EXPECT_FALSE(LibreriaDaTabella("PontiT_Indx"));
}

} // namespace
