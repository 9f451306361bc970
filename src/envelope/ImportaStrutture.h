#pragma once
// Opaque structures copied into the open job with their layers: from another job file, read
// from a private temporary copy of it, or between the job's own floors and ceilings (a floor
// becomes a ceiling and a ceiling a floor). Plain functions over two databases; the import
// window (forms/frmS21StrLav) shows the list, the messages and runs the recalculation.

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace bv::db {
class CostruttoreSql;
class Istruzione;
class Recordset;
} // namespace bv::db

namespace bv {

// Where the structures come from.
enum class OrigineStrutture {
    AltroLavoro,       // another job: kinds kept, outside temperature of the open job
    PavimentiSoffitti, // the open job: floors become ceilings and ceilings floors
};

// The list of the import window: the column STR (kind followed by number, "M1") and every
// field of StrOpache, ordered by kind and number. Every structure of another job; or the
// structures of one kind ("P" floors, "S" ceilings) not toward the ground.
db::Istruzione SqlStruttureAltroLavoro();
db::Istruzione SqlPavimentiSoffitti(const QString& tipo);

// The kind an imported structure takes: its own from another job; between floors and
// ceilings "P" for anything that is not a floor, "S" for a floor.
QString TipoImportato(const QString& tipoOrigine, OrigineStrutture origine);

// Starts the builder's list with the fields of one layer row copied under the structure
// nuovoCodice: Codice, then Strato ... CodFamiglia from the row. A field the row lacks (a job
// of an older release) is written Null.
void SqlStrati(db::CostruttoreSql& costruttore, const db::Recordset& strato, long nuovoCodice);

// Runs one statement on the open job expecting that many rows; true when it FAILED, after
// telling the user (the description, the error and the statement), as CurrJobExec does.
using EsecuzioneLavoro = std::function<bool(const db::Istruzione& sql, const QString& messaggio, int righe)>;

struct EsitoImportaStrutture {
    bool riuscita = false;   // every structure found was copied and the work kept
    QList<long> nuoviCodici; // Codice of each structure copied, in the order of the copy
    QString errore;          // the transaction could not start or be kept ("" otherwise)
};

// Copies the structures of sorgente with those codes, in that order, into the job with their
// layers, as one transaction of the job: a failed statement (reported by esegui) or a
// run-time error (ErroreRun, thrown on) leaves the job as it was. A code with no structure in
// sorgente is skipped. Every copy takes all the fields of the job's StrOpache but the
// autonumber (CopiaCampiRecord), then ChkMassa ChkMassaNonCalcolata (mass check asked, verdict pending), the
// number 1 + the highest of its kind in the job and, by origin:
//  - another job: TempEsterna = tempEsternaProgetto for the boundaries "T" and "E" (Null when
//    it is missing: the open job has no design temperature, which is not 0 °C); a
//    basement floor's wall number follows its wall when the wall is copied in the same
//    import, else it becomes 0 (the number of the other job names another wall here);
//  - floors and ceilings: the other kind (TipoImportato).
// sorgente may be the job itself.
EsitoImportaStrutture Importa(db::Database& lavoro, db::Database& sorgente, const QList<long>& codiciOrigine,
                              OrigineStrutture origine, std::optional<double> tempEsternaProgetto, const EsecuzioneLavoro& esegui);

// The private temporary copy of another job file: reserved as a placeholder file whose name
// begins with "X01" in the program's temporary folder, unpacked (safely) into the folder of the
// same name without ".tmp", its job database opened read-only. The copy is removed by
// Elimina and, failing that, when the object ends.
class CopiaAltroLavoro {
public:
    enum Esito : int {
        Aperta = 0,
        NomeNonRiservato,      // no temporary name could be reserved
        DecompressioneFallita, // the job file could not be unpacked (CodiceZip)
        DatabaseNonAperto,     // its Bv410.mdb could not be opened
    };

    CopiaAltroLavoro() = default;
    ~CopiaAltroLavoro();
    CopiaAltroLavoro(const CopiaAltroLavoro&) = delete;
    CopiaAltroLavoro& operator=(const CopiaAltroLavoro&) = delete;

    // Makes the copy of the job file (any copy held before is removed first). On failure what
    // was made is removed again.
    Esito Apri(const QString& fileLavoro);
    // The result of the unpacking (0 when done).
    int CodiceZip() const { return m_codiceZip; }

    db::Database& Database() { return m_db; }
    // The temporary folder ("" when there is no copy).
    const QString& Cartella() const { return m_cartella; }
    bool Esiste() const { return !m_segnaposto.isEmpty(); }

    // Closes the database, removes the folder and then the placeholder. False when the folder
    // could not be removed (the placeholder is then kept). Nothing to remove gives true.
    bool Elimina();

private:
    db::Database m_db;
    QString m_segnaposto;
    QString m_cartella;
    int m_codiceZip = 0;
};

} // namespace bv
