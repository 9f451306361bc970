#pragma once
// The start of the building program for the tests of its windows: the application object on
// the staged install folder, with private settings and temporary folder, copies of the shipped
// user archives and a jobs folder inside the test's own folder; the archives opened.

#include "shell/Programma.h"
#include "shell/clsBvMain.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace bv::test {

// Empty when the program is ready, else what went wrong. The jobs folder is a folder of the
// test's own folder (its root when empty).
inline QString PreparaProgramma(clsBvMain& app, const QTemporaryDir& dir, const QString& lavori = QStringLiteral("lavori")) {
    if (!dir.isValid()) return QStringLiteral("no temporary folder");
    qputenv("BV_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("BV_TEMP_DIR", dir.filePath(QStringLiteral("temp")).toUtf8());
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    QDir().mkpath(dir.filePath(QStringLiteral("utente")));
    for (const char* f : {"LibEdi.dat", "UsFile.dat"}) {
        const QString copia = dir.filePath(QStringLiteral("utente/") + QLatin1String(f));
        if (!QFile::exists(copia) && !QFile::copy(app.PathArchUS + QLatin1String(f), copia))
            return QStringLiteral("cannot copy ") + QLatin1String(f);
    }
    app.PathArchUS = dir.filePath(QStringLiteral("utente")) + QLatin1Char('/');
    const QString cartella = lavori.isEmpty() ? dir.path() : dir.filePath(lavori);
    QDir().mkpath(cartella);
    app.PathLavori = cartella + QLatin1Char('/');
    return ApriArchivi(app) ? QString() : QStringLiteral("archives not opened");
}

} // namespace bv::test
