#pragma once
// The fuels of the certification program: the name and the CO2 emission factor of a generator's
// fuel code, from the fuel table of the certification database (Combustibili), and the lower
// heating value its copy of the verification toolkit asks for.
//
// A code the table does not hold (an empty one included) is an unknown fuel: it has no name and
// no factor, and is never taken for methane. A factor the table leaves Null is missing.

#include <QString>

#include <optional>

namespace bv::db {
class Database;
}

namespace bv::certificazione {

// The fuel code an electric heat pump is looked up with.
inline QString CodiceEnergiaElettrica() { return QStringLiteral("8"); }

struct Combustibile {
    bool noto = false;                 // the table holds the code
    QString nome;                      // "Metano", ...; "" when unknown
    std::optional<double> fattoreCO2;  // kg CO2 per kWh; missing when unknown or not given
};

// The fuel of a code, compared as trimmed text with the table's codes ("3", " 3 ").
Combustibile DatiCombustibile(db::Database& certificazione, const QString& codice);

// Brings the fuel table of the certification database to the one the master of cartellaMaster
// ships, in one transaction: a database without the table gets it; a row of an earlier release
// (a factor it lacked, a name or a source since corrected) becomes the shipped row; a code the
// shipped table no longer holds goes. The certifier never edits the table (the factors they
// change are those of the certificate rows, which this leaves as they are), so no row of theirs
// is lost. Without a readable master the table stays as it is. "" on success, else the error.
QString AggiornaCombustibili(db::Database& certificazione, const QString& cartellaMaster);

// Lower heating value, MJ per kWh of electricity: 3.6 for code 8; for every other code the
// program has no value of its own (std::nullopt, the caller says the value is missing).
std::optional<double> PciComb(long codice);

} // namespace bv::certificazione
