// The import of the graphical input on a job made from the shipped empty-job master, with the
// drawing written as the plans program writes it (tests/common/DisegnoProva.h). Every expected
// value is worked out by hand in the comments beside it.
#include "common/DisegnoProva.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "site/importa/ImportaInputGrafico.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace bv;

namespace {

class Importa : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(test::ApriLavoroVuoto(dir.path(), job));
    }
    void esegui(const QString& sql) { ASSERT_EQ(db::EseguiScript(job, sql), QString()) << qPrintable(sql); }
    double numero(const QString& sql, const QVariantList& valori = {}) { return db::LeggiNumero(job, db::Istruzione(sql, valori)); }
    QString testo(const QString& sql, const QVariantList& valori = {}) {
        return db::LeggiValore(job, db::Istruzione(sql, valori)).toString();
    }
    void catalogo(const test::CatalogoProva& c) { ASSERT_EQ(test::ScriviCatalogo(job, c), QString()); }
    void disegno(std::vector<test::PianoProva> piani) { ASSERT_EQ(test::ScriviDisegno(job, piani), QString()); }

    // Every row of the tables the import writes, as text, to tell whether anything changed.
    QStringList fotografia() {
        QStringList righe;
        for (const char* tabella : {"Zone", "Locali_Gen", "Locali_Inv", "Locali_Est", "Prospetti_Locali", "Descr_Prospetti",
                                    "Prospetti", "Volumi", "Dati_Edificio", "Caldaia", "Aria_Calda", "Pompa_Calore",
                                    "Rendimenti", "Ris_Zone_CCR"}) {
            db::Recordset rs;
            if (db::ApriRecordset(rs, QStringLiteral("SELECT * FROM ") + QLatin1String(tabella) + QStringLiteral(" ORDER BY rowid"), job) !=
                db::RecordsetConRiga)
                continue;
            while (!rs.Eof()) {
                QString r = QLatin1String(tabella);
                for (int i = 0; i < rs.ContaCampi(); ++i) r += QLatin1Char('|') + db::TestoValore(rs.Valore(i));
                righe << r;
                rs.MoveNext();
            }
        }
        return righe;
    }

    struct Elemento {
        const char* orientamento;
        const char* tipo;
        int numero;
        double espr;
        double calc;
        double equiv;
        int ombra;
    };
    // The element rows of a room, which must be numbered 1, 2, 3 ...
    void righeLocale(qlonglong locale, const std::vector<Elemento>& attese) {
        db::Recordset rs;
        std::vector<Elemento> trovate;
        QStringList orientamenti, tipi;
        ASSERT_EQ(db::ApriRecordset(rs, db::Istruzione("SELECT * FROM Prospetti_Locali WHERE ID_LOCALE=? ORDER BY PROGR", {locale}), job),
                  db::RecordsetConRiga);
        size_t i = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++i) {
            SCOPED_TRACE(testing::Message() << "locale " << locale << " PROGR " << i + 1);
            ASSERT_LT(i, attese.size());
            const Elemento& a = attese[i];
            EXPECT_EQ(rs["PROGR"].toInt(), static_cast<int>(i + 1));
            EXPECT_EQ(rs["ORIENTAMENTO"].toString(), QString::fromUtf8(a.orientamento));
            EXPECT_EQ(rs["TIPO_ELEMENTO"].toString(), QString::fromUtf8(a.tipo));
            EXPECT_EQ(rs["ID_ELEMENTO"].toInt(), a.numero);
            EXPECT_NEAR(rs["SUPERF_ESPR"].toDouble(), a.espr, 1e-6);
            EXPECT_NEAR(rs["SUPERF_CALC"].toDouble(), a.calc, 1e-6);
            EXPECT_NEAR(rs["AREA_EQUIV"].toDouble(), a.equiv, 1e-6);
            EXPECT_EQ(rs["ID_OMBR"].toInt(), a.ombra);
        }
        EXPECT_EQ(i, attese.size()) << "locale " << locale;
    }

    struct RigaProspetto {
        const char* tipo;
        int numero;
        double calc; // SUPERF_ESPR is its absolute value
        int ombra;
    };
    void prospetto(int progr, const QString& titolo, double temperatura, const char* orientamento,
                   const std::vector<RigaProspetto>& attese) {
        SCOPED_TRACE(qPrintable(titolo));
        const qlonglong id = static_cast<qlonglong>(numero("SELECT ID_PROSPETTO FROM Descr_Prospetti WHERE PROGR=?", {progr}));
        ASSERT_GT(id, 0) << progr;
        EXPECT_EQ(testo("SELECT DESCRIZIONE FROM Descr_Prospetti WHERE ID_PROSPETTO=?", {id}), titolo);
        EXPECT_NEAR(numero("SELECT TEMP_INT FROM Descr_Prospetti WHERE ID_PROSPETTO=?", {id}), temperatura, 1e-5);
        db::Recordset rs;
        ASSERT_EQ(db::ApriRecordset(rs, db::Istruzione("SELECT * FROM Prospetti WHERE ID_PROSPETTO=? ORDER BY PROGR", {id}), job),
                  db::RecordsetConRiga);
        size_t i = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++i) {
            SCOPED_TRACE(i + 1);
            ASSERT_LT(i, attese.size());
            EXPECT_EQ(rs["PROGR"].toInt(), static_cast<int>(i + 1));
            EXPECT_EQ(rs["ORIENTAMENTO"].toString(), QString::fromUtf8(orientamento));
            EXPECT_EQ(rs["TIPO_ELEMENTO"].toString(), QString::fromUtf8(attese[i].tipo));
            EXPECT_EQ(rs["ID_ELEMENTO"].toInt(), attese[i].numero);
            EXPECT_NEAR(rs["SUPERF_ESPR"].toDouble(), std::fabs(attese[i].calc), 1e-5);
            EXPECT_NEAR(rs["SUPERF_CALC"].toDouble(), attese[i].calc, 1e-5);
            EXPECT_EQ(rs["ID_OMBR"].toInt(), attese[i].ombra);
        }
        EXPECT_EQ(i, attese.size());
    }

    QTemporaryDir dir;
    db::Database job;
};

