// The programs' style: a tool bar is built and painted without the system's picture modules
// being loaded, and the button of the commands a narrow bar has no room for shows the very
// picture of the platform's style, in either direction of the text; a tool bar is drawn as
// the platform's style draws it, without starting a thread.
#include "platform/ui/forms/StileProgramma.h"

#include "common/ModuliImmagine.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPainter>
#include <QStyleOptionToolBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace bv::ui;

namespace {

QImage Figura(const QIcon& icona, QSize dimensione) { return icona.pixmap(dimensione).toImage().convertToFormat(QImage::Format_ARGB32); }

// The threads of this process (Linux).
qsizetype Thread() { return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); }

QImage DisegnoBarra(const QStyle& stile, const QStyleOptionToolBar& opzione, const QWidget* barra, int scala) {
    QImage disegno(opzione.rect.size() * scala, QImage::Format_ARGB32_Premultiplied);
    disegno.setDevicePixelRatio(scala);
    disegno.fill(Qt::transparent);
    QPainter pittore(&disegno);
    stile.drawControl(QStyle::CE_ToolBar, &opzione, &pittore, barra);
    return disegno;
}

} // namespace

class StileProgrammaQTest : public QObject {
    Q_OBJECT

private slots:
    // The bar's lines, as wide as the window, would be filled by the threads of the global pool
    // (started at their first use, here the window's first paint): first, in a process that
    // has started none.
    void aWideToolBarIsPaintedWithoutThreads() {
        InstallaStile();
        QMainWindow finestra;
        QToolBar* barra = finestra.addToolBar(QStringLiteral("Comandi"));
        for (const char* testo : {"Esci", "Nuovo", "Apri"}) barra->addAction(QString::fromLatin1(testo));
        finestra.resize(1300, 700);
        const qsizetype prima = Thread();
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        finestra.grab();
        QCOMPARE(Thread(), prima);
    }

    // In a process that has read no picture yet.
    void aToolBarLoadsNoPictureModule() {
        QVERIFY2(bv::test::ModuliImmagine().isEmpty(), qPrintable(bv::test::ModuliImmagine().join(QLatin1Char(' '))));
        InstallaStile();
        InstallaStile(); // once is enough: the second call keeps the style set
        QVERIFY(dynamic_cast<const StileProgramma*>(QApplication::style()));
        QMainWindow finestra;
        QToolBar* barra = finestra.addToolBar(QStringLiteral("Comandi"));
        for (const char* testo : {"Esci", "Nuovo", "Apri"}) barra->addAction(QString::fromLatin1(testo));
        finestra.resize(400, 200);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        finestra.grab();
        QVERIFY2(bv::test::ModuliImmagine().isEmpty(), qPrintable(bv::test::ModuliImmagine().join(QLatin1Char(' '))));
    }

