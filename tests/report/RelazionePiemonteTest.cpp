// The Piemonte technical report and energy certificate on the verification job
// (tests/common/LavoroVerifiche.h) with a third zone copied from the first: three zones with
// their own plants, climate zone E. The sequences of templates under the three rules, the
// certificate's zone range, recommendations and classes (class "n.d." with its reason when the
// results at the reference municipality are missing), the templates as installed, and the
// documents of every rule saved as the user would and read back through LibreOffice.
#include "common/LetturaPdf.h"
#include "report/ModelliInstallati.h"
#include "common/LavoroVerifiche.h"
#include "report/rtf/modRtfPublic.h"
#include "common/ProgrammaProva.h"
#include "report/relazione/RelazionePiemonte.h"
#include "report/relazione/RisolutoreRT.h"
#include "report/relazione/SchedePiemonte.h"
#include "report/relazione/SessioneRelazione.h"

#include "platform/db/Dati.h"
#include "verify/RegolePiemonte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

using namespace bv;
using namespace bv::test;

namespace {

class RelazionePiemonte : public ::testing::Test {
protected:
    // The class picture is drawn with text: the GUI application the program always has.
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nome[] = "RelazionePiemonteTest";
            static char* argv[] = {nome, nullptr};
            applicazionePiem = new QGuiApplication(argc, argv);
        }
    }
    static void TearDownTestSuite() {
        delete applicazionePiem;
        applicazionePiem = nullptr;
    }
    static inline QGuiApplication* applicazionePiem = nullptr;

    void SetUp() override {
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        ASSERT_TRUE(p->Pronto()) << p->Errore().toStdString();
        ASSERT_EQ(ScriviLavoroVerifiche(p->Job()), QString());
        ASSERT_EQ(VarianteZoneCopia(p->Job(), 3), QString());
        Esegui("UPDATE Dati_Comune SET COMUNE='CUNEO', PROVINCIA='CN'");
        Esegui("UPDATE Zone SET DESCRIZIONE='Negozio dell''angolo' WHERE ID_ZONA=3");
        // The results at the reference municipality, by hand:
        //   zone 1 (E.1 (1), per m2 of 280 m2): (50400 + 6048) MJ / 3.6 / 280 = 56.00 kWh/m2,
        //     heating 50.00, hot water 6.00: class "B" (44 to 82 on the scale per m2);
        //   zone 2 (E.2, per m3 of 500 m3): (9000 + 0) / 3.6 / 500 = 5.00 kWh/m3: class "A+"
        //     (below 9 on the scale per m3);
        //   zone 3: never computed (Null).
        Esegui("UPDATE Rendimenti SET NL_Qs=50400, NL_Qw=6048, NL_Qp=0 WHERE ID_ZONA=1");
        Esegui("UPDATE Rendimenti SET NL_Qs=9000, NL_Qw=0, NL_Qp=0 WHERE ID_ZONA=2");
        Esegui("UPDATE Rendimenti SET NL_Qs=NULL, NL_Qw=NULL, NL_Qp=NULL WHERE ID_ZONA=3");
        Esegui("UPDATE Rendimenti SET NL_CR_Codice='TO-2010-0042', NL_RT_Catasto='Foglio 12, mappale 345', "
               "DatiAnnoC='1975', NL_RT_Obblighi='Rispetta gli obblighi' WHERE ID_ZONA=1");
        Esegui("UPDATE Dati_Edificio SET NL_NumCertificatore='101234', NL_LuogoCert='Cuneo'");
        Esegui("INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome) VALUES ('CR_Certif', 'Ing.', 'Rossi', 'Maria')");
        // Zone 2: two building recommendations, no plant one; zone 3: one plant recommendation.
        Esegui("INSERT INTO RT_Raccom (ID_ZONA, Tipo, Descr, TempoRit, Priorita) VALUES "
               "(2, 0, 'Isolamento a cappotto delle pareti', 8.5, 0), (2, 0, 'Sostituzione dei serramenti', 12, 1), "
               "(3, 1, 'Valvole termostatiche', 3, 2)");
        // The prescriptions' texts, as the program loads them at its start.
        ASSERT_TRUE(p->app.Stringhe.carica(QStringLiteral(BV_STAGE_DIR "/Bv410.str")));
        sessione = std::make_unique<SessioneRelazione>(p->app, rtf);
    }
    void TearDown() override {
        ReportKill(rtf);
        sessione.reset();
        p.reset();
    }
    void Esegui(const char* sql) { ASSERT_EQ(p->Esegui(QString::fromUtf8(sql)), QString()) << sql; }
    void Norma(int n) {
        ASSERT_EQ(p->Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(n)), QString());
        sessione->Carica();
    }
    QString Modelli() const { return QDir(p->app.PathArchBV).filePath(CartellaRptRT_R01()); }
    QByteArray Documento() const {
        QFile f(rtf.PercorsoReport);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    // The template names of the document's markers, in order, without the row templates
    // (repeated once per row of a table).
    // The page breaks and the closing brace the writers add are not templates: their markers
    // (which name the template before them) are left out.
    static QStringList Sequenza(const QByteArray& documento) {
        QStringList nomi;
        for (const QString& n : ModelliReport(documento)) {
            if (n.startsWith(QLatin1String("76_")) || n.startsWith(QLatin1String("78_"))) continue;
            if (!nomi.isEmpty() && nomi.last() == n && n == QLatin1String("92_NoteFinali")) continue;
            nomi.append(n);
        }
        return nomi;
    }
    // The closing sections after the zones: attached documents, the designers (none: one empty
    // row), the declaration with its signature row, the final notes.
    static QStringList Chiusura() {
        return {"90_DerogheAlleg", "95_TitoloProf", "96_DatiProf", "97_Dichiara", "98_Firma", "99_NoteFinali"};
    }
    // The codes of the structure rows of the document, in order: the cell after the row
    // number of the "78_" templates (the envelope rows begin with their code, not after a cell).
    static QStringList CodiciStrutture(const QByteArray& documento) {
        static const QRegularExpression codice(QStringLiteral("\\\\cell +([MPS][0-9]+)\\\\cell"));
        QStringList codici;
        for (const QRegularExpressionMatch& m : codice.globalMatch(QString::fromLatin1(documento))) codici << m.captured(1);
        return codici;
    }
    // The check codes the 2009 rules require of a zone, from the loader itself.
    bool Richiesta(long zona, int norma, const char* codici) {
        DatiVerifica v;
        Piem_CaricaVerificheLavoro(zona, norma, p->Job(), v, nullptr, risultati::LeggiLavoroCalcolato(p->Job()));
        return v.VerificaAbilitata(QString::fromLatin1(codici));
    }

    std::unique_ptr<ProgrammaProva> p;
    ModRtf rtf;
    std::unique_ptr<SessioneRelazione> sessione;
};

} // namespace

// The report under the 2007 rule: for every zone in number order the title, the glazed and
// opaque tables and the hygrothermal table, each followed by its closing template, the results,
// the prescriptions and the end of zone; zones separated by a page break; the cover of the rule.
TEST_F(RelazionePiemonte, ReportSequenceUnderTheRuleOf2007) {
    Norma(3);
    ASSERT_TRUE(ScriviRelazionePiem(*sessione, Modelli()));
    const QByteArray documento = Documento();
    ASSERT_TRUE(documento.startsWith("{\\rtf1"));
    EXPECT_FALSE(documento.contains("\\'ab")) << "placeholder left unresolved";
    QStringList zona{"20_TitoloRisCalcoli", "75_Int1TabPag11", "80_Fine1TabPag11", "75_Int1TabPag11", "80_Fine1TabPag11",
                     "77_Int2TabPag11",     "80_Fine1TabPag11", "90_FineCalc",     "92_NoteFinali",   "95_FineZona"};
    QStringList attesa{"00_IntPiePag", "10_Copertina"};
    for (int i = 0; i < 3; ++i) attesa += zona;
    attesa += Chiusura();
    EXPECT_EQ(Sequenza(documento), attesa);
    // Page breaks between the zones only, and the writer closes the document.
    EXPECT_EQ(documento.count("{\\page}"), 2);
    EXPECT_TRUE(documento.trimmed().endsWith("}"));
    EXPECT_EQ(SuffissoRelazionePiem(3), QStringLiteral(" - Relazione tecnica DCR 98-1247 Piemonte"));
    EXPECT_EQ(SuffissoRelazionePiem(5), QStringLiteral(" - Relazione tecnica DGR 46-11968 Piemonte"));
    EXPECT_EQ(SuffissoRelazionePiem(7), QStringLiteral(" - Relazione tecnica DGR 46-11968 Piemonte"));
}

