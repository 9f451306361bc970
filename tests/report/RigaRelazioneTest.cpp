// The rows the report window's pages and editors read and write (RigaRelazione), and the
// professionals' record, on jobs made from the shipped empty-job master: round trips, Null
// fields read as missing and written back Null, texts in number fields read as missing, the
// one-row rule of a save and a deletion.
#include "report/relazione/DatiPagineGenerali.h"
#include "report/relazione/ElenchiRelazione.h"
#include "report/relazione/RigaRelazione.h"

#include "common/LavoroVuoto.h"
#include "platform/db/Dati.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

class RigaRelazioneTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job)); }

    void Esegui(const QString& sql) { ASSERT_EQ(db::EseguiComando(job, db::Istruzione(sql), 0), QString()) << sql.toStdString(); }
    QVariant Valore(const QString& sql) { return db::LeggiValore(job, db::Istruzione(sql)); }
    // SQLite's own type of a stored value: "null", "text", "real", "integer".
    QString TipoSalvato(const QString& tabella, const QString& campo, const QString& dove = QStringLiteral("1")) {
        return Valore(QStringLiteral("SELECT typeof(\"%1\") FROM %2 WHERE %3").arg(campo, tabella, dove)).toString();
    }

    QTemporaryDir cartella;
    db::Database job;
};

} // namespace

// A value stored in a field of the general row, and what each typed read gives.
TEST_F(RigaRelazioneTest, TypedReadsOfStoredValues) {
    struct Caso {
        const char* campo;
        const char* valoreSql;
        QString testo;
        std::optional<double> numero;
        std::optional<int> intero;
        bool siNo;
    };
    const Caso casi[] = {
        {"E8_Isolamento_Conduttivita", "0.035", QStringLiteral("0.035"), 0.035, 0, true},
        {"E8_Isolamento_Spessore", "NULL", QString(), std::nullopt, std::nullopt, false},
        // a text in a number field is missing as a number, never 0
        {"E8_Isolamento_Spessore", "'trenta'", QStringLiteral("trenta"), std::nullopt, std::nullopt, false},
        // a text column holding a number: the text as stored, the number it writes
        {"Fa_SolariPerc", "'  40 '", QStringLiteral("  40 "), 40.0, 40, true},
        {"Fa_SolariPerc", "'40,5'", QStringLiteral("40,5"), std::nullopt, std::nullopt, false},
        // a whole number read half to even: 2.5 -> 2, 3.5 -> 4
        {"E8_Isolamento_Spessore", "2.5", QStringLiteral("2.5"), 2.5, 2, true},
        {"E8_Isolamento_Spessore", "3.5", QStringLiteral("3.5"), 3.5, 4, true},
        {"A8_Edificio_pubblico", "0", QStringLiteral("0"), 0.0, 0, false},
        {"A8_Edificio_pubblico", "NULL", QString(), std::nullopt, std::nullopt, false},
        {"I_Data", "''", QString(), std::nullopt, std::nullopt, false},
    };
    for (const Caso& c : casi) {
        const QString campo = QString::fromLatin1(c.campo);
        Esegui(QStringLiteral("UPDATE RT_Generale SET \"%1\"=%2").arg(campo, QString::fromLatin1(c.valoreSql)));
        RigaRelazione r = RigaRelazione::Generale();
        ASSERT_EQ(LeggiRiga(job, r), QString());
        ASSERT_TRUE(r.Letta());
        EXPECT_EQ(r.Testo(campo), c.testo) << c.campo << " " << c.valoreSql;
        EXPECT_EQ(r.Numero(campo), c.numero) << c.campo << " " << c.valoreSql;
        EXPECT_EQ(r.Intero(campo), c.intero) << c.campo << " " << c.valoreSql;
        EXPECT_EQ(r.SiNo(campo), c.siNo) << c.campo << " " << c.valoreSql;
        EXPECT_EQ(r.Nullo(campo), QString::fromLatin1(c.valoreSql) == QLatin1String("NULL")) << c.campo;
    }
}

