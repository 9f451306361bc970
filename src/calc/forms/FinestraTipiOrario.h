#pragma once
// "Tipi orario": the summer timetable types of the job, which the room defaults and the rooms
// name for the presence of people and of electrical loads. Each type has its number, its
// description and, hour by hour, the fraction (0 to 1) of the room's internal load present.
// "OK" writes the types in one transaction, "&Annulla" and Esc leave the job as it was; a type
// named by a room or by the room defaults cannot be deleted.

#include "calc/TipiOrario.h"
#include "calc/forms/FinestraModifiche.h"

#include <vector>

class QTableWidget;

namespace bv::campi {
class ubvText;
}

namespace bv::calc {

class FinestraTipiOrario : public FinestraModifiche {
    Q_OBJECT
public:
    explicit FinestraTipiOrario(db::Database& lavoro, QWidget* genitore = nullptr);

    bool Salva() override;
    // Sets the fraction of hour ora (1..24) of the chosen type as the user would by typing.
    void ImpostaOra(int ora, const QVariant& valore);

    QTableWidget* grdTipi = nullptr;
    campi::ubvText* txtNumero = nullptr;
    campi::ubvText* txtDescrizione = nullptr;
    QTableWidget* grdOre = nullptr;
    QPushButton* cmdNuovo = nullptr;
    QPushButton* cmdElimina = nullptr;

private:
    TipoOrario* Corrente();
    void RiempiElenco();
    void MostraTipo();
    void LeggiCampi();
    void Ora(int riga, int colonna);
    void Nuovo();
    void Elimina();

    std::vector<TipoOrario> m_tipi;
    QList<int> m_eliminati;
    int m_corrente = -1;
    bool m_mostrando = false;
};

} // namespace bv::calc
