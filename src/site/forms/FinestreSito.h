#pragma once
// Opening the site windows from the job window and its menu. CollegaFinestreSito fills the
// job window's services (climate, DPR 412 categories, default room data); the program calls
// it at start.

class QWidget;

namespace bv {

// Fills Servizi().FinestraClima, CategorieDpr412 and DefaultLocali.
void CollegaFinestreSito();

// Each opens its window modally over the parent (the job window).
void MostraFinestraClima(QWidget* parent);
void MostraCategorieDpr412(QWidget* parent);
void MostraDefaultLocali(QWidget* parent);
// Menu "Coefficienti di &esposizione solare" and "Ricambio d'&aria UNI 10339".
void MostraEsposizione(QWidget* parent);
void MostraRicambi10339(QWidget* parent);

} // namespace bv