TEST_F(RigaRelazioneTest, GeneralRowRoundTrip) {
    RigaRelazione scritta = RigaRelazione::Generale();
    scritta.ImpostaTesto(QStringLiteral("E7_Normativa"), QStringLiteral("UNI 10640 \"camini\" dell'edificio"));
    scritta.ImpostaTesto(QStringLiteral("[E1-9_Durezza_acqua]"), QStringLiteral("15"));
    scritta.ImpostaNumero(QStringLiteral("E8_Isolamento_Conduttivita"), 0.04);
    scritta.ImpostaNumero(QStringLiteral("E8_Isolamento_Spessore"), 30.0);
    scritta.ImpostaSiNo(QStringLiteral("I_Allegato3"), true);
    scritta.ImpostaSiNo(QStringLiteral("I_Allegato4"), false);
    ASSERT_EQ(SalvaRiga(job, scritta), QString());

    RigaRelazione letta = RigaRelazione::Generale();
    ASSERT_EQ(LeggiRiga(job, letta), QString());
    EXPECT_EQ(letta.Testo(QStringLiteral("E7_Normativa")), QStringLiteral("UNI 10640 \"camini\" dell'edificio"));
    EXPECT_EQ(letta.Testo(QStringLiteral("E1-9_Durezza_acqua")), QStringLiteral("15"));
    EXPECT_EQ(letta.Numero(QStringLiteral("E8_Isolamento_Conduttivita")), 0.04);
    EXPECT_EQ(letta.Numero(QStringLiteral("E8_Isolamento_Spessore")), 30.0);
    EXPECT_TRUE(letta.SiNo(QStringLiteral("I_Allegato3")));
    EXPECT_FALSE(letta.SiNo(QStringLiteral("I_Allegato4")));
    // a yes/no is stored 1 or 0
    EXPECT_EQ(Valore(QStringLiteral("SELECT I_Allegato3 FROM RT_Generale")).toInt(), 1);
    EXPECT_EQ(Valore(QStringLiteral("SELECT I_Allegato4 FROM RT_Generale")).toInt(), 0);
    // a field not set keeps what it held
    EXPECT_EQ(TipoSalvato(QStringLiteral("RT_Generale"), QStringLiteral("I_Allegato5")), QStringLiteral("null"));
}

// A row with Null fields read and written back as read stays Null: a missing number is never
// stored as 0.
TEST_F(RigaRelazioneTest, NullFieldsReadMissingAndSavedBackNull) {
    Esegui(QStringLiteral("UPDATE RT_Generale SET E8_Isolamento_Conduttivita=NULL, E8_Isolamento_Spessore='n.d.', "
                          "NL_PelInst=NULL, E7_Normativa=NULL"));
    RigaRelazione r = RigaRelazione::Generale();
    ASSERT_EQ(LeggiRiga(job, r), QString());
    for (const char* campo : {"E8_Isolamento_Conduttivita", "E8_Isolamento_Spessore", "NL_PelInst"}) {
        EXPECT_FALSE(r.Numero(QString::fromLatin1(campo)).has_value()) << campo;
        r.ImpostaNumero(QString::fromLatin1(campo), r.Numero(QString::fromLatin1(campo)));
    }
    ASSERT_EQ(SalvaRiga(job, r), QString());
    for (const char* campo : {"E8_Isolamento_Conduttivita", "E8_Isolamento_Spessore", "NL_PelInst"})
        EXPECT_EQ(TipoSalvato(QStringLiteral("RT_Generale"), QString::fromLatin1(campo)), QStringLiteral("null")) << campo;
    EXPECT_EQ(TipoSalvato(QStringLiteral("RT_Generale"), QStringLiteral("E7_Normativa")), QStringLiteral("null"));
}

