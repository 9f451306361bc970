#pragma once
// The printout of the calculation results ("S"): the monthly figures and the yearly plant
// figures with EPi, EPacs and EPgl of the building, each zone and the separate hot-water
// generator, as the results window shows them, written as an RTF report through the report
// engine.

#include <QByteArray>
#include <QString>

namespace bv {
class ModRtf;
namespace db { class Database; }
}

namespace bv::calc {

// The whole RTF document of the job's results.
QByteArray RtfRisultati(db::Database& lavoro);

// Writes the document into a new report of the engine; "" or what went wrong (the job holds
// no results, no temporary file).
QString StampaRisultati(ModRtf& rtf, db::Database& lavoro);

} // namespace bv::calc
