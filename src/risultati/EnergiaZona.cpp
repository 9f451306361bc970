#include "risultati/EnergiaZona.h"

#include "metodo/CategorieEdificio.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/num/Formato.h"
#include "risultati/EnergieAcsLavoro.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace bv {

bool RisultatiZonaCalcolati(db::Database& lavoro, long idZona) {
    return risultati::LeggiStatoRiga(lavoro, idZona, risultati::Servizio::Riscaldamento) == risultati::StatoCalcolo::Calcolato;
}

QString EnergiaZona::MancaPerEP() const {
    QStringList l;
    for (const MancanzaEnergia& m : mancanti)
        if (m.figura != FiguraEnergia::Estivo && !l.contains(m.motivo)) l << m.motivo;
    return l.join(QStringLiteral(", "));
}

QString EnergiaZona::UnitaEP() const { return perVolume ? QStringLiteral("kWh/m\u00b3") : QStringLiteral("kWh/m\u00b2"); }

AcquaCaldaRegionale EnergiaZona::AcquaCaldaEmilia(bool regola2008) const {
    AcquaCaldaRegionale a;
    a.perVolume = !residenziale;
    a.riferimento = !a.perVolume ? superficie : regola2008 ? volumeNetto : volume;
    a.unita = a.perVolume ? QStringLiteral("kWh/(m\u00b3anno)") : QStringLiteral("kWh/(m\u00b2anno)");
    a.base = !a.perVolume ? QStringLiteral("superficie utile") : regola2008 ? QStringLiteral("volume netto") : QStringLiteral("volume lordo");
    a.indice = IndiceEnergia(Qw, a.riferimento);
    return a;
}

namespace {

// The heating primary energy of a plant row, at the job's municipality or at the reference.
std::optional<double> RiscaldamentoEnergia(const risultati::LavoroCalcolato& m, long idZona, FonteEnergia fonte) {
    const risultati::RigaRendimenti* r = m.Rendimenti(idZona);
    if (!r) return std::nullopt;
    return fonte == FonteEnergia::ComuneRiferimento ? r->NL_Qs : r->QSTOT_CCR;
}

// A stored energy or need that is a value: a number (finite) not below 0.
std::optional<double> Energia(const std::optional<double>& x) { return x && *x >= 0 ? x : std::nullopt; }

const QString& MancaComuneRiferimento() {
    static const QString m = QStringLiteral("i dati riferiti a TORINO (comando 'Calcolo Classe Energetica')");
    return m;
}

} // namespace

QList<long> MillesimiZone::SenzaValore() const {
    QList<long> numeri;
    for (const MillesimiNumeroZona& z : zone)
        if (!z.millesimi.valore) numeri << z.numero;
    return numeri;
}

double MillesimiZone::Somma() const {
    double somma = 0;
    for (const MillesimiNumeroZona& z : zone) somma += z.millesimi.valore.value_or(0.0);
    return somma;
}

MillesimiZone MillesimiDelleZone(const risultati::LavoroCalcolato& r) {
    MillesimiZone m;
    if (!r.errore.isEmpty()) {
        m.errore = r.errore;
        return m;
    }
    m.usati = !r.ImpiantoPerZona();
    if (!m.usati) return m;
    // The zones with their plant row, by number (a zone never numbered first), then by id.
    std::vector<const risultati::ZonaLavoro*> zone;
    for (const risultati::ZonaLavoro& z : r.zone)
        if (z.id > 0 && r.Rendimenti(z.id)) zone.push_back(&z);
    const auto numero = [](const risultati::ZonaLavoro* z) { return db::NumeroNoto(z->numero); };
    std::stable_sort(zone.begin(), zone.end(), [&](const risultati::ZonaLavoro* a, const risultati::ZonaLavoro* b) {
        const std::optional<double> na = numero(a), nb = numero(b);
        if (na.has_value() != nb.has_value()) return !na.has_value();
        return na && *na != *nb ? *na < *nb : a->id < b->id;
    });
    const std::map<long, MillesimiRiscaldamento> millesimi = r.TuttiMillesimi();
    for (const risultati::ZonaLavoro* z : zone) m.zone.append({static_cast<long>(z->numero.toLongLong()), millesimi.at(z->id)});
    return m;
}