// The structures of the building: walls M1 outside (30 cm), M2 toward an unheated room, M3
// between heated rooms; ceilings S1 between floors (40 cm, "N"), S2 roof (30 cm), S3 toward an
// unheated attic; floors P1 on the ground (30 cm), P2 between floors (24 cm, "N"), P3 over an
// unheated porch. Bridges Z1 and Z2, window module W1.
test::CatalogoProva Edificio() {
    return {.strutture = {{"M1", "T", 30}, {"M2", "U", 20}, {"M3", "N", 10}, {"S1", "N", 40}, {"S2", "T", 30},
                          {"S3", "U", 25}, {"P1", "G", 30}, {"P2", "N", 24}, {"P3", "U", 20}},
            .ponti = {"Z1", "Z2"},
            .moduli = {"W1"}};
}

// Two floors, three rooms.
//  Ground floor (PIANO 0, ceiling S1, floor P1): room "A" (zone 1, room 1) with the north wall 1
//  (window W1 120 x 150, foot bridge Z1), wall 2 toward an unheated room (foot bridge Z9, which
//  the job does not have) and the internal wall 3, a junction Z2 between walls 1 and 2; room "9"
//  (zone 1, room 2) with wall 3 and the south wall 4, no ceiling structure.
//  First floor (PIANO 1, ceiling S2, floor P2): room "1" (zone 2, room 1) under a sloped roof
//  (mean height 2.20, ceiling area 1.2 times the floor's), ceiling divided S2 40 % / S3 60 %,
//  floor divided P2 70 % / P3 30 %, at 18.3 degrees; its west wall 1 is drawn 1.50 m high with
//  an opaque inset M1 of 5000 cm2 and the head bridge Z9 again; its east wall 2 has a window W1
//  100 x 120.
std::vector<test::PianoProva> DueePianiTreLocali() {
    test::PianoProva terra{.piano = 0, .soffitto = "S1", .pavimento = "P1"};
    terra.muri = {
        {.id = "1", .codice = "M1", .esposizione = "N", .ombra = 2, .ptpo = "Z1",
         .moduli = {{.id = "1", .codice = "W1", .larghezza = 120, .altezza = 150, .ombra = 3}}},
        {.id = "2", .codice = "M2", .esposizione = "E", .ombra = 4, .ptpo = "Z9"},
        {.id = "3", .codice = "M3"},
        {.id = "4", .codice = "M1", .esposizione = "S"},
    };
    terra.diedri = {{.id = "1", .codice = "Z2", .tipo = "P", .numeroLocali = 1, .p1 = "1", .p2 = "2"}};
    terra.locali = {
        {.id = "A", .zona = 1, .locale = 1, .descrizione = "Camera d'angolo", .altezza = 2.7, .soffitto = "S1", .pavimento = "P1",
         .ptpv = "Z2", .areaNetta = 20, .areaPotenza = 21, .areaEnergia = 22, .persone = 0.1, .potenza = 5,
         .muri = {{"1", 5, 5.2}, {"2", 4, 4.2}, {"3", 4, 4.1}}},
        {.id = "9", .zona = 1, .locale = 2, .descrizione = "Bagno", .altezza = 2.7, .pavimento = "P1", .areaNetta = 10,
         .areaPotenza = 10.5, .areaEnergia = 11, .muri = {{"3", 4, 4.1}, {"4", 3, 3.1}}},
    };
    test::PianoProva primo{.piano = 1, .soffitto = "S2", .pavimento = "P2"};
    primo.muri = {
        {.id = "1", .codice = "M1", .esposizione = "O", .altezza = 1.5, .ptso = "Z9",
         .moduli = {{.id = "2", .codice = "M1", .larghezza = 5000, .ombra = 7}}},
        {.id = "2", .codice = "M1", .esposizione = "E", .ombra = 8, .moduli = {{.id = "1", .codice = "W1", .larghezza = 100, .altezza = 120}}},
    };
    primo.locali = {{.id = "1", .zona = 2, .locale = 1, .descrizione = "Mansarda", .altezza = 2.5, .inclinato = true,
                     .altezzaMedia = 2.2, .aumento = 1.2, .soffitto = "S2", .pavimento = "P2", .diviso = true, .soffitto1 = "S3",
                     .pavimento1 = "P3", .percS = 40, .percP = 70, .ombSof = 5, .ombSof1 = 6, .ptsv = "Z1", .areaNetta = 30,
                     .areaPotenza = 31, .areaEnergia = 32, .tempInv = 18.3, .persone = 0.05, .potenza = 4.25,
                     .muri = {{"1", 6, 6.2}, {"2", 5, 5.1}}}};
    return {terra, primo};
}

} // namespace

