#pragma once
// List services of the certification program's windows: the filter that identifies a list's
// row (its values bound, never written into the statement) and the question before deleting
// the selected rows.

#include "platform/db/Istruzione.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace bv::ctrl {
class Lista;
}

namespace bv::certificazione {

// " WHERE (field=?) AND (...)" over column 0 and the columns up to chiavi (every column when
// chiavi is 0): the field of a column is its key less a leading "_", a number when its tag
// begins with "N"; a text matches without regard to letter case, a blank value matches an
// empty text or Null. valori gets one value per column, from the selected row unless flag is
// -1 (then the values already in valori are used); campi, when given, gets the field names.
// No selected row (and flag not -1) gives an empty statement.
db::Istruzione ListViewWhere(const ctrl::Lista& lista, QVariantList& valori, int flag, QStringList* campi = nullptr,
                             int chiavi = 0);

// Asks "Verranno eliminate <n> righe! Proseguire ?" (under the program's title); on Yes the key part parte
// of every selected row, else nothing. conteggio gets the number of selected rows.
QVariantList ChiediEliminazione(const ctrl::Lista& lista, int& conteggio, int parte);

} // namespace bv::certificazione
