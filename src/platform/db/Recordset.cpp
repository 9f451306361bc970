/*
 * Opens and walks the rows of a query. ApriRecordset first asks the rows kept by a RigheInMemoria
 * guard, and otherwise takes a statement from the connection through interno::Prendi. A
 * forward-only recordset keeps the statement, steps it through passo, and converts each field only
 * when Valore or Riga asks for it. A snapshot steps to the end at once, stores every row in
 * m_righe and gives the statement back. The Move methods only change m_posizione, m_eof and m_bof,
 * and rigaCorrente refuses reads when no row is current.
 */
#include "platform/db/Recordset.h"

#include "platform/core/ErroreRun.h"
#include "platform/db/Database.h"
#include "platform/db/Sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace bv::db {

Recordset::Recordset() = default;

Recordset::~Recordset() { Chiudi(); }

// Starts from the default members and takes altro's whole state through the move assignment.
Recordset::Recordset(Recordset&& altro) noexcept { *this = std::move(altro); }

Recordset& Recordset::operator=(Recordset&& altro) noexcept {
    if (this != &altro) {
        // Our own statement is given back before we take the other's.
        Chiudi();
        m_st = altro.m_st;
        m_tenuta = std::move(altro.m_tenuta);
        m_nota = std::move(altro.m_nota);
        m_aperto = altro.m_aperto;
        m_soloAvanti = altro.m_soloAvanti;
        m_stato = altro.m_stato;
        m_errore = std::move(altro.m_errore);
        m_campi = std::move(altro.m_campi);
        m_righe = std::move(altro.m_righe);
        m_riga = std::move(altro.m_riga);
        m_letti = std::move(altro.m_letti);
        m_posizione = altro.m_posizione;
        m_lette = altro.m_lette;
        m_eof = altro.m_eof;
        m_bof = altro.m_bof;
        // Nulled before altro.Chiudi, so the statement now held here is not given back a second
        // time.
        altro.m_st = nullptr;
        altro.Chiudi();
    }
    return *this;
}

// The statement given back: a kept one to its connection, any other finalized.
void Recordset::rilascia() {
    interno::Presa p{m_st, std::move(m_tenuta), -1, std::move(m_nota)};
    interno::Rendi(p);
    m_st = nullptr;
    // Reset explicitly, so the holders are empty whatever the move left in them.
    m_tenuta.reset();
    m_nota.reset();
}

void Recordset::Chiudi() {
    rilascia();
    m_aperto = false;
    m_campi.clear();
    m_righe.clear();
    m_riga.clear();
    m_letti.clear();
    m_posizione = 0;
    m_lette = 0;
    // A closed recordset reads as being at both ends.
    m_eof = true;
    m_bof = true;
}

void ChiudiOggetto(Recordset& rs) { rs.Chiudi(); }

void Recordset::leggiRiga() {
    m_riga.clear();
    m_riga.reserve(m_campi.size());
    for (int i = 0; i < m_campi.size(); ++i) m_riga.append(interno::LeggiColonna(m_st, i, m_campi[i].tipo));
}

// One step of the engine: fills the current row, or ends the rows (m_eof). A failure
// leaves the reason in m_errore and ends the rows too. A forward-only recordset answered from
// rows kept in memory (RigheInMemoria) holds them in m_righe and steps along them.
void Recordset::passo() {
    // Rows come from the in-memory set when there is no statement. m_posizione starts at -1, so
    // with 3 rows the steps land on 0, 1 and 2, and the next one finds 2+1 < 3 false and ends.
    if (m_soloAvanti && !m_st) {
        if (m_posizione + 1 < m_righe.size()) {
            ++m_posizione;
            m_riga = m_righe[m_posizione];
            // Kept rows are already converted, so every field is marked as read.
            m_letti.assign(static_cast<std::size_t>(m_campi.size()), true);
            ++m_lette;
            m_eof = false;
        } else {
            m_eof = true;
            m_riga.clear();
            m_letti.clear();
            m_righe.clear();
        }
        return;
    }
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW) {
        if (m_soloAvanti) {
            // A field is read when asked for (see Valore): none of this row yet. A row handed out
            // whole (Riga) is left to its holder.
            if (m_riga.size() != m_campi.size() || !m_riga.isDetached()) m_riga = QVariantList(m_campi.size());
            m_letti.assign(static_cast<std::size_t>(m_campi.size()), false);
        } else {
            leggiRiga();
        }
        ++m_lette;
        m_eof = false;
        return;
    }
    m_eof = true;
    m_riga.clear();
    m_letti.clear();
    // Ending or failing, the statement is given back. m_st becoming null is what stops the
    // snapshot loop in ApriRecordset.
    if (rc != SQLITE_DONE) m_errore = interno::ErroreSqlite(sqlite3_db_handle(m_st));
    rilascia();
}

