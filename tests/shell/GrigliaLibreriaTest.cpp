// The grid's column rows made from its query, the one-time refresh of the user library's maker
// rows, and the grid check that no handler asks.
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"

#include "common/QtPrint.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {
// Reads a file from the source tree as UTF-8. It returns an empty string when the file cannot be
// opened.
QString Script(const char* percorso) {
    QFile f(QStringLiteral(BV_SOURCE_DIR) + QLatin1Char('/') + QString::fromLatin1(percorso));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
// A failed ASSERT here leaves only this helper; the calling test goes on running.
void ScriviFile(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}
} // namespace

// LeggiRighe returns one list per selected field, each holding that field's values row by row.
// Here that is 13 field lists, each with 2 grid rows, so the index is righe[field][row].
TEST(NewGrid, OneColumnRowPerFieldOfTheGridsQuery) {
    db::Database config, lavoro;
    ASSERT_EQ(db::CreaDatabase(config, ":memory:"), 0);
    ASSERT_EQ(db::CreaDatabase(lavoro, ":memory:"), 0);
    ASSERT_EQ(db::EseguiScript(config, Script("data/archivi/BvCfg410/01_navigazione.sql")), "");
    // The doubled quote stores the name Sant'Elia. Rotta's source names a table that the work
    // database lacks, and Vuota has a NULL source.
    ASSERT_EQ(db::EseguiScript(config, "INSERT INTO Grid (Grid, Source) VALUES ('Sant''Elia', 'Materiali');"
                                       "INSERT INTO Grid (Grid, Source) VALUES ('Rotta', 'Mancante');"
                                       "INSERT INTO Grid (Grid, Source) VALUES ('Vuota', NULL);"),
              "");
    // The table has no rows, so the columns' types can only come from their declared types.
    ASSERT_EQ(db::EseguiScript(lavoro, "CREATE TABLE Materiali (Nome TEXT(50) COLLATE NOCASE, Lambda FLOAT)"), "");

    // Reads the grid's Source from config, queries it in lavoro, and writes one GridCols row per
    // field into config.
    clsBvMain::NewGrid("Sant'Elia", lavoro, config);
    const auto righe = db::LeggiRighe("SELECT Grid, Pos, Layout, Campo, Formato, Larghezza, Visibile, Caption, Tipo,"
                                      " Attr1, Attr2, Attr3, Attr4 FROM GridCols ORDER BY Pos",
                                      config);
    ASSERT_EQ(righe.size(), 13);
    // Fields in order: 0 Grid, 1 Pos, 2 Layout, 3 Campo, 4 Formato, 5 Larghezza, 6 Visibile, 7
    // Caption, 8 Tipo, 9 to 12 Attr1 to Attr4.
    ASSERT_EQ(righe[0].size(), 2);
    // The text field: position 10, width 30, type T; the number: position 20, width 8, type N.
    EXPECT_EQ(righe[0][0].toString(), "Sant'Elia");
    // Layout holds the grid's own name, the same as Grid.
    EXPECT_EQ(righe[2][0].toString(), "Sant'Elia");
    EXPECT_EQ(righe[1][0].toInt(), 10);
    EXPECT_EQ(righe[1][1].toInt(), 20);
    EXPECT_EQ(righe[3][0].toString(), "Nome");
    EXPECT_EQ(righe[3][1].toString(), "Lambda");
    EXPECT_EQ(righe[7][0].toString(), "Nome");
    EXPECT_EQ(righe[7][1].toString(), "Lambda");
    EXPECT_EQ(righe[5][0].toInt(), 30);
    EXPECT_EQ(righe[5][1].toInt(), 8);
    EXPECT_EQ(righe[8][0].toString(), "T");
    EXPECT_EQ(righe[8][1].toString(), "N");
    // Both columns are visible (1). Formato and Attr1 to Attr4 stay NULL.
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(righe[6][r].toInt(), 1);
        for (int f : {4, 9, 10, 11, 12}) EXPECT_TRUE(righe[f][r].isNull()) << f;
    }

    // Made again: the positions are taken, nothing more is written and nothing is said.
    ui::UiScriptata schermo;
    // The scripted screen exists from here on, so any message shown by the following calls would
    // be recorded.
    clsBvMain::NewGrid("Sant'Elia", lavoro, config);
    // A grid whose query fails, one without source and one unknown write nothing.
    clsBvMain::NewGrid("Rotta", lavoro, config);
    clsBvMain::NewGrid("Vuota", lavoro, config);
    clsBvMain::NewGrid("Nessuna", lavoro, config);
    // Still 2 rows: repeating the grid and the three failing grids added nothing.
    EXPECT_EQ(db::LeggiValore(config, "SELECT COUNT(*) FROM GridCols").toInt(), 2);
    EXPECT_TRUE(schermo.messaggi().isEmpty());
}

