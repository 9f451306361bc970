#pragma once
// "Coefficiente di correzione b secondo UNI/TS 11300-1 - prospetto 5": the b factor of a
// structure toward an unheated room, from which the structure editor derives the temperature
// beyond it. The list shows the factors the configuration archive holds (pick list B_trx,
// which the install ships empty: the factors are the standard's, and the user types them);
// the field "b" takes a factor typed, a number from 0 to 1 read as every number field reads
// it ("0,5" and "0.5" are both 0.5). OK takes the typed factor when the field holds one, else
// the selected row; with neither, or with a factor that is not a number or lies outside 0..1,
// it says so and the dialog stays open. The dialog opens with the focus in the field when the
// list is empty. It answers through its tag: "x" when it loads, "v" after OK (a double click on
// a row takes that row and presses OK).

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace bv::campi {
class ubvText;
}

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
    QLabel* lblB = nullptr;
    campi::ubvText* txtB = nullptr;
    QLabel* lblNota = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    // The factor as text: the one typed when the field holds one, else the code of the
    // selected row ("" when neither).
    QString TestoSelezionato() const;
    // The factor OK takes, as a number: the typed one, else the selected row's; missing when
    // there is neither or it is not a number from 0 to 1.
    std::optional<double> Fattore() const;
    // "" when OK can take a factor, else the message that refuses it.
    QString ControllaFattore() const;
    // Selects the row of that factor; false when the list has none.
    bool SelezionaFattore(const QString& fattore);

    // OK: the tag "v" and the dialog closed, or the message and the dialog kept open.
    void Conferma();
    void Annulla();

private:
    // The selected row; null when none.
    const QTreeWidgetItem* rigaSelezionata() const;
};

// The messages of the dialog: a factor not a number or outside 0..1, and no factor at all
// (with rows in the list or without).
QString MessaggioFattoreBNonValido();
QString MessaggioFattoreBMancante(bool elenco);

} // namespace bv
