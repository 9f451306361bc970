// The printed certificates: the template pieces of each document, the professionals' loop,
// the page breaks between zones, the links of the certificate templates (with values checked
// by hand), the class that cannot be computed, and the three documents of a two-zone job read
// back through LibreOffice. The templates are those the install ships.
#include "certification/Combustibili470.h"
#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "common/LetturaPdf.h"
#include "report/rtf/modRtfPublic.h"
#include "certification/StampaAttestati.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <iostream>
#include <limits>

using namespace bv;
using namespace bv::certificazione;

namespace {

// Zone 1: E.1 (1), per m2, 100 m2, 1000 m3, 650 m2 of envelope, thousandths 600 of one plant.
//   EPi   = 600/1000 x 36000 MJ / 3.6 / 100 m2 = 60.00 kWh/m2
//   EPacs = 7200 MJ / 3.6 / 100 m2             = 20.00 kWh/m2
//   EPgl  = 80.00; limit 90 (ratio 1): class limits 90 x 0.25 + 9 = 31.5 (A+), 45 + 9 = 54 (A),
//   67.5 + 12 = 79.5 (B), 90 + 18 = 108 (C): 80 lies in C.
//   EPe,invol = 7200 MJ / 3.6 / 100 = 20.00: summer class III (20 is not below 20).
//   S/V = 650 / 1000 = 0.650; renewables (0.6 x 1800 + 720) / 3.6 = 500 kWh.
// Zone 2: E.2 (per m3) with no calculation results: no class.
const char* const kLavoroStampa = R"(
UPDATE Lavoro SET EdifL='Casa D''Amico', IndirL='Via dell''Orto 1', ComuneL='Torino', ZonaClimaL='E', GradiGiornoL=2617,
  RiscCentrL=0, TipoDoc=7, SelCert=2, CertDich='Dichiaro di non avere conflitti', TecnAbilRuolo='Direttore dei lavori';
INSERT INTO Certificato (IdZona, NrZona, Descrizione, Categ_DPR412, Superf_Pianta_Netta, Superf_Est_Lorda, Volume_Lordo, EpiLim,
  DatiMill, RisQsTot, AcsQwTot, RisQhTot, RafQcTot, FontiRinnI, FontiRinnA, RisCoeffCO2, AcsCoeffCO2, RisRend, RendImpI,
  Foglio, Mappale, Subalterno, DatiCert, TipoInterv, TipoLavoro, RisPresente, SelRich, RisTipo, Metodologia_Uni)
  VALUES (11, 1, 'Alloggio D''Amico', 'E.1 (1) - Abitazioni civili', 100, 650, 1000, 90,
  600, 36000, 7200, 30000, 7200, 1800, 720, 0.2, 0.2, 92.5, 81.25,
  '12', '345', '7 bis', 'ACE-2009/17', 2, 1, 1, 5, 'Caldaia a condensazione', 'UNI/TS 11300');
INSERT INTO Certificato (IdZona, NrZona, Descrizione, Categ_DPR412, Superf_Pianta_Netta, Volume_Lordo, DatiMill)
  VALUES (12, 2, 'Ufficio', 'E.2', 180, 600, 400);
INSERT INTO CertRaccom (IdZona, Numero, Intervento, PrestClasse, TRanni) VALUES
  (11, 1, 'Cappotto termico', 'B', 8.5), (11, 2, 'Valvole termostatiche', 'C', NULL);
INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome, Albo, Provincia, Numero, Indirizzo, NumCiv, Cap, Citta, Prov, Tel, Mail) VALUES
  ('RT_PrgIso', 'Arch.', 'Rossi', 'Anna', 'Architetti', 'Torino', '1234', 'Via Roma', '3', '10100', 'Torino', 'TO', '011 123', 'a@r.it'),
  ('RT_PrgIso', 'Ing.', 'D''Amico', 'Rosa', NULL, NULL, NULL, 'Via Po', NULL, NULL, 'Torino', NULL, NULL, NULL),
  ('RT_DirIso', 'Geom.', 'Bianchi', 'Luca', 'Geometri', 'Asti', '77', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('CR_Costr', NULL, 'Edil', 'Nord', NULL, NULL, NULL, 'Corso Francia', '10', '10100', 'Torino', 'TO', NULL, NULL),
  ('CR_TecnAb', 'Ing.', 'Neri', 'Marta', 'Ingegneri', 'Cuneo', '55', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('CR_Certif', 'Ing.', 'Verdi', 'Sara', 'Ingegneri', 'Torino', '9876', 'Via Garibaldi', '1', '10122', 'Torino', 'TO', NULL, NULL);
)";

class StampaAttestatiTest : public ::testing::Test {
protected:
    // The pictures' texts need the fonts of a GUI application (offscreen in the tests); closed
    // again at the end, with the font library's caches.
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nome[] = "StampaAttestatiTest";
            static char* argv[] = {nome, nullptr};
            guiStampa = new QGuiApplication(argc, argv);
        }
    }
    static void TearDownTestSuite() {
        delete guiStampa;
        guiStampa = nullptr;
    }
    static inline QGuiApplication* guiStampa = nullptr;

    // The verification job made in cartella (its zone 1 copied up to zoneFino when given), changed
    // by the statements, and imported into a certification database opened there.
    static void ImportaVerifiche(const QTemporaryDir& cartella, const QStringList& modifiche, db::Database& certificazione,
                                 int zoneFino = 0) {
        ASSERT_TRUE(cartella.isValid());
        db::Database edificio;
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), edificio));
        ASSERT_EQ(test::ScriviLavoroVerifiche(edificio), QString());
        if (zoneFino > 0) {
            ASSERT_EQ(test::VarianteZoneCopia(edificio, zoneFino), QString());
        }
        for (const QString& sql : modifiche) {
            ASSERT_EQ(db::EseguiComando(edificio, sql, 0), QString()) << sql.toStdString();
        }
        edificio.Chiudi();
        const EsitoDatabase aperto = ApriDatabaseCertificazione(certificazione, cartella.path(), QStringLiteral(BV_STAGE_DIR "/Master/"));
        ASSERT_TRUE(aperto.aperto) << aperto.messaggio.toStdString();
        ImportazioneBv410 importazione(QStringLiteral(BV_STAGE_DIR "/Archivi"), QStringLiteral(BV_STAGE_DIR "/Master/"));
        ASSERT_EQ(importazione.Importa(certificazione, cartella.path(), aperto.nuovo), QString());
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("BV_TEMP_DIR", QFile::encodeName(dir.filePath(QStringLiteral("temp"))));
        ASSERT_TRUE(ApriDatabaseCertificazione(db, dir.path(), QStringLiteral(BV_STAGE_DIR "/Master/")).aperto);
        ASSERT_EQ(db::EseguiScript(db, QString::fromUtf8(kLavoroStampa)), QString());
        ASSERT_EQ(db::ApriDatabase(config, QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), true), db::DatabaseAperto);
        c.lavoro = &db;
        c.config = &config;
        c.cartellaModelli = CartellaAttestati(QStringLiteral(BV_STAGE_DIR "/Archivi"));
        c.nomeLavoro = QStringLiteral("Casa D'Amico");
        c.percorsoLavoro = dir.filePath(QStringLiteral("Casa D'Amico"));
    }
    void TearDown() override {
        ReportKill(rtf);
        qunsetenv("BV_TEMP_DIR");
        EXPECT_TRUE(ui.risposteEsaurite());
    }

    void Esegui(const QString& sql) { ASSERT_EQ(db::EseguiComando(db, sql, 0), QString()); }

    // The link's value for the zone.
    QString Link(long idZona, const QString& link, bool* pronto = nullptr) {
        RisolutoreAttestati r(db, &config, LavoroStampa{QStringLiteral("Casa D'Amico"), 2, 0});
        EXPECT_TRUE(r.Prepara());
        EXPECT_TRUE(r.ImpostaZona(idZona));
        bool p = true;
        const QString v = r.Valore(link, p);
        if (pronto) *pronto = p;
        return v;
    }

    // Writes the document and reads the report file.
    QByteArray Scrivi(long primo, long ultimo, QChar tipo) {
        QString errore;
        EXPECT_TRUE(ScriviAttestati(rtf, c, primo, ultimo, tipo, &errore)) << errore.toStdString();
        if (rtf.FileReport) rtf.FileReport->flush();
        QFile f(rtf.PercorsoReport);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    static QStringList Sequenza(const QByteArray& documento) {
        QStringList nomi;
        for (const BloccoReport& b : BlocchiReport(documento)) nomi.append(b.modello);
        return nomi;
    }

    QTemporaryDir dir;
    ui::UiScriptata ui;
    db::Database db;
    db::Database config;
    ContestoStampa c;
    ModRtf rtf;
};

} // namespace

