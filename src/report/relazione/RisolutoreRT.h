#pragma once
// The vocabulary of the technical-report templates: every placeholder name the resolver of
// the link source "RT" (SessioneRelazione::RtfSubstLink_RT) knows. Names are compared
// exactly, as written in the templates' RTF (the name of the pumps' field
// "PO.Marca_Modello_Velocit\'e0" stands in its escaped form); a name outside it gives the
// field of that name of the current table row (a prefixed name) or of the report's general
// row.

#include <QString>
#include <QStringList>

namespace bv {

const QStringList& VocabolarioRT();
bool NomeNelVocabolarioRT(const QString& nome);

// The check-box suffix of a name: "(SI)" and "(CC)" 1, "(NO)" and "(CI)" 0, "(CA)" 2; -1
// without one (a name of 4 characters or fewer never has one). The name loses the suffix.
int TogliSuffisso(QString& nome);

// The text of the "not required" note of a document kind.
QString TestoNotaNR(int tipoRelazione);

} // namespace bv
