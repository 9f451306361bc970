/*
 * Wraps the SQLite C interface for the rest of the library: preparing and binding statements,
 * reusing the connection's kept statements, reading columns as typed values and running plain
 * statement texts. A run starts at Prendi. It rebinds a free kept statement whose schema version
 * still matches, prepares it again when the schema changed, or prepares a new one and offers it to
 * the Database to keep. IstruzionePronta holds the resulting Presa, caches the column types in it
 * and gives it back through Rendi, which resets a kept statement or finalizes any other. A
 * statement taken through Prendi that may write, and each EseguiSemplice, empties the in-memory
 * rows.
 */
#include "platform/db/Sqlite.h"

#include "platform/db/Database.h"
#include "platform/db/ErroriDatabase.h"

#include <QDateTime>

#include <sqlite3.h>

#include <limits>

namespace bv::db::interno {

namespace {
// The engine's text of the connection's last failure, told apart where the engine's own text
// is not: a connection that holds the write lock and is refused the file for want of time waits
// for readers (a commit cannot write while another connection reads), not for another writer.
QString conAttesa(sqlite3* db, QString testo) {
    // Masking with 0xFF reduces an extended code to its primary one, so any busy variant counts;
    // the note is added only when this connection is itself in a write transaction.
    if (db && (sqlite3_extended_errcode(db) & 0xFF) == SQLITE_BUSY && sqlite3_txn_state(db, nullptr) == SQLITE_TXN_WRITE)
        testo += QLatin1Char(' ') + NotaAttesaLettori();
    return testo;
}
} // namespace

QString ErroreSqlite(sqlite3* db) {
    // Without a connection there is no engine text to read.
    if (!db) return QStringLiteral("Database non aperto");
    return conAttesa(db, QString::fromUtf8(sqlite3_errmsg(db)));
}

QString QuotaNome(const QString& nome) {
    QString q = nome;
    // Inner quotes are doubled, so a"b becomes "a""b" and any name, even one with quotes or
    // blanks, reads as one identifier.
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString SenzaParentesiQuadre(const QString& nome) {
    const QString n = nome.trimmed();
    // Only a pair at both ends is removed: "[x]" gives x, while "[x" and "[" are returned as they
    // are, only trimmed.
    if (n.size() >= 2 && n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) return n.mid(1, n.size() - 2);
    return n;
}

namespace {
const QString UnaSolaIstruzione =
    QStringLiteral("Il testo contiene più di un'istruzione SQL: ne è ammessa una sola.");

// True when the text after the first statement holds only blanks, comments and semicolons.
bool soloResiduoVuoto(sqlite3* db, const char* resto, const char* fine) {
    // Each pass prepares the next statement of the remainder; text holding only blanks, comments
    // or semicolons prepares to no statement and moves dopo forward.
    while (resto && resto < fine) {
        sqlite3_stmt* altro = nullptr;
        const char* dopo = nullptr;
        const int rc = sqlite3_prepare_v2(db, resto, static_cast<int>(fine - resto), &altro, &dopo);
        if (altro) {
            sqlite3_finalize(altro);
            return false;
        }
        if (rc != SQLITE_OK) return false;
        // No progress means the end of the text was reached, which ends the loop.
        if (!dopo || dopo == resto) break;
        resto = dopo;
    }
    return true;
}

QVariant intero(sqlite3_int64 v) {
    // Values that fit an int stay int; 3000000000 comes back as qlonglong.
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        return QVariant(static_cast<int>(v));
    }
    return QVariant(static_cast<qlonglong>(v));
}

QString testoColonna(sqlite3_stmt* st, int c) {
    // The text is fetched before its byte count, so the count is that of the UTF-8 form and
    // embedded zero bytes are kept.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, c));
}

QVariant grezzo(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: return intero(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT: return sqlite3_column_double(st, c);
    case SQLITE_TEXT: return testoColonna(st, c);
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, c));
        return QByteArray(p, sqlite3_column_bytes(st, c));
    }
    // SQLITE_NULL gives an invalid QVariant.
    default: return {};
    }
}

