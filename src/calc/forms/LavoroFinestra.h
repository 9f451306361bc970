#pragma once
// How a window of the calculation program runs on the job the building program names. The
// program is made ready once, at start (ProgrammaCalcolo): the building program's settings,
// the program's way of speaking to the user and the behaviour every window of the programs has
// (fit to the screen, Enter on buttons, read-only look, Tab out of grids, F1 help from the
// program's help pages). Each letter then opens the job database of the working folder for
// writing and shows its window until it is closed.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace bv {
struct CartelleProgramma;
}
namespace bv::db {
class Database;
}

namespace bv::calc {

// The run of the calculation program, made by its main before a letter runs and alive until
// the end: its application object (message boxes when there is a screen, without one nothing is
// shown, as nobody would close it; the title of its messages; the folders the file choosers
// start from), the building program's folders read from its settings file (the install and the
// user archives this program shares), and the window behaviour of the programs with F1 on this
// program's help.
class ProgrammaCalcolo {
public:
    ProgrammaCalcolo();
    ~ProgrammaCalcolo();
    ProgrammaCalcolo(const ProgrammaCalcolo&) = delete;
    ProgrammaCalcolo& operator=(const ProgrammaCalcolo&) = delete;

    // The folders of the run in course; null when no program was made.
    static const CartelleProgramma* Impostazioni();

private:
    struct Dati;
    std::unique_ptr<Dati> m_dati;
};

// True when nobody is at a screen (the tests' offscreen platform, the building program's
// module register): no window is shown and no message box waits.
bool SenzaSchermo();

// Opens <cartella>/Bv410.mdb for writing; false, the user told which file and why (in the
// program's words: in use, a full disk, a read-only file or medium, not a database), when it
// cannot be opened for writing. The exit status of a letter that stops there is ErroreApertura.
bool ApriArchivioLavoro(db::Database& lavoro, const QString& cartella);
inline constexpr int ErroreApertura = 4;

// Opens <cartella>/Bv410.mdb and shows the window crea makes on it; the program's exit status
// (0; 4 when the database cannot be opened, said to the user). Without a screen nothing is
// opened and the answer is 0.
int EseguiSulLavoro(const QString& cartella, const std::function<std::unique_ptr<QDialog>(db::Database&)>& crea);

// A letter's window on the job of the folder: Finestra(job database, argomenti...), as
// EseguiSulLavoro shows it.
template <class Finestra, class... Argomenti>
int ApriSulLavoro(const QString& cartella, Argomenti... argomenti) {
    return EseguiSulLavoro(cartella, [argomenti...](db::Database& lavoro) -> std::unique_ptr<QDialog> {
        return std::make_unique<Finestra>(lavoro, argomenti...);
    });
}

} // namespace bv::calc
