#pragma once
// The opaque structures of an old job and their layers, written into StrOpache and StrStrati
// of the working database: from the job's own structure archive Vti.dat (read through
// LettoreDatabase.h), or, in the oldest jobs, from the old tables MURI, PAVIMENTI, SOFFITTI
// and their layer tables COMP_MURI, COMP_PAVI, COMP_SOFF of the working database, whose
// layers name materials of the older material list, looked up in the material archives.
//
// Walls first, then floors, then ceilings. The structures keep the transmittances of the old
// data: the release chain run when the job is opened computes them again. A value the old
// data lack stays Null. A structure or layer that cannot be written is named in avvisi and
// the others go on (a structure that fails takes its layers with it). A layer whose material
// neither archive knows is still written, marked by its description MaterialeNonTrovato.

#include <QString>
#include <QStringList>

namespace bv::db {
class Database;
}
namespace bv::archivi {
class BvArch20;
}

namespace bv::convert {

class LettoreDatabase;

inline constexpr auto MaterialeNonTrovato = "*** Materiale non trovato ***";

// Kinds of structure as TipoStr writes them.
inline constexpr const char* TipiStruttura[3] = {"M", "P", "S"};

// The colour of the structure list for an old structure number: the cycle 5, 6, 7, 8, 9, 12, 1.
int ColoreCiclo(qint64 numero);

// The structures of one kind ("M", "P" or "S") of Vti.dat. "" or the error that stopped the
// reading (rows already written stay).
QString CopyDatiVTI(LettoreDatabase& vti, db::Database& lavoro, const QString& tipo, QStringList& avvisi);

// The structures of one kind (0 walls, 1 floors, 2 ceilings) of the old tables of the working
// database. materiali may be nullptr: every layer is then marked as a material not found.
QString LoadStrL10(db::Database& lavoro, int tipo, archivi::BvArch20* materiali, QStringList& avvisi);

} // namespace bv::convert
