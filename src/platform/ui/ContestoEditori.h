#pragma once
// What an item editor asks of the program that opens it: the open job's database (a new
// row is proposed the next free code), the refresh of the job window's node after a row was
// saved, the help file and the pictures of its commands.

#include <QString>

namespace bv {

namespace db {
class Database;
}

class ContestoEditori {
public:
    virtual ~ContestoEditori() = default;
    // The open job's database; null when no job is open.
    virtual db::Database* DatabaseEditori() const = 0;
    // The job window's list shows the rows again.
    virtual void AggiornaNodo() = 0;
    // The help file, with its folder.
    virtual QString FileGuidaEditori() const = 0;
    // The folder of the small pictures of the commands, by key ("Exit", "Help", ...); empty
    // when the program ships none: the commands show their captions alone.
    virtual QString CartellaIconeEditori() const { return {}; }
};

} // namespace bv