TEST(ValoriAttestato, CheckAndFormatRoutines) {
    struct Caso {
        QVariant valore;
        int dato;
        const char* atteso;
    };
    for (const Caso& k : {Caso{2, 2, "X"}, Caso{1, 2, " "}, Caso{2.7, 2, "X"}, Caso{QVariant(), 0, " "}, Caso{QStringLiteral("abc"), 0, " "}})
        EXPECT_EQ(CheckValore(k.valore, k.dato), QString::fromLatin1(k.atteso)) << k.valore.toString().toStdString();
    // 5 = bits 0 and 2.
    for (const Caso& k : {Caso{5, 0, "X"}, Caso{5, 1, ""}, Caso{5, 2, "X"}, Caso{QVariant(), 0, ""}})
        EXPECT_EQ(CheckBit(k.valore, k.dato), QString::fromLatin1(k.atteso)) << k.dato;
    EXPECT_EQ(FormatoValore(0.0, QStringLiteral("0.00")), QStringLiteral("-"));
    EXPECT_EQ(FormatoValore(std::nullopt, QStringLiteral("0.00")), QStringLiteral("n.d."));
    EXPECT_EQ(FormatoValore(1234.5, QStringLiteral("0.00")), QStringLiteral("1234,50"));
    // Sizes no building has (an overflow, an underflow of the data): never printed as numbers.
    const QString fuori = QStringLiteral("n.d. (valore fuori dall'intervallo plausibile)");
    for (const double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(), 1e-320, -1e-12, 1e308, -2e12})
        EXPECT_EQ(FormatoValore(v, QStringLiteral("0.00")), fuori) << v;
    EXPECT_EQ(FormatoValore(1e9, QStringLiteral("0")), QStringLiteral("1000000000"));
}

TEST(ValoriAttestato, PiecesByKindAndCategory) {
    EXPECT_EQ(PezziZona('C', true).first().modello, QStringLiteral("N10_Par1_12"));   // E.2
    EXPECT_EQ(PezziZona('C', false).first().modello, QStringLiteral("C10_Par1_12"));  // E.1 (1)
    EXPECT_EQ(PezziZona('Q', true).first().modello, QStringLiteral("Q10_Par1_1-4"));
    EXPECT_EQ(PezziZona('F', false), (QList<PezzoAttestato>{{QStringLiteral("F10_Body"), {}}}));
    EXPECT_EQ(TestaAttestato('q'), QStringLiteral("Q00_Head"));
    const QList<PezzoAttestato> q = PezziZona('Q', false);
    ASSERT_EQ(q.size(), 6);
    EXPECT_EQ(q[1], (PezzoAttestato{QStringLiteral("Q20_PrgArch"), QStringLiteral("RT_PrgIso")}));
    EXPECT_EQ(q[2].ruolo, QStringLiteral("RT_PrgImp"));
    EXPECT_EQ(q[4].ruolo, QStringLiteral("RT_DirIso"));
    EXPECT_EQ(DocumentoDelTipo('C')->suffisso, QStringLiteral(" - Certificazione"));
    EXPECT_EQ(DocumentoDelTipo('F')->suffisso, QStringLiteral(" - Qualif-Finanz"));
    EXPECT_FALSE(DocumentoDelTipo('X'));
}

TEST_F(StampaAttestatiTest, LinksOfTheCertificate) {
    struct Caso {
        long zona;
        const char* link;
        const char* atteso;
    };
    const Caso casi[] = {
        {11, "SelCert2", "X"},
        {11, "SelCert1", " "},
        {11, "_SV", "0,650"},
        {11, "EpiVal", "60,00"},
        {11, "EpaVal", "20,00"},
        {11, "EPgl", "80,00"},
        {11, "ClRis", "C"},
        {11, "ClMotivo", ""},
        {11, "ClRaf3", "X"},
        {11, "ClRaf2", ""},
        {11, "ClQualita", "III"},
        {11, "_EnerRin", "500"},
        {11, "FabbEnI", "6000"},  // 60 kWh/m2 x 100 m2, an energy in whole kWh
        {11, "RendImpI", "81,3"},
        {11, "_RisRend", "92,5"},
        {11, "_RendGen", "Rendimento utile al 100% della potenza nominale [%]:"},
        {11, "UM", "m\u00b2"},
        {11, "_Tipo", ""},
        {11, "_NZone", "2"},
        {11, "RifCatasto", "Foglio: 12 - Mappale: 345 - Subalterno: 7 bis"},
        // Floor area and volume with the two decimals of every document.
        {11, "Superf_Pianta_Netta", "100,00"},
        {11, "Volume_Lordo", "1000,00"},
        {12, "Superf_Pianta_Netta", "180,00"},
        {12, "Volume_Lordo", "600,00"},
        {11, "TipoInterv2", "X"},
        {11, "TipoInterv0", " "},
        {11, "TipoLavoro1", "X"},
        {11, "RisPresente", "X"},
        {11, "AcsPresente", "n.d."},  // the job says nothing of the hot water
        {11, "RafPresente", " "},     // the certifier's box, not ticked
        {12, "RisTipo", "n.d."},
        {11, "SelRich0", "X"},
        {11, "SelRich1", ""},
        {11, "SelRich2", "X"},
        {11, "X", "xx"},
        {11, "Descrizione", "Alloggio D'Amico"},
        {11, "L.IndirL", "Via dell'Orto 1"},
        {11, "L.GradiGiornoL", "2617"},
        {11, "L.NomeLavoro", "Casa D'Amico"},
        {11, "L.StudioL", ""},
        {11, "R.1Intervento", "Cappotto termico"},
        {11, "R.1TRanni", "8,5"},
        {11, "R.2TRanni", ""},
        {11, "R.4Intervento", ""},
        {11, "P.CDati", "Edil Nord"},
        {11, "P.CIndir", "Corso Francia 10 10100 Torino TO"},
        {11, "P.FDenom", "Verdi Sara"},
        {11, "P.FAlboPrNum", "Ingegneri di Torino / 9876"},
        {11, "P.TDenom", "Neri Marta"},
        {11, "P.ADati", ""},  // no professional of the loop
        {11, "NessunCampo", ""},
        // A link is never a statement: only the row's own columns are read.
        {11, "R.1Intervento FROM CertRaccom; DELETE FROM CertRaccom --", ""},
        {11, "Descrizione FROM Certificato --", ""},
        // Zone 2: E.2 per m3, no results: no class, its reason said; missing measures "n.d.".
        {12, "_Tipo", " non  "},
        {12, "UM", "m\u00b3"},
        {12, "UMdesc", "volume climatizzato"},
        {12, "ClRis", "n.d."},
        {12, "ClMotivo", "Dati mancanti: indice globale (EPgl), indice limite (EPi,lim), indice involucro estivo (EPe,invol)."},
        {12, "ClRaf3", ""},
        {12, "ClQualita", "n.d."},
        {12, "EpiVal", "n.d."},
        {12, "EpiLim", "n.d."},
        {12, "FabbEnI", "n.d."},
        {12, "_EnerRin", "n.d."},
        {12, "_SV", "n.d."},
        {12, "Superf_Est_Lorda", "n.d."},
        {12, "RendImpI", "n.d."},
        {12, "_RisRend", ""},
    };
    for (const Caso& k : casi)
        EXPECT_EQ(Link(k.zona, QString::fromUtf8(k.link)), QString::fromUtf8(k.atteso)) << k.zona << " " << k.link;
    EXPECT_EQ(db::LeggiNumero(db, QStringLiteral("SELECT COUNT(*) FROM CertRaccom")), 2);
    // S/V of a zone without volume.
    Esegui(QStringLiteral("UPDATE Certificato SET Volume_Lordo=0 WHERE IdZona=11"));
    EXPECT_EQ(Link(11, QStringLiteral("_SV")), QStringLiteral("-"));
    // The pictures are ready RTF (PNG).
    bool pronto = true;
    EXPECT_TRUE(Link(11, QStringLiteral("GrafEnerg"), &pronto).startsWith(QStringLiteral("{\\pict\\pngblip")));
    EXPECT_FALSE(pronto);
    pronto = true;
    EXPECT_TRUE(Link(12, QStringLiteral("GrafPrest"), &pronto).startsWith(QStringLiteral("{\\pict\\pngblip")));
    EXPECT_FALSE(pronto);
}

