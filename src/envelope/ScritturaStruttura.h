#pragma once
// The one writer of a structure's row of StrOpache. The structure editor's save and the
// recalculation of the job both write a structure and its computed results through
// ScriviStruttura, so that which values a row stores, and how, is decided in one place; the
// effective U values that a wall toward the ground takes from its basement floor are written
// through ScriviUMuroSuolo, by the recalculation's ground pass and by the save of the floor.

#include "envelope/VtiStrutture.h"

#include <QString>

namespace bv {

namespace db {
class Database;
}

// The fields of a StrOpache row that the calculation does not read: the structure editor holds
// them and writes them with the row.
struct AltriDatiStruttura {
    QString Descr;
    double SuperficieDefault = 0;
    double Inclinazione = 0;
    double TempAttiguo = 0;
    double TempOutEnEst = 0;
    QString QammRifer;         // reference of the product's admissible condensate
    int Colore = 0;            // colour of the summer data (1 to 4, 0 none), + 100 for a structure in the shade
    int ContributoInvEst = 0;  // 0 none, 1 winter, 2 summer contribution cancelled
    bool Sottrarre = false;
    bool TempAttiguoCost = false;
    bool PortaOpaca = false;
    bool ChkEsiste = false;
};

// What ScriviStruttura writes.
struct ScritturaStruttura {
    // The whole row (the structure editor): the structure's values, these and the results.
    // Null: the results alone (the recalculation), into the row of the structure's Codice.
    const AltriDatiStruttura* Altri = nullptr;
    // With the whole row: a new row is inserted (the structure's Codice is not used) and its
    // key returned; otherwise the row of the structure's Codice is updated.
    bool Nuova = false;
    // With the results alone: the structure's new outside temperature, written in the same
    // statement (the recalculation to a new design temperature).
    const double* TempEsterna = nullptr;
};

struct EsitoScritturaStruttura {
    long Codice = 0;    // the row written (the new key after an insert)
    QString Errore;     // "" when written
    QString Istruzione; // the statement that failed, as text for the user's message ("" otherwise)
};

// Writes one structure and its results into StrOpache; exactly one row must change.
//
// The results stored, from the calculation `risultato` of the structure (VtiCalcolaStruttura):
//  - ChkVTI and ChkMassa;
//  - the effective U values Upotenza, Uccr, Uvti: Null when they were not computed. With the
//    results alone a wall toward the ground keeps them: the ground pass writes them;
//  - the own U values Upot_O, Uccr_O, Uvti_O and YIE: Null in a job whose climate is not set;
//  - ResSupEst_P, and ResSupEst_C (Null when it could not be computed);
//  - with the whole row, the thickness (mm) and the areal masses.
// A structure of known transmittance stores the values typed in `struttura` (its U values as
// the effective ones too, the energy set's as the hygrothermal one, its mass as the mass
// without plasters); with the results alone only its hygrothermal own U is written.
// Without a calculation (risultato null: none could be made) the results are stored as not
// computed: the verdict of a check asked for 1, ChkMassa 0, no U value of a structure made of
// layers, nor surface resistance or mass without plasters.
EsitoScritturaStruttura ScriviStruttura(db::Database& lavoro, const DatiStrutturaVti& struttura,
                                        const RisultatoStrutturaVti* risultato, const ScritturaStruttura& modo);

// The effective U values of the wall toward the ground of that Codice, computed from its
// basement floor (Null when not valid). Returns "" when written, else the error, with the
// statement as text in istruzione when given.
QString ScriviUMuroSuolo(db::Database& lavoro, long codice, const EsitoGround& u, QString* istruzione = nullptr);

} // namespace bv
