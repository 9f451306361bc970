// The default room data of the building's dialog, read and written as the job holds them
// with the two values of the general data the dialog edits.
#include "common/LavoroVuotoTest.h"
#include "platform/db/Db.h"
#include "site/edificio/DefaultLocali.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

class RecordLavoro : public test::LavoroVuotoTest {
};

} // namespace

// The master as shipped: the values its empty-job rows hold (20 °C inside in winter, 26 °C in
// summer, 0.3 summer air changes, 165 kJ/(m²K)), every other value missing.
TEST_F(RecordLavoro, DefaultRoomsAsShipped) {
    DatiDefaultLocali d;
    ASSERT_EQ(LeggiDatiDefaultLocali(job, d), QString());
    EXPECT_EQ(d.Colonna("TEMP_INT_INV"), 20.0);
    EXPECT_EQ(d.Colonna("TEMP_INT_EST"), 26.0);
    EXPECT_NEAR(d.Colonna("RICAMBI_EST_E").value_or(-1), 0.3, 1e-9);
    EXPECT_EQ(d.Colonna("CapTareica"), 165.0);
    for (const char* mancante : {"ALTEZZA", "RICAMBI_INV_P", "TEMP_INT_BA", "CALORE_SENS_X_PERS"})
        EXPECT_FALSE(d.Colonna(QLatin1String(mancante)).has_value()) << mancante;
    EXPECT_FALSE(d.Colonna("NON_ESISTE").has_value());
}

// Every value written reads back; a whole-number column reads whole.
TEST_F(RecordLavoro, DefaultRoomsRoundTrip) {
    DatiDefaultLocali d;
    double n = 1;
    for (const auto& c : CampiDefaultLocali()) d.Valori[c.Indice] = n++;
    DatiGenerali g;
    g.CoefRadSolare = 0.8;
    g.OreCondizionamento = 10;
    ASSERT_EQ(SalvaDatiDefaultLocali(job, d, g), QString());
    DatiDefaultLocali letti;
    ASSERT_EQ(LeggiDatiDefaultLocali(job, letti), QString());
    n = 1;
    for (const auto& c : CampiDefaultLocali()) EXPECT_EQ(letti.Valore(c.Indice), n++) << qPrintable(c.Campo);
    DatiGenerali gl;
    ASSERT_EQ(LeggiDatiGenerali(job, gl), QString());
    EXPECT_NEAR(gl.CoefRadSolare.value_or(-1), 0.8, 1e-6); // a single-precision column
    EXPECT_EQ(gl.OreCondizionamento, 10);
}

// Null or a text in a number column reads missing and is saved back as Null, never 0.
TEST_F(RecordLavoro, DefaultRoomsMissingValuesStayNull) {
    for (const char* contenuto : {"NULL", "'abc'"}) {
        SCOPED_TRACE(contenuto);
        QStringList assegnazioni;
        for (const auto& c : CampiDefaultLocali()) assegnazioni << c.Campo + QStringLiteral("=") + QLatin1String(contenuto);
        esegui(QStringLiteral("UPDATE Locali_Default SET ") + assegnazioni.join(QLatin1Char(',')));
        esegui(QStringLiteral("UPDATE Calcoli SET COEF_RAD_SOL=%1").arg(QLatin1String(contenuto)));
        esegui(QStringLiteral("UPDATE Dati_Edificio SET Durata_Funz_Imp_Condiz=%1").arg(QLatin1String(contenuto)));
        DatiDefaultLocali d;
        ASSERT_EQ(LeggiDatiDefaultLocali(job, d), QString());
        for (auto it = d.Valori.cbegin(); it != d.Valori.cend(); ++it) EXPECT_FALSE(it.value().has_value()) << it.key();
        EXPECT_EQ(d.Valori.size(), static_cast<qsizetype>(CampiDefaultLocali().size()));
        DatiGenerali g;
        ASSERT_EQ(LeggiDatiGenerali(job, g), QString());
        EXPECT_FALSE(g.CoefRadSolare.has_value());
        EXPECT_FALSE(g.OreCondizionamento.has_value());
        ASSERT_EQ(SalvaDatiDefaultLocali(job, d, g), QString());
        for (const auto& c : CampiDefaultLocali())
            EXPECT_TRUE(valore(QStringLiteral("SELECT ") + c.Campo + QStringLiteral(" FROM Locali_Default")).isNull()) << qPrintable(c.Campo);
        EXPECT_TRUE(valore("SELECT COEF_RAD_SOL FROM Calcoli").isNull());
        EXPECT_TRUE(valore("SELECT Durata_Funz_Imp_Condiz FROM Dati_Edificio").isNull());
    }
}

// A write that fails on the last table leaves the first as it was and answers the program's
// message.
TEST_F(RecordLavoro, FailedWriteChangesNothing) {
    esegui("CREATE TRIGGER rifiuta BEFORE UPDATE ON Calcoli BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    DatiDefaultLocali d;
    ASSERT_EQ(LeggiDatiDefaultLocali(job, d), QString());
    d.Valori[100] = 18.0;
    DatiGenerali g;
    g.CoefRadSolare = 0.8;
    const QString errDefault = SalvaDatiDefaultLocali(job, d, g);
    EXPECT_TRUE(errDefault.startsWith(QStringLiteral("Errore scrittura dati calcoli.\r\n"))) << qPrintable(errDefault);
    EXPECT_EQ(db::LeggiNumero(job, "SELECT TEMP_INT_INV FROM Locali_Default"), 20); // undone with the rest
}
