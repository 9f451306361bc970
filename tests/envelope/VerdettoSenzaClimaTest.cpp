// A verdict stored while the job held its climate, read after the climate was removed: not
// verifiable for want of it, in the lists as the calculation now gives it; as stored while the
// climate is there.

#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiElabora.h"
#include "envelope/VtiStrutture.h"

#include "envelope/support/LavoroVti.h"

#include <gtest/gtest.h>

using namespace bv;
using namespace vtitest;

namespace {

class VerdettoSenzaClimaTest : public LavoroVti {
protected:
    // The list's icon of the structure NumStr numero, read as the list reads it.
    IconaElencoVti icona(int numero) {
        db::Recordset rs;
        db::ApriRecordset(rs, QStringLiteral("SELECT ChkVTI, MotivoVTI FROM StrOpache WHERE TipoStr='M' AND NumStr=%1").arg(numero), db());
        EXPECT_FALSE(rs.Eof());
        return IconaChkVTI(rs, ClimaVtiLavoroImpostato(db()));
    }
};

} // namespace

TEST_F(VerdettoSenzaClimaTest, AJudgedVerdictWithoutTheClimateIsNotVerifiable) {
    struttura(QStringLiteral("M"), 1, QStringLiteral("E"), QStringLiteral("ChkVTI=15"));  // judged: passed
    struttura(QStringLiteral("M"), 2, QStringLiteral("E"), QStringLiteral("ChkVTI=7"));   // judged: failed
    struttura(QStringLiteral("M"), 3, QStringLiteral("E"),
              QStringLiteral("ChkVTI=%1, MotivoVTI='%2'").arg(ChkVtiNonCalcolata).arg(MotivoVtiTrasmNota));
    struttura(QStringLiteral("M"), 4, QStringLiteral("E"), QStringLiteral("ChkVTI=0"));   // not asked
    ASSERT_TRUE(ClimaVtiLavoroImpostato(db()));
    EXPECT_EQ(icona(1).Stato, StatoVti::Positiva);
    EXPECT_EQ(icona(2).Stato, StatoVti::Negativa);

    // The job's vapour pressures removed (an empty row), then the whole row.
    for (const char* togli : {"UPDATE Dati_Climatici SET OTT=NULL, NOV=NULL WHERE VARIABILE='Pvap'",
                              "DELETE FROM Dati_Climatici WHERE VARIABILE='Pvap'"}) {
        SCOPED_TRACE(togli);
        sql(QString::fromLatin1(togli));
        EXPECT_FALSE(ClimaVtiLavoroImpostato(db()));
        for (int n : {1, 2}) {
            const IconaElencoVti i = icona(n);
            EXPECT_EQ(i.Stato, StatoVti::NonVerificabile);
            EXPECT_EQ(i.Icona, QStringLiteral("Giallo"));
            EXPECT_EQ(i.Suggerimento, QStringLiteral("Verifica termoigrometrica non verificabile: dati climatici del lavoro mancanti"));
        }
        // A reason of its own, and a check not asked, stay as stored.
        EXPECT_EQ(icona(3).Suggerimento, QStringLiteral("Verifica termoigrometrica non verificabile: ") + MotivoVtiTrasmNota);
        EXPECT_EQ(icona(4).Stato, StatoVti::NonRichiesta);
    }
}
