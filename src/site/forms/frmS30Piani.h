#pragma once
// "Impostazione numeri dei piani": creates a whole set of floors in a job without floors, or
// renumbers the floors of the job from a lowest number, keeping their order. Each runs in one
// transaction (site/piani): a failure leaves the floors as they were and the dialog open.

#include "shell/forms/EditoreLavoro.h"

class QPushButton;

namespace bv {

namespace campi {
class ubvText;
}

// txtForm: the two fields.
namespace CampiNumeriPiani {
enum : int {
    Totale = 0,    // "Numero totale dei piani" (1 to 99)
    Inferiore = 1, // "Numero del piano inferiore" (-50 to 50)
};
}

class frmS30Piani : public EditoreLavoro {
    Q_OBJECT
public:
    // What the dialog does: OpType after ShowItem.
    enum Operazione : long { Crea = 1, Rinumera = 2 };

    explicit frmS30Piani(clsBvMain& app, QWidget* parent = nullptr);

    void OpenItem() override;
    // Counts the floors: without floors the dialog creates them, otherwise it renumbers them
    // (the count locked).
    void ShowItem() override;
    bool CheckItem() override { return false; }
    // Nothing is saved on closing: the work is done by DefPiani.
    bool SaveItem() override { return true; }
    // Creates or renumbers after asking; true when the dialog may close (also after No).
    bool DefPiani();

    campi::ubvText* txtForm[2] = {nullptr, nullptr};
    QPushButton* cmdOK = nullptr;      // "&Crea" / "&Rinumera"
    QPushButton* cmdAnnulla = nullptr; // "&Annulla"

protected:
    // Esc closes the dialog as "&Annulla" does.
    void keyPressEvent(QKeyEvent* evento) override;
};

} // namespace bv
