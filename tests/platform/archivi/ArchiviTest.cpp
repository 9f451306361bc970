#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/BvArch20.h"

#include "common/QtPrint.h"
#include "platform/archivi/support/ArchiviProva.h"
#include "platform/db/Dati.h"
#include "platform/files/File.h"

#include <gtest/gtest.h>

using namespace bv;
using namespace bv::archivi;

namespace {

class ArchiviTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(prova.valide()); }

    prova::CartelleProva prova;
    BvArch20 archivi{prova.cartelle()};
    ArchivioComponenti manager{archivi};
};

// The fields of a material that the layer functions read, by number.
struct AttesoMateriale {
    long codice;
    double conduttivita, mu50, mu95, capacita, massaVol;
};

} // namespace

TEST_F(ArchiviTest, DeliveredMaterialGivesEveryFieldTheLayersRead) {
    // Design values of EN ISO 10456:2007, Table 3 (specific heat capacity in kJ/(kg K)):
    // reinforced concrete 1 % steel 2300 kg/m3, 2.3 W/(m K), 1000 J/(kg K), mu 130/80;
    // lime-sand plaster 1600, 0.80, 1000, 10/6; OSB 650, 0.13, 1700, 50/30.
    const AttesoMateriale attesi[] = {
        {105, 2.3, 130, 80, 1.0, 2300},
        {505, 0.80, 10, 6, 1.0, 1600},
        {312, 0.13, 50, 30, 1.7, 650},
    };
    for (const auto& a : attesi) {
        SCOPED_TRACE(a.codice);
        SceltaArchivio s;
        ASSERT_TRUE(manager.LeggiScelta(ArchivioMateriali, false, a.codice, s));
        ASSERT_EQ(s.campi.size(), 23);
        EXPECT_EQ(s.valori.size(), 23);
        auto campo = [&](int n) { return ArchivioComponenti::CampoArchivio(s.valori, s.tracciato, n); };
        EXPECT_EQ(campo(0).toLongLong(), a.codice);
        EXPECT_FALSE(campo(2).toString().isEmpty());
        EXPECT_DOUBLE_EQ(campo(3).toDouble(), a.conduttivita);
        EXPECT_EQ(campo(4).toInt(), 0);
        EXPECT_DOUBLE_EQ(campo(5).toDouble(), a.mu50);
        EXPECT_DOUBLE_EQ(campo(6).toDouble(), a.mu95);
        EXPECT_DOUBLE_EQ(campo(7).toDouble(), a.capacita);
        EXPECT_DOUBLE_EQ(campo(8).toDouble(), a.massaVol);
        EXPECT_EQ(campo(20).toString(), QStringLiteral("UNI EN ISO 10456"));
        // Fields without a value read as Null, never as an error.
        for (int n : {9, 10, 11, 12, 17, 18, 22}) EXPECT_TRUE(campo(n).isNull()) << n;
        EXPECT_EQ(campo(ColonnaCodice).toLongLong(), a.codice);
        EXPECT_EQ(campo(ColonnaGruppo).toLongLong(), a.codice / 100);
        EXPECT_TRUE(campo(23).isNull());
        EXPECT_TRUE(s.righe.isEmpty());
    }
}

