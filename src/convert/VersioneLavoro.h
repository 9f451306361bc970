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

inline constexpr int ReleaseCorrente = 76;

// One release step: the work that brings the layout from `da` to `a`. The work answers ""
// when done, else the reason; the release is stamped together with it.
struct PassoRilascio {
    int da;
    int a;
    std::function<QString(db::Database&)> lavoro;
};

// The steps known to this program, in chain order. A release whose step is missing here
// cannot be upgraded and the job is refused with the wrong-release message.
const std::vector<PassoRilascio>& PassiRilascio();

// Runs the chain on the open job of the document. True when the job can be used.
// apriAggiornamenti opens the update page (offered when the release is wrong).
bool VersioneLavoro(clsBvDoc& doc, const std::function<void()>& apriAggiornamenti = {},
                    const std::vector<PassoRilascio>& passi = PassiRilascio());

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
