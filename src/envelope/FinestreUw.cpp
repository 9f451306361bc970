#include "envelope/FinestreUw.h"

#include "envelope/VtiStrutture.h"
#include "platform/db/Db.h"

#include <cmath>

namespace bv {

std::vector<TelaioFinestra> LeggiTelaiFinestra(db::Database& lavoro, long fin, QString* errore) {
    if (errore) errore->clear();
    std::vector<TelaioFinestra> telai;
    db::EsitoLettura esito;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Telai.Nr_Telaio, Telai.Hi_C, Telai.He_C, Telai.Hi_P, Telai.He_P, "
                                      "IFNULL(Telai.U_TconRL, Finestre.U_TconRL), Telai.U_T, Telai.Ag, Telai.Af, "
                                      "Telai.Lg, Telai.Kv, Telai.S_V1, Telai.S_V2, Telai.S_V3, Telai.R_12, Telai.R_23, "
                                      "Telai.K_D12, Telai.K_D23, Telai.R_interc "
                                      "FROM Telai LEFT JOIN Finestre ON Telai.Fin=Finestre.Fin "
                                      "WHERE Telai.Fin=? ORDER BY Telai.Nr_Telaio"),
                       {static_cast<qlonglong>(fin)}),
        lavoro, 0, &esito);
    if (esito.stato == db::LetturaFallita) {
        if (errore) *errore = esito.errore;
        return telai;
    }
    const qsizetype n = r.isEmpty() ? 0 : r[0].size();
    for (qsizetype k = 0; k < n; ++k) {
        TelaioFinestra t;
        int i = 0;
        auto v = [&]() { return NumeroMemorizzato(r[i++][k]); };
        t.Nr_Telaio = static_cast<int>(v());
        t.Hi_C = v();
        t.He_C = v();
        t.Hi_P = v();
        t.He_P = v();
        t.U_TconRL = v() != 0 ? 1 : 0;
        t.U_T = v();
        t.Ag = v();
        t.Af = v();
        t.Lg = v();
        t.Kv = v();
        t.S_V1 = v();
        t.S_V2 = v();
        t.S_V3 = v();
        t.R_12 = v();
        t.R_23 = v();
        t.K_D12 = v();
        t.K_D23 = v();
        t.R_interc = v();
        telai.push_back(t);
    }
    return telai;
}

VetriTelaio Fin_VetriTelaio(const TelaioFinestra& t, double rVetroIniziale) {
    VetriTelaio g;
    g.Rvetro = rVetroIniziale;
    if (t.Kv != 0) g.Rvetro = (t.S_V1 / t.Kv + t.S_V2 / t.Kv + t.S_V3 / t.Kv) / 1000.0;
    g.Psi = 0;
    g.Rgap = 0;
    g.Vetri = 1;
    if (!(t.S_V2 > 0)) return g;
    g.Vetri = 2;
    g.Rgap = t.R_12;
    g.Psi = t.K_D12;
    if (!(t.S_V3 > 0)) return g;
    g.Vetri = 3;
    g.Rgap = t.R_12 + t.R_23;
    // The two spacers in series.
    if (t.K_D12 * t.K_D23 != 0) g.Psi = 1.0 / (1.0 / t.K_D12 + 1.0 / t.K_D23);
    return g;
}

double Fin_UwTelaio(const TelaioFinestra& t, double hi, double he, double& ug, int& vetri, int uTconRL) {
    const VetriTelaio g = Fin_VetriTelaio(t);
    vetri = g.Vetri;
    double uf = t.U_T;
    double rg = 0;
    if (hi * he == 0) {
        rg = g.Rvetro + g.Rgap;
    } else {
        const double rs = 1.0 / he + 1.0 / hi;
        rg = rs + g.Rvetro + g.Rgap;
        // A frame value given without surface resistances gets them added.
        if (uTconRL == 0 && uf != 0) uf = 1.0 / (rs + 1.0 / uf);
    }
    // Ug to two decimals, half up.
    if (rg != 0) ug = std::floor(100.0 / rg + 0.5) / 100.0;
    if (t.Ag + t.Af == 0 || rg == 0) return 0.0;
    return (t.Ag / rg + uf * t.Af + g.Psi * t.Lg) / (t.Ag + t.Af);
}

double Fin_Uw(const std::vector<TelaioFinestra>& telai, double& ug, int& vetri) {
    ug = 0;
    vetri = 0;
    if (telai.empty()) return 0.0;
    const TelaioFinestra& primo = telai[0];
    double ug1 = 0;
    int n1 = 0;
    const double uw1 = Fin_UwTelaio(primo, primo.Hi_C, primo.He_C, ug1, n1, primo.U_TconRL);
    if (telai.size() == 1) {
        ug = ug1;
        vetri = n1;
        return uw1;
    }
    // A double window: the space between the frames replaces one internal and one external
    // surface resistance.
    const TelaioFinestra& secondo = telai[1];
    double ug2 = 0;
    int n2 = 0;
    const double uw2 = Fin_UwTelaio(secondo, secondo.Hi_C, secondo.He_C, ug2, n2, secondo.U_TconRL);
    vetri = n1 + n2;
    const double dr = secondo.R_interc - (secondo.Hi_C != 0 ? 1.0 / secondo.Hi_C : 0.0) -
                      (secondo.He_C != 0 ? 1.0 / secondo.He_C : 0.0);
    ug = ug1 * ug2 != 0 ? 1.0 / (1.0 / ug1 + 1.0 / ug2 + dr) : ug1;
    return uw1 * uw2 != 0 ? 1.0 / (1.0 / uw1 + 1.0 / uw2 + dr) : uw1;
}

double Fin_Uw(long fin, db::Database& lavoro, double& ug, int& vetri) {
    return Fin_Uw(LeggiTelaiFinestra(lavoro, fin), ug, vetri);
}

} // namespace bv