TEST_F(Importa, TwoFloorsThreeRoomsToTheRowsWorkedOutByHand) {
    catalogo(Edificio());
    disegno(DueePianiTreLocali());
    // Before: zone 1 (kept, its totals rebuilt), zone 3 that no room uses any more (it goes, with
    // its plant rows), an old room.
    esegui("UPDATE Dati_Edificio SET CATEG_DPR412 = 'E.1 (1) - E.3';"
           "INSERT INTO Zone (ID_ZONA, NR_ZONA, TEMP_INT, CATEG_DPR412, VOLUME_NETTO, DESCRIZIONE) VALUES"
           " (4, 1, 20, 'E.1 (1)', 999, 'ZONA 1'), (5, 3, 20, 'E.1 (1)', 50, 'ZONA 3');"
           "INSERT INTO Caldaia (ID_ZONA) VALUES (4), (5);"
           "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) VALUES (5, 1), (5, 2);"
           "INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR) VALUES (50, 5, 1);"
           "INSERT INTO Locali_Inv (ID_LOCALE, TEMP_INT) VALUES (50, 20);"
           "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC) VALUES (50, 1, 'M', 1, 99);");

    ui::UiScriptata ui;
    ui.rispondi(ui::Si);
    QStringList stati;
    QList<bool> attese;
    ASSERT_TRUE(IG_Import(job, {.Stato = [&](const QString& t) { stati << t; }, .Attesa = [&](bool a) { attese << a; }}));

    // What the user saw: the question, the bridge that was not found (named once although two
    // walls name it), the end.
    ASSERT_EQ(ui.eventi(ui::EventoUi::Domanda).size(), 1);
    EXPECT_EQ(ui.eventi(ui::EventoUi::Domanda)[0].testo,
              "Importazione dati\r\rAttenzione, l'operazione di importazione\r"
              "ricalcola i dati dei prospetti dei locali e dell'edificio.\rSi vuole proseguire ?");
    EXPECT_EQ(ui.eventi(ui::EventoUi::Domanda)[0].icona, QLatin1Char('!'));
    const auto messaggi = ui.eventi(ui::EventoUi::Messaggio);
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_EQ(messaggi[0].testo, "Ponti Termici non trovati : Z9 \r\rAttenzione!\r"
                                 "I Ponti termici sopra elencati sono stati sostituiti con il PT del piano");
    EXPECT_EQ(messaggi[0].icona, QLatin1Char('!'));
    EXPECT_EQ(messaggi[1].testo, "Importazione terminata\rSono stati compilati Zone, Locali, Prospetti edificio e Volumi.");
    EXPECT_EQ(messaggi[1].icona, QLatin1Char('i'));
    EXPECT_EQ(attese, QList<bool>({true, false}));
    ASSERT_FALSE(stati.isEmpty());
    EXPECT_EQ(stati.first(), "Importazione in corso...");
    EXPECT_TRUE(stati.contains("Importazione in corso di : PIANO 0 ZONA/LOCALE 1/2"));
    EXPECT_TRUE(stati.contains("Importazione in corso di : PIANO 1 ZONA/LOCALE 2/1"));
    EXPECT_TRUE(stati.contains("Importazione in corso di : PROSPETTI"));
    EXPECT_TRUE(stati.contains("Importazione in corso di : VOLUMI"));
    EXPECT_EQ(stati.last(), QString());

    // Zones: zone 1 keeps its key; zone 2 is new; zone 3 is gone with its plant rows, the
    // building's (ID_ZONA 0) stay.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Zone"), 2);
    EXPECT_EQ(numero("SELECT ID_ZONA FROM Zone WHERE NR_ZONA=1"), 4);
    const qlonglong zona2 = static_cast<qlonglong>(numero("SELECT ID_ZONA FROM Zone WHERE NR_ZONA=2"));
    ASSERT_GT(zona2, 5);
    EXPECT_EQ(testo("SELECT CATEG_DPR412 FROM Zone WHERE ID_ZONA=?", {zona2}), "E.1 (1)");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Caldaia WHERE ID_ZONA=5") + numero("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=5"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=0"), 12);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=?", {zona2}), 12);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Caldaia WHERE ID_ZONA IN (0, 4)"), 2);

    // Rooms, in the order of the floors and of the hexadecimal ids: "9" before "A".
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Locali_Gen"), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Prospetti_Locali WHERE ID_LOCALE=50"), 0);
    const auto righe = db::LeggiRighe("SELECT ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, TIPO_CALCOLO, ALTEZZA, SUPERF_PIANTA_ESPR,"
                                      " SUPERF_PIANTA_CALC FROM Locali_Gen ORDER BY ID_LOCALE",
                                      job);
    ASSERT_EQ(righe.size(), 8);
    ASSERT_EQ(righe[0].size(), 3);
    const qlonglong bagno = righe[0][0].toLongLong(), camera = righe[0][1].toLongLong(), mansarda = righe[0][2].toLongLong();
    EXPECT_EQ(righe[1], QVariantList({4, 4, zona2}));
    EXPECT_EQ(righe[2], QVariantList({2, 1, 1}));
    EXPECT_EQ(righe[3], QVariantList({"Bagno", "Camera d'angolo", "Mansarda"}));
    EXPECT_EQ(righe[4], QVariantList({" ", " ", " "})); // no calculation kind drawn: a blank
    EXPECT_NEAR(righe[5][0].toDouble(), 2.7, 1e-6);
    EXPECT_NEAR(righe[5][2].toDouble(), 2.2, 1e-6); // the sloped room's mean height
    for (int c = 6; c <= 7; ++c) {
        EXPECT_NEAR(righe[c][0].toDouble(), 10, 1e-6);
        EXPECT_NEAR(righe[c][1].toDouble(), 20, 1e-6);
        EXPECT_NEAR(righe[c][2].toDouble(), 30, 1e-6);
    }
    // Winter and summer rows of each room: 18.3 upstairs; occupants 20 x 0.1 = 2 and 30 x 0.05 =
    // 1.5 -> 2 (half to even); electric load 20 x 5 = 100 and 30 x 4.25 = 127.5 -> 128.
    EXPECT_NEAR(numero("SELECT TEMP_INT FROM Locali_Inv WHERE ID_LOCALE=?", {mansarda}), 18.3, 1e-5);
    EXPECT_NEAR(numero("SELECT Ricambi_P FROM Locali_Inv WHERE ID_LOCALE=?", {camera}), 0.5, 1e-6);
    EXPECT_EQ(numero("SELECT TOT_PERSONE FROM Locali_Est WHERE ID_LOCALE=?", {camera}), 2);
    EXPECT_EQ(numero("SELECT TOT_PERSONE FROM Locali_Est WHERE ID_LOCALE=?", {mansarda}), 2);
    EXPECT_EQ(numero("SELECT TOT_ELETTRICI FROM Locali_Est WHERE ID_LOCALE=?", {camera}), 100);
    EXPECT_EQ(numero("SELECT TOT_ELETTRICI FROM Locali_Est WHERE ID_LOCALE=?", {mansarda}), 128);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Locali_Est"), 3);

    // Room "9": heights 2.70 + 0.20 (no ceiling structure: the floor's 40 cm, internal) + 0.30
    // (P1 on the ground) = 3.20 for energy, 2.70 + 0.05 + 0.30 = 3.05 for power.
    // Wall 3: 3.20 x 4.1 = 13.12; wall 4: 3.20 x 3.1 = 9.92; no ceiling; floor 11.
    righeLocale(bagno, {
                           {" ", "M", 3, 13.12, 13.12, 13.12, 0},
                           {"S", "M", 1, 9.92, 9.92, 9.92, 0},
                           {"OR", "P", 1, 11, 11, 11, 0},
                       });
    // Room "A": the same heights (S1 40 cm "N": +0.20 / +0.05; P1 30 cm: +0.30).
    // Wall 1: window 1.20 x 1.50 = 1.80 (its own shading 3), junction Z2 2 x 2.70 = 5.40 (one
    // room, kind "P"), foot bridge Z1 5.2, wall 3.20 x 5.2 = 16.64. Wall 2 toward the unheated
    // room: no orientation, no shading; the junction again, the foot bridge Z9 replaced by the
    // room's Z2 (4.2), wall 3.20 x 4.2 = 13.44. Wall 3: 3.20 x 4.1 = 13.12. Ceiling 22; the floor
    // bridge along the perimeter of the walls not toward heated rooms, 5.2 + 4.2 = 9.4; floor 22.
    righeLocale(camera, {
                            {"N", "W", 1, 1.8, -1.8, -1.8, 3},
                            {"N", "Z", 2, 5.4, -5.4, -5.4, 2},
                            {"N", "Z", 1, 5.2, -5.2, -5.2, 2},
                            {"N", "M", 1, 16.64, 16.64, 16.64, 2},
                            {" ", "Z", 2, 5.4, -5.4, -5.4, 0},
                            {" ", "Z", 2, 4.2, -4.2, -4.2, 0},
                            {" ", "M", 2, 13.44, 13.44, 13.44, 0},
                            {" ", "M", 3, 13.12, 13.12, 13.12, 0},
                            {"OR", "S", 1, 22, 22, 22, 0},
                            {"OR", "Z", 2, 9.4, -9.4, -9.4, 0},
                            {"OR", "P", 1, 22, 22, 22, 0},
                        });
    // Room "1": heights 2.50 + 0.30 (S2 30 cm outside) + 0.12 (P2 24 cm "N") = 2.92 for energy,
    // 2.50 + 0.30 = 2.80 for power. Wall 1 drawn 1.50 high: inset 5000 cm2 = 0.50 (shading 7),
    // head bridge Z9 -> Z1 along 6.2, wall 1.50 x 6.2 = 9.30. Wall 2: window 1.00 x 1.20, wall
    // 2.92 x 5.1 = 14.892 -> 14.89. Perimeter 6.2 + 5.1 = 11.3: ceiling bridges 11.3 x 0.4 = 4.52
    // and 11.3 x 0.6 = 6.78; ceilings 32 x 1.2 x 0.4 = 15.36 and 32 x 1.2 x 0.6 = 23.04; floors
    // 32 x 0.7 = 22.4 and 32 x 0.3 = 9.6 (no floor bridge).
    righeLocale(mansarda, {
                              {"O", "M", 1, 0.5, -0.5, -0.5, 7},
                              {"O", "Z", 1, 6.2, -6.2, -6.2, 0},
                              {"O", "M", 1, 9.3, 9.3, 9.3, 0},
                              {"E", "W", 1, 1.2, -1.2, -1.2, 0},
                              {"E", "M", 1, 14.89, 14.89, 14.89, 8},
                              {"OR", "Z", 1, 4.52, -4.52, -4.52, 5},
                              {"OR", "S", 2, 15.36, 15.36, 15.36, 5},
                              {"OR", "Z", 1, 6.78, -6.78, -6.78, 6},
                              {"OR", "S", 3, 23.04, 23.04, 23.04, 6},
                              {"OR", "P", 2, 22.4, 22.4, 22.4, 0},
                              {"OR", "P", 3, 9.6, 9.6, 9.6, 0},
                          });

    // Zone 1 = rooms "9" and "A":
    //  net volume 10 x 2.70 + 20 x 2.70 = 81; gross 11 x 3.20 + 22 x 3.20 = 105.6;
    //  floor areas 30 net, 33 gross;
    //  power area: "9" 10.5 (floor) + 3.05 x 4 + 3.05 x 3 = 31.85; "A" 21 + 21 + 3.05 x (5 + 4 + 4)
    //  = 81.65; sum 113.5;
    //  energy area: "9" 11 + 13.12 + 9.92 = 34.04; "A" 22 + 22 + 16.64 + 13.44 + 13.12 = 87.2;
    //  sum 121.24;
    //  dispersing: "9" 11 + 9.92; "A" 22 (S1 is toward a heated room) + 16.64 + 13.44; sum 73;
    //  gains of "E.1 (1)" for 30 m2: (5.294 x 30 - 0.01557 x 900) / 30 = 4.8269 -> 4.8;
    //  SUPERF_DivOr 33 + 121.24 - 33 (floor elements) = 121.24.
    // Zone 2 = room "1": net 30 x 2.50 = 75 (the net height, not the mean); gross 32 x 2.92 =
    //  93.44; 30 net, 32 gross; power 31 x 1.2 + 31 + 1.50 x 6 + 2.80 x 5 = 91.2; energy 38.4 + 32
    //  + 9.3 + 14.89 = 94.59; dispersing: ceiling 38.4 (S2 40 % + S3 60 %), floor its own 30 %
    //  (P3) = 9.6, walls 24.19: 72.19; SUPERF_DivOr 32 + 94.59 - 32 = 94.59.
    struct Zona {
        qlonglong chiave;
        double vn, vl, spn, spl, sdn, sel, selpr, divor;
    } zone[] = {{4, 81, 105.6, 30, 33, 113.5, 121.24, 73, 121.24}, {zona2, 75, 93.44, 30, 32, 91.2, 94.59, 72.19, 94.59}};
    for (const Zona& z : zone) {
        SCOPED_TRACE(z.chiave);
        const auto v = db::LeggiRighe(db::Istruzione("SELECT VOLUME_NETTO, VOLUME_LORDO, SUPERF_PIANTA_NETTA, SUPERF_PIANTA_LORDA,"
                                                     " SUPERF_DISP_NETTA, SUPERF_EST_LORDA, SUP_EST_LORDA_PR, Superf_DivOr, APPORTI, AP, N"
                                                     " FROM Zone WHERE ID_ZONA=?",
                                                     {z.chiave}),
                                      job);
        ASSERT_EQ(v.size(), 11);
        const double attesi[] = {z.vn, z.vl, z.spn, z.spl, z.sdn, z.sel, z.selpr, z.divor, 4.8, 4.8, 0.5};
        for (int i = 0; i < 11; ++i) EXPECT_NEAR(v[i][0].toDouble(), attesi[i], 1e-5) << i;
    }

    // Elevations: N, E, S, O, OR (18.3 before 20), then the walls without orientation. M3, S1
    // and P2 (toward heated rooms) are left out; equal elements under equal parents add up.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Descr_Prospetti"), 7);
    prospetto(1, "PROSPETTO : NORD", 20, "N ", {{"Z", 1, -5.2, 2}, {"Z", 2, -5.4, 2}, {"W", 1, -1.8, 3}, {"M", 1, 16.64, 2}});
    prospetto(2, "PROSPETTO : EST", 18.3, "E ", {{"W", 1, -1.2, 0}, {"M", 1, 14.89, 8}});
    prospetto(3, "PROSPETTO : SUD", 20, "S ", {{"M", 1, 9.92, 0}});
    prospetto(4, "PROSPETTO : OVEST", 18.3, "O ", {{"Z", 1, -6.2, 0}, {"M", 1, -0.5, 7}, {"M", 1, 9.3, 0}});
    prospetto(5, "STRUTTURE ORIZZONTALI", 18.3, "OR",
              {{"P", 3, 9.6, 0}, {"Z", 1, -4.52, 5}, {"S", 2, 15.36, 5}, {"Z", 1, -6.78, 6}, {"S", 3, 23.04, 6}});
    prospetto(6, "STRUTTURE ORIZZONTALI", 20, "OR", {{"Z", 2, -9.4, 0}, {"P", 1, 33, 0}});
    prospetto(7, "PARETI INTERNE", 20, "  ", {{"Z", 2, -9.6, 0}, {"M", 2, 13.44, 0}});

    // Volumes: both zones at 20 (the default rooms'): gross 105.6 + 93.44 = 199.04, net 81 + 75 =
    // 156, net floor area 60, gains of "E.1 (1)" for 60 / 2 = 30 m2: 4.8.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Volumi"), 1);
    EXPECT_EQ(numero("SELECT NR_APPARTAMENTI FROM Volumi"), 2);
    EXPECT_NEAR(numero("SELECT Volume_Lordo FROM Volumi"), 199.04, 1e-4);
    EXPECT_NEAR(numero("SELECT VOLUME_NETTO FROM Volumi"), 156, 1e-4);
    EXPECT_NEAR(numero("SELECT SUP_PIANTA_LORDA FROM Volumi"), 60, 1e-4);
    EXPECT_NEAR(numero("SELECT APPORTI FROM Volumi"), 4.8, 1e-5);
    // Building: gross floor area 33 + 32 = 65; mean height 156 / 60 = 2.6; S = the positive
    // elevation elements 16.64 + 14.89 + 9.92 + 9.3 + (9.6 + 15.36 + 23.04) + 33 + 13.44 =
    // 145.19; SUPERF_DivOr = A + S - Pf = 199.04 x 60 / 156 = 76.5538 -> 76.55, + 145.19, - (33 +
    // 9.6) = 179.14.
    const auto e = db::LeggiRighe("SELECT VOLUME_LORDO, VOLUME_NETTO, SUPERF_PIANTA_LORDA, SUPERF_PIANTA_NETTA, AltzMedia,"
                                  " SUPERF_EST_LORDA, SUPERF_DISP_NETTA, Superf_DivOr FROM Dati_Edificio WHERE NR_EDIFICIO=1",
                                  job);
    ASSERT_EQ(e.size(), 8);
    const double edificio[] = {199.04, 156, 65, 60, 2.6, 145.19, 145.19, 179.14};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(e[i][0].toDouble(), edificio[i], 1e-4) << i;
}

