/*
 * Lays out report page 5. It holds the zone climatic regulators with an archive button for their
 * description, the list of room regulation devices, the heat-metering group for heating and hot
 * water, and the heat emitters. The metering fields live in one QGroupBox whose enabled state
 * follows the check box: through a signal while the user edits, and through MostraAltro on each
 * show. Keys such as E4-4_… and E5-1_… name the stored values the widgets stand for.
 */
#include "report/forms/frmChPag5.h"

#include "report/forms/ListaRT.h"
#include "report/forms/frmSRTArch.h"
#include "report/forms/frmSRTRegDis.h"
#include "shell/clsBvMain.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QGroupBox>
#include <QVBoxLayout>

namespace bv {

frmChPag5::frmChPag5(SessioneRelazione& sessione, QWidget* padre)
    : PaginaDati(sessione, QStringLiteral("Pagina 5 - Regolazione / Terminali"), padre) {
    QFormLayout* r = Gruppo(QStringLiteral("Regolatori climatici delle singole zone o unità immobiliari"));
    Testo(r, QStringLiteral("E4-4_Regolatori_climatici_num"), QStringLiteral("Numero di apparecchi"), 4);
    Testo(r, QStringLiteral("E4-4_Regolatori_climatici_livelli"), QStringLiteral("N° livelli di programmazione"), 4);
    // The memo made by Memo is passed straight to BottoneArchivio, with Lib_RT_Reg_Cli as the
    // archive name the button is built with.
    BottoneArchivio(sessione.App, r, Memo(r, QStringLiteral("E4-4_Regolatori_climatici_descr"), QStringLiteral("Descrizione funzioni")),
                    QStringLiteral("Lib_RT_Reg_Cli"));
    // Rows of RT_Dispositivi_Regolaz keyed by "Id". The editor factory reads Sessione() each time
    // it is called.
    lvwDispositivi = new ListaRT(sessione, QStringLiteral("RT_Dispositivi_Regolaz"), QStringLiteral("Id"),
                                 QStringLiteral("RegolDispos"), r->parentWidget());
    r->addRow(QStringLiteral("Dispositivi per la regolazione automatica della temperatura ambiente nei singoli locali o "
                             "nelle singole zone"),
              lvwDispositivi);
    lvwDispositivi->Editore = [this](QWidget* p) -> ItemEditor* {
        return new frmSRTRegDis(Sessione().App, lvwDispositivi->lista, p);
    };

    QFormLayout* d = Gruppo(QStringLiteral("d) Dispositivi per la contabilizzazione del calore nelle singole unità immobiliari "
                                           "(per impianti centralizzati)"));
    chkContabilizzazione = Casella(d, QStringLiteral("E5-1_Contabilizzazione"),
                                   QStringLiteral("Presenza di dispositivi per la contabilizzazione"));
    // The box is ticked before the toggled connection below exists, so fraCont's state is set on
    // show by MostraAltro, not here.
    chkContabilizzazione->setChecked(true);
    fraCont = new QGroupBox(d->parentWidget());
    d->addRow(fraCont);
    auto* dentro = new QVBoxLayout(fraCont);
    // Both usage groups are built inside fraCont, so disabling fraCont disables every field of the
    // two.
    QFormLayout* c = Gruppo(QStringLiteral("Uso climatizzazione"), fraCont);
    dentro->addWidget(c->parentWidget());
    Testo(c, QStringLiteral("E5-1_Contab_climatiz_num"), QStringLiteral("Numero di apparecchi"), 4);
    Memo(c, QStringLiteral("E5-1_Contab_climatiz_modello"), QStringLiteral("Marca / modello"));
    BottoneArchivio(sessione.App, c, Memo(c, QStringLiteral("E5-1_Contab_climatiz_descr"), QStringLiteral("Descr. funzioni")),
                    QStringLiteral("Lib_RT_Con_Cli"));
    QFormLayout* a = Gruppo(QStringLiteral("Uso acqua calda sanitaria  (ACS)"), fraCont);
    dentro->addWidget(a->parentWidget());
    Testo(a, QStringLiteral("E5-2_Contab_ACS_num"), QStringLiteral("Numero di apparecchi"), 4);
    Memo(a, QStringLiteral("E5-2_Contab_ACS_modello"), QStringLiteral("Marca / modello"));
    BottoneArchivio(sessione.App, a, Memo(a, QStringLiteral("E5-2_Contab_ACS_descr"), QStringLiteral("Descr. funzioni")),
                    QStringLiteral("Lib_RT_Con_H2O"));
    // Connected straight to setEnabled, so unticking greys the whole metering group at once.
    connect(chkContabilizzazione, &QCheckBox::toggled, fraCont, &QWidget::setEnabled);

    QFormLayout* e = Gruppo(QStringLiteral("e) Terminali di erogazione dell'energia termica"));
    Testo(e, QStringLiteral("E6_Terminali_erogaz_num"), QStringLiteral("Numero di apparecchi"), 4);
    Testo(e, QStringLiteral("E6_Terminali_erogaz_tabelle"),
          QStringLiteral("N. tabelle elenco dei terminali (per potenza termica nominale)"), 4);
    Testo(e, QStringLiteral("E6_Terminali_erogaz_rif"), QStringLiteral("riferimenti"), 50);
    Memo(e, QStringLiteral("E6_Terminali_erogaz_tipo"), QStringLiteral("Tipo"));
    Colonna()->addStretch(1);
    ShowItem();
}

void frmChPag5::MostraAltro(const RigaRelazione&) {
    // Also applied on each show, because toggled fires only when the box's state actually changes.
    fraCont->setEnabled(chkContabilizzazione->isChecked());
    // The device list is refilled on each show.
    lvwDispositivi->Riempi();
}

} // namespace bv