int ApriRecordset(Recordset& rs, const Istruzione& sql, Database& db, int tipo) {
    rs.Chiudi();
    rs.m_errore.clear();
    // The state stays failed until a result set is reached.
    rs.m_stato = StatoFallito;
    Istruzione istruzione = sql;
    if (tipo == dbOpenTable) {
        const QString nome = db.NomeTabellaSql(sql.Sql());
        // An unknown table returns with the reason in m_errore but leaves the database's last
        // error alone.
        if (nome.isEmpty()) {
            rs.m_errore = QStringLiteral("Tabella sconosciuta: %1").arg(sql.Sql());
            return RecordsetSenzaRiga;
        }
        istruzione = Istruzione(QStringLiteral("SELECT * FROM ") + nome);
    }
    QString errore;
    if (interno::MemoriaRighe* memoria = interno::MemoriaDi(db)) {
        bool fuori = false;
        // A null result with fuori set means the query is not kept, because a value could not be
        // written out or the statement may write. It then falls through to the engine. Without
        // fuori, a null result is a failure.
        if (const interno::RigheLette* r = interno::RigheDi(*memoria, db, istruzione, errore, fuori)) {
            rs.m_campi = r->campi;
            rs.m_righe = r->righe;
            rs.m_soloAvanti = tipo == dbOpenForwardOnly;
            rs.m_aperto = true;
            if (rs.m_soloAvanti) {
                // This is -1 so that the first passo lands on row 0.
                rs.m_posizione = -1;
                rs.passo();
            } else {
                rs.m_posizione = 0;
                rs.m_eof = rs.m_righe.isEmpty();
            }
            rs.m_bof = rs.m_eof;
            rs.m_stato = rs.m_eof ? StatoVuoto : StatoConRighe;
            return rs.m_eof ? RecordsetSenzaRiga : RecordsetConRiga;
        }
        if (!fuori) {
            rs.m_errore = errore;
            db.ImpostaErrore(errore);
            return RecordsetSenzaRiga;
        }
    }
    interno::Presa presa = interno::Prendi(db, istruzione, errore);
    rs.m_st = presa.st;
    rs.m_tenuta = std::move(presa.tenuta);
    rs.m_nota = std::move(presa.nota);
    if (!rs.m_st) {
        rs.m_errore = errore;
        db.ImpostaErrore(errore);
        return RecordsetSenzaRiga;
    }
    // What the catalogue knows of the columns, read once per kept statement and schema version.
    const int versione = rs.m_tenuta ? presa.versione : -1;
    if (rs.m_tenuta && versione >= 0 && rs.m_tenuta->versioneCampi == versione) {
        rs.m_campi = rs.m_tenuta->campi;
    } else {
        const Database::VersioneFerma ferma(db);
        const int n = sqlite3_column_count(rs.m_st);
        for (int i = 0; i < n; ++i) rs.m_campi.append(interno::InfoColonna(db, rs.m_st, i));
        if (rs.m_tenuta && versione >= 0) {
            rs.m_tenuta->campi = rs.m_campi;
            rs.m_tenuta->versioneCampi = versione;
        }
    }
    rs.m_soloAvanti = tipo == dbOpenForwardOnly;
    rs.m_aperto = true;

    if (rs.m_soloAvanti) {
        rs.passo();
    } else {
        // The loop ends when passo gives the statement back at the end of the rows or on a
        // failure.
        while (rs.m_st) {
            rs.passo();
            if (!rs.m_eof) rs.m_righe.append(rs.m_riga);
        }
        rs.m_riga.clear();
        rs.m_eof = rs.m_righe.isEmpty();
    }
    // The recordset is closed, but Chiudi does not clear m_errore, so Errore() still gives the
    // reason.
    if (!rs.m_errore.isEmpty()) {
        db.ImpostaErrore(rs.m_errore);
        rs.Chiudi();
        rs.m_stato = StatoFallito;
        return RecordsetSenzaRiga;
    }
    rs.m_bof = rs.m_eof;
    rs.m_stato = rs.m_eof ? StatoVuoto : StatoConRighe;
    return rs.m_eof ? RecordsetSenzaRiga : RecordsetConRiga;
}

void Recordset::MoveNext() {
    if (m_eof) throw ErroreRun(bv::err::NessunRecordCorrente, QStringLiteral("Nessun record corrente"));
    m_bof = false;
    if (m_soloAvanti) {
        passo();
        // m_eof is already set by passo when the read fails.
        if (!m_errore.isEmpty()) throw ErroreRun(bv::err::ErroreDatabase, m_errore);
    } else {
        ++m_posizione;
        // With 2 rows, the positions go 0, 1, then 2, which sets eof.
        m_eof = m_posizione >= m_righe.size();
    }
}

namespace {
[[noreturn]] void soloSnapshot() {
    throw ErroreRun(bv::err::ChiamataNonValida, QStringLiteral("Operazione non consentita su un recordset a sola lettura in avanti"));
}
} // namespace

