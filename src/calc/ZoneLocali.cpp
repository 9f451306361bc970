/*
 * Reads and saves a job's zones and their rooms, each with its elements (walls, floors, ceilings,
 * windows, modules, bridges), and offers the choice lists and search used to edit them. Each save
 * validates first, opens a transaction, and writes every statement through ScritturaZoneLocali,
 * which keeps the first failure's message. It stops at that failure, and otherwise rewrites the
 * zone totals, rebuilds ProspettiVolumi and confirms. Read results are indexed column first, then
 * row. The UI-side flags on elements, letto and numeroLetto-style ids, tell the save which rows
 * are new or unchanged.
 */
#include "calc/ZoneLocali.h"

#include "calc/ProspettiVolumi.h"
#include "calc/bilancio/Bilancio.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "site/importa/CheckZona.h"

#include <QSet>

#include <cmath>

namespace bv::calc {

namespace {

using db::Istruzione;

// Runs one statement; false (with the message kept) when it fails.
class ScritturaZoneLocali {
public:
    explicit ScritturaZoneLocali(db::Database& lavoro) : m_db(lavoro) {}
    // The kept message is the caller's text, a CR LF, then the database's error. A later failure
    // replaces an earlier one.
    bool Esegui(const Istruzione& sql, const QString& messaggio, int righe = 0) {
        const QString e = db::EseguiComando(m_db, sql, righe);
        if (e.isEmpty()) return true;
        m_errore = messaggio + QStringLiteral("\r\n") + e;
        return false;
    }
    // Records a message for a failure that did not come from a statement.
    bool Fallita(const QString& messaggio) {
        m_errore = messaggio;
        return false;
    }
    // The executor CheckZona takes: true on failure.
    bool Passo(const PassoScrittura& p) { return !Esegui(p.Sql, p.Messaggio, p.Righe); }
    // Empty until a statement or Fallita has failed.
    const QString& Errore() const { return m_errore; }

private:
    // A reference, so the writer must not outlive the database it was given.
    db::Database& m_db;
    QString m_errore;
};

QString TestoNumeroZL(qlonglong n) { return QString::number(n); }

// Removes the rooms of the statement's ID_LOCALE list with their rows.
bool EliminaLocaliZL(ScritturaZoneLocali& s, const QString& dove, const QVariantList& valori, const QString& messaggio) {
    // The dependent tables are cleared first through a subquery on Locali_Gen, and Locali_Gen is
    // deleted last. The subquery finds the rooms only while their Locali_Gen rows still exist. The
    // sequence stops at the first failure.
    for (const char* tabella : {"Prospetti_Locali", "Locali_Inv", "Locali_Est"})
        if (!s.Esegui(Istruzione(QStringLiteral("DELETE FROM ") + QLatin1String(tabella) +
                                     QStringLiteral(" WHERE ID_LOCALE IN (SELECT ID_LOCALE FROM Locali_Gen WHERE ") + dove +
                                     QLatin1Char(')'),
                                 valori),
                      messaggio))
            return false;
    return s.Esegui(Istruzione(QStringLiteral("DELETE FROM Locali_Gen WHERE ") + dove, valori), messaggio);
}

// The mean net height: net volume over net floor area, known when both are and the area is
// above 0.
std::optional<double> AltezzaMediaZL(const std::optional<double>& volume, const std::optional<double>& superficie) {
    // For example, a volume of 60 over an area of 24 gives 2.5; a missing volume or area, or an
    // area of 0, gives no value.
    if (!volume || !superficie || *superficie <= 0) return std::nullopt;
    return *volume / *superficie;
}

// Writes the room totals of a zone into its row.
bool ScriviTotaliZL(db::Database& lavoro, ScritturaZoneLocali& s, qlonglong idZona, const QString& messaggio) {
    // It runs on the same database inside the caller's transaction, so the sums see the zone and
    // room rows just written.
    const TotaliLocali t = TotaliLocaliZona(lavoro, idZona);
    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("SUPERF_PIANTA_NETTA"), db::ValoreCampo(t.superficieNetta), db::vbSingle, true);
    b.CampoSql(QStringLiteral("VOLUME_NETTO"), db::ValoreCampo(t.volumeNetto), db::vbSingle);
    b.CampoSql(QStringLiteral("AltzMedia"), db::ValoreCampo(AltezzaMediaZL(t.volumeNetto, t.superficieNetta)), db::vbSingle);
    return s.Esegui(b.SqlAggiornamento(lavoro, QStringLiteral("Zone")).Aggiungi(QStringLiteral(" WHERE ID_ZONA=?"), {idZona}),
                    messaggio, 1);
}

} // namespace

