#pragma once
// The recalculation of a job: heat balance of the zones, hot water, plant and primary energy,
// computed from the job's inputs and written in one transaction, or not written at all.
//
// Callers: the recalculation letter of the calculation program, its plant window's "Calcola"
// button, and the Piemonte certificate page (inside the transaction it already holds).

#include "calc/OggettoRifiuto.h"
#include "calc/bilancio/Bilancio.h"
#include "calc/impianto/Impianti.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace bv::db { class Database; }

namespace bv::calc {

// Every input of a recalculation, read from the job before anything is computed: the zones,
// rooms, elements and climate of the heat balance, and the plant inputs with the fuels'
// heating values.
struct DatiLavoro {
    bilancio::DatiBilancio bilancio;
    impianto::DatiImpianti impianti;
};

// Reads the job open in `lavoro` and the fuels of `libreria` (LibEdi); the caller's
// transaction, if any, makes the reading consistent. A query that failed is in
// bilancio.erroreLettura.
DatiLavoro LeggiDatiLavoro(db::Database& lavoro, db::Database& libreria);

// Every value of a recalculation, computed in memory from the job's inputs: nothing written.
struct CalcoloLavoro {
    bilancio::RisultatiBilancio bilancio;
    impianto::RisultatiImpianti impianti;
    // The refusals of the balance and of the plant, each once, in the order found: when any is
    // present there is nothing to write.
    QStringList rifiuti;
    // The item each refusal is about, by its text.
    OggettiRifiuti oggettiRifiuti;
    // A query that failed while reading the inputs: nothing was computed.
    QString erroreLettura;
    // Stopped by the caller: what follows the stop was not computed.
    bool interrotto = false;
};


struct EsitoCalcolo {
    // One Italian message per missing or impossible input, in the order found. When any is
    // present nothing was written.
    QStringList rifiuti;
    // The item each refusal is about, by its text.
    OggettiRifiuti oggettiRifiuti;
    // The database's error when writing failed; everything written was undone.
    QString erroreDatabase;
    // Stopped by the caller before its end: nothing was written.
    bool interrotto = false;
    bool Riuscito() const { return rifiuti.isEmpty() && erroreDatabase.isEmpty() && !interrotto; }
};

// The steps of a run, for a window that shows them: called before each with its number (1 to
// PassiCalcolo) and what it does, the last before the results are committed. Answering false
// stops the run, which then writes nothing. It is called on the thread the run is on.
using AvanzamentoCalcolo = std::function<bool(int passo, const QString& cosa)>;
inline constexpr int PassiCalcolo = 6;

// Computes on inputs read: touches no database. `avanzamento` is told steps 2 and 3; a stop
// leaves `interrotto` set and the rest not computed.
CalcoloLavoro CalcolaLavoroDa(const DatiLavoro& dati, const AvanzamentoCalcolo& avanzamento = {});

// Reads the job (LeggiDatiLavoro, step 1) and computes (CalcolaLavoroDa, steps 2 and 3).
CalcoloLavoro CalcolaLavoro(db::Database& lavoro, db::Database& libreria, const AvanzamentoCalcolo& avanzamento = {});

// Computes the job open in `lavoro` (its Bv410 database) with the fuel library `libreria`
// (LibEdi) and writes every result, reading and writing under one transaction guard: its own
// transaction, committed or rolled back, or, when the caller already holds one on `lavoro`, a
// savepoint inside it, undone on failure, the caller deciding for the whole. With a refusal
// nothing is written. When `calcolo` is given and the results were written, it receives the
// values written (for a window that shows them).
EsitoCalcolo CalcolaEScrivi(db::Database& lavoro, db::Database& libreria, const AvanzamentoCalcolo& avanzamento = {},
                            CalcoloLavoro* calcolo = nullptr);

} // namespace bv::calc
