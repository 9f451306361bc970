// The opaque structures of old jobs converted: from the job's structure archive Vti.dat and
// from the old structure tables of Lavoro.edb (both fixtures of this program's database kind,
// read through the reading interface), with the materials of the older list looked up in the
// material archive as the install ships it.
#include "convert/ConversioneLavoro.h"
#include "convert/RilasciLavoro.h"
#include "convert/StruttureVecchie.h"
#include "convert/VersioneLavoro.h"
#include "platform/archivi/BvArch20.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "support/GeneraLavoro.h"
#include "support/ConversioneProva.h"
#include "support/VecchiLavoriProva.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;
using namespace bv::convert;

namespace {

QVariant ValoreSv(db::Database& d, const QString& sql) { return db::LeggiValore(d, sql); }

// A Vti.dat with a wall (3, two layers), a ground floor below ground (50002, no layers) and a
// ceiling (100001, one layer).
QString CreaVti(const QString& file) {
    db::Database d;
    if (db::CreaDatabase(d, file) != db::DatabaseAperto) return d.Errore();
    return db::EseguiScript(d, QStringLiteral(
        "CREATE TABLE Strutture (ID INTEGER, descrizione TEXT(50), tipo TEXT(1), spessore FLOAT, massa_areica FLOAT,"
        " trasmittanza_potenza FLOAT, trasmittanza_potenza_2 FLOAT, trasmittanza_energia_ccr FLOAT, Trasmittanza_VTI FLOAT,"
        " inclinazione FLOAT, Temp_attigua_cost BIT, DT_Temp_attigua_cost FLOAT, DT_Temp_attigua_Var FLOAT, Calcoli BIT,"
        " Verifica_termoigrometrica TEXT(1), Annulla_contributo TEXT(1), Superficie_da_sottrarre BIT, temp_ext_ver_igro SMALLINT,"
        " Temp_ext_ver_igro_fissa FLOAT, UmiditaR FLOAT, CAUI SMALLINT, CAUI_ricambio_aria_varG FLOAT, Colore SMALLINT);"
        "CREATE TABLE Pareti (ID INTEGER, ID_STRUTTURA INTEGER);"
        "CREATE TABLE Pavimenti (ID INTEGER, ID_STRUTTURA INTEGER, Area FLOAT, Perimetro FLOAT, Condut_terreno FLOAT, Profondita FLOAT);"
        "CREATE TABLE Soffitti (ID INTEGER, ID_STRUTTURA INTEGER);"
        "CREATE TABLE Strutture_controterra (KEY INTEGER, Tipo TEXT(20), Spessore FLOAT, Codice INTEGER);"
        "CREATE TABLE Stratigrafia (Struttura_ID INTEGER, Contatore_mat INTEGER, Materiale_ID INTEGER, Spessore_strato FLOAT,"
        " \"Conduttività\" FLOAT, Ma FLOAT, Mu FLOAT, Massa_Vol FLOAT);"
        "CREATE TABLE Materiali (ID INTEGER, CodMateriale INTEGER, Utente BIT, Descrizione TEXT(50), Spessore FLOAT);"
        "INSERT INTO Strutture VALUES (3, 'Parete d''ambito', 'E', 0.3, 250, 0.9, NULL, 0.8, 0.85, 90, -1, 5, 7, -1, 'x', 'E', -1, 2,"
        " -5, 70, 3, 0.4, 4),"
        " (50002, 'Pavimento interrato', 'G', 0.4, 200, 0.6, 0.45, 0.5, 0.5, 0, 0, 5, 7, 0, NULL, NULL, 0, 0, NULL, NULL, 9, NULL, 1),"
        " (100001, 'Soffitto', 'E', 0.2, NULL, 1.1, NULL, 1.0, 1.0, 0, 0, NULL, NULL, -1, '.', 'I', 0, 1, NULL, NULL, 0, NULL, 2);"
        "INSERT INTO Pareti VALUES (10, 3);"
        "INSERT INTO Pavimenti VALUES (20, 50002, 80, 36, 2, 1.5);"
        "INSERT INTO Soffitti VALUES (30, 100001);"
        "INSERT INTO Strutture_controterra VALUES (20, 'interrato', 0.3, 5);"
        // a structure row of no kind: not converted
        "INSERT INTO Strutture VALUES (4, 'Orfano', 'E', 0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0, NULL, NULL, 0, NULL, 0);"
        // the wall's layers given in reverse order; the ceiling's with a material not listed
        "INSERT INTO Stratigrafia VALUES (3, 2, 71, 0.25, 0.72, 5, 10, 1800), (3, 1, 70, 0, NULL, 1, 1, 1.23),"
        " (100001, 1, 99, 0.2, 0.9, NULL, NULL, NULL);"
        "INSERT INTO Materiali VALUES (70, 905, 0, 'Intercapedine', 0.05), (71, 120, -1, 'Mattone utente', 0.12);"
    ));
}

// Adds the old structure tables to an old Lavoro.edb: a wall, a floor on the ground with edge
// insulation both horizontal and vertical, a ceiling of three layers.
QString AggiungiTabelleL10(const QString& edb) {
    db::Database d;
    if (db::ApriDatabase(d, edb) != db::DatabaseAperto) return d.Errore();
    return db::EseguiScript(d, QStringLiteral(
        "CREATE TABLE MURI (muro INTEGER, descrizione TEXT(50), tp TEXT(1), \"kg/m2\" FLOAT, u_p FLOAT, u_c FLOAT, incl FLOAT,"
        " col TEXT(1), \"i/e\" TEXT(1), S_sot SMALLINT, tint FLOAT);"
        "CREATE TABLE COMP_MURI (Strutt INTEGER, Strato INTEGER, Spessore FLOAT, ID_Materiale INTEGER);"
        "CREATE TABLE PAVIMENTI (pav INTEGER, descrizione TEXT(50), tp TEXT(1), \"kg/m2\" FLOAT, u_p FLOAT, u_c FLOAT, superf FLOAT,"
        " Perim FLOAT, k_terr FLOAT, Sp_par FLOAT, Tpp TEXT(1), k_is_or FLOAT, s_is_or FLOAT, l_is_or FLOAT, k_is_vt FLOAT,"
        " s_is_vt FLOAT, l_is_vt FLOAT);"
        "CREATE TABLE COMP_PAVI (Strutt INTEGER, Strato INTEGER, Spessore FLOAT, ID_Materiale INTEGER);"
        "CREATE TABLE SOFFITTI (soff INTEGER, descrizione TEXT(50), tp TEXT(1), \"kg/m2\" FLOAT, u_p FLOAT, u_c FLOAT, col TEXT(1));"
        "CREATE TABLE COMP_SOFF (Strutt INTEGER, Strato INTEGER, Spessore FLOAT, ID_Materiale INTEGER);"
        "INSERT INTO MURI VALUES (8, 'Muro in legno', 'E', 120, 9.99, 9.99, 90, 'O', 'I', -1, 20);"
        "INSERT INTO COMP_MURI VALUES (8, 1, 0.1, 141), (8, 2, 0.05, 690), (8, 3, 0, 141);"
        "INSERT INTO PAVIMENTI VALUES (2, 'Pavimento su terreno', 'G', 300, 0.5, 0.5, 100, 40, 2, 0.3, 'A', 0.04, 0.05, 1, 0.035, 0.06, 0.5);"
        "INSERT INTO SOFFITTI VALUES (1, 'Solaio', 'E', 100, 1, 1, 'Z');"
        "INSERT INTO COMP_SOFF VALUES (1, 1, 0.02, 141), (1, 2, 0.2, 5), (1, 3, 0.03, 141);"));
}

class StruttureVecchieTest : public test::ConversioneProva {
protected:
    void SetUp() override { Prepara(QStringLiteral("L'ABETE")); }
};

} // namespace