// The prescriptions of the 2007 rule, one note template per prescription, each with its bullet
// and two blanks: intervention 1 gives five for the dwellings (E.1: entries 1201 to 1204 of the
// string table, and 1234 on the shading of the windows that interventions 1 and 2 add);
// intervention 3 gives three for the offices (E.2: 1205 to 1207); intervention 9 gives none,
// and the zone gets one template with "Nessuna nota".
TEST_F(RelazionePiemonte, PrescriptionsOfTheRuleOf2007) {
    Esegui("UPDATE Rendimenti SET NL_Appl=1 WHERE ID_ZONA=1");
    Esegui("UPDATE Rendimenti SET NL_Appl=3 WHERE ID_ZONA=2");
    Esegui("UPDATE Rendimenti SET NL_Appl=9 WHERE ID_ZONA=3");
    Norma(3);
    ASSERT_TRUE(ScriviRelazionePiem(*sessione, Modelli()));
    std::vector<QStringList> note;
    for (const BloccoReport& b : BlocchiReport(Documento())) {
        if (b.modello == QLatin1String("20_TitoloRisCalcoli")) note.emplace_back();
        else if (b.modello == QLatin1String("92_NoteFinali") && !note.empty()) note.back().append(b.testo);
    }
    ASSERT_EQ(note.size(), 3u);
    EXPECT_EQ(note[0].size(), 5);
    EXPECT_EQ(note[1].size(), 3);
    EXPECT_TRUE(note[0].back().contains(QStringLiteral("Ai sensi della DGR 45-11967, paragrafo 4")));
    ASSERT_EQ(note[2].size(), 1);
    EXPECT_TRUE(note[2].front().contains(QStringLiteral(" Nessuna nota"))) << note[2].front().toStdString();
    // The bullet of Windows-1252 (0x95) and its two blanks open every note.
    for (size_t z = 0; z < 2; ++z)
        for (const QString& n : note[z]) EXPECT_TRUE(n.contains(QStringLiteral("\\'95  "))) << n.toStdString();
}

// Under the 2009 rules a table is written only when the zone requires one of its checks, in
// the order glazed, glass, opaque, partitions, hygrothermal; a zone that requires none of them
// has its title and closing template with nothing between.
TEST_F(RelazionePiemonte, ReportTablesChosenByTheRequiredChecks) {
    // Zone 3: an intervention on the plant only ("other situations", no national check chosen).
    Esegui("UPDATE Rendimenti SET NL_Appl=0, DL192Appl=8, DL192Abil=0 WHERE ID_ZONA=3");
    for (const int norma : {5, 7}) {
        SCOPED_TRACE(norma);
        Norma(norma);
        ASSERT_TRUE(ScriviRelazionePiem(*sessione, Modelli()));
        const QByteArray documento = Documento();
        EXPECT_FALSE(documento.contains("\\'ab")) << "placeholder left unresolved";
        QStringList attesa{"00_IntPiePag", "11_Copertina"};
        for (long z = 1; z <= 3; ++z) {
            attesa << "20_TitoloRisCalcoli";
            for (const auto& [codici, inizio] : {std::pair{"34", "75_Int1TabPag11"}, std::pair{"5", "75_Int1TabPag11"},
                                                 std::pair{"789A", "75_Int1TabPag11"}, std::pair{"B", "75_Int1TabPag11"}})
                if (Richiesta(z, norma, codici)) attesa << inizio << "80_Fine1TabPag11";
            if (Richiesta(z, norma, "CDE")) attesa << "77_IntVtiTab" << "77_IntMsTab" << "80_Fine1TabPag11";
            attesa << "91_FineCalc";
        }
        attesa += Chiusura();
        const QStringList s = Sequenza(documento);
        // The job's data: under the heading of a table there are rows, so each table chosen
        // writes its head; zone 3 requires none of the codes.
        EXPECT_FALSE(Richiesta(3, norma, "345789ABCDE"));
        EXPECT_EQ(s, attesa);
        const qsizetype ultima = s.lastIndexOf(QStringLiteral("20_TitoloRisCalcoli"));
        EXPECT_EQ(s.mid(ultima), (QStringList{"20_TitoloRisCalcoli", "91_FineCalc"} + Chiusura()));
        EXPECT_FALSE(s.contains(QStringLiteral("92_NoteFinali")));
        EXPECT_FALSE(s.contains(QStringLiteral("77_Int2TabPag11")));
        ReportKill(rtf);
    }
}

// A job without zones (one plant for the building) whose elevations hold no component: each
// structures table says why it has no row, and the report goes on to its closing sections.
TEST_F(RelazionePiemonte, JobWithoutZonesSaysWhyTheTablesAreEmptyAndCloses) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    Esegui("DELETE FROM Prospetti");
    for (const int norma : {3, 5}) {
        SCOPED_TRACE(norma);
        Norma(norma);
        Esegui("UPDATE Rendimenti SET NL_Appl=1, DL192Appl=1 WHERE ID_ZONA=0");
        ASSERT_TRUE(ScriviRelazionePiem(*sessione, Modelli()));
        const QByteArray documento = Documento();
        const QStringList s = Sequenza(documento);
        EXPECT_EQ(s.mid(s.size() - 6), Chiusura());
        EXPECT_TRUE(documento.trimmed().endsWith("}"));
        const QList<BloccoReport> blocchi = BlocchiReport(documento);
        int note = 0;
        for (const BloccoReport& b : blocchi)
            if (b.testo.contains(QStringLiteral("Nessuna struttura opaca negli elementi disperdenti dei prospetti."))) {
                ++note;
                EXPECT_TRUE(b.modello.startsWith(QLatin1String("77_"))) << b.modello.toStdString();
            }
        // Each heading of a structures table is followed by the line (whose block bears the
        // heading's name): one of each pair.
        EXPECT_EQ(2 * note, s.count(QStringLiteral("77_Int2TabPag11")) + s.count(QStringLiteral("77_IntVtiTab")) +
                                s.count(QStringLiteral("77_IntMsTab")));
        EXPECT_TRUE(CodiciStrutture(documento).isEmpty());
        ReportKill(rtf);
    }
}

// Under the 2007 rule the hygrothermal table lists the zone's structures but those toward
// other heated units (type "N": the partition M3 of both zones).
TEST_F(RelazionePiemonte, StructuresTowardOtherUnitsAreLeftOutUnderTheRuleOf2007) {
    Norma(3);
    ASSERT_TRUE(ScriviRelazionePiem(*sessione, Modelli()));
    const QStringList codici = CodiciStrutture(Documento());
    EXPECT_TRUE(codici.contains(QStringLiteral("M1")));
    EXPECT_TRUE(codici.contains(QStringLiteral("S1")));
    EXPECT_FALSE(codici.contains(QStringLiteral("M3"))) << codici.join(' ').toStdString();
}

// A job with one plant for the building writes one block for the building.
TEST_F(RelazionePiemonte, OnePlantForTheBuildingWritesOneBlock) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    Norma(3);
    ASSERT_TRUE(ScriviRelazionePiem(*sessione, Modelli()));
    const QStringList s = Sequenza(Documento());
    EXPECT_EQ(s.count(QStringLiteral("20_TitoloRisCalcoli")), 1);
    EXPECT_EQ(Documento().count("{\\page}"), 0);
}

// A building without description and without results at the reference municipality is named
// "Edificio" in the notice (the list was empty: "Zone senza classe energetica: ").
TEST_F(RelazionePiemonte, TheBuildingWithoutDescriptionIsNamedInTheNotice) {
    Norma(5);
    Esegui("UPDATE Dati_Edificio SET Descrizione=NULL");
    Esegui("UPDATE Rendimenti SET NL_Qs=NULL WHERE ID_ZONA=0");
    const EsitoAttestatoPiem esito = ScriviAttestatoPiem(*sessione, Modelli(), 0, 0);
    EXPECT_TRUE(esito.scritto);
    EXPECT_EQ(esito.senzaTorino, QStringList{QStringLiteral("Edificio")});
    // The on-line data name it the same way when its volume is missing (the message began with
    // " : manca il Volume Lordo").
    Esegui("UPDATE Dati_Edificio SET VOLUME_LORDO=NULL");
    const EsitoOnLinePiem online = ScriviOnLinePiem(*sessione, Modelli(), 0, 0);
    EXPECT_EQ(online.senzaRiferimento, QStringList{QStringLiteral("Edificio : manca il Volume Lordo")});
}

