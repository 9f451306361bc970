#pragma once
// Answers a modal dialog that the code under test is about to show: the action runs on the
// first modal window that appears (within about two seconds). The timer belongs to the
// application, so that it is freed also when no dialog appears and no event loop runs again.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace bv::test {

inline void QuandoModale(std::function<void(QWidget*)> azione) {
    auto* timer = new QTimer(QCoreApplication::instance());
    auto tentativi = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, azione, tentativi] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            azione(w);
        } else if (++*tentativi > 200) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace bv::test
