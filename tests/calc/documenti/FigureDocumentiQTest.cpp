// A building of two flats, computed by the recalculation and nothing else, once with one plant
// for the building and once with a plant per flat, printed under the Emilia-Romagna rules of
// 2010 and under the national rules and read back: every figure of the heating and hot-water
// index, of the plant's efficiency and its limit, of the glazed-to-floor ratio and of the
// energies is a number equal to the value worked out by hand below, with the decimals of its
// kind (two for an index and its limit, one for an efficiency and its limit, whole units for an
// energy). The flats of the building plant take its power and efficiency limit as the building
// does. The certification program keeps the building's limit at one decimal, a flat's whole.
#include "calc/Calcolo.h"
#include "calc/ProspettiVolumi.h"
#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "common/LetturaPdf.h"
#include "common/ProgrammaProva.h"
#include "common/TestoNellOrdine.h"
#include "metodo/CodiceImpianto.h"
#include "platform/db/Db.h"
#include "report/forms/PagineEmilia.h"
#include "report/relazione/RelazioneEmilia.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/modRtfPublic.h"
#include "risultati/EnergiaZona.h"
#include "verify/DettaglioVerifica.h"
#include "verify/RegoleEmilia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace bv;
using namespace bv::test;

namespace {

// Two flats, each the worked job of the heat-balance tests: one room of 100 m2 of net floor area
// and 3 m high (300 m3 gross, 270 m3 net, 0.3 air changes an hour), a south window of 6 m2 (U 2.5
// W/m2K, g 0.75; its frame gives the glazed area of one window, 1.2 m2, and no frame area: frame
// fraction 0.2) and a floor of 450 m2 on the ground (U 0.3); 3.737 W/m2 of internal gains; 165
// kJ/(m2 K) on 250 m2 of gross dispersing surface; 150 litres of hot water a day with
// recirculation. Climatic zone E at 3000 degree days (the limits of the top of the zone), the
// monthly climate of the worked job. Dwellings (E.1 (1)); the building: 600 m3, 200 m2, 500 m2
// (S/V 0.8333, as each flat's).
const char* const kLavoroAlloggi[] = {
    "UPDATE Dati_Comune SET Comune='PROVA', Zona_Climatica='E', Gradi_Giorno=3000, Temp_Out_Prog=-5, "
    "Latitudine_gr=45, Latitudine_min=0",
    "UPDATE Calcoli SET AnnullaExtraFl=1, Norma=2, EnergiaAmm=2, TrasmitAmm=2, NormaL=0",
    "UPDATE Dati_Climatici SET GEN=2, FEB=4, MAR=8, APR=15, MAG=16, GIU=21, LUG=24, AGO=23, \"SET\"=19, OTT=13, "
    "NOV=7, DIC=3 WHERE VARIABILE='Tmed'",
    "UPDATE Dati_Climatici SET GEN=10, FEB=11, MAR=12, APR=15, MAG=10, GIU=9, LUG=8, AGO=9, \"SET\"=11, OTT=11, "
    "NOV=9, DIC=8 WHERE VARIABILE='H_180'",
    "UPDATE Dati_Climatici SET GEN=2, FEB=2, MAR=2, APR=2, MAG=2, GIU=2, LUG=2, AGO=2, \"SET\"=2, OTT=2, NOV=2, "
    "DIC=2 WHERE VARIABILE IN ('H_045','H_090','H_135','H_225','H_270','H_315','H_360')",
    "UPDATE Dati_Climatici SET GEN=5, FEB=7, MAR=10, APR=14, MAG=18, GIU=20, LUG=21, AGO=18, \"SET\"=14, OTT=9, "
    "NOV=6, DIC=4 WHERE VARIABILE='H_000'",
    "INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, TEMP_INT, Temp_Int_Est, APPORTI, SUPERF_PIANTA_NETTA, "
    "SUPERF_PIANTA_LORDA, SUP_EST_LORDA_PR, VOLUME_LORDO, VOLUME_NETTO, CapTareica, NR_Edificio) "
    "VALUES (1, 1, 'Alloggio primo piano', 'E.1 (1)', 20, 26, 3.737, 100, 110, 250, 300, 270, 165, 1), "
    "(2, 2, 'Alloggio secondo piano', 'E.1 (1)', 20, 26, 3.737, 100, 110, 250, 300, 270, 165, 1)",
    "UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)', VOLUME_LORDO=600, VOLUME_NETTO=540, SUPERF_PIANTA_NETTA=200, "
    "SUPERF_PIANTA_LORDA=220, SUPERF_EST_LORDA=500",
    "INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
    "VALUES (1, 1, 1, 'Soggiorno', 3, 100), (2, 2, 1, 'Soggiorno', 3, 100)",
    "INSERT INTO Locali_Inv (ID_LOCALE, TEMP_INT, Ricambi_C) VALUES (1, 20, 0.3), (2, 20, 0.3)",
    "INSERT INTO Finestre (Fin, Descrizione, Tp, U_W_senzaPT, H_T, L_T) VALUES (1, 'Finestra', 'T', 2.5, 150, 100)",
    "INSERT INTO Telai (Fin, Nr_Telaio, F_Trasm, Ag) VALUES (1, 1, 0.75, 1.2)",
    "INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Uccr) VALUES ('P', 1, 'Pavimento', 'G', 0.3)",
    "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
    "VALUES (1, 1, 'F', 1, 6, 'S'), (1, 2, 'P', 1, 450, 'OR'), (2, 1, 'F', 1, 6, 'S'), (2, 2, 'P', 1, 450, 'OR')",
    "INSERT INTO Rendimenti (ID_ZONA, FabbGG, Ante373, Ricircolo) VALUES (1, 150, 0, 1), (2, 150, 0, 1)",
    "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, 1), (2, 1)",
    "UPDATE Caldaia SET TIPO_COMBU=1 WHERE ID_ZONA=0",
};

// By hand, each flat (the heat-balance tests' worked job, month by month):
//   heating need QH = 26847.04 MJ;
//   primary energy for heating, with emission 95 %, regulation 94 %, distribution 93 % and the
//   boiler's 90 % at 30 % of its power (its load stays below 0.3 in every month: January
//   6673.409 x 2 / 0.83049 / (40 x 86.4 x 31) = 0.150 for the building's boiler of 40 kW, the
//   same for a flat's of 20 kW), 26847.04 / (0.95 x 0.94 x 0.93 x 0.90) = 35918.61 MJ;
//   hot water: 4.186 x 150 x (40 - 15) / 1000 = 15.6975 MJ a day, 365 days, emission 0.95,
//   distribution 0.15 of the need: 5729.5875 x (1 / 0.95 + 0.15) = 6890.583 MJ, over the
//   efficiency of its generator.
constexpr double kQHAlloggio = 26847.04;
constexpr double kCatenaAlloggio = 0.95 * 0.94 * 0.93;
constexpr double kQsAlloggio = kQHAlloggio / (kCatenaAlloggio * 0.90);
constexpr double kQhsanAlloggio = 4.186 * 150 * 25 / 1000 * 365 * (1 / 0.95 + 0.15);
constexpr double kAreaAlloggio = 100;
// The global seasonal efficiency: 100 x 0.83049 x 0.90 = 74.74 %, printed 74,7.
constexpr double kEtaGsAlloggi = 100 * kCatenaAlloggio * 0.90;
// The heating limit of DLgs 311/06 Allegato C from 2010 per m2, at 3000 degree days: 46.8 at
// S/V 0.2, 116 at 0.9. At S/V 250 / 300 = 0.8333: 46.8 + (0.8333 - 0.2) / 0.7 x 69.2 = 109.4095;
// at S/V held to 0.7: 46.8 + 0.5 / 0.7 x 69.2 = 96.2286.
constexpr double kLimiteAlloggi = 46.8 + (0.8333333 - 0.2) / 0.7 * 69.2;
constexpr double kLimiteSV07Alloggi = 46.8 + 0.5 / 0.7 * 69.2;
// The glazed surface of a flat: the frame's 1.2 m2 for each 1.5 m2 window (150 x 100 cm, no
// default surface stored), 6 m2 of window: 1.2 x 6 / 1.5 = 4.8 m2 over 100 m2 = 0.048 (0.18
// allowed); the building's twice over twice the area, the same.
constexpr double kRapportoAlloggi = 1.2 * 6 / 1.5 / kAreaAlloggio;

struct ImpiantoAlloggi {
    const char* codice;
    std::vector<const char*> sql;
    double potenza;        // kW of the boiler that heats a flat
    double rendimentoAcs;  // efficiency of the hot-water generator, %
};

const ImpiantoAlloggi kImpiantiAlloggi[] = {
    // One gas-oil boiler of 40 kW for the building; a separate LPG generator (85 %) for the hot
    // water.
    {"Rc-Ac",
     {"UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=1",
      "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=0, PN=40, ETAU_30_CAL=90, ETAU_100_CAL=88, ETA_E=95, ETA_C=94, "
      "ETA_D=93, Ante373=0, Ricircolo=1 WHERE ID_ZONA=0",
      "INSERT INTO Rendimenti (ID_ZONA, RendConv, FabbGG) VALUES (-1, 85, 0)",
      "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (-1, 4)"},
     40, 85},
    // Each flat its own gas-oil boiler of 20 kW and its own LPG water heater (80 %).
    {"Ra-Aa",
     {"UPDATE Calcoli SET RENDIMENTI_PER=1, ACS_CENTR=0",
      "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=0, PN=20, ETAU_30_CAL=90, ETAU_100_CAL=88, ETA_E=95, ETA_C=94, "
      "ETA_D=93, RendConv=80, TipoComb=4 WHERE ID_ZONA>0"},
     20, 80},
};

// Italian number with d decimals, as the documents print it.
QString ItAlloggi(double v, int d) { return QLocale(QLocale::Italian).toString(v, 'f', d).remove(QLatin1Char('.')); }

struct DocumentoAlloggi {
    QString nome;
    QStringList frammenti;
    QStringList righe = {};  // table rows: "the title's start|the row's last cells"
};

std::optional<OndaTermica> OndaAlloggi(long) { return OndaTermica{-10, 0.3}; }

} // namespace

