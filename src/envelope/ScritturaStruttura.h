#pragma once
// The one writer of a structure's row of StrOpache. The structure editor's save
// (SalvaRigaStruttura) and the recalculation of the job (ScriviStruttura) both write a
// structure's computed results through the same routine, so that which values a row stores,
// and how, is decided in one place; the effective U values that a wall toward the ground
// takes from its basement floor are written through ScriviUMuroSuolo, by the recalculation's
// ground pass and by the save of the floor.

#include "envelope/RigaStruttura.h"
#include "envelope/VtiStrutture.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace bv {

namespace db {
class ComandoPronto;
class Database;
} // namespace db

// What the writes of many structures in a row share (the recalculation of a job): whether the
// table has MotivoVTI yet, and the statements, each prepared once. It serves one transaction on
// one database and goes before the database closes.
class ScrittureStrutture {
public:
    explicit ScrittureStrutture(db::Database& lavoro);
    ~ScrittureStrutture();
    ScrittureStrutture(const ScrittureStrutture&) = delete;
    ScrittureStrutture& operator=(const ScrittureStrutture&) = delete;

    bool ConMotivoVti();
    // The statement kept under that key (the writer's own name for the set of fields it
    // writes), null when none is kept yet.
    db::ComandoPronto* Comando(std::uint64_t forma) const;
    // The statement of that text (with that many placeholders), prepared and kept under forma.
    db::ComandoPronto& NuovoComando(std::uint64_t forma, const QString& sql, int segnaposto);

private:
    db::Database& m_lavoro;
    std::optional<bool> m_motivo;
    // A few kinds of structure, a few statements: looked up in turn.
    std::vector<std::pair<std::uint64_t, std::unique_ptr<db::ComandoPronto>>> m_comandi;
};

// What ScriviStruttura writes.
struct ScritturaStruttura {
    // The structure's new outside temperature, written in the same statement as the results
    // (the recalculation to a new design temperature).
    const double* TempEsterna = nullptr;
    // The results that could not be computed (Null) leave the stored ones as they are, and so
    // does a hygrothermal verdict that could not be computed for want of the climate or of a
    // value: the first recalculation of a converted job keeps the old job's values until they
    // can be computed again.
    bool ConservaNonCalcolati = false;
    // Given, the write goes through what it keeps between structures.
    ScrittureStrutture* Ripetute = nullptr;
};

struct EsitoScritturaStruttura {
    long Codice = 0;    // the row written (the new key after an insert)
    bool Conservati = false; // ConservaNonCalcolati: some stored results were kept
    QString Errore;     // "" when written
    QString Istruzione; // the statement that failed, as text for the user's message ("" otherwise)
};

// Writes the results of one structure into its row of StrOpache (the structure's Codice);
// exactly one row must change.
//
// The results stored, from the calculation `risultato` of the structure (VtiCalcolaStruttura):
//  - ChkVTI, with MotivoVTI (why a check asked was not judged; Null otherwise), and ChkMassa;
//  - the effective U values Upotenza, Uccr, Uvti: Null when they were not computed. With the
//    results alone a wall toward the ground keeps them: the ground pass writes them;
//  - the own U values Upot_O, Uccr_O, Uvti_O and YIE: Null where not computed (the energy
//    set's and YIE toward the outside air or the ground in a job whose climate is not set);
//  - ResSupEst_P, and ResSupEst_C (Null when it could not be computed);
//  - with the whole row (SalvaRigaStruttura), the thickness (mm) and the areal masses.
// A structure of known transmittance stores the values typed in `struttura` (its U values as
// the effective ones too, the energy set's as the hygrothermal one, its mass as the mass
// without plasters); with the results alone only its hygrothermal own U is written.
// Without a calculation (risultato null: none could be made) the results are stored as not
// computed: the verdict of a check asked ChkVtiNonCalcolata, ChkMassa 0, no U value of a structure made of
// layers, nor surface resistance or mass without plasters.
EsitoScritturaStruttura ScriviStruttura(db::Database& lavoro, const DatiStrutturaVti& struttura,
                                        const RisultatoStrutturaVti* risultato, const ScritturaStruttura& modo);

// The whole row of the structure editor, in one transaction: the values of the record (a
// missing number as Null; NumStr, Descr and the inputs) and the results of the calculation
// `risultato` of those values, stored as ScriviStruttura stores them. nuova: a row is inserted
// (the record's Codice is not used) and its key returned; otherwise the row of the record's
// Codice is updated. The record's stored verdicts and results are not written: the
// calculation's are. A structure of known transmittance whose typed U values or thickness are
// missing stores them as Null.
EsitoScritturaStruttura SalvaRigaStruttura(db::Database& lavoro, const RigaStruttura& riga,
                                           const RisultatoStrutturaVti* risultato, bool nuova);

// The effective U values of the wall toward the ground of that Codice, computed from its
// basement floor (Null when not valid). Returns "" when written, else the error, with the
// statement as text in istruzione when given. conserva: a set not computed (NaN) keeps the
// value stored (see ScritturaStruttura::ConservaNonCalcolati); true is returned in conservati
// when one did. ripetute, given inside a transaction the caller undoes on an error, writes
// through the statement it keeps (no statement text then in istruzione).
QString ScriviUMuroSuolo(db::Database& lavoro, long codice, const EsitoGround& u, QString* istruzione = nullptr,
                         bool conserva = false, bool* conservati = nullptr, ScrittureStrutture* ripetute = nullptr);

} // namespace bv
