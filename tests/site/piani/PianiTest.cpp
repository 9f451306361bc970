// Floors: numbering, the writes of the editor and of the numbering dialog, and the editor's
// rules; the zone of a room of the graphical input.
#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"
#include "site/importa/CheckZona.h"
#include "site/piani/Piani.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace bv;

namespace {

class Lavoro : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(test::ApriLavoroVuoto(dir.path(), job));
    }
    void esegui(const QString& sql) { ASSERT_EQ(db::EseguiComando(job, sql, 0), QString()) << qPrintable(sql); }
    // Floors with these numbers, described "P" and the number, in this order of keys.
    void piani(std::initializer_list<int> numeri) {
        for (int n : numeri)
            esegui(QStringLiteral("INSERT INTO igDatiPiano (Piano, Descrizione) VALUES (%1, 'P%1')").arg(n));
    }
    // The descriptions of the floors by number, lowest first, with their numbers.
    QStringList elenco() {
        const auto righe = db::LeggiRighe("SELECT Descrizione || '=' || Piano FROM igDatiPiano ORDER BY Piano, ID_Piano", job);
        QStringList testi;
        if (!righe.isEmpty())
            for (const QVariant& v : righe.at(0)) testi << v.toString();
        return testi;
    }
    bool salva(const QList<PassoScrittura>& passi) {
        return EseguiInTransazione(job, passi, [this](const PassoScrittura& p) {
            ultimoMessaggio = p.Messaggio;
            return !db::EseguiComando(job, p.Sql, p.Righe).isEmpty();
        });
    }
    db::CostruttoreSql campiNuovo(const QString& descrizione) {
        db::CostruttoreSql b;
        b.CampoSql("Descrizione", descrizione, db::vbString, true);
        b.CampoSql("ALTEZZA", 2.7, db::vbSingle);
        return b;
    }
    QTemporaryDir dir;
    db::Database job;
    QString ultimoMessaggio;
};

} // namespace

TEST_F(Lavoro, NewFloorOnTopTakesTheNextNumber) {
    EXPECT_EQ(NumeroNuovoPiano(job), 0); // an empty job: the first floor is 0
    piani({-1, 0, 3});
    EXPECT_EQ(NumeroNuovoPiano(job), 4);
    ASSERT_TRUE(salva(IstruzioniNuovoPiano(job, campiNuovo("Nuovo piano aggiunto"), NumeroNuovoPiano(job))));
    EXPECT_EQ(elenco(), QStringList({"P-1=-1", "P0=0", "P3=3", "Nuovo piano aggiunto=4"}));
}

// Inserting at 2 among 0 to 3 pushes 2 and 3 up: 0, 1, 2 (new), 3, 4.
TEST_F(Lavoro, InsertedFloorPushesTheFloorsAtItsNumberAndAbove) {
    piani({0, 1, 2, 3});
    ASSERT_TRUE(salva(IstruzioniNuovoPiano(job, campiNuovo("Nuovo piano inserito"), 2)));
    EXPECT_EQ(elenco(), QStringList({"P0=0", "P1=1", "Nuovo piano inserito=2", "P2=3", "P3=4"}));
    EXPECT_NEAR(db::LeggiNumero(job, "SELECT ALTEZZA FROM igDatiPiano WHERE Piano=2"), 2.7, 1e-6);
}

// A failed insert leaves the floors where they were: no shift, no gap.
TEST_F(Lavoro, FailedInsertLeavesTheNumbersAsTheyWere) {
    piani({0, 1, 2, 3});
    esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON igDatiPiano BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    EXPECT_FALSE(salva(IstruzioniNuovoPiano(job, campiNuovo("Nuovo piano inserito"), 2)));
    EXPECT_EQ(ultimoMessaggio, QStringLiteral("Errore scrittura dati piano. ID Piano : 0"));
    EXPECT_EQ(elenco(), QStringList({"P0=0", "P1=1", "P2=2", "P3=3"}));
}

TEST_F(Lavoro, UpdateWritesTheFloorOfItsKeyOnly) {
    piani({0, 1});
    const auto id = static_cast<qlonglong>(db::LeggiNumero(job, "SELECT ID_Piano FROM igDatiPiano WHERE Piano=1"));
    db::CostruttoreSql b;
    b.CampoSql("Descrizione", "Sottotetto", db::vbString, true);
    b.CampoSql("SOFFITTO", "S3", db::vbString);
    const PassoScrittura passo = IstruzioneModificaPiano(job, b, id);
    EXPECT_EQ(passo.Messaggio, QStringLiteral("Errore scrittura dati piano. ID Piano : ") + QString::number(id));
    ASSERT_TRUE(salva({passo}));
    EXPECT_EQ(elenco(), QStringList({"P0=0", "Sottotetto=1"}));
    EXPECT_EQ(NumeroPiano(job, id), std::optional<int>(1));
    EXPECT_EQ(NumeroPiano(job, id + 100), std::nullopt);
}

