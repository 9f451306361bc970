#pragma once
// What a database holds, as one fingerprint: two files give the same one when they hold the
// same data, however the engine laid them out.

#include <QByteArray>
#include <QString>

namespace bv::db {

// The fingerprint of the database file's definitions and rows: the rows of a table in any
// order and without their own number (the automatic counter the engine gives a row), so that
// rows deleted and written again with the same values, or a file rewritten, give the same
// fingerprint; the engine's own bookkeeping (the counters' table) does not count. Read at one
// moment, under the engine's read lock (a writer of another program is waited up to attesaMs).
// Empty when the file is no database or could not be read.
QByteArray FirmaContenuto(const QString& percorso, int attesaMs = 5000);

} // namespace bv::db
