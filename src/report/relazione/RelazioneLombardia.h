#pragma once
// The technical report of the Lombardia rules: rule 1 (D.g.r. 8/5773) and rule 4 (D.g.r.
// 8/8745, whose model is its Allegato B). The national report's sequence of sections, with
// the templates of the folder "RptRT_R03" (under rule 4 every name preceded by "A"), each
// zone's component tables and checks from the Lombardia load of the zone.

#include "metodo/CodiceImpianto.h"
#include "report/relazione/RelazioneNazionale.h"

#include <QString>

class QWidget;

namespace bv {

class SessioneRelazione;
class RecordDati;

// Folder of the Lombardia report's templates below the maker archive folder.
inline QString CartellaRptRT_R03() { return QStringLiteral("RptRT_R03"); }

// The name of a template of the sequence under the rule: preceded by "A" under rule 4.
QString ModelloLombardia(int normaL, const QString& nome);

// Makes a zone row of the report (Rendimenti with the zone's columns) the zone being written:
// its record loaded by the Lombardia rules of the job, under rule 4 its mass and structure
// tables, the opaque limits as the report shows them. Answers the zone's plant code.
metodo::CodiceImpianto PreparaZonaLomb(SessioneRelazione& s, const RecordDati& zona);

// Assembles the report in the engine's temporary report file; false when nothing was written
// (no report row, no temporary name) or the user stopped it. Rules other than 1 and 4 write
// nothing.
bool ScriviRelazioneLomb(SessioneRelazione& s, const QString& cartellaModelli, const AvanzamentoRelazione& avanzamento = {});

// Writes the report and offers it to the user, as the national report is offered. Returns an
// empty text.
QString RtfRelaz_Lomb(SessioneRelazione& s, const AvanzamentoRelazione& avanzamento = {}, QWidget* proprietario = nullptr);

// The suffix of the saved report's name.
QString SuffissoRelazioneLomb(int normaL);

} // namespace bv