QDateTime leggiData(const QString& testo) {
    static const char* formati[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
                                    "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd"};
    // The formats are tried in order and the first that parses wins; text matching none gives an
    // invalid QDateTime.
    for (const char* f : formati) {
        const QDateTime d = QDateTime::fromString(testo, QLatin1String(f));
        if (d.isValid()) return d;
    }
    return {};
}
} // namespace

sqlite3_stmt* Prepara(const Database& db, const Istruzione& istruzione, QString& errore) {
    // Checks run in order: an open connection, a statement without a build error, then the text
    // itself.
    errore.clear();
    if (!db.Aperto()) {
        errore = QStringLiteral("Database non aperto");
        return nullptr;
    }
    if (!istruzione.Valida()) {
        errore = istruzione.Errore();
        return nullptr;
    }
    const QByteArray sql = istruzione.Sql().toUtf8();
    const char* inizio = sql.constData();
    const char* fine = inizio + sql.size();
    const char* resto = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.Connessione(), inizio, static_cast<int>(sql.size()), &st, &resto) != SQLITE_OK) {
        errore = ErroreSqlite(db.Connessione());
        // A failed prepare may still leave a statement to release; finalizing a null one does
        // nothing.
        sqlite3_finalize(st);
        return nullptr;
    }
    // Text with only blanks or comments prepares successfully to no statement.
    if (!st) {
        errore = QStringLiteral("Istruzione SQL vuota");
        return nullptr;
    }
    // resto points just past the first statement; "SELECT 1; SELECT 2" is refused while "SELECT 1;
    // -- end" passes.
    if (!soloResiduoVuoto(db.Connessione(), resto, fine)) {
        sqlite3_finalize(st);
        errore = UnaSolaIstruzione;
        return nullptr;
    }
    const int segnaposto = sqlite3_bind_parameter_count(st);
    const auto& valori = istruzione.Valori();
    // Every marker must get a value: two ? markers with one value fail here rather than leaving
    // one unbound.
    if (segnaposto != valori.size()) {
        sqlite3_finalize(st);
        errore = QStringLiteral("L'istruzione ha %1 segnaposto ma %2 valori").arg(segnaposto).arg(valori.size());
        return nullptr;
    }
    // SQLite numbers parameters from 1.
    for (int i = 0; i < segnaposto; ++i) LegaValore(st, i + 1, valori[i]);
    return st;
}

bool PuoCambiareSchema(const QString& sql) {
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n && sql.at(i).isSpace()) ++i;
    qsizetype fine = i;
    while (fine < n && sql.at(fine).isLetter()) ++fine;
    // The first word is the run of letters after leading blanks; text opening with a comment or
    // '(' gives an empty or other word and is treated as possibly changing the schema.
    const QStringView parola = QStringView(sql).mid(i, fine - i);
    for (const char* semplice : {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "VALUES", "WITH"})
        if (parola.compare(QLatin1String(semplice), Qt::CaseInsensitive) == 0) return false;
    return true;
}

namespace {
Presa prendi(const Database& db, const Istruzione& istruzione, QString& errore);
}

Presa Prendi(const Database& db, const Istruzione& istruzione, QString& errore) {
    Presa p = prendi(db, istruzione, errore);
    // Rows kept in memory are not answered again once something may have changed them.
    if (p.st && !sqlite3_stmt_readonly(p.st)) SvuotaMemoria(db);
    return p;
}

