#pragma once
// "Locali riscaldati": the heated rooms of a zone and the element rows of each. The zone is
// chosen at the top; the grid of its rooms (description, height, net floor area, air changes)
// and, below, the grid of the element rows of the chosen room: kind (wall, floor, ceiling,
// window, module, thermal bridge), the element picked from the job's structures, window types,
// modules or bridges, orientation, area (a bridge's length) and shading object. A row with a
// negative area is an element inside the structure of the next row, deducted from it. "OK"
// writes the rooms of every zone changed in one transaction, "&Annulla" and Esc leave the job
// as it was.

#include "calc/DatiLocali.h"
#include "calc/forms/FinestraModifiche.h"

#include <map>
#include <vector>

class QComboBox;
class QLabel;
class QTableWidget;

namespace bv::calc {

class FinestraLocali : public FinestraModifiche {
    Q_OBJECT
public:
    // Columns of the two grids.
    enum ColonnaLocale : int { LocDescrizione = 0, LocAltezza, LocSuperficie, LocRicambi };
    enum ColonnaElemento : int { ElTipo = 0, ElElemento, ElOrientamento, ElValore, ElOmbra };

    explicit FinestraLocali(db::Database& lavoro, QWidget* genitore = nullptr);
    // A cell editor still open when the window goes gives nothing to the window being destroyed.
    ~FinestraLocali() override;

    // Writes the rooms of the zones changed; true when kept (the message shown otherwise).
    bool Salva() override;

    // Shows the room idLocale of zone idZona, its element row elemento (its place among the
    // room's rows) chosen and focused, or the room's own row when -1; false when not found.
    bool MostraLocale(qlonglong idZona, qlonglong idLocale, int elemento = -1);

    // Sets a cell of a grid as the user would by choosing or typing: the value (a code for
    // the kind, element, orientation and shading columns, a number or a text otherwise).
    void ImpostaLocale(int riga, int colonna, const QVariant& valore);
    void ImpostaElemento(int riga, int colonna, const QVariant& valore);

    QComboBox* cboZona = nullptr;
    QLabel* lblSenzaZone = nullptr;  // shown when the job has no zone
    QTableWidget* grdLocali = nullptr;
    QPushButton* cmdNuovoLocale = nullptr;
    QPushButton* cmdEliminaLocale = nullptr;
    QTableWidget* grdElementi = nullptr;
    QPushButton* cmdNuovoElemento = nullptr;
    QPushButton* cmdEliminaElemento = nullptr;
    QPushButton* cmdSu = nullptr;
    QPushButton* cmdGiu = nullptr;

    // The text a grid shows for a code of a column.
    QString TestoScelta(int colonna, const QVariant& codice, const QString& tipo) const;
    // The choices of a column of the element grid for a row of kind tipo: code and text.
    QList<QPair<QVariant, QString>> Scelte(int colonna, const QString& tipo) const;

private:
    struct LocaliZona {
        std::vector<DatiLocale> locali;
        QList<qlonglong> eliminati;
    };
    LocaliZona* Zona();
    DatiLocale* Locale();
    void ZonaScelta();
    void MostraLocali();
    void MostraElementi();
    void CellaLocale(int riga, int colonna);
    void CellaElemento(int riga, int colonna);
    // The orientation cell of a row shows the code the row keeps.
    void RipristinaOrientamento(int riga, const QString& orientamento);
    void NuovoLocale();
    void EliminaLocale();
    void NuovoElemento();
    void EliminaElemento();
    void Sposta(int verso);

    std::map<qlonglong, LocaliZona> m_zone; // by ID_ZONA, the zones read so far
    qlonglong m_zona = 0;
    int m_locale = -1;
    bool m_mostrando = false;
};

} // namespace bv::calc
