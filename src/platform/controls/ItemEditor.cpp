#include "platform/controls/ItemEditor.h"

#include "platform/controls/ListaImmagini.h"

#include "platform/campi/ControlloCampi.h"
#include "platform/campi/ubvText.h"
#include "platform/ui/Ui.h"
#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"
#include "platform/num/Numeri.h"
#include "platform/ui/ContestoEditori.h"

#include <QAction>
#include <QActionEvent>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace bv {

namespace {
// The question of Esc and of the close box on an editor with changes (Yes/No/Cancel). True
// when the editor may close: Yes (the close that follows saves), No (the changes are dropped:
// Updated cleared); false on Cancel, or when a field holds a text that is not a number (its
// message shown). An editor without changes closes.
bool ChiediSalvataggio(ItemEditor* frm);

// The bar of an item editor: every command, those an editor adds too, drawn as a button with
// its frame. A bar draws its buttons flat, and a flat button shows no more than its caption
// and picture until the pointer is over it: a caption alone reads as plain text.
class BarraElemento final : public QToolBar {
public:
    using QToolBar::QToolBar;

protected:
    void actionEvent(QActionEvent* evento) override {
        QToolBar::actionEvent(evento);
        if (evento->type() != QEvent::ActionAdded) return;
        auto* pulsante = qobject_cast<QToolButton*>(widgetForAction(evento->action()));
        if (!pulsante) return;
        pulsante->setAutoRaise(false);
        // As tall as the bar: a command without a picture is not a smaller button.
        pulsante->setSizePolicy(pulsante->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }
};
} // namespace

ItemEditor::ItemEditor(ContestoEditori& contesto, QWidget* parent) : QDialog(parent), m_contesto(contesto) { CreaBarra(); }
ItemEditor::~ItemEditor() = default;

void ItemEditor::CreaBarra() {
    m_tlbItem = new BarraElemento(this);
    m_tlbItem->setObjectName(QStringLiteral("tlbItem"));
    m_tlbItem->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_tlbItem->setIconSize(QSize(16, 16));
    // The pictures the program ships for these commands: those of the job window's "Esci" and
    // "Help", and of the function bar's new and duplicated elements.
    ctrl::ListaImmagini icone;
    if (const QString cartella = m_contesto.CartellaIconeEditori(); !cartella.isEmpty()) icone.CaricaCartella(cartella);
    struct Voce { const char* chiave; const char* testo; const char* suggerimento; const char* icona; };
    const Voce voci[] = {
        {"Exit", "Esci", "Salva e chiudi elemento (Ctrl+F4)", "Exit"},
        {"Prev", "Prec.", "Elemento precedente (Alt+Su)", ""},
        {"Next", "Succ.", "Elemento successivo (Alt+Giù)", ""},
        {"New", "Nuovo", "Salva elemento ed apri nuovo (Alt+N)", "Nuovo"},
        {"Copy", "Duplica", "Salva elemento e duplica in nuovo (Alt+C)", "Duplica"},
        {"Cancel", "Annulla", "Annulla (Esc), chiudi senza salvare", ""},
        {"Help", "Help", "Apri pagina di Guida", "Help"},
    };
    for (const Voce& v : voci) {
        QAction* a = m_tlbItem->addAction(QString::fromUtf8(v.testo));
        a->setObjectName(QString::fromLatin1(v.chiave));
        a->setToolTip(QString::fromUtf8(v.suggerimento));
        if (*v.icona) a->setIcon(icone.Icona(QString::fromLatin1(v.icona)));
        const QString chiave = QString::fromLatin1(v.chiave);
        connect(a, &QAction::triggered, this, [this, chiave] {
            const QString resto = ItemAction(chiave, this, Lista);
            if (!resto.isEmpty()) ComandoElemento(resto);
        });
    }
    // "First" and "Last" hang on the menus of "Prev" and "Next".
    const std::pair<const char*, std::pair<const char*, const char*>> menu[] = {
        {"Prev", {"First", "Primo elemento   Alt+Home"}}, {"Next", {"Last", "Ultimo elemento   Alt+Fine"}}};
    for (const auto& [pulsante, voce] : menu) {
        auto* m = new QMenu(this);
        QAction* a = m->addAction(QString::fromLatin1(voce.second));
        a->setObjectName(QString::fromLatin1(voce.first));
        const QString chiave = QString::fromLatin1(voce.first);
        connect(a, &QAction::triggered, this, [this, chiave] { ItemAction(chiave, this, Lista); });
        Pulsante(QString::fromLatin1(pulsante))->setMenu(m);
        if (auto* b = qobject_cast<QToolButton*>(m_tlbItem->widgetForAction(Pulsante(QString::fromLatin1(pulsante)))))
            b->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void ItemEditor::CreaCampiTestata(QWidget* genitore, int larghezzaCodice) {
    txtCodice = new QLineEdit(genitore);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setReadOnly(true);
    txtCodice->setMaximumWidth(larghezzaCodice);
    txtDescr = new QLineEdit(genitore);
    txtDescr->setObjectName(QStringLiteral("txtDescr"));
    txtDescr->setMaxLength(50);
}

QAction* ItemEditor::Pulsante(const QString& chiave) const {
    for (QAction* a : m_tlbItem->actions())
        if (a->objectName() == chiave) return a;
    return nullptr;
}

void ItemEditor::SetUpdated(bool valore) {
    m_updated = valore;
    if (valore) m_nuovoIntatto = false;
    ItemToolEnab(this, Lista);
}

bool ItemEditor::CloseItem() { return CloseItemGen(this); }

void ItemEditor::Guida() { ui::ApriGuida(Contesto().FileGuidaEditori(), ArgomentoGuida); }

bool GuidaProprietario(QWidget* finestra) {
    for (QWidget* w = finestra ? finestra->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* editore = qobject_cast<ItemEditor*>(w->window())) {
            editore->Guida();
            return true;
        }
    return false;
}

bool ItemEditor::CampiNonValidi() { return campi::CampiNonValidi(this); }

bool ItemEditor::CampiFuoriLimiti(const QList<CampoConLimiti>& elenco) {
    for (const CampoConLimiti& c : elenco) {
        const QString errore = c.Campo->ControllaLimiti();
        if (errore.isEmpty()) continue;
        ui::Messaggio(c.Nome + QStringLiteral(": ") + errore, QLatin1Char('!'));
        c.Campo->setFocus();
        return true;
    }
    return false;
}

void ItemEditor::keyPressEvent(QKeyEvent* evento) {
    // Enter on a button that has the focus presses it (a button that is not the dialog's
    // default leaves the key to the window).
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        auto* pulsante = qobject_cast<QPushButton*>(focusWidget());
        if (pulsante && pulsante->window() == this && pulsante->isVisible() && pulsante->isEnabled()) {
            evento->accept();
            if (!evento->isAutoRepeat()) pulsante->click();
            return;
        }
    }
    // The window's commands run on the press that reaches it: a key the focused field leaves
    // to the window (Esc, Alt+arrows, F1 while typing). A line edit keeps the release of every
    // key to itself, so a command on the release alone never ran from inside a field.
    if (evento->isAutoRepeat()) {
        QDialog::keyPressEvent(evento);
        return;
    }
    int tasto = evento->key();
    Qt::KeyboardModifiers modificatori = evento->modifiers();
    m_tastoEseguito = tasto;
    ItemKeyUp(tasto, modificatori, this, Lista);
    if (tasto == 0) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void ItemEditor::keyReleaseEvent(QKeyEvent* evento) {
    // The release of a key whose press the window already took runs nothing again.
    if (std::exchange(m_tastoEseguito, 0) == evento->key()) {
        evento->accept();
        return;
    }
    // Esc acts on its press. A release whose press went elsewhere (a chooser or a message the
    // press closed, a cell edit or a list it cancelled) reaches this window once the focus is
    // back on one of its buttons or lists: it is no command here, or one Esc would close two
    // things (or ask about saving right after closing the chooser).
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    int tasto = evento->key();
    Qt::KeyboardModifiers modificatori = evento->modifiers();
    ItemKeyUp(tasto, modificatori, this, Lista);
    if (tasto == 0) {
        evento->accept();
        return;
    }
    QDialog::keyReleaseEvent(evento);
}

void ItemEditor::closeEvent(QCloseEvent* evento) {
    // The close box (a close the window system sends) asks first, as Esc does: the changes
    // are saved, discarded, or the window stays.
    if (evento->spontaneous() && Updated()) {
        if (!ChiediSalvataggio(this)) {
            evento->ignore();
            return;
        }
        if (!Updated()) {
            evento->accept();
            return;
        }
    }
    // Every way out passes through CloseItem: a save that fails keeps the window open. A
    // number field with a text that is not a number keeps it open before anything is saved.
    if (Updated() && CampiNonValidi()) {
        evento->ignore();
        return;
    }
    if (CloseItem()) evento->accept();
    else evento->ignore();
}

void ItemEditor::reject() {
    // Esc is a command of the protocol (on key release); the window's own close box and
    // the system's close go through closeEvent.
    if (!isVisible()) QDialog::reject();
}

// ---- The protocol -------------------------------------------------------------------------

namespace {
void NavigaItem(int direzione, ItemEditor* frm, ListaPadre* lista);

// The 1-based position of the shown row, kept in the toolbar tag (0 when none).
int PosizioneBarra(const ItemEditor& frm) {
    double posizione = 0;
    TestoInNumero(frm.TagBarra, posizione);
    return static_cast<int>(std::clamp(posizione, 0.0, 1e9));
}
} // namespace

void FormModal(ItemEditor* frmTmp, QWidget* frmParent, long vintOperationType, int, bool) {
    if (!frmTmp) return;
    frmTmp->OpType = vintOperationType;
    if (frmParent && frmTmp->parentWidget() != frmParent) frmTmp->setParent(frmParent, frmTmp->windowFlags() | Qt::Dialog);
    frmTmp->setWindowModality(Qt::ApplicationModal);
    frmTmp->OpenItem();
    frmTmp->exec();
}

namespace {
// A field the user types into, and may reach with Tab.
bool Digitabile(const QWidget* w) {
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) return false;
    if (const auto* riga = qobject_cast<const QLineEdit*>(w)) return !riga->isReadOnly();
    if (const auto* testo = qobject_cast<const QPlainTextEdit*>(w)) return !testo->isReadOnly();
    if (const auto* testo = qobject_cast<const QTextEdit*>(w)) return !testo->isReadOnly();
    if (const auto* numero = qobject_cast<const QAbstractSpinBox*>(w)) return !numero->isReadOnly();
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

// A list the user chooses from with the keys (a chooser's only field).
bool Elenco(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && qobject_cast<const QAbstractItemView*>(w);
}

// The field an opened editor puts the focus on: for a new element its code when it may be
// typed, else its description; an editor without them (or with them out of reach) its first
// field in the order of Tab. None when it shows an element it does not edit.
QWidget* CampoIniziale(ItemEditor* frm) {
    const bool nuovo = frm->OpType == OpNuovo || frm->OpType == OpNuovoDa || frm->OpType == OpCopia;
    if (!nuovo && frm->OpType != OpModifica) return nullptr;
    if (nuovo && frm->txtCodice && Digitabile(frm->txtCodice)) return frm->txtCodice;
    if (frm->txtDescr && Digitabile(frm->txtDescr)) return frm->txtDescr;
    if (QWidget* campo = PrimoCampo(frm)) return campo;
    for (QWidget* w = frm->nextInFocusChain(); w && w != frm; w = w->nextInFocusChain())
        if (w->window() == frm && Elenco(w)) return w;
    return nullptr;
}

} // namespace

QWidget* PrimoCampo(QWidget* contenitore) {
    if (!contenitore) return nullptr;
    for (QWidget* w = contenitore->nextInFocusChain(); w && w != contenitore; w = w->nextInFocusChain())
        if (contenitore->isAncestorOf(w) && Digitabile(w)) return w;
    return nullptr;
}

namespace {
// A field given the focus for typing shows what it holds selected, a default among them:
// typing replaces it instead of adding to it.
void SelezionaContenuto(QWidget* campo) {
    if (auto* riga = qobject_cast<QLineEdit*>(campo)) riga->selectAll();
    else if (auto* numero = qobject_cast<QAbstractSpinBox*>(campo)) numero->selectAll();
    else if (auto* lista = qobject_cast<QComboBox*>(campo); lista && lista->lineEdit()) lista->lineEdit()->selectAll();
}

bool Nuovo(const ItemEditor* frm) { return frm->OpType == OpNuovo || frm->OpType == OpNuovoDa || frm->OpType == OpCopia; }

void FuocoIniziale(ItemEditor* frm) {
    QWidget* campo = CampoIniziale(frm);
    if (!campo) return;
    campo->setFocus(Qt::OtherFocusReason);
    if (Nuovo(frm)) SelezionaContenuto(campo);
}
} // namespace

void ItemEditor::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (evento->spontaneous()) return;
    // After the window system's own choice (a dialog's first button, say) and the editor's.
    QTimer::singleShot(0, this, [this] {
        QWidget* fuoco = focusWidget();
        if (!isVisible()) return;
        if (fuoco && fuoco->window() == this && (Digitabile(fuoco) || Elenco(fuoco))) {
            // The field the editor chose: a new element shows its default selected.
            if (Nuovo(this) && Digitabile(fuoco)) SelezionaContenuto(fuoco);
            return;
        }
        FuocoIniziale(this);
    });
}

void OpenTableItem(ItemEditor* frm, const QString& vstrSql, ListaPadre* lista) {
    if (!frm) return;
    frm->ImpostaNuovoIntatto(false);
    frm->setEnabled(false);
    frm->ShowItem();
    switch (frm->OpType) {
    case OpNuovo:
    case OpNuovoDa:
    case OpCopia:
        if (frm->txtCodice) {
            frm->txtCodice->setReadOnly(frm->CodiceDalDatabase);
            db::Database* lavoro = frm->Contesto().DatabaseEditori();
            if (!vstrSql.isEmpty() && lavoro)
                frm->txtCodice->setText(QString::number(ArrotondaVia(1 + db::LeggiNumero(*lavoro, vstrSql)), 'f', 0));
        }
        frm->SetUpdated(true);
        frm->ImpostaNuovoIntatto(frm->OpType == OpNuovo);
        break;
    case OpModifica:
        if (frm->txtCodice) frm->txtCodice->setReadOnly(true);
        frm->SetUpdated(false);
        break;
    default:
        if (frm->txtCodice) frm->txtCodice->setReadOnly(true);
        if (frm->fraHeader) frm->fraHeader->setEnabled(false);
        frm->SetUpdated(false);
        break;
    }
    frm->setEnabled(true);
    // An editor opened before it shows (FormModal) takes the focus once shown (showEvent).
    if (frm->isVisible()) FuocoIniziale(frm);
    ItemToolEnab(frm, lista);
}

bool CloseItemGen(ItemEditor* frm) { return !frm || !frm->Updated() || frm->SaveItem(); }

namespace {
bool ChiediSalvataggio(ItemEditor* frm) {
    if (!frm || !frm->Updated()) return true;
    // A new element nothing was typed in: nothing to lose, nothing asked, nothing saved.
    if (frm->NuovoIntatto()) {
        frm->SetUpdated(false);
        return true;
    }
    switch (ui::DomandaModifiche()) {
    case ui::Si:
        // Saved by the close that follows; a field that is not a number keeps the window.
        return !frm->CampiNonValidi();
    case ui::No:
        frm->SetUpdated(false);
        return true;
    default:
        return false;
    }
}
} // namespace

QString ItemAction(const QString& scelta, ItemEditor* frm, ListaPadre* lista) {
    if (!frm) return scelta;
    static const QStringList navigazione{QStringLiteral("First"), QStringLiteral("Prev"), QStringLiteral("Next"),
                                         QStringLiteral("Last")};
    if (frm->Updated() && (navigazione.contains(scelta) || scelta == QLatin1String("New") || scelta == QLatin1String("Copy")) && frm->CampiNonValidi()) return {};
    if (const qsizetype direzione = navigazione.indexOf(scelta); direzione >= 0) {
        NavigaItem(static_cast<int>(direzione), frm, lista);
        return {};
    }
    if (scelta == QLatin1String("Exit")) {
        frm->close();
        return {};
    }
    if (scelta == QLatin1String("Cancel")) {
        if (frm->Updated()) {
            frm->SetUpdated(false);
            frm->close();
        }
        return {};
    }
    if (scelta == QLatin1String("New") || scelta == QLatin1String("Copy")) {
        if (!frm->SaveItem()) return {};
        frm->OpType = scelta == QLatin1String("New") ? OpNuovo : OpCopia;
        QString chiave;
        if (lista && lista->ContaRighe() > 0) chiave = lista->ChiaveSelezionata();
        frm->Contesto().AggiornaNodo();
        if (lista && !chiave.isEmpty()) lista->SelezionaChiave(chiave);
        frm->OpenItem();
        return {};
    }
    if (scelta == QLatin1String("Help")) {
        frm->Guida();
        return {};
    }
    return scelta;
}

void ItemKeyUp(int& KeyCode, Qt::KeyboardModifiers& Shift, ItemEditor* frm, ListaPadre* lista) {
    const Qt::KeyboardModifiers stato = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QString comando;
    if (stato == Qt::ShiftModifier) {
        return;
    } else if (stato == Qt::ControlModifier) {
        if (KeyCode == Qt::Key_F4) comando = QStringLiteral("Exit");
    } else if (stato == Qt::AltModifier) {
        switch (KeyCode) {
        case Qt::Key_End: comando = QStringLiteral("Last"); break;
        case Qt::Key_Home: comando = QStringLiteral("First"); break;
        case Qt::Key_Up: comando = QStringLiteral("Prev"); break;
        case Qt::Key_Down: comando = QStringLiteral("Next"); break;
        case Qt::Key_C: comando = QStringLiteral("Copy"); break;
        case Qt::Key_N: comando = QStringLiteral("New"); break;
        default: break;
        }
    } else {
        if (KeyCode == Qt::Key_Escape) {
            // Esc is easily pressed by mistake: with changes it asks before anything is lost
            // (Yes saves and closes, No closes without saving, Cancel stays); without changes
            // it leaves the editor open. The toolbar's "Annulla" ("chiudi senza salvare")
            // closes without asking.
            if (frm && frm->Updated() && ChiediSalvataggio(frm)) frm->close();
            KeyCode = 0;
            Shift = Qt::NoModifier;
            return;
        }
        else if (KeyCode == Qt::Key_F1) comando = QStringLiteral("Help");
    }
    if (comando.isEmpty()) return;
    ItemAction(comando, frm, lista);
    KeyCode = 0;
    Shift = Qt::NoModifier;
}

void ItemToolEnab(ItemEditor* frm, ListaPadre* lista) {
    if (!frm || !frm->tlbItem()) return;
    const bool nuovo = frm->OpType == OpNuovo || frm->OpType == OpNuovoDa || frm->OpType == OpCopia;
    const int posizione = PosizioneBarra(*frm);
    const int righe = lista ? lista->ContaRighe() : 0;
    if (QAction* a = frm->Pulsante(QStringLiteral("Prev"))) a->setEnabled(!nuovo && posizione > 1);
    if (QAction* a = frm->Pulsante(QStringLiteral("Next"))) a->setEnabled(!nuovo && righe > posizione);
    if (QAction* a = frm->Pulsante(QStringLiteral("Cancel"))) a->setEnabled(frm->Updated());
}

namespace {
void NavigaItem(int direzione, ItemEditor* frm, ListaPadre* lista) {
    if (!lista || lista->ContaRighe() <= 0) return;
    const int vecchia = PosizioneBarra(*frm);
    const int n = lista->ContaRighe();
    int nuova = vecchia;
    switch (direzione) {
    case 0: nuova = 1; break;
    case 1: nuova = std::max(vecchia - 1, 1); break;
    case 2: nuova = std::min(vecchia + 1, n); break;
    default: nuova = n; break;
    }
    if (nuova != vecchia) {
        frm->TagBarra = QString::number(nuova);
        if (frm->CloseItem()) {
            lista->SelezionaRiga(nuova);
            frm->OpenItem();
        } else {
            frm->TagBarra = QString::number(vecchia);
        }
    }
    if (frm->isVisible() && frm->isEnabled() && frm->OpType != OpVisualizza) {
        if (frm->txtCodice && !frm->txtCodice->isReadOnly()) frm->txtCodice->setFocus();
        else if (frm->txtDescr) frm->txtDescr->setFocus();
    }
}

} // namespace

} // namespace bv
