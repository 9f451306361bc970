#include "report/relazione/RisolutoreRT.h"

#include "limiti/LimitiNazionali.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Dati.h"
#include "platform/num/Arrotonda.h"
#include "platform/num/Formato.h"
#include "report/relazione/AttestatoPiemonte.h"
#include "report/relazione/FunzioniValore.h"
#include "report/relazione/RelazioneEmilia.h"
#include "report/relazione/RelazionePiemonte.h"
#include "report/relazione/ScalaClassiImmagine.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/FormatoClassico.h"
#include "shell/GestioneErrore.h"
#include "shell/clsBvMain.h"
#include "site/clima/modUni10349.h"
#include "verify/CategorieEdificio.h"
#include "verify/ClassiEnergetiche.h"
#include "verify/ClassiZona.h"
#include "verify/CodiceImpianto.h"
#include "verify/Combustibili.h"
#include "verify/EnergieAcsLavoro.h"
#include "verify/EsitiVerifica.h"
#include "verify/IndiciPrestazione.h"
#include "verify/RegoleEmilia.h"
#include "verify/RegoleLombardia.h"
#include "verify/RigheRegionali.h"
#include "verify/VerificheNazionali.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>

#include <cmath>
#include <functional>
#include <optional>

namespace bv {

int TogliSuffisso(QString& nome) {
    if (nome.size() <= 4) return -1;
    static const QHash<QString, int> suffissi{{QStringLiteral("(SI)"), 1}, {QStringLiteral("(NO)"), 0},
                                              {QStringLiteral("(CA)"), 2}, {QStringLiteral("(CC)"), 1},
                                              {QStringLiteral("(CI)"), 0}};
    const auto it = suffissi.find(nome.right(4));
    if (it == suffissi.end()) return -1;
    nome.chop(4);
    return it.value();
}

QString TestoNotaNR(int tipo) {
    QString rif;
    switch (tipo) {
    case -2: rif = QStringLiteral("secondo le indicazioni di cui all'Allegato I del DLgs 311/06"); break;
    case -3: rif = QStringLiteral("secondo le indicazioni di cui all'articolo 4 del DPR 59/09"); break;
    case 1: rif = QStringLiteral("secondo le indicazioni di cui al punto 4 del D.g.r. 31.10.2007, n. 8/5773"); break;
    case 4: rif = QStringLiteral("secondo le indicazioni del D.g.r. 22.12.2008, n. 8/8745"); break;
    case 2: rif = QStringLiteral("ai sensi della DAL 156/08"); break;
    case 6: rif = QStringLiteral("ai sensi della DGR 1362/10"); break;
    case 3: rif = QStringLiteral("dalla Delibera Regione Piemonte n. 98-1247 dell'11 gennaio 2007"); break;
    default: break;
    }
    return QStringLiteral("(*) Verifica non richiesta ") + rif;
}

namespace {

using Regola = std::function<QString(class Risolutore&)>;

QVariant Id(long id) { return QVariant::fromValue<qlonglong>(id); }

// Number texts of the documents: pictures and the plain form, with the user's separators.
QString Fmt(double v, const char* pattern) { return FormattaNumero(v, QString::fromLatin1(pattern)); }
QString Piano(double v, int cifre) {
    QString t = QString::number(v, 'g', cifre);
    t.replace(QLatin1Char('.'), SeparatoriUtente().decimale);
    return t;
}
QString PianoSingle(float v) { return Piano(static_cast<double>(v), 7); }
QString PianoDouble(double v) { return Piano(v, 15); }

bool Nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A value from a missing input prints "n.d.", never 0; a verdict with a missing input or
// limit prints "Non verificabile", never a pass or a fail.
QString Nd(const std::optional<double>& v, const char* pattern) { return v ? Fmt(*v, pattern) : NonDisponibile(); }
QString NonVerificabile() { return QStringLiteral("Non verificabile"); }
QString Verdetto(const std::optional<bool>& v) { return v ? PosNeg(*v) : NonVerificabile(); }
// A stored value: missing when Null (or not a number).
std::optional<double> Noto(const QVariant& v) {
    if (Nullo(v)) return std::nullopt;
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return x;
}
// A stored quantity that is only plausible above 0 (a volume, a surface, degree days):
// missing otherwise.
std::optional<double> Positivo(const QVariant& v) {
    const auto x = Noto(v);
    if (!x || !(*x > 0)) return std::nullopt;
    return x;
}

class Risolutore {
public:
    Risolutore(SessioneRelazione& s, const QString& nome, const QString& campo, int suffisso)
        : S(s), St(s.Stato), D(s.Dati), V(s.Verifica), Nome(nome), Campo(campo), Suffisso(suffisso) {}

    SessioneRelazione& S;
    StatoRelazione& St;
    DatiRelTec& D;
    DatiVerifica& V;
    QString Nome;   // the name without its suffix
    QString Campo;  // the field part: the name from its fourth character, suffix included
    int Suffisso;
    bool Formatta = true;

    db::Database& Job() {
        db::Database* l = S.Lavoro();
        if (!l) throw ErroreRun(91, QStringLiteral("Nessun lavoro aperto"));
        return *l;
    }
    int Tipo() const { return St.TipoRelazione; }
    bool Nazionale() const { return Tipo() == -2 || Tipo() == -3; }
    bool Kind(std::initializer_list<int> k) const {
        for (int x : k)
            if (x == Tipo()) return true;
        return false;
    }

    // Fields of the rows the writer set.
    static QString Testo(const RecordDati& r, const QString& f) { return db::NonNullo(r.Valore(f), false).toString(); }
    static double Numero(const RecordDati& r, const QString& f) {
        return db::NonNullo(r.Valore(f), true).toDouble();
    }
    // The same, missing when Null.
    static std::optional<double> NumeroNoto(const RecordDati& r, const QString& f) { return Noto(r.Valore(f)); }
    std::optional<double> ZO(const char* f) const { return NumeroNoto(St.RsZona, QString::fromLatin1(f)); }
    // The one value of the query, missing when Null or without row.
    std::optional<double> LeggiNoto(const QString& sql, const QVariantList& valori = {}) {
        return Noto(db::LeggiValore(Job(), db::Istruzione(sql, valori)));
    }
    // True when the calculation program has computed the zone's monthly results: its rows
    // exist and none lacks its days.
    bool RisultatiMensili() {
        const QVariantList id{Id(IdZona())};
        return Leggi(QStringLiteral("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=?"), id) > 0 &&
               Leggi(QStringLiteral("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=? AND GIORNO IS NULL"), id) == 0;
    }
    // A result of the Lombardia results editor (a Rendimenti "NL_" column, 0 by default in a new
    // job): missing when Null, and a 0 is that default, not a result, until the zone's monthly
    // results are computed. A value typed other than 0 is the user's own and prints.
    std::optional<double> RisultatoInserito(const char* f) {
        const auto v = ZO(f);
        if (!v || (*v == 0 && !RisultatiMensili())) return std::nullopt;
        return v;
    }
    // A sum over the zone's monthly results: missing while they are not computed, or while a
    // month lacks the summed value.
    std::optional<double> SommaMensile(const char* campo, const char* condizione = "") {
        if (!RisultatiMensili()) return std::nullopt;
        const QString c = QString::fromLatin1(campo);
        const QVariantList id{Id(IdZona())};
        const QString filtro = QStringLiteral(" FROM Ris_Zone_CCR WHERE ID_ZONA=?") + QString::fromLatin1(condizione);
        if (Leggi(QStringLiteral("SELECT COUNT(*)") + filtro + QStringLiteral(" AND ") + c + QStringLiteral(" IS NULL"), id) > 0)
            return std::nullopt;
        // Over no month (an empty list) the sum is a true 0.
        return Leggi(QStringLiteral("SELECT SUM(") + c + QLatin1Char(')') + filtro, id);
    }
    // The zone's value, or the building's for a building row.
    std::optional<double> ZonaOEdificio(const char* campoZona, double edificio) const {
        if (Zona0()) return edificio > 0 ? std::optional<double>(edificio) : std::nullopt;
        return Positivo(St.RsZona.Valore(QString::fromLatin1(campoZona)));
    }
    QString ZT(const char* f) const { return Testo(St.RsZona, QString::fromLatin1(f)); }
    double ZN(const char* f) const { return Numero(St.RsZona, QString::fromLatin1(f)); }
    long IdZona() const { return static_cast<long>(ZN("ID_ZONA")); }
    bool Zona0() const { return IdZona() == 0; }

    QString JobTesto(const QString& f) const { return db::NonNullo(S.JobData(f), false).toString(); }

    double Leggi(const QString& sql, const QVariantList& valori = {}) {
        return db::LeggiNumero(Job(), db::Istruzione(sql, valori));
    }

    // Gates: "NR*" and the note flag when the check is not required.
    bool GateNaz(const char* codici, bool& nota) {
        if (S.VerificaRichiesta(QString::fromLatin1(codici))) return true;
        nota = true;
        return false;
    }
    bool GateReg(const char* codici, bool& nota) {
        if (V.VerificaAbilitata(QString::fromLatin1(codici))) return true;
        nota = true;
        return false;
    }
    static QString NR() { return QStringLiteral("NR*"); }

