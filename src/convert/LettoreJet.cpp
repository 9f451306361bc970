// The reader of Jet files over mdbtools' library. Built only when the library is present
// (BV_CON_MDBTOOLS); without it a Jet file is refused with a message saying why.
#include "convert/LettoreDatabase.h"

#include "platform/db/Catalogo.h"

#include <QByteArray>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>
#include <QThread>

#if defined(BV_CON_MDBTOOLS)
#include <mdbtools.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>
#endif

namespace bv::convert {

#if !defined(BV_CON_MDBTOOLS)

bool LetturaJetDisponibile() { return false; }

AperturaLettore ApriLettoreJetNelProcesso(const QString& percorso) {
    return {nullptr, MessaggioFileIlleggibile(percorso, QStringLiteral("è un database Jet e questa installazione non ha il lettore "
                                                                       "dei file Jet (libreria mdbtools)."))};
}

AperturaLettore ApriLettoreJet(const QString& percorso, const AttesaLettura&) { return ApriLettoreJetNelProcesso(percorso); }

#else

bool LetturaJetDisponibile() { return true; }

namespace {

// The largest value read from one field: a longer text would be cut by the library, so a
// field that fills the buffer is refused rather than read short.
constexpr size_t DimensioneCampoJet = 256 * 1024;

int TipoDaoDaJet(int tipoJet) {
    switch (tipoJet) {
    case MDB_BOOL: return db::dbBoolean;
    case MDB_BYTE: return db::dbByte;
    case MDB_INT: return db::dbInteger;
    case MDB_LONGINT: return db::dbLong;
    case MDB_MONEY: return db::dbCurrency;
    case MDB_FLOAT: return db::dbSingle;
    case MDB_DOUBLE: return db::dbDouble;
    case MDB_DATETIME: return db::dbDate;
    case MDB_TEXT: return db::dbText;
    case MDB_MEMO: return db::dbMemo;
    case MDB_BINARY:
    case MDB_OLE: return db::dbBinary;
    case MDB_NUMERIC: return db::dbDouble;
    default: return db::dbSconosciuto; // replication ids, complex columns
    }
}

// A number as the library writes it (the decimal separator may follow the locale).
QVariant NumeroJet(const QByteArray& testo, bool intero) {
    QString t = QString::fromUtf8(testo).trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    if (intero) {
        const qint64 n = t.toLongLong(&ok);
        if (ok) return QVariant(n);
    }
    const double d = QLocale::c().toDouble(t, &ok);
    return ok ? QVariant(d) : QVariant(t);
}

class LettoreJet final : public LettoreTabelleNote {
public:
    explicit LettoreJet(const QString& percorso) : LettoreTabelleNote(percorso) {}
    ~LettoreJet() override {
        if (m_mdb) mdb_close(m_mdb);
    }
    LettoreJet(const LettoreJet&) = delete;
    LettoreJet& operator=(const LettoreJet&) = delete;

