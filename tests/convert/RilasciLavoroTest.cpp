// The release steps from 5 to 83 on job databases of older releases made by the generator of
// the test tree (support/GeneraLavoro.h), with the rows of RigheProva.
#include "convert/CampiLavoro.h"
#include "convert/RilasciLavoro.h"
#include "convert/VersioneLavoro.h"
#include "envelope/VtiStrutture.h"

#include "common/FinestraProva.h"
#include "common/LavoroVuoto.h"
#include "common/QtPrint.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/zip/Zip.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "support/GeneraLavoro.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace bv;

namespace {

// Tables and views with their columns and declared types ("qStrOp.Tp" -> ""), by lower-case name.
std::map<QString, QString> Layout(db::Database& d) {
    std::map<QString, QString> l;
    const QList<QVariantList> t =
        db::LeggiRighe("SELECT name, type FROM sqlite_schema WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%'", d);
    for (qsizetype i = 0; !t.isEmpty() && i < t[0].size(); ++i) {
        const QString nome = t[0][i].toString();
        l[nome.toLower()] = t[1][i].toString();
        const auto tabella = d.Tabella(nome); // kept: the loop reads its fields
        if (!tabella) continue;
        for (const db::CampoInfo& c : tabella->campi)
            l[(nome + "." + c.nome).toLower()] = t[1][i].toString() == "view" ? QString() : c.tipoDichiarato.simplified().toUpper();
    }
    return l;
}

// Every row of every table, as text, for comparing two states of a job.
QString Dati(db::Database& d) {
    QString s;
    const QList<QVariantList> t = db::LeggiRighe("SELECT name FROM sqlite_schema WHERE type='table' ORDER BY name", d);
    for (const QVariant& nome : t.value(0)) {
        const QList<QVariantList> r = db::LeggiRighe("SELECT * FROM \"" + nome.toString() + "\" ORDER BY rowid", d);
        s += nome.toString() + ":";
        for (const QVariantList& colonna : r)
            for (const QVariant& v : colonna) s += (v.isNull() ? QStringLiteral("<null>") : db::TestoValore(v)) + "|";
        s += "\n";
    }
    return s;
}

// One column of a query's rows as text, Null as "".
QStringList ColonnaDi(db::Database& d, const char* sql) {
    QStringList l;
    for (const QVariant& v : db::LeggiRighe(QString::fromUtf8(sql), d).value(0)) l << v.toString();
    return l;
}

// The field of Dati_Edificio and Zone has no default left: a zone row added (key zona) holds
// Null; the row is removed again.
void SenzaPredefinito(db::Database& d, const char* campo, int zona) {
    const QString c = QString::fromUtf8(campo);
    for (const char* tabella : {"Dati_Edificio", "Zone"})
        EXPECT_TRUE(db::LeggiValore(d, QStringLiteral("SELECT dflt_value FROM pragma_table_info('%1') WHERE name='%2'")
                                           .arg(QString::fromUtf8(tabella), c))
                        .isNull())
            << tabella;
    ASSERT_EQ(db::EseguiComando(d, QStringLiteral("INSERT INTO Zone (ID_ZONA, DESCRIZIONE) VALUES (%1, 'Nuova')").arg(zona), 1), "");
    EXPECT_TRUE(db::LeggiValore(d, QStringLiteral("SELECT %1 FROM Zone WHERE ID_ZONA=%2").arg(c).arg(zona)).isNull());
    ASSERT_EQ(db::EseguiComando(d, QStringLiteral("DELETE FROM Zone WHERE ID_ZONA=%1").arg(zona), 1), "");
}

} // namespace

class RilasciLavoroTest : public ::testing::Test {
protected:
    // A job at that release with the test rows, open on the document.
    void Apri(int release, bool righe = true) {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(test::GeneraLavoro(dir.path(), release), "");
        if (righe) {
            db::Database d;
            ASSERT_EQ(db::ApriDatabase(d, dir.path() + "/Bv410.mdb"), db::DatabaseAperto);
            ASSERT_EQ(test::RigheProva(d), "");
        }
        doc.NomeTemp = dir.path();
        ASSERT_TRUE(doc.OpenDB());
    }
    db::Database& lavoro() { return *doc.Conn(); }
    QVariant valore(const QString& sql) { return db::LeggiValore(lavoro(), sql); }
    QStringList colonna(const QString& sql) {
        QStringList l;
        for (const QVariant& v : db::LeggiRighe(sql, lavoro()).value(0)) l << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        return l;
    }
    std::map<QString, QString> Master() {
        db::Database m;
        EXPECT_TRUE(test::ApriLavoroVuoto(master.path(), m));
        return Layout(m);
    }

    QTemporaryDir dir, master;
    ui::UiScriptata ui;
    clsBvDoc doc;
};

// A job of every release the fixtures cover reaches 83 with the master's tables, views,
// columns and declared types.
TEST_F(RilasciLavoroTest, EveryReleaseEndsWithTheMasterLayout) {
    const auto atteso = Master();
    for (int release : {5, 9, 10, 70}) {
        QTemporaryDir d;
        dir.swap(d);
        doc.ChiudiConnessione();
        Apri(release);
        ui.pulisci();
        ui.rispondi(ui::Si); // the question before release 10
        ASSERT_TRUE(VersioneLavoro(doc)) << release << ui.messaggi().join('\n').toStdString();
        EXPECT_EQ(db::LeggiNumero(lavoro(), "SELECT Release FROM Calcoli"), 83.0);
        const auto ottenuto = Layout(lavoro());
        for (const auto& [nome, tipo] : atteso) {
            const auto o = ottenuto.find(nome);
            EXPECT_TRUE(o != ottenuto.end()) << "from " << release << ": missing " << nome.toStdString();
            if (o != ottenuto.end()) {
                EXPECT_EQ(o->second, tipo) << "from " << release << ": " << nome.toStdString();
            }
        }
        for (const auto& [nome, tipo] : ottenuto) {
            EXPECT_TRUE(atteso.count(nome)) << "from " << release << ": not in the master " << nome.toStdString();
        }
    }
}

