// The item-editor protocol driven as a user would: toolbar, shortcuts, navigation, closing.
#include "common/LavoroVuoto.h"
#include "platform/ui/UiScriptata.h"
#include "platform/zip/Zip.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "platform/controls/ItemEditor.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include "common/FinestraProva.h"

#include <QCloseEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

using namespace bv;

namespace {

class ListaFinta : public ListaPadre {
public:
    QStringList chiavi{"M1", "M2", "M3"};
    int selezionata = 1;
    int ContaRighe() const override { return static_cast<int>(chiavi.size()); }
    int RigaSelezionata() const override { return selezionata; }
    void SelezionaRiga(int p) override { selezionata = p; }
    QString ChiaveSelezionata() const override { return selezionata > 0 ? chiavi[selezionata - 1] : QString(); }
    void SelezionaChiave(const QString& c) override { selezionata = static_cast<int>(chiavi.indexOf(c)) + 1; }
};

// A small editor of one text field; SaveItem can be told to refuse.
class EditorProva : public ItemEditor {
public:
    explicit EditorProva(clsBvMain& app) : ItemEditor(app) {
        txtCodice = new QLineEdit(this);
        txtDescr = new QLineEdit(this);
        connect(txtDescr, &QLineEdit::textEdited, this, [this] { SetUpdated(true); });
    }
    int salvataggi = 0;
    bool rifiuta = false;
    QString sqlCodice;
    void OpenItem() override { OpenTableItem(this, sqlCodice, Lista); }
    void ShowItem() override {
        if (OpType == OpNuovo) {
            txtDescr->clear();
            return;
        }
        TagBarra = QString::number(Lista ? Lista->RigaSelezionata() : 0);
        txtDescr->setText(Lista ? Lista->ChiaveSelezionata() : QString());
    }
    bool CheckItem() override { return false; }
    bool SaveItem() override {
        if (rifiuta) return false;
        ++salvataggi;
        SetUpdated(false);
        return true;
    }
};

using FinestraFinta = test::FinestraDocumento;

} // namespace

class ItemEditorQTest : public QObject {
    Q_OBJECT
private:
    ui::UiScriptata ui;
    clsBvMain app;
    FinestraFinta finestra;
    QTemporaryDir dir;
    ListaFinta lista;

    void premi(QWidget* w, int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyPress(w, static_cast<Qt::Key>(tasto), mod);
        QTest::keyRelease(w, static_cast<Qt::Key>(tasto), mod);
    }
    // The close the window system sends when the user clicks the close box; true when the
    // window accepts to close.
    static bool casellaChiusura(QWidget* w) {
        QCloseEvent chiusura;
        QSpontaneKeyEvent::setSpontaneous(&chiusura);
        // Delivered as the window system delivers it (sendEvent would make it a program's own).
        QCoreApplication::instance()->notify(w, &chiusura);
        return chiusura.isAccepted();
    }
    std::unique_ptr<EditorProva> apri(long op) {
        auto e = std::make_unique<EditorProva>(app);
        e->Lista = &lista;
        e->OpType = op;
        e->show();
        e->OpenItem();
        return e;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(test::ScompattaLavoroVuoto(dir.path()));
        finestra.doc.NomeTemp = dir.path();
        QVERIFY(finestra.doc.OpenDB());
        app.ImpostaLavoro(&finestra, &finestra.doc);
    }

    void newRowProposesTheNextCode() {
        auto e = std::make_unique<EditorProva>(app);
        e->Lista = &lista;
        e->OpType = OpNuovo;
        e->sqlCodice = QStringLiteral("SELECT 41");
        e->OpenItem();
        QCOMPARE(e->txtCodice->text(), QStringLiteral("42"));
        QVERIFY(!e->txtCodice->isReadOnly());
        QVERIFY(e->Updated());
        // Without a query the field keeps what ShowItem put there.
        auto f = apri(OpModifica);
        QCOMPARE(f->txtCodice->text(), QString());
        QVERIFY(f->txtCodice->isReadOnly());
    }

    // Esc without changes does nothing; with changes it asks: Cancel keeps the editor and
    // its changes, No closes it without saving, Yes saves and closes. The toolbar's
    // "Annulla" ("chiudi senza salvare") discards without asking.
    void escapeAsksBeforeChangesAreLost() {
        lista.selezionata = 2;
        auto e = apri(OpModifica);
        premi(e.get(), Qt::Key_Escape);
        QVERIFY(e->isVisible()); // nothing changed: Esc does nothing
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
        e->txtDescr->setText("cambiato");
        e->SetUpdated(true);

        ui.rispondi(ui::Annulla);
        premi(e.get(), Qt::Key_Escape);
        QVERIFY(ui.mostrato(QStringLiteral("Salvare le modifiche?")));
        QVERIFY(e->isVisible());
        QVERIFY(e->Updated());
        QCOMPARE(e->salvataggi, 0);

        ui.rispondi(ui::Si);
        premi(e.get(), Qt::Key_Escape);
        QVERIFY(!e->isVisible());
        QCOMPARE(e->salvataggi, 1);

        auto n = apri(OpModifica);
        n->SetUpdated(true);
        ui.rispondi(ui::No);
        premi(n.get(), Qt::Key_Escape);
        QVERIFY(!n->isVisible());
        QCOMPARE(n->salvataggi, 0);

        // Yes with a save refused keeps the editor open with its changes.
        auto r = apri(OpModifica);
        r->SetUpdated(true);
        r->rifiuta = true;
        ui.rispondi(ui::Si);
        premi(r.get(), Qt::Key_Escape);
        QVERIFY(r->isVisible());
        QVERIFY(r->Updated());

        auto a = apri(OpModifica);
        a->SetUpdated(true);
        ui.pulisci();
        a->Pulsante("Cancel")->trigger();
        QVERIFY(!a->isVisible());
        QCOMPARE(a->salvataggi, 0);
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
        QVERIFY(ui.risposteEsaurite());
    }

