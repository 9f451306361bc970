// The structure editor on stored structures that cannot be computed (a layer value that is no
// number, a negative conductivity, a layer without thickness): it refuses them as the
// recalculation of the job does and for the same reason, shows no made-up zero, browsing with
// Prec./Succ. shows each structure's own results, and opening and leaving a structure without
// an edit changes nothing stored.
#include "envelope/forms/frmI21Str.h"
#include "envelope/forms/support/LavoroStrutture.h"
#include "envelope/VtiElabora.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/strati/ubvStrati.h"
#include "shell/Programma.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace bv;
using test::ListaProva;
using test::Materiale;
using test::Istantanea;
using test::Righe;
using test::Valore;

namespace {


// Everything the editor shows of a structure: every numbered field, the verdict icons and
// colour, the boxes, and the frames and labels the results switch on and off.
QStringList Schermata(const frmI21Str& f) {
    QStringList s;
    for (auto it = f.txtForm.cbegin(); it != f.txtForm.cend(); ++it)
        s << QStringLiteral("%1=%2").arg(it.key()).arg(it.value()->Text());
    for (QLabel* icona : f.imgVerifica)
        s << icona->objectName() + QLatin1Char('=') + icona->property("tag").toString() +
                 (icona->pixmap().isNull() ? QStringLiteral(" senza figura") : QStringLiteral(" con figura"));
    s << QStringLiteral("sfondo esito=%1").arg(f.txtForm[CampiStruttura::EsitoVerifica]->property("backcolor").toString());
    for (QCheckBox* c : f.chkForm) s << c->objectName() + (c->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"));
    s << QStringLiteral("condensa %1").arg(f.fraCondInt->isHidden());
    s << QStringLiteral("nessuna condensa %1").arg(f.lblNoCondensa->isHidden());
    s << QStringLiteral("motivo %1 %2").arg(f.lblClima->isHidden()).arg(f.lblClima->text());
    s << QStringLiteral("strati %1").arg(f.ctlStrati->NumeroStrati());
    return s;
}

// Hand calculation of the wall used below (the four layers of the structure tests), inside to
// outside: plaster 1600 kg/m3 15 mm (family 5), concrete 1800 kg/m3 200 mm, timber 450 kg/m3
// 50 mm, gypsum plaster 1000 kg/m3 15 mm (family 5): thickness 280 mm, areal mass
// 24 + 360 + 22.5 + 15 = 421.5 kg/m2, without the plasters 382.5 kg/m2.
constexpr double SpessoreMuro = 280.0;
constexpr double MassaMuro = 421.5;
constexpr double MassaNoIntMuro = 382.5;

} // namespace

class StruttureNonCalcolateQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::LavoroStrutture> lavoro;
    ListaProva lista;

    std::unique_ptr<frmI21Str> apri(long codice) {
        lavoro->RiempiLista(lista, QStringLiteral("M"), codice);
        auto f = lavoro->ApriStruttura(QStringLiteral("M"), OpModifica, &lista);
        QApplication::processEvents();
        return f;
    }

    long codici[6]{};

    void sql(const QString& istruzione) { QCOMPARE(db::EseguiComando(lavoro->Job(), istruzione, -1), QString()); }

