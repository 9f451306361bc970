#pragma once
// "Destinazione d'uso dell'edificio secondo DPR 412/93": the use categories of the building,
// one main category and any number of others, ticked in the list of the user library's
// categories and stored as one text in Dati_Edificio.Categ_Dpr412.

#include "site/forms/DialogoDati.h"

class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

namespace bv {

namespace campi {
class ubvText;
}

class frmS10CatDpr412 : public DialogoDati {
    Q_OBJECT
public:
    explicit frmS10CatDpr412(clsBvMain& app, QWidget* parent = nullptr);

    void OpenItem() override;
    void ShowItem() override;
    bool CheckItem() override;
    bool SaveItem() override;

    // The list item of a code ("x" + code is its key), or null.
    QTreeWidgetItem* Elemento(const QString& codice) const;
    // Ticks or unticks an item as the user does.
    void Spunta(QTreeWidgetItem* elemento, bool spuntato);
    // "&Imposta la Categoria principale": the selected item, ticked, becomes the main one.
    void ImpostaPrincipale();
    // The text the save would store.
    QString TestoCategorie() const;

    QTreeWidget* lvwCategorie = nullptr;
    campi::ubvText* txtPrincipale = nullptr;
    QPushButton* cmdPrincipale = nullptr;
    QLabel* lblNota = nullptr;

private:
    void elementoCambiato(QTreeWidgetItem* elemento);
    void principaleCambiato();
    bool m_carica = false;
};

} // namespace bv
