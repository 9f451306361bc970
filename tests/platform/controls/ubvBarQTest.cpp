// The command bar: buttons made by position, enabled state, clicks by key.

#include "platform/controls/ListaImmagini.h"
#include "platform/controls/ubvBar.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace bv::ctrl;

// Each slot builds its own bar and image list on the stack, so no state carries between the two
// tests.
class ubvBarQTest : public QObject {
    Q_OBJECT

private slots:
    void pulsantiAbilitazioneEClic()
    {
        // Solid fills let the centre pixel tell which picture an icon state shows.
        ListaImmagini immagini(QSize(16, 16));
        QPixmap verde(16, 16), grigio(16, 16);
        verde.fill(Qt::green);
        grigio.fill(Qt::gray);
        immagini.Aggiungi(QStringLiteral("Nuovo"), QIcon(verde));
        immagini.Aggiungi(QStringLiteral("Nuovo-D"), QIcon(grigio));

        ubvBar barra(Qt::Horizontal);
        barra.ImpostaImmagini(&immagini);
        // The count is set first, and the three ImpostaPulsante calls fill indexes 0 to 2. The
        // arguments are index, caption, tip, picture, disabled picture, data and key.
        barra.ImpostaNumeroPulsanti(3);
        barra.ImpostaPulsante(0, QStringLiteral("Nuovo"), QString(), QStringLiteral("Nuovo"), QStringLiteral("Nuovo-D"),
                              7, QStringLiteral("NewWall"));
        barra.ImpostaPulsante(1, QStringLiteral("Modifica"), QStringLiteral("Modifica la riga"), QString(), QString(),
                              QVariant(), QStringLiteral("UpdWall"));
        // In Qt button text, && shows a single ampersand instead of marking a shortcut letter.
        barra.ImpostaPulsante(2, QStringLiteral("Elimina && altro"), QString(), QString(), QString(), QVariant(),
                              QStringLiteral("DelWall"));
        barra.ImpostaPulsanteAbilitato(1, false);
        barra.show();
        // Geometry and mouse clicks need the bar laid out and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&barra));

        QCOMPARE(barra.NumeroPulsanti(), 3);
        QVERIFY(barra.PulsanteAbilitato(0));
        QVERIFY(!barra.PulsanteAbilitato(1));
        // An index past the end reports disabled rather than failing.
        QVERIFY(!barra.PulsanteAbilitato(5));
        // Key lookup ignores case, so "updwall" finds "UpdWall". An unknown key gives -1.
        QCOMPARE(barra.IndicePulsante(QStringLiteral("updwall")), 1);
        QCOMPARE(barra.IndicePulsante(QStringLiteral("Nessuno")), -1);
        QCOMPARE(barra.DatiPulsante(0).toInt(), 7);
        QCOMPARE(barra.SuggerimentoPulsante(1), QStringLiteral("Modifica la riga"));
        QCOMPARE(barra.Pulsante(1)->toolTip(), QStringLiteral("Modifica la riga"));
        QVERIFY(barra.GeometriaPulsante(2).isValid());
        // The icon carries both pictures: the disabled one shows when disabled.
        const QIcon icona = barra.Pulsante(0)->icon();
        QCOMPARE(icona.pixmap(QSize(16, 16), QIcon::Normal).toImage().pixelColor(8, 8), QColor(Qt::green));
        QCOMPARE(icona.pixmap(QSize(16, 16), QIcon::Disabled).toImage().pixelColor(8, 8), QColor(Qt::gray));

        // The spy records the key passed by each Cliccato emission.
        QSignalSpy spia(&barra, &ubvBar::Cliccato);
        QTest::mouseClick(barra.Pulsante(0), Qt::LeftButton);
        QTest::mouseClick(barra.Pulsante(1), Qt::LeftButton); // disabled: nothing
        QTest::mouseClick(barra.Pulsante(2), Qt::LeftButton);
        // Only two emissions occur, because the click on the disabled button 1 emits nothing.
        QCOMPARE(spia.count(), 2);
        QCOMPARE(spia.at(0).at(0).toString(), QStringLiteral("NewWall"));
        QCOMPARE(spia.at(1).at(0).toString(), QStringLiteral("DelWall"));
        barra.ImpostaPulsanteAbilitato(1, true);
        QTest::mouseClick(barra.Pulsante(1), Qt::LeftButton);
        // Re-enabling button 1 is enough to make its clicks emit again.
        QCOMPARE(spia.last().at(0).toString(), QStringLiteral("UpdWall"));

        // Fewer buttons: the extra ones go; the bar can be hidden.
        barra.ImpostaNumeroPulsanti(1);
        // Shrinking the count drops the buttons from index 1 up, and their keys then read as
        // empty.
        QCOMPARE(barra.NumeroPulsanti(), 1);
        QCOMPARE(barra.ChiavePulsante(0), QStringLiteral("NewWall"));
        QCOMPARE(barra.ChiavePulsante(1), QString());
        barra.setVisible(false);
        QVERIFY(!barra.isVisible());
    }

    void sinistraVerticaleConIconeGrandi()
    {
        ubvBar barra(Qt::Vertical);
        ListaImmagini grandi(QSize(32, 32));
        QPixmap pm(32, 32);
        pm.fill(Qt::blue);
        grandi.Aggiungi(QStringLiteral("Root"), QIcon(pm));
        barra.ImpostaImmagini(&grandi);
        // Type 0 puts the text under the icon and type 1 beside it. The icon keeps the list's
        // 32x32 size. "Root-D" is absent from the list, but button 0 still gets its "Root"
        // picture.
        barra.ImpostaTipoIcone(0);
        barra.ImpostaPulsante(0, QStringLiteral("Lavoro"), QString(), QStringLiteral("Root"), QStringLiteral("Root-D"),
                              QVariant(), QStringLiteral("-Root"));
        barra.ImpostaPulsante(1, QStringLiteral("Componenti"), QString(), QString(), QString(), QVariant(),
                              QStringLiteral("3-Componenti"));
        // The height leaves room for both buttons stacked, which the top comparison below relies
        // on.
        barra.resize(120, 300);
        barra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&barra));
        QCOMPARE(barra.Pulsante(0)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(barra.Pulsante(0)->iconSize(), QSize(32, 32));
        QVERIFY(barra.GeometriaPulsante(1).top() > barra.GeometriaPulsante(0).top());
        barra.ImpostaTipoIcone(1);
        QCOMPARE(barra.Pulsante(0)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // Without a picture the caption alone.
        QCOMPARE(barra.Pulsante(1)->toolButtonStyle(), Qt::ToolButtonTextOnly);
        QCOMPARE(barra.Pulsante(1)->text(), QStringLiteral("Componenti"));
    }
};

// QTEST_MAIN supplies main() and the application object, and the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(ubvBarQTest)
#include "ubvBarQTest.moc"