// NR_ZONA missing reads as 0, which ControllaZone then refuses. The other numeric columns stay
// empty when null.
std::vector<DatiZona> LeggiZone(db::Database& lavoro, QString* errore) {
    db::EsitoLettura esito;
    const QList<QVariantList> r = db::LeggiRighe(
        Istruzione(QStringLiteral("SELECT ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, TEMP_INT, Temp_Int_Est, APPORTI,"
                                  " CapTareica, ETA_RECUPERATORE, Eta_Recup_Est, VOLUME_LORDO, SUP_EST_LORDA_PR"
                                  " FROM Zone ORDER BY NR_ZONA, ID_ZONA")),
        lavoro, 0, &esito);
    if (errore) *errore = esito.riuscita() ? QString() : esito.errore;
    std::vector<DatiZona> zone;
    if (r.isEmpty()) return zone;
    for (qsizetype i = 0; i < r[0].size(); ++i) {
        DatiZona z;
        z.id = r[0][i].toLongLong();
        z.numero = db::InteroNoto(r[1][i]).value_or(0);
        z.descrizione = db::TestoCampo(r[2][i]);
        z.categoria = db::TestoCampo(r[3][i]);
        z.tempInverno = db::NumeroNoto(r[4][i]);
        z.tempEstate = db::NumeroNoto(r[5][i]);
        z.apporti = db::NumeroNoto(r[6][i]);
        z.capacita = db::NumeroNoto(r[7][i]);
        z.recuperoInverno = db::NumeroNoto(r[8][i]);
        z.recuperoEstate = db::NumeroNoto(r[9][i]);
        z.volumeLordo = db::NumeroNoto(r[10][i]);
        z.superficieLorda = db::NumeroNoto(r[11][i]);
        zone.push_back(z);
    }
    return zone;
}

// id stays 0, which makes SalvaZone create the zone through CheckZona. Gains, heat recovery and
// the gross quantities are left empty.
DatiZona NuovaZona(db::Database& lavoro, int numero) {
    const ValoriZonaNuova v = ValoriNuovaZona(lavoro, numero);
    DatiZona z;
    z.numero = numero;
    z.descrizione = v.descrizione;
    z.categoria = v.categoria;
    z.tempInverno = v.tempInverno;
    z.tempEstate = v.tempEstate;
    // std::nearbyint uses the default rounding to nearest with ties to even: 165.4 gives 165 and
    // 2.5 gives 2.
    z.capacita = std::nearbyint(v.capacita); // stored as a whole number
    return z;
}

// Element rows whose boundary code, from the structure, the window or the module's window, is "N"
// after trimming are left out of the dispersing area. So are negative rows and bridges.
TotaliLocali TotaliLocaliZona(db::Database& lavoro, qlonglong idZona) {
    TotaliLocali t;
    const Istruzione dove(QStringLiteral("FROM Locali_Gen WHERE ID_ZONA=?"), {idZona});
    t.locali = ContaLocaliZona(lavoro, idZona);
    // Zero rooms give zero totals without running the sums.
    if (t.locali == 0) {
        t.superficieNetta = 0;
        t.volumeNetto = 0;
        t.superficieDisperdente = 0;
        return t;
    }
    t.superficieNetta = db::SommaCompleta(lavoro, QStringLiteral("SUPERF_PIANTA_CALC"), dove);
    t.volumeNetto = db::SommaCompleta(lavoro, QStringLiteral("SUPERF_PIANTA_CALC*ALTEZZA"), dove);
    const Istruzione elementi(
        QStringLiteral("FROM Prospetti_Locali pl INNER JOIN Locali_Gen g ON g.ID_LOCALE=pl.ID_LOCALE"
                       " LEFT JOIN StrOpache s ON pl.TIPO_ELEMENTO IN ('M','P','S') AND s.TipoStr=pl.TIPO_ELEMENTO AND s.NumStr=pl.ID_ELEMENTO"
                       " LEFT JOIN Finestre f ON pl.TIPO_ELEMENTO='F' AND f.Fin=pl.ID_ELEMENTO"
                       " LEFT JOIN Moduli m ON pl.TIPO_ELEMENTO='W' AND m.Win=pl.ID_ELEMENTO"
                       " LEFT JOIN Finestre fm ON fm.Fin=m.Fin"
                       " WHERE g.ID_ZONA=? AND pl.TIPO_ELEMENTO IN ('M','P','S','F','W') AND NOT (pl.SUPERF_CALC<0)"
                       " AND UPPER(TRIM(COALESCE(s.TipoTrasm, f.Tp, fm.Tp, ''))) <> 'N'"),
        {idZona});
    // Counting first gives 0, not a sum over no rows, when no element qualifies.
    const bool righe = db::LeggiNumero(lavoro, Istruzione(QStringLiteral("SELECT COUNT(*) ") + elementi.Sql(), elementi.Valori())) > 0;
    t.superficieDisperdente = righe ? db::SommaCompleta(lavoro, QStringLiteral("pl.SUPERF_CALC"), elementi) : std::optional<double>(0.0);
    return t;
}