// The rules of the writes field by field: a number given as text is written as the number,
// a text longer than its column (Descrizione, 50 characters) is cut to its size.
TEST_F(Lavoro, NumbersAsTextAndLongTextsAreWrittenByTheColumnRules) {
    const QString lunga = QString(60, QLatin1Char('x'));
    db::CostruttoreSql b;
    b.CampoSql("Descrizione", lunga, db::vbString, true);
    b.CampoSql("SS", "12", db::vbSingle);
    ASSERT_TRUE(salva(IstruzioniNuovoPiano(job, b, 0)));
    EXPECT_EQ(db::LeggiValore(job, "SELECT Descrizione FROM igDatiPiano").toString(), lunga.left(50));
    EXPECT_EQ(db::LeggiNumero(job, "SELECT SS FROM igDatiPiano"), 12);
}

// Creating 3 floors from -1 gives -1, 0, 1, each "Nuovo piano" with the default height.
TEST_F(Lavoro, CreatedFloorsTakeTheDefaultHeight) {
    esegui("UPDATE Locali_Default SET Altezza=3.1");
    EXPECT_EQ(CreaPiani(job, 3, -1), QString());
    EXPECT_EQ(elenco(), QStringList({"Nuovo piano=-1", "Nuovo piano=0", "Nuovo piano=1"}));
    EXPECT_EQ(db::LeggiNumero(job, "SELECT COUNT(*) FROM igDatiPiano WHERE abs(Altezza - 3.1) < 1e-6"), 3);
}

TEST_F(Lavoro, FailedCreationCreatesNothing) {
    esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON igDatiPiano WHEN NEW.Piano = 2 BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    const QString messaggio = CreaPiani(job, 4, 0);
    EXPECT_TRUE(messaggio.startsWith(QStringLiteral("Errore scrittura dati piano.\r\n"))) << qPrintable(messaggio);
    EXPECT_TRUE(messaggio.contains(QStringLiteral("rifiutato")));
    EXPECT_EQ(db::LeggiNumero(job, "SELECT COUNT(*) FROM igDatiPiano"), 0);
}

// Renumbering -1, 2, 5 from 0 gives 0, 1, 2 in the same order; floors that share a number
// (as the plans program or a conversion may leave them) are renumbered too, by key.
TEST_F(Lavoro, RenumberingKeepsTheOrderAndSeparatesEqualNumbers) {
    piani({5, -1, 2});
    EXPECT_EQ(RinumeraPiani(job, 0), QString());
    EXPECT_EQ(elenco(), QStringList({"P-1=0", "P2=1", "P5=2"}));

    esegui("DELETE FROM igDatiPiano");
    piani({4, 1, 4, 0});
    EXPECT_EQ(RinumeraPiani(job, -2), QString());
    EXPECT_EQ(elenco(), QStringList({"P0=-2", "P1=-1", "P4=0", "P4=1"}));
    // the first 4 made keeps the lower number
    EXPECT_EQ(db::LeggiNumero(job, "SELECT Piano FROM igDatiPiano WHERE Descrizione='P4' ORDER BY ID_Piano LIMIT 1"), 0);
}

