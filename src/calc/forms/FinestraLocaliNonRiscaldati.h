#pragma once
// "Locali non riscaldati": the unheated rooms of the job, each with its description and its
// temperature, and its reduction factor b from the job's inside and adopted outside
// temperatures (shown above the grid, read-only). Typing the temperature gives b, typing b
// gives the temperature. "OK" writes the rooms in one transaction, "&Annulla" and Esc leave
// the job as it was.

#include "calc/LocaliNonRiscaldati.h"

#include <QDialog>

#include <optional>
#include <vector>

class QPushButton;
class QTableWidget;

namespace bv::db {
class Database;
}
namespace bv::campi {
class ubvText;
}

namespace bv::calc {

class FinestraLocaliNonRiscaldati : public QDialog {
    Q_OBJECT
public:
    enum Colonna : int { ColDescrizione = 0, ColTemperatura, ColB };

    explicit FinestraLocaliNonRiscaldati(db::Database& lavoro, QWidget* genitore = nullptr);

    bool Salva();
    // Sets a cell as the user would by typing (a text or a number).
    void Imposta(int riga, int colonna, const QVariant& valore);

    campi::ubvText* txtInterna = nullptr;
    campi::ubvText* txtEsterna = nullptr;
    QTableWidget* grdLocali = nullptr;
    QPushButton* cmdNuovo = nullptr;
    QPushButton* cmdElimina = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    void accept() override;
    void reject() override;

private:
    void Mostra();
    void Cella(int riga, int colonna);
    void Nuovo();
    void Elimina();

    db::Database& m_db;
    std::optional<double> m_interna, m_esterna;
    std::vector<DatiLocaleNonRiscaldato> m_locali;
    QList<qlonglong> m_eliminate;
    bool m_mostrando = false;
    bool m_modificato = false;
};

// The window on the job of the folder (the letter "N").
int ApriLocaliNonRiscaldati(const QString& cartella);

} // namespace bv::calc
