// The job-level certificate page in the job window, on a building job made from the shipped
// empty-job master and imported by the program's own import at the opening, over the
// configuration archive as shipped: the document boxes and the frames they enable, the tabs,
// the four professionals lists; the page's values written as the user leaves them and shown
// again at the next opening; the tab choice kept for the next opening; the deletion of a
// professional whose name has an apostrophe.
#include "certification/Configurazione.h"
#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "certification/PaginaLavoro.h"
#include "certification/RigaComando.h"
#include "certification/forms/ServiziListaCert.h"
#include "certification/forms/fraLavoroCert.h"
#include "certification/forms/frmBvJob.h"
#include "certification/forms/frmSTecnico.h"
#include "certification/forms/CopiaLavoroCert.h"
#include "common/Modale.h"
#include "common/LavoroVuoto.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "platform/ini/Ini.h"
#include "platform/ui/UiScriptata.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using namespace bv;
using namespace bv::certificazione;

namespace {

// Two zones; plantPerZona sets the building job's plant division.
QString ZoneLavoroPagina(int plantPerZona) {
    return QStringLiteral(R"(
UPDATE Calcoli SET EDIFICIO_DESCR='Casa', RENDIMENTI_PER=%1, AbilMill=1;
INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, VOLUME_LORDO) VALUES (1, 1, 'Alloggio', 'E.1 (1)', 300), (2, 2, 'Ufficio', 'E.2', 600);
INSERT INTO Rendimenti (ID_ZONA, DatiMill) VALUES (1, 600), (2, 400);
)").arg(plantPerZona);
}

QStringList TabsPagina(const QTabBar* t) {
    QStringList s;
    for (int i = 0; i < t->count(); ++i) s << t->tabText(i);
    return s;
}

} // namespace

class fraLavoroCertQTest : public QObject, private test::CopiaLavoroCert {
    Q_OBJECT
private:

    Configurazione Cfg() {
        Configurazione cfg;
        InitProgramma(cfg, QStringLiteral(BV_STAGE_DIR));
        return cfg;
    }
    // A fresh building job from the shipped master, with the statements given, and no
    // certification database: the opening makes it and imports the job.
    void NuovoLavoro(const QString& script = {}) {
        QFile::remove(cartella + "/Bv470.mdb");
        db::Database job;
        QVERIFY(test::ApriLavoroVuoto(cartella, job));
        if (!script.isEmpty()) QCOMPARE(db::EseguiScript(job, script), QString());
    }

    // Opens the job (the import runs), shows the window, runs the check and closes it.
    template <typename F> void ConFinestra(F&& prova) {
        Configurazione cfg = Cfg();
        test::ConFinestraCert(cfg, segnaposto, config, std::forward<F>(prova));
    }

private slots:
    void initTestCase() {
        const QString errore = Prepara(QStringLiteral("/home/u/Lavori/Casa.E01"));
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
    }

    // The shipped empty job, nothing added: no zones, so only "Edificio"; a new certification
    // database produces the qualification certificate (box 1), which needs the technician and
    // the builder, not the certifier; the lists have the shipped columns and no rows; the
    // summaries are empty; nothing is asked or said.
    void showsThePageOnTheShippedJob() {
        NuovoLavoro();
        ui::UiScriptata ui;
        ConFinestra([&](frmBvJob& f, LavoroCertificazione& lavoro) {
            fraLavoroCert* p = f.fraLavoro;
            QVERIFY(p && p->isVisible());
            QCOMPARE(TabsPagina(f.tabDati), QStringList{"Edificio"});
            QCOMPARE(f.tabDati->currentIndex(), 0);
            QCOMPARE(f.lvwJob->ContaElementi(), 1);  // the building's row
            QCOMPARE(p->chkTipoDoc[0]->text(), QStringLiteral("Attestato Certificazione Energetica"));
            QVERIFY(p->chkTipoDoc[0]->isVisible());
            QVERIFY(!p->chkTipoDoc[0]->isChecked());
            QVERIFY(p->chkTipoDoc[1]->isChecked());
            QVERIFY(!p->chkTipoDoc[2]->isChecked());
            QVERIFY(!p->fraDoc[0]->isEnabled());
            QVERIFY(p->fraDoc[1]->isEnabled());
            QVERIFY(p->fraDoc[2]->isEnabled());
            for (int i = 1; i <= 4; ++i) {
                QCOMPARE(p->lvwForm[i]->ContaElementi(), 0);
                QVERIFY(p->lvwForm[i]->ContaColonne() > 1);
                QCOMPARE(p->lvwForm[i]->InfoColonna(0).chiave, QStringLiteral("Cognome"));
            }
            for (int i = 0; i < 3; ++i) QCOMPARE(p->txtAnagr[i]->toPlainText(), QString());
            // At the default window size each summary box holds a 25-character name on one line
            // (the text area, past the document's margins).
            for (int i = 0; i < 3; ++i) {
                const QPlainTextEdit* t = p->txtAnagr[i];
                const int testo = t->viewport()->width() - 2 * static_cast<int>(t->document()->documentMargin());
                const int nome = t->fontMetrics().horizontalAdvance(QStringLiteral("D'Angelo Costruzioni Edil"));
                QVERIFY2(testo >= nome, qPrintable(QStringLiteral("box %1: %2 < %3").arg(i).arg(testo).arg(nome)));
            }
            // The declaration is what the import gave the new database.
            const PaginaLavoro letta = LeggiPaginaLavoro(*lavoro.ConnBvJob()).value();
            QCOMPARE(p->txtAnagr[3]->toPlainText(), letta.CertDich);
            QCOMPARE(letta.TipoDoc, std::optional<int>(2));
            // "M" and "E" without a selected row do nothing.
            p->LvwFunz(1, "M");
            p->LvwFunz(1, "E");
            QVERIFY(!lavoro.LavoroModificato);
            QVERIFY2(ui.eventi().isEmpty(), qPrintable(ui.messaggi().join('|')));
        });
    }

