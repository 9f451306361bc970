/*
 * Turns monthly hot-water needs into yearly primary energy and renewable shares, once for a
 * central generator and once for a zone's own. Each primary-energy sum divides a month's net need
 * by that month's efficiency in percent. Months it cannot convert are summed apart and reported
 * through the optional senzaRendimento pointer. The renewable sums cap each month's renewable part
 * at its need.
 */
#include "risultati/EnergieAcs.h"

#include "metodo/Conversioni.h"

#include <algorithm>

namespace bv {

double EnergiaPrimariaAcsCentrale(const std::vector<MeseAcsCentrale>& mesi, bool deduciRinnovabile, bool edificio,
                                  double* senzaRendimento) {
    double somma = 0;
    double escluso = 0;
    for (const MeseAcsCentrale& m : mesi) {
        double netto = m.qhsanZona;
        if (deduciRinnovabile) {
            // The building deducts its own renewable energy whole. A zone deducts the building's
            // in proportion to its share of the building's need, e.g. 400 − 400 × 200 / 1000 =
            // 320. A building need of 0 leaves the zone's need undeducted.
            if (edificio)
                netto = m.qhsanZona - m.qpAcsZona;
            else if (m.qhsanEdificio > 0)
                netto = m.qhsanZona - m.qhsanZona * m.qpAcsEdificio / m.qhsanEdificio;
            netto = std::max(0.0, netto);
        }
        // E.g. 320 MJ at 80 percent adds 400. A month with etaPro 0 or below adds its net need to
        // escluso instead.
        if (m.etaPro > 0) somma += netto / (m.etaPro / 100.0);
        else escluso += netto;
    }
    if (senzaRendimento) *senzaRendimento = escluso;
    return somma;
}

double EnergiaPrimariaAcsZona(const std::vector<MeseAcsZona>& mesi, bool deduciRinnovabile, bool elettrico,
                              double etaSen, double* senzaRendimento) {
    // An electric heater without an ETA_SEN above 0 cannot be converted, so every month goes to
    // escluso.
    const bool convertibile = !elettrico || etaSen > 0;
    const double conversione = elettrico ? metodo::RendimentoSistemaElettrico(etaSen) : 1.0;
    double somma = 0;
    double escluso = 0;
    for (const MeseAcsZona& m : mesi) {
        const double netto = std::max(0.0, m.qhsan - (deduciRinnovabile ? m.qpAcs : 0.0));
        if (convertibile && m.rendimento > 0) somma += netto / (m.rendimento / 100.0) / conversione;
        else escluso += netto;
    }
    if (senzaRendimento) *senzaRendimento = escluso;
    return somma;
}

namespace {

// The renewable part of a month, never more than the need.
double Coperta(double fabbisogno, double rinnovabile) {
    // The smaller of the two, e.g. need 100 and renewable 130 give 100.
    return fabbisogno - rinnovabile > 0 ? rinnovabile : fabbisogno;
}

} // namespace

double EnergiaRinnovabileAcsCentrale(const std::vector<MeseAcsCentrale>& mesi) {
    double somma = 0;
    for (const MeseAcsCentrale& m : mesi)
        if (m.qhsanEdificio > 0) somma += Coperta(m.qhsanZona, m.qhsanZona * m.qpAcsEdificio / m.qhsanEdificio);
    return somma;
}

double EnergiaRinnovabileAcsZona(const std::vector<MeseAcsZona>& mesi, bool deduciRinnovabile) {
    double somma = 0;
    for (const MeseAcsZona& m : mesi) somma += Coperta(m.qhsan, deduciRinnovabile ? m.qpAcs : 0.0);
    return somma;
}

} // namespace bv