// COUNT comes back as a double and is cast to int.
int ContaLocaliZona(db::Database& lavoro, qlonglong idZona) {
    return static_cast<int>(
        db::LeggiNumero(lavoro, Istruzione(QStringLiteral("SELECT COUNT(*) FROM Locali_Gen WHERE ID_ZONA=?"), {idZona})));
}

// Returns the first problem only. Numbers must be above 0, which also keeps the negative numbers
// free for the temporary step in SalvaZone. For example, two zones numbered 4 give "Il numero di
// zona 4 è usato da più zone.".
QString ControllaZone(const std::vector<DatiZona>& zone) {
    QSet<int> numeri;
    for (const DatiZona& z : zone) {
        if (z.numero <= 0)
            return QStringLiteral("Numero di zona non valido per la zona \"") + z.descrizione +
                   QStringLiteral("\": inserire un numero maggiore di 0.");
        if (numeri.contains(z.numero))
            return QStringLiteral("Il numero di zona ") + TestoNumeroZL(z.numero) + QStringLiteral(" è usato da più zone.");
        numeri.insert(z.numero);
    }
    return {};
}

// The order of steps is: validate, open the transaction, delete the eliminated zones, negate every
// positive NR_ZONA, rewrite each zone, rebuild ProspettiVolumi, confirm. zone must hold every zone
// that remains, because only zones in it get their NR_ZONA back as a positive number.
QString SalvaZone(db::Database& lavoro, std::vector<DatiZona>& zone, const QList<qlonglong>& eliminate) {
    if (const QString e = ControllaZone(zone); !e.isEmpty()) return e;
    db::Transazione t(lavoro);
    if (!t.Attiva()) return QStringLiteral("Impossibile salvare le zone.\r\n") + t.Errore();
    ScritturaZoneLocali s(lavoro);
    // For each zone: its rooms and their rows go first, then the listed tables keyed by ID_ZONA,
    // with Zone last.
    for (const qlonglong id : eliminate) {
        const QString msg = QStringLiteral("Errore eliminazione zona.");
        if (!EliminaLocaliZL(s, QStringLiteral("ID_ZONA=?"), {id}, msg)) return s.Errore();
        for (const char* tabella : {"Rendimenti", "Aria_Calda", "Caldaia", "Pompa_Calore", "Ris_Zone_CCR", "TubiDist", "Zone"})
            if (!s.Esegui(Istruzione(QStringLiteral("DELETE FROM ") + QLatin1String(tabella) + QStringLiteral(" WHERE ID_ZONA=?"),
                                     {id}),
                          msg))
                return s.Errore();
    }
    // Numbers move in two steps, so that two zones may swap theirs.
    if (!s.Esegui(Istruzione(QStringLiteral("UPDATE Zone SET NR_ZONA=-NR_ZONA WHERE NR_ZONA>0")),
                  QStringLiteral("Errore scrittura zone.")))
        return s.Errore();
    // The UPDATE below sets NR_ZONA again, which undoes the negation for this zone. Zones 1 and 2
    // can therefore swap numbers without a clash.
    for (DatiZona& z : zone) {
        const QString msg = QStringLiteral("Errore scrittura zona ") + TestoNumeroZL(z.numero) + QLatin1Char('.');
        if (z.id == 0) {
            // The callback routes each write step of CheckZona through s, and Passo reports true
            // on failure. An id of 0 or below means failure. When no step left a message, the
            // generic message is returned.
            const qlonglong id = CheckZona(lavoro, z.numero, [&s](const PassoScrittura& p) { return s.Passo(p); });
            if (id <= 0) return s.Errore().isEmpty() ? msg : s.Errore();
            z.id = id;
        }
        // The rooms that had the zone's winter temperature follow it (a room given one of its
        // own by the graphical input keeps it).
        const std::optional<double> prima =
            db::NumeroNoto(db::LeggiValore(lavoro, Istruzione(QStringLiteral("SELECT TEMP_INT FROM Zone WHERE ID_ZONA=?"), {z.id})));
        if (prima && z.tempInverno && *prima != *z.tempInverno &&
            !s.Esegui(Istruzione(QStringLiteral("UPDATE Locali_Inv SET TEMP_INT=? WHERE TEMP_INT=? AND ID_LOCALE IN"
                                                " (SELECT ID_LOCALE FROM Locali_Gen WHERE ID_ZONA=?)"),
                                 {*z.tempInverno, *prima, z.id}),
                      msg))
            return s.Errore();
        // capacita is written as vbLong, in line with the rounding in NuovaZona.
        db::CostruttoreSql b;
        b.CampoSql(QStringLiteral("NR_ZONA"), z.numero, db::vbLong, true);
        b.CampoSql(QStringLiteral("DESCRIZIONE"), z.descrizione, db::vbString);
        b.CampoSql(QStringLiteral("CATEG_DPR412"), z.categoria, db::vbString);
        b.CampoSql(QStringLiteral("TEMP_INT"), db::ValoreCampo(z.tempInverno), db::vbSingle);
        b.CampoSql(QStringLiteral("Temp_Int_Est"), db::ValoreCampo(z.tempEstate), db::vbSingle);
        b.CampoSql(QStringLiteral("APPORTI"), db::ValoreCampo(z.apporti), db::vbSingle);
        b.CampoSql(QStringLiteral("CapTareica"), db::ValoreCampo(z.capacita), db::vbLong);
        b.CampoSql(QStringLiteral("ETA_RECUPERATORE"), db::ValoreCampo(z.recuperoInverno), db::vbSingle);
        b.CampoSql(QStringLiteral("Eta_Recup_Est"), db::ValoreCampo(z.recuperoEstate), db::vbSingle);
        b.CampoSql(QStringLiteral("VOLUME_LORDO"), db::ValoreCampo(z.volumeLordo), db::vbSingle);
        b.CampoSql(QStringLiteral("SUP_EST_LORDA_PR"), db::ValoreCampo(z.superficieLorda), db::vbSingle);
        // Expects one row, the zone's own.
        if (!s.Esegui(b.SqlAggiornamento(lavoro, QStringLiteral("Zone")).Aggiungi(QStringLiteral(" WHERE ID_ZONA=?"), {z.id}), msg, 1))
            return s.Errore();
        // Totals are written after the zone row, in the same transaction.
        if (!ScriviTotaliZL(lavoro, s, z.id, msg)) return s.Errore();
    }
    // A failure here returns before Conferma, like the statement failures.
    if (const QString e = RicostruisciProspettiVolumi(lavoro); !e.isEmpty()) return e;
    if (const QString e = t.Conferma(); !e.isEmpty()) return QStringLiteral("Impossibile salvare le zone.\r\n") + e;
    return {};
}

