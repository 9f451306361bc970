#pragma once
// The import of the graphical input: the building drawn with the plans program turned into the
// rooms, zones, elevations and volumes the calculation program and the rest of the program
// work with.
//
// It always rebuilds from scratch, in ONE transaction: the rooms (Locali_Gen, Locali_Inv,
// Locali_Est) and their element rows (Prospetti_Locali) are emptied and written again floor by
// floor (ascending PIANO) and room by room (ascending hexadecimal ID); each room joins the zone
// of its number (created when missing), whose totals it adds to; the zones that receive no room
// go, with their plant rows; the building elevations, volumes and totals are rebuilt. When any
// step fails nothing of it stays: the job is as it was, and the step is named.
//
// A room's winter, summer and element rows hang on the key of its own Locali_Gen row, so two
// drawn rooms with one number stay two rooms. A slab structure code that the job does not know
// counts as no structure (the floor's thickness, the rule of an internal slab, no element row)
// and is reported once at the end, as the bridges that were replaced are.

#include <QString>
#include <QStringList>

#include <functional>

namespace bv::db {
class Database;
}

namespace bv {

struct EsitoInputGrafico {
    bool eseguita = false;         // the new data were kept
    bool annullata = false;        // the user stopped it ("Annulla" of the progress): nothing kept
    QString passo;                 // the step that failed ("" when none)
    QString errore;                // what failed in it: message, error text and statement
    QStringList pontiMancanti;     // bridge codes the job does not know, each once
    QStringList struttureMancanti; // slab structure codes the job does not know, each once
};

// The rebuild itself, without question or message; stato gets the progress texts. Its progress
// shows through ui::Avanzamento too (one step per drawn room, then the elevations and the
// volumes), and "Annulla" there stops it with nothing kept.
EsitoInputGrafico ImportaInputGrafico(db::Database& lavoro, const std::function<void(const QString&)>& stato = {});

// The question asked before the import.
QString DomandaImportazione();
// The report of the codes the job does not know ("" when every code was found).
QString MessaggioCodiciMancanti(const EsitoInputGrafico& esito);
// The message of an import the user stopped.
QString MessaggioImportazioneAnnullata();
// The message of a failed import.
QString MessaggioImportazioneFallita(const EsitoInputGrafico& esito);

// How the window follows the import: the text of its status panel ("" empties it) and the
// hourglass pointer.
struct AvanzamentoImportazione {
    std::function<void(const QString&)> Stato;
    std::function<void(bool)> Attesa;
};

// The command "Import": asks (Yes/No, warning), rebuilds, shows the codes not found and the
// end of the import, the step that failed, or that the user stopped it. A run-time error goes to the error reporter
// under "IG_Import" (the job is then left as it was; Retry runs the import again). True when
// the job was changed.
bool IG_Import(db::Database& lavoro, const AvanzamentoImportazione& avanzamento = {});

} // namespace bv
