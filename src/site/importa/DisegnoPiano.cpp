/*
 * Reads the drawing of the building from the job database into plain structures. LeggiCodici must
 * run first, because LeggiLocaliPiano keeps only the walls, modules and junctions whose codes it
 * found. LeggiPiani lists the floors. For one floor, LeggiLocaliPiano reads the rooms, then the
 * openings and junctions grouped by the wall id they lie on, then the walls joined with each
 * room's share of their length, and hangs each wall with its elements on its room. Codes are
 * compared through ChiaveCodice and drawing ids in upper case. Each reader returns the first error
 * text it meets, or an empty text.
 */
#include "site/importa/DisegnoPiano.h"

#include "platform/db/Db.h"
#include "platform/db/Lettore.h"
#include "platform/num/Arrotonda.h"
#include "site/importa/CalcoliLocale.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <tuple>

namespace bv {

namespace {

// Reads every row of the query; "" or the error of the query.
QString PerOgniRiga(db::Database& lavoro, const db::Istruzione& sql, const std::function<void(const db::Recordset&)>& riga) {
    // A query that returns no row is not an error: an empty text comes back unless the recordset's
    // state is failed.
    db::Recordset rs;
    if (db::ApriRecordset(rs, sql, lavoro) != db::RecordsetConRiga)
        return rs.Stato() == db::StatoFallito ? rs.Errore() : QString();
    while (!rs.Eof()) {
        riga(rs);
        rs.MoveNext();
    }
    // The error is read after the loop so that a failure in the middle of the rows is reported
    // too.
    return rs.Errore();
}

// Reads every row of the query field by field, without a value object for the fields not
// asked for; "" or the error of the query.
QString PerOgniRigaLetta(db::Database& lavoro, const db::Istruzione& sql, const std::function<void(const db::Lettore&)>& riga) {
    db::Lettore l(lavoro, sql);
    while (l.Avanza()) riga(l);
    return l.Errore();
}

// Fields read by name, their positions found on the first row and kept for the others (a
// name the query lacks is the error Valore(nome) gives, at the first row).
class CampiPerNome {
public:
    // The names are kept in the order callers pass positions. Position 0 is the first name given.
    explicit CampiPerNome(std::initializer_list<const char*> nomi) {
        for (const char* n : nomi) m_nomi.append(QLatin1String(n));
    }
    QVariant Valore(const db::Recordset& rs, int posizione) {
        // Positions are resolved by name only on the first call, then reused for every later row
        // of the same query. One instance therefore belongs to one query.
        if (m_indici.isEmpty())
            for (const QString& n : m_nomi) {
                const int i = rs.IndiceCampo(n);
                if (i < 0) return rs.Valore(n); // throws as the lookup by name does
                m_indici.append(i);
            }
        // posizione indexes the name list given to the constructor, not the query's columns.
        return rs.Valore(m_indici[posizione]);
    }

private:
    QStringList m_nomi;
    QList<int> m_indici;
};

// A text as the import reads it: Null gives a single blank.
QString Testo(const QVariant& v) { return v.isNull() ? QStringLiteral(" ") : v.toString(); }
// A Null number reads as 0, not as an error.
double Numero(const QVariant& v) { return v.isNull() ? 0.0 : db::ValoreReale(v); }
// The value is rounded through ArrotondaPari, not truncated.
int Intero(const QVariant& v) { return static_cast<int>(ArrotondaPari(Numero(v))); }
// True only for a non-Null, non-zero value, so Null reads as false.
bool Vero(const QVariant& v) { return !v.isNull() && Numero(v) != 0; }
// Drawing ids compare without regard to case, as the database compares them.
QString ChiaveId(const QString& id) { return id.toUpper(); }

// Ascending order of the hexadecimal ids (equal values by their text).
template <class T>
void OrdinaPerId(std::vector<T>& v) {
    // The key is the hexadecimal value, then the text. "A" and "a" are both 10 and are ordered by
    // text. Ids with no leading hexadecimal digit all have value 0, so they come first, ordered by
    // text. A stable sort keeps identical ids in read order.
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) {
        return std::make_tuple(ValoreEsadecimale(a.id), a.id) < std::make_tuple(ValoreEsadecimale(b.id), b.id);
    });
}

} // namespace

