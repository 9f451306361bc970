#include "calc/forms/TabelleRisultati.h"

#include "calc/Calcolo.h"
#include "calc/ScritturaRisultati.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/num/Formato.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace bv::calc {

QString CifraRisultato::Testo(const std::optional<double>& valore) const {
    if (figura) return FormattaFigura(*figura, valore);
    return FormattaNd(valore, decimali > 0 ? QStringLiteral("0.") + QString(decimali, QLatin1Char('0')) : QStringLiteral("0"));
}

const std::vector<ColonnaMensile>& ColonneMensili() {
    using R = RigheColonna;
    using M = risultati::Mensile;
    using T = TermineBilancio;
    static const std::vector<ColonnaMensile> c{
        {M::GIORNO, "Giorni risc. (d)", ConDecimali(0), true},
        {M::TEMPERATURA, "θe (°C)", ConDecimali(1), false},
        {T::qTr, "Trasm. risc. (MJ)", DiTipo(Figura::Energia), true, R::Bilancio},
        {T::qVe, "Ventil. risc. (MJ)", DiTipo(Figura::Energia), true, R::Bilancio},
        {M::QL, "Disp. Qht (MJ)", DiTipo(Figura::Energia), true},
        {T::qInt, "Apporti int. risc. (MJ)", DiTipo(Figura::Energia), true, R::Bilancio},
        {T::qSol, "Apporti sol. risc. (MJ)", DiTipo(Figura::Energia), true, R::Bilancio},
        {T::qGn, "Apporti Qgn (MJ)", DiTipo(Figura::Energia), true, R::Bilancio},
        {T::gamma, "γ risc. (-)", ConDecimali(4), false, R::Zone},
        {T::eta, "η risc. (-)", ConDecimali(4), false, R::Zone},
        {M::QH, "Fabb. risc. (MJ)", DiTipo(Figura::Energia), true},
        {M::eGiorno, "Giorni raffr. (d)", ConDecimali(0), true},
        {M::eQi, "Apporti int. est. (MJ)", DiTipo(Figura::Energia), true},
        {M::eQse, "Apporti sol. est. (MJ)", DiTipo(Figura::Energia), true},
        {M::eGLR, "γ est. (-)", ConDecimali(2), false, R::Zone},
        {M::eETA_UTI, "η est. (-)", ConDecimali(2), false, R::Zone},
        {M::eQh, "Fabb. raffr. (MJ)", DiTipo(Figura::Energia), true},
        {M::QhIdeal, "Fabb. ACS (MJ)", DiTipo(Figura::Energia), true},
        {M::Qhsan, "ACS al gen. (MJ)", DiTipo(Figura::Energia), true},
        {M::ETA_PRO, "η prod. ACS (%)", DiTipo(Figura::Rendimento), false},
    };
    return c;
}

const std::vector<VoceAnnua>& VociAnnue() {
    using A = risultati::Annuo;
    static const std::vector<VoceAnnua> v{
        {A::QHSTOT_CCR, "Fabbisogno di riscaldamento (MJ)", DiTipo(Figura::Energia)},
        {A::QPSTOT_CCR, "Calore prodotto dal generatore (MJ)", DiTipo(Figura::Energia)},
        {A::QSTOT_CCR, "Energia primaria per il riscaldamento (MJ)", DiTipo(Figura::Energia)},
        {A::ETAGS_CCR, "Rendimento globale medio stagionale (%)", DiTipo(Figura::Rendimento)},
        {A::ETAGS_LIMITE, "Rendimento globale limite (%)", DiTipo(Figura::LimiteRendimento)},
        {A::ETAPS_CCR, "Rendimento di produzione (%)", DiTipo(Figura::Rendimento)},
        {A::ETAC_MED_CCR, "Rendimento di regolazione (%)", DiTipo(Figura::Rendimento)},
        {A::FEN_CALCOLATO_CCR, "FEN (kJ/m³GG)", ConDecimali(2)},
        {A::CombAnno_CCR, "Combustibile annuo", ConDecimali(1)},
        {A::EleAnno_CCR, "Energia elettrica degli ausiliari (kWh)", DiTipo(Figura::Energia)},
    };
    return v;
}

std::optional<double> RisultatiRiga::Anno(std::size_t colonna) const {
    if (colonna >= mesi.size() || !ColonneMensili()[colonna].somma) return std::nullopt;
    double s = 0;
    for (const std::optional<double>& v : mesi[colonna]) {
        if (!v) return std::nullopt;
        s += *v;
    }
    return s;
}

QString NomeMese(int mese) {
    static const char* const nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    return mese >= 1 && mese <= 12 ? QString::fromLatin1(nomi[mese - 1]) : QString();
}

