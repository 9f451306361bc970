// Open and save of a job whose Calcoli holds a million rows, each against the simplest thing
// doing the same work, in the same run and interleaved round by round (see README.md).
#include "../common/FinestraProva.h"
#include "../common/MisureBench.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/zip/Zip.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bv;
using namespace bv::bench;

namespace {

// The master with 2^potenza rows in Calcoli.
QString CreaLavoro(const QString& cartella, int potenza) {
    // The master is unpacked into a folder of its own, Calcoli is grown there, and the folder is
    // packed again as the job file that every round copies.
    const QString copia = cartella + QStringLiteral("/copia");
    zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), copia);
    db::Database lavoro;
    db::ApriDatabase(lavoro, copia + QStringLiteral("/Bv410.mdb"));
    // Each pass copies every row into the table again, so the count doubles: from one row, potenza
    // 20 gives 2^20 = 1,048,576 rows, the figure main prints as 1 << potenza.
    for (int i = 0; i < potenza; ++i)
        db::EseguiComando(lavoro, db::Istruzione(QStringLiteral("INSERT INTO Calcoli SELECT * FROM Calcoli")), 0);
    db::ChiudiOggetto(lavoro);
    const QString file = cartella + QStringLiteral("/Righe.E01");
    zip::Comprimi(copia, file);
    return file;
}

// The rows of Calcoli read with SQLite itself (at most `limite`, 0 all), as text: each value
// with its type.
bool letturaRiga(const QString& database, QByteArray& righe, int limite = 1) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    // A limit of 0 or less reads every row; the default 1 reads only the first row, the one the
    // bare loop needs.
    const QByteArray sql = limite > 0 ? "SELECT * FROM Calcoli LIMIT " + QByteArray::number(limite) : QByteArray("SELECT * FROM Calcoli");
    ok = ok && sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK;
    righe.clear();
    while (ok && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            // The type is taken before the text because sqlite3_column_text may convert the value,
            // after which sqlite3_column_type no longer reports the stored type; a NULL value
            // gives only its type and the colon.
            righe += QByteArray::number(sqlite3_column_type(st, c)) + ':';
            if (const unsigned char* v = sqlite3_column_text(st, c)) righe += reinterpret_cast<const char*>(v);
            righe += '|';
        }
        righe += '\n';
    }
    // Both calls accept a null handle, so this cleanup runs whether opening or preparing failed.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication applicazione(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    // Clamped to 1..24: an argument of 0 or of non-numeric text gives 1 doubling and 30 gives 24,
    // which keeps 1 << potenza within an int.
    const int potenza = argc > 2 ? std::clamp(QString::fromLocal8Bit(argv[2]).toInt(), 1, 24) : 20;
    QTemporaryDir temp, lavori, confronto;
    qputenv("BV_TEMP_DIR", temp.path().toUtf8());
    qputenv("BV_CONFIG_DIR", temp.path().toUtf8());
    ui::UiScriptata ui;
    clsBvMain app;
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    FinestraProva finestra;
    app.ImpostaLavoro(&finestra, &finestra.doc);
    finestra.doc.Start(nullptr, &app, QStringLiteral("-Root"), clsBvDoc::SqlDatiGenerali());
    const QString originale = CreaLavoro(lavori.path(), potenza);
    std::printf("Job file: %.2f MB, %d rows in Calcoli; %d rounds\n", static_cast<double>(QFile(originale).size()) / 1e6,
                1 << potenza, giri);

    std::vector<double> apri, unzipRiga, salva, zipR;
    for (int giro = 0; giro < giri; ++giro) {
        // A new name each round, because QFile::copy does not overwrite an existing file; each
        // round thus opens an untouched copy of the original.
        const QString file = lavori.path() + QStringLiteral("/Giro%1.E01").arg(giro);
        QFile::copy(originale, file);
        // Cleared so the check below counts only the messages of this open.
        ui.pulisci();
        QElapsedTimer t;
        t.start();
        app.ApriLavoro(file);
        apri.push_back(millisecondi(t));
        // The open must leave a connection and exactly one message; any other count ends the run.
        if (!finestra.doc.Conn() || ui.eventi(ui::EventoUi::Messaggio).size() != 1) {
            std::fprintf(stderr, "the job did not open with its one message\n");
            return 1;
        }
        const QString estratta = confronto.path() + QStringLiteral("/estratta");
        // Emptied and remade each round so unzip never meets the previous round's files.
        QDir(estratta).removeRecursively();
        QDir().mkpath(estratta);
        t.restart();
        QByteArray primaRiga;
        // The bare loop's open unzips the whole job and reads the first row of Calcoli, and both
        // steps fall inside the same timing.
        if (!esegui(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-q"), file, QStringLiteral("-d"), estratta}, estratta) ||
            !letturaRiga(estratta + QStringLiteral("/Bv410.mdb"), primaRiga)) {
            std::fprintf(stderr, "unzip + sqlite3 failed\n");
            return 1;
        }
        unzipRiga.push_back(millisecondi(t));

        const QString copia = finestra.doc.NomeTemp;
        // The program kept the first row, alone: the one the bare loop read.
        {
            QByteArray tenute;
            // Every row of the program's working copy, read with no limit, must equal the single
            // row the bare loop read, so the program kept the first row and nothing else.
            if (!letturaRiga(copia + QStringLiteral("/Bv410.mdb"), tenute, 0)) return 1;
            // Only in the last round, and only when asked, one side is altered to show that the
            // comparison fails.
            if (giro + 1 == giri && bench::Altera(bench::Alterazione::Programma)) bench::AlteraUnByte(tenute);
            if (giro + 1 == giri && bench::Altera(bench::Alterazione::Nudo)) bench::AlteraUnByte(primaRiga);
            // An empty result is refused too, so two empty reads cannot pass as equal.
            if (tenute.isEmpty() || tenute != primaRiga) {
                std::fprintf(stderr, "round %d: the rows of Calcoli the program kept are not the first row alone\n", giro + 1);
                return 1;
            }
        }
        t.restart();
        if (!finestra.doc.SaveDoc(true, false)) {
            std::fprintf(stderr, "the save failed\n");
            return 1;
        }
        salva.push_back(millisecondi(t));
        const QString archivioZip = confronto.path() + QStringLiteral("/zip-r.zip");
        // Removed first because zip adds to an archive that already exists instead of starting a
        // new one.
        QFile::remove(archivioZip);
        t.restart();
        if (!esegui(QStringLiteral("/usr/bin/zip"), {QStringLiteral("-r"), QStringLiteral("-q"), archivioZip, QStringLiteral(".")},
                    copia)) {
            std::fprintf(stderr, "zip -r failed\n");
            return 1;
        }
        zipR.push_back(millisecondi(t));
        // Closed before the next round opens its own copy.
        finestra.doc.Finish();
    }
    // Medians of the rounds; a ratio above 1 means the program is slower than the bare loop. The
    // ratios are only printed, and the exit status is 0 whatever they are.
    const double a = mediana(apri), b = mediana(unzipRiga), s = mediana(salva), z = mediana(zipR);
    std::printf("open : program %8.1f ms   unzip + one row   %8.1f ms   ratio %.2f x\n", a, b, a / b);
    std::printf("save : program %8.1f ms   zip -r            %8.1f ms   ratio %.2f x\n", s, z, s / z);
    return 0;
}
