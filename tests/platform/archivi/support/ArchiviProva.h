#pragma once
// Archive folders for the tests: a private maker folder holding copies of the archives
// staged by the build, and an empty user folder.

#include "platform/archivi/Archivi.h"

#include <QString>
#include <QTemporaryDir>

namespace bv::archivi::prova {

class CartelleProva {
public:
    CartelleProva();
    bool valide() const { return m_valide; }
    const CartelleArchivi& cartelle() const { return m_cartelle; }
    // The maker's file of an archive in the test's folder.
    QString fileProduttore(int numero) const { return FileArchivio(m_cartelle, numero, false); }
    QString fileUtente(int numero) const { return FileArchivio(m_cartelle, numero, true); }

private:
    QTemporaryDir m_dir;
    CartelleArchivi m_cartelle;
    bool m_valide = false;
};

} // namespace bv::archivi::prova
