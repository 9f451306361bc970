// The import of the graphical input run as the user runs it: the command "Import" of the
// floors node of the job window, the question answered, the progress in the window's status
// bar, the job marked as changed.
#include "common/DisegnoProva.h"
#include "common/ProgrammaProva.h"
#include "platform/db/Db.h"
#include "shell/forms/frmBvJob.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "site/forms/FinestreSito.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QtTest>

#include <memory>

using namespace bv;

namespace {

// Returns the first command of the menu whose data is the given text, or that text preceded by
// '+'. Entries that open a submenu are skipped, and nullptr comes back when nothing matches.
QAction* Voce(QMenu* menu, const QString& dati) {
    for (QAction* a : menu->actions())
        if (!a->menu() && (a->data().toString() == dati || a->data().toString() == QLatin1Char('+') + dati)) return a;
    return nullptr;
}

} // namespace

// The tests share one job window and run in declaration order. The No test expects empty tables,
// so it must run before the import fills them.
class ImportaQTest : public QObject {
    Q_OBJECT
private:
    test::ProgrammaProva programma{test::OpzioniProva{.lavori = {}}};
    // These references bind to members of programma, which is declared first and so is already
    // built when they are initialised.
    ui::UiScriptata& ui = programma.ui;
    clsBvMain& app = programma.app;
    // The window is built in initTestCase, only after the check that the program is ready, and
    // destroyed in cleanupTestCase.
    std::unique_ptr<frmBvJob> f;

    // Valid only after initTestCase has made the window and checked that its document has a
    // connection.
    db::Database& Db() { return *f->Documento().Conn(); }
    double Numero(const QString& sql) { return db::LeggiNumero(Db(), sql); }

    // The function menu of the floors node, with the command "Import".
    QAction* ComandoImporta() {
        // Clicking the node fills mnuFunzioni with that node's commands, so the click must come
        // before the lookup.
        f->Navigazione()->NodeClick(QStringLiteral("3.9-Grafico"));
        return Voce(f->mnuFunzioni, QStringLiteral("Import"));
    }

private slots:
    void initTestCase() {
        QVERIFY2(programma.Pronto(), qPrintable(programma.Errore()));
        CollegaFinestreSito(app);
        f = std::make_unique<frmBvJob>(app);
        f->Termina = [](bool) {};
        f->MainActivate(QString());
        QVERIFY(f->Documento().Conn());
        // One floor, one room of zone 1 with a north wall: 2.70 x 4 = 10.80.
        test::CatalogoProva catalogo{.strutture = {{"M1", "T", 30}}};
        QCOMPARE(test::ScriviCatalogo(Db(), catalogo), QString());
        test::PianoProva piano{.piano = 0};
        piano.muri = {{.id = "1", .codice = "M1", .esposizione = "N"}};
        piano.locali = {{.id = "1", .zona = 1, .locale = 1, .descrizione = "Soggiorno", .altezza = 2.7, .areaNetta = 16,
                         .areaPotenza = 16, .areaEnergia = 16, .muri = {{"1", 4, 4}}}};
        std::vector<test::PianoProva> piani{piano};
        QCOMPARE(test::ScriviDisegno(Db(), piani), QString());
    }

    void answeringNoChangesNothing() {
        ui.pulisci();
        // The flag is cleared first, so the final check shows that answering No left the job
        // unchanged.
        f->Documento().Update = false;
        QAction* importa = ComandoImporta();
        QVERIFY(importa);
        // The answer is queued before trigger() because the question is asked while the command
        // runs.
        ui.rispondi(ui::No);
        importa->trigger();
        QCOMPARE(ui.eventi(ui::EventoUi::Domanda).size(), 1);
        QCOMPARE(ui.eventi(ui::EventoUi::Messaggio).size(), 0);
        // Both tables are still empty, so the refusal stopped the import before it wrote anything.
        QCOMPARE(Numero("SELECT COUNT(*) FROM Locali_Gen"), 0.0);
        QCOMPARE(Numero("SELECT COUNT(*) FROM Zone"), 0.0);
        QVERIFY(!f->Documento().Update);
    }

    void importRunsFromTheJobWindow() {
        ui.pulisci();
        f->Documento().Update = false;
        QStatusBar* barra = f->findChild<QStatusBar*>(QStringLiteral("staMain"));
        QVERIFY(barra);
        QStringList stati;
        // The lambda captures stati by reference, so the connection is removed right after the
        // trigger, while stati still exists.
        const auto collegamento = connect(barra, &QStatusBar::messageChanged, this, [&](const QString& t) { stati << t; });
        QAction* importa = ComandoImporta();
        QVERIFY(importa);
        ui.rispondi(ui::Si);
        importa->trigger();
        disconnect(collegamento);

        QCOMPARE(ui.eventi(ui::EventoUi::Domanda).size(), 1);
        QVERIFY(ui.eventi(ui::EventoUi::Domanda)[0].testo.startsWith(QStringLiteral("Importazione dati\r\r")));
        const auto messaggi = ui.eventi(ui::EventoUi::Messaggio);
        QCOMPARE(messaggi.size(), 1);
        QCOMPARE(messaggi[0].testo, QStringLiteral("Importazione terminata\rSono stati compilati Zone, Locali, Prospetti edificio e Volumi."));
        // The single queued answer was consumed: exactly one question was asked.
        QVERIFY(ui.risposteEsaurite());
        // The progress went through the status bar, which is empty again; the job has changed.
        QVERIFY(!stati.isEmpty());
        QCOMPARE(stati.first(), QStringLiteral("Importazione in corso..."));
        QVERIFY(stati.contains(QStringLiteral("Importazione in corso di : PIANO 0 ZONA/LOCALE 1/1")));
        // After the import the bar is empty again and no override cursor is left.
        QCOMPARE(barra->currentMessage(), QString());
        QVERIFY(f->Documento().Update);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The room, its zone and its north wall.
        QCOMPARE(Numero("SELECT COUNT(*) FROM Locali_Gen"), 1.0);
        QCOMPARE(Numero("SELECT COUNT(*) FROM Zone WHERE NR_ZONA=1"), 1.0);
        // Comparing hundredths as a whole number avoids a floating-point mismatch: 2.70 x 4 =
        // 10.80 becomes 1080.
        QCOMPARE(Numero("SELECT ROUND(SUPERF_CALC * 100) FROM Prospetti_Locali WHERE TIPO_ELEMENTO='M'"), 1080.0);
        QCOMPARE(db::LeggiValore(Db(), "SELECT DESCRIZIONE FROM Descr_Prospetti").toString(), QStringLiteral("PROSPETTO : NORD"));
    }

    // The window is destroyed here, before the test object and the program it was built with.
    void cleanupTestCase() { f.reset(); }
};

// Creates the application and runs the private slots in their declared order.
QTEST_MAIN(ImportaQTest)
#include "ImportaQTest.moc"