// Two drawn rooms of one zone with one number stay two rooms: each has its own winter and
// summer row and its own elements. A structure and a shading numbered 1000, and ids and a
// description with an apostrophe, pass as they are.
TEST_F(Importa, TwoRoomsWithOneNumberStayTwoRooms) {
    catalogo({.strutture = {{"M1", "T", 30}, {"M1000", "T", 30}}});
    test::PianoProva p{.piano = 0};
    p.muri = {{.id = "x'1", .codice = "M1000", .esposizione = "N", .ombra = 1000}, {.id = "2", .codice = "M1", .esposizione = "S"}};
    p.locali = {{.id = "1", .zona = 1, .locale = 1, .descrizione = "L'ingresso", .altezza = 2.5, .areaNetta = 10, .areaEnergia = 10,
                 .tempInv = 20, .muri = {{"x'1", 2, 2}}},
                {.id = "2", .zona = 1, .locale = 1, .descrizione = "Studio", .altezza = 2.5, .areaNetta = 12, .areaEnergia = 12,
                 .tempInv = 18, .muri = {{"2", 3, 3}}}};
    disegno({p});
    const EsitoInputGrafico esito = ImportaInputGrafico(job);
    ASSERT_TRUE(esito.eseguita) << qPrintable(esito.passo + " " + esito.errore);

    const auto locali = db::LeggiRighe("SELECT ID_LOCALE, DESCRIZIONE FROM Locali_Gen ORDER BY ID_LOCALE", job);
    ASSERT_EQ(locali.size(), 2);
    ASSERT_EQ(locali[0].size(), 2);
    EXPECT_EQ(locali[1], QVariantList({"L'ingresso", "Studio"}));
    const qlonglong primo = locali[0][0].toLongLong(), secondo = locali[0][1].toLongLong();
    EXPECT_NE(primo, secondo);
    EXPECT_NEAR(numero("SELECT TEMP_INT FROM Locali_Inv WHERE ID_LOCALE=?", {primo}), 20, 1e-6);
    EXPECT_NEAR(numero("SELECT TEMP_INT FROM Locali_Inv WHERE ID_LOCALE=?", {secondo}), 18, 1e-6);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Locali_Est WHERE ID_LOCALE IN (?, ?)", {primo, secondo}), 2);
    // Heights without slabs: 2.50 + 0 + 0. Walls 2.50 x 2 and 2.50 x 3.
    righeLocale(primo, {{"N", "M", 1000, 5, 5, 5, 1000}});
    righeLocale(secondo, {{"S", "M", 1, 7.5, 7.5, 7.5, 0}});
    prospetto(1, "PROSPETTO : NORD", 20, "N ", {{"M", 1000, 5, 1000}});
    prospetto(2, "PROSPETTO : SUD", 18, "S ", {{"M", 1, 7.5, 0}});
}

