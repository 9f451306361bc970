// The national report of a public building under DPR 59/09, read back through LibreOffice as
// the engineer who signs it reads it, beside page 7 and the list of the national checks: the
// EP limit each of them prints is the one its verdict judges; the mass check of a wall whose
// periodic transmittance decides it alone is decided on every one of them; an intervention
// nobody chose prints "n.d."; the Lombardia DGR 8/8745 and Emilia-Romagna DGR 1362/10 reports
// of the same building print a limit and the verdict judged on it; every report says the
// building is public, as its limits do. Every value against the hand calculation written here.
#include "common/LavoroVerifiche.h"
#include "common/LetturaPdf.h"
#include "common/ProgrammaProva.h"
#include "report/forms/frmChPag7.h"
#include "report/relazione/RelazioneEmilia.h"
#include "report/relazione/RelazioneLombardia.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/modRtfPublic.h"
#include "verify/VerificheNazionali.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace bv;
using namespace bv::test;

namespace {

// One zone (zone 1 of the verification job, zone 2 removed): E.1 (1), 200 m2 of floor,
// 1000 m3 gross, 625 m2 dispersing (S/V 0.625), climate zone E at 2617 degree days, DPR 59/09
// with the limits of 2010, QSTOT_CCR 54000 MJ, a public building; no intervention chosen
// (DL192Appl 0: the checks of a new building, the global limit of the calculation).
//
//   EPi = 54000 / 3.6 / 200 = 75.00 kWh/m2.
//   Limit per m2 of 2010, t = (2617 - 2100) / 900 = 0.574444: at S/V 0.2 34 + 12.8 t = 41.3529,
//   at 0.9 88 + 28 t = 104.0844; at 0.625, s = 0.425 / 0.7 = 0.607143: 41.3529 + s x 62.7316 =
//   79.4399. Public building: 79.4399 x 0.9 = 71.4959. 75.00 is not below it: "Negativa".
//   Without the public reduction 79.44 would pass: the page that prints 71,5 must not.
constexpr double kEPi = 75.0;
constexpr double kLimite = 79.4399 * 0.9;

// The wall M1, of known transmittance, with its periodic transmittance typed (0.05) and no
// mass: 0.05 < 0.12 meets the requirement alone ("Positiva"). The roof S1 with no mass and
// YIE 0.25: not below 0.20, "Negativa".
struct StrutturaMassa {
    const char* codice;
    const char* descrizione;
    double yie;
    const char* riga;  // the row of the report's mass table, as read
};
const StrutturaMassa kStrutture[] = {
    {"M1", "Parete esterna in laterizio", 0.05, "M1 Parete esterna in laterizio n.d. 230 0,050 0,120 Positiva"},
    {"S1", "Copertura", 0.25, "S1 Copertura n.d. - 0,250 0,200 Negativa"},
};

QString PreparaPubblico(db::Database& job) {
    QString e = ScriviLavoroVerifiche(job);
    for (const char* sql :
         {"UPDATE Calcoli SET Norma=3, EnergiaAmm=2, EdPubblico=1, RENDIMENTI_PER=1",
          "UPDATE Dati_Comune SET Zona_Climatica='E', Gradi_Giorno=2617",
          "DELETE FROM Rendimenti WHERE ID_ZONA=2", "DELETE FROM Zone WHERE ID_ZONA=2",
          "UPDATE Zone SET SUPERF_PIANTA_NETTA=200, VOLUME_LORDO=1000, SUP_EST_LORDA_PR=625 WHERE ID_ZONA=1",
          "UPDATE Rendimenti SET QSTOT_CCR=54000, DL192Appl=0, DL192Abil=0 WHERE ID_ZONA=1",
          "UPDATE StrOpache SET TrasmNota=1, MassaAreica=NULL, MassaNoInt=NULL WHERE (TipoStr='M' OR TipoStr='S') AND NumStr=1"}) {
        if (!e.isEmpty()) return e;
        e = VarianteLavoro(job, QString::fromLatin1(sql));
    }
    for (const StrutturaMassa& s : kStrutture) {
        if (!e.isEmpty()) return e;
        e = VarianteLavoro(job, QStringLiteral("UPDATE StrOpache SET YIE=? WHERE TipoStr || NumStr=?"),
                           {s.yie, QString::fromLatin1(s.codice)});
    }
    return e;
}

// The public-building line of the general information, as read: the job is a public building
// (its flag reduces the limits) while the box of page 1 stored with the report was never
// ticked; the page says what its limits used.
bool DichiaraPubblico(const QString& testo) {
    static const QRegularExpression r(QStringLiteral(
        "Edificio di propriet\u00e0 pubblica o adibito ad uso pubblico:\\s*\\[\\s*X\\s*\\]\\s*s\u00ec\\s*\\[\\s*\\]\\s*no"));
    return r.match(testo).hasMatch();
}

} // namespace

class RelazioneVerdettiQTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        p = std::make_unique<ProgrammaProva>(OpzioniProva{.lavoro = Lavoro::Aperto});
        QVERIFY2(p->Pronto(), qPrintable(p->Errore()));
        QCOMPARE(PreparaPubblico(p->Job()), QString());
        // The job's general data read again after the job was written.
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET EdPubblico=1, EDIFICIO_DESCR='Scuola media Via Roma'")), QString());
        p->app.AutoOpenWord = QStringLiteral("N");
        s = std::make_unique<SessioneRelazione>(p->app, rtf);
        s->Carica();
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE RT_Generale SET A8_Edificio_pubblico=0")), QString());
    }
    void cleanup() {
        ReportKill(rtf);
        s.reset();
        p.reset();
    }

    // Page 7, the list of the national checks and the report: each prints the reduced limit
    // and judges the index on it, and all agree on the mass check.
    void EveryViewPrintsTheLimitItJudges() {
        if (!StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler not installed");

        // Page 7.
        frmChPag7 f(*s, nullptr);
        f.ShowZona(1);
        QCOMPARE(f.txtForm(CampiPagina7::EPProgetto)->text(), QStringLiteral("75,00"));
        QCOMPARE(f.txtForm(CampiPagina7::LimiteEP)->text(), QStringLiteral("71,50"));
        QCOMPARE(f.txtSem(RigaEP)->text(), QStringLiteral("Negativa"));
        QCOMPARE(f.Risultati().esiti[RigaMassa], Esito::Negativa);  // the roof fails, the wall passes

        // The list of the national checks.
        const VerificheZona lista = VerificheNazionali(1, p->Job(), nullptr, risultati::LeggiLavoroCalcolato(p->Job()));
        const RigaVerificaNaz& ep = lista.Riga(VerificaNaz::IndiceEP);
        QVERIFY(ep.richiesta);
        QVERIFY(ep.calcolato && std::abs(*ep.calcolato - kEPi) < 0.005);
        QVERIFY2(ep.ammissibile && std::abs(*ep.ammissibile - kLimite) < 0.005,
                 qPrintable(QString::number(ep.ammissibile.value_or(-1))));
        QCOMPARE(ep.esito, Esito::Negativa);
        QCOMPARE(lista.Riga(VerificaNaz::Massa).componente, QStringLiteral("S1"));

        // The report, as read.
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        p->ui.scegliFile(cartella.filePath(QStringLiteral("Relazione")));
        QCOMPARE(RtfRelaz_311(*s), QString());
        const QString documento = cartella.filePath(QStringLiteral("Relazione.rtf"));
        QVERIFY2(QFile::exists(documento), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
        QCOMPARE(ConvertiInPdf({documento}, cartella.path()), QString());
        const QString testo =
            TestoPdf(PdfDi(documento, cartella.path())).replace(QChar(0x2019), QLatin1Char('\''));
        if (qEnvironmentVariableIsSet("BV_TESTO_RELAZIONE")) {
            QFile copia(qEnvironmentVariable("BV_TESTO_RELAZIONE"));
            if (copia.open(QIODevice::WriteOnly)) copia.write(testo.toUtf8());
            QFile::copy(PdfDi(documento, cartella.path()), qEnvironmentVariable("BV_TESTO_RELAZIONE") + QStringLiteral(".pdf"));
        }
        QStringList attesi{
            // The building the job describes, as page 1 shows it; nobody chose the
            // intervention: not available, never "new building".
            QStringLiteral("Progetto per la realizzazione di: Scuola media Via Roma"),
            QStringLiteral("Tipo di intervento: n.d."),
            QStringLiteral("Valore di progetto EPi: 75,00 kWh/(m\u00b2anno)"),
            QStringLiteral("Valore limite EPi,lim: 71,50 kWh/(m\u00b2anno)"),
            QStringLiteral("Verifica: Negativa"),
        };
        for (const QString& a : attesi) QVERIFY2(testo.contains(a), qPrintable(a + QStringLiteral(" missing in\n") + testo));
        QVERIFY(!testo.contains(QStringLiteral("Edificio di nuova costruzione")));
        QVERIFY2(DichiaraPubblico(testo), qPrintable(testo.left(3000)));
        // The rows of the mass table, cell after cell.
        const QStringList righe = RigheImpaginatePdf(PdfDi(documento, cartella.path()));
        for (const StrutturaMassa& st : kStrutture)
            QVERIFY2(righe.contains(QString::fromUtf8(st.riga)), qPrintable(QString::fromUtf8(st.riga) + QStringLiteral(" missing in\n") +
                                                                            righe.join(QLatin1Char('\n'))));
    }

    // The reports of the regional rules on the same public building, read back: each prints
    // a limit and the verdict judged on it.
    void RegionalReportsPrintTheLimitTheyJudge_data() {
        QTest::addColumn<int>("norma");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("attesi");
        QTest::addColumn<QStringList>("esclusi");
        // DGR 8/8745: the index is the one typed in the results editor (75 typed, as the
        // calculation gives), the limit the regional one at the zone's S/V, 2617 GG, with no
        // public-building reduction in these rules: 79.4399, printed with two decimals; 75 is below it.
        // The section's lines and the row of the summary of the checks.
        QTest::newRow("Lombardia DGR 8/8745")
            << 4 << QStringLiteral("UPDATE Rendimenti SET NL_EPh=75, NL_EtaGs=85 WHERE ID_ZONA=1")
            << QStringList{QStringLiteral("Valore di progetto EPH: 75,00 kWh/(m\u00b2anno) Valore limite EPH,lim: 79,44 "
                                          "kWh/(m\u00b2anno) Verifica: Positiva"),
                           // the summary row: its title wraps or not with the page's fonts
                           QStringLiteral("Prestazione energetica per la climatizzazione|75,00 79,44 Positiva")}
            << QStringList{QStringLiteral("EPH,lim: 71,50")};
        // DGR 1362/10: the index of the calculation, 75.00; the heating limit of the public
        // building 79.4399 x 0.9 = 71.4959, printed 71,50 (S/V below 0.7: the limit at
        // S/V capped at 0.7 is the same); 75 is not below it. The row of the heating check
        // required for the zone; never the unreduced limit beside the index.
        QTest::newRow("Emilia-Romagna DGR 1362/10")
            << 6 << QString() << QStringList{QStringLiteral("Prestazione energetica per riscaldamento|75,00 71,50 Negativa")}
            << QStringList{QStringLiteral("79,44"), QStringLiteral("71,50 Positiva")};
    }
    void RegionalReportsPrintTheLimitTheyJudge() {
        if (!StrumentiPdf().Pronti()) QSKIP("LibreOffice or poppler not installed");
        QFETCH(int, norma);
        QFETCH(QStringList, attesi);
        QFETCH(QString, sql);
        QFETCH(QStringList, esclusi);
        if (!sql.isEmpty()) QCOMPARE(p->Esegui(sql), QString());
        QCOMPARE(p->Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(norma)), QString());
        s->Carica();
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        p->ui.scegliFile(cartella.filePath(QStringLiteral("Relazione")));
        QCOMPARE(norma == 4 ? RtfRelaz_Lomb(*s) : RtfRelaz_EmRom(*s), QString());
        const QString documento = cartella.filePath(QStringLiteral("Relazione.rtf"));
        QVERIFY2(QFile::exists(documento), qPrintable(p->ui.messaggi().join(QLatin1Char('\n'))));
        QCOMPARE(ConvertiInPdf({documento}, cartella.path()), QString());
        const QString testo =
            TestoPdf(PdfDi(documento, cartella.path())).replace(QChar(0x2019), QLatin1Char('\''));
        const QStringList righe = RigheImpaginatePdf(PdfDi(documento, cartella.path()));
        if (qEnvironmentVariableIsSet("BV_TESTO_RELAZIONE")) {
            QFile copia(qEnvironmentVariable("BV_TESTO_RELAZIONE") + QString::number(norma));
            if (copia.open(QIODevice::WriteOnly)) copia.write((testo + QStringLiteral("\n=====\n") + righe.join(QLatin1Char('\n'))).toUtf8());
        }
        // A line of text, or a row of a table given as "its title's start|its last cells".
        const auto presente = [&](const QString& a) {
            if (!a.contains(QLatin1Char('|'))) return testo.contains(a);
            const QString inizio = a.section(QLatin1Char('|'), 0, 0);
            const QString fine = a.section(QLatin1Char('|'), 1);
            return std::any_of(righe.begin(), righe.end(),
                               [&](const QString& r) { return r.startsWith(inizio) && r.endsWith(fine); });
        };
        for (const QString& a : attesi)
            QVERIFY2(presente(a), qPrintable(a + QStringLiteral(" missing in\n") + righe.join(QLatin1Char('\n'))));
        for (const QString& e : esclusi) QVERIFY2(!testo.contains(e), qPrintable(e));
        QVERIFY2(DichiaraPubblico(testo), qPrintable(testo.left(3000)));
    }

private:
    std::unique_ptr<ProgrammaProva> p;
    ModRtf rtf;
    std::unique_ptr<SessioneRelazione> s;
};

QTEST_MAIN(RelazioneVerdettiQTest)
#include "RelazioneVerdettiQTest.moc"
