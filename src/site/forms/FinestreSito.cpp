#include "site/forms/FinestreSito.h"

#include "shell/clsBvMain.h"
#include "site/forms/frmQDist.h"
#include "site/forms/frmS00DefLoc.h"
#include "site/forms/frmS00Esposiz.h"
#include "site/forms/frmS00Ric10339.h"
#include "site/forms/frmS10CatDpr412.h"
#include "site/forms/frmS10DatiClima.h"

namespace bv {

namespace {
template <class F>
std::function<void(QWidget*)> Modale(clsBvMain& app) {
    return [&app](QWidget* parent) {
        F f(app, parent);
        FormModal(&f, parent, OpModifica, 1);
    };
}
} // namespace

void CollegaFinestreSito(clsBvMain& app) {
    auto& finestre = app.Registro.Finestre;
    finestre.insert(QStringLiteral("frmS10DatiClima"), Modale<frmS10DatiClima>(app));
    finestre.insert(QStringLiteral("frmS10CatDpr412"), Modale<frmS10CatDpr412>(app));
    finestre.insert(QStringLiteral("frmS00DefLoc"), Modale<frmS00DefLoc>(app));
    finestre.insert(QStringLiteral("frmS00Ric10339"), Modale<frmS00Ric10339>(app));
    finestre.insert(QStringLiteral("frmQDist"), [&app](QWidget* parent) {
        frmQDist f(app, parent);
        f.exec();
    });
    finestre.insert(QStringLiteral("frmS00Esposiz"), [](QWidget* parent) {
        frmS00Esposiz f(parent);
        f.setWindowModality(Qt::ApplicationModal);
        f.exec();
    });
}

} // namespace bv
