#pragma once
// What the open job of the certification program asks of the building program's job: the
// import of its data and results at every opening, and the write-back of the shared fields.
// The job calls them at the moments they belong to; whoever supplies them decides how.

#include <QString>

namespace bv::db {
class Database;
}

namespace bv::certificazione {

// Reads the building job (Bv410.mdb of the working folder) into the certification database.
class ImportazioneLavoro {
public:
    virtual ~ImportazioneLavoro() = default;
    // nuovo: the certification database was just made from its master. "" on success, else
    // the message for the user; a failed import leaves the certification database as it was.
    virtual QString Importa(db::Database& certificazione, const QString& cartellaLavoro, bool nuovo) = 0;
};

// Writes the fields both programs share back into the building job.
class RitornoLavoro {
public:
    virtual ~RitornoLavoro() = default;
    // "" when the program may close: written, or a failure no retry mends, already said to the
    // user; else the message of a failure a later try may mend (the building job in use), and
    // the job stays open. A failed write-back changes nothing in the building job.
    virtual QString Scrivi(db::Database& certificazione, const QString& cartellaLavoro) = 0;
};

} // namespace bv::certificazione
