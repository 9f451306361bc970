#include "calc/DatiLocali.h"

#include "calc/ElementiLocali.h"
#include "calc/ErroreLavoro.h"
#include "calc/ProspettiVolumi.h"
#include "calc/ScritturaZoneLocali.h"
#include "calc/TotaliLocali.h"
#include "calc/bilancio/Bilancio.h"
#include "calc/bilancio/RigheZoneLocali.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace bv::calc {

using db::Istruzione;

DatiLocale LocaleConDefault(db::Database& lavoro) {
    DatiLocale l;
    l.altezza = db::NumeroNoto(db::LeggiValore(lavoro, QStringLiteral("SELECT ALTEZZA FROM Locali_Default")));
    if (l.altezza && *l.altezza <= 0) l.altezza.reset();
    l.ricambi = db::NumeroNoto(db::LeggiValore(lavoro, QStringLiteral("SELECT RICAMBI_INV_C FROM Locali_Default")));
    return l;
}

std::vector<DatiLocale> LeggiLocali(db::Database& lavoro, qlonglong idZona, QString* errore) {
    std::vector<DatiLocale> locali;
    std::unordered_map<long, size_t> indice;
    const long zona = static_cast<long>(idZona);
    QString e = bilancio::LeggiRigheLocali(lavoro, zona, [&](bilancio::RigaLocale&& r) {
        DatiLocale l;
        l.id = r.id;
        if (r.progr) l.progr = db::InteroNoto(QVariant(*r.progr));
        l.descrizione = r.descrizione;
        l.altezza = r.altezza;
        l.superficie = r.superficie;
        indice.try_emplace(r.id, locali.size());
        locali.push_back(std::move(l));
    });
    // A room's winter air changes are those of its first winter row.
    std::unordered_set<long> conRicambi;
    if (e.isEmpty())
        e = bilancio::LeggiRigheRicambi(lavoro, zona, [&](bilancio::RigaRicambi&& r) {
            const auto it = indice.find(r.idLocale);
            if (it != indice.end() && conRicambi.insert(r.idLocale).second) locali[it->second].ricambi = r.c;
        });
    if (e.isEmpty())
        e = bilancio::LeggiRigheElementi(lavoro, zona, [&](const bilancio::RigaElementoLetta& r) {
            const auto it = indice.find(r.Locale());
            if (it == indice.end()) return;
            ElementoVano v;
            v.tipo = r.TipoTesto();
            v.numero = r.Elemento();
            v.orientamento = r.OrientamentoTesto();
            v.valore = r.Superficie();
            v.ombra = r.Ombra();
            v.letto = v.valore;
            v.espressa = r.Espressa();
            v.equivalente = r.Equivalente();
            v.larghezza = r.Larghezza();
            locali[it->second].elementi.push_back(std::move(v));
        });
    if (errore) *errore = e;
    if (!e.isEmpty()) locali.clear();
    return locali;
}

namespace {

// The refusal of the recalculation for an element toward the outside air without orientation,
// asked of each part the recalculation would take: a structure, a window, or a window module's
// window, wall and shutter box (those of some height).
QString OrientamentoElemento(db::Database& lavoro, const ElementoVano& v, const QString& locale) {
    if (bilancio::LeggiOrientamento(v.orientamento) >= 0 || v.tipo.size() != 1) return {};
    const QString codice = v.tipo + QString::number(v.numero);
    const auto struttura = [&](QChar classe, const QVariant& numero) {
        const QString confine = db::TestoCampo(db::LeggiValore(
            lavoro, Istruzione(QStringLiteral("SELECT TipoTrasm FROM StrOpache WHERE TipoStr=? AND NumStr=?"), {QString(classe), numero})));
        return bilancio::RifiutoOrientamento(classe, confine, false, codice, locale);
    };
    const auto finestra = [&](const QVariant& numero) {
        const QString confine =
            db::TestoCampo(db::LeggiValore(lavoro, Istruzione(QStringLiteral("SELECT Tp FROM Finestre WHERE Fin=?"), {numero})));
        return bilancio::RifiutoOrientamento(QLatin1Char('F'), confine, false, codice, locale);
    };
    const QChar tipo = v.tipo[0];
    if (tipo == QLatin1Char('M') || tipo == QLatin1Char('S') || tipo == QLatin1Char('P')) return struttura(tipo, v.numero);
    if (tipo == QLatin1Char('F')) return finestra(v.numero);
    if (tipo != QLatin1Char('W')) return {};
    const QList<QVariantList> m = db::LeggiRighe(
        Istruzione(QStringLiteral("SELECT m.Fin, f.H_T, m.H_Muro, m.Muro, m.H_cass, m.P_cass, m.Cass FROM Moduli m "
                                  "LEFT JOIN Finestre f ON f.Fin=m.Fin WHERE m.Win=?"),
                   {v.numero}),
        lavoro, 1);
    if (m.isEmpty() || m[0].isEmpty()) return {};
    const auto numero = [&](int c) { return db::NumeroNoto(m[c][0]).value_or(0); };
    if (numero(1) > 0)
        if (QString r = finestra(m[0][0]); !r.isEmpty()) return r;
    if (numero(2) > 0)
        if (QString r = struttura(QLatin1Char('M'), m[3][0]); !r.isEmpty()) return r;
    if (numero(4) + numero(5) > 0) return struttura(QLatin1Char('M'), m[6][0]);
    return {};
}

// What the refusal of a missing orientation asks the user to choose, by the element's kind.
QString SceltaOrientamento(const QString& tipo) {
    if (tipo == QLatin1String("S") || tipo == QLatin1String("P"))
        return QStringLiteral("\r\nScegliere nella colonna \"Orientamento\" \"OR\" (orizzontale) per un soffitto, una copertura "
                              "(anche a falda inclinata) o un pavimento.");
    return QStringLiteral("\r\nScegliere nella colonna \"Orientamento\" l'esposizione verso cui l'elemento è rivolto (N, NE, E, SE, S, "
                          "SO, O, NO), oppure \"OR\" per un elemento orizzontale.");
}

} // namespace

