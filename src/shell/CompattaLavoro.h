#pragma once
// Recovery and compaction of the open job's database ("Recupera e compatta lavoro"): the
// database is checked, rebuilt from what it holds into a new file beside it, and the new
// file takes the old one's place only when it opens and passes the check. Whatever fails,
// the job database stays as it was.

#include <QString>

namespace bv {

// The job database at percorso (closed by the caller). "" when it was rebuilt and swapped
// in, else the reason. The rebuilt file is made as "Bv410S.mdb" in the same folder; every
// "Bv410S.*" file there is gone afterwards.
QString CompattaDatabaseLavoro(const QString& percorso);

} // namespace bv
