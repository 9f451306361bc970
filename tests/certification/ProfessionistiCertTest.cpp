// The professionals of the certificates as the personal-data dialog writes them (a certification
// database made from the shipped master) and the archive of professionals of the user library
// (the shipped LibEdi.dat): saves of a single role and of a list role, duplicates refused, a
// changed person updated in its own row, fields the dialog does not show kept; the archive's
// update or insert by the first six fields, its duplicate cleaning and the deletion of a row.
#include "certification/LavoroCertificazione.h"
#include "certification/ProfessionistiCert.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "report/relazione/ArchivioTesti.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace bv;
using namespace bv::certificazione;

namespace {

namespace cp = CampiPersona;

// A person: title, surname, name, register, its province, number, then the rest by field.
QStringList PersonaProva(const QString& cognome, const QString& numero = QStringLiteral("12"),
                         const QString& tel = QStringLiteral("011 123")) {
    QStringList v{"Ing.", cognome, "Anna", "Ingegneri", "Torino", numero, "Via dell'Orto", "1", "Torino", "10100", "TO",
                  tel,    "a@b.it", "",   "",          ""};
    return v;
}

class ProfessionistiCertTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(ApriDatabaseCertificazione(db_, dir_.path(), QStringLiteral(BV_STAGE_DIR "/Master/")).aperto);
    }
    int Righe(const QString& ruolo) {
        return db::LeggiValore(db_, db::Istruzione("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf=?", {ruolo})).toInt();
    }
    QTemporaryDir dir_;
    db::Database db_;
};

} // namespace

TEST(ProfessionistiCertRuoli, CaptionWordsAndSingleRoles) {
    struct Caso {
        const char* ruolo;
        const char* parola;
        bool singolo;
    };
    const Caso casi[] = {
        {"RT_PrgIso", "progettista dell'isolamento", false},
        {"RT_PrgImp", "progettista dell'impianto", false},
        {"RT_DirIso", "direttore dei lavori dell'isolamento", false},
        {"RT_DirImp", "direttore dei lavori dell'impianto", false},
        {"CR_Costr", "costruttore", true},
        {"CR_TecnAb", "tecnico abilitato", true},
        {"CR_Certif", "certificatore", true},
        {"NL_CERT", "", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ruolo);
        EXPECT_EQ(ParolaRuolo(c.ruolo), QString::fromUtf8(c.parola));
        EXPECT_EQ(RuoloSingolo(c.ruolo), c.singolo);
    }
    // The dialog's input limits, in field order (the birthplace has none, the tax code 16).
    QList<int> limiti;
    for (int i = 0; i < cp::Numero_campi; ++i) limiti << LunghezzaCampoPersona(i);
    EXPECT_EQ(limiti, (QList<int>{10, 30, 30, 15, 20, 15, 0, 0, 0, 5, 4, 50, 50, 0, 50, 16}));
}

// The qualified technician saved twice is one row of "CR_TecnAb", updated; a second row of the
// role (left by an older job) is not touched: the first one is the technician.
TEST_F(ProfessionistiCertTest, ASingleRoleIsInsertedOnceThenUpdated) {
    ProfessionistaCert p{0, "CR_TecnAb", PersonaProva("D'Amico")};
    EXPECT_EQ(SalvaProfessionistaCert(db_, p), EsitoProfessionista::Salvato);
    EXPECT_GT(p.riga, 0);
    EXPECT_EQ(Righe("CR_TecnAb"), 1);
    ProfessionistaCert q{0, "CR_TecnAb", PersonaProva("Rossi", "77", "")};
    EXPECT_EQ(SalvaProfessionistaCert(db_, q), EsitoProfessionista::Salvato);
    EXPECT_EQ(q.riga, p.riga);
    EXPECT_EQ(Righe("CR_TecnAb"), 1);
    const std::optional<ProfessionistaCert> letto = LeggiProfessionistaSingolo(db_, "CR_TecnAb");
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->valori, PersonaProva("Rossi", "77", ""));
    EXPECT_FALSE(LeggiProfessionistaSingolo(db_, "CR_Certif").has_value());
}

