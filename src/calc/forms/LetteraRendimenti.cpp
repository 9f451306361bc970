#include "calc/forms/LetteraRendimenti.h"

#include "calc/forms/FinestraPonderazione.h"
#include "calc/forms/FinestraProspettiVolumi.h"
#include "calc/forms/FinestraRendimenti.h"
#include "calc/forms/LavoroFinestra.h"
#include "calc/forms/RicalcoloBv310.h"
#include "calc/forms/StampaRisultati.h"
#include "calc/ZoneCalcolo.h"
#include "platform/db/Database.h"
#include "platform/files/File.h"
#include "platform/ui/Ui.h"
#include "platform/core/ErroreRun.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/ini/Ini.h"
#include "report/rtf/modRtfPublic.h"
#include "shell/CartelleProgramma.h"
#include "shell/modBvMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <cstdio>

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
    const EsitoStampaRisultati esito = ScriviStampaRisultati(rtf, a->lavoro, a->libreria);
    if (esito != EsitoStampaRisultati::Scritta) {
        ReportKill(rtf);
        const QString testo = TestoEsitoStampa(esito);
        if (!testo.isEmpty()) {
            if (SenzaSchermo()) std::fprintf(stderr, "%s\n", testo.toUtf8().constData());
            else ui::Messaggio(testo, QLatin1Char('!'));
        }
        return esito == EsitoStampaRisultati::NonCalcolati ? NonCalcolatiStampa : 0;
    }
    const CartelleProgramma* impostazioni = ProgrammaCalcolo::Impostazioni();
    const QString lavori = impostazioni ? impostazioni->PathLavori : CartelleBv410().PathLavori;
    const QString proposto = PercorsoStampaRisultati(FileLavoroDellaCartella(cartella), lavori, DescrizioneEdificioCalcolo(a->lavoro));
    return ConsegnaStampaRisultati(rtf, proposto, !SenzaSchermo());
}

int ConsegnaStampaRisultati(ModRtf& rtf, const QString& proposto, bool schermo) {
    if (!schermo) {
        // Nobody to ask: the file goes where it would be proposed, replacing the one there only
        // once complete.
        const QString file = proposto + SuffissoStampaRisultati() + QStringLiteral(".RTF");
        const int numero = files::SostituisciFileSicuro(rtf.PercorsoReport, file);
        ReportKill(rtf);
        if (numero == 0) return 0;
        std::fprintf(stderr, "%s\n",
                     (QStringLiteral("Stampa dei risultati non scritta in ") + files::PercorsoNativo(file) + QStringLiteral(": ") +
                      err::DescrizioneFile(numero))
                         .toUtf8()
                         .constData());
        return ErroreScritturaStampa;
    }
    // The documents of the job open when the building program's options ask it.
    const bool apri = ini::LeggiIni(QStringLiteral("Bv410.ini"), QStringLiteral("Options"), QStringLiteral("AutoOpenWord"),
                                    QStringLiteral("Y")) == QLatin1String("Y");
    RtfSaveAndOpen(rtf, proposto, QString(), SuffissoStampaRisultati(), apri);
    AttendiApertura();
    return 0;
}

void AttendiApertura(int msMassimi) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // An opener is let go once its outcome was handled: one not yet started, or whose failure
    // is still to be told, counts.
    const auto aperture = [app] { return app->findChildren<QProcess*>(Qt::FindDirectChildrenOnly).size(); };
    if (aperture() == 0) return;
    QElapsedTimer tempo;
    tempo.start();
    QTimer controllo;
    QObject::connect(&controllo, &QTimer::timeout, app, [&] {
        // A message of the opener's failure stays until the user closes it.
        if (QApplication::activeModalWidget()) return;
        if (aperture() == 0 || tempo.elapsed() >= msMassimi) QCoreApplication::quit();
    });
    controllo.start(50);
    // The end of the event loop tells the openers still running to stay when the program ends.
    QCoreApplication::exec();
}

} // namespace bv::calc
