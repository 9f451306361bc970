// The Piemonte pages 10 of the report window on the verification job (tests/common/
// LavoroVerifiche.h) in Turin: the 2007 page (its values and five verdicts) and the 2009 page
// (ten verdicts, the code precedence), each verdict the one the verification window gives for
// the same row; missing values, a zone without results, typed zone numbers, one plant for the
// building; and both pages on the job made from the master as the install ships it.
#include "common/LavoroVerifiche.h"
#include "common/LetturaPdf.h"
#include "common/ProgrammaProva.h"
#include "platform/db/Dati.h"
#include "report/forms/PaginePiemonte.h"
#include "report/forms/frmRT_311.h"
#include "verify/DatiVerifica.h"
#include "verify/RegolePiemonte.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "report/relazione/AttestatoPiemonte.h"
#include "report/relazione/RelazionePiemonte.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QTabBar>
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
    QVariant valore(const QString& sql) { return db::LeggiValore(p->Job(), db::Istruzione(sql)); }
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
        esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET eQh=CASE WHEN MESE IN (6, 7, 8) THEN 1008 ELSE 0 END, "
                              "eGIORNO=CASE WHEN MESE IN (6, 7, 8) THEN 30 ELSE 0 END WHERE ID_ZONA=1"));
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

    // Zone 1 known to need no hot water: every month's need 0 (and no renewable part). The
    // renewable share of no need is no number, but the zone has nothing to cover and meets the
    // requirement: "Positiva" on page 10 (the 2007 page shows the two values 0 and 0, 60 % of
    // 0 MJ) and in the report, under the three rules, as in the verification window
    // (tests/verify/forms/PiemonteQTest). A need not known (April never computed) is without
    // verdict everywhere.
    void AZoneWithoutHotWaterMeetsTheRequirement() {
        for (bool noto : {true, false}) {
            esegui(noto ? QStringLiteral("UPDATE Ris_Zone_CCR SET Qhsan=0, QpAcs=0 WHERE ID_ZONA=1")
                        : QStringLiteral("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=1 AND MESE=4"));
            const QString atteso = noto ? QStringLiteral("Positiva") : QStringLiteral("Non verificabile");
            for (int n : {3, 5, 7}) {
                const QString caso = QStringLiteral("rule %1, %2").arg(n).arg(noto ? "need 0" : "April not computed");
                norma(n);
                // Page 10.
                if (n == 3) {
                    frmChPagR01 f(*s, nullptr);
                    QCOMPARE(f.txtSem(P10RendGlobale)->text(), atteso);
                    QCOMPARE(f.txtForm(CampiPaginaR01::AcsRinnovabile)->text(), noto ? QStringLiteral("0") : NonDisponibile());
                    QCOMPARE(f.txtForm(CampiPaginaR01::AcsMinimo)->text(), noto ? QStringLiteral("0") : NonDisponibile());
                } else {
                    frmChPagR01_10 f(*s, nullptr);
                    QVERIFY2(f.txtSem(P10Acs)->text() == atteso, qPrintable(caso));
                }
                // The report, on the zone's record loaded as the writer loads it.
                s->Stato.TipoRelazione = n;
                QVERIFY(s->CaricaVerifica(1));
                QString nome = QStringLiteral("RE.Acs_Ver");
                bool formatta = true;
                QVERIFY2(s->RtfSubstLink_RT(nome, formatta) == atteso, qPrintable(caso));
            }
        }
    }

    // Each box is the verdict of the verification window's row (the same load), for both rules.
    void PageAndWindowAgree() {
        for (int n : {3, 5}) {
            norma(n);
            esegui(QStringLiteral("UPDATE Rendimenti SET NL_Appl=2 WHERE ID_ZONA=1"));
            DatiVerifica d;
            const StatoPiemonte st = Piem_CaricaVerificheLavoro(1, n, p->Job(), d, nullptr, risultati::LeggiLavoroCalcolato(p->Job()));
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

    // At the width the report window gives its pages (800 pixels less its frame), on the
    // zones tab, the zone's description beside the chooser reads 30 characters (the page's
    // commands in the same row left it a few).
    void ZoneDescriptionReadsBesideTheChooser() {
        frmChPagR01Att f(*s, nullptr);
        QVERIFY(f.SchedaZone());
        f.resize(780, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.txtDescrizione->isVisible());
        QVERIFY(f.txtDescrizione->width() >= f.txtDescrizione->fontMetrics().horizontalAdvance(QString(30, u'x')));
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
            // Page 11: nothing computed, so no index and no class; the certifier row exists.
            w.Pagina(11);
            auto* att = dynamic_cast<frmChPagR01Att*>(w.PaginaAttiva());
            QVERIFY(att != nullptr);
            QCOMPARE(att->LinkTopic(), QStringLiteral("53"));
            QVERIFY(att->tabDati->count() >= 1);
            QCOMPARE(att->txtEP->text(), QStringLiteral("n.d."));
            QCOMPARE(att->lblClasse->text(), QStringLiteral("n.d."));
            // A value the certifier has not typed shows empty (the master gave it a 0).
            QCOMPARE(att->txt.value(QStringLiteral("NL_PrestRagg"))->Text(), QString());
            QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='CR_Certif'")), 1.0);
            QCOMPARE(att->lvwForm[2]->ContaElementi(), 1);
            QCOMPARE(att->cmdOnLine->text(), QStringLiteral("Dati per compilazione ON LINE"));
            QVERIFY(att->SaveItem());
        }
        QVERIFY2(p->ui.messaggi().filter(QStringLiteral("Errore")).isEmpty(), qPrintable(p->ui.messaggi().join(u'|')));
    }

    // Viewing page 11 of a job without a certifier row adds the empty row the page edits: a job
    // that held no change holds none after it (the row is added again at the next opening), even
    // when a sibling program has worked on the copy since it was opened.
    void ViewingPage11LeavesAnUnchangedJobUnchanged() {
        s.reset();
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        esegui(QStringLiteral("UPDATE Calcoli SET NormaL=5"));
        esegui(QStringLiteral("DELETE FROM RT_Profess WHERE TipoProf='CR_Certif'"));
        p->finestra.doc.Update = false;
        p->finestra.doc.PrimaDiUnModulo();
        {
            frmRT_311 w(p->app, rtf);
            w.Pagina(11);
            QVERIFY(dynamic_cast<frmChPagR01Att*>(w.PaginaAttiva()) != nullptr);
            QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='CR_Certif'")), 1.0);
            QVERIFY(!p->finestra.doc.ModificheDaSalvare());
        }
        // A change made afterwards is one.
        esegui(QStringLiteral("DELETE FROM RT_Profess WHERE TipoProf='CR_Certif'"));
        QVERIFY(p->finestra.doc.ModificheDaSalvare());
    }

    // ---- Page 11 -----------------------------------------------------------------------------

    // Everything typed on the page is stored and shown again by a new page: the building's
    // fields, the zone's, the tab chosen; the apostrophes are data.
    void CertificateRoundTrip() {
        norma(5);
        {
            frmChPagR01Att f(*s, nullptr);
            QCOMPARE(f.tabDati->count(), 1);  // a plant per zone: no building tab
            QVERIFY(f.SchedaZone());
            QCOMPARE(f.ZonaMostrata(), 1L);
            f.txt.value(QStringLiteral("Costruttore"))->SetText(QStringLiteral("Edil'Nord"));
            f.txt.value(QStringLiteral("NumCertificatore"))->SetText(QStringLiteral("12345"));
            f.txt.value(QStringLiteral("LuogoCert"))->SetText(QStringLiteral("Moncalieri"));
            f.txt.value(QStringLiteral("DataCert"))->SetValue(QDate(2010, 5, 4));
            f.txt.value(QStringLiteral("NL_CR_Codice"))->SetText(QStringLiteral("2010/001"));
            f.txt.value(QStringLiteral("NL_RT_Catasto"))->SetText(QStringLiteral("F. 3, part. 12"));
            f.cbo.value(QStringLiteral("NL_RT_Motivo"))->setEditText(QStringLiteral("Nuova costruzione"));
            f.txt.value(QStringLiteral("NL_PrestRagg"))->SetValue(42.5);
            QVERIFY(f.Updated());
            QVERIFY(f.ZonaCambiata());
            QVERIFY(f.SaveItem());
            QVERIFY(p->finestra.doc.Update);
        }
        QCOMPARE(valore(QStringLiteral("SELECT NL_AttestX FROM Dati_Edificio")).toInt(), 2);
        frmChPagR01Att g(*s, nullptr);
        QCOMPARE(g.txt.value(QStringLiteral("Costruttore"))->Text(), QStringLiteral("Edil'Nord"));
        QCOMPARE(g.txt.value(QStringLiteral("NumCertificatore"))->Text(), QStringLiteral("12345"));
        QCOMPARE(g.txt.value(QStringLiteral("LuogoCert"))->Text(), QStringLiteral("Moncalieri"));
        QCOMPARE(g.txt.value(QStringLiteral("DataCert"))->Value().toDate(), QDate(2010, 5, 4));
        QCOMPARE(g.txt.value(QStringLiteral("NL_CR_Codice"))->Text(), QStringLiteral("2010/001"));
        QCOMPARE(g.txt.value(QStringLiteral("NL_RT_Catasto"))->Text(), QStringLiteral("F. 3, part. 12"));
        QCOMPARE(g.cbo.value(QStringLiteral("NL_RT_Motivo"))->currentText(), QStringLiteral("Nuova costruzione"));
        QCOMPARE(g.txt.value(QStringLiteral("NL_PrestRagg"))->Value().toDouble(), 42.5);
        QVERIFY(!g.Updated());
        // Zone 2 keeps its own.
        g.ShowZona(2);
        QCOMPARE(g.txt.value(QStringLiteral("NL_CR_Codice"))->Text(), QString());
    }

    // The tab switch writes the zone shown first (its edits were lost before); with one plant
    // the building tab is there and, locked, the thousandths are the calculation's: the typed
    // 700 and 300 are cleared on load, never replaced by a computed share that would stand as
    // typed, and the empty box shows the share the documents take: 1200 MJ of the building's
    // 2400 in each zone, 500.
    void TabSwitchKeepsZoneEditsAndThousandths() {
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0, AbilMill=0, NormaL=7"));
        esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=CASE ID_ZONA WHEN 1 THEN 700 ELSE 300 END WHERE ID_ZONA>0"));
        esegui(QStringLiteral("UPDATE Rendimenti SET QHSTOT_CCR=CASE ID_ZONA WHEN 0 THEN 2400 ELSE 1200 END"));
        esegui(QStringLiteral("UPDATE Dati_Edificio SET NL_AttestX=2"));
        sessione();
        frmChPagR01Att f(*s, nullptr);
        QCOMPARE(f.tabDati->count(), 2);
        QVERIFY(f.SchedaZone());
        QVERIFY(f.MillesimiBloccati());
        QVERIFY(valore(QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1")).isNull());
        QVERIFY(valore(QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=2")).isNull());
        QVERIFY(f.txt.value(QStringLiteral("DatiMill"))->Value().isNull());
        QCOMPARE(f.txt.value(QStringLiteral("DatiMill"))->Editor()->placeholderText(), QStringLiteral("500,00"));
        QVERIFY(f.txt.value(QStringLiteral("DatiMill"))->isVisibleTo(&f));
        f.txt.value(QStringLiteral("DatiPiano"))->SetText(QStringLiteral("2"));
        int edificio = -1;
        for (int i = 0; i < f.tabDati->count(); ++i)
            if (f.tabDati->tabData(i).toString() == QLatin1String("ED")) edificio = i;
        QVERIFY(edificio >= 0);
        f.ScegliScheda(edificio);
        QVERIFY(!f.SchedaZone());
        QCOMPARE(f.ZonaMostrata(), 0L);
        QCOMPARE(f.lblDescr->text(), QStringLiteral("Edificio"));
        QCOMPARE(valore(QStringLiteral("SELECT DatiPiano FROM Rendimenti WHERE ID_ZONA=1")).toString(), QStringLiteral("2"));
        // Unlocked, the typed value is kept and the lock stored.
        f.BloccaMillesimi(false);
        QVERIFY(f.SaveItem());
        QCOMPARE(numero(QStringLiteral("SELECT AbilMill FROM Calcoli")), 1.0);
    }

    // "Dati per compilazione ON LINE" saves the page first and asks the zone range, as the
    // certificate does; no range chosen: nothing is written.
    void OnLineButtonSavesFirstAndAsksTheRange() {
        norma(5);
        frmChPagR01Att f(*s, nullptr);
        QCOMPARE(f.cmdOnLine->objectName(), QStringLiteral("cmdForm8"));
        QCOMPARE(f.cmdOnLine->text(), QStringLiteral("Dati per compilazione ON LINE"));
        f.txt.value(QStringLiteral("NL_CR_Codice"))->SetText(QStringLiteral("OL-1"));
        int chiesto = 0;
        f.SceltaIntervalloStampa = [&]() -> std::optional<std::pair<int, int>> {
            ++chiesto;
            return std::nullopt;
        };
        f.cmdOnLine->click();
        QCOMPARE(chiesto, 1);
        QCOMPARE(valore(QStringLiteral("SELECT NL_CR_Codice FROM Rendimenti WHERE ID_ZONA=1")).toString(), QStringLiteral("OL-1"));
        QVERIFY(!f.Updated());
    }

    // A zone without plant row shows nothing of the zone before, and no index.
    void ZoneWithoutResults() {
        esegui(QStringLiteral("DELETE FROM Rendimenti WHERE ID_ZONA=2"));
        norma(3);
        frmChPagR01Att f(*s, nullptr);
        f.txt.value(QStringLiteral("NL_CR_Codice"))->SetText(QStringLiteral("X1"));
        QVERIFY(f.SaveZona(1));
        f.ShowZona(2);
        QVERIFY(f.lblAvviso->isVisibleTo(&f));
        QCOMPARE(f.txt.value(QStringLiteral("NL_CR_Codice"))->Text(), QString());
        QCOMPARE(f.txtEP->text(), QStringLiteral("n.d."));
        QCOMPARE(f.lblClasse->text(), QStringLiteral("n.d."));
        QVERIFY(!f.fraZona->isEnabled());

        // Such a zone has nothing to copy: no zones are offered and nothing is written.
        bool chiesto = false;
        QTimer chiudi;
        chiudi.setInterval(10);
        connect(&chiudi, &QTimer::timeout, [&chiesto] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                chiesto = true;
                w->close();
            }
        });
        chiudi.start();
        const QStringList prima = p->ui.messaggi();
        f.cmdForm[0]->click();
        chiudi.stop();
        QVERIFY(!chiesto);
        QCOMPARE(p->ui.messaggi(), prima);
        QCOMPARE(valore(QStringLiteral("SELECT NL_CR_Codice FROM Rendimenti WHERE ID_ZONA=1")).toString(), QStringLiteral("X1"));
    }

    // A typed zone number is a number, never part of a statement.
    void TypedZoneNumberIsBound() {
        norma(5);
        frmChPagR01Att f(*s, nullptr);
        // Read as its leading number (2), as a typed number is read everywhere.
        f.cboZona->setEditText(QStringLiteral("2; DELETE FROM Zone"));
        f.ZonaDigitata();
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zone")), 2.0);
        QCOMPARE(f.ZonaMostrata(), 2L);
        f.cboZona->setEditText(QStringLiteral("9"));
        f.ZonaDigitata();
        QCOMPARE(f.ZonaMostrata(), 2L);
        QVERIFY(!p->ui.messaggi().filter(QStringLiteral("Nessuna zona")).isEmpty());
    }

    // "Calcolo Classe Energetica" on a job outside TORINO when no archive holds TORINO (no
    // climate archive open here): the move is refused, the user is told why once, and the
    // municipality, the results the job held and the class from them stay as they were.
    void ClassCalculationRefusedWithoutTurinInTheArchives() {
        esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='CUNEO', Provincia='CN'"));
        esegui(QStringLiteral("UPDATE Rendimenti SET NL_Qs=50400, NL_Qw=0"));
        norma(7);
        frmChPagR01Att f(*s, nullptr);
        // 50400 / 3.6 / 280 = 50.00 kWh/m2: "B" (44 to 82).
        QCOMPARE(f.txtEP->text(), QStringLiteral("50,00"));
        QCOMPARE(f.lblClasse->text(), QStringLiteral("B"));
        const int prima = p->ui.messaggi().size();
        f.cmdForm[2]->click();
        QCOMPARE(p->ui.messaggi().size(), prima + 1);
        QVERIFY2(p->ui.messaggi().last().contains(QStringLiteral("Il comune TORINO (TO) non è nell'archivio climatico.")),
                 qPrintable(p->ui.messaggi().join(u'|')));
        QCOMPARE(valore(QStringLiteral("SELECT Comune FROM Dati_Comune")).toString(), QStringLiteral("CUNEO"));
        QCOMPARE(numero(QStringLiteral("SELECT NL_Qs FROM Rendimenti WHERE ID_ZONA=1")), 50400.0);
        QCOMPARE(numero(QStringLiteral("SELECT NL_Qw FROM Rendimenti WHERE ID_ZONA=1")), 0.0);
        QCOMPARE(f.txtEP->text(), QStringLiteral("50,00"));
        QCOMPARE(f.lblClasse->text(), QStringLiteral("B"));
        QVERIFY(f.cmdForm[2]->isEnabled());
    }

    // "Calcolo Classe Energetica" on a job at TORINO without renewables (none drawn for the hot
    // water either) needs no calculation
    // program: the job's own results are those at the reference, copied as they are. Before,
    // nothing is computed at the reference and page 11 says "n.d.".
    //   zone 1 (E.1 (1), per m2 of 280 m2): heating 78720 MJ, hot water 12 x 900 / 0.90 =
    //     12000 MJ: (78720 + 12000) / 3.6 / 280 = 90.00 kWh/m2, second scale 82 to 143: "C";
    //   zone 2 (E.2 offices, per m3 of 500 m3): heating 16842 MJ, hot water 12 x 450 / 0.90 =
    //     6000 MJ: (16842 + 6000) / 3.6 / 500 = 12.69 kWh/m3, first scale 9 to 14: "A".
    void ClassCalculationAtTurinNeedsNoProgram() {
        esegui(QStringLiteral("UPDATE Rendimenti SET QSTOT_CCR=78720 WHERE ID_ZONA=1"));
        esegui(QStringLiteral("UPDATE Rendimenti SET QSTOT_CCR=16842 WHERE ID_ZONA=2"));
        esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET Qhsan=900, QpAcs=0 WHERE ID_ZONA=1"));
        esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET Qhsan=450 WHERE ID_ZONA=2"));
        esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_QP_RIN=0"));
        norma(5);
        const char* const ep[2] = {"90,00", "12,69"};
        const char* const classe[2] = {"C", "A"};
        {
            frmChPagR01Att f(*s, nullptr);
            for (int z = 1; z <= 2; ++z) {
                f.ShowZona(z);
                QCOMPARE(f.txtEP->text(), QStringLiteral("n.d."));
                QCOMPARE(f.lblClasse->text(), QStringLiteral("n.d."));
            }
            f.ShowZona(1);
            f.cmdForm[2]->click();
            QVERIFY2(p->ui.messaggi().filter(QStringLiteral("non eseguito")).isEmpty(), qPrintable(p->ui.messaggi().join(u'|')));
            QCOMPARE(valore(QStringLiteral("SELECT Comune FROM Dati_Comune")).toString(), QStringLiteral("TORINO"));
            for (int z = 1; z <= 2; ++z) {
                f.ShowZona(z);
                QCOMPARE(f.txtEP->text(), QString::fromLatin1(ep[z - 1]));
                QCOMPARE(f.lblClasse->text(), QString::fromLatin1(classe[z - 1]));
            }
        }
        if (!StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler not installed");
        p->app.AutoOpenWord = QStringLiteral("N");
        sessione();
        const QString nome = p->dir.filePath(QStringLiteral("AttestatoTorino"));
        p->ui.scegliFile(nome);
        QCOMPARE(RtfAttCert_Piem(*s, 1, 2), QString());
        QCOMPARE(ConvertiInPdf({nome + QStringLiteral(".rtf")}, p->dir.path()), QString());
        const QString testo = TestoPdf(nome + QStringLiteral(".pdf"));
        qsizetype da = 0;
        for (int z = 0; z < 2; ++z) {
            const QString atteso = QStringLiteral("Indice di prestazione energetica EP: %1 %2 - Classe energetica: %3")
                                       .arg(QString::fromLatin1(ep[z]), z == 0 ? QStringLiteral("kWh/m\u00b2anno") : QStringLiteral("kWh/m\u00b3anno"),
                                            QString::fromLatin1(classe[z]));
            da = testo.indexOf(atteso, da);
            QVERIFY2(da >= 0, qPrintable(atteso + QStringLiteral(" missing in\n") + testo));
        }
    }

    // The index follows the thousandths as they are typed, before they are saved: the building
    // plant's 100800 MJ at the reference municipality, zone 1 of 280 m2 with no hot water.
    // 500 thousandths: 100800 x 0.5 / 3.6 / 280 = 50.00 kWh/m2, "B" (44 to 82); 250: 25.00,
    // "A+" (below 27); none typed: the calculation's share, which this job does not hold yet
    // (no heating need written): "n.d.".
    void IndexFollowsTypedThousandths() {
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0, AbilMill=1, NormaL=7"));
        esegui(QStringLiteral("UPDATE Rendimenti SET NL_Qs=100800, NL_Qw=0"));
        esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=500 WHERE ID_ZONA=1"));
        esegui(QStringLiteral("UPDATE Dati_Edificio SET NL_AttestX=2"));
        sessione();
        frmChPagR01Att f(*s, nullptr);
        f.ShowZona(1);
        QCOMPARE(f.txtEP->text(), QStringLiteral("50,00"));
        QCOMPARE(f.lblClasse->text(), QStringLiteral("B"));
        f.txt.value(QStringLiteral("DatiMill"))->SetValue(250.0);
        QCOMPARE(f.txtEP->text(), QStringLiteral("25,00"));
        QCOMPARE(f.lblClasse->text(), QStringLiteral("A+"));
        f.txt.value(QStringLiteral("DatiMill"))->SetValue(QVariant());
        QCOMPARE(f.txtEP->text(), QStringLiteral("n.d."));
        QCOMPARE(f.lblClasse->text(), QStringLiteral("n.d."));
        QCOMPARE(numero(QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1")), 500.0);
    }

    // The copy to other zones: the fields and the recommendations of zone 1 replace zone 2's.
    void CopyToZones() {
        esegui(QStringLiteral("INSERT INTO RT_Raccom (ID_ZONA,Tipo,Descr,Priorita) VALUES (1,0,'Cappotto',1),(2,1,'Vecchia',0)"));
        norma(5);
        frmChPagR01Att f(*s, nullptr);
        QCOMPARE(f.lvwForm[0]->ContaElementi(), 1);
        f.txt.value(QStringLiteral("NL_RT_Catasto"))->SetText(QStringLiteral("F. 9"));
        QCOMPARE(f.CopiaInZone({2}), QString());
        QCOMPARE(valore(QStringLiteral("SELECT NL_RT_Catasto FROM Rendimenti WHERE ID_ZONA=2")).toString(), QStringLiteral("F. 9"));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE ID_ZONA=2")), 1.0);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE ID_ZONA=2 AND Descr='Cappotto' AND Priorita=1")), 1.0);
        // Each zone keeps its own thousandths.
        QCOMPARE(numero(QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=2")), 300.0);
    }
};

QTEST_MAIN(PaginePiemonteQTest)
#include "PaginePiemonteQTest.moc"
