// Queries of the navigation nodes composed from the configuration archive, and the
// configuration archive as delivered.

#include "common/QtPrint.h"
#include "platform/controls/Elenchi.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"
#include "platform/controls/support/ArchiviProva.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace bv;
using namespace bv::ctrl;

namespace {

class Configurazione : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString schema = prova::SchemaConfigurazione();
        ASSERT_FALSE(schema.isEmpty());
        ASSERT_EQ(prova::CreaMemoria(config, schema + QString::fromUtf8(prova::RigheConfigurazione)), QString());
        ASSERT_EQ(prova::CreaMemoria(lavoro, QString::fromUtf8(prova::LavoroProva)), QString());
    }

    // The first column of the rows, as whole numbers.
    QList<int> Id(const db::Istruzione& sql)
    {
        QList<int> id;
        const QList<QVariantList> righe = db::LeggiRighe(sql, lavoro);
        for (const QVariant& v : righe.isEmpty() ? QVariantList() : righe.at(0))
            id << v.toInt();
        return id;
    }

    db::Database config;
    db::Database lavoro;
};

TEST_F(Configurazione, TestaDellaQueryDalLayout)
{
    EXPECT_EQ(SqlCampiGriglia(QStringLiteral("Locali"), config),
              QStringLiteral("SELECT ID, Descr, Locali.Area, '' AS VTI, ChkVTI FROM "));
    EXPECT_EQ(SqlCampiGriglia(QStringLiteral("Nessuno"), config), QStringLiteral("SELECT * FROM "));

    const QList<ctrl::Colonna> colonne = LeggiLayout(QStringLiteral("Locali"), config, 7);
    ASSERT_EQ(colonne.size(), 5);
    EXPECT_EQ(colonne.at(2).chiave, QStringLiteral("Area"));
    EXPECT_EQ(colonne.at(2).Tag(), QStringLiteral("N0.00"));
    EXPECT_EQ(colonne.at(2).larghezza, 70);
    EXPECT_EQ(colonne.at(3).chiave, QStringLiteral("VTI"));
    EXPECT_EQ(colonne.at(1).titolo, QStringLiteral("Descrizione"));
    EXPECT_FALSE(colonne.at(4).visibile);
    EXPECT_EQ(colonne.at(4).larghezza, 0);
}

TEST_F(Configurazione, FiltroConValoriLegati)
{
    // The qualifier is bound, never spliced: an apostrophe and the separators inside a
    // key field select exactly their rows.
    struct Caso {
        QString qualificatore;
        QList<int> id;
    };
    const QList<Caso> casi = {
        {QStringLiteral("Sant'Angelo"), {1, 2}},
        {QStringLiteral("Nord"), {3}},
        {ChiaveRecord({QStringLiteral("A>B\\C")}), {4}},
        {QStringLiteral("Esterna>Nord"), {3}},       // the last level is the row that was opened
        {QStringLiteral("x' OR '1'='1"), {}},
    };
    for (const Caso& c : casi) {
        const db::Istruzione filtro = SqlFiltroNodo(c.qualificatore, QStringLiteral("Z.1.1-Locali"),
                                                    QStringLiteral("Z.1-Zona"), config);
        EXPECT_EQ(filtro.Sql(), QStringLiteral(" WHERE (Zona = ?)"));
        db::Istruzione sql(QStringLiteral("SELECT ID FROM Locali"));
        sql.Aggiungi(filtro.Sql(), filtro.Valori());
        sql.Aggiungi(QStringLiteral(" ORDER BY ID"));
        EXPECT_EQ(Id(sql), c.id) << c.qualificatore.toStdString();
    }
    // Without a qualifier, or for a node without a filter, nothing is appended.
    EXPECT_TRUE(SqlFiltroNodo(QString(), QStringLiteral("Z.1.1-Locali"), QString(), config).Sql().isEmpty());
    EXPECT_TRUE(SqlFiltroNodo(QStringLiteral("Nord"), QStringLiteral("Z-Zone"), QString(), config).Sql().isEmpty());
}

TEST_F(Configurazione, FiltroPerGenitoreEMarcatoriMancanti)
{
    ASSERT_EQ(db::EseguiScript(config, QStringLiteral(
                  "INSERT INTO NodeFilter VALUES ('Z.1.1-Locali', 'Altro', 'Zona = ? AND ID = ?');")),
              QString());
    // An exact parent wins over the row for any parent.
    const db::Istruzione due = SqlFiltroNodo(QStringLiteral("Nord>3"), QStringLiteral("Z.1.1-Locali"),
                                             QStringLiteral("Altro"), config);
    EXPECT_EQ(due.Sql(), QStringLiteral(" WHERE (Zona = ? AND ID = ?)"));
    EXPECT_EQ(due.Valori(), (QVariantList{QStringLiteral("Nord"), QStringLiteral("3")}));
    db::Istruzione sql(QStringLiteral("SELECT ID FROM Locali"));
    sql.Aggiungi(due.Sql(), due.Valori());
    EXPECT_EQ(Id(sql), (QList<int>{3}));
    // Fewer values than markers: no row rather than the wrong rows.
    const db::Istruzione manca = SqlFiltroNodo(QStringLiteral("Nord"), QStringLiteral("Z.1.1-Locali"),
                                               QStringLiteral("Altro"), config);
    db::Istruzione vuota(QStringLiteral("SELECT ID FROM Locali"));
    vuota.Aggiungi(manca.Sql(), manca.Valori());
    EXPECT_TRUE(Id(vuota).isEmpty());
}