// The data of a release-5 job after the chain, against hand-worked values.
TEST_F(RilasciLavoroTest, ReleaseFiveDataAtSeventySix) {
    Apri(5);
    ui.rispondi(ui::Si);
    ASSERT_TRUE(VersioneLavoro(doc)) << ui.messaggi().join('\n').toStdString();

    // Windows: 2.0 - 4 x 0.1 / 2 = 1.8; no area: U_C; a Null bridge length reads 0.
    EXPECT_EQ(colonna("SELECT U_W_senzaPT FROM Finestre ORDER BY Fin"), QStringList({"1.8", "2.5", "1.4"}));
    EXPECT_EQ(colonna("SELECT L_PT FROM Finestre ORDER BY Fin"), QStringList({"4", "1", "0"}));
    EXPECT_EQ(colonna("SELECT DISTINCT Perm FROM Finestre"), QStringList({"0"}));
    // Summer inside temperature: the building is "E.6 (1) - Piscine" (28); the zones by their
    // own exact category: E.6 (1) 28, "E.6 (1) - Piscine" 26, E.6 (2) 24.
    EXPECT_EQ(colonna("SELECT Temp_Int_Est FROM Locali_Default"), QStringList({"28"}));
    EXPECT_EQ(colonna("SELECT DISTINCT Temp_Int_Est FROM Descr_Prospetti"), QStringList({"28"}));
    EXPECT_EQ(colonna("SELECT Temp_Int_Est FROM Volumi ORDER BY ID_VOLUME"), QStringList({"28", "28"}));
    EXPECT_EQ(colonna("SELECT Temp_Int_Est FROM Zone ORDER BY ID_ZONA"), QStringList({"28", "26", "24"}));
    // Area factor 80 / (61.73 + 38.27) = 0.8: 49.384 -> 49.38, 30.616 -> 30.61 (cut).
    EXPECT_EQ(colonna("SELECT SUP_PIANTA_LORDA FROM Volumi ORDER BY ID_VOLUME"), QStringList({"49.38", "30.61"}));
    EXPECT_EQ(colonna("SELECT DISTINCT RICAMBI_E FROM Volumi"), QStringList({"0.3"}));
    // Generator codes: whole codes only; empty, Null and list-like codes stay.
    EXPECT_EQ(colonna("SELECT IFNULL(TIPO_GEN_CA,'<null>') FROM Caldaia WHERE ID_ZONA>0 ORDER BY ID_ZONA"),
              QStringList({"CN", "TN", "VN", "CN", "", "<null>", "A/B", "VN"}));
    EXPECT_EQ(colonna("SELECT IFNULL(CARATT_GEN_CA,'<null>') FROM Caldaia WHERE ID_ZONA>0 ORDER BY ID_ZONA"),
              QStringList({"VN", "", "<null>", "12", "VN", " ", "1/2", "VN"}));
    EXPECT_EQ(colonna("SELECT TIPO_GEN_CA || '/' || CARATT_GEN_CA FROM Aria_Calda WHERE ID_ZONA>0 ORDER BY ID_ZONA"),
              QStringList({"VN/VN", "/"}));
    // INT(0.5 + (1548 - 1145.6) / 40.24) = INT(10.5) = 10.
    EXPECT_EQ(colonna("SELECT CondDTfa FROM Caldaia WHERE ID_ZONA=1"), QStringList({"10"}));
    // Areal heat capacity: (Ti - Te) x 2.63 x 30.44 / 30.44 = 52.6;
    // zone 1: 40 x 3600 x 1000 / 52.6 / (1000 x 100) = 27.38 -> 27;
    // building: 50 x 3600 x 5000 / 52.6 / (1000 x 250) = 68.44 -> 68;
    // zone 2 (no outer surface) and zone 3 (no temperature difference) keep 0 and are named.
    EXPECT_EQ(colonna("SELECT CapTareica FROM Zone ORDER BY ID_ZONA"), QStringList({"27", "0", "0"}));
    EXPECT_EQ(colonna("SELECT CapTareica FROM Dati_Edificio"), QStringList({"68"}));
    const QStringList avvisi = ui.messaggi().filter("non sono stati convertiti");
    ASSERT_EQ(avvisi.size(), 1);
    for (const char* nome : {"Finestra F2", "Zona 2", "Zona 3"}) EXPECT_TRUE(avvisi[0].contains(nome)) << nome;
    EXPECT_TRUE(avvisi[0].contains(QString::fromUtf8("capacità termica areica"))) << avvisi[0].toStdString();
    EXPECT_FALSE(avvisi[0].contains("Zona 1"));
    // Professionals of the four tables, with their roles; the tables are gone.
    EXPECT_EQ(colonna("SELECT TipoProf || ':' || Cognome || ':' || Numero || ':' || LuogoN FROM RT_Profess ORDER BY rowid"),
              QStringList({"RT_PrgIso:Rossi:1234:", "RT_PrgImp:Bianchi:55:", "RT_DirIso:D'Amico:7:", "RT_DirImp:Verdi:890:",
                           "RT_DirImp:Neri:891:"}));
    for (const char* t : {"RT_Prog_Iso", "RT_Prog_Imp", "RT_Diret_Iso", "RT_Diret_Imp", "PSTubazioni"})
        EXPECT_FALSE(db::EsisteElemento(lavoro(), t)) << t;
    EXPECT_EQ(valore("SELECT COUNT(*) FROM RT_Raccom").toInt(), 0);
    // Type changes keep the values.
    EXPECT_EQ(valore("SELECT DL192Abil FROM Rendimenti WHERE ID_ZONA=0").toInt(), 1234);
    EXPECT_EQ(valore("SELECT RendConv FROM Rendimenti WHERE ID_ZONA=0").toInt(), 200);
    EXPECT_EQ(valore("SELECT typeof(DL192Abil) || typeof(RendConv) FROM Rendimenti WHERE ID_ZONA=0").toString(), "integerinteger");
    EXPECT_EQ(valore("SELECT Fa_SolariAll FROM RT_Generale").toString(),
              QStringLiteral("Schermature solari fisse sul fronte sud, aggetti orizzontali di profondità 1,20 m; ").repeated(3));
    EXPECT_EQ(valore("SELECT Metodologia_Uni FROM Rendimenti WHERE ID_ZONA=0").toString(),
              "UNI/TS 11300-1, UNI/TS 11300-2 e norme correlate");
    // The gross outer surface for the orientation split.
    EXPECT_EQ(colonna("SELECT Superf_DivOr FROM Dati_Edificio"), QStringList({"250"}));
    EXPECT_EQ(colonna("SELECT Superf_DivOr FROM Zone ORDER BY ID_ZONA"), QStringList({"120", "80", "55.5"}));
    // Obstructions: A..H into N..NO; none without an old row; the monthly rows keyed (ID, Mese).
    EXPECT_EQ(colonna("SELECT IFNULL(OstruzN || ',' || OstruzNE || ',' || OstruzE || ',' || OstruzSE || ',' || OstruzS || ',' || "
                      "OstruzSO || ',' || OstruzO || ',' || OstruzNO, '<null>') FROM Ombre ORDER BY ID"),
              QStringList({"10,20,30,40,50,60,70,80", "<null>"}));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Ombr_ostruz").toInt(), 0);
    ASSERT_EQ(db::EseguiComando(lavoro(), "INSERT INTO Ombr_ostruz (ID, Mese) VALUES (1, 1)", 1), "");
    EXPECT_NE(db::EseguiComando(lavoro(), "INSERT INTO Ombr_ostruz (ID, Mese) VALUES (1, 1)", 1), "");
    // Existing rows read 0 in the new flags; the summer outside temperature reaches the elements.
    EXPECT_EQ(valore("SELECT SupEst_agg || VIC_ASSENTI_EN || Energia_Est FROM Calcoli").toString(), "001");
    EXPECT_EQ(colonna("SELECT DISTINCT TempOutEnEst FROM StrOpache"), QStringList({"32.5"}));
}