// The cycle 5, 6, 7, 8, 9, 12, 1 by the old number: 100001 - 1 = 7 x 14285 + 5, the sixth.
TEST(StruttureVecchieColoreTest, TheColourCycle) {
    const std::pair<qint64, int> casi[] = {{1, 5}, {3, 7}, {6, 12}, {7, 1}, {8, 5}, {100001, 12}};
    for (const auto& [n, atteso] : casi) EXPECT_EQ(ColoreCiclo(n), atteso) << n;
}

TEST_F(StruttureVecchieTest, TheStructuresOfVtiDatAreMigrated) {
    ASSERT_EQ(CreaVti(vecchio + "/Vti.dat"), "");
    db::Database d;
    const RisultatoConversione r = Converti(d);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    EXPECT_FALSE(r.avvisi.join('\n').contains("strutture opache", Qt::CaseInsensitive)) << r.avvisi.join('\n').toStdString();
    EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM StrOpache"), 3.0);
    // The wall 3: colour 7; areal mass 250 > 230 gives 3; the fixed-temperature humidity
    // data (2) and the variable air change (3).
    const QList<QVariantList> m = db::LeggiRighe(
        "SELECT NumStr, dbcColor, ChkMassa, Upotenza, Upot_O, TempAttiguoCost, TempAttiguo, ChkVTI, ContributoInvEst, Sottrarre,"
        " TempEstVTI, UmiditaRelVTI, PortataVap, Inclinazione, TrasmNota, TipoGround, Descr, Codice FROM StrOpache WHERE TipoStr='M'", d);
    ASSERT_EQ(m.value(0).size(), 1);
    EXPECT_EQ(m[0][0].toInt(), 3);
    EXPECT_EQ(m[1][0].toInt(), 7);
    EXPECT_EQ(m[2][0].toInt(), 3);
    EXPECT_DOUBLE_EQ(m[3][0].toDouble(), 0.9);
    EXPECT_DOUBLE_EQ(m[4][0].toDouble(), 0.9);
    EXPECT_EQ(m[5][0].toInt(), 1);
    EXPECT_DOUBLE_EQ(m[6][0].toDouble(), 5);
    EXPECT_EQ(m[7][0].toInt(), 1);  // computed, check text not "."
    EXPECT_EQ(m[8][0].toInt(), 1);  // "E"
    EXPECT_EQ(m[9][0].toInt(), 1);  // a true flag
    EXPECT_DOUBLE_EQ(m[10][0].toDouble(), -5);
    EXPECT_DOUBLE_EQ(m[11][0].toDouble(), 70);
    EXPECT_DOUBLE_EQ(m[12][0].toDouble(), 0.4);
    EXPECT_DOUBLE_EQ(m[13][0].toDouble(), 90);
    EXPECT_TRUE(m[14][0].isNull()); // it has layers
    EXPECT_EQ(m[15][0].toInt(), 1);
    EXPECT_EQ(m[16][0].toString(), "Parete d'ambito");
    const int codiceMuro = m[17][0].toInt();
    // Its layers in their order: 905 -> "e5" with no standard thickness, thickness 0 -> 0.001;
    // 120 of the user -> "u120".
    const QList<QVariantList> s = db::LeggiRighe(
        db::Istruzione("SELECT Strato, CodMateriale, SpessoreStd, Spessore, Conduttivita, Permeanza50, Trasmittanza FROM StrStrati"
                       " WHERE Codice=? ORDER BY Strato", {codiceMuro}), d);
    ASSERT_EQ(s.value(0).size(), 2);
    EXPECT_EQ(s[1][0].toString(), "e5");
    EXPECT_DOUBLE_EQ(s[2][0].toDouble(), 0);
    EXPECT_DOUBLE_EQ(s[3][0].toDouble(), 0.001);
    EXPECT_TRUE(s[4][0].isNull()); // no conductivity in the old data: missing, not 0
    EXPECT_EQ(s[1][1].toString(), "u120");
    EXPECT_DOUBLE_EQ(s[2][1].toDouble(), 0.12);
    EXPECT_DOUBLE_EQ(s[3][1].toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(s[4][1].toDouble(), 0.72);
    EXPECT_DOUBLE_EQ(s[5][1].toDouble(), 5);
    EXPECT_DOUBLE_EQ(s[6][1].toDouble(), 0);
    // The floor 50002 -> 2: below ground with its wall code, floors flat, the ground
    // transmittance for "G", no layers -> TrasmNota.
    const QList<QVariantList> p = db::LeggiRighe(
        "SELECT NumStr, TipoGround, CodiceM, Profondita, Spess_Perim, Area, Inclinazione, TrasmNota, Upotenza, Upot_O, AumentoUmid,"
        " PortataVap, TempEstVTI FROM StrOpache WHERE TipoStr='P'", d);
    ASSERT_EQ(p.value(0).size(), 1);
    EXPECT_EQ(p[0][0].toInt(), 2);
    EXPECT_EQ(p[1][0].toInt(), 3);
    EXPECT_EQ(p[2][0].toInt(), 5);
    EXPECT_DOUBLE_EQ(p[3][0].toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(p[4][0].toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(p[5][0].toDouble(), 80);
    EXPECT_DOUBLE_EQ(p[6][0].toDouble(), 0);
    EXPECT_EQ(p[7][0].toInt(), 1);
    EXPECT_DOUBLE_EQ(p[8][0].toDouble(), 0.45);
    EXPECT_DOUBLE_EQ(p[9][0].toDouble(), 0.6);
    EXPECT_EQ(p[10][0].toInt(), 9);
    EXPECT_TRUE(p[11][0].isNull()); // CAUI 9: no air-change values
    EXPECT_TRUE(p[12][0].isNull()); // no fixed outside temperature
    // The ceiling 100001 -> 1: checked with "." gives 15; "I" gives 2; no mass -> no check.
    const QList<QVariantList> c = db::LeggiRighe(
        "SELECT NumStr, ChkVTI, ContributoInvEst, ChkMassa, dbcColor, Sottrarre, UmiditaRelVTI FROM StrOpache WHERE TipoStr='S'", d);
    ASSERT_EQ(c.value(0).size(), 1);
    EXPECT_EQ(c[0][0].toInt(), 1);
    EXPECT_EQ(c[1][0].toInt(), 15);
    EXPECT_EQ(c[2][0].toInt(), 2);
    EXPECT_TRUE(c[3][0].isNull());
    EXPECT_EQ(c[4][0].toInt(), 12); // 100001 - 1 = 7 x 14285 + 5: the sixth entry
    EXPECT_EQ(c[5][0].toInt(), 0);
    EXPECT_DOUBLE_EQ(c[6][0].toDouble(), 100);
    // Its layer's material is not in Vti.dat's list: written with what the layer holds.
    EXPECT_EQ(ValoreSv(d, "SELECT COUNT(*) FROM StrStrati WHERE Codice=(SELECT Codice FROM StrOpache WHERE TipoStr='S')").toInt(), 1);
    for (const char* t : {"MURI", "COMP_MURI", "PAVIMENTI", "SOFFITTI"}) EXPECT_FALSE(d.Tabella(t)) << t;
}

TEST_F(StruttureVecchieTest, TheOldTablesTakeTheirMaterialsFromTheArchiveAndAMissingOneIsMarked) {
    ASSERT_EQ(AggiungiTabelleL10(vecchio + "/Lavoro.edb"), "");
    // The archives as the install ships them: the maker's copy staged, the user's made empty.
    const QString produttore = dir.filePath("produttore/"), utente = dir.filePath("utente/");
    ASSERT_TRUE(QDir().mkpath(produttore) && QDir().mkpath(utente));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BV_STAGE_DIR "/Archivi/MATER.dat"), produttore + "MATER.dat"));
    archivi::BvArch20 archivi(archivi::CartelleArchivi{produttore, utente});
    ambiente.materiali = &archivi;
    db::Database d;
    const RisultatoConversione r = Converti(d);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM StrOpache"), 3.0);
    // The wall 8: thickness the sum of its layers 0.1 + 0.05 + 0 = 0.15; colour of the number
    // 8 -> 5; "O" -> 102; "I" -> 2; mass 120 -> 1.
    const QList<QVariantList> m = db::LeggiRighe(
        "SELECT NumStr, Spessore, dbcColor, Colore, ContributoInvEst, ChkMassa, Sottrarre, QammUtente, UmiditaCost, Upotenza, Codice"
        " FROM StrOpache WHERE TipoStr='M'", d);
    ASSERT_EQ(m.value(0).size(), 1);
    EXPECT_EQ(m[0][0].toInt(), 8);
    EXPECT_NEAR(m[1][0].toDouble(), 0.15, 1e-9);
    EXPECT_EQ(m[2][0].toInt(), 5);
    EXPECT_EQ(m[3][0].toInt(), 102);
    EXPECT_EQ(m[4][0].toInt(), 2);
    EXPECT_EQ(m[5][0].toInt(), 1);
    EXPECT_EQ(m[6][0].toInt(), 1);
    EXPECT_DOUBLE_EQ(m[7][0].toDouble(), -1);
    EXPECT_DOUBLE_EQ(m[8][0].toDouble(), 60);
    EXPECT_DOUBLE_EQ(m[9][0].toDouble(), 9.99); // the old value, until the recalculation
    // Old 141 -> 301 of the maker's archive (softwood 450 kg/m3, EN ISO 10456: 0.12 W/mK);
    // old 690 -> 901, a special layer written "e1"; thickness 0 -> 0.001.
    const QList<QVariantList> s = db::LeggiRighe(
        db::Istruzione("SELECT Strato, CodMateriale, Descr, Conduttivita, Spessore, CodFamiglia FROM StrStrati WHERE Codice=? ORDER BY Strato",
                       {m[10][0]}), d);
    ASSERT_EQ(s.value(0).size(), 3);
    EXPECT_EQ(s[1][0].toString(), "e301");
    EXPECT_EQ(s[2][0].toString(), "Legno massiccio 450 kg/m3");
    EXPECT_DOUBLE_EQ(s[3][0].toDouble(), 0.12);
    EXPECT_EQ(s[5][0].toInt(), 3);
    EXPECT_EQ(s[1][1].toString(), "e1");
    EXPECT_EQ(s[2][1].toString(), "Intercapedine d'aria non ventilata - flusso ascendente");
    EXPECT_DOUBLE_EQ(s[4][2].toDouble(), 0.001);
    // The floor on the ground with both insulations takes the horizontal one.
    const QList<QVariantList> p = db::LeggiRighe(
        "SELECT TipoGround, Posizione_Iso, Largh_Iso, Spessore_Iso, Condut_Iso, Area, Spess_Perim, Inclinazione FROM StrOpache WHERE TipoStr='P'", d);
    ASSERT_EQ(p.value(0).size(), 1);
    EXPECT_EQ(p[0][0].toInt(), 1);
    EXPECT_EQ(p[1][0].toInt(), 1);
    EXPECT_DOUBLE_EQ(p[2][0].toDouble(), 1);
    EXPECT_DOUBLE_EQ(p[3][0].toDouble(), 0.05);
    EXPECT_DOUBLE_EQ(p[4][0].toDouble(), 0.04);
    EXPECT_DOUBLE_EQ(p[5][0].toDouble(), 100);
    EXPECT_DOUBLE_EQ(p[6][0].toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(p[7][0].toDouble(), 0);
    EXPECT_TRUE(ValoreSv(d, "SELECT Spessore FROM StrOpache WHERE TipoStr='P'").isNull()); // no layers: no thickness
    // The ceiling's layers keep their numbers; the old 5 is in neither archive: marked.
    const QList<QVariantList> c = db::LeggiRighe(
        "SELECT Strato, CodMateriale, Descr, Conduttivita, Spessore FROM StrStrati WHERE Codice=(SELECT Codice FROM StrOpache WHERE"
        " TipoStr='S') ORDER BY Strato", d);
    ASSERT_EQ(c.value(0).size(), 3);
    EXPECT_EQ(c[1][1].toString(), "u5");
    EXPECT_EQ(c[2][1].toString(), MaterialeNonTrovato);
    EXPECT_TRUE(c[3][1].isNull());
    EXPECT_DOUBLE_EQ(c[4][1].toDouble(), 0.2);
    EXPECT_EQ(c[1][2].toString(), "e301");
    EXPECT_EQ(ValoreSv(d, "SELECT Colore FROM StrOpache WHERE TipoStr='S'").toInt(), 4);
    for (const char* t : {"MURI", "COMP_MURI", "PAVIMENTI", "COMP_PAVI", "SOFFITTI", "COMP_SOFF"}) EXPECT_FALSE(d.Tabella(t)) << t;

    // The job window's opening runs the release chain, which computes the structures again:
    // what it cannot compute (no climate, a layer without its material's data) keeps the old
    // job's value until it can; the wall's transmittance is not dropped.
    AmbienteRilascio amb;
    for (const PassoRilascio& passo : PassiRilascio(amb)) {
        if (passo.da < 6) continue;
        db::Transazione t(d);
        ASSERT_EQ(passo.lavoro(d), "") << passo.da;
        ASSERT_EQ(db::EseguiComando(d, db::Istruzione("UPDATE Calcoli SET Release=?", {passo.a}), 1), "");
        ASSERT_EQ(t.Conferma(), "");
    }
    const QVariant u = ValoreSv(d, "SELECT Upotenza FROM StrOpache WHERE TipoStr='M'");
    EXPECT_FALSE(u.isNull());
}

TEST_F(StruttureVecchieTest, AnUnreadableVtiDatIsSaidAndTheConversionGoesOn) {
    ASSERT_TRUE(test::ScriviFile(vecchio + "/Vti.dat", QByteArray("non un database")));
    db::Database d;
    const RisultatoConversione r = Converti(d);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    EXPECT_TRUE(r.avvisi.join('\n').contains("Strutture opache non convertite")) << r.avvisi.join('\n').toStdString();
    EXPECT_TRUE(r.avvisi.join('\n').contains(QDir::toNativeSeparators(vecchio + "/Vti.dat")));
    EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM StrOpache"), 0.0);
}

// At the opening the release chain computes the converted structures again from their layers:
// a wall on the outside air of 250 mm at lambda 0.72 and 80 mm at lambda 0.04 W/(m K) (layer
// thicknesses are kept in mm), with the surface resistances of a wall (inside 0.13, outside
// 0.04 m2 K/W), on a site with its monthly climate (the generator's):
//   U = 1 / (0.13 + 0.25 / 0.72 + 0.08 / 0.04 + 0.04) = 1 / 2.517222 = 0.397263 W/(m2 K).
TEST_F(StruttureVecchieTest, TheConvertedStructuresAreComputedAgainAtTheOpening) {
    ASSERT_EQ(CreaVti(vecchio + "/Vti.dat"), "");
    {
        db::Database v;
        ASSERT_EQ(db::ApriDatabase(v, vecchio + "/Vti.dat"), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiScript(v, "DELETE FROM Strutture WHERE ID<>3; DELETE FROM Pavimenti; DELETE FROM Soffitti;"
                                      "DELETE FROM Strutture_controterra; DELETE FROM Stratigrafia;"
                                      "ALTER TABLE Strutture ADD COLUMN Resistenza_superficie_int FLOAT;"
                                      "ALTER TABLE Strutture ADD COLUMN Resistenza_superficie_ext FLOAT;"
                                      "ALTER TABLE Strutture ADD COLUMN temp_interna FLOAT;"
                                      "ALTER TABLE Strutture ADD COLUMN Percentuale_umidita_sup FLOAT;"
                                      "ALTER TABLE Strutture ADD COLUMN temp_ext_calcolo_pot FLOAT;"
                                      "UPDATE Strutture SET trasmittanza_potenza=9.9, trasmittanza_energia_ccr=9.9, Resistenza_superficie_int=0.13,"
                                      " Resistenza_superficie_ext=0.04, temp_interna=20, Percentuale_umidita_sup=80,"
                                      " temp_ext_calcolo_pot=-5 WHERE ID=3;"
                                      "INSERT INTO Materiali VALUES (72, 300, 0, 'Isolante', 0.08);"
                                      "INSERT INTO Stratigrafia VALUES (3, 1, 71, 250, 0.72, 5, 10, 1800), (3, 2, 72, 80, 0.04, 1, 1, 30);"),
                  "");
    }
    db::Database d;
    const RisultatoConversione r = Converti(d);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    ASSERT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM StrStrati"), 2.0);
    EXPECT_DOUBLE_EQ(db::LeggiNumero(d, "SELECT Upotenza FROM StrOpache WHERE TipoStr='M'"), 9.9); // the old value until the opening

    QStringList avvisi;
    ui::UiScriptata ui;
    ASSERT_EQ(test::CatenaDa6(d, avvisi), "");
    EXPECT_FALSE(ui.mostrato("Trasmittanza non calcolata")) << ui.messaggi().join('\n').toStdString();
    const double atteso = 1.0 / (0.13 + 0.25 / 0.72 + 0.08 / 0.04 + 0.04);
    EXPECT_NEAR(db::LeggiNumero(d, "SELECT Upotenza FROM StrOpache WHERE TipoStr='M'"), atteso, 1e-5);
}

// A number field holding a text that is no number (an old database written by hand, or
// damaged): the value stays missing, never 0, and the conversion names the file, table, row,
// field and text in its list of losses. A text that is a number is read as one.
TEST_F(StruttureVecchieTest, TextInNumberFieldsStaysMissingAndIsNamed) {
    ASSERT_EQ(CreaVti(vecchio + "/Vti.dat"), "");
    {
        db::Database v;
        ASSERT_EQ(db::ApriDatabase(v, vecchio + "/Vti.dat"), db::DatabaseAperto);
        // The wall's first layer row of the file (its second layer).
        ASSERT_EQ(db::EseguiComando(v, "UPDATE Stratigrafia SET Spessore_strato='venti' WHERE Struttura_ID=3 AND Contatore_mat=2", 1), "");
        db::Database e;
        ASSERT_EQ(db::ApriDatabase(e, vecchio + "/Lavoro.edb"), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiComando(e, "UPDATE Volumi SET Ricambi_C='mezzo' WHERE NR_VOLUME=1", 1), "");
        ASSERT_EQ(db::EseguiComando(e, "UPDATE Dati_Comune SET Latitudine_gr='quarantacinque', Latitudine_min=' 30,0 '", 1), "");
    }
    db::Database old;
    ASSERT_EQ(db::ApriDatabase(old, vecchio + "/Lavoro.edb", true), db::DatabaseAperto);
    const int riga = static_cast<int>(db::LeggiNumero(old, "SELECT COUNT(*) FROM Volumi WHERE rowid<=(SELECT rowid FROM Volumi WHERE NR_VOLUME=1)"));
    old.Chiudi();

    db::Database d;
    const RisultatoConversione r = Converti(d);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    const QString perdite = r.avvisi.join('\n');
    for (const QString& attesa : {QStringLiteral("file Lavoro.edb, tabella Volumi, riga %1, campo Ricambi_C, testo \"mezzo\"").arg(riga),
                                  QStringLiteral("file Lavoro.edb, tabella Dati_Comune, riga 1, campo Latitudine_gr, testo \"quarantacinque\""),
                                  QStringLiteral("file Vti.dat, tabella Stratigrafia, riga 1, campo Spessore_strato, testo \"venti\"")})
        EXPECT_TRUE(perdite.contains(attesa, Qt::CaseInsensitive)) << attesa.toStdString() << "\nin:\n" << perdite.toStdString();
    EXPECT_EQ(perdite.count("Stratigrafia"), 1) << perdite.toStdString(); // named once, though read for each kind
    EXPECT_TRUE(ValoreSv(d, "SELECT Ricambi_C FROM Volumi WHERE NR_VOLUME=1").isNull());
    EXPECT_TRUE(ValoreSv(d, "SELECT Latitudine_gr FROM Dati_Comune").isNull());
    EXPECT_DOUBLE_EQ(ValoreSv(d, "SELECT Latitudine_min FROM Dati_Comune").toDouble(), 30.0);
    EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM StrStrati WHERE Spessore IS NULL AND Codice=(SELECT Codice FROM StrOpache WHERE TipoStr='M')"), 1.0);
}

// A structure of Vti.dat whose number cannot be read (empty, or no whole number) joins no
// row: it is left out and named, never converted under a number made of the missing key, and
// the others keep theirs.
TEST_F(StruttureVecchieTest, AStructureWithoutItsNumberIsLeftOutAndNamed) {
    ASSERT_EQ(CreaVti(vecchio + "/Vti.dat"), "");
    {
        db::Database v;
        ASSERT_EQ(db::ApriDatabase(v, vecchio + "/Vti.dat"), db::DatabaseAperto);
        // A wall with neither number (its row in Strutture fifth, in Pareti second) and a
        // ceiling whose kind row names a number too large for any whole number.
        ASSERT_EQ(db::EseguiScript(v, "INSERT INTO Strutture (ID, descrizione, tipo) VALUES (NULL, 'Senza numero', 'E');"
                                      "INSERT INTO Pareti VALUES (11, NULL);"
                                      "INSERT INTO Soffitti VALUES (31, '1e30');"),
                  "");
    }
    db::Database d;
    const RisultatoConversione r = Converti(d);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    const QString avvisi = r.avvisi.join('\n');
    for (const QString& atteso : {QStringLiteral("Struttura \"Senza numero\" senza numero non convertita: file Vti.dat, tabella Strutture, riga 5, campo ID"),
                                  QStringLiteral("Struttura senza numero non convertita: file Vti.dat, tabella Pareti, riga 2, campo ID_STRUTTURA"),
                                  QStringLiteral("Struttura senza numero non convertita: file Vti.dat, tabella Soffitti, riga 2, campo ID_STRUTTURA")})
        EXPECT_EQ(avvisi.count(atteso), 1) << atteso.toStdString() << "\nin:\n" << avvisi.toStdString();
    // The three structures of the file, by their own numbers (3, 50002 - 50000, 100001 - 100000).
    EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM StrOpache"), 3.0);
    EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM StrOpache WHERE (TipoStr='M' AND NumStr=3) OR (TipoStr='P' AND NumStr=2)"
                                 " OR (TipoStr='S' AND NumStr=1)"),
              3.0);
}

