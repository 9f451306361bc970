/*
 * Walks a window's widgets and actions and puts string-table texts into titles, captions, tool
 * tips, tab captions and column headings. Each control's number comes from a dynamic property, its
 * tool tip, tab data or header data, and is passed to Traduci. TraduciControlli does the window
 * title first and then each child widget through TraduciControllo. Actions are gathered from the
 * window, its children and each menu and toolbar into one set, so each action is translated once
 * at the end. A set of models already seen, shared across the walk, keeps a model shown by several
 * views from having its headings done twice.
 */
#include "shell/forms/TraduciControlli.h"

#include "shell/TabellaStringhe.h"
#include "shell/clsBvMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QSet>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QHeaderView>

namespace bv {

namespace {

// The whole number above 0 that a value holds; 0 when it holds none.
int Numero(const QVariant& valore) {
    if (!valore.isValid()) return 0;
    bool ok = false;
    // Reading through toString lets a number stored as text or as an int count alike: " 12 " gives
    // 12, while "abc", "0" or "-3" give 0.
    const int n = valore.toString().trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// Sets the first of the named text properties the object has.
void ImpostaDidascalia(QObject* oggetto, const QString& testo) {
    const QMetaObject* meta = oggetto->metaObject();
    // The order matters: a widget with both properties gets only "text".
    for (const char* nome : {"text", "title"}) {
        const int i = meta->indexOfProperty(nome);
        if (i >= 0 && meta->property(i).isWritable()) {
            meta->property(i).write(oggetto, testo);
            return;
        }
    }
}

// The headings of a view's columns: a heading's tag (header data under Qt::UserRole), or a
// heading item that holds a number. Only a heading item set on purpose counts that way: the
// item models number the columns they have no heading for ("1", "2", ...).
void TraduciIntestazioni(const TabellaStringhe& t, QAbstractItemModel* modello) {
    auto* elementi = qobject_cast<QStandardItemModel*>(modello);
    auto* tabella = qobject_cast<QTableWidget*>(modello->parent());
    for (int c = 0; c < modello->columnCount(); ++c) {
        int n = Numero(modello->headerData(c, Qt::Horizontal, Qt::UserRole));
        // A column counts as its own when it has an explicit heading item in a QStandardItemModel
        // or in the QTableWidget that owns the model; other models number their columns by
        // default, and those numbers are not taken as string numbers.
        const bool propria = (elementi && elementi->horizontalHeaderItem(c)) || (tabella && tabella->horizontalHeaderItem(c));
        // Example: a column with no UserRole data whose heading item reads "57" gets string 57,
        // while the same "57" coming only from a model's default numbering is left as it is.
        if (n == 0 && propria) n = Numero(modello->headerData(c, Qt::Horizontal, Qt::DisplayRole));
        if (n > 0) modello->setHeaderData(c, Qt::Horizontal, Traduci(t, n), Qt::DisplayRole);
    }
}

void TraduciAzione(const TabellaStringhe& t, QAction* azione) {
    if (const int n = Numero(azione->property("HelpContextID"))) azione->setText(Traduci(t, n));
    // Tag is applied after HelpContextID, so it wins when both are set; the tool tip is the next
    // string, so Tag 300 gives text 300 and tool tip 301.
    if (const int n = Numero(azione->property("Tag"))) {
        azione->setText(Traduci(t, n));
        azione->setToolTip(Traduci(t, n + 1));
    }
}

void TraduciControllo(const TabellaStringhe& t, QWidget* w, QSet<QAbstractItemModel*>& modelli) {
    if (const int n = Numero(w->toolTip())) w->setToolTip(Traduci(t, n));
    const int chiaro = Numero(w->property("WhatsThisHelpID"));
    const int tag = Numero(w->property("Tag"));

    if (auto* riga = qobject_cast<QLineEdit*>(w)) {
        if (chiaro) riga->setText(Traduci(t, chiaro));
    } else if (auto* ricco = qobject_cast<QTextEdit*>(w)) {
        if (chiaro) ricco->setPlainText(Traduci(t, chiaro));
    } else if (auto* semplice = qobject_cast<QPlainTextEdit*>(w)) {
        if (chiaro) semplice->setPlainText(Traduci(t, chiaro));
    } else if (auto* strumento = qobject_cast<QToolButton*>(w); strumento && tag) {
        strumento->setText(Traduci(t, tag));
        strumento->setToolTip(Traduci(t, tag + 1));
    } else if (auto* pulsante = qobject_cast<QAbstractButton*>(w)) {
        if (chiaro) pulsante->setText(Traduci(t, chiaro));
    } else if (auto* pannello = qobject_cast<QLabel*>(w); pannello && qobject_cast<QStatusBar*>(w->parentWidget())) {
        if (tag) pannello->setToolTip(Traduci(t, tag)); // a panel of the status bar
    } else if (auto* etichetta = qobject_cast<QLabel*>(w)) {
        if (chiaro) etichetta->setText(Traduci(t, chiaro));
    } else if (auto* cornice = qobject_cast<QGroupBox*>(w)) {
        if (chiaro) cornice->setTitle(Traduci(t, chiaro));
    } else if (auto* menu = qobject_cast<QMenu*>(w)) {
        if (const int n = Numero(menu->property("HelpContextID"))) menu->setTitle(Traduci(t, n));
    } else if (auto* stato = qobject_cast<QStatusBar*>(w)) {
        // The bar's first direct QLabel child gets the text; a bar with no such label is left
        // unchanged.
        if (tag)
            if (auto* primo = stato->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) primo->setText(Traduci(t, tag));
    } else if (auto* schede = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < schede->count(); ++i)
            if (const int n = Numero(schede->tabData(i))) schede->setTabText(i, Traduci(t, n));
    } else if (auto* vista = qobject_cast<QAbstractItemView*>(w)) {
        // Header views are skipped because they are item views over the same model; the set stops
        // a model shared by several views from being translated once per view.
        if (vista->model() && !qobject_cast<QHeaderView*>(w) && !modelli.contains(vista->model())) {
            modelli.insert(vista->model());
            TraduciIntestazioni(t, vista->model());
        }
    } else if (tag) {
        ImpostaDidascalia(w, Traduci(t, tag));
    }
}

} // namespace

void TraduciControlli(const TabellaStringhe& tabella, QWidget* finestra) {
    if (!finestra) return;
    if (const int n = Numero(finestra->property("HelpContextID"))) finestra->setWindowTitle(Traduci(tabella, n));
    QSet<QAbstractItemModel*> modelli;
    QSet<QAction*> azioni;
    // Actions added to the window and actions owned as its children are both collected; the set
    // drops any that appear in both.
    for (QAction* a : finestra->actions()) azioni.insert(a);
    for (QAction* a : finestra->findChildren<QAction*>()) azioni.insert(a);
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        TraduciControllo(tabella, w, modelli);
        if (qobject_cast<QMenu*>(w) || qobject_cast<QToolBar*>(w))
            for (QAction* a : w->actions()) azioni.insert(a);
    }
    for (QAction* a : std::as_const(azioni))
        if (!a->menu()) TraduciAzione(tabella, a); // a submenu's entry is its menu, done above
}

// Forwards to the free function with the program's own string table.
void clsBvMain::TraduciControlli(QWidget* finestra) const { bv::TraduciControlli(Stringhe, finestra); }

} // namespace bv
