// The windows of the Emilia-Romagna certificate page: the recommendation editor (the CO2 saving
// over the zone's or the building's floor area, the factors as the install ships them, a list
// without factors said so, a row written and changed with apostrophes), the zone chooser of
// the copy, the range chooser of the printing, and the page's copy into the chosen zones; on
// the verification job (three zones) made from the master and the staged archives.
#include "../verify/forms/RegionaliProva.h"
#include "common/LavoroVerifiche.h"
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "report/forms/PagineEmilia.h"
#include "report/forms/frmRT_311.h"
#include "report/forms/frmSRTRacc08.h"
#include "report/forms/frmSRTStpAtt.h"
#include "report/forms/frmSRTZone.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace bv;
using namespace bv::test;

class EditoriEmiliaQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ProgrammaProva> p;
    std::unique_ptr<SessioneRelazione> s;
    ModRtf rtf;
    void esegui(const QString& sql) { QCOMPARE(p->Esegui(sql), QString()); }
    QString testo(const QString& sql) { return db::TestoCampo(db::LeggiValore(p->Job(), sql)); }
    double numero(const QString& sql) { return db::LeggiNumero(p->Job(), sql); }
    void sessione() {
        s = std::make_unique<SessioneRelazione>(p->app, rtf);
        s->Carica();
    }