// What an old job holds that no job of this program can hold is refused or kept with a warning
// that names it, never carried unnamed: each case changes the old job (Lavoro.edb or Vti.dat),
// names the warning the conversion gives and checks what the new job holds.
TEST_F(StruttureVecchieTest, WhatCannotBeCarriedIsRefusedOrNamed) {
    struct Caso {
        const char* nome;
        const char* edb;      // statements on Lavoro.edb
        const char* vti;      // statements on Vti.dat
        const char* avviso;   // the warning, whole; %1: the row of the refused row in its table
        const char* tabella;  // the table whose place of the row is %1 ("" none)
        const char* verifica; // a query on the new job that gives 1
        bool vecchieTabelle = false; // the structures in the old tables of Lavoro.edb, no Vti.dat
    };
    const Caso casi[] = {
        // A net volume of 1e-320 beside a gross one of 300 would give 9.2e16 air changes.
        {"volume netto minimo", "INSERT INTO Volumi (NR_VOLUME, Ricambi_C, Ricambi_P, Volume_Lordo, VOLUME_NETTO) VALUES (3, 0.5, 100, 300, 1e-320)", "",
         "Ricambi d'aria non convertiti: tabella Volumi, riga %1, volume netto 9,99989e-321 m³ troppo piccolo rispetto al volume lordo 300 m³", "Volumi",
         "SELECT COUNT(*) FROM Volumi WHERE NR_VOLUME=3 AND Ricambi_C=0.5"},
        // Two structures under one number: the first keeps it.
        {"numero doppio", "",
         "INSERT INTO Strutture (ID, descrizione, tipo, spessore) VALUES (3, 'Parete doppia', 'E', 0.5)",
         "Struttura \"Parete doppia\" non convertita: file Vti.dat, tabella Strutture, riga 5, numero 3 già usato da \"Parete d'ambito\" alla riga 1", "",
         "SELECT COUNT(*) FROM StrOpache WHERE TipoStr='M' AND NumStr=3 AND Descr='Parete d''ambito' AND Spessore=0.3"},
        {"spessore negativo", "", "UPDATE Strutture SET spessore=-0.3 WHERE ID=3",
         "Struttura M 3 \"Parete d'ambito\": spessore negativo -0,3 lasciato mancante", "",
         "SELECT COUNT(*) FROM StrOpache WHERE TipoStr='M' AND NumStr=3 AND Spessore IS NULL"},
        {"strato negativo", "", "UPDATE Stratigrafia SET Spessore_strato=-0.05 WHERE Struttura_ID=3 AND Contatore_mat=2",
         "Struttura M 3 \"Parete d'ambito\", strato 2: spessore negativo -0,05 scritto come 0,001", "",
         "SELECT COUNT(*) FROM StrStrati WHERE Strato=2 AND Spessore=0.001 AND Codice=(SELECT Codice FROM StrOpache WHERE TipoStr='M')"},
        // A structure without a readable number, named by its description.
        {"struttura senza numero", "", "INSERT INTO Strutture (ID, descrizione, tipo) VALUES (NULL, 'Soffitto', 'E')",
         "Struttura \"Soffitto\" senza numero non convertita: file Vti.dat, tabella Strutture, riga 5, campo ID", "",
         "SELECT COUNT(*) = 3 FROM StrOpache"},
        {"muro senza numero", "INSERT INTO MURI (muro, descrizione, tp) VALUES (NULL, 'Muro del garage', 'E')", "",
         "Struttura \"Muro del garage\" senza numero non convertita: tabella MURI, riga 2, campo muro", "",
         "SELECT COUNT(*) = 0 FROM StrOpache WHERE NumStr IS NULL OR Descr='Muro del garage'", true},
        {"strato negativo delle vecchie tabelle", "UPDATE COMP_MURI SET Spessore=-0.02 WHERE Strutt=8 AND Strato=2", "",
         "Struttura M 8 \"Muro in legno\", strato 2: spessore negativo -0,02 scritto come 0,001", "",
         "SELECT COUNT(*) FROM StrStrati WHERE Strato=2 AND Spessore=0.001 AND Codice=(SELECT Codice FROM StrOpache WHERE TipoStr='M' AND NumStr=8)",
         true},
        // Rows whose key is no key: an empty one, a zone numbered -3, a month -1.
        {"chiave vuota", "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, QL) VALUES (NULL, 2, 777)", "",
         "Riga non convertita: tabella Ris_Zone_CCR, riga %1 (campo ID_ZONA della chiave vuoto)", "Ris_Zone_CCR",
         "SELECT COUNT(*) = 0 FROM Ris_Zone_CCR WHERE QL=777 OR ID_ZONA IS NULL"},
        {"zona -3", "INSERT INTO Rendimenti (ID_ZONA) VALUES (-3)", "",
         "Riga non convertita: tabella Rendimenti, riga %1 (zona -3 non valida)", "Rendimenti",
         "SELECT COUNT(*) = 0 FROM Rendimenti WHERE ID_ZONA < -1"},
        {"mese -1", "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO) VALUES (1, -1, -31)", "",
         "Riga non convertita: tabella Ris_Zone_CCR, riga %1 (mese -1 non valido)", "Ris_Zone_CCR",
         "SELECT COUNT(*) = 0 FROM Ris_Zone_CCR WHERE MESE < 1 OR GIORNO < 0"},
        // A layer thicker than any layer (1e308 mm): missing, named with its thickness as written.
        {"strato di 1e308 mm", "", "UPDATE Stratigrafia SET Spessore_strato=1e308 WHERE Struttura_ID=3 AND Contatore_mat=2",
         "Struttura M 3 \"Parete d'ambito\", strato 2: spessore 1e+308 fuori dall'intervallo ammesso (da 0 a 10000 mm) lasciato mancante", "",
         "SELECT COUNT(*) FROM StrStrati WHERE Strato=2 AND Spessore IS NULL AND Codice=(SELECT Codice FROM StrOpache WHERE TipoStr='M')"},
        {"struttura di 1e308 mm", "", "UPDATE Strutture SET spessore=1e308 WHERE ID=3",
         "Struttura M 3 \"Parete d'ambito\": spessore 1e+308 fuori dall'intervallo ammesso (da 0 a 10000 mm) lasciato mancante", "",
         "SELECT COUNT(*) FROM StrOpache WHERE TipoStr='M' AND NumStr=3 AND Spessore IS NULL"},
        // A zone of 1e300, beyond every whole number: named as written, not as a wrapped number.
        {"zona 1e300", "INSERT INTO Rendimenti (ID_ZONA) VALUES (1e300)", "",
         "Riga non convertita: tabella Rendimenti, riga %1 (zona 1e+300 non valida)", "Rendimenti",
         "SELECT COUNT(*) = 0 FROM Rendimenti WHERE ID_ZONA > 1e18"},
        // A zone numbered -3: the zone stays, its number missing, and named.
        {"numero di zona -3", "INSERT INTO Zone (ID_ZONA, NR_ZONA, CATEG_DPR412) VALUES (9, -3, 'E.1 (1)')", "",
         "Numero di zona non valido lasciato mancante: tabella Zone, riga %1 (numero di zona -3)", "Zone",
         "SELECT COUNT(*) FROM Zone WHERE ID_ZONA=9 AND NR_ZONA IS NULL"},
        // A day outside every month: the row stays, its day missing.
        {"giorno -31", "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO, QL) VALUES (7, 3, -31, 555)", "",
         "Giorno fuori dal mese lasciato mancante: tabella Ris_Zone_CCR, riga %1 (giorno -31)", "Ris_Zone_CCR",
         "SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=7 AND MESE=3 AND QL=555 AND GIORNO IS NULL"},
    };
    const QString edb = vecchio + "/Lavoro.edb", vti = vecchio + "/Vti.dat";
    const QByteArray edbPrima = test::LeggiFile(edb);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(test::ScriviFile(edb, edbPrima));
        QFile::remove(vti);
        if (c.vecchieTabelle) {
            ASSERT_EQ(AggiungiTabelleL10(edb), "");
        } else {
            ASSERT_EQ(CreaVti(vti), "");
        }
        QString avviso = QString::fromUtf8(c.avviso);
        {
            db::Database e, v;
            ASSERT_EQ(db::ApriDatabase(e, edb), db::DatabaseAperto);
            if (!c.vecchieTabelle) {
                ASSERT_EQ(db::ApriDatabase(v, vti), db::DatabaseAperto);
            }
            // The old layout has no keys of its own on these tables.
            for (const char* t : {"Rendimenti", "Ris_Zone_CCR"})
                for (const QVariant& i : db::LeggiRighe(QStringLiteral("SELECT name FROM sqlite_schema WHERE type='index' AND tbl_name='%1' AND sql IS NOT NULL").arg(t), e).value(0))
                    ASSERT_EQ(db::EseguiComando(e, "DROP INDEX \"" + i.toString() + "\"", 0), "");
            if (*c.edb) {
                ASSERT_EQ(db::EseguiComando(e, QString::fromUtf8(c.edb), 1), "");
            }
            if (*c.vti) {
                ASSERT_EQ(db::EseguiComando(v, QString::fromUtf8(c.vti), 1), "");
            }
            if (*c.tabella)
                avviso = avviso.arg(db::LeggiNumero(e, QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.tabella))); // the row added last
        }
        db::Database d;
        const RisultatoConversione r = Converti(d);
        ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
        EXPECT_EQ(r.avvisi.count(avviso), 1) << avviso.toStdString() << "\nin:\n" << r.avvisi.join('\n').toStdString();
        EXPECT_EQ(db::LeggiNumero(d, QString::fromUtf8(c.verifica)), 1.0) << c.verifica;
        QDir(r.cartella).removeRecursively();
        QFile::remove(r.cartella + ".tmp");
    }
}
