#pragma once
// The database's errors in the user's words: the one place that tells, from the engine's text
// of a failed operation (Database::Errore(), Transazione::Conferma(), a statement's error),
// what the user can act on, and says it in the program's words. A window, a run without
// window or an import that writes a database shows its errors through it.

#include <QString>

namespace bv::db {

// What stopped a database operation, as far as the user can act on it.
enum class CausaErrore {
    Altra,       // a text that is not the engine's (the program's own words): left as it is
    InUso,       // another program was writing the file, and did not finish in time
    InLettura,   // another program was reading the file (a save of the job file reads it whole),
                 // and this one could not write it within its wait
    DiscoPieno,  // the disk (or the quota) is full
    SolaLettura, // the file, its folder or its medium cannot be written
    Danneggiato, // the file is not a database, or its content is damaged
    Incompleto,  // a table or a field the program looks for is not in the file
    ErroreDisco, // the medium (or the network to it) failed to read or write
    Memoria,     // not enough memory
    Vincolo,     // a value refused by the file's own rules (a key given twice, a field required)
    Interna,     // a statement the engine refused: the program's own fault
    Motore,      // any other error of the engine
};

// The cause in an error text ("" gives Altra).
CausaErrore CausaDi(const QString& errore);

// What the database layer adds to the engine's "database is locked" when the connection was
// itself writing, and so waited for readers, not for another writer: CausaDi tells it apart.
QString NotaAttesaLettori();

// Whom the words are about.
struct SoggettoErrore {
    // What the file is for the user, with its article: "il lavoro", "l'archivio dei comuni".
    QString file;
    // Who may be writing it, with its article: "il programma principale".
    QString altroProgramma = QStringLiteral("un altro programma");
    // What became of the data.
    QString esito = QStringLiteral("i dati non sono stati salvati, nulla di quanto salvato prima è andato perso.");
};

// The user's words for the error text: what happened to the data (nothing of it was written;
// what was saved before stays) and what to do. Every error of the engine gets them, the
// engine's own text at most in parentheses after them (for the causes that are not the user's
// to mend); a text of the program's own is left as it is. "" stays "".
QString ParoleErrore(const QString& errore, const SoggettoErrore& soggetto);

} // namespace bv::db