namespace {
Presa prendi(const Database& db, const Istruzione& istruzione, QString& errore) {
    errore.clear();
    Presa p;
    if (!db.Aperto()) {
        errore = QStringLiteral("Database non aperto");
        return p;
    }
    if (!istruzione.Valida()) {
        errore = istruzione.Errore();
        return p;
    }
    std::shared_ptr<Database::Tenuta> t = db.TrovaTenuta(istruzione.Sql());
    // A free kept statement reuses the answer stored when it was kept; otherwise the text's first
    // word decides.
    const bool cambia = t && !t->inUso ? t->cambiaSchema : PuoCambiareSchema(istruzione.Sql());
    if (cambia) {
        // The schema version is marked possibly stale and nota records it, so Rendi can invalidate
        // it once the statement has run.
        db.SchemaForseCambiato();
        p.nota = db.NotaVersione();
    }
    // Asked before any statement is prepared: a changed schema is read again first.
    const int versione = db.VersioneSchema();
    if (t && !t->inUso && t->versionePreparata != versione) {
        // Prepared before a change of the schema: SQLite would prepare it again on its first
        // step, but its columns (a "*" included) are counted before that, so it is made anew.
        sqlite3_stmt* nuova = Prepara(db, istruzione, errore);
        if (!nuova) return p;
        sqlite3_finalize(t->st);
        t->st = nuova;
        t->versionePreparata = versione;
        // The cached column types belong to the old preparation, so -1 makes Tipi read them again.
        t->versione = -1;
        t->versioneCampi = -1;
        t->inUso = true;
        p.st = nuova;
        p.tenuta = std::move(t);
        p.versione = versione;
        return p;
    }
    // A free kept statement of the current version only needs its values bound again; every marker
    // is rebound, so no value from its last run survives.
    if (t && !t->inUso) {
        const int segnaposto = sqlite3_bind_parameter_count(t->st);
        const auto& valori = istruzione.Valori();
        if (segnaposto != valori.size()) {
            errore = QStringLiteral("L'istruzione ha %1 segnaposto ma %2 valori").arg(segnaposto).arg(valori.size());
            return p;
        }
        for (int i = 0; i < segnaposto; ++i) LegaValore(t->st, i + 1, valori[i]);
        t->inUso = true;
        p.st = t->st;
        p.tenuta = std::move(t);
        p.versione = versione;
        return p;
    }
    // Reached with no kept statement, or with one already in use by a nested run of the same text;
    // in that second case the new statement is not kept and Rendi finalizes it.
    p.st = Prepara(db, istruzione, errore);
    if (p.st && !t) {
        // Conserva may decline; the statement then stays unkept and is finalized when given back.
        if (std::shared_ptr<Database::Tenuta> nuova = db.Conserva(istruzione.Sql(), p.st)) {
            nuova->inUso = true;
            nuova->cambiaSchema = cambia;
            nuova->versionePreparata = versione;
            p.versione = versione;
            p.tenuta = std::move(nuova);
        }
    }
    return p;
}

} // namespace

void Rendi(Presa& p) {
    // The schema version noted when the statement was taken is declared no longer valid, since the
    // statement may have changed it.
    if (p.nota) p.nota->valida = false;
    p.nota.reset();
    if (p.st) {
        // A kept statement goes back reset and free; one whose database has closed (orfana) or
        // that was never kept is finalized.
        if (p.tenuta && !p.tenuta->orfana) {
            sqlite3_reset(p.st);
            p.tenuta->inUso = false;
        } else {
            sqlite3_finalize(p.st);
        }
    }
    p.st = nullptr;
    p.tenuta.reset();
}

IstruzionePronta::IstruzionePronta(const Database& db, const Istruzione& istruzione, QString& errore)
    : m_db(db), m_presa(Prendi(db, istruzione, errore)) {}

IstruzionePronta::~IstruzionePronta() {
    // Types read during this run are saved in the kept statement with the version they belong to,
    // so the next run of the same text at that version skips reading them.
    if (m_presa.st && m_presa.tenuta && !m_presa.tenuta->orfana && m_tipiLetti) {
        m_presa.tenuta->tipi = m_tipi;
        m_presa.tenuta->versione = m_presa.versione;
    }
    Rendi(m_presa);
}

