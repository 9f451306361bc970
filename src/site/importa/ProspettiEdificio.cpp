#include "site/importa/ProspettiEdificio.h"

#include "platform/db/Db.h"
#include "platform/db/Lettore.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace bv {

QString OrientamentoNormale(const QString& orientamento) { return orientamento.trimmed().toUpper(); }

QString OrientamentoRiga(const QString& orientamento) {
    return OrientamentoNormale(orientamento).left(2).leftJustified(2, QLatin1Char(' '));
}

namespace {

struct Orientamento {
    const char* codice;
    const char* nome;
};
constexpr Orientamento kOrientamenti[] = {
    {"N", "NORD"}, {"NE", "NORD-EST"}, {"E", "EST"},   {"SE", "SUD-EST"},
    {"S", "SUD"},  {"SO", "SUD-OVEST"}, {"O", "OVEST"}, {"NO", "NORD-OVEST"},
};

} // namespace

QString TitoloProspetto(const QString& orientamento) {
    const QString o = orientamento.trimmed();
    if (o.isEmpty()) return QStringLiteral("PARETI INTERNE");
    if (o == QLatin1String("OR")) return QStringLiteral("STRUTTURE ORIZZONTALI");
    for (const auto& v : kOrientamenti)
        if (o == QLatin1String(v.codice)) return QStringLiteral("PROSPETTO : ") + QLatin1String(v.nome);
    return QStringLiteral("PROSPETTO : ");
}

int OrdineOrientamento(const QString& orientamento) {
    const QString o = orientamento.trimmed();
    if (o.isEmpty()) return 9;
    if (o == QLatin1String("OR")) return 8;
    for (int i = 0; i < 8; ++i)
        if (o == QLatin1String(kOrientamenti[i].codice)) return i;
    return 0;
}

namespace {

// The structured key of an element of an elevation.
struct Chiave {
    float temperatura = 0;
    QString orientamento; // OrientamentoNormale
    QString tipo;         // upper case
    qlonglong numero = 0;
    qlonglong ombra = 0;
    bool sottratto = false;