RisultatiRiga LeggiRigaRisultati(const risultati::LavoroCalcolato& calcolato, long idZona, const QString& titolo) {
    RisultatiRiga r;
    r.idZona = idZona;
    r.titolo = titolo;
    const std::vector<ColonnaMensile>& colonne = ColonneMensili();
    r.mesi.resize(colonne.size());
    const risultati::RigaCalcolata* riga = calcolato.Riga(idZona);
    if (riga)
        for (std::size_t c = 0; c < colonne.size(); ++c)
            if (const std::optional<risultati::Mensile> m = colonne[c].Salvata()) {
                const risultati::Mesi valori = riga->Colonna(*m);
                std::copy(valori.begin(), valori.end(), r.mesi[c].begin());
            }

    const std::vector<VoceAnnua>& voci = VociAnnue();
    r.anno.resize(voci.size());
    if (const risultati::RigaRendimenti* impianto = calcolato.Rendimenti(idZona))
        for (std::size_t v = 0; v < voci.size(); ++v) r.anno[v] = impianto->Anno(voci[v].colonna);
    return r;
}

std::vector<RigaElenco> ElencoRisultati(const risultati::LavoroCalcolato& calcolato) {
    std::vector<RigaElenco> righe;
    righe.push_back({0, QStringLiteral("Edificio")});
    // The zones by number (a zone never numbered first), then by id.
    std::vector<const risultati::ZonaLavoro*> zone;
    for (const risultati::ZonaLavoro& z : calcolato.zone)
        if (z.id > 0) zone.push_back(&z);
    std::stable_sort(zone.begin(), zone.end(), [](const risultati::ZonaLavoro* a, const risultati::ZonaLavoro* b) {
        const std::optional<double> na = db::NumeroNoto(a->numero), nb = db::NumeroNoto(b->numero);
        if (na.has_value() != nb.has_value()) return !na.has_value();
        return na && *na != *nb ? *na < *nb : a->id < b->id;
    });
    for (const risultati::ZonaLavoro* z : zone) righe.push_back({z->id, ZonaCalcolo{z->id, db::InteroNoto(z->numero), z->descrizione}.Titolo()});
    if (const risultati::RigaCalcolata* separato = calcolato.Riga(-1); separato && !separato->mesi.empty())
        righe.push_back({-1, QStringLiteral("Generatore separato di acqua calda sanitaria")});
    return righe;
}

namespace {

// A stored figure against the one computed now: the same within the digits a double keeps
// through the database, none where the job holds none.
bool Uguale(const std::optional<double>& salvato, double calcolato) {
    return salvato && std::abs(*salvato - calcolato) <= 1e-6 * std::max({1.0, std::abs(*salvato), std::abs(calcolato)});
}

// The figures of one row as the recalculation would write them now (the writer's own values),
// and the terms of the winter balance computed and not stored.
struct RigaRicalcolata {
    RigaScritta scritta;
    const impianto::RisultatoRendimenti* rendimenti = nullptr;  // 0 and the zones
    // The building's sums of the zones' winter terms.
    bilancio::Mesi qTr{}, qVe{}, qInt{}, qSol{};

    // A term of the balance in month m; none where the row has no such figure (a ratio where
    // there are no losses, a row without a balance).
    std::optional<double> Termine(TermineBilancio t, std::size_t m) const {
        const bilancio::RisultatoZona* b = scritta.bilancio;
        if (!b) return std::nullopt;
        const bool somma = b->idZona == 0;
        switch (t) {
        case TermineBilancio::qTr: return somma ? qTr[m] : b->qTr[m];
        case TermineBilancio::qVe: return somma ? qVe[m] : b->qVe[m];
        case TermineBilancio::qInt: return somma ? qInt[m] : b->qInt[m];
        case TermineBilancio::qSol: return somma ? qSol[m] : b->qSol[m];
        case TermineBilancio::qGn: return somma ? qInt[m] + qSol[m] : b->qInt[m] + b->qSol[m];
        case TermineBilancio::gamma:
        case TermineBilancio::eta: {
            if (somma || !(b->giorni[m] > 0 && b->ql[m] > 0)) return std::nullopt;
            return t == TermineBilancio::gamma ? b->glr[m] : b->etaUti[m];
        }
        }
        return std::nullopt;
    }
};

QString NonCorrenti(const QString& motivo = {}) {
    QString t = QStringLiteral("I risultati salvati non corrispondono più ai dati del lavoro, modificati dopo l'ultimo calcolo: "
                               "premere \"Calcola\" per aggiornarli. Sono mostrati i valori dell'ultimo calcolo, senza "
                               "le dispersioni, gli apporti, γ e η del bilancio invernale.");
    if (!motivo.isEmpty()) t += QStringLiteral("\nCon i dati attuali il calcolo non è possibile: ") + motivo;
    return t;
}

} // namespace

