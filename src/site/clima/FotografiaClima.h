#pragma once
// A copy of the job's climate taken before the job is moved for a while to another
// municipality (the Piemonte certificate is computed for "TORINO"), and put back verbatim
// afterwards: the row of Dati_Comune, every row of Dati_Climatici (monthly values corrected
// by hand included) and the adopted outside temperature of the general data
// (Calcoli.TEMP_OUT_ADOTTATA).

#include "site/clima/DatiClimaSito.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace bv::db {
class Database;
}

namespace bv {

struct FotografiaClima {
    bool Valida = false;
    QStringList CampiComune;
    QVariantList ValoriComune;
    QStringList CampiClimatici;
    QList<QVariantList> RigheClimatici; // each row: the values of CampiClimatici
    bool HaTempAdottata = false;
    QVariant TempAdottata;
};

// Takes the copy. Returns "" or the error text; the job must hold exactly one Dati_Comune row.
QString ScattaFotografiaClima(db::Database& lavoro, FotografiaClima& foto);

// Puts the copy back in one transaction: the Dati_Comune row and the adopted temperature
// take their old values, the monthly rows become exactly the old ones. Returns "" or the
// error text (nothing is changed then). A copy that is not valid is refused.
QString RipristinaFotografiaClima(db::Database& lavoro, const FotografiaClima& foto);

// Moves the job to the municipality of the climate archive with that name and province:
// takes the copy of the job's climate (foto), reads the job's site, looks the municipality
// up, computes everything for it and saves it in one transaction. On any failure the job is
// left as it was and the result says why (the switch must then be refused); on success
// "" and the copy to hand to RipristinaFotografiaClima afterwards. tempAdottata, when
// given, receives the new adopted temperature (the job's variation plus the new design
// temperature), which is also written to Calcoli.
QString PassaAComune(db::Database& lavoro, const ArchiviClima& archivi, const QString& comune,
                     const QString& provincia, FotografiaClima& foto, double* tempAdottata = nullptr);

} // namespace bv
