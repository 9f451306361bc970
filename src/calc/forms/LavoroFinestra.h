#pragma once
// How a window of the calculation program runs on the job the building program names: the job
// database of the working folder opened for writing, the program's way of speaking to the user
// and the behaviour every window of the programs has (fit to the screen, Enter on buttons,
// read-only look, Tab out of grids, F1 help from the program's help pages) made ready when the
// program has not done it already, then the window shown until it is closed.

#include <QString>

#include <QDialog>

#include <functional>
#include <memory>

namespace bv::db {
class Database;
}

namespace bv::calc {

// The help file of the calculation program (its pages are the folder of the same name).
QString FileGuidaBv310();

// Opens <cartella>/Bv410.mdb and shows the window crea makes on it; the program's exit status
// (0; 4 when the database cannot be opened, said to the user). Without a screen (the tests'
// offscreen platform, the start register of the tests) nothing is opened and the answer is 0.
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
