// The CENED+ export of a job made from the staged empty-job master: the verification job
// (tests/common/LavoroVerifiche.h: two zones, one unheated space at 5 °C) with a second unheated
// space at 10 °C, the municipality CASSANO D'ADDA (MI) of the shipped climate archive and the
// design temperature -5 °C. Every file written is validated against the structural schema
// with xmllint; the surrounding temperatures are checked against hand values.
#include "export/CenedPiuEsporta.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "common/LimiteDimensioneFile.h"
#include "common/SolaLettura.h"
#include "export/CenedPiuXml.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;
using namespace bv::esporta;

namespace {

// "" when the file is valid against the schema, else what xmllint says.
QString ValidaSchema(const QString& file) {
    // Runs xmllint with --noout against the schema in the source tree, so nothing but diagnostics
    // reaches the pipes; the result is empty only for a normal exit with code 0.
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(BV_SOURCE_DIR "/src/export/CenedPiu.xsd"), file});
    // Waits up to 60000 ms, one minute. waitForFinished also returns false when xmllint cannot be
    // started, so a missing tool gives a non-empty text and the check fails instead of passing.
    if (!p.waitForFinished(60000)) return QStringLiteral("xmllint non eseguito: ") + p.errorString();
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return QString::fromUtf8(p.readAllStandardError());
}

// An unreadable or missing file gives an empty array, so the content checks that follow fail on
// their own instead of stopping the test.
QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using test::LimiteDimensioneFile;

// Hidden entries are listed too and the names are sorted, so comparing with a sorted list also
// shows any leftover temporary or hidden file the export might leave in the folder.
QStringList Contenuto(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The block of a surrounding zone as written: number, twelve monthly values, description.
QByteArray Circostante(int numero, const QStringList& mesi, const QString& descrizione) {
    // The month abbreviations in calendar order; index m pairs each tag with mesi[m], so the
    // caller must pass at least twelve values.
    static const char* nomi[] = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
    // Every line ends in CRLF, as in the exported file, so the block can be matched byte for byte
    // as a substring.
    QByteArray b = "<zona>\r\n<numero>" + QByteArray::number(numero) + "</numero>\r\n";
    for (int m = 0; m < 12; ++m)
        b += QByteArray("<t_ambiente_circostante_") + nomi[m] + ">" + mesi[m].toUtf8() + "</t_ambiente_circostante_" +
             nomi[m] + ">\r\n";
    return b + "<descrizione_zona>" + descrizione.toUtf8() + "</descrizione_zona>\r\n</zona>\r\n";
}

// Each test gets a fresh empty job in its own temporary folder and a separate, initially empty,
// output folder. Everything Contenuto sees there therefore comes from the export under test.
class EsportaCenedPiuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT in SetUp stops the test before its body when the master job or the climate
        // archive cannot be opened.
        ASSERT_TRUE(test::ApriLavoroVuoto(lavoroDir.path(), job));
        ASSERT_EQ(db::ApriDatabase(clima, QStringLiteral(BV_STAGE_DIR "/Archivi/BvClima.dat"), true), db::DatabaseAperto);
    }
    // Must be called before a test edits richiesta.zone, since it resets the list to both zones
    // ticked; the tests that untick or reorder zones do so after this call.
    void LavoroDueZone() {
        ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
        Esegui(QStringLiteral("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5"));
        // The doubled apostrophe escapes the quote inside the SQL literal, so the job stores
        // CASSANO D'ADDA.
        Esegui(QStringLiteral("UPDATE Dati_Comune SET Comune='CASSANO D''ADDA', Provincia='MI'"));
        // This structure, with outside temperature 10, adds the second unheated space; it becomes
        // surrounding zone 3 after the ground and the space at 5.
        Esegui(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, Uccr, TempEsterna) "
                              "VALUES ('M', 7, 'Parete verso il box', 'A', 0.5, 10)"));
        // One row per role; the export writes each as "Cognome Nome", e.g. Rossi Anna as the
        // architectural designer, as checked further down.
        Esegui(QStringLiteral("INSERT INTO RT_Profess (TipoProf, Cognome, Nome) VALUES ('RT_PrgIso', 'Rossi', 'Anna'), "
                              "('RT_PrgImp', 'Bianchi', 'Luca'), ('RT_DirIso', 'Verdi', 'Carlo')"));
        richiesta.zone = {{1, true}, {2, true}};
    }
    // A failed ASSERT inside this helper returns only from the helper, not from the test; the SQL
    // text is printed so a failing statement can be found.
    void Esegui(const QString& sql) { ASSERT_EQ(db::EseguiComando(job, db::Istruzione(sql), 0), QString()) << sql.toStdString(); }
    QString File(const QString& nome) const { return uscita.filePath(nome); }

    // Both folders are deleted with their content when the fixture is destroyed.
    QTemporaryDir lavoroDir, uscita;
    db::Database job, clima;
    ui::UiScriptata ui;
    // The builder's name holds & and <, so the output shows escaping (&amp;, &lt;). The output
    // folder is left empty here and each test sets it; "Casa Rossi" is the prefix of every file
    // name the tests expect.
    RichiestaCenedPiu richiesta{[] {
                                    DatiCertificatoCenedPiu c;
                                    c.tipoAce = 9;
                                    c.costruttore = QStringLiteral("Edil & Co. <Srl>");
                                    c.cognome = QStringLiteral("Neri");
                                    c.nome = QStringLiteral("Giulia");
                                    c.ragioneSociale = QStringLiteral("Studio Neri");
                                    c.codiceCertificatore = QStringLiteral("12345");
                                    return c;
                                }(),
                                {}, true, false, QString(), QStringLiteral("Casa Rossi")};
};

} // namespace

