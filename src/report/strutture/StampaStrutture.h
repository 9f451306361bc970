#pragma once
// The opaque-structures report: for every chosen structure and every chosen module (1 to 8)
// the structure is computed again through the hygrothermal engine (nothing is stored) and the
// module's sections and grids are rendered by the report-section engine, which asks here for
// the text of every field and grid cell and for every picture.
//
// Modules: 1 thermal and hygrometric data with the layer table and section; 2 layer table
// (UNI EN ISO 6946), section and dynamic characteristics; 3 boundary conditions and results
// of the hygrothermal check with the pressure graph of one month; 4 monthly surface and
// interstitial results with the yearly condensate graph; 5 monthly pressures and
// temperatures at the layer interfaces; 6 and 7 the twelve monthly pressure and temperature
// graphs; 8 ground data of floors on the ground. Modules 3 to 7 need a hygrothermal check
// that was asked for and computed.
//
// A structure whose values could not be computed (no layers, missing ground data, a job
// without climate) prints "n.d." where a value would be and says why; never zeros. Every text
// is handed to the engine as plain text, which escapes it.
//
// The pictures are drawn by the window that owns the report (PittoreReport): the layer
// section, and the charts described here (GraficoReport) with the engine's series.

#include "envelope/GraficiVti.h"
#include "envelope/VtiElabora.h"
#include "envelope/VtiStrutture.h"
#include "report/motore/MotoreReport.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace bv {

namespace db {
class Database;
}
class ModRtf;
class modVTI;

// The structure kinds in the order they are printed: walls, floors, ceilings.
inline const std::array<const char*, 3> TipiStampa{"M", "P", "S"};

struct SceltaStampaStrutture {
    std::array<bool, 3> Tipi{true, true, true};   // walls, floors, ceilings
    std::array<long, 3> Da{0, 0, 0};              // lowest number of each kind; 0: no bound
    std::array<long, 3> A{0, 0, 0};               // highest number; 0: no bound
    std::array<bool, 8> Moduli{true, false, false, false, false, false, false, false};
    int MeseGrafico = -1;                         // module 3's graph: month (0 = October), -1 the
                                                  // month of largest accumulated condensate
};

// The condition on NumStr of a range (both bounds 0: none), appended to a query.
void FiltroNumeri(db::Istruzione& query, long da, long a);

// A chart of the report, for whoever draws it.
struct GraficoReport {
    QString Titolo;
    std::vector<double> ScalaX, ScalaY;   // ticks; each axis runs from the first to the last
    QString DidascaliaX, DidascaliaY;
    bool EtichetteX = true;
    bool Legenda = false;
    std::vector<SerieVti> Serie;
    std::vector<QString> Didascalie;      // legend caption by series ("" none)
    std::vector<bool> FuoriLegenda;       // series without a legend entry

    // Everything the chart is drawn from, as bytes: two charts of the same key drawn at the
    // same size are the same picture (a member added above enters it too).
    QByteArray Chiave() const;
};

// Draws the pictures of the report. A picture depends on its arguments alone (and, for a
// section, on the stored structure): the report draws a chart once for all the structures
// that show the same one.
class PittoreReport {
public:
    virtual ~PittoreReport() = default;
    // The layer section of a stored structure (Codice), drawn as a wall ("M") or a floor or
    // ceiling, into a picture of that size.
    virtual QImage Sezione(long codice, const QString& tipoStr, QSize dimensione) = 0;
    virtual QImage Grafico(const GraficoReport& grafico, QSize dimensione) = 0;
};

// A text centred on white, at half the height.
QImage ImmagineTesto(const QString& testo, QSize dimensione);

// What ElaboraVti keeps of the structure being printed.
struct RisultatiStampa {
    long Codice = 0;
    RisultatoStrutturaVti Calcolo;   // the recalculation (not stored)
    bool MotoreValido = false;       // the engine was run on this structure (records usable)
    bool StratiValidi = false;       // the engine holds its layers and resistances (also without climate)
    bool VtiCalcolata = false;       // the hygrothermal check was computed from layers
    bool TrasmNota = false;
    double Permeanza = 0;
    double Qamm = 0;                 // g/m²
    double Qmax = 0;                 // g/m²
    double MinDP = 0;                // Pa
    double SupMinDP = 0;             // Pa
    bool CondRis = true;             // condensate left at the end of September (or not computed)
    bool CondInt = false;            // Qmax not above Qamm
    std::optional<double> RicCost;  // 1/h; empty while the structure holds none
    std::optional<double> RicVar;
    VerdettoVti Vti;                 // the recalculation's hygrothermal verdict (LeggiVerdettoVti)
    int ChkMassa = 0;
    double GminT = 0, GmaxT = 0, GmaxP = 0, GmaxC = 0, GmaxEv = 0;
    std::vector<double> ScalaX;      // layer boundaries, mm
    VtiDatiStruttura Struttura;
    VtiDatiMensili Mensili;
};

