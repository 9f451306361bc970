// The national writer on the verification job: the order of its templates read from the
// document's markers, for one central plant and for zones with their own plants, the rule
// stages, the optional templates and the limits as the report shows them.
#include "report/RelazioneFixture.h"
#include "platform/files/File.h"
#include "shell/clsBvDoc.h"

#include "metodo/CodiceImpianto.h"
#include "verify/CodiciVerifica.h"

using namespace bv;
using namespace bv::test;

namespace {

// The templates of the general part and of the end, in order.
const QStringList kInizio{"00_IntPiePag", "05_Copertina", "10_InfoGen", "15_TitoloProf", "16_DatiProf", "15_TitoloProf",
                          "16_DatiProf", "15_TitoloProf", "16_DatiProf", "15_TitoloProf", "16_DatiProf", "20_Pag2-6",
                          "25_Gener", "30_Pag7", "35_SistReg", "40_Pag8", "45_DispReg", "50_Pag9", "55_Camini", "60_Pag9-10",
                          "65_IntPompeVent", "66_DatiPompeVent", "68_Pag10", "65_IntPompeVent", "66_DatiPompeVent",
                          "69_Pag10Fine"};
const QStringList kFine{"90_DerogheAlleg", "95_TitoloProf", "96_DatiProf", "97_Dichiara", "98_Firma", "99_NoteFinali"};

// The part of one zone without the envelope tables (checked on their own).
QStringList Zona(bool fineCalc, bool estivo) {
    QStringList z{"70_TitoloRisCalcoli", "80_Pag12", "85_IntRicambi", "86_DatiRicambi", "87_IntPortate", "88_DatiPortate",
                  "89a_FineCalc"};
    if (fineCalc) z << "89b_FineCalc";
    z << "89c_FineCalc";
    if (estivo) z << "89c_FineCalcEst";
    z << "89c_FineCalcNorm" << "89d_FineCalc" << "89e_FineCalc";
    return z;
}

QStringList SenzaTabelleInvolucro(QStringList nomi) {
    nomi.removeIf([](const QString& n) {
        return n.startsWith(QLatin1String("75_")) || n.startsWith(QLatin1String("76_")) || n.startsWith(QLatin1String("77_")) ||
               n.startsWith(QLatin1String("78_"));
    });
    return nomi;
}

} // namespace

TEST_F(RelazioneTest, OneCentralPlantWritesTheZonePartOnceForTheBuilding) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    Ricarica();
    int massimo = 0;
    const QByteArray doc = Scrivi(&massimo);
    EXPECT_EQ(massimo, 56);
    EXPECT_EQ(SenzaTabelleInvolucro(Sequenza(doc)), kInizio + Zona(false, true) + kFine);
    // The building's part: its own heading, written once.
    EXPECT_TRUE(doc.contains("DELL\\rquote EDIFICIO (Palazzina \\'ABLe Querce\\'BB)"));
    EXPECT_FALSE(doc.contains("DELLA ZONA"));
}

// A job without zones whose elevations hold no component (wall M1 in the archive only): the
// structures tables of section 6 a) say so under their headings instead of standing empty.
TEST_F(RelazioneTest, StructuresTablesOfAJobWithoutComponentsSaySo) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    Esegui("DELETE FROM Prospetti");
    Ricarica();
    const QByteArray doc = Scrivi();
    // The line is appended right after the heading (its block carries the heading's name).
    QStringList sotto;
    for (const BloccoReport& b : BlocchiReport(doc))
        if (b.testo.contains(QStringLiteral("Nessuna struttura opaca negli elementi disperdenti dei prospetti."))) sotto << b.modello;
    // Rule stage 3 (DPR 59/09): the hygrothermal and the mass table.
    EXPECT_EQ(sotto, (QStringList{"77_IntVtiTab", "77_IntMsTab"}));
    EXPECT_FALSE(Sequenza(doc).contains(QStringLiteral("78_DatiVtiTab")));
}

