// "Calcolo Classe Energetica" of the Piemonte certificate page, on the install folder as staged,
// through the program's own job window, report window and climate window, as a new user goes:
// a job at NOVARA computed by the recalculation; TORINO's monthly climate given once from a
// weather file (a small synthetic EPW written here: invented values, no real data) through the
// page's question, the file chooser, the preview and the design temperature; the reference
// results against a recalculation of the same job moved to TORINO by hand; the job back at
// NOVARA exactly as it was; the certificate and the data sheet printed from the reference
// results; the step panel counting four steps on a bar of four; a converted old job (its
// structures at another outside temperature than the adopted one) and a job whose structures
// were never computed left as they were, every table value for value; "Annulla" at the
// question; a job left at TORINO brought back at its next opening; a job at TORINO without
// renewables copying its own results.
#include "app/Bv410/ProgrammaBv410.h"
#include "calc/Calcolo.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "report/forms/PaginePiemonte.h"
#include "report/forms/frmRT_311.h"
#include "report/relazione/AttestatoPiemonte.h"
#include "report/relazione/RelazionePiemonte.h"
#include "report/relazione/SessioneRelazione.h"
#include "risultati/EnergiaZona.h"
#include "risultati/EnergieAcsLavoro.h"
#include "shell/clsBvDoc.h"
#include "site/clima/CambioClima.h"
#include "site/clima/ComuneUtente.h"
#include "site/clima/FileClimatico.h"
#include "site/clima/FotografiaClima.h"
#include "site/forms/ImportaClimaComune.h"
#include "site/forms/frmAnteprimaClima.h"
#include "site/forms/frmS10DatiClima.h"

#include "common/ApriEditore.h"
#include "common/ContenutoLavoro.h"
#include "common/FinestraInstallata.h"
#include "common/LetturaPdf.h"
#include "common/SchermoProva.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace bv;
namespace cc = campo_clima;

