// The staged install as shipped (no file added by the test): every picture the program asks
// for is there and readable, the maps put places where they are, and every help topic the
// windows can open has its page and its paragraph.

#include "certification/ComandiCertificazione.h"
#include "common/ProgrammaProva.h"
#include "platform/controls/ListaImmagini.h"
#include "platform/controls/ubvBar.h"
#include "platform/db/Dati.h"
#include "platform/ui/forms/Immagini.h"
#include "platform/ui/UiScriptata.h"
#include "report/relazione/PagineRelazione.h"
#include "shell/Programma.h"
#include "shell/clsBvMain.h"
#include "shell/forms/frmBvJob.h"
#include "shell/modBvMain.h"
#include "site/forms/MappaSito.h"
#include "site/forms/frmS00DefLoc.h"
#include "site/forms/frmS00Esposiz.h"
#include "site/forms/frmS00Ric10339.h"
#include "site/forms/frmS10CatDpr412.h"
#include "site/forms/frmV10RegVento.h"
#include "site/forms/frmV10ZoomItalia.h"
#include "verify/DettaglioVerifica.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace bv;

namespace {
// Colours of the map pictures: land and sea.
const QColor kTerra(0xf3, 0xef, 0xe0);
const QColor kMare(0xdc, 0xeb, 0xf7);

bool Vicino(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

struct Luogo {
    const char* nome;
    double lat, lon;
    bool terra;
};
// Places well inside the land or the sea (the outline is a coarse one).
const Luogo kLuoghi[] = {
    {"Roma", 41.9, 12.6, true},       {"Firenze", 43.77, 11.25, true}, {"Milano", 45.46, 9.19, true},
    {"Potenza", 40.64, 15.8, true},   {"Sardegna", 40.1, 9.0, true},   {"Sicilia", 37.55, 14.2, true},
    {"Tirreno", 40.0, 11.5, false},   {"Adriatico", 42.6, 16.0, false}, {"Ionio", 37.5, 17.5, false},
    {"Ligure", 43.6, 9.0, false},
};
} // namespace

class ImmaginiGuidaQTest : public QObject {
    Q_OBJECT
    // The building program on the staged install, with private folders and archives (the jobs
    // folder is the private folder itself).
    test::ProgrammaProva programma{test::OpzioniProva{.lavori = {}}};
    ui::UiScriptata& ui = programma.ui;
    clsBvMain& app = programma.app;

    QString Immagini() const { return app.PathImage; }

private slots:
    void initTestCase() {
        QVERIFY2(programma.Pronto(), qPrintable(programma.Errore()));
        QVERIFY(app.Config.Aperto());
    }
    void init() { ui.pulisci(); }

    // Every image key of the configuration archive (node icons, bar icons), the toolbar's keys
    // and the verdict icons of the lists are pictures of the image list's folder.
    void everyIconKeyHasItsPicture() {
        ctrl::ListaImmagini lista(QSize(16, 16));
        QVERIFY(lista.CaricaCartella(Immagini() + "16") > 0);
        QStringList chiavi{"Exit", "New", "Open", "Save", "Print", "Folder", "UpDir", "BvFile", "Help",
                           "ListLarge", "ListSmall", "ListItem", "ListReport", "Verde", "Rosso", "Grigio"};
        for (const char* sql : {"SELECT DISTINCT ObjIcon FROM Node WHERE ObjIcon IS NOT NULL",
                                "SELECT DISTINCT Icon FROM NodeCmd WHERE Icon IS NOT NULL"}) {
            const auto righe = db::LeggiRighe(QString::fromLatin1(sql), app.Config);
            QVERIFY(!righe.isEmpty());
            for (const QVariant& v : righe[0]) chiavi << v.toString();
        }
        // Every left-bar command has its icon.
        const auto senza = db::LeggiRighe(QStringLiteral("SELECT Cmd FROM NodeCmd WHERE Node='MenuBar' AND Icon IS NULL"), app.Config);
        QVERIFY2(senza.isEmpty(), "left-bar command without icon");
        for (const QString& chiave : chiavi) {
            QVERIFY2(lista.Esiste(chiave), qPrintable(chiave));
            for (const QSize s : {QSize(16, 16), QSize(32, 32)}) {
                const QPixmap pm = lista.Icona(chiave).pixmap(s);
                QVERIFY2(!pm.isNull() && pm.size() == s, qPrintable(chiave));
            }
        }
    }

