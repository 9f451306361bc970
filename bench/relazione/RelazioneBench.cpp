// The national technical report of the verification job grown to 20 zones with their own
// plants, measured against the simplest thing doing the same work: a bare loop reading the
// same templates, in the order the report used them, blanking their placeholders with a
// byte scan and appending them to a file. Both run in the same process, interleaved round by
// round; the medians and their ratio are printed.
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"

#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

QStringList Sequenza(const QByteArray& documento) {
    QStringList nomi;
    static const QRegularExpression marcatore(QStringLiteral("\\{\\\\\\*\\\\BvRptName ([^}]*)\\}"));
    auto it = marcatore.globalMatch(QString::fromLatin1(documento));
    while (it.hasNext()) nomi.append(it.next().captured(1));
    return nomi;
}

// The bare loop: every template read from disk, its placeholders replaced by a blank and a
// fixed word, the marker line appended, all written to one file.
qint64 CicloNudo(const QString& cartella, const QStringList& sequenza, const QString& uscita) {
    QFile out(uscita);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    for (const QString& nome : sequenza) {
        QFile f(QDir(cartella).filePath(nome + QStringLiteral(".rpt")));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray t = f.readAll();
        QByteArray r;
        r.reserve(t.size());
        qsizetype i = 0;
        for (;;) {
            const qsizetype a = t.indexOf("\\'ab", i);
            const qsizetype b = a < 0 ? -1 : t.indexOf("\\'bb", a + 4);
            if (b < 0) break;
            r.append(t.constData() + i, a - i).append(" valore");
            i = b + 4;
        }
        r.append(t.constData() + i, t.size() - i);
        out.write(r + "\r\n{\\*\\BvRptName " + nome.toLatin1() + "}\r\n\r\n");
    }
    return out.size();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication qapp(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    test::ProgrammaProva p({.lavoro = test::Lavoro::Aperto});
    if (!p.Pronto() || !test::ScriviLavoroVerifiche(p.Job()).isEmpty() || !test::VarianteZoneCopia(p.Job(), 20).isEmpty()) {
        std::fprintf(stderr, "the job could not be made: %s\n", qPrintable(p.Errore()));
        return 1;
    }
    p.Esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=50"));
    ModRtf rtf;
    SessioneRelazione s(p.app, rtf);
    s.Carica();
    const QString cartella = QDir(p.app.PathArchBV).filePath(CartellaRptRT());
    const QString nudo = p.dir.filePath(QStringLiteral("nudo.rtf"));

    std::vector<double> tempiReport, tempiNudo;
    qint64 byteReport = 0, byteNudo = 0;
    int modelli = 0;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        if (!ScriviRelazione311(s, cartella)) {
            std::fprintf(stderr, "the report was not made\n");
            return 1;
        }
        tempiReport.push_back(millisecondi(t));
        QFile f(rtf.PercorsoReport);
        const QByteArray documento = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        byteReport = documento.size();
        const QStringList sequenza = Sequenza(documento);
        modelli = static_cast<int>(sequenza.size());
        ReportKill(rtf);

        t.restart();
        byteNudo = CicloNudo(cartella, sequenza, nudo);
        tempiNudo.push_back(millisecondi(t));
    }
    const double r = mediana(tempiReport), n = mediana(tempiNudo);
    std::printf("National report, 20 zones with their own plants: %d template appends, %.2f MB of RTF; %d rounds\n", modelli,
                static_cast<double>(byteReport) / 1e6, giri);
    std::printf("report          %9.1f ms\n", r);
    std::printf("bare loop       %9.1f ms (same templates read, placeholders blanked, %.2f MB written)\n", n,
                static_cast<double>(byteNudo) / 1e6);
    std::printf("ratio           %9.2f\n", n > 0 ? r / n : 0.0);
    return 0;
}
