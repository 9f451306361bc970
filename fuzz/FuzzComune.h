#pragma once
// Shared by the fuzz targets: a check that stops the run with a message (libFuzzer then
// saves the input that broke it), and a way to read two texts from one input.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace bv::fuzz {

[[noreturn]] inline void Fallito(const char* cosa, const QString& dettaglio = {}) {
    std::fprintf(stderr, "\n*** controllo fallito: %s\n%s\n", cosa, dettaglio.toUtf8().constData());
    std::abort();
}

inline void Verifica(bool condizione, const char* cosa, const QString& dettaglio = {}) {
    if (!condizione) Fallito(cosa, dettaglio);
}

// True when the environment variable BV_FUZZ_NOTI lists the name (comma-separated): a fault
// already known and being mended elsewhere that the run should step over instead of stopping
// at it again and again. Unset, every check is in force.
inline bool Noto(const char* nome) {
    const QByteArray noti = qgetenv("BV_FUZZ_NOTI");
    return !noti.isEmpty() && noti.split(',').contains(QByteArray(nome));
}

// The input cut in two at the first NUL byte (the second part empty when there is none).
inline void Dividi(const QByteArray& dati, QByteArray& primo, QByteArray& secondo) {
    const qsizetype nul = dati.indexOf('\0');
    primo = nul < 0 ? dati : dati.left(nul);
    secondo = nul < 0 ? QByteArray() : dati.mid(nul + 1);
}

} // namespace bv::fuzz
