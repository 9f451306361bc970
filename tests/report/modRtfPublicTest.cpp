// Templates, placeholders, the report file and the saving of the finished document.

#include "report/RtfFixture.h"

#include "common/SolaLettura.h"
#include "platform/files/File.h"

#include <QDirIterator>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace bv::test {
namespace {

// Link source name passed to ReportInit and used as the key of the resolver in rtf.Risolutori;
// test 106 shows that while SorgenteLink is any other name, placeholders become blanks and the
// resolver is not asked.
const QString kRt = QStringLiteral("RT");

// ---------------------------------------------------------------- placeholders

class RtfCicloLinkTest : public RtfTest {
protected:
    // Each test starts with a report set up on a scratch folder and a resolver that logs every
    // name it is asked for in chiesti, in order. It answers fixed values for the names below and
    // "<name>" for any other name, so the output shows which name reached it.
    void SetUp() override {
        RtfTest::SetUp();
        ReportInit(rtf, cartella.path(), kRt);
        // nome and formatta arrive by reference; test 72 shows that setting formatta to false
        // marks the value as finished RTF, and that the flag is left in rtf.FormattaValore.
        rtf.Risolutori.insert(kRt, [this](QString& nome, bool& formatta) -> QString {
            chiesti << nome;
            if (nome == QLatin1String("X")) return QStringLiteral("x");
            if (nome == QStringLiteral("Citt\u00e0")) return QStringLiteral("Forl\u00ec");
            // A value that spells out the opening and closing marks as plain text, used to show
            // that an inserted value is not searched again for placeholders.
            if (nome == QLatin1String("Marca")) return QStringLiteral("\\'abY\\'bb");  // the opening mark as text
            if (nome == QLatin1String("GR.Classi")) {
                formatta = false;
                return QStringLiteral("{\\pict\\wmetafile8 0a0b}\\'abY\\'bb l'");
            }
            // Throws a run-time error so the resolver's failure goes through the error dialog,
            // whose scripted answers decide between asking again and leaving a blank.
            if (nome == QLatin1String("Guasto")) throw ErroreRun(err::DivisionePerZero, QStringLiteral("Divisione per zero"));
            // Counts the calls, so a fill that asked again shows a higher number: 1 on the first
            // fill, 2 on the second, and so on.
            if (nome == QLatin1String("Giro")) return QString::number(++giri);
            return QStringLiteral("<") + nome + QStringLiteral(">");
        });
    }
    // Names asked of the resolver, in order; a retried name appears once per attempt.
    QStringList chiesti;
    int giri = 0;
};

TEST_F(RtfCicloLinkTest, ReplacesEachPlaceholderByItsEscapedValue) {
    // The whole placeholder, marks included, becomes a space followed by the value: A + " x" + B
    // gives "A xB".
    EXPECT_EQ(RtfCicloLink(rtf, "A\\'abX\\'bbB", false), QByteArray("A xB"));
    // Placeholders that touch each other, or are split by other text, are each replaced with their
    // own leading space: " x", " <Y>", "|", " <Z>".
    EXPECT_EQ(RtfCicloLink(rtf, "\\'abX\\'bb\\'abY\\'bb|\\'abZ\\'bb", false), QByteArray(" x <Y>| <Z>"));
    // X is asked again for the second call, so no answer is kept between calls.
    EXPECT_EQ(chiesti, QStringList({"X", "X", "Y", "Z"}));
}

// A template filled again and again asks the resolver every time; a text changed after it was
// filled, in its own buffer or in memory it does not own, is filled as it is now.
TEST_F(RtfCicloLinkTest, ATextFilledAgainIsAskedAgainAndAChangedTextIsReadAsItIsNow) {
    QByteArray modello("A\\'abX\\'bbB\\'abGiro\\'bb");
    EXPECT_EQ(RtfCicloLink(rtf, modello, false), QByteArray("A xB 1"));
    EXPECT_EQ(RtfCicloLink(rtf, modello, false), QByteArray("A xB 2"));
    // The template is changed in place after two fills; the third fill reads Z, so nothing from
    // the earlier text is reused.
    modello.replace("X", "Z");
    EXPECT_EQ(RtfCicloLink(rtf, modello, false), QByteArray("A <Z>B 3"));
    char memoria[] = "\\'abX\\'bb|\\'abGiro\\'bb";
    // fromRawData wraps memoria without copying it, and sizeof minus one leaves out the
    // terminating NUL, so esterno sees any later write to the array.
    const QByteArray esterno = QByteArray::fromRawData(memoria, static_cast<qsizetype>(sizeof memoria - 1));
    EXPECT_EQ(RtfCicloLink(rtf, esterno, false), QByteArray(" x| 4"));
    // Index 4 is the first character after the four-character opening mark, so the placeholder
    // name changes from X to W in memory that esterno does not own.
    memoria[4] = 'W';
    EXPECT_EQ(RtfCicloLink(rtf, esterno, false), QByteArray(" <W>| 5"));
    // Ten names, two per fill across five fills, with Giro asked each time.
    EXPECT_EQ(chiesti, QStringList({"X", "Giro", "X", "Giro", "Z", "Giro", "X", "Giro", "W", "Giro"}));
}

TEST_F(RtfCicloLinkTest, NameIsDecodedFromTheCodePage) {
    // The byte e0 in the name is decoded from the code page before the resolver sees it. A
    // formatted value's non-ASCII characters go out as upper-case hex escapes, so the ì in Forlì
    // is written as \'EC.
    EXPECT_EQ(RtfCicloLink(rtf, "\\'abCitt\xe0\\'bb", false), QByteArray(" Forl\\'EC"));
    EXPECT_EQ(chiesti, QStringList({QStringLiteral("Citt\u00e0")}));
}

TEST_F(RtfCicloLinkTest, FinishedRtfOfTheResolverIsInsertedAsGiven) {
    // With formatta set to false, the value goes in with no leading space and no escaping: its
    // backslashes, its marks and the apostrophe stay as they are, between the brackets.
    EXPECT_EQ(RtfCicloLink(rtf, "[\\'abGR.Classi\\'bb]", false), QByteArray("[{\\pict\\wmetafile8 0a0b}\\'abY\\'bb l']"));
    // The opening mark inside the inserted RTF was not taken for a placeholder.
    EXPECT_EQ(chiesti, QStringList({"GR.Classi"}));
    // The resolver's last formatta answer stays in rtf after the call.
    EXPECT_TRUE(rtf.FormattaValore == false);
}

TEST_F(RtfCicloLinkTest, InsertedValueIsNeverScannedAgain) {
    // A text value holding the four characters of the opening mark comes out escaped (its
    // backslash doubled), and the scan goes on after it.
    EXPECT_EQ(RtfCicloLink(rtf, "\\'abMarca\\'bb-\\'abX\\'bb", false), QByteArray(" \\\\\\rquote abY\\\\\\rquote bb- x"));
    // Only Marca and X are asked; scanning went on after the inserted value, not through it.
    EXPECT_EQ(chiesti, QStringList({"Marca", "X"}));
}

TEST_F(RtfCicloLinkTest, ClearReplacesEveryPlaceholderWithoutAskingTheResolver) {
    // With the clear flag set, each placeholder becomes a single space and the resolver is not
    // called. This holds even for a name that would return finished RTF.
    EXPECT_EQ(RtfCicloLink(rtf, "\\cell\\'abX\\'bb\\cell\\'abGR.Classi\\'bb\\row", true), QByteArray("\\cell \\cell \\row"));
    EXPECT_TRUE(chiesti.isEmpty());
}

TEST_F(RtfCicloLinkTest, TextWithoutPlaceholdersIsReturnedUnchanged) {
    // No placeholder in any of these: the empty text, an opening mark in upper-case hex (the match
    // is case-sensitive), a lone closing mark, and an opening mark broken by a space.
    const QByteArray testi[] = {
        "",
        "{\\rtf1\\ansi\\ansicpg1252 Propriet\xe0 \\'e0 \\'AB minuscolo\\'bb}",
        "solo chiusura \\'bb e apertura spezzata \\'a b",
    };
    for (const auto& t : testi) EXPECT_EQ(RtfCicloLink(rtf, t, false), t);
    EXPECT_TRUE(chiesti.isEmpty());
}

TEST_F(RtfCicloLinkTest, OpeningMarkWithoutClosingLeavesTheRestUnchanged) {
    // The first placeholder is filled; an opening mark with no closing one after it leaves
    // everything from that mark on exactly as it was.
    EXPECT_EQ(RtfCicloLink(rtf, "A\\'abX\\'bbB\\'abresto {\\b grassetto}", false), QByteArray("A xB\\'abresto {\\b grassetto}"));
    EXPECT_EQ(chiesti, QStringList({"X"}));
}

TEST_F(RtfCicloLinkTest, OtherLinkSourceGivesABlankAndAFailingResolverGoesToTheErrorDialog) {
    // With a different link source the placeholder becomes a blank without asking the resolver;
    // the list checked in the last step of this test holds no X from this call.
    rtf.SorgenteLink = QStringLiteral("ALTRO");
    EXPECT_EQ(RtfCicloLink(rtf, "A\\'abX\\'bbB", false), QByteArray("A B"));
    rtf.SorgenteLink = kRt;

    // Answers to the two error dialogs, in order: retry asks the resolver again and so records
    // Guasto a second time; ignore then leaves a blank and the scan goes on to X.
    ui.rispondiErrore(ui::Riprova);
    ui.rispondiErrore(ui::Ignora);
    EXPECT_EQ(RtfCicloLink(rtf, "A\\'abGuasto\\'bbB\\'abX\\'bb", false), QByteArray("A B x"));
    const auto errori = ui.eventi(ui::EventoUi::Errore);
    ASSERT_EQ(errori.size(), 2);
    // The dialog names the procedure that failed and carries the error number thrown by the
    // resolver.
    EXPECT_EQ(errori[0].dettaglio, "RtfCicloLink");
    EXPECT_EQ(errori[0].numero, err::DivisionePerZero);
    EXPECT_EQ(chiesti, QStringList({"Guasto", "Guasto", "X"}));
}

// ---------------------------------------------------------------- templates and the report file

class ReportTest : public RtfTest {};

TEST_F(ReportTest, NewReportReservesATemporaryFileInTheProgramFolder) {
    ReportInit(rtf, cartella.path(), kRt);
    // ReportNew reserves an RPT….tmp file in the program's temp folder, and the report counts as
    // empty until content is appended.
    ASSERT_TRUE(ReportNew(rtf));
    const QFileInfo info(rtf.PercorsoReport);
    EXPECT_TRUE(info.exists());
    EXPECT_TRUE(info.fileName().startsWith("RPT"));
    EXPECT_TRUE(info.fileName().endsWith(".tmp"));
    EXPECT_EQ(info.absolutePath(), QDir(Percorso("temp")).absolutePath());
    EXPECT_TRUE(ReportEmpty(rtf));

    // A new report removes the file of the one before.
    const QString primo = rtf.PercorsoReport;
    // Reserving a new report deletes the previous report's file.
    ASSERT_TRUE(ReportNew(rtf));
    EXPECT_FALSE(QFile::exists(primo));

    // ReportKill deletes the report file and clears the path, leaving the temp folder empty.
    ReportKill(rtf);
    EXPECT_EQ(rtf.PercorsoReport, QString());
    EXPECT_TRUE(QDir(Percorso("temp")).isEmpty());
}

// A print run killed with its report file half written: the next start-up removes that file
// (and what it had beside it), never the report file of a program still running.
TEST_F(ReportTest, StartUpRemovesTheReportFilesOfAKilledRunOnly) {
    const QString temp = Percorso("temp");
    // Pipe through which the child tells the parent the path of its own report file.
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    // Child process: it reserves a report under its own process and keeps it, so the parent can
    // check the sweep while the owner is alive and again after it is killed.
    if (figlio == 0) {
        // The run to be killed: a report under way, its path told to the parent.
        ModRtf suo;
        ReportInit(suo, cartella.path(), kRt);
        // An empty payload if ReportNew fails; read then gets end-of-file and the parent's check
        // on letti fails.
        const QByteArray p = ReportNew(suo) ? QFile::encodeName(suo.PercorsoReport) : QByteArray();
        [[maybe_unused]] const ssize_t n = ::write(tubo[1], p.constData(), static_cast<size_t>(p.size()));
        ::close(tubo[1]);
        // The child blocks here until SIGKILL, so its process stays alive during the first sweep.
        for (;;) ::pause();
    }
    ::close(tubo[1]);
    char buf[4096];
    // The parent's write end is already closed, so read returns once the child has written and
    // closed its end.
    const ssize_t letti = ::read(tubo[0], buf, sizeof buf);
    ::close(tubo[0]);
    ASSERT_GT(letti, 0);
    const QString delFiglio = QFile::decodeName(QByteArray(buf, static_cast<qsizetype>(letti)));
    ASSERT_TRUE(QFile::exists(delFiglio));
    ReportInit(rtf, cartella.path(), kRt);
    ASSERT_TRUE(ReportNew(rtf));
    // Not report files of this program: left alone.
    for (const char* altro : {"RPTnote.tmp", "RPT12.txt", "Casa.E01.tmp"}) {
        QFile f(QDir(temp).filePath(QString::fromLatin1(altro)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // Both runs alive: nothing is removed.
    EXPECT_EQ(files::EliminaTemporaneiNonPosseduti(temp, QStringLiteral("RPT")), 0);
    EXPECT_TRUE(QFile::exists(delFiglio));

    ::kill(figlio, SIGKILL);
    ::waitpid(figlio, nullptr, 0);
    {
        // A file named after the child's report plus .tmp, created after the kill, to show that
        // files beside an orphaned report go with it.
        QFile accanto(delFiglio + QStringLiteral(".tmp"));
        ASSERT_TRUE(accanto.open(QIODevice::WriteOnly));
    }
    // 2 counts the child's report and the file beside it; the parent's report, owned by a live
    // process, stays.
    EXPECT_EQ(files::EliminaTemporaneiNonPosseduti(temp, QStringLiteral("RPT")), 2);
    EXPECT_FALSE(QFile::exists(delFiglio));
    EXPECT_FALSE(QFile::exists(delFiglio + QStringLiteral(".tmp")));
    EXPECT_TRUE(QFile::exists(rtf.PercorsoReport));
    for (const char* altro : {"RPTnote.tmp", "RPT12.txt", "Casa.E01.tmp"})
        EXPECT_TRUE(QFile::exists(QDir(temp).filePath(QString::fromLatin1(altro)))) << altro;
    ReportKill(rtf);
}

TEST_F(ReportTest, AppendWritesTextMarkerAndEmptyLineAndOnlyContentFillsTheReport) {
    Scrivi("modelli/Testa.rpt", "{\\rtf1\\ansi");
    ReportInit(rtf, Percorso("modelli"), kRt);
    ASSERT_TRUE(ReportNew(rtf));

    // An append with the flag false is frame only: it is written but does not make the report
    // non-empty. It carries an empty template name because no template has been read yet.
    ReportAdd(rtf, "{\\rtf1\\ansi", false);      // frame, before any template: no name yet
    EXPECT_TRUE(ReportEmpty(rtf));
    // RtfGetRpt returns the template bytes and makes Testa the current template name for the
    // appends that follow.
    EXPECT_EQ(RtfGetRpt(rtf, "Testa"), QByteArray("{\\rtf1\\ansi"));
    // Empty text does not fill the report even with the content flag set.
    ReportAdd(rtf, "", true);                     // empty text with the flag: still empty
    EXPECT_TRUE(ReportEmpty(rtf));
    ReportAdd(rtf, "Corpo \\'E8", true);
    EXPECT_FALSE(ReportEmpty(rtf));
    ReportAdd(rtf, "}", false);
    EXPECT_FALSE(ReportEmpty(rtf));

    // Four blocks, each tagged with the template current at its append: the first with no name,
    // the rest with Testa.
    EXPECT_EQ(Leggi(rtf.PercorsoReport), Blocco("{\\rtf1\\ansi", "") + Blocco("", "Testa") +
                                               Blocco("Corpo \\'E8", "Testa") + Blocco("}", "Testa"));
}

// Appends from templates that take turns each carry the name of their own template, filled
// in or written as they are.
TEST_F(ReportTest, AppendsOfTemplatesTakingTurnsCarryEachItsOwnName) {
    Scrivi("modelli/Riga.rpt", "R");
    // A name with braces, recorded in the report with the braces escaped as \{ and \}.
    Scrivi("modelli/Testa{1}.rpt", "T");
    ReportInit(rtf, Percorso("modelli"), kRt);
    ASSERT_TRUE(ReportNew(rtf));
    ReportAddRpt(rtf, "Riga", true);
    ReportAddRpt(rtf, "Testa{1}", true);
    // RtfGetRpt on Riga makes Riga current again, so this filled append and the plain x after it
    // both carry Riga and not Testa{1}.
    ReportAdd(rtf, RtfCicloLink(rtf, RtfGetRpt(rtf, "Riga"), false), true);
    ReportAdd(rtf, QByteArray("x"), true);
    ReportAddRpt(rtf, "Testa{1}", true);
    EXPECT_EQ(Leggi(rtf.PercorsoReport), Blocco("R", "Riga") + Blocco("T", "Testa\\{1\\}") + Blocco("R", "Riga") +
                                               Blocco("x", "Riga") + Blocco("T", "Testa\\{1\\}"));
    ReportKill(rtf);
}

TEST_F(ReportTest, FileInUseAsksRetryOrCancelAndCancelDropsTheAppend) {
    ReportInit(rtf, cartella.path(), kRt);
    ASSERT_TRUE(ReportNew(rtf));
    const QString report = rtf.PercorsoReport;
    QFile::remove(report);
    // A folder in place of the report file makes each write fail with error 75, which is asked as
    // a question and not shown in the error dialog.
    QDir().mkpath(report); // a folder where the report should be: error 75

    // Scripted answers: retry fails again and asks a second time, then cancel.
    ui.rispondi(ui::Riprova);
    ui.rispondi(ui::Annulla);
    ReportAdd(rtf, "testo", true);
    const auto domande = ui.eventi(ui::EventoUi::Domanda);
    ASSERT_EQ(domande.size(), 2);
    EXPECT_EQ(domande[0].testo,
              QStringLiteral("Errore 75 (Il file \u00e8 in uso). Chiudere l'applicazione che lo st\u00e0 usando e riprovare"));
    EXPECT_EQ(domande[0].icona, QLatin1Char('x'));
    EXPECT_TRUE(ReportEmpty(rtf));
    // Cancel marks the report as interrupted, and the dropped text does not count as content.
    EXPECT_TRUE(ReportInterrotto(rtf));

    // Cancel stops the report: nothing more is written nor asked, no template is read,
    // and nothing is offered for saving or said to be empty.
    Scrivi("Testa.rpt", "{\\rtf1 testa}");
    // The folder is removed so that any later write would succeed and create the file checked
    // below.
    QDir(report).removeRecursively();
    ui.pulisci();
    // While interrupted, ReportAdd returns false and ReportAddRpt reads no template.
    // RtfSaveAndOpen shows no dialog, says nothing and clears the path.
    EXPECT_FALSE(ReportAdd(rtf, "altro", true));
    ReportAddRpt(rtf, "Testa", true);
    EXPECT_FALSE(QFile::exists(report));
    EXPECT_FALSE(RtfSaveAndOpen(rtf, "C:\\Lavori\\Casa.E01", "E01", " - Prova", true));
    EXPECT_TRUE(ui.eventi().isEmpty());
    EXPECT_EQ(rtf.PercorsoReport, QString());

    // The next report starts afresh.
    ASSERT_TRUE(ReportNew(rtf));
    EXPECT_FALSE(ReportInterrotto(rtf));
    EXPECT_TRUE(ReportAdd(rtf, "testo", true));
    EXPECT_FALSE(ReportEmpty(rtf));
    ReportKill(rtf);
}

TEST_F(ReportTest, OtherAppendErrorsGoToTheErrorDialogAndAnIgnoredAppendIsNoContent) {
    ReportInit(rtf, cartella.path(), kRt);
    ASSERT_TRUE(ReportNew(rtf));
    // A path in a folder that does not exist gives error 76, which goes to the error dialog with
    // the procedure name instead of the retry-or-cancel question.
    rtf.PercorsoReport = Percorso("manca/RPT1.tmp"); // folder missing: error 76

    // Ignore drops this append, so the report stays empty.
    ui.rispondiErrore(ui::Ignora);
    ReportAdd(rtf, "testo", true);
    const auto errori = ui.eventi(ui::EventoUi::Errore);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_EQ(errori[0].dettaglio, "ReportAdd");
    EXPECT_EQ(errori[0].numero, err::PercorsoNonTrovato);
    EXPECT_TRUE(ReportEmpty(rtf));
}

TEST_F(ReportTest, MissingTemplateIsAnnouncedAndTheReportGoesOn) {
    Scrivi("modelli/Corpo.rpt", "{\\b corpo \xe8}");
    int avanzamenti = 0;
    QStringList pannello;
    // The two callbacks are called once per template appended: one counts progress and the other
    // receives the template name for the panel.
    ReportInit(rtf, Percorso("modelli"), kRt, [&] { ++avanzamenti; }, [&](const QString& t) { pannello << t; });
    ASSERT_TRUE(ReportNew(rtf));

    // A missing template shows a message with its full path, still counts as progress and still
    // writes a block with that name. The report then goes on with the next template.
    ReportAddRpt(rtf, "Manca", true);
    ReportAddRpt(rtf, "Corpo", true);

    const auto messaggi = ui.eventi(ui::EventoUi::Messaggio);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].testo, QStringLiteral("Attenzione! Report non trovato\r\n") + Percorso("modelli/Manca.rpt"));
    EXPECT_EQ(messaggi[0].icona, QLatin1Char('x'));
    EXPECT_EQ(avanzamenti, 2);
    EXPECT_EQ(pannello, QStringList({"Manca", "Corpo"}));
    EXPECT_EQ(Leggi(rtf.PercorsoReport), Blocco("", "Manca") + Blocco("{\\b corpo \xe8}", "Corpo"));
    // The report is not empty because of the Corpo content.
    EXPECT_FALSE(ReportEmpty(rtf));
}

TEST_F(ReportTest, TemplateFolderWithBackslashesAndNamesInAnotherCase) {
    // Template bytes with high code-page characters and a CR LF, which must come back unchanged.
    const QByteArray modello = "{\\rtf1\\ansi\\ansicpg1252 \x80\xe0\xff}\r\n";
    Scrivi("Rpt RT/Intestazione.RPT", modello);
    QString cartellaWin = Percorso("Rpt RT");
    cartellaWin.replace('/', '\\');
    // The same folder written with backslashes, with a trailing backslash and with a trailing
    // slash; each finds Intestazione.RPT, whose extension is upper case.
    for (const QString& c : {cartellaWin, cartellaWin + '\\', Percorso("Rpt RT") + '/'}) {
        ReportInit(rtf, c, kRt);
        EXPECT_EQ(RtfGetRpt(rtf, "Intestazione"), modello) << c.toStdString();
        EXPECT_EQ(rtf.ModelloCorrente, "Intestazione");
    }
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio).isEmpty());
}

