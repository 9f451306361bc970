#include "calc/forms/TabelleRisultati.h"

#include "calc/Calcolo.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/num/Formato.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace bv::calc {

QString CifraRisultato::Testo(const std::optional<double>& valore) const {
    if (figura) return FormattaFigura(*figura, valore);
    return FormattaNd(valore, decimali > 0 ? QStringLiteral("0.") + QString(decimali, QLatin1Char('0')) : QStringLiteral("0"));
}

const std::vector<ColonnaMensile>& ColonneMensili() {
    using R = RigheColonna;
    static const std::vector<ColonnaMensile> c{
        {"GIORNO", "Giorni risc. (d)", ConDecimali(0), true},
        {"TEMPERATURA", "θe (°C)", ConDecimali(1), false},
        {"qTr", "Trasm. risc. (MJ)", DiTipo(Figura::Energia), true, R::Bilancio, true},
        {"qVe", "Ventil. risc. (MJ)", DiTipo(Figura::Energia), true, R::Bilancio, true},
        {"QL", "Disp. Qht (MJ)", DiTipo(Figura::Energia), true},
        {"qInt", "Apporti int. risc. (MJ)", DiTipo(Figura::Energia), true, R::Bilancio, true},
        {"qSol", "Apporti sol. risc. (MJ)", DiTipo(Figura::Energia), true, R::Bilancio, true},
        {"qGn", "Apporti Qgn (MJ)", DiTipo(Figura::Energia), true, R::Bilancio, true},
        {"gamma", "γ risc. (-)", ConDecimali(4), false, R::Zone, true},
        {"eta", "η risc. (-)", ConDecimali(4), false, R::Zone, true},
        {"QH", "Fabb. risc. (MJ)", DiTipo(Figura::Energia), true},
        {"eGiorno", "Giorni raffr. (d)", ConDecimali(0), true},
        {"eQi", "Apporti int. est. (MJ)", DiTipo(Figura::Energia), true},
        {"eQse", "Apporti sol. est. (MJ)", DiTipo(Figura::Energia), true},
        {"eGLR", "γ est. (-)", ConDecimali(2), false, R::Zone},
        {"eETA_UTI", "η est. (-)", ConDecimali(2), false, R::Zone},
        {"eQh", "Fabb. raffr. (MJ)", DiTipo(Figura::Energia), true},
        {"QhIdeal", "Fabb. ACS (MJ)", DiTipo(Figura::Energia), true},
        {"Qhsan", "ACS al gen. (MJ)", DiTipo(Figura::Energia), true},
        {"ETA_PRO", "η prod. ACS (%)", DiTipo(Figura::Rendimento), false},
    };
    return c;
}