    QString Apri() {
        const QByteArray nome = QFile::encodeName(Percorso());
        m_mdb = mdb_open(nome.constData(), MDB_NOFLAGS);
        if (!m_mdb) return MessaggioFileIlleggibile(Percorso(), QStringLiteral("il file è danneggiato o di una versione non conosciuta."));
        switch (m_mdb->f->jet_version) {
        case MDB_VER_JET3: m_formato = QStringLiteral("Jet 3"); break;
        case MDB_VER_JET4: m_formato = QStringLiteral("Jet 4"); break;
        default:
            return MessaggioFileIlleggibile(Percorso(), QStringLiteral("il formato (versione %1) non è quello dei database Jet 3 o Jet 4.")
                                                            .arg(m_mdb->f->jet_version));
        }
        mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
        mdb_set_boolean_fmt_numbers(m_mdb);
        mdb_set_bind_size(m_mdb, DimensioneCampoJet);
        if (!mdb_read_catalog(m_mdb, MDB_TABLE) || m_mdb->num_catalog == 0)
            return MessaggioFileIlleggibile(Percorso(), QStringLiteral("il catalogo delle tabelle non è leggibile (file danneggiato o cifrato)."));
        bool sistema = false;
        for (unsigned int i = 0; i < m_mdb->num_catalog; ++i) {
            auto* voce = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (voce->object_type != MDB_TABLE) continue;
            if (!mdb_is_user_table(voce)) {
                sistema = true;
                continue;
            }
            MdbTableDef* def = mdb_read_table(voce);
            if (!def || !mdb_read_columns(def)) {
                if (def) mdb_free_tabledef(def);
                return MessaggioFileIlleggibile(Percorso(), QStringLiteral("la definizione della tabella %1 non è leggibile (file danneggiato o cifrato).")
                                                                .arg(QString::fromUtf8(voce->object_name)));
            }
            TabellaLetta t;
            t.nome = QString::fromUtf8(voce->object_name);
            for (unsigned int c = 0; c < def->num_cols; ++c) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, c));
                ColonnaLetta cl;
                cl.nome = QString::fromUtf8(col->name);
                cl.tipo = TipoDaoDaJet(col->col_type);
                // Jet 4 keeps texts as UCS-2: the declared size is in bytes.
                if (col->col_type == MDB_TEXT)
                    cl.dimensione = m_mdb->f->jet_version == MDB_VER_JET3 ? col->col_size : col->col_size / 2;
                cl.autoIncremento = col->is_long_auto != 0;
                t.colonne << cl;
            }
            mdb_free_tabledef(def);
            m_tabelle << t;
            m_voci << voce;
        }
        // Every Jet file has its system tables: a catalogue without them was not read right.
        if (!sistema) return MessaggioFileIlleggibile(Percorso(), QStringLiteral("il catalogo delle tabelle non è leggibile (file danneggiato o cifrato)."));
        return {};
    }

    QString Formato() const override { return m_formato; }

    QString LeggiRighe(const QString& tabella, const std::function<bool(const RigaLetta&)>& riga) override {
        const qsizetype n = Posizione(tabella);
        if (n < 0) return MessaggioFileIlleggibile(Percorso(), QStringLiteral("manca la tabella %1.").arg(tabella));
        const TabellaLetta& t = m_tabelle[n];
        auto illeggibile = [&](const QString& perche) {
            return MessaggioFileIlleggibile(Percorso(), QStringLiteral("la tabella %1 non è leggibile (%2).").arg(t.nome, perche));
        };
        MdbTableDef* def = mdb_read_table(m_voci[n]);
        if (!def || !mdb_read_columns(def)) {
            if (def) mdb_free_tabledef(def);
            return illeggibile(QStringLiteral("definizione danneggiata"));
        }
        struct Libera {
            MdbTableDef* d;
            ~Libera() { mdb_free_tabledef(d); }
        } libera{def};
        const unsigned int colonne = def->num_cols;
        std::vector<QByteArray> buffer(colonne);
        std::vector<int> lunghezze(colonne, 0);
        for (unsigned int c = 0; c < colonne; ++c) {
            buffer[c] = QByteArray(static_cast<qsizetype>(DimensioneCampoJet) + 1, '\0');
            mdb_bind_column(def, static_cast<int>(c) + 1, buffer[c].data(), &lunghezze[c]);
        }
        std::vector<MdbField> campi(colonne > 0 ? colonne : 1);
        mdb_rewind_table(def);
        unsigned int lette = 0;
        while (mdb_fetch_row(def)) {
            ++lette;
            // Which fields are Null: the library's bound texts do not tell an empty text from
            // Null, the row itself does.
            std::vector<bool> nullo(colonne, false);
            bool nulliNoti = false;
            int inizio = 0;
            size_t dimensione = 0;
            if (def->cur_row > 0 && mdb_find_row(m_mdb, static_cast<int>(def->cur_row) - 1, &inizio, &dimensione) == 0) {
                const int quanti = mdb_crack_row(def, inizio & 0x1fff, dimensione, campi.data());
                if (quanti == static_cast<int>(colonne)) {
                    nulliNoti = true;
                    for (int i = 0; i < quanti; ++i)
                        if (campi[i].colnum >= 0 && static_cast<unsigned int>(campi[i].colnum) < colonne) nullo[campi[i].colnum] = campi[i].is_null != 0;
                }
            }
            RigaLetta r;
            for (unsigned int c = 0; c < colonne; ++c) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, c));
                const int lunghezza = lunghezze[c];
                if (lunghezza < 0 || static_cast<size_t>(lunghezza) >= DimensioneCampoJet)
                    return illeggibile(QStringLiteral("il campo %1 è troppo lungo").arg(QString::fromUtf8(col->name)));
                const QByteArray testo(buffer[c].constData(), lunghezza);
                if (col->col_type == MDB_BOOL) {
                    r << QVariant(testo == "1");
                    continue;
                }
                if (nulliNoti ? nullo[c] : lunghezza == 0) {
                    r << QVariant();
                    continue;
                }
                switch (col->col_type) {
                case MDB_BYTE:
                case MDB_INT:
                case MDB_LONGINT: r << NumeroJet(testo, true); break;
                case MDB_MONEY:
                case MDB_FLOAT:
                case MDB_DOUBLE:
                case MDB_NUMERIC: r << NumeroJet(testo, false); break;
                case MDB_OLE: {
                    size_t quanto = 0;
                    void* dati = mdb_ole_read_full(m_mdb, col, &quanto);
                    r << QVariant(QByteArray(static_cast<const char*>(dati), static_cast<qsizetype>(quanto)));
                    g_free(dati);
                    break;
                }
                case MDB_BINARY: r << QVariant(testo); break;
                default: r << QVariant(QString::fromUtf8(testo)); break;
                }
            }
            if (!riga(r)) return {};
        }
        if (lette < def->num_rows)
            return illeggibile(QStringLiteral("lette %1 righe delle %2 dichiarate: file danneggiato").arg(lette).arg(def->num_rows));
        return {};
    }

