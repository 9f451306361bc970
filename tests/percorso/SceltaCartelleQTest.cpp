// Where every file and folder chooser of the building program starts, for a new user with a
// new job not saved yet, the program started from its menu entry (working in its install
// folder): in the user's folder of jobs, never in the install folder. The program is made as
// Bv410 makes it, on the staged install folder, with its job window shown.
#include "app/Bv410/ProgrammaBv410.h"
#include "common/ChiudiLavoro.h"
#include "common/FinestraInstallata.h"
#include "common/SchermoProva.h"
#include "platform/ui/UiScriptata.h"
#include "report/forms/PagineLombardia.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/modRtfPublic.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "shell/forms/frmBvJob.h"
#include "shell/forms/frmUBvOptions.h"

#include <QDir>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace bv;

class SceltaCartelleQTest : public QObject, private test::FinestraInstallata {
    Q_OBJECT
private:
    QString prima;

    // The chooser that opened last: its title and the folder it started in.
    std::pair<QString, QString> ultimaScelta() const {
        const QList<ui::EventoUi> e = ui.eventi();
        for (auto i = e.crbegin(); i != e.crend(); ++i) {
            if (i->tipo == ui::EventoUi::Cartella) return {i->testo, i->dettaglio};
            if (i->tipo == ui::EventoUi::DialogoApri || i->tipo == ui::EventoUi::DialogoSalva) return {i->testo, i->opzioni.cartella};
        }
        return {};
    }

private slots:
    void initTestCase() {
        AvviaFinestra();
        prima = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QStringLiteral(BV_STAGE_DIR)));
        QVERIFY(f->Documento().Nuovo);
    }
    void cleanupTestCase() {
        QDir::setCurrent(prima);
        ChiudiFinestra();
    }
    void init() { ui.pulisci(); }

    void everyChooserStartsInTheUsersFolderOfJobs_data() {
        QTest::addColumn<QString>("scelta");
        for (const char* s : {"Apri", "Salva", "Esporta elenco", "Cartella dei lavori", "Stampa archivi", "CENED 2008", "CENED+", "Opzioni 0", "Opzioni 1", "Opzioni 2", "Opzioni 3", "Opzioni 4",
                              "Opzioni 5", "Opzioni 6"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void everyChooserStartsInTheUsersFolderOfJobs() {
        QFETCH(QString, scelta);
        // Every chooser is cancelled.
        for (int i = 0; i < 2; ++i) {
            ui.scegliFile(QString());
            ui.scegliCartellaRisposta(QString());
        }
        ModRtf rtf;
        QString attesa = QDir(app.PathLavori).canonicalPath();
        QVERIFY(!attesa.isEmpty());
        if (scelta == QLatin1String("Apri")) f->mnuApri_Click();
        else if (scelta == QLatin1String("Salva")) {
            f->Documento().Update = true;
            f->mnuSalva_Click();
        }
        else if (scelta == QLatin1String("Esporta elenco")) {
            f->Navigazione()->NodeClick(QStringLiteral("3.2.2-Pareti"));
            f->mnuEsporta_Click();
        } else if (scelta == QLatin1String("Cartella dei lavori")) f->mnuDefDir_Click();
        else if (scelta == QLatin1String("Stampa archivi")) f->mnuArcBv_Click(26);
        else if (scelta.startsWith(QLatin1String("CENED"))) {
            SessioneRelazione s(app, rtf);
            s.Carica();
            frmChPagR03Att pagina(s, nullptr);
            pagina.SpuntaTutto(true);
            if (scelta == QLatin1String("CENED+")) pagina.EsportaCenedPiu();
            else pagina.EsportaCened2008();
        } else {
            // The folders of the options: a folder of the user's (the archives, the jobs)
            // starts where it is, a folder of the install in the folder of jobs.
            frmUBvOptions opzioni(app);
            const int indice = scelta.back().digitValue();
            const QString campo = QDir(opzioni.txtForm[static_cast<std::size_t>(indice)]->text()).canonicalPath();
            if (!campo.isEmpty() && !(campo + "/").startsWith(QDir(QStringLiteral(BV_STAGE_DIR)).canonicalPath() + "/"))
                attesa = campo;
            opzioni.cmdCartella_Click(indice);
        }
        const auto [titolo, cartella] = ultimaScelta();
        QVERIFY2(!titolo.isEmpty(), qPrintable(ui.messaggi().join(u'|')));
        QVERIFY2(!cartella.isEmpty() && QDir(cartella).exists(), qPrintable(titolo + ": " + cartella));
        QCOMPARE(QDir(cartella).canonicalPath(), attesa);
        const QString installazione = QDir(QStringLiteral(BV_STAGE_DIR)).canonicalPath() + "/";
        QVERIFY2(!(QDir(cartella).canonicalPath() + "/").startsWith(installazione), qPrintable(titolo + ": " + cartella));
        f->Documento().Update = false;
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<SceltaCartelleQTest>(1366, 768, argc, argv); }

#include "SceltaCartelleQTest.moc"
