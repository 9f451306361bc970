#pragma once
// Recursive deletion of the program's own working folders, and of nothing else.

#include <QString>
#include <QStringList>

namespace bv::files {

// Deletes the folder and everything in it, but only when the folder lies strictly inside
// one of the allowed roots once every link in both paths is resolved (a root itself is never
// deleted). Refused, with nothing deleted: a path outside the roots (also through ".."), a
// path that is itself a link, a path that is not a folder. Links met inside the folder are
// removed as links; what they point to is never touched.
// Returns true when the folder is gone (also when it did not exist), false when it was
// refused or something in it could not be deleted (what could be deleted is gone).
bool EliminaCartella(const QString& percorso, const QStringList& radiciAmmesse);

// The same with the program's private temporary folder (CartellaTemp) as the one root.
bool EliminaCartella(const QString& percorso);

} // namespace bv::files
