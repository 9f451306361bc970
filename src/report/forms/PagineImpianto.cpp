/*
 * Registers the six plant pages, 4 to 9, with the report window's page factory, each under a key
 * equal to its own class name, so a page can be built by name; each page's content lives in its
 * own class.
 */
#include "report/forms/PagineImpianto.h"

#include "report/forms/frmChPag4.h"
#include "report/forms/frmChPag5.h"
#include "report/forms/frmChPag6.h"
#include "report/forms/frmChPag7.h"
#include "report/forms/frmChPag8.h"
#include "report/forms/frmChPag9.h"

namespace bv {

void RegistraPagineImpianto(QHash<QString, FabbricaPagina>& pagine) {
    RegistraPagina<frmChPag4>(pagine, QStringLiteral("frmChPag4"));
    RegistraPagina<frmChPag5>(pagine, QStringLiteral("frmChPag5"));
    RegistraPagina<frmChPag6>(pagine, QStringLiteral("frmChPag6"));
    RegistraPagina<frmChPag7>(pagine, QStringLiteral("frmChPag7"));
    RegistraPagina<frmChPag8>(pagine, QStringLiteral("frmChPag8"));
    RegistraPagina<frmChPag9>(pagine, QStringLiteral("frmChPag9"));
}

} // namespace bv