// A slab structure code the job does not know never borrows the values of the room before: it
// counts as no structure (the floor's thickness, internal rule, no element row) and is named
// once in the final report.
TEST_F(Importa, AnUnknownSlabCodeCountsAsNoStructure) {
    catalogo({.strutture = {{"M1", "T", 30}, {"S1", "N", 40}, {"S2", "T", 30}}});
    test::PianoProva p{.piano = 0, .soffitto = "S1"};
    p.muri = {{.id = "1", .codice = "M1", .esposizione = "N"}};
    auto stanza = [](const char* id, int numero, const char* soffitto) {
        return test::LocaleProva{.id = id, .zona = 1, .locale = numero, .altezza = 2.7, .soffitto = soffitto, .areaNetta = 10,
                                 .areaPotenza = 10, .areaEnergia = 10, .muri = {{"1", 1, 1}}};
    };
    // "1" names S2 (outside, 30 cm): energy height 2.70 + 0.30 = 3.00. "2" and "3" name S77: the
    // floor's S1 40 cm as an internal slab: 2.70 + 0.20 = 2.90 for energy, 2.75 for power.
    p.locali = {stanza("1", 1, "S2"), stanza("2", 2, "S77"), stanza("3", 3, "s77")};
    disegno({p});
    const EsitoInputGrafico esito = ImportaInputGrafico(job);
    ASSERT_TRUE(esito.eseguita) << qPrintable(esito.passo + " " + esito.errore);
    EXPECT_EQ(esito.struttureMancanti, QStringList({"S77"}));
    EXPECT_TRUE(esito.pontiMancanti.isEmpty());
    EXPECT_EQ(MessaggioCodiciMancanti(esito), "Strutture dei solai non trovate : S77 \r\rAttenzione!\r"
                                              "I solai con le strutture sopra elencate sono stati importati senza struttura.");

    const auto id = db::LeggiRighe("SELECT ID_LOCALE FROM Locali_Gen ORDER BY PROGR", job);
    ASSERT_EQ(id.size(), 1);
    ASSERT_EQ(id[0].size(), 3);
    righeLocale(id[0][0].toLongLong(), {{"N", "M", 1, 3, 3, 3, 0}, {"OR", "S", 2, 10, 10, 10, 0}});
    righeLocale(id[0][1].toLongLong(), {{"N", "M", 1, 2.9, 2.9, 2.9, 0}});
    righeLocale(id[0][2].toLongLong(), {{"N", "M", 1, 2.9, 2.9, 2.9, 0}});
    // Zone totals: power areas 10 + 3.00 x 1, 2.75 and 2.75 = 18.5; energy areas 10 + 3.00,
    // 2.90, 2.90 = 18.8, all dispersing; gross volumes 10 x 3.00 + 10 x 2.90 + 10 x 2.90 = 88.
    EXPECT_NEAR(numero("SELECT SUPERF_DISP_NETTA FROM Zone"), 18.5, 1e-5);
    EXPECT_NEAR(numero("SELECT SUPERF_EST_LORDA FROM Zone"), 18.8, 1e-5);
    EXPECT_NEAR(numero("SELECT SUP_EST_LORDA_PR FROM Zone"), 18.8, 1e-5);
    EXPECT_NEAR(numero("SELECT VOLUME_LORDO FROM Zone"), 88, 1e-5);
}

