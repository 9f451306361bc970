#pragma once
// A working folder that is being made (an old job converted into one) under the name of a
// working copy, which nothing offers as a working copy before it is complete.
//
// The folder is prefisso + hexadecimal digits; while it is made, the name is reserved by a
// marker file of the same name with ".prep" beside it, which this process owns (PossessoFile)
// and no placeholder ".tmp" exists: the start-up's check of interrupted jobs looks only for
// placeholders. Consegna turns the marker into the placeholder in one rename, so the working
// copy appears complete or not at all. A process killed before leaves a marker that no running
// process owns: EliminaCopieInPreparazione removes it with its folder.

#include "platform/files/File.h"

#include <QString>

namespace bv::files {

class CopiaInPreparazione {
public:
    // Reserves a name in cartella and makes the folder; Cartella() is "" when no name could
    // be reserved or the folder could not be made.
    CopiaInPreparazione(const QString& cartella, const QString& prefisso);
    // Not handed over: the folder and its marker go.
    ~CopiaInPreparazione();
    CopiaInPreparazione(const CopiaInPreparazione&) = delete;
    CopiaInPreparazione& operator=(const CopiaInPreparazione&) = delete;

    // The folder being made (absolute, without final separator), or "".
    const QString& Cartella() const { return m_cartella; }
    // The folder becomes a working copy: its marker becomes its placeholder (Cartella() +
    // ".tmp"). False when the rename failed (the folder is then still in preparation).
    bool Consegna();
    // Removes the folder and its marker now (what is not handed over); nothing once handed over.
    void Elimina();

private:
    QString m_radice;   // the folder the copy is made in
    QString m_cartella; // the copy's folder
    PossessoFile m_possesso;
    bool m_consegnata = false;
};

// The suffix of the marker of a working folder in preparation.
inline constexpr char SuffissoPreparazione[] = ".prep";

// Removes from the folder every working folder in preparation (prefisso + hexadecimal digits)
// whose marker no running process owns, then the marker; returns how many were removed. The
// start-up of the building program runs it before it looks for interrupted jobs.
int EliminaCopieInPreparazione(const QString& cartella, const QString& prefisso);

} // namespace bv::files
