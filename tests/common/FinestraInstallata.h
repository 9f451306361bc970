#pragma once
// The job window of a window test on the staged install, as the program shows it at start: a
// private folder for the user's own folders, the scripted messages, the program made as Bv410
// makes it (AvvioInstallato.h) and its job window with the first job (FinestraLavoroMostrata.h).
// A Qt Test class takes it as a second base, after QObject, and calls AvviaFinestra from its
// initTestCase and ChiudiFinestra from its cleanupTestCase.

#include "app/Bv410/ProgrammaBv410.h"
#include "common/AvvisiQt.h"
#include "common/AvvioInstallato.h"
#include "common/ChiudiLavoro.h"
#include "common/FinestraLavoroMostrata.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "shell/forms/frmBvJob.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace bv::test {

struct FinestraInstallata {
    QTemporaryDir dir;
    ui::UiScriptata ui;
    ProgrammaBv410 app;
    std::unique_ptr<frmBvJob> f;

    // The start on the install, every window fitted to the screen as the program does, and the
    // job window shown (at its own size first with dimensiona). A step that fails fails the
    // calling test function.
    void AvviaFinestra(bool dimensiona = false) {
        QVERIFY(dir.isValid());
        QVERIFY(AvviaSuInstallazione(app, dir));
        ui::InstallaAdattamentoSchermo();
        f = std::make_unique<frmBvJob>(app);
        QVERIFY(MostraFinestraLavoro(*f, dimensiona));
    }

    // The job closed without saving and the window gone.
    void ChiudiFinestra() {
        if (!f) return;
        ChiudiSenzaSalvare(*f);
        f.reset();
    }

    // Around each test function (init and cleanup): the scripted answers cleared and Qt's
    // console warnings that name a grid told to close an editor not its own ("closeEditor")
    // gathered; at the end, any gathered fails the function.
    void IniziaFunzione() {
        ui.pulisci();
        m_closeEditor = std::make_unique<AvvisiQt>(QStringLiteral("closeEditor"));
    }
    void FinisciFunzione() {
        const QString raccolti = AvvisiQt::Chiudi(m_closeEditor);
        QVERIFY2(raccolti.isEmpty(), qPrintable(raccolti));
    }

private:
    std::unique_ptr<AvvisiQt> m_closeEditor;
};

} // namespace bv::test
