// The envelope of the reports: the tables of the components, the mean U values, the
// structures' hygrothermal and mass checks.

#include "report/relazione/Risolutore.h"

#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiStrutture.h"
#include "metodo/LimitiNazionali.h"
#include "platform/core/ErroreRun.h"
#include "platform/num/Arrotonda.h"
#include "platform/num/Formato.h"
#include "report/relazione/FunzioniValore.h"
#include "verify/EsitiVerifica.h"

namespace bv::rt {

bool Risolutore::Parete() const {
    return GetRecFld(St.TabMassa, QStringLiteral("Codice"), static_cast<int>(St.RigaCorrente))
        .toString()
        .startsWith(QLatin1Char('M'));
}
std::optional<double> Risolutore::MassaYIE() const {
    return Noto(GetRecFld(St.TabMassa, QStringLiteral("YIE"), static_cast<int>(St.RigaCorrente)));
}
std::optional<double> Risolutore::MassaTab() const {
    return Noto(GetRecFld(St.TabMassa, QStringLiteral("Massa"), static_cast<int>(St.RigaCorrente)));
}

QString Risolutore::ValoreMassa(const QString& nome) {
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
            // Judged as the list of the checks and page 7 judge it: either value of a wall
            // decides it alone; not verifiable only when what is known does not decide. The mass
            // of the mass table (without plasters), the one the row prints (IG.MSv) and the
            // checks judge.
            const std::optional<double> massa = parete ? MassaTab() : std::nullopt;
            v = Verdetto(metodo::MassaConformeNota(parete, massa, MassaYIE()));
        }
        const bool gate = Tipo() == -3 ? GateNaz("A", St.NotaNR) : Tipo() == 4 ? GateReg("C", St.NotaNR) : GateReg("J", St.NotaNR);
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

QString Risolutore::VerificaMassa() {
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

QString Risolutore::EsitoVTI() const {
    // "-" not asked, "Positiva", "Negativa", "Non verificabile (why)": the stored row's verdict,
    // as the job's climate now lets it stand.
    const VerdettoVti registrato =
        LeggiVerdettoVti(St.RsTabella.Valore(QStringLiteral("ChkVTI")), St.RsTabella.Valore(QStringLiteral("MotivoVTI")));
    if (S.ClimaVti) return VerdettoVtiNelLavoro(registrato, *S.ClimaVti).Testo();
    db::Database* lavoro = S.Lavoro();
    return VerdettoVtiNelLavoro(registrato, !lavoro || ClimaVtiLavoroImpostato(*lavoro)).Testo();
}

QVariant Risolutore::Cella(int cella, long riga) const {
    if (riga < 0 || riga >= static_cast<long>(St.RigheArray.size())) return {};
    return St.RigheArray[static_cast<size_t>(riga)][static_cast<size_t>(cella)];
}
QString Risolutore::CellaNumero(int cella) const {
    const QVariant v = Cella(cella, St.RigaCorrente);
    if (Nullo(v)) return {};
    // A text is printed as it is (read as a number or not).
    if (v.typeId() == QMetaType::QString) return v.toString();
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok) return v.toString();
    return Fmt(x, "0.000");
}

namespace {

// A text field of the structure row, which the table always fills.
QString CampoStruttura(Risolutore& x, const char* f) {
    const QVariant v = x.St.RsTabella.Valore(QString::fromLatin1(f));
    if (Nullo(v)) throw ErroreRun(94, QStringLiteral("Uso non valido di Null: ") + QString::fromLatin1(f));
    return v.toString();
}

} // namespace

void RegoleInvolucro(TabellaRegole& t) {
    // Envelope table.
    t.Aggiungi({"SO.Titolo"}, [](Risolutore& x) {
        const QString& g = x.St.GruppoCorrente;
        QString coda;
        if (g == QLatin1String("Opache")) coda = QStringLiteral("dei componenti opachi dell'involucro edilizio");
        else if (g == QLatin1String("Divisori"))
            coda = QStringLiteral("degli elementi divisori tra alloggi o unit\u00e0 immobiliari confinanti");
        else if (g == QLatin1String("Trasparenti")) coda = QStringLiteral("delle chiusure trasparenti comprensive degli infissi");
        else if (g == QLatin1String("Vetri")) coda = QStringLiteral("centrali dei vetri");
        return QStringLiteral("Caratteristiche termiche ") + coda;
    });
    t.Aggiungi({"SO.Codice"}, [](Risolutore& x) { return x.Cella(1, x.St.RigaCorrente).toString(); });
    t.Aggiungi({"SO.Descrizione"}, [](Risolutore& x) { return x.Cella(2, x.St.RigaCorrente).toString(); });
    t.Aggiungi({"SO.Valore", "SO.Sfas"}, [](Risolutore& x) { return x.CellaNumero(3); });
    t.Aggiungi({"SO.Limite", "SO.Atten"}, [](Risolutore& x) { return x.CellaNumero(4); });
    t.Aggiungi({"SO.Verifica"}, [](Risolutore& x) { return x.Cella(5, x.St.RigaCorrente).toString(); });
    t.Aggiungi({"SO.ClasseP"}, [](Risolutore& x) { return x.Cella(5, 0).toString(); });
    // The mean U values of the zone's envelope, from the verification record.
    t.Aggiungi({"SO.Umedia_Calc"},
               [](Risolutore& x) { return Nd(x.VN(x.V.UmInvolucro), "0.000"); });
    t.Aggiungi({"NL.UmOp"}, [](Risolutore& x) { return Nd(x.VN(x.V.UmOpache), "0.000"); });
    t.Aggiungi({"NL.UmFin"}, [](Risolutore& x) { return Nd(x.VN(x.V.UmFinestre), "0.000"); });
    t.Aggiungi({"SO.Umedia_Lim"},
               [](Risolutore& x) { return x.GateReg("6", x.St.NotaNR) ? PianoSingle(0.33f) : Risolutore::NR(); });
    t.Aggiungi({"SO.Umedia_Ver"}, [](Risolutore& x) {
        if (!x.GateReg("6", x.St.NotaNR)) return Risolutore::NR();
        return TestoEsito(Giudica(Senso::MassimoStretto, x.VN(x.V.UmInvolucro),
                                  static_cast<double>(0.33f)));
    });
    // Structures.
    t.Aggiungi({"IG.Codice"}, [](Risolutore& x) { return CampoStruttura(x, "Codice"); });
    t.Aggiungi({"IG.Descrizione"}, [](Risolutore& x) { return CampoStruttura(x, "Descr"); });
    // The hygrothermal check and the structure's value: each region its own
    // (RisolutoreNazionale.cpp ... RisolutorePiemonte.cpp).
    t.Aggiungi({"IG.VTI", "IG.Valore"}, [](Risolutore&) { return QString(); });
    t.Aggiungi({"IG.MSv"}, [](Risolutore& x) { return Nd(Risolutore::NumeroNoto(x.St.RsTabella, QStringLiteral("MassaNoInt")), "0"); });
    t.Aggiungi({"IG.YIEv"}, [](Risolutore& x) { return Nd(Risolutore::NumeroNoto(x.St.RsTabella, QStringLiteral("YIE")), "0.000"); });
    t.Aggiungi({"IG.Limite", "IG.MSl", "IG.YIEl", "IG.VerMassa"}, [](Risolutore& x) {
        const QString& nome = x.Nome;
        // Under DPR 59/09 and the regional kinds 4 and 6 the limit and verdict columns
        // are the wall and YIE ones; IG.Limite is then empty.
        if (nome == QLatin1String("IG.Limite") && x.Kind({-3, 4, 6})) return QString();
        return x.ValoreMassa(nome);
    });
    // The verdict of the mass check (the wall and YIE rule's: RisolutoreNazionale.cpp,
    // RisolutoreLombardia.cpp, RisolutoreEmilia.cpp).
    t.Aggiungi({"IG.Verifica"}, [](Risolutore& x) { return x.VerificaMassa(); });
}

} // namespace bv::rt
