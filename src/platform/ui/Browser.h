#pragma once
// Whether the system has a browser to show the help pages in. The desktop's opener
// (xdg-open) starts even when no browser is installed, and then fails where nobody sees it:
// the program asks first, and says so.

#include <QString>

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

} // namespace bv::ui
