/*
 * Reads and writes data through Database: single values, whole columns, checked sums, commands
 * with a row count, and new columns. The readers first ask the connection's row store (MemoriaDi,
 * RigheDi). When RigheDi gives nothing and sets fuori, they fall back to a kept prepared statement
 * (IstruzionePronta) stepped directly; when it gives nothing without fuori, its error is reported.
 * Every failure sets db.Errore() and, when one is passed, the EsitoLettura. Commands go through
 * EseguiConteggio, which can wrap a statement in a savepoint of its own and undo it when the
 * number of changed rows is not the expected one.
 */
#include "platform/db/Dati.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sqlite.h"

#include <QDateTime>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace bv::db {

using interno::ErroreSqlite;

namespace {
// esito is optional; a null pointer means the caller gets no status.
void imposta(EsitoLettura* esito, StatoLettura stato, const QString& errore = {}) {
    if (!esito) return;
    esito->stato = stato;
    esito->errore = errore;
}

// The date as the classic serial number: days since 30 December 1899, time as a fraction.
double numeroData(const QDateTime& d) {
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    const double giorni = static_cast<double>(zero.date().daysTo(d.date()));
    const double frazione = d.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the zero day the fraction is subtracted. Example: 29 Dec 1899 06:00 gives -1 - 0.25 =
    // -1.25, and 31 Dec 1899 06:00 gives 1.25.
    return giorni >= 0 ? giorni + frazione : giorni - frazione;
}

// Builds the literal for a DEFAULT clause. Booleans become -1 or 0. For numeric field types the
// value's text is used bare when it parses as a number. Everything else goes in single quotes with
// its quotes doubled: "it's" gives 'it''s', and a number for a text column is quoted as well.
QString letteralePredefinito(const QVariant& v, int tipoDao) {
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    const bool numerico = tipoDao != dbText && tipoDao != dbMemo && tipoDao != dbDate && tipoDao != dbBinary;
    const QString testo = TestoValore(v);
    if (numerico) {
        bool ok = false;
        testo.toDouble(&ok);
        if (ok) return testo;
    }
    QString q = testo;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}
} // namespace

std::optional<long long> VersioneDati(Database& db) {
    if (!db.Aperto()) return std::nullopt;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.Connessione(), "PRAGMA data_version", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return std::nullopt;
    }
    std::optional<long long> versione;
    if (sqlite3_step(st) == SQLITE_ROW) versione = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return versione;
}

// Reads one column of the first row. Both no row and a failure give an invalid QVariant; esito
// tells them apart. A column index outside the result counts as a failure, with its own error
// text.
QVariant LeggiValore(Database& db, const Istruzione& sql, EsitoLettura* esito, int colonna) {
    QString errore;
    QVariant valore;
    if (interno::MemoriaRighe* memoria = interno::MemoriaDi(db)) {
        bool fuori = false;
        if (const interno::RigheLette* r = interno::RigheDi(*memoria, db, sql, errore, fuori)) {
            if (r->righe.isEmpty()) {
                imposta(esito, NessunaRiga);
            } else if (colonna < 0 || colonna >= r->campi.size()) {
                errore = QStringLiteral("Colonna %1 inesistente").arg(colonna);
                imposta(esito, LetturaFallita, errore);
            } else {
                // From the store the value is taken as it was read; from a direct step it is
                // converted by the column's field type in LeggiColonna.
                valore = r->righe.first().at(colonna);
                imposta(esito, LetturaRiuscita);
            }
            if (!errore.isEmpty()) db.ImpostaErrore(errore);
            return valore;
        }
        if (!fuori) {
            db.ImpostaErrore(errore);
            imposta(esito, LetturaFallita, errore);
            return {};
        }
    }
    {
        interno::IstruzionePronta p(db, sql, errore);
        if (!p) {
            db.ImpostaErrore(errore);
            imposta(esito, LetturaFallita, errore);
            return {};
        }
        sqlite3_stmt* st = p.st();
        // Steps only once; the remaining rows are never read.
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            if (colonna < 0 || colonna >= sqlite3_column_count(st)) {
                errore = QStringLiteral("Colonna %1 inesistente").arg(colonna);
                imposta(esito, LetturaFallita, errore);
            } else {
                valore = interno::LeggiColonna(st, colonna, p.Tipi()[colonna]);
                imposta(esito, LetturaRiuscita);
            }
        } else if (rc == SQLITE_DONE) {
            imposta(esito, NessunaRiga);
        } else {
            errore = ErroreSqlite(db.Connessione());
            imposta(esito, LetturaFallita, errore);
        }
    }
    // db.Errore() is set only on failure; a read that finds no row leaves the earlier error text
    // in place.
    if (!errore.isEmpty()) db.ImpostaErrore(errore);
    return valore;
}

