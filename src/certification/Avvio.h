#pragma once
// Start-up of the certification program: one instance at a time, and the configuration
// archive, open read-only for the whole run.

#include <QString>

#include <memory>

class QLockFile;

namespace bv::db {
class Database;
}

namespace bv::certificazione {

struct Configurazione;

// Holds the program's lock (in the settings folder) while it lives.
class IstanzaUnica {
public:
    IstanzaUnica();
    ~IstanzaUnica();
    IstanzaUnica(const IstanzaUnica&) = delete;
    IstanzaUnica& operator=(const IstanzaUnica&) = delete;

    // True when this is the only running instance of the program (the lock is then held
    // until this object ends); false when another instance holds it.
    bool Acquisisci(const QString& nomeProgramma);

private:
    std::unique_ptr<QLockFile> m_blocco;
};

inline QString MsgProgrammaAttivo() { return QStringLiteral("Programma già attivo"); }
inline QString NomeArchivioConfigurazione() { return QStringLiteral("BvCfg410.dat"); }
inline QString MsgArchivioConfigurazione() { return QStringLiteral("Errore in apertura Archivio BvCfg410.dat"); }

// Opens the configuration archive of the maker's archive folder read-only: "" on success,
// else the message for the user.
QString ApriConfigurazione(db::Database& db, const Configurazione& cfg);

// The message title: the maker's name, the program code and, once the configuration is
// read, the job description.
QString TitoloMessaggi(const Configurazione& cfg, bool conDescrizione);

} // namespace bv::certificazione