TEST_F(ArchiviTest, DeliveredMaterialsAreCompleteAndFiledByFamily) {
    QList<QVariantList> materiali;
    ASSERT_EQ(archivi.Seleziona(ArchivioMateriali, 1, false, {}, {}, materiali), 0);
    ASSERT_FALSE(materiali.isEmpty());
    int speciali = 0;
    for (const auto& m : materiali) {
        const long codice = static_cast<long>(m[0].toLongLong());
        SCOPED_TRACE(codice);
        // Every code is read back by the layers: a family that exists, and never a code
        // that the calculation would take for a special layer unless it is one.
        Tracciato t;
        QVariantList famiglia;
        EXPECT_EQ(manager.TrovaInArchivio(ArchivioMateriali, 0, false, codice / 100, t, famiglia), 0);
        EXPECT_EQ(ArchivioComponenti::CampoArchivio(famiglia, t, ColonnaGruppo).toLongLong(), codice / 100);
        EXPECT_TRUE(archivi.Consegnato(ArchivioMateriali, 1, false, codice));
        if (codice / 100 == 9) {
            ++speciali;
            continue;
        }
        EXPECT_GT(codice, 100);
        // The missing-data check of the layers asks density, heat capacity and both vapour
        // values of every ordinary material: none may be missing.
        for (int n : {3, 5, 6, 7, 8}) EXPECT_GT(m[n].toDouble(), 0) << n;
        // Family 5 is left out of the mass check: it holds the plasters and nothing else.
        EXPECT_EQ(codice / 100 == 5, m[2].toString().startsWith(QStringLiteral("Intonaco")));
    }
    // The air layers 901 to 907: cases 1 to 7 of the calculation.
    EXPECT_EQ(speciali, 7);
    for (long c = 901; c <= 907; ++c) {
        Tracciato t;
        QVariantList v;
        ASSERT_EQ(manager.TrovaInArchivio(ArchivioMateriali, 1, false, c, t, v), 0) << c;
        EXPECT_TRUE(v[2].toString().startsWith(QStringLiteral("Intercapedine d'aria"))) << c;
        EXPECT_DOUBLE_EQ(v[8].toDouble(), 1.23); // air, EN ISO 10456:2007 Table 3
    }
    Tracciato t;
    QVariantList v;
    EXPECT_NE(manager.TrovaInArchivio(ArchivioMateriali, 1, false, 908, t, v), 0);
    EXPECT_TRUE(v.isEmpty());
    EXPECT_TRUE(t.vuoto());
}

TEST_F(ArchiviTest, UserMaterialIsAddedAndFoundWithTheNextCounter) {
    EXPECT_FALSE(files::EsisteFile(prova.fileUtente(ArchivioMateriali)));
    // The user's copy is made on first use with the maker's families.
    const long codice = archivi.GetNextCounter(ArchivioMateriali, 1, 5);
    ASSERT_EQ(codice, 501) << archivi.UltimoErrore().toStdString();
    EXPECT_TRUE(files::EsisteFile(prova.fileUtente(ArchivioMateriali)));

    const QList<int> campi = {0, 2, 3, 4, 5, 6, 7, 8, 22};
    const QVariantList valori = {501LL, QStringLiteral("Intonaco di calce dell'utente"), 0.7, 0, 12.0, 8.0, 1.0, 1500.0,
                                 QStringLiteral("A77")};
    ASSERT_EQ(archivi.InsRec(ArchivioMateriali, 1, campi, valori), 0) << archivi.UltimoErrore().toStdString();
    EXPECT_EQ(archivi.GetNextCounter(ArchivioMateriali, 1, 5), 502);

    Tracciato t;
    QVariantList v;
    ASSERT_EQ(manager.TrovaInArchivio(ArchivioMateriali, 1, true, 501, t, v), 0);
    EXPECT_TRUE(t.utente);
    EXPECT_EQ(v[2].toString(), QStringLiteral("Intonaco di calce dell'utente"));
    EXPECT_DOUBLE_EQ(v[3].toDouble(), 0.7);
    EXPECT_DOUBLE_EQ(v[8].toDouble(), 1500.0);
    EXPECT_FALSE(archivi.Consegnato(ArchivioMateriali, 1, true, 501));
    // The maker's archive keeps its own 501 (the two copies number apart: "e501", "u501").
    ASSERT_EQ(manager.TrovaInArchivio(ArchivioMateriali, 1, false, 501, t, v), 0);
    EXPECT_EQ(v[2].toString(), QStringLiteral("Intonaco isolante di gesso"));

    // The older product's number finds it, as the conversion of old jobs looks it up.
    ASSERT_EQ(archivi.FiltraTbl(ArchivioMateriali, 1, 1, QStringLiteral("@22@='A77'"), {}), 0);
    ASSERT_EQ(archivi.LeggoRec(ArchivioMateriali, 1, 1, 0, t, v), 0);
    EXPECT_EQ(v[0].toLongLong(), 501);
    ASSERT_EQ(archivi.FiltraTbl(ArchivioMateriali, 1, 1, QStringLiteral("@22@='A78'"), {}), 0);
    EXPECT_EQ(archivi.LeggoRec(ArchivioMateriali, 1, 1, 0, t, v), 1);
}

