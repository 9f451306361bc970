/*
 * Runs a recalculation without a user interface. It opens the job's Bv410.mdb and the building
 * library, calls CalcolaEScrivi, and turns the outcome into an exit status and a message text.
 * Failures are told twice through Racconta: on standard error, and in avviso for a message box.
 */
#include "calc/Ricalcolo.h"

#include "calc/Calcolo.h"
#include "calc/ErroreLavoro.h"

#include "platform/db/Database.h"
#include "platform/db/FileDelMotore.h"
#include "shell/CartelleProgramma.h"

#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace bv::calc {

namespace {

// The reasons on standard error; the text of the message box that tells them in `avviso`.
void Racconta(const QStringList& righe, const QString& titolo, QString& avviso) {
    for (const QString& r : righe) {
        // Each reason is written as UTF-8 followed by a newline. The flush puts the reasons out
        // before the program carries on.
        std::fputs(r.toUtf8().constData(), stderr);
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
    // The text is the title, a blank line, then one reason per line.
    avviso = titolo + QStringLiteral("\n\n") + righe.join(QLatin1Char('\n'));
}

} // namespace

QString PercorsoLibreria(const CartelleProgramma& cartelle) {
    // The user archive folder is tried before the install's, and a path is taken only if it names
    // an existing file.
    for (const QString& cartella : {cartelle.PathArchUS, cartelle.PathArchBV}) {
        const QString percorso = cartella + QStringLiteral("LibEdi.dat");
        if (QFileInfo(percorso).isFile()) return percorso;
    }
    // When neither folder holds the file, the user archive's path is returned anyway.
    return cartelle.PathArchUS + QStringLiteral("LibEdi.dat");
}

int Ricalcola(const QString& cartella, const QString& percorsoLibreria, QString& avviso) {
    const QString titoloErrore = QStringLiteral("Ricalcolo non eseguito: i dati del lavoro non sono stati modificati.");
    db::Database lavoro;
    const QString percorsoLavoro = cartella + QStringLiteral("/Bv410.mdb");
    if (db::ApriDatabase(lavoro, percorsoLavoro) != db::DatabaseAperto) {
        Racconta({QStringLiteral("Errore in apertura ") + percorsoLavoro}, titoloErrore, avviso);
        return RicalcoloErroreDatabase;
    }
    // A hot journal was rolled back by the opening; a leftover one that no writer holds goes.
    db::RimuoviGiornaleInerte(percorsoLavoro);
    db::Database libreria;
    if (db::ApriDatabase(libreria, percorsoLibreria, true) != db::DatabaseAperto) {
        Racconta({QStringLiteral("Errore in apertura ") + percorsoLibreria}, titoloErrore, avviso);
        return RicalcoloErroreDatabase;
    }
    // Refusals are checked before database errors, so an outcome holding both exits with
    // RicalcoloRifiutato. On success avviso is not written.
    const EsitoCalcolo esito = CalcolaEScrivi(lavoro, libreria);
    if (!esito.rifiuti.isEmpty()) {
        Racconta(esito.rifiuti, QStringLiteral("Ricalcolo non eseguito: mancano questi dati (il lavoro non è stato modificato)."),
                 avviso);
        return RicalcoloRifiutato;
    }
    if (!esito.erroreDatabase.isEmpty()) {
        Racconta({ErroreLavoro(esito.erroreDatabase)}, titoloErrore, avviso);
        return RicalcoloErroreDatabase;
    }
    return RicalcoloRiuscito;
}

} // namespace bv::calc
