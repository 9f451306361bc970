// The Emilia-Romagna documents on the verification job grown to three zones, each with its own
// plant, in Bologna: the technical report, the qualification certificate and the energy
// certificate (rule 2) or the on-line data (rule 6); the sequence of templates from the
// document's markers, the documents saved as the user would and read back through LibreOffice
// (text and the class pictures), the class never printed from missing values, the class
// picture's arrow at the band of the class.
#include "common/LetturaPdf.h"
#include "metodo/CodiceImpianto.h"
#include "report/ModelliInstallati.h"
#include "../verify/forms/RegionaliProva.h"
#include "report/rtf/modRtfPublic.h"
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "report/relazione/RaccomandazioniEmilia.h"
#include "report/relazione/RelazioneEmilia.h"
#include "report/relazione/RisolutoreRT.h"
#include "report/relazione/ScalaClassiImmagine.h"
#include "report/relazione/SessioneRelazione.h"
#include "verify/DatiVerifica.h"
#include "verify/RegoleEmilia.h"

#include "platform/db/Dati.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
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

std::optional<OndaTermica> OndaRelazioneEmRom(long) { return OndaTermica{-10, 0.3}; }

class RelazioneEmilia : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The class pictures are drawn with the GUI's fonts.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nome[] = "RelazioneEmiliaTest";
            static char* argv[] = {nome, nullptr};
            applicazioneEmRom = new QGuiApplication(argc, argv);
        }
    }
    static void TearDownTestSuite() {
        delete applicazioneEmRom;
        applicazioneEmRom = nullptr;
    }
    static inline QGuiApplication* applicazioneEmRom = nullptr;

    void Prepara(int norma) {
        QString errore;
        p = LavoroRegionale(norma, errore);
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
        ASSERT_EQ(VarianteZoneCopia(p->Job(), 3), QString());
        Esegui("UPDATE Calcoli SET RENDIMENTI_PER=1");
        Esegui("UPDATE Dati_Comune SET Comune='BOLOGNA', Provincia='BO'");
        Esegui("UPDATE Zone SET DESCRIZIONE='Negozi e attivit\u00e0' WHERE ID_ZONA=3");
        Esegui("UPDATE Calcoli SET EDIFICIO_DESCR='Palazzina L''Olmo'");
        Esegui("UPDATE Rendimenti SET NL_RT_Catasto='Foglio 12 mappale 345' WHERE ID_ZONA=1");
        sessione = std::make_unique<SessioneRelazione>(p->app, rtf);
        sessione->Carica();
        sessione->OndaImpostata = OndaRelazioneEmRom;
    }
    void TearDown() override {
        ReportKill(rtf);
        sessione.reset();
        p.reset();
    }
    void Esegui(const char* sql) { ASSERT_EQ(p->Esegui(QString::fromUtf8(sql)), QString()) << sql; }
    QString Modelli() const { return QDir(p->app.PathArchBV).filePath(CartellaRptRT_R08(sessione->Dati.NormaL)); }

    QByteArray Letto() {
        QFile f(rtf.PercorsoReport);
        QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        ReportKill(rtf);
        return b;
    }
    // The template names of the document's markers, in order; the writer's own fragments (the
    // page breaks between zones, the closing brace) carry the name of the template before them
    // and are left out.
    static QStringList Sequenza(const QByteArray& documento) { return ModelliReport(documento); }

    std::unique_ptr<ProgrammaProva> p;
    ModRtf rtf;
    std::unique_ptr<SessioneRelazione> sessione;
};

} // namespace

