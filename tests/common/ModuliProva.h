#pragma once
// The sibling programs (Bv310, Bv420, Bv470, Bv480) as the tests see them: running only when
// the test says so. The job window asks before saving or closing while one of them runs; read
// from the machine's process table, that question would come whenever the user has the same
// install's certification program open, and a scripted interface has no answer for it.

#include "shell/ModuliEsterni.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace bv::test {

// The programs the tests count as running, by name ("Bv470"); none unless a test adds one.
inline QStringList& ModuliInEsecuzione() {
    static QStringList moduli;
    return moduli;
}

// From now on, for the rest of the test process, a sibling program runs only when
// ModuliInEsecuzione names it.
inline void SimulaModuli() {
    ImpostaControlloModuli(
        [](const QString& eseguibile, const QString&) { return ModuliInEsecuzione().contains(QFileInfo(eseguibile).completeBaseName()); });
}

} // namespace bv::test
