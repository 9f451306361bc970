// The job's own structure archive of an old job, Vti.dat, as the conversion reads it: the file
// opened through the reader of old databases, then the walls, floors and ceilings written into
// the structure tables of a job (CopyDatiVTI), all undone after each input.
// Input: the file's bytes (a Jet file of the older programs, or a SQLite one).
//
// Checked: every kind is converted or stopped with a message; every layer written belongs to
// a structure written; a layer thickness is missing or above 0; the job database stays sound.

#include "FuzzComune.h"

#include "convert/LettoreDatabase.h"
#include "convert/StruttureVecchie.h"

#include "platform/db/Db.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using bv::fuzz::Verifica;
using namespace bv;
using namespace bv::convert;

namespace {

// A job database with the structure tables of the empty-job master.
db::Database& Lavoro(const QString& cartella) {
    static db::Database d;
    if (!d.Aperto()) {
        Verifica(db::CreaDatabase(d, cartella + QStringLiteral("/Bv410.mdb")) == db::DatabaseAperto, "lavoro non creato", d.Errore());
        QFile script(QStringLiteral(BV_SOURCE_DIR "/data/jobdb/03_involucro.sql"));
        Verifica(script.open(QIODevice::ReadOnly), "tabelle delle strutture non lette");
        const QString e = db::EseguiScript(d, QString::fromUtf8(script.readAll()));
        Verifica(e.isEmpty(), "tabelle delle strutture non create", e);
    }
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    static QTemporaryDir cartella;
    db::Database& lavoro = Lavoro(cartella.path());
    const QString file = cartella.filePath(QStringLiteral("Vti.dat"));
    {
        QFile f(file);
        Verifica(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "file di prova non scritto");
        f.write(reinterpret_cast<const char*>(dati), static_cast<qint64>(n));
    }
    AperturaLettore a = ApriLettoreDatabase(file);
    if (!a.lettore) return 0;
    db::Transazione t(lavoro);
    Verifica(t.Attiva(), "transazione non aperta", t.Errore());
    QStringList avvisi;
    for (const char* tipo : TipiStruttura) CopyDatiVTI(*a.lettore, lavoro, QString::fromLatin1(tipo), avvisi);
    Verifica(db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM StrStrati WHERE Codice NOT IN (SELECT Codice FROM StrOpache)")) == 0,
             "strato senza la sua struttura");
    Verifica(db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM StrStrati WHERE Spessore<=0")) == 0, "spessore di uno strato non positivo");
    Verifica(db::LeggiValore(lavoro, QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok"), "database del lavoro danneggiato");
    t.Annulla();
    return 0;
}
