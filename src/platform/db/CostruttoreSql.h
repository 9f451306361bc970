#pragma once
// The statement builder: a list of fields with their values, turned into an INSERT or an
// UPDATE of a table whose values are bound, never written into the text.
//
//   CostruttoreSql b;
//   b.CampoSql("Codice", codice, vbString, true);   // true starts a new list
//   b.CampoSql("Spessore", 0.12, vbSingle);
//   Istruzione upd = b.SqlAggiornamento(db, "StrStrati");
//   upd.Aggiungi(" WHERE Codice=? AND Strato=?", {codice, strato});
//   QString errore = EseguiComando(db, upd, 1);
//
// The table and its fields must be in the database's catalogue (names taken from data are
// checked there); an unknown name, or a value that does not fit its type code, gives a
// statement that carries the error text and runs nothing. Each value is converted by its
// type code (below); a text longer than its TEXT(n) column is cut to n characters.

#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace bv::db {

class Database;

// Value type codes of the builder (the classic VarType numbers).
enum TipoValore : int {
    vbEmpty = 0,    // the value's own type
    vbInteger = 2,  // whole number, half to even (any size: the column's type decides)
    vbLong = 3,     // whole number, half to even
    vbSingle = 4,   // real number
    vbDouble = 5,   // real number
    vbCurrency = 6, // real number
    vbDate = 7,     // date: QDate/QDateTime, an ISO text or "dd/MM/yyyy [HH:mm:ss]", or a serial number
    vbString = 8,   // text
    vbBoolean = 11, // -1 True, 0 False (Null gives 0)
    vbByte = 17,    // whole number, half to even
};

class CostruttoreSql {
public:
    // Adds the field with its value to the pending list; primo true starts a new list.
    // A field already in the list gets the new value in its place. The field name may be
    // written in square brackets. Numeric codes take numbers, or texts written with a point;
    // an empty text gives Null.
    void CampoSql(const QString& campo, const QVariant& valore, int tipo, bool primo = false);
    // Replaces the value (and type) of a field of the list; adds it when missing.
    void ModificaCampoSql(const QString& campo, const QVariant& valore, int tipo, bool primo = false);

    // INSERT INTO table (fields) VALUES (?, ...).
    Istruzione SqlInserimento(const Database& db, const QString& tabella) const;
    // UPDATE table SET field=?, ... without WHERE (the caller appends its own).
    Istruzione SqlAggiornamento(const Database& db, const QString& tabella) const;

    int Conta() const { return static_cast<int>(m_campi.size()); }
    bool Contiene(const QString& campo) const;
    void Svuota() { m_campi.clear(); }

private:
    struct Voce {
        QString campo;
        QVariant valore;
        int tipo;
    };
    // The fields checked against the table and their values converted; false with the
    // error in the statement.
    bool prepara(const Database& db, const QString& tabella, Istruzione& ist, Database::Scrittura*& colonne,
                 QVariantList& valori) const;
    Database::Scrittura* colonne(const Database& db, const QString& tabella, Istruzione& ist) const;
    // The columns of a list with a name the table lacks (not kept on the connection).
    mutable std::optional<Database::Scrittura> m_colonneSenzaChiave;
    int indice(const QString& campo) const;

    QList<Voce> m_campi;
};

// The value as a literal of the classic SQL dialect, for texts shown to the user only
// (never run): Null, numbers with a point, texts in single quotes with quotes doubled,
// dates #YYYY-MM-DD HH:MM:SS#, booleans -1/0. tipo as for CampoSql (vbEmpty: its own type).
QString ValoreSql(const QVariant& valore, int tipo = vbEmpty);

// A statement whose markers take the values in order: each "?" outside quotes and each
// '?' written between single quotes (which takes its value as text) becomes a bound
// parameter; a '?' inside a longer quoted text stays text. Further values can be bound
// afterwards with SostituisciParametro, one marker at a time.
Istruzione SostituisciParametri(const QString& sql, const QVariantList& valori = {});
// Binds the value of the next marker of the statement.
void SostituisciParametro(Istruzione& istruzione, const QVariant& valore);

// The statement with its values written in as literals (ValoreSql), for a message that
// shows the statement to the user; never run it.
QString TestoIstruzione(const Istruzione& istruzione);

} // namespace bv::db