TEST_F(ArchiviTest, CodesTheCalculationReadsAsSpecialLayersAreRefused) {
    // Family 9 and family 0 are the special layers' codes; a group that does not exist
    // takes nothing; the same code twice is refused.
    EXPECT_EQ(archivi.GetNextCounter(ArchivioMateriali, 1, 9), 0);
    EXPECT_EQ(archivi.GetNextCounter(ArchivioMateriali, 1, 0), 0);
    EXPECT_EQ(archivi.GetNextCounter(ArchivioMateriali, 1, 42), 0);
    const QList<int> campi = {0, 2};
    for (qlonglong codice : {905LL, 50LL, 100LL, 4201LL}) {
        SCOPED_TRACE(codice);
        EXPECT_NE(archivi.InsRec(ArchivioMateriali, 1, campi, {codice, QStringLiteral("x")}), 0);
        EXPECT_FALSE(archivi.UltimoErrore().isEmpty());
    }
    ASSERT_EQ(archivi.InsRec(ArchivioMateriali, 1, campi, {101LL, QStringLiteral("Primo")}), 0);
    EXPECT_NE(archivi.InsRec(ArchivioMateriali, 1, campi, {101LL, QStringLiteral("Doppio")}), 0);
    // The next group number comes after the delivered families 1 to 12.
    EXPECT_EQ(archivi.GetNextCounter(ArchivioMateriali, 0, 0), 13);
    EXPECT_NE(archivi.InsRec(ArchivioMateriali, 0, {0, 1}, {9LL, QStringLiteral("Speciali")}), 0);
}

TEST_F(ArchiviTest, FullGroupHasNoNextCodeAndAGapIsReused) {
    for (qlonglong c = 301; c <= 399; ++c)
        ASSERT_EQ(archivi.InsRec(ArchivioMateriali, 1, {0, 2}, {c, QStringLiteral("Legno %1").arg(c)}), 0) << c;
    EXPECT_EQ(archivi.GetNextCounter(ArchivioMateriali, 1, 3), 0);
    EXPECT_FALSE(archivi.UltimoErrore().isEmpty());
    ASSERT_EQ(archivi.EliminaRec(ArchivioMateriali, 1, 350), 0);
    EXPECT_EQ(archivi.GetNextCounter(ArchivioMateriali, 1, 3), 350);
}

TEST_F(ArchiviTest, DeliveredRowsCannotBeChanged) {
    // The maker's copy is read-only.
    FileArchivioAperto* produttore = archivi.Archivio(ArchivioMateriali, false);
    ASSERT_NE(produttore, nullptr);
    EXPECT_FALSE(db::EseguiComando(produttore->Db(), "UPDATE Materiali SET Conduttivita=9 WHERE Codice=105", 1).isEmpty());
    EXPECT_DOUBLE_EQ(db::LeggiNumero(produttore->Db(), "SELECT Conduttivita FROM Materiali WHERE Codice=105"), 2.3);

    // The families copied into the user's copy are delivered rows.
    ASSERT_TRUE(archivi.Consegnato(ArchivioMateriali, 0, true, 1));
    EXPECT_NE(archivi.ModificaRec(ArchivioMateriali, 0, 1, {1}, {QStringLiteral("Altro")}), 0);
    EXPECT_NE(archivi.EliminaRec(ArchivioMateriali, 0, 1), 0);
    Tracciato t;
    QVariantList v;
    ASSERT_EQ(archivi.LeggoRec(ArchivioMateriali, 0, 1, 1, t, v), 0);
    EXPECT_EQ(v[1].toString(), QStringLiteral("Calcestruzzi"));

    // A family of the user can be changed, and deleted once it is empty.
    ASSERT_EQ(archivi.InsRec(ArchivioMateriali, 0, {0, 1}, {60LL, QStringLiteral("Miei")}), 0);
    ASSERT_EQ(archivi.InsRec(ArchivioMateriali, 1, {0, 2}, {6001LL, QStringLiteral("Mio")}), 0);
    EXPECT_EQ(archivi.ModificaRec(ArchivioMateriali, 0, 60, {1}, {QStringLiteral("Materiali miei")}), 0);
    EXPECT_NE(archivi.EliminaRec(ArchivioMateriali, 0, 60), 0); // still holds 6001
    EXPECT_NE(archivi.ModificaRec(ArchivioMateriali, 1, 6001, {0}, {6002LL}), 0); // the code stays
    ASSERT_EQ(archivi.EliminaRec(ArchivioMateriali, 1, 6001), 0);
    EXPECT_EQ(archivi.EliminaRec(ArchivioMateriali, 0, 60), 0);
}