// A null, missing or failed read gives 0. Booleans give -1 or 0, dates their serial number, and
// texts their number after trimming: " 2.5 " gives 2.5, and "abc" gives 0.
double LeggiNumero(Database& db, const Istruzione& sql, EsitoLettura* esito, int colonna) {
    const QVariant v = LeggiValore(db, sql, esito, colonna);
    if (!v.isValid() || v.isNull()) return 0.0;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? -1.0 : 0.0;
    case QMetaType::QDateTime: return numeroData(v.toDateTime());
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    default: return v.toDouble();
    }
}

// The result is column-major: campi[i] holds column i of every row read, so two rows (a1, b1) and
// (a2, b2) give [[a1, a2], [b1, b2]]. A maxRighe of 0 or less reads all rows. No row, or a
// failure, gives an empty list.
QList<QVariantList> LeggiRighe(const Istruzione& sql, Database& db, int maxRighe, EsitoLettura* esito) {
    QList<QVariantList> campi;
    QString errore;
    if (interno::MemoriaRighe* memoria = interno::MemoriaDi(db)) {
        bool fuori = false;
        if (const interno::RigheLette* r = interno::RigheDi(*memoria, db, sql, errore, fuori)) {
            const qsizetype righe = maxRighe > 0 ? std::min<qsizetype>(maxRighe, r->righe.size()) : r->righe.size();
            if (righe == 0) {
                imposta(esito, NessunaRiga);
                return campi;
            }
            campi.resize(r->campi.size());
            for (qsizetype i = 0; i < campi.size(); ++i) {
                campi[i].reserve(righe);
                for (qsizetype k = 0; k < righe; ++k) campi[i].append(r->righe.at(k).at(i));
            }
            imposta(esito, LetturaRiuscita);
            return campi;
        }
        if (!fuori) {
            db.ImpostaErrore(errore);
            imposta(esito, LetturaFallita, errore);
            return campi;
        }
    }
    interno::IstruzionePronta p(db, sql, errore);
    if (!p) {
        db.ImpostaErrore(errore);
        imposta(esito, LetturaFallita, errore);
        return campi;
    }
    sqlite3_stmt* st = p.st();
    const int n = sqlite3_column_count(st);
    const QList<TipoDao> tipi = p.Tipi();
    campi.resize(n);
    int righe = 0;
    int rc = SQLITE_DONE;
    // The row bound is tested before each step, so no row past maxRighe is fetched.
    while ((maxRighe <= 0 || righe < maxRighe) && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) campi[i].append(interno::LeggiColonna(st, i, tipi[i]));
        ++righe;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        errore = ErroreSqlite(db.Connessione());
        db.ImpostaErrore(errore);
        imposta(esito, LetturaFallita, errore);
        // A failure part-way through drops the rows already read.
        campi.clear();
    } else if (righe == 0) {
        imposta(esito, NessunaRiga);
        campi.clear();
    } else {
        imposta(esito, LetturaRiuscita);
    }
    return campi;
}

