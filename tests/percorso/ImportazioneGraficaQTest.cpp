// The import of the graphical input in the building program made as Bv410 makes it, run by the
// command of the floors node on the job open in its window: the program's libraries linked as
// the program links them (the structures' import of the envelope among them), not the site's
// alone. What the user reads at the end of an import that met a bridge the job lacks, and of
// one the user stopped. This source reaches the import only through the window's command, so
// that the program's libraries alone give the code of its result.
#include "common/DisegnoProva.h"
#include "common/FinestraInstallata.h"
#include "site/forms/ImportazioneGrafica.h"

#include <QtTest>

using namespace bv;

class ImportazioneGraficaQTest : public QObject, private test::FinestraInstallata {
    Q_OBJECT

    QStringList Letti() const {
        QStringList letti;
        for (const auto& m : ui.eventi(ui::EventoUi::Messaggio)) letti << m.testo;
        return letti;
    }

private slots:
    void initTestCase() { AvviaFinestra(); }
    void cleanupTestCase() { ChiudiFinestra(); }

    void theUserReadsTheBridgesNotFoundAndTheStoppedImport() {
        db::Database& job = *f->Documento().Conn();
        // The structures and the one bridge Z1 the job knows; one room on the ground floor, its
        // wall 1 with the foot bridge Z1, its wall 2 with Z9, which the job does not have.
        QCOMPARE(test::ScriviCatalogo(job, {.strutture = {{"M1", "T", 30}, {"S1", "T", 30}, {"P1", "G", 30}}, .ponti = {"Z1"}}),
                 QString());
        test::PianoProva terra{.piano = 0, .soffitto = "S1", .pavimento = "P1"};
        terra.muri = {{.id = "1", .codice = "M1", .esposizione = "N", .ptpo = "Z1"},
                      {.id = "2", .codice = "M1", .esposizione = "E", .ptpo = "Z9"}};
        terra.locali = {{.id = "A", .zona = 1, .locale = 1, .descrizione = "Soggiorno", .altezza = 2.7, .soffitto = "S1",
                         .pavimento = "P1", .areaNetta = 20, .areaPotenza = 20, .areaEnergia = 20, .muri = {{"1", 5, 5}, {"2", 4, 4}}}};
        std::vector<test::PianoProva> piani{terra};
        QCOMPARE(test::ScriviDisegno(job, piani), QString());

        ui.pulisci();
        ui.rispondi(ui::Si);
        ImportazioneGrafica(app, f.get());
        QCOMPARE(Letti(), QStringList({"Ponti Termici non trovati : Z9 \r\rAttenzione!\r"
                                       "I Ponti termici sopra elencati sono stati sostituiti con il PT del piano",
                                       "Importazione terminata\rSono stati compilati Zone, Locali, Prospetti edificio e Volumi."}));

        // Stopped at the first room: nothing kept, and said.
        ui.pulisci();
        ui.rispondi(ui::Si);
        ui.annullaLavoroAlPasso(1);
        ImportazioneGrafica(app, f.get());
        QCOMPARE(Letti(), QStringList({QStringLiteral("Importazione annullata\rIl lavoro non \u00e8 stato modificato.")}));
        ui.annullaLavoroAlPasso(0);
    }
};

QTEST_MAIN(ImportazioneGraficaQTest)
#include "ImportazioneGraficaQTest.moc"