// The cadastral reference: the zone's own; a zone without one takes the sheet and parcel of
// the building's certificate row (its sub-unit not known); nothing given anywhere: "n.d.",
// never an empty "Foglio:  - Mappale:  - Subalterno: ".
TEST_F(StampaAttestatiTest, CadastralReferenceOfAZoneWithoutItsOwn) {
    EXPECT_EQ(Link(12, QStringLiteral("RifCatasto")), QStringLiteral("n.d."));
    Esegui(QStringLiteral("INSERT INTO Certificato (IdZona, NrZona, Descrizione, Foglio, Mappale, Subalterno) "
                          "VALUES (0, 0, 'Edificio', '12', '345', '1')"));
    EXPECT_EQ(Link(12, QStringLiteral("RifCatasto")), QStringLiteral("Foglio: 12 - Mappale: 345 - Subalterno: n.d."));
    EXPECT_EQ(Link(11, QStringLiteral("RifCatasto")), QStringLiteral("Foglio: 12 - Mappale: 345 - Subalterno: 7 bis"));
    EXPECT_EQ(Link(0, QStringLiteral("RifCatasto")), QStringLiteral("Foglio: 12 - Mappale: 345 - Subalterno: 1"));
}

// A floor area of 1e-320 m2 and energies of 1e308 MJ: the index 0.6 x 1e308 / 3.6 / 1e-320 is
// beyond any double (inf); neither it nor the area is printed as a number.
// The certificate of a zone imported from the building job (the verification job of
// tests/common/LavoroVerifiche.h: zone 1, E.1 (1), 280 m2, a plant of its own heating the water,
// its renewable part deducted): a need of 1000 MJ a month, 300 MJ of it renewable, the
// heating computed in every month. The renewable hot water printed: 12 x 300 = 3600 MJ
// / 3.6 / 280 m2 = 3.57 kWh/m2. February's hot water never computed (its need Null, its QpAcs
// the column's 0): the renewable part of the year is not known, never 11 x 300 = 3300 MJ
// (3.27 kWh/m2) beside an index of the hot water "n.d." on the same page.
TEST_F(StampaAttestatiTest, RenewableHotWaterOnlyFromMonthsWhoseNeedIsKnown) {
    for (bool febbraio : {true, false}) {
        SCOPED_TRACE(febbraio ? "every month computed" : "February's hot water never computed");
        QStringList modifiche{QStringLiteral("UPDATE Ris_Zone_CCR SET QpAcs=300, QH=CASE WHEN MESE IN (1, 2, 3, 10, 11, 12) "
                                             "THEN 8400 ELSE 0 END WHERE ID_ZONA=1")};
        if (!febbraio) modifiche << QStringLiteral("UPDATE Ris_Zone_CCR SET Qhsan=NULL, QpAcs=0 WHERE ID_ZONA=1 AND MESE=2");
        QTemporaryDir cartella;
        db::Database certificazione;
        ASSERT_NO_FATAL_FAILURE(ImportaVerifiche(cartella, modifiche, certificazione));
        RisolutoreAttestati r(certificazione, &config, LavoroStampa{QStringLiteral("Verifiche"), 2, 0});
        ASSERT_TRUE(r.Prepara());
        ASSERT_TRUE(r.ImpostaZona(1));
        bool pronto = true;
        EXPECT_EQ(r.Valore(QStringLiteral("FontiRinnA"), pronto), febbraio ? QStringLiteral("3,57") : QStringLiteral("n.d."));
        if (!febbraio) {
            EXPECT_EQ(r.Valore(QStringLiteral("EpaVal"), pronto), QStringLiteral("n.d."));
        }
    }
}

// A figure that contradicts its need is printed as none and makes no class. Zone 1 of the
// verification job has its heating need (QH 4200 MJ a month, 50400 MJ) and its hot-water
// need (1000 MJ a month over its generator's 90 %): its plant row holding QSTOT_CCR 0, or its
// generator 0 % in April, would print EPi 0,00 and class A+ or an EPacs of eleven months.
TEST_F(StampaAttestatiTest, AFigureContradictingItsNeedIsNotPrinted) {
    struct Caso {
        const char* nome;
        const char* sql;
        const char* epi;
        const char* epa;
    };
    // By hand: EPi 50400 / 3.6 / 280 = 50,00; EPacs 12000 / 0.9 / 3.6 / 280 = 13,23.
    const Caso casi[] = {
        {"heating primary energy 0", "UPDATE Rendimenti SET QSTOT_CCR=0 WHERE ID_ZONA=1", "n.d.", "13,23"},
        {"hot-water generator at 0 % in April", "UPDATE Ris_Zone_CCR SET ETA_PRO=0 WHERE ID_ZONA=1 AND MESE=4", "50,00", "n.d."},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        QTemporaryDir cartella;
        db::Database certificazione;
        ASSERT_NO_FATAL_FAILURE(ImportaVerifiche(
            cartella, {QStringLiteral("UPDATE Ris_Zone_CCR SET QH=4200 WHERE ID_ZONA=1"), QString::fromUtf8(k.sql)}, certificazione));
        // A plant per zone, as the job has it (RENDIMENTI_PER 1): the zone's heating whole.
        RisolutoreAttestati r(certificazione, &config, LavoroStampa{QStringLiteral("Verifiche"), 2, 1});
        ASSERT_TRUE(r.Prepara());
        ASSERT_TRUE(r.ImpostaZona(1));
        bool pronto = true;
        EXPECT_EQ(r.Valore(QStringLiteral("EpiVal"), pronto), QString::fromUtf8(k.epi));
        EXPECT_EQ(r.Valore(QStringLiteral("EpaVal"), pronto), QString::fromUtf8(k.epa));
        EXPECT_EQ(r.Valore(QStringLiteral("EPgl"), pronto), QStringLiteral("n.d."));
        EXPECT_EQ(r.Valore(QStringLiteral("ClRis"), pronto), QStringLiteral("n.d."));
    }
}

// The building's certificate of a job with one plant whose zones heat their own water ("Rc-Aa":
// RENDIMENTI_PER 0, ACS_CENTR 0, no hot water from the building's generator), three zones of
// the verification job (zone 3 a copy of zone 1), each deducting its renewable part, 300 MJ
// of it a month. The renewable hot water printed for the building, over its 400 m2:
// 3 x 12 x 300 = 10800 MJ / 3.6 / 400 = 7.50 kWh/m2. Zone 3 without monthly rows: the
// building's year is not known, never the 7200 MJ / 3.6 / 400 = 5.00 of the two zones computed.
TEST_F(StampaAttestatiTest, BuildingRenewableHotWaterNeedsEveryZone) {
    for (bool terza : {true, false}) {
        SCOPED_TRACE(terza ? "every zone computed" : "zone 3 without monthly rows");
        QStringList modifiche{QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0"),
                              QStringLiteral("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0"),
                              QStringLiteral("UPDATE Ris_Zone_CCR SET QpAcs=300, QH=CASE WHEN MESE IN (1, 2, 3, 10, 11, 12) THEN "
                                             "8400 ELSE 0 END WHERE ID_ZONA>0")};
        if (!terza) modifiche << QStringLiteral("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA=3");
        QTemporaryDir cartella;
        db::Database certificazione;
        ASSERT_NO_FATAL_FAILURE(ImportaVerifiche(cartella, modifiche, certificazione, 3));
        RisolutoreAttestati r(certificazione, &config, LavoroStampa{QStringLiteral("Verifiche"), 3, 1});
        ASSERT_TRUE(r.Prepara());
        ASSERT_TRUE(r.ImpostaZona(0));
        bool pronto = true;
        EXPECT_EQ(r.Valore(QStringLiteral("FontiRinnA"), pronto), terza ? QStringLiteral("7,50") : QStringLiteral("n.d."));
    }
}

TEST_F(StampaAttestatiTest, ImplausibleValuesPrintNotAvailableWithTheReason) {
    Esegui(QStringLiteral("UPDATE Certificato SET Superf_Pianta_Netta=1e-320, RisQsTot=1e308, AcsQwTot=1e308 WHERE IdZona=11"));
    for (const char* link : {"EpiVal", "EpaVal", "EPgl", "Superf_Pianta_Netta"}) {
        const QString v = Link(11, QString::fromLatin1(link));
        EXPECT_TRUE(v.startsWith(QStringLiteral("n.d."))) << link << " " << v.toStdString();
        EXPECT_FALSE(v.contains(QStringLiteral("inf")) || v.contains(QRegularExpression(QStringLiteral("\\de[-+]?\\d"))))
            << link << " " << v.toStdString();
    }
    EXPECT_EQ(Link(11, QStringLiteral("Superf_Pianta_Netta")), QStringLiteral("n.d. (valore fuori dall'intervallo plausibile)"));
}