// The report: the building's part, one section per zone in the zones' order, the closing part;
// the 2008 references and pumps' closing page under rule 2 only, the list of structures used
// under rule 6 only. Every placeholder resolved.
TEST_F(RelazioneEmilia, ReportSequenceUnderBothRules) {
    for (const int norma : {2, 6}) {
        SCOPED_TRACE(norma);
        Prepara(norma);
        ASSERT_TRUE(ScriviRelazioneEmRom(*sessione, Modelli()));
        const QByteArray documento = Letto();
        ASSERT_TRUE(documento.startsWith("{\\rtf1"));
        EXPECT_FALSE(documento.contains("\\'ab")) << "placeholder left unresolved";
        const QStringList s = Sequenza(documento);
        QStringList testa{"00_IntPiePag", "05_Copertina", "10_InfoGen"};
        for (int i = 0; i < 4; ++i) testa << "15_TitoloProf" << "16_DatiProf";
        testa << "20_Pag2-6" << "25_Gener" << "30_Pag7" << "35_SistReg" << "40_Pag8" << "45_DispReg" << "50_Pag9"
              << "55_Camini" << "60_Pag9-10" << "65_IntPompeVent" << "66_DatiPompeVent";
        if (norma == 2) testa << "68_Pag10";
        testa << "70_TitoloRisCalcoli";
        EXPECT_EQ(s.mid(0, testa.size()), testa);
        const QStringList coda{"89e_FineCalc", "90_DerogheAlleg", "95_TitoloProf", "96_DatiProf", "97_Dichiara", "98_Firma",
                               "99_NoteFinali"};
        EXPECT_EQ(s.mid(s.size() - coda.size()), coda);
        // Three zones, each with its plant: one section each, its blocks once.
        for (const char* n : {"70_TitoloRisCalcoli", "80_Pag12", "89a_FineCalc", "89c_FineCalc", "89cA1_FineCalc",
                              "89cA2_FineCalc", "89cA3_FineCalc", "89d_FineCalc", "89dZ_FineCalc", "89e_FineCalc"})
            EXPECT_EQ(s.count(QString::fromLatin1(n)), 3) << n;
        EXPECT_EQ(s.count(QStringLiteral("76a_Ante2TabPag11")), norma == 2 ? 3 : 0);
        if (norma == 2) {
            EXPECT_EQ(s.count(QStringLiteral("81_VTI")), 0);
        }
        EXPECT_FALSE(s.contains(QStringLiteral("91_AltriAllegati")));
        // The closing blocks of the first zone in their order.
        qsizetype prima = -1;
        for (const char* n : {"89a_FineCalc", "89c_FineCalc", "89cA1_FineCalc", "89cA2_FineCalc", "89cA3_FineCalc",
                              "89d_FineCalc", "89dZ_FineCalc", "89e_FineCalc"}) {
            const qsizetype i = s.indexOf(QString::fromLatin1(n));
            EXPECT_GT(i, prima) << n;
            prima = i;
        }
        TearDown();
    }
    EXPECT_EQ(SuffissoRelazioneEmRom(2), QStringLiteral(" - Relazione tecnica DAL 8-156 EmiliaR"));
    EXPECT_EQ(SuffissoRelazioneEmRom(6), QStringLiteral(" - Relazione tecnica DGR 1362-10 EmiliaR"));
}

// The declaration of the 2010 rule names the certifier of page 10 ("Soggetto certificatore:"
// with title, surname and name of the "NL_CERT" professional); the 2008 declaration has no
// such line. The designers' table before it names the designers only.
TEST_F(RelazioneEmilia, DeclarationNamesTheCertifierUnderRule6) {
    for (const int norma : {2, 6}) {
        SCOPED_TRACE(norma);
        Prepara(norma);
        Esegui("INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome) VALUES ('NL_CERT', 'Ing.', 'Certosini', 'Ada')");
        ASSERT_TRUE(ScriviRelazioneEmRom(*sessione, Modelli()));
        const QByteArray documento = Letto();
        // A template's text stands before its marker.
        const QByteArray fineProf = "{\\*\\BvRptName 96_DatiProf}";
        const qsizetype inizio = documento.lastIndexOf(fineProf);
        const qsizetype fine = documento.indexOf("{\\*\\BvRptName 97_Dichiara}");
        ASSERT_GT(inizio, 0);
        ASSERT_GT(fine, inizio);
        const QByteArray dichiarazione = documento.mid(inizio + fineProf.size(), fine - inizio - fineProf.size());
        EXPECT_EQ(dichiarazione.contains("Soggetto certificatore:"), norma == 6);
        EXPECT_EQ(dichiarazione.contains("Ing.") && dichiarazione.contains("Certosini") && dichiarazione.contains("Ada"),
                  norma == 6);
        EXPECT_FALSE(documento.left(inizio).contains("Certosini"));
        TearDown();
    }
}

