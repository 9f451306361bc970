#include "verify/ComponentiZona.h"

#include "envelope/FinestreUw.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiStrutture.h"
#include "metodo/LimitiNazionali.h"
#include "platform/db/Database.h"
#include "platform/db/Dati.h"
#include "platform/db/Recordset.h"
#include "platform/db/RigheInMemoria.h"
#include "platform/num/Arrotonda.h"

#include <QHash>

#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace bv {

namespace {

QVariant Id(long id) { return QVariant::fromValue<qlonglong>(id); }

bool Nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }

std::optional<double> Numero(const QVariant& v) {
    if (Nullo(v)) return std::nullopt;
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok || !std::isfinite(x)) return std::nullopt;
    return x;
}

double NumeroOZero(const QVariant& v) { return Numero(v).value_or(0.0); }

QString Testo(const QVariant& v) { return Nullo(v) ? QString() : v.toString(); }

} // namespace

// The structures, window types and modules of the job, by code; the codes of the
// structures toward a boundary the elevations do not hold ("E").
struct LetturaArchivioComponenti::Archivio {
    // A structure, window type or module as the walk reads it.
    struct Elemento {
        bool trovato = false;
        QString tipo;  // boundary code
        QString descr;
        std::optional<double> u;
        double tout = 0;
        std::optional<double> pond;
        int chkEsiste = 1;
        // Surface mass and YIE of a mass-checked structure (empty: not known); 0 and 0 for a
        // structure without the check.
        std::optional<double> massa = 0.0;
        std::optional<double> yie = 0.0;
        bool porta = false;
        // window types only
        double ug = 0, oreSchermi = 0, rSchermi = 0;
    };

    struct Modulo {
        bool trovato = false;
        QString finestra, muro, cassonetto;
        double hFinestra = 0, hMuro = 0, hCassonetto = 0, pCassonetto = 0;
    };

    QHash<QString, Elemento> strutture;
    QHash<QString, Elemento> finestre;
    QHash<long, Modulo> moduli;
    std::vector<QString> esterne;
};

