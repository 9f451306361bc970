#pragma once
// The wait cursor for as long as a long step lasts: shown when made, taken back when it ends
// (also when the step leaves by an exception).

#include <QCursor>
#include <QGuiApplication>

namespace bv::ui {

class CursoreAttesa {
public:
    CursoreAttesa() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QGuiApplication::restoreOverrideCursor(); }
    CursoreAttesa(const CursoreAttesa&) = delete;
    CursoreAttesa& operator=(const CursoreAttesa&) = delete;
};

} // namespace bv::ui
