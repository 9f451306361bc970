#pragma once
// What the units and the plant of the CENED+ file are made of, read from the job before the
// file is written: the component types (opaque structures, window frames, closures), each
// zone's net-energy data and elevation rows, the shading and thermal-bridge rows, and the
// plant rows (efficiency, generators, monthly results) of every plant room and system.
//
// Numbers that the file carries are kept as std::optional: a missing one is an empty leaf
// and is named to the user; codes and switches read a Null as 0.

#include "risultati/LavoroCalcolato.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace bv {
class LetturaArchivioComponenti;
}
namespace bv::db {
class Database;
}

namespace bv::esporta {

struct StatoCenedPiu;
struct ZonaCenedPiu;

// One row of a query read whole ("SELECT *"), its fields found by name in any letter case.
class RecordCenedPiu {
public:
    bool Esiste() const { return m_esiste; }
    QVariant Valore(const QString& campo) const { return m_campi.value(campo.toLower()); }
    // A number of the file: missing when Null or not a number.
    std::optional<double> Numero(const QString& campo) const;
    // A code or switch: a Null or a text that is not a number reads as 0.
    int Codice(const QString& campo) const;
    // A text: Null reads as "", trimmed.
    QString Testo(const QString& campo) const;

    void Imposta(const QString& campo, const QVariant& v) {
        m_campi.insert(campo.toLower(), v);
        m_esiste = true;
    }

private:
    QHash<QString, QVariant> m_campi;
    bool m_esiste = false;
};

// ---- Component types -----------------------------------------------------------------------

// An opaque structure (StrOpache), numbered in the file's running order.
struct OpacaCenedPiu {
    long id = 0;
    QString descrizione;
    std::optional<double> u;        // Upot_O, W/m2K
    QString tipoParete;             // always empty
    int grFinitura = 2;             // 1 light, 2 medium, 3 dark
    std::optional<double> sp;       // thickness, m
    std::optional<double> perm;     // reciprocal of the permeance the hygrothermal run stored
    QString tpStrBV;                // "M", "P", "S"
    long numStrBV = 0;
    QString tpTrsmBV;               // boundary: T, E outside; U, A unheated; G ground; N inside
    QString tipologia;
    int incl = 0;
    int nrZonaNonR = 0;             // surrounding zone: 1 ground, 2... unheated spaces, 0 outside air
    QString Chiave() const { return tpStrBV + QString::number(numStrBV); }
};

// One frame of a window type or of a wall module's window.
struct TelaioCenedPiu {
    long id = 0;
    QString descrizione;
    std::optional<double> u, ug;    // frame's Uw and its glazing's Ug
    std::optional<double> lg;       // glazing edge, m
    std::optional<double> ggln;     // solar transmittance
    std::optional<double> sup;      // Ag + Af, m2
    double supCass = 0;             // shutter box of a wall module, m2
    std::optional<double> uCass;
    std::optional<double> udist;    // spacer's linear transmittance
    int numTelaio = 1;              // 1 inner, 2 outer frame of a double window
    bool vetroSingolo = false;
    long codiceBV = 0;              // the window type
    QString tpStrBV;                // "F" window type, "W" wall module
    long numStrBV = 0;
};

// One window type or wall module as a closure of the elevations.
struct SerramentoCenedPiu {
    long idPareteEst = 0;           // the outer frame of a double window, 0 for a single one
    long idPareteInt = 0;
    long numStrBV = 0;
    long numStrBVSottoF = 0;        // the wall below a module's window
    QString tpStrBV;
    QString tpTrsmBV;
    int spessInterc = 0;            // mm
    int supTratt = 0;
    QString emissiv;                // with a comma, as the format's list has it
    double rSchermi = 0;
    double supCass = 0;
    std::optional<double> supFin;   // the closure's unit area, m2
    double supSottoF = 0;
    QString Chiave() const { return tpStrBV + QString::number(numStrBV); }
};

struct ComponentiCenedPiu {
    std::vector<OpacaCenedPiu> opache;
    std::vector<TelaioCenedPiu> telai;
    std::vector<SerramentoCenedPiu> serramenti;
    QHash<QString, int> indiceOpache;     // key "M12" -> position
    QHash<QString, int> indiceSerramenti; // key "F12", "W5" -> position
    // The frames of each window type by the key a unit names it with ("F12"), in the order of
    // `telai`, and the first frame of each wall module by its key ("W5").
    QHash<QString, std::vector<int>> telaiPerTipo;
    QHash<QString, int> primoTelaioModulo;

    void AggiungiTelaio(const TelaioCenedPiu& t) {
        const int posizione = static_cast<int>(telai.size());
        telaiPerTipo[QStringLiteral("F%1").arg(t.codiceBV)].push_back(posizione);
        const QString modulo = QStringLiteral("W%1").arg(t.numStrBV);
        if (t.tpStrBV == QStringLiteral("W") && !primoTelaioModulo.contains(modulo)) primoTelaioModulo.insert(modulo, posizione);
        telai.push_back(t);
    }

