#pragma once
// Page 11 of the report under the Lombardia rules: the certificate data of the job (kept in
// the one row of Dati_Edificio) and what the page's export settings are made from (the zones,
// the plant, whether the rooms were entered, whether the zones share one use category).

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bv {

namespace db { class Database; }

// The kinds of certificate, list index 0 to 13.
const QStringList& TipiAttestatoLombardia();

struct AttestatoLombardia {
    QString costruttore;            // NL_Costruttore
    QString codiceCertificatore;    // NL_NumCertificatore (at most 18 characters on the page)
    // NL_Organismo: "Cognome:<surname> Nome:<first name>" for a person, else a company's name.
    bool personaFisica = false;
    QString cognome, nome, ragioneSociale;
    int tipoAce = 0;                // NL_LuogoCert: the list index, stored as text
    std::optional<int> attestX;     // NL_AttestX: 1 one file for the zones chosen, 2 one per zone
};

// NL_Organismo read into the record: a person when it holds "Cognome:" and " Nome:".
void LeggiOrganismoLomb(const QString& organismo, AttestatoLombardia& a);
// NL_Organismo as stored from the record.
QString TestoOrganismoLomb(const AttestatoLombardia& a);
// The list index of NL_LuogoCert: the whole part of its number, held between 0 and 13.
int IndiceTipoAttestatoLomb(const QString& luogoCert);

// The certificate data of the job; errore (when given) gets the error of a failed read.
AttestatoLombardia CaricaAttestatoLombardia(db::Database& lavoro, QString* errore = nullptr);
// Writes the certificate data into the job's Dati_Edificio row, every value bound, in one
// transaction that must change that row; "" or the error followed by the statement.
QString SalvaAttestatoLombardia(db::Database& lavoro, const AttestatoLombardia& a);

// A row of the page's zone list: a zone, or the building (id 0, number 0, "EDIFICIO") for a
// job without zones.
struct ZonaAttestatoLomb {
    long id = 0;
    long numero = 0;
    QString descrizione;
    QString categoria;
};

struct EsportazioneLomb {
    std::vector<ZonaAttestatoLomb> zone; // by number; the building alone for a job without zones
    bool senzaZone = false;
    bool localiCompilati = false;        // the rooms' elevations were entered (CENED+ needs them)
    bool stessaCategoria = true;         // every zone has the category of the others
    bool soloEdificio = false;           // Calcoli.Edificio: the job is computed as one building
};
EsportazioneLomb CaricaEsportazioneLomb(db::Database& lavoro);

// Whether the page offers one file for the chosen zones (else one file per zone only), and
// whether that mode is the one proposed, for a job of one plant (centralizzato) or of one
// plant per zone.
struct ModoEsportazioneLomb {
    bool unicoAmmesso = false;
    bool unicoProposto = false;
};
ModoEsportazioneLomb ModoEsportazione(const EsportazioneLomb& e, bool centralizzato, const std::optional<int>& attestX);

// The explanation of the export option chosen.
QString InfoEsportaLomb(bool fileUnico, bool tutteSpuntate, bool centralizzato);

} // namespace bv
