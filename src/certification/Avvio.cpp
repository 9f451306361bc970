#include "certification/Avvio.h"

#include "certification/Configurazione.h"
#include "platform/db/Database.h"
#include "platform/ini/Ini.h"

#include <QDir>
#include <QLockFile>

namespace bv::certificazione {

IstanzaUnica::IstanzaUnica() = default;
IstanzaUnica::~IstanzaUnica() = default;

bool IstanzaUnica::Acquisisci(const QString& nomeProgramma) {
    const QString cartella = ini::CartellaImpostazioni();
    QDir().mkpath(cartella);
    m_blocco = std::make_unique<QLockFile>(cartella + nomeProgramma + QStringLiteral(".lock"));
    // A lock left by a process that died is taken over.
    m_blocco->setStaleLockTime(0);
    if (m_blocco->tryLock(0)) return true;
    m_blocco.reset();
    return false;
}

QString ApriConfigurazione(db::Database& db, const Configurazione& cfg) {
    const QString percorso = cfg.PathArchBV + NomeArchivioConfigurazione();
    if (db::ApriDatabase(db, percorso, true, QStringLiteral("Admin")) != db::DatabaseAperto) return MsgArchivioConfigurazione();
    return {};
}

QString TitoloMessaggi(const Configurazione& cfg, bool conDescrizione) {
    QString titolo = QStringLiteral("Brenvalto srl - ") + cfg.ProgramName;
    if (conDescrizione) titolo += QStringLiteral(" - ") + cfg.DescrizioneJob;
    return titolo;
}

} // namespace bv::certificazione
