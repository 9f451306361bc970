// The navigation of the certification program's job window as logic: node keys, the state of
// a node's commands, the commands of the list keys, the lists of certificate rows, and the
// configuration archive's rows for the window as the install ships them.
#include "certification/ComandiCertificazione.h"
#include "platform/db/Db.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace bv;
using namespace bv::certificazione;

namespace {

struct CasoChiave {
    const char* chiave;
    const char* risultato;
    const char* nodo;
    const char* record;
};

TEST(ChiaviNodoCertificazione, DropTheLevelPrefixAndSplitTheRecordPart) {
    const CasoChiave casi[] = {
        {"Certif", "Certif", "Certif", ""},
        {"2>Certif\\7", "Certif\\7", "Certif", "7"},
        {"Certif\\7\\b", "Certif\\7\\b", "Certif", "7\\b"},
        {"A>Certif", "Certif", "Certif", ""},
        {"", "", "", ""},
    };
    for (const CasoChiave& c : casi) {
        const ChiaveAzione a = SeparaChiaveAzione(QString::fromLatin1(c.chiave));
        EXPECT_EQ(a.chiave, QString::fromLatin1(c.risultato)) << c.chiave;
        EXPECT_EQ(a.nodo, QString::fromLatin1(c.nodo)) << c.chiave;
        EXPECT_EQ(a.record, QString::fromLatin1(c.record)) << c.chiave;
    }
}

ComandoNodo Comando(const char* cmd, int regola, bool predefinito = false, const QString& livello = {}) {
    ComandoNodo c;
    c.cmd = QString::fromLatin1(cmd);
    c.regola = regola;
    c.predefinito = predefinito;
    c.livello = livello;
    return c;
}

struct CasoAbilitazione {
    const char* nome;
    QList<ComandoNodo> comandi;
    int selezionati;
    int livelloUtente;
    QList<bool> attesi;
};

TEST(ComandiNodoCertificazione, EnablingFollowsTheRuleTheSelectionAndTheUserLevel) {
    // 'A' is 65 (bits 1 and 64): admitted only by a user level holding both bits.
    const CasoAbilitazione casi[] = {
        {"rule 0 always", {Comando("A", 0)}, 0, 0, {true}},
        {"rule 1 with one row", {Comando("A", 1)}, 1, 0, {true}},
        {"rule 1 with two rows", {Comando("A", 1)}, 2, 0, {false}},
        {"rule 1 without rows", {Comando("A", 1)}, 0, 0, {false}},
        {"rule 9 with two rows", {Comando("A", 9)}, 2, 0, {true}},
        {"rule 9 without rows", {Comando("A", 9)}, 0, 0, {false}},
        {"rule 5 after rule 0", {Comando("A", 0), Comando("B", 5)}, 2, 0, {true, true}},
        {"rule 5 after rule 1, two rows", {Comando("A", 1), Comando("B", 5)}, 2, 0, {false, false}},
        {"rule 5 first", {Comando("B", 5)}, 1, 0, {false}},
        {"a level letter at user level 0", {Comando("A", 0, false, "A")}, 1, 0, {false}},
        {"a level letter admitted", {Comando("A", 0, false, "A")}, 1, 65, {true}},
        {"a level letter with a bit missing", {Comando("A", 0, false, "A")}, 1, 64, {false}},
        // The level disables its own row; the next row with a carried rule takes the rule's state.
        {"the level is not carried", {Comando("A", 0, false, "A"), Comando("B", 5)}, 0, 0, {false, true}},
    };
    for (const CasoAbilitazione& c : casi) {
        QList<ComandoNodo> comandi = c.comandi;
        AbilitaComandi(comandi, c.selezionati, c.livelloUtente);
        ASSERT_EQ(comandi.size(), c.attesi.size()) << c.nome;
        for (int i = 0; i < comandi.size(); ++i) EXPECT_EQ(comandi[i].abilitato, c.attesi[i]) << c.nome << " row " << i;
    }
}

TEST(ComandiNodoCertificazione, TheDefaultCommandAndTheCommandsOfTheListKeys) {
    QList<ComandoNodo> comandi{Comando("NewZona", 0), Comando("ZoneUpd", 1, true), Comando("DelZona", 9)};
    EXPECT_EQ(comandi[1].Tag(), QStringLiteral("+ZoneUpd"));
    EXPECT_EQ(comandi[0].Tag(), QStringLiteral("NewZona"));

    AbilitaComandi(comandi, 1, 0);
    EXPECT_EQ(ComandoPredefinito(comandi), QStringLiteral("ZoneUpd"));
    EXPECT_EQ(ComandoDelTasto(comandi, TastoComando::Inserisci)->cmd, QStringLiteral("NewZona"));
    EXPECT_EQ(ComandoDelTasto(comandi, TastoComando::Elimina)->cmd, QStringLiteral("DelZona"));
    EXPECT_EQ(ComandoDelTasto(comandi, TastoComando::Invio)->cmd, QStringLiteral("ZoneUpd"));

    // Two rows selected: the default command is disabled, so there is none to run, but Enter
    // still finds it (and the window says it is not enabled).
    AbilitaComandi(comandi, 2, 0);
    EXPECT_EQ(ComandoPredefinito(comandi), QString());
    ASSERT_TRUE(ComandoDelTasto(comandi, TastoComando::Invio).has_value());
    EXPECT_FALSE(ComandoDelTasto(comandi, TastoComando::Invio)->abilitato);

    // A node without commands: no key finds one.
    EXPECT_FALSE(ComandoDelTasto({}, TastoComando::Invio).has_value());
    EXPECT_EQ(ComandoPredefinito({}), QString());
}

class ArchivioCertificazione : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(db::ApriDatabase(config_, QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), true), db::DatabaseAperto);
        ASSERT_TRUE(dir_.isValid());
        const QString copia = dir_.filePath("Bv470.mdb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(BV_STAGE_DIR "/Master/Bv470.mst"), copia));
        QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_EQ(db::ApriDatabase(cert_, copia), db::DatabaseAperto);
    }
    QTemporaryDir dir_;
    db::Database config_;
    db::Database cert_;
};

