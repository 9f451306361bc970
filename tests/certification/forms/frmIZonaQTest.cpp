// The zone certificate editor on the install's data: the configuration archive and the
// masters as shipped, a building job made from the shipped empty-job master with two zones
// written as the building program writes them, and the certificate rows made by the
// program's own import at the opening. The editor is opened from the job window's list by
// its default command, as the certifier opens it.
#include "certification/CertificatoZona.h"
#include "certification/Configurazione.h"
#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "certification/RigaComando.h"
#include "certification/forms/frmBvJob.h"
#include "certification/forms/frmIZona.h"
#include "certification/forms/CopiaLavoroCert.h"
#include "common/LavoroVuoto.h"
#include "common/Modale.h"
#include "platform/controls/ItemEditor.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "platform/ini/Ini.h"
#include "platform/ui/UiScriptata.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace bv;
using namespace bv::certificazione;

namespace {

// Two zones of one central plant (RENDIMENTI_PER 0), thousandths typed (AbilMill 1): 600 and
// 400; no calculation results yet.
const char* const kEdificioZonaQ = R"(
UPDATE Calcoli SET EDIFICIO_DESCR='Casa D''Amico', INDIRIZZO='Via dell''Orto 1', Norma=1, EnergiaAmm=1, TrasmitAmm=2,
  RENDIMENTI_PER=0, AbilMill=1;
UPDATE Dati_Comune SET Comune='Torino', Zona_Climatica='E', Gradi_Giorno=2617;
INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, VOLUME_LORDO, SUP_EST_LORDA_PR, SUPERF_PIANTA_NETTA) VALUES
  (1, 1, 'Alloggio D''Amico', 'E.1 (1) - Abitazioni civili', 300, 150, 100),
  (2, 2, 'Ufficio', 'E.2', 600, 200, 180);
INSERT INTO Rendimenti (ID_ZONA, DatiMill) VALUES (1, 600), (2, 400);
)";

QString TestoCampo(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return {};
}
bool Bloccato(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly();
    return !w->isEnabled();
}

Configurazione CfgZonaQ() {
    Configurazione cfg;
    InitProgramma(cfg, QStringLiteral(BV_STAGE_DIR));
    return cfg;
}

// The job as the certifier opens it (the program's import runs at the opening) and, once asked
// for, its window with a row of a tab's list selected. The window is closed at the end.
class SessioneZonaQ {
public:
    explicit SessioneZonaQ(const QString& segnaposto) : lavoro(cfg), importazione(cfg.PathArchBV, cfg.PathMaster) {
        lavoro.ImpostaImportazione(&importazione);
        lavoro.ImpostaNomeLavoro(segnaposto);
        esito = lavoro.OpenJob();
        lavoro.LavoroModificato = false;
    }
    ~SessioneZonaQ() {
        if (f) f->close();
    }
    db::Database& Db() { return *lavoro.ConnBvJob(); }
    // The window on the tab of that position, the row of that position of its list selected.
    frmBvJob& Finestra(db::Database& config, int scheda, int riga) {
        f = std::make_unique<frmBvJob>(cfg, lavoro, config);
        f->PrimoPianoEdificio = [] {};
        f->Mostra();
        f->tabDati->setCurrentIndex(scheda);
        Seleziona(riga);
        return *f;
    }
    void Seleziona(int riga) {
        f->lvwJob->DeselezionaTutto();
        f->lvwJob->SelezionaElemento(riga);
    }
    // Opens the zone editor on the selected row by the list's default command, as the certifier
    // does, and runs the action in it (which closes it).
    void ConEditore(const std::function<void(frmIZona*)>& azione) {
        test::QuandoModale([azione](QWidget* w) {
            if (auto* e = dynamic_cast<frmIZona*>(w)) azione(e);
            else w->close();
        });
        f->FunzioneDefault();
    }

    Configurazione cfg = CfgZonaQ();
    LavoroCertificazione lavoro;
    ImportazioneBv410 importazione;
    EsitoDatabase esito;
    std::unique_ptr<frmBvJob> f;
};

} // namespace

