#include "shell/forms/ItemEditor.h"

#include "platform/campi/ControlloCampi.h"
#include "platform/campi/ubvText.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace bv {

ItemEditor::ItemEditor(clsBvMain& app, QWidget* parent) : QDialog(parent), m_app(app) { CreaBarra(); }
ItemEditor::~ItemEditor() = default;

void ItemEditor::CreaBarra() {
    m_tlbItem = new QToolBar(this);
    m_tlbItem->setObjectName(QStringLiteral("tlbItem"));
    m_tlbItem->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Voce { const char* chiave; const char* testo; const char* suggerimento; };
    const Voce voci[] = {
        {"Exit", "Esci", "Salva e chiudi elemento (Ctrl+F4)"},
        {"Prev", "Prec.", "Elemento precedente (Alt+Su)"},
        {"Next", "Succ.", "Elemento successivo (Alt+Giù)"},
        {"New", "Nuovo", "Salva elemento ed apri nuovo (Alt+N)"},
        {"Copy", "Duplica", "Salva elemento e duplica in nuovo (Alt+C)"},
        {"Cancel", "Annulla", "Annulla (Esc), chiudi senza salvare"},
        {"Help", "Help", "Apri pagina di Guida"},
    };
    for (const Voce& v : voci) {
        QAction* a = m_tlbItem->addAction(QString::fromUtf8(v.testo));
        a->setObjectName(QString::fromLatin1(v.chiave));
        a->setToolTip(QString::fromUtf8(v.suggerimento));
        const QString chiave = QString::fromLatin1(v.chiave);
        connect(a, &QAction::triggered, this, [this, chiave] {
            const QString resto = m_app.ItemAction(chiave, this, Lista);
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
        connect(a, &QAction::triggered, this, [this, chiave] { m_app.ItemAction(chiave, this, Lista); });
        Pulsante(QString::fromLatin1(pulsante))->setMenu(m);
        if (auto* b = qobject_cast<QToolButton*>(m_tlbItem->widgetForAction(Pulsante(QString::fromLatin1(pulsante)))))
            b->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

QAction* ItemEditor::Pulsante(const QString& chiave) const {
    for (QAction* a : m_tlbItem->actions())
        if (a->objectName() == chiave) return a;
    return nullptr;
}

void ItemEditor::SetUpdated(bool valore) {
    m_updated = valore;
    m_app.ItemToolEnab(this, Lista);
}

bool ItemEditor::CloseItem() { return m_app.CloseItemGen(this); }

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

bool ItemEditor::SalvataggioConcluso(clsBvDoc* documento) {
    if (documento) {
        documento->Update = true;
        documento->LoadDB(clsBvDoc::SqlDatiGenerali());
    }
    SetUpdated(false);
    return true;
}

void ItemEditor::keyReleaseEvent(QKeyEvent* evento) {
    int tasto = evento->key();
    Qt::KeyboardModifiers modificatori = evento->modifiers();
    m_app.ItemKeyUp(tasto, modificatori, this, Lista);
    if (tasto == 0) {
        evento->accept();
        return;
    }
    QDialog::keyReleaseEvent(evento);
}

void ItemEditor::closeEvent(QCloseEvent* evento) {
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

} // namespace bv
