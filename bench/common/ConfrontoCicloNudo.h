// The harness of the benchmarks that measure a document writer of the report engine against the
// simplest thing doing the same work. A first document, made outside the clock, gives what the
// bare loop needs: the statements the writer ran on the job (recorded on its connection, with
// their bound values) and, for each append, its template and the values that filled the
// template's placeholders (taken from the document by matching the template's text around
// them). The bare loop then, round by round: runs the same statements through raw SQLite (one
// connection opened as the program opens its own, one read transaction, every column fetched),
// reads each template the document uses once, fills the placeholders with the same values and
// writes the appends, each with its marker, to one file, each append written through to the file
// when it is made, as the engine writes its own. Its file must be the document, byte for
// byte, every round: a difference ends the run with a failure. Both run in the same process,
// interleaved round by round.
#pragma once

#include "report/rtf/modRtfPublic.h"

#include "IstruzioniRegistrate.h"
#include "MisureBench.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <vector>

namespace bv::bench {

// One append of a document: its template (empty for the writer's own fragments: a page break,
// the closing brace, a table written by the writer, which the bare loop writes as they are) and
// the values of the template's placeholders, in order, or the text itself.
struct AppendNudo {
    QString modello;
    QByteArray marcatore;             // the marker's name as written
    std::vector<QByteArray> valori;   // with a template
    QByteArray testo;                 // without one
};

// The pieces of a template around its placeholders («name», written \'ab name \'bb).
inline std::vector<QByteArray> PezziModello(const QByteArray& t) {
    std::vector<QByteArray> pezzi;
    qsizetype i = 0;
    for (;;) {
        const qsizetype a = t.indexOf("\\'ab", i);
        const qsizetype b = a < 0 ? -1 : t.indexOf("\\'bb", a + 4);
        if (b < 0) break;
        pezzi.push_back(t.mid(i, a - i));
        i = b + 4;
    }
    pezzi.push_back(t.mid(i));
    return pezzi;
}

// The values of an append made from a template: the text between the template's pieces. False
// when the append is not the template filled in.
inline bool ValoriDaTesto(const std::vector<QByteArray>& pezzi, const QByteArray& testo, std::vector<QByteArray>& valori) {
    valori.clear();
    if (!testo.startsWith(pezzi.front())) return false;
    qsizetype i = pezzi.front().size();
    for (std::size_t k = 1; k < pezzi.size(); ++k) {
        const bool ultimo = k + 1 == pezzi.size();
        const qsizetype j = ultimo ? testo.size() - pezzi[k].size() : testo.indexOf(pezzi[k], i);
        if (j < i || (ultimo && !testo.endsWith(pezzi[k]))) return false;
        valori.push_back(testo.mid(i, j - i));
        i = j + pezzi[k].size();
    }
    return i == testo.size();
}

// The appends of a document (text, marker) as the engine writes them: the text, CR LF, the
// marker, CR LF CR LF.
inline bool AppendDocumento(const QByteArray& d, std::vector<std::pair<QByteArray, QByteArray>>& appends, QByteArray& resto) {
    static const QByteArray apre = "\r\n{\\*\\BvRptName ";
    qsizetype i = 0;
    for (;;) {
        const qsizetype a = d.indexOf(apre, i);
        if (a < 0) break;
        const qsizetype b = d.indexOf("}\r\n\r\n", a + apre.size());
        if (b < 0) return false;
        appends.emplace_back(d.mid(i, a - i), d.mid(a + apre.size(), b - a - apre.size()));
        i = b + 5;
    }
    resto = d.mid(i);
    return true;
}

// What the bare loop repeats, from the first document: the appends with their values.
struct DocumentoNudo {
    std::vector<AppendNudo> append;
    QByteArray resto;          // what follows the last append
    QStringList modelli;       // the templates used, each once
    int conValori = 0;         // appends made from a template
    bool Prepara(const QByteArray& documento, const QString& cartella) {
        std::vector<std::pair<QByteArray, QByteArray>> grezzi;
        if (!AppendDocumento(documento, grezzi, resto)) return false;
        QHash<QString, std::vector<QByteArray>> pezzi;
        for (const auto& [testo, marcatore] : grezzi) {
            AppendNudo a;
            a.marcatore = marcatore;
            const QString nome = QString::fromLatin1(marcatore);
            if (!pezzi.contains(nome)) {
                QFile f(QDir(cartella).filePath(nome + QStringLiteral(".rpt")));
                pezzi.insert(nome, f.open(QIODevice::ReadOnly) ? PezziModello(f.readAll()) : std::vector<QByteArray>());
            }
            const std::vector<QByteArray>& p = pezzi[nome];
            if (!p.empty() && ValoriDaTesto(p, testo, a.valori)) {
                a.modello = nome;
                if (!modelli.contains(nome)) modelli.append(nome);
                ++conValori;
            } else {
                a.valori.clear();
                a.testo = testo;
            }
            append.push_back(std::move(a));
        }
        return true;
    }
};

// The bare loop: the statements run again, each template read once, the appends written.
// Returns false on a failure (said on stderr).
inline bool CicloNudoDocumento(const DocumentoNudo& d, const QString& cartella, const QString& lavoro,
                               const QStringList& istruzioni, const QString& uscita, long long& righe) {
    righe = EseguiStesseIstruzioni(lavoro, istruzioni);
    if (righe < 0) return false;
    QHash<QString, std::vector<QByteArray>> pezzi;
    for (const QString& nome : d.modelli) {
        QFile f(QDir(cartella).filePath(nome + QStringLiteral(".rpt")));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "bare loop: template %s not read\n", qPrintable(nome));
            return false;
        }
        pezzi.insert(nome, PezziModello(f.readAll()));
    }
    FILE* out = std::fopen(QFile::encodeName(uscita).constData(), "wb");
    if (!out) return false;
    QByteArray blocco;
    for (const AppendNudo& a : d.append) {
        blocco.clear();
        if (a.modello.isEmpty()) {
            blocco += a.testo;
        } else {
            const std::vector<QByteArray>& p = pezzi[a.modello];
            if (p.size() != a.valori.size() + 1) {
                std::fclose(out);
                std::fprintf(stderr, "bare loop: template %s changed\n", qPrintable(a.modello));
                return false;
            }
            blocco += p[0];
            for (std::size_t k = 0; k < a.valori.size(); ++k) blocco.append(a.valori[k]).append(p[k + 1]);
        }
        blocco.append("\r\n{\\*\\BvRptName ").append(a.marcatore).append("}\r\n\r\n");
        // Each append reaches the file when it is made, as the engine's do (a full disk is told
        // at the append that met it).
        if (std::fwrite(blocco.constData(), 1, static_cast<size_t>(blocco.size()), out) != static_cast<size_t>(blocco.size()) ||
            std::fflush(out) != 0) {
            std::fclose(out);
            std::fprintf(stderr, "bare loop: the file could not be written\n");
            return false;
        }
    }
    std::fwrite(d.resto.constData(), 1, static_cast<size_t>(d.resto.size()), out);
    return std::fclose(out) == 0;
}

