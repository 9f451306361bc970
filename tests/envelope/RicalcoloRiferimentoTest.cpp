// The whole-job recalculation writes exactly the values it wrote before its speed-up.
//
// The reference file fixtures/ricalcolo_benchmark.txt was written by this test (run with
// BV_SCRIVI_RIFERIMENTO=1) against the code as it was BEFORE the changes for speed (cached
// column catalogue, kept prepared statements, one query for a structure's layers, the
// engine's number handling), which were required not to change any result. It holds, for
// each kind of structure of the benchmark job, the values of its StrOpache row after the
// recalculation to a new outside design temperature, as the stored numbers written with 17
// significant digits; every structure of the job (500) must match its kind's line exactly,
// so a statement kept across structures that returned another structure's rows would show.

#include "../../bench/struttura/LavoroBenchmark.h"

#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiElabora.h"
#include "envelope/modVTI.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "shell/clsBvDoc.h"
#include "metodo/LimitiNazionali.h"
#include "platform/num/Plausibili.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>

using namespace bv;

namespace {

const QString percorsoRiferimento = QStringLiteral(BV_SOURCE_DIR "/tests/envelope/fixtures/ricalcolo_benchmark.txt");

const QStringList campiStruttura{"ChkVTI",  "ChkMassa", "Upotenza", "Uccr",        "Uvti",        "Upot_O", "Uccr_O",
                                 "Uvti_O", "YIE",      "TempEsterna", "ResSupEst_P", "ResSupEst_C"};

QString testo(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("Null");
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QString::number(d, 'g', 17) : v.toString();
}

class RicalcoloRiferimentoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QString errore;
        ASSERT_TRUE(lavorobench::CreaLavoro(dir.path(), 1, errore, &tipoDi)) << errore.toStdString();
        doc.NomeTemp = dir.path();
        ASSERT_TRUE(doc.OpenDB());
        VtiLoadClimaLavoro(*doc.JobConn(), nullptr, motore);
    }
    void TearDown() override {
        doc.ChiudiConnessione();
    }

    QTemporaryDir dir;
    clsBvDoc doc;
    modVTI motore;
    ui::UiScriptata ui;
    std::vector<int> tipoDi;
};

} // namespace

TEST_F(RicalcoloRiferimentoTest, EveryStructureOfTheBenchmarkJobGetsTheReferenceValues) {
    std::optional<float> temperatura = -6.0f;
    ASSERT_TRUE(AggiornaVti(motore, temperatura, *doc.JobConn(), false, false)) << ui.messaggi().join('\n').toStdString();

    const QList<QVariantList> righe =
        db::LeggiRighe(QStringLiteral("SELECT Codice, ") + campiStruttura.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM StrOpache ORDER BY Codice"),
                       *doc.JobConn());
    ASSERT_EQ(righe.size(), campiStruttura.size() + 1);
    ASSERT_EQ(righe[0].size(), static_cast<qsizetype>(tipoDi.size()));
    std::vector<QString> ottenute;
    for (qsizetype r = 0; r < righe[0].size(); ++r) {
        QStringList valori;
        for (qsizetype c = 1; c < righe.size(); ++c) valori << testo(righe[c][r]);
        ottenute.push_back(valori.join(QLatin1Char('|')));
    }
    // The bridges and windows on the outside air follow the new temperature, the others stay.
    const QString esterni =
        QStringLiteral("Ponti_T ") + testo(db::LeggiValore(*doc.JobConn(), "SELECT SUM(Tout) FROM Ponti_T")) +
        QStringLiteral(" Finestre ") + testo(db::LeggiValore(*doc.JobConn(), "SELECT SUM(Tout) FROM Finestre"));

    if (qEnvironmentVariableIsSet("BV_SCRIVI_RIFERIMENTO")) {
        std::map<int, QString> perTipo;
        for (std::size_t i = 0; i < ottenute.size(); ++i) {
            const auto [it, nuovo] = perTipo.emplace(tipoDi[i], ottenute[i]);
            ASSERT_EQ(it->second, ottenute[i]) << "structures of one kind differ: Codice " << i + 1;
            (void)nuovo;
        }
        QFile f(percorsoRiferimento);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream out(&f);
        out << "# Recalculation of the benchmark job (bench/struttura/LavoroBenchmark.h, scale 1) to an outside\n"
               "# design temperature of -6 C, written by RicalcoloRiferimentoTest from the code before the\n"
               "# speed changes. One line per kind of structure: kind|"
            << campiStruttura.join(QLatin1Char('|')) << "\n";
        for (const auto& [tipo, riga] : perTipo) out << tipo << '|' << riga << '\n';
        out << "esterni|" << esterni << '\n';
        GTEST_SKIP() << "reference written to " << percorsoRiferimento.toStdString();
    }

    QFile f(percorsoRiferimento);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << percorsoRiferimento.toStdString();
    std::map<QString, QString> riferimento;
    while (!f.atEnd()) {
        const QString riga = QString::fromUtf8(f.readLine()).trimmed();
        if (riga.isEmpty() || riga.startsWith(QLatin1Char('#'))) continue;
        const qsizetype bar = riga.indexOf(QLatin1Char('|'));
        riferimento[riga.left(bar)] = riga.mid(bar + 1);
    }
    ASSERT_EQ(riferimento.size(), static_cast<std::size_t>(lavorobench::TipiStruttura + 1));
    for (std::size_t i = 0; i < ottenute.size(); ++i)
        EXPECT_EQ(ottenute[i], riferimento[QString::number(tipoDi[i])]) << "Codice " << i + 1 << ", kind " << tipoDi[i];
    EXPECT_EQ(esterni, riferimento[QStringLiteral("esterni")]);
}