    // The user's values: boxes 0 and 2 ticked (TipoDoc 5, all frames enabled), the certifier
    // kind "Energy Manager", the declaration, the information and the role typed and left;
    // the next opening shows them all again. Clearing the boxes stores 0 and disables every
    // frame.
    void thePageValuesAreWrittenAndShownAgain() {
        NuovoLavoro();
        ui::UiScriptata ui;
        const QString dich = QStringLiteral("Dichiaro l'indipendenza\nseconda riga");
        ConFinestra([&](frmBvJob& f, LavoroCertificazione& lavoro) {
            fraLavoroCert* p = f.fraLavoro;
            p->chkTipoDoc[1]->click();
            p->chkTipoDoc[0]->click();
            p->chkTipoDoc[2]->click();
            QVERIFY(p->fraDoc[0]->isEnabled() && p->fraDoc[1]->isEnabled() && p->fraDoc[2]->isEnabled());
            p->optForm[2]->click();
            p->txtAnagr[3]->setFocus();
            p->txtAnagr[3]->setPlainText(dich);
            p->txtAnagr[4]->setFocus();  // leaving the declaration writes it
            p->txtAnagr[4]->setPlainText("Nessuna");
            p->txtRuolo->setFocus();
            p->txtRuolo->setText("Direttore lavori");
            p->chkTipoDoc[0]->setFocus();
            QTRY_VERIFY(LeggiPaginaLavoro(*lavoro.ConnBvJob())->TecnAbilRuolo == QLatin1String("Direttore lavori"));
            QVERIFY(lavoro.LavoroModificato);
        });
        ConFinestra([&](frmBvJob& f, LavoroCertificazione& lavoro) {
            fraLavoroCert* p = f.fraLavoro;
            QCOMPARE(LeggiPaginaLavoro(*lavoro.ConnBvJob())->TipoDoc, std::optional<int>(5));
            QVERIFY(p->chkTipoDoc[0]->isChecked() && !p->chkTipoDoc[1]->isChecked() && p->chkTipoDoc[2]->isChecked());
            QVERIFY(p->optForm[2]->isChecked());
            QVERIFY(!p->optForm[0]->isChecked());
            QCOMPARE(p->txtAnagr[3]->toPlainText(), dich);
            QCOMPARE(p->txtAnagr[4]->toPlainText(), QStringLiteral("Nessuna"));
            QCOMPARE(p->txtRuolo->text(), QStringLiteral("Direttore lavori"));
            p->chkTipoDoc[0]->click();
            p->chkTipoDoc[2]->click();
            QCOMPARE(LeggiPaginaLavoro(*lavoro.ConnBvJob())->TipoDoc, std::optional<int>(0));
            QVERIFY(!p->fraDoc[0]->isEnabled() && !p->fraDoc[1]->isEnabled() && !p->fraDoc[2]->isEnabled());
        });
        QVERIFY2(ui.eventi().isEmpty(), qPrintable(ui.messaggi().join('|')));
    }

    // Two zones on one plant: both tabs; the choice of "Edificio" is stored and restored at
    // the next opening, "Zone" likewise. A plant per zone offers only "Zone".
    void theTabChoiceIsKeptForTheNextOpening() {
        NuovoLavoro(ZoneLavoroPagina(0));
        ui::UiScriptata ui;
        ConFinestra([&](frmBvJob& f, LavoroCertificazione&) {
            QCOMPARE(TabsPagina(f.tabDati), (QStringList{"Edificio", "Zone"}));
            f.tabDati->setCurrentIndex(1);
            QCOMPARE(f.lvwJob->ContaElementi(), 2);
            f.tabDati->setCurrentIndex(0);
            QCOMPARE(f.lvwJob->ContaElementi(), 1);
        });
        ConFinestra([&](frmBvJob& f, LavoroCertificazione&) {
            QCOMPARE(f.tabDati->currentIndex(), 0);
            f.tabDati->setCurrentIndex(1);
        });
        ConFinestra([&](frmBvJob& f, LavoroCertificazione&) { QCOMPARE(f.tabDati->currentIndex(), 1); });

        NuovoLavoro(ZoneLavoroPagina(1));
        ConFinestra([&](frmBvJob& f, LavoroCertificazione&) {
            QCOMPARE(TabsPagina(f.tabDati), QStringList{"Zone"});
            QCOMPARE(f.lvwJob->ContaElementi(), 2);
        });
        QVERIFY2(ui.eventi().isEmpty(), qPrintable(ui.messaggi().join('|')));
    }

