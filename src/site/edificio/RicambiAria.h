#pragma once
// Mean air change of a room from the outside-air flows of UNI 10339, and the exposure
// coefficients of the eight orientations kept in the user library.

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv {

// The reduced flow per person, 10^-3 m3/s, of a crowded room (more than 15 persons) for the
// flow Q of its category: up to 7 gives 4, up to 10 5.5, up to 12.5 7, above 8.5.
double PortataRidotta(double q);

// The mean air change in volumes per hour by the formula case of the category ("1", "2",
// "3"): h mean height (m), v volume (m3), ns crowding (persons/m2), q outside-air flow
// (10^-3 m3/s per person, per m2 of floor in case 2). None for any other case (no category
// chosen) and for impossible inputs (h = 0, ns = 0 in case 3, a result that is not a number):
// an air change that cannot be worked out is not one of 0.
std::optional<double> RicambioMedio(const QString& caso, double h, double v, double ns, double q);

// ---- The UNI 10339 categories (configuration archive, RicambiUNI10339) -------------------

// A row of the category tree: an index row (Tipo "x-Index") is a top node; any other row is
// a child of the row whose Key its Tipo names.
struct NodoUNI10339 {
    QString Key;
    QString Descr;
    QString Tipo;
};
// The rows in table order; none when the archive lacks them or cannot be read.
std::vector<NodoUNI10339> LeggiNodiUNI10339(db::Database& config);

// The values of a category: crowding (persons/m2) and outside-air flow, each missing when
// Null or not a number, and the formula case ("1", "2", "3"; "" when Null).
struct CategoriaUNI10339 {
    std::optional<double> Ns;
    std::optional<double> Q;
    QString Caso;
};
// The category of that key; none when there is no such row.
std::optional<CategoriaUNI10339> LeggiCategoriaUNI10339(db::Database& config, const QString& key);

// ---- Exposure coefficients --------------------------------------------------------------

struct OrientamentoEsposizione {
    int Campo;             // the dialog's field
    const char* Codice;    // ORIENTAMENTO
    const char* Caption;
    double Predefinito;
};
// The eight orientations by field, 0 to 7 ("NE", "E", "SE", "S", "SO", "O", "NO", "N").
const std::array<OrientamentoEsposizione, 8>& OrientamentiEsposizione();
// The field of an orientation code (any letter case), -1 for another code.
int CampoOrientamento(const QString& codice);

// The library's coefficients by field; fields without row keep what they had. "" or the
// error text of the read.
QString LeggiCoeffEsposizione(db::Database& libreria, std::array<double, 8>& valori);
// Writes the coefficients, field 0 to 7, each to its orientation's row (one row expected);
// stops at the first failure (the orientations before it stay written). "" or the message
// to show: "Errore scrittura esposizioni.", the error and the statement, on separate lines.
QString SalvaCoeffEsposizione(db::Database& libreria, const std::array<double, 8>& valori);

} // namespace bv