// With the default request all ticked zones go into one file named "... Edificio.xml", plus the
// text file of missing values beside it.
TEST_F(EsportaCenedPiuTest, OneFileForTheTickedZones) {
    LavoroDueZone();
    richiesta.cartella = uscita.path();
    const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
    ASSERT_TRUE(e.riuscito) << e.errore.toStdString();
    const QString f = File(QStringLiteral("Casa Rossi - CENED+ Edificio.xml"));
    EXPECT_EQ(e.file, QStringList{f});
    // The files, and beside them the list of the values they leave empty.
    EXPECT_EQ(Contenuto(uscita.path()), (QStringList{QStringLiteral("Casa Rossi - CENED+ Dati mancanti.txt"), QStringLiteral("Casa Rossi - CENED+ Edificio.xml")}));
    // The file as written must pass the schema before its content is compared.
    EXPECT_EQ(ValidaSchema(f), QString());
    const QByteArray x = Leggi(f);
    // The file opens with the XML declaration and the software block; 1_1_1_1_Z1 is the position
    // code written when zone 1 comes first.
    EXPECT_TRUE(x.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<dati>\r\n<software>\r\n<nome>Cened +</nome>\r\n"
                             "<versione>1.0.5</versione>\r\n<cod_posizione>1_1_1_1_Z1</cod_posizione>\r\n</software>\r\n"
                             "<cod_certificatore>12345</cod_certificatore>\r\n"));
    // The province's name and the ISTAT code of the shipped archive; the name as the format spells it.
    EXPECT_TRUE(x.contains("<provincia>Milano</provincia>\r\n<comune>Cassano d'adda</comune>\r\n"
                           "<codice_istat>15059</codice_istat>\r\n"));
    // The professionals come from RT_Profess, the responsible person and builder from the request,
    // with the builder's special characters escaped.
    EXPECT_TRUE(x.contains("<responsabile>\r\n<nome>Giulia</nome>\r\n<cognome>Neri</cognome>\r\n"
                           "<ragione_sociale>Studio Neri</ragione_sociale>\r\n</responsabile>\r\n<tipo_ace>9</tipo_ace>\r\n"
                           "<progettista_architettonico>Rossi Anna</progettista_architettonico>\r\n"
                           "<progettista_impianto_climatizzazione>Bianchi Luca</progettista_impianto_climatizzazione>\r\n"
                           "<direttore_lavori>Verdi Carlo</direttore_lavori>\r\n"
                           "<costruttore>Edil &amp; Co. &lt;Srl&gt;</costruttore>\r\n"));
    // Ground: 20 + 0.45 (Tmed - 20), one decimal, half to even.
    const QByteArray terreno = Circostante(
        1,
        {QStringLiteral("11.8"), QStringLiteral("12.9"), QStringLiteral("15.1"), QStringLiteral("17.3"), QStringLiteral("19.1"),
         QStringLiteral("21.1"), QStringLiteral("22.3"), QStringLiteral("21.8"), QStringLiteral("20.2"), QStringLiteral("17.3"),
         QStringLiteral("14.6"), QStringLiteral("12.4")},
        QStringLiteral("Terreno"));
    // Unheated at 5: 20 - (20 - Tmed) 15/25 = 8 + 0.6 Tmed.
    const QByteArray a5 = Circostante(
        2,
        {QStringLiteral("9"), QStringLiteral("10.5"), QStringLiteral("13.5"), QStringLiteral("16.4"), QStringLiteral("18.7"),
         QStringLiteral("21.5"), QStringLiteral("23.1"), QStringLiteral("22.5"), QStringLiteral("20.2"), QStringLiteral("16.4"),
         QStringLiteral("12.7"), QStringLiteral("9.9")},
        QStringLiteral("Locale non riscaldato a Temp. 5"));
    // Unheated at 10: 20 - (20 - Tmed) 10/25 = 12 + 0.4 Tmed.
    const QByteArray a10 = Circostante(
        3,
        {QStringLiteral("12.7"), QStringLiteral("13.7"), QStringLiteral("15.7"), QStringLiteral("17.6"), QStringLiteral("19.2"),
         QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("21.6"), QStringLiteral("20.2"), QStringLiteral("17.6"),
         QStringLiteral("15.2"), QStringLiteral("13.2")},
        QStringLiteral("Locale non riscaldato a Temp. 10"));
    // Ground, unheated at 5 and unheated at 10 come numbered 1 to 3 in one wrapper right before
    // <ace>. With a January mean of 1.7 the three formulas give 11.765, 9.02 and 12.68, written
    // 11.8, 9 and 12.7: a whole value loses its ".0".
    EXPECT_TRUE(x.contains("<zone_ambiente_circostante>\r\n" + terreno + a5 + a10 + "</zone_ambiente_circostante>\r\n<ace>\r\n"))
        << x.toStdString();
    // Plant per zone with hot water from the zone's generator ("Ra+Aa"): one generator, the
    // first zone's room first.
    EXPECT_TRUE(x.contains("<centrali_combinate>1</centrali_combinate>\r\n<centrali_termiche>\r\n<dati_centrale_termica>\r\n"
                           "<centrale_termica>1</centrale_termica>\r\n<descrizione>Centrale combinata autonoma</descrizione>\r\n"));
    // The file ends with the empty improvements element and CRLF after the last closing tag.
    EXPECT_TRUE(x.endsWith("<interventi_migliorativi />\r\n</ace>\r\n</dati>\r\n"));
    // The job's structures carry no power-set transmittance and no thickness: left empty and
    // named, in the one message besides the file's own progress.
    EXPECT_TRUE(e.mancanti.contains(QStringLiteral("Struttura M1 \"Parete esterna in laterizio\": trasmittanza (Upot_O)")))
        << e.mancanti.join(QLatin1Char('\n')).toStdString();
    // Values that are missing go to mancanti, not to the warnings, so avvisi stays empty for this
    // job.
    EXPECT_TRUE(e.avvisi.isEmpty()) << e.avvisi.join(QLatin1Char('\n')).toStdString();
    // Exactly one event is expected here: the warning about empty values, with icon '!'.
    ASSERT_EQ(ui.eventi().size(), 1) << ui.messaggi().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ui.eventi().front().icona, QLatin1Char('!'));
    // The message counts the values by kind and names the file beside the export that lists them.
    const QString elenco = uscita.filePath(QStringLiteral("Casa Rossi - CENED+ Dati mancanti.txt"));
    const QString& avviso = ui.eventi().front().testo;
    // The message gives the number of missing values and the native path of the list file, each
    // followed by CRLF.
    EXPECT_TRUE(avviso.startsWith(QStringLiteral("Nei file CENED+ sono stati lasciati vuoti i valori che mancano nel lavoro: %1, "
                                                 "elencati nel file:\r\n%2\r\n")
                                      .arg(e.mancanti.size())
                                      .arg(QDir::toNativeSeparators(elenco))))
        << avviso.toStdString();
    // The message groups the values by kind with a count per kind; single structures are named
    // only in the list file.
    EXPECT_TRUE(avviso.contains(QStringLiteral("\r\n  trasmittanza (Upot_O): "))) << avviso.toStdString();
    EXPECT_FALSE(avviso.contains(QStringLiteral("Parete esterna in laterizio"))) << avviso.toStdString();
    {
        QFile lista(elenco);
        ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
        // The list file is read as UTF-8 and holds each missing value on its own CRLF-terminated
        // line.
        EXPECT_TRUE(QString::fromUtf8(lista.readAll())
                        .contains(QStringLiteral("\r\nStruttura M1 \"Parete esterna in laterizio\": trasmittanza (Upot_O)\r\n")));
    }
    // Progress events: the first is "inizio" and carries 2 + 5 in numero, the last is "fine"; the
    // step texts in between are gathered for the check at the end.
    const QList<ui::EventoUi> lavoro = ui.eventi(ui::EventoUi::Lavoro);
    ASSERT_FALSE(lavoro.isEmpty());
    EXPECT_EQ(lavoro.front().dettaglio, QStringLiteral("inizio"));
    EXPECT_EQ(lavoro.front().numero, 2 + 5);
    EXPECT_EQ(lavoro.back().dettaglio, QStringLiteral("fine"));
    QStringList testi;
    for (const ui::EventoUi& ev : lavoro)
        if (ev.dettaglio == QStringLiteral("passo")) testi << ev.testo;
    // The schema catches a comma, a missing leaf and a leaf out of its place.
    const auto valida = [&](const QByteArray& da, const QByteArray& a) {
        QByteArray y = x;
        y.replace(da, a);
        const QString g = uscita.filePath(QStringLiteral("guasto.xml"));
        QFile out(g);
        if (!out.open(QIODevice::WriteOnly)) return QStringLiteral("non scritto");
        out.write(y);
        out.close();
        const QString esito = ValidaSchema(g);
        QFile::remove(g);
        return esito;
    };
    // A decimal comma in place of the point is rejected.
    EXPECT_NE(valida("<t_ambiente_circostante_gen>11.8<", "<t_ambiente_circostante_gen>11,8<"), QString());
    // Dropping a required empty element is rejected.
    EXPECT_NE(valida("<protocollo />\r\n", ""), QString());
    // Swapping two elements breaks the order the schema fixes.
    EXPECT_NE(valida("<rif_procedura />\r\n<protocollo />", "<protocollo />\r\n<rif_procedura />"), QString());
    // A decimal in an integer field is rejected.
    EXPECT_NE(valida("<numero_piani>1<", "<numero_piani>1.0<"), QString());
    // The unchanged copy passes, so each rejection above comes from its edit alone.
    EXPECT_EQ(valida("", ""), QString());
    // The steps as shown: reading and writing, two copy steps for zone Z1, then the closing copy
    // step.
    EXPECT_EQ(testi, (QStringList{QStringLiteral("Lettura dati ... - Zona:0"), QStringLiteral("Scrittura XML ... - Zona:0"),
                                  QStringLiteral("Copia XML Zona Z1..."), QStringLiteral("Copia XML Zona Z1..."),
                                  QStringLiteral("Copia XML ... - Zona:0")}));
}

