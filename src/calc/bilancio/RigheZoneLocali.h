#pragma once
// The stored rows of the zones (Zone), the heated rooms (Locali_Gen), their winter rows
// (Locali_Inv) and their element rows (Prospetti_Locali): one reader per table, which the
// engine's reading (LeggiDatiBilancio) and the zones' and rooms' windows both call, so that a
// table is read, and a stored value understood, in one place. Each reader runs one query and
// hands its rows, in order, to riga; it answers "" or the database's error.

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

namespace bv::db {
class Database;
class Lettore;
}

namespace bv::calc::bilancio {

// A row of Zone, its values as stored (Null = missing).
struct RigaZona {
    long id = 0;                      // ID_ZONA
    std::optional<double> numero;     // NR_ZONA
    QString descrizione, categoria;   // DESCRIZIONE, CATEG_DPR412 (Null: "")
    std::optional<double> tempInverno, tempEstate, apporti, superficieNetta, superficieLorda, volumeLordo, capacita,
        recuperoInverno, recuperoEstate;
};
// Which zones, in which order: those the calculation computes (ID_ZONA above 0, by ID_ZONA),
// or every zone by its number (NR_ZONA, then ID_ZONA), as the zones window lists them.
enum class ZoneLette { DelCalcolo, PerNumero };
QString LeggiRigheZone(db::Database& lavoro, ZoneLette quali, const std::function<void(RigaZona&&)>& riga);

// A row of Locali_Gen.
struct RigaLocale {
    long id = 0, idZona = 0;                    // ID_LOCALE, ID_ZONA
    std::optional<double> progr;                // PROGR
    QString descrizione;                        // DESCRIZIONE as stored (Null: "")
    std::optional<double> altezza, superficie;  // ALTEZZA, SUPERF_PIANTA_CALC
};
// The rooms of zone idZona (every room of the job without it), by ID_ZONA, PROGR, ID_LOCALE.
QString LeggiRigheLocali(db::Database& lavoro, std::optional<long> idZona, const std::function<void(RigaLocale&&)>& riga);

// A row of Locali_Inv: a room's winter air changes.
struct RigaRicambi {
    long idLocale = 0;                      // ID_LOCALE
    std::optional<double> c, e, p;          // Ricambi_C, RICAMBI_E, Ricambi_P
};
// The winter rows of the rooms of zone idZona (of every room without it), in the order they
// were written; a room's first row is its own.
QString LeggiRigheRicambi(db::Database& lavoro, std::optional<long> idZona, const std::function<void(RigaRicambi&&)>& riga);

// The current row of Prospetti_Locali, each field read when asked.
class RigaElementoLetta {
public:
    explicit RigaElementoLetta(const db::Lettore& l) : m_l(l) {}
    long Locale() const;                        // ID_LOCALE
    // TIPO_ELEMENTO: its one letter in upper case, '?' for any other text; and as text,
    // without blanks, in upper case (as the rooms window shows it).
    QChar Tipo() const;
    QString TipoTesto() const;
    long Elemento() const;                      // ID_ELEMENTO
    std::optional<double> Superficie() const;   // SUPERF_CALC: area m2 (a bridge's length m)
    // ORIENTAMENTO as an Orientamento (-1 none or another), and as text like the kind.
    int Orientamento() const;
    QString OrientamentoTesto() const;
    long Ombra() const;                         // ID_OMBR, 0 none
    std::optional<double> Espressa() const;     // SUPERF_ESPR
    std::optional<double> Equivalente() const;  // AREA_EQUIV
    std::optional<double> Larghezza() const;    // Largh

private:
    const db::Lettore& m_l;
};
// The element rows of the rooms of zone idZona (of every room without it), by ID_LOCALE, then
// PROGR, then the order they were written.
QString LeggiRigheElementi(db::Database& lavoro, std::optional<long> idZona,
                           const std::function<void(const RigaElementoLetta&)>& riga);

} // namespace bv::calc::bilancio
