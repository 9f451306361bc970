#include "convert/VersioneLavoro.h"

#include "common/LavoroVuoto.h"
#include "common/QtPrint.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/zip/Zip.h"
#include "shell/clsBvDoc.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

class VersioneLavoroTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(test::ScompattaLavoroVuoto(dir.path()));
        doc.NomeTemp = dir.path();
        ASSERT_TRUE(doc.OpenDB());
    }
    db::Database& lavoro() { return *doc.Conn(); }
    void esegui(const QString& sql) { ASSERT_EQ(db::EseguiComando(lavoro(), sql, 0), ""); }
    double release() { return db::LeggiNumero(lavoro(), "SELECT Release FROM Calcoli"); }

    QTemporaryDir dir;
    ui::UiScriptata ui;
    clsBvDoc doc;
};

TEST_F(VersioneLavoroTest, CurrentReleaseRunsOnlyTheRepair) {
    esegui("INSERT INTO Zone (ID_ZONA, NR_Edificio) VALUES (1, 0)");
    esegui("INSERT INTO Zone (ID_ZONA, NR_Edificio) VALUES (2, 2)");
    EXPECT_TRUE(VersioneLavoro(doc));
    EXPECT_TRUE(ui.eventi().isEmpty());
    EXPECT_EQ(db::LeggiNumero(lavoro(), "SELECT COUNT(*) FROM Zone WHERE NR_Edificio=1"), 2.0);
}

TEST_F(VersioneLavoroTest, WrongReleaseIsRefusedAndOffersTheUpdatePage) {
    for (int r : {4, 11, 69, 84}) {
        esegui(QStringLiteral("UPDATE Calcoli SET Release=%1").arg(r));
        ui.pulisci();
        ui.rispondi(ui::Ok);
        bool pagina = false;
        EXPECT_FALSE(VersioneLavoro(doc, [&] { pagina = true; }));
        EXPECT_TRUE(pagina);
        ASSERT_EQ(ui.eventi(ui::EventoUi::Domanda).size(), 1);
        EXPECT_EQ(ui.eventi(ui::EventoUi::Domanda)[0].testo,
                  QStringLiteral("Versione errata del file del lavoro:\r\r- il programma attualmente installato apre lavori "
                                 "della versione 83\r- il lavoro corrente è invece della versione %1\r\r"
                                 "Verificare la disponibilità di aggiornamenti?").arg(r));
    }
}

TEST_F(VersioneLavoroTest, StepAndStampAreOneChange) {
    esegui("UPDATE Calcoli SET Release=74");
    int chiamate = 0;
    const std::vector<PassoRilascio> passi{
        {74, 75, [&](db::Database& d) { ++chiamate; return db::EseguiComando(d, "UPDATE Calcoli SET INDIRIZZO='via Roma'", 1); }},
        {75, 76, [&](db::Database& d) {
             ++chiamate;
             db::EseguiComando(d, "UPDATE Calcoli SET COMMITTENTE='parziale'", 1);
             return QStringLiteral("campo mancante");
         }},
    };
    EXPECT_FALSE(VersioneLavoro(doc, {}, passi));
    EXPECT_EQ(chiamate, 2);
    // The first step is in the job with its stamp; the failed one left nothing behind.
    EXPECT_EQ(release(), 75.0);
    EXPECT_EQ(db::LeggiValore(lavoro(), "SELECT INDIRIZZO FROM Calcoli").toString(), "via Roma");
    EXPECT_EQ(db::LeggiValore(lavoro(), "SELECT COMMITTENTE FROM Calcoli").toString(), "");
    ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio)[0].testo.startsWith(
        "Aggiornamento del lavoro dalla versione 75 alla versione 76 non riuscito:\r\ncampo mancante"));
}

TEST_F(VersioneLavoroTest, ReleaseNineAsksUnlessTheJobIsNew) {
    esegui("UPDATE Calcoli SET Release=9");
    const auto fatto = [](db::Database&) { return QString(); };
    std::vector<PassoRilascio> passi;
    const int catena[] = {9, 10, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83};
    for (size_t i = 0; i + 1 < std::size(catena); ++i) passi.push_back({catena[i], catena[i + 1], fatto});

    ui.rispondi(ui::No);
    EXPECT_FALSE(VersioneLavoro(doc, {}, passi));
    EXPECT_TRUE(ui.mostrato("Vuoi proseguire comunque? "));
    EXPECT_EQ(release(), 9.0);

    doc.Nuovo = true;
    ui.pulisci();
    EXPECT_TRUE(VersioneLavoro(doc, {}, passi));
    EXPECT_TRUE(ui.eventi().isEmpty());
    EXPECT_EQ(release(), 83.0);
}