// The list roles, as a sequence of saves on one job: each step the person saved, the outcome
// and how many designers of insulation there are after it.
TEST_F(ProfessionistiCertTest, ListRolesRefuseDuplicatesAndUpdateTheirOwnRow) {
    ProfessionistaCert primo{0, "RT_PrgIso", PersonaProva("D'Angelo")};
    ASSERT_EQ(SalvaProfessionistaCert(db_, primo), EsitoProfessionista::Salvato);
    ProfessionistaCert secondo{0, "RT_PrgIso", PersonaProva("Bianchi")};
    ASSERT_EQ(SalvaProfessionistaCert(db_, secondo), EsitoProfessionista::Salvato);
    struct Caso {
        const char* nome;
        qlonglong riga;
        const char* ruolo;
        QStringList valori;
        EsitoProfessionista esito;
        int righe;
    };
    QStringList maiuscolo = PersonaProva("D'ANGELO");
    maiuscolo[cp::Indirizzo] = QStringLiteral("  via dell'orto ");
    QStringList altroCf = PersonaProva("D'Angelo");
    altroCf[cp::CF] = QStringLiteral("DNGNNA70A41L219X");
    const Caso casi[] = {
        {"the same person again", 0, "RT_PrgIso", PersonaProva("D'Angelo"), EsitoProfessionista::GiaInserito, 2},
        {"the same, other letter case and blanks", 0, "RT_PrgIso", maiuscolo, EsitoProfessionista::GiaInserito, 2},
        {"the same with a tax code (not shown)", 0, "RT_PrgIso", altroCf, EsitoProfessionista::GiaInserito, 2},
        {"the same person in another role", 0, "RT_DirIso", PersonaProva("D'Angelo"), EsitoProfessionista::Salvato, 2},
        {"another number: another person", 0, "RT_PrgIso", PersonaProva("D'Angelo", "13"), EsitoProfessionista::Salvato, 3},
        {"the phone of the first changed", primo.riga, "RT_PrgIso", PersonaProva("D'Angelo", "12", "333"),
         EsitoProfessionista::Salvato, 3},
        {"the second made into the first", secondo.riga, "RT_PrgIso", PersonaProva("D'Angelo", "12", "333"),
         EsitoProfessionista::GiaEsistente, 3},
        {"the first saved as it is", primo.riga, "RT_PrgIso", PersonaProva("D'Angelo", "12", "333"),
         EsitoProfessionista::Salvato, 3},
        {"a row of another role", primo.riga, "RT_PrgImp", PersonaProva("D'Angelo"), EsitoProfessionista::Errore, 3},
        {"a row no longer there", 9999, "RT_PrgIso", PersonaProva("Verdi"), EsitoProfessionista::Errore, 3},
        {"an accented name", 0, "RT_PrgIso", PersonaProva(QString::fromUtf8("Niccolò"), "20"), EsitoProfessionista::Salvato, 4},
        {"the accented name upper-cased", 0, "RT_PrgIso", PersonaProva(QString::fromUtf8("NICCOLÒ"), "20"),
         EsitoProfessionista::GiaInserito, 4},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ProfessionistaCert p{c.riga, c.ruolo, c.valori};
        QString errore;
        EXPECT_EQ(SalvaProfessionistaCert(db_, p, &errore), c.esito);
        EXPECT_EQ(errore.isEmpty(), c.esito != EsitoProfessionista::Errore);
        EXPECT_EQ(Righe("RT_PrgIso"), c.righe);
    }
    // The first designer kept its row and has the new phone; the second is untouched.
    EXPECT_EQ(LeggiProfessionistaCert(db_, "RT_PrgIso", primo.riga)->valori, PersonaProva("D'Angelo", "12", "333"));
    EXPECT_EQ(LeggiProfessionistaCert(db_, "RT_PrgIso", secondo.riga)->valori, PersonaProva("Bianchi"));
    EXPECT_FALSE(LeggiProfessionistaCert(db_, "RT_PrgImp", primo.riga).has_value());
}

// A row written by the import holds Nulls and a birthplace and tax code: read, Null is "", and
// a save of the person writes back what was read, the hidden fields included.
TEST_F(ProfessionistiCertTest, NullFieldsReadEmptyAndHiddenFieldsAreKept) {
    ASSERT_EQ(db::EseguiScript(db_, "INSERT INTO RT_Profess (TipoProf, Cognome, Nome, Tel, LuogoN, CF) "
                                    "VALUES ('RT_DirImp', 'Neri', NULL, NULL, 'Asti', 'NRENNA70A41A479X');"),
              QString());
    const qlonglong riga = db::LeggiValore(db_, "SELECT rowid FROM RT_Profess").toLongLong();
    std::optional<ProfessionistaCert> p = LeggiProfessionistaCert(db_, "RT_DirImp", riga);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->valori.value(cp::Nome), QString());
    EXPECT_EQ(p->valori.value(cp::LuogoN), QStringLiteral("Asti"));
    p->valori[cp::Tel] = QStringLiteral("0141 1");
    ASSERT_EQ(SalvaProfessionistaCert(db_, *p), EsitoProfessionista::Salvato);
    EXPECT_EQ(db::LeggiValore(db_, "SELECT CF FROM RT_Profess").toString(), QStringLiteral("NRENNA70A41A479X"));
    EXPECT_EQ(db::LeggiValore(db_, "SELECT Tel FROM RT_Profess").toString(), QStringLiteral("0141 1"));
}

class ArchivioProfessionistiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), dir_.filePath("LibEdi.dat")));
        QFile(dir_.filePath("LibEdi.dat")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_EQ(ApriLibreriaUtente(lib_, dir_.path()), QString());
    }
    int Righe() { return db::LeggiValore(lib_, "SELECT COUNT(*) FROM Lib_RT_Professionisti").toInt(); }
    bool Salva(const QStringList& v) {
        QVariantList valori;
        for (const QString& t : v) valori << t;
        return ArchSave(lib_, TabellaArchivioProfessionisti(), valori, NomiCampiPersona(), cp::Numero);
    }
    QTemporaryDir dir_;
    db::Database lib_;
};

// The shipped library's archive is empty; a folder without the library is told.
TEST_F(ArchivioProfessionistiTest, TheShippedArchiveIsEmptyAndAMissingLibraryIsTold) {
    EXPECT_EQ(Righe(), 0);
    db::Database altra;
    QTemporaryDir vuota;
    EXPECT_TRUE(ApriLibreriaUtente(altra, vuota.path()).contains("LibEdi.dat"));
    EXPECT_FALSE(altra.Aperto());
}

// "Su archivio": the same first six fields update the row (the phone follows), another number
// adds one; each outcome is told; the values are bound, the apostrophe kept.
TEST_F(ArchivioProfessionistiTest, SavingUpdatesThePersonOfTheSameFirstSixFieldsOrAddsOne) {
    ui::UiScriptata ui;
    struct Caso {
        const char* nome;
        QStringList valori;
        const char* messaggio;
        int righe;
    };
    const Caso casi[] = {
        {"first save", PersonaProva("D'Angelo"), "Dati salvati in archivio", 1},
        {"same six, other phone", PersonaProva("D'Angelo", "12", "333"), "Dati aggiornati in archivio", 1},
        {"same six, other letter case", PersonaProva("d'angelo", "12", "444"), "Dati aggiornati in archivio", 1},
        {"another number", PersonaProva("D'Angelo", "13"), "Dati salvati in archivio", 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ui.pulisci();
        EXPECT_TRUE(Salva(c.valori));
        EXPECT_EQ(ui.messaggi(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(Righe(), c.righe);
    }
    const qlonglong riga = db::LeggiValore(lib_, "SELECT rowid FROM Lib_RT_Professionisti WHERE Numero='12'").toLongLong();
    EXPECT_EQ(LeggiRigaArchivio(lib_, riga).value(), PersonaProva("d'angelo", "12", "444"));
}

// Rows equal in every field, letter case aside, are one after the cleaning (the first kept);
// a row differing in one field stays. Deleting goes by the row id and only while the row holds
// the person shown.
TEST_F(ArchivioProfessionistiTest, DuplicatesAreCleanedAndARowIsDeletedByItsId) {
    ASSERT_EQ(db::EseguiScript(lib_, "INSERT INTO Lib_RT_Professionisti (Titolo, Cognome, Nome, Numero, Tel) VALUES "
                                     "('Ing.', 'D''Angelo', 'Anna', '12', '1'), ('ING.', 'd''angelo', 'ANNA', '12', '1'), "
                                     "('Ing.', 'D''Angelo', 'Anna', '12', '2');"),
              QString());
    EXPECT_EQ(ArchClean(lib_, TabellaArchivioProfessionisti()), 1);
    EXPECT_EQ(Righe(), 2);
    const QList<QVariantList> righe = db::LeggiRighe(SqlArchivioProfessionisti(), lib_);
    ASSERT_EQ(righe.size(), 1 + cp::Numero_campi);
    EXPECT_EQ(righe[1 + cp::Titolo].value(0).toString(), QStringLiteral("Ing."));  // the first kept
    const qlonglong prima = righe[0].value(0).toLongLong();
    const qlonglong seconda = righe[0].value(1).toLongLong();
    // A row whose shown person is no longer what it holds is not deleted.
    EXPECT_FALSE(EliminaRigaArchivio(lib_, prima, PersonaProva("Rossi")).isEmpty());
    EXPECT_EQ(Righe(), 2);
    EXPECT_EQ(EliminaRigaArchivio(lib_, seconda, LeggiRigaArchivio(lib_, seconda).value()), QString());
    EXPECT_EQ(Righe(), 1);
    EXPECT_FALSE(LeggiRigaArchivio(lib_, seconda).has_value());
}
