// The conversion of an old job whose Rendimenti holds n rows of one zone (every row after the
// first breaks the empty job's key on ID_ZONA and is refused and named), measured against the
// simplest thing doing the same work in the same run: the same conversion of the same job whose
// n rows belong to n different zones (every row copied). Prints both times and their ratio for
// each n; the counts come from the command line (default 5000 20000 200000).
#include "convert/ConversioneLavoro.h"
#include "support/GeneraLavoro.h"

#include "platform/db/Db.h"

#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace bv;
using bv::bench::millisecondi;

namespace {

// The old job folder: Lavoro.edb at release 5 with n more rows in Rendimenti, of zone 1 each
// (doppie) or of zones 1000, 1001, ... (distinct). "" or the error.
QString VecchioLavoro(const QString& cartella, int n, bool doppie) {
    QTemporaryDir gen;
    if (QString e = test::GeneraLavoro(gen.path(), 5); !e.isEmpty()) return e;
    {
        db::Database d;
        if (db::ApriDatabase(d, gen.path() + QStringLiteral("/Bv410.mdb")) != db::DatabaseAperto) return d.Errore();
        if (QString e = db::EseguiComando(d, QStringLiteral("UPDATE Calcoli SET Release=5"), 1); !e.isEmpty()) return e;
        // The old layout has no key on the zone.
        for (const QVariant& i : db::LeggiRighe(QStringLiteral("SELECT name FROM sqlite_schema WHERE type='index' AND tbl_name='Rendimenti'"
                                                               " AND sql IS NOT NULL"),
                                                d)
                                     .value(0))
            if (QString e = db::EseguiComando(d, QStringLiteral("DROP INDEX \"%1\"").arg(i.toString()), 0); !e.isEmpty()) return e;
        db::Transazione t(d);
        for (int i = 0; i < n; ++i)
            if (QString e = db::EseguiComandoCoperto(
                    d, db::Istruzione(QStringLiteral("INSERT INTO Rendimenti (ID_ZONA, MOD_FUNZIONAMENTO) VALUES (?, ?)"), {doppie ? 1 : 1000 + i, i}), 1);
                !e.isEmpty())
                return e;
        if (QString e = t.Conferma(); !e.isEmpty()) return e;
    }
    QDir().mkpath(cartella);
    if (!QFile::copy(gen.path() + QStringLiteral("/Bv410.mdb"), cartella + QStringLiteral("/Lavoro.edb"))) return QStringLiteral("copia");
    return {};
}

// Converts and throws the result away; the time in ms, or -1 (with the reason on stderr).
double Converti(const QString& vecchio, const convert::AmbienteConversione& ambiente, qsizetype& avvisi) {
    QElapsedTimer t;
    t.start();
    const convert::RisultatoConversione r = convert::ConvertiVecchioLavoro(vecchio, ambiente);
    const double ms = millisecondi(t);
    if (!r.riuscita) {
        std::fprintf(stderr, "the conversion failed: %s\n", qPrintable(r.errore));
        return -1;
    }
    avvisi = r.avvisi.size();
    QDir(r.cartella).removeRecursively();
    QFile::remove(r.cartella + QStringLiteral(".tmp"));
    return ms;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication applicazione(argc, argv);
    QList<int> conte;
    for (int i = 1; i < argc; ++i) conte << QString::fromLocal8Bit(argv[i]).toInt();
    if (conte.isEmpty()) conte = {5000, 20000, 200000};
    QTemporaryDir lavoro;
    convert::AmbienteConversione ambiente;
    ambiente.master = QStringLiteral(BV_STAGE_DIR "/Master/Bv410v7.mst");
    ambiente.cartellaTemporanea = lavoro.filePath(QStringLiteral("tmp"));
    QDir().mkpath(ambiente.cartellaTemporanea);
    std::printf("Old job of release 5 with n more rows in Rendimenti: of one zone (n - 1 refused) against n different zones\n");
    for (const int n : conte) {
        const QString doppie = lavoro.filePath(QStringLiteral("DOPPIE %1").arg(n)), distinte = lavoro.filePath(QStringLiteral("DISTINTE %1").arg(n));
        if (QString e = VecchioLavoro(doppie, n, true); !e.isEmpty()) return std::fprintf(stderr, "%s\n", qPrintable(e)), 1;
        if (QString e = VecchioLavoro(distinte, n, false); !e.isEmpty()) return std::fprintf(stderr, "%s\n", qPrintable(e)), 1;
        qsizetype avvisiDoppie = 0, avvisiDistinte = 0;
        const double b = Converti(distinte, ambiente, avvisiDistinte);
        const double a = Converti(doppie, ambiente, avvisiDoppie);
        if (a < 0 || b < 0) return 1;
        std::printf("n = %6d: colliding rows %9.1f ms (%lld warning lines)   distinct rows %9.1f ms (%lld warning lines)   ratio %.2f x\n", n, a,
                    static_cast<long long>(avvisiDoppie), b, static_cast<long long>(avvisiDistinte), a / b);
        std::fflush(stdout);
        QDir(doppie).removeRecursively();
        QDir(distinte).removeRecursively();
    }
    return 0;
}
