// The building libraries behind the library browser: every query prepares against the
// installed archives, the modes of the libraries, deletions that never take a row delivered
// with the program, and the saving of window-data rows.
#include "common/QtPrint.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "shell/LibrerieEdificio.h"
#include "shell/Programma.h"
#include "shell/clsBvMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

// The sixteen libraries the query test walks through; each must be one the program manages and
// must resolve to an open archive.
const QStringList kLibrerie{"Lib_Finestre",      "PontiT_7357",    "PontiT_14683",   "ComuniU",         "Comuni",
                            "LocRiferInv",       "LocRiferEst",    "Lib_Fin_F_trasm", "Lib_Fin_F_tend", "Lib_Fin_R_schermi",
                            "Lib_Fin_R_interc",  "Lib_Fin_K_dist", "Lib_Fin_K_PT",   "Lib_Fin_K_vetri", "Lib_Fin_U_telai",
                            "Lib_Fin_Perm"};

// Opens the archives against copies of the two user archives in a temporary folder, so tests that
// insert or delete rows never touch the stage folder's files.
class Librerie : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Points PathArchUS at the stage folder's archives; the copy below reads from there, so it
        // must come before PathArchUS is moved to the temporary folder.
        app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
        for (const char* f : {"LibEdi.dat", "UsFile.dat"})
            ASSERT_TRUE(QFile::copy(app.PathArchUS + f, dir.filePath(f)));
        app.PathArchUS = dir.path() + "/";
        // App() resolves to this fixture's app from here on, so the tests reach the same
        // connections through App().conLib and App().conUsFile.
        ASSERT_TRUE(ApriArchivi(app));
    }
    void TearDown() override {
        // Closes all four archives opened in SetUp, whatever a test left them in, before the
        // temporary folder goes away with the fixture.
        for (db::Database* d : {&App().conLib, &App().conUsFile, &App().conClima, &app.Config}) db::ChiudiOggetto(*d);
    }
    // Returns the texts of r[0] from the first query result, one per returned row (one column is
    // expected); an empty result gives an empty list.
    QStringList Colonna(db::Database& d, const QString& sql) {
        QStringList valori;
        const QList<QVariantList> r = db::LeggiRighe(sql, d);
        for (int i = 0; !r.isEmpty() && i < r[0].size(); ++i) valori << db::TestoValore(r[0][i]);
        return valori;
    }

    QTemporaryDir dir;
    ui::UiScriptata ui;
    // Declared after dir, so it is destroyed before the temporary folder that holds its user
    // archives.
    clsBvMain app;
};

} // namespace

TEST_F(Librerie, EveryQueryOfEveryLibraryPreparesOnItsArchive) {
    for (const QString& nome : kLibrerie) {
        const Libreria l = DefinizioneLibreria(nome);
        EXPECT_TRUE(l.gestita) << nome.toStdString();
        ASSERT_NE(DatabaseLibreria(l), nullptr) << nome.toStdString();
        QString errore;
        // The query with no index value, as shown when the library opens.
        const db::Istruzione iniziale = SqlElementiLibreria(l, app.Config);
        // Comuni is skipped because its opening query is empty until a province is chosen.
        if (nome != "Comuni") {
            EXPECT_TRUE(db::VerificaSql(*DatabaseLibreria(l), iniziale, &errore)) << nome.toStdString() << ": " << errore.toStdString();
        }
        // The item query names the layout's columns (a layout without columns would read "*").
        const db::Istruzione scelta = SqlElementiLibreria(l, app.Config, {1, 99});
        EXPECT_FALSE(scelta.Sql().startsWith("SELECT * ")) << nome.toStdString();
        EXPECT_TRUE(db::VerificaSql(*DatabaseLibreria(l), scelta, &errore)) << nome.toStdString() << ": " << errore.toStdString();
        // Only libraries with an index layout have an index query; the ASSERT stops the test
        // before it dereferences a null archive.
        if (!l.layoutIndice.isEmpty()) {
            ASSERT_NE(DatabaseIndiceLibreria(l), nullptr);
            EXPECT_TRUE(db::VerificaSql(*DatabaseIndiceLibreria(l), SqlIndiceLibreria(l, app.Config), &errore))
                << nome.toStdString() << ": " << errore.toStdString();
        }
    }
}

