// The records of the building's dialogs: the default room data, the UNI 10339 air change of
// the job and the DPR 412 categories, read and written as the job holds them.
#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"
#include "site/edificio/CategorieDpr412.h"
#include "site/edificio/DefaultLocali.h"
#include "site/edificio/RicambiAria.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

class RecordLavoro : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(test::ApriLavoroVuoto(dir.path(), job));
    }
    void esegui(const QString& sql) { ASSERT_EQ(db::EseguiComando(job, sql, 0), QString()) << qPrintable(sql); }
    QVariant valore(const QString& sql) { return db::LeggiValore(job, sql); }
    QTemporaryDir dir;
    db::Database job;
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
    EXPECT_FALSE(d.Valore(CampoCoefRadSol).has_value());
    EXPECT_FALSE(d.Valore(CampoOreCondizionamento).has_value());
    EXPECT_FALSE(d.Colonna("NON_ESISTE").has_value());
}

// Every value written reads back; a whole-number column reads whole.
TEST_F(RecordLavoro, DefaultRoomsRoundTrip) {
    DatiDefaultLocali d;
    double n = 1;
    for (const auto& c : CampiDefaultLocali()) d.Valori[c.Indice] = n++;
    d.Valori[CampoCoefRadSol] = 0.8;
    d.Valori[CampoOreCondizionamento] = 10;
    ASSERT_EQ(SalvaDatiDefaultLocali(job, d), QString());
    DatiDefaultLocali letti;
    ASSERT_EQ(LeggiDatiDefaultLocali(job, letti), QString());
    n = 1;
    for (const auto& c : CampiDefaultLocali()) EXPECT_EQ(letti.Valore(c.Indice), n++) << qPrintable(c.Campo);
    EXPECT_NEAR(letti.Valore(CampoCoefRadSol).value_or(-1), 0.8, 1e-6); // a single-precision column
    EXPECT_EQ(letti.Valore(CampoOreCondizionamento), 10.0);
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
        EXPECT_EQ(d.Valori.size(), static_cast<qsizetype>(CampiDefaultLocali().size()) + 2);
        ASSERT_EQ(SalvaDatiDefaultLocali(job, d), QString());
        for (const auto& c : CampiDefaultLocali())
            EXPECT_TRUE(valore(QStringLiteral("SELECT ") + c.Campo + QStringLiteral(" FROM Locali_Default")).isNull()) << qPrintable(c.Campo);
        EXPECT_TRUE(valore("SELECT COEF_RAD_SOL FROM Calcoli").isNull());
        EXPECT_TRUE(valore("SELECT Durata_Funz_Imp_Condiz FROM Dati_Edificio").isNull());
    }
}

// The air change of the job: the master holds 0, 0, 0 and no category (its column defaults);
// written values read back; Null and a text read missing and save back as Null.
TEST_F(RecordLavoro, AirChangeRecord) {
    RicambioLavoro r;
    ASSERT_EQ(LeggiRicambioLavoro(job, r), QString());
    EXPECT_EQ(r.Altezza, 0.0);
    EXPECT_EQ(r.Volume, 0.0);
    EXPECT_EQ(r.Affollamento, 0.0);
    EXPECT_EQ(r.Tipo, QString());

    r = {2.7, 150.0, 0.5, QStringLiteral("A.1")};
    ASSERT_EQ(SalvaRicambioLavoro(job, r), QString());
    RicambioLavoro letto;
    ASSERT_EQ(LeggiRicambioLavoro(job, letto), QString());
    EXPECT_NEAR(letto.Altezza.value_or(-1), 2.7, 1e-6);
    EXPECT_DOUBLE_EQ(letto.Volume.value_or(-1), 150.0);
    EXPECT_DOUBLE_EQ(letto.Affollamento.value_or(-1), 0.5);
    EXPECT_EQ(letto.Tipo, QStringLiteral("A.1"));

    for (const char* contenuto : {"NULL", "'abc'"}) {
        SCOPED_TRACE(contenuto);
        esegui(QStringLiteral("UPDATE Calcoli SET Ric_H=%1, Ric_V=%1, Ric_Ns=%1").arg(QLatin1String(contenuto)));
        ASSERT_EQ(LeggiRicambioLavoro(job, letto), QString());
        EXPECT_FALSE(letto.Altezza.has_value());
        EXPECT_FALSE(letto.Volume.has_value());
        EXPECT_FALSE(letto.Affollamento.has_value());
        ASSERT_EQ(SalvaRicambioLavoro(job, letto), QString());
        for (const char* c : {"Ric_H", "Ric_V", "Ric_Ns"})
            EXPECT_TRUE(valore(QStringLiteral("SELECT %1 FROM Calcoli").arg(QLatin1String(c))).isNull()) << c;
        EXPECT_EQ(valore("SELECT Ric_Tipo FROM Calcoli").toString(), QStringLiteral("A.1"));
    }
}

// A write that fails leaves the row as it was and answers the program's message.
TEST_F(RecordLavoro, FailedWritesChangeNothing) {
    esegui("CREATE TRIGGER rifiuta BEFORE UPDATE ON Calcoli BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    const QString errore = SalvaRicambioLavoro(job, {1.0, 2.0, 3.0, QStringLiteral("X")});
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Errore scrittura dati lavoro.\r\n"))) << qPrintable(errore);
    EXPECT_EQ(valore("SELECT Ric_Tipo FROM Calcoli").toString(), QString());

    DatiDefaultLocali d;
    ASSERT_EQ(LeggiDatiDefaultLocali(job, d), QString());
    d.Valori[CampoCoefRadSol] = 0.8;
    d.Valori[100] = 18.0;
    const QString errDefault = SalvaDatiDefaultLocali(job, d);
    EXPECT_TRUE(errDefault.startsWith(QStringLiteral("Errore scrittura dati calcoli.\r\n"))) << qPrintable(errDefault);
    EXPECT_EQ(db::LeggiNumero(job, "SELECT TEMP_INT_INV FROM Locali_Default"), 20); // undone with the rest
}

// The categories text of the job: Null reads empty; a text written reads back as written.
TEST_F(RecordLavoro, CategoriesText) {
    QString testo = QStringLiteral("x");
    ASSERT_EQ(LeggiTestoCategorieDpr412(job, testo), QString());
    EXPECT_EQ(testo, QString());
    const QString scritto = ComponiCategorieDpr412(QStringLiteral("E.1 (1)"), {QStringLiteral("E.1 (1)"), QStringLiteral("E.2")});
    ASSERT_EQ(SalvaTestoCategorieDpr412(job, scritto), QString());
    ASSERT_EQ(LeggiTestoCategorieDpr412(job, testo), QString());
    EXPECT_EQ(testo, QStringLiteral("E.1 (1) - E.2"));
}
