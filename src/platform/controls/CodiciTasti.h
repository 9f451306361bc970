#pragma once
// Keys, shift states and mouse buttons in the classic numbering the window handlers test:
// key codes 8 Backspace, 13 Enter, 27 Esc, 35 End, 36 Home, 37-40 arrows, 45 Insert,
// 46 Delete, 48-57 digits, 65-90 letters, 112-123 F1-F12; shift state 1 Shift, 2 Ctrl,
// 4 Alt (added together); mouse buttons 1 left, 2 right, 4 middle.

#include <Qt>

namespace bv::ctrl {

// The classic code of a Qt key (0 for keys without one).
int CodiceTasto(int tastoQt);
int StatoShift(Qt::KeyboardModifiers modificatori);
int PulsanteMouse(Qt::MouseButton pulsante);

} // namespace bv::ctrl
