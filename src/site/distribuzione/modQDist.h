#pragma once
// Distribution losses of the heating and hot-water pipes (UNI/TS 11300-2, appendix A): the
// linear transmittance of a pipe by its type, the ambient temperature it faces, and the
// monthly non-recoverable losses of all pipes of one system of the building or of a zone,
// written into Ris_Zone_CCR (DistrQRiscAnalit, DistrQAcsAnalit) for the calculation program.
//
// Lengths: the pipe's diameter d, the layer thicknesses, the depth z and the axis distance E
// are stored in mm; the formulas take diameters and distances in m.

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace bv::db {
class Database;
}

namespace bv::qdist {

// TubiDist.Servizio.
enum Servizio : int { Riscaldamento = 0, Acs = 1 };

// TubiDist.Tipologia.
enum Tipologia : int {
    NonIsolata = 0,
    Isolata = 1,
    IncassataSingola = 2,
    IncassataCoppia = 3,
    InterrataSingola = 4,
    InterrataCoppia = 5,
    Dpr412 = 6,
};

// TubiDist.Ubicazione.
enum Ubicazione : int {
    Interno = 0,
    Esterno = 1,
    NonRiscaldato = 2,
    CentraleTermica = 3,
    Interrato = 4,
};

// The list texts of the types and of the locations, by code.
QString NomeTipologia(int tipologia);
QString NomeUbicazione(int ubicazione);
// "Riscaldamento", "ACS".
QString NomeServizio(int servizio);

// One row of TubiDist.
struct Tubo {
    int ID_TUBO = -1;
    int NR_TUBO = 0;
    int ID_ZONA = 0;
    int Servizio = 0;
    QString Descrizione;
    int Tipologia = 0;
    double d = 0;
    double Lungh = 0;
    double TempW = 0;
    int Ubicazione = 0;
    double LambdaG = 0;
    double z = 100;
    double E = 0;
    double FattRid = 0.2;
    bool MontanteVert = false;
    bool Strato2 = false;
    bool Strato3 = false;
    std::array<double, 3> Spess{0, 0, 0};  // Strato1Spess ... Strato3Spess
    std::array<double, 3> Lambda{0, 0, 0}; // Strato1Lambda ... Strato3Lambda
    double LunghEq = 0;
    int NumPompe = 0;
    int NumValvole = 0;
    int NumFlange = 0;
    double Btrx = 0.4;
};

// ---- Transmittance (W/mK) -----------------------------------------------------------------

// Uninsulated pipe of outer diameter D (m): outside 16.5 pi D; otherwise 3.24 pi D dθ^0.3
// with dθ = θw - θa, 0 when the water is colder than the air.
double TrasmTuboNudo(bool esterno, double D, double tw, double ta);
// Insulated pipe: D(0 .. n) the diameters (m), lambda(1 .. n) the layers' conductivities
// (lambda[k - 1] for the layer between D(k-1) and D(k)), h the outside coefficient.
// 0 without a layer, with a diameter or a conductivity not above 0, with h 0.
double TrasmTuboIsolato(const QList<double>& D, const QList<double>& lambda, double h);
// Pipe embedded in a wall or buried at depth z (m) in a material of conductivity lambdaG; a
// pair at axis distance E (m) when E > 0. 0 on the same guards, and when lambdaG or z is not
// above 0.
double TrasmTuboIncassato(const QList<double>& D, const QList<double>& lambda, double lambdaG, double z, double E);
// Insulated to DPR 412/93 annex B, d in mm, f 0.3, 0.5 or 1 (0 for another factor).
double TrasmTuboDpr412(double d, double f);
// The diameters D(0 .. n) in m and the conductivities of the insulation layers of the pipe:
// layer 1 always, layer 2 when ticked, layer 3 when layers 2 and 3 are ticked.
void StratiIsolanti(const Tubo& tubo, QList<double>& D, QList<double>& lambda);
// The pipe's linear transmittance at ambient temperature ta.
double TrasmLineicaTubo(const Tubo& tubo, double ta);

// "" when the pipe's data allow its transmittance; otherwise what is missing, e.g.
// "Tubazione 2 (Mandata): diametro nullo o mancante." The formulas would give 0 or divide
// by zero on such data: the losses leave the pipe out.
QString ControllaTubo(const Tubo& tubo);

// Equivalent length (m) of the fittings of a pipe in the plant room: 0.3 per pump, 0.6 per
// mixing valve, 0.1 per flange or union. A pipe elsewhere has none: the numbers typed while it
// lay in the plant room do not count.
double LunghezzaSingolarita(const Tubo& tubo);
// The transmittance of those fittings (uninsulated inside at 15 °C), 0 without any.
double TrasmSingolarita(const Tubo& tubo);

// ---- Ambient temperature --------------------------------------------------------------------

// A value the database lacks (never entered, never computed) is missing here, never 0: the
// losses that need it are missing too, stored Null and shown "n.d.".

// Mean of the twelve monthly outdoor temperatures (Dati_Climatici "Tmed"); missing while
// any month is.
std::optional<double> TempMediaAnnua(db::Database& lavoro);
// Mean outdoor temperature of the heating season of the zone (weighted by its days); missing
// when the zone's monthly results are not computed (no row, a month without days or a month
// of the season without temperature) or the season has no day.
std::optional<double> TempMediaStagione(db::Database& lavoro, int idZona);
// θa of a pipe: month 1 .. 12 for the losses, 0 for the value shown in the window (location
// 1 has none for month 0: the window shows "(val. mensile)"). Missing when a value it needs
// is missing.
std::optional<double> TempAmbienteTubo(db::Database& lavoro, int idZona, int ubicazione, int servizio, int mese,
                                       double btrx);
// What θa of that location and system needs and where it is entered, for the message of
// losses that could not be computed.
QString TempAmbienteMancante(int ubicazione, int servizio);

// ---- Reading and writing ------------------------------------------------------------------

// The pipes of a system, by number.
QList<Tubo> CaricaTubi(db::Database& lavoro, int servizio, int idZona);
std::optional<Tubo> CaricaTubo(db::Database& lavoro, int idTubo);
// ID_ZONA of a zone number, 0 when none.
int IDZonaDaNumero(db::Database& lavoro, int nrZona);

// What the general data say of the distribution losses (Calcoli): the simplified method for
// the heating and for the hot water (each stored exactly 1 when chosen) and the efficiencies
// by zone (any value but 0; Null is by building). A job that cannot be read has none.
struct ImpostazioniDistribuzione {
    bool RiscaldamentoSemplificato = false; // DistrRiscSempl
    bool AcsSemplificata = false;           // DistrAcsSempl
    bool RendimentiPerZona = false;         // RENDIMENTI_PER
};
ImpostazioniDistribuzione LeggiImpostazioniDistribuzione(db::Database& lavoro);
// The zone numbers of the job, ascending.
QList<int> NumeriZone(db::Database& lavoro);
// The next pipe number of a system (its highest plus 1, 1 when it has none).
int ProssimoNumero(db::Database& lavoro, int servizio, int idZona);

// The writes answer "" or the error text of the failed statement. Each runs as a whole.
// Rewrites the stored pipe (by ID_TUBO, within its system and zone).
QString ScriviTubo(db::Database& lavoro, const Tubo& tubo);
// Inserts the pipe (its ID_TUBO ignored) and gives it the new key.
QString InserisciTubo(db::Database& lavoro, Tubo& tubo);
// A new pipe of the system: the next number, "Nuova tubazione <n>", the table's defaults.
QString NuovoTubo(db::Database& lavoro, int servizio, int idZona, int* idNuovo = nullptr);
QString EliminaTubo(db::Database& lavoro, int idTubo);
// Copies the pipes (as stored) into a system and zone, numbered after its highest number,
// described "Copia di " and the source's description; conta gets the number copied.
QString CopiaTubi(db::Database& lavoro, const QList<int>& idTubi, int servizio, int idZona, int* conta = nullptr);

// ---- Monthly losses -------------------------------------------------------------------------

struct Perdite {
    // MJ, January .. December; a month missing when a value it needs is (its days or θa).
    // A system without pipes loses 0 every month.
    std::array<std::optional<double>, 12> mesi{};
    std::optional<double> anno; // missing while any month is
    // The transmittance of each pipe computed (ID_TUBO, U of the last month whose θa is
    // known; missing when none is); a pipe left out has none.
    QList<QPair<int, std::optional<double>>> trasmittanze;
    // One message per pipe left out (ControllaTubo), and one per missing value that left
    // months without losses, naming where to enter it.
    QStringList avvisi;
};

// The losses of the system: for each valid pipe and month,
// FattRid x t x (θw - θa) x (U x (L + LunghEq) + Leq x Uf), t = days x 86400 x 1e-6,
// days 30.44 for hot water, GIORNO of the zone's month for heating (a month of 0 days loses
// 0 whatever θa).
Perdite CalcolaPerdite(db::Database& lavoro, int servizio, int idZona);
// Computes the losses and writes the twelve months into Ris_Zone_CCR (a missing month as
// Null); when salva is given the pipe is written first, in the same transaction. "" or the
// error text; a zone without its twelve rows is an error and nothing is written.
QString Ricalcola(db::Database& lavoro, int servizio, int idZona, const Tubo* salva = nullptr,
                  Perdite* risultato = nullptr);

} // namespace bv::qdist
