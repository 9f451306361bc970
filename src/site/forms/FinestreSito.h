#pragma once
// The site windows in the program's registry of windows, opened modally over the parent (the
// job window): "frmS10DatiClima" (the climate), "frmS10CatDpr412" (the DPR 412 categories),
// "frmS00DefLoc" (default room data), "frmS00Esposiz" and "frmS00Ric10339" (menu
// "Coefficienti di &esposizione solare" and "Ricambio d'&aria UNI 10339") and "frmQDist"
// (menu "Perdite &distribuzione analitiche secondo UNI/TS 11300-2"); and the editors of the
// floors node: "frmI30Piani" (a floor) and "frmS30Piani" (numbering of the floors), and its
// command "Import" (the import of the graphical input). The program calls it at start.

namespace bv {

class clsBvMain;

void CollegaFinestreSito(clsBvMain& app);

} // namespace bv
