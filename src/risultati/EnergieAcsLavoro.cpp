#include "risultati/EnergieAcsLavoro.h"

#include "metodo/CodiceImpianto.h"
#include "metodo/Conversioni.h"
#include "platform/db/Campo.h"
#include "platform/num/Formato.h"
#include "risultati/Combustibili.h"
#include "risultati/EnergieAcs.h"

#include <QVariant>

#include <algorithm>
#include <map>
#include <vector>

namespace bv {

using Codice = metodo::CodiceImpianto;
using risultati::Servizio;

namespace {

using R = risultati::RigaRendimenti;
using Campo = std::optional<double> R::*;

bool LavoroConZone(const LavoroCalcolato& lavoro) { return lavoro.ConZone(); }

struct RigaMese {
    // As the calculation program wrote them: missing in a month never computed.
    std::optional<double> qhsan, qpAcs, etaPro;
    // The figures a sum takes, once the checks before it have found every figure it needs
    // known: a figure missing there is one of a month that does not count (no need, no
    // working generator), which adds nothing.
    double Qhsan() const { return qhsan.value_or(0); }
    double QpAcs() const { return qpAcs.value_or(0); }
    double EtaPro() const { return etaPro.value_or(0); }
};

// The monthly rows of one plant, by month (a month not a whole number read as 0).
std::map<int, RigaMese> MesiPiano(long id, const LavoroCalcolato& lavoro) {
    std::map<int, RigaMese> mesi;
    const risultati::RigaCalcolata* riga = lavoro.Riga(id);
    if (!riga) return mesi;
    using risultati::Mensile;
    for (const risultati::MeseCalcolato& m : riga->mesi)
        mesi[m.mese.value_or(0)] = RigaMese{m[Mensile::Qhsan], m[Mensile::QpAcs], m[Mensile::ETA_PRO]};
    return mesi;
}

// A value of the plant row as stored: nothing for Null, no row, a text.
std::optional<double> RendimentiNoto(Campo campo, long id, const LavoroCalcolato& lavoro) {
    const R* r = lavoro.Rendimenti(id);
    return r ? r->*campo : std::nullopt;
}

// The same read as 0 when missing.
double ValoreRendimenti(Campo campo, long id, const LavoroCalcolato& lavoro) { return RendimentiNoto(campo, id, lavoro).value_or(0); }

// The fuel code of a zone's own water heater as a number (0 when missing).
double TipoCombNumero(long id, const LavoroCalcolato& lavoro) {
    const R* r = lavoro.Rendimenti(id);
    return r ? db::NumeroNoto(r->TipoComb).value_or(0) : 0.0;
}

// The fuel of a zone's own water heater.
std::optional<int> TipoCombRiga(long id, const LavoroCalcolato& lavoro) {
    const R* r = lavoro.Rendimenti(id);
    return r ? risultati::CodiceCombustibile(r->TipoComb) : std::nullopt;
}

// True when every month of the plant's rows holds its need: a plant without rows, or with a
// month never computed, has no yearly sum.
bool NecessitaNote(const std::map<int, RigaMese>& mesi) {
    if (mesi.empty()) return false;
    for (const auto& [mese, r] : mesi)
        if (!r.qhsan.has_value()) return false;
    return true;
}

// The same, and where the renewable part is deducted (deduci) each month with a need holds
// it too: a Null QpAcs is a part never computed, not none.
bool NecessitaERinnovabiliNote(const std::map<int, RigaMese>& mesi, bool deduci) {
    if (!NecessitaNote(mesi)) return false;
    if (!deduci) return true;
    for (const auto& [mese, r] : mesi)
        if (r.Qhsan() > 0 && !r.qpAcs.has_value()) return false;
    return true;
}

// The monthly rows a central hot-water plant's energy of a zone is made of, each read once:
// the zone's, the building's and the generator's (the building's own when it is row 0).
struct MesiAcsCentrale {
    std::map<int, RigaMese> zona, edificio, generatore;
};

MesiAcsCentrale LeggiMesiCentrale(long idZona, long generatore, const LavoroCalcolato& lavoro) {
    MesiAcsCentrale m;
    m.edificio = MesiPiano(0, lavoro);
    m.zona = idZona == 0 ? m.edificio : MesiPiano(idZona, lavoro);
    m.generatore = generatore == 0 ? m.edificio : MesiPiano(generatore, lavoro);
    return m;
}

std::vector<MeseAcsCentrale> MesiCentrale(const MesiAcsCentrale& m) {
    const std::map<int, RigaMese>& zona = m.zona;
    const std::map<int, RigaMese>& edificio = m.edificio;
    const std::map<int, RigaMese>& gen = m.generatore;
    std::vector<MeseAcsCentrale> mesi;
    for (const auto& [mese, z] : zona) {
        const auto r = gen.find(mese);
        if (r == gen.end()) continue;
        const auto t = edificio.find(mese);
        const RigaMese tot = t == edificio.end() ? RigaMese{} : t->second;
        mesi.push_back({z.Qhsan(), z.QpAcs(), tot.Qhsan(), tot.QpAcs(), r->second.EtaPro()});
    }
    return mesi;
}

double Centrale(long idZona, const MesiAcsCentrale& m, bool deduci, double* senzaRendimento = nullptr) {
    return EnergiaPrimariaAcsCentrale(MesiCentrale(m), deduci, idZona == 0, senzaRendimento);
}

double Centrale(long idZona, long generatore, const LavoroCalcolato& lavoro) {
    const bool deduci = ValoreRendimenti(&R::ACS_CON_QP_RIN, 0, lavoro) != 0;
    return Centrale(idZona, LeggiMesiCentrale(idZona, generatore, lavoro), deduci);
}

std::vector<MeseAcsZona> MesiZona(long z, const LavoroCalcolato& lavoro) {
    std::vector<MeseAcsZona> mesi;
    for (const auto& [mese, r] : MesiPiano(z, lavoro)) mesi.push_back({r.Qhsan(), r.QpAcs(), r.EtaPro()});
    return mesi;
}

// A zone with its own hot-water generator. etaSenEdificio < 0 takes the zone's own ETA_SEN.
double Propria(long z, bool mensile, double etaSenEdificio, const LavoroCalcolato& lavoro, double* senzaRendimento = nullptr) {
    const bool deduci = ValoreRendimenti(&R::ACS_CON_QP_RIN, z, lavoro) != 0;
    const double rendConv = ValoreRendimenti(&R::RendConv, z, lavoro);
    std::vector<MeseAcsZona> mesi;
    for (const auto& [mese, r] : MesiPiano(z, lavoro)) mesi.push_back({r.Qhsan(), r.QpAcs(), mensile ? r.EtaPro() : rendConv});
    if (mensile) return EnergiaPrimariaAcsZona(mesi, deduci, false, 100, senzaRendimento);
    const bool elettrico = TipoCombNumero(z, lavoro) == CombElettrico;
    const double etaSen = etaSenEdificio >= 0 ? etaSenEdificio : ValoreRendimenti(&R::ETA_SEN, z, lavoro);
    return EnergiaPrimariaAcsZona(mesi, deduci, elettrico, etaSen, senzaRendimento);
}

// The primary energy q of the zone z, unless a need was left without a positive generator
// efficiency (senzaRendimento), which a plant that delivers hot water cannot have: then none,
// and the reason in contraddizione when given.
std::optional<double> SenzaContraddizione(double q, double senzaRendimento, long z, QString* contraddizione) {
    if (!(senzaRendimento > 0)) return q;
    if (contraddizione)
        *contraddizione = QStringLiteral("rendimento di generazione non positivo con un fabbisogno di %1 MJ %2")
                              .arg(FormattaNd(senzaRendimento, 0))
                              .arg(z > 0 ? QStringLiteral("nella zona con ID %1").arg(z) : QStringLiteral("nell'edificio"));
    return std::nullopt;
}

// The zones a building-wide sum covers: every zone of the job (a zone without monthly results
// has no year, and leaves the building's unknown where the year is needed), or zone 0 in a job
// without zones; a single zone otherwise.
std::vector<long> ZoneDellaSomma(long idZona, const LavoroCalcolato& lavoro) {
    if (idZona != 0 || !LavoroConZone(lavoro)) return {idZona};
    return lavoro.IdZone();
}

// The inputs of Centrale all written: the zone's needs in every month, and in each month with
// a need the generator's efficiency (and the building's needs when the renewable part is
// shared out by them).
bool CentraleNota(long idZona, const MesiAcsCentrale& m, bool deduci) {
    const std::map<int, RigaMese>& zona = m.zona;
    // The building deducts its own renewable part, a zone its share of the building's.
    if (!NecessitaERinnovabiliNote(zona, deduci && idZona == 0)) return false;
    const std::map<int, RigaMese>& gen = m.generatore;
    const std::map<int, RigaMese>& edificio = m.edificio;
    for (const auto& [mese, z] : zona) {
        if (!(z.Qhsan() > 0)) continue;
        const auto g = gen.find(mese);
        if (g == gen.end() || !g->second.etaPro.has_value()) return false;
        if (deduci && idZona != 0) {
            const auto e = edificio.find(mese);
            if (e == edificio.end() || !e->second.qhsan.has_value()) return false;
            if (e->second.Qhsan() > 0 && !e->second.qpAcs.has_value()) return false;
        }
    }
    return true;
}

// The inputs of Propria all written: the needs of every month, the monthly efficiencies of
// the months with a need, or the conventional efficiency (above 0: the column's default 0 is
// one never entered) and a known fuel; an electric generator needs ETA_SEN above 0 as well.
bool PropriaNota(long z, bool mensile, std::optional<double> etaSenEdificio, bool etaSenDaEdificio, const LavoroCalcolato& lavoro) {
    const std::map<int, RigaMese> mesi = MesiPiano(z, lavoro);
    if (!NecessitaERinnovabiliNote(mesi, ValoreRendimenti(&R::ACS_CON_QP_RIN, z, lavoro) != 0)) return false;
    if (mensile) {
        for (const auto& [mese, r] : mesi)
            if (r.Qhsan() > 0 && !r.etaPro.has_value()) return false;
        return true;
    }
    if (!PositivoNoto(RendimentiNoto(&R::RendConv, z, lavoro))) return false;
    const std::optional<int> comb = TipoCombRiga(z, lavoro);
    if (!comb) return false;
    if (*comb == CombElettrico) {
        const std::optional<double> eta = etaSenDaEdificio ? etaSenEdificio : RendimentiNoto(&R::ETA_SEN, z, lavoro);
        if (!PositivoNoto(eta)) return false;
    }
    return true;
}

} // namespace

std::optional<double> EnergiaPrimariaAcsNota(long idZona, const LavoroCalcolato& lavoro, QString* contraddizione) {
    if (contraddizione) contraddizione->clear();
    const Codice codice = lavoro.Codice(idZona);
    if (codice == Codice::RcPiuAc || codice == Codice::RcMenoAc) {
        // The rows are read once for the check and the sum.
        const long generatore = codice == Codice::RcPiuAc ? 0 : -1;
        const MesiAcsCentrale mesi = LeggiMesiCentrale(idZona, generatore, lavoro);
        const bool deduci = ValoreRendimenti(&R::ACS_CON_QP_RIN, 0, lavoro) != 0;
        if (!CentraleNota(idZona, mesi, deduci)) return std::nullopt;
        double senzaRendimento = 0;
        const double q = Centrale(idZona, mesi, deduci, &senzaRendimento);
        return SenzaContraddizione(q, senzaRendimento, idZona, contraddizione);
    }
    if (codice == Codice::RcMenoAa) {
        const std::vector<long> zone = ZoneDellaSomma(idZona, lavoro);
        if (zone.empty()) return std::nullopt;  // no zone has results: nothing was computed
        const std::optional<double> etaSen = RendimentiNoto(&R::ETA_SEN, 0, lavoro);
        for (long z : zone)
            if (!PropriaNota(z, false, etaSen, true, lavoro)) return std::nullopt;
        return EnergiaPrimariaAcs(idZona, lavoro);
    }
    if (idZona == 0) {
        // The building of a plant per zone: the sum of its zones' own, each by its own plant
        // (as its heating sums theirs); unknown when any zone's is. A job without zones has
        // none of its own: 0, once its hot water is computed.
        if (!LavoroConZone(lavoro))
            return lavoro.ZonaCalcolata(0, Servizio::AcquaCalda) ? std::optional<double>(0.0) : std::nullopt;
        double somma = 0;
        for (long z : ZoneDellaSomma(0, lavoro)) {
            const std::optional<double> q = EnergiaPrimariaAcsNota(z, lavoro, contraddizione);
            if (!q) return std::nullopt;
            somma += *q;
        }
        return somma;
    }
    if (codice == Codice::RaMenoAa || codice == Codice::RaPiuAa) {
        const bool mensile = codice == Codice::RaPiuAa;
        if (!PropriaNota(idZona, mensile, std::nullopt, false, lavoro)) return std::nullopt;
        double senzaRendimento = 0;
        const double q = Propria(idZona, mensile, -1, lavoro, &senzaRendimento);
        return SenzaContraddizione(q, senzaRendimento, idZona, contraddizione);
    }
    return lavoro.ZonaCalcolata(idZona, Servizio::AcquaCalda) ? std::optional<double>(0.0) : std::nullopt;
}

double EnergiaPrimariaAcs(long idZona, const LavoroCalcolato& lavoro) {
    const Codice codice = lavoro.Codice(idZona);
    if (codice == Codice::RcPiuAc) return Centrale(idZona, 0, lavoro);
    if (codice == Codice::RcMenoAc) return Centrale(idZona, -1, lavoro);
    if (codice == Codice::RcMenoAa) {
        const double etaSen = ValoreRendimenti(&R::ETA_SEN, 0, lavoro);
        double somma = 0;
        for (long z : ZoneDellaSomma(idZona, lavoro)) somma += Propria(z, false, etaSen, lavoro);
        return somma;
    }
    if (idZona == 0) {
        // The building of a plant per zone sums its zones'.
        if (!LavoroConZone(lavoro)) return 0.0;
        double somma = 0;
        for (long z : ZoneDellaSomma(0, lavoro)) somma += EnergiaPrimariaAcs(z, lavoro);
        return somma;
    }
    if (codice == Codice::RaMenoAa) return Propria(idZona, false, -1, lavoro);
    if (codice == Codice::RaPiuAa) return Propria(idZona, true, -1, lavoro);
    return 0.0;
}

double EnergiaRinnovabileAcs(long idZona, const LavoroCalcolato& lavoro) {
    const Codice codice = lavoro.Codice(idZona);
    const bool conZone = LavoroConZone(lavoro);
    if (codice == Codice::RcPiuAc || codice == Codice::RcMenoAc) {
        if (ValoreRendimenti(&R::ACS_CON_QP_RIN, 0, lavoro) == 0) return 0.0;
        if (!conZone) return EnergiaRinnovabileAcsZona(MesiZona(0, lavoro), true);
        const std::map<int, RigaMese> edificio = MesiPiano(0, lavoro);
        double somma = 0;
        for (long z : ZoneDellaSomma(idZona, lavoro)) {
            // Only the needs matter here: the generator is not read.
            std::vector<MeseAcsCentrale> mesi;
            for (const auto& [mese, r] : MesiPiano(z, lavoro)) {
                const auto t = edificio.find(mese);
                if (t != edificio.end()) mesi.push_back({r.Qhsan(), r.QpAcs(), t->second.Qhsan(), t->second.QpAcs(), 0});
            }
            somma += EnergiaRinnovabileAcsCentrale(mesi);
        }
        return somma;
    }
    if (codice == Codice::RcMenoAa || codice == Codice::RaMenoAa || codice == Codice::RaPiuAa) {
        double somma = 0;
        for (long z : ZoneDellaSomma(idZona, lavoro))
            somma += EnergiaRinnovabileAcsZona(MesiZona(z, lavoro), ValoreRendimenti(&R::ACS_CON_QP_RIN, z, lavoro) != 0);
        return somma;
    }
    return 0.0;
}

std::optional<double> EnergiaRinnovabileAcsNota(long idZona, const LavoroCalcolato& lavoro) {
    const Codice codice = lavoro.Codice(idZona);
    const bool centrale = codice == Codice::RcPiuAc || codice == Codice::RcMenoAc;
    const bool propri = codice == Codice::RcMenoAa || codice == Codice::RaMenoAa || codice == Codice::RaPiuAa;
    // None counted: 0 once the hot water is computed.
    if ((centrale && ValoreRendimenti(&R::ACS_CON_QP_RIN, 0, lavoro) == 0) || (!centrale && !propri))
        return lavoro.ZonaCalcolata(idZona, Servizio::AcquaCalda) ? std::optional<double>(0.0) : std::nullopt;
    const std::vector<long> zone = ZoneDellaSomma(idZona, lavoro);
    if (zone.empty()) return std::nullopt;
    if (centrale && LavoroConZone(lavoro)) {
        // Each zone's need and the building's need and renewable part of its months.
        const std::map<int, RigaMese> edificio = MesiPiano(0, lavoro);
        for (long z : zone) {
            const std::map<int, RigaMese> mesi = MesiPiano(z, lavoro);
            if (!NecessitaNote(mesi)) return std::nullopt;
            for (const auto& [mese, r] : mesi) {
                const auto t = edificio.find(mese);
                if (t == edificio.end()) continue;
                if (!t->second.qhsan.has_value() || (t->second.Qhsan() > 0 && r.Qhsan() > 0 && !t->second.qpAcs.has_value())) return std::nullopt;
            }
        }
    } else {
        for (long z : zone)
            if (!NecessitaERinnovabiliNote(MesiPiano(z, lavoro), centrale || ValoreRendimenti(&R::ACS_CON_QP_RIN, z, lavoro) != 0))
                return std::nullopt;
    }
    return EnergiaRinnovabileAcs(idZona, lavoro);
}

std::optional<double> QuotaRinnovabileAcs(long idZona, const LavoroCalcolato& lavoro) {
    const Codice codice = lavoro.Codice(idZona);
    // The zone's part of the plant: all of its own, its thousandths of the building's.
    double parte = 1;
    long piano = idZona;
    if (codice == Codice::RcPiuAc || codice == Codice::RcMenoAc || codice == Codice::RcMenoAa) {
        // The thousandths every figure of the zone takes: typed, or its share of the calculation.
        const std::optional<double> millesimi = lavoro.Millesimi(idZona).valore;
        if (!millesimi) return std::nullopt;
        parte = *millesimi / 1000.0;
        piano = 0;
    }
    // The generator's renewable energy over the heating months: a month not computed leaves
    // the year's unknown. A generator that counts it itself leaves none apart: 0 once the
    // heating is computed.
    const bool contato = ValoreRendimenti(&R::GEN_CON_QP_RIN, piano, lavoro) != 0;
    const std::optional<double> rinnovabile =
        lavoro.AnnoRiga(piano, Servizio::Riscaldamento, [contato](const risultati::MeseCalcolato& m) {
            return contato ? std::optional<double>(0.0) : m[risultati::Mensile::QpRinn];
        });
    if (!rinnovabile) return std::nullopt;
    return *rinnovabile * parte / 1000.0;
}

namespace {

// Whether a month of the building's hot-water need (less the renewable part, where deducted)
// has no positive efficiency of the separate central generator: the generator's sums leave
// that month out, and so would contradict the need they serve.
bool GeneratoreSeparatoContraddetto(const LavoroCalcolato& lavoro) {
    const bool deduci = ValoreRendimenti(&R::ACS_CON_QP_RIN, 0, lavoro) != 0;
    double senzaRendimento = 0;
    Centrale(0, LeggiMesiCentrale(0, -1, lavoro), deduci, &senzaRendimento);
    return senzaRendimento > 0;
}

// A yearly sum of the separate central generator (ID_ZONA -1) over the months it works
// (ETA_PRO above 0). Nothing when it has no monthly rows, when a month's efficiency was never
// computed (Null), when a working month lacks the value, or when a month it does not work has
// a need of the building (GeneratoreSeparatoContraddetto). A generator that works in no month
// (and a building without need) has 0: the sum of an empty list is its true value.
std::optional<double> SommaGeneratoreSeparato(risultati::Mensile campo, const LavoroCalcolato& lavoro) {
    const risultati::RigaCalcolata* riga = lavoro.Riga(-1);
    if (!riga || riga->mesi.empty()) return std::nullopt;
    double somma = 0;
    for (const risultati::MeseCalcolato& m : riga->mesi) {
        const std::optional<double> eta = m[risultati::Mensile::ETA_PRO];
        if (!eta) return std::nullopt;
        if (!(*eta > 0)) continue;
        const std::optional<double> v = m[campo];
        if (!v) return std::nullopt;
        somma += *v;
    }
    if (GeneratoreSeparatoContraddetto(lavoro)) return std::nullopt;
    return somma;
}

// A yearly fuel of the plant row in the share of one use: parte x CombAnno_CCR / MJm3annoT_CCR.
// Nothing while any of the three is not written; a total of 0 (nothing used in the year)
// gives 0, the true value.
std::optional<double> QuotaCombustibile(Campo parte, long idZona, const LavoroCalcolato& lavoro) {
    const std::optional<double> totale = RendimentiNoto(&R::MJm3annoT_CCR, idZona, lavoro);
    const std::optional<double> quota = RendimentiNoto(parte, idZona, lavoro);
    const std::optional<double> combustibile = RendimentiNoto(&R::CombAnno_CCR, idZona, lavoro);
    if (!totale || !quota || !combustibile) return std::nullopt;
    return *totale > 0 ? *quota * *combustibile / *totale : 0.0;
}

} // namespace

std::optional<double> EnergiaElettricaAcs(long idZonaRiga, double fabbElAcs, const LavoroCalcolato& lavoro) {
    const Codice codice = lavoro.Codice(idZonaRiga);
    if (codice == Codice::RcMenoAc) return SommaGeneratoreSeparato(risultati::Mensile::Elems, lavoro);
    // The row's own: its FabbElAcs, or none for the heating generator's hot water, once the
    // row's hot water is computed (the row holds its 0 before).
    if (!lavoro.AnnoCalcolato(idZonaRiga, Servizio::AcquaCalda)) return std::nullopt;
    return codice == Codice::RaMenoAa || codice == Codice::RcMenoAa ? fabbElAcs : 0.0;
}

std::optional<double> CombustibileRiscaldamento(long idZona, const LavoroCalcolato& lavoro) {
    return QuotaCombustibile(&R::MJm3annoR_CCR, idZona, lavoro);
}

std::optional<double> ConsumoCombustibile(long idZona, const LavoroCalcolato& lavoro) {
    const Codice codice = lavoro.Codice(idZona);
    if (codice == Codice::RcPiuAc || codice == Codice::RaPiuAa)
        return QuotaCombustibile(&R::MJm3annoA_CCR, idZona, lavoro);
    if (codice == Codice::RcMenoAc) return SommaGeneratoreSeparato(risultati::Mensile::Combms, lavoro);
    if (codice != Codice::RaMenoAa && codice != Codice::RcMenoAa)
        return lavoro.ZonaCalcolata(idZona, Servizio::AcquaCalda) ? std::optional<double>(0.0) : std::nullopt;
    const bool propria = codice == Codice::RaMenoAa;
    // The fuel of the water heater: the zone's own, or for the building's plant that of the
    // building's first zone (the computed job's rule); the building's own row for the building
    // of a plant per zone.
    const std::optional<int> comb =
        propria && idZona == 0 ? TipoCombRiga(0, lavoro) : lavoro.CombustibileAcs(propria ? idZona : 0);
    if (!comb) return std::nullopt;
    std::optional<float> pci = PciComb(*comb, lavoro);
    if (!pci) return std::nullopt;
    if (*comb == CombElettrico) {
        const double eta = ValoreRendimenti(&R::ETA_SEN, propria ? idZona : 0, lavoro);
        if (!(eta > 0)) return std::nullopt;
        *pci = static_cast<float>(*pci / metodo::RendimentoSistemaElettrico(eta));
    }
    const std::optional<double> primaria = EnergiaPrimariaAcsNota(propria ? idZona : 0, lavoro);
    if (!primaria) return std::nullopt;
    return *primaria / *pci;
}

namespace {

bool HaRendimenti(long z, const LavoroCalcolato& lavoro) {
    return lavoro.Rendimenti(z) != nullptr;
}

// The need of a month less the renewable part where the plant row deducts it, not below 0.
double Netto(const RigaMese& r, bool deduci) {
    return std::max(0.0, r.Qhsan() - (deduci ? r.QpAcs() : 0.0));
}

double UtileCened(const std::vector<long>& zone, const LavoroCalcolato& lavoro) {
    double somma = 0;
    for (long z : zone) {
        if (!HaRendimenti(z, lavoro)) continue;
        const bool deduci = ValoreRendimenti(&R::ACS_CON_QP_RIN, z, lavoro) != 0;
        for (const auto& [mese, r] : MesiPiano(z, lavoro))
            if (r.Qhsan() > 0) somma += Netto(r, deduci);
    }
    return somma;
}

// Over the conventional efficiency; etaSenEdificio < 0 takes each zone's own ETA_SEN.
double PrimariaConvenzionale(const std::vector<long>& zone, double etaSenEdificio, const LavoroCalcolato& lavoro) {
    double somma = 0;
    for (long z : zone) {
        if (!HaRendimenti(z, lavoro)) continue;
        const bool deduci = ValoreRendimenti(&R::ACS_CON_QP_RIN, z, lavoro) != 0;
        const double rendConv = ValoreRendimenti(&R::RendConv, z, lavoro);
        if (!(rendConv > 0)) continue;
        double conversione = 1;
        if (TipoCombNumero(z, lavoro) == CombElettrico) {
            conversione = metodo::RendimentoSistemaElettrico(etaSenEdificio >= 0 ? etaSenEdificio : ValoreRendimenti(&R::ETA_SEN, z, lavoro));
            if (!(conversione > 0)) continue;
        }
        for (const auto& [mese, r] : MesiPiano(z, lavoro))
            if (r.Qhsan() > 0) somma += Netto(r, deduci) / rendConv / conversione;
    }
    return somma;
}

// The need of the rows ma over the monthly efficiency of the generator rows mr.
double PrimariaMensile(long ma, long mr, const LavoroCalcolato& lavoro) {
    if (!HaRendimenti(ma, lavoro)) return 0.0;
    const bool deduci = ValoreRendimenti(&R::ACS_CON_QP_RIN, ma, lavoro) != 0;
    const std::map<int, RigaMese> gen = MesiPiano(mr, lavoro);
    double somma = 0;
    for (const auto& [mese, r] : MesiPiano(ma, lavoro)) {
        const auto g = gen.find(mese);
        if (r.Qhsan() > 0 && g != gen.end() && g->second.EtaPro() > 0) somma += Netto(r, deduci) / g->second.EtaPro();
    }
    return somma;
}

// Where a value of the hot-water rows belongs, for a message: "della zona con ID n", or
// "dell'edificio" for row 0.
QString DoveAcs(long idZona) {
    return idZona > 0 ? QStringLiteral("della zona con ID %1").arg(idZona) : QStringLiteral("dell'edificio");
}

// True when every month of every plant of the list holds its need (a plant with rows, each
// computed) and, where the plant deducts it, the renewable part of each month with a need.
bool FabbisognoMesiNoto(const std::vector<long>& zone, const LavoroCalcolato& lavoro, QString* mancante) {
    for (long z : zone) {
        if (!HaRendimenti(z, lavoro)) continue;
        const std::map<int, RigaMese> mesi = MesiPiano(z, lavoro);
        if (!NecessitaNote(mesi)) {
            if (mancante) *mancante = QStringLiteral("fabbisogno mensile (Qhsan) ") + DoveAcs(z) + QStringLiteral(" non calcolato");
            return false;
        }
        if (!NecessitaERinnovabiliNote(mesi, ValoreRendimenti(&R::ACS_CON_QP_RIN, z, lavoro) != 0)) {
            if (mancante)
                *mancante = QStringLiteral("parte rinnovabile mensile (QpAcs) ") + DoveAcs(z) + QStringLiteral(" non calcolata");
            return false;
        }
    }
    return true;
}

// True when the generator rows mr hold their efficiency for every month of the rows ma that
// has a need, above 0 where the need is not covered by the renewable part deducted: a need no
// efficiency converts contradicts the primary energy.
bool RendimentoMesiNoto(long ma, long mr, const LavoroCalcolato& lavoro, QString* mancante) {
    if (!HaRendimenti(ma, lavoro)) return true;
    const bool deduci = ValoreRendimenti(&R::ACS_CON_QP_RIN, ma, lavoro) != 0;
    const std::map<int, RigaMese> gen = MesiPiano(mr, lavoro);
    const QString dove = mr > 0 ? DoveAcs(mr) : QStringLiteral("dell'edificio");
    for (const auto& [mese, r] : MesiPiano(ma, lavoro)) {
        if (!(r.Qhsan() > 0)) continue;
        const auto g = gen.find(mese);
        if (g != gen.end() && g->second.etaPro.has_value()) {
            if (g->second.EtaPro() > 0 || !(Netto(r, deduci) > 0)) continue;
            if (mancante)
                *mancante = QStringLiteral("rendimento mensile del generatore (ETA_PRO) ") + dove +
                            QStringLiteral(" non positivo in un mese con fabbisogno");
            return false;
        }
        if (mancante) *mancante = QStringLiteral("rendimento mensile del generatore (ETA_PRO) ") + dove + QStringLiteral(" non calcolato");
        return false;
    }
    return true;
}

// True when every zone of the list that has a month with a need holds what its conventional
// efficiency needs: its plant row, a RendConv above 0 (the column's default 0 is one never
// entered) and, for an electric generator, ETA_SEN above 0 (the building's row's when
// etaSenEdificio, else the zone's own). A ratio over the zones that hold it would be a ratio
// over part of the need.
bool ConvenzionaleNoto(const std::vector<long>& zone, bool etaSenEdificio, const LavoroCalcolato& lavoro, QString* mancante) {
    for (long z : zone) {
        const std::map<int, RigaMese> mesi = MesiPiano(z, lavoro);
        if (std::none_of(mesi.begin(), mesi.end(), [](const auto& m) { return m.second.Qhsan() > 0; })) continue;
        if (!PositivoNoto(RendimentiNoto(&R::RendConv, z, lavoro))) {
            if (mancante) *mancante = QStringLiteral("rendimento convenzionale (RendConv) ") + DoveAcs(z) + QStringLiteral(" mancante");
            return false;
        }
        const long eta = etaSenEdificio ? 0 : z;
        if (TipoCombNumero(z, lavoro) == CombElettrico && !PositivoNoto(RendimentiNoto(&R::ETA_SEN, eta, lavoro))) {
            if (mancante)
                *mancante = QStringLiteral("rendimento del sistema elettrico (ETA_SEN) ") + DoveAcs(eta) + QStringLiteral(" mancante") +
                            (eta != z ? QStringLiteral(", per la zona elettrica con ID %1").arg(z) : QString());
            return false;
        }
    }
    return true;
}

} // namespace

namespace {

// What the CENED generation efficiency of a zone's hot water reads: its plant code, or a zone's
// need over a central generator (0 or the separate -1) with the building's useful energy.
struct LetturaCened {
    std::optional<Codice> codice;
    std::optional<long> centrale;
};

LetturaCened LetturaDaTesto(const QString& codiceImpianto) {
    if (codiceImpianto == QLatin1String("Rc+Aa")) return {std::nullopt, 0};
    if (codiceImpianto == QLatin1String("Rc-AcZ")) return {std::nullopt, -1};
    return {metodo::CodiceImpiantoDaTesto(codiceImpianto), std::nullopt};
}

double GenerazioneCened(long idZona, const LetturaCened& a, const LavoroCalcolato& lavoro, double* utile, double* primaria) {
    const std::optional<Codice>& codice = a.codice;
    double u = 0;
    double p = 0;
    if (codice == Codice::RcMenoAa) {
        const std::vector<long> zone = LavoroConZone(lavoro) ? ZoneDellaSomma(0, lavoro) : std::vector<long>{0};
        u = UtileCened(zone, lavoro);
        p = PrimariaConvenzionale(zone, ValoreRendimenti(&R::ETA_SEN, 0, lavoro), lavoro);
    } else if (codice == Codice::RaMenoAa) {
        u = UtileCened({idZona}, lavoro);
        p = PrimariaConvenzionale({idZona}, -1, lavoro);
    } else if (codice == Codice::RcPiuAc || codice == Codice::RcMenoAc) {
        u = UtileCened({0}, lavoro);
        p = PrimariaMensile(0, codice == Codice::RcPiuAc ? 0 : -1, lavoro);
    } else if (codice == Codice::RaPiuAa) {
        u = UtileCened({idZona}, lavoro);
        p = PrimariaMensile(idZona, idZona, lavoro);
    } else if (a.centrale) {
        u = UtileCened({0}, lavoro);
        p = PrimariaMensile(idZona, *a.centrale, lavoro);
    } else {
        u = UtileCened({idZona}, lavoro);
    }
    if (utile) *utile = u;
    if (primaria) *primaria = p;
    return p > 0 ? u / p : 0.0;
}

std::optional<double> GenerazioneCenedNota(long idZona, const LetturaCened& a, const LavoroCalcolato& lavoro, bool* nullaDaProdurre,
                                           QString* mancante) {
    const std::optional<Codice>& codice = a.codice;
    if (nullaDaProdurre) *nullaDaProdurre = false;
    if (mancante) mancante->clear();
    const bool centrale = codice == Codice::RcPiuAc || codice == Codice::RcMenoAc;
    std::vector<long> bisogni;
    std::optional<std::pair<long, long>> mensile;  // need rows over generator rows
    if (codice == Codice::RcMenoAa) {
        bisogni = LavoroConZone(lavoro) ? ZoneDellaSomma(0, lavoro) : std::vector<long>{0};
    } else if (codice == Codice::RaMenoAa) {
        bisogni = {idZona};
    } else if (centrale) {
        bisogni = {0};
        mensile = {0, codice == Codice::RcPiuAc ? 0 : -1};
    } else if (codice == Codice::RaPiuAa) {
        bisogni = {idZona};
        mensile = {idZona, idZona};
    } else if (a.centrale) {
        bisogni = {0, idZona};
        mensile = {idZona, *a.centrale};
    } else {
        return std::nullopt;
    }
    // A month never computed leaves the year's efficiency unknown, never the ratio of the
    // months that hold a value.
    if (!FabbisognoMesiNoto(bisogni, lavoro, mancante)) return std::nullopt;
    if (mensile && !RendimentoMesiNoto(mensile->first, mensile->second, lavoro, mancante)) return std::nullopt;
    if (codice == Codice::RcMenoAa && !ConvenzionaleNoto(bisogni, true, lavoro, mancante)) return std::nullopt;
    if (codice == Codice::RaMenoAa && !ConvenzionaleNoto(bisogni, false, lavoro, mancante)) return std::nullopt;
    double utile = 0;
    double primaria = 0;
    const double eta = GenerazioneCened(idZona, a, lavoro, &utile, &primaria);
    // Every need known and nothing to produce: no efficiency, and none missing.
    if (nullaDaProdurre && !(utile > 0)) *nullaDaProdurre = true;
    if (!(primaria > 0)) {
        if (mancante && utile > 0) *mancante = QStringLiteral("energia primaria dell'acqua calda non positiva");
        return std::nullopt;
    }
    return eta;
}

} // namespace

std::optional<double> RendimentoGenerazioneCenedNoto(long idZona, std::optional<metodo::CodiceImpianto> codice,
                                                     const LavoroCalcolato& lavoro, bool* nullaDaProdurre, QString* mancante) {
    return GenerazioneCenedNota(idZona, {codice, std::nullopt}, lavoro, nullaDaProdurre, mancante);
}

std::optional<double> RendimentoGenerazioneCenedNoto(long idZona, const QString& codiceImpianto, const LavoroCalcolato& lavoro,
                                                     bool* nullaDaProdurre, QString* mancante) {
    return GenerazioneCenedNota(idZona, LetturaDaTesto(codiceImpianto), lavoro, nullaDaProdurre, mancante);
}

double RendimentoGenerazioneCened(long idZona, const QString& codiceImpianto, const LavoroCalcolato& lavoro, double* utile,
                                  double* primaria) {
    return GenerazioneCened(idZona, LetturaDaTesto(codiceImpianto), lavoro, utile, primaria);
}

namespace {

// The rows of SommaQhIdealNota: the building's without zones, the zone's, or every row of the
// zones' (ID_ZONA above 0).
std::vector<long> QhIdealZone(long idZona, const LavoroCalcolato& lavoro) {
    if (!LavoroConZone(lavoro)) return {0};
    if (idZona != 0) return {idZona};
    std::vector<long> righe;
    for (auto it = lavoro.righe.upper_bound(0); it != lavoro.righe.end(); ++it) righe.push_back(it->first);
    return righe;
}

} // namespace

std::optional<double> SommaQhIdealNota(long idZona, const LavoroCalcolato& lavoro) {
    // The building's year is every zone's: a zone without monthly rows leaves it unknown.
    if (idZona == 0 && !lavoro.ZoneSenzaMesi().empty()) return std::nullopt;
    return lavoro.Somma(QhIdealZone(idZona, lavoro), risultati::Mensile::QhIdeal);
}

} // namespace bv