    // The reason the recalculation of the job gives for a structure it does not compute.
    QString motivoRicalcolo(long codice) {
        const DatiLavoroVti dl = LeggiDatiLavoroVti(lavoro->Job());
        return VtiElaboraStruttura(lavoro->motore, false, lavoro->Job(), codice, dl, dl.Norma).Risultato.MotivoNonCalcolata;
    }

private slots:
    // Five walls: M1 a layer conductivity that is a text, M2 a layer without thickness, M3 a
    // negative conductivity with a blank inside temperature and a colour number not its own,
    // M4 a conductivity that is a text, M5 computed with a humid room (its check fails).
    void init() {
        lavoro = std::make_unique<test::LavoroStrutture>();
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        for (int n = 1; n <= 5; ++n) {
            codici[n] = lavoro->MuroQuattroStrati(QStringLiteral("Muro %1").arg(n));
            QVERIFY(codici[n] > 0);
        }
        const auto c = [this](int n) { return QString::number(codici[n]); };
        sql(QStringLiteral("UPDATE StrStrati SET Conduttivita='abc' WHERE Strato=3 AND Codice=") + c(1));
        sql(QStringLiteral("UPDATE StrStrati SET Spessore=NULL WHERE Strato=1 AND Codice=") + c(2));
        sql(QStringLiteral("UPDATE StrStrati SET Conduttivita=-1.15 WHERE Strato=2 AND Codice=") + c(3));
        sql(QStringLiteral("UPDATE StrOpache SET TempInterna=' ', dbcColor=5 WHERE Codice=") + c(3));
        sql(QStringLiteral("UPDATE StrStrati SET Conduttivita='abc' WHERE Strato=1 AND Codice=") + c(4));
        sql(QStringLiteral("UPDATE StrOpache SET UmiditaCost=90 WHERE Codice=") + c(5));
        // The job as the recalculation leaves it.
        const DatiLavoroVti dl = LeggiDatiLavoroVti(lavoro->Job());
        for (int n = 1; n <= 5; ++n)
            QVERIFY(VtiElaboraStruttura(lavoro->motore, true, lavoro->Job(), codici[n], dl, dl.Norma).Errore.isEmpty());
        lavoro->ui.pulisci();
    }
    void cleanup() { lavoro.reset(); }

    // A layer value that is no number: the grid shows no value, and the editor refuses the
    // structure as the recalculation does, for the same reason, with no U value or verdict.
    void layerValueThatIsNoNumberIsRefusedAsByTheRecalculation() {
        for (int n : {1, 4}) {
            const QString strato = n == 1 ? QStringLiteral("strato 3: conduttività") : QStringLiteral("strato 1: conduttività");
            const QString motivo = motivoRicalcolo(codici[n]);
            QVERIFY2(motivo.startsWith(QStringLiteral("dati non numerici o fuori dall'intervallo ammesso: ")), qPrintable(motivo));
            QVERIFY2(motivo.contains(strato), qPrintable(motivo));
            QVERIFY(Valore(lavoro->Job(), "SELECT Upotenza FROM StrOpache WHERE Codice=?", {qlonglong(codici[n])}).isNull());

            auto f = apri(codici[n]);
            QTableWidget* tabella = f->ctlStrati->Tabella();
            int colonna = -1;
            for (int c = 0; c < tabella->columnCount(); ++c)
                if (tabella->horizontalHeaderItem(c)->text().startsWith(QStringLiteral("Conduttività")) ||
                    tabella->horizontalHeaderItem(c)->text().startsWith(QStringLiteral("λ")))
                    colonna = c;
            QVERIFY(colonna >= 0);
            const int riga = n == 1 ? 2 : 0;
            QCOMPARE(tabella->item(riga, colonna)->text(), QString());
            QVERIFY(!tabella->item(riga == 0 ? 1 : 0, colonna)->text().isEmpty());

            QVERIFY(f->UltimoCalcolo());
            QVERIFY(f->UltimoCalcolo()->Calcolo.DatiNonValidi);
            QCOMPARE(f->UltimoCalcolo()->Calcolo.MotivoNonCalcolata, motivo);
            QVERIFY(!f->lblClima->isHidden());
            QVERIFY2(f->lblClima->text().contains(motivo), qPrintable(f->lblClima->text()));
            for (int i : {CampiStruttura::Upotenza, CampiStruttura::Uccr})
                QCOMPARE(f->txtForm[i]->Text(), QStringLiteral("n.d."));
            // The verdict as the lists read the stored row: not verifiable, for the same reason.
            QCOMPARE(f->txtForm[CampiStruttura::EsitoVerifica]->Text(), QStringLiteral("Non verificabile (") + motivo + QLatin1Char(')'));
        }
    }

