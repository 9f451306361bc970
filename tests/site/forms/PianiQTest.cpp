// The floors driven as a user would: the numbering dialog creates and renumbers them, the
// floor editor adds, inserts and edits them, the floors node deletes them.
#include "common/ApriEditore.h"
#include "common/ListaQuery.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "shell/EliminazioniLavoro.h"
#include "shell/forms/FunzioniLavoro.h"
#include "site/forms/FinestreSito.h"
#include "site/forms/frmI30Piani.h"
#include "site/forms/frmS30Piani.h"

#include <QAction>
#include <QGroupBox>
#include <QApplication>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace bv;
namespace cp = CampiPiano;
namespace cn = CampiNumeriPiani;

namespace {

// The floors node's list as the job window shows it: the floors by descending number, keyed
// by ID_Piano.
class ListaPiani final : public test::ListaQuery {
public:
    explicit ListaPiani(db::Database& job)
        : ListaQuery(job, "SELECT ID_Piano FROM igDatiPiano ORDER BY Piano DESC, ID_Piano") {}
    // Selects the floor of that number.
    void SelezionaPiano(int numero) {
        SelezionaChiave(db::TestoValore(db::LeggiValore(m_job, db::Istruzione("SELECT ID_Piano FROM igDatiPiano WHERE Piano=?", {numero}))));
    }
};

void Clic(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

} // namespace

class PianiQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> lavoro;
    std::unique_ptr<ListaPiani> lista;

    db::Database& job() { return lavoro->Job(); }
    // The floors, lowest first, as "description=number".
    QStringList piani() {
        const auto righe = db::LeggiRighe("SELECT Descrizione || '=' || Piano FROM igDatiPiano ORDER BY Piano, ID_Piano", job());
        QStringList testi;
        if (!righe.isEmpty())
            for (const QVariant& v : righe.at(0)) testi << v.toString();
        return testi;
    }
    std::unique_ptr<frmS30Piani> dialogo() {
        auto f = std::make_unique<frmS30Piani>(lavoro->app);
        f->show();
        f->OpenItem();
        return f;
    }
    // The floors made through the dialog: quanti from inferiore.
    void crea(int quanti, int inferiore) {
        auto f = dialogo();
        QCOMPARE(f->OpType, long{frmS30Piani::Crea});
        f->txtForm[cn::Totale]->SetText(QString::number(quanti));
        f->txtForm[cn::Inferiore]->SetText(QString::number(inferiore));
        lavoro->ui.rispondi(ui::Si);
        Clic(f->cmdOK);
        QVERIFY(!f->isVisible());
    }
    std::unique_ptr<frmI30Piani> editore(long operazione) {
        return test::ApriEditore<frmI30Piani>(lavoro->app, operazione, lista.get());
    }
    static void Esci(frmI30Piani& f) { f.Pulsante("Exit")->trigger(); }
    static bool Mostrato(QWidget* w, QWidget* finestra) { return w->isVisibleTo(finestra); }

private slots:
    void init() {
        lavoro = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        lista = std::make_unique<ListaPiani>(job());
    }
    void cleanup() {
        lista.reset();
        lavoro.reset();
    }

    // The floors node of the shipped program: its commands open these windows.
    void commandsFindTheirWindows() {
        CollegaFinestreSito(lavoro->app);
        for (const char* nome : {"frmI30Piani", "frmS30Piani"}) {
            const auto fabbrica = lavoro->app.Registro.Editori.value(nome);
            QVERIFY2(fabbrica, nome);
            std::unique_ptr<ItemEditor> f(fabbrica(QString(), nullptr));
            QCOMPARE(f->objectName(), QString::fromLatin1(nome));
        }
        // The commands of the node open them modally: "DefPiani" creates two floors from 0,
        // "NewPiano" adds the third on top.
        QTimer::singleShot(0, this, [this] {
            auto* d = qobject_cast<frmS30Piani*>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->txtForm[cn::Totale]->SetText("2");
            d->txtForm[cn::Inferiore]->SetText("0");
            lavoro->ui.rispondi(ui::Si);
            d->cmdOK->click();
        });
        QCOMPARE(FunzioniPiani(lavoro->app, "DefPiani", nullptr), QString());
        QTimer::singleShot(0, this, [] {
            auto* f = qobject_cast<frmI30Piani*>(QApplication::activeModalWidget());
            QVERIFY(f);
            QCOMPARE(f->txtForm[cp::Piano]->Text(), QStringLiteral("2"));
            f->Pulsante("Exit")->trigger();
        });
        QCOMPARE(FunzioniPiani(lavoro->app, "NewPiano", nullptr), QString());
        QCOMPARE(piani(), QStringList({"Nuovo piano=0", "Nuovo piano=1", "Nuovo piano aggiunto=2"}));
    }

