#pragma once
// The job-level page of the certificate (the one row of table Lavoro): the documents to
// produce, the kind of certifier, the independence declaration, further information and the
// technician's role; which lists the tab strip offers and the tab last chosen (SelScheda of
// the Lavoro row); the one-line summaries of the builder, the qualified technician
// and the certifier (RT_Profess rows "CR_Costr", "CR_TecnAb", "CR_Certif"). Every value goes
// through bound parameters; the windows hold no statements.

#include <QList>
#include <QString>
#include <QVariant>

#include "platform/db/Istruzione.h"

#include <optional>

namespace bv::db {
class Database;
}

namespace bv::certificazione {

// The documents to produce (Lavoro.TipoDoc), a sum of these bits.
namespace DocumentiCert {
enum : int { Certificazione = 1, Qualificazione = 2, QualificazioneFinanziaria = 4 };
}

// What the page shows of the Lavoro row. A Null number stays missing.
struct PaginaLavoro {
    std::optional<int> TipoDoc;
    std::optional<int> SelCert;  // 0 public body, 1 qualified technician, 2 energy manager, 3 company
    QString CertDich;
    QString CertInfo;
    QString TecnAbilRuolo;
    std::optional<int> AbilMill;
    bool operator==(const PaginaLavoro&) const = default;
};

// Reads the Lavoro row; nothing when the table has no row or cannot be read (errore says why).
std::optional<PaginaLavoro> LeggiPaginaLavoro(db::Database& db, QString* errore = nullptr);

// The fields of the page the user writes.
enum class CampoPagina { TipoDoc, SelCert, CertDich, CertInfo, TecnAbilRuolo };
QString NomeCampoPagina(CampoPagina campo);
// Writes one field into the one Lavoro row (a number as Integer, a text as text): "" when
// written, else the error text (the row is left as it was).
QString ScriviCampoPagina(db::Database& db, CampoPagina campo, const QVariant& valore);

// TipoDoc of the three document boxes, and the boxes of a TipoDoc (Null as 0).
int TipoDocDaCaselle(bool certificazione, bool qualificazione, bool finanziaria);
struct CaselleDocumenti {
    bool certificazione = false, qualificazione = false, finanziaria = false;
    bool operator==(const CaselleDocumenti&) const = default;
};
CaselleDocumenti CaselleDaTipoDoc(std::optional<int> tipoDoc);
// Which frames of the page the ticked documents need: the certifier for the energy
// certificate; the qualified technician for either qualification; the builder for the
// certificate or the plain qualification.
struct CorniciPagina {
    bool certificatore = false, tecnico = false, costruttore = false;
    bool operator==(const CorniciPagina&) const = default;
};
CorniciPagina CorniciDocumenti(const CaselleDocumenti& caselle);

// The tabs of the tab strip: "Edificio" and "Zone", and the one to select.
struct SchedeLavoro {
    bool edificio = false;
    bool zone = false;
    std::optional<bool> sceltaEdificio;  // the tab to select (none: nothing selected)
    bool operator==(const SchedeLavoro&) const = default;
};
// nZone: the zones of the job; riscCentr: the plant switch (0 or missing: one plant for the
// building); sceltaEdificio: the choice stored in the building's row (none without that row).
// No zones: only "Edificio"; a plant per zone: only "Zone"; else both, the stored choice
// selected.
SchedeLavoro SchedeDelLavoro(int nZone, std::optional<int> riscCentr, std::optional<bool> sceltaEdificio);
// Stores the tab chosen in the job row (Lavoro.SelScheda 1 "Edificio", 0 "Zone") when it holds
// another value: "" when stored or nothing to do, else the error text. The requester's kinds
// of the building's certificate row (Certificato.SelRich) are not touched.
QString ScriviSceltaEdificio(db::Database& db, bool edificio);

// ---- Professionals ----------------------------------------------------------------------

// The roles of the four lists (1 to 4) and of the three summaries (0 to 2); "" out of range.
QString RuoloListaProfessionisti(int indice);   // "RT_PrgIso", "RT_PrgImp", "RT_DirIso", "RT_DirImp"
QString RuoloRiassunto(int indice);             // "CR_Costr", "CR_TecnAb", "CR_Certif"

// The summary of a professional's row: title, surname, name, " , Albo:", register, province,
// " n." and number; on a second line address, " n.", house number, postcode, town, the
// province in brackets, " - ", telephone and e-mail. A part not typed is left out with its
// marks (no " n." without a number, no "()" without a province, no " - " without a contact);
// it never blanks the rest.
QString TestoRiassunto(const QVariantMap& campi);
// The summary of the first row of the role ("" when there is none).
QString RiassuntoProfessionista(db::Database& db, const QString& ruolo);

// Deletes the professional of the role shown in a list's row: the row id (the item's key) and
// the row filter of the values shown (dove: " WHERE ...", values bound) must both match, so a
// row changed since the list was filled is not deleted. "" when exactly one row went, else
// the error text (nothing deleted).
QString EliminaProfessionistaRiga(db::Database& db, const QString& ruolo, qlonglong riga, const db::Istruzione& dove);

// Deletes, in one statement with its values bound, the rows of tabella whose field campo holds
// one of the keys: "" when exactly that many rows went, else the error text (nothing deleted).
QString EliminaRigheChiavi(db::Database& db, const QString& tabella, const QString& campo, const QVariantList& chiavi);

} // namespace bv::certificazione
