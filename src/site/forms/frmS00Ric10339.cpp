/*
 * Lets the user choose a UNI 10339 room category from a tree built from the configuration archive,
 * and works out the room's mean air change from it. OpenItem loads the tree and calls ShowItem,
 * which reads the job's saved inputs and category. SceltaNodo copies the category's crowding and
 * flow into the fields and sets which inputs are shown, and Calcolo then fills the read-only
 * result. m_carica is raised while code sets values, so the fields' change handler neither
 * recalculates nor marks the dialog changed. SaveItem writes height, volume, crowding and category
 * key, but not the flow or the result.
 */
#include "site/forms/frmS00Ric10339.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "shell/DatiGenerali.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"
#include "site/edificio/RicambiAria.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bv {

namespace cr = CampiRic10339;

namespace {
// Item data role that holds each tree node's key in the archive.
constexpr int RuoloChiave = Qt::UserRole;
// Start of the flow's unit label; SceltaNodo appends the per-person or per-square-metre ending for
// the chosen case.
const QString UnitaPortata = QStringLiteral("10 - ³ m³ / s ");
} // namespace

frmS00Ric10339::frmS00Ric10339(clsBvMain& app, QWidget* parent) : DialogoDati(app, parent) {
    setWindowTitle(QStringLiteral("Calcolo ricambi d'aria secondo UNI 10339"));
    setObjectName(QStringLiteral("frmS00Ric10339"));
    ArgomentoGuida = ArgomentoHelp(QStringLiteral("2"));
    auto* corpo = new QVBoxLayout(Corpo());
    corpo->addWidget(new QLabel(QStringLiteral("Selezionare la categoria per il calcolo del ricambio d'aria"), Corpo()));
    tvwCategorie = new QTreeWidget(Corpo());
    tvwCategorie->setHeaderHidden(true);
    corpo->addWidget(tvwCategorie, 1);
    auto* g = new QGridLayout();
    // Captions and units are indexed by field number and ordine alone gives the row, so
    // Affollamento (3) lands in row 2 and Portata (2) in row 3.
    const char* didascalie[5] = {"Altezza media del locale", "Volume del locale", "Portata di aria esterna da adottare",
                                 "Indice di affollamento", "Ricambio d'aria medio del locale"};
    const char* unita[5] = {"m", "m³", "", "pers / m²", "vol / h"};
    // On screen the crowding comes before the flow.
    const int ordine[5] = {cr::Altezza, cr::Volume, cr::Affollamento, cr::Portata, cr::RicambioMedio};
    for (int k = 0; k < 5; ++k) {
        const int i = ordine[k];
        auto* t = new campi::ubvText(Corpo());
        t->setObjectName(QStringLiteral("txtForm_%1").arg(i));
        t->setControltype(campi::ubvText::Decimale);
        t->setFormato(QStringLiteral("0.0##"));
        t->ImpostaLimiti(0, 32000);
        // The flow comes from the category and the mean change from Calcolo, so the user edits
        // neither of them.
        t->setLocked(i == cr::Portata || i == cr::RicambioMedio);
        // An air change that cannot be worked out (no category, no height) is not one of 0.
        if (i == cr::RicambioMedio) t->Editor()->setPlaceholderText(NonDisponibile());
        txtForm[static_cast<std::size_t>(i)] = t;
        auto* l = new QLabel(QString::fromUtf8(didascalie[i]), Corpo());
        lblCampo[static_cast<std::size_t>(i)] = l;
        g->addWidget(l, k, 0);
        g->addWidget(t, k, 1);
        auto* u = new QLabel(QString::fromUtf8(unita[i]), Corpo());
        if (i == cr::Portata) lblUnitaPortata = u;
        g->addWidget(u, k, 2);
        // Also reached when code sets a value; Calcolo raises m_carica around its own write, so
        // setting the result does not call back into it.
        connect(t, &campi::ubvText::Cambiato, this, [this] {
            if (m_carica) return;
            Calcolo();
            SetUpdated(true);
        });
    }
    corpo->addLayout(g);
    connect(tvwCategorie, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) {
        SceltaNodo(n);
        SetUpdated(true);
    });
}