void Recordset::MoveFirst() {
    if (m_soloAvanti) {
        // A forward-only recordset still on its first row, or with none read, is already where
        // MoveFirst would put it.
        if (m_lette <= 1) return;
        soloSnapshot();
    }
    m_posizione = 0;
    m_eof = m_righe.isEmpty();
    m_bof = m_righe.isEmpty();
}

void Recordset::MoveLast() {
    if (m_soloAvanti) soloSnapshot();
    // On an empty snapshot the flags stay as they are.
    if (m_righe.isEmpty()) return;
    m_posizione = static_cast<int>(m_righe.size()) - 1;
    m_eof = false;
    m_bof = false;
}

void Recordset::MovePrevious() {
    if (m_soloAvanti) soloSnapshot();
    if (m_bof) throw ErroreRun(bv::err::NessunRecordCorrente, QStringLiteral("Nessun record corrente"));
    --m_posizione;
    // Stepping before the first row leaves the position at -1 and sets bof. eof is set only when
    // there are no rows. From eof the position goes back to the last row.
    if (m_posizione < 0) {
        m_posizione = -1;
        m_bof = true;
        m_eof = m_righe.isEmpty();
    } else {
        m_eof = false;
    }
}

int Recordset::RecordCount() const { return m_soloAvanti ? m_lette : static_cast<int>(m_righe.size()); }

const CampoInfo& Recordset::Campo(int indice) const {
    if (indice < 0 || indice >= m_campi.size()) {
        throw ErroreRun(err::ElementoNonTrovato, QStringLiteral("Elemento non trovato nell'insieme: %1").arg(indice));
    }
    return m_campi[indice];
}

int Recordset::IndiceCampo(const QString& nome) const {
    QString n = nome.trimmed();
    // "[Codice]" is looked up as "Codice".
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) n = n.mid(1, n.size() - 2);
    // (names of another length never match: the letter case folds one character to one)
    for (int i = 0; i < m_campi.size(); ++i) {
        if (m_campi[i].nome.size() == n.size() && m_campi[i].nome.compare(n, Qt::CaseInsensitive) == 0) return i;
    }
    // This applies only when the dot is not the first character. For "StrOpache.Codice" it matches
    // the field whose source table is StrOpache and whose source column is Codice.
    const int punto = static_cast<int>(n.indexOf(QLatin1Char('.')));
    if (punto > 0) {
        const QString tabella = n.left(punto);
        const QString campo = n.mid(punto + 1);
        for (int i = 0; i < m_campi.size(); ++i) {
            if (m_campi[i].tabella.compare(tabella, Qt::CaseInsensitive) == 0 &&
                m_campi[i].origine.compare(campo, Qt::CaseInsensitive) == 0) {
                return i;
            }
        }
    }
    return -1;
}

const QVariantList& Recordset::rigaCorrente() const {
    // Forward-only: the row is current until eof. Snapshot: it is current while the position is
    // inside the rows.
    const bool fuori = m_soloAvanti ? m_eof : (m_posizione < 0 || m_posizione >= m_righe.size());
    if (fuori) throw ErroreRun(bv::err::NessunRecordCorrente, QStringLiteral("Nessun record corrente"));
    return m_soloAvanti ? m_riga : m_righe[m_posizione];
}

QVariant Recordset::Valore(int indice) const {
    const QVariantList& riga = rigaCorrente();
    if (indice < 0 || indice >= riga.size()) {
        throw ErroreRun(err::ElementoNonTrovato, QStringLiteral("Elemento non trovato nell'insieme: %1").arg(indice));
    }
    if (m_soloAvanti) {
        const auto i = static_cast<std::size_t>(indice);
        // Each field of the row is converted at most once; m_riga and m_letti are mutable for
        // this.
        if (!m_letti[i]) {
            m_riga[indice] = interno::LeggiColonna(m_st, indice, m_campi[indice].tipo);
            m_letti[i] = true;
        }
        // Read through the const operator so the list is not detached.
        return std::as_const(m_riga)[indice];
    }
    return riga[indice];
}

QVariantList Recordset::Riga() const {
    const QVariantList& riga = rigaCorrente();
    if (!m_soloAvanti) return riga;
    for (int i = 0; i < riga.size(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The row is completed before it is handed out. The next passo then finds the list shared
        // and starts a new one.
        if (m_letti[k]) continue;
        m_riga[i] = interno::LeggiColonna(m_st, i, m_campi[i].tipo);
        m_letti[k] = true;
    }
    return m_riga;
}

QVariant Recordset::Valore(const QString& nome) const {
    const int i = IndiceCampo(nome);
    // An unknown name throws 3265 with the name in the message.
    if (i < 0) throw ErroreRun(err::ElementoNonTrovato, QStringLiteral("Elemento non trovato nell'insieme: %1").arg(nome));
    return Valore(i);
}

} // namespace bv::db
