#pragma once
// A check of a document read back as text: its fragments stand in it in the given order.

#include <QString>
#include <QStringList>

namespace bv::test {

// "" when the fragments stand in the text in that order, else the first one missing.
inline QString NellOrdine(const QString& testo, const QStringList& frammenti) {
    qsizetype da = 0;
    for (const QString& f : frammenti) {
        const qsizetype i = testo.indexOf(f, da);
        if (i < 0) return f;
        da = i + f.size();
    }
    return {};
}

} // namespace bv::test