namespace {

// Steps 80 to 83 that note their run in the job and count themselves.
std::vector<PassoRilascio> PassiContati(int& chiamate) {
    std::vector<PassoRilascio> passi;
    for (const auto& [da, a] : std::vector<std::pair<int, int>>{{80, 81}, {81, 82}, {82, 83}})
        passi.push_back({da, a, [&chiamate, da = da](db::Database& d) {
                             ++chiamate;
                             return db::EseguiComando(d, db::Istruzione("UPDATE Calcoli SET INDIRIZZO=INDIRIZZO || ?", {QString::number(da)}), 1);
                         }});
    return passi;
}

QList<ui::EventoUi> Passi(const ui::UiScriptata& ui) {
    QList<ui::EventoUi> p;
    for (const ui::EventoUi& e : ui.eventi(ui::EventoUi::Lavoro))
        if (e.dettaglio == QLatin1String("passo")) p << e;
    return p;
}

} // namespace

// The upgrade shows its progress: one step of a total of three per release, with its text,
// which can be stopped; a job at the current release shows none.
TEST_F(VersioneLavoroTest, UpgradeShowsEachReleaseStepAsProgress) {
    esegui("UPDATE Calcoli SET Release=80, INDIRIZZO=''");
    int chiamate = 0;
    ASSERT_TRUE(VersioneLavoro(doc, {}, PassiContati(chiamate)));
    EXPECT_EQ(chiamate, 3);
    EXPECT_EQ(release(), 83.0);
    const QList<ui::EventoUi> lavoro = ui.eventi(ui::EventoUi::Lavoro);
    ASSERT_FALSE(lavoro.isEmpty());
    EXPECT_EQ(lavoro.first().dettaglio, "inizio");
    EXPECT_EQ(lavoro.first().testo, "Aggiornamento del lavoro in corso...");
    EXPECT_EQ(lavoro.first().numero, 3);
    EXPECT_EQ(lavoro.first().icona, QLatin1Char('a'));
    EXPECT_EQ(lavoro.last().dettaglio, "fine");
    const QList<ui::EventoUi> p = Passi(ui);
    ASSERT_EQ(p.size(), 4);
    const char* testi[] = {"Aggiornamento del lavoro dalla versione 80 alla versione 81",
                           "Aggiornamento del lavoro dalla versione 81 alla versione 82",
                           "Aggiornamento del lavoro dalla versione 82 alla versione 83", ""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i].numero, i);
        EXPECT_EQ(p[i].testo, QString::fromUtf8(testi[i]));
    }
    EXPECT_TRUE(ui.eventi().isEmpty());

    ui.pulisci();
    EXPECT_TRUE(VersioneLavoro(doc, {}, PassiContati(chiamate)));
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Lavoro).isEmpty());
}

// "Annulla" stops the chain before the next step, at any step and after the last: no further
// step runs, each step done is whole with its stamp (in the working copy, which the refused
// opening discards), the job is refused and the user is told, with no error.
TEST_F(VersioneLavoroTest, StoppedUpgradeRunsNoFurtherStepAndRefusesTheJob) {
    struct Caso {
        int alPasso;       // the reported step at which "Annulla" is pressed
        int chiamate;      // steps run
        double release;    // release stamped in the working copy
        const char* segni; // what the steps run wrote
    };
    const Caso casi[] = {{1, 0, 80, ""}, {2, 1, 81, "80"}, {3, 2, 82, "8081"}, {4, 3, 83, "808182"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.alPasso);
        esegui("UPDATE Calcoli SET Release=80, INDIRIZZO=''");
        ui.pulisci();
        ui.annullaLavoroAlPasso(c.alPasso);
        int chiamate = 0;
        bool pagina = false;
        EXPECT_FALSE(VersioneLavoro(doc, [&] { pagina = true; }, PassiContati(chiamate)));
        EXPECT_EQ(chiamate, c.chiamate);
        EXPECT_EQ(release(), c.release);
        EXPECT_EQ(db::LeggiValore(lavoro(), "SELECT INDIRIZZO FROM Calcoli").toString(), QString::fromUtf8(c.segni));
        EXPECT_FALSE(pagina);
        ASSERT_EQ(ui.eventi().size(), 1);
        EXPECT_EQ(ui.eventi()[0].tipo, ui::EventoUi::Messaggio);
        EXPECT_EQ(ui.eventi()[0].testo, "Aggiornamento annullato\rIl lavoro non è stato modificato.");
        EXPECT_EQ(ui.eventi()[0].icona, QLatin1Char('i'));
        EXPECT_EQ(Passi(ui).size(), c.alPasso);
        EXPECT_EQ(ui.eventi(ui::EventoUi::Lavoro).last().dettaglio, "fine");
    }
}

