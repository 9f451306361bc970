#pragma once
// What the regional rules read alike when they load a zone or the building: the results row
// joined with the zone's (or the building's) own row, and the hot-water need with its
// renewable part.

#include "risultati/LavoroCalcolato.h"
#include "verify/DatiVerifica.h"
#include "verify/EsitiVerifica.h"
#include "verify/TabellaRecord.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace bv {
namespace db {
class Database;
struct EsitoLettura;
}

// The caption of an intervention of a regional rule by its 1-based index in the rule's list
// (0 stands for the first); "" outside the list.
template <std::size_t N>
QString TestoIntervento(const char* const (&testi)[N], int indice) {
    if (indice == 0) indice = 1;
    if (indice < 1 || indice > static_cast<int>(N)) return {};
    return QString::fromUtf8(testi[indice - 1]);
}

// The results row (the computed job's plant row, campiImpianto) of the zone idZona with its
// Zone row, or for idZona 0 the building's plant row with Dati_Edificio; campiZona are read
// from Zone or Dati_Edificio under their own names, and the outer surface as "SupDisp"
// (SUP_EST_LORDA_PR of a zone, SUPERF_EST_LORDA of the building). Without either row the load
// is marked incomplete in d and the table is empty.
TabellaRecord RigaRisultatiZona(db::Database& lavoro, const risultati::LavoroCalcolato& risultati, long idZona,
                                const QStringList& campiImpianto, const QStringList& campiZona, DatiVerifica& d);

// The fields of the plant row that serves the zone (LavoroCalcolato::RigaImpianto: the
// building's row for a zone of one plant for the building, else the zone's own): its
// generator, power, efficiencies and their limits. No row: an empty table.
TabellaRecord CampiImpiantoZona(const risultati::LavoroCalcolato& risultati, long idZona, const QStringList& campi);
// The fields of the plant row idRiga itself (the zone's own choices).
TabellaRecord CampiRendimenti(const risultati::LavoroCalcolato& risultati, long idRiga, const QStringList& campi);

// The hot-water need (QhSan) and its renewable part (QhSanRinn) into d: of the zone's own plant
// when the results are per zone and the zone's hot water is not the building plant's, of the building when the job
// has no zones, else of every zone. Each is missing when it cannot be read (no monthly row, or
// a month lacking the need or, where the plant has a renewable factor, its QpAcs); a year whose
// every month holds 0 is a need of 0, known.
void LeggiAcquaCalda(const risultati::LavoroCalcolato& risultati, long idZona, bool conZone, int rendimentiPer,
                     metodo::CodiceImpianto codiceImpianto, DatiVerifica& d);

// The renewable share of the hot-water need, %: missing while the need or its renewable part
// is not known, and for a need not above 0 (no share of no need).
std::optional<double> QuotaRinnovabileAcs(const DatiVerifica& d);
// True when the record's zone is known to need no hot water (QhSan known and not above 0): the
// hot-water checks do not apply to it. A need that is not known is not "none".
bool AcsAssente(const DatiVerifica& d);

// True when every component of the table has its values known (its "Verificabile" field,
// where the table has one): only then is a list that finds nothing to judge in it a pass.
bool ComponentiNoti(const TabellaRecord& componenti);

// True when the climatic zone is one of the letters "A" to "F": every limit that depends on
// it can be known.
bool ZonaClimaticaNota(const QString& zona);

// The service whose months a yearly figure reads (risultati/LavoroCalcolato.h): a heating figure
// reads the months of the heating need (QH), a hot-water figure those of the hot-water need
// (Qhsan), a summer figure those of the summer need (eQh).
using risultati::Servizio;

// True when the service's year of the zone is computed (LavoroCalcolato::ZonaCalcolata): for the
// building (idZona 0), of every zone in a job with zones, of its own row 0 in a job without. The
// gate of a figure that is 0 once computed (a plant that has no such part).
inline bool ZonaCalcolata(const risultati::LavoroCalcolato& risultati, long idZona, Servizio servizio) {
    return risultati.ZonaCalcolata(idZona, servizio);
}

// The summer need of the plant row (a zone, 0 the building), MJ (LavoroCalcolato::FabbisognoEstivo):
// the sum of eQh over the days of the summer season (eGiorno above 0), over the row's summer
// months: missing when a month lacks its summer need or days. Results without a summer day
// computed are a need of 0.
inline std::optional<double> FabbisognoEstivo(const risultati::LavoroCalcolato& risultati, long idZona) {
    return risultati.FabbisognoEstivo(idZona);
}

// The summer index limit depends on the building category (per m3 or per m2) and on the
// climatic zone: without either (an empty category, no zone letter A to F) it is not known.
bool LimiteEstivoNoto(const DatiVerifica& d);

// True when the job's monthly climate the hygrothermal check needs (the rows "Tmed" and
// "Pvap" of Dati_Climatici) is entered for every month, by the structures' own rule
// (ClimaVtiLavoroImpostato: a vapour pressure of 0 is none).
bool ClimaMensileNoto(db::Database& lavoro);

// The verdict of a structure's hygrothermal check as its stored row gives it (LeggiVerdettoVti);
// read without the job's monthly climate, no verdict. Not for a check not asked.
struct VerdettoVti;
Esito EsitoChkVTI(const VerdettoVti& verdetto, bool climaNoto);

// True when the surface-mass check of the regional rules is required for the record's
// climatic zone and sunniest month (VerMassaRichiesta under rule stage 2), or when either is
// not known: the check then stays in the window, to be judged on what is known, rather than
// dropped.
bool MassaRichiestaRegionale(const DatiVerifica& d);

// The highest monthly mean daily irradiation on the horizontal, W/m2; nothing when a month
// of the job's climate (the row "H_000" of Dati_Climatici) has not been entered.
std::optional<double> IrradMaxNota(db::Database& lavoro);

} // namespace bv