// The LEFT JOIN keeps rooms without a winter row; their ricambi stays empty. Each room then runs
// its own query for its elements, in PROGR order.
std::vector<DatiLocale> LeggiLocali(db::Database& lavoro, qlonglong idZona, QString* errore) {
    db::EsitoLettura esito;
    const QList<QVariantList> r = db::LeggiRighe(
        Istruzione(QStringLiteral("SELECT g.ID_LOCALE, g.PROGR, g.DESCRIZIONE, g.ALTEZZA, g.SUPERF_PIANTA_CALC, i.Ricambi_C"
                                  " FROM Locali_Gen g LEFT JOIN Locali_Inv i ON i.ID_LOCALE=g.ID_LOCALE"
                                  " WHERE g.ID_ZONA=? ORDER BY g.PROGR, g.ID_LOCALE"),
                   {idZona}),
        lavoro, 0, &esito);
    if (errore) *errore = esito.riuscita() ? QString() : esito.errore;
    std::vector<DatiLocale> locali;
    if (r.isEmpty()) return locali;
    for (qsizetype i = 0; i < r[0].size(); ++i) {
        DatiLocale l;
        l.id = r[0][i].toLongLong();
        l.progr = db::InteroNoto(r[1][i]).value_or(0);
        l.descrizione = db::TestoCampo(r[2][i]);
        l.altezza = db::NumeroNoto(r[3][i]);
        l.superficie = db::NumeroNoto(r[4][i]);
        l.ricambi = db::NumeroNoto(r[5][i]);
        const QList<QVariantList> e = db::LeggiRighe(
            Istruzione(QStringLiteral("SELECT TIPO_ELEMENTO, ID_ELEMENTO, ORIENTAMENTO, SUPERF_CALC, ID_OMBR, SUPERF_ESPR, AREA_EQUIV, Largh"
                                      " FROM Prospetti_Locali WHERE ID_LOCALE=? ORDER BY PROGR"),
                       {l.id}),
            lavoro);
        for (qsizetype j = 0; !e.isEmpty() && j < e[0].size(); ++j) {
            ElementoVano v;
            // Type and orientation are trimmed and uppercased so they match TipiElemento and
            // Orientamenti. A stored " " orientation becomes "", which equals the list's empty
            // entry.
            v.tipo = db::TestoCampo(e[0][j]).trimmed().toUpper();
            // A missing element or shading number reads as 0.
            v.numero = static_cast<qlonglong>(db::NumeroNoto(e[1][j]).value_or(0));
            v.orientamento = db::TestoCampo(e[2][j]).trimmed().toUpper();
            v.valore = db::NumeroNoto(e[3][j]);
            v.ombra = static_cast<qlonglong>(db::NumeroNoto(e[4][j]).value_or(0));
            // Keeping the value as read lets SalvaLocali tell an unchanged value and keep its
            // stored SUPERF_ESPR and AREA_EQUIV.
            v.letto = v.valore;
            v.espressa = db::NumeroNoto(e[5][j]);
            v.equivalente = db::NumeroNoto(e[6][j]);
            v.larghezza = db::NumeroNoto(e[7][j]);
            l.elementi.push_back(v);
        }
        locali.push_back(l);
    }
    return locali;
}