// A list row by its key: added, read, changed and deleted. A number field of a text column (the
// generator's power) is stored as the number's text; a missing one as Null.
TEST_F(RigaRelazioneTest, ListRowByKeyRoundTrip) {
    RigaRelazione nuova(QStringLiteral("RT_Generatori"), QStringLiteral("Id"), QVariant());
    nuova.ImpostaTesto(QStringLiteral("Quantita"), QStringLiteral("2"));
    nuova.ImpostaNumero(QStringLiteral("Pot_Ter_Nominale"), 24.5);
    nuova.ImpostaNumero(QStringLiteral("Pot_Elet_Bruc"), std::nullopt);
    nuova.ImpostaNumero(QStringLiteral("Valore_Costrut_100"), 93.2);
    nuova.ImpostaNumero(QStringLiteral("NL_TmandA"), std::nullopt);
    nuova.ImpostaIntero(QStringLiteral("NL_PCalTipo"), 3);
    ASSERT_EQ(InserisciRiga(job, nuova), QString());
    const qlonglong id = Valore(QStringLiteral("SELECT MAX(Id) FROM RT_Generatori")).toLongLong();
    ASSERT_GT(id, 0);
    const QString dove = QStringLiteral("Id=%1").arg(id);
    EXPECT_EQ(TipoSalvato(QStringLiteral("RT_Generatori"), QStringLiteral("Pot_Ter_Nominale"), dove), QStringLiteral("text"));
    EXPECT_EQ(Valore(QStringLiteral("SELECT Pot_Ter_Nominale FROM RT_Generatori WHERE ") + dove).toString(), QStringLiteral("24.5"));
    EXPECT_EQ(TipoSalvato(QStringLiteral("RT_Generatori"), QStringLiteral("Pot_Elet_Bruc"), dove), QStringLiteral("null"));
    EXPECT_EQ(TipoSalvato(QStringLiteral("RT_Generatori"), QStringLiteral("NL_TmandA"), dove), QStringLiteral("null"));

    RigaRelazione letta(QStringLiteral("RT_Generatori"), QStringLiteral("Id"), id);
    ASSERT_EQ(LeggiRiga(job, letta), QString());
    ASSERT_TRUE(letta.Letta());
    EXPECT_EQ(letta.Numero(QStringLiteral("Quantita")), 2.0);
    EXPECT_EQ(letta.Numero(QStringLiteral("Pot_Ter_Nominale")), 24.5);
    EXPECT_FALSE(letta.Numero(QStringLiteral("Pot_Elet_Bruc")).has_value());
    EXPECT_EQ(letta.Numero(QStringLiteral("Valore_Costrut_100")), 93.2);
    EXPECT_FALSE(letta.Numero(QStringLiteral("NL_TmandA")).has_value());
    EXPECT_EQ(letta.Intero(QStringLiteral("NL_PCalTipo")), 3);

    letta.ImpostaNumero(QStringLiteral("NL_TmandA"), 70.0);
    ASSERT_EQ(SalvaRiga(job, letta), QString());
    EXPECT_EQ(Valore(QStringLiteral("SELECT NL_TmandA FROM RT_Generatori WHERE ") + dove).toDouble(), 70.0);

    ASSERT_EQ(EliminaRiga(job, letta), QString());
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM RT_Generatori")).toInt(), 0);
    // a row that is not there: an error, nothing changed
    EXPECT_NE(EliminaRiga(job, letta), QString());
    EXPECT_NE(SalvaRiga(job, letta), QString());
    RigaRelazione assente(QStringLiteral("RT_Generatori"), QStringLiteral("Id"), id);
    EXPECT_EQ(LeggiRiga(job, assente), QString());
    EXPECT_FALSE(assente.Letta());
}

// A save meant for one row that would change another count is undone whole, with the error and
// the statement; an unknown table or key field is refused before anything runs.
TEST_F(RigaRelazioneTest, SaveTouchesExactlyOneRow) {
    Esegui(QStringLiteral("INSERT INTO RT_Pompe (G_Punto_Lavoro) VALUES (1.5)"));
    Esegui(QStringLiteral("INSERT INTO RT_Pompe (G_Punto_Lavoro) VALUES (2.5)"));
    RigaRelazione zona(QStringLiteral("Rendimenti"), QStringLiteral("ID_ZONA"), 999);
    zona.ImpostaTesto(QStringLiteral("Metodologia_Uni"), QStringLiteral("UNI TS 11300"));
    const QString errore = SalvaRiga(job, zona);
    EXPECT_NE(errore, QString());
    EXPECT_TRUE(errore.contains(QStringLiteral("Rendimenti"))) << errore.toStdString();
    RigaRelazione tabella(QStringLiteral("RT_Inesistente"), QStringLiteral("Id"), 1);
    tabella.ImpostaTesto(QStringLiteral("X"), QStringLiteral("x"));
    EXPECT_NE(SalvaRiga(job, tabella), QString());
    RigaRelazione campo(QStringLiteral("RT_Pompe"), QStringLiteral("Inesistente"), 1);
    campo.ImpostaNumero(QStringLiteral("G_Punto_Lavoro"), 3.0);
    EXPECT_NE(SalvaRiga(job, campo), QString());
    EXPECT_EQ(Valore(QStringLiteral("SELECT SUM(G_Punto_Lavoro) FROM RT_Pompe")).toDouble(), 4.0);
    // the plant row of the building (zone 0) is there
    RigaRelazione edificio(QStringLiteral("Rendimenti"), QStringLiteral("ID_ZONA"), 0);
    edificio.ImpostaTesto(QStringLiteral("Metodologia_Uni"), QStringLiteral("UNI TS 11300"));
    EXPECT_EQ(SalvaRiga(job, edificio), QString());
}

