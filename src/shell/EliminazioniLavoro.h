#pragma once
// Deleting elements of the open job chosen in the job window's list: opaque structures,
// thermal bridges, shading objects and plans. Each deletion first asks to confirm (ListDel),
// looks for the elements' uses in elevations, rooms, window modules and plans, and then
// runs as one transaction: the uses are cleaned, the elements deleted and the rows of the
// elevations and rooms numbered again. A failure at any step is reported and leaves every
// table as it was; a plan's drawing folder goes only once its row is gone.
//
// The selected rows come as their key values (StrOpache.Codice, Ponti_T.P_T, Ombre.ID,
// igDatiPiano.ID_Piano) and, for structures, their structure numbers (NumStr).

#include <QString>
#include <QVariantList>

namespace bv::db {
class Database;
}

namespace bv {

class clsBvDoc;

// Structures of one kind: "M" walls, "P" floors, "S" ceilings.
void EliminaStrutture(clsBvDoc& doc, const QString& vstrTipo, const QVariantList& chiavi, const QVariantList& numeri);
void EliminaPontiTermici(clsBvDoc& doc, const QVariantList& chiavi);
void EliminaOmbre(clsBvDoc& doc, const QVariantList& chiavi);
void EliminaPiani(clsBvDoc& doc, const QVariantList& chiavi);

// Deletes the rows of an elevation or room table ("Prospetti", "Prospetti_Locali" or
// "Prosp_Loc_NR") that use structures of the kind with those numbers, then numbers the
// rows of every elevation or room 1, 2, 3 ... again in their old order. Runs in the
// caller's transaction; "" on success, else the error text.
QString DeleteStrutt(db::Database& lavoro, const QString& vstrTabella, const QString& vstrTipo, const QVariantList& numeri);

} // namespace bv
