#pragma once
// The elevations ("E") and volumes ("V") windows of the calculation program: what the job
// holds, read-only, and "Ricalcola", which rebuilds it from the rooms (the elevations) or from
// the zones and the elevations (the volumes and the building's totals) with the building
// program's own routines, in one transaction.

#include <QDialog>
#include <QString>

class QTableWidget;

namespace bv::db { class Database; }

namespace bv::calc {

class FinestraProspettiVolumi final : public QDialog {
public:
    enum class Vista { Prospetti, Volumi };
    FinestraProspettiVolumi(db::Database& lavoro, Vista vista, QWidget* padre = nullptr);

    // Reads the job again.
    void Carica();
    // Rebuilds from the rooms or the zones; "" or the message shown.
    QString Ricalcola();

    QTableWidget* Righe() const { return m_righe; }
    QTableWidget* Totali() const { return m_totali; }  // the building's totals (volumes only)

private:
    db::Database& m_lavoro;
    Vista m_vista;
    QTableWidget* m_righe = nullptr;
    QTableWidget* m_totali = nullptr;
};

} // namespace bv::calc