// Measures that cannot be negative, held negative by a certificate row (as an earlier import
// stored them): each prints "n.d." with the reason, never the negative number nor a ratio of
// "-"; a negative value of a measure that can be below 0 (the outside temperature) prints.
TEST_F(StampaAttestatiTest, NegativeMeasuresPrintNotAvailableWithTheReason) {
    struct Caso {
        const char* sql;
        const char* link;
        const char* atteso;
    };
    const Caso casi[] = {
        {"UPDATE Certificato SET Superf_Pianta_Netta=-100 WHERE IdZona=11", "Superf_Pianta_Netta", "n.d. (valore negativo, non ammesso)"},
        {"UPDATE Certificato SET Volume_Lordo=-300 WHERE IdZona=11", "Volume_Lordo", "n.d. (valore negativo, non ammesso)"},
        {"UPDATE Certificato SET Volume_Lordo=-300 WHERE IdZona=11", "_SV", "n.d. (valore negativo, non ammesso)"},
        {"UPDATE Certificato SET Superf_Est_Lorda=-650 WHERE IdZona=11", "_SV", "n.d. (valore negativo, non ammesso)"},
        {"UPDATE Certificato SET Superf_Est_Lorda=-650 WHERE IdZona=11", "Superf_Est_Lorda", "n.d. (valore negativo, non ammesso)"},
        {"UPDATE Certificato SET DatiMill=-600 WHERE IdZona=11", "DatiMill", "n.d. (valore negativo, non ammesso)"},
        {"UPDATE Certificato SET PrestEnRagg=-5 WHERE IdZona=11", "PrestEnRagg", "n.d. (valore negativo, non ammesso)"},
        {"UPDATE Lavoro SET TempOutAdottL=-8", "L.TempOutAdottL", "-8"},
    };
    const char* const ripristino = "UPDATE Certificato SET Superf_Pianta_Netta=100, Superf_Est_Lorda=650, Volume_Lordo=1000, DatiMill=600, "
                                   "PrestEnRagg=NULL WHERE IdZona=11";
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.sql);
        Esegui(QString::fromLatin1(ripristino));
        Esegui(QString::fromLatin1(k.sql));
        EXPECT_EQ(Link(11, QString::fromLatin1(k.link)), QString::fromUtf8(k.atteso)) << k.link;
    }
}

// A certificate row holding figures no field can hold (as an earlier import or a damaged
// certification database left them): a negative energy, need, efficiency or factor, thousandths
// outside 0 - 1000, a CO2 factor outside the editor's 0 - 10, a year of five digits, a date that
// is no date, degree days no Italian municipality has. The document written by the printing
// prints each "n.d." with the reason, and no class from it; the row's other figures print.
TEST_F(StampaAttestatiTest, FiguresNoFieldCanHoldPrintNotAvailableWithTheReasonAndNoClass) {
    struct Caso {
        const char* sql;
        std::vector<const char*> righe;  // lines of the document
    };
    const char* const nd = "n.d. (RisQsTot: valore negativo, non ammesso)";
    const std::string epi = std::string("Climatizzazione invernale EPi: ") + nd, epgl = std::string("EPgl: ") + nd,
                      co2 = std::string("Emissioni di CO2: ") + nd, fabb = std::string("climatizzazione invernale: ") + nd;
    const Caso casi[] = {
        // The plant's energy -36000 MJ: EPi would be 0.6 x -36000 / 3.6 / 100 = -60.
        {"UPDATE Certificato SET RisQsTot=-36000 WHERE IdZona=11",
         {"Classe energetica: n.d.", "Dati mancanti: indice globale (EPgl; RisQsTot: valore negativo, non ammesso).", epi.c_str(),
          epgl.c_str(), co2.c_str(), fabb.c_str(), "Acqua calda sanitaria EPacs: 20,00"}},
        {"UPDATE Certificato SET AcsQwTot=-7200 WHERE IdZona=11",
         {"Classe energetica: n.d.", "Acqua calda sanitaria EPacs: n.d. (AcsQwTot: valore negativo, non ammesso)",
          "Climatizzazione invernale EPi: 60,00"}},
        {"UPDATE Certificato SET RisQhTot=-30000 WHERE IdZona=11",
         {"Involucro, climatizzazione invernale EPi,invol: n.d. (RisQhTot: valore negativo, non ammesso)", "Classe energetica: C"}},
        {"UPDATE Certificato SET RafQcTot=-7200 WHERE IdZona=11",
         {"Involucro, raffrescamento EPe,invol: n.d. (RafQcTot: valore negativo, non ammesso)", "dell'involucro: n.d."}},
        {"UPDATE Certificato SET FontiRinnA=-720 WHERE IdZona=11",
         {"acqua calda sanitaria: n.d. (FontiRinnA: valore negativo, non ammesso)",
          "Energia da fonti rinnovabili: n.d. (valore negativo, non ammesso) kWh/anno"}},
        {"UPDATE Certificato SET RendImpI=-81.25 WHERE IdZona=11", {"Rendimento globale medio stagionale: n.d. (valore negativo, non ammesso) %"}},
        {"UPDATE Certificato SET RisCoeffCO2=-0.2 WHERE IdZona=11", {"Emissioni di CO2: n.d. (RisCoeffCO2: valore negativo, non ammesso)"}},
        {"UPDATE Certificato SET EpiLim=-90 WHERE IdZona=11",
         {"Limite di legge EPi,L: n.d. (EpiLim: valore negativo, non ammesso)", "Classe energetica: n.d."}},
        // Finite but absurd.
        {"UPDATE Certificato SET RisCoeffCO2=50 WHERE IdZona=11", {"Emissioni di CO2: n.d. (RisCoeffCO2: valore fuori dall'intervallo 0 - 10)"}},
        {"UPDATE Certificato SET DatiMill=1000.5 WHERE IdZona=11",
         {"Climatizzazione invernale EPi: n.d. (DatiMill: valore fuori dall'intervallo 0 - 1000)", "Classe energetica: n.d."}},
        {"UPDATE Certificato SET DatiMill=5000 WHERE IdZona=11",
         {"Climatizzazione invernale EPi: n.d. (DatiMill: valore fuori dall'intervallo 0 - 1000)", "Classe energetica: n.d."}},
        {"UPDATE Certificato SET RisAnnoInst=99999 WHERE IdZona=11", {"Anno di installazione: n.d. (valore fuori dall'intervallo 0 - 9999)"}},
        {"UPDATE Certificato SET DatiDataC='ieri' WHERE IdZona=11", {"Data di rilascio: n.d. (data non valida)"}},
        // A date followed by something that is no time of day is no date.
        {"UPDATE Certificato SET DatiDataC='2026-01-01 ROTTO' WHERE IdZona=11", {"Data di rilascio: n.d. (data non valida)"}},
        {"UPDATE Certificato SET DatiDataC='2026-01-0199' WHERE IdZona=11", {"Data di rilascio: n.d. (data non valida)"}},
        // A date before any energy certificate could be (Legge 10/1991), as an empty date of
        // another program leaves it.
        {"UPDATE Certificato SET DatiDataC='0001-01-01' WHERE IdZona=11", {"Data di rilascio: n.d. (data anteriore alla legge 10/1991)"}},
        {"UPDATE Certificato SET DatiDataC='1991-01-08' WHERE IdZona=11", {"Data di rilascio: n.d. (data anteriore alla legge 10/1991)"}},
        {"UPDATE Certificato SET DatiDataC='1991-01-09' WHERE IdZona=11", {"Data di rilascio: 09/01/1991"}},
        // The date and the new building as the import carries them from the building job.
        {"UPDATE Certificato SET DatiDataC='2026-12-17 00:00:00' WHERE IdZona=11", {"Data di rilascio: 17/12/2026"}},
        {"UPDATE Certificato SET TipoInterv=0 WHERE IdZona=11", {"[ X] nuova costruzione"}},
        {"UPDATE Lavoro SET GradiGiornoL=-2400",
         {"Gradi giorno: n.d. (valore fuori dall'intervallo dei gradi giorno dei comuni italiani, 568 - 5165)"}},
        {"UPDATE Lavoro SET GradiGiornoL=1000000000",
         {"Gradi giorno: n.d. (valore fuori dall'intervallo dei gradi giorno dei comuni italiani, 568 - 5165)"}},
    };
    const char* const ripristino = "UPDATE Certificato SET RisQsTot=36000, AcsQwTot=7200, RisQhTot=30000, RafQcTot=7200, FontiRinnA=720, "
                                   "RendImpI=81.25, RisCoeffCO2=0.2, EpiLim=90, DatiMill=600, RisAnnoInst=NULL, DatiDataC=NULL, TipoInterv=NULL WHERE IdZona=11";
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.sql);
        Esegui(QString::fromLatin1(ripristino));
        Esegui(QStringLiteral("UPDATE Lavoro SET GradiGiornoL=2617"));
        Esegui(QString::fromLatin1(k.sql));
        ReportKill(rtf);
        // The values' apostrophes as RTF writes them, read back.
        const QString d = QString::fromLatin1(Scrivi(1, 1, QLatin1Char('C'))).replace(QStringLiteral("\\rquote "), QStringLiteral("'"));
        for (const char* riga : k.righe) EXPECT_TRUE(d.contains(QString::fromUtf8(riga))) << riga << "\n" << d.left(6000).toStdString();
        // Never a negative index, nor the best classes made of one.
        for (const char* mai : {"Classe energetica: A", "EPgl: -", "EPi: -", "EPacs: -", "CO2: -"})
            EXPECT_FALSE(d.contains(QString::fromUtf8(mai))) << mai;
    }
}

