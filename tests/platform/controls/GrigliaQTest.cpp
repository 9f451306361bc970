// The grid of the job window: filling from a query, cells by row and column key, user
// changes, and the export in its three formats.

#include "platform/controls/EsportaGriglia.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Griglia.h"
#include "platform/controls/support/ArchiviProva.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/ui/UiScriptata.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

using namespace bv;
using namespace bv::ctrl;

// Each slot builds its own Griglia from the two in-memory archives opened once in initTestCase, so
// no slot sees another slot's edits to a grid.
class GrigliaQTest : public QObject {
    Q_OBJECT

private:
    // Configuration archive holding the layout "Locali", which gives the grid both its columns and
    // its field list.
    db::Database config;
    // Job archive the rows are read from; the counts below rely on its table Locali holding four
    // rows and Zone three.
    db::Database lavoro;

    // The rooms of the job: columns of the layout "Locali", ChkVTI hidden.
    void Riempi(Griglia& g)
    {
        // Columns are laid out first; the SQL below is built from the same layout, so its fields
        // match the columns just made.
        QVERIFY(ImpostaColonneGriglia(g, QStringLiteral("Locali"), config, 8));
        // The field list ends where a table name goes; ORDER BY ID puts ID 1 in row 0 and ID 4 in
        // row 3, which later checks depend on.
        const QString sql = SqlCampiGriglia(QStringLiteral("Locali"), config) + QStringLiteral("Locali ORDER BY ID");
        // Four rows are expected; "Locale" is the icon key given to each row's first cell, checked
        // in celleERighe.
        QCOMPARE(RiempiGriglia(g, sql, &lavoro, QStringLiteral("Locale"), nullptr), 4);
    }

private slots:
    void initTestCase()
    {
        // Comma for decimals and point for thousands: every expected text such as "4,25" rests on
        // this, so it must be set before any grid is filled.
        ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
        // An empty string from CreaMemoria means the archive was built; any other text is the
        // error, which QCOMPARE then prints.
        QCOMPARE(prova::CreaMemoria(config, prova::SchemaConfigurazione() + QString::fromUtf8(prova::RigheConfigurazione)),
                 QString());
        QCOMPARE(prova::CreaMemoria(lavoro, QString::fromUtf8(prova::LavoroProva)), QString());
    }

