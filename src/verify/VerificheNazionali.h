#pragma once
// The national checks of a zone or of the building (DLgs 192/2005 as changed by DLgs
// 311/2006, DPR 59/09), read from the job: for each check its codes, whether the zone's
// intervention requires it, the admissible and the computed value and the verdict.
//
// Each call reads everything again and starts from nothing: no value of another zone is
// used. What cannot be read (no zone or plant row, no result, a power or reference that is
// not above 0) gives the check no value and no verdict ("Non verificabile"), a warning, and
// marks the result incomplete.

#include "risultati/LavoroCalcolato.h"
#include "verify/ApplicabilitaNazionale.h"
#include "verify/ComponentiZona.h"
#include "verify/EsitiVerifica.h"
#include "verify/VerificheInvolucro.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bv {
namespace db { class Database; }

enum class VerificaNaz {
    IndiceEP,            // "0": EP index not above its limit
    RendimentoGlobale,   // "1B": global seasonal efficiency not below its limit
    RendimentoUtile,     // "DEF": useful efficiency of the generator not below its limit
    Opache,              // "7H" ("7HI" under DPR 59/09): U of the opaque components
    Trasparenti,         // "6G": U of the glazed components
    Igrometrica,         // hygrothermal checks of the structures used
    Massa,               // "A": surface mass or periodic transmittance
};

struct RigaVerificaNaz {
    VerificaNaz verifica;
    QString codici;                     // the check codes of the row
    bool richiesta = false;             // required by the intervention
    std::optional<double> ammissibile{};  // the limit as applied
    std::optional<double> calcolato{};
    QString componente{};                 // envelope checks: the critical component
    Esito esito = Esito::NonVerificabile;  // the verdict, required or not
    QString motivo{};                     // NonVerificabile: what is missing
};

struct VerificheZona {
    long idZona = 0;
    QString categoria;
    int norma = 0;
    int intervento = 0;
    ApplicabilitaVerifiche applicabilita;
    ComponentiInvolucro componenti;
    std::vector<RigaVerificaNaz> righe;  // in the order of VerificaNaz
    bool completo = true;
    QStringList avvisi;

    const RigaVerificaNaz& Riga(VerificaNaz v) const { return righe[static_cast<size_t>(v)]; }
};

// The national checks of the zone (0 the building); its components from `archivio` as
// DL192Componenti takes them (none: read for this zone alone), its results from the computed
// job given (calcolato).
VerificheZona VerificheNazionali(long idZona, db::Database& lavoro, LetturaArchivioComponenti* archivio,
                                 const risultati::LavoroCalcolato& calcolato);

// ---- The index and efficiency checks, decided here once for every national view (the list
// of the checks above, page 7 of the report and the technical report) ----

// The EP limit of the national tables for the dispersing surface over the gross volume, the
// degree days and the limit stage, at its decimal value; nothing when an input is missing or
// not above 0, or when the stage has no limit.
std::optional<double> LimiteEPNazionale(std::optional<double> superficieDisp, std::optional<double> volume,
                                        std::optional<double> gradiGiorno, int stadio, bool perVolume);
// The EP limit a zone's index is judged on under the national rules, the one every national
// view prints and judges: the table's (LimiteEPNazionale), 0.9 times it for a public building.
std::optional<double> LimiteEPZonaNaz(std::optional<double> superficieDisp, std::optional<double> volume,
                                      std::optional<double> gradiGiorno, int stadio, bool perVolume, bool pubblico);
// Whether the job's public-building flag counts under the rule stage: DLgs 311/06 (stage 2)
// has no public-building limits.
bool EdificioPubblicoNaz(int norma, bool edPubblico);
// The global seasonal efficiency limit: 74 above 1000 kW, else the calculation's limit; 10
// more for the interventions other than a new building or a whole renovation (0 to 3).
// Nothing when the power or the calculation's limit is missing or not above 0.
std::optional<double> LimiteRendimentoGlobaleNaz(std::optional<double> potenza, std::optional<double> limiteCalcolo,
                                                 int intervento);
// The EP index passes below its limit ("inferiore": equal fails); an efficiency passes from its
// limit up, included ("non inferiore"). NonVerificabile when the value or the limit is missing,
// and for an efficiency not above 0, which no plant that delivers heat has.
Esito EsitoIndiceEPNaz(std::optional<double> indice, std::optional<double> limite);
Esito EsitoRendimentoNaz(std::optional<double> rendimento, std::optional<double> limite);
// What a check of the index or of an efficiency lacks, in the user's words; "" when its
// verdict is known.
QString MotivoIndiceEPNaz(std::optional<double> indice, std::optional<double> limite);
QString MotivoRendimentoGlobaleNaz(std::optional<double> rendimento, std::optional<double> limite);
QString MotivoRendimentoUtileNaz(std::optional<double> rendimento, std::optional<double> limite);

// Which of the five envelope verdicts (DL192VerFinestre's order) the opaque and the glazed
// rows show for the mask: opaque the second, or the fourth with check "7", or the fifth with
// "I" (tested after "7"); glazed the first, or the third with "6".
struct SceltaEsitiU {
    int opache = 1;
    int finestre = 0;
};
SceltaEsitiU SceltaVerdettiU(std::int32_t mask);

// The four envelope verdicts of a zone, decided here once for every national view (the list
// of the checks above and page 7 of the report): opaque and glazed U (the verdict of
// DL192VerFinestre the mask asks for), the hygrothermal checks of the structures used
// (DL192VerVTI) and the mass requirement (DL192VerMassa under DPR 59/09, the structures'
// ChkMassa otherwise). When the zone's climate does not tell whether the mass requirement
// applies (ApplicabilitaVerifiche::massaIndecisa) the mass check is not verifiable.
struct VerdettiInvolucroNaz {
    EsitoInvolucro opache, trasparenti, igrometrica, massa;
    QStringList avvisi;  // of the structures' flags
};
VerdettiInvolucroNaz VerdettiInvolucroNazionali(int norma, const ApplicabilitaVerifiche& applicabilita, bool pubblico,
                                                const QString& categoria, const ComponentiInvolucro& componenti,
                                                db::Database& lavoro);

} // namespace bv
