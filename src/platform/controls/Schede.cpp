/*
 * Enables only the frame whose index is the current tab; with no current tab (index -1) every
 * frame is disabled.
 */
#include "platform/controls/Schede.h"

#include <QTabWidget>

namespace bv {

void AbilitaTab(QTabWidget* schede, const QList<QWidget*>& riquadri) {
    if (!schede) return;
    const int corrente = schede->currentIndex();
    for (int i = 0; i < riquadri.size(); ++i)
        if (riquadri[i]) riquadri[i]->setEnabled(i == corrente);
}

} // namespace bv
