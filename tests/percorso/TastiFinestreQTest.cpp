// Esc and Enter as a user presses them in the building program's windows, with the focus in a
// field or on a button, and where "Stampa archivi" saves its list. The program is made as Bv410
// makes it, on the staged install folder, with a new job open in its job window shown.
#include "app/Bv410/ProgrammaBv410.h"
#include "common/FinestraLavoroMostrata.h"
#include "common/AvvioInstallato.h"
#include "common/ChiudiLavoro.h"
#include "common/GiroFinestre.h"
#include "common/SchermoProva.h"
#include "platform/archivi/forms/frmArchivio.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "shell/forms/frmBvJob.h"
#include "site/forms/frmS30Piani.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace bv;

class TastiFinestreQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    ui::UiScriptata ui;
    ProgrammaBv410 app;
    std::unique_ptr<frmBvJob> f;

    long righe(const QString& tabella) {
        return static_cast<long>(db::LeggiNumero(*f->Documento().Conn(), db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM ") + tabella)));
    }

    // Opens the element editor of that name on a new element and runs prova on it.
    bool suNuovoElemento(const char* nome, const std::function<void(QWidget*)>& prova) {
        const auto fabbrica = app.Registro.Editori.value(QString::fromLatin1(nome));
        if (!fabbrica) return false;
        return test::ProvaFinestra([&] { test::MostraEditore(fabbrica(QString(), f.get()), f.get(), OpNuovo); }, prova);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(test::AvviaSuInstallazione(app, dir));
        ui::InstallaAdattamentoSchermo();
        f = std::make_unique<frmBvJob>(app);
        QVERIFY(test::MostraFinestraLavoro(*f));
    }
    void cleanupTestCase() {
        if (!f) return;
        test::ChiudiSenzaSalvare(*f);
        f.reset();
    }
    void init() { ui.pulisci(); }

    // "Impostazione numeri dei piani": Esc with the focus in either field closes it, as
    // "Annulla" does, creating no floor.
    void escClosesTheFloorNumbering() {
        for (int campo : {CampiNumeriPiani::Totale, CampiNumeriPiani::Inferiore}) {
            bool chiusa = false;
            QVERIFY(suNuovoElemento("frmS30Piani", [&](QWidget* w) {
                auto* piani = qobject_cast<frmS30Piani*>(w);
                QVERIFY(piani);
                QWidget* editore = piani->txtForm[campo]->Editor();
                w->activateWindow();
                editore->setFocus();
                QTest::keyClick(editore, Qt::Key_Escape);
                chiusa = QTest::qWaitFor([w] { return !w->isVisible(); }, 1000);
            }));
            QVERIFY2(chiusa, qPrintable(QString::number(campo)));
            QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
            QCOMPARE(righe(QStringLiteral("igDatiPiano")), 0L);
        }
    }

    // A new thermal bridge or shading object: Esc with nothing typed closes it without a
    // question and without saving it; once the description is typed, Esc asks (No: nothing
    // saved either).
    void escOnANewElementAsksOnlyAfterTyping() {
        const std::pair<const char*, const char*> casi[] = {{"frmI24PontiT", "Ponti_T"}, {"frmI26Ombre", "Ombre"}};
        for (const auto& [nome, tabella] : casi) {
            const long prima = righe(QString::fromLatin1(tabella));
            for (bool scritto : {false, true}) {
                ui.pulisci();
                if (scritto) ui.rispondi(ui::No);
                bool chiusa = false;
                QVERIFY2(suNuovoElemento(nome, [&](QWidget* w) {
                    auto* e = qobject_cast<ItemEditor*>(w);
                    QVERIFY(e && e->txtDescr);
                    w->activateWindow();
                    e->txtDescr->setFocus();
                    if (scritto) QTest::keyClicks(e->txtDescr, QStringLiteral(" nord"));
                    QTest::keyClick(e->txtDescr, Qt::Key_Escape);
                    chiusa = QTest::qWaitFor([w] { return !w->isVisible(); }, 1000);
                }),
                         nome);
                QVERIFY2(chiusa, nome);
                const auto domande = ui.eventi(ui::EventoUi::Domanda);
                QCOMPARE(domande.size(), scritto ? 1 : 0);
                if (scritto) QCOMPARE(domande[0].testo, QStringLiteral("Salvare le modifiche?"));
                QVERIFY(ui.risposteEsaurite());
                QCOMPARE(righe(QString::fromLatin1(tabella)), prima);
            }
        }
    }

    // The DPR 412 category chooser: Enter on the focused OK closes it, and so does Enter on
    // the focused "Annulla".
    void enterPressesTheFocusedButtonOfTheCategoryChooser() {
        const auto apri = app.Registro.Finestre.value(QStringLiteral("frmS10CatDpr412"));
        QVERIFY(apri);
        for (const char* pulsante : {"cmdOK", "cmdAnnulla"}) {
            bool chiusa = false;
            QVERIFY(test::ProvaFinestra([&] { apri(f.get()); }, [&](QWidget* w) {
                auto* b = w->findChild<QPushButton*>(QString::fromLatin1(pulsante));
                QVERIFY(b);
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Return);
                chiusa = QTest::qWaitFor([w] { return !w->isVisible(); }, 1000);
            }));
            QVERIFY2(chiusa, pulsante);
            QVERIFY(ui.messaggi().isEmpty());
        }
    }

    // "Stampa archivi", from the menu and from an archive window, starts its save dialog in
    // the folder of the user's jobs, as the other prints do.
    void printedArchivesStartInTheJobsFolder() {
        ui.scegliFile(QString());
        f->mnuArcBv_Click(26);
        ui.scegliFile(QString());
        QVERIFY(test::ProvaFinestra([&] { f->mnuArcBv_Click(9); }, [&](QWidget* w) {
            auto* a = qobject_cast<archivi::frmArchivio*>(w);
            QVERIFY(a);
            a->Stampa();
        }));
        const auto dialoghi = ui.eventi(ui::EventoUi::DialogoSalva);
        QCOMPARE(dialoghi.size(), 2);
        for (const auto& d : dialoghi) {
            QCOMPARE(d.testo, QStringLiteral("Stampa archivi"));
            QCOMPARE(QDir(d.opzioni.cartella).canonicalPath(), QDir(app.PathLavori).canonicalPath());
            QVERIFY(!QDir(d.opzioni.cartella).canonicalPath().isEmpty());
        }
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<TastiFinestreQTest>(1366, 768, argc, argv); }

#include "TastiFinestreQTest.moc"
