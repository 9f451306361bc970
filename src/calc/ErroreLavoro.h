#pragma once
// The job database's errors in the calculation program's words.

#include <QString>

namespace bv::calc {

// An error of the job database as the calculation program tells it (db::ParoleErrore): the
// job in use by the building program that is saving into it, a full disk, a read-only medium
// or folder; any other error as it is. "" stays "".
QString ErroreLavoro(const QString& errore);

} // namespace bv::calc