namespace {

// The job: one zone of one room at NOVARA (its geography and degree days as the shipped climate
// archive gives them), 100 m2 of net floor area and 3 m high (0.3 air changes an hour), a south
// window of 6 m2 and 200 m2 of outside wall to the north; the design temperature, the monthly
// climate and the wind typed; dwellings under the Piemonte rules of 2009 (rule 7); a gas-oil
// boiler of 20 kW for the building, a separate LPG hot-water generator, 150 litres of hot
// water a day.
const char* const kLavoro[] = {
    "UPDATE Dati_Comune SET Comune='NOVARA', Provincia='NO', Altitudine=159, Latitudine_Gr=45, Latitudine_Min=27, "
    "Longitudine_Gr=8, Longitudine_Min=37, Gradi_Giorno=2463, Zona_Climatica='E', Temp_Out_Prog=-5, Vento_Med=1.4, "
    "Vento_Max=2.8",
    "UPDATE Calcoli SET AnnullaExtraFl=1, RENDIMENTI_PER=0, ACS_CENTR=1, Norma=3, NormaL=7, TEMP_OUT_ADOTTATA=-5",
    "UPDATE Dati_Climatici SET GEN=1, FEB=3.5, MAR=8.5, APR=13, MAG=17.5, GIU=21.5, LUG=24, AGO=23, \"SET\"=19, OTT=13, "
    "NOV=7, DIC=2.5 WHERE VARIABILE='Tmed'",
    "UPDATE Dati_Climatici SET GEN=560, FEB=590, MAR=720, APR=900, MAG=1240, GIU=1610, LUG=1850, AGO=1890, \"SET\"=1570, "
    "OTT=1200, NOV=880, DIC=650 WHERE VARIABILE='Pvap'",
    "UPDATE Dati_Climatici SET GEN=10, FEB=11, MAR=12, APR=15, MAG=10, GIU=9, LUG=8, AGO=9, \"SET\"=11, OTT=11, "
    "NOV=9, DIC=8 WHERE VARIABILE='H_180'",
    "UPDATE Dati_Climatici SET GEN=2, FEB=2, MAR=2, APR=2, MAG=2, GIU=2, LUG=2, AGO=2, \"SET\"=2, OTT=2, NOV=2, "
    "DIC=2 WHERE VARIABILE IN ('H_045','H_090','H_135','H_225','H_270','H_315','H_360')",
    "UPDATE Dati_Climatici SET GEN=5, FEB=7, MAR=10, APR=14, MAG=18, GIU=20, LUG=21, AGO=18, \"SET\"=14, OTT=9, "
    "NOV=6, DIC=4 WHERE VARIABILE='H_000'",
    "INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, TEMP_INT, Temp_Int_Est, APPORTI, SUPERF_PIANTA_NETTA, "
    "SUPERF_PIANTA_LORDA, SUP_EST_LORDA_PR, VOLUME_LORDO, VOLUME_NETTO, CapTareica) "
    "VALUES (1, 1, 'Alloggio', 'E.1 (1)', 20, 26, 3.737, 100, 110, 250, 300, 270, 165)",
    "UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)', VOLUME_LORDO=300, VOLUME_NETTO=270, SUPERF_PIANTA_NETTA=100, "
    "SUPERF_PIANTA_LORDA=110, SUPERF_EST_LORDA=250",
    "INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
    "VALUES (1, 1, 1, 'Soggiorno', 3, 100)",
    "INSERT INTO Locali_Inv (ID_LOCALE, TEMP_INT, Ricambi_C) VALUES (1, 20, 0.3)",
    "INSERT INTO Finestre (Fin, Descrizione, Tp, U_W_senzaPT, H_T, L_T) VALUES (1, 'Finestra', 'T', 2.5, 150, 100)",
    "INSERT INTO Telai (Fin, Nr_Telaio, F_Trasm) VALUES (1, 1, 0.75)",
    // The outside wall, inside to outside: plaster 15 mm (0.7 W/(m K)), brick 250 mm (0.25),
    // insulation 100 mm (0.04), plaster 15 mm (0.9); computed by the program from its layers.
    "INSERT INTO StrOpache (Codice, TipoStr, NumStr, Descr, TipoTrasm, TempInterna, TempEsterna, UmiditaRelAmm, TipoTeURest, "
    "ResSupInterna, ResSupEsterna, AumentoUmid, UmiditaCost, ChkVTI, ChkMassa, QammUtente, TrasmNota) VALUES "
    "(1, 'M', 1, 'Parete esterna', 'T', 20, -5, 80, 0, 0.13, 0.04, 1, 53, 1, 1, -1, 0)",
    "INSERT INTO StrStrati (Codice, Strato, CodMateriale, Spessore, Conduttivita, Permeanza50, MassaVol, Maggiorazione, "
    "CodFamiglia, CapacitaTerm) VALUES (1, 1, 'I501', 15, 0.7, 10, 1400, 0, 0, 1), (1, 2, 'B501', 250, 0.25, 8, 700, 0, 0, 0.84), "
    "(1, 3, 'X501', 100, 0.04, 40, 25, 0, 0, 1.45), (1, 4, 'M501', 15, 0.9, 20, 1800, 0, 0, 1)",
    "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
    "VALUES (1, 1, 'F', 1, 6, 'S')",
    "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
    "VALUES (1, 2, 'M', 1, 200, 'N')",
    "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=0, PN=20, ETAU_30_CAL=90, ETAU_100_CAL=88, ETA_E=95, "
    "ETA_C=94, ETA_D=93, Ante373=0, Ricircolo=1 WHERE ID_ZONA=0",
    "UPDATE Caldaia SET TIPO_COMBU=1 WHERE ID_ZONA=0",
    "INSERT INTO Rendimenti (ID_ZONA, RendConv, FabbGG) VALUES (-1, 85, 0)",
    "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (-1, 4)",
    "INSERT INTO Rendimenti (ID_ZONA, FabbGG, Ante373, Ricircolo) VALUES (1, 150, 0, 1)",
    "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, 1)",
};

// A synthetic EPW weather file "of TORINO" (at TORINO's seat: 45°04' N, 7°41' E, 239 m): every
// hour of a month at the month's temperature below, 70 % relative humidity, a diffuse sky
// without beam, wind 2 m/s from the west. Invented values, for the test only.
const double kTorinoTmed[12] = {0.5, 2.5, 7.0, 11.5, 16.0, 20.0, 22.5, 21.5, 17.5, 11.5, 5.5, 1.5};
const int kTorinoDiffusa[12] = {40, 60, 90, 120, 150, 160, 165, 140, 110, 75, 45, 35};

bool ScriviEpwTorino(const QString& percorso) {
    static const int giorni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    QByteArray s = "LOCATION,Torino sintetico,IT,ITA,Prova,000000,45.067,7.683,1.0,239\nDESIGN CONDITIONS,0\n"
                   "TYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\nHOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,\n"
                   "COMMENTS 2,\nDATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";
    for (int m = 1; m <= 12; ++m) {
        const QByteArray t = QByteArray::number(kTorinoTmed[m - 1], 'f', 1);
        const QByteArray d = QByteArray::number(kTorinoDiffusa[m - 1]);
        for (int g = 1; g <= giorni[m - 1]; ++g)
            for (int h = 1; h <= 24; ++h)
                s += "2005," + QByteArray::number(m) + "," + QByteArray::number(g) + "," + QByteArray::number(h) + ",60,x," + t +
                     ",-3.0,70,98500,0,0,300," + d + ",0," + d + ",0,0,0,0,270,2.0,0,0,20,77777,9,999999999,0,0,0,88,0,0,0\n";
    }
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(s) == s.size();
}

QString It(double v, int decimali) { return QLocale(QLocale::Italian).toString(v, 'f', decimali).remove(QLatin1Char('.')); }

// The Piemonte class of an index per m2 (the second scale of DGR 43-11965 of 2009, as the
// verification module's tests give it): A+ below 27, A below 44, B below 82, C below 143,
// D below 201, E below 249, F below 300, G up to 435, NC above.
QString ClassePiemM2(double ep) {
    const std::pair<double, const char*> soglie[] = {{27, "A+"}, {44, "A"}, {82, "B"}, {143, "C"}, {201, "D"}, {249, "E"}, {300, "F"}};
    for (const auto& [s, c] : soglie)
        if (ep < s) return QString::fromLatin1(c);
    return ep <= 435 ? QStringLiteral("G") : QStringLiteral("NC");
}

// Every table of the job and every value of each, the reference results of Rendimenti left out.
QStringList Contenuto(db::Database& lavoro) { return test::ContenutoLavoro(lavoro, test::RisultatoRiferimentoPiem); }
QString Differenze(const QStringList& prima, const QStringList& dopo) { return test::DifferenzeContenuto(prima, dopo); }

// Answers the windows of the import as the user does while the page waits on them: "Importa"
// in the preview (its place and note read first) and the design temperature typed.
class RisposteImportazione : public QObject {
public:
    explicit RisposteImportazione(const QString& temperatura) : m_temperatura(temperatura) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { rispondi(); });
        m_timer.start();
    }
    int anteprime = 0, temperature = 0;
    QString luogo, nota, testoTemperatura;
    QSize dimensioneAnteprima;