    auto campi() const { return std::tie(temperatura, orientamento, tipo, numero, ombra, sottratto); }
    bool operator<(const Chiave& a) const { return campi() < a.campi(); }
};

// An elevation: orientation and temperature.
using Gruppo = std::pair<QString, float>;

struct Riga {
    Chiave chiave;
    double superficie = 0;
    qlonglong locale = 0;
    qlonglong progr = 0;
};

// ASCII letters in upper case, as SQLite's NOCASE folds them.
QString MaiuscoleAscii(QString testo) {
    for (QChar& c : testo)
        if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(c.unicode() - 32);
    return testo;
}

// A value as the equality of SQLite compares it: numbers by value (an integer and a real of
// the same value are equal), texts by their bytes; Null and blobs never equal anything.
using ValoreConfronto = std::tuple<bool, double, QString>; // (text, number, text)
std::optional<ValoreConfronto> ChiaveValore(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::QString: return ValoreConfronto{true, 0.0, v.toString()};
    case QMetaType::QByteArray: return std::nullopt;
    default: break;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return ValoreConfronto{false, d, QString()};
}

// The elements that are not internal ("N"): how many rows of qElem (NumStr, TipoStr) has with
// another boundary, by number and type (letter case aside). Read once, instead of joining the
// view, whose rows are made anew for every room element.
using ChiaveElemento = std::pair<ValoreConfronto, QString>;
bool LeggiElementiNonInterni(db::Database& lavoro, std::map<ChiaveElemento, int>& conteggi) {
    db::Recordset rs;
    const int stato = db::ApriRecordset(
        rs, db::Istruzione(QStringLiteral("SELECT NumStr, TipoStr FROM qElem WHERE TipoTrasm <> ? COLLATE NOCASE"), {QStringLiteral("N")}),
        lavoro);
    if (stato != db::RecordsetConRiga) return rs.Stato() != db::StatoFallito;
    while (!rs.Eof()) {
        const auto numero = ChiaveValore(rs.Valore(0));
        const QVariant tipo = rs.Valore(1);
        if (numero && !tipo.isNull()) ++conteggi[{*numero, MaiuscoleAscii(tipo.toString())}];
        rs.MoveNext();
    }
    return rs.Errore().isEmpty();
}

// The order of the walk that finds each subtracted element's parent: temperature,
// orientation, room, and each room's rows from the last written back (rows equal in all four
// in the order they were stored). Sorted here: an ORDER BY of the query costs the engine a
// temporary tree several times the reading itself.
void OrdinaElementi(std::vector<Riga>& righe) {
    // The orientations by their place in text order, so that the sort compares numbers; the
    // order is the same as comparing the texts.
    std::map<QString, int> posti;
    for (const Riga& r : righe) posti.emplace(r.chiave.orientamento, 0);
    int posto = 0;
    for (auto& [orientamento, p] : posti) p = posto++;
    struct Ordine {
        float temperatura;
        int orientamento;
        qlonglong locale, progr;
        size_t riga;
    };
    std::vector<Ordine> ordine;
    ordine.reserve(righe.size());
    for (size_t i = 0; i < righe.size(); ++i) {
        const Riga& r = righe[i];
        ordine.push_back({r.chiave.temperatura, posti[r.chiave.orientamento], r.locale, r.progr, i});
    }
    std::stable_sort(ordine.begin(), ordine.end(), [](const Ordine& a, const Ordine& b) {
        return std::tie(a.temperatura, a.orientamento, a.locale, b.progr) < std::tie(b.temperatura, b.orientamento, b.locale, a.progr);
    });
    std::vector<Riga> ordinate;
    ordinate.reserve(righe.size());
    for (const Ordine& o : ordine) ordinate.push_back(std::move(righe[o.riga]));
    righe = std::move(ordinate);
}

// Adds the element row, once per listing of its element among the not internal ones.
void AggiungiRiga(std::vector<Riga>& righe, Riga r, int volte) {
    r.chiave.sottratto = r.superficie < 0;
    for (int i = 1; i < volte; ++i) righe.push_back(r);
    righe.push_back(std::move(r));
}

// The room elements that reach an elevation: rooms not computed as "E", elements whose
// boundary is not "N" (an element listed more than once in qElem counts once per listing, as
// the join of the view gives it).
bool LeggiElementi(db::Database& lavoro, std::vector<Riga>& righe) {
    std::map<ChiaveElemento, int> nonInterni;
    if (!LeggiElementiNonInterni(lavoro, nonInterni)) return false;
    const db::Istruzione sql(QStringLiteral(
        "SELECT Locali_Inv.TEMP_INT, Prospetti_Locali.ORIENTAMENTO, Prospetti_Locali.TIPO_ELEMENTO,"
        " Prospetti_Locali.ID_ELEMENTO, Prospetti_Locali.ID_OMBR, Prospetti_Locali.SUPERF_CALC,"
        " Prospetti_Locali.ID_LOCALE, Prospetti_Locali.PROGR"
        " FROM (Prospetti_Locali INNER JOIN Locali_Gen ON Prospetti_Locali.ID_LOCALE = Locali_Gen.ID_LOCALE)"
        " INNER JOIN Locali_Inv ON Prospetti_Locali.ID_LOCALE = Locali_Inv.ID_LOCALE"
        " WHERE (Locali_Gen.TIPO_CALCOLO <> ? COLLATE NOCASE OR Locali_Gen.TIPO_CALCOLO IS NULL)"
        " AND Prospetti_Locali.SUPERF_CALC IS NOT NULL"),
        {QStringLiteral("E")});
    // Read field by field: the fields of an element that reaches no elevation are not read.
    db::Lettore rs(lavoro, sql);
    const auto reale = [&rs](int c) {
        double d = 0;
        return rs.Numero(c, d) ? d : rs.Valore(c).toDouble();
    };
    while (rs.Avanza()) {
        const QVariant tipo = rs.Valore(2);
        const auto numero = ChiaveValore(rs.Valore(3));
        const auto volte = numero && !tipo.isNull() ? nonInterni.find({*numero, MaiuscoleAscii(tipo.toString())}) : nonInterni.end();
        if (volte == nonInterni.end()) continue;
        Riga r;
        r.chiave.temperatura = static_cast<float>(reale(0));
        r.chiave.tipo = tipo.toString().trimmed().toUpper();
        // A floor or a ceiling typed without orientation is horizontal all the same: it goes
        // with the horizontal structures, never with the internal walls.
        r.chiave.orientamento = OrientamentoNormale(rs.Valore(1).toString());
        if (r.chiave.orientamento.isEmpty() && (r.chiave.tipo == QLatin1String("P") || r.chiave.tipo == QLatin1String("S")))
            r.chiave.orientamento = QStringLiteral("OR");
        r.chiave.numero = db::NonNullo(rs.Valore(3), true).toLongLong();
        r.chiave.ombra = db::NonNullo(rs.Valore(4), true).toLongLong();
        r.superficie = reale(5);
        r.locale = db::NonNullo(rs.Valore(6), true).toLongLong();
        r.progr = db::NonNullo(rs.Valore(7), true).toLongLong();
        AggiungiRiga(righe, std::move(r), volte->second);
    }
    if (!rs.Errore().isEmpty()) return false;
    OrdinaElementi(righe);
    return true;
}

// The same from the rows as bound by their writer. What the read gives is taken from the
// values themselves: a whole number is the same number, a real is the same real except a NaN,
// which SQLite stores as Null (the row is then left out as the read leaves it), and a text
// comes back as it went. Only the rooms' temperatures and calculation types are read.
bool ElementiDati(db::Database& lavoro, const std::vector<ElementoLocale>& elementi, std::vector<Riga>& righe) {
    std::map<ChiaveElemento, int> nonInterni;
    if (!LeggiElementiNonInterni(lavoro, nonInterni)) return false;
    const db::Istruzione sql(QStringLiteral(
        "SELECT Locali_Gen.ID_LOCALE, Locali_Inv.TEMP_INT"
        " FROM Locali_Gen INNER JOIN Locali_Inv ON Locali_Gen.ID_LOCALE = Locali_Inv.ID_LOCALE"
        " WHERE Locali_Gen.TIPO_CALCOLO <> ? COLLATE NOCASE OR Locali_Gen.TIPO_CALCOLO IS NULL"),
        {QStringLiteral("E")});
    std::map<qlonglong, std::vector<float>> temperature; // one per joined row of the room
    db::Lettore rs(lavoro, sql);
    while (rs.Avanza()) {
        double d = 0;
        const float t = static_cast<float>(rs.Numero(1, d) ? d : rs.Valore(1).toDouble());
        temperature[db::NonNullo(rs.Valore(0), true).toLongLong()].push_back(t);
    }
    if (!rs.Errore().isEmpty()) return false;
    // How many listings each element has among the not internal ones (0: none), found once per
    // number and kind as written.
    QHash<std::pair<long long, QString>, int> listati;
    for (const ElementoLocale& e : elementi) {
        if (std::isnan(e.superfCalc)) continue;
        const auto locale = temperature.find(e.locale);
        if (locale == temperature.end()) continue;
        auto volte = listati.find({e.numero, e.tipo});
        if (volte == listati.end()) {
            const auto n = nonInterni.find({ValoreConfronto{false, static_cast<double>(e.numero), QString()}, MaiuscoleAscii(e.tipo)});
            volte = listati.insert({e.numero, e.tipo}, n == nonInterni.end() ? 0 : n->second);
        }
        if (*volte == 0) continue;
        for (const float t : locale->second) {
            Riga r;
            r.chiave.temperatura = t;
            r.chiave.orientamento = OrientamentoNormale(e.orientamento);
            r.chiave.tipo = e.tipo.trimmed().toUpper();
            r.chiave.numero = e.numero;
            r.chiave.ombra = e.ombra;
            r.superficie = e.superfCalc;
            r.locale = e.locale;
            r.progr = e.progr;
            AggiungiRiga(righe, std::move(r), *volte);
        }
    }
    OrdinaElementi(righe);
    return true;
}

PassoScrittura RigaProspetto(const db::Database& lavoro, qlonglong prospetto, int progr, const Chiave& e, double area) {
    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("ID_PROSPETTO"), prospetto, db::vbLong, true);
    b.CampoSql(QStringLiteral("PROGR"), progr, db::vbInteger);
    b.CampoSql(QStringLiteral("ORIENTAMENTO"), OrientamentoRiga(e.orientamento), db::vbString);
    b.CampoSql(QStringLiteral("TIPO_ELEMENTO"), e.tipo, db::vbString);
    b.CampoSql(QStringLiteral("ID_ELEMENTO"), e.numero, db::vbInteger);
    b.CampoSql(QStringLiteral("SUPERF_ESPR"), static_cast<float>(area), db::vbSingle);
    b.CampoSql(QStringLiteral("SUPERF_CALC"), static_cast<float>(e.sottratto ? -area : area), db::vbSingle);
    b.CampoSql(QStringLiteral("ID_OMBR"), e.ombra, db::vbInteger);
    return {b.SqlInserimento(lavoro, QStringLiteral("Prospetti")), QStringLiteral("Errore scrittura Elemento in Prospetto."), 1};
}