// The chain does not run twice: a second opening changes nothing.
TEST_F(RilasciLavoroTest, OpeningTwiceGivesTheSameData) {
    Apri(5);
    ui.rispondi(ui::Si);
    ASSERT_TRUE(VersioneLavoro(doc));
    const QString prima = Dati(lavoro());
    ui.pulisci();
    ASSERT_TRUE(VersioneLavoro(doc));
    EXPECT_TRUE(ui.eventi().isEmpty());
    EXPECT_EQ(Dati(lavoro()), prima);
}

// A release-70 job whose DL192Abil is already Long keeps the field as it is.
TEST_F(RilasciLavoroTest, LongFieldIsLeftAlone) {
    Apri(70);
    ASSERT_EQ(convert::CambiaTipoCampo(lavoro(), "Rendimenti", "DL192Abil", db::dbLong, 0, 0), "");
    ASSERT_EQ(convert::CambiaTipoCampo(lavoro(), "Rendimenti", "RendConv", db::dbInteger, 0, 0), ""); // no rebuild at 74 either
    // A rebuild would make the table anew (a new schema row); fields added or removed in place do
    // not. The steps to 77 leave the table in place; the step to 78 rebuilds it once, to take
    // the results' defaults away, keeping every field's type and value.
    const int schema = valore("SELECT rowid FROM sqlite_schema WHERE name='Rendimenti'").toInt();
    AmbienteRilascio ambiente;
    std::vector<PassoRilascio> passi = PassiRilascio(ambiente);
    const auto a78 = std::find_if(passi.begin(), passi.end(), [](const PassoRilascio& p) { return p.da == 77; });
    ASSERT_NE(a78, passi.end());
    const auto ultimo = a78->lavoro;
    int schemaA77 = 0;
    a78->lavoro = [&](db::Database& d) {
        schemaA77 = db::LeggiValore(d, "SELECT rowid FROM sqlite_schema WHERE name='Rendimenti'").toInt();
        return ultimo(d);
    };
    ASSERT_TRUE(VersioneLavoro(doc, {}, passi));
    EXPECT_EQ(valore("SELECT DL192Abil FROM Rendimenti WHERE ID_ZONA=0").toInt(), 1234);
    EXPECT_EQ(lavoro().Campo("Rendimenti", "DL192Abil")->tipo, db::dbLong);
    EXPECT_EQ(schemaA77, schema);
}

// A value copied into a field a step makes whole is a whole number, as the old database
// engine converted it: the nearest, a half to the even one (CInt); out of the type's range
// it is Null (missing), never a number it did not have. By hand: 91.7 -> 92, 2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2, -3.5 -> -4, 0.5 -> 0, 1.5 -> 2, 200 stays, 40000 is beyond an Integer.
TEST_F(RilasciLavoroTest, FractionalValuesBecomeWholeAsTheOldEngineMadeThem) {
    Apri(70);
    ASSERT_EQ(db::EseguiComando(lavoro(), "CREATE TABLE Prova (ID INTEGER PRIMARY KEY, V FLOAT)", 0), "");
    struct Caso {
        const char* valore;
        const char* atteso;
    };
    const Caso casi[] = {{"91.7", "92"},  {"2.5", "2"},   {"3.5", "4"},   {"-2.5", "-2"},     {"-3.5", "-4"},
                         {"0.5", "0"},    {"1.5", "2"},   {"200", "200"}, {"40000", "<null>"}, {"NULL", "<null>"}};
    QStringList attesi;
    for (const Caso& c : casi) {
        ASSERT_EQ(db::EseguiComando(lavoro(), QStringLiteral("INSERT INTO Prova (V) VALUES (%1)").arg(c.valore), 1), "");
        attesi << c.atteso;
    }
    ASSERT_EQ(convert::CambiaTipoCampo(lavoro(), "Prova", "V", db::dbInteger, 0, 0), "");
    EXPECT_EQ(colonna("SELECT V FROM Prova ORDER BY ID"), attesi);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Prova WHERE typeof(V)='real'").toInt(), 0);

    // The step to 74 makes RendConv an Integer: 91.7 typed in the job is 92 afterwards.
    ASSERT_EQ(db::EseguiComando(lavoro(), "UPDATE Rendimenti SET RendConv=91.7 WHERE ID_ZONA=0", 1), "");
    ASSERT_TRUE(VersioneLavoro(doc)) << ui.messaggi().join('\n').toStdString();
    EXPECT_EQ(valore("SELECT RendConv FROM Rendimenti WHERE ID_ZONA=0").toString(), "92");
    EXPECT_EQ(valore("SELECT typeof(RendConv) FROM Rendimenti WHERE ID_ZONA=0").toString(), "integer");
}

// The obstruction angles of release 10 are whole degrees (Byte): 12.5 -> 12, 13.5 -> 14,
// 44.7 -> 45; 300 does not fit a Byte and is Null.
TEST_F(RilasciLavoroTest, ObstructionAnglesBecomeWholeDegrees) {
    Apri(5);
    ASSERT_EQ(db::EseguiComando(lavoro(), "UPDATE Ombr_ostruz SET A=12.5, B=13.5, C=44.7, D=300 WHERE ID=1", 1), "");
    ui.rispondi(ui::Si);
    ASSERT_TRUE(VersioneLavoro(doc)) << ui.messaggi().join('\n').toStdString();
    EXPECT_EQ(colonna("SELECT IFNULL(OstruzN,'-') || ',' || IFNULL(OstruzNE,'-') || ',' || IFNULL(OstruzE,'-') || ',' || "
                      "IFNULL(OstruzSE,'-') || ',' || OstruzS FROM Ombre WHERE ID=1"),
              QStringList({"12,14,45,-,50"}));
}

