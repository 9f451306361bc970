/*
 * Snapshots a working-copy folder. Leggi walks every file below it, skipping symbolic links and
 * the engine's own files, and records each relative path with its size and change time. When
 * contenuto is requested, it also folds every file into a single SHA-256: databases by their data
 * signature, other files by their bytes.
 */
#include "shell/StatoCopia.h"

#include "platform/db/FileDelMotore.h"
#include "platform/db/FirmaContenuto.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace bv {

namespace {

bool FileDatabase(const QString& percorso) {
    QFile f(percorso);
    // A file counts as a database when its first 16 bytes are the SQLite header.
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

StatoCopia StatoCopia::Leggi(const QString& cartella, bool contenuto) {
    StatoCopia stato;
    stato.cartella = cartella;
    const QDir radice(cartella);
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (info.isSymLink() || db::FileDelMotore(info.fileName().toStdString())) continue;
        stato.file.insert(radice.relativeFilePath(info.filePath()),
                          {info.size(), info.lastModified().toMSecsSinceEpoch()});
    }
    if (!contenuto) return stato;
    QCryptographicHash firma(QCryptographicHash::Sha256);
    // QMap iterates in key order, so the combined hash does not depend on directory listing order.
    for (auto f = stato.file.cbegin(); f != stato.file.cend(); ++f) {
        const QString percorso = radice.filePath(f.key());
        firma.addData(f.key().toUtf8());
        // A zero byte after each path keeps one name and the following data from running together.
        firma.addData(QByteArrayView("\0", 1));
        if (FileDatabase(percorso)) {
            const QByteArray dati = db::FirmaContenuto(percorso);
            // Any file that cannot be read returns with contenuto still empty.
            if (dati.isEmpty()) return stato;
            firma.addData(dati);
            continue;
        }
        QFile file(percorso);
        if (!file.open(QIODevice::ReadOnly)) return stato;
        QCryptographicHash byte(QCryptographicHash::Sha256);
        if (!byte.addData(&file)) return stato;
        firma.addData(byte.result());
    }
    stato.contenuto = firma.result();
    return stato;
}

} // namespace bv