// The elevations from the rows that reach them, in the order of the walk.
bool ScriviProspetti(db::Database& lavoro, const std::function<bool(const PassoScrittura&)>& esegui, const std::vector<Riga>& righe) {
    // The positive elements with their summed areas, in the order of their keys; under each,
    // the subtracted elements that belong to it, in the order they are first met, with the
    // sum of their absolute areas.
    std::map<Chiave, double> positivi;
    std::map<Chiave, std::vector<std::pair<Chiave, double>>> sottratti;
    const Chiave* padre = nullptr;
    for (const Riga& r : righe) {
        if (!r.chiave.sottratto) {
            positivi[r.chiave] += r.superficie;
            padre = &r.chiave;
            continue;
        }
        if (!padre) continue; // no positive row before it: it belongs to no element
        auto& figli = sottratti[*padre];
        auto it = std::find_if(figli.begin(), figli.end(), [&](const auto& f) { return !(f.first < r.chiave) && !(r.chiave < f.first); });
        if (it == figli.end()) figli.emplace_back(r.chiave, std::fabs(r.superficie));
        else it->second += std::fabs(r.superficie);
    }

    // The titles: one per orientation and temperature of a positive element.
    std::vector<Gruppo> gruppi;
    for (const auto& [chiave, area] : positivi) {
        Q_UNUSED(area);
        const Gruppo g{chiave.orientamento, chiave.temperatura};
        if (std::find(gruppi.begin(), gruppi.end(), g) == gruppi.end()) gruppi.push_back(g);
    }
    std::stable_sort(gruppi.begin(), gruppi.end(), [](const Gruppo& a, const Gruppo& b) {
        return std::make_tuple(OrdineOrientamento(a.first), a.second, a.first) <
               std::make_tuple(OrdineOrientamento(b.first), b.second, b.first);
    });
    const float tempEstate = static_cast<float>(db::LeggiNumero(lavoro, QStringLiteral("SELECT Temp_Int_Est FROM Locali_Default")));

    db::Transazione t(lavoro);
    if (!t.Attiva()) return false;
    if (esegui({db::Istruzione(QStringLiteral("DELETE FROM Descr_Prospetti")), QStringLiteral("Errore cancellazione Titolo Prospetti."), 0}))
        return false;
    if (esegui({db::Istruzione(QStringLiteral("DELETE FROM Prospetti")), QStringLiteral("Errore cancellazione Prospetti."), 0}))
        return false;

    struct Prospetto {
        qlonglong chiave = 0;
        int righe = 0;
    };
    std::map<Gruppo, Prospetto> prospetti;
    int progr = 0;
    for (const Gruppo& g : gruppi) {
        db::CostruttoreSql b;
        b.CampoSql(QStringLiteral("NR_EDIFICIO"), 1, db::vbInteger, true);
        b.CampoSql(QStringLiteral("PROGR"), ++progr, db::vbInteger);
        b.CampoSql(QStringLiteral("DESCRIZIONE"), TitoloProspetto(g.first), db::vbString);
        b.CampoSql(QStringLiteral("TEMP_INT"), g.second, db::vbSingle);
        b.CampoSql(QStringLiteral("Temp_Int_Est"), tempEstate, db::vbSingle);
        if (esegui({b.SqlInserimento(lavoro, QStringLiteral("Descr_Prospetti")), QStringLiteral("Errore scrittura Prospetto."), 1}))
            return false;
        prospetti[g].chiave = static_cast<qlonglong>(db::LeggiNumero(lavoro, QStringLiteral("SELECT last_insert_rowid()")));
    }

    for (const auto& [chiave, area] : positivi) {
        Prospetto& p = prospetti[{chiave.orientamento, chiave.temperatura}];
        if (const auto it = sottratti.find(chiave); it != sottratti.end())
            for (const auto& [figlio, areaFiglio] : it->second)
                if (esegui(RigaProspetto(lavoro, p.chiave, ++p.righe, figlio, areaFiglio))) return false;
        if (esegui(RigaProspetto(lavoro, p.chiave, ++p.righe, chiave, area))) return false;
    }
    return t.Conferma().isEmpty();
}

} // namespace

bool CalcProspettiEdificio(db::Database& lavoro, const std::function<bool(const PassoScrittura&)>& esegui) {
    std::vector<Riga> righe;
    return LeggiElementi(lavoro, righe) && ScriviProspetti(lavoro, esegui, righe);
}

bool CalcProspettiEdificio(db::Database& lavoro, const std::function<bool(const PassoScrittura&)>& esegui,
                           const std::vector<ElementoLocale>& elementi) {
    std::vector<Riga> righe;
    return ElementiDati(lavoro, elementi, righe) && ScriviProspetti(lavoro, esegui, righe);
}

} // namespace bv
