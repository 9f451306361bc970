#pragma once
// "Dati climatici mensili": the monthly climate rows in a grid where the user corrects the
// twelve values of each row. It works on the job's Dati_Climatici, or, opened from the climate
// window, on the rows that window holds (written with the site when that window is saved).

#include "site/clima/DatiClimaSito.h"
#include "site/forms/DialogoDati.h"

#include <vector>

class QTableWidget;

namespace bv {

class frmV10DettClima : public DialogoDati {
    Q_OBJECT
public:
    explicit frmV10DettClima(clsBvMain& app, QWidget* parent = nullptr);

    // Works on rows held by the caller instead of the job (before OpenItem).
    void ImpostaRighe(std::vector<RigaClimaSito>* righe) { m_righe = righe; }

    void OpenItem() override;
    void ShowItem() override;
    bool CheckItem() override { return false; }
    // Writes every row back (each by its VARIABILE); false when a row could not be written.
    bool SaveItem() override;

    QTableWidget* grdClima = nullptr;
    // The row's values as shown (12 months; an empty cell is a month not entered).
    MesiRilevati ValoriRiga(int riga) const;

private:
    std::vector<RigaClimaSito>* m_righe = nullptr;
    bool m_carica = false;
};

} // namespace bv
