// The calculation program's windows behave as every window of the programs: F1 opens the
// window's own help page (shipped), Tab reaches every field, list and grid that takes typing,
// Esc closes. Each window is opened on a new job holding one row of what it edits, so that its
// fields are in use.
#include "calc/forms/LavoroCalcoloProva.h"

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
#include "common/CampiDigitabili.h"
#include "platform/campi/ubvText.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "platform/ui/forms/InvioPulsanti.h"
#include "platform/ui/forms/UscitaGriglie.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTableWidget>
#include <QtTest>

#include <functional>

using namespace bv;

namespace {

using Crea = std::function<std::unique_ptr<QDialog>(db::Database&)>;

// What Tab must reach: the fields that take typing, the drop-down lists, the check boxes and
// the grids of the window.
QSet<QWidget*> DaRaggiungere(QWidget* finestra) {
    // Goes through every descendant of the window and keeps those shown and enabled: line edits
    // that are not read-only, combo boxes, check boxes and QTableWidget grids. Other item views
    // are not expected. A widget sitting below an item view or a combo box is skipped, so a grid's
    // cell editor or an editable combo's inner line edit never becomes a separate target. The grid
    // or combo itself is the one expected.
    QSet<QWidget*> attesi;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        bool dentroGriglia = false;
        // The walk up stops at the window, so only ancestors inside the dialog can mark a widget
        // as belonging to a grid or list.
        for (QWidget* p = w->parentWidget(); p && p != finestra; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p)) dentroGriglia = true;
        if (dentroGriglia) continue;
        if (auto* l = qobject_cast<QLineEdit*>(w); l && !l->isReadOnly()) attesi << w;
        else if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QTableWidget*>(w)) attesi << w;
    }
    return attesi;
}

} // namespace

