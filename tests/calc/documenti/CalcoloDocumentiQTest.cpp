// A job made here, computed by the recalculation and nothing else, printed: the national report
// and page 7, the Emilia-Romagna and Piemonte energy certificates, the CENED 2008 and CENED+
// exports (validated against their schemas) and the certificate of the certification program
// on the job imported as at its start. No result is
// typed: every energy figure the documents print comes from the recalculation, and must be a
// number equal to the value worked out by hand below, under each of the five plant codes and
// with an electric heat pump. A
// line that says "n.d." is a value the user enters, and is named.
#include "calc/Calcolo.h"
#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "certification/StampaAttestati.h"
#include "common/LetturaPdf.h"
#include "common/ProgrammaProva.h"
#include "common/TestoNellOrdine.h"
#include "export/Cened2008Esporta.h"
#include "export/CenedPiuEsporta.h"
#include "metodo/CodiceImpianto.h"
#include "platform/db/Db.h"
#include "report/forms/frmChPag7.h"
#include "report/relazione/AttestatoPiemonte.h"
#include "report/relazione/RelazioneEmilia.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/RelazionePiemonte.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/modRtfPublic.h"
#include "risultati/EnergiaZona.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace bv;
using namespace bv::test;

namespace {

// The job: one zone of one room, 100 m2 of net floor area and 3 m high (300 m3, 0.3 air changes
// an hour), a south window of 6 m2 (U 2.5 W/m2K, g 0.75, no frame data: frame fraction 0.2)
// and a floor of 450 m2 on the ground (U 0.3); 3.737 W/m2 of internal gains; 165 kJ/(m2 K) on
// 250 m2 of gross dispersing surface; climatic zone E, 2400 degree days; monthly mean outside
// temperatures 2, 4, 8, 15, 16, 21, 24, 23, 19, 13, 7, 3 degrees C; south irradiation 10, 11,
// 12, 15, 10, 9, 8, 9, 11, 11, 9, 8 MJ/m2 a day; no sky radiation. Dwellings (E.1 (1)),
// gross volume 300 m3 and dispersing surface 250 m2 (S/V 0.8333), 150 litres of hot water a
// day, a gas-oil boiler of 20 kW for heating (efficiencies typed: emission 95 %, regulation
// 94 %, distribution 93 %, useful 90 % at 30 % load and 88 % at full load), hot-water pipes
// with recirculation (Ante373 0, Ricircolo 1).
const char* const kLavoro[] = {
    "UPDATE Dati_Comune SET Comune='PROVA', Zona_Climatica='E', Gradi_Giorno=2400, Temp_Out_Prog=-5, "
    "Latitudine_gr=45, Latitudine_min=0",
    "UPDATE Calcoli SET AnnullaExtraFl=1, RENDIMENTI_PER=0, ACS_CENTR=1, Norma=3, EnergiaAmm=2, TrasmitAmm=2",
    "UPDATE Dati_Climatici SET GEN=2, FEB=4, MAR=8, APR=15, MAG=16, GIU=21, LUG=24, AGO=23, \"SET\"=19, OTT=13, "
    "NOV=7, DIC=3 WHERE VARIABILE='Tmed'",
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
    "INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Uccr) VALUES ('P', 1, 'Pavimento', 'G', 0.3)",
    "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
    "VALUES (1, 1, 'F', 1, 6, 'S')",
    "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
    "VALUES (1, 2, 'P', 1, 450, 'OR')",
    "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=0, PN=20, ETAU_30_CAL=90, ETAU_100_CAL=88, ETA_E=95, "
    "ETA_C=94, ETA_D=93, Ante373=0, Ricircolo=1 WHERE ID_ZONA=0",
    "UPDATE Caldaia SET TIPO_COMBU=1 WHERE ID_ZONA=0",
    // No thousandths typed: the only zone of the building takes its plant whole.
    "INSERT INTO Rendimenti (ID_ZONA, FabbGG, Ante373, Ricircolo) VALUES (1, 150, 0, 1)",
    "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, 1)",
};

// Heating need by hand (EN ISO 13790 monthly method as the calculation applies it):
//   H_tr = 2.5 x 6 + 0.3 x 450 = 150 W/K; H_ve = 1200 / 3600 x 0.3 x 300 = 30 W/K; H = 180 W/K.
//   tau = 165000 x 250 / (3600 x 180) = 63.657 h; a = 1 + tau / 15 = 5.24383.
//   Heating days of zone E (15 October - 15 April): 31, 28, 31, 15, 0, ... 0, 17, 30, 31.
//   Q_ht = 180 x (20 - theta_e) x days x 86400 / 1e6; Q_gn = 373.7 W x days x 86400 / 1e6 +
//   0.9 x 0.75 x 0.8 x 6 x H_180 x days; gamma = Q_gn / Q_ht; eta = (1 - gamma^a) / (1 - gamma^(a+1));
//   QH = Q_ht - eta x Q_gn:
//     month  Q_ht      Q_gn      gamma    eta      QH
//     Jan    8678.016  2005.318  0.23108  0.99965  6673.409
//     Feb    6967.296  1901.975  0.27299  0.99920  5066.849
//     Mar    5785.344  2206.198  0.38134  0.99605  3587.868
//     Apr    1166.400  1213.315  1.04022  0.82283   168.045
//     Oct    1850.688  1154.771  0.62397  0.96654   734.559
//     Nov    6065.280  1843.430  0.30393  0.99865  4224.340
//     Dec    8195.904  1804.438  0.22016  0.99972  6391.969
//   Sum: 26847.04 MJ.
constexpr double kQH = 26847.04;
// Heating plant: Q_gn,out = QH / (0.95 x 0.94 x 0.93); the heaviest month's load factor, January
// with the boiler's hot water too, (6673.409 / 0.83049 + 15.6975 x 31 x 1.202632) /
// (20 x 86.4 x 31) = 0.161 stays below 0.3: the useful efficiency is 90 % all year.
constexpr double kCatena = 0.95 * 0.94 * 0.93;
constexpr double kEtaGn = 0.90;
// Primary energy for heating (no auxiliaries): 26847.04 / (0.83049 x 0.90) = 35918.61 MJ.
// An electric heat pump of seasonal COP 3 on a national electric system of 46 %: its
// electricity is Q / 3, its primary energy Q / 3 x 100 / 46, so that it delivers 3 x 0.46 = 1.38
// MJ for each MJ of primary energy (138 %); heating 26847.04 / (0.83049 x 1.38) = 23425.18 MJ.
constexpr double kEtaPompa = 3 * 0.46;
// Hot water: 4.186 x 150 x (40 - 15) / 1000 = 15.6975 MJ a day; 365 days, emission 0.95,
// distribution 0.15 of the need (recirculation): 5729.5875 x (1 / 0.95 + 0.15) = 6890.583 MJ.
constexpr double kQhsan = 4.186 * 150 * 25 / 1000 * 365 * (1 / 0.95 + 0.15);
// Net floor area (the reference of a dwelling's indices).
constexpr double kArea = 100;

// The national scale of the certification program (DM 26/6/2009), on the heating limit of
// DLgs 311/06 Allegato C from 2010 at S/V 250 / 300 = 0.8333 and 2400 degree days:
//   t = (2400 - 2100) / 900 = 1/3; at S/V 0.2: 34 + 12.8 / 3 = 38.2667; at 0.9: 88 + 28 / 3 =
//   97.3333; s = (0.8333 - 0.2) / 0.7 = 0.904762: L = 38.2667 + 0.904762 x 59.0667 = 91.7079.
//   Limits: A+ 0.25 L + 9 = 31.93, A 0.5 L + 9 = 54.85, B 0.75 L + 12 = 80.78, C L + 18 =
//   109.71, D 1.25 L + 21 = 135.63: every EP below (121 to 124) is "D".
constexpr double kLimiteEPi = 38.2667 + (0.8333333 - 0.2) / 0.7 * (97.3333 - 38.2667);

// A fuel: its name, the unit the report gives its amount in, its lower heating value in the
// shipped fuel library (MJ per kg, per Nm3 for methane) and its CO2 factor in the fuel table of
// the certification program's master (kg CO2 per kWh).
struct Combustibile {
    const char* nome;
    const char* unita;
    double pci;
    double co2;
};
// Gas oil: D.Lgs. 115/2008, Allegato I, 42,300 kJ/kg. LPG: the same, 46,000 kJ/kg. Methane:
// 35.253 MJ/Sm3 of the national table of standard parameters (2019), at 0 degrees C:
// x 288.15 / 273.15 = 37.189 MJ/Nm3.
const Combustibile kGasolio{"Gasolio", "kg", 42.3, 0.268};
const Combustibile kGpl{"GPL", "kg", 46.0, 0.237};
const Combustibile kMetano{"Metano", "Nm\u00b3", 35.253 * 288.15 / 273.15, 0.201};
// Electricity, in kWh of the meter: 3.6 MJ each, which took 3.6 / 0.46 = 7.826 MJ of primary
// energy at the system's 46 %; its factor in the fuel table of the certification program.
const Combustibile kElettrica{"Energia elettrica", "kWh", 3.6 / 0.46, 0.433};

// A plant code: what changes in the job, the fuels, the generator of the hot water.
struct Impianto {
    const char* codice;
    std::vector<const char*> sql;
    const Combustibile* riscaldamento;
    const Combustibile* acqua;
    double rendimentoAcs;  // efficiency of the generator of the hot water, %
    int norma;             // national rules: 2 DLgs 311/06, 3 DPR 59/09
    double rendimentoGenerazione = kEtaGn;  // the heating generator's, over primary energy
    const char* variante = "";              // after the code in the documents' names
    const char* classe = "D";               // the certificate's national class
};

const Impianto kImpianti[] = {
    // The boiler heats, a separate LPG generator (RendConv 85 %) makes the hot water.
    {"Rc-Ac",
     {"INSERT INTO Rendimenti (ID_ZONA, RendConv, FabbGG) VALUES (-1, 85, 0)",
      "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (-1, 4)"},
     &kGasolio, &kGpl, 85, 3},
    // The boiler, burning methane, also makes the hot water: its efficiency, 90 %.
    {"Rc+Ac",
     {"UPDATE Rendimenti SET GEN_CON_ACS=1 WHERE ID_ZONA=0", "UPDATE Caldaia SET TIPO_COMBU=3 WHERE ID_ZONA=0",
      "UPDATE Calcoli SET Norma=2"},
     &kMetano, &kMetano, 90, 2},
    // The building's boiler heats, the zone's own LPG water heater (RendConv 80 %) makes its hot
    // water (its pipes, as the building's, with recirculation).
    {"Rc-Aa", {"UPDATE Calcoli SET ACS_CENTR=0", "UPDATE Rendimenti SET RendConv=80, TipoComb=4 WHERE ID_ZONA=1"}, &kGasolio,
     &kGpl, 80, 3},
    // The zone has its own plant: the same boiler, making its hot water too.
    {"Ra+Aa",
     {"UPDATE Calcoli SET RENDIMENTI_PER=1, ACS_CENTR=0",
      "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=1, PN=20, ETAU_30_CAL=90, ETAU_100_CAL=88, ETA_E=95, ETA_C=94, "
      "ETA_D=93 WHERE ID_ZONA=1"},
     &kGasolio, &kGasolio, 90, 3},
    // The zone has its own plant for heating and its own LPG water heater (RendConv 80 %).
    {"Ra-Aa",
     {"UPDATE Calcoli SET RENDIMENTI_PER=1, ACS_CENTR=0",
      "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=0, PN=20, ETAU_30_CAL=90, ETAU_100_CAL=88, ETA_E=95, ETA_C=94, "
      "ETA_D=93, RendConv=80, TipoComb=4 WHERE ID_ZONA=1"},
     &kGasolio, &kGpl, 80, 3},
    // The building's electric heat pump heats and makes the hot water (ETA_PRO 3 x 46 = 138 %):
    // EPi = 23425.18 / 3.6 / 100 = 65.07, EPacs = 6890.583 / 1.38 / 3.6 / 100 = 13.87, EP 78.94,
    // class B of the scale above (54.85 < EP <= 80.78).
    {"Rc+Ac",
     {"UPDATE Rendimenti SET GEN_SCELTO=3, GEN_CON_ACS=1, ETA_SEN=46 WHERE ID_ZONA=0",
      "UPDATE Pompa_Calore SET ELETTR_CHIMICA=1, COPE=3 WHERE ID_ZONA=0"},
     &kElettrica, &kElettrica, 100 * kEtaPompa, 3, kEtaPompa, "PdC", "B"},
};

// Italian number as the documents print it.
QString It(double v, int decimali) { return QLocale(QLocale::Italian).toString(v, 'f', decimali).remove(QLatin1Char('.')); }

// "" when xmllint finds the file valid against the schema, else what it said.
QString Convalida(const QString& file, const QString& schema) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) return QStringLiteral("xmllint not installed");
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, file});
    if (!p.waitForFinished(60000)) return QStringLiteral("xmllint did not finish");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return QString::fromLocal8Bit(p.readAllStandardError());
}

