#pragma once
// The technical report of the national law (DLgs 311/06, or DPR 59/09 for jobs under the
// newer rule stage): general information, the professionals, the plant description from the
// lists of the report pages, then for every zone with its own plant (or once for the
// building when one plant serves it all) the envelope tables, the hygrothermal and mass
// tables, air changes and flows and the closing calculation pages, and finally the
// declarations and signatures. Templates of the folder "RptRT" of the maker archive folder.

#include "report/rtf/modRtfPublic.h"
#include "verify/TabellaRecord.h"

#include <cstdint>

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace bv {

class SessioneRelazione;
class RecordDati;

// What the writers tell the window while they work: the maximum of the progress bar (0 hides
// it), one step per template read, the template's name.
struct AvanzamentoRelazione {
    std::function<void(int massimo)> Massimo;
    BarraAvanzamento Passo;
    PannelloStato Pannello;
};

// Folder of the national report's templates below the maker archive folder.
inline QString CartellaRptRT() { return QStringLiteral("RptRT"); }

// Assembles the national report in the engine's temporary report file; false when nothing
// was written (no report row, no temporary name, templates missing) or the user stopped it
// (Cancel on a busy report file, "Annulla" of the progress dialog). The report is then in
// the session's engine, ready for RtfSaveAndOpen. Its progress shows through ui::Avanzamento
// (the hourglass, the step text, the dialog after a second) besides the window's sinks.
bool ScriviRelazione311(SessioneRelazione& s, const QString& cartellaModelli, const AvanzamentoRelazione& avanzamento = {});

// Makes a zone row of the report (Rendimenti with the zone's columns; the building's row for a
// building plant) the zone being written: the checks its intervention requires and its
// component tables with the limits as the report shows them. irraggiamento is the job's
// IrradMaxOrizzMese. Answers the zone's building category.
QString PreparaZona311(SessioneRelazione& s, const RecordDati& zona, double irraggiamento);

// Writes the national report and offers it to the user (save dialog, then opened when the
// option AutoOpenWord is "Y"). A report whose templates left it without a document head is
// not saved: the user is told which templates are missing. A report the user stopped is
// neither saved nor announced. The file the user chooses is
// replaced only by a complete report. Returns an empty text.
QString RtfRelaz_311(SessioneRelazione& s, const AvanzamentoRelazione& avanzamento = {}, QWidget* proprietario = nullptr);

// What the technical reports share once their writer is chosen: the templates the document
// cannot do without must be in the folder (else the user is told which are missing), the
// writer fills the engine's report, a report that is not one complete RTF document is not
// saved (the user is told), and the complete one is saved under the job's name with the
// suffix and opened as the option AutoOpenWord says. Returns an empty text.
QString ConsegnaRelazione(SessioneRelazione& s, const QString& cartella, const QStringList& modelliNecessari,
                          const std::function<bool()>& scrivi, const QString& suffisso, QWidget* proprietario);

// A table of database rows: the header once (none when empty), then the row template once
// per row of the query its name selects, with the row counter from 1; a table without rows
// prints one row with every placeholder cleared. ruolo is the professionals' role, or the
// table name for the pumps and fans.
QString RtfTable(SessioneRelazione& s, const QString& intestazione, const QString& riga, const QString& ruolo);

// A zone's closing page (template `modello`): once; or, for a building plant with separate
// hot-water generators in the zones (`perImpiantoZona`), once per zone plant row in the zones'
// order (the building's row when the zones have none), each row current while its page is written.
void RtfChiusuraImpianti(SessioneRelazione& s, const QString& modello, bool perImpiantoZona);

// The hygrothermal and mass tables of the structures used by the zone.
QString RtfVTI(SessioneRelazione& s, long idZona, const QString& prefisso);

// One data-sheet line: the label, value and unit through the template already read.
void RtfRiga(SessioneRelazione& s, const QByteArray& modello, const QString& titolo, const QString& valore,
             const QString& unita);

// The limits of a zone's component tables as the report shows them (the computed values stay
// as they are): glazed limits times 1.3 when check "6" is required; opaque limits times 1.3
// when "7" is, rows toward "N" and "E" excepted; both times 0.9 more for a public building
// when "G" or "H" is required.
void LimitiRelazione(TabellaRecord& opache, TabellaRecord& trasparenti, std::int32_t richieste, bool pubblico);

// The suffix of the saved report's name.
QString SuffissoRelazione311(int norma);

} // namespace bv
