/*
 * Builds the test's folders inside a temporary directory. Each archive listed by ElencoArchivi is
 * copied from the build's staging folder into a new maker folder; the user folder's path is only
 * set.
 */
#include "platform/archivi/support/ArchiviProva.h"

#include <QDir>
#include <QFile>

namespace bv::archivi::prova {

CartelleProva::CartelleProva() {
    const QString origine = QStringLiteral(BV_STAGE_DIR) + QStringLiteral("/Archivi/");
    m_cartelle.produttore = m_dir.path() + QStringLiteral("/Archivi/");
    m_cartelle.utente = m_dir.path() + QStringLiteral("/Utente/");
    // m_valide stays false once any step fails, and && then skips the remaining copies.
    m_valide = m_dir.isValid() && QDir().mkpath(m_cartelle.produttore);
    for (const auto& voce : ElencoArchivi()) {
        const QString nome = voce.codice + QStringLiteral(".dat");
        m_valide = m_valide && QFile::copy(origine + nome, m_cartelle.produttore + nome);
    }
}

} // namespace bv::archivi::prova
