// The job-level page of the certificate as logic: the document boxes and the frames they
// need, the tabs a job offers, the stored tab choice, the page's fields written to the one job
// row and read back, the professionals' summaries and the deletes with their values bound.
#include "certification/LavoroCertificazione.h"
#include "certification/PaginaLavoro.h"
#include "platform/db/Db.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace bv;
using namespace bv::certificazione;

namespace {

class PaginaLavoroTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(ApriDatabaseCertificazione(db_, dir_.path(), QStringLiteral(BV_STAGE_DIR "/Master/")).aperto);
    }
    QVariant V(const QString& sql) { return db::LeggiValore(db_, sql); }
    QTemporaryDir dir_;
    db::Database db_;
};

} // namespace

// Every TipoDoc from 0 to 7: the boxes are its bits 1, 2, 4; the certifier's frame needs the
// certificate, the technician's either qualification, the builder's the certificate or the
// plain qualification; and the boxes give the same TipoDoc back.
TEST(PaginaLavoroDocumenti, BoxesAndFramesOfEveryTipoDoc) {
    struct Caso {
        int tipo;
        CaselleDocumenti caselle;
        CorniciPagina cornici;
    };
    const Caso casi[] = {
        {0, {false, false, false}, {false, false, false}}, {1, {true, false, false}, {true, false, true}},
        {2, {false, true, false}, {false, true, true}},    {3, {true, true, false}, {true, true, true}},
        {4, {false, false, true}, {false, true, false}},   {5, {true, false, true}, {true, true, true}},
        {6, {false, true, true}, {false, true, true}},     {7, {true, true, true}, {true, true, true}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(CaselleDaTipoDoc(c.tipo), c.caselle);
        EXPECT_EQ(CorniciDocumenti(c.caselle), c.cornici);
        EXPECT_EQ(TipoDocDaCaselle(c.caselle.certificazione, c.caselle.qualificazione, c.caselle.finanziaria), c.tipo);
    }
    // A Null TipoDoc ticks nothing.
    EXPECT_EQ(CaselleDaTipoDoc(std::nullopt), (CaselleDocumenti{}));
}

TEST(PaginaLavoroSchede, TabsOfTheJob) {
    struct Caso {
        const char* nome;
        int nZone;
        std::optional<int> risc;
        std::optional<bool> scelta;
        SchedeLavoro atteso;
    };
    const Caso casi[] = {
        {"no zones", 0, 0, false, {true, false, true}},
        {"no zones, plant per zone", 0, 1, std::nullopt, {true, false, true}},
        {"plant per zone", 3, 1, true, {false, true, false}},
        {"one plant, building chosen", 3, 0, true, {true, true, true}},
        {"one plant, zones chosen", 3, 0, false, {true, true, false}},
        {"switch missing, no building row", 2, std::nullopt, std::nullopt, {true, true, std::nullopt}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(SchedeDelLavoro(c.nZone, c.risc, c.scelta), c.atteso);
    }
}

// The tab choice goes to the job row; the requester's kinds of the building's certificate row
// (and of any zone's) stay what they were, and writing them leaves the choice alone.
TEST_F(PaginaLavoroTest, TheTabChoiceIsStoredInTheJobRowNotInTheRequesterKinds) {
    ASSERT_EQ(db::EseguiScript(db_, "INSERT INTO Certificato (IdZona, NrZona, SelRich) VALUES (0, 0, 10), (5, 1, 0);"), QString());
    EXPECT_EQ(V("SELECT SelScheda FROM Lavoro"), QVariant());  // none chosen yet
    struct Caso {
        bool edificio;
        int atteso;
    };
    for (const Caso c : {Caso{true, 1}, Caso{true, 1} /* already so: nothing to change */, Caso{false, 0}, Caso{true, 1}}) {
        SCOPED_TRACE(c.edificio);
        EXPECT_EQ(ScriviSceltaEdificio(db_, c.edificio), QString());
        EXPECT_EQ(V("SELECT SelScheda FROM Lavoro").toInt(), c.atteso);
        // 2 "Acquirente" + 8 "Altro" stay.
        EXPECT_EQ(V("SELECT SelRich FROM Certificato WHERE IdZona=0").toInt(), 10);
        EXPECT_EQ(V("SELECT SelRich FROM Certificato WHERE IdZona=5").toInt(), 0);
    }
    ASSERT_EQ(db::EseguiScript(db_, "UPDATE Certificato SET SelRich=0 WHERE IdZona=0;"), QString());
    EXPECT_EQ(V("SELECT SelScheda FROM Lavoro").toInt(), 1);
}

// A database written before the tab had a field of its own kept the choice in the building's
// row: the opening adds the field with that choice (1 for a row above 0, 0 for 0, none for a
// Null or no row) and leaves the row's field as it was; a second opening changes nothing.
TEST(PaginaLavoroSchedaVecchia, AnOldDatabaseGetsTheFieldWithTheChoiceItsBuildingRowKept) {
    struct Caso {
        const char* nome;
        const char* righe;
        QVariant atteso;
    };
    const Caso casi[] = {
        {"building chosen", "INSERT INTO Certificato (IdZona, SelRich) VALUES (0, 1);", QVariant(1)},
        {"zones chosen", "INSERT INTO Certificato (IdZona, SelRich) VALUES (0, 0);", QVariant(0)},
        {"null", "INSERT INTO Certificato (IdZona, SelRich) VALUES (0, NULL);", QVariant()},
        {"no building row", "INSERT INTO Certificato (IdZona, SelRich) VALUES (3, 1);", QVariant()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        {
            db::Database vecchio;
            ASSERT_TRUE(ApriDatabaseCertificazione(vecchio, dir.path(), QStringLiteral(BV_STAGE_DIR "/Master/")).aperto);
            ASSERT_EQ(db::EseguiScript(vecchio, QStringLiteral("ALTER TABLE Lavoro DROP COLUMN SelScheda;") + c.righe), QString());
            db::ChiudiOggetto(vecchio);
        }
        for (int apertura = 0; apertura < 2; ++apertura) {
            db::Database db;
            ASSERT_TRUE(ApriDatabaseCertificazione(db, dir.path(), QStringLiteral(BV_STAGE_DIR "/Master/")).aperto);
            const QVariant scelta = db::LeggiValore(db, QStringLiteral("SELECT SelScheda FROM Lavoro"));
            EXPECT_EQ(scelta.isNull(), c.atteso.isNull());
            if (!c.atteso.isNull()) { EXPECT_EQ(scelta.toInt(), c.atteso.toInt()); }
            const QVariant sel = db::LeggiValore(db, QStringLiteral("SELECT SelRich FROM Certificato"));
            EXPECT_EQ(sel.isNull(), QString(c.righe).contains("NULL"));
            db::ChiudiOggetto(db);
        }
    }
}

// The page's values go to the job row and come back as written, a quote in a text included;
// the imported copies of the building job stay as they were.
TEST_F(PaginaLavoroTest, ThePageValuesGoToTheJobRowAndBack) {
    ASSERT_EQ(db::EseguiScript(db_, "UPDATE Lavoro SET EdifL='Casa', AbilMill=1;"), QString());
    const QString dich = QStringLiteral("Il sottoscritto dichiara l'assenza di conflitti d'interesse;\r\nriga due");
    EXPECT_EQ(ScriviCampoPagina(db_, CampoPagina::TipoDoc, 5), QString());
    EXPECT_EQ(ScriviCampoPagina(db_, CampoPagina::SelCert, 3), QString());
    EXPECT_EQ(ScriviCampoPagina(db_, CampoPagina::CertDich, dich), QString());
    EXPECT_EQ(ScriviCampoPagina(db_, CampoPagina::CertInfo, QStringLiteral("Sopralluogo del 3/2")), QString());
    EXPECT_EQ(ScriviCampoPagina(db_, CampoPagina::TecnAbilRuolo, QStringLiteral("Progettista")), QString());
    const std::optional<PaginaLavoro> p = LeggiPaginaLavoro(db_);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (PaginaLavoro{5, 3, dich, QStringLiteral("Sopralluogo del 3/2"), QStringLiteral("Progettista"), 1}));
    EXPECT_EQ(V("SELECT EdifL FROM Lavoro").toString(), QStringLiteral("Casa"));
    EXPECT_EQ(V("SELECT typeof(TipoDoc) FROM Lavoro").toString(), QStringLiteral("integer"));
    // Clearing every document box stores 0, not Null.
    EXPECT_EQ(ScriviCampoPagina(db_, CampoPagina::TipoDoc, TipoDocDaCaselle(false, false, false)), QString());
    EXPECT_EQ(LeggiPaginaLavoro(db_)->TipoDoc, std::optional<int>(0));
}

// The job table holds one row: a table with two (a damaged database) is not changed at all,
// and the caller gets the error; one with none cannot be read.
TEST_F(PaginaLavoroTest, AWriteThatWouldChangeOtherThanOneRowChangesNothing) {
    ASSERT_EQ(db::EseguiScript(db_, "UPDATE Lavoro SET CertInfo='prima'; INSERT INTO Lavoro (CertInfo) VALUES ('prima');"), QString());
    EXPECT_NE(ScriviCampoPagina(db_, CampoPagina::CertInfo, QStringLiteral("dopo")), QString());
    EXPECT_EQ(V("SELECT COUNT(*) FROM Lavoro WHERE CertInfo='prima'").toInt(), 2);
    ASSERT_EQ(db::EseguiScript(db_, "DELETE FROM Lavoro;"), QString());
    QString errore;
    EXPECT_FALSE(LeggiPaginaLavoro(db_, &errore));
    EXPECT_FALSE(errore.isEmpty());
}

// The summary of a professional: full, without e-mail (the telephone last), with a missing
// field (the rest is kept), and an empty role.
TEST_F(PaginaLavoroTest, SummariesOfTheSingleRoles) {
    ASSERT_EQ(db::EseguiScript(db_, R"(
        INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome, Albo, Provincia, Numero, Indirizzo, NumCiv, Cap, Citta, Prov, Tel, Mail) VALUES
          ('CR_Costr', 'Ing.', 'D''Angelo', 'Anna', 'Ingegneri', 'Torino', '1234', 'Via Roma', '5', '10100', 'Torino', 'TO', '011 555', 'a@b.it'),
          ('CR_TecnAb', 'Arch.', 'Neri', 'Luca', 'Architetti', 'Asti', '77', 'Corso Alfieri', '12', '14100', 'Asti', 'AT', '0141 2', ''),
          ('CR_Certif', 'Geom.', 'Bassi', 'Ugo', 'Geometri', 'Cuneo', '9', 'Piazza Galimberti', '1', '12100', 'Cuneo', 'CN', NULL, NULL);
        )"),
              QString());
    EXPECT_EQ(RiassuntoProfessionista(db_, RuoloRiassunto(0)),
              QStringLiteral("Ing. D'Angelo Anna , Albo:Ingegneri Torino n.1234\nVia Roma n.5 10100 Torino (TO) - 011 555 a@b.it"));
    EXPECT_EQ(RiassuntoProfessionista(db_, RuoloRiassunto(1)),
              QStringLiteral("Arch. Neri Luca , Albo:Architetti Asti n.77\nCorso Alfieri n.12 14100 Asti (AT) - 0141 2"));
    EXPECT_EQ(RiassuntoProfessionista(db_, RuoloRiassunto(2)),
              QStringLiteral("Geom. Bassi Ugo , Albo:Geometri Cuneo n.9\nPiazza Galimberti n.1 12100 Cuneo (CN)"));
    // What is typed is printed, nothing for what is not: no stray separators for an empty
    // address, the title kept.
    struct Caso {
        const char* sql;
        const char* atteso;
    };
    const Caso casi[] = {
        {"UPDATE RT_Profess SET Albo=NULL, Provincia='', Numero=NULL, Indirizzo='', NumCiv=NULL, Cap='', Citta=NULL, Prov='', "
         "Tel=NULL, Mail='' WHERE TipoProf='CR_Certif'",
         "Geom. Bassi Ugo"},
        {"UPDATE RT_Profess SET Titolo='Ing.', Cognome='Bassi', Nome=NULL, Citta='Cuneo', Mail='u@b.it' WHERE TipoProf='CR_Certif'",
         "Ing. Bassi\nCuneo - u@b.it"},
        {"UPDATE RT_Profess SET Titolo=NULL, Cognome=NULL, Numero='9', Indirizzo='Via Po', Citta=NULL, Mail=NULL WHERE TipoProf='CR_Certif'",
         "n.9\nVia Po"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.sql);
        ASSERT_EQ(db::EseguiScript(db_, QString::fromUtf8(k.sql)), QString());
        EXPECT_EQ(RiassuntoProfessionista(db_, RuoloRiassunto(2)), QString::fromUtf8(k.atteso));
    }
    ASSERT_EQ(db::EseguiScript(db_, "DELETE FROM RT_Profess WHERE TipoProf='CR_Certif';"), QString());
    EXPECT_EQ(RiassuntoProfessionista(db_, RuoloRiassunto(2)), QString());
    EXPECT_EQ(RuoloRiassunto(3), QString());
    EXPECT_EQ(RuoloListaProfessionisti(0), QString());
    EXPECT_EQ(RuoloListaProfessionisti(4), QStringLiteral("RT_DirImp"));
}

// A professional named with an apostrophe is deleted by its row and the values shown; a row
// whose values changed since (the filter no longer matches) and a row of another role stay.
TEST_F(PaginaLavoroTest, DeletesAProfessionalByRowAndShownValues) {
    ASSERT_EQ(db::EseguiScript(db_, R"(
        INSERT INTO RT_Profess (TipoProf, Cognome, Nome) VALUES ('RT_PrgIso', 'D''Angelo', 'Anna'), ('RT_PrgImp', 'D''Angelo', 'Anna');
        )"),
              QString());
    const qlonglong riga = V("SELECT rowid FROM RT_Profess WHERE TipoProf='RT_PrgIso'").toLongLong();
    const qlonglong altra = V("SELECT rowid FROM RT_Profess WHERE TipoProf='RT_PrgImp'").toLongLong();
    const db::Istruzione dove(QStringLiteral(" WHERE (Cognome=? COLLATE NOCASE) AND (Nome=? COLLATE NOCASE)"),
                              {QStringLiteral("d'angelo"), QStringLiteral("Anna")});
    // The other role's row with the same values is not the one shown.
    EXPECT_NE(EliminaProfessionistaRiga(db_, QStringLiteral("RT_PrgIso"), altra, dove), QString());
    const db::Istruzione cambiato(QStringLiteral(" WHERE (Cognome=? COLLATE NOCASE)"), {QStringLiteral("D'Angeli")});
    EXPECT_NE(EliminaProfessionistaRiga(db_, QStringLiteral("RT_PrgIso"), riga, cambiato), QString());
    EXPECT_EQ(V("SELECT COUNT(*) FROM RT_Profess").toInt(), 2);
    EXPECT_EQ(EliminaProfessionistaRiga(db_, QStringLiteral("RT_PrgIso"), riga, dove), QString());
    EXPECT_EQ(V("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='RT_PrgIso'").toInt(), 0);
    EXPECT_EQ(V("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='RT_PrgImp'").toInt(), 1);
    // No filter: nothing selected, nothing deleted.
    EXPECT_NE(EliminaProfessionistaRiga(db_, QStringLiteral("RT_PrgImp"), altra, db::Istruzione()), QString());
}

// Deleting rows by their keys: the keys are bound (a quote is a value, not SQL); a key list
// that does not match every row deletes nothing; names outside a plain field are refused.
TEST_F(PaginaLavoroTest, DeletesRowsByBoundKeys) {
    ASSERT_EQ(db::EseguiScript(db_, "INSERT INTO Certificato (IdZona, Descrizione) VALUES (1, 'a'), (2, 'b'), (3, 'c');"), QString());
    EXPECT_NE(EliminaRigheChiavi(db_, QStringLiteral("Certificato"), QStringLiteral("IdZona"), {1, 9}), QString());
    EXPECT_EQ(V("SELECT COUNT(*) FROM Certificato").toInt(), 3);
    EXPECT_EQ(EliminaRigheChiavi(db_, QStringLiteral("Certificato"), QStringLiteral("Descrizione"), {QStringLiteral("x' OR '1'='1")}).isEmpty(), false);
    EXPECT_EQ(V("SELECT COUNT(*) FROM Certificato").toInt(), 3);
    EXPECT_EQ(EliminaRigheChiavi(db_, QStringLiteral("Certificato"), QStringLiteral("IdZona"), {1, 3}), QString());
    EXPECT_EQ(V("SELECT GROUP_CONCAT(IdZona) FROM Certificato").toString(), QStringLiteral("2"));
    EXPECT_NE(EliminaRigheChiavi(db_, QStringLiteral("Certificato"), QStringLiteral("IdZona;"), {2}), QString());
    EXPECT_NE(EliminaRigheChiavi(db_, QStringLiteral("Nessuna"), QStringLiteral("IdZona"), {2}), QString());
}