// A job without floors: rooms, elements and zones end empty (the zones' plant rows go, the
// building's stay), and the building's totals are zero, its mean height gone (Null: no zones,
// no height), without any error.
TEST_F(Importa, AJobWithoutFloorsImportsToZeroTotals) {
    esegui("INSERT INTO Zone (ID_ZONA, NR_ZONA, TEMP_INT, VOLUME_LORDO) VALUES (1, 1, 20, 300);"
           "INSERT INTO Caldaia (ID_ZONA) VALUES (1), (-1);"
           "INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR) VALUES (7, 1, 1);"
           "INSERT INTO Volumi (NR_EDIFICIO, NR_VOLUME, TEMP_INT) VALUES (1, 1, 20);"
           "UPDATE Dati_Edificio SET VOLUME_LORDO=300, VOLUME_NETTO=240, SUPERF_PIANTA_NETTA=80, AltzMedia=3,"
           " SUPERF_EST_LORDA=120, Superf_DivOr=55 WHERE NR_EDIFICIO=1;");
    ui::UiScriptata ui;
    ui.rispondi(ui::Si);
    ASSERT_TRUE(IG_Import(job));
    EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1); // only "Importazione terminata"
    for (const char* tabella : {"Zone", "Locali_Gen", "Prospetti_Locali", "Volumi", "Descr_Prospetti", "Prospetti"})
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabella)), 0) << tabella;
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Caldaia WHERE ID_ZONA IN (0, -1)"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Caldaia"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Ris_Zone_CCR"), 12);
    EXPECT_EQ(numero("SELECT VOLUME_LORDO + VOLUME_NETTO + SUPERF_PIANTA_NETTA + SUPERF_EST_LORDA + ABS(Superf_DivOr)"
                     " FROM Dati_Edificio WHERE NR_EDIFICIO=1"),
              0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Dati_Edificio WHERE NR_EDIFICIO=1 AND AltzMedia IS NULL"), 1);
}