// ---------------------------------------------------------------- saving

// A user interface that does what the scripted one does and, when the save dialog is shown,
// lets the test act (another program deleting or locking files meanwhile).
class UiConAzione final : public ui::InterfacciaUtente {
public:
    // Installs itself as the application's interface for its own lifetime, and the destructor puts
    // the scripted one back, so the scope of the object bounds the substitution.
    UiConAzione(ui::UiScriptata& base, std::function<void()> azione) : m_base(base), m_azione(std::move(azione)) {
        Applicazione::Corrente()->Interfaccia = this;
    }
    ~UiConAzione() override { Applicazione::Corrente()->Interfaccia = &m_base; }
    void messaggio(const QString& t, QChar i) override { m_base.messaggio(t, i); }
    ui::Risposta domanda(const QString& t, ui::Pulsanti p, QChar i) override { return m_base.domanda(t, p, i); }
    ui::Risposta mostraErrore(int n, const QString& d, const QString& p) override { return m_base.mostraErrore(n, d, p); }
    QString dialogoApri(ui::OpzioniDialogo& o) override { return m_base.dialogoApri(o); }
    // The scripted dialog records the event and gives its planned answer first; the action then
    // runs after the file is chosen and before the caller goes on to copy the report.
    QString dialogoSalva(ui::OpzioniDialogo& o) override {
        const QString r = m_base.dialogoSalva(o);
        m_azione();
        return r;
    }
    QString scegliCartella(const QString& p, const QString& i, QWidget* w) override { return m_base.scegliCartella(p, i, w); }
    void apriGuida(const QString& f, const QString& a) override { m_base.apriGuida(f, a); }
    bool apriDocumento(const QString& p) override { return m_base.apriDocumento(p); }
    void mostraSplash(bool v, const QString& i) override { m_base.mostraSplash(v, i); }

private:
    ui::UiScriptata& m_base;
    std::function<void()> m_azione;
};

