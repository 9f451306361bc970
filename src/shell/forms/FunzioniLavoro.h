#pragma once
// The command dispatcher of the job window. A command of a node or of its list (new,
// modify, delete, import ...) arrives as its key ("UpdWall") and passes down a chain of
// handlers: structures, thermal bridges and shading; then plans, the plans program and the
// graphical-input import; then the last link. A handler that acts answers "", any other
// hands the key on unchanged. The editors are reached by window name through the application
// object's registry; a window that is not part of the program leaves its command unhandled.

#include <QString>
#include <QVariantList>

class QWidget;

namespace bv::ctrl {
class Lista;
}

namespace bv {

class clsBvMain;

void EseguiFunzione(clsBvMain& app, const QString& vstrFunzione, QWidget* frmParent);
QString FunzioniStrutture(clsBvMain& app, const QString& vstrFunzione, QWidget* frmParent);
QString FunzioniPiani(clsBvMain& app, const QString& vstrFunzione, QWidget* frmParent);
QString FunzioniAltre(clsBvMain& app, const QString& vstrFunzione, QWidget* frmParent);

// For each selected row of the list, the value of its column vintSubItem (0 is the item
// itself), in list order.
QVariantList ElencoSelezionati(const ctrl::Lista& lvwList, int vintSubItem);

// Shows the editor of that window name with the parameter and the operation type, the job
// window's list as its parent list. False when the program has no such window.
bool ApriEditoreLavoro(clsBvMain& app, const QString& finestra, const QString& parametro, QWidget* frmParent, long operazione);

} // namespace bv