    // The pictures the windows load by their classic names.
    void everyWindowPictureIsShipped_data() {
        QTest::addColumn<QString>("nome");
        for (const char* n : {"Splash.jpg", "ItaliaMini.bmp", "ItaliaLocRifInv.gif", "RegioniVento.svg", "G_APP_N", "G_APP_O",
                              "G_APP_V", "G_AER", "G_INT"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void everyWindowPictureIsShipped() {
        QFETCH(QString, nome);
        const QPixmap pm = ui::CaricaImmagine(Immagini() + nome, QSize(300, 200));
        QVERIFY2(!pm.isNull(), qPrintable(nome));
    }

    // The two maps cover the area the windows compute the marker on: known places fall on
    // land or sea as they are.
    void theMapsPutPlacesWhereTheyAre_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("sinistra");
        QTest::addColumn<double>("larghezza");
        QTest::addColumn<double>("alto");
        QTest::addColumn<double>("altezza");
        QTest::newRow("piccola") << "ItaliaMini.bmp" << 6.5 << 12.5 << 47.0 << -10.4;
        QTest::newRow("zoom") << "ItaliaLocRifInv.gif" << 6.5 << 12.3 << 47.0 << -10.6;
    }
    void theMapsPutPlacesWhereTheyAre() {
        QFETCH(QString, file);
        QFETCH(double, sinistra);
        QFETCH(double, larghezza);
        QFETCH(double, alto);
        QFETCH(double, altezza);
        const QSize dim(500, 420);
        const QImage mappa = ui::CaricaImmagine(Immagini() + file, dim, Qt::IgnoreAspectRatio).toImage();
        QCOMPARE(mappa.size(), dim);
        for (const Luogo& l : kLuoghi) {
            const int x = static_cast<int>((l.lon - sinistra) / larghezza * dim.width());
            const int y = static_cast<int>((l.lat - alto) / altezza * dim.height());
            const QColor c = mappa.pixelColor(x, y);
            QVERIFY2(Vicino(c, l.terra ? kTerra : kMare), qPrintable(QString::fromLatin1(l.nome) + " " + c.name()));
        }
    }

    // The zoom window shows the shipped map under its marker.
    void theZoomWindowShowsTheMap() {
        frmV10ZoomItalia z;
        QVERIFY(z.picMappa->HaImmagine());
        z.picMappa->resize(492, 424);
        const QImage figura = z.picMappa->grab().toImage();
        const QPointF roma = z.picMappa->Punto(41.9, 12.6);
        QVERIFY(Vicino(figura.pixelColor(roma.toPoint()), kTerra));
        const QPointF tirreno = z.picMappa->Punto(40.0, 11.5);
        QVERIFY(Vicino(figura.pixelColor(tirreno.toPoint()), kMare));
    }

    // Italy is drawn above the five colours; a click in the middle still picks region C.
    void theWindRegionPickerShowsItalyAndTheColours() {
        frmV10RegVento f;
        f.Regione = "A";
        f.show();
        QCOMPARE(f.ColoreInPunto(QPoint(f.width() / 2, 20)), 0xFFFFFFu); // on the picture
        const QImage figura = f.grab().toImage();
        int grigi = 0; // Italy's grey fill in the upper half
        for (int y = 8; y < f.height() / 2; y += 3)
            for (int x = 8; x < f.width() / 2; x += 3)
                if (Vicino(figura.pixelColor(x, y), QColor(0xe0, 0xe0, 0xe0))) ++grigi;
        QVERIFY(grigi > 100);
        QTest::mouseClick(&f, Qt::LeftButton, Qt::NoModifier, QPoint(f.width() / 2, f.height() / 2));
        QCOMPARE(f.Regione, QStringLiteral("C"));
    }

    // The toolbar and the left bar of the job window carry pictures, as the user finds them
    // once the window shows.
    void theJobWindowBarsHavePictures() {
        frmBvJob f(app);
        f.Termina = [](bool) {};
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* barra = f.findChild<QToolBar*>(QStringLiteral("tlbComandi"));
        QVERIFY(barra);
        int azioni = 0;
        for (QAction* a : barra->actions()) {
            if (a->isSeparator()) continue;
            ++azioni;
            QVERIFY2(!a->icon().pixmap(32, 32).isNull(), qPrintable(a->objectName()));
        }
        QCOMPARE(azioni, 13);
        QTRY_VERIFY(f.ubvBarMenu->NumeroPulsanti() > 0);
        for (int i = 0; i < f.ubvBarMenu->NumeroPulsanti(); ++i)
            QVERIFY2(!f.ubvBarMenu->Pulsante(i)->icon().isNull(), qPrintable(f.ubvBarMenu->ChiavePulsante(i)));
    }

    // Every topic the windows of the program open has its page, and the page its paragraph.
    void everyTopicHasItsPage_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("argomento");
        const char* completi[] = {"ARCHIVI.htm#PAR51", "4_3.htm#PAR431", "4_3.htm#PAR432", "4_3.htm#PAR433",
                                  "4_4.htm#PAR441",    "4_6.htm#PAR461", "4_15.htm", "4_12.htm#PAR4_12_DISTR_ANALITICO"};
        for (const char* a : completi) QTest::newRow(a) << "Bv410.chm" << QString::fromLatin1(a);
        // Window codes, the job window's node letters and the default code.
        for (const char* codice : {"22", "2", "21", "34", "42", "1", "10", "3", "35", "33", "4", "6"})
            QTest::newRow(codice) << "Bv410.chm" << ArgomentoHelp(QString::fromLatin1(codice));
        QTest::newRow("piante") << "Bv420.chm" << "USO_DEL_PROGRAMMA.htm#PAR411";
        QTest::newRow("piani") << "Bv420.chm" << "USO_DEL_PROGRAMMA.htm#PAR4112";
        // The regional windows (one page per region, for each of its rules) and the report
        // pages of the regional rules.
        for (const char* norma : {"1", "2", "3", "4", "5", "6", "7"})
            QTest::newRow(norma) << "BV480.chm" << ArgomentoGuidaRegionale(QString::fromLatin1(norma));
        for (const char* pagina : {"31", "32", "33", "42", "43", "52", "53"}) {
            const GuidaPagina g = GuidaDiPagina(QString::fromLatin1(pagina), app.FileHelp);
            QTest::newRow(pagina) << g.file << g.argomento;
        }
        QTest::newRow("pagine nazionali") << GuidaDiPagina(QString(), app.FileHelp).file << GuidaDiPagina(QString(), app.FileHelp).argomento;
        QTest::newRow("risultati CENED") << "BV480.chm" << "REGIONE_LOMBARDIA.htm#PAR312";
        // The certification program: its job window and the five tabs of a unit.
        QTest::newRow("certificazione") << "Bv470.chm" << certificazione::ArgomentoGuidaCertificazione(QString());
        for (const char* scheda : {"221", "222", "223", "224", "225"})
            QTest::newRow(scheda) << "Bv470.chm" << certificazione::ArgomentoGuidaCertificazione(QString::fromLatin1(scheda));
        // Windows without a topic of their own: the index of each help.
        for (const char* file : {"Bv410.chm", "Bv420.chm", "BV480.chm", "Bv470.chm"}) QTest::newRow(file) << file << QString();
    }
    void everyTopicHasItsPage() {
        QFETCH(QString, file);
        QFETCH(QString, argomento);
        const ui::PaginaGuida p = ui::RisolviGuida(app.PathHelp + file, argomento);
        QVERIFY2(!p.pagina.isEmpty(), qPrintable(argomento));
        QFile pagina(p.pagina);
        QVERIFY(pagina.open(QIODevice::ReadOnly));
        const QString testo = QString::fromUtf8(pagina.readAll());
        QVERIFY(testo.contains(QStringLiteral("<html lang=\"it\">")));
        if (!p.ancora.isEmpty())
            QVERIFY2(testo.contains(QStringLiteral("id=\"") + p.ancora + QLatin1Char('"')), qPrintable(argomento));
    }

    // The windows whose help topic is a code carry the code of their table.
    void theWindowsCarryTheirHelpCodes() {
        QCOMPARE(frmS00DefLoc(app).ArgomentoGuida, QStringLiteral("4_2.htm#PAR422"));
        QCOMPARE(frmS00Ric10339(app).ArgomentoGuida, QStringLiteral("4_2.htm#PAR42"));
        QCOMPARE(frmS10CatDpr412(app).ArgomentoGuida, QStringLiteral("4_2.htm#PAR42"));
    }

    // F1 on the exposure coefficients opens the help file of the help folder.
    void theExposureWindowOpensItsTopic() {
        frmS00Esposiz f;
        f.show();
        QTest::keyClick(&f, Qt::Key_F1);
        const auto guide = ui.eventi(ui::EventoUi::Guida);
        QCOMPARE(guide.size(), 1);
        QCOMPARE(guide[0].testo, app.PathHelp + app.FileHelp);
        QCOMPARE(guide[0].dettaglio, QStringLiteral("4_2.htm#PAR42"));
        QVERIFY(ui.eventi(ui::EventoUi::Messaggio).isEmpty());
    }

    // A topic the install has no page for is named in a message with the folder of the pages,
    // never a Windows help file; nothing is opened.
    void aMissingTopicIsNamed() {
        ui::ApriGuida(app.PathHelp + app.FileHelp, QStringLiteral("4_9.htm#PAR49"));
        QVERIFY(ui.eventi(ui::EventoUi::Guida).isEmpty());
        QVERIFY(ui.mostrato(QStringLiteral("Pagina della guida non disponibile: 4_9.htm#PAR49")));
        QVERIFY(ui.mostrato(QDir::toNativeSeparators(app.PathHelp + QStringLiteral("Bv410"))));
        QVERIFY(!ui.mostrato(QStringLiteral(".chm")));
    }
};

QTEST_MAIN(ImmaginiGuidaQTest)
#include "ImmaginiGuidaQTest.moc"