TEST_F(ArchiviTest, StructureWithLayersIsReadBackIdentically) {
    constexpr int S = ArchivioStrutture;
    // A group for walls (kind 1, use 1) and one for floors.
    ASSERT_EQ(archivi.InsRec(S, 0, {0, 1, 2, 3, 6}, {1LL, QStringLiteral("Utente"), QStringLiteral("Pareti"), 1, 1}), 0)
        << archivi.UltimoErrore().toStdString();
    ASSERT_EQ(archivi.InsRec(S, 0, {0, 1, 2, 3, 6}, {2LL, QStringLiteral("Utente"), QStringLiteral("Pavimenti"), 2, 3}), 0);

    const long codice = archivi.GetNextCounter(S, 1, 1);
    ASSERT_EQ(codice, 101);
    const QList<int> campiStruttura = {1, 2, 3, 4, 5, 6, 20, 0};
    const QVariantList struttura = {1LL, QStringLiteral("Muro d'ambito"), 0.35, 300.0, 420.5, 1.25, 1, static_cast<qlonglong>(codice)};
    ASSERT_EQ(archivi.InsRec(S, 1, campiStruttura, struttura), 0) << archivi.UltimoErrore().toStdString();

    // Two layers, fields 0 to 21, with the Null texts and numbers written as "" and 0.
    QList<QVariantList> strati = {
        {static_cast<qlonglong>(codice), 1LL, QStringLiteral("e505"), QStringLiteral("Intonaco di calce e sabbia"), 15.0, 0.8, 0,
         10.0, 6.0, 1.0, 1600.0, 0.0, 0.0, 0.0, 0.0, QStringLiteral("P01"), QString(), 0, 0, 0, QString(), 5LL},
        {static_cast<qlonglong>(codice), 2LL, QStringLiteral("e3"), QStringLiteral("Intercapedine d'aria non ventilata - flusso orizzontale"),
         40.0, 0.0, 0, 1.0, 1.0, 1.008, 1.23, 0.0, 0.0, 0.0, 0.0, QString(), QStringLiteral("aria.bmp"), 1, 5, 1, QStringLiteral("X"), 9LL},
    };
    QList<int> campiStrato;
    for (int i = 0; i <= 21; ++i) campiStrato << i;
    for (const auto& s : strati) ASSERT_EQ(archivi.InsRec(S, 2, campiStrato, s), 0) << archivi.UltimoErrore().toStdString();
    // A layer of a structure that does not exist is refused.
    QVariantList orfano = strati[0];
    orfano[0] = 999LL;
    EXPECT_NE(archivi.InsRec(S, 2, campiStrato, orfano), 0);

    // As the structure editor reads them back: columns 1 to 21, [column][row].
    QList<int> colonne;
    for (int i = 1; i <= 21; ++i) colonne << i;
    const QList<QVariantList> righe = manager.LeggiRigheArchivio(S, 2, true, QString::number(codice), {}, colonne);
    ASSERT_EQ(righe.size(), 21);
    ASSERT_EQ(righe[0].size(), 2);
    for (int r = 0; r < 2; ++r) {
        for (int c = 1; c <= 21; ++c) {
            SCOPED_TRACE(QStringLiteral("strato %1 campo %2").arg(r + 1).arg(c).toStdString());
            const QVariant letto = righe[c - 1][r];
            const QVariant scritto = strati[r][c];
            if (scritto.typeId() == QMetaType::QString) EXPECT_EQ(letto.toString(), scritto.toString());
            else EXPECT_DOUBLE_EQ(letto.toDouble(), scritto.toDouble());
        }
    }
    EXPECT_TRUE(manager.LeggiRigheArchivio(S, 2, true, QStringLiteral("102"), {}, colonne).isEmpty());
    EXPECT_TRUE(manager.LeggiRigheArchivio(S, 2, false, QString::number(codice), {}, colonne).isEmpty());

    // What the chooser hands back: the record and its layers.
    SceltaArchivio s;
    ASSERT_TRUE(manager.LeggiScelta(S, true, codice, s));
    auto campo = [&](int n) { return ArchivioComponenti::CampoArchivio(s.valori, s.tracciato, n); };
    EXPECT_EQ(campo(1).toLongLong(), 1);
    EXPECT_EQ(campo(2).toString(), QStringLiteral("Muro d'ambito"));
    EXPECT_DOUBLE_EQ(campo(3).toDouble(), 0.35);
    EXPECT_DOUBLE_EQ(campo(4).toDouble(), 300.0);
    EXPECT_DOUBLE_EQ(campo(5).toDouble(), 420.5);
    EXPECT_DOUBLE_EQ(campo(6).toDouble(), 1.25);
    EXPECT_EQ(campo(20).toInt(), 1);
    EXPECT_TRUE(campo(21).isNull());
    EXPECT_EQ(campo(ColonnaGruppo).toLongLong(), 1);
    ASSERT_EQ(s.righe.size(), 22);
    EXPECT_EQ(s.righe[2][1].toString(), QStringLiteral("e3"));

    // The groups offered when saving a wall, in the order "@1@,@2@", read the way the
    // group chooser reads them.
    ASSERT_EQ(archivi.FiltraTbl(S, 0, 1, QStringLiteral("(@6@=1 OR @6@=3) AND (@3@=1)"), QStringLiteral("@1@,@2@")), 0);
    QList<long> gruppi;
    for (int r = archivi.MuoviRec(S, 0, 1, PrimoRecord); r == 0; r = archivi.MuoviRec(S, 0, 1, 1)) {
        Tracciato t;
        QVariantList v;
        ASSERT_EQ(archivi.LeggoRec(S, 0, 1, 0, t, v), 0);
        gruppi << static_cast<long>(v[0].toLongLong());
    }
    EXPECT_EQ(gruppi, QList<long>{1});
    ASSERT_EQ(archivi.FiltraTbl(S, 0, 1, QStringLiteral("(@6@=1 OR @6@=3) AND (@3@=2 OR @3@=5)"), {}), 0);
    Tracciato t;
    QVariantList v;
    ASSERT_EQ(archivi.LeggoRec(S, 0, 1, 0, t, v), 0);
    EXPECT_EQ(v[0].toLongLong(), 2);

    // A structure's code lies in its group; deleting it removes its layers.
    EXPECT_NE(archivi.InsRec(S, 1, {0, 1, 2}, {201LL, 1LL, QStringLiteral("Fuori gruppo")}), 0);
    ASSERT_EQ(archivi.EliminaRec(S, 1, codice), 0);
    EXPECT_TRUE(manager.LeggiRigheArchivio(S, 2, true, QString::number(codice), {}, colonne).isEmpty());
}