// The field type of columns the archives' type names do not describe: expressions, types of
// another database's vocabulary, columns of a subquery, and the first row that decides an
// expression.
TEST(NewGrid, TextOrNumberOfExpressionsAndForeignTypes) {
    db::Database config, lavoro;
    ASSERT_EQ(db::CreaDatabase(config, ":memory:"), 0);
    ASSERT_EQ(db::CreaDatabase(lavoro, ":memory:"), 0);
    ASSERT_EQ(db::EseguiScript(config, Script("data/archivi/BvCfg410/01_navigazione.sql")), "");
    ASSERT_EQ(db::EseguiScript(config,
                               "INSERT INTO Grid (Grid, Source) VALUES ('Calcolata', "
                               "'(SELECT Nome || '' ('' || Lambda || '')'' AS Etichetta, Lambda * 2 AS Doppio, Nome,"
                               " NULL AS Niente FROM Materiali) AS M');"
                               "INSERT INTO Grid (Grid, Source) VALUES ('Estranea', 'Altri');"
                               "INSERT INTO Grid (Grid, Source) VALUES ('SenzaRighe', '(SELECT ''x'' AS Sigla FROM Vuota) AS V');"
                               "INSERT INTO Grid (Grid, Source) VALUES ('Due', 'Materiali; DELETE FROM Materiali');"),
              "");
    ASSERT_EQ(db::EseguiScript(lavoro, "CREATE TABLE Materiali (Nome TEXT(50), Lambda FLOAT);"
                                       "INSERT INTO Materiali VALUES ('Laterizio', 0.36);"
                                       "CREATE TABLE Altri (Sigla VARCHAR(10), Conta BIGINT, Note CLOB, Peso REAL,"
                                       " Punto CHARINT);"
                                       "CREATE TABLE Vuota (X INTEGER);"),
              "");

    // Calcolata's source is a subquery with an alias. Estranea uses type names that are not among
    // the archives' own. SenzaRighe's subquery returns no rows. Due's source carries a second
    // statement.
    clsBvMain::NewGrid("Calcolata", lavoro, config);
    clsBvMain::NewGrid("Estranea", lavoro, config);
    clsBvMain::NewGrid("SenzaRighe", lavoro, config);
    clsBvMain::NewGrid("Due", lavoro, config);

    struct Caso {
        const char* griglia;
        int pos;
        const char* campo;
        int larghezza;
        const char* tipo;
    };
    // Each case gives a field's expected position, width and type. T columns are 30 wide and N
    // columns are 8 wide. Positions go up by 10 per field within a grid.
    const Caso casi[] = {
        {"Calcolata", 10, "Etichetta", 30, "T"}, // a concatenation: its first value is a text
        {"Calcolata", 20, "Doppio", 8, "N"},
        {"Calcolata", 30, "Nome", 30, "T"},      // the table's TEXT(50) seen through the subquery
        {"Calcolata", 40, "Niente", 8, "N"},     // Null tells nothing: a number
        {"Estranea", 10, "Sigla", 30, "T"},      // SQLite's own rule: CHAR, CLOB, TEXT are text
        {"Estranea", 20, "Conta", 8, "N"},
        {"Estranea", 30, "Note", 30, "T"},
        {"Estranea", 40, "Peso", 8, "N"},
        {"Estranea", 50, "Punto", 8, "N"},       // INT first, as SQLite reads it
        {"SenzaRighe", 10, "Sigla", 8, "N"},     // no row to tell what the expression holds
    };
    const auto righe = db::LeggiRighe("SELECT Grid, Pos, Campo, Larghezza, Tipo, Caption FROM GridCols ORDER BY Grid, Pos", config);
    // Six selected fields. The row count equals the number of cases, which holds only if Due wrote
    // no rows.
    ASSERT_EQ(righe.size(), 6);
    ASSERT_EQ(righe[0].size(), static_cast<qsizetype>(std::size(casi)));
    // Sorted as the rows are read: Calcolata, Estranea, SenzaRighe.
    for (qsizetype i = 0; i < righe[0].size(); ++i) {
        const Caso& c = casi[i];
        EXPECT_EQ(righe[0][i].toString(), QString::fromLatin1(c.griglia)) << i;
        EXPECT_EQ(righe[1][i].toInt(), c.pos) << i;
        EXPECT_EQ(righe[2][i].toString(), QString::fromLatin1(c.campo)) << i;
        // Caption is expected to repeat the field name.
        EXPECT_EQ(righe[5][i].toString(), QString::fromLatin1(c.campo)) << i;
        EXPECT_EQ(righe[3][i].toInt(), c.larghezza) << c.campo;
        EXPECT_EQ(righe[4][i].toString(), QString::fromLatin1(c.tipo)) << c.campo;
    }
    // A Source carrying a second statement is refused whole: nothing written, nothing deleted.
    EXPECT_EQ(db::LeggiValore(lavoro, "SELECT COUNT(*) FROM Materiali").toInt(), 1);
}