QString ControllaLocali(db::Database& lavoro, const std::vector<DatiLocale>& locali) {
    for (const DatiLocale& l : locali) {
        const QString nome = QStringLiteral("Locale \"") + l.descrizione + QStringLiteral("\": ");
        if (l.descrizione.trimmed().isEmpty()) return QStringLiteral("Manca la descrizione di un locale.");
        if (l.altezza && *l.altezza <= 0) return nome + QStringLiteral("l'altezza deve essere maggiore di 0.");
        if (l.superficie && *l.superficie <= 0) return nome + QStringLiteral("la superficie deve essere maggiore di 0.");
        if (l.ricambi && *l.ricambi < 0) return nome + QStringLiteral("i ricambi d'aria non possono essere negativi.");
        for (size_t i = 0; i < l.elementi.size(); ++i) {
            const ElementoVano& v = l.elementi[i];
            const QString riga = nome + QStringLiteral("elemento ") + QString::number(static_cast<qlonglong>(i + 1)) + QStringLiteral(": ");
            if (!TipiElemento().contains(v.tipo)) return riga + QStringLiteral("tipo di elemento mancante.");
            bool trovato = false;
            for (const VoceElemento& e : ElementiDelTipo(lavoro, v.tipo)) trovato = trovato || e.numero == v.numero;
            if (!trovato) return riga + QStringLiteral("scegliere l'elemento (") + NomeTipoElemento(v.tipo).toLower() + QStringLiteral(").");
            if (!v.valore || *v.valore == 0)
                return riga + (v.tipo == QLatin1String("Z") ? QStringLiteral("lunghezza mancante.") : QStringLiteral("superficie mancante."));
            if (!Orientamenti().contains(v.orientamento)) return riga + QStringLiteral("orientamento non valido.");
            if (QString r = OrientamentoNonAmmesso(v.tipo, v.orientamento); !r.isEmpty()) return riga + r;
            if (QString r = OrientamentoElemento(lavoro, v, l.descrizione); !r.isEmpty()) return r + SceltaOrientamento(v.tipo);
        }
    }
    return {};
}

