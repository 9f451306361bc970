#pragma once
// The list of what the files of an export leave empty for want of data, kept in a text file
// beside them: a run over a thousand zones lacks the same values a thousand times, which no
// message can show. The user is told the file and how many lines of each kind it holds.

#include <QString>

#include <vector>

namespace bv::esporta {

// One line of the list and its kind (the element or value the job lacks), by which the
// message counts.
struct Mancanza {
    QString riga;
    QString genere;
};

// Writes the title and the lines into the file (UTF-8, lines ending in CR LF; an older file of
// the name replaced whole) and gives the short text that tells it: the title, the number of
// lines, the file, then the count of each kind, most frequent first (the rarest summed up when
// there are many kinds). A file that cannot be written is said, with its cause, and the counts
// still given. No lines: "" and no file.
QString ElencoMancanti(const QString& percorso, const QString& titolo, const std::vector<Mancanza>& mancanze);

} // namespace bv::esporta