// "No" changes nothing; a failure at any step leaves the job as it was and names the step.
TEST_F(Importa, OneTransactionAllOrNothing) {
    catalogo(Edificio());
    disegno(DueePianiTreLocali());
    ui::UiScriptata ui;
    ui.rispondi(ui::Si);
    ASSERT_TRUE(IG_Import(job));
    const QStringList prima = fotografia();
    ASSERT_GT(prima.size(), 40);

    ui.pulisci();
    ui.rispondi(ui::No);
    EXPECT_FALSE(IG_Import(job));
    EXPECT_EQ(fotografia(), prima);
    EXPECT_EQ(ui.eventi().size(), 1); // the question only

    // Another drawing, that fails at the second room (its summer row), after a new zone and a
    // room were written; then at the elevations, after every room and zone was written.
    esegui("UPDATE bvgLocali SET ZONA = 7, TEMP_INT_BA = 99 WHERE ID = 'A';"
           "CREATE TRIGGER Guasto BEFORE INSERT ON Locali_Est WHEN NEW.TEMP_INT_BA = 99"
           " BEGIN SELECT RAISE(ABORT, 'disco pieno'); END;");
    ui.pulisci();
    ui.rispondi(ui::Si);
    EXPECT_FALSE(IG_Import(job));
    EXPECT_EQ(fotografia(), prima);
    ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    const ui::EventoUi m = ui.eventi(ui::EventoUi::Messaggio)[0];
    EXPECT_EQ(m.icona, QLatin1Char('x'));
    EXPECT_TRUE(m.testo.startsWith("Importazione non eseguita: errore durante scrittura del locale 7/1 del piano 0.\r\r"
                                   "Errore scrittura dati estivi del locale 7/1.\r"))
        << qPrintable(m.testo);
    EXPECT_TRUE(m.testo.contains("disco pieno"));
    EXPECT_TRUE(m.testo.endsWith("\r\rIl lavoro non è stato modificato."));

    esegui("DROP TRIGGER Guasto;"
           "CREATE TRIGGER Guasto BEFORE INSERT ON Prospetti WHEN NEW.TIPO_ELEMENTO = 'P'"
           " BEGIN SELECT RAISE(ABORT, 'disco pieno'); END;");
    const EsitoInputGrafico esito = ImportaInputGrafico(job);
    EXPECT_FALSE(esito.eseguita);
    EXPECT_EQ(esito.passo, "calcolo dei prospetti dell'edificio");
    EXPECT_TRUE(esito.errore.startsWith("Errore scrittura Elemento in Prospetto.\r")) << qPrintable(esito.errore);
    EXPECT_EQ(fotografia(), prima);
}

