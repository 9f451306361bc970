#include "envelope/NumeroStruttura.h"

#include "platform/db/Db.h"

#include <set>

namespace bv {

long ProssimoNumeroStruttura(db::Database& lavoro, const QString& tipoStr) {
    const QList<QVariantList> righe =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT NumStr FROM StrOpache WHERE TipoStr=? AND NumStr IS NOT NULL"), {tipoStr}),
                       lavoro);
    std::set<long> usati;
    long massimo = 0;
    if (!righe.isEmpty())
        for (const QVariant& v : righe[0]) {
            const long n = static_cast<long>(v.toLongLong());
            usati.insert(n);
            massimo = std::max(massimo, n);
        }
    if (massimo < NumeroStrutturaMassimo) return massimo + 1;
    for (long n = 1; n <= NumeroStrutturaMassimo; ++n)
        if (!usati.count(n)) return n;
    return massimo + 1;
}

} // namespace bv
