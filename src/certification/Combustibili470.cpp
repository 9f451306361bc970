#include "certification/Combustibili470.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"

#include <cmath>

namespace bv::certificazione {

Combustibile DatiCombustibile(db::Database& certificazione, const QString& codice) {
    Combustibile c;
    const QString chiave = codice.trimmed();
    if (chiave.isEmpty()) return c;
    const QList<QVariantList> righe =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT Nome,FattoreCO2 FROM Combustibili WHERE Codice=?"), {chiave}),
                       certificazione, 1);
    if (righe.isEmpty() || righe[0].isEmpty()) return c;
    c.noto = true;
    c.nome = righe[0][0].toString();
    const QVariant fattore = righe[1][0];
    bool ok = false;
    const double v = fattore.isNull() ? 0 : fattore.toDouble(&ok);
    if (ok && std::isfinite(v) && v >= 0) c.fattoreCO2 = v;
    return c;
}

std::optional<double> PciComb(long codice) {
    if (codice == 8) return 3.6;
    return std::nullopt;
}

} // namespace bv::certificazione