namespace {

// The refusal of the recalculation for an element toward the outside air without orientation,
// asked of each part the recalculation would take: a structure, a window, or a window module's
// window, wall and shutter box (those of some height).
QString OrientamentoElemento(db::Database& lavoro, const ElementoVano& v, const QString& locale) {
    // No refusal when LeggiOrientamento reads the orientation as 0 or above, or when the type is
    // not a single letter. Otherwise it asks bilancio::RifiutoOrientamento for each part, with the
    // part's boundary code, and returns the first refusal.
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
    // Thermal bridges and unknown letters are not checked.
    if (tipo != QLatin1Char('W')) return {};
    const QList<QVariantList> m = db::LeggiRighe(
        Istruzione(QStringLiteral("SELECT m.Fin, f.H_T, m.H_Muro, m.Muro, m.H_cass, m.P_cass, m.Cass FROM Moduli m "
                                  "LEFT JOIN Finestre f ON f.Fin=m.Fin WHERE m.Win=?"),
                   {v.numero}),
        lavoro, 1);
    // A module with no row in Moduli gives no refusal.
    if (m.isEmpty() || m[0].isEmpty()) return {};
    // Columns of m: 0 Fin, 1 H_T, 2 H_Muro, 3 Muro, 4 H_cass, 5 P_cass, 6 Cass. A missing value
    // counts as 0.
    const auto numero = [&](int c) { return db::NumeroNoto(m[c][0]).value_or(0); };
    // The window is checked only when its height is above 0, the wall only when H_Muro is, and the
    // box when H_cass + P_cass is.
    if (numero(1) > 0)
        if (QString r = finestra(m[0][0]); !r.isEmpty()) return r;
    if (numero(2) > 0)
        if (QString r = struttura(QLatin1Char('M'), m[3][0]); !r.isEmpty()) return r;
    if (numero(4) + numero(5) > 0) return struttura(QLatin1Char('M'), m[6][0]);
    return {};
}

} // namespace

