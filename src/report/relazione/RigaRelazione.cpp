/*
 * Reads, changes, adds and deletes single rows of the report tables through parameterised
 * statements built from a RigaRelazione record. The record keeps two maps keyed by
 * ChiaveCampoRiga: the values the last read found, and the values set since then, with the set
 * fields listed in the order they were set. Reads prefer a set value over a read one. dove turns
 * the record's key into the WHERE clause, aggiungiUguali appends further equalities, campi lists
 * the set fields with their type codes, and esegui runs the result in one transaction expecting
 * exactly one row. LeggiRiga clears the set fields, so changes must be saved before reading the
 * row again.
 */
#include "report/relazione/RigaRelazione.h"

#include "platform/db/Campo.h"
#include "platform/db/Catalogo.h"
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transazione.h"

#include <cmath>

namespace bv {

namespace {

// " WHERE ..." of the record's row, its value bound; an error in the statement for an
// unknown table or key field.
db::Istruzione dove(const db::Database& lavoro, const RigaRelazione& riga) {
    // An empty SQL name is how an unknown table shows here; the error travels inside the
    // statement, so callers test Valida() instead of a separate flag.
    const QString tabella = lavoro.NomeTabellaSql(riga.Tabella());
    db::Istruzione w;
    if (tabella.isEmpty()) {
        w.ImpostaErrore(QStringLiteral("Tabella non trovata: ") + riga.Tabella());
        return w;
    }
    const QString campo = riga.CampoChiave();
    if (campo.isEmpty()) {
        // No key field: the row with the lowest rowid, with no value bound.
        // RigaRelazione::Generale() takes this branch.
        w.Aggiungi(QStringLiteral(" WHERE rowid=(SELECT MIN(rowid) FROM ") + tabella + QLatin1Char(')'));
    } else if (campo.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0) {
        w.Aggiungi(QStringLiteral(" WHERE rowid=?"), {riga.ValoreChiave()});
    } else {
        const QString nome = lavoro.NomeCampoSql(riga.Tabella(), campo);
        if (nome.isEmpty()) w.ImpostaErrore(QStringLiteral("Campo non trovato: ") + campo);
        else w.Aggiungi(QStringLiteral(" WHERE ") + nome + QStringLiteral("=?"), {riga.ValoreChiave()});
    }
    return w;
}

// The fields set, by the type code their column takes: a number into a text column is
// written as its text (as the column holds it), a yes/no as 1 or 0.
void campi(const db::Database& lavoro, const RigaRelazione& riga, db::CostruttoreSql& b) {
    // Only the first field set gets primo true; every later one is passed false.
    bool primo = true;
    for (const CampoRiga& c : riga.Campi()) {
        int tipo = db::vbString;
        switch (c.tipo) {
        case TipoCampoRiga::Testo: tipo = db::vbString; break;
        case TipoCampoRiga::Numero: tipo = db::vbDouble; break;
        case TipoCampoRiga::Intero: tipo = db::vbLong; break;
        case TipoCampoRiga::SiNo: tipo = db::vbInteger; break;
        case TipoCampoRiga::Data: tipo = db::vbDate; break;
        }
        // A number headed for a TEXT or MEMO column is bound as text. For example, a value of 2.5
        // for a text column goes through vbString rather than vbDouble.
        if (c.tipo == TipoCampoRiga::Numero || c.tipo == TipoCampoRiga::Intero) {
            const std::optional<db::CampoInfo> info = lavoro.Campo(riga.Tabella(), ChiaveCampoRiga(c.nome));
            if (info && (info->tipo == db::dbText || info->tipo == db::dbMemo)) tipo = db::vbString;
        }
        b.CampoSql(c.nome, riga.ValoreScritto(c.nome), tipo, primo);
        primo = false;
    }
}

// The further conditions " AND field=?" of uguali.
void aggiungiUguali(const db::Database& lavoro, const QString& tabella, const QList<std::pair<QString, QVariant>>& uguali,
                    db::Istruzione& w) {
    for (const auto& [campo, valore] : uguali) {
        const QString nome = lavoro.NomeCampoSql(tabella, campo);
        if (nome.isEmpty()) w.ImpostaErrore(QStringLiteral("Campo non trovato: ") + campo);
        else w.Aggiungi(QStringLiteral(" AND ") + nome + QStringLiteral("=?"), {valore});
    }
}

// Runs the statement in one transaction, exactly one row expected; a failure gives the error
// followed by the statement (conIstruzione) or alone.
QString esegui(db::Database& lavoro, const db::Istruzione& sql, bool conIstruzione = true) {
    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    // An invalid statement is never run; its recorded error takes the place of the database's
    // error.
    const QString errore = sql.Valida() ? db::EseguiComando(lavoro, sql, 1) : sql.Errore();
    if (!errore.isEmpty()) return conIstruzione ? errore + QStringLiteral("\r\n") + db::TestoIstruzione(sql) : errore;
    // Without an error, the result of the commit is the result of the whole call.
    return t.Conferma();
}

} // namespace

QString ChiaveCampoRiga(const QString& campo) {
    QString n = campo.trimmed();
    // "[Id]" becomes "id". A lone "[" is shorter than 2 characters, so it keeps its bracket and
    // becomes "[".
    if (n.size() >= 2 && n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) n = n.mid(1, n.size() - 2);
    return n.toLower();
}

RigaRelazione::RigaRelazione(const QString& tabella, const QString& campo, const QVariant& valore)
    : m_tabella(tabella), m_campoChiave(campo), m_valoreChiave(valore) {}

RigaRelazione RigaRelazione::Generale() { return RigaRelazione(QStringLiteral("RT_Generale"), QString(), QVariant()); }

QVariant RigaRelazione::valore(const QString& campo) const {
    const QString k = ChiaveCampoRiga(campo);
    // A value set since the last read hides the read one; a field in neither map gives an invalid
    // QVariant.
    const auto s = m_scritti.constFind(k);
    if (s != m_scritti.cend()) return s.value();
    return m_letti.value(k);
}

QString RigaRelazione::Testo(const QString& campo) const {
    const QVariant v = valore(campo);
    // An absent field reads as the empty text.
    return v.isValid() ? db::TestoCampo(v) : QString();
}

std::optional<double> RigaRelazione::Numero(const QString& campo) const { return db::NumeroNoto(valore(campo)); }

std::optional<int> RigaRelazione::Intero(const QString& campo) const { return db::InteroNoto(valore(campo)); }

bool RigaRelazione::SiNo(const QString& campo) const { return db::SiNoCampo(valore(campo)); }

bool RigaRelazione::Nullo(const QString& campo) const {
    const QVariant v = valore(campo);
    // A field the row lacks (invalid) and a stored Null both count as Null.
    return !v.isValid() || v.isNull();
}

void RigaRelazione::imposta(const QString& campo, TipoCampoRiga tipo, const QVariant& v) {
    const QString k = ChiaveCampoRiga(campo);
    // "[Nome]" and "nome" share one key, so setting either a second time keeps the first entry's
    // place in m_campi and only updates its kind.
    if (!m_scritti.contains(k)) {
        m_campi.append({campo, tipo});
    } else {
        for (CampoRiga& c : m_campi)
            if (ChiaveCampoRiga(c.nome) == k) c.tipo = tipo;
    }
    m_scritti.insert(k, v);
}

// A null QString is stored as the empty text, so the column gets "" and not Null.
void RigaRelazione::ImpostaTesto(const QString& campo, const QString& v) { imposta(campo, TipoCampoRiga::Testo, v.isNull() ? QStringLiteral("") : v); }

void RigaRelazione::ImpostaNumero(const QString& campo, const std::optional<double>& v) {
    // NaN and infinities are stored as an invalid QVariant, just like a missing number.
    imposta(campo, TipoCampoRiga::Numero, v && std::isfinite(*v) ? QVariant(*v) : QVariant());
}

void RigaRelazione::ImpostaIntero(const QString& campo, const std::optional<int>& v) {
    imposta(campo, TipoCampoRiga::Intero, db::ValoreCampo(v));
}

// A yes/no is stored as the integer 1 or 0.
void RigaRelazione::ImpostaSiNo(const QString& campo, bool v) { imposta(campo, TipoCampoRiga::SiNo, v ? 1 : 0); }

void RigaRelazione::ImpostaData(const QString& campo, const QDate& v) {
    imposta(campo, TipoCampoRiga::Data, v.isValid() ? QVariant(v) : QVariant());
}

QVariant RigaRelazione::ValoreScritto(const QString& campo) const { return m_scritti.value(ChiaveCampoRiga(campo)); }

void RigaRelazione::ImpostaLetta(const QHash<QString, QVariant>& valori, bool trovata) {
    m_letti.clear();
    for (auto it = valori.cbegin(); it != valori.cend(); ++it) m_letti.insert(ChiaveCampoRiga(it.key()), it.value());
    // The set fields are dropped as well, so any change not yet saved is lost on a read.
    m_scritti.clear();
    m_campi.clear();
    m_letta = trovata;
}

std::optional<double> MisuraNota(const std::optional<double>& valore) {
    // For example, 0, -1 and NaN all give nothing, since !(NaN > 0) is true; 0.04 is kept.
    if (!valore || !(*valore > 0)) return std::nullopt;
    return valore;
}

QString LeggiRiga(db::Database& lavoro, RigaRelazione& riga) {
    // The record is reset first, so a failed or empty read leaves no values and Letta() false.
    riga.ImpostaLetta({}, false);
    const db::Istruzione w = dove(lavoro, riga);
    if (!w.Valida()) return w.Errore();
    db::Istruzione sql(QStringLiteral("SELECT * FROM ") + lavoro.NomeTabellaSql(riga.Tabella()));
    sql.Aggiungi(w.Sql(), w.Valori());
    db::Recordset rs;
    // When no row is found, the result is "" with the record left unread; only a failed open
    // returns the error.
    if (db::ApriRecordset(rs, sql, lavoro, db::dbOpenForwardOnly) != db::RecordsetConRiga)
        return rs.Stato() == db::StatoFallito ? rs.Errore() : QString();
    QHash<QString, QVariant> valori;
    for (int i = 0; i < rs.ContaCampi(); ++i) valori.insert(rs.Campo(i).nome, rs.Valore(i));
    riga.ImpostaLetta(valori, true);
    return {};
}

QString SalvaRiga(db::Database& lavoro, const RigaRelazione& riga, const QList<std::pair<QString, QVariant>>& uguali) {
    // With no field set, no statement is built or run.
    if (riga.Campi().isEmpty()) return {};
    db::Istruzione w = dove(lavoro, riga);
    // The conditions of uguali are appended after the key's WHERE, so every one of them must match
    // for the row to be changed.
    aggiungiUguali(lavoro, riga.Tabella(), uguali, w);
    if (!w.Valida()) return w.Errore();
    db::CostruttoreSql b;
    campi(lavoro, riga, b);
    db::Istruzione sql = b.SqlAggiornamento(lavoro, riga.Tabella());
    // The WHERE clause goes after the SET list that SqlAggiornamento builds.
    sql.Aggiungi(w.Sql(), w.Valori());
    return esegui(lavoro, sql);
}

QString InserisciRiga(db::Database& lavoro, const RigaRelazione& riga) {
    if (riga.Campi().isEmpty()) return {};
    db::CostruttoreSql b;
    campi(lavoro, riga, b);
    // There is no WHERE here, and the record's key is not written unless it was set as a field.
    return esegui(lavoro, b.SqlInserimento(lavoro, riga.Tabella()));
}

QString EliminaRiga(db::Database& lavoro, const RigaRelazione& riga, const QList<std::pair<QString, QVariant>>& uguali) {
    // Unlike SalvaRiga, this runs even with no field set, because only the key matters for a
    // delete.
    db::Istruzione w = dove(lavoro, riga);
    aggiungiUguali(lavoro, riga.Tabella(), uguali, w);
    if (!w.Valida()) return w.Errore();
    db::Istruzione sql(QStringLiteral("DELETE FROM ") + lavoro.NomeTabellaSql(riga.Tabella()));
    sql.Aggiungi(w.Sql(), w.Valori());
    return esegui(lavoro, sql);
}

QString EliminaRigaFiltro(db::Database& db, const QString& tabella, const db::Istruzione& dove,
                          const QList<std::pair<QString, QVariant>>& uguali, bool conIstruzione) {
    const QString nome = db.NomeTabellaSql(tabella);
    if (nome.isEmpty()) return QStringLiteral("Tabella non trovata: ") + tabella;
    db::Istruzione w = dove;
    // An empty filter that has no error yet is refused, so a DELETE without a condition never
    // runs.
    if (w.Sql().trimmed().isEmpty() && w.Valida()) w.ImpostaErrore(QStringLiteral("Nessuna riga selezionata"));
    // Each " AND" is appended to dove, which therefore has to begin with " WHERE".
    aggiungiUguali(db, tabella, uguali, w);
    if (!w.Valida()) return w.Errore();
    db::Istruzione sql(QStringLiteral("DELETE FROM ") + nome);
    sql.Aggiungi(w.Sql(), w.Valori());
    return esegui(db, sql, conIstruzione);
}

db::Istruzione SqlRigheTabella(const db::Database& db, const QString& tabella) {
    const QString nome = db.NomeTabellaSql(tabella);
    db::Istruzione sql(QStringLiteral("SELECT * FROM ") + nome);
    // The statement is still returned with its text, and the error tells the caller not to run it.
    if (nome.isEmpty()) sql.ImpostaErrore(QStringLiteral("Tabella non trovata: ") + tabella);
    return sql;
}

} // namespace bv
