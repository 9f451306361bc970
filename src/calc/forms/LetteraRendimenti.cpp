#include "calc/forms/LetteraRendimenti.h"

#include "calc/forms/FinestraPonderazione.h"
#include "calc/forms/FinestraProspettiVolumi.h"
#include "calc/forms/FinestraRendimenti.h"
#include "calc/forms/LavoroFinestra.h"
#include "calc/forms/RicalcoloBv310.h"
#include "calc/forms/StampaRisultati.h"
#include "platform/db/Database.h"
#include "platform/files/File.h"
#include "platform/ui/Ui.h"
#include "report/rtf/modRtfPublic.h"

#include <memory>

namespace bv::calc {

namespace {

// What a letter of these needs: the job database and the user library (fuels, the same one
// the recalculation reads).
struct Ambiente {
    db::Database lavoro;
    db::Database libreria;

    // False when the job's database could not be opened (the user was told).
    bool Apri(const QString& cartella) {
        if (!ApriArchivioLavoro(lavoro, cartella)) return false;
        // Without the library the fuels are not offered; the recalculation names what it lacks.
        db::ApriDatabase(libreria, PercorsoLibreria(), true);
        return true;
    }
};

} // namespace

int ApriRendimenti(const QString& cartella) {
    auto a = std::make_unique<Ambiente>();
    if (!a->Apri(cartella)) return ErroreApertura;
    FinestraRendimenti f(a->lavoro, a->libreria);
    if (!SenzaSchermo()) f.exec();
    return 0;
}

int ApriPonderazione(const QString& cartella) {
    auto a = std::make_unique<Ambiente>();
    if (!a->Apri(cartella)) return ErroreApertura;
    FinestraPonderazione f(a->lavoro);
    if (!SenzaSchermo()) f.exec();
    return 0;
}

int ApriProspettiVolumi(const QString& cartella, bool volumi) {
    auto a = std::make_unique<Ambiente>();
    if (!a->Apri(cartella)) return ErroreApertura;
    FinestraProspettiVolumi f(a->lavoro, volumi ? FinestraProspettiVolumi::Vista::Volumi : FinestraProspettiVolumi::Vista::Prospetti);
    if (!SenzaSchermo()) f.exec();
    return 0;
}

int StampaRisultatiLavoro(const QString& cartella) {
    auto a = std::make_unique<Ambiente>();
    if (!a->Apri(cartella)) return ErroreApertura;
    ModRtf rtf;
    ReportInit(rtf, QString(), QString());
    const QString errore = StampaRisultati(rtf, a->lavoro, a->libreria);
    if (!errore.isEmpty()) {
        ReportKill(rtf);
        ui::Messaggio(errore, QLatin1Char('!'));
        return 0;
    }
    if (SenzaSchermo()) {
        ReportKill(rtf);
        return 0;
    }
    SalvaStampaRisultati(rtf, a->lavoro, cartella);
    ReportKill(rtf);
    return 0;
}

} // namespace bv::calc