    // On the job exactly as the master ships it: the first floor added is 0 and has nothing
    // above or below it; its height is the default rooms' (none in the master).
    void firstFloorOfAnEmptyJobIsZero() {
        auto f = editore(OpNuovo);
        QCOMPARE(f->txtForm[cp::Piano]->Text(), QStringLiteral("0"));
        QCOMPARE(f->txtDescr->text(), QStringLiteral("Nuovo piano aggiunto"));
        QCOMPARE(f->lblSoffitto->text(), QStringLiteral("Soffitto"));
        QCOMPARE(f->lblPavimento->text(), QStringLiteral("Pavimento"));
        QVERIFY(Mostrato(f->txtForm[cp::Ombra], f.get()));
        QVERIFY(Mostrato(f->txtForm[cp::PonteSoffittoV], f.get()));
        QVERIFY(Mostrato(f->txtForm[cp::PontePavimentoV], f.get()));
        QVERIFY(Mostrato(f->imgSu[1], f.get()) && !Mostrato(f->imgSu[0], f.get()));
        QCOMPARE(lavoro->app.FileHelp, QStringLiteral("Bv420.chm"));
        Esci(*f);
        QVERIFY(!f->isVisible());
        QCOMPARE(piani(), QStringList({"Nuovo piano aggiunto=0"}));
        QVERIFY(lavoro->finestra.doc.Update);
        QVERIFY(lavoro->finestra.doc.RefreshGrid);
        QCOMPARE(lavoro->app.FileHelp, QStringLiteral("Bv410.chm"));
    }

    // On the job as shipped: the dialog creates 3 floors from -1 (-1, 0, 1), then renumbers
    // them from 0 (0, 1, 2) in the same order.
    void dialogCreatesThenRenumbers() {
        auto f = dialogo();
        QCOMPARE(f->cmdOK->text(), QStringLiteral("&Crea"));
        QVERIFY(!f->txtForm[cn::Totale]->locked());
        f->txtForm[cn::Totale]->SetText("3");
        f->txtForm[cn::Inferiore]->SetText("-1");
        lavoro->ui.rispondi(ui::Si);
        Clic(f->cmdOK);
        QVERIFY(lavoro->ui.mostrato("Verranno creati i piani specificati."));
        QVERIFY(!f->isVisible());
        QCOMPARE(piani(), QStringList({"Nuovo piano=-1", "Nuovo piano=0", "Nuovo piano=1"}));
        QVERIFY(lavoro->finestra.doc.Update && lavoro->finestra.doc.RefreshGrid);

        auto g = dialogo();
        QCOMPARE(g->OpType, long{frmS30Piani::Rinumera});
        QCOMPARE(g->cmdOK->text(), QStringLiteral("&Rinumera"));
        QVERIFY(g->txtForm[cn::Totale]->locked());
        QCOMPARE(g->txtForm[cn::Totale]->Text(), QStringLiteral("3"));
        QCOMPARE(g->txtForm[cn::Inferiore]->Text(), QStringLiteral("-1"));
        QVERIFY(db::EseguiComando(job(), "UPDATE igDatiPiano SET Descrizione='P' || Piano", 0).isEmpty());
        g->txtForm[cn::Inferiore]->SetText("0");
        lavoro->ui.rispondi(ui::Si);
        Clic(g->cmdOK);
        QVERIFY(lavoro->ui.mostrato("Verranno rinumerati i piani presenti."));
        QCOMPARE(piani(), QStringList({"P-1=0", "P0=1", "P1=2"}));

        // No: nothing changes, the dialog closes.
        auto h = dialogo();
        h->txtForm[cn::Inferiore]->SetText("5");
        lavoro->ui.rispondi(ui::No);
        Clic(h->cmdOK);
        QVERIFY(!h->isVisible());
        QCOMPARE(piani(), QStringList({"P-1=0", "P0=1", "P1=2"}));

        // Esc and "&Annulla" close it without asking.
        auto e = dialogo();
        QTest::keyClick(e.get(), Qt::Key_Escape);
        QVERIFY(!e->isVisible());
        auto a = dialogo();
        Clic(a->cmdAnnulla);
        QVERIFY(!a->isVisible());
        QVERIFY(lavoro->ui.risposteEsaurite());
        QCOMPARE(piani(), QStringList({"P-1=0", "P0=1", "P1=2"}));
    }