// One heating plant for the building and hot water per dwelling ("Rc-Aa"): the report has the
// building's section only, its hot-water block once for each zone that is not E.8 (zone 2 is
// made E.8), the yearly needs once for every zone; after the list of the zones the record holds
// the building's own hot-water values again, never the last zone's.
TEST_F(RelazioneEmilia, HotWaterPerDwellingListsTheZones) {
    Prepara(2);
    if (db::LeggiNumero(p->Job(), QStringLiteral("SELECT COUNT(*) FROM Rendimenti WHERE ID_ZONA=0")) == 0)
        GTEST_SKIP() << "the verification job has no building row";
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0");
    Esegui("UPDATE Zone SET CATEG_DPR412='E.8' WHERE ID_ZONA=2");
    sessione->Carica();
    ASSERT_TRUE(sessione->Dati.ImpiantoCentralizzato);
    ASSERT_EQ(metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(p->Job()).Codice(0)), QStringLiteral("Rc-Aa"));
    ASSERT_TRUE(ScriviRelazioneEmRom(*sessione, Modelli()));
    const DatiVerifica dopo = sessione->Verifica;
    const QByteArray documento = Letto();
    EXPECT_FALSE(documento.contains("\\'ab"));
    const QStringList s = Sequenza(documento);
    EXPECT_EQ(s.count(QStringLiteral("70_TitoloRisCalcoli")), 1);
    EXPECT_EQ(s.count(QStringLiteral("89cA2_FineCalc")), 2);
    EXPECT_EQ(s.count(QStringLiteral("89dZ_FineCalc")), 3);
    DatiVerifica edificio;
    EmRom_CaricaVerifiche(0, sessione->Dati.ZONA_CLIMATICA, sessione->Dati.GRADI_GIORNO, metodo::CodiceImpianto::RcMenoAa, 0, 2,
                          p->Job(), &p->app.Config, OndaRelazioneEmRom, edificio, nullptr, risultati::LeggiLavoroCalcolato(p->Job()));
    EXPECT_EQ(dopo.ID_ZONA, 0);
    EXPECT_EQ(dopo.EPacsRegionale, edificio.EPacsRegionale);
    EXPECT_EQ(dopo.EPacsLimA, edificio.EPacsLimA);
    EXPECT_EQ(dopo.EPacsLimB, edificio.EPacsLimB);
}

