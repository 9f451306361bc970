#pragma once
// Missing material data of the layers: at every opening of a job, the layers of catalogue
// materials that lack a vapour resistance, the heat capacity or the density take them from
// the material archive (archive 22); what the archive cannot complete is listed to the user,
// who may open the user's material archive to enter it.

#include <QString>
#include <QVariant>

namespace bv::db {
class Database;
}
namespace bv::archivi {
class ArchivioComponenti;
}

namespace bv {

class clsBvMain;

// One layer as the check reads it.
struct StratoDaCompletare {
    QVariant Codice;
    QVariant Strato;
    QString CodMateriale;
    QString Descr;
    double Permeanza50 = 0;
    double Permeanza95 = 0;
    double CapacitaTerm = 0;
    double MassaVol = 0;
};

enum EsitoDatiStrato : int {
    StratoCompleto = 0,          // nothing to report (also: skipped code, failed write)
    MaterialeNonInArchivio = 1,
    DescrizioneDiversa = 2,
    DatiAncoraMancanti = 3,
};

// Completes one layer from the archive and writes it through app.CurrJobExec.
int DatiStratiUpd(const StratoDaCompletare& strato, archivi::ArchivioComponenti& archivio, clsBvMain& app);

// Checks every layer of the open job. True lets the opening go on; false when the user
// asked to open the user's material archive (the caller shows it and calls again).
bool DatiStratiVer(db::Database& lavoro, archivi::ArchivioComponenti& archivio, clsBvMain& app);

} // namespace bv
