#pragma once
// The elevations of the building: the dispersing elements of the heated rooms
// (Prospetti_Locali) gathered by internal temperature and orientation, equal elements added up,
// written as titles (Descr_Prospetti) and element rows (Prospetti).
//
// Elements are told apart by a structured key (internal temperature as a single, orientation,
// kind, number, sign, shading), so any temperature (18.3 °C) and any element or shading number
// (1000) keeps its own group; each title's key (ID_PROSPETTO) is taken when it is written.

#include "site/edificio/ScritturaLavoro.h"

#include <QString>

#include <functional>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv {

// The orientation as the elevations hold it: trimmed and upper case ("n " -> "N"; a blank,
// an empty text or Null -> "").
QString OrientamentoNormale(const QString& orientamento);

// The orientation as a Prospetti row stores it: upper case, padded with blanks to two
// characters ("N" -> "N ", none -> two blanks).
QString OrientamentoRiga(const QString& orientamento);

// The title of the elevation of that orientation (trimmed first): "PROSPETTO : NORD" ...
// "PROSPETTO : NORD-OVEST" for N, NE, E, SE, S, SO, O, NO; "STRUTTURE ORIZZONTALI" for OR;
// "PARETI INTERNE" for none; "PROSPETTO : " for any other.
QString TitoloProspetto(const QString& orientamento);

// The place of an orientation among the elevations: N 0, NE 1, E 2, SE 3, S 4, SO 5, O 6,
// NO 7, OR 8, none 9, any other 0.
int OrdineOrientamento(const QString& orientamento);

// Rebuilds Descr_Prospetti and Prospetti from the rooms' element rows, in one transaction.
// Rooms computed as "E" (Locali_Gen.TIPO_CALCOLO) and elements whose boundary (qElem.TipoTrasm)
// is "N" are left out. One title per (orientation, winter internal temperature of the rooms),
// numbered PROGR 1, 2 ... in the order of OrdineOrientamento and then of the temperature, with
// the building's summer internal temperature (Locali_Default.Temp_Int_Est). Within a title,
// the positive elements in the order of kind, number and shading, each preceded by the
// subtracted elements that belong to it (a subtracted row of a room belongs to the positive row
// of the room written just after it), areas of equal elements added up; PROGR 1, 2 ... in that
// order. Every statement runs through esegui (true on failure, after telling the user); when
// one fails the previous elevations stay. True when the new elevations were kept (false also
// when the room elements cannot be read: nothing is then written).
bool CalcProspettiEdificio(db::Database& lavoro, const std::function<bool(const PassoScrittura&)>& esegui);

// An element row of a room (Prospetti_Locali) as its writer bound it.
struct ElementoLocale {
    qlonglong locale = 0; // ID_LOCALE
    int progr = 0;
    QString orientamento;
    QString tipo;
    long long numero = 0;
    double superfCalc = 0;
    int ombra = 0;
};

// The same, with the element rows given by the writer that has just stored them (every row
// of Prospetti_Locali, as bound) instead of read back: the elevations come out the same. The
// rooms' calculation type and winter internal temperature are read from the job.
bool CalcProspettiEdificio(db::Database& lavoro, const std::function<bool(const PassoScrittura&)>& esegui,
                           const std::vector<ElementoLocale>& elementi);

} // namespace bv
