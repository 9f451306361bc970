#pragma once
// The printout of the calculation results ("S"): the monthly figures and the yearly plant
// figures with EPi, EPacs and EPgl of the building, each zone and the separate hot-water
// generator, as the results window shows them (with its note when the job changed since the
// last calculation), written as an RTF report through the report
// engine.

#include <QByteArray>
#include <QString>

namespace bv {
class ModRtf;
namespace db { class Database; }
}

namespace bv::calc {

// The whole RTF document of the job's results.
QByteArray RtfRisultati(db::Database& lavoro, db::Database& libreria);

// Writes the document into a new report of the engine; "" or what went wrong (the job holds
// no computed results, no temporary file). libreria: the user library (fuels).
QString StampaRisultati(ModRtf& rtf, db::Database& lavoro, db::Database& libreria);

// The file the printout is proposed as, without extension: in the documents folder, named
// after the job (the base name of fileLavoro, the building program's register of the working
// copy), else after the building's description, then " - Risultati dei calcoli"; the empty-job
// master of a new job never saved names nothing. Characters a file name cannot hold become
// blanks.
QString NomeStampaRisultati(const QString& cartellaDocumenti, const QString& fileLavoro, const QString& descrizioneEdificio);

// Offers the finished printout of the job in working folder `cartella` for saving in the save
// dialog of the programs (Italian, starting in the user's documents folder, the job's name
// proposed), then opens the file or tells where it was written.
void SalvaStampaRisultati(ModRtf& rtf, db::Database& lavoro, const QString& cartella);

} // namespace bv::calc
