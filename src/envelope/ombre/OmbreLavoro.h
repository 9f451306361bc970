#pragma once
// The shading objects of the job (Ombre) and their monthly rows (Ombr_ostruz): reading one
// object, writing it as the editor does, and moving every object of the job to the shape of
// the shading method chosen for it. A shading object has one of two stored shapes: under
// UNI 10344 its row alone, with the eight seasonal reductions; under UNI/TS 11300-1 its row
// with twelve monthly rows of reductions.
//
// Every write of more than one row runs in one transaction: a failure leaves the job as it
// was. Every value reaches SQL as a bound parameter.

#include "envelope/ombre/FattoriOmbra.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

namespace bv {

class clsBvMain;

namespace db {
class Database;
}

// The geometry fields of a shading object, by the index of the editor's fields.
namespace CampiOmbra {
enum : int {
    OstruzN = 0, // 0 ... 7: the obstruction angles N, NE, E, SE, S, SO, O, NO (degrees)
    OstruzNO = 7,
    B = 8,   // width of the glazed element, m
    B_c = 9, // distance of the fin from the element, m
    B_d = 10, // depth of the fin, m
    H = 11,  // height of the glazed element, m
    H_a = 12, // distance of the overhang above the element, m
    H_b = 13, // depth of the overhang, m
    Numero = 14,
};
} // namespace CampiOmbra

// The nine columns of a row of reductions: the eight orientations and the horizontal.
constexpr int kColonneRiduzioni = 9;
using RigaRiduzioni = std::array<QVariant, kColonneRiduzioni>;

// A shading object as the editor shows and writes it. A value is Null when its field is empty.
struct DatiOmbra {
    QString descrizione;
    std::array<QVariant, CampiOmbra::Numero> geometria;
    RigaRiduzioni estate;                       // N_Es ... NO_Es, Or_Es
    RigaRiduzioni inverno;                      // UNI 10344: N ... NO, Or
    std::array<RigaRiduzioni, kMesiOmbra> mesi; // UNI/TS 11300-1, January ... December: A ... H, Or
};

// The geometry for the calculations: an empty field counts 0.
GeometriaOmbra GeometriaDaCampi(const std::array<QVariant, CampiOmbra::Numero>& campi);

// The object of that ID with its monthly rows (each by its month; a month without a row reads
// 0, as a Null value does); nullopt when there is no such object.
std::optional<DatiOmbra> LeggiOmbra(db::Database& lavoro, qlonglong id);

// The outcome of a write: the ID written (the new one for an insert) or the failure, with the
// description, the database's error text and the statement.
struct EsitoScritturaOmbra {
    bool riuscito = false;
    qlonglong id = 0;
    QString descrizione;
    QString errore;
    QString istruzione;
    // The message of a failure: the three texts on their lines.
    QString Messaggio() const;
};

// Writes the object: an insert when id is nullopt, else an update of that ID. Under UNI/TS
// 11300-1 its twelve monthly rows are inserted or updated; under UNI 10344 its seasonal
// reductions are written and the monthly rows of an updated object deleted. All in one
// transaction.
EsitoScritturaOmbra SalvaOmbra(db::Database& lavoro, const DatiOmbra& dati, std::optional<qlonglong> id, bool metodo11300);

// Recomputes and stores the reductions of every shading object of the job by the method:
// under UNI/TS 11300-1 twelve monthly rows per object, inserted or updated (the monthly
// horizontal value kept); under UNI 10344 every monthly row deleted and the eight seasonal
// reductions of every object updated. An object whose reductions cannot be computed (values
// missing from the tables, no latitude) keeps the reductions stored for it (typed by hand),
// a monthly row it lacks is added without reductions, and it is added to nonCalcolati with
// the reason. In one transaction: "" when done, else the message of why nothing was
// changed (a database failure).
QString AggiornaOmbre(db::Database& lavoro, TabellaPolinomiOmbra& polinomi, TabellaFattoriOmbra& fattori, bool metodo11300,
                      double latitudine, QStringList* nonCalcolati = nullptr);

// A latitude in degrees from its stored degrees and minutes (gradi + minuti / 60); missing when
// either is missing (Null: never 0° or 0'), or when it is not above 0.
std::optional<double> LatitudineNota(std::optional<double> gradi, std::optional<double> minuti);
// The latitude of the job's municipality (LatitudineNota of Latitudine_Gr and Latitudine_Min);
// 0 when the job has none, which FattOmbra11300 refuses as no latitude ("Il lavoro non ha la
// latitudine del comune ...") instead of reading the tables at 36° N.
double LatitudineLavoro(db::Database& lavoro);

// Follows the job's change of shading method: every shading object is converted. On failure
// the message is shown and the change's ripristinaMetodo, then ripristina, are told the method
// that stays (that of the stored objects), so the window that changed it can show it again.
void SeguiMetodoOmbre(clsBvMain& app, std::function<void(bool metodo11300)> ripristina = {});

} // namespace bv