struct CalcoloRisultati::Righe {
    CalcoloLavoro calcolo;
    std::map<long, RigaRicalcolata> righe;  // the figures of every row the recalculation writes
};

CalcoloRisultati::CalcoloRisultati(CalcoloLavoro calcolo) : m_dati(std::make_unique<Righe>()) {
    m_dati->calcolo = std::move(calcolo);
    const CalcoloLavoro& c = m_dati->calcolo;
    if (!c.erroreLettura.isEmpty()) {
        m_avviso = QStringLiteral("Lettura dei dati del lavoro non riuscita: ") + c.erroreLettura;
        return;
    }
    if (!c.rifiuti.isEmpty()) {
        m_avviso = NonCorrenti(c.rifiuti.front());
        return;
    }
    std::map<long, RigaRicalcolata>& calcolate = m_dati->righe;
    calcolate[0].scritta.bilancio = &c.bilancio.edificio;
    for (const bilancio::RisultatoZona& z : c.bilancio.zone) {
        calcolate[z.idZona].scritta.bilancio = &z;
        RigaRicalcolata& edificio = calcolate[0];
        for (std::size_t m = 0; m < 12; ++m) {
            edificio.qTr[m] += z.qTr[m];
            edificio.qVe[m] += z.qVe[m];
            edificio.qInt[m] += z.qInt[m];
            edificio.qSol[m] += z.qSol[m];
        }
    }
    for (const impianto::RigaMensileAcs& a : c.impianti.mesi) calcolate[a.idZona].scritta.acs = &a;
    for (const impianto::RisultatoRendimenti& r : c.impianti.rendimenti) calcolate[r.idZona].rendimenti = &r;
    for (auto& [id, riga] : calcolate) {
        riga.scritta.idZona = id;
        riga.scritta.separato = &c.impianti.separato;
    }
}

CalcoloRisultati::CalcoloRisultati(db::Database& lavoro, db::Database& libreria) : CalcoloRisultati(CalcolaLavoro(lavoro, libreria)) {}

CalcoloRisultati::~CalcoloRisultati() = default;

std::size_t CalcoloRisultati::RigheBilancio() const { return m_avviso.isEmpty() ? m_dati->calcolo.bilancio.zone.size() + 1 : 0; }

bool CalcoloRisultati::Uguali(const RisultatiRiga& r) const {
    if (!m_avviso.isEmpty()) return false;
    const auto it = m_dati->righe.find(r.idZona);
    if (it == m_dati->righe.end()) return false;
    const RigaRicalcolata& c = it->second;
    const std::vector<ColonnaMensile>& colonne = ColonneMensili();
    for (std::size_t k = 0; k < colonne.size(); ++k) {
        const std::optional<risultati::Mensile> salvata = colonne[k].Salvata();
        if (!salvata || !colonne[k].Esiste(r.idZona)) continue;
        for (std::size_t m = 0; m < 12; ++m)
            if (const std::optional<double> v = c.scritta.Valore(*salvata, m); v && !Uguale(r.mesi[k][m], *v)) return false;
    }
    if (c.rendimenti) {
        const std::vector<VoceAnnua>& voci = VociAnnue();
        for (std::size_t v = 0; v < voci.size(); ++v)
            if (!Uguale(r.anno[v], ValoreScritto(voci[v].colonna, *c.rendimenti))) return false;
    }
    return true;
}

void CalcoloRisultati::Aggiungi(RisultatiRiga& r) const {
    const RigaRicalcolata& c = m_dati->righe.at(r.idZona);
    const std::vector<ColonnaMensile>& colonne = ColonneMensili();
    for (std::size_t k = 0; k < colonne.size(); ++k) {
        const auto* termine = std::get_if<TermineBilancio>(&colonne[k].fonte);
        if (!termine || !colonne[k].Esiste(r.idZona)) continue;
        for (std::size_t m = 0; m < 12; ++m) r.mesi[k][m] = c.Termine(*termine, m);
    }
    r.bilancioCorrente = true;
}

QString CalcoloRisultati::Confronta(const RisultatiRiga& riga) const {
    if (!m_avviso.isEmpty()) return m_avviso;
    return Uguali(riga) ? QString() : NonCorrenti();
}

QString CalcoloRisultati::Completa(RisultatiRiga& riga) const {
    QString nota = Confronta(riga);
    if (nota.isEmpty()) Aggiungi(riga);
    return nota;
}

QString CalcoloRisultati::ConfrontaElenco(const std::vector<RigaElenco>& righe) const {
    if (!m_avviso.isEmpty()) return m_avviso;
    // The rows shown are those computed.
    std::size_t conBilancio = 0;
    for (const RigaElenco& r : righe) conBilancio += r.idZona >= 0 ? 1 : 0;
    return conBilancio == RigheBilancio() ? QString() : NonCorrenti();
}

} // namespace bv::calc