    void celleERighe()
    {
        Griglia g;
        Riempi(g);
        // Row indexes in the cell calls count data rows only, from 0, so row 1 is the second room,
        // Bagno.
        QCOMPARE(g.RigheIntestazione(), 1);
        QCOMPARE(g.ContaRighe(), 4);
        QCOMPARE(CellaGriglia(g, QStringLiteral("Descr"), 1).Testo(), QStringLiteral("Bagno"));
        // The cell keeps the number read from the archive and shows it through the column's
        // pattern: 4.25 becomes "4,25" with the separators set above.
        QCOMPARE(CellaGriglia(g, QStringLiteral("Area"), 1).Valore().toDouble(), 4.25);
        QCOMPARE(CellaGriglia(g, QStringLiteral("Area"), 1).Testo(), QStringLiteral("4,25"));
        // CellaGrigliaRC addresses by index; column 0 of row 0 carries the icon key passed to
        // RiempiGriglia.
        QCOMPARE(CellaGrigliaRC(g, 0, 0).Icona(), QStringLiteral("Locale"));
        // Row keys come back as text even though ID is numeric: row 3 holds ID 4.
        QCOMPARE(g.ChiaveRiga(3), QStringLiteral("4"));

        Cella c = CellaGriglia(g, QStringLiteral("Area"), 2);
        c.ImpostaValore(1234.5);
        QCOMPARE(c.Testo(), QStringLiteral("1234,50")); // the pattern "0.00" has no grouping
        c.ImpostaTag(QStringLiteral("mq"));
        c.ImpostaStile(3);
        QCOMPARE(c.Tag().toString(), QStringLiteral("mq"));
        QCOMPARE(c.Stile(), 3);
        // Text and value are kept apart: a text written by the program is not read back as a
        // number, so the value stays 1234.5.
        c.ImpostaTesto(QStringLiteral("molto"));
        QCOMPARE(c.Valore().toDouble(), 1234.5);

        // Cells outside the grid read empty and ignore writes.
        Cella fuori = CellaGriglia(g, QStringLiteral("Nessuna"), 0);
        // An unknown column key gives an invalid cell instead of failing; row 9, past the four
        // rows, does the same.
        QVERIFY(!fuori.Valida());
        fuori.ImpostaValore(1);
        QCOMPARE(fuori.Valore(), QVariant());
        QVERIFY(!CellaGrigliaRC(g, 9, 0).Valida());

        // The second argument adds to the selection instead of replacing it, so rows 0 and 3 both
        // end selected.
        g.SelezionaRiga(0);
        g.SelezionaRiga(3, true);
        QCOMPARE(ContaSelezionatiGriglia(g), 2);
        int n = 0;
        // n receives the number of keys; part 0 of each row key, split on "\\", gives IDs 1 and 4.
        const QVariantList chiavi = ChiaviSelezionateGriglia(g, n, 0, QStringLiteral("\\"));
        QCOMPARE(n, 2);
        QCOMPARE(chiavi.value(0).toInt(), 1);
        QCOMPARE(chiavi.value(1).toInt(), 4);

        // A grid without columns takes one per field.
        Griglia libera;
        // With no layout and no icon the grid makes one column per field, keyed by field name:
        // Zona, then Nome.
        QCOMPARE(RiempiGriglia(libera, QStringLiteral("SELECT Zona, Nome FROM Zone"), &lavoro, QString(), nullptr), 3);
        QCOMPARE(libera.ContaColonne(), 2);
        QCOMPARE(libera.InfoColonna(1).chiave, QStringLiteral("Nome"));
    }

    // A cell typed by the user reports its previous value; the window may put it back.
    void modificaDellUtente()
    {
        Griglia g;
        Riempi(g);
        // Editing must be switched on; setting an item's text here stands in for the user typing
        // into it.
        g.ImpostaModificabile(true);
        QSignalSpy spia(&g, &Griglia::CellaCambiata);
        const int area = g.IndiceColonna(QStringLiteral("Area"));
        g.item(0, area)->setText(QStringLiteral("7,5"));
        // CellaCambiata carries row, column and the previous value: 12.5 was row 0's area before
        // "7,5" was typed.
        QCOMPARE(spia.count(), 1);
        QCOMPARE(spia.at(0).at(0).toInt(), 0);
        QCOMPARE(spia.at(0).at(1).toInt(), area);
        QCOMPARE(spia.at(0).at(2).toDouble(), 12.5);
        // The typed text is read with the comma as decimal, stored as 7.5 and shown again through
        // the pattern as "7,50".
        QCOMPARE(g.CellaRC(0, area).Valore().toDouble(), 7.5);
        QCOMPARE(g.CellaRC(0, area).Testo(), QStringLiteral("7,50"));
        // Writing the reported old value back is how a window undoes the change; through
        // ImpostaValore it raises no second signal.
        g.CellaRC(0, area).ImpostaValore(spia.at(0).at(2));
        QCOMPARE(spia.count(), 1); // writes by the program raise nothing
        QCOMPARE(g.CellaRC(0, area).Testo(), QStringLiteral("12,50"));
    }