// The certificates of a range: the document head once, one block per zone loaded before its
// first template, the thousandths paragraph for zones, a page break between zones only, the
// document closed by the writer; the report record's category as it was.
TEST_F(RelazioneEmilia, CertificateSequencesForARange) {
    struct Caso {
        int norma;
        bool certificazione;
        const char* testa;
        const char* primo;
        const char* millesimi;
    };
    const Caso casi[] = {{2, false, "Q00_IntPiePag", "Q05_Copertina", "Q32_ParH-Mill"},
                         {6, false, "Q00_IntPiePag", "Q05_Copertina", "Q32_ParH-Mill"},
                         {2, true, "C00_IntPiePag", "C05_Copertina", "C32_ParG-Mill"},
                         {6, true, "O00_Head", "O05_Zona", ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.norma) + (c.certificazione ? " cert" : " qual"));
        Prepara(c.norma);
        const QString categoria = sessione->Dati.CATEG_DPR412;
        const bool scritto = c.certificazione ? ScriviCertificazioneEmRom(*sessione, Modelli(), 1, 3)
                                              : ScriviQualificazioneEmRom(*sessione, Modelli(), 1, 3);
        ASSERT_TRUE(scritto);
        EXPECT_EQ(sessione->Dati.CATEG_DPR412, categoria);
        const QByteArray documento = Letto();
        ASSERT_TRUE(documento.startsWith("{\\rtf1"));
        EXPECT_FALSE(documento.contains("\\'ab")) << "placeholder left unresolved";
        const QStringList s = Sequenza(documento);
        ASSERT_FALSE(s.isEmpty());
        EXPECT_EQ(s.first(), QString::fromLatin1(c.testa));
        EXPECT_EQ(s.at(1), QString::fromLatin1(c.primo));
        EXPECT_EQ(s.count(QString::fromLatin1(c.primo)), 3);
        if (*c.millesimi) {
            EXPECT_EQ(s.count(QString::fromLatin1(c.millesimi)), 3);
        }
        EXPECT_EQ(documento.count("\\pard\\page\\par\r\n{\\*\\BvRptName"), 2);
        EXPECT_EQ(s.count(QStringLiteral("Q60_ClsPrest")), !c.certificazione && c.norma == 2 ? 3 : 0);
        EXPECT_EQ(s.count(QStringLiteral("Q77_Int2TabPag11")), !c.certificazione && c.norma == 6 ? 3 : 0);
        TearDown();
    }
    EXPECT_EQ(SuffissoQualificazioneEmRom(2), QStringLiteral(" - Att_Qualificazione EmiliaR"));
    EXPECT_EQ(SuffissoQualificazioneEmRom(6), QStringLiteral(" - 2010-Att_Qualificazione EmiliaR"));
    EXPECT_EQ(SuffissoCertificazioneEmRom(2), QStringLiteral(" - Att_Certificazione EmiliaR"));
    EXPECT_EQ(SuffissoCertificazioneEmRom(6), QStringLiteral(" - OnLine EmiliaR"));
}

// The table of the moisture check and surface mass, in the report and in the qualification
// certificate under both rules: every structure's row has its value, limit and verdict (under
// rule 6 the mass and Yie of the mass table, with their limits), none left empty; the
// global-efficiency limit of section 6 b) and of the certificate's section F is the number the
// summary of the checks prints, whether or not the intervention requires the check; the
// certificate's cover names the building once and the zone under it.
TEST_F(RelazioneEmilia, EveryRowAndLimitFilled) {
    const auto celle = [](const QString& riga) {
        // The cells' ends (\cell), not their borders (\cellx).
        QStringList c = riga.split(QRegularExpression(QStringLiteral("\\\\cell(?!x)")));
        c.removeLast();  // what follows the last cell: the row's end
        for (QString& x : c) x = x.mid(x.lastIndexOf(QLatin1Char('\\')) + 1).section(QLatin1Char(' '), 1).trimmed();
        return c;
    };
    for (const int norma : {2, 6}) {
        SCOPED_TRACE(norma);
        Prepara(norma);
        // Check 6 not required by zone 1's intervention (new building of the 2010 rule), required
        // by zone 2's (boiler replacement).
        Esegui("UPDATE Rendimenti SET NL_Appl=1 WHERE ID_ZONA=1");
        Esegui("UPDATE Rendimenti SET NL_Appl=13 WHERE ID_ZONA=2");
        ASSERT_TRUE(ScriviRelazioneEmRom(*sessione, Modelli()));
        const QByteArray relazione = Letto();
        ASSERT_TRUE(ScriviQualificazioneEmRom(*sessione, Modelli(), 1, 3));
        const QByteArray qualificazione = Letto();
        for (const bool certificato : {false, true}) {
            const QByteArray& documento = certificato ? qualificazione : relazione;
            // The 2008 qualification certificate has the summer class table in its place.
            const bool tabella = !certificato || norma == 6;
            int righe = 0;
            for (const BloccoReport& b : BlocchiReport(documento)) {
                if (!b.modello.endsWith(QLatin1String("78_Dati2TabPag11"))) continue;
                for (const QString& riga : b.testo.split(QStringLiteral("\\row"))) {
                    if (!riga.contains(QLatin1String("\\cell"))) continue;
                    ++righe;
                    const QStringList c = celle(riga + QStringLiteral("\\row"));
                    ASSERT_EQ(c.size(), norma == 2 ? 7 : 9) << riga.toStdString();
                    for (qsizetype i = 4; i < c.size(); ++i) EXPECT_FALSE(c[i].isEmpty()) << i << ' ' << riga.toStdString();
                }
            }
            EXPECT_EQ(righe > 0, tabella);
            EXPECT_FALSE(documento.contains("valore limite NR*")) << "limit replaced by NR*";
        }
        // The summary's row 6 limit and section b)'s, zone by zone.
        const QList<BloccoReport> blocchi = BlocchiReport(relazione);
        QStringList sezioneB, riepilogo;
        const QRegularExpression limiteB(QStringLiteral("valore limite ?([^ ]+) %"));
        for (const BloccoReport& b : blocchi) {
            if (b.modello == QLatin1String("89a_FineCalc")) {
                const QRegularExpressionMatch m = limiteB.match(b.testo);
                ASSERT_TRUE(m.hasMatch()) << b.testo.toStdString();
                sezioneB << m.captured(1);
            }
            if (b.modello == QLatin1String("89cA1_FineCalc")) {
                const QString r6 = b.testo.section(QStringLiteral("\\row"), 6, 6);
                riepilogo << celle(r6).value(2).section(QLatin1Char(' '), 0, 0);
            }
        }
        ASSERT_EQ(sezioneB.size(), 3);
        EXPECT_EQ(sezioneB, riepilogo);
        // The cover: the building, then the zone.
        for (const BloccoReport& b : BlocchiReport(qualificazione)) {
            if (b.modello != QLatin1String("Q05_Copertina")) continue;
            EXPECT_EQ(b.testo.count(QStringLiteral("Palazzina L")), 1) << b.testo.toStdString();
            EXPECT_FALSE(b.testo.contains(QStringLiteral("DELL'EDIFICIO (")));
            EXPECT_TRUE(b.testo.contains(QStringLiteral("Zona: "))) << b.testo.toStdString();
        }
        TearDown();
    }
}

