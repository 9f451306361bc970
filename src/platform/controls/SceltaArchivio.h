#pragma once
// The body of an "Archivio" chooser: a list of the archive's rows over the buttons "Elimina",
// "OK" (the default) and "Annulla". OK and a double click choose the selected row, "Annulla"
// rejects the dialog, "Elimina" and the Del key (without Shift) in the list delete it; the
// dialog says what choosing and deleting do.

#include <functional>

class QDialog;
class QPushButton;

namespace bv::ctrl {

class Lista;

struct ControlliSceltaArchivio {
    Lista* lista = nullptr;
    QPushButton* elimina = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* annulla = nullptr;
};

// Lays the chooser's controls out on `dialogo` (which gets a vertical layout). With
// `ordinaSuClic` a click on a column's header sorts the list by that column.
ControlliSceltaArchivio CreaSceltaArchivio(QDialog& dialogo, const std::function<void()>& scegli,
                                           const std::function<void()>& elimina, bool ordinaSuClic);

} // namespace bv::ctrl
