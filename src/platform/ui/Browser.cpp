#include "platform/ui/Browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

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

void ApriConIlSistema(const QString& indirizzo, std::function<void()> seFallisce, QStringList apri) {
    if (apri.isEmpty()) apri = {QStringLiteral("xdg-open")};
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(apri.takeFirst());
    opener->setArguments(apri << indirizzo);
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    auto avvisato = std::make_shared<bool>(false);
    const auto fallito = [seFallisce, avvisato] {
        if (*avvisato) return;
        *avvisato = true;
        if (seFallisce) seFallisce();
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, fallito](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        fallito();
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::finished, opener, [opener, fallito](int codice, QProcess::ExitStatus stato) {
        if (codice != 0 || stato != QProcess::NormalExit) fallito();
        opener->deleteLater();
    });
    // An opener still running when the program ends is left to run (the document stays open).
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, opener, [opener] {
        opener->disconnect();
        opener->setParent(nullptr);
    });
    opener->start();
}

QString TestoDocumentoNonAperto(const QString& percorso) {
    return QStringLiteral("Il file non può essere aperto: nel sistema non c'è un programma per questo tipo di file.\r\n"
                          "Aprirlo con il programma preferito; il file si trova in:\r\n") +
           QDir::toNativeSeparators(percorso);
}

QString TestoGuidaNonAperta(const QString& pagina) {
    return QStringLiteral("La Guida non può essere aperta: il sistema non è riuscito ad aprire la pagina con il browser.\r\n"
                          "Aprirla con il browser preferito; la pagina si trova in:\r\n") +
           QDir::toNativeSeparators(pagina);
}

} // namespace bv::ui
