#include "calc/forms/LetteraRendimenti.h"

#include "calc/forms/FinestraPonderazione.h"
#include "calc/forms/FinestraProspettiVolumi.h"
#include "calc/forms/FinestraRendimenti.h"
#include "calc/forms/StampaRisultati.h"
#include "platform/db/Database.h"
#include "platform/files/File.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "platform/ui/forms/ComportamentoCampi.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "platform/ui/forms/InvioPulsanti.h"
#include "platform/ui/forms/UiQt.h"
#include "platform/ui/forms/UscitaGriglie.h"
#include "report/rtf/modRtfPublic.h"
#include "shell/clsBvMain.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <memory>

namespace bv::calc {

namespace {

// A session without a screen (a service, the tests' offscreen platform, the building
// program's module register) has nobody to close a window: the letter reads the job as the
// window would and ends.
bool SessioneSenzaSchermo() {
    const QString piattaforma = QGuiApplication::platformName();
    return piattaforma == QLatin1String("offscreen") || piattaforma == QLatin1String("minimal") ||
           qEnvironmentVariableIsSet("BV_MODULI_REGISTRO");
}

// What a letter with a window needs: the building program's settings (its folders, read from
// its settings file beside this program), message boxes, the behaviour of every window of the
// programs, the job database and the user library.
struct Ambiente {
    ui::UiQt interfaccia;
    clsBvMain app;
    db::Database lavoro;
    db::Database libreria;

    // False when the job's database could not be opened (the user was told).
    bool Apri(const QString& cartella) {
        // Without a screen no message box is shown (nobody would close it).
        if (!SessioneSenzaSchermo()) app.Interfaccia = &interfaccia;
        app.Titolo = QStringLiteral("Bv310 - Programma di calcolo");
        app.LeggiFileINI();
        ui::InstallaAdattamentoSchermo();
        ui::InstallaInvioPulsanti();
        ui::InstallaComportamentoCampi();
        ui::InstallaUscitaGriglie();
        ui::InstallaGuidaFinestre([this] { return app.PathHelp + app.FileHelp; });
        const QString percorso = cartella + QStringLiteral("/Bv410.mdb");
        if (db::ApriDatabase(lavoro, percorso) != db::DatabaseAperto) {
            ui::Messaggio(QStringLiteral("Errore in apertura ") + percorso, QLatin1Char('x'));
            return false;
        }
        // Without the library the fuels are not offered; the recalculation names what it lacks.
        db::ApriDatabase(libreria, app.PathArchUS + QStringLiteral("LibEdi.dat"), true);
        return true;
    }
};

} // namespace

int ApriRendimenti(const QString& cartella) {
    auto a = std::make_unique<Ambiente>();
    if (!a->Apri(cartella)) return 0;
    FinestraRendimenti f(a->lavoro, a->libreria);
    if (!SessioneSenzaSchermo()) f.exec();
    return 0;
}

int ApriPonderazione(const QString& cartella) {
    auto a = std::make_unique<Ambiente>();
    if (!a->Apri(cartella)) return 0;
    FinestraPonderazione f(a->lavoro);
    if (!SessioneSenzaSchermo()) f.exec();
    return 0;
}

int ApriProspettiVolumi(const QString& cartella, bool volumi) {
    auto a = std::make_unique<Ambiente>();
    if (!a->Apri(cartella)) return 0;
    FinestraProspettiVolumi f(a->lavoro, volumi ? FinestraProspettiVolumi::Vista::Volumi : FinestraProspettiVolumi::Vista::Prospetti);
    if (!SessioneSenzaSchermo()) f.exec();
    return 0;
}

int StampaRisultatiLavoro(const QString& cartella) {
    auto a = std::make_unique<Ambiente>();
    if (!a->Apri(cartella)) return 0;
    ModRtf rtf;
    ReportInit(rtf, QString(), QString());
    const QString errore = StampaRisultati(rtf, a->lavoro);
    if (!errore.isEmpty()) {
        ReportKill(rtf);
        ui::Messaggio(errore, QLatin1Char('!'));
        return 0;
    }
    if (SessioneSenzaSchermo()) {
        ReportKill(rtf);
        return 0;
    }
    // Proposed beside the user's jobs, named after the job's folder.
    RtfSaveAndOpen(rtf, a->app.PathLavori + QFileInfo(cartella).completeBaseName(), QString(),
                   QStringLiteral(" - Risultati dei calcoli"), true);
    ReportKill(rtf);
    return 0;
}

} // namespace bv::calc
