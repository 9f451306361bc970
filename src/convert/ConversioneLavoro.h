#pragma once
// The conversion of a job of the older product generation (a folder holding Lavoro.edb and,
// optionally, Dati.ddb, Vti.dat, Bvg.mdb and the drawings' subfolders) into the working
// folder of a job of this program, whose database is at release 6; the upgrade chain of the
// job window brings it to the current release at its opening.
//
// The old folder is only read, and only the regular files the conversion reads are copied
// from it (Lavoro.edb, Dati.ddb, Vti.dat, Bvg.mdb and each drawing's SFONDO.DAT), each within
// the size its format allows; a special file (a named pipe, a device) or a link under one of
// those names, or a file too large, is refused (a drawing's SFONDO.DAT so is left out, and its
// floor takes the default settings). Everything happens in a fresh working folder:
// the old databases (Jet or SQLite files) are read through LettoreDatabase.h and written as
// SQLite, each table on the definition of the empty job's (keys, indexes, defaults).
// A conversion that fails at any step removes its working folder (and the placeholder that
// reserved it) and tells at which step and why.

#include "convert/LettoreDatabase.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace bv::db {
class Database;
}
namespace bv::archivi {
class BvArch20;
}

namespace bv::convert {

struct AmbienteConversione {
    QString master;             // the template archive "Bv410v7.mst" (a ZIP holding Bv410.mdb)
    QString cartellaTemporanea; // where the working folder is made ("" = the system's)
    db::Database* clima = nullptr; // the climate archive, for the summer reference locality
    // The material archives, for the layers of the oldest jobs (nullptr: their materials are
    // marked as not found).
    archivi::BvArch20* materiali = nullptr;
    std::function<void(const QString&)> stato; // the status text, at each step
    // Told while an old database is read (see AttesaLettura); false stops the reading and the
    // conversion with it.
    AttesaLettura attesa;
};

struct RisultatoConversione {
    bool riuscita = false;
    int passo = 0;           // the step reached (1 to 22); on failure the failed one
    QString errore;          // on failure: the message for the user (step and reason)
    QString cartella;        // on success: the working folder holding Bv410.mdb
    QStringList stati;       // every status text shown, in order
    // What was converted only in part, one line each: among them every value of a number field
    // that could not be read (kept missing) and every row that breaks a key (not copied).
    QStringList avvisi;
};

// Reserves a working folder (a placeholder "E01*.tmp" and the folder of the same name
// without ".tmp"), unpacks the template and runs the pipeline on the old job folder.
RisultatoConversione ConvertiVecchioLavoro(const QString& cartellaVecchia, const AmbienteConversione& ambiente);

// ---- The value conversions the pipeline uses --------------------------------------------
// An old material code as a code of the maker's material archive (unchanged outside the
// known ranges).
long CnvCode(long vecchio);
// A DPR 412 category text in its normal form: the first code it names, then " - " and each
// code named after it; "E.1 (1)" when it names none (Null reads as the empty text).
QString CatDpr412(const QString& testo);
// The field type of the old databases as the value-type code of the statement builder.
int CnvDbTypeVb(int tipoDao);

// ---- The steps on the working database (each "" or the error text) -----------------------
// The old main database as the working database (the conversion's first reading of the old
// job): every table the reader gives, with its columns' types, and its rows in the file's order.
// A number column's value that cannot be read stays missing and is named in perdite; a row the
// working database refuses stops the reading with the table's name and the reason.
QString ImportaTabelle(LettoreDatabase& lettore, db::Database& dest, const QString& nomeFile, QStringList& perdite);
// Makes the single-row table hold exactly one row (the first kept, an empty one added).
QString CheckOneRec(db::Database& lavoro, const QString& tabella);
QString AggACS(db::Database& lavoro);
QString AggCertif_470(db::Database& lavoro);
QString AggRicambi(db::Database& lavoro, QStringList& avvisi);
QString AggRT(db::Database& lavoro);
QString AggSV2_3(db::Database& lavoro);
QString AggZoneSL(db::Database& lavoro);
QString SubstFld410Rendim(db::Database& lavoro);
QString AddFld410(db::Database& lavoro, QStringList& avvisi);
QString CopyFEN(db::Database& lavoro);
QString CopyTableCompl(db::Database& lavoro);
// The adopted outside temperature of a job whose release had none (the field step made it
// with 0, which the program would take for a real 0 °C): the site's design temperature
// corrected by the variation, as the program keeps it; Null while the design temperature is.
QString CompletaTempAdottata(db::Database& lavoro);
QString CatDpr412(db::Database& lavoro);
// The summer reference locality nearest to the municipality, its hottest month, and the wind
// data of the winter reference locality; what the archive does not give stays Null and is
// named in avvisi.
QString CercaLocRifEst(db::Database& lavoro, db::Database* clima, QStringList& avvisi);

} // namespace bv::convert
