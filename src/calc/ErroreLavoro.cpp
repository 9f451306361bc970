/*
 * Wraps db::ParoleErrore with the calculation program's words for the job and its holder.
 */
#include "calc/ErroreLavoro.h"

#include "platform/db/ErroriDatabase.h"

namespace bv::calc {

QString ErroreLavoro(const QString& errore) {
    return db::ParoleErrore(errore, {QStringLiteral("il lavoro"), QStringLiteral("il programma principale"),
                                     QStringLiteral("nulla è stato scritto nel lavoro, che è rimasto com'era.")});
}

} // namespace bv::calc
