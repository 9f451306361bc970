#pragma once
// The pictures of the certification program's job window, drawn here: the toolbar buttons
// (by their keys), the list views and the icon of the certificate rows ("Edificio") and of
// the edit command ("Modifica").

#include <QSize>

namespace bv::ctrl {
class ListaImmagini;
}

namespace bv::certificazione {

// Fills the image list with every picture at its size (16 or 32 pixels).
void DisegnaIconeCertificazione(ctrl::ListaImmagini& lista);

} // namespace bv::certificazione