namespace {

// The same changes on a job of the benchmark, to reach what the block reads of the
// recalculation must handle: gaps in the codes (one across the first block's end), layers left
// behind by a removed structure, a known transmittance that keeps its layers, a layer whose
// Codice is no whole number, a structure of more layers than any real one.
void RendiIrregolare(db::Database& lavoro) {
    const QString e = db::EseguiScript(
        lavoro,
        QStringLiteral(
            "DELETE FROM StrOpache WHERE Codice IN (100, 101, 102, 256, 257);"
            "DELETE FROM StrStrati WHERE Codice IN (100, 101, 102, 257);"
            "UPDATE StrOpache SET TrasmNota=1, Upot_O=0.5, Uccr_O=0.45, Spessore=300 WHERE Codice=50;"
            "INSERT INTO StrStrati (Codice, Strato, CodMateriale, Spessore, Conduttivita, Permeanza50, MassaVol, "
            "Maggiorazione, CodFamiglia, CapacitaTerm) SELECT 3.5, Strato, CodMateriale, Spessore, Conduttivita, "
            "Permeanza50, MassaVol, Maggiorazione, CodFamiglia, CapacitaTerm FROM StrStrati WHERE Codice=3;"
            "DELETE FROM StrStrati WHERE Codice=60;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 101) "
            "INSERT INTO StrStrati (Codice, Strato, CodMateriale, Spessore, Conduttivita, Permeanza50, MassaVol, "
            "Maggiorazione, CodFamiglia, CapacitaTerm) SELECT 60, i, 'e1', 10, 0.5, 10, 1000, 0, 1, 1 FROM n;"));
    ASSERT_TRUE(e.isEmpty()) << e.toStdString();
}

// Every field of every structure, by Codice, as text (numbers with 17 significant digits).
std::map<long, QStringList> Strutture(db::Database& lavoro) {
    std::map<long, QStringList> righe;
    const QList<QVariantList> colonne = db::LeggiRighe(QStringLiteral("SELECT * FROM StrOpache ORDER BY Codice"), lavoro);
    if (colonne.isEmpty()) return righe;
    for (qsizetype r = 0; r < colonne[0].size(); ++r) {
        QStringList valori;
        for (const QVariantList& c : colonne) valori << testo(c[r]);
        righe[static_cast<long>(colonne[0][r].toLongLong())] = valori;
    }
    return righe;
}

} // namespace