QString LeggiCodici(db::Database& lavoro, CodiciInputGrafico& codici) {
    // The output is reset so a reused structure keeps nothing from an earlier job.
    codici = {};
    QString errore = PerOgniRiga(lavoro, QStringLiteral("SELECT Codice, Tipo, SPESSORE FROM qIgMuri"), [&](const db::Recordset& rs) {
        const QString chiave = ChiaveCodice(Testo(rs.Valore(0)));
        // The first row for a code is kept. A later row whose code differs only in letter case is
        // ignored.
        if (!codici.strutture.contains(chiave)) codici.strutture.insert(chiave, {Testo(rs.Valore(1)), Numero(rs.Valore(2))});
    });
    // Each list is read only if the previous query succeeded, so the first error is the one
    // returned.
    if (errore.isEmpty())
        errore = PerOgniRiga(lavoro, QStringLiteral("SELECT Codice FROM qIgModuli"),
                             [&](const db::Recordset& rs) { codici.moduli.insert(ChiaveCodice(Testo(rs.Valore(0)))); });
    if (errore.isEmpty())
        errore = PerOgniRiga(lavoro, QStringLiteral("SELECT Codice FROM qIgPonti"),
                             [&](const db::Recordset& rs) { codici.ponti.insert(ChiaveCodice(Testo(rs.Valore(0)))); });
    return errore;
}

QString LeggiPiani(db::Database& lavoro, std::vector<PianoDisegnato>& piani) {
    piani.clear();
    // The ORDER BY gives floors by number, and floors with the same number by id.
    return PerOgniRiga(lavoro, QStringLiteral("SELECT ID_PIANO, PIANO, SOFFITTO, PAVIMENTO, SS, SP FROM igDatiPiano ORDER BY PIANO, ID_PIANO"),
                       [&](const db::Recordset& rs) {
                           PianoDisegnato p;
                           // The id is read as a real number and truncated to a whole number.
                           p.id = static_cast<long long>(Numero(rs.Valore(0)));
                           p.numero = Intero(rs.Valore(1));
                           p.soffitto = Testo(rs.Valore(2));
                           p.pavimento = Testo(rs.Valore(3));
                           p.ss = Numero(rs.Valore(4));
                           p.sp = Numero(rs.Valore(5));
                           piani.push_back(std::move(p));
                       });
}

double SpessoreStruttura(db::Database& lavoro, const QString& codice) {
    // The thickness is converted in the query, and the code is matched against kind and number
    // joined together, without regard to case.
    return db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT Spessore / 10.0 FROM StrOpache"
                                                                 " WHERE (TipoStr || CStr(NumStr)) = ? COLLATE NOCASE"),
                                                  {codice.trimmed()}));
}

