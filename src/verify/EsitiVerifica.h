#pragma once
// Verdicts of the checks and the verdict cell of a verification grid.
//
// A check compares a computed value with its limit in the sense the law gives it: a maximum
// that may be reached ("non superiore", the U values), a maximum that must not be reached
// ("inferiore", the EP index), a minimum that may be reached ("non inferiore", the
// efficiencies), a minimum that must be exceeded ("superiore"). Values are compared as
// computed, never as displayed. A value that is not available (no structure, no result, no
// limit) gives no verdict: the check is "Non verificabile", never a pass.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace bv {

enum class Esito {
    NonRichiesta,     // the check is not required: empty cell
    Positiva,         // passed
    Negativa,         // failed
    NonVerificabile,  // a value is missing: no verdict
};

enum class Senso {
    Massimo,         // passed when computed <= limit
    MassimoStretto,  // passed when computed < limit
    Minimo,          // passed when computed >= limit
    MinimoStretto,   // passed when computed > limit
};

// The verdict of a computed value against its limit; NonVerificabile when either is missing
// or not a number.
Esito Giudica(Senso senso, std::optional<double> calcolato, std::optional<double> limite);
// The verdict of a pass flag; NonVerificabile when there is none.
Esito GiudicaFlag(std::optional<bool> superata);
// Combines the verdicts of the parts of one check: Negativa when any part fails, else
// NonVerificabile when any part has no verdict or there is no part at all, else Positiva.
Esito Combina(std::initializer_list<Esito> esiti);

// The verdict text: "Positiva", "Negativa", "Non verificabile", "" (not required).
QString TestoEsito(Esito esito);

// The colour of a verdict cell.
struct ColoreEsito {
    int rosso = 0, verde = 0, blu = 0;
    int tavolozza = -1;           // entry of the 16-colour palette, -1 none
    bool sfondoFinestra = false;  // the system's window-background colour
};
ColoreEsito ColoreDiEsito(Esito esito);

// A verification grid as the verdict routines see it: cells by column key and row (from 1).
// Columns: "chkVer" (check box, value true when required), "Calcolo" and "Limite" (values as
// computed; their texts are what the user sees), "Confr" (">" the limit is a maximum, "<" a
// minimum, anything else: the Tag holds a verdict number, 2 passed, 0 failed), "Verif".
// For ">" and "<" rows a Confr Tag of "stretto" makes the comparison strict.
class GrigliaVerifica {
public:
    virtual ~GrigliaVerifica() = default;
    virtual QVariant Valore(const QString& colonna, int riga) const = 0;
    virtual QString Testo(const QString& colonna, int riga) const = 0;
    virtual QVariant Tag(const QString& colonna, int riga) const = 0;
    virtual bool Nascosta(int riga) const = 0;
    virtual void ScriviEsito(const QString& colonna, int riga, const QString& testo, const ColoreEsito& colore) = 0;
};

// Writes the verdict of a row into its "Verif" cell and returns it: empty on the window
// background when not required; else by the row's "Confr". A row without a value gives
// "Non verificabile" and a warning (naming the row) in avvisi when given.
Esito ValutaRigaVerifica(GrigliaVerifica& griglia, int riga, bool richiesta, QStringList* avvisi = nullptr);

// Writes a verdict into the cell (column, row) with its colour.
void EsitoVerifica(GrigliaVerifica& griglia, int riga, const QString& colonna, Esito esito);

// The mask of the required checks: 2^i for every row i from 1 to righe that is not hidden
// and whose "chkVer" box is ticked.
qint32 MaskGrigliaVerifiche(const GrigliaVerifica& griglia, int righe);

} // namespace bv
