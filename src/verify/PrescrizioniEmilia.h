#pragma once
// The prescriptions shown under an Emilia-Romagna intervention: string-table entries (read by
// their own number) joined with bullets, sub-bullets and continuation lines.

#include <QString>

#include <functional>

namespace bv {

// The notes of the intervention key under the rule (2: 2008, 6: 2010); "" for a key without
// notes. testo gives the entry of a number ("" when missing).
QString NoteEmilia(int normaL, const QString& chiave, const std::function<QString(int)>& testo);

} // namespace bv
