// The answers of the Lombardia reports (DGR 8/5773, DGR 8/8745) where they differ from the
// other regions'.

#include "report/relazione/Risolutore.h"

#include "platform/num/Formato.h"
#include "verify/EsitiVerifica.h"
#include "verify/RigheRegionali.h"

namespace bv::rt {

namespace {

constexpr Regione L = Regione::Lombardia;

// The sixteen rows as the regional window shows them; nothing until the Lombardia writer
// has loaded the zone. Rule 1 asks 20 % of renewable hot water for a building in a historic
// centre (the job's Storico) and 50 % elsewhere.
std::optional<std::array<RigaLomb, RigheLombardia>> RigheZonaLombardia(const Risolutore& x) {
    if (!x.S.StatoLomb || !x.S.VerificaCaricata) return std::nullopt;
    return Lomb_Righe(x.V, *x.S.StatoLomb, x.D.Storico != 0);
}

// The useful efficiency of the rules (computed, or its limit) for the zone's intervention;
// missing when no limit applies or the value is not known.
std::optional<double> UtileLombardia(const Risolutore& x, bool calcolato) {
    if (x.V.NL_Appl == 11)
        return calcolato ? x.VN(x.V.ETAU_100_CAL) : x.VN(x.V.EtaU100LimGen);
    if (x.V.NL_Appl == 12) return calcolato ? x.VN(x.V.ETAU_30_CAL) : x.VN(x.V.EtaU30LimGen);
    return std::nullopt;
}

// "100" or "30" (% of the nominal power) by the intervention, nothing without one.
QString PercentualeUtileLombardia(const Risolutore& x) {
    if (x.V.NL_Appl == 11) return QStringLiteral("100");
    if (x.V.NL_Appl == 12) return QStringLiteral("30");
    return QString();
}

} // namespace

void RegoleLombardia(TabellaRegole& t) {
    // The sixteen Lombardia checks, row n by LR.Titn, LR.Calcn, LR.Limn, LR.Vern: a flag row
    // (envelope lists) has no value of its own; a check the intervention does not require
    // prints "NR*" and its note (Fa_NotaC).
    for (int n = 1; n <= RigheLombardia; ++n) {
        const QString k = QString::number(n);
        const auto riga = [n](Risolutore& x) -> std::optional<RigaLomb> {
            const auto righe = RigheZonaLombardia(x);
            if (!righe) return std::nullopt;
            return (*righe)[static_cast<size_t>(n - 1)];
        };
        t.Aggiungi(QStringLiteral("LR.Tit") + k, [n](Risolutore&) { return Lomb_TitoloVerifica(n); });
        t.Aggiungi(L, QStringLiteral("LR.Calc") + k, [riga](Risolutore& x) { return NumeroRigaRegionale(riga(x), false); });
        t.Aggiungi(L, QStringLiteral("LR.Lim") + k, [riga](Risolutore& x) { return NumeroRigaRegionale(riga(x), true); });
        t.Aggiungi(L, QStringLiteral("LR.Ver") + k, [riga](Risolutore& x) { return EsitoRigaRegionale(x, riga(x)); });
    }
    // Structures.
    t.Aggiungi(L, {"IG.VTI"}, [](Risolutore& x) {
        if (!x.GateReg("B", x.St.NotaNR)) return Risolutore::NR();
        return x.EsitoVTI();
    });
    // The mass the Lombardia checks judge: without internal plasters, as the law's surface mass
    // (the check list and page 7 judge the same value).
    t.Aggiungi(L, {"IG.Valore"}, [](Risolutore& x) { return Nd(Risolutore::NumeroNoto(x.St.RsTabella, QStringLiteral("MassaNoInt")), "0"); });
    // Under DGR 8/8745 the verdict is printed in IG.VerMassa only.
    t.Aggiungi(L, {"IG.Verifica"}, [](Risolutore& x) -> std::optional<QString> {
        if (x.Tipo() == 4) return QString();
        return std::nullopt;
    });
    // Results.
    // The index beside its limit, with the digits that tell them apart (the limit only where
    // the check is made).
    t.Aggiungi(L, {"RE.FEP_Calc", "RE.FEP_Lim"}, [](Risolutore& x) {
        return x.AffiancataReg(x.VN(x.V.EPRisc), x.VN(x.V.EPLim), "1", x.St.NotaNRC, x.Nome == QLatin1String("RE.FEP_Lim"));
    });
    t.Aggiungi(L, {"RE.FEP_Ver"}, [](Risolutore& x) {
        return x.GateReg("1", x.St.NotaNRC) ? x.GiudicaV(Senso::MassimoStretto, x.VN(x.V.EPRisc), x.VN(x.V.EPLim)) : Risolutore::NR();
    });
    t.Aggiungi(L, {"RE.FEN_CALCOLATO_CCR"}, [](Risolutore& x) {
        double r = 1;
        if (!x.PerVolume()) {
            const double vol = x.D.ImpiantoCentralizzato ? x.D.VOLUME_LORDO : x.ZN("VOLUME_LORDO");
            const double sup = x.D.ImpiantoCentralizzato ? x.D.SUPERF_PIANTA_NETTA : x.ZN("SUPERF_PIANTA_NETTA");
            r = vol > 0 ? sup / vol : 0;
        }
        const auto ep = x.VN(x.V.EPRisc);
        return x.V.GRADI_GIORNO > 0 && ep ? x.ValoreEdificio(*ep * r * 3600 / x.V.GRADI_GIORNO, Figura::Indice) : NonDisponibile();
    });
    // Global and generator efficiencies.
    // The efficiency the check judges (the one typed in the results editor) beside its limit,
    // with the digits that tell them apart.
    t.Aggiungi(L, {"RE.ETAGS_CCR", "RE.ETAGS_LIMITE"}, [](Risolutore& x) {
        return x.AffiancataReg(x.VN(x.V.EtaG), x.VN(x.V.EtaGLim), "2", x.St.NotaNRB, x.Nome == QLatin1String("RE.ETAGS_LIMITE"), true);
    });
    // As the regional windows judge it: not below the limit.
    t.Aggiungi(L, {"RE.GlobaleVer"}, [](Risolutore& x) {
        return x.GateReg("2", x.St.NotaNRB) ? x.GiudicaV(Senso::Minimo, x.VN(x.V.EtaG), x.VN(x.V.EtaGLim)) : Risolutore::NR();
    });
    t.Aggiungi(L, {"RE.UtileC", "RE.UtileA", "RE.Perc"}, [](Risolutore& x) { return PercentualeUtileLombardia(x); });
    // No limit applies: nothing to print as a number.
    t.Aggiungi(L, {"RE.EtaU_Lim"}, [](Risolutore& x) { return Nd(UtileLombardia(x, false), Figura::LimiteRendimento); });
    t.Aggiungi(L, {"RE.EtaU_Calc"}, [](Risolutore& x) {
        if (x.V.NL_Appl == 11) return Nd(x.VN(x.V.ETAU_100_CAL), Figura::Rendimento);
        if (x.V.NL_Appl == 12) return Nd(x.VN(x.V.ETAU_30_CAL), Figura::Rendimento);
        return NonDisponibile();
    });
    // Judged as the regional pages judge these rows: not below the limit.
    t.Aggiungi(L, {"RE.EtaU_Ver"}, [](Risolutore& x) {
        const auto l = UtileLombardia(x, false), c = UtileLombardia(x, true);
        if (!l && !c) return NonDisponibile();
        return TestoEsito(Giudica(Senso::Minimo, c, l));
    });
    t.Aggiungi(L, {"RE.ETAPS_CCR", "RE.ETAC_MED_CCR", "RE.ETA_D", "RE.ETA_E"}, [](Risolutore& x) {
        static const QHash<QString, QString> nl{{QStringLiteral("ETAPS_CCR"), QStringLiteral("NL_EtaGn")},
                                                {QStringLiteral("ETAC_MED_CCR"), QStringLiteral("NL_EtaC")},
                                                {QStringLiteral("ETA_D"), QStringLiteral("NL_EtaD")},
                                                {QStringLiteral("ETA_E"), QStringLiteral("NL_EtaE")}};
        // An efficiency of 0 (the column's default) was never entered.
        const QString campo = nl.value(x.Campo);
        return x.ValoreEdificio(Positivo(x.St.RsZona.Valore(campo)), Figura::Rendimento);
    });
    // Fuel and electricity: the results editor's values.
    t.Aggiungi(L, {"RE.FabbComb"}, [](Risolutore& x) { return Nd(x.RisultatoInserito(VoceRisultato::CombRis), "0.0"); });
    t.Aggiungi(L, {"RE.FabbElettrRete"}, [](Risolutore& x) { return Nd(x.RisultatoInserito(VoceRisultato::ElRis), Figura::Energia); });
    t.Aggiungi(L, {"RE.AcsComb"}, [](Risolutore& x) { return Nd(x.RisultatoInserito(VoceRisultato::CombAcs), "0.0"); });
    t.Aggiungi(L, {"RE.AcsElettrRete"}, [](Risolutore& x) { return Nd(x.RisultatoInserito(VoceRisultato::ElAcs), Figura::Energia); });
}

} // namespace bv::rt
