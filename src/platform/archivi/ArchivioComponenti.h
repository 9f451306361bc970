#pragma once
// The component-archive manager: the archive window of an archive number, the record
// chooser, the fields of a chosen record, the rows of an archived structure's layers, the
// search of a record by code and the printed list of the archives.
//
// It works on the archives of a BvArch20 (which keeps them open); several managers may
// share one. The copy of an archive is chosen by flags named after the callers' ones:
// `utente` true for the user's copy (ScegliDaArchivio, LeggiRigheArchivio, TrovaInArchivio),
// and, for MostraArchivio, `produttore` true for the maker's copy.
//
// Columns of a record (CampoArchivio): 0 and above are the field numbers; -1 is the
// record's code (field 0); -2 is its group: for a group record its own number, for a record
// of table 1 its group (the group field, or the code divided by 100).

#include "platform/archivi/Archivi.h"
#include "platform/archivi/BvArch20.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

class QWidget;

namespace bv::archivi {

inline constexpr int ColonnaCodice = -1;
inline constexpr int ColonnaGruppo = -2;

// What the chooser hands back for the chosen record of table 1.
struct SceltaArchivio {
    Tracciato tracciato;        // layout of the record
    QVariantList valori;        // valori[n] is field n
    QList<int> campi;           // the field numbers of valori: 0, 1, ...
    QList<QVariantList> righe;  // structures: the layer rows as [field][row], fields 0 to 21; else empty
    void svuota() { *this = SceltaArchivio(); }
};

class ArchivioComponenti {
public:
    explicit ArchivioComponenti(BvArch20& archivi);

    BvArch20& Archivi() { return m_archivi; }
    const QString& UltimoErrore() const { return m_errore; }

    // The two windows below are built with the archive windows (platform_archivi_forms).
    // The archive window on one archive, modal: the maker's copy read-only, the user's
    // editable. Returns when it is closed. An archive that cannot be opened is reported
    // with a message.
    void MostraArchivio(QWidget* proprietario, int archivio, bool produttore);

    // The record chooser, modal, on table 1 of an archive: the groups passing filtroGruppi
    // and, of their records, those passing filtroCodici (both in the "@n@" syntax; empty:
    // all). Returns true when the user cancelled (scelta is then empty), false with the
    // chosen record in scelta.
    bool ScegliDaArchivio(QWidget* proprietario, int archivio, bool utente, SceltaArchivio& scelta,
                          const QString& filtroGruppi = {}, const QString& filtroCodici = {});

    // What the chooser hands back for the record of table 1 with that code; false when
    // there is none.
    bool LeggiScelta(int archivio, bool utente, long codice, SceltaArchivio& scelta);

    // One field of a record (see the columns above); Null for a column the record has not.
    static QVariant CampoArchivio(const QVariantList& valori, const Tracciato& tracciato, int colonna);

    // The rows of a table whose field 0 is chiave (the layers of an archived structure:
    // archive 23, table 2, the structure code), further restricted by filtro ("@n@" syntax),
    // in the order of fields 0 and 1, as a [column][row] array of the columns asked.
    // Empty when there are none (or on failure, see UltimoErrore()).
    QList<QVariantList> LeggiRigheArchivio(int archivio, int tabella, bool utente, const QString& chiave,
                                           const QString& filtro, const QList<int>& colonne);

    // Looks a record up by its code (field 0). 0 when found (tracciato and valori then hold
    // it), non-zero when the code is not in the archive.
    int TrovaInArchivio(int archivio, int tabella, bool utente, long codice, Tracciato& tracciato, QVariantList& valori);

    // The folder in which the save dialog of the printed list starts: the program's folder of
    // the user's documents for jobs, as for every other print. None: the dialog's own.
    std::function<QString()> CartellaStampe;

    // The printed list of the archives (in the order given) of one copy: a document the
    // user saves (save dialog, RTF, starting in CartellaStampe) and that is then opened. Returns true when the
    // document was written.
    bool StampaArchivi(QWidget* proprietario, const QList<int>& archivi, bool produttore);
    // The document itself.
    QByteArray DocumentoArchivi(const QList<int>& archivi, bool produttore);

private:
    BvArch20& m_archivi;
    QString m_errore;
};

// The title of an archive window: "Archivio Brenvalto - Materiali edili",
// "Archivio Utente - Strutture edili".
QString TitoloArchivio(int archivio, bool utente);

} // namespace bv::archivi
