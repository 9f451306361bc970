#pragma once
// "Selezione Gruppo Archivio Utente": the group (page) of the user's structure archive in
// which the structure editor saves a structure. Where holds the group filter (in the
// archive's "@n@" syntax), Pagina the group chosen (0 when none). The dialog answers
// through its tag: "x" when it loads, "v" after OK (a double click presses OK).

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantList>

class QPushButton;
class QTreeWidget;

namespace bv::archivi {
class ArchivioComponenti;
}

namespace bv {

class frmS21ArcSave : public QDialog {
    Q_OBJECT
public:
    explicit frmS21ArcSave(archivi::ArchivioComponenti& archivi, QWidget* parent = nullptr);

    QString Tag;
    QString Where;
    long Pagina = 0;
    // Item-editor members the chooser carries without effect.
    long OpType = 0;
    bool Updated = false;

    QTreeWidget* lvwForm = nullptr;
    QPushButton* cmdGestione = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    // Fills the list with the groups of the user's structure archive that pass Where, in the
    // order of their number and brand; each item keyed "a" + the group number.
    void LoadPag();
    // The records of a table of an archive copy (user 1: the user's) passing `where`, in
    // `ordine`, as a [column][row] array of the columns asked; empty when none was read.
    QList<QVariantList> ArchLoad(int archivio, int tabella, int utente, const QString& where, const QString& ordine,
                                 const QList<int>& colonne);
    // Selects the item of that group; false when the list has none.
    bool SelezionaGruppo(long gruppo);

    void Conferma();
    void Annulla();
    void GestioneArchivio();

private:
    archivi::ArchivioComponenti& m_archivi;
};

} // namespace bv
