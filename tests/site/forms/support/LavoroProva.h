#pragma once
// An open job for window tests: the staged empty-job master unpacked in a private folder,
// bound to a stand-in job window, with private copies of the staged archives (configuration,
// climate, user library, user archive) open where the program keeps them.

#include "common/FinestraProva.h"
#include "platform/ui/UiScriptata.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "platform/controls/ItemEditor.h"

#include <QTemporaryDir>

#include <memory>

namespace bv::test {

using FinestraProva = FinestraDocumento;

class LavoroProva {
public:
    LavoroProva();
    ~LavoroProva();
    // False (with the reason) when something could not be prepared.
    bool Pronto() const { return m_errore.isEmpty(); }
    const QString& Errore() const { return m_errore; }
    db::Database& Job() { return *finestra.doc.Conn(); }
    // Runs a script on an archive or on the job; "" or the error.
    QString Script(db::Database& database, const QString& script);
    // A site window of this job, opened as the job window opens it (operation "update").
    template <class F>
    std::unique_ptr<F> Apri() {
        auto f = std::make_unique<F>(app);
        f->OpType = OpModifica;
        f->show();
        f->OpenItem();
        return f;
    }

    QTemporaryDir dir;
    ui::UiScriptata ui;
    clsBvMain app;
    FinestraProva finestra;

private:
    QString m_errore;
};

} // namespace bv::test
