#include "platform/controls/CodiciTasti.h"

namespace bv::ctrl {

int CodiceTasto(int tastoQt)
{
    if (tastoQt >= Qt::Key_0 && tastoQt <= Qt::Key_9)
        return 48 + (tastoQt - Qt::Key_0);
    if (tastoQt >= Qt::Key_A && tastoQt <= Qt::Key_Z)
        return 65 + (tastoQt - Qt::Key_A);
    if (tastoQt >= Qt::Key_F1 && tastoQt <= Qt::Key_F12)
        return 112 + (tastoQt - Qt::Key_F1);
    switch (tastoQt) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int StatoShift(Qt::KeyboardModifiers modificatori)
{
    int s = 0;
    if (modificatori & Qt::ShiftModifier) s |= 1;
    if (modificatori & Qt::ControlModifier) s |= 2;
    if (modificatori & Qt::AltModifier) s |= 4;
    return s;
}

int PulsanteMouse(Qt::MouseButton pulsante)
{
    switch (pulsante) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace bv::ctrl