TEST_F(Librerie, ModesKeysAndWhatIsShownAtOpening) {
    struct Caso { const char* nome; ModoLibreria modo; bool indice; };
    const Caso casi[] = {
        {"Lib_Finestre", ModoLibreria::SoloEliminazione, true}, {"PontiT_7357", ModoLibreria::SolaLettura, true},
        {"PontiT_14683", ModoLibreria::SolaLettura, true},      {"ComuniU", ModoLibreria::SoloEliminazione, false},
        {"Comuni", ModoLibreria::SolaLettura, true},            {"LocRiferInv", ModoLibreria::SolaLettura, false},
        {"LocRiferEst", ModoLibreria::SolaLettura, false},      {"Lib_Fin_K_PT", ModoLibreria::Modificabile, false},
    };
    for (const Caso& c : casi) {
        const Libreria l = DefinizioneLibreria(c.nome);
        EXPECT_EQ(l.modo, c.modo) << c.nome;
        // indice is true exactly when the library has an index layout.
        EXPECT_EQ(!l.layoutIndice.isEmpty(), c.indice) << c.nome;
    }
    // The climate archive's municipalities show nothing before a province is chosen.
    EXPECT_TRUE(SqlElementiLibreria(DefinizioneLibreria("Comuni"), app.Config).Sql().isEmpty());
    // An unknown table is shown read-only when the user library has it, else not at all.
    const Libreria ignota = DefinizioneLibreria("Lib_Cat_Dpr412");
    EXPECT_FALSE(ignota.gestita);
    EXPECT_EQ(ignota.modo, ModoLibreria::SolaLettura);
    // The table name is double-quoted in the query.
    EXPECT_EQ(SqlElementiLibreria(ignota, app.Config).Sql(), "SELECT * FROM \"Lib_Cat_Dpr412\"");
    // A name carrying SQL text is not a table of the user library, so no query is built and
    // nothing can run.
    EXPECT_TRUE(SqlElementiLibreria(DefinizioneLibreria("Nessuna; DROP TABLE Versione"), app.Config).Sql().isEmpty());
}

TEST_F(Librerie, WindowsAreShownBelowNumber100AtFirstAndByTheFamilyRangeAfterwards) {
    // Upd 0 marks rows delivered with the program and Upd 1 marks the user's rows; Fin values sit
    // on both sides of 100 and 300.
    ASSERT_EQ(db::EseguiScript(App().conLib, "INSERT INTO Lib_Finestre (Fin, Descrizione, Upd) VALUES "
                                         "(5, 'a', 0), (99, 'b', 0), (100, 'c', 0), (250, 'd', 1), (1000, 'e', 1);"),
              "");
    const Libreria l = DefinizioneLibreria("Lib_Finestre");
    // Reads the library's item query with the given index value and returns the first column as
    // texts.
    auto fin = [&](const QVariantList& indice) {
        QStringList v;
        const QList<QVariantList> r = db::LeggiRighe(SqlElementiLibreria(l, app.Config, indice), App().conLib);
        for (int i = 0; !r.isEmpty() && i < r[0].size(); ++i) v << db::TestoValore(r[0][i]);
        return v;
    };
    // With no index value only Fin below 100 is shown: 5 and 99, but not 100.
    EXPECT_EQ(fin({}), QStringList({"5", "99"}));
    // A family of numbers 100 to 300 compares numbers, not texts ("1000" is not between).
    EXPECT_EQ(fin({100, 300, "Famiglia"}), QStringList({"100", "250"}));
}

TEST_F(Librerie, DeletingKeepsTheDeliveredRowsAndSaysSo) {
    ASSERT_EQ(db::EseguiScript(App().conLib, "INSERT INTO Lib_Fin_K_PT (Descrizione, Val, Upd) VALUES "
                                         "('Consegnata', 1, 0), ('Mia', 2, 1), ('L''altra mia', 3, 1);"),
              "");
    const Libreria l = DefinizioneLibreria("Lib_Fin_K_PT");
    // Of the two selected rows, 'Consegnata' has Upd 0 and is counted in consegnati, not deleted;
    // 'Mia' is the one row removed.
    EsitoEliminazioneLibreria e = EliminaElementiLibreria(l, {{"Consegnata"}, {"Mia"}});
    EXPECT_EQ(e.errore, "");
    EXPECT_EQ(e.eliminati, 1);
    EXPECT_EQ(e.consegnati, 1);
    // The doubled apostrophe in the insert stores "L'altra mia", so this checks that a key holding
    // a quote still matches its row.
    e = EliminaElementiLibreria(l, {{"L'altra mia"}});
    EXPECT_EQ(e.errore, "");
    EXPECT_EQ(e.eliminati, 1);
    EXPECT_EQ(Colonna(App().conLib, "SELECT Descrizione FROM Lib_Fin_K_PT"), QStringList({"Consegnata"}));
    // Only delivered rows selected: nothing to delete, and no error either.
    e = EliminaElementiLibreria(l, {{"Consegnata"}});
    EXPECT_EQ(e.eliminati, 0);
    EXPECT_EQ(e.consegnati, 1);
    EXPECT_EQ(e.errore, "");

    // The window catalogue keeps its delivered windows too.
    ASSERT_EQ(db::EseguiScript(App().conLib, "INSERT INTO Lib_Finestre (Fin, Descrizione, Upd) VALUES (1, 'x', 0), (2, 'y', 1);"), "");
    // The window catalogue is keyed by the Fin number, not by description: Fin 1 (Upd 0) stays,
    // Fin 2 goes.
    e = EliminaElementiLibreria(DefinizioneLibreria("Lib_Finestre"), {{1}, {2}});
    EXPECT_EQ(e.eliminati, 1);
    EXPECT_EQ(e.consegnati, 1);
    EXPECT_EQ(Colonna(App().conLib, "SELECT Fin FROM Lib_Finestre"), QStringList({"1"}));

    // Read-only libraries delete nothing.
    e = EliminaElementiLibreria(DefinizioneLibreria("LocRiferInv"), {{"x"}});
    EXPECT_EQ(e.eliminati, 0);
}

