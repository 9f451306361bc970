#pragma once
// The stored opaque structures of a job through the hygrothermal engine: one structure
// (VtiElabora), all of them after a change of the climate, the design temperature, the
// conductivity increases, an import or a conversion (AggiornaVti), the ground floors whose
// basement wall no longer exists (VerificaControterra), and the look of a verdict.
//
// Every recalculation that writes runs in one transaction: a failure leaves the job as it
// was and is reported to the user.

#include "envelope/VtiStrutture.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace bv {

namespace db {
class Database;
class Recordset;
}
class clsBvDoc;
class clsBvMain;
class modVTI;

// What a recalculation has to tell the user once, at its end.
struct AvvisiRicalcolo {
    QStringList NonCalcolate;  // structure codes ("P3") whose U values could not be computed
    QStringList MotiviNonCalcolate; // one reason per code above
    QStringList StratiNulli;   // "Strato 2, struttura M1" for layers of thickness 0 left out
    bool ClimaNonImpostato = false; // structures left out because the job has no climate
    QStringList SenzaVento;    // structure codes whose energy U was not computed: the job holds no wind
    QStringList Conservate;    // structure codes whose stored results not computed were kept
    QStringList VtiNonVerificabili; // structure codes whose hygrothermal check, asked, lacks its inside humidity
    QStringList MotiviVtiNonVerificabili; // one reason per code above (the inputs missing)
    bool Vuoti() const {
        return NonCalcolate.isEmpty() && StratiNulli.isEmpty() && !ClimaNonImpostato && SenzaVento.isEmpty() &&
               Conservate.isEmpty() && VtiNonVerificabili.isEmpty();
    }
};
// Shows the warnings in one message (icon "!"); nothing when there is none. Without a
// climate the message says so once, instead of naming every structure.
void MostraAvvisiRicalcolo(const AvvisiRicalcolo& avvisi);

struct EsitoVtiElabora {
    bool Esiste = false;             // the structure exists
    RisultatoStrutturaVti Risultato;
    QString Errore;                  // a failed read or write ("" when none)
};

// One stored structure: computed with the job's values and the rule stage `norma`; with
// salva true its results are written into its StrOpache row by the row's one writer,
// ScriviStruttura (ChkVTI, ChkMassa, the U values, ResSupEst_P, ResSupEst_C, YIE), in the
// caller's transaction when one is open.
//  - known transmittance: the typed U values, YIE and mass are kept; no layer is read;
//  - a structure not computed (ground data, no layers): its effective U values are written
//    as Null, and its code goes into avvisi (or, without avvisi, a message is shown);
//  - a job without a climate: the U values, thickness and masses are computed from the
//    layers; the hygrothermal check, and the energy set's U, YIE and outside resistance where
//    the climate gives them, are not (Null) and avvisi notes the climate;
//  - a wall toward the ground: its effective U values are left to the ground pass of
//    AggiornaVti (its own ones are written).
// Layers of thickness 0 go into avvisi (or are shown at once without avvisi).
EsitoVtiElabora VtiElaboraStruttura(modVTI& motore, bool salva, db::Database& lavoro, long codice,
                                    const DatiLavoroVti& datiLavoro, int norma, AvvisiRicalcolo* avvisi = nullptr);

// The classic interface: the job's values given one by one, the results in the out
// arguments (U of the hygrothermal, power and energy set, thickness m, areal mass kg/m2,
// permeance, admissible condensate kg/m2). True when the engine computed the layers; false
// also when the structure does not exist. A write failure (salva) is reported to the user.
bool VtiElabora(modVTI& motore, bool salva, db::Database& lavoro, long codice, const QString& zona, double tempOutAdottata,
                double ventoMedio, int norma, int maggIsolanti, int maggNonIsolanti, VtiTreU& u,
                double& spessore, double& massa, double& permeanza, double& qamm);