// With fileUnico off each ticked zone gets its own "ZONA n" file; zone 2's file carries position
// code 1_1_1_2_Z1.
TEST_F(EsportaCenedPiuTest, OneFilePerZone) {
    LavoroDueZone();
    richiesta.fileUnico = false;
    richiesta.cartella = uscita.path();
    const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
    ASSERT_TRUE(e.riuscito) << e.errore.toStdString();
    EXPECT_EQ(Contenuto(uscita.path()), (QStringList{QStringLiteral("Casa Rossi - CENED+ Dati mancanti.txt"), QStringLiteral("Casa Rossi - CENED+ ZONA 1.xml"),
                                                     QStringLiteral("Casa Rossi - CENED+ ZONA 2.xml")}));
    // Every XML file in the folder is validated, the list of missing values is skipped.
    for (const QString& n : Contenuto(uscita.path()))
        if (n.endsWith(QStringLiteral(".xml"))) {
            EXPECT_EQ(ValidaSchema(File(n)), QString()) << n.toStdString();
        }
    EXPECT_TRUE(Leggi(File(QStringLiteral("Casa Rossi - CENED+ ZONA 2.xml"))).contains("<cod_posizione>1_1_1_2_Z1</cod_posizione>"));
}

// The Italian locale is set only around the export call and restored before any ASSERT, so an
// early return cannot leave it set for later tests.
TEST_F(EsportaCenedPiuTest, EnvelopeOnlyAndNoCommaInAnItalianLocale) {
    LavoroDueZone();
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    richiesta.soloInvolucro = true;
    // Only zone 2 is ticked, so the single file's position code names zone 2.
    richiesta.zone = {{1, false}, {2, true}};
    richiesta.cartella = uscita.path();
    const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
    QLocale::setDefault(prima);
    ASSERT_TRUE(e.riuscito) << e.errore.toStdString();
    const QString f = File(QStringLiteral("Casa Rossi - CENED+ Edificio.xml"));
    EXPECT_EQ(ValidaSchema(f), QString());
    const QByteArray x = Leggi(f);
    // Matches any element text that begins with an optionally negative number followed by a comma
    // and a digit, i.e. a locale decimal comma.
    EXPECT_FALSE(QString::fromUtf8(x).contains(QRegularExpression(QStringLiteral(">-?[0-9]+,[0-9]"))));
    EXPECT_TRUE(x.contains("<cod_posizione>1_1_1_2_Z1</cod_posizione>"));
    // With only the envelope asked for, the plant sections are still written, but empty.
    EXPECT_TRUE(x.contains("<centrali_combinate>1</centrali_combinate>\r\n<centrali_termiche>\r\n</centrali_termiche>\r\n"
                           "<sistemi_impiantistici>\r\n</sistemi_impiantistici>\r\n<ramificazioni>\r\n</ramificazioni>\r\n"
                           "<associazioni_zone_termiche>\r\n</associazioni_zone_termiche>\r\n"));
}