private:
    MdbHandle* m_mdb = nullptr;
    QString m_formato;
    QList<MdbCatalogEntry*> m_voci;
};

// ---- The reading in a child process ----------------------------------------------------
//
// The copy the child writes (QDataStream): the mark, the refusal message ("" when opened), the
// format and the tables with their columns; then, table by table, every row preceded by 1 and
// the end of the table as 0 followed by the message of LeggiRighe ("" when read whole); then
// the position of each table's rows, and last the position of that list (8 bytes).

constexpr quint32 MarcaCopiaJet = 0x424a4554; // "BJET"

// Limits of the child. A Jet file holds at most 2 GiB; mdbtools reads it page by page, so a
// sound file of any size is read in well under a minute of processor time and with a few MB
// beyond what the program already holds (a buffer of 256 KB per column of the table being
// read). Its catalogue (the list of tables and their columns) is a few pages: read in
// milliseconds. A damaged file can make the library loop and grow its memory without end
// (100 MB a second and more): at these limits its reading is stopped.
constexpr rlim_t SecondiProcessoreJet = 60;               // processor time of the whole reading
#if !defined(__SANITIZE_ADDRESS__)
constexpr qint64 MillisecondiCatalogoJet = 1000; // processor time until the catalogue is read
#else
// Under AddressSanitizer the child's first allocations copy tens of thousands of the parent's
// pages (its allocator's), each charged to the child's processor time, and a test process holds
// hundreds of MB: a catalogue read in 30 ms takes from 0,3 to over 1 s of it, more on a busy
// machine. A damaged file is still stopped, by this limit or by the memory's.
constexpr qint64 MillisecondiCatalogoJet = 10 * 1000;
#endif
constexpr qint64 MemoriaResidenteJet = qint64(320) << 20; // memory in use beyond the program's
constexpr qint64 IndirizziJet = qint64(448) << 20;        // address space beyond the program's (a backstop)
// Wall-clock time before the child is killed: the processor limit plus time for the disk; the
// catalogue's, for a disk that answers slowly.
constexpr qint64 MillisecondiMassimiJet = 150 * 1000;
constexpr qint64 MillisecondiCatalogoMassimiJet = 30 * 1000;

