// The Piemonte pages 10 of the report window on the verification job (tests/common/
// LavoroVerifiche.h) in Turin: the 2007 page (its values and five verdicts) and the 2009 page
// (ten verdicts, the code precedence), each verdict the one the verification window gives for
// the same row; missing values, a zone without results, typed zone numbers, one plant for the
// building; and both pages on the job made from the master as the install ships it.
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "platform/db/Dati.h"
#include "report/forms/PaginePiemonte.h"
#include "report/forms/frmRT_311.h"
#include "verify/DatiVerifica.h"
#include "verify/RegolePiemonte.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace bv;
using namespace bv::test;

class PaginePiemonteQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ProgrammaProva> p;
    std::unique_ptr<SessioneRelazione> s;
    ModRtf rtf;
    void esegui(const QString& sql) { QCOMPARE(p->Esegui(sql), QString()); }
    double numero(const QString& sql) { return db::LeggiNumero(p->Job(), sql); }
    void sessione() {
        s = std::make_unique<SessioneRelazione>(p->app, rtf);
        s->Carica();
    }
    void norma(int n) {
        esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(n));
        sessione();
    }
    // The texts of the page's boxes, "-" for a box the page has not.
    static QStringList Semafori(const PaginaVerifichePiem& f) {
        QStringList t;
        for (int i = 0; i < BoxPiemPagina10Max; ++i) t << (f.txtSem(i) ? f.txtSem(i)->text() : QStringLiteral("-"));
        return t;
    }