// Without LavoroDueZone the zone list stays empty and the export still succeeds, unlike
// NoZoneTicked, where two listed zones are both unticked.
TEST_F(EsportaCenedPiuTest, JobWithoutZonesAndMissingClimate) {
    // The master as shipped: no zone, no monthly means, no municipality, certifier "0".
    richiesta.certificato.codiceCertificatore = QStringLiteral("0");
    richiesta.cartella = uscita.path();
    const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
    ASSERT_TRUE(e.riuscito) << e.errore.toStdString();
    const QString f = File(QStringLiteral("Casa Rossi - CENED+ Edificio.xml"));
    EXPECT_EQ(ValidaSchema(f), QString());
    const QByteArray x = Leggi(f);
    EXPECT_TRUE(x.contains("<cod_posizione>1_1_1_1_Z1</cod_posizione>\r\n</software>\r\n<cod_certificatore />\r\n"));
    EXPECT_TRUE(x.contains("<codice_istat />"));
    // The months without a mean are left empty, never 0; only the ground is written.
    EXPECT_TRUE(x.contains("<numero>1</numero>\r\n<t_ambiente_circostante_gen />\r\n"));
    EXPECT_FALSE(x.contains("<numero>2</numero>"));
    EXPECT_TRUE(e.mancanti.contains(QStringLiteral("Dati climatici: temperatura media esterna di gennaio (Tmed)")));
    EXPECT_TRUE(e.mancanti.contains(QStringLiteral("Dati del lavoro: comune non indicato")));
    // One message only, a warning that names the list file by its native path.
    const QList<ui::EventoUi> msg = ui.eventi(ui::EventoUi::Messaggio);
    ASSERT_EQ(msg.size(), 1);
    EXPECT_EQ(msg[0].icona, QLatin1Char('!'));
    EXPECT_TRUE(msg[0].testo.contains(QDir::toNativeSeparators(File(QStringLiteral("Casa Rossi - CENED+ Dati mancanti.txt"))))) << msg[0].testo.toStdString();
    EXPECT_TRUE(QString::fromUtf8(Leggi(File(QStringLiteral("Casa Rossi - CENED+ Dati mancanti.txt")))).contains(QStringLiteral("temperatura media esterna di dicembre (Tmed)")));
}

