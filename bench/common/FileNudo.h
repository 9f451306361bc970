#pragma once
// The bare loops' output file. With suDisco it is written as the exports write theirs, so that
// the old file stays whole until the new one is complete on disk: beside the target, flushed
// to disk, renamed over it and the folder flushed. Otherwise it is written in place and only
// closed.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace bv::bench {

struct FileNudo {
    FileNudo(const QString& file, bool suDisco)
        : finale(QFile::encodeName(file)), nome(suDisco ? finale + ".tmp" : finale), sicuro(suDisco),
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
        const int cartella = ::open(QFile::encodeName(QFileInfo(QFile::decodeName(finale)).absolutePath()).constData(),
                                    O_RDONLY | O_DIRECTORY);
        if (cartella >= 0) {
            ::fsync(cartella);
            ::close(cartella);
        }
    }
    FileNudo(const FileNudo&) = delete;
    FileNudo& operator=(const FileNudo&) = delete;
    QByteArray finale, nome;
    bool sicuro;
    FILE* out;
};

} // namespace bv::bench
