#include "site/edificio/CategorieDpr412.h"

namespace bv {

CategorieEdificio LeggiCategorieDpr412(const QString& testo) {
    CategorieEdificio c;
    QString s = testo.trimmed();
    qsizetype pos;
    while ((pos = s.indexOf(SeparatoreCategorie)) >= 0) {
        const QString codice = s.left(pos);
        s = s.mid(pos + SeparatoreCategorie.size());
        if (c.Principale.isEmpty()) c.Principale = codice;
        c.Spuntate.append(codice);
    }
    if (!s.isEmpty()) {
        if (c.Principale.isEmpty()) c.Principale = s;
        c.Spuntate.append(s);
    }
    return c;
}

QString ComponiCategorieDpr412(const QString& principale, const QStringList& spuntateInOrdine) {
    QString t = principale + SeparatoreCategorie;
    for (const auto& codice : spuntateInOrdine)
        if (codice != principale) t += codice + SeparatoreCategorie;
    t.chop(SeparatoreCategorie.size());
    return t.trimmed();
}

bool CategoriaConNota(const QString& principale) { return principale.contains(QLatin1Char('*')); }

} // namespace bv
