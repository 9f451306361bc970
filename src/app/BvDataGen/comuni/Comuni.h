#pragma once
// Municipality rows of the climate archive (table Comuni of BvClima.dat), built from four
// public sources kept under data/sources/municipalities:
//   - the ISTAT list of municipalities (name, province, ISTAT and cadastral code): one row
//     per municipality of today, the backbone of the table;
//   - DPR 412/1993, Allegato A (climatic zone, degree-days, altitude of the seat), in a
//     third-party transcription whose known defects are mended here;
//   - GeoNames (coordinates of the seat), matched by name and province;
//   - the degree-day table of Regione Piemonte, used as an independent check of the
//     transcription for Piedmont.
// Matching goes by the ISTAT code where a source has it (the Piemonte table), then by name
// and province: the name as written, then its spelling variants (see Costruisci). A
// municipality that cannot be matched keeps its ISTAT row with no climate values and is
// listed in the report; nothing is guessed.

#include <optional>
#include <string>
#include <vector>

namespace bv::comuni {

// Contents of the four source files (UTF-8 text).
struct Fonti {
    std::string dpr412;    // dpr412-tabella-a.csv
    std::string istat;     // istat-comuni.tsv
    std::string geonames;  // geonames-it.tsv
    std::string piemonte;  // piemonte-gradi-giorno.csv
};

// Reads the four files of a folder; false with the file named in errore when one is missing.
bool LeggiFonti(const std::string& cartella, Fonti& fonti, std::string& errore);

// One row of Comuni.
struct Comune {
    std::string nome;       // official ISTAT name, upper case
    std::string provincia;  // today's province abbreviation
    int codIstat = 0;
    std::string codFisc;    // cadastral code
    std::string zona;       // climatic zone letter, empty when unknown
    std::optional<int> gradiGiorno;
    std::optional<int> altitudine;
    std::optional<int> latGr, latMin, lonGr, lonMin;
    std::string fonte;      // sources of this row's values
};

// Outcome of the check against the Regione Piemonte table (joined on the ISTAT code).
struct ConfrontoPiemonte {
    int righe = 0;                      // rows of the regional table
    int concordi = 0;                   // same zone and degree-days as the national table
    std::vector<std::string> diversi;   // "NAME (PR): DPR E 2571, Regione E 2751"
    std::vector<std::string> senzaDpr;  // rows with no value from the national table
};

struct Risultato {
    std::vector<Comune> comuni;  // in ISTAT code order
    int righeDpr = 0, righeIstat = 0, righeGeonames = 0;
    int conClima = 0;            // rows with zone and degree-days
    int daDpr = 0;               // of which matched to a row of the national table
    int daPiemonte = 0;          // of which taken from the Regione Piemonte table by ISTAT code
    int conCoordinate = 0;
    std::vector<std::string> correzioni;     // mends applied to the transcription
    std::vector<std::string> varianti;       // rows matched by a spelling variant of the name, with the rule
    std::vector<std::string> daRegione;      // rows whose values come from the Regione Piemonte table
    std::vector<std::string> coordinateVarianti; // coordinates found by a variant of the place name
    std::vector<std::string> senzaClima;     // ISTAT rows without climate values, with the reason
    std::vector<std::string> senzaCoordinate;
    std::vector<std::string> zoneNonConformi; // zone of the law not the one of its degree-days
    std::vector<std::string> dprNonUsate;    // rows of the transcription that match no municipality
    ConfrontoPiemonte piemonte;
};

// Builds the rows; false with a message when a source cannot be read.
// Climate values, in this order:
//  1. the row of Allegato A with the same normalised name (or one of its "/" parts) in an
//     admissible province;
//  2. for a Piedmont municipality still without values, the Regione Piemonte table by ISTAT
//     code;
//  3. among the rows still unmatched on both sides, one to one within the province: the same
//     name once blanks are dropped and J read as I ("SAN REMO" for Sanremo, "IESOLO" for
//     Jesolo), or a part of a hyphenated name of the law; the law's name followed by further
//     words (a name lengthened since: "LONATO" for Lonato del Garda), unless the further
//     words are joined by "E", "ED", "CON" or begin another name of the law in the province
//     (a merger: "LU" is not read for Lu e Cuccaro Monferrato); at most two letters apart
//     in names of six letters or more (the transcription's misspellings: "BRAMBATE").
//  Municipalities formed by a merger get no values: no rule for them was found.
// Coordinates: the one GeoNames place with the name in the province; else, among the places
// no municipality took, the one whose name is the municipality's first words ("Pecetto" for
// Pecetto Torinese), the part before a hyphen of either name ("Almese-Rivera" for Almese),
// or the first part of a name joined by "e" ("Lampedusa" for Lampedusa e Linosa).
bool Costruisci(const Fonti& fonti, Risultato& r, std::string& errore);

// Key used to match names across the sources: upper case, accents removed, every run of
// characters other than letters and digits turned into one space, trimmed.
std::string Normalizza(const std::string& nome);

// Edit distance (insertions, deletions, substitutions) between two byte strings.
int Distanza(const std::string& a, const std::string& b);

// Upper case of a UTF-8 name (accented letters included).
std::string Maiuscolo(const std::string& nome);

// Zone of DPR 412/1993 art. 2 for a number of degree-days.
std::string ZonaDaGradiGiorno(int gg);

// Degrees and minutes of a decimal angle, rounded to the nearest minute.
void GradiMinuti(double decimali, int& gradi, int& minuti);

// INSERT statements for Comuni (no transaction: BvDataGen wraps each file in one).
std::string Sql(const Risultato& r);

// Plain-text report: counts, mends, and every row left without values, with the reason.
std::string Rapporto(const Risultato& r);

} // namespace bv::comuni