// Two files of four steps each give eight places to cancel. At each the run must report annullato,
// leave the folder empty and show no message.
TEST_F(EsportaCenedPiuTest, CancelLeavesNoFile) {
    LavoroDueZone();
    richiesta.fileUnico = false;
    richiesta.cartella = uscita.path();
    // Cancel at each step in turn (four a file: reading, writing, the unit, copying): the first
    // zone's file is not put in place either.
    for (int passo = 1; passo <= 8; ++passo) {
        // Clears the events of the run before, so each pass sees only its own messages.
        ui.pulisci();
        ui.annullaLavoroAlPasso(passo);
        const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
        EXPECT_FALSE(e.riuscito) << passo;
        EXPECT_TRUE(e.annullato) << passo;
        EXPECT_TRUE(Contenuto(uscita.path()).isEmpty()) << passo << " " << Contenuto(uscita.path()).join(' ').toStdString();
        EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio).isEmpty()) << passo;
    }
    // Past the last step there is nothing left to cancel.
    ui.annullaLavoroAlPasso(9);
    EXPECT_TRUE(EsportaCenedPiu(job, &clima, richiesta).riuscito);
    EXPECT_EQ(Contenuto(uscita.path()).size(), 3); // the two files and the list of what they leave empty
}

// A folder named like zone 2's target cannot be replaced by a file; the scripted answer to the
// prompt is Annulla.
TEST_F(EsportaCenedPiuTest, FailureLeavesNoFileAndNamesTheCause) {
    LavoroDueZone();
    richiesta.fileUnico = false;
    richiesta.cartella = uscita.path();
    // The second zone's target cannot be replaced: the first zone's complete file is not put
    // in place either.
    ASSERT_TRUE(QDir(uscita.path()).mkdir(QStringLiteral("Casa Rossi - CENED+ ZONA 2.xml")));
    ui.rispondi(ui::Annulla);
    EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
    EXPECT_FALSE(e.riuscito);
    // Only the blocking folder remains: zone 1's finished file was not placed, nor the list.
    EXPECT_EQ(Contenuto(uscita.path()), QStringList{QStringLiteral("Casa Rossi - CENED+ ZONA 2.xml")});
    EXPECT_TRUE(ui.mostrato(QStringLiteral("Errore 75 (Il file è in uso)")));

    // A folder that does not exist.
    ui.pulisci();
    richiesta.cartella = uscita.filePath(QStringLiteral("non esiste"));
    e = EsportaCenedPiu(job, &clima, richiesta);
    EXPECT_FALSE(e.riuscito);
    EXPECT_FALSE(e.annullato);
    const QList<ui::EventoUi> msg = ui.eventi(ui::EventoUi::Messaggio);
    ASSERT_EQ(msg.size(), 1);
    EXPECT_EQ(msg[0].icona, QLatin1Char('x'));
    EXPECT_EQ(msg[0].testo, QStringLiteral("Esportazione CENED+ non eseguita: Impossibile trovare il percorso.\r\n"
                                           "Nessun file è stato scritto nella cartella."));
}