// Gives the sum only when the expression is non-null in every row; one query counts all rows,
// counts the non-null values and sums them. Values 2, 3 and NULL give counts 3 and 2, and so
// nothing; values 2 and 3 give 5. No rows, a sum that is not finite, or a failed read also give
// nothing. daDove is appended right after the select list, and its bound values are passed along.
std::optional<double> SommaCompleta(Database& db, const QString& espressione, const Istruzione& daDove, EsitoLettura* esito) {
    const Istruzione sql(QStringLiteral("SELECT COUNT(*), COUNT(%1), SUM(%1) ").arg(espressione) + daDove.Sql(), daDove.Valori());
    const QList<QVariantList> r = LeggiRighe(sql, db, 0, esito);
    // LeggiRighe gives one list per column, so three lists holding one row each are expected.
    if (r.size() < 3 || r[0].isEmpty()) return std::nullopt;
    const qlonglong righe = r[0][0].toLongLong();
    if (righe <= 0 || r[1][0].toLongLong() != righe) return std::nullopt;
    bool ok = false;
    const double somma = r[2][0].toDouble(&ok);
    return ok && std::isfinite(somma) ? std::optional<double>(somma) : std::nullopt;
}

// The same rule inside another query: the CASE gives NULL as soon as one row's expression is NULL.
// For values 2 and NULL, COUNT(*) is 2 and COUNT of the expression is 1.
QString SommaCompletaSql(const QString& espressione) {
    return QStringLiteral("(CASE WHEN COUNT(*)=COUNT(%1) THEN SUM(%1) END)").arg(espressione);
}

// An invalid or null value becomes 0 or the empty text; any other value is returned unchanged.
QVariant NonNullo(const QVariant& valore, bool numerico) {
    if (valore.isValid() && !valore.isNull()) return valore;
    return numerico ? QVariant(0) : QVariant(QString());
}

namespace {

// Runs a command to its end and counts the rows it changed. A righeAttese above 0 makes any other
// count an error. With puntoProprio the command runs in savepoint bv_comando, so a failure or a
// wrong count rolls the command back; without it the count is still checked, but nothing is undone
// here.
QString EseguiConteggio(Database& db, const Istruzione& sql, int righeAttese, int* righe, bool puntoProprio) {
    if (righe) *righe = 0;
    QString errore;
    std::optional<interno::IstruzionePronta> p;
    // Held in an optional so the statement can be released before the change count is read and the
    // savepoint is ended.
    p.emplace(db, sql, errore);
    if (!*p) {
        db.ImpostaErrore(errore);
        return errore;
    }
    sqlite3_stmt* st = p->st();
    sqlite3* c = db.Connessione();
    // A statement with an expected row count runs inside a savepoint of its own, so that a
    // wrong count can be undone without touching the caller's other work.
    const bool controllo = righeAttese > 0 && puntoProprio;
    if (controllo) {
        errore = interno::EseguiTenuta(db, QStringLiteral("SAVEPOINT bv_comando"));
        if (!errore.isEmpty()) {
            db.ImpostaErrore(errore);
            return errore;
        }
    }
    const sqlite3_int64 primaTotale = sqlite3_total_changes64(c);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) errore = ErroreSqlite(c);
    p.reset();
    // sqlite3_changes keeps the count of the last data statement, so a definition
    // statement (which changes no row) is told apart by the running total.
    const sqlite3_int64 interessate = sqlite3_total_changes64(c) != primaTotale ? sqlite3_changes64(c) : 0;
    if (righe) *righe = static_cast<int>(interessate);
    if (errore.isEmpty() && righeAttese > 0 && interessate != righeAttese) {
        errore = QStringLiteral("L'istruzione interessa %1 righe invece di %2: la modifica è stata annullata.")
                     .arg(interessate)
                     .arg(righeAttese);
    }
    if (controllo) {
        if (!errore.isEmpty()) interno::EseguiTenuta(db, QStringLiteral("ROLLBACK TO bv_comando"));
        const QString rilascio = interno::EseguiTenuta(db, QStringLiteral("RELEASE bv_comando"));
        // A failed RELEASE is reported only when the command itself succeeded.
        if (errore.isEmpty()) errore = rilascio;
    }
    if (!errore.isEmpty()) db.ImpostaErrore(errore);
    return errore;
}

} // namespace