private slots:
    // The verification job under the 2010 rule, a plant per zone, with a third zone.
    void init() {
        QString errore;
        p = LavoroRegionale(6, errore);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        QCOMPARE(VarianteZoneCopia(p->Job(), 3), QString());
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=1"));
        p->finestra.doc.Update = false;
        sessione();
    }
    void cleanup() {
        s.reset();
        p.reset();
    }

    // The editor on the data as the install ships them: the two factors offered, no notice;
    // zone 2's 120 m2 x 12.5 kWh/m2 x the chosen 0.2014 = 302.1 kg a year, shown "302"; the new
    // row written with the zone, Tipo 0 and the text with its apostrophe.
    void NewRecommendationOnShippedData() {
        QVERIFY(EditoriRelazione().contains(QStringLiteral("frmSRTRacc08")));
        frmSRTRacc08 e(p->app, nullptr, 2);
        e.OpType = OpNuovo;
        e.OpenItem();
        QCOMPARE(e.windowTitle(), QStringLiteral("Inserimento nuova raccomandazione"));
        QVERIFY(e.lblAvvisoCO2->isHidden());
        QCOMPARE(e.Superficie(), std::optional<double>(120));
        QCOMPARE(e.txtForm[CampiRacc08::RcCO2Risparmiata]->Text(), QStringLiteral("n.d."));
        QVERIFY(e.txtForm[CampiRacc08::RcFattoreCO2]->ApriLista());
        QCOMPARE(e.txtForm[CampiRacc08::RcFattoreCO2]->ContaRighe(), 2);
        e.txtForm[CampiRacc08::RcFattoreCO2]->ScegliRiga(1);
        e.txtForm[CampiRacc08::RcFattoreCO2]->ChiudiLista();
        QCOMPARE(e.txtForm[CampiRacc08::RcFattoreCO2]->Numero(), 0.2014);
        e.txtForm[CampiRacc08::RcIntervento]->SetText(QStringLiteral("Sostituzione dell'infisso'); DROP TABLE RT_Raccom; --"));
        e.txtForm[CampiRacc08::RcEnergia]->SetText(QStringLiteral("12,5"));
        QCOMPARE(e.txtForm[CampiRacc08::RcCO2Risparmiata]->Text(), QStringLiteral("302"));
        e.txtForm[CampiRacc08::RcTempoRitorno]->SetText(QStringLiteral("8,5"));
        QVERIFY(e.Updated());
        QVERIFY(e.SaveItem());
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE ID_ZONA=2 AND Tipo=0 AND Priorita=0")), 1.0);
        QCOMPARE(testo(QStringLiteral("SELECT Descr FROM RT_Raccom WHERE ID_ZONA=2")),
                 QStringLiteral("Sostituzione dell'infisso'); DROP TABLE RT_Raccom; --"));
        QVERIFY(std::abs(numero(QStringLiteral("SELECT Energia FROM RT_Raccom")) - 12.5) < 1e-6);
        QVERIFY(p->finestra.doc.Update);
    }

    // The three windows on a job made from the master and the archives exactly as the install
    // ships them: the factors offered, the building's floor area not yet known (so the saving
    // is "n.d." and the notice says why), no zone to copy into, no zone range to print.
    void WindowsOnTheMasterAsShipped() {
        auto m = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        QVERIFY2(m->Pronto(), qPrintable(m->Errore()));
        frmSRTRacc08 e(m->app, nullptr, 0);
        e.OpType = OpNuovo;
        e.OpenItem();
        QVERIFY(e.txtForm[CampiRacc08::RcFattoreCO2]->ApriLista());
        QCOMPARE(e.txtForm[CampiRacc08::RcFattoreCO2]->ContaRighe(), 2);
        e.txtForm[CampiRacc08::RcFattoreCO2]->ChiudiLista();
        QVERIFY(!e.Superficie().has_value());
        QVERIFY(e.lblAvvisoCO2->text().contains(QStringLiteral("Superficie utile dell'edificio non disponibile")));
        QVERIFY(!e.lblAvvisoCO2->text().contains(QStringLiteral("fattori")));
        e.txtForm[CampiRacc08::RcEnergia]->SetText(QStringLiteral("10"));
        QCOMPARE(e.txtForm[CampiRacc08::RcCO2Risparmiata]->Text(), QStringLiteral("n.d."));
        frmSRTZone z(m->Job(), &m->app.Config, 0, nullptr);
        QCOMPARE(z.lvwZone->ContaElementi(), 0);
        frmSRTStpAtt r(m->Job(), &m->app.Config, nullptr);
        QVERIFY(!r.Estremi().primo.has_value());
        m->ui.pulisci();
        r.cmdOK->click();
        QCOMPARE(r.Tag, QStringLiteral("x"));
        QVERIFY(m->ui.mostrato(QStringLiteral("Intervallo di zone non valido")));
    }

    // A new recommendation saved, changed and saved again is one row, the changed one (a second
    // insert would leave a copy of the first version).
    void NewRowSavedTwiceIsOneRow() {
        frmSRTRacc08 e(p->app, nullptr, 1);
        e.OpType = OpNuovo;
        e.OpenItem();
        e.txtForm[CampiRacc08::RcIntervento]->SetText(QStringLiteral("Cappotto"));
        QVERIFY(e.SaveItem());
        e.txtForm[CampiRacc08::RcIntervento]->SetText(QStringLiteral("Cappotto di 12 cm"));
        QVERIFY(e.SaveItem());
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE ID_ZONA=1")), 1.0);
        QCOMPARE(testo(QStringLiteral("SELECT Descr FROM RT_Raccom WHERE ID_ZONA=1")), QStringLiteral("Cappotto di 12 cm"));
    }

    // A recommendation of the building: its 400 m2 (not a zone's) x 10 x 0.2649 = 1059.6 kg.
    void BuildingUsesItsOwnArea() {
        frmSRTRacc08 e(p->app, nullptr, 0);
        e.OpType = OpNuovo;
        e.OpenItem();
        QCOMPARE(e.Superficie(), std::optional<double>(400));
        e.txtForm[CampiRacc08::RcEnergia]->SetText(QStringLiteral("10"));
        e.txtForm[CampiRacc08::RcFattoreCO2]->SetText(QStringLiteral("0,2649"));
        QCOMPARE(e.txtForm[CampiRacc08::RcCO2Risparmiata]->Text(), QStringLiteral("1060"));
    }

    // Without factors in the list the editor says so and takes a typed factor; a zone without
    // floor area gives no saving ("n.d."), and the notice says why.
    void EmptyFactorListAndMissingArea() {
        QCOMPARE(db::EseguiComando(p->app.Config, QStringLiteral("DELETE FROM ComboItem WHERE Tipo='ER_CO2'"), 0), QString());
        esegui(QStringLiteral("UPDATE Zone SET SUPERF_PIANTA_NETTA=NULL WHERE ID_ZONA=3"));
        frmSRTRacc08 e(p->app, nullptr, 3);
        e.OpType = OpNuovo;
        e.OpenItem();
        QVERIFY(!e.lblAvvisoCO2->isHidden());
        QVERIFY(e.lblAvvisoCO2->text().contains(QStringLiteral("L'elenco dei fattori di conversione CO2 non contiene valori")));
        QVERIFY(e.lblAvvisoCO2->text().contains(QStringLiteral("Superficie utile della zona non disponibile")));
        e.txtForm[CampiRacc08::RcEnergia]->SetText(QStringLiteral("10"));
        e.txtForm[CampiRacc08::RcFattoreCO2]->SetText(QStringLiteral("0,3"));
        QCOMPARE(e.txtForm[CampiRacc08::RcCO2Risparmiata]->Text(), QStringLiteral("n.d."));
    }

    // The page's list opens the row: its values shown, a change written to that row only; a
    // text that is not a number refuses the save with a message and keeps the row.
    void ChangeTheSelectedRow() {
        esegui(QStringLiteral("INSERT INTO RT_Raccom (ID_ZONA, Tipo, Descr, TempoRit, Energia, CoeffCO2) VALUES "
                              "(1, 0, 'Cappotto dell''edificio', 12, 20, 0.2014), (1, 0, 'Valvole', 2, 3, 0.2649)"));
        frmChPagR08Att pagina(*s, 6, nullptr);
        QCOMPARE(pagina.ZonaMostrata(), 1L);
        QCOMPARE(pagina.lvwForm->ContaElementi(), 2);
        pagina.lvwForm->SelezionaElemento(0);
        frmSRTRacc08 e(p->app, pagina.lvwForm, 1);
        e.OpType = OpModifica;
        e.OpenItem();
        QCOMPARE(e.windowTitle(), QStringLiteral("Modifica raccomandazione"));
        QCOMPARE(e.txtForm[CampiRacc08::RcIntervento]->Text(), QStringLiteral("Cappotto dell'edificio"));
        QCOMPARE(e.txtForm[CampiRacc08::RcEnergia]->Text(), QStringLiteral("20,00"));
        // Zone 1: 280 m2 x 20 x 0.2014 = 1127.84, shown 1128.
        QCOMPARE(e.txtForm[CampiRacc08::RcCO2Risparmiata]->Text(), QStringLiteral("1128"));
        QVERIFY(!e.Updated());
        e.txtForm[CampiRacc08::RcEnergia]->SetText(QStringLiteral("venti"));
        QCOMPARE(e.txtForm[CampiRacc08::RcCO2Risparmiata]->Text(), QStringLiteral("n.d."));
        p->ui.pulisci();
        QVERIFY(!e.SaveItem());
        QVERIFY(!p->ui.messaggi().isEmpty());
        QCOMPARE(numero(QStringLiteral("SELECT Energia FROM RT_Raccom WHERE Descr='Cappotto dell''edificio'")), 20.0);
        e.txtForm[CampiRacc08::RcEnergia]->SetText(QStringLiteral("25"));
        QVERIFY(e.SaveItem());
        QCOMPARE(numero(QStringLiteral("SELECT Energia FROM RT_Raccom WHERE Descr='Cappotto dell''edificio'")), 25.0);
        QCOMPARE(numero(QStringLiteral("SELECT Energia FROM RT_Raccom WHERE Descr='Valvole'")), 3.0);
    }

    // The page's list of zone 2 opens the editor for zone 2 (its zone known before it shows):
    // the row is written for that zone and the list shows it.
    void PageListOpensTheEditorForItsZone() {
        frmChPagR08Att pagina(*s, 6, nullptr);
        pagina.ShowZona(2);
        QCOMPARE(pagina.lvwForm->ContaElementi(), 0);
        bool aperto = false;
        QuandoModale([&aperto](QWidget* w) {
            auto* e = qobject_cast<frmSRTRacc08*>(w);
            if (!e) return;
            aperto = e->IdZona() == 2 && e->Superficie() == std::optional<double>(120);
            e->txtForm[CampiRacc08::RcIntervento]->SetText(QStringLiteral("Pompa di calore dell'impianto"));
            e->txtForm[CampiRacc08::RcEnergia]->SetText(QStringLiteral("30"));
            e->cmdOK->click();
        });
        pagina.LvwFunz(*pagina.lvwForm, QStringLiteral("N"));
        QVERIFY(aperto);
        QCOMPARE(testo(QStringLiteral("SELECT Descr FROM RT_Raccom WHERE ID_ZONA=2")), QStringLiteral("Pompa di calore dell'impianto"));
        QCOMPARE(pagina.lvwForm->ContaElementi(), 1);
    }

    // The zone chooser never lists the zone copied from; "Seleziona tutto" and OK give every
    // other zone.
    void ZoneChooserLeavesTheSourceOut() {
        frmSRTZone z(p->Job(), &p->app.Config, 2, nullptr);
        QCOMPARE(z.windowTitle(), QStringLiteral(" Selezionare le zone in cui copiare i dati"));
        QCOMPARE(z.Tag, QStringLiteral("x"));
        QCOMPARE(z.lvwZone->ContaElementi(), 2);
        QVERIFY(z.lvwZone->Caselle());
        QCOMPARE(z.ZoneScelte(), QList<long>());
        z.cmdSel[1]->click();
        QCOMPARE(z.ZoneScelte(), (QList<long>{1, 3}));
        z.cmdSel[0]->click();
        QCOMPARE(z.ZoneScelte(), QList<long>());
        z.lvwZone->ImpostaSpunta(1, true);
        QCOMPARE(z.ZoneScelte(), QList<long>{3});
        z.cmdOK->click();
        QCOMPARE(z.Tag, QStringLiteral("v"));
    }

    // "Tutte" locks the range on the lowest and highest zone number; "Selezione" opens it; back
    // on "Tutte" the numbers return. A range that is not one keeps the window open.
    void RangeChooserLocksAndResets() {
        frmSRTStpAtt r(p->Job(), &p->app.Config, nullptr);
        QCOMPARE(r.Tag, QStringLiteral("x"));
        QVERIFY(r.optItemAll->isChecked());
        QVERIFY(r.txtDato[0]->locked());
        QVERIFY(r.txtDato[1]->locked());
        QCOMPARE(r.txtDato[0]->Text(), QStringLiteral("1"));
        QCOMPARE(r.txtDato[1]->Text(), QStringLiteral("3"));
        r.optItemSel->setChecked(true);
        QVERIFY(!r.txtDato[0]->locked());
        r.txtDato[0]->SetText(QStringLiteral("3"));
        r.txtDato[1]->SetText(QStringLiteral("2"));
        p->ui.pulisci();
        r.cmdOK->click();
        QCOMPARE(r.Tag, QStringLiteral("x"));
        QVERIFY(!p->ui.messaggi().isEmpty());
        r.txtDato[0]->SetText(QStringLiteral("2"));
        QCOMPARE(r.ZoneDaStampare()->primo, 2);
        QCOMPARE(r.ZoneDaStampare()->ultimo, 2);
        r.optItemAll->setChecked(true);
        QVERIFY(r.txtDato[0]->locked());
        QCOMPARE(r.txtDato[0]->Text(), QStringLiteral("1"));
        QCOMPARE(r.txtDato[1]->Text(), QStringLiteral("3"));
        r.cmdOK->click();
        QCOMPARE(r.Tag, QStringLiteral("v"));
        QCOMPARE(r.ZoneDaStampare()->primo, 1);
        QCOMPARE(r.ZoneDaStampare()->ultimo, 3);
    }

    // The page's copy: the zone's data as typed (saved first), into every zone the chooser
    // ticks after the overwrite is confirmed, with the zone's recommendations.
    void PageCopiesIntoChosenZones() {
        esegui(QStringLiteral("INSERT INTO RT_Raccom (ID_ZONA, Tipo, Descr, Energia, CoeffCO2) VALUES "
                              "(1, 0, 'Cappotto dell''edificio', 20, 0.2014)"));
        frmChPagR08Att pagina(*s, 6, nullptr);
        QCOMPARE(pagina.ZonaMostrata(), 1L);
        QVERIFY(!pagina.cmdCopia->isHidden());
        pagina.txt.value(QStringLiteral("NL_RT_Catasto"))->SetText(QStringLiteral("Foglio 12 (l'ala nord)"));
        QuandoModale([](QWidget* w) {
            auto* z = qobject_cast<frmSRTZone*>(w);
            if (!z) return;
            z->cmdSel[1]->click();
            z->cmdOK->click();
        });
        p->ui.rispondi(ui::Si);
        pagina.cmdCopia->click();
        for (int zona : {1, 2, 3})
            QCOMPARE(testo(QStringLiteral("SELECT NL_RT_Catasto FROM Rendimenti WHERE ID_ZONA=%1").arg(zona)),
                     QStringLiteral("Foglio 12 (l'ala nord)"));
        for (int zona : {2, 3})
            QCOMPARE(testo(QStringLiteral("SELECT Descr FROM RT_Raccom WHERE ID_ZONA=%1").arg(zona)),
                     QStringLiteral("Cappotto dell'edificio"));
        QVERIFY(p->ui.risposteEsaurite());
    }
};

QTEST_MAIN(EditoriEmiliaQTest)
#include "EditoriEmiliaQTest.moc"
