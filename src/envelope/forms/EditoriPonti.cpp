#include "envelope/forms/EditoriPonti.h"

#include "envelope/forms/frmI24PontiT.h"
#include "shell/RegistroProgramma.h"
#include "shell/clsBvMain.h"

namespace bv {

void CollegaEditoriPonti(clsBvMain& app) {
    app.Registro.Editori.insert(QStringLiteral("frmI24PontiT"),
                                [&app](const QString&, QWidget* parent) -> ItemEditor* { return new frmI24PontiT(app, parent); });
}

} // namespace bv
