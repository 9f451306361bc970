#pragma once
// The rows of a query.
//
// A forward-only recordset (dbOpenForwardOnly, the usual choice) reads one row at a time
// from the engine; a snapshot (dbOpenSnapshot, also for dbOpenDynaset) reads all rows at
// once and can move back. dbOpenTable takes a table name instead of a query.
// Fields are found by name (any letter case; "Tabella.Campo" finds the field of that table
// in a join) or by 0-based index; each field carries what the catalogue knows of its column
// (classic type code, size, autonumber, zero-length rule).
// Reading a field that does not exist, or a field when there is no current row, throws
// ErroreRun (3265 and 3021), as the classic recordsets do.

#include "platform/db/Catalogo.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace bv::db {

enum TipoRecordset : int {
    dbOpenTable = 1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
    dbOpenForwardOnly = 8,
};

// Result of ApriRecordset (note the sense: 0 means a row is there).
enum EsitoRecordset : int {
    RecordsetConRiga = 0,  // open on its first row
    RecordsetSenzaRiga = 1, // no row, or the query failed (see Stato() and Errore())
};

// Recordset::Stato()
enum StatoRecordset : int {
    StatoConRighe = 0,
    StatoVuoto = 1,
    StatoFallito = 2,
};

namespace err {
inline constexpr int ElementoNonTrovato = 3265;
}

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&& altro) noexcept;
    Recordset& operator=(Recordset&& altro) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool Aperto() const { return m_aperto; }
    int Stato() const { return m_stato; }
    // The error text of a failed query or of a failed read ("" when none).
    const QString& Errore() const { return m_errore; }

    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    // Moves to the next row; a read error of the engine throws ErroreRun (3000).
    void MoveNext();
    // Snapshot only (a forward-only recordset throws ErroreRun 5).
    void MoveFirst();
    void MoveLast();
    void MovePrevious();
    // Snapshot: every row; forward-only: the rows read so far.
    int RecordCount() const;

    int ContaCampi() const { return static_cast<int>(m_campi.size()); }
    const QList<CampoInfo>& Campi() const { return m_campi; }
    const CampoInfo& Campo(int indice) const;
    // Index of the field (-1 when there is none).
    int IndiceCampo(const QString& nome) const;
    bool EsisteCampo(const QString& nome) const { return IndiceCampo(nome) >= 0; }

    QVariant Valore(int indice) const;
    QVariant Valore(const QString& nome) const;
    // Every field of the current row, as Valore gives each (the row shared, not copied).
    QVariantList Riga() const;
    QVariant operator[](const QString& nome) const { return Valore(nome); }
    QVariant operator[](int indice) const { return Valore(indice); }

    void Chiudi();

private:
    friend int ApriRecordset(Recordset&, const Istruzione&, Database&, int);
    void leggiRiga();
    void passo();
    void rilascia();
    const QVariantList& rigaCorrente() const;

    sqlite3_stmt* m_st = nullptr;
    std::shared_ptr<Database::Tenuta> m_tenuta; // when m_st is a kept statement
    std::shared_ptr<Database::VersioneNota> m_nota; // when m_st may change the schema
    bool m_aperto = false;
    bool m_soloAvanti = true;
    int m_stato = StatoVuoto;
    QString m_errore;
    QList<CampoInfo> m_campi;
    QList<QVariantList> m_righe; // snapshot
    // Forward-only: the current row, each field converted when first asked for (m_letti).
    mutable QVariantList m_riga;
    mutable std::vector<bool> m_letti;
    int m_posizione = 0;
    int m_lette = 0;
    bool m_eof = true;
    bool m_bof = true;
};

// Opens the recordset on the query (or, with dbOpenTable, on the table of that name).
// Returns RecordsetConRiga (0) when it is on a first row, RecordsetSenzaRiga (1) when the
// query failed (Stato() 2, Errore() the reason) or gave no row (Stato() 1).
int ApriRecordset(Recordset& rs, const Istruzione& sql, Database& db, int tipo = dbOpenForwardOnly);

// Closes the recordset (one already closed is allowed).
void ChiudiOggetto(Recordset& rs);

} // namespace bv::db