    // A number column refuses what is not a number, or reads two ways, with a message naming
    // the column; the cell keeps its value and nothing is reported as changed. A decimal
    // point that cannot group thousands is taken.
    void numeriDigitatiNellaGriglia()
    {
        struct Caso {
            const char* digitato;
            const char* messaggio; // "" when taken
            double valore;
        };
        // "1.234" could be 1234 or 1.234, so it is refused; in "7.25" the point has two digits
        // after it and cannot group thousands, so it is the decimal; "1.234,5" uses both
        // separators in their set roles.
        const Caso casi[] = {
            {"venti", "Valore non numerico per il campo \"Area\"", 12.5},
            {"3 m2", "Valore non numerico per il campo \"Area\"", 12.5},
            {"1.234", "Valore non chiaro per il campo \"Area\": scrivere i decimali dopo \",\" e le migliaia senza separatore", 12.5},
            {"7.25", "", 7.25},
            {"1.234,5", "", 1234.5},
        };
        for (const Caso& c : casi) {
            // A fresh scripted UI per case collects only that case's messages, and a fresh grid
            // starts again from 12.5.
            ui::UiScriptata ui;
            Griglia g;
            Riempi(g);
            g.ImpostaModificabile(true);
            QSignalSpy spia(&g, &Griglia::CellaCambiata);
            const int area = g.IndiceColonna(QStringLiteral("Area"));
            g.item(0, area)->setText(QString::fromUtf8(c.digitato));
            QCOMPARE(g.CellaRC(0, area).Valore().toDouble(), c.valore);
            // A non-empty message means refusal: exactly that message, no signal and the old text
            // kept.
            if (*c.messaggio) {
                QCOMPARE(ui.messaggi(), QStringList{QString::fromUtf8(c.messaggio)});
                QCOMPARE(spia.count(), 0);
                QCOMPARE(g.CellaRC(0, area).Testo(), QStringLiteral("12,50"));
            } else {
                QVERIFY(ui.messaggi().isEmpty());
                QCOMPARE(spia.count(), 1);
            }
        }
    }

    // The grid's own actions, Insert (a new row, event 28) and Delete (the selected rows,
    // event 30): announced after the key, done unless the owner cancels them, and never
    // offered by a read-only grid.
    void azioniProprieAnnunciate()
    {
        struct Caso {
            const char* nome;
            bool modificabile;
            bool annulla;
            QList<int> eventi;     // announced, in order
            int righeDopoInsert;   // 4 rows at the start
            int righeDopoDelete;   // rows 1 and 3 selected
        };
        // Three cases: open; cancelled by the owner through the cancel flag; read-only, where no
        // event comes and the rows stay at four.
        const Caso casi[] = {
            {"libera", true, false, {28, 30}, 5, 3},
            {"annullata", true, true, {28, 30}, 4, 4},
            {"sola lettura", false, false, {}, 4, 4},
        };
        for (const Caso& caso : casi) {
            Griglia g;
            Riempi(g);
            g.ImpostaModificabile(caso.modificabile);
            QStringList ordine;
            QList<int> eventi;
            // KeyDown and Evento both append to ordine, so its order shows the key was reported
            // before the action was announced.
            connect(&g, &Griglia::KeyDown, &g, [&](int tasto, int) { ordine << QStringLiteral("tasto %1").arg(tasto); });
            connect(&g, &Griglia::Evento, &g, [&](int numero, bool& cancel) {
                ordine << QStringLiteral("evento %1").arg(numero);
                eventi << numero;
                // The handler answers by reference; true stops both the insert and the delete.
                cancel = caso.annulla;
            });
            QTest::keyClick(&g, Qt::Key_Insert);
            QVERIFY2(g.ContaRighe() == caso.righeDopoInsert, caso.nome);
            // Row 1's description is kept before the delete, to prove afterwards that this row is
            // gone.
            const QString descrizione = g.CellaRC(1, g.IndiceColonna(QStringLiteral("Descr"))).Testo();
            g.SelezionaRiga(1);
            g.SelezionaRiga(3, true);
            // After an allowed insert, rows 1 and 3 are Bagno and X; deleting both turns 5 rows
            // into 3, with the new empty row still last.
            QTest::keyClick(&g, Qt::Key_Delete);
            QVERIFY2(g.ContaRighe() == caso.righeDopoDelete, caso.nome);
            QVERIFY2(eventi == caso.eventi, caso.nome);
            if (caso.modificabile && !caso.annulla) {
                // The new row is empty and the rows deleted are the selected ones.
                QVERIFY(g.CellaRC(g.ContaRighe() - 1, g.IndiceColonna(QStringLiteral("Descr"))).Testo().isEmpty());
                QVERIFY(!descrizione.isEmpty());
                for (int r = 0; r < g.ContaRighe(); ++r)
                    QVERIFY(g.CellaRC(r, g.IndiceColonna(QStringLiteral("Descr"))).Testo() != descrizione);
                // 45 is the key code KeyDown reports for Insert.
                QCOMPARE(ordine.first(), QStringLiteral("tasto %1").arg(45)); // the key, then the action
                QCOMPARE(ordine.at(1), QStringLiteral("evento 28"));
            }
        }
    }

