// The conversion of an old job whose Rendimenti holds n rows of one zone (every row after the
// first breaks the empty job's key on ID_ZONA and is refused and named), measured against the
// simplest thing doing the same work in the same run: /usr/bin/unzip of the empty-job master,
// then plain SQLite copying every row of every table of the old Lavoro.edb into the table of the
// same name (the columns both have), one INSERT OR IGNORE a table, in one transaction, a row
// that breaks a key refused and counted. The Rendimenti rows both kept must be the same, else
// the run exits 1. Beside it, the same conversion of the same job whose n rows belong to n
// different zones (every row copied) shows what the refusals cost. Prints the times and the
// ratios for each n; the counts come from the command line (default 5000 20000 200000).
#include "convert/ConversioneLavoro.h"
#include "support/GeneraLavoro.h"

#include "platform/db/Db.h"

#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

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

// The rows of Rendimenti a job database holds (ID_ZONA and MOD_FUNZIONAMENTO, by ID_ZONA).
QByteArray RigheRendimenti(const QString& file) {
    sqlite3* c = nullptr;
    QByteArray righe;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c, "SELECT ID_ZONA, MOD_FUNZIONAMENTO FROM Rendimenti ORDER BY ID_ZONA", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            righe += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ',' +
                     QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + ';';
        sqlite3_finalize(st);
    }
    sqlite3_close(c);
    return righe;
}

// The bare conversion: the master unpacked by /usr/bin/unzip into cartella, every row of every
// table of the old Lavoro.edb copied into the master's table of that name (the columns both
// have) in one transaction, a row that breaks a key refused. The time in ms, or -1.
double ConvertiNudo(const QString& vecchio, const QString& master, const QString& cartella, long long& rifiutate) {
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    QElapsedTimer t;
    t.start();
    if (!bench::esegui(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-q"), master, QStringLiteral("-d"), cartella}, cartella)) return -1;
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(cartella + QStringLiteral("/Bv410.mdb")).constData(), &c, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return -1;
    const QByteArray attacca = "ATTACH DATABASE '" + QFile::encodeName(vecchio + QStringLiteral("/Lavoro.edb")).replace('\'', "''") + "' AS v";
    bool ok = sqlite3_exec(c, attacca.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    std::vector<QByteArray> tabelle;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c, "SELECT name FROM v.sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                          "AND name IN (SELECT name FROM main.sqlite_schema WHERE type='table')", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) tabelle.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    rifiutate = 0;
    for (const QByteArray& tabella : tabelle) {
        if (!ok) break;
        // The columns both tables have.
        QByteArray colonne;
        sqlite3_prepare_v2(c, "SELECT a.name FROM pragma_table_info(?1, 'v') a JOIN pragma_table_info(?1, 'main') b ON a.name = b.name COLLATE NOCASE",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, tabella.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            colonne += (colonne.isEmpty() ? "\"" : ",\"") + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + '"';
        sqlite3_finalize(st);
        if (colonne.isEmpty()) continue;
        const QByteArray copia = "INSERT OR IGNORE INTO main.\"" + tabella + "\" (" + colonne + ") SELECT " + colonne + " FROM v.\"" + tabella + '"';
        const int prima = sqlite3_total_changes(c);
        ok = sqlite3_exec(c, copia.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_prepare_v2(c, ("SELECT COUNT(*) FROM v.\"" + tabella + '"').constData(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) rifiutate += sqlite3_column_int64(st, 0) - (sqlite3_total_changes(c) - prima);
        sqlite3_finalize(st);
    }
    ok = ok && sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) std::fprintf(stderr, "raw sqlite3: %s\n", sqlite3_errmsg(c));
    sqlite3_close(c);
    return ok ? millisecondi(t) : -1;
}

// Converts and throws the result away, but for its Rendimenti rows; the time in ms, or -1
// (with the reason on stderr).
double Converti(const QString& vecchio, const convert::AmbienteConversione& ambiente, qsizetype& avvisi, QByteArray* rendimenti = nullptr) {
    QElapsedTimer t;
    t.start();
    const convert::RisultatoConversione r = convert::ConvertiVecchioLavoro(vecchio, ambiente);
    const double ms = millisecondi(t);
    if (!r.riuscita) {
        std::fprintf(stderr, "the conversion failed: %s\n", qPrintable(r.errore));
        return -1;
    }
    avvisi = r.avvisi.size();
    if (rendimenti) *rendimenti = RigheRendimenti(r.cartella + QStringLiteral("/Bv410.mdb"));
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
    std::printf("Old job of release 5 with n more rows in Rendimenti of one zone (n - 1 refused): the program against unzip + "
                "a bare SQLite copy, and against its own conversion of n different zones\n");
    bool uguali = true;
    for (const int n : conte) {
        const QString doppie = lavoro.filePath(QStringLiteral("DOPPIE %1").arg(n)), distinte = lavoro.filePath(QStringLiteral("DISTINTE %1").arg(n));
        if (QString e = VecchioLavoro(doppie, n, true); !e.isEmpty()) return std::fprintf(stderr, "%s\n", qPrintable(e)), 1;
        if (QString e = VecchioLavoro(distinte, n, false); !e.isEmpty()) return std::fprintf(stderr, "%s\n", qPrintable(e)), 1;
        qsizetype avvisiDoppie = 0, avvisiDistinte = 0;
        long long rifiutate = 0;
        QByteArray delProgramma;
        const double b = Converti(distinte, ambiente, avvisiDistinte);
        const double a = Converti(doppie, ambiente, avvisiDoppie, &delProgramma);
        const QString nuda = lavoro.filePath(QStringLiteral("nudo"));
        const double c = ConvertiNudo(doppie, ambiente.master, nuda, rifiutate);
        if (a < 0 || b < 0 || c < 0) return 1;
        // Both kept the same Rendimenti rows (one side changed when asked).
        QByteArray delNudo = RigheRendimenti(nuda + QStringLiteral("/Bv410.mdb"));
        QDir(nuda).removeRecursively();
        if (bench::Altera(bench::Alterazione::Programma)) bench::AlteraUnByte(delProgramma);
        if (bench::Altera(bench::Alterazione::Nudo)) bench::AlteraUnByte(delNudo);
        if (delProgramma.isEmpty() || delProgramma != delNudo) {
            std::printf("n = %6d: the program and the bare copy kept other Rendimenti rows (they differ from byte %lld)\n", n,
                        static_cast<long long>(bench::PrimaDifferenza(delProgramma, delNudo)));
            uguali = false;
        }
        std::printf("n = %6d: colliding rows %9.1f ms (%lld warning lines)   bare unzip + SQLite copy %9.1f ms (%lld rows refused)   "
                    "ratio %.2f x   |   distinct rows %9.1f ms (%lld warning lines), ratio %.2f x\n",
                    n, a, static_cast<long long>(avvisiDoppie), c, rifiutate, a / c, b, static_cast<long long>(avvisiDistinte), a / b);
        std::fflush(stdout);
        QDir(doppie).removeRecursively();
        QDir(distinte).removeRecursively();
    }
    return bench::EsitoBench(uguali, true);
}