// The certificate of the zones 2 to 3: zone 2 with its two building recommendations (first and
// further template) and no plant one, zone 3 with its plant recommendation; one page break
// between the zones; the head not marked as content. The report record is the same afterwards.
TEST_F(RelazionePiemonte, CertificateOfAZoneRangeWithRecommendations) {
    Norma(3);
    DatiRelTec& d = sessione->Dati;
    const QString categoria = d.CATEG_DPR412;
    const auto energia = d.EnergiaAmm;
    const auto pubblico = d.EdPubblico = 1;
    const EsitoAttestatoPiem esito = ScriviAttestatoPiem(*sessione, Modelli(), 2, 3);
    EXPECT_TRUE(esito.scritto);
    const QByteArray documento = Documento();
    EXPECT_FALSE(documento.contains("\\'ab")) << "placeholder left unresolved";
    EXPECT_EQ(Sequenza(documento), (QStringList{"C00_Head", "C10_Pag1", "C20_IntEd1", "C20_IntEd2", "C40_Pag2", "C10_Pag1",
                                                "C30_IntIm1", "C40_Pag2"}));
    EXPECT_EQ(documento.count("\\pard\\page\\par"), 1);
    EXPECT_EQ(esito.senzaTorino, QStringList{QStringLiteral("Negozio dell'angolo")});
    EXPECT_EQ(esito.senzaClasse, QStringList{QStringLiteral("Negozio dell'angolo")});
    EXPECT_EQ(d.CATEG_DPR412, categoria);
    EXPECT_EQ(d.EnergiaAmm, energia);
    EXPECT_EQ(d.EdPubblico, pubblico);
    EXPECT_EQ(SuffissoAttestatoPiem(), QStringLiteral(" - Att_Certificazione Piemonte"));
}

