#pragma once
// What the window tests of the certification program share: the working copy of a building
// job as the building program leaves it (a folder, its placeholder file and the registry line
// naming the job file), the configuration archive of the install as shipped, and the job
// window shown on a job opened through the program's own import.
#include "certification/Configurazione.h"
#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "certification/RigaComando.h"
#include "certification/forms/frmBvJob.h"
#include "certification/forms/frmIZona.h"
#include "common/LavoroVuoto.h"
#include "common/Modale.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "platform/ini/Ini.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace bv::test {

// A building job of two zones of one central plant as the building program writes it, the
// thousandths typed (600 and 400), no calculation results.
inline const char* const kEdificioDueZoneCert = R"(
UPDATE Calcoli SET EDIFICIO_DESCR='Casa D''Amico', INDIRIZZO='Via dell''Orto 1', Norma=1, RENDIMENTI_PER=0, AbilMill=1;
UPDATE Dati_Comune SET Comune='Torino', Zona_Climatica='E', Gradi_Giorno=2617;
INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, VOLUME_LORDO, SUP_EST_LORDA_PR, SUPERF_PIANTA_NETTA) VALUES
  (1, 1, 'Alloggio D''Amico', 'E.1 (1) - Abitazioni civili', 300, 150, 100),
  (2, 2, 'Ufficio', 'E.2', 600, 200, 180);
INSERT INTO Rendimenti (ID_ZONA, DatiMill) VALUES (1, 600), (2, 400);
)";

// Points the program's configuration and temporary folders into `dir`, makes the working copy
// "temp/E01lavoro" of job file `fileLavoro` with its placeholder, and opens the install's
// configuration archive read-only. "" when ready, else what failed.
inline QString PreparaCopiaLavoroCert(const QTemporaryDir& dir, const QString& fileLavoro, QString& cartella,
                                      QString& segnaposto, db::Database& config) {
    if (!dir.isValid()) return QStringLiteral("cartella temporanea non creata");
    qputenv("BV_CONFIG_DIR", dir.filePath("config").toUtf8());
    qputenv("BV_TEMP_DIR", dir.filePath("temp").toUtf8());
    cartella = dir.filePath("temp/E01lavoro");
    if (!QDir().mkpath(cartella)) return QStringLiteral("cartella del lavoro non creata");
    QFile(cartella + ".tmp").open(QIODevice::WriteOnly);
    if (!ini::ScriviIni(certificazione::RegistroCopie("E01"), "E01", "E01lavoro", fileLavoro))
        return QStringLiteral("registro delle copie non scritto");
    segnaposto = cartella + ".tmp";
    if (db::ApriDatabase(config, QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), true) != db::DatabaseAperto)
        return QStringLiteral("archivio di configurazione non aperto");
    return {};
}

// The same as members of a test: the working copy and the configuration archive.
struct CopiaLavoroCert {
    QTemporaryDir dir;
    QString segnaposto;
    QString cartella;
    db::Database config;

    QString Prepara(const QString& fileLavoro) { return PreparaCopiaLavoroCert(dir, fileLavoro, cartella, segnaposto, config); }
    // The copy of job file "Casa D'Amico.E01" holding the two-zone building (kEdificioDueZoneCert).
    QString PreparaDueZone(const QString& fileLavoro = QStringLiteral("/home/u/Lavori/Casa D'Amico.E01")) {
        if (const QString errore = Prepara(fileLavoro); !errore.isEmpty()) return errore;
        db::Database job;
        if (!ApriLavoroVuoto(cartella, job)) return QStringLiteral("lavoro vuoto non scompattato");
        return db::EseguiScript(job, QString::fromUtf8(kEdificioDueZoneCert));
    }
};

// Opens the job of the placeholder (the import runs), shows the job window, runs `prova` with
// the window and the job, and closes it without writing the job back.
template <typename F>
void ConFinestraCert(certificazione::Configurazione& cfg, const QString& segnaposto, db::Database& config, F&& prova) {
    certificazione::LavoroCertificazione lavoro(cfg);
    certificazione::ImportazioneBv410 importazione(cfg.PathArchBV, cfg.PathMaster);
    lavoro.ImpostaImportazione(&importazione);
    lavoro.ImpostaNomeLavoro(segnaposto);
    const certificazione::EsitoDatabase esito = lavoro.OpenJob();
    QVERIFY2(esito.aperto, qPrintable(esito.messaggio));
    lavoro.LavoroModificato = false;
    certificazione::frmBvJob f(cfg, lavoro, config);
    f.PrimoPianoEdificio = [] {};
    f.Mostra();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    prova(f, lavoro);
    lavoro.LavoroModificato = false;  // nothing to write back into the test's job
    f.close();
}

// The walk of the job window's tabs and of the zone editor on zone 1: each tab of the job
// window, each tab of the editor and the editor's zone chooser go to controlla(window, name);
// suEditore runs on the editor before its chooser is opened. The editor closes unchanged.
template <typename F, typename G>
void PercorriLavoroEZona(certificazione::frmBvJob& f, F&& controlla, G&& suEditore) {
    for (int scheda = 0; scheda < f.tabDati->count(); ++scheda) {
        f.tabDati->setCurrentIndex(scheda);
        controlla(&f, QStringLiteral("Lavoro, scheda ") + f.tabDati->tabText(scheda));
    }
    f.tabDati->setCurrentIndex(1);
    f.lvwJob->DeselezionaTutto();
    f.lvwJob->SelezionaElemento(0);
    bool editore = false;
    QuandoModale([&](QWidget* w) {
        auto* e = dynamic_cast<certificazione::frmIZona*>(w);
        if (!e) {
            w->close();
            return;
        }
        editore = true;
        for (int i = 0; i < e->tabItem->count(); ++i) {
            e->tabItem->setCurrentIndex(i);
            controlla(e, QStringLiteral("Zona, scheda ") + e->tabItem->tabText(i));
        }
        e->tabItem->setCurrentIndex(0);
        suEditore(*e);
        QuandoModale([&](QWidget* s) {
            controlla(s, QStringLiteral("Scelta zone"));
            s->findChild<QPushButton*>(QStringLiteral("cmdAnnulla"))->click();
        });
        e->ComandoElemento(QStringLiteral("CopyTo"));
        e->SetUpdated(false);
        e->close();
    });
    f.FunzioneDefault();
    QVERIFY(editore);
}

// The print window of the toolbar's "Print", given to controlla(window, "Stampa") and closed.
template <typename F>
void ApriStampaCert(certificazione::frmBvJob& f, F&& controlla) {
    bool stampa = false;
    QuandoModale([&](QWidget* w) {
        stampa = true;
        controlla(w, QStringLiteral("Stampa"));
        w->close();
    });
    f.PulsanteBarra(QStringLiteral("Print"))->trigger();
    QVERIFY(stampa);
}

} // namespace bv::test
