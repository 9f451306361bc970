#pragma once
// Tests on the DPR 412/93 category of a zone ("E.1 (1)", "E.2", ...), as stored in
// Zone.CATEG_DPR412, possibly followed by " - " and a description.

#include <QString>

namespace bv {

// The category code alone: the text before its first " - ", trimmed.
QString CodiceCategoria(const QString& categoria);

// True when the energy indices of the category are per m3 of gross volume: every category but
// "E.1", except "E.1 (1)*" (first eight characters), which is per m3 too.
bool CategoriaVolume(const QString& categoria);

// True unless the category is exactly "E.1 (1)" or "E.1 (2)".
bool CategoriaNonResidenziale(const QString& categoria);

// The use code of a zone for the hot-water limits: the stored code when it is positive;
// otherwise 11 for "E.1 (1)*" (its first eight characters, as CategoriaVolume) and ten
// times the digit of the category for the others ("E.2"
// gives 20, "E.1 (3)" 10); 0 when the category has no digit there. One mapping for every
// caller, so a zone's limit and the building's check read the same use.
long CodiceUsoCategoria(const QString& categoria, long codiceMemorizzato = 0);

} // namespace bv
