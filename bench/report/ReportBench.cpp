// The opaque-structures report of 100 structures with every module, measured against the same
// report with the pictures' earlier encoding (each drawn at 192 dpi and stored as a full-colour
// PNG every time it is printed), in the same run, interleaved round by round, on two jobs: one
// whose structures repeat 15 kinds, one whose structures all differ. Prints for each the
// medians, their ratio, the sizes and the time spent drawing pictures, and fails unless both
// documents hold the same text and the same pictures at the same printed sizes, at 150 dpi or
// more. A folder given after the rounds receives the documents.
#include "envelope/VtiClimaLavoro.h"
#include "envelope/forms/frmUStpOpac.h"
#include "envelope/modVTI.h"
#include "platform/db/Db.h"
#include "platform/strati/ubvStrati.h"
#include "platform/ui/UiScriptata.h"
#include "report/motore/MotoreReport.h"
#include "report/rtf/modRtfPublic.h"
#include "report/strutture/StampaStrutture.h"
#include "shell/clsBvMain.h"

#include "../common/MisureBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

QString leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The job: the layout of data/jobdb, a climate of zone E, 100 structures of five layers. The
// structures repeat 15 kinds (insulation 60 to 140 mm, inside humidity 50 to 69 %) or, with
// `diverse`, all differ (insulation 60 + i mm, inside humidity 30 + i % 50 %).
bool CreaLavoro(db::Database& d, const QString& percorso, bool diverse) {
    if (db::CreaDatabase(d, percorso) != 0) return false;
    QDir sorgenti(QStringLiteral(BV_SOURCE_DIR "/data/jobdb"));
    for (const QString& f : sorgenti.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (!db::EseguiScript(d, leggi(sorgenti.filePath(f))).isEmpty()) return false;
    if (!db::EseguiScript(d, QStringLiteral(R"sql(
UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5, Norma=2, MAGG_ISOLANTI=100, MAGG_NONISOLANTI=100;
UPDATE Dati_Comune SET Zona_Climatica='E', Vento_Med=4, Vento_Max=6;
UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)';
UPDATE Dati_Climatici SET OTT=14, NOV=8, DIC=3.5, GEN=1.5, FEB=3.5, MAR=8, APR=12, MAG=16.5, GIU=20.5, LUG=23, AGO=22.5, "SET"=18.5 WHERE VARIABILE='Tmed';
UPDATE Dati_Climatici SET OTT=1200, NOV=900, DIC=650, GEN=600, FEB=650, MAR=750, APR=950, MAG=1250, GIU=1550, LUG=1700, AGO=1700, "SET"=1500 WHERE VARIABILE='Pvap';
UPDATE Dati_Climatici SET OTT=8, NOV=5, DIC=4, GEN=5, FEB=8, MAR=12, APR=16, MAG=20, GIU=24, LUG=26, AGO=21, "SET"=14 WHERE VARIABILE='H_000';
)sql"))
             .isEmpty())
        return false;
    db::Transazione t(d);
    for (int i = 1; i <= 100; ++i) {
        const QString tipo = i % 3 == 0 ? QStringLiteral("S") : i % 3 == 1 ? QStringLiteral("M") : QStringLiteral("P");
        const QString trasm = tipo == QLatin1String("P") ? QStringLiteral("U") : QStringLiteral("T");
        db::EseguiComando(d,
                          db::Istruzione(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Descr, TempInterna, "
                                                        "TempEsterna, UmiditaRelAmm, TipoTeURest, ResSupInterna, ResSupEsterna, "
                                                        "AumentoUmid, UmiditaCost, ChkVTI, ChkMassa, QammUtente, TrasmNota, "
                                                        "TipoGround, CodiceM) VALUES (?, ?, ?, ?, 20, -5, 80, 0, 0.25, 0.04, 1, ?, "
                                                        "1, 0, -1, 0, 0, 0)"),
                                         {tipo, i, trasm, QStringLiteral("Struttura n. %1 - città").arg(i),
                                          diverse ? 30 + i % 50 : 50 + i % 20}),
                          1);
        const qint64 codice = static_cast<qint64>(db::LeggiNumero(d, QStringLiteral("SELECT MAX(Codice) FROM StrOpache")));
        const struct {
            const char* mat;
            double mm, lambda, mu, rho;
        } strati[5] = {{"e505", 15, 0.7, 10, 1400},
                       {"e201", 80, 0.36, 7, 800},
                       {"e1008", diverse ? 60.0 + i : 60.0 + i % 5 * 20, 0.04, 1, 30},
                       {"e101", 150, 1.9, 100, 2400},
                       {"e506", 20, 0.9, 20, 1800}};
        for (int s = 0; s < 5; ++s)
            db::EseguiComando(d,
                              db::Istruzione(QStringLiteral("INSERT INTO StrStrati (Codice, Strato, CodMateriale, Descr, Spessore, "
                                                            "Conduttivita, Permeanza50, MassaVol, Maggiorazione, CodFamiglia, "
                                                            "CapacitaTerm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 1)"),
                                             {codice, s + 1, QString::fromLatin1(strati[s].mat), QStringLiteral("Strato %1").arg(s + 1),
                                              strati[s].mm, strati[s].lambda, strati[s].mu, strati[s].rho}),
                              1);
    }
    t.Conferma();
    return true;
}

