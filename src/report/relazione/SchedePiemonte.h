#pragma once
// The Piemonte on-line data sheets of a zone or of the building: sheets 2 to 6 of the
// regional submission, each a heading followed by lines of label, value and unit, as the
// certifier transcribes them. Two variants: the sheets of the 2007 rule and of the first 2009
// rule (NormaL 3 and 5, DCR 98-1247) and those of the 2009 rule (NormaL 7, DGR 46-11968),
// which differ in some labels, in the order of a few lines and in a few lines of their own.
//
// The lines are made from a typed record of the zone (DatiSchedaPiem): a value that is missing
// (a number not known, a text empty) prints "n.d."; a ratio whose divisor is known but not positive prints "-", as the sheets
// give it; the heat-pump lines print "-" when the zone has no heat pump.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bv {

class SessioneRelazione;
class RecordDati;

enum class TipoRigaSchedaPiem {
    Intestazione,  // a heading (template "O01_Scheda")
    Valore,        // label, value, unit on one line ("O10_ValS")
    Testo,         // label and a longer text ("O20_ValM")
    FineSezione,   // the end of a section (RTF "\pard\nowidctlpar\b\par")
};

struct RigaSchedaPiem {
    TipoRigaSchedaPiem tipo = TipoRigaSchedaPiem::Valore;
    QString titolo, valore, unita;
    bool operator==(const RigaSchedaPiem&) const = default;
};

// The RTF text that ends a section.
inline const QString FineSezioneSchedaPiem = QStringLiteral("\\pard\\nowidctlpar\\b\\par");
// The template of a line kind ("" for the end of a section).
QString ModelloRigaSchedaPiem(TipoRigaSchedaPiem tipo);

// What the sheets of one zone (or of the building, idZona 0) are made from. Energies in MJ
// unless said otherwise; a std::nullopt is a value the job does not hold or that was not
// computed.
struct DatiSchedaPiem {
    int normaL = 5;                 // 3 or 5: the 2007 sheets; 7: the 2009 sheets
    long idZona = 0;                // 0 the building
    QString descrizioneZona;
    QString categoria;              // DPR 412 category of the zone
    QString annoCostruzione, tipologia, motivo, metodologia;
    bool perVolume = false;         // indices per m³ (category by volume)
    // V, S, SU: of the building for the building, else of the zone.
    std::optional<double> volume, superficieDisperdente, superficieUtile;
    // The zone row's gross volume and net floor area (the building's for the building).
    std::optional<double> volumeZona, superficieNettaZona;
    std::optional<double> umOpache, umFinestre;       // W/m²K
    std::optional<double> gradiGiorno;
    std::optional<double> ep;                         // heating index of the verification record
    std::optional<double> qhIdeale;                   // W: useful hot-water need, MJ
    std::optional<double> acsRinnovabile;             // R: part of the hot-water need met by renewables, MJ
    std::optional<double> primariaRisc;               // P: primary energy of the hot water, MJ
    std::optional<double> epEstivo;                   // EPe, kWh per m² or m³
    // Efficiencies of the plant row (the building's when one plant serves the building), %.
    std::optional<double> etaGenerazione, etaRegolazione, etaEmissione, etaDistribuzione, etaGlobale;
    std::optional<double> etaGlobaleLimite;           // ETAGS_LIMITE of the plant row
    std::optional<double> potenzaImpianto;            // PN of the plant row, kW
    std::optional<int> generatore;                    // GEN_SCELTO of the plant row (2 condensing)
    bool edificioPubblico = false;
    // Results at the reference municipality (MJ).
    std::optional<double> indiceQhTorino;             // Qh To: NL_Qh over the reference, kWh per m² or m³
    std::optional<double> qwTorino;                   // NL_Qw of the verification record
    std::optional<double> epiTorino;                  // EPi to, kWh per m² or m³ (2009 sheets)
    std::optional<double> emissioniCO2;               // E, kg per year
    std::optional<double> epNazionale;                // EPi naz: the zone's heating index (EnergiaZona)
    std::optional<QString> classeNazionale;           // class of the national scale (ClasseNazionaleZona)
    std::optional<double> prestazioneRaggiungibile;   // NL_PrestRagg
    // The seasonal need of the zone's plant (QSTOT_CCR, MJ): of the zone, or, for a zone of a
    // building with one plant, the building's with the zone's thousandths.
    std::optional<double> qsStagionale;
    std::optional<double> qsStagionaleEdificio;
    std::optional<double> millesimi;
    bool impiantoUnico = false;                       // one plant serves the building
    std::optional<double> limiteNazionale;            // L, kWh per m² or m³
    std::optional<QString> classeEstiva;              // "I" to "V"
    bool pompaDiCalore = false;                       // check "2" required (generator 3)
    std::optional<double> cop, limiteCop;
    // The program that writes the sheets (sheet 6.3).
    QString programma;
};

// The record of one row of ZoneAttestatoPiem (a zone, or the building) read from the job under
// its rule: makes the row the zone being written (PreparaZonaAttestatoPiem: the caller keeps
// the report record with GuardiaDatiRelTec), then takes the verification record as loaded, the
// zone row and the plant row (the building's when one plant serves it). What the job does not
// hold, or what cannot be computed from known values, stays missing.
DatiSchedaPiem DatiSchedaPiemLavoro(SessioneRelazione& s, const RecordDati& riga);

// The lines of the sheets, in order, of the variant of normaL.
std::vector<RigaSchedaPiem> RigheSchedePiem(const DatiSchedaPiem& d);

// Appends the lines to the report being written (its engine started by the writer on the
// folder of the templates): each heading, value and text line through its template, read once,
// with the line's texts as the placeholders "LN.Scheda"/"LN.Titolo", "LN.Valore", "LN.UM"; the
// end of a section as its RTF text. "" or the names of the templates that are missing (their
// lines are left out).
QString RtfSchedePiem(SessioneRelazione& s, const std::vector<RigaSchedaPiem>& righe);

// The plant limit of the 2009 sheets: 75 + 4·log10(Pn) for a public building, 65 + 3·log10(Pn)
// for a condensing generator (2), 75 + 3·log10(Pn) otherwise, with Pn at most 1000 kW;
// nothing without a positive power.
std::optional<double> LimiteRendimentoPiem09(std::optional<double> potenza, std::optional<int> generatore, bool pubblico);
// The plant limit of the 2007 sheets: the stored limit, 74 above 1000 kW, plus 10; nothing
// without the stored limit (or, above 1000 kW, without the power).
std::optional<double> LimiteRendimentoPiem07(std::optional<double> limite, std::optional<double> potenza);

} // namespace bv
