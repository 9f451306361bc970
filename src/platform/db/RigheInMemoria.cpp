#include "platform/db/RigheInMemoria.h"

#include "platform/db/Database.h"
#include "platform/db/Sqlite.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>

#include <sqlite3.h>

#include <memory>
#include <utility>
#include <vector>

namespace bv::db {

namespace interno {

struct MemoriaRighe {
    const Database* db = nullptr;
    sqlite3* connessione = nullptr;  // the connection the rows were read from
    QHash<QByteArray, RigheLette> righe;
    // The columns of each statement text (the same whatever its values), asked of the
    // catalogue once.
    QHash<QString, QList<CampoInfo>> campi;
    // What callers built from the rows (Conserva): forgotten with them.
    QHash<QByteArray, std::shared_ptr<const void>> conservati;
    int letture = 0;
    int riletture = 0;
};

namespace {

// The guards of this thread (a connection is used by one thread at a time).
thread_local std::vector<std::unique_ptr<MemoriaRighe>> memorie;

// The text and the values, as bytes; empty when a value cannot be written out (such a query
// is not kept).
QByteArray Chiave(const Istruzione& istruzione) {
    QByteArray k;
    QDataStream d(&k, QIODevice::WriteOnly);
    d << istruzione.Sql() << istruzione.Valori();
    return d.status() == QDataStream::Ok ? k : QByteArray();
}

} // namespace

MemoriaRighe* MemoriaDi(const Database& db) {
    if (memorie.empty()) return nullptr;
    for (const auto& m : memorie)
        if (m->db == &db) {
            // The same object on another file (closed and opened again): nothing of before holds.
            if (m->connessione != db.Connessione()) {
                m->righe.clear();
                m->campi.clear();
                m->conservati.clear();
                m->connessione = db.Connessione();
            }
            return m.get();
        }
    return nullptr;
}

void SvuotaMemoria(const Database& db) {
    if (MemoriaRighe* m = MemoriaDi(db)) {
        m->righe.clear();
        m->campi.clear();
        m->conservati.clear();
    }
}

std::shared_ptr<const void> Conservato(const Database& db, const QByteArray& nome) {
    const MemoriaRighe* m = MemoriaDi(db);
    return m ? m->conservati.value(nome) : nullptr;
}

void Conserva(const Database& db, const QByteArray& nome, std::shared_ptr<const void> valore) {
    if (MemoriaRighe* m = MemoriaDi(db)) m->conservati.insert(nome, std::move(valore));
}

const RigheLette* RigheDi(MemoriaRighe& m, const Database& db, const Istruzione& istruzione, QString& errore,
                          bool& fuori) {
    errore.clear();
    fuori = false;
    const QByteArray chiave = Chiave(istruzione);
    if (chiave.isEmpty()) {
        fuori = true;
        return nullptr;
    }
    const auto trovate = m.righe.constFind(chiave);
    if (trovate != m.righe.cend()) {
        ++m.riletture;
        return &trovate.value();
    }
    RigheLette lette;
    {
        IstruzionePronta p(db, istruzione, errore);
        if (!p) return nullptr;
        sqlite3_stmt* st = p.st();
        // A statement that may write is run as always, never kept (it emptied the memory when taken).
        if (!sqlite3_stmt_readonly(st)) {
            fuori = true;
            return nullptr;
        }
        const Database::VersioneFerma ferma(db);
        const int n = sqlite3_column_count(st);
        const auto noti = m.campi.constFind(istruzione.Sql());
        if (noti != m.campi.cend() && noti->size() == n) {
            lette.campi = *noti;
        } else {
            for (int i = 0; i < n; ++i) lette.campi.append(InfoColonna(db, st, i));
            m.campi.insert(istruzione.Sql(), lette.campi);
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QVariantList riga;
            riga.reserve(n);
            for (int i = 0; i < n; ++i) riga.append(LeggiColonna(st, i, lette.campi[i].tipo));
            lette.righe.append(std::move(riga));
        }
        if (rc != SQLITE_DONE) {
            errore = ErroreSqlite(db.Connessione());
            return nullptr;
        }
    }
    ++m.letture;
    return &m.righe.insert(chiave, std::move(lette)).value();
}

} // namespace interno

RigheInMemoria::RigheInMemoria(Database& db) : m_db(db) {
    if (interno::MemoriaDi(db)) return;
    auto m = std::make_unique<interno::MemoriaRighe>();
    m->db = &db;
    m->connessione = db.Connessione();
    interno::memorie.push_back(std::move(m));
    m_attiva = true;
}

RigheInMemoria::~RigheInMemoria() {
    if (!m_attiva) return;
    for (auto it = interno::memorie.begin(); it != interno::memorie.end(); ++it)
        if ((*it)->db == &m_db) {
            interno::memorie.erase(it);
            break;
        }
}

int RigheInMemoria::Letture() const {
    const interno::MemoriaRighe* m = interno::MemoriaDi(m_db);
    return m ? m->letture : 0;
}

int RigheInMemoria::Riletture() const {
    const interno::MemoriaRighe* m = interno::MemoriaDi(m_db);
    return m ? m->riletture : 0;
}

} // namespace bv::db
