// The certificate data of the Lombardia certificate page: the responsible person or company as
// stored in one text, the kind of certificate held in its list, the export mode offered and
// its explanation, and the record saved into and read back from a job made from the master.
#include "report/relazione/AttestatoLombardia.h"

#include "common/LavoroVuotoTest.h"
#include "platform/db/Dati.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

struct CasoOrganismo {
    const char* memorizzato;
    bool persona;
    const char* cognome;
    const char* nome;
    const char* ragione;
};

} // namespace

// Every stored form reads back into the same text.
TEST(AttestatoLombardia, OrganismoReadAndWrittenBack) {
    const CasoOrganismo casi[] = {
        {"Cognome:Rossi Nome:Mario", true, "Rossi", "Mario", ""},
        {"Cognome:D'Amico Nome:Anna Maria", true, "D'Amico", "Anna Maria", ""},
        {"Cognome: Nome:", true, "", "", ""},
        {"Edil Lombarda S.r.l.", false, "", "", "Edil Lombarda S.r.l."},
        {"", false, "", "", ""},
        // The first name before the surname is not the person's form: kept whole as a company.
        {" Nome:Mario Cognome:Rossi", false, "", "", " Nome:Mario Cognome:Rossi"},
    };
    for (const CasoOrganismo& c : casi) {
        AttestatoLombardia a;
        a.cognome = QStringLiteral("stale");
        LeggiOrganismoLomb(QString::fromUtf8(c.memorizzato), a);
        EXPECT_EQ(a.personaFisica, c.persona) << c.memorizzato;
        EXPECT_EQ(a.cognome, QString::fromUtf8(c.cognome)) << c.memorizzato;
        EXPECT_EQ(a.nome, QString::fromUtf8(c.nome)) << c.memorizzato;
        EXPECT_EQ(a.ragioneSociale, QString::fromUtf8(c.ragione)) << c.memorizzato;
        EXPECT_EQ(TestoOrganismoLomb(a), QString::fromUtf8(c.memorizzato));
    }
}

// The kind of certificate: the whole part of the stored number, held between 0 ("Nuova
// costruzione") and 13 ("Altro").
TEST(AttestatoLombardia, KindOfCertificateHeldInTheList) {
    const std::pair<const char*, int> casi[] = {{"", 0},  {"abc", 0}, {"-3", 0},  {"0", 0},   {"5", 5},
                                                {"5.7", 5}, {"13", 13}, {"14", 13}, {"99", 13}, {" 7 ", 7}};
    for (const auto& [testo, indice] : casi) EXPECT_EQ(IndiceTipoAttestatoLomb(QString::fromUtf8(testo)), indice) << testo;
    ASSERT_EQ(TipiAttestatoLombardia().size(), 14);
    EXPECT_EQ(TipiAttestatoLombardia().front(), QStringLiteral("Nuova costruzione"));
    EXPECT_EQ(TipiAttestatoLombardia().at(13), QStringLiteral("Altro"));
}

// One file for the chosen zones only with one plant and one use category; proposed unless the
// job computes zones and last stored one file per zone.
TEST(AttestatoLombardia, ExportModeOffered) {
    struct Caso {
        bool centralizzato, stessaCategoria, soloEdificio, senzaZone;
        std::optional<int> attestX;
        bool ammesso, proposto;
    };
    const Caso casi[] = {
        {false, true, false, false, 1, false, false},  // autonomous plants: one file per zone only
        {true, false, false, false, 1, false, false},  // two categories
        {true, true, false, false, std::nullopt, true, true},
        {true, true, false, false, 1, true, true},
        {true, true, false, false, 2, true, false},    // per zone last time
        {true, true, true, false, 2, true, true},      // the job is computed as one building
        {true, true, false, true, 2, true, true},      // no zones
    };
    for (const Caso& c : casi) {
        EsportazioneLomb e;
        e.stessaCategoria = c.stessaCategoria;
        e.soloEdificio = c.soloEdificio;
        e.senzaZone = c.senzaZone;
        const ModoEsportazioneLomb m = ModoEsportazione(e, c.centralizzato, c.attestX);
        EXPECT_EQ(m.unicoAmmesso, c.ammesso);
        EXPECT_EQ(m.unicoProposto, c.proposto);
    }
}

