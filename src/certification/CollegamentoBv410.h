#pragma once
// What the import from the building job and the write-back into it share: the building job's
// database of the working folder, rows read by field name, the professional roles both
// programs keep, and the values of the fields both programs write as they were when the two
// databases last agreed, with the values the program last left in the certificate rows
// (table Condivisi of the certification database).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace bv::db {
class Database;
class Istruzione;
}

namespace bv::certificazione {

// The building job's database of the working folder.
QString PercorsoBv410(const QString& cartellaLavoro);
inline QString NomeDatabaseEdificio() { return QStringLiteral("Bv410.mdb"); }

// The Italian words for an error of the database engine: what is wrong and with which table
// ("no such table: Zone" is "manca la tabella Zone"); a text it does not know is given as it is.
QString SpiegaErroreArchivio(const QString& errore);
// The engine's error says the file cannot be written, is in use by another program, or that
// the disk it is on is full (nothing written: freeing room and trying again mends it).
bool ArchivioSolaLettura(const QString& errore);
bool ArchivioInUso(const QString& errore);
bool DiscoPienoArchivio(const QString& errore);

// Opens the building job's database of the working folder and checks that the link can read
// it: the file is a database, passes the engine's check, holds every table the link reads and
// no zone twice. On a refusal the database is closed and messaggio says, in Italian, what is
// wrong with which table and what to do; danneggiato tells a damaged job, or a working folder
// without the job's database file (a folder, a pipe or nothing in its place), which no retry
// mends, from one the engine could not read now (in use by another program).
struct EsitoEdificio {
    bool aperto = false;
    bool danneggiato = false;
    QString messaggio;
};
EsitoEdificio ApriDatabaseEdificio(db::Database& edificio, const QString& percorso, bool soloLettura);

// The roles whose professionals both programs write, in their order.
QStringList RuoliCondivisi();

// A field name compared and hashed without its letter case, with no copy made in lower case.
struct NomeCampo {
    QString testo;
};
inline bool operator==(const NomeCampo& a, const NomeCampo& b) {
    return a.testo.size() == b.testo.size() && a.testo.compare(b.testo, Qt::CaseInsensitive) == 0;
}
inline size_t qHash(const NomeCampo& n, size_t seme = 0) {
    size_t h = seme;
    for (const QChar c : n.testo) {
        // A letter of ASCII folds to its lower case: no table is looked up for it.
        const char16_t u = c.unicode();
        h = h * 31 + (u < 0x80 ? (u >= u'A' && u <= u'Z' ? u + 32 : u) : c.toCaseFolded().unicode());
    }
    return h;
}

// A row by field name (any letter case); a field the row lacks reads as Null.
class RigaDati {
public:
    QVariant operator[](const QString& campo) const { return m_valori.value(NomeCampo{campo}); }
    void Imposta(const QString& campo, const QVariant& valore) { m_valori.insert(NomeCampo{campo}, valore); }
    void Riserva(qsizetype campi) { m_valori.reserve(campi); }
    bool Contiene(const QString& campo) const { return m_valori.contains(NomeCampo{campo}); }

private:
    QHash<NomeCampo, QVariant> m_valori;
};

// Every row of the query; errore receives the reason when it fails ("" otherwise).
std::vector<RigaDati> LeggiRigheDati(db::Database& db, const db::Istruzione& sql, QString& errore);
// The first row, or nothing (no row, or a failure: errore says which).
std::optional<RigaDati> LeggiRigaDati(db::Database& db, const db::Istruzione& sql, QString& errore);

// A number read from the database; missing for Null, a text that is not a number and a value
// that is not finite.
std::optional<double> Numero(const QVariant& valore);

// Two stored values are the same value: Null equals only Null; numbers compare as numbers
// (a single-precision 0.1 equals 0.1); anything else as text.
bool StessoValore(const QVariant& a, const QVariant& b);

// The professionals of a role as one text: every row's fields in the order given, the rows
// sorted, so that two tables holding the same people give the same text.
QString FirmaProfessionisti(db::Database& db, const QString& ruolo, const QStringList& campi, QString& errore);
// The fields of RT_Profess both databases hold, in the certification database's order.
QStringList CampiProfessionisti(db::Database& certificazione, db::Database& edificio);

// Keys of Condivisi.
QString ChiaveZona(long idZona, const QString& campo);  // "Zona.<id>.<field>"
inline QString ChiaveAbilMill() { return QStringLiteral("AbilMill"); }
QString ChiaveProfessionisti(const QString& ruolo);     // "Profess.<role>"
// The value a shared field of a certificate row (Certificato, by the certificate's field name)
// held when the program last left it there: as the import handed it over, as the program
// computed it (the automatic thousandths), or as the write-back carried it back. Only a value
// that differs from it was changed by the certifier. "Certificato.<id>.<field>".
QString ChiaveCertificato(long idZona, const QString& campo);

// The decimals a shared number of a certificate row is kept and typed with (the thousandths and
// the achievable performance: 2); -1 for a text.
int DecimaliCertificato(const QString& campo);
// Two values of a certificate field are the same value as the certificate keeps it: numbers
// when they give the same figure at its decimals (by either rounding rule: a half may be
// rounded either way), texts as text, Null only Null.
bool StessoNelCertificato(const QString& campo, const QVariant& a, const QVariant& b);
// Whether the certifier changed the shared field of certificate row idZona, now holding
// valore: it differs from the value the program last left there (ChiaveCertificato). A
// database that recorded none yet compares with the value last agreed with the building job
// (ChiaveZona and the building job's field name); with neither, only a value is a change
// (a field left empty was not typed).
bool CambiatoDalCertificatore(const QHash<QString, QVariant>& condivisi, long idZona, const QString& campoCertificato,
                              const QString& campoEdificio, const QVariant& valore);

// The agreed values, all of them: a key that is not there was never agreed.
QHash<QString, QVariant> LeggiCondivisi(db::Database& certificazione, QString& errore);
// The same, with what AggiornaCondivisi needs to leave a row as it is: whether every row is
// keyed by a text (a row keyed otherwise, or by Null, reads under the key's text form).
struct CondivisiSalvati {
    QHash<QString, QVariant> valori;
    bool chiaviTesto = true;
};
CondivisiSalvati LeggiCondivisiSalvati(db::Database& certificazione, QString& errore);
// Stores the agreed values, in the order of the hash, with one statement prepared for them
// all: "" on success, else the error text of the first that failed (the rest not written).
// Run inside the caller's transaction, which a failure leaves to be undone.
QString ScriviCondivisi(db::Database& certificazione, const QHash<QString, QVariant>& valori);
// Makes the stored values those of valori, as emptying the table and ScriviCondivisi would,
// from salvati, the table as LeggiCondivisiSalvati read it in the same transaction: a key no
// longer agreed is removed, a value is written where the table would then hold another, and a
// row that would be stored again as it is stays untouched. "" on success, else the error text.
QString AggiornaCondivisi(db::Database& certificazione, const CondivisiSalvati& salvati, const QHash<QString, QVariant>& valori);

} // namespace bv::certificazione