// A disk that fills up while the files of one zone each are put in place: the old files of the
// folder stay as they were and no new one appears. The size limit of the process stands for the
// full disk: it lets the first (smaller) file through and stops the second.
TEST_F(EsportaCenedPiuTest, FullDiskChangesNoFileOfTheSet) {
    // Zones ticked in the order 2, 1, so zone 2's file, the smaller one as ASSERT_LT checks, is
    // placed first.
    LavoroDueZone();
    richiesta.fileUnico = false;
    richiesta.zone = {{2, true}, {1, true}};
    richiesta.cartella = uscita.path();
    const QString uno = File(QStringLiteral("Casa Rossi - CENED+ ZONA 1.xml"));
    const QString due = File(QStringLiteral("Casa Rossi - CENED+ ZONA 2.xml"));
    ASSERT_TRUE(EsportaCenedPiu(job, &clima, richiesta).riuscito);
    const qint64 dimensioneDue = QFileInfo(due).size(), dimensioneUno = QFileInfo(uno).size();
    ASSERT_LT(dimensioneDue, dimensioneUno);
    // Each old file is overwritten with "vecchio" and its own path, so later reads can tell it
    // apart; QFile closes it at the end of each pass.
    for (const QString& f : {uno, due}) {
        QFile vecchio(f);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly | QIODevice::Truncate));
        vecchio.write("vecchio " + QFile::encodeName(f));
    }
    ui.pulisci();
    EsitoCenedPiu e;
    {
        // The limit is the midpoint of the two sizes, e.g. 4000 and 5000 bytes give 4500: zone 2's
        // file fits, zone 1's does not. It ends at the closing brace, before the checks.
        const LimiteDimensioneFile disco(static_cast<rlim_t>((dimensioneDue + dimensioneUno) / 2));
        e = EsportaCenedPiu(job, &clima, richiesta);
    }
    EXPECT_FALSE(e.riuscito);
    EXPECT_TRUE(ui.mostrato(QStringLiteral("Disco pieno"))) << ui.messaggi().join(' ').toStdString();
    // The list of the run before stays as it was written.
    EXPECT_EQ(Contenuto(uscita.path()), (QStringList{QStringLiteral("Casa Rossi - CENED+ Dati mancanti.txt"), QStringLiteral("Casa Rossi - CENED+ ZONA 1.xml"),
                                                     QStringLiteral("Casa Rossi - CENED+ ZONA 2.xml")}));
    for (const QString& f : {uno, due}) EXPECT_EQ(Leggi(f), "vecchio " + QFile::encodeName(f)) << f.toStdString();
}