// Returns the first problem only, in room order and then element order. Elements are numbered from
// 1 in the message. Negative element values pass; only missing or zero values are refused.
QString ControllaLocali(db::Database& lavoro, const std::vector<DatiLocale>& locali) {
    for (const DatiLocale& l : locali) {
        const QString nome = QStringLiteral("Locale \"") + l.descrizione + QStringLiteral("\": ");
        // This message names no room, since there is no description to show.
        if (l.descrizione.trimmed().isEmpty()) return QStringLiteral("Manca la descrizione di un locale.");
        if (l.altezza && *l.altezza <= 0) return nome + QStringLiteral("l'altezza deve essere maggiore di 0.");
        if (l.superficie && *l.superficie <= 0) return nome + QStringLiteral("la superficie deve essere maggiore di 0.");
        if (l.ricambi && *l.ricambi < 0) return nome + QStringLiteral("i ricambi d'aria non possono essere negativi.");
        for (size_t i = 0; i < l.elementi.size(); ++i) {
            const ElementoVano& v = l.elementi[i];
            const QString riga = nome + QStringLiteral("elemento ") + TestoNumeroZL(static_cast<qlonglong>(i + 1)) + QStringLiteral(": ");
            if (!TipiElemento().contains(v.tipo)) return riga + QStringLiteral("tipo di elemento mancante.");
            bool trovato = false;
            // Runs ElementiDelTipo again for every element, so an element number must exist in its
            // type's table right now.
            for (const VoceElemento& e : ElementiDelTipo(lavoro, v.tipo)) trovato = trovato || e.numero == v.numero;
            if (!trovato) return riga + QStringLiteral("scegliere l'elemento (") + NomeTipoElemento(v.tipo).toLower() + QStringLiteral(").");
            if (!v.valore || *v.valore == 0)
                return riga + (v.tipo == QLatin1String("Z") ? QStringLiteral("lunghezza mancante.") : QStringLiteral("superficie mancante."));
            if (!Orientamenti().contains(v.orientamento)) return riga + QStringLiteral("orientamento non valido.");
            if (QString r = OrientamentoElemento(lavoro, v, l.descrizione); !r.isEmpty()) return r;
        }
    }
    return {};
}

