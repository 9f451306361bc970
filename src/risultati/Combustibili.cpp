/*
 * Maps fuel codes 1 to 8 onto a fixed table of names and CO2 factors. From the code it derives
 * units, descriptions and lower heating values, taken from that table, from the library table
 * Lib_Combo_Rendimenti queried by code, or from the computed job. Most lookups first check the
 * code with CombustibileNoto, so a code outside 1 to 8 yields "" or std::nullopt instead of
 * reaching the table. The job-reading EmissioniCO2 fills a DatiEmissioni from the job and hands it
 * to the other EmissioniCO2, which turns each energy from MJ to kWh and weights it by its fuel's
 * factor.
 */
#include "risultati/Combustibili.h"

#include "metodo/CodiceImpianto.h"
#include "metodo/Conversioni.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"

#include <array>
#include <cmath>

namespace bv {

using Codice = metodo::CodiceImpianto;

namespace {

// One table row. The row for code c sits at index c - 1, so the order of kCombustibili fixes which
// code names which fuel.
struct Combustibile {
    const char* nome;
    float fattoreCO2; // kg CO2 per kWh
};

// Codes 1 to 8. The CO2 factors are the program's established values, kg of CO2 per kWh of
// fuel energy; wood counts as neutral.
constexpr std::array<Combustibile, 8> kCombustibili{{
    {"Gasolio", 0.264f},
    {"Olio combustibile", 0.275f},
    {"Metano", 0.203f},
    {"GPL", 0.234f},
    {"Antracite", 0.354f},
    {"Coke", 0.363f},
    {"Legna da ardere", 0.0f},
    {"Energia Elettrica", 0.47f},
}};

// MJ per kWh, as the single-precision figures here are reckoned.
constexpr float kMJkWh = static_cast<float>(metodo::MJperKWh);

// Filter appended to both library queries. Its single placeholder takes the code as text, e.g.
// "3", and picks that fuel's row of the combo list.
const QString kCondizione = QStringLiteral(" WHERE ID_ComboList='TIPO_COMBU' AND Cod=?");

} // namespace

// Bounds the code by the table size, so every code accepted here is a valid index codice - 1 into
// kCombustibili.
bool CombustibileNoto(int codice) {
    return codice >= 1 && codice <= static_cast<int>(kCombustibili.size());
}

std::optional<int> TipoCombNz(const QVariant& valore) { return risultati::CodiceCombustibile(valore); }

QString NomeComb(int codice) {
    if (!CombustibileNoto(codice)) return {};
    return QString::fromUtf8(kCombustibili[static_cast<size_t>(codice - 1)].nome);
}

std::optional<float> FattoreCO2(int codice) {
    if (!CombustibileNoto(codice)) return std::nullopt;
    return kCombustibili[static_cast<size_t>(codice - 1)].fattoreCO2;
}

QString DescrizioneComb(int codice, const QString& descrizioneArchivio) {
    // Code 8 ignores whatever text the archive holds.
    if (codice == CombElettrico) return QStringLiteral("Energia elettrica");
    QString testo = descrizioneArchivio;
    const qsizetype p = testo.indexOf(QStringLiteral("pci"));
    // Cuts only when "pci" starts at index 2 or later. If it is absent (-1) or starts at index 0
    // or 1, the whole text stays. E.g. "Metano pci" cuts to "Metano ", which trims to "Metano".
    if (p >= 2) testo = testo.left(p);
    return testo.trimmed();
}

QString UnitaMisuraComb(std::optional<int> codice) {
    if (!codice || !CombustibileNoto(*codice)) return {};
    if (*codice == CombElettrico) return QStringLiteral("kWh");
    if (*codice == CombMetano) return QStringLiteral("Nm³");
    return QStringLiteral("kg");
}

QString UMComb(int codice, const QString& descrizione) {
    if (!CombustibileNoto(codice)) return {};
    if (codice == CombElettrico) return QStringLiteral("kWh Energia elettrica");
    // E.g. code 3 with "Metano" gives "Nm³ Metano". Electricity returned whole above, so no
    // description is appended to it.
    return UnitaMisuraComb(codice) + QLatin1Char(' ') + descrizione;
}

std::optional<float> PciComb(int codice, const QVariant& dato1Archivio) {
    if (!CombustibileNoto(codice)) return std::nullopt;
    const std::optional<double> pci = metodo::PotereCalorifico(codice, dato1Archivio);
    if (!pci) return std::nullopt;
    return static_cast<float>(*pci);
}

QString DescrComb(int codice, db::Database& libreria) {
    // Electricity's description is fixed, so no query runs.
    if (codice == CombElettrico) return DescrizioneComb(codice, {});
    const QVariant v = db::LeggiValore(
        libreria, db::Istruzione(QStringLiteral("SELECT Descrizione FROM Lib_Combo_Rendimenti") + kCondizione,
                                 {QString::number(codice)}));
    // A missing row or a Null Descrizione becomes "", which stays "" after trimming.
    return DescrizioneComb(codice, v.isNull() ? QString() : v.toString());
}

std::optional<float> PciComb(int codice, db::Database& libreria) {
    if (!CombustibileNoto(codice)) return std::nullopt;
    // Passes a Null value instead of querying the library, leaving code 8's value to
    // metodo::PotereCalorifico.
    if (codice == CombElettrico) return PciComb(codice, QVariant());
    const QVariant v = db::LeggiValore(
        libreria, db::Istruzione(QStringLiteral("SELECT Dato1 FROM Lib_Combo_Rendimenti") + kCondizione,
                                 {QString::number(codice)}));
    return PciComb(codice, v);
}

QString DescrComb(int codice, const risultati::LavoroCalcolato& risultati) {
    if (codice == CombElettrico) return DescrizioneComb(codice, {});
    return DescrizioneComb(codice, risultati.DescrizioneLibreria(codice));
}

// No CombustibileNoto check here: the code is handed straight to
// LavoroCalcolato::PotereCalorifico, and its double is narrowed to float.
std::optional<float> PciComb(int codice, const risultati::LavoroCalcolato& risultati) {
    const std::optional<double> pci = risultati.PotereCalorifico(codice);
    return pci ? std::optional<float>(static_cast<float>(*pci)) : std::nullopt;
}

QString UnitaCombustibileAnnuo(long idZona, const risultati::LavoroCalcolato& risultati) {
    const auto unita = [&risultati](long riga) { return UnitaMisuraComb(risultati.CombustibileRiscaldamento(riga)); };
    const bool perZona = risultati.ImpiantoPerZona();
    // The separate hot-water generator's own; a zone's, or the building's of one plant, its plant row's.
    if (idZona < 0) return unita(idZona);
    // A zone, and the building when one plant serves it, takes the unit of the fuel of its plant
    // row.
    if (idZona > 0 || !perZona) return unita(risultati.RigaImpianto(idZona));
    QString comune;
    // Building with a plant per zone: every zone with a positive id must give the same non-empty
    // unit. One empty unit, or a mix such as "kg" and "Nm³", gives "". No zone at all also leaves
    // "".
    for (const risultati::ZonaLavoro& z : risultati.zone) {
        if (z.id <= 0) continue;
        const QString u = unita(z.id);
        if (u.isEmpty() || (!comune.isEmpty() && u != comune)) return {};
        comune = u;
    }
    return comune;
}

double QuotaZona(const DatiEmissioni& d) {
    const std::optional<Codice>& codice = d.codiceImpianto;
    // Only a zone whose plant code is known and not per-zone is charged its thousandths, e.g. 250
    // gives 0.25. The building, a per-zone plant or an unknown code count whole.
    if (d.idZona != 0 && codice && !metodo::ImpiantoPerZona(*codice)) return d.millesimi / 1000.0;
    return 1.0;
}

namespace {

// The factor of a fuel, electricity weighted by the plant's ETA_SEN; std::nullopt for an
// unknown fuel.
std::optional<double> FattoreEffettivo(std::optional<int> comb, float etaSen) {
    if (!comb) return std::nullopt;
    const std::optional<float> f = FattoreCO2(*comb);
    if (!f) return std::nullopt;
    double fattore = *f;
    // Only electricity is weighted by the plant's ETA_SEN. Every other fuel keeps its table
    // factor.
    if (*comb == CombElettrico) fattore *= metodo::RendimentoSistemaElettrico(etaSen);
    return fattore;
}

} // namespace

std::optional<double> EmissioniCO2(const DatiEmissioni& d) {
    // Each term counts only when its energy is not 0, so an unknown fuel for a service without
    // energy does not void the total. E.g. methane 0.203, share 1, 36000 MJ: 0.203 × 36000 / 3.6 =
    // 2030 kg.
    const double riscaldamento = QuotaZona(d) * d.fabbisognoRiscaldamento;
    double totale = 0;
    if (riscaldamento != 0) {
        const std::optional<double> f = FattoreEffettivo(d.combRiscaldamento, d.etaSen);
        if (!f) return std::nullopt;
        totale += *f * riscaldamento / kMJkWh;
    }
    // Hot water is not scaled by QuotaZona: energiaAcs is already the zone's own.
    if (d.energiaAcs != 0) {
        const std::optional<double> f = FattoreEffettivo(d.combAcs, d.etaSen);
        if (!f) return std::nullopt;
        totale += *f * d.energiaAcs / kMJkWh;
    }
    return totale;
}

EmissioniZona EmissioniCO2(long idZona, int tipoGeneratore, float millesimi, double fabbisognoRiscaldamento,
                           double energiaAcs, const risultati::LavoroCalcolato& risultati) {
    DatiEmissioni d;
    const Codice codice = risultati.Codice(idZona);
    d.codiceImpianto = codice;
    d.idZona = idZona;
    d.millesimi = millesimi;
    d.fabbisognoRiscaldamento = fabbisognoRiscaldamento;
    d.energiaAcs = energiaAcs;
    // The plant row follows from the zone and its plant code. Its ETA_SEN drives the electric
    // weighting.
    const long riga = metodo::RigaImpianto(idZona, codice);
    const risultati::RigaRendimenti* impianto = risultati.Rendimenti(riga);
    // A missing plant row or an empty ETA_SEN gives 0.
    d.etaSen = static_cast<float>(impianto ? impianto->ETA_SEN.value_or(0) : 0.0);
    d.combRiscaldamento = risultati.CombustibileGeneratore(tipoGeneratore, riga);

    // The hot water's fuel: the heating generator's when it also makes the hot water, else the
    // computed job's (the separate central generator's, or the water heater's).
    d.combAcs = metodo::AcsDalGeneratore(codice) ? d.combRiscaldamento : risultati.CombustibileAcs(idZona);
    // The fuels are returned even when kgCO2 is std::nullopt, so the caller can tell which one is
    // unknown.
    return EmissioniZona{EmissioniCO2(d), d.combRiscaldamento, d.combAcs};
}

} // namespace bv
