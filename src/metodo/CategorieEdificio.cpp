#include "metodo/CategorieEdificio.h"

namespace bv {

QString CodiceCategoria(const QString& categoria) {
    const qsizetype p = categoria.indexOf(QStringLiteral(" - "));
    return (p >= 0 ? categoria.left(p) : categoria).trimmed();
}

bool CategoriaVolume(const QString& categoria) {
    const QString c = CodiceCategoria(categoria);
    if (!c.startsWith(QLatin1String("E.1"))) return true;
    return c.startsWith(QLatin1String("E.1 (1)*"));
}

bool CategoriaNonResidenziale(const QString& categoria) {
    const QString c = CodiceCategoria(categoria);
    return c != QLatin1String("E.1 (1)") && c != QLatin1String("E.1 (2)");
}

long CodiceUsoCategoria(const QString& categoria, long codiceMemorizzato) {
    if (codiceMemorizzato > 0) return codiceMemorizzato;
    const QString c = CodiceCategoria(categoria);
    if (c.startsWith(QLatin1String("E.1 (1)*"))) return 11;  // as CategoriaVolume reads it
    if (c.size() < 3 || !c.at(2).isDigit()) return 0;
    return static_cast<long>(c.at(2).digitValue()) * 10;
}

} // namespace bv