// The recalculation of the whole job reads its structures in blocks and their layers in one
// query per block; each structure computed and written on its own (VtiElaboraStruttura, which
// reads its own row and layers) must get the same stored values, on a job whose codes and
// layers are not regular.
TEST_F(RicalcoloRiferimentoTest, TheWholeJobStoresWhatEachStructureComputedAloneStores) {
    QTemporaryDir dirSingole;
    ASSERT_TRUE(dirSingole.isValid());
    QString errore;
    ASSERT_TRUE(lavorobench::CreaLavoro(dirSingole.path(), 1, errore)) << errore.toStdString();
    clsBvDoc singole;
    singole.NomeTemp = dirSingole.path();
    ASSERT_TRUE(singole.OpenDB());
    db::Database& uno = *singole.JobConn();
    db::Database& tutto = *doc.JobConn();
    RendiIrregolare(tutto);
    RendiIrregolare(uno);

    std::optional<float> temperatura = -6.0f;
    ASSERT_TRUE(AggiornaVti(motore, temperatura, tutto, false, false)) << ui.messaggi().join('\n').toStdString();

    // One by one: the structures toward the outside air take the new temperature first, as the
    // recalculation gives it to them; the walls toward the ground wait for their floors.
    ASSERT_TRUE(db::EseguiScript(uno, QStringLiteral("UPDATE StrOpache SET TempEsterna=-6 WHERE TipoTrasm IN ('E','T')"))
                    .isEmpty());
    DatiLavoroVti dl = LeggiDatiLavoroVti(uno);
    dl.Temp_Out_Adottata = -6.0;
    dl.MuriSuoloDopo = true;
    AvvisiRicalcolo avvisi;
    const std::map<long, QStringList> prima = Strutture(uno);
    for (const auto& [codice, riga] : prima) {
        const EsitoVtiElabora e = VtiElaboraStruttura(motore, true, uno, codice, dl, dl.Norma, &avvisi);
        ASSERT_TRUE(e.Esiste && e.Errore.isEmpty()) << "Codice " << codice << ": " << e.Errore.toStdString();
    }
    // The structure of too many layers is not computed, and said so.
    EXPECT_TRUE(avvisi.MotiviNonCalcolate.join(' ').contains(TestoTroppiStrati()))
        << avvisi.MotiviNonCalcolate.join(' ').toStdString();

    const std::map<long, QStringList> attese = Strutture(uno);
    const std::map<long, QStringList> ottenute = Strutture(tutto);
    ASSERT_EQ(ottenute.size(), attese.size());
    ASSERT_EQ(ottenute.size(), std::size_t{495});
    QStringList nomi;
    for (const QVariant& v :
         db::LeggiRighe(QStringLiteral("SELECT name FROM pragma_table_info('StrOpache') ORDER BY cid"), tutto).value(0))
        nomi << v.toString();
    ASSERT_EQ(nomi.size(), ottenute.begin()->second.size());
    for (const auto& [codice, valori] : ottenute) {
        const QStringList& attesi = attese.at(codice);
        const bool muroSuolo = valori[nomi.indexOf(QStringLiteral("TipoStr"))].toUpper() == QLatin1String("M") &&
                               valori[nomi.indexOf(QStringLiteral("TipoTrasm"))].toUpper() == QLatin1String("G");
        for (qsizetype c = 0; c < nomi.size(); ++c) {
            // A ground wall's effective values come from the ground pass of the recalculation.
            if (muroSuolo && (nomi[c] == QLatin1String("Upotenza") || nomi[c] == QLatin1String("Uccr") ||
                              nomi[c] == QLatin1String("Uvti")))
                continue;
            EXPECT_EQ(valori[c], attesi[c]) << "Codice " << codice << ", " << nomi[c].toStdString();
        }
    }
    singole.ChiudiConnessione();
}