private:
    void rispondi() {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* a = qobject_cast<frmAnteprimaClima*>(w)) {
            ++anteprime;
            luogo = a->lblLuogo->text();
            nota = a->lblNota->text();
            dimensioneAnteprima = a->size();
            a->cmdImporta->click();
        } else if (auto* t = qobject_cast<frmTempProgetto*>(w)) {
            ++temperature;
            testoTemperatura = t->lblTesto->text();
            t->txtTemp->setText(m_temperatura);
            t->cmdOK->click();
        }
    }
    QString m_temperatura;
    QTimer m_timer;
};

} // namespace

class ClasseTorinoQTest : public QObject, private test::FinestraInstallata {
    Q_OBJECT
private:
    QTemporaryDir file;
    QString epw;

    db::Database& job() { return *f->Documento().Conn(); }
    void esegui(const QString& sql) { QCOMPARE(db::EseguiComando(job(), sql, 0), QString()); }
    QVariant valore(const QString& sql) { return db::LeggiValore(job(), sql); }
    // The job at NOVARA, its structures computed with its climate (as the climate window's OK
    // has them computed) unless strutture is false, then the statements dopo run, then computed
    // by the recalculation unless calcola is false.
    void lavoroNovara(bool strutture = true, const QStringList& dopo = {}, bool calcola = true) {
        for (const char* sql : kLavoro) esegui(QString::fromUtf8(sql));
        if (strutture) {
            DatiClimaSito sito;
            QCOMPARE(LeggiDatiClimaSito(job(), ArchiviClima{&app.conClima, &app.Config, &app.conUsFile}, sito), QString());
            ClimaCambiato(f->Documento(), sito, -5.0);
        }
        for (const QString& sql : dopo) esegui(sql);
        if (calcola) {
            const calc::EsitoCalcolo e = calc::CalcolaEScrivi(job(), app.conLib);
            QVERIFY2(e.Riuscito(), qPrintable(e.rifiuti.join(u'\n') + e.erroreDatabase));
        }
        f->Documento().LoadDB(clsBvDoc::SqlDatiGenerali());
        f->Documento().Update = false;
    }
    // TORINO's climate of the weather file kept in the user archive, its design temperature -8 °C.
    void torinoConservato() {
        const EsitoFileClimatico letto = ImportaFileClimatico(epw);
        QVERIFY2(letto.Clima, qPrintable(letto.Errore));
        ArchiviClima a{&app.conClima, &app.Config, &app.conUsFile};
        QCOMPARE(ConservaClimaDaFile(a, QStringLiteral("TORINO"), QStringLiteral("TO"), *letto.Clima, -8.0), QString());
    }
    // Page 11 of the report window of the open job, "Calcolo Classe Energetica" pressed: the
    // job's values as the page shows them (before) and after the command (what the report
    // window itself writes as it opens and closes left aside).
    // The recalculation engine, seen while it runs: the report window's step panel and bar.
    class CalcoloOsservato : public CalcoloRisultati {
    public:
        CalcoloOsservato(db::Database& libreria, QWidget* finestra) : m_motore(libreria), m_finestra(finestra) {}
        bool Disponibile(QString& errore) const override { return m_motore.Disponibile(errore); }
        QString Esegui(db::Database& lavoro) override {
            const auto* barra = m_finestra->findChild<QProgressBar*>();
            visti << m_finestra->findChild<QStatusBar*>()->currentMessage() +
                         QStringLiteral(" [%1/%2 %3]").arg(barra->value()).arg(barra->maximum()).arg(barra->isVisible());
            return m_motore.Esegui(lavoro);
        }
        QStringList visti;

