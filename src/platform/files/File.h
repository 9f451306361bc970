#pragma once
// Files and folders of the program.
//
// Working copies, placeholders, temporary reports and the working-copy register live in a
// private per-user folder (CartellaTemp, mode 0700), never in a shared temporary folder.
// Paths use the native separator '/'; a path written with '\' (as stored in old settings)
// is accepted wherever a path is read.

#include <QString>

namespace bv::files {

// The program's private temporary folder, with a final separator; created with mode 0700
// when missing. The environment variable BV_TEMP_DIR, when set, names it (tests use it).
QString CartellaTemp();

// Reserves a new unique file name in CartellaTemp(): the name begins with the prefix and
// ends with ".tmp"; the file is created empty and exclusively, so the name is never one
// already in use. Returns "" when no name could be reserved.
QString NomeTemporaneo(const QString& prefisso);

// The path with a final separator ('/' added unless it already ends with '/' or '\').
QString AggiungiBarra(const QString& percorso);

// True when a file (not a folder) exists at the path.
bool EsisteFile(const QString& percorso);

// A path written with '\' turned to the native form; others unchanged.
QString PercorsoNativo(const QString& percorso);

} // namespace bv::files
