// The records the structure and bridge editors read and write (RigaStruttura, DatiPonte), and
// the editor's lists, on the empty job and the configuration archive as the install ships them.
#include "envelope/ListeStruttura.h"
#include "envelope/NumeroStruttura.h"
#include "envelope/RigaStruttura.h"
#include "envelope/ScritturaStruttura.h"
#include "envelope/ponti/PontiTermici.h"

#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace bv;

class RecordInvolucro : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(test::ApriLavoroVuoto(dir.filePath(QStringLiteral("job")), job));
        const QString cfg = dir.filePath(QStringLiteral("BvCfg410.dat"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), cfg));
        ASSERT_EQ(db::ApriDatabase(config, cfg), db::DatabaseAperto);
    }
    void TearDown() override {
        db::ChiudiOggetto(config);
        db::ChiudiOggetto(job);
    }
    void sql(const QString& testo) { ASSERT_EQ(db::EseguiScript(job, testo), ""); }
    QVariant campo(const QString& tabella, const QString& chiave, qlonglong numero, const QString& nome) {
        return db::LeggiValore(job, db::Istruzione(QStringLiteral("SELECT ") + nome + QStringLiteral(" FROM ") + tabella +
                                                       QStringLiteral(" WHERE ") + chiave + QStringLiteral("=?"),
                                                   {numero}));
    }
    long ultimaStruttura() { return static_cast<long>(db::LeggiNumero(job, QStringLiteral("SELECT MAX(Codice) FROM StrOpache"))); }

    QTemporaryDir dir;
    db::Database job;
    db::Database config;
};

// The numbers of a structure row, by column, with the record's member: for the tables of
// cases below.
struct NumeroRiga {
    const char* colonna;
    std::optional<double> RigaStruttura::*membro;
};
const NumeroRiga NumeriStruttura[] = {
    {"SuperficieDefault", &RigaStruttura::SuperficieDefault}, {"Inclinazione", &RigaStruttura::Inclinazione},
    {"TempAttiguo", &RigaStruttura::TempAttiguo},             {"TempOutEnEst", &RigaStruttura::TempOutEnEst},
    {"TempInterna", &RigaStruttura::TempInterna},             {"TempEsterna", &RigaStruttura::TempEsterna},
    {"UmiditaRelAmm", &RigaStruttura::UmiditaRelAmm},         {"TempEstVTI", &RigaStruttura::TempEstVTI},
    {"UmiditaRelVTI", &RigaStruttura::UmiditaRelVTI},         {"ResSupInterna", &RigaStruttura::ResSupInterna},
    {"ResSupEsterna", &RigaStruttura::ResSupEsterna},         {"ClasseConcVap", &RigaStruttura::ClasseConcVap},
    {"UmiditaCost", &RigaStruttura::UmiditaCost},             {"PortataVap", &RigaStruttura::PortataVap},
    {"VolumeVap", &RigaStruttura::VolumeVap},                 {"RicambioCost", &RigaStruttura::RicambioCost},
    {"RicambioVar", &RigaStruttura::RicambioVar},             {"QammUtente", &RigaStruttura::QammUtente},
    {"Upot_O", &RigaStruttura::Upot_O},                       {"Uccr_O", &RigaStruttura::Uccr_O},
    {"Spessore", &RigaStruttura::Spessore},                   {"MassaAreica", &RigaStruttura::MassaAreica},
    {"YIE", &RigaStruttura::YIE},                             {"Area", &RigaStruttura::Area},
    {"Perimetro", &RigaStruttura::Perimetro},                 {"Spess_Perim", &RigaStruttura::Spess_Perim},
    {"Condut_Terreno", &RigaStruttura::Condut_Terreno},       {"Largh_Iso", &RigaStruttura::Largh_Iso},
    {"Spessore_Iso", &RigaStruttura::Spessore_Iso},           {"Condut_Iso", &RigaStruttura::Condut_Iso},
    {"Altezza", &RigaStruttura::Altezza},                     {"Trasmittanza", &RigaStruttura::Trasmittanza},
    {"Area_Aperture", &RigaStruttura::Area_Aperture},         {"Protezione_Vento", &RigaStruttura::Protezione_Vento},
    {"Profondita", &RigaStruttura::Profondita},
};

