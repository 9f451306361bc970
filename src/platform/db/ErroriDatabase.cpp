#include "platform/db/ErroriDatabase.h"

#include <sqlite3.h>

namespace bv::db {

namespace {

// The engine's own text of a result code (the same text its error messages carry).
bool Contiene(const QString& errore, int codice) { return errore.contains(QLatin1String(sqlite3_errstr(codice)), Qt::CaseInsensitive); }

QString Maiuscola(const QString& s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); }

} // namespace

CausaErrore CausaDi(const QString& errore) {
    if (errore.isEmpty()) return CausaErrore::Altra;
    // "database is locked", "database table is locked"
    if (Contiene(errore, SQLITE_BUSY) || Contiene(errore, SQLITE_LOCKED)) return CausaErrore::InUso;
    // "database or disk is full"
    if (Contiene(errore, SQLITE_FULL)) return CausaErrore::DiscoPieno;
    // "attempt to write a readonly database"; "unable to open database file": on a file already
    // open, the journal beside it could not be made (a folder or a medium without writing).
    if (Contiene(errore, SQLITE_READONLY) || Contiene(errore, SQLITE_CANTOPEN)) return CausaErrore::SolaLettura;
    // "file is not a database", "database disk image is malformed"
    if (Contiene(errore, SQLITE_NOTADB) || Contiene(errore, SQLITE_CORRUPT)) return CausaErrore::Danneggiato;
    return CausaErrore::Altra;
}

QString ParoleErrore(const QString& errore, const SoggettoErrore& s) {
    const QString file = Maiuscola(s.file);
    switch (CausaDi(errore)) {
    case CausaErrore::InUso:
        return QStringLiteral("%1 è in uso: %2 vi sta salvando dei dati e non ha terminato in tempo; %3\n"
                              "Riprovare quando %2 ha terminato il salvataggio.")
            .arg(file, s.altroProgramma, s.esito);
    case CausaErrore::DiscoPieno:
        return QStringLiteral("Il disco su cui si trova %1 è pieno: %2\nLiberare spazio sul disco e riprovare.").arg(s.file, s.esito);
    case CausaErrore::SolaLettura:
        return QStringLiteral("%1 è su un supporto o in una cartella di sola lettura: %2\n"
                              "Togliere la sola lettura al file e alla sua cartella, o copiare %3 su un disco scrivibile, "
                              "e riprovare.")
            .arg(file, s.esito, s.file);
    case CausaErrore::Danneggiato:
        return QStringLiteral("%1 non può essere letto: il file è danneggiato o non è un archivio di dati; %2\n"
                              "Ripristinare %3 da una sua copia salvata.")
            .arg(file, s.esito, s.file);
    case CausaErrore::Altra: break;
    }
    return errore;
}

} // namespace bv::db
