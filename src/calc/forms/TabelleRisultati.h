#pragma once
// The tables of the results window and its printout: the monthly columns and yearly figures
// they show and how each prints, a row of them taken from the computed job read once
// (risultati/LavoroCalcolato.h: the monthly figures of Ris_Zone_CCR and the yearly ones of
// Rendimenti per row, the building 0, each zone, the separate hot-water generator -1), and the
// comparison of the stored figures with the job's recalculation in memory. A value the job
// does not hold (Null, a missing month) stays missing and shows "n.d.".

#include "calc/ZoneCalcolo.h"
#include "risultati/ColonneRisultati.h"
#include "risultati/LavoroCalcolato.h"

#include "platform/num/Figure.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace bv::db { class Database; }

namespace bv::calc {

using ValoriMese = std::array<std::optional<double>, 12>;

// Which rows have a monthly column: all of them; the heat balance's (the building 0 and the
// zones, not the separate hot-water generator -1); the zones only (a ratio of gains to losses
// or a utilisation factor belongs to a zone's own balance: the building's row is a sum of
// zones and has none). A row without the figure shows blank, which is not "not computed".
enum class RigheColonna { Tutte, Bilancio, Zone };

// How a figure of the results is printed: as its kind of figure prints it in every document
// (an energy, an efficiency and its limit, an index: platform/num/Figure.h) or, for a figure of
// no such kind (days, a temperature, a ratio of the balance, a fuel's amount), with its own
// decimals; never with thousands grouped; "n.d." when missing.
struct CifraRisultato {
    std::optional<Figura> figura;
    int decimali = 0;
    QString Testo(const std::optional<double>& valore) const;
};
constexpr CifraRisultato DiTipo(Figura f) { return {f, 0}; }
constexpr CifraRisultato ConDecimali(int decimali) { return {std::nullopt, decimali}; }

// A term of the winter balance the window shows though the job does not store it: taken from
// the computation of the job in memory. The gains Qgn are the internal and solar ones.
enum class TermineBilancio { qTr, qVe, qInt, qSol, qGn, gamma, eta };

// A monthly column: its Ris_Zone_CCR column or, for a figure of the balance computed and not
// stored, its term; its heading with its unit, how it prints, whether its year is a sum (else
// the year shows nothing), the rows that have it.
struct ColonnaMensile {
    std::variant<risultati::Mensile, TermineBilancio> fonte;
    const char* intestazione;
    CifraRisultato cifra;
    bool somma;
    RigheColonna righe = RigheColonna::Tutte;

    // The stored column, none for a term computed from the job in memory.
    std::optional<risultati::Mensile> Salvata() const {
        if (const auto* m = std::get_if<risultati::Mensile>(&fonte)) return *m;
        return std::nullopt;
    }
    bool Calcolata() const { return std::holds_alternative<TermineBilancio>(fonte); }

    // False when the row (0 the building, -1 the separate hot-water generator) has no such figure.
    bool Esiste(long idZona) const {
        return righe == RigheColonna::Tutte || (righe == RigheColonna::Bilancio ? idZona >= 0 : idZona > 0);
    }
};
const std::vector<ColonnaMensile>& ColonneMensili();

// A yearly figure of the plant row: its Rendimenti column, its name with unit, how it prints.
struct VoceAnnua {
    risultati::Annuo colonna;
    const char* descrizione;
    CifraRisultato cifra;
};
const std::vector<VoceAnnua>& VociAnnue();

struct RisultatiRiga {
    long idZona = 0;
    QString titolo;                       // "Edificio", "Zona 1 - Soggiorno", ...
    std::vector<ValoriMese> mesi;         // one per ColonneMensili(); the computed ones only when current
    // The computed columns hold the balance of the job as it is now (CompletaConBilancio): a
    // missing month of theirs is then a month without the figure (no heating days, no
    // losses), blank rather than "n.d.".
    bool bilancioCorrente = false;
    QString unitaCombustibile;            // "kg", "Nm³", "kWh" of CombAnno_CCR; "" when not known
    std::vector<std::optional<double>> anno;  // one per VociAnnue()
    std::optional<double> EPi, EPacs, EPgl;   // kWh per m2 (or m3) a year
    QString unitaEP;                      // "kWh/m²" or "kWh/m³"
    QString mancaEP;                      // what the indices lack, "" when known

    // The year of a monthly column: the sum of the months when every one is known.
    std::optional<double> Anno(std::size_t colonna) const;
};

// A row the job holds results for, by its id (0 the building, -1 the separate hot-water
// generator) and its title.
struct RigaElenco {
    long idZona = 0;
    QString titolo;
};
// The rows the job holds results for: 0, its zones (by NR_ZONA), -1 when it has monthly rows.
std::vector<RigaElenco> ElencoRisultati(const risultati::LavoroCalcolato& calcolato);

// The stored figures of one row (the indices EP are left for the caller to compute).
RisultatiRiga LeggiRigaRisultati(const risultati::LavoroCalcolato& calcolato, long idZona, const QString& titolo);

struct CalcoloLavoro;

// The job's recalculation in memory (nothing written), by row, for comparing stored results
// with it and for the figures of the balance that are computed and not stored.
class CalcoloRisultati {
public:
    // Computes the job now.
    CalcoloRisultati(db::Database& lavoro, db::Database& libreria);
    // A recalculation already made on the job as it is (the one "Calcola" has just written).
    explicit CalcoloRisultati(CalcoloLavoro calcolo);
    ~CalcoloRisultati();
    CalcoloRisultati(const CalcoloRisultati&) = delete;
    CalcoloRisultati& operator=(const CalcoloRisultati&) = delete;

    // "" when the job could be computed; else what to tell the user (the reading failed, or
    // the data now refuse the calculation and the stored results are not theirs).
    const QString& Avviso() const { return m_avviso; }
    // The rows of the heat balance computed (the building and its zones); 0 with an Avviso.
    std::size_t RigheBilancio() const;
    // True when every stored figure the row shows is the one "Calcola" would write now.
    bool Uguali(const RisultatiRiga& riga) const;
    // Fills the row's computed columns (the row must be one computed).
    void Aggiungi(RisultatiRiga& riga) const;
    // For one row on its own: when it is Uguali, its computed columns are filled and the answer
    // is ""; otherwise the row keeps its stored figures and the answer says why, in Italian.
    QString Completa(RisultatiRiga& riga) const;
    // What Completa answers, the row left as it is.
    QString Confronta(const RisultatiRiga& riga) const;
    // For the rows the job lists (ElencoRisultati), whose figures are then compared one by one
    // with Uguali: "" when they are the rows the recalculation computes (the building's, its
    // zones' and the separate hot-water generator's), else what Completa says of a row that
    // differs (the Avviso, when there is one).
    QString ConfrontaElenco(const std::vector<RigaElenco>& righe) const;

private:
    struct Righe;
    std::unique_ptr<Righe> m_dati;
    QString m_avviso;
};

// The names of the months, "Gennaio" ... "Dicembre".
QString NomeMese(int mese);

} // namespace bv::calc