QString EseguiComando(Database& db, const Istruzione& sql, int righeAttese, int* righe) {
    return EseguiConteggio(db, sql, righeAttese, righe, true);
}

// Inside an open transaction no savepoint is taken, so a wrong row count is reported but not
// undone here. Outside a transaction the command gets its own savepoint, as in EseguiComando.
QString EseguiComandoCoperto(Database& db, const Istruzione& sql, int righeAttese, int* righe) {
    sqlite3* c = db.Connessione();
    const bool inTransazione = c && sqlite3_get_autocommit(c) == 0;
    return EseguiConteggio(db, sql, righeAttese, righe, !inTransazione);
}

// Prepares the statement and finalizes it at once, so its syntax and the names it uses are checked
// without running it.
bool VerificaSql(Database& db, const Istruzione& sql, QString* errore) {
    QString e;
    sqlite3_stmt* st = interno::Prepara(db, sql, e);
    if (st) sqlite3_finalize(st);
    if (errore) *errore = e;
    return st != nullptr;
}

bool EsisteElemento(const Database& db, const QString& tabella) { return db.Tabella(tabella).has_value(); }

bool EsisteElemento(const Database& db, const QString& tabella, const QString& campo) {
    return db.Campo(tabella, campo).has_value();
}

bool EsisteElemento(const Recordset& rs, const QString& campo) { return rs.EsisteCampo(campo); }

// Adds a column to a table; a view is rejected as an unknown table. An existing column with the
// same field type counts as done, and one with another type is an error. Text and memo columns get
// COLLATE NOCASE. When lunghezzaZero is false they also get CHECK (column <> ''), the form
// colonneSenzaTestoVuoto recognizes when the catalogue reads the table.
QString CreaCampo(Database& db, const QString& tabella, const QString& campo, int tipoDao, int dimensione,
                  const QVariant& predefinito, bool lunghezzaZero, bool richiesto) {
    const auto t = db.Tabella(tabella);
    if (!t || t->vista) return QStringLiteral("Tabella sconosciuta: %1").arg(tabella);
    QString nome = campo.trimmed();
    // [Codice] and Codice both give Codice.
    if (nome.startsWith(QLatin1Char('[')) && nome.endsWith(QLatin1Char(']'))) nome = nome.mid(1, nome.size() - 2);
    if (nome.isEmpty()) return QStringLiteral("Nome del campo non indicato");
    if (const auto esistente = t->campo(nome)) {
        if (esistente->tipo == tipoDao) return {};
        return QStringLiteral("Il campo %1.%2 esiste già con un altro tipo").arg(t->nome, esistente->nome);
    }
    const QString tipo = DichiaraTipo(tipoDao, dimensione);
    if (tipo.isEmpty()) return QStringLiteral("Tipo di campo non valido: %1").arg(tipoDao);
    const bool testo = tipoDao == dbText || tipoDao == dbMemo;
    QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(interno::QuotaNome(t->nome), interno::QuotaNome(nome), tipo);
    if (richiesto) sql += QStringLiteral(" NOT NULL");
    if (predefinito.isValid() && !predefinito.isNull()) sql += QStringLiteral(" DEFAULT ") + letteralePredefinito(predefinito, tipoDao);
    if (testo) sql += QStringLiteral(" COLLATE NOCASE");
    if (testo && !lunghezzaZero) sql += QStringLiteral(" CHECK (%1 <> '')").arg(interno::QuotaNome(nome));
    const QString errore = interno::EseguiSemplice(db, sql);
    if (!errore.isEmpty()) db.ImpostaErrore(errore);
    return errore;
}

} // namespace bv::db
