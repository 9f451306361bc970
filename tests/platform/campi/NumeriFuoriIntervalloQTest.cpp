// Numbers beyond the range of double typed into number fields: refused with a message naming
// the field, never an exception; and the modal-dialog helper of the tests frees its timer.
#include "common/Modale.h"
#include "platform/campi/ControlloCampi.h"
#include "platform/campi/ubvText.h"
#include "platform/num/Formato.h"
#include "platform/num/Numeri.h"
#include "platform/ui/UiScriptata.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace bv;

class NumeriFuoriIntervalloQTest : public QObject {
    Q_OBJECT
private slots:
    void iTestiFuoriIntervalloSonoRifiutatiConIlNomeDelCampo() {
        const char* testi[] = {"1e999", "1,5E400", "-2e308", "1.234e400"};
        for (const char* t : testi) {
            const QString testo = QString::fromLatin1(t);
            QCOMPARE(LeggiNumeroDigitato(testo).esito, NumeroDigitato::FuoriIntervallo);
            QCOMPARE(campi::ControllaTestoNumerico(testo, QStringLiteral("Coefficiente di sicurezza"), false),
                     QStringLiteral("Valore fuori dell'intervallo consentito per il campo \"Coefficiente di sicurezza\""));
            // The yes/no check and the plain reading never throw.
            QVERIFY(!TestoNumerico(testo));
            double v = 1;
            QVERIFY(!TestoInNumero(testo, v));
            QCOMPARE(v, 0.0);
        }
        // Too small to tell from 0 is 0, and a number.
        QCOMPARE(LeggiNumeroDigitato(QStringLiteral("1e-999")).esito, NumeroDigitato::Numero);
        QVERIFY(TestoNumerico(QStringLiteral("1e-999")));
        // The largest doubles are still numbers: 1.7976931348623157e308 is DBL_MAX.
        QCOMPARE(LeggiNumeroDigitato(QStringLiteral("1,7976931348623157e308")).valore, 1.7976931348623157e308);
    }

    void unaFinestraNonSiSalvaConUnNumeroFuoriIntervallo() {
        ui::UiScriptata ui;
        QWidget w;
        auto* f = new QFormLayout(&w);
        auto* riga = new QLineEdit(&w);
        campi::ImpostaCampoNumerico(riga);
        f->addRow(QStringLiteral("Temperatura esterna:"), riga);
        auto* t = new campi::ubvText(&w);
        t->setControltype(campi::ubvText::Decimale);
        f->addRow(QStringLiteral("Spessore:"), t);
        w.show();
        struct Caso {
            QLineEdit* editor;
            const char* nome;
        };
        for (const Caso& c : {Caso{riga, "Temperatura esterna"}, Caso{t->Editor(), "Spessore"}}) {
            riga->clear();
            t->Editor()->clear();
            QTest::keyClicks(c.editor, QStringLiteral("-2e308"));
            ui.pulisci();
            QVERIFY(campi::CampiNonValidi(&w));
            QVERIFY(ui.mostrato(QStringLiteral("Valore fuori dell'intervallo consentito per il campo \"%1\"").arg(QLatin1String(c.nome))));
        }
        t->Editor()->clear();
        riga->setText(QStringLiteral("-8"));
        QVERIFY(!campi::CampiNonValidi(&w));
    }

    void ilTimerDelModaleSiLiberaAncheSenzaDialogo() {
        // No dialog appears and no event loop runs: the helper's timer must still be owned by
        // someone that frees it (the application).
        const auto prima = QCoreApplication::instance()->findChildren<QTimer*>().size();
        test::QuandoModale([](QWidget*) {});
        QCOMPARE(QCoreApplication::instance()->findChildren<QTimer*>().size(), prima + 1);
    }
};

QTEST_MAIN(NumeriFuoriIntervalloQTest)
#include "NumeriFuoriIntervalloQTest.moc"
