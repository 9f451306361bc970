// The certification program.
#include "platform/ui/Ui.h"
#include "platform/ui/UiQt.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    bv::ui::UiQt interfaccia;
    bv::ui::ImpostaInterfaccia(&interfaccia);
    // An empty command line ends the program.
    if (argc < 2) return 0;
    return 0;
}
