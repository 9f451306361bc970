/*
 * Answers questions about the numbers of one kind of structure in StrOpache: which number a new
 * one takes, whether a number is taken by another row, and the lowest and highest in use. It also
 * builds the text of the listing query. The first three read the job database they are given; the
 * last only builds SQL.
 */
#include "envelope/NumeroStruttura.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"

#include <set>

namespace bv {

long ProssimoNumeroStruttura(db::Database& lavoro, const QString& tipoStr) {
    const QList<QVariantList> righe =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT NumStr FROM StrOpache WHERE TipoStr=? AND NumStr IS NOT NULL"), {tipoStr}),
                       lavoro);
    std::set<long> usati;
    long massimo = 0;
    // The rows come by column, so righe[0] holds every non-Null NumStr. With no structure of the
    // kind it is empty, massimo stays 0 and the result is 1.
    if (!righe.isEmpty())
        for (const QVariant& v : righe[0]) {
            const long n = static_cast<long>(v.toLongLong());
            usati.insert(n);
            massimo = std::max(massimo, n);
        }
    // For example, {1, 2, 5} gives 6. With 99 in use and 3 free, the scan below gives 3. With all
    // of 1 to 99 taken, the result is 100.
    if (massimo < NumeroStrutturaMassimo) return massimo + 1;
    for (long n = 1; n <= NumeroStrutturaMassimo; ++n)
        if (!usati.count(n)) return n;
    return massimo + 1;
}

bool NumeroStrutturaInUso(db::Database& lavoro, const QString& tipoStr, int numero, long esclusa) {
    return db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM StrOpache WHERE TipoStr=? AND NumStr=? AND Codice<>?"),
                                                  {tipoStr, numero, static_cast<qlonglong>(esclusa)})) > 0;
}

NumeriStrutture EstremiNumeriStruttura(db::Database& lavoro, const QString& tipoStr) {
    const QList<QVariantList> righe =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT MIN(NumStr), MAX(NumStr) FROM StrOpache WHERE TipoStr=?"), {tipoStr}), lavoro);
    NumeriStrutture n;
    if (righe.size() < 2 || righe[0].isEmpty()) return n;
    if (const std::optional<int> v = db::InteroNoto(righe[0][0])) n.Primo = *v;
    if (const std::optional<int> v = db::InteroNoto(righe[1][0])) n.Ultimo = *v;
    return n;
}

QString SqlElencoStrutture(const QString& tipoStr) {
    // The kind is one of three letters: any other text gives no structure.
    const QString tipo = tipoStr == QLatin1String("M") || tipoStr == QLatin1String("P") || tipoStr == QLatin1String("S") ? tipoStr : QString();
    // The kind goes into the text rather than as a bound value, so only the three letters ever
    // reach the statement.
    return QStringLiteral("SELECT NumStr, Descr FROM StrOpache WHERE TipoStr='%1' ORDER BY NumStr").arg(tipo);
}

} // namespace bv
