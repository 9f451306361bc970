#include "verify/forms/VerificheRegionali.h"

#include "shell/clsBvMain.h"
#include "verify/forms/frmS60NL_EmRom.h"
#include "verify/forms/frmS60NL_Lomb.h"

namespace bv {

ItemEditor* FinestraRegionale(clsBvMain& app, int normaL) {
    switch (normaL) {
    case 1: case 4: {
        auto* finestra = new frmS60NL_Lomb(app);
        // Shown once by the job window, which keeps no pointer to it.
        finestra->setAttribute(Qt::WA_DeleteOnClose);
        return finestra;
    }
    case 2: case 6: {
        auto* finestra = normaL == 2 ? new frmS60NL_EmRom(app) : new frmS60NL_EmRom10(app);
        finestra->setAttribute(Qt::WA_DeleteOnClose);
        return finestra;
    }
    default: return nullptr;
    }
}

void CollegaVerificheRegionali(clsBvMain& app) {
    app.Registro.FinestraRegionale = [&app](int normaL) { return FinestraRegionale(app, normaL); };
}

} // namespace bv