// The window's drawing, timed.
class PittoreCronometrato : public PittoreReport {
public:
    explicit PittoreCronometrato(PittoreReport& p) : m_p(p) {}
    QImage Sezione(long c, const QString& t, QSize d) override {
        QElapsedTimer k;
        k.start();
        QImage i = m_p.Sezione(c, t, d);
        ms += millisecondi(k);
        ++disegnate;
        return i;
    }
    QImage Grafico(const GraficoReport& g, QSize d) override {
        QElapsedTimer k;
        k.start();
        QImage i = m_p.Grafico(g, d);
        ms += millisecondi(k);
        ++disegnate;
        return i;
    }
    double ms = 0;
    int disegnate = 0;

private:
    PittoreReport& m_p;
};

// What a document holds: its text without the picture data, and each picture's pixels and
// printed size.
struct Contenuto {
    QByteArray testo;     // every picture group replaced by its printed size
    int immagini = 0;
    double dpiMinimo = 0; // the lowest resolution a picture is printed at
};

Contenuto Analizza(const QByteArray& rtf) {
    static const QRegularExpression misure(QStringLiteral(R"(\\picw(\d+)\\pich(\d+)\\picwgoal(\d+)\\pichgoal(\d+))"));
    Contenuto c;
    c.dpiMinimo = 1e9;
    for (qsizetype i = 0; i < rtf.size();) {
        const qsizetype p = rtf.indexOf("{\\pict", i);
        if (p < 0) {
            c.testo += rtf.mid(i);
            break;
        }
        c.testo += rtf.mid(i, p - i);
        const qsizetype fine = rtf.indexOf('}', p) + 1;
        const QRegularExpressionMatch m = misure.match(QString::fromLatin1(rtf.mid(p, 120)));
        if (m.hasMatch()) {
            const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble(), wg = m.captured(3).toDouble(),
                         hg = m.captured(4).toDouble();
            c.dpiMinimo = std::min({c.dpiMinimo, w * 1440 / wg, h * 1440 / hg});
            c.testo += "{pict " + m.captured(3).toLatin1() + "x" + m.captured(4).toLatin1() + "}";
        }
        ++c.immagini;
        i = fine;
    }
    return c;
}

// Every goal met so far.
bool obiettivi = true;

struct Giro {
    double ms = 0, disegno = 0;
    int disegnate = 0, codificate = 0;
    qint64 byte = 0;
    Contenuto contenuto;
    QByteArray rtf;
};

// One report, timed, read back.
bool Stampa(frmUStpOpac& finestra, modVTI& motore, db::Database& lavoro, db::Database& cfg, ModRtf& rtf,
            const SceltaStampaStrutture& scelta, const CodificaImmagini& codifica, Giro& g) {
    PittoreCronometrato pittore(finestra);
    StampaStrutture stampa(motore, lavoro, &pittore);
    stampa.Immagini = codifica;
    QElapsedTimer t;
    t.start();
    if (stampa.RtfPrint(rtf, cfg, QStringLiteral("BV410 - Stampa strutture opache"), scelta) != StampaStrutture::Esito::Stampato)
        return false;
    g.ms = millisecondi(t);
    g.disegno = pittore.ms;
    g.disegnate = pittore.disegnate;
    QFile f(rtf.PercorsoReport);
    f.open(QIODevice::ReadOnly);
    g.rtf = f.readAll();
    f.close();
    g.byte = g.rtf.size();
    g.contenuto = Analizza(g.rtf);
    ReportKill(rtf);
    return true;
}

