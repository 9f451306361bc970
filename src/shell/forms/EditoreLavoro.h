#pragma once
// An item editor of the building program: the protocol's editor (ItemEditor) with the
// application object, which it reads the open job and the archives through.

#include "platform/controls/ItemEditor.h"

namespace bv {

class clsBvDoc;
class clsBvMain;

class EditoreLavoro : public ItemEditor {
    Q_OBJECT
public:
    explicit EditoreLavoro(clsBvMain& app, QWidget* parent = nullptr);

protected:
    // The end of a save that wrote the data of the job of that document: the job is marked
    // changed, its general-data record read again and the window left without changes.
    // Answers true, the answer of the save.
    bool SalvataggioConcluso(clsBvDoc* documento);

    clsBvMain& m_app;
};

} // namespace bv
