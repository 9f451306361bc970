#pragma once
// "Grafici e tabelle": the graphs and tables of the hygrothermal check of the structure open
// in the structure editor, as the engine holds them after the editor's last calculation.
// Yearly tabs: the twelve monthly temperature profiles, the twelve monthly pressure profiles,
// the condensate over the year, the tables of the surface and of the interstitial check with
// their summaries. Detail tabs: one month's temperature profile, one period's pressure profile
// and one period's condensate at the positions, stepped by the two arrows. Every chart is
// built once at loading; stepping only changes which series are shown. The window reads the
// engine and five values of the editor, and writes nothing.

#include "envelope/GraficiVti.h"
#include "shell/forms/EditoreLavoro.h"

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace bv {

class modVTI;

namespace ctrl {
class Lista;
class ListaImmagini;
class ubvGrafico;
} // namespace ctrl

// The tabs of the window.
namespace SchedeGrafici {
enum : int { Annuali = 0, Dettagli = 1 };
}
namespace SchedeAnnuali {
enum : int { Temperatura = 0, Pressioni = 1, CondensaEvaporazione = 2, CondensaSuperficiale = 3, CondensaInterstiziale = 4 };
}
namespace SchedeDettagli {
enum : int { Temperatura = 0, Pressione = 1, DistribuzioneCondensa = 2 };
}
// lvwForm: the lists.
namespace ListeGrafici {
enum : int { CondInt = 0, CondSup = 1, DistInt = 2 };
}
// imgMove: the arrows.
namespace FrecceGrafici {
enum : int { Indietro = 0, Avanti = 1 };
}

// The values of the open structure editor the window shows or uses.
struct ValoriEditoreGrafici {
    bool RicambioCostante = false; // "Ricambio d'aria costante"
    double RicambioCost = 0;       // a of n = a + b·Te
    double RicambioVar = 0;        // b
    double UmiditaRelAmm = 80;     // admissible surface relative humidity, %
    double QammUtente = 0;         // admissible condensate, g/m²
    QString MotivoNonCalcolata;    // why the structure was not computed ("" when it was)
};

class frmV21StrGraph : public EditoreLavoro {
    Q_OBJECT
public:
    // motore: the engine holding the results of the structure's last calculation, or null when
    // the structure was not computed (no climate, a known transmittance): the window then
    // shows empty graphs and tables, never the results of another structure.
    frmV21StrGraph(clsBvMain& app, modVTI* motore, const ValoriEditoreGrafici& valori, QWidget* parent = nullptr);
    ~frmV21StrGraph() override;

    // ---- Item-editor protocol (a view: nothing to check or save) ----------------------
    void OpenItem() override;
    void ShowItem() override;
    bool CheckItem() override { return false; }
    bool SaveItem() override { return true; }
    bool CloseItem() override { return true; }

    // ---- Members ------------------------------------------------------------------------
    // Axes of a chart from the scales, with ticks at every value; the title when not empty.
    static void GraphSet(ctrl::ubvGrafico& grafico, const std::vector<double>& scalaX, const std::vector<double>& scalaY,
                         const QString& titolo);
    // Only the series of that month shown (the chart holds one per month).
    void GraphShowMT(ctrl::ubvGrafico& grafico, int mese);
    // The three series of a period shown (the chart holds three per period); a later period
    // of a split month shows the previous period's vapour pressure dotted in black. With the
    // legend, its three lines are drawn on the chart's surface.
    void GraphShowMP(ctrl::ubvGrafico& grafico, int periodo, bool legenda);
    // The condensate of a period; the chart is hidden when the period holds none.
    void GraphShowMC(ctrl::ubvGrafico& grafico, int periodo);
    void LoadCondInt();
    void LoadCondSup();
    void LoadCondIntVar();
    // The detail tabs on the first period of a month (0 = October).
    void Mese(int mese);

    // The state.
    int PeriodoCorrente() const { return m_periodo; }
    int MeseCorrente() const { return m_mese; }
    int NumeroPeriodi() const { return m_periodi; }
    // The arrows' step on the current detail tab: -1 back, +1 forward.
    void Sposta(int verso);
    // The column tip of a list column key ("" for an unknown key).
    static QString SuggerimentoColonna(const QString& chiave);

    // ---- Controls -----------------------------------------------------------------------
    QTabWidget* tabMain = nullptr;
    QTabWidget* tabAnnuali = nullptr;
    QTabWidget* tabDettagli = nullptr;
    std::array<ctrl::ubvGrafico*, 12> ubvGrTemp{};
    std::array<ctrl::ubvGrafico*, 12> ubvGrPres{};
    ctrl::ubvGrafico* ubvGraphACond = nullptr;
    ctrl::ubvGrafico* ubvGraphMTemp = nullptr;
    ctrl::ubvGrafico* ubvGraphMPres = nullptr;
    ctrl::ubvGrafico* ubvGraphMCond = nullptr;
    QLabel* lblNessunaCondensa = nullptr;
    // Over the tabs, for a structure not computed: why the graphs and tables are empty and
    // where the missing data are typed.
    QLabel* lblNonCalcolata = nullptr;
    std::array<ctrl::Lista*, 3> lvwForm{};
    QLineEdit* txtPeriodo = nullptr;
    std::array<QToolButton*, 2> imgMove{};
    QPushButton* cmdOK = nullptr;
    // Summaries.
    QLineEdit* txtVerificaSup = nullptr;
    QLineEdit* txtMeseCritico = nullptr;
    QLineEdit* txtFRsiMax = nullptr;
    QLineEdit* txtFRsiComp = nullptr;
    QLineEdit* txtUmiditaAmm = nullptr;
    QLineEdit* txtSpiegazioneUmidita = nullptr;
    QLineEdit* txtMaMax = nullptr;
    QLineEdit* txtVerificaInt = nullptr;
    QGroupBox* fraCondensaAmm = nullptr;
    QLineEdit* txtQamm = nullptr;
    QLineEdit* txtMeseMaMax = nullptr;
    QLineEdit* txtEvaporazione = nullptr;
    // Period fields.
    QLineEdit* txtCondInizio = nullptr;
    QLineEdit* txtCondFine = nullptr;
    QLineEdit* txtGiornoInizio = nullptr;
    QLineEdit* txtNumGiorni = nullptr;
    QLabel* lblGiornoInizio = nullptr;
    QLabel* lblNumGiorni = nullptr;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    // Esc closes the window as "&Chiudi" does: it shows results and changes nothing.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void costruisci();
    QWidget* costruisciSintesiSuperficiale(QWidget* genitore);
    QWidget* costruisciSintesiInterstiziale(QWidget* genitore);
    void carica();
    void MostraVerifiche();
    void MostraPeriodo(int periodo);
    void aggiornaPeriodo();
    void riempi(int lista, const std::vector<RigaGrafici>& righe);
    void colonne(int lista, const QString& layout);
    static void aggiungiSerie(ctrl::ubvGrafico& grafico, const std::vector<SerieVti>& serie);

    std::unique_ptr<modVTI> m_vuoto; // the engine of a structure not computed
    modVTI& m_motore;
    ValoriEditoreGrafici m_valori;
    std::unique_ptr<ctrl::ListaImmagini> m_icone;
    int m_periodo = 1;
    int m_mese = 0;
    int m_periodi = 0;
    bool m_caricato = false;
};

// Registers the graph window among the job's editors (app.Registro.Editori["frmV21StrGraph"]),
// reading the engine given. The factory takes the values it shows from the structure editor
// it is opened over, and the engine's results only when that editor's last calculation ran
// the engine. Called once by the program at start.
void CollegaGrafici(clsBvMain& app, modVTI& motore);

} // namespace bv