TEST_F(Configurazione, DatiDellaListaDiUnNodo)
{
    const DatiListaNodo zone = LeggiDatiListaNodo(config, QStringLiteral("Z-Zone"), QString(), QStringLiteral("-Root"));
    ASSERT_TRUE(zone.trovato);
    EXPECT_EQ(zone.tipo, QStringLiteral("Tree"));
    EXPECT_EQ(zone.nodoRiga, QStringLiteral("Z.1-Zona"));
    EXPECT_EQ(zone.prefisso, QStringLiteral("Z.1-Zona>"));
    EXPECT_EQ(zone.numeroChiavi, 1);
    EXPECT_FALSE(zone.connessione.isValid() && !zone.connessione.isNull());
    EXPECT_EQ(ConOrdine(zone.sql, zone.ordine).Sql(), QStringLiteral("SELECT Zona, Nome FROM Zone ORDER BY Nome"));

    const DatiListaNodo locali = LeggiDatiListaNodo(config, QStringLiteral("Z.1.1-Locali"),
                                                    QStringLiteral("Sant'Angelo"),
                                                    QStringLiteral("Z.1-Zona\\Sant'Angelo"));
    EXPECT_EQ(locali.nodoRiga, QStringLiteral("Z.1.1-Locali"));
    EXPECT_EQ(locali.prefisso, QStringLiteral("Z.1.1-Locali>Sant'Angelo>"));
    const db::Istruzione sql = ConOrdine(locali.sql, locali.ordine);
    EXPECT_EQ(sql.Sql(), QStringLiteral("SELECT ID, Descr, Locali.Area, '' AS VTI, ChkVTI FROM Locali "
                                        "WHERE (Zona = ?) ORDER BY ID"));
    EXPECT_EQ(Id(sql), (QList<int>{1, 2}));

    EXPECT_FALSE(LeggiDatiListaNodo(config, QStringLiteral("Nessuno"), QString(), QString()).trovato);
}

