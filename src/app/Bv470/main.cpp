// The certification program.
//
// The building program starts it with one argument: the full path of the job's placeholder
// file. The path without ".tmp" is the job's working folder; the program keeps its own
// database Bv470.mdb there, made from its master when the folder has none yet, and the
// building program's next save packs it into the job file. "!" lets the user choose one of
// the jobs the building program has open; an empty command line ends the program.
#include "app/TraduzioniQt.h"
#include "certification/Avvio.h"
#include "certification/Configurazione.h"
#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "certification/RitornoBv410.h"
#include "certification/RigaComando.h"
#include "certification/forms/frmBvJob.h"
#include "platform/db/Database.h"
#include "platform/files/File.h"
#include "platform/process/MemoriaProcesso.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "platform/ui/forms/ComportamentoCampi.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "platform/ui/forms/InvioPulsanti.h"
#include "platform/ui/forms/StileProgramma.h"
#include "platform/ui/forms/UscitaGriglie.h"
#include "platform/ui/forms/UiQt.h"
#include "shell/PrimoPiano.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

namespace cert = bv::certificazione;

// Test aids. BV_MODULI_REGISTRO names a file that records each start (program, working
// folder, arguments); while it is set nobody is at the screen: messages go to the error
// output, questions get their default, choosers are cancelled, and the job window closes by
// itself after BV_MODULI_ATTESA_MS milliseconds (at once without it), taking the normal way
// out.
bool ModoProva() { return qEnvironmentVariableIsSet("BV_MODULI_REGISTRO"); }

void Registra(const QStringList& argomenti) {
    QFile f(qEnvironmentVariable("BV_MODULI_REGISTRO"));
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream(&f) << (QStringList{QStringLiteral("Bv470"), QDir::currentPath()} + argomenti).join(QLatin1Char('\t')) << '\n';
}

class UiSenzaSchermo final : public bv::ui::InterfacciaUtente {
public:
    void messaggio(const QString& testo, QChar) override { std::fprintf(stderr, "%s\n", qPrintable(testo)); }
    bv::ui::Risposta domanda(const QString& testo, bv::ui::Pulsanti pulsanti, QChar) override {
        std::fprintf(stderr, "%s\n", qPrintable(testo));
        return bv::ui::RispostaPredefinita(pulsanti);
    }
    bv::ui::Risposta mostraErrore(int numero, const QString& descrizione, const QString& procedura) override {
        std::fprintf(stderr, "%d %s %s\n", numero, qPrintable(descrizione), qPrintable(procedura));
        return bv::ui::Interrompi;
    }
    QString dialogoApri(bv::ui::OpzioniDialogo&) override { return {}; }
    QString dialogoSalva(bv::ui::OpzioniDialogo&) override { return {}; }
    QString scegliCartella(const QString&, const QString&, QWidget*) override { return {}; }
    void apriGuida(const QString&, const QString&) override {}
    bool apriDocumento(const QString&) override { return false; }
    void mostraSplash(bool, const QString&) override {}
};

// The job the command line names: the placeholder's path, or "" when the program ends: quietly
// for an empty command line or a cancelled choice, else with rifiutato set once the user has
// been told why.
QString SegnapostoDaAprire(const QStringList& argomenti, const cert::Configurazione& cfg, bool& rifiutato) {
    rifiutato = false;
    const cert::RigaComando riga = cert::LeggiRigaComando(argomenti);
    if (riga.azione == cert::RigaComando::Termina) return {};
    QString segnaposto = riga.percorso;
    if (riga.azione == cert::RigaComando::ScegliLavoro) {
        QString scelta = cert::ScegliFileLavoro(cfg.PathLavori);
        scelta.replace(QLatin1Char('"'), QLatin1Char(' '));
        scelta = scelta.trimmed();
        if (scelta.isEmpty()) return {};
        segnaposto = cert::CercaCopiaDelLavoro(scelta, cfg.Estensione);
        if (segnaposto.isEmpty()) {
            bv::ui::Messaggio(cert::MsgLavoroNonAperto() + QStringLiteral("\r\n") + scelta, QLatin1Char('x'));
            rifiutato = true;
            return {};
        }
    }
    const QString errore = cert::VerificaSegnaposto(segnaposto, cfg.Estensione);
    if (!errore.isEmpty()) {
        bv::ui::Messaggio(errore, QLatin1Char('x'));
        rifiutato = true;
        return {};
    }
    return segnaposto;
}

} // namespace

