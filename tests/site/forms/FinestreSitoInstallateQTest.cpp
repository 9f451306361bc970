// The site windows that the other tests open on archives they change, here on the data exactly
// as the install ships them (build/dev/stage: its archives, master, pictures and help; no row
// added by these tests): the wind-region map and the zoom map reached from the climate window,
// the exposure coefficients and the air-change window.
#include "common/ApriEditore.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "shell/Programma.h"
#include "site/forms/MappaSito.h"
#include "site/forms/frmS00Esposiz.h"
#include "site/forms/frmS00Ric10339.h"
#include "site/forms/frmS10DatiClima.h"
#include "site/forms/frmV10RegVento.h"
#include "site/forms/frmV10ZoomItalia.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace bv;
namespace cc = campo_clima;

namespace {

const QString Installazione = QStringLiteral(BV_STAGE_DIR "/");

// Runs the action on the first modal window of type T that shows (within about two seconds);
// a window the action left open is closed, so that a failed check ends the test.
template <class T>
void QuandoAperta(QObject* contesto, std::function<void(T*)> azione, int tentativi = 200) {
    QTimer::singleShot(10, contesto, [contesto, azione, tentativi] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            azione(w);
            if (w->isVisible()) w->close();
        } else if (tentativi > 0) {
            QuandoAperta<T>(contesto, azione, tentativi - 1);
        }
    });
}

// Pixels of a part of a window that are not white: something is drawn there.
int PuntiDisegnati(const QImage& immagine, const QRect& zona) {
    int n = 0;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (immagine.pixelColor(x, y) != QColor(Qt::white)) ++n;
    return n;
}

} // namespace

class FinestreSitoInstallateQTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::ProgrammaProva> lavoro;

    db::Database& job() { return lavoro->Job(); }
    template <class F>
    std::unique_ptr<F> apri() { return test::ApriEditore<F>(lavoro->app); }
    // The help of an item editor, as its "Help" button asks it: shown, never "not available".
    void guidaDisponibile(ItemEditor& f) {
        lavoro->ui.pulisci();
        ItemAction(QStringLiteral("Help"), &f, nullptr);
        QVERIFY2(lavoro->ui.messaggi().isEmpty(), qPrintable(lavoro->ui.messaggi().join('|')));
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Guida).size(), 1);
        lavoro->ui.pulisci();
    }

