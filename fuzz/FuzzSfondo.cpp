// The drawing settings of an old job: SFONDO.DAT read as the conversion reads it (the old
// programs' text decoding, then InterpretaSfondoDat).
// Input: the file's bytes.
//
// Checked: there are always the 35 settings, each of its setting's type (a finite number, a
// 16-bit whole number, a text); the values read from the file are the first letti; a file
// without fault is read to its last value or keeps the defaults after where it ends; a fault
// is told in a bounded text (a value is quoted by 80 characters at most).

#include "FuzzComune.h"

#include "convert/CartelleVecchiLavori.h"
#include "convert/InputGraficoVecchio.h"

#include "platform/db/Catalogo.h"

#include <cmath>
#include <cstdint>

using bv::fuzz::Verifica;
using namespace bv::convert;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    const QByteArray bytes(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
    const QString testo = bv::TestoVecchio(bytes);
    const LetturaSfondo l = InterpretaSfondoDat(testo);
    const QList<ImpostazioneSfondo>& imp = ImpostazioniSfondo();
    Verifica(imp.size() == 35 && l.valori.size() == 35, "non 35 impostazioni", testo);
    Verifica(l.letti >= 0 && l.letti <= 35, "valori letti fuori campo", QString::number(l.letti));
    for (qsizetype i = 0; i < l.valori.size(); ++i) {
        const QVariant& v = l.valori[i];
        if (i >= l.letti) {
            Verifica(v == imp[i].predefinito, "un valore non letto non ha il suo predefinito", QString::fromLatin1(imp[i].campo));
            continue;
        }
        switch (imp[i].tipo) {
        case bv::db::dbDouble:
            Verifica(v.typeId() == QMetaType::Double && std::isfinite(v.toDouble()), "numero non finito", QString::fromLatin1(imp[i].campo));
            break;
        case bv::db::dbInteger:
            Verifica((v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) && v.toLongLong() >= -32768 && v.toLongLong() <= 32767,
                     "intero fuori campo",
                     QString::fromLatin1(imp[i].campo));
            break;
        default: Verifica(v.typeId() == QMetaType::QString, "testo non testo", QString::fromLatin1(imp[i].campo));
        }
    }
    // A fault names at most a short quote of the file, whatever its size.
    Verifica(l.difetto.size() <= 200, "difetto non limitato", l.difetto.left(300));
    return 0;
}
