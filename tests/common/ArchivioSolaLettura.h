#pragma once
// A database file the engine may read but never write, whoever runs the test (the superuser
// too, for whom the file's permissions change nothing): its header says it was written by a
// later file format (write version 3), which the engine opens read-only. Every write then fails
// with the engine's "attempt to write a readonly database", as on a file without write
// permission.
#include <QFile>
#include <QString>

namespace bv::test {

inline bool RendiSolaLettura(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadWrite) || f.size() < 100 || !f.seek(18)) return false;
    return f.write("\x03", 1) == 1;
}

} // namespace bv::test