// The recalculation of every structure of the job, then the ground walls, then (see a and b)
// the thermal bridges and the windows:
//  - a or b true: `temperatura` receives the job's Temp_Out_Adottata (empty when the job
//    holds none);
//  - a and b false: `temperatura` is the new adopted outside temperature, written into
//    TempEsterna of the structures, Tout of the bridges and of the windows toward "T" or "E".
//    Empty (the job has no design temperature): it is written nowhere, and the structures
//    toward "T" or "E" are not computed (results Null, their temperature left as stored),
//    each named in the warning with the value missing;
//  - a true: the windows' U_G is computed again (Fin_Uw); b true leaves the windows alone;
//  - a true (a converted or upgraded job): the structures' results that cannot be computed
//    (for want of the climate or of a value) keep the values stored, and the warning names
//    the structures that kept them.
// All in one transaction. Returns true when the job was updated; false after a failure, which
// is shown to the user and leaves the job as it was. The structures that could not be
// computed are listed to the user once, at the end.
bool AggiornaVti(modVTI& motore, std::optional<float>& temperatura, db::Database& lavoro, bool a, bool b);

// AggiornaVti on the job of that document (the document's change and list flags are set
// when it changed).
bool AggiornaVtiLavoro(modVTI& motore, clsBvDoc& documento, std::optional<float>& temperatura, bool a, bool b);

// Floors ("P") that name a basement wall (CodiceM) for which no wall exists lose it
// (CodiceM = 0, one transaction) and are listed to the user:
// "ATTENZIONE!", "Pavimento controterra interrato senza parete associata.", "[2;5;]".
// True when nothing had to be corrected (also when the query fails).
bool VerificaControterra(db::Database& lavoro);

// ---- The look of a verdict -------------------------------------------------------------------

// Colours are classic colour numbers (&HBBGGRR): green 65280 (&HFF00), red 255 (&HFF).
constexpr unsigned ColoreVerde = 0xFF00;
constexpr unsigned ColoreRosso = 0xFF;

struct AspettoVerifica {
    unsigned Sfondo = 0;   // background colour number
    QString Testo;         // goes into a label's caption, or an edit field's text
};
// "POSITIVO"/"NEGATIVO", "Completa"/"Parziale" ...: the ok text on green, the other on red.
AspettoVerifica ColoreVerifica(bool ok, const QString& testoOk, const QString& testoNo);
// The same for a verdict that may be missing: none gives testoNonCalcolato on yellow.
constexpr unsigned ColoreGiallo = 0xFFFF;
AspettoVerifica ColoreVerifica(std::optional<bool> ok, const QString& testoOk, const QString& testoNo,
                               const QString& testoNonCalcolato);

struct IconaEsito {
    QString Chiave;        // image key of the job window's 16-pixel tree image list
    QString Tag;           // "v" when ok, "x" otherwise
};
// The editor passes "Verde" and "Rosso".
IconaEsito IconaVerifica(bool ok, const QString& chiaveOk, const QString& chiaveNo);

// ---- The hygrothermal check of a structure in the job window's lists -----------------------

struct IconaElencoVti {
    StatoVti Stato = StatoVti::NonRichiesta;
    QString Icona;         // "Grigio", "Giallo", "Rosso", "Verde"
    QString Suggerimento;  // what the icon means, with the reason of a check not judged
};

// The icon of the lists for a stored check (LeggiVerdettoVti of its ChkVTI and MotivoVTI):
// grey not asked, yellow not verifiable, red failed, green passed.
IconaElencoVti IconaChkVTI(const VerdettoVti& verdetto);
// The same from a list row (fields ChkVTI and MotivoVTI; a field the row lacks reads as Null),
// read as the job's climate lets it stand (VerdettoVtiNelLavoro).
IconaElencoVti IconaChkVTI(const db::Recordset& riga, bool climaImpostato);
// The structure editor's verdict field for the same check: "POSITIVO" on green, "NEGATIVO" on
// red, "Non verificabile (<reason>)" on yellow; not asked: no text (Sfondo 0). The editor's
// tooltip of the field is the lists' (IconaChkVTI).
AspettoVerifica AspettoVerdettoVti(const VerdettoVti& verdetto);

// Registers the decision for the column "VTI" of the job window's lists (a row with a field
// "ChkVTI").
void CollegaElenchiStrutture(clsBvMain& app);

} // namespace bv
