#pragma once
// A recommendation of the Piemonte certificate (a row of RT_Raccom): the intervention that
// improves the building (Tipo 0) or the plant (Tipo 1) of a zone, its payback time and its
// priority. The record is read and written by its own key, with every value bound; the
// certificate writers resolve its fields through a record of their own (prefix "RC."), so the
// report's general row is never replaced by a recommendation.

#include "report/motore/MotoreReport.h"

#include <QString>

#include <optional>

namespace bv {

namespace db { class Database; }

// Priority: 0 high "A" ("ALTA"), 1 medium "M" ("MEDIA"), 2 low "B" ("BASSA").
enum PrioritaRaccomandazione : int { PrioritaAlta = 0, PrioritaMedia = 1, PrioritaBassa = 2 };
// The letter of a priority; an unknown priority is high.
QString LetteraPrioritaPiem(int priorita);
// The priority of a letter of the page's lists: "M" medium, "B" low, anything else high.
int PrioritaDaLetteraPiem(const QString& lettera);

struct RaccomandazionePiem {
    std::optional<long long> id;  // none for a row not yet stored
    long idZona = 0;              // 0 the building
    int tipo = 0;                 // 0 building, 1 plant
    QString descrizione;          // Descr
    std::optional<double> tempoRitorno;  // TempoRit, years (none when not given)
    int priorita = PrioritaAlta;
};

// The longest intervention text the table takes.
inline constexpr int LunghezzaDescrRaccomandazione = 255;

// The row of that key; nothing when there is none or it cannot be read (errore gets why).
std::optional<RaccomandazionePiem> LeggiRaccomandazionePiem(db::Database& lavoro, long long id, QString* errore = nullptr);
// Writes the row: a new row (no id: its id is set on success) or the row of its id, which
// must exist. A payback time that is negative or not finite is refused. "" or the error.
QString ScriviRaccomandazionePiem(db::Database& lavoro, RaccomandazionePiem& r);

// The prefix of the recommendation's fields in the certificate templates.
inline const QString PrefissoRaccomandazionePiem = QStringLiteral("RC.");
// The fields the templates read with that prefix: "Descr", "TempoRit" (Null when not given),
// "Priorita", "Prior" (the letter), "ID_ZONA", "Tipo".
RecordDati RecordRaccomandazionePiem(const RaccomandazionePiem& r);

} // namespace bv
