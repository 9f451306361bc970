#pragma once
// The CENED+ export of the open job: one file for the ticked zones, or one file per ticked
// zone, written into the folder the user chose. The job is only read.
//
// All files of one run are written beside their targets first and put in place together at
// the end: a failure or a Cancel (in the progress dialog or in the file-in-use question)
// leaves no new file in the folder and every old one as it was. The progress is reported
// through ui::Avanzamento (status text, a dialog after a second, "Annulla").
//
// A folder that cannot be written because it or its medium is read-only is no failure to retry:
// the user is asked whether to choose another folder (TestoSolaLetturaCenedPiu), and the
// export runs again in the folder chosen; No, or no folder chosen, ends it without a file.
//
// What the user is told goes through the program's message layer: a failure (icon "x") with
// its cause in Italian; the faults of the job's data that left something out of a file
// (icon "x"), with their unit (the first twenty, the others counted); the values the file leaves
// empty for want of data (icon "!"): how many, of which kind, and the file beside the export
// that lists them with their zone and field (FileMancantiCenedPiu). The folder message of
// success is the caller's.

#include "export/CenedPiuDati.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace bv::db {
class Database;
}

namespace bv::esporta {

// A row of the page's zone list, in list order.
struct ZonaSpuntata {
    long idZona = 0;
    bool spuntata = false;
};

struct RichiestaCenedPiu {
    DatiCertificatoCenedPiu certificato;
    std::vector<ZonaSpuntata> zone; // empty for a job without zones: the building is written
    bool fileUnico = true;          // one file for the ticked zones; else one file per zone
    bool soloInvolucro = false;     // no plant rooms, systems, branches or associations
    QString cartella;
    QString nomeLavoro;             // the job's caption, which begins every file name
};

struct EsitoCenedPiu {
    bool riuscito = false;
    bool annullato = false;
    QString cartella;     // the folder of the last run (another one when the user chose it)
    int numeroErrore = 0; // the error number of a failure (platform/core/ErroreRun.h), 0 when none
    QStringList file;     // the files put in place
    QString errore;       // the cause of a failure, in Italian
    QStringList mancanti; // the values left empty, with their zone and field
    // Faults of the job's data, each with its unit: an element of the elevations naming a
    // component the job does not hold ("Elemento M9 inserito nel prospetto non trovato tra i
    // componenti."), a zone without elements, a zone whose plant has no efficiency row.
    QStringList avvisi;
    QStringList fissi;    // the values the format fixes, written from no field of the job
};

// The file name of one export: "<job> - CENED+ Edificio.xml" for the file of the ticked
// zones, "<job> - CENED+ ZONA <n>.xml" for the file of zone number n.
QString NomeFileCenedPiu(const QString& nomeLavoro, std::optional<long> numeroZona);

// The ticked zones and the partial flag of one file of the ticked zones: partial when a zone
// of the list is left out.
bool ParzialeCenedPiu(const std::vector<ZonaSpuntata>& zone);

// The name of the file beside the export that lists the values left empty:
// "<job> - CENED+ Dati mancanti.txt".
QString FileMancantiCenedPiu(const QString& nomeLavoro);

// The message the caller shows once the export succeeded (icon "i").
QString TestoEsportatiCenedPiu(const QString& cartella);

// The title of the dialog that chooses the export's folder.
QString TitoloCartellaCenedPiu();

// The question asked when the folder cannot be written because it or its medium is read-only
// (numero: err::CartellaSolaLettura or err::SupportoSolaLettura), icon "!", Yes and No.
QString TestoSolaLetturaCenedPiu(const QString& cartella, int numero);

// Runs the export as described above. clima: the climate archive (nullptr when not open).
EsitoCenedPiu EsportaCenedPiu(db::Database& lavoro, db::Database* clima, const RichiestaCenedPiu& richiesta);

} // namespace bv::esporta