// A generator of 0 kW is none: its power prints as an impossible figure, with the reason, like
// a negative one; a power given prints as it is.
TEST_F(StampaAttestatiTest, NominalPowerZeroPrintsWithItsReason) {
    Esegui(QStringLiteral("UPDATE Certificato SET AcsPotNom=0, RisPotNom=-3, RafPotNom=7.5 WHERE IdZona=11"));
    EXPECT_EQ(Link(11, QStringLiteral("AcsPotNom")), QStringLiteral("n.d. (potenza nominale non positiva, non ammessa)"));
    EXPECT_EQ(Link(11, QStringLiteral("RisPotNom")), QStringLiteral("n.d. (valore negativo, non ammesso)"));
    EXPECT_NE(Link(11, QStringLiteral("RafPotNom")).left(4), QStringLiteral("n.d."));
}

// A year of installation of 0 is the one the zone editor and the import store for no year
// given: the certificate prints it missing, never as the year 0. A year given prints as it is.
TEST_F(StampaAttestatiTest, YearOfInstallationZeroPrintsAsMissing) {
    Esegui(QStringLiteral("UPDATE Certificato SET RisAnnoInst=0, AcsAnnoInst='0', RafAnnoInst=1998, RinAnnoInst=NULL WHERE IdZona=11"));
    EXPECT_EQ(Link(11, QStringLiteral("RisAnnoInst")), QStringLiteral("n.d."));
    EXPECT_EQ(Link(11, QStringLiteral("AcsAnnoInst")), QStringLiteral("n.d."));
    EXPECT_EQ(Link(11, QStringLiteral("RafAnnoInst")), QStringLiteral("1998"));
    EXPECT_EQ(Link(11, QStringLiteral("RinAnnoInst")), QStringLiteral("n.d."));
    const QString d = QString::fromLatin1(Scrivi(1, 1, QLatin1Char('C')));
    EXPECT_FALSE(d.contains(QRegularExpression(QStringLiteral("installazione: ?0[^0-9]"))));
}

// An index far above any building (energies imported in the wrong unit, say) prints with the
// notice "valore anomalo", its value kept. Zone 1's limit 90 per m2 (ratio 1): the scale's last
// limits are 90 x 2.5 = 225 (heating), 30 (hot water) and 225 + 30 = 255 (global), so the
// notice starts above 2250, 300 and 2550 kWh/m2. EPi = 0.6 x RisQsTot / 3.6 / 100 m2 and
// EPacs = AcsQwTot / 3.6 / 100 m2.
TEST_F(StampaAttestatiTest, IndexAboveTenTimesTheLastLimitOfItsScaleIsAnomalous) {
    struct Caso {
        const char* sql;
        const char *epi, *epacs, *epgl;
    };
    const Caso casi[] = {
        // EPi 60, EPacs 20, EPgl 80: the sound zone.
        {"", "60,00", "20,00", "80,00"},
        // EPi 2251 (RisQsTot 1350600): above 2250; EPgl 2271 not above 2550.
        {"UPDATE Certificato SET RisQsTot=1350600 WHERE IdZona=11", "2251,00 (valore anomalo)", "20,00", "2271,00"},
        // EPi 2249 (RisQsTot 1349400): not above.
        {"UPDATE Certificato SET RisQsTot=1349400 WHERE IdZona=11", "2249,00", "20,00", "2269,00"},
        // EPacs 301 (AcsQwTot 108360): above 300; EPgl 361.
        {"UPDATE Certificato SET AcsQwTot=108360 WHERE IdZona=11", "60,00", "301,00 (valore anomalo)", "361,00"},
        // A million times a building's energy: EPi 60000000, EPgl 60000020.
        {"UPDATE Certificato SET RisQsTot=36000000000 WHERE IdZona=11", "60000000,00 (valore anomalo)", "20,00",
         "60000020,00 (valore anomalo)"},
    };
    // The figures as the certificate prints them, thousands not grouped.
    const auto senzaPunti = [](QString t) { return t.remove(QLatin1Char('.')); };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.sql);
        Esegui(QStringLiteral("UPDATE Certificato SET RisQsTot=36000, AcsQwTot=7200 WHERE IdZona=11"));
        if (*k.sql) Esegui(QString::fromLatin1(k.sql));
        EXPECT_EQ(senzaPunti(Link(11, QStringLiteral("EpiVal"))), QString::fromLatin1(k.epi));
        EXPECT_EQ(senzaPunti(Link(11, QStringLiteral("EpaVal"))), QString::fromLatin1(k.epacs));
        EXPECT_EQ(senzaPunti(Link(11, QStringLiteral("EPgl"))), QString::fromLatin1(k.epgl));
    }
}