    private:
        CalcoloRisultatiMotore m_motore;
        QWidget* m_finestra;
    };

    // passi: every text the step panel showed while the command ran, with the bar's value and
    // maximum ("" when the panel was cleared).
    void calcolaClasse(QStringList* prima = nullptr, QStringList* dopo = nullptr, QStringList* pannello = nullptr,
                       QStringList* passi = nullptr) {
        frmRT_311 w(app, app.Rtf);
        w.show();
        w.Pagina(11);
        auto* pagina = dynamic_cast<frmChPagR01Att*>(w.PaginaAttiva());
        QVERIFY2(pagina, qPrintable(QStringLiteral("pages %1, page %2").arg(w.ContaPagine()).arg(w.PaginaCorrente())));
        CalcoloOsservato calcolo(app.conLib, &w);
        pagina->ImpostaCalcolo(&calcolo, nullptr);
        QVERIFY(pagina->SaveItem());
        // The page's own save apart: the job's changed flag tells what the command changed.
        f->Documento().Update = false;
        if (prima) *prima = Contenuto(job());
        QStringList mostrati;
        const auto* barra = w.findChild<QProgressBar*>();
        const QMetaObject::Connection osservazione =
            connect(w.findChild<QStatusBar*>(), &QStatusBar::messageChanged, this, [&mostrati, barra](const QString& testo) {
                mostrati << testo + (testo.isEmpty() ? QString() : QStringLiteral(" [%1/%2]").arg(barra->value()).arg(barra->maximum()));
            });
        pagina->cmdForm[2]->click();
        disconnect(osservazione);
        QVERIFY(pagina->cmdForm[2]->isEnabled());
        if (dopo) *dopo = Contenuto(job());
        if (pannello) *pannello = calcolo.visti;
        if (passi) *passi = mostrati;
        // The steps shown while they ran; the bar hidden and the panel cleared at the end.
        QVERIFY(!w.findChild<QProgressBar*>()->isVisible());
        QVERIFY(w.findChild<QStatusBar*>()->currentMessage().isEmpty());
    }

private slots:
    void initTestCase() {
        QVERIFY(file.isValid());
        epw = file.filePath(QStringLiteral("Torino.epw"));
        QVERIFY(ScriviEpwTorino(epw));
        AvviaFinestra();
        app.AutoOpenWord = QStringLiteral("N");
    }
    void cleanupTestCase() { ChiudiFinestra(); }
    // A new job each time; the user archive without TORINO.
    void init() {
        test::ChiudiSenzaSalvare(*f);
        f->mnuNuovo_Click();
        QVERIFY(f->Documento().Conn());
        QCOMPARE(db::EseguiComando(app.conUsFile, QStringLiteral("DELETE FROM Comuni WHERE Comune='TORINO'"), 0), QString());
        if (db::EsisteElemento(app.conUsFile, QStringLiteral("Comuni_Mensili")))
            QCOMPARE(db::EseguiComando(app.conUsFile, QStringLiteral("DELETE FROM Comuni_Mensili"), 0), QString());
        ui.pulisci();
    }

