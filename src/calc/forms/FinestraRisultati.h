#pragma once
// The results window of the calculation program: for the building, each zone and the
// separate hot-water generator, the monthly figures the recalculation stored and the yearly
// plant figures with the indices EPi, EPacs and EPgl, every figure with its unit. When the
// stored results are those of the job as it is, each heating month also shows the terms its
// need comes from (transmission, ventilation, internal and solar gains, the ratio of gains to
// losses and the utilisation factor: need = Qht - η·Qgn), computed without writing; when the
// row's stored figures are no longer those of the job (changed since the last "Calcola") a
// note says so and only the stored figures show. A row is read when it is first shown, so that
// a job of thousands of zones opens at once. Read-only; "n.d." where the job holds no value, blank where the row has no
// such figure (the ratios of the building's row).

#include "calc/forms/RisultatiCalcolo.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QTableWidget;

namespace bv::db { class Database; }

namespace bv::calc {

class FinestraRisultati final : public QDialog {
public:
    // libreria: the user library (fuels) the recalculation reads. calcolo: the recalculation of
    // the job as it is, when the caller has just made it ("Calcola"); otherwise the window
    // computes the job in memory when it first needs it.
    FinestraRisultati(db::Database& lavoro, db::Database& libreria, QWidget* padre = nullptr,
                      std::unique_ptr<CalcoloRisultati> calcolo = {});
    ~FinestraRisultati() override;

    // Shows the row of the list at that position (0 the building).
    void MostraRiga(int indice);

    // For the tests.
    QComboBox* Righe() const { return m_righe; }
    QTableWidget* Mensili() const { return m_mensili; }
    QTableWidget* Annui() const { return m_annui; }
    QLabel* Avviso() const { return m_avviso; }

private:
    // The row at that position, read (and compared with the recalculation) the first time.
    const RisultatiRiga& Riga(std::size_t indice);

    db::Database& m_lavoro;
    db::Database& m_libreria;
    // The computed job, read when the window opens; each row is made from it when first shown.
    risultati::LavoroCalcolato m_calcolato;
    std::vector<RigaElenco> m_elenco;
    bool m_calcolati = false;
    std::unique_ptr<CalcoloRisultati> m_calcolo;
    std::vector<std::optional<RisultatiRiga>> m_lette;
    std::vector<QString> m_avvisi;  // the note of each row read
    QLabel* m_avviso = nullptr;
    QComboBox* m_righe = nullptr;
    QTableWidget* m_mensili = nullptr;
    QTableWidget* m_annui = nullptr;
};

} // namespace bv::calc
