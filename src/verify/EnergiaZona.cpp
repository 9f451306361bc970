#include "verify/EnergiaZona.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "verify/CategorieEdificio.h"
#include "verify/EnergieAcsLavoro.h"
#include "verify/RigheRegionali.h"
#include "verify/ValoriVerifica.h"

#include <cmath>

namespace bv {

std::optional<double> IndiceEnergia(std::optional<double> mj, std::optional<double> riferimento) {
    if (!mj || !riferimento || !(*riferimento > 0)) return std::nullopt;
    const double i = *mj / 3.6 / *riferimento;
    return std::isfinite(i) ? std::optional<double>(i) : std::nullopt;
}

QString EnergiaZona::MancaPerEP() const {
    QStringList l;
    for (const MancanzaEnergia& m : mancanti)
        if (m.figura != FiguraEnergia::Estivo && !l.contains(m.motivo)) l << m.motivo;
    return l.join(QStringLiteral(", "));
}

QString EnergiaZona::UnitaEP() const { return perVolume ? QStringLiteral("kWh/m\u00b3") : QStringLiteral("kWh/m\u00b2"); }

namespace {

// The year's sum of the zone's monthly heating QH: only when every month holds it.
std::optional<double> SommaQhMensileEnergia(db::Database& lavoro, long idZona) {
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT COUNT(*), COUNT(QH), SUM(QH) FROM Ris_Zone_CCR WHERE ID_ZONA=?"), {valori::Id(idZona)}),
        lavoro);
    if (r.size() < 3 || r[0].isEmpty()) return std::nullopt;
    const qlonglong mesi = r[0][0].toLongLong();
    if (mesi <= 0 || r[1][0].toLongLong() != mesi) return std::nullopt;
    return valori::Numero(r[2][0]);
}

std::optional<double> RiscaldamentoEnergia(db::Database& lavoro, long idZona, FonteRiscaldamento fonte) {
    if (fonte == FonteRiscaldamento::RisultatiMensili) return SommaQhMensileEnergia(lavoro, idZona);
    return valori::Numero(
        db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT QSTOT_CCR FROM Rendimenti WHERE ID_ZONA=?"), {valori::Id(idZona)})));
}

} // namespace

EnergiaZona CaricaEnergiaZona(db::Database& lavoro, long idZona, FonteRiscaldamento fonte) {
    EnergiaZona e;
    e.idZona = idZona;
    const auto manca = [&](FiguraEnergia f, const QString& motivo) { e.mancanti.append({f, motivo}); };

    const QList<QVariantList> zona = db::LeggiRighe(
        idZona != 0 ? db::Istruzione(QStringLiteral("SELECT CATEG_DPR412, VOLUME_LORDO, SUPERF_PIANTA_NETTA, SUP_EST_LORDA_PR "
                                                    "FROM Zone WHERE ID_ZONA=?"),
                                     {valori::Id(idZona)})
                    : db::Istruzione(QStringLiteral("SELECT CATEG_DPR412, VOLUME_LORDO, SUPERF_PIANTA_NETTA, SUPERF_EST_LORDA "
                                                    "FROM Dati_Edificio LIMIT 1")),
        lavoro, 1);
    const QList<QVariantList> impianto = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=?"), {valori::Id(idZona)}), lavoro, 1);
    e.trovata = zona.size() == 4 && !zona[0].isEmpty() && impianto.size() == 1 && !impianto[0].isEmpty();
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
    e.riferimento = e.perVolume ? e.volume : e.superficie;
    if (!e.riferimento)
        manca(FiguraEnergia::Riferimento,
              e.perVolume ? QStringLiteral("il volume lordo riscaldato") : QStringLiteral("la superficie utile"));
    e.centralizzato = db::LeggiNumero(lavoro, QStringLiteral("SELECT RENDIMENTI_PER FROM Calcoli")) == 0;

    // Heating: a zone of a building plant has its thousandths of the building's need.
    if (idZona > 0 && e.centralizzato) {
        e.millesimi = valori::Positivo(valori::Numero(impianto[0][0]));
        const std::optional<double> edificio = RiscaldamentoEnergia(lavoro, 0, fonte);
        if (!e.millesimi) manca(FiguraEnergia::Riscaldamento, QStringLiteral("le unità di ripartizione (millesimi) della zona"));
        else if (!edificio)
            manca(FiguraEnergia::Riscaldamento,
                  QStringLiteral("il fabbisogno di energia primaria per il riscaldamento dell'edificio (calcolo non eseguito)"));
        else e.Qh = *edificio * *e.millesimi / 1000.0;
    } else {
        e.Qh = RiscaldamentoEnergia(lavoro, idZona, fonte);
        if (!e.Qh)
            manca(FiguraEnergia::Riscaldamento,
                  QStringLiteral("il fabbisogno di energia primaria per il riscaldamento (calcolo non eseguito)"));
    }

    // Hot water: the year whole, or nothing.
    e.Qw = MesiCalcolati(lavoro, idZona) ? EnergiaPrimariaAcsNota(idZona, lavoro) : std::nullopt;
    if (!e.Qw)
        manca(FiguraEnergia::AcquaCalda,
              QStringLiteral("il fabbisogno di energia primaria per l'acqua calda sanitaria (risultati mensili non calcolati)"));

    e.Qe = FabbisognoEstivo(lavoro, idZona);
    if (!e.Qe) manca(FiguraEnergia::Estivo, QStringLiteral("il fabbisogno estivo (risultati mensili estivi non calcolati)"));

    e.EPi = IndiceEnergia(e.Qh, e.riferimento);
    e.EPacs = IndiceEnergia(e.Qw, e.riferimento);
    if (e.EPi && e.EPacs) e.EP = *e.EPi + *e.EPacs;
    e.EPe = IndiceEnergia(e.Qe, e.riferimento);
    return e;
}

} // namespace bv
