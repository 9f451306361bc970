#pragma once
// The thermal bridges of the job (Ponti_T) and the two bridge libraries of the configuration
// archive (PontiT_Indx with its families, PontiT_7357 and PontiT_14683 with their rows): the
// queries of the bridge editor's lists, its checks, the row it writes, and the queries and
// pictures of the library chooser. Every value reaches SQL as a bound parameter.

#include "platform/db/CostruttoreSql.h"
#include "platform/db/Istruzione.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace bv {

namespace db {
class Database;
}

// ---- The job's bridges ----

// The boundary codes that apply to bridges: the "Trasm" codes whose Valore holds a "Z".
QString SqlTipiPonte();
// The same list narrowed to one code (one parameter: the code).
QString SqlVoceTipoPonte();
// The winter temperatures offered: the job's adopted outside design temperature (the one
// parameter, ParametriTempInvernoPonte), then every unheated room's temperature with its
// description, each rounded to one decimal. A job without an adopted temperature offers none.
QString SqlTempInvernoPonte();
// The parameter of that list: the adopted temperature as the job holds it
// (clsBvDoc::JobNumero), Null when missing.
QVariantList ParametriTempInvernoPonte(std::optional<double> adottata);
// The summer temperature offered: the job's summer dry-bulb design temperature, when it has one.
QString SqlTempEstatePonte();

// True when the code is one of the boundary codes of bridges (the lookup narrowed to it
// gives a row).
bool TipoPonteValido(db::Database& config, const QString& tp);

// 1 when the boundary code is none of "T", "G" and "E" (the bridge lies between two rooms),
// else 0. An empty code counts as outside.
int InternaPonte(const QString& tp);

// The summer frame of a boundary code: disabled for the outside codes, enabled for the
// others; any other text leaves it as it is.
enum class FrameEstivo { Invariato, Abilitato, Disabilitato };
FrameEstivo StatoFrameEstivo(const QString& tp);

// The problems that forbid a save, in the order of the fields; each is shown on a line of
// one message, and the last failing field keeps the focus.
struct ProblemaPonte {
    enum Campo { Tipo, Larghezza } campo;
    QString testo;
};
QList<ProblemaPonte> ControllaPonte(db::Database* config, const QString& tp, double larghezza);
// The message of the problems: each followed by a line break.
QString MessaggioProblemi(const QList<ProblemaPonte>& problemi);

// A row of Ponti_T as the bridge editor shows and writes it. A number that may be missing is
// an optional (Null in the row, an empty field in the editor); one transmittance goes into
// both U_P and U_C.
struct DatiPonte {
    QString descrizione;
    QString tp;
    std::optional<double> trasmittanza;  // W/mK (U_C as read; U_P in trasmittanzaPotenza)
    std::optional<double> trasmittanzaPotenza; // U_P as read (not written: the save writes trasmittanza)
    std::optional<double> tout;          // winter temperature on the other side, °C
    std::optional<double> toutEstate;    // summer outside temperature, °C
    std::optional<double> larghezza;     // m
    std::optional<double> lunghezza;     // default length, m
    std::optional<double> dTest;         // summer datum of the adjacent room, °C
    bool costante = true;   // the adjacent room's summer temperature is constant (a stored -1 reads as 1)
    int idLib = 0;          // number of the library row it came from (0 none), carried with the row
};
// The bridge numero of the job; empty when there is none or the read failed.
std::optional<DatiPonte> LeggiPonte(db::Database& lavoro, qlonglong numero);
// The fields of Ponti_T, every one but the key, in the order they are written.
db::CostruttoreSql CampiScritturaPonte(const DatiPonte& p);
// INSERT of a new bridge (the database numbers it), or UPDATE of bridge numero.
db::Istruzione IstruzioneSalvaPonte(db::Database& lavoro, const DatiPonte& p, std::optional<qlonglong> numero);
// Writes a bridge in one transaction: a new one (numero empty) or bridge numero, which must
// exist. "" when written; otherwise the error, and the statement as text in istruzione when
// given.
QString SalvaPonte(db::Database& lavoro, const DatiPonte& p, std::optional<qlonglong> numero, QString* istruzione = nullptr);

// ---- The libraries ----

enum class LibreriaPonti { Uni7357, Uni14683 };
// "PontiT_7357" or "PontiT_14683"; nullopt for any other name.
std::optional<LibreriaPonti> LibreriaDaTabella(const QString& tabella);
QString TabellaLibreria(LibreriaPonti lib);
// The families of a library: codes below 100 (UNI 7357) or above 100 (UNI EN ISO 14683).
db::Istruzione SqlFamiglie(LibreriaPonti lib);
// The rows of one family of a library.
db::Istruzione SqlRigheFamiglia(LibreriaPonti lib, const QVariant& codice);
// Pictures, relative to the image folder: the family picture of UNI 7357, the type picture
// and the legend of UNI EN ISO 14683.
QString ImmagineFamiglia7357(int codice);
QString ImmagineTipo14683(const QString& sigla);
QString LegendaPonti14683();

} // namespace bv
