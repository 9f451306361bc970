#pragma once
// The reusable texts of the technical report and the report's lists, as far as they do not
// need a window: the filter that identifies one row by the values of its fields, storing a
// text in an archive of the user building library (LibEdi.dat) and removing its duplicate
// rows, and what a report list's command needs to know about its table (the editor, the
// filter of the selected row, the list's query).
//
// Every value reaches SQL as a bound parameter; field and table names are checked before
// they are written into a statement.

#include "platform/db/Istruzione.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace bv {

namespace db { class Database; }

// One condition of a row filter: the field, its value, and whether the field is a number.
struct CondizioneCampo {
    QString campo;
    QVariant valore;
    bool numerico = false;
};

// True for a plain field or table name (letters, digits and "_", not starting with a digit).
bool NomeSqlValido(const QString& nome);

// " WHERE (c0) AND (c1) ..." over the conditions 0..ultimo (all when ultimo is negative or
// beyond the last). A blank value matches an empty text or Null; a text matches without
// regard to letter case; a number is compared as a single-precision value. A field whose
// name is not a plain name gives a statement that carries the error.
db::Istruzione FiltroRiga(const QList<CondizioneCampo>& condizioni, int ultimo = -1);

// Stores a row in an archive table of the user library: the fields (first the key ones)
// with their values as texts. The row identified by the first chiavi + 1 fields (every
// field when chiavi is 0) is updated when it is there, else inserted. The outcome is told
// to the user ("Dati salvati in archivio", "Dati aggiornati in archivio" or the error);
// true when stored.
bool ArchSave(db::Database& libreria, const QString& tabella, const QVariantList& valori, const QStringList& campi,
              int chiavi = 0);

// Removes the duplicate rows of an archive table: rows whose field values, in field order
// and without regard to letter case, are those of an earlier row. One transaction; errors
// go to the error reporter under "ArchClean". Answers the number of rows removed.
int ArchClean(db::Database& libreria, const QString& tabella);

// The texts of an archive table are in the user building library; the professionals'
// archive shows the columns of the layout "Profess", the others those of "ArchivioD".
QString LayoutArchivio(const QString& tabella);

// What a command on a report list does with its table.
struct ComandoLista {
    bool noto = false;          // a table the report lists know
    QString editore;            // the record editor's window name ("frmSRTItem", ...)
    bool professionisti = false;// a professional role: rows of RT_Profess with TipoProf = role
    QString tabellaDati;        // the table the rows are deleted from
    db::Istruzione sqlLista;    // the list's query, values bound; its first field is the rows' key
    int tipo = -1;              // the recommendation type (0 building, 1 plant) or -1
};
// The table names of the report lists: the professional roles "RT_PrgIso", "RT_PrgImp",
// "RT_DirIso", "RT_DirImp", "NL_CERT", "CR_Certif"; the item tables "RT_Camini", "RT_Pompe",
// "RT_Ventilatori", "RT_Ricambi", "RT_Portate"; the recommendations "RACC_ED", "RACC_IM"
// (by zone) and "RT_Raccom" (by zone, with the priority letter); the regulation devices and
// systems and the generators. idZona is the zone of the page the list is on.
ComandoLista ComandoListaRT(const QString& tabella, long idZona = 0);

// The report's general-data row (RT_Generale) is one: every page writes it without a
// condition. A job with more keeps the first (in the order the rows were written), removes
// the others in one transaction and tells the user how many went. Answers the number of
// rows removed, or -1 when the repair failed (the job left as it was, the error shown).
int RigaGeneraleUnica(db::Database& lavoro);

} // namespace bv
