#pragma once
// The plausible range of each physical input of the calculations, in one table. A value
// outside its range (or not a finite number) is no value: the calculations that need it are
// not made, and the editors refuse it with MessaggioFuoriIntervallo.
//
// Where the values come from (see the table in Plausibili.cpp):
//   thickness of a layer or a structure   0 .. 10 000 mm   no building layer is 10 m thick
//   thermal conductivity                  0.001 .. 500 W/(m K); 0 stands (the engine takes it
//                                         as 1, a layer given by its resistance): the best
//                                         vacuum panels are about 0.004, copper 380 (EN ISO
//                                         10456, Table 3), no solid building material above
//   density                               0 .. 23 000 kg/m3: osmium, the densest element, 22 590
//   vapour resistance factor mu           1 .. 1e8; 0 stands (taken as 1): air 1, the plastic
//                                         sheets of EN ISO 10456 Table 3 up to 1e5, metal and
//                                         glass "infinite" (a factor of 1e8 on a millimetre is
//                                         already 100 km of air)
//   specific heat capacity                0 .. 5 kJ/(kg K): water 4.19, the highest of the
//                                         building materials
//   temperature                           -90 .. 90 °C: the air temperatures recorded on Earth
//                                         (-89.2 °C, Vostok 1983; 56.7 °C, Death Valley 1913),
//                                         with room for heated rooms such as a sauna
//   relative humidity                     0 .. 100 %
//   surface resistance                    0 .. 1 m2K/W: the surface resistances of EN ISO 6946
//                                         and 13788 lie between 0.04 and 0.25; 1 is the film
//                                         of a low-emissivity surface in still air

#include <QString>

namespace bv {

// The most layers an opaque structure may have: real walls, floors and roofs have a few,
// seldom twenty; a structure with more is not read, and the editor adds no layer beyond it.
constexpr int MassimoStrati = 100;
// "più di 100 strati": why such a structure is not computed.
QString TestoTroppiStrati();

enum class Grandezza {
    Spessore,                // mm
    Conduttivita,            // W/(m K)
    MassaVolumica,           // kg/m3
    FattoreResistenzaVapore, // mu
    CapacitaTermica,         // kJ/(kg K)
    Temperatura,             // °C
    UmiditaRelativa,         // %
    ResistenzaSuperficiale,  // m2K/W
};

struct IntervalloPlausibile {
    double minimo;
    double massimo;
    bool zeroAmmesso;   // 0 stands for "not given" and is accepted
    const char* unita;  // as shown to the user
};

const IntervalloPlausibile& Intervallo(Grandezza g);

// True when v is a finite number within the range of g (or 0 where 0 stands).
bool Plausibile(Grandezza g, double v);

// "da 0 a 10000 mm": the range as the user reads it.
QString TestoIntervallo(Grandezza g);

// The message refusing a value of g typed in the field named campo:
// "Spessore: valore fuori dall'intervallo ammesso (da 0 a 10000 mm)".
QString MessaggioFuoriIntervallo(const QString& campo, Grandezza g);

} // namespace bv