const QList<TipoDao>& IstruzionePronta::Tipi() {
    if (m_tipiLetti || !m_presa.st) return m_tipi;
    Database::Tenuta* t = m_presa.tenuta.get();
    // An unkept statement gets -1, which never matches, so its types are always read from the
    // statement.
    const int versione = t ? m_presa.versione : -1;
    if (t && t->versione == versione && versione >= 0) {
        m_tipi = t->tipi;
    } else {
        // A column's type is that of its declaration, which the statement itself gives for a
        // column read from a table (through a view too) and no expression has: what the
        // catalogue would answer, without reading the catalogue of every table a query touches.
        const int n = sqlite3_column_count(m_presa.st);
        m_tipi.clear();
        m_tipi.reserve(n);
        for (int i = 0; i < n; ++i) m_tipi.append(TipoColonna(m_presa.st, i));
    }
    m_tipiLetti = true;
    return m_tipi;
}

QString EseguiTenuta(const Database& db, const QString& sql) {
    QString errore;
    IstruzionePronta p(db, Istruzione(sql), errore);
    if (!p) return errore;
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(p.st());
    return rc == SQLITE_DONE ? QString() : ErroreSqlite(db.Connessione());
}

void LegaTesto(sqlite3_stmt* st, int indice, const QString& testo) {
    const QByteArray t = testo.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because t is destroyed on return.
    sqlite3_bind_text64(st, indice, t.constData(), static_cast<sqlite3_uint64>(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void LegaValore(sqlite3_stmt* st, int indice, const QVariant& valore) {
    // An invalid QVariant and a null one of any type both bind SQL NULL.
    if (!valore.isValid() || valore.isNull()) {
        sqlite3_bind_null(st, indice);
        return;
    }
    switch (valore.typeId()) {
    // The common types read in place, without a conversion of the value object.
    case QMetaType::Int: sqlite3_bind_int64(st, indice, *static_cast<const int*>(valore.constData())); return;
    case QMetaType::LongLong: sqlite3_bind_int64(st, indice, *static_cast<const qlonglong*>(valore.constData())); return;
    case QMetaType::Double: sqlite3_bind_double(st, indice, *static_cast<const double*>(valore.constData())); return;
    case QMetaType::QString: LegaTesto(st, indice, *static_cast<const QString*>(valore.constData())); return;
    // True is stored as -1, the house form, not as 1.
    case QMetaType::Bool: sqlite3_bind_int(st, indice, valore.toBool() ? -1 : 0); return;
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar: sqlite3_bind_int64(st, indice, valore.toLongLong()); return;
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = valore.toULongLong();
        // Above the largest int64 the value is bound as a double, so 2^63 + 1 is bound as the
        // double 2^63 and loses its last unit.
        if (u > static_cast<qulonglong>(std::numeric_limits<sqlite3_int64>::max())) {
            sqlite3_bind_double(st, indice, static_cast<double>(u));
        } else {
            sqlite3_bind_int64(st, indice, static_cast<sqlite3_int64>(u));
        }
        return;
    }
    case QMetaType::Float: sqlite3_bind_double(st, indice, ValoreReale(valore)); return;
    case QMetaType::QByteArray: {
        const QByteArray b = valore.toByteArray();
        sqlite3_bind_blob64(st, indice, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
        return;
    }
    // Any other type is bound as the text TestoValore gives for it.
    default: {
        const QByteArray t = TestoValore(valore).toUtf8();
        sqlite3_bind_text64(st, indice, t.constData(), static_cast<sqlite3_uint64>(t.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        return;
    }
    }
}

QVariant LeggiColonna(sqlite3_stmt* st, int c, TipoDao tipo) {
    const int memoria = sqlite3_column_type(st, c);
    // Null stays Null whatever the field type.
    if (memoria == SQLITE_NULL) return {};
    const bool numero = memoria == SQLITE_INTEGER || memoria == SQLITE_FLOAT;
    switch (tipo) {
    case dbBoolean:
        // Any nonzero number is true, so both -1 and 1 read as true; text or blob stays as stored.
        if (numero) return QVariant(sqlite3_column_double(st, c) != 0.0);
        return grezzo(st, c);
    case dbByte:
    case dbInteger:
    // Integer fields come back as stored; an integer comes back as int or qlonglong through
    // intero.
    case dbLong: return grezzo(st, c);
    case dbCurrency:
    case dbSingle:
    case dbDouble:
        // Numbers in a real field are read as double even when stored as integer, so 5 reads as
        // 5.0.
        if (numero) return sqlite3_column_double(st, c);
        return grezzo(st, c);
    case dbDate:
        // Only text is parsed as a date; text in none of the formats comes back as the text
        // itself, and numbers come back as stored.
        if (memoria == SQLITE_TEXT) {
            const QString testo = testoColonna(st, c);
            const QDateTime d = leggiData(testo);
            if (d.isValid()) return d;
            return testo;
        }
        return grezzo(st, c);
    case dbText:
    case dbMemo:
        // A text field holding a number reads as its text form (42 becomes "42"); blobs stay
        // bytes.
        if (memoria == SQLITE_BLOB) return grezzo(st, c);
        return testoColonna(st, c);
    default: return grezzo(st, c);
    }
}

TipoDao TipoColonna(sqlite3_stmt* st, int c) {
    const char* dichiarato = sqlite3_column_decltype(st, c);
    // An expression has no declared type and gets CampoInfo's default type.
    return dichiarato ? InterpretaTipo(QString::fromUtf8(dichiarato)).tipo : CampoInfo().tipo;
}

CampoInfo InfoColonna(const Database& db, sqlite3_stmt* st, int c) {
    CampoInfo info;
    const char* tabella = sqlite3_column_table_name(st, c);
    const char* origine = sqlite3_column_origin_name(st, c);
    // The engine's own tables (sqlite_schema, sqlite_sequence) are not in the catalogue: asking
    // for them would only read the catalogue again after every change of the schema.
    if (tabella && origine && qstrnicmp(tabella, "sqlite_", 7) != 0) {
        // The catalogue's entry for the table column is used when there is one.
        if (auto campo = db.Campo(QString::fromUtf8(tabella), QString::fromUtf8(origine))) info = *campo;
    }
    // Otherwise the column's table and origin are still recorded from the statement.
    if (info.origine.isEmpty() && tabella && origine) {
        info.tabella = QString::fromUtf8(tabella);
        info.origine = QString::fromUtf8(origine);
    }
    // The declared type fills in the type and size only when the catalogue gave none.
    if (info.tipoDichiarato.isEmpty()) {
        if (const char* dich = sqlite3_column_decltype(st, c)) {
            info.tipoDichiarato = QString::fromUtf8(dich);
            const auto t = InterpretaTipo(info.tipoDichiarato);
            info.tipo = t.tipo;
            info.dimensione = t.dimensione;
        }
    }
    // The result column's own name (an alias when one is given) and its position overwrite the
    // catalogue's.
    info.nome = QString::fromUtf8(sqlite3_column_name(st, c));
    info.posizione = c;
    return info;
}

QString EseguiSemplice(const Database& db, const QString& sql) {
    if (!db.Aperto()) return ErroreSqlite(nullptr);
    // The memory is emptied first because the text may write, and the schema is marked possibly
    // changed on both sides of the run.
    SvuotaMemoria(db);
    db.SchemaForseCambiato();
    const QString errore = EseguiSulCollegamento(db.Connessione(), sql);
    db.SchemaForseCambiato();
    return errore;
}

QString EseguiSulCollegamento(sqlite3* db, const QString& sql) {
    char* messaggio = nullptr;
    // sqlite3_exec runs each statement of the text in turn, stopping at the first error.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &messaggio) == SQLITE_OK) return {};
    // The message sqlite3_exec wrote is preferred to the connection's text; it is released with
    // sqlite3_free, which ignores null.
    QString errore = messaggio ? conAttesa(db, QString::fromUtf8(messaggio)) : ErroreSqlite(db);
    sqlite3_free(messaggio);
    return errore;
}

} // namespace bv::db::interno
