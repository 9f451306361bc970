// The building program.
#include "app/Bv410/ProgrammaBv410.h"
#include "app/PrimoDisegno.h"
#include "app/TraduzioniQt.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/UiQt.h"
#include "shell/forms/ApplicazioneBv.h"
#include "shell/ModuliEsterni.h"
#include "shell/Programma.h"
#include "shell/clsBvMain.h"
#include "shell/forms/frmBvJob.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

int main(int argc, char* argv[]) {
    bv::ApplicazioneBv applicazione(argc, argv);
    if (QLocale::system().language() == QLocale::C) QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    bv::CaricaTraduzioniQt();
    bv::ui::UiQt interfaccia;

    bv::ProgrammaBv410 app;
    app.Interfaccia = &interfaccia;
    app.Titolo = QStringLiteral("Brenvalto srl - BV410");
    app.FineAnomala = [&app] { app.FineProgramma(false); };
    if (!app.IstanzaUnica(QStringLiteral("Bv410"))) {
        bv::ui::Messaggio(QStringLiteral("Programma già attivo"), QLatin1Char('x'));
        app.FineProgramma(false);
    }
    app.ImpostaExeName(QStringLiteral("Bv410"));
    app.LeggiFileINI();
    bv::PreparaCartelleUtente(app);
    app.Stringhe.carica(QCoreApplication::applicationDirPath() + QStringLiteral("/Bv410.str"));
    app.Stringhe.impostaLingua(app.Lingua);
    bv::ui::MostraSplash(true, app.PathImage + QStringLiteral("Splash.jpg"));
    app.Titolo = QStringLiteral("Brenvalto srl - ") + app.ProgramName + QStringLiteral(" - ") + app.DescrizioneJob;

    if (!bv::ApriArchivi(app)) app.FineProgramma(false);

    bv::frmBvJob finestra(app);
    // The regional rules module reports its version (0 when it is missing or silent): asked
    // once the window has been painted; whoever reads the version before waits for it.
    bv::AvviaVersioneModuloRegionale(&finestra);
    QString comando;
    for (int i = 1; i < argc; ++i) comando += (i > 1 ? QStringLiteral(" ") : QString()) + QString::fromLocal8Bit(argv[i]);
    // BV_MISURA_AVVIO (the start-up benchmark): the program ends right after the job window's
    // first paint, saying so on the standard output.
    bv::PrimoDisegno primo(&finestra);
    if (qEnvironmentVariableIsSet("BV_MISURA_AVVIO")) applicazione.installEventFilter(&primo);
    finestra.MainActivate(comando);
    return QApplication::exec();
}
