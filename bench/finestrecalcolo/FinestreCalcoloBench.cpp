// How long each window of the calculation program takes to open as the job grows: made on the
// job, shown, its first paint done; against the simplest thing showing the same list, a dialog
// with a table filled by one raw SQLite query of the job's file, shown the same way. The list
// each window shows on opening and the bare table's rows must be the same (see README.md).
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
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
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
// The rows of the list a window shows on opening, each row's texts joined by '|'.
using Mostrati = std::function<QStringList(QDialog&)>;

// The bare side of a window: its query (each column a cell; Null empty, a whole number without
// decimals, a text trimmed) and the rows it shows before the query's.
struct Nudo {
    const char* sql; // nullptr: the window's list is empty until the user asks (a search)
    std::function<QStringList(sqlite3*)> prima;
};

struct Finestra {
    const char* lettera;
    Crea crea;
    Mostrati mostrati;
    Nudo nudo;
};

// The first visible widget of that kind (and of that name, when given).
template <class W>
W* Visibile(QDialog& d, const char* nome) {
    for (W* w : d.findChildren<W*>())
        if (w->isVisible() && (!nome || w->objectName() == QLatin1String(nome))) return w;
    return nullptr;
}
Mostrati Tabella(const char* nome, std::vector<int> colonne) {
    return [nome, colonne](QDialog& d) {
        QStringList righe;
        if (QTableWidget* t = Visibile<QTableWidget>(d, nome))
            for (int r = 0; r < t->rowCount(); ++r) {
                QStringList celle;
                for (int c : colonne) celle << (t->item(r, c) ? t->item(r, c)->text() : QString());
                righe << celle.join(QLatin1Char('|'));
            }
        else righe << QStringLiteral("(no table)");
        return righe;
    };
}
// The entries of a chooser or of a list.
template <class W>
Mostrati Voci(const char* nome) {
    return [nome](QDialog& d) {
        QStringList righe;
        W* w = Visibile<W>(d, nome);
        for (int i = 0; w && i < w->count(); ++i) {
            if constexpr (std::is_same_v<W, QComboBox>) righe << w->itemText(i);
            else righe << w->item(i)->text();
        }
        if (!w) righe << QStringLiteral("(no list)");
        return righe;
    };
}

// The zones' titles of the results and plant windows: "Zona <n> - <description>".
constexpr const char* kTitoliZone =
    "SELECT CASE WHEN NR_ZONA IS NULL THEN 'Zona senza numero' ELSE 'Zona ' || CAST(NR_ZONA AS INTEGER) END || "
    "CASE WHEN TRIM(IFNULL(DESCRIZIONE, '')) = '' THEN '' ELSE ' - ' || TRIM(DESCRIZIONE) END FROM Zone WHERE ID_ZONA > 0 "
    "ORDER BY NR_ZONA, ID_ZONA";

QStringList Edificio(sqlite3*) { return {QStringLiteral("Edificio")}; }

