#include "certification/MisurePlausibili.h"

#include <QStringList>

#include <cmath>

namespace bv::certificazione {

bool MisuraPlausibile(double v) { return std::isfinite(v) && std::fabs(v) <= 1e12 && (v == 0 || std::fabs(v) >= 1e-9); }

QString TestoNonPlausibile() { return QStringLiteral("n.d. (valore fuori dall'intervallo plausibile)"); }

bool MisuraNonNegativa(const QString& campo) {
    static const QStringList campi{QStringLiteral("Superf_Pianta_Netta"), QStringLiteral("Superf_Est_Lorda"),
                                   QStringLiteral("Volume_Lordo"), QStringLiteral("DatiMill"), QStringLiteral("PrestEnRagg")};
    return campi.contains(campo, Qt::CaseInsensitive);
}

QString TestoNegativo() { return QStringLiteral("n.d. (valore negativo, non ammesso)"); }

QString MotivoMisura(const QString& campo, double v) {
    if (!MisuraPlausibile(v)) return TestoNonPlausibile();
    if (v < 0 && MisuraNonNegativa(campo)) return TestoNegativo();
    return {};
}

} // namespace bv::certificazione
