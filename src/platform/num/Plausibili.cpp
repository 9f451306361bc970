#include "platform/num/Plausibili.h"

#include <cmath>

namespace bv {

namespace {

// The sources of each row are in the header.
const IntervalloPlausibile kIntervalli[] = {
    /* Spessore */ {0.0, 10000.0, true, "mm"},
    /* Conduttivita */ {0.001, 500.0, true, "W/(m K)"},
    /* MassaVolumica */ {0.0, 23000.0, true, "kg/m³"},
    /* FattoreResistenzaVapore */ {1.0, 1e8, true, ""},
    /* CapacitaTermica */ {0.0, 5.0, true, "kJ/(kg K)"},
    /* Temperatura */ {-90.0, 90.0, false, "°C"},
    /* UmiditaRelativa */ {0.0, 100.0, true, "%"},
    /* ResistenzaSuperficiale */ {0.0, 1.0, true, "m²K/W"},
};

QString numeroTesto(double v) {
    // Whole numbers without decimals, others as written in the table; a decimal comma.
    QString t = QString::number(v, 'g', 10);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace

const IntervalloPlausibile& Intervallo(Grandezza g) { return kIntervalli[static_cast<int>(g)]; }

bool Plausibile(Grandezza g, double v) {
    if (!std::isfinite(v)) return false;
    const IntervalloPlausibile& i = Intervallo(g);
    if (v == 0 && i.zeroAmmesso) return true;
    return v >= i.minimo && v <= i.massimo;
}

QString TestoIntervallo(Grandezza g) {
    const IntervalloPlausibile& i = Intervallo(g);
    QString t = QStringLiteral("da ") + numeroTesto(i.minimo) + QStringLiteral(" a ") + numeroTesto(i.massimo);
    if (*i.unita) t += QLatin1Char(' ') + QString::fromUtf8(i.unita);
    if (i.zeroAmmesso && i.minimo > 0) t += QStringLiteral(", oppure 0");
    return t;
}

QString TestoTroppiStrati() { return QStringLiteral("più di %1 strati").arg(MassimoStrati); }

QString MessaggioFuoriIntervallo(const QString& campo, Grandezza g) {
    return campo + QStringLiteral(": valore fuori dall'intervallo ammesso (") + TestoIntervallo(g) + QLatin1Char(')');
}

} // namespace bv
