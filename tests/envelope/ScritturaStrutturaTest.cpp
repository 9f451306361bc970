// The writing of a structure's results: each write runs the statement of its own fields,
// whatever statements the writes before it ran.

#include "envelope/ScritturaStruttura.h"

#include "envelope/support/LavoroVti.h"

#include <gtest/gtest.h>

#include <limits>

using namespace bv;
using namespace vtitest;

namespace {

class ScritturaStrutturaTest : public LavoroVti {};

// Results of a wall of layers, every one computed; the hygrothermal check not computed for want
// of the job's climate.
RisultatoStrutturaVti senzaClima() {
    RisultatoStrutturaVti r;
    r.SenzaClima = true;
    r.UCalcolate = true;
    r.Uproprie = {0.30, 0.31, 0.32};
    r.Ueffettive = VtiTreU{0.30, 0.31, 0.32};
    r.YIE = 0.05;
    r.Struttura.RsePot = 0.04;
    r.Struttura.RseCcr = 0.04;
    r.Spessore = 0.3;
    r.MassaAreica = 250;
    r.MassaNoInt = 230;
    return r;
}

} // namespace

// First a new outside temperature written alone (the results held a value that is no number,
// which the statement builder refuses); then, in a job whose StrOpache has no MotivoVTI yet
// (on its way through the release steps), a recalculation that keeps the stored verdict and
// writes every result. The second write takes none of the first's statement.
TEST_F(ScritturaStrutturaTest, EachWriteRunsTheStatementOfItsOwnFields) {
    struttura(QStringLiteral("M"), 1, QStringLiteral("E"));
    sql(QStringLiteral("ALTER TABLE StrOpache DROP COLUMN MotivoVTI"));
    const std::optional<DatiStrutturaVti> s = LeggiStrutturaVti(db(), codiceDi(QStringLiteral("M1")));
    ASSERT_TRUE(s && s->VerificaVti);

    RisultatoStrutturaVti infinito = senzaClima();
    infinito.SenzaClima = false;
    infinito.YIE = std::numeric_limits<double>::infinity();
    const double tempEsterna = -7;
    ScritturaStruttura conTemperatura;
    conTemperatura.TempEsterna = &tempEsterna;
    EXPECT_FALSE(ScriviStruttura(db(), *s, &infinito, conTemperatura).Errore.isEmpty());
    EXPECT_EQ(numero(QStringLiteral("M1"), QStringLiteral("TempEsterna")), -7);

    for (const bool ripetute : {true, false}) {
        SCOPED_TRACE(ripetute ? "through the statements kept between structures" : "one structure");
        sql(QStringLiteral("UPDATE StrOpache SET Upotenza=NULL, YIE=NULL, ChkVTI=5 WHERE TipoStr='M' AND NumStr=1"));
        ScrittureStrutture scritture(db());
        ScritturaStruttura conserva;
        conserva.ConservaNonCalcolati = true;
        if (ripetute) conserva.Ripetute = &scritture;
        const RisultatoStrutturaVti r = senzaClima();
        const EsitoScritturaStruttura e = ScriviStruttura(db(), *s, &r, conserva);
        EXPECT_EQ(e.Errore, QString());
        EXPECT_TRUE(e.Conservati); // the verdict
        EXPECT_EQ(numero(QStringLiteral("M1"), QStringLiteral("ChkVTI")), 5);
        EXPECT_NEAR(numero(QStringLiteral("M1"), QStringLiteral("Upotenza")), 0.31, 1e-6);
        EXPECT_NEAR(numero(QStringLiteral("M1"), QStringLiteral("YIE")), 0.05, 1e-6);
        EXPECT_EQ(numero(QStringLiteral("M1"), QStringLiteral("TempEsterna")), -7);
    }
}

// A ground wall's effective U values written through the statements kept between structures
// (the recalculation) store what the single write stores, Null for a set that is no number or
// a result not valid; with conserva a set not computed keeps the stored value and says so; a
// key of no row is an error.
TEST_F(ScritturaStrutturaTest, GroundWallThroughTheKeptStatementsStoresWhatTheSingleWriteStores) {
    const double nd = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char* nome;
        EsitoGround u;
        bool conserva;
    };
    const Caso casi[] = {
        {"valid", {{0.41, 0.42, 0.43}, true, {}}, false},
        {"energy set not computed", {{0.41, 0.42, nd}, true, {}}, false},
        {"not valid", {{0.41, 0.42, 0.43}, false, QStringLiteral("dati controterra mancanti o non validi")}, false},
        {"energy set not computed, kept", {{0.41, 0.42, nd}, true, {}}, true},
        {"not valid, kept", {{0.41, 0.42, 0.43}, false, {}}, true},
    };
    struttura(QStringLiteral("M"), 1, QStringLiteral("G"));
    struttura(QStringLiteral("M"), 2, QStringLiteral("G"));
    const long uno = codiceDi(QStringLiteral("M1")), due = codiceDi(QStringLiteral("M2"));
    ScrittureStrutture scritture(db());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE StrOpache SET Upotenza=0.9, Uccr=0.9, Uvti=0.9"));
        bool conservatiUno = false, conservatiDue = false;
        EXPECT_EQ(ScriviUMuroSuolo(db(), uno, c.u, nullptr, c.conserva, &conservatiUno), QString());
        EXPECT_EQ(ScriviUMuroSuolo(db(), due, c.u, nullptr, c.conserva, &conservatiDue, &scritture), QString());
        EXPECT_EQ(conservatiDue, conservatiUno);
        for (const char* f : {"Upotenza", "Uccr", "Uvti"}) {
            const QVariant a = campo(QStringLiteral("M1"), QString::fromLatin1(f));
            const QVariant b = campo(QStringLiteral("M2"), QString::fromLatin1(f));
            EXPECT_EQ(b.isNull(), a.isNull()) << f;
            if (!a.isNull()) {
                EXPECT_EQ(b.toDouble(), a.toDouble()) << f;
            }
        }
    }
    // The values by hand: the power set in Upotenza, the energy set in Uccr, the hygrothermal in Uvti.
    EXPECT_NEAR(numero(QStringLiteral("M2"), QStringLiteral("Upotenza")), 0.9, 1e-12); // kept
    ASSERT_EQ(ScriviUMuroSuolo(db(), due, casi[0].u, nullptr, false, nullptr, &scritture), QString());
    EXPECT_EQ(numero(QStringLiteral("M2"), QStringLiteral("Upotenza")), 0.42);
    EXPECT_EQ(numero(QStringLiteral("M2"), QStringLiteral("Uccr")), 0.43);
    EXPECT_EQ(numero(QStringLiteral("M2"), QStringLiteral("Uvti")), 0.41);
    EXPECT_FALSE(ScriviUMuroSuolo(db(), due + 100, casi[0].u, nullptr, false, nullptr, &scritture).isEmpty());
}
