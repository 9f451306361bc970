#pragma once
// Makes this process see a medium without unnamed temporary files (a network share, FAT): every
// opening with O_TMPFILE is refused as there. Optionally runs an action right after the
// process has created a file whose name ends as given (once), as another program's sweep
// would between two steps of a writer. The openings of this test executable pass through
// here (open and openat are defined by it); outside the object's life they are untouched.

#include <QByteArray>

#include <functional>

namespace bv::test {

class SenzaFileAnonimi {
public:
    SenzaFileAnonimi();
    ~SenzaFileAnonimi();
    SenzaFileAnonimi(const SenzaFileAnonimi&) = delete;
    SenzaFileAnonimi& operator=(const SenzaFileAnonimi&) = delete;

    // azione runs once, right after the first creation (O_CREAT) of a file whose name ends
    // with fine; the openings it makes itself are not watched.
    void DopoCreazione(const QByteArray& fine, std::function<void()> azione);
    // How many unnamed files were refused.
    int Rifiutati() const;
};

} // namespace bv::test