TEST_F(RelazioneTest, BuildingPlantWithHeatersInZonesButNoZoneRowsClosesWithTheBuilding) {
    // A building plant whose hot water comes from heaters in the zones ("Rc-Aa"), with no
    // plant row of any zone (as in a job made here): the closing page once, on the building's
    // row, never left out.
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0");
    Esegui("DELETE FROM Rendimenti WHERE ID_ZONA>0");
    Ricarica();
    ASSERT_EQ(metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(p->Job()).Codice(0)), QStringLiteral("Rc-Aa"));
    const QStringList sequenza = Sequenza(Scrivi());
    EXPECT_EQ(sequenza.count(QStringLiteral("89d_FineCalc")), 1);
}

TEST_F(RelazioneTest, ZonesWithTheirOwnPlantsFollowTheZoneNumbers) {
    // Zone 1 numbered last: the zones go 2, 3, 1. Zone 2 replaces its generator
    // (DL192Appl 11, index 10): its part closes with the generator's efficiency.
    Esegui("UPDATE Zone SET NR_ZONA=9 WHERE ID_ZONA=1");
    Ricarica();
    int massimo = 0;
    const QByteArray doc = Scrivi(&massimo);
    EXPECT_EQ(massimo, 21 * 3 + 35);
    EXPECT_EQ(SenzaTabelleInvolucro(Sequenza(doc)),
              kInizio + Zona(true, true) + Zona(false, true) + Zona(false, true) + kFine);
    const qsizetype uffici = doc.indexOf("DELLA ZONA : Uffici");
    const qsizetype zona3 = doc.indexOf("DELLA ZONA : Zona 3 - attivit\\'E0 commerciali");
    const qsizetype appartamenti = doc.indexOf("DELLA ZONA : Appartamenti dell\\rquote ala nord");
    ASSERT_GE(uffici, 0);
    EXPECT_LT(uffici, zona3);
    EXPECT_LT(zona3, appartamenti);
}

TEST_F(RelazioneTest, RuleStageAndOptionalTemplates) {
    struct Caso {
        int norma;
        const char* altriAllegati;
        bool estivo, allegati;
        const char* suffisso;
    };
    for (const Caso& c : {Caso{2, "", false, false, " - Relazione tecnica DLgs311"},
                          Caso{3, "Calcolo dei ponti termici", true, true, " - Relazione tecnica DPR59"},
                          Caso{3, "   ", true, false, " - Relazione tecnica DPR59"}}) {
        SCOPED_TRACE(c.norma);
        ASSERT_EQ(VarianteNorma(p->Job(), c.norma), QString());
        Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
        ASSERT_EQ(p->Esegui(QStringLiteral("UPDATE RT_Generale SET I_Altri_Allegati='%1'").arg(QString::fromLatin1(c.altriAllegati))),
                  QString());
        Ricarica();
        const QStringList seq = Sequenza(Scrivi());
        EXPECT_EQ(seq.contains(QStringLiteral("89c_FineCalcEst")), c.estivo);
        EXPECT_EQ(seq.contains(QStringLiteral("91_AltriAllegati")), c.allegati);
        if (c.allegati) { EXPECT_EQ(seq.indexOf(QStringLiteral("91_AltriAllegati")), seq.indexOf(QStringLiteral("90_DerogheAlleg")) + 1); }
        // DLgs 311/06: one table of structures; DPR 59/09: the hygrothermal and the mass tables.
        EXPECT_EQ(seq.contains(QStringLiteral("77_Int2TabPag11")), c.norma == 2);
        EXPECT_EQ(seq.contains(QStringLiteral("77_IntMsTab")), c.norma == 3);
        EXPECT_EQ(SuffissoRelazione311(c.norma), QString::fromLatin1(c.suffisso));
        ReportKill(rtf);
    }
}

