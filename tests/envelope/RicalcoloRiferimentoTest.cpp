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
#include "limiti/LimitiNazionali.h"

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