    // A new floor whose number was emptied is refused with a message, and no floor moves:
    // it is not inserted as floor 0 pushing every floor up.
    void emptiedFloorNumberIsRefused() {
        crea(2, 0);
        auto f = editore(OpNuovo);
        f->txtForm[cp::Piano]->SetText(QString());
        lavoro->ui.pulisci();
        Esci(*f);
        QVERIFY(f->isVisible());
        QVERIFY(lavoro->ui.mostrato(QStringLiteral("Piano: inserire il numero del piano")));
        QCOMPARE(piani(), QStringList({"Nuovo piano=0", "Nuovo piano=1"}));
        f->txtForm[cp::Piano]->SetText(QStringLiteral("2"));
        Esci(*f);
        QVERIFY(!f->isVisible());
        QCOMPARE(piani(), QStringList({"Nuovo piano=0", "Nuovo piano=1", "Nuovo piano aggiunto=2"}));
    }

    // Inserting at floor 2 among 0 to 3 gives 0, 1, 2 (new), 3, 4; the new floor has floors
    // above and below it. Inserting at the highest number puts the new floor under the
    // highest, so its ceiling is an interfloor one. Deleting the new floor closes the gap
    // only after a renumbering.
    void insertedFloorsPushTheOthersUp() {
        crea(4, 0);
        QVERIFY(db::EseguiComando(job(), "UPDATE igDatiPiano SET Descrizione='P' || Piano", 0).isEmpty());
        lista->SelezionaPiano(2);
        auto f = editore(OpCopia);
        QCOMPARE(f->txtForm[cp::Piano]->Text(), QStringLiteral("2"));
        QCOMPARE(f->txtDescr->text(), QStringLiteral("Nuovo piano inserito"));
        QCOMPARE(f->lblSoffitto->text(), QStringLiteral("Soffitto interpiano"));
        QCOMPARE(f->lblPavimento->text(), QStringLiteral("Pavimento interpiano"));
        QVERIFY(!Mostrato(f->txtForm[cp::Ombra], f.get()));
        QVERIFY(!Mostrato(f->lblOmbra, f.get()));
        QVERIFY(!Mostrato(f->txtForm[cp::PonteSoffittoV], f.get()));
        QVERIFY(!Mostrato(f->txtForm[cp::PontePavimentoV], f.get()));
        QVERIFY(Mostrato(f->txtForm[cp::PonteSoffittoO], f.get()));
        QVERIFY(Mostrato(f->txtForm[cp::PontePavimentoO], f.get()));
        QVERIFY(Mostrato(f->imgSu[0], f.get()) && Mostrato(f->imgGiu[0], f.get()));
        Esci(*f);
        QCOMPARE(piani(), QStringList({"P0=0", "P1=1", "Nuovo piano inserito=2", "P2=3", "P3=4"}));

        lista->SelezionaPiano(4);
        auto g = editore(OpCopia);
        QCOMPARE(g->txtForm[cp::Piano]->Text(), QStringLiteral("4"));
        QCOMPARE(g->lblSoffitto->text(), QStringLiteral("Soffitto interpiano"));
        g->txtDescr->setText("Sottotetto");
        Esci(*g);
        QCOMPARE(piani(), QStringList({"P0=0", "P1=1", "Nuovo piano inserito=2", "P2=3", "Sottotetto=4", "P3=5"}));

        // The floors node deletes the inserted floor; the dialog closes the gap.
        const QVariant id = db::LeggiValore(job(), "SELECT ID_Piano FROM igDatiPiano WHERE Piano=2");
        lavoro->ui.rispondi(ui::Si);
        EliminaPiani(lavoro->finestra.doc, {id});
        QCOMPARE(piani(), QStringList({"P0=0", "P1=1", "P2=3", "Sottotetto=4", "P3=5"}));
        auto d = dialogo();
        lavoro->ui.rispondi(ui::Si);
        Clic(d->cmdOK);
        QCOMPARE(piani(), QStringList({"P0=0", "P1=1", "P2=2", "Sottotetto=3", "P3=4"}));
    }

