#pragma once
// The Piemonte documents of a job, from the templates of the folder "RptRT_R01":
// - the technical report under the 2007 rules (DCR 98-1247, rule 3) or the 2009 rules
//   (DGR 46-11968, rules 5 and 7): cover, then for every zone (once for the building when one
//   plant serves it) the verification tables the zone's checks require and, under the 2007
//   rules, the prescriptions of its intervention;
// - the energy certificate (DGR 43-11965 of 2009) of the building or of a range of zones: the
//   zone's data, its primary-energy index and class at the reference municipality with the
//   class picture, and its recommendations.
// A class is only printed for an index computed from known values: a zone whose results at
// the reference municipality, reference volume or area, or thousandths are missing prints
// class "n.d." with the reason, and the user is warned before the certificate is saved.

#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace bv {

namespace db { class Database; }

// Folder of the Piemonte templates below the maker archive folder.
inline QString CartellaRptRT_R01() { return QStringLiteral("RptRT_R01"); }

// The suffixes of the saved documents' names.
QString SuffissoRelazionePiem(int normaL);
inline QString SuffissoAttestatoPiem() { return QStringLiteral(" - Att_Certificazione Piemonte"); }
inline QString SuffissoOnLinePiem() { return QStringLiteral(" - OnLine Piemonte"); }

// The text of the warning for zones whose results at the reference municipality were not
// computed.
inline QString AvvisoTorinoPiem() {
    return QStringLiteral("Attenzione! Non sono stati calcolati i dati riferiti a TORINO : premere il pulsante 'Calcolo classe "
                          "energetica'");
}

// Assembles the technical report in the engine's temporary report file; false when nothing was
// written (rule other than 3, 5, 7, no report row, no temporary name) or the user stopped it.
bool ScriviRelazionePiem(SessioneRelazione& s, const QString& cartellaModelli, const AvanzamentoRelazione& avanzamento = {});
// Writes the report and offers it to the user as the other technical reports. Returns "".
QString RtfRelaz_Piem(SessioneRelazione& s, const AvanzamentoRelazione& avanzamento = {}, QWidget* proprietario = nullptr);

// ---- What the certificate and the on-line data sheets share ---------------------------------

// The plant rows of a certificate or of the data sheets with the zone's description, category,
// volume and areas: of the zones numbered primo to ultimo (both included) in number order, or
// of the building (one row) when primo is 0.
std::vector<RecordDati> ZoneAttestatoPiem(db::Database& lavoro, int primo, int ultimo);
// A row of ZoneAttestatoPiem as the notices name it: its description, else "Edificio" for the
// building or "zona <id>".
QString NomeZonaAvvisoPiem(const RecordDati& riga);

// The index and class of one row of ZoneAttestatoPiem, as page 11 shows them.
ClasseCertificato ClassePiemZona(SessioneRelazione& s, const RecordDati& riga);

// Makes a row the zone being written (steps shared by the certificate and the data sheets): the
// row, the zone's category in the report record, the zone's verification record under the
// rule given (the certificate always 5, the data sheets the job's), the reference results in
// the record (missing ones named missing, never 0), the checks the documents show, and the
// zone's class. Answers the class. The caller keeps the report record with GuardiaDatiRelTec.
// The data-sheet writer takes its zone rows from ZoneAttestatoPiem and each zone from here.
ClasseCertificato PreparaZonaAttestatoPiem(SessioneRelazione& s, const RecordDati& riga, int norma);

// ---- The certificate ------------------------------------------------------------------------

struct EsitoAttestatoPiem {
    bool scritto = false;         // the document holds at least one zone and can be saved
    QStringList senzaTorino;      // zones without the results at the reference municipality
    QStringList senzaClasse;      // every zone printed without class
};

// Assembles the certificate of the zones primo to ultimo (the building when primo is 0) in the
// engine's temporary report file. The report record's category, EP-limit stage and public flag
// are the same after the run as before.
EsitoAttestatoPiem ScriviAttestatoPiem(SessioneRelazione& s, const QString& cartellaModelli, int primo, int ultimo,
                                       const AvanzamentoRelazione& avanzamento = {});
// Writes the certificate and offers it to the user: "Niente da stampare." when no zone is in the
// range; the warning on the zones without the results at the reference municipality (they are
// printed with class "n.d." and the reason). Returns "".
QString RtfAttCert_Piem(SessioneRelazione& s, int primo, int ultimo, const AvanzamentoRelazione& avanzamento = {},
                        QWidget* proprietario = nullptr);

// ---- The on-line data sheets ---------------------------------------------------------------

struct EsitoOnLinePiem {
    bool scritto = false;         // the document holds at least one zone and can be saved
    QStringList senzaTorino;      // zones without the results at the reference municipality
    QStringList senzaRiferimento; // messages on the zones left out (no gross volume or net area)
};

// Assembles the on-line data sheets of the zones primo to ultimo (the building when primo is
// 0) in the engine's temporary report file: the head, then the sheets of each zone under the
// job's rule (the 2009 sheets under rule 7), a page break between zones. A zone without a
// positive gross volume or net floor area gets no sheets (its message in the result); a zone
// without the results at the reference municipality gets its sheets with those values "n.d.".
// The report record is the same after the run as before.
EsitoOnLinePiem ScriviOnLinePiem(SessioneRelazione& s, const QString& cartellaModelli, int primo, int ultimo,
                                 const AvanzamentoRelazione& avanzamento = {});
// Writes the data sheets and offers them to the user: "Niente da stampare." when no zone is
// in the range; the messages on the zones left out and the warning on the zones without the
// results at the reference municipality. Returns "".
QString RtfOnLine_Piem(SessioneRelazione& s, int primo, int ultimo, const AvanzamentoRelazione& avanzamento = {},
                       QWidget* proprietario = nullptr);

// The class labels of the Piemonte scale, best first, and the position of a class among them
// (nothing for "NC" or an unknown class).
const QStringList& EtichetteClassiPiem();
std::optional<int> PosizioneClassePiem(const QString& classe);

} // namespace bv