// The plant window's pages before the zones': the building's, unless the job has a plant a zone.
QStringList PagineEdificio(sqlite3* c) {
    sqlite3_stmt* st = nullptr;
    bool perZona = false;
    if (sqlite3_prepare_v2(c, "SELECT IFNULL(RENDIMENTI_PER, 0) <> 0 FROM Calcoli", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        perZona = sqlite3_column_int(st, 0) != 0;
    sqlite3_finalize(st);
    return perZona ? QStringList() : QStringList{QStringLiteral("Edificio")};
}

std::vector<Finestra> Finestre() {
    using namespace bv::calc;
    return {
        {"Z", [](db::Database& d, db::Database&) { return std::make_unique<FinestraZone>(d); }, Tabella("grdZone", {0, 1}),
         {"SELECT NR_ZONA, DESCRIZIONE FROM Zone ORDER BY NR_ZONA, ID_ZONA", {}}},
        {"L", [](db::Database& d, db::Database&) { return std::make_unique<FinestraLocali>(d); }, Voci<QComboBox>("cboZona"),
         {"SELECT CASE WHEN NR_ZONA IS NULL THEN DESCRIZIONE ELSE CAST(NR_ZONA AS INTEGER) || ' - ' || DESCRIZIONE END FROM Zone "
          "ORDER BY NR_ZONA, ID_ZONA",
          {}}},
        {"F", [](db::Database& d, db::Database&) { return std::make_unique<FinestraSerramenti>(d); }, Tabella("grdFinestre", {0, 1}),
         {"SELECT Fin, Descrizione FROM Finestre ORDER BY Fin", {}}},
        {"N", [](db::Database& d, db::Database&) { return std::make_unique<FinestraLocaliNonRiscaldati>(d); },
         Tabella("grdLocali", {0}), {"SELECT Descrizione FROM Locali_Non_Risc ORDER BY rowid", {}}},
        {"C", [](db::Database& d, db::Database&) { return std::make_unique<FinestraCercaLocali>(d); }, Tabella("grdLocali", {0}),
         {nullptr, {}}},
        {"M", [](db::Database& d, db::Database&) { return std::make_unique<FinestraCercaLocali>(d, true); }, Tabella("grdLocali", {0}),
         {nullptr, {}}},
        {"R", [](db::Database& d, db::Database& l) { return std::make_unique<FinestraRendimenti>(d, l); }, Voci<QListWidget>("lstPagine"),
         {kTitoliZone, PagineEdificio}},
        {"risultati", [](db::Database& d, db::Database& l) { return std::make_unique<FinestraRisultati>(d, l); }, Voci<QComboBox>(nullptr),
         {kTitoliZone, Edificio}},
        {"P", [](db::Database& d, db::Database&) { return std::make_unique<FinestraPonderazione>(d); }, Tabella(nullptr, {0, 1}),
         {"SELECT TipoStr || NumStr, Descr FROM StrOpache ORDER BY TipoStr, NumStr", {}}},
        {"E",
         [](db::Database& d, db::Database&) {
             return std::make_unique<FinestraProspettiVolumi>(d, FinestraProspettiVolumi::Vista::Prospetti);
         },
         Tabella(nullptr, {0}),
         {"SELECT D.DESCRIZIONE FROM Prospetti P JOIN Descr_Prospetti D ON P.ID_PROSPETTO = D.ID_PROSPETTO ORDER BY D.PROGR, P.PROGR", {}}},
        {"V",
         [](db::Database& d, db::Database&) {
             return std::make_unique<FinestraProspettiVolumi>(d, FinestraProspettiVolumi::Vista::Volumi);
         },
         Tabella(nullptr, {1}), {"SELECT DESCRIZIONE FROM Volumi ORDER BY NR_VOLUME", {}}},
        {"H", [](db::Database& d, db::Database&) { return std::make_unique<FinestraTipiOrario>(d); }, Tabella("grdTipi", {1}),
         {"SELECT DESCRIZIONE FROM Distr_Car_Int_Estivi ORDER BY PROGR", {}}},
    };
}

// Made, shown and painted once; ms. The rows of its list go to mostrati.
double Apertura(const Finestra& f, db::Database& job, db::Database& libreria, QStringList& mostrati) {
    QElapsedTimer t;
    t.start();
    const std::unique_ptr<QDialog> w = f.crea(job, libreria);
    w->show();
    QApplication::processEvents();
    const double ms = bench::millisecondi(t);
    mostrati = f.mostrati(*w);
    w->hide();
    return ms;
}

// A cell of the bare table: Null empty, a whole number without decimals, a text trimmed.
QString Cella(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(st, c);
        return v == static_cast<double>(static_cast<long long>(v)) ? QString::number(static_cast<long long>(v)) : QString::number(v);
    }
    default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))).trimmed();
    }
}

