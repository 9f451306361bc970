#include "site/forms/ImportazioneGrafica.h"

#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "site/importa/ImportaInputGrafico.h"

#include <QApplication>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>

namespace bv {

void ImportazioneGrafica(clsBvMain& app, QWidget* padre) {
    clsBvDoc* doc = app.CurrClsDoc();
    db::Database* lavoro = doc ? doc->Conn() : nullptr;
    if (!lavoro) return;
    QPointer<QStatusBar> barra = padre ? padre->window()->findChild<QStatusBar*>(QStringLiteral("staMain")) : nullptr;
    AvanzamentoImportazione avanzamento;
    avanzamento.Stato = [barra](const QString& testo) {
        if (!barra) return;
        if (testo.isEmpty()) barra->clearMessage();
        else barra->showMessage(testo);
    };
    avanzamento.Attesa = [](bool attesa) {
        if (attesa) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
    if (IG_Import(*lavoro, avanzamento)) doc->Update = true;
}

} // namespace bv
