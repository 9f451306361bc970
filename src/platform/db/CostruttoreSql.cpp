/*
 * Collects named field values with their type codes and turns them into parameterised INSERT and
 * UPDATE statements for one table, and renders values and statements as SQL text. A list is built
 * with CampoSql and ModificaCampoSql. SqlInserimento and SqlAggiornamento then call prepara, which
 * finds the table's columns (kept on the connection per list of names), checks each name, converts
 * each value by its code and cuts texts to the column length. SostituisciParametri and
 * TestoIstruzione share one scanner that finds ? markers outside literals, quoted names and
 * comments.
 */
#include "platform/db/CostruttoreSql.h"

#include "platform/db/Database.h"
#include "platform/db/Sqlite.h"
#include "platform/num/Arrotonda.h"

#include <QDateTime>

#include <cmath>

namespace bv::db {

namespace {

// Doubles any inner double quote: a"b becomes "a""b".
QString quota(const QString& nome) {
    QString q = nome;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

bool nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool eTesto(const QVariant& v) { return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray; }

// A number from a value: numbers as they are, booleans -1/0, texts written with a point.
// An empty text gives Null (vuoto).
bool numero(const QVariant& v, double& d, bool& vuoto) {
    vuoto = false;
    if (v.typeId() == QMetaType::Bool) {
        d = v.toBool() ? -1.0 : 0.0;
        return true;
    }
    if (eTesto(v)) {
        const QString t = v.toString().trimmed();
        // On an empty text d is left untouched. Every caller either tests vuoto before using d or
        // reaches this branch only with non-text values.
        if (t.isEmpty()) {
            vuoto = true;
            return true;
        }
        bool ok = false;
        d = t.toDouble(&ok);
        return ok && std::isfinite(d);
    }
    bool ok = false;
    v.toDouble(&ok);
    d = ValoreReale(v);
    return ok && std::isfinite(d);
}

// Counts serial days from 1899-12-30, with the fraction giving the time of day: 1.5 is 1899-12-31
// 12:00. For a negative serial the fraction counts forward from its whole day: -1.25 is 1899-12-29
// 06:00.
QDateTime dataDaSeriale(double seriale) {
    const QDate zero(1899, 12, 30);
    const double giorni = std::trunc(seriale);
    const double frazione = std::fabs(seriale - giorni);
    const auto ms = static_cast<int>(std::llround(frazione * 86400000.0));
    // QTime::addMSecs wraps past midnight, so a fraction that rounds to a full 86400000 ms is held
    // at 23:59:59.999 instead of becoming 00:00.
    return QDateTime(zero.addDays(static_cast<qint64>(giorni)), QTime(0, 0).addMSecs(std::min(ms, 86399999)));
}

QDateTime dataDaTesto(const QString& t) {
    static const char* formati[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd",
                                    "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm",    "dd/MM/yyyy", "d/M/yyyy"};
    // Formats are tried in order and the first that parses wins. Each is tried as a date and time,
    // then as a date alone at midnight. Only day-first forms are listed, so 03/04/2020 is 3 April.
    for (const char* f : formati) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid()) return d;
        const QDate solo = QDate::fromString(t, QLatin1String(f));
        if (solo.isValid()) return QDateTime(solo, QTime(0, 0));
    }
    return {};
}

// The value converted by its type code; false with the reason in errore.
bool converti(const QVariant& v, int tipo, const QString& campo, QVariant& out, QString& errore) {
    const auto nonValido = [&](const QString& cosa) {
        errore = QStringLiteral("%1 non valido per il campo %2: \"%3\"").arg(cosa, campo, v.toString());
        return false;
    };
    if (tipo == vbBoolean) {
        if (nullo(v)) {
            out = false;
            return true;
        }
        if (eTesto(v)) {
            const QString t = v.toString().trimmed().toLower();
            // Texts are matched after trimming and lowering. The empty text is in falsi, so a
            // blank text is false; a text in neither list is refused.
            static const QStringList veri = {QStringLiteral("true"), QStringLiteral("vero"), QStringLiteral("-1"),
                                             QStringLiteral("1"),    QStringLiteral("si"),   QStringLiteral("sì")};
            static const QStringList falsi = {QStringLiteral("false"), QStringLiteral("falso"), QStringLiteral("0"),
                                              QString(),               QStringLiteral("no")};
            if (veri.contains(t)) out = true;
            else if (falsi.contains(t)) out = false;
            else return nonValido(QStringLiteral("Valore sì/no"));
            return true;
        }
        double d = 0;
        bool vuoto = false;
        if (!numero(v, d, vuoto)) return nonValido(QStringLiteral("Valore sì/no"));
        // Any non-zero number is true; -1 and 1 alike.
        out = d != 0.0;
        return true;
    }
    if (nullo(v)) {
        out = QVariant();
        return true;
    }
    switch (tipo) {
    case vbInteger:
    case vbLong:
    case vbByte: {
        double d = 0;
        bool vuoto = false;
        if (!numero(v, d, vuoto)) return nonValido(QStringLiteral("Numero"));
        if (vuoto) {
            out = QVariant();
            return true;
        }
        // The column's own type decides what is stored: a Long value given with the
        // Integer code (as field copies do) is kept whole.
        const double r = ArrotondaPari(d);
        // The bound stays below 2^53 (about 9.007e15), within which a double holds every whole
        // number exactly, so the qlonglong cast keeps the rounded value.
        if (std::fabs(r) > 9.0e15) {
            errore = QStringLiteral("Valore fuori dell'intervallo consentito per il campo %1: %2").arg(campo, TestoValore(d));
            return false;
        }
        out = static_cast<qlonglong>(r);
        return true;
    }
    case vbSingle:
    case vbDouble:
    case vbCurrency: {
        double d = 0;
        bool vuoto = false;
        if (!numero(v, d, vuoto)) return nonValido(QStringLiteral("Numero"));
        // An empty text is Null here too, not 0.
        out = vuoto ? QVariant() : QVariant(d);
        return true;
    }
    case vbDate: {
        // A QDateTime passes through and a QDate gets midnight. A blank text is Null, other texts
        // go through dataDaTesto, and numbers (booleans too, as -1 or 0) are read as serial dates.
        if (v.typeId() == QMetaType::QDateTime) {
            out = v;
        } else if (v.typeId() == QMetaType::QDate) {
            out = QDateTime(v.toDate(), QTime(0, 0));
        } else if (eTesto(v)) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) {
                out = QVariant();
                return true;
            }
            const QDateTime d = dataDaTesto(t);
            if (!d.isValid()) return nonValido(QStringLiteral("Data"));
            out = d;
        } else {
            double d = 0;
            bool vuoto = false;
            if (!numero(v, d, vuoto)) return nonValido(QStringLiteral("Data"));
            out = dataDaSeriale(d);
        }
        return true;
    }
    // A text code keeps a text as it is and writes any other value through TestoValore; an unknown
    // code passes the value unchanged.
    case vbString: out = eTesto(v) ? v.toString() : TestoValore(v); return true;
    default: out = v; return true;
    }
}

