#include "report/relazione/RisolutoreRT.h"

#include "platform/core/NotiPerBuffer.h"
#include "platform/db/Dati.h"
#include "report/relazione/Risolutore.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/FormatoClassico.h"
#include "shell/GestioneErrore.h"

#include <QHash>

#include <unordered_map>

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

// Every answer, registered by the units of the resolver.
const rt::TabellaRegole& Regole() {
    static const rt::TabellaRegole regole = [] {
        rt::TabellaRegole t;
        rt::RegoleGenerali(t);
        rt::RegoleInvolucro(t);
        rt::RegoleEnergia(t);
        rt::RegoleRaccomandazioni(t);
        rt::RegoleNazionali(t);
        rt::RegoleLombardia(t);
        rt::RegoleEmilia(t);
        rt::RegolePiemonte(t);
        return t;
    }();
    return regole;
}

} // namespace

const QStringList& VocabolarioRT() {
    static const QStringList nomi = Regole().Nomi();
    return nomi;
}

bool NomeNelVocabolarioRT(const QString& nome) { return Regole().Contiene(nome); }

namespace {

// A placeholder's name as the resolver takes it apart: the name without its suffix, the field
// part, the suffix and the name's answers (null outside the vocabulary). Names come again and
// again: each is taken apart once.
struct NomeRT {
    QString nome;
    QString campo;
    int suffisso = -1;
    const rt::TabellaRegole::Voce* voce = nullptr;
};

NomeRT Analizza(const QString& scritto) {
    NomeRT n;
    n.nome = scritto;
    // The field part is taken before the suffix is cut.
    n.campo = scritto.mid(3);
    n.suffisso = TogliSuffisso(n.nome);
    n.voce = Regole().Trova(n.nome);
    return n;
}

// The name taken apart: kept for the names met again (never dropped, so that an answer being
// given may hold it while it resolves names of its own), or in altro past the names kept.
const NomeRT& AnalizzaNome(const QString& scritto, NomeRT& altro) {
    // The engine hands the names of a template it keeps as copies of its own: known again by
    // their buffer without hashing them.
    thread_local NotiPerBuffer<QString, NomeRT> visti;
    if (const NomeRT* n = visti.Trova(scritto)) return *n;
    thread_local std::unordered_map<QString, NomeRT> noti;
    auto it = noti.find(scritto);
    if (it == noti.end()) {
        if (noti.size() >= 4096) return altro = Analizza(scritto);
        it = noti.emplace(scritto, Analizza(scritto)).first;
    }
    visti.Ricorda(scritto, &it->second);
    return it->second;
}

} // namespace

QString SessioneRelazione::RtfSubstLink_RT(QString& nome, bool& formatta) {
    NomeRT altro;
    const NomeRT& n = AnalizzaNome(nome, altro);
    if (nome.constData() != n.nome.constData() || nome.size() != n.nome.size()) nome = n.nome;
    struct Passo {
        SessioneRelazione& s;
        const NomeRT& n;
        rt::Risolutore x;
        QString valore;
    } passo{*this, n, rt::Risolutore(*this, n.nome, n.campo, n.suffisso), QString()};
    Passo* p = &passo;
    EseguiPasso(QStringLiteral("RtfSubstLink_RT"), [p] {
        const NomeRT& nr = p->n;
        const StatoRelazione& st = p->s.Stato;
        if (nr.voce) {
            p->valore = rt::TabellaRegole::Risolvi(*nr.voce, p->x);
            return;
        }
        // A name outside the vocabulary: a field of the current table row (prefixed names)
        // or of the report's general row.
        if (nr.nome.size() > 2 && nr.nome.at(2) == QLatin1Char('.')) {
            p->valore = st.RsTabella.Contiene(nr.campo) ? rtf::ValoreComeTesto(db::NonNullo(st.RsTabella.Valore(nr.campo), false))
                                                       : QString();
        } else {
            p->valore = st.RsGenerale.Contiene(nr.nome) ? rtf::ValoreComeTesto(db::NonNullo(st.RsGenerale.Valore(nr.nome), false))
                                                       : QString();
        }
    });
    formatta = passo.x.Formatta;
    return passo.valore;
}

} // namespace bv
