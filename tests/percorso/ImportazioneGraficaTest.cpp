// The import of the graphical input in the building program as it is linked: with every library
// of the program (the structures' import of the envelope among them), not with the site's alone.
// What the user reads at the end of an import that met a bridge the job lacks, and of one the
// user stopped. This source only calls the import, so that the program's libraries alone give
// the code of its result.
#include "common/DisegnoProva.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "site/importa/ImportaInputGrafico.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

// One room on the ground floor: wall 1 outside with the foot bridge Z1, wall 2 with the foot
// bridge Z9, which the job does not have.
std::vector<test::PianoProva> UnLocale() {
    test::PianoProva terra{.piano = 0, .soffitto = "S1", .pavimento = "P1"};
    terra.muri = {{.id = "1", .codice = "M1", .esposizione = "N", .ptpo = "Z1"},
                  {.id = "2", .codice = "M1", .esposizione = "E", .ptpo = "Z9"}};
    terra.locali = {{.id = "A", .zona = 1, .locale = 1, .descrizione = "Soggiorno", .altezza = 2.7, .soffitto = "S1",
                     .pavimento = "P1", .areaNetta = 20, .areaPotenza = 20, .areaEnergia = 20, .muri = {{"1", 5, 5}, {"2", 4, 4}}}};
    return {terra};
}

TEST(ImportazioneGraficaNelProgramma, TheUserReadsTheBridgesNotFoundAndTheStoppedImport) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(dir.path(), job));
    ASSERT_EQ(test::ScriviCatalogo(job, {.strutture = {{"M1", "T", 30}, {"S1", "T", 30}, {"P1", "G", 30}}, .ponti = {"Z1"}}), QString());
    std::vector<test::PianoProva> piani = UnLocale();
    ASSERT_EQ(test::ScriviDisegno(job, piani), QString());

    ui::UiScriptata ui;
    ui.rispondi(ui::Si);
    ASSERT_TRUE(IG_Import(job));
    QStringList letti;
    for (const auto& m : ui.eventi(ui::EventoUi::Messaggio)) letti << m.testo;
    EXPECT_EQ(letti, QStringList({"Ponti Termici non trovati : Z9 \r\rAttenzione!\r"
                                  "I Ponti termici sopra elencati sono stati sostituiti con il PT del piano",
                                  "Importazione terminata\rSono stati compilati Zone, Locali, Prospetti edificio e Volumi."}));

    // Stopped at the first room: nothing kept, and said.
    ui.pulisci();
    ui.rispondi(ui::Si);
    ui.annullaLavoroAlPasso(1);
    EXPECT_FALSE(IG_Import(job));
    letti.clear();
    for (const auto& m : ui.eventi(ui::EventoUi::Messaggio)) letti << m.testo;
    EXPECT_EQ(letti, QStringList({QStringLiteral("Importazione annullata\rIl lavoro non \u00e8 stato modificato.")}));
}

} // namespace
