#pragma once
// Reading and writing settings files (format: see DocumentoIni.h).
//
// Where a settings file lies: a name with a folder ('/' or '\' in it) is used as given; a bare
// file name ("Bv410.ini") lies in the settings folder CartellaImpostazioni(): the folder named
// by the environment variable BV_CONFIG_DIR when it is set (tests use it), otherwise the
// user's configuration folder ($XDG_CONFIG_HOME, usually ~/.config) + "/brenvalto/".
//
// Every write rewrites the whole file atomically (temporary file beside it, renamed over it
// when complete); a file that exists but cannot be read is never overwritten.

#include "platform/ini/DocumentoIni.h"

#include <QString>
#include <QStringList>

namespace bv::ini {

// The settings folder for bare file names, with a final '/'.
QString CartellaImpostazioni();

// The full path of a settings file as the functions below resolve it.
QString PercorsoIni(const QString& file);

// The value of the key, or predefinito when the file, the section or the key is missing.
// A key present with an empty value gives "".
QString LeggiIni(const QString& file, const QString& sezione, const QString& chiave,
                 const QString& predefinito = {});

// Writes the key (adding the section and the file when missing). False when the name of the
// section or key cannot be written (see DocumentoIni::imposta) or the file cannot be read or
// written; the file is then as it was.
bool ScriviIni(const QString& file, const QString& sezione, const QString& chiave, const QString& valore);

// Removes the key; true when it is not in the file afterwards.
bool EliminaChiave(const QString& file, const QString& sezione, const QString& chiave);

// Removes the section with its keys; true when it is not in the file afterwards.
bool EliminaSezione(const QString& file, const QString& sezione);

// The keys of a section in file order; with their values.
QStringList ChiaviSezione(const QString& file, const QString& sezione);
VociIni LeggiSezione(const QString& file, const QString& sezione);

} // namespace bv::ini
