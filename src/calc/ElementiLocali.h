#pragma once
// What the element rows of a heated room may hold: the kinds of row, the elements of the job
// of each kind, the shading objects and the orientations.

#include <QString>
#include <QStringList>

#include <vector>

namespace bv::db {
class Database;
}

namespace bv::calc {

// An element the rows of a room may name: number and description.
struct VoceElemento {
    qlonglong numero = 0;
    QString descrizione;
};
// The elements of the job of a kind ("M", "P", "S": the structures of that kind; "F" the
// window types; "W" the modules; "Z" the thermal bridges), and the shading objects.
std::vector<VoceElemento> ElementiDelTipo(db::Database& lavoro, const QString& tipo);
std::vector<VoceElemento> OggettiOmbreggianti(db::Database& lavoro);

// The kinds of element rows and their names as the windows show them, in order.
const QStringList& TipiElemento();
QString NomeTipoElemento(const QString& tipo);
// The orientations an element row may carry ("" none, "OR" horizontal).
const QStringList& Orientamenti();
// Why a row of the kind may not carry the orientation (empty when it may): a ceiling, a roof
// (flat or pitched) or a floor is horizontal, "OR" or none; with an exposure the balance would
// take it for a vertical wall facing that way, as it knows no tilt. Starts lower case, to
// follow the name of the row; the last line says what to choose.
QString OrientamentoNonAmmesso(const QString& tipo, const QString& orientamento);

} // namespace bv::calc
