#include "site/importa/DisegnoPiano.h"

#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"
#include "site/importa/CalcoliLocale.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace bv {

namespace {

// Reads every row of the query; "" or the error of the query.
QString PerOgniRiga(db::Database& lavoro, const db::Istruzione& sql, const std::function<void(const db::Recordset&)>& riga) {
    db::Recordset rs;
    if (db::ApriRecordset(rs, sql, lavoro) != db::RecordsetConRiga)
        return rs.Stato() == db::StatoFallito ? rs.Errore() : QString();
    while (!rs.Eof()) {
        riga(rs);
        rs.MoveNext();
    }
    return rs.Errore();
}

// A text as the import reads it: Null gives a single blank.
QString Testo(const QVariant& v) { return v.isNull() ? QStringLiteral(" ") : v.toString(); }
double Numero(const QVariant& v) { return v.isNull() ? 0.0 : db::ValoreReale(v); }
int Intero(const QVariant& v) { return static_cast<int>(ArrotondaPari(Numero(v))); }
bool Vero(const QVariant& v) { return !v.isNull() && Numero(v) != 0; }
// Drawing ids compare without regard to case, as the database compares them.
QString ChiaveId(const QString& id) { return id.toUpper(); }

// Ascending order of the hexadecimal ids (equal values by their text).
template <class T>
void OrdinaPerId(std::vector<T>& v) {
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) {
        return std::make_tuple(ValoreEsadecimale(a.id), a.id) < std::make_tuple(ValoreEsadecimale(b.id), b.id);
    });
}

} // namespace

QString LeggiCodici(db::Database& lavoro, CodiciInputGrafico& codici) {
    codici = {};
    QString errore = PerOgniRiga(lavoro, QStringLiteral("SELECT Codice, Tipo, SPESSORE FROM qIgMuri"), [&](const db::Recordset& rs) {
        const QString chiave = ChiaveCodice(Testo(rs.Valore(0)));
        if (!codici.strutture.contains(chiave)) codici.strutture.insert(chiave, {Testo(rs.Valore(1)), Numero(rs.Valore(2))});
    });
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
    return PerOgniRiga(lavoro, QStringLiteral("SELECT ID_PIANO, PIANO, SOFFITTO, PAVIMENTO, SS, SP FROM igDatiPiano ORDER BY PIANO, ID_PIANO"),
                       [&](const db::Recordset& rs) {
                           PianoDisegnato p;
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
    return db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT Spessore / 10.0 FROM StrOpache"
                                                                 " WHERE (TipoStr || CStr(NumStr)) = ? COLLATE NOCASE"),
                                                  {codice.trimmed()}));
}

