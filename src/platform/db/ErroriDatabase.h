#pragma once
// The database's errors in the user's words: the one place that tells, from the engine's text
// of a failed operation (Database::Errore(), Transazione::Conferma(), a statement's error),
// what the user can act on, and says it in the program's words. A window, a run without
// window or an import that writes a database shows its errors through it.

#include <QString>

namespace bv::db {

// What stopped a database operation, as far as the user can act on it.
enum class CausaErrore {
    Altra,       // anything else (a damaged file, a statement refused...)
    InUso,       // another program was writing the file, and did not finish in time
    DiscoPieno,  // the disk (or the quota) is full
    SolaLettura, // the file, its folder or its medium cannot be written
    Danneggiato, // the file is not a database, or its content is damaged
};

// The cause in an error text of the engine ("" gives Altra).
CausaErrore CausaDi(const QString& errore);

// Whom the words are about.
struct SoggettoErrore {
    // What the file is for the user, with its article: "il lavoro", "l'archivio dei comuni".
    QString file;
    // Who may be writing it, with its article: "il programma principale".
    QString altroProgramma = QStringLiteral("un altro programma");
    // What became of the data.
    QString esito = QStringLiteral("i dati non sono stati salvati, nulla di quanto salvato prima è andato perso.");
};

// The user's words for the error text: for a cause the user can act on, what happened to the
// data (nothing of it was written; what was saved before stays) and what to do; any other
// text as the engine gave it. "" stays "".
QString ParoleErrore(const QString& errore, const SoggettoErrore& soggetto);

} // namespace bv::db
