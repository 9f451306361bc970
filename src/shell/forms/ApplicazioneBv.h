#pragma once
// The Qt application of the programs: an error that no command caught ends at the event loop in
// the central reporter, named after the object that received the event (its class and name,
// "QPushButton.cmdOK"), instead of ending the program. Retry and Ignore both go on with the
// next event (the failed one cannot be repeated); the open job stays open and can be saved.

#include <QApplication>

namespace bv {

class ApplicazioneBv : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* destinatario, QEvent* evento) override;
};

} // namespace bv
