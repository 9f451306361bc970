// The release steps from 5 to 76 on job databases of older releases made by the generator of
// the test tree (support/GeneraLavoro.h), with the rows of RigheProva.
#include "convert/CampiLavoro.h"
#include "convert/RilasciLavoro.h"
#include "convert/VersioneLavoro.h"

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
        for (const db::CampoInfo& c : d.Tabella(nome)->campi)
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

// A job of every release the fixtures cover reaches 76 with the master's tables, views,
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
        EXPECT_EQ(db::LeggiNumero(lavoro(), "SELECT Release FROM Calcoli"), 76.0);
        const auto ottenuto = Layout(lavoro());
        for (const auto& [nome, tipo] : atteso) {
            const auto o = ottenuto.find(nome);
            EXPECT_TRUE(o != ottenuto.end()) << "from " << release << ": missing " << nome.toStdString();
            if (o != ottenuto.end()) EXPECT_EQ(o->second, tipo) << "from " << release << ": " << nome.toStdString();
        }
        for (const auto& [nome, tipo] : ottenuto) {
            EXPECT_TRUE(atteso.count(nome)) << "from " << release << ": not in the master " << nome.toStdString();
        }
    }
}
