// Windows shown on a 1366 x 768 screen (the offscreen platform given that screen): a window
// stored larger than the screen is reduced; a dialog whose contents need more height than
// the screen scrolls them, its last button reachable, a tool dialog's too; a small dialog is
// left as it is; a dialog opens over its window.
#include "platform/ui/forms/AdattaFinestre.h"

#include "common/SchermoProva.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace bv;

class AdattaFinestreQTest : public QObject {
    Q_OBJECT
private:
    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

private slots:
    void initTestCase() {
        ui::InstallaAdattamentoSchermo();
        QCOMPARE(area(), QRect(0, 0, 1366, 768));
    }

    void mainWindowStoredLargerIsReduced() {
        QMainWindow w;
        w.setCentralWidget(new QLabel(QStringLiteral("lavoro")));
        w.resize(1900, 1000);
        w.move(200, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY2(area().contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                     .arg(w.frameGeometry().x())
                                                                     .arg(w.frameGeometry().y())
                                                                     .arg(w.frameGeometry().width())
                                                                     .arg(w.frameGeometry().height())));
    }

    // A dialog opens over the window that asked for it, a question box too; a box without a
    // window in the middle of the screen: never at the screen's corner.
    void dialogsOpenOverTheirWindow() {
        QWidget finestra;
        finestra.setGeometry(560, 300, 700, 400);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        const auto vicino = [](const QRect& r, QPoint centro) { return (r.center() - centro).manhattanLength() < 40; };
        QDialog d(&finestra);
        auto* colonna = new QVBoxLayout(&d);
        colonna->addWidget(new QLabel(QStringLiteral("Categorie DPR 412"), &d));
        d.resize(260, 140);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY2(vicino(d.frameGeometry(), finestra.frameGeometry().center()),
                 qPrintable(QStringLiteral("%1,%2").arg(d.frameGeometry().x()).arg(d.frameGeometry().y())));
        d.hide();

        QMessageBox domanda(QMessageBox::Question, QStringLiteral("BV410"), QStringLiteral("Proseguire?"),
                            QMessageBox::Ok | QMessageBox::Cancel, &finestra);
        domanda.show();
        QVERIFY(QTest::qWaitForWindowExposed(&domanda));
        QVERIFY2(vicino(domanda.frameGeometry(), finestra.frameGeometry().center()),
                 qPrintable(QStringLiteral("%1,%2").arg(domanda.frameGeometry().x()).arg(domanda.frameGeometry().y())));
        domanda.hide();

        QMessageBox sola(QMessageBox::Warning, QStringLiteral("BV410"), QStringLiteral("Programma già in esecuzione"),
                         QMessageBox::Ok);
        sola.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sola));
        QVERIFY2(vicino(sola.frameGeometry(), area().center()),
                 qPrintable(QStringLiteral("%1,%2").arg(sola.frameGeometry().x()).arg(sola.frameGeometry().y())));
    }

    // A dialog taller than the screen, a tool dialog too (a window of its own with a small
    // title bar).
    void tallDialogScrollsItsContents_data() {
        QTest::addColumn<bool>("strumento");
        QTest::newRow("dialog") << false;
        QTest::newRow("tool dialog") << true;
    }
    void tallDialogScrollsItsContents() {
        QFETCH(bool, strumento);
        QDialog d;
        if (strumento) d.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        auto* colonna = new QVBoxLayout(&d);
        for (int i = 0; i < 40; ++i) {
            auto* l = new QLabel(QStringLiteral("Campo %1").arg(i), &d);
            l->setMinimumHeight(24);
            colonna->addWidget(l);
        }
        auto* ok = new QPushButton(QStringLiteral("&OK"), &d);
        colonna->addWidget(ok);
        QVERIFY(colonna->totalMinimumSize().height() > 768);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(area().contains(d.frameGeometry()));
        auto* scorrimento = d.findChild<QScrollArea*>(QStringLiteral("scrAdattaSchermo"));
        QVERIFY(scorrimento);
        QVERIFY(scorrimento->isVisible());
        // The button is still the dialog's, shown, and reached by scrolling.
        QCOMPARE(ok->window(), &d);
        QVERIFY(ok->isVisible());
        scorrimento->ensureWidgetVisible(ok);
        const QRect visto = scorrimento->viewport()->rect();
        QVERIFY(visto.contains(QRect(ok->mapTo(scorrimento->viewport(), QPoint(0, 0)), ok->size())));
        // Shown again, it is not wrapped twice.
        d.hide();
        d.show();
        QCOMPARE(d.findChildren<QScrollArea*>(QStringLiteral("scrAdattaSchermo")).size(), 1);
    }

    void smallDialogIsLeftAlone() {
        QDialog d;
        auto* colonna = new QVBoxLayout(&d);
        colonna->addWidget(new QLabel(QStringLiteral("Poco"), &d));
        d.resize(300, 200);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(!d.findChild<QScrollArea*>(QStringLiteral("scrAdattaSchermo")));
        QCOMPARE(d.size(), QSize(300, 200));
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<AdattaFinestreQTest>(1366, 768, argc, argv); }

#include "AdattaFinestreQTest.moc"
