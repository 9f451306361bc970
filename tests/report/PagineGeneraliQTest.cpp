// Pages 1 to 3 of the report window and the professionals editor, on the verification job
// made from the shipped empty-job master, with the archives as the install ships them.
#include "common/LavoroVerifiche.h"
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "platform/db/Dati.h"
#include "report/forms/PagineGenerali.h"
#include "report/forms/frmSRTArch.h"
#include "report/forms/frmSRTTecnico.h"
#include "report/relazione/DatiPagineGenerali.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QTableView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace bv;
using namespace bv::test;

namespace {

// The three helpers query the test program's open job. Valore returns the first value as read.
// Testo passes it through db::NonNullo before turning it to text. Conta casts the number read to
// int so it can be compared with int literals.
QVariant Valore(ProgrammaProva& p, const QString& sql) { return db::LeggiValore(p.Job(), db::Istruzione(sql)); }
QString Testo(ProgrammaProva& p, const QString& sql) { return db::NonNullo(Valore(p, sql), false).toString(); }
int Conta(ProgrammaProva& p, const QString& sql) { return static_cast<int>(db::LeggiNumero(p.Job(), db::Istruzione(sql))); }

// Fills the editor's fields, index by index.
void Compila(frmSRTTecnico* f, const QMap<int, QString>& valori) {
    // QMap iterates in ascending key order, so the fields are filled from the lowest index up,
    // each with SetText as a user would type.
    for (auto it = valori.begin(); it != valori.end(); ++it) f->txtForm[it.key()]->SetText(it.value());
}

} // namespace

// Each slot builds its own ProgrammaProva on a job opened from the master, so no test depends on
// what another one wrote.
class PagineGeneraliQTest : public QObject {
    Q_OBJECT
private slots:

    // The job made from the master as shipped, nothing typed: page 2 shows empty what the job
    // does not hold (degree days, adopted temperature, the building's totals never computed),
    // never 0; the inside temperature the master holds (20 °C) shows. The report prints "n.d."
    // for the site's numbers it does not hold.
    void PageTwoShowsNoZeroForTheShippedJob() {
        // Lavoro::Aperto opens a job before the test starts; Pronto is checked first and Errore
        // supplies the reason when it fails.
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        // The report window opens on page 1; Pagina(n) switches the active page and PaginaAttiva
        // returns it.
        frmRT_311 f(p.app, rtf);
        f.Pagina(2);
        // dynamic_cast yields nullptr if the active page is not page 2, and QVERIFY ends the test
        // before the pointer is used.
        auto* p2 = dynamic_cast<frmChPag2*>(f.PaginaAttiva());
        QVERIFY(p2 != nullptr);
        // These six fields stand for data the job does not hold. On failure the message gives the
        // field index and the text it showed, such as a stray "0".
        for (int campo : {CampiPagina2::GradiGiorno, CampiPagina2::TempMinima, CampiPagina2::VolumeLordo,
                          CampiPagina2::Superficie, CampiPagina2::SuperficieUtile, CampiPagina2::RapportoSV})
            QVERIFY2(p2->txtForm[campo]->Text().isEmpty(), qPrintable(QString::number(campo) + ": " + p2->txtForm[campo]->Text()));
        QCOMPARE(p2->txtForm[CampiPagina2::TempInterna]->Numero(), 20.0);
        // The substitution is asked for three names, each with formatta reset to true, and each
        // must print "n.d.".
        for (const char* nome : {"CP.TEMP_OUT_ADOTTATA", "CM.TEMP_OUT_BA", "CM.GRADI_GIORNO"}) {
            QString n = QString::fromLatin1(nome);
            bool formatta = true;
            QCOMPARE(f.Sessione().RtfSubstLink_RT(n, formatta), QStringLiteral("n.d."));
        }
    }

