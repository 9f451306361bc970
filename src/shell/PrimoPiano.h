#pragma once
// A second start of a program that is already running brings the running program's window
// forward before it says so and ends: the running program watches a signal file beside its
// lock (in the settings folder), which the second start writes.

#include <QString>

#include <functional>
#include <memory>

class QFileSystemWatcher;

namespace bv {

// Held by the running program: calls richiesta whenever a second start asks to come forward.
class OsservatorePrimoPiano {
public:
    OsservatorePrimoPiano(const QString& nomeProgramma, std::function<void()> richiesta);
    ~OsservatorePrimoPiano();

private:
    QString m_file;
    std::function<void()> m_richiesta;
    std::unique_ptr<QFileSystemWatcher> m_osservatore;
};

// Called by the second start: asks the running program to come forward. False when the
// signal file could not be written.
bool ChiediPrimoPiano(const QString& nomeProgramma);

// The signal file of a program in the settings folder.
QString FilePrimoPiano(const QString& nomeProgramma);

} // namespace bv
