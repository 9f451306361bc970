#pragma once
// Starting other programs, the running-program check, and waits that keep the windows alive.
//
// Programs are always started directly with an argument list: no shell is involved, so an
// argument reaches the program exactly as given, blanks, '|', quotes and '$' included.

#include <QString>
#include <QStringList>

namespace bv::proc {

// Starts the program detached from this one, in the working folder given ("" = the current
// one). Returns its process id, or 0 when it could not be started; the reason then goes to
// errore when given. A program named without a folder is searched for in PATH.
qint64 AvviaProgramma(const QString& programma, const QStringList& argomenti, const QString& cartellaLavoro = {},
                      QString* errore = nullptr);

enum class EsitoAttesa {
    Terminato,     // the program ended; codiceUscita is its exit code (-1 after a crash)
    TempoScaduto,  // still running at the time limit: it was ended (terminated, then killed)
    NonAvviato,    // it could not be started
};
struct RisultatoAttesa {
    EsitoAttesa esito = EsitoAttesa::NonAvviato;
    int codiceUscita = -1;
    QString errore; // why it was not started
};

// Starts the program and waits for its end, serving window events meanwhile. secondiMassimi
// of 0 or less waits without limit. Its output goes to this program's output.
RisultatoAttesa AvviaEAttendi(const QString& programma, const QStringList& argomenti,
                              const QString& cartellaLavoro = {}, double secondiMassimi = 0);

// True when another process of that name runs (this process itself does not count). The
// name may carry a folder (with '/' or '\') and ".exe"; both are ignored, and letter case is
// not considered: "Bv470", "bv470.exe" and "C:\Bv\BV470.EXE" are one name. A process matches
// by its command name or by the file name of its first command-line argument; processes that
// have ended but are not yet collected do not count.
bool ProgrammaAttivo(const QString& nomeProcesso);

// True when another process of this user runs the executable file at that path (links
// resolved; this process itself, other users' processes and processes that have ended but
// are not yet collected do not count).
// Unlike ProgrammaAttivo, a program of the same name installed elsewhere does not count.
bool EseguibileAttivo(const QString& percorso);

// EseguibileAttivo for the processes whose first argument (after the program) names the file
// primoArgomento (the same path, or the same file once links are resolved): a program at work
// on that file, not on another.
bool EseguibileAttivoSu(const QString& percorso, const QString& primoArgomento);

// Waits the given seconds serving window events (a plain sleep when the program has no
// event loop object).
void Attendi(double secondi);

// Waits while a program of that name runs (ProgrammaAttivo), looking again every passo
// seconds and serving window events. True when it is no longer running; false at the time
// limit (secondiMassimi of 0 or less: no limit).
bool AttendiTermine(const QString& nomeProcesso, double secondiMassimi = 0, double passo = 1.0);

} // namespace bv::proc