namespace {

using Archivio = LetturaArchivioComponenti::Archivio;
using Elemento = Archivio::Elemento;
using Modulo = Archivio::Modulo;

Archivio LeggiArchivioDaDb(db::Database& lavoro, bool conSchermi) {
    Archivio a;
    const TabellaRecord s = LoadRec(QStringLiteral("SELECT * FROM qElemCert"), lavoro);
    // Each column looked up once for all the rows.
    const int sTp = s.Colonna(QStringLiteral("Tp"));
    const int sDescrizione = s.Colonna(QStringLiteral("Descrizione"));
    const int sU_C = s.Colonna(QStringLiteral("U_C"));
    const int sTout = s.Colonna(QStringLiteral("Tout"));
    const int sPond = s.Colonna(QStringLiteral("Pond"));
    const int sChkEsiste = s.Colonna(QStringLiteral("ChkEsiste"));
    const int sChkMassa = s.Colonna(QStringLiteral("ChkMassa"));
    const int sMassaNoInt = s.Colonna(QStringLiteral("MassaNoInt"));
    const int sYIE = s.Colonna(QStringLiteral("YIE"));
    const int sPortaOpaca = s.Colonna(QStringLiteral("PortaOpaca"));
    const int sSTRUTT = s.Colonna(QStringLiteral("STRUTT"));
    for (int r = 0; r < s.Righe(); ++r) {
        Elemento e;
        e.trovato = true;
        e.tipo = Testo(s.Valore(sTp, r));
        e.descr = Testo(s.Valore(sDescrizione, r));
        e.u = Numero(s.Valore(sU_C, r));
        e.tout = NumeroOZero(s.Valore(sTout, r));
        e.pond = Numero(s.Valore(sPond, r));
        e.chkEsiste = static_cast<int>(NumeroOZero(s.Valore(sChkEsiste, r)));
        if (NumeroOZero(s.Valore(sChkMassa, r)) != 0) {
            e.massa = Numero(s.Valore(sMassaNoInt, r));
            e.yie = Numero(s.Valore(sYIE, r));
        }
        e.porta = NumeroOZero(s.Valore(sPortaOpaca, r)) != 0;
        a.strutture.insert(Testo(s.Valore(sSTRUTT, r)), e);
    }
    for (auto it = a.strutture.constBegin(); it != a.strutture.constEnd(); ++it)
        if (it->tipo.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0) a.esterne.push_back(it.key());
    const TabellaRecord f = LoadRec(
        conSchermi ? QStringLiteral("SELECT 'F' || Fin AS STRUTT, Descrizione, Tp, U_W_senzaPT, U_G, Tout, ChkEsiste, "
                                    "ore_schermi, R_schermi FROM Finestre")
                   : QStringLiteral("SELECT 'F' || Fin AS STRUTT, Descrizione, Tp, U_W_senzaPT, U_G, Tout, ChkEsiste "
                                    "FROM Finestre"),
        lavoro);
    const int fTp = f.Colonna(QStringLiteral("Tp"));
    const int fDescrizione = f.Colonna(QStringLiteral("Descrizione"));
    const int fU_W_senzaPT = f.Colonna(QStringLiteral("U_W_senzaPT"));
    const int fTout = f.Colonna(QStringLiteral("Tout"));
    const int fChkEsiste = f.Colonna(QStringLiteral("ChkEsiste"));
    const int fU_G = f.Colonna(QStringLiteral("U_G"));
    const int fore_schermi = f.Colonna(QStringLiteral("ore_schermi"));
    const int fR_schermi = f.Colonna(QStringLiteral("R_schermi"));
    const int fSTRUTT = f.Colonna(QStringLiteral("STRUTT"));
    for (int r = 0; r < f.Righe(); ++r) {
        Elemento e;
        e.trovato = true;
        e.tipo = Testo(f.Valore(fTp, r));
        e.descr = Testo(f.Valore(fDescrizione, r));
        e.u = Numero(f.Valore(fU_W_senzaPT, r));
        e.tout = NumeroOZero(f.Valore(fTout, r));
        e.pond = 1.0;
        e.chkEsiste = static_cast<int>(NumeroOZero(f.Valore(fChkEsiste, r)));
        e.ug = NumeroOZero(f.Valore(fU_G, r));
        e.oreSchermi = NumeroOZero(f.Valore(fore_schermi, r));
        e.rSchermi = NumeroOZero(f.Valore(fR_schermi, r));
        a.finestre.insert(Testo(f.Valore(fSTRUTT, r)).toUpper(), e);
    }
    const TabellaRecord m = LoadRec(QStringLiteral("SELECT Win, Moduli.Fin AS Fin, H_T, L_T, Muro, H_Muro, Cass, H_cass, "
                                                   "P_cass FROM Moduli LEFT JOIN Finestre ON Moduli.Fin=Finestre.Fin"),
                                    lavoro);
    const int mH_T = m.Colonna(QStringLiteral("H_T"));
    const int mH_Muro = m.Colonna(QStringLiteral("H_Muro"));
    const int mH_cass = m.Colonna(QStringLiteral("H_cass"));
    const int mP_cass = m.Colonna(QStringLiteral("P_cass"));
    const int mWin = m.Colonna(QStringLiteral("Win"));
    for (int r = 0; r < m.Righe(); ++r) {
        Modulo d;
        d.trovato = true;
        const auto codice = [&](const char* campo) {
            const QVariant v = m.Valore(QString::fromLatin1(campo), r);
            return Nullo(v) ? QStringLiteral("0") : QString::number(v.toLongLong());
        };
        d.finestra = QStringLiteral("F") + codice("Fin");
        d.hFinestra = NumeroOZero(m.Valore(mH_T, r)) / 100.0;
        d.muro = QStringLiteral("M") + codice("Muro");
        d.hMuro = NumeroOZero(m.Valore(mH_Muro, r));
        d.cassonetto = QStringLiteral("M") + codice("Cass");
        d.hCassonetto = NumeroOZero(m.Valore(mH_cass, r));
        d.pCassonetto = NumeroOZero(m.Valore(mP_cass, r));
        a.moduli.insert(static_cast<long>(m.Valore(mWin, r).toLongLong()), d);
    }
    return a;
}

// The reading a routine uses: the one it was handed when it is of this database, else one of
// its own (in `propria`) for this call.
LetturaArchivioComponenti& LetturaPer(LetturaArchivioComponenti* archivio, db::Database& lavoro,
                                      std::optional<LetturaArchivioComponenti>& propria) {
    if (archivio && &archivio->Lavoro() == &lavoro) return *archivio;
    return propria.emplace(lavoro);
}

// One code of the accumulation: area, heat loss and the element's own data.
struct Somma {
    double sup = 0;
    double wsuk = 0;
    bool perditaNota = true;  // every U that went into wsuk was known
    Elemento e;
};

// A row of the mass table: mass 0 is not judged (no check, or used only facing north); an
// empty mass or YIE is a checked structure whose value is not known.
struct Massa {
    QString tipo, descr;
    std::optional<double> massa = 0.0, yie = 0.0;
};

// The walk over the elevation rows.
class Percorso {
public:
    Percorso(const Archivio& a, int norma, int opzioni, ComponentiInvolucro& out)
        : m_a(a), m_norma(norma), m_opzioni(opzioni), m_out(out) {}

    std::map<QString, Somma> somme;
    std::map<QString, Massa> massa;
    std::map<QString, std::pair<QString, QString>> strutture;