TEST(ConsentiGriglia3, AlwaysFalseWithAnEmptyText) {
    QString testo = "resto";
    // The call is made with a null first argument. It must still clear the text passed by
    // reference and return false.
    EXPECT_FALSE(ConsentiGriglia3(nullptr, "Z-Zone", "Nome", testo));
    EXPECT_EQ(testo, "");
}

class AggiornaLibreria : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(db::CreaDatabase(lib, dir.filePath("BvLib.dat")), 0);
        ASSERT_EQ(db::EseguiScript(lib, Script("data/archivi/LibEdi/01_tabelle.sql")), "");
        ASSERT_EQ(db::EseguiScript(lib, Script("data/archivi/LibEdi/02_righe.sql")), "");
        // A library of an earlier release: its shading tables, maker rows changed since, a
        // user's own row (Upd 1) that the refresh keeps.
        ASSERT_EQ(db::EseguiScript(lib, "CREATE TABLE Lib_Ombr_Ostr (X INTEGER);"
                                        "CREATE TABLE Lib_Ombr_Oriz (X INTEGER);"
                                        "CREATE TABLE Lib_Ombr_Vert (X INTEGER);"
                                        "UPDATE Lib_Cat_Dpr412 SET APPORTI_M2=99;"
                                        "UPDATE Lib_Fin_F_trasm SET Val=0.1;"
                                        "INSERT INTO Lib_Fin_F_tend (Descrizione, Val, Upd) VALUES ('Vecchia', 0.3, 0);"
                                        "INSERT INTO Lib_Fin_F_tend (Descrizione, Val, Upd) VALUES ('Mia tenda', 0.4, 1);"),
                  "");
    }
    QVariant valore(const QString& sql) { return db::LeggiValore(lib, sql); }
    bool esiste(const char* nome) { return QFile::exists(dir.filePath(QString::fromLatin1(nome))); }

    // Members are destroyed in reverse declaration order, so lib goes before the folder holding
    // its file is removed.
    QTemporaryDir dir;
    db::Database lib;
    // Records every message the refresh shows during a test.
    ui::UiScriptata schermo;
};

