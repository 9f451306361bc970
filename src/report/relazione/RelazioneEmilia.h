#pragma once
// The documents of the Emilia-Romagna rules: rule 2 (DAL 156/2008) and rule 6 (DGR
// 1362/2010, which amends its annexes). The technical report, the energy-qualification
// certificate and, under rule 2, the energy certificate (under rule 6 the data sheet for the
// region's on-line compilation), for the building or for a range of zones, each zone from the
// Emilia-Romagna load of its record. Templates of the folder "RptRT_R08" (rule 2) or
// "RptRT_R08-2010" (rule 6); the same names in both.
//
// The certificates never print a class computed from missing values: a zone whose index
// cannot be known (results never computed, thousandths of a building plant not filled, no
// floor area or volume) prints the class "n.d." with the reason, and its class picture has no
// arrow.

#include "report/relazione/RelazioneNazionale.h"

#include <QByteArray>
#include <QImage>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace bv {

class SessioneRelazione;
class RecordDati;
namespace db { class Database; }
struct DatiVerifica;

// Folder of the templates below the maker archive folder: "RptRT_R08" for rule 2, else
// "RptRT_R08-2010".
QString CartellaRptRT_R08(int normaL);

// Makes a zone row (Rendimenti with the zone's columns) the zone the documents write: its
// record by the Emilia-Romagna rules of the job, its energy and why its class is not known.
void PreparaZonaEmRom(SessioneRelazione& s, const RecordDati& riga);

// The suffixes of the saved documents' names.
QString SuffissoRelazioneEmRom(int normaL);
QString SuffissoQualificazioneEmRom(int normaL);
QString SuffissoCertificazioneEmRom(int normaL);

// The class picture: eight bands "A+" (top) to "G", the arrow at the band of the class with
// the index written "0.00" and its unit; no arrow and "n.d." when the class is not known.
QImage ImmagineClasseEmRom(const std::optional<QString>& classe, const std::optional<double>& ep, bool perVolume);
// The picture of the zone being written, as RTF (PNG), for the placeholder "IMG_CLASSE".
QByteArray RtfImmagineClasseEmRom(SessioneRelazione& s);


// Assemble the documents in the engine's temporary report file; false when nothing was
// written (no report row, no temporary name, no zone in the range, rules other than 2 and 6)
// or the user stopped it. primaZona 0: the building (the range is ignored); else the zones
// numbered primaZona to ultimaZona. An empty range says "Niente da stampare.".
bool ScriviRelazioneEmRom(SessioneRelazione& s, const QString& cartellaModelli, const AvanzamentoRelazione& av = {});
bool ScriviQualificazioneEmRom(SessioneRelazione& s, const QString& cartellaModelli, int primaZona, int ultimaZona,
                               const AvanzamentoRelazione& av = {});
bool ScriviCertificazioneEmRom(SessioneRelazione& s, const QString& cartellaModelli, int primaZona, int ultimaZona,
                               const AvanzamentoRelazione& av = {});

// Write the document and offer it to the user as the other reports are offered. Return an
// empty text.
QString RtfRelaz_EmRom(SessioneRelazione& s, const AvanzamentoRelazione& av = {}, QWidget* proprietario = nullptr);
QString RtfAttQual_EmRom(SessioneRelazione& s, int primaZona, int ultimaZona, const AvanzamentoRelazione& av = {},
                         QWidget* proprietario = nullptr);
QString RtfAttCert_EmRom(SessioneRelazione& s, int primaZona, int ultimaZona, const AvanzamentoRelazione& av = {},
                         QWidget* proprietario = nullptr);


} // namespace bv
