#pragma once
// Data deflated into a zlib stream (RFC 1950), as PNG pictures hold their pixels.

#include <QByteArray>

namespace bv::zip {

// The data as a zlib stream at the level given (1 fastest ... 9 smallest). libdeflate, loaded at
// the first call, deflates it, faster than zlib at the same level and often smaller; without
// libdeflate zlib deflates it. "" when the data could not be deflated.
QByteArray DeflateZlib(const QByteArray& dati, int livello);

} // namespace bv::zip