TEST_F(ArchiviTest, CursorMovesAndStopsAtTheEnds) {
    ASSERT_EQ(archivi.FiltraTbl(ArchivioMateriali, 1, 0, QStringLiteral("@0@ BETWEEN 101 AND 103"), QStringLiteral("@0@ DESC")), 0);
    Tracciato t;
    QVariantList v;
    ASSERT_EQ(archivi.LeggoRec(ArchivioMateriali, 1, 0, 0, t, v), 0); // on the first after filtering
    EXPECT_EQ(v[0].toLongLong(), 103);
    EXPECT_EQ(archivi.MuoviRec(ArchivioMateriali, 1, 0, 1), 0);
    EXPECT_EQ(archivi.MuoviRec(ArchivioMateriali, 1, 0, 1), 0);
    ASSERT_EQ(archivi.LeggoRec(ArchivioMateriali, 1, 0, 0, t, v), 0);
    EXPECT_EQ(v[0].toLongLong(), 101);
    EXPECT_EQ(archivi.MuoviRec(ArchivioMateriali, 1, 0, 1), 1);
    EXPECT_EQ(archivi.LeggoRec(ArchivioMateriali, 1, 0, 0, t, v), 1);
    EXPECT_EQ(archivi.MuoviRec(ArchivioMateriali, 1, 0, 1), 1); // stays past the end
    EXPECT_EQ(archivi.MuoviRec(ArchivioMateriali, 1, 0, -1), 0);
    EXPECT_EQ(archivi.MuoviRec(ArchivioMateriali, 1, 0, PrimoRecord), 0);
    ASSERT_EQ(archivi.LeggoRec(ArchivioMateriali, 1, 0, 0, t, v), 0);
    EXPECT_EQ(v[0].toLongLong(), 103);
    // A key reads that record without moving the cursor.
    ASSERT_EQ(archivi.LeggoRec(ArchivioMateriali, 0, 0, 2, t, v), 0);
    EXPECT_EQ(ArchivioComponenti::CampoArchivio(v, t, ColonnaGruppo).toLongLong(), 2);
    ASSERT_EQ(archivi.LeggoRec(ArchivioMateriali, 1, 0, 0, t, v), 0);
    EXPECT_EQ(v[0].toLongLong(), 103);

    // An empty selection, a wrong filter, a table or archive that does not exist.
    ASSERT_EQ(archivi.FiltraTbl(ArchivioMateriali, 1, 0, QStringLiteral("@0@=1"), {}), 0);
    EXPECT_EQ(archivi.MuoviRec(ArchivioMateriali, 1, 0, PrimoRecord), 1);
    EXPECT_NE(archivi.FiltraTbl(ArchivioMateriali, 1, 0, QStringLiteral("@0@=1; DELETE FROM Materiali"), {}), 0);
    EXPECT_NE(archivi.FiltraTbl(ArchivioMateriali, 7, 0, {}, {}), 0);
    EXPECT_NE(archivi.FiltraTbl(99, 1, 0, {}, {}), 0);
    EXPECT_FALSE(archivi.UltimoErrore().isEmpty());
}

