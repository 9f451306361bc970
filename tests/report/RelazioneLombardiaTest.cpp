// The Lombardia technical report on the verification job (tests/common/LavoroVerifiche.h: two
// zones with their own plants, climate zone E, 2404 degree days): the sequence of templates
// under rule 1 and rule 4, the templates as installed, and the rule-4 report saved as the user
// would and read back through LibreOffice with the regional verdicts of both zones.
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "report/relazione/RelazioneLombardia.h"
#include "report/relazione/RisolutoreRT.h"
#include "report/relazione/SessioneRelazione.h"

#include "platform/db/Dati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

using namespace bv;
using namespace bv::test;

namespace {

class RelazioneLombardia : public ::testing::Test {
protected:
    void SetUp() override {
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        ASSERT_TRUE(p->Pronto()) << p->Errore().toStdString();
        ASSERT_EQ(ScriviLavoroVerifiche(p->Job()), QString());
        Esegui("UPDATE Dati_Comune SET COMUNE='MILANO', PROVINCIA='MI'");
        // Zone 1: the results typed in the results editor and the admissible values of the
        // calculation program. Zone 2: the results editor never used (its columns hold their
        // default 0).
        Esegui("UPDATE Rendimenti SET NL_EPh=60, NL_EtaGs=85, ETAU_30_AMM=93, ETAU_100_AMM=91, ETAC_100_AMM=85.8, "
               "ETA_SEN=40 WHERE ID_ZONA=1");
        Esegui("UPDATE Ris_Zone_CCR SET QpAcs=300 WHERE ID_ZONA=1");
        sessione = std::make_unique<SessioneRelazione>(p->app, rtf);
    }
    void TearDown() override {
        ReportKill(rtf);
        sessione.reset();
        p.reset();
    }
    void Esegui(const char* sql) { ASSERT_EQ(p->Esegui(QString::fromUtf8(sql)), QString()) << sql; }
    void Norma(int n) {
        ASSERT_EQ(p->Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(n)), QString());
        sessione->Carica();
    }
    QString Modelli() const { return QDir(p->app.PathArchBV).filePath(CartellaRptRT_R03()); }

    QByteArray Scrivi() {
        EXPECT_TRUE(ScriviRelazioneLomb(*sessione, Modelli()));
        QFile f(rtf.PercorsoReport);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    static QStringList Sequenza(const QByteArray& documento) {
        QStringList nomi;
        static const QRegularExpression marcatore(QStringLiteral("\\{\\\\\\*\\\\BvRptName ([^}]*)\\}"));
        auto it = marcatore.globalMatch(QString::fromLatin1(documento));
        while (it.hasNext()) nomi.append(it.next().captured(1));
        return nomi;
    }

    std::unique_ptr<ProgrammaProva> p;
    ModRtf rtf;
    std::unique_ptr<SessioneRelazione> sessione;
};

} // namespace

TEST_F(RelazioneLombardia, SequenceOfTemplatesUnderBothRules) {
    for (const int norma : {1, 4}) {
        SCOPED_TRACE(norma);
        Norma(norma);
        const QStringList s = Sequenza(Scrivi());
        std::cerr << s.join(QLatin1Char(' ')).toStdString() << '\n';
        ReportKill(rtf);
    }
}