QString SalvaLocali(db::Database& lavoro, qlonglong idZona, std::vector<DatiLocale>& locali, const QList<qlonglong>& eliminati) {
    if (const QString e = ControllaLocali(lavoro, locali); !e.isEmpty()) return e;
    db::Transazione t(lavoro);
    if (!t.Attiva()) return QStringLiteral("Impossibile salvare i locali.\r\n") + ErroreLavoro(t.Errore());
    ScritturaZoneLocali s(lavoro);
    for (const qlonglong id : eliminati)
        if (!EliminaLocali(s, QStringLiteral("ID_LOCALE=? AND ID_ZONA=?"), {id, idZona}, QStringLiteral("Errore eliminazione locale.")))
            return s.Errore();
    const QVariant tempInv = db::LeggiValore(lavoro, Istruzione(QStringLiteral("SELECT TEMP_INT FROM Zone WHERE ID_ZONA=?"), {idZona}));
    const QVariant tempEst =
        db::LeggiValore(lavoro, Istruzione(QStringLiteral("SELECT Temp_Int_Est FROM Zone WHERE ID_ZONA=?"), {idZona}));
    int progr = 0;
    for (DatiLocale& l : locali) {
        const QString msg = QStringLiteral("Errore scrittura locale \"") + l.descrizione + QStringLiteral("\".");
        ++progr;
        if (l.id == 0 || l.progr) l.progr = progr;
        db::CostruttoreSql b;
        b.CampoSql(QStringLiteral("ID_ZONA"), idZona, db::vbLong, true);
        b.CampoSql(QStringLiteral("PROGR"), db::ValoreCampo(l.progr), db::vbInteger);
        b.CampoSql(QStringLiteral("DESCRIZIONE"), l.descrizione.trimmed(), db::vbString);
        b.CampoSql(QStringLiteral("ALTEZZA"), db::ValoreCampo(l.altezza), db::vbSingle);
        b.CampoSql(QStringLiteral("SUPERF_PIANTA_ESPR"), db::ValoreCampo(l.superficie), db::vbSingle);
        b.CampoSql(QStringLiteral("SUPERF_PIANTA_CALC"), db::ValoreCampo(l.superficie), db::vbSingle);
        if (l.id == 0) {
            if (!s.Esegui(b.SqlInserimento(lavoro, QStringLiteral("Locali_Gen")), msg, 1)) return s.Errore();
            l.id = static_cast<qlonglong>(db::LeggiNumero(lavoro, QStringLiteral("SELECT last_insert_rowid()")));
            b.CampoSql(QStringLiteral("ID_LOCALE"), l.id, db::vbLong, true);
            b.CampoSql(QStringLiteral("TEMP_INT"), tempInv, db::vbSingle);
            if (!s.Esegui(b.SqlInserimento(lavoro, QStringLiteral("Locali_Inv")), msg, 1)) return s.Errore();
            b.CampoSql(QStringLiteral("ID_LOCALE"), l.id, db::vbLong, true);
            b.CampoSql(QStringLiteral("TEMP_INT_BA"), tempEst, db::vbSingle);
            if (!s.Esegui(b.SqlInserimento(lavoro, QStringLiteral("Locali_Est")), msg, 1)) return s.Errore();
        } else if (!s.Esegui(b.SqlAggiornamento(lavoro, QStringLiteral("Locali_Gen")).Aggiungi(QStringLiteral(" WHERE ID_LOCALE=?"), {l.id}),
                             msg, 1)) {
            return s.Errore();
        }
        // A room written by the graphical input may lack its winter row.
        if (db::LeggiNumero(lavoro, Istruzione(QStringLiteral("SELECT COUNT(*) FROM Locali_Inv WHERE ID_LOCALE=?"), {l.id})) == 0 &&
            !s.Esegui(Istruzione(QStringLiteral("INSERT INTO Locali_Inv (ID_LOCALE, TEMP_INT) VALUES (?, ?)"), {l.id, tempInv}), msg, 1))
            return s.Errore();
        if (!s.Esegui(Istruzione(QStringLiteral("UPDATE Locali_Inv SET Ricambi_C=? WHERE ID_LOCALE=?"), {db::ValoreCampo(l.ricambi), l.id}),
                      msg, 1))
            return s.Errore();
        if (!s.Esegui(Istruzione(QStringLiteral("DELETE FROM Prospetti_Locali WHERE ID_LOCALE=?"), {l.id}), msg)) return s.Errore();
        int riga = 0;
        for (const ElementoVano& v : l.elementi) {
            const double valore = v.valore.value_or(0);
            const bool invariato = v.letto && v.valore && *v.letto == *v.valore;
            const QVariant espressa = invariato ? db::ValoreCampo(v.espressa) : QVariant(std::fabs(valore));
            const QVariant equivalente = invariato ? db::ValoreCampo(v.equivalente) : QVariant(valore);
            if (!s.Esegui(Istruzione(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO,"
                                                    " ORIENTAMENTO, SUPERF_ESPR, SUPERF_CALC, AREA_EQUIV, ID_OMBR, Largh)"
                                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                     {l.id, ++riga, v.tipo, v.numero, v.orientamento.isEmpty() ? QStringLiteral(" ") : v.orientamento,
                                      espressa, valore, equivalente, v.ombra, db::ValoreCampo(v.larghezza)}),
                          msg, 1))
                return s.Errore();
        }
    }
    if (!ScriviTotaliZona(lavoro, s, idZona, QStringLiteral("Errore scrittura dei totali della zona."))) return s.Errore();
    if (const QString e = RicostruisciProspettiVolumi(lavoro); !e.isEmpty()) return e;
    if (const QString e = t.Conferma(); !e.isEmpty()) return QStringLiteral("Impossibile salvare i locali.\r\n") + ErroreLavoro(e);
    return {};
}

} // namespace bv::calc