class FigureDocumentiQTest : public QObject {
    Q_OBJECT
private slots:
    void EveryDocumentPrintsTheFiguresTheJobHolds();
};

void FigureDocumentiQTest::EveryDocumentPrintsTheFiguresTheJobHolds() {
    if (!StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler not installed");
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    db::Database libreria;
    QCOMPARE(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    QList<DocumentoAlloggi> attesi;
    QStringList documenti;
    const QString m2 = QStringLiteral(" kWh/(m\u00b2anno)");

    for (const ImpiantoAlloggi& imp : kImpiantiAlloggi) {
        const QString codice = QString::fromLatin1(imp.codice);
        const QString nome = QString(codice).replace(QLatin1Char('+'), QLatin1Char('p')).replace(QLatin1Char('-'), QLatin1Char('m'));
        const bool perZona = codice.startsWith(QLatin1String("Ra"));
        auto p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        QVERIFY(p->app.Stringhe.carica(QStringLiteral(BV_STAGE_DIR "/Bv410.str")));
        for (const char* sql : kLavoroAlloggi) QCOMPARE(p->Esegui(QString::fromUtf8(sql)), QString());
        for (const char* sql : imp.sql) QCOMPARE(p->Esegui(QString::fromUtf8(sql)), QString());
        // The intervention of the Emilia-Romagna rules: a new heating plant ("i12"), which
        // requires the global efficiency (row 6) and shows the heating index (row 4).
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Rendimenti SET NL_Appl=12 WHERE ID_ZONA>=0")), QString());
        QCOMPARE(metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(p->Job()).Codice(1)), codice);
        // The elevations and volumes as the rooms' save leaves them, then the recalculation.
        QCOMPARE(calc::RicostruisciProspettiVolumi(p->Job()), QString());
        const calc::EsitoCalcolo esito = calc::CalcolaEScrivi(p->Job(), libreria);
        QVERIFY2(esito.Riuscito(), qPrintable(codice + QStringLiteral(": ") + esito.rifiuti.join(QLatin1Char('\n')) + esito.erroreDatabase));
        QCOMPARE(p->Esegui(QStringLiteral("SELECT 1")), QString());

        // By hand: the flat's indices (the building's the same, twice over twice the area).
        const double qw = kQhsanAlloggio / (imp.rendimentoAcs / 100);
        const double epi = kQsAlloggio / 3.6 / kAreaAlloggio, epacs = qw / 3.6 / kAreaAlloggio, ep = epi + epacs;
        // The limit of the global efficiency under DGR 1362/10 (not public, not warm air):
        // 75 + 3 log10 Pn: 79.81 for the building's 40 kW, 78.90 for a flat's 20 kW.
        const double etaGLim = 75 + 3 * std::log10(imp.potenza);
        for (long zona : {1L, 2L, 0L}) {
            const EnergiaZona e = CaricaEnergiaZona(risultati::LeggiLavoroCalcolato(p->Job()), zona);
            const QString dove = codice + QStringLiteral(" zona %1").arg(zona);
            QVERIFY2(e.EPi && e.EPacs && e.EP, qPrintable(dove));
            QVERIFY2(std::abs(*e.EPi - epi) < 1e-3, qPrintable(dove + QStringLiteral(": EPi ") + QString::number(*e.EPi)));
            QVERIFY2(std::abs(*e.EPacs - epacs) < 1e-3, qPrintable(dove + QStringLiteral(": EPacs ") + QString::number(*e.EPacs)));
        }

        // ---- Emilia-Romagna, DGR 1362/10 ----
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=6")), QString());
        {
            // The rows the verification window shows for the building (one plant) or each flat.
            // Heating and hot water, rows 1 and 2: EP = EPi + EPacs (Rc-Ac: 99.77 + 8106.57 / 3.6 /
            // 100 = 99.77 + 22.52 = 122.29; Ra-Aa: 99.77 + 8613.23 / 3.6 / 100 = 99.77 + 23.93 =
            // 123.70), above 96.23 and above 109.41: "Negativa" both; heating alone, rows 3 and 4:
            // 99.77 above 96.23 ("Negativa"), below 109.41 ("Positiva").
            db::Database cfg;
            QCOMPARE(db::ApriDatabase(cfg, QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), true), db::DatabaseAperto);
            for (long zona : perZona ? std::vector<long>{1, 2} : std::vector<long>{0, 1}) {
                DatiVerifica d;
                const StatoEmilia s = EmRom_CaricaVerificheLavoro(zona, p->Job(), &cfg, OndaAlloggi, d, nullptr, risultati::LeggiLavoroCalcolato(p->Job()));
                QVERIFY(s.trovato);
                const auto righe = EmRom_Righe(d, s, false);
                const QString dove = codice + QStringLiteral(" zona %1").arg(zona);
                const struct { int riga; double calcolato, limite; Esito esito; } attese[] = {
                    {1, ep, kLimiteSV07Alloggi, Esito::Negativa},
                    {2, ep, kLimiteAlloggi, Esito::Negativa},
                    {3, epi, kLimiteSV07Alloggi, Esito::Negativa},
                    {4, epi, kLimiteAlloggi, Esito::Positiva},
                    {6, kEtaGsAlloggi, etaGLim, Esito::Negativa},
                    {17, kRapportoAlloggi, 0.18, Esito::Positiva},
                };
                for (const auto& a : attese) {
                    const RigaEmRom& r = righe[static_cast<size_t>(a.riga - 1)];
                    QVERIFY2(r.calcolato && std::abs(*r.calcolato - a.calcolato) < 1e-3,
                             qPrintable(dove + QStringLiteral(" riga %1").arg(a.riga)));
                    QVERIFY2(r.limite && std::abs(*r.limite - a.limite) < 1e-3,
                             qPrintable(dove + QStringLiteral(" limite riga %1: ").arg(a.riga) + QString::number(r.limite.value_or(-1))));
                    QVERIFY2(r.esito == a.esito, qPrintable(dove + QStringLiteral(" esito riga %1").arg(a.riga)));
                }
                QCOMPARE(righe[0].formato, QStringLiteral("0.00"));
                QCOMPARE(righe[5].formato, QStringLiteral("0.0"));
                // The detail of rows 1 and 2: heating and hot water, with the hot-water energy.
                const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(p->Job());
                const DettaglioVerifica det = Dettaglio(QStringLiteral("PrestEnR+A"), 6, d, false, &calcolato);
                QVERIFY(std::abs(det.calcolato.toDouble() - ep) < 1e-3);
                QVERIFY(det.calcolati[1]);
                QCOMPARE(det.calcolati[1]->didascalia, QStringLiteral("Qw,acs"));
                QVERIFY(std::abs(det.calcolati[1]->valore.toDouble() - (zona == 0 ? 2 : 1) * qw) < 0.1);
                QCOMPARE(det.calcolati[1]->formato, QStringLiteral("0"));
                const DettaglioVerifica risc = Dettaglio(QStringLiteral("PrestEn"), 6, d, false, &calcolato);
                QVERIFY(std::abs(risc.calcolato.toDouble() - epi) < 1e-3);
            }
        }

        p->app.AutoOpenWord = QStringLiteral("N");
        ModRtf rtf;
        SessioneRelazione s(p->app, rtf);
        s.Carica();
        s.OndaImpostata = OndaAlloggi;
        const auto percorso = [&](const QString& tipo) { return cartella.filePath(tipo + nome); };
        const auto salvato = [&](const QString& tipo) {
            const QString d = percorso(tipo) + QStringLiteral(".rtf");
            if (!QFile::exists(d)) return false;
            documenti << d;
            return true;
        };

        // Page 10 of the report window: the index of the row judged for the intervention, the
        // heating index (rows 1 and 2, of heating and hot water, are required by no intervention
        // of the rule; nor is the heating row here, so no limit stands beside it), and the
        // plant's efficiency and its limit.
        {
            frmChPagR08 f(s, nullptr);
            const long zona = perZona ? 1 : 0;
            if (perZona) f.ShowZona(zona);
            QCOMPARE(f.ZonaMostrata(), zona);
            QCOMPARE(f.txtForm(CampiPaginaR08::EPProgetto)->text(), ItAlloggi(epi, 2));
            QCOMPARE(f.txtForm(CampiPaginaR08::RendGlobale)->text(), ItAlloggi(kEtaGsAlloggi, 1));
            QCOMPARE(f.txtForm(CampiPaginaR08::RendGlobaleLimite)->text(), ItAlloggi(etaGLim, 1));
        }

        // The technical report: the summary of the checks of the building (one plant) or of
        // each flat, and the plant's efficiencies with the limit of the plant that heats it.
        p->ui.scegliFile(percorso(QStringLiteral("RelazioneER")));
        QCOMPARE(RtfRelaz_EmRom(s), QString());
        QVERIFY2(salvato(QStringLiteral("RelazioneER")), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
        DocumentoAlloggi relazione{QStringLiteral("RelazioneER") + nome, {}, {}};
        for (int volte = 0; volte < (perZona ? 2 : 1); ++volte) {
            relazione.frammenti << QStringLiteral("Rendimento globale medio stagionale: %1 % (valore limite %2 %) verifica: Negativa")
                                       .arg(ItAlloggi(kEtaGsAlloggi, 1), ItAlloggi(etaGLim, 1));
            // Rows 1 to 4 and 17 are not required for the intervention ("NR*"), row 6 is.
            relazione.righe << QStringLiteral("Prestazione energetica per riscaldamento e acqua|%1 %2 NR*").arg(ItAlloggi(ep, 2), ItAlloggi(kLimiteSV07Alloggi, 2))
                            << QStringLiteral("Prestazione energetica per riscaldamento e acqua|%1 %2 NR*").arg(ItAlloggi(ep, 2), ItAlloggi(kLimiteAlloggi, 2))
                            << QStringLiteral("Prestazione energetica per riscaldamento|%1 %2 NR*").arg(ItAlloggi(epi, 2), ItAlloggi(kLimiteSV07Alloggi, 2))
                            << QStringLiteral("Prestazione energetica per riscaldamento|%1 %2 NR*").arg(ItAlloggi(epi, 2), ItAlloggi(kLimiteAlloggi, 2))
                            << QStringLiteral("Rendimento globale medio stagionale Eta g|%1 % %2 % Negativa").arg(ItAlloggi(kEtaGsAlloggi, 1), ItAlloggi(etaGLim, 1))
                            << QStringLiteral("Rapporto superficie trasparente|0,05 0,18 NR*");
        }
        attesi << relazione;

        // The qualification certificate of each flat: its total index and the plant's
        // efficiency with its limit, a flat of the building plant the building's.
        p->ui.scegliFile(percorso(QStringLiteral("Qualificazione")));
        RtfAttQual_EmRom(s, 1, 2);
        QVERIFY2(salvato(QStringLiteral("Qualificazione")), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
        DocumentoAlloggi qual{QStringLiteral("Qualificazione") + nome, {}, {}};
        for (int z = 0; z < 2; ++z)
            qual.frammenti << QStringLiteral("Indice di prestazione energetica EP: ") + ItAlloggi(ep, 2)
                           << QStringLiteral("Rendimento globale medio stagionale: %1 % (valore limite %2 %)").arg(ItAlloggi(kEtaGsAlloggi, 1), ItAlloggi(etaGLim, 1));
        attesi << qual;
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=0")), QString());
        s.Carica();

        // ---- The national report, DLgs 311/06 ----
        // The heating index against its limit (99.77 below 109.41: "Positiva"), the global
        // efficiency against 65 + 3 log10 Pn of DPR 412/93 art. 5 (a new building): 69.81 for
        // 40 kW, 68.90 for 20 kW, which 74.74 meets; the envelope's need, 26847 MJ a flat.
        p->ui.scegliFile(percorso(QStringLiteral("Relazione")));
        QCOMPARE(RtfRelaz_311(s), QString());
        QVERIFY2(salvato(QStringLiteral("Relazione")), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
        DocumentoAlloggi nazionale{QStringLiteral("Relazione") + nome, {}, {}};
        for (int volte = 0; volte < (perZona ? 2 : 1); ++volte)
            nazionale.frammenti << QStringLiteral("Rendimento globale medio stagionale: %1 % (valore limite %2 %) verifica: Positiva")
                                       .arg(ItAlloggi(kEtaGsAlloggi, 1), ItAlloggi(65 + 3 * std::log10(imp.potenza), 1))
                                << QStringLiteral("Valore di progetto EPi: ") + ItAlloggi(epi, 2) + m2
                                << QStringLiteral("Valore limite EPi,lim: ") + ItAlloggi(kLimiteAlloggi, 2) + m2 << QStringLiteral("Verifica: Positiva")
                                << QStringLiteral("Fabbisogno annuo di energia termica dell'involucro: ") + ItAlloggi(perZona ? kQHAlloggio : 2 * kQHAlloggio, 0) +
                                       QStringLiteral(" MJ")
                                << QStringLiteral("Energia elettrica da rete per il riscaldamento: 0 kWh");
        attesi << nazionale;
        ReportKill(rtf);

        // ---- The certification program ----
        // The building's limit kept as its one-decimal text, 109.4; a flat's unrounded, 109.4095.
        {
            const QString lavoro = QFileInfo(p->Job().Percorso()).absolutePath();
            db::Database certificazione;
            const certificazione::EsitoDatabase aperto =
                certificazione::ApriDatabaseCertificazione(certificazione, lavoro, QStringLiteral(BV_STAGE_DIR "/Master/"));
            QVERIFY2(aperto.aperto, qPrintable(aperto.messaggio));
            certificazione::ImportazioneBv410 importazione(QStringLiteral(BV_STAGE_DIR "/Archivi"), QStringLiteral(BV_STAGE_DIR "/Master/"));
            QCOMPARE(importazione.Importa(certificazione, lavoro, aperto.nuovo), QString());
            const auto limite = [&](long zona) {
                return db::LeggiValore(certificazione, QStringLiteral("SELECT EpiLim FROM Certificato WHERE IdZona=%1").arg(zona)).toDouble();
            };
            QVERIFY2(std::abs(limite(0) - 109.4) < 1e-4, qPrintable(QString::number(limite(0), 'g', 10)));
            for (long zona : {1L, 2L}) QVERIFY2(std::abs(limite(zona) - kLimiteAlloggi) < 1e-3, qPrintable(QString::number(limite(zona), 'g', 10)));
        }
    }

    // Every document read back in one run of LibreOffice.
    QCOMPARE(ConvertiInPdf(documenti, cartella.path()), QString());
    for (const DocumentoAlloggi& d : attesi) {
        const QString pdf = cartella.filePath(d.nome + QStringLiteral(".pdf"));
        const QString testo = TestoPdf(pdf).replace(QChar(0x2019), QLatin1Char('\''));
        QVERIFY2(!testo.isEmpty(), qPrintable(d.nome));
        // BV_TESTO_FIGURE=<folder> keeps the text and the rows each document was read back as.
        if (const QString copia = qEnvironmentVariable("BV_TESTO_FIGURE"); !copia.isEmpty()) {
            QFile f(QDir(copia).filePath(d.nome + QStringLiteral(".txt")));
            if (f.open(QIODevice::WriteOnly))
                f.write((testo + QStringLiteral("\n=====\n") + RigheImpaginatePdf(pdf).join(QLatin1Char('\n'))).toUtf8());
        }
        const QString manca = test::NellOrdine(testo, d.frammenti);
        QVERIFY2(manca.isEmpty(), qPrintable(d.nome + QStringLiteral(": \"") + manca + QStringLiteral("\" missing in\n") + testo));
        const QStringList righe = RigheImpaginatePdf(pdf);
        for (const QString& r : d.righe) {
            const QString inizio = r.section(QLatin1Char('|'), 0, 0), fine = r.section(QLatin1Char('|'), 1);
            const bool trovata = std::any_of(righe.begin(), righe.end(), [&](const QString& x) {
                return x.startsWith(inizio) && x.endsWith(fine);
            });
            QVERIFY2(trovata, qPrintable(d.nome + QStringLiteral(": row \"") + r + QStringLiteral("\" missing in\n") + righe.join(QLatin1Char('\n'))));
        }
    }
}

QTEST_MAIN(FigureDocumentiQTest)
#include "FigureDocumentiQTest.moc"
