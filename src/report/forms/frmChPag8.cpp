/*
 * Builds the eighth report page as a data page: two form groups of text and memo fields,
 * identified by their field names, and two editable lists holding the rows of the tables
 * RT_Ricambi and RT_Portate. The constructor lays out the groups, gives each list an editor
 * factory that opens frmSRTItem on the same table and the same list, and then calls ShowItem.
 * MostraAltro refills both lists from their tables each time the page shows a row.
 */
#include "report/forms/frmChPag8.h"

#include "report/forms/ListaRT.h"
#include "report/forms/frmSRTItem.h"
#include "shell/clsBvMain.h"

#include <QFormLayout>
#include <QLabel>

namespace bv {

frmChPag8::frmChPag8(SessioneRelazione& sessione, QWidget* padre)
    : PaginaDati(sessione, QStringLiteral("Pagina 8 - Ricambi"), padre) {
    QFormLayout* r = Gruppo(QStringLiteral("6. PRINCIPALI RISULTATI DEI CALCOLI"));
    Testo(r, QStringLiteral("F1_Vti_numero_tabelle"), QStringLiteral("Allegati al punto a) strutture opache n.tab."), 4);
    Memo(r, QStringLiteral("F1_Vti_allegati"), QString());
    Testo(r, QStringLiteral("F2_CompFin_numero_tabelle"), QStringLiteral("Allegati al punto a) componenti finestrati n.tab."), 4);
    Memo(r, QStringLiteral("F2_CompFin_allegati"), QString());
    Testo(r, QStringLiteral("D5_Classe_permeabilita"), QStringLiteral("Classe di permeabilità dei serramenti"), 10);
    Memo(r, QStringLiteral("F_EffSuperfVetrate"),
         QStringLiteral("Valutazione efficacia dei sistemi schermanti delle superfici vetrate"));
    Testo(r, QStringLiteral("F_AllEffSuperfVetrate"), QStringLiteral("Allegati eventuali n."), 10);
    Testo(r, QStringLiteral("F_RifAllEffSuperfVetrate"), QStringLiteral("riferimenti"));
    Memo(r, QStringLiteral("Fa_PontiTDesc"), QStringLiteral("Attenuazione dei ponti termici (provvedimenti e calcoli)"));
    Testo(r, QStringLiteral("Fa_PontiTNum"), QStringLiteral("Allegati eventuali n."));
    Testo(r, QStringLiteral("Fa_PontiTAll"), QStringLiteral("riferimenti"));
    lvwRicambi = new ListaRT(sessione, QStringLiteral("RT_Ricambi"), QStringLiteral("ID"), QStringLiteral("Ricambi"),
                             r->parentWidget());
    r->addRow(QStringLiteral("Numero di ricambi d'aria (media nelle 24 ore)"), lvwRicambi);
    // The factory captures this and is called only when the list asks for an editor; each call
    // creates a new frmSRTItem on RT_Ricambi with the list's own rows as its source and p as its
    // parent.
    lvwRicambi->Editore = [this](QWidget* p) -> ItemEditor* {
        return new frmSRTItem(Sessione().App, QStringLiteral("RT_Ricambi"), lvwRicambi->lista, p);
    };
    lvwPortate = new ListaRT(sessione, QStringLiteral("RT_Portate"), QStringLiteral("ID"), QStringLiteral("Portate"),
                             r->parentWidget());
    r->addRow(QStringLiteral("Portata d'aria di ricambio"), lvwPortate);
    // Same pattern as the list above, on RT_Portate; the table name passed to ListaRT and to
    // frmSRTItem must match, or the editor would change a different table from the one the list
    // shows.
    lvwPortate->Editore = [this](QWidget* p) -> ItemEditor* {
        return new frmSRTItem(Sessione().App, QStringLiteral("RT_Portate"), lvwPortate->lista, p);
    };
    QFormLayout* d = Gruppo(QStringLiteral("7. ELEMENTI SPECIFICI CHE MOTIVANO EVENTUALI DEROGHE A NORME FISSATE DALLA "
                                           "NORMATIVA VIGENTE"));
    auto* nota = new QLabel(QStringLiteral("Nei casi in cui la normativa vigente consente di derogare ad obblighi generalmente "
                                           "validi in questa sezione vanno adeguatamente illustrati i motivi che giustificano "
                                           "la deroga al caso specifico"),
                            d->parentWidget());
    nota->setWordWrap(true);
    d->addRow(nota);
    Memo(d, QStringLiteral("Ga_DerogheTipo"), QStringLiteral("Eventuali deroghe a"));
    Memo(d, QStringLiteral("Ga_DerogheMotv"), QStringLiteral("Motivazione"));
    // The final stretch keeps both groups packed at the top of the column instead of spread over
    // its height.
    Colonna()->addStretch(1);
    // ShowItem runs last, after every field and both lists exist, so loading the first row finds
    // every control already created.
    ShowItem();
}

// The row is not used: both lists read their own tables through Riempi rather than fields of the
// report row.
void frmChPag8::MostraAltro(const RigaRelazione&) {
    lvwRicambi->Riempi();
    lvwPortate->Riempi();
}

} // namespace bv
