// The recommendation editor of the Piemonte certificate page (frmSRTRaccom) opened by the
// page's lists, the chooser of the zones the page's data are copied into (frmSRTZone), on the
// verification job with a third zone; and the page with its lists and pick lists on the job
// made from the master as the install ships it.
#include "common/LavoroVerifiche.h"
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/db/Dati.h"
#include "report/forms/PaginePiemonte.h"
#include "report/forms/frmRT_311.h"
#include "report/forms/frmSRTRaccom.h"
#include "report/forms/frmSRTZone.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace bv;
using namespace bv::test;

class frmSRTRaccomQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ProgrammaProva> p;
    std::unique_ptr<SessioneRelazione> s;
    ModRtf rtf;
    void esegui(const QString& sql) { QCOMPARE(p->Esegui(sql), QString()); }
    double numero(const QString& sql) { return db::LeggiNumero(p->Job(), sql); }
    QVariant valore(const QString& sql) { return db::LeggiValore(p->Job(), db::Istruzione(sql)); }
    void sessione() {
        s = std::make_unique<SessioneRelazione>(p->app, rtf);
        s->Carica();
    }
    // Runs the editor that the list's command opens; azione gets it.
    void conEditore(frmChPagR01Att& f, int lista, const QString& lettera, std::function<void(frmSRTRaccom&)> azione) {
        bool visto = false;
        QuandoModale([&](QWidget* w) {
            auto* e = dynamic_cast<frmSRTRaccom*>(w);
            if (!e) {
                w->close();
                return;
            }
            visto = true;
            azione(*e);
            if (e->isVisible()) e->cmdAnnulla->click();
        });
        f.LvwFunz(*f.lvwForm[lista], lettera);
        QVERIFY(visto);
    }

