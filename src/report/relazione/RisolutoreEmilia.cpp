// The answers of the Emilia-Romagna reports (DAL 156/08, DGR 1362/10) where they differ from
// the other regions'.

#include "report/relazione/Risolutore.h"

#include "platform/num/Formato.h"
#include "report/relazione/RelazioneEmilia.h"
#include "verify/EsitiVerifica.h"
#include "verify/RigheRegionali.h"

namespace bv::rt {

namespace {

constexpr Regione E = Regione::EmiliaRomagna;

// The twenty-two rows of the zone being written, as the regional window shows them;
// nothing until an Emilia-Romagna writer has loaded the zone.
std::optional<std::array<RigaEmRom, RigheEmilia>> RigheZonaEmilia(const Risolutore& x) {
    if (!x.S.StatoEmRom || !x.S.VerificaCaricata) return std::nullopt;
    return EmRom_Righe(x.V, *x.S.StatoEmRom, x.D.Storico != 0);
}

// The heating limit, as the page's rows take it.
std::optional<double> LimiteRiscaldamentoEmilia(const Risolutore& x) {
    return x.VN(EmRom_LimiteEP(x.V));
}

// The useful efficiency of the rules (computed, or its limit) for the zone's intervention
// or checks; missing when no limit applies or the value is not known.
std::optional<double> UtileEmilia(const Risolutore& x, bool calcolato) {
    const DatiVerifica& v = x.V;
    const bool pdc = v.GEN_SCELTO == 3;
    const auto m = [&x](const std::optional<double>& valore) { return x.VN(valore); };
    const auto etaU30 = [&] { return m(v.ETAU_30_CAL); };
    const auto etaU100 = [&] { return m(v.ETAU_100_CAL); };
    if (x.Tipo() == 2) {
        const long a = v.NL_Appl;
        if (calcolato) return a == 15 ? etaU30() : pdc ? m(v.EtaUPrim) : etaU100();
        if (a == 2 || a == 4 || a == 6 || a == 8 || a == 16)
            return pdc ? m(v.EtaUPrimLim) : m(v.EtaU100Lim);
        if (a == 14) return pdc ? m(v.EtaUPrimLimGen) : m(v.EtaU100LimGen);
        if (a == 15) return m(v.EtaU30LimGen);
        return pdc ? m(v.EtaUPrimLim) : m(v.ETAU_100_AMM);
    }
    if (x.Tipo() == 6) {
        const bool trenta = v.VerificaAbilitata(QStringLiteral("7"));
        if (calcolato) return trenta ? etaU30() : pdc ? m(v.EtaUPrim) : etaU100();
        // The first of the efficiency checks the intervention requires gives the limit.
        if (trenta) return m(v.EtaU30LimGen);
        if (v.VerificaAbilitata(QStringLiteral("A"))) return m(v.EtaU100Lim);
        if (v.VerificaAbilitata(QStringLiteral("B"))) return m(v.EtaU100LimGen);
        if (v.VerificaAbilitata(QStringLiteral("C"))) return m(v.EtaUPrimLim);
        if (v.VerificaAbilitata(QStringLiteral("D"))) return m(v.EtaUPrimLimGen);
    }
    return std::nullopt;
}

// The title of the useful-efficiency row: at 30 % of the nominal power when that check is
// required, the heat pump's on primary energy, otherwise at 100 %.
QString TitoloUtileEmilia(const Risolutore& x, const char* t30, const char* tPdc, const char* t100) {
    if (x.V.VerificaAbilitata(QStringLiteral("7"))) return QString::fromUtf8(t30);
    return QString::fromUtf8(x.V.GEN_SCELTO == 3 ? tPdc : t100);
}

} // namespace

void RegoleEmilia(TabellaRegole& t) {
    // The twenty-two Emilia-Romagna checks, row n by ER.Titn, ER.Calcn, ER.Limn, ER.Vern,
    // as the Lombardia ones.
    for (int n = 1; n <= RigheEmilia; ++n) {
        const QString k = QString::number(n);
        const auto riga = [n](Risolutore& x) -> std::optional<RigaEmRom> {
            const auto righe = RigheZonaEmilia(x);
            if (!righe) return std::nullopt;
            return (*righe)[static_cast<size_t>(n - 1)];
        };
        t.Aggiungi(QStringLiteral("ER.Tit") + k, [n](Risolutore& x) { return EmRom_TitoloRiga(x.Tipo(), n); });
        t.Aggiungi(E, QStringLiteral("ER.Calc") + k, [riga](Risolutore& x) { return NumeroRigaRegionale(riga(x), false); });
        t.Aggiungi(E, QStringLiteral("ER.Lim") + k, [riga](Risolutore& x) { return NumeroRigaRegionale(riga(x), true); });
        t.Aggiungi(E, QStringLiteral("ER.Ver") + k, [riga](Risolutore& x) { return EsitoRigaRegionale(x, riga(x)); });
    }
    // Structures: under DAL 156/08 the mass without plasters is the value; under DGR 1362/10
    // the wall and YIE columns are (IG.VerMassa).
    t.Aggiungi(E, {"IG.VTI"}, [](Risolutore& x) {
        if (!x.GateReg("I", x.St.NotaNR)) return Risolutore::NR();
        return x.EsitoVTI();
    });
    t.Aggiungi(E, {"IG.Valore"}, [](Risolutore& x) {
        if (x.Tipo() == 2) return Nd(Risolutore::NumeroNoto(x.St.RsTabella, QStringLiteral("MassaNoInt")), "0");
        return QString();
    });
    t.Aggiungi(E, {"IG.Verifica"}, [](Risolutore& x) -> std::optional<QString> {
        if (x.Tipo() == 6) return QString();
        return std::nullopt;
    });
    // Results.
    // The index beside its limit, with the digits that tell them apart.
    t.Aggiungi(E, {"RE.FEP_Calc"},
               [](Risolutore& x) { return Affiancata(x.VN(x.V.EPRisc), LimiteRiscaldamentoEmilia(x), Figura::Indice, false); });
    t.Aggiungi(E, {"RE.FEP_Lim"},
               [](Risolutore& x) { return Affiancata(x.VN(x.V.EPRisc), LimiteRiscaldamentoEmilia(x), Figura::LimiteIndice, true); });
    t.Aggiungi(E, {"RE.FEP_Ver"}, [](Risolutore& x) {
        return x.GateReg("1234", x.St.NotaNRC)
                   ? TestoEsito(Giudica(Senso::MassimoStretto, x.VN(x.V.EPRisc), LimiteRiscaldamentoEmilia(x)))
                   : Risolutore::NR();
    });
    // The class picture: the scale of the zone being written (no arrow when its class is not
    // known).
    t.Aggiungi(E, {"IMG_CLASSE"}, [](Risolutore& x) {
        x.Formatta = false;
        return QString::fromLatin1(RtfImmagineClasseEmRom(x.S));
    });
    // Summer (DGR 1362/10).
    t.Aggiungi(E, {"NL_ETc"}, [](Risolutore& x) -> std::optional<QString> {
        if (x.Tipo() != 6) return std::nullopt;
        return Affiancata(x.VN(x.V.EPe), x.VN(x.V.EPeLim), Figura::Indice, false);
    });
    t.Aggiungi(E, {"NL_ETc_Lim"}, [](Risolutore& x) -> std::optional<QString> {
        if (x.Tipo() != 6) return std::nullopt;
        return Affiancata(x.VN(x.V.EPe), x.VN(x.V.EPeLim), Figura::LimiteIndice, true);
    });
    t.Aggiungi(E, {"NL_ETc_Ver"}, [](Risolutore& x) -> std::optional<QString> {
        if (x.Tipo() != 6) return std::nullopt;
        return x.GateReg("K", x.St.NotaNR) ? x.GiudicaV(Senso::MassimoStretto, x.VN(x.V.EPe), x.VN(x.V.EPeLim))
                                           : Risolutore::NR();
    });
    // Global and generator efficiencies.
    // The efficiency beside its limit, as the summary of the checks prints them (row 6), whether
    // or not the intervention requires the check: its verdict says so.
    t.Aggiungi(E, {"RE.ETAGS_CCR"},
               [](Risolutore& x) { return Affiancata(x.VN(x.V.EtaG), x.VN(x.V.EtaGLim), Figura::Rendimento, false); });
    t.Aggiungi(E, {"RE.ETAGS_LIMITE"},
               [](Risolutore& x) { return Affiancata(x.VN(x.V.EtaG), x.VN(x.V.EtaGLim), Figura::LimiteRendimento, true); });
    // As the regional windows judge it: not below the limit.
    t.Aggiungi(E, {"RE.GlobaleVer"}, [](Risolutore& x) {
        return x.GateReg("6", x.St.NotaNRB) ? x.GiudicaV(Senso::Minimo, x.VN(x.V.EtaG), x.VN(x.V.EtaGLim)) : Risolutore::NR();
    });
    t.Aggiungi(E, {"RE.UtileC"}, [](Risolutore& x) {
        return TitoloUtileEmilia(x, "Rendimento termico utile, 30% Pn", "Rendimento utile riferito all'energia primaria",
                                 "Rendimento termico utile, 100% Pn");
    });
    t.Aggiungi(E, {"RE.UtileA"}, [](Risolutore& x) {
        return TitoloUtileEmilia(x, "Rendimento termico utile minimo, 30% Pn", "Rendimento utile minimo rif. all'energia primaria",
                                 "Rendimento termico utile minimo, 100% Pn");
    });
    // No limit applies: nothing to print as a number.
    t.Aggiungi(E, {"RE.EtaU_Lim"}, [](Risolutore& x) { return Nd(UtileEmilia(x, false), Figura::LimiteRendimento); });
    t.Aggiungi(E, {"RE.EtaU_Calc"}, [](Risolutore& x) {
        if (x.V.VerificaAbilitata(QStringLiteral("7"))) return Nd(x.VN(x.V.ETAU_30_CAL), Figura::Rendimento);
        return x.V.GEN_SCELTO == 3 ? Nd(x.VN(x.V.EtaUPrim), Figura::Rendimento) : Nd(x.VN(x.V.ETAU_100_CAL), Figura::Rendimento);
    });
    // Judged as the regional pages judge these rows: not below the limit.
    t.Aggiungi(E, {"RE.EtaU_Ver"}, [](Risolutore& x) {
        const auto l = UtileEmilia(x, false), c = UtileEmilia(x, true);
        if (!l && !c) return NonDisponibile();
        return TestoEsito(Giudica(Senso::Minimo, c, l));
    });
    // Hot water: the limit, for a historic building its own.
    t.Aggiungi(E, {"RE.FepAcs_Lim", "RE.FepAcs_Ver"}, [](Risolutore& x) {
        if (!x.GateReg("125", x.St.NotaNRC)) return Risolutore::NR();
        const bool storico = Noto(x.S.JobData(QStringLiteral("Storico"))).value_or(0) != 0;
        const auto l = storico ? x.VN(x.V.EPacsLimB)
                               : x.VN(x.V.EPacsLimA);
        if (x.Campo == QLatin1String("FepAcs_Lim")) return Nd(l, Figura::LimiteIndice);
        return TestoEsito(Giudica(Senso::MassimoStretto, x.VN(x.V.EPacsRegionale), l));
    });
    // Under DGR 1362/10 the hot-water energies print in kWh.
    t.Aggiungi(E, {"RE.AcsQp"}, [](Risolutore& x) -> std::optional<QString> {
        if (x.Tipo() != 6) return std::nullopt;
        const auto q = x.FabbisognoAcs();
        return Nd(KWhDaMJ(q), Figura::Energia);
    });
    t.Aggiungi(E, {"RE.AcsQrin"}, [](Risolutore& x) -> std::optional<QString> {
        if (x.Tipo() != 6) return std::nullopt;
        const auto r = x.RinnovabileAcs();
        return Nd(KWhDaMJ(r), Figura::Energia);
    });
}

} // namespace bv::rt