const std::vector<VoceAnnua>& VociAnnue() {
    static const std::vector<VoceAnnua> v{
        {"QHSTOT_CCR", "Fabbisogno di riscaldamento (MJ)", DiTipo(Figura::Energia)},
        {"QPSTOT_CCR", "Calore prodotto dal generatore (MJ)", DiTipo(Figura::Energia)},
        {"QSTOT_CCR", "Energia primaria per il riscaldamento (MJ)", DiTipo(Figura::Energia)},
        {"ETAGS_CCR", "Rendimento globale medio stagionale (%)", DiTipo(Figura::Rendimento)},
        {"ETAGS_LIMITE", "Rendimento globale limite (%)", DiTipo(Figura::LimiteRendimento)},
        {"ETAPS_CCR", "Rendimento di produzione (%)", DiTipo(Figura::Rendimento)},
        {"ETAC_MED_CCR", "Rendimento di regolazione (%)", DiTipo(Figura::Rendimento)},
        {"FEN_CALCOLATO_CCR", "FEN (kJ/m³GG)", ConDecimali(2)},
        {"CombAnno_CCR", "Combustibile annuo", ConDecimali(1)},
        {"EleAnno_CCR", "Energia elettrica degli ausiliari (kWh)", DiTipo(Figura::Energia)},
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

namespace {

// The monthly column of the computed job a column of the window shows (by its stored name).
std::optional<risultati::Mensile> ColonnaCalcolata(const char* campo) {
    for (std::size_t c = 0; c < risultati::ColonneMensili; ++c) {
        const auto m = static_cast<risultati::Mensile>(c);
        if (std::strcmp(risultati::NomeMensile(m), campo) == 0) return m;
    }
    return std::nullopt;
}

} // namespace

RisultatiRiga LeggiRigaRisultati(const risultati::LavoroCalcolato& calcolato, long idZona, const QString& titolo) {
    RisultatiRiga r;
    r.idZona = idZona;
    r.titolo = titolo;
    const std::vector<ColonnaMensile>& colonne = ColonneMensili();
    r.mesi.resize(colonne.size());
    const risultati::RigaCalcolata* riga = calcolato.Riga(idZona);
    if (riga)
        for (std::size_t c = 0; c < colonne.size(); ++c)
            if (!colonne[c].calcolata)
                if (const std::optional<risultati::Mensile> m = ColonnaCalcolata(colonne[c].campo)) {
                    const risultati::Mesi valori = riga->Colonna(*m);
                    std::copy(valori.begin(), valori.end(), r.mesi[c].begin());
                }

    const std::vector<VoceAnnua>& voci = VociAnnue();
    r.anno.resize(voci.size());
    if (const risultati::RigaRendimenti* impianto = calcolato.Rendimenti(idZona))
        for (std::size_t v = 0; v < voci.size(); ++v) r.anno[v] = db::NumeroNoto(impianto->Valore(QString::fromLatin1(voci[v].campo)));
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

// The figures of one row as the recalculation would write them now, by column name.
struct RigaCalcolata {
    const bilancio::RisultatoZona* bilancio = nullptr;       // 0 and the zones
    const impianto::RigaMensileAcs* acs = nullptr;           // the rows with hot water
    const impianto::MesiSeparato* separato = nullptr;        // the separate generator's row
    const impianto::RisultatoRendimenti* rendimenti = nullptr;  // 0 and the zones
    // The building's sums of the zones' winter terms.
    bilancio::Mesi qTr{}, qVe{}, qInt{}, qSol{};

    // The value of a monthly column in month m; std::nullopt where the row has no such figure
    // (a ratio where there are no losses); `noto` false for a column this row does not compute.
    std::optional<double> Mese(const QByteArray& campo, std::size_t m, bool& noto) const {
        noto = true;
        if (bilancio) {
            const bilancio::RisultatoZona& b = *bilancio;
            const bool somma = b.idZona == 0;
            if (campo == "GIORNO") return b.giorni[m];
            if (campo == "TEMPERATURA") return b.temperatura[m];
            if (campo == "QL") return b.ql[m];
            if (campo == "QH") return b.qh[m];
            if (campo == "eGiorno") return b.eGiorni[m];
            if (campo == "eQi") return b.eQi[m];
            if (campo == "eQse") return b.eQse[m];
            if (campo == "eQh") return static_cast<double>(b.eQh[m]);
            if (campo == "eGLR") return b.eGlr[m];
            if (campo == "eETA_UTI") return b.eEtaUti[m];
            if (campo == "qTr") return somma ? qTr[m] : b.qTr[m];
            if (campo == "qVe") return somma ? qVe[m] : b.qVe[m];
            if (campo == "qInt") return somma ? qInt[m] : b.qInt[m];
            if (campo == "qSol") return somma ? qSol[m] : b.qSol[m];
            if (campo == "qGn") return somma ? qInt[m] + qSol[m] : b.qInt[m] + b.qSol[m];
            const bool rapporto = !somma && b.giorni[m] > 0 && b.ql[m] > 0;
            if (campo == "gamma") return rapporto ? std::optional<double>(b.glr[m]) : std::nullopt;
            if (campo == "eta") return rapporto ? std::optional<double>(b.etaUti[m]) : std::nullopt;
        }
        if (acs) {
            if (campo == "QhIdeal") return acs->qhIdeal[m];
            if (campo == "Qhsan") return acs->qhsan[m];
            if (campo == "ETA_PRO") return acs->etaPro[m];
            if (separato && campo == "GIORNO") return separato->giorni[m];
            if (separato && campo == "TEMPERATURA") return separato->temperatura[m];
        }
        noto = false;
        return std::nullopt;
    }

    std::optional<double> Anno(const QByteArray& campo) const {
        if (!rendimenti) return std::nullopt;
        const impianto::RisultatoRendimenti& r = *rendimenti;
        const std::pair<const char*, double> valori[] = {
            {"QHSTOT_CCR", r.qhsTot},       {"QPSTOT_CCR", r.qpsTot},         {"QSTOT_CCR", r.qsTot},
            {"ETAGS_CCR", r.etaGs},         {"ETAGS_LIMITE", r.etaGsLimite},  {"ETAPS_CCR", r.etaPs},
            {"ETAC_MED_CCR", r.etaCMed},    {"FEN_CALCOLATO_CCR", r.fen},     {"CombAnno_CCR", r.combAnno},
            {"EleAnno_CCR", r.eleAnno}};
        for (const auto& [nome, valore] : valori)
            if (campo == nome) return valore;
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
    std::map<long, RigaCalcolata> righe;  // the figures of every row the recalculation writes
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
    std::map<long, RigaCalcolata>& calcolate = m_dati->righe;
    calcolate[0].bilancio = &c.bilancio.edificio;
    for (const bilancio::RisultatoZona& z : c.bilancio.zone) {
        calcolate[z.idZona].bilancio = &z;
        RigaCalcolata& edificio = calcolate[0];
        for (std::size_t m = 0; m < 12; ++m) {
            edificio.qTr[m] += z.qTr[m];
            edificio.qVe[m] += z.qVe[m];
            edificio.qInt[m] += z.qInt[m];
            edificio.qSol[m] += z.qSol[m];
        }
    }
    for (const impianto::RigaMensileAcs& a : c.impianti.mesi) {
        calcolate[a.idZona].acs = &a;
        if (a.generatoreSeparato) calcolate[a.idZona].separato = &c.impianti.separato;
    }
    for (const impianto::RisultatoRendimenti& r : c.impianti.rendimenti) calcolate[r.idZona].rendimenti = &r;
}

CalcoloRisultati::CalcoloRisultati(db::Database& lavoro, db::Database& libreria) : CalcoloRisultati(CalcolaLavoro(lavoro, libreria)) {}

CalcoloRisultati::~CalcoloRisultati() = default;

std::size_t CalcoloRisultati::RigheBilancio() const { return m_avviso.isEmpty() ? m_dati->calcolo.bilancio.zone.size() + 1 : 0; }

bool CalcoloRisultati::Uguali(const RisultatiRiga& r) const {
    if (!m_avviso.isEmpty()) return false;
    const auto it = m_dati->righe.find(r.idZona);
    if (it == m_dati->righe.end()) return false;
    const RigaCalcolata& c = it->second;
    const std::vector<ColonnaMensile>& colonne = ColonneMensili();
    for (std::size_t k = 0; k < colonne.size(); ++k) {
        if (colonne[k].calcolata || !colonne[k].Esiste(r.idZona)) continue;
        const QByteArray campo(colonne[k].campo);
        for (std::size_t m = 0; m < 12; ++m) {
            bool noto = false;
            const std::optional<double> v = c.Mese(campo, m, noto);
            if (noto && (!v || !Uguale(r.mesi[k][m], *v))) return false;
        }
    }
    const std::vector<VoceAnnua>& voci = VociAnnue();
    for (std::size_t v = 0; v < voci.size(); ++v)
        if (const std::optional<double> x = c.Anno(QByteArray(voci[v].campo)); x && !Uguale(r.anno[v], *x)) return false;
    return true;
}

void CalcoloRisultati::Aggiungi(RisultatiRiga& r) const {
    const RigaCalcolata& c = m_dati->righe.at(r.idZona);
    const std::vector<ColonnaMensile>& colonne = ColonneMensili();
    for (std::size_t k = 0; k < colonne.size(); ++k) {
        if (!colonne[k].calcolata || !colonne[k].Esiste(r.idZona)) continue;
        const QByteArray campo(colonne[k].campo);
        for (std::size_t m = 0; m < 12; ++m) {
            bool noto = false;
            r.mesi[k][m] = c.Mese(campo, m, noto);
        }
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
