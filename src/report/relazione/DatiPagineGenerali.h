#pragma once
// What the first three data pages of the report and the professionals editor read and write
// in the job: the single-value fields of the report's general row (RT_Generale) and the
// professionals of the report (RT_Profess), one row per person and role.
//
// The general row (RigaRelazione::Generale): the report window makes sure it exists; should a
// job hold more than one, the pages read and write the first (the lowest row id), so a page
// can always be saved.

#include "platform/db/Istruzione.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace bv {

namespace db { class Database; }
struct DatiRelTec;

// The field names of each page, in the order they are written.
const QStringList& CampiRigaPagina1();
const QStringList& CampiRigaPagina2();
const QStringList& CampiRigaPagina3();
// A field name without its square brackets (how the row is read).
QString NomeNudo(const QString& campo);

// The public-building box of page 1 and of the reports ("Edificio di proprietà pubblica o
// adibito ad uso pubblico"). Under DPR 59/09 the job's own flag (general data, "Edificio
// pubblico o ad uso pubblico") is the one the limits are reduced by: the box is that flag, not
// the one stored with the report, so the signed page says what its limits used. Under the
// other rules the job holds no such flag and the box is what the user ticked (spuntato).
bool EdificioPubblicoDalLavoro(const DatiRelTec& d);
bool EdificioPubblicoRelazione(const DatiRelTec& d, bool spuntato);

// ---- Professionals -------------------------------------------------------------------------

// The professionals' fields, in the order of the editor's fields (txtForm 0 to 15).
const QStringList& CampiProfessionista();
// The six fields that tell a professional of a role from another (the leading columns of the
// lists): surname, name, register, its province, number, address.
const QStringList& IdentitaProfessionista();

// The query of a role's list: the row id first (the item's key), then every field.
db::Istruzione SqlListaProfessionisti(const QString& ruolo);

// The condition " AND ..." that matches a professional's identity: texts compared without
// regard to case, an empty value matching an empty text or Null. valori holds the values of
// IdentitaProfessionista() in order.
db::Istruzione CondizioneIdentita(const QStringList& valori);
// Rows of the role with that identity, leaving out the row escludi (0 = none).
int ContaProfessionisti(db::Database& lavoro, const QString& ruolo, const QStringList& identita, qlonglong escludi = 0);

// A professional of the report: a row of RT_Profess, its role and its row id (0 for one not
// yet stored), its fields in the order of CampiProfessionista(), each a text read trimmed (a
// Null as "").
struct Professionista {
    qlonglong riga = 0;
    QString ruolo;
    QStringList valori;
    // The values of IdentitaProfessionista(), in order.
    QStringList Identita() const;
};

// Reads the professional of that row id; "" or the error of a failed read. trovato tells
// whether the row is there.
QString LeggiProfessionista(db::Database& lavoro, qlonglong riga, Professionista& p, bool* trovato = nullptr);
// Stores the professional in one transaction: the row of its id and role changed, or (id 0) a
// row added. "" or the database's error followed by the statement.
QString SalvaProfessionista(db::Database& lavoro, const Professionista& p);
// Deletes the professional of that row id and role; "" or the error as for SalvaProfessionista.
QString EliminaProfessionista(db::Database& lavoro, qlonglong riga, const QString& ruolo);

// A professional's full name for the documents: title, surname and name joined by blanks,
// a missing part left out (never blanking the rest).
QString DenominazioneProfessionista(const QVariant& titolo, const QVariant& cognome, const QVariant& nome);

} // namespace bv
