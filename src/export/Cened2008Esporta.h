#pragma once
// The CENED 2008 export ("CENED ante 26/10/09"): one XML file for the whole building or for
// one zone, written into a folder the user chose, named after the job:
//   "<job> - CENED - Edificio.xml", "<job> - CENED - ZONA <NR_ZONA>.xml".
//
// The file is ISO-8859-1 with lines ending in CR LF and one empty line at its end. It is
// written into a temporary file beside the target and renamed over it only when complete, so
// a failure leaves the folder as it was (an older file of the same name included) and names
// its cause. The export only reads the job.

#include "risultati/LavoroCalcolato.h"
#include "export/Cened2008Sezioni.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace bv {
namespace db { class Database; }
class LetturaArchivioComponenti;

namespace cened2008 {

// What the export reads: the open job's database, the climate archive (the names of the
// provinces; may be absent, the province is then left empty and noted) and the job's caption
// (the job file's name without folder and extension).
struct FonteCened {
    db::Database& lavoro;
    db::Database* clima = nullptr;
    QString caption;
};
struct EsitoCened {
    long zona = 0;          // 0 the building
    QString dove;           // "Edificio" or "Zona <NR_ZONA>"
    bool riuscita = false;
    QString file;           // the file written (or that would have been)
    QString errore;         // why it was not written
    int numeroErrore = 0;   // the write's error number (platform/core/ErroreRun.h), 0 when none
    Avvisi avvisi;          // values the job lacks, written as the format's empty value
    // The zones after this one that the run did not try: this file's failure (a full disk, a
    // read-only or refused folder) would have been theirs too.
    std::size_t nonTentate = 0;
};

// The document of the zone (0 the building), as text, and the name of its file; false with the
// reason in esito.errore when the job cannot give it (no plant row for the zone, a zone
// without number, a failed read). archivio: the reading of the envelope archive the zones of
// one export share (nullptr: the zone reads its own); calcolato: the computed job they share.
bool DocumentoCened(long zona, const FonteCened& fonte, QString& documento, QString& nomeFile, EsitoCened& esito,
                    LetturaArchivioComponenti* archivio, const risultati::LavoroCalcolato& calcolato);

// Writes the file of the zone (0 the building) into the folder.
EsitoCened EsportaCened(long zona, const QString& cartella, const FonteCened& fonte);

// The zones the export writes: the building alone when the job has one plant for the whole
// building (Calcoli.RENDIMENTI_PER 0), else every zone by its number. Empty, with the
// reason, when the job cannot be read.
std::vector<long> ZoneDaEsportare(db::Database& lavoro, QString* errore = nullptr);

// Every file of the job (ZoneDaEsportare), one result each, in the zones' order; each file is
// written while the next zone is read and built. A failure every further file would share
// (files::FermaLaSerie: a full disk, a read-only or refused folder) ends the run, and the
// results, at its refused file, which counts the zones not tried.
std::vector<EsitoCened> EsportaCenedLavoro(const QString& cartella, const FonteCened& fonte);

// The title of the dialog that chooses the export's folder.
QString TitoloCartellaCened2008();

// The question asked when the folder cannot be written because it or its medium is read-only
// (numero: err::CartellaSolaLettura or err::SupportoSolaLettura), icon "!", Yes and No.
QString TestoSolaLetturaCened2008(const QString& cartella, int numero);

// The whole job's export (EsportaCenedLavoro) into the folder the user chose. A folder nobody
// may write in stops the export at its first file and is named in one question that offers
// another folder (TestoSolaLetturaCened2008); Yes asks for the folder and exports there, No
// (or no folder chosen) gives up. cartella receives the folder of the last attempt.
struct EsportazioneCened {
    std::vector<EsitoCened> esiti;
    QString cartella;
    bool rinuncia = false; // the user declined another folder: nothing more to tell
};
EsportazioneCened EsportaCenedInCartella(const QString& cartella, const FonteCened& fonte);

// The file beside the export that lists the values the files lack:
// "<job> - CENED - Dati mancanti.txt".
QString FileMancantiCened2008(const QString& cartella, const QString& caption);

// The message of the end of the export: the folder, then the files not written with their
// causes (a run stopped by a failure every file would share: that failure once, and how many
// zones were not tried), then how many values the files lack, of which kind, and the file that
// lists them zone by zone (written here, FileMancantiCened2008 of the job's caption).
QString MessaggioEsportazione(const QString& cartella, const std::vector<EsitoCened>& esiti, const QString& caption);

} // namespace cened2008
} // namespace bv