    const OpacaCenedPiu* Opaca(const QString& chiave) const {
        const auto i = indiceOpache.constFind(chiave);
        return i == indiceOpache.cend() ? nullptr : &opache[static_cast<size_t>(*i)];
    }
    const SerramentoCenedPiu* Serramento(const QString& chiave) const {
        const auto i = indiceSerramenti.constFind(chiave);
        return i == indiceSerramenti.cend() ? nullptr : &serramenti[static_cast<size_t>(*i)];
    }
};

// The gap of a double window from the resistance R (1000 x R_interc): thickness in mm and
// emissivity, the first row of the format's table whose bound is not below R.
std::pair<int, QString> IntercapedineCenedPiu(double r);
// The finish of a structure (1 to 3) from its colour code (Null as 2): the tone of metodo::ColoreStruttura.
int GradoFinituraCenedPiu(std::optional<int> colore);
// The component kind by structure kind and boundary ("T", "E" or empty: outside).
QString TipologiaCenedPiu(const QString& tipoStr, const QString& tipoTrasm);
// The slope code: outside walls 2 sloped, 3 vertical; roofs 2 sloped, 1 flat; else 0.
int InclinazioneCenedPiu(const QString& tipologia, std::optional<double> inclinazione);

// ---- A unit's thermal zone -----------------------------------------------------------------

struct RigaProspettoCenedPiu {
    QString tipo;                   // M P S opaque, F W glazed, Z thermal bridge
    long numero = 0;
    double superficie = 0;          // m2 (m for a bridge); negative: part of the next row
    QString orientamento;
    long idOmbra = 0;
};

struct OmbraCenedPiu {
    double hb = 0, ha = 0;          // overhang depth and height
    double bd = 0, bc = 0;          // fin depth and width
    QHash<QString, double> ostruzione; // obstruction angle by exposure
};

struct UnitaCenedPiu {
    bool conRiga = false;           // the zone's (or building's) row exists
    QString destinazioneUso;
    QString pubblico;
    std::optional<double> altezzaMedia;
    std::optional<double> capacitaAreica;
    std::optional<double> areaTotale;
    std::optional<double> superficieUtile, superficieLorda, volumeNetto, volumeLordo;
    std::optional<double> ricambiOrari;
    QString tipoAttivita, stelle, persone;
    QStringList codiciOpachi, codiciTrasparenti; // components the zone uses ("M1", "F2")
    std::vector<RigaProspettoCenedPiu> prospetto;
    bool elementiAssenti = false;   // a zone whose rooms have no elevation rows
};

// The activity code of the hot-water block by category ("E.2" gives "8"), "2" for "E.1 (3)".
QString TipoAttivitaCenedPiu(const QString& categoria);

// The number of closures of unit area `unita` in `area`: the larger of 1 and |area / unita|
// in single precision rounded half to even; missing when unita is not above 0.
std::optional<long> QuantitaCenedPiu(double area, double unita);

// ---- Plant ---------------------------------------------------------------------------------

// The plant identifiers ("R0", "A-1", "R<zone>", "A<zone>") of the rooms and of the systems
// (branch i belongs to system i), and the zones' positions in them, from the plant flags and
// the zone records. Nothing with envelope-only.
void IdentificativiCenedPiu(StatoCenedPiu& stato);

// Everything a plant room, system or branch reads, by plant number (0 building, -1 separate
// central hot-water generator, a zone id).
struct ImpiantoCenedPiu {
    RecordCenedPiu rendimenti;
    RecordCenedPiu caldaia, ariaCalda, pompaCalore;
    std::array<std::optional<double>, 12> accTamb{}; // storage room temperature by month
    std::array<std::optional<double>, 12> copm{};    // heat pump COP by month
    std::optional<double> potenzaTermica; // W: Zone.Qg, or Qd + Qv of the building
};

// The fuel code of the format ("13412555" by fuel 0..7; "" from 8 on or missing).
QString CombustibileCenedPiu(std::optional<int> combustibile);

// ---- Loaders (the job is only read) ----------------------------------------------------------

// The component types, the shading and bridge rows, every zone's unit data and, unless
// envelope-only, the plant identifiers and rows. Problems are added to the state's lists.
// clima: the climate archive the structures' hygrothermal run reads (nullptr: the job's own);
// archivio: the reading of the envelope archive the units' components share (nullptr: each
// unit reads its own); calcolato: the computed job the plant rows and the hot-water need come
// from.
void CaricaSezioniCenedPiu(db::Database& lavoro, db::Database* clima, StatoCenedPiu& stato,
                           LetturaArchivioComponenti* archivio, const risultati::LavoroCalcolato& calcolato);

} // namespace bv::esporta
