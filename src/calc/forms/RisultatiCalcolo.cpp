#include "calc/forms/RisultatiCalcolo.h"

#include "platform/num/Formato.h"
#include "risultati/Combustibili.h"
#include "risultati/EnergiaZona.h"

#include <cstring>

namespace bv::calc {

QString TestoRisultatiNonCalcolati() {
    return QStringLiteral("I risultati dei calcoli non sono disponibili: eseguire prima il calcolo (\"Calcola\" nella finestra dei rendimenti).");
}

namespace {
// The fuel's unit and the indices EP of a row, as every document computes them.
void AggiungiIndici(const risultati::LavoroCalcolato& calcolato, RisultatiRiga& r) {
    r.unitaCombustibile = UnitaCombustibileAnnuo(r.idZona, calcolato);
    if (r.idZona < 0) return;
    const EnergiaZona e = CaricaEnergiaZona(calcolato, r.idZona);
    r.EPi = e.EPi;
    r.EPacs = e.EPacs;
    r.EPgl = e.EP;
    r.unitaEP = e.UnitaEP();
    r.mancaEP = e.MancaPerEP();
}
} // namespace

RisultatiRiga LeggiRigaConIndici(const risultati::LavoroCalcolato& calcolato, const RigaElenco& riga) {
    RisultatiRiga r = LeggiRigaRisultati(calcolato, riga.idZona, riga.titolo);
    AggiungiIndici(calcolato, r);
    return r;
}

QString TestoMensile(const RisultatiRiga& riga, std::size_t colonna, std::size_t mese) {
    const ColonnaMensile& c = ColonneMensili().at(colonna);
    if (!c.Esiste(riga.idZona)) return {};
    if (mese >= 12) return c.somma ? c.cifra.Testo(riga.Anno(colonna)) : QString();
    const std::optional<double>& v = riga.mesi.at(colonna).at(mese);
    // A ratio of the balance in a month without heating (or without losses) does not exist.
    if (c.Calcolata() && riga.bilancioCorrente && !v) return {};
    return c.cifra.Testo(v);
}

QString DescrizioneAnnua(const RisultatiRiga& riga, std::size_t voce) {
    const VoceAnnua& v = VociAnnue().at(voce);
    QString d = QString::fromUtf8(v.descrizione);
    if (v.colonna == risultati::Annuo::CombAnno_CCR)
        d += riga.unitaCombustibile.isEmpty() ? QStringLiteral(" (unità non nota: combustibile non indicato o diverso tra le zone)")
                                              : QStringLiteral(" (") + riga.unitaCombustibile + QLatin1Char(')');
    return d;
}

} // namespace bv::calc
