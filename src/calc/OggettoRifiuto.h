#pragma once
// What a refusal of the recalculation is about, so that the window listing the refusals can
// open the item: the engine names it beside the message, by the message's text (each text is
// listed once), and a refusal about nothing a window of the program opens has none.

#include <QHash>
#include <QString>

namespace bv::calc {

struct OggettoRifiuto {
    enum class Tipo { Nessuno, Locale, Zona, Impianto, Finestra, Modulo, Ponte, Struttura };
    Tipo tipo = Tipo::Nessuno;
    // Locale: ID_LOCALE; Zona: ID_ZONA; Impianto: the plant row's ID_ZONA (0 the building's,
    // -1 the separate hot-water generator); Finestra: Fin; Modulo: Win; Ponte: P_T;
    // Struttura: NumStr.
    long id = 0;
    long zona = 0;       // Locale: the room's ID_ZONA
    int elemento = -1;   // Locale: the element row named, its place among the room's rows; -1 the room
    QString campo;       // Impianto, Zona, Finestra: the column of the value in question; Struttura: its letter (M, P, S)
};

// By the refusal's text.
using OggettiRifiuti = QHash<QString, OggettoRifiuto>;

} // namespace bv::calc