class StampaStrutture : public EventiReport {
public:
    StampaStrutture(modVTI& motore, db::Database& lavoro, PittoreReport* pittore = nullptr);

    // The caption of the main window (page header).
    QString Intestazione;
    // How the report stores its pictures (the engine's default: 150 dpi, palette PNG, each
    // picture encoded once).
    CodificaImmagini Immagini;
    // Progress: value and maximum (structure-module pairs of the kind being printed + 1).
    std::function<void(int valore, int massimo)> Avanzamento;

    enum class Esito { Stampato, NienteDaStampare, SenzaFile };
    // Builds the whole report into the report file of rtf: layouts from `layout` (the
    // configuration archive), the document title given. Without a temporary file:
    // "Problemi in creazione temporaneo di stampa."; nothing printed: "Niente da stampare.".
    Esito RtfPrint(ModRtf& rtf, db::Database& layout, const QString& titolo, const SceltaStampaStrutture& scelta);

    // The RTF of the current module (Modulo) for one structure; "" when the module does not
    // apply to it.
    QByteArray RtfStrutt(long codice, const QString& tipo, MotoreReport& rpt);
    // Reads the job's values the structures are computed with (done when made and by RtfPrint).
    void LeggiLavoro();
    // Computes the structure again and keeps its results.
    void ElaboraVti(long codice);
    const RisultatiStampa& Risultati() const { return m_r; }

    int Modulo = 1;          // 1..8; while module 5 renders its grids: the quantity (1, 2, 0)
    int MeseGrafico = -1;

    // ---- Engine events ------------------------------------------------------------------
    void OnText(const CampoLayout& recRpt, const RecordDati& recData, QVariant& rvntCaption) override;
    void OnColumn(const QString& vstrReport, const QString& vstrColumn, const RecordDati& recData,
                  QVariant& rvntCaption) override;
    void OnPicBox(MotoreReport& motore, const CampoLayout& recRpt, const RecordDati& recData) override;
    void Error(const QString& vstrRoutine, long vlngErrore, int& rintResult) override;

    // ---- Formats ------------------------------------------------------------------------
    // The exponent pattern ("0.00 E+00") when 0 < |v| < limit, else the plain pattern.
    static QString FmtExp(double valore, const QString& fmtE, const QString& fmtNE, double maxExp);
    // tipo 0 as FmtExp; 1: "0.000" below 10, "0.00" below 100, "0.0" below 1000, else "0";
    // 2: "0.000" below 100, else "0".
    static QString FmtDec(double valore, int tipo, const QString& fmtE = {}, const QString& fmtNE = {},
                          double maxExp = 1);
    // The month's name with a capital first letter ("Ottobre" for 0); "" out of range.
    static QString MeseD(int mese);
    // A value of the pattern language (Italian separators).
    static QString F(double valore, const QString& formato);
    // Condensate values: exponent form between 0 and 1, else whole.
    static QString E(double valore) { return FmtExp(valore, QStringLiteral("0.00 E+00"), QStringLiteral("0"), 1); }

private:
    void testo(const CampoLayout& campo, const RecordDati& riga, QVariant& caption);
    void colonna(const QString& griglia, const QString& chiave, const RecordDati& riga, QVariant& caption);
    void immagine(MotoreReport& motore, const CampoLayout& campo, const RecordDati& riga);
    void grafico(MotoreReport& motore, const GraficoReport& grafico, QSize dimensione);
    bool condizioneModulo(int modulo, const QString& tipo, const RecordDati& struttura) const;
    std::optional<clsVtiStrato> strato(int numero, int& posizione) const;

    modVTI& m_motore;
    db::Database& m_lavoro;
    PittoreReport* m_pittore;
    DatiLavoroVti m_datiLavoro;
    std::optional<double> m_ventoMax; // m/s; empty while the job holds none
    RisultatiStampa m_r;
    VtiTabellaMensile m_tabella;
};

} // namespace bv