// One job: the report and the earlier encoding, interleaved; false when a document was not
// made or the two differ.
bool MisuraLavoro(clsBvMain& app, db::Database& cfg, const QString& cartella, bool diverse, int giri, const char* uscita) {
    db::Database lavoro;
    if (!CreaLavoro(lavoro, QDir(cartella).filePath(diverse ? QStringLiteral("Diverse.mdb") : QStringLiteral("Bv410.mdb")),
                    diverse)) {
        std::fprintf(stderr, "the job could not be made\n");
        return false;
    }
    modVTI motore;
    VtiLoadClimaLavoro(lavoro, nullptr, motore);
    ModRtf rtf;
    frmUStpOpac finestra(app, motore, rtf);
    finestra.ctlStrati->ImpostaDatabase(&lavoro);
    SceltaStampaStrutture scelta;
    scelta.Moduli.fill(true);

    // The earlier encoding, kept as the reference: every picture drawn at 192 dpi and stored
    // as a full-colour PNG at the encoder's default compression, each time it is printed.
    CodificaImmagini classica;
    classica.PixelPerTwip = 2.0 / 15.0;
    classica.Codifica = RtfImmagine;
    classica.Riuso = false;
    const CodificaImmagini attuale;

    std::vector<double> tr, tc, dr, dc;
    Giro r, c;
    for (int giro = 0; giro < giri; ++giro) {
        if (!Stampa(finestra, motore, lavoro, cfg, rtf, scelta, attuale, r) ||
            !Stampa(finestra, motore, lavoro, cfg, rtf, scelta, classica, c)) {
            std::fprintf(stderr, "the report was not made\n");
            return false;
        }
        tr.push_back(r.ms);
        dr.push_back(r.disegno);
        tc.push_back(c.ms);
        dc.push_back(c.disegno);
    }
    if (uscita) {
        const QDir d(QString::fromLocal8Bit(uscita));
        d.mkpath(QStringLiteral("."));
        const QString prefisso = diverse ? QStringLiteral("diverse-") : QString();
        for (const auto& [nome, g] : {std::pair{"report.rtf", &r}, std::pair{"report-classico.rtf", &c}}) {
            QFile f(d.filePath(prefisso + QString::fromLatin1(nome)));
            if (f.open(QIODevice::WriteOnly)) f.write(g->rtf);
        }
    }
    // The same document: the same text, the same pictures at the same printed sizes (one byte of
    // one side's text changed when BV_BENCH_ALTERA asks).
    if (bench::Altera(bench::Alterazione::Programma)) bench::AlteraUnByte(r.contenuto.testo);
    if (bench::Altera(bench::Alterazione::Nudo)) bench::AlteraUnByte(c.contenuto.testo);
    const bool stessoTesto = r.contenuto.testo == c.contenuto.testo;
    const double mr = mediana(tr), mc = mediana(tc);
    std::printf("Report of 100 structures %s, every module; %d rounds, interleaved\n",
                diverse ? "that all differ" : "of 15 kinds", giri);
    std::printf("report          %9.1f ms, %6.1f MB of RTF, %d pictures (%d drawn, %.1f ms), printed at %.0f dpi or more\n", mr,
                static_cast<double>(r.byte) / 1e6, r.contenuto.immagini, r.disegnate, mediana(dr), r.contenuto.dpiMinimo);
    std::printf("earlier encoding%9.1f ms, %6.1f MB of RTF, %d pictures (%d drawn, %.1f ms), printed at %.0f dpi or more\n", mc,
                static_cast<double>(c.byte) / 1e6, c.contenuto.immagini, c.disegnate, mediana(dc), c.contenuto.dpiMinimo);
    std::printf("text and picture sizes %s\n", stessoTesto ? "identical" : "DIFFERENT");
    const double rapporto = mc > 0 ? mr / mc : 0.0;
    const bool entro = rapporto <= 0.4 && static_cast<double>(r.byte) <= 22e6;
    obiettivi = obiettivi && entro;
    std::printf("ratio of time    %9.2f (goal <= 0.4) %s\n", rapporto, rapporto <= 0.4 ? "ok" : "MISSED");
    std::printf("ratio of size    %9.2f\n", c.byte > 0 ? static_cast<double>(r.byte) / static_cast<double>(c.byte) : 0.0);
    std::printf("size of report   %9.1f MB (goal <= 22 MB) %s\n", static_cast<double>(r.byte) / 1e6,
                static_cast<double>(r.byte) <= 22e6 ? "ok" : "MISSED");
    std::fflush(stdout);
    return stessoTesto && r.contenuto.immagini == c.contenuto.immagini && r.contenuto.dpiMinimo >= 150;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    QTemporaryDir temp;
    qputenv("BV_TEMP_DIR", temp.path().toUtf8());
    qputenv("BV_CONFIG_DIR", temp.path().toUtf8());
    ui::UiScriptata ui;
    clsBvMain app;
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    db::Database cfg;
    const QString copiaCfg = temp.filePath(QStringLiteral("BvCfg410.dat"));
    QFile::copy(QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), copiaCfg);
    if (db::ApriDatabase(cfg, copiaCfg, true) != 0) {
        std::fprintf(stderr, "the configuration archive could not be opened\n");
        return 1;
    }
    bool ok = true;
    for (const bool diverse : {false, true}) ok = MisuraLavoro(app, cfg, temp.path(), diverse, giri, argc > 2 ? argv[2] : nullptr) && ok;
    return bench::EsitoBench(ok, obiettivi);
}
