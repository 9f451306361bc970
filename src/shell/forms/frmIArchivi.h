#pragma once
// The item editor of the library browser ("Elemento"): one row of a window-data table, its
// description and its value. The browser's item list is its parent list.

#include "shell/forms/EditoreLavoro.h"

#include <array>

class QLineEdit;

namespace bv {

class frmArchivi;

// The two fields of the item (txtField).
namespace CampiElementoArchivio {
enum : int { Descrizione = 0, Valore = 1 };
}

class frmIArchivi : public EditoreLavoro {
    Q_OBJECT
public:
    frmIArchivi(clsBvMain& app, frmArchivi* browser);

    void OpenItem() override;
    void ShowItem() override;
    bool CheckItem() override { return false; }
    bool SaveItem() override;

    // True when the row shown cannot be changed (a row delivered with the program).
    bool NonModificabile() const { return m_nonModificabile; }

    // "Descrizione" and "Valore" (CampiElementoArchivio).
    std::array<QLineEdit*, 2> txtField{};

protected:
    void showEvent(QShowEvent* evento) override;

private:
    frmArchivi* m_browser;
    bool m_caricamento = false;
    bool m_nonModificabile = false;
};

} // namespace bv