namespace {

// The figures; millesimi, when given, in place of the zone's own (a pointer to tell "not given"
// from "given as missing").
// decisi, when given, are the zone's thousandths as the job decides them (TuttiMillesimi).
EnergiaZona CaricaFigure(const risultati::LavoroCalcolato& m, long idZona, FonteEnergia fonte, const std::optional<double>* millesimi,
                         const MillesimiRiscaldamento* decisi = nullptr) {
    EnergiaZona e;
    e.idZona = idZona;
    const auto manca = [&](FiguraEnergia f, const QString& motivo) { e.mancanti.append({f, motivo}); };
    const bool riferimento = fonte == FonteEnergia::ComuneRiferimento;

    const risultati::ZonaLavoro* zona = m.Zona(idZona);
    const risultati::RigaRendimenti* impianto = m.Rendimenti(idZona);
    e.trovata = zona && impianto;
    if (!e.trovata) {
        const QString motivo = QStringLiteral("i risultati di calcolo della zona");
        manca(FiguraEnergia::Riscaldamento, motivo);
        manca(FiguraEnergia::Estivo, motivo);
        return e;
    }
    e.categoria = CodiceCategoria(zona->categoria);
    e.perVolume = CategoriaVolume(e.categoria);
    e.volume = PositivoNoto(zona->volumeLordo);
    e.superficie = PositivoNoto(zona->superficieNetta);
    e.superficieDisperdente = PositivoNoto(zona->superficieDisperdente);
    e.volumeNetto = PositivoNoto(zona->volumeNetto);
    e.residenziale = !CategoriaNonResidenziale(e.categoria);
    e.riferimento = e.perVolume ? e.volume : e.superficie;
    if (!e.riferimento)
        manca(FiguraEnergia::Riferimento,
              e.perVolume ? QStringLiteral("il volume lordo riscaldato") : QStringLiteral("la superficie utile"));
    e.centralizzato = !m.ImpiantoPerZona();

    // Heating: a zone of a building plant has its thousandths of the building's need.
    if (idZona > 0 && e.centralizzato) {
        const MillesimiRiscaldamento mill = millesimi ? m.Millesimi(idZona, *millesimi) : decisi ? *decisi : m.Millesimi(idZona);
        e.millesimi = mill.valore;
        e.origineMillesimi = mill.origine;
        const std::optional<double> edificio = RiscaldamentoEnergia(m, 0, fonte);
        if (!e.millesimi)
            manca(FiguraEnergia::Riscaldamento,
                  mill.origine == OrigineMillesimi::Digitati
                      ? QStringLiteral("le unità di ripartizione (millesimi) della zona (valore digitato fuori da 0-1000)")
                      : QStringLiteral("le unità di ripartizione (millesimi) della zona (calcolo non eseguito)"));
        if (!edificio)
            manca(FiguraEnergia::Riscaldamento,
                  riferimento ? MancaComuneRiferimento()
                              : QStringLiteral("il fabbisogno di energia primaria per il riscaldamento dell'edificio (calcolo non eseguito)"));
        if (e.millesimi && edificio) e.Qh = *edificio * *e.millesimi / 1000.0;
    } else {
        e.Qh = RiscaldamentoEnergia(m, idZona, fonte);
        if (!e.Qh)
            manca(FiguraEnergia::Riscaldamento,
                  riferimento ? MancaComuneRiferimento()
                              : QStringLiteral("il fabbisogno di energia primaria per il riscaldamento (calcolo non eseguito)"));
    }

    if (riferimento) {
        // The row's results at the reference (NL_Qs the building's heating, in every row, with
        // one plant for the building; NL_Qw the hot water, NL_Qh the heating need) are Null
        // until the calculation there runs. Once it ran, hot water may need no energy at all.
        e.Qw = Energia(impianto->NL_Qw);
        if (!e.Qw) manca(FiguraEnergia::AcquaCalda, MancaComuneRiferimento());
        e.Qhnd = Energia(impianto->NL_Qh);
        manca(FiguraEnergia::Estivo, QStringLiteral("il fabbisogno estivo riferito a TORINO (non calcolato)"));
    } else {
        // Hot water: the year whole, or nothing.
        // A hot-water need no generator efficiency covers contradicts the figure: it is named.
        QString contraddizione;
        e.Qw = EnergiaPrimariaAcsNota(idZona, m, &contraddizione);
        if (!e.Qw)
            manca(FiguraEnergia::AcquaCalda,
                  QStringLiteral("il fabbisogno di energia primaria per l'acqua calda sanitaria (%1)")
                      .arg(contraddizione.isEmpty() ? QStringLiteral("risultati mensili non calcolati") : contraddizione));
        e.Qhnd = m.FabbisognoRiscaldamento(idZona);
        e.Qe = m.FabbisognoEstivo(idZona);
        if (!e.Qe) manca(FiguraEnergia::Estivo, QStringLiteral("il fabbisogno estivo (risultati mensili estivi non calcolati)"));
    }

    // A primary energy of 0 beside a heating need above 0 contradicts it: a plant that delivers
    // heat draws energy. The figure is not one, and no index or class is made of it.
    if (e.Qh && *e.Qh == 0 && e.Qhnd && *e.Qhnd > 0) {
        e.Qh.reset();
        manca(FiguraEnergia::Riscaldamento,
              QStringLiteral("il fabbisogno di energia primaria per il riscaldamento (0 con un fabbisogno di energia utile di %1 MJ)")
                  .arg(FormattaNd(e.Qhnd, 0)));
    }
    e.EPi = IndiceEnergia(e.Qh, e.riferimento);
    e.EPacs = IndiceEnergia(e.Qw, e.riferimento);
    if (e.EPi && e.EPacs) e.EP = *e.EPi + *e.EPacs;
    e.EPe = IndiceEnergia(e.Qe, e.riferimento);
    e.EPh = IndiceEnergia(e.Qhnd, e.riferimento);
    e.EPhM2 = IndiceEnergia(e.Qhnd, e.superficie);
    e.EPeM2 = IndiceEnergia(e.Qe, e.superficie);
    e.EPacsM2 = IndiceEnergia(e.Qw, e.superficie);
    return e;
}

} // namespace

EnergiaZona CaricaEnergiaZona(const risultati::LavoroCalcolato& risultati, long idZona, FonteEnergia fonte) {
    return CaricaFigure(risultati, idZona, fonte, nullptr);
}

EnergiaZona CaricaEnergiaZona(const risultati::LavoroCalcolato& risultati, long idZona, FonteEnergia fonte,
                              std::optional<double> millesimi) {
    return CaricaFigure(risultati, idZona, fonte, &millesimi);
}

EnergiaZona CaricaEnergiaZona(const risultati::LavoroCalcolato& risultati, long idZona, const MillesimiRiscaldamento& decisi,
                              FonteEnergia fonte) {
    return CaricaFigure(risultati, idZona, fonte, nullptr, &decisi);
}

} // namespace bv