// Every template the writers can ask for is installed in both folders: ASCII RTF whose
// placeholders the resolver knows (or name a field of the row they are read from), the
// openers opening the document, the report's last template closing it, every other one
// balanced.
TEST_F(RelazioneEmilia, InstalledTemplatesOfBothRules) {
    Prepara(2);
    const QStringList nomi{
        "00_IntPiePag", "05_Copertina", "10_InfoGen", "15_TitoloProf", "16_DatiProf", "20_Pag2-6", "25_Gener", "30_Pag7",
        "35_SistReg", "40_Pag8", "45_DispReg", "50_Pag9", "55_Camini", "60_Pag9-10", "65_IntPompeVent", "66_DatiPompeVent",
        "68_Pag10", "70_TitoloRisCalcoli", "75_Int1TabPag11", "76_Dati1TabPag11", "76a_Ante2TabPag11", "77_Int2TabPag11",
        "78_Dati2TabPag11", "80_Pag12", "81_VTI", "85_IntRicambi", "86_DatiRicambi", "87_IntPortate", "88_DatiPortate",
        "89a_FineCalc", "89b_FineCalc", "89c_FineCalc", "89cA1_FineCalc", "89cA2_FineCalc", "89cA3_FineCalc", "89d_FineCalc",
        "89dZ_FineCalc", "89e_FineCalc", "90_DerogheAlleg", "91_AltriAllegati", "95_TitoloProf", "96_DatiProf", "97_Dichiara",
        "98_Firma", "99_NoteFinali", "Q00_IntPiePag", "Q05_Copertina", "Q15_TitoloProf", "Q16_DatiProf", "Q20_Costrutt",
        "Q30_ParD-H", "Q32_ParH-Mill", "Q34_ParH-I", "Q75_Int1TabPag11", "Q76_Dati1TabPag11", "Q77_NotaTabPag11",
        "Q50_NotaTrasm", "Q60_ClsPrest", "Q77_Int2TabPag11", "Q78_Dati2TabPag11", "Q60_Estivo", "Q62_NRicambi", "Q64_IntAria",
        "Q66_PRicambi", "Q70_ParJ-X", "Q80_TitoloProf", "Q82_DatiProf", "Q84_DatiFirmaProf", "Q90_ParY-Z", "Q95_ParAA",
        "C00_IntPiePag", "C05_Copertina", "C15_TitoloProf", "C16_DatiProf", "C20_ParD", "C30_ParE-G", "C32_ParG-Mill",
        "C34_ParG-K", "C36_DatiFirmaProf", "C40_AllegIniz", "C50_AllegFine", "O00_Head", "O05_Zona", "O01_Scheda",
        "O10_ValS", "O20_ValM"};
    const QStringList apertura{"00_IntPiePag", "Q00_IntPiePag", "C00_IntPiePag", "O00_Head"};
    for (const int norma : {2, 6}) {
        for (const QString& nome : nomi) {
            SCOPED_TRACE((QString::number(norma) + QLatin1Char(' ') + nome).toStdString());
            QFile f(QDir(p->app.PathArchBV).filePath(CartellaRptRT_R08(norma) + QLatin1Char('/') + nome + QStringLiteral(".rpt")));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray b = f.readAll();
            for (const char c : b) ASSERT_LT(static_cast<unsigned char>(c), 128);
            EXPECT_FALSE(b.contains("\n@") || b.startsWith("@"));
            EXPECT_EQ(SegnapostiSconosciuti(p->Job(), b), QStringList());
            const int livello = SaldoGruppi(b);
            EXPECT_EQ(livello, apertura.contains(nome) ? 1 : nome == QLatin1String("99_NoteFinali") ? -1 : 0);
        }
    }
}

