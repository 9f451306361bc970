#include "site/forms/FinestreSito.h"

#include "shell/clsBvMain.h"
#include "site/forms/ImportazioneGrafica.h"
#include "site/forms/frmQDist.h"
#include "site/forms/frmS00DefLoc.h"
#include "site/forms/frmS00Esposiz.h"
#include "site/forms/frmS00Ric10339.h"
#include "site/forms/frmS10CatDpr412.h"
#include "site/forms/frmS10DatiClima.h"
#include "site/forms/frmI30Piani.h"
#include "site/forms/frmS30Piani.h"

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
    // The floors node's command "Import": the import of the graphical input.
    finestre.insert(QStringLiteral("Import"), [&app](QWidget* parent) { ImportazioneGrafica(app, parent); });
    // The floors node: the floor editor ("NewPiano", "InsPiano", "UpdPiano") and the numbering
    // dialog ("DefPiani"), opened by the job window's commands.
    auto& editori = app.Registro.Editori;
    editori.insert(QStringLiteral("frmI30Piani"),
                   [&app](const QString&, QWidget* parent) -> ItemEditor* { return new frmI30Piani(app, parent); });
    editori.insert(QStringLiteral("frmS30Piani"),
                   [&app](const QString&, QWidget* parent) -> ItemEditor* { return new frmS30Piani(app, parent); });
}

} // namespace bv
