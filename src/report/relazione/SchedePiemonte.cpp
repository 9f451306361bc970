/*
 * Turns a DatiSchedaPiem record into the lines of Piedmont certificate sheets 2 to 6. It also
 * supplies the template name for each kind of line and the plant-efficiency limits those sheets
 * print. A normaL of 7 selects the second wording of each paired label, adds some rows and
 * reorders a few; any other value keeps the first wording. Ratios and products of inputs that are
 * missing or not finite stay not known. A ratio whose divisor is not positive prints "-", and a
 * blank text prints as not available.
 */
#include "report/relazione/SchedePiemonte.h"

#include "metodo/LimitiGeneratore.h"
#include "platform/num/Figure.h"
#include "platform/num/Formato.h"
#include "risultati/EnergiaZona.h"

#include <cmath>

namespace bv {

namespace {

// Computed once at start-up; every not-available cell in these sheets shows this same text.
const QString SchedaPiemNd = NonDisponibile();

// Present and finite; NaN and infinities count as missing.
bool NotoSchedaPiem(const std::optional<double>& v) { return v && std::isfinite(*v); }

// formato is a number pattern such as "0.000" for three decimals or "0.00" for two.
QString FormatoSchedaPiem(const std::optional<double>& v, const QString& formato) {
    return FormattaNd(v, formato);
}
// A figure of a kind the documents print (an index, an efficiency, an energy, a surface, a
// volume, their limits): with the kind's decimals, as every document prints it.
QString FiguraSchedaPiem(const std::optional<double>& v, Figura f) { return FormattaFigura(f, v); }

// A text the job does not hold (Null or blank) is not available, as a missing number is.
QString TestoSchedaPiem(const QString& t) { return t.trimmed().isEmpty() ? SchedaPiemNd : t; }

// a / b: missing when either is; "-" (no value, but known) when the divisor is not positive.
struct RapportoSchedaPiem {
    std::optional<double> valore;
    bool trattino = false;
};
// 120 over 400 gives 0.3; 120 over 0 or -5 gives the "-" marker; 120 over a missing value gives a
// plain not-known result.
RapportoSchedaPiem DividiSchedaPiem(const std::optional<double>& a, const std::optional<double>& b) {
    if (!NotoSchedaPiem(a) || !NotoSchedaPiem(b)) return {};
    if (*b <= 0) return {std::nullopt, true};
    return {*a / *b, false};
}
QString FormatoRapportoSchedaPiem(const RapportoSchedaPiem& r, const QString& formato) {
    // The "-" marker wins over formatting, so a non-positive divisor never prints as "n.d.".
    return r.trattino ? QStringLiteral("-") : FormatoSchedaPiem(r.valore, formato);
}
QString FiguraRapportoSchedaPiem(const RapportoSchedaPiem& r, Figura f) {
    return r.trattino ? QStringLiteral("-") : FiguraSchedaPiem(r.valore, f);
}

// Scales a known value, as by 100 to make a percentage; a missing or non-finite value stays
// missing.
std::optional<double> PerSchedaPiem(const std::optional<double>& v, double k) {
    return NotoSchedaPiem(v) ? std::optional<double>(*v * k) : std::nullopt;
}

} // namespace

// FineSezione has no line template and gets an empty name.
QString ModelloRigaSchedaPiem(TipoRigaSchedaPiem tipo) {
    switch (tipo) {
    case TipoRigaSchedaPiem::Intestazione: return QStringLiteral("O01_Scheda");
    case TipoRigaSchedaPiem::Valore: return QStringLiteral("O10_ValS");
    case TipoRigaSchedaPiem::Testo: return QStringLiteral("O20_ValM");
    case TipoRigaSchedaPiem::FineSezione: break;
    }
    return {};
}

// A public building gets a limit from power alone; any other building also needs a generator code.
// Code 2 is passed to the regional rule as a flag.
std::optional<double> LimiteRendimentoPiem09(std::optional<double> potenza, std::optional<int> generatore, bool pubblico) {
    // log10 of a power that is missing or not positive has no value: no limit, never a guess.
    if (!NotoSchedaPiem(potenza) || *potenza <= 0) return std::nullopt;
    if (!pubblico && !generatore) return std::nullopt;
    return metodo::LimiteRendimentoGlobaleRegionale(*potenza, pubblico, generatore == 2);
}

// A row limit that is not finite is dropped before the base limit is looked up, and the fixed
// raise is added only when a base limit exists.
std::optional<double> LimiteRendimentoPiem07(std::optional<double> limite, std::optional<double> potenza) {
    if (!NotoSchedaPiem(potenza)) return std::nullopt;
    const std::optional<double> base = metodo::LimiteRendimentoGlobaleRiga(potenza, NotoSchedaPiem(limite) ? limite : std::nullopt);
    if (!base) return std::nullopt;
    return *base + metodo::RialzoRendimentoGlobaleDLgs311;
}

std::vector<RigaSchedaPiem> RigheSchedePiem(const DatiSchedaPiem& d) {
    // normaL 7 switches each scegli pair to its second text and enables the rows guarded by nove.
    const bool nove = d.normaL == 7;
    std::vector<RigaSchedaPiem> r;
    const auto intestazione = [&](const QString& t) { r.push_back({TipoRigaSchedaPiem::Intestazione, t, {}, {}}); };
    const auto valore = [&](const QString& t, const QString& v, const QString& u = QString()) {
        r.push_back({TipoRigaSchedaPiem::Valore, t, v, u});
    };
    const auto testo = [&](const QString& t, const QString& v) { r.push_back({TipoRigaSchedaPiem::Testo, t, v, {}}); };
    const auto fine = [&] { r.push_back({TipoRigaSchedaPiem::FineSezione, {}, {}, {}}); };
    const auto scegli = [&](const char* piem, const char* piem10) { return QString::fromUtf8(nove ? piem10 : piem); };

    const QString u = d.perVolume ? QStringLiteral("m³") : QStringLiteral("m²");
    const QString kwh = QStringLiteral("kWh/") + u;

    // Sheet 2.
    if (d.idZona != 0) intestazione(QStringLiteral("ZONA: ") + d.descrizioneZona);
    intestazione(QStringLiteral("Scheda 2. Dati tecnici generali"));
    valore(QStringLiteral("Destinazione d’uso"), TestoSchedaPiem(d.categoria));
    valore(QStringLiteral("Anno costruzione"), TestoSchedaPiem(d.annoCostruzione));
    testo(QStringLiteral("Tipologia edificio"), TestoSchedaPiem(d.tipologia));
    const auto volume = [&] { valore(QStringLiteral("Volume lordo riscaldato (V)"), FiguraSchedaPiem(d.volume, Figura::Volume), QStringLiteral("m³")); };
    const auto superficieUtile = [&] {
        valore(QStringLiteral("Superficie utile (SU)"), FiguraSchedaPiem(d.superficieUtile, Figura::Superficie), QStringLiteral("m²"));
    };
    // With normaL 7 the useful area comes before the volume; otherwise it comes after the two
    // transmittances.
    if (nove) superficieUtile();
    volume();
    valore(QStringLiteral("Superficie disperdente totale (S)"), FiguraSchedaPiem(d.superficieDisperdente, Figura::Superficie),
           QStringLiteral("m²"));
    valore(QStringLiteral("Trasmittanza media superfici opache verticali"), FormatoSchedaPiem(d.umOpache, QStringLiteral("0.000")),
           QStringLiteral("W/m²K"));
    valore(QStringLiteral("Trasmittanza media superfici trasparenti"), FormatoSchedaPiem(d.umFinestre, QStringLiteral("0.000")),
           QStringLiteral("W/m²K"));
    if (!nove) superficieUtile();
    if (nove) valore(QStringLiteral("Gradi giorno"), FormatoSchedaPiem(d.gradiGiorno, QString()));
    fine();

    // Sheet 3.
    intestazione(QStringLiteral("Scheda 3. Indici di fabbisogno"));
    std::optional<double> q = d.ep;
    // For a normaL other than 5 and 7 with per-volume indices, the index is multiplied by net
    // floor area over volume: 30 with 100 m² and 300 m³ gives 10. A missing index, area or volume,
    // or a volume not above 0, leaves it not known.
    if (!nove && d.normaL != 5 && d.perVolume) {
        // The 2007 sheets give the index per m² of the net floor area.
        const RapportoSchedaPiem k = DividiSchedaPiem(d.superficieNettaZona, d.volumeZona);
        q = NotoSchedaPiem(q) && k.valore ? std::optional<double>(*q * *k.valore) : std::nullopt;
    }
    valore(scegli("Domanda di energia riscaldamento per unità di sup/vol (Qh)",
                  "Fabbisogno di energia termica utile ideale (Qh,nd) per unità di sup/vol"),
           FiguraSchedaPiem(q, Figura::Indice), kwh);
    // Rows printed as "Non attivo" always show that text, with no value read.
    if (!nove) valore(QStringLiteral("Fabbisogno energetico primario per il condizionamento estivo"), QStringLiteral("Non attivo"));
    // Used twice, for the real site and for the Turin site, printing the same hot-water need and
    // renewable share both times.
    const auto acs = [&] {
        valore(scegli("Domanda energia per acqua calda sanitaria (Qh,w)",
                      "Fabbisogno di energia termica utile per acqua calda sanitaria"),
               FiguraSchedaPiem(KWhDaMJ(d.qhIdeale), Figura::Energia), QStringLiteral("kWh anno"));
        valore(scegli("Energia termica per acqua calda sanitaria da fonti rinnovabili",
                      "Fabbisogno di energia termica utile per acqua calda sanitaria soddisfatto da fonti rinnovabili"),
               FiguraSchedaPiem(KWhDaMJ(d.acsRinnovabile), Figura::Energia), QStringLiteral("kWh anno"));
    };
    acs();
    // Efficiency is the ideal need × 100 over primary energy: 3000 and 4000 give 75%.
    valore(QStringLiteral("Rendimento medio globale stagionale per acqua calda sanitaria (ETAg acs)"),
           FiguraRapportoSchedaPiem(DividiSchedaPiem(PerSchedaPiem(d.qhIdeale, 100), d.primariaRisc), Figura::Rendimento),
           QStringLiteral("%"));
    if (nove)
        valore(QStringLiteral("Fabbisogno di energia termica utile per la climatizzazione estiva (Qc,nd) per unità di sup/vol"),
               FiguraSchedaPiem(d.epEstivo, Figura::Indice), kwh);
    valore(QStringLiteral("Indice prestazione energetica per illuminazione"), QStringLiteral("Non attivo"));
    fine();

    // Sheet 4.
    intestazione(QStringLiteral("Scheda 4. Classe energetica"));
    intestazione(QStringLiteral("-      4.1 Localizzazione reale dell'edificio"));
    valore(QStringLiteral("Rendimento di generazione"), FiguraSchedaPiem(d.etaGenerazione, Figura::Rendimento), QStringLiteral("%"));
    valore(QStringLiteral("Rendimento di regolazione"), FiguraSchedaPiem(d.etaRegolazione, Figura::Rendimento), QStringLiteral("%"));
    valore(QStringLiteral("Rendimento di emissione"), FiguraSchedaPiem(d.etaEmissione, Figura::Rendimento), QStringLiteral("%"));
    valore(QStringLiteral("Rendimento di distribuzione"), FiguraSchedaPiem(d.etaDistribuzione, Figura::Rendimento), QStringLiteral("%"));
    valore(QStringLiteral("Rendimento medio globale impianto termico (ETAg)"), FiguraSchedaPiem(d.etaGlobale, Figura::Rendimento),
           QStringLiteral("%"));
    valore(scegli("Indice prestazione energetica condizionamento estivo", "Indice prestazione energetica per la climatizzazione estiva"),
           QStringLiteral("Non attivo"));
    valore(QStringLiteral("Indice prestazione energetica per illuminazione"), QStringLiteral("Non attivo"));
    fine();
    intestazione(QStringLiteral("-      4.2 Localizzazione teorica dell'edificio a Torino"));
    valore(scegli("Domanda di energia per il riscaldamento (Qh To)",
                  "Fabbisogno di energia termica utile ideale (Qh,nd) per unità di sup/vol"),
           FiguraSchedaPiem(d.indiceQhTorino, Figura::Indice), kwh);
    if (nove)
        valore(QStringLiteral("Indice di prestazione energetica per il riscaldamento invernale (EPi to)"),
               FiguraSchedaPiem(d.epiTorino, Figura::Indice), kwh);
    acs();
    // The same ratio as the real-site row, with the Turin primary energy as divisor.
    valore(QStringLiteral("Rendimento medio globale stagionale per acqua calda sanitaria (ETAg acs To)"),
           FiguraRapportoSchedaPiem(DividiSchedaPiem(PerSchedaPiem(d.qhIdeale, 100), d.qwTorino), Figura::Rendimento),
           QStringLiteral("%"));
    fine();

    // Sheet 5.
    intestazione(QStringLiteral("Scheda 5. Emissioni gas serra"));
    // Emissions per m³ of the zone: 6000 kg over 300 m³ gives 20.00, and a volume not above 0
    // prints "-".
    valore(QStringLiteral("Emissioni gas serra"),
           FormatoRapportoSchedaPiem(DividiSchedaPiem(d.emissioniCO2, d.volumeZona), QStringLiteral("0.00")),
           QStringLiteral("kg/m³ anno"));
    // Emissions divided by 100000: 25000 gives 0.25.
    valore(QStringLiteral("Superficie di bosco equivalente"),
           FormatoSchedaPiem(PerSchedaPiem(d.emissioniCO2, 1 / 100000.0), QStringLiteral("0.00")), QStringLiteral("ha/anno"));
    fine();

    // Sheet 6.
    intestazione(QStringLiteral("Scheda 6. Altre informazioni"));
    intestazione(QStringLiteral("-      6.2. energetiche"));
    // A class text that is absent prints the not-available text.
    valore(scegli("Classe energetica globale naz. edificio", "Classe energetica globale nazionale edificio"),
           d.classeNazionale.value_or(SchedaPiemNd));
    valore(scegli("Prestazione energetica raggiungibile", "Indice di prestazione energetica raggiungibile"),
           FiguraSchedaPiem(d.prestazioneRaggiungibile, Figura::Indice), kwh);
    // (Rounding to "0.0#" and showing with "0.00" is rounding once to two decimals.)
    valore(QStringLiteral("Indice prestazione energetica riscaldamento invernale naz. (EPi naz)"),
           FiguraSchedaPiem(d.epNazionale, Figura::Indice), kwh);
    valore(scegli("Limite normativo naz. per il ricadamento", "Limite normativo nazionale per il riscaldamento"),
           FiguraSchedaPiem(d.limiteNazionale, Figura::LimiteIndice), kwh);
    valore(scegli("Qualità involucro raffrescamento", "Qualità termica estiva edificio (punto 6.1 del D.M. 26 giugno 2009)"),
           d.classeEstiva.value_or(SchedaPiemNd));
    // normaL 7 prints the regional limit, from power, generator and public flag; other values
    // print the national limit plus the fixed raise.
    if (nove)
        valore(QStringLiteral("Limite normativo regionale impianto termico (D.G.R. 46-11968)"),
               FiguraSchedaPiem(LimiteRendimentoPiem09(d.potenzaImpianto, d.generatore, d.edificioPubblico), Figura::LimiteRendimento));
    else
        valore(QStringLiteral("Limite normativo naz. impianto termico"),
               FiguraSchedaPiem(LimiteRendimentoPiem07(d.etaGlobaleLimite, d.potenzaImpianto), Figura::LimiteRendimento));
    // Without a heat pump both COP rows print "-", even when values are present.
    valore(scegli("Valore di prestazione della pompa calore (se installata)",
                  "Coefficiente di prestazione della pompa calore (se installata)"),
           d.pompaDiCalore ? FormatoSchedaPiem(d.cop, QStringLiteral("0.00")) : QStringLiteral("-"));
    valore(QStringLiteral("Limite normativo per prestazione energetica della pompa calore (se installata)"),
           d.pompaDiCalore ? FormatoSchedaPiem(d.limiteCop, QStringLiteral("0.00")) : QStringLiteral("-"));
    fine();
    intestazione(QStringLiteral("-      6.3. generali"));
    // Blank reason and method texts print as not available.
    testo(QStringLiteral("Motivazione rilascio"), TestoSchedaPiem(d.motivo));
    testo(QStringLiteral("Metodologia di calcolo adottata"), TestoSchedaPiem(d.metodologia));
    // Who wrote the sheets: the program; its producer and a conformity certificate are not
    // data this program holds, so they are said to be not available rather than made up.
    testo(QStringLiteral("Software utilizzato"), TestoSchedaPiem(d.programma));
    // These two rows always print the not-available text, whatever the record holds.
    testo(QStringLiteral("Produttore del software"), SchedaPiemNd);
    testo(QStringLiteral("Certificato di conformità del software alla UNI/TS 11300 (numero e data)"), SchedaPiemNd);
    fine();
    return r;
}

} // namespace bv
