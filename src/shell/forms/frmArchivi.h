#pragma once
// The building-library browser ("Archivi Edificio"): one library table at a time, with the
// list of its families above the items when it has them. The simple window-data tables are
// edited row by row in the item editor frmIArchivi; the rows delivered with the program can
// be neither changed nor deleted; the other libraries are read-only or delete-only.

#include "shell/LibrerieEdificio.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;

namespace bv::ctrl {
class Lista;
class ubvBar;
class clsCtrl;
} // namespace bv::ctrl

namespace bv {

class clsBvMain;
class ListaPadreElenco;

class frmArchivi : public QDialog {
    Q_OBJECT
public:
    explicit frmArchivi(clsBvMain& app, QWidget* parent = nullptr);
    ~frmArchivi() override;

    // Setting the table name loads its library.
    void SetArchivio(const QString& archivio);
    const QString& Archivio() const { return m_libreria.archivio; }
    const Libreria& DatiLibreria() const { return m_libreria; }

    // Set by a save or a deletion: the lists are loaded again after the command.
    bool RefreshGrid = false;

    // Runs a command of the bar: "Exit", "Lib", "New", "Upd", "Del".
    void Funzioni(const QString& chiave);

    // Pops the job window's library menu up and answers what the user chose there: the
    // index of a library, or "POP" / "" when nothing was chosen. Set by the job window.
    std::function<QString()> ScegliLibreria;
    // What ScegliLibreria answered last ("" before).
    const QString& LibreriaScelta() const { return m_scelta; }

    // The index list chose a family (its 0-based row).
    void SceltaIndice(int riga);

    QLabel* lblTitolo = nullptr;
    // Under the title: why the library is empty, while it is one the program ships empty.
    QLabel* lblVuota = nullptr;
    ctrl::ubvBar* ubvBar = nullptr;
    ctrl::Lista* lvwIndice = nullptr;
    ctrl::Lista* lvwForm = nullptr;

protected:
    // F1 runs on the press: a field with the focus may keep the release to itself.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Costruisci();
    void CaricaElementi(const QVariantList& rigaIndice);
    void AbilitaPulsanti();
    void EliminaSelezionati();
    void ApriEditore(long operazione);
    void Ricarica();

    clsBvMain& m_app;
    Libreria m_libreria;
    std::unique_ptr<ctrl::clsCtrl> m_ctrl;
    std::unique_ptr<ListaPadreElenco> m_listaPadre;
    QString m_scelta;
};

} // namespace bv
