#pragma once
// "Coefficiente di correzione b secondo UNI/TS 11300-1 - prospetto 5": the list of the b
// factors of the configuration archive (pick list B_trx), from which the structure editor
// derives the temperature beyond a structure toward an unheated room. The dialog answers
// through its tag: "x" when it loads, "v" after OK (a double click presses OK).

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

namespace bv::db {
class Database;
}

namespace bv {

class frmS21TSpr5 : public QDialog {
    Q_OBJECT
public:
    // The list is read from the configuration archive (null or closed: an empty list).
    explicit frmS21TSpr5(db::Database* configurazione, QWidget* parent = nullptr);

    QString Tag;
    QTreeWidget* lvwForm = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    // The text of the selected item: the b factor ("" when none is selected).
    QString TestoSelezionato() const;
    // Selects the row of that factor; false when the list has none.
    bool SelezionaFattore(const QString& fattore);

    void Conferma();
    void Annulla();
};

} // namespace bv