// "Annulla" of the progress at any step, from the first room to the moment before the import
// is kept, undoes everything: the job is as it was and the user is told the import was stopped.
TEST_F(Importa, CancelAtAnyStepLeavesTheJobAsItWas) {
    catalogo(Edificio());
    disegno(DueePianiTreLocali());
    ui::UiScriptata ui;
    ui.rispondi(ui::Si);
    ASSERT_TRUE(IG_Import(job));
    const QStringList prima = fotografia();
    // A changed drawing, whose import would move room "A" to a new zone 7.
    esegui("UPDATE bvgLocali SET ZONA = 7 WHERE ID = 'A'");

    // Steps the interface hears of: floor 0, the second room, floor 1, the elevations, the
    // volumes and the end (the first room of each floor is at the step of its floor).
    for (const int passo : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(passo);
        ui.pulisci();
        ui.rispondi(ui::Si);
        ui.annullaLavoroAlPasso(passo);
        EXPECT_FALSE(IG_Import(job));
        EXPECT_EQ(fotografia(), prima);
        const auto messaggi = ui.eventi(ui::EventoUi::Messaggio);
        ASSERT_EQ(messaggi.size(), 1);
        EXPECT_EQ(messaggi[0].testo, QStringLiteral("Importazione annullata\rIl lavoro non \u00e8 stato modificato."));
        EXPECT_EQ(messaggi[0].icona, QLatin1Char('i'));
        const auto lavoro = ui.eventi(ui::EventoUi::Lavoro);
        ASSERT_GE(lavoro.size(), 2);
        EXPECT_EQ(lavoro.front().dettaglio, "inizio");
        EXPECT_EQ(lavoro.front().icona, QLatin1Char('a')); // it can be stopped
        EXPECT_EQ(lavoro.back().dettaglio, "fine");
        EXPECT_EQ(lavoro.size(), passo + 2); // nothing is reported after the stop
    }

    // Not stopped, the same import goes through and the room moves.
    ui.pulisci();
    ui.rispondi(ui::Si);
    ui.annullaLavoroAlPasso(0);
    EXPECT_TRUE(IG_Import(job));
    EXPECT_NE(fotografia(), prima);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Zone WHERE NR_ZONA=7"), 1);
}
