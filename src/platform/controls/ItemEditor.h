#pragma once
// The item-editor protocol: every window that edits one row of a job or library table
// (a structure, a thermal bridge, a floor, a library element ...) derives from ItemEditor.
// The protocol (the functions below the class) opens it modally with an operation type,
// drives its toolbar, its keyboard shortcuts, the navigation among the rows of the list it
// was opened from and the save on closing; the editor fills its controls (ShowItem), checks
// (CheckItem) and writes (SaveItem). What the protocol needs of the program it asks the
// editor's context (ContestoEditori).

#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QMenu;
class QToolBar;
class QAction;

namespace bv {

class ContestoEditori;
namespace campi {
class ubvText;
}

// Operation types.
enum OpType : long { OpVisualizza = 0, OpNuovo = 1, OpModifica = 2, OpNuovoDa = 3, OpCopia = 4 };

// The list an editor was opened from (the job window's list of the current node).
class ListaPadre {
public:
    virtual ~ListaPadre() = default;
    virtual int ContaRighe() const = 0;
    // 1-based position of the selected row, 0 when none.
    virtual int RigaSelezionata() const = 0;
    // Selects the row at that 1-based position (and only it).
    virtual void SelezionaRiga(int posizione) = 0;
    virtual QString ChiaveSelezionata() const = 0;
    virtual void SelezionaChiave(const QString& chiave) = 0;
};

class ItemEditor : public QDialog {
    Q_OBJECT
public:
    explicit ItemEditor(ContestoEditori& contesto, QWidget* parent = nullptr);
    ~ItemEditor() override;

    long OpType = OpVisualizza;
    bool Updated() const { return m_updated; }
    // Keeps the toolbar in step (Cancel follows the change flag). A change marks a new
    // element as touched.
    void SetUpdated(bool valore);
    // A new element (OpNuovo) as OpenTableItem opened it, nothing changed since: Esc and the
    // close box close it without asking and without saving it.
    bool NuovoIntatto() const { return m_nuovoIntatto; }
    void ImpostaNuovoIntatto(bool valore) { m_nuovoIntatto = valore; }

    // Prepares the window for the current OpType (calls OpenTableItem).
    virtual void OpenItem() = 0;
    // Fills the controls: from the selected row of the parent list (0, 2, 3), from defaults
    // (1), from the row on screen (4). A shown row's 1-based position goes into the toolbar tag.
    virtual void ShowItem() = 0;
    // True when a field is wrong (its message shown).
    virtual bool CheckItem() = 0;
    // True when saved or nothing had to be saved.
    virtual bool SaveItem() = 0;
    // False keeps the window open.
    virtual bool CloseItem();
    // True when a number field of the window holds a text that is not a number: its message
    // is shown and it takes the focus. The protocol asks it before every save it starts
    // (closing, new, copy, moving to another row), so no editor saves such a text as 0.
    bool CampiNonValidi();
    // Commands of the toolbar the protocol does not handle.
    virtual void ComandoElemento(const QString&) {}

    // The help topic of the window.
    QString ArgomentoGuida;
    // Opens the window's help (F1 and the toolbar's "Help"): the editors' help file at
    // ArgomentoGuida. A window whose pages are in another help file opens them itself.
    virtual void Guida();

    // Protocol controls (an editor may lack any of them).
    QLineEdit* txtCodice = nullptr;
    QLineEdit* txtDescr = nullptr;
    // Makes the two header fields over the parent: the code, read-only (the protocol opens it
    // for a new row), of that width at the most, and the description of up to 50 characters.
    void CreaCampiTestata(QWidget* genitore, int larghezzaCodice);
    // The code of a new row is numbered by the database when it is saved: the protocol leaves
    // the code field read-only for a new row too, and puts the focus on the description.
    bool CodiceDalDatabase = false;
    QWidget* fraHeader = nullptr;
    QToolBar* tlbItem() const { return m_tlbItem; }
    QAction* Pulsante(const QString& chiave) const;
    // The toolbar tag: the 1-based position of the shown row in the parent list.
    QString TagBarra;

    ListaPadre* Lista = nullptr;

    // What the protocol asks of the program that opened the editor.
    ContestoEditori& Contesto() const { return m_contesto; }

protected:
    // A field checked against its limits, with the name its message starts with.
    struct CampoConLimiti {
        campi::ubvText* Campo;
        QString Nome;
    };
    // True when a field lies outside its limits (ControllaLimiti): the first such field, in
    // the order given, has its message shown ("name: message", icon "!") and takes the
    // focus. Same inverted sense as CheckItem.
    bool CampiFuoriLimiti(const QList<CampoConLimiti>& elenco);

    void keyPressEvent(QKeyEvent* evento) override;
    // Once shown, an editor whose focus is on no field puts it on its first (CampoIniziale).
    void showEvent(QShowEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;
    ContestoEditori& m_contesto;

private:
    void CreaBarra();
    QToolBar* m_tlbItem = nullptr;
    bool m_updated = false;
    bool m_nuovoIntatto = false;
    int m_tastoEseguito = 0; // the key whose press ran the window's commands
    bool m_chiusuraForzata = false;
};

// The first field within the container (a window, a tab page) that the user types into, in
// the order of Tab: a line, text, number or list field in use and not read-only. Nothing when
// it has none.
QWidget* PrimoCampo(QWidget* contenitore);

// ---- The protocol -------------------------------------------------------------------------
// Sets the operation type and shows the editor modally over the parent window.
void FormModal(ItemEditor* frmTmp, QWidget* frmParent, long vintOperationType, int vintStartUpPos = 1,
               bool vblnMantain = false);
// Called by the editor's OpenItem: shows the row, unlocks or locks the code field and, for
// new rows, proposes 1 + the highest code that vstrSql reads on the open job.
void OpenTableItem(ItemEditor* frmOwner, const QString& vstrSql, ListaPadre* lvwParent);
// True when the editor may close: saves when it changed.
bool CloseItemGen(ItemEditor* frmOwner);
// The toolbar commands; "" when handled, else the command itself.
QString ItemAction(const QString& vstrChoice, ItemEditor* frmOwner, ListaPadre* lvwParent);
// The shortcuts of the editors; a key with a command is cleared (set to 0).
void ItemKeyUp(int& KeyCode, Qt::KeyboardModifiers& Shift, ItemEditor* frmOwner, ListaPadre* lvwParent);
void ItemToolEnab(ItemEditor* frmOwner, ListaPadre* lvwParent);
// F1 in a small dialog opened from an editor (a chooser, an archive): the help of the editor
// it was opened from, the nearest among its owners. False when no owner is an editor.
bool GuidaProprietario(QWidget* finestra);

} // namespace bv
