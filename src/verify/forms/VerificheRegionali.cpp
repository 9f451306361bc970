/*
 * Maps a job's regional rule code to a new verification window and registers that mapping with the
 * application, so the job window can ask for the window of any rule code.
 */
#include "verify/forms/VerificheRegionali.h"

#include "shell/clsBvMain.h"
#include "verify/forms/frmS60NL_EmRom.h"
#include "verify/forms/frmS60NL_Lomb.h"
#include "verify/forms/frmS60NL_Piem.h"
#include "verify/forms/frmS60NL_Piem10.h"

namespace bv {

// Codes 1 and 4 share the Lombardia window, and 5 and 7 share the Piem10 window. Any other code
// returns null before anything is allocated.
ItemEditor* FinestraRegionale(clsBvMain& app, int normaL) {
    ItemEditor* finestra = nullptr;
    switch (normaL) {
    case 1: case 4: finestra = new frmS60NL_Lomb(app); break;
    case 2: finestra = new frmS60NL_EmRom(app); break;
    case 6: finestra = new frmS60NL_EmRom10(app); break;
    case 3: finestra = new frmS60NL_Piem(app); break;
    case 5: case 7: finestra = new frmS60NL_Piem10(app); break;
    default: return nullptr;
    }
    // Shown once by the job window, which keeps no pointer to it.
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    return finestra;
}

void CollegaVerificheRegionali(clsBvMain& app) {
    app.Registro.FinestraRegionale = [&app](int normaL) { return FinestraRegionale(app, normaL); };
}

} // namespace bv
