// The structure editor and the structure archive: a structure saved with its layers into a
// group of the user's archive and loaded back into another job, the boundary classes, the
// loading of layers into another structure, and the b-factor list.
#include "envelope/forms/frmI21Str.h"
#include "envelope/forms/frmS21ArcSave.h"
#include "envelope/forms/frmS21TSpr5.h"
#include "envelope/forms/support/LavoroStrutture.h"
#include "common/Modale.h"
#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/BvArch20.h"
#include "platform/archivi/forms/frmArchivio.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/strati/ubvStrati.h"
#include "shell/Programma.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace bv;
using test::ListaProva;
using test::Materiale;
using test::Righe;

namespace {


// A group of the user's structure archive for walls; its number.
long GruppoPareti() {
    // Asks the structure archive for its next free group number; a result below 1 is returned as
    // 0, which every caller rejects with QVERIFY(gruppo > 0).
    archivi::BvArch20& a = App().ArchiviComponenti();
    const long gruppo = a.GetNextCounter(archivi::ArchivioStrutture, 0, 0);
    if (gruppo < 1) return 0;
    // Writes the new group row into columns 0, 1, 2, 3 and 6 of the archive's table 0; any nonzero
    // result counts as failure and gives 0.
    if (a.InsRec(archivi::ArchivioStrutture, 0, {0, 1, 2, 3, 6},
                 {qlonglong(gruppo), QStringLiteral("Studio"), QStringLiteral("Pareti di prova"), 1, 1}) != 0)
        return 0;
    return gruppo;
}

// Answers the group chooser with that group.
void ScegliGruppo(long gruppo) {
    // The handler answers the next modal window; when it is not the group chooser or the group
    // cannot be selected, the window is closed so the modal loop ends and the assertions that
    // follow fail.
    test::QuandoModale([gruppo](QWidget* w) {
        auto* scelta = qobject_cast<frmS21ArcSave*>(w);
        if (!scelta || !scelta->SelezionaGruppo(gruppo)) {
            w->close();
            return;
        }
        scelta->cmdOK->click();
    });
}

// Answers the archive chooser with that record.
void ScegliRecord(long gruppo, long codice) {
    // Same pattern as ScegliGruppo, but the chooser must select both the group and the record
    // before OK is pressed.
    test::QuandoModale([gruppo, codice](QWidget* w) {
        auto* scelta = qobject_cast<archivi::frmArchivio*>(w);
        if (!scelta || !scelta->SelezionaGruppo(gruppo) || !scelta->SelezionaRecord(codice)) {
            w->close();
            return;
        }
        // The OK button of frmArchivio is looked up by its object name.
        scelta->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
}

// The column order matters: index 1 (CodMateriale) and 3 (Spessore) are read by position later,
// and ORDER BY Strato makes each compared column follow the layer order.
const QString SqlStrati = QStringLiteral(
    "SELECT Strato, CodMateriale, Descr, Spessore, Conduttivita, Maggiorazione, Permeanza50, Permeanza95, CapacitaTerm, "
    "MassaVol, MassaSup, Resistenza, Trasmittanza, SpessoreStd, Disegno, CodFamiglia FROM StrStrati WHERE Codice=? "
    "ORDER BY Strato");

} // namespace

// Each slot gets a fresh LavoroStrutture from init, so archive groups and job rows made by one
// test do not reach the next.
class ArchivioStruttureQTest : public QObject {
    Q_OBJECT
private:
    // Owns the job, app and engine that every form opened by apri is built on; reset in cleanup.
    std::unique_ptr<test::LavoroStrutture> lavoro;

    // Lista and OpType are set before OpenItem, and the form is shown first, so OpenItem runs on a
    // visible form in the chosen mode.
    std::unique_ptr<frmI21Str> apri(const QString& tipo, long op, ListaProva* lista = nullptr) {
        auto f = std::make_unique<frmI21Str>(lavoro->app, lavoro->motore, tipo);
        f->Lista = lista;
        f->OpType = op;
        f->show();
        f->OpenItem();
        return f;
    }

    // The archived structures of a group: [field][row].
    QList<QVariantList> strutture(long gruppo) {
        QList<QVariantList> righe;
        App().ArchiviComponenti().Seleziona(archivi::ArchivioStrutture, 1, true, QStringLiteral("@1@=") + QString::number(gruppo),
                                      QStringLiteral("@0@"), righe);
        // Transposes rows into columns so callers index [field][row]; a group with no rows gives
        // an empty list, so value(0) is empty rather than out of range.
        QList<QVariantList> colonne;
        for (const QVariantList& r : righe)
            for (int c = 0; c < r.size(); ++c) {
                // A column is added the first time a row reaches it, so rows of different length
                // still fit.
                if (colonne.size() <= c) colonne.append(QVariantList());
                colonne[c].append(r[c]);
            }
        return colonne;
    }

private slots:
    void init() {
        lavoro = std::make_unique<test::LavoroStrutture>();
        // Stops the test at once with the fixture's own error text when the job could not be
        // prepared.
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
    }
    void cleanup() { lavoro.reset(); }

    // A wall saved into the user's archive with its layers comes back, in another job, with
    // the same layers and the same results.
    void savedToUserArchiveAndLoadedIntoAnotherJob() {
        const long gruppo = GruppoPareti();
        QVERIFY(gruppo > 0);
        auto f = apri(QStringLiteral("M"), OpNuovo);
        f->txtDescr->setText(QStringLiteral("Muro con l'isolante"));
        // Five layers, 15 + 200 + 40 + 50 + 15 = 320 mm in all, the thickness checked in archive
        // field 4 below.
        for (auto [codice, mm] : {std::pair{505L, 15.0}, {101L, 200.0}, {903L, 40.0}, {301L, 50.0}, {502L, 15.0}})
            f->ctlStrati->AggiungiStrato(Materiale(codice, mm));
        ScegliGruppo(gruppo);
        f->StruttArc(QStringLiteral("SaveUs"));
        // The structure was saved in the job first.
        const long codiceA = static_cast<long>(f->txtForm[CampiStruttura::Codice]->Numero());
        QVERIFY(codiceA > 0);
        const QList<QVariantList> stratiA = Righe(lavoro->Job(), SqlStrati, {qlonglong(codiceA)});
        // Righe returns [field][row], so five rows in column 0 means five layers.
        QCOMPARE(stratiA[0].size(), 5);
        const QList<QVariantList> uA = Righe(lavoro->Job(), "SELECT Upotenza, Uccr, Uvti, Spessore, MassaAreica FROM StrOpache WHERE Codice=?",
                                             {qlonglong(codiceA)});

        const QList<QVariantList> archiviate = strutture(gruppo);
        QCOMPARE(archiviate.value(0).size(), 1);
        const long codiceArchivio = archiviate[0][0].toLongLong();
        // Archive codes are the group number times 100 plus a record part: for group 7 a code from
        // 700 to 799 passes.
        QCOMPARE(codiceArchivio / 100, gruppo);
        QCOMPARE(archiviate[2][0].toString(), QStringLiteral("Muro con l'isolante"));
        // Archive field 3 holds the same value as the job's Upotenza, within 1e-6.
        QVERIFY(qAbs(archiviate[3][0].toDouble() - uA[0][0].toDouble()) < 1e-6);
        QCOMPARE(archiviate[4][0].toDouble(), 320.0);
        QCOMPARE(archiviate[20][0].toInt(), 1); // outside
        // Field 21 is 0 here, where no known transmittance was ticked, and 1 in
        // boundaryClassesAndKnownTransmittance, where it is.
        QCOMPARE(archiviate[21][0].toInt(), 0);
        QList<int> colonne;
        for (int c = 0; c <= 21; ++c) colonne << c;
        // Reads the archived layers (archive table 2) of that one code, fields 0 to 21, again as
        // [field][row].
        const QList<QVariantList> stratiArchivio = App().GestoreArchivi().LeggiRigheArchivio(
            archivi::ArchivioStrutture, 2, true, QString::number(codiceArchivio), QString(), colonne);
        QCOMPARE(stratiArchivio.value(0).size(), 5);
        QCOMPARE(stratiArchivio[2], QVariantList({"e505", "e101", "e3", "e301", "e502"}));
        // The first form is closed before the job is switched, so it holds nothing of the old job.
        f.reset();

        // Another job: a new wall takes the archived structure.
        QVERIFY2(lavoro->NuovoLavoro(), qPrintable(lavoro->Errore()));
        // The new job starts with no structures, so codiceB below can only refer to the loaded
        // wall.
        QCOMPARE(db::LeggiNumero(lavoro->Job(), "SELECT COUNT(*) FROM StrOpache"), 0.0);
        auto g = apri(QStringLiteral("M"), OpNuovo);
        ScegliRecord(gruppo, codiceArchivio);
        g->StruttArc(QStringLiteral("LoadUs"));
        QCOMPARE(g->txtDescr->text(), QStringLiteral("Muro con l'isolante"));
        QCOMPARE(g->txtForm[CampiStruttura::TipoTrasm]->Text(), QStringLiteral("T"));
        QCOMPARE(g->ctlStrati->NumeroStrati(), 5);
        // Loading marks both the layers and the form as changed, which is what makes SaveItem
        // write them.
        QVERIFY(g->StratiModificati());
        QVERIFY(g->Updated());
        QVERIFY(g->SaveItem());
        const long codiceB = static_cast<long>(g->txtForm[CampiStruttura::Codice]->Numero());
        // Every layer column, material data included, matches the first job row for row.
        QCOMPARE(Righe(lavoro->Job(), SqlStrati, {qlonglong(codiceB)}), stratiA);
        const QList<QVariantList> uB = Righe(lavoro->Job(), "SELECT Upotenza, Uccr, Uvti, Spessore, MassaAreica FROM StrOpache WHERE Codice=?",
                                             {qlonglong(codiceB)});
        // uA has one column per selected field with a single row, so the loop compares each of the
        // five results.
        for (int c = 0; c < uA.size(); ++c) QVERIFY2(qAbs(uA[c][0].toDouble() - uB[c][0].toDouble()) < 1e-6, qPrintable(QString::number(c)));
    }

    // The archive keeps three boundary classes: outside ("T", "E") comes back as "T", other
    // rooms ("U", "A", "N") as "U", ground as "G". A known transmittance comes back with the
    // archived U as both its power and energy U, and keeps the job's layers.
    void boundaryClassesAndKnownTransmittance() {
        const long gruppo = GruppoPareti();
        QVERIFY(gruppo > 0);
        // Each pair is the boundary code saved and the one expected back; the second is read
        // through casi[i].second in the load loop, hence the (void) above.
        const std::pair<const char*, const char*> casi[] = {{"E", "T"}, {"A", "U"}, {"N", "U"}, {"G", "G"}};
        QList<long> codici;
        for (const auto& [salvato, caricato] : casi) {
            auto f = apri(QStringLiteral("M"), OpNuovo);
            f->txtDescr->setText(QString::fromLatin1(salvato));
            f->txtForm[CampiStruttura::TipoTrasm]->SetText(QString::fromLatin1(salvato));
            f->chkForm[CaselleStruttura::TrasmNota]->setChecked(true);
            f->txtForm[CampiStruttura::Upot_O]->SetValue(0.4);
            f->txtForm[CampiStruttura::Uccr_O]->SetValue(0.38);
            f->txtForm[CampiStruttura::Spessore]->SetValue(250);
            f->txtForm[CampiStruttura::MassaAreica]->SetValue(300);
            ScegliGruppo(gruppo);
            f->StruttArc(QStringLiteral("SaveUs"));
            const QList<QVariantList> a = strutture(gruppo);
            // Each save adds exactly one record to the group, and the last row is taken as the one
            // just saved.
            QCOMPARE(a.value(0).size(), codici.size() + 1);
            codici << a[0].last().toLongLong();
            QCOMPARE(a[21].last().toInt(), 1);
            (void)caricato;
        }
        auto g = apri(QStringLiteral("M"), OpNuovo);
        g->txtDescr->setText(QStringLiteral("Con strati"));
        // The target wall has one layer of its own; after every load it still has one, since a
        // known transmittance keeps the job's layers.
        g->ctlStrati->AggiungiStrato(Materiale(101, 250));
        QVERIFY(g->SaveItem());
        const long codice = static_cast<long>(g->txtForm[CampiStruttura::Codice]->Numero());
        for (int i = 0; i < codici.size(); ++i) {
            ScegliRecord(gruppo, codici[i]);
            g->StruttArc(QStringLiteral("LoadUs"));
            QCOMPARE(g->txtForm[CampiStruttura::TipoTrasm]->Text(), QString::fromLatin1(casi[i].second));
            QVERIFY(g->chkForm[CaselleStruttura::TrasmNota]->isChecked());
            QCOMPARE(g->txtForm[CampiStruttura::Upot_O]->Numero(), 0.4);
            // Saved with 0.38, Uccr comes back as 0.4: the archived U fills both fields.
            QCOMPARE(g->txtForm[CampiStruttura::Uccr_O]->Numero(), 0.4);
            QCOMPARE(g->ctlStrati->NumeroStrati(), 1);
            QVERIFY(g->SaveItem());
            // Saving after each load leaves the wall's single layer row in place, neither
            // duplicated nor removed.
            QCOMPARE(db::LeggiNumero(lavoro->Job(), db::Istruzione("SELECT COUNT(*) FROM StrStrati WHERE Codice=?", {qlonglong(codice)})), 1.0);
        }
    }

    // A structure that does not pass its check is not archived (no group is asked).
    void invalidStructureIsNotArchived() {
        const long gruppo = GruppoPareti();
        QVERIFY(gruppo > 0);
        auto f = apri(QStringLiteral("M"), OpNuovo);
        // "X" is not an accepted boundary type, so the structure fails its check.
        f->txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("X"));
        // Clears the recorded messages, so mostrato sees only what this SaveUs shows.
        lavoro->ui.pulisci();
        f->StruttArc(QStringLiteral("SaveUs"));
        QVERIFY(lavoro->ui.mostrato("Inserire un valore corretto per il tipo di struttura"));
        QVERIFY(strutture(gruppo).value(0).isEmpty());
        // The check stops SaveUs before the job save as well as before the archive.
        QCOMPARE(db::LeggiNumero(lavoro->Job(), "SELECT COUNT(*) FROM StrOpache"), 0.0);
    }

    // The archived layers put into another structure of the job replace its layers all at
    // once; a refused row leaves its old layers and is reported.
    void layersLoadedIntoAnotherStructure() {
        const long gruppo = GruppoPareti();
        QVERIFY(gruppo > 0);
        auto f = apri(QStringLiteral("M"), OpNuovo);
        f->txtDescr->setText(QStringLiteral("Da archiviare"));
        for (auto [codice, mm] : {std::pair{101L, 200.0}, {301L, 50.0}, {502L, 15.0}})
            f->ctlStrati->AggiungiStrato(Materiale(codice, mm));
        ScegliGruppo(gruppo);
        f->StruttArc(QStringLiteral("SaveUs"));
        const long archiviata = strutture(gruppo).value(0).value(0).toLongLong();
        QVERIFY(archiviata > 0);
        f.reset();

        auto altro = apri(QStringLiteral("M"), OpNuovo);
        altro->txtDescr->setText(QStringLiteral("Altro"));
        altro->ctlStrati->AggiungiStrato(Materiale(206, 300));
        QVERIFY(altro->SaveItem());
        const long codiceAltro = static_cast<long>(altro->txtForm[CampiStruttura::Codice]->Numero());
        altro.reset();
        const QList<QVariantList> prima = Righe(lavoro->Job(), SqlStrati, {qlonglong(codiceAltro)});

        auto g = apri(QStringLiteral("M"), OpNuovo);
        QVERIFY(g->SaveItem());
        // A trigger that aborts any insert of layer 3, so loading fails midway; an empty string
        // from EseguiComando means the command ran.
        QCOMPARE(db::EseguiComando(lavoro->Job(), "CREATE TRIGGER NoTerzo BEFORE INSERT ON StrStrati WHEN NEW.Strato=3 "
                                                  "BEGIN SELECT RAISE(ABORT, 'terzo strato rifiutato'); END",
                                   0),
                 QString());
        lavoro->ui.pulisci();
        // Loads the archived record into codiceAltro; false and the message naming layer 3 show
        // the failure is reported.
        QVERIFY(!g->StratiArcLoad(-1, archiviata, codiceAltro));
        QVERIFY(lavoro->ui.mostrato("Errore scrittura dati Strato : 3"));
        // The target still has its single old layer: the two layers written before the failure did
        // not stay.
        QCOMPARE(Righe(lavoro->Job(), SqlStrati, {qlonglong(codiceAltro)}), prima);
        QCOMPARE(db::EseguiComando(lavoro->Job(), "DROP TRIGGER NoTerzo", 0), QString());
        // With the trigger dropped, the same load succeeds and replaces the old layer.
        QVERIFY(g->StratiArcLoad(-1, archiviata, codiceAltro));
        const QList<QVariantList> dopo = Righe(lavoro->Job(), SqlStrati, {qlonglong(codiceAltro)});
        // Column 1 is the material code and column 3 the thickness, in layer order, matching the
        // archived wall.
        QCOMPARE(dopo[1], QVariantList({"e101", "e301", "e502"}));
        QCOMPARE(dopo[3], QVariantList({200.0, 50.0, 15.0}));
        // A code the archive does not have loads nothing.
        QVERIFY(!g->StratiArcLoad(-1, archiviata + 50, codiceAltro));
    }

    // The group chooser lists only the groups of the kind; Annulla answers 0.
    void groupChooserFiltersByKind() {
        archivi::BvArch20& a = App().ArchiviComponenti();
        const long pareti = GruppoPareti();
        // A second group, written with values in columns 3 and 6 that differ from those of the
        // walls group.
        const long pavimenti = a.GetNextCounter(archivi::ArchivioStrutture, 0, 0);
        QCOMPARE(a.InsRec(archivi::ArchivioStrutture, 0, {0, 1, 2, 3, 6},
                          {qlonglong(pavimenti), QStringLiteral("Studio"), QStringLiteral("Pavimenti e soffitti"), 5, 3}),
                 0);
        frmS21ArcSave scelta(App().GestoreArchivi());
        // Tag is "x" before any confirmation.
        QCOMPARE(scelta.Tag, QStringLiteral("x"));
        const std::pair<const char*, QList<long>> casi[] = {{"M", {pareti}}, {"P", {pavimenti}}, {"S", {pavimenti}}};
        for (const auto& [tipo, attesi] : casi) {
            // Where takes the kind filter and LoadPag refills the list, so each pass shows only
            // the groups of that kind; "P" and "S" both list the floors group.
            scelta.Where = frmI21Str::FiltroGruppi(QString::fromLatin1(tipo));
            scelta.LoadPag();
            QList<long> mostrati;
            for (int i = 0; i < scelta.lvwForm->topLevelItemCount(); ++i)
                mostrati << scelta.lvwForm->topLevelItem(i)->text(0).toLong();
            QCOMPARE(mostrati, attesi);
        }
        auto f = apri(QStringLiteral("M"), OpNuovo);
        // This time the chooser is answered with Annulla instead of a group.
        test::QuandoModale([](QWidget* w) {
            if (auto* s = qobject_cast<frmS21ArcSave*>(w)) s->cmdAnnulla->click();
            else w->close();
        });
        QCOMPARE(f->GroupSel(frmI21Str::FiltroGruppi(QStringLiteral("M"))), 0L);
    }

    // The b-factor list shows the factors a configuration archive holds (the install ships
    // none: these are a user's) in ascending order, the factor as the item text. OK takes the
    // row chosen, and a factor typed in the field before the row; a row whose factor lies
    // outside 0..1 is refused as a typed one is.
    void bFactorList() {
        // Three b factors of type B_trx in the configuration; 1.50 lies outside 0..1 and checks
        // refusal of a listed row.
        QCOMPARE(db::EseguiScript(lavoro->app.Config,
                                  QStringLiteral("INSERT INTO ComboItem (Tipo, Codice, Descrizione, Valore) VALUES "
                                                 "('B_trx', '0.60', 'Autorimessa', '0.60'), "
                                                 "('B_trx', '0.30', 'Vano scala interno', '0.30'), "
                                                 "('B_trx', '1.50', 'Fattore scritto male', '1.50')")),
                 QString());
        frmS21TSpr5 lista(&lavoro->app.Config);
        QCOMPARE(lista.Tag, QStringLiteral("x"));
        QStringList fattori;
        for (int i = 0; i < lista.lvwForm->topLevelItemCount(); ++i) fattori << lista.lvwForm->topLevelItem(i)->text(0);
        // Ascending by text: 0.30, 0.60, 1.50, though inserted in another order.
        QCOMPARE(fattori, QStringList({"0.30", "0.60", "1.50"}));
        QVERIFY(lista.TestoSelezionato().isEmpty());
        QVERIFY(!lista.Fattore());
        // With no row and nothing typed, ControllaFattore returns the missing-factor message.
        QCOMPARE(lista.ControllaFattore(), MessaggioFattoreBMancante(true));

        QVERIFY(lista.SelezionaFattore(QStringLiteral("1.50")));
        // The row 1.50 can be selected, but Fattore stays empty and the check reports an invalid
        // factor.
        QVERIFY(!lista.Fattore());
        QCOMPARE(lista.ControllaFattore(), MessaggioFattoreBNonValido());

        QVERIFY(lista.SelezionaFattore(QStringLiteral("0.60")));
        QCOMPARE(lista.TestoSelezionato(), QStringLiteral("0.60"));
        QVERIFY(lista.Fattore());
        QCOMPARE(*lista.Fattore(), 0.6);
        // Typed, the factor goes before the row.
        lista.txtB->SetText(QStringLiteral("0,45"));
        // The typed text, with a decimal comma, replaces the row's text and is read as 0.45.
        QCOMPARE(lista.TestoSelezionato(), QStringLiteral("0,45"));
        QVERIFY(lista.Fattore());
        QCOMPARE(*lista.Fattore(), 0.45);
        // Emptying the field makes the selected row 0.60 the factor again.
        lista.txtB->SetText(QString());
        // Conferma sets Tag to "v", and the factor it keeps is the row's 0.60.
        lista.Conferma();
        QCOMPARE(lista.Tag, QStringLiteral("v"));
        QCOMPARE(*lista.Fattore(), 0.6);
    }
};

// Runs the slots in order, with init and cleanup around each one.
QTEST_MAIN(ArchivioStruttureQTest)
#include "ArchivioStruttureQTest.moc"
