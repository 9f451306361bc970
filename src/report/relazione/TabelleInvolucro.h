#pragma once
// The tables of envelope components of a zone in the technical reports: a header template,
// then one row template per listed component with its code, description, computed value,
// limit and verdict. Which components are listed and whether their check applies depend on
// the document kind and on the checks required for the zone.

#include <QString>

namespace bv {

class SessioneRelazione;

// Appends the table of one kind ("Opache", "Divisori", "Trasparenti", "Vetri") of the zone
// being written; nothing at all, not even the header, when no component is listed. The
// national kinds read the session's TabOpacheNaz and TabTrasparentiNaz, the regional ones the
// verification record's tables. A component whose value or limit is not known shows "n.d."
// and no verdict. The "not required" note flag is raised when a row was written "NR*" and
// kept when it was already raised. "ClsPrest" (the Emilia-Romagna 2008 rule only) lists every
// opaque component with its time shift, decrement factor and summer class "I" to "V"
// (SessioneRelazione::Onda computes them), "n.d." where they cannot be computed.
void RtfArray(SessioneRelazione& s, const QString& tipo, const QString& categoria, const QString& intestazione,
              const QString& riga);

} // namespace bv