class frmIZonaQTest : public QObject, private test::CopiaLavoroCert {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString errore = Prepara(QStringLiteral("/home/u/Lavori/Casa D'Amico.E01"));
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
    }

    void init() {
        // A fresh building job and no certification database: the opening makes it.
        QFile::remove(cartella + "/Bv470.mdb");
        db::Database job;
        QVERIFY(test::ApriLavoroVuoto(cartella, job));
        QCOMPARE(db::EseguiScript(job, QString::fromUtf8(kEdificioZonaQ)), QString());
    }

    // The shipped pick list of CO2 factors, the job's data, the zone's imported data, the
    // indices "n.d." without results, the service boxes, and a save that writes the row.
    void editsAZoneOpenedFromTheJobWindow() {
        ui::UiScriptata ui;
        SessioneZonaQ s(segnaposto);
        QVERIFY2(s.esito.aperto, qPrintable(s.esito.messaggio));
        frmBvJob& f = s.Finestra(config, 1, 0);
        QCOMPARE(f.lvwJob->ContaElementi(), 2);

        QString titolo, descrizione, volume, mill, epi, classe, motivo;
        QStringList voci;
        bool millVisibile = false, combBloccato = false, copiaVisibile = false, nuovoVisibile = true;
        QString tipoDopo, annoDopo, potenzaDopo, co2Dopo;
        bool tipoBloccato = false, potenzaLibera = false;
        bool aperto = false;
        s.ConEditore([&](frmIZona* e) {
            aperto = true;
            titolo = e->windowTitle();
            descrizione = TestoCampo(e->Campo("Descrizione"));
            volume = TestoCampo(e->Campo("Volume_Lordo"));
            mill = TestoCampo(e->Campo("DatiMill"));
            millVisibile = e->Campo("DatiMill")->isVisibleTo(e);
            epi = e->Indice("EPi")->text();
            classe = e->lblClasse->text();
            motivo = e->lblClasse->toolTip();
            combBloccato = Bloccato(e->Campo("RisCombustibile"));
            copiaVisibile = e->Pulsante("CopyTo") != nullptr || e->findChild<QAction*>("CopyTo") != nullptr;
            nuovoVisibile = e->Pulsante("New")->isVisible();
            auto* co2 = qobject_cast<QComboBox*>(e->Campo("RisCoeffCO2"));
            for (int i = 0; co2 && i < co2->count(); ++i) voci << co2->itemText(i);

            // Heating ticked, typed, then unticked: type and factor emptied, year 0, the power kept.
            e->chkForm[0]->setChecked(true);
            e->chkServizio_Click(0);
            qobject_cast<QLineEdit*>(e->Campo("RisTipo"))->setText("Caldaia");
            qobject_cast<QLineEdit*>(e->Campo("RisAnnoInst"))->setText("2001");
            qobject_cast<QLineEdit*>(e->Campo("RisPotNom"))->setText("24,000");
            co2->setEditText("0,201");
            e->chkForm[0]->setChecked(false);
            e->chkServizio_Click(0);
            tipoDopo = TestoCampo(e->Campo("RisTipo"));
            annoDopo = TestoCampo(e->Campo("RisAnnoInst"));
            potenzaDopo = TestoCampo(e->Campo("RisPotNom"));
            co2Dopo = TestoCampo(e->Campo("RisCoeffCO2"));
            tipoBloccato = Bloccato(e->Campo("RisTipo"));
            potenzaLibera = !Bloccato(e->Campo("RisPotNom"));

            // The certifier's data, a name with an apostrophe among them; the choice of the
            // shipped CO2 list fills the hot-water factor.
            qobject_cast<QLineEdit*>(e->Campo("Foglio"))->setText("12");
            qobject_cast<QLineEdit*>(e->Campo("RichDati"))->setText("D'Amico Rosa");
            qobject_cast<QLineEdit*>(e->Campo("RichDati"))->textEdited("D'Amico Rosa");
            e->chkForm[1]->setChecked(true);
            e->chkServizio_Click(1);
            auto* acs = qobject_cast<QComboBox*>(e->Campo("AcsCoeffCO2"));
            const int metano = acs->findText("Metano", Qt::MatchStartsWith);
            acs->setCurrentIndex(metano);
            acs->activated(metano);
            e->optForm[2]->setChecked(true);
            e->optForm[3]->setChecked(true);
            e->chkForm[5]->setChecked(true);
            e->txtRaccInt[0]->setPlainText("Cappotto");
            e->txtRaccTR[0]->setText("12,5");
            qobject_cast<QLineEdit*>(e->Campo("DatiMill"))->setText("600");
            ItemAction("Exit", e, e->Lista);
        });
        QVERIFY(aperto);

        QCOMPARE(titolo, QStringLiteral("Zona 1 - Alloggio D'Amico"));
        QCOMPARE(descrizione, QStringLiteral("Alloggio D'Amico"));
        QCOMPARE(volume, QStringLiteral("300,00"));
        QVERIFY(millVisibile);
        QCOMPARE(mill, QStringLiteral("600,00"));
        // No results yet: no index, no class, and the class says why.
        QCOMPARE(epi, QStringLiteral("n.d."));
        QCOMPARE(classe, QStringLiteral("n.d."));
        QVERIFY2(motivo.contains("EPgl"), qPrintable(motivo));
        QVERIFY(combBloccato);
        QVERIFY(copiaVisibile);
        QVERIFY(!nuovoVisibile);
        // The shipped list: the eight factors of the fuel table.
        QCOMPARE(voci, (QStringList{"Gasolio - 0,2680", "Olio combustibile - 0,2780", "Metano - 0,2010", "GPL - 0,2370", "Antracite - 0,3540",
                                    "Coke - 0,3630", "Legna da ardere - 0,0000", "Energia Elettrica - 0,4330"}));
        QCOMPARE(tipoDopo, QString());
        // The year is emptied (missing), not set to 0.
        QCOMPARE(annoDopo, QString());
        QCOMPARE(potenzaDopo, QStringLiteral("24,000"));
        QCOMPARE(co2Dopo, QString());
        QVERIFY(tipoBloccato);
        QVERIFY(potenzaLibera);

        // Saved at the exit: the row holds what was typed, the sum 600 + 400 asks nothing.
        QVERIFY2(!ui.mostrato("Attenzione"), qPrintable(ui.messaggi().join('|')));
        const std::optional<CertificatoZona> c = LeggiCertificato(s.Db(), 1);
        QVERIFY(c);
        QCOMPARE(c->Foglio, QStringLiteral("12"));
        QCOMPARE(c->RichDati, QStringLiteral("D'Amico Rosa"));
        // Methane's factor chosen from the list.
        QCOMPARE(c->AcsCoeffCO2, std::optional<double>(0.201));
        QCOMPARE(c->RisPresente, false);
        QVERIFY(!c->RisAnnoInst.has_value());
        QCOMPARE(c->RisPotNom, std::optional<double>(24.0));
        QCOMPARE(c->TipoInterv, std::optional<int>(2));
        QCOMPARE(c->TipoLavoro, std::optional<int>(1));
        QCOMPARE(c->SelRich, std::optional<int>(2));
        QCOMPARE(c->Raccomandazioni[0].Intervento, QStringLiteral("Cappotto"));
        QCOMPARE(c->Raccomandazioni[0].TRanni, std::optional<double>(12.5));
        QVERIFY(!c->Raccomandazioni[1].TRanni.has_value());
        QVERIFY(s.lavoro.LavoroModificato);
    }

    // Every field of a fully filled row goes through the window and back unchanged.
    void showsAndSavesEveryFieldOfTheRow() {
        ui::UiScriptata ui;
        SessioneZonaQ s(segnaposto);
        QVERIFY(s.esito.aperto);
        db::Database& db = s.Db();
        // The row as the certifier filled it before (written through the record).
        CertificatoZona pieno = *LeggiCertificato(db, 2);
        const QStringList testi{"Foglio", "Mappale", "Subalterno", "DatiCert", "ValiditaC", "DatiTpEdif", "DatiTpCostr", "DatiAnnoC",
                                "RisTipo", "AcsTipo", "AcsCombustibile", "RafTipo", "RafCombustibile", "RinTipo", "Metodologia_Uni",
                                "RichDati", "RichIndirizzo", "RichNumCiv", "RichCitta", "RichCap", "RichProv", "RichTel", "RichMail",
                                "RichCF", "ProvResp", "Sopraluoghi", "Interventi", "ImpTipo", "ImpContb", "ImpEmiss", "ImpDistr",
                                "ImpRegol", "DatiUnita", "DatiPiano", "DatiScala", "StrVert", "StrTetto", "StrPavim", "StrSerr",
                                "DatiStraord", "ImpStraord", "DatiRinnov", "MemoRaccom"};
        int n = 0;
        for (const QString& t : testi) pieno.ImpostaValore(t, QStringLiteral("%1 d'esempio %2").arg(t).arg(++n).left(15));
        pieno.DatiDataC = QDate(2009, 10, 15);
        pieno.AssevTecnData = QDate(2009, 11, 2);
        pieno.AssevDirData = QDate(2009, 11, 3);
        pieno.DatiMill = 400;
        pieno.RisAnnoInst = 2004;
        pieno.AcsAnnoInst = 2005;
        pieno.RafAnnoInst = 2010;
        pieno.RinAnnoInst = 2008;
        pieno.RisPotNom = 24.5;
        pieno.AcsPotNom = 3.25;
        pieno.RafPotNom = 2.7;
        pieno.RisCoeffCO2 = 0.201;
        pieno.AcsCoeffCO2 = 0.265;
        pieno.PrestEnRagg = 65.5;
        pieno.TRanni = 8.5;
        pieno.TipoInterv = 1;
        pieno.TipoLavoro = 0;
        pieno.RisPresente = pieno.AcsPresente = pieno.RafPresente = pieno.RinPresente = true;
        pieno.SelRich = 1 + 4 + 8;
        pieno.Raccomandazioni[0] = {"Cappotto", "C", 12.5};
        pieno.Raccomandazioni[2] = {"Serramenti", "D", 15};
        QCOMPARE(SalvaCertificato(db, pieno, true), QString());
        // The hot-water and cooling powers and fuels are free only for these plant codes.
        QCOMPARE(db::EseguiScript(db, "UPDATE Certificato SET TipoImpAcs='Rc-Aa' WHERE IdZona=2;"), QString());
        pieno.TipoImpAcs = metodo::CodiceImpianto::RcMenoAa;

        s.Finestra(config, 1, 1);
        std::optional<CertificatoZona> maschera;
        QString errore;
        s.ConEditore([&](frmIZona* e) {
            maschera = e->LeggiMaschera(&errore);
            // Saved although nothing changed: what is written is what was shown.
            e->SetUpdated(true);
            ItemAction("Exit", e, e->Lista);
        });
        QVERIFY2(maschera.has_value(), qPrintable(errore));
        const std::optional<CertificatoZona> riletto = LeggiCertificato(db, 2);
        QVERIFY(riletto);
        for (const QString& campo : CampiModificabili()) {
            QVERIFY2(!pieno.Valore(campo).isNull(), qPrintable(campo));
            QCOMPARE(maschera->Valore(campo), pieno.Valore(campo));
            QCOMPARE(riletto->Valore(campo), pieno.Valore(campo));
        }
        QVERIFY(riletto->Raccomandazioni == pieno.Raccomandazioni);
    }

    // A value the certifier did not touch is written back as stored, whatever digits its field
    // shows: the row holds more decimals than each numeric field shows; one text is changed and
    // the exit saves; every number of the row reads back as it was.
    void valuesNotTouchedAreNeverRewritten() {
        ui::UiScriptata ui;
        SessioneZonaQ s(segnaposto);
        QVERIFY(s.esito.aperto);
        db::Database& db = s.Db();
        CertificatoZona pieno = *LeggiCertificato(db, 2);
        pieno.DatiMill = 400.0004;  // shown "400,00"
        pieno.RisAnnoInst = 2004;
        pieno.AcsAnnoInst = 2005;
        pieno.RafAnnoInst = 2010;
        pieno.RinAnnoInst = 2008;
        pieno.RisPotNom = 24.56789;  // shown "24,568"
        pieno.AcsPotNom = 3.14159;
        pieno.RafPotNom = 2.71828;
        pieno.RisCoeffCO2 = 0.2014;  // shown "0,201"
        pieno.AcsCoeffCO2 = 0.2649;
        pieno.PrestEnRagg = 65.5555;  // shown "65,56"
        pieno.TRanni = 8.55;          // shown "8,6"
        pieno.RisPresente = pieno.AcsPresente = pieno.RafPresente = pieno.RinPresente = true;
        pieno.Raccomandazioni[0] = {"Cappotto", "C", 12.345};  // shown "12,3"
        QCOMPARE(SalvaCertificato(db, pieno, true), QString());
        QCOMPARE(db::EseguiScript(db, "UPDATE Certificato SET TipoImpAcs='Rc-Aa' WHERE IdZona=2;"), QString());

        s.Finestra(config, 1, 1);
        bool aperto = false;
        s.ConEditore([&](frmIZona* e) {
            aperto = true;
            auto* foglio = qobject_cast<QLineEdit*>(e->Campo("Foglio"));
            foglio->setText("7");
            foglio->textEdited("7");
            ItemAction("Exit", e, e->Lista);
        });
        QVERIFY(aperto);
        const std::optional<CertificatoZona> riletto = LeggiCertificato(db, 2);
        QVERIFY(riletto);
        QCOMPARE(riletto->Foglio, QStringLiteral("7"));
        QStringList numeri;
        for (const QString& campo : CampiModificabili()) {
            const QVariant v = pieno.Valore(campo);
            if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Int && v.typeId() != QMetaType::LongLong) continue;
            numeri << campo;
            QVERIFY2(riletto->Valore(campo) == v, qPrintable(campo + ": " + riletto->Valore(campo).toString() + " invece di " + v.toString()));
        }
        for (const char* campo : {"DatiMill", "RisAnnoInst", "AcsAnnoInst", "RafAnnoInst", "RinAnnoInst", "RisPotNom", "AcsPotNom", "RafPotNom",
                                  "RisCoeffCO2", "AcsCoeffCO2", "PrestEnRagg", "TRanni"})
            QVERIFY2(numeri.contains(QLatin1String(campo)), campo);
        QCOMPARE(riletto->Raccomandazioni[0].TRanni, std::optional<double>(12.345));
    }

    // A value the certifier types is the value stored, even when its text is the one the field
    // showed for the stored value rounded; the emission is computed with the factor typed. Zone 1
    // (per m2, 100 m2, thousandths 600 of one plant): EPi = 0.6 x 36000 MJ / 3.6 / 100 = 60,
    // EPacs = 7200 / 3.6 / 100 = 20; CO2 = 60 x 0.201 + 20 x 0.2 = 16.06 kg/m2 with the factor
    // typed (60 x 0.2014 + 4 = 16.084, "16,08", with the stored one).
    void aValueTypedIsTheValueStored() {
        ui::UiScriptata ui;
        SessioneZonaQ s(segnaposto);
        QVERIFY(s.esito.aperto);
        db::Database& db = s.Db();
        QCOMPARE(db::EseguiScript(db, "UPDATE Certificato SET RisQsTot=36000, AcsQwTot=7200, RisCoeffCO2=0.2014, AcsCoeffCO2=0.2, "
                                      "DatiMill=600.0004, RisPotNom=24.56789, PrestEnRagg=65.5555, RisPresente=1, AcsPresente=1 WHERE IdZona=1;"
                                      "INSERT INTO CertRaccom (IdZona, Numero, Intervento, TRanni) VALUES (1, 1, 'Cappotto', 12.345);"),
                 QString());
        struct Caso {
            const char* campo;
            const char* testo;  // typed: the text the field shows for the stored value
            double atteso;
        };
        const Caso casi[] = {
            {"RisCoeffCO2", "0,201", 0.201}, {"DatiMill", "600,00", 600}, {"RisPotNom", "24,568", 24.568}, {"PrestEnRagg", "65,56", 65.56},
        };
        s.Finestra(config, 1, 0);
        QString co2Prima, co2Dopo, mostrati;
        bool aperto = false;
        s.ConEditore([&](frmIZona* e) {
            aperto = true;
            co2Prima = e->Indice("CO2")->text();
            for (const Caso& c : casi) {
                QWidget* w = e->Campo(c.campo);
                mostrati += TestoCampo(w) + QLatin1Char('|');
                if (auto* cb = qobject_cast<QComboBox*>(w)) {
                    cb->lineEdit()->selectAll();
                    QTest::keyClicks(cb->lineEdit(), QString::fromLatin1(c.testo));
                } else {
                    auto* l = qobject_cast<QLineEdit*>(w);
                    l->setText(QString::fromLatin1(c.testo));
                    l->textEdited(l->text());
                }
                if (QLatin1String(c.campo) == QLatin1String("RisCoeffCO2")) co2Dopo = e->Indice("CO2")->text();
            }
            e->txtRaccTR[0]->setText("12,3");
            e->txtRaccTR[0]->textEdited("12,3");
            ItemAction("Exit", e, e->Lista);
        });
        QVERIFY(aperto);
        // The fields showed the stored values rounded, as typed.
        QCOMPARE(mostrati, QStringLiteral("0,201|600,00|24,568|65,56|"));
        QCOMPARE(co2Prima, QStringLiteral("16,08 kg/m²"));
        QCOMPARE(co2Dopo, QStringLiteral("16,06 kg/m²"));
        const std::optional<CertificatoZona> r = LeggiCertificato(db, 1);
        QVERIFY(r);
        for (const Caso& c : casi) QVERIFY2(r->Valore(c.campo) == QVariant(c.atteso), qPrintable(QString::fromLatin1(c.campo) + ": " + r->Valore(c.campo).toString()));
        QCOMPARE(r->Raccomandazioni[0].TRanni, std::optional<double>(12.3));
        // A value not typed stays as stored.
        QCOMPARE(r->AcsCoeffCO2, std::optional<double>(0.2));
    }

    // A row that holds no kind of intervention or of work shows no option chosen (the printed
    // certificate ticks none) and, saved, still holds none.
    void choicesNeverMadeStayUnmade() {
        ui::UiScriptata ui;
        SessioneZonaQ s(segnaposto);
        QVERIFY(s.esito.aperto);
        db::Database& db = s.Db();
        QCOMPARE(db::EseguiScript(db, "UPDATE Certificato SET TipoInterv=NULL, TipoLavoro=NULL WHERE IdZona=2;"), QString());
        s.Finestra(config, 1, 1);
        QList<bool> scelte;
        s.ConEditore([&](frmIZona* e) {
            for (QRadioButton* o : e->optForm) scelte << o->isChecked();
            e->SetUpdated(true);
            ItemAction("Exit", e, e->Lista);
        });
        QCOMPARE(scelte, QList<bool>({false, false, false, false, false}));
        const std::optional<CertificatoZona> riletto = LeggiCertificato(db, 2);
        QVERIFY(riletto);
        QCOMPARE(riletto->TipoInterv, std::nullopt);
        QCOMPARE(riletto->TipoLavoro, std::nullopt);
    }

    // Thousandths switched to automatic: every zone gets its share at once; a sum that is not
    // 1000 asks at closing, and No keeps the window open.
    // The class scales and the gauge of the window. Zone 1 (per m2, 100 m2, 600 thousandths of
    // the central plant) with 54000 MJ of heating and 6480 MJ of hot water:
    // EPi = 54000 x 0.6 / 3.6 / 100 = 90, EPacs = 6480 / 3.6 / 100 = 18, EPgl = 108, with the
    // limit 90 exactly the limit of "C" (90 + 18): the zone is "D" and every scale's pointer
    // stands at the fifth band (heating: 90 is the limit of "C", 90 x 1; hot water: 18 is
    // the limit of "C"). Zone 2 has no results: "n.d." and no pointer.
    void drawsTheClassScalesAndTheGauge() {
        ui::UiScriptata ui;
        SessioneZonaQ s(segnaposto);
        QVERIFY(s.esito.aperto);
        QCOMPARE(db::EseguiScript(s.Db(), "UPDATE Certificato SET RisQsTot=54000, AcsQwTot=6480, EpiLim=90 WHERE IdZona=1;"), QString());
        s.Finestra(config, 1, 0);
        struct Visto {
            QString classe;
            QImage scale[3];
            QImage cruscotto;
            int scorrimento = -1;
        };
        QList<Visto> visti;
        for (int zona = 0; zona < 2; ++zona) {
            s.Seleziona(zona);
            s.ConEditore([&](frmIZona* e) {
                Visto v;
                v.classe = e->lblClasse->text();
                for (int i = 0; i < 3; ++i) v.scale[i] = e->picScale[i]->pixmap().toImage();
                v.cruscotto = e->picCrusc->pixmap().toImage();
                // At the editor's size on an 800 x 600 screen the class page needs no sideways
                // scrolling: a long caption on it once pushed the pictures out of sight.
                e->resize(760, 600);
                e->tabItem->setCurrentIndex(2);
                QCoreApplication::processEvents();
                if (auto* area = qobject_cast<QScrollArea*>(e->tabItem->currentWidget()))
                    v.scorrimento = area->horizontalScrollBar()->maximum();
                visti << v;
                ItemAction("Exit", e, e->Lista);
            });
        }
        QCOMPARE(visti.size(), 2);
        QCOMPARE(visti[0].classe, QStringLiteral("D"));
        QCOMPARE(visti[1].classe, QStringLiteral("n.d."));
        QCOMPARE(visti[0].scorrimento, 0);
        // Inside the pointer (x 184, 18 pixels below a band's top 23 i - 22), grey at the band of
        // the class only; white everywhere in that column without results.
        for (int scala = 0; scala < 3; ++scala) {
            for (int i = 1; i <= 8; ++i) {
                const QRgb atteso = i == 5 ? qRgb(128, 128, 128) : qRgb(255, 255, 255);
                QCOMPARE(visti[0].scale[scala].pixel(184, 23 * i - 22 + 18), atteso);
                QCOMPARE(visti[1].scale[scala].pixel(184, 23 * i - 22 + 18), qRgb(255, 255, 255));
            }
        }
        QCOMPARE(visti[0].cruscotto.size(), QSize(600, 400));
        // The global needle at 108 of 300 (a = 0.36 pi), tip at radius 60 of (320, 150):
        // (320 + 60 cos a, 150 - 60 sin a) = (345.5, 95.1), black; no needle without results.
        QCOMPARE(visti[0].cruscotto.pixel(345, 96), qRgb(0, 0, 0));
        QVERIFY(visti[1].cruscotto.pixel(345, 96) != qRgb(0, 0, 0));
    }

    void thousandthsAndTheClosingCheck() {
        ui::UiScriptata ui;
        SessioneZonaQ s(segnaposto);
        QVERIFY(s.esito.aperto);
        db::Database& db = s.Db();
        // Heat needs 100 and 300 MJ: 250 and 750 thousandths.
        QCOMPARE(db::EseguiScript(db, "UPDATE Certificato SET RisQhTot=100 WHERE IdZona=1; UPDATE Certificato SET RisQhTot=300 WHERE IdZona=2;"),
                 QString());
        s.Finestra(config, 1, 0);
        QString millAuto, millDopo;
        bool bloccato = false, apertoDopoNo = false;
        QList<QVariant> zoneAuto;
        s.ConEditore([&](frmIZona* e) {
            e->cmdForm0_Click();
            millAuto = TestoCampo(e->Campo("DatiMill"));
            bloccato = Bloccato(e->Campo("DatiMill"));
            zoneAuto = db::LeggiRighe("SELECT DatiMill FROM Certificato WHERE IdZona>0 ORDER BY IdZona", db).value(0);
            // Back to typed thousandths, and a value that breaks the sum: 900 + 750.
            e->cmdForm0_Click();
            qobject_cast<QLineEdit*>(e->Campo("DatiMill"))->setText("900");
            ui.rispondi(ui::No);
            ItemAction("Exit", e, e->Lista);
            apertoDopoNo = e->isVisible();
            millDopo = TestoCampo(e->Campo("DatiMill"));
            ui.rispondi(ui::Si);
            ItemAction("Exit", e, e->Lista);
        });
        QCOMPARE(millAuto, QStringLiteral("250,00"));
        QVERIFY(bloccato);
        QCOMPARE(zoneAuto, (QList<QVariant>{250.0, 750.0}));
        QVERIFY(apertoDopoNo);
        QCOMPARE(millDopo, QStringLiteral("900"));  // the window keeps what was typed
        QVERIFY2(ui.mostrato("La somma dei millesimi di riscaldamento delle zone (1650,0) è diversa da 1000."), qPrintable(ui.messaggi().join('|')));
        QCOMPARE(db::LeggiValore(db, "SELECT DatiMill FROM Certificato WHERE IdZona=1").toDouble(), 900.0);
        QCOMPARE(db::LeggiValore(db, "SELECT AbilMill FROM Lavoro").toInt(), 1);
    }

    // The plant division switch as this system's building program leaves it (never set, Null):
    // the building program reads it as one plant for the building, so the zones share it by
    // thousandths and their sum is checked. 300 typed for zone 1 with zone 2 at 400 asks.
    // An empty thousandths field says how it is filled.
    void thousandthsOfAJobWhosePlantDivisionWasNeverSet() {
        {
            db::Database job;
            QCOMPARE(db::ApriDatabase(job, cartella + "/Bv410.mdb"), db::DatabaseAperto);
            QCOMPARE(db::EseguiScript(job, "UPDATE Calcoli SET RENDIMENTI_PER=NULL;"), QString());
        }
        ui::UiScriptata ui;
        SessioneZonaQ s(segnaposto);
        QVERIFY(s.esito.aperto);
        s.Finestra(config, 1, 0);
        bool millVisibile = false;
        QString suggerimento;
        s.ConEditore([&](frmIZona* e) {
            auto* mill = qobject_cast<QLineEdit*>(e->Campo("DatiMill"));
            millVisibile = mill->isVisibleTo(e);
            mill->clear();
            suggerimento = mill->placeholderText();
            mill->setText("300");
            mill->textEdited("300");
            ui.rispondi(ui::Si);
            ItemAction("Exit", e, e->Lista);
        });
        QVERIFY(millVisibile);
        QVERIFY2(suggerimento.contains("Digitare i millesimi"), qPrintable(suggerimento));
        QVERIFY2(ui.mostrato("La somma dei millesimi di riscaldamento delle zone (700,0) è diversa da 1000."), qPrintable(ui.messaggi().join('|')));
    }

    // The building row: its count of zones, thousandths hidden and stored as 1000, no sum check
    // at closing; its chooser lists every zone. Then plants per zone: 1000 for a zone, no check.
    void theBuildingRowAndPlantsPerZone() {
        for (const bool perZona : {false, true}) {
            init();
            if (perZona) {
                db::Database job;
                QCOMPARE(db::ApriDatabase(job, cartella + "/Bv410.mdb"), db::DatabaseAperto);
                QCOMPARE(db::EseguiScript(job, "UPDATE Calcoli SET RENDIMENTI_PER=1;"), QString());
            }
            ui::UiScriptata ui;
            SessioneZonaQ s(segnaposto);
            QVERIFY(s.esito.aperto);
            db::Database& db = s.Db();
            // A plant per zone offers the zones' tab alone.
            s.Finestra(config, 0, 0);
            QString titolo, zone;
            QStringList scelte;
            bool millVisibile = true;
            s.ConEditore([&](frmIZona* e) {
                titolo = e->windowTitle();
                zone = e->findChild<QLineEdit*>("txtNZone")->text();
                millVisibile = e->Campo("DatiMill")->isVisibleTo(e);
                if (!perZona) {
                    test::QuandoModale([&](QWidget* w) {
                        auto* scelta = qobject_cast<frmSZone*>(w);
                        if (!scelta) return;
                        for (int i = 0; i < scelta->lvwZone->count(); ++i) scelte << scelta->lvwZone->item(i)->text();
                        scelta->findChild<QPushButton*>("cmdAnnulla")->click();
                    });
                    e->ComandoElemento("CopyTo");
                }
                // A thousandths value that would break the sum of a central plant.
                qobject_cast<QLineEdit*>(e->Campo("Foglio"))->setText("5");
                qobject_cast<QLineEdit*>(e->Campo("Foglio"))->textEdited("5");
                ItemAction("Exit", e, e->Lista);
            });
            QVERIFY(!millVisibile);
            const long id = perZona ? 1 : 0;
            QCOMPARE(db::LeggiValore(db, db::Istruzione("SELECT DatiMill FROM Certificato WHERE IdZona=?", {QVariant::fromValue<qlonglong>(id)})).toDouble(), 1000.0);
            QCOMPARE(db::LeggiValore(db, db::Istruzione("SELECT Foglio FROM Certificato WHERE IdZona=?", {QVariant::fromValue<qlonglong>(id)})).toString(), QStringLiteral("5"));
            // Zone 1 stored 1000 and zone 2 400: no question either way.
            QVERIFY2(!ui.mostrato("Attenzione"), qPrintable(ui.messaggi().join('|')));
            if (perZona) {
                QCOMPARE(titolo, QStringLiteral("Zona 1 - Alloggio D'Amico"));
                QCOMPARE(zone, QString());
            } else {
                QCOMPARE(titolo, QStringLiteral("Edificio - Casa D'Amico"));  // the building program's field "Edificio"
                QCOMPARE(zone, QStringLiteral("2"));
                QCOMPARE(scelte, (QStringList{"Zona 1 - Alloggio D'Amico", "Zona 2 - Ufficio"}));
            }
        }
    }

    // Copy to the other zone: the chooser lists it, the question is asked, the recommendations
    // and the certifier's fields follow, the imported ones stay.
    void copiesTheZoneToTheChosenZones() {
        ui::UiScriptata ui;
        SessioneZonaQ s(segnaposto);
        QVERIFY(s.esito.aperto);
        db::Database& db = s.Db();
        QCOMPARE(db::EseguiScript(db, "INSERT INTO CertRaccom (IdZona, Numero, Intervento) VALUES (2, 1, 'Vecchia');"), QString());
        s.Finestra(config, 1, 0);
        QStringList zoneScelta;
        s.ConEditore([&](frmIZona* e) {
            qobject_cast<QLineEdit*>(e->Campo("Foglio"))->setText("77");
            qobject_cast<QLineEdit*>(e->Campo("Foglio"))->textEdited("77");
            e->txtRaccInt[1]->setPlainText("Valvole");
            test::QuandoModale([&](QWidget* w) {
                auto* scelta = qobject_cast<frmSZone*>(w);
                if (!scelta) return;
                for (int i = 0; i < scelta->lvwZone->count(); ++i) zoneScelta << scelta->lvwZone->item(i)->text();
                scelta->lvwZone->item(0)->setCheckState(Qt::Checked);
                scelta->findChild<QPushButton*>("cmdOK")->click();
            });
            ui.rispondi(ui::Si);  // overwrite
            ui.rispondi(ui::Si);  // leave with 600 + 600 thousandths
            e->ComandoElemento("CopyTo");
            ItemAction("Exit", e, e->Lista);
        });
        QCOMPARE(zoneScelta, QStringList{"Zona 2 - Ufficio"});
        QVERIFY(ui.mostrato("I dati eventualmente già inseriti verranno sovrascritti. Proseguire?"));
        const CertificatoZona z2 = *LeggiCertificato(db, 2);
        QCOMPARE(z2.Foglio, QStringLiteral("77"));
        QCOMPARE(z2.Descrizione, QStringLiteral("Ufficio"));
        QCOMPARE(z2.Raccomandazioni[0].Intervento, QString());
        QCOMPARE(z2.Raccomandazioni[1].Intervento, QStringLiteral("Valvole"));
        QCOMPARE(db::LeggiValore(db, "SELECT COUNT(*) FROM CertRaccom WHERE IdZona=2").toInt(), 5);
    }

    // The building row's requester kinds and the tab of the job window are kept apart: the
    // requester ticked in the editor (2 "Acquirente" + 8 "Altro") stays through every change of
    // tab, the tab chosen stays through the requester's save, and the next opening shows both.
    void theTabChoiceAndTheRequesterKindsAreKeptApart() {
        ui::UiScriptata ui;
        {
            SessioneZonaQ s(segnaposto);
            QVERIFY(s.esito.aperto);
            frmBvJob& f = s.Finestra(config, 0, 0);
            QCOMPARE(f.tabDati->count(), 2);
            s.ConEditore([&](frmIZona* e) {
                for (int k = 4; k < 8; ++k) e->chkForm[k]->setChecked(k == 5 || k == 7);
                e->SetUpdated(true);
                ItemAction("Exit", e, e->Lista);
            });
            const auto richiedente = [&] { return db::LeggiValore(s.Db(), "SELECT SelRich FROM Certificato WHERE IdZona=0"); };
            const auto scheda = [&] { return db::LeggiValore(s.Db(), "SELECT SelScheda FROM Lavoro"); };
            QCOMPARE(richiedente().toInt(), 10);
            QCOMPARE(scheda().toInt(), 1);
            for (const int t : {1, 0, 1}) {
                f.tabDati->setCurrentIndex(t);
                QCOMPARE(scheda().toInt(), t == 0 ? 1 : 0);
                QCOMPARE(richiedente().toInt(), 10);
            }
            // With the zones' tab chosen, the building row's requester saved again: 1 "Proprietario".
            QCOMPARE(LeggiCertificato(s.Db(), 0).value().SelRich, std::optional<int>(10));
            CertificatoZona edificio = *LeggiCertificato(s.Db(), 0);
            edificio.SelRich = 1;
            QCOMPARE(SalvaCertificato(s.Db(), edificio, true), QString());
            QCOMPARE(scheda().toInt(), 0);
        }
        SessioneZonaQ s(segnaposto);
        QVERIFY(s.esito.aperto);
        frmBvJob& f = s.Finestra(config, -1, 0);
        QCOMPARE(f.tabDati->currentIndex(), 1);  // "Zone", as chosen last
        f.tabDati->setCurrentIndex(0);
        s.Seleziona(0);
        bool proprietario = false, altri = true;
        s.ConEditore([&](frmIZona* e) {
            proprietario = e->chkForm[4]->isChecked();
            altri = e->chkForm[5]->isChecked() || e->chkForm[6]->isChecked() || e->chkForm[7]->isChecked();
            ItemAction("Exit", e, e->Lista);
        });
        QVERIFY(proprietario);
        QVERIFY(!altri);
        QVERIFY2(!ui.mostrato("Errore"), qPrintable(ui.messaggi().join('|')));
    }
};

QTEST_MAIN(frmIZonaQTest)
#include "frmIZonaQTest.moc"