// Every field written and read back as it was. The numbers are binary fractions, which single
// precision holds exactly. A structure of known transmittance stores its typed U values as the
// effective ones (the hygrothermal set as the energy set) and, with no calculation, a check
// asked for as 1.
TEST_F(RecordInvolucro, StructureRowRoundTrip) {
    RigaStruttura r;
    r.TipoStr = QStringLiteral("P");
    r.NumStr = 12;
    r.Descr = QStringLiteral("Solaio su garage");
    r.TipoTrasm = QStringLiteral("U");
    double valore = 0.5;
    for (const NumeroRiga& n : NumeriStruttura) {
        r.*n.membro = valore;
        valore += 0.25;
    }
    r.Colore = 103;
    r.ContributoInvEst = 2;
    r.Sottrarre = true;
    r.TempAttiguoCost = true;
    r.PortaOpaca = true;
    r.ChkEsiste = true;
    r.TipoTeURest = 2;
    r.AumentoUmid = 3;
    r.QammRifer = QStringLiteral("Scheda del produttore");
    r.VerificaVti = true;
    r.TrasmNota = true;
    r.TipoGround = 2;
    r.Posizione_Iso = 1;
    r.CodiceM = 4;

    const EsitoScritturaStruttura scritta = SalvaRigaStruttura(job, r, nullptr, true);
    ASSERT_EQ(scritta.Errore, "");
    ASSERT_EQ(scritta.Codice, ultimaStruttura());
    const std::optional<RigaStruttura> letta = LeggiRigaStruttura(job, scritta.Codice);
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->Codice, scritta.Codice);
    EXPECT_EQ(letta->TipoStr, "P");
    EXPECT_EQ(letta->NumStr, 12);
    EXPECT_EQ(letta->Descr, "Solaio su garage");
    EXPECT_EQ(letta->TipoTrasm, "U");
    for (const NumeroRiga& n : NumeriStruttura) EXPECT_EQ((*letta).*n.membro, r.*n.membro) << n.colonna;
    EXPECT_EQ(letta->Colore, 103);
    EXPECT_EQ(letta->ContributoInvEst, 2);
    EXPECT_TRUE(letta->Sottrarre && letta->TempAttiguoCost && letta->PortaOpaca && letta->ChkEsiste && letta->TrasmNota);
    EXPECT_EQ(letta->TipoTeURest, 2);
    EXPECT_EQ(letta->AumentoUmid, 3);
    EXPECT_EQ(letta->QammRifer, "Scheda del produttore");
    EXPECT_EQ(letta->TipoGround, 2);
    EXPECT_EQ(letta->Posizione_Iso, 1);
    EXPECT_EQ(letta->CodiceM, 4);
    // Asked, no calculation given: not computed, a known transmittance's reason beside it.
    EXPECT_EQ(letta->ChkVTI, ChkVtiNonCalcolata);
    EXPECT_EQ(db::LeggiValore(job, db::Istruzione(QStringLiteral("SELECT MotivoVTI FROM StrOpache WHERE Codice=?"),
                                                  {qlonglong(scritta.Codice)}))
                  .toString(),
              MotivoVtiTrasmNota);
    EXPECT_TRUE(letta->VerificaVti);
    EXPECT_FALSE(letta->VerificaMassa);
    EXPECT_EQ(letta->Upotenza, r.Upot_O);
    EXPECT_EQ(letta->Uccr, r.Uccr_O);
    EXPECT_EQ(letta->Uvti, r.Uccr_O);
    EXPECT_EQ(letta->Uvti_O, r.Uccr_O);
    EXPECT_EQ(letta->MassaNoInt, r.MassaAreica);

    // Saved again over itself: the same row, nothing else.
    r.Codice = scritta.Codice;
    r.Descr = QStringLiteral("Rinominato");
    ASSERT_EQ(SalvaRigaStruttura(job, r, nullptr, false).Errore, "");
    EXPECT_EQ(db::LeggiNumero(job, QStringLiteral("SELECT COUNT(*) FROM StrOpache")), 1.0);
    EXPECT_EQ(LeggiRigaStruttura(job, scritta.Codice)->Descr, "Rinominato");
    EXPECT_FALSE(LeggiRigaStruttura(job, scritta.Codice + 1)); // no such row
}

