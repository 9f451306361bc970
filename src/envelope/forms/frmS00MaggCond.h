#pragma once
// "Maggiorazione conduttività materiali": the job's percentage increases of the thermal
// conductivity of insulating and of non-insulating materials (Calcoli.Magg_Isolanti and
// Magg_NonIsolanti). Saving them has every structure of the job recomputed.

#include "shell/forms/EditoreLavoro.h"

#include <QVariant>

class QPushButton;

namespace bv {


namespace campi {
class ubvText;
}

class frmS00MaggCond : public EditoreLavoro {
    Q_OBJECT
public:
    explicit frmS00MaggCond(clsBvMain& app, QWidget* parent = nullptr);

    void OpenItem() override;
    // Fills the two fields from the general data; locked for a certification job.
    void ShowItem() override;
    // True when a value lies outside 0 to 999 (its message shown, the focus on it).
    bool CheckItem() override;
    // Writes the two values and has the structures recomputed; true when saved or when the
    // values are those already stored (nothing written); false when the write failed.
    bool SaveItem() override;

    campi::ubvText* txtIsolanti = nullptr;
    campi::ubvText* txtNonIsolanti = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    // OK: closes, saving when something changed (a failed save keeps the dialog open).
    void Conferma();
    // Annulla: closes without saving.
    void Annulla();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    bool m_carica = false;
    QVariant m_isolanti;
    QVariant m_nonIsolanti;
};

} // namespace bv