// The order of steps is: validate, open the transaction, delete the eliminated rooms of this zone
// only, read the zone's two temperatures once, then write each room. After the rooms come the zone
// totals, ProspettiVolumi and Conferma.
QString SalvaLocali(db::Database& lavoro, qlonglong idZona, std::vector<DatiLocale>& locali, const QList<qlonglong>& eliminati) {
    if (const QString e = ControllaLocali(lavoro, locali); !e.isEmpty()) return e;
    db::Transazione t(lavoro);
    if (!t.Attiva()) return QStringLiteral("Impossibile salvare i locali.\r\n") + t.Errore();
    ScritturaZoneLocali s(lavoro);
    for (const qlonglong id : eliminati)
        if (!EliminaLocaliZL(s, QStringLiteral("ID_LOCALE=? AND ID_ZONA=?"), {id, idZona}, QStringLiteral("Errore eliminazione locale.")))
            return s.Errore();
    const QVariant tempInv = db::LeggiValore(lavoro, Istruzione(QStringLiteral("SELECT TEMP_INT FROM Zone WHERE ID_ZONA=?"), {idZona}));
    const QVariant tempEst =
        db::LeggiValore(lavoro, Istruzione(QStringLiteral("SELECT Temp_Int_Est FROM Zone WHERE ID_ZONA=?"), {idZona}));
    // PROGR is rewritten from vector order, starting at 1, whatever each room had before.
    int progr = 0;
    for (DatiLocale& l : locali) {
        const QString msg = QStringLiteral("Errore scrittura locale \"") + l.descrizione + QStringLiteral("\".");
        l.progr = ++progr;
        db::CostruttoreSql b;
        b.CampoSql(QStringLiteral("ID_ZONA"), idZona, db::vbLong, true);
        b.CampoSql(QStringLiteral("PROGR"), l.progr, db::vbInteger);
        b.CampoSql(QStringLiteral("DESCRIZIONE"), l.descrizione.trimmed(), db::vbString);
        b.CampoSql(QStringLiteral("ALTEZZA"), db::ValoreCampo(l.altezza), db::vbSingle);
        // Both the expressed and the calculated floor area get the entered value.
        b.CampoSql(QStringLiteral("SUPERF_PIANTA_ESPR"), db::ValoreCampo(l.superficie), db::vbSingle);
        b.CampoSql(QStringLiteral("SUPERF_PIANTA_CALC"), db::ValoreCampo(l.superficie), db::vbSingle);
        // A new room also gets its winter and summer rows, which start from the zone's
        // temperatures.
        if (l.id == 0) {
            if (!s.Esegui(b.SqlInserimento(lavoro, QStringLiteral("Locali_Gen")), msg, 1)) return s.Errore();
            // last_insert_rowid() is SQLite's key of the row just inserted. It must be read before
            // any other insert.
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
        // Runs after the check above, so exactly one winter row exists to update.
        if (!s.Esegui(Istruzione(QStringLiteral("UPDATE Locali_Inv SET Ricambi_C=? WHERE ID_LOCALE=?"), {db::ValoreCampo(l.ricambi), l.id}),
                      msg, 1))
            return s.Errore();
        // The room's elements are all deleted and written again, numbered from 1 in vector order.
        if (!s.Esegui(Istruzione(QStringLiteral("DELETE FROM Prospetti_Locali WHERE ID_LOCALE=?"), {l.id}), msg)) return s.Errore();
        int riga = 0;
        for (const ElementoVano& v : l.elementi) {
            const double valore = v.valore.value_or(0);
            // An unchanged value keeps the stored expressed and equivalent areas. A changed or new
            // value sets SUPERF_ESPR to its absolute value and AREA_EQUIV to the value itself: an
            // edit to -3 writes 3, -3 and -3.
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
    // Runs once, after every room, so the totals include this save's rooms.
    if (!ScriviTotaliZL(lavoro, s, idZona, QStringLiteral("Errore scrittura dei totali della zona."))) return s.Errore();
    if (const QString e = RicostruisciProspettiVolumi(lavoro); !e.isEmpty()) return e;
    if (const QString e = t.Conferma(); !e.isEmpty()) return QStringLiteral("Impossibile salvare i locali.\r\n") + e;
    return {};
}

// Gives the number and description of each choice for an element type. An unknown type gives an
// empty list, which ControllaLocali reports as an element not found.
std::vector<VoceElemento> ElementiDelTipo(db::Database& lavoro, const QString& tipo) {
    Istruzione sql;
    if (tipo == QLatin1String("M") || tipo == QLatin1String("P") || tipo == QLatin1String("S"))
        sql = Istruzione(QStringLiteral("SELECT NumStr, Descr FROM StrOpache WHERE TipoStr=? ORDER BY NumStr"), {tipo});
    else if (tipo == QLatin1String("F"))
        sql = Istruzione(QStringLiteral("SELECT Fin, Descrizione FROM Finestre ORDER BY Fin"));
    else if (tipo == QLatin1String("W"))
        sql = Istruzione(QStringLiteral("SELECT m.Win, 'Finestra ' || m.Fin || COALESCE(' - ' || f.Descrizione, '')"
                                        " FROM Moduli m LEFT JOIN Finestre f ON f.Fin=m.Fin ORDER BY m.Win"));
    else if (tipo == QLatin1String("Z"))
        sql = Istruzione(QStringLiteral("SELECT P_T, Descrizione FROM Ponti_T ORDER BY P_T"));
    else
        return {};
    std::vector<VoceElemento> voci;
    const QList<QVariantList> r = db::LeggiRighe(sql, lavoro);
    for (qsizetype i = 0; !r.isEmpty() && i < r[0].size(); ++i)
        voci.push_back({r[0][i].toLongLong(), db::TestoCampo(r[1][i])});
    return voci;
}

std::vector<VoceElemento> OggettiOmbreggianti(db::Database& lavoro) {
    std::vector<VoceElemento> voci;
    // Lists the Ombre rows as number and description, ordered by ID.
    const QList<QVariantList> r = db::LeggiRighe(Istruzione(QStringLiteral("SELECT ID, Descrizione FROM Ombre ORDER BY ID")), lavoro);
    for (qsizetype i = 0; !r.isEmpty() && i < r[0].size(); ++i)
        voci.push_back({r[0][i].toLongLong(), db::TestoCampo(r[1][i])});
    return voci;
}

// The six element letters, in the order of their names in NomeTipoElemento.
const QStringList& TipiElemento() {
    static const QStringList tipi{QStringLiteral("M"), QStringLiteral("P"), QStringLiteral("S"),
                                  QStringLiteral("F"), QStringLiteral("W"), QStringLiteral("Z")};
    return tipi;
}

// An unknown letter gives an empty name.
QString NomeTipoElemento(const QString& tipo) {
    if (tipo == QLatin1String("M")) return QStringLiteral("Parete");
    if (tipo == QLatin1String("P")) return QStringLiteral("Pavimento");
    if (tipo == QLatin1String("S")) return QStringLiteral("Soffitto");
    if (tipo == QLatin1String("F")) return QStringLiteral("Finestra");
    if (tipo == QLatin1String("W")) return QStringLiteral("Modulo");
    if (tipo == QLatin1String("Z")) return QStringLiteral("Ponte termico");
    return {};
}

const QStringList& Orientamenti() {
    // The empty first entry stands for no orientation. Qt treats a null and an empty QString as
    // equal, so an element read as "" passes ControllaLocali.
    static const QStringList o{QString(),          QStringLiteral("N"), QStringLiteral("NE"), QStringLiteral("E"),
                               QStringLiteral("SE"), QStringLiteral("S"), QStringLiteral("SO"), QStringLiteral("O"),
                               QStringLiteral("NO"), QStringLiteral("OR")};
    return o;
}

DatiLocale LocaleConDefault(db::Database& lavoro) {
    DatiLocale l;
    // Read from Locali_Default. A height of 0 or below is dropped so that a new room does not
    // start with a value ControllaLocali would refuse.
    l.altezza = db::NumeroNoto(db::LeggiValore(lavoro, QStringLiteral("SELECT ALTEZZA FROM Locali_Default")));
    if (l.altezza && *l.altezza <= 0) l.altezza.reset();
    l.ricambi = db::NumeroNoto(db::LeggiValore(lavoro, QStringLiteral("SELECT RICAMBI_INV_C FROM Locali_Default")));
    return l;
}

QList<QVariantList> CercaLocali(db::Database& lavoro, const CriteriRicercaLocali& criteri, QString* errore) {
    // "WHERE 1=1" lets each criterion be appended with AND whatever its position.
    QString sql = QStringLiteral(
        "SELECT g.ID_ZONA, g.ID_LOCALE, z.NR_ZONA, z.DESCRIZIONE, g.DESCRIZIONE, g.ALTEZZA, i.TEMP_INT, i.Ricambi_C FROM Locali_Gen g"
        " LEFT JOIN Zone z ON z.ID_ZONA=g.ID_ZONA LEFT JOIN Locali_Inv i ON i.ID_LOCALE=g.ID_LOCALE WHERE 1=1");
    QVariantList valori;
    if (!criteri.descrizione.isEmpty()) {
        // The description matches a case-insensitive substring, through lower() and instr().
        sql += QStringLiteral(" AND instr(lower(g.DESCRIZIONE), lower(?)) > 0");
        valori << criteri.descrizione;
    }
    const std::pair<const std::optional<double>*, const char*> numeri[] = {
        {&criteri.altezza, "g.ALTEZZA"}, {&criteri.temperatura, "i.TEMP_INT"}, {&criteri.ricambi, "i.Ricambi_C"}};
    for (const auto& [valore, colonna] : numeri)
        if (*valore) {
            // A number matches within 0.005: a height of 2.7 matches 2.704 but not 2.706.
            sql += QStringLiteral(" AND abs(%1 - ?) < 0.005").arg(QLatin1String(colonna));
            valori << **valore;
        }
    sql += QStringLiteral(" ORDER BY z.NR_ZONA, g.PROGR, g.ID_LOCALE");
    db::EsitoLettura esito;
    QList<QVariantList> r = db::LeggiRighe(db::Istruzione(sql, valori), lavoro, 0, &esito);
    // Only a failed read is reported. On success errore is left untouched, and the rows keep the
    // same column-first layout.
    if (esito.stato == db::LetturaFallita) {
        if (errore) *errore = esito.errore.isEmpty() ? QStringLiteral("errore del database") : esito.errore;
        return {};
    }
    return r;
}

} // namespace bv::calc