// A row whose numbers are all Null reads them as missing, and the record saved back leaves
// them Null: none becomes 0.
TEST_F(RecordInvolucro, StructureRowNullNumbersStayNull) {
    sql(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('M', 3, 'Vuota', 'T');"));
    const long codice = ultimaStruttura();
    // The columns with a default are emptied too.
    sql(QStringLiteral("UPDATE StrOpache SET YIE=NULL, TempOutEnEst=NULL;"));
    const std::optional<RigaStruttura> r = LeggiRigaStruttura(job, codice);
    ASSERT_TRUE(r);
    for (const NumeroRiga& n : NumeriStruttura) EXPECT_FALSE((*r).*n.membro) << n.colonna;
    EXPECT_EQ(r->ChkVTI, 0); // a code reads a Null as 0
    EXPECT_EQ(r->Colore, 0);

    ASSERT_EQ(SalvaRigaStruttura(job, *r, nullptr, false).Errore, "");
    for (const NumeroRiga& n : NumeriStruttura)
        EXPECT_TRUE(campo(QStringLiteral("StrOpache"), QStringLiteral("Codice"), codice, QString::fromLatin1(n.colonna)).isNull())
            << n.colonna;
    for (const char* risultato : {"Upotenza", "Uccr", "Uvti", "Uvti_O", "MassaNoInt"})
        EXPECT_TRUE(campo(QStringLiteral("StrOpache"), QStringLiteral("Codice"), codice, QString::fromLatin1(risultato)).isNull())
            << risultato;
    EXPECT_EQ(campo(QStringLiteral("StrOpache"), QStringLiteral("Codice"), codice, QStringLiteral("Descr")).toString(), "Vuota");
}

// What a number field holds -> what the record reads: a text that is no number is missing,
// a number stored as text is that number.
TEST_F(RecordInvolucro, StructureRowTextInANumberField) {
    struct Caso {
        const char* colonna;
        const char* memorizzato;
        std::optional<double> letto;
    };
    const Caso casi[] = {
        {"TempInterna", "'venti'", std::nullopt}, {"Area", "'n.d.'", std::nullopt}, {"Upot_O", "''", std::nullopt},
        {"ResSupInterna", "'0,13'", std::nullopt}, // a comma is no decimal point in a stored value
        {"TempAttiguo", "'12.5'", 12.5},           {"QammUtente", "-1", -1.0},
    };
    sql(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm) VALUES ('S', 1, 'Testi', 'T');"));
    const long codice = ultimaStruttura();
    for (const Caso& c : casi)
        sql(QStringLiteral("UPDATE StrOpache SET %1=%2;").arg(QLatin1String(c.colonna), QLatin1String(c.memorizzato)));
    const std::optional<RigaStruttura> r = LeggiRigaStruttura(job, codice);
    ASSERT_TRUE(r);
    for (const Caso& c : casi) {
        const auto membro = std::find_if(std::begin(NumeriStruttura), std::end(NumeriStruttura),
                                         [&c](const NumeroRiga& n) { return qstrcmp(n.colonna, c.colonna) == 0; });
        ASSERT_NE(membro, std::end(NumeriStruttura));
        EXPECT_EQ((*r).*membro->membro, c.letto) << c.colonna;
    }
    // Saved back, a text that was no number is stored as Null.
    ASSERT_EQ(SalvaRigaStruttura(job, *r, nullptr, false).Errore, "");
    EXPECT_TRUE(campo(QStringLiteral("StrOpache"), QStringLiteral("Codice"), codice, QStringLiteral("TempInterna")).isNull());
    EXPECT_EQ(campo(QStringLiteral("StrOpache"), QStringLiteral("Codice"), codice, QStringLiteral("TempAttiguo")).toDouble(), 12.5);
}

// A refused write leaves the row as it was and says so.
TEST_F(RecordInvolucro, StructureRowRefusedWriteChangesNothing) {
    RigaStruttura r;
    r.TipoStr = QStringLiteral("M");
    r.NumStr = 1;
    r.Descr = QStringLiteral("Primo");
    r.TipoTrasm = QStringLiteral("T");
    ASSERT_EQ(SalvaRigaStruttura(job, r, nullptr, true).Errore, "");
    // The same kind and number again: the unique key refuses it.
    r.Descr = QStringLiteral("Doppio");
    const EsitoScritturaStruttura e = SalvaRigaStruttura(job, r, nullptr, true);
    EXPECT_NE(e.Errore, "");
    EXPECT_NE(e.Istruzione, "");
    EXPECT_EQ(db::LeggiNumero(job, QStringLiteral("SELECT COUNT(*) FROM StrOpache")), 1.0);
}

// The numbers of the structures of a kind, and a number in use by another row.
TEST_F(RecordInvolucro, StructureNumbersOfAKind) {
    EXPECT_FALSE(EstremiNumeriStruttura(job, QStringLiteral("M")).Primo); // none: empty
    sql(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr) VALUES ('M', 4, 'a'), ('M', 9, 'b'), ('P', 2, 'c');"));
    const NumeriStrutture m = EstremiNumeriStruttura(job, QStringLiteral("M"));
    EXPECT_EQ(m.Primo, 4);
    EXPECT_EQ(m.Ultimo, 9);
    const long codiceM9 = static_cast<long>(
        db::LeggiNumero(job, QStringLiteral("SELECT Codice FROM StrOpache WHERE TipoStr='M' AND NumStr=9")));
    EXPECT_TRUE(NumeroStrutturaInUso(job, QStringLiteral("M"), 9));
    EXPECT_FALSE(NumeroStrutturaInUso(job, QStringLiteral("M"), 9, codiceM9)); // its own number
    EXPECT_FALSE(NumeroStrutturaInUso(job, QStringLiteral("S"), 9));
    EXPECT_FALSE(NumeroStrutturaInUso(job, QStringLiteral("M"), 2));
    const QList<QVariantList> elenco = db::LeggiRighe(db::Istruzione(SqlElencoStrutture(QStringLiteral("M"))), job);
    ASSERT_EQ(elenco.size(), 2);
    ASSERT_EQ(elenco[0].size(), 2);
    EXPECT_EQ(elenco[0][0].toInt(), 4);
    EXPECT_EQ(elenco[0][1].toInt(), 9);
    EXPECT_TRUE(db::LeggiRighe(db::Istruzione(SqlElencoStrutture(QStringLiteral("M' OR '1'='1"))), job).isEmpty());
}

// The editor's lists on the shipped configuration: the boundary codes of a kind, and the
// b factors of UNI/TS 11300-1 prospetto 5, which ship empty (the standard's values are typed);
// rows a configuration holds are read in code order.
TEST_F(RecordInvolucro, ListsOfTheShippedConfiguration) {
    for (const char* tipo : {"M", "P", "S"}) {
        for (const char* codice : {"T", "E", "G", "U", "A", "N"})
            EXPECT_TRUE(CodiceTrasmStrutturaValido(config, QString::fromLatin1(tipo), QString::fromLatin1(codice))) << tipo << codice;
        EXPECT_FALSE(CodiceTrasmStrutturaValido(config, QString::fromLatin1(tipo), QStringLiteral("X"))) << tipo;
        EXPECT_FALSE(CodiceTrasmStrutturaValido(config, QString::fromLatin1(tipo), QString())) << tipo;
    }
    EXPECT_TRUE(LeggiFattoriB(config).isEmpty());
    ASSERT_EQ(db::EseguiScript(config, QStringLiteral("INSERT INTO ComboItem (Tipo, Codice, Descrizione, Valore) VALUES "
                                                      "('B_trx', '0.75', 'Locale del mio studio', '0.75'), "
                                                      "('B_trx', '0.25', 'Vano scala interno', '0.25'), "
                                                      "('Altro', '0.10', 'Non un fattore b', NULL)")),
              "");
    const QList<FattoreB> b = LeggiFattoriB(config);
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[0].Codice, "0.25");
    EXPECT_EQ(b[0].Descrizione, "Vano scala interno");
    EXPECT_EQ(b[1].Codice, "0.75");

    // Every list runs on the database it names, with its parameters (some give no row on the
    // empty job, or on the shipped configuration).
    for (int i = static_cast<int>(ListaStruttura::Trasmissione); i <= static_cast<int>(ListaStruttura::CondutIsolante); ++i) {
        const auto lista = static_cast<ListaStruttura>(i);
        db::EsitoLettura esito;
        db::LeggiRighe(db::Istruzione(SqlListaStruttura(lista),
                                      ParametriListaStruttura(lista, QStringLiteral("M"), -5.0, 22.0, 1)),
                       ListaSuLavoro(lista) ? job : config, 0, &esito);
        EXPECT_NE(esito.stato, db::LetturaFallita) << i << " " << esito.errore.toStdString();
    }
}