    // The close box (a close the window system sends) asks as Esc does; the window's own
    // exit ("Esci", Ctrl+F4) saves without asking.
    void closeBoxAsksBeforeChangesAreLost() {
        lista.selezionata = 1;
        auto e = apri(OpModifica);
        e->SetUpdated(true);
        ui.pulisci();
        ui.rispondi(ui::Annulla);
        QVERIFY(!casellaChiusura(e.get()));
        QVERIFY(ui.mostrato(QStringLiteral("Salvare le modifiche?")));
        QVERIFY(e->Updated());
        ui.rispondi(ui::No);
        QVERIFY(casellaChiusura(e.get()));
        QCOMPARE(e->salvataggi, 0);

        auto s = apri(OpModifica);
        s->SetUpdated(true);
        ui.rispondi(ui::Si);
        QVERIFY(casellaChiusura(s.get()));
        QCOMPARE(s->salvataggi, 1);

        // Unchanged: the close box closes without a question.
        auto u = apri(OpModifica);
        ui.pulisci();
        QVERIFY(casellaChiusura(u.get()));
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());

        auto x = apri(OpModifica);
        x->SetUpdated(true);
        x->Pulsante("Exit")->trigger();
        QVERIFY(!x->isVisible());
        QCOMPARE(x->salvataggi, 1);
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
        QVERIFY(ui.risposteEsaurite());
    }

    void ctrlF4SavesAndARefusedSaveKeepsTheEditorOpen() {
        auto e = apri(OpModifica);
        e->SetUpdated(true);
        e->rifiuta = true;
        premi(e.get(), Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(e->isVisible());
        e->rifiuta = false;
        premi(e.get(), Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(!e->isVisible());
        QCOMPARE(e->salvataggi, 1);
    }

    void navigationButtonsFollowThePosition() {
        lista.selezionata = 3;
        auto e = apri(OpModifica);
        QVERIFY(!e->Pulsante("Next")->isEnabled());
        QVERIFY(e->Pulsante("Prev")->isEnabled());
        premi(e.get(), Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(lista.selezionata, 1);
        QCOMPARE(e->txtDescr->text(), QStringLiteral("M1"));
        QVERIFY(!e->Pulsante("Prev")->isEnabled());
        QVERIFY(e->Pulsante("Next")->isEnabled());
        // A row that cannot be saved keeps the editor on it.
        e->SetUpdated(true);
        e->rifiuta = true;
        premi(e.get(), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(lista.selezionata, 1);
        QCOMPARE(e->TagBarra, QStringLiteral("1"));
        auto n = apri(OpNuovo);
        QVERIFY(!n->Pulsante("Next")->isEnabled());
        QVERIFY(!n->Pulsante("Prev")->isEnabled());
        QVERIFY(n->Pulsante("Cancel")->isEnabled());
    }

    void newSavesFirstAndARefusalKeepsTheRow() {
        lista.selezionata = 2;
        auto e = apri(OpModifica);
        e->rifiuta = true;
        premi(e.get(), Qt::Key_N, Qt::AltModifier);
        QCOMPARE(e->OpType, static_cast<long>(OpModifica));
        e->rifiuta = false;
        premi(e.get(), Qt::Key_N, Qt::AltModifier);
        QCOMPARE(e->OpType, static_cast<long>(OpNuovo));
        QCOMPARE(e->salvataggi, 1);
        QCOMPARE(lista.selezionata, 2); // the row selected before is selected again
    }

    void listDeletionAsksFirst() {
        int righe = 0;
        ui.rispondi(ui::No);
        QVERIFY(app.ListDel({"1", "2"}, righe).Sql().isEmpty());
        QCOMPARE(righe, 2);
        QVERIFY(ui.mostrato(QStringLiteral("Verranno eliminate le righe selezionate (2)! Proseguire ?")));
        ui.rispondi(ui::Si);
        const db::Istruzione elenco = app.ListDel({"A'1", "B"}, righe);
        QCOMPARE(elenco.Valori().size(), 2);
        QCOMPARE(elenco.Valori().first().toString(), QStringLiteral("A'1"));
    }
};

QTEST_MAIN(ItemEditorQTest)
#include "ItemEditorQTest.moc"
