#include "site/forms/ImportazioneGrafica.h"

#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "site/importa/ImportaInputGrafico.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>

namespace bv {

void ImportazioneGrafica(clsBvMain& app, QWidget* padre) {
    clsBvDoc* doc = app.CurrClsDoc();
    db::Database* lavoro = doc ? doc->Conn() : nullptr;
    if (!lavoro) return;
    QPointer<QStatusBar> barra = padre ? padre->window()->findChild<QStatusBar*>(QStringLiteral("staMain")) : nullptr;
    // The import runs to its end without serving events: the panel is painted at once, at most
    // every 50 ms, so that the progress shows and costs next to nothing.
    QElapsedTimer ultimoDisegno;
    AvanzamentoImportazione avanzamento;
    avanzamento.Stato = [barra, &ultimoDisegno](const QString& testo) {
        if (!barra) return;
        if (testo.isEmpty()) barra->clearMessage();
        else barra->showMessage(testo);
        if (!ultimoDisegno.isValid() || ultimoDisegno.elapsed() >= 50) {
            barra->repaint();
            ultimoDisegno.start();
        }
    };
    avanzamento.Attesa = [](bool attesa) {
        if (attesa) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
    if (IG_Import(*lavoro, avanzamento)) doc->Update = true;
}

} // namespace bv