TEST(AttestatoLombardia, ExplanationOfTheExportOption) {
    EXPECT_EQ(InfoEsportaLomb(true, true, true),
              QStringLiteral("Verrà esportato un solo file XML, comprendente i dati di tutte le zone termiche, che consente la "
                             "generazione di un Attestato di Certificazione Energetica riferito a tutto l'edificio."));
    const QString ripartizione = QStringLiteral(" La ripartizione delle potenze termiche ed elettriche del generatore verrà "
                                                "calcolata in funzione del fabbisogno di energia netta delle zone selezionate.");
    EXPECT_EQ(InfoEsportaLomb(true, false, true),
              QStringLiteral("Verrà esportato un solo file XML, relativo alle zone selezionate, che consente la generazione di "
                             "un Attestato di Certificazione Energetica riferito ad esse.\r\n") +
                  ripartizione);
    EXPECT_EQ(InfoEsportaLomb(false, true, true),
              QStringLiteral("Verrà esportato un file XML per ciascuna zona selezionata.\r\n") + ripartizione);
    EXPECT_EQ(InfoEsportaLomb(false, false, false),
              QStringLiteral("Verrà esportato un file XML per ciascuna zona selezionata.\r\n Poichè le zone termiche sono dotate "
                             "di impianto autonomo, l'Attestato di Certificazione Energetica deve essere obbligatoriamente "
                             "riferito alla singola unità immobiliare (DGR n.8/8745, par. 10.2)."));
}

class AttestatoLombardiaLavoro : public test::LavoroVuotoTest {};

// Saved and read back on the master's row: every value bound (an apostrophe kept), the kind
// as its index's text, the export mode as 1 or 2.
TEST_F(AttestatoLombardiaLavoro, SavedAndReadBack) {
    const AttestatoLombardia vuoto = CaricaAttestatoLombardia(job);
    EXPECT_EQ(vuoto.tipoAce, 0);
    EXPECT_FALSE(vuoto.personaFisica);
    AttestatoLombardia a;
    a.costruttore = QStringLiteral("Impresa L'Edile; DROP TABLE Zone");
    a.codiceCertificatore = QStringLiteral("12345");
    a.personaFisica = true;
    a.cognome = QStringLiteral("D'Amico");
    a.nome = QStringLiteral("Anna");
    a.tipoAce = 12;
    a.attestX = 2;
    ASSERT_EQ(SalvaAttestatoLombardia(job, a), QString());
    EXPECT_EQ(valore(QStringLiteral("SELECT NL_Organismo FROM Dati_Edificio")).toString(), QStringLiteral("Cognome:D'Amico Nome:Anna"));
    EXPECT_EQ(valore(QStringLiteral("SELECT NL_LuogoCert FROM Dati_Edificio")).toString(), QStringLiteral("12"));
    EXPECT_EQ(valore(QStringLiteral("SELECT NL_AttestX FROM Dati_Edificio")).toInt(), 2);
    const AttestatoLombardia b = CaricaAttestatoLombardia(job);
    EXPECT_EQ(b.costruttore, a.costruttore);
    EXPECT_EQ(b.codiceCertificatore, a.codiceCertificatore);
    EXPECT_TRUE(b.personaFisica);
    EXPECT_EQ(b.cognome, a.cognome);
    EXPECT_EQ(b.nome, a.nome);
    EXPECT_EQ(b.tipoAce, 12);
    EXPECT_EQ(b.attestX, 2);
}

// The master has no zones: the list offers the building alone, id 0, "EDIFICIO".
TEST_F(AttestatoLombardiaLavoro, AJobWithoutZonesListsTheBuilding) {
    const EsportazioneLomb e = CaricaEsportazioneLomb(job);
    EXPECT_TRUE(e.senzaZone);
    ASSERT_EQ(e.zone.size(), 1u);
    EXPECT_EQ(e.zone.front().id, 0);
    EXPECT_EQ(e.zone.front().numero, 0);
    EXPECT_EQ(e.zone.front().descrizione, QStringLiteral("EDIFICIO"));
    EXPECT_FALSE(e.localiCompilati);
}
