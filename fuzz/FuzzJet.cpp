// The reader of old databases at its entry point, as the program runs it: ApriLettoreDatabase
// on any file (a Jet file of the older programs, a SQLite file, or anything else), then every
// row of every table. The fuzz build reads a Jet file in this process (the program reads it in
// a child within limits of time and memory): the reading's coverage steers the fuzzer, and the
// fuzzer's own limits (-timeout, -rss_limit_mb) stand for the child's.
// Input: the file's bytes (the starting inputs are the readable public Jet samples of tests/).
//
// Checked: the file is refused with a message naming it, or every table it lists is found by
// its name and reads row by row with one value per column, or is refused with a message.

#include "FuzzComune.h"

#include "convert/LettoreDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using bv::fuzz::Verifica;
using namespace bv::convert;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    static QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("Dati.ddb"));
    {
        QFile f(file);
        Verifica(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "file di prova non scritto");
        f.write(reinterpret_cast<const char*>(dati), static_cast<qint64>(n));
    }
    AperturaLettore a = ApriLettoreDatabase(file);
    if (!a.lettore) {
        Verifica(a.errore.contains(QDir::toNativeSeparators(file)), "rifiuto senza il nome del file", a.errore);
        return 0;
    }
    for (const QString& nome : a.lettore->Tabelle()) {
        const auto t = a.lettore->Tabella(nome);
        Verifica(t.has_value(), "tabella elencata ma non trovata", nome);
        qsizetype righe = 0;
        const QString e = a.lettore->LeggiRighe(nome, [&](const RigaLetta& r) {
            Verifica(r.size() == t->colonne.size(), "riga con un numero di valori diverso dalle colonne", nome);
            return ++righe < 100000;
        });
        if (!e.isEmpty()) Verifica(e.contains(QDir::toNativeSeparators(file)), "errore di lettura senza il nome del file", e);
    }
    return 0;
}
