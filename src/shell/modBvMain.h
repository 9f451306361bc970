#pragma once
// Shared small routines of the building program, used by every window and module
// (the certification program links them too).

#include <QString>
#include <QVariant>
#include <functional>

namespace bv {

// The path unchanged when it already ends with "." + extension (letter case ignored),
// else path + "." + extension. The extension is given without the point.
QString AggiungiEstensione(const QString& percorso, const QString& estensione);

// Placeholder hook of the report engine: the resolver registered for the link source gives
// the text that replaces the placeholder; any other source gives "". The resolver may
// change the name and sets formatta to false when its text is finished RTF that must not
// be escaped.
using RisolutoreLink = std::function<QString(QString& nome, bool& formatta)>;
void RegistraRisolutoreLink(const QString& sorgente, RisolutoreLink risolutore);
QString RtfSubstLink(QString& nome, const QString& sorgente, bool& formatta);

} // namespace bv