    // The building's default room data below the floor: shown locked, the summer frame only
    // for a job with the summer calculation, and shown again after "IMPOSTAZIONI DEFAULT".
    void defaultRoomDataBelowTheFloor() {
        QCOMPARE(lavoro->Esegui("UPDATE Calcoli SET Estivo=0"), QString());
        auto f = editore(OpNuovo);
        QVERIFY(!Mostrato(f->fraEstate, f.get()));
        QVERIFY(Mostrato(f->fraInverno, f.get()));
        QCOMPARE(f->txtForm[cp::TempInterna]->Numero(), 20.0); // the master's 20 °C
        QVERIFY(f->txtForm[cp::TempInterna]->locked());
        lavoro->app.Registro.Finestre.insert("frmS00DefLoc", [this](QWidget*) {
            QVERIFY(db::EseguiComando(job(), "UPDATE Locali_Default SET TEMP_INT_INV=18, Altezza=3", 1).isEmpty());
        });
        Clic(f->cmdDefault);
        QCOMPARE(f->txtForm[cp::TempInterna]->Numero(), 18.0);
        QCOMPARE(f->txtForm[cp::Altezza]->Text(), QString()); // the floor's own height stays
        f->SetUpdated(false);
        f->close();

        QCOMPARE(lavoro->Esegui("UPDATE Calcoli SET Estivo=1"), QString());
        auto g = editore(OpNuovo);
        QVERIFY(Mostrato(g->fraEstate, g.get()));
        QCOMPARE(g->txtForm[cp::Altezza]->Numero(), 3.0); // a new floor takes the default height
    }

    // A failed insert keeps the window open with its data and leaves the floors unshifted.
    void failedInsertShiftsNothing() {
        crea(3, 0);
        QVERIFY(db::EseguiComando(job(), "CREATE TRIGGER rifiuta BEFORE INSERT ON igDatiPiano BEGIN SELECT RAISE(ABORT, 'rifiutato'); END", 0)
                    .isEmpty());
        lista->SelezionaPiano(1);
        auto f = editore(OpCopia);
        f->close();
        QVERIFY(f->isVisible());
        QVERIFY(lavoro->ui.mostrato("Errore scrittura dati piano. ID Piano : 0"));
        QCOMPARE(lavoro->app.FileHelp, QStringLiteral("Bv420.chm")); // still open: still the plans help
        QCOMPARE(piani(), QStringList({"Nuovo piano=0", "Nuovo piano=1", "Nuovo piano=2"}));
        f->SetUpdated(false);
        f->close();
    }

