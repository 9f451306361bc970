#pragma once
// The command "Import" of the floors node: the import of the graphical input on the open job,
// its progress shown in the status bar of the window it runs from ("staMain") with the
// hourglass pointer. A job changed by it counts as changed (it asks to be saved).

class QWidget;

namespace bv {

class clsBvMain;

void ImportazioneGrafica(clsBvMain& app, QWidget* padre);

} // namespace bv
