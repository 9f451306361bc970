#pragma once
// The hygrothermal graphs and tables of a structure, from the engine's results of its last
// calculation: the series of the charts (monthly temperature profiles, pressure profiles of
// the calculation periods, condensate at the positions, condensate over the year), the rows
// of the three result lists with their icons, the axis of the yearly condensate chart and
// the summary of the two checks. Nothing here computes: every number is the engine's.

#include "envelope/modVTI.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVector>

#include <array>
#include <optional>
#include <vector>

namespace bv {

// A series of a chart with its look.
struct SerieVti {
    QVector<QPointF> Punti;
    QColor Colore{0, 0, 0};
    int Spessore = 2;
    int Stile = 0;              // 0 solid, 2 dotted
    bool Riempita = false;
    QColor ColoreRiempimento{255, 255, 255};
    int Motivo = 0;             // fill pattern
    // Set on the first series of each month or period when a chart holds all of them.
    bool Evidenziata = false;
};

// All months (or periods) in one chart.
constexpr int TuttiIMesi = -1;

// Temperature profile of a month (0 = October) over the layer boundaries of VtiScaleGrafici:
// one green series, width 2; TuttiIMesi gives the twelve months in order, each marked.
std::vector<SerieVti> GraficoVtiMensile(const modVTI& motore, const std::vector<float>& scalaX, int mese);
// Pressure profile of a period (1-based): three series, vapour pressure (blue), saturation
// pressure (red) and the condensation zones (magenta, filled, pattern 1: yMax where the
// position holds condensate, 0 at the positions beside it, and no point, NaN, elsewhere, so
// that a period without condensate draws nothing); TuttiIMesi gives every period in order,
// the vapour pressure series of each marked.
std::vector<SerieVti> GraficoVtiProfilo(const modVTI& motore, int periodo, double yMax);
// The legend's caption of the third series of each period (magenta: where the structure
// holds condensate).
QString DidascaliaZoneCondensa();
// Condensate at the positions of a period (g/m²): one series, black, filled yellow;
// TuttiIMesi gives every period.
std::vector<SerieVti> GraficoVtiProfilo2(const modVTI& motore, int periodo);
// The year: accumulated condensate MaMese (red) and the monthly flow GcMese (dark green,
// filled green, pattern 3), g/m², against the month number 1 (October) to 12.
std::vector<SerieVti> GraficoVtiCondensa(const modVTI& motore);

// The y scale of the yearly condensate chart: −100 × (GmaxEv \ 100 + 1), 0 and
// 100 × (GmaxC \ 100 + 1), the largest values rounded to whole numbers first.
std::array<double, 3> ScalaCondensaAnnua(const VtiScale& scala);

// A row of a result list with its icon key ("Rosso", "Verde", or "" for none).
struct RigaGrafici {
    VtiRiga Valori;
    QString Icona;
};

// The rows of the calculation periods; icon "Rosso" where the state is "Condensa".
std::vector<RigaGrafici> RigheCondInt(modVTI& motore);
// The rows of the surface check, October to April, each with "Raria" = a + b × Test when the
// humidity criterion is the air change depending on the outside temperature ("AumUm" 3;
// Null otherwise); icon "Rosso" where the row's "fRsi" is above the structure's fRsi.
std::vector<RigaGrafici> RigheCondSup(modVTI& motore, double ricambioCost, double ricambioVar);
// The rows of the positions of a period (no icon).
std::vector<RigaGrafici> RigheDistCond(modVTI& motore, int periodo);

// The summary of the two checks, with the admissible values of the structure. A structure
// the engine has not computed (VtiCalcolata false: no climate, no layer, never computed)
// has no value and no verdict: every field below but the admissible ones is empty, and the
// window shows "n.d." and "NON VERIFICABILE", never a pass.
struct RiepilogoGrafici {
    bool Calcolata = false;
    std::optional<double> FRsiMax;
    std::optional<double> FRsiComp;
    QString MeseCritico;
    std::optional<double> MaMax;             // g/m²
    QString MeseMaMax;
    std::optional<bool> EvaporazioneCompleta;
    std::optional<bool> SuperficieOk;        // FRsiComp at least FRsiMax
    std::optional<bool> InterstizialeOk;     // admissible condensate at least MaMax
    double UmiditaRelAmm = 0;      // %
    QString SpiegazioneUmidita;    // what the admissible surface humidity stands for
    double QammUtente = 0;         // g/m²
};
RiepilogoGrafici Riepilogo(const modVTI& motore, double umiditaRelAmm, double qammUtente);
// "Nessuna condensa superficiale" (100), "Assenza rischio crescita muffe" (80), "Assenza
// rischio fenomeni di corrosione" (60), otherwise "Definito dall'utente".
QString SpiegazioneUmidita(double umiditaRelAmm);

} // namespace bv