TEST_F(RelazioneTest, EmptyTablesPrintOneClearedRow) {
    // No professional, no generator, no pump: every table shows its one empty row.
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    Ricarica();
    const QByteArray doc = Scrivi();
    // The pumps' and fans' rows: number, name and flow cleared, no stray unit text ("/h")
    // left behind; the unit of the flow is in each table's heading: kg/h for the pumps, m³/h
    // (RTF \'B3) for the fans, after the blank every value takes.
    EXPECT_TRUE(doc.contains("\\pard\\plain\\intbl\\f0\\fs18  \\cell  \\cell  \\cell \\row")) << doc.toStdString();
    EXPECT_FALSE(doc.contains("/h\\cell \\row\r\n")) << doc.toStdString();
    EXPECT_TRUE(doc.contains("Portata nel punto di lavoro kg/h\\cell")) << doc.toStdString();
    EXPECT_TRUE(doc.contains("Portata nel punto di lavoro m\\'B3/h\\cell")) << doc.toStdString();
    EXPECT_FALSE(doc.contains("\\'ab"));
}

// "Annulla" of the progress stops the report as Cancel on a busy report file does: at the first
// step, in a zone or at the end, nothing is saved nor asked nor announced, and no report file
// stays behind. Not stopped, the same report is offered for saving.
TEST_F(RelazioneTest, CancelOfTheProgressSavesNothing) {
    const auto fileReport = [] {
        QStringList trovati;
        for (const QString& c : {QDir::tempPath(), qEnvironmentVariable("BV_TEMP_DIR")})
            if (!c.isEmpty()) trovati << QDir(c).entryList({QStringLiteral("RPT*")}, QDir::Files);
        return trovati;
    };
    const QStringList primaDelReport = fileReport();
    for (const int passo : {1, 5, 30}) {
        SCOPED_TRACE(passo);
        p->ui.pulisci();
        p->ui.annullaLavoroAlPasso(passo);
        EXPECT_EQ(RtfRelaz_311(*sessione), QString());
        EXPECT_TRUE(p->ui.eventi().isEmpty()) << qPrintable(p->ui.messaggi().join(" | "));
        EXPECT_EQ(rtf.PercorsoReport, QString());
        EXPECT_EQ(fileReport(), primaDelReport);
        const auto lavoro = p->ui.eventi(ui::EventoUi::Lavoro);
        ASSERT_GE(lavoro.size(), 2);
        EXPECT_EQ(lavoro.front().dettaglio, "inizio");
        EXPECT_EQ(lavoro.front().icona, QLatin1Char('a'));
        EXPECT_EQ(lavoro.back().dettaglio, "fine");
        EXPECT_EQ(lavoro.size(), passo + 2) << "nothing is reported after the stop";
    }
    // Not stopped: the save dialog is asked (and cancelled here: nothing saved).
    p->ui.pulisci();
    p->ui.annullaLavoroAlPasso(0);
    p->ui.scegliFile(QString());
    EXPECT_EQ(RtfRelaz_311(*sessione), QString());
    EXPECT_EQ(p->ui.eventi(ui::EventoUi::DialogoSalva).size(), 1);
    EXPECT_EQ(fileReport(), primaDelReport);
}

// A job carries one name: the job file's name without folder and extension, the name of its
// window and of its exported files (Caption). The report's cover prints it and the report is
// proposed under it; a job never saved ("Lavoro 1.E01", no folder) is "Lavoro 1" in the jobs
// folder, never its file name nor another name.
TEST_F(RelazioneTest, JobCarriesOneNameOnTheCoverAndInTheProposedReport) {
    struct Caso {
        QString nomeLavoro;
        bool nuovo;
        QString nome;       // on the cover and of the exported files
        QString proposto;   // the report's proposed path, before its suffix
    };
    const QString lavori = files::AggiungiBarra(p->app.PathLavori);
    const Caso casi[] = {
        {QStringLiteral("Lavoro 1.E01"), true, QStringLiteral("Lavoro 1"), lavori + QStringLiteral("Lavoro 1")},
        {QStringLiteral("/home/u/Progetti/Villa dell'Orto.E01"), false, QStringLiteral("Villa dell'Orto"),
         QStringLiteral("/home/u/Progetti/Villa dell'Orto")},
    };
    clsBvDoc& documento = p->finestra.doc;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nomeLavoro.toStdString());
        documento.NomeLavoro = c.nomeLavoro;
        documento.Nuovo = c.nuovo;
        EXPECT_EQ(documento.Caption(), c.nome);
        Ricarica();
        const QString copertina = QString::fromLatin1(Scrivi()).replace(QStringLiteral("\\rquote "), QStringLiteral("'"));
        EXPECT_TRUE(copertina.contains(QStringLiteral("Lavoro: ") + c.nome + QStringLiteral("\\par"))) << copertina.left(3000).toStdString();
        EXPECT_FALSE(copertina.contains(QStringLiteral(".E01")));
        ReportKill(rtf);
        p->ui.pulisci();
        p->ui.scegliFile(QString());
        EXPECT_EQ(RtfRelaz_311(*sessione), QString());
        const auto salva = p->ui.eventi(ui::EventoUi::DialogoSalva);
        ASSERT_EQ(salva.size(), 1);
        EXPECT_TRUE(salva.front().dettaglio.startsWith(c.proposto + QStringLiteral(" - Relazione tecnica ")))
            << salva.front().dettaglio.toStdString();
    }
}