TEST_F(ArchiviTest, UserCopyTakesTheMakersLayoutAndEveryMenuArchiveOpens) {
    for (const auto& voce : ElencoArchivi()) {
        SCOPED_TRACE(voce.codice.toStdString());
        FileArchivioAperto* p = archivi.Archivio(voce.numero, false);
        FileArchivioAperto* u = archivi.Archivio(voce.numero, true);
        ASSERT_NE(p, nullptr) << archivi.UltimoErrore().toStdString();
        ASSERT_NE(u, nullptr) << archivi.UltimoErrore().toStdString();
        EXPECT_TRUE(p->Db().SoloLettura());
        EXPECT_FALSE(u->Db().SoloLettura());
        ASSERT_EQ(p->NumeriTabelle(), u->NumeriTabelle());
        for (int n : p->NumeriTabelle()) {
            EXPECT_EQ(p->Tabella(n)->campi.size(), u->Tabella(n)->campi.size());
            for (int c = 0; c < p->Tabella(n)->campi.size(); ++c) {
                EXPECT_EQ(p->Tabella(n)->campi[c].nome, u->Tabella(n)->campi[c].nome);
                EXPECT_EQ(p->Tabella(n)->campi[c].tipo, u->Tabella(n)->campi[c].tipo);
            }
        }
        // Only the material archive's families come along; no archive but 22 ships rows.
        QList<QVariantList> righe;
        ASSERT_EQ(archivi.Seleziona(voce.numero, 1, true, {}, {}, righe), 0);
        EXPECT_TRUE(righe.isEmpty());
        ASSERT_EQ(archivi.Seleziona(voce.numero, 0, true, {}, {}, righe), 0);
        QList<QVariantList> consegnate;
        ASSERT_EQ(archivi.Seleziona(voce.numero, 0, false, {}, {}, consegnate), 0);
        EXPECT_EQ(righe.size(), voce.numero == ArchivioMateriali ? consegnate.size() : 0);
        if (voce.numero == ArchivioMateriali) {
            EXPECT_FALSE(righe.isEmpty());
        }
        if (voce.numero != ArchivioMateriali) {
            ASSERT_EQ(archivi.Seleziona(voce.numero, 1, false, {}, {}, righe), 0);
            EXPECT_TRUE(righe.isEmpty());
        }
    }
}

TEST_F(ArchiviTest, MissingMakerArchiveIsReportedAndNoUserCopyIsMade) {
    ASSERT_TRUE(QFile::remove(prova.fileProduttore(ArchivioStrutture)));
    EXPECT_EQ(archivi.Archivio(ArchivioStrutture, true), nullptr);
    EXPECT_TRUE(archivi.UltimoErrore().contains(QStringLiteral("STRUT.dat"))) << archivi.UltimoErrore().toStdString();
    EXPECT_FALSE(files::EsisteFile(prova.fileUtente(ArchivioStrutture)));
    EXPECT_EQ(archivi.GetNextCounter(ArchivioStrutture, 1, 1), 0);
    EXPECT_NE(archivi.InsRec(ArchivioStrutture, 0, {0}, {1LL}), 0);
}
