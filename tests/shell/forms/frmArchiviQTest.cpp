// The building-library browser and its item editor on copies of the archives with a few
// rows: what each library shows at first and for a family, which commands each mode
// allows, deletions that keep the rows delivered with the program, and the item editor's
// refusals (a description already there, a delivered row).
#include "platform/controls/Lista.h"
#include "platform/controls/ubvBar.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "shell/Programma.h"
#include "shell/clsBvMain.h"
#include "platform/controls/ListaPadreElenco.h"
#include "shell/forms/frmArchivi.h"
#include "shell/forms/frmIArchivi.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace bv;
namespace ce = CampiElementoArchivio;

namespace {
// Positions of the New, Edit and Delete buttons on the bar, read by Pulsanti in this order.
enum { Nuovo = 2, Modifica = 3, Elimina = 4 };
} // namespace

// The archives are copied once into a temporary folder and given a few rows; each slot then builds
// its own browser on them, and init clears the scripted UI so every message check sees only its
// own slot.
class frmArchiviQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    ui::UiScriptata ui;
    clsBvMain app;

    // Gives one column's text for every row, in list order, so indexOf on the result gives a row
    // number.
    static QStringList Testi(const ctrl::Lista& lista, int colonna = 0) {
        QStringList t;
        for (int r = 0; r < lista.ContaElementi(); ++r) t << lista.Testo(r, colonna);
        return t;
    }
    // Gives three characters, '1' or '0', for New, Edit and Delete; for example, "101" means New
    // and Delete are usable and Edit is not.
    static QString Pulsanti(const frmArchivi& b) {
        QString s;
        for (int i : {Nuovo, Modifica, Elimina}) s += b.ubvBar->PulsanteAbilitato(i) ? '1' : '0';
        return s;
    }
    // A failed QCOMPARE returns from this helper, not from the slot, but the failure is still
    // recorded.
    void Scrivi(const QString& file, const QString& sql) {
        db::Database d;
        QCOMPARE(db::ApriDatabase(d, file), int(db::DatabaseAperto));
        QCOMPARE(db::EseguiScript(d, sql), QString());
    }
    // Selects the row whose first column has this text and sends ItemClick as a click would, so
    // the buttons update; returns the row, or -1 if no row has the text.
    int Seleziona(frmArchivi& b, const QString& testo) {
        const int r = static_cast<int>(Testi(*b.lvwForm).indexOf(testo));
        b.lvwForm->SelezionaElemento(r, true);
        emit b.lvwForm->ItemClick(r);
        return r;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
        // Copies are used so the staged files are never written.
        for (const char* f : {"BvCfg410.dat", "BvClima.dat", "LibEdi.dat", "UsFile.dat"})
            QVERIFY(QFile::copy(app.PathArchBV + f, dir.filePath(f)));
        // Both paths point at the copies; the trailing '/' is needed because file names are
        // appended directly.
        app.PathArchBV = app.PathArchUS = dir.path() + "/";
        // The rows give the 7357 families codes 1 and 2 and the 14683 families codes 101 and 102;
        // code 1 has two rows and code 2 has one, counts checked later.
        Scrivi(dir.filePath("BvCfg410.dat"),
               "INSERT INTO PontiT_Indx (Codice, Descrizione) VALUES (1, 'Pilastri'), (2, 'Angoli'), (101, 'Balconi'),"
               " (102, 'Coperture');"
               "INSERT INTO PontiT_7357 (Codice) VALUES (1), (1), (2);"
               "INSERT INTO PontiT_14683 (Codice, Sigla) VALUES (101, 'B1'), (101, 'B2'), (102, 'R1');");
        // The municipalities are emptied and replaced by three: two in CO and one in MI.
        Scrivi(dir.filePath("BvClima.dat"),
               "DELETE FROM Comuni;"
               "INSERT INTO Comuni (Comune, Provincia) VALUES ('COMO', 'CO'), ('CANTU', 'CO'), ('MILANO', 'MI');");
        // Fin 5 has Upd 0, and 50 and 150 have Upd 1; the family 100–199 contains only 150; "Vetro
        // utente" is the one user row, with Upd 1.
        Scrivi(dir.filePath("LibEdi.dat"),
               "INSERT INTO Lib_Finestre (Fin, Descrizione, Upd) VALUES (5, 'Fin 5', 0), (50, 'Fin 50', 1), (150, 'Fin 150', 1);"
               "INSERT INTO Lib_Indice_Finestre (PRIMO_CODICE, ULTIMO_CODICE, Descrizione) VALUES (100, 199, 'Famiglia 100');"
               "INSERT INTO Lib_Fin_F_trasm (Descrizione, Val, Upd) VALUES ('Vetro utente', 0.6, 1);");
        // The archives are opened after they are written, so the connections see the added rows.
        QVERIFY(ApriArchivi(app));
    }

    void init() { ui.pulisci(); }

    void eachModeAllowsItsCommands() {
        frmArchivi b(app);
        b.SetArchivio("Lib_Fin_F_trasm");
        QCOMPARE(b.lblTitolo->text(), QStringLiteral("  Fattori di trasmissione solare"));
        // With nothing selected, only New is usable.
        QCOMPARE(Pulsanti(b), QStringLiteral("100"));
        Seleziona(b, "Vetro utente");
        QCOMPARE(Pulsanti(b), QStringLiteral("111"));
        Seleziona(b, "Vetro singolo");
        // A delivered row ("Bv") allows New and Delete but not Edit.
        QCOMPARE(Pulsanti(b), QStringLiteral("101"));
        // The user rows say so.
        const int riga = static_cast<int>(Testi(*b.lvwForm).indexOf("Vetro utente"));
        QCOMPARE(b.lvwForm->Testo(riga, b.lvwForm->IndiceColonna("Modif")), QStringLiteral("Ut"));
        QCOMPARE(b.lvwForm->Testo(0, b.lvwForm->IndiceColonna("Modif")), QStringLiteral("Bv"));

        b.SetArchivio("Lib_Finestre");
        QCOMPARE(Pulsanti(b), QStringLiteral("000"));
        Seleziona(b, "5");
        // Windows allow only Delete, even on row 5 with Upd 0.
        QCOMPARE(Pulsanti(b), QStringLiteral("001"));

        b.SetArchivio("PontiT_7357");
        Seleziona(b, "1");
        QCOMPARE(Pulsanti(b), QStringLiteral("000"));
        // Commands a mode does not allow do nothing even when asked directly.
        b.Funzioni("Del");
        b.Funzioni("New");
        // The two requests above showed no question and no message.
        QVERIFY(ui.eventi().isEmpty());
    }

    void librariesShowTheirFirstItemsAndThoseOfTheFamilyChosen() {
        frmArchivi b(app);
        b.SetArchivio("Lib_Finestre");
        QVERIFY(b.lvwIndice->isVisibleTo(&b));
        // Before a family is chosen, only 5 and 50 are listed; 150 belongs to family 100–199,
        // index row 0.
        QCOMPARE(Testi(*b.lvwForm), QStringList({"5", "50"}));
        b.SceltaIndice(0);
        QCOMPARE(Testi(*b.lvwForm), QStringList({"150"}));

        b.SetArchivio("PontiT_7357");
        // The index lists each family code once; code 1 shows its two rows, code 2 its one.
        QCOMPARE(Testi(*b.lvwIndice), QStringList({"1", "2"}));
        QCOMPARE(b.lvwForm->ContaElementi(), 2);
        b.SceltaIndice(1);
        QCOMPARE(b.lvwForm->ContaElementi(), 1);

        b.SetArchivio("PontiT_14683");
        QCOMPARE(Testi(*b.lvwIndice), QStringList({"101", "102"}));
        // Column 1 holds the Sigla of family 101's rows.
        QCOMPARE(Testi(*b.lvwForm, 1), QStringList({"B1", "B2"}));

        // The municipalities of the climate archive wait for a province.
        b.SetArchivio("Comuni");
        QCOMPARE(b.lvwForm->ContaElementi(), 0);
        // The province's row is found by its text, so the test does not depend on where CO falls
        // in the index.
        const int como = static_cast<int>(Testi(*b.lvwIndice).indexOf("CO"));
        QVERIFY(como >= 0);
        b.SceltaIndice(como);
        QCOMPARE(Testi(*b.lvwForm), QStringList({"CANTU", "COMO"}));

        b.SetArchivio("LocRiferInv");
        QVERIFY(!b.lvwIndice->isVisibleTo(&b));
        QVERIFY(ui.eventi().isEmpty());
    }

    void anUnknownTableIsShownReadOnly() {
        frmArchivi b(app);
        b.SetArchivio("Lib_Cat_Dpr412");
        // A table the browser does not handle is reported once with the 'x' icon; it is still
        // listed, and every command stays off.
        QCOMPARE(ui.messaggi(), QStringList({"Archivio non gestito"}));
        QCOMPARE(ui.eventi(ui::EventoUi::Messaggio)[0].icona, QLatin1Char('x'));
        QVERIFY(b.lvwForm->ContaElementi() > 0);
        Seleziona(b, b.lvwForm->Testo(0));
        QCOMPARE(Pulsanti(b), QStringLiteral("000"));
    }

    void deletingKeepsTheDeliveredRowsAndSaysSo() {
        frmArchivi b(app);
        b.SetArchivio("Lib_Fin_F_trasm");
        const int prima = b.lvwForm->ContaElementi();
        Seleziona(b, "Vetro singolo");
        // Both rows are selected when Del runs; the answer Si is queued first for the
        // confirmation.
        Seleziona(b, "Vetro utente");
        ui.rispondi(ui::Si);
        b.Funzioni("Del");
        QCOMPARE(ui.messaggi().last(), QStringLiteral("Attenzione! Non vengono eliminati gli elementi Brenvalto"));
        QCOMPARE(ui.eventi(ui::EventoUi::Messaggio).last().icona, QLatin1Char('i'));
        // The list shows the library again: the delivered row is still there.
        QCOMPARE(b.lvwForm->ContaElementi(), prima - 1);
        QVERIFY(Testi(*b.lvwForm).contains("Vetro singolo"));
        QVERIFY(!Testi(*b.lvwForm).contains("Vetro utente"));

        b.SetArchivio("Lib_Finestre");
        Seleziona(b, "5");
        ui.rispondi(ui::Si);
        b.Funzioni("Del");
        // Answered Si, row 5 is still listed.
        QCOMPARE(Testi(*b.lvwForm), QStringList({"5", "50"}));
        ui.rispondi(ui::No);
        Seleziona(b, "50");
        b.Funzioni("Del");
        // Answered No, row 50 stays.
        QCOMPARE(Testi(*b.lvwForm), QStringList({"5", "50"}));
        // The user row deleted above is put back so the slots after this one find it again.
        Scrivi(dir.filePath("LibEdi.dat"), "INSERT INTO Lib_Fin_F_trasm (Descrizione, Val, Upd) VALUES ('Vetro utente', 0.6, 1);");
    }

    void theEditorAddsUserRowsAndRefusesADescriptionAlreadyThere() {
        frmArchivi b(app);
        b.SetArchivio("Lib_Fin_F_trasm");
        // The browser's list wrapped for the editor, which reads and steps through its rows.
        ListaPadreElenco lista(b.lvwForm);
        Seleziona(b, "Vetro utente");
        frmIArchivi e(app, &b);
        e.Lista = &lista;
        e.OpType = OpModifica;
        e.OpenItem();
        e.show();
        QCOMPARE(e.windowTitle(), QStringLiteral("Elemento"));
        QCOMPARE(e.txtField[ce::Descrizione]->text(), QStringLiteral("Vetro utente"));
        // 0.6 is shown with a comma and two decimals.
        QCOMPARE(e.txtField[ce::Valore]->text(), QStringLiteral("0,60"));
        QVERIFY(e.txtField[ce::Descrizione]->isReadOnly());
        QVERIFY(!e.Updated());

        // "Duplica": the row's values with an editable description.
        ItemAction("Copy", &e, &lista);
        QCOMPARE(e.OpType, long(OpCopia));
        QVERIFY(!e.txtField[ce::Descrizione]->isReadOnly());
        QCOMPARE(e.txtField[ce::Descrizione]->text(), QStringLiteral("Vetro utente"));
        QVERIFY(e.Updated());
        // The copy still carries the existing description, so saving is refused with a message.
        QVERIFY(!e.SaveItem());
        QCOMPARE(ui.messaggi().last(), QStringLiteral("Descrizione già inserita"));
        e.txtField[ce::Descrizione]->setText("Vetro utente bis");
        e.txtField[ce::Valore]->setText("0,55");
        QVERIFY(e.SaveItem());
        QVERIFY(b.RefreshGrid);
        // The copy is stored as a user row (Upd 1), and "0,55" is read as 0.55.
        QCOMPARE(db::LeggiNumero(App().conLib, "SELECT Upd FROM Lib_Fin_F_trasm WHERE Descrizione = 'Vetro utente bis'"), 1.0);
        QCOMPARE(db::LeggiNumero(App().conLib, "SELECT Val FROM Lib_Fin_F_trasm WHERE Descrizione = 'Vetro utente bis'"), 0.55);
        e.close();
    }

    void aDeliveredRowIsNotOpenedForEditing() {
        frmArchivi b(app);
        b.SetArchivio("Lib_Fin_F_trasm");
        ListaPadreElenco lista(b.lvwForm);
        Seleziona(b, "Vetro singolo");
        frmIArchivi e(app, &b);
        e.Lista = &lista;
        e.OpType = OpModifica;
        e.OpenItem();
        // A delivered row is marked not editable when opened; showing the editor then gives the
        // message and closes it, which QTRY_VERIFY waits for.
        QVERIFY(e.NonModificabile());
        e.show();
        QCOMPARE(ui.messaggi(), QStringList({"Elemento non modificabile"}));
        QTRY_VERIFY(!e.isVisible());
        // The delivered value is unchanged.
        QCOMPARE(db::LeggiNumero(App().conLib, "SELECT Val FROM Lib_Fin_F_trasm WHERE Descrizione = 'Vetro singolo'"), 0.85);
    }

    void steppingOntoADeliveredRowClosesTheEditor() {
        frmArchivi b(app);
        b.SetArchivio("Lib_Fin_F_trasm");
        ListaPadreElenco lista(b.lvwForm);
        const int utente = Seleziona(b, "Vetro utente");
        // The row must not be the first, so "Prev" has a row to step to.
        QVERIFY(utente > 0);
        frmIArchivi e(app, &b);
        e.Lista = &lista;
        e.OpType = OpModifica;
        e.OpenItem();
        e.show();
        QVERIFY(!e.NonModificabile());
        // The row before it was delivered with the program.
        ItemAction("Prev", &e, &lista);
        QTRY_VERIFY(!e.isVisible());
        QVERIFY(ui.messaggi().isEmpty());
    }

    // On the archives exactly as the install ships them: the libraries shipped without rows
    // say why they are empty; a library with rows says nothing, and an empty table that the
    // user fills stops saying it.
    void librariesShippedEmptySayWhy() {
        // A folder and a program object of their own, so the archives here are exactly as
        // delivered, untouched by the rows added in initTestCase.
        QTemporaryDir consegnati;
        clsBvMain installato;
        installato.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
        for (const char* f : {"BvCfg410.dat", "BvClima.dat", "LibEdi.dat", "UsFile.dat"})
            QVERIFY(QFile::copy(installato.PathArchBV + f, consegnati.filePath(f)));
        installato.PathArchBV = installato.PathArchUS = consegnati.path() + "/";
        QVERIFY(ApriArchivi(installato));
        struct Caso {
            const char* archivio;
            const char* inizio; // "" when nothing is said
            const char* parola;
        };
        const Caso casi[] = {
            {"PontiT_7357", "Archivio vuoto: il programma è fornito senza i cataloghi dei ponti termici", "UNI 7357"},
            {"PontiT_14683", "Archivio vuoto: il programma è fornito senza i cataloghi dei ponti termici", "UNI EN ISO 14683"},
            {"Lib_Finestre", "Archivio vuoto: il programma è fornito senza un catalogo di componenti finestrati", "serramenti"},
            {"Lib_Fin_K_vetri", "Tabella vuota: il programma la fornisce senza righe", "\"Nuovo\""},
            {"Lib_Fin_U_telai", "Tabella vuota: il programma la fornisce senza righe", "\"Nuovo\""},
            {"Lib_Fin_F_trasm", "", ""}, // six delivered rows
        };
        frmArchivi b(installato);
        for (const Caso& c : casi) {
            b.SetArchivio(QString::fromLatin1(c.archivio));
            const QString inizio = QString::fromUtf8(c.inizio);
            // The label shows exactly when the case has an opening text.
            QVERIFY2(b.lblVuota->isVisibleTo(&b) == !inizio.isEmpty(), c.archivio);
            if (inizio.isEmpty()) continue;
            QVERIFY2(b.lblVuota->text().startsWith(inizio), qPrintable(b.lblVuota->text()));
            QVERIFY2(b.lblVuota->text().contains(QString::fromUtf8(c.parola)), c.archivio);
            QCOMPARE(b.lvwForm->ContaElementi(), 0);
        }
        // A row written into the installed library's copy, which is shown next.
        QCOMPARE(SalvaElementoLibreria("Lib_Fin_K_vetri", OpNuovo, "Vetro float", 1.0), QString());
        b.SetArchivio("Lib_Fin_K_vetri");
        QVERIFY(!b.lblVuota->isVisibleTo(&b));
        QVERIFY(ui.eventi().isEmpty());
        // The test's own archives are opened again after the installed ones.
        QVERIFY(ApriArchivi(app));
    }
};

QTEST_MAIN(frmArchiviQTest)
#include "frmArchiviQTest.moc"
