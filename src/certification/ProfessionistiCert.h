#pragma once
// The professionals named on the certificates (RT_Profess of the certification database, one
// row per person and role) as the personal-data dialog reads and writes them, and the archive
// of professionals of the user building library (Lib_RT_Professionisti of LibEdi.dat) it saves
// into and takes from.
//
// A professional is read and written by its row id, never found again by the values a list
// shows: a list that does not show a field cannot blank it. Every value is bound; a Null field
// reads as the empty text.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace bv::db {
class Database;
}

namespace bv::certificazione {

// The fields of a person, in the order of the dialog's fields and of the archive's columns:
// Titolo, Cognome, Nome, Albo, Provincia, Numero, Indirizzo, NumCiv, Citta, Cap, Prov, Tel,
// Mail, LuogoN, DataN, CF.
namespace CampiPersona {
enum : int {
    Titolo = 0, Cognome, Nome, Albo, Provincia, Numero, Indirizzo, NumCiv, Citta, Cap, Prov, Tel, Mail, LuogoN, DataN, CF,
    Numero_campi
};
}
const QStringList& NomiCampiPersona();
// The fourteen fields the dialog shows (all but LuogoN and CF): together they tell a person of
// a role from another.
const QList<int>& CampiIdentitaPersona();
// The input limit of each field (0: none).
int LunghezzaCampoPersona(int campo);

// The roles the dialog edits: the four list roles "RT_PrgIso", "RT_PrgImp", "RT_DirIso",
// "RT_DirImp" (several rows each) and the single roles "CR_Costr", "CR_TecnAb", "CR_Certif".
// The word of the caption ("progettista dell'isolamento", ...); "" for a role it does not know.
QString ParolaRuolo(const QString& ruolo);
bool RuoloSingolo(const QString& ruolo);

// A professional of the certification database.
struct ProfessionistaCert {
    qlonglong riga = 0;  // the row id; 0 for one not stored yet
    QString ruolo;       // TipoProf
    QStringList valori;  // NomiCampiPersona() in order, trimmed; a Null as ""
    bool operator==(const ProfessionistaCert&) const = default;
};

// Reads the row of that id and role; nothing when there is none (errore: a failed read).
std::optional<ProfessionistaCert> LeggiProfessionistaCert(db::Database& db, const QString& ruolo, qlonglong riga,
                                                          QString* errore = nullptr);
// The row of a single role (the first, when the job has more): nothing when there is none.
std::optional<ProfessionistaCert> LeggiProfessionistaSingolo(db::Database& db, const QString& ruolo,
                                                             QString* errore = nullptr);

// How a save went.
enum class EsitoProfessionista {
    Salvato,
    GiaInserito,   // a new person equal to one of the role ("Dati già inseriti")
    GiaEsistente,  // a person changed into another of the role ("Dati già esistenti")
    Errore,        // the write failed (errore says why); nothing written
};
// Writes the professional in one transaction, every field of the person:
// - a single role: its row (the first) is updated, or inserted when there is none;
// - a new person of a list role (riga 0): inserted, unless the role holds the same person;
// - a stored person (riga > 0): its row of that role updated, unless the change makes it
//   another person the role already holds. A row no longer there is an error.
// The person is the fourteen shown fields, compared trimmed and without regard to letter case,
// an empty field matching an empty or Null one. On success riga holds the row id.
EsitoProfessionista SalvaProfessionistaCert(db::Database& db, ProfessionistaCert& p, QString* errore = nullptr);

// ---- The archive of the user library ----------------------------------------------------------

QString TabellaArchivioProfessionisti();  // "Lib_RT_Professionisti"
QString NomeLibreriaUtente();             // "LibEdi.dat"

// Opens the user building library of that folder for writing: "" or the reason it could not.
QString ApriLibreriaUtente(db::Database& libreria, const QString& cartellaArchivi);

// The archive's rows for the chooser: the row id first (the item's key), then every field.
QString SqlArchivioProfessionisti();
// A row of the archive by its id, its values in the order of NomiCampiPersona() (a Null as
// ""); nothing when there is none.
std::optional<QStringList> LeggiRigaArchivio(db::Database& libreria, qlonglong riga, QString* errore = nullptr);
// Deletes the archive row of that id when it still holds the person shown (its first six
// fields, valori in field order): "" when that one row went, else the error (nothing deleted).
QString EliminaRigaArchivio(db::Database& libreria, qlonglong riga, const QStringList& valori);

} // namespace bv::certificazione
