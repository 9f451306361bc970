#pragma once
// A plant code written in a test as the job stores it ("Rc+Ac"), read into the method's enum;
// none for any other text.

#include "metodo/CodiceImpianto.h"

#include <QString>

#include <optional>

namespace bv::test {

inline std::optional<metodo::CodiceImpianto> Impianto(const char* testo) {
    return metodo::CodiceImpiantoDaTesto(QString::fromLatin1(testo));
}

} // namespace bv::test