QString LeggiLocaliPiano(db::Database& lavoro, long long idPiano, const CodiciInputGrafico& codici,
                         std::vector<LocaleDisegnato>& locali) {
    locali.clear();
    // The room's fields by name, in the order they are read, found once for all the rows.
    CampiPerNome campi({"ID", "ZONA", "LOCALE", "DESCRIZIONE", "TIPO_CALCOLO", "ALTEZZA", "INCLINATO", "AltezzaMedia", "Aumento", "SOFFITTO", "PAVIMENTO", "Diviso", "SOFFITTO1", "PAVIMENTO1", "PERCS", "PERCP", "OMB_SOF", "OMB_SOF1", "PTPV", "PTSV", "AREA_NETTA_M2", "AREA_POTENZA_M2", "AREA_ENERGIA_M2", "TEMP_INT_INV", "TEMP_INT_BA", "TEMP_INT_BU", "UMIDITA_INT", "RICAMBI_INV_P", "RICAMBI_INV_C", "RICAMBI_EST_P", "RICAMBI_EST_E", "PERSONE_X_M2", "POT_ELETTR_X_M2", "CALORE_SENS_X_PERS", "CALORE_LAT_X_PERS", "AltroCaloreSens", "AltroCaloreLat", "TIPO_ORARIO_X_PERS", "TIPO_ORARIO_X_ELETTR"});
    // Because SELECT * gives no fixed column order, the fields are read by name through campi.
    QString errore = PerOgniRiga(
        lavoro, db::Istruzione(QStringLiteral("SELECT * FROM bvgLocali WHERE ID_PIANO = ?"), {idPiano}), [&](const db::Recordset& rs) {
            LocaleDisegnato l;
            // The id is read without Testo, so a Null id does not become a blank.
            l.id = campi.Valore(rs, 0).toString();
            l.zona = Intero(campi.Valore(rs, 1));
            l.locale = Intero(campi.Valore(rs, 2));
            l.descrizione = Testo(campi.Valore(rs, 3));
            l.tipoCalcolo = Testo(campi.Valore(rs, 4));
            l.altezza = Numero(campi.Valore(rs, 5));
            l.inclinato = Vero(campi.Valore(rs, 6));
            l.altezzaMedia = Numero(campi.Valore(rs, 7));
            l.aumento = Numero(campi.Valore(rs, 8));
            l.soffitto = Testo(campi.Valore(rs, 9));
            l.pavimento = Testo(campi.Valore(rs, 10));
            l.diviso = Vero(campi.Valore(rs, 11));
            l.soffitto1 = Testo(campi.Valore(rs, 12));
            l.pavimento1 = Testo(campi.Valore(rs, 13));
            l.percS = Numero(campi.Valore(rs, 14));
            l.percP = Numero(campi.Valore(rs, 15));
            l.ombraSoffitto = Intero(campi.Valore(rs, 16));
            l.ombraSoffitto1 = Intero(campi.Valore(rs, 17));
            l.ptpv = Testo(campi.Valore(rs, 18));
            l.ptsv = Testo(campi.Valore(rs, 19));
            // The three areas are rounded to two decimals on reading, before any calculation uses
            // them.
            l.areaNetta = ArrotondaPari(Numero(campi.Valore(rs, 20)), 2);
            l.areaPotenza = ArrotondaPari(Numero(campi.Valore(rs, 21)), 2);
            l.areaEnergia = ArrotondaPari(Numero(campi.Valore(rs, 22)), 2);
            l.tempInv = Numero(campi.Valore(rs, 23));
            l.tempBa = Numero(campi.Valore(rs, 24));
            l.tempBu = Numero(campi.Valore(rs, 25));
            l.umidita = Numero(campi.Valore(rs, 26));
            l.ricambiInvP = Numero(campi.Valore(rs, 27));
            l.ricambiInvC = Numero(campi.Valore(rs, 28));
            l.ricambiEstP = Numero(campi.Valore(rs, 29));
            l.ricambiEstE = Numero(campi.Valore(rs, 30));
            l.personePerM2 = Numero(campi.Valore(rs, 31));
            l.potenzaPerM2 = Numero(campi.Valore(rs, 32));
            l.caloreSensPers = Numero(campi.Valore(rs, 33));
            l.caloreLatPers = Numero(campi.Valore(rs, 34));
            l.altroSens = Numero(campi.Valore(rs, 35));
            l.altroLat = Numero(campi.Valore(rs, 36));
            l.orarioPersone = Intero(campi.Valore(rs, 37));
            l.orarioElettrici = Intero(campi.Valore(rs, 38));
            locali.push_back(std::move(l));
        });
    // A floor with no rooms returns with an empty list and skips the queries for modules,
    // junctions and walls.
    if (!errore.isEmpty() || locali.empty()) return errore;
    OrdinaPerId(locali);

    // The openings and junctions of the floor, by the walls they lie on.
    QHash<QString, std::vector<ModuloDisegnato>> moduli, inserti;
    // The openings are grouped by the upper-case id of their wall. One opening can go into both
    // groups: into moduli if its code is a known module, and into inserti if its code starts with
    // "M", known or not.
    errore = PerOgniRigaLetta(lavoro,
                         db::Istruzione(QStringLiteral("SELECT ID, ID_P1, CODICE, OMBREGGIAMENTO, Val(LARGHEZZA), Val(Altezza)"
                                                       " FROM bvgModuli WHERE ID_PIANO = ? AND CODICE <> ''"),
                                        {idPiano}),
                         [&](const db::Lettore& rs) {
                             ModuloDisegnato m;
                             m.id = Testo(rs.Valore(0));
                             // The code is kept as raw text here, and is only normalised for the
                             // lookup.
                             m.codice = rs.Valore(2).toString();
                             m.ombra = Intero(rs.Valore(3));
                             m.larghezza = Numero(rs.Valore(4));
                             m.altezza = Numero(rs.Valore(5));
                             const QString muro = ChiaveId(Testo(rs.Valore(1)));
                             if (codici.moduli.contains(ChiaveCodice(m.codice))) moduli[muro].push_back(m);
                             if (m.codice.startsWith(QLatin1Char('M'), Qt::CaseInsensitive)) inserti[muro].push_back(m);
                         });
    if (!errore.isEmpty()) return errore;
    QHash<QString, std::vector<DiedroDisegnato>> diedri;
    // Each junction is filed under both walls it joins, or once when both ids are the same.
    errore = PerOgniRigaLetta(lavoro,
                         db::Istruzione(QStringLiteral("SELECT ID, ID_P1, ID_P2, CODICE, TIPO, NUM_LOCALI FROM bvgDiedri"
                                                       " WHERE ID_PIANO = ? AND CODICE <> ''"),
                                        {idPiano}),
                         [&](const db::Lettore& rs) {
                             DiedroDisegnato d;
                             d.id = Testo(rs.Valore(0));
                             d.codice = rs.Valore(3).toString();
                             d.tipo = Testo(rs.Valore(4));
                             d.numeroLocali = Intero(rs.Valore(5));
                             // A junction whose code is not a known bridge is dropped before its
                             // wall ids are read.
                             if (!codici.ponti.contains(ChiaveCodice(d.codice))) return;
                             const QString p1 = ChiaveId(Testo(rs.Valore(1)));
                             const QString p2 = ChiaveId(Testo(rs.Valore(2)));
                             diedri[p1].push_back(d);
                             if (p2 != p1) diedri[p2].push_back(d);
                         });
    if (!errore.isEmpty()) return errore;
    // Each wall's openings, insets and junctions are put in id order before they are copied onto
    // the walls.
    for (auto* elenco : {&moduli, &inserti})
        for (auto& v : *elenco) OrdinaPerId(v);
    for (auto& v : diedri) OrdinaPerId(v);

    // The walls with the lengths that belong to each room.
    QHash<QString, qsizetype> indice;
    // Rooms are indexed by upper-case id. If two ids differ only in case, the later room's
    // position replaces the earlier one.
    for (qsizetype i = 0; i < static_cast<qsizetype>(locali.size()); ++i) indice.insert(ChiaveId(locali[i].id), i);
    errore = PerOgniRigaLetta(
        lavoro,
        db::Istruzione(QStringLiteral("SELECT C.ID_LOCALE, M.ID, M.CODICE, M.ESPOSIZIONE, M.OMBREGGIAMENTO,"
                                      " C.LUNGHEZZA_POTENZA_M, C.LUNGHEZZA_ENERGIA_M, M.Altezza, M.PTPO, M.PTSO"
                                      " FROM bvgCompetenzeMuri AS C INNER JOIN bvgMuri AS M"
                                      " ON M.ID_PIANO = C.ID_PIANO AND M.ID = C.ID_MURO"
                                      " WHERE C.ID_PIANO = ? AND M.CODICE <> ''"),
                       {idPiano}),
        [&](const db::Lettore& rs) {
            // A share row whose room is not among this floor's rooms is skipped.
            const auto l = indice.constFind(ChiaveId(Testo(rs.Valore(0))));
            if (l == indice.constEnd()) return;
            MuroDisegnato m;
            m.codice = rs.Valore(2).toString();
            const auto struttura = codici.strutture.constFind(ChiaveCodice(m.codice));
            if (struttura == codici.strutture.constEnd()) return; // a structure the job does not know
            m.id = Testo(rs.Valore(1));
            m.esposizione = Testo(rs.Valore(3));
            m.ombra = Intero(rs.Valore(4));
            m.lunghezzaPotenza = Numero(rs.Valore(5));
            m.lunghezzaEnergia = Numero(rs.Valore(6));
            // The boundary code comes from the known structure list (qIgMuri.Tipo), not from the
            // wall row.
            m.confine = struttura->confine;
            m.altezza = Numero(rs.Valore(7));
            m.ptpo = Testo(rs.Valore(8));
            m.ptso = Testo(rs.Valore(9));
            const QString chiave = ChiaveId(m.id);
            // A wall with no openings or junctions gets empty lists. A wall shared by two rooms
            // gets its own copy of each list in each room.
            m.moduli = moduli.value(chiave);
            m.inserti = inserti.value(chiave);
            m.diedri = diedri.value(chiave);
            locali[static_cast<size_t>(*l)].muri.push_back(std::move(m));
        });
    // The walls are sorted even when the query failed, and that error is still returned.
    for (auto& l : locali) OrdinaPerId(l.muri);
    return errore;
}

} // namespace bv