    void Riga(const QString& tipoElemento, long idElemento, double a0, double largh, const QVariant& ptUccr,
              const QString& orientamento) {
        const QString tipo = tipoElemento.trimmed().toUpper();
        const QString codice = tipo + QString::number(idElemento);
        double a = tipo == QLatin1String("Z") ? largh * a0 : a0;
        double nuovaDeduzione = 0;
        if (a < 0) {
            a = -a;
            nuovaDeduzione = m_deduzione + a;
        } else {
            a -= m_deduzione;
        }
        const bool incassato = a0 < 0;
        if (tipo == QLatin1String("F")) {
            const Elemento& e = Finestra(codice);
            Aggiungi(codice, a, 0, true, e);
        } else if (tipo == QLatin1String("Z")) {
            if (incassato && !(m_opzioni & CompPontiSenzaPerdita)) {
                const std::optional<double> psi = Numero(ptUccr);
                if (!psi) Avviso(QStringLiteral("Ponte termico %1 senza trasmittanza lineica: perdita non nota.").arg(codice));
                m_noto = m_noto && psi.has_value();
                m_ph += psi.value_or(0) * std::abs(a0);
                m_pa += a;
            }
        } else if (tipo == QLatin1String("W")) {
            Modulo(idElemento, codice, a, incassato, orientamento);
        } else {
            const Elemento& e = Struttura(codice);
            const bool nord = OrientNord(orientamento);
            if (!(tipo == QLatin1String("M") && nord && (m_opzioni & CompMassaSenzaNord)))
                AggiornaMassa(codice, e, nord ? std::optional<double>(0.0) : e.massa);
            strutture.try_emplace(codice, e.tipo, e.descr);
            if (m_norma == 3 && e.porta) {
                Aggiungi(codice.toLower(), a, 0, true, e);
            } else if (incassato) {
                m_noto = m_noto && e.u.has_value();
                m_ph += e.u.value_or(0) * a;
                m_pa += a;
            } else {
                Aggiungi(codice, m_pa + a, m_ph + e.u.value_or(0) * a, m_noto && e.u.has_value(), e);
            }
        }
        if (!incassato) {
            m_ph = 0;
            m_pa = 0;
            m_noto = true;
        }
        m_deduzione = nuovaDeduzione;
    }

private:
    const Elemento& Struttura(const QString& codice) {
        const auto it = m_a.strutture.constFind(codice);
        if (it != m_a.strutture.constEnd()) return *it;
        return Mancante(codice, QStringLiteral("Struttura %1 non trovata: componente non verificabile."));
    }
    const Elemento& Finestra(const QString& codice) {
        const auto it = m_a.finestre.constFind(codice.toUpper());
        if (it != m_a.finestre.constEnd()) return *it;
        return Mancante(codice, QStringLiteral("Finestra %1 non trovata: componente non verificabile."));
    }
    // An element the elevations name but the job does not hold: listed as new, with no U.
    const Elemento& Mancante(const QString& codice, const QString& testo) {
        auto it = m_mancanti.find(codice);
        if (it == m_mancanti.end()) {
            Avviso(testo.arg(codice));
            Elemento e;
            e.chkEsiste = 0;
            e.pond = 1.0;
            it = m_mancanti.emplace(codice, e).first;
        }
        return it->second;
    }

    void Avviso(const QString& testo) {
        m_out.completo = false;
        if (!m_out.avvisi.contains(testo)) m_out.avvisi.append(testo);
    }

    void Aggiungi(const QString& codice, double area, double perdita, bool nota, const Elemento& e) {
        auto [it, nuovo] = somme.try_emplace(codice);
        if (nuovo) it->second.e = e;
        it->second.sup += area;
        it->second.wsuk += perdita;
        it->second.perditaNota = it->second.perditaNota && nota && e.trovato;
    }

    void AggiornaMassa(const QString& codice, const Elemento& e, std::optional<double> m) {
        auto [it, nuovo] = massa.try_emplace(codice);
        if (nuovo) {
            it->second.tipo = e.tipo;
            it->second.descr = e.descr;
        }
        Massa& riga = it->second;
        if (m && *m > 0) {
            riga.massa = m;
            riga.yie = e.yie;
        } else if (!m && riga.massa && !(*riga.massa > 0)) {
            // Checked, but its mass is not known: judged, and not verifiable without it.
            riga.massa.reset();
            riga.yie = e.yie;
        }
    }