// A building job (one plant for the building, hot water from its boiler, twelve months of
// results) whose plant energy, monthly hot-water need or generator efficiency is negative, or
// whose degree days or thousandths no municipality or zone can have: the import names the
// figure and keeps it out, and the building's certificate, written as the certifier prints it,
// shows "n.d." and no class from it. By hand, the sound job: EPi = 172800 MJ / 3.6 / 400 m2 =
// 120.00 kWh/m2.
TEST_F(StampaAttestatiTest, ImpossibleFiguresOfTheBuildingJobAreNamedByTheImportAndPrintNoClass) {
    struct Caso {
        const char* nome;
        const char* sql;      // on the building job
        const char* avviso;   // the import's notice ("" none)
        std::vector<const char*> righe;  // lines of the building's certificate
    };
    const Caso casi[] = {
        {"sound", "", "", {"Climatizzazione invernale EPi: 120,00", "Gradi giorno: 2617"}},
        {"negative plant energy", "UPDATE Rendimenti SET QSTOT_CCR=-172800 WHERE ID_ZONA=0",
         "Impianto dell'edificio, RisQsTot: n.d. (valore negativo, non ammesso)",
         {"Classe energetica: n.d.", "EPgl: n.d.", "Climatizzazione invernale EPi: n.d.", "Emissioni di CO2: n.d.",
          "climatizzazione invernale: n.d."}},
        {"negative monthly hot-water need", "UPDATE Ris_Zone_CCR SET Qhsan=-100 WHERE ID_ZONA=0 AND MESE=3",
         "Edificio, AcsQwTot: n.d. (valore negativo, non ammesso: Qhsan del mese 3 dell'edificio = -100)",
         {"Classe energetica: n.d.", "Acqua calda sanitaria EPacs: n.d."}},
        {"negative generator efficiency", "UPDATE Ris_Zone_CCR SET ETA_PRO=-0.9 WHERE ID_ZONA=0",
         "Edificio, AcsQwTot: n.d. (valore negativo, non ammesso: ETA_PRO del mese 1 dell'edificio = -0,9)",
         {"Classe energetica: n.d.", "Acqua calda sanitaria EPacs: n.d."}},
        {"negative degree days", "UPDATE Dati_Comune SET Gradi_Giorno=-2400",
         "Lavoro, GradiGiornoL: n.d. (valore fuori dall'intervallo dei gradi giorno dei comuni italiani, 568 - 5165)",
         {"Gradi giorno: n.d.", "Limite di legge EPi,L: n.d.", "Classe energetica: n.d."}},
        {"a billion degree days", "UPDATE Dati_Comune SET Gradi_Giorno=1000000000",
         "Lavoro, GradiGiornoL: n.d. (valore fuori dall'intervallo dei gradi giorno dei comuni italiani, 568 - 5165)",
         {"Gradi giorno: n.d.", "Limite di legge EPi,L: n.d."}},
        {"thousandths 1000.5", "UPDATE Rendimenti SET DatiMill=1000.5 WHERE ID_ZONA=0",
         "Edificio, DatiMill: n.d. (valore fuori dall'intervallo 0 - 1000)", {"Climatizzazione invernale EPi: 120,00"}},
    };
    int n = 0;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const QString cartella = dir.filePath(QStringLiteral("E%1lavoro").arg(++n));
        ASSERT_TRUE(QDir().mkpath(cartella));
        {
            db::Database job;
            ASSERT_TRUE(test::ApriLavoroVuoto(cartella, job));
            ASSERT_EQ(db::EseguiScript(job, QStringLiteral(
                "UPDATE Calcoli SET EDIFICIO_DESCR='Villa Serena', RENDIMENTI_PER=0;"
                "UPDATE Dati_Comune SET Comune='Torino', Zona_Climatica='E', Gradi_Giorno=2617;"
                "UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)', VOLUME_LORDO=1000, SUPERF_EST_LORDA=650, SUPERF_PIANTA_NETTA=400;"
                "UPDATE Rendimenti SET QSTOT_CCR=172800, ETAGS_CCR=80, GEN_SCELTO=1, GEN_CON_ACS=1, DatiMill=1000 WHERE ID_ZONA=0;"
                "UPDATE Caldaia SET PNF_CA=24000, TIPO_COMBU=3 WHERE ID_ZONA=0;"
                "UPDATE Ris_Zone_CCR SET QH=1000, Qhsan=360, QpAcs=0, ETA_PRO=0.9, QpRinn=0, GIORNO=30, TEMPERATURA=5 WHERE ID_ZONA=0;")),
                      QString());
            if (*k.sql) {
                ASSERT_EQ(db::EseguiScript(job, QString::fromLatin1(k.sql)), QString());
            }
        }
        const qsizetype prima = ui.messaggi().size();
        db::Database cert;
        const EsitoDatabase aperto = ApriDatabaseCertificazione(cert, cartella, QStringLiteral(BV_STAGE_DIR "/Master/"));
        ASSERT_TRUE(aperto.aperto) << aperto.messaggio.toStdString();
        ImportazioneBv410 importazione(dir.path(), QStringLiteral(BV_STAGE_DIR "/Master/"));
        ASSERT_EQ(importazione.Importa(cert, cartella, aperto.nuovo), QString());
        const QString avvisi = ui.messaggi().mid(prima).join(QLatin1Char('\n'));
        if (*k.avviso) {
            EXPECT_EQ(avvisi.count(QString::fromUtf8(k.avviso)), 1) << avvisi.toStdString();
        } else {
            EXPECT_TRUE(avvisi.isEmpty()) << avvisi.toStdString();
        }

        ContestoStampa contesto = c;
        contesto.lavoro = &cert;
        std::swap(c, contesto);
        ReportKill(rtf);
        const QString d = QString::fromLatin1(Scrivi(0, 0, QLatin1Char('C'))).replace(QStringLiteral("\\rquote "), QStringLiteral("'"));
        std::swap(c, contesto);
        for (const char* riga : k.righe) EXPECT_TRUE(d.contains(QString::fromUtf8(riga))) << riga << "\n" << d.left(6000).toStdString();
        for (const char* mai : {"Classe energetica: A", "EPgl: -", "EPi: -", "EPacs: -", "CO2: -"})
            EXPECT_FALSE(d.contains(QString::fromUtf8(mai))) << mai;
    }
}

// A CO2 emission that cannot be computed prints "n.d." with what it lacks: a factor the
// certificate row does not hold (a generator whose fuel the job does not give), an index.
TEST_F(StampaAttestatiTest, AnEmissionNotComputedSaysWhatItLacks) {
    struct Caso {
        const char* sql;
        const char* atteso;
    };
    const Caso casi[] = {
        {"UPDATE Certificato SET RisCoeffCO2=NULL WHERE IdZona=11", "n.d. (dati mancanti: fattore di emissione CO2 del riscaldamento)"},
        {"UPDATE Certificato SET RisCoeffCO2=NULL, AcsCoeffCO2=NULL WHERE IdZona=11",
         "n.d. (dati mancanti: fattore di emissione CO2 del riscaldamento, fattore di emissione CO2 dell'acqua calda sanitaria)"},
        {"UPDATE Certificato SET AcsQwTot=NULL WHERE IdZona=11", "n.d. (dati mancanti: indice EPacs)"},
        // (60 + 20) x 0.2 = 16.
        {"UPDATE Certificato SET RisQsTot=36000 WHERE IdZona=11", "16,00"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.sql);
        Esegui(QStringLiteral("UPDATE Certificato SET RisCoeffCO2=0.2, AcsCoeffCO2=0.2, AcsQwTot=7200 WHERE IdZona=11"));
        Esegui(QString::fromLatin1(k.sql));
        EXPECT_EQ(Link(11, QStringLiteral("CO2")), QString::fromUtf8(k.atteso));
    }
}

TEST_F(StampaAttestatiTest, ProfessionalsLoopAndTemplateSequence) {
    const QByteArray d = Scrivi(1, 2, 'C');
    // Two architectural designers: piece 20 twice; no plant designer: piece 30 once, empty.
    const QStringList zona = {QStringLiteral("C20_PrgArch"), QStringLiteral("C20_PrgArch"), QStringLiteral("C30_PrgImp"),
                              QStringLiteral("C40_Par13"),   QStringLiteral("C50_DirLavori"), QStringLiteral("C60_Par14_17")};
    const QStringList attesa = QStringList{QStringLiteral("C00_Head"), QStringLiteral("C10_Par1_12")} + zona +
                               QStringList{QStringLiteral("SaltoPagina"), QStringLiteral("N10_Par1_12")} + zona +
                               QStringList{QStringLiteral("Chiusura")};
    EXPECT_EQ(Sequenza(d), attesa);
    EXPECT_TRUE(d.contains("Progettista architettonico: Arch. Rossi Anna Albo:Architetti di Torino n.1234\\par"));
    // A professional with Null fields keeps the rest of the line.
    EXPECT_TRUE(d.contains("Progettista architettonico: Ing. D\\rquote Amico Rosa\\par"));
    EXPECT_TRUE(d.contains("Progettista degli impianti: \\par"));
    EXPECT_EQ(d.count("\\page"), 1);
    EXPECT_FALSE(d.contains("\\'ab"));

    ReportKill(rtf);
    EXPECT_EQ(Sequenza(Scrivi(2, 2, 'Q')),
              (QStringList{QStringLiteral("Q00_Head"), QStringLiteral("Q10_Par1_1-4"), QStringLiteral("Q20_PrgArch"),
                           QStringLiteral("Q20_PrgArch"), QStringLiteral("Q30_PrgImp"), QStringLiteral("Q40_Par1-5"),
                           QStringLiteral("Q50_DirLavori"), QStringLiteral("Q60_Par2_9"), QStringLiteral("Chiusura")}));
    ReportKill(rtf);
    // The building's row alone (0 and 0) is not there: nothing to print.
    QString errore;
    EXPECT_FALSE(ScriviAttestati(rtf, c, 0, 0, 'F', &errore));
    EXPECT_EQ(errore, QStringLiteral("Niente da stampare"));
}

TEST_F(StampaAttestatiTest, ZoneRangeOfFourPrintsTwoSectionsAndProposesTheJobName) {
    Esegui(QStringLiteral("INSERT INTO Certificato (IdZona, NrZona, Descrizione, Categ_DPR412) VALUES "
                          "(13, 3, 'Negozio', 'E.5'), (14, 4, 'Magazzino', 'E.8')"));
    EXPECT_EQ(ZoneDaStampare(db, 3, 2), (QList<long>{12, 13}));
    EXPECT_EQ(ZoneDaStampare(db, 5, 2), (QList<long>{12, 13, 14}));
    const QString uscita = dir.filePath(QStringLiteral("uscita.rtf"));
    ui.scegliFile(uscita);
    StampaAttestati(rtf, c, 2, 3, 'C');
    const QList<ui::EventoUi> salva = ui.eventi(ui::EventoUi::DialogoSalva);
    ASSERT_EQ(salva.size(), 1);
    EXPECT_EQ(salva[0].opzioni.nomeFile, dir.filePath(QStringLiteral("Casa D'Amico - Certificazione.RTF")));
    QFile f(uscita);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray d = f.readAll();
    EXPECT_EQ(d.count("\\page"), 1);
    EXPECT_EQ(d.count("BvRptName N10_Par1_12"), 2);  // E.2 and E.5 go per m3
    EXPECT_FALSE(d.contains("Alloggio"));
    EXPECT_TRUE(d.contains("Negozio"));
}

TEST_F(StampaAttestatiTest, NoZoneInRangeSaysNothingToPrint) {
    StampaAttestati(rtf, c, 7, 9, 'Q');
    EXPECT_TRUE(ui.mostrato(QStringLiteral("Niente da stampare")));
    EXPECT_TRUE(ui.eventi(ui::EventoUi::DialogoSalva).isEmpty());
}

