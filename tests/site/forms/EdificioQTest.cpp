// The building dialogs driven as a user would: defaults, use categories, exposure, air changes.
#include "common/ApriEditore.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "shell/Programma.h"
#include "site/forms/AvvioBv310.h"
#include "site/forms/frmS00DefLoc.h"
#include "site/forms/frmS00Esposiz.h"
#include "site/forms/frmS00Ric10339.h"
#include "site/forms/frmS10CatDpr412.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace bv;
namespace cd = CampiDefLoc;
namespace ce = CampiEsposizione;
namespace cr = CampiRic10339;

namespace {

double Numero(db::Database& d, const QString& sql) { return db::LeggiNumero(d, sql); }
QString Testo(db::Database& d, const QString& sql) { return db::LeggiValore(d, sql).toString(); }

void Clic(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

void Spunta(QTreeWidgetItem* e) {
    QVERIFY(e);
    e->setCheckState(0, e->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace

class EdificioQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> lavoro;

    template <class F>
    std::unique_ptr<F> apri() { return test::ApriEditore<F>(lavoro->app); }

private slots:
    void init() {
        lavoro = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        QVERIFY(!lavoro->finestra.doc.Update);
    }
    void cleanup() {
        lavoro.reset();
    }

    // The shipped categories are read whole: the description column is as wide as its
    // longest text, and each row's tool tip holds its description.
    void categoryDescriptionsAreNotCut() {
        auto f = apri<frmS10CatDpr412>();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QVERIFY(f->lvwCategorie->topLevelItemCount() > 0);
        const QFontMetrics metrica(f->lvwCategorie->font());
        for (int i = 0; i < f->lvwCategorie->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* e = f->lvwCategorie->topLevelItem(i);
            QVERIFY2(f->lvwCategorie->columnWidth(1) >= metrica.horizontalAdvance(e->text(1)), qPrintable(e->text(1)));
            QCOMPARE(e->toolTip(1), e->text(1));
        }
    }

    // Esc in the list closes the chooser unchanged, as "&Annulla" does; after a tick it asks
    // first (No: closed, nothing stored).
    void escClosesTheChooser() {
        const QString prima = Testo(lavoro->Job(), "SELECT Categ_Dpr412 FROM Dati_Edificio");
        auto f = apri<frmS10CatDpr412>();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->activateWindow();
        f->lvwCategorie->setFocus();
        QTest::keyClick(f->lvwCategorie, Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QVERIFY(lavoro->ui.eventi(ui::EventoUi::Domanda).isEmpty());

        auto g = apri<frmS10CatDpr412>();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        Spunta(g->Elemento("E.2"));
        QVERIFY(g->Updated());
        g->activateWindow();
        g->lvwCategorie->setFocus();
        lavoro->ui.rispondi(ui::No);
        QTest::keyClick(g->lvwCategorie, Qt::Key_Escape);
        QVERIFY(!g->isVisible());
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Domanda).size(), 1);
        QCOMPARE(Testo(lavoro->Job(), "SELECT Categ_Dpr412 FROM Dati_Edificio"), prima);
    }

    // Ticking E.2, E.1 (1) and E.8 with E.8 as main stores "E.8 - E.1 (1) - E.2"; the job is
    // marked as changed and reopening shows the same choice.
    void categoriesAreStoredMainFirst() {
        auto f = apri<frmS10CatDpr412>();
        QCOMPARE(f->lvwCategorie->topLevelItemCount(), 15);
        Spunta(f->Elemento("E.2"));
        QCOMPARE(f->txtPrincipale->Text(), QStringLiteral("E.2")); // the first ticked becomes main
        Spunta(f->Elemento("E.1 (1)"));
        Spunta(f->Elemento("E.8"));
        QCOMPARE(f->txtPrincipale->Text(), QStringLiteral("E.2"));
        f->lvwCategorie->setCurrentItem(f->Elemento("E.8"));
        Clic(f->cmdPrincipale);
        QCOMPARE(f->txtPrincipale->Text(), QStringLiteral("E.8"));
        QVERIFY(f->Updated());
        Clic(f->cmdOK);
        QVERIFY(!f->isVisible());
        QCOMPARE(Testo(lavoro->Job(), "SELECT Categ_Dpr412 FROM Dati_Edificio"), QStringLiteral("E.8 - E.1 (1) - E.2"));
        QVERIFY(lavoro->finestra.doc.Update);
        QCOMPARE(lavoro->finestra.doc.JobData("Categ_Dpr412").toString(), QStringLiteral("E.8 - E.1 (1) - E.2"));

        auto g = apri<frmS10CatDpr412>();
        QCOMPARE(g->txtPrincipale->Text(), QStringLiteral("E.8"));
        QStringList spuntate;
        for (int i = 0; i < g->lvwCategorie->topLevelItemCount(); ++i)
            if (g->lvwCategorie->topLevelItem(i)->checkState(0) == Qt::Checked) spuntate << g->lvwCategorie->topLevelItem(i)->text(0);
        QCOMPARE(spuntate, QStringList({"E.1 (1)", "E.2", "E.8"}));
        QVERIFY(!g->Updated());
    }

    // Unticking the main category hands the role to the first ticked one; with none ticked
    // the save is refused and the dialog stays open.
    void mainCategoryFollowsTheTicks() {
        auto f = apri<frmS10CatDpr412>();
        Spunta(f->Elemento("E.3"));
        Spunta(f->Elemento("E.5"));
        f->lvwCategorie->setCurrentItem(f->Elemento("E.5"));
        f->ImpostaPrincipale();
        Spunta(f->Elemento("E.5"));
        QCOMPARE(f->txtPrincipale->Text(), QStringLiteral("E.3"));
        Spunta(f->Elemento("E.3"));
        QCOMPARE(f->txtPrincipale->Text(), QString());
        Clic(f->cmdOK);
        QVERIFY(f->isVisible());
        QVERIFY(lavoro->ui.mostrato("Impostare una categoria principale"));
        QCOMPARE(Testo(lavoro->Job(), "SELECT IFNULL(Categ_Dpr412,'') FROM Dati_Edificio"), QString());
        Clic(f->cmdAnnulla);
        QVERIFY(!f->isVisible());
        QVERIFY(!lavoro->finestra.doc.Update);
    }

    // A starred main category shows the note; a code the library no longer lists is dropped
    // on saving unless it is the main one.
    void storedTextWithNoteAndUnknownCodes() {
        QCOMPARE(db::EseguiComando(lavoro->Job(), "UPDATE Dati_Edificio SET Categ_Dpr412='E.1 (1)* - E.9 - E.2'", 1), QString());
        lavoro->finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
        auto f = apri<frmS10CatDpr412>();
        QVERIFY(f->lblNota->isVisibleTo(f.get()));
        QCOMPARE(f->lblNota->text(), QStringLiteral("(*) Collegi, conventi, case di pena e caserme"));
        QCOMPARE(f->TestoCategorie(), QStringLiteral("E.1 (1)* - E.2"));
        QCOMPARE(db::EseguiComando(lavoro->Job(), "UPDATE Dati_Edificio SET Categ_Dpr412='E.9 - E.2'", 1), QString());
        lavoro->finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
        f->ShowItem();
        QVERIFY(!f->lblNota->isVisibleTo(f.get()));
        QCOMPARE(f->TestoCategorie(), QStringLiteral("E.9 - E.2"));
    }

    // A job without its defaults row gets it on opening, even when the dialog is cancelled.
    void defaultsRowAddedOnOpening() {
        QCOMPARE(db::EseguiComando(lavoro->Job(), "DELETE FROM Locali_Default", 1), QString());
        auto f = apri<frmS00DefLoc>();
        Clic(f->cmdAnnulla);
        QCOMPARE(Numero(lavoro->Job(), "SELECT COUNT(*) FROM Locali_Default WHERE NR_EDIFICIO=1"), 1.0);
    }

    // Equal bulbs give saturated air; 50 % at 26 °C gives a wet bulb near 18.6 °C.
    void summerBulbsStayConsistent() {
        auto f = apri<frmS00DefLoc>();
        QVERIFY(!f->Updated());
        f->txtForm[cd::TempBulboSecco]->SetText("26");
        f->txtForm[cd::TempBulboUmido]->SetText("26");
        QCOMPARE(f->txtForm[cd::UmiditaRelativa]->Text(), QStringLiteral("100,0"));
        f->txtForm[cd::UmiditaRelativa]->SetText("50");
        QVERIFY(qAbs(f->txtForm[cd::TempBulboUmido]->Numero() - 18.6) <= 0.1);
        QVERIFY(f->Updated());
    }

    void defaultsSaveMarksTheJob() {
        auto f = apri<frmS00DefLoc>();
        f->txtForm[cd::AltezzaLocale]->SetText("2,7");
        f->txtForm[cd::OreCondizionamento]->SetText("10");
        f->txtForm[cd::CoefRadSolare]->SetText("0,8");
        Clic(f->cmdOK);
        QVERIFY2(!f->isVisible(), qPrintable(lavoro->ui.messaggi().join("|")));
        QVERIFY(qAbs(Numero(lavoro->Job(), "SELECT ALTEZZA FROM Locali_Default") - 2.7) < 1e-6);
        QCOMPARE(Numero(lavoro->Job(), "SELECT Durata_Funz_Imp_Condiz FROM Dati_Edificio"), 10.0);
        QVERIFY(qAbs(Numero(lavoro->Job(), "SELECT COEF_RAD_SOL FROM Calcoli") - 0.8) < 1e-6);
        QVERIFY(lavoro->finestra.doc.Update);
        QVERIFY(qAbs(lavoro->finestra.doc.JobData("COEF_RAD_SOL").toDouble() - 0.8) < 1e-6);
    }

    // The shipped job holds no solar coefficient, no air-conditioning hours and no room
    // height: the dialog shows them empty, never 0, and a save that leaves them empty keeps
    // them Null beside the value typed.
    void defaultsNeverEnteredStayEmpty() {
        auto f = apri<frmS00DefLoc>();
        for (int i : {cd::CoefRadSolare, cd::OreCondizionamento, cd::AltezzaLocale})
            QVERIFY2(f->txtForm[i]->Text().isEmpty(), qPrintable(f->txtForm[i]->Text()));
        QCOMPARE(f->txtForm[cd::TempInternaInv]->Numero(), 20.0); // the master's winter inside temperature
        f->txtForm[cd::PersoneMq]->SetText("0,1");
        Clic(f->cmdOK);
        QVERIFY2(!f->isVisible(), qPrintable(lavoro->ui.messaggi().join("|")));
        QVERIFY(qAbs(Numero(lavoro->Job(), "SELECT PERSONE_X_M2 FROM Locali_Default") - 0.1) < 1e-6);
        QVERIFY(db::LeggiValore(lavoro->Job(), "SELECT COEF_RAD_SOL FROM Calcoli").isNull());
        QVERIFY(db::LeggiValore(lavoro->Job(), "SELECT Durata_Funz_Imp_Condiz FROM Dati_Edificio").isNull());
        QVERIFY(db::LeggiValore(lavoro->Job(), "SELECT ALTEZZA FROM Locali_Default").isNull());
        auto g = apri<frmS00DefLoc>();
        QVERIFY(g->txtForm[cd::CoefRadSolare]->Text().isEmpty());
        QVERIFY(qAbs(g->txtForm[cd::PersoneMq]->Numero() - 0.1) < 1e-6);
    }

    // A value outside its limits is refused with its message and nothing is written.
    void defaultsOutOfLimits() {
        auto f = apri<frmS00DefLoc>();
        f->txtForm[cd::TempInternaInv]->SetText("45");
        Clic(f->cmdOK);
        QVERIFY(f->isVisible());
        QVERIFY(lavoro->ui.mostrato("Temperatura interna: Valore non valido: inserire un numero tra 0 e 40"));
        QCOMPARE(Numero(lavoro->Job(), "SELECT COUNT(*) FROM Locali_Default WHERE TEMP_INT_INV=45"), 0.0);
        Clic(f->cmdAnnulla);
    }

    // The second table cannot take the change: the failure is reported, nothing is written
    // and the dialog stays open.
    void defaultsPartialSaveChangesNothing() {
        QCOMPARE(db::EseguiComando(lavoro->Job(), "INSERT INTO Dati_Edificio (NR_EDIFICIO) VALUES (2)", 1), QString());
        auto f = apri<frmS00DefLoc>();
        f->txtForm[cd::AltezzaLocale]->SetText("3,5");
        Clic(f->cmdOK);
        QVERIFY(f->isVisible());
        QVERIFY(lavoro->ui.mostrato("Errore scrittura dati edificio."));
        QCOMPARE(Numero(lavoro->Job(), "SELECT COUNT(*) FROM Locali_Default WHERE ALTEZZA=3.5"), 0.0);
        QVERIFY(!lavoro->finestra.doc.Update);
        Clic(f->cmdAnnulla);
    }

    // The frames follow the job's winter, summer and summer-energy switches.
    void roomFunctionsOfTheCalculationProgram() {
        QCOMPARE(db::EseguiComando(lavoro->Job(), "UPDATE Calcoli SET Invernale=0, Estivo=1, Energia_Est=0", 1), QString());
        lavoro->finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
        auto f = apri<frmS00DefLoc>();
        QVERIFY(!f->fraInverno->isEnabled());
        QVERIFY(f->fraEstatePotenza->isEnabled());
        QVERIFY(!f->fraEstateEnergia->isEnabled());
        Clic(f->cmdTipiOrario);
        QVERIFY(lavoro->ui.mostrato("Programma di calcolo non disponibile"));
        QStringList funzioni;
        lavoro->app.Registro.AvviaBv310 = [&](const QString& funzione, QWidget*) {
            funzioni << funzione;
            return true;
        };
        Clic(f->cmdTipiOrario);
        Clic(f->cmdCerca);
        Clic(f->cmdSostituisci);
        QCOMPARE(funzioni, QStringList({"H", "C", "M"}));
        QVERIFY(f->isVisible());
    }

    // The timetable types are reachable with the summer calculations off too.
    void timetableTypesWithSummerPowerOff() {
        QCOMPARE(db::EseguiComando(lavoro->Job(), "UPDATE Calcoli SET Invernale=1, Estivo=0, Energia_Est=0", 1), QString());
        lavoro->finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
        auto f = apri<frmS00DefLoc>();
        QVERIFY(!f->fraEstatePotenza->isEnabled());
        QVERIFY(f->cmdTipiOrario->isVisible());
        QVERIFY(f->cmdTipiOrario->isEnabled());
        QStringList funzioni;
        lavoro->app.Registro.AvviaBv310 = [&](const QString& funzione, QWidget*) {
            funzioni << funzione;
            return true;
        };
        Clic(f->cmdTipiOrario);
        QCOMPARE(funzioni, QStringList({"H"}));
        lavoro->app.Registro.AvviaBv310 = nullptr;
        Clic(f->cmdAnnulla);
    }

    void exposureDefaultsOnlyWithOK() {
        auto letto = [&](const char* o) {
            return db::LeggiNumero(App().conLib, db::Istruzione("SELECT COEFF FROM Lib_Coeff_Esposizione WHERE ORIENTAMENTO=?",
                                                            {QString::fromLatin1(o)}));
        };
        QCOMPARE(db::EseguiComando(App().conLib, "UPDATE Lib_Coeff_Esposizione SET COEFF=2", 8), QString());
        {
            frmS00Esposiz f;
            f.show();
            QCOMPARE(f.txtForm[ce::Nord]->Text(), QStringLiteral("2,00"));
            Clic(f.cmdDef);
            QCOMPARE(f.txtForm[ce::Nord]->Text(), QStringLiteral("1,20"));
            // "Annulla" with changes asks: Annulla keeps the window, No closes writing nothing.
            lavoro->ui.rispondi(ui::Annulla);
            Clic(f.cmdAnnulla);
            QVERIFY(f.isVisible());
            QVERIFY(lavoro->ui.mostrato("Salvare le modifiche ai coefficienti di esposizione?"));
            lavoro->ui.rispondi(ui::No);
            Clic(f.cmdAnnulla);
            QVERIFY(!f.isVisible());
            QCOMPARE(letto("N"), 2.0);
        }
        {
            // Unchanged: "Annulla" closes without a question.
            frmS00Esposiz f;
            f.show();
            lavoro->ui.pulisci();
            Clic(f.cmdAnnulla);
            QVERIFY(!f.isVisible());
            QVERIFY(lavoro->ui.eventi(ui::EventoUi::Domanda).isEmpty());
        }
        frmS00Esposiz f;
        f.show();
        f.txtForm[ce::Sud]->SetText("6");
        Clic(f.cmdOK);
        QVERIFY(f.isVisible()); // out of its limits: refused
        QVERIFY(lavoro->ui.mostrato("Valore non valido: inserire un numero tra 1 e 5"));
        Clic(f.cmdDef);
        Clic(f.cmdOK);
        QVERIFY(!f.isVisible());
        QVERIFY(qAbs(letto("N") - 1.2) < 1e-6);
        QVERIFY(qAbs(letto("SO") - 1.05) < 1e-6);
    }

    void airChangeWithoutCategoriesSaysSo() {
        QCOMPARE(db::EseguiScript(lavoro->app.Config, "DELETE FROM RicambiUNI10339;"), QString());
        auto f = apri<frmS00Ric10339>();
        QVERIFY(lavoro->ui.mostrato("non contiene le categorie della norma UNI 10339"));
        // No category: no air change, shown "n.d." and empty as a value.
        QVERIFY(f->txtForm[cr::RicambioMedio]->Value().isNull());
        QCOMPARE(f->txtForm[cr::RicambioMedio]->Editor()->text(), QString());
        QCOMPARE(f->txtForm[cr::RicambioMedio]->Editor()->placeholderText(), QStringLiteral("n.d."));
        Clic(f->cmdAnnulla);
    }

    // Test rows of the category tree (not UNI 10339 values): a parent with two leaves.
    void airChangeByCategory() {
        QCOMPARE(db::EseguiScript(lavoro->app.Config,
                                  "DELETE FROM RicambiUNI10339;"
                                  "INSERT INTO RicambiUNI10339 VALUES ('A', 'Gruppo A', 'x-Index', NULL, NULL, NULL),"
                                  " ('A1', 'Foglia uno', 'A', 0.1, 10, 1), ('A3', 'Foglia tre', 'A', 0.5, 10, 3),"
                                  " ('B', 'Gruppo B', 'x-Index', NULL, NULL, NULL), ('B2', 'Foglia due', 'B', NULL, 2.5, 2);"),
                 QString());
        QCOMPARE(db::EseguiComando(lavoro->Job(), "UPDATE Calcoli SET Ric_H=3, Ric_V=180, Ric_Tipo='ZZ'", 1), QString());
        lavoro->finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
        auto f = apri<frmS00Ric10339>();
        // An unknown stored key keeps the first node, handed down to its first leaf.
        QCOMPARE(f->tvwCategorie->currentItem()->text(0), QStringLiteral("Foglia uno"));
        QCOMPARE(f->Caso, QStringLiteral("1"));
        QVERIFY(!f->txtForm[cr::Volume]->isVisibleTo(f.get()));
        QCOMPARE(f->txtForm[cr::RicambioMedio]->Numero(), 1.2); // 10 x 3.6 x 0.1 / 3
        QVERIFY(!f->Updated());
        f->SceltaNodo(f->tvwCategorie->topLevelItem(0)->child(1));
        QCOMPARE(f->Caso, QStringLiteral("3"));
        QVERIFY(f->txtForm[cr::Volume]->isVisibleTo(f.get()));
        QVERIFY(qAbs(f->txtForm[cr::RicambioMedio]->Numero() - 4.65) < 1e-9); // 30 persons
        f->txtForm[cr::Volume]->SetText("300");
        QVERIFY(qAbs(f->txtForm[cr::RicambioMedio]->Numero() - 3.3) < 1e-9);
        QVERIFY(f->Updated());
        f->SceltaNodo(f->tvwCategorie->topLevelItem(1));
        QCOMPARE(f->Caso, QStringLiteral("2"));
        QVERIFY(!f->txtForm[cr::Affollamento]->isVisibleTo(f.get()));
        QCOMPARE(f->lblCampo[cr::Portata]->text(), QStringLiteral("Qos"));
        QCOMPARE(f->txtForm[cr::RicambioMedio]->Numero(), 3.0); // 2.5 x 3.6 / 3
        f->SceltaNodo(f->tvwCategorie->topLevelItem(0)->child(1));
        Clic(f->cmdOK);
        QVERIFY(!f->isVisible());
        QCOMPARE(Testo(lavoro->Job(), "SELECT Ric_Tipo FROM Calcoli"), QStringLiteral("A3"));
        QCOMPARE(Numero(lavoro->Job(), "SELECT Ric_V FROM Calcoli"), 300.0);
        QCOMPARE(Numero(lavoro->Job(), "SELECT Ric_Ns FROM Calcoli"), 0.5);
        QVERIFY(lavoro->finestra.doc.Update);
        // The stored crowding prevails over the table's when the dialog opens again.
        QCOMPARE(db::EseguiComando(lavoro->Job(), "UPDATE Calcoli SET Ric_Ns=0.25", 1), QString());
        lavoro->finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
        auto g = apri<frmS00Ric10339>();
        QCOMPARE(g->tvwCategorie->currentItem()->text(0), QStringLiteral("Foglia tre"));
        QCOMPARE(g->txtForm[cr::Affollamento]->Numero(), 0.25);
    }
};

QTEST_MAIN(EdificioQTest)
#include "EdificioQTest.moc"
