#pragma once
// The data of page 11 of the report under the Piemonte rules (DCR 98-1247 of 2007, DGR
// 46-11968 of 2009): the certificate data of the building (its row of Dati_Edificio) and of
// the building or of one zone (its plant row in Rendimenti), the certifier row, the zones' recommendations and their copy to other zones,
// and the calculation of the results with the climate of the reference municipality.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace bv {

namespace db { class Database; class Istruzione; }

// The building's certificate data.
struct EdificioAttestatoPiem {
    QString costruttore, numeroCertificatore, luogoCertificato;
    QDate dataCertificato, scadenzaCertificato;  // invalid: none
    int schedaScelta = 0;  // NL_AttestX: 1 the building tab, 2 the zones tab, 0 none chosen yet
};
EdificioAttestatoPiem LeggiEdificioAttestatoPiem(db::Database& lavoro);
// The place of issue of the certificate as NL_LuogoCert holds it: "" when the field holds a
// bare whole number, which is the certificate type the Lombardia certificate page keeps in
// the same field (a new job's type 0 included), never a place.
QString LuogoCertificatoPiem(const QString& campo);
// "" or the error.
QString ScriviEdificioAttestatoPiem(db::Database& lavoro, const EdificioAttestatoPiem& e);

// The longest texts the fields take.
inline constexpr int LunghezzaLuogoPiem = 15;
inline constexpr int LunghezzaBrevePiem = 10;  // year, floor, floors

// The certificate data of the building (0) or of a zone, in its plant row.
struct ZonaAttestatoPiem {
    std::optional<double> millesimi;      // DatiMill
    QString codice, annoCostruzione, piano, totalePiani, catasto, tipologia, motivo, obblighi;
    QDate dataAbilitativo;                // invalid: none
    std::optional<double> prestazioneRaggiungibile;
    std::optional<int> limitePompa;       // NL_LimitePrest: the line of the heat-pump limits
    // Read only: the generator chosen. (The index and class shown come from the zone's energy
    // figures at the reference municipality: CaricaEnergiaZona, ClassePiemonteZona.)
    std::optional<int> generatore;        // GEN_SCELTO (3 the heat pump)
};
// Nothing when the zone has no plant row.
std::optional<ZonaAttestatoPiem> LeggiZonaAttestatoPiem(db::Database& lavoro, long idZona);
// Writes the editable fields into the zone's plant row, which must exist ("" or the error).
QString ScriviZonaAttestatoPiem(db::Database& lavoro, long idZona, const ZonaAttestatoPiem& z);

// The certifier row (role "CR_Certif") is added when the job has none ("" or the error);
// aggiunta, when given, tells whether it was.
QString AssicuraCertificatorePiem(db::Database& lavoro, bool* aggiunta = nullptr);
db::Istruzione SqlCertificatorePiem();
// The recommendations of a zone, of the building (tipo 0) or of the plant (tipo 1), with
// their priority letter "A", "M" or "B" in the column Prior.
db::Istruzione SqlRaccomandazioniPiem(int tipo, long idZona);

// Replaces the recommendations of the zone by copies of those of the source zone, in one
// transaction: a failure keeps the zone's own ("" or the error).
QString CopiaRaccomandazioniPiem(db::Database& lavoro, long idZona, long idZonaOrigine);

// ---- The calculation at the reference municipality -------------------------------------------

inline const QString ComuneRiferimentoPiem = QStringLiteral("TORINO");

// The calculation that computes the results (Rendimenti, Ris_Zone_CCR) of the job with its
// current municipality.
class CalcoloRisultati {
public:
    virtual ~CalcoloRisultati() = default;
    // False when it cannot run; its reason in errore.
    virtual bool Disponibile(QString& errore) const = 0;
    // Runs the calculation on the job and waits for its end: "" or the error.
    virtual QString Esegui(db::Database& lavoro) = 0;
};

// The stand-in while no calculation program is available: it never runs.
class CalcoloRisultatiAssente : public CalcoloRisultati {
public:
    bool Disponibile(QString& errore) const override;
    QString Esegui(db::Database&) override;
};

// The recalculation engine of this system, run in process inside the transaction the caller
// holds on the job; the fuels' heating values from the user library libreria. A refusal (an
// input missing) is the error, its reasons one a line.
class CalcoloRisultatiMotore : public CalcoloRisultati {
public:
    explicit CalcoloRisultatiMotore(db::Database& libreria) : m_libreria(libreria) {}
    bool Disponibile(QString&) const override { return true; }
    QString Esegui(db::Database& lavoro) override;

private:
    db::Database& m_libreria;
};

// The move of the job to the reference municipality (its climate data). There is no way back
// to write: the command undoes the move with everything written after it.
class CambioComune {
public:
    virtual ~CambioComune() = default;
    // Moves the job to the reference municipality: "" or why the move was refused (the job is
    // then as it was).
    virtual QString PassaARiferimento(db::Database& lavoro) = 0;
};

struct EsitoClassePiem {
    bool calcolato = false;
    QString messaggio;  // what the user is told
    QStringList passi;  // the steps taken, as the progress panel shows them
};

// The step about to run: its number (1 to passi) on a progress bar of passi steps, and the text
// of the progress panel, which counts the same steps.
using PassoClassePiem = std::function<void(int passo, int passi, const QString& testo)>;

// True when the job is already at the reference municipality and no plant uses renewables:
// the stored results are then those at the reference, and the command only copies them (no
// calculation program is needed). False as well when the job cannot be read.
bool GiaComuneRiferimentoPiem(db::Database& lavoro);

// The reference results: with the job moved to the reference municipality and the renewable
// flags at 0, the program computes the results, from which NL_Qs, NL_Qp, NL_EtaGS, NL_Qw and
// NL_Qh of every plant row are taken; then everything the move and the calculation wrote (the
// municipality, its climate, the structures computed with it, the flags, the results, the mark
// of the move) is undone, so the job holds again, value for value, what it held before, and
// only those five fields of each plant row are written. The whole command is one transaction
// of the job: on any failure nothing is written, and a program killed at any step leaves the
// job as it was. A job already at the reference (GiaComuneRiferimentoPiem) only has its results
// copied, without the program. passo, when given, is told each step before it runs: four steps
// when the job is moved, one ("Calcolo EP lordo") when it is already at the reference.
EsitoClassePiem CalcolaClasseRiferimentoPiem(db::Database& lavoro, bool centralizzato, CalcoloRisultati& calcolo,
                                             CambioComune& cambio, const PassoClassePiem& passo = {});

} // namespace bv