// A template folder lacking pieces of the document prints nothing and names them (a document
// without its head or a section is no certificate).
TEST_F(StampaAttestatiTest, MissingTemplatesPrintNothing) {
    const QString cartella = dir.filePath(QStringLiteral("Rpt470"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    for (const QString& m : ModelliAttestato('Q')) {
        if (m != QLatin1String("Q00_Head") && m != QLatin1String("Q60_Par2_9")) {
            ASSERT_TRUE(QFile::copy(QDir(c.cartellaModelli).filePath(m + ".rpt"), QDir(cartella).filePath(m + ".rpt")));
        }
    }
    c.cartellaModelli = cartella;
    StampaAttestati(rtf, c, 1, 2, 'Q');
    EXPECT_EQ(ui.messaggi(), QStringList{QStringLiteral("Attestato non stampato: mancano i modelli Q00_Head, Q60_Par2_9 nella cartella ") +
                                         QDir::toNativeSeparators(cartella)});
    EXPECT_TRUE(ui.eventi(ui::EventoUi::DialogoSalva).isEmpty());
    // With every piece there the document is printed.
    for (const char* m : {"Q00_Head", "Q60_Par2_9"})
        ASSERT_TRUE(QFile::copy(QDir(QString(BV_STAGE_DIR "/Archivi/Rpt470")).filePath(QString::fromLatin1(m) + ".rpt"),
                                QDir(cartella).filePath(QString::fromLatin1(m) + ".rpt")));
    ui.scegliFile(dir.filePath(QStringLiteral("q.rtf")));
    StampaAttestati(rtf, c, 1, 2, 'Q');
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("q.rtf"))));
}

// Each document of the two-zone job, saved as the user would and read back through LibreOffice
// (HTML: the text and the pictures it holds).
TEST_F(StampaAttestatiTest, EveryDocumentReadsRightInLibreOffice) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice not installed";
    const QString cartella = dir.filePath(QStringLiteral("documenti"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    QStringList documenti;
    for (const QChar tipo : {QLatin1Char('C'), QLatin1Char('Q'), QLatin1Char('F')}) {
        const QString percorso = QDir(cartella).filePath(QStringLiteral("Attestato") + tipo + QStringLiteral(".rtf"));
        ui.scegliFile(percorso);
        StampaAttestati(rtf, c, 1, 2, tipo);
        ASSERT_TRUE(QFile::exists(percorso)) << ui.messaggi().join(QLatin1Char('\n')).toStdString();
        documenti << percorso;
        if (qEnvironmentVariableIsSet("BV_TENERE_DOCUMENTI")) QFile::copy(percorso, QDir::temp().filePath(QFileInfo(percorso).fileName()));
    }
    QTemporaryDir profilo;
    QProcess converti;
    converti.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + profilo.path(), QStringLiteral("--headless"),
                                        QStringLiteral("--convert-to"), QStringLiteral("html"), QStringLiteral("--outdir"), cartella} +
                                documenti);
    ASSERT_TRUE(converti.waitForFinished(180000)) << "soffice did not finish";
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (const QString& documento : documenti) {
        QFile fh(QDir(cartella).filePath(QFileInfo(documento).completeBaseName() + QStringLiteral(".html")));
        ASSERT_TRUE(fh.open(QIODevice::ReadOnly)) << documento.toStdString() << converti.readAllStandardError().toStdString();
        const QString html = QString::fromUtf8(fh.readAll());
        QString testo = html;
        testo.replace(tag, QStringLiteral(" "));
        testo.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
        testo.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
        testo = testo.simplified();
        const bool finanziaria = documento.endsWith(QStringLiteral("F.rtf"));
        // Zone 1's data and class, zone 2's class not computed with its reason.
        QStringList attesi{QStringLiteral("Zona: 1 - Alloggio D\u2019Amico"), QStringLiteral("Zona: 2 - Ufficio"),
                           QStringLiteral("Rapporto S/V: 0,650 1/m"), QStringLiteral("Classe energetica: C"),
                           QStringLiteral("Classe energetica: n.d."), QStringLiteral("Dati mancanti: indice globale (EPgl)"),
                           QStringLiteral("EPi: 60,00 kWh/m\u00b2anno"), QStringLiteral("Foglio: 12 - Mappale: 345 - Subalterno: 7 bis")};
        if (!finanziaria) attesi << QStringLiteral("Geom. Bianchi Luca Albo:Geometri di Asti n.77");
        for (const QString& a : attesi) EXPECT_TRUE(testo.contains(a)) << documento.toStdString() << ": " << a.toStdString();
        EXPECT_FALSE(testo.contains(QStringLiteral("\u00ab"))) << documento.toStdString();
        EXPECT_FALSE(testo.contains(QStringLiteral("BvRptName"))) << documento.toStdString();
        // The pictures: the class arrows for each zone, and the dial for each zone but in the
        // financial variant.
        const qsizetype immagini = html.count(QStringLiteral("<img"), Qt::CaseInsensitive);
        EXPECT_EQ(immagini, finanziaria ? 2 : 4) << documento.toStdString();
        if (::testing::Test::HasFailure()) std::cerr << testo.toStdString() << '\n';
    }
}

// A new building job as the building program makes it (the empty-job master: twelve monthly
// rows of the building with no result computed, no summer day, no plant described, no zones)
// with the building named in its field "Edificio" and its dimensions typed. Imported and
// printed as the certifier does, its building certificate read back through LibreOffice names
// the building and prints no number and no class that nobody computed.
TEST_F(StampaAttestatiTest, ABuildingCertificateWithoutResultsNamesTheBuildingAndPrintsNothingUncomputed) {
    if (!test::StrumentiPdf().Pronti()) GTEST_SKIP() << "LibreOffice or poppler not installed";
    const QString cartella = dir.filePath(QStringLiteral("E02lavoro"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    {
        db::Database job;
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella, job));
        ASSERT_EQ(db::EseguiScript(job, QStringLiteral("UPDATE Calcoli SET EDIFICIO_DESCR='Villa Serena', INDIRIZZO='Via Roma 2';"
                                                       "UPDATE Dati_Comune SET Comune='Torino', Zona_Climatica='E', Gradi_Giorno=2617;"
                                                       "UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)', VOLUME_LORDO=1000, "
                                                       "SUPERF_EST_LORDA=650, SUPERF_PIANTA_NETTA=300;")),
                  QString());
    }
    db::Database cert;
    const EsitoDatabase aperto = ApriDatabaseCertificazione(cert, cartella, QStringLiteral(BV_STAGE_DIR "/Master/"));
    ASSERT_TRUE(aperto.aperto) << aperto.messaggio.toStdString();
    ImportazioneBv410 importazione(dir.path(), QStringLiteral(BV_STAGE_DIR "/Master/"));
    ASSERT_EQ(importazione.Importa(cert, cartella, aperto.nuovo), QString());

    ContestoStampa k = c;
    k.lavoro = &cert;
    k.nomeLavoro = QStringLiteral("Villa Serena");
    const QString documenti = dir.filePath(QStringLiteral("documenti"));
    ASSERT_TRUE(QDir().mkpath(documenti));
    const QString percorso = QDir(documenti).filePath(QStringLiteral("Villa Serena - Certificazione.rtf"));
    ui.scegliFile(percorso);
    StampaAttestati(rtf, k, 0, 0, QLatin1Char('C'));
    ASSERT_TRUE(QFile::exists(percorso)) << ui.messaggi().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(test::ConvertiInPdf({percorso}, documenti), QString());
    const QString testo = test::TestoPdf(test::PdfDi(percorso, documenti));
    ASSERT_FALSE(testo.isEmpty());

    // What the job says: the building's name, its dimensions (S/V = 650 / 1000 = 0.650).
    // Each phrase is looked for on its own: how the text of neighbouring cells is ordered
    // depends on the fonts the converter finds.
    for (const char* atteso : {"Edificio: Villa Serena", "Zona: - - Villa Serena", "Rapporto S/V: 0,650 1/m",
                               // What it does not say.
                               "Numero di zone dell'edificio: n.d.", "Energia da fonti rinnovabili: n.d. kWh/anno",
                               "Servizio presente: [ n.d.]", "Generatore: n.d.", "Combustibile: n.d.", "Classe energetica: n.d.",
                               "Qualità prestazionale estiva dell'involucro: n.d.", "EPe,invol: n.d."})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso).replace(QLatin1Char('\''), QChar(0x2019))) ||
                    testo.contains(QString::fromUtf8(atteso)))
            << atteso;
    // No zero that nobody computed ("0", "0,00", ...), no summer class ticked.
    static const QRegularExpression zero(QStringLiteral("(?<![\\d.,/])0(,0+)?(?![\\d.,/])"));
    const QRegularExpressionMatch m = zero.match(testo);
    EXPECT_FALSE(m.hasMatch()) << testo.mid(std::max<qsizetype>(0, m.capturedStart() - 60), 120).toStdString();
    for (const char* classe : {"[X] I ottima", "[X] II buona", "[X] III media", "[X] IV sufficiente", "[X] V mediocre"})
        EXPECT_FALSE(testo.contains(QString::fromUtf8(classe))) << classe;
    if (::testing::Test::HasFailure()) std::cerr << testo.toStdString() << '\n';
}