// Which job temperature a list offers: a missing one, and 20, 18 and 0 for the inside one, none.
TEST(ListeStruttura, TemperaturesOffered) {
    struct Caso {
        ListaStruttura lista;
        std::optional<double> adottata, interna;
        QVariant offerta;
    };
    const Caso casi[] = {
        {ListaStruttura::TempEsterna, -5.0, std::nullopt, -5.0}, {ListaStruttura::TempEsterna, std::nullopt, 20.0, QVariant()},
        {ListaStruttura::TempInterna, -5.0, 22.0, 22.0},          {ListaStruttura::TempInterna, -5.0, 20.0, QVariant()},
        {ListaStruttura::TempInterna, -5.0, 18.0, QVariant()},    {ListaStruttura::TempInterna, -5.0, 0.0, QVariant()},
        {ListaStruttura::TempInterna, -5.0, std::nullopt, QVariant()},
    };
    for (const Caso& c : casi) {
        const QVariantList p = ParametriListaStruttura(c.lista, QStringLiteral("M"), c.adottata, c.interna, 0);
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p[0].isNull(), c.offerta.isNull());
        if (!c.offerta.isNull()) { EXPECT_EQ(p[0].toDouble(), c.offerta.toDouble()); }
    }
    EXPECT_EQ(ParametriListaStruttura(ListaStruttura::Trasmissione, QStringLiteral("P"), {}, {}, 0), QVariantList{QStringLiteral("P")});
    EXPECT_TRUE(ParametriListaStruttura(ListaStruttura::ResSupEsterna, QStringLiteral("P"), {}, {}, 0).isEmpty());
}

