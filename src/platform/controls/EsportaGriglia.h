#pragma once
// Export of a grid's rows to a file the user keeps, in three formats:
//
//   FormatoXml (1)    XML, UTF-8: <Elenco> with <Colonne> (one <Colonna chiave titolo tipo>
//                     per column) and one <Riga> per row, one <Cella colonna="key"> per
//                     column holding the text shown; a number cell also carries its value,
//                     written with a point, in the attribute valore.
//   FormatoTesto (2)  text, UTF-8 with a byte-order mark: the headings, then one line per
//                     row; columns separated by TAB, lines ended by CR LF; tabs and line
//                     breaks inside a cell become blanks.
//   FormatoExcel (3)  "XML Spreadsheet 2003" (SpreadsheetML), the XML workbook format that
//                     Excel and LibreOffice Calc open also under the extension ".xls": one
//                     sheet "Elenco", the headings in the first row, numbers as numbers and
//                     everything else as text.
//
// Only the visible columns are written, in their order; every data row is written. The
// file is written beside its target and renamed over it when complete (ScriviFileSicuro).

#include <QString>

namespace bv::ctrl {

class Griglia;

enum FormatoEsportazione : int {
    FormatoXml = 1,
    FormatoTesto = 2,
    FormatoExcel = 3,
};

// The content of the export (for tests and for callers that send it elsewhere).
QByteArray ContenutoEsportazione(const Griglia& griglia, int formato);

// Writes the export to the path. Returns 0 when done, else the classic error number of
// ScriviFileSicuro; an unknown format gives err::ChiamataNonValida.
int EsportaGriglia(const Griglia& griglia, const QString& percorso, int formato);

} // namespace bv::ctrl