    // ---- National energy rules ----
    QString CategoriaNaz() const { return D.ImpiantoCentralizzato ? D.CATEG_DPR412 : ZT("CATEG_DPR412"); }
    bool PerVolume() const { return CategoriaVolume(CodiceCategoria(CategoriaNaz())); }
    // The energy figures of the zone being written: loaded with the zone, or here the first
    // time a placeholder of the zone asks.
    const EnergiaZona& Energia() {
        if (!S.Energia || S.Energia->idZona != IdZona()) S.Energia = CaricaEnergiaZona(Job(), IdZona());
        return *S.Energia;
    }
    // The EP limit depends on S/V and the degree days: missing while either is. Taken as the
    // list of the national checks and page 7 take it.
    std::optional<double> LimiteEP() const {
        const bool edificio = Zona0();
        const auto sup = edificio ? std::optional<double>(D.SUPERF_EST_LORDA) : ZO("SUP_EST_LORDA_PR");
        const auto volume = edificio ? std::optional<double>(D.VOLUME_LORDO) : ZO("VOLUME_LORDO");
        return LimiteEPNazionale(sup, volume, static_cast<double>(D.GRADI_GIORNO), D.EnergiaAmm, PerVolume());
    }
    // A member of the verification record as the regional pages print it: missing until a
    // load of the zone has set it, and when that load named it missing.
    std::optional<double> VN(const char* membro, double v) const {
        if (!S.VerificaMancanti || V.ID_ZONA < 0 || S.VerificaMancanti->contains(QLatin1String(membro)))
            return std::nullopt;
        return v;
    }
    // The useful efficiency of the regional rules (computed, or its limit) for the zone's
    // intervention or checks; missing when no limit applies or the value is not known.
    std::optional<double> UtileRegionale(bool calcolato) const {
        const bool pdc = V.GEN_SCELTO == 3;
        const auto m = [this](const char* nome, double v) { return VN(nome, v); };
        const auto etaU30 = [&] { return m("ETAU_30_CAL", V.ETAU_30_CAL); };
        const auto etaU100 = [&] { return m("ETAU_100_CAL", V.ETAU_100_CAL); };
        if (Kind({1, 4})) {
            if (V.NL_Appl == 11) return calcolato ? etaU100() : m("EtaU100LimGen", V.EtaU100LimGen);
            if (V.NL_Appl == 12) return calcolato ? etaU30() : m("EtaU30LimGen", V.EtaU30LimGen);
            return std::nullopt;
        }
        if (Kind({2})) {
            const long a = V.NL_Appl;
            if (calcolato) return a == 15 ? etaU30() : pdc ? m("EtaUPrim", V.EtaUPrim) : etaU100();
            if (a == 2 || a == 4 || a == 6 || a == 8 || a == 16)
                return pdc ? m("EtaUPrimLim", V.EtaUPrimLim) : m("EtaU100Lim", V.EtaU100Lim);
            if (a == 14) return pdc ? m("EtaUPrimLimGen", V.EtaUPrimLimGen) : m("EtaU100LimGen", V.EtaU100LimGen);
            if (a == 15) return m("EtaU30LimGen", V.EtaU30LimGen);
            return pdc ? m("EtaUPrimLim", V.EtaUPrimLim) : m("ETAU_100_AMM", V.ETAU_100_AMM);
        }
        if (Kind({6})) {
            const bool trenta = V.VerificaAbilitata(QStringLiteral("7"));
            if (calcolato) return trenta ? etaU30() : pdc ? m("EtaUPrim", V.EtaUPrim) : etaU100();
            // The first of the efficiency checks the intervention requires gives the limit.
            if (trenta) return m("EtaU30LimGen", V.EtaU30LimGen);
            if (V.VerificaAbilitata(QStringLiteral("A"))) return m("EtaU100Lim", V.EtaU100Lim);
            if (V.VerificaAbilitata(QStringLiteral("B"))) return m("EtaU100LimGen", V.EtaU100LimGen);
            if (V.VerificaAbilitata(QStringLiteral("C"))) return m("EtaUPrimLim", V.EtaUPrimLim);
            if (V.VerificaAbilitata(QStringLiteral("D"))) return m("EtaUPrimLimGen", V.EtaUPrimLimGen);
        }
        return std::nullopt;
    }
    // The Emilia-Romagna heating limit, as the page's rows take it.
    std::optional<double> LimiteRiscaldamentoEmRom() const {
        const LimiteEPEmRom l = EmRom_LimiteEP(V);
        return VN(l.membro, l.valore);
    }
    // A regional check over two members: "Non verificabile" when either is missing.
    QString GiudicaV(Senso senso, const char* calcolato, double c, const char* limite, double l) const {
        return TestoEsito(Giudica(senso, VN(calcolato, c), VN(limite, l)));
    }
    // ---- The mass check of a structure row ----
    bool Parete() const {
        return GetRecFld(St.TabMassa, QStringLiteral("Codice"), static_cast<int>(St.RigaCorrente))
            .toString()
            .startsWith(QLatin1Char('M'));
    }
    std::optional<double> MassaYIE() const {
        return Noto(GetRecFld(St.TabMassa, QStringLiteral("YIE"), static_cast<int>(St.RigaCorrente)));
    }
    std::optional<double> MassaTab() const {
        return Noto(GetRecFld(St.TabMassa, QStringLiteral("Massa"), static_cast<int>(St.RigaCorrente)));
    }
    // Step 1 and 2 of the check, by the name asked.
    QString ValoreMassa(const QString& nome) {
        QString v;
        const RecordDati& r = St.RsTabella;
        if (Tipo() == -2) {
            v = QStringLiteral("E.6/E.8").contains(CategoriaNaz().left(3)) && !CategoriaNaz().left(3).isEmpty()
                    ? NR()
                    : QStringLiteral("230");
            if (v != NR() && !GateNaz("A", St.NotaNR)) v = NR();
            if (v == NR()) St.NotaNR = true;
        } else if (Kind({-3, 4, 6})) {
            const bool parete = Parete();
            if (nome == QLatin1String("IG.MSl")) v = parete ? QStringLiteral("230") : QStringLiteral("-");
            else if (nome == QLatin1String("IG.YIEl")) v = Fmt(parete ? 0.12 : 0.2, "0.000");
            else if (nome == QLatin1String("IG.VerMassa")) {
                // A value never computed leaves the check not verifiable.
                const auto yie = MassaYIE();
                if (parete) {
                    const auto massa = Tipo() == -3 ? MassaTab() : NumeroNoto(r, QStringLiteral("MassaAreica"));
                    v = yie && massa ? PosNeg(*yie < 0.12 || *massa > 230) : NonVerificabile();
                } else {
                    v = Verdetto(yie ? std::optional<bool>(*yie < 0.2) : std::nullopt);
                }
            }
            const bool gate = Tipo() == -3 ? GateNaz("A", St.NotaNR)
                              : Tipo() == 4 ? GateReg("C", St.NotaNR)
                                            : GateReg("J", St.NotaNR);
            if (!gate) v = NR();
        } else if (Tipo() == 1) {
            v = GateReg("C", St.NotaNR) ? QStringLiteral("230") : NR();
        } else if (Tipo() == 2) {
            v = GateReg("JK", St.NotaNR) ? QStringLiteral("230") : NR();
        } else if (Tipo() == 3) {
            v = GateReg("6", St.NotaNR) ? QStringLiteral("230") : NR();
        } else if (Kind({5, 7})) {
            const bool c = V.VerificaAbilitata(QStringLiteral("C")), dd = V.VerificaAbilitata(QStringLiteral("D"));
            v = PianoSingle(c ? 0.12f : 0.2f);
            if ((!c && !dd) ||
                (dd && !GetRecFld(St.TabMassa, QStringLiteral("Codice"), static_cast<int>(St.RigaCorrente))
                            .toString()
                            .startsWith(QLatin1Char('S')))) {
                v = NR();
                St.NotaNR = true;
            }
        } else {
            return {};
        }
        if (Kind({-2, -3, 1, 2, 4, 6}) && v != NR() && Numero(r, QStringLiteral("ChkMassa")) == 0) v = QStringLiteral("-");
        return v;
    }
    QString VerificaMassa() {
        const QString v = ValoreMassa(QStringLiteral("IG.Limite"));
        if (v == NR() || v == QLatin1String("-") || v.isEmpty()) return v == NR() || v == QLatin1String("-") ? v : QString();
        const RecordDati& r = St.RsTabella;
        QString esito;
        // A structure whose value was never computed is not verifiable.
        const auto campo = [&](const char* f) { return NumeroNoto(r, QString::fromLatin1(f)); };
        if (Kind({-2, -3, 2, 3})) {
            const auto m = campo("MassaNoInt");
            esito = m ? PosNeg(ArrotondaPari(*m, 0) > 230) : NonVerificabile();
        } else if (Kind({1, 4})) {
            const auto m = campo("MassaAreica");
            esito = m ? PosNeg(ArrotondaPari(*m, 0) > 230) : NonVerificabile();
        } else if (Kind({5, 7})) {
            const auto y = campo("YIE");
            esito = y ? PosNeg(ArrotondaPari(*y, 3) < LeggiNumeroDigitato(v).valore) : NonVerificabile();
        } else {
            return {};
        }
        if (Tipo() == 2 && esito == QLatin1String("Negativa") && V.VerOndaT != 0) {
            esito = QStringLiteral("Positiva(*)");
            St.NotaNR = true;
            St.NotaOndaT = true;
        }
        return esito;
    }

    // ---- Envelope rows ----
    QVariant Cella(int cella, long riga) const {
        if (riga < 0 || riga >= static_cast<long>(St.RigheArray.size())) return {};
        return St.RigheArray[static_cast<size_t>(riga)][static_cast<size_t>(cella)];
    }
    QString CellaNumero(int cella) const {
        const QVariant v = Cella(cella, St.RigaCorrente);
        if (Nullo(v)) return {};
        bool ok = false;
        const double x = v.toDouble(&ok);
        if (!ok || v.typeId() == QMetaType::QString) return v.toString();
        return Fmt(x, "0.000");
    }

    // ---- Efficiencies ----
    // Missing while the plant's limit is not computed.
    std::optional<double> LimiteGlobaleBase() {
        if (!Zona0() && D.ImpiantoCentralizzato) {
            if (Leggi(QStringLiteral("SELECT PN FROM Rendimenti WHERE ID_ZONA=0")) > 1000) return 74;
            return LeggiNoto(QStringLiteral("SELECT ETAGS_LIMITE FROM Rendimenti WHERE ID_ZONA=0"));
        }
        return ZN("PN") > 1000 ? std::optional<double>(74) : ZO("ETAGS_LIMITE");
    }
    int CodiceRendimento() const {
        const int i = St.InterventoNaz;
        if (i >= 10 && i <= 13) return 14;
        if (i == 16) return 15;
        if (i == 26) return 13;
        return -1;
    }
    const char* CampoRendimento() const {
        const int i = St.InterventoNaz;
        if ((i >= 10 && i <= 13) || i == 16) return "ETAU_100_CAL";
        if (i == 26) return "ETAU_30_CAL";
        return nullptr;
    }
    std::optional<double> LimiteUtileNaz() {
        if (S.VerificaRichiesta(QStringLiteral("2"))) {
            // Without the heat pump's power the limit cannot be known.
            const auto p = LeggiNoto(QStringLiteral("SELECT PN_PO FROM POMPA_CALORE WHERE ID_ZONA=?"), {Id(IdZona())});
            if (!p || !(*p > 0)) return std::nullopt;
            return 90 + 3 * std::log10(*p / 1000);
        }
        if (CodiceRendimento() < 0) return std::nullopt;
        const auto pn = ZO("PN");
        if (!pn) return std::nullopt;
        const auto l = LimiteRendimentoNoto(*pn, D.ZONA_CLIMATICA, CodiceRendimento());
        if (!l) return std::nullopt;
        return *l;
    }
    std::optional<double> CalcolatoUtileNaz() {
        if (S.VerificaRichiesta(QStringLiteral("2"))) {
            const auto cop = LeggiNoto(QStringLiteral("SELECT COPE FROM POMPA_CALORE WHERE ID_ZONA=?"), {Id(IdZona())});
            if (!cop) return std::nullopt;
            return 36 * *cop;
        }
        const char* f = CampoRendimento();
        if (!f) return std::nullopt;
        const QVariant v = St.RsZona.Valore(QString::fromLatin1(f));
        if (Nullo(v)) return std::nullopt;
        return v.toDouble();
    }

    // ---- Plant code and fuels ----
    QString CodiceImp() { return CodiceImpianto(IdZona(), Job()); }
    QString UnitaComb(std::optional<int> codice) {
        if (!codice) return NonDisponibile();
        return UMComb(*codice, DescrComb(*codice, S.App.conLib));
    }
    std::optional<double> CombustibileRisc() {
        const QVariant t = St.RsZona.Valore(QStringLiteral("MJm3annoT_CCR"));
        if (Nullo(t)) return std::nullopt;
        const double T = t.toDouble();
        const auto r = ZO("MJm3annoR_CCR");
        const auto c = ZO("CombAnno_CCR");
        if (!(T > 0) || !r || !c) return std::nullopt;
        return *r * *c / T;
    }
    // Electricity from the grid for hot water: missing until the calculation program has run
    // on the zone (FabbElAcs is 0, not Null, in a plant row never computed), and, for a
    // central hot-water plant, until it has its own monthly results.
    std::optional<double> ElettricaAcs() {
        if (!RisultatiMensili()) return std::nullopt;
        const auto f = ZO("FabbElAcs");
        if (!f) return std::nullopt;
        if (CodiceImp() == QLatin1String("Rc-Ac") && !(Leggi(QStringLiteral("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=-1")) > 0))
            return std::nullopt;
        return EnergiaElettricaAcs(IdZona(), *f, Job());
    }
    EmissioniZona Emissioni() {
        return EmissioniCO2(V.ID_ZONA, V.GEN_SCELTO, static_cast<float>(ZN("DatiMill")), V.QSTOT_CCR, V.NL_Qw, Job());
    }
    QString CampoZonaGenerico() { return Testo(St.RsZona, Campo); }