// One data-driven test: each data row supplies a factory that builds one window on the job, plus
// the help page that F1 must name.
class CasaFinestreCalcoloQTest : public QObject {
    Q_OBJECT
private:
    // Rebuilt in init and dropped in cleanup, so every data row opens its window on a fresh job.
    std::unique_ptr<test::LavoroCalcolo> l;
    db::Database libreria;  // the plant window without the user library: no fuels offered

private slots:
    // Runs once before all rows. The F1 handler is given a callable that returns the help file's
    // path under the stage directory.
    void initTestCase() {
        test::InstallaComportamentoFinestre();
        ui::InstallaUscitaGriglie();
        ui::InstallaInvioPulsanti();
        ui::InstallaGuidaFinestre([] { return QStringLiteral(BV_STAGE_DIR "/Help/Bv310.chm"); });
    }
    // Each row gets a saved zone and then one row in each table the windows show, so grids and
    // lists have content and their fields are enabled.
    void init() {
        l = std::make_unique<test::LavoroCalcolo>();
        QVERIFY(l->aperto);
        const qlonglong zona = l->ZonaSalvata();
        QVERIFY(zona > 0);
        // Esegui returns the error text, so an empty string means the insert succeeded; the last
        // statement places the room in the zone just saved.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('M', 1, 'Parete', 'T')"),
              QStringLiteral("INSERT INTO Finestre (Fin, Descrizione, Tp) VALUES (1, 'Finestra', 'T')"),
              QStringLiteral("INSERT INTO Telai (Fin, Nr_Telaio, S_V1) VALUES (1, 1, 4)"),
              QStringLiteral("INSERT INTO Moduli (Win, Fin) VALUES (1, 1)"),
              QStringLiteral("INSERT INTO Locali_Non_Risc (Descrizione, Tu) VALUES ('Cantina', 10)"),
              QStringLiteral("INSERT INTO Distr_Car_Int_Estivi (PROGR, DESCRIZIONE, ORA_12) VALUES (1, 'Ufficio', 1)"),
              QStringLiteral("INSERT INTO Locali_Gen (ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) VALUES (%1, 1, 'A', 2.7, 20)")
                  .arg(zona)})
            QCOMPARE(l->Esegui(sql), QString());
        // The room's key is assigned by the database, so it is read back to bind the elevation
        // row; MAX works because only one room was inserted.
        const double locale = l->Numero(QStringLiteral("SELECT MAX(ID_LOCALE) FROM Locali_Gen"));
        QCOMPARE(l->Esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO)"
                                          " VALUES (?, 1, 'M', 1, 10, 'S')"),
                           {locale}),
                 QString());
    }
    void cleanup() { l.reset(); }

    // "C" and "M" build the same class, and the extra true selects the replace variant with its
    // own page; "E" and "V" share a class that differs only by the view passed.
    void everyWindow_data() {
        QTest::addColumn<Crea>("crea");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("Z") << Crea([](db::Database& d) { return std::make_unique<calc::FinestraZone>(d); }) << QStringLiteral("ZONE.htm");
        QTest::newRow("L") << Crea([](db::Database& d) { return std::make_unique<calc::FinestraLocali>(d); }) << QStringLiteral("LOCALI.htm");
        QTest::newRow("F") << Crea([](db::Database& d) { return std::make_unique<calc::FinestraSerramenti>(d); })
                           << QStringLiteral("SERRAMENTI.htm");
        QTest::newRow("N") << Crea([](db::Database& d) { return std::make_unique<calc::FinestraLocaliNonRiscaldati>(d); })
                           << QStringLiteral("LOCALI_NR.htm");
        QTest::newRow("C") << Crea([](db::Database& d) { return std::make_unique<calc::FinestraCercaLocali>(d); })
                           << QStringLiteral("CERCA_LOCALI.htm");
        QTest::newRow("M") << Crea([](db::Database& d) { return std::make_unique<calc::FinestraCercaLocali>(d, true); })
                           << QStringLiteral("SOSTITUISCI_LOCALI.htm");
        // These two lambdas capture this to pass the member library to the windows that take it.
        QTest::newRow("R") << Crea([this](db::Database& d) { return std::make_unique<calc::FinestraRendimenti>(d, libreria); })
                           << QStringLiteral("RENDIMENTI.htm");
        QTest::newRow("risultati") << Crea([this](db::Database& d) { return std::make_unique<calc::FinestraRisultati>(d, libreria); })
                                   << QStringLiteral("RISULTATI.htm");
        QTest::newRow("P") << Crea([](db::Database& d) { return std::make_unique<calc::FinestraPonderazione>(d); })
                           << QStringLiteral("PONDERAZIONE.htm");
        QTest::newRow("E") << Crea([](db::Database& d) {
            return std::make_unique<calc::FinestraProspettiVolumi>(d, calc::FinestraProspettiVolumi::Vista::Prospetti);
        }) << QStringLiteral("PROSPETTI.htm");
        QTest::newRow("V") << Crea([](db::Database& d) {
            return std::make_unique<calc::FinestraProspettiVolumi>(d, calc::FinestraProspettiVolumi::Vista::Volumi);
        }) << QStringLiteral("VOLUMI.htm");
        QTest::newRow("H") << Crea([](db::Database& d) { return std::make_unique<calc::FinestraTipiOrario>(d); })
                           << QStringLiteral("TIPI_ORARIO.htm");
    }
    void everyWindow() {
        QFETCH(Crea, crea);
        QFETCH(QString, pagina);
        // The dialog is owned here and destroyed when the row ends, after the Esc check.
        const std::unique_ptr<QDialog> f = crea(l->job);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->activateWindow();
        QVERIFY(test::EntraNelloSchermo(f.get()));

        // Tab from the first focus reaches everything that takes typing.
        QApplication::processEvents();
        QWidget* primo = QApplication::focusWidget();
        QVERIFY(primo && primo->window() == f.get());
        const QSet<QWidget*> attesi = DaRaggiungere(f.get());
        QSet<QWidget*> raggiunti;
        // Each pass credits the focused widget and any expected ancestor before pressing Tab. For
        // example, focus on a combo's inner line edit credits the combo. At most 400 presses are
        // made, which bounds a focus cycle that never reaches some fields, and the loop stops
        // early once every expected widget is reached.
        for (int i = 0; i < 400 && raggiunti.size() < attesi.size(); ++i) {
            for (QWidget* w = QApplication::focusWidget(); w && w != f.get(); w = w->parentWidget())
                if (attesi.contains(w)) raggiunti << w;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Missing widgets are named through the test helper so the failure lists each field Tab
        // skipped.
        QStringList mancanti;
        for (QWidget* w : attesi)
            if (!raggiunti.contains(w)) mancanti << test::NomeCampo(w);
        QVERIFY2(mancanti.isEmpty(), qPrintable(mancanti.join(QLatin1Char('\n'))));

        // F1: the window's own page, which the install ships.
        l->ui.pulisci();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        // Exactly one help event must follow, and its detail is compared with the row's page name;
        // no message may appear.
        const QList<ui::EventoUi> guida = l->ui.eventi(ui::EventoUi::Guida);
        QCOMPARE(guida.size(), 1);
        QCOMPARE(guida[0].dettaglio, pagina);
        QVERIFY2(l->ui.messaggi().isEmpty(), qPrintable(l->ui.messaggi().join(QLatin1Char('\n'))));

        // Esc with nothing changed closes without a question.
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QVERIFY(f->isHidden());
        QVERIFY(l->ui.messaggi().isEmpty());
    }
};

QTEST_MAIN(CasaFinestreCalcoloQTest)
#include "CasaFinestreCalcoloQTest.moc"
