// Ins and Canc in the grids of the calculation program's windows, on a new job, as the help
// gives them for every grid: Ins adds a row as the grid's "Nuovo" button does, Canc removes the
// current one as its "Elimina" button does (asking first where the button asks); in a cell
// being typed in both keys stay the text's.
#include "calc/forms/LavoroCalcoloProva.h"

#include "calc/forms/FinestraLocaliNonRiscaldati.h"
#include "calc/forms/FinestraSerramenti.h"
#include "calc/forms/FinestraTipiOrario.h"
#include "calc/forms/FinestraZone.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace bv;

namespace {

// A window and the grid its keys are tried on.
struct Caso {
    const char* nome;
    std::function<std::unique_ptr<QWidget>(db::Database&, QTableWidget*&)> apri;
};

template <class F, class G>
std::function<std::unique_ptr<QWidget>(db::Database&, QTableWidget*&)> Apri(G griglia) {
    return [griglia](db::Database& job, QTableWidget*& g) {
        auto f = std::make_unique<F>(job);
        g = griglia(*f);
        return std::unique_ptr<QWidget>(std::move(f));
    };
}

} // namespace

class TastiRigheQTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::InstallaComportamentoFinestre(); }

    void insAddsAndCancRemovesInEveryGrid() {
        const Caso casi[] = {
            {"zone", Apri<calc::FinestraZone>([](calc::FinestraZone& f) { return f.grdZone; })},
            {"locali non riscaldati",
             Apri<calc::FinestraLocaliNonRiscaldati>([](calc::FinestraLocaliNonRiscaldati& f) { return f.grdLocali; })},
            {"tipi orario", Apri<calc::FinestraTipiOrario>([](calc::FinestraTipiOrario& f) { return f.grdTipi; })},
            {"serramenti", Apri<calc::FinestraSerramenti>([](calc::FinestraSerramenti& f) { return f.grdFinestre; })},
        };
        for (const Caso& c : casi) {
            test::LavoroCalcolo l;
            QVERIFY(l.aperto);
            QTableWidget* g = nullptr;
            std::unique_ptr<QWidget> f = c.apri(l.job, g);
            QVERIFY2(g, c.nome);
            f->show();
            QVERIFY2(QTest::qWaitForWindowActive(f.get()), c.nome);
            const int prima = g->rowCount();
            // (a new row may take the focus to its first field: the user comes back to the grid)
            for (int i = 0; i < 2; ++i) {
                g->setFocus();
                QTest::keyClick(g, Qt::Key_Insert);
            }
            QVERIFY2(g->rowCount() == prima + 2, c.nome);

            // In a cell being typed in, neither key adds or removes a row.
            g->setFocus();
            const QModelIndex cella = g->model()->index(g->rowCount() - 1, g->columnCount() - 1);
            g->setCurrentIndex(cella);
            g->edit(cella);
            if (QWidget* editore = QApplication::focusWidget(); editore && editore != g) {
                QTest::keyClick(editore, Qt::Key_Insert);
                QTest::keyClick(editore, Qt::Key_Delete);
                QVERIFY2(g->rowCount() == prima + 2, c.nome);
                QTest::keyClick(editore, Qt::Key_Escape);
            }

            // Canc asks where the button asks: the answer "Sì" removes the current row.
            g->setFocus();
            g->setCurrentCell(g->rowCount() - 1, 0);
            l.ui.rispondi(ui::Si);
            QTest::keyClick(g, Qt::Key_Delete);
            QVERIFY2(g->rowCount() == prima + 1, c.nome);
            l.ui.pulisci();
        }
    }
};

QTEST_MAIN(TastiRigheQTest)
#include "TastiRigheQTest.moc"
