#pragma once
// Job databases of older releases for the tests and the benchmark: the layout is the
// empty-job master's with every release step after the one asked undone, as LayoutRilasci.txt
// describes; then a few rows in the fields and tables the steps read and change.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace bv::db {
class Database;
}

namespace bv::test {

// Makes cartella/Bv410.mdb at that release (5, 6, ..., 10, 70, ..., 83), without rows beyond
// the master's, Calcoli.Release set. "" or the error text.
QString GeneraLavoro(const QString& cartella, int release);

// The main database of an old job, Lavoro.edb, at release 1, 3 or 5 of the older product
// generation, written as file (a database of this program's kind, the stand-in of the old Jet
// file). Release 5 is the generator's layout; the older ones undo from it what the
// conversion's field steps by release add (the fields of the release-5 step, the report text
// fields' old types, the fields of releases 2, 3 and 4), drop what the conversion creates
// (graphical input and structure tables) and hold the old tables the conversion removes.
// Rows: see VecchioLavoroRighe in the source. "" or the error text.
QString GeneraVecchioLavoro(const QString& file, int release);

// The drawings of an old job, in its folder cartella: Bvg.mdb (a database of this program's
// kind, the stand-in of the old Jet file) with two floors, "L'ATTICO" (floor 2, its height
// missing) listed before "PIANO TERRA" (floor 1), each drawing of locali rooms with two walls,
// an opening and a corner each and the rows telling what belongs to each room, numbered under
// old floor numbers (4 and 9; the first room of the ground floor names its drawing in lower
// case); and the drawings' subfolders with their SFONDO.DAT, the ground floor's of four lines,
// the attic's of the first line only (see the source for the values). "" or the error text.
QString GeneraInputGraficoVecchio(const QString& cartella, int locali = 2);

// The release steps 6 to 83 on an open converted job, as the job window runs them at the
// opening: each with its stamp, in a transaction of its own. "" or the error (with the step);
// avvisi receives what the steps left unconverted.
QString CatenaDa6(db::Database& lavoro, QStringList& avvisi);

// The rows the tests check (see the test of the release steps for their values).
QString RigheProva(db::Database& lavoro);

// A large building for the benchmark: strutture opaque structures of three layers each and
// righe elevation rows.
QString RigheGrandi(db::Database& lavoro, int strutture, int righe);

// Inserts one row with the values of the columns the table has; the others are left out,
// and so is a table the release does not have.
QString Inserisci(db::Database& lavoro, const QString& tabella, const QList<QPair<QString, QVariant>>& valori);

} // namespace bv::test
