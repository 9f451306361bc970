#pragma once
// Whether the system has a browser to show the help pages in. The desktop's opener
// (xdg-open) starts even when no browser is installed, and then fails where nobody sees it:
// the program asks first, and says so.

#include <QString>
#include <QStringList>

#include <functional>

namespace bv::ui {

// What the check looks at: the program of that name on the path ("" when absent), the
// BROWSER variable, and the desktop's default application for web pages ("" when none).
struct SistemaBrowser {
    std::function<QString(const QString& programma)> trovaProgramma;
    QString variabileBrowser;
    QString predefinitoHtml;
};

// True when a browser can be found: the BROWSER variable, the desktop's default for web pages
// (with its opener), or a browser program on the path.
bool BrowserDisponibile(const SistemaBrowser& sistema);
// The same on this system.
bool BrowserDisponibile();

// The message of a help page that cannot be shown for want of a browser.
QString TestoBrowserMancante(const QString& pagina);

// Hands the address to the desktop's opener (apri: the program and its arguments before the
// address; "xdg-open" when empty). The opener tells its failure only by its exit code (and on
// standard error): when it cannot be started or ends with an error, seFallisce runs, later,
// from the event loop. The opener is left running when the program ends before it.
void ApriConIlSistema(const QString& indirizzo, std::function<void()> seFallisce, QStringList apri = {});

// The message of a document the desktop could not open: where the file is.
QString TestoDocumentoNonAperto(const QString& percorso);
// The help page exists but the desktop's opener could not show it: where the page is.
QString TestoGuidaNonAperta(const QString& pagina);

} // namespace bv::ui