    // ---- The Lombardia checks of the zone being written ----
    // The sixteen rows as the regional window shows them; nothing until the Lombardia writer
    // has loaded the zone. Rule 1 asks 20 % of renewable hot water in a historic centre and
    // 50 % elsewhere: the job does not say which, so that row has no limit and no verdict.
    std::optional<std::array<RigaLomb, RigheLombardia>> RigheLombardia_() const {
        if (!Kind({1, 4}) || !S.StatoLomb || !S.VerificaMancanti) return std::nullopt;
        auto righe = Lomb_Righe(V, *S.StatoLomb, false);
        if (Tipo() == 1) {
            righe[12].limite.reset();
            righe[12].esito = Esito::NonVerificabile;
        }
        return righe;
    }
    // The twenty-two Emilia-Romagna rows of the zone being written, as its window shows
    // them; nothing until an Emilia-Romagna writer has loaded the zone.
    std::optional<std::array<RigaEmRom, RigheEmilia>> RigheEmilia_() const {
        if (!Kind({2, 6}) || !S.StatoEmRom || !S.VerificaMancanti) return std::nullopt;
        return EmRom_Righe(V, *S.StatoEmRom, D.Storico != 0);
    }
    // The regional data of a generator row (condensing boiler, heat pump) are 0 in a new row:
    // all of them 0 or Null is a block never filled.
    static bool RegionaliGeneratoreVuoti(const RecordDati& r) {
        for (const char* f : {"NL_PCalCop", "NL_PCalCopLim", "NL_PCalTariaIN", "NL_PCalTariaOUT", "NL_TmandA", "NL_TritrA",
                              "NL_TmandB", "NL_TritrB"}) {
            const auto v = NumeroNoto(r, QString::fromLatin1(f));
            if (v && *v != 0) return false;
        }
        return true;
    }
};

// ---- The vocabulary ------------------------------------------------------------------------
const QHash<QString, Regola>& Regole() {
    static const QHash<QString, Regola> regole = [] {
        QHash<QString, Regola> m;
        const auto add = [&m](std::initializer_list<const char*> nomi, Regola f) {
            for (const char* n : nomi) m.insert(QString::fromLatin1(n), f);
        };
        // General data and site.
        add({"DataStampa"}, [](Risolutore& x) { return Risolutore::Testo(x.St.RsGenerale, QStringLiteral("I_Data")); });
        add({"NomeLavoro"}, [](Risolutore& x) {
            QString n = x.D.NomeLavoro;
            n.replace(QLatin1Char('\\'), QLatin1Char('/'));
            return n.mid(n.lastIndexOf(QLatin1Char('/')) + 1);
        });
        add({"DP.Norma"}, [](Risolutore& x) { return x.Tipo() == -3 ? QStringLiteral("DPR 2 aprile 2009, n. 59") : QString(); });
        add({"DP.COMMITTENTE"}, [](Risolutore& x) { return x.D.COMMITTENTE; });
        add({"DP.IND_COMMITT"}, [](Risolutore& x) { return x.D.IND_COMMITT; });
        add({"DP.EDIFICIO"}, [](Risolutore& x) { return x.D.EDIFICIO_DESCR; });
        add({"DP.INDIRIZZO"}, [](Risolutore& x) { return x.D.INDIRIZZO; });
        add({"DP.Studio"}, [](Risolutore& x) { return x.D.Studio; });
        add({"DP.Recapito"}, [](Risolutore& x) { return x.D.IndStudio; });
        add({"DP.Metodologia_Uni"}, [](Risolutore& x) { return x.D.Metodologia_Uni; });
        add({"CM.Comune"}, [](Risolutore& x) { return x.D.COMUNE; });
        add({"CM.Provincia"}, [](Risolutore& x) { return x.D.PROVINCIA; });
        add({"CM.GRADI_GIORNO"},
            [](Risolutore& x) { return x.D.GRADI_GIORNO > 0 ? QString::number(x.D.GRADI_GIORNO) : NonDisponibile(); });
        add({"CM.ZONA_CLIMATICA"},
            [](Risolutore& x) { return x.D.ZONA_CLIMATICA.trimmed().isEmpty() ? NonDisponibile() : x.D.ZONA_CLIMATICA; });
        // Numbers of the site: "n.d." while the job holds none, never 0 (a name that is no field
        // of the general data prints nothing).
        add({"CM.TEMP_OUT_BA", "CM.ESCURS_TERM_GIORN", "CM.UMIDITA_REL", "CM.TEMP_INT_EST"}, [](Risolutore& x) {
            const QVariant v = x.S.JobData(x.Campo);
            if (!v.isValid()) return QString();
            return x.S.JobNumero(x.Campo) ? rtf::ValoreComeTesto(v) : NonDisponibile();
        });
        add({"ED.NL_NumCertificatore", "ED.NL_Costruttore", "ED.NL_Organismo"},
            [](Risolutore& x) { return rtf::ValoreComeTesto(db::NonNullo(x.S.JobData(x.Campo), false)); });
        // The place of issue: "n.d." while the job holds none (the Lombardia type kept in the
        // same field is no place).
        add({"ED.NL_LuogoCert"}, [](Risolutore& x) {
            const QString luogo = LuogoCertificatoPiem(db::NonNullo(x.S.JobData(x.Campo), false).toString()).trimmed();
            return luogo.isEmpty() ? NonDisponibile() : luogo;
        });
        add({"CL.IRRAD_ORIZ"}, [](Risolutore& x) {
            // Missing while the horizontal irradiation lacks a month.
            const auto h = MesiCompleti(MesiClimaLavoro(x.Job(), QStringLiteral("H_000")));
            return h ? Fmt(static_cast<float>(IrradMaxOrizzMese(*h)), "0.0") : NonDisponibile();
        });
        // The adopted temperature as the job holds it (a new job's adopted 0 without a design
        // temperature is no temperature).
        add({"CP.TEMP_OUT_ADOTTATA"},
            [](Risolutore& x) { return x.D.TEMP_OUT_ADOTTATA ? PianoSingle(*x.D.TEMP_OUT_ADOTTATA) : NonDisponibile(); });
        // Building.
        add({"ED.CATEG_DPR412"}, [](Risolutore& x) { return x.D.CATEG_DPR412; });
        add({"ED.TEMP_INT"}, [](Risolutore& x) { return x.D.TEMP_INT ? PianoSingle(*x.D.TEMP_INT) : NonDisponibile(); });
        // The building's totals are computed by the calculation program: not above 0, not computed.
        add({"ED.VOLUME_LORDO"}, [](Risolutore& x) { return x.D.VOLUME_LORDO > 0 ? PianoSingle(x.D.VOLUME_LORDO) : NonDisponibile(); });
        add({"ED.SUPERF_EST_LORDA"},
            [](Risolutore& x) { return x.D.SUPERF_EST_LORDA > 0 ? PianoSingle(x.D.SUPERF_EST_LORDA) : NonDisponibile(); });
        add({"ED.SUPERF_PIANTA_NETTA"},
            [](Risolutore& x) { return x.D.SUPERF_PIANTA_NETTA > 0 ? PianoSingle(x.D.SUPERF_PIANTA_NETTA) : NonDisponibile(); });
        add({"ED.SV"}, [](Risolutore& x) {
            return x.D.VOLUME_LORDO > 0 && x.D.SUPERF_EST_LORDA > 0 ? Fmt(x.D.SUPERF_EST_LORDA / x.D.VOLUME_LORDO, "0.00")
                                                                    : NonDisponibile();
        });
        add({"ED.TipoDL192"}, [](Risolutore& x) {
            if (x.Nazionale()) return x.D.TipoDL192Naz();
            if (x.Tipo() >= 1 && x.Tipo() <= 7) return x.D.TipoDL192Reg();
            return QString();
        });
        // A date: "n.d." when there is none (Null, empty, or the 0 a page stores for an empty
        // date field).
        const auto testoData = [](const QVariant& v) {
            if (Nullo(v) || v.toString().isEmpty()) return NonDisponibile();
            bool numero = false;
            const double n = v.toString().toDouble(&numero);
            if (numero && n == 0) return NonDisponibile();
            QDate d = v.toDate();
            if (!d.isValid()) d = QDate::fromString(v.toString().left(10), Qt::ISODate);
            return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : rtf::ValoreComeTesto(v);
        };
        const Regola data = [testoData](Risolutore& x) {
            const QString campo = x.Campo.startsWith(QLatin1String("NL_")) ? x.Campo : QString();
            return testoData(x.S.JobData(campo));
        };
        add({"RE.NL_RT_DataAbil"}, [testoData](Risolutore& x) { return testoData(x.St.RsZona.Valore(QStringLiteral("NL_RT_DataAbil"))); });
        // The achievable performance is only plausible above 0 (0 is the field left empty).
        add({"ZN.NL_PrestRagg"}, [](Risolutore& x) { return Nd(Positivo(x.St.RsZona.Valore(QStringLiteral("NL_PrestRagg"))), "0.00"); });
        add({"ED.NL_DataQual", "ED.NL_DataCert", "ED.NL_DataCert_Exp"}, data);
        add({"DataEmissQual"}, [data](Risolutore& x) { x.Campo = QStringLiteral("NL_DataQual"); return data(x); });
        add({"DataEmissCert"}, [data](Risolutore& x) { x.Campo = QStringLiteral("NL_DataCert"); return data(x); });
        // Professionals.
        add({"PR.Titolo"}, [](Risolutore& x) {
            const QString& t = x.St.TabellaCorrente;
            if (t == QLatin1String("RT_DirImp")) return QStringLiteral("Direttori lavori degli impianti termici");
            if (t == QLatin1String("RT_DirIso")) return QStringLiteral("Direttori lavori dell'isolamento termico");
            if (t == QLatin1String("RT_PrgImp")) return QStringLiteral("Progettisti degli impianti termici");
            if (t == QLatin1String("RT_PrgIso")) return QStringLiteral("Progettisti dell'isolamento termico");
            if (t == QLatin1String("RT_Profess WHERE TipoProf='NL_CERT'")) return QStringLiteral("Certificatore");
            return QString();
        });
        const auto denominazione = [](Risolutore& x, const char* ruolo) {
            return db::NonNullo(db::LeggiValore(x.Job(),
                                                db::Istruzione(QStringLiteral(
                                                                   "SELECT TRIM(IFNULL(Titolo || ' ','') || IFNULL(Cognome,'') || ' ' || IFNULL(Nome,'')) "
                                                                   "FROM RT_Profess WHERE TipoProf=? LIMIT 1"),
                                                               {QString::fromLatin1(ruolo)})),
                                false)
                .toString();
        };
        add({"PR.PDenom"}, [denominazione](Risolutore& x) { return denominazione(x, "RT_PrgIso"); });
        add({"PR.DDenom"}, [denominazione](Risolutore& x) { return denominazione(x, "RT_DirIso"); });
        add({"PR.RTitolo", "PR.RCognome", "PR.RNome", "PR.RLuogoN", "PR.RDataN", "PR.RCitta", "PR.RCF"},
            [](Risolutore& x) { return Risolutore::Testo(x.St.RsTabella, x.Campo.mid(1)); });
        // Generators.
        add({"GE.Progr"}, [](Risolutore& x) { return QString::number(x.St.RigaCorrente); });
        const auto tipoGen = [](Risolutore& x) {
            const QString t = Risolutore::Testo(x.St.RsTabella, QStringLiteral("Volume_riscaldato"));
            return t.isEmpty() ? QStringLiteral(" ") : t.left(1);
        };
        // A generator value not entered prints "n.d." and leaves its check not verifiable.
        const auto verGen = [](Risolutore& x, const char* costruttore, const char* minimo) {
            const auto c = Risolutore::NumeroNoto(x.St.RsTabella, QString::fromLatin1(costruttore));
            const auto soglia = Risolutore::NumeroNoto(x.St.RsTabella, QString::fromLatin1(minimo));
            return c && soglia ? PosNeg(*c >= *soglia) : NonVerificabile();
        };
        add({"GE.Valore_Costrut_100", "GE.Valore_Minimo_100"}, [tipoGen](Risolutore& x) {
            return tipoGen(x) == QLatin1String("3") ? QStringLiteral("--")
                                                    : Nd(Risolutore::NumeroNoto(x.St.RsTabella, x.Campo), "0.00");
        });
        add({"GE.Ver100"}, [tipoGen, verGen](Risolutore& x) {
            if (tipoGen(x) == QLatin1String("3")) return QStringLiteral("--");
            return verGen(x, "Valore_Costrut_100", "Valore_Minimo_100");
        });
        add({"GE.Valore_Costrut_30", "GE.Valore_Minimo_30"}, [tipoGen](Risolutore& x) {
            const QString k = tipoGen(x);
            return k == QLatin1String("2") || k == QLatin1String("3")
                       ? QStringLiteral("--")
                       : Nd(Risolutore::NumeroNoto(x.St.RsTabella, x.Campo), "0.00");
        });
        add({"GE.Ver30"}, [tipoGen, verGen](Risolutore& x) {
            const QString k = tipoGen(x);
            if (k == QLatin1String("2") || k == QLatin1String("3")) return QStringLiteral("--");
            return verGen(x, "Valore_Costrut_30", "Valore_Minimo_30");
        });
        // The insulation of the distribution network: a conductivity or a thickness is only
        // plausible above 0, and the page leaves 0 in a field never filled ("n.d."); a text
        // typed in the field prints as typed.
        add({"E8_Isolamento_Conduttivita", "E8_Isolamento_Spessore"}, [](Risolutore& x) {
            const QVariant v = x.St.RsGenerale.Valore(x.Nome);
            if (Nullo(v)) return NonDisponibile();
            bool numero = false;
            const double d = v.toDouble(&numero);
            if (numero && !(d > 0)) return NonDisponibile();
            return rtf::ValoreComeTesto(v);
        });
        // Regional data of the generator rows (the Lombardia report under DGR 8/8745): a value
        // of a block never filled prints "n.d."; a COP or its minimum is only plausible above 0.
        // The brine-to-air heat pump (type index 5) has no prescribed minimum.
        add({"GE.NL_TmandA", "GE.NL_TritrA", "GE.NL_TmandB", "GE.NL_TritrB", "GE.NL_PCalTariaIN", "GE.NL_PCalTariaOUT"},
            [](Risolutore& x) {
                const auto v = Risolutore::NumeroNoto(x.St.RsTabella, x.Campo);
                if (!v || Risolutore::RegionaliGeneratoreVuoti(x.St.RsTabella)) return NonDisponibile();
                return Fmt(*v, "0.0");
            });
        const auto senzaMinimo = [](Risolutore& x) { return Risolutore::Numero(x.St.RsTabella, QStringLiteral("NL_PCalTipo")) == 5; };
        add({"GE.NL_PCalCop"},
            [](Risolutore& x) { return Nd(Positivo(x.St.RsTabella.Valore(QStringLiteral("NL_PCalCop"))), "0.00"); });
        add({"GE.NL_PCalCopLim"}, [senzaMinimo](Risolutore& x) {
            if (senzaMinimo(x)) return QStringLiteral("-");
            return Nd(Positivo(x.St.RsTabella.Valore(QStringLiteral("NL_PCalCopLim"))), "0.00");
        });
        add({"GE.VerCop"}, [senzaMinimo](Risolutore& x) {
            if (senzaMinimo(x)) return QStringLiteral("-");
            return TestoEsito(Giudica(Senso::Minimo, Positivo(x.St.RsTabella.Valore(QStringLiteral("NL_PCalCop"))),
                                      Positivo(x.St.RsTabella.Valore(QStringLiteral("NL_PCalCopLim")))));
        });
        // The sixteen Lombardia checks, row n by LR.Titn, LR.Calcn, LR.Limn, LR.Vern: a flag row
        // (envelope lists) has no value of its own; a check the intervention does not require
        // prints "NR*" and its note (Fa_NotaC).
        for (int n = 1; n <= RigheLombardia; ++n) {
            const QByteArray k = QByteArray::number(n);
            const auto nome = [&k](const char* p) { return QByteArray(p) + k; };
            const auto riga = [n](Risolutore& x) -> std::optional<RigaLomb> {
                const auto righe = x.RigheLombardia_();
                if (!righe) return std::nullopt;
                return (*righe)[static_cast<size_t>(n - 1)];
            };
            const auto numero = [riga](Risolutore& x, bool limite) {
                const auto r = riga(x);
                if (!r) return x.Kind({1, 4}) ? NonDisponibile() : QString();
                if (!r->valore) return QStringLiteral("-");
                const auto v = limite ? r->limite : r->calcolato;
                if (!v) return NonDisponibile();
                return Fmt(*v, "0.0#") + (r->unita.isEmpty() ? QString() : QLatin1Char(' ') + r->unita);
            };
            m.insert(QString::fromLatin1(nome("LR.Tit")), [n](Risolutore&) { return Lomb_TitoloVerifica(n); });
            m.insert(QString::fromLatin1(nome("LR.Calc")), [numero](Risolutore& x) { return numero(x, false); });
            m.insert(QString::fromLatin1(nome("LR.Lim")), [numero](Risolutore& x) { return numero(x, true); });
            m.insert(QString::fromLatin1(nome("LR.Ver")), [riga](Risolutore& x) {
                const auto r = riga(x);
                if (!r) return x.Kind({1, 4}) ? NonVerificabile() : QString();
                if (!x.V.VerificaAbilitata(r->codice)) {
                    x.St.NotaNRC = true;
                    return Risolutore::NR();
                }
                return TestoEsito(r->esito);
            });
        }
        // The twenty-two Emilia-Romagna checks, row n by ER.Titn, ER.Calcn, ER.Limn, ER.Vern,
        // as the Lombardia ones.
        for (int n = 1; n <= RigheEmilia; ++n) {
            const QByteArray k = QByteArray::number(n);
            const auto nome = [&k](const char* p) { return QByteArray(p) + k; };
            const auto riga = [n](Risolutore& x) -> std::optional<RigaEmRom> {
                const auto righe = x.RigheEmilia_();
                if (!righe) return std::nullopt;
                return (*righe)[static_cast<size_t>(n - 1)];
            };
            const auto numero = [riga](Risolutore& x, bool limite) {
                const auto r = riga(x);
                if (!r) return x.Kind({2, 6}) ? NonDisponibile() : QString();
                if (!r->valore) return QStringLiteral("-");
                const auto v = limite ? r->limite : r->calcolato;
                if (!v) return NonDisponibile();
                return Fmt(*v, "0.0#") + (r->unita.isEmpty() ? QString() : QLatin1Char(' ') + r->unita);
            };
            m.insert(QString::fromLatin1(nome("ER.Tit")), [n](Risolutore& x) { return EmRom_TitoloRiga(x.Tipo(), n); });
            m.insert(QString::fromLatin1(nome("ER.Calc")), [numero](Risolutore& x) { return numero(x, false); });
            m.insert(QString::fromLatin1(nome("ER.Lim")), [numero](Risolutore& x) { return numero(x, true); });
            m.insert(QString::fromLatin1(nome("ER.Ver")), [riga](Risolutore& x) {
                const auto r = riga(x);
                if (!r) return x.Kind({2, 6}) ? NonVerificabile() : QString();
                if (!x.V.VerificaAbilitata(r->codice)) {
                    x.St.NotaNRC = true;
                    return Risolutore::NR();
                }
                return TestoEsito(r->esito);
            });
        }
        // Pumps and fans.
        add({"PO.Marca_Modello_Velocit\\'e0"},
            [](Risolutore& x) { return Risolutore::Testo(x.St.RsTabella, QStringLiteral("Marca_Modello_Velocit\u00e0")); });
        add({"PO.Titolo"}, [](Risolutore& x) { return x.St.GruppoCorrente; });
        add({"PO.UnitaMis"}, [](Risolutore& x) {
            if (x.St.GruppoCorrente == QLatin1String("Pompe")) return QStringLiteral("kg");
            if (x.St.GruppoCorrente == QLatin1String("Ventilatori")) return QStringLiteral("m\u00b3");
            return QString();
        });
        // Zone descriptions.
        // A heading without a description prints nothing (no empty parentheses, no bare colon).
        add({"ZN.Descrizione"}, [](Risolutore& x) {
            const QString descrizione = x.Zona0() ? x.D.EDIFICIO_DESCR : x.ZT("Descrizione");
            if (descrizione.trimmed().isEmpty()) return QString();
            return x.Zona0() ? QStringLiteral("DELL'EDIFICIO (") + descrizione + QLatin1Char(')')
                             : QStringLiteral("DELLA ZONA : ") + descrizione;
        });
        add({"ZN.SV"}, [](Risolutore& x) {
            const auto sv = RapportoSVNoto(x.St.RsZona, x.D);
            return sv ? Fmt(*sv, "0.00") : NonDisponibile();
        });
        add({"ZN.SUP_EST_LORDA_PR"},
            [](Risolutore& x) { return Nd(x.ZonaOEdificio("SUP_EST_LORDA_PR", x.D.SUPERF_EST_LORDA), "0.00"); });
        add({"ZN.VOLUME_LORDO"}, [](Risolutore& x) { return Nd(x.ZonaOEdificio("VOLUME_LORDO", x.D.VOLUME_LORDO), "0.00"); });
        add({"ZN.TipoDL192"}, [](Risolutore& x) { return x.D.TipoDL192Reg(); });
        add({"ZN.CATEG_DPR412"}, [](Risolutore& x) {
            if (x.Zona0()) return x.D.CATEG_DPR412;
            const QVariant v = x.St.RsZona.Valore(QStringLiteral("CATEG_DPR412"));
            if (Nullo(v)) throw ErroreRun(94, QStringLiteral("Uso non valido di Null: CATEG_DPR412"));
            return v.toString();
        });
        add({"ZN.SUPERF_EST_LORDA"}, [](Risolutore& x) {
            if (x.Zona0()) return x.D.SUPERF_EST_LORDA > 0 ? PianoSingle(x.D.SUPERF_EST_LORDA) : NonDisponibile();
            return Nd(Positivo(x.St.RsZona.Valore(QStringLiteral("SUP_EST_LORDA_PR"))), "0.00");
        });
        add({"ZN.SUPERF_PIANTA_NETTA"}, [](Risolutore& x) {
            if (x.Zona0()) return x.D.SUPERF_PIANTA_NETTA > 0 ? PianoSingle(x.D.SUPERF_PIANTA_NETTA) : NonDisponibile();
            return Nd(Positivo(x.St.RsZona.Valore(QStringLiteral("SUPERF_PIANTA_NETTA"))), "0.00");
        });
        add({"ZN.Descr"}, [](Risolutore& x) { return x.Zona0() ? x.D.EDIFICIO_DESCR : x.ZT("Descrizione"); });
        add({"DP.LBL_ZONA"}, [](Risolutore& x) { return x.Zona0() ? QString() : QStringLiteral("ZONA "); });
        add({"DP.ZONA"}, [](Risolutore& x) { return x.IdZona() > 0 ? x.ZT("Descrizione") : QString(); });
        add({"ZN.Nota"}, [](Risolutore& x) { return x.St.GruppoCorrente; });
        add({"NL_NotaEd"}, [](Risolutore& x) {
            return x.IdZona() > 0 ? QStringLiteral("(dati riferiti all'intero edificio)") : QString();
        });
        // Envelope table.
        add({"SO.Titolo"}, [](Risolutore& x) {
            const QString& g = x.St.GruppoCorrente;
            QString coda;
            if (g == QLatin1String("Opache")) coda = QStringLiteral("dei componenti opachi dell'involucro edilizio");
            else if (g == QLatin1String("Divisori"))
                coda = QStringLiteral("degli elementi divisori tra alloggi o unit\u00e0 immobiliari confinanti");
            else if (g == QLatin1String("Trasparenti")) coda = QStringLiteral("delle chiusure trasparenti comprensive degli infissi");
            else if (g == QLatin1String("Vetri")) coda = QStringLiteral("centrali dei vetri");
            return QStringLiteral("Caratteristiche termiche ") + coda;
        });
        add({"SO.Codice"}, [](Risolutore& x) { return x.Cella(1, x.St.RigaCorrente).toString(); });
        add({"SO.Descrizione"}, [](Risolutore& x) { return x.Cella(2, x.St.RigaCorrente).toString(); });
        add({"SO.Valore", "SO.Sfas"}, [](Risolutore& x) { return x.CellaNumero(3); });
        add({"SO.Limite", "SO.Atten"}, [](Risolutore& x) { return x.CellaNumero(4); });
        add({"SO.Verifica"}, [](Risolutore& x) { return x.Cella(5, x.St.RigaCorrente).toString(); });
        add({"SO.ClasseP"}, [](Risolutore& x) { return x.Cella(5, 0).toString(); });
        // The mean U values of the zone's envelope, from the verification record.
        add({"SO.Umedia_Calc"},
            [](Risolutore& x) { return Nd(x.VN("UmInvolucro", static_cast<double>(x.V.UmInvolucro)), "0.000"); });
        add({"NL.UmOp"}, [](Risolutore& x) { return Nd(x.VN("UmOpache", static_cast<double>(x.V.UmOpache)), "0.000"); });
        add({"NL.UmFin"}, [](Risolutore& x) { return Nd(x.VN("UmFinestre", static_cast<double>(x.V.UmFinestre)), "0.000"); });
        add({"SO.Umedia_Lim"}, [](Risolutore& x) { return x.GateReg("6", x.St.NotaNR) ? PianoSingle(0.33f) : Risolutore::NR(); });
        add({"SO.Umedia_Ver"}, [](Risolutore& x) {
            if (!x.GateReg("6", x.St.NotaNR)) return Risolutore::NR();
            return TestoEsito(Giudica(Senso::MassimoStretto, x.VN("UmInvolucro", static_cast<double>(x.V.UmInvolucro)),
                                      static_cast<double>(0.33f)));
        });
        // Structures.
        const auto piano = [](Risolutore& x, const char* f) {
            const QVariant v = x.St.RsTabella.Valore(QString::fromLatin1(f));
            if (Nullo(v)) throw ErroreRun(94, QStringLiteral("Uso non valido di Null: ") + QString::fromLatin1(f));
            return v.toString();
        };
        add({"IG.Codice"}, [piano](Risolutore& x) { return piano(x, "Codice"); });
        add({"IG.Descrizione"}, [piano](Risolutore& x) { return piano(x, "Descr"); });
        add({"IG.VTI"}, [](Risolutore& x) {
            const double chk = Risolutore::Numero(x.St.RsTabella, QStringLiteral("ChkVTI"));
            if (x.Nazionale()) {
                const int i = x.St.InterventoNaz;
                if (x.CategoriaNaz().startsWith(QLatin1String("E.8")) || i == 5 || i == 6 || i == 16 || i == 26) {
                    x.St.NotaNR = true;
                    return Risolutore::NR();
                }
            } else if (x.Kind({1, 4})) {
                if (!x.GateReg("B", x.St.NotaNR)) return Risolutore::NR();
            } else if (x.Kind({2, 6})) {
                if (!x.GateReg("I", x.St.NotaNR)) return Risolutore::NR();
            } else if (x.Kind({5, 7})) {
                if (!x.GateReg("E", x.St.NotaNR)) return Risolutore::NR();
            } else {
                return QString();
            }
            return chk == 0 ? QStringLiteral("-") : PosNeg(chk == 15);
        });
        // A structure value never computed prints "n.d.".
        add({"IG.Valore"}, [](Risolutore& x) {
            const RecordDati& r = x.St.RsTabella;
            if (x.Kind({-2, -3, 2, 3})) return Nd(Risolutore::NumeroNoto(r, QStringLiteral("MassaNoInt")), "0");
            if (x.Kind({1, 4})) return Nd(Risolutore::NumeroNoto(r, QStringLiteral("MassaAreica")), "0");
            if (x.Kind({5, 7})) return Nd(Risolutore::NumeroNoto(r, QStringLiteral("YIE")), "0.000");
            return QString();
        });
        add({"IG.MSv"}, [](Risolutore& x) {
            return Nd(Risolutore::NumeroNoto(x.St.RsTabella,
                                             x.Tipo() == 4 ? QStringLiteral("MassaAreica") : QStringLiteral("MassaNoInt")),
                      "0");
        });
        add({"IG.YIEv"}, [](Risolutore& x) { return Nd(Risolutore::NumeroNoto(x.St.RsTabella, QStringLiteral("YIE")), "0.000"); });
        add({"IG.Limite", "IG.MSl", "IG.YIEl", "IG.VerMassa"}, [](Risolutore& x) {
            const QString& nome = x.Nome;
            // Under DPR 59/09 and the regional kinds 4 and 6 the limit and verdict columns
            // are the wall and YIE ones; IG.Limite is then empty.
            if (nome == QLatin1String("IG.Limite") && x.Kind({-3, 4, 6})) return QString();
            return x.ValoreMassa(nome);
        });
        add({"IG.Verifica"}, [](Risolutore& x) {
            // Under DPR 59/09 the verdict is the one of the wall and YIE rule; the regional
            // kinds 4 and 6 print it in IG.VerMassa only.
            if (x.Tipo() == -3) return x.ValoreMassa(QStringLiteral("IG.VerMassa"));
            if (x.Kind({4, 6})) return QString();
            return x.VerificaMassa();
        });
        // Data-sheet lines.
        add({"LN.Scheda", "LN.Titolo"}, [](Risolutore& x) { return x.St.RigaScheda[0]; });
        add({"LN.Valore"}, [](Risolutore& x) { return x.St.RigaScheda[1]; });
        add({"LN.UM"}, [](Risolutore& x) { return x.St.RigaScheda[2]; });
        // RT_Generale check boxes and texts.
        add({"A8_Edificio_pubblico"},
            [](Risolutore& x) { return CheckX(x.St.RsGenerale.Valore(QStringLiteral("A8_Edificio_pubblico")), x.Suffisso); });
        add({"B1_Piante_num", "B2_Prospetti_num", "B3_Elaborati_graf_num"}, [](Risolutore& x) {
            const QString t = Risolutore::Testo(x.St.RsGenerale, x.Nome);
            if (x.Suffisso < 0) return t;
            return CheckX(!t.isEmpty(), x.Suffisso);
        });
        add({"E4-1_Tipo_conduzione"}, [](Risolutore& x) {
            const QVariant v0 = x.St.RsGenerale.Valore(QStringLiteral("E4-1_Tipo_conduzione"));
            const QString v = Nullo(v0) ? QString() : v0.toString();
            switch (x.Suffisso) {
            case 0: return v == QLatin1String("I") ? QStringLiteral("X") : QStringLiteral(" ");
            case 1: return v == QLatin1String("C") ? QStringLiteral("X") : QStringLiteral(" ");
            case 2: return v == QLatin1String("C") || v == QLatin1String("I") ? QString() : v;
            default: return v;
            }
        });
        for (int i = 1; i <= 10; ++i) {
            const QString n = QStringLiteral("I_Allegato%1").arg(i);
            m.insert(n, [n](Risolutore& x) { return CheckX(x.St.RsGenerale.Valore(n), 1); });
        }
        add({"E1-1_Tipologia_impianto"},
            [](Risolutore& x) { return Risolutore::Testo(x.St.RsGenerale, QStringLiteral("E1-1_Tipologia_impianto")); });
        add({"RE.E1-1_Tipologia_impianto"}, [](Risolutore& x) {
            return db::NonNullo(db::LeggiValore(x.Job(), QStringLiteral("SELECT \"E1-1_Tipologia_impianto\" FROM RT_GENERALE")),
                                false)
                .toString();
        });
        // Recommendations.
        add({"RF.Descr", "RF.TempoRit", "RI.Descr", "RI.TempoRit"},
            [](Risolutore& x) { return rtf::ValoreComeTesto(db::NonNullo(x.St.RsGenerale.Valore(x.Campo), false)); });
        for (const char* p : {"RF.", "RI."}) {
            const char* lettere[] = {"A", "M", "B"};
            for (int k = 0; k < 3; ++k)
                m.insert(QString::fromLatin1(p) + QString::fromLatin1(lettere[k]), [k](Risolutore& x) {
                    const QVariant v = x.St.RsGenerale.Valore(QStringLiteral("Priorita"));
                    return !Nullo(v) && v.toInt() == k ? QStringLiteral("X") : QStringLiteral(" ");
                });
        }
        add({"RT_Raccom"}, [](Risolutore& x) {
            QString t;
            for (const RecordDati& r :
                 LeggiRecord(x.Job(), db::Istruzione(QStringLiteral("SELECT Descr,Energia,TempoRit FROM RT_Raccom WHERE ID_ZONA=?"),
                                                     {Id(x.IdZona())})))
                t += QStringLiteral("  -   ") + rtf::ValoreComeTesto(db::NonNullo(r.Valore(QStringLiteral("Descr")), false)) +
                     QStringLiteral(", energia primaria risparmiata = ") +
                     rtf::ValoreComeTesto(db::NonNullo(r.Valore(QStringLiteral("Energia")), false)) +
                     QStringLiteral(" kWh/m\u00b2, tempo di ritorno = ") +
                     rtf::ValoreComeTesto(db::NonNullo(r.Valore(QStringLiteral("TempoRit")), false)) + QStringLiteral(" anni.");
            return t;
        });

        // ---- Results ----
        add({"RE.FEP_Calc"}, [](Risolutore& x) {
            if (!x.Nazionale()) return Nd(x.VN("EP", x.V.EP), "0.0#");
            const auto i = x.Energia().EPi;
            return i ? Fmt(*i, "0.0#") : NonDisponibile();
        });
        add({"RE.FEP_Lim"}, [](Risolutore& x) {
            if (x.Nazionale()) {
                if (!x.GateNaz("0", x.St.NotaNRC)) return Risolutore::NR();
                const auto l = x.LimiteEP();
                return l ? Fmt(*l * (x.D.EdPubblico != 0 ? 0.9 : 1.0), "0.0#") : NonDisponibile();
            }
            if (x.Kind({1, 4})) return x.GateReg("1", x.St.NotaNRC) ? Nd(x.VN("EPLim", x.V.EPLim), "0.0#") : Risolutore::NR();
            if (x.Kind({3, 5, 7})) return x.GateReg("1", x.St.NotaNR) ? Nd(x.VN("EPLim", x.V.EPLim), "0.0#") : Risolutore::NR();
            if (x.Kind({2, 6})) return Nd(x.LimiteRiscaldamentoEmRom(), "0.0#");
            return QString();
        });
        add({"RE.FEP_Ver"}, [](Risolutore& x) {
            if (x.Nazionale()) {
                if (!x.GateNaz("0", x.St.NotaNRC)) return Risolutore::NR();
                const auto i = x.Energia().EPi;
                const auto l = x.LimiteEP();
                return TestoEsito(EsitoIndiceEPNaz(i, l));
            }
            const auto ep = [&] { return x.GiudicaV(Senso::MassimoStretto, "EP", x.V.EP, "EPLim", x.V.EPLim); };
            if (x.Kind({1, 4})) return x.GateReg("1", x.St.NotaNRC) ? ep() : Risolutore::NR();
            if (x.Kind({2, 6}))
                return x.GateReg("1234", x.St.NotaNRC)
                           ? TestoEsito(Giudica(Senso::MassimoStretto, x.VN("EP", x.V.EP), x.LimiteRiscaldamentoEmRom()))
                           : Risolutore::NR();
            if (x.Kind({3, 5, 7})) return x.GateReg("1", x.St.NotaNR) ? ep() : Risolutore::NR();
            return QString();
        });
        add({"RE.FEP_CalcPm"}, [](Risolutore& x) { return Nd(x.VN("EP", x.V.EP), "0.0#"); });
        add({"RE.FEP_LimPm"}, [](Risolutore& x) { return Nd(x.VN("EPLim", x.V.EPLim), "0.0#"); });
        // The certificate's indices and class: the energy figures of the zone being written.
        add({"RE.EpRisc"}, [](Risolutore& x) { return Nd(x.Energia().EPi, "0.00"); });
        add({"RE.EpAcs"}, [](Risolutore& x) { return Nd(x.Energia().EPacs, "0.00"); });
        add({"RE.EpTot"}, [](Risolutore& x) { return Nd(x.Energia().EP, "0.00"); });
        add({"Fa_UM2", "Fa_UM2a"}, [](Risolutore& x) {
            if (x.Nazionale()) return x.PerVolume() ? QStringLiteral("kWh/(m\u00b3anno)") : QStringLiteral("kWh/(m\u00b2anno)");
            return x.V.UM_EP;
        });
        add({"UM"}, [](Risolutore& x) { return x.PerVolume() ? QStringLiteral("m\u00b3") : QStringLiteral("m\u00b2"); });
        add({"CL.ClasseEn"}, [](Risolutore& x) { return ClasseEmiliaZona(x.Energia()).Testo(); });
        // The class pictures: the Emilia-Romagna scale of the zone being written (no arrow
        // when its class is not known); the others print as not available.
        add({"IMG_CLASSE", "GR.Classi", "GR.Bosco"}, [](Risolutore& x) {
            if (x.Nome == QLatin1String("IMG_CLASSE") && x.Kind({2, 6})) {
                x.Formatta = false;
                return QString::fromLatin1(RtfImmagineClasseEmRom(x.S));
            }
            return NonDisponibile();
        });
        // Why the certificate's class is not available ("" when it is).
        add({"CL.ClasseNota"}, [](Risolutore& x) { return x.St.NotaClasse; });
        // The Piemonte certificate: the zone's index and class as the writer computed them (a
        // class only from known values; otherwise "n.d." and the reason), and the class picture.
        const auto classe = [](Risolutore& x) -> const ClasseCertificato* { return x.St.Classe ? &*x.St.Classe : nullptr; };
        add({"PM.EP"}, [classe](Risolutore& x) { return classe(x) ? Nd(classe(x)->ep, "0.00") : NonDisponibile(); });
        add({"PM.EPi"}, [classe](Risolutore& x) { return classe(x) ? Nd(classe(x)->epRiscaldamento, "0.00") : NonDisponibile(); });
        add({"PM.EPacs"}, [classe](Risolutore& x) { return classe(x) ? Nd(classe(x)->epAcs, "0.00") : NonDisponibile(); });
        add({"PM.UM"}, [classe](Risolutore& x) { return classe(x) ? classe(x)->unita : QString(); });
        add({"PM.Classe"}, [classe](Risolutore& x) {
            return classe(x) && !classe(x)->classe.isEmpty() ? classe(x)->classe : NonDisponibile();
        });
        add({"PM.MotivoClasse"}, [classe](Risolutore& x) {
            if (!classe(x)) return QStringLiteral("Classe energetica non determinata.");
            return classe(x)->classe.isEmpty()
                       ? QStringLiteral("Classe energetica non determinata: ") + classe(x)->motivo + QLatin1Char('.')
                       : QString();
        });
        add({"PM.ImgClasse"}, [classe](Risolutore& x) {
            // Drawing text needs the GUI application (always there in the program).
            if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return NonDisponibile();
            ScalaClassiDisegno disegno;
            disegno.etichette = EtichetteClassiPiem();
            if (const ClasseCertificato* c = classe(x)) {
                disegno.classe = PosizioneClassePiem(c->classe);
                if (c->ep) disegno.testoValore = Fmt(*c->ep, "0.00") + QLatin1Char(' ') + c->unita;
                if (c->classe == QLatin1String("NC")) disegno.testoSenzaClasse = c->classe;
            }
            const QImage img = ImmagineScalaClassi(disegno);
            x.Formatta = false;
            // 96 pixels to the inch: 15 twips a pixel.
            return QString::fromLatin1(RtfImmagine(img, img.width() * 15, img.height() * 15));
        });
        // The recommendation being written: its own row, never the report's general row.
        add({"RC.Progr"}, [](Risolutore& x) { return x.St.RaccomProgr > 0 ? QString::number(x.St.RaccomProgr) : QString(); });
        add({"RC.Descr"}, [](Risolutore& x) { return Risolutore::Testo(x.St.RsRaccom, QStringLiteral("Descr")); });
        add({"RC.TempoRit"},
            [](Risolutore& x) { return Nd(Risolutore::NumeroNoto(x.St.RsRaccom, QStringLiteral("TempoRit")), "0.0"); });
        add({"RC.Priorita"}, [](Risolutore& x) {
            const auto p = Risolutore::NumeroNoto(x.St.RsRaccom, QStringLiteral("Priorita"));
            if (!p) return NonDisponibile();
            return *p == 0 ? QStringLiteral("ALTA") : *p == 1 ? QStringLiteral("MEDIA") : QStringLiteral("BASSA");
        });
        const auto indiceCert = [](Risolutore& x, double riscaldamento, double acs) {
            DatiIndice d;
            d.edificio = x.V.ID_ZONA == 0;
            d.centralizzato = x.D.ImpiantoCentralizzato;
            d.categoria = x.V.CATEG_DPR412;
            d.volume = static_cast<float>(x.ZN("Volume_Lordo"));
            d.superficie = static_cast<float>(x.ZN("SUPERF_PIANTA_NETTA"));
            d.millesimi = static_cast<float>(x.ZN("DatiMill"));
            d.riscaldamento = riscaldamento;
            d.acquaCalda = acs;
            return IndicePrestazione(d, 0);
        };
        // The certificate's energies: none of 0 was ever computed.
        add({"ZN.EPLto"}, [indiceCert](Risolutore& x) {
            const auto qs = Positivo(x.VN("NL_Qs", x.V.NL_Qs).value_or(0)), qw = x.VN("NL_Qw", x.V.NL_Qw);
            return qs && qw ? Fmt(indiceCert(x, *qs, *qw), "0.00") : NonDisponibile();
        });
        add({"ZN.ClasseG"}, [](Risolutore& x) {
            const EnergiaZona& e = x.Energia();
            const float l = DL192LimiteEP(RapportoSV(x.St.RsZona, x.D), x.D.GRADI_GIORNO, 2, e.perVolume);
            return ClasseNazionaleZona(e, l > 0 ? std::optional<double>(l) : std::nullopt).Testo();
        });
        const auto valoreEdificio = [](Risolutore& x, QString v) {
            if (x.IdZona() > 0 && x.D.ImpiantoCentralizzato) {
                const auto e = x.LeggiNoto(QStringLiteral("SELECT ") + x.Campo + QStringLiteral(" FROM Rendimenti WHERE ID_ZONA=0"));
                return e ? PianoDouble(*e) : NonDisponibile();
            }
            return v;
        };
        add({"RE.FEN_CALCOLATO_CCR"}, [valoreEdificio](Risolutore& x) {
            if (x.Kind({1, 4})) {
                double r = 1;
                if (!x.PerVolume()) {
                    const double vol = x.D.ImpiantoCentralizzato ? x.D.VOLUME_LORDO : x.ZN("VOLUME_LORDO");
                    const double sup = x.D.ImpiantoCentralizzato ? x.D.SUPERF_PIANTA_NETTA : x.ZN("SUPERF_PIANTA_NETTA");
                    r = vol > 0 ? sup / vol : 0;
                }
                const auto ep = x.VN("EP", x.V.EP);
                return x.V.GRADI_GIORNO > 0 && ep ? valoreEdificio(x, Fmt(*ep * r * 3600 / x.V.GRADI_GIORNO, "0.0"))
                                                  : NonDisponibile();
            }
            return valoreEdificio(x, x.CampoZonaGenerico());
        });
        // Summer.
        add({"RE.FEPe_Calc"}, [](Risolutore& x) {
            // The Piemonte 2009 rules judge the record's summer index: the value printed is the
            // one judged.
            if (x.Kind({5, 7})) return Nd(x.VN("EPe", x.V.EPe), "0.0#");
            const auto i = x.Energia().EPe;
            return i ? Fmt(*i, "0.0#") : NonDisponibile();
        });
        add({"RE.FEPe_Lim"}, [](Risolutore& x) {
            if (x.Tipo() == -3) {
                if (!x.GateNaz("9", x.St.NotaNRC)) return Risolutore::NR();
                // The summer limit depends on the climatic zone.
                const float l = LimiteEstivo(x.D.ZONA_CLIMATICA, x.PerVolume());
                return l > 0 ? Fmt(l, "0.0#") : NonDisponibile();
            }
            if (x.Kind({5, 7})) return x.GateReg("2", x.St.NotaNR) ? Nd(x.VN("EPeLim", x.V.EPeLim), "0.0#") : Risolutore::NR();
            return QString();
        });
        add({"RE.FEPe_Ver"}, [](Risolutore& x) {
            if (x.Tipo() == -3) {
                if (!x.GateNaz("9", x.St.NotaNRC)) return Risolutore::NR();
                const auto i = x.Energia().EPe;
                const float l = LimiteEstivo(x.D.ZONA_CLIMATICA, x.PerVolume());
                return i && l > 0 ? PosNeg(l > *i) : NonVerificabile();
            }
            if (x.Kind({5, 7}))
                return x.GateReg("2", x.St.NotaNR) ? x.GiudicaV(Senso::MassimoStretto, "EPe", x.V.EPe, "EPeLim", x.V.EPeLim)
                                                   : Risolutore::NR();
            return QString();
        });
        add({"NL_ETc"}, [](Risolutore& x) { return x.Tipo() == 6 ? Nd(x.VN("EPe", x.V.EPe), "0.00") : x.ZT("NL_ETc"); });
        add({"NL_ETc_Lim"},
            [](Risolutore& x) { return x.Tipo() == 6 ? Nd(x.VN("EPeLim", x.V.EPeLim), "0.00") : QStringLiteral("???"); });
        add({"NL_ETc_Ver"}, [](Risolutore& x) {
            if (x.Tipo() != 6) return QStringLiteral("???");
            return x.GateReg("K", x.St.NotaNR) ? x.GiudicaV(Senso::MassimoStretto, "EPe", x.V.EPe, "EPeLim", x.V.EPeLim)
                                               : Risolutore::NR();
        });
        add({"RE.QualitaRaf"}, [](Risolutore& x) {
            // Per m2 of net floor area whatever the reference of the indices.
            const auto i = IndiceEnergia(x.Energia().Qe, x.ZonaOEdificio("SUPERF_PIANTA_NETTA", x.D.SUPERF_PIANTA_NETTA));
            return i ? ClasseEstiva(*i) : NonDisponibile();
        });
        add({"RE.QHSTOT_CCR_Est"}, [](Risolutore& x) { return Nd(x.SommaMensile("eQH"), "0"); });
        add({"RE.QHSTOT_CCR_Est_W"}, [](Risolutore& x) {
            // The summer need (MJ) in kWh, as the regional checks take it.
            const auto q = FabbisognoEstivo(x.Job(), x.IdZona());
            return q ? Fmt(*q / 3.6, "0") : NonDisponibile();
        });
        add({"RE.NL_RT_DescrEst"}, [](Risolutore&) { return QString(); });
        // Global and generator efficiencies.
        add({"RE.ETAGS_LIMITE"}, [](Risolutore& x) {
            if (x.Nazionale()) {
                // A limit the plant's data do not give prints "n.d.", never 0.
                const auto l = x.LimiteGlobaleBase();
                if (x.S.VerificaRichiesta(QStringLiteral("1"))) return Nd(l, "0.0#");
                if (!x.GateNaz("B", x.St.NotaNRB)) return Risolutore::NR();
                if (x.D.EdPubblico != 0) {
                    const auto e = x.ZO("ETAGS_LIMITE");
                    return e ? Fmt((*e - 65) * 4 / 3 + 75, "0.0#") : NonDisponibile();
                }
                return l ? Fmt(*l + 10, "0.0#") : NonDisponibile();
            }
            const auto lim = [&] { return Nd(x.VN("EtaGLim", x.V.EtaGLim), "0.0#"); };
            if (x.Kind({1, 4})) return x.GateReg("2", x.St.NotaNRB) ? lim() : Risolutore::NR();
            if (x.Kind({2, 6})) return x.GateReg("6", x.St.NotaNRB) ? lim() : Risolutore::NR();
            if (x.Kind({5, 7})) return x.GateReg("G", x.St.NotaNR) ? lim() : Risolutore::NR();
            return QString();
        });
        add({"RE.GlobaleVer"}, [](Risolutore& x) {
            if (x.Nazionale()) {
                const auto eta = x.ZO("ETAGS_CCR");
                const auto l = x.ZN("PN") > 1000 ? std::optional<double>(74) : x.ZO("ETAGS_LIMITE");
                const auto verdetto = [&](double margine) {
                    return TestoEsito(EsitoRendimentoNaz(eta, l ? std::optional<double>(*l + margine) : std::nullopt));
                };
                if (x.S.VerificaRichiesta(QStringLiteral("1"))) return verdetto(0);
                if (!x.GateNaz("B", x.St.NotaNRB)) return Risolutore::NR();
                return verdetto(10);
            }
            bool ok = false;
            if (x.Kind({1, 4})) ok = x.GateReg("2", x.St.NotaNRB);
            else if (x.Kind({2, 6})) ok = x.GateReg("6", x.St.NotaNRB);
            else if (x.Kind({5, 7})) ok = x.GateReg("G", x.St.NotaNR);
            else return QString();
            // As the regional windows judge it: not below the limit.
            return ok ? x.GiudicaV(Senso::Minimo, "EtaG", x.V.EtaG, "EtaGLim", x.V.EtaGLim) : Risolutore::NR();
        });
        const auto utile = [](Risolutore& x, const char* t30, const char* tPdc, const char* t100) {
            if (x.Nazionale()) {
                const int i = x.St.InterventoNaz;
                if ((i >= 10 && i <= 13) || i == 16) return QStringLiteral("100");
                if (i == 26) return QStringLiteral("30");
                return QString();
            }
            if (x.Kind({1, 4})) {
                if (x.V.NL_Appl == 11) return QStringLiteral("100");
                if (x.V.NL_Appl == 12) return QStringLiteral("30");
                return QString();
            }
            if (x.Kind({2, 6}) && t30) {
                if (x.V.VerificaAbilitata(QStringLiteral("7"))) return QString::fromUtf8(t30);
                return QString::fromUtf8(x.V.GEN_SCELTO == 3 ? tPdc : t100);
            }
            return QString();
        };
        add({"RE.UtileC"}, [utile](Risolutore& x) {
            return utile(x, "Rendimento termico utile, 30% Pn", "Rendimento utile riferito all'energia primaria",
                         "Rendimento termico utile, 100% Pn");
        });
        add({"RE.UtileA"}, [utile](Risolutore& x) {
            return utile(x, "Rendimento termico utile minimo, 30% Pn", "Rendimento utile minimo rif. all'energia primaria",
                         "Rendimento termico utile minimo, 100% Pn");
        });
        add({"RE.Perc"}, [utile](Risolutore& x) { return utile(x, nullptr, nullptr, nullptr); });
        add({"RE.EtaU_Lim"}, [](Risolutore& x) {
            if (x.Nazionale()) {
                const auto l = x.LimiteUtileNaz();
                return l ? Fmt(*l, "0.0#") : NonDisponibile();
            }
            // No limit applies: nothing to print as a number.
            return Nd(x.UtileRegionale(false), "0.0#");
        });
        add({"RE.EtaU_Calc"}, [](Risolutore& x) {
            if (x.Nazionale()) {
                const auto c = x.CalcolatoUtileNaz();
                return c ? Fmt(*c, "0.0#") : NonDisponibile();
            }
            if (x.Kind({1, 4})) {
                if (x.V.NL_Appl == 11) return Nd(x.VN("ETAU_100_CAL", x.V.ETAU_100_CAL), "0.0#");
                if (x.V.NL_Appl == 12) return Nd(x.VN("ETAU_30_CAL", x.V.ETAU_30_CAL), "0.0#");
                return NonDisponibile();
            }
            if (x.Kind({2, 6})) {
                if (x.V.VerificaAbilitata(QStringLiteral("7"))) return Nd(x.VN("ETAU_30_CAL", x.V.ETAU_30_CAL), "0.0#");
                return x.V.GEN_SCELTO == 3 ? Nd(x.VN("EtaUPrim", x.V.EtaUPrim), "0.0#")
                                           : Nd(x.VN("ETAU_100_CAL", x.V.ETAU_100_CAL), "0.0#");
            }
            return NonDisponibile();
        });
        add({"RE.EtaU_Ver"}, [](Risolutore& x) {
            if (x.Nazionale()) {
                // No check applies (no heat pump, no intervention on the generator): no verdict.
                const auto l = x.LimiteUtileNaz();
                const auto c = x.CalcolatoUtileNaz();
                if (!l && !c) return NonDisponibile();
                return TestoEsito(EsitoRendimentoNaz(c, l));
            }
            if (!x.Kind({1, 2, 4, 6})) return x.Tipo() >= 1 && x.Tipo() <= 7 ? NonDisponibile() : QString();
            // Judged as the regional pages judge these rows: not below the limit.
            const auto l = x.UtileRegionale(false), c = x.UtileRegionale(true);
            if (!l && !c) return NonDisponibile();
            return TestoEsito(Giudica(Senso::Minimo, c, l));
        });
        add({"RE.EtaU_LimPm"}, [](Risolutore& x) {
            if (!x.S.VerificaRichiesta(QStringLiteral("2"))) return QString();
            const int classePompa = TipoPompaCalore(x.IdZona(), x.St.RsZona.Valore(QStringLiteral("NL_LimitePrest")), x.Job());
            const QString d =
                db::NonNullo(db::LeggiValore(x.S.App.Config,
                                             db::Istruzione(QStringLiteral("SELECT Descrizione FROM ComboItem WHERE "
                                                                           "Tipo='PM_Pcal' AND Codice=?"),
                                                            {QString::number(classePompa)})),
                             false)
                    .toString();
            if (d.isEmpty()) return NonDisponibile();
            return Fmt(LeggiNumeroDigitato(d.left(5)).valore, "0.0#");
        });
        add({"RE.EtaU_CalcPm"}, [](Risolutore& x) {
            if (!x.S.VerificaRichiesta(QStringLiteral("2"))) return QString();
            const QVariantList id{Id(x.IdZona())};
            const double el = x.Leggi(QStringLiteral("SELECT ELETTR_CHIMICA FROM POMPA_CALORE WHERE ID_ZONA=?"), id);
            return Nd(x.LeggiNoto(el != 0 ? QStringLiteral("SELECT COPE FROM POMPA_CALORE WHERE ID_ZONA=?")
                                          : QStringLiteral("SELECT COPT FROM POMPA_CALORE WHERE ID_ZONA=?"),
                                  id),
                      "0.0#");
        });
        add({"RE.ETAPS_CCR", "RE.ETAC_MED_CCR", "RE.ETA_D", "RE.ETA_E", "RE.ETAGS_CCR"}, [valoreEdificio](Risolutore& x) {
            QString v;
            if (x.Kind({1, 4})) {
                static const QHash<QString, QString> nl{{QStringLiteral("ETAPS_CCR"), QStringLiteral("NL_EtaGn")},
                                                        {QStringLiteral("ETAC_MED_CCR"), QStringLiteral("NL_EtaC")},
                                                        {QStringLiteral("ETA_D"), QStringLiteral("NL_EtaD")},
                                                        {QStringLiteral("ETA_E"), QStringLiteral("NL_EtaE")}};
                // An efficiency of 0 (the column's default) was never entered.
                const QString campo = nl.value(x.Campo);
                v = x.Campo == QLatin1String("ETAGS_CCR")               ? Nd(x.VN("EtaG", x.V.EtaG), "0.0")
                    : Positivo(x.St.RsZona.Valore(campo)) ? Risolutore::Testo(x.St.RsZona, campo)
                                                                          : NonDisponibile();
            } else {
                const QVariant z = x.St.RsZona.Valore(x.Campo);
                v = Nullo(z) ? NonDisponibile() : PianoDouble(z.toDouble());
            }
            return valoreEdificio(x, v);
        });
        // The renewable share of hot water and its limit (one missing flag for both, as the
        // rule's row).
        add({"RE.EtaAcs_C", "RE.EtaAcs_L", "RE.EtaAcs_V"}, [](Risolutore& x) {
            if (!x.Kind({5, 7})) return QString();
            if (!x.GateReg("H", x.St.NotaNR)) return Risolutore::NR();
            const auto c = x.VN("EtaGAcs", x.V.EtaGAcs), l = x.VN("EtaGAcs", x.V.EtaGAcsLim);
            if (x.Campo == QLatin1String("EtaAcs_C")) return Nd(c, "0.0#");
            if (x.Campo == QLatin1String("EtaAcs_L")) return Nd(l, "0.0#");
            return TestoEsito(Giudica(Senso::Minimo, c, l));
        });
        // Domestic hot water.
        add({"RE.FepAcs_Calc"}, [](Risolutore& x) { return Nd(x.VN("EPacs", static_cast<double>(x.V.EPacs)), "0.0#"); });
        // The hot-water limit of the Emilia-Romagna rules, for a historic building its own.
        add({"RE.FepAcs_Lim", "RE.FepAcs_Ver"}, [](Risolutore& x) {
            if (!x.GateReg("125", x.St.NotaNRC)) return Risolutore::NR();
            if (!x.Kind({2, 6})) return NonDisponibile();
            const bool storico = Noto(x.S.JobData(QStringLiteral("Storico"))).value_or(0) != 0;
            const auto l = storico ? x.VN("EPacsLimB", static_cast<double>(x.V.EPacsLimB))
                                   : x.VN("EPacsLimA", static_cast<double>(x.V.EPacsLimA));
            if (x.Campo == QLatin1String("FepAcs_Lim")) return Nd(l, "0.0#");
            return TestoEsito(Giudica(Senso::MassimoStretto, x.VN("EPacs", static_cast<double>(x.V.EPacs)), l));
        });
        // A hot-water need of 0 is a need not computed (the monthly results are empty): its
        // renewable part and share are not known either.
        const auto acs = [](Risolutore& x) { return Positivo(x.VN("QhSan", x.V.QhSan).value_or(0)); };
        const auto rinnovabile = [acs](Risolutore& x) {
            return acs(x) ? x.VN("QhSanRinn", x.V.QhSanRinn) : std::nullopt;
        };
        const auto quota = [acs, rinnovabile](Risolutore& x) -> std::optional<double> {
            const auto q = acs(x), r = rinnovabile(x);
            if (!q || !r) return std::nullopt;
            return *r * 100 / *q;
        };
        add({"RE.AcsQp"}, [acs](Risolutore& x) {
            const auto q = acs(x);
            return q ? Fmt(x.Tipo() == 6 ? *q / 3.6 : *q, "0.00") : NonDisponibile();
        });
        add({"RE.AcsQrin"}, [rinnovabile](Risolutore& x) {
            const auto r = rinnovabile(x);
            return r ? Fmt(x.Tipo() == 6 ? *r / 3.6 : *r, "0.00") : NonDisponibile();
        });
        add({"RE.AcsPerc"}, [quota](Risolutore& x) { return Nd(quota(x), "0.0"); });
        add({"RE.Acs_Lim"}, [](Risolutore& x) {
            bool ok = false;
            if (x.Tipo() == 3) ok = x.GateReg("5", x.St.NotaNR);
            else if (x.Kind({5, 7})) ok = x.GateReg("F", x.St.NotaNR);
            else return QString();
            return ok ? Fmt(60, "0.0") : Risolutore::NR();
        });
        add({"RE.Acs_Ver"}, [quota](Risolutore& x) {
            bool ok = false;
            if (x.Tipo() == 3) ok = x.GateReg("5", x.St.NotaNR);
            else if (x.Kind({5, 7})) ok = x.GateReg("F", x.St.NotaNR);
            else return QString();
            if (!ok) return Risolutore::NR();
            return TestoEsito(Giudica(Senso::Minimo, quota(x), 60.0));
        });
        add({"ZN.QFRinn"}, [](Risolutore& x) {
            const double mill = x.V.ID_ZONA != 0 && x.D.ImpiantoCentralizzato ? x.ZN("DatiMill") : 1000;
            const auto qh = x.VN("QhSan", x.V.QhSan), qp = x.VN("NL_Qp", x.V.NL_Qp), r = x.VN("QhSanRinn", x.V.QhSanRinn);
            if (!qh || !qp || !r) return NonDisponibile();
            const double d = *qh + *qp * mill / 1000;
            return d > 0 ? Fmt(100 * *r / d, "0.0") : NonDisponibile();
        });
        add({"RE.QhAcsTot"}, [](Risolutore& x) {
            QString filtro = QStringLiteral(" FROM Ris_Zone_CCR WHERE ID_ZONA");
            QVariantList v;
            if (x.Leggi(QStringLiteral("SELECT COUNT(*) FROM ZONE")) == 0) filtro += QStringLiteral("=0");
            else if (x.IdZona() == 0) filtro += QStringLiteral(">0");
            else {
                filtro += QStringLiteral("=?");
                v.append(Id(x.IdZona()));
            }
            // Months not computed (no row, or a Null need) print "n.d.".
            if (x.Leggi(QStringLiteral("SELECT COUNT(*)") + filtro, v) == 0 ||
                x.Leggi(QStringLiteral("SELECT COUNT(*)") + filtro + QStringLiteral(" AND QhIdeal IS NULL"), v) > 0)
                return NonDisponibile();
            return Fmt(x.Leggi(QStringLiteral("SELECT SUM(QhIdeal)") + filtro, v), "0");
        });
        add({"RE.QhAcsTot_W"},
            [](Risolutore& x) { return Fmt(static_cast<float>(SommaQhIdeal(x.IdZona(), x.Job())) / 3.6, "0"); });
        add({"_QwAcs "}, [](Risolutore& x) {
            const double sup = x.ZN("SUPERF_PIANTA_NETTA");
            return x.V.NL_Qw > 0 && sup > 0 ? Fmt(x.V.NL_Qw / 3.6 / sup, "0.00") : QStringLiteral("-");
        });
        // Heating needs.
        // The need of months never computed is not 0: "n.d.".
        add({"RE.QHSTOT_CCR"}, [](Risolutore& x) { return Nd(x.SommaMensile("QH"), "0"); });
        add({"RE.QHSTOT_CCR_W"}, [](Risolutore& x) {
            const auto q = x.SommaMensile("QH");
            return q ? Fmt(*q / 3.6, "0") : NonDisponibile();
        });
        // Fuel and electricity.
        add({"Fa_UM1"}, [](Risolutore& x) {
            return x.UnitaComb(TipoCombZona(static_cast<int>(x.ZN("GEN_SCELTO")), x.IdZona(), x.Job()));
        });
        add({"RE.FabbComb"}, [](Risolutore& x) {
            if (x.Kind({1, 4})) return Nd(x.RisultatoInserito("NL_FabbCombRis"), "0.0");
            const auto c = x.CombustibileRisc();
            return c ? Fmt(*c, "0.0") : NonDisponibile();
        });
        add({"RE.FabbElettrRete"}, [](Risolutore& x) {
            return Nd(x.Kind({1, 4}) ? x.RisultatoInserito("NL_FabbEletRis") : x.ZO("Eleanno_CCR"), "0.0");
        });
        add({"RE.FabbElettrLoc"}, [](Risolutore& x) {
            const QString t = x.ZT("RinnRisc");
            bool ok = false;
            const double v = t.toDouble(&ok);
            return ok ? Fmt(v, "0.0") : t;
        });
        add({"Fa_UM3"}, [](Risolutore& x) {
            const QString c = x.CodiceImp();
            if (c == QLatin1String("Rc+Ac") || c == QLatin1String("Ra+Aa"))
                return x.UnitaComb(TipoCombZona(1, x.IdZona(), x.Job()));
            if (c == QLatin1String("Ra-Aa")) return x.UnitaComb(TipoCombNz(x.St.RsZona.Valore(QStringLiteral("TipoComb"))));
            if (c == QLatin1String("Rc-Aa")) return x.UnitaComb(TipoCombNz(x.St.RsTabella.Valore(QStringLiteral("TipoComb"))));
            if (c == QLatin1String("Rc-Ac"))
                return x.UnitaComb(TipoCombZona(
                    static_cast<int>(x.Leggi(QStringLiteral("SELECT GEN_SCELTO FROM Rendimenti WHERE ID_ZONA=-1"))), -1, x.Job()));
            return x.UnitaComb(std::nullopt);
        });
        add({"Fa_ZonaAcs"}, [](Risolutore& x) {
            return x.CodiceImp() == QLatin1String("Rc-Aa") ? Risolutore::Testo(x.St.RsTabella, QStringLiteral("Descrizione"))
                                                           : QString();
        });
        add({"RE.AcsComb"}, [](Risolutore& x) {
            if (x.Kind({1, 4})) return Nd(x.RisultatoInserito("NL_FabbCombAcs"), "0.0");
            if (x.CodiceImp() == QLatin1String("Rc-Aa")) {
                // The closing page of each zone's own heater: its fuel over its heating value.
                const RecordDati& r = x.St.RsTabella;
                const auto comb = TipoCombNz(r.Valore(QStringLiteral("TipoComb")));
                if (!comb) return NonDisponibile();
                auto h = PciComb(*comb, x.S.App.conLib);
                if (!h) return NonDisponibile();
                const long id = static_cast<long>(Risolutore::Numero(r, QStringLiteral("ID_ZONA")));
                if (*comb == CombElettrico) {
                    const double eta = x.Leggi(QStringLiteral("SELECT ETA_SEN FROM Rendimenti WHERE ID_ZONA=0"));
                    if (eta <= 0) return NonDisponibile();
                    *h = static_cast<float>(*h / (eta / 100));
                }
                // A year with any month of the zone never computed has no fuel use.
                const std::optional<double> primaria = EnergiaPrimariaAcsNota(id, x.Job());
                return primaria ? Fmt(*primaria / *h, "0.0") : NonDisponibile();
            }
            const std::optional<double> consumo = ConsumoCombustibile(x.IdZona(), x.Job(), x.S.App.conLib);
            return consumo ? Fmt(*consumo, "0.0") : NonDisponibile();
        });
        add({"RE.AcsElettrRete"}, [](Risolutore& x) {
            if (x.Kind({1, 4})) return Nd(x.RisultatoInserito("NL_FabbEletAcs"), "0.0");
            const QString c = x.CodiceImp();
            if (c == QLatin1String("Rc+Ac") || c == QLatin1String("Ra+Aa")) return QStringLiteral("---");
            const auto e = x.ElettricaAcs();
            return e ? Fmt(static_cast<float>(*e), "0.0") : NonDisponibile();
        });
        add({"RE.AcsElettrLoc"}, [](Risolutore& x) { return x.ZT("RinnAcs"); });
        add({"NL_QelFabb"}, [](Risolutore& x) {
            const auto e = x.ZO("Eleanno_CCR");
            if (!e) return NonDisponibile();
            double v = *e;
            const QString c = x.CodiceImp();
            if (c != QLatin1String("Rc+Ac") && c != QLatin1String("Ra+Aa")) {
                const auto elettricaAcs = x.ElettricaAcs();
                if (!elettricaAcs) return NonDisponibile();
                v += *elettricaAcs;
            }
            return Fmt(v, "0.0");
        });
        add({"Fa_NotaAcsR"}, [](Risolutore& x) {
            const QString c = x.CodiceImp();
            return c == QLatin1String("Rc+Ac") || c == QLatin1String("Ra+Aa") ? QStringLiteral("*") : QString();
        });
        add({"Fa_NotaAcs"}, [](Risolutore& x) {
            const QString c = x.CodiceImp();
            return c == QLatin1String("Rc+Ac") || c == QLatin1String("Ra+Aa")
                       ? QStringLiteral("(*) Trattandosi di impianto termico con produzione combinata di acqua calda sanitaria, "
                                        "il fabbisogno di energia elettrica \u00e8 gi\u00e0 compreso nel valore di cui al "
                                        "precedente punto c).")
                       : QString();
        });
        add({"Fa_Combinata"}, [](Risolutore&) { return QString(); });
        // Emissions.
        add({"ZN.CO2m3"}, [](Risolutore& x) {
            const double v = x.ZN("Volume_Lordo");
            if (v <= 0) return NonDisponibile(); // no volume: no emissions per m3
            const EmissioniZona e = x.Emissioni();
            return e.kgCO2 ? Fmt(*e.kgCO2 / v, "0.00") : NonDisponibile();
        });
        add({"_CombustRis"}, [](Risolutore& x) {
            const EmissioniZona e = x.Emissioni();
            return e.combRiscaldamento ? NomeComb(*e.combRiscaldamento) : NonDisponibile();
        });
        add({"_CombustAcs"}, [](Risolutore& x) {
            const EmissioniZona e = x.Emissioni();
            return e.combAcs ? NomeComb(*e.combAcs) : NonDisponibile();
        });
        // Certificate texts of the zone row.
        add({"RE.NL_RT_Descr", "RE.NL_QL_FontiRinn", "RE.NL_QL_Telerisc", "RE.NL_RT_BACS", "RE.NL_RT_Catasto",
             "RE.NL_RT_MiglPrest", "RE.NL_CR_Codice", "RE.NL_CR_TipoEd", "RE.NL_CR_Altro", "RE.NL_CR_Origine", "RE.DatiAnnoC",
             "RE.NL_AnnoRistr", "ZN.NL_CR_Codice", "RE.NL_RT_Motivo", "RE.NL_RT_Obblighi", "RE.DatiPiano", "RE.NL_RT_TotPiani"},
            [](Risolutore& x) { return rtf::ValoreComeTesto(db::NonNullo(x.St.RsZona.Valore(x.Campo), false)); });
        // The zone's thousandths: never filled while not above 0.
        add({"RE.DatiMill"}, [](Risolutore& x) {
            const auto mill = Positivo(x.St.RsZona.Valore(QStringLiteral("DatiMill")));
            return mill ? Fmt(*mill, "0.00") : NonDisponibile();
        });
        // Notes: printed once, at the first note placeholder after the rows that need them.
        add({"Fa_NotaA"}, [](Risolutore& x) {
            QString t;
            if (x.St.NotaOndaT)
                t = QStringLiteral("(*) La struttura risulta in una classe prestazionale per il benessere estivo inferiore "
                                   "alla III, avendo uno sfasamento dell'onda termica superiore ad 8 ore ed un fattore di "
                                   "attenuazione inferiore a 0,40.");
            else if (x.St.NotaNR) t = TestoNotaNR(x.Tipo());
            x.St.NotaNR = false;
            x.St.NotaOndaT = false;
            return t;
        });
        add({"Fa_NotaApm"}, [](Risolutore& x) {
            const QString t =
                x.St.NotaNR
                    ? TestoNotaNR(x.Tipo())
                    : QStringLiteral(
                          "Ai sensi della Deliberazione della Giunta Regionale  n. 45-11967 del 4 agosto 2009, la verifica "
                          "dell\u2019indice di copertura del fabbisogno di energia per la produzione di acqua calda sanitaria "
                          "viene richiesta anche per gli interventi di ristrutturazione dell'impianto termico o di nuova "
                          "installazione di impianto termico in edifici esistenti; ai sensi del medesimo regolamento "
                          "l\u2019obbligo di installazione dei sistemi solari termici viene esteso anche agli edifici con "
                          "destinazione d\u2019uso E3 ed E5.");
            x.St.NotaNR = false;
            return t;
        });
        add({"Fa_NotaB"}, [](Risolutore& x) {
            const QString t = x.St.NotaNRB ? TestoNotaNR(x.Tipo()) : QString();
            x.St.NotaNRB = false;
            return t;
        });
        add({"Fa_NotaC"}, [](Risolutore& x) {
            const QString t = x.St.NotaNRC ? TestoNotaNR(x.Tipo()) : QString();
            x.St.NotaNRC = false;
            return t;
        });
        return m;
    }();
    return regole;
}

} // namespace

const QStringList& VocabolarioRT() {
    static const QStringList nomi = [] {
        QStringList l = Regole().keys();
        l.sort();
        return l;
    }();
    return nomi;
}

bool NomeNelVocabolarioRT(const QString& nome) { return Regole().contains(nome); }

QString SessioneRelazione::RtfSubstLink_RT(QString& nome, bool& formatta) {
    // The field part is taken before the suffix is cut.
    const QString campo = nome.mid(3);
    const int suffisso = TogliSuffisso(nome);
    Risolutore x(*this, nome, campo, suffisso);
    QString valore;
    EseguiPasso(QStringLiteral("RtfSubstLink_RT"), [&] {
        const auto it = Regole().find(nome);
        if (it != Regole().end()) {
            valore = it.value()(x);
            return;
        }
        // A name outside the vocabulary: a field of the current table row (prefixed names)
        // or of the report's general row.
        if (nome.size() > 2 && nome.at(2) == QLatin1Char('.')) {
            valore = Stato.RsTabella.Contiene(campo) ? rtf::ValoreComeTesto(db::NonNullo(Stato.RsTabella.Valore(campo), false))
                                                     : QString();
        } else {
            valore = Stato.RsGenerale.Contiene(nome) ? rtf::ValoreComeTesto(db::NonNullo(Stato.RsGenerale.Valore(nome), false))
                                                     : QString();
        }
    });
    formatta = x.Formatta;
    return valore;
}

} // namespace bv
