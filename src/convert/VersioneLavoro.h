#pragma once
// The upgrade chain of the job database: every job carries its layout release in
// Calcoli.Release; at each opening the chain brings it, step by step, to the current release
// and then repairs the elevation rows. A job that cannot be brought to the current release
// is not opened.

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv {

class clsBvDoc;
struct AmbienteRilascio;

inline constexpr int ReleaseCorrente = 83;

// One release step: the work that brings the layout from `da` to `a`. The work answers ""
// when done, else the reason; the release is stamped together with it.
struct PassoRilascio {
    int da;
    int a;
    std::function<QString(db::Database&)> lavoro;
};

// The steps of this program, 5 to 83 in chain order (RilasciLavoro.h), working with what
// ambiente gives them and noting there the rows they could not convert. A release whose step
// is missing cannot be upgraded and the job is refused with the wrong-release message.
std::vector<PassoRilascio> PassiRilascio(AmbienteRilascio& ambiente);

// Runs the chain with the program's steps on the open job of the document; the rows left
// unconverted are listed to the user once, at the end. True when the job can be used.
// apriAggiornamenti opens the update page (offered when the release is wrong); the climate
// archive, when given, gives the structures' recalculation its heating seasons.
bool VersioneLavoro(clsBvDoc& doc, const std::function<void()>& apriAggiornamenti = {}, db::Database* climaArchivio = nullptr);

// The same with the steps given. Each step runs with its release stamp as one transaction:
// a step that fails leaves nothing of itself behind, is shown with its error and refuses the
// job (the steps before it stay in the working copy, which the refused opening discards).
// While the steps run, the hourglass, a status text per step ("Aggiornamento del lavoro dalla
// versione 74 alla versione 75") and, after a second, the progress dialog are shown; its
// "Annulla" stops before the next step and refuses the job as a failure does, with
// MessaggioAggiornamentoAnnullato().
bool VersioneLavoro(clsBvDoc& doc, const std::function<void()>& apriAggiornamenti, const std::vector<PassoRilascio>& passi);

// The message of an upgrade stopped by the user: the job is not opened and its file is as it
// was.
QString MessaggioAggiornamentoAnnullato();

// Repairs the elevation rows: every building number becomes 1, and a group of rows whose
// row numbers do not run 1..n is renumbered 1..n in its order (no row is deleted).
void PatchDB(db::Database& lavoro);

// Adds a field when the table has none of that name (exact letter case); true when created.
// A numbering key (autoIncremento) makes a missing table with it; an existing table is made
// again with the key as its last column, its rows numbered in their stored order, and a
// primary key it had kept as a unique key. A table that already has a numbering key gets no
// second one (false).
bool AggiungiCampo(db::Database& lavoro, const QString& tabella, const QString& campo, int tipo, int dimensione,
                   const QVariant& predefinito, bool lunghezzaZero, bool richiesto, bool autoIncremento);

// Lets every text and memo field of the table hold the empty text, and turns a default that
// spells an empty text in quotes ('', "" or " ") into the empty text; other defaults stay.
// "" when done (also when nothing had to change), else the error text.
QString ZeroLenPropDef(db::Database& lavoro, const QString& tabella);

} // namespace bv
