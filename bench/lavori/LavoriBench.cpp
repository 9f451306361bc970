// Open, save and close of a large job through the application object.
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/zip/Zip.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace bv;

namespace {

class FinestraProva : public FinestraLavoro {
public:
    clsBvDoc doc;
    clsBvDoc& Documento() override { return doc; }
    void MostraRiquadroLavoro(bool) override {}
    void ImpostaTitoloFinestra(const QString&) override {}
    void CursoreAttesa(bool) override {}
    void MenuRecenti(const std::array<QString, 9>&) override {}
    void GestioneToolbar() override {}
    QWidget* Finestra() override { return nullptr; }
};

// A job file made from the master with the rows of a large building.
QString CreaLavoroGrande(const QString& cartella) {
    const QString copia = cartella + QStringLiteral("/copia");
    zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), copia);
    db::Database lavoro;
    db::ApriDatabase(lavoro, copia + QStringLiteral("/Bv410.mdb"));
    db::Transazione t(lavoro);
    for (int s = 1; s <= 1000; ++s) {
        db::EseguiComando(lavoro,
                          db::Istruzione(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr) VALUES (?, ?, ?)"),
                                         {QStringLiteral("M"), s, QStringLiteral("Parete perimetrale tipo %1").arg(s)}),
                          1);
        const qint64 codice = static_cast<qint64>(db::LeggiNumero(lavoro, QStringLiteral("SELECT MAX(Codice) FROM StrOpache")));
        for (int strato = 1; strato <= 5; ++strato)
            db::EseguiComando(lavoro,
                              db::Istruzione(QStringLiteral("INSERT INTO StrStrati (Codice, Strato, Spessore) VALUES (?, ?, ?)"),
                                             {codice, strato, 0.05 * strato}),
                              1);
    }
    for (int r = 0; r < 20000; ++r)
        db::EseguiComando(lavoro,
                          db::Istruzione(QStringLiteral("INSERT INTO Prospetti (TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, "
                                                        "ID_PROSPETTO, PROGR, ORIENTAMENTO) VALUES (?, ?, ?, ?, ?, ?)"),
                                         {QStringLiteral("M"), r % 1000 + 1, 12.5, r / 20 + 1, r % 20 + 1, QStringLiteral("N")}),
                          1);
    t.Conferma();
    db::ChiudiOggetto(lavoro);
    const QString file = cartella + QStringLiteral("/Grande.E01");
    zip::Comprimi(copia, file);
    return file;
}

void ApriSalvaChiudi(benchmark::State& stato) {
    QTemporaryDir temp, lavori;
    qputenv("BV_TEMP_DIR", temp.path().toUtf8());
    qputenv("BV_CONFIG_DIR", temp.path().toUtf8());
    ui::UiScriptata ui;
    clsBvMain app;
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    FinestraProva finestra;
    app.Main = &finestra;
    finestra.doc.Start(nullptr, &app, QStringLiteral("-Root"), clsBvDoc::SqlDatiGenerali());
    const QString file = CreaLavoroGrande(lavori.path());
    stato.counters["MB"] = static_cast<double>(QFile(file).size()) / 1e6;
    for (auto _ : stato) {
        app.ApriLavoro(file);
        finestra.doc.Update = true; // a change, so the save writes the job file
        finestra.doc.SaveDoc(true, false);
        finestra.doc.Finish();
    }
}
BENCHMARK(ApriSalvaChiudi)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
