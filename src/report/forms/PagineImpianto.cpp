#include "report/forms/PagineImpianto.h"

#include "report/forms/frmChPag4.h"
#include "report/forms/frmChPag5.h"
#include "report/forms/frmChPag6.h"
#include "report/forms/frmChPag7.h"
#include "report/forms/frmChPag8.h"
#include "report/forms/frmChPag9.h"

namespace bv {

void RegistraPagineImpianto(QHash<QString, FabbricaPagina>& pagine) {
    pagine.insert(QStringLiteral("frmChPag4"), [](SessioneRelazione& s, QWidget* p) -> PaginaRelazione* { return new frmChPag4(s, p); });
    pagine.insert(QStringLiteral("frmChPag5"), [](SessioneRelazione& s, QWidget* p) -> PaginaRelazione* { return new frmChPag5(s, p); });
    pagine.insert(QStringLiteral("frmChPag6"), [](SessioneRelazione& s, QWidget* p) -> PaginaRelazione* { return new frmChPag6(s, p); });
    pagine.insert(QStringLiteral("frmChPag7"), [](SessioneRelazione& s, QWidget* p) -> PaginaRelazione* { return new frmChPag7(s, p); });
    pagine.insert(QStringLiteral("frmChPag8"), [](SessioneRelazione& s, QWidget* p) -> PaginaRelazione* { return new frmChPag8(s, p); });
    pagine.insert(QStringLiteral("frmChPag9"), [](SessioneRelazione& s, QWidget* p) -> PaginaRelazione* { return new frmChPag9(s, p); });
}

} // namespace bv
