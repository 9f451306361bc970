#pragma once
// The plausible range of a measure of the certificate (an area, a volume, an energy, a power,
// a factor): a value no building can have (not finite, above 1e12 or, not 0, below 1e-9 in
// size: an overflow or underflow of the data it comes from) is no value; nor is a value below 0
// of a measure that cannot be negative (an area, a volume, the thousandths, the achievable
// performance). The import keeps it out of the certification database and names it; the
// certificates print it as "n.d." with the reason.

#include <QString>

namespace bv::certificazione {

bool MisuraPlausibile(double v);

// "n.d. (valore fuori dall'intervallo plausibile)".
QString TestoNonPlausibile();

// The certificate row's measures that cannot be negative (Superf_Pianta_Netta,
// Superf_Est_Lorda, Volume_Lordo, DatiMill, PrestEnRagg), by field name in any letter case.
bool MisuraNonNegativa(const QString& campo);

// "n.d. (valore negativo, non ammesso)".
QString TestoNegativo();

// What the field's value v stands for: "" when it is a value of the field, else the text the
// certificate and the import's notices show for it (TestoNonPlausibile, TestoNegativo).
QString MotivoMisura(const QString& campo, double v);

} // namespace bv::certificazione