class SalvaTest : public RtfTest {
protected:
    // A report with some content, ready to be saved.
    QByteArray PreparaReport() {
        ReportInit(rtf, cartella.path(), kRt);
        EXPECT_TRUE(ReportNew(rtf));
        ReportAdd(rtf, "{\\rtf1\\ansi\\ansicpg1252 Relazione \\'E8}", true);
        return Leggi(rtf.PercorsoReport);
    }
    QString temporaneo() const { return rtf.PercorsoReport; }
    bool CartellaTempVuota() const { return QDir(Percorso("temp")).isEmpty(); }
};

TEST_F(SalvaTest, ProposesTheJobPathWithoutExtensionAndTheSuffix) {
    struct Caso {
        QString lavoro, estensione, suffisso, cartella, nome;
    };
    // The job's folder where it exists; a folder that does not exist here (the Windows paths, a
    // bare name) leaves the chooser in the user's own folder.
    const QString lavori = Percorso("Lavori");
    ASSERT_TRUE(QDir().mkpath(lavori));
    const QString casa = QDir::homePath();
    // Cases: the job's extension is cut only when it ends the name, matched regardless of case. A
    // name without it, such as Nuovo lavoro, is kept whole, and in Villa.bis only the last part is
    // cut. The suffix and .RTF then follow.
    const Caso casi[] = {
        {"C:\\Lavori\\Casa.E01", "E01", " - Strutture Opache", casa, "C:\\Lavori\\Casa - Strutture Opache.RTF"},
        {"C:\\Lavori\\casa.e01", "E01", " - Strutture Opache", casa, "C:\\Lavori\\casa - Strutture Opache.RTF"},
        // a job never saved: the jobs folder and "Nuovo lavoro", nothing cut
        {"C:\\Lavori\\Nuovo lavoro", "E01", " - Relazione tecnica DLgs311", casa,
         "C:\\Lavori\\Nuovo lavoro - Relazione tecnica DLgs311.RTF"},
        {"/home/utente/Lavori/Villa.bis.E01", "E01", " - Attestato", casa, "/home/utente/Lavori/Villa.bis - Attestato.RTF"},
        {lavori + "/Villa.bis.E01", "E01", " - Attestato", lavori, lavori + "/Villa.bis - Attestato.RTF"},
        {"Casa.E01", "E01", "", casa, "Casa.RTF"},
    };
    for (const auto& c : casi) {
        PreparaReport();
        const QString report = temporaneo();
        // An empty answer from the save dialog is a cancel.
        ui.scegliFile(""); // cancel
        EXPECT_FALSE(RtfSaveAndOpen(rtf, c.lavoro, c.estensione, c.suffisso, true));
        const auto dialoghi = ui.eventi(ui::EventoUi::DialogoSalva);
        ASSERT_EQ(dialoghi.size(), 1);
        const ui::OpzioniDialogo& o = dialoghi[0].opzioni;
        EXPECT_EQ(o.nomeFile, c.nome);
        EXPECT_EQ(o.cartella, c.cartella);
        EXPECT_EQ(o.titolo, "Stampa su file RTF");
        EXPECT_EQ(o.estensione, "RTF");
        EXPECT_EQ(o.filtro, "File di stampa (*.rtf)|*.rtf|Tutti i file (*.*)|*.*");
        EXPECT_EQ(o.indiceFiltro, 1);
        // Cancel: the temporary report is gone, nothing else happened.
        EXPECT_FALSE(QFile::exists(report));
        EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio).isEmpty());
        EXPECT_TRUE(ui.eventi(ui::EventoUi::Documento).isEmpty());
        ui.pulisci();
    }
}