// Doubles single quotes for a SQL literal: O'Brien becomes 'O''Brien'.
QString quotaTesto(const QString& t) {
    QString q = t;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

} // namespace

// Finds a field by name, without regard to case, after SenzaParentesiQuadre; returns -1 when
// absent. The length test skips the case-insensitive compare for names that cannot match.
int CostruttoreSql::indice(const QString& campo) const {
    const QString n = interno::SenzaParentesiQuadre(campo);
    for (int i = 0; i < m_campi.size(); ++i) {
        if (m_campi[i].campo.size() == n.size() && m_campi[i].campo.compare(n, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

bool CostruttoreSql::Contiene(const QString& campo) const { return indice(campo) >= 0; }

void CostruttoreSql::CampoSql(const QString& campo, const QVariant& valore, int tipo, bool primo) {
    if (primo) m_campi.clear();
    ModificaCampoSql(campo, valore, tipo);
}

void CostruttoreSql::ModificaCampoSql(const QString& campo, const QVariant& valore, int tipo, bool /*primo*/) {
    const int i = indice(campo);
    // A name already in the list keeps its place and takes the new value and code. So each name
    // appears once, and the order of first appearance fixes both the column order and the cache
    // key.
    if (i >= 0) {
        m_campi[i].valore = valore;
        m_campi[i].tipo = tipo;
    } else {
        m_campi.append({interno::SenzaParentesiQuadre(campo), valore, tipo});
    }
}

// The table's columns for the names of the list, kept on the connection for the next list of
// the same names (a row written again and again); nullptr, with the error in the statement,
// for an unknown table or a view. A name the table lacks has an empty column (nome "").
Database::Scrittura* CostruttoreSql::colonne(const Database& db, const QString& tabella, Istruzione& ist) const {
    // The key is the table name, then each field name after a NUL: table T with fields a and b
    // gives T, NUL, a, NUL, b. Its length is counted first, so the key is built in one allocation.
    qsizetype lunghezza = tabella.size();
    for (const auto& voce : m_campi) lunghezza += 1 + voce.campo.size();
    QString chiave;
    chiave.reserve(lunghezza);
    chiave += tabella;
    for (const auto& voce : m_campi) {
        chiave += QChar(0);
        chiave += voce.campo;
    }
    if (Database::Scrittura* s = db.TrovaScrittura(chiave)) return s;
    Database::Scrittura s;
    s.versione = db.VersioneSchema();
    const auto t = db.Tabella(tabella);
    if (!t || t->vista) {
        ist.ImpostaErrore(QStringLiteral("Tabella sconosciuta: %1").arg(tabella));
        return nullptr;
    }
    s.tabella = t->nome;
    s.tabellaSql = quota(t->nome);
    bool tutti = true;
    for (const auto& voce : m_campi) {
        const auto c = t->campo(voce.campo);
        tutti = tutti && c.has_value();
        // An unknown name gets an empty CampoInfo, so positions still line up with m_campi and
        // prepara can name the missing field.
        s.campi.append(c ? *c : CampoInfo());
        s.campiSql.append(c ? quota(c->nome) : QString());
    }
    if (!tutti) {
        // Not kept: the error is found again, in its place, by the caller.
        m_colonneSenzaChiave = std::move(s);
        // The pointer leads into this object and stays valid until the next list with a missing
        // name replaces it.
        return &*m_colonneSenzaChiave;
    }
    return db.ConservaScrittura(chiave, std::move(s));
}

bool CostruttoreSql::prepara(const Database& db, const QString& tabella, Istruzione& ist, Database::Scrittura*& colonne,
                             QVariantList& valori) const {
    colonne = this->colonne(db, tabella, ist);
    if (!colonne) return false;
    // Checked after the table, so an unknown table is reported before an empty list.
    if (m_campi.isEmpty()) {
        ist.ImpostaErrore(QStringLiteral("Nessun campo da scrivere nella tabella %1").arg(colonne->tabella));
        return false;
    }
    valori.reserve(m_campi.size());
    // colonne->campi[i] belongs to m_campi[i], because the columns were found in the order of the
    // names that make their key.
    for (qsizetype i = 0; i < m_campi.size(); ++i) {
        const Voce& voce = m_campi[i];
        const CampoInfo& c = colonne->campi[i];
        if (c.nome.isEmpty()) {
            ist.ImpostaErrore(QStringLiteral("Campo sconosciuto: %1.%2").arg(colonne->tabella, voce.campo));
            return false;
        }
        QVariant valore;
        QString errore;
        if (!converti(voce.valore, voce.tipo, c.nome, valore, errore)) {
            ist.ImpostaErrore(errore);
            return false;
        }
        if (c.tipo == dbText && c.dimensione > 0 && valore.typeId() == QMetaType::QString &&
            valore.toString().size() > c.dimensione) {
            // Cut on a whole character: never half of a surrogate pair.
            const QString testo = valore.toString();
            qsizetype fine = c.dimensione;
            // Example: with a limit of 5 and a surrogate pair at positions 4 and 5, 4 characters
            // are kept. testo.at(fine) is in range because the text is longer than the limit.
            if (fine > 0 && testo.at(fine - 1).isHighSurrogate() && testo.at(fine).isLowSurrogate()) --fine;
            valore = testo.left(fine);
        }
        valori.append(valore);
    }
    return true;
}

Istruzione CostruttoreSql::SqlInserimento(const Database& db, const QString& tabella) const {
    Istruzione ist;
    Database::Scrittura* colonne = nullptr;
    QVariantList valori;
    if (!prepara(db, tabella, ist, colonne, valori)) return ist;
    // This is a reference into the column list, so the text is built once and reused by every
    // later list of the same names. Only a kept list gets here, since an unkept one always holds a
    // missing name that prepara refuses.
    QString& sql = colonne->inserimento;
    if (sql.isEmpty()) {
        QStringList marcatori;
        for (int i = 0; i < colonne->campiSql.size(); ++i) marcatori.append(QStringLiteral("?"));
        // Example: table T with fields a and b gives INSERT INTO "T" ("a","b") VALUES (?,?).
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(colonne->tabellaSql, colonne->campiSql.join(QLatin1Char(',')), marcatori.join(QLatin1Char(',')));
    }
    return Istruzione(sql, valori);
}

Istruzione CostruttoreSql::SqlAggiornamento(const Database& db, const QString& tabella) const {
    Istruzione ist;
    Database::Scrittura* colonne = nullptr;
    QVariantList valori;
    if (!prepara(db, tabella, ist, colonne, valori)) return ist;
    QString& sql = colonne->aggiornamento;
    if (sql.isEmpty()) {
        QStringList assegnazioni;
        for (const auto& n : colonne->campiSql) assegnazioni.append(n + QStringLiteral("=?"));
        // The text holds no WHERE clause. Example: table T with field a gives UPDATE "T" SET
        // "a"=?.
        sql = QStringLiteral("UPDATE %1 SET %2").arg(colonne->tabellaSql, assegnazioni.join(QLatin1Char(',')));
    }
    return Istruzione(sql, valori);
}

QString ValoreSql(const QVariant& valore, int tipo) {
    // Null is written as the word Null for every code except vbBoolean, whose conversion turns
    // Null into false.
    if (nullo(valore) && tipo != vbBoolean) return QStringLiteral("Null");
    QVariant v = valore;
    if (tipo != vbEmpty) {
        QString errore;
        // A value that fails its conversion is written as a quoted text of itself.
        if (!converti(valore, tipo, QString(), v, errore)) return quotaTesto(valore.toString());
        if (nullo(v)) return QStringLiteral("Null");
    }
    switch (v.typeId()) {
    case QMetaType::QString: return quotaTesto(v.toString());
    case QMetaType::QByteArray: return quotaTesto(QString::fromUtf8(v.toByteArray()));
    case QMetaType::QDate:
    case QMetaType::QDateTime: return QLatin1Char('#') + TestoValore(v) + QLatin1Char('#');
    case QMetaType::Bool: return TestoValore(v);
    default: {
        bool ok = false;
        // Any other type is written as a number when QVariant can read it as one, and otherwise as
        // quoted text.
        v.toDouble(&ok);
        return ok ? TestoValore(v) : quotaTesto(v.toString());
    }
    }
}

namespace {
// Rewrites the markers of a statement text: each "?" outside quotes (and, when
// quotati is true, each '?' between single quotes) is replaced by what sostituisci gives
// for it (its 0-based index and whether it was quoted); literals, quoted names and
// comments are copied unchanged.
template <typename Sostituisci>
QString riscriviMarcatori(const QString& sql, bool quotati, Sostituisci sostituisci) {
    QString testo;
    testo.reserve(sql.size());
    int marcatori = 0;
    const qsizetype n = sql.size();
    // Copies a quoted part (a literal or a quoted name) up to its closing character.
    const auto copiaFino = [&](qsizetype& i, QChar chiusura) {
        testo += sql.at(i++);
        while (i < n) {
            const QChar c = sql.at(i++);
            testo += c;
            if (c == chiusura) {
                if (chiusura != QLatin1Char(']') && i < n && sql.at(i) == chiusura) {
                    testo += sql.at(i++);
                    continue;
                }
                return;
            }
        }
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            // A quoted marker is exactly '?' with no quote right after it, so '?'' is copied as
            // the start of a literal.
            if (quotati && sql.mid(i, 3) == QLatin1String("'?'") && (i + 3 >= n || sql.at(i + 3) != QLatin1Char('\''))) {
                testo += sostituisci(marcatori++, true);
                i += 3;
            } else {
                copiaFino(i, QLatin1Char('\''));
            }
        } else if (c == QLatin1Char('"')) {
            copiaFino(i, QLatin1Char('"'));
        } else if (c == QLatin1Char('[')) {
            copiaFino(i, QLatin1Char(']'));
        } else if (c == QLatin1Char('`')) {
            copiaFino(i, QLatin1Char('`'));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // A line comment runs up to its newline, which the main loop then copies; an unclosed
            // block comment runs to the end.
            const qsizetype fine = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype fino = fine < 0 ? n : fine;
            testo += sql.mid(i, fino - i);
            i = fino;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype fine = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype fino = fine < 0 ? n : fine + 2;
            testo += sql.mid(i, fino - i);
            i = fino;
        } else if (c == QLatin1Char('?')) {
            // Markers are numbered from 0 in the order met, quoted and bare alike.
            testo += sostituisci(marcatori++, false);
            ++i;
        } else {
            testo += c;
            ++i;
        }
    }
    return testo;
}
} // namespace

// Every marker, quoted or not, becomes a bare ?. The indexes of the quoted ones are marked with
// SegnaMarcatoreTesto, and the values are given through Lega in list order.
Istruzione SostituisciParametri(const QString& sql, const QVariantList& valori) {
    QList<int> marcatoriTesto;
    const QString testo = riscriviMarcatori(sql, true, [&](int indice, bool quotato) {
        if (quotato) marcatoriTesto.append(indice);
        return QStringLiteral("?");
    });
    Istruzione ist(testo);
    for (int m : marcatoriTesto) ist.SegnaMarcatoreTesto(m);
    for (const auto& v : valori) ist.Lega(v);
    return ist;
}

QString TestoIstruzione(const Istruzione& istruzione) {
    const auto& valori = istruzione.Valori();
    // Quoted '?' stay literal text here. Each bare marker becomes ValoreSql of its value, and a
    // marker past the last value stays ?.
    return riscriviMarcatori(istruzione.Sql(), false, [&](int indice, bool) {
        return indice < valori.size() ? ValoreSql(valori[indice]) : QStringLiteral("?");
    });
}

// Gives the value through Lega, as SostituisciParametri does for each value of its list.
void SostituisciParametro(Istruzione& istruzione, const QVariant& valore) { istruzione.Lega(valore); }

} // namespace bv::db
