#pragma once
// The prescriptions the regional verification windows show for an intervention, assembled
// from numbered texts of the program's string table (read by their own number, without the
// language offset). A text the table lacks reads as "".

#include <QString>

#include <functional>

namespace bv {

// The text of an entry of the string table.
using TestoStringa = std::function<QString(int numero)>;

inline constexpr char PuntoElenco[] = "•  ";
inline constexpr char SottoPunto[] = "    - ";

// Lombardia: the notes of an intervention code ("A1" ... "F0", "A4") under rule 1 or 4,
// lines separated by CR LF; "" for an intervention without notes.
QString NoteLombardia(int norma, const QString& codice, const TestoStringa& testo);

// Piemonte 2007 (DCR 98-1247): the notes of an intervention key ("i01" ... "i09") for a
// DPR 412 category and a special use (NL_Uso), with the heat-loss coefficient text, the
// bullet and the separator.
QString Piem_Prescrizioni(const QString& chiave, const QString& categoria, int usoSpeciale, const QString& coefficiente,
                          const QString& punto, const QString& separatore, const TestoStringa& testo);
// Piemonte 2009 (DGR 46-11968).
QString Piem_Prescrizioni09(const QString& chiave, const QString& punto, const QString& separatore,
                            const TestoStringa& testo);

} // namespace bv