// A range without zones writes nothing and says so; the default range is every zone.
TEST_F(RelazioneEmilia, EmptyRangeHasNothingToPrint) {
    Prepara(2);
    p->ui.pulisci();
    EXPECT_FALSE(ScriviCertificazioneEmRom(*sessione, Modelli(), 7, 9));
    EXPECT_FALSE(ScriviQualificazioneEmRom(*sessione, Modelli(), 7, 9));
    EXPECT_EQ(p->ui.messaggi().count(QStringLiteral("Niente da stampare.")), 2);
    // The range the chooser proposes: every zone of the job.
    const IntervalloZoneEmRom intervallo = IntervalloZone(p->Job());
    EXPECT_EQ(intervallo.primo, std::optional<int>(1));
    EXPECT_EQ(intervallo.ultimo, std::optional<int>(3));
}

// The class picture: the arrow's body dark at the band of the class ("C", the fourth band) and
// nowhere else; a class not known draws no arrow at any band.
TEST_F(RelazioneEmilia, ClassPictureArrowAtItsBand) {
    const auto corpo = [](int i) {
        const QRectF r = FrecciaScalaClassi(i, 8).boundingRect();
        return QPoint(static_cast<int>(r.right()) - 3, static_cast<int>(r.top()) + 2);
    };
    const auto scuro = [](QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; };
    const QImage conClasse = ImmagineClasseEmRom(QStringLiteral("C"), 85.3, false);
    const QImage senza = ImmagineClasseEmRom(std::nullopt, std::nullopt, false);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scuro(conClasse.pixel(corpo(i))), i == 3);
        EXPECT_FALSE(scuro(senza.pixel(corpo(i))));
    }
}