TEST_F(AggiornaLibreria, NothingWithoutTheNewFileOrWithTheInputFileThere) {
    // No Combo_CF.new exists yet, so this call must change nothing.
    AggiornaDatiLibreria(lib, dir.path());
    ScriviFile(dir.filePath("Combo_CF.new"), "0.55Tenda nuova\n");
    ScriviFile(dir.filePath("Combo_CF.inp"), "0.65Tenda in corso\n");
    // With Combo_CF.inp present, the refresh is skipped again. Both files stay, and the values set
    // in SetUp are untouched.
    AggiornaDatiLibreria(lib, dir.path());
    EXPECT_TRUE(esiste("Combo_CF.new"));
    EXPECT_TRUE(esiste("Combo_CF.inp"));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Lib_Fin_F_tend").toInt(), 2);
    EXPECT_DOUBLE_EQ(valore("SELECT Val FROM Lib_Fin_F_trasm WHERE Descrizione='Vetro singolo'").toDouble(), 0.1);
    EXPECT_EQ(valore("SELECT APPORTI_M2 FROM Lib_Cat_Dpr412 WHERE CATEGORIA='E.8'").toInt(), 99);
    EXPECT_TRUE(db::EsisteElemento(lib, "Lib_Ombr_Ostr"));
    EXPECT_TRUE(schermo.messaggi().isEmpty());
}

