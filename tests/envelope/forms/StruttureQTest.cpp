// The opaque-structure editor driven as a user would: a wall entered layer by layer, a floor
// toward the ground with its basement wall, a copy, the structure number, Cancel, and a
// structure of known transmittance.
#include "envelope/forms/frmI21Str.h"
#include "envelope/forms/support/FattoreBDigitato.h"
#include "envelope/forms/frmV21StrGraph.h"
#include "envelope/forms/support/LavoroStrutture.h"
#include "common/Modale.h"
#include "envelope/VtiElabora.h"
#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/forms/frmArchivio.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/ubvBar.h"
#include "platform/db/Db.h"
#include "platform/strati/ubvStrati.h"
#include "shell/Programma.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QScrollBar>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace bv;
using test::ListaProva;
using test::Materiale;
using test::Istantanea;
using test::Righe;
using test::Valore;

namespace {

// Hand calculation (UNI EN ISO 6946) of the wall used below, inside to outside:
//   lime-sand plaster 15 mm, lambda 0.80    R = 0.01875
//   concrete 1800 kg/m3 200 mm, lambda 1.15 R = 0.173913
//   timber 450 kg/m3 50 mm, lambda 0.12     R = 0.416667
//   gypsum plaster 1000 kg/m3 15 mm, 0.40   R = 0.0375        sum R = 0.646830 m2K/W
// power set: Rsi 0.13 + Rse 0.04 (outside air) -> U = 1 / 0.816830 = 1.22425 W/m2K
// hygrothermal set: Rsi 0.25 + Rse 0.04 (form)  -> U = 1 / 0.936830 = 1.06743 W/m2K
// areal mass 1600x0.015 + 1800x0.2 + 450x0.05 + 1000x0.015 = 421.5 kg/m2; without the
// plasters (family 5) 360 + 22.5 = 382.5 kg/m2; thickness 280 mm.
constexpr double UPotenzaMuro = 1.22425;
constexpr double UVtiMuro = 1.06743;

} // namespace

class StruttureQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::LavoroStrutture> lavoro;

    std::unique_ptr<frmI21Str> apri(const QString& tipo, long op, ListaProva* lista) {
        return lavoro->ApriStruttura(tipo, op, lista);
    }

    // A new wall of the four layers above, saved; its Codice.
    long muroEsterno(const QString& descrizione = QStringLiteral("Muro esterno")) {
        return lavoro->MuroQuattroStrati(descrizione);
    }

