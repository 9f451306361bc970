// The Emilia-Romagna pages 10 of the report window: under the 2008 rule the verdicts of the
// zones of the verification job, checked against the Emilia-Romagna verification window on
// the same job and against the window's hand-worked values, a zone without results, typed
// zone numbers, the references saved; under the 2010 rule the further report data and the one
// certifier; page 11 under both rules (its tabs, the thousandths check, the zone data kept
// on a tab switch, a failed zone write never reported as saved, a zone without its row); all
// on the job made from the master as the install ships it.
#include "../verify/forms/RegionaliProva.h"
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "platform/db/Dati.h"
#include "report/forms/PagineEmilia.h"
#include "report/forms/frmRT_311.h"
#include "verify/forms/GrigliaVerificheRegionali.h"
#include "verify/forms/frmS60NL_EmRom.h"

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <memory>

using namespace bv;
using namespace bv::test;

namespace {

// The thermal-wave engine's stand-in of the verification window's tests: every structure
// shifts the wave by 10 h and damps it to 0.3.
std::optional<OndaTermica> OndaPagineEmRom(long) { return OndaTermica{-10, 0.3}; }

} // namespace

class PagineEmiliaQTest : public QObject {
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
        s->OndaImpostata = OndaPagineEmRom;
    }

private slots:
    // The verification job under the 2008 rule, a plant per zone, in Bologna; zone 1 with
    // 300 MJ a month of its 1000 renewable, the seasonal minima of the generators typed.
    void init() {
        QString errore;
        p = LavoroRegionale(2, errore);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=1"));
        esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='BOLOGNA', Provincia='BO'"));
        esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QpAcs=300 WHERE ID_ZONA=1"));
        esegui(QStringLiteral("UPDATE Rendimenti SET ETAU_30_AMM=93, ETAU_100_AMM=91, Persone=20 WHERE ID_ZONA>0"));
        p->finestra.doc.Update = false;
        sessione();
    }
    void cleanup() {
        s.reset();
        p.reset();
    }

    // Zone 1, new building ("i01"), as the verification window works it out: hot-water index
    // 9.26 against 7.5, negative; renewable share 12 x 300 / (12 x 1000) = 30 % against 50 %,
    // negative; the mass check (M1 225 kg/m2) gives way to the thermal wave, which passes;
    // the glazed rows shown but not required. Every page row that has a verdict has the
    // window's verdict of its row.
    void Zone1AgreesWithTheWindow() {
        frmChPagR08 f(*s, nullptr);
        QCOMPARE(f.lblDescr->text(), QStringLiteral("Zona"));
        QCOMPARE(f.ZonaMostrata(), 1L);
        QCOMPARE(f.txtForm(CampiPaginaR08::Descrizione)->text(), QStringLiteral("Appartamenti dell'ala nord"));
        const VerificheEmRomZona& z = f.Verifiche();
        QVERIFY(z.trovata);
        QVERIFY(z.epAcsLim && std::abs(*z.epAcsLim - 7.5) < 1e-6);
        QCOMPARE(f.txtForm(CampiPaginaR08::LimiteAcs)->text(), QStringLiteral("7,50"));
        QCOMPARE(f.txtForm(CampiPaginaR08::EPAcs)->text(), QStringLiteral("9,26"));
        QCOMPARE(f.txtSem(E10Acs)->text(), QStringLiteral("Negativa"));
        QCOMPARE(f.txtSem(E10Acs)->palette().color(QPalette::Base), QColor(255, 0, 0));
        QCOMPARE(f.txtForm(CampiPaginaR08::CoperturaRinnovabile)->text(), QStringLiteral("30,0"));
        QCOMPARE(f.txtSem(E10Rinnovabili)->text(), QStringLiteral("Negativa"));
        QCOMPARE(f.txtSem(E10Massa)->text(), QStringLiteral("Positiva"));
        QCOMPARE(f.txtSem(E10Finestre)->text(), QString());
        QVERIFY(!f.lblForm[E10Finestre]->isEnabled());
        QCOMPARE(f.lblUnitaAcs->text(), QStringLiteral("kWh/m²anno"));
        QVERIFY(!f.lblAvviso->isVisibleTo(&f));

        frmS60NL_EmRom w(p->app);
        w.MotoreOnda = OndaPagineEmRom;
        w.OpenItem();
        QCOMPARE(w.IdZonaCorrente(), 1L);
        const std::pair<int, int> righe[] = {{E10Acs, 5}, {E10Rinnovabili, 21}, {E10RendGlobale, 6}, {E10EP, 3},
                                             {E10Igrometrica, 18}, {E10Massa, 20}, {E10Opache, 22}};
        for (auto [pagina, finestra] : righe) {
            QVERIFY2(!f.txtSem(pagina)->text().isEmpty(), qPrintable(QString::number(pagina)));
            QCOMPARE(f.txtSem(pagina)->text(), w.grdVerif->Testo(QStringLiteral("Verif"), finestra));
        }
        // Zone 2 (offices, "i02"): every verdict the page shows is the window's.
        w.ClickZona(1);
        QCOMPARE(w.IdZonaCorrente(), 2L);
        f.ShowZona(2);
        int confrontate = 0;
        for (auto [pagina, finestra] : {std::pair{int(E10Acs), 5}, std::pair{int(E10Rinnovabili), 21},
                                        std::pair{int(E10RendGlobale), 6}, std::pair{int(E10Igrometrica), 18}}) {
            if (f.txtSem(pagina)->text().isEmpty()) continue;
            QCOMPARE(f.txtSem(pagina)->text(), w.grdVerif->Testo(QStringLiteral("Verif"), finestra));
            ++confrontate;
        }
        QVERIFY(confrontate > 0);
        QVERIFY(!f.Updated());
    }

    // The zone shown before never stays on the page: a zone whose plant row is gone shows no
    // value and no verdict, and says why.
    void ZoneWithoutResultsShowsNothing() {
        esegui(QStringLiteral("DELETE FROM Rendimenti WHERE ID_ZONA=2"));
        frmChPagR08 f(*s, nullptr);
        QCOMPARE(f.txtForm(CampiPaginaR08::EPAcs)->text(), QStringLiteral("9,26"));
        f.ShowZona(2);
        QCOMPARE(f.ZonaMostrata(), 2L);
        QCOMPARE(f.txtForm(CampiPaginaR08::Descrizione)->text(), QStringLiteral("Uffici"));
        QVERIFY(!f.Verifiche().trovata);
        QVERIFY(f.lblAvviso->isVisibleTo(&f));
        QVERIFY(f.lblAvviso->text().contains(QStringLiteral("non disponibili")));
        for (int i : {CampiPaginaR08::EPAcs, CampiPaginaR08::LimiteAcs, CampiPaginaR08::EPProgetto, CampiPaginaR08::RendGlobale,
                      CampiPaginaR08::CoperturaRinnovabile, CampiPaginaR08::TipoIntervento, CampiPaginaR08::UPareti})
            QCOMPARE(f.txtForm(i)->text(), QString());
        for (int i = 0; i < RigheEmRomPagina10; ++i) QCOMPARE(f.txtSem(i)->text(), QString());
    }

    // Zone 2 (offices, E.2) under "i01": the shipped use list has no value for the office use
    // yet, so the hot-water limit is missing: "n.d." and no verdict, with what is missing.
    void MissingLimitIsNotVerifiable() {
        esegui(QStringLiteral("UPDATE Rendimenti SET NL_Appl=1 WHERE ID_ZONA=2"));
        frmChPagR08 f(*s, nullptr);
        f.ShowZona(2);
        QVERIFY(f.Verifiche().trovata);
        QVERIFY(f.Verifiche().richieste[E10Acs]);
        QCOMPARE(f.txtForm(CampiPaginaR08::LimiteAcs)->text(), NonDisponibile());
        QCOMPARE(f.txtSem(E10Acs)->text(), QStringLiteral("Non verificabile"));
        QVERIFY(f.lblMotivo[E10Acs]->isVisibleTo(&f));
        QVERIFY(f.lblMotivo[E10Acs]->text().contains(QStringLiteral("valore limite")));
        QCOMPARE(f.lblUnitaAcs->text(), QStringLiteral("kWh/m³anno"));
    }

    // A typed zone number is read as a number and bound: any text after it is never run.
    void TypedZoneNumbersAreBound() {
        frmChPagR08 f(*s, nullptr);
        f.cboZona->setEditText(QStringLiteral("2"));
        f.ZonaDigitata();
        QCOMPARE(f.ZonaMostrata(), 2L);
        f.cboZona->setEditText(QStringLiteral("1; DELETE FROM Zone"));
        f.ZonaDigitata();
        QCOMPARE(f.ZonaMostrata(), 1L);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zone")), 2.0);
        f.cboZona->setEditText(QStringLiteral("7"));
        f.ZonaDigitata();
        QVERIFY(p->ui.mostrato(QStringLiteral("Nessuna zona con il numero indicato: 7")));
        QCOMPARE(f.ZonaMostrata(), 1L);
    }

    // One plant for the building: no chooser, the building's row.
    void OnePlantShowsTheBuilding() {
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0"));
        sessione();
        frmChPagR08 f(*s, nullptr);
        QCOMPARE(f.lblDescr->text(), QStringLiteral("Edificio"));
        QVERIFY(f.cboZona->isHidden());
        QCOMPARE(f.ZonaMostrata(), 0L);
    }

    // One heating plant for the building and hot water per dwelling ("Rc-Aa") in a job with
    // zones: the building's hot-water row has no value of its own, its verdict is that of all
    // the zones together, as the verification window gives it.
    void HotWaterPerDwellingTakesTheAllZoneVerdict() {
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0"));
        esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_ACS=0"));
        sessione();
        frmChPagR08 f(*s, nullptr);
        QCOMPARE(f.ZonaMostrata(), 0L);
        QVERIFY(f.Verifiche().acsEdificio);
        QCOMPARE(f.txtForm(CampiPaginaR08::EPAcs)->text(), QString());
        QCOMPARE(f.txtForm(CampiPaginaR08::LimiteAcs)->text(), QString());
        frmS60NL_EmRom w(p->app);
        w.MotoreOnda = OndaPagineEmRom;
        w.OpenItem();
        QCOMPARE(w.IdZonaCorrente(), 0L);
        QVERIFY(!f.txtSem(E10Acs)->text().isEmpty());
        QCOMPARE(f.txtSem(E10Acs)->text(), w.grdVerif->Testo(QStringLiteral("Verif"), 5));
    }

    // The six references of the 2008 page, stored as typed (apostrophes included) in the
    // report's general row; the page's values are not written.
    void ReferencesSavedAndReadBack() {
        {
            frmChPagR08 f(*s, nullptr);
            f.findChild<campi::ubvText*>(QStringLiteral("ER_Ombre_num"))->SetText(QStringLiteral("2"));
            f.findChild<campi::ubvText*>(QStringLiteral("ER_Ombre_rif"))->SetText(QStringLiteral("Tav. 3 - l'ombra"));
            f.findChild<campi::ubvText*>(QStringLiteral("ER_Altro_rif"))->SetText(QStringLiteral("All. B"));
            QVERIFY(f.Updated());
            QVERIFY(f.SaveItem());
            QVERIFY(!f.Updated());
        }
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT ER_Ombre_rif FROM RT_Generale")).toString(),
                 QStringLiteral("Tav. 3 - l'ombra"));
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT ER_Ombre_num FROM RT_Generale")).toString(), QStringLiteral("2"));
        QVERIFY(p->finestra.doc.Update);
        frmChPagR08 f(*s, nullptr);
        QCOMPARE(f.findChild<campi::ubvText*>(QStringLiteral("ER_Altro_rif"))->Text(), QStringLiteral("All. B"));
    }

    // The 2010 page: the thermal row stored in NL_PelInst / NL_QelInst and the electrical one
    // in NL_PtrInst / NL_QtrInst; an emptied number stored Null; a second certifier refused.
    void Rule2010DataAndOneCertifier() {
        esegui(QStringLiteral("UPDATE Calcoli SET NormaL=6"));
        esegui(QStringLiteral("INSERT INTO RT_Profess (TipoProf, Cognome, Nome) VALUES ('NL_CERT', 'Rossi', 'Anna')"));
        sessione();
        {
            frmChPagR08_10 f(*s, nullptr);
            QCOMPARE(f.LinkTopic(), QStringLiteral("42"));
            QCOMPARE(f.lvwForm->ContaElementi(), 1);
            f.findChild<campi::ubvText*>(QStringLiteral("NL_PelInst"))->SetValue(12.5);
            f.findChild<campi::ubvText*>(QStringLiteral("NL_QtrInst"))->SetValue(800.25);
            f.findChild<campi::ubvText*>(QStringLiteral("NL_UrelINest"))->SetText(QString());
            f.findChild<QPlainTextEdit*>(QStringLiteral("NL_SisComp"))->setPlainText(QStringLiteral("Recupero dell'aria"));
            f.findChild<campi::ubvText*>(QStringLiteral("NL_NaccrCert"))->SetText(QStringLiteral("ER-123"));
            QVERIFY(f.SaveItem());
            p->ui.pulisci();
            f.LvwFunz(*f.lvwForm, QStringLiteral("N"));
            QVERIFY(p->ui.mostrato(QStringLiteral("Inserire un solo Soggetto certificatore")));
            QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='NL_CERT'")), 1.0);
        }
        QCOMPARE(numero(QStringLiteral("SELECT NL_PelInst FROM RT_Generale")), 12.5);
        QCOMPARE(numero(QStringLiteral("SELECT NL_QtrInst FROM RT_Generale")), 800.25);
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT typeof(NL_UrelINest) FROM RT_Generale")).toString(),
                 QStringLiteral("null"));
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT NL_SisComp FROM RT_Generale")).toString(),
                 QStringLiteral("Recupero dell'aria"));
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT NL_NaccrCert FROM RT_Generale")).toString(), QStringLiteral("ER-123"));
    }


    // ---- Page 11 ----

    // The tabs: the building tab only with one plant for the building, the zones tab only
    // with zones and without the building switch; the one stored, else by the plant; a tab
    // the page lacks is never the one chosen.
    void TabsByPlantAndChoice_data() {
        QTest::addColumn<bool>("centralizzato");
        QTest::addColumn<bool>("interruttore");
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("scelta");
        QTest::addColumn<bool>("edificio");
        QTest::addColumn<bool>("schedaZone");
        QTest::addColumn<bool>("suZone");
        QTest::newRow("one plant, zones, none chosen") << true << false << 2 << 0 << true << true << false;
        QTest::newRow("one plant, zones, zones chosen") << true << false << 2 << 2 << true << true << true;
        QTest::newRow("plant per zone, none chosen") << false << false << 2 << 0 << false << true << true;
        QTest::newRow("plant per zone, building chosen") << false << false << 2 << 1 << false << true << true;
        QTest::newRow("one plant, no zones, zones chosen") << true << false << 0 << 2 << true << false << false;
        QTest::newRow("one plant, building switch") << true << true << 2 << 2 << true << false << false;
    }
    void TabsByPlantAndChoice() {
        QFETCH(bool, centralizzato);
        QFETCH(bool, interruttore);
        QFETCH(int, zone);
        QFETCH(int, scelta);
        const SchedeAttestatoEmRom sc = SchedeAttestato(centralizzato, interruttore, zone, scelta);
        QTEST(sc.edificio, "edificio");
        QTEST(sc.zone, "schedaZone");
        QTEST(sc.suZone, "suZone");
    }

    // One plant for the building; the thousandths of the two zones (null: not filled in, and
    // with no needs written the share cannot be known). A zone is named only when the documents
    // cannot know its thousandths: a typed 0 is a value they use. The sum of the values used is
    // taken in single precision and must be 1000 within 0.0001; it is written with three
    // decimals in Italian notation.
    void ThousandthsWarnings_data() {
        QTest::addColumn<QString>("zona1");
        QTest::addColumn<QString>("zona2");
        QTest::addColumn<QStringList>("avvisi");
        const QString mancano = QStringLiteral("Attenzione!\r\nNelle seguenti zone non sono state compilate le unità di ripartizione:\r\n");
        const QString somma = QStringLiteral("Attenzione!\r\nLa somma delle unità di ripartizione è diversa da 1000 :\r\n");
        QTest::newRow("exactly 1000") << "600" << "400" << QStringList();
        QTest::newRow("999.99") << "600" << "399.99" << QStringList{somma + QStringLiteral("999,990")};
        QTest::newRow("1000.5") << "600.5" << "400" << QStringList{somma + QStringLiteral("1000,500")};
        QTest::newRow("one missing") << "1000" << "NULL" << QStringList{mancano + QStringLiteral("2")};
        QTest::newRow("one missing, one zero") << "0" << "NULL"
                                               << QStringList{mancano + QStringLiteral("2"), somma + QStringLiteral("0,000")};
        QTest::newRow("both missing") << "NULL" << "NULL"
                                      << QStringList{mancano + QStringLiteral("1,2"), somma + QStringLiteral("0,000")};
    }
    void ThousandthsWarnings() {
        QFETCH(QString, zona1);
        QFETCH(QString, zona2);
        QFETCH(QStringList, avvisi);
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0"));
        esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=%1 WHERE ID_ZONA=1").arg(zona1));
        esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=%1 WHERE ID_ZONA=2").arg(zona2));
        QCOMPARE(AvvisiMillesimi(p->Job()), avvisi);
        frmChPagR08Att f(*s, 2, nullptr);
        p->ui.pulisci();
        QCOMPARE(f.CheckMill(), avvisi);
        QCOMPARE(p->ui.messaggi().size(), avvisi.size());
    }

    // Beside the thousandths field, the value the documents use and where it comes from: with
    // the field empty the zone's share of the building's heating need (15000 of 20000 MJ:
    // 750,00 millesimi, also the field's placeholder), as typed once typed (600,00), and n.d.
    // while the needs are not written. Before printing, nothing to warn with both shares
    // computed (750 + 250 = 1000); zone 1's typed 600 with zone 2's 250 sum to 850.
    void TheThousandthsUsedAreShownBesideTheField() {
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0"));
        esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=NULL, QHSTOT_CCR=CASE ID_ZONA WHEN 0 THEN 20000 WHEN 1 THEN 15000 "
                              "ELSE 5000 END"));
        QCOMPARE(AvvisiMillesimi(p->Job()), QStringList());
        sessione();
        frmChPagR08Att f(*s, 2, nullptr);
        f.ScegliScheda(1);
        QCOMPARE(f.ZonaMostrata(), 1L);
        auto* usati = f.findChild<QLabel*>(QStringLiteral("lblMillUsati"));
        QVERIFY(usati);
        QVERIFY(!usati->isHidden());
        campi::ubvText* campo = f.txt.value(QStringLiteral("DatiMill"));
        QCOMPARE(usati->text(), QStringLiteral("Campo vuoto: nei documenti 750,00 millesimi, calcolati dal fabbisogno di energia "
                                               "termica delle zone."));
        QCOMPARE(campo->Editor()->placeholderText(), QStringLiteral("750,00"));
        campo->SetValue(600);
        QCOMPARE(usati->text(), QStringLiteral("Nei documenti: 600,00 millesimi, come digitati."));
        QCOMPARE(campo->Editor()->placeholderText(), QStringLiteral("750,00"));
        QVERIFY(f.SaveItem());
        const QString somma = QStringLiteral("Attenzione!\r\nLa somma delle unità di ripartizione è diversa da 1000 :\r\n");
        QCOMPARE(AvvisiMillesimi(p->Job()), QStringList{somma + QStringLiteral("850,000")});
        campo->SetValue(QVariant());
        QCOMPARE(usati->text(), QStringLiteral("Campo vuoto: nei documenti 750,00 millesimi, calcolati dal fabbisogno di energia "
                                               "termica delle zone."));
        esegui(QStringLiteral("UPDATE Rendimenti SET QHSTOT_CCR=NULL"));
        f.ScegliScheda(0);
        f.ScegliScheda(1);
        QCOMPARE(usati->text(), QStringLiteral("Campo vuoto: nei documenti n.d. finché il calcolo non ha ricavato il fabbisogno di "
                                               "energia termica delle zone."));
        QCOMPARE(campo->Editor()->placeholderText(), QStringLiteral("n.d."));
    }

    // One plant for the building with zones: the building tab first (nothing stored); the
    // zone typed on the zones tab is written before the building tab is shown again, never
    // lost, and the tab is stored with the page.
    void ZoneEditsKeptOnTabSwitch() {
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0"));
        sessione();
        frmChPagR08Att f(*s, 2, nullptr);
        QCOMPARE(f.tabDati->count(), 2);
        QVERIFY(!f.SchedaZone());
        QCOMPARE(f.ZonaMostrata(), 0L);
        QCOMPARE(f.lblDescr->text(), QStringLiteral("Edificio"));
        QVERIFY(f.txt.value(QStringLiteral("DatiMill"))->isHidden());
        f.ScegliScheda(1);
        QVERIFY(f.SchedaZone());
        QCOMPARE(f.ZonaMostrata(), 1L);
        QVERIFY(!f.txt.value(QStringLiteral("DatiMill"))->isHidden());
        f.txt.value(QStringLiteral("NL_RT_Catasto"))->SetText(QStringLiteral("Foglio 12, mapp. 34"));
        f.txt.value(QStringLiteral("DatiMill"))->SetValue(650.5);
        f.memo.value(QStringLiteral("NL_RT_Bacs"))->setPlainText(QStringLiteral("Regolazione per singolo ambiente"));
        QVERIFY(f.ZonaCambiata());
        f.tabDati->setCurrentIndex(0);  // as a click does
        QVERIFY(!f.SchedaZone());
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT NL_RT_Catasto FROM Rendimenti WHERE ID_ZONA=1")).toString(),
                 QStringLiteral("Foglio 12, mapp. 34"));
        QCOMPARE(numero(QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1")), 650.5);
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT NL_RT_BACS FROM Rendimenti WHERE ID_ZONA=1")).toString(),
                 QStringLiteral("Regolazione per singolo ambiente"));
        QVERIFY(f.Updated());
        QVERIFY(f.SaveItem());
        QCOMPARE(numero(QStringLiteral("SELECT NL_AttestX FROM Dati_Edificio")), 1.0);
        // Chosen again, the zone shows what was written.
        f.ScegliScheda(1);
        QCOMPARE(f.txt.value(QStringLiteral("NL_RT_Catasto"))->Text(), QStringLiteral("Foglio 12, mapp. 34"));
        QVERIFY(f.SaveItem());
        QCOMPARE(numero(QStringLiteral("SELECT NL_AttestX FROM Dati_Edificio")), 2.0);
    }

    // A zone write that fails: the save answers false with the error, keeps the page changed,
    // and writes nothing of the building either; a tab switch stays on the zone and keeps
    // its edits.
    void FailedZoneSaveIsNotSuccess() {
        esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0"));
        esegui(QStringLiteral("UPDATE Dati_Edificio SET NL_AttestX=2, NL_Costruttore='Edil Emilia'"));
        sessione();
        frmChPagR08Att f(*s, 2, nullptr);
        QVERIFY(f.SchedaZone());
        esegui(QStringLiteral("CREATE TRIGGER blocca_zona BEFORE UPDATE ON Rendimenti BEGIN SELECT RAISE(ABORT, 'zona bloccata'); END"));
        f.txt.value(QStringLiteral("Costruttore"))->SetText(QStringLiteral("Costruzioni Rossi"));
        f.txt.value(QStringLiteral("NL_CR_Codice"))->SetText(QStringLiteral("ACE-2009-001"));
        p->ui.pulisci();
        QVERIFY(!f.SaveItem());
        QVERIFY(f.Updated());
        QVERIFY(f.ZonaCambiata());
        QVERIFY(p->ui.mostrato(QStringLiteral("Errore scrittura dati.")));
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT NL_Costruttore FROM Dati_Edificio")).toString(),
                 QStringLiteral("Edil Emilia"));
        f.ScegliScheda(0);
        QVERIFY(f.SchedaZone());
        QCOMPARE(f.ZonaMostrata(), 1L);
        QCOMPARE(f.txt.value(QStringLiteral("NL_CR_Codice"))->Text(), QStringLiteral("ACE-2009-001"));
        // Once the write goes through, the same page saves.
        esegui(QStringLiteral("DROP TRIGGER blocca_zona"));
        QVERIFY(f.SaveItem());
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT NL_CR_Codice FROM Rendimenti WHERE ID_ZONA=1")).toString(),
                 QStringLiteral("ACE-2009-001"));
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT NL_Costruttore FROM Dati_Edificio")).toString(),
                 QStringLiteral("Costruzioni Rossi"));
    }

    // The 2010 page: "Tipologia edilizia" and "Origine dei dati" are the choices of their
    // configuration lists, which ship empty: the text typed is kept, written and shown again.
    // The 2008 page keeps them as free text.
    void Page11ChoicesOf2010() {
        esegui(QStringLiteral("UPDATE Calcoli SET NormaL=6"));
        esegui(QStringLiteral("UPDATE Rendimenti SET NL_CR_TipoEd='Edificio in linea' WHERE ID_ZONA=1"));
        sessione();
        {
            frmChPagR08Att f(*s, 6, nullptr);
            QComboBox* tipo = f.cbo.value(QStringLiteral("NL_CR_TipoEd"));
            QComboBox* origine = f.cbo.value(QStringLiteral("NL_CR_Origine"));
            QVERIFY(tipo && origine);
            QVERIFY(tipo->isEditable() && origine->isEditable());
            QVERIFY(!f.txt.contains(QStringLiteral("NL_CR_TipoEd")));
            QCOMPARE(f.ZonaMostrata(), 1L);
            QCOMPARE(tipo->currentText(), QStringLiteral("Edificio in linea"));
            origine->setEditText(QStringLiteral("Rilievo sul posto"));
            QVERIFY(f.ZonaCambiata());
            QVERIFY(f.SaveItem());
        }
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT NL_CR_Origine FROM Rendimenti WHERE ID_ZONA=1")).toString(),
                 QStringLiteral("Rilievo sul posto"));
        frmChPagR08Att f(*s, 6, nullptr);
        QCOMPARE(f.cbo.value(QStringLiteral("NL_CR_Origine"))->currentText(), QStringLiteral("Rilievo sul posto"));
        frmChPagR08Att g(*s, 2, nullptr);
        QVERIFY(g.cbo.isEmpty());
        QVERIFY(g.txt.contains(QStringLiteral("NL_CR_TipoEd")));
    }

    // A zone without its plant row shows nothing of the zone shown before, says so, offers no
    // field to type into, and has no class; the typed zone number is bound, and the zone
    // left is written first.
    void Page11ZoneWithoutRow() {
        esegui(QStringLiteral("UPDATE Rendimenti SET NL_RT_Catasto='Foglio 1' WHERE ID_ZONA=1"));
        esegui(QStringLiteral("DELETE FROM Rendimenti WHERE ID_ZONA=2"));
        frmChPagR08Att f(*s, 6, nullptr);
        QCOMPARE(f.tabDati->count(), 1);
        QCOMPARE(f.ZonaMostrata(), 1L);
        QCOMPARE(f.txt.value(QStringLiteral("NL_RT_Catasto"))->Text(), QStringLiteral("Foglio 1"));
        QVERIFY(f.fraZona->isEnabled());
        // The zone left is written before the next is shown.
        f.txt.value(QStringLiteral("NL_RT_Catasto"))->SetText(QStringLiteral("Foglio 9"));
        f.cboZona->setEditText(QStringLiteral("2; DELETE FROM Zone"));
        f.ZonaDigitata();
        QCOMPARE(f.ZonaMostrata(), 2L);
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT NL_RT_Catasto FROM Rendimenti WHERE ID_ZONA=1")).toString(),
                 QStringLiteral("Foglio 9"));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zone")), 2.0);
        QCOMPARE(f.txt.value(QStringLiteral("NL_RT_Catasto"))->Text(), QString());
        QVERIFY(!f.fraZona->isEnabled());
        QVERIFY(f.lblAvviso->isVisibleTo(&f));
        QCOMPARE(f.lblClasse->text(), QStringLiteral("Classe energetica n.d."));
        QVERIFY(f.SaveItem());
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Rendimenti WHERE ID_ZONA=2")), 0.0);
    }

    // The class of zone 1 from its total index, as its certificate: EP = (QSTOT_CCR + hot water
    // 12 x 1000 MJ / 0.9 = 13333.33 MJ) / 3.6 / floor area, on a floor area of 100 m2: 1000 MJ
    // give 39.81 kWh/m2, "A" (up to 40); 1100 MJ 40.09, "B"; 26000 MJ 109.26, "D" (the heating
    // alone, 72.22, would be "C").
    void Page11ClassFromTheIndex_data() {
        QTest::addColumn<double>("qstot");
        QTest::addColumn<QString>("classe");
        QTest::newRow("39.81") << 1000.0 << "A";
        QTest::newRow("40.09") << 1100.0 << "B";
        QTest::newRow("109.26") << 26000.0 << "D";
    }
    void Page11ClassFromTheIndex() {
        QFETCH(double, qstot);
        QFETCH(QString, classe);
        esegui(QStringLiteral("UPDATE Zone SET SUPERF_PIANTA_NETTA=100 WHERE ID_ZONA=1"));
        esegui(QStringLiteral("UPDATE Rendimenti SET QSTOT_CCR=%1 WHERE ID_ZONA=1").arg(qstot, 0, 'f', 1));
        // Zone 1 heats its water with its own generator, 1000 MJ a month at 90 %.
        esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_ACS=-1, ACS_CON_QP_RIN=0 WHERE ID_ZONA=1"));
        esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET Qhsan=1000, QpAcs=0, ETA_PRO=90 WHERE ID_ZONA=1"));
        frmChPagR08Att f(*s, 2, nullptr);
        QCOMPARE(f.ZonaMostrata(), 1L);
        QCOMPARE(f.lblClasse->text(), QStringLiteral("Classe energetica ") + classe);
    }

    // In the report window at its size, on the zones tab, the zone's description beside the
    // chooser reads 30 characters (the page's commands in the same row left it a few).
    void ZoneDescriptionReadsBesideTheChooser() {
        frmRT_311 w(p->app, rtf);
        w.Pagina(11);
        auto* f = dynamic_cast<frmChPagR08Att*>(w.PaginaAttiva());
        QVERIFY(f != nullptr);
        QVERIFY(f->SchedaZone());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(f->txtDescrizione->isVisible());
        QVERIFY(f->txtDescrizione->width() >= f->txtDescrizione->fontMetrics().horizontalAdvance(QString(30, u'x')));
    }

    // On the job made from the master, in the report window as it opens: the issue date and
    // the builder typed on page 11 and printed at once with "Attestato di Qualificazione" are
    // those of the certificate, and so is a builder changed and printed again at once.
    void Page11PrintsWhatThePageShows_data() {
        QTest::addColumn<int>("normaL");
        QTest::newRow("2008") << 2;
        QTest::newRow("2010") << 6;
    }
    void Page11PrintsWhatThePageShows() {
        QFETCH(int, normaL);
        s.reset();
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.archivi = true, .lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        p->app.AutoOpenWord = QStringLiteral("N");
        esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(normaL));
        esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='BOLOGNA', Provincia='BO'"));
        frmRT_311 w(p->app, rtf);
        w.show();
        w.Pagina(11);
        auto* p11 = dynamic_cast<frmChPagR08Att*>(w.PaginaAttiva());
        QVERIFY(p11 != nullptr);
        // A job with zones prints the first one.
        p11->ScegliIntervallo = [] { return std::optional<std::pair<int, int>>({1, 1}); };
        const auto digita = [&](const char* campo, const QString& testo) {
            campi::ubvText* t = p11->txt.value(QString::fromLatin1(campo));
            if (!t) QFAIL(campo);
            QLineEdit* e = t->Editor();
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            QTest::keyClicks(e, testo);
        };
        const auto stampa = [&](const QString& nome) -> QString {
            const QString documento = p->dir.filePath(nome);
            p->ui.scegliFile(documento);
            p11->cmdQualificazione->click();
            QFile f(documento + QStringLiteral(".rtf"));
            if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(nessun documento) ") + p->ui.messaggi().join(u'|');
            return QString::fromLatin1(f.readAll());
        };
        digita("DataQual", QStringLiteral("17/12/2026"));
        digita("Costruttore", QStringLiteral("Edil Bologna srl"));
        QString testo = stampa(QStringLiteral("primo"));
        QVERIFY2(testo.contains(QRegularExpression(QStringLiteral("Data di emissione: ?17/12/2026"))), qPrintable(testo.mid(testo.indexOf(QStringLiteral("emissione")) - 20, 200)));
        QVERIFY2(testo.contains(QRegularExpression(QStringLiteral("Costruttore dell'immobile: ?Edil Bologna srl"))), qPrintable(testo.left(400)));
        digita("Costruttore", QStringLiteral("Edil Emilia srl"));
        testo = stampa(QStringLiteral("secondo"));
        QVERIFY(testo.contains(QRegularExpression(QStringLiteral("Costruttore dell'immobile: ?Edil Emilia srl"))));
        QVERIFY(!testo.contains(QStringLiteral("Edil Bologna")));
        QVERIFY2(p->ui.messaggi().filter(QStringLiteral("Errore")).isEmpty(), qPrintable(p->ui.messaggi().join(u'|')));
    }

    // The job made from the master as the install ships it, in an Emilia-Romagna
    // municipality: the window shows the page of each rule; nothing computed, so no verdict;
    // each page saved as shown.
    void OnTheInstalledMaster() {
        s.reset();
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.archivi = true, .lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        esegui(QStringLiteral("UPDATE Calcoli SET NormaL=2"));
        esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='BOLOGNA', Provincia='BO'"));
        {
            frmRT_311 w(p->app, rtf);
            w.Pagina(10);
            auto* p10 = dynamic_cast<frmChPagR08*>(w.PaginaAttiva());
            QVERIFY(p10 != nullptr);
            QCOMPARE(p10->LinkTopic(), QStringLiteral("42"));
            for (int i = 0; i < RigheEmRomPagina10; ++i) {
                QVERIFY(p10->txtSem(i)->text() != QStringLiteral("Positiva"));
                QVERIFY(p10->txtSem(i)->text() != QStringLiteral("Negativa"));
            }
            QVERIFY(p10->SaveItem());
            // Page 11: the tabs of the shipped job; the class never shown from missing values.
            w.Pagina(11);
            auto* p11 = dynamic_cast<frmChPagR08Att*>(w.PaginaAttiva());
            QVERIFY(p11 != nullptr);
            QVERIFY(p11->tabDati->count() >= 1);
            QCOMPARE(p11->lblClasse->text(), QStringLiteral("Classe energetica n.d."));
            QVERIFY(p11->SaveItem());
        }
        esegui(QStringLiteral("UPDATE Calcoli SET NormaL=6"));
        {
            frmRT_311 w(p->app, rtf);
            w.Pagina(10);
            auto* p10 = dynamic_cast<frmChPagR08_10*>(w.PaginaAttiva());
            QVERIFY(p10 != nullptr);
            QCOMPARE(p10->lvwForm->ContaElementi(), 0);
            // The powers and energies of the renewable plants are typed: never typed, they show
            // empty and stay Null when the page is saved (the master gave them 0).
            for (const char* campo : {"NL_PelFerInst", "NL_QelFerProd", "NL_PelInst", "NL_QelInst", "NL_PtrInst", "NL_QtrInst"}) {
                auto* t = p10->findChild<campi::ubvText*>(QString::fromLatin1(campo));
                QVERIFY2(t != nullptr, campo);
                QVERIFY2(t->Text().isEmpty(), campo);
            }
            QVERIFY(p10->SaveItem());
            for (const char* campo : {"NL_PelFerInst", "NL_QelFerProd", "NL_PelInst", "NL_QelInst", "NL_PtrInst", "NL_QtrInst"})
                QVERIFY2(db::LeggiValore(p->Job(), QStringLiteral("SELECT %1 FROM RT_Generale").arg(QString::fromLatin1(campo))).isNull(), campo);
            w.Pagina(11);
            auto* p11 = dynamic_cast<frmChPagR08Att*>(w.PaginaAttiva());
            QVERIFY(p11 != nullptr);
            QCOMPARE(p11->LinkTopic(), QStringLiteral("43"));
            QVERIFY(p11->SaveItem());
        }
        QVERIFY2(p->ui.messaggi().filter(QStringLiteral("Errore")).isEmpty(), qPrintable(p->ui.messaggi().join(u'|')));
    }
};

QTEST_MAIN(PagineEmiliaQTest)
#include "PagineEmiliaQTest.moc"