QByteArray Leggi(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct DocumentoAtteso {
    QString nome;  // the file's name without extension
    QStringList frammenti;
    QStringList nonDisponibili = {};  // lines that say "n.d.": values the user enters
};

} // namespace

class CalcoloDocumentiQTest : public QObject {
    Q_OBJECT
private slots:
    void EveryDocumentPrintsTheRecalculatedFigures();
};

void CalcoloDocumentiQTest::EveryDocumentPrintsTheRecalculatedFigures() {
    if (!StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler not installed");
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) QSKIP("xmllint not installed");
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    db::Database libreria;
    QCOMPARE(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    QList<DocumentoAtteso> attesi;
    QStringList documenti;

    for (const Impianto& imp : kImpianti) {
        const QString codice = QString::fromLatin1(imp.codice);
        const QString nome = QString(codice).replace(QLatin1Char('+'), QLatin1Char('p')).replace(QLatin1Char('-'), QLatin1Char('m')) +
                             QString::fromLatin1(imp.variante);
        const bool perZona = codice.startsWith(QLatin1String("Ra"));
        auto p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        for (const char* sql : kLavoro) QCOMPARE(p->Esegui(QString::fromUtf8(sql)), QString());
        for (const char* sql : imp.sql) QCOMPARE(p->Esegui(QString::fromUtf8(sql)), QString());
        QCOMPARE(metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(p->Job()).Codice(1)), codice);

        // The recalculation, and nothing typed in a result.
        const calc::EsitoCalcolo esito = calc::CalcolaEScrivi(p->Job(), libreria);
        QVERIFY2(esito.Riuscito(), qPrintable(codice + QStringLiteral(": ") + esito.rifiuti.join(QLatin1Char('\n')) + esito.erroreDatabase));
        // The general data read again, as the program does after the calculation program ran.
        QCOMPARE(p->Esegui(QStringLiteral("SELECT 1")), QString());

        // By hand: hot-water primary energy = the year's need / the efficiency of its generator;
        // indices over the 100 m2 of floor area; fuels over their heating values.
        const Combustibile& cr = *imp.riscaldamento;
        const Combustibile& ca = *imp.acqua;
        const double qw = kQhsan / (imp.rendimentoAcs / 100);
        const double qs = kQH / (kCatena * imp.rendimentoGenerazione);
        const double epi = qs / 3.6 / kArea, epacs = qw / 3.6 / kArea, ep = epi + epacs;
        const double co2 = epi * cr.co2 + epacs * ca.co2;
        const double etags = 100 * kCatena * imp.rendimentoGenerazione;  // 74.7441 % for a boiler
        // The figures every document takes: the zone's and the building's (which, with one
        // zone, are the same; the building of a plant per zone sums its zones').
        for (long zona : {1L, 0L}) {
            const EnergiaZona e = CaricaEnergiaZona(risultati::LeggiLavoroCalcolato(p->Job()), zona);
            QStringList mancanti;
            for (const MancanzaEnergia& m : e.mancanti) mancanti << m.motivo;
            const QString dove = codice + QStringLiteral(" zona %1: ").arg(zona);
            QVERIFY2(e.Qhnd && e.EPi && e.EPacs && e.EP, qPrintable(dove + mancanti.join(QStringLiteral(", "))));
            QVERIFY2(std::abs(*e.Qhnd - kQH) < 0.01, qPrintable(dove + QString::number(*e.Qhnd)));
            QVERIFY2(std::abs(*e.EPi - epi) < 1e-3, qPrintable(dove + QString::number(*e.EPi)));
            QVERIFY2(std::abs(*e.EPacs - epacs) < 1e-3, qPrintable(dove + QString::number(*e.EPacs)));
        }

        p->app.AutoOpenWord = QStringLiteral("N");
        ModRtf rtf;
        SessioneRelazione s(p->app, rtf);
        s.Carica();
        const auto percorso = [&](const QString& tipo) { return cartella.filePath(tipo + nome); };
        const auto salvato = [&](const QString& tipo) {
            const QString d = percorso(tipo) + QStringLiteral(".rtf");
            if (!QFile::exists(d)) return false;
            documenti << d;
            return true;
        };

        // Page 7: the heating index.
        {
            frmChPag7 f(s, nullptr);
            f.ShowZona(1);
            QCOMPARE(f.txtForm(CampiPagina7::EPProgetto)->text(), It(epi, 2));
        }

        // The national report: the plant's efficiencies, the global one with its limit (not
        // required under DPR 59/09 for a new building; under DLgs 311/06 the limit of DPR
        // 412/93 art. 5, 65 + 3 log10 20 = 68.90 %, which 74.74 % meets), the heating index and
        // its limit (99.77 is not below 91.71), the envelope's need, the fuels of the year.
        p->ui.scegliFile(percorso(QStringLiteral("Relazione")));
        QCOMPARE(RtfRelaz_311(s), QString());
        QVERIFY2(salvato(QStringLiteral("Relazione")), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
        const QString limiteGlobale = imp.norma == 2 ? QStringLiteral("(valore limite %1 %) verifica: Positiva").arg(It(65 + 3 * std::log10(20.0), 1))
                                                     : QStringLiteral("(valore limite NR* %) verifica: NR*");
        const QString m2 = QStringLiteral(" kWh/(m\u00b2anno)");
        attesi << DocumentoAtteso{
            QStringLiteral("Relazione") + nome,
            // The efficiencies with the decimal page 7 shows them with.
            {QStringLiteral("Rendimento di produzione: ") + It(100 * imp.rendimentoGenerazione, 1) + QStringLiteral(" %"), QStringLiteral("Rendimento di regolazione: 94,0 %"),
             QStringLiteral("Rendimento di distribuzione: 93,0 %"), QStringLiteral("Rendimento di emissione: 95,0 %"),
             QStringLiteral("Rendimento globale medio stagionale: ") + It(etags, 1) + QStringLiteral(" % ") + limiteGlobale,
             QStringLiteral("Valore di progetto EPi: ") + It(epi, 2) + m2, QStringLiteral("Valore limite EPi,lim: ") + It(kLimiteEPi, 2) + m2,
             // The index passes below its limit.
             QStringLiteral("Verifica: ") + (epi < kLimiteEPi ? QStringLiteral("Positiva") : QStringLiteral("Negativa")),
             QStringLiteral("Fabbisogno annuo di energia termica dell'involucro: ") + It(kQH, 0) + QStringLiteral(" MJ"),
             QStringLiteral("Combustibile per il riscaldamento: %1 %2 %3").arg(It(qs / cr.pci, 1), QString::fromUtf8(cr.unita), QString::fromLatin1(cr.nome)),
             QStringLiteral("Energia elettrica da rete per il riscaldamento: 0 kWh"),
             QStringLiteral("Combustibile per l'acqua calda sanitaria: %1 %2 %3").arg(It(qw / ca.pci, 1), QString::fromUtf8(ca.unita), QString::fromLatin1(ca.nome))}};

        // A job that holds no national rule (Norma 0): its report prints the figures the job
        // holds and names the missing choice where a limit or a verdict would stand.
        if (codice == QLatin1String("Rc-Ac")) {
            QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET Norma=0")), QString());
            s.Carica();
            p->ui.scegliFile(percorso(QStringLiteral("SenzaNorma")));
            QCOMPARE(RtfRelaz_311(s), QString());
            QVERIFY2(salvato(QStringLiteral("SenzaNorma")), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
            const QString nonScelte = QStringLiteral("n.d. (verifiche nazionali non scelte nei Dati generali)");
            DocumentoAtteso d{QStringLiteral("SenzaNorma") + nome,
                              {QStringLiteral("Tipo di intervento: n.d. (tipo di intervento non scelto)"),
                               QStringLiteral("Rendimento globale medio stagionale: ") + It(etags, 1) + QStringLiteral(" %"),
                               QStringLiteral("Valore di progetto EPi: ") + It(epi, 2) + m2,
                               QStringLiteral("Valore limite EPi,lim: ") + nonScelte, QStringLiteral("Verifica: ") + nonScelte}};
            d.nonDisponibili = {QStringLiteral("EPi,lim: ") + nonScelte};
            attesi << d;
            QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET Norma=%1").arg(imp.norma)), QString());
            s.Carica();
        }

        // Under the Emilia-Romagna rules of 2008 (DAL 156/2008), the energy certificate: EP per
        // m2 of floor area, EPi + EPacs, on the scale of allegato 9 (90 < EP <= 130: "D").
        if (codice == QLatin1String("Rc-Ac")) {
            QVERIFY(p->app.Stringhe.carica(QStringLiteral(BV_STAGE_DIR "/Bv410.str")));
            QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=2")), QString());
            s.Carica();
            p->ui.scegliFile(percorso(QStringLiteral("Emilia")));
            QCOMPARE(RtfAttCert_EmRom(s, 1, 1), QString());
            QVERIFY2(salvato(QStringLiteral("Emilia")), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
            attesi << DocumentoAtteso{QStringLiteral("Emilia") + nome,
                                      {QStringLiteral("Indice di prestazione energetica EP: ") + It(ep, 2),
                                       QStringLiteral("Classe energetica (DAL 156/2008, allegato 9): D")}};
            QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=0")), QString());
            s.Carica();

            // Under the Piemonte rules of 2009 the class is rated on the results at TORINO, the
            // reference municipality: a job already there keeps its own, copied by the class
            // command (NL_Qs, NL_Qw) without another run. EPi, EPacs as above, EP 122.29 on the
            // scale per m2 (82 <= EP < 143: "C").
            QCOMPARE(p->Esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='TORINO', Provincia='TO'")), QString());
            QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=5")), QString());
            CalcoloRisultatiMotore motore(libreria);
            // Already at the reference: the job is never moved.
            struct : CambioComune {
                QString PassaARiferimento(db::Database&) override { return QStringLiteral("spostamento non atteso"); }
            } cambio;
            const EsitoClassePiem classe = CalcolaClasseRiferimentoPiem(p->Job(), true, motore, cambio);
            QVERIFY2(classe.calcolato, qPrintable(classe.messaggio));
            s.Carica();
            p->ui.scegliFile(percorso(QStringLiteral("Piemonte")));
            QCOMPARE(RtfAttCert_Piem(s, 1, 1), QString());
            QVERIFY2(salvato(QStringLiteral("Piemonte")), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
            const QString m2anno = QStringLiteral(" kWh/m\u00b2anno");
            attesi << DocumentoAtteso{QStringLiteral("Piemonte") + nome,
                                      {QStringLiteral("climatizzazione invernale EPi: ") + It(epi, 2) + m2anno,
                                       QStringLiteral("acqua calda sanitaria EPacs: ") + It(epacs, 2) + m2anno,
                                       QStringLiteral("Indice di prestazione energetica EP: ") + It(ep, 2) + m2anno +
                                           QStringLiteral(" - Classe energetica: C")}};
            QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=0")), QString());
            QCOMPARE(p->Esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='PROVA', Provincia=NULL")), QString());
            s.Carica();
        }

        // The CENED 2008 and CENED+ exports, valid against their schemas; the 2008 file carries
        // the typed emission and distribution efficiencies and the generation efficiency of the
        // hot water, the calculation's (ETA_PRO) or the separate generator's, as a fraction the
        // file holds up to 1 (the heat pump's 1.38 is written 1).
        {
            const QString uscita = cartella.filePath(QStringLiteral("Cened") + nome);
            QVERIFY(QDir().mkpath(uscita));
            const cened2008::FonteCened fonte{p->Job(), &p->app.conClima, QStringLiteral("Prova")};
            const std::vector<cened2008::EsitoCened> file2008 = cened2008::EsportaCenedLavoro(uscita, fonte);
            QCOMPARE(file2008.size(), size_t{1});
            for (const cened2008::EsitoCened& e : file2008) {
                QVERIFY2(e.riuscita, qPrintable(e.errore));
                QCOMPARE(Convalida(e.file, QStringLiteral(BV_SOURCE_DIR "/data/xsd/Cened2008.xsd")), QString());
                const QByteArray x = Leggi(e.file);
                for (const QByteArray& atteso :
                     {QByteArray("<sc1_rendimento_sistema_generazione>") + QByteArray::number(std::min(imp.rendimentoAcs, 100.0) / 100, 'f', 3) +
                          "</sc1_rendimento_sistema_generazione>",
                      QByteArray("<sc3_1_rendimento_terminali_erogazione>0.95</sc3_1_rendimento_terminali_erogazione>"),
                      QByteArray("<sc4_1_rendimento_distribuzione>0.93</sc4_1_rendimento_distribuzione>")})
                    QVERIFY2(x.contains(atteso), (atteso + " missing: " + x.mid(x.indexOf(atteso.left(atteso.indexOf('>') + 1)), 120)).constData());
            }
            esporta::RichiestaCenedPiu r;
            r.certificato.tipoAce = 9;
            r.certificato.cognome = QStringLiteral("Neri");
            r.certificato.nome = QStringLiteral("Giulia");
            r.certificato.codiceCertificatore = QStringLiteral("12345");
            r.zone = {{1, true}};
            r.cartella = uscita;
            r.nomeLavoro = QStringLiteral("Prova");
            const esporta::EsitoCenedPiu e = esporta::EsportaCenedPiu(p->Job(), &p->app.conClima, r);
            QVERIFY2(e.riuscito, qPrintable(e.errore));
            QCOMPARE(e.file.size(), 1);
            for (const QString& f : e.file) {
                QCOMPARE(Convalida(f, QStringLiteral(BV_SOURCE_DIR "/src/export/CenedPiu.xsd")), QString());
                // The boiler's declared full-load efficiency, the typed regulation one.
                const QByteArray x = Leggi(f);
                if (imp.rendimentoGenerazione == kEtaGn) QVERIFY(x.contains("<rendimento>0.88</rendimento>"));
                QVERIFY(x.contains("<controllo>\r\n<rendimento>0.94</rendimento>"));
            }
        }

        // The certification program on the job, imported as at its start: the zone's
        // certificate and the building's. Its CO2 is EPi x the heating fuel's factor + EPacs x
        // the hot-water fuel's; its class D (see the scale above). The building of "Rc-Aa" or
        // of a plant per zone has the zones' generators: its hot-water fuel and factor are the
        // certifier's to enter, so its CO2 is "n.d." until then.
        {
            const QString lavoro = QFileInfo(p->Job().Percorso()).absolutePath();
            db::Database certificazione;
            const certificazione::EsitoDatabase aperto =
                certificazione::ApriDatabaseCertificazione(certificazione, lavoro, QStringLiteral(BV_STAGE_DIR "/Master/"));
            QVERIFY2(aperto.aperto, qPrintable(aperto.messaggio));
            certificazione::ImportazioneBv410 importazione(QStringLiteral(BV_STAGE_DIR "/Archivi"), QStringLiteral(BV_STAGE_DIR "/Master/"));
            QCOMPARE(importazione.Importa(certificazione, lavoro, aperto.nuovo), QString());
            // The totals the import copied (MJ, kept as single precision).
            for (long zona : {1L, 0L}) {
                const QList<QVariantList> r = db::LeggiRighe(
                    QStringLiteral("SELECT RisQsTot, AcsQwTot, RisQhTot FROM Certificato WHERE IdZona=%1").arg(zona), certificazione);
                QVERIFY2(r.size() == 3 && r[0].size() == 1, qPrintable(codice));
                const double mj[3] = {qs, qw, kQH};
                for (int i = 0; i < 3; ++i)
                    QVERIFY2(!r[i][0].isNull() && std::abs(r[i][0].toDouble() - mj[i]) < 0.01 * std::max(1.0, mj[i] / 1e4),
                             qPrintable(codice + QStringLiteral(" zona %1 campo %2: ").arg(zona).arg(i) + r[i][0].toString()));
            }
            db::Database config;
            QCOMPARE(db::ApriDatabase(config, QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), true), db::DatabaseAperto);
            certificazione::ContestoStampa c;
            c.lavoro = &certificazione;
            c.config = &config;
            c.cartellaModelli = certificazione::CartellaAttestati(QStringLiteral(BV_STAGE_DIR "/Archivi"));
            c.nomeLavoro = codice;
            c.percorsoLavoro = percorso(QStringLiteral("Lavoro"));
            const QString unita = QStringLiteral(" kWh/m\u00b2anno");
            for (long zona : {1L, 0L}) {
                const QString tipo = QStringLiteral("Bv470_%1_").arg(zona);
                ModRtf rtf470;
                p->ui.scegliFile(percorso(tipo) + QStringLiteral(".rtf"));
                certificazione::StampaAttestati(rtf470, c, zona, zona, QLatin1Char('C'));
                ReportKill(rtf470);
                QVERIFY2(salvato(tipo), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
                DocumentoAtteso d{tipo + nome,
                                  {QStringLiteral("Classe energetica: ") + QString::fromLatin1(imp.classe),
                                   QStringLiteral("Prestazione energetica globale EPgl: ") + It(ep, 2) + unita,
                                   // The building's limit as its one-decimal text keeps it
                                   // (91.7079 -> 91.7), its only zone's unrounded.
                                   QStringLiteral("Limite di legge EPi,L: ") + It(zona == 0 ? std::round(kLimiteEPi * 10) / 10 : kLimiteEPi, 2) + unita,
                                   QStringLiteral("Climatizzazione invernale EPi: ") + It(epi, 2) + unita,
                                   QStringLiteral("Acqua calda sanitaria EPacs: ") + It(epacs, 2) + unita}};
                if (zona == 0 && (perZona || codice == QLatin1String("Rc-Aa"))) {
                    d.nonDisponibili = {QStringLiteral("Emissioni di CO2: n.d."), QStringLiteral("Combustibile: n.d.")};
                    d.frammenti << d.nonDisponibili.first();
                } else {
                    d.frammenti << QStringLiteral("Emissioni di CO2: ") + It(co2, 2) + QStringLiteral(" kg/m\u00b2anno");
                }
                d.frammenti << QStringLiteral("Involucro, climatizzazione invernale EPi,invol: ") + It(kQH / 3.6 / kArea, 2) + unita
                            << QStringLiteral("Rendimento globale medio stagionale: ") + It(etags, 1) + QStringLiteral(" %")
                            << QStringLiteral("Fabbisogno di energia primaria per la climatizzazione invernale: ") + It(qs / 3.6, 0) +
                                   QStringLiteral(" kWh/anno");
                attesi << d;
            }
        }
        ReportKill(rtf);
    }

    // BV_DOCUMENTI_COPIA=<folder> keeps a copy of every document as written, for comparing the
    // bytes two builds print (dates aside, the same job gives the same files).
    if (const QString copia = qEnvironmentVariable("BV_DOCUMENTI_COPIA"); !copia.isEmpty()) {
        QDirIterator it(cartella.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString dest = QDir(copia).filePath(QDir(cartella.path()).relativeFilePath(f));
            QVERIFY(QDir().mkpath(QFileInfo(dest).absolutePath()));
            QFile::remove(dest);
            QVERIFY(QFile::copy(f, dest));
        }
    }

    // Every document read back in one run of LibreOffice; no energy line of them says "n.d.".
    QCOMPARE(ConvertiInPdf(documenti, cartella.path()), QString());
    for (const DocumentoAtteso& d : attesi) {
        const QString testo = TestoPdf(cartella.filePath(d.nome + QStringLiteral(".pdf"))).replace(QChar(0x2019), QLatin1Char('\''));
        QVERIFY2(!testo.isEmpty(), qPrintable(d.nome));
        const QString manca = test::NellOrdine(testo, d.frammenti);
        QVERIFY2(manca.isEmpty(), qPrintable(d.nome + QStringLiteral(": \"") + manca + QStringLiteral("\" missing in\n") + testo));
        static const QRegularExpression nd(QStringLiteral("(EP[a-z,]*|CO2|Rendimento[^:]*|Combustibile[^:]*|Energia elettrica[^:]*|"
                                                          "Fabbisogno[^:]*): n\\.d\\."));
        QString resto = testo;
        for (const QString& n : d.nonDisponibili) resto.remove(n);
        const QRegularExpressionMatch m = nd.match(resto);
        QVERIFY2(!m.hasMatch(), qPrintable(d.nome + QStringLiteral(": ") + m.captured()));
    }
}

QTEST_MAIN(CalcoloDocumentiQTest)
#include "CalcoloDocumentiQTest.moc"