// The CO2 emission of a zone heated by an electric heat pump and of one heated by LPG, their
// factors looked up in the fuel table as shipped (codes "8" and "4", as the import does), on
// the certificate read back through LibreOffice. By hand:
//   zone 1 (per m2): EPi 60.00 + EPacs 20.00 = 80 kWh/m2 x 0.433 = 34.64 kg/m2
//   zone 2 (per m3, thousandths 400): EPi = 0.4 x 27000 MJ / 3.6 / 600 m3 = 5.00,
//   EPacs = 2160 MJ / 3.6 / 600 m3 = 1.00; 6 kWh/m3 x 0.237 = 1.422, printed 1,42 kg/m3
TEST_F(StampaAttestatiTest, TheCO2OfAHeatPumpAndOfLpgFromTheFuelTable) {
    if (!test::StrumentiPdf().Pronti()) GTEST_SKIP() << "LibreOffice or poppler not installed";
    const Combustibile pompa = DatiCombustibile(db, CodiceEnergiaElettrica());
    const Combustibile gpl = DatiCombustibile(db, QStringLiteral("4"));
    ASSERT_EQ(gpl.nome, QStringLiteral("GPL"));
    ASSERT_TRUE(pompa.fattoreCO2 && gpl.fattoreCO2);
    ASSERT_EQ(db::EseguiComando(db, db::Istruzione("UPDATE Certificato SET RisCombustibile=?, RisCoeffCO2=?, AcsCoeffCO2=? WHERE IdZona=11",
                                                   {pompa.nome, *pompa.fattoreCO2, *pompa.fattoreCO2}), 1),
              QString());
    ASSERT_EQ(db::EseguiComando(db, db::Istruzione("UPDATE Certificato SET RisCombustibile=?, RisCoeffCO2=?, AcsCoeffCO2=?, "
                                                   "RisQsTot=27000, AcsQwTot=2160, RisPresente=1 WHERE IdZona=12",
                                                   {gpl.nome, *gpl.fattoreCO2, *gpl.fattoreCO2}), 1),
              QString());
    EXPECT_EQ(Link(11, QStringLiteral("CO2")), QStringLiteral("34,64"));
    EXPECT_EQ(Link(12, QStringLiteral("CO2")), QStringLiteral("1,42"));

    const QString documenti = dir.filePath(QStringLiteral("documenti"));
    ASSERT_TRUE(QDir().mkpath(documenti));
    const QString percorso = QDir(documenti).filePath(QStringLiteral("Casa D'Amico - CO2.rtf"));
    ui.scegliFile(percorso);
    StampaAttestati(rtf, c, 1, 2, QLatin1Char('C'));
    ASSERT_TRUE(QFile::exists(percorso)) << ui.messaggi().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(test::ConvertiInPdf({percorso}, documenti), QString());
    const QString testo = test::TestoPdf(test::PdfDi(percorso, documenti)).simplified();
    static const QRegularExpression co2(QStringLiteral("Emissioni di CO2: ?([^ ]+) ?kg/m"));
    QStringList valori;
    for (auto it = co2.globalMatch(testo); it.hasNext();) valori << it.next().captured(1);
    EXPECT_EQ(valori, (QStringList{QStringLiteral("34,64"), QStringLiteral("1,42")})) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Energia Elettrica"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("GPL"))) << testo.toStdString();
}

// A job certified with the earlier fuel table (LPG without a factor, methane's at four
// decimals) and a zone added later on an LPG boiler of its own: at the next opening the fuel
// table is the shipped one, and the zone's certificate prints its CO2 with LPG's factor of the
// certification program's fuel table, 0.237 kg/kWh. By hand, zone 2 (E.1 (1), per m2, 100 m2,
// its own plant):
//   EPi   = 36000 MJ / 3.6 / 100 m2 = 100.00 kWh/m2
//   EPacs =  7200 MJ / 3.6 / 100 m2 =  20.00 kWh/m2
//   CO2   = (100 + 20) x 0.237      =  28.44 kg/m2
TEST_F(StampaAttestatiTest, AZoneAddedToAJobOfTheEarlierFuelTablePrintsItsCO2WithTheShippedFactor) {
    const QString cartella = dir.filePath(QStringLiteral("E03lavoro"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(cartella, job));
    ASSERT_EQ(db::EseguiScript(job, QStringLiteral(
        "UPDATE Calcoli SET EDIFICIO_DESCR='Villa Serena', RENDIMENTI_PER=1;"
        "UPDATE Dati_Comune SET Comune='Torino', Zona_Climatica='E', Gradi_Giorno=2617;"
        "UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)';"
        "INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, VOLUME_LORDO, SUP_EST_LORDA_PR, SUPERF_PIANTA_NETTA) VALUES "
        "  (1, 1, 'Alloggio 1', 'E.1 (1)', 300, 200, 100);"
        "INSERT INTO Rendimenti (ID_ZONA, GEN_SCELTO, GEN_CON_ACS) VALUES (1, 1, 1);"
        "INSERT INTO Caldaia (ID_ZONA, PNF_CA, TIPO_COMBU) VALUES (1, 24000, 3);")),
              QString());
    const QString master = QStringLiteral(BV_STAGE_DIR "/Master/");
    auto apri = [&](db::Database& cert) {
        const EsitoDatabase aperto = ApriDatabaseCertificazione(cert, cartella, master);
        EXPECT_TRUE(aperto.aperto) << aperto.messaggio.toStdString();
        ImportazioneBv410 importazione(dir.path(), master);
        EXPECT_EQ(importazione.Importa(cert, cartella, aperto.nuovo), QString());
    };
    {
        // The certification database as the earlier release left it.
        db::Database cert;
        apri(cert);
        ASSERT_EQ(db::EseguiScript(cert, QStringLiteral(
            "UPDATE Certificato SET RisCoeffCO2=0.2014, AcsCoeffCO2=0.2014 WHERE IdZona=1;"
            "UPDATE Combustibili SET FattoreCO2=NULL, Fonte=NULL WHERE Codice<>'1' AND Codice<>'3';"
            "UPDATE Combustibili SET FattoreCO2=0.2014 WHERE Codice='3';"
            "UPDATE Combustibili SET FattoreCO2=0.2649 WHERE Codice='1';")),
                  QString());
    }
    ASSERT_EQ(db::EseguiScript(job, QStringLiteral(
        "INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, VOLUME_LORDO, SUP_EST_LORDA_PR, SUPERF_PIANTA_NETTA) VALUES "
        "  (2, 2, 'Alloggio 2', 'E.1 (1)', 300, 200, 100);"
        "INSERT INTO Rendimenti (ID_ZONA, GEN_SCELTO, GEN_CON_ACS) VALUES (2, 1, 1);"
        "INSERT INTO Caldaia (ID_ZONA, PNF_CA, TIPO_COMBU) VALUES (2, 18000, 4);")),
              QString());
    db::Database cert;
    apri(cert);
    // The plant's energies as the building program's calculation leaves them for the zone.
    ASSERT_EQ(db::EseguiComando(cert, QStringLiteral("UPDATE Certificato SET RisQsTot=36000, AcsQwTot=7200 WHERE IdZona=2"), 1), QString());

    ContestoStampa k = c;
    k.lavoro = &cert;
    k.nomeLavoro = QStringLiteral("Villa Serena");
    c = k;
    const QString d = QString::fromLatin1(Scrivi(2, 2, QLatin1Char('C')));
    EXPECT_TRUE(d.contains(QStringLiteral("Emissioni di CO2: 28,44 kg/m"))) << d.left(4000).toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("Combustibile: GPL"))) << d.left(4000).toStdString();
    // The zone certified before keeps the factor its row holds: (100 + 20) x 0.2014 = 24.168.
    EXPECT_EQ(db::LeggiValore(cert, QStringLiteral("SELECT RisCoeffCO2 FROM Certificato WHERE IdZona=1")).toDouble(), 0.2014);
}