// The bridge row: written and read back; Null numbers stay Null; a text is no number.
TEST_F(RecordInvolucro, BridgeRowRoundTripAndMissingNumbers) {
    DatiPonte p;
    p.descrizione = QStringLiteral("Pilastro");
    p.tp = QStringLiteral("U");
    p.trasmittanza = 0.375;
    p.tout = 6.5;
    p.toutEstate = 30.5;
    p.larghezza = 0.25;
    p.lunghezza = 3.5;
    p.dTest = 2.5;
    p.costante = false;
    p.idLib = 12;
    ASSERT_EQ(SalvaPonte(job, p, std::nullopt), "");
    const qlonglong numero = static_cast<qlonglong>(db::LeggiNumero(job, QStringLiteral("SELECT MAX(P_T) FROM Ponti_T")));
    std::optional<DatiPonte> letto = LeggiPonte(job, numero);
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->descrizione, "Pilastro");
    EXPECT_EQ(letto->tp, "U");
    EXPECT_EQ(letto->trasmittanza, 0.375);
    EXPECT_EQ(letto->trasmittanzaPotenza, 0.375); // one transmittance into both
    EXPECT_EQ(letto->tout, 6.5);
    EXPECT_EQ(letto->toutEstate, 30.5);
    EXPECT_EQ(letto->larghezza, 0.25);
    EXPECT_EQ(letto->lunghezza, 3.5);
    EXPECT_EQ(letto->dTest, 2.5);
    EXPECT_FALSE(letto->costante);
    EXPECT_EQ(letto->idLib, 12);

    // Null numbers and texts: missing, and Null once saved back.
    sql(QStringLiteral("UPDATE Ponti_T SET U_P=NULL, U_C=NULL, Tout='fredda', TempOutEnEst=NULL, Largh='', L_def=NULL, DTest=NULL;"));
    letto = LeggiPonte(job, numero);
    ASSERT_TRUE(letto);
    for (const std::optional<double>* v : {&letto->trasmittanza, &letto->trasmittanzaPotenza, &letto->tout, &letto->toutEstate,
                                           &letto->larghezza, &letto->lunghezza, &letto->dTest})
        EXPECT_FALSE(*v);
    ASSERT_EQ(SalvaPonte(job, *letto, numero), "");
    for (const char* c : {"U_P", "U_C", "Tout", "TempOutEnEst", "Largh", "L_def", "DTest"})
        EXPECT_TRUE(campo(QStringLiteral("Ponti_T"), QStringLiteral("P_T"), numero, QString::fromLatin1(c)).isNull()) << c;
    EXPECT_FALSE(LeggiPonte(job, numero + 1));

    // A bridge that does not exist is not written.
    QString istruzione;
    EXPECT_NE(SalvaPonte(job, p, numero + 1, &istruzione), "");
    EXPECT_NE(istruzione, "");
    EXPECT_EQ(db::LeggiNumero(job, QStringLiteral("SELECT COUNT(*) FROM Ponti_T")), 1.0);
}

} // namespace