int main(int argc, char* argv[]) {
    // Before the first window's widgets, pictures and buffers take their memory.
    bv::proc::PreparaMemoria();
    QApplication app(argc, argv);
    bv::ImpostaItaliano();
    const QStringList argomenti = QCoreApplication::arguments().mid(1);
    std::unique_ptr<bv::ui::InterfacciaUtente> interfaccia;
    if (ModoProva()) {
        Registra(argomenti);
        interfaccia = std::make_unique<UiSenzaSchermo>();
    } else {
        interfaccia = std::make_unique<bv::ui::UiQt>();
    }
    // Every window fits the screen it shows on.
    bv::ui::InstallaAdattamentoSchermo();
    // Enter on a focused button presses it in every window.
    bv::ui::InstallaInvioPulsanti();
    // The style of every window, with the pictures it reads from files made when first shown.
    bv::ui::InstallaStile();
    // A read-only field looks it and is passed by Tab; a text beyond a field's limit is refused.
    bv::ui::InstallaComportamentoCampi();
    // Tab leaves a grid at its last cell, Ctrl+Tab from any.
    bv::ui::InstallaUscitaGriglie();
    bv::Applicazione applicazione;
    applicazione.Interfaccia = interfaccia.get();

    cert::Configurazione cfg;
    applicazione.Titolo = cert::TitoloMessaggi(cfg, false);
    cert::IstanzaUnica istanza;
    if (!istanza.Acquisisci(cfg.ExeName)) {
        // The running program's window comes forward first, so that the message is not hidden.
        bv::ChiediPrimoPiano(QStringLiteral("Bv470"));
        bv::ui::Messaggio(cert::MsgProgrammaAttivo(), QLatin1Char('x'));
        return 1;
    }
    cert::InitProgramma(cfg, QCoreApplication::applicationDirPath());
    // F1 in every window: its own page, else the program's help at its index.
    bv::ui::InstallaGuidaFinestre([&cfg] { return cfg.PathHelp + cfg.FileHelp; });
    // The report files of a print run that was killed (a running program owns its own).
    bv::files::EliminaTemporaneiNonPosseduti(bv::files::CartellaTemp(), QStringLiteral("RPT"));
    applicazione.Titolo = cert::TitoloMessaggi(cfg, true);

    bv::db::Database configurazione;
    if (const QString errore = cert::ApriConfigurazione(configurazione, cfg); !errore.isEmpty()) {
        bv::ui::Messaggio(errore, QLatin1Char('x'));
        return 1;
    }

    bool rifiutato = false;
    const QString segnaposto = SegnapostoDaAprire(argomenti, cfg, rifiutato);
    if (segnaposto.isEmpty()) return rifiutato ? 1 : 0;

    cert::LavoroCertificazione lavoro(cfg);
    cert::ImportazioneBv410 importazione(cfg.PathArchBV, cfg.PathMaster);
    cert::RitornoBv410 ritorno;
    lavoro.ImpostaImportazione(&importazione);
    lavoro.ImpostaRitorno(&ritorno);
    lavoro.ImpostaNomeLavoro(segnaposto);
    const cert::EsitoDatabase esito = lavoro.OpenJob();
    if (!esito.aperto) {
        bv::ui::Messaggio(esito.messaggio, QLatin1Char('x'));
        bv::ChiediPrimoPiano(QStringLiteral("Bv410"));
        return 1;
    }

    // The job counts as modified from its opening, as the job window's first save marks it:
    // the write-back at closing writes only what the certifier changed since the import, so
    // what the building program changed meanwhile stays.
    lavoro.LavoroModificato = true;
    lavoro.PrimoSalvataggio = false;

    cert::frmBvJob finestra(cfg, lavoro, configurazione);
    // A second start, from the building program too, brings this window forward.
    bv::OsservatorePrimoPiano primoPiano(QStringLiteral("Bv470"), [&finestra] {
        if (finestra.isMinimized()) finestra.showNormal();
        finestra.raise();
        finestra.activateWindow();
    });
    finestra.Mostra();
    if (ModoProva()) {
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("BV_MODULI_ATTESA_MS", &ok);
        QTimer::singleShot(ok && ms > 0 ? ms : 0, &finestra, &QWidget::close);
    }
    return QApplication::exec();
}
