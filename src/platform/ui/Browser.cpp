#include "platform/ui/Browser.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace bv::ui {

bool BrowserDisponibile(const SistemaBrowser& s) {
    if (!s.variabileBrowser.trimmed().isEmpty()) return true;
    const auto trova = [&s](const char* programma) {
        return s.trovaProgramma && !s.trovaProgramma(QString::fromLatin1(programma)).isEmpty();
    };
    if (!s.predefinitoHtml.trimmed().isEmpty() && trova("xdg-open")) return true;
    for (const char* programma : {"x-www-browser", "sensible-browser", "firefox", "firefox-esr", "chromium", "chromium-browser",
                                  "google-chrome", "epiphany-browser", "epiphany", "konqueror", "falkon", "midori", "opera"})
        if (trova(programma)) return true;
    return false;
}

bool BrowserDisponibile() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true; // the system always has one
#else
    SistemaBrowser s;
    s.trovaProgramma = [](const QString& programma) { return QStandardPaths::findExecutable(programma); };
    s.variabileBrowser = qEnvironmentVariable("BROWSER");
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
        QProcess mime;
        mime.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
        if (mime.waitForFinished(3000)) s.predefinitoHtml = QString::fromLocal8Bit(mime.readAllStandardOutput()).trimmed();
        else mime.kill();
    }
    return BrowserDisponibile(s);
#endif
}

QString TestoBrowserMancante(const QString& pagina) {
    return QStringLiteral("La Guida non può essere aperta: nel sistema non è installato un browser (ad esempio Firefox).\r\n"
                          "Installare un browser e riprovare, oppure aprire la pagina con un altro programma:\r\n") +
           QDir::toNativeSeparators(pagina);
}

} // namespace bv::ui
