#pragma once
// The drawing of the building as the plans program leaves it in the job database: the floors
// (igDatiPiano), and per floor its rooms (bvgLocali) with their walls (bvgMuri and the lengths
// of bvgCompetenzeMuri), the openings on each wall (bvgModuli) and the junctions between walls
// (bvgDiedri); with the codes of structures, modules and bridges the job knows (the stored
// lists qIgMuri, qIgModuli, qIgPonti).

#include "site/importa/ElementiLocale.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

namespace bv::db {
class Database;
}

namespace bv {

// The codes the drawing may name, by ChiaveCodice.
struct CodiciInputGrafico {
    struct Struttura {
        QString confine;     // boundary code (qIgMuri.Tipo)
        double spessore = 0; // cm
    };
    QHash<QString, Struttura> strutture;
    QSet<QString> moduli;
    QSet<QString> ponti;
};

// "" when read, else the error.
QString LeggiCodici(db::Database& lavoro, CodiciInputGrafico& codici);

struct PianoDisegnato {
    long long id = 0;   // ID_PIANO
    int numero = 0;     // PIANO
    QString soffitto, pavimento; // the floor's default slab structures
    double ss = 0, sp = 0;       // m, the slabs' thickness when the floor names no structure
};

// The floors by ascending number. "" when read, else the error.
QString LeggiPiani(db::Database& lavoro, std::vector<PianoDisegnato>& piani);

// The thickness in cm of the structure of that code ("S3": kind and number) as the structures
// hold it (StrOpache.Spessore in mm / 10), 0 when the job has no such structure.
double SpessoreStruttura(db::Database& lavoro, const QString& codice);

// A drawn room as bvgLocali holds it (a Null text reads as a single blank, a Null number as 0),
// with its walls.
struct LocaleDisegnato {
    QString id;
    int zona = 0, locale = 0;
    QString descrizione, tipoCalcolo;
    double altezza = 0, altezzaMedia = 0, aumento = 0;
    bool inclinato = false, diviso = false;
    QString soffitto, pavimento, soffitto1, pavimento1;
    double percS = 0, percP = 0;
    int ombraSoffitto = 0, ombraSoffitto1 = 0;
    QString ptpv, ptsv;
    double areaNetta = 0, areaPotenza = 0, areaEnergia = 0; // rounded to two decimals, half to even
    double tempInv = 0, tempBa = 0, tempBu = 0, umidita = 0;
    double ricambiInvP = 0, ricambiInvC = 0, ricambiEstP = 0, ricambiEstE = 0;
    double personePerM2 = 0, potenzaPerM2 = 0, caloreSensPers = 0, caloreLatPers = 0, altroSens = 0, altroLat = 0;
    int orarioPersone = 0, orarioElettrici = 0;
    // The walls of the room whose structure the job knows (in ascending order of their ids),
    // each with its modules, insets and junctions (likewise ordered).
    std::vector<MuroDisegnato> muri;
};

// The rooms of the floor, in ascending order of their hexadecimal ids. "" when read, else the
// error.
QString LeggiLocaliPiano(db::Database& lavoro, long long idPiano, const CodiciInputGrafico& codici,
                         std::vector<LocaleDisegnato>& locali);

} // namespace bv
