#pragma once
// "Ombreggiamento": one shading object of the job (Ombre with its monthly rows Ombr_ostruz):
// the angles of the obstructions on the horizon in the eight orientations (laid out as a
// compass), the horizontal overhang and the vertical fins. From the geometry the window
// computes the winter reductions of the solar gains by the job's shading method, fixed when
// the window is made: UNI 10344, one row of eight orientations; UNI/TS 11300-1, one row per
// month. The reductions, and the summer ones, may be typed in the grids (0 to 100).
//
// Opened by the shading node: "NewOmbra" (OpNuovo) and "UpdOmbra" (OpModifica); the toolbar's
// New and Copy switch it to OpNuovo and OpCopia.

#include "envelope/ombre/OmbreLavoro.h"
#include "shell/forms/EditoreLavoro.h"

#include <QMap>
#include <QString>

class QGroupBox;
class QLabel;

namespace bv {

namespace campi {
class ubvText;
}
namespace ctrl {
class Griglia;
}

// The grids' columns: grdInverno under UNI/TS 11300-1 starts with the month's name.
namespace ColonneOmbre {
enum : int {
    Mese = 0,        // UNI/TS 11300-1 only
    PrimaEsposizione, // the first orientation column (N) under UNI/TS 11300-1
};
// The column of orientation i (0 N ... 7 NO, 8 the horizontal) in a grid with or without the
// month's column.
inline int Esposizione(int i, bool conMese) { return i + (conMese ? 1 : 0); }
} // namespace ColonneOmbre

class frmI26Ombre : public EditoreLavoro {
    Q_OBJECT
public:
    explicit frmI26Ombre(clsBvMain& app, QWidget* parent = nullptr);
    ~frmI26Ombre() override;

    void OpenItem() override;
    void ShowItem() override;
    // Tests nothing: always passes.
    bool CheckItem() override { return false; }
    bool SaveItem() override;

    // The winter reductions from the geometry on screen by the window's method; marks the
    // window changed. While the window is being filled it does nothing unless forced.
    void Calcolo(bool forza);
    // UNI 10344: the eight reductions into the winter row.
    void CalcoloVecchio();
    // UNI/TS 11300-1: the reductions by month into the twelve winter rows, with the job's
    // latitude.
    void CalcoloNuovo();

    // The method the window was made with: true for UNI/TS 11300-1.
    bool Metodo11300() const { return m_metodo11300; }
    // The message of the last calculation that could not be done ("" when it was done).
    const QString& Avviso() const { return m_avviso; }

    // The geometry fields, by CampiOmbra (the obstruction angles N ... NO, B, c, d, H, a, b).
    QMap<int, campi::ubvText*> txtForm;
    ctrl::Griglia* grdInverno = nullptr;
    ctrl::Griglia* grdEstate = nullptr;
    QLabel* lblInverno = nullptr;
    QLabel* lblEstate = nullptr;
    QLabel* lblAvviso = nullptr;
    QGroupBox* fraAngoli = nullptr;
    QGroupBox* fraVerticali = nullptr;
    QGroupBox* fraOrizzontali = nullptr;

private:
    void costruisciGriglie();
    void cellaCambiata(ctrl::Griglia* griglia, int riga, int colonna);
    void mostraCalcolo(const QString& errore);
    // The winter cells the calculation writes, emptied.
    void svuotaCalcolati();
    GeometriaOmbra geometria() const;

    bool m_metodo11300 = false;
    bool m_carica = false;
    bool m_costruita = false;
    bool m_daCalcolare = false;
    QString m_avviso;
};

// The shading editor in the program's registry of editors: "frmI26Ombre", opened by the
// shading node's commands. The program calls it at start.
void CollegaEditoriOmbre(clsBvMain& app);

} // namespace bv