    void esportazioneTesto()
    {
        Griglia g;
        Riempi(g);
        // Visible columns only, TAB between columns, CR LF after each line.
        const QByteArray atteso = QByteArray("\xEF\xBB\xBF")
            + QStringLiteral("ID\tDescrizione\tArea\tVTI\r\n"
                             "1\tCucina\t12,50\t\r\n"
                             "2\tBagno\t4,25\t\r\n"
                             "3\tSala\t30,00\t\r\n"
                             "4\tX\t1,00\t\r\n")
                  .toUtf8();
        QTemporaryDir tmp;
        const QString percorso = tmp.filePath(QStringLiteral("elenco.txt"));
        // 0 means the file was written; any other return is a failure code.
        QCOMPARE(EsportaGriglia(g, percorso, FormatoTesto), 0);
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), atteso);
        // 9 is no known format, and a missing subfolder cannot be written: both must return
        // non-zero.
        QVERIFY(EsportaGriglia(g, percorso, 9) != 0);
        QVERIFY(EsportaGriglia(g, tmp.filePath(QStringLiteral("manca/elenco.txt")), FormatoTesto) != 0);
    }

    void esportazioneXml()
    {
        Griglia g;
        Riempi(g);
        // The text holds characters XML must escape; reading it back whole shows the export
        // escaped them.
        CellaGriglia(g, QStringLiteral("Descr"), 0).ImpostaValore(QStringLiteral("Cucina <& \"soggiorno\">"));
        // ContenutoEsportazione returns the bytes in memory, so no file is needed for this check.
        QXmlStreamReader xml(ContenutoEsportazione(g, FormatoXml));
        QStringList colonne, descrizioni, aree;
        int righe = 0;
        // Only start elements count: Colonna gives the column keys, Riga counts rows, Cella gives
        // its column, raw value attribute and shown text.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("Colonna"))
                colonne << xml.attributes().value(QLatin1String("chiave")).toString();
            else if (xml.name() == QLatin1String("Riga"))
                ++righe;
            else if (xml.name() == QLatin1String("Cella")) {
                const QString colonna = xml.attributes().value(QLatin1String("colonna")).toString();
                const QString valore = xml.attributes().value(QLatin1String("valore")).toString();
                const QString testo = xml.readElementText();
                if (colonna == QLatin1String("Descr"))
                    descrizioni << testo;
                if (colonna == QLatin1String("Area"))
                    aree << valore + QLatin1Char('|') + testo;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // The XML lists column keys, not titles, and keeps VTI even though it is empty in every
        // row.
        QCOMPARE(colonne, (QStringList{"ID", "Descr", "Area", "VTI"}));
        QCOMPARE(righe, 4);
        QCOMPARE(descrizioni.value(0), QStringLiteral("Cucina <& \"soggiorno\">"));
        // Each entry is value|text: the attribute keeps the number with a point and "30" with no
        // decimals, while the text keeps the grid's "30,00".
        QCOMPARE(aree, (QStringList{"12.5|12,50", "4.25|4,25", "30|30,00", "1|1,00"}));
    }

    // The ".xls" export is an XML Spreadsheet 2003 workbook: checked as XML, and opened by
    // LibreOffice when it is installed.
    void esportazioneExcel()
    {
        Griglia g;
        Riempi(g);
        const QByteArray dati = ContenutoEsportazione(g, FormatoExcel);
        QXmlStreamReader xml(dati);
        QStringList celle;
        while (!xml.atEnd()) {
            // Cell data are the Data elements; their Type attribute, in the spreadsheet namespace,
            // tells a string from a number.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Data")) {
                const QString tipo = xml.attributes()
                                         .value(QLatin1String("urn:schemas-microsoft-com:office:spreadsheet"),
                                                QLatin1String("Type"))
                                         .toString();
                celle << tipo + QLatin1Char(':') + xml.readElementText();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Headings are strings, ID and Area are numbers, and a Number holds 12.5 with a point
        // rather than the grid's "12,50".
        QCOMPARE(celle.mid(0, 7), (QStringList{"String:ID", "String:Descrizione", "String:Area", "String:VTI",
                                               "Number:1", "String:Cucina", "Number:12.5"}));

        // The conversion half runs only where soffice is found on the search path.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QTemporaryDir tmp;
        const QString xls = tmp.filePath(QStringLiteral("elenco.xls"));
        QCOMPARE(EsportaGriglia(g, xls, FormatoExcel), 0);
        // Converts a file to CSV with LibreOffice; its own profile in the temporary folder.
        auto converti = [&](const QString& file) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            // A private profile under the temporary folder keeps the run apart from the user's own
            // profile.
            p.start(soffice, {QStringLiteral("-env:UserInstallation=")
                                  + QUrl::fromLocalFile(tmp.filePath(QStringLiteral("profilo"))).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("csv"),
                              QStringLiteral("--outdir"), tmp.filePath(QStringLiteral("csv")), file});
            if (!p.waitForStarted() || !p.waitForFinished(120000))
                return QByteArray("soffice did not run");
            return p.readAll();
        };
        const QByteArray messaggi = converti(xls);
        QFile csv(tmp.filePath(QStringLiteral("csv/elenco.csv")));
        if (!csv.exists()) {
            // Without the spreadsheet component LibreOffice loads no sheet at all: a plain
            // CSV file tells that case apart from a file it refuses.
            QFile prova(tmp.filePath(QStringLiteral("prova.csv")));
            QVERIFY(prova.open(QIODevice::WriteOnly));
            prova.write("a,b\n1,2\n");
            prova.close();
            // The probe's output is ignored; only whether its CSV appears matters.
            converti(prova.fileName());
            if (!QFile::exists(tmp.filePath(QStringLiteral("csv/prova.csv"))))
                QSKIP("LibreOffice Calc is not installed");
        }
        // With no CSV at this point LibreOffice refused the export, and its messages say why.
        QVERIFY2(csv.open(QIODevice::ReadOnly), messaggi.constData());
        // Lines may end in CR LF or LF; both are split and empty lines dropped, leaving the
        // heading and four rows.
        const QStringList righe = QString::fromUtf8(csv.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")),
                                                                       Qt::SkipEmptyParts);
        QCOMPARE(righe.size(), 5);
        QCOMPARE(righe.at(0), QStringLiteral("ID,Descrizione,Area,VTI"));
        // Read back, the areas are 12.5 and 1: the numbers survived as numbers, not as the grid's
        // text.
        QCOMPARE(righe.at(1), QStringLiteral("1,Cucina,12.5,"));
        QCOMPARE(righe.at(4), QStringLiteral("4,X,1,"));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot in order.
QTEST_MAIN(GrigliaQTest)
#include "GrigliaQTest.moc"
