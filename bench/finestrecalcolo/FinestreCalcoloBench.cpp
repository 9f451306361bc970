// How long each window of the calculation program takes to open as the job grows: made on the
// job, shown, its first paint done (see README.md).
#include "calc/Calcolo.h"
#include "calc/forms/FinestraCercaLocali.h"
#include "calc/forms/FinestraLocali.h"
#include "calc/forms/FinestraLocaliNonRiscaldati.h"
#include "calc/forms/FinestraPonderazione.h"
#include "calc/forms/FinestraProspettiVolumi.h"
#include "calc/forms/FinestraRendimenti.h"
#include "calc/forms/FinestraRisultati.h"
#include "calc/forms/FinestraSerramenti.h"
#include "calc/forms/FinestraTipiOrario.h"
#include "calc/forms/FinestraZone.h"
#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Dati.h"
#include "platform/db/Db.h"
#include "platform/db/Transazione.h"

#include "../common/LavoroScala.h"
#include "../common/MisureBench.h"

#include <QApplication>
#include <QLabel>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace bv;

namespace {

constexpr double kObiettivoMs = 1000.0;

// The verification job with zones 3..n added, each with the second zone's elevation rows.
QString CreaLavoro(db::Database& job, int n) {
    db::Transazione t(job);
    if (!t.Attiva()) return t.Errore();
    if (const QString e = test::ScriviLavoroVerifiche(job); !e.isEmpty()) return e;
    for (int id = 3; id <= n; ++id) {
        const QString e = test::AggiungiZonaVerifiche(job, id, QStringLiteral("Zona %1").arg(id), QStringLiteral("E.1 (1)"), 1000, 280,
                                                      600, 50400, 24, 50, 1, 1000, test::ProspettoZona2(), false);
        if (!e.isEmpty()) return e;
    }
    return t.Conferma();
}

using Crea = std::function<std::unique_ptr<QDialog>(db::Database&, db::Database&)>;

struct Finestra {
    const char* lettera;
    Crea crea;
};

std::vector<Finestra> Finestre() {
    using namespace bv::calc;
    return {
        {"Z", [](db::Database& d, db::Database&) { return std::make_unique<FinestraZone>(d); }},
        {"L", [](db::Database& d, db::Database&) { return std::make_unique<FinestraLocali>(d); }},
        {"F", [](db::Database& d, db::Database&) { return std::make_unique<FinestraSerramenti>(d); }},
        {"N", [](db::Database& d, db::Database&) { return std::make_unique<FinestraLocaliNonRiscaldati>(d); }},
        {"C", [](db::Database& d, db::Database&) { return std::make_unique<FinestraCercaLocali>(d); }},
        {"M", [](db::Database& d, db::Database&) { return std::make_unique<FinestraCercaLocali>(d, true); }},
        {"R", [](db::Database& d, db::Database& l) { return std::make_unique<FinestraRendimenti>(d, l); }},
        {"risultati", [](db::Database& d, db::Database& l) { return std::make_unique<FinestraRisultati>(d, l); }},
        {"P", [](db::Database& d, db::Database&) { return std::make_unique<FinestraPonderazione>(d); }},
        {"E", [](db::Database& d, db::Database&) {
             return std::make_unique<FinestraProspettiVolumi>(d, FinestraProspettiVolumi::Vista::Prospetti);
         }},
        {"V", [](db::Database& d, db::Database&) {
             return std::make_unique<FinestraProspettiVolumi>(d, FinestraProspettiVolumi::Vista::Volumi);
         }},
        {"H", [](db::Database& d, db::Database&) { return std::make_unique<FinestraTipiOrario>(d); }},
    };
}

// Made, shown and painted once; ms.
double Apertura(const Finestra& f, db::Database& job, db::Database& libreria) {
    QElapsedTimer t;
    t.start();
    const std::unique_ptr<QDialog> w = f.crea(job, libreria);
    w->show();
    QApplication::processEvents();
    const double ms = bench::millisecondi(t);
    w->hide();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    std::vector<int> misure;
    for (int i = 2; i < argc; ++i) misure.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (misure.empty()) misure = {50, 500, 5000};

    db::Database libreria;
    if (db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true) != db::DatabaseAperto) {
        std::fprintf(stderr, "user library not opened\n");
        return 1;
    }
    bool entro = true;
    for (const int n : misure) {
        QTemporaryDir cartella;
        db::Database job;
        if (!cartella.isValid() || !test::ApriLavoroVuoto(cartella.path(), job)) {
            std::fprintf(stderr, "job not made\n");
            return 1;
        }
        if (const QString e = CreaLavoro(job, n); !e.isEmpty()) {
            std::fprintf(stderr, "job not made: %s\n", qPrintable(e));
            return 1;
        }
        const auto misura = [&](const Finestra& f) {
            std::vector<double> tempi;
            for (int g = 0; g < giri; ++g) tempi.push_back(Apertura(f, job, libreria));
            const double ms = bench::mediana(tempi);
            const bool ok = ms <= kObiettivoMs;
            entro = entro && ok;
            std::printf("%-22s %5d zones   opens in %8.1f ms   goal <= %.0f ms   %s\n", f.lettera, n, ms, kObiettivoMs,
                        ok ? "ok" : "MISSED");
            std::fflush(stdout);
        };
        for (const Finestra& f : Finestre()) misura(f);
        // Once "Calcola" has written the results, the results window also computes the job
        // in memory to show the balance's terms, unless it is handed the run just made.
        if (const QString e = bench::RendiCalcolabile(job); !e.isEmpty()) {
            std::fprintf(stderr, "job not made computable: %s\n", qPrintable(e));
            return 1;
        }
        calc::CalcoloLavoro scritto;
        QElapsedTimer calcolo;
        calcolo.start();
        const calc::EsitoCalcolo esito = calc::CalcolaEScrivi(job, libreria, {}, &scritto);
        if (!esito.Riuscito()) {
            std::fprintf(stderr, "calculation refused: %s%s\n", qPrintable(esito.rifiuti.join(QLatin1Char(' '))),
                         qPrintable(esito.erroreDatabase));
            return 1;
        }
        std::printf("(\"Calcola\" on %d zones: %.1f ms)\n", n, bench::millisecondi(calcolo));
        // The stored results are the job's: the window must say nothing against them.
        const auto correnti = [](std::unique_ptr<calc::FinestraRisultati> f) {
            if (!f->Avviso()->text().isEmpty()) {
                std::fprintf(stderr, "the results just written are told not current: %s\n", qPrintable(f->Avviso()->text()));
                std::exit(1);
            }
            return f;
        };
        misura({"risultati, calcolati",
                [&](db::Database& d, db::Database& l) { return correnti(std::make_unique<calc::FinestraRisultati>(d, l)); }});
        misura({"risultati dopo Calcola", [&](db::Database& d, db::Database& l) {
                    return correnti(std::make_unique<calc::FinestraRisultati>(d, l, nullptr, std::make_unique<calc::CalcoloRisultati>(scritto)));
                }});
    }
    return bench::EsitoBench(true, entro);
}