TEST_F(RigaRelazioneTest, ProfessionalRoundTripAndRole) {
    Professionista p;
    p.ruolo = QStringLiteral("RT_PrgIso");
    for (int i = 0; i < CampiProfessionista().size(); ++i) p.valori.append(QStringLiteral("v%1").arg(i));
    p.valori[1] = QStringLiteral("Rossi");
    ASSERT_EQ(SalvaProfessionista(job, p), QString());
    const qlonglong riga = Valore(QStringLiteral("SELECT MAX(rowid) FROM RT_Profess")).toLongLong();
    Professionista letto;
    bool trovato = false;
    ASSERT_EQ(LeggiProfessionista(job, riga, letto, &trovato), QString());
    ASSERT_TRUE(trovato);
    EXPECT_EQ(letto.ruolo, p.ruolo);
    EXPECT_EQ(letto.valori, p.valori);
    EXPECT_EQ(letto.Identita(), (QStringList{QStringLiteral("Rossi"), QStringLiteral("v2"), QStringLiteral("v3"),
                                             QStringLiteral("v4"), QStringLiteral("v5"), QStringLiteral("v6")}));
    // Null fields read as empty texts, trimmed
    Esegui(QStringLiteral("UPDATE RT_Profess SET Titolo=NULL, Nome='  Anna ' WHERE rowid=%1").arg(riga));
    ASSERT_EQ(LeggiProfessionista(job, riga, letto), QString());
    EXPECT_EQ(letto.valori.at(0), QString());
    EXPECT_EQ(letto.valori.at(2), QStringLiteral("Anna"));
    // changed only within its role
    letto.valori[1] = QStringLiteral("Bianchi");
    letto.ruolo = QStringLiteral("RT_DirImp");
    EXPECT_NE(SalvaProfessionista(job, letto), QString());
    EXPECT_NE(EliminaProfessionista(job, riga, QStringLiteral("RT_DirImp")), QString());
    letto.ruolo = QStringLiteral("RT_PrgIso");
    ASSERT_EQ(SalvaProfessionista(job, letto), QString());
    EXPECT_EQ(Valore(QStringLiteral("SELECT Cognome FROM RT_Profess WHERE rowid=%1").arg(riga)).toString(), QStringLiteral("Bianchi"));
    ASSERT_EQ(EliminaProfessionista(job, riga, QStringLiteral("RT_PrgIso")), QString());
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM RT_Profess")).toInt(), 0);
}

TEST_F(RigaRelazioneTest, ZonesAndPickListsAsShipped) {
    const std::vector<ZonaRelazione> zone = ZoneRelazione(job);
    const int attese = Valore(QStringLiteral("SELECT COUNT(*) FROM Zone")).toInt();
    EXPECT_EQ(static_cast<int>(zone.size()), attese);
    EXPECT_EQ(TestoPerSimile(QStringLiteral("S_Pie%")), QStringLiteral("S\\_Pie\\%%"));
    EXPECT_EQ(SqlVociConfigurazione(QStringLiteral("O'")), QStringLiteral("SELECT * FROM ComboItem WHERE Tipo='O''' ORDER BY Codice"));
    // every row of a table, and none of a table the job lacks
    EXPECT_TRUE(SqlRigheTabella(job, QStringLiteral("RT_Pompe")).Valida());
    EXPECT_FALSE(SqlRigheTabella(job, QStringLiteral("RT_Inesistente")).Valida());
}
