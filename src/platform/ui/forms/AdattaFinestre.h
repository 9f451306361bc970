#pragma once
// Every top-level window of the program fits the screen it shows on: when it shows, a window
// larger than the available area is reduced and moved inside it; a dialog whose contents need
// more room than the area gives scrolls them (its layout goes into a scroll area), so that no
// field nor button is cut off. A main window is only reduced and moved; a maximised,
// full-screen or minimised window is left to the window system. A window narrower than its
// title (LarghezzaTitolo) is widened, so that the window system does not cut the title short. A dialog its caller did not
// place opens over the window that asked for it (over the screen's middle without one).

#include <QObject>
#include <QString>

class QWidget;

namespace bv::ui {

// Fits one window now (see above). True when its contents were put into a scroll area.
bool AdattaFinestra(QWidget* finestra);

// The width a window needs for its title bar to show that title whole: the title in the bold
// font title bars use, the window's icon and its three buttons. A window is shown at least so
// wide (within the screen), a message box too.
int LarghezzaTitolo(const QString& titolo);

// The event filter that fits every top-level window when it shows.
class AdattatoreSchermo final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// Installs the filter on the application (once); the programs call it at start.
void InstallaAdattamentoSchermo();

} // namespace bv::ui
