/*
 * Lays out report page 6: flue ducts with the chimney list, water treatment, insulation of the
 * distribution network, circulation pumps, solar thermal plants and plant schemes. The lookups for
 * the standard and the insulation type come from the configuration database, and only while it is
 * open; otherwise those fields are plain text. On show, MostraAltro refills the chimney and pump
 * lists. On save, AggiungiCampi derives the attachments flag from the text of the attachments
 * field.
 */
#include "report/forms/frmChPag6.h"

#include "platform/campi/ubvText.h"
#include "report/relazione/ElenchiRelazione.h"
#include "report/relazione/RigaRelazione.h"
#include "report/forms/ListaRT.h"
#include "report/forms/frmSRTArch.h"
#include "report/forms/frmSRTItem.h"
#include "shell/clsBvMain.h"

#include <QFormLayout>
#include <QPlainTextEdit>

namespace bv {

frmChPag6::frmChPag6(SessioneRelazione& sessione, QWidget* padre)
    : PaginaDati(sessione, QStringLiteral("Pagina 6 - Camino / Pompe / Ventil."), padre) {
    // Null when the configuration is not open, and every lookup below is then skipped.
    db::Database* config = sessione.App.Config.Aperto() ? &sessione.App.Config : nullptr;
    QFormLayout* f = Gruppo(QStringLiteral("f) Condotti di evacuazione dei prodotti della combustione secondo norma"));
    campi::ubvText* normativa = Testo(f, QStringLiteral("E7_Normativa"), QStringLiteral("Norma"), 50);
    // The standard offers the entries that SqlVociConfigurazione selects for "Cam", under the
    // R_DecodeDN list.
    if (config)
        normativa->ImpostaLista(QStringLiteral("R_DecodeDN"), config,
                                SqlVociConfigurazione(QStringLiteral("Cam")), this);
    // Chimneys and pumps use the key "ID", unlike the "Id" of the lists on pages 4 and 5.
    lvwCamini = new ListaRT(sessione, QStringLiteral("RT_Camini"), QStringLiteral("ID"), QStringLiteral("Camini"),
                            f->parentWidget());
    f->addRow(QStringLiteral("CANALE DA FUMO / CAMINO"), lvwCamini);
    lvwCamini->Editore = [this](QWidget* p) -> ItemEditor* {
        return new frmSRTItem(Sessione().App, QStringLiteral("RT_Camini"), lvwCamini->lista, p);
    };
    txtAllegati = Testo(f, QStringLiteral("E7_Condotti_evacuazione_descr"), QStringLiteral("Allegati eventuali"), 50);

    QFormLayout* g = Gruppo(QStringLiteral("g) Sistemi di trattamento dell'acqua"));
    QPlainTextEdit* trattamento = Memo(g, QStringLiteral("E8_Sistemi_trattamento_H2O"), QStringLiteral("Tipo di trattamento"));
    BottoneArchivio(sessione.App, g, trattamento, QStringLiteral("Lib_RT_Tra_H2O"));

    QFormLayout* h = Gruppo(QStringLiteral("h) Specifiche dell'isolamento termico della rete di distribuzione"));
    txtIsolamento = Testo(h, QStringLiteral("E8_Isolamento_Tipologia"), QStringLiteral("Tipologia"));
    // Conductivity uses the "0.000" format and thickness uses "0".
    txtConduttivita = Misura(h, QStringLiteral("E8_Isolamento_Conduttivita"), QStringLiteral("Conduttività (W/mK)"),
                             QStringLiteral("0.000"));
    Misura(h, QStringLiteral("E8_Isolamento_Spessore"), QStringLiteral("Spessore (mm)"), QStringLiteral("0"));
    if (config) {
        txtIsolamento->ImpostaLista(QStringLiteral("R_TipoIsolamento"), config,
                                    SqlTipiIsolamento(),
                                    this);
        // Choosing an insulation type fills the conductivity field from the type's "Valore"
        // column. Without the configuration, both fields are typed by hand.
        txtIsolamento->CollegaCampo(QStringLiteral("Valore"), txtConduttivita);
    }

    QFormLayout* i = Gruppo(QStringLiteral("i) Specifiche della/e pompa/e di circolazione"));
    lvwPompe = new ListaRT(sessione, QStringLiteral("RT_Pompe"), QStringLiteral("ID"), QStringLiteral("PompeVent"),
                           i->parentWidget());
    i->addRow(QStringLiteral("PUNTO DI LAVORO"), lvwPompe);
    // Pumps share frmSRTItem with chimneys; the table name it gets tells it which table the item
    // belongs to.
    lvwPompe->Editore = [this](QWidget* p) -> ItemEditor* {
        return new frmSRTItem(Sessione().App, QStringLiteral("RT_Pompe"), lvwPompe->lista, p);
    };

    QFormLayout* j = Gruppo(QStringLiteral("j) Impianti solari termici"));
    Testo(j, QStringLiteral("Fa_SolariPerc"), QStringLiteral("Percentuale di copertura del fabbisogno annuo (%)"), 50);
    Memo(j, QStringLiteral("Fa_SolariDesc"), QStringLiteral("Descrizione e caratteristiche tecniche"));
    Testo(j, QStringLiteral("Fa_SolariAll"), QStringLiteral("Vedi allegati"));

    QFormLayout* k = Gruppo(QStringLiteral("k) Schemi funzionali dell'impianto termico"));
    Testo(k, QStringLiteral("B4_Schemi_impianto_num"), QStringLiteral("Schemi funzionali n."), 4);
    Testo(k, QStringLiteral("B4_Schemi_impianto_rif"), QStringLiteral("riferimenti"), 50);
    Colonna()->addStretch(1);
    ShowItem();
}

void frmChPag6::MostraAltro(const RigaRelazione&) {
    // Both lists are refilled on each show.
    lvwCamini->Riempi();
    lvwPompe->Riempi();
}

// The flag has no widget of its own; it is derived on each save from the attachments text.
void frmChPag6::AggiungiCampi(RigaRelazione& riga) {
    // Whether attachments are named: 0 without a text, else 1.
    riga.ImpostaSiNo(QStringLiteral("E7_Condotti_evacuazione_allegati"), !txtAllegati->Text().trimmed().isEmpty());
}

} // namespace bv