private slots:
    // The verification job in Turin under the 2009 rule, a plant per zone, three zones.
    void init() {
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        QCOMPARE(ScriviLavoroVerifiche(p->Job()), QString());
        QCOMPARE(VarianteZoneCopia(p->Job(), 3), QString());
        esegui(QStringLiteral("UPDATE Calcoli SET NormaL=5, RENDIMENTI_PER=1"));
        esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='TORINO', Provincia='TO'"));
        p->finestra.doc.Update = false;
        sessione();
    }
    void cleanup() {
        s.reset();
        p.reset();
    }

    // A stored priority 1 is listed "M" and opens with "MEDIA"; the change is written to the
    // row of its key, apostrophes as data, and the list shows it.
    void ChangeOfARecommendation() {
        esegui(QStringLiteral("INSERT INTO RT_Raccom (ID_ZONA,Tipo,Descr,TempoRit,Priorita) VALUES "
                              "(1,0,'Cappotto dell''ala',8,1),(2,0,'Altra zona',NULL,0)"));
        frmChPagR01Att f(*s, nullptr);
        QCOMPARE(f.ZonaMostrata(), 1L);
        QCOMPARE(f.lvwForm[0]->ContaElementi(), 1);
        QCOMPARE(ctrl::ValoreColonna(QStringLiteral("Prior"), *f.lvwForm[0], 0).toString(), QStringLiteral("M"));
        f.lvwForm[0]->SelezionaElemento(0);
        conEditore(f, 0, QStringLiteral("M"), [&](frmSRTRaccom& e) {
            QCOMPARE(e.windowTitle(), QStringLiteral("Modifica raccomandazione"));
            QCOMPARE(e.txtIntervento->Text(), QStringLiteral("Cappotto dell'ala"));
            QCOMPARE(e.txtTempo->Value().toDouble(), 8.0);
            QVERIFY(e.optForm[1]->isChecked());
            QCOMPARE(e.optForm[1]->text(), QStringLiteral("MEDIA"));
            QVERIFY(!e.Updated());
            e.txtIntervento->SetText(QStringLiteral("Cappotto dell'ala nord'; DELETE FROM Zone; --"));
            e.optForm[2]->setChecked(true);
            QVERIFY(e.Updated());
            e.cmdOK->click();
            QVERIFY(!e.isVisible());
        });
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zone")), 3.0);
        QCOMPARE(valore(QStringLiteral("SELECT Descr FROM RT_Raccom WHERE ID_ZONA=1")).toString(),
                 QStringLiteral("Cappotto dell'ala nord'; DELETE FROM Zone; --"));
        QCOMPARE(numero(QStringLiteral("SELECT Priorita FROM RT_Raccom WHERE ID_ZONA=1")), 2.0);
        QCOMPARE(numero(QStringLiteral("SELECT TempoRit FROM RT_Raccom WHERE ID_ZONA=1")), 8.0);
        QCOMPARE(valore(QStringLiteral("SELECT Descr FROM RT_Raccom WHERE ID_ZONA=2")).toString(), QStringLiteral("Altra zona"));
        QCOMPARE(f.lvwForm[0]->ContaElementi(), 1);
        QCOMPARE(ctrl::ValoreColonna(QStringLiteral("Prior"), *f.lvwForm[0], 0).toString(), QStringLiteral("B"));
        QVERIFY(p->finestra.doc.Update);
    }

    // A new plant recommendation goes to the zone shown, "ALTA" unless chosen otherwise.
    void NewRecommendationOfTheZoneShown() {
        frmChPagR01Att f(*s, nullptr);
        f.ShowZona(2);
        conEditore(f, 1, QStringLiteral("N"), [&](frmSRTRaccom& e) {
            QCOMPARE(e.windowTitle(), QStringLiteral("Inserimento nuova raccomandazione"));
            QVERIFY(e.optForm[0]->isChecked());
            QCOMPARE(e.Tipo(), 1);
            QCOMPARE(e.IdZona(), 2L);
            e.txtIntervento->SetText(QStringLiteral("Valvole termostatiche sull'impianto"));
            e.txtTempo->SetValue(4.5);
            e.cmdOK->click();
        });
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RT_Raccom")), 1.0);
        QCOMPARE(numero(QStringLiteral("SELECT ID_ZONA FROM RT_Raccom")), 2.0);
        QCOMPARE(numero(QStringLiteral("SELECT Tipo FROM RT_Raccom")), 1.0);
        QCOMPARE(numero(QStringLiteral("SELECT Priorita FROM RT_Raccom")), 0.0);
        QCOMPARE(numero(QStringLiteral("SELECT TempoRit FROM RT_Raccom")), 4.5);
        QCOMPARE(f.lvwForm[1]->ContaElementi(), 1);
        QCOMPARE(f.lvwForm[0]->ContaElementi(), 0);
        // Confirmed without a change, a new editor writes nothing.
        conEditore(f, 1, QStringLiteral("N"), [&](frmSRTRaccom& e) { e.cmdOK->click(); });
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RT_Raccom")), 1.0);
    }

    // A payback time below 0 is refused with a message and the editor stays open; "&Annulla"
    // then leaves the job as it was.
    void RefusedSaveKeepsTheEditorOpen() {
        frmChPagR01Att f(*s, nullptr);
        conEditore(f, 0, QStringLiteral("N"), [&](frmSRTRaccom& e) {
            e.txtIntervento->SetText(QStringLiteral("Cappotto"));
            e.txtTempo->SetValue(-2.0);
            e.cmdOK->click();
            QVERIFY(e.isVisible());
            e.cmdAnnulla->click();
            QVERIFY(!e.isVisible());
        });
        QVERIFY2(!p->ui.messaggi().filter(QStringLiteral("Il tempo di ritorno non può essere negativo.")).isEmpty(),
                 qPrintable(p->ui.messaggi().join(u'|')));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RT_Raccom")), 0.0);
    }

    // The copy to other zones goes only to the zones ticked in the chooser, which does not
    // offer the zone shown (the copy went to every zone, unasked).
    void CopyGoesToTheChosenZones() {
        esegui(QStringLiteral("INSERT INTO RT_Raccom (ID_ZONA,Tipo,Descr,Priorita) VALUES (1,0,'Cappotto',1),(2,1,'Vecchia',0)"));
        frmChPagR01Att f(*s, nullptr);
        f.txt.value(QStringLiteral("NL_RT_Catasto"))->SetText(QStringLiteral("F. 9, part. 12"));
        bool visto = false;
        QuandoModale([&](QWidget* w) {
            auto* z = dynamic_cast<frmSRTZone*>(w);
            if (!z) {
                w->close();
                return;
            }
            visto = true;
            QCOMPARE(z->windowTitle(), QStringLiteral(" Selezionare le zone in cui copiare i dati"));
            QCOMPARE(z->lvwZone->ContaElementi(), 2);
            // Every row's box is in a column the user sees.
            {
                const QAbstractItemModel* m = z->lvwZone->VistaDettagli()->model();
                int casella = -1;
                for (int c = 0; c < m->columnCount(); ++c)
                    if (m->data(m->index(0, c), Qt::CheckStateRole).isValid()) casella = c;
                QVERIFY(casella >= 0);
                QVERIFY(!z->lvwZone->VistaDettagli()->isColumnHidden(casella));
            }
            z->Seleziona(true);
            QCOMPARE(z->ZoneScelte(), (QList<long>{2, 3}));
            z->Seleziona(false);
            QVERIFY(z->ZoneScelte().isEmpty());
            for (int r = 0; r < z->lvwZone->ContaElementi(); ++r)
                if (z->lvwZone->ChiaviRecord(r).value(0).toLongLong() == 3) z->lvwZone->ImpostaSpunta(r, true);
            z->cmdOK->click();
        });
        p->ui.rispondi(ui::Si);
        f.cmdForm[0]->click();
        QVERIFY(visto);
        QCOMPARE(valore(QStringLiteral("SELECT NL_RT_Catasto FROM Rendimenti WHERE ID_ZONA=3")).toString(),
                 QStringLiteral("F. 9, part. 12"));
        QVERIFY(valore(QStringLiteral("SELECT NL_RT_Catasto FROM Rendimenti WHERE ID_ZONA=2")).toString() != QStringLiteral("F. 9, part. 12"));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE ID_ZONA=3 AND Descr='Cappotto' AND Priorita=1")), 1.0);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE ID_ZONA=2 AND Descr='Vecchia'")), 1.0);
        // Cancelled, nothing is copied and nothing asked.
        f.txt.value(QStringLiteral("NL_RT_Catasto"))->SetText(QStringLiteral("F. 10"));
        QuandoModale([](QWidget* w) {
            if (auto* z = dynamic_cast<frmSRTZone*>(w)) z->cmdAnnulla->click();
            else w->close();
        });
        const int domande = p->ui.messaggi().size();
        f.cmdForm[0]->click();
        QCOMPARE(p->ui.messaggi().size(), domande);
        QCOMPARE(valore(QStringLiteral("SELECT NL_RT_Catasto FROM Rendimenti WHERE ID_ZONA=3")).toString(),
                 QStringLiteral("F. 9, part. 12"));
    }

    // The job made from the master as the install ships it, under each Piemonte rule: page 11
    // shows its three pick lists and the heat-pump list (shipped empty: a typed value is
    // taken), the recommendation lists with the columns of their layout, and a recommendation
    // entered through the editor is listed.
    void OnTheInstalledMaster() {
        s.reset();
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='TORINO', Provincia='TO'"));
        for (int n : {3, 5, 7}) {
            esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(n));
            frmRT_311 w(p->app, rtf);
            w.Pagina(11);
            auto* f = dynamic_cast<frmChPagR01Att*>(w.PaginaAttiva());
            QVERIFY(f != nullptr);
            for (const char* k : {"NL_CR_TipoEd", "NL_RT_Motivo", "NL_RT_Obblighi"}) {
                QComboBox* c = f->cbo.value(QString::fromLatin1(k));
                QVERIFY2(c != nullptr, k);
                // Only the blank line that clears the field: the list is shipped empty.
                QCOMPARE(c->count(), 1);
                QCOMPARE(c->itemText(0), QString());
                QVERIFY(c->isEditable());
            }
            QCOMPARE(f->cboPompa->count(), 0);
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(f->lvwForm[i]->ContaColonne(), 4);
                QCOMPARE(f->lvwForm[i]->InfoColonna(1).chiave, QStringLiteral("Descr"));
            }
            const long zona = f->ZonaMostrata();
            conEditore(*f, 0, QStringLiteral("N"), [&](frmSRTRaccom& e) {
                // The intervention field shows a sentence, not a word.
                QVERIFY(e.txtIntervento->width() >= e.txtIntervento->fontMetrics().horizontalAdvance(QString(50, u'x')));
                e.txtIntervento->SetText(QStringLiteral("Isolamento dell'ultimo solaio"));
                e.optForm[1]->setChecked(true);
                e.cmdOK->click();
            });
            QCOMPARE(f->lvwForm[0]->ContaElementi(), 1);
            QCOMPARE(ctrl::ValoreColonna(QStringLiteral("Descr"), *f->lvwForm[0], 0).toString(),
                     QStringLiteral("Isolamento dell'ultimo solaio"));
            QCOMPARE(ctrl::ValoreColonna(QStringLiteral("Prior"), *f->lvwForm[0], 0).toString(), QStringLiteral("M"));
            QCOMPARE(numero(QStringLiteral("SELECT ID_ZONA FROM RT_Raccom")), static_cast<double>(zona));
            esegui(QStringLiteral("DELETE FROM RT_Raccom"));
        }
        QVERIFY2(p->ui.messaggi().filter(QStringLiteral("Errore")).isEmpty(), qPrintable(p->ui.messaggi().join(u'|')));
    }
};

QTEST_MAIN(frmSRTRaccomQTest)
#include "frmSRTRaccomQTest.moc"