TEST_F(AggiornaLibreria, RefreshesTheMakersRowsOnceFromTheNewFile) {
    // Value in the first 4 characters, the description after them; CR LF line ends.
    ScriviFile(dir.filePath("Combo_CF.new"), "0.55Tenda chiara\r\n0.25Tenda dell'ospite\r\n");
    // Running the refresh consumes both Combo_CF.new and Combo_CF.inp.
    AggiornaDatiLibreria(lib, dir.path());
    EXPECT_TRUE(schermo.messaggi().isEmpty()) << schermo.messaggi().join("|").toStdString();
    EXPECT_FALSE(esiste("Combo_CF.new"));
    EXPECT_FALSE(esiste("Combo_CF.inp"));

    const auto tende = db::LeggiRighe("SELECT Descrizione, Val, Upd FROM Lib_Fin_F_tend ORDER BY Val", lib);
    ASSERT_EQ(tende.size(), 3);
    // Ordered by Val: 0.25 for the guest's curtain, 0.4 for the user's row, 0.55 for the light
    // one. The maker's old Vecchia row is gone, replaced by the two lines of the file.
    EXPECT_EQ(tende[0], (QVariantList{"Tenda dell'ospite", "Mia tenda", "Tenda chiara"}));
    EXPECT_DOUBLE_EQ(tende[1][0].toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(tende[1][2].toDouble(), 0.55);
    // Upd of the middle row: the user's own row survives the refresh.
    EXPECT_EQ(tende[2][1].toInt(), 1);

    const auto vetri = db::LeggiRighe("SELECT Descrizione, Val FROM Lib_Fin_F_trasm WHERE Upd=0 ORDER BY Descrizione", lib);
    ASSERT_EQ(vetri.size(), 2);
    // Six maker glass rows. Their values are rewritten, replacing the 0.1 that SetUp gave to all
    // of them.
    ASSERT_EQ(vetri[0].size(), 6);
    const QList<std::pair<QString, double>> attesi = {
        {"Doppia finestra", 0.75}, {"Doppio vetro normale", 0.75}, {"Doppio vetro rivestimento basso-emissivo", 0.67},
        {"Triplo vetro normale", 0.70}, {"Triplo vetro rivestimento basso-emissivo", 0.50}, {"Vetro singolo", 0.85}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(vetri[0][i].toString(), attesi[i].first);
        EXPECT_DOUBLE_EQ(vetri[1][i].toDouble(), attesi[i].second);
    }
    // The earlier release's shading tables are dropped.
    for (const char* t : {"Lib_Ombr_Ostr", "Lib_Ombr_Oriz", "Lib_Ombr_Vert"}) EXPECT_FALSE(db::EsisteElemento(lib, t)) << t;

    struct Caso { const char* categoria; int apporti; };
    // Only the listed categories are rewritten. E.2 keeps the 99 that SetUp gave it.
    const Caso casi[] = {{"E.1 (1)", 0}, {"E.1 (1)*", 0}, {"E.1 (2)", 0}, {"E.1 (3)", 6}, {"E.3", 8},
                         {"E.4 (3)", 10}, {"E.6 (1)", 10}, {"E.6 (2)", 5}, {"E.8", 6}, {"E.2", 99}};
    for (const Caso& c : casi)
        EXPECT_EQ(db::LeggiValore(lib, db::Istruzione("SELECT APPORTI_M2 FROM Lib_Cat_Dpr412 WHERE CATEGORIA=?",
                                                       {QString::fromLatin1(c.categoria)}))
                      .toInt(),
                  c.apporti)
            << c.categoria;

    // Once: the new file is gone, a second call does nothing.
    ASSERT_EQ(db::EseguiScript(lib, "UPDATE Lib_Cat_Dpr412 SET APPORTI_M2=42"), "");
    // The new file was removed by the first refresh, so this call leaves the 42 in place.
    AggiornaDatiLibreria(lib, dir.path());
    EXPECT_EQ(valore("SELECT APPORTI_M2 FROM Lib_Cat_Dpr412 WHERE CATEGORIA='E.8'").toInt(), 42);
}

TEST_F(AggiornaLibreria, AFailingStatementIsShownAndTheRestDone) {
    // The user's own "Vetro singolo" (Upd 1) holds the description the maker's row needs, and
    // one line of the file has no number for its value.
    ASSERT_EQ(db::EseguiScript(lib, "DELETE FROM Lib_Fin_F_trasm WHERE Descrizione='Vetro singolo';"
                                    "INSERT INTO Lib_Fin_F_trasm (Descrizione, Val, Upd) VALUES ('Vetro singolo', 0.9, 1);"),
              "");
    // "abcd" cannot be read as a number, so that line's insert fails. The line after it is still
    // loaded.
    ScriviFile(dir.filePath("Combo_CF.new"), "abcdTenda senza numero\n0.55Tenda chiara\n");
    AggiornaDatiLibreria(lib, dir.path());

    const QList<ui::EventoUi> errori = schermo.eventi(ui::EventoUi::Messaggio);
    // Exactly two error messages with the 'x' icon are expected: first the bad curtain line, then
    // the glass row that clashes with the user's own description.
    ASSERT_EQ(errori.size(), 2) << schermo.messaggi().join("|").toStdString();
    for (const ui::EventoUi& e : errori) EXPECT_EQ(e.icona, QLatin1Char('x'));
    EXPECT_TRUE(errori[0].testo.contains("Tenda senza numero")) << errori[0].testo.toStdString();
    EXPECT_TRUE(errori[1].testo.contains("Vetro singolo")) << errori[1].testo.toStdString();
    // Everything else was done.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Lib_Fin_F_tend WHERE Upd=0").toInt(), 1);
    // Five of the six maker glass rows go in; the sixth, Vetro singolo, fails.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Lib_Fin_F_trasm WHERE Upd=0").toInt(), 5);
    // The user's Vetro singolo row keeps its 0.9.
    EXPECT_DOUBLE_EQ(valore("SELECT Val FROM Lib_Fin_F_trasm WHERE Descrizione='Vetro singolo'").toDouble(), 0.9);
    EXPECT_FALSE(db::EsisteElemento(lib, "Lib_Ombr_Vert"));
    EXPECT_EQ(valore("SELECT APPORTI_M2 FROM Lib_Cat_Dpr412 WHERE CATEGORIA='E.6 (2)'").toInt(), 5);
}