TEST_F(SalvaTest, NothingToPrint) {
    struct Caso {
        const char* descrizione;
        std::function<void()> prepara;
    };
    // Four ways of having nothing to print: the full flag forced on over an empty, one-byte or
    // missing file, and a report that got only frame appends.
    const Caso casi[] = {
        {"empty file", [this] { rtf.ReportPieno = true; }},
        {"one byte", [this] {
             rtf.ReportPieno = true;
             // Overwrites the report with a single byte, through the temp folder relative to the
             // fixture root.
             Scrivi(QFileInfo(temporaneo()).fileName().prepend("temp/"), "{");
         }},
        {"file missing", [this] {
             rtf.ReportPieno = true;
             QFile::remove(temporaneo());
         }},
        {"only frame appended", [this] {
             ReportAdd(rtf, "{\\rtf1\\ansi", false);
             ReportAdd(rtf, "}", false);
         }},
    };
    for (const auto& c : casi) {
        ReportInit(rtf, cartella.path(), kRt);
        ASSERT_TRUE(ReportNew(rtf));
        c.prepara();
        EXPECT_FALSE(RtfSaveAndOpen(rtf, Percorso("Casa.E01"), "E01", " - Relazione", false)) << c.descrizione;
        const auto messaggi = ui.eventi(ui::EventoUi::Messaggio);
        ASSERT_EQ(messaggi.size(), 1) << c.descrizione;
        EXPECT_EQ(messaggi[0].testo, "Niente da stampare");
        EXPECT_EQ(messaggi[0].icona, QLatin1Char('x'));
        EXPECT_TRUE(ui.eventi(ui::EventoUi::DialogoSalva).isEmpty()) << c.descrizione;
        // The temporary report is removed even though nothing was saved.
        EXPECT_TRUE(CartellaTempVuota()) << c.descrizione;
        ui.pulisci();
    }
}