private slots:
    // The verification job in Turin, a plant per zone. Zone 1 (E.1 (1), 1000 m3, 280 m2, zone E
    // 2404 degree days, Pn 24 kW, national intervention 1): 8400 MJ of heating need in each of
    // six months, 1008 MJ of summer need in June to August, 600 of its 1000 MJ a month of hot
    // water renewable.
    void init() {
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.archivi = false, .lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        QCOMPARE(ScriviLavoroVerifiche(p->Job()), QString());
        esegui(QStringLiteral("UPDATE Calcoli SET NormaL=3, RENDIMENTI_PER=1"));
        esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='TORINO', Provincia='TO'"));
        esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QH=CASE WHEN MESE IN (1, 2, 3, 10, 11, 12) THEN 8400 ELSE 0 END, "
                              "QpAcs=600 WHERE ID_ZONA=1"));
        esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET eQh=1008, eGIORNO=30 WHERE ID_ZONA=1 AND MESE IN (6, 7, 8)"));
        p->finestra.doc.Update = false;
        sessione();
    }
    void cleanup() {
        s.reset();
        p.reset();
    }

    // 2007, zone 1, intervention 1 requires 1, 2, 3, 5, 6:
    //   heating need 50400 MJ / 3.6 / 280 m2 = 50.00 kWh/m2 against 65 (1000 m3, degree days
    //   held to 3000): positive;
    //   windows: F1 (U 1.9) within 2.2: positive;
    //   opaque (first limits, intervention 1): the door M4 (U 1.8) above 0.35: negative;
    //   surface mass: M1 225 kg/m2 below 230 (sunniest month above 145 W/m2): negative;
    //   hot water: 12 x 600 = 7200 MJ renewable, 60 % of 12 x 1000 = 7200 MJ: the share 60 %
    //   reaches 60 %: positive, as the verification window judges it (the values are equal).
    void Rule2007Zone1ByHand() {
        frmChPagR01 f(*s, nullptr);
        QVERIFY(!f.Regola09());
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(),
                 QStringLiteral("VERIFICHE SECONDO D.C.R. 11.01.2007, N. 98-1247"));
        QCOMPARE(f.LinkTopic(), QStringLiteral("52"));
        QCOMPARE(f.lblDescr->text(), QStringLiteral("Zona"));
        QCOMPARE(f.ZonaMostrata(), 1L);
        QCOMPARE(f.txtForm(CampiPaginaR01::Descrizione)->text(), QStringLiteral("Appartamenti dell'ala nord"));
        QCOMPARE(f.txtForm(CampiPaginaR01::TipoGeneratore)->text(), QStringLiteral("Caldaia a condensazione"));
        QCOMPARE(f.txtForm(CampiPaginaR01::TipoIntervento)->text(), Piem_Intervento(1));
        QCOMPARE(f.txtForm(CampiPaginaR01::EPProgetto)->text(), QStringLiteral("50,00"));
        QCOMPARE(f.txtForm(CampiPaginaR01::LimiteEP)->text(), QStringLiteral("65,00"));
        QCOMPARE(f.txtForm(CampiPaginaR01::AcsRinnovabile)->text(), QStringLiteral("7.200"));
        QCOMPARE(f.txtForm(CampiPaginaR01::AcsMinimo)->text(), QStringLiteral("7.200"));
        QCOMPARE(Semafori(f), (QStringList{"Negativa", "Positiva", "-", "Negativa", "Positiva", "-", "-", "Positiva", "-", "-"}));
        QCOMPARE(f.txtSem(P10Fabbisogno)->palette().color(QPalette::Base), QColor(0, 255, 0));
        QCOMPARE(f.txtSem(P10Opache)->palette().color(QPalette::Base), QColor(255, 0, 0));
        QVERIFY(f.fraVer[P10Fabbisogno]->isEnabled());
        QVERIFY(f.picTip[0]->toolTip().contains(QStringLiteral("pari al 60%")));
        QVERIFY(!f.Updated());
        QVERIFY(f.SaveItem());
        QVERIFY(!p->finestra.doc.Update);  // nothing was written
    }

    // Each box is the verdict of the verification window's row (the same load), for both rules.
    void PageAndWindowAgree() {
        for (int n : {3, 5}) {
            norma(n);
            esegui(QStringLiteral("UPDATE Rendimenti SET NL_Appl=2 WHERE ID_ZONA=1"));
            DatiVerifica d;
            const StatoPiemonte st = Piem_CaricaVerificheLavoro(1, n, p->Job(), d);
            const std::vector<RigaPiem> righe = Piem_Righe(d, st);
            PaginaVerifichePiem* f = n == 3 ? static_cast<PaginaVerifichePiem*>(new frmChPagR01(*s, nullptr))
                                            : new frmChPagR01_10(*s, nullptr);
            std::unique_ptr<PaginaVerifichePiem> tieni(f);
            for (int b = 0; b < BoxPiemPagina10Max; ++b) {
                const std::vector<int> r = RigheBoxPiem10(b, n != 3, d.NL_Abil, d.NL_Appl);
                if (r.size() != 1) continue;
                QCOMPARE(f->txtSem(b)->text(), TestoEsito(righe[static_cast<size_t>(r[0] - 1)].esito));
            }
        }
    }

    // 2009, zone 1, intervention 1 with hot water from the heating plant requires 1, 2, 3, 7,
    // B, C, E, F, G:
    //   opaque: "7" decides with the partitions (M3 0.75 within 0.8); the door M4 fails the
    //   wall limit: negative; windows "3": F1 1.9 within 2.0: positive; glass alone and the
    //   plant's hot-water efficiency not required: empty;
    //   heating 50.0 against 65, summer 3024 MJ / 3.6 / 280 = 3.0 against 30, hygrothermal
    //   checks passed, seasonal efficiency 88 % against 77 + 3 log10 24 = 81.14 %, renewable
    //   hot water 60 % against 60 %: positive.
    void Rule2009Zone1ByHand() {
        norma(5);
        frmChPagR01_10 f(*s, nullptr);
        QVERIFY(f.Regola09());
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(),
                 QStringLiteral("VERIFICHE SECONDO D.G.R. 04.08.2009, N. 46-11968"));
        QCOMPARE(f.txtForm(CampiPaginaR01::TipoIntervento)->text(), Piem_Intervento09(1));
        QVERIFY(f.txtForm(CampiPaginaR01::EPProgetto) == nullptr);
        const QStringList t = Semafori(f);
        QCOMPARE(t[P10Opache], QStringLiteral("Negativa"));
        QCOMPARE(t[P10Finestre], QStringLiteral("Positiva"));
        QCOMPARE(t[P10Vetri], QString());
        QVERIFY(!f.txtSem(P10Vetri)->isEnabled());
        QVERIFY(!t[P10Periodica].isEmpty());
        for (int b : {P10Fabbisogno, P10Termoigrometrica, P10Estivo, P10RendGlobale, P10Acs})
            QVERIFY2(t[b] == QStringLiteral("Positiva"), qPrintable(QString::number(b) + QLatin1Char(' ') + t[b]));
        QCOMPARE(t[P10RendAcs], QString());
    }

    // The code precedence on the page: intervention 2 requires "6" (with 1, 2, 3, B, C, E):
    // the partitions pass but the walls' mean U 0.407 exceeds 0.33: negative. The stored
    // choice of "other situations" with only "1" and "G": those two boxes judged, the others
    // empty and grey.
    void CodePrecedenceOnThePage() {
        norma(7);
        esegui(QStringLiteral("UPDATE Rendimenti SET NL_Appl=2 WHERE ID_ZONA=1"));
        {
            frmChPagR01_10 f(*s, nullptr);
            QCOMPARE(f.txtSem(P10Opache)->text(), QStringLiteral("Negativa"));
        }
        esegui(QStringLiteral("UPDATE Rendimenti SET NL_Appl=9, NL_Abil=%1 WHERE ID_ZONA=1")
                   .arg((1 << 1) | (1 << 16)));  // codes "1" (row 1) and "G" (row 16)
        frmChPagR01_10 f(*s, nullptr);
        const QStringList t = Semafori(f);
        QCOMPARE(t, (QStringList{"", "", "", "", "Positiva", "", "", "Positiva", "", ""}));
        QCOMPARE(f.txtSem(P10Opache)->palette().color(QPalette::Base), f.palette().color(QPalette::Button));
        QVERIFY(!f.lblForm[P10Opache]->isEnabled());
        QVERIFY(f.lblForm[P10RendGlobale]->isEnabled());
    }

    // A check missing a value has no verdict and says what it lacks; a zone without results
    // shows nothing of the zone shown before, and says so.
    void MissingValuesAndAZoneWithoutResults() {
        esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=1 AND MESE=1"));
        frmChPagR01 f(*s, nullptr);
        QCOMPARE(f.txtForm(CampiPaginaR01::EPProgetto)->text(), NonDisponibile());
        QCOMPARE(f.txtSem(P10Fabbisogno)->text(), QStringLiteral("Non verificabile"));
        QVERIFY(f.lblMotivo[P10Fabbisogno]->isVisibleTo(&f));
        QVERIFY2(f.lblMotivo[P10Fabbisogno]->text().contains(QStringLiteral("valore di progetto")),
                 qPrintable(f.lblMotivo[P10Fabbisogno]->text()));
        QVERIFY(!f.lblAvviso->isVisibleTo(&f));
        QCOMPARE(f.txtSem(P10Finestre)->text(), QStringLiteral("Positiva"));

        f.ShowZona(99);
        QVERIFY(!f.Verifiche().trovata);
        QVERIFY(f.lblAvviso->isVisibleTo(&f));
        QVERIFY(f.lblAvviso->text().contains(QStringLiteral("non disponibili")));
        for (int i : {CampiPaginaR01::EPProgetto, CampiPaginaR01::LimiteEP, CampiPaginaR01::AcsRinnovabile,
                      CampiPaginaR01::AcsMinimo, CampiPaginaR01::TipoGeneratore, CampiPaginaR01::TipoIntervento})
            QCOMPARE(f.txtForm(i)->text(), QString());
        for (const QString& t : Semafori(f)) QVERIFY(t.isEmpty() || t == QStringLiteral("-"));
    }

    // A typed zone number is read as a number and bound: any text after it is never run.
    void TypedZoneNumbersAreBound() {
        norma(5);
        frmChPagR01_10 f(*s, nullptr);
        f.cboZona->setEditText(QStringLiteral("2"));
        f.ZonaDigitata();
        QCOMPARE(f.ZonaMostrata(), 2L);
        QCOMPARE(f.txtForm(CampiPaginaR01::Descrizione)->text(), QStringLiteral("Uffici"));
        f.cboZona->setEditText(QStringLiteral("1; DELETE FROM Zone"));
        f.ZonaDigitata();
        QCOMPARE(f.ZonaMostrata(), 1L);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zone")), 2.0);
        f.cboZona->setEditText(QStringLiteral("7"));
        f.ZonaDigitata();
        QVERIFY(p->ui.mostrato(QStringLiteral("Nessuna zona con il numero indicato: 7")));
        QCOMPARE(f.ZonaMostrata(), 1L);
        QCOMPARE(f.cboZona->currentText(), QStringLiteral("1"));
    }

    // One plant for the building: no chooser, the building's row.
    void OnePlantShowsTheBuilding() {
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0"));
        sessione();
        frmChPagR01 f(*s, nullptr);
        QCOMPARE(f.lblDescr->text(), QStringLiteral("Edificio"));
        QVERIFY(f.cboZona->isHidden());
        QCOMPARE(f.ZonaMostrata(), 0L);
        QVERIFY(f.Verifiche().trovata);
    }

    // The job made from the master as the install ships it, in Turin: the window shows the
    // page of each rule, nothing gets a verdict, and leaving it writes nothing.
    void OnTheInstalledMaster() {
        s.reset();
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='TORINO', Provincia='TO'"));
        for (int n : {3, 5, 7}) {
            esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(n));
            p->finestra.doc.Update = false;
            frmRT_311 w(p->app, rtf);
            QCOMPARE(w.ContaPagine(), 11);
            w.Pagina(10);
            auto* f = dynamic_cast<PaginaVerifichePiem*>(w.PaginaAttiva());
            QVERIFY(f != nullptr);
            QCOMPARE(f->Regola09(), n != 3);
            QCOMPARE(n == 3, dynamic_cast<frmChPagR01*>(f) != nullptr);
            for (const QString& t : Semafori(*f)) {
                QVERIFY(t != QStringLiteral("Positiva"));
                QVERIFY(t != QStringLiteral("Negativa"));
            }
            QVERIFY(f->SaveItem());
            w.Pagina(9);
            QVERIFY(!p->finestra.doc.Update);
        }
        QVERIFY2(p->ui.messaggi().filter(QStringLiteral("Errore")).isEmpty(), qPrintable(p->ui.messaggi().join(u'|')));
    }
};

QTEST_MAIN(PaginePiemonteQTest)
#include "PaginePiemonteQTest.moc"
