#pragma once
// What the old-job browser hands to the conversion of an old job, and what it gets back.
// The conversion reads the old job's folder and never writes it; when it succeeds it leaves a
// working copy of the current release, which the job window adopts.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace bv {

struct RichiestaConversione {
    QString cartella; // the folder whose subfolders are the old jobs (the browser's current folder)
    QString lavoro;   // the job's folder name, as the list shows it
    // Where the conversion writes its status text at each step (the browser's status bar).
    std::function<void(const QString&)> stato;
    // Told while an old database is read (the file, the milliseconds since its reading began);
    // false stops the reading and the conversion (the browser's waiting window, "Interrompi").
    std::function<bool(const QString&, qint64)> attesa;
};

struct EsitoConversione {
    bool convertito = false;
    QString origine;        // the old job's folder name, for the job window
    QString cartellaLavoro; // the working folder of the converted copy
};

// The conversion, as the browser calls it; it tells the user itself why a job was not
// converted.
using ConvertitoreVecchiLavori = std::function<EsitoConversione(const RichiestaConversione&)>;

// What the browser tells the user while no conversion is given to it.
inline QString MessaggioConversioneNonDisponibile() {
    return QStringLiteral("La conversione dei vecchi lavori non è ancora disponibile.\n"
                          "Il lavoro selezionato non è stato modificato.");
}

} // namespace bv
