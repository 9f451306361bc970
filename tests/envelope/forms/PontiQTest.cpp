// The thermal bridges driven as a user would: the bridges node opens the editor, a bridge is
// entered by hand, checked, updated, copied and deleted; the library chooser on the archives
// exactly as shipped (both libraries empty) and on a private archive given a few rows.
#include "common/ApriEditore.h"
#include "common/ListaQuery.h"
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "envelope/forms/EditoriPonti.h"
#include "envelope/forms/frmI24PontiT.h"
#include "envelope/forms/frmS24PontiFile.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Griglia.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "shell/EliminazioniLavoro.h"
#include "shell/clsBvDoc.h"
#include "shell/forms/FunzioniLavoro.h"
#include "shell/modBvMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace bv;
namespace cp = CampiPonte;

namespace {

// The bridges node's list as the job window shows it: the bridges by number, keyed by P_T.
class ListaPonti final : public test::ListaQuery {
public:
    explicit ListaPonti(db::Database& job) : ListaQuery(job, "SELECT P_T FROM Ponti_T ORDER BY P_T") {}
};

// Runs azione on the modal window of that type as soon as it shows; a window the action
// leaves open (a failed check returns early) is closed, so that the test goes on.
template <class T>
void AllaModale(std::function<void(T*)> azione) {
    test::QuandoModale([azione](QWidget* modale) {
        auto* w = qobject_cast<T*>(modale);
        if (!w) {
            modale->close();
            QFAIL("no modal window of the type");
        }
        azione(w);
        if (w->isVisible()) w->close();
    });
}

} // namespace

class PontiQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> lavoro;
    std::unique_ptr<ListaPonti> lista;

    db::Database& job() { return lavoro->Job(); }
    clsBvDoc& doc() { return lavoro->finestra.doc; }
    // The bridges as "description|Tp|U_P|U_C|Largh|Interna|T_attigua_C_V|Id_Lib", by number.
    QStringList ponti() {
        const auto righe = db::LeggiRighe(
            "SELECT Descrizione || '|' || Tp || '|' || IFNULL(U_P, '') || '|' || IFNULL(U_C, '') || '|' || Largh || '|' || "
            "Interna || '|' || T_attigua_C_V || '|' || IFNULL(Id_Lib, '') FROM Ponti_T ORDER BY P_T",
            job());
        QStringList testi;
        if (!righe.isEmpty())
            for (const QVariant& v : righe.at(0)) testi << v.toString();
        return testi;
    }
    void esegui(const QString& sql) { QCOMPARE(db::EseguiScript(job(), sql), QString()); }
    // The job's general data: design temperature, summer dry-bulb temperature, summer switches.
    void datiGenerali(double inverno, double estate, int estivo, int energiaEst) {
        esegui(QStringLiteral("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=%1, Estivo=%3, Energia_Est=%4; UPDATE Dati_Comune SET TEMP_OUT_BA=%2;")
                   .arg(inverno)
                   .arg(estate)
                   .arg(estivo)
                   .arg(energiaEst));
        doc().LoadDB(clsBvDoc::SqlDatiGenerali());
    }
    std::unique_ptr<frmI24PontiT> editore(long operazione) {
        return test::ApriEditore<frmI24PontiT>(lavoro->app, operazione, lista.get());
    }
    static void Esci(frmI24PontiT& f) { f.Pulsante("Exit")->trigger(); }