// Fields that a step removes go also when an index names them, and the job opens: a
// release-5 job with indexes on a removed yearly result and on a removed transmittance.
TEST_F(RilasciLavoroTest, RemovedFieldsGoWithTheirIndexes) {
    Apri(5);
    ASSERT_EQ(db::EseguiComando(lavoro(), "CREATE INDEX Rendimenti_Uni ON Rendimenti (QSTOT_UNI, ID_ZONA)", 0), "");
    ASSERT_EQ(db::EseguiComando(lavoro(), "CREATE INDEX StrOpache_Uen ON StrOpache (Uenergia)", 0), "");
    ui.rispondi(ui::Si);
    ASSERT_TRUE(VersioneLavoro(doc)) << ui.messaggi().join('\n').toStdString();
    EXPECT_FALSE(lavoro().Campo("Rendimenti", "QSTOT_UNI"));
    EXPECT_FALSE(lavoro().Campo("StrOpache", "Uenergia"));
    EXPECT_FALSE(db::EsisteElemento(lavoro(), "Rendimenti_Uni"));
    EXPECT_EQ(valore("SELECT Metodologia_Uni FROM Rendimenti WHERE ID_ZONA=0").toString(),
              "UNI/TS 11300-1, UNI/TS 11300-2 e norme correlate");
}

// A rebuild that would not keep a value exactly is refused, and the table stays as it was.
TEST_F(RilasciLavoroTest, RebuildRefusesAChangedValue) {
    Apri(76, false);
    ASSERT_EQ(db::EseguiComando(lavoro(), "UPDATE RT_Generale SET I_Data='007'", 1), "");
    const QString sql = valore("SELECT sql FROM sqlite_schema WHERE name='RT_Generale'").toString();
    EXPECT_NE(convert::CambiaTipoCampo(lavoro(), "RT_Generale", "I_Data", db::dbLong, 0, 0), "");
    EXPECT_EQ(valore("SELECT sql FROM sqlite_schema WHERE name='RT_Generale'").toString(), sql);
    EXPECT_EQ(valore("SELECT I_Data FROM RT_Generale").toString(), "007");
    EXPECT_FALSE(db::EsisteElemento(lavoro(), "RT_Generale_nuova"));
}