// The rows the job window runs on, as shipped: the root "Certif" is a list of the zones'
// certificate rows whose columns are fields of Certificato, and its default command opens the
// zone certificate editor on one selected row.
TEST_F(ArchivioCertificazione, TheShippedRowsOfTheWindowMatchTheCertificationDatabase) {
    const auto nodo = db::LeggiRighe(QStringLiteral("SELECT ObjType, ObjName FROM Node WHERE Node='Certif'"), config_);
    // Rows are read as [field][row].
    ASSERT_EQ(nodo.size(), 2);
    ASSERT_EQ(nodo[0].size(), 1);
    EXPECT_EQ(nodo[0][0].toString(), QStringLiteral("Grid"));
    EXPECT_EQ(nodo[1][0].toString(), QStringLiteral("Certif"));

    const auto colonne = db::LeggiRighe(QStringLiteral("SELECT Campo FROM GridCols WHERE Grid='Certif' ORDER BY Pos"), config_);
    ASSERT_FALSE(colonne.isEmpty());
    EXPECT_EQ(colonne[0][0].toString(), QStringLiteral("IdZona"));  // the item key

    // The node's list query, and the lists of the two tabs, give every column on a
    // certification database made from the master.
    const auto griglia = db::LeggiRighe(QStringLiteral("SELECT Source, \"Order\" FROM Grid WHERE Grid='Certif'"), config_);
    ASSERT_EQ(griglia.size(), 2);
    ASSERT_EQ(db::EseguiScript(cert_, "INSERT INTO Certificato (IdZona, NrZona) VALUES (0, 0), (4, 1);"), QString());
    const db::Istruzione elenchi[] = {
        db::Istruzione(QStringLiteral("SELECT * FROM ") + griglia[0][0].toString() + QStringLiteral(" ORDER BY ") + griglia[1][0].toString()),
        ElencoCertificati(true), ElencoCertificati(false)};
    for (const db::Istruzione& sql : elenchi) {
        SCOPED_TRACE(sql.Sql().toStdString());
        db::Recordset rs;
        db::ApriRecordset(rs, sql, cert_);
        ASSERT_NE(rs.Stato(), db::StatoFallito) << rs.Errore().toStdString();
        ASSERT_FALSE(rs.Eof());
        for (const QVariant& c : colonne[0]) EXPECT_TRUE(rs.EsisteCampo(c.toString())) << c.toString().toStdString();
    }

    const auto comandi = db::LeggiRighe(
        QStringLiteral("SELECT Cmd, Enable, \"Default\" FROM NodeCmd WHERE Node='Certif' AND Visible=1 ORDER BY \"Order\""), config_);
    ASSERT_EQ(comandi.size(), 3);
    ASSERT_EQ(comandi[0].size(), 1);
    EXPECT_EQ(comandi[0][0].toString(), QStringLiteral("ZoneUpd"));
    EXPECT_EQ(comandi[1][0].toInt(), 1);
    EXPECT_EQ(comandi[2][0].toInt(), 1);
}

// The lists of the job page's tabs, and which one it shows first, on the shipped master and
// with a building row and two zones.
TEST_F(ArchivioCertificazione, TheListsOfTheTabsAndTheTabShownFirst) {
    EXPECT_FALSE(SceltaEdificio(cert_).has_value());  // the master holds no building row
    ASSERT_EQ(db::EseguiScript(cert_, "UPDATE Lavoro SET SelScheda=1;"), QString());
    EXPECT_FALSE(SceltaEdificio(cert_).has_value());  // still no building row
    ASSERT_EQ(db::EseguiScript(cert_, "INSERT INTO Certificato (IdZona, NrZona, Descrizione, SelRich) VALUES (0, NULL, 'Edificio', 0);"
                                      "INSERT INTO Certificato (IdZona, NrZona, Descrizione) VALUES (12, 2, 'Uffici');"
                                      "INSERT INTO Certificato (IdZona, NrZona, Descrizione) VALUES (7, 1, 'Negozio');"),
              QString());
    EXPECT_EQ(SceltaEdificio(cert_), std::optional<bool>(true));

    const auto zone = db::LeggiRighe(ElencoCertificati(false), cert_);
    ASSERT_FALSE(zone.isEmpty());
    ASSERT_EQ(zone[0].size(), 2);
    EXPECT_EQ(zone[0][0].toInt(), 7);  // by zone number
    EXPECT_EQ(zone[0][1].toInt(), 12);
    const auto edificio = db::LeggiRighe(ElencoCertificati(true), cert_);
    ASSERT_FALSE(edificio.isEmpty());
    ASSERT_EQ(edificio[0].size(), 1);
    EXPECT_EQ(edificio[0][0].toInt(), 0);
    EXPECT_EQ(edificio[1][0].toString(), QStringLiteral("     - "));

    // The requester's kinds of the building's row do not choose the tab.
    ASSERT_EQ(db::EseguiScript(cert_, "UPDATE Lavoro SET SelScheda=0; UPDATE Certificato SET SelRich=15 WHERE IdZona=0;"), QString());
    EXPECT_EQ(SceltaEdificio(cert_), std::optional<bool>(false));
    ASSERT_EQ(db::EseguiScript(cert_, "UPDATE Lavoro SET SelScheda=NULL;"), QString());
    EXPECT_EQ(SceltaEdificio(cert_), std::optional<bool>(false));
}

} // namespace