// The class of each zone: computed from the stored results (hand values in SetUp), or not known
// with the reason, never from a missing value; and the class pictures' positions.
TEST_F(RelazionePiemonte, ClassOfEachZoneFromKnownValuesOnly) {
    Norma(5);
    const std::vector<RecordDati> righe = ZoneAttestatoPiem(p->Job(), 1, 3);
    ASSERT_EQ(righe.size(), 3u);
    struct Caso {
        std::optional<double> ep, epi, epacs;
        const char* classe;
        const char* motivo;
    };
    const Caso casi[] = {{56.0, 50.0, 6.0, "B", ""},
                         {5.0, 5.0, 0.0, "A+", ""},
                         {std::nullopt, std::nullopt, std::nullopt, "", "mancano i dati riferiti a TORINO"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ClasseCertificato c = ClassePiemZona(*sessione, righe[i]);
        ASSERT_EQ(c.ep.has_value(), casi[i].ep.has_value());
        if (c.ep) {
            EXPECT_NEAR(*c.ep, *casi[i].ep, 1e-9);
            EXPECT_NEAR(*c.epRiscaldamento, *casi[i].epi, 1e-9);
            EXPECT_NEAR(*c.epAcs, *casi[i].epacs, 1e-9);
        }
        EXPECT_EQ(c.classe, QString::fromLatin1(casi[i].classe));
        if (*casi[i].motivo == '\0') EXPECT_TRUE(c.motivo.isEmpty()) << c.motivo.toStdString();
        else EXPECT_TRUE(c.motivo.startsWith(QString::fromLatin1(casi[i].motivo))) << c.motivo.toStdString();
    }
    // A zone without volume (the index per m3) and a zone of a building plant without its
    // thousandths (none typed, and no calculation yet to share the plant) have no class either.
    Esegui("UPDATE Zone SET VOLUME_LORDO=0 WHERE ID_ZONA=2");
    EXPECT_EQ(ClassePiemZona(*sessione, ZoneAttestatoPiem(p->Job(), 2, 2).front()).motivo,
              QStringLiteral("manca il volume lordo riscaldato"));
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    Esegui("UPDATE Rendimenti SET DatiMill=NULL WHERE ID_ZONA=1");
    sessione->Carica();
    // (The building plant's own results at the reference municipality were never computed either.)
    EXPECT_EQ(ClassePiemZona(*sessione, ZoneAttestatoPiem(p->Job(), 1, 1).front()).motivo,
              QStringLiteral("mancano le unit\u00e0 di ripartizione (millesimi) della zona (calcolo non eseguito), i dati riferiti a TORINO "
                             "(comando 'Calcolo Classe Energetica')"));
    EXPECT_EQ(PosizioneClassePiem(QStringLiteral("A+")), 0);
    EXPECT_EQ(PosizioneClassePiem(QStringLiteral("G")), 7);
    EXPECT_FALSE(PosizioneClassePiem(QStringLiteral("NC")));
    EXPECT_FALSE(PosizioneClassePiem(QString()));
}

// A range without zones writes nothing to print; the building's certificate is one block.
TEST_F(RelazionePiemonte, EmptyRangeAndTheBuilding) {
    Norma(5);
    EXPECT_FALSE(ScriviAttestatoPiem(*sessione, Modelli(), 7, 9).scritto);
    ReportKill(rtf);
    p->ui.pulisci();
    EXPECT_EQ(RtfAttCert_Piem(*sessione, 7, 9), QString());
    EXPECT_TRUE(p->ui.mostrato(QStringLiteral("Niente da stampare."))) << p->ui.messaggi().join(QLatin1Char('\n')).toStdString();
    ReportKill(rtf);
    const EsitoAttestatoPiem edificio = ScriviAttestatoPiem(*sessione, Modelli(), 0, 0);
    EXPECT_TRUE(edificio.scritto);
    EXPECT_EQ(Sequenza(Documento()), (QStringList{"C00_Head", "C10_Pag1", "C40_Pag2"}));
}

// Every template the writers can ask for is installed: ASCII RTF whose placeholders the resolver
// knows (or name a field of the row they are read from); the heads open the document, every
// other template leaves the groups as it found them.
TEST_F(RelazionePiemonte, InstalledTemplates) {
    const QStringList richiesti{"00_IntPiePag",    "10_Copertina",   "11_Copertina",     "20_TitoloRisCalcoli",
                                "75_Int1TabPag11", "76_Dati1TabPag11", "80_Fine1TabPag11", "77_Int2TabPag11",
                                "78_Dati2TabPag11", "77_IntVtiTab",    "78_DatiVtiTab",    "77_IntMsTab",
                                "78_DatiMsTab",    "90_FineCalc",      "91_FineCalc",      "92_NoteFinali",
                                "95_FineZona",     "C00_Head",         "C10_Pag1",         "C20_IntEd1",
                                "C20_IntEd2",      "C30_IntIm1",       "C30_IntIm2",       "C40_Pag2",
                                "O00_Head",        "O01_Scheda",       "O10_ValS",         "O20_ValM"};
    for (const QString& nome : richiesti) {
        SCOPED_TRACE(nome.toStdString());
        QFile f(QDir(Modelli()).filePath(nome + QStringLiteral(".rpt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        for (const char c : b) ASSERT_LT(static_cast<unsigned char>(c), 128);
        for (const QString& n : SegnapostiModello(b)) {
            if (NomeNelVocabolarioRT(n)) continue;
            // The certifier's fields (the certifier's row is the table row of the certificate).
            ASSERT_TRUE(n.startsWith(QLatin1String("PR.")));
            EXPECT_TRUE(db::EsisteElemento(p->Job(), QStringLiteral("RT_Profess"), n.mid(3))) << n.toStdString();
        }
        const int livello = SaldoGruppi(b);
        EXPECT_EQ(livello, nome == QLatin1String("00_IntPiePag") || nome == QLatin1String("C00_Head") ||
                              nome == QLatin1String("O00_Head")
                          ? 1
                          : 0);
    }
}

// Under each rule the report and the certificate of the three zones, saved as the user would and
// read back through LibreOffice: the rule's texts, each zone's results and class, the class
// picture of each zone, and "n.d." with its reason for the zone whose results at the reference
// municipality were never computed.
// The record of the on-line data sheets read from the job, against the job's values by hand
// (tests/common/LavoroVerifiche.h and SetUp): zone 1 of 1000 m3, 600 m2 dispersing, 280 m2 net,
// plant efficiency 88 % stored, hot-water need 12 x 1000 MJ; its reference results of SetUp.
TEST_F(RelazionePiemonte, DataSheetRecordFromTheJob) {
    Norma(7);
    GuardiaDatiRelTec guardia(sessione->Dati);
    const std::vector<RecordDati> zone = ZoneAttestatoPiem(p->Job(), 1, 3);
    ASSERT_EQ(zone.size(), 3u);
    const auto riga = [](const std::vector<RigaSchedaPiem>& righe, const QString& titolo) {
        for (const RigaSchedaPiem& r : righe)
            if (r.titolo == titolo) return r;
        return RigaSchedaPiem{TipoRigaSchedaPiem::FineSezione, QStringLiteral("(manca)"), {}, {}};
    };
    {
        const DatiSchedaPiem d = DatiSchedaPiemLavoro(*sessione, zone[0]);
        EXPECT_EQ(d.normaL, 7);
        EXPECT_EQ(d.idZona, 1);
        EXPECT_EQ(d.annoCostruzione, QStringLiteral("1975"));
        EXPECT_EQ(d.volume, 1000.0);
        EXPECT_EQ(d.superficieDisperdente, 600.0);
        EXPECT_EQ(d.superficieUtile, 280.0);
        EXPECT_EQ(d.gradiGiorno, 2404.0);
        EXPECT_EQ(d.etaGlobale, 88.0);
        ASSERT_TRUE(d.qhIdeale);
        EXPECT_NEAR(*d.qhIdeale, 12000, 1e-6);
        // EPi to: 50400 MJ / 3.6 / 280 m2 = 50.00 kWh/m2.
        ASSERT_TRUE(d.epiTorino);
        EXPECT_NEAR(*d.epiTorino, 50.0, 1e-9);
        // The reference heating need NL_Qh was never computed: missing, never 0.
        EXPECT_FALSE(d.indiceQhTorino);
        const std::vector<RigaSchedaPiem> righe = RigheSchedePiem(d);
        EXPECT_EQ(righe.front().titolo, QStringLiteral("ZONA: Appartamenti dell'ala nord"));
        EXPECT_EQ(riga(righe, QStringLiteral("Volume lordo riscaldato (V)")).valore, QStringLiteral("1000,00"));
        // 12000 MJ / 3.6 = 3333.33 kWh, an energy in whole kWh: 3333.
        EXPECT_EQ(riga(righe, QStringLiteral("Fabbisogno di energia termica utile per acqua calda sanitaria")).valore,
                  QStringLiteral("3333"));
        // 75 + 3 log10(24 kW) = 75 + 3 x 1.3802 = 79.14 -> 79.1, an efficiency limit (generator kind 5, not public).
        EXPECT_EQ(riga(righe, QStringLiteral("Limite normativo regionale impianto termico (D.G.R. 46-11968)")).valore,
                  QStringLiteral("79,1"));
        // EPi naz: 50400 MJ / 3.6 / 280 m2 = 50.00 kWh/m2.
        EXPECT_EQ(riga(righe, QStringLiteral("Indice prestazione energetica riscaldamento invernale naz. (EPi naz)")).valore,
                  QStringLiteral("50,00"));
    }
    {
        // Zone 3 has no reference results: its EPi to is missing and prints "n.d.".
        const DatiSchedaPiem d = DatiSchedaPiemLavoro(*sessione, zone[2]);
        EXPECT_EQ(d.descrizioneZona, QStringLiteral("Negozio dell'angolo"));
        EXPECT_FALSE(d.epiTorino);
        EXPECT_EQ(riga(RigheSchedePiem(d), QStringLiteral("Indice di prestazione energetica per il riscaldamento invernale (EPi to)")).valore,
                  QStringLiteral("n.d."));
    }
    {
        // A month of zone 1 whose hot-water need was never computed: the year's need is not
        // the other eleven months' 11000 MJ but missing, and the sheet says "n.d.".
        Esegui("UPDATE Ris_Zone_CCR SET QhIdeal=NULL WHERE ID_ZONA=1 AND MESE=3");
        const DatiSchedaPiem d = DatiSchedaPiemLavoro(*sessione, zone[0]);
        EXPECT_FALSE(d.qhIdeale);
        EXPECT_EQ(riga(RigheSchedePiem(d), QStringLiteral("Fabbisogno di energia termica utile per acqua calda sanitaria")).valore,
                  QStringLiteral("n.d."));
        Esegui("UPDATE Ris_Zone_CCR SET QhIdeal=1000 WHERE ID_ZONA=1 AND MESE=3");
    }
    {
        // The building: V, S and SU of the building (1500 m3, 900 m2, 400 m2), no zone heading.
        const std::vector<RecordDati> edificio = ZoneAttestatoPiem(p->Job(), 0, 0);
        ASSERT_EQ(edificio.size(), 1u);
        const DatiSchedaPiem d = DatiSchedaPiemLavoro(*sessione, edificio.front());
        EXPECT_EQ(d.idZona, 0);
        EXPECT_EQ(d.volume, 1500.0);
        EXPECT_EQ(d.superficieDisperdente, 900.0);
        EXPECT_EQ(d.superficieUtile, 400.0);
        EXPECT_EQ(RigheSchedePiem(d).front().titolo, QStringLiteral("Scheda 2. Dati tecnici generali"));
    }
    {
        // From the zone's monthly rows: the summer need 3 x 8400 MJ = 25200 MJ / 3.6 / 280 m2 =
        // 25.00 kWh/m2, summer class "III" (20 to 30); the reference heating need NL_Qh 50400 MJ
        // / 3.6 / 280 m2 = 50.00 kWh/m2. July never computed: the summer need and its class are
        // missing, "n.d.".
        Esegui("UPDATE Ris_Zone_CCR SET eGIORNO=CASE WHEN MESE IN (6, 7, 8) THEN 30 ELSE 0 END, "
               "eQh=CASE WHEN MESE IN (6, 7, 8) THEN 8400 ELSE 0 END WHERE ID_ZONA=1");
        Esegui("UPDATE Rendimenti SET NL_Qh=50400 WHERE ID_ZONA=1");
        DatiSchedaPiem d = DatiSchedaPiemLavoro(*sessione, ZoneAttestatoPiem(p->Job(), 1, 1).front());
        EXPECT_EQ(d.classeEstiva, QStringLiteral("III"));
        ASSERT_TRUE(d.indiceQhTorino);
        EXPECT_NEAR(*d.indiceQhTorino, 50.0, 1e-9);
        Esegui("UPDATE Ris_Zone_CCR SET eQh=NULL WHERE ID_ZONA=1 AND MESE=7");
        d = DatiSchedaPiemLavoro(*sessione, ZoneAttestatoPiem(p->Job(), 1, 1).front());
        EXPECT_FALSE(d.classeEstiva);
        EXPECT_EQ(riga(RigheSchedePiem(d), QStringLiteral("Qualità termica estiva edificio (punto 6.1 del D.M. 26 giugno 2009)")).valore,
                  QStringLiteral("n.d."));
    }
    {
        // An achievable performance stored as 0 (the column's default in older jobs) is one
        // never typed: "n.d." as in the certificate, not "0".
        Esegui("UPDATE Rendimenti SET NL_PrestRagg=0 WHERE ID_ZONA=1");
        const DatiSchedaPiem d = DatiSchedaPiemLavoro(*sessione, ZoneAttestatoPiem(p->Job(), 1, 1).front());
        EXPECT_FALSE(d.prestazioneRaggiungibile);
        Esegui("UPDATE Rendimenti SET NL_PrestRagg=42.5 WHERE ID_ZONA=1");
        EXPECT_EQ(DatiSchedaPiemLavoro(*sessione, ZoneAttestatoPiem(p->Job(), 1, 1).front()).prestazioneRaggiungibile, 42.5);
    }
}

// ---- The whole sheets filled from the job ------------------------------------------------

namespace {

RigaSchedaPiem IntOroLavPiem(const char* t) { return {TipoRigaSchedaPiem::Intestazione, QString::fromUtf8(t), {}, {}}; }
RigaSchedaPiem ValOroLavPiem(const char* t, const char* v, const char* u = "") {
    return {TipoRigaSchedaPiem::Valore, QString::fromUtf8(t), QString::fromUtf8(v), QString::fromUtf8(u)};
}
RigaSchedaPiem TestoOroLavPiem(const char* t, const char* v) {
    return {TipoRigaSchedaPiem::Testo, QString::fromUtf8(t), QString::fromUtf8(v), {}};
}
RigaSchedaPiem FineOroLavPiem() { return {TipoRigaSchedaPiem::FineSezione, {}, {}, {}}; }

std::string MostraOroLavPiem(const std::vector<RigaSchedaPiem>& righe) {
    std::string s;
    for (const RigaSchedaPiem& x : righe)
        s += std::to_string(static_cast<int>(x.tipo)) + " | " + x.titolo.toStdString() + " | " + x.valore.toStdString() + " | " +
             x.unita.toStdString() + "\n";
    return s;
}

void ConfrontaOroLavPiem(const std::vector<RigaSchedaPiem>& ottenute, const std::vector<RigaSchedaPiem>& attese) {
    EXPECT_EQ(ottenute.size(), attese.size()) << MostraOroLavPiem(ottenute);
    for (size_t i = 0; i < std::min(ottenute.size(), attese.size()); ++i)
        EXPECT_EQ(ottenute[i], attese[i]) << "line " << i + 1 << "\n" << MostraOroLavPiem({ottenute[i]}) << MostraOroLavPiem({attese[i]});
}

// The program that signs the sheets, set by the test (the name of the test program otherwise).
struct ProgrammaOroLavPiem {
    ProgrammaOroLavPiem() : nome(QCoreApplication::applicationName()), versione(QCoreApplication::applicationVersion()) {
        QCoreApplication::setApplicationName(QStringLiteral("Bv410"));
        QCoreApplication::setApplicationVersion(QStringLiteral("9.9"));
    }
    ~ProgrammaOroLavPiem() {
        QCoreApplication::setApplicationName(nome);
        QCoreApplication::setApplicationVersion(versione);
    }
    QString nome, versione;
};

} // namespace

// Zone 1 under rule 5 (the 2007 sheets), filled from the job, every line. The job's values
// (tests/common/LavoroVerifiche.h and SetUp): zone 1 "E.1 (1)", per m2 (a category "E.1" other
// than "E.1 (1)*" goes per m2): V 1000 m3, S 600 m2, SU 280 m2; its own plant ("Ra+Aa": one
// plant per zone, GEN_CON_ACS -1), ETAGS_CCR 88, ETAGS_LIMITE 65 + 3 log10(24), PN 24 kW,
// QSTOT_CCR 50400 MJ; its boiler burns methane (fuel 3, 0.203 kg CO2 per kWh); every month
// Qhsan 1000 MJ, QpAcs 0, ETA_PRO 90 %, QhIdeal 1000 MJ; NL_Qs 50400, NL_Qw 6048, NL_Qh never
// computed; no monthly heating need (QH) nor summer results; 2404 degree days.
//   Um of the walls toward T, G, U (the component walk of every component, bridges without loss):
//     Z1 -4 m x 0.25 m = 1 m2 band, taken off the next M1 10 m2: 9 m2 x 0.30 = 2.70 W/K;
//     M2 -2 m2 (0.45) embedded in the next M1 10 m2: 2 x 0.45 + 8 x 0.30 = 3.30 W/K on 10 m2;
//     M1 8 m2 north: 2.40 W/K; module W1 3.6 m2 of height 1.50 + 0.60 + 0.25 = 2.35 m: width
//     3.6 / 2.35 = 1.531915 m, wall part 0.60 x 1.531915 = 0.919149 m2 and box (0.25 + 0.25) x
//     1.531915 = 0.765957 m2 of M1: 1.685106 x 0.30 = 0.505532 W/K;
//     M1 = 9 + 10 + 8 + 1.685106 = 28.685106 m2, 2.70 + 3.30 + 2.40 + 0.505532 = 8.905532 W/K;
//     M4 door 2 m2 x 1.8 = 3.6 W/K; M5 5 m2 x 0.90 = 4.5 W/K (M3 faces a heated room, "N");
//     Um = (8.905532 + 3.6 + 4.5) / (28.685106 + 2 + 5) = 17.005532 / 35.685106 = 0.477.
//   Um of the windows toward T: F1 only (F2 faces "N"), 1.9 W/m2K without its shutters (12 h,
//     R 0.15): (sqrt(17.16^2 + 96 x 1.8 x 1.9) - 17.16) / 3.6 = 2.165 (RegolePiemonteTest).
//   Hot water: W = 12 x 1000 = 12000 MJ -> 12000 / 3.6 = 3333.33 kWh, printed as an energy in
//     whole kWh: 3333; renewable part R = 0 (QpAcs 0) -> 0; primary P = 12 x 1000 / 0.90 =
//     13333.33 MJ; ETAg acs = 100 x 12000 / 13333.33 = 90.0 %; at Turin 100 x 12000 / 6048 =
//     198.4 % (efficiencies: one decimal, as the stored 88 -> 88.0).
//   Emissions: 0.203 x (50400 + 13333.33) / 3.6 = 0.203 x 17703.70 = 3593.85 kg a year;
//     / 1000 m3 = 3.59 kg/m3; / 100000 = 0.0359 -> 0.04 ha.
//   National limit (from 2010, per m2): S/V = 600 / 1000 = 0.6; at 2404 degree days, between
//     2100 and 3000: (2404 - 2100) / 900 = 0.337778; S/V 0.2: 34 + 12.8 x 0.337778 = 38.3236;
//     S/V 0.9: 88 + 28 x 0.337778 = 97.4578; at 0.6: 38.3236 + (97.4578 - 38.3236) x 0.4 / 0.7 =
//     72.11 kWh/m2.
//   National class: EPn = (50400 + 13333.33) / 3.6 / 280 = 63.23 kWh/m2; the scale of 72.11
//     (factor 1): A+ below 0.25 x 72.11 + 9 = 27.03, A below 0.5 x 72.11 + 9 = 45.06, B below
//     0.75 x 72.11 + 12 = 66.09: "B".
//   EPi naz = 50400 / 3.6 / 280 = 50.00 kWh/m2.
//   Plant limit: 65 + 3 log10(24) + 10 = 65 + 3 x 1.380211 + 10 = 79.14 -> 79.1.
//   Not held by the job: "n.d." (the heating index without QH, the efficiencies other than the
//   global one, NL_Qh, the reachable index, the summer class, the building type, the reason);
//   no heat pump: "-".
TEST_F(RelazionePiemonte, DataSheetOfZoneOneUnderRuleFiveLineByLine) {
    Esegui("INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, 3)");
    Esegui("UPDATE Rendimenti SET Metodologia_Uni='UNI/TS 11300-1 e 11300-2' WHERE ID_ZONA=0");
    Norma(5);
    ProgrammaOroLavPiem programma;
    GuardiaDatiRelTec guardia(sessione->Dati);
    const std::vector<RecordDati> zone = ZoneAttestatoPiem(p->Job(), 1, 1);
    ASSERT_EQ(zone.size(), 1u);
    const std::vector<RigaSchedaPiem> attese{
        IntOroLavPiem("ZONA: Appartamenti dell'ala nord"),
        IntOroLavPiem("Scheda 2. Dati tecnici generali"),
        ValOroLavPiem("Destinazione d’uso", "E.1 (1)"),
        ValOroLavPiem("Anno costruzione", "1975"),
        TestoOroLavPiem("Tipologia edificio", "n.d."),
        ValOroLavPiem("Volume lordo riscaldato (V)", "1000,00", "m³"),
        ValOroLavPiem("Superficie disperdente totale (S)", "600,00", "m²"),
        ValOroLavPiem("Trasmittanza media superfici opache verticali", "0,477", "W/m²K"),
        ValOroLavPiem("Trasmittanza media superfici trasparenti", "2,165", "W/m²K"),
        ValOroLavPiem("Superficie utile (SU)", "280,00", "m²"),
        FineOroLavPiem(),
        IntOroLavPiem("Scheda 3. Indici di fabbisogno"),
        ValOroLavPiem("Domanda di energia riscaldamento per unità di sup/vol (Qh)", "n.d.", "kWh/m²"),
        ValOroLavPiem("Fabbisogno energetico primario per il condizionamento estivo", "Non attivo"),
        ValOroLavPiem("Domanda energia per acqua calda sanitaria (Qh,w)", "3333", "kWh anno"),
        ValOroLavPiem("Energia termica per acqua calda sanitaria da fonti rinnovabili", "0", "kWh anno"),
        ValOroLavPiem("Rendimento medio globale stagionale per acqua calda sanitaria (ETAg acs)", "90,0", "%"),
        ValOroLavPiem("Indice prestazione energetica per illuminazione", "Non attivo"),
        FineOroLavPiem(),
        IntOroLavPiem("Scheda 4. Classe energetica"),
        IntOroLavPiem("-      4.1 Localizzazione reale dell'edificio"),
        ValOroLavPiem("Rendimento di generazione", "n.d.", "%"),
        ValOroLavPiem("Rendimento di regolazione", "n.d.", "%"),
        ValOroLavPiem("Rendimento di emissione", "n.d.", "%"),
        ValOroLavPiem("Rendimento di distribuzione", "n.d.", "%"),
        ValOroLavPiem("Rendimento medio globale impianto termico (ETAg)", "88,0", "%"),
        ValOroLavPiem("Indice prestazione energetica condizionamento estivo", "Non attivo"),
        ValOroLavPiem("Indice prestazione energetica per illuminazione", "Non attivo"),
        FineOroLavPiem(),
        IntOroLavPiem("-      4.2 Localizzazione teorica dell'edificio a Torino"),
        ValOroLavPiem("Domanda di energia per il riscaldamento (Qh To)", "n.d.", "kWh/m²"),
        ValOroLavPiem("Domanda energia per acqua calda sanitaria (Qh,w)", "3333", "kWh anno"),
        ValOroLavPiem("Energia termica per acqua calda sanitaria da fonti rinnovabili", "0", "kWh anno"),
        ValOroLavPiem("Rendimento medio globale stagionale per acqua calda sanitaria (ETAg acs To)", "198,4", "%"),
        FineOroLavPiem(),
        IntOroLavPiem("Scheda 5. Emissioni gas serra"),
        ValOroLavPiem("Emissioni gas serra", "3,59", "kg/m³ anno"),
        ValOroLavPiem("Superficie di bosco equivalente", "0,04", "ha/anno"),
        FineOroLavPiem(),
        IntOroLavPiem("Scheda 6. Altre informazioni"),
        IntOroLavPiem("-      6.2. energetiche"),
        ValOroLavPiem("Classe energetica globale naz. edificio", "B"),
        ValOroLavPiem("Prestazione energetica raggiungibile", "n.d.", "kWh/m²"),
        ValOroLavPiem("Indice prestazione energetica riscaldamento invernale naz. (EPi naz)", "50,00", "kWh/m²"),
        ValOroLavPiem("Limite normativo naz. per il ricadamento", "72,11", "kWh/m²"),
        ValOroLavPiem("Qualità involucro raffrescamento", "n.d."),
        ValOroLavPiem("Limite normativo naz. impianto termico", "79,1"),
        ValOroLavPiem("Valore di prestazione della pompa calore (se installata)", "-"),
        ValOroLavPiem("Limite normativo per prestazione energetica della pompa calore (se installata)", "-"),
        FineOroLavPiem(),
        IntOroLavPiem("-      6.3. generali"),
        TestoOroLavPiem("Motivazione rilascio", "n.d."),
        TestoOroLavPiem("Metodologia di calcolo adottata", "UNI/TS 11300-1 e 11300-2"),
        TestoOroLavPiem("Software utilizzato", "Bv410 9.9"),
        TestoOroLavPiem("Produttore del software", "n.d."),
        TestoOroLavPiem("Certificato di conformità del software alla UNI/TS 11300 (numero e data)", "n.d."),
        FineOroLavPiem(),
    };
    ConfrontaOroLavPiem(RigheSchedePiem(DatiSchedaPiemLavoro(*sessione, zone.front())), attese);
}

// The building (zone id 0) under rule 7 (the 2009 sheets), filled from the job, every line. The
// building's values: category "E.1 (1) - E.2" (its code "E.1 (1)", per m2), V 1500 m3, S 900 m2,
// SU 400 m2 (the report record), plant row 0: ETAGS_CCR 88, PN 36 kW, generator kind 5,
// QSTOT_CCR 59400 MJ, no boiler row (its fuel not known), no results at Turin; a plant per zone.
//   Um of the walls: the building's elevations are room 1's rows, as for zone 1 (M1 28.685106 m2
//     and 8.905532 W/K, M4 2 m2 and 3.6 W/K, M5 5 m2 and 4.5 W/K), then room 2's M1 20 m2 x
//     0.30 = 6.0 W/K: (8.905532 + 6.0 + 3.6 + 4.5) / (28.685106 + 20 + 2 + 5) = 23.005532 /
//     55.685106 = 0.413. Windows: F1 only toward T: 2.165.
//   Hot water: W = the zones' QhIdeal, 12 x (1000 + 500 + 1000) = 30000 MJ -> 8333 kWh;
//     R = 0 (no QpAcs); the building of a plant per zone has its zones' hot-water primary
//     energy, each zone's need over its generator's 90 %: P = 30000 / 0.9 = 33333.33 MJ, ETAg acs
//     = 100 x 30000 / 33333.33 = 90.0 %; no NL_Qw at Turin: ETAg acs To "n.d.".
//   National limit: S/V = 900 / 1500 = 0.6, 2404 degree days: 72.11 kWh/m2 as for zone 1.
//   National class: EPn = (59400 + 33333.33) / 3.6 / 400 = 64.40 kWh/m2: at least 45.06, below
//     66.09: "B". EPi naz = 59400 / 3.6 / 400 = 41.25 kWh/m2.
//   Regional plant limit: 75 + 3 log10(36) = 75 + 3 x 1.556303 = 79.67 -> 79.7 (kind 5, not public).
//   Emissions: the fuel of the building's plant is not known: "n.d." on both lines.
TEST_F(RelazionePiemonte, DataSheetOfTheBuildingUnderRuleSevenLineByLine) {
    Esegui("UPDATE Rendimenti SET Metodologia_Uni=NULL WHERE ID_ZONA=0");
    Norma(7);
    ProgrammaOroLavPiem programma;
    GuardiaDatiRelTec guardia(sessione->Dati);
    const std::vector<RecordDati> edificio = ZoneAttestatoPiem(p->Job(), 0, 0);
    ASSERT_EQ(edificio.size(), 1u);
    const std::vector<RigaSchedaPiem> attese{
        IntOroLavPiem("Scheda 2. Dati tecnici generali"),
        ValOroLavPiem("Destinazione d’uso", "E.1 (1) - E.2"),
        ValOroLavPiem("Anno costruzione", "n.d."),
        TestoOroLavPiem("Tipologia edificio", "n.d."),
        ValOroLavPiem("Superficie utile (SU)", "400,00", "m²"),
        ValOroLavPiem("Volume lordo riscaldato (V)", "1500,00", "m³"),
        ValOroLavPiem("Superficie disperdente totale (S)", "900,00", "m²"),
        ValOroLavPiem("Trasmittanza media superfici opache verticali", "0,413", "W/m²K"),
        ValOroLavPiem("Trasmittanza media superfici trasparenti", "2,165", "W/m²K"),
        ValOroLavPiem("Gradi giorno", "2404"),
        FineOroLavPiem(),
        IntOroLavPiem("Scheda 3. Indici di fabbisogno"),
        ValOroLavPiem("Fabbisogno di energia termica utile ideale (Qh,nd) per unità di sup/vol", "n.d.", "kWh/m²"),
        ValOroLavPiem("Fabbisogno di energia termica utile per acqua calda sanitaria", "8333", "kWh anno"),
        ValOroLavPiem("Fabbisogno di energia termica utile per acqua calda sanitaria soddisfatto da fonti rinnovabili", "0",
                      "kWh anno"),
        ValOroLavPiem("Rendimento medio globale stagionale per acqua calda sanitaria (ETAg acs)", "90,0", "%"),
        ValOroLavPiem("Fabbisogno di energia termica utile per la climatizzazione estiva (Qc,nd) per unità di sup/vol", "n.d.",
                      "kWh/m²"),
        ValOroLavPiem("Indice prestazione energetica per illuminazione", "Non attivo"),
        FineOroLavPiem(),
        IntOroLavPiem("Scheda 4. Classe energetica"),
        IntOroLavPiem("-      4.1 Localizzazione reale dell'edificio"),
        ValOroLavPiem("Rendimento di generazione", "n.d.", "%"),
        ValOroLavPiem("Rendimento di regolazione", "n.d.", "%"),
        ValOroLavPiem("Rendimento di emissione", "n.d.", "%"),
        ValOroLavPiem("Rendimento di distribuzione", "n.d.", "%"),
        ValOroLavPiem("Rendimento medio globale impianto termico (ETAg)", "88,0", "%"),
        ValOroLavPiem("Indice prestazione energetica per la climatizzazione estiva", "Non attivo"),
        ValOroLavPiem("Indice prestazione energetica per illuminazione", "Non attivo"),
        FineOroLavPiem(),
        IntOroLavPiem("-      4.2 Localizzazione teorica dell'edificio a Torino"),
        ValOroLavPiem("Fabbisogno di energia termica utile ideale (Qh,nd) per unità di sup/vol", "n.d.", "kWh/m²"),
        ValOroLavPiem("Indice di prestazione energetica per il riscaldamento invernale (EPi to)", "n.d.", "kWh/m²"),
        ValOroLavPiem("Fabbisogno di energia termica utile per acqua calda sanitaria", "8333", "kWh anno"),
        ValOroLavPiem("Fabbisogno di energia termica utile per acqua calda sanitaria soddisfatto da fonti rinnovabili", "0",
                      "kWh anno"),
        ValOroLavPiem("Rendimento medio globale stagionale per acqua calda sanitaria (ETAg acs To)", "n.d.", "%"),
        FineOroLavPiem(),
        IntOroLavPiem("Scheda 5. Emissioni gas serra"),
        ValOroLavPiem("Emissioni gas serra", "n.d.", "kg/m³ anno"),
        ValOroLavPiem("Superficie di bosco equivalente", "n.d.", "ha/anno"),
        FineOroLavPiem(),
        IntOroLavPiem("Scheda 6. Altre informazioni"),
        IntOroLavPiem("-      6.2. energetiche"),
        ValOroLavPiem("Classe energetica globale nazionale edificio", "B"),
        ValOroLavPiem("Indice di prestazione energetica raggiungibile", "n.d.", "kWh/m²"),
        ValOroLavPiem("Indice prestazione energetica riscaldamento invernale naz. (EPi naz)", "41,25", "kWh/m²"),
        ValOroLavPiem("Limite normativo nazionale per il riscaldamento", "72,11", "kWh/m²"),
        ValOroLavPiem("Qualità termica estiva edificio (punto 6.1 del D.M. 26 giugno 2009)", "n.d."),
        ValOroLavPiem("Limite normativo regionale impianto termico (D.G.R. 46-11968)", "79,7"),
        ValOroLavPiem("Coefficiente di prestazione della pompa calore (se installata)", "-"),
        ValOroLavPiem("Limite normativo per prestazione energetica della pompa calore (se installata)", "-"),
        FineOroLavPiem(),
        IntOroLavPiem("-      6.3. generali"),
        TestoOroLavPiem("Motivazione rilascio", "n.d."),
        TestoOroLavPiem("Metodologia di calcolo adottata", "n.d."),
        TestoOroLavPiem("Software utilizzato", "Bv410 9.9"),
        TestoOroLavPiem("Produttore del software", "n.d."),
        TestoOroLavPiem("Certificato di conformità del software alla UNI/TS 11300 (numero e data)", "n.d."),
        FineOroLavPiem(),
    };
    ConfrontaOroLavPiem(RigheSchedePiem(DatiSchedaPiemLavoro(*sessione, edificio.front())), attese);
}

// The emission lines of zone 1 (rule 5) by the fuel of its boiler: E = factor x (50400 +
// 13333.33) / 3.6 = factor x 17703.70 kg a year, over 1000 m3 and over 100000. Methane (0.203):
// 3593.85 kg -> 3.59 kg/m3, 0.04 ha; diesel oil (0.264): 4673.78 kg -> 4.67, 0.05; wood
// (counted neutral, 0): 0.00 and 0.00. No boiler row, a fuel left empty or a code that names
// no fuel (9): the factor is not known and both lines print "n.d.".
TEST_F(RelazionePiemonte, DataSheetEmissionsByTheFuelOfTheBoiler) {
    Norma(5);
    GuardiaDatiRelTec guardia(sessione->Dati);
    struct {
        const char* caldaia;  // the boiler row, none when null
        const char* perVolume;
        const char* bosco;
    } casi[] = {
        {"INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, 3)", "3,59", "0,04"},
        {"INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, 1)", "4,67", "0,05"},
        {"INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, 7)", "0,00", "0,00"},
        {nullptr, "n.d.", "n.d."},
        {"INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, NULL)", "n.d.", "n.d."},
        {"INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, 9)", "n.d.", "n.d."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caldaia ? c.caldaia : "no boiler");
        Esegui("DELETE FROM Caldaia");
        if (c.caldaia) Esegui(c.caldaia);
        const std::vector<RecordDati> zone = ZoneAttestatoPiem(p->Job(), 1, 1);
        ASSERT_EQ(zone.size(), 1u);
        QHash<QString, RigaSchedaPiem> righe;
        for (const RigaSchedaPiem& r : RigheSchedePiem(DatiSchedaPiemLavoro(*sessione, zone.front()))) righe.insert(r.titolo, r);
        EXPECT_EQ(righe.value(QStringLiteral("Emissioni gas serra")), ValOroLavPiem("Emissioni gas serra", c.perVolume, "kg/m³ anno"));
        EXPECT_EQ(righe.value(QStringLiteral("Superficie di bosco equivalente")),
                  ValOroLavPiem("Superficie di bosco equivalente", c.bosco, "ha/anno"));
    }
}

TEST_F(RelazionePiemonte, DocumentsOfEveryRuleReadRightInLibreOffice) {
    if (!test::StrumentiPdf().Pronti()) GTEST_SKIP() << "soffice or poppler not installed";
    const QString cartella = p->dir.filePath(QStringLiteral("uscitaPiem"));
    QDir().mkpath(cartella);
    p->app.AutoOpenWord = QStringLiteral("N");
    QStringList documenti;
    for (const int norma : {3, 5, 7}) {
        Norma(norma);
        for (const char* tipo : {"Relazione", "Attestato", "OnLine"}) {
            if (tipo[0] == 'O' && norma == 3) continue;
            const QString nome = QStringLiteral("%1%2").arg(QString::fromLatin1(tipo)).arg(norma);
            p->ui.scegliFile(QDir(cartella).filePath(nome));
            if (tipo[0] == 'R') {
                EXPECT_EQ(RtfRelaz_Piem(*sessione), QString());
            } else if (tipo[0] == 'A') {
                EXPECT_EQ(RtfAttCert_Piem(*sessione, 1, 3), QString());
            } else {
                EXPECT_EQ(RtfOnLine_Piem(*sessione, 1, 3), QString());
            }
            const QString rtfFile = QDir(cartella).filePath(nome + QStringLiteral(".rtf"));
            EXPECT_TRUE(QFile::exists(rtfFile)) << p->ui.messaggi().join(QLatin1Char('\n')).toStdString();
            documenti << rtfFile;
        }
    }
    // The warning on the zone without the results at the reference municipality.
    EXPECT_TRUE(p->ui.mostrato(AvvisoTorinoPiem()));
    EXPECT_TRUE(p->ui.mostrato(QStringLiteral("Zone senza classe energetica: Negozio dell'angolo")));
    EXPECT_TRUE(p->ui.mostrato(AvvisoTorinoPiem() + QLatin1Char('\r') + QStringLiteral("Zone senza i dati riferiti a TORINO: Negozio dell'angolo")));

    ASSERT_EQ(test::ConvertiInPdf(documenti, cartella), QString());
    const auto leggi = [&](const QString& nome) {
        // The converter prints the apostrophe of the texts as the typographic one.
        return test::TestoPdf(QDir(cartella).filePath(nome + QStringLiteral(".pdf"))).replace(QChar(0x2019), QLatin1Char('\''));
    };
    const auto immagini = [&](const QString& nome) { return test::ImmaginiPdf(QDir(cartella).filePath(nome + QStringLiteral(".pdf"))); };
    for (const int norma : {3, 5, 7}) {
        SCOPED_TRACE(norma);
        const QString relazione = leggi(QStringLiteral("Relazione%1").arg(norma));
        const QString attestato = leggi(QStringLiteral("Attestato%1").arg(norma));
        ASSERT_FALSE(relazione.isEmpty());
        ASSERT_FALSE(attestato.isEmpty());
        const QStringList attesiRelazione{
            norma == 3 ? QStringLiteral("Regione Piemonte - Deliberazione del Consiglio Regionale 11 gennaio 2007, n. 98-1247")
                       : QStringLiteral("Regione Piemonte - Deliberazione della Giunta Regionale 4 agosto 2009, n. 46-11968"),
            QStringLiteral("1. INFORMAZIONI GENERALI Comune di CUNEO Provincia CN"),
            QStringLiteral("2. VERIFICHE DELLA ZONA : Appartamenti dell'ala nord"),
            QStringLiteral("2. VERIFICHE DELLA ZONA : Uffici"),
            QStringLiteral("2. VERIFICHE DELLA ZONA : Negozio dell'angolo"),
            QStringLiteral("Fabbisogno di energia primaria per la climatizzazione invernale"),
        };
        for (const QString& a : attesiRelazione) EXPECT_TRUE(relazione.contains(a)) << a.toStdString();
        EXPECT_EQ(relazione.contains(QStringLiteral("Prescrizioni per l'intervento (D.C.R. 98-1247)")), norma == 3);
        const QStringList attesiAttestato{
            QStringLiteral("ATTESTATO DI CERTIFICAZIONE ENERGETICA"),
            QStringLiteral("Regione Piemonte - legge regionale 28 maggio 2007, n. 13 - D.G.R. 4 agosto 2009, n. 43-11965"),
            QStringLiteral("Numero certificato: TO-2010-0042 Emesso a Cuneo"),
            QStringLiteral("Indice di prestazione energetica EP: 56,00 kWh/m\u00b2anno - Classe energetica: B"),
            QStringLiteral("Indice di prestazione energetica per la climatizzazione invernale EPi: 50,00 kWh/m\u00b2anno"),
            QStringLiteral("Indice di prestazione energetica EP: 5,00 kWh/m\u00b3anno - Classe energetica: A+"),
            QStringLiteral("Indice di prestazione energetica EP: n.d. kWh/m\u00b2anno - Classe energetica: n.d."),
            QStringLiteral("Classe energetica non determinata: mancano i dati riferiti a TORINO"),
            QStringLiteral("CUNEO, provincia di CN, zona climatica E, gradi giorno 2404"),
            // The recommendations' table (the converter gives its text column by column).
            QStringLiteral("Interventi raccomandati sul sistema edificio"),
            QStringLiteral("Isolamento a cappotto delle pareti Sostituzione dei serramenti"),
            QStringLiteral("8,5 12,0"),
            QStringLiteral("ALTA MEDIA"),
            QStringLiteral("Interventi raccomandati sul sistema impianto"),
            QStringLiteral("Valvole termostatiche"),
            QStringLiteral("BASSA"),
            // Dates and the achievable performance never entered.
            QStringLiteral("Emesso a Cuneo il n.d. Valido fino al n.d."),
            QStringLiteral("Prestazione energetica raggiungibile: n.d."),
            QStringLiteral("Data del titolo abilitativo: n.d."),
            QStringLiteral("Ing. Rossi Maria, numero di accreditamento 101234"),
        };
        for (const QString& a : attesiAttestato) EXPECT_TRUE(attestato.contains(a)) << a.toStdString();
        for (const char* resto : {"\u00ab", "\u00bb", "BvRptName", "\\'"}) {
            EXPECT_FALSE(relazione.contains(QString::fromUtf8(resto))) << resto;
            EXPECT_FALSE(attestato.contains(QString::fromUtf8(resto))) << resto;
        }
        // One class picture per zone.
        EXPECT_EQ(immagini(QStringLiteral("Attestato%1").arg(norma)), 3);
        if (norma != 3) {
            // The on-line data sheets: values by hand as in DataSheetRecordFromTheJob; the
            // reference heating need never computed prints "n.d.".
            const QString onLine = leggi(QStringLiteral("OnLine%1").arg(norma));
            QStringList attesiOnLine{
                QStringLiteral("Dati per la compilazione on line dell'attestato - Regione Piemonte"),
                QStringLiteral("ZONA: Appartamenti dell'ala nord Scheda 2. Dati tecnici generali"),
                QStringLiteral("ZONA: Negozio dell'angolo"),
                QStringLiteral("Volume lordo riscaldato (V): 1000,00 m\u00b3"),
                QStringLiteral("Rendimento medio globale impianto termico (ETAg): 88,0 %"),
                QStringLiteral("Scheda 6. Altre informazioni"),
            };
            if (norma == 5)
                attesiOnLine << QStringLiteral("Domanda di energia per il riscaldamento (Qh To): n.d. kWh/m\u00b2")
                             << QStringLiteral("Domanda energia per acqua calda sanitaria (Qh,w): 3333 kWh anno");
            else
                attesiOnLine << QStringLiteral("Indice di prestazione energetica per il riscaldamento invernale (EPi to): 50,00 kWh/m\u00b2")
                             << QStringLiteral("Indice di prestazione energetica per il riscaldamento invernale (EPi to): n.d. kWh/m\u00b2")
                             << QStringLiteral("Limite normativo regionale impianto termico (D.G.R. 46-11968): 79,1");
            for (const QString& a : attesiOnLine) EXPECT_TRUE(onLine.contains(a)) << a.toStdString();
            for (const char* resto : {"\u00ab", "\u00bb", "BvRptName", "\\'"}) EXPECT_FALSE(onLine.contains(QString::fromUtf8(resto))) << resto;
            if (::testing::Test::HasFailure()) std::cerr << onLine.toStdString() << '\n';
        }
        if (::testing::Test::HasFailure()) std::cerr << relazione.toStdString() << "\n----\n" << attestato.toStdString() << '\n';
    }
}

// The heading of the checks, read back as laid out on the page: one space between its words,
// for the building (one plant) and for a zone, under every rule, never the blank of the
// template beside the one the value brings.
TEST_F(RelazionePiemonte, HeadingOfTheChecksReadsWithOneSpace) {
    if (!test::StrumentiPdf().Pronti()) GTEST_SKIP() << "soffice or poppler not installed";
    const QString cartella = p->dir.filePath(QStringLiteral("intestazioni"));
    QDir().mkpath(cartella);
    p->app.AutoOpenWord = QStringLiteral("N");
    struct Caso {
        int norma;
        int rendimentiPer;
        const char* nome;
        const char* riga;
    };
    const Caso casi[] = {
        {5, 0, "Edificio5", "2. VERIFICHE DELL'EDIFICIO (Villa Rossi)"},
        {3, 0, "Edificio3", "2. VERIFICHE DELL'EDIFICIO (Villa Rossi)"},
        {7, 1, "Zone7", "2. VERIFICHE DELLA ZONA : Uffici"},
    };
    QStringList documenti;
    for (const Caso& c : casi) {
        Esegui(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=%1, EDIFICIO_DESCR='Villa Rossi'").arg(c.rendimentiPer).toUtf8().constData());
        Norma(c.norma);
        p->ui.scegliFile(QDir(cartella).filePath(QString::fromLatin1(c.nome)));
        ASSERT_EQ(RtfRelaz_Piem(*sessione), QString()) << c.nome;
        documenti << QDir(cartella).filePath(QString::fromLatin1(c.nome) + QStringLiteral(".rtf"));
    }
    ASSERT_EQ(test::ConvertiInPdf(documenti, cartella), QString());
    for (const Caso& c : casi) {
        QProcess testo;
        testo.start(test::StrumentiPdf().pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                    QDir(cartella).filePath(QString::fromLatin1(c.nome) + QStringLiteral(".pdf")),
                                                    QStringLiteral("-")});
        ASSERT_TRUE(testo.waitForFinished(60000));
        const QString letto = QString::fromUtf8(testo.readAllStandardOutput()).replace(QChar(0x2019), QLatin1Char('\''));
        EXPECT_TRUE(letto.contains(QString::fromUtf8(c.riga))) << c.nome << "\n" << letto.left(3000).toStdString();
    }
}