// The configuration archive as delivered: every list of a node prepares against the job
// database of an empty job, with and without its node filters.
TEST(ArchivioConsegnato, OgniListaSiPreparaSulLavoroVuoto)
{
    const QString stage = QStringLiteral(BV_STAGE_DIR);
    const QString cfgPath = stage + QStringLiteral("/Archivi/BvCfg410.dat");
    const QString master = stage + QStringLiteral("/Master/Bv410.MST");
    if (!QFile::exists(cfgPath) || !QFile::exists(master))
        GTEST_SKIP() << "build the target stage_data first";

    db::Database config;
    ASSERT_EQ(db::ApriDatabase(config, cfgPath, true), db::DatabaseAperto) << config.Errore().toStdString();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_EQ(zip::Decomprimi(master, tmp.path()), 0);
    db::Database lavoro;
    ASSERT_EQ(db::ApriDatabase(lavoro, tmp.filePath(QStringLiteral("Bv410.mdb")), true), db::DatabaseAperto);
    // The certification program's tree (rooted at "Certif") lists rows of its own database.
    db::Database certificazione;
    ASSERT_EQ(db::ApriDatabase(certificazione, stage + QStringLiteral("/Master/Bv470.mst"), true), db::DatabaseAperto);
    QStringList nodiCertificazione{QStringLiteral("Certif")};
    for (const QVariant& n :
         db::LeggiRighe(QStringLiteral("SELECT Node FROM Tree WHERE Parent = 'Certif'"), config).value(0))
        nodiCertificazione << n.toString();
    QStringList grigliaCertificazione;
    for (const QString& n : nodiCertificazione)
        grigliaCertificazione << db::LeggiValore(config, db::Istruzione(QStringLiteral("SELECT ObjName FROM Node WHERE Node = ?"), {n})).toString();
    auto databaseDi = [&](const QString& griglia) -> db::Database& {
        return grigliaCertificazione.contains(griglia, Qt::CaseInsensitive) ? certificazione : lavoro;
    };

    // Every Grid row on its own.
    const QList<QVariantList> griglie = db::LeggiRighe(QStringLiteral("SELECT Grid, Source, \"Order\" FROM Grid"), config);
    ASSERT_FALSE(griglie.isEmpty());
    for (int r = 0; r < griglie.at(0).size(); ++r) {
        const QString nome = griglie.at(0).at(r).toString();
        const QString ordine = griglie.at(2).at(r).toString();
        db::Istruzione sql(SqlCampiGriglia(nome, config) + griglie.at(1).at(r).toString());
        if (!ordine.isEmpty())
            sql.Aggiungi(QStringLiteral(" ORDER BY ") + ordine);
        QString errore;
        EXPECT_TRUE(db::VerificaSql(databaseDi(nome), sql, &errore)) << nome.toStdString() << ": " << errore.toStdString();
    }

    // Every list node, as the document composes its query; with a qualifier too when the
    // node has a filter.
    const QList<QVariantList> nodi = db::LeggiRighe(
        QStringLiteral("SELECT Node, ObjType, ObjName FROM Node WHERE ObjType IN ('Tree', 'Grid', 'EditGrd')"), config);
    ASSERT_FALSE(nodi.isEmpty());
    for (const QVariant& n : nodi.at(0)) {
        const QString nodo = n.toString();
        const DatiListaNodo dati = LeggiDatiListaNodo(config, nodo, QString(), QString());
        EXPECT_TRUE(dati.grigliaTrovata) << nodo.toStdString() << " has no Grid row";
        QString errore;
        EXPECT_TRUE(db::VerificaSql(databaseDi(dati.layout), ConOrdine(dati.sql, dati.ordine), &errore))
            << nodo.toStdString() << ": " << errore.toStdString();
        // The first key field of the list exists in its query.
        EXPECT_GE(dati.numeroChiavi, 1) << nodo.toStdString();
    }
    const QList<QVariantList> filtri = db::LeggiRighe(QStringLiteral("SELECT Node, Parent FROM NodeFilter"), config);
    for (int r = 0; r < (filtri.isEmpty() ? 0 : filtri.at(0).size()); ++r) {
        const QString nodo = filtri.at(0).at(r).toString();
        const QString genitore = filtri.at(1).at(r).toString();
        const DatiListaNodo dati = LeggiDatiListaNodo(config, nodo, QStringLiteral("1>1>1>1"), genitore);
        QString errore;
        EXPECT_TRUE(db::VerificaSql(lavoro, ConOrdine(dati.sql, dati.ordine), &errore))
            << nodo.toStdString() << ": " << errore.toStdString();
    }

    // The tree is whole: every link joins two nodes, every node but the root has a parent.
    EXPECT_EQ(db::LeggiNumero(config, QStringLiteral("SELECT COUNT(*) FROM Tree WHERE Parent NOT IN (SELECT Node FROM Node) "
                                                     "OR Node NOT IN (SELECT Node FROM Node)")),
              0);
    // The roots are the building program's "-Root" and the certification program's "Certif".
    EXPECT_EQ(db::LeggiNumero(config, QStringLiteral("SELECT COUNT(*) FROM Node WHERE Node NOT IN ('-Root', 'Certif') "
                                                     "AND Node NOT IN (SELECT Node FROM Tree)")),
              0);
    EXPECT_EQ(db::LeggiNumero(config, QStringLiteral("SELECT COUNT(*) FROM GridCols WHERE Grid = 'Lista'")), 1);
    // The left bar: eleven buttons, the certification program last.
    const QList<QVariantList> barra = db::LeggiRighe(
        QStringLiteral("SELECT Cmd FROM NodeCmd WHERE Node = 'MenuBar' AND Visible = 1 ORDER BY \"Order\""), config);
    ASSERT_FALSE(barra.isEmpty());
    EXPECT_EQ(barra.at(0).size(), 11);
    EXPECT_EQ(barra.at(0).value(4).toString(), QStringLiteral("4-420"));
    EXPECT_EQ(barra.at(0).value(10).toString(), QStringLiteral("8-470"));
    // The key fields the deletions use come first in their lists.
    for (const auto& [layout, campo] : {std::pair{"Pareti", "Codice"}, std::pair{"PontiTer", "P_T"},
                                        std::pair{"Ombreggiamenti", "ID"}, std::pair{"Grafico", "ID_Piano"}}) {
        const QList<ctrl::Colonna> colonne = LeggiLayout(QString::fromLatin1(layout), config, 8);
        ASSERT_FALSE(colonne.isEmpty()) << layout;
        EXPECT_EQ(colonne.first().chiave.toLower(), QString::fromLatin1(campo).toLower()) << layout;
    }
    // The structure number is the second sub-item of the structure lists.
    EXPECT_EQ(LeggiLayout(QStringLiteral("Pareti"), config, 8).value(2).chiave, QStringLiteral("NumStr"));
}

} // namespace