TEST_F(Lavoro, FailedRenumberingLeavesEveryNumber) {
    piani({3, 7, 9});
    esegui("CREATE TRIGGER rifiuta BEFORE UPDATE ON igDatiPiano WHEN OLD.Piano = 9 BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    const QString messaggio = RinumeraPiani(job, 1);
    EXPECT_TRUE(messaggio.startsWith(QStringLiteral("Errore scrittura dati piano.\r\n"))) << qPrintable(messaggio);
    EXPECT_EQ(elenco(), QStringList({"P3=3", "P7=7", "P9=9"})); // nothing at +1000, nothing renumbered
}

TEST(CodiciPiano, OnlyTheLetterAndAPlainWholeNumberMakeACode) {
    using T = TipoCodicePiano;
    struct Caso {
        T tipo;
        const char* testo;
        std::optional<qlonglong> numero;
    };
    const Caso casi[] = {
        {T::Soffitto, "S12", 12},  {T::Soffitto, " S12 ", 12}, {T::Soffitto, "X12", {}},  {T::Soffitto, "S", {}},
        {T::Soffitto, "S1a", {}},  {T::Soffitto, "", {}},      {T::Soffitto, "S1e2", {}}, {T::Soffitto, "S1,5", {}},
        {T::Soffitto, "S1.5", {}}, {T::Soffitto, "S 1", {}},   {T::Soffitto, "P3", {}},   {T::Soffitto, "s12", {}},
        {T::Pavimento, "P3", 3},   {T::Pavimento, "S3", {}},   {T::Ponte, "Z7", 7},       {T::Ponte, "Z", {}},
        {T::Ponte, "7", {}},       {T::Ombra, "12", 12},       {T::Ombra, "Z12", {}},     {T::Ombra, "&H1", {}},
        {T::Ombra, "", {}},
    };
    for (const Caso& c : casi) EXPECT_EQ(NumeroCodicePiano(c.tipo, QString::fromLatin1(c.testo)), c.numero) << c.testo;
}

// Floors 0 to 3: the highest has the roof above it, the lowest the ground below; a floor
// being added at the highest number goes under the highest floor, which moves up.
TEST(CodiciPiano, NeighboursOfAFloor) {
    struct Caso {
        int n;
        bool nuovo;
        bool sopra, sotto;
    };
    const Caso casi[] = {
        {3, false, false, true}, {0, false, true, false}, {1, false, true, true},
        {4, true, false, true},  {3, true, true, true},   {0, true, true, false},
    };
    for (const Caso& c : casi) {
        const VicinatoPiano v = Vicinato(c.n, c.nuovo, 3, 0);
        EXPECT_EQ(v.sopra, c.sopra) << c.n << " " << c.nuovo;
        EXPECT_EQ(v.sotto, c.sotto) << c.n << " " << c.nuovo;
    }
    const VicinatoPiano solo = Vicinato(0, true, std::nullopt, std::nullopt);
    EXPECT_FALSE(solo.sopra);
    EXPECT_FALSE(solo.sotto);
}

// ---- The zone of a room of the graphical input -----------------------------------------

TEST(CheckZona, MainCategoryIsTheTextBeforeTheFirstSeparator) {
    EXPECT_EQ(CategoriaPrincipale("E.1 (1) - E.3"), QStringLiteral("E.1 (1)"));
    EXPECT_EQ(CategoriaPrincipale("E.2"), QStringLiteral("E.2"));
    EXPECT_EQ(CategoriaPrincipale("E.8 - E.1 (1) - E.2"), QStringLiteral("E.8"));
    EXPECT_EQ(CategoriaPrincipale(""), QString());
}

class Zone : public Lavoro {
protected:
    qlonglong zona(int numero) {
        return CheckZona(job, numero, [this](const PassoScrittura& p) {
            ++istruzioni;
            return !db::EseguiComando(job, p.Sql, p.Righe).isEmpty();
        });
    }
    double conta(const QString& sql) { return db::LeggiNumero(job, sql); }
    int istruzioni = 0;
};

// The master's building: 20 °C in winter, 26 °C in summer, 165 kJ/(m2K); the categories set here.
TEST_F(Zone, NewZoneTakesTheBuildingDefaultsAndItsPlantRows) {
    esegui("UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1) - E.3'");
    const qlonglong chiave = zona(4);
    ASSERT_GT(chiave, 0);
    EXPECT_EQ(istruzioni, 1 + 4 + 12);
    db::Recordset rs;
    ASSERT_EQ(db::ApriRecordset(rs, db::Istruzione("SELECT * FROM Zone WHERE ID_ZONA=?", {chiave}), job), db::RecordsetConRiga);
    EXPECT_EQ(rs["NR_ZONA"].toInt(), 4);
    EXPECT_EQ(rs["CATEG_DPR412"].toString(), QStringLiteral("E.1 (1)"));
    EXPECT_DOUBLE_EQ(rs["TEMP_INT"].toDouble(), 20);
    EXPECT_DOUBLE_EQ(rs["TEMP_INT_EST"].toDouble(), 26);
    EXPECT_EQ(rs["CapTareica"].toInt(), 165);
    EXPECT_EQ(rs["DESCRIZIONE"].toString(), QStringLiteral("ZONA 4"));
    rs.Chiudi();
    for (const char* tabella : {"Rendimenti", "Aria_Calda", "Caldaia", "Pompa_Calore"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_ZONA=%2").arg(tabella).arg(chiave)), 1) << tabella;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=%1").arg(chiave)), 12);
    EXPECT_EQ(conta(QStringLiteral("SELECT SUM(MESE) FROM Ris_Zone_CCR WHERE ID_ZONA=%1").arg(chiave)), 78); // 1 + ... + 12

    // A number that has its zone answers its key and writes nothing.
    istruzioni = 0;
    EXPECT_EQ(zona(4), chiave);
    EXPECT_EQ(istruzioni, 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Zone"), 1);
}

// The seventh monthly row fails: neither the zone nor any of its rows remains.
TEST_F(Zone, FailedCreationLeavesNoZoneAndNoPlantRows) {
    const double prima = conta("SELECT (SELECT COUNT(*) FROM Rendimenti) + (SELECT COUNT(*) FROM Caldaia) + "
                               "(SELECT COUNT(*) FROM Aria_Calda) + (SELECT COUNT(*) FROM Pompa_Calore) + "
                               "(SELECT COUNT(*) FROM Ris_Zone_CCR)");
    esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON Ris_Zone_CCR WHEN NEW.MESE = 7 BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    EXPECT_EQ(zona(2), -1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Zone"), 0);
    EXPECT_EQ(conta("SELECT (SELECT COUNT(*) FROM Rendimenti) + (SELECT COUNT(*) FROM Caldaia) + "
                    "(SELECT COUNT(*) FROM Aria_Calda) + (SELECT COUNT(*) FROM Pompa_Calore) + "
                    "(SELECT COUNT(*) FROM Ris_Zone_CCR)"),
              prima);
}
