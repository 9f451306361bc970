// The results of a recalculation written into the job and read back by the model of the
// computed job, which every check, document and window reads: each value as computed, field by
// field, stored with the kind its column declares, and every column the recalculation does not
// write for a row read as missing, never 0. The engine's field of each column is listed here by
// hand, apart from the writer's own list.

#include "calc/Calcolo.h"

#include "risultati/ColonneRisultati.h"
#include "risultati/LavoroCalcolato.h"

#include "LavoroBilancio.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace bv::calc::test {
namespace {

using risultati::Annuo;
using risultati::Mensile;
using Dodici = std::array<double, 12>;

Dodici Reali(const std::array<qint64, 12>& v) {
    Dodici d{};
    for (std::size_t m = 0; m < 12; ++m) d[m] = static_cast<double>(v[m]);
    return d;
}
Dodici Tutti(double v) {
    Dodici d{};
    d.fill(v);
    return d;
}

// The twelve months the recalculation gives each column of a row; a column not listed is one it
// does not write there.
std::map<long, std::map<Mensile, Dodici>> MesiAttesi(const CalcoloLavoro& c) {
    std::map<long, std::map<Mensile, Dodici>> righe;
    std::vector<const bilancio::RisultatoZona*> bilanci{&c.bilancio.edificio};
    for (const bilancio::RisultatoZona& z : c.bilancio.zone) bilanci.push_back(&z);
    for (const bilancio::RisultatoZona* b : bilanci) {
        std::map<Mensile, Dodici>& r = righe[b->idZona];
        r[Mensile::GIORNO] = b->giorni;
        r[Mensile::TEMPERATURA] = b->temperatura;
        r[Mensile::QH] = b->qh;
        r[Mensile::QL] = b->ql;
        r[Mensile::eGiorno] = b->eGiorni;
        r[Mensile::eTemperatura] = b->temperatura;
        r[Mensile::eQh] = Reali(b->eQh);
        r[Mensile::eQt] = b->eQt;
        r[Mensile::eQv] = b->eQv;
        r[Mensile::eQi] = b->eQi;
        r[Mensile::eQse] = b->eQse;
        r[Mensile::eQl] = Reali(b->eQl);
        r[Mensile::eQg] = Reali(b->eQg);
        // The building's row carries no ratio or factor of its own.
        if (b->idZona != 0) {
            r[Mensile::eGLR] = b->eGlr;
            r[Mensile::eETA_UTI] = b->eEtaUti;
        }
    }
    for (const impianto::RigaMensileAcs& a : c.impianti.mesi) {
        std::map<Mensile, Dodici>& r = righe[a.idZona];
        r[Mensile::QhIdeal] = a.qhIdeal;
        r[Mensile::Qhsan] = a.qhsan;
        r[Mensile::ETA_PRO] = a.etaPro;
        r[Mensile::QpAcs] = Tutti(0);
        r[Mensile::Occupazione] = Tutti(100);
        if (a.generatoreSeparato) {
            r[Mensile::Elems] = c.impianti.separato.elems;
            r[Mensile::Combms] = c.impianti.separato.combms;
            r[Mensile::GIORNO] = c.impianti.separato.giorni;
            r[Mensile::TEMPERATURA] = c.impianti.separato.temperatura;
        } else {
            r[Mensile::QpRinn] = Tutti(0);
        }
    }
    return righe;
}

std::map<Annuo, double> AnnoAtteso(const impianto::RisultatoRendimenti& r) {
    return {{Annuo::QSTOT_CCR, r.qsTot},        {Annuo::QPSTOT_CCR, r.qpsTot},     {Annuo::QHSTOT_CCR, r.qhsTot},
            {Annuo::ETAGS_CCR, r.etaGs},         {Annuo::ETAGS_LIMITE, r.etaGsLimite}, {Annuo::ETAPS_CCR, r.etaPs},
            {Annuo::ETAC_MED_CCR, r.etaCMed},    {Annuo::FEN_CALCOLATO_CCR, r.fen}, {Annuo::MJm3annoR_CCR, r.mjm3R},
            {Annuo::MJm3annoA_CCR, r.mjm3A},     {Annuo::MJm3annoT_CCR, r.mjm3T},   {Annuo::CombAnno_CCR, r.combAnno},
            {Annuo::EleAnno_CCR, r.eleAnno},     {Annuo::ETAU_100_AMM, r.etaU100Amm}, {Annuo::ETAU_30_AMM, r.etaU30Amm},
            {Annuo::ETAC_100_AMM, r.etaC100Amm}};
}

struct ImpiantoScritto {
    const char* nome;
    std::vector<const char*> sql;  // on the one-zone job of the hand cases
    std::set<long> righeMensili;   // the rows the recalculation writes months for
    std::set<long> righeAnnue;     // the plant rows it writes a year for
};

void PrintTo(const ImpiantoScritto& c, std::ostream* os) { *os << c.nome; }

class RisultatiScrittiLettiTest : public LavoroBilancioTest, public ::testing::WithParamInterface<ImpiantoScritto> {};

TEST_P(RisultatiScrittiLettiTest, TheModelReadsWhatTheRecalculationWrote) {
    // No monthly row before: each is added by the writing, so none holds a value of before.
    esegui(QStringLiteral("DELETE FROM Ris_Zone_CCR"));
    for (const char* sql : GetParam().sql) esegui(QString::fromUtf8(sql));
    CalcoloLavoro calcolo;
    const EsitoCalcolo esito = CalcolaEScrivi(job, libreria, {}, &calcolo);
    ASSERT_TRUE(esito.Riuscito()) << qPrintable(esito.rifiuti.join('\n') + esito.erroreDatabase);

    const risultati::LavoroCalcolato letto = risultati::LeggiLavoroCalcolato(job);
    ASSERT_EQ(letto.errore, QString());
    const std::map<long, std::map<Mensile, Dodici>> attesi = MesiAttesi(calcolo);
    std::set<long> righe;
    for (const auto& [id, colonne] : attesi) righe.insert(id);
    EXPECT_EQ(righe, GetParam().righeMensili);

    for (const auto& [id, colonne] : attesi) {
        SCOPED_TRACE(testing::Message() << "ID_ZONA " << id);
        const risultati::RigaCalcolata* riga = letto.Riga(id);
        ASSERT_NE(riga, nullptr);
        ASSERT_EQ(riga->mesi.size(), 12u);
        for (const risultati::ColonnaMensile& c : risultati::kColonneMensili) {
            SCOPED_TRACE(c.nome);
            const risultati::Mesi mesi = riga->Colonna(c.colonna);
            const auto atteso = colonne.find(c.colonna);
            for (std::size_t m = 0; m < 12; ++m) {
                if (atteso == colonne.end()) EXPECT_FALSE(mesi[m].has_value()) << "month " << m + 1 << ": " << *mesi[m];
                else EXPECT_EQ(mesi[m], std::optional<double>(atteso->second[m])) << "month " << m + 1;
            }
            if (atteso == colonne.end()) continue;
            // Stored with the kind its column declares.
            const QString tipo = c.tipo == risultati::TipoColonna::Intero ? QStringLiteral("integer") : QStringLiteral("real");
            EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=%1 AND typeof(%2)<>'%3'")
                                 .arg(id)
                                 .arg(QString::fromLatin1(c.nome), tipo))
                          .toInt(),
                      0);
        }
    }

    std::set<long> annue;
    for (const impianto::RisultatoRendimenti& r : calcolo.impianti.rendimenti) {
        SCOPED_TRACE(testing::Message() << "Rendimenti " << r.idZona);
        annue.insert(r.idZona);
        const risultati::RigaRendimenti* impianto = letto.Rendimenti(r.idZona);
        ASSERT_NE(impianto, nullptr);
        for (const auto& [colonna, valore] : AnnoAtteso(r)) {
            EXPECT_EQ(impianto->Anno(colonna), std::optional<double>(valore)) << risultati::NomeAnnuo(colonna);
            // The typed member and the field read by its stored name agree.
            EXPECT_EQ(impianto->Valore(QString::fromLatin1(risultati::NomeAnnuo(colonna))).toDouble(), valore);
        }
    }
    EXPECT_EQ(annue, GetParam().righeAnnue);
    // A plant row the recalculation does not compute keeps its results missing.
    for (const auto& [id, riga] : letto.righe) {
        if (annue.count(id) || !riga.impianto) continue;
        for (const risultati::ColonnaAnnua& c : risultati::kColonneAnnue)
            EXPECT_FALSE(riga.impianto->Anno(c.colonna).has_value()) << "Rendimenti " << id << " " << c.nome;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Impianti, RisultatiScrittiLettiTest,
    ::testing::Values(
        // The building's plant, the hot water of a separate central generator (row -1).
        ImpiantoScritto{"Separato", {}, {-1, 0, 1}, {0, 1}},
        // Each zone heats its own water.
        ImpiantoScritto{"Scaldacqua",
             {"UPDATE Calcoli SET ACS_CENTR=0", "UPDATE Rendimenti SET RendConv=85, TipoComb=3 WHERE ID_ZONA=1"},
             {0, 1},
             {0, 1}}),
    [](const ::testing::TestParamInfo<ImpiantoScritto>& i) { return std::string(i.param.nome); });

} // namespace
} // namespace bv::calc::test
