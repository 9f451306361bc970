#pragma once
// The data of page 11 of the report under the Emilia-Romagna rules (2008: DAL 156/2008,
// 2010: DGR 1362/2010): the certificate data of the building, in the job's building row
// (Dati_Edificio), and those of the building or of one zone, in its plant row (Rendimenti);
// the tabs the page offers, the check of the thousandths before the zones are printed, and
// the energy class shown.

#include "risultati/LavoroCalcolato.h"
#include "verify/ClassiZona.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace bv {

struct DatiRelTec;
namespace db { class Database; class Istruzione; }

// The building's certificate data (the 2010 page has no expiry date and no body).
struct EdificioAttestatoEmRom {
    QDate dataQualificazione, dataCertificato, scadenzaCertificato;  // invalid: none
    QString costruttore, organismo;
    int schedaScelta = 0;  // NL_AttestX: 1 the building tab, 2 the zones tab, 0 none chosen yet
};
EdificioAttestatoEmRom LeggiEdificioAttestatoEmRom(db::Database& lavoro);
// Writes the fields of the rule ("" or the error).
QString ScriviEdificioAttestatoEmRom(db::Database& lavoro, const EdificioAttestatoEmRom& e, int normaL);

// The certificate data of the building (0) or of a zone, in its plant row.
struct ZonaAttestatoEmRom {
    std::optional<double> millesimi;  // DatiMill, thousandths of the building's consumption
    QString catasto, descrizione, bacs, miglioramenti, fontiRinnovabili, teleriscaldamento;
    QString tipologia, codice, altro, origine;
};
// Nothing when the zone has no plant row.
std::optional<ZonaAttestatoEmRom> LeggiZonaAttestatoEmRom(db::Database& lavoro, long idZona);
// Writes the fields of the rule into the zone's plant row, which must exist ("" or the error).
QString ScriviZonaAttestatoEmRom(db::Database& lavoro, long idZona, const ZonaAttestatoEmRom& z, int normaL);

// The tabs of the page: the building tab only with one plant for the building; the zones tab
// only for a job with zones and without the building switch; the one chosen by NL_AttestX,
// else by the plant.
struct SchedeAttestatoEmRom {
    bool edificio = false;
    bool zone = false;
    bool suZone = false;  // the zones tab is the one chosen
};
SchedeAttestatoEmRom SchedeAttestato(bool impiantoCentralizzato, bool interruttoreEdificio, long contaZone, int schedaScelta);

// The warnings of the thousandths before the zones of a building plant are printed, on the
// values the documents use (MillesimiDelleZone): the zones whose thousandths cannot be known,
// and a sum that is not 1000 (within 0.0001, in single precision), written "0.000" in Italian
// notation. Empty when all is in order, and with a plant per zone (no thousandths used).
QStringList AvvisiMillesimi(const risultati::LavoroCalcolato& calcolato);

// The list of the pages' recommendations of a zone; and how many zones the job has.
db::Istruzione SqlRaccomandazioniZonaEmRom(long idZona);
long ContaZoneEmRom(db::Database& lavoro);

// The energy class of the building or zone as its certificate gives it: the total index
// (heating and hot water) on the Emilia-Romagna scale, or why it is not available.
ClasseZona ClasseAttestatoEmRom(const risultati::LavoroCalcolato& calcolato, long idZona);

} // namespace bv
