#pragma once
// "Locali non riscaldati": the unheated rooms of the job, each with its description and its
// temperature, and its reduction factor b from the job's inside and adopted outside
// temperatures (shown above the grid, read-only). Typing the temperature gives b, typing b
// gives the temperature. "OK" writes the rooms in one transaction, "&Annulla" and Esc leave
// the job as it was.

#include "calc/LocaliNonRiscaldati.h"
#include "calc/forms/FinestraModifiche.h"

#include <optional>
#include <vector>

class QTableWidget;

namespace bv::campi {
class ubvText;
}

namespace bv::calc {

class FinestraLocaliNonRiscaldati : public FinestraModifiche {
    Q_OBJECT
public:
    enum Colonna : int { ColDescrizione = 0, ColTemperatura, ColB };

    explicit FinestraLocaliNonRiscaldati(db::Database& lavoro, QWidget* genitore = nullptr);

    bool Salva() override;
    // Sets a cell as the user would by typing (a text or a number).
    void Imposta(int riga, int colonna, const QVariant& valore);

    campi::ubvText* txtInterna = nullptr;
    campi::ubvText* txtEsterna = nullptr;
    QTableWidget* grdLocali = nullptr;
    QPushButton* cmdNuovo = nullptr;
    QPushButton* cmdElimina = nullptr;

private:
    void Mostra();
    void Cella(int riga, int colonna);
    void Nuovo();
    void Elimina();

    std::optional<double> m_interna, m_esterna;
    std::vector<DatiLocaleNonRiscaldato> m_locali;
    QList<qlonglong> m_eliminate;
    bool m_mostrando = false;
};

} // namespace bv::calc
