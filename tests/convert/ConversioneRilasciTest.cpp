// The conversion of old jobs of releases 1, 3 and 5 (Lavoro.edb fixtures of the old layouts,
// read through the reading interface as SQLite files) into jobs that the release chain brings
// to the current release; and the table copies and value conversions of the pipeline, each on
// a small database of its own.
#include "convert/ConversioneLavoro.h"
#include "convert/LettoreDatabase.h"
#include "convert/RilasciLavoro.h"
#include "convert/VersioneLavoro.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"
#include "support/GeneraLavoro.h"
#include "support/VecchiLavoriProva.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace bv;
using namespace bv::convert;

namespace {

std::optional<double> NumeroRil(db::Database& d, const QString& sql) {
    const QVariant v = db::LeggiValore(d, sql);
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

bool HaCampo(const LettoreDatabase& l, const char* tabella, const char* campo) {
    const auto t = l.Tabella(QString::fromLatin1(tabella));
    return t && t->Indice(QString::fromLatin1(campo)) >= 0;
}

// The layout of a job database as lines to compare: per table (in name order) each column
// (in name order: the release chain gives a field it removes and adds again the last place,
// in a new job's as in any job it upgrades) with its declared type, NOT NULL, default and key
// position, whether the table numbers its rows itself (AUTOINCREMENT), and each index with
// its uniqueness and columns.
QStringList SchemaLavoro(db::Database& d) {
    QStringList righe;
    const QList<QVariantList> tabelle = db::LeggiRighe(
        "SELECT name, sql FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name COLLATE NOCASE", d);
    for (qsizetype t = 0; !tabelle.isEmpty() && t < tabelle[0].size(); ++t) {
        const QString nome = tabelle[0][t].toString();
        righe << nome + (tabelle[1][t].toString().contains("AUTOINCREMENT", Qt::CaseInsensitive) ? " AUTOINCREMENT" : "");
        const QList<QVariantList> c = db::LeggiRighe(
            db::Istruzione("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_xinfo(?) ORDER BY name COLLATE NOCASE", {nome}), d);
        for (qsizetype i = 0; !c.isEmpty() && i < c[0].size(); ++i)
            righe << QStringLiteral("  %1 %2 notnull=%3 default=%4 pk=%5")
                         .arg(c[0][i].toString(), c[1][i].toString(), c[2][i].toString(), c[3][i].isNull() ? "-" : c[3][i].toString(),
                              c[4][i].toString());
        const QList<QVariantList> ind = db::LeggiRighe(
            db::Istruzione("SELECT l.name, l.\"unique\", (SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_index_info(l.name) ORDER BY seqno)) "
                           "FROM pragma_index_list(?) AS l ORDER BY l.name",
                           {nome}),
            d);
        for (qsizetype i = 0; !ind.isEmpty() && i < ind[0].size(); ++i) {
            // An automatic index (a key of the table) is named by its columns only.
            const QString n = ind[0][i].toString().startsWith("sqlite_autoindex") ? QStringLiteral("(chiave)") : ind[0][i].toString();
            righe << QStringLiteral("  indice %1 unique=%2 (%3)").arg(n, ind[1][i].toString(), ind[2][i].toString());
        }
    }
    return righe;
}

} // namespace

// The per-release table: which steps run (their status texts), what the old layout lacks
// before and holds after, and the values the steps convert.
TEST(ConversioneRilasciTest, ReleasesOneThreeAndFiveBecomeJobsOfTheCurrentRelease) {
    const QStringList fino8{"", " (Copia in temporaneo)", " (Recupero iniziale)"};
    const QStringList da11{" (Pulizia tabelle)", " (Aggiunta campi)", " (Aggiunta Tabelle Input Grafico)",
                           " (Aggiunta Tabelle Strutture Opache)", " (Copia dati complesso)", " (Muri)", " (Pavimenti)", " (Soffitti)"};
    const QStringList fine{" (Aggiorna query)", " (Recupera e compatta)", " (Cancella temporanei)", " - Terminata"};
    struct Caso {
        int release;
        QStringList passi;
        bool svZonaPrima, memoPrima, supLordaPrima;
        double ricambiVolume; // of the volume whose gross volume is a tenth larger than the net
    };
    const Caso casi[] = {
        {1,
         fino8 + QStringList{" (Aggiunta ACS)", " (Certificazione)", " (Mod.Ricambi)", " (Rel.Tecn.DL192)", " (Scelta S/V)",
                             " (Sup.Lorda vicini)", " (Copia UNI)"} + da11 + fine,
         false, false, false,
         // INT(0.5 + 0.5 x 100 x 110 / 100) / 100 = INT(55.5) / 100 = 0.55
         0.55},
        {3, fino8 + QStringList{" (Sup.Lorda vicini)", " (Campi Memo)", " (Copia UNI)"} + da11 + fine, true, true, false, 0.5},
        {5, fino8 + fine, true, true, true, 0.5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.release);
        QTemporaryDir dir;
        const QString nome = QStringLiteral("ROSSI D'AMICO %1").arg(c.release);
        const QString vecchio = dir.filePath(nome);
        ASSERT_EQ(test::CreaVecchioLavoro(dir.path(), nome, test::Progetto(QStringLiteral("Casa Rossi"))), "");
        ASSERT_EQ(test::GeneraVecchioLavoro(vecchio + "/Lavoro.edb", c.release), "");
        {
            // The old layout, as the conversion reads it.
            const AperturaLettore a = ApriLettoreDatabase(vecchio + "/Lavoro.edb");
            ASSERT_TRUE(a.lettore) << a.errore.toStdString();
            EXPECT_EQ(a.lettore->Formato(), "SQLite");
            EXPECT_EQ(HaCampo(*a.lettore, "Calcoli", "SV_Zona"), c.svZonaPrima);
            EXPECT_EQ(HaCampo(*a.lettore, "Rendimenti", "DatiCert"), c.memoPrima);
            EXPECT_EQ(HaCampo(*a.lettore, "Zone", "SUP_EST_LORDA_PR"), c.supLordaPrima);
            EXPECT_EQ(HaCampo(*a.lettore, "Calcoli", "COMMITTENTE"), c.release == 5);
            EXPECT_EQ(a.lettore->Tabella("DATI_COMPLESSO").has_value(), c.release < 5);
            EXPECT_EQ(a.lettore->TutteLeRighe("Calcoli").size(), 3);
        }
        const auto prima = test::Impronte(vecchio);
        AmbienteConversione amb;
        amb.master = QStringLiteral(BV_STAGE_DIR "/Master/Bv410v7.mst");
        amb.cartellaTemporanea = dir.path();
        const RisultatoConversione r = ConvertiVecchioLavoro(vecchio, amb);
        ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
        EXPECT_EQ(test::Impronte(vecchio), prima);
        const QString p = "Conversione : " + QDir::toNativeSeparators(QDir::cleanPath(vecchio));
        QStringList attesi;
        for (const QString& s : c.passi) attesi << p + s;
        EXPECT_EQ(r.stati, attesi);
        EXPECT_EQ(QDir(r.cartella).entryList(QDir::Files), QStringList{"Bv410.mdb"});

        db::Database d;
        ASSERT_EQ(db::ApriDatabase(d, r.cartella + "/Bv410.mdb"), db::DatabaseAperto);
        EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Calcoli"), 1.0);
        EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Dati_Edificio"), 1.0);
        EXPECT_EQ(db::LeggiNumero(d, "SELECT Release FROM Calcoli"), 6.0);
        // The project data of Dati.ddb (a release-5 job holds them in its own fields already).
        const QString edificio = c.release < 5 ? "Casa Rossi" : "";
        EXPECT_EQ(db::LeggiValore(d, "SELECT EDIFICIO_DESCR FROM Calcoli").toString(), edificio);
        if (c.release < 5) {
            EXPECT_EQ(db::LeggiValore(d, "SELECT IndStudio FROM Calcoli").toString(), "Torino");
        }
        const std::optional<double> ricambi = NumeroRil(d, "SELECT Ricambi_C FROM Volumi WHERE NR_VOLUME=1");
        ASSERT_TRUE(ricambi);
        EXPECT_NEAR(*ricambi, c.ricambiVolume, 1e-9);
        if (c.release < 5) {
            // The old tables are gone, the new ones made, the irradiation rows renamed.
            for (const char* t : {"AVANZAMENTO", "PARAMETRI", "RIS_ZONE_UNI", "DATI_COMPLESSO"}) EXPECT_FALSE(d.Tabella(t)) << t;
            for (const char* t : {"igDatiPiano", "bvgLocali", "StrOpache", "StrStrati"}) EXPECT_TRUE(d.Tabella(t)) << t;
            EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Dati_Climatici WHERE VARIABILE IN ('H_000','H_180','H_360')"), 3.0);
            EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Dati_Climatici WHERE VARIABILE IN ('H_OR','H_S','H_N')"), 0.0);
            // The complex's data: 2 + 3 and 0; its insulation surcharge as it was.
            EXPECT_EQ(NumeroRil(d, "SELECT VAR_TEMP_X_SIT_AMB FROM Calcoli"), 5.0);
            EXPECT_EQ(NumeroRil(d, "SELECT VAR_TEMP_X_EDIF_VICINI FROM Calcoli"), 0.0);
            EXPECT_EQ(NumeroRil(d, "SELECT MAGG_ISOLANTI FROM Calcoli"), 110.0);
            // The UNI results in the CCR columns and months.
            EXPECT_EQ(NumeroRil(d, "SELECT QHSTOT_CCR FROM Rendimenti WHERE ID_ZONA=1"), 1234.0);
            EXPECT_EQ(NumeroRil(d, "SELECT QH FROM Ris_Zone_CCR WHERE ID_ZONA=1 AND MESE=1"), 11.0);
            EXPECT_EQ(NumeroRil(d, "SELECT QH FROM Ris_Zone_CCR WHERE ID_ZONA=1 AND MESE=2"), 22.0);
            EXPECT_EQ(NumeroRil(d, "SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=1"), 2.0);
            EXPECT_EQ(NumeroRil(d, "SELECT SUP_EST_LORDA_PR FROM Zone WHERE ID_ZONA=1"), 250.0);
            EXPECT_EQ(NumeroRil(d, "SELECT SV_Zona FROM Calcoli"), 0.0);
            EXPECT_EQ(NumeroRil(d, "SELECT Norma FROM Calcoli"), 2.0);
            // The category: the first code named, then the others.
            EXPECT_EQ(db::LeggiValore(d, "SELECT CATEG_DPR412 FROM Dati_Edificio").toString(),
                      c.release == 1 ? "E.1 (1)" : "E.2 - E.1 (1)");
            // No climate archive: the summer locality and the wind data are missing, and said.
            EXPECT_TRUE(db::LeggiValore(d, "SELECT LocRifEstivo FROM Dati_Comune").isNull());
            EXPECT_TRUE(r.avvisi.join('\n').contains("località di riferimento estiva non impostata"));
        }
        if (c.release == 3) {
            // A report text longer than the old field's 255 characters stays whole as a memo.
            EXPECT_EQ(db::LeggiValore(d, "SELECT DatiCert FROM Rendimenti WHERE ID_ZONA=1").toString(), QString(300, 'x'));
            EXPECT_EQ(d.Campo("Rendimenti", "DatiCert")->tipo, db::dbMemo);
        }

        // The job window's opening: the release steps 6 to 83.
        QStringList avvisi;
        ASSERT_EQ(test::CatenaDa6(d, avvisi), "");
        EXPECT_EQ(db::LeggiNumero(d, "SELECT Release FROM Calcoli"), double(ReleaseCorrente));
        EXPECT_EQ(db::LeggiValore(d, "PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(db::LeggiValore(d, "SELECT EDIFICIO_DESCR FROM Calcoli").toString(), edificio);

        // The layout is a new job's: every table with its keys, indexes and defaults.
        QTemporaryDir nuovo;
        ASSERT_EQ(zip::Decomprimi(amb.master, nuovo.path()), 0);
        db::Database n;
        ASSERT_EQ(db::ApriDatabase(n, nuovo.filePath("Bv410.mdb"), true), db::DatabaseAperto);
        const QStringList atteso = SchemaLavoro(n), ottenuto = SchemaLavoro(d);
        QStringList mancano, inPiu;
        for (const QString& l : atteso)
            if (!ottenuto.contains(l)) mancano << l;
        for (const QString& l : ottenuto)
            if (!atteso.contains(l)) inPiu << l;
        EXPECT_EQ(ottenuto, atteso) << "of a new job, missing:\n" << mancano.join('\n').toStdString() << "\nnot of a new job:\n"
                                    << inPiu.join('\n').toStdString();
    }
}

// The air changes of the old units (per cent of the volume: Ricambi_C x Ricambi_P) in changes
// per hour, rounded half up to the hundredth.
TEST(ConversioneRilasciTest, AggRicambiRescalesTheAirChanges) {
    QTemporaryDir dir;
    db::Database d;
    ASSERT_EQ(db::CreaDatabase(d, dir.filePath("r.db")), db::DatabaseAperto);
    ASSERT_EQ(db::EseguiScript(d, "CREATE TABLE Volumi (N INTEGER, Ricambi_C FLOAT, Ricambi_P FLOAT, Volume_Lordo FLOAT, Volume_Netto FLOAT);"
                                  "CREATE TABLE Locali_Inv (N INTEGER, Ricambi_C FLOAT, Ricambi_P FLOAT);"
                                  "CREATE TABLE Locali_Default (RICAMBI_INV_C FLOAT, RICAMBI_INV_P FLOAT);"
                                  "INSERT INTO Locali_Default VALUES (0.6, 100);"),
              "");
    struct Caso {
        QVariant c, p, lordo, netto;
        std::optional<double> atteso;
    };
    const Caso volumi[] = {
        {0.5, 100.0, 100.0, 100.0, 0.5},    // INT(0.5 + 50) / 100
        {0.5, 100.0, 110.0, 100.0, 0.55},   // INT(0.5 + 55) / 100
        {0.333, 100.0, 100.0, 100.0, 0.33}, // INT(0.5 + 33.3) / 100
        {0.125, 100.0, 100.0, 100.0, 0.13}, // INT(0.5 + 12.5) / 100: the half goes up
        {0.5, 100.0, 110.0, 0.0, 0.5},      // no net volume: kept as it was
        {0.5, 100.0, 110.0, QVariant(), 0.5},
        {QVariant(), 100.0, 100.0, 100.0, std::nullopt}, // a missing value stays missing
    };
    for (int i = 0; i < int(std::size(volumi)); ++i)
        ASSERT_EQ(db::EseguiComando(d, db::Istruzione("INSERT INTO Volumi VALUES (?,?,?,?,?)",
                                                      {i, volumi[i].c, volumi[i].p, volumi[i].lordo, volumi[i].netto}),
                                    1),
                  "");
    ASSERT_EQ(db::EseguiComando(d, "INSERT INTO Locali_Inv VALUES (1, 0.3, 100), (2, 0.125, 100)", 2), "");
    QStringList avvisi;
    ASSERT_EQ(AggRicambi(d, avvisi), "");
    for (int i = 0; i < int(std::size(volumi)); ++i) {
        const std::optional<double> v = NumeroRil(d, QStringLiteral("SELECT Ricambi_C FROM Volumi WHERE N=%1").arg(i));
        ASSERT_EQ(v.has_value(), volumi[i].atteso.has_value()) << i;
        if (v) {
            EXPECT_NEAR(*v, *volumi[i].atteso, 1e-9) << i;
        }
    }
    EXPECT_EQ(avvisi, QStringList{"Ricambi d'aria di 2 volumi senza volume netto non convertiti"});
    EXPECT_NEAR(*NumeroRil(d, "SELECT Ricambi_C FROM Locali_Inv WHERE N=1"), 0.3, 1e-9);
    EXPECT_NEAR(*NumeroRil(d, "SELECT Ricambi_C FROM Locali_Inv WHERE N=2"), 0.13, 1e-9);
    EXPECT_NEAR(*NumeroRil(d, "SELECT RICAMBI_INV_C FROM Locali_Default"), 0.6, 1e-9);

    // A table missing: the error names the step and the statement.
    ASSERT_EQ(db::EseguiComando(d, "DROP TABLE Locali_Inv", 0), "");
    const QString e = AggRicambi(d, avvisi);
    EXPECT_TRUE(e.contains("Errore modifica Ricambi")) << e.toStdString();
    EXPECT_TRUE(e.contains("UPDATE Locali_Inv")) << e.toStdString();
}

// The old UNI results: the yearly columns into the CCR ones, each month updated when the CCR
// table has it and added when not.
TEST(ConversioneRilasciTest, CopyFENCopiesTheOldResults) {
    QTemporaryDir dir;
    db::Database d;
    ASSERT_EQ(db::CreaDatabase(d, dir.filePath("f.db")), db::DatabaseAperto);
    ASSERT_EQ(db::EseguiScript(d, "CREATE TABLE Rendimenti (ID_ZONA INTEGER, QHSTOT_UNI FLOAT, QHSTOT_CCR FLOAT, EleAnno_UNI FLOAT, "
                                  "EleAnno_CCR FLOAT, CombAnno_UNI FLOAT);"
                                  "INSERT INTO Rendimenti VALUES (1, 100, 1, 7, 2, 9), (2, NULL, 3, 8, 4, 9);"
                                  "CREATE TABLE Ris_Zone_CCR (ID_ZONA INTEGER, MESE SMALLINT, QH DOUBLE, TEMPERATURA FLOAT, Altro FLOAT);"
                                  "INSERT INTO Ris_Zone_CCR VALUES (1, 1, 10, 1.5, 99);"
                                  "CREATE TABLE Ris_Zone_UNI (ID_ZONA INTEGER, MESE SMALLINT, QH DOUBLE, TEMPERATURA FLOAT, SoloUni FLOAT);"
                                  "INSERT INTO Ris_Zone_UNI VALUES (1, 1, 11, 2.5, 5), (1, 2, 22, 3.5, 6);"),
              "");
    ASSERT_EQ(CopyFEN(d), "");
    struct Caso {
        const char* sql;
        std::optional<double> atteso;
    };
    const Caso casi[] = {
        {"SELECT QHSTOT_CCR FROM Rendimenti WHERE ID_ZONA=1", 100.0},
        {"SELECT QHSTOT_CCR FROM Rendimenti WHERE ID_ZONA=2", std::nullopt}, // a missing result stays missing
        {"SELECT EleAnno_CCR FROM Rendimenti WHERE ID_ZONA=2", 8.0},
        {"SELECT QH FROM Ris_Zone_CCR WHERE ID_ZONA=1 AND MESE=1", 11.0},        // updated
        {"SELECT TEMPERATURA FROM Ris_Zone_CCR WHERE ID_ZONA=1 AND MESE=1", 2.5},
        {"SELECT Altro FROM Ris_Zone_CCR WHERE ID_ZONA=1 AND MESE=1", 99.0},     // a column the old row has not
        {"SELECT QH FROM Ris_Zone_CCR WHERE ID_ZONA=1 AND MESE=2", 22.0},        // added
        {"SELECT COUNT(*) FROM Ris_Zone_CCR", 2.0},
    };
    for (const Caso& c : casi) EXPECT_EQ(NumeroRil(d, c.sql), c.atteso) << c.sql;
}

// The complex's data: every field of its first row that Calcoli has, then the two temperature
// corrections summed into the first.
TEST(ConversioneRilasciTest, CopyTableComplMovesTheComplexData) {
    struct Caso {
        const char* righe; // rows of DATI_COMPLESSO
        double situazione, vicini, isolanti;
    };
    const Caso casi[] = {
        {"(7, 2, 3, 110), (8, 9, 9, 90)", 5, 0, 110}, // 2 + 3 and 0; the first row only
        {"", 1, 4, 100},                              // no row: Calcoli as it was
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.righe);
        QTemporaryDir dir;
        db::Database d;
        ASSERT_EQ(db::CreaDatabase(d, dir.filePath("c.db")), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiScript(d, "CREATE TABLE Calcoli (ID INTEGER, VAR_TEMP_X_SIT_AMB FLOAT, VAR_TEMP_X_EDIF_VICINI FLOAT, "
                                      "MAGG_ISOLANTI SMALLINT);"
                                      "INSERT INTO Calcoli VALUES (1, 1, 4, 100);"
                                      "CREATE TABLE DATI_COMPLESSO (ID INTEGER PRIMARY KEY AUTOINCREMENT, VAR_TEMP_X_SIT_AMB FLOAT, "
                                      "VAR_TEMP_X_EDIF_VICINI FLOAT, MAGG_ISOLANTI SMALLINT, SoloComplesso FLOAT);"),
                  "");
        if (*c.righe) {
            ASSERT_EQ(db::EseguiComando(d, QStringLiteral("INSERT INTO DATI_COMPLESSO (ID, VAR_TEMP_X_SIT_AMB, VAR_TEMP_X_EDIF_VICINI, "
                                                          "MAGG_ISOLANTI) VALUES ") + c.righe, 0),
                      "");
        }
        ASSERT_EQ(CopyTableCompl(d), "");
        EXPECT_EQ(NumeroRil(d, "SELECT VAR_TEMP_X_SIT_AMB FROM Calcoli"), c.situazione);
        EXPECT_EQ(NumeroRil(d, "SELECT VAR_TEMP_X_EDIF_VICINI FROM Calcoli"), c.vicini);
        EXPECT_EQ(NumeroRil(d, "SELECT MAGG_ISOLANTI FROM Calcoli"), c.isolanti);
        // The numbering key of the old table is not copied.
        EXPECT_EQ(NumeroRil(d, "SELECT ID FROM Calcoli"), 1.0);
    }
}

namespace {

// A job's municipality row (45°30' N, 9°10' E: 2730 and 550 minutes; wind locality 7).
void ComuneProva(db::Database& d, const QVariant& latitudine) {
    ASSERT_EQ(db::EseguiScript(d, "CREATE TABLE Dati_Comune (Latitudine_gr SMALLINT, Latitudine_min SMALLINT, Longitudine_gr SMALLINT, "
                                  "Longitudine_min SMALLINT, Localita_Rif_Vento INTEGER, LocRifEstivo INTEGER DEFAULT 0, "
                                  "MeseCaldo TINYINT DEFAULT 0, Reg_Vento TEXT(1) DEFAULT '', DirVento TEXT(2) DEFAULT '');"),
              "");
    ASSERT_EQ(db::EseguiComando(d, db::Istruzione("INSERT INTO Dati_Comune (Latitudine_gr, Latitudine_min, Longitudine_gr, "
                                                  "Longitudine_min, Localita_Rif_Vento) VALUES (?, 30, 9, 10, 7)",
                                                  {latitudine}),
                                1),
              "");
}

} // namespace

// The summer reference locality nearest to the municipality and the wind data of its winter
// locality, from the climate archive as shipped (its reference localities are empty: nothing
// is found, the fields stay missing and the user is told) and from a copy with a few rows
// made for the test.
// A release without the adopted outside temperature gets the design temperature corrected by
// the variation (-8 + 2 = -6 °C), not the 0 its new field is made with; unknown while the
// design temperature is.
TEST(ConversioneRilasciTest, TheAdoptedTemperatureFollowsTheSite) {
    struct Caso {
        const char* progetto;
        const char* variazione;
        std::optional<double> adottata;
    };
    const Caso casi[] = {{"-8", "2", -6.0}, {"-8", "NULL", -8.0}, {"NULL", "2", std::nullopt}, {"0", "0", 0.0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.progetto);
        QTemporaryDir dir;
        db::Database d;
        ASSERT_EQ(db::CreaDatabase(d, dir.filePath("t.db")), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiScript(d, QStringLiteral("CREATE TABLE Calcoli (VAR_TEMP_X_SIT_AMB FLOAT, TEMP_OUT_ADOTTATA FLOAT DEFAULT 0);"
                                                     "INSERT INTO Calcoli (VAR_TEMP_X_SIT_AMB) VALUES (%1);"
                                                     "CREATE TABLE Dati_Comune (Temp_Out_Prog FLOAT);"
                                                     "INSERT INTO Dati_Comune VALUES (%2);")
                                          .arg(QString::fromLatin1(c.variazione), QString::fromLatin1(c.progetto))),
                  "");
        ASSERT_EQ(CompletaTempAdottata(d), "");
        EXPECT_EQ(NumeroRil(d, "SELECT TEMP_OUT_ADOTTATA FROM Calcoli"), c.adottata);
    }
}

TEST(ConversioneRilasciTest, CercaLocRifEstOnTheClimateArchive) {
    QTemporaryDir dir;
    const QString spedito = QStringLiteral(BV_STAGE_DIR "/Archivi/BvClima.dat");
    const QString copia = dir.filePath("BvClima.dat");
    ASSERT_TRUE(QFile::copy(spedito, copia));
    QFile::setPermissions(copia, QFile::permissions(copia) | QFileDevice::WriteOwner);
    {
        db::Database c;
        ASSERT_EQ(db::ApriDatabase(c, copia), db::DatabaseAperto);
        // Test rows, not data of any real locality: three summer localities around (2730, 550)
        // minutes and the winter locality 7.
        //   A (2700, 540): 30^2 + 10^2 = 1000;  B (2728, 552): 2^2 + 2^2 = 8;  C (2760, 550): 900.
        ASSERT_EQ(db::EseguiScript(c, "INSERT INTO LocRiferEst (Codice, Localita, MeseCaldo, LatitudineGradi, LatitudineMin, "
                                      "LongitudineGradi, LongitudineMin) VALUES (11, 'Prova A', 6, 45, 0, 9, 0), "
                                      "(12, 'Prova B', 8, 45, 28, 9, 12), (13, 'Prova C', 7, 46, 0, 9, 10);"
                                      "INSERT INTO LocRiferInv (LOCALITA_RIF, Comune, DIREZ_PREV, REG_VENTO) VALUES (7, 'Prova', 'NE', 'A');"),
                  "");
    }
    struct Caso {
        QString archivio;
        QVariant latitudine;
        QVariant codice, mese, regione, direzione;
        int avvisi;
    };
    const Caso casi[] = {
        {spedito, 45, {}, {}, {}, {}, 2},
        {copia, 45, 12, 8, "A", "NE", 0},
        // Without the municipality's latitude the nearest locality cannot be told.
        {copia, QVariant(), {}, {}, "A", "NE", 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE((c.archivio + " " + c.latitudine.toString()).toStdString());
        QTemporaryDir lav;
        db::Database d, clima;
        ASSERT_EQ(db::CreaDatabase(d, lav.filePath("j.db")), db::DatabaseAperto);
        ComuneProva(d, c.latitudine);
        ASSERT_EQ(db::ApriDatabase(clima, c.archivio, true), db::DatabaseAperto);
        QStringList avvisi;
        ASSERT_EQ(CercaLocRifEst(d, &clima, avvisi), "");
        const QList<QVariantList> r = db::LeggiRighe("SELECT LocRifEstivo, MeseCaldo, Reg_Vento, DirVento FROM Dati_Comune", d);
        ASSERT_EQ(r.size(), 4);
        EXPECT_EQ(r[0][0].isNull() ? QVariant() : QVariant(r[0][0].toInt()), c.codice);
        EXPECT_EQ(r[1][0].isNull() ? QVariant() : QVariant(r[1][0].toInt()), c.mese);
        EXPECT_EQ(r[2][0].isNull() ? QVariant() : QVariant(r[2][0].toString()), c.regione);
        EXPECT_EQ(r[3][0].isNull() ? QVariant() : QVariant(r[3][0].toString()), c.direzione);
        EXPECT_EQ(avvisi.size(), c.avvisi) << avvisi.join('\n').toStdString();
    }
}
