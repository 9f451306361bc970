#include "calc/forms/RisultatiCalcolo.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/num/Formato.h"
#include "verify/Combustibili.h"
#include "verify/EnergiaZona.h"

#include <cstring>

namespace bv::calc {

namespace {

std::optional<int> Generatore(db::Database& lavoro, long idZona) {
    return db::InteroNoto(
        db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT GEN_SCELTO FROM Rendimenti WHERE ID_ZONA=?"), {qlonglong(idZona)})));
}

// The unit of a plant row's yearly fuel: its generator's fuel (a zone of the building's plant
// burns the building's); for the building of a plant per zone the zones' common unit.
QString UnitaCombustibileRiga(db::Database& lavoro, long idZona, bool impiantoPerZona, const std::vector<RisultatiRiga>& righe) {
    const auto unita = [&lavoro](long riga) {
        const std::optional<int> g = Generatore(lavoro, riga);
        return UnitaMisuraComb(g ? TipoCombZona(*g, riga, lavoro) : std::nullopt);
    };
    if (idZona < 0 || (idZona > 0 && impiantoPerZona)) return unita(idZona);
    if (!impiantoPerZona) return unita(0);
    QString comune;
    for (const RisultatiRiga& r : righe) {
        if (r.idZona <= 0) continue;
        const QString u = unita(r.idZona);
        if (u.isEmpty() || (!comune.isEmpty() && u != comune)) return {};
        comune = u;
    }
    return comune;
}

} // namespace

QString TestoRisultatiNonCalcolati() {
    return QStringLiteral("I risultati dei calcoli non sono disponibili: eseguire prima il calcolo (\"Calcola\" nella finestra dei rendimenti).");
}

RisultatiLavoro LeggiRisultati(db::Database& lavoro, db::Database& libreria) {
    RisultatiLavoro out;
    out.righe = LeggiRisultatiSalvati(lavoro);
    out.calcolati = RisultatiZonaCalcolati(lavoro, 0);
    out.avviso = out.calcolati ? CompletaConBilancio(lavoro, libreria, out.righe) : TestoRisultatiNonCalcolati();
    const bool impiantoPerZona =
        db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT IFNULL(RENDIMENTI_PER, 0) FROM Calcoli"))) != 0;
    for (RisultatiRiga& r : out.righe) {
        r.unitaCombustibile = UnitaCombustibileRiga(lavoro, r.idZona, impiantoPerZona, out.righe);
        if (r.idZona < 0) continue;
        const EnergiaZona e = CaricaEnergiaZona(lavoro, r.idZona);
        r.EPi = e.EPi;
        r.EPacs = e.EPacs;
        r.EPgl = e.EP;
        r.unitaEP = e.UnitaEP();
        r.mancaEP = e.MancaPerEP();
    }
    return out;
}

QString TestoMensile(const RisultatiRiga& riga, std::size_t colonna, std::size_t mese) {
    const ColonnaMensile& c = ColonneMensili().at(colonna);
    if (!c.Esiste(riga.idZona)) return {};
    if (mese >= 12) return c.somma ? FormattaNd(riga.Anno(colonna), c.decimali) : QString();
    const std::optional<double>& v = riga.mesi.at(colonna).at(mese);
    // A ratio of the balance in a month without heating (or without losses) does not exist.
    if (c.calcolata && riga.bilancioCorrente && !v) return {};
    return FormattaNd(v, c.decimali);
}

QString DescrizioneAnnua(const RisultatiRiga& riga, std::size_t voce) {
    const VoceAnnua& v = VociAnnue().at(voce);
    QString d = QString::fromUtf8(v.descrizione);
    if (std::strcmp(v.campo, "CombAnno_CCR") == 0)
        d += riga.unitaCombustibile.isEmpty() ? QStringLiteral(" (unità non nota: combustibile non indicato o diverso tra le zone)")
                                              : QStringLiteral(" (") + riga.unitaCombustibile + QLatin1Char(')');
    return d;
}

} // namespace bv::calc
