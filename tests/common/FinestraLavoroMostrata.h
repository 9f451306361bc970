#pragma once
// The job window as the program shows it at start, with no job, for window tests on the staged
// install (AvvioInstallato.h), and the windows shown at a moment.

#include "shell/forms/frmBvJob.h"

#include <QApplication>
#include <QSet>
#include <QTest>
#include <QWidget>

namespace bv::test {

// Shows f with no job open (its own size first when dimensiona, as the program's start does);
// false when it shows no document or is not exposed.
inline bool MostraFinestraLavoro(frmBvJob& f, bool dimensiona = false) {
    f.Termina = [](bool) {};
    if (dimensiona) f.FormSize();
    f.show();
    f.MainActivate(QString());
    return f.Documento().Conn() && QTest::qWaitForWindowExposed(&f);
}

// The top-level windows visible now.
inline QSet<QWidget*> FinestreVisibili() {
    QSet<QWidget*> aperte;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) aperte.insert(w);
    return aperte;
}

} // namespace bv::test