TEST_F(SalvaTest, SavesAddsTheExtensionAndTellsWhereTheFileIs) {
    const QByteArray contenuto = PreparaReport();
    // An older, longer file already at the target: the check below shows that none of its tail is
    // left after the save.
    Scrivi("uscita/Relazione.rtf", "vecchio contenuto, piu' lungo del nuovo documento prodotto dal programma ....");
    // The chosen name has no extension; .rtf is added to it.
    ui.scegliFile(Percorso("uscita/Relazione"));

    // Without the open flag the call returns false and only tells where the file is.
    EXPECT_FALSE(RtfSaveAndOpen(rtf, Percorso("Casa.E01"), "E01", " - Relazione", false));

    const QString salvato = Percorso("uscita/Relazione.rtf");
    EXPECT_EQ(Leggi(salvato), contenuto);
    const auto messaggi = ui.eventi(ui::EventoUi::Messaggio);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].testo, QStringLiteral("Generato file RTF!\r\nUtilizzare il programma preferito per stamparlo.\r\n"
                                                "Nome file:\r\n") + salvato);
    EXPECT_EQ(messaggi[0].icona, QLatin1Char('i'));
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Documento).isEmpty());
    EXPECT_TRUE(CartellaTempVuota());
    // Only the target file is in the folder, so no scratch copy is left beside it.
    EXPECT_EQ(QDir(Percorso("uscita")).entryList(QDir::Files | QDir::Hidden), QStringList({"Relazione.rtf"}));
}

