#pragma once
// What a job's working copy holds, to tell whether a sibling program changed the job: the
// building program's own changes are known to it, those of the programs it starts on the copy
// (the calculation, the plans, the certification) only by looking at the copy.

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>

namespace bv {

struct StatoCopia {
    QString cartella;
    // Each file of the copy (path within it): its size and its time of change, which are quick
    // to read again. The engine's own files beside a database are none of the job's.
    QMap<QString, QPair<qint64, qint64>> file;
    // What all the files hold: a database by its data (db::FirmaContenuto: written again with
    // the same rows it holds the same), any other file by its bytes. Empty when a file could
    // not be read.
    QByteArray contenuto;

    // The files of the copy (quick); with contenuto, what they hold as well.
    static StatoCopia Leggi(const QString& cartella, bool contenuto);
};

} // namespace bv
