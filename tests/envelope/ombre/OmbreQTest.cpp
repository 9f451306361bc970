// The shading editor driven as a user would: on the archives exactly as shipped (both shading
// tables empty) a new object is entered from the node, and a geometry that needs the tables
// is refused with the table named; on a private archive given a few rows (the test's own, not
// shipped) an object is edited under the method of UNI 10344, the job switched to UNI/TS
// 11300-1 and back (the monthly rows made and deleted), and edited under the new method.
#include "common/ApriEditore.h"
#include "common/ListaQuery.h"
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "envelope/forms/frmI26Ombre.h"
#include "envelope/ombre/OmbreLavoro.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Griglia.h"
#include "platform/db/Db.h"
#include "shell/clsBvDoc.h"
#include "shell/forms/FunzioniLavoro.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace bv;
namespace co = CampiOmbra;

namespace {

class ListaOmbre final : public test::ListaQuery {
public:
    explicit ListaOmbre(db::Database& job) : ListaQuery(job, "SELECT ID FROM Ombre ORDER BY ID") {}
};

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

// The numbers of a grid row from a column on, as "a|b|...", empty cells as "-".
QString Riga(ctrl::Griglia* g, int riga, int da, int quante) {
    QStringList v;
    for (int c = da; c < da + quante; ++c) {
        const QVariant x = g->CellaRC(riga, c).Valore();
        v << (x.isValid() && !x.isNull() ? QString::number(x.toDouble()) : QStringLiteral("-"));
    }
    return v.join(QLatin1Char('|'));
}

} // namespace

class OmbreQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> lavoro;
    std::unique_ptr<ListaOmbre> lista;

    db::Database& job() { return lavoro->Job(); }
    clsBvDoc& doc() { return lavoro->finestra.doc; }
    QVariant valore(const QString& sql) { return db::LeggiValore(job(), sql); }
    void esegui(db::Database& d, const QString& sql) { QCOMPARE(db::EseguiScript(d, sql), QString()); }
    QString stagione(int id) {
        return valore(QStringLiteral("SELECT IFNULL(N,'-')||'|'||IFNULL(NE,'-')||'|'||IFNULL(E,'-')||'|'||IFNULL(SE,'-')||'|'||"
                                     "IFNULL(S,'-')||'|'||IFNULL(SO,'-')||'|'||IFNULL(O,'-')||'|'||IFNULL(\"NO\",'-') FROM Ombre WHERE ID=%1")
                          .arg(id))
            .toString();
    }
    QString mese(int id, int m) {
        return valore(QStringLiteral("SELECT A||'|'||B||'|'||C||'|'||D||'|'||E||'|'||F||'|'||G||'|'||H||'|'||\"Or\" "
                                     "FROM Ombr_ostruz WHERE ID=%1 AND Mese=%2")
                          .arg(id)
                          .arg(m))
            .toString();
    }
    int righeMesi() { return valore(QStringLiteral("SELECT COUNT(*) FROM Ombr_ostruz")).toInt(); }
    // The job's method and latitude, read again as the general-data tab does after saving.
    void datiGenerali(int metodo11300, int gradi, int primi) {
        esegui(job(), QStringLiteral("UPDATE Calcoli SET Ombre11300=%1; UPDATE Dati_Comune SET Latitudine_gr=%2, Latitudine_min=%3;")
                          .arg(metodo11300)
                          .arg(gradi)
                          .arg(primi));
        doc().LoadDB(clsBvDoc::SqlDatiGenerali());
    }
    // The job menu's change of method, told as the job window tells it.
    void cambiaMetodo(bool metodo11300) {
        datiGenerali(metodo11300 ? 1 : 0, 46, 30);
        CambiamentoLavoro c{Cambiamento::MetodoOmbreCambiato, doc()};
        c.metodo11300 = metodo11300;
        doc().Comunica(c);
    }
    std::unique_ptr<frmI26Ombre> editore(long operazione) {
        return test::ApriEditore<frmI26Ombre>(lavoro->app, operazione, lista.get());
    }
    static void Esci(frmI26Ombre& f) { f.Pulsante("Exit")->trigger(); }