TEST_F(SalvaTest, OpensTheSavedFileAndTellsWhereItIsWhenItCannotBeOpened) {
    for (const bool riesce : {true, false}) {
        const QByteArray contenuto = PreparaReport();
        // The scripted opener succeeds or fails; RtfSaveAndOpen returns its result, and on failure
        // one message tells where the file is.
        ui.impostaApriDocumento(riesce);
        ui.scegliFile(Percorso("Casa - Relazione.RTF"));
        EXPECT_EQ(RtfSaveAndOpen(rtf, Percorso("Casa.E01"), "E01", " - Relazione", true), riesce);
        const QString salvato = Percorso("Casa - Relazione.RTF"); // ".RTF" is an rtf extension already
        EXPECT_EQ(Leggi(salvato), contenuto);
        const auto documenti = ui.eventi(ui::EventoUi::Documento);
        ASSERT_EQ(documenti.size(), 1);
        EXPECT_EQ(documenti[0].testo, salvato);
        EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), riesce ? 0 : 1);
        EXPECT_TRUE(CartellaTempVuota());
        ui.pulisci();
    }
}

TEST_F(SalvaTest, ExistingFileSurvivesAFailedSave) {
    PreparaReport();
    const QByteArray vecchio = "{\\rtf1 documento del cliente}";
    const QString bersaglio = Scrivi("uscita/Casa.rtf", vecchio);
    {
        // The report file disappears while the dialog is open: the copy cannot be made.
        UiConAzione conAzione(ui, [this] { QFile::remove(temporaneo()); });
        ui.scegliFile(bersaglio);
        // Retry meets the missing file again, then ignore gives up: two error events in all.
        ui.rispondiErrore(ui::Riprova);
        ui.rispondiErrore(ui::Ignora);
        EXPECT_FALSE(RtfSaveAndOpen(rtf, Percorso("Casa.E01"), "E01", "", true));
    }
    // The user's existing file keeps its old content after the failed save.
    EXPECT_EQ(Leggi(bersaglio), vecchio);
    const auto errori = ui.eventi(ui::EventoUi::Errore);
    ASSERT_EQ(errori.size(), 2);
    EXPECT_EQ(errori[0].dettaglio, "RtfSaveAndOpen");
    EXPECT_EQ(errori[0].numero, err::FileNonTrovato);
    // Nothing announced, nothing opened, no scratch file left beside the user's file.
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio).isEmpty());
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Documento).isEmpty());
    EXPECT_EQ(QDir(Percorso("uscita")).entryList(QDir::Files | QDir::Hidden), QStringList({"Casa.rtf"}));
}

