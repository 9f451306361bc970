#include "platform/ui/AdattaSchermo.h"

#include <algorithm>

namespace bv::ui {

QRect AdattaRettangolo(const QRect& cornice, const QRect& disponibile) {
    if (disponibile.isEmpty()) return cornice;
    QRect posto(cornice.topLeft(), cornice.size().boundedTo(disponibile.size()));
    posto.moveLeft(std::clamp(posto.left(), disponibile.left(), disponibile.right() - posto.width() + 1));
    posto.moveTop(std::clamp(posto.top(), disponibile.top(), disponibile.bottom() - posto.height() + 1));
    return posto;
}

QRect AdattaInterno(const QRect& interno, const QMargins& bordi, const QRect& disponibile) {
    const QRect cornice = AdattaRettangolo(interno.marginsAdded(bordi), disponibile);
    return cornice.marginsRemoved(bordi);
}

QRect InternoIncorniciato(const QRect& interno, const QMargins& bordi, const QPoint& cornice, const QRect& disponibile,
                          bool soloFuori) {
    if (disponibile.isEmpty()) return interno;
    if (soloFuori && disponibile.contains(interno.marginsAdded(bordi))) return interno;
    const QRect voluto(cornice + QPoint(bordi.left(), bordi.top()), interno.size());
    return AdattaInterno(voluto, bordi, disponibile);
}

QRect InternoSuTuttaLArea(const QRect& disponibile, int altezzaTitolo) {
    const int bordo = 4;
    return disponibile.marginsRemoved(QMargins(bordo, altezzaTitolo + bordo, bordo, bordo));
}

} // namespace bv::ui