TEST_F(VersioneLavoroTest, RepairRenumbersBrokenElevationGroupsWithoutLosingRows) {
    // Room 1: rows 1, 2, 4 (a gap); room 2: rows 2, 3 (no first row); room 3: sound.
    for (const auto& [locale, progr] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 4}, {2, 2}, {2, 3}, {3, 1}, {3, 2}})
        esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR) VALUES (%1, %2)").arg(locale).arg(progr));
    PatchDB(lavoro());
    const auto righe = db::LeggiRighe("SELECT ID_LOCALE, PROGR FROM Prospetti_Locali ORDER BY ID_LOCALE, PROGR", lavoro());
    ASSERT_EQ(righe.size(), 2);
    QStringList visti;
    for (int i = 0; i < righe[0].size(); ++i) visti << righe[0][i].toString() + ":" + righe[1][i].toString();
    EXPECT_EQ(visti.join(' '), "1:1 1:2 1:3 2:1 2:2 3:1 3:2");
}

TEST_F(VersioneLavoroTest, AggiungiCampoOnlyWhenMissing) {
    EXPECT_TRUE(AggiungiCampo(lavoro(), "Calcoli", "NuovoCampo", db::dbText, 20, QString(), true, false, false));
    EXPECT_FALSE(AggiungiCampo(lavoro(), "Calcoli", "NuovoCampo", db::dbText, 20, QString(), true, false, false));
    EXPECT_TRUE(AggiungiCampo(lavoro(), "TabellaNuova", "ID", db::dbLong, 0, 0, true, false, true));
    const auto campo = lavoro().Campo("TabellaNuova", "ID");
    ASSERT_TRUE(campo.has_value());
    EXPECT_TRUE(campo->autonumerazione);
}

// A numbering key added to a table that already holds rows: the rows keep their values and
// are numbered in their stored order, new rows continue the numbering, the table's own
// checks, indexes and the views over it still work, and the old primary key stays unique.
TEST_F(VersioneLavoroTest, AggiungiCampoKeyOnExistingTable) {
    esegui("CREATE TABLE TubiProva (Descr TEXT(50) COLLATE NOCASE CHECK (Descr <> ''), Diametro FLOAT DEFAULT 0,"
           " Tipo TEXT(5) COLLATE NOCASE, PRIMARY KEY (Descr, Tipo))");
    esegui("CREATE INDEX TubiProva_Diametro ON TubiProva (Diametro)");
    esegui("CREATE VIEW TubiProvaGrandi AS SELECT Descr FROM TubiProva WHERE Diametro > 20");
    esegui("INSERT INTO TubiProva (Descr, Diametro, Tipo) VALUES ('Rame', 18, 'R'), ('Acciaio', 25.5, 'A'), ('Multistrato', 32, 'M')");

    EXPECT_TRUE(AggiungiCampo(lavoro(), "TubiProva", "ID_TUBO", db::dbLong, 0, 0, true, false, true));
    const auto t = lavoro().Tabella("TubiProva");
    ASSERT_TRUE(t.has_value());
    ASSERT_EQ(t->campi.size(), 4);
    EXPECT_EQ(t->campi.last().nome, "ID_TUBO"); // appended, as a new field is
    EXPECT_TRUE(t->campi.last().autonumerazione);
    EXPECT_FALSE(t->campo("Descr")->lunghezzaZero);

    const auto righe = db::LeggiRighe("SELECT ID_TUBO, Descr, Diametro FROM TubiProva ORDER BY ID_TUBO", lavoro());
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0], (QVariantList{1, 2, 3}));
    EXPECT_EQ(righe[1], (QVariantList{"Rame", "Acciaio", "Multistrato"}));
    EXPECT_EQ(righe[2], (QVariantList{18.0, 25.5, 32.0}));
    esegui("INSERT INTO TubiProva (Descr, Diametro, Tipo) VALUES ('PVC', 40, 'P')");
    EXPECT_EQ(db::LeggiNumero(lavoro(), "SELECT ID_TUBO FROM TubiProva WHERE Descr='PVC'"), 4.0);
    EXPECT_NE(db::EseguiComando(lavoro(), "INSERT INTO TubiProva (Descr, Tipo) VALUES ('rame', 'R')", 0), "");
    EXPECT_NE(db::EseguiComando(lavoro(), "INSERT INTO TubiProva (Descr, Tipo) VALUES ('', 'X')", 0), "");
    EXPECT_EQ(db::LeggiNumero(lavoro(), "SELECT COUNT(*) FROM sqlite_schema WHERE name='TubiProva_Diametro'"), 1.0);
    EXPECT_EQ(db::LeggiNumero(lavoro(), "SELECT COUNT(*) FROM TubiProvaGrandi"), 3.0);

    // The same name again, or a second numbering key: nothing changes.
    EXPECT_FALSE(AggiungiCampo(lavoro(), "TubiProva", "ID_TUBO", db::dbLong, 0, 0, true, false, true));
    EXPECT_FALSE(AggiungiCampo(lavoro(), "TubiProva", "ALTRO_ID", db::dbLong, 0, 0, true, false, true));
    EXPECT_EQ(lavoro().Tabella("TubiProva")->campi.size(), 4);
}

