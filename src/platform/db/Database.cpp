/*
 * Opens and closes SQLite connections, keeps prepared statements and the statement builder's
 * columns on each connection, and reads the catalogue of tables and columns only when asked. apri
 * opens the file, then proves it is a database by reading its schema, turns on foreign keys and
 * registers the Jet functions; if any step fails, the handle is closed and m_db stays null.
 * VersioneSchema is what every cache checks against: caricaCatalogo, TrovaScrittura and the kept
 * statements compare the version they stored with it, and read again when it differs. Chiudi
 * finalizes the kept statements before it closes the handle; a statement still in use is only
 * marked as an orphan, for its user to finalize. The catalogue reads every table's name at once,
 * but a table's columns only on the first request for that table.
 */
#include "platform/db/Database.h"

#include "platform/db/FunzioniJet.h"
#include "platform/db/Sqlite.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <sqlite3.h>

#include <unordered_map>

namespace bv::db {

using interno::ErroreSqlite;
using interno::EseguiSemplice;

// The catalogue at one schema version. caricaCatalogo fills nomi and oggetti for every table and
// view; tabelle and campi grow as tabellaCatalogo reads each table's columns. Every map is keyed
// in lower case, so lookups ignore letter case.
struct Database::Catalogo {
    struct Oggetto {
        QString nome, tipo, sql;
    };
    int versione = -1;
    // AdottaCatalogo compares this with the connection's path, so a connection never takes a
    // catalogue that was read from another file.
    QString percorso; // the file it was read of
    QStringList nomi;
    QHash<QString, Oggetto> oggetti;     // by lower-case name
    QHash<QString, TabellaInfo> tabelle; // by lower-case name
    // Keyed by chiaveCampo: table "Zone" and column "Codice" give "zone.codice". Entries are added
    // only at the same time as the table's entry in tabelle.
    QHash<QString, CampoInfo> campi;     // by lower-case "table.column"
};

// Kept statements by text, the kept schema-version query and the version last read, and the
// builder's columns.
struct Database::Memoria {
    // Keyed by the exact statement text, so two texts that differ only in spacing are kept as two
    // statements.
    std::unordered_map<QString, std::shared_ptr<Tenuta>> tenute;
    sqlite3_stmt* versione = nullptr;
    sqlite3_stmt* schema = nullptr; // a query that makes the engine read a changed schema
    // Handed out by NotaVersione, so a holder can still mark it invalid after liberaMemoria has
    // dropped this Memoria.
    std::shared_ptr<VersioneNota> nota = std::make_shared<VersioneNota>();
    std::unordered_map<QString, Scrittura> scritture;
};

namespace {
// Bounds of the two stores. The kept statements make room by finalizing those not in use; the
// builder's columns make room by clearing the whole map in ConservaScrittura.
constexpr std::size_t MassimoTenute = 200;
constexpr std::size_t MassimoScritture = 200;

QString chiaveCampo(const QString& tabella, const QString& campo) {
    return tabella.toLower() + QLatin1Char('.') + campo.toLower();
}
} // namespace

void Database::liberaMemoria() {
    if (!m_memoria) return;
    for (auto& [sql, t] : m_memoria->tenute) {
        if (t->inUso) t->orfana = true; // its user finalizes it
        else sqlite3_finalize(t->st);
    }
    // sqlite3_finalize accepts a null pointer, so these two need no check that they were ever
    // prepared.
    sqlite3_finalize(m_memoria->versione);
    sqlite3_finalize(m_memoria->schema);
    m_memoria->nota->valida = false;
    m_memoria.reset();
}

std::shared_ptr<Database::Tenuta> Database::TrovaTenuta(const QString& sql) const {
    if (!m_memoria || !m_db) return nullptr;
    const auto it = m_memoria->tenute.find(sql);
    return it == m_memoria->tenute.end() ? nullptr : it->second;
}

std::shared_ptr<Database::Tenuta> Database::Conserva(const QString& sql, sqlite3_stmt* st) const {
    if (!m_db) return nullptr;
    if (!m_memoria) m_memoria = std::make_unique<Memoria>();
    auto& tenute = m_memoria->tenute;
    // Once 200 statements are kept, every statement not in use is finalized and dropped at once.
    // If all 200 are in use, nothing is kept and nullptr tells the caller to finalize its own
    // statement.
    if (tenute.size() >= MassimoTenute) {
        // A simple bound: the statements not in use make room.
        for (auto it = tenute.begin(); it != tenute.end();) {
            if (it->second->inUso) {
                ++it;
                continue;
            }
            sqlite3_finalize(it->second->st);
            it = tenute.erase(it);
        }
        if (tenute.size() >= MassimoTenute) return nullptr;
    }
    auto t = std::make_shared<Tenuta>();
    t->st = st;
    tenute[sql] = t;
    return t;
}

Database::Database() = default;

Database::~Database() { Chiudi(); }

Database::Database(Database&& altro) noexcept
    : m_db(altro.m_db), m_percorso(std::move(altro.m_percorso)), m_soloLettura(altro.m_soloLettura),
      m_errore(std::move(altro.m_errore)), m_livello(altro.m_livello), m_catalogo(std::move(altro.m_catalogo)),
      m_memoria(std::move(altro.m_memoria)) {
    // The moved-from object is left closed with no store, so its destructor's Chiudi does not
    // touch the handle this object now owns.
    altro.m_db = nullptr;
    altro.m_livello = 0;
}

Database& Database::operator=(Database&& altro) noexcept {
    if (this != &altro) {
        // Closes the connection this object held, finalizing its kept statements, before taking
        // the other object's connection.
        Chiudi();
        m_db = altro.m_db;
        m_percorso = std::move(altro.m_percorso);
        m_soloLettura = altro.m_soloLettura;
        m_errore = std::move(altro.m_errore);
        m_livello = altro.m_livello;
        m_catalogo = std::move(altro.m_catalogo);
        m_memoria = std::move(altro.m_memoria);
        altro.m_db = nullptr;
        altro.m_livello = 0;
    }
    return *this;
}

void Database::Chiudi() {
    // Kept statements are freed first, because sqlite3_close_v2 only postpones the close while
    // unfinalized statements remain.
    liberaMemoria();
    if (m_db) {
        // Recordsets still open keep the connection alive until they are closed.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_livello = 0;
    // Dropping the catalogue makes a later apri, possibly on another file, start with no
    // catalogue.
    m_catalogo.reset();
}

// Returns DatabaseAperto with m_db set, or DatabaseNonAperto with the reason in m_errore and m_db
// null. The path and the read-only flag are recorded even when the open fails.
int Database::apri(const QString& percorso, bool soloLettura, bool crea) {
    Chiudi();
    m_errore.clear();
    m_percorso = percorso;
    m_soloLettura = soloLettura;
    if (percorso.isEmpty()) {
        m_errore = QStringLiteral("Percorso del database non indicato");
        return DatabaseNonAperto;
    }
    const bool memoria = percorso == QLatin1String(":memory:");
    // ":memory:" and a create skip the file check, since neither needs an existing file.
    if (!crea && !memoria && !QFileInfo(percorso).isFile()) {
        m_errore = QStringLiteral("File non trovato: %1").arg(percorso);
        return DatabaseNonAperto;
    }
    // One thread uses a connection at a time: no lock of the engine at every call.
    int flag = (soloLettura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    // A read-only open never creates a file, even when crea is true.
    if (crea && !soloLettura) flag |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(percorso.toUtf8().constData(), &db, flag, nullptr) != SQLITE_OK) {
        m_errore = ErroreSqlite(db);
        // sqlite3_open_v2 can hand back a handle even when it fails. The error text is read from
        // that handle first, then the handle is closed.
        sqlite3_close_v2(db);
        return DatabaseNonAperto;
    }
    // Extended result codes give finer error codes than the primary ones.
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 5000 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // Reading the schema proves the file is a database at all.
    QString errore = interno::EseguiSulCollegamento(db, QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    if (errore.isEmpty()) errore = interno::EseguiSulCollegamento(db, QStringLiteral("PRAGMA foreign_keys=ON"));
    if (errore.isEmpty() && !RegistraFunzioniJet(db)) errore = ErroreSqlite(db);
    if (!errore.isEmpty()) {
        m_errore = errore;
        sqlite3_close_v2(db);
        return DatabaseNonAperto;
    }
    m_db = db;
    return DatabaseAperto;
}

int ApriDatabase(Database& db, const QString& percorso, bool soloLettura, const QString& /*utente*/,
                 const QString& /*password*/) {
    return db.apri(percorso, soloLettura, false);
}

int CreaDatabase(Database& db, const QString& percorso) { return db.apri(percorso, false, true); }

void ChiudiOggetto(Database& db) { db.Chiudi(); }

// Runs the script inside a savepoint. When a statement fails, everything the script already did is
// undone. Inside a caller's transaction the savepoint nests in that transaction and commits
// nothing by itself.
QString EseguiScript(Database& db, const QString& script) {
    if (!db.Aperto()) return QStringLiteral("Database non aperto");
    const Database& c = db;
    QString errore = EseguiSemplice(c, QStringLiteral("SAVEPOINT bv_script"));
    if (!errore.isEmpty()) return errore;
    errore = EseguiSemplice(c, script);
    if (!errore.isEmpty()) {
        // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE has to follow to
        // remove it.
        EseguiSemplice(c, QStringLiteral("ROLLBACK TO bv_script"));
        EseguiSemplice(c, QStringLiteral("RELEASE bv_script"));
        db.ImpostaErrore(errore);
        return errore;
    }
    errore = EseguiSemplice(c, QStringLiteral("RELEASE bv_script"));
    if (!errore.isEmpty()) db.ImpostaErrore(errore);
    return errore;
}

// ---- Catalogue -------------------------------------------------------------------------

int Database::VersioneSchema() const {
    if (!m_db) return -1;
    if (!m_memoria) m_memoria = std::make_unique<Memoria>();
    VersioneNota& nota = *m_memoria->nota;
    // Read inside the transaction still open: this connection holds its read lock since.
    const bool ferma = !sqlite3_get_autocommit(m_db) || m_versioneFerma > 0;
    if (nota.valida && ferma) return nota.versione;
    sqlite3_stmt*& st = m_memoria->versione;
    if (!st && sqlite3_prepare_v2(m_db, "PRAGMA schema_version", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
        nota.valida = false;
        return -1;
    }
    int versione = -1;
    if (sqlite3_step(st) == SQLITE_ROW) versione = sqlite3_column_int(st, 0);
    sqlite3_reset(st);
    if (versione != nota.versione) {
        // Changed since last asked (by another connection, maybe): the engine keeps the schema
        // it read before until a query on a table finds the change, and a statement prepared
        // meanwhile would count the old columns. A query on the schema table reads it again.
        sqlite3_stmt*& schema = m_memoria->schema;
        // Prepared once and stepped only for its effect on the engine; LIMIT 0 means it returns no
        // rows.
        if (schema || sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_schema LIMIT 0", -1, &schema, nullptr) == SQLITE_OK) {
            sqlite3_step(schema);
            sqlite3_reset(schema);
        }
    }
    nota.versione = versione;
    // The note is valid only for a real version read while ferma held. Example: reading 12 inside
    // a transaction makes the next calls return 12 without a query, until SchemaForseCambiato
    // runs. Outside a transaction the note stays invalid.
    nota.valida = versione >= 0 && ferma;
    return versione;
}

// The guard increments a counter instead of setting a flag, so nested guards keep the version
// until the outermost guard ends.
Database::VersioneFerma::VersioneFerma(const Database& db) : m_db(db) { ++m_db.m_versioneFerma; }

Database::VersioneFerma::~VersioneFerma() {
    // Outside a transaction the file is asked again next time.
    if (--m_db.m_versioneFerma == 0 && m_db.m_db && sqlite3_get_autocommit(m_db.m_db)) m_db.SchemaForseCambiato();
}

std::shared_ptr<Database::VersioneNota> Database::NotaVersione() const {
    if (!m_memoria) m_memoria = std::make_unique<Memoria>();
    return m_memoria->nota;
}

void Database::SchemaForseCambiato() const {
    if (m_memoria) m_memoria->nota->valida = false;
}

Database::Scrittura* Database::TrovaScrittura(const QString& chiave) const {
    if (!m_memoria || !m_db) return nullptr;
    const auto it = m_memoria->scritture.find(chiave);
    if (it == m_memoria->scritture.end()) return nullptr;
    // An entry kept at an older schema version is erased and reported as missing, so the builder
    // reads the columns again. The call to VersioneSchema here may itself query the file.
    if (it->second.versione != VersioneSchema()) {
        m_memoria->scritture.erase(it);
        return nullptr;
    }
    return &it->second;
}

Database::Scrittura* Database::ConservaScrittura(const QString& chiave, Scrittura scrittura) const {
    if (!m_db) return nullptr;
    if (!m_memoria) m_memoria = std::make_unique<Memoria>();
    auto& scritture = m_memoria->scritture;
    // At 200 entries the whole map is cleared, not a single entry, before the new entry goes in.
    if (scritture.size() >= MassimoScritture) scritture.clear();
    // The returned pointer points into the map; it lasts until that entry is erased, the map is
    // cleared or the store is freed.
    return &(scritture[chiave] = std::move(scrittura));
}

namespace {

// A NULL column gives a null QString, not an empty one.
QString testo(sqlite3_stmt* st, int c) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return p ? QString::fromUtf8(p) : QString();
}

// The default value written in the schema, as a value (numbers, quoted texts, NULL).
QVariant valorePredefinito(QString sql) {
    sql = sql.trimmed();
    // Repeats while the text is wrapped, so "((5))" becomes "5", and "()" becomes empty and gives
    // an invalid value.
    while (sql.size() >= 2 && sql.startsWith(QLatin1Char('(')) && sql.endsWith(QLatin1Char(')'))) {
        sql = sql.mid(1, sql.size() - 2).trimmed();
    }
    if (sql.isEmpty() || sql.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return {};
    if (sql.size() >= 2 && sql.startsWith(QLatin1Char('\'')) && sql.endsWith(QLatin1Char('\''))) {
        return sql.mid(1, sql.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    }
    bool ok = false;
    // The whole number is tried first, so "3" stays an integer instead of becoming 3.0.
    const qlonglong intero = sql.toLongLong(&ok);
    if (ok) return intero;
    const double reale = sql.toDouble(&ok);
    if (ok) return reale;
    if (sql.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) return -1;
    if (sql.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) return 0;
    return {};
}

// The columns (lower case) for which the table's text declares CHECK (column <> ''), the name
// bare or quoted. One expression, compiled once, scans the table's text; a text without "<>"
// is not scanned at all.
QSet<QString> colonneSenzaTestoVuoto(const QString& sqlTabella) {
    QSet<QString> colonne;
    if (!sqlTabella.contains(QLatin1String("<>"))) return colonne;
    static const QRegularExpression controllo(
        QStringLiteral("CHECK\\s*\\(\\s*(?:\"([^\"]+)\"|`([^`]+)`|\\[([^\\]]+)\\]|([^\\s\"`\\[\\]()<>]+))\\s*<>\\s*''\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    // In each match one of the four groups is filled: double quotes, backticks, square brackets or
    // a bare name. CHECK ("Codice" <> '') and CHECK (Codice<>'') both give codice.
    for (auto it = controllo.globalMatch(sqlTabella); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (int g = 1; g <= 4; ++g)
            if (m.capturedLength(g) > 0) colonne.insert(m.captured(g).toLower());
    }
    return colonne;
}
} // namespace

// Reads again only when the schema version differs from the one the catalogue was read at;
// otherwise the catalogue is kept whole, including the columns read so far. A new catalogue holds
// no columns, so every table's columns are read again when next requested.
void Database::caricaCatalogo() const {
    if (!m_db) {
        m_catalogo.reset();
        return;
    }
    const int versione = VersioneSchema();
    if (m_catalogo && m_catalogo->versione == versione) return;

    // The names first; a table's columns are read when the table is first asked for.
    auto cat = std::make_unique<Catalogo>();
    cat->versione = versione;
    cat->percorso = m_percorso;
    sqlite3_stmt* st = nullptr;
    // Leaves out the engine's internal sqlite_ tables. The ESCAPE makes the underscore a literal
    // character instead of the one-character wildcard.
    if (sqlite3_prepare_v2(m_db,
                           "SELECT name, type, sql FROM sqlite_schema WHERE type IN ('table','view') "
                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                           -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const Catalogo::Oggetto o{testo(st, 0), testo(st, 1), testo(st, 2)};
            cat->nomi.append(o.nome);
            cat->oggetti.insert(o.nome.toLower(), o);
        }
    }
    sqlite3_finalize(st);
    m_catalogo = std::move(cat);
}

std::shared_ptr<const Database::Catalogo> Database::CatalogoLetto() const {
    if (!m_catalogo) return nullptr;
    // Returns a copy, so the result does not change when this connection reads more tables or
    // closes.
    return std::make_shared<const Catalogo>(*m_catalogo);
}

void Database::AdottaCatalogo(const std::shared_ptr<const Catalogo>& catalogo) {
    if (!m_db || !catalogo || catalogo->percorso != m_percorso) return;
    // The catalogue is taken as it is, even at another schema version; caricaCatalogo replaces it
    // at the first lookup if the version differs.
    m_catalogo = std::make_unique<Catalogo>(*catalogo);
}

const TabellaInfo* Database::tabellaCatalogo(const QString& nome) const {
    caricaCatalogo();
    if (!m_catalogo) return nullptr;
    const QString chiave = interno::SenzaParentesiQuadre(nome).toLower();
    if (const auto it = m_catalogo->tabelle.constFind(chiave); it != m_catalogo->tabelle.constEnd()) return &*it;
    const auto og = m_catalogo->oggetti.constFind(chiave);
    if (og == m_catalogo->oggetti.constEnd()) return nullptr;
    const Catalogo::Oggetto& o = *og;
    sqlite3_stmt* st = nullptr;
    TabellaInfo t;
    t.nome = o.nome;
    t.vista = o.tipo == QLatin1String("view");
    const QSet<QString> senzaTestoVuoto = t.vista ? QSet<QString>() : colonneSenzaTestoVuoto(o.sql);
    const QByteArray pragma = QStringLiteral("PRAGMA table_xinfo(%1)").arg(interno::QuotaNome(o.nome)).toUtf8();
    if (sqlite3_prepare_v2(m_db, pragma.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (sqlite3_column_int(st, 6) == 1) continue; // hidden column of a virtual table
            CampoInfo c;
            c.nome = testo(st, 1);
            c.tabella = o.nome;
            c.origine = c.nome;
            // posizione counts only the columns kept, so hidden columns leave no gap in the
            // numbering.
            c.posizione = static_cast<int>(t.campi.size());
            c.tipoDichiarato = testo(st, 2);
            const auto tipo = InterpretaTipo(c.tipoDichiarato);
            c.tipo = tipo.tipo;
            c.dimensione = tipo.dimensione;
            // In table_xinfo, column 3 is notnull, column 4 the default's text, and column 5 the
            // primary-key position, which is nonzero for every key column.
            c.richiesto = sqlite3_column_int(st, 3) != 0;
            if (sqlite3_column_type(st, 4) != SQLITE_NULL) {
                c.predefinitoSql = testo(st, 4);
                c.predefinito = valorePredefinito(c.predefinitoSql);
            }
            c.chiavePrimaria = sqlite3_column_int(st, 5) != 0;
            if ((c.tipo == dbText || c.tipo == dbMemo) && !t.vista) {
                // A text or memo column accepts the empty string unless the table's text holds
                // CHECK (column <> '') for it. Columns of views never get the flag.
                c.lunghezzaZero = !senzaTestoVuoto.contains(c.nome.toLower());
            }
            t.campi.append(c);
        }
    }
    sqlite3_finalize(st);
    // sqlite3_table_column_metadata reports AUTOINCREMENT. It is asked only for primary-key
    // columns of tables.
    if (!t.vista) {
        for (auto& c : t.campi) {
            if (!c.chiavePrimaria) continue;
            int autoinc = 0;
            if (sqlite3_table_column_metadata(m_db, "main", o.nome.toUtf8().constData(), c.nome.toUtf8().constData(),
                                              nullptr, nullptr, nullptr, nullptr, &autoinc) == SQLITE_OK) {
                c.autonumerazione = autoinc != 0;
            }
        }
    }
    // Columns are stored under the schema's own spelling, lowercased, for example "zone.codice".
    for (const CampoInfo& c : t.campi) m_catalogo->campi.insert(chiaveCampo(o.nome, c.nome), c);
    // The table is stored under the requested name, lowercased and without brackets; that is the
    // same key a later lookup makes.
    return &*m_catalogo->tabelle.insert(chiave, t);
}

QStringList Database::Tabelle() const {
    caricaCatalogo();
    return m_catalogo ? m_catalogo->nomi : QStringList();
}

std::optional<TabellaInfo> Database::Tabella(const QString& nome) const {
    const TabellaInfo* t = tabellaCatalogo(nome);
    if (!t) return std::nullopt;
    return *t;
}

std::optional<CampoInfo> Database::Campo(const QString& tabella, const QString& campo) const {
    if (!tabellaCatalogo(tabella)) return std::nullopt;
    // tabellaCatalogo has already loaded the table's columns into campi. Brackets are stripped
    // from both names before the key is made: [Zone] and [Codice] give zone.codice.
    const auto it = m_catalogo->campi.constFind(chiaveCampo(interno::SenzaParentesiQuadre(tabella), interno::SenzaParentesiQuadre(campo)));
    if (it == m_catalogo->campi.constEnd()) return std::nullopt;
    return *it;
}

// Returns the schema's spelling, quoted, not the caller's, so a name taken from data reaches SQL
// only when it names a real table; otherwise the result is an empty string.
QString Database::NomeTabellaSql(const QString& tabella) const {
    const auto t = Tabella(tabella);
    return t ? interno::QuotaNome(t->nome) : QString();
}

QString Database::NomeCampoSql(const QString& tabella, const QString& campo) const {
    const auto c = Campo(tabella, campo);
    return c ? interno::QuotaNome(c->nome) : QString();
}

} // namespace bv::db
