#pragma once
// The dispersing elements of one drawn room (the rows of Prospetti_Locali), in the order the
// calculation program and the building elevations read them: for each wall its modules, its
// opaque insets, the thermal bridges of its junctions, its foot and head bridges and then the
// wall itself; then the ceiling bridge and ceiling (a divided ceiling: two of each), the floor
// bridge and floor (likewise). Every element that belongs to a wall or a slab is written just
// before it, with a negative area, so that a room's rows of one orientation read backwards give
// each positive element followed by its own.
//
// Element kinds: "M" wall or opaque inset, "P" floor, "S" ceiling, "W" module (window with its
// wall part and shutter box), "Z" thermal bridge (its value is a length). Orientation: the
// wall's exposure ("N" ... "NO") when it faces the outside air (boundary "T"), a single blank
// for any other wall and for what lies on it, "OR" for slabs and their bridges.

#include <QString>
#include <QStringList>

#include <QSet>

#include <vector>

namespace bv {

// An opening drawn on a wall: a module ("W..."), or an opaque inset ("M...").
struct ModuloDisegnato {
    QString id;
    QString codice;
    int ombra = 0;          // shading object of the opening
    double larghezza = 0;   // a module: width in cm; an inset: its area in cm2
    double altezza = 0;     // a module: height in cm
};

// A junction of two walls carrying a thermal bridge.
struct DiedroDisegnato {
    QString id;
    QString codice;         // the bridge ("Z...")
    QString tipo;           // "P" ...
    int numeroLocali = 0;   // rooms the junction touches
};

// A wall of the room, with the lengths that belong to this room.
struct MuroDisegnato {
    QString id;
    QString codice;               // structure ("M...")
    QString esposizione;          // "N" ... "NO"
    int ombra = 0;                // shading object
    double lunghezzaPotenza = 0;  // m, for the design heat load
    double lunghezzaEnergia = 0;  // m, for the energy calculation
    QString confine;              // boundary code of the wall's structure
    double altezza = 0;           // m; 0 when not drawn
    QString ptpo, ptso;           // bridges at the wall's foot and head
    std::vector<ModuloDisegnato> moduli;   // modules whose code the job knows
    std::vector<ModuloDisegnato> inserti;  // openings whose code begins with "M"
    std::vector<DiedroDisegnato> diedri;   // junctions whose bridge the job knows
};

// What the element rows need of a room. The slab codes are those of structures the job knows
// (a code it does not know is given as empty).
struct LocaleElementi {
    bool inclinato = false;     // sloped ceiling
    double aumento = 0;         // ceiling area / floor area of a sloped room
    double altezzaNetta = 0;    // m
    double altezzaPotenza = 0;  // m
    double altezzaEnergia = 0;  // m
    double areaEnergia = 0;     // m2, floor area for the energy calculation
    QString soffitto, soffitto1, pavimento, pavimento1;
    bool diviso = false;
    double percS = 0, percP = 0;   // % of the ceiling / floor of the first structure
    int ombraSoffitto = 0, ombraSoffitto1 = 0;
    QString ptpv, ptsv;            // bridges along the floor and the ceiling
    std::vector<MuroDisegnato> muri;
};

struct RigaElemento {
    int progr = 0;
    QString orientamento;
    QString tipo;
    long long numero = 0;
    double superfEspr = 0;
    double superfCalc = 0;
    double areaEquiv = 0;
    int ombra = 0;
};

// The areas and lengths of a room's walls, for the room's totals.
struct TotaliMuri {
    double areaPotenza = 0;           // every wall
    double areaEnergia = 0;           // every wall
    double areaEnergiaDisperdente = 0;     // walls whose boundary is not "N"
    double lunghezzaPotenzaDisperdente = 0;
    double lunghezzaEnergiaDisperdente = 0;
};

struct ElementiCalcolati {
    std::vector<RigaElemento> righe;
    TotaliMuri muri;
};

// Checks a bridge code against the bridges of the job (codes as ChiaveCodice gives them). An
// empty code (after trimming) stays empty. A code the job knows stands (trimmed). Any other
// becomes the trimmed fall-back, which is not checked; the code is added once to mancanti
// (a code already there is replaced without being looked up again).
void VerificaPonte(const QSet<QString>& ponti, QString& codice, const QString& ripiego, QStringList& mancanti);

// The element rows of the room, PROGR from 1. Walls are rounded to two decimals half to even;
// the slabs' scaled values (a share of a divided slab, a sloped ceiling's area) half away from
// zero. A room without walls gets no perimeter bridge.
ElementiCalcolati ElementiLocale(const LocaleElementi& locale, const QSet<QString>& ponti, QStringList& mancanti);

} // namespace bv