// Every document of both rules saved as the user would and read back through LibreOffice (one
// conversion for the six): the regional references, the zones, the class of zones 1 and 2 with
// its picture, and zone 3, whose heating need was never computed, with the class "n.d." and
// the reason, never a class.
TEST_F(RelazioneEmilia, DocumentsReadBackThroughLibreOffice) {
    if (!test::StrumentiPdf().Pronti()) GTEST_SKIP() << "LibreOffice or poppler not installed";
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QStringList tipi{QStringLiteral("Relazione"), QStringLiteral("Qualificazione"), QStringLiteral("Certificato")};
    QStringList documenti;
    QHash<int, bool> pompeDiCalore;
    for (const int norma : {2, 6}) {
        SCOPED_TRACE(norma);
        Prepara(norma);
        Esegui("UPDATE Rendimenti SET QSTOT_CCR=NULL WHERE ID_ZONA=3");
        // A recommendation of zone 1 (entered on the 2010 page; the 2008 page has none).
        Esegui("INSERT INTO RT_Raccom (ID_ZONA, Tipo, Descr, Energia, TempoRit) VALUES (1, 0, 'Sostituzione dei serramenti', 12.5, 9)");
        sessione->Carica();
        p->app.AutoOpenWord = QStringLiteral("N");
        pompeDiCalore[norma] = db::LeggiNumero(p->Job(), QStringLiteral("SELECT COUNT(*) FROM Rendimenti WHERE GEN_SCELTO=3")) > 0;
        for (const QString& t : tipi) p->ui.scegliFile(cartella.filePath(t + QString::number(norma)));
        RtfRelaz_EmRom(*sessione);
        RtfAttQual_EmRom(*sessione, 1, 3);
        RtfAttCert_EmRom(*sessione, 1, 3);
        for (const QString& t : tipi) {
            const QString d = cartella.filePath(t + QString::number(norma) + QStringLiteral(".rtf"));
            ASSERT_TRUE(QFile::exists(d)) << t.toStdString() << p->ui.messaggi().join(QLatin1Char('\n')).toStdString();
            documenti << d;
        }
        TearDown();
    }
    ASSERT_EQ(test::ConvertiInPdf(documenti, cartella.path()), QString());
    for (const int norma : {2, 6}) {
        SCOPED_TRACE(norma);
        QHash<QString, QString> testi;
        QHash<QString, int> immagini;
        for (const QString& t : tipi) {
            const QString pdf = cartella.filePath(t + QString::number(norma) + QStringLiteral(".pdf"));
            testi[t] = test::TestoPdf(pdf);
            immagini[t] = test::ImmaginiPdf(pdf);
        }
        const QString& rel = testi[QStringLiteral("Relazione")];
        const QString& qual = testi[QStringLiteral("Qualificazione")];
        const QString& cert = testi[QStringLiteral("Certificato")];
        // The report: the deliberation(s), the sections, the three zones, the summary of checks.
        for (const char* a : {"RELAZIONE TECNICA", "Deliberazione dell'Assemblea legislativa 4 marzo 2008, n. 156",
                              "1. INFORMAZIONI GENERALI Comune di BOLOGNA Provincia BO", "Negozi e attivit\u00e0",
                              "Riepilogo delle verifiche prescritte", "9. DICHIARAZIONE DI RISPONDENZA"})
            EXPECT_TRUE(rel.contains(QString::fromUtf8(a))) << a;
        EXPECT_EQ(rel.count(QStringLiteral("6. PRINCIPALI RISULTATI DEI CALCOLI")), 3);
        // Page 1's field: the building the job describes; the intervention on a line of its own.
        EXPECT_TRUE(rel.contains(QStringLiteral("Progetto per la realizzazione di: Palazzina L"))) << "building";
        EXPECT_TRUE(rel.contains(QStringLiteral("Tipo di intervento:"))) << "intervention";
        // The sections of a zone's results, each under the letter the regional window gives it
        // (hot water "e)", as on page 10), the summary under c).
        {
            const qsizetype c = rel.indexOf(QStringLiteral("c) Fabbisogno di energia primaria per la climatizzazione invernale"));
            const qsizetype r = rel.indexOf(QStringLiteral("Riepilogo delle verifiche prescritte"), c);
            const qsizetype e = rel.indexOf(QStringLiteral("e) Fabbisogno di energia primaria per la produzione di acqua calda sanitaria"), r);
            const qsizetype d = rel.indexOf(QStringLiteral("d) Fabbisogni annui per il riscaldamento"), e);
            EXPECT_TRUE(c >= 0 && r > c && e > r && d > e) << c << ' ' << r << ' ' << e << ' ' << d;
        }
        // The summary leaves out the generator rows the regional window hides: a plant
        // without a heat pump has no heat-pump efficiency row.
        if (!pompeDiCalore[norma]) {
            EXPECT_FALSE(rel.contains(QStringLiteral("Rendimento utile - Pompe di calore")));
        }
        // Every table of structures numbers its rows from 1.
        {
            const QRegularExpression zero(QStringLiteral("^0 [A-Z]\\d+ ")), uno(QStringLiteral("^1 [A-Z]\\d+ "));
            const QStringList righe =
                test::RigheImpaginatePdf(cartella.filePath(QStringLiteral("Relazione") + QString::number(norma) + QStringLiteral(".pdf")));
            EXPECT_TRUE(righe.filter(zero).isEmpty()) << righe.filter(zero).join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(righe.filter(uno).isEmpty());
        }
        EXPECT_EQ(rel.contains(QStringLiteral("20 settembre 2010, n. 1362")), norma == 6);
        EXPECT_EQ(rel.contains(QStringLiteral("Sistemi di schermatura: n.")), norma == 2);
        EXPECT_EQ(immagini[QStringLiteral("Relazione")], 0);
        // The qualification certificate: one block per zone, each with its class picture; zone 3
        // with no class and the reason.
        EXPECT_EQ(qual.count(QStringLiteral("ATTESTATO DI QUALIFICAZIONE ENERGETICA")), 3);
        EXPECT_TRUE(qual.contains(QStringLiteral("Foglio 12 mappale 345")));
        EXPECT_EQ(qual.count(QStringLiteral("Classe energetica (DAL 156/2008, allegato 9): n.d.")), 1);
        EXPECT_TRUE(qual.contains(QStringLiteral("Classe energetica non determinabile: manca il fabbisogno di energia primaria "
                                                 "per il riscaldamento")));
        EXPECT_EQ(immagini[QStringLiteral("Qualificazione")], 3);
        // Every global-efficiency limit printed as a number (section 6 b), the certificate's F);
        // the cover names the building once, the zone under it.
        for (const QString* t : {&rel, &qual}) EXPECT_FALSE(t->contains(QStringLiteral("valore limite NR*")));
        EXPECT_FALSE(qual.contains(QStringLiteral("DELL'EDIFICIO (")));
        EXPECT_EQ(qual.count(QStringLiteral("Zona: ")), 3);
        // Under 2010 the improvements the page collects for this certificate are printed in it.
        EXPECT_EQ(qual.count(QStringLiteral("Indicazione dei potenziali interventi di miglioramento")), norma == 6 ? 3 : 0);
        EXPECT_EQ(qual.count(QStringLiteral("Sostituzione dei serramenti, energia primaria risparmiata = 12,5 kWh/m\u00b2, "
                                            "tempo di ritorno = 9 anni.")),
                  norma == 6 ? 1 : 0);
        // The energy certificate (rule 2) or the on-line data (rule 6), with the same classes.
        EXPECT_EQ(cert.count(QStringLiteral("ATTESTATO DI CERTIFICAZIONE ENERGETICA")), norma == 2 ? 3 : 0);
        EXPECT_EQ(cert.count(QStringLiteral("DATI PER LA COMPILAZIONE ON LINE")), norma == 6 ? 3 : 0);
        EXPECT_EQ(cert.count(QStringLiteral("Classe energetica non determinabile")), 1);
        EXPECT_EQ(immagini[QStringLiteral("Certificato")], 3);
        for (const QString& t : {rel, qual, cert})
            for (const char* resto : {"\u00ab", "\u00bb", "BvRptName", "\\'"}) EXPECT_FALSE(t.contains(QString::fromUtf8(resto))) << resto;
        if (::testing::Test::HasFailure()) std::cerr << rel.toStdString() << "\n" << qual.toStdString() << '\n' << cert.toStdString() << '\n';
    }
}
