#pragma once
// A window of the open job, opened as the job window opens it: to change the job's data
// (operation "update") or with another operation, from the list it navigates.

#include "shell/clsBvMain.h"
#include "platform/controls/ItemEditor.h"

#include <memory>

namespace bv::test {

template <class F>
std::unique_ptr<F> ApriEditore(clsBvMain& app, long operazione = OpModifica, ListaPadre* lista = nullptr) {
    auto f = std::make_unique<F>(app);
    f->Lista = lista;
    f->OpType = operazione;
    f->show();
    f->OpenItem();
    return f;
}

} // namespace bv::test
