// The building program.
#include "platform/ui/Ui.h"
#include "platform/ui/UiQt.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    bv::ui::UiQt interfaccia;
    bv::ui::ImpostaInterfaccia(&interfaccia);
    bv::ui::ImpostaTitolo(QStringLiteral("Brenvalto srl - BV410"));
    QLabel finestra(QStringLiteral("Bv410"));
    finestra.setWindowTitle(bv::ui::TitoloApp());
    finestra.resize(800, 572);
    finestra.show();
    return QApplication::exec();
}
