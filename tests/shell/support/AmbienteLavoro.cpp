/*
 * Gives each test private temporary, settings and jobs folders. The application object points at
 * the staged install, and the fake window's document is started. Helpers copy the master job into
 * the jobs folder, list leftover temporary files and read keys of the E01.INI register.
 */
#include "AmbienteLavoro.h"

#include "platform/ini/Ini.h"

#include <QDir>
#include <QFile>

namespace bv::test {

void AmbienteLavoro::SetUp() {
    ASSERT_TRUE(temp.isValid() && config.isValid() && lavori.isValid());
    // The program is sent to the private folders through the environment; TearDown removes the
    // variables so a later test cannot use deleted paths.
    qputenv("BV_TEMP_DIR", temp.path().toUtf8());
    qputenv("BV_CONFIG_DIR", config.path().toUtf8());
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    app.PathLavori = lavori.path() + QLatin1Char('/');
    ASSERT_TRUE(QFile::exists(app.MasterLavoro())) << app.MasterLavoro().toStdString();
    app.Main = &finestra;
    finestra.doc.Start(&finestra, &app, QStringLiteral("-Root"), clsBvDoc::SqlDatiGenerali());
}

void AmbienteLavoro::TearDown() {
    qunsetenv("BV_TEMP_DIR");
    qunsetenv("BV_CONFIG_DIR");
}

QString AmbienteLavoro::CreaLavoro(const QString& nome) {
    const QString percorso = lavori.filePath(nome);
    QFile::copy(app.MasterLavoro(), percorso);
    return percorso;
}

QStringList AmbienteLavoro::FileTemporanei() const {
    return QDir(temp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QString AmbienteLavoro::Registro(const QString& chiave) const {
    // "<assente>" comes back when the key is not in the register.
    return ini::LeggiIni(temp.filePath(QStringLiteral("E01.INI")), QStringLiteral("E01"), chiave, QStringLiteral("<assente>"));
}

} // namespace bv::test