    // A designer named D'Angelo: listed, deleted after the question (the same person in
    // another role stays); the builder's summary shows the name; the pop-up offers the
    // commands "NME" only, "Modifica" and "Elimina" enabled with a selected row; "N" opens the
    // professional editor.
    void deletesAProfessionalWithAnApostrophe() {
        NuovoLavoro();
        ui::UiScriptata ui;
        ConFinestra([&](frmBvJob& f, LavoroCertificazione& lavoro) {
            QCOMPARE(db::EseguiScript(*lavoro.ConnBvJob(), R"(
                INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome, Albo, Provincia, Numero) VALUES
                  ('RT_PrgIso', 'Ing.', 'D''Angelo', 'Anna', 'Ingegneri', 'Torino', '12'),
                  ('RT_DirIso', 'Ing.', 'D''Angelo', 'Anna', 'Ingegneri', 'Torino', '12'),
                  ('CR_Costr', 'Geom.', 'D''Amico', 'Rosa', 'Geometri', 'Asti', '3');)"),
                     QString());
            fraLavoroCert* p = f.fraLavoro;
            p->CaricaDatiLavoro();
            QCOMPARE(p->txtAnagr[0]->toPlainText(), QStringLiteral("Geom. D'Amico Rosa , Albo:Geometri Asti n.3"));
            ctrl::Lista* l = p->lvwForm[1];
            QCOMPARE(l->ContaElementi(), 1);
            QCOMPARE(l->Testo(0), QStringLiteral("D'Angelo"));

            QList<int> visibili, abilitate;
            p->SceltaMenu = [&](const QList<int>& v, const QList<int>& a) {
                visibili = v;
                abilitate = a;
                return 2;
            };
            QCOMPARE(p->ToolPopup("NME", false), QString());  // "Elimina" is disabled
            QCOMPARE(visibili, (QList<int>{0, 1, 2}));
            QCOMPARE(abilitate, QList<int>{0});
            QCOMPARE(p->ToolPopup("NMEDS", true), QStringLiteral("E"));
            QCOMPARE(visibili, (QList<int>{0, 1, 2, 4, 5, 3}));

            l->SelezionaElemento(0);
            // The row's filter carries the name as a bound value, never in the statement.
            QVariantList valori;
            QStringList campi;
            const db::Istruzione dove = ListViewWhere(*l, valori, 0, &campi, 1);
            QVERIFY(dove.Valida());
            QVERIFY(!dove.Sql().contains("Angelo"));
            QCOMPARE(campi.mid(0, 2), (QStringList{"Cognome", "Nome"}));
            QCOMPARE(dove.Valori().value(0).toString(), QStringLiteral("D'Angelo"));
            QCOMPARE(dove.Valori().size(), 2);
            int conteggio = 0;
            ui.rispondi(ui::No);
            QVERIFY(ChiediEliminazione(*l, conteggio, 0).isEmpty());
            QCOMPARE(conteggio, 1);
            ui.rispondi(ui::Si);
            const QVariantList chiavi = ChiediEliminazione(*l, conteggio, 0);
            QVERIFY(ui.mostrato("Verranno eliminate 1 righe! Proseguire ?"));
            QCOMPARE(chiavi, (QVariantList{db::LeggiValore(*lavoro.ConnBvJob(),
                                                           QStringLiteral("SELECT rowid FROM RT_Profess WHERE TipoProf='RT_PrgIso'"))}));
            ui.rispondi(ui::No);
            p->LvwFunz(1, "E");
            QCOMPARE(l->ContaElementi(), 1);
            ui.rispondi(ui::Si);
            p->cmdForm[1]->click();  // the pop-up answers "Elimina"
            QVERIFY(ui.mostrato("Verrà eliminata una riga! Proseguire ?"));
            QCOMPARE(l->ContaElementi(), 0);
            QCOMPARE(p->lvwForm[3]->ContaElementi(), 1);
            QCOMPARE(db::LeggiValore(*lavoro.ConnBvJob(), QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE Cognome='D''Angelo'")).toInt(), 1);
            QVERIFY(lavoro.LavoroModificato);
            // "N" opens the professional editor for a new designer of the plant; "Annulla"
            // writes nothing.
            ui.pulisci();
            QString titolo;
            test::QuandoModale([&](QWidget* w) {
                titolo = w->windowTitle();
                if (auto* e = dynamic_cast<frmSTecnico*>(w)) e->cmdAnnulla->click();
                else w->close();
            });
            p->LvwFunz(2, "N");
            QCOMPARE(titolo, QStringLiteral("Inserimento nuovo progettista dell'impianto"));
            QCOMPARE(p->lvwForm[2]->ContaElementi(), 0);
        });
    }
};

QTEST_MAIN(fraLavoroCertQTest)
#include "fraLavoroCertQTest.moc"
