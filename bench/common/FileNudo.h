#pragma once
// The bare loops' output file. With suDisco it is written as the exports write theirs, so that
// the old file stays whole until the new one is complete on disk: beside the target, flushed
// to disk, renamed over it and the folder flushed (or, for a run of files that flushes the
// folder once after the last one, not: SincronizzaCartellaNuda). Otherwise it is written in
// place and only closed.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace bv::bench {

// The folder flushed to disk.
inline void SincronizzaCartellaNuda(const QByteArray& cartella) {
    const int d = ::open(cartella.constData(), O_RDONLY | O_DIRECTORY);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

struct FileNudo {
    FileNudo(const QString& file, bool suDisco, bool cartella = true)
        : finale(QFile::encodeName(file)), nome(suDisco ? finale + ".tmp" : finale), sicuro(suDisco), sincronizzaCartella(cartella),
          out(std::fopen(nome.constData(), "wb")) {}
    ~FileNudo() {
        if (!out) return;
        if (!sicuro) {
            std::fclose(out);
            return;
        }
        std::fflush(out);
        ::fsync(::fileno(out));
        std::fclose(out);
        std::rename(nome.constData(), finale.constData());
        if (sincronizzaCartella)
            SincronizzaCartellaNuda(QFile::encodeName(QFileInfo(QFile::decodeName(finale)).absolutePath()));
    }
    FileNudo(const FileNudo&) = delete;
    FileNudo& operator=(const FileNudo&) = delete;
    QByteArray finale, nome;
    bool sicuro, sincronizzaCartella;
    FILE* out;
};

} // namespace bv::bench
