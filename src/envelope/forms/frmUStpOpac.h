#pragma once
// "Stampa Strutture opache": the choice of the structures (all, or walls, floors and ceilings
// by number range) and of the eight modules of the opaque-structures report, and the month
// of module 3's pressure graph. "Stampa" builds the report (StampaStrutture), then offers it
// for saving and opens it; the window stays open when nothing was printed. The window draws
// the report's pictures with hidden controls: the layer section and two charts.

#include "report/strutture/StampaStrutture.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace bv {

class clsBvMain;
class ModRtf;
class modVTI;

namespace campi {
class ubvText;
}
namespace ctrl {
class ubvGrafico;
class ubvStrati;
} // namespace ctrl

class frmUStpOpac : public QDialog, public PittoreReport {
    Q_OBJECT
public:
    frmUStpOpac(clsBvMain& app, modVTI& motore, ModRtf& rtf, QWidget* parent = nullptr);
    ~frmUStpOpac() override;

    // The choices shown, as the report takes them.
    SceltaStampaStrutture Scelta() const;
    // Builds the report into the report file; the result says whether anything was printed.
    StampaStrutture::Esito RtfPrint();
    // "Stampa": the report, then the save dialog and the opening; the window closes only when
    // a report was made.
    void Stampa();

    // ---- Pictures ---------------------------------------------------------------------------
    QImage Sezione(long codice, const QString& tipoStr, QSize dimensione) override;
    QImage Grafico(const GraficoReport& grafico, QSize dimensione) override;

    // ---- Controls ---------------------------------------------------------------------------
    QRadioButton* optTutte = nullptr;
    QRadioButton* optSelez = nullptr;
    std::array<QCheckBox*, 3> chkStr{};          // walls, floors, ceilings
    std::array<campi::ubvText*, 6> txtStr{};     // "Da" 2i, "a" 2i+1
    std::array<QLabel*, 6> lblStr{};
    QRadioButton* optCompleta = nullptr;
    QRadioButton* optParziale = nullptr;
    std::array<QCheckBox*, 8> chkMod{};
    QRadioButton* optMeseMax = nullptr;
    QRadioButton* optMeseSel = nullptr;
    QComboBox* cboMese = nullptr;
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdEsci = nullptr;
    QProgressBar* prbStampa = nullptr;
    // Hidden, for drawing.
    ctrl::ubvStrati* ctlStrati = nullptr;
    ctrl::ubvGrafico* ubvGraph = nullptr;
    ctrl::ubvGrafico* ubvMiniGraph = nullptr;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void costruisci();
    void carica();
    void aggiornaSelezione();
    void aggiornaModuli();
    void aggiornaMese();

    clsBvMain& m_app;
    modVTI& m_motore;
    ModRtf& m_rtf;
};

// Registers the window among the job window's windows (app.Registro.Finestre["frmUStpOpac"]),
// computing with the engine given and building the report in the report state given.
void CollegaStampaStrutture(clsBvMain& app, modVTI& motore, ModRtf& rtf);

} // namespace bv