    // The program archive ships no monthly values: the page asks once for TORINO's weather file,
    // shows it, asks the design temperature the archives lack, keeps them for later jobs, and
    // computes. The reference results are those of the same job moved to TORINO by hand through
    // the climate window and recomputed; the job is back at NOVARA with every value it had.
    void theClassAtTurinFromAWeatherFileGivenOnce() {
        lavoroNovara();
        ui.rispondi(ui::Ok);
        ui.scegliFile(epw);
        RisposteImportazione risposte(QStringLiteral("-8"));
        QStringList prima, dopo, pannello, passi;
        calcolaClasse(&prima, &dopo, &pannello, &passi);
        // One run of the engine, at TORINO; four steps, each "Passo n di 4" at n on a bar of 4.
        QCOMPARE(pannello, (QStringList{QStringLiteral("Passo 2 di 4 - Ricalcolo energia e rendimenti per Torino [2/4 1]")}));
        QCOMPARE(passi, (QStringList{QStringLiteral("Passo 1 di 4 - Imposto il comune di TORINO [1/4]"),
                                     QStringLiteral("Passo 2 di 4 - Ricalcolo energia e rendimenti per Torino [2/4]"),
                                     QStringLiteral("Passo 3 di 4 - Calcolo EP lordo [3/4]"),
                                     QStringLiteral("Passo 4 di 4 - Ripristino il comune originale [4/4]"), QString()}));
        QCOMPARE(risposte.anteprime, 1);
        QCOMPARE(risposte.temperature, 1);
        QVERIFY2(risposte.luogo.contains(QStringLiteral("Distanza dal comune TORINO: 0,0 km")), qPrintable(risposte.luogo));
        QVERIFY2(risposte.nota.contains(QStringLiteral("archivio Utente")), qPrintable(risposte.nota));
        QVERIFY(risposte.dimensioneAnteprima.width() <= 1366 && risposte.dimensioneAnteprima.height() <= 768);
        QVERIFY2(risposte.testoTemperatura.contains(QStringLiteral("TORINO")), qPrintable(risposte.testoTemperatura));
        const QList<ui::EventoUi> domande = ui.eventi(ui::EventoUi::Domanda);
        QCOMPARE(domande.size(), 1);
        QVERIFY2(domande[0].testo.contains(QStringLiteral("Mancano i dati climatici mensili del comune TORINO (TO)")),
                 qPrintable(domande[0].testo));
        QVERIFY2(ui.eventi(ui::EventoUi::Messaggio).isEmpty(), qPrintable(ui.messaggi().join(u'\n')));

        // Kept in the user archive, with the file and the typed design temperature.
        const std::optional<MesiComuneUtente> mesi = LeggiMesiComuneUtente(app.conUsFile, QStringLiteral("TORINO"), QStringLiteral("TO"));
        QVERIFY(mesi);
        QCOMPARE(mesi->FileClimatico, QStringLiteral("Torino.epw"));
        QCOMPARE(mesi->Righe[0].Valori[0], 0.5);
        QCOMPARE(db::LeggiNumero(app.conUsFile, QStringLiteral("SELECT Temp_Out_Prog FROM Comuni WHERE Comune='TORINO'")), -8.0);

        // Back at NOVARA, every value as it was; no mark of the move left.
        QCOMPARE(valore(QStringLiteral("SELECT Comune FROM Dati_Comune")).toString(), QStringLiteral("NOVARA"));
        QVERIFY(!ComuneCambiato(job()));
        QVERIFY2(dopo == prima, qPrintable(Differenze(prima, dopo)));
        QVERIFY(f->Documento().Update);
        QCOMPARE(f->Documento().JobData(QStringLiteral("Comune")).toString(), QStringLiteral("NOVARA"));

        // The reference results kept, one plant for the building: the zone takes its figures.
        const double qs = valore(QStringLiteral("SELECT NL_Qs FROM Rendimenti WHERE ID_ZONA=0")).toDouble();
        const double qp = valore(QStringLiteral("SELECT NL_Qp FROM Rendimenti WHERE ID_ZONA=0")).toDouble();
        const double eta = valore(QStringLiteral("SELECT NL_EtaGS FROM Rendimenti WHERE ID_ZONA=0")).toDouble();
        const QVariant qw = valore(QStringLiteral("SELECT NL_Qw FROM Rendimenti WHERE ID_ZONA=1"));
        const QVariant qh = valore(QStringLiteral("SELECT NL_Qh FROM Rendimenti WHERE ID_ZONA=1"));
        QVERIFY(qs > 0 && qp > 0 && eta > 0 && !qw.isNull() && !qh.isNull());
        QCOMPARE(valore(QStringLiteral("SELECT NL_Qs FROM Rendimenti WHERE ID_ZONA=1")).toDouble(), qs);
        // The colder TORINO of the file needs more heating than NOVARA.
        QVERIFY(qs > valore(QStringLiteral("SELECT QSTOT_CCR FROM Rendimenti WHERE ID_ZONA=0")).toDouble());

        // The certificate and the data sheet print them: EP = (Qs + Qw) / 3.6 / 100 m2.
        if (test::StrumentiPdf().Pronti()) {
            SessioneRelazione s(app, app.Rtf);
            s.Carica();
            const QString attestato = file.filePath(QStringLiteral("Attestato"));
            const QString scheda = file.filePath(QStringLiteral("Scheda"));
            ui.scegliFile(attestato);
            QCOMPARE(RtfAttCert_Piem(s, 1, 1), QString());
            ui.scegliFile(scheda);
            QCOMPARE(RtfOnLine_Piem(s, 1, 1), QString());
            QCOMPARE(test::ConvertiInPdf({attestato + QStringLiteral(".rtf"), scheda + QStringLiteral(".rtf")}, file.path()), QString());
            const double epi = qs / 3.6 / 100, epacs = qw.toDouble() / 3.6 / 100, ep = epi + epacs;
            const QString m2anno = QStringLiteral(" kWh/m\u00b2anno");
            const QString testoAttestato = test::TestoPdf(attestato + QStringLiteral(".pdf"));
            for (const QString& riga : {QStringLiteral("climatizzazione invernale EPi: ") + It(epi, 2) + m2anno,
                                        QStringLiteral("Indice di prestazione energetica EP: ") + It(ep, 2) + m2anno +
                                            QStringLiteral(" - Classe energetica: ") + ClassePiemM2(ep)})
                QVERIFY2(testoAttestato.contains(riga), qPrintable(riga + QStringLiteral("\nnot in\n") + testoAttestato));
            // The sheet's figures at TORINO: the heating need Qh / 3.6 / 100 m2 and EPi.
            const QString testoScheda = test::TestoPdf(scheda + QStringLiteral(".pdf"));
            const QString torino = testoScheda.mid(testoScheda.indexOf(QStringLiteral("Localizzazione teorica")));
            for (const QString& riga :
                 {QStringLiteral("Fabbisogno di energia termica utile ideale (Qh,nd) per unità di sup/vol: ") +
                      It(qh.toDouble() / 3.6 / 100, 2) + QStringLiteral(" kWh/m\u00b2"),
                  QStringLiteral("Indice di prestazione energetica per il riscaldamento invernale (EPi to): ") + It(epi, 2) +
                      QStringLiteral(" kWh/m\u00b2")})
                QVERIFY2(torino.contains(riga), qPrintable(riga + QStringLiteral("\nnot in\n") + torino));
        }

        // The same job moved to TORINO by hand (climate window, user archive, OK), its renewable
        // flags at 0, and recomputed: the results the page kept.
        {
            auto clima = test::ApriEditore<frmS10DatiClima>(app);
            clima->tabArchivio->setCurrentIndex(SchedeArchivioClima::Utente);
            clima->txtGeog[cc::Comune]->SetText(QStringLiteral("TORINO"));
            clima->txtGeog[cc::Provincia]->SetText(QStringLiteral("TO"));
            QVERIFY(clima->ComuneLostFocus());
            QVERIFY(clima->SaveItem());
        }
        esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_QP_RIN=0"));
        const calc::EsitoCalcolo e = calc::CalcolaEScrivi(job(), app.conLib);
        QVERIFY2(e.Riuscito(), qPrintable(e.rifiuti.join(u'\n') + e.erroreDatabase));
        QCOMPARE(valore(QStringLiteral("SELECT QSTOT_CCR FROM Rendimenti WHERE ID_ZONA=0")).toDouble(), qs);
        QCOMPARE(valore(QStringLiteral("SELECT QPSTOT_CCR FROM Rendimenti WHERE ID_ZONA=0")).toDouble(), qp);
        QCOMPARE(valore(QStringLiteral("SELECT ETAGS_CCR FROM Rendimenti WHERE ID_ZONA=0")).toDouble(), eta);
        const std::optional<double> qwMano = EnergiaPrimariaAcsNota(1, risultati::LeggiLavoroCalcolato(job()));
        const std::optional<double> qhMano = risultati::LeggiLavoroCalcolato(job()).FabbisognoRiscaldamento(1);
        QVERIFY(qwMano && qhMano);
        QCOMPARE(static_cast<float>(qw.toDouble()), static_cast<float>(*qwMano));
        QCOMPARE(static_cast<float>(qh.toDouble()), static_cast<float>(*qhMano));
    }

