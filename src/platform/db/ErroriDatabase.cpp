#include "platform/db/ErroriDatabase.h"

#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include <initializer_list>

namespace bv::db {

namespace {

// The engine's own text of a result code (the same text its error messages carry).
bool Contiene(const QString& errore, int codice) { return errore.contains(QLatin1String(sqlite3_errstr(codice)), Qt::CaseInsensitive); }

bool ContieneUno(const QString& errore, std::initializer_list<const char*> parti) {
    for (const char* p : parti)
        if (errore.contains(QLatin1String(p), Qt::CaseInsensitive)) return true;
    return false;
}

// The engine's texts of what the program itself asked wrong (its statements).
bool Interna(const QString& errore) {
    return Contiene(errore, SQLITE_MISUSE) || Contiene(errore, SQLITE_RANGE) || Contiene(errore, SQLITE_MISMATCH) ||
           ContieneUno(errore, {"syntax error", "incomplete input", "unrecognized token", "no such function", "wrong number of arguments",
                                "ambiguous column name", "misuse of", "sub-select returns", "values were supplied", "values for",
                                "too many ", "cannot start a transaction", "cannot commit", "cannot rollback", "no such savepoint",
                                "no tables specified", "already exists", "circularly defined", "parser stack overflow",
                                "term out of range", "not authorized"});
}

// Any other text the engine gives: its result codes' texts.
bool DelMotore(const QString& errore) {
    for (int codice = 1; codice <= 28; ++codice)
        if (codice != SQLITE_OK && Contiene(errore, codice)) return true;
    return false;
}

QString Maiuscola(const QString& s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); }

// The engine's line of a text that may carry the program's words before it.
QString TestoMotore(const QString& errore) {
    const QStringList righe = errore.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts);
    QString riga = errore.trimmed();
    for (auto it = righe.rbegin(); it != righe.rend(); ++it)
        if (CausaDi(*it) != CausaErrore::Altra) {
            riga = it->trimmed();
            break;
        }
    // Words told once already carry it in parentheses.
    if (riga.startsWith(QLatin1Char('(')) && riga.endsWith(QLatin1Char(')'))) riga = riga.mid(1, riga.size() - 2);
    return riga;
}

} // namespace

QString NotaAttesaLettori() { return QStringLiteral("(readers)"); }

CausaErrore CausaDi(const QString& errore) {
    if (errore.isEmpty()) return CausaErrore::Altra;
    // "database is locked", "database table is locked"
    if (Contiene(errore, SQLITE_BUSY) || Contiene(errore, SQLITE_LOCKED))
        return errore.contains(NotaAttesaLettori()) ? CausaErrore::InLettura : CausaErrore::InUso;
    // "database or disk is full"
    if (Contiene(errore, SQLITE_FULL)) return CausaErrore::DiscoPieno;
    // "attempt to write a readonly database"; "unable to open database file": on a file already
    // open, the journal beside it could not be made (a folder or a medium without writing).
    if (Contiene(errore, SQLITE_READONLY) || Contiene(errore, SQLITE_CANTOPEN) || Contiene(errore, SQLITE_PERM))
        return CausaErrore::SolaLettura;
    // "file is not a database", "database disk image is malformed"
    if (Contiene(errore, SQLITE_NOTADB) || Contiene(errore, SQLITE_CORRUPT) || ContieneUno(errore, {"malformed"}))
        return CausaErrore::Danneggiato;
    // "no such table: Zone", "no such column: X", "table Zone has no column named X"
    if (ContieneUno(errore, {"no such table", "no such column", "has no column named", "no such index", "no such view"}))
        return CausaErrore::Incompleto;
    // "disk I/O error" (and its extended kinds), "locking protocol"
    if (Contiene(errore, SQLITE_IOERR) || Contiene(errore, SQLITE_PROTOCOL)) return CausaErrore::ErroreDisco;
    if (Contiene(errore, SQLITE_NOMEM) || Contiene(errore, SQLITE_TOOBIG)) return CausaErrore::Memoria;
    // "UNIQUE constraint failed: Zone.ID", "NOT NULL constraint failed: ...", "FOREIGN KEY ..."
    if (Contiene(errore, SQLITE_CONSTRAINT)) return CausaErrore::Vincolo;
    if (Interna(errore)) return CausaErrore::Interna;
    if (DelMotore(errore)) return CausaErrore::Motore;
    return CausaErrore::Altra;
}

QString ParoleErrore(const QString& errore, const SoggettoErrore& s) {
    const QString file = Maiuscola(s.file);
    const auto motore = [&errore] { return QStringLiteral("\n(") + TestoMotore(errore) + QLatin1Char(')'); };
    switch (CausaDi(errore)) {
    case CausaErrore::InUso:
        return QStringLiteral("%1 è in uso: %2 vi sta salvando dei dati e non ha terminato in tempo; %3\n"
                              "Riprovare quando %2 ha terminato il salvataggio.")
            .arg(file, s.altroProgramma, s.esito);
    case CausaErrore::InLettura:
        return QStringLiteral("%1 è in uso: %2 lo sta leggendo (per esempio per salvarlo nel file del lavoro) e non lo ha "
                              "lasciato in tempo; %3\nRiprovare quando %2 ha terminato.")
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
    case CausaErrore::Incompleto:
        return QStringLiteral("%1 non contiene tutti i dati che il programma vi cerca (manca una tabella o un campo): il file "
                              "è danneggiato o non è stato scritto da questo programma; %2\n"
                              "Ripristinare %3 da una sua copia salvata.")
                   .arg(file, s.esito, s.file) +
               motore();
    case CausaErrore::ErroreDisco:
        return QStringLiteral("%1 non si è potuto leggere o scrivere: il disco, o la rete su cui si trova, ha dato un errore; "
                              "%2\nControllare il disco o il collegamento alla cartella e riprovare.")
                   .arg(file, s.esito) +
               motore();
    case CausaErrore::Memoria:
        return QStringLiteral("Memoria insufficiente per leggere o scrivere %1: %2\nChiudere altri programmi e riprovare.")
                   .arg(s.file, s.esito) +
               motore();
    case CausaErrore::Vincolo:
        return QStringLiteral("%1 ha rifiutato i dati: un valore è doppio o mancante dove le regole dell'archivio non lo "
                              "ammettono; %2")
                   .arg(file, s.esito) +
               motore();
    case CausaErrore::Interna:
        return QStringLiteral("Errore interno del programma: %1 non si è potuto leggere o scrivere; %2\n"
                              "Segnalare l'errore all'assistenza.")
                   .arg(s.file, s.esito) +
               motore();
    case CausaErrore::Motore:
        return QStringLiteral("%1 non si è potuto leggere o scrivere: il motore dei dati ha dato un errore; %2")
                   .arg(file, s.esito) +
               motore();
    case CausaErrore::Altra: break;
    }
    return errore;
}

} // namespace bv::db
