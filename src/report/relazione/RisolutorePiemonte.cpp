// The answers of the Piemonte reports (the 2007 rules, kind 3; the 2009 ones, kinds 5 and 7)
// where they differ from the other regions', and the Piemonte certificate's own.

#include "report/relazione/Risolutore.h"

#include "platform/num/Formato.h"
#include "report/relazione/AttestatoPiemonte.h"
#include "report/relazione/BoscoImmagine.h"
#include "report/relazione/RelazionePiemonte.h"
#include "report/relazione/ScalaClassiImmagine.h"
#include "report/rtf/FormatoClassico.h"
#include "risultati/Combustibili.h"
#include "verify/EsitiVerifica.h"
#include "verify/RegolePiemonte.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>

namespace bv::rt {

namespace {

constexpr Regione P = Regione::Piemonte;

// The certificate's index and class of the zone being written, as the writer computed them.
const ClasseCertificato* ClassePiemonte(const Risolutore& x) { return x.St.Classe ? &*x.St.Classe : nullptr; }

// The zone's class as the certificate prints it: the one its writer computed for the zone
// being written, else the same routine on the current zone row.
ClasseCertificato ClasseZonaPiemonte(Risolutore& x) {
    if (const ClasseCertificato* c = ClassePiemonte(x)) return *c;
    return ClassePiemZona(x.S, x.St.RsZona);
}

// The class scale of a class (none: no arrow, "n.d."), with the index written in the arrow
// or not.
ScalaClassiDisegno ScalaClassiPiemonte(const ClasseCertificato* c, bool conValore) {
    ScalaClassiDisegno disegno;
    disegno.etichette = EtichetteClassiPiem();
    if (c) {
        disegno.classe = PosizioneClassePiem(c->classe);
        if (conValore && c->ep) disegno.testoValore = FormattaFigura(Figura::Indice, *c->ep) + QLatin1Char(' ') + c->unita;
        if (c->classe == QLatin1String("NC")) disegno.testoSenzaClasse = c->classe;
    }
    return disegno;
}

// Drawing text needs the GUI application (always there in the program).
bool DisegnoPossibile() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// A picture as the RTF the engine inserts as it is.
QString RtfImmaginePiemonte(Risolutore& x, const QImage& img) {
    x.Formatta = false;
    // 96 pixels to the inch: 15 twips a pixel.
    return QString::fromLatin1(RtfImmagine(img, img.width() * 15, img.height() * 15));
}

// The renewable share of hot water: its limit of 60 %, once the rules require the check.
bool QuotaAcsRichiesta(Risolutore& x) {
    return x.Tipo() == 3 ? x.GateReg("5", x.St.NotaNR) : x.GateReg("F", x.St.NotaNR);
}

} // namespace

void RegolePiemonte(TabellaRegole& t) {
    // Structures: the mass without plasters under the 2007 rules, YIE under the 2009 ones.
    t.Aggiungi(P, {"IG.VTI"}, [](Risolutore& x) {
        if (!x.Kind({5, 7})) return QString();
        if (!x.GateReg("E", x.St.NotaNR)) return Risolutore::NR();
        return x.EsitoVTI();
    });
    t.Aggiungi(P, {"IG.Valore"}, [](Risolutore& x) {
        if (x.Tipo() == 3) return Nd(Risolutore::NumeroNoto(x.St.RsTabella, QStringLiteral("MassaNoInt")), "0");
        return Nd(Risolutore::NumeroNoto(x.St.RsTabella, QStringLiteral("YIE")), "0.000");
    });
    // Results.
    // The index beside its limit, with the digits that tell them apart (the limit only where
    // the check is made).
    t.Aggiungi(P, {"RE.FEP_Calc", "RE.FEP_Lim"}, [](Risolutore& x) {
        return x.AffiancataReg(x.VN(x.V.EPRisc), x.VN(x.V.EPLim), "1", x.St.NotaNR, x.Nome == QLatin1String("RE.FEP_Lim"));
    });
    t.Aggiungi(P, {"RE.FEP_Ver"}, [](Risolutore& x) {
        return x.GateReg("1", x.St.NotaNR) ? x.GiudicaV(Senso::MassimoStretto, x.VN(x.V.EPRisc), x.VN(x.V.EPLim)) : Risolutore::NR();
    });
    // Summer: the 2009 rules judge the record's summer index, and the value printed is the
    // one judged.
    t.Aggiungi(P, {"RE.FEPe_Calc"}, [](Risolutore& x) -> std::optional<QString> {
        if (!x.Kind({5, 7})) return std::nullopt;
        return x.AffiancataReg(x.VN(x.V.EPe), x.VN(x.V.EPeLim), "2", x.St.NotaNR, false);
    });
    t.Aggiungi(P, {"RE.FEPe_Lim"}, [](Risolutore& x) {
        if (!x.Kind({5, 7})) return QString();
        return x.AffiancataReg(x.VN(x.V.EPe), x.VN(x.V.EPeLim), "2", x.St.NotaNR, true);
    });
    t.Aggiungi(P, {"RE.FEPe_Ver"}, [](Risolutore& x) {
        if (!x.Kind({5, 7})) return QString();
        return x.GateReg("2", x.St.NotaNR) ? x.GiudicaV(Senso::MassimoStretto, x.VN(x.V.EPe), x.VN(x.V.EPeLim))
                                           : Risolutore::NR();
    });
    // Global and generator efficiencies.
    // The plant's efficiency (the one judged) beside its limit, with the digits that tell them
    // apart.
    t.Aggiungi(P, {"RE.ETAGS_CCR"}, [](Risolutore& x) -> std::optional<QString> {
        if (!x.Kind({5, 7})) return std::nullopt;
        return x.AffiancataReg(x.VN(x.V.EtaG), x.VN(x.V.EtaGLim), "G", x.St.NotaNR, false, true);
    });
    t.Aggiungi(P, {"RE.ETAGS_LIMITE"}, [](Risolutore& x) {
        if (!x.Kind({5, 7})) return QString();
        return x.AffiancataReg(x.VN(x.V.EtaG), x.VN(x.V.EtaGLim), "G", x.St.NotaNR, true, true);
    });
    // As the regional windows judge it: not below the limit.
    t.Aggiungi(P, {"RE.GlobaleVer"}, [](Risolutore& x) {
        if (!x.Kind({5, 7})) return QString();
        return x.GateReg("G", x.St.NotaNR) ? x.GiudicaV(Senso::Minimo, x.VN(x.V.EtaG), x.VN(x.V.EtaGLim)) : Risolutore::NR();
    });
    // The rules set no useful efficiency to check.
    t.Aggiungi(P, {"RE.EtaU_Ver"}, [](Risolutore&) { return NonDisponibile(); });
    // The renewable share of hot water and its limit (one missing flag for both, as the
    // rule's row).
    t.Aggiungi(P, {"RE.EtaAcs_C", "RE.EtaAcs_L", "RE.EtaAcs_V"}, [](Risolutore& x) {
        if (!x.Kind({5, 7})) return QString();
        if (!x.GateReg("H", x.St.NotaNR)) return Risolutore::NR();
        const auto c = x.VN(x.V.EtaGAcs), l = x.VN(x.V.EtaGAcsLim);
        if (x.Campo == QLatin1String("EtaAcs_C")) return Affiancata(c, l, Figura::Rendimento, false);
        if (x.Campo == QLatin1String("EtaAcs_L")) return Affiancata(c, l, Figura::LimiteRendimento, true);
        return TestoEsito(Giudica(Senso::Minimo, c, l));
    });
    t.Aggiungi(P, {"RE.Acs_Lim"}, [](Risolutore& x) { return QuotaAcsRichiesta(x) ? Fmt(60, "0.0") : Risolutore::NR(); });
    t.Aggiungi(P, {"RE.Acs_Ver"}, [](Risolutore& x) {
        if (!QuotaAcsRichiesta(x)) return Risolutore::NR();
        return TestoEsito(x.VerificaNota() ? Piem_EsitoAcs(x.V) : Esito::NonVerificabile);
    });

    // The certificate: the zone's index and class as the writer computed them (a class only
    // from known values; otherwise "n.d." and the reason), and the class picture.
    t.Aggiungi({"PM.EP"}, [](Risolutore& x) { return ClassePiemonte(x) ? Nd(ClassePiemonte(x)->ep, Figura::Indice) : NonDisponibile(); });
    t.Aggiungi({"PM.EPi"},
               [](Risolutore& x) { return ClassePiemonte(x) ? Nd(ClassePiemonte(x)->epRiscaldamento, Figura::Indice) : NonDisponibile(); });
    t.Aggiungi({"PM.EPacs"}, [](Risolutore& x) { return ClassePiemonte(x) ? Nd(ClassePiemonte(x)->epAcs, Figura::Indice) : NonDisponibile(); });
    t.Aggiungi({"PM.UM"}, [](Risolutore& x) { return ClassePiemonte(x) ? ClassePiemonte(x)->unita : QString(); });
    t.Aggiungi({"PM.Classe"}, [](Risolutore& x) {
        return ClassePiemonte(x) && !ClassePiemonte(x)->classe.isEmpty() ? ClassePiemonte(x)->classe : NonDisponibile();
    });
    t.Aggiungi({"PM.MotivoClasse"}, [](Risolutore& x) {
        const ClasseCertificato* c = ClassePiemonte(x);
        if (!c) return QStringLiteral("Classe energetica non determinata.");
        return c->classe.isEmpty() ? QStringLiteral("Classe energetica non determinata: ") + c->motivo + QLatin1Char('.') : QString();
    });
    // The class pictures: the scale with the arrow at the zone's class (GR.Classi), and with
    // the index written in the arrow (PM.ImgClasse).
    t.Aggiungi({"GR.Classi"}, [](Risolutore& x) {
        if (!DisegnoPossibile()) return NonDisponibile();
        const ClasseCertificato c = ClasseZonaPiemonte(x);
        return RtfImmaginePiemonte(x, ImmagineScalaClassi(ScalaClassiPiemonte(&c, false)));
    });
    t.Aggiungi({"PM.ImgClasse"}, [](Risolutore& x) {
        if (!DisegnoPossibile()) return NonDisponibile();
        return RtfImmaginePiemonte(x, ImmagineScalaClassi(ScalaClassiPiemonte(ClassePiemonte(x), true)));
    });
    // The forest picture: the zone's yearly CO2 emission (kg) / 100000, in hectares on the bar
    // of 1000 ha; no label while the emission or a need it is made of is not known.
    t.Aggiungi({"GR.Bosco"}, [](Risolutore& x) {
        if (!DisegnoPossibile()) return NonDisponibile();
        BoscoDisegno bosco;
        if (const auto kg = x.EmissioniNote()) {
            bosco.ettari = *kg / 100000;
            bosco.testoValore = Fmt(*bosco.ettari, "0.00");
        }
        return RtfImmaginePiemonte(x, ImmagineBosco(bosco));
    });
}

} // namespace bv::rt