void ScriviTabelle(QDataStream& out, const QString& errore, const QString& formato, const QList<TabellaLetta>& tabelle) {
    out << MarcaCopiaJet << errore << formato << qint32(tabelle.size());
    for (const TabellaLetta& t : tabelle) {
        out << t.nome << qint32(t.colonne.size());
        for (const ColonnaLetta& c : t.colonne) out << c.nome << qint32(c.tipo) << qint32(c.dimensione) << c.autoIncremento;
    }
}

// The child's work: the whole file read into the copy. The exit code: 0 when the copy is whole.
int ScriviCopiaJet(const QString& percorso, const QString& copia) {
    QFile f(copia);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 2;
    QDataStream out(&f);
    LettoreJet l(percorso);
    if (QString e = l.Apri(); !e.isEmpty()) {
        ScriviTabelle(out, e, {}, {});
    } else {
        QList<TabellaLetta> tabelle;
        for (const QString& nome : l.Tabelle()) tabelle << *l.Tabella(nome);
        ScriviTabelle(out, {}, l.Formato(), tabelle);
        // On the disk at once: the parent tells by it that the catalogue is read.
        f.flush();
        QList<qint64> posizioni;
        for (const TabellaLetta& t : tabelle) {
            posizioni << f.pos();
            const QString esito = l.LeggiRighe(t.nome, [&out](const RigaLetta& r) {
                out << quint8(1) << r;
                return true;
            });
            out << quint8(0) << esito;
        }
        const qint64 indice = f.pos();
        out << posizioni << indice;
    }
    f.close();
    return out.status() == QDataStream::Ok && f.error() == QFileDevice::NoError ? 0 : 3;
}

// The reader over the child's copy; the copy is removed with it.
class LettoreCopiaJet final : public LettoreTabelleNote {
public:
    LettoreCopiaJet(const QString& percorso, std::unique_ptr<QTemporaryFile> copia) : LettoreTabelleNote(percorso), m_copia(std::move(copia)) {}

    // "" when the copy reads, else the message (the child's refusal included).
    QString Apri() {
        const QString guasta = MessaggioFileIlleggibile(Percorso(), QStringLiteral("il file non è leggibile (la copia della lettura è incompleta)."));
        if (!m_copia->seek(0)) return guasta;
        QDataStream in(m_copia.get());
        quint32 marca = 0;
        QString errore;
        qint32 quante = 0;
        in >> marca >> errore >> m_formato >> quante;
        if (in.status() != QDataStream::Ok || marca != MarcaCopiaJet) return guasta;
        if (!errore.isEmpty()) return errore;
        for (qint32 i = 0; i < quante && in.status() == QDataStream::Ok; ++i) {
            TabellaLetta t;
            qint32 colonne = 0;
            in >> t.nome >> colonne;
            for (qint32 c = 0; c < colonne && in.status() == QDataStream::Ok; ++c) {
                ColonnaLetta cl;
                qint32 tipo = 0, dimensione = 0;
                in >> cl.nome >> tipo >> dimensione >> cl.autoIncremento;
                cl.tipo = tipo;
                cl.dimensione = dimensione;
                t.colonne << cl;
            }
            m_tabelle << t;
        }
        qint64 indice = -1;
        if (m_copia->size() < 8 || !m_copia->seek(m_copia->size() - 8)) return guasta;
        in >> indice;
        if (in.status() != QDataStream::Ok || indice < 0 || !m_copia->seek(indice)) return guasta;
        in >> m_posizioni;
        if (in.status() != QDataStream::Ok || m_posizioni.size() != m_tabelle.size()) return guasta;
        return {};
    }

