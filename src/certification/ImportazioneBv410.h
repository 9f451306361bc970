#pragma once
// The import of the building job into the certification database, run at every opening.
//
// The general data of the job go to the job row (Lavoro) and to the program-wide record
// DatiLavoro; the professionals of the five shared roles are replaced by the building job's;
// the certificate rows (Certificato) follow the building job's zones: one for the building
// (IdZona 0) and one per zone with its plant row, refreshed with geometry, degree days,
// generators, energy results and the limit of the heating index, while the certifier's own
// entries stay. Certificate rows and recommendations of zones the building job no longer has
// are removed. Everything is written in one transaction: a failure leaves the certification
// database as the previous opening left it.
//
// The fields both programs write (thousandths, construction year, building type, achievable
// performance, the thousandths switch, the shared professionals) follow the building job,
// except a value the certifier changed while the building job kept the value last agreed: that
// one is the certifier's latest and stays, to be written back at closing. A certificate field
// the certifier changed is one that holds another value, at the certificate's decimals, than
// the one the program last left there (recorded for each row and field: handed over here,
// computed as the automatic thousandths, carried back at closing). A zone's thousandths the
// building job leaves to the calculation are handed over as its share, and recorded as such.
// A value the building job does not give stays missing (Null), never 0.

#include "certification/Collegamenti.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace bv::certificazione {

// The job's general data as the last import read them.
struct DatiLavoro {
    QString EdifL;
    QString IndirL;
    QString StudioL;
    QString StudIndL;
    QString ComuneL;
    std::optional<int> NormaL;
    std::optional<int> EnergiaAmm;  // energy-limit stage
    std::optional<int> TrasmitAmm;  // transmittance-limit stage
    std::optional<int> RiscCentrL;  // 0: one plant for the building; other: plants per zone
    std::optional<double> TempOutAdottL;
    QString ZonaClimaL;
    std::optional<int> GradiGiornoL;
    std::optional<double> SupDispLordaL;
    std::optional<double> VolumeLordoL;
    int NZone = 0;
    QString NomeFile;  // set by the job page
};

class ImportazioneBv410 final : public ImportazioneLavoro {
public:
    // cartellaArchivi: the maker's archive folder (its "Rpt470/DichIndip.rpt" is the
    // declaration text of a new certification database); cartellaMaster: the folder of the
    // certification database's master, whose fuel table fills a database that lacks one.
    ImportazioneBv410(QString cartellaArchivi, QString cartellaMaster);

    // A building job that cannot be opened is said to the user and the job opens with what
    // the previous import left (""); any other failure undoes the import and is returned.
    QString Importa(db::Database& certificazione, const QString& cartellaLavoro, bool nuovo) override;

    const DatiLavoro& Dati() const { return m_dati; }
    // The notices of the last import, shown to the user when it ends: each value kept out of a
    // certificate row ("Zona 2, AcsQwTot: n.d. (valore fuori dall'intervallo plausibile)") and
    // each fuel code the fuel table does not hold.
    const QStringList& Avvisi() const { return m_avvisi; }

private:
    QString m_cartellaArchivi;
    QString m_cartellaMaster;
    DatiLavoro m_dati;
    QStringList m_avvisi;
};

// The building's limit of the heating index as its certificate row keeps it: the value of its
// one-decimal text (78.6849 is kept as 78.7, half away from zero as the text rounds).
double LimiteEdificioCertificato(double limite);

// Creates the link tables a certification database made from an older master lacks (the
// fuel table filled from the master of cartellaMaster): "" on success, else the error text.
QString PreparaTabelleCollegamento(db::Database& certificazione, const QString& cartellaMaster);

} // namespace bv::certificazione
