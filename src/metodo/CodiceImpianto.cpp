#include "metodo/CodiceImpianto.h"

#include <array>

namespace bv::metodo {

namespace {

constexpr std::array<const char*, 5> kTesti{"Rc+Ac", "Rc-Ac", "Rc-Aa", "Ra+Aa", "Ra-Aa"};

} // namespace

QString TestoCodiceImpianto(CodiceImpianto c) { return QString::fromLatin1(kTesti[static_cast<size_t>(c)]); }

std::optional<CodiceImpianto> CodiceImpiantoDaTesto(const QString& testo) {
    for (size_t i = 0; i < kTesti.size(); ++i)
        if (testo == QLatin1String(kTesti[i])) return static_cast<CodiceImpianto>(i);
    return std::nullopt;
}

CodiceImpianto DecidiCodiceImpianto(const DatiImpianto& d) {
    if (d.impiantoPerZona) return d.generatoreConAcs ? CodiceImpianto::RaPiuAa : CodiceImpianto::RaMenoAa;
    if (d.generatoreConAcs) return CodiceImpianto::RcPiuAc;
    return d.acsCentralizzata ? CodiceImpianto::RcMenoAc : CodiceImpianto::RcMenoAa;
}

} // namespace bv::metodo