TEST_F(Librerie, AUserMunicipalityIsDeletedByNameAndProvinceTogether) {
    ASSERT_EQ(db::EseguiScript(App().conUsFile, "INSERT INTO Comuni (Comune, Provincia) VALUES "
                                            "('SAN MARTINO', 'VR'), ('SAN MARTINO', 'PD'), ('L''AQUILA', 'AQ');"),
              "");
    const Libreria l = DefinizioneLibreria("ComuniU");
    // ComuniU is keyed by name and province together, so of the two "SAN MARTINO" rows only the PD
    // one is removed.
    EsitoEliminazioneLibreria e = EliminaElementiLibreria(l, {{"SAN MARTINO", "PD"}, {"L'AQUILA", "AQ"}});
    EXPECT_EQ(e.errore, "");
    EXPECT_EQ(e.eliminati, 2);
    EXPECT_EQ(Colonna(App().conUsFile, "SELECT Comune || ' ' || Provincia FROM Comuni"), QStringList({"SAN MARTINO VR"}));
    // A selection that no longer matches fails whole.
    e = EliminaElementiLibreria(l, {{"SAN MARTINO", "VR"}, {"ROMA", "RM"}});
    EXPECT_NE(e.errore, "");
    // Even the "SAN MARTINO VR" row that did match is still there: a failed selection deletes
    // nothing.
    EXPECT_EQ(Colonna(App().conUsFile, "SELECT COUNT(*) FROM Comuni"), QStringList({"1"}));
}

TEST_F(Librerie, WindowDataRowsAreAddedAsTheUsersAndOnlyTheUsersAreChanged) {
    // The delivered rows of the solar transmission factors.
    EXPECT_EQ(SalvaElementoLibreria("Lib_Fin_F_trasm", 1, "vetro singolo", 0.9), "Descrizione già inserita");
    // A new description is added as the user's row, with Upd 1 as the next query checks.
    EXPECT_EQ(SalvaElementoLibreria("Lib_Fin_F_trasm", 4, "Vetro stratificato", 0.8), "");
    EXPECT_EQ(Colonna(App().conLib, "SELECT Upd FROM Lib_Fin_F_trasm WHERE Descrizione = 'Vetro stratificato'"), QStringList({"1"}));
    // The same description with another number updates the row already saved, so the description,
    // not the number, picks the row: Val goes from 0.8 to 0.78.
    EXPECT_EQ(SalvaElementoLibreria("Lib_Fin_F_trasm", 2, "Vetro stratificato", 0.78), "");
    EXPECT_EQ(Colonna(App().conLib, "SELECT Val FROM Lib_Fin_F_trasm WHERE Descrizione = 'Vetro stratificato'"), QStringList({"0.78"}));
    // A delivered row is never changed.
    EXPECT_NE(SalvaElementoLibreria("Lib_Fin_F_trasm", 2, "Vetro singolo", 0.5), "");
    // The delivered row still holds its own value, 0.85.
    EXPECT_EQ(Colonna(App().conLib, "SELECT Val FROM Lib_Fin_F_trasm WHERE Descrizione = 'Vetro singolo'"), QStringList({"0.85"}));
    // Only the window-data tables take rows.
    EXPECT_EQ(SalvaElementoLibreria("Lib_Finestre", 1, "x", 1), "Archivio non gestito");
    EXPECT_EQ(SalvaElementoLibreria("Versione", 1, "x", 1), "Archivio non gestito");
}
