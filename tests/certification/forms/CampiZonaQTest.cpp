// What the certifier types in the certification program's windows, as the program makes them
// (its style and its filters), on a job of two zones imported from a building job: the job
// window's tabs, the zone editor's five tabs on a zone and on the building. Every field either
// looks read-only or keeps what is typed; the values the editor shows from the building job
// ("Indirizzo", "Destinazione d'uso", "Numero appartamenti") look read-only.
#include "certification/forms/CopiaLavoroCert.h"
#include "certification/forms/frmIZona.h"
#include "common/CampiDigitabili.h"
#include "common/Modale.h"
#include "common/SchermoProva.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/ComportamentoCampi.h"
#include "platform/ui/forms/StileProgramma.h"
#include "platform/ui/forms/UscitaGriglie.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

using namespace bv;
using namespace bv::certificazione;

class CampiZonaQTest : public QObject, private test::CopiaLavoroCert {
    Q_OBJECT
private slots:
    void initTestCase() {
        ui::InstallaStile();
        ui::InstallaComportamentoCampi();
        ui::InstallaUscitaGriglie();
        const QString errore = PreparaDueZone();
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
    }

    void everyFieldLooksReadOnlyOrKeepsWhatIsTyped() {
        ui::UiScriptata ui;
        Configurazione cfg;
        InitProgramma(cfg, QStringLiteral(BV_STAGE_DIR));
        QStringList errori;
        const auto controlla = [&](QWidget* w, const QString& nome) {
            for (const QString& d : test::CampiCheScartano(w, ui)) errori << nome + QStringLiteral(": ") + d;
        };
        QString appartamenti;
        QStringList bianchi;
        test::ConFinestraCert(cfg, segnaposto, config, [&](frmBvJob& f, LavoroCertificazione&) {
            test::PercorriLavoroEZona(f, controlla, [](frmIZona&) {});
            // The building's row.
            f.tabDati->setCurrentIndex(0);
            f.lvwJob->DeselezionaTutto();
            f.lvwJob->SelezionaElemento(0);
            bool edificio = false;
            test::QuandoModale([&](QWidget* w) {
                auto* e = dynamic_cast<frmIZona*>(w);
                if (!e) {
                    w->close();
                    return;
                }
                edificio = true;
                e->tabItem->setCurrentIndex(0);
                QCoreApplication::processEvents();
                for (const char* nome : {"txtIndirizzo", "txtDestinazione", "txtNZone"}) {
                    auto* campo = e->findChild<QLineEdit*>(QString::fromLatin1(nome));
                    if (!campo || test::SembraDigitabile(campo) || (campo->focusPolicy() & Qt::TabFocus)) bianchi << QString::fromLatin1(nome);
                    // A text longer than the field shows its start.
                    else if (campo->fontMetrics().horizontalAdvance(campo->text()) > campo->width() - 8 &&
                             campo->cursorPosition() != 0)
                        bianchi << QString::fromLatin1(nome) + QStringLiteral(" (mostra la fine)");
                }
                appartamenti = e->findChild<QLineEdit*>(QStringLiteral("txtNZone"))->text();
                for (int i = 0; i < e->tabItem->count(); ++i) {
                    e->tabItem->setCurrentIndex(i);
                    controlla(e, QStringLiteral("Edificio, scheda ") + e->tabItem->tabText(i));
                }
                e->SetUpdated(false);
                e->close();
            });
            f.FunzioneDefault();
            QVERIFY(edificio);
        });
        QVERIFY2(bianchi.isEmpty(), qPrintable(bianchi.join(QStringLiteral(", "))));
        // The zones of the building job.
        QCOMPARE(appartamenti, QStringLiteral("2"));
        QVERIFY2(errori.isEmpty(), qPrintable(errori.join(QLatin1Char('\n'))));
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<CampiZonaQTest>(1366, 768, argc, argv); }

#include "CampiZonaQTest.moc"
