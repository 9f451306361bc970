#include "site/forms/FinestreSito.h"

#include "shell/Programma.h"
#include "shell/ServiziLavoro.h"
#include "shell/clsBvMain.h"
#include "site/forms/frmS00DefLoc.h"
#include "site/forms/frmS00Esposiz.h"
#include "site/forms/frmS00Ric10339.h"
#include "site/forms/frmS10CatDpr412.h"
#include "site/forms/frmS10DatiClima.h"

namespace bv {

namespace {
template <class F>
void Modale(QWidget* parent) {
    F f(App(), parent);
    App().FormModal(&f, parent, OpModifica, 1);
}
} // namespace

void MostraFinestraClima(QWidget* parent) { Modale<frmS10DatiClima>(parent); }
void MostraCategorieDpr412(QWidget* parent) { Modale<frmS10CatDpr412>(parent); }
void MostraDefaultLocali(QWidget* parent) { Modale<frmS00DefLoc>(parent); }
void MostraRicambi10339(QWidget* parent) { Modale<frmS00Ric10339>(parent); }

void MostraEsposizione(QWidget* parent) {
    frmS00Esposiz f(parent);
    f.setWindowModality(Qt::ApplicationModal);
    f.exec();
}

void CollegaFinestreSito() {
    Servizi().FinestraClima = &MostraFinestraClima;
    Servizi().CategorieDpr412 = &MostraCategorieDpr412;
    Servizi().DefaultLocali = &MostraDefaultLocali;
}

} // namespace bv
