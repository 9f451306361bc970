#pragma once
// The folders of the building program as its settings file holds them, read without its
// application object: the building program's start takes them into it, and the calculation
// program, which runs on the same install and the same user archives, takes them alone.

#include <QString>

namespace bv {

// Each with a final separator.
struct CartelleProgramma {
    QString PathInstall, PathArchBV, PathArchUS, PathLavori, PathHelp, PathMaster, PathImage;
};

// From the section "PERCORSI" of fileIni (the settings file's name, in the settings folder): the
// install folder (INSTALLAZIONE, else cartellaProgramma), the maker's archives, the user's
// archives, the jobs, the help, the masters and the pictures; a folder missing or stored blank
// takes its default (a folder of the install, the user's archives and jobs in the user's
// folders), a stored one beginning with the install marker is taken inside the install folder.
CartelleProgramma LeggiCartelleProgramma(const QString& fileIni, const QString& cartellaProgramma);

// The building program's folders as a program of the same install reads them: its settings
// file "Bv410.ini", the running program's folder as the install's default.
CartelleProgramma CartelleBv410();

} // namespace bv
