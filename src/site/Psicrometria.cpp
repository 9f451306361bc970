#include "site/Psicrometria.h"

#include <cmath>

namespace bv {

double TitoloDaPressVap(double pressione) { return 0.622 * pressione / (PressioneAtmosferica - pressione); }

double TitoloIsoentalpico(double t1, double x1, double t2) {
    return (0.24 * (t1 - t2) + (595.0 + 0.46 * t1) * x1) / (595.0 + 0.46 * t2);
}

double UmiditaRelPsicrometro(double tSecco, double tUmido) {
    return 100.0 * (PressSaturazione(tUmido) - 62.5 * (tSecco - tUmido)) / PressSaturazione(tSecco);
}

double TempBulboUmido(double tSecco, double umiditaRel) {
    double alto = tSecco;
    double basso = (tSecco - (tSecco + 17.5) * (100.0 - umiditaRel) * 0.00336) / 2.0;
    double medio = alto;
    for (int passo = 0; passo < 20; ++passo) {
        medio = (basso + alto) / 2.0;
        const double r = UmiditaRelPsicrometro(tSecco, medio);
        if (r < umiditaRel) basso = medio;
        else alto = medio;
        if (std::fabs(umiditaRel - r) <= 0.05 || alto - basso <= 0.01) break;
    }
    return medio;
}

double UmiditaRelEstiva(double tRif, double umiditaRif, double tSito, const QString& ripartizione) {
    const double c = TitoloDaPressVap(PressSaturazione(tSito));
    const double d = TitoloDaPressVap(PressSaturazione(tRif));
    // Constant humidity ratio.
    const double f = d * umiditaRif / c;
    // Constant enthalpy. The humidity ratio goes in scaled by the humidity in % (100 times the
    // reference ratio) while the sensible term is not: this weak enthalpy correction is the
    // program's established behaviour and is kept so that stored site data stay reproducible.
    const double e = TitoloIsoentalpico(tRif, d * umiditaRif, tSito) / c;
    double risultato = f;
    if (ripartizione == QLatin1String("CENTRALE")) risultato = (f + e) / 2.0;
    else if (ripartizione == QLatin1String("MERIDIONALE") || ripartizione == QLatin1String("INSULARE"))
        risultato = e;
    return risultato > 100.0 ? 100.0 : risultato;
}

void Uni10339TempBulboSecco(const LocRiferEstDati& riferimento, const QString& ripartizione,
                            int altitudineSito, double& tempBulboSecco, double& pressSaturazione,
                            double& umiditaRel, double& umiditaAssoluta) {
    // Integer division truncates toward zero: 1 K per full 200 m of altitude difference.
    const int gradi = (riferimento.Altitudine - altitudineSito) / 200;
    const double t = riferimento.TempBulboSecco + gradi;
    const double phi = UmiditaRelEstiva(riferimento.TempBulboSecco, riferimento.UmiditaRelEst, t, ripartizione);
    const double ps = PressSaturazione(t);
    tempBulboSecco = t;
    umiditaRel = phi;
    pressSaturazione = ps;
    umiditaAssoluta = phi * TitoloDaPressVap(ps) * 10.0;
}

} // namespace bv