TEST_F(SalvaTest, TargetInUseAsksRetryOrCancel) {
    PreparaReport();
    const QString report = temporaneo();
    // A folder with the chosen file name makes the copy fail with error 75.
    QDir().mkpath(Percorso("uscita/Cartella.rtf")); // a folder with the chosen name: error 75
    ui.scegliFile(Percorso("uscita/Cartella.rtf"));
    // Retry fails again and a second question is asked; cancel ends the save, and the temporary
    // report is still deleted.
    ui.rispondi(ui::Riprova);
    ui.rispondi(ui::Annulla);
    EXPECT_FALSE(RtfSaveAndOpen(rtf, Percorso("Casa.E01"), "E01", "", false));

    const auto domande = ui.eventi(ui::EventoUi::Domanda);
    ASSERT_EQ(domande.size(), 2);
    EXPECT_TRUE(domande[1].testo.startsWith(QStringLiteral("Errore 75 (Il file \u00e8 in uso)")));
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio).isEmpty());
    EXPECT_FALSE(QFile::exists(report));
}

// A read-only folder or medium is no file in use: the user is told so and asked whether to
// choose another folder; Yes shows the dialog again and the report goes where then chosen,
// No saves nothing and tells nothing more.
TEST_F(SalvaTest, ReadOnlyFolderOffersAnother) {
    const QByteArray contenuto = PreparaReport();
    const QString chiusa = Percorso("chiusa");
    const QString aperta = Percorso("aperta");
    ASSERT_TRUE(QDir().mkpath(chiusa) && QDir().mkpath(aperta));
    {
        // The folder is read-only only inside this block; the checks after it run with the folder
        // writable again.
        CartellaSolaLettura solaLettura(chiusa);
        ASSERT_TRUE(solaLettura.pronto());
        ui.scegliFile(chiusa + "/Casa.rtf");
        // Yes to choosing another folder shows the save dialog again, starting from the read-only
        // folder and name, and the second planned name is taken.
        ui.rispondi(ui::Si);
        ui.scegliFile(aperta + "/Casa.rtf");
        EXPECT_FALSE(RtfSaveAndOpen(rtf, Percorso("Casa.E01"), "E01", "", false));
    }
    const auto domande = ui.eventi(ui::EventoUi::Domanda);
    ASSERT_EQ(domande.size(), 1);
    EXPECT_EQ(domande[0].testo, QStringLiteral("La cartella ") + chiusa +
                                    QStringLiteral(" \u00e8 di sola lettura: il file RTF non vi si pu\u00f2 scrivere.\r\n"
                                                   "Scegliere un'altra cartella?"));
    EXPECT_EQ(domande[0].pulsanti, ui::Pulsanti::SiNo);
    EXPECT_EQ(domande[0].icona, QLatin1Char('!'));
    const auto dialoghi = ui.eventi(ui::EventoUi::DialogoSalva);
    ASSERT_EQ(dialoghi.size(), 2);
    EXPECT_EQ(dialoghi[1].opzioni.cartella, chiusa);
    EXPECT_EQ(dialoghi[1].opzioni.nomeFile, chiusa + "/Casa.rtf");
    // The read-only case is never shown as a file in use, and every scripted answer was used.
    EXPECT_FALSE(ui.mostrato(QStringLiteral("in uso")));
    EXPECT_TRUE(ui.risposteEsaurite());
    EXPECT_TRUE(QDir(chiusa).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(Leggi(aperta + "/Casa.rtf"), contenuto);
    EXPECT_TRUE(CartellaTempVuota());

    // A medium mounted read-only; No.
    ui.pulisci();
    PreparaReport();
    const QString report = temporaneo();
    const QString supporto = Percorso("supporto");
    ASSERT_TRUE(QDir().mkpath(supporto));
    SupportoSolaLettura montato(supporto);
    // The test is skipped when the read-only mount cannot be made.
    if (!montato.pronto()) GTEST_SKIP() << "mounting a read-only file system needs root";
    ui.scegliFile(supporto + "/Casa.rtf");
    // No ends the save: the question is the only message, the dialog was shown once and the
    // temporary report is gone.
    ui.rispondi(ui::No);
    EXPECT_FALSE(RtfSaveAndOpen(rtf, Percorso("Casa.E01"), "E01", "", false));
    EXPECT_EQ(ui.messaggi(), QStringList{QStringLiteral("La cartella ") + supporto +
                                         QStringLiteral(" \u00e8 su un supporto di sola lettura: il file RTF non vi si "
                                                        "pu\u00f2 scrivere.\r\nScegliere un'altra cartella?")});
    EXPECT_EQ(ui.eventi(ui::EventoUi::DialogoSalva).size(), 1);
    EXPECT_TRUE(ui.risposteEsaurite());
    EXPECT_FALSE(QFile::exists(report));
}

} // namespace
} // namespace bv::test
