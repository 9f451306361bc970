/*
 * Builds a ready job for window tests. The steps run in order: unpack the master into a "job"
 * subfolder of a temporary folder, copy four archives beside it, open them on the application's
 * connections, then open the job through the window's document. The first failure stores a short
 * reason in m_errore and stops, so Pronto() reports it. The destructor closes the job's connection
 * and three of the archive connections.
 */
#include "site/forms/support/LavoroProva.h"

#include "platform/db/Db.h"
#include "platform/zip/Zip.h"
#include "shell/Programma.h"

#include <QDir>
#include <QFile>

namespace bv::test {

namespace {
const QString Archivi = QStringLiteral(BV_STAGE_DIR "/Archivi/");
}

LavoroProva::LavoroProva() {
    if (!dir.isValid()) {
        m_errore = QStringLiteral("cartella temporanea");
        return;
    }
    QDir(dir.path()).mkdir(QStringLiteral("job"));
    const QString job = dir.filePath(QStringLiteral("job"));
    if (zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), job) != 0) {
        m_errore = QStringLiteral("master");
        return;
    }
    for (const char* nome : {"BvCfg410.dat", "BvClima.dat", "LibEdi.dat", "UsFile.dat"}) {
        const QString n = QString::fromLatin1(nome);
        // A failed copy does not stop the loop, so the reason names the last file that failed; the
        // check after the loop still stops before any archive is opened.
        if (!QFile::copy(Archivi + n, dir.filePath(n))) m_errore = QStringLiteral("copia ") + n;
    }
    if (!m_errore.isEmpty()) return;
    // Because of short-circuiting, the archives after the first one that fails to open are never
    // opened.
    if (db::ApriDatabase(app.Config, dir.filePath(QStringLiteral("BvCfg410.dat"))) != 0 ||
        db::ApriDatabase(app.conClima, dir.filePath(QStringLiteral("BvClima.dat"))) != 0 ||
        db::ApriDatabase(app.conLib, dir.filePath(QStringLiteral("LibEdi.dat"))) != 0 ||
        db::ApriDatabase(app.conUsFile, dir.filePath(QStringLiteral("UsFile.dat"))) != 0) {
        m_errore = QStringLiteral("archivi");
        return;
    }
    finestra.doc.NomeTemp = job;
    if (!finestra.doc.OpenDB()) {
        m_errore = QStringLiteral("lavoro");
        return;
    }
    // The application points at the window only once the job has opened, just before the document
    // starts.
    app.Main = &finestra;
    finestra.doc.Start(nullptr, &app, QString(), QString());
}

LavoroProva::~LavoroProva() {
    finestra.doc.ChiudiConnessione();
    db::ChiudiOggetto(app.conClima);
    db::ChiudiOggetto(app.conLib);
    db::ChiudiOggetto(app.conUsFile);
}

QString LavoroProva::Script(db::Database& database, const QString& script) { return db::EseguiScript(database, script); }

} // namespace bv::test