namespace {

// The chain with the 70-to-71 step failing after its work, run as the program runs its chain at
// every opening (one of the application object's opening checks).
bool CatenaGuasta(clsBvDoc& doc) {
    AmbienteRilascio ambiente;
    std::vector<PassoRilascio> passi = PassiRilascio(ambiente);
    for (PassoRilascio& p : passi)
        if (p.da == 70) {
            auto vero = p.lavoro;
            p.lavoro = [vero](db::Database& d) {
                const QString e = vero(d);
                return e.isEmpty() ? QStringLiteral("guasto simulato") : e;
            };
        }
    return VersioneLavoro(doc, {}, passi);
}

// The program's chain, as it runs at every opening.
bool Catena(clsBvDoc& doc) {
    AmbienteRilascio ambiente;
    return VersioneLavoro(doc, {}, PassiRilascio(ambiente));
}

QByteArray Impronta(const QString& file) {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// An old job of release 10 with the test rows, made in cartella and packed into file; the
// program's temporary and settings folders set to temp.
void LavoroVecchioInFile(const QString& cartella, const QString& temp, const QString& file) {
    qputenv("BV_TEMP_DIR", temp.toUtf8());
    qputenv("BV_CONFIG_DIR", temp.toUtf8());
    ASSERT_EQ(test::GeneraLavoro(cartella, 10), "");
    {
        db::Database d;
        ASSERT_EQ(db::ApriDatabase(d, cartella + "/Bv410.mdb"), db::DatabaseAperto);
        ASSERT_EQ(test::RigheProva(d), "");
    }
    ASSERT_EQ(zip::Comprimi(cartella, file), 0);
}

// The release a job file holds (-1 when it cannot be read).
double ReleaseNelFile(const QString& file) {
    QTemporaryDir copia;
    db::Database d;
    if (zip::Decomprimi(file, copia.path()) != 0 ||
        db::ApriDatabase(d, copia.path() + "/Bv410.mdb") != db::DatabaseAperto)
        return -1;
    return db::LeggiNumero(d, "SELECT Release FROM Calcoli");
}

} // namespace

// A step that fails in its middle stops the opening with its error; the job file is the same
// afterwards and no working copy is left.
TEST_F(RilasciLavoroTest, FailingStepLeavesTheJobFileAsItWas) {
    QTemporaryDir temp, lavori;
    const QString file = lavori.path() + "/Vecchio.E01";
    ASSERT_NO_FATAL_FAILURE(LavoroVecchioInFile(dir.path(), temp.path(), file));
    const QByteArray prima = Impronta(file);

    clsBvMain app;
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    test::FinestraDocumento finestra;
    app.Registro.ControlliApertura.push_back(CatenaGuasta);
    finestra.Avvia(app);
    app.ApriLavoro(file);

    EXPECT_EQ(finestra.doc.Conn(), nullptr);
    EXPECT_TRUE(ui.mostrato("Aggiornamento del lavoro dalla versione 70 alla versione 71 non riuscito:\r\nguasto simulato"));
    EXPECT_EQ(Impronta(file), prima);
    EXPECT_TRUE(QDir(temp.path()).entryList({"E01*"}, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // The job file still reads release 10.
    EXPECT_EQ(ReleaseNelFile(file), 10.0);
}

// "Annulla" pressed during the upgrade at opening (here before the third release step, once
// 10-to-70 and 70-to-71 are done): the job is not opened, the user is told, the job file is
// the same afterwards, still at release 10, and no working copy is left.
TEST_F(RilasciLavoroTest, StoppedUpgradeLeavesTheJobFileAsItWasAndTheJobClosed) {
    QTemporaryDir temp, lavori;
    const QString file = lavori.path() + "/Vecchio.E01";
    ASSERT_NO_FATAL_FAILURE(LavoroVecchioInFile(dir.path(), temp.path(), file));
    const QByteArray prima = Impronta(file);

    clsBvMain app;
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    test::FinestraDocumento finestra;
    app.Registro.ControlliApertura.push_back(Catena);
    finestra.Avvia(app);
    ui.annullaLavoroAlPasso(3);
    app.ApriLavoro(file);

    EXPECT_EQ(finestra.doc.Conn(), nullptr);
    EXPECT_TRUE(app.Docs.isEmpty());
    EXPECT_TRUE(ui.mostrato("Aggiornamento annullato\rIl lavoro non è stato modificato."));
    EXPECT_FALSE(ui.mostrato("non riuscito"));
    QStringList testi;
    for (const ui::EventoUi& e : ui.eventi(ui::EventoUi::Lavoro))
        if (e.dettaglio == QLatin1String("passo")) testi << e.testo;
    EXPECT_EQ(testi, (QStringList{"Aggiornamento del lavoro dalla versione 10 alla versione 70",
                                  "Aggiornamento del lavoro dalla versione 70 alla versione 71",
                                  "Aggiornamento del lavoro dalla versione 71 alla versione 72"}));
    EXPECT_EQ(Impronta(file), prima);
    EXPECT_TRUE(QDir(temp.path()).entryList({"E01*"}, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(ReleaseNelFile(file), 10.0);
}

// A job saved at release 76 stored 1 for a hygrothermal check never computed, computed without
// its inside humidity, or computed and failed in every part, and the lists told them apart by
// the row and the job's climate. Opened now, every wall keeps the verdict it showed: the step
// stores the state those lists read, with its reason, and leaves the other codes alone.
TEST_F(RilasciLavoroTest, HygrothermalVerdictsOfAReleaseSeventySixJobAreKept) {
    struct Muro {
        int numero;
        const char* valori; // ChkVTI, TrasmNota, Uvti_O, AumentoUmid, ClasseConcVap, UmiditaCost
        StatoVti stato;
        const char* motivo;
    };
    const Muro conClima[] = {
        {1, "1, 0, 1.2, 1, NULL, 50", StatoVti::Negativa,
         "evaporazione incompleta, condensa superiore all'ammissibile, rischio di condensa superficiale"},
        {2, "1, 0, NULL, 1, NULL, 50", StatoVti::NonVerificabile, "dati climatici del lavoro o dati della struttura mancanti"},
        {3, "1, 0, 0, 1, NULL, 50", StatoVti::NonVerificabile, "struttura senza strati calcolabili"},
        {4, "1, 1, 0.3, 1, NULL, 50", StatoVti::NonVerificabile, "trasmittanza nota, senza stratigrafia"},
        // A Null TrasmNota (what the conversion of older jobs writes) is a wall of layers, as
        // the calculation reads it: its failure stays.
        {5, "1, NULL, 1.2, 1, NULL, 50", StatoVti::Negativa,
         "evaporazione incompleta, condensa superiore all'ammissibile, rischio di condensa superficiale"},
        {6, "1, 0, 1.2, 0, NULL, NULL", StatoVti::NonVerificabile, "dati mancanti: Classe di concentrazione del vapore"},
        {7, "1, 0, 1.2, NULL, NULL, NULL", StatoVti::NonVerificabile, "dati mancanti: Criterio dell'umidit\u00e0 interna"},
        {8, "1, 1, 0.3, NULL, NULL, NULL", StatoVti::NonVerificabile, "trasmittanza nota, senza stratigrafia"},
        {9, "15, 0, 1.2, 0, NULL, NULL", StatoVti::Positiva, ""},
        {10, "7, 0, 1.2, 1, NULL, 50", StatoVti::Negativa, "evaporazione incompleta"},
        {11, "0, 0, 1.2, 1, NULL, 50", StatoVti::NonRichiesta, ""},
        {12, "NULL, 0, 1.2, 1, NULL, 50", StatoVti::NonRichiesta, ""},
    };
    const Muro senzaClima[] = {
        {1, "1, 0, 1.2, 1, NULL, 50", StatoVti::NonVerificabile, "dati climatici del lavoro mancanti"},
        {2, "1, 1, 0.3, 1, NULL, 50", StatoVti::NonVerificabile, "trasmittanza nota, senza stratigrafia"},
        {3, "15, 0, 1.2, 1, NULL, 50", StatoVti::Positiva, ""},
        {4, "1, NULL, 1.2, 1, NULL, 50", StatoVti::NonVerificabile, "dati climatici del lavoro mancanti"},
    };
    for (const bool clima : {true, false}) {
        SCOPED_TRACE(clima ? "with the climate" : "without the climate");
        QTemporaryDir d;
        dir.swap(d);
        doc.ChiudiConnessione();
        Apri(76, false);
        ASSERT_FALSE(lavoro().Campo("StrOpache", "MotivoVTI"));
        if (clima) {
            ASSERT_EQ(db::EseguiScript(lavoro(), "UPDATE Dati_Climatici SET GEN=1.7, FEB=4.2, MAR=9.2, APR=14.0, MAG=17.9, "
                                                 "GIU=22.5, LUG=25.1, AGO=24.1, \"SET\"=20.4, OTT=14.0, NOV=7.9, DIC=3.1 "
                                                 "WHERE VARIABILE='Tmed'; UPDATE Dati_Climatici SET GEN=570, FEB=580, MAR=700, "
                                                 "APR=930, MAG=1240, GIU=1590, LUG=1810, AGO=1820, \"SET\"=1550, OTT=1200, "
                                                 "NOV=850, DIC=620 WHERE VARIABILE='Pvap';"),
                      "");
        }
        const std::vector<Muro> muri = clima ? std::vector<Muro>(std::begin(conClima), std::end(conClima))
                                             : std::vector<Muro>(std::begin(senzaClima), std::end(senzaClima));
        for (const Muro& m : muri)
            ASSERT_EQ(db::EseguiComando(lavoro(),
                                        QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, ChkVTI, TrasmNota, Uvti_O, "
                                                       "AumentoUmid, ClasseConcVap, UmiditaCost) VALUES ('M', %1, 'T', %2)")
                                            .arg(m.numero)
                                            .arg(QLatin1String(m.valori)),
                                        1),
                      "");
        ASSERT_TRUE(VersioneLavoro(doc)) << ui.messaggi().join('\n').toStdString();
        ASSERT_EQ(valore("SELECT Release FROM Calcoli").toDouble(), 83.0);
        for (const Muro& m : muri) {
            SCOPED_TRACE(m.numero);
            const QList<QVariantList> r =
                db::LeggiRighe(QStringLiteral("SELECT ChkVTI, MotivoVTI FROM StrOpache WHERE NumStr=%1").arg(m.numero), lavoro());
            ASSERT_EQ(r.size(), 2);
            const VerdettoVti v = LeggiVerdettoVti(r[0].value(0), r[1].value(0));
            EXPECT_EQ(v.Stato, m.stato);
            EXPECT_EQ(v.Motivo, QString::fromUtf8(m.motivo));
        }
        // A failure in every part keeps its 1; the humidity missing has a code of its own.
        if (clima) {
            EXPECT_EQ(valore("SELECT ChkVTI FROM StrOpache WHERE NumStr=1").toInt(), 1);
            EXPECT_EQ(valore("SELECT ChkVTI FROM StrOpache WHERE NumStr=6").toInt(), ChkVtiSenzaUmidita);
            EXPECT_EQ(valore("SELECT ChkVTI FROM StrOpache WHERE NumStr=2").toInt(), ChkVtiNonCalcolata);
        }
    }
}

// A release-77 job: the 0s its readers took for "never computed" become Null, every other 0
// (computed or typed) stays, and a row added later takes Null in the results.
TEST_F(RilasciLavoroTest, ResultsNeverComputedOfAReleaseSeventySevenJobBecomeNull) {
    Apri(77, false);
    // Zone 1: every month's heating need written, January's hot-water need too (the other
    // months' Null). Zone 2: nothing computed. The building's row 0: the master's rows.
    ASSERT_EQ(db::EseguiScript(
                  lavoro(),
                  "INSERT INTO Zone (ID_ZONA, DESCRIZIONE) VALUES (1, 'Uno'), (2, 'Due');"
                  "INSERT INTO Rendimenti (ID_ZONA) VALUES (1), (2);"
                  "WITH RECURSIVE m(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM m WHERE x<12) "
                  "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) SELECT z, x FROM m, (SELECT 1 AS z UNION SELECT 2);"
                  "UPDATE Ris_Zone_CCR SET QH=100, Qhsan=CASE MESE WHEN 1 THEN 50 END, eGiorno=CASE MESE WHEN 7 THEN 31 END "
                  "WHERE ID_ZONA=1;"
                  "UPDATE Ris_Zone_CCR SET QpRinn=7 WHERE ID_ZONA=2 AND MESE=3;"
                  // Zone 1: a results row typed with 0 fuels and a 0 efficiency; zone 2 never typed;
                  // the building's row typed with fuels of 0 while no month of it is computed.
                  "UPDATE Rendimenti SET NL_EtaGn=0, NL_EPh=80, NL_FabbCombRis=0, NL_FabbEletAcs=0 WHERE ID_ZONA=1;"
                  "UPDATE Rendimenti SET NL_EPh=90, NL_FabbCombAcs=0 WHERE ID_ZONA=0;"
                  // A mass check asked and not computed, one failed, one passed.
                  "INSERT INTO StrOpache (TipoStr, NumStr, ChkMassa, MassaNoInt) VALUES ('M', 1, 1, NULL), ('M', 2, 1, 200), "
                  "('M', 3, 3, 300);"),
              "");
    // The layout of release 77: the master's rows and those added hold 0 in the results.
    ASSERT_EQ(valore("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE QpAcs=0 AND QpRinn=0").toInt(), 35);
    ASSERT_EQ(valore("SELECT NL_FabbCombRis FROM Rendimenti WHERE ID_ZONA=2").toDouble(), 0.0);
    const QString prima = Dati(lavoro());

    ASSERT_TRUE(VersioneLavoro(doc)) << ui.messaggi().join('\n').toStdString();
    ASSERT_EQ(valore("SELECT Release FROM Calcoli").toDouble(), 83.0);
    // The hot-water renewable part: January's 0 kept (its need written), the others Null.
    EXPECT_EQ(colonna("SELECT QpAcs FROM Ris_Zone_CCR WHERE ID_ZONA=1 ORDER BY MESE"),
              QStringList({"0", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>",
                           "<null>", "<null>"}));
    // Zone 1's heating computed: its renewable and summer 0s stay; zone 2's and the
    // building's go, except a value that is not 0.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=1 AND QpRinn=0 AND eQh=0").toInt(), 12);
    EXPECT_EQ(colonna("SELECT IFNULL(QpRinn, 'n') || IFNULL(eQh, 'n') FROM Ris_Zone_CCR WHERE ID_ZONA IN (0, 2) "
                      "GROUP BY 1 ORDER BY 1"),
              QStringList({"7n", "nn"}));
    EXPECT_EQ(valore("SELECT eGiorno FROM Ris_Zone_CCR WHERE ID_ZONA=1 AND MESE=7").toDouble(), 31.0);
    // The results typed stay with their 0s; the row never typed is Null throughout; the
    // building's fuel of 0 over months never computed is Null, its index kept.
    EXPECT_EQ(colonna("SELECT IFNULL(NL_EtaGn, 'n') || ' ' || NL_EPh || ' ' || IFNULL(NL_FabbCombRis, 'n') || ' ' || "
                      "IFNULL(NL_FabbEletAcs, 'n') || ' ' || IFNULL(NL_EtaC, 'n') FROM Rendimenti ORDER BY ID_ZONA"),
              QStringList({"0.0 90.0 n n 0.0", "0.0 80.0 0.0 0.0 0.0", "<null>"}));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Rendimenti WHERE ID_ZONA=2 AND COALESCE(NL_EtaGn, NL_EtaC, NL_EtaD, NL_EtaE, "
                     "NL_EtaGS, NL_EPh, NL_FabbCombRis, NL_FabbEletRis, NL_FabbCombAcs, NL_FabbEletAcs, NL_ETc) IS NULL")
                  .toInt(),
              1);
    EXPECT_EQ(colonna("SELECT ChkMassa FROM StrOpache ORDER BY NumStr"),
              QStringList({QString::number(ChkMassaNonCalcolata), "1", "3"}));
    // A month added now holds its results Null until a calculation writes them.
    ASSERT_EQ(db::EseguiComando(lavoro(), "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) VALUES (3, 1)", 1), "");
    EXPECT_EQ(valore("SELECT COALESCE(QpAcs, QpRinn, eQh, eGiorno, QauxE, DistrQRiscAnalit) IS NULL FROM Ris_Zone_CCR "
                     "WHERE ID_ZONA=3")
                  .toInt(),
              1);
    // Once: a second opening changes nothing.
    const QString dopo = Dati(lavoro());
    EXPECT_NE(dopo, prima);
    ASSERT_TRUE(VersioneLavoro(doc));
    EXPECT_EQ(Dati(lavoro()), dopo);
}

// A release-78 job: Dati_Comune gets the weather file's name, Null for a job whose monthly
// climate no file gave, the site's other values kept; a second opening changes nothing.
TEST_F(RilasciLavoroTest, WeatherFileNameOfAReleaseSeventyEightJobIsNull) {
    Apri(78, false);
    ASSERT_FALSE(lavoro().Campo("Dati_Comune", "FILE_CLIMATICO"));
    ASSERT_EQ(db::EseguiComando(lavoro(), "UPDATE Dati_Comune SET Comune='BORGO', Provincia='TO', Vento_Med=2.5", 1), "");
    const QString prima = Dati(lavoro());

    ASSERT_TRUE(VersioneLavoro(doc)) << ui.messaggi().join('\n').toStdString();
    ASSERT_EQ(valore("SELECT Release FROM Calcoli").toDouble(), 83.0);
    ASSERT_TRUE(lavoro().Campo("Dati_Comune", "FILE_CLIMATICO"));
    EXPECT_EQ(colonna("SELECT IFNULL(FILE_CLIMATICO, '<null>') || ' ' || Comune || ' ' || Provincia || ' ' || Vento_Med FROM Dati_Comune"),
              QStringList({"<null> BORGO TO 2.5"}));
    // The name is kept as written.
    ASSERT_EQ(db::EseguiComando(lavoro(), "UPDATE Dati_Comune SET FILE_CLIMATICO='Borgo.epw'", 1), "");
    EXPECT_EQ(valore("SELECT FILE_CLIMATICO FROM Dati_Comune").toString(), QStringLiteral("Borgo.epw"));

    // Once: a second opening changes nothing.
    const QString dopo = Dati(lavoro());
    EXPECT_NE(dopo, prima);
    ASSERT_TRUE(VersioneLavoro(doc));
    EXPECT_EQ(Dati(lavoro()), dopo);
}

// A release-79 job: the timetable types keep their numbers and get an empty description and
// no hour; a second opening changes nothing.
TEST_F(RilasciLavoroTest, TimetableTypesOfAReleaseSeventyNineJobKeepTheirNumbers) {
    Apri(79, false);
    ASSERT_FALSE(lavoro().Campo("Distr_Car_Int_Estivi", "ORA_01"));
    ASSERT_EQ(db::EseguiComando(lavoro(), "INSERT INTO Distr_Car_Int_Estivi (PROGR) VALUES (1), (3)", 2), "");

    ASSERT_TRUE(VersioneLavoro(doc)) << ui.messaggi().join('\n').toStdString();
    ASSERT_EQ(valore("SELECT Release FROM Calcoli").toDouble(), 83.0);
    for (const char* campo : {"DESCRIZIONE", "ORA_01", "ORA_12", "ORA_24"}) ASSERT_TRUE(lavoro().Campo("Distr_Car_Int_Estivi", campo)) << campo;
    EXPECT_EQ(colonna("SELECT PROGR || ' ' || IFNULL(DESCRIZIONE, '<null>') || ' ' || IFNULL(ORA_01, '<null>') || ' ' || "
                      "IFNULL(ORA_24, '<null>') FROM Distr_Car_Int_Estivi ORDER BY PROGR"),
              QStringList({"1 <null> <null> <null>", "3 <null> <null> <null>"}));

    const QString dopo = Dati(lavoro());
    ASSERT_TRUE(VersioneLavoro(doc));
    EXPECT_EQ(Dati(lavoro()), dopo);
}

// A release-80 job: the results at the reference municipality of a row whose heating energy
// there is not above 0 (the old default 0 of a calculation that never ran) become Null, all
// four; a row computed there keeps its values, its 0s included; a heater's efficiency of 0
// (never typed) becomes Null; a second opening changes nothing.
TEST_F(RilasciLavoroTest, ReferenceResultsNeverComputedOfAReleaseEightyJobAreNull) {
    Apri(80, false);
    ASSERT_EQ(db::EseguiScript(lavoro(),
                               "INSERT INTO Zone (ID_ZONA, DESCRIZIONE) VALUES (1, 'Uno'), (2, 'Due');"
                               "INSERT INTO Rendimenti (ID_ZONA) VALUES (1), (2);"
                               "UPDATE Rendimenti SET NL_Qs=0, NL_Qp=0, NL_Qw=0, NL_Qh=0 WHERE ID_ZONA=0;"
                               "UPDATE Rendimenti SET NL_Qs=50400, NL_Qp=48000, NL_Qw=0, NL_Qh=0 WHERE ID_ZONA=1;"
                               "UPDATE Rendimenti SET NL_Qs=0, NL_Qp=0, NL_Qw=1200, NL_Qh=300, NL_EtaGS=0 WHERE ID_ZONA=2;"
                               "UPDATE Rendimenti SET RendConv=85 WHERE ID_ZONA=2;"),
              "");
    // The layout of release 80: a heater's efficiency never typed holds its default 0.
    ASSERT_EQ(valore("SELECT RendConv FROM Rendimenti WHERE ID_ZONA=1").toInt(), 0);
    const QString prima = Dati(lavoro());

    ASSERT_TRUE(VersioneLavoro(doc)) << ui.messaggi().join('\n').toStdString();
    ASSERT_EQ(valore("SELECT Release FROM Calcoli").toDouble(), 83.0);
    EXPECT_EQ(colonna("SELECT ID_ZONA || ' ' || IFNULL(NL_Qs, 'n') || ' ' || IFNULL(NL_Qp, 'n') || ' ' || IFNULL(NL_Qw, 'n') || ' ' "
                      "|| IFNULL(NL_Qh, 'n') || ' ' || IFNULL(NL_EtaGS, 'n') FROM Rendimenti ORDER BY ID_ZONA"),
              QStringList({"0 n n n n n", "1 50400.0 48000.0 0.0 0.0 n", "2 n n n n 0.0"}));
    // The heaters' efficiencies: the 0s never typed Null, a typed one kept, a new row Null.
    EXPECT_EQ(colonna("SELECT ID_ZONA || ' ' || IFNULL(RendConv, 'n') FROM Rendimenti ORDER BY ID_ZONA"),
              QStringList({"0 n", "1 n", "2 85"}));
    ASSERT_EQ(db::EseguiComando(lavoro(), "INSERT INTO Rendimenti (ID_ZONA) VALUES (3)", 1), "");
    EXPECT_TRUE(valore("SELECT RendConv FROM Rendimenti WHERE ID_ZONA=3").isNull());
    ASSERT_EQ(db::EseguiComando(lavoro(), "DELETE FROM Rendimenti WHERE ID_ZONA=3", 1), "");

    const QString dopo = Dati(lavoro());
    EXPECT_NE(dopo, prima);
    ASSERT_TRUE(VersioneLavoro(doc));
    EXPECT_EQ(Dati(lavoro()), dopo);
}

// A release-81 job: the mean net heights, the building's and the zones', lose their default 0;
// a height not above 0 (the old default of a height never computed) becomes Null, a computed
// one stays; a row added afterwards holds Null; a second opening changes nothing. The building
// holds either the old default or a computed height, each in a job of its own.
TEST_F(RilasciLavoroTest, MeanHeightsNeverComputedOfAReleaseEightyOneJobAreNull) {
    struct Caso {
        const char* edificio;  // the building's stored height
        const char* atteso;    // the building's after the step ("n": Null)
    };
    for (const Caso& c : {Caso{"0", "n"}, Caso{"2.85", "2.85"}}) {
        SCOPED_TRACE(c.edificio);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        ASSERT_EQ(test::GeneraLavoro(cartella.path(), 81), "");
        clsBvDoc lavoroVecchio;
        lavoroVecchio.NomeTemp = cartella.path();
        ASSERT_TRUE(lavoroVecchio.OpenDB());
        db::Database& d = *lavoroVecchio.Conn();
        const auto colonnaDi = [&d](const char* sql) { return ColonnaDi(d, sql); };
        ASSERT_EQ(db::EseguiScript(d, "INSERT INTO Zone (ID_ZONA, DESCRIZIONE) VALUES (1, 'Uno'), (2, 'Due'), (3, 'Tre');"
                                      "UPDATE Zone SET AltzMedia=2.85 WHERE ID_ZONA=1;"
                                      "UPDATE Zone SET AltzMedia=-1 WHERE ID_ZONA=3;"
                                      "INSERT INTO Zone (ID_ZONA, DESCRIZIONE, AltzMedia) VALUES (4, 'Quattro', NULL);" +
                                          QStringLiteral("UPDATE Dati_Edificio SET AltzMedia=%1;").arg(QString::fromUtf8(c.edificio))),
                  "");
        // The layout of release 81: a zone whose height was never computed holds the default 0.
        ASSERT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Zone WHERE ID_ZONA=2 AND AltzMedia=0"), 1.0);
        const QString prima = Dati(d);

        ASSERT_TRUE(VersioneLavoro(lavoroVecchio)) << ui.messaggi().join('\n').toStdString();
        ASSERT_EQ(db::LeggiNumero(d, "SELECT Release FROM Calcoli"), 83.0);
        EXPECT_EQ(colonnaDi("SELECT IFNULL(AltzMedia, 'n') FROM Dati_Edificio"), QStringList({QString::fromUtf8(c.atteso)}));
        EXPECT_EQ(colonnaDi("SELECT ID_ZONA || ' ' || IFNULL(AltzMedia, 'n') FROM Zone ORDER BY ID_ZONA"),
                  QStringList({"1 2.85", "2 n", "3 n", "4 n"}));
        // No default left: a row added holds Null.
        SenzaPredefinito(d, "AltzMedia", 5);

        const QString dopo = Dati(d);
        EXPECT_NE(dopo, prima);
        ASSERT_TRUE(VersioneLavoro(lavoroVecchio));
        EXPECT_EQ(Dati(d), dopo);
    }
}

// A release-82 job: the envelope surface, the building's and the zones', loses its default 0.
// Its writers write it in one update with SUPERF_DISP_NETTA, so a 0 beside a SUPERF_DISP_NETTA
// never written is the old default and becomes Null, even where the save of the rooms wrote
// the volumes; a 0 beside a written SUPERF_DISP_NETTA was computed and stays, as does every
// other number; a value that is no number becomes Null. A row added afterwards holds Null and
// a second opening changes nothing. Each building case is a job of its own.
TEST_F(RilasciLavoroTest, EnvelopeSurfacesNeverComputedOfAReleaseEightyTwoJobAreNull) {
    struct Caso {
        const char* superficie; // Superf_DivOr as stored (SQL)
        const char* netta;      // SUPERF_DISP_NETTA as stored (SQL)
        const char* lordo;      // VOLUME_LORDO as stored (SQL)
        const char* atteso;     // Superf_DivOr after the step ("n": Null)
    };
    const Caso casi[] = {
        {"0", "NULL", "NULL", "n"},              // a new job's default
        {"0", "NULL", "270", "n"},               // rooms saved, surfaces never computed
        {"0", "0", "270", "0"},                  // computed: no elevation element, A = Pf
        {"0", "120", "270", "0"},                // computed as 0
        {"281.75", "233.6", "400", "281.75"},    // computed
        {"281.75", "NULL", "400", "281.75"},     // a number not 0 is kept whatever beside it
        {"-12.5", "NULL", "NULL", "-12.5"},      // as is a negative one
        {"'abc'", "5", "400", "n"},              // no number
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.superficie) + " " + c.netta + " " + c.lordo);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        ASSERT_EQ(test::GeneraLavoro(cartella.path(), 82), "");
        clsBvDoc lavoroVecchio;
        lavoroVecchio.NomeTemp = cartella.path();
        ASSERT_TRUE(lavoroVecchio.OpenDB());
        db::Database& d = *lavoroVecchio.Conn();
        const auto colonnaDi = [&d](const char* sql) { return ColonnaDi(d, sql); };
        // The zones hold the building's cases but the last, in one job: zone i the case i.
        QString script = QStringLiteral("UPDATE Dati_Edificio SET Superf_DivOr=%1, SUPERF_DISP_NETTA=%2, VOLUME_LORDO=%3;")
                             .arg(QString::fromUtf8(c.superficie), QString::fromUtf8(c.netta), QString::fromUtf8(c.lordo));
        for (int i = 0; i + 1 < int(std::size(casi)); ++i)
            script += QStringLiteral("INSERT INTO Zone (ID_ZONA, DESCRIZIONE, VOLUME_LORDO, SUPERF_DISP_NETTA) VALUES (%1, 'Z', %2, %3);"
                                     "UPDATE Zone SET Superf_DivOr=%4 WHERE ID_ZONA=%1;")
                          .arg(i + 1)
                          .arg(QString::fromUtf8(casi[i].lordo), QString::fromUtf8(casi[i].netta), QString::fromUtf8(casi[i].superficie));
        ASSERT_EQ(db::EseguiScript(d, script), "");
        // The layout of release 82: a zone inserted without the surface holds the default 0.
        ASSERT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Zone WHERE ID_ZONA=1 AND Superf_DivOr=0"), 1.0);
        ASSERT_EQ(db::EseguiComando(d, "INSERT INTO Zone (ID_ZONA, DESCRIZIONE) VALUES (8, 'Otto')", 1), "");
        const QString prima = Dati(d);

        ASSERT_TRUE(VersioneLavoro(lavoroVecchio)) << ui.messaggi().join('\n').toStdString();
        ASSERT_EQ(db::LeggiNumero(d, "SELECT Release FROM Calcoli"), 83.0);
        EXPECT_EQ(colonnaDi("SELECT IFNULL(Superf_DivOr, 'n') FROM Dati_Edificio"), QStringList({QString::fromUtf8(c.atteso)}));
        EXPECT_EQ(colonnaDi("SELECT ID_ZONA || ' ' || IFNULL(Superf_DivOr, 'n') FROM Zone ORDER BY ID_ZONA"),
                  QStringList({"1 n", "2 n", "3 0.0", "4 0.0", "5 281.75", "6 281.75", "7 -12.5", "8 n"}));
        // What the step does not touch stays.
        EXPECT_EQ(colonnaDi("SELECT ID_ZONA || ' ' || IFNULL(SUPERF_DISP_NETTA, 'n') || ' ' || IFNULL(VOLUME_LORDO, 'n') FROM Zone "
                            "WHERE ID_ZONA IN (2, 5) ORDER BY ID_ZONA"),
                  QStringList({"2 n 270.0", "5 233.6 400.0"}));
        // No default left: a row added holds Null.
        SenzaPredefinito(d, "Superf_DivOr", 9);

        const QString dopo = Dati(d);
        EXPECT_NE(dopo, prima);
        ASSERT_TRUE(VersioneLavoro(lavoroVecchio));
        EXPECT_EQ(Dati(d), dopo);
    }
}
