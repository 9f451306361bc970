// Open, save and close of a large job through the application object, each measured against
// the simplest thing doing the same work, in the same run and interleaved round by round:
//  - save (pack the working folder into the job file) against `zip -r` of the same folder, and
//    against `zip -r` followed by what makes the file safe on disk as the save does (the new
//    file flushed, renamed over the old one, the folder flushed);
//  - open (unpack into a working copy, open the database, read the general data) against
//    `unzip` of the job file and a plain SQLite read of the same data.
// Prints the median of each side and their ratio.
//
//   bench_lavori [rounds 9] [scale 1]     scale 4 and 16: four and sixteen times the rows
#include "../common/FinestraProva.h"
#include "../common/MisureBench.h"
#include "platform/db/Db.h"
#include "platform/process/MemoriaProcesso.h"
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

#include <QFileInfo>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bv;
using namespace bv::bench;

namespace {

// A job file made from the master with the rows of a large building (scale times 1,000
// structures of 5 layers and 20,000 elevation rows).
QString CreaLavoroGrande(const QString& cartella, int scala) {
    const QString copia = cartella + QStringLiteral("/copia");
    zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), copia);
    db::Database lavoro;
    db::ApriDatabase(lavoro, copia + QStringLiteral("/Bv410.mdb"));
    db::Transazione t(lavoro);
    const int strutture = 1000 * scala;
    for (int s = 1; s <= strutture; ++s) {
        db::EseguiComando(lavoro,
                          db::Istruzione(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr) VALUES (?, ?, ?)"),
                                         {QStringLiteral("M"), s, QStringLiteral("Parete perimetrale tipo %1").arg(s)}),
                          1);
        const qint64 codice = static_cast<qint64>(db::LeggiNumero(lavoro, QStringLiteral("SELECT MAX(Codice) FROM StrOpache")));
        for (int strato = 1; strato <= 5; ++strato)
            db::EseguiComando(lavoro,
                              db::Istruzione(QStringLiteral("INSERT INTO StrStrati (Codice, Strato, Spessore) VALUES (?, ?, ?)"),
                                             {codice, strato, 0.05 * strato}),
                              1);
    }
    for (int r = 0; r < 20000 * scala; ++r)
        db::EseguiComando(lavoro,
                          db::Istruzione(QStringLiteral("INSERT INTO Prospetti (TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, "
                                                        "ID_PROSPETTO, PROGR, ORIENTAMENTO) VALUES (?, ?, ?, ?, ?, ?)"),
                                         {QStringLiteral("M"), r % strutture + 1, 12.5, r / 20 + 1, r % 20 + 1, QStringLiteral("N")}),
                          1);
    t.Conferma();
    db::ChiudiOggetto(lavoro);
    const QString file = cartella + QStringLiteral("/Grande.E01");
    zip::Comprimi(copia, file);
    return file;
}