    // Each place of a bar in its window and of the bar in its line, on a screen that does not
    // scale the window and on one that doubles it: the same picture as the platform's style
    // draws in one piece.
    void aToolBarLooksAsThePlatformDrawsIt_data() {
        QTest::addColumn<int>("zona");
        QTest::addColumn<int>("posizione");
        QTest::addColumn<QSize>("dimensione");
        QTest::addColumn<int>("scala");
        const std::pair<const char*, Qt::ToolBarArea> zone[] = {{"top", Qt::TopToolBarArea}, {"bottom", Qt::BottomToolBarArea},
                                                                {"left", Qt::LeftToolBarArea}, {"right", Qt::RightToolBarArea}};
        const std::pair<const char*, QStyleOptionToolBar::ToolBarPosition> posizioni[] = {
            {"beginning", QStyleOptionToolBar::Beginning}, {"middle", QStyleOptionToolBar::Middle},
            {"end", QStyleOptionToolBar::End}, {"only one", QStyleOptionToolBar::OnlyOne}};
        for (const auto& [nomeZona, zona] : zone)
            for (const auto& [nomePosizione, posizione] : posizioni) {
                const bool orizzontale = zona == Qt::TopToolBarArea || zona == Qt::BottomToolBarArea;
                for (int scala : {1, 2})
                    QTest::addRow("%s, %s, x%d", nomeZona, nomePosizione, scala)
                        << int(zona) << int(posizione) << (orizzontale ? QSize(1301, 47) : QSize(47, 701)) << scala;
            }
    }
    void aToolBarLooksAsThePlatformDrawsIt() {
        QFETCH(int, zona);
        QFETCH(int, posizione);
        QFETCH(QSize, dimensione);
        QFETCH(int, scala);
        StileProgramma stile;
        QMainWindow finestra;
        QToolBar* barra = finestra.addToolBar(QStringLiteral("Comandi"));
        QStyleOptionToolBar opzione;
        opzione.initFrom(barra);
        opzione.rect = QRect(QPoint(0, 0), dimensione);
        opzione.toolBarArea = static_cast<Qt::ToolBarArea>(zona);
        opzione.positionOfLine = static_cast<QStyleOptionToolBar::ToolBarPosition>(posizione);
        if (opzione.toolBarArea == Qt::TopToolBarArea || opzione.toolBarArea == Qt::BottomToolBarArea) opzione.state |= QStyle::State_Horizontal;
        const QImage nostro = DisegnoBarra(stile, opzione, barra, scala);
        const QImage proprio = DisegnoBarra(*stile.baseStyle(), opzione, barra, scala);
        QVERIFY(proprio.pixel(0, 0) != 0); // the platform draws the bar
        QCOMPARE(nostro, proprio);
    }

    void theExtensionArrowIsTheStylesOwn_data() {
        QTest::addColumn<int>("icona");
        QTest::addColumn<Qt::LayoutDirection>("direzione");
        QTest::newRow("horizontal, left to right") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::LeftToRight;
        QTest::newRow("horizontal, right to left") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::RightToLeft;
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << Qt::LeftToRight;
    }
    void theExtensionArrowIsTheStylesOwn() {
        QFETCH(int, icona);
        QFETCH(Qt::LayoutDirection, direzione);
        StileProgramma stile;
        QStyleOption opzione;
        opzione.direction = direzione;
        const auto tipo = static_cast<QStyle::StandardPixmap>(icona);
        const QIcon nostra = stile.standardIcon(tipo, &opzione);
        const QIcon propria = stile.baseStyle()->standardIcon(tipo, &opzione);
        QVERIFY(!propria.isNull());
        QVERIFY(!nostra.isNull());
        for (const QSize d : {QSize(8, 8), QSize(16, 16), QSize(32, 32)}) {
            QCOMPARE(nostra.actualSize(d), propria.actualSize(d));
            QCOMPARE(Figura(nostra, d), Figura(propria, d));
        }
        // The horizontal arrows of the two directions differ: the direction was kept.
        if (tipo == QStyle::SP_ToolBarHorizontalExtensionButton) {
            QStyleOption opposta;
            opposta.direction = direzione == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight;
            QVERIFY(Figura(nostra, QSize(16, 16)) != Figura(stile.standardIcon(tipo, &opposta), QSize(16, 16)));
        }
    }

    // A bar too narrow for its commands shows the arrow, drawn.
    void aNarrowBarShowsTheArrow() {
        InstallaStile();
        QMainWindow finestra;
        QToolBar* barra = finestra.addToolBar(QStringLiteral("Comandi"));
        for (int i = 0; i < 20; ++i) barra->addAction(QStringLiteral("Comando %1").arg(i));
        finestra.resize(200, 120);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        auto* freccia = barra->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(freccia);
        QTRY_VERIFY(freccia->isVisible());
        QVERIFY(!freccia->icon().isNull());
        const QImage disegno = freccia->grab().toImage();
        const QRgb fondo = disegno.pixel(0, 0);
        bool segno = false;
        for (int y = 0; y < disegno.height() && !segno; ++y)
            for (int x = 0; x < disegno.width() && !segno; ++x) segno = disegno.pixel(x, y) != fondo;
        QVERIFY2(segno, "the arrow button is blank");
    }
};

QTEST_MAIN(StileProgrammaQTest)
#include "StileProgrammaQTest.moc"