    QString Formato() const override { return m_formato; }
    QString LeggiRighe(const QString& tabella, const std::function<bool(const RigaLetta&)>& riga) override {
        const qsizetype n = Posizione(tabella);
        if (n < 0) return MessaggioFileIlleggibile(Percorso(), QStringLiteral("manca la tabella %1.").arg(tabella));
        const QString guasta =
            MessaggioFileIlleggibile(Percorso(), QStringLiteral("la tabella %1 non è leggibile (copia della lettura incompleta).").arg(m_tabelle[n].nome));
        if (!m_copia->seek(m_posizioni[n])) return guasta;
        QDataStream in(m_copia.get());
        for (;;) {
            quint8 segue = 0;
            in >> segue;
            if (in.status() != QDataStream::Ok) return guasta;
            if (segue == 0) break;
            RigaLetta r;
            in >> r;
            if (in.status() != QDataStream::Ok) return guasta;
            if (!riga(r)) return {};
        }
        QString errore;
        in >> errore;
        return in.status() == QDataStream::Ok ? errore : guasta;
    }

private:
    std::unique_ptr<QTemporaryFile> m_copia;
    QString m_formato;
    QList<qint64> m_posizioni;
};

// The address space (campo 0) or the memory in use (campo 1) of a process, in bytes; 0 when
// unknown.
qint64 MemoriaProcesso(const QString& processo, int campo) {
    QFile f(QStringLiteral("/proc/%1/statm").arg(processo));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const qint64 pagine = f.readLine().split(' ').value(campo).toLongLong();
    return pagine * sysconf(_SC_PAGESIZE);
}

// The processor time a child has used, in milliseconds (-1 when unknown).
qint64 ProcessoreFiglio(pid_t figlio) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(figlio));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray riga = f.readLine();
    // After the name in parentheses (which may hold anything): state, then fields 4 to 52;
    // utime and stime are the 14th and 15th of the line.
    const qsizetype chiusa = riga.lastIndexOf(')');
    if (chiusa < 0) return -1;
    const QList<QByteArray> campi = riga.mid(chiusa + 2).split(' ');
    if (campi.size() < 13) return -1;
    const qint64 tic = campi[11].toLongLong() + campi[12].toLongLong();
    return tic * 1000 / sysconf(_SC_CLK_TCK);
}

// In the child, after fork: the limits, the reading, and the exit without running anything
// of the parent's (no destructor, no handler at exit).
[[noreturn]] void LetturaFiglio(const QString& percorso, const QString& copia, qint64 memoria) {
    rlimit nucleo{0, 0};
    setrlimit(RLIMIT_CORE, &nucleo);
    rlimit processore{SecondiProcessoreJet, SecondiProcessoreJet + 5};
    setrlimit(RLIMIT_CPU, &processore);
#if !defined(__SANITIZE_ADDRESS__)
    // (AddressSanitizer reserves terabytes of address space: under it only time is limited.)
    if (memoria > 0) {
        rlimit indirizzi{static_cast<rlim_t>(memoria), static_cast<rlim_t>(memoria)};
        setrlimit(RLIMIT_AS, &indirizzi);
    }
#else
    (void)memoria;
#endif
    _exit(ScriviCopiaJet(percorso, copia));
}

} // namespace

AperturaLettore ApriLettoreJetNelProcesso(const QString& percorso) {
    auto l = std::make_unique<LettoreJet>(percorso);
    if (QString e = l->Apri(); !e.isEmpty()) return {nullptr, e};
    return {std::move(l), {}};
}

