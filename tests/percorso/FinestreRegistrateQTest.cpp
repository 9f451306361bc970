// Every window a name of the building program leads to is one the program has: the pages of
// the report window under every regional rule, the record editors of the report's lists, the
// regional reports, the forms of the navigation nodes and the commands of the configuration
// archive as installed, and the windows of the job window's menus. The program is made as
// Bv410 makes it, on the staged install folder; no name may end in "non ancora abilitata" or
// "non ancora disponibile".
#include "app/Bv410/ProgrammaBv410.h"
#include "common/AvvioInstallato.h"
#include "platform/controls/ItemEditor.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "report/forms/frmRT_311.h"
#include "report/relazione/ArchivioTesti.h"
#include "report/relazione/PagineRelazione.h"
#include "shell/forms/FunzioniLavoro.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace bv;

class FinestreRegistrateQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    ui::UiScriptata ui;
    ProgrammaBv410 app;

    QStringList righe(const QString& sql) {
        QStringList r;
        const QList<QVariantList> colonne = db::LeggiRighe(sql, app.Config);
        if (!colonne.isEmpty())
            for (const QVariant& v : colonne.at(0)) r << v.toString();
        return r;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(test::AvviaSuInstallazione(app, dir));
    }

    // The report window: each page under each rule the general data offer (0 none, Lombardia 1
    // and 4, Emilia-Romagna 2 and 6, Piemonte 3, 5 and 7), the regional report of each rule,
    // the editor of each table its lists run commands on.
    void ReportPagesListsAndWriters() {
        for (int normaL = 0; normaL <= 7; ++normaL) {
            for (int pagina = 1; pagina <= ContaPagine(normaL); ++pagina) {
                const QString form = FormPagina(pagina, normaL);
                QVERIFY2(!form.isEmpty(), qPrintable(QStringLiteral("rule %1 page %2").arg(normaL).arg(pagina)));
                QVERIFY2(PagineRegistrate().contains(form), qPrintable(form));
            }
            if (normaL >= 1) QVERIFY2(RelazioniRegionali().value(normaL), qPrintable(QString::number(normaL)));
        }
        // The tables of the report lists: the professionals' roles, the items of pages 6 and 8,
        // the regulation systems and devices, the generators, the recommendations.
        for (const char* tabella : {"RT_PrgIso", "RT_PrgImp", "RT_DirIso", "RT_DirImp", "NL_CERT", "CR_Certif", "RT_Camini",
                                    "RT_Pompe", "RT_Ventilatori", "RT_Ricambi", "RT_Portate", "RACC_ED", "RACC_IM",
                                    "RT_Dispositivi_Regolaz", "RT_Sistemi_Regolaz", "RT_Generatori", "RT_Raccom"}) {
            const ComandoLista c = ComandoListaRT(QString::fromLatin1(tabella));
            QVERIFY2(c.noto, tabella);
            QVERIFY2(EditoriRelazione().value(c.editore), qPrintable(c.editore));
        }
    }

    // The configuration archive as installed: the form of every navigation node of the job
    // window (the regional verification window of each rule), and every command of its nodes
    // run through the command chain, each window it opens answering from the program's own.
    void ConfigurationArchiveFormsAndCommands() {
        // The certification program's nodes ("Certif" and below) are its own window's.
        const QStringList forme = righe(QStringLiteral("SELECT DISTINCT ObjName FROM Node WHERE ObjType='Form' "
                                                       "AND Node NOT IN (SELECT Node FROM Tree WHERE Parent='Certif')"));
        QCOMPARE(forme, QStringList{QStringLiteral("NormeLoc")});
        QVERIFY(app.Registro.FinestraRegionale);
        for (int normaL = 1; normaL <= 7; ++normaL) {
            std::unique_ptr<ItemEditor> finestra(app.Registro.FinestraRegionale(normaL));
            QVERIFY2(finestra, qPrintable(QString::number(normaL)));
        }

        // Every editor and window the chain opens is replaced by one that notes its name and
        // opens nothing: a command whose window the program lacks would say so instead.
        QStringList aperte;
        for (auto it = app.Registro.Editori.begin(); it != app.Registro.Editori.end(); ++it) {
            const QString nome = it.key();
            it.value() = [&aperte, nome](const QString&, QWidget*) -> ItemEditor* {
                aperte << nome;
                return nullptr;
            };
        }
        for (auto it = app.Registro.Finestre.begin(); it != app.Registro.Finestre.end(); ++it) {
            const QString nome = it.key();
            it.value() = [&aperte, nome](QWidget*) { aperte << nome; };
        }
        const QStringList comandi = righe(QStringLiteral("SELECT DISTINCT Cmd FROM NodeCmd WHERE Node NOT IN ('MenuBar','Certif') "
                                                         "ORDER BY Cmd"));
        QVERIFY(comandi.contains(QStringLiteral("NewWall")));
        for (const QString& comando : comandi) {
            ui.pulisci();
            EseguiFunzione(app, comando, nullptr);
            for (const QString& m : ui.messaggi())
                QVERIFY2(!m.contains(QStringLiteral("non ancora")), qPrintable(comando + QStringLiteral(": ") + m));
        }
        for (const char* nome : {"frmI21Str", "frmS21StrLav", "frmI24PontiT", "frmI26Ombre", "frmS30Piani", "frmI30Piani", "Import"})
            QVERIFY2(aperte.contains(QString::fromLatin1(nome)), nome);
    }

    // The windows the job window's menus open by name.
    void JobWindowMenus() {
        for (const char* nome : {"frmS10DatiClima", "frmS10CatDpr412", "frmS00DefLoc", "frmS00Esposiz", "frmS00Ric10339", "frmQDist",
                                 "frmUStpOpac", "frmRT_311"})
            QVERIFY2(app.Registro.Finestre.contains(QString::fromLatin1(nome)), nome);
        for (const char* nome : {"frmS00MaggCond", "frmV21StrGraph"})
            QVERIFY2(app.Registro.Editori.contains(QString::fromLatin1(nome)), nome);
        QVERIFY(app.Registro.ApriVecchiLavori);
    }
};

QTEST_MAIN(FinestreRegistrateQTest)
#include "FinestreRegistrateQTest.moc"