// A field of that name already there keeps its type.
TEST_F(VersioneLavoroTest, AggiungiCampoKeepsAnExistingField) {
    esegui("CREATE TABLE CampiProva (Nome TEXT(10))");
    EXPECT_FALSE(AggiungiCampo(lavoro(), "CampiProva", "Nome", db::dbLong, 0, 0, true, false, false));
    EXPECT_EQ(lavoro().Campo("CampiProva", "Nome")->tipo, db::dbText);
    EXPECT_EQ(lavoro().Campo("CampiProva", "Nome")->dimensione, 10);
}

// Every text and memo field takes the empty text afterwards; the defaults '' , "" and " "
// become the empty text, any other default stays; the rows stay.
TEST_F(VersioneLavoroTest, ZeroLenPropDefAllowsTheEmptyText) {
    esegui("CREATE TABLE RT_Prova (A TEXT(10) COLLATE NOCASE CHECK (A <> ''), B LONGTEXT DEFAULT '\"\"',"
           " C TEXT(5) DEFAULT '\" \"', D TEXT(5) DEFAULT '''''', E TEXT(5) DEFAULT 'x', F FLOAT DEFAULT 2,"
           " G TEXT(5) DEFAULT ' ', H TEXT(5), CONSTRAINT NonVuoto CHECK (\"H\" <> ''))");
    esegui("INSERT INTO RT_Prova (A, H) VALUES ('uno', 'due')");
    auto campo = [&](const char* n) { return *lavoro().Campo("RT_Prova", n); };
    ASSERT_FALSE(campo("A").lunghezzaZero);
    ASSERT_FALSE(campo("H").lunghezzaZero);
    ASSERT_EQ(campo("B").predefinito.toString(), "\"\"");
    ASSERT_EQ(campo("D").predefinito.toString(), "''");

    EXPECT_EQ(ZeroLenPropDef(lavoro(), "RT_Prova"), "");
    for (const char* n : {"A", "B", "C", "D", "E", "G", "H"}) EXPECT_TRUE(campo(n).lunghezzaZero) << n;
    for (const char* n : {"B", "C", "D"}) {
        EXPECT_TRUE(campo(n).predefinito.isValid()) << n;
        EXPECT_EQ(campo(n).predefinito.toString(), "") << n;
    }
    EXPECT_EQ(campo("E").predefinito.toString(), "x");
    EXPECT_EQ(campo("F").predefinito.toDouble(), 2.0);
    EXPECT_EQ(campo("G").predefinito.toString(), " "); // a blank without quotes is not one of them
    EXPECT_EQ(db::LeggiValore(lavoro(), "SELECT A || '/' || H FROM RT_Prova").toString(), "uno/due");
    esegui("INSERT INTO RT_Prova (A, H) VALUES ('', '')");
    EXPECT_EQ(db::LeggiValore(lavoro(), "SELECT B || '|' || C || '|' || D FROM RT_Prova WHERE A=''").toString(), "||");

    // A table with nothing to change is left as it is.
    const QString prima = db::LeggiValore(lavoro(), "SELECT sql FROM sqlite_schema WHERE name='RT_Prova'").toString();
    EXPECT_EQ(ZeroLenPropDef(lavoro(), "RT_Prova"), "");
    EXPECT_EQ(db::LeggiValore(lavoro(), "SELECT sql FROM sqlite_schema WHERE name='RT_Prova'").toString(), prima);
    EXPECT_NE(ZeroLenPropDef(lavoro(), "NessunaTabella"), "");
}
