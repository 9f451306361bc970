// Page 7 of the report: the results of the building and of each zone worked out by hand from
// the verification job, the checks each intervention asks for, the verdict boxes, and the
// page's own data saved and read back.
#include "common/LavoroVerifiche.h"
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "platform/db/Dati.h"
#include "report/forms/ListaRT.h"
#include "report/forms/frmChPag7.h"
#include "report/forms/frmSRTItem.h"
#include "verify/CodiciVerifica.h"
#include "verify/VerificheNazionali.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using namespace bv;
using namespace bv::test;

namespace {

bool Vicino(const std::optional<double>& v, double atteso, double tolleranza = 0.005) {
    return v && std::abs(*v - atteso) < tolleranza;
}

} // namespace

class Pagina7QTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        QCOMPARE(ScriviLavoroVerifiche(p->Job()), QString());
        // The job's general data read again after the job was written.
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=1")), QString());
        s = std::make_unique<SessioneRelazione>(p->app, rtf);
        s->Carica();
    }
    void cleanup() {
        s.reset();
        p.reset();
    }

    // Zone 1 (E.1 (1), 280 m2, S/V 600/1000 = 0.6) and zone 2 (E.2, 500 m3, S/V 0.6), climate
    // zone E, 2404 degree days, limits of 2010. EP = QSTOT / 3.6 / reference:
    //   zone 1: 50400 / 3.6 / 280 = 50.00 kWh/m2; limit per m2 at S/V 0.2: 34 + 12.8 x 304/900
    //           = 38.3236, at 0.9: 88 + 28 x 304/900 = 97.4578, at 0.6: 38.3236 + 4/7 x 59.1342
    //           = 72.1145;
    //   zone 2: 9000 / 3.6 / 500 = 5.00 kWh/m3; limit per m3 9.6 + 3.1 x 0.33778 = 10.6471
    //           and 22.5 + 8.5 x 0.33778 = 25.3711, at 0.6: 19.0608.
    // Global limit of zone 1 (new building): 65 + 3 log10 24 = 69.14.
    void ShowsTheZonesResultsByHand() {
        frmChPag7 f(*s, nullptr);
        QCOMPARE(f.lblZona->text(), QStringLiteral("Zona"));
        QVERIFY(!f.cboZona->isHidden());
        QCOMPARE(f.ZonaMostrata(), 1L);
        const RisultatiZona& z1 = f.Risultati();
        QVERIFY(Vicino(z1.epProgetto, 50.0));
        QVERIFY(Vicino(z1.epLimite, 72.1145, 0.001));
        QVERIFY(Vicino(z1.etaGlobaleLimite, 65 + 3 * std::log10(24.0)));
        QCOMPARE(f.txtForm(CampiPagina7::EPProgetto)->text(), QStringLiteral("50,00"));
        QCOMPARE(f.txtForm(CampiPagina7::Categoria)->text(), QStringLiteral("E.1 (1)"));
        QCOMPARE(f.lblUnitaEP->text(), QStringLiteral("kWh/m²anno"));
        QCOMPARE(f.txtForm(CampiPagina7::RendGlobale)->text(), QStringLiteral("88,0"));
        // Results the calculation did not write are not available, never 0.
        QCOMPARE(f.txtForm(CampiPagina7::RendRegolazione)->text(), NonDisponibile());
        // A new building asks for the EP check: 50.00 below 72.11 passes.
        QVERIFY(z1.abilitate[RigaEP]);
        QCOMPARE(f.txtForm(CampiPagina7::LimiteEP)->text(), QStringLiteral("72,11"));
        QCOMPARE(f.txtSem(RigaEP)->text(), QStringLiteral("Positiva"));
        QCOMPARE(f.txtSem(RigaEP)->palette().color(QPalette::Base), QColor(0, 255, 0));

        f.ShowZona(2);
        const RisultatiZona& z2 = f.Risultati();
        QVERIFY(Vicino(z2.epProgetto, 5.0));
        QVERIFY(Vicino(z2.epLimite, 19.0608, 0.001));
        QCOMPARE(f.lblUnitaEP->text(), QStringLiteral("kWh/m³anno"));
        QCOMPARE(f.txtForm(CampiPagina7::EPProgetto)->text(), QStringLiteral("5,00"));
        // Intervention 11 (index 10, a generator replaced): useful efficiency at 100 % Pn,
        // 97 against 93 + 2 log10 12 = 95.16.
        QCOMPARE(z2.percentualeUtile, QStringLiteral("100"));
        QVERIFY(Vicino(z2.etaUtileMinimo, 93 + 2 * std::log10(12.0)));
        QCOMPARE(f.lblUtile->text(), QStringLiteral("Rendimento termico utile, 100% Pn"));
        QCOMPARE(f.lblUtileMinimo->text(), QStringLiteral("Rendimento termico utile minimo, 100% Pn"));

        // A zone without results shows none (not the zone before's), and no verdict.
        f.ShowZona(99);
        QVERIFY(!f.Risultati().trovata);
        QCOMPARE(f.txtForm(CampiPagina7::EPProgetto)->text(), QString());
        for (int i = 0; i < 7; ++i) QCOMPARE(f.txtSem(i)->text(), QString());
    }

    // Global limit by power and intervention, and the useful efficiency the intervention asks:
    // 74 above 1000 kW, else the calculation's 70; 10 more beyond the first four interventions.
    // Minima (zone E): code 14 93 + 2 log Pn, code 15 90 + 2 log Pn, code 13 85 + 3 log Pn,
    // with the power held at 400 kW.
    void GlobalLimitAndUsefulEfficiencyByIntervention_data() {
        QTest::addColumn<int>("appl");
        QTest::addColumn<double>("pn");
        QTest::addColumn<double>("limite");
        QTest::addColumn<QString>("percentuale");
        QTest::addColumn<double>("minimo");
        QTest::newRow("index 0, 1200 kW") << 1 << 1200.0 << 74.0 << QString() << 0.0;
        // No intervention chosen (DL192Appl 0): judged as the first intervention, as the list of
        // the national checks and the report judge it (both require check "1" against the
        // calculation's limit): 70, never 10 more on this page alone.
        QTest::newRow("no intervention, 50 kW") << 0 << 50.0 << 70.0 << QString() << 0.0;
        QTest::newRow("index 3, 50 kW") << 4 << 50.0 << 70.0 << QString() << 0.0;
        QTest::newRow("index 4, 1200 kW") << 5 << 1200.0 << 84.0 << QString() << 0.0;
        QTest::newRow("index 10, 50 kW") << 11 << 50.0 << 80.0 << QStringLiteral("100") << 93 + 2 * std::log10(50.0);
        QTest::newRow("index 16, 50 kW") << 17 << 50.0 << 80.0 << QStringLiteral("100") << 90 + 2 * std::log10(50.0);
        QTest::newRow("index 26, 50 kW") << 27 << 50.0 << 80.0 << QStringLiteral("30") << 85 + 3 * std::log10(50.0);
        QTest::newRow("index 26, 1200 kW") << 27 << 1200.0 << 84.0 << QStringLiteral("30") << 85 + 3 * std::log10(400.0);
    }
    void GlobalLimitAndUsefulEfficiencyByIntervention() {
        QFETCH(int, appl);
        QFETCH(double, pn);
        QFETCH(double, limite);
        QFETCH(QString, percentuale);
        QFETCH(double, minimo);
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("UPDATE Rendimenti SET DL192Appl=?, PN=?, ETAGS_LIMITE=70 WHERE ID_ZONA=2"),
                                {appl, pn}),
                 QString());
        frmChPag7 f(*s, nullptr);
        f.ShowZona(2);
        const RisultatiZona& z = f.Risultati();
        QVERIFY(Vicino(z.etaGlobaleLimite, limite));
        // The same limit in the list of the national checks.
        QVERIFY(Vicino(VerificheNazionali(2, p->Job(), nullptr, risultati::LeggiLavoroCalcolato(p->Job())).Riga(VerificaNaz::RendimentoGlobale).ammissibile, limite));
        QCOMPARE(z.percentualeUtile, percentuale);
        if (percentuale.isEmpty()) {
            QVERIFY(!z.etaUtileMinimo);
            QVERIFY(f.fraVer[RigaRendUtile]->isHidden());
            QCOMPARE(f.lblUtile->text(), QStringLiteral("Rendimento termico utile, ?% Pn"));
        } else {
            QVERIFY(Vicino(z.etaUtileMinimo, minimo, 0.001));
            QCOMPARE(f.lblUtile->text(), QStringLiteral("Rendimento termico utile, ") + percentuale + QStringLiteral("% Pn"));
        }
    }

    // The boxes at the limit, as the list of the national checks judges them: a global
    // efficiency equal to its limit passes (it must not be below it); one tenth less does not.
    void GlobalEfficiencyAtItsLimit() {
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("UPDATE Rendimenti SET DL192Appl=1, PN=50, ETAGS_LIMITE=70, "
                                                         "ETAGS_CCR=70 WHERE ID_ZONA=2")),
                 QString());
        frmChPag7 f(*s, nullptr);
        f.ShowZona(2);
        QCOMPARE(f.Risultati().esiti[RigaRendGlobale], Esito::Positiva);
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("UPDATE Rendimenti SET ETAGS_CCR=69.9 WHERE ID_ZONA=2")), QString());
        f.ShowZona(2);
        QCOMPARE(f.Risultati().esiti[RigaRendGlobale], Esito::Negativa);
    }

    // A check the page cannot judge says so, and what it lacks shows under its box, for the
    // index and efficiency rows as for the envelope rows: zone 1 (a new building) without its
    // heating need, window F1 without its U.
    void UnverifiableRowsNameWhatIsMissing() {
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("UPDATE Rendimenti SET QSTOT_CCR=NULL WHERE ID_ZONA=1")),
                 QString());
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("UPDATE Finestre SET U_W_senzaPT=NULL WHERE Fin=1")), QString());
        frmChPag7 f(*s, nullptr);
        f.show();
        f.ShowZona(1);
        const RisultatiZona& z = f.Risultati();
        const std::pair<int, const char*> attesi[] = {
            {RigaEP, "Fabbisogno o superficie di riferimento della zona mancanti."}};
        for (const auto& [riga, motivo] : attesi) {
            QVERIFY2(z.abilitate[riga], qPrintable(QString::number(riga)));
            QCOMPARE(z.esiti[riga], Esito::NonVerificabile);
            QCOMPARE(f.txtSem(riga)->text(), QStringLiteral("Non verificabile"));
            QVERIFY2(f.lblMotivo[riga]->isVisible(), qPrintable(QString::number(riga)));
            QVERIFY(!f.lblMotivo[riga]->text().isEmpty());
            QCOMPARE(f.lblMotivo[riga]->text(), z.motivi[riga]);
            if (motivo) QCOMPARE(f.lblMotivo[riga]->text(), QString::fromUtf8(motivo));
        }
        // Every row judged shows no reason; every row not judged shows one.
        for (int i = 0; i < 7; ++i) {
            if (!z.abilitate[i]) continue;
            QCOMPARE(f.lblMotivo[i]->isVisible(), z.esiti[i] == Esito::NonVerificabile);
        }
        // The results back: the reason goes.
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("UPDATE Rendimenti SET QSTOT_CCR=50400 WHERE ID_ZONA=1")),
                 QString());
        f.ShowZona(1);
        QVERIFY(f.Risultati().esiti[RigaEP] != Esito::NonVerificabile);
        QVERIFY(!f.lblMotivo[RigaEP]->isVisible());
        // An efficiency row: zone 2 (a generator replaced, index 10) without the useful
        // efficiency of its generator.
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("UPDATE Rendimenti SET ETAU_100_CAL=NULL WHERE ID_ZONA=2")), QString());
        f.ShowZona(2);
        QVERIFY(f.Risultati().abilitate[RigaRendUtile]);
        QCOMPARE(f.Risultati().esiti[RigaRendUtile], Esito::NonVerificabile);
        QVERIFY(f.lblMotivo[RigaRendUtile]->isVisible());
        QCOMPARE(f.lblMotivo[RigaRendUtile]->text(), QStringLiteral("Rendimento utile del generatore non indicato."));
    }

    // The page on the empty job exactly as the install ships it: no row gives a verdict, and
    // each row asked that cannot be judged names what it lacks.
    void ShippedJobGivesNoVerdictAndNamesWhatIsMissing() {
        s.reset();
        p.reset();
        ProgrammaProva vuoto(OpzioniProva{.lavoro = Lavoro::Aperto});
        QVERIFY2(vuoto.Pronto(), qPrintable(vuoto.Errore()));
        SessioneRelazione sv(vuoto.app, rtf);
        sv.Carica();
        frmChPag7 f(sv, nullptr);
        f.show();
        const RisultatiZona& z = f.Risultati();
        for (int i = 0; i < 7; ++i) {
            const QString v = f.txtSem(i)->text();
            QVERIFY2(v != QLatin1String("Positiva") && v != QLatin1String("Negativa"), qPrintable(v));
            if (z.abilitate[i] && z.esiti[i] == Esito::NonVerificabile) {
                QVERIFY2(f.lblMotivo[i]->isVisible(), qPrintable(QString::number(i)));
                QVERIFY(!f.lblMotivo[i]->text().isEmpty());
            }
        }
    }

    // The hygrothermal row: E.8 with intervention index 4 has none, index 7 has it whatever the
    // category; other categories below 5 have it.
    void HygrothermalRowByCategoryAndIntervention() {
        QCOMPARE(VarianteCategoria(p->Job(), 2, QStringLiteral("E.8")), QString());
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("UPDATE Rendimenti SET DL192Appl=5 WHERE ID_ZONA=2")), QString());
        frmChPag7 f(*s, nullptr);
        f.ShowZona(2);
        QVERIFY(!f.Risultati().abilitate[RigaIgrometrica]);
        QVERIFY(!f.txtSem(RigaIgrometrica)->isEnabled());
        // A disabled box is empty on the button face, whatever the verdict.
        QCOMPARE(f.txtSem(RigaIgrometrica)->text(), QString());
        QCOMPARE(f.txtSem(RigaIgrometrica)->palette().color(QPalette::Base), f.palette().color(QPalette::Button));
        QCOMPARE(VarianteLavoro(p->Job(), QStringLiteral("UPDATE Rendimenti SET DL192Appl=8 WHERE ID_ZONA=2")), QString());
        f.ShowZona(2);
        QVERIFY(f.Risultati().abilitate[RigaIgrometrica]);
        QVERIFY(!f.txtSem(RigaIgrometrica)->text().isEmpty());
        QVERIFY(IgrometricaRichiesta(4, QStringLiteral("E.2")));
        QVERIFY(!IgrometricaRichiesta(5, QStringLiteral("E.2")));
        QVERIFY(IgrometricaRichiesta(17, QStringLiteral("E.8")));
    }

    // Which envelope verdict the U rows show for a mask, and which codes enable a row.
    void VerdictChoiceByMask() {
        struct Caso { const char* codici; int opache, finestre; };
        for (const Caso& c : {Caso{"", 1, 0}, Caso{"7", 3, 0}, Caso{"I", 4, 0}, Caso{"7I", 4, 0}, Caso{"6", 1, 2},
                              Caso{"7H6G", 3, 2}}) {
            const SceltaEsitiU sc = SceltaVerdettiU(MaskVerifiche(QString::fromLatin1(c.codici)));
            QCOMPARE(sc.opache, c.opache);
            QCOMPARE(sc.finestre, c.finestre);
        }
        QCOMPARE(CodiciRiga(RigaOpache, false), QStringLiteral("7H"));
        QCOMPARE(CodiciRiga(RigaOpache, true), QStringLiteral("7HI"));
        QCOMPARE(CodiciRiga(RigaRendUtile, true), QStringLiteral("DEF"));
    }

    // One plant for the building: the building's row, its description, no zone number.
    void OnePlantShowsTheBuilding() {
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0")), QString());
        s->Carica();
        frmChPag7 f(*s, nullptr);
        QCOMPARE(f.lblZona->text(), QStringLiteral("Edificio"));
        QVERIFY(f.cboZona->isHidden());
        QCOMPARE(f.ZonaMostrata(), 0L);
        // Building: 59400 / 3.6 / 400 m2 = 41.25 (category "E.1 (1) - E.2" is per m2).
        QVERIFY(Vicino(f.Risultati().epProgetto, 41.25));
    }

    // The page's data and a fan: saved, and the same on a new page.
    void SavesAndReadsBackItsDataAndFans() {
        {
            frmChPag7 f(*s, nullptr);
            QVERIFY(!f.Updated());
            f.findChild<campi::ubvText*>(QStringLiteral("Eb_FotoSchemi"))->SetText(QStringLiteral("Schema n. 3 dell'impianto"));
            f.findChild<campi::ubvText*>(QStringLiteral("Eb_FotoPerc"))->SetValue(35);
            f.findChild<QPlainTextEdit*>(QStringLiteral("Eb_FotoDesc"))->setPlainText(QStringLiteral("Pannelli in silicio"));
            f.findChild<QPlainTextEdit*>(QStringLiteral("E11_Altre_apparecchiature"))->setPlainText(QStringLiteral("UTA"));
            f.txtMetodo->SetText(QStringLiteral("UNI/TS 11300"));
            QVERIFY(f.Updated());
            QVERIFY(f.SaveItem());
            QVERIFY(!f.Updated());
            QCOMPARE(s->Dati.Metodologia_Uni, QStringLiteral("UNI/TS 11300"));
            // A fan through the list's editor.
            QuandoModale([](QWidget* w) {
                auto* e = qobject_cast<frmSRTItem*>(w);
                QVERIFY(e);
                QCOMPARE(e->windowTitle(), QStringLiteral("Inserimento nuovo ventilatore"));
                QCOMPARE(e->txtForm.size(), 2);
                // The working-point flow is titled with its unit, in the list and in the editor.
                QStringList etichette;
                for (const QLabel* l : e->findChildren<QLabel*>()) etichette << l->text();
                QVERIFY2(etichette.contains(QStringLiteral("G (m³/h)")), qPrintable(etichette.join(QLatin1Char('|'))));
                e->findChild<campi::ubvText*>(QStringLiteral("G_Punto_Lavoro"))->SetValue(1200);
                e->findChild<campi::ubvText*>(QStringLiteral("Marca_Modello_Velocità"))->SetText(QStringLiteral("Vortice 3"));
                e->cmdOK->click();
            });
            QVERIFY(f.lvwVentilatori->Funz(QStringLiteral("N")));
            QCOMPARE(f.lvwVentilatori->lista->ContaElementi(), 1);
        }
        frmChPag7 f(*s, nullptr);
        QCOMPARE(f.findChild<campi::ubvText*>(QStringLiteral("Eb_FotoSchemi"))->Text(), QStringLiteral("Schema n. 3 dell'impianto"));
        QCOMPARE(f.findChild<campi::ubvText*>(QStringLiteral("Eb_FotoPerc"))->Value().toDouble(), 35.0);
        QCOMPARE(f.findChild<QPlainTextEdit*>(QStringLiteral("Eb_FotoDesc"))->toPlainText(), QStringLiteral("Pannelli in silicio"));
        QCOMPARE(f.findChild<QPlainTextEdit*>(QStringLiteral("E11_Altre_apparecchiature"))->toPlainText(), QStringLiteral("UTA"));
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT Metodologia_Uni FROM Rendimenti WHERE ID_ZONA=0")).toString(),
                 QStringLiteral("UNI/TS 11300"));
        QCOMPARE(f.txtMetodo->Text(), QStringLiteral("UNI/TS 11300"));
        QCOMPARE(f.lvwVentilatori->lista->ContaElementi(), 1);
        QCOMPARE(db::LeggiValore(p->Job(), QStringLiteral("SELECT G_Punto_Lavoro FROM RT_Ventilatori")).toDouble(), 1200.0);
    }

private:
    ModRtf rtf;
    std::unique_ptr<ProgrammaProva> p;
    std::unique_ptr<SessioneRelazione> s;
};

QTEST_MAIN(Pagina7QTest)
#include "Pagina7QTest.moc"
