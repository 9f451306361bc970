#pragma once
// The results window of the calculation program: for the building, each zone and the
// separate hot-water generator, the monthly figures the recalculation stored and the yearly
// plant figures with the indices EPi, EPacs and EPgl. Read-only; "n.d." where the job holds
// no value, blank where the row has no such figure (the summer ratio and utilisation factor of
// the building's row).

#include "calc/forms/RisultatiCalcolo.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QTableWidget;

namespace bv::db { class Database; }

namespace bv::calc {

class FinestraRisultati final : public QDialog {
public:
    explicit FinestraRisultati(db::Database& lavoro, QWidget* padre = nullptr);

    // Shows the row of the list at that position (0 the building).
    void MostraRiga(int indice);

    // For the tests.
    QComboBox* Righe() const { return m_righe; }
    QTableWidget* Mensili() const { return m_mensili; }
    QTableWidget* Annui() const { return m_annui; }

private:
    std::vector<RisultatiRiga> m_risultati;
    QComboBox* m_righe = nullptr;
    QTableWidget* m_mensili = nullptr;
    QTableWidget* m_annui = nullptr;
};

} // namespace bv::calc
