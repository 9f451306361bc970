#pragma once
// The archive library: records of the component archives read through a cursor per
// archive, table and copy, and records added to the user's copy.
//
// The arguments follow the callers: `utente` non-zero for the user's copy, 0 for the
// maker's. Results are 0 on success and non-zero otherwise (the reason in UltimoErrore()).
//
//   FiltraTbl(23, 0, 1, "(@6@=1 OR @6@=3) AND (@3@=1)", "@1@,@2@");  // select and order
//   for (int r = MuoviRec(23, 0, 1, PrimoRecord); r == 0; r = MuoviRec(23, 0, 1, 1))
//       if (LeggoRec(23, 0, 1, 0, tracciato, valori) == 0) ...;
//
// A cursor holds the rows its filter selected when FiltraTbl ran (a filter with no
// condition selects the whole table) and stands on the first of them; a cursor never
// filtered selects the whole table the first time it is used. Records are added only to
// the user's copy; the maker's copy is opened read-only.

#include "platform/archivi/Archivi.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <map>
#include <memory>
#include <tuple>

namespace bv::archivi {

// Steps of MuoviRec with a meaning of their own.
inline constexpr int PrimoRecord = -10000;
inline constexpr int UltimoRecord = 10000;

class BvArch20 {
public:
    explicit BvArch20(CartelleArchivi cartelle);
    ~BvArch20();
    BvArch20(const BvArch20&) = delete;
    BvArch20& operator=(const BvArch20&) = delete;

    const CartelleArchivi& Cartelle() const { return m_cartelle; }
    // The reason of the last failure ("" after a success).
    const QString& UltimoErrore() const { return m_errore; }

    // Selects and orders the records of a table (texts in the "@n@" syntax, see
    // FiltroArchivio.h) and stands on the first. 0 when the filter was applied.
    int FiltraTbl(int archivio, int tabella, int utente, const QString& filtro, const QString& ordine);
    // Moves the cursor: PrimoRecord to the first record, UltimoRecord to the last, any other
    // step by that many records. 0 while on a record, 1 past either end (or without records).
    int MuoviRec(int archivio, int tabella, int utente, int passo);
    // Reads a record: with chiave 0 the cursor's current record, otherwise the record whose
    // field 0 is chiave (without moving the cursor). 0 when a record was read (tracciato and
    // valori then hold it: valori[n] is field n); 1 when there is none.
    int LeggoRec(int archivio, int tabella, int utente, long chiave, Tracciato& tracciato, QVariantList& valori);
    // The next free code in the user's copy: for table 1 the next code of the group (above
    // the highest in use, else the first gap), for table 0 the next group number. Below 1
    // when the group is full, does not exist in the user's copy, or takes no records of the
    // user (families 0 and 9 of the material archive: their codes mark the special layers).
    long GetNextCounter(int archivio, int tabella, long gruppo);
    // Adds a record to the user's copy: campi are field numbers, valori their values (each
    // converted to its column's type; a text longer than its column is cut to its size). The
    // record is marked as the user's (Upd 1). A record of table 1 must belong to an existing
    // group of the user's copy and lie in its range of codes; a layer of the structure
    // archive must belong to an existing structure. 0 when the record was inserted.
    int InsRec(int archivio, int tabella, const QList<int>& campi, const QVariantList& valori);

    // Changes the fields of a record of the user's copy (the record whose field 0 is
    // codice). Delivered records (Upd 0) cannot be changed. 0 when changed.
    int ModificaRec(int archivio, int tabella, long codice, const QList<int>& campi, const QVariantList& valori);
    // Deletes a record of the user's copy: a group only when no record belongs to it any
    // more, a structure with its layers. Delivered records (Upd 0) cannot be deleted.
    // 0 when deleted.
    int EliminaRec(int archivio, int tabella, long codice);

    // The records of a table selected and ordered as FiltraTbl does, without touching any
    // cursor: righe[r][n] is field n of row r. 0 on success.
    int Seleziona(int archivio, int tabella, bool utente, const QString& filtro, const QString& ordine,
                  QList<QVariantList>& righe, Tracciato* tracciato = nullptr);

    // The open copy of an archive (opened on first use), or nullptr with UltimoErrore().
    FileArchivioAperto* Archivio(int archivio, bool utente);
    // True when the record of that table is a delivered one (Upd 0), in either copy.
    bool Consegnato(int archivio, int tabella, bool utente, long codice);
    // Closes every open archive (the program's end, or before a file is replaced).
    void Chiudi();

private:
    struct Cursore {
        Tracciato tracciato;
        QList<QVariantList> righe;
        int posizione = 0;
        bool filtrato = false;
    };
    Cursore* cursore(int archivio, int tabella, bool utente);
    int fallisce(const QString& errore);
    const Tracciato* tabella(FileArchivioAperto* a, int tabella);
    QString verificaGruppo(FileArchivioAperto* a, int tabella, const QList<int>& campi, const QVariantList& valori);

    CartelleArchivi m_cartelle;
    QString m_errore;
    std::map<std::pair<int, bool>, std::unique_ptr<FileArchivioAperto>> m_archivi;
    std::map<std::tuple<int, int, bool>, Cursore> m_cursori;
};

} // namespace bv::archivi