private slots:
    void init() {
        lavoro = std::make_unique<test::LavoroStrutture>();
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
    }
    void cleanup() { lavoro.reset(); }

    // Values outside their plausible range are refused at saving, each named with its range,
    // a number too large to be read among them; nothing is written.
    void outOfRangeValuesAreRefusedWithTheirRange() {
        auto f = apri(QStringLiteral("M"), OpNuovo, nullptr);
        f->ctlStrati->AggiungiStrato(Materiale(101L, 200.0));
        f->txtForm[CampiStruttura::TempInterna]->SetText(QStringLiteral("1e999"));
        f->txtForm[CampiStruttura::ResSupInterna]->SetText(QStringLiteral("5"));
        f->txtForm[CampiStruttura::UmiditaRelAmm]->SetText(QStringLiteral("150"));
        lavoro->ui.pulisci();
        QVERIFY(!f->SaveItem());
        const QString testo = lavoro->ui.messaggi().join(QLatin1Char('\n'));
        for (int campo : {CampiStruttura::TempInterna, CampiStruttura::ResSupInterna, CampiStruttura::UmiditaRelAmm})
            QVERIFY2(testo.contains(f->txtForm[campo]->NomeCampo() + QStringLiteral(": valore fuori dall'intervallo ammesso")),
                     qPrintable(testo));
        QVERIFY(testo.contains(QStringLiteral("(da -90 a 90 °C)")));
        QVERIFY(testo.contains(QStringLiteral("(da 0 a 1 m²K/W)")));
        QVERIFY(testo.contains(QStringLiteral("(da 0 a 100 %)")));
        QCOMPARE(db::LeggiNumero(*lavoro->finestra.doc.Conn(), QStringLiteral("SELECT COUNT(*) FROM StrOpache")), 0.0);

        // In range, it is saved.
        f->txtForm[CampiStruttura::TempInterna]->SetText(QStringLiteral("20"));
        f->txtForm[CampiStruttura::ResSupInterna]->SetText(QStringLiteral("0,25"));
        f->txtForm[CampiStruttura::UmiditaRelAmm]->SetText(QStringLiteral("80"));
        QVERIFY(f->SaveItem());
    }

    // A new wall: defaults, the first layer through the material chooser, the others from the
    // archive; the results agree with the hand calculation; reopened it shows the same values
    // and results; the batch recalculation stores the same values the editor stored.
    void wallEnteredLayerByLayer() {
        ListaProva lista;
        auto f = apri(QStringLiteral("M"), OpNuovo, &lista);
        QCOMPARE(f->windowTitle(), QStringLiteral("Muro"));
        QCOMPARE(f->txtCodice->text(), QStringLiteral("1"));
        QCOMPARE(f->txtDescr->text(), QStringLiteral("Nuova struttura"));
        QCOMPARE(f->txtForm[CampiStruttura::TipoTrasm]->Text(), QStringLiteral("T"));
        QCOMPARE(f->txtForm[CampiStruttura::DescrTrasm]->Text(), QStringLiteral("Verso esterno"));
        QCOMPARE(f->txtForm[CampiStruttura::ResSupInterna]->Numero(), 0.25);
        QCOMPARE(f->txtForm[CampiStruttura::ResSupEsterna]->Numero(), 0.04);
        QCOMPARE(f->txtForm[CampiStruttura::UmiditaRelAmm]->Numero(), 80.0);
        // The constant inside humidity shows the 5 points the check adds: 60% + 5% is the 65%
        // of design the technical report prints.
        QCOMPARE(f->txtForm[CampiStruttura::UmiditaCost]->Numero(), 60.0);
        const auto* maggiorazione = f->findChild<QLabel*>(QStringLiteral("lblMaggiorazioneUmidita"));
        QVERIFY(maggiorazione);
        QCOMPARE(maggiorazione->text(), QStringLiteral("% + 5%"));
        QCOMPARE(f->txtForm[CampiStruttura::TempEsterna]->Numero(), -5.0);
        QCOMPARE(f->txtForm[CampiStruttura::MassaMinima]->Numero(), 230.0);
        QCOMPARE(f->txtForm[CampiStruttura::YieMassima]->Numero(), 0.12);
        QVERIFY(f->chkForm[CaselleStruttura::VerificaVti]->isChecked());
        QVERIFY(f->optUmid[OpzioniUmidita::UmiditaCostante]->isChecked());
        QVERIFY(!f->tabMain->isTabEnabled(SchedeStruttura::Risultati));
        QVERIFY(f->Updated());

        f->txtDescr->setText(QStringLiteral("Muro esterno"));
        f->tabMain->setCurrentIndex(SchedeStruttura::Stratigrafia);
        QCOMPARE(f->tabMain->currentIndex(), int(SchedeStruttura::Stratigrafia));
        // The first layer through the material chooser: the lime-sand plaster.
        test::QuandoModale([](QWidget* w) {
            auto* scelta = qobject_cast<archivi::frmArchivio*>(w);
            if (!scelta || !scelta->SelezionaGruppo(5) || !scelta->SelezionaRecord(505)) {
                w->close();
                return;
            }
            scelta->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        f->barStrati->Pulsante(0)->click();
        QCOMPARE(f->ctlStrati->NumeroStrati(), 1);
        QCOMPARE(f->ctlStrati->Strati()[0].Testo(ctrl::csCodMateriale), QStringLiteral("e505"));
        QVERIFY(f->ctlStrati->ImpostaSpessore(0, 15));
        for (auto [codice, mm] : {std::pair{101L, 200.0}, {301L, 50.0}, {502L, 15.0}})
            f->ctlStrati->AggiungiStrato(Materiale(codice, mm));
        QVERIFY(f->StratiModificati());
        QCOMPARE(f->txtForm[CampiStruttura::Spessore]->Numero(), 280.0);
        QVERIFY(f->tabMain->isTabEnabled(SchedeStruttura::Risultati));
        // Nothing is written before the save.
        QCOMPARE(db::LeggiNumero(lavoro->Job(), "SELECT COUNT(*) FROM StrStrati"), 0.0);

        f->tabMain->setCurrentIndex(SchedeStruttura::Risultati);
        QVERIFY(qAbs(f->txtForm[CampiStruttura::Upotenza]->Numero() - UPotenzaMuro) < 0.0006);
        QVERIFY(qAbs(f->txtForm[CampiStruttura::Uvti]->Numero() - UVtiMuro) < 0.0006);
        QVERIFY(qAbs(f->txtForm[CampiStruttura::Uvti_O]->Numero() - UVtiMuro) < 0.0006);
        QCOMPARE(f->txtForm[CampiStruttura::SpessoreTotale]->Numero(), 280.0);
        QCOMPARE(f->txtForm[CampiStruttura::MassaSuperficiale]->Numero(), 422.0); // 421.5 shown with no decimals
        QCOMPARE(f->txtForm[CampiStruttura::MassaNoInt]->Numero(), 383.0); // 382.5

        QVERIFY(f->SaveItem());
        QCOMPARE(f->OpType, long(OpModifica));
        QVERIFY(!f->Updated());
        QVERIFY(lavoro->finestra.doc.Update);
        QVERIFY(lavoro->finestra.doc.RefreshGrid);
        const long codice = static_cast<long>(f->txtForm[CampiStruttura::Codice]->Numero());
        QVERIFY(codice > 0);
        const QList<QVariantList> riga = Righe(
            lavoro->Job(),
            "SELECT TipoStr, NumStr, Descr, TipoTrasm, Upotenza, Uvti, Spessore, MassaAreica, MassaNoInt, dbcColor, TrasmNota, "
            "QammUtente, ChkVTI FROM StrOpache WHERE Codice=?",
            {qlonglong(codice)});
        QCOMPARE(riga[0][0].toString(), QStringLiteral("M"));
        QCOMPARE(riga[1][0].toInt(), 1);
        QCOMPARE(riga[2][0].toString(), QStringLiteral("Muro esterno"));
        QCOMPARE(riga[3][0].toString(), QStringLiteral("T"));
        QVERIFY(qAbs(riga[4][0].toDouble() - UPotenzaMuro) < 0.0006);
        QVERIFY(qAbs(riga[5][0].toDouble() - UVtiMuro) < 0.0006);
        QCOMPARE(riga[6][0].toDouble(), 280.0);
        QCOMPARE(riga[7][0].toDouble(), 421.5);
        QCOMPARE(riga[8][0].toDouble(), 382.5);
        QCOMPARE(riga[9][0].toInt(), 5); // structure 1: first colour of the cycle
        QCOMPARE(riga[10][0].toInt(), 0);
        QCOMPARE(riga[11][0].toDouble(), -1.0);
        QVERIFY(riga[12][0].toInt() % 2 == 1); // check asked for
        const QList<QVariantList> strati = Righe(
            lavoro->Job(), "SELECT Strato, CodMateriale, Spessore, Conduttivita, CodFamiglia FROM StrStrati WHERE Codice=? ORDER BY Strato",
            {qlonglong(codice)});
        QCOMPARE(strati[0], QVariantList({1, 2, 3, 4}));
        QCOMPARE(strati[1], QVariantList({"e505", "e101", "e301", "e502"}));
        QCOMPARE(strati[2], QVariantList({15.0, 200.0, 50.0, 15.0}));
        QCOMPARE(strati[3][1].toDouble(), 1.15);
        QCOMPARE(strati[4], QVariantList({5, 1, 3, 5}));

        // Reopened from the list: the same values and results, nothing changed.
        using namespace CampiStruttura;
        const int campi[] = {TipoTrasm, DescrTrasm, TempEsterna, Upot_O, Uccr_O, Spessore, MassaAreica,
                             ResSupInterna, ResSupEsterna, TempInterna, UmiditaRelAmm, Upotenza, Uccr,
                             MassaNoInt, Uvti, MassaSuperficiale};
        QMap<int, QString> prima;
        for (int c : campi) prima[c] = f->txtForm[c]->Text();
        f.reset();
        lavoro->finestra.doc.Update = false;
        lavoro->RiempiLista(lista, QStringLiteral("M"), codice);
        auto g = apri(QStringLiteral("M"), OpModifica, &lista);
        QCOMPARE(g->txtCodice->text(), QStringLiteral("1"));
        QCOMPARE(g->txtDescr->text(), QStringLiteral("Muro esterno"));
        for (int c : campi) QCOMPARE(g->txtForm[c]->Text(), prima[c]);
        QCOMPARE(g->ctlStrati->NumeroStrati(), 4);
        QCOMPARE(g->TagBarra, QStringLiteral("1"));
        QVERIFY(!g->Updated());
        QVERIFY(g->SaveItem()); // nothing changed: nothing written
        QVERIFY(!lavoro->finestra.doc.Update);
        g.reset();

        // The batch recalculation of the stored structure stores what the editor stored.
        const auto campiU = QStringLiteral("SELECT Upotenza, Uccr, Uvti, Upot_O, Uccr_O, Uvti_O, ChkVTI, ChkMassa, YIE FROM "
                                           "StrOpache WHERE Codice=?");
        const QList<QVariantList> editor = Righe(lavoro->Job(), campiU, {qlonglong(codice)});
        const DatiLavoroVti dl = LeggiDatiLavoroVti(lavoro->Job());
        QVERIFY(VtiElaboraStruttura(lavoro->motore, true, lavoro->Job(), codice, dl, dl.Norma).Errore.isEmpty());
        const QList<QVariantList> batch = Righe(lavoro->Job(), campiU, {qlonglong(codice)});
        for (int c = 0; c < editor.size(); ++c)
            QVERIFY2(qAbs(editor[c][0].toDouble() - batch[c][0].toDouble()) < 1e-4, qPrintable(QString::number(c)));
    }

    // A wall toward the ground, then its basement floor: the floor stores its ground U
    // (UNI EN ISO 13370) and rewrites the wall's.
    // A job without its mean wind: the editor shows the wall's energy U and the energy set's
    // outside resistance as not available and stores them Null; the power and hygrothermal
    // values, which take no wind, stand.
    void wallWithoutTheJobsWind() {
        QCOMPARE(db::EseguiScript(lavoro->Job(), QStringLiteral("UPDATE Dati_Comune SET Vento_Med=NULL")), QString());
        auto f = apri(QStringLiteral("M"), OpNuovo, nullptr);
        for (auto [codice, mm] : {std::pair{505L, 15.0}, {101L, 200.0}, {301L, 50.0}, {502L, 15.0}})
            f->ctlStrati->AggiungiStrato(Materiale(codice, mm));
        f->tabMain->setCurrentIndex(SchedeStruttura::Risultati);
        for (int c : {CampiStruttura::Uccr, CampiStruttura::Uccr_O, CampiStruttura::ResSupEst_C, CampiStruttura::TrasmPeriodica,
                      CampiStruttura::FattoreAttenuazione, CampiStruttura::Sfasamento})
            QCOMPARE(f->txtForm[c]->Text(), QStringLiteral("n.d."));
        QVERIFY(qAbs(f->txtForm[CampiStruttura::Upotenza]->Numero() - UPotenzaMuro) < 0.0006);
        QVERIFY(qAbs(f->txtForm[CampiStruttura::Uvti]->Numero() - UVtiMuro) < 0.0006);
        QVERIFY(f->SaveItem());
        const long codice = static_cast<long>(f->txtForm[CampiStruttura::Codice]->Numero());
        const QList<QVariantList> r = Righe(lavoro->Job(), "SELECT Uccr, Uccr_O, ResSupEst_C, Upotenza FROM StrOpache WHERE Codice=?",
                                            {qlonglong(codice)});
        for (int i = 0; i < 3; ++i) QVERIFY2(r[i][0].isNull(), qPrintable(r[i][0].toString()));
        QVERIFY(qAbs(r[3][0].toDouble() - UPotenzaMuro) < 0.0006);
        f->close();
    }

    void basementFloorAndItsWall() {
        // Hand calculation, power set, ground conductivity 2.0, w 0.3 m, A 100 m2, P 40 m, z 2.5 m:
        //   floor: concrete 200 mm, Rsi 0.17 + 0.173913 + Rse 0.04 -> own U 2.604757
        //          B' = 2A/P = 5; dt = w + lambda/U = 1.067826; dt + z/2 = 2.317826 < B'
        //          U = 2 lambda / (pi B' + dt + z/2) ln(pi B' / (dt + z/2) + 1) = 0.455164
        //   wall:  concrete 300 mm, Rsi 0.13 + 0.260870 + Rse 0.04 -> own U 2.320888; dw = 0.861740
        //          U = 2 lambda / (pi z) (1 + 0.5 dt / (dt + z)) ln(z / dw + 1) = 0.797032
        auto m = apri(QStringLiteral("M"), OpNuovo, nullptr);
        m->txtDescr->setText(QStringLiteral("Muro interrato"));
        m->txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("G"));
        QCOMPARE(m->txtForm[CampiStruttura::DescrTrasm]->Text(), QStringLiteral("Verso terreno"));
        QVERIFY(m->optTeUR[OpzioniTeUR::MediaAnnua]->isChecked());
        QVERIFY(!m->optTeUR[OpzioniTeUR::MedieMensili]->isEnabled());
        QVERIFY(!m->chkForm[CaselleStruttura::VerificaMassa]->isChecked());
        QVERIFY(!m->imgTip[Suggerimenti::MuroControterra]->isHidden());
        m->ctlStrati->AggiungiStrato(Materiale(101, 300));
        QVERIFY(m->SaveItem());
        const long muro = static_cast<long>(m->txtForm[CampiStruttura::Codice]->Numero());
        // No basement floor points to it yet: its U is not computed, and stored as such.
        QCOMPARE(m->txtForm[CampiStruttura::Upotenza]->Text(), QStringLiteral("n.d."));
        QVERIFY(Valore(lavoro->Job(), "SELECT Upotenza FROM StrOpache WHERE Codice=?", {qlonglong(muro)}).isNull());
        QVERIFY(qAbs(Valore(lavoro->Job(), "SELECT Upot_O FROM StrOpache WHERE Codice=?", {qlonglong(muro)}).toDouble() -
                     2.320888) < 1e-4);
        m.reset();

        auto p = apri(QStringLiteral("P"), OpNuovo, nullptr);
        QCOMPARE(p->windowTitle(), QStringLiteral("Pavimento"));
        QCOMPARE(p->txtForm[CampiStruttura::YieMassima]->Numero(), 0.2);
        p->txtDescr->setText(QStringLiteral("Pavimento interrato"));
        p->txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("G"));
        QVERIFY(p->tabDati->isTabVisible(SchedeDati::Controterra));
        emit p->tabOpz->tabBarClicked(CasiGround::PianoInterrato);
        QCOMPARE(p->ImmagineGround(), QStringLiteral("G_INT"));
        p->txtForm[CampiStruttura::Area]->SetValue(100);
        p->txtForm[CampiStruttura::Perimetro]->SetValue(40);
        p->txtForm[CampiStruttura::Spess_Perim]->SetValue(0.3);
        p->txtForm[CampiStruttura::Condut_Terreno]->SetValue(2.0);
        p->txtForm[CampiStruttura::Profondita]->SetValue(2.5);
        p->txtForm[CampiStruttura::CodiceM]->SetValue(1);
        p->ctlStrati->AggiungiStrato(Materiale(101, 200));
        QVERIFY(p->SaveItem());
        const long pavimento = static_cast<long>(p->txtForm[CampiStruttura::Codice]->Numero());
        QVERIFY(qAbs(p->txtForm[CampiStruttura::Upotenza]->Numero() - 0.455) < 0.0006);
        const QList<QVariantList> rp = Righe(lavoro->Job(),
                                             "SELECT Upotenza, Upot_O, TipoGround, CodiceM, Area FROM StrOpache WHERE Codice=?",
                                             {qlonglong(pavimento)});
        QVERIFY(qAbs(rp[0][0].toDouble() - 0.455164) < 1e-4);
        QVERIFY(qAbs(rp[1][0].toDouble() - 2.604757) < 1e-4);
        QCOMPARE(rp[2][0].toInt(), 3);
        QCOMPARE(rp[3][0].toInt(), 1);
        QCOMPARE(rp[4][0].toDouble(), 100.0);
        // The wall by hand (lambda 2, z 2.5): the floor's dt = 0.3 + 2 / 2.604757 = 1.0678, the
        // wall's dw = 2 / 2.320888 = 0.86174 < dt takes its place: 4 / (2.5 pi) = 0.509296 x
        // (1 + 0.5 x 0.86174 / 3.36174 = 1.128169) x ln(2.5 / 0.86174 + 1) (1.361261) = 0.782142.
        const QVariant uMuro = Valore(lavoro->Job(), "SELECT Upotenza FROM StrOpache WHERE Codice=?", {qlonglong(muro)});
        QVERIFY2(qAbs(uMuro.toDouble() - 0.782142) < 1e-4, qPrintable(uMuro.toString()));
        p.reset();

        // The wall reopened shows its equivalent U through its floor.
        ListaProva lista;
        lavoro->RiempiLista(lista, QStringLiteral("M"), muro);
        auto r = apri(QStringLiteral("M"), OpModifica, &lista);
        QVERIFY(qAbs(r->txtForm[CampiStruttura::Upotenza]->Numero() - 0.782) < 0.0006);
    }

    // Leaving the data tab of a floor toward the ground without its area asks first; No keeps
    // the user on the ground data. A basement floor without wall is saved after the warning.
    void groundFloorQuestionsAndWarning() {
        auto p = apri(QStringLiteral("P"), OpNuovo, nullptr);
        p->txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("G"));
        emit p->tabOpz->tabBarClicked(CasiGround::PianoInterrato);
        lavoro->ui.rispondi(ui::No);
        p->tabMain->setCurrentIndex(SchedeStruttura::Stratigrafia);
        QCOMPARE(p->tabMain->currentIndex(), int(SchedeStruttura::DatiGenerali));
        QCOMPARE(p->tabDati->currentIndex(), int(SchedeDati::Controterra));
        QVERIFY(lavoro->ui.mostrato("Occorre inserire i dati per il calcolo del pavimento controterra"));
        p->txtForm[CampiStruttura::Area]->SetValue(50);
        p->txtForm[CampiStruttura::Perimetro]->SetValue(30);
        p->txtForm[CampiStruttura::Spess_Perim]->SetValue(0.3);
        p->txtForm[CampiStruttura::Condut_Terreno]->SetValue(2.0);
        p->txtForm[CampiStruttura::Profondita]->SetValue(2);
        lavoro->ui.pulisci();
        QVERIFY(p->SaveItem());
        const QList<ui::EventoUi> messaggi = lavoro->ui.eventi(ui::EventoUi::Messaggio);
        QVERIFY(!messaggi.isEmpty());
        QVERIFY(messaggi[0].testo.contains(QStringLiteral("Pavimento Interrato - Inserire Codice Parete !")));
        QCOMPARE(messaggi[0].icona, QLatin1Char('!'));
        QCOMPARE(Valore(lavoro->Job(), "SELECT CodiceM FROM StrOpache WHERE TipoStr='P'").toInt(), 0);
        // Its ground U cannot be computed without the wall: stored as not computed, never 0.
        QVERIFY(Valore(lavoro->Job(), "SELECT Upotenza FROM StrOpache WHERE TipoStr='P'").isNull());
    }

    // A copy proposes the next number and "Copia di ", and stores the layers shown under the
    // new structure; the structure copied keeps its own.
    void copyStoresTheLayersShown() {
        const long originale = muroEsterno();
        QVERIFY(originale > 0);
        const auto strati = QStringLiteral("SELECT Strato, CodMateriale, Descr, Spessore, Conduttivita, MassaVol, CodFamiglia "
                                           "FROM StrStrati WHERE Codice=? ORDER BY Strato");
        const QList<QVariantList> stratiOriginale = Righe(lavoro->Job(), strati, {qlonglong(originale)});
        ListaProva lista;
        lavoro->RiempiLista(lista, QStringLiteral("M"), originale);
        auto f = apri(QStringLiteral("M"), OpModifica, &lista);
        f->Pulsante(QStringLiteral("Copy"))->trigger();
        QCOMPARE(f->OpType, long(OpCopia));
        QCOMPARE(f->txtCodice->text(), QStringLiteral("2"));
        QCOMPARE(f->txtDescr->text(), QStringLiteral("Copia di Muro esterno"));
        QCOMPARE(f->txtForm[CampiStruttura::Codice]->Numero(), 0.0);
        QVERIFY(f->StratiModificati());
        QVERIFY(f->SaveItem());
        const long copia = static_cast<long>(f->txtForm[CampiStruttura::Codice]->Numero());
        QVERIFY(copia != originale);
        QCOMPARE(Valore(lavoro->Job(), "SELECT NumStr FROM StrOpache WHERE Codice=?", {qlonglong(copia)}).toInt(), 2);
        QCOMPARE(Valore(lavoro->Job(), "SELECT dbcColor FROM StrOpache WHERE Codice=?", {qlonglong(copia)}).toInt(), 6);
        QCOMPARE(Righe(lavoro->Job(), strati, {qlonglong(copia)}), stratiOriginale);
        QCOMPARE(Righe(lavoro->Job(), strati, {qlonglong(originale)}), stratiOriginale);
        const auto u = QStringLiteral("SELECT Upotenza FROM StrOpache WHERE Codice=?");
        QCOMPARE(Valore(lavoro->Job(), u, {qlonglong(copia)}), Valore(lavoro->Job(), u, {qlonglong(originale)}));
    }

    // A number used by another structure of the kind is refused with the message, on the first
    // tab; its own number, and the same number in another kind, are accepted.
    void structureNumberInUse() {
        QVERIFY(muroEsterno(QStringLiteral("Primo")) > 0);
        const long secondo = muroEsterno(QStringLiteral("Secondo"));
        QVERIFY(secondo > 0);
        auto f = apri(QStringLiteral("M"), OpNuovo, nullptr);
        QCOMPARE(f->txtCodice->text(), QStringLiteral("3"));
        f->txtCodice->setText(QStringLiteral("1"));
        f->tabMain->setCurrentIndex(SchedeStruttura::DatiGenerali);
        lavoro->ui.pulisci();
        QVERIFY(!f->SaveItem());
        const QList<ui::EventoUi> m = lavoro->ui.eventi(ui::EventoUi::Messaggio);
        QCOMPARE(m.size(), 1);
        QVERIFY(m[0].testo.contains(QStringLiteral("Numero struttura già in uso !")));
        QCOMPARE(m[0].icona, QLatin1Char('x'));
        QCOMPARE(f->tabMain->currentIndex(), int(SchedeStruttura::DatiGenerali));
        QCOMPARE(db::LeggiNumero(lavoro->Job(), "SELECT COUNT(*) FROM StrOpache WHERE TipoStr='M'"), 2.0);
        // Other numbers: a number out of 1 to 99 is refused too.
        f->txtCodice->setText(QStringLiteral("0"));
        QVERIFY(!f->SaveItem());
        f.reset();

        ListaProva lista;
        lavoro->RiempiLista(lista, QStringLiteral("M"), secondo);
        auto g = apri(QStringLiteral("M"), OpModifica, &lista);
        QVERIFY(!g->txtCodice->isReadOnly()); // the number stays editable on an update
        g->txtCodice->setText(QStringLiteral("1"));
        QVERIFY(!g->SaveItem());
        g->txtCodice->setText(QStringLiteral("2"));
        QVERIFY(g->SaveItem());
        g->txtCodice->setText(QStringLiteral("7"));
        QVERIFY(g->SaveItem());
        QCOMPARE(Valore(lavoro->Job(), "SELECT NumStr FROM StrOpache WHERE Codice=?", {qlonglong(secondo)}).toInt(), 7);
        g.reset();

        auto p = apri(QStringLiteral("P"), OpNuovo, nullptr);
        QCOMPARE(p->txtCodice->text(), QStringLiteral("1")); // kinds are numbered apart
        QVERIFY(p->SaveItem());
    }

    // Cancel after editing data, moving through the tabs and editing layers writes nothing.
    void cancelLeavesStructureAndLayers() {
        const long codice = muroEsterno();
        QVERIFY(codice > 0);
        const QList<QVariantList> prima = Istantanea(lavoro->Job());
        lavoro->finestra.doc.Update = false;
        ListaProva lista;
        lavoro->RiempiLista(lista, QStringLiteral("M"), codice);
        auto f = apri(QStringLiteral("M"), OpModifica, &lista);
        f->txtDescr->setText(QStringLiteral("Cambiato"));
        f->txtForm[CampiStruttura::TempEsterna]->SetValue(-8);
        f->chkForm[CaselleStruttura::Sottrarre]->setChecked(true);
        f->tabMain->setCurrentIndex(SchedeStruttura::Stratigrafia);
        QCOMPARE(f->tabMain->currentIndex(), int(SchedeStruttura::Stratigrafia));
        QVERIFY(f->ctlStrati->EliminaStrato(0));
        QVERIFY(f->ctlStrati->ImpostaSpessore(0, 300));
        f->ctlStrati->InserisciStrato(1, Materiale(903, 40));
        f->tabMain->setCurrentIndex(SchedeStruttura::Risultati);
        f->tabMain->setCurrentIndex(SchedeStruttura::DatiGenerali);
        QCOMPARE(Istantanea(lavoro->Job()), prima);
        QVERIFY(f->Updated());
        f->Pulsante(QStringLiteral("Cancel"))->trigger();
        QVERIFY(!f->isVisible());
        QCOMPARE(Istantanea(lavoro->Job()), prima);
        QVERIFY(!lavoro->finestra.doc.Update);
    }

    // A structure whose layers are all removed keeps nothing of its earlier results.
    void removingEveryLayerLeavesNoOldResults() {
        const long codice = muroEsterno();
        QVERIFY(codice > 0);
        QVERIFY(Valore(lavoro->Job(), "SELECT YIE FROM StrOpache WHERE Codice=?", {qlonglong(codice)}).toDouble() > 0);
        ListaProva lista;
        lavoro->RiempiLista(lista, QStringLiteral("M"), codice);
        auto f = apri(QStringLiteral("M"), OpModifica, &lista);
        while (f->ctlStrati->NumeroStrati() > 0) QVERIFY(f->ctlStrati->EliminaStrato(0));
        QVERIFY(f->SaveItem());
        const QList<QVariantList> riga = db::LeggiRighe(
            db::Istruzione("SELECT YIE, Spessore, MassaAreica, MassaNoInt, Upot_O, Uccr_O, Uvti_O, Upotenza FROM StrOpache "
                           "WHERE Codice=?", {qlonglong(codice)}),
            lavoro->Job());
        QVERIFY(riga.size() == 8 && riga[0].size() == 1);
        QVERIFY(riga[0][0].isNull()); // no periodic transmittance
        for (int c = 1; c <= 6; ++c) QCOMPARE(riga[c][0].toDouble(), 0.0);
        QVERIFY(riga[7][0].isNull()); // not computed
    }

    // A failed save writes neither the structure nor its layers, and keeps the edits shown.
    void failedSaveWritesNothing() {
        const long codice = muroEsterno();
        QVERIFY(codice > 0);
        const QList<QVariantList> prima = Istantanea(lavoro->Job());
        // Every new layer row is refused by the database.
        QCOMPARE(db::EseguiComando(lavoro->Job(), "CREATE TRIGGER NoStrati BEFORE INSERT ON StrStrati "
                                                  "BEGIN SELECT RAISE(ABORT, 'strato rifiutato'); END",
                                   0),
                 QString());
        ListaProva lista;
        lavoro->RiempiLista(lista, QStringLiteral("M"), codice);
        auto f = apri(QStringLiteral("M"), OpModifica, &lista);
        f->txtDescr->setText(QStringLiteral("Cambiato"));
        f->ctlStrati->AggiungiStrato(Materiale(206, 100));
        QVERIFY(!f->SaveItem());
        QVERIFY(lavoro->ui.mostrato("strato rifiutato"));
        QCOMPARE(Istantanea(lavoro->Job()), prima);
        QVERIFY(f->Updated());
        QVERIFY(f->StratiModificati());
        QCOMPARE(f->ctlStrati->NumeroStrati(), 5);
        QVERIFY(f->ctlStrati->Modificato());
        // Once the database takes them, the same save goes through.
        QCOMPARE(db::EseguiComando(lavoro->Job(), "DROP TRIGGER NoStrati", 0), QString());
        QVERIFY(f->SaveItem());
        QCOMPARE(db::LeggiNumero(lavoro->Job(), db::Istruzione("SELECT COUNT(*) FROM StrStrati WHERE Codice=?", {qlonglong(codice)})), 5.0);
        QCOMPARE(Valore(lavoro->Job(), "SELECT Descr FROM StrOpache WHERE Codice=?", {qlonglong(codice)}).toString(),
                 QStringLiteral("Cambiato"));
    }

    // A structure of known transmittance has no layers: it is accepted, keeps its typed U,
    // periodic transmittance and mass, and the batch recalculation keeps them too.
    void knownTransmittanceWithoutLayers() {
        auto f = apri(QStringLiteral("M"), OpNuovo, nullptr);
        f->txtDescr->setText(QStringLiteral("Parete prefabbricata"));
        f->chkForm[CaselleStruttura::TrasmNota]->setChecked(true);
        QVERIFY(!f->chkForm[CaselleStruttura::VerificaVti]->isChecked());
        QVERIFY(!f->tabMain->isTabEnabled(SchedeStruttura::Stratigrafia));
        QVERIFY(f->tabMain->isTabEnabled(SchedeStruttura::Risultati));
        f->txtForm[CampiStruttura::Upot_O]->SetValue(0.35);
        f->txtForm[CampiStruttura::Uccr_O]->SetValue(0.33);
        f->txtForm[CampiStruttura::Spessore]->SetValue(300);
        f->txtForm[CampiStruttura::MassaAreica]->SetValue(250);
        f->txtForm[CampiStruttura::YIE]->SetValue(0.05);
        QCOMPARE(f->txtForm[CampiStruttura::Uvti_O]->Numero(), 0.33);
        f->tabMain->setCurrentIndex(SchedeStruttura::Risultati);
        QCOMPARE(f->tabMain->currentIndex(), int(SchedeStruttura::Risultati));
        QVERIFY(f->SaveItem());
        const long codice = static_cast<long>(f->txtForm[CampiStruttura::Codice]->Numero());
        const auto sql = QStringLiteral("SELECT Upotenza, Uccr, Uvti, Upot_O, Uccr_O, Uvti_O, YIE, MassaAreica, Spessore, TrasmNota "
                                        "FROM StrOpache WHERE Codice=?");
        const QVariantList attesi{0.35, 0.33, 0.33, 0.35, 0.33, 0.33, 0.05, 250.0, 300.0, 1.0};
        auto controlla = [&] {
            const QList<QVariantList> r = Righe(lavoro->Job(), sql, {qlonglong(codice)});
            for (int c = 0; c < attesi.size(); ++c)
                QVERIFY2(qAbs(r[c][0].toDouble() - attesi[c].toDouble()) < 1e-6, qPrintable(QString::number(c)));
        };
        controlla();
        QCOMPARE(db::LeggiNumero(lavoro->Job(), "SELECT COUNT(*) FROM StrStrati"), 0.0);
        f.reset();

        ListaProva lista;
        lavoro->RiempiLista(lista, QStringLiteral("M"), codice);
        auto g = apri(QStringLiteral("M"), OpModifica, &lista);
        QVERIFY(g->chkForm[CaselleStruttura::TrasmNota]->isChecked());
        QCOMPARE(g->txtForm[CampiStruttura::Upot_O]->Numero(), 0.35);
        QCOMPARE(g->txtForm[CampiStruttura::Uccr_O]->Numero(), 0.33);
        QCOMPARE(g->txtForm[CampiStruttura::YIE]->Numero(), 0.05);
        QCOMPARE(g->txtForm[CampiStruttura::MassaAreica]->Numero(), 250.0);
        QCOMPARE(g->txtForm[CampiStruttura::Upotenza]->Numero(), 0.35);
        QVERIFY(!g->Updated());
        g->txtDescr->setText(QStringLiteral("Parete prefabbricata 2"));
        QVERIFY(g->SaveItem());
        controlla();
        g.reset();

        const DatiLavoroVti dl = LeggiDatiLavoroVti(lavoro->Job());
        QVERIFY(VtiElaboraStruttura(lavoro->motore, true, lavoro->Job(), codice, dl, dl.Norma).Errore.isEmpty());
        controlla();
    }

    // A stored wall opens computed once: a message of its calculation (the vapour production
    // without its volume) is said once, not again when the results tab is shown.
    void aStoredWallOpensComputedOnce() {
        const long codice = muroEsterno();
        QVERIFY(codice > 0);
        QCOMPARE(db::EseguiComando(lavoro->Job(),
                                   db::Istruzione(QStringLiteral("UPDATE StrOpache SET AumentoUmid=2, PortataVap=2, VolumeVap=0, "
                                                                 "RicambioCost=0.5 WHERE Codice=?"),
                                                  {qlonglong(codice)}),
                                   1),
                 QString());
        lavoro->ui.pulisci();
        ListaProva lista;
        lavoro->RiempiLista(lista, QStringLiteral("M"), codice);
        auto f = apri(QStringLiteral("M"), OpModifica, &lista);
        f->tabMain->setCurrentIndex(SchedeStruttura::Risultati);
        const QStringList messaggi = lavoro->ui.messaggi();
        const auto volte = std::count_if(messaggi.begin(), messaggi.end(), [](const QString& m) {
            return m.startsWith(QStringLiteral("Inserire i dati di Volume di vapore e Ricambio d'aria"));
        });
        QVERIFY2(volte == 1, qPrintable(messaggi.join(QLatin1Char('|'))));
    }

    // The product's admissible condensate typed in the editor is judged as the calculation
    // judges it, on the exact largest condensate, never by the whole grams the two fields show:
    // typed equal to the largest condensate shown rounded down (100 for 100.4 g/m²) it is below
    // the condensate, and the interstitial part fails, as the stored row says.
    void typedAdmissibleCondensateIsJudgedByTheCalculation() {
        using namespace CampiStruttura;
        // Plaster, mineral wool (mu 1) and concrete (mu 100): the vapour stops behind the
        // insulation. Of a few thicknesses, one whose largest condensate lies above the whole
        // gram it is shown as.
        std::unique_ptr<frmI21Str> f;
        double maMax = 0;
        for (double mm : {100.0, 90.0, 110.0, 80.0, 120.0, 70.0, 130.0, 60.0}) {
            f = apri(QStringLiteral("M"), OpNuovo, nullptr);
            for (auto [codice, spessore] : {std::pair{505L, 15.0}, {1008L, mm}, {101L, 150.0}})
                f->ctlStrati->AggiungiStrato(Materiale(codice, spessore));
            f->tabMain->setCurrentIndex(SchedeStruttura::Risultati);
            QVERIFY(f->UltimoCalcolo().has_value());
            maMax = f->UltimoCalcolo()->Calcolo.MaMax * 1000.0;
            const double frazione = maMax - std::floor(maMax);
            if (maMax > 1 && frazione > 0.02 && frazione < 0.48) break;
            f.reset();
        }
        QVERIFY(f);
        const double mostrata = std::round(maMax);
        QCOMPARE(f->txtForm[CondensaMassima]->Numero(), mostrata);
        f->chkForm[CaselleStruttura::QammProdotto]->setChecked(true);
        f->txtForm[QammUtente]->SetValue(mostrata);
        QVERIFY(!f->UltimoCalcolo()->Calcolo.CondensaAmmessa);
        QCOMPARE(f->imgVerifica[IconeVerifica::Condensa]->property("tag").toString(),
                 IconaVerifica(false, QStringLiteral("Verde"), QStringLiteral("Rosso")).Tag);
        const QString mostrato = f->txtForm[EsitoVerifica]->Text();
        // A value above it passes, again as the calculation says.
        f->txtForm[QammUtente]->SetValue(mostrata + 1);
        QVERIFY(f->UltimoCalcolo()->Calcolo.CondensaAmmessa);
        QCOMPARE(f->imgVerifica[IconeVerifica::Condensa]->property("tag").toString(),
                 IconaVerifica(true, QStringLiteral("Verde"), QStringLiteral("Rosso")).Tag);
        f->txtForm[QammUtente]->SetValue(mostrata);
        QCOMPARE(f->txtForm[EsitoVerifica]->Text(), mostrato);
        f->txtDescr->setText(QStringLiteral("Muro con condensa"));
        QVERIFY(f->SaveItem());
        const long codice = static_cast<long>(f->txtForm[Codice]->Numero());
        const QVariant chk = Valore(lavoro->Job(), "SELECT ChkVTI FROM StrOpache WHERE Codice=?", {qlonglong(codice)});
        const QVariant motivo = Valore(lavoro->Job(), "SELECT MotivoVTI FROM StrOpache WHERE Codice=?", {qlonglong(codice)});
        const VerdettoVti registrato = LeggiVerdettoVti(chk, motivo);
        QVERIFY(registrato.Stato == StatoVti::Negativa);
        QCOMPARE(mostrato, AspettoVerdettoVti(registrato).Testo);
    }

    // The editor's save and the recalculation of a structure write its row through one writer:
    // recalculating a structure just saved leaves every field of its row as the editor stored
    // it. A known transmittance stores what it holds, also when its stored values have more
    // decimals than the fields show (0.34567 shown 0.346): its effective U values and mass
    // without plasters are its own, not the shown copies.
    void editorAndRecalculationStoreOneRow() {
        using namespace CampiStruttura;
        struct Caso {
            const char* nome;
            std::function<void(frmI21Str&)> prepara;
            const char* aggiornamento; // the row changed afterwards, then saved again by the editor
            double upotenza, uvti, massaNoInt; // expected stored values
        };
        const Caso casi[] = {
            {"layers", // the wall of the hand calculation above
             [](frmI21Str& f) {
                 for (auto [codice, mm] : {std::pair{505L, 15.0}, {101L, 200.0}, {301L, 50.0}, {502L, 15.0}})
                     f.ctlStrati->AggiungiStrato(Materiale(codice, mm));
             },
             nullptr, UPotenzaMuro, UVtiMuro, 382.5},
            {"product condensate, constant adjacent room",
             [](frmI21Str& f) {
                 f.txtForm[TipoTrasm]->SetText(QStringLiteral("U"));
                 f.optAttiguo[OpzioniAttiguo::Costante]->setChecked(true);
                 f.txtForm[TempAttiguo]->SetValue(12.5);
                 f.chkForm[CaselleStruttura::QammProdotto]->setChecked(true);
                 f.txtForm[QammUtente]->SetValue(300);
                 // concrete 200 mm: Rsi 0.13 + 0.173913 + Rse 0.13 -> U = 1 / 0.433913 = 2.30461;
                 // hygrothermal set 0.25 + 0.173913 + 0.25 -> 1 / 0.673913 = 1.48387
                 f.ctlStrati->AggiungiStrato(Materiale(101, 200));
             },
             nullptr, 2.30461, 1.48387, 360.0},
            {"known transmittance",
             [](frmI21Str& f) {
                 f.chkForm[CaselleStruttura::TrasmNota]->setChecked(true);
                 f.txtForm[Upot_O]->SetValue(0.35);
                 f.txtForm[Uccr_O]->SetValue(0.33);
                 f.txtForm[MassaAreica]->SetValue(250);
             },
             nullptr, 0.35, 0.33, 250.0},
            {"known transmittance stored with more decimals",
             [](frmI21Str& f) {
                 f.chkForm[CaselleStruttura::TrasmNota]->setChecked(true);
                 f.txtForm[Upot_O]->SetValue(0.35);
                 f.txtForm[Uccr_O]->SetValue(0.33);
                 f.txtForm[MassaAreica]->SetValue(250);
             },
             "Upot_O=0.34567, Uccr_O=0.32123, MassaAreica=250.4", 0.34567, 0.32123, 250.4},
        };
        const auto riga = QStringLiteral("SELECT * FROM StrOpache WHERE Codice=?");
        for (const Caso& c : casi) {
            auto f = apri(QStringLiteral("M"), OpNuovo, nullptr);
            f->txtDescr->setText(QString::fromLatin1(c.nome));
            c.prepara(*f);
            QVERIFY2(f->SaveItem(), c.nome);
            const long codice = static_cast<long>(f->txtForm[Codice]->Numero());
            f.reset();
            if (c.aggiornamento) {
                QCOMPARE(db::EseguiComando(lavoro->Job(), db::Istruzione(QStringLiteral("UPDATE StrOpache SET ") +
                                                                             QLatin1String(c.aggiornamento) +
                                                                             QStringLiteral(" WHERE Codice=?"),
                                                                         {qlonglong(codice)}),
                                           1),
                         QString());
                ListaProva lista;
                lavoro->RiempiLista(lista, QStringLiteral("M"), codice);
                auto g = apri(QStringLiteral("M"), OpModifica, &lista);
                g->txtDescr->setText(g->txtDescr->text() + QStringLiteral(" 2"));
                QVERIFY2(g->SaveItem(), c.nome);
            }
            const QList<QVariantList> editor = Righe(lavoro->Job(), riga, {qlonglong(codice)});
            auto numero = [&](const char* campo) {
                return Valore(lavoro->Job(), QStringLiteral("SELECT %1 FROM StrOpache WHERE Codice=?").arg(QLatin1String(campo)),
                              {qlonglong(codice)})
                    .toDouble();
            };
            QVERIFY2(qAbs(numero("Upotenza") - c.upotenza) < 1e-5, c.nome);
            QVERIFY2(qAbs(numero("Uvti") - c.uvti) < 1e-5, c.nome);
            QVERIFY2(qAbs(numero("MassaNoInt") - c.massaNoInt) < 1e-9, c.nome);

            const DatiLavoroVti dl = LeggiDatiLavoroVti(lavoro->Job());
            QVERIFY2(VtiElaboraStruttura(lavoro->motore, true, lavoro->Job(), codice, dl, dl.Norma).Errore.isEmpty(), c.nome);
            const QList<QVariantList> ricalcolo = Righe(lavoro->Job(), riga, {qlonglong(codice)});
            QCOMPARE(ricalcolo, editor);
        }
    }

    // The boundary code drives the form: the b-factor button, the adjacent room, the surface
    // resistance, the mass box and the summer temperature.
    void boundaryCodeDrivesTheForm() {
        auto f = apri(QStringLiteral("M"), OpNuovo, nullptr);
        struct Caso {
            const char* codice;
            bool btrx, attiguo, massa, estiva;
            double rse;
        };
        const Caso casi[] = {{"T", false, false, true, false, 0.04},
                             {"E", false, false, false, false, 0.04},
                             {"U", true, true, false, false, 0.25},
                             {"A", false, true, false, true, 0.25},
                             {"N", false, true, false, false, 0.25}};
        for (const Caso& c : casi) {
            f->txtForm[CampiStruttura::TipoTrasm]->SetText(QString::fromLatin1(c.codice));
            QCOMPARE(f->cmdBtrx->isVisibleTo(f.get()), c.btrx);
            QCOMPARE(f->fraAttiguo->isVisibleTo(f.get()), c.attiguo);
            QCOMPARE(f->chkForm[CaselleStruttura::VerificaMassa]->isChecked(), c.massa);
            QCOMPARE(f->txtForm[CampiStruttura::TempOutEnEst]->isVisibleTo(f.get()), c.estiva);
            QCOMPARE(f->txtForm[CampiStruttura::ResSupEsterna]->Numero(), c.rse);
            QCOMPARE(f->txtForm[CampiStruttura::StratiTrasm]->Text(), QString::fromLatin1(c.codice));
        }
        // A code not in the list is refused by the check.
        f->txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("X"));
        QVERIFY(f->txtForm[CampiStruttura::DescrTrasm]->Text().isEmpty());
        lavoro->ui.pulisci();
        QVERIFY(f->CheckItem());
        QVERIFY(lavoro->ui.mostrato("Inserire un valore corretto per il tipo di struttura"));
    }

    // The pick lists: boundary codes of the kind, inside surface resistances only, the job's
    // inside temperature offered first when it is neither 20 nor 18, the basement walls not
    // taken by another floor.
    void pickListsOfTheEditor() {
        QCOMPARE(db::EseguiComando(lavoro->Job(), "UPDATE Dati_Edificio SET Temp_Int=19", 1), QString());
        lavoro->finestra.doc.LoadDB(clsBvDoc::SqlDatiGenerali());
        auto f = apri(QStringLiteral("P"), OpNuovo, nullptr);
        auto valori = [&f](int campo) {
            QStringList v;
            f->txtForm[campo]->ApriLista();
            for (int r = 0; r < f->txtForm[campo]->ContaRighe(); ++r)
                v << f->txtForm[campo]->ValoreLista(r, QStringLiteral("Codice")).toString();
            f->txtForm[campo]->ChiudiLista();
            return v;
        };
        QCOMPARE(valori(CampiStruttura::TipoTrasm), QStringList({"A", "E", "G", "N", "T", "U"}));
        QCOMPARE(valori(CampiStruttura::ResSupInterna), QStringList({"0.10", "0.13", "0.17", "0.25"}));
        QCOMPARE(valori(CampiStruttura::ResSupEsterna).size(), 5);
        QCOMPARE(valori(CampiStruttura::TempInterna), QStringList({"19", "20", "18"}));
        f->optUmid[OpzioniUmidita::ProduzioneVapore]->setChecked(true);
        QVERIFY(f->txtForm[CampiStruttura::RicambioCost]->isEnabled());
        f->txtForm[CampiStruttura::RicambioCost]->ApriLista();
        QCOMPARE(f->txtForm[CampiStruttura::RicambioCost]->ContaRighe(), 2);
        f->txtForm[CampiStruttura::RicambioCost]->ChiudiLista();
        f.reset();
        // Walls toward the ground: M1 is taken by floor P1, M2 is free.
        for (int n = 0; n < 2; ++n) {
            auto m = apri(QStringLiteral("M"), OpNuovo, nullptr);
            m->txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("G"));
            QVERIFY(m->SaveItem());
        }
        QCOMPARE(db::EseguiScript(lavoro->Job(), "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, TipoGround, CodiceM) "
                                                 "VALUES ('P', 1, 'G', 3, 1);"),
                 QString());
        auto p = apri(QStringLiteral("P"), OpNuovo, nullptr);
        p->txtForm[CampiStruttura::CodiceM]->ApriLista();
        QCOMPARE(p->txtForm[CampiStruttura::CodiceM]->ContaRighe(), 1);
        QCOMPARE(p->txtForm[CampiStruttura::CodiceM]->ValoreLista(0, QStringLiteral("NumStr")).toInt(), 2);
        p->txtForm[CampiStruttura::CodiceM]->ChiudiLista();
    }

    // The boundary list of a floor, as shipped, opened in the editor at the size it opens: every
    // row whole and every description on one line, with no scroll bar.
    void theBoundaryListShowsEveryRowWhole() {
        auto f = apri(QStringLiteral("P"), OpNuovo, nullptr);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        campi::ubvText* campo = f->txtForm[CampiStruttura::TipoTrasm];
        QVERIFY(campo->ApriLista());
        QTableWidget* t = campo->TabellaLista();
        QTRY_VERIFY(t->isVisible());
        QCOMPARE(t->rowCount(), 6);
        QVERIFY(!t->horizontalScrollBar()->isVisible());
        QVERIFY(!t->verticalScrollBar()->isVisible());
        const QRect ultima = t->visualRect(t->model()->index(t->rowCount() - 1, 0));
        QVERIFY2(ultima.bottom() < t->viewport()->height(), qPrintable(QStringLiteral("%1 >= %2").arg(ultima.bottom()).arg(t->viewport()->height())));
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) {
                if (t->isColumnHidden(c) || !t->item(r, c)) continue;
                const int testo = t->fontMetrics().horizontalAdvance(t->item(r, c)->text());
                QVERIFY2(testo < t->columnWidth(c), qPrintable(t->item(r, c)->text()));
            }
        QVERIFY(campo->screen()->availableGeometry().contains(t->window()->geometry()));
        campo->ChiudiLista();
    }

    // A job made from the shipped empty-job master, its climate never set: the wall and its
    // layers are saved, thickness, masses and the U values of the layers with them; what needs
    // the climate is not computed: toward the outside air the energy set's U and outside
    // resistance and the periodic transmittance are stored as Null and shown "n.d.", no verdict
    // is shown, and every save tells the user once what the missing climate left out.
    void wallInAJobWithoutClimate() {
        lavoro.reset();
        lavoro = std::make_unique<test::LavoroStrutture>(false);
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        auto f = apri(QStringLiteral("M"), OpNuovo, nullptr);
        f->txtDescr->setText(QStringLiteral("Muro esterno"));
        for (auto [codice, mm] : {std::pair{505L, 15.0}, {101L, 200.0}, {301L, 50.0}, {502L, 15.0}})
            f->ctlStrati->AggiungiStrato(Materiale(codice, mm));
        QCOMPARE(f->ctlStrati->NumeroStrati(), 4);
        lavoro->ui.pulisci();
        QVERIFY(f->SaveItem());
        auto avvisiClima = [this] {
            int n = 0;
            for (const ui::EventoUi& e : lavoro->ui.eventi(ui::EventoUi::Messaggio))
                if (e.testo == MessaggioClimaNonImpostato() && e.icona == QLatin1Char('!')) ++n;
            return n;
        };
        QCOMPARE(avvisiClima(), 1);
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Messaggio).size(), 1);

        const long codice = static_cast<long>(f->txtForm[CampiStruttura::Codice]->Numero());
        QVERIFY(codice > 0);
        const auto valore = [&](const char* campo) {
            return Valore(lavoro->Job(), QStringLiteral("SELECT %1 FROM StrOpache WHERE Codice=?").arg(QLatin1String(campo)),
                          {static_cast<qlonglong>(codice)});
        };
        for (const char* campo : {"Uccr", "Uccr_O", "YIE", "ResSupEst_C"}) QVERIFY2(valore(campo).isNull(), campo);
        // The power set by hand from the layers saved: R = 0.13 + sum d / lambda + 0.04.
        double r = 0.13 + 0.04;
        const QList<QVariantList> strati = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT Spessore, Conduttivita FROM StrStrati WHERE Codice=?"),
                           {static_cast<qlonglong>(codice)}),
            lavoro->Job());
        QCOMPARE(strati.size(), 2);
        for (qsizetype i = 0; i < strati[0].size(); ++i) r += strati[0][i].toDouble() / 1000.0 / strati[1][i].toDouble();
        for (const char* campo : {"Upotenza", "Upot_O"})
            QVERIFY2(std::abs(valore(campo).toDouble() - 1.0 / r) < 1e-5, campo);
        QVERIFY(valore("Uvti").toDouble() > 0);
        QVERIFY(std::abs(f->txtForm[CampiStruttura::Upotenza]->Numero() - 1.0 / r) < 1e-3);
        // The check asked and not computed, for want of the job's climate.
        QCOMPARE(Valore(lavoro->Job(), "SELECT ChkVTI FROM StrOpache WHERE Codice=?", {static_cast<qlonglong>(codice)}).toInt(),
                 ChkVtiNonCalcolata);
        QCOMPARE(Valore(lavoro->Job(), "SELECT MotivoVTI FROM StrOpache WHERE Codice=?", {static_cast<qlonglong>(codice)}).toString(),
                 MotivoVtiSenzaClima);
        // 15 + 200 + 50 + 15 mm; the mass without plasters 1800 x 0.2 + 450 x 0.05 = 382.5 kg/m2.
        QCOMPARE(Valore(lavoro->Job(), "SELECT Spessore FROM StrOpache WHERE Codice=?", {static_cast<qlonglong>(codice)}).toDouble(), 280.0);
        QVERIFY(std::abs(Valore(lavoro->Job(), "SELECT MassaNoInt FROM StrOpache WHERE Codice=?", {static_cast<qlonglong>(codice)})
                             .toDouble() - 382.5) < 1e-3);
        QCOMPARE(Valore(lavoro->Job(), "SELECT COUNT(*) FROM StrStrati WHERE Codice=?", {static_cast<qlonglong>(codice)}).toInt(), 4);

        for (int i : {CampiStruttura::Uccr, CampiStruttura::TrasmPeriodica, CampiStruttura::ResSupEst_C})
            QCOMPARE(f->txtForm[i]->Text(), QStringLiteral("n.d."));
        // The verdict as the lists read the stored row: not verifiable, and why.
        QCOMPARE(f->txtForm[CampiStruttura::EsitoVerifica]->Text(),
                 QStringLiteral("Non verificabile (") + MotivoVtiSenzaClima + QLatin1Char(')'));
        QVERIFY(f->txtForm[CampiStruttura::Evaporazione]->Text().isEmpty());
        QVERIFY(!f->lblClima->isHidden());
        // The label says where the missing climate is entered.
        QVERIFY(f->lblClima->text().contains(QStringLiteral("\"Dati mensili\"")));
        QVERIFY(f->lblClima->text().contains(QStringLiteral("UNI 10349")));
        for (QLabel* icona : f->imgVerifica) QVERIFY(icona->pixmap().isNull());

        // Once per save, not once per structure or per calculation.
        f->tabMain->setCurrentIndex(SchedeStruttura::Risultati);
        QCOMPARE(avvisiClima(), 1);
        if (const QString cartella = qEnvironmentVariable("BV_SCHERMATE"); !cartella.isEmpty())
            f->grab().save(cartella + QStringLiteral("/struttura_senza_clima.png"));
        f->txtDescr->setText(QStringLiteral("Muro esterno nord"));
        QVERIFY(f->SaveItem());
        QCOMPARE(avvisiClima(), 2);
    }

    // The graph button does nothing yet: it is disabled and says why.
    void graphButtonDisabledUntilTheGraphsExist() {
        auto f = apri(QStringLiteral("M"), OpNuovo, nullptr);
        QVERIFY(!f->GraficiDisponibili());
        QVERIFY(f->chkForm[CaselleStruttura::VerificaVti]->isChecked());
        QVERIFY(!f->cmdGrafico->isEnabled());
        QCOMPARE(f->cmdGrafico->toolTip(), QStringLiteral("Grafici non ancora disponibili"));
        f->chkForm[CaselleStruttura::VerificaVti]->setChecked(false);
        f->chkForm[CaselleStruttura::VerificaVti]->setChecked(true);
        QVERIFY(!f->cmdGrafico->isEnabled());

        // With the graph window registered (as the program does) an editor enables its button
        // exactly while the hygrothermal check is asked (the results page itself is enabled
        // only while it is the current tab).
        CollegaGrafici(lavoro->app, lavoro->motore);
        auto g = apri(QStringLiteral("M"), OpNuovo, nullptr);
        QWidget* risultati = g->fraPagine[SchedeStruttura::Risultati];
        QVERIFY(g->GraficiDisponibili());
        QVERIFY(g->cmdGrafico->isEnabledTo(risultati));
        QVERIFY(g->cmdGrafico->toolTip().isEmpty());
        g->chkForm[CaselleStruttura::VerificaVti]->setChecked(false);
        QVERIFY(!g->cmdGrafico->isEnabledTo(risultati));
        g->chkForm[CaselleStruttura::VerificaVti]->setChecked(true);
        QVERIFY(g->cmdGrafico->isEnabledTo(risultati));
    }

    // Nothing is cut: the three ground cases and every header of the layer table are shown
    // whole at the editor's size.
    void groundCasesAndLayerHeadersShownWhole() {
        auto f = apri(QStringLiteral("P"), OpNuovo, nullptr);
        f->txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("G"));
        f->txtForm[CampiStruttura::Area]->SetValue(100);
        f->tabDati->setCurrentIndex(SchedeDati::Controterra);
        QApplication::processEvents();
        QTabBar* casi = f->tabOpz;
        QVERIFY(casi->isVisible());
        for (int i = 0; i < casi->count(); ++i) {
            const QRect r = casi->tabRect(i);
            QVERIFY2(casi->rect().contains(r), qPrintable(casi->tabText(i)));
            QVERIFY2(r.width() >= casi->fontMetrics().horizontalAdvance(casi->tabText(i)), qPrintable(casi->tabText(i)));
        }
        // A floor has no inclination: neither its field nor its label or unit is shown.
        for (QLabel* l : f->findChildren<QLabel*>())
            QVERIFY2(!l->isVisible() || (l->text() != QStringLiteral("°") && !l->text().startsWith(QStringLiteral("Inclinazione"))),
                     qPrintable(l->text()));
        const QString cartella = qEnvironmentVariable("BV_SCHERMATE");
        if (!cartella.isEmpty()) f->grab().save(cartella + QStringLiteral("/struttura_controterra.png"));

        f->tabMain->setCurrentIndex(SchedeStruttura::Stratigrafia);
        QApplication::processEvents();
        auto* tabella = f->ctlStrati->findChild<QTableWidget*>();
        QVERIFY(tabella);
        f->ctlStrati->AggiungiStrato(Materiale(101, 200));
        QApplication::processEvents();
        QHeaderView* testa = tabella->horizontalHeader();
        for (int c = 0; c < tabella->columnCount(); ++c) {
            const QString testo = tabella->horizontalHeaderItem(c)->text();
            int larghezza = 0;
            for (const QString& riga : testo.split(QLatin1Char('\n')))
                larghezza = std::max(larghezza, testa->fontMetrics().horizontalAdvance(riga));
            QVERIFY2(testa->sectionSize(c) >= larghezza, qPrintable(testo));
            QVERIFY2(testa->sectionViewportPosition(c) + testa->sectionSize(c) <= testa->viewport()->width(), qPrintable(testo));
        }
        if (!cartella.isEmpty()) f->grab().save(cartella + QStringLiteral("/struttura_strati.png"));
    }

    // The b factor typed toward an unheated room sets the temperature beyond the wall:
    // Ti - b (Ti - Te) = 20 - 0.5 x (20 - (-5)) = 7.5 C.
    void bFactorSetsTheTemperature() {
        auto f = apri(QStringLiteral("M"), OpNuovo, nullptr);
        f->txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("U"));
        test::DigitaFattoreB(QStringLiteral("0,5"));
        f->cmdBtrx->click();
        QCOMPARE(f->txtForm[CampiStruttura::TempEsterna]->Numero(), 7.5);
        // Annulla changes nothing.
        test::QuandoModale([](QWidget* w) { w->close(); });
        f->cmdBtrx->click();
        QCOMPARE(f->txtForm[CampiStruttura::TempEsterna]->Numero(), 7.5);
    }
};

QTEST_MAIN(StruttureQTest)
#include "StruttureQTest.moc"