QString LeggiLocaliPiano(db::Database& lavoro, long long idPiano, const CodiciInputGrafico& codici,
                         std::vector<LocaleDisegnato>& locali) {
    locali.clear();
    QString errore = PerOgniRiga(
        lavoro, db::Istruzione(QStringLiteral("SELECT * FROM bvgLocali WHERE ID_PIANO = ?"), {idPiano}), [&](const db::Recordset& rs) {
            LocaleDisegnato l;
            l.id = rs.Valore(QStringLiteral("ID")).toString();
            l.zona = Intero(rs.Valore(QStringLiteral("ZONA")));
            l.locale = Intero(rs.Valore(QStringLiteral("LOCALE")));
            l.descrizione = Testo(rs.Valore(QStringLiteral("DESCRIZIONE")));
            l.tipoCalcolo = Testo(rs.Valore(QStringLiteral("TIPO_CALCOLO")));
            l.altezza = Numero(rs.Valore(QStringLiteral("ALTEZZA")));
            l.inclinato = Vero(rs.Valore(QStringLiteral("INCLINATO")));
            l.altezzaMedia = Numero(rs.Valore(QStringLiteral("AltezzaMedia")));
            l.aumento = Numero(rs.Valore(QStringLiteral("Aumento")));
            l.soffitto = Testo(rs.Valore(QStringLiteral("SOFFITTO")));
            l.pavimento = Testo(rs.Valore(QStringLiteral("PAVIMENTO")));
            l.diviso = Vero(rs.Valore(QStringLiteral("Diviso")));
            l.soffitto1 = Testo(rs.Valore(QStringLiteral("SOFFITTO1")));
            l.pavimento1 = Testo(rs.Valore(QStringLiteral("PAVIMENTO1")));
            l.percS = Numero(rs.Valore(QStringLiteral("PERCS")));
            l.percP = Numero(rs.Valore(QStringLiteral("PERCP")));
            l.ombraSoffitto = Intero(rs.Valore(QStringLiteral("OMB_SOF")));
            l.ombraSoffitto1 = Intero(rs.Valore(QStringLiteral("OMB_SOF1")));
            l.ptpv = Testo(rs.Valore(QStringLiteral("PTPV")));
            l.ptsv = Testo(rs.Valore(QStringLiteral("PTSV")));
            l.areaNetta = ArrotondaPari(Numero(rs.Valore(QStringLiteral("AREA_NETTA_M2"))), 2);
            l.areaPotenza = ArrotondaPari(Numero(rs.Valore(QStringLiteral("AREA_POTENZA_M2"))), 2);
            l.areaEnergia = ArrotondaPari(Numero(rs.Valore(QStringLiteral("AREA_ENERGIA_M2"))), 2);
            l.tempInv = Numero(rs.Valore(QStringLiteral("TEMP_INT_INV")));
            l.tempBa = Numero(rs.Valore(QStringLiteral("TEMP_INT_BA")));
            l.tempBu = Numero(rs.Valore(QStringLiteral("TEMP_INT_BU")));
            l.umidita = Numero(rs.Valore(QStringLiteral("UMIDITA_INT")));
            l.ricambiInvP = Numero(rs.Valore(QStringLiteral("RICAMBI_INV_P")));
            l.ricambiInvC = Numero(rs.Valore(QStringLiteral("RICAMBI_INV_C")));
            l.ricambiEstP = Numero(rs.Valore(QStringLiteral("RICAMBI_EST_P")));
            l.ricambiEstE = Numero(rs.Valore(QStringLiteral("RICAMBI_EST_E")));
            l.personePerM2 = Numero(rs.Valore(QStringLiteral("PERSONE_X_M2")));
            l.potenzaPerM2 = Numero(rs.Valore(QStringLiteral("POT_ELETTR_X_M2")));
            l.caloreSensPers = Numero(rs.Valore(QStringLiteral("CALORE_SENS_X_PERS")));
            l.caloreLatPers = Numero(rs.Valore(QStringLiteral("CALORE_LAT_X_PERS")));
            l.altroSens = Numero(rs.Valore(QStringLiteral("AltroCaloreSens")));
            l.altroLat = Numero(rs.Valore(QStringLiteral("AltroCaloreLat")));
            l.orarioPersone = Intero(rs.Valore(QStringLiteral("TIPO_ORARIO_X_PERS")));
            l.orarioElettrici = Intero(rs.Valore(QStringLiteral("TIPO_ORARIO_X_ELETTR")));
            locali.push_back(std::move(l));
        });
    if (!errore.isEmpty() || locali.empty()) return errore;
    OrdinaPerId(locali);

    // The openings and junctions of the floor, by the walls they lie on.
    QHash<QString, std::vector<ModuloDisegnato>> moduli, inserti;
    errore = PerOgniRiga(lavoro,
                         db::Istruzione(QStringLiteral("SELECT ID, ID_P1, CODICE, OMBREGGIAMENTO, Val(LARGHEZZA), Val(Altezza)"
                                                       " FROM bvgModuli WHERE ID_PIANO = ? AND CODICE <> ''"),
                                        {idPiano}),
                         [&](const db::Recordset& rs) {
                             ModuloDisegnato m;
                             m.id = Testo(rs.Valore(0));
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
    errore = PerOgniRiga(lavoro,
                         db::Istruzione(QStringLiteral("SELECT ID, ID_P1, ID_P2, CODICE, TIPO, NUM_LOCALI FROM bvgDiedri"
                                                       " WHERE ID_PIANO = ? AND CODICE <> ''"),
                                        {idPiano}),
                         [&](const db::Recordset& rs) {
                             DiedroDisegnato d;
                             d.id = Testo(rs.Valore(0));
                             d.codice = rs.Valore(3).toString();
                             d.tipo = Testo(rs.Valore(4));
                             d.numeroLocali = Intero(rs.Valore(5));
                             if (!codici.ponti.contains(ChiaveCodice(d.codice))) return;
                             const QString p1 = ChiaveId(Testo(rs.Valore(1)));
                             const QString p2 = ChiaveId(Testo(rs.Valore(2)));
                             diedri[p1].push_back(d);
                             if (p2 != p1) diedri[p2].push_back(d);
                         });
    if (!errore.isEmpty()) return errore;
    for (auto* elenco : {&moduli, &inserti})
        for (auto& v : *elenco) OrdinaPerId(v);
    for (auto& v : diedri) OrdinaPerId(v);

    // The walls with the lengths that belong to each room.
    QHash<QString, qsizetype> indice;
    for (qsizetype i = 0; i < static_cast<qsizetype>(locali.size()); ++i) indice.insert(ChiaveId(locali[i].id), i);
    errore = PerOgniRiga(
        lavoro,
        db::Istruzione(QStringLiteral("SELECT C.ID_LOCALE, M.ID, M.CODICE, M.ESPOSIZIONE, M.OMBREGGIAMENTO,"
                                      " C.LUNGHEZZA_POTENZA_M, C.LUNGHEZZA_ENERGIA_M, M.Altezza, M.PTPO, M.PTSO"
                                      " FROM bvgCompetenzeMuri AS C INNER JOIN bvgMuri AS M"
                                      " ON M.ID_PIANO = C.ID_PIANO AND M.ID = C.ID_MURO"
                                      " WHERE C.ID_PIANO = ? AND M.CODICE <> ''"),
                       {idPiano}),
        [&](const db::Recordset& rs) {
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
            m.confine = struttura->confine;
            m.altezza = Numero(rs.Valore(7));
            m.ptpo = Testo(rs.Valore(8));
            m.ptso = Testo(rs.Valore(9));
            const QString chiave = ChiaveId(m.id);
            m.moduli = moduli.value(chiave);
            m.inserti = inserti.value(chiave);
            m.diedri = diedri.value(chiave);
            locali[static_cast<size_t>(*l)].muri.push_back(std::move(m));
        });
    for (auto& l : locali) OrdinaPerId(l.muri);
    return errore;
}

} // namespace bv
