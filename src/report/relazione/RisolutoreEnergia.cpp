// The energy of the reports: indices, limits and classes, summer, efficiencies, hot water,
// fuels and electricity, emissions, the generator rows. A value or check that differs by
// region is answered by the region's unit; the answers here serve the others.

#include "report/relazione/Risolutore.h"

#include "metodo/CodiceImpianto.h"
#include "metodo/Conversioni.h"
#include "platform/db/Dati.h"
#include "platform/num/Formato.h"
#include "report/relazione/FunzioniValore.h"
#include "report/relazione/RigaRelazione.h"
#include "report/rtf/FormatoClassico.h"
#include "risultati/Combustibili.h"
#include "risultati/EnergieAcsLavoro.h"
#include "shell/clsBvMain.h"
#include "verify/ClassiEnergetiche.h"
#include "verify/ClassiZona.h"
#include "verify/EsitiVerifica.h"
#include "verify/IndiciPrestazione.h"
#include "verify/RigheRegionali.h"
#include "verify/VerificheNazionali.h"

namespace bv::rt {

long Risolutore::RigaImpianto() const { return metodo::RigaImpianto(IdZona(), !D.ImpiantoCentralizzato); }

namespace {

// A field of a plant row of the computed job, missing when Null or without the row.
std::optional<double> CampoImpianto(const risultati::RigaRendimenti* r, const QString& campo) {
    return r ? Noto(r->Valore(campo)) : std::nullopt;
}

} // namespace

std::optional<double> Risolutore::Impianto(const char* campo) {
    const long riga = RigaImpianto();
    if (riga == IdZona()) return ZO(campo);
    return CampoImpianto(Calcolato().Rendimenti(riga), QString::fromLatin1(campo));
}

QString Risolutore::ValoreEdificio(const std::optional<double>& zona, Figura figura) {
    const long riga = RigaImpianto();
    if (riga != IdZona()) return Nd(CampoImpianto(Calcolato().Rendimenti(riga), Campo), figura);
    return Nd(zona, figura);
}

// The need as the zone's load knows it (a need of 0 is a need, and prints 0); the share over
// a need of 0 is none.
std::optional<double> Risolutore::FabbisognoAcs() const { return VN(V.QhSan); }
std::optional<double> Risolutore::RinnovabileAcs() const {
    return FabbisognoAcs() ? VN(V.QhSanRinn) : std::nullopt;
}
std::optional<double> Risolutore::QuotaRinnovabileAcs() const {
    return VerificaNota() ? bv::QuotaRinnovabileAcs(V) : std::nullopt;
}

metodo::CodiceImpianto Risolutore::CodiceImp() { return Calcolato().Codice(IdZona()); }
QString Risolutore::UnitaComb(std::optional<int> codice) {
    if (!codice) return NonDisponibile();
    return UMComb(*codice, DescrComb(*codice, Calcolato()));
}
std::optional<double> Risolutore::CombustibileRisc() {
    const QVariant tot = St.RsZona.Valore(QStringLiteral("MJm3annoT_CCR"));
    if (Nullo(tot)) return std::nullopt;
    const double T = tot.toDouble();
    const auto r = ZO("MJm3annoR_CCR");
    const auto c = ZO("CombAnno_CCR");
    if (!(T > 0) || !r || !c) return std::nullopt;
    return *r * *c / T;
}
std::optional<double> Risolutore::ElettricaAcs() {
    const auto f = ZO("FabbElAcs");
    if (!f) return std::nullopt;
    // Missing while the row's hot water (or the separate generator's months) was never computed.
    return EnergiaElettricaAcs(IdZona(), *f, Calcolato());
}
EmissioniZona Risolutore::Emissioni() {
    const std::optional<double> q = VN(V.QSTOT_CCR), w = VN(V.NL_Qw);
    // The fuels need no energy; the emissions need both energies, and are missing without them.
    const std::optional<double> mill = Calcolato().Millesimi(V.ID_ZONA).valore;
    EmissioniZona e = EmissioniCO2(V.ID_ZONA, V.GEN_SCELTO, static_cast<float>(mill.value_or(0)), q.value_or(0),
                                   w.value_or(0), Calcolato());
    if (!q || !w || !mill) e.kgCO2.reset();
    return e;
}
std::optional<double> Risolutore::EmissioniNote() { return Emissioni().kgCO2; }

namespace {

// The kind of generator of a generator row: its first character, " " when none.
QString TipoGeneratore(Risolutore& x) {
    const QString tipo = Risolutore::Testo(x.St.RsTabella, QStringLiteral("Volume_riscaldato"));
    return tipo.isEmpty() ? QStringLiteral(" ") : tipo.left(1);
}

// A generator value not entered prints "n.d." and leaves its check not verifiable.
QString VerificaGeneratore(Risolutore& x, const char* costruttore, const char* minimo) {
    const auto c = Risolutore::NumeroNoto(x.St.RsTabella, QString::fromLatin1(costruttore));
    const auto soglia = Risolutore::NumeroNoto(x.St.RsTabella, QString::fromLatin1(minimo));
    return c && soglia ? PosNeg(*c >= *soglia) : NonVerificabile();
}

// The brine-to-air heat pump (type index 5) has no prescribed minimum.
bool PompaSenzaMinimo(Risolutore& x) { return Risolutore::Numero(x.St.RsTabella, QStringLiteral("NL_PCalTipo")) == 5; }

} // namespace

void RegoleEnergia(TabellaRegole& t) {
    // Generators.
    t.Aggiungi({"GE.Progr"}, [](Risolutore& x) { return QString::number(x.St.NumeroRiga > 0 ? x.St.NumeroRiga : x.St.RigaCorrente); });
    t.Aggiungi({"GE.Valore_Costrut_100", "GE.Valore_Minimo_100"}, [](Risolutore& x) {
        return TipoGeneratore(x) == QLatin1String("3") ? QStringLiteral("--")
                                                       : Nd(Risolutore::NumeroNoto(x.St.RsTabella, x.Campo), Figura::Rendimento);
    });
    t.Aggiungi({"GE.Ver100"}, [](Risolutore& x) {
        if (TipoGeneratore(x) == QLatin1String("3")) return QStringLiteral("--");
        return VerificaGeneratore(x, "Valore_Costrut_100", "Valore_Minimo_100");
    });
    t.Aggiungi({"GE.Valore_Costrut_30", "GE.Valore_Minimo_30"}, [](Risolutore& x) {
        const QString k = TipoGeneratore(x);
        return k == QLatin1String("2") || k == QLatin1String("3") ? QStringLiteral("--")
                                                                  : Nd(Risolutore::NumeroNoto(x.St.RsTabella, x.Campo), Figura::Rendimento);
    });
    t.Aggiungi({"GE.Ver30"}, [](Risolutore& x) {
        const QString k = TipoGeneratore(x);
        if (k == QLatin1String("2") || k == QLatin1String("3")) return QStringLiteral("--");
        return VerificaGeneratore(x, "Valore_Costrut_30", "Valore_Minimo_30");
    });
    // The insulation of the distribution network: a conductivity or a thickness is only
    // plausible above 0, and the page leaves 0 in a field never filled ("n.d."); a text
    // typed in the field prints as typed.
    t.Aggiungi({"E8_Isolamento_Conduttivita", "E8_Isolamento_Spessore"}, [](Risolutore& x) {
        const QVariant v = x.St.RsGenerale.Valore(x.Nome);
        if (Nullo(v)) return NonDisponibile();
        bool numero = false;
        const double d = v.toDouble(&numero);
        if (numero && !MisuraNota(d)) return NonDisponibile();
        return rtf::ValoreComeTesto(v);
    });
    // Regional data of the generator rows (the Lombardia report under DGR 8/8745): a value
    // of a block never filled prints "n.d."; a COP or its minimum is only plausible above 0.
    t.Aggiungi({"GE.NL_TmandA", "GE.NL_TritrA", "GE.NL_TmandB", "GE.NL_TritrB", "GE.NL_PCalTariaIN", "GE.NL_PCalTariaOUT"},
               [](Risolutore& x) {
                   const auto v = Risolutore::NumeroNoto(x.St.RsTabella, x.Campo);
                   if (!v || Risolutore::RegionaliGeneratoreVuoti(x.St.RsTabella)) return NonDisponibile();
                   return Fmt(*v, "0.0");
               });
    t.Aggiungi({"GE.NL_PCalCop"},
               [](Risolutore& x) { return Nd(Positivo(x.St.RsTabella.Valore(QStringLiteral("NL_PCalCop"))), "0.00"); });
    t.Aggiungi({"GE.NL_PCalCopLim"}, [](Risolutore& x) {
        if (PompaSenzaMinimo(x)) return QStringLiteral("-");
        return Nd(Positivo(x.St.RsTabella.Valore(QStringLiteral("NL_PCalCopLim"))), "0.00");
    });
    t.Aggiungi({"GE.VerCop"}, [](Risolutore& x) {
        if (PompaSenzaMinimo(x)) return QStringLiteral("-");
        return TestoEsito(Giudica(Senso::Minimo, Positivo(x.St.RsTabella.Valore(QStringLiteral("NL_PCalCop"))),
                                  Positivo(x.St.RsTabella.Valore(QStringLiteral("NL_PCalCopLim")))));
    });

    // ---- Results ----
    t.Aggiungi({"RE.FEP_Calc"}, [](Risolutore& x) { return Nd(x.VN(x.V.EPRisc), Figura::Indice); });
    // The heating limit and its check: each region its own.
    t.Aggiungi({"RE.FEP_Lim", "RE.FEP_Ver"}, [](Risolutore&) { return QString(); });
    t.Aggiungi({"RE.FEP_CalcPm"}, [](Risolutore& x) { return Nd(x.VN(x.V.EPRisc), Figura::Indice); });
    t.Aggiungi({"RE.FEP_LimPm"}, [](Risolutore& x) { return Nd(x.VN(x.V.EPLim), Figura::LimiteIndice); });
    // The certificate's indices and class: the energy figures of the zone being written.
    t.Aggiungi({"RE.EpRisc"}, [](Risolutore& x) { return Nd(x.Energia().EPi, Figura::Indice); });
    t.Aggiungi({"RE.EpAcs"}, [](Risolutore& x) { return Nd(x.Energia().EPacs, Figura::Indice); });
    t.Aggiungi({"RE.EpTot"}, [](Risolutore& x) { return Nd(x.Energia().EP, Figura::Indice); });
    t.Aggiungi({"Fa_UM2", "Fa_UM2a"}, [](Risolutore& x) { return x.V.UM_EP; });
    t.Aggiungi({"UM"}, [](Risolutore& x) { return x.PerVolume() ? QStringLiteral("m\u00b3") : QStringLiteral("m\u00b2"); });
    t.Aggiungi({"CL.ClasseEn"}, [](Risolutore& x) { return ClasseEmiliaZona(x.Energia()).Testo(); });
    // The Emilia-Romagna class picture (RisolutoreEmilia.cpp); elsewhere not available.
    t.Aggiungi({"IMG_CLASSE"}, [](Risolutore&) { return NonDisponibile(); });
    // Why the certificate's class is not available ("" when it is).
    t.Aggiungi({"CL.ClasseNota"}, [](Risolutore& x) { return x.St.NotaClasse; });
    // The certificate's energies: none of 0 was ever computed.
    t.Aggiungi({"ZN.EPLto"}, [](Risolutore& x) {
        return Nd(CaricaEnergiaZona(x.Calcolato(), x.IdZona(), FonteEnergia::ComuneRiferimento).EP, Figura::Indice);
    });
    t.Aggiungi({"ZN.ClasseG"}, [](Risolutore& x) {
        const std::optional<float> sv = RapportoSVNoto(x.St.RsZona, x.D);
        return ClasseNazionaleZonaSV(x.Energia(), sv ? std::optional<double>(*sv) : std::nullopt,
                                     static_cast<double>(x.D.GRADI_GIORNO))
            .Testo();
    });
    // The decimals of the results page (page 7).
    t.Aggiungi({"RE.FEN_CALCOLATO_CCR"}, [](Risolutore& x) { return x.ValoreEdificio(Risolutore::NumeroNoto(x.St.RsZona, x.Campo), Figura::Indice); });
    // Summer.
    t.Aggiungi({"RE.FEPe_Calc"}, [](Risolutore& x) {
        return Nd(x.Energia().EPe, Figura::Indice);
    });
    t.Aggiungi({"RE.FEPe_Lim", "RE.FEPe_Ver"}, [](Risolutore&) { return QString(); });
    t.Aggiungi({"NL_ETc"}, [](Risolutore& x) { return x.ZT("NL_ETc"); });
    t.Aggiungi({"NL_ETc_Lim", "NL_ETc_Ver"}, [](Risolutore&) { return QStringLiteral("???"); });
    // Per m2 of net floor area whatever the reference of the indices.
    t.Aggiungi({"RE.QualitaRaf"}, [](Risolutore& x) { return ClasseEstivaZona(x.Energia()).Testo(); });
    // The summer need (MJ, and in kWh as the regional checks take it).
    t.Aggiungi({"RE.QHSTOT_CCR_Est"}, [](Risolutore& x) { return Nd(x.Energia().Qe, Figura::Energia); });
    t.Aggiungi({"RE.QHSTOT_CCR_Est_W"}, [](Risolutore& x) { return Nd(KWhDaMJ(x.Energia().Qe), Figura::Energia); });
    t.Aggiungi({"RE.NL_RT_DescrEst"}, [](Risolutore&) { return QString(); });
    // Global and generator efficiencies: the limits and checks are each region's.
    t.Aggiungi({"RE.ETAGS_LIMITE", "RE.GlobaleVer", "RE.UtileC", "RE.UtileA", "RE.Perc"}, [](Risolutore&) { return QString(); });
    t.Aggiungi({"RE.EtaU_Lim", "RE.EtaU_Calc"}, [](Risolutore&) { return NonDisponibile(); });
    t.Aggiungi({"RE.EtaU_Ver"}, [](Risolutore&) { return QString(); });
    t.Aggiungi({"RE.EtaU_LimPm"}, [](Risolutore& x) {
        if (!x.S.VerificaRichiesta(QStringLiteral("2"))) return QString();
        const int classePompa = TipoPompaCalore(x.RigaImpianto(), x.St.RsZona.Valore(QStringLiteral("NL_LimitePrest")), x.Job());
        const QString d = db::NonNullo(db::LeggiValore(x.S.App.Config,
                                                       db::Istruzione(QStringLiteral("SELECT Descrizione FROM ComboItem WHERE "
                                                                                     "Tipo='PM_Pcal' AND Codice=?"),
                                                                      {QString::number(classePompa)})),
                                       false)
                              .toString();
        if (d.isEmpty()) return NonDisponibile();
        return Fmt(LeggiNumeroDigitato(d.left(5)).valore, "0.0#");
    });
    t.Aggiungi({"RE.EtaU_CalcPm"}, [](Risolutore& x) {
        if (!x.S.VerificaRichiesta(QStringLiteral("2"))) return QString();
        const risultati::LavoroCalcolato& c = x.Calcolato();
        const auto pompa = c.pompeCalore.find(x.RigaImpianto());
        if (pompa == c.pompeCalore.end()) return Nd(std::nullopt, "0.0#");
        const risultati::GeneratoreLetto& p = pompa->second;
        return Nd(p.elettrChimica.value_or(0) != 0 ? p.cope : p.copt, "0.0#");
    });
    t.Aggiungi({"RE.ETAPS_CCR", "RE.ETAC_MED_CCR", "RE.ETA_D", "RE.ETA_E", "RE.ETAGS_CCR"}, [](Risolutore& x) {
        // The decimals of the results page (page 7).
        return x.ValoreEdificio(Risolutore::NumeroNoto(x.St.RsZona, x.Campo), Figura::Rendimento);
    });
    // The renewable share of hot water and its limit: the Piemonte rules'.
    t.Aggiungi({"RE.EtaAcs_C", "RE.EtaAcs_L", "RE.EtaAcs_V"}, [](Risolutore&) { return QString(); });
    // Domestic hot water.
    t.Aggiungi({"RE.FepAcs_Calc"}, [](Risolutore& x) { return Nd(x.VN(x.V.EPacsRegionale), Figura::Indice); });
    // Its unit and what it is referred to, with the reference of the total index when that is
    // another (a hot-water index per m3 of net volume beside a total per m3 of gross volume).
    t.Aggiungi({"RE.FepAcs_UM"}, [](Risolutore& x) {
        if (x.V.UM_EPacs.isEmpty()) return QString();
        const auto riferito = [](const QString& base) {
            return QStringLiteral("riferito a") + (base.startsWith(u's') ? QStringLiteral("lla ") : QStringLiteral("l ")) + base;
        };
        QString testo = x.V.UM_EPacs + QStringLiteral(", ") + riferito(x.V.BaseEPacs);
        const QString baseEP = x.Energia().perVolume ? QStringLiteral("volume lordo") : QStringLiteral("superficie utile");
        if (baseEP != x.V.BaseEPacs) testo += QStringLiteral(" (l'indice EP è ") + riferito(baseEP) + QLatin1Char(')');
        return testo;
    });
    // The hot-water limit is the Emilia-Romagna rules' (RisolutoreEmilia.cpp).
    t.Aggiungi({"RE.FepAcs_Lim", "RE.FepAcs_Ver"}, [](Risolutore& x) {
        if (!x.GateReg("125", x.St.NotaNRC)) return Risolutore::NR();
        return NonDisponibile();
    });
    t.Aggiungi({"RE.AcsQp"}, [](Risolutore& x) { return Nd(x.FabbisognoAcs(), Figura::Energia); });
    t.Aggiungi({"RE.AcsQrin"}, [](Risolutore& x) { return Nd(x.RinnovabileAcs(), Figura::Energia); });
    // No share of a need known to be 0: the field stays empty (a need not known is "n.d.").
    t.Aggiungi({"RE.AcsPerc"}, [](Risolutore& x) {
        if (const auto qh = x.FabbisognoAcs(); qh && !(*qh > 0)) return QString();
        return Nd(x.QuotaRinnovabileAcs(), "0.0");
    });
    t.Aggiungi({"RE.Acs_Lim", "RE.Acs_Ver"}, [](Risolutore&) { return QString(); });
    t.Aggiungi({"ZN.QFRinn"}, [](Risolutore& x) {
        const std::optional<double> mill = x.Calcolato().Millesimi(x.V.ID_ZONA).valore;
        const auto qh = x.VN(x.V.QhSan), qp = x.VN(x.V.NL_Qp), r = x.VN(x.V.QhSanRinn);
        if (!qh || !qp || !r || !mill) return NonDisponibile();
        const double d = *qh + *qp * *mill / 1000;
        // Nothing to share out: empty.
        return d > 0 ? Fmt(100 * *r / d, "0.0") : QString();
    });
    // The hot-water need of the year; months not computed (no row, or a Null need): "n.d.".
    t.Aggiungi({"RE.QhAcsTot"}, [](Risolutore& x) { return Nd(SommaQhIdealNota(x.IdZona(), x.Calcolato()), Figura::Energia); });
    t.Aggiungi({"RE.QhAcsTot_W"},
               [](Risolutore& x) { return Nd(KWhDaMJ(SommaQhIdealNota(x.IdZona(), x.Calcolato())), Figura::Energia); });
    t.Aggiungi({"_QwAcs "}, [](Risolutore& x) {
        const EnergiaZona e = CaricaEnergiaZona(x.Calcolato(), x.IdZona(), FonteEnergia::ComuneRiferimento);
        const auto i = e.Qw && *e.Qw > 0 ? e.EPacsM2 : std::nullopt;
        return i ? FormattaFigura(Figura::Indice, *i) : QStringLiteral("-");
    });
    // Heating needs.
    // The need of months never computed is not 0: "n.d.".
    t.Aggiungi({"RE.QHSTOT_CCR"}, [](Risolutore& x) { return Nd(x.Energia().Qhnd, Figura::Energia); });
    t.Aggiungi({"RE.QHSTOT_CCR_W"}, [](Risolutore& x) { return Nd(KWhDaMJ(x.Energia().Qhnd), Figura::Energia); });
    // Fuel and electricity.
    t.Aggiungi({"Fa_UM1"},
               [](Risolutore& x) {
                   // The fuel of the generator that heats the zone.
                   return x.UnitaComb(
                       TipoCombZona(static_cast<int>(x.Impianto("GEN_SCELTO").value_or(0)), x.RigaImpianto(), x.Calcolato()));
               });
    t.Aggiungi({"RE.FabbComb"}, [](Risolutore& x) {
        const auto c = x.CombustibileRisc();
        return c ? Fmt(*c, "0.0") : NonDisponibile();
    });
    t.Aggiungi({"RE.FabbElettrRete"}, [](Risolutore& x) { return Nd(x.ZO("Eleanno_CCR"), Figura::Energia); });
    t.Aggiungi({"RE.FabbElettrLoc"}, [](Risolutore& x) {
        const QString testo = x.ZT("RinnRisc");
        bool ok = false;
        const double v = testo.toDouble(&ok);
        return ok ? FormattaFigura(Figura::Energia, v) : testo;
    });
    t.Aggiungi({"Fa_UM3"}, [](Risolutore& x) {
        const metodo::CodiceImpianto c = x.CodiceImp();
        // The heating generator also makes the hot water: its fuel, whatever its kind (the
        // electricity of a heat pump), of the plant row that serves the zone; or the separate
        // central generator's.
        if (metodo::AcsDalGeneratore(c) || c == metodo::CodiceImpianto::RcMenoAc)
            return x.UnitaComb(x.Calcolato().CombustibileAcs(x.IdZona()));
        if (c == metodo::CodiceImpianto::RaMenoAa) return x.UnitaComb(TipoCombNz(x.St.RsZona.Valore(QStringLiteral("TipoComb"))));
        if (c == metodo::CodiceImpianto::RcMenoAa) return x.UnitaComb(TipoCombNz(x.St.RsTabella.Valore(QStringLiteral("TipoComb"))));
        return x.UnitaComb(std::nullopt);
    });
    t.Aggiungi({"Fa_ZonaAcs"}, [](Risolutore& x) {
        return x.CodiceImp() == metodo::CodiceImpianto::RcMenoAa ? Risolutore::Testo(x.St.RsTabella, QStringLiteral("Descrizione"))
                                                       : QString();
    });
    t.Aggiungi({"RE.AcsComb"}, [](Risolutore& x) {
        if (x.CodiceImp() == metodo::CodiceImpianto::RcMenoAa) {
            // The closing page of each zone's own heater: its fuel over its heating value.
            const RecordDati& r = x.St.RsTabella;
            const auto comb = TipoCombNz(r.Valore(QStringLiteral("TipoComb")));
            if (!comb) return NonDisponibile();
            auto h = PciComb(*comb, x.Calcolato());
            if (!h) return NonDisponibile();
            const long id = static_cast<long>(Risolutore::Numero(r, QStringLiteral("ID_ZONA")));
            if (*comb == CombElettrico) {
                const risultati::RigaRendimenti* edificio = x.Calcolato().Rendimenti(0);
                const double eta = edificio ? edificio->ETA_SEN.value_or(0) : 0.0;
                if (eta <= 0) return NonDisponibile();
                *h = static_cast<float>(*h / metodo::RendimentoSistemaElettrico(eta));
            }
            // A year with any month of the zone never computed has no fuel use.
            const std::optional<double> primaria = EnergiaPrimariaAcsNota(id, x.Calcolato());
            return primaria ? Fmt(*primaria / *h, "0.0") : NonDisponibile();
        }
        const std::optional<double> consumo = ConsumoCombustibile(x.IdZona(), x.Calcolato());
        return consumo ? Fmt(*consumo, "0.0") : NonDisponibile();
    });
    t.Aggiungi({"RE.AcsElettrRete"}, [](Risolutore& x) {
        const metodo::CodiceImpianto c = x.CodiceImp();
        if (c == metodo::CodiceImpianto::RcPiuAc || c == metodo::CodiceImpianto::RaPiuAa) return QStringLiteral("---");
        const auto e = x.ElettricaAcs();
        return e ? FormattaFigura(Figura::Energia, static_cast<float>(*e)) : NonDisponibile();
    });
    t.Aggiungi({"RE.AcsElettrLoc"}, [](Risolutore& x) { return x.ZT("RinnAcs"); });
    t.Aggiungi({"NL_QelFabb"}, [](Risolutore& x) {
        const auto e = x.ZO("Eleanno_CCR");
        if (!e) return NonDisponibile();
        double v = *e;
        const metodo::CodiceImpianto c = x.CodiceImp();
        if (c != metodo::CodiceImpianto::RcPiuAc && c != metodo::CodiceImpianto::RaPiuAa) {
            const auto elettricaAcs = x.ElettricaAcs();
            if (!elettricaAcs) return NonDisponibile();
            v += *elettricaAcs;
        }
        return FormattaFigura(Figura::Energia, v);
    });
    t.Aggiungi({"Fa_NotaAcsR"}, [](Risolutore& x) {
        const metodo::CodiceImpianto c = x.CodiceImp();
        return c == metodo::CodiceImpianto::RcPiuAc || c == metodo::CodiceImpianto::RaPiuAa ? QStringLiteral("*") : QString();
    });
    t.Aggiungi({"Fa_NotaAcs"}, [](Risolutore& x) {
        const metodo::CodiceImpianto c = x.CodiceImp();
        return c == metodo::CodiceImpianto::RcPiuAc || c == metodo::CodiceImpianto::RaPiuAa
                   ? QStringLiteral("(*) Trattandosi di impianto termico con produzione combinata di acqua calda sanitaria, "
                                    "il fabbisogno di energia elettrica \u00e8 gi\u00e0 compreso nel valore di cui al "
                                    "precedente punto c).")
                   : QString();
    });
    t.Aggiungi({"Fa_Combinata"}, [](Risolutore&) { return QString(); });
    // Emissions.
    t.Aggiungi({"ZN.CO2m3"}, [](Risolutore& x) {
        const double v = x.ZN("Volume_Lordo");
        if (v <= 0) return NonDisponibile(); // no volume: no emissions per m3
        const auto kg = x.EmissioniNote();
        return kg ? Fmt(*kg / v, "0.00") : NonDisponibile();
    });
    t.Aggiungi({"_CombustRis"}, [](Risolutore& x) {
        const EmissioniZona e = x.Emissioni();
        return e.combRiscaldamento ? NomeComb(*e.combRiscaldamento) : NonDisponibile();
    });
    t.Aggiungi({"_CombustAcs"}, [](Risolutore& x) {
        const EmissioniZona e = x.Emissioni();
        return e.combAcs ? NomeComb(*e.combAcs) : NonDisponibile();
    });
}

} // namespace bv::rt