// A read-only folder or medium is no file in use: the user is told so and offered another
// folder, where the files then go; No leaves no file anywhere and tells nothing more.
TEST_F(EsportaCenedPiuTest, ReadOnlyFolderOffersAnother) {
    // The scripted Yes and the chosen folder drive the prompt; e.cartella reports the folder
    // actually used.
    LavoroDueZone();
    const QString chiusa = uscita.filePath(QStringLiteral("chiusa"));
    const QString aperta = uscita.filePath(QStringLiteral("aperta"));
    ASSERT_TRUE(QDir().mkpath(chiusa) && QDir().mkpath(aperta));
    richiesta.cartella = chiusa;
    {
        test::CartellaSolaLettura solaLettura(chiusa);
        ASSERT_TRUE(solaLettura.pronto());
        ui.rispondi(ui::Si);
        ui.scegliCartellaRisposta(aperta);
        const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
        ASSERT_TRUE(e.riuscito) << e.errore.toStdString();
        EXPECT_EQ(e.cartella, aperta);
        EXPECT_EQ(e.file, QStringList{QDir(aperta).filePath(QStringLiteral("Casa Rossi - CENED+ Edificio.xml"))});
    }
    // Exactly one question, with Yes/No buttons, and one folder prompt; no "in uso" text, since a
    // read-only folder is not a file in use.
    const QList<ui::EventoUi> domande = ui.eventi(ui::EventoUi::Domanda);
    ASSERT_EQ(domande.size(), 1);
    EXPECT_EQ(domande[0].testo, QStringLiteral("La cartella ") + chiusa +
                                    QStringLiteral(" è di sola lettura: i file CENED+ non vi si possono scrivere.\r\n"
                                                   "Scegliere un'altra cartella?"));
    EXPECT_EQ(domande[0].pulsanti, ui::Pulsanti::SiNo);
    const QList<ui::EventoUi> cartelle = ui.eventi(ui::EventoUi::Cartella);
    ASSERT_EQ(cartelle.size(), 1);
    EXPECT_EQ(cartelle[0].testo, QStringLiteral("Indicare la cartella in cui esportare i file XML per CENED+"));
    EXPECT_FALSE(ui.mostrato(QStringLiteral("in uso")));
    // Every scripted answer has been consumed, so the export asked no more questions than
    // expected.
    EXPECT_TRUE(ui.risposteEsaurite());
    EXPECT_TRUE(Contenuto(chiusa).isEmpty());
    EXPECT_EQ(Contenuto(aperta), (QStringList{QStringLiteral("Casa Rossi - CENED+ Dati mancanti.txt"), QStringLiteral("Casa Rossi - CENED+ Edificio.xml")}));

    // A medium mounted read-only; No.
    ui.pulisci();
    const QString supporto = uscita.filePath(QStringLiteral("supporto"));
    ASSERT_TRUE(QDir().mkpath(supporto));
    // Mounting needs root; without it the rest is skipped, but the checks above still count.
    test::SupportoSolaLettura montato(supporto);
    if (!montato.pronto()) GTEST_SKIP() << "mounting a read-only file system needs root";
    richiesta.cartella = supporto;
    // Answering No ends the export: no folder prompt follows and nothing is written.
    ui.rispondi(ui::No);
    const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
    EXPECT_FALSE(e.riuscito);
    // The wording for a read-only medium differs from that for a read-only folder.
    EXPECT_EQ(ui.messaggi(), QStringList{QStringLiteral("La cartella ") + supporto +
                                         QStringLiteral(" è su un supporto di sola lettura: i file CENED+ non vi si possono "
                                                        "scrivere.\r\nScegliere un'altra cartella?")});
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Cartella).isEmpty());
    EXPECT_TRUE(Contenuto(supporto).isEmpty());
}

