#pragma once
// "Calcolo ricambi d'aria secondo UNI 10339": the room category chosen from the tree of the
// configuration archive, the room's height, volume and crowding, and the resulting mean air
// change; the choice and the inputs are kept in the job's Calcoli row.

#include "site/forms/DialogoDati.h"

#include <array>

class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

namespace bv {

namespace campi {
class ubvText;
}

// The fields of the dialog (txtForm, with their labels lblCampo), by what they hold.
namespace CampiRic10339 {
enum : int {
    Altezza = 0,       // h, the room's mean height (Calcoli.Ric_H)
    Volume = 1,        // V, the room's volume (Calcoli.Ric_V), shown for case 3
    Portata = 2,       // Q, the outside-air flow of the category (read-only)
    Affollamento = 3,  // ns, the crowding index (Calcoli.Ric_Ns), shown for cases 1 and 3
    RicambioMedio = 4, // n, the resulting mean air change (read-only)
};
}

class frmS00Ric10339 : public DialogoDati {
    Q_OBJECT
public:
    explicit frmS00Ric10339(clsBvMain& app, QWidget* parent = nullptr);

    void OpenItem() override;
    void ShowItem() override;
    // True when a field lies outside its limits (its message shown).
    bool CheckItem() override;
    bool SaveItem() override;

    // The number in field index (CampiRic10339), single precision.
    float F(int indice) const;
    void CaricaCategorie();
    // A click on a node (handed down to the first leaf below it).
    void SceltaNodo(QTreeWidgetItem* nodo);
    void Calcolo();

    QTreeWidget* tvwCategorie = nullptr;
    // The case of the chosen node, as text ("" when none).
    QString Caso;
    std::array<campi::ubvText*, 5> txtForm{};
    std::array<QLabel*, 5> lblCampo{};
    QLabel* lblUnitaPortata = nullptr;

private:
    bool m_carica = false;
};

} // namespace bv