TEST(LimitiRelazione, FactorsOfTheRequiredChecksAndThePublicBuilding) {
    // Glazed row with limit 2.0, opaque rows toward T, N and E with limit 0.5.
    struct Caso {
        const char* richieste;
        bool pubblico;
        double vetro, opacaT, opacaN, opacaE;
    };
    for (const Caso& c : {Caso{"", true, 2.0, 0.5, 0.5, 0.5},
                          Caso{"6", false, 2.6, 0.5, 0.5, 0.5},
                          Caso{"6G", true, 2.34, 0.45, 0.5, 0.5},  // 2.0 x 1.3 x 0.9
                          Caso{"6G", false, 2.6, 0.5, 0.5, 0.5},
                          Caso{"7H", true, 1.8, 0.585, 0.5, 0.5},  // 0.5 x 1.3 x 0.9; glazed 2.0 x 0.9
                          Caso{"7", true, 2.0, 0.65, 0.5, 0.5}}) {
        SCOPED_TRACE(c.richieste);
        TabellaRecord opache({"Codice", "Tipo", "Trasm", "TrAmm"});
        for (const char* tipo : {"T", "N", "E"}) {
            const int r = opache.Aggiungi();
            opache.Imposta(QStringLiteral("Codice"), r, QStringLiteral("M1"));
            opache.Imposta(QStringLiteral("Tipo"), r, QString::fromLatin1(tipo));
            opache.Imposta(QStringLiteral("Trasm"), r, 0.3);
            opache.Imposta(QStringLiteral("TrAmm"), r, 0.5);
        }
        TabellaRecord trasp({"Codice", "Tipo", "TrasmI", "TrAmmI", "TrasmV", "TrAmmV"});
        const int r = trasp.Aggiungi();
        for (const char* f : {"TrasmI", "TrasmV"}) trasp.Imposta(QString::fromLatin1(f), r, 1.9);
        for (const char* f : {"TrAmmI", "TrAmmV"}) trasp.Imposta(QString::fromLatin1(f), r, 2.0);
        LimitiRelazione(opache, trasp, MaskVerifiche(QString::fromLatin1(c.richieste)), c.pubblico);
        EXPECT_NEAR(trasp.Valore(QStringLiteral("TrAmmI"), 0).toDouble(), c.vetro, 1e-12);
        EXPECT_NEAR(trasp.Valore(QStringLiteral("TrAmmV"), 0).toDouble(), c.vetro, 1e-12);
        EXPECT_DOUBLE_EQ(trasp.Valore(QStringLiteral("TrasmI"), 0).toDouble(), 1.9);
        EXPECT_NEAR(opache.Valore(QStringLiteral("TrAmm"), 0).toDouble(), c.opacaT, 1e-12);
        EXPECT_NEAR(opache.Valore(QStringLiteral("TrAmm"), 1).toDouble(), c.opacaN, 1e-12);
        EXPECT_NEAR(opache.Valore(QStringLiteral("TrAmm"), 2).toDouble(), c.opacaE, 1e-12);
        EXPECT_DOUBLE_EQ(opache.Valore(QStringLiteral("Trasm"), 0).toDouble(), 0.3);
    }
}
