#pragma once
// "Apri e converti un lavoro della versione precedente": the modal browser in which the user finds a job of the older
// product generation and has it converted. On the left the drives and folders of the computer
// (job folders are not nodes of the tree); on the right the jobs of the selected folder with
// their project data, from the folder's index (convert/IndiceVecchiLavori.h). "Converti
// lavoro" hands the selected job to the conversion; when it succeeds the window closes and
// the job window adopts the converted copy.
//
// The window only reads the folders it shows; the one file it causes to be written is the
// index of the folder shown.

#include "convert/CartelleVecchiLavori.h"
#include "convert/ConversioneVecchiLavori.h"
#include "convert/IndiceVecchiLavori.h"

#include <QDialog>
#include <QMap>

class QAction;
class QFrame;
class QLabel;
class QSplitter;
class QProgressDialog;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace bv {

// The items of the File menu (mnuFile), by their index.
namespace VociFileVecchiLavori {
enum : int { Converti = 10, Aggiorna = 20, Separatore = 30, Esci = 40 };
}

// The columns of the job list (lvwForm), in the order of ChiaviIndiceVecchiLavori().
namespace ColonneVecchiLavori {
enum : int { Nome = 0, Edificio, Indirizzo, Committente, IndCommitt, Studio, Recapito };
}

// The data roles of the tree's nodes and of the list's rows.
namespace RuoliVecchiLavori {
enum : int { Chiave = Qt::UserRole + 1 };
}

class frmUBvOpen : public QDialog {
    Q_OBJECT
public:
    explicit frmUBvOpen(ImpostazioniVecchiLavori impostazioni, QWidget* padre = nullptr);
    ~frmUBvOpen() override;

    // The conversion "Converti lavoro" calls; without one the user is told that the conversion
    // is not available and nothing changes.
    ConvertitoreVecchiLavori Convertitore;
    // The reader of the jobs' project data (the program's own by default).
    LettoreDatiProgetto Lettore;
    // Set when a job was converted.
    EsitoConversione Esito;

    const QString& CurPath() const { return m_curPath; }
    void SetCurPath(const QString& cartella) { m_curPath = cartella; }
    int OpType() const { return m_opType; }
    void SetOpType(int tipo) { m_opType = tipo; }

    // The expand button of every drive (called by the job window before showing).
    void StartTree();
    // Opens the tree along CurPath and selects its node (on showing).
    void TreeLoad();
    // "Exit", "Copy", "Refresh".
    void Funzioni(const QString& chiave);
    // Fills the list of CurPath from its index.
    void DbIndexLoad(bool aggiorna, const QString& aggiungi = {});

    // The controls, named as in the window's layout.
    QToolBar* tlbForm = nullptr;
    QAction* btnEsci = nullptr;
    QAction* btnConverti = nullptr;
    QAction* btnAggiorna = nullptr;
    QMap<int, QAction*> mnuFile;
    QLabel* lblTitle = nullptr;
    QFrame* fraSep = nullptr;
    QSplitter* fraResizeTree = nullptr;
    QTreeWidget* treForm = nullptr;
    QTreeWidget* lvwForm = nullptr;
    QStatusBar* staMain = nullptr;
    // While "Converti lavoro" reads an old database for more than a moment: the window that
    // says which file is being read, with "Interrompi" (nullptr at other times).
    QProgressDialog* dlgLettura = nullptr;

    // The node of a folder or drive (by its key), nullptr when the tree has none.
    QTreeWidgetItem* Nodo(const QString& chiave) const;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void ToolBarEnable();
    void TreeViewLoadDir(QTreeWidgetItem* nodo);
    void AddNodeFolder(QTreeWidgetItem* nodo, const QString& cartella, bool soloPrima);
    void SetDefaultNode();
    void SelezionaNodo(QTreeWidgetItem* nodo);
    QTreeWidgetItem* NuovoNodo(QTreeWidgetItem* padre, const QString& chiave, const QString& testo);

    ImpostazioniVecchiLavori m_impostazioni;
    QString m_curPath;
    int m_opType = 0;
    bool m_caricato = false;
    bool m_inCaricamento = false;
    // The tree opened by code along a path, whose folders are loaded already.
    bool m_espansioneInterna = false;
};

// The browser as the job window opens it: true when a job was converted, with the old job's
// name and the working folder of the converted copy.
bool ApriVecchiLavori(QWidget* padre, const ImpostazioniVecchiLavori& impostazioni,
                      const ConvertitoreVecchiLavori& convertitore, QString& origine, QString& cartella);

} // namespace bv