    // Prec./Succ. show each structure as it shows when opened on its own.
    void browsingShowsEachStructuresOwnResults() {
        QStringList sola[6];
        for (int n : {3, 4, 5}) sola[n] = Schermata(*apri(codici[n]));
        QVERIFY(sola[5].contains(QStringLiteral("%1=NEGATIVO").arg(CampiStruttura::EsitoVerifica)));
        QVERIFY(sola[3].contains(QStringLiteral("%1=Non verificabile (%2)").arg(CampiStruttura::EsitoVerifica).arg(motivoRicalcolo(codici[3]))));

        auto f = apri(codici[3]);
        QCOMPARE(Schermata(*f), sola[3]);
        for (auto [comando, n] : {std::pair{"Next", 4}, {"Next", 5}, {"Prev", 4}, {"Prev", 3}}) {
            f->Pulsante(QString::fromLatin1(comando))->trigger();
            QCOMPARE(static_cast<long>(f->txtForm[CampiStruttura::Codice]->Numero()), codici[n]);
            QVERIFY2(!f->Updated(), comando);
            const QStringList vista = Schermata(*f);
            for (qsizetype i = 0; i < vista.size(); ++i)
                QVERIFY2(vista[i] == sola[n][i], qPrintable(QStringLiteral("M%1 (%2): %3 / %4").arg(n).arg(QLatin1String(comando), vista[i], sola[n][i])));
        }
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Domanda).size(), 0);
    }

    // Opening a structure and leaving it without an edit: nothing is changed, so nothing is
    // asked or written; Annulla stays disabled.
    void openingAndLeavingChangesNothing() {
        const QList<QVariantList> prima = Istantanea(lavoro->Job());
        for (int n = 1; n <= 5; ++n) {
            auto f = apri(codici[n]);
            QVERIFY2(!f->Updated(), qPrintable(QString::number(n)));
            QVERIFY(!f->Pulsante(QStringLiteral("Cancel"))->isEnabled());
            // The results tab and back compute again and change nothing either.
            f->tabMain->setCurrentIndex(SchedeStruttura::Risultati);
            f->tabMain->setCurrentIndex(SchedeStruttura::DatiGenerali);
            QVERIFY2(!f->Updated(), qPrintable(QString::number(n)));
            lavoro->ui.rispondi(ui::Si);
            f->Pulsante(QStringLiteral("Exit"))->trigger();
            QVERIFY(!f->isVisible());
            QCOMPARE(Istantanea(lavoro->Job()), prima);
        }
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Domanda).size(), 0);
    }

    // A structure refused for a negative conductivity, saved after an edit: its thickness and
    // masses, which do not depend on the conductivity, are those of its layers, as stored; the
    // U values stay not computed.
    void savingARefusedStructureKeepsThicknessAndMasses() {
        const long codice = codici[3];
        const auto numero = [&](const char* campo) {
            return Valore(lavoro->Job(), QStringLiteral("SELECT %1 FROM StrOpache WHERE Codice=?").arg(QLatin1String(campo)),
                          {qlonglong(codice)});
        };
        QCOMPARE(numero("Spessore").toDouble(), SpessoreMuro);
        auto f = apri(codice);
        QVERIFY(f->UltimoCalcolo() && f->UltimoCalcolo()->Calcolo.DatiNonValidi);
        QCOMPARE(f->txtForm[CampiStruttura::SpessoreTotale]->Numero(), SpessoreMuro);
        QCOMPARE(f->txtForm[CampiStruttura::MassaNoInt]->Numero(), 383.0); // 382.5 shown with no decimals
        f->txtDescr->setText(QStringLiteral("Muro 3 rinominato"));
        QVERIFY(f->SaveItem());
        QCOMPARE(numero("Spessore").toDouble(), SpessoreMuro);
        QVERIFY(qAbs(numero("MassaAreica").toDouble() - MassaMuro) < 1e-4);
        QVERIFY(qAbs(numero("MassaNoInt").toDouble() - MassaNoIntMuro) < 1e-4);
        for (const char* campo : {"Upotenza", "Uccr", "Uvti", "Upot_O", "Uccr_O", "Uvti_O", "YIE"})
            QVERIFY2(numero(campo).isNull(), campo);
        // The recalculation of the job keeps the same row.
        const QList<QVariantList> editore = Istantanea(lavoro->Job());
        const DatiLavoroVti dl = LeggiDatiLavoroVti(lavoro->Job());
        QVERIFY(VtiElaboraStruttura(lavoro->motore, true, lavoro->Job(), codice, dl, dl.Norma).Errore.isEmpty());
        QCOMPARE(Istantanea(lavoro->Job()), editore);
    }

    // A wall stored without an inside-humidity criterion: the editor chooses none, names it as
    // the list does, and saving an edit keeps it missing (not the class criterion).
    void aWallWithoutHumidityCriterionKeepsItMissing() {
        const long codice = codici[5];
        sql(QStringLiteral("UPDATE StrOpache SET AumentoUmid=NULL WHERE Codice=") + QString::number(codice));
        auto f = apri(codice);
        for (QRadioButton* o : f->optUmid) QVERIFY(!o->isChecked());
        QCOMPARE(f->txtForm[CampiStruttura::EsitoVerifica]->Text(),
                 QStringLiteral("Non verificabile (dati mancanti: ") + NomeCriterioUmidita + QLatin1Char(')'));
        f->txtDescr->setText(QStringLiteral("Muro 5 rinominato"));
        QVERIFY(f->SaveItem());
        QVERIFY(Valore(lavoro->Job(), "SELECT AumentoUmid FROM StrOpache WHERE Codice=?", {qlonglong(codice)}).isNull());
        QCOMPARE(Valore(lavoro->Job(), "SELECT ChkVTI FROM StrOpache WHERE Codice=?", {qlonglong(codice)}).toInt(),
                 ChkVtiSenzaUmidita);
    }

    // No zero made up: a layer without thickness shows none in the grid; a refused structure
    // shows its surface resistances as not computed, all four alike; a new structure of known
    // transmittance starts with its typed values empty.
    void noMadeUpZeros() {
        {
            auto f = apri(codici[2]);
            QTableWidget* tabella = f->ctlStrati->Tabella();
            int colonna = -1;
            for (int c = 0; c < tabella->columnCount(); ++c)
                if (tabella->horizontalHeaderItem(c)->text().startsWith(QStringLiteral("Spessore"))) colonna = c;
            QVERIFY(colonna >= 0);
            QCOMPARE(tabella->item(0, colonna)->text(), QString());
            QCOMPARE(tabella->item(1, colonna)->text(), QStringLiteral("200,0"));
        }
        {
            auto f = apri(codici[3]);
            for (int i : {CampiStruttura::ResSupInt_P, CampiStruttura::ResSupInt_C, CampiStruttura::ResSupEst_P,
                          CampiStruttura::ResSupEst_C, CampiStruttura::FattoreAttenuazione, CampiStruttura::Sfasamento})
                QCOMPARE(f->txtForm[i]->Text(), QStringLiteral("n.d."));
            // The product's admissible condensate typed: with no condensate computed there is
            // still no verdict.
            f->chkForm[CaselleStruttura::QammProdotto]->setChecked(true);
            f->txtForm[CampiStruttura::QammUtente]->SetValue(500);
            QCOMPARE(f->txtForm[CampiStruttura::EsitoVerifica]->Text(),
                     QStringLiteral("Non verificabile (") + motivoRicalcolo(codici[3]) + QLatin1Char(')'));
            for (QLabel* icona : f->imgVerifica) QVERIFY(icona->pixmap().isNull());
        }
        auto f = lavoro->ApriStruttura(QStringLiteral("M"), OpNuovo, nullptr);
        f->chkForm[CaselleStruttura::TrasmNota]->setChecked(true);
        for (int i : {CampiStruttura::Upot_O, CampiStruttura::Uccr_O, CampiStruttura::Spessore, CampiStruttura::MassaAreica,
                      CampiStruttura::YIE})
            QVERIFY2(f->txtForm[i]->Text().isEmpty(), qPrintable(f->txtForm[i]->Text()));
    }
};

QTEST_MAIN(StruttureNonCalcolateQTest)
#include "StruttureNonCalcolateQTest.moc"
