// The answers of the national reports (DLgs 311/06, DPR 59/09) where they differ from the
// regional ones.

#include "report/relazione/Risolutore.h"

#include "metodo/Conversioni.h"
#include "metodo/InterventiNazionali.h"
#include "metodo/LimitiGeneratore.h"
#include "metodo/LimitiNazionali.h"
#include "platform/num/Formato.h"
#include "report/relazione/FunzioniValore.h"
#include "verify/EsitiVerifica.h"
#include "verify/VerificheNazionali.h"

#include <cmath>

namespace bv::rt {

std::optional<double> Risolutore::LimiteGlobaleBase() {
    // The plant's: the building's for a zone of one plant for the building.
    return metodo::LimiteRendimentoGlobaleRiga(Impianto("PN"), Impianto("ETAGS_LIMITE"));
}
int Risolutore::CodiceRendimento() const {
    const auto v = metodo::VerificaUtileNazionale(St.InterventoNaz);
    return v ? v->codiceLimite : -1;
}
const char* Risolutore::CampoRendimento() const {
    const auto v = metodo::VerificaUtileNazionale(St.InterventoNaz);
    if (!v) return nullptr;
    return v->caricoPercento == 30 ? "ETAU_30_CAL" : "ETAU_100_CAL";
}
std::optional<double> Risolutore::LimiteUtileNaz() {
    if (S.VerificaRichiesta(QStringLiteral("2"))) {
        // Without the heat pump's power the limit cannot be known.
        const auto pompa = Calcolato().pompeCalore.find(RigaImpianto());
        const auto p = pompa != Calcolato().pompeCalore.end() ? pompa->second.pnPo : std::nullopt;
        if (!p || !(*p > 0)) return std::nullopt;
        return metodo::LimiteRendimentoPompaCalore(std::log10(*p / 1000));
    }
    if (CodiceRendimento() < 0) return std::nullopt;
    const auto pn = Impianto("PN");
    if (!pn) return std::nullopt;
    const auto l = metodo::LimiteRendimentoNoto(*pn, D.ZONA_CLIMATICA, CodiceRendimento());
    if (!l) return std::nullopt;
    return *l;
}
std::optional<double> Risolutore::CalcolatoUtileNaz() {
    if (S.VerificaRichiesta(QStringLiteral("2"))) {
        const auto pompa = Calcolato().pompeCalore.find(RigaImpianto());
        const auto cop = pompa != Calcolato().pompeCalore.end() ? pompa->second.cope : std::nullopt;
        if (!cop) return std::nullopt;
        return metodo::RendimentoPrimarioPompaCalore(*cop, metodo::EtaSenRelazioneNazionale);
    }
    const char* f = CampoRendimento();
    if (!f) return std::nullopt;
    return Impianto(f);
}

namespace {

constexpr Regione N = Regione::Nazionale;

// The useful efficiency the intervention on the generator is judged at: "100" or "30" (% of
// the nominal power), nothing without one.
QString PercentualeUtileNaz(Risolutore& x) {
    const auto v = metodo::VerificaUtileNazionale(x.St.InterventoNaz);
    return v ? QString::number(v->caricoPercento) : QString();
}

// The heating-index limit the report prints: none where the check is not made (its text then
// says why).
std::optional<double> LimiteEPStampatoNaz(Risolutore& x) {
    bool nota = false;
    return x.EsclusaNaz("0", nota) ? std::nullopt : x.LimiteEP();
}

// The global-efficiency limit the report prints and judges by: with check "1" the plant's, else
// (check "B") ten points above it, 75 + 3 log10 Pn, public building or not (the limit the
// national checks judge by); none where the check is not made.
std::optional<double> LimiteGlobaleNaz(Risolutore& x) {
    const auto l = x.LimiteGlobaleBase();
    if (!l || x.S.VerificaRichiesta(QStringLiteral("1"))) return l;
    return *l + metodo::RialzoRendimentoGlobaleDLgs311;
}
std::optional<double> LimiteGlobaleStampatoNaz(Risolutore& x) {
    bool nota = false;
    if (!x.S.VerificaRichiesta(QStringLiteral("1")) && x.EsclusaNaz("B", nota)) return std::nullopt;
    return LimiteGlobaleNaz(x);
}

// The summer limit of DPR 59/09 by the climatic zone, missing where it has none.
std::optional<double> LimiteEstivoNaz(Risolutore& x) {
    const float l = metodo::LimiteEstivo(x.D.ZONA_CLIMATICA, x.PerVolume());
    return l > 0 ? std::optional<double>(l) : std::nullopt;
}

} // namespace

void RegoleNazionali(TabellaRegole& t) {
    t.Aggiungi(N, {"DP.Norma"}, [](Risolutore& x) { return x.Tipo() == -3 ? QStringLiteral("DPR 2 aprile 2009, n. 59") : QString(); });
    t.Aggiungi(N, {"ED.TipoDL192"}, [](Risolutore& x) { return x.D.TipoDL192Naz(); });
    // Structures.
    t.Aggiungi(N, {"IG.VTI"}, [](Risolutore& x) {
        const int i = x.St.InterventoNaz;
        if (x.CategoriaNaz().startsWith(QLatin1String("E.8")) || i == 5 || i == 6 || i == 16 || i == 26) {
            x.St.NotaNR = true;
            return Risolutore::NR();
        }
        return x.EsitoVTI();
    });
    t.Aggiungi(N, {"IG.Valore"}, [](Risolutore& x) { return Nd(Risolutore::NumeroNoto(x.St.RsTabella, QStringLiteral("MassaNoInt")), "0"); });
    // Under DPR 59/09 the verdict is the one of the wall and YIE rule.
    t.Aggiungi(N, {"IG.Verifica"}, [](Risolutore& x) -> std::optional<QString> {
        if (x.Tipo() == -3) return x.ValoreMassa(QStringLiteral("IG.VerMassa"));
        return std::nullopt;
    });
    // Results.
    // The index beside its limit, with the digits that tell them apart.
    t.Aggiungi(N, {"RE.FEP_Calc"}, [](Risolutore& x) {
        return Affiancata(x.Energia().EPi, LimiteEPStampatoNaz(x), Figura::Indice, false);
    });
    t.Aggiungi(N, {"RE.FEP_Lim"}, [](Risolutore& x) {
        if (const auto esclusa = x.EsclusaNaz("0", x.St.NotaNRC)) return *esclusa;
        return Affiancata(x.Energia().EPi, x.LimiteEP(), Figura::LimiteIndice, true);
    });
    t.Aggiungi(N, {"RE.FEP_Ver"}, [](Risolutore& x) {
        if (const auto esclusa = x.EsclusaNaz("0", x.St.NotaNRC)) return *esclusa;
        const auto i = x.Energia().EPi;
        const auto l = x.LimiteEP();
        return TestoEsito(EsitoIndiceEPNaz(i, l));
    });
    t.Aggiungi(N, {"Fa_UM2", "Fa_UM2a"},
               [](Risolutore& x) { return x.PerVolume() ? QStringLiteral("kWh/(m\u00b3anno)") : QStringLiteral("kWh/(m\u00b2anno)"); });
    // Summer (DPR 59/09): the limit depends on the climatic zone.
    t.Aggiungi(N, {"RE.FEPe_Calc"}, [](Risolutore& x) -> std::optional<QString> {
        if (x.Tipo() != -3) return std::nullopt;
        bool nota = false;
        return Affiancata(x.Energia().EPe, x.EsclusaNaz("9", nota) ? std::nullopt : LimiteEstivoNaz(x), Figura::Indice, false);
    });
    t.Aggiungi(N, {"RE.FEPe_Lim"}, [](Risolutore& x) {
        if (x.Tipo() != -3) return QString();
        if (const auto esclusa = x.EsclusaNaz("9", x.St.NotaNRC)) return *esclusa;
        return Affiancata(x.Energia().EPe, LimiteEstivoNaz(x), Figura::LimiteIndice, true);
    });
    t.Aggiungi(N, {"RE.FEPe_Ver"}, [](Risolutore& x) {
        if (x.Tipo() != -3) return QString();
        if (const auto esclusa = x.EsclusaNaz("9", x.St.NotaNRC)) return *esclusa;
        const auto i = x.Energia().EPe;
        const float l = metodo::LimiteEstivo(x.D.ZONA_CLIMATICA, x.PerVolume());
        return i && l > 0 ? PosNeg(l > *i) : NonVerificabile();
    });
    // Global and generator efficiencies.
    // The efficiency of the plant that serves the zone beside its limit. A limit the plant's
    // data do not give prints "n.d.", never 0.
    t.Aggiungi(N, {"RE.ETAGS_CCR"}, [](Risolutore& x) {
        return Affiancata(x.Impianto("ETAGS_CCR"), LimiteGlobaleStampatoNaz(x), Figura::Rendimento, false);
    });
    t.Aggiungi(N, {"RE.ETAGS_LIMITE"}, [](Risolutore& x) {
        if (!x.S.VerificaRichiesta(QStringLiteral("1")))
            if (const auto esclusa = x.EsclusaNaz("B", x.St.NotaNRB)) return *esclusa;
        return Affiancata(x.Impianto("ETAGS_CCR"), LimiteGlobaleStampatoNaz(x), Figura::LimiteRendimento, true);
    });
    t.Aggiungi(N, {"RE.GlobaleVer"}, [](Risolutore& x) {
        // The efficiency and its limit of the plant that serves the zone.
        if (!x.S.VerificaRichiesta(QStringLiteral("1")))
            if (const auto esclusa = x.EsclusaNaz("B", x.St.NotaNRB)) return *esclusa;
        return TestoEsito(EsitoRendimentoNaz(x.Impianto("ETAGS_CCR"), LimiteGlobaleNaz(x)));
    });
    t.Aggiungi(N, {"RE.UtileC", "RE.UtileA", "RE.Perc"}, [](Risolutore& x) { return PercentualeUtileNaz(x); });
    t.Aggiungi(N, {"RE.EtaU_Lim"}, [](Risolutore& x) {
        return Affiancata(x.CalcolatoUtileNaz(), x.LimiteUtileNaz(), Figura::LimiteRendimento, true);
    });
    t.Aggiungi(N, {"RE.EtaU_Calc"}, [](Risolutore& x) {
        return Affiancata(x.CalcolatoUtileNaz(), x.LimiteUtileNaz(), Figura::Rendimento, false);
    });
    t.Aggiungi(N, {"RE.EtaU_Ver"}, [](Risolutore& x) {
        // No check applies (no heat pump, no intervention on the generator): no verdict.
        const auto l = x.LimiteUtileNaz();
        const auto c = x.CalcolatoUtileNaz();
        if (!l && !c) return NonDisponibile();
        return TestoEsito(EsitoRendimentoNaz(c, l));
    });
}

} // namespace bv::rt
