#pragma once
// The zones into which a certificate page copies the data of the zone it shows: every zone of
// the job but that one, by number, with the zone's id as the first field (the row's key).

namespace bv {

namespace db { class Istruzione; }

// ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412 of the zones other than idZona, by number.
db::Istruzione SqlZoneCopia(long idZona);

} // namespace bv
