#pragma once
// The Lombardia rules: regional rule 1 (DGR 8/5773 of 31 October 2007) and 4 (DGR 8/8745 of
// 22 December 2008). The loader fills the verification record of a zone (0 = the building)
// with the sixteen Lombardia checks, decides which of them the intervention shows and
// requires, and judges the envelope checks through ElementiVerifica, the one routine that
// also fills the element lists, so a check and its list never disagree.
//
// Interventions are numbered 1 to 14 (Rendimenti.NL_Appl) after their two-character codes in
// "-A1A2A3B1B2C1C2C3D0E1E2E3F0A4"; 0 means none chosen.
//
// Values the user enters with the results editor (EP, the global efficiency) are not known
// until entered: a stored 0 or Null leaves the check without a value ("Non verificabile"),
// never a pass. A value the calculation program did not write is treated the same way.

#include "risultati/LavoroCalcolato.h"
#include "verify/DatiVerifica.h"
#include "verify/EsitiVerifica.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace bv {
namespace db { class Database; }
class LetturaArchivioComponenti;

inline constexpr char CodiciInterventoLomb[] = "-A1A2A3B1B2C1C2C3D0E1E2E3F0A4";
inline constexpr int RigheLombardia = 16;

// The code of an intervention index ("" outside 1 to 14) and the index of a code (0 when
// unknown).
QString Lomb_CodiceIntervento(int indice);
int Lomb_IndiceIntervento(const QString& codice);
// Captions: index 0 gives that of index 1, an index outside 0 to 14 "".
QString Lomb_Intervento(int indice);
// The caption of check row 1 to 16, "" otherwise.
QString Lomb_TitoloVerifica(int riga);
// The key the row hands to the detail view or the element list.
QString Lomb_ChiaveDettaglio(int riga);
// True when the row's key opens the element list (flag rows), false for the detail view.
bool Lomb_RigaElenco(int riga);

// The checks shown and required for an intervention code, for the record of the zone loaded
// (rule, generator, category, climate, irradiance, hot-water need, heat pump, stored choice).
struct ApplicabilitaLomb {
    QString mostrate;
    QString richieste;
    std::int32_t mask = 0;  // MaskVerifiche(mostrate) And MaskVerifiche(richieste)
};
ApplicabilitaLomb Lomb_Applic(const QString& codice, const DatiVerifica& dati);

// The Lombardia intervention and check mask from the national applicability the calculation
// program wrote: the index (0 on entry) is derived from DL192Appl; the mask is returned.
std::int32_t Lomb_ApplicNaz(std::int32_t& indice, const QVariant& dl192Appl, const QVariant& dl192Abil);

// What a load knows besides the record: whether the zone's plant row was found, and the verdict
// of each envelope check (the record's flags are true only for a pass). What the load could not
// read is missing in the record itself.
struct StatoLombardia {
    bool trovato = false;      // the zone's plant row was found
    Esito infissi = Esito::NonVerificabile;
    Esito infissiDiv = Esito::NonVerificabile;
    Esito opache = Esito::NonVerificabile;
    Esito opache30 = Esito::NonVerificabile;
    Esito opacheDiv = Esito::NonVerificabile;
    Esito vti = Esito::NonVerificabile;
    Esito massa = Esito::NonVerificabile;
};

// Fills the record for the zone (0 = the building). The record starts clean; a zone without
// a plant row leaves it with ID_ZONA -1, incomplete. The components come from `archivio` as
// DL192Componenti takes them (none: read for this zone alone).
// The results come from the computed job given (calcolato).
StatoLombardia Lomb_CaricaVerifiche(long idZona, const QString& zonaClimatica, int gradiGiorno,
                                    metodo::CodiceImpianto codiceImpianto, int rendimentiPer, int norma, db::Database& lavoro,
                                    DatiVerifica& dati, LetturaArchivioComponenti* archivio,
                                    const risultati::LavoroCalcolato& calcolato);
// The same with the climate, plant mode and rule read from the job.
StatoLombardia Lomb_CaricaVerificheLavoro(long idZona, db::Database& lavoro, DatiVerifica& dati,
                                          LetturaArchivioComponenti* archivio,
                                          const risultati::LavoroCalcolato& calcolato);

// ---- Element checks (the envelope rows and their lists) ---------------------------------

// One element of a list: code, boundary, description, the admissible and the computed value
// (mass in kg/m2 or U in W/m2K), the structure's own U where the list shows it, and the
// verdict.
struct ElementoVerifica {
    QString codice, tipo, descr;
    std::optional<double> limite, calcolato, altro;
    QString unita;            // "kg/m²" or "W/m²K" in the mass lists, the index's in the index lists, else ""
    bool periodica = false;   // mass lists: the row judges the periodic transmittance
    Esito esito = Esito::NonVerificabile;
};

// The kind of elements a list holds: windows, opaque structures, the hygrothermal check, the
// surface mass, or energy indices (a zone's index against its limit, each in its unit).
enum class FamigliaElenco { Nessuna, Trasparenti, Opache, Igrometrica, Massa, Indici };

struct ElencoVerifica {
    FamigliaElenco famiglia = FamigliaElenco::Nessuna;
    QString titolo;  // the list's caption ("" for a kind not known)
    std::vector<ElementoVerifica> righe;
    // Negativa when an element fails, Non verificabile when the list is empty or an element
    // has no verdict, else Positiva.
    Esito esito = Esito::NonVerificabile;
    QStringList avvisi;
};

// The elements of a list kind ("Infissi", "InfissiDiv", "Opache", "OpacheDiv", "Opache+30",
// "VTI", "MassaSup", "MassaNoInt") under the rule (its absolute value), from the record's
// component tables and the job's structures. Lombardia judges every envelope check here; the
// Piemonte rules (3, 5, 7) judge theirs through Piem_ElementiVerifica (RegolePiemonte.h).
ElencoVerifica ElementiVerifica(const QString& tipo, int normaL, const DatiVerifica& dati, db::Database& lavoro);

// ---- The sixteen rows ------------------------------------------------------------------

struct RigaLomb {
    int riga = 0;
    QString codice;   // check code ("1" ... "G")
    QString titolo;
    QString chiave;   // detail or list key
    bool valore = false;  // a value row (computed against limit); else a flag row
    Senso senso = Senso::Massimo;
    std::optional<double> calcolato, limite;
    QString unita;
    QString formato = QStringLiteral("0.0#");  // of the value and its limit, as its kind of figure prints
    Esito esito = Esito::NonVerificabile;  // the verdict, required or not
};

// The rows of the record as loaded; storico: the building lies in a historic centre (rule 1
// only: the renewable hot-water share of 20 % instead of 50 %).
std::array<RigaLomb, RigheLombardia> Lomb_Righe(const DatiVerifica& dati, const StatoLombardia& stato, bool storico);
// The renewable share limit of row 13.
double Lomb_LimiteAcs(int norma, bool storico);

} // namespace bv
