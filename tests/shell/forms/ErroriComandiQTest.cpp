// A number beyond the range of double typed into the general data is refused with a message
// naming the field, and the job is saved once it is corrected; an error that a command does
// not catch ends in the error reporter, and the job stays open and can be saved.
#include "common/ProgrammaProva.h"
#include "platform/core/ErroreRun.h"
#include "platform/ui/UiScriptata.h"
#include "shell/forms/ApplicazioneBv.h"
#include "shell/GestioneErrore.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "shell/forms/TabDatiGenerali.h"
#include "shell/forms/frmBvJob.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace bv;
namespace cg = CampiDatiGenerali;

class ErroriComandiQTest : public QObject {
    Q_OBJECT
private:
    // The building program on the staged install, with private folders and archives.
    test::ProgrammaProva programma;
    ui::UiScriptata& ui = programma.ui;
    clsBvMain& app = programma.app;
    const QDir& dir = programma.dir;

    std::unique_ptr<frmBvJob> nuovaFinestra() {
        auto f = std::make_unique<frmBvJob>(app);
        f->Termina = [](bool) {};
        f->MainActivate(QString());
        f->tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        return f;
    }

    // The refused field corrected: the job is saved under lavori/<nome>.E01 and closed.
    void salvaCorretto(frmBvJob& f, QLineEdit& campo, const QString& nome) {
        campo.setText(QStringLiteral("2"));
        const QString file = dir.filePath(QStringLiteral("lavori/%1.E01").arg(nome));
        ui.scegliFile(file);
        QVERIFY(f.mnuSalva_Click());
        QVERIFY(QFile::exists(file));
        f.mnuChiudi_Click();
        QVERIFY(ui.risposteEsaurite());
    }

private slots:
    void initTestCase() {
        QVERIFY2(programma.Pronto(), qPrintable(programma.Errore()));
    }

    void numeriFuoriIntervalloNeiDatiGenerali_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("variazione") << int(cg::VariazioneTemp) << "1e999" << "Variazione Temperatura";
        QTest::newRow("esterna") << int(cg::TempEsternaAdottata) << "1,5E400" << "Temperatura esterna adottata";
        QTest::newRow("interna") << int(cg::TempInterna) << "-2e308" << "Temperatura interna";
    }
    void numeriFuoriIntervalloNeiDatiGenerali() {
        QFETCH(int, campo);
        QFETCH(QString, testo);
        QFETCH(QString, nome);
        ui.pulisci();
        auto f = nuovaFinestra();
        QLineEdit* e = f->DatiGenerali()->txtForm[static_cast<size_t>(campo)];
        e->clear();
        QTest::keyClicks(e, testo); // each change of the text is read at once
        QVERIFY(!f->mnuSalva_Click());
        QVERIFY2(ui.mostrato(QStringLiteral("Valore fuori dell'intervallo consentito per il campo \"%1\"").arg(nome)),
                 qPrintable(ui.eventi().isEmpty() ? QString() : ui.eventi().last().testo));
        salvaCorretto(*f, *e, QStringLiteral("Fuori%1").arg(campo));
    }

    // Numbers that can be read but are no temperature: refused with the plausible range.
    void temperatureNonPlausibiliNeiDatiGenerali_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("esterna") << int(cg::TempEsternaAdottata) << "-1e308" << "Temperatura esterna adottata";
        QTest::newRow("interna") << int(cg::TempInterna) << "500" << "Temperatura interna";
    }
    void temperatureNonPlausibiliNeiDatiGenerali() {
        QFETCH(int, campo);
        QFETCH(QString, testo);
        QFETCH(QString, nome);
        ui.pulisci();
        auto f = nuovaFinestra();
        QLineEdit* e = f->DatiGenerali()->txtForm[static_cast<size_t>(campo)];
        e->setText(testo);
        QVERIFY(!f->mnuSalva_Click());
        QVERIFY2(ui.mostrato(nome + QStringLiteral(": valore fuori dall'intervallo ammesso (da -90 a 90 °C)")),
                 qPrintable(ui.messaggi().join(QLatin1Char('|'))));
        salvaCorretto(*f, *e, QStringLiteral("Temperatura%1").arg(campo));
    }

    void unErroreNonPresoDaUnComandoArrivaAlGestoreDegliErrori() {
        ui.pulisci();
        auto f = nuovaFinestra();
        QTest::keyClicks(f->DatiGenerali()->txtForm[cg::Edificio], QStringLiteral("Villa Rossi"));
        QPushButton pulsante(QStringLiteral("Prova"));
        pulsante.setObjectName(QStringLiteral("cmdProva"));
        QObject::connect(&pulsante, &QPushButton::clicked, [] { throw ErroreRun(err::Overflow, QStringLiteral("Overflow")); });
        pulsante.show();
        ui.rispondiErrore(ui::Ignora);
        QTest::mouseClick(&pulsante, Qt::LeftButton);
        const auto errori = ui.eventi(ui::EventoUi::Errore);
        QCOMPARE(errori.size(), 1);
        QCOMPARE(errori[0].numero, err::Overflow);
        QCOMPARE(errori[0].dettaglio, QStringLiteral("QPushButton.cmdProva"));
        // The job is still open and is saved with what was typed.
        QVERIFY(!app.Docs.isEmpty());
        const QString file = dir.filePath("lavori/Dopo errore.E01");
        ui.scegliFile(file);
        QVERIFY(f->mnuSalva_Click());
        QCOMPARE(f->Documento().JobData("EDIFICIO_DESCR").toString(), QStringLiteral("Villa Rossi"));
        f->mnuChiudi_Click();
        QVERIFY(ui.risposteEsaurite());
    }
};

int main(int argc, char* argv[]) {
    ApplicazioneBv applicazione(argc, argv);
    ErroriComandiQTest prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "ErroriComandiQTest.moc"
