// The opaque-structures report of 100 structures with every module, measured against the
// simplest thing doing the same work: a bare loop writing the same text and the same PNG
// pictures to a file, in the same run, interleaved round by round. Prints the medians, their
// ratio and the share of the report's time spent drawing pictures.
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
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

QString leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The job: the layout of data/jobdb, a climate of zone E, 100 structures of three layers.
bool CreaLavoro(db::Database& d, const QString& percorso) {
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
                                         {tipo, i, trasm, QStringLiteral("Struttura n. %1 - città").arg(i), 50 + i % 20}),
                          1);
        const qint64 codice = static_cast<qint64>(db::LeggiNumero(d, QStringLiteral("SELECT MAX(Codice) FROM StrOpache")));
        const struct {
            const char* mat;
            double mm, lambda, mu, rho;
        } strati[3] = {{"e505", 15, 0.7, 10, 1400}, {"e1008", 60.0 + i % 5 * 20, 0.04, 1, 30}, {"e101", 150, 1.9, 100, 2400}};
        for (int s = 0; s < 3; ++s)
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

// The window's drawing, timed, with every picture kept for the bare loop.
class PittoreMisurato : public PittoreReport {
public:
    explicit PittoreMisurato(PittoreReport& p) : m_p(p) {}
    QImage Sezione(long codice, const QString& tipo, QSize d) override { return tieni(m_p.Sezione(codice, tipo, d)); }
    QImage Grafico(const GraficoReport& g, QSize d) override { return tieni(m_p.Grafico(g, d)); }
    std::vector<QImage> immagini;
    double ms = 0;

private:
    QImage tieni(QImage i) {
        immagini.push_back(i);
        return i;
    }
    PittoreReport& m_p;
};

class PittoreCronometrato : public PittoreReport {
public:
    explicit PittoreCronometrato(PittoreMisurato& p) : m_p(p) {}
    QImage Sezione(long c, const QString& t, QSize d) override {
        QElapsedTimer k;
        k.start();
        QImage i = m_p.Sezione(c, t, d);
        m_p.ms += millisecondi(k);
        return i;
    }
    QImage Grafico(const GraficoReport& g, QSize d) override {
        QElapsedTimer k;
        k.start();
        QImage i = m_p.Grafico(g, d);
        m_p.ms += millisecondi(k);
        return i;
    }

private:
    PittoreMisurato& m_p;
};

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
    db::Database lavoro, cfg;
    if (!CreaLavoro(lavoro, temp.filePath(QStringLiteral("Bv410.mdb")))) {
        std::fprintf(stderr, "the job could not be made\n");
        return 1;
    }
    const QString copiaCfg = temp.filePath(QStringLiteral("BvCfg410.dat"));
    QFile::copy(QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), copiaCfg);
    if (db::ApriDatabase(cfg, copiaCfg, true) != 0) {
        std::fprintf(stderr, "the configuration archive could not be opened\n");
        return 1;
    }
    modVTI motore;
    VtiLoadClimaLavoro(lavoro, nullptr, motore);
    ModRtf rtf;
    frmUStpOpac finestra(app, motore, rtf);
    finestra.ctlStrati->ImpostaDatabase(&lavoro);
    SceltaStampaStrutture scelta;
    scelta.Moduli.fill(true);

    std::vector<double> report, nudo, disegno;
    qint64 dimensione = 0;
    int immagini = 0;
    for (int giro = 0; giro < giri; ++giro) {
        PittoreMisurato misurato(finestra);
        PittoreCronometrato pittore(misurato);
        StampaStrutture stampa(motore, lavoro, &pittore);
        QElapsedTimer t;
        t.start();
        if (stampa.RtfPrint(rtf, cfg, QStringLiteral("BV410 - Stampa strutture opache"), scelta) != StampaStrutture::Esito::Stampato) {
            std::fprintf(stderr, "the report was not made\n");
            return 1;
        }
        report.push_back(millisecondi(t));
        disegno.push_back(misurato.ms);
        QFile f(rtf.PercorsoReport);
        f.open(QIODevice::ReadOnly);
        const QByteArray testo = f.readAll();
        f.close();
        dimensione = testo.size();
        // The report's text without its picture groups, prepared outside the measure.
        QByteArray senzaImmagini;
        for (qsizetype i = 0; i < testo.size();) {
            const qsizetype p = testo.indexOf("{\\pict", i);
            if (p < 0) {
                senzaImmagini += testo.mid(i);
                break;
            }
            senzaImmagini += testo.mid(i, p - i);
            i = testo.indexOf('}', p) + 1;
        }
        immagini = static_cast<int>(misurato.immagini.size());

        // The bare loop: the same text and the same pictures as PNG in hexadecimal.
        t.restart();
        QFile uscita(temp.filePath(QStringLiteral("nudo.rtf")));
        uscita.open(QIODevice::WriteOnly | QIODevice::Truncate);
        uscita.write(senzaImmagini);
        for (const QImage& i : misurato.immagini) {
            QByteArray png;
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            i.save(&b, "PNG");
            uscita.write(png.toHex());
        }
        uscita.close();
        nudo.push_back(millisecondi(t));
        ReportKill(rtf);
    }
    const double r = mediana(report), n = mediana(nudo), d = mediana(disegno);
    std::printf("Report of 100 structures, every module: %.1f MB of RTF, %d pictures; %d rounds\n",
                static_cast<double>(dimensione) / 1e6, immagini, giri);
    std::printf("report          %9.1f ms (drawing the pictures %.1f ms, %.0f %%)\n", r, d, r > 0 ? 100.0 * d / r : 0.0);
    std::printf("bare loop       %9.1f ms (same text and PNG pictures written to a file)\n", n);
    std::printf("ratio           %9.2f\n", n > 0 ? r / n : 0.0);
    return 0;
}
