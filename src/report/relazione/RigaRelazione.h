#pragma once
// One row of a report table as a page or an editor of the report window edits it: the report's
// general row (RT_Generale, the first row), a row of a list (RT_Generatori, RT_Camini, ... by
// its Id), a professional (RT_Profess by rowid), a zone's plant row (Rendimenti by ID_ZONA).
//
// The record holds the row as read and the fields the window sets, each by its kind:
//   - a text (TEXT, LONGTEXT): Null reads as the empty text;
//   - a number (FLOAT, DOUBLE): missing for Null, a text that is not a number, a value not finite;
//   - a whole number (SMALLINT, INTEGER): missing as a number, a fraction read half to even;
//   - a yes/no (SMALLINT 1/0): Null and 0 are false, stored 1 or 0;
//   - a date (DATETIME): written only, an invalid date as Null.
// A missing number is written back as Null, never as 0. The save writes the fields set, in the
// order they were set, with every value bound, in one transaction; the other fields of the row
// stay as they are.
//
//   RigaRelazione r = RigaRelazione::Generale();
//   if (QString e = LeggiRiga(lavoro, r); !e.isEmpty()) ...
//   r.ImpostaNumero("E8_Isolamento_Conduttivita", r.Numero("E8_Isolamento_Conduttivita"));
//   QString errore = SalvaRiga(lavoro, r);

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace bv {

namespace db { class Database; class Istruzione; }

enum class TipoCampoRiga { Testo, Numero, Intero, SiNo, Data };

struct CampoRiga {
    QString nome;  // as the table spells it (square brackets accepted)
    TipoCampoRiga tipo = TipoCampoRiga::Testo;
};

class RigaRelazione {
public:
    RigaRelazione() = default;
    // The row of tabella whose campo equals valore; campo "" for the first row of the table
    // (the lowest row id), "rowid" for a row by its row id.
    RigaRelazione(const QString& tabella, const QString& campo, const QVariant& valore);
    // The report's general row: the first row of RT_Generale.
    static RigaRelazione Generale();

    const QString& Tabella() const { return m_tabella; }
    const QString& CampoChiave() const { return m_campoChiave; }
    const QVariant& ValoreChiave() const { return m_valoreChiave; }
    void ImpostaChiave(const QVariant& valore) { m_valoreChiave = valore; }

    // True when the row was found by the last read.
    bool Letta() const { return m_letta; }

    // A field by its kind: what the window set, else what the row held (a field the row
    // lacks reads as Null).
    QString Testo(const QString& campo) const;
    std::optional<double> Numero(const QString& campo) const;
    std::optional<int> Intero(const QString& campo) const;
    bool SiNo(const QString& campo) const;
    // True when the field holds Null (a text stored Null, not empty).
    bool Nullo(const QString& campo) const;

    // Sets a field to write (again: its value replaced, its place kept).
    void ImpostaTesto(const QString& campo, const QString& valore);
    void ImpostaNumero(const QString& campo, const std::optional<double>& valore);
    void ImpostaIntero(const QString& campo, const std::optional<int>& valore);
    void ImpostaSiNo(const QString& campo, bool valore);
    void ImpostaData(const QString& campo, const QDate& valore);

    // The fields set, in order, with their kinds.
    const QList<CampoRiga>& Campi() const { return m_campi; }
    // The stored value of a field set (Null for a missing number).
    QVariant ValoreScritto(const QString& campo) const;

    // What LeggiRiga does: the row's values (the fields set are dropped), found or not.
    void ImpostaLetta(const QHash<QString, QVariant>& valori, bool trovata);

private:
    QVariant valore(const QString& campo) const;
    void imposta(const QString& campo, TipoCampoRiga tipo, const QVariant& valore);

    QString m_tabella;
    QString m_campoChiave;
    QVariant m_valoreChiave;
    bool m_letta = false;
    QHash<QString, QVariant> m_letti;    // by lower-case bare name
    QHash<QString, QVariant> m_scritti;  // by lower-case bare name
    QList<CampoRiga> m_campi;
};

// A measure of the report's data (the conductivity and the thickness of the network's
// insulation): only a value above 0 is one; the 0 the table's default leaves in a field never
// filled is no measure. The page and the report both ask here.
std::optional<double> MisuraNota(const std::optional<double>& valore);

// A field name without its square brackets, in lower case: how the record keys its fields.
QString ChiaveCampoRiga(const QString& campo);

// Reads the row (its key in the record) into it; a missing row reads as a row of Nulls with
// Letta() false. "" or the error of a failed read.
QString LeggiRiga(db::Database& lavoro, RigaRelazione& riga);

// Writes the fields set into the row, in one transaction; the row must exist (exactly one row
// is changed), and each further field of uguali must hold its value too. "" or the database's
// error followed by the statement, as the messages of the report window show it. Nothing is
// written without a field set.
QString SalvaRiga(db::Database& lavoro, const RigaRelazione& riga, const QList<std::pair<QString, QVariant>>& uguali = {});

// Adds a row with the fields set (the key is the table's to give), in one transaction. "" or
// the error as for SalvaRiga.
QString InserisciRiga(db::Database& lavoro, const RigaRelazione& riga);

// Deletes the row of the record's key; each further field of uguali must hold its value too
// (the role of a professional). Exactly one row must go. "" or the error as for SalvaRiga.
QString EliminaRiga(db::Database& lavoro, const RigaRelazione& riga, const QList<std::pair<QString, QVariant>>& uguali = {});

// Deletes the one row of tabella that dove (" WHERE ...", its values bound: the filter of a
// list's selected row) and the fields of uguali select, in one transaction. "" or the error,
// followed by the statement when conIstruzione.
QString EliminaRigaFiltro(db::Database& db, const QString& tabella, const db::Istruzione& dove,
                          const QList<std::pair<QString, QVariant>>& uguali = {}, bool conIstruzione = true);

// Every row of a table, for a list whose columns a layout gives; an error in the statement for
// an unknown table.
db::Istruzione SqlRigheTabella(const db::Database& db, const QString& tabella);

} // namespace bv
