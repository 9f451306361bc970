#include "verify/EnergiaZona.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/num/Formato.h"
#include "verify/CategorieEdificio.h"
#include "verify/EnergieAcsLavoro.h"
#include "verify/RigheRegionali.h"
#include "verify/ValoriVerifica.h"

#include <cmath>

namespace bv {

std::optional<double> KWhDaMJ(std::optional<double> mj) {
    if (!mj || !std::isfinite(*mj)) return std::nullopt;
    return *mj / 3.6;
}

std::optional<double> IndiceEnergia(std::optional<double> mj, std::optional<double> riferimento) {
    const std::optional<double> kwh = KWhDaMJ(mj);
    if (!kwh || !riferimento || !(*riferimento > 0)) return std::nullopt;
    const double i = *kwh / *riferimento;
    return std::isfinite(i) ? std::optional<double>(i) : std::nullopt;
}

bool RisultatiZonaCalcolati(db::Database& lavoro, long idZona) {
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT COUNT(*), COUNT(*) - COUNT(QH) FROM Ris_Zone_CCR WHERE ID_ZONA=?"), {valori::Id(idZona)}),
        lavoro);
    return r.size() == 2 && !r[0].isEmpty() && r[0][0].toLongLong() > 0 && r[1][0].toLongLong() == 0;
}

std::optional<double> FabbisognoRiscaldamento(db::Database& lavoro, long idZona) {
    if (!RisultatiZonaCalcolati(lavoro, idZona)) return std::nullopt;
    return db::SommaCompleta(lavoro, QStringLiteral("QH"),
                             db::Istruzione(QStringLiteral("FROM Ris_Zone_CCR WHERE ID_ZONA=?"), {valori::Id(idZona)}));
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

// A value of the zone's plant row.
std::optional<double> ValoreImpianto(db::Database& lavoro, long idZona, const char* campo) {
    return valori::Numero(db::LeggiValore(
        lavoro, db::Istruzione(QStringLiteral("SELECT %1 FROM Rendimenti WHERE ID_ZONA=?").arg(QString::fromLatin1(campo)),
                               {valori::Id(idZona)})));
}

// The heating primary energy of a plant row, at the job's municipality or at the reference.
std::optional<double> RiscaldamentoEnergia(db::Database& lavoro, long idZona, FonteEnergia fonte) {
    return ValoreImpianto(lavoro, idZona, fonte == FonteEnergia::ComuneRiferimento ? "NL_Qs" : "QSTOT_CCR");
}

// A stored energy or need that is a value: a number (finite) not below 0.
std::optional<double> Energia(const QVariant& v) {
    const std::optional<double> x = valori::Numero(v);
    return x && *x >= 0 ? x : std::nullopt;
}

const QString& MancaComuneRiferimento() {
    static const QString m = QStringLiteral("i dati riferiti a TORINO (comando 'Calcolo Classe Energetica')");
    return m;
}

} // namespace

namespace {

// The figures; millesimi, when given, in place of the zone's own (a pointer to tell "not given"
// from "given as missing").
EnergiaZona CaricaFigure(db::Database& lavoro, long idZona, FonteEnergia fonte, const std::optional<double>* millesimi) {
    EnergiaZona e;
    e.idZona = idZona;
    const auto manca = [&](FiguraEnergia f, const QString& motivo) { e.mancanti.append({f, motivo}); };
    const bool riferimento = fonte == FonteEnergia::ComuneRiferimento;

    const QList<QVariantList> zona = db::LeggiRighe(
        idZona != 0 ? db::Istruzione(QStringLiteral("SELECT CATEG_DPR412, VOLUME_LORDO, SUPERF_PIANTA_NETTA, SUP_EST_LORDA_PR, "
                                                    "VOLUME_NETTO FROM Zone WHERE ID_ZONA=?"),
                                     {valori::Id(idZona)})
                    : db::Istruzione(QStringLiteral("SELECT CATEG_DPR412, VOLUME_LORDO, SUPERF_PIANTA_NETTA, SUPERF_EST_LORDA, "
                                                    "VOLUME_NETTO FROM Dati_Edificio LIMIT 1")),
        lavoro, 1);
    const QList<QVariantList> impianto = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT DatiMill, NL_Qw, NL_Qh FROM Rendimenti WHERE ID_ZONA=?"), {valori::Id(idZona)}), lavoro,
        1);
    e.trovata = zona.size() == 5 && !zona[0].isEmpty() && impianto.size() == 3 && !impianto[0].isEmpty();
    if (!e.trovata) {
        const QString motivo = QStringLiteral("i risultati di calcolo della zona");
        manca(FiguraEnergia::Riscaldamento, motivo);
        manca(FiguraEnergia::Estivo, motivo);
        return e;
    }
    e.categoria = CodiceCategoria(db::TestoCampo(zona[0][0]));
    e.perVolume = CategoriaVolume(e.categoria);
    e.volume = valori::Positivo(valori::Numero(zona[1][0]));
    e.superficie = valori::Positivo(valori::Numero(zona[2][0]));
    e.superficieDisperdente = valori::Positivo(valori::Numero(zona[3][0]));
    e.volumeNetto = valori::Positivo(valori::Numero(zona[4][0]));
    e.residenziale = !CategoriaNonResidenziale(e.categoria);
    e.riferimento = e.perVolume ? e.volume : e.superficie;
    if (!e.riferimento)
        manca(FiguraEnergia::Riferimento,
              e.perVolume ? QStringLiteral("il volume lordo riscaldato") : QStringLiteral("la superficie utile"));
    e.centralizzato = db::LeggiNumero(lavoro, QStringLiteral("SELECT RENDIMENTI_PER FROM Calcoli")) == 0;

