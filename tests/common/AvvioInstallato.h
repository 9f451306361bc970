#pragma once
// The start of Bv410, step by step, on the staged install folder, for a program object the
// test makes itself: the user's own folders (settings, temporary folder, home) inside the
// test's folder, the settings read, the user's folders prepared and the archives opened. The
// install's sibling programs run only when the test says so (ModuliProva.h).

#include "common/ModuliProva.h"
#include "shell/Programma.h"
#include "shell/clsBvMain.h"

#include <QDir>
#include <QTemporaryDir>

namespace bv::test {

// False when an archive could not be opened.
inline bool AvviaSuInstallazione(clsBvMain& app, const QTemporaryDir& cartella) {
    qputenv("BV_CONFIG_DIR", cartella.filePath(QStringLiteral("config")).toUtf8());
    qputenv("BV_TEMP_DIR", cartella.filePath(QStringLiteral("temp")).toUtf8());
    qputenv("HOME", cartella.filePath(QStringLiteral("casa")).toUtf8());
    qputenv("XDG_DATA_HOME", cartella.filePath(QStringLiteral("casa/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", cartella.filePath(QStringLiteral("casa/.config")).toUtf8());
    QDir().mkpath(cartella.filePath(QStringLiteral("casa")));
    SimulaModuli();
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    app.ImpostaExeName(QStringLiteral("Bv410"));
    app.LeggiFileINI();
    PreparaCartelleUtente(app);
    return ApriArchivi(app);
}

} // namespace bv::test
