// The reader of old databases at its entry point, as the program runs it: ApriLettoreDatabase
// on any file (a Jet file of the older programs, a SQLite file, or anything else), then every
// row of every table. A Jet file is read as the program reads it, in a child within the
// program's limits of time and memory; the fuzz build then reads it again in this process, so
// that the reading's coverage steers the fuzzer. A file whose reading in the child passes the
// limits (mdbtools' library can run without end on a damaged file) is refused as the program
// refuses it, in about a second, and the run goes on; when BV_FUZZ_OLTRE_I_LIMITI names a
// folder, such a file is kept there (scripts/fuzz.sh gives that folder back to the next run as
// inputs, which it replays at the same cost).
// Input: the file's bytes (the starting inputs are the readable public Jet samples of tests/).
//
// Checked: the file is refused with a message naming it, or every table it lists is found by
// its name and reads row by row with one value per column, or is refused with a message.

#include "FuzzComune.h"

#include "convert/LettoreDatabase.h"

#include <QCryptographicHash>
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
        const QString oltre = qEnvironmentVariable("BV_FUZZ_OLTRE_I_LIMITI");
        if (!oltre.isEmpty() && a.errore.endsWith(QString::fromUtf8(LetturaOltreILimiti))) {
            const QByteArray byte(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
            QDir().mkpath(oltre);
            QFile f(QDir(oltre).filePath(QString::fromLatin1(QCryptographicHash::hash(byte, QCryptographicHash::Sha1).toHex())));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(byte);
        }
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