private slots:
    void init() {
        lavoro = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        lista = std::make_unique<ListaPonti>(job());
    }
    void cleanup() {
        lista.reset();
        lavoro.reset();
    }

    // On the job and archives as shipped: the node's "NewPonte" opens the registered editor,
    // which starts a bridge toward outside; a width and a transmittance typed, Exit saves it.
    void newBridgeFromTheNode() {
        QVERIFY(!lavoro->app.Registro.Editori.contains("frmI24PontiT"));
        CollegaEditoriPonti(lavoro->app);
        QVERIFY(lavoro->app.Registro.Editori.value("frmI24PontiT"));
        AllaModale<frmI24PontiT>([](frmI24PontiT* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Ponte Termico"));
            QCOMPARE(f->txtCodice->text(), QStringLiteral("-"));
            QCOMPARE(f->txtForm[cp::Tipo]->Text(), QStringLiteral("T"));
            QCOMPARE(f->txtForm[cp::DescrTipo]->Text(), QStringLiteral("Verso esterno"));
            f->txtForm[cp::Trasmittanza]->SetText("0.125");
            f->txtForm[cp::Larghezza]->SetText("0.25");
            f->Pulsante("Exit")->trigger();
        });
        QCOMPARE(FunzioniStrutture(lavoro->app, "NewPonte", nullptr), QString());
        // 0.125 and 0.25 are exact in binary; T looks outside: Interna 0; "costante": 1.
        QCOMPARE(ponti(), QStringList({"Nuovo ponte termico|T|0.125|0.125|0.25|0|1|0"}));
        QVERIFY(doc().Update && doc().RefreshGrid);
    }

    // A new bridge takes the job's temperatures; the summer frame and the summer temperature
    // follow the boundary code.
    void newBridgeDefaultsAndSummerFields() {
        datiGenerali(-5, 31.5, 1, 1);
        esegui("INSERT INTO Locali_Non_Risc (Tu, Descrizione) VALUES (7.46, 'Cantina');");
        auto f = editore(OpNuovo);
        QCOMPARE(f->txtDescr->text(), QStringLiteral("Nuovo ponte termico"));
        QCOMPARE(f->txtForm[cp::TempInverno]->Numero(), -5.0);
        QCOMPARE(f->txtForm[cp::TempEstate]->Numero(), 31.5);
        QVERIFY(f->optTattiguo[OpzioniAttiguoPonte::Costante]->isChecked());
        QVERIFY(f->chkForm->isChecked());
        QCOMPARE(f->lblDTest->text(), QStringLiteral("Temperatura del locale attiguo"));
        QVERIFY(f->fraEstivo->isVisibleTo(f.get()));
        QVERIFY(f->Updated());
        // The winter list: the design temperature, then the unheated room's to one decimal.
        campi::ubvText* inverno = f->txtForm[cp::TempInverno];
        QVERIFY(inverno->ApriLista());
        QCOMPARE(inverno->ContaRighe(), 2);
        QCOMPARE(inverno->ValoreLista(0, "Codice").toDouble(), -5.0);
        QCOMPARE(inverno->ValoreLista(1, "Codice").toDouble(), 7.5);
        inverno->ChiudiLista();

        struct Caso {
            const char* tp;
            bool frame;
            bool estate;
        };
        // The frame is disabled toward outside and ground; the summer temperature is for "A".
        for (const Caso& c : {Caso{"T", false, false}, Caso{"A", true, true}, Caso{"G", false, false}, Caso{"U", true, false},
                              Caso{"E", false, false}, Caso{"N", true, false}}) {
            f->txtForm[cp::Tipo]->SetText(c.tp);
            QVERIFY2(f->fraEstivo->isEnabled() == c.frame, c.tp);
            QVERIFY2(f->txtForm[cp::TempEstate]->isEnabled() == c.estate, c.tp);
        }
        f->optTattiguo[OpzioniAttiguoPonte::Variabile]->setChecked(true);
        QVERIFY(!f->chkForm->isChecked());
        QCOMPARE(f->lblDTest->text(), QStringLiteral("dT tra locale attiguo ed esterno"));
        f->txtForm[cp::Larghezza]->SetText("0.5");
        f->txtForm[cp::DatoAttiguo]->SetText("3.5");
        Esci(*f);
        QVERIFY(!f->isVisible());
        // N lies between two rooms: Interna 1; "variabile": 0.
        QCOMPARE(ponti(), QStringList({"Nuovo ponte termico|N|||0.5|1|0|0"}));
        QCOMPARE(db::LeggiValore(job(), "SELECT Tout || '|' || TempOutEnEst || '|' || DTest FROM Ponti_T").toString(),
                 QStringLiteral("-5.0|31.5|3.5"));

        // Without the summer energy calculation the summer temperature stays locked for "A";
        // without the summer calculation the frame is not shown.
        datiGenerali(-5, 31.5, 0, 0);
        auto g = editore(OpNuovo);
        g->txtForm[cp::Tipo]->SetText("A");
        QVERIFY(!g->txtForm[cp::TempEstate]->isEnabled());
        QVERIFY(!g->fraEstivo->isVisibleTo(g.get()));
        g->txtForm[cp::Larghezza]->SetText("1");
        Esci(*g);
    }

    // A wrong code and no width: one message with both lines, type first, focus on the
    // width, nothing written; mended, the bridge is saved.
    void checkCollectsBothProblems() {
        auto f = editore(OpNuovo);
        f->txtForm[cp::Tipo]->SetText("X");
        f->txtForm[cp::Larghezza]->SetText("0");
        lavoro->ui.pulisci();
        Esci(*f);
        QVERIFY(f->isVisible());
        const auto messaggi = lavoro->ui.eventi(ui::EventoUi::Messaggio);
        QCOMPARE(messaggi.size(), 1);
        QCOMPARE(messaggi.at(0).testo, QStringLiteral("Inserire un valore corretto per il tipo di ponte\r\n"
                                                      "Inserire una larghezza per il ponte termico\r\n"));
        QCOMPARE(messaggi.at(0).icona, QChar('x'));
        QVERIFY(f->txtForm[cp::Larghezza]->isAncestorOf(f->focusWidget()));
        QVERIFY(ponti().isEmpty());

        // Only the width wrong: its line alone.
        f->txtForm[cp::Tipo]->SetText("U");
        lavoro->ui.pulisci();
        Esci(*f);
        QCOMPARE(lavoro->ui.messaggi(), QStringList({"Inserire una larghezza per il ponte termico\r\n"}));
        f->txtForm[cp::Larghezza]->SetText("0.3");
        Esci(*f);
        QVERIFY(!f->isVisible());
        QCOMPARE(ponti().size(), 1);
        QVERIFY(ponti().at(0).startsWith("Nuovo ponte termico|U|"));
    }

    // A stored bridge with U_P other than U_C shows U_C; saving makes them equal. The copy
    // keeps the values and the library number, with "Copia di " before the description; a
    // new bridge after it keeps that number too. Then the node deletes one.
    void updateCopyAndDelete() {
        esegui("INSERT INTO Ponti_T (Descrizione, Tp, U_P, U_C, Largh, Tout, T_attigua_C_V, Interna, Id_Lib) "
               "VALUES ('Ponte A', 'U', 0.9, 0.375, 0.5, 4, -1, 1, 3);");
        lista->SelezionaRiga(1);
        auto f = editore(OpModifica);
        QCOMPARE(f->txtCodice->text(), lista->ChiaveSelezionata());
        QCOMPARE(f->txtDescr->text(), QStringLiteral("Ponte A"));
        QCOMPARE(f->txtForm[cp::Trasmittanza]->Numero(), 0.375);
        QCOMPARE(f->txtForm[cp::DescrTipo]->Text(), QStringLiteral("Verso locale non riscaldato"));
        QVERIFY(f->optTattiguo[OpzioniAttiguoPonte::Costante]->isChecked()); // -1 reads as 1
        QVERIFY(!f->Updated());
        f->txtForm[cp::Larghezza]->SetText("0.75");
        f->Pulsante("Copy")->trigger(); // saves, then copies
        QCOMPARE(ponti(), QStringList({"Ponte A|U|0.375|0.375|0.75|1|1|3"}));
        QCOMPARE(f->OpType, long{OpCopia});
        QCOMPARE(f->txtCodice->text(), QStringLiteral("-"));
        QCOMPARE(f->txtDescr->text(), QStringLiteral("Copia di Ponte A"));
        QCOMPARE(f->txtForm[cp::Trasmittanza]->Numero(), 0.375);
        f->Pulsante("New")->trigger(); // saves the copy, then a new one
        QCOMPARE(f->OpType, long{OpNuovo});
        f->txtForm[cp::Larghezza]->SetText("1");
        Esci(*f);
        QCOMPARE(ponti(), QStringList({"Ponte A|U|0.375|0.375|0.75|1|1|3", "Copia di Ponte A|U|0.375|0.375|0.75|1|1|3",
                                       "Nuovo ponte termico|T|||1.0|0|1|3"}));

        // New from the selected row: its values, no number until saved.
        auto g = editore(OpNuovoDa);
        QVERIFY(g->txtCodice->text().isEmpty());
        QCOMPARE(g->txtDescr->text(), QStringLiteral("Ponte A"));
        Esci(*g);
        QCOMPARE(ponti().size(), 4);
        QCOMPARE(ponti().at(3), QStringLiteral("Ponte A|U|0.375|0.375|0.75|1|1|3"));
        esegui("DELETE FROM Ponti_T WHERE P_T=(SELECT MAX(P_T) FROM Ponti_T);");

        const QVariant primo = db::LeggiValore(job(), "SELECT MIN(P_T) FROM Ponti_T");
        lavoro->ui.rispondi(ui::Si);
        EliminaPontiTermici(doc(), {primo});
        QCOMPARE(ponti(), QStringList({"Copia di Ponte A|U|0.375|0.375|0.75|1|1|3", "Nuovo ponte termico|T|||1.0|0|1|3"}));
    }

    // On the archives exactly as shipped both libraries are empty: the chooser says so, OK
    // refuses, Annulla answers "x" and the editor keeps what it had.
    void shippedLibrariesAreEmpty() {
        for (const char* tabella : {"PontiT_7357", "PontiT_14683"}) {
            frmS24PontiFile d(lavoro->app);
            d.setTypeLib(tabella);
            d.show();
            QVERIFY(d.LibreriaVuota());
            QVERIFY(d.lblVuota->isVisible());
            QVERIFY(d.lblVuota->text().contains(QStringLiteral("è vuota")));
            QCOMPARE(d.lvwDettagli->ContaElementi(), 0);
            QCOMPARE(d.imgSimb->isVisible(), QByteArray(tabella) == "PontiT_14683");
            lavoro->ui.pulisci();
            d.cmdOK->click();
            QCOMPARE(lavoro->ui.messaggi(), QStringList({"Selezionare una trasmittanza per il ponte termico"}));
            QVERIFY(d.Tag.isEmpty());
            d.cmdAnnulla->click();
            QCOMPARE(d.Tag, QStringLiteral("x"));
        }
        auto f = editore(OpNuovo);
        AllaModale<frmS24PontiFile>([](frmS24PontiFile* d) { d->cmdAnnulla->click(); });
        f->SceltaLibreria(VociLibreriaPonti::Uni7357);
        QCOMPARE(f->txtDescr->text(), QStringLiteral("Nuovo ponte termico"));
        QVERIFY(f->txtForm[cp::Trasmittanza]->Text().isEmpty());
    }

    // A private archive given rows (made up here, not shipped): a family of each library.
    // UNI EN ISO 14683: the row picked gives the transmittance of its current cell and the
    // family's description. UNI 7357: an empty cell, or the code column, is refused.
    void libraryWithRowsGivesTheTransmittance() {
        QCOMPARE(db::EseguiScript(lavoro->app.Config, R"sql(
ALTER TABLE PontiT_14683 ADD COLUMN Psi FLOAT;
ALTER TABLE PontiT_7357 ADD COLUMN Psi1 FLOAT;
ALTER TABLE PontiT_7357 ADD COLUMN Psi2 FLOAT;
DELETE FROM GridCols WHERE Grid IN ('PontiDettFile', 'PontiDettFileN');
INSERT INTO GridCols VALUES
  ('PontiDettFileN', 10, 'PontiDettFileN', 'Codice', NULL, 8, 1, 'Codice', 'N', NULL, NULL, NULL, NULL),
  ('PontiDettFileN', 20, 'PontiDettFileN', 'Psi', NULL, 8, 1, 'Psi', 'T', NULL, NULL, NULL, NULL),
  ('PontiDettFileN', 30, 'PontiDettFileN', 'Sigla', NULL, 8, 1, 'Sigla', 'T', NULL, NULL, NULL, NULL),
  ('PontiDettFile', 10, 'PontiDettFile', 'Codice', NULL, 8, 1, 'Codice', 'N', NULL, NULL, NULL, NULL),
  ('PontiDettFile', 20, 'PontiDettFile', 'Psi1', NULL, 8, 1, 'Psi1', 'T', NULL, NULL, NULL, NULL),
  ('PontiDettFile', 30, 'PontiDettFile', 'Psi2', NULL, 8, 1, 'Psi2', 'T', NULL, NULL, NULL, NULL);
INSERT INTO PontiT_Indx (Codice, Descrizione) VALUES (2, 'Famiglia prova'), (100, 'In nessuna'), (101, 'Tipo prova');
INSERT INTO PontiT_14683 (Codice, Sigla, Psi) VALUES (101, 'R1', 0.5), (101, 'R2', -0.25);
INSERT INTO PontiT_7357 (Codice, Psi1, Psi2) VALUES (2, 0.75, NULL);
)sql"),
                 QString());
        auto f = editore(OpNuovo);
        AllaModale<frmS24PontiFile>([](frmS24PontiFile* d) {
            QCOMPARE(d->lvwDettagli->ContaElementi(), 1); // 100 belongs to neither library
            QCOMPARE(d->grdSubDet->ContaRighe(), 2);
            QCOMPARE(ValNum(d->TestoCella()), 0.5); // first row, second column
            d->grdSubDet->setCurrentCell(1, 1);
            d->cmdOK->click();
        });
        f->SceltaLibreria(VociLibreriaPonti::Uni14683);
        QCOMPARE(f->txtDescr->text(), QStringLiteral("Tipo prova"));
        QCOMPARE(f->txtForm[cp::Trasmittanza]->Numero(), -0.25);

        AllaModale<frmS24PontiFile>([this](frmS24PontiFile* d) {
            QCOMPARE(d->lvwDettagli->ContaElementi(), 1);
            lavoro->ui.pulisci();
            QCOMPARE(ValNum(d->TestoCella()), 0.75); // the first value is offered
            d->grdSubDet->setCurrentCell(0, 0);
            d->cmdOK->click(); // the code's cell
            d->grdSubDet->setCurrentCell(0, 2);
            d->cmdOK->click(); // an empty cell
            QCOMPARE(lavoro->ui.messaggi(), QStringList({"Selezionare una trasmittanza per il ponte termico",
                                                          "Selezionare una trasmittanza per il ponte termico"}));
            d->grdSubDet->setCurrentCell(0, 1);
            d->cmdOK->click();
        });
        f->SceltaLibreria(VociLibreriaPonti::Uni7357);
        QCOMPARE(f->txtDescr->text(), QStringLiteral("Famiglia prova"));
        QCOMPARE(f->txtForm[cp::Trasmittanza]->Numero(), 0.75);
        f->txtForm[cp::Larghezza]->SetText("1");
        Esci(*f);
        QCOMPARE(ponti(), QStringList({"Famiglia prova|T|0.75|0.75|1.0|0|1|0"}));
    }
};

QTEST_MAIN(PontiQTest)
#include "PontiQTest.moc"