// A value of the bare loop's first template append changed (a character added).
inline void AlteraValore(DocumentoNudo& d) {
    for (AppendNudo& a : d.append)
        if (!a.valori.empty()) {
            a.valori.front().append('1');
            return;
        }
    if (!d.append.empty()) d.append.front().testo.append('1');
}

struct ConfrontoCicloNudo {
    double documento = 0;     // the writer's median, ms
    double nudo = 0;          // the bare loop's median, ms
    qint64 byteDocumento = 0; // the last round's document
    qint64 byteNudo = 0;      // the last round's bare loop
    int modelli = 0;          // appends of the last document
    int conValori = 0;        // of them, made from a template
    int istruzioni = 0;       // statements the writer ran on the job
    QByteArray ultimo;        // the last document
    bool riuscito = false;    // false when the writer failed or the two differ (said on stderr)
};

// One document made outside the clock (its statements on `lavoro` recorded), then `giri` rounds
// of: the writer (`scrivi`, which leaves its document at `rtf.PercorsoReport`), timed; its
// document read back and released; the bare loop, writing `uscitaNudo`, timed; the two files
// compared byte for byte. BV_BENCH_ALTERA changes one value of one side in the last round.
inline ConfrontoCicloNudo MisuraControCicloNudo(int giri, ModRtf& rtf, db::Database& lavoro, const QString& cartella,
                                                const QString& uscitaNudo, const std::function<bool()>& scrivi, const char* cosa) {
    ConfrontoCicloNudo c;
    QStringList istruzioni;
    DocumentoNudo modello;
    {
        RegistraIstruzioni registra(lavoro);
        if (!scrivi()) {
            std::fprintf(stderr, "the %s was not made\n", cosa);
            return c;
        }
        istruzioni = registra.istruzioni;
    }
    {
        QFile f(rtf.PercorsoReport);
        if (!f.open(QIODevice::ReadOnly) || !modello.Prepara(f.readAll(), cartella)) {
            std::fprintf(stderr, "the %s could not be read back\n", cosa);
            return c;
        }
        ReportKill(rtf);
    }
    if (LatoAlterato() == Alterazione::Nudo) AlteraValore(modello);
    c.istruzioni = static_cast<int>(istruzioni.size());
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
        c.modelli = static_cast<int>(modello.append.size());
        c.conValori = modello.conValori;
        ReportKill(rtf);

        t.restart();
        long long righe = 0;
        if (!CicloNudoDocumento(modello, cartella, lavoro.Percorso(), istruzioni, uscitaNudo, righe)) return c;
        tempiNudo.push_back(millisecondi(t));
        QFile n(uscitaNudo);
        const QByteArray nudo = n.open(QIODevice::ReadOnly) ? n.readAll() : QByteArray();
        c.byteNudo = nudo.size();
        QByteArray documento = c.ultimo;
        if (g + 1 == giri && LatoAlterato() == Alterazione::Programma) AlteraUnByte(documento);
        if (documento != nudo) {
            std::fprintf(stderr, "the %s differs from the bare loop's file (round %d: %lld and %lld bytes, first difference at %lld)\n",
                         cosa, g + 1, static_cast<long long>(documento.size()), static_cast<long long>(nudo.size()),
                         static_cast<long long>(PrimaDifferenza(documento, nudo)));
            return c;
        }
    }
    c.documento = mediana(tempiDocumento);
    c.nudo = mediana(tempiNudo);
    c.riuscito = true;
    return c;
}

// The medians and their ratio, the writer's line labelled `etichetta`.
inline void StampaConfronto(const char* etichetta, const ConfrontoCicloNudo& c) {
    std::printf("%-16s%9.1f ms\n", etichetta, c.documento);
    std::printf("bare loop       %9.1f ms (the writer's %d statements on the job run again, each template read once, the same "
                "%d appends (%d filled in) written: %.2f MB, the document byte for byte)\n",
                c.nudo, c.istruzioni, c.modelli, c.conValori, static_cast<double>(c.byteNudo) / 1e6);
    std::printf("ratio           %9.2f\n", c.nudo > 0 ? c.documento / c.nudo : 0.0);
}

} // namespace bv::bench