float frmS00Ric10339::F(int indice) const { return static_cast<float>(txtForm[static_cast<std::size_t>(indice)]->Numero()); }

void frmS00Ric10339::OpenItem() {
    CaricaCategorie();
    // With an empty tree ShowItem finds no node to choose, so Caso stays empty and the result has
    // no value, but the dialog still opens.
    if (tvwCategorie->topLevelItemCount() == 0)
        ui::Messaggio(QStringLiteral("L'archivio di configurazione non contiene le categorie della norma UNI 10339: "
                                     "il ricambio d'aria non può essere calcolato."),
                      QLatin1Char('i'));
    ShowItem();
}

void frmS00Ric10339::CaricaCategorie() {
    tvwCategorie->clear();
    if (!m_app.Config.Aperto()) return;
    const std::vector<NodoUNI10339> righe = LeggiNodiUNI10339(m_app.Config);
    QHash<QString, QTreeWidgetItem*> nodi;
    for (const NodoUNI10339& r : righe) {
        // First pass: only x-Index rows become top-level nodes, and keys are stored upper-cased so
        // that parent lookups ignore case.
        if (r.Tipo != QLatin1String("x-Index")) continue;
        auto* nodo = new QTreeWidgetItem(tvwCategorie, {r.Descr});
        nodo->setData(0, RuoloChiave, r.Key);
        nodi.insert(r.Key.toUpper(), nodo);
    }
    // Children in table order; a child may itself be the parent of a later row.
    for (const NodoUNI10339& r : righe) {
        if (r.Tipo == QLatin1String("x-Index")) continue;
        // A row is attached only if its parent's key was met earlier; a row whose parent comes
        // later in table order, or is missing, is left out of the tree.
        QTreeWidgetItem* padre = nodi.value(r.Tipo.toUpper());
        if (!padre) continue;
        auto* nodo = new QTreeWidgetItem(padre, {r.Descr});
        nodo->setData(0, RuoloChiave, r.Key);
        nodi.insert(r.Key.toUpper(), nodo);
    }
}

void frmS00Ric10339::SceltaNodo(QTreeWidgetItem* nodo) {
    if (!nodo) return;
    while (QTreeWidgetItem* primo = nodo->childCount() > 0 ? nodo->child(0) : nullptr) nodo = primo;
    tvwCategorie->setCurrentItem(nodo);
    // Saved and restored rather than cleared, because ShowItem calls this with m_carica already
    // raised.
    const bool carica = m_carica;
    m_carica = true;
    const std::optional<CategoriaUNI10339> categoria =
        m_app.Config.Aperto() ? LeggiCategoriaUNI10339(m_app.Config, nodo->data(0, RuoloChiave).toString()) : std::nullopt;
    // An unknown key or a closed archive keeps the previous field values and Caso.
    if (categoria) {
        txtForm[cr::Affollamento]->SetValue(db::ValoreCampo(categoria->Ns));
        txtForm[cr::Portata]->SetValue(db::ValoreCampo(categoria->Q));
        Caso = categoria->Caso;
        auto imposta = [this](bool volume, bool affollamento, const char* didascalia, const char* fine) {
            txtForm[cr::Volume]->setVisible(volume);
            lblCampo[cr::Volume]->setVisible(volume);
            txtForm[cr::Affollamento]->setVisible(affollamento);
            lblCampo[cr::Affollamento]->setVisible(affollamento);
            lblCampo[cr::Portata]->setText(QString::fromUtf8(didascalia));
            lblUnitaPortata->setText(UnitaPortata + QString::fromUtf8(fine));
        };
        // Case 1 asks for crowding only, case 2 for neither input (flow per m²), and case 3 for
        // both volume and crowding; any other case leaves the visibility as it was.
        if (Caso == QLatin1String("1")) imposta(false, true, "Qop", "pers");
        else if (Caso == QLatin1String("2")) imposta(false, false, "Qos", "m²");
        else if (Caso == QLatin1String("3")) imposta(true, true, "Qop", "pers");
    }
    m_carica = carica;
    Calcolo();
}