namespace {

// The child is a fork of this process: it runs only the reading (mdbtools, the C library's
// allocator, Qt's strings and files) and leaves by _exit. Should it ever block on something
// another thread held at the fork, the wall-clock limit ends it and the file is refused. This
// process watches it meanwhile (its processor time until the catalogue is in the copy, its
// memory in use) and tells attesa, which may stop it. oltreILimiti: set when the reading was
// stopped at the limits.
AperturaLettore LetturaNelFiglio(const QString& percorso, const AttesaLettura& attesa, bool& oltreILimiti) {
    oltreILimiti = false;
    auto copia = std::make_unique<QTemporaryFile>();
    if (!copia->open())
        return {nullptr, MessaggioFileIlleggibile(percorso, QStringLiteral("non si può creare il file temporaneo della lettura (%1).").arg(copia->errorString()))};
    const QString nomeCopia = copia->fileName();
    const qint64 indirizzi = MemoriaProcesso(QStringLiteral("self"), 0) + IndirizziJet;
    const qint64 residente = MemoriaProcesso(QStringLiteral("self"), 1) + MemoriaResidenteJet;
    const pid_t figlio = fork();
    if (figlio < 0)
        return {nullptr, MessaggioFileIlleggibile(percorso, QStringLiteral("non si può avviare la lettura (%1).").arg(QString::fromLocal8Bit(strerror(errno))))};
    if (figlio == 0) LetturaFiglio(percorso, nomeCopia, indirizzi);

    QElapsedTimer tempo;
    tempo.start();
    int stato = 0;
    bool finito = false, interrotta = false;
    qint64 avvisata = 0;
    const QString nomeFiglio = QString::number(figlio);
    for (;;) {
        const pid_t r = waitpid(figlio, &stato, WNOHANG);
        if (r == figlio || (r < 0 && errno != EINTR)) {
            finito = r == figlio;
            break;
        }
        const qint64 trascorsi = tempo.elapsed();
        const bool catalogo = copia->size() == 0; // the child has not yet written the tables
        bool ferma = trascorsi > (catalogo ? MillisecondiCatalogoMassimiJet : MillisecondiMassimiJet);
        if (!ferma && catalogo) ferma = ProcessoreFiglio(figlio) > MillisecondiCatalogoJet;
        if (!ferma) ferma = MemoriaProcesso(nomeFiglio, 1) > residente;
        if (!ferma && attesa && trascorsi - avvisata >= 50) {
            avvisata = trascorsi;
            ferma = interrotta = !attesa(percorso, trascorsi);
        }
        if (ferma) {
            kill(figlio, SIGKILL);
            while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
            }
            oltreILimiti = !interrotta;
            break;
        }
        QThread::msleep(trascorsi < 200 ? 2 : 10);
    }
    if (interrotta) return {nullptr, MessaggioFileIlleggibile(percorso, QString::fromUtf8(LetturaInterrotta))};
    if (finito && WIFEXITED(stato) && WEXITSTATUS(stato) != 0)
        return {nullptr, MessaggioFileIlleggibile(percorso, QStringLiteral("non si può scrivere il file temporaneo della lettura (%1).").arg(nomeCopia))};
    if (!finito || !WIFEXITED(stato)) {
        // Stopped by this process, or by the system at the processor limit.
        oltreILimiti = oltreILimiti ||
                       (finito && WIFSIGNALED(stato) && (WTERMSIG(stato) == SIGXCPU || WTERMSIG(stato) == SIGKILL));
        return {nullptr, MessaggioFileIlleggibile(percorso, QString::fromUtf8(LetturaOltreILimiti))};
    }
    auto l = std::make_unique<LettoreCopiaJet>(percorso, std::move(copia));
    if (QString e = l->Apri(); !e.isEmpty()) return {nullptr, e};
    return {std::move(l), {}};
}

} // namespace

AperturaLettore ApriLettoreJet(const QString& percorso, const AttesaLettura& attesa) {
    bool oltreILimiti = false;
    AperturaLettore figlio = LetturaNelFiglio(percorso, attesa, oltreILimiti);
#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
    // The fuzz build reads the file again in this process, unless the child's reading passed
    // the limits (the program refuses that file, and the fuzzer goes on at once): the child's
    // coverage does not reach the fuzzer, which steers by this reading's, and a fault of the
    // library shows in the fuzzer's own process, which keeps its input.
    if (!oltreILimiti) return ApriLettoreJetNelProcesso(percorso);
#endif
    return figlio;
}

#endif

} // namespace bv::convert
