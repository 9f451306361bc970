/*
 * An application-wide filter catches F1 without Shift at a top-level window and lets that window
 * answer it first; only when the window leaves it unaccepted does it open the help file from the
 * stored callback at the window's topic property, or at the index when the property is absent.
 */
#include "platform/ui/forms/GuidaFinestre.h"

#include "platform/ui/Ui.h"
#include "platform/ui/forms/TastoGuida.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace bv::ui {

void ImpostaArgomentoGuida(QWidget* finestra, const QString& argomento) {
    if (finestra) finestra->setProperty(ProprietaArgomentoGuida, argomento);
}

GuidaFinestre::GuidaFinestre(std::function<QString()> fileGuida, QObject* padre)
    : QObject(padre), m_fileGuida(std::move(fileGuida)) {}

bool GuidaFinestre::eventFilter(QObject* oggetto, QEvent* evento) {
    // Only the press that reaches a window: the controls inside it had their turn.
    if (m_inoltro || evento->type() != QEvent::KeyPress || !oggetto->isWidgetType()) return false;
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (tasto->key() != Qt::Key_F1 || (tasto->modifiers() & Qt::ShiftModifier)) return false;
    auto* finestra = static_cast<QWidget*>(oggetto);
    if (!finestra->isWindow()) return false;
    // The window's own handler first.
    QPointer<QWidget> viva(finestra);
    // The flag keeps this filter from catching its own resend, and ignoring first lets the
    // window's acceptance show afterwards.
    m_inoltro = true;
    tasto->ignore();
    QCoreApplication::sendEvent(finestra, tasto);
    m_inoltro = false;
    // A window that accepted the key, or that its own handler deleted, ends the press here.
    if (tasto->isAccepted() || !viva) {
        tasto->accept();
        return true;
    }
    const QString argomento = finestra->property(ProprietaArgomentoGuida).toString();
    TastoGuida(tasto, [this, &argomento] {
        if (m_fileGuida) ApriGuida(m_fileGuida(), argomento);
    });
    return true;
}

void InstallaGuidaFinestre(std::function<QString()> fileGuida) {
    static QPointer<GuidaFinestre> filtro;
    if (!qApp) return;
    // A later call deletes the earlier filter before installing one with the new callback.
    if (filtro) {
        qApp->removeEventFilter(filtro);
        delete filtro;
    }
    filtro = new GuidaFinestre(std::move(fileGuida), qApp);
    qApp->installEventFilter(filtro);
}

} // namespace bv::ui