    void Modulo(long id, const QString& codice, double a, bool incassato, const QString& orientamento) {
        const auto it = m_a.moduli.constFind(id);
        if (it == m_a.moduli.constEnd()) {
            Avviso(QStringLiteral("Modulo %1 non trovato: componente non verificabile.").arg(codice));
            return;
        }
        const bv::Modulo& d = *it;
        const double altezza = d.hFinestra + d.hMuro + d.hCassonetto;
        if (!(altezza > 0)) {
            Avviso(QStringLiteral("Modulo %1 di altezza nulla: componente non verificabile.").arg(codice));
            return;
        }
        const double l = a / altezza;
        Aggiungi(d.finestra, d.hFinestra * l, 0, true, Finestra(d.finestra));
        const bool nord = OrientNord(orientamento);
        const auto parte = [&](const QString& c, double area, bool conPerdita) {
            const Elemento& e = Struttura(c);
            if (!((m_opzioni & CompMassaSenzaNord) && nord)) AggiornaMassa(c, e, nord ? std::optional<double>(0.0) : e.massa);
            strutture.try_emplace(c, e.tipo, e.descr);
            if (!conPerdita) return;
            if (incassato) {
                m_noto = m_noto && e.u.has_value();
                m_ph += e.u.value_or(0) * area;
                m_pa += area;
            } else {
                Aggiungi(c, area, e.u.value_or(0) * area, e.u.has_value(), e);
            }
        };
        if (d.hMuro > 0) parte(d.muro, d.hMuro * l, true);
        if (d.hCassonetto + d.pCassonetto > 0)
            parte(d.cassonetto, (d.hCassonetto + d.pCassonetto) * l, !(m_opzioni & CompCassonettiEsclusi));
    }

