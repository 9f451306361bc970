#pragma once
// F1 in every window of the program: a window that answers F1 itself (an item editor, a window
// with its own key handler or an F1 shortcut) opens its own page; any other window opens the
// program's help at the topic it carries (its property ProprietaArgomentoGuida), else at the
// help's index. The key reaches the window first, so that a window taking every key (a picker
// that closes on any key, say) decides for itself.

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace bv::ui {

// The window's help topic, a text property ("4_4.htm#PAR442"); none: the help's index.
inline constexpr char ProprietaArgomentoGuida[] = "ArgomentoGuida";
void ImpostaArgomentoGuida(QWidget* finestra, const QString& argomento);

// The event filter: fileGuida names the program's help file at the time of the key.
class GuidaFinestre final : public QObject {
public:
    GuidaFinestre(std::function<QString()> fileGuida, QObject* padre);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    std::function<QString()> m_fileGuida;
    bool m_inoltro = false;
};

// Installs the filter on the application (once; a later call changes the help file); the
// programs call it at start.
void InstallaGuidaFinestre(std::function<QString()> fileGuida);

} // namespace bv::ui
