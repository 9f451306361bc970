// The harness of the benchmarks that measure a document writer of the report engine against the
// simplest thing doing the same work: a bare loop reading the same templates, in the order the
// document used them (taken from its markers), blanking their placeholders with a byte scan and
// appending them to a file. Both run in the same process, interleaved round by round.
#pragma once

#include "report/rtf/modRtfPublic.h"

#include "MisureBench.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <vector>

namespace bv::bench {

// The template names of a document, in the order of its markers.
inline QStringList SequenzaModelli(const QByteArray& documento) {
    QStringList nomi;
    for (const BloccoReport& b : BlocchiReport(documento)) nomi.append(b.modello);
    return nomi;
}

// The bare loop: every template read from disk, its placeholders replaced by a blank and a fixed
// word, the marker line appended, all written to `uscita`. The writer's own fragments (page
// breaks, the closing brace) carry no template name and are left out. Returns the bytes written.
inline qint64 CicloNudoModelli(const QString& cartella, const QStringList& sequenza, const QString& uscita) {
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

struct ConfrontoCicloNudo {
    double documento = 0;     // the writer's median, ms
    double nudo = 0;          // the bare loop's median, ms
    qint64 byteDocumento = 0; // the last round's document
    qint64 byteNudo = 0;      // the last round's bare loop
    int modelli = 0;          // template appends of the last document
    QByteArray ultimo;        // the last document
    bool riuscito = false;    // false when the writer failed (said on stderr)
};

// `giri` rounds of: the writer (`scrivi`, which leaves its document at `rtf.PercorsoReport`),
// timed; its document read back and released; the bare loop over the document's templates in
// `cartella`, writing `uscitaNudo`, timed.
inline ConfrontoCicloNudo MisuraControCicloNudo(int giri, ModRtf& rtf, const QString& cartella, const QString& uscitaNudo,
                                                const std::function<bool()>& scrivi, const char* cosa) {
    ConfrontoCicloNudo c;
    std::vector<double> tempiDocumento, tempiNudo;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        if (!scrivi()) {
            std::fprintf(stderr, "the %s was not made\n", cosa);
            return c;
        }
        tempiDocumento.push_back(millisecondi(t));
        QFile f(rtf.PercorsoReport);
        c.ultimo = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        c.byteDocumento = c.ultimo.size();
        const QStringList sequenza = SequenzaModelli(c.ultimo);
        c.modelli = static_cast<int>(sequenza.size());
        ReportKill(rtf);

        t.restart();
        c.byteNudo = CicloNudoModelli(cartella, sequenza, uscitaNudo);
        tempiNudo.push_back(millisecondi(t));
    }
    c.documento = mediana(tempiDocumento);
    c.nudo = mediana(tempiNudo);
    c.riuscito = true;
    return c;
}

// The medians and their ratio, the writer's line labelled `etichetta`.
inline void StampaConfronto(const char* etichetta, const ConfrontoCicloNudo& c) {
    std::printf("%-16s%9.1f ms\n", etichetta, c.documento);
    std::printf("bare loop       %9.1f ms (same templates read, placeholders blanked, %.2f MB written)\n", c.nudo,
                static_cast<double>(c.byteNudo) / 1e6);
    std::printf("ratio           %9.2f\n", c.nudo > 0 ? c.documento / c.nudo : 0.0);
}

} // namespace bv::bench