void frmS00Ric10339::Calcolo() {
    const bool carica = m_carica;
    m_carica = true;
    // RicambioMedio gives no value when the inputs don't allow one, and an empty value then shows
    // the placeholder instead of 0.
    const std::optional<double> n = RicambioMedio(Caso, F(cr::Altezza), F(cr::Volume), F(cr::Affollamento), F(cr::Portata));
    txtForm[cr::RicambioMedio]->SetValue(n ? QVariant(*n) : QVariant());
    m_carica = carica;
}

void frmS00Ric10339::ShowItem() {
    m_carica = true;
    // The values as the job holds them: a value never entered shows empty.
    DatiGenerali dati;
    if (db::Database* lavoro = m_app.CurrJobConn()) LeggiDatiGenerali(*lavoro, dati);
    txtForm[cr::Altezza]->SetValue(db::ValoreCampo(dati.RicambioAltezza));
    txtForm[cr::Volume]->SetValue(db::ValoreCampo(dati.RicambioVolume));
    const QString tipo = dati.RicambioCategoria;
    const double ns = dati.RicambioAffollamento.value_or(0);
    // The first top-level node is used when no category is saved or when its key is no longer in
    // the tree.
    QTreeWidgetItem* scelto = tvwCategorie->topLevelItem(0);
    if (!tipo.isEmpty()) {
        // The iterator walks the whole tree, so a saved leaf at any depth is found; keys are
        // compared ignoring case.
        for (QTreeWidgetItemIterator it(tvwCategorie); *it; ++it)
            if ((*it)->data(0, RuoloChiave).toString().compare(tipo, Qt::CaseInsensitive) == 0) {
                scelto = *it;
                break;
            }
    }
    SceltaNodo(scelto);
    // SceltaNodo has just filled in the category's crowding; a saved crowding above 0 overrides
    // it, while 0 or a missing value keeps the category's.
    if (ns > 0) txtForm[cr::Affollamento]->SetValue(ns);
    m_carica = false;
    Calcolo();
    SetUpdated(false);
}

bool frmS00Ric10339::CheckItem() {
    QList<CampoConLimiti> elenco;
    // Uses the label as currently shown, so once a category has set it the flow is named Qop or
    // Qos in the message.
    for (std::size_t i = 0; i < txtForm.size(); ++i) elenco.append({txtForm[i], lblCampo[i]->text()});
    return CampiFuoriLimiti(elenco);
}

bool frmS00Ric10339::SaveItem() {
    // CheckItem returns true when a field is out of limits, which blocks the save.
    if (CheckItem()) return false;
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return false;
    QTreeWidgetItem* nodo = tvwCategorie->currentItem();
    // An empty field is stored missing (Null), not as 0.
    DatiGenerali dati;
    dati.RicambioAltezza = db::NumeroNoto(txtForm[cr::Altezza]->Value());
    dati.RicambioVolume = db::NumeroNoto(txtForm[cr::Volume]->Value());
    dati.RicambioAffollamento = db::NumeroNoto(txtForm[cr::Affollamento]->Value());
    // The key of the current leaf; with no current node an empty category is stored.
    dati.RicambioCategoria = nodo ? nodo->data(0, RuoloChiave).toString() : QString();
    const QString errore = SalvaDatiGenerali(*lavoro, dati, ParteDatiGenerali::Ricambio);
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return false;
    }
    return SalvataggioConcluso(Documento());
}

} // namespace bv