    // Pages 1 to 3 are edited in a first window and saved by moving between pages. The general row
    // is then read from the database, and a second window must show everything back.
    void PagesAreEditedSavedAndReopened() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        // ScriviLavoroVerifiche returns an error text, which is empty on success.
        QCOMPARE(ScriviLavoroVerifiche(p.Job()), QString());
        // Under DLgs 311/06 the public-building box is the report's own, typed on page 1.
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET Norma=2")), QString());
        ModRtf rtf;
        // The memo holds a double quote, an apostrophe and a newline, so writing and reading it
        // exercises quoting and multi-line columns. The index appended to it makes each of the
        // eight memos distinct, so a memo saved to the wrong column shows.
        const QString memo = QStringLiteral("Caldaia \"a condensazione\" dell'impianto\ncentralizzato");
        {
            // Scoped so this window is gone before the table is read and before the second window
            // opens on the same job.
            frmRT_311 f(p.app, rtf);
            auto* p1 = dynamic_cast<frmChPag1*>(f.PaginaAttiva());
            QVERIFY(p1 != nullptr);
            // The municipality comes from the session's record, not from the page's own data, and
            // is locked against typing.
            QCOMPARE(p1->txtForm[CampiPagina1::Comune]->Text(), f.Sessione().Dati.COMUNE);
            QVERIFY(p1->txtForm[CampiPagina1::Comune]->locked());
            // Loading the page does not count as an edit; the typing below does (checked at 87).
            QVERIFY(!p1->Updated());
            p1->txtForm[CampiPagina1::PermessoNumero]->SetText(QStringLiteral("123/A"));
            // The date is set as a QDate and stored as day/month/year text, so 4 May 2009 becomes
            // "04/05/2009" (see 111).
            p1->txtForm[CampiPagina1::PermessoData]->SetValue(QDate(2009, 5, 4));
            p1->txtForm[CampiPagina1::UnitaAbitative]->SetText(QStringLiteral("12"));
            // With Norma=2 the public-building box is enabled, so this click ticks it and it is
            // stored as "1" (112).
            p1->chkForm0->click();
            QVERIFY(p1->Updated());
            f.Pagina(2);  // leaving the page saves it
            auto* p2 = dynamic_cast<frmChPag2*>(f.PaginaAttiva());
            QVERIFY(p2 != nullptr);
            // The humidity of a job that never had one is 65; S/V = S / V of the report record.
            QCOMPARE(p2->txtForm[CampiPagina2::Umidita]->Text(), QStringLiteral("65"));
            const DatiRelTec& d = f.Sessione().Dati;
            // Guarded against a zero volume. The tolerance of 0.006 is a little above half the
            // last digit shown, because the field shows S/V with two decimals.
            if (d.VOLUME_LORDO > 0)
                QVERIFY(qAbs(p2->txtForm[CampiPagina2::RapportoSV]->Numero() - d.SUPERF_EST_LORDA / d.VOLUME_LORDO) < 0.006);
            p2->txtForm[CampiPagina2::PianteNum]->SetText(QStringLiteral("3"));
            p2->txtForm[CampiPagina2::PianteRif]->SetText(QStringLiteral("Tav. 1-3"));
            p2->txtForm[CampiPagina2::ProspettiNum]->SetText(QStringLiteral("2"));
            p2->txtForm[CampiPagina2::ProspettiRif]->SetText(QStringLiteral("Tav. 4, 5"));
            p2->txtForm[CampiPagina2::ElaboratiNum]->SetText(QStringLiteral("1"));
            p2->txtForm[CampiPagina2::ElaboratiRif]->SetText(QStringLiteral("Serra"));
            // Overwrites the 65 shown for a job that never had a humidity; 50 must come back in
            // the second window (131).
            p2->txtForm[CampiPagina2::Umidita]->SetText(QStringLiteral("50"));
            // Leaving page 2 saves the page-2 values typed above.
            f.Pagina(3);
            auto* p3 = dynamic_cast<frmChPag3*>(f.PaginaAttiva());
            QVERIFY(p3 != nullptr);
            // Fills all eight memos, index 0 to 7, each with the memo text followed by its own
            // index.
            for (int m = 0; m < 8; ++m) p3->txtMemo[m]->setPlainText(memo + QString::number(m));
            p3->txtDurezza->SetText(QStringLiteral("25"));
            // Returning to page 1 saves page 3, the last page edited, before the block closes.
            f.Pagina(1);
        }
        // Saving three pages still leaves a single general row, because every page writes to the
        // same record.
        QCOMPARE(Conta(p, QStringLiteral("SELECT COUNT(*) FROM RT_Generale")), 1);
        QCOMPARE(Testo(p, QStringLiteral("SELECT A5_Conc_edilizia_data FROM RT_Generale")), QStringLiteral("04/05/2009"));
        QCOMPARE(Testo(p, QStringLiteral("SELECT A8_Edificio_pubblico FROM RT_Generale")), QStringLiteral("1"));
        // txtMemo[7] is stored in E1-1_Tipologia_impianto and txtMemo[0] in
        // E1-5_Sistemi_distribuzione. The names are in double quotes because they contain hyphens.
        QCOMPARE(Testo(p, QStringLiteral("SELECT \"E1-1_Tipologia_impianto\" FROM RT_Generale")), memo + QStringLiteral("7"));
        QCOMPARE(Testo(p, QStringLiteral("SELECT \"E1-5_Sistemi_distribuzione\" FROM RT_Generale")), memo + QStringLiteral("0"));
        // Saving the pages marks the application's document as changed.
        QVERIFY(p.finestra.doc.Update);