// The plain read: the database opened with SQLite itself, its schema and the general data.
bool letturaSqlite(const QString& database) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
    for (const QString& sql : {QStringLiteral("SELECT * FROM sqlite_master"), clsBvDoc::SqlDatiGenerali()}) {
        sqlite3_stmt* st = nullptr;
        if (!ok || sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            ok = false;
            break;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_value(st, c);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}

// The file flushed to the disk, renamed over the target and the folder flushed: what the
// program's save does after writing the archive.
bool flushRinomina(const QString& nuovo, const QString& destinazione) {
    const int fd = ::open(QFile::encodeName(nuovo).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool scritto = ::fsync(fd) == 0;
    ::close(fd);
    if (!scritto || ::rename(QFile::encodeName(nuovo).constData(), QFile::encodeName(destinazione).constData()) != 0)
        return false;
    const int cartella = ::open(QFile::encodeName(QFileInfo(destinazione).absolutePath()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cartella < 0) return false;
    const bool ok = ::fsync(cartella) == 0;
    ::close(cartella);
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    // The process's memory as the building program prepares its own; BV_PREPARAZIONE=nessuna
    // leaves it as it is, for the comparison of bench/memoria.
    proc::PreparaMemoria(qgetenv("BV_PREPARAZIONE") == "nessuna" ? proc::Preparazione::Nessuna
                                                                   : proc::Preparazione::Completa);
    QCoreApplication applicazione(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;
    const int scala = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 1;
    QTemporaryDir temp, lavori, confronto;
    qputenv("BV_TEMP_DIR", temp.path().toUtf8());
    qputenv("BV_CONFIG_DIR", temp.path().toUtf8());
    ui::UiScriptata ui;
    clsBvMain app;
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    FinestraProva finestra;
    app.ImpostaLavoro(&finestra, &finestra.doc);
    finestra.doc.Start(nullptr, &app, QStringLiteral("-Root"), clsBvDoc::SqlDatiGenerali());
    const QString file = CreaLavoroGrande(lavori.path(), scala);
    std::printf("Job file: %.2f MB (scale %d: %d structures, %d layers, %d elevation rows); %d rounds\n",
                static_cast<double>(QFile(file).size()) / 1e6, scala, 1000 * scala, 5000 * scala, 20000 * scala, giri);

    std::vector<double> apri, salva, unzipSqlite, zipR, zipRSicuro, chiudi;
    qint64 dimensioneSalvata = 0, dimensioneZip = 0;
    for (int giro = 0; giro < giri; ++giro) {
        // Open: the program, then unzip + SQLite read of the same file.
        QElapsedTimer t;
        t.start();
        app.ApriLavoro(file);
        apri.push_back(millisecondi(t));
        const QString copia = finestra.doc.NomeTemp;
        if (!finestra.doc.Conn()) {
            std::fprintf(stderr, "the job did not open\n");
            return 1;
        }
        const QString estratta = confronto.path() + QStringLiteral("/estratta");
        QDir(estratta).removeRecursively();
        QDir().mkpath(estratta);
        t.restart();
        if (!esegui(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-q"), file, QStringLiteral("-d"), estratta}, estratta) ||
            !letturaSqlite(estratta + QStringLiteral("/Bv410.mdb"))) {
            std::fprintf(stderr, "unzip + sqlite3 failed\n");
            return 1;
        }
        unzipSqlite.push_back(millisecondi(t));

        // Save: the program (close the database, pack, reopen), then zip -r of the same folder.
        finestra.doc.Update = true; // a change, so the save writes the job file
        t.restart();
        if (!finestra.doc.SaveDoc(true, false)) {
            std::fprintf(stderr, "the save failed\n");
            return 1;
        }
        salva.push_back(millisecondi(t));
        dimensioneSalvata = QFile(file).size();
        // zip -r into a new name beside the archive; then, as the program's save does so that
        // no job is lost, the file flushed to the disk, renamed over the archive and its folder
        // flushed.
        const QString archivioZip = confronto.path() + QStringLiteral("/zip-r.zip");
        const QString nuovoZip = archivioZip + QStringLiteral(".nuovo");
        QFile::remove(nuovoZip);
        t.restart();
        if (!esegui(QStringLiteral("/usr/bin/zip"), {QStringLiteral("-r"), QStringLiteral("-q"), nuovoZip, QStringLiteral(".")},
                    copia)) {
            std::fprintf(stderr, "zip -r failed\n");
            return 1;
        }
        zipR.push_back(millisecondi(t));
        t.restart();
        if (!flushRinomina(nuovoZip, archivioZip)) {
            std::fprintf(stderr, "flush and rename failed\n");
            return 1;
        }
        zipRSicuro.push_back(zipR.back() + millisecondi(t));
        dimensioneZip = QFile(archivioZip).size();

        t.restart();
        finestra.doc.Finish();
        chiudi.push_back(millisecondi(t));

        // The two archives hold the same files, byte for byte.
        if (!StessiFileArchivi(file, archivioZip, confronto.path() + QStringLiteral("/confronto"))) {
            std::fprintf(stderr, "round %d: the job file and zip -r's archive differ\n", giro + 1);
            return 1;
        }
    }
    // BV_LAVORO_SALVATO: a copy of the job file the last save wrote goes there (bench/memoria
    // compares what two runs saved).
    if (const QString copia = qEnvironmentVariable("BV_LAVORO_SALVATO"); !copia.isEmpty()) {
        QFile::remove(copia);
        if (!QFile::copy(file, copia)) {
            std::fprintf(stderr, "the saved job could not be copied to %s\n", qPrintable(copia));
            return 1;
        }
    }
    const double a = mediana(apri), b = mediana(unzipSqlite), s = mediana(salva), z = mediana(zipR),
                 zs = mediana(zipRSicuro);
    std::printf("open : program %8.1f ms   unzip + sqlite3 read %8.1f ms   ratio %.2f x\n", a, b, a / b);
    std::printf("save : program %8.1f ms   zip -r               %8.1f ms   ratio %.2f x\n", s, z, s / z);
    std::printf("save : program %8.1f ms   zip -r, flushed      %8.1f ms   ratio %.2f x (both make the file safe on disk)\n",
                s, zs, s / zs);
    std::printf("close: program %8.1f ms\n", mediana(chiudi));
    std::printf("sizes: job file %.2f MB, zip -r %.2f MB\n", static_cast<double>(dimensioneSalvata) / 1e6,
                static_cast<double>(dimensioneZip) / 1e6);
    // One job cycle (open, save, close) and the process's memory after the rounds.
    std::vector<double> cicli;
    for (std::size_t i = 0; i < apri.size(); ++i) cicli.push_back(apri[i] + salva[i] + chiudi[i]);
    std::printf("cycle: program %8.1f ms\n", mediana(cicli));
    QFile stato(QStringLiteral("/proc/self/status"));
    if (stato.open(QIODevice::ReadOnly))
        for (const QByteArray& riga : stato.readAll().split('\n'))
            if (riga.startsWith("VmRSS:") || riga.startsWith("VmHWM:")) std::printf("memory: %s\n", riga.simplified().constData());
    return 0;
}