    // A job whose structures hold another outside temperature than the job's adopted one (an
    // old job converted by the program: its outside wall at NOVARA's -5 °C with no periodic
    // transmittance, the adopted temperature 0 °C), and a job whose structures were never
    // computed: the command leaves each as it found it, every table value for value (the
    // structures, the windows, the results, the climate), the reference results apart; the job's
    // own index (QSTOT_CCR) is the one it had.
    void theCommandLeavesTheJobAsItFoundIt_data() {
        QTest::addColumn<bool>("strutture");
        QTest::addColumn<QStringList>("dopo");
        QTest::newRow("converted old job") << true
                                           << QStringList{QStringLiteral("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=0"),
                                                          QStringLiteral("UPDATE StrOpache SET YIE=0")};
        QTest::newRow("structures never computed") << false << QStringList{};
    }
    void theCommandLeavesTheJobAsItFoundIt() {
        QFETCH(bool, strutture);
        QFETCH(QStringList, dopo);
        torinoConservato();
        lavoroNovara(strutture, dopo, strutture);
        const QVariant tempEsterna = valore(QStringLiteral("SELECT TempEsterna FROM StrOpache WHERE Codice=1"));
        const QVariant yie = valore(QStringLiteral("SELECT YIE FROM StrOpache WHERE Codice=1"));
        const QVariant qstot = valore(QStringLiteral("SELECT QSTOT_CCR FROM Rendimenti WHERE ID_ZONA=0"));
        QStringList prima, dopoComando;
        calcolaClasse(&prima, &dopoComando);
        QVERIFY2(ui.eventi(ui::EventoUi::Messaggio).isEmpty(), qPrintable(ui.messaggi().join(u'\n')));
        QVERIFY(valore(QStringLiteral("SELECT NL_Qs FROM Rendimenti WHERE ID_ZONA=0")).toDouble() > 0);
        QVERIFY2(dopoComando == prima, qPrintable(Differenze(prima, dopoComando)));
        QCOMPARE(valore(QStringLiteral("SELECT TempEsterna FROM StrOpache WHERE Codice=1")), tempEsterna);
        QCOMPARE(valore(QStringLiteral("SELECT YIE FROM StrOpache WHERE Codice=1")), yie);
        QCOMPARE(valore(QStringLiteral("SELECT QSTOT_CCR FROM Rendimenti WHERE ID_ZONA=0")), qstot);
        if (strutture) {
            QCOMPARE(tempEsterna.toDouble(), -5.0);
            QCOMPARE(yie.toDouble(), 0.0);
            QVERIFY(qstot.toDouble() > 0);
        } else {
            QVERIFY(valore(QStringLiteral("SELECT Trasmittanza FROM StrOpache WHERE Codice=1")).isNull());
        }
        // What the program holds of the job is the job's own again.
        QCOMPARE(f->Documento().JobData(QStringLiteral("Comune")).toString(), QStringLiteral("NOVARA"));
        QCOMPARE(f->Documento().JobNumero(QStringLiteral("TEMP_OUT_ADOTTATA")), std::optional<double>(strutture ? 0.0 : -5.0));
    }

