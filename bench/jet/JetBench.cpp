// The reading of a Jet file by the reader the program runs (ApriLettoreDatabase: a child process
// within limits of time and memory, handing the tables and rows back through a temporary file),
// against the simplest thing doing the same work: mdbtools' library in this process, reading the
// catalogue and every row of every user table of the same file (the public sample
// V1997-test.mdb). Both read what they read into one summary (each table's name, its columns'
// names, its row count and the values of its text, memo and date columns); the run fails when
// the two differ. Then the refusal of a damaged Jet file on which the library reads its
// catalogue without end while its memory grows (the sample with one byte changed), which only
// the program's reader can do within limits: its time and the memory the child took beyond this
// process's are printed beside the goals, a refusal within 5 s and 500 MB.
//
//   bench_jet [rounds 5]
#include "common/MisureBench.h"
#include "convert/LettoreDatabase.h"
#include "support/VecchiLavoriProva.h"

#include <mdbtools.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

qint64 Residente() {
    QFile f(QStringLiteral("/proc/self/statm"));
    return f.open(QIODevice::ReadOnly) ? f.readLine().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// One line a table: name, columns, rows, then the texts read ('\x1f' between values).
using Sommario = QList<QByteArray>;

// The program's reading: the file opened by its reader, every row of every table read.
bool LetturaProgramma(const QString& file, Sommario& s) {
    const convert::AperturaLettore a = convert::ApriLettoreDatabase(file);
    if (!a.lettore) {
        std::fprintf(stderr, "%s\n", qPrintable(a.errore));
        return false;
    }
    for (const QString& nome : a.lettore->Tabelle()) {
        const std::optional<convert::TabellaLetta> t = a.lettore->Tabella(nome);
        if (!t) return false;
        QByteArray riga = nome.toUtf8() + '|';
        for (const convert::ColonnaLetta& c : t->colonne) riga += c.nome.toUtf8() + ',';
        QByteArray testi;
        long righe = 0;
        const QString e = a.lettore->LeggiRighe(nome, [&](const convert::RigaLetta& r) {
            ++righe;
            for (qsizetype c = 0; c < r.size() && c < t->colonne.size(); ++c)
                if (const int tipo = t->colonne[c].tipo; tipo == 10 || tipo == 12 || tipo == 8) testi += r[c].toString().toUtf8() + '\x1f';
            return true;
        });
        if (!e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            return false;
        }
        s << riga + '|' + QByteArray::number(righe) + '|' + testi;
    }
    return true;
}

// The bare reading: mdbtools' library in this process, every column bound to a buffer.
bool LetturaNuda(const QString& file, Sommario& s) {
    const QByteArray nome = QFile::encodeName(file);
    MdbHandle* mdb = mdb_open(nome.constData(), MDB_NOFLAGS);
    if (!mdb) return false;
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_bind_size(mdb, 1 << 16);
    bool ok = mdb_read_catalog(mdb, MDB_TABLE) != nullptr;
    for (unsigned int i = 0; ok && i < mdb->num_catalog; ++i) {
        auto* voce = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (!mdb_is_user_table(voce)) continue;
        MdbTableDef* t = mdb_read_table(voce);
        if (!t || !mdb_read_columns(t)) {
            ok = false;
            break;
        }
        QByteArray riga = QByteArray(voce->object_name) + '|';
        std::vector<QByteArray> buffer(t->num_cols, QByteArray((1 << 16) + 1, '\0'));
        std::vector<int> lunghezze(t->num_cols, 0);
        std::vector<bool> testo(t->num_cols);
        for (unsigned int c = 0; c < t->num_cols; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, c));
            riga += QByteArray(col->name) + ',';
            testo[c] = col->col_type == MDB_TEXT || col->col_type == MDB_MEMO || col->col_type == MDB_DATETIME;
            mdb_bind_column(t, static_cast<int>(c) + 1, buffer[c].data(), &lunghezze[c]);
        }
        QByteArray testi;
        long righe = 0;
        mdb_rewind_table(t);
        while (mdb_fetch_row(t)) {
            ++righe;
            for (unsigned int c = 0; c < t->num_cols; ++c)
                if (testo[c]) testi += QByteArray(buffer[c].constData(), lunghezze[c]) + '\x1f';
        }
        s << riga + '|' + QByteArray::number(righe) + '|' + testi;
        mdb_free_tabledef(t);
    }
    mdb_close(mdb);
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString danneggiato = dir.filePath(QStringLiteral("danneggiato.mdb"));
    const QString sano = QStringLiteral(BV_SOURCE_DIR "/tests/convert/dati/jet/V1997-test.mdb");
    if (!test::ScriviJetDanneggiato(danneggiato)) {
        std::fprintf(stderr, "damaged file not written\n");
        return 1;
    }
    std::vector<double> tRifiuto, tSano, tNudo;
    Sommario programma, nudo;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        programma.clear();
        if (!LetturaProgramma(sano, programma)) return 1;
        tSano.push_back(millisecondi(t));
        t.restart();
        nudo.clear();
        if (!LetturaNuda(sano, nudo)) {
            std::fprintf(stderr, "mdbtools could not read the sound file\n");
            return 1;
        }
        tNudo.push_back(millisecondi(t));
        t.restart();
        const convert::AperturaLettore a = convert::ApriLettoreDatabase(danneggiato);
        tRifiuto.push_back(millisecondi(t));
        if (a.lettore) {
            std::fprintf(stderr, "the damaged file was read\n");
            return 1;
        }
    }
    rusage figli{};
    getrusage(RUSAGE_CHILDREN, &figli);
    const double oltre = (static_cast<double>(figli.ru_maxrss) * 1024 - static_cast<double>(Residente())) / (1 << 20);
    // Both read the same tables, columns, rows and texts (one side changed when asked).
    if (bench::Altera(bench::Alterazione::Programma) && !programma.isEmpty()) bench::AlteraUnByte(programma.front());
    if (bench::Altera(bench::Alterazione::Nudo) && !nudo.isEmpty()) bench::AlteraUnByte(nudo.front());
    bool uguali = !programma.isEmpty() && programma.size() == nudo.size();
    for (qsizetype i = 0; uguali && i < programma.size(); ++i)
        if (programma[i] != nudo[i]) {
            std::fprintf(stderr, "table %lld read otherwise: program %s\nbare %s\n", static_cast<long long>(i),
                         programma[i].left(200).constData(), nudo[i].left(200).constData());
            uguali = false;
        }
    if (programma.size() != nudo.size())
        std::fprintf(stderr, "the program read %lld tables, the bare reading %lld\n", static_cast<long long>(programma.size()),
                     static_cast<long long>(nudo.size()));
    const double r = mediana(tRifiuto), s = mediana(tSano), n = mediana(tNudo);
    std::printf("sound Jet file (%lld tables) read by the program's reader: %8.1f ms, by mdbtools in this process: %8.1f ms, "
                "ratio %.1f (medians of %d)\n",
                static_cast<long long>(programma.size()), s, n, s / n, giri);
    std::printf("damaged Jet file refused:   %8.0f ms (ratio to the sound file's reading by the program %.1f)\n", r, r / s);
    const bool entro = r <= 5000 && oltre <= 500;
    std::printf("child's memory beyond this process's: %.0f MB at most (goal <= 500 MB; refusal goal <= 5000 ms) %s\n", oltre,
                entro ? "ok" : "MISSED");
    if (!uguali) std::printf("the two readings differ\n");
    return bench::EsitoBench(uguali, entro);
}