        // A new window on the same job must load everything from the saved row.
        frmRT_311 f(p.app, rtf);
        auto* p1 = dynamic_cast<frmChPag1*>(f.PaginaAttiva());
        QCOMPARE(p1->txtForm[CampiPagina1::PermessoNumero]->Text(), QStringLiteral("123/A"));
        QCOMPARE(p1->txtForm[CampiPagina1::PermessoData]->Value().toDate(), QDate(2009, 5, 4));
        QCOMPARE(p1->txtForm[CampiPagina1::UnitaAbitative]->Text(), QStringLiteral("12"));
        QVERIFY(p1->chkForm0->isChecked());
        p1->chkForm0->click();  // unticked: 0, never Null
        f.Pagina(2);
        // IFNULL turns a Null into the text 'null', so a Null left by the unticked box cannot pass
        // as "0".
        QCOMPARE(Testo(p, QStringLiteral("SELECT IFNULL(A8_Edificio_pubblico,'null') FROM RT_Generale")), QStringLiteral("0"));
        auto* p2 = dynamic_cast<frmChPag2*>(f.PaginaAttiva());
        QCOMPARE(p2->txtForm[CampiPagina2::PianteNum]->Text(), QStringLiteral("3"));
        QCOMPARE(p2->txtForm[CampiPagina2::PianteRif]->Text(), QStringLiteral("Tav. 1-3"));
        QCOMPARE(p2->txtForm[CampiPagina2::ProspettiRif]->Text(), QStringLiteral("Tav. 4, 5"));
        QCOMPARE(p2->txtForm[CampiPagina2::ElaboratiRif]->Text(), QStringLiteral("Serra"));
        QCOMPARE(p2->txtForm[CampiPagina2::Umidita]->Text(), QStringLiteral("50"));
        f.Pagina(3);
        auto* p3 = dynamic_cast<frmChPag3*>(f.PaginaAttiva());
        for (int m = 0; m < 8; ++m) QCOMPARE(p3->txtMemo[m]->toPlainText(), memo + QString::number(m));
        QCOMPARE(p3->txtDurezza->Text(), QStringLiteral("25"));
        // Page 3 loaded from the row is not marked as edited.
        QVERIFY(!p3->Updated());
    }

    // A job fresh from the shipped master, nothing typed: the building's degree days, volume,
    // surfaces and S/V were never entered and page 2 shows them empty, not 0. Once known (2404
    // degree days, 1500 m3, 900 m2 outside, 400 m2 floor) they show, S/V = 900 / 1500 = 0.60.
    void PageTwoShowsNoZeroForDataNeverEntered() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        namespace c = CampiPagina2;
        frmRT_311 f(p.app, rtf);
        f.Pagina(2);
        auto* p2 = dynamic_cast<frmChPag2*>(f.PaginaAttiva());
        QVERIFY(p2 != nullptr);
        // Value() must be Null, which is stricter than the empty text checked in the first test.
        for (int i : {c::GradiGiorno, c::VolumeLordo, c::Superficie, c::SuperficieUtile, c::RapportoSV})
            QVERIFY2(p2->txtForm[i]->Value().isNull(),
                     qPrintable(QString::number(i) + QStringLiteral(": ") + p2->txtForm[i]->Text()));
        // A non-const reference into the session's record. Changing it and calling ShowItem
        // redisplays the page without touching the database.
        DatiRelTec& d = f.Sessione().Dati;
        d.GRADI_GIORNO = 2404;
        d.VOLUME_LORDO = 1500;
        d.SUPERF_EST_LORDA = 900;
        d.SUPERF_PIANTA_NETTA = 400;
        // ShowItem refills the page's fields from the session record just changed.
        p2->ShowItem();
        QCOMPARE(p2->txtForm[c::GradiGiorno]->Numero(), 2404.0);
        QCOMPARE(p2->txtForm[c::VolumeLordo]->Numero(), 1500.0);
        QCOMPARE(p2->txtForm[c::SuperficieUtile]->Numero(), 400.0);
        // 900 / 1500 = 0.6, shown with two decimals.
        QVERIFY(qAbs(p2->txtForm[c::RapportoSV]->Numero() - 0.60) < 1e-6);
    }

    // The report record holds the building's figures in single precision (350.8 is
    // 350.799987792969 there): page 2 shows each with the digits the documents print, the
    // volume and the surfaces with two decimals, the temperatures as typed.
    void PageTwoShowsFiguresWithTheirDigits() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        namespace c = CampiPagina2;
        frmRT_311 f(p.app, rtf);
        f.Pagina(2);
        auto* p2 = dynamic_cast<frmChPag2*>(f.PaginaAttiva());
        QVERIFY(p2 != nullptr);
        DatiRelTec& d = f.Sessione().Dati;
        // Float literals, as held by the record's single-precision fields; 20.4f and -5.3f are not
        // exact either, so the display must round them.
        d.VOLUME_LORDO = 480.0f;
        d.SUPERF_EST_LORDA = 350.8f;
        d.SUPERF_PIANTA_NETTA = 134.8f;
        d.TEMP_INT = 20.4f;
        d.TEMP_OUT_ADOTTATA = -5.3f;
        p2->ShowItem();
        // Text uses a comma as decimal separator. The volume 480 shows with two decimals as
        // "480,00".
        QCOMPARE(p2->txtForm[c::VolumeLordo]->Text(), QStringLiteral("480,00"));
        QCOMPARE(p2->txtForm[c::Superficie]->Text(), QStringLiteral("350,80"));
        QCOMPARE(p2->txtForm[c::SuperficieUtile]->Text(), QStringLiteral("134,80"));
        QCOMPARE(p2->txtForm[c::TempInterna]->Text(), QStringLiteral("20,4"));
        QCOMPARE(p2->txtForm[c::TempMinima]->Text(), QStringLiteral("-5,3"));
        // 350.8 / 480 = 0.7308...
        QCOMPARE(p2->txtForm[c::RapportoSV]->Text(), QStringLiteral("0,73"));
    }

    // A permit date stored as free text is shown as an empty field, and saving page 1 must leave
    // that text in the column untouched.
    void AStoredPermitDateThatIsNoDateIsKept() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);  // makes the general row
        // Puts text that is no date into the date column of the row the window just made.
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE RT_Generale SET A5_Conc_edilizia_data='primavera 2009'")), QString());
        // Moving away and back reloads page 1 from the row that now holds the text.
        f.Pagina(2);
        f.Pagina(1);
        auto* p1 = dynamic_cast<frmChPag1*>(f.PaginaAttiva());
        QVERIFY(p1->txtForm[CampiPagina1::PermessoData]->Value().isNull());
        p1->txtForm[CampiPagina1::PermessoNumero]->SetText(QStringLiteral("7"));
        // SaveItem reports success. The number typed is written while the date column keeps its
        // stored text, as the two queries below check.
        QVERIFY(p1->SaveItem());
        QCOMPARE(Testo(p, QStringLiteral("SELECT A5_Conc_edilizia_data FROM RT_Generale")), QStringLiteral("primavera 2009"));
        QCOMPARE(Testo(p, QStringLiteral("SELECT A5_Conc_edilizia_num FROM RT_Generale")), QStringLiteral("7"));
    }

    // The public-building box of page 1: under DPR 59/09 it is the job's flag, the one the
    // limits are reduced by, whatever the report row stored, and it cannot be changed there
    // (saving the page keeps the stored box); under DLgs 311/06 it is the one typed.
    void PublicBuildingBoxIsTheFlagTheLimitsUse_data() {
        // The columns are the norm set in Calcoli, the job's EdPubblico flag, the box stored in
        // RT_Generale, and whether the box must show ticked and be enabled.
        QTest::addColumn<int>("norma");
        QTest::addColumn<int>("edPubblico");
        QTest::addColumn<int>("a8");
        QTest::addColumn<bool>("spuntato");
        QTest::addColumn<bool>("modificabile");
        // For norm 3 the tick follows edPubblico and the box is disabled. For norm 2 the tick
        // follows the stored a8 and the box can be changed.
        QTest::newRow("DPR 59/09, public job, box never ticked") << 3 << 1 << 0 << true << false;
        QTest::newRow("DPR 59/09, private job, box ticked") << 3 << 0 << 1 << false << false;
        QTest::newRow("DLgs 311/06, box ticked") << 2 << 0 << 1 << true << true;
        QTest::newRow("DLgs 311/06, box not ticked") << 2 << 0 << 0 << false << true;
    }
    void PublicBuildingBoxIsTheFlagTheLimitsUse() {
        QFETCH(int, norma);
        QFETCH(int, edPubblico);
        QFETCH(int, a8);
        QFETCH(bool, spuntato);
        QFETCH(bool, modificabile);
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        QCOMPARE(ScriviLavoroVerifiche(p.Job()), QString());
        // Through the open job, which reads its general data again.
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Calcoli SET Norma=%1, EdPubblico=%2").arg(norma).arg(edPubblico)), QString());
        ModRtf rtf;
        {
            frmRT_311 f(p.app, rtf);  // makes the general row
            QCOMPARE(p.Esegui(QStringLiteral("UPDATE RT_Generale SET A8_Edificio_pubblico=%1").arg(a8)), QString());
            f.Pagina(2);
            f.Pagina(1);
            auto* p1 = dynamic_cast<frmChPag1*>(f.PaginaAttiva());
            QVERIFY(p1 != nullptr);
            QCOMPARE(p1->chkForm0->isChecked(), spuntato);
            QCOMPARE(p1->chkForm0->isEnabled(), modificabile);
            p1->txtForm[CampiPagina1::PermessoNumero]->SetText(QStringLiteral("7"));
            // Saving page 1 with a field changed.
            QVERIFY(p1->SaveItem());
        }
        QCOMPARE(Testo(p, QStringLiteral("SELECT A5_Conc_edilizia_num FROM RT_Generale")), QStringLiteral("7"));
        // a8 comes back unchanged in every row. In row 1, for example, the box shows ticked from
        // EdPubblico=1 while the column keeps the stored 0.
        QCOMPARE(Testo(p, QStringLiteral("SELECT A8_Edificio_pubblico FROM RT_Generale")), QString::number(a8));
    }

    void ProfessionalsAreAddedChangedAndDeleted() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        auto* p1 = dynamic_cast<frmChPag1*>(f.PaginaAttiva());
        QVERIFY(p1 != nullptr);
        // lvwForm[1] is the list that LvwFunz(1, ...) edits and RiempiLista(1) refills.
        ctrl::Lista* lista = p1->lvwForm[1];
        namespace c = CampiTecnico;

        // New: the caption names the role; the address, telephone, birth and fiscal code the
        // list shows are there to be typed.
        QString caption;
        bool mostrate = false;
        // The handler is called with the modal widget that opens. qobject_cast returns nullptr for
        // anything that is not the professional editor, and the handler then returns without
        // acting.
        QuandoModale([&](QWidget* w) {
            auto* e = qobject_cast<frmSRTTecnico*>(w);
            if (!e) return;
            caption = e->windowTitle();
            // The two sections and the address, telephone and fiscal-code fields must all be
            // visible in the new-row editor.
            mostrate = e->fraSez[0]->isVisible() && e->fraSez[1]->isVisible() && e->txtForm[c::Indirizzo]->isVisible() &&
                       e->txtForm[c::Tel]->isVisible() && e->txtForm[c::CF]->isVisible();
            Compila(e, {{c::Titolo, QStringLiteral("Ing.")}, {c::Cognome, QStringLiteral("Neri")}, {c::Nome, QStringLiteral("Paola")},
                        {c::Albo, QStringLiteral("Ingegneri")}, {c::Provincia, QStringLiteral("Milano")},
                        {c::Numero, QStringLiteral("1234")}, {c::CF, QStringLiteral("nreplA75c55a001h")}});
            // OK saves the new row and closes the editor, which lets LvwFunz return.
            e->cmdOK->click();
        });
        // "N" opens the editor on a new row of list 1; "M" changes the selected row and "E"
        // deletes it.
        p1->LvwFunz(1, QStringLiteral("N"));
        QCOMPARE(caption, QStringLiteral("Inserimento nuovo progettista dell'isolamento"));
        QVERIFY(mostrate);
        QCOMPARE(lista->ContaElementi(), 1);
        // List 1 stores its rows with TipoProf 'RT_PrgIso'. The fiscal code typed in lower case is
        // stored in upper case, and the concatenation ends with the Tel left untyped.
        QCOMPARE(Testo(p, QStringLiteral("SELECT Cognome || '|' || Numero || '|' || CF || '|' || Tel FROM RT_Profess WHERE TipoProf='RT_PrgIso'")),
                 QStringLiteral("Neri|1234|NREPLA75C55A001H|"));
        QVERIFY(!p.ui.mostrato(QStringLiteral("Codice fiscale errato")));  // lower case, right check character

        // The same person again in the same role is refused; the editor stays open until Annulla.
        bool rifiutato = false;
        QuandoModale([&](QWidget* w) {
            auto* e = qobject_cast<frmSRTTecnico*>(w);
            if (!e) return;
            // The surname and first name differ from the stored row only in letter case, so the
            // duplicate check ignores case.
            Compila(e, {{c::Cognome, QStringLiteral("NERI")}, {c::Nome, QStringLiteral("paola")}, {c::Albo, QStringLiteral("Ingegneri")},
                        {c::Provincia, QStringLiteral("Milano")}, {c::Numero, QStringLiteral("1234")}});
            e->cmdOK->click();
            // A refused OK leaves the editor on screen, which is what isVisible records.
            rifiutato = e->isVisible();
            // Annulla closes the editor; without it LvwFunz would not return.
            e->cmdAnnulla->click();
        });
        p1->LvwFunz(1, QStringLiteral("N"));
        QVERIFY(rifiutato);
        QVERIFY(p.ui.mostrato(QStringLiteral("Dati già inseriti")));
        QCOMPARE(Conta(p, QStringLiteral("SELECT COUNT(*) FROM RT_Profess")), 1);

        // Change: the selected row is loaded; a wrong check character only warns.
        lista->SelezionaElemento(0);
        QString caricato;
        QuandoModale([&](QWidget* w) {
            auto* e = qobject_cast<frmSRTTecnico*>(w);
            if (!e) return;
            // Read before Compila, so it holds what the editor loaded rather than what is typed
            // next.
            caricato = e->txtForm[c::Cognome]->Text() + QLatin1Char('|') + e->txtForm[c::Titolo]->Text();
            Compila(e, {{c::Numero, QStringLiteral("5678")}, {c::Tel, QStringLiteral("02 1234567")},
                        {c::CF, QStringLiteral("NREPLA75C55A001K")}});
            e->cmdOK->click();
        });
        p1->LvwFunz(1, QStringLiteral("M"));
        QCOMPARE(caricato, QStringLiteral("Neri|Ing."));
        // The wrong code only produces a warning; the row is still saved with it, as the query
        // below shows.
        QVERIFY(p.ui.mostrato(QStringLiteral("Attenzione! Codice fiscale errato.")));
        QCOMPARE(Testo(p, QStringLiteral("SELECT Numero || '|' || Tel || '|' || CF FROM RT_Profess")),
                 QStringLiteral("5678|02 1234567|NREPLA75C55A001K"));
        // A change rewrites the row in place and adds none.
        QCOMPARE(Conta(p, QStringLiteral("SELECT COUNT(*) FROM RT_Profess")), 1);

        // Annulla leaves the job as it was.
        lista->SelezionaElemento(0);
        QuandoModale([&](QWidget* w) {
            auto* e = qobject_cast<frmSRTTecnico*>(w);
            if (!e) return;
            Compila(e, {{c::Cognome, QStringLiteral("Bianchi")}});
            e->cmdAnnulla->click();
        });
        p1->LvwFunz(1, QStringLiteral("M"));
        QCOMPARE(Testo(p, QStringLiteral("SELECT Cognome FROM RT_Profess")), QStringLiteral("Neri"));

        // A professional without title or telephone (Null) still has a full name.
        QCOMPARE(p.Esegui(QStringLiteral("INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome, Tel) "
                                         "VALUES ('RT_PrgIso', NULL, 'Verdi', 'Carla', NULL)")),
                 QString());
        // The list is refilled from the table, since the direct insert did not go through the
        // page.
        p1->RiempiLista(1);
        QCOMPARE(lista->ContaElementi(), 2);
        // With a Null title the name has no leading separator: "Verdi Carla".
        QCOMPARE(DenominazioneProfessionista(QVariant(), QStringLiteral("Verdi"), QStringLiteral("Carla")), QStringLiteral("Verdi Carla"));

        // Delete asks first.
        lista->SelezionaElemento(0);
        // The Yes answer is set before LvwFunz asks its question.
        p.ui.rispondi(ui::Si);
        p1->LvwFunz(1, QStringLiteral("E"));
        QVERIFY(p.ui.mostrato(QStringLiteral("Verrà eliminata una riga! Proseguire ?")));
        QCOMPARE(lista->ContaElementi(), 1);
        QCOMPARE(Testo(p, QStringLiteral("SELECT Cognome FROM RT_Profess")), QStringLiteral("Verdi"));
    }

    // The four lists of the professionals stand two by two in the window, as it opens: a long
    // value of any column (the register's province "di" among them) shows whole, each column
    // as wide as its values, the list scrolling sideways.
    void ProfessionalsListsShowLongValuesWhole() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        // The values carry doubled apostrophes for SQL quoting. The 'RT_PrgImp' role is listed in
        // lvwForm[2].
        QCOMPARE(p.Esegui(QStringLiteral("INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome, Albo, Provincia, Numero, Indirizzo) "
                                         "VALUES ('RT_PrgImp', 'Ing.', 'Dell''Acqua Bonaventura', 'Maria Vittoria', 'Ingegneri', "
                                         "'Reggio nell''Emilia', 'A-12345', 'Via Giuseppe Garibaldi 123')")),
                 QString());
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        // The window must be shown and exposed before the column widths and the viewport width are
        // real.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* p1 = dynamic_cast<frmChPag1*>(f.PaginaAttiva());
        QVERIFY(p1 != nullptr);
        ctrl::Lista* lista = p1->lvwForm[2];
        QCOMPARE(lista->ContaElementi(), 1);
        QTableView* vista = lista->VistaDettagli();
        const QHeaderView* intestazione = vista->horizontalHeader();
        // The province column is found by its header text "di"; di stays -1 if no header matches.
        int di = -1;
        for (int c = 0; c < lista->ContaColonne(); ++c)
            if (vista->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("di")) di = c;
        QVERIFY(di >= 0);
        QCOMPARE(lista->Testo(0, di), QStringLiteral("Reggio nell'Emilia"));
        // Each visible column must be at least as wide as its size hint. The cast reaches
        // sizeHintForColumn through QAbstractItemView, where it is public.
        const auto intere = [&] {
            for (int c = 0; c < intestazione->count(); ++c)
                if (!intestazione->isSectionHidden(c) && intestazione->sectionSize(c) < static_cast<const QAbstractItemView*>(vista)->sizeHintForColumn(c))
                    return false;
            return true;
        };
        // QTRY_VERIFY retries until a timeout, since the columns may be resized only after pending
        // events run.
        QTRY_VERIFY(intere());
        // The list is narrower than its columns: they are reached by scrolling, not cut.
        QVERIFY(intestazione->length() > vista->viewport()->width());
        QCOMPARE(vista->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    void Page3TextsGoToAndComeFromTheUserLibrary() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        ModRtf rtf;
        frmRT_311 f(p.app, rtf);
        f.Pagina(3);
        auto* p3 = dynamic_cast<frmChPag3*>(f.PaginaAttiva());
        QVERIFY(p3 != nullptr);
        // Memo 6 is bound to the library table Lib_RT_Sis_Gen.
        QCOMPARE(ArchivioMemo(6), QStringLiteral("Lib_RT_Sis_Gen"));
        const QString testo = QStringLiteral("Caldaia a condensazione con bruciatore modulante");
        p3->txtMemo[6]->setPlainText(testo);
        // "S" stores the memo's text in that table of the user library, reached through
        // app.conLib.
        p3->ArchivioMemo(6, QStringLiteral("S"));
        QVERIFY(p.ui.mostrato(QStringLiteral("Dati salvati in archivio")));
        // The text is bound as a parameter, and exactly one row with it must exist after saving.
        QCOMPARE(db::LeggiNumero(p.app.conLib, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM Lib_RT_Sis_Gen WHERE Descrizione=?"), {testo})), 1.0);
        // Taken back where the cursor is, in place of the selection.
        p3->txtMemo[6]->setPlainText(QStringLiteral("Generatore: XX."));
        // "Generatore: " is 12 characters, so positions 12 to 14 select "XX".
        QTextCursor c = p3->txtMemo[6]->textCursor();
        c.setPosition(12);
        c.setPosition(14, QTextCursor::KeepAnchor);
        p3->txtMemo[6]->setTextCursor(c);
        // The archive chooser is handled by selecting the row whose text is the one saved and
        // confirming with OK.
        QuandoModale([&](QWidget* w) {
            auto* arch = dynamic_cast<frmSRTArch*>(w);
            if (!arch) return;
            for (int r = 0; r < arch->lvwForm->ContaElementi(); ++r)
                if (arch->lvwForm->Testo(r) == testo) arch->lvwForm->SelezionaElemento(r);
            arch->cmdOK->click();
        });
        // "D" takes the chosen text into the memo, replacing "XX" and keeping the "." that
        // follows.
        p3->ArchivioMemo(6, QStringLiteral("D"));
        QCOMPARE(p3->txtMemo[6]->toPlainText(), QStringLiteral("Generatore: ") + testo + QStringLiteral("."));
        // Text taken from the archive marks the page as edited.
        QVERIFY(p3->Updated());
    }

    void ProfessionalsGoToAndComeFromThePersonalDataArchive() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        namespace c = CampiTecnico;
        // Counts the professionals in the user library, which is not emptied between tests.
        auto contaArchivio = [&p] {
            return db::LeggiNumero(p.app.conLib, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM Lib_RT_Professionisti")));
        };
        // The count taken beforehand lets the check at 437 ignore rows the library already held.
        const double prima = contaArchivio();
        {
            // Opened directly with no list, for the 'CR_Certif' role. OpType must be set before
            // OpenItem.
            frmSRTTecnico e(p.app, nullptr, QStringLiteral("CR_Certif"));
            e.OpType = OpNuovo;
            e.OpenItem();
            Compila(&e, {{c::Titolo, QStringLiteral("Arch.")}, {c::Cognome, QStringLiteral("Neri")}, {c::Nome, QStringLiteral("Paola")},
                         {c::Albo, QStringLiteral("Architetti")}, {c::Provincia, QStringLiteral("Roma")}, {c::Numero, QStringLiteral("42")},
                         {c::Tel, QStringLiteral("06 111")}, {c::LuogoN, QStringLiteral("Roma")}, {c::DataN, QStringLiteral("15/03/1975")}});
            // The first "S" adds a row to the archive.
            e.Archivio(QStringLiteral("S"));
            QVERIFY(p.ui.mostrato(QStringLiteral("Dati salvati in archivio")));
            // The same six identity fields in other letter case update the row.
            Compila(&e, {{c::Cognome, QStringLiteral("NERI")}, {c::Tel, QStringLiteral("06 222")}});
            e.Archivio(QStringLiteral("S"));
            QVERIFY(p.ui.mostrato(QStringLiteral("Dati aggiornati in archivio")));
            // The two saves add a single row: the second updated it.
            QCOMPARE(contaArchivio(), prima + 1);
        }
        // A fresh empty editor, so every field shown next comes from the archive.
        frmSRTTecnico e(p.app, nullptr, QStringLiteral("CR_Certif"));
        e.OpType = OpNuovo;
        e.OpenItem();
        int colonne = 0;
        QuandoModale([&](QWidget* w) {
            auto* arch = dynamic_cast<frmSRTArch*>(w);
            if (!arch) return;
            // The archive chooser lists 16 columns; column 1 holds the surname as last saved,
            // "NERI".
            colonne = arch->lvwForm->ContaColonne();
            for (int r = 0; r < arch->lvwForm->ContaElementi(); ++r)
                if (arch->lvwForm->Valore(r, 1).toString() == QLatin1String("NERI")) arch->lvwForm->SelezionaElemento(r);
            arch->cmdOK->click();
        });
        // "D" loads the chosen archive row into the editor's fields.
        e.Archivio(QStringLiteral("D"));
        QCOMPARE(colonne, 16);
        // The fields loaded show the second save's surname and telephone together with the first
        // save's title, number and birth date.
        QCOMPARE(e.txtForm[c::Titolo]->Text() + QLatin1Char('|') + e.txtForm[c::Cognome]->Text() + QLatin1Char('|') +
                     e.txtForm[c::Numero]->Text() + QLatin1Char('|') + e.txtForm[c::Tel]->Text() + QLatin1Char('|') +
                     e.txtForm[c::DataN]->Text(),
                 QStringLiteral("Arch.|NERI|42|06 222|15/03/1975"));
        // The birthplace taken from the archive finds its cadastral code again (Rome: H501).
        QCOMPARE(e.txtCF->Text(), QStringLiteral("H501"));
    }

    void FiscalCodeFromTheBirthplaceOfTheClimateArchive() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        namespace c = CampiTecnico;
        frmSRTTecnico e(p.app, nullptr, QStringLiteral("CR_Certif"));
        e.OpType = OpNuovo;
        e.OpenItem();
        // The certifier's editor shows section 0.
        QVERIFY(!e.fraSez[0]->isHidden());
        QCOMPARE(e.windowTitle(), QStringLiteral("Inserimento nuovo soggetto certificatore"));
        Compila(&e, {{c::Cognome, QStringLiteral("D'Amico")}, {c::Nome, QStringLiteral("Anna")},
                     {c::DataN, QStringLiteral("05/07/1990")}, {c::LuogoN, QStringLiteral("Paese che non c'è")}});
        // AggiornaLuogo looks up the birthplace typed. With a name the archive lacks,
        // CalcolaCodice reports that the municipality was not found.
        e.AggiornaLuogo();
        e.CalcolaCodice();
        QVERIFY(p.ui.mostrato(QStringLiteral("Comune di nascita non trovato")));
        // A name with an apostrophe is looked up as typed.
        e.txtForm[c::LuogoN]->SetText(QStringLiteral("Sant'Agata de' Goti"));
        e.AggiornaLuogo();
        // Once the name is found, its code is shown in txtCF.
        QCOMPARE(e.txtCF->Text(), QStringLiteral("I197"));
        // A partial name opens the field's drop-down list with at least one match; ChiudiLista
        // closes it again.
        e.txtForm[c::LuogoN]->SetText(QStringLiteral("SANT'AGATA"));
        QVERIFY(e.txtForm[c::LuogoN]->ApriLista());
        QVERIFY(e.txtForm[c::LuogoN]->ContaRighe() >= 1);
        e.txtForm[c::LuogoN]->ChiudiLista();
        e.txtForm[c::LuogoN]->SetText(QStringLiteral("Roma"));
        e.AggiornaLuogo();
        QCOMPARE(e.txtCF->Text(), QStringLiteral("H501"));
        // 31 February is rejected before any code is computed.
        e.txtForm[c::DataN]->SetText(QStringLiteral("31/02/1990"));
        e.CalcolaCodice();
        QVERIFY(p.ui.mostrato(QStringLiteral("Data di nascita non corretta")));
        e.txtForm[c::DataN]->SetText(QStringLiteral("05/07/1990"));
        // No is set as the answer to the question the next CalcolaCodice asks; the code is written
        // all the same.
        p.ui.rispondi(ui::No);
        e.CalcolaCodice();
        QCOMPARE(e.txtForm[c::CF]->Text(), QStringLiteral("DMCNNA90L45H501P"));  // worked out in CodiceFiscaleTest
        // SaveItem stores the new row under the editor's role, 'CR_Certif'.
        QVERIFY(e.SaveItem());
        QCOMPARE(Testo(p, QStringLiteral("SELECT LuogoN || '|' || CF FROM RT_Profess WHERE TipoProf='CR_Certif'")),
                 QStringLiteral("ROMA|DMCNNA90L45H501P"));  // the archive's spelling of the chosen municipality
        // Marks the editor unchanged before it goes out of scope at the end of the test.
        e.SetUpdated(false);
    }
};

// QTEST_MAIN supplies main and runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(PagineGeneraliQTest)
#include "PagineGeneraliQTest.moc"