    const Archivio& m_a;
    int m_norma;
    int m_opzioni;
    ComponentiInvolucro& m_out;
    std::map<QString, Elemento> m_mancanti;
    double m_deduzione = 0, m_pa = 0, m_ph = 0;
    bool m_noto = true;
};

db::Istruzione SqlProspetti(long idZona) {
    if (idZona == 0)
        return db::Istruzione(QStringLiteral(
            "SELECT TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, Prospetti.Largh AS Largh, Ponti_T.U_C AS PtUccr, ORIENTAMENTO "
            "FROM Prospetti LEFT JOIN Ponti_T ON Prospetti.TIPO_ELEMENTO='Z' AND Ponti_T.P_T=Prospetti.ID_ELEMENTO "
            "ORDER BY ID_PROSPETTO, PROGR"));
    return db::Istruzione(
        QStringLiteral("SELECT TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, Prospetti_Locali.Largh AS Largh, "
                       "Ponti_T.U_C AS PtUccr, ORIENTAMENTO "
                       "FROM (Locali_Gen INNER JOIN Prospetti_Locali ON Locali_Gen.ID_LOCALE=Prospetti_Locali.ID_LOCALE) "
                       "LEFT JOIN Ponti_T ON Prospetti_Locali.TIPO_ELEMENTO='Z' AND Ponti_T.P_T=Prospetti_Locali.ID_ELEMENTO "
                       "WHERE Locali_Gen.ID_ZONA=? ORDER BY Prospetti_Locali.ID_LOCALE, Prospetti_Locali.PROGR"),
        {Id(idZona)});
}

// Walks the elevations of the zone; false when there is no row to walk.
bool Percorri(long idZona, Percorso& p, ComponentiInvolucro& out, db::Database& lavoro) {
    db::Recordset rs;
    if (db::ApriRecordset(rs, SqlProspetti(idZona), lavoro, db::dbOpenForwardOnly) != db::RecordsetConRiga) {
        out.completo = false;
        out.avvisi.append(rs.Stato() == db::StatoFallito
                              ? QStringLiteral("Elementi disperdenti non leggibili: %1").arg(rs.Errore())
                              : QStringLiteral("Nessun elemento disperdente nei prospetti: verifiche non eseguibili."));
        db::ChiudiOggetto(rs);
        return false;
    }
    out.conElementi = true;
    while (!rs.Eof()) {
        p.Riga(Testo(rs.Valore(0)), static_cast<long>(rs.Valore(1).toLongLong()), NumeroOZero(rs.Valore(2)),
               NumeroOZero(rs.Valore(3)), rs.Valore(4), Testo(rs.Valore(5)));
        rs.MoveNext();
    }
    db::ChiudiOggetto(rs);
    return true;
}

QVariant Valore(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

TabellaRecord TabellaMassa(const std::map<QString, Massa>& massa) {
    TabellaRecord t(QStringList{QStringLiteral("Codice"), QStringLiteral("Tipo"), QStringLiteral("Descr"),
                                QStringLiteral("Massa"), QStringLiteral("YIE")});
    for (const auto& [codice, m] : massa) t.AggiungiRiga({codice, m.tipo, m.descr, Valore(m.massa), Valore(m.yie)});
    return t;
}

TabellaRecord TabellaStrutture(const std::map<QString, std::pair<QString, QString>>& strutture) {
    TabellaRecord t(QStringList{QStringLiteral("Codice"), QStringLiteral("Tipo"), QStringLiteral("Descr")});
    for (const auto& [codice, s] : strutture) t.AggiungiRiga({codice, s.first, s.second});
    return t;
}

QStringList CampiOpache() {
    return {QStringLiteral("Codice"), QStringLiteral("Tipo"),  QStringLiteral("Descr"), QStringLiteral("Sup"),
            QStringLiteral("Trasm"),  QStringLiteral("TrAmm"), QStringLiteral("TrStr"), QStringLiteral("Verificabile")};
}

QStringList CampiTrasparenti() {
    return {QStringLiteral("Codice"), QStringLiteral("Tipo"),   QStringLiteral("Descr"), QStringLiteral("Sup"),
            QStringLiteral("TrasmI"), QStringLiteral("TrAmmI"), QStringLiteral("TrasmV"), QStringLiteral("TrAmmV"),
            QStringLiteral("H_sch"),  QStringLiteral("R_sch"),  QStringLiteral("Verificabile")};
}

} // namespace

LetturaArchivioComponenti::LetturaArchivioComponenti(db::Database& lavoro) : m_lavoro(lavoro) {}

LetturaArchivioComponenti::~LetturaArchivioComponenti() = default;

const LetturaArchivioComponenti::Archivio& LetturaArchivioComponenti::Leggi(bool conSchermi) {
    std::unique_ptr<const Archivio>& a = conSchermi ? m_conSchermi : m_senzaSchermi;
    if (!a) a = std::make_unique<const Archivio>(LeggiArchivioDaDb(m_lavoro, conSchermi));
    return *a;
}

double LimiteDecimale(float limite) { return SingoloADecimale(limite); }

std::optional<double> LimiteDecimale(std::optional<float> limite) {
    if (!limite) return std::nullopt;
    return LimiteDecimale(*limite);
}

double ColonnaLimite(std::optional<float> limite) { return limite ? LimiteDecimale(*limite) : 0.0; }

bool OrientNord(const QString& orientamento) {
    const QStringView o = QStringView(orientamento).trimmed();
    if (o.isEmpty()) return false;
    // An orientation without a '/' is one of the three or none (compared as written).
    if (!o.contains(QLatin1Char('/'))) return o == u"N" || o == u"NO" || o == u"NE";
    return QStringLiteral("/N/NO/NE/").contains(QLatin1Char('/') + o.toString() + QLatin1Char('/'));
}

ComponentiInvolucro DL192Componenti(long idZona, const QString& zonaClimatica, const QString& /*categoria*/, int norma,
                                    int stadioLimiti, db::Database& lavoro, int opzioni,
                                    LetturaArchivioComponenti* archivio) {
    ComponentiInvolucro out;
    out.opache = TabellaRecord(CampiOpache());
    out.trasparenti = TabellaRecord(CampiTrasparenti());
    out.massa = TabellaMassa({});
    out.strutture = TabellaStrutture({});

    std::optional<LetturaArchivioComponenti> propria;
    const Archivio& letto = LetturaPer(archivio, lavoro, propria).Leggi(true);
    // The distribution factor of a zone; the building's components are not weighted.
    // (A factor not above 0, or none, is 0 here: no zone's component is weighted with it.)
    double fattore = 1.0;
    if (idZona != 0)
        fattore = Numero(db::LeggiValore(lavoro, QStringLiteral("SELECT FATT_RIPROP_QD FROM Dati_Edificio"))).value_or(0.0);
    Percorso p(letto, norma, opzioni, out);
    if (!Percorri(idZona, p, out, lavoro)) return out;

    const int stadioFinestre = (norma == 2 || norma == 3) ? stadioLimiti : 0;
    // Structures toward a boundary the elevations do not hold count once, with area 1.
    for (const QString& codice : letto.esterne) {
        const auto trovato = letto.strutture.constFind(codice);
        if (trovato == letto.strutture.cend()) continue;
        const Elemento& e = *trovato;
        auto [s, nuovo] = p.somme.try_emplace(codice);
        if (nuovo) s->second.e = e;
        s->second.sup += 1;
        s->second.wsuk += e.u.value_or(0);
        s->second.perditaNota = s->second.perditaNota && e.u.has_value();
        auto [m, nuovaMassa] = p.massa.try_emplace(codice);
        if (nuovaMassa) m->second = Massa{e.tipo, e.descr, e.massa, e.yie};
        p.strutture.try_emplace(codice, e.tipo, e.descr);
    }
    out.massa = TabellaMassa(p.massa);
    out.strutture = TabellaStrutture(p.strutture);

    bool fattoreMancante = false;
    bool zonaMancante = false;
    for (const auto& [codice, s] : p.somme) {
        const QChar iniziale = codice.isEmpty() ? QChar() : codice.at(0);
        const Elemento& e = s.e;
        if (iniziale == QLatin1Char('M') || iniziale == QLatin1Char('P') || iniziale == QLatin1Char('S')) {
            if (!((opzioni & CompTutti) || e.chkEsiste == 0) || !(s.sup > 0)) continue;
            const metodo::LimiteUNoto limiteNoto = metodo::LimiteUOpacheNoto(zonaClimatica, QString(iniziale), e.tipo, norma, stadioLimiti);
            if (!limiteNoto.determinabile && e.trovato) zonaMancante = true;
            std::optional<double> limite;
            if (limiteNoto.determinabile) limite.emplace(ColonnaLimite(limiteNoto.limite));
            std::optional<double> trasm;
            if (s.perditaNota) trasm = s.wsuk / s.sup;
            if (trasm && idZona != 0) {
                if (!e.pond) {
                    out.avvisi.append(QStringLiteral("Struttura %1 senza fattore di ponderazione: componente non verificabile.")
                                          .arg(codice));
                    trasm.reset();
                } else {
                    *trasm *= *e.pond;
                    if (e.tipo.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0) {
                        if (fattore > 0) *trasm *= fattore;
                        else {
                            fattoreMancante = true;
                            trasm.reset();
                        }
                    }
                }
            }
            // An element the job does not hold has no known boundary, hence no known limit.
            out.opache.AggiungiRiga({codice, e.tipo, e.descr, s.sup, Valore(trasm), e.trovato ? Valore(limite) : QVariant(),
                                     Valore(e.u), trasm.has_value() && limite.has_value()});
            if (!trasm || !limite) out.completo = false;
        } else if (iniziale == QLatin1Char('F') || iniziale == QLatin1Char('m')) {
            const auto decimale = [](const metodo::LimiteUNoto& l) {
                return l.determinabile ? std::optional<double>(ColonnaLimite(l.limite)) : std::nullopt;
            };
            std::optional<double> limite = decimale(metodo::LimiteUFinestreNoto(zonaClimatica, e.tipo, stadioFinestre));
            if ((opzioni & CompFinestreDivisori) && iniziale == QLatin1Char('F') &&
                e.tipo.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
                limite = 2.8;
            // A new component whose limit is not known is listed: it cannot be left out as
            // having none.
            if (e.trovato &&
                !((opzioni & CompTutti) ||
                  (e.chkEsiste == 0 && (!limite || *limite > 0 || (opzioni & CompNuoviSenzaLimite)))))
                continue;
            if (!limite && e.trovato) zonaMancante = true;
            const bool finestra = iniziale == QLatin1Char('F');
            const double ug = finestra ? e.ug : 0;
            const std::optional<double> limiteVetro =
                ug == 0 ? std::optional<double>(0.0) : decimale(metodo::LimiteUVetriNoto(zonaClimatica, e.tipo, stadioFinestre));
            if (!limiteVetro) zonaMancante = true;
            const bool nota = e.u.has_value() && e.trovato;
            out.trasparenti.AggiungiRiga({codice.toUpper(), e.tipo, e.descr, s.sup, Valore(nota ? e.u : std::nullopt),
                                          e.trovato ? Valore(limite) : QVariant(), ug, Valore(limiteVetro),
                                          finestra ? e.oreSchermi : 0.0, finestra ? e.rSchermi : 0.0,
                                          nota && limite.has_value() && limiteVetro.has_value()});
            if (!nota || !limite || !limiteVetro) out.completo = false;
        }
    }
    if (zonaMancante)
        out.avvisi.append(QStringLiteral("Zona climatica del comune non indicata (\"%1\"): limiti di trasmittanza non "
                                         "disponibili, componenti non verificabili.")
                              .arg(zonaClimatica.trimmed()));
    if (fattoreMancante)
        out.avvisi.append(QStringLiteral("Fattore di ripartizione delle dispersioni (FATT_RIPROP_QD) mancante: "
                                         "trasmittanze della zona non verificabili."));
    return out;
}

ComponentiInvolucro ElencoCompZona(long idZona, db::Database& lavoro, LetturaArchivioComponenti* archivio) {
    ComponentiInvolucro out;
    out.massa = TabellaMassa({});
    out.strutture = TabellaStrutture({});
    out.trasparenti = TabellaRecord(CampiTrasparenti());
    std::optional<LetturaArchivioComponenti> propria;
    const Archivio& letto = LetturaPer(archivio, lavoro, propria).Leggi(false);
    Percorso p(letto, 2, 0, out);
    if (Percorri(idZona, p, out, lavoro)) {
        out.massa = TabellaMassa(p.massa);
        out.strutture = TabellaStrutture(p.strutture);
        for (const auto& [codice, s] : p.somme) {
            if (!codice.startsWith(QLatin1Char('F')) && !codice.startsWith(QLatin1Char('m'))) continue;
            const bool nota = s.e.u.has_value() && s.e.trovato;
            out.trasparenti.AggiungiRiga({codice.toUpper(), s.e.tipo, s.e.descr, s.sup, Valore(nota ? s.e.u : std::nullopt),
                                          QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), nota});
        }
    }
    out.opache = out.massa;
    return out;
}

SuperficieTrasparente VerFinestreDefault(long idZona, db::Database& lavoro) {
    SuperficieTrasparente out;
    // Per window type: default surface and glazed area of its frame. A type whose default surface
    // was never written (a job whose windows were saved before it was) has it from its height
    // and width, as the windows editor writes it.
    struct Tipo { std::optional<double> sDef; std::optional<double> ag; };
    std::map<long, Tipo> tipi;
    const TabellaRecord t = LoadRec(QStringLiteral("SELECT Finestre.Fin, MIN(S_Def), MIN(Telai.Ag), MIN(H_T), MIN(L_T) FROM Finestre "
                                                   "INNER JOIN Telai ON Finestre.Fin=Telai.Fin GROUP BY Finestre.Fin"),
                                    lavoro);
    for (int r = 0; r < t.Righe(); ++r) {
        std::optional<double> sDef = Numero(t.Valore(1, r));
        if (!sDef || !(*sDef > 0)) sDef = SuperficieFinestra(Numero(t.Valore(3, r)), Numero(t.Valore(4, r)));
        tipi[static_cast<long>(t.Valore(0, r).toLongLong())] = Tipo{sDef, Numero(t.Valore(2, r))};
    }
    // Per module: its area and the glazed area of its window type (missing when the frame has
    // none: never an area of 0).
    struct Mod { double area = 0; std::optional<double> ag; };
    std::map<long, Mod> moduli;
    const TabellaRecord m = LoadRec(QStringLiteral("SELECT Win, (H_T/100.0 + IFNULL(H_Muro, 0) + IFNULL(H_cass, 0)) * L_T/100.0, "
                                                   "Moduli.Fin FROM Moduli INNER JOIN Finestre ON Moduli.Fin=Finestre.Fin"),
                                    lavoro);
    for (int r = 0; r < m.Righe(); ++r) {
        const auto tipo = tipi.find(static_cast<long>(m.Valore(2, r).toLongLong()));
        moduli[static_cast<long>(m.Valore(0, r).toLongLong())] =
            Mod{NumeroOZero(m.Valore(1, r)), tipo == tipi.end() ? std::nullopt : tipo->second.ag};
    }
    const auto aree = [&](const char* tipo) {
        db::Istruzione sql = idZona == 0
            ? db::Istruzione(QStringLiteral("SELECT ID_ELEMENTO, SUM(ABS(SUPERF_CALC)) FROM Prospetti "
                                            "WHERE TIPO_ELEMENTO=? GROUP BY ID_ELEMENTO"),
                             {QString::fromLatin1(tipo)})
            : db::Istruzione(QStringLiteral("SELECT ID_ELEMENTO, SUM(ABS(SUPERF_CALC)) FROM Prospetti_Locali "
                                            "INNER JOIN Locali_Gen ON Prospetti_Locali.ID_LOCALE=Locali_Gen.ID_LOCALE "
                                            "WHERE Locali_Gen.ID_ZONA=? AND TIPO_ELEMENTO=? GROUP BY ID_ELEMENTO"),
                             {Id(idZona), QString::fromLatin1(tipo)});
        return LoadRec(sql, lavoro);
    };
    const TabellaRecord w = aree("W");
    for (int r = 0; r < w.Righe(); ++r) {
        const long id = static_cast<long>(w.Valore(0, r).toLongLong());
        const auto it = moduli.find(id);
        if (it == moduli.end() || !(it->second.area > 0)) {
            out.avvisi.append(QStringLiteral("Attenzione! Modulo W%1 senza superficie").arg(id));
            continue;
        }
        if (!it->second.ag) {
            out.avvisi.append(QStringLiteral("Attenzione! Modulo W%1 senza superficie vetrata del telaio").arg(id));
            continue;
        }
        out.superficie += *it->second.ag * NumeroOZero(w.Valore(1, r)) / it->second.area;
    }
    const TabellaRecord f = aree("F");
    for (int r = 0; r < f.Righe(); ++r) {
        const long id = static_cast<long>(f.Valore(0, r).toLongLong());
        const auto it = tipi.find(id);
        if (it == tipi.end() || !it->second.sDef || !(*it->second.sDef > 0)) {
            out.avvisi.append(QStringLiteral("Attenzione! Finestra F%1 senza superficie di default").arg(id));
            continue;
        }
        if (!it->second.ag) {
            out.avvisi.append(QStringLiteral("Attenzione! Finestra F%1 senza superficie vetrata del telaio").arg(id));
            continue;
        }
        out.superficie += *it->second.ag * NumeroOZero(f.Valore(1, r)) / *it->second.sDef;
    }
    return out;
}

namespace {

// The job's structures and the row of each code.
struct StruttureVTI {
    TabellaRecord tabella;
    QHash<QString, int> riga;
};

// Read once while the rows of the job are kept in memory (an export of every zone), so that
// each zone looks up only its own structures.
std::shared_ptr<const StruttureVTI> LeggiStruttureVTI(db::Database& lavoro) {
    static const QByteArray nome = QByteArrayLiteral("verifiche: strutture del lavoro per codice");
    if (auto tenute = db::Conservato<StruttureVTI>(lavoro, nome)) return tenute;
    auto out = std::make_shared<StruttureVTI>();
    db::EsitoLettura esito;
    out->tabella = LoadRec(QStringLiteral("SELECT TipoStr || NumStr AS Codice, Descr, ChkVTI, MotivoVTI, ChkMassa, "
                                          "MassaNoInt, MassaAreica FROM StrOpache"),
                           lavoro, &esito);
    for (int r = 0; r < out->tabella.Righe(); ++r) out->riga.insert(Testo(out->tabella.Valore(0, r)), r);
    if (esito.stato != db::LetturaFallita) db::Conserva<StruttureVTI>(lavoro, nome, out);
    return out;
}

FlagStrutture FlagVTI(const TabellaRecord& componenti, db::Database& lavoro, std::optional<double> soglia,
                      bool senzaIntonaci) {
    FlagStrutture out;
    if (componenti.Righe() == 0) {
        out.avvisi.append(QStringLiteral("Nessuna struttura da verificare: verifiche igrometrica e di massa non eseguibili."));
        return out;
    }
    const std::shared_ptr<const StruttureVTI> strutture = LeggiStruttureVTI(lavoro);
    const TabellaRecord& s = strutture->tabella;
    const QHash<QString, int>& riga = strutture->riga;
    if (!s.Esiste()) {
        out.avvisi.append(QStringLiteral("Strutture opache non leggibili: verifiche igrometrica e di massa non eseguibili."));
        return out;
    }
    bool igro = true, massa = true, igroMancante = false, massaMancante = false;
    // A verdict stored is read as the job's climate now lets it stand.
    const bool clima = ClimaVtiLavoroImpostato(lavoro);
    std::set<QString> visti;
    for (int i = 0; i < componenti.Righe(); ++i) {
        const QString codice = Testo(componenti.Valore(QStringLiteral("Codice"), i));
        if (!visti.insert(codice).second) continue;
        const auto it = riga.constFind(codice);
        if (it == riga.constEnd()) {
            igroMancante = massaMancante = true;
            out.avvisi.append(QStringLiteral("Struttura %1 non trovata: verifiche igrometrica e di massa non eseguibili.")
                                  .arg(codice));
            continue;
        }
        const VerdettoVti vti = VerdettoVtiNelLavoro(
            LeggiVerdettoVti(s.Valore(QStringLiteral("ChkVTI"), *it), s.Valore(QStringLiteral("MotivoVTI"), *it)), clima);
        const StatoMassa statoMassa = LeggiStatoMassa(s.Valore(QStringLiteral("ChkMassa"), *it));
        const QString descr = Testo(s.Valore(QStringLiteral("Descr"), *it));
        if (vti.Stato == StatoVti::NonVerificabile) {
            igroMancante = true;
            out.avvisi.append(QStringLiteral("Struttura %1 (%2): verifica termoigrometrica non verificabile (%3).")
                                  .arg(codice, descr, vti.Motivo));
        } else if (vti.Stato == StatoVti::Negativa) {
            igro = false;
        }
        if (!soglia) {
            if (statoMassa == StatoMassa::NonCalcolata) {
                massaMancante = true;
                out.avvisi.append(QStringLiteral("Struttura %1 (%2): massa superficiale mancante, verifica di massa non "
                                                 "calcolata.")
                                      .arg(codice, descr));
            } else if (statoMassa == StatoMassa::Negativa) {
                massa = false;
            }
        } else if (statoMassa != StatoMassa::NonRichiesta) {
            const std::optional<double> m =
                Numero(s.Valore(senzaIntonaci ? QStringLiteral("MassaNoInt") : QStringLiteral("MassaAreica"), *it));
            if (!m) massaMancante = true;
            else if (!(*m > *soglia)) massa = false;
        }
    }
    // A failure found is a failure; otherwise a value not known leaves the flag unknown.
    out.igrometrica = (!igro || !igroMancante) ? std::optional<bool>(igro) : std::nullopt;
    out.massa = (!massa || !massaMancante) ? std::optional<bool>(massa) : std::nullopt;
    return out;
}

} // namespace

FlagStrutture DL192VerVTI(const TabellaRecord& componenti, db::Database& lavoro) {
    return FlagVTI(componenti, lavoro, std::nullopt, false);
}

FlagStrutture NL_VerVTI(const TabellaRecord& componenti, db::Database& lavoro, double sogliaMassa, bool senzaIntonaci) {
    return FlagVTI(componenti, lavoro, sogliaMassa, senzaIntonaci);
}

} // namespace bv