private slots:
    void init() {
        lavoro = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        lista = std::make_unique<ListaOmbre>(job());
    }
    void cleanup() {
        lista.reset();
        lavoro.reset();
    }

    // On the job and archives as shipped: the node's "NewOmbra" opens the registered editor,
    // a new object without shading has every reduction 0 and Exit saves it in the shape of
    // UNI 10344 (the empty job's method). An overhang typed then needs the empty table: the
    // window says which table is missing, and no reduction is stored.
    void shippedArchivesNewObjectAndMissingTable() {
        QVERIFY(!lavoro->app.Registro.Editori.contains("frmI26Ombre"));
        CollegaEditoriOmbre(lavoro->app);
        AllaModale<frmI26Ombre>([](frmI26Ombre* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Ombreggiamento"));
            QVERIFY(!f->Metodo11300());
            QVERIFY(f->lblInverno->text().endsWith(QStringLiteral("(UNI 10344)")));
            QCOMPARE(f->txtCodice->text(), QStringLiteral("-"));
            QCOMPARE(f->txtDescr->text(), QStringLiteral("Nuovo ombreggiamento"));
            QCOMPARE(f->grdInverno->ContaRighe(), 1);
            QCOMPARE(Riga(f->grdInverno, 0, 0, 9), QStringLiteral("0|0|0|0|0|0|0|0|0"));
            QVERIFY(f->Avviso().isEmpty());
            f->Pulsante("Exit")->trigger();
        });
        QCOMPARE(FunzioniStrutture(lavoro->app, "NewOmbra", nullptr), QString());
        QCOMPARE(valore("SELECT Descrizione FROM Ombre").toString(), QStringLiteral("Nuovo ombreggiamento"));
        QCOMPARE(stagione(1), QStringLiteral("0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0"));
        QCOMPARE(righeMesi(), 0);
        QVERIFY(doc().Update && doc().RefreshGrid);

        lista->SelezionaRiga(1);
        auto f = editore(OpModifica);
        QVERIFY(!f->Updated());
        f->txtForm[co::H]->SetText("1.5");
        f->txtForm[co::H_b]->SetText("0.5");
        lavoro->ui.pulisci();
        Esci(*f); // the geometry typed is computed before it is saved
        QVERIFY(!f->isVisible());
        const QStringList messaggi = lavoro->ui.messaggi();
        QCOMPARE(messaggi.size(), 1);
        QVERIFY2(messaggi.at(0).startsWith(QStringLiteral("I coefficienti di ombreggiamento della norma UNI 10344")) &&
                     !messaggi.at(0).contains(QStringLiteral("FOmbra")),
                 qPrintable(messaggi.at(0)));
        QCOMPARE(stagione(1), QStringLiteral("-|-|-|-|-|-|-|-"));
        QCOMPARE(valore("SELECT H || '|' || H_b FROM Ombre").toString(), QStringLiteral("1.5|0.5"));
    }

    // Both methods on a private archive given rows: overhang polynomials of class 0,
    // F = 1 - 0.25 x (1 - 0.5 x on the south), and overhang factors at 60° and 46° N, every
    // month, N 90 %, S 50 %, E/O 70 %. The overhang H 1, a 0, b 1 is of class 0 with x = 1,
    // and 63.4° from the middle of the window (the 60° class); the job lies at 46° 30'.
    void bothMethodsAndTheSwitch() {
        QString righe11300;
        for (int m = 1; m <= 12; ++m) righe11300 += QStringLiteral("%1(1, 46, 60, %2, 90, 50, 70)").arg(m > 1 ? "," : "").arg(m);
        esegui(lavoro->app.Config, QStringLiteral("INSERT INTO FOmbra10344 (Tipo, Esp, Rap, C2, C3, C4) VALUES "
                                                  "(1, 'N', 0, -0.25, 0, 0), (1, 'NE_NO', 0, -0.25, 0, 0), (1, 'E_O', 0, -0.25, 0, 0), "
                                                  "(1, 'SE_SO', 0, -0.25, 0, 0), (1, 'S', 0, -0.5, 0, 0);"
                                                  "INSERT INTO FOmbra11300 (Tipo, LatN, Angolo, Mese, Nord, Sud, E_O) VALUES ") +
                                       righe11300 + QStringLiteral(";"));
        bool ripristinato = false;
        bool metodoRimasto = true;
        SeguiMetodoOmbre(lavoro->app, [&](bool metodo) {
            ripristinato = true;
            metodoRimasto = metodo;
        });
        datiGenerali(0, 46, 30);

        // UNI 10344: one row, 1 - 0.25 → 25, south 1 - 0.5 → 50.
        auto f = editore(OpNuovo);
        f->txtDescr->setText(QStringLiteral("Balcone"));
        f->txtForm[co::H]->SetText("1");
        f->txtForm[co::H_a]->SetText("0");
        f->txtForm[co::H_b]->SetText("1");
        // Leaving the field computes.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->txtForm[co::H_b]->Editor()->setFocus();
        f->txtForm[co::H_a]->Editor()->setFocus();
        QCOMPARE(Riga(f->grdInverno, 0, 0, 9), QStringLiteral("25|25|25|25|50|25|25|25|0"));
        // A typed reduction is kept within 0 to 100.
        f->grdInverno->item(0, 8)->setText(QStringLiteral("150"));
        QCOMPARE(Riga(f->grdInverno, 0, 8, 1), QStringLiteral("100"));
        Esci(*f);
        QCOMPARE(stagione(1), QStringLiteral("25.0|25.0|25.0|25.0|50.0|25.0|25.0|25.0"));
        QCOMPARE(valore("SELECT \"Or\" FROM Ombre").toDouble(), 100.0);
        QCOMPARE(righeMesi(), 0);

        // To UNI/TS 11300-1: twelve rows: N 10, NE (0.7 + 0.9) / 2 → 20, E 30, SE (0.7 + 0.5) / 2
        // → 40, S 50, SO 40, O 30, NO 20.
        cambiaMetodo(true);
        QVERIFY(!ripristinato);
        QCOMPARE(righeMesi(), 12);
        QCOMPARE(mese(1, 1), QStringLiteral("10.0|20.0|30.0|40.0|50.0|40.0|30.0|20.0|0"));
        QCOMPARE(mese(1, 12), mese(1, 1));

        // The editor under the new method shows the stored months; the geometry edited
        // (no overhang) computes them again; a month's horizontal value is typed.
        lista->SelezionaRiga(1);
        auto g = editore(OpModifica);
        QVERIFY(g->Metodo11300());
        QVERIFY(g->lblInverno->text().endsWith(QStringLiteral("(UNI/TS 11300-1)")));
        QCOMPARE(g->grdInverno->ContaRighe(), 12);
        QCOMPARE(Riga(g->grdInverno, 6, 1, 9), QStringLiteral("10|20|30|40|50|40|30|20|0"));
        QVERIFY(!g->Updated());
        g->txtForm[co::H_b]->SetText("0");
        g->Calcolo(false);
        QCOMPARE(Riga(g->grdInverno, 6, 1, 8), QStringLiteral("0|0|0|0|0|0|0|0"));
        g->grdInverno->item(1, 9)->setText(QStringLiteral("15"));
        Esci(*g);
        QCOMPARE(righeMesi(), 12);
        QCOMPARE(mese(1, 2), QStringLiteral("0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|15"));

        // Back to UNI 10344: the monthly rows go, the seasonal row is computed again.
        cambiaMetodo(false);
        QCOMPARE(righeMesi(), 0);
        QCOMPARE(stagione(1), QStringLiteral("0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0"));

        // A switch whose reductions cannot be computed (the factors removed) converts the objects
        // with no stored reduction and names them; the method stays the new one.
        esegui(lavoro->app.Config, QStringLiteral("DELETE FROM FOmbra11300;"));
        esegui(job(), QStringLiteral("UPDATE Ombre SET H_b=1;"));
        lavoro->ui.pulisci();
        cambiaMetodo(true);
        QVERIFY(!ripristinato);
        QCOMPARE(righeMesi(), 12);
        QCOMPARE(mese(1, 1), QString());
        const QStringList messaggi = lavoro->ui.messaggi();
        QCOMPARE(messaggi.size(), 1);
        QVERIFY2(messaggi.at(0).contains(QStringLiteral("non sono state calcolate")), qPrintable(messaggi.at(0)));
        QVERIFY2(messaggi.at(0).contains(QStringLiteral("I fattori di ombreggiamento della norma UNI/TS 11300-1")),
                 qPrintable(messaggi.at(0)));
    }
};

QTEST_MAIN(OmbreQTest)
#include "OmbreQTest.moc"