    // The engine refusing the job at TORINO (a zone without its internal gains): one message
    // says why; the job is as it was, the reference results included, and still counts as
    // unchanged.
    void aRefusalAtTurinLeavesTheJobUnchanged() {
        torinoConservato();
        lavoroNovara();
        esegui(QStringLiteral("UPDATE Zone SET APPORTI=NULL"));
        QStringList prima, dopo;
        calcolaClasse(&prima, &dopo);
        const QList<ui::EventoUi> messaggi = ui.eventi(ui::EventoUi::Messaggio);
        QCOMPARE(messaggi.size(), 1);
        QVERIFY2(messaggi[0].testo.startsWith(QStringLiteral("Calcolo Classe Energetica non eseguito:")), qPrintable(messaggi[0].testo));
        QVERIFY2(messaggi[0].testo.contains(QStringLiteral("apporti interni mancanti")), qPrintable(messaggi[0].testo));
        QVERIFY2(dopo == prima, qPrintable(Differenze(prima, dopo)));
        QVERIFY(valore(QStringLiteral("SELECT NL_Qs FROM Rendimenti WHERE ID_ZONA=0")).isNull());
        QVERIFY(!f->Documento().Update);
        QCOMPARE(f->Documento().JobData(QStringLiteral("Comune")).toString(), QStringLiteral("NOVARA"));
    }

