// The building program.
#include "app/Bv410/ProgrammaBv410.h"
#include "app/PrimoDisegno.h"
#include "app/TraduzioniQt.h"
#include "platform/process/MemoriaProcesso.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "platform/ui/forms/ComportamentoCampi.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "platform/ui/forms/InvioPulsanti.h"
#include "platform/ui/forms/StileProgramma.h"
#include "platform/ui/forms/UscitaGriglie.h"
#include "platform/ui/forms/UiQt.h"
#include "shell/forms/ApplicazioneBv.h"
#include "shell/ModuliEsterni.h"
#include "shell/PrimoPiano.h"
#include "shell/Programma.h"
#include "shell/clsBvMain.h"
#include "shell/forms/frmBvJob.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    // Before the first window's widgets, pictures and buffers take their memory.
    bv::proc::PreparaMemoria();
    bv::ApplicazioneBv applicazione(argc, argv);
    bv::ImpostaItaliano();
    bv::ui::UiQt interfaccia;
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

    bv::ProgrammaBv410 app;
    app.Interfaccia = &interfaccia;
    // F1 in every window: its own page, else the program's help at the window's topic or index.
    bv::ui::InstallaGuidaFinestre([&app] { return app.PathHelp + app.FileHelp; });
    app.Titolo = QStringLiteral("Brenvalto srl - BV410");
    app.FineAnomala = [&app] { app.FineProgramma(false); };
    if (!app.IstanzaUnica(QStringLiteral("Bv410"))) {
        // The running program's window comes forward first, so that what follows is not
        // hidden behind it.
        bv::ChiediPrimoPiano(QStringLiteral("Bv410"));
        bv::ui::Messaggio(QStringLiteral("Programma già attivo"), QLatin1Char('x'));
        app.FineProgramma(false);
    }
    app.ImpostaExeName(QStringLiteral("Bv410"));
    app.LeggiFileINI();
    // The user's folders and the archives are prepared beside the splash and the job window.
    bv::PreparazioneCartelleUtente preparazione(app);
    app.Stringhe.carica(QCoreApplication::applicationDirPath() + QStringLiteral("/Bv410.str"));
    app.Stringhe.impostaLingua(app.Lingua);
    bv::ui::MostraSplash(true, app.PathImage + QStringLiteral("Splash.jpg"));
    bv::ui::DatiSplash(bv::frmBvJob::TestoInformazioni(app));
    app.Titolo = QStringLiteral("Brenvalto srl - ") + app.ProgramName + QStringLiteral(" - ") + app.DescrizioneJob;

    // The job window is built beside the preparation too: it reads no archive until it is
    // shown, and is not shown when the archives do not open.
    bv::frmBvJob finestra(app);
    if (!bv::ArchiviAperti(preparazione.Attendi())) app.FineProgramma(false);
    // A second start brings this window forward.
    bv::OsservatorePrimoPiano primoPiano(QStringLiteral("Bv410"), [&finestra] {
        if (finestra.isMinimized()) finestra.showNormal();
        // Asked as the active window as well: a window manager that keeps the focus from a
        // program in the background still raises it, or marks it for the user.
        finestra.setWindowState((finestra.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        finestra.raise();
        finestra.activateWindow();
        QApplication::alert(&finestra);
    });
    // The regional rules module reports its version (0 when it is missing or silent): asked
    // now, started once the first job is open and painted; whoever reads the version before
    // starts the question then and waits for it.
    bv::AvviaVersioneModuloRegionale(true);
    QString comando;
    for (int i = 1; i < argc; ++i) comando += (i > 1 ? QStringLiteral(" ") : QString()) + QString::fromLocal8Bit(argv[i]);
    // BV_MISURA_AVVIO (the start-up benchmark): the program says when the job window has been
    // painted and ends once its first job is open; BV_MISURA_AVVIO=disegno ends it at that paint.
    bv::PrimoDisegno primo(&finestra, qgetenv("BV_MISURA_AVVIO") != "disegno");
    if (qEnvironmentVariableIsSet("BV_MISURA_AVVIO")) {
        applicazione.installEventFilter(&primo);
        QObject::connect(&finestra, &bv::frmBvJob::AvvioConcluso, &bv::PrimoDisegno::Fine);
    }
    QObject::connect(&finestra, &bv::frmBvJob::AvvioConcluso, &finestra, &bv::AvviaVersioneDifferita, Qt::QueuedConnection);
    finestra.MainActivate(comando, true);
    return QApplication::exec();
}
