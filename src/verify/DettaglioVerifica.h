#pragma once
// What the detail view of a regional check shows: on the admissible side the norm that sets
// the requirement, the inputs of the limit, the formula note and the limit; on the computed
// side where the value comes from, its inputs and the value. Everything is read from the
// verification record of the zone loaded; the only figures worked out here are S/V, the
// mean floor area per dwelling, the minimum renewable energy, the renewable share, and the
// summer need Qc read from the job.

#include "risultati/LavoroCalcolato.h"
#include "verify/DatiVerifica.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace bv {
namespace db { class Database; }

// One input line: caption, value (a number, or a text), unit and display format.
struct LineaDettaglio {
    QString didascalia;
    QVariant valore;   // Null: no value (the line shows an empty field)
    QString unita;
    QString formato = QStringLiteral("0.00");
};

struct DettaglioVerifica {
    QString titolo;                               // the kind's title ("" when none)
    QString riferimento;                          // norm reference
    std::array<std::optional<LineaDettaglio>, 5> ammissibili;
    std::optional<QString> nota;                  // formula note, lines joined by CR LF
    QVariant ammissibile;                         // Null: none (design text kept)
    QString formatoAmmissibile = QStringLiteral("0.00");
    QString unitaAmmissibile;
    QString origine;                              // where the computed value comes from
    std::array<std::optional<LineaDettaglio>, 3> calcolati;
    QVariant calcolato;
    QString formatoCalcolato = QStringLiteral("0.00");
    QString unitaCalcolato;
    bool conosciuto = false;                      // the kind is one the view knows
    // The values the check lacks, by their captions: a value missing is shown "n.d." (never 0)
    // and named here.
    QStringList mancanti;
};

// The detail of the kind under the rule (NormaL 0 to 7). storico: the historic-centre box
// is ticked. A member of the record without a value is shown "n.d." and listed in
// DettaglioVerifica::mancanti. calcolato: the computed job, for the summer need; may be null
// (the need is then not known).
DettaglioVerifica Dettaglio(const QString& tipo, int normaL, const DatiVerifica& dati, bool storico,
                            const risultati::LavoroCalcolato* calcolato = nullptr);

// The help topic of a rule code written as text ("1" ... "7"); "" for any other.
QString ArgomentoGuidaRegionale(const QString& codiceNorma);

} // namespace bv