    // TORINO's months missing: one question; "Annulla" (or no file chosen) changes nothing and
    // one message says why the class stays "n.d.".
    void cancelWhenTurinsMonthsAreMissingChangesNothing() {
        lavoroNovara();
        for (const bool fileScelto : {false, true}) {
            ui.pulisci();
            if (fileScelto) {
                ui.rispondi(ui::Ok);
                ui.scegliFile(QString());
            } else {
                ui.rispondi(ui::Annulla);
            }
            QStringList prima, dopo;
            calcolaClasse(&prima, &dopo);
            QCOMPARE(ui.eventi(ui::EventoUi::Domanda).size(), 1);
            const QList<ui::EventoUi> messaggi = ui.eventi(ui::EventoUi::Messaggio);
            QCOMPARE(messaggi.size(), 1);
            QVERIFY2(messaggi[0].testo.startsWith(QStringLiteral("Calcolo Classe Energetica non eseguito:")), qPrintable(messaggi[0].testo));
            QVERIFY2(messaggi[0].testo.contains(QStringLiteral("\"n.d.\"")), qPrintable(messaggi[0].testo));
            QVERIFY(ui.risposteEsaurite());
            QCOMPARE(dopo, prima);
            QVERIFY(valore(QStringLiteral("SELECT NL_Qs FROM Rendimenti WHERE ID_ZONA=0")).isNull());
            QVERIFY(!LeggiMesiComuneUtente(app.conUsFile, QStringLiteral("TORINO"), QStringLiteral("TO")));
        }
    }

    // A job later computed for its class needs no file again: the kept months serve it.
    void theKeptMonthsServeALaterJob() {
        torinoConservato();
        lavoroNovara();
        calcolaClasse();
        QVERIFY2(ui.eventi(ui::EventoUi::Domanda).isEmpty(), qPrintable(ui.messaggi().join(u'\n')));
        QVERIFY2(ui.eventi(ui::EventoUi::Messaggio).isEmpty(), qPrintable(ui.messaggi().join(u'\n')));
        QVERIFY(valore(QStringLiteral("SELECT NL_Qs FROM Rendimenti WHERE ID_ZONA=0")).toDouble() > 0);
    }

    // The program killed right after the switch (the climate window's move done and kept, the
    // way back never run): the next opening of the job brings it back to NOVARA, its climate
    // and its structures as they were, before anything shows it.
    void aJobLeftAtTurinIsBroughtBackAtItsNextOpening() {
        torinoConservato();
        lavoroNovara();
        const QStringList prima = Contenuto(job());
        {
            auto clima = test::ApriEditore<frmS10DatiClima>(app);
            QCOMPARE(clima->UpdateTORINO(), QString());
        }
        QCOMPARE(valore(QStringLiteral("SELECT Comune FROM Dati_Comune")).toString(), QStringLiteral("TORINO"));
        QVERIFY(ComuneCambiato(job()));
        ui.pulisci();
        clsBvDoc& doc = f->Documento();
        doc.ChiudiConnessione();
        QVERIFY(doc.OpenDB());
        QCOMPARE(valore(QStringLiteral("SELECT Comune FROM Dati_Comune")).toString(), QStringLiteral("NOVARA"));
        QCOMPARE(doc.JobData(QStringLiteral("Comune")).toString(), QStringLiteral("NOVARA"));
        QVERIFY(!ComuneCambiato(job()));
        QCOMPARE(Contenuto(job()), prima);
        QVERIFY2(ui.mostrato(QStringLiteral("riportato al comune NOVARA")), qPrintable(ui.messaggi().join(u'\n')));
    }

    // A job at TORINO without renewables keeps the copy of its own results: no question, no
    // file, no move, whatever the archives hold.
    void aJobAtTurinWithoutRenewablesCopiesItsOwnResults() {
        lavoroNovara();
        esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='TORINO', Provincia='TO'"));
        esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_QP_RIN=0"));
        QStringList prima, dopo, passi;
        calcolaClasse(&prima, &dopo, nullptr, &passi);
        QVERIFY2(ui.eventi(ui::EventoUi::Domanda).isEmpty(), qPrintable(ui.messaggi().join(u'\n')));
        QVERIFY2(ui.eventi(ui::EventoUi::Messaggio).isEmpty(), qPrintable(ui.messaggi().join(u'\n')));
        // One step, on a bar of one.
        QCOMPARE(passi, (QStringList{QStringLiteral("Calcolo EP lordo [1/1]"), QString()}));
        QVERIFY2(dopo == prima, qPrintable(Differenze(prima, dopo)));
        QCOMPARE(valore(QStringLiteral("SELECT NL_Qs FROM Rendimenti WHERE ID_ZONA=1")).toDouble(),
                 valore(QStringLiteral("SELECT QSTOT_CCR FROM Rendimenti WHERE ID_ZONA=0")).toDouble());
    }
};

int main(int argc, char** argv) { return EseguiSuSchermo<ClasseTorinoQTest>(1366, 768, argc, argv); }

#include "ClasseTorinoQTest.moc"