// The bare window: a dialog with a table of the query's rows, made, shown and painted; ms, or -1
// when the query failed. Its rows' texts go to mostrati.
double AperturaNuda(const Nudo& n, sqlite3* c, QStringList& mostrati) {
    QElapsedTimer t;
    t.start();
    QDialog d;
    auto* tabella = new QTableWidget(&d);
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(tabella);
    const QStringList prima = n.prima ? n.prima(c) : QStringList();
    tabella->setColumnCount(1);
    for (const QString& p : prima) {
        tabella->insertRow(tabella->rowCount());
        tabella->setItem(tabella->rowCount() - 1, 0, new QTableWidgetItem(p));
    }
    if (n.sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(c, n.sql, -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare query refused: %s\n", sqlite3_errmsg(c));
            return -1;
        }
        tabella->setColumnCount(std::max(1, sqlite3_column_count(st)));
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int r = tabella->rowCount();
            tabella->insertRow(r);
            for (int k = 0; k < sqlite3_column_count(st); ++k) tabella->setItem(r, k, new QTableWidgetItem(Cella(st, k)));
        }
        sqlite3_finalize(st);
    }
    d.resize(800, 600);
    d.show();
    QApplication::processEvents();
    const double ms = bench::millisecondi(t);
    mostrati.clear();
    for (int r = 0; r < tabella->rowCount(); ++r) {
        QStringList celle;
        for (int k = 0; k < tabella->columnCount(); ++k) celle << (tabella->item(r, k) ? tabella->item(r, k)->text() : QString());
        mostrati << celle.join(QLatin1Char('|'));
    }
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
    bool entro = true, uguali = true;
    std::printf("Each window against a bare dialog showing the same list from one raw SQLite query (medians of %d rounds)\n", giri);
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
        sqlite3* nuda = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(cartella.filePath(QStringLiteral("Bv410.mdb"))).constData(), &nuda, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "the bare side could not open the job\n");
            return 1;
        }
        const auto misura = [&](const Finestra& f) {
            std::vector<double> tempi, tempiNudi;
            QStringList delProgramma, delNudo;
            for (int g = 0; g < giri; ++g) {
                tempi.push_back(Apertura(f, job, libreria, delProgramma));
                tempiNudi.push_back(AperturaNuda(f.nudo, nuda, delNudo));
                if (tempiNudi.back() < 0) std::exit(1);
            }
            const double ms = bench::mediana(tempi), msNudo = bench::mediana(tempiNudi);
            const bool ok = ms <= kObiettivoMs;
            entro = entro && ok;
            // The window's list and the bare table's rows (one side changed when asked).
            if (bench::Altera(bench::Alterazione::Programma)) delProgramma << QStringLiteral("x");
            if (bench::Altera(bench::Alterazione::Nudo)) delNudo << QStringLiteral("x");
            if (delProgramma != delNudo) {
                uguali = false;
                const auto primo = std::mismatch(delProgramma.begin(), delProgramma.end(), delNudo.begin(), delNudo.end()).first;
                const auto k = static_cast<qsizetype>(std::distance(delProgramma.begin(), primo));
                std::printf("%s: the window shows %lld rows, the bare table %lld; row %lld: [%s] against [%s]\n", f.lettera,
                            static_cast<long long>(delProgramma.size()), static_cast<long long>(delNudo.size()), static_cast<long long>(k + 1),
                            qPrintable(delProgramma.value(k)), qPrintable(delNudo.value(k)));
            }
            std::printf("%-22s %5d zones   opens in %8.1f ms   bare %7.1f ms   ratio %6.2f   %4lld rows   goal <= %.0f ms   %s\n", f.lettera, n,
                        ms, msNudo, ms / msNudo, static_cast<long long>(delProgramma.size()), kObiettivoMs, ok ? "ok" : "MISSED");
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
                [&](db::Database& d, db::Database& l) { return correnti(std::make_unique<calc::FinestraRisultati>(d, l)); }, Voci<QComboBox>(nullptr),
                {kTitoliZone, Edificio}});
        misura({"risultati dopo Calcola",
                [&](db::Database& d, db::Database& l) {
                    return correnti(std::make_unique<calc::FinestraRisultati>(d, l, nullptr, std::make_unique<calc::CalcoloRisultati>(scritto)));
                },
                Voci<QComboBox>(nullptr), {kTitoliZone, Edificio}});
        sqlite3_close(nuda);
    }
    if (!uguali) std::printf("a window's list and its bare table differ\n");
    return bench::EsitoBench(uguali, entro);
}
