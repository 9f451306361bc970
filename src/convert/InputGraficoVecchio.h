#pragma once
// The graphical input of an old job into the floor table igDatiPiano and the seven drawing
// tables of the working database (bvgLocali, bvgMuri, bvgModuli, bvgDiedri,
// bvgCompetenzeMuri, bvgCompetenzeModuli, bvgCompetenzeDiedri).
//
// The old job keeps its drawings in a database of their own, Bvg.mdb (read through
// LettoreDatabase.h): the floors in DatiPiano, the rows of each drawing marked by the
// drawing's name in DISEGNO. Each drawing's background, grid, zoom, snap and font settings are
// in the text file SFONDO.DAT of the job's subfolder named after the drawing.
//
// The floors go in the order of their floor number, each with a new ID_PIANO, and every row of
// its drawing (the name compared without regard to letter case) is written with that number.
// A value the old data lack stays Null. What cannot be converted (a floor or a row refused by
// the database, rows of a drawing no floor names, fields the job has not, a damaged
// SFONDO.DAT, a drawing name that does not name a subfolder of the job) is named in avvisi
// and the rest goes on.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace bv::db {
class Database;
}

namespace bv::convert {

class LettoreDatabase;

// The drawing tables, in the order their rows are copied.
inline constexpr const char* TabelleDisegno[7] = {"bvgLocali",         "bvgMuri",           "bvgModuli",          "bvgDiedri",
                                                  "bvgCompetenzeMuri", "bvgCompetenzeModuli", "bvgCompetenzeDiedri"};

// One setting of SFONDO.DAT: its field of igDatiPiano, its type (db::dbDouble, db::dbInteger
// or db::dbText) and the value it takes when the file does not give it.
struct ImpostazioneSfondo {
    const char* campo;
    int tipo;
    QVariant predefinito;
};

// The 35 settings in the order of the file: 11 on its first line, 4 on the second, 19 on the
// third, 1 on the fourth.
const QList<ImpostazioneSfondo>& ImpostazioniSfondo();

// The largest SFONDO.DAT read: the file holds 35 values on four lines, three of them texts
// (two file paths of at most 260 characters and a font name), the others numbers; a real one
// is about 140 bytes. A larger file is not a SFONDO.DAT.
inline constexpr qint64 LimiteSfondoDat = 16 * 1024;

struct LetturaSfondo {
    QVariantList valori; // the 35 settings, in order: the file's where it gives them, else the defaults
    int letti = 0;       // how many values came from the file
    QString difetto;     // "" or why the file is damaged (the values after the fault are the defaults)
};

// The settings of the text of a SFONDO.DAT file: values separated by commas or line ends,
// numbers with a decimal point, texts in double quotes. An empty value, or a group the file
// does not reach, keeps its default; a value that does not fit its type, or a group the file
// ends in the middle of, makes the file damaged.
LetturaSfondo InterpretaSfondoDat(const QString& testo);

// The SFONDO.DAT files the copy of an old job left out, by the name of their drawing's
// subfolder: the opening of the message that names the file and why ("Il file \"...\" supera
// i 16384 byte di un file SFONDO.DAT").
using SfondiEsclusi = QHash<QString, QString>;

// Copies the floors of Bvg.mdb and their drawing rows into the working database, whose tables
// the template made. cartella is the working folder (the drawings' subfolders are there, and
// their SFONDO.DAT files are deleted once read); origine is the old job's folder, named in the
// messages; a floor whose drawing's SFONDO.DAT is in esclusi takes the default settings and is
// named with the file. The work is one transaction: when Bvg.mdb cannot be read through,
// nothing is written and avvisi says so. "" or the error of the working database that stopped
// the copy.
QString CopyDatiIG(LettoreDatabase& bvg, db::Database& lavoro, const QString& cartella, const QString& origine, QStringList& avvisi,
                   const SfondiEsclusi& esclusi = {});

} // namespace bv::convert