private slots:
    void init() {
        lavoro = std::make_unique<test::ProgrammaProva>(test::OpzioniProva{.lavoro = test::Lavoro::Aperto});
        QVERIFY2(lavoro->Pronto(), qPrintable(lavoro->Errore()));
        // The pictures and the help of the install.
        lavoro->app.PathImage = Installazione + QStringLiteral("Immagini/");
        lavoro->app.PathHelp = Installazione + QStringLiteral("Help/");
    }
    void cleanup() { lavoro.reset(); }

    // BOLOGNA chosen in the climate window; the "..." of the wind region shows the shipped
    // picture above the five coloured bands, and a click on the middle band (C) puts "C" in
    // the field; the small map shows the site and opens the zoom with the municipality's
    // coordinates; OK stores the region with the site.
    void windRegionAndZoomFromTheClimateWindow() {
        auto f = apri<frmS10DatiClima>();
        QVERIFY(f->picMappa->HaImmagine());
        campi::ubvText* comune = f->txtGeog[cc::Comune];
        comune->setFocus();
        comune->SetText(QStringLiteral("bologna"));
        QTest::keyClick(comune->Editor(), Qt::Key_Return);
        QCOMPARE(comune->Text(), QStringLiteral("BOLOGNA"));
        QVERIFY(f->picMappa->HaSito());

        int disegnati = -1;
        QuandoAperta<frmV10RegVento>(this, [&disegnati](frmV10RegVento* p) {
            const QImage immagine = p->grab().toImage();
            // The upper half holds the picture of the wind regions.
            disegnati = PuntiDisegnati(immagine, QRect(0, 0, immagine.width(), immagine.height() / 2 - 24));
            QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(p->width() / 2, p->height() * 3 / 4));
        });
        QTest::mouseClick(f->txtGeog[cc::RegioneVento]->PulsanteComando(), Qt::LeftButton);
        QVERIFY2(disegnati > 1000, qPrintable(QString::number(disegnati)));
        QCOMPARE(f->txtGeog[cc::RegioneVento]->Text(), QStringLiteral("C"));

        const auto riga = db::LeggiRighe(
            "SELECT Latitudine_Gr, Latitudine_Min, Longitudine_Gr, Longitudine_Min FROM Comuni WHERE Comune='BOLOGNA'", App().conClima);
        QCOMPARE(riga.size(), 4);
        QStringList attese;
        for (const auto& c : riga) attese << c.value(0).toString();
        QStringList coordinate;
        bool mappa = false;
        QuandoAperta<frmV10ZoomItalia>(this, [&](frmV10ZoomItalia* z) {
            for (auto* t : z->txtGeog) coordinate << t->Text();
            mappa = z->picMappa->HaImmagine() && z->picMappa->HaSito();
            QTest::mouseClick(z->cmdChiudi, Qt::LeftButton);
        });
        QTest::mouseClick(f->picMappa, Qt::LeftButton);
        QCOMPARE(coordinate, attese);
        QVERIFY(mappa);

        guidaDisponibile(*f);
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY2(!f->isVisible(), qPrintable(lavoro->ui.messaggi().join('|')));
        QVERIFY(lavoro->ui.eventi(ui::EventoUi::Messaggio).isEmpty());
        QCOMPARE(db::LeggiValore(job(), "SELECT Reg_Vento FROM Dati_Comune").toString(), QStringLiteral("C"));
        QCOMPARE(db::LeggiValore(job(), "SELECT Comune FROM Dati_Comune").toString(), QStringLiteral("BOLOGNA"));
    }

    // The exposure window shows the eight coefficients of the shipped library, its help page
    // exists, and OK writes the one changed back to the library, the others as they were.
    void exposureCoefficientsOfTheShippedLibrary() {
        const char* orientamenti[] = {"NE", "E", "SE", "S", "SO", "O", "NO", "N"};
        const auto coefficiente = [](const char* o) {
            return db::LeggiNumero(App().conLib, db::Istruzione("SELECT COEFF FROM Lib_Coeff_Esposizione WHERE ORIENTAMENTO=?",
                                                            {QString::fromLatin1(o)}));
        };
        QCOMPARE(db::LeggiNumero(App().conLib, "SELECT COUNT(*) FROM Lib_Coeff_Esposizione"), 8.0);
        double prima[8];
        frmS00Esposiz f;
        f.show();
        for (int i = 0; i < 8; ++i) {
            prima[i] = coefficiente(orientamenti[i]);
            QVERIFY2(!f.txtForm[static_cast<std::size_t>(i)]->Text().isEmpty(), orientamenti[i]);
            QCOMPARE(f.txtForm[static_cast<std::size_t>(i)]->Numero(), prima[i]);
        }
        QTest::keyClick(&f, Qt::Key_F1);
        QVERIFY2(lavoro->ui.messaggi().isEmpty(), qPrintable(lavoro->ui.messaggi().join('|')));
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Guida).size(), 1);

        f.txtForm[CampiEsposizione::NordEst]->SetText(QStringLiteral("1,25"));
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QVERIFY(lavoro->ui.eventi(ui::EventoUi::Messaggio).isEmpty());
        QVERIFY(std::abs(coefficiente("NE") - 1.25) < 1e-6);
        for (int i = 1; i < 8; ++i) QVERIFY2(std::abs(coefficiente(orientamenti[i]) - prima[i]) < 1e-6, orientamenti[i]);
    }

    // The install ships no UNI 10339 categories (the standard's tables are not public): the
    // air-change window says so once, in a note and not as an error, and still keeps the room
    // data the user types; OK stores them in the job.
    void airChangesWithTheShippedConfiguration() {
        auto f = apri<frmS00Ric10339>();
        const auto messaggi = lavoro->ui.eventi(ui::EventoUi::Messaggio);
        QCOMPARE(messaggi.size(), 1);
        QVERIFY(messaggi[0].testo.contains(QStringLiteral("UNI 10339")));
        QCOMPARE(messaggi[0].icona, QLatin1Char('i'));
        QCOMPARE(f->tvwCategorie->topLevelItemCount(), 0);
        guidaDisponibile(*f);

        f->txtForm[CampiRic10339::Altezza]->SetText(QStringLiteral("3"));
        f->txtForm[CampiRic10339::Volume]->SetText(QStringLiteral("150"));
        QVERIFY(f->Updated());
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        QVERIFY2(!f->isVisible(), qPrintable(lavoro->ui.messaggi().join('|')));
        QCOMPARE(lavoro->ui.eventi(ui::EventoUi::Messaggio).size(), 0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT Ric_H FROM Calcoli"), 3.0);
        QCOMPARE(db::LeggiNumero(job(), "SELECT Ric_V FROM Calcoli"), 150.0);
        QCOMPARE(db::LeggiValore(job(), "SELECT IFNULL(Ric_Tipo, '') FROM Calcoli").toString(), QString());
        QVERIFY(lavoro->finestra.doc.Update);
    }
};

QTEST_MAIN(FinestreSitoInstallateQTest)
#include "FinestreSitoInstallateQTest.moc"
