#pragma once
// The calculation behind the structure editor's results tab: the engine run on the form's
// values and the layers (ElaboraVti), the ground-contact U values of floors and basement
// walls, the rewrite of the basement wall when its floor is saved (MuroPavInterrato), and
// the national U limits shown (LimitiLegge). No window here: the editor shows what these
// return.

#include "envelope/VtiElabora.h"
#include "envelope/VtiStrutture.h"

#include <QString>

#include <array>
#include <vector>

namespace bv {

namespace db {
class Database;
}
class modVTI;

// What the results tab shows after a calculation.
struct RisultatoElaboraVti {
    // False: nothing was computed from layers (no layer, or a known transmittance). The
    // editor then keeps the results it showed; with a known transmittance it refreshes only
    // the outside surface resistance of the energy set (Calcolo.Struttura.RseCcr) and keeps
    // the typed U values.
    bool Calcolata = false;
    RisultatoStrutturaVti Calcolo;

    // Values of the result fields (the editor's CampiStruttura), as the editor shows them (U in
    // W/m2K, mm, kg/m2, g/m2).
    VtiTreU Uproprie{};            // Uvti_O, Upot_O, Uccr_O (hygrothermal, power, energy)
    std::optional<VtiTreU> Ueffettive; // Uvti, Upotenza, Uccr; empty: not computed (store Null, show "n.d.")
    double SpessoreMm = 0;         // Spessore and SpessoreTotale
    double MassaAreica = 0;        // MassaAreica and MassaSuperficiale
    double MassaNoInt = 0;         // MassaNoInt
    double Permeanza = 0;          // Permeanza
    double RsiPot = 0, RsiCcr = 0; // ResSupInt_P, ResSupInt_C
    double RsePot = 0, RseCcr = 0; // ResSupEst_P, ResSupEst_C
    std::optional<double> YIE;     // TrasmPeriodica and YIE; empty: "n.d."
    double FattoreAttenuazione = 0;// FattoreAttenuazione
    double Sfasamento = 0;         // Sfasamento
    double FattoreRichiesto = 0;   // FattoreRichiesto
    double FattoreComponente = 0;  // FattoreComponente
    QString MeseCritico;           // MeseCritico
    QString MeseMaMax;             // MeseCritico's tag
    double CondensaMassima = 0;    // CondensaMassima, g/m2
    double CondensaAmmessaDefault = 0; // QammUtente's tag, g/m2
    double CondensaAmmessa = 0;    // QammUtente: the default, or the product's value when given
    bool MostraSuggerimentoVentilata = false; // tip Ventilata: a strongly ventilated air layer
    // Hygrothermal verdicts (only when the check is asked for: VerificaVti)
    bool MostraCondensaInterstiziale = false; // CondensaMassima above 0
    IconaEsito IconaSuperficie;    // icon Superficiale
    IconaEsito IconaCondensa;      // icon Condensa
    IconaEsito IconaEvaporazione;  // icon Evaporazione
    QString Evaporazione;          // Evaporazione: "Completa" or "Parziale"
    // The verdict of the check: LeggiVerdettoVti of the code and reason the calculation gives
    // (Calcolo.ChkVTI, Calcolo.MotivoVti), which the row stores: the lists' reading of it.
    VerdettoVti Verdetto;
    AspettoVerifica Esito;         // EsitoVerifica: AspettoVerdettoVti of Verdetto
    int ChkVTI = 0;                // as the row stores it (ScriviStruttura)
    int ChkMassa = 0;
};

// The calculation of the results tab for the form's values and the stored layers of
// valori.Codice (none for a structure not stored yet), or the layers given. The same
// calculation as the batch's (VtiCalcolaStruttura): the two give one structure one result.
RisultatoElaboraVti ElaboraVti(modVTI& motore, const DatiStrutturaVti& valori, db::Database& lavoro,
                               const DatiLavoroVti& datiLavoro);
RisultatoElaboraVti ElaboraVti(modVTI& motore, const DatiStrutturaVti& valori, const std::vector<StratoVti>& strati,
                               db::Database& lavoro, const DatiLavoroVti& datiLavoro);

// Ground-contact U values of the form's floor toward the ground ("P", "G"), from its own U
// values and the surface resistances of the engine's last structure record.
EsitoGround PavimentoInterrato(const DatiStrutturaVti& valori, const VtiTreU& uProprie,
                               const VtiDatiStruttura& record, double ventoMedio);
// Equivalent U values of the form's wall toward the ground ("M", "G", layers) from its
// basement floor.
EsitoGround MuroInterrato(db::Database& lavoro, const DatiStrutturaVti& valori, const VtiTreU& uProprie);

// After a basement floor ("P", "G", TipoGround 3, CodiceM > 0) is saved: the three effective
// U values of its wall (number CodiceM, computed from its layers) are rewritten from the
// floor's own U values (Null when they cannot be computed). Runs in the caller's transaction
// when one is open. Returns "" on success or when there was nothing to do; on a failed write
// the message "Errore scrittura dati Muro associato." with the error has been shown and the
// error text is returned (the floor stays saved).
QString MuroPavInterrato(db::Database& lavoro, const DatiStrutturaVti& pavimento, const VtiTreU& uProprie);

// National U limits of the stages from 2006, 2008 and 2010 (Limite2006 to Limite2010), nothing
// where no limit applies; the frame "DLgs n. 311/06" is shown when the 2010 limit applies. An
// opaque door takes the window limits. The limits are the national ones (DL192LimiteUOpache,
// DL192LimiteUFinestre).
struct LimitiLeggeU {
    std::array<std::optional<float>, 3> Limiti{};
    bool Visibili = false;
};
LimitiLeggeU LimitiLegge(const QString& zona, const QString& categoria, const QString& tipoStr,
                         const QString& tipoTrasm, int norma, bool portaOpaca);

// Largest periodic transmittance and smallest areal mass shown beside the results (YieMassima
// and MassaMinima): 0.12 W/m2K for walls, 0.20 for floors and ceilings; 230 kg/m2.
double YieMassimaAmmessa(const QString& tipoStr);

} // namespace bv
