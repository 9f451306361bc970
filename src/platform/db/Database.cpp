#include "platform/db/Database.h"

#include "platform/db/FunzioniJet.h"
#include "platform/db/Sqlite.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

namespace bv::db {

using interno::ErroreSqlite;
using interno::EseguiSemplice;

struct Database::Catalogo {
    int versione = -1;
    QStringList nomi;
    QHash<QString, TabellaInfo> tabelle; // by lower-case name
};

Database::Database() = default;

Database::~Database() { Chiudi(); }

Database::Database(Database&& altro) noexcept
    : m_db(altro.m_db), m_percorso(std::move(altro.m_percorso)), m_soloLettura(altro.m_soloLettura),
      m_errore(std::move(altro.m_errore)), m_livello(altro.m_livello), m_catalogo(std::move(altro.m_catalogo)) {
    altro.m_db = nullptr;
    altro.m_livello = 0;
}

Database& Database::operator=(Database&& altro) noexcept {
    if (this != &altro) {
        Chiudi();
        m_db = altro.m_db;
        m_percorso = std::move(altro.m_percorso);
        m_soloLettura = altro.m_soloLettura;
        m_errore = std::move(altro.m_errore);
        m_livello = altro.m_livello;
        m_catalogo = std::move(altro.m_catalogo);
        altro.m_db = nullptr;
        altro.m_livello = 0;
    }
    return *this;
}

void Database::Chiudi() {
    if (m_db) {
        // Recordsets still open keep the connection alive until they are closed.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_livello = 0;
    m_catalogo.reset();
}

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
    if (!crea && !memoria && !QFileInfo(percorso).isFile()) {
        m_errore = QStringLiteral("File non trovato: %1").arg(percorso);
        return DatabaseNonAperto;
    }
    int flag = soloLettura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (crea && !soloLettura) flag |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(percorso.toUtf8().constData(), &db, flag, nullptr) != SQLITE_OK) {
        m_errore = ErroreSqlite(db);
        sqlite3_close_v2(db);
        return DatabaseNonAperto;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    // Reading the schema proves the file is a database at all.
    QString errore = EseguiSemplice(db, QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    if (errore.isEmpty()) errore = EseguiSemplice(db, QStringLiteral("PRAGMA foreign_keys=ON"));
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

QString EseguiScript(Database& db, const QString& script) {
    if (!db.Aperto()) return QStringLiteral("Database non aperto");
    sqlite3* c = db.Connessione();
    QString errore = EseguiSemplice(c, QStringLiteral("SAVEPOINT bv_script"));
    if (!errore.isEmpty()) return errore;
    errore = EseguiSemplice(c, script);
    if (!errore.isEmpty()) {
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

namespace {
int versioneSchema(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int versione = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        versione = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
    return versione;
}

QString testo(sqlite3_stmt* st, int c) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return p ? QString::fromUtf8(p) : QString();
}

QString quota(const QString& nome) {
    QString q = nome;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString senzaParentesiQuadre(const QString& nome) {
    const QString n = nome.trimmed();
    if (n.size() >= 2 && n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) return n.mid(1, n.size() - 2);
    return n;
}

// The default value written in the schema, as a value (numbers, quoted texts, NULL).
QVariant valorePredefinito(QString sql) {
    sql = sql.trimmed();
    while (sql.size() >= 2 && sql.startsWith(QLatin1Char('(')) && sql.endsWith(QLatin1Char(')'))) {
        sql = sql.mid(1, sql.size() - 2).trimmed();
    }
    if (sql.isEmpty() || sql.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return {};
    if (sql.size() >= 2 && sql.startsWith(QLatin1Char('\'')) && sql.endsWith(QLatin1Char('\''))) {
        return sql.mid(1, sql.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    }
    bool ok = false;
    const qlonglong intero = sql.toLongLong(&ok);
    if (ok) return intero;
    const double reale = sql.toDouble(&ok);
    if (ok) return reale;
    if (sql.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) return -1;
    if (sql.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) return 0;
    return {};
}

bool rifiutaTestoVuoto(const QString& sqlTabella, const QString& campo) {
    const QString nome = QRegularExpression::escape(campo);
    const QRegularExpression controllo(
        QStringLiteral("CHECK\\s*\\(\\s*[\"`\\[]?%1[\"`\\]]?\\s*<>\\s*''\\s*\\)").arg(nome),
        QRegularExpression::CaseInsensitiveOption);
    return controllo.match(sqlTabella).hasMatch();
}
} // namespace

void Database::caricaCatalogo() const {
    if (!m_db) {
        m_catalogo.reset();
        return;
    }
    const int versione = versioneSchema(m_db);
    if (m_catalogo && m_catalogo->versione == versione) return;

    auto cat = std::make_unique<Catalogo>();
    cat->versione = versione;
    struct Oggetto {
        QString nome, tipo, sql;
    };
    QList<Oggetto> oggetti;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT name, type, sql FROM sqlite_schema WHERE type IN ('table','view') "
                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                           -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) oggetti.append({testo(st, 0), testo(st, 1), testo(st, 2)});
    }
    sqlite3_finalize(st);

    for (const auto& o : oggetti) {
        TabellaInfo t;
        t.nome = o.nome;
        t.vista = o.tipo == QLatin1String("view");
        const QByteArray pragma = QStringLiteral("PRAGMA table_xinfo(%1)").arg(quota(o.nome)).toUtf8();
        if (sqlite3_prepare_v2(m_db, pragma.constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (sqlite3_column_int(st, 6) == 1) continue; // hidden column of a virtual table
                CampoInfo c;
                c.nome = testo(st, 1);
                c.tabella = o.nome;
                c.origine = c.nome;
                c.posizione = static_cast<int>(t.campi.size());
                c.tipoDichiarato = testo(st, 2);
                const auto tipo = InterpretaTipo(c.tipoDichiarato);
                c.tipo = tipo.tipo;
                c.dimensione = tipo.dimensione;
                c.richiesto = sqlite3_column_int(st, 3) != 0;
                if (sqlite3_column_type(st, 4) != SQLITE_NULL) {
                    c.predefinitoSql = testo(st, 4);
                    c.predefinito = valorePredefinito(c.predefinitoSql);
                }
                c.chiavePrimaria = sqlite3_column_int(st, 5) != 0;
                if ((c.tipo == dbText || c.tipo == dbMemo) && !t.vista) {
                    c.lunghezzaZero = !rifiutaTestoVuoto(o.sql, c.nome);
                }
                t.campi.append(c);
            }
        }
        sqlite3_finalize(st);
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
        cat->nomi.append(o.nome);
        cat->tabelle.insert(o.nome.toLower(), t);
    }
    m_catalogo = std::move(cat);
}

QStringList Database::Tabelle() const {
    caricaCatalogo();
    return m_catalogo ? m_catalogo->nomi : QStringList();
}

std::optional<TabellaInfo> Database::Tabella(const QString& nome) const {
    caricaCatalogo();
    if (!m_catalogo) return std::nullopt;
    const auto it = m_catalogo->tabelle.constFind(senzaParentesiQuadre(nome).toLower());
    if (it == m_catalogo->tabelle.constEnd()) return std::nullopt;
    return *it;
}

std::optional<CampoInfo> Database::Campo(const QString& tabella, const QString& campo) const {
    const auto t = Tabella(tabella);
    if (!t) return std::nullopt;
    return t->campo(senzaParentesiQuadre(campo));
}

QString Database::NomeTabellaSql(const QString& tabella) const {
    const auto t = Tabella(tabella);
    return t ? quota(t->nome) : QString();
}

QString Database::NomeCampoSql(const QString& tabella, const QString& campo) const {
    const auto c = Campo(tabella, campo);
    return c ? quota(c->nome) : QString();
}

} // namespace bv::db