    // Heating: a zone of a building plant has its thousandths of the building's need.
    if (idZona > 0 && e.centralizzato) {
        e.millesimi = valori::Positivo(millesimi ? *millesimi : valori::Numero(impianto[0][0]));
        const std::optional<double> edificio = RiscaldamentoEnergia(lavoro, 0, fonte);
        if (!e.millesimi) manca(FiguraEnergia::Riscaldamento, QStringLiteral("le unità di ripartizione (millesimi) della zona"));
        if (!edificio)
            manca(FiguraEnergia::Riscaldamento,
                  riferimento ? MancaComuneRiferimento()
                              : QStringLiteral("il fabbisogno di energia primaria per il riscaldamento dell'edificio (calcolo non eseguito)"));
        if (e.millesimi && edificio) e.Qh = *edificio * *e.millesimi / 1000.0;
    } else {
        e.Qh = RiscaldamentoEnergia(lavoro, idZona, fonte);
        if (!e.Qh)
            manca(FiguraEnergia::Riscaldamento,
                  riferimento ? MancaComuneRiferimento()
                              : QStringLiteral("il fabbisogno di energia primaria per il riscaldamento (calcolo non eseguito)"));
    }

    if (riferimento) {
        // The row's results at the reference (NL_Qs the building's heating, in every row, with
        // one plant for the building; NL_Qw the hot water, NL_Qh the heating need) are Null
        // until the calculation there runs. Once it ran, hot water may need no energy at all.
        e.Qw = Energia(impianto[1][0]);
        if (!e.Qw) manca(FiguraEnergia::AcquaCalda, MancaComuneRiferimento());
        e.Qhnd = Energia(impianto[2][0]);
        manca(FiguraEnergia::Estivo, QStringLiteral("il fabbisogno estivo riferito a TORINO (non calcolato)"));
    } else {
        // Hot water: the year whole, or nothing.
        // A hot-water need no generator efficiency covers contradicts the figure: it is named.
        QString contraddizione;
        e.Qw = EnergiaPrimariaAcsNota(idZona, lavoro, &contraddizione);
        if (!e.Qw)
            manca(FiguraEnergia::AcquaCalda,
                  QStringLiteral("il fabbisogno di energia primaria per l'acqua calda sanitaria (%1)")
                      .arg(contraddizione.isEmpty() ? QStringLiteral("risultati mensili non calcolati") : contraddizione));
        e.Qhnd = FabbisognoRiscaldamento(lavoro, idZona);
        e.Qe = FabbisognoEstivo(lavoro, idZona);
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

EnergiaZona CaricaEnergiaZona(db::Database& lavoro, long idZona, FonteEnergia fonte) {
    return CaricaFigure(lavoro, idZona, fonte, nullptr);
}

EnergiaZona CaricaEnergiaZona(db::Database& lavoro, long idZona, FonteEnergia fonte, std::optional<double> millesimi) {
    return CaricaFigure(lavoro, idZona, fonte, &millesimi);
}

} // namespace bv