    // Editing the highest floor: its ceiling is the roof. A ceiling structure brings its
    // thickness (250 mm = 0.25 m) and locks it; clearing the code unlocks the thickness with
    // its value. Codes that are not codes are emptied; a bridge and a shading object decode.
    void editingAFloorWithItsStructures() {
        crea(2, 0);
        QVERIFY(db::EseguiComando(job(), "INSERT INTO StrOpache (TipoStr, NumStr, Descr, Spessore) VALUES "
                                         "('S', 3, 'Solaio in laterocemento', 250), ('P', 4, 'Pavimento su vespaio', 320)", 0)
                    .isEmpty());
        QVERIFY(db::EseguiComando(job(), "INSERT INTO Ponti_T (P_T, Descrizione) VALUES (7, 'Cordolo')", 0).isEmpty());
        QVERIFY(db::EseguiComando(job(), "INSERT INTO Ombre (ID, Descrizione) VALUES (12, 'Aggetto')", 0).isEmpty());
        lista->SelezionaPiano(1);
        auto f = editore(OpModifica);
        QCOMPARE(f->TagBarra, QStringLiteral("1")); // the highest floor is the list's first row
        QVERIFY(f->txtForm[cp::Piano]->locked());
        QCOMPARE(f->lblSoffitto->text(), QStringLiteral("Soffitto"));
        QCOMPARE(f->lblPavimento->text(), QStringLiteral("Pavimento interpiano"));
        QVERIFY(Mostrato(f->txtForm[cp::Ombra], f.get()));
        QVERIFY(!f->Updated());

        const struct {
            int campo;
            const char* testo;
            const char* resta;
            const char* descrizione;
        } casi[] = {
            {cp::Soffitto, "X3", "", ""},       {cp::Soffitto, "S1e2", "", ""},
            {cp::Soffitto, "S3", "S3", "Solaio in laterocemento"},
            {cp::PonteSoffittoV, "7", "", ""},  {cp::PonteSoffittoV, "Z7", "Z7", "Cordolo"},
            {cp::Ombra, "Z12", "", ""},         {cp::Ombra, "12", "12", "Aggetto"},
            {cp::PonteSoffittoO, "Z99", "Z99", ""}, // not found: kept as typed, no description
        };
        const std::pair<int, int> descrizioni[] = {{cp::Soffitto, cp::DescrSoffitto},
                                                   {cp::PonteSoffittoV, cp::DescrPonteSoffittoV},
                                                   {cp::Ombra, cp::DescrOmbra},
                                                   {cp::PonteSoffittoO, cp::DescrPonteSoffittoO}};
        for (const auto& c : casi) {
            f->txtForm[c.campo]->SetText(QString::fromLatin1(c.testo));
            f->CampoLasciato(c.campo);
            QCOMPARE(f->txtForm[c.campo]->Text(), QString::fromLatin1(c.resta));
            int d = -1;
            for (const auto& [campo, descrizione] : descrizioni)
                if (campo == c.campo) d = descrizione;
            QCOMPARE(f->txtForm[d]->Text(), QString::fromLatin1(c.descrizione));
        }
        QVERIFY(f->Updated());
        QVERIFY(f->txtForm[cp::SpessoreSoffitto]->locked());
        QCOMPARE(f->txtForm[cp::SpessoreSoffitto]->Numero(), 0.25);
        f->txtForm[cp::Soffitto]->SetText("");
        QVERIFY(!f->txtForm[cp::SpessoreSoffitto]->locked());
        QCOMPARE(f->txtForm[cp::SpessoreSoffitto]->Numero(), 0.25);
        f->txtForm[cp::Soffitto]->SetText("S3");
        f->CampoLasciato(cp::Soffitto);
        f->txtForm[cp::Pavimento]->SetText("P4");
        f->CampoLasciato(cp::Pavimento);
        QCOMPARE(f->txtForm[cp::SpessorePavimento]->Numero(), 0.32); // 320 mm
        f->txtForm[cp::Altezza]->SetText("2,7");
        Esci(*f);
        QVERIFY(!f->isVisible());

        db::Recordset rs;
        QCOMPARE(db::ApriRecordset(rs, "SELECT * FROM igDatiPiano WHERE Piano=1", job()), int{db::RecordsetConRiga});
        QCOMPARE(rs["SOFFITTO"].toString(), QStringLiteral("S3"));
        QCOMPARE(rs["PAVIMENTO"].toString(), QStringLiteral("P4"));
        QCOMPARE(rs["PTSV"].toString(), QStringLiteral("Z7"));
        QCOMPARE(rs["PTSO"].toString(), QStringLiteral("Z99"));
        QCOMPARE(rs["OMB_SOF"].toString(), QStringLiteral("12"));
        QCOMPARE(rs["PTPV"].toString(), QString());
        QVERIFY(qAbs(rs["SS"].toDouble() - 0.25) < 1e-6);
        QVERIFY(qAbs(rs["SP"].toDouble() - 0.32) < 1e-6);
        QVERIFY(qAbs(rs["ALTEZZA"].toDouble() - 2.7) < 1e-6);
        rs.Chiudi();

        // Shown again: the codes decoded, the thicknesses the structures'.
        auto g = editore(OpModifica);
        QCOMPARE(g->txtForm[cp::DescrSoffitto]->Text(), QStringLiteral("Solaio in laterocemento"));
        QCOMPARE(g->txtForm[cp::DescrPavimento]->Text(), QStringLiteral("Pavimento su vespaio"));
        QCOMPARE(g->txtForm[cp::DescrOmbra]->Text(), QStringLiteral("Aggetto"));
        QCOMPARE(g->txtForm[cp::SpessoreSoffitto]->Numero(), 0.25);
        QVERIFY(g->txtForm[cp::SpessorePavimento]->locked());
        QVERIFY(!g->Updated());
    }
};

QTEST_MAIN(PianiQTest)
#include "PianiQTest.moc"
