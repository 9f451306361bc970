#pragma once
// "Zone": the thermal zones of the job. The list of the zones at the left, the data of the
// chosen one at the right (description, DPR 412 category, inside temperatures, internal gains
// by the building's rule or typed, heat capacity, heat recovery, gross volume and dispersing
// surface) and the totals of its rooms, read-only. "&Nuova zona" adds a zone with the
// building's defaults, "&Elimina zona" removes one with its rooms; "OK" writes everything in
// one transaction (a new zone gets its plant rows), "&Annulla" and Esc leave the job as it was.

#include "calc/DatiZone.h"
#include "calc/forms/FinestraModifiche.h"

#include <vector>

class QComboBox;
class QLabel;
class QTableWidget;

namespace bv::campi {
class ubvText;
}

namespace bv::calc {

class FinestraZone : public FinestraModifiche {
    Q_OBJECT
public:
    explicit FinestraZone(db::Database& lavoro, QWidget* genitore = nullptr);

    // Writes the zones; true when kept (the message shown otherwise).
    bool Salva() override;

    // Shows the zone of that ID_ZONA, its row chosen; false when the job has none.
    // Shows the zone, the keyboard on the field of `campo` (a column of its row) when the
    // window has it, else on the list.
    bool MostraZonaDi(qlonglong idZona, const QString& campo = {});

    QTableWidget* grdZone = nullptr;
    QPushButton* cmdNuova = nullptr;
    QPushButton* cmdElimina = nullptr;
    campi::ubvText* txtNumero = nullptr;
    campi::ubvText* txtDescrizione = nullptr;
    QComboBox* cboCategoria = nullptr;
    campi::ubvText* txtTempInverno = nullptr;
    campi::ubvText* txtTempEstate = nullptr;
    campi::ubvText* txtApporti = nullptr;
    QPushButton* cmdApporti = nullptr;
    campi::ubvText* txtCapacita = nullptr;
    campi::ubvText* txtRecuperoInverno = nullptr;
    campi::ubvText* txtRecuperoEstate = nullptr;
    campi::ubvText* txtVolumeLordo = nullptr;
    campi::ubvText* txtSuperficieLorda = nullptr;
    QPushButton* cmdSuperficieLocali = nullptr;  // "Dai &locali": the rooms' dispersing elements
    campi::ubvText* txtLocali = nullptr;
    campi::ubvText* txtSuperficieNetta = nullptr;
    campi::ubvText* txtVolumeNetto = nullptr;
    campi::ubvText* txtDisperdenti = nullptr;

private:
    void Carica();
    void RiempiElenco();
    void MostraZona(int indice);
    // Reads the fields into the chosen zone; false (the message shown) when one is not valid.
    bool LeggiCampi();
    void NuovaZona();
    void EliminaZona();
    void CalcolaApporti();
    void ZonaScelta();

    std::vector<DatiZona> m_zone;
    QList<qlonglong> m_eliminate;
    int m_corrente = -1;
    bool m_mostrando = false;
};

} // namespace bv::calc
