#pragma once
// What the report window's lookups and lists read: the pick lists of the configuration archive
// (ComboItem, by its type code), the municipalities of the climate archive, the zones of the
// job with their generators. The lookup fields take a query and a layout of the configuration
// archive; the queries are kept here, with the reads the pages make themselves.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace bv {

namespace db { class Database; }

// The rows of a pick list of the configuration archive, by its type ("Cam" the flue norms,
// "Comb" the fuels, "Alleg" the attachment kinds), in the order of their code.
QString SqlVociConfigurazione(const QString& tipo);
// The insulation kinds of the distribution network with their conductivity (Descrizione, Valore).
QString SqlTipiIsolamento();
// One row made of two bound values (Codice, Descrizione): a list that offers a single value.
QString SqlValoreUnico();

// The municipalities of the climate archive: all; those whose name starts with the bound text
// (its wildcards escaped by TestoPerSimile); the one of that name.
QString SqlComuni();
QString SqlComuniPerInizio();
QString SqlComuneDaNome();
// A text taken literally by the LIKE of SqlComuniPerInizio, followed by the wildcard.
QString TestoPerSimile(const QString& testo);

// The descriptions of a pick list of the configuration archive (as SqlVociConfigurazione),
// at most massimo (0: all); empty when the archive cannot be read.
QStringList VociConfigurazione(db::Database& config, const QString& tipo, int massimo = 0);

// A zone of the job as the report's pages list it.
struct ZonaRelazione {
    long id = 0;
    QString numero;
    QString descrizione;
};
// The zones of the job by their number; empty when none can be read.
std::vector<ZonaRelazione> ZoneRelazione(db::Database& lavoro);

// The heated zones with their generator (ID_ZONA first, the key of the list): number,
// description, power, kind of generator, use and fluid.
QString SqlGeneratoriZone();

} // namespace bv