// With every listed zone unticked the export stops with one message and writes nothing, not even
// the list file.
TEST_F(EsportaCenedPiuTest, NoZoneTicked) {
    LavoroDueZone();
    richiesta.zone = {{1, false}, {2, false}};
    richiesta.cartella = uscita.path();
    const EsitoCenedPiu e = EsportaCenedPiu(job, &clima, richiesta);
    EXPECT_FALSE(e.riuscito);
    EXPECT_EQ(ui.messaggi(), QStringList{QStringLiteral("Selezionare almeno una zona")});
    EXPECT_TRUE(Contenuto(uscita.path()).isEmpty());
}

// No zone number gives the building file name, a number gives "ZONA n"; the exported-files text
// puts CRLF before the folder.
TEST(CenedPiuFile, NamesAndPartialFlag) {
    EXPECT_EQ(NomeFileCenedPiu(QStringLiteral("Casa"), std::nullopt), QStringLiteral("Casa - CENED+ Edificio.xml"));
    EXPECT_EQ(NomeFileCenedPiu(QStringLiteral("Casa"), 3), QStringLiteral("Casa - CENED+ ZONA 3.xml"));
    EXPECT_EQ(TestoEsportatiCenedPiu(QStringLiteral("/home/a/xml")), QStringLiteral("XML esportati nella cartella:\r\n/home/a/xml"));
    struct Caso {
        std::vector<ZonaSpuntata> zone;
        bool parziale;
    };
    const Caso casi[] = {
        {{{1, true}, {2, true}}, false},
        {{{1, false}, {3, true}, {5, true}, {6, false}}, true},
        {{{4, true}}, false},
        {{}, false},
    };
    // In these cases only the list mixing ticked and unticked zones counts as partial; all ticked,
    // a single ticked zone and an empty list do not.
    for (const Caso& c : casi) EXPECT_EQ(ParzialeCenedPiu(c.zone), c.parziale);
}
