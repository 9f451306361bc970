#pragma once
// The sections of the CENED 2008 document, each a text of whole lines ending with CR LF:
// the building, administration, use category and context sections, the envelope, rooms and
// plant sections, and the constant closing sections the receiving software fills itself.
//
// The sections read nothing themselves: the export reads the job into the typed records
// below (Cened2008Lettura.h) and hands them over, so a section is a pure function of its
// record and every value the job lacks is noted where it is written.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bv::cened2008 {

// The line end of the file.
inline const QString Acapo = QStringLiteral("\r\n");

// A value the job lacks, as the user is told it: where (the building or the zone), which
// element of the file, and what was written in its place.
struct Avviso {
    QString dove;      // "Edificio" or "Zona 2"
    QString elemento;  // the element of the file ("Anno_costruzione")
    QString motivo;    // "anno di costruzione non indicato: scritto \"-\""
    QString Testo() const;
};
using Avvisi = std::vector<Avviso>;

// What the first sections write, as read from the job for the zone (0 the building).
struct DatiEdificio {
    long zona = 0;
    QString dove;                        // "Edificio" or "Zona <NR_ZONA>"
    QString caption;                     // the job file's name without folder and extension
    std::optional<long> nrZona;          // the zone's number (zone export only)
    QString siglaProvincia;              // the job's province abbreviation
    std::optional<QString> provincia;    // its name in the climate archive; missing when not found
    QString motivoProvincia;             // why the name is missing
    QString comune;                      // the job's municipality, as stored
    QString indirizzo;
    QString committente;
    QString categoria;                   // the job's DPR 412 category text
    std::optional<double> variazioneTemp;// Var_Temp_x_Sit_Amb; missing when Null
    std::optional<QString> annoCostruzione; // the plant row's DatiAnnoC; missing when Null
    std::optional<QString> direttoreLavori; // "Cognome Nome" of role RT_DirIso; missing without a row
    std::optional<QString> progettista;     // the same for role RT_PrgIso
    int interventoLomb = 0;              // the Lombardia intervention of the zone (NL_Appl)
};

// The use category of the format: id, code and description for a category text of the job
// (trimmed and cut before " - "). A text outside the table gives no id, the cut text as code
// and an empty description.
struct CategoriaCened {
    std::optional<int> id;
    QString codice;
    QString descrizione;
};
CategoriaCened CategoriaUso(const QString& categoria);

// The urban context by the temperature variation of the site: "2" "Centro citta`" above -0.5,
// "3" "Periferia" above -1.5, else "4" "Campagna".
struct ContestoCened {
    QString id;
    QString descrizione;
};
ContestoCened Contesto(double variazione);

// The sections <edificio> to </ristrutturazioni>. Values the record lacks are written as the
// format's empty value ("-" for the year of construction) and noted in avvisi.
QString Cened_Edificio(const DatiEdificio& dati, Avvisi& avvisi);

// ---- Sections written by the next steps of the export ----------------------------------
// NOT YET WRITTEN: the opaque and glazed envelope (the elements inside <involucri_opachi> and
// <involucri_trasparenti>), the heated rooms with the hot-water plant (<ambienti_riscaldati>,
// <impianto_acs>) and the heating plant (<impianto_riscaldamento>). Until then each gives no
// line and SezioniMancanti names them, so the export tells the user the file lacks them.
QString Cened_InvOpachi(long zona);
QString Cened_InvTrasp(long zona);
QString Cened_AmbRisc(long zona);
QString Cened_ImpRisc(long zona);
// The captions of the sections above that are still empty in every file, for the user.
QStringList SezioniMancanti();

// The constant closing sections (results, technical report, annex E): the same in every file.
QString Cened_Schema();

} // namespace bv::cened2008
