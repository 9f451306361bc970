/*
 * Gives the item editor the application object and ends a job save; a null document skips the
 * reload but still clears the changed state.
 */
#include "shell/forms/EditoreLavoro.h"

#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

namespace bv {

EditoreLavoro::EditoreLavoro(clsBvMain& app, QWidget* parent) : ItemEditor(app, parent), m_app(app) {}

bool EditoreLavoro::SalvataggioConcluso(clsBvDoc* documento) {
    if (documento) {
        documento->Update = true;
        documento->LoadDB(clsBvDoc::SqlDatiGenerali());
    }
    SetUpdated(false);
    return true;
}

} // namespace bv
