// The job window of the certification program on a job whose certification database is made
// from the master as the install ships it, over the configuration archive as shipped: the
// title strip, the list of the node "Certif" and its commands, the toolbar and its style;
// with certificate rows, the tabs "Edificio"/"Zone", the default command opening the zone
// editor, and an editor stepping through the list with the item-editor protocol. Closing it
// takes the way out (write-back when the job is modified, the database closed, the window
// settings stored, the building program asked forward); a write-back that returns a message (the
// building job in use by another program) keeps the window and the job open.
#include "certification/forms/CopiaLavoroCert.h"
#include "certification/Configurazione.h"
#include "certification/LavoroCertificazione.h"
#include "certification/RigaComando.h"
#include "certification/forms/fraLavoroCert.h"
#include "certification/forms/frmBvJob.h"
#include "certification/forms/frmUBvStampa.h"
#include "common/Modale.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/ItemEditor.h"
#include "platform/controls/Lista.h"
#include "platform/controls/ubvBar.h"
#include "platform/db/Db.h"
#include "platform/ini/Ini.h"
#include "platform/ui/UiScriptata.h"

#include <memory>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace bv;
using namespace bv::certificazione;

namespace {

class RitornoProva : public RitornoLavoro {
public:
    QString Scrivi(db::Database& certificazione, const QString&) override {
        ++scritture;
        aperto = certificazione.Aperto();
        return errore;
    }
    int scritture = 0;
    bool aperto = false;
    QString errore;
};

// What the editors of a test did (the window deletes each editor when it closes).
struct DiarioEditori {
    int aperture = 0;
    QStringList mostrate;  // the record keys of the rows shown
    int salvataggi = 0;
};

// An editor of one certificate row: it shows the row selected in the list it was opened from
// and, when saved with changes, tells the job window to show the lists again.
class EditoreZonaProva : public ItemEditor {
public:
    EditoreZonaProva(ContestoEditori& contesto, LavoroCertificazione& lavoro, DiarioEditori& diario, QWidget* padre)
        : ItemEditor(contesto, padre), m_lavoro(lavoro), m_diario(diario) {
        ++m_diario.aperture;
    }
    void OpenItem() override { OpenTableItem(this, QString(), Lista); }
    void ShowItem() override {
        TagBarra = QString::number(Lista->RigaSelezionata());
        m_diario.mostrate << Lista->ChiaveSelezionata();
    }
    bool CheckItem() override { return false; }
    bool SaveItem() override {
        ++m_diario.salvataggi;
        if (Updated()) m_lavoro.RefreshGrid = true;
        SetUpdated(false);
        return true;
    }

private:
    LavoroCertificazione& m_lavoro;
    DiarioEditori& m_diario;
};

QAction* PulsanteDaBarra(const frmBvJob& f, const char* chiave) {
    QAction* a = f.PulsanteBarra(QString::fromLatin1(chiave));
    if (!a) qFatal("toolbar button %s missing", chiave);
    return a;
}

QStringList TitoliColonne(const ctrl::Lista& lista) {
    QStringList titoli;
    for (int c = 0; c < lista.ContaColonne(); ++c) titoli << lista.InfoColonna(c).titolo;
    return titoli;
}

QStringList ChiaviRighe(const ctrl::Lista& lista) {
    QStringList chiavi;
    for (int r = 0; r < lista.ContaElementi(); ++r) chiavi << lista.ChiaviRecord(r).value(0).toString();
    return chiavi;
}

} // namespace

class frmBvJobQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString segnaposto;
    db::Database config;

    // The configuration, as the program fills it from the staged install.
    Configurazione Cfg() {
        Configurazione cfg;
        InitProgramma(cfg, QStringLiteral(BV_STAGE_DIR));
        return cfg;
    }
    // A fresh certification database from the shipped master.
    void NuovoDatabase() { QFile::remove(dir.filePath("temp/E01lavoro/Bv470.mdb")); }
    // The job opened on the working copy, its write-back recorded; null when it does not open.
    struct LavoroAperto {
        Configurazione cfg;
        LavoroCertificazione lavoro{cfg};
        RitornoProva ritorno;
    };
    std::unique_ptr<LavoroAperto> ApriLavoro() {
        auto j = std::make_unique<LavoroAperto>();
        j->cfg = Cfg();
        j->lavoro.ImpostaRitorno(&j->ritorno);
        j->lavoro.ImpostaNomeLavoro(segnaposto);
        if (!j->lavoro.OpenJob().aperto) return nullptr;
        return j;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QString cartella;
        const QString errore = test::PreparaCopiaLavoroCert(dir, QStringLiteral("/home/u/Lavori/Casa Rossi.E01"), cartella, segnaposto, config);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        QFile(cartella + "/Bv410.mdb").open(QIODevice::WriteOnly);
    }
    void init() { NuovoDatabase(); }

    void showsTheJobAndStoresItsSettingsOnClosing() {
        ui::UiScriptata ui;
        Configurazione cfg = Cfg();
        QCOMPARE(cfg.PathMaster, QStringLiteral(BV_STAGE_DIR "/Master/"));
        LavoroCertificazione lavoro(cfg);
        lavoro.ImpostaNomeLavoro(segnaposto);
        const EsitoDatabase esito = lavoro.OpenJob();
        QVERIFY2(esito.aperto, qPrintable(esito.messaggio));

        // Bounds stored by an earlier run in the normal state.
        cfg.WindowState = FinestraNormale;
        frmBvJob f(cfg, lavoro, config);
        int primoPiano = 0;
        f.PrimoPianoEdificio = [&] { ++primoPiano; };
        f.Mostra();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("BV470 - [Casa Rossi]"));
        QCOMPARE(f.TestoLavoro(), QStringLiteral("Lavoro: Casa Rossi\nCartella: /home/u/Lavori/"));
        // The stored size: 12000 x 8580 twips at 15 twips a pixel.
        QCOMPARE(f.size(), QSize(800, 572));
        // The tabs of the job page are on show, at their height.
        auto* schede = f.findChild<QTabBar*>(QStringLiteral("tabDati"));
        QVERIFY(schede && schede->isVisible());
        QCOMPARE(schede->count(), 1);  // a job without zones: the building only
        QVERIFY2(schede->height() >= schede->sizeHint().height(), qPrintable(QString::number(schede->height())));
        f.resize(900, 600);
        QTRY_COMPARE(cfg.MainWidth, 13500L);

        QVERIFY(f.close());
        QCOMPARE(primoPiano, 1);
        QVERIFY(!lavoro.Aperto());
        QCOMPARE(ini::LeggiIni(FileIniCondiviso(), "Options470", "MainWidth"), QStringLiteral("13500"));
        QCOMPARE(ini::LeggiIni(FileIniCondiviso(), "Options470", "MainHeight"), QStringLiteral("9000"));
        QCOMPARE(ini::LeggiIni(FileIniCondiviso(), "Options470", "WindowState"), QStringLiteral("0"));
        // The toolbar style set at loading: labels to the right, large icons.
        QCOMPARE(ini::LeggiIni(FileIniCondiviso(), "Options470", "ToolbarType"), QStringLiteral("1"));
        QVERIFY(ui.eventi().isEmpty());
    }

    // The shipped master holds no certificate row: the window opens on the root node "Certif"
    // with its title, its tabs and the columns of its layout, an empty list whose default
    // command cannot run, and the toolbar of this program.
    void opensOnTheRootNodeOfTheShippedArchive() {
        ui::UiScriptata ui;
        const std::unique_ptr<LavoroAperto> j = ApriLavoro();
        QVERIFY(j);
        auto& [cfg, lavoro, ritorno] = *j;
        frmBvJob f(cfg, lavoro, config);
        f.PrimoPianoEdificio = [] {};
        f.Mostra();

        QCOMPARE(f.NodoCorrente, QStringLiteral("Certif"));
        QCOMPARE(f.lblTitle->text(), QStringLiteral(" Certificazione energetica"));
        QVERIFY(f.tabJob->isVisible());
        // A job without zones offers the building's tab only.
        QCOMPARE(f.tabDati->count(), 1);
        QCOMPARE(f.tabDati->tabText(0), QStringLiteral("Edificio"));
        QCOMPARE(f.tabDati->currentIndex(), 0);
        QCOMPARE(f.lvwJob->ContaElementi(), 0);
        // The building's list: its zone number column is headed "     -".
        QCOMPARE(TitoliColonne(*f.lvwJob).mid(1, 3), (QStringList{"     -", "Descrizione", "Categoria"}));
        QCOMPARE(f.lvwJob->VistaCorrente(), static_cast<int>(ctrl::Lista::Dettagli));

        // "Funzioni" holds the node's command, disabled without a selected row.
        QVERIFY(f.mnuFunzioni->isEnabled());
        QCOMPARE(f.mnuFunzioni->actions().size(), 1);
        QCOMPARE(f.mnuFunzioni->actions().at(0)->data().toString(), QStringLiteral("+ZoneUpd"));
        QVERIFY(!f.mnuFunzioni->actions().at(0)->isEnabled());
        QVERIFY(!f.Azione("mnuUpd")->isEnabled());
        QVERIFY(!f.ubvBarFunzioni->isVisible());
        // The double click finds nothing to run; Enter says the command is not enabled.
        f.FunzioneDefault();
        QVERIFY(ui.eventi().isEmpty());
        f.TastiLista(13, 0);
        QVERIFY(ui.mostrato("Funzione non abilitata"));
        ui.pulisci();
        // Backspace on the root: it has no parent, nothing happens.
        f.TastiLista(8, 0);
        QCOMPARE(f.NodoCorrente, QStringLiteral("Certif"));

        // The toolbar: the buttons of this program, with their pictures; the keys it has
        // nothing for do nothing.
        QStringList visibili;
        for (QAction* a : f.tlbComandi->actions())
            if (a->isVisible()) {
                visibili << a->objectName();
                QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
            }
        QCOMPARE(visibili, (QStringList{"Exit", "Open", "Print", "Help"}));
        QCOMPARE(f.tlbComandi->iconSize(), QSize(32, 32));
        QCOMPARE(f.tlbComandi->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        for (const char* chiave : {"New", "Save", "Folder", "UpDir", "BvFile"}) f.tlbComandi_ButtonClick(chiave);
        QVERIFY(ui.eventi().isEmpty());
        QVERIFY(f.isVisible());
        // The print button opens the print window.
        QString stampa;
        test::QuandoModale([&stampa](QWidget* w) {
            stampa = w->objectName();
            if (auto* s = dynamic_cast<frmUBvStampa*>(w)) s->cmdAnnulla->click();
            else w->close();
        });
        f.tlbComandi_ButtonClick("Print");
        QCOMPARE(stampa, QStringLiteral("frmUBvStampa"));
        QVERIFY(!ui.mostrato("non ancora abilitata"));
        ui.pulisci();
        f.tlbComandi_ButtonClick("ListSmall");
        QCOMPARE(f.lvwJob->VistaCorrente(), static_cast<int>(ctrl::Lista::IconePiccole));

        // The toolbar style: small icons without labels is 12; labels below is 10.
        f.mnuToolbarP_Click(VociBarraCert::IconePiccole);
        f.mnuToolbarP_Click(VociBarraCert::NessunaEtichetta);
        QCOMPARE(cfg.ToolbarType, QStringLiteral("12"));
        QCOMPARE(f.tlbComandi->iconSize(), QSize(16, 16));
        QCOMPARE(f.tlbComandi->toolButtonStyle(), Qt::ToolButtonIconOnly);
        f.mnuToolbarP_Click(VociBarraCert::MostraEtichette);
        QCOMPARE(cfg.ToolbarType, QStringLiteral("10"));

        // Opening and moving around wrote nothing into the building job.
        QVERIFY(!lavoro.LavoroModificato);
        QVERIFY(f.close());
        QCOMPARE(ritorno.scritture, 0);
    }

    // With a building row and three zones: the tabs choose the list; the default command
    // opens the zone editor on the selected row, which steps through the list; a save with
    // changes reloads the lists and marks the job as modified, written back at exit.
    void movesThroughTheZonesWithTheZoneEditor() {
        ui::UiScriptata ui;
        const std::unique_ptr<LavoroAperto> j = ApriLavoro();
        QVERIFY(j);
        auto& [cfg, lavoro, ritorno] = *j;
        QCOMPARE(db::EseguiScript(*lavoro.ConnBvJob(),
                                  "INSERT INTO Certificato (IdZona, NrZona, Descrizione, SelRich) VALUES (0, 0, 'Edificio', 0);"
                                  "INSERT INTO Certificato (IdZona, NrZona, Descrizione, Volume_Lordo, GradiGiornoUni) "
                                  "VALUES (20, 3, 'Uffici', 1250.5, 801);"
                                  "UPDATE Lavoro SET GradiGiornoL=2259;"
                                  "INSERT INTO Certificato (IdZona, NrZona, Descrizione) VALUES (7, 1, 'Negozio');"
                                  "INSERT INTO Certificato (IdZona, NrZona, Descrizione) VALUES (12, 2, 'Alloggio');"),
                 QString());
        frmBvJob f(cfg, lavoro, config);
        f.PrimoPianoEdificio = [] {};
        DiarioEditori diario;
        f.CreaFinestra = [&](const QString& nome, ContestoEditori& contesto, QWidget* padre) -> ItemEditor* {
            if (nome != QLatin1String("frmIZona")) return nullptr;
            return new EditoreZonaProva(contesto, lavoro, diario, padre);
        };
        f.Mostra();

        // The building row chose the zones last.
        QCOMPARE(f.tabDati->currentIndex(), 1);
        QCOMPARE(ChiaviRighe(*f.lvwJob), (QStringList{"7", "12", "20"}));
        const int volume = f.lvwJob->IndiceColonna("Volume_Lordo");
        QVERIFY(volume > 0);
        QCOMPARE(f.lvwJob->Testo(2, volume), QStringLiteral("1250,50"));
        // "Gradi giorno" is the job's, on every row, as the zone editor and the certificates
        // show it (not the sum over a zone's monthly results).
        const int gradi = f.lvwJob->IndiceColonna("GradiGiornoL");
        QVERIFY(gradi > 0);
        QCOMPARE(TitoliColonne(*f.lvwJob).at(gradi), QStringLiteral("Gradi giorno"));
        for (int r = 0; r < 3; ++r) QCOMPARE(f.lvwJob->Testo(r, gradi), QStringLiteral("2259"));
        f.tabDati->setCurrentIndex(0);
        QCOMPARE(ChiaviRighe(*f.lvwJob), QStringList{"0"});
        QCOMPARE(f.lvwJob->Testo(0, f.lvwJob->IndiceColonna("GradiGiornoL")), QStringLiteral("2259"));
        QCOMPARE(TitoliColonne(*f.lvwJob).at(f.lvwJob->IndiceColonna("NrZona")), QStringLiteral("     -"));
        QCOMPARE(f.lvwJob->Testo(0, f.lvwJob->IndiceColonna("NrZona")).trimmed(), QStringLiteral("-"));
        f.tabDati->setCurrentIndex(1);
        QCOMPARE(f.lvwJob->ContaElementi(), 3);

        // Two rows selected: the command asks for one.
        f.lvwJob->SelezionaElemento(0);
        f.lvwJob->SelezionaElemento(1, true);
        f.TastiLista(13, 0);
        QVERIFY(ui.mostrato("Funzione non abilitata"));
        QCOMPARE(diario.aperture, 0);
        ui.pulisci();

        // One row: the double click opens the editor on it, which moves through the list.
        f.lvwJob->DeselezionaTutto();
        f.lvwJob->SelezionaElemento(0);
        QStringList posizioni;
        bool prevAlPrimo = true, nextAllUltimo = true;
        test::QuandoModale([&](QWidget* w) {
            auto* e = dynamic_cast<EditoreZonaProva*>(w);
            QVERIFY(e);
            prevAlPrimo = e->Pulsante("Prev")->isEnabled();
            ItemAction("Next", e, e->Lista);
            ItemAction("Last", e, e->Lista);
            nextAllUltimo = e->Pulsante("Next")->isEnabled();
            ItemAction("Next", e, e->Lista);  // on the last row: stays, not shown again
            posizioni << e->TagBarra;
            ItemAction("Prev", e, e->Lista);
            posizioni << e->TagBarra;
            // A change, saved on the way out.
            e->SetUpdated(true);
            ItemAction("Exit", e, e->Lista);
        });
        f.FunzioneDefault();
        QCOMPARE(diario.aperture, 1);
        QCOMPARE(diario.mostrate, (QStringList{"7", "12", "20", "12"}));
        QVERIFY(!prevAlPrimo);
        QVERIFY(!nextAllUltimo);
        QCOMPARE(posizioni, (QStringList{"3", "2"}));
        QCOMPARE(diario.salvataggi, 1);

        // The save reloaded the list and rebuilt the commands; the job is written back at exit.
        QVERIFY(lavoro.LavoroModificato);
        QVERIFY(!lavoro.RefreshGrid);
        QCOMPARE(ChiaviRighe(*f.lvwJob), (QStringList{"7", "12", "20"}));
        QVERIFY(!f.mnuFunzioni->actions().at(0)->isEnabled());

        // An editor closed without changes leaves the job as it was.
        lavoro.LavoroModificato = false;
        f.lvwJob->SelezionaElemento(2);
        test::QuandoModale([](QWidget* w) { ItemAction("Exit", dynamic_cast<ItemEditor*>(w), nullptr); });
        f.TastiLista(13, 0);
        QCOMPARE(diario.aperture, 2);
        QCOMPARE(diario.mostrate.mid(4), QStringList{"20"});
        QVERIFY(!lavoro.LavoroModificato);
        lavoro.LavoroModificato = true;

        // Without its editor the command says so.
        f.CreaFinestra = nullptr;
        f.lvwJob->SelezionaElemento(0);
        f.FunzioneDefault();
        QVERIFY(ui.mostrato("Videata frmIZona, non ancora abilitata!"));

        QVERIFY(f.close());
        QCOMPARE(ritorno.scritture, 1);
    }

    // Text typed into the declaration and the role boxes and followed at once by "Esci" (the
    // toolbar button takes no focus, so the boxes are never left) is written before the window
    // closes; a write that fails keeps the window open with the text.
    void typedTextIsWrittenAtEsci() {
        ui::UiScriptata ui;
        const std::unique_ptr<LavoroAperto> j = ApriLavoro();
        QVERIFY(j);
        auto& [cfg, lavoro, ritorno] = *j;
        frmBvJob f(cfg, lavoro, config);
        f.PrimoPianoEdificio = [] {};
        f.Mostra();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        fraLavoroCert* pagina = f.fraLavoro;
        QVERIFY(pagina);
        // The certificate and the qualification are asked for: the certifier's frame with the
        // declaration and the technician's with the role open.
        for (int i = 0; i < 2; ++i)
            if (!pagina->chkTipoDoc[i]->isChecked()) QTest::mouseClick(pagina->chkTipoDoc[i], Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(pagina->txtAnagr[3]->isEnabled() && pagina->txtRuolo->isEnabled());
        pagina->txtAnagr[3]->setFocus();
        QTest::keyClicks(pagina->txtAnagr[3], "Nessun conflitto");
        QTest::keyClicks(pagina->txtRuolo, "Progettista");
        QTest::keyClicks(pagina->txtAnagr[3], " di interessi");

        // The write fails (the table is gone for a moment): the window stays, the text too.
        db::Database* db = lavoro.ConnBvJob();
        QCOMPARE(db::EseguiComando(*db, "ALTER TABLE Lavoro RENAME TO LavoroAltrove", 0), QString());
        PulsanteDaBarra(f, "Exit")->trigger();
        QVERIFY(f.isVisible());
        QVERIFY(lavoro.Aperto());
        QVERIFY(ui.mostrato("Errore scrittura dati in lavoro"));
        QCOMPARE(pagina->txtAnagr[3]->toPlainText(), QStringLiteral("Nessun conflitto di interessi"));
        QCOMPARE(db::EseguiComando(*db, "ALTER TABLE LavoroAltrove RENAME TO Lavoro", 0), QString());

        PulsanteDaBarra(f, "Exit")->trigger();
        QVERIFY(!f.isVisible());
        QVERIFY(!lavoro.Aperto());
        db::Database letto;
        QCOMPARE(db::ApriDatabase(letto, dir.filePath("temp/E01lavoro/Bv470.mdb"), true), int(db::DatabaseAperto));
        QCOMPARE(db::LeggiValore(letto, "SELECT CertDich FROM Lavoro").toString(), QStringLiteral("Nessun conflitto di interessi"));
        QCOMPARE(db::LeggiValore(letto, "SELECT TecnAbilRuolo FROM Lavoro").toString(), QStringLiteral("Progettista"));
        // The page's writes make the job modified: it is written back.
        QCOMPARE(ritorno.scritture, 1);
    }

    // The window's grid generator writes into the archive it was given the column rows of a
    // layout from the fields of its query (the routine the building program shares).
    void newGridWritesTheColumnRowsIntoItsArchive() {
        ui::UiScriptata ui;
        const QString copia = dir.filePath("BvCfg410-griglia.dat");
        QFile::remove(copia);
        QVERIFY(QFile::copy(QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), copia));
        QFile(copia).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db::Database archivio, dati;
        QCOMPARE(db::ApriDatabase(archivio, copia), static_cast<int>(db::DatabaseAperto));
        QCOMPARE(db::EseguiScript(archivio, "INSERT INTO Grid (Grid, Source) VALUES ('ProvaCert', 'Tecnici')"), QString());
        QCOMPARE(db::CreaDatabase(dati, ":memory:"), 0);
        QCOMPARE(db::EseguiScript(dati, "CREATE TABLE Tecnici (Nominativo TEXT(80), Albo INTEGER)"), QString());

        const std::unique_ptr<LavoroAperto> j = ApriLavoro();
        QVERIFY(j);
        frmBvJob f(j->cfg, j->lavoro, archivio);
        f.PrimoPianoEdificio = [] {};
        f.NewGrid(QStringLiteral("ProvaCert"), dati);

        const auto righe = db::LeggiRighe("SELECT Pos, Campo, Larghezza, Tipo FROM GridCols WHERE Grid='ProvaCert' ORDER BY Pos",
                                          archivio);
        QCOMPARE(righe.size(), 4);
        QCOMPARE(righe[0], (QVariantList{10, 20}));
        QCOMPARE(righe[1], (QVariantList{QStringLiteral("Nominativo"), QStringLiteral("Albo")}));
        QCOMPARE(righe[2], (QVariantList{30, 8}));
        QCOMPARE(righe[3], (QVariantList{QStringLiteral("T"), QStringLiteral("N")}));
        QVERIFY(ui.messaggi().isEmpty());
    }

    void aFailedWriteBackKeepsTheWindowAndTheJobOpen() {
        ui::UiScriptata ui;
        const std::unique_ptr<LavoroAperto> j = ApriLavoro();
        QVERIFY(j);
        auto& [cfg, lavoro, ritorno] = *j;
        frmBvJob f(cfg, lavoro, config);
        int primoPiano = 0;
        f.PrimoPianoEdificio = [&] { ++primoPiano; };
        f.Mostra();

        // Not modified: nothing is written back.
        lavoro.LavoroModificato = false;
        ritorno.errore = "Scrittura non riuscita";
        QVERIFY(f.close());
        QCOMPARE(ritorno.scritture, 0);

        QVERIFY(lavoro.OpenJob().aperto);
        f.show();
        lavoro.LavoroModificato = true;
        QVERIFY(!f.close());
        QCOMPARE(ritorno.scritture, 1);
        QVERIFY(ui.mostrato("Scrittura non riuscita"));
        QVERIFY(f.isVisible());
        QVERIFY(lavoro.Aperto());

        ritorno.errore.clear();
        QVERIFY(f.close());
        QCOMPARE(ritorno.scritture, 2);
        QVERIFY(ritorno.aperto);
        QVERIFY(!lavoro.Aperto());
    }
};

QTEST_MAIN(frmBvJobQTest)
#include "frmBvJobQTest.moc"
