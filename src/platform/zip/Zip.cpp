#include "platform/zip/Zip.h"

#include "platform/core/ErroreRun.h"
#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/zip/LibreriaDeflate.h"

#include <QFile>
#include <QRandomGenerator>

#include <libdeflate.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bv::zip {

namespace {

using files::NumeroErrore;

// libzip is opened the first time an archive is read or written, not when the program starts:
// with the libraries it brings along (the cryptography library among them) it would be the
// largest part of what the loader does before the first window shows.
#define BV_FUNZIONI_LIBZIP(X) \
    X(zip_close) \
    X(zip_compression_method_supported) \
    X(zip_dir_add) \
    X(zip_discard) \
    X(zip_error_code_system) \
    X(zip_error_code_zip) \
    X(zip_error_fini) \
    X(zip_error_init) \
    X(zip_error_init_with_code) \
    X(zip_error_set) \
    X(zip_error_system_type) \
    X(zip_error_to_data) \
    X(zip_fclose) \
    X(zip_file_add) \
    X(zip_file_get_error) \
    X(zip_file_get_external_attributes) \
    X(zip_fopen_index) \
    X(zip_fread) \
    X(zip_get_error) \
    X(zip_get_name) \
    X(zip_get_num_entries) \
    X(zip_open) \
    X(zip_open_from_source) \
    X(zip_source_free) \
    X(zip_source_function_create) \
    X(zip_stat_index) \
    X(zip_stat_init)

struct Libzip {
#define BV_PUNTATORE(f) decltype(&::f) f = nullptr;
    BV_FUNZIONI_LIBZIP(BV_PUNTATORE)
#undef BV_PUNTATORE
};

// libdeflate deflates the files of a job several times faster than the deflate inside libzip,
// at the same level (LibreriaDeflate.h, loaded at the first save).
using interno::Libdeflate;
using interno::LibreriaDeflate;

template <typename F>
bool simbolo(void* modulo, const char* nome, F& funzione) {
    funzione = reinterpret_cast<F>(::dlsym(modulo, nome));
    return funzione != nullptr;
}

// The library of that name with its functions (riempi finds them), loaded once; nullptr when
// the library or one of its functions cannot be found.
template <typename Funzioni, typename Riempi>
const Funzioni* caricaLibreria(const char* nome, Riempi riempi) {
    void* modulo = ::dlopen(nome, RTLD_NOW | RTLD_LOCAL);
    if (!modulo) return nullptr;
    static Funzioni funzioni;
    return riempi(modulo, funzioni) ? &funzioni : nullptr;
}

#define BV_SIMBOLO(f) &&simbolo(modulo, #f, funzioni.f)

// The functions of libzip, loaded at the first call.
const Libzip* Libreria() {
    static const Libzip* const caricata = caricaLibreria<Libzip>(
        BV_LIBZIP, [](void* modulo, Libzip& funzioni) { return true BV_FUNZIONI_LIBZIP(BV_SIMBOLO); });
    return caricata;
}

#undef BV_SIMBOLO

// Only after Libreria() answered.
const Libzip& Z() { return *Libreria(); }


QByteArray locale(const QString& percorso) { return QFile::encodeName(percorso); }

QString senzaBarraFinale(const QString& percorso) {
    QString p = files::PercorsoNativo(percorso);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}

// The error number for a libzip error.
int numeroDa(const zip_error_t* errore) {
    const int codice = Z().zip_error_code_zip(errore);
    const int sistema = Z().zip_error_code_system(errore);
    switch (codice) {
    case ZIP_ER_OK: return 0;
    case ZIP_ER_NOENT: return err::FileNonTrovato;
    case ZIP_ER_NOZIP: return ArchivioNonValido;
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ZLIB:
    case ZIP_ER_EOF: return ArchivioDanneggiato;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_REMOVE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        if (Z().zip_error_system_type(errore) == ZIP_ET_SYS && sistema != 0) return NumeroErrore(sistema);
        return err::ErroreIO;
    case ZIP_ER_MEMORY: return err::DiscoPieno;
    default: return err::ErroreIO;
    }
}

int numeroDaCodice(int codiceZip) {
    zip_error_t errore;
    Z().zip_error_init_with_code(&errore, codiceZip);
    const int numero = numeroDa(&errore);
    Z().zip_error_fini(&errore);
    return numero;
}

// ---------------------------------------------------------------- packing

struct Voce {
    std::string nome;     // relative, '/'-separated; folders end with '/'
    QString percorso;     // full path on disk (files)
};

// Collects the folder's content in name order, without following links.
void raccogli(const QString& cartella, const std::string& prefisso, const std::string& escluso1,
              const std::string& escluso2, const Custode* custode, std::vector<Voce>& voci, int& errore) {
    DIR* dir = ::opendir(locale(cartella).constData());
    if (!dir) {
        errore = NumeroErrore(errno);
        return;
    }
    std::vector<std::string> nomi;
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
        nomi.emplace_back(d->d_name);
    }
    ::closedir(dir);
    std::sort(nomi.begin(), nomi.end());
    for (const std::string& nome : nomi) {
        if (errore != 0) return;
        const QString percorso = cartella + QLatin1Char('/') + QFile::decodeName(nome.c_str());
        struct stat st {};
        if (::lstat(locale(percorso).constData(), &st) != 0) {
            errore = NumeroErrore(errno);
            return;
        }
        if (S_ISDIR(st.st_mode)) {
            voci.push_back({prefisso + nome + "/", percorso});
            raccogli(percorso, prefisso + nome + "/", escluso1, escluso2, custode, voci, errore);
        } else if (S_ISREG(st.st_mode)) {
            const std::string pieno = locale(percorso).toStdString();
            if (pieno == escluso1 || pieno == escluso2) continue;
            if (custode && custode->Escludi(prefisso + nome)) continue;
            voci.push_back({prefisso + nome, percorso});
        }
        // Links and special files are not stored.
    }
}

std::string canonico(const QString& percorso) {
    char reale[PATH_MAX];
    if (!::realpath(locale(percorso).constData(), reale)) return {};
    return reale;
}

// The archive is written straight into an open descriptor (the unnamed temporary file beside
// the job file) through a buffer: libzip writes in small pieces and seeks back only to
// complete each entry's local header.
struct Destinazione {
    int fd = -1;
    zip_error_t errore;
    std::vector<char> buffer;      // bytes not yet written, from offset scritto
    zip_uint64_t scritto = 0;      // file offset where the buffer begins

    bool svuota() {
        if (buffer.empty()) return true;
        if (::lseek(fd, static_cast<off_t>(scritto), SEEK_SET) < 0 ||
            !files::ScriviTutto(fd, buffer.data(), static_cast<qint64>(buffer.size()))) {
            Z().zip_error_set(&errore, ZIP_ER_WRITE, errno);
            return false;
        }
        scritto += buffer.size();
        buffer.clear();
        return true;
    }
};

zip_int64_t comandoDestinazione(void* stato, void* dati, zip_uint64_t lunghezza, zip_source_cmd_t comando) {
    auto* d = static_cast<Destinazione*>(stato);
    constexpr std::size_t kBuffer = 1 << 20;
    switch (comando) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
    case ZIP_SOURCE_STAT:
        // A new archive: there is nothing to read.
        Z().zip_error_set(&d->errore, ZIP_ER_READ, ENOENT);
        return -1;
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_SEEK:
    case ZIP_SOURCE_TELL:
    case ZIP_SOURCE_COMMIT_WRITE:
        if (comando == ZIP_SOURCE_COMMIT_WRITE && !d->svuota()) return -1;
        return 0;
    case ZIP_SOURCE_BEGIN_WRITE:
    case ZIP_SOURCE_ROLLBACK_WRITE:
    case ZIP_SOURCE_REMOVE:
        d->buffer.clear();
        d->scritto = 0;
        if (::ftruncate(d->fd, 0) != 0) {
            Z().zip_error_set(&d->errore, ZIP_ER_WRITE, errno);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_WRITE: {
        const char* p = static_cast<const char*>(dati);
        // The whole buffer at once: growing it piece by piece would copy what it holds each time.
        if (d->buffer.capacity() < kBuffer) d->buffer.reserve(kBuffer);
        if (d->buffer.size() + lunghezza > kBuffer && !d->svuota()) return -1;
        if (lunghezza >= kBuffer) {
            if (::lseek(d->fd, static_cast<off_t>(d->scritto), SEEK_SET) < 0 ||
                !files::ScriviTutto(d->fd, p, static_cast<qint64>(lunghezza))) {
                Z().zip_error_set(&d->errore, ZIP_ER_WRITE, errno);
                return -1;
            }
            d->scritto += lunghezza;
        } else {
            d->buffer.insert(d->buffer.end(), p, p + lunghezza);
        }
        return static_cast<zip_int64_t>(lunghezza);
    }
    case ZIP_SOURCE_SEEK_WRITE: {
        // The arguments as libzip's ZIP_SOURCE_GET_ARGS reads them.
        if (lunghezza < sizeof(zip_source_args_seek_t)) {
            Z().zip_error_set(&d->errore, ZIP_ER_INVAL, 0);
            return -1;
        }
        const auto* args = static_cast<const zip_source_args_seek_t*>(dati);
        if (!d->svuota()) return -1;
        struct stat st {};
        if (::fstat(d->fd, &st) != 0) {
            Z().zip_error_set(&d->errore, ZIP_ER_SEEK, errno);
            return -1;
        }
        zip_int64_t base = 0;
        if (args->whence == SEEK_CUR) base = static_cast<zip_int64_t>(d->scritto);
        else if (args->whence == SEEK_END) base = st.st_size;
        const zip_int64_t nuova = base + args->offset;
        if (nuova < 0) {
            Z().zip_error_set(&d->errore, ZIP_ER_INVAL, 0);
            return -1;
        }
        d->scritto = static_cast<zip_uint64_t>(nuova);
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
        return static_cast<zip_int64_t>(d->scritto + d->buffer.size());
    case ZIP_SOURCE_ERROR:
        return Z().zip_error_to_data(&d->errore, dati, lunghezza);
    case ZIP_SOURCE_FREE:
        Z().zip_error_fini(&d->errore);
        delete d;
        return 0;
    default:
        Z().zip_error_set(&d->errore, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Files up to this size are read and deflated whole by libdeflate (several times faster than
// zlib at the same level); larger ones are deflated in pieces (below). One file at a time is
// held, from the moment libzip starts copying it until it is written.
constexpr zip_uint64_t LimiteDeflateIntero = zip_uint64_t{8} << 20;

// A larger file is deflated in pieces of this size, a few at a time on as many threads, each
// piece with the 32 KiB before it as its dictionary and ended at a byte boundary (a sync
// flush), the last one finishing the stream: the pieces one after the other are one deflate
// stream, as a single pass would make it but for a few bytes. The save thus holds a few MB
// whatever the size of the job's files.
constexpr std::size_t Pezzo = std::size_t{1} << 20;
constexpr std::size_t Dizionario = 32768;

// The compressor of one packing, made at its first file, with the keeper of the folder's files
// and the error number it gave, when it refused one.
struct Compressore {
    const Libdeflate* funzioni = LibreriaDeflate();
    libdeflate_compressor* c = nullptr;
    Custode* custode = nullptr;
    int erroreCustode = 0;
    Compressore() = default;
    Compressore(const Compressore&) = delete;
    Compressore& operator=(const Compressore&) = delete;
    ~Compressore() {
        if (c) funzioni->libdeflate_free_compressor(c);
    }
    bool pronto() {
        if (!c && funzioni) c = funzioni->libdeflate_alloc_compressor(LivelloCompressione);
        return c != nullptr;
    }
};

// One piece of a larger file: its bytes, read into a buffer kept for the whole file, and what
// deflating them gave.
struct PezzoDeflate {
    std::unique_ptr<unsigned char[]> ingresso, uscita;
    std::size_t letti = 0, capacita = 0, prodotti = 0;
    unsigned char dizionario[Dizionario];
    std::size_t lunghezzaDizionario = 0;
    uLong crc = 0;
    bool riuscito = false;

    // The raw deflate of the bytes read, with the dictionary, ended by a sync flush (ultimo: by
    // the end of the stream).
    void deflata(bool ultimo) {
        riuscito = false;
        prodotti = 0;
        crc = crc32(0L, ingresso.get(), static_cast<uInt>(letti));
        z_stream z{};
        if (deflateInit2(&z, LivelloCompressione, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
        bool ok = lunghezzaDizionario == 0 ||
                  deflateSetDictionary(&z, dizionario, static_cast<uInt>(lunghezzaDizionario)) == Z_OK;
        z.next_in = ingresso.get();
        z.avail_in = static_cast<uInt>(letti);
        z.next_out = uscita.get();
        z.avail_out = static_cast<uInt>(capacita);
        // The buffer holds deflateBound of a whole piece and the flush's few bytes: one call.
        ok = ok && deflate(&z, ultimo ? Z_FINISH : Z_SYNC_FLUSH) == (ultimo ? Z_STREAM_END : Z_OK) && z.avail_in == 0 &&
             z.avail_out > 0;
        prodotti = capacita - z.avail_out;
        deflateEnd(&z);
        riuscito = ok;
    }
};

// A file read as it is on the disk, its size as it was opened.
class FilePiano final : public FileDaComprimere {
public:
    // nullptr when it cannot be opened (errno).
    static std::unique_ptr<FilePiano> Apri(const QString& percorso) {
        const int fd = ::open(locale(percorso).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return nullptr;
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            const int codice = errno;
            ::close(fd);
            errno = codice;
            return nullptr;
        }
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        return std::unique_ptr<FilePiano>(new FilePiano(fd, st.st_size));
    }
    ~FilePiano() override { ::close(m_fd); }
    FilePiano(const FilePiano&) = delete;
    FilePiano& operator=(const FilePiano&) = delete;
    qint64 Dimensione() const override { return m_dimensione; }
    qint64 Leggi(unsigned char* dati, qint64 n) override {
        for (;;) {
            const ssize_t r = ::read(m_fd, dati, static_cast<std::size_t>(n));
            if (r < 0 && errno == EINTR) continue;
            return r;
        }
    }

private:
    FilePiano(int fd, qint64 dimensione) : m_fd(fd), m_dimensione(dimensione) {}
    int m_fd;
    qint64 m_dimensione;
};

// A file of the job as libzip's source: deflated here when libzip opens it to copy it into
// the archive, and let go when libzip closes it. libzip writes the bytes as they are; the
// unpacked size and time are known from the start, the CRC once the file was read whole.
struct VoceDeflate {
    QString percorso;
    Compressore* compressore = nullptr;
    zip_uint64_t dimensione = 0; // unpacked: as listed, then as opened
    time_t modifica = 0;
    zip_error_t errore;

    // While libzip copies it.
    std::unique_ptr<FileDaComprimere> file;
    zip_uint64_t letti = 0;             // bytes of the file read so far
    uLong crc = 0;
    std::vector<unsigned char> dati;    // a file deflated whole
    std::vector<PezzoDeflate> pezzi;    // the pieces of a larger file being deflated
    std::size_t quanti = 0;             // pieces of the last round
    std::size_t pezzo = 0;              // the one being given to libzip (quanti: dati)
    std::size_t inizio = 0;             // bytes of it already given
    bool finito = false;                // the whole stream produced
    bool crcNoto = false;

    void chiudi() {
        file.reset();
        std::vector<unsigned char>().swap(dati);
        std::vector<PezzoDeflate>().swap(pezzi);
        quanti = pezzo = inizio = 0;
    }

    // The bytes not yet given to libzip of what was deflated last.
    const unsigned char* disponibili(std::size_t& n) const {
        if (pezzo < quanti) {
            n = pezzi[pezzo].prodotti - inizio;
            return pezzi[pezzo].uscita.get() + inizio;
        }
        n = pezzo == quanti ? dati.size() - inizio : 0;
        return dati.data() + inizio;
    }
    void avanza(std::size_t n) {
        inizio += n;
        if (pezzo < quanti && inizio == pezzi[pezzo].prodotti) {
            ++pezzo;
            inizio = 0;
        }
    }
    ~VoceDeflate() { chiudi(); }

    // Reads up to n bytes into buffer at its end; false on a read error (errno).
    bool leggi(std::vector<unsigned char>& buffer, std::size_t n) {
        const std::size_t base = buffer.size();
        buffer.resize(base + n);
        std::size_t fatti = 0;
        while (fatti < n) {
            const qint64 r = file->Leggi(buffer.data() + base + fatti, static_cast<qint64>(n - fatti));
            if (r < 0) return false;
            if (r == 0) break;
            fatti += static_cast<std::size_t>(r);
        }
        buffer.resize(base + fatti);
        letti += fatti;
        return true;
    }

    // The file read and deflated whole by libdeflate.
    bool intero() {
        std::vector<unsigned char> contenuto;
        contenuto.reserve(static_cast<std::size_t>(dimensione) + 1);
        if (!leggi(contenuto, static_cast<std::size_t>(dimensione) + 1)) return erroreSistema(errno);
        if (letti != dimensione) return cambiato();
        const Libdeflate& f = *compressore->funzioni;
        dati.resize(f.libdeflate_deflate_compress_bound(compressore->c, contenuto.size()));
        const std::size_t compressi =
            f.libdeflate_deflate_compress(compressore->c, contenuto.data(), contenuto.size(), dati.data(), dati.size());
        if (compressi == 0) { // cannot happen within the bound
            Z().zip_error_set(&errore, ZIP_ER_INTERNAL, 0);
            return false;
        }
        dati.resize(compressi);
        crc = f.libdeflate_crc32(0, contenuto.data(), contenuto.size());
        finito = true;
        return true;
    }

    // Reads up to n bytes into p; the count read, or -1 on a read error (errno).
    std::int64_t leggiIn(unsigned char* p, std::size_t n) {
        std::size_t fatti = 0;
        while (fatti < n) {
            const qint64 r = file->Leggi(p + fatti, static_cast<qint64>(n - fatti));
            if (r < 0) return -1;
            if (r == 0) break;
            fatti += static_cast<std::size_t>(r);
        }
        letti += fatti;
        return static_cast<std::int64_t>(fatti);
    }

    // The next pieces of a larger file, one per thread, read and deflated.
    bool prossimiPezzi() {
        static const unsigned thread = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        if (pezzi.empty()) {
            pezzi = std::vector<PezzoDeflate>(thread);
            for (PezzoDeflate& p : pezzi) {
                p.ingresso.reset(new unsigned char[Pezzo]);
                p.capacita = Pezzo + Pezzo / 1000 + 1024; // deflateBound of a piece and the flush
                p.uscita.reset(new unsigned char[p.capacita]);
            }
        }
        // The dictionary of the first piece: the end of the last piece of the round before.
        const PezzoDeflate* prima = quanti > 0 ? &pezzi[quanti - 1] : nullptr;
        std::size_t n = 0;
        for (; n < pezzi.size() && letti < dimensione; ++n) {
            PezzoDeflate& p = pezzi[n];
            const PezzoDeflate* precedente = n > 0 ? &pezzi[n - 1] : prima;
            p.lunghezzaDizionario = precedente ? std::min(Dizionario, precedente->letti) : 0;
            if (precedente)
                std::memcpy(p.dizionario, precedente->ingresso.get() + precedente->letti - p.lunghezzaDizionario,
                            p.lunghezzaDizionario);
            const std::size_t chiesti = static_cast<std::size_t>(std::min<zip_uint64_t>(Pezzo, dimensione - letti));
            const std::int64_t r = leggiIn(p.ingresso.get(), chiesti);
            if (r < 0) return erroreSistema(errno);
            if (static_cast<std::size_t>(r) != chiesti) return cambiato();
            p.letti = chiesti;
        }
        const bool fine = letti >= dimensione;
        if (fine) {
            // The file grew while packing: what it holds now is not what was listed.
            unsigned char oltre = 0;
            if (leggiIn(&oltre, 1) != 0) return cambiato();
        }
        std::vector<std::thread> altri;
        for (std::size_t k = 1; k < n; ++k)
            altri.emplace_back([this, k, n, fine] { pezzi[k].deflata(fine && k + 1 == n); });
        if (n > 0) pezzi[0].deflata(fine && n == 1);
        for (std::thread& t : altri) t.join();
        for (std::size_t k = 0; k < n; ++k) {
            if (!pezzi[k].riuscito) {
                Z().zip_error_set(&errore, ZIP_ER_ZLIB, 0);
                return false;
            }
            crc = crc32_combine(crc, pezzi[k].crc, static_cast<z_off_t>(pezzi[k].letti));
        }
        quanti = n;
        pezzo = 0;
        inizio = 0;
        finito = fine;
        return true;
    }

    bool apri() {
        chiudi();
        letti = 0;
        crc = crc32(0L, Z_NULL, 0);
        finito = false;
        crcNoto = false;
        int rifiuto = 0;
        if (compressore->custode) file = compressore->custode->Apri(percorso, rifiuto);
        if (rifiuto != 0) {
            compressore->erroreCustode = rifiuto;
            return erroreSistema(EBUSY);
        }
        if (!file) file = FilePiano::Apri(percorso);
        if (!file) return erroreSistema(errno);
        // What the file holds as it is opened (the folder was listed a moment before).
        dimensione = static_cast<zip_uint64_t>(file->Dimensione());
        if (dimensione == 0) {
            // An empty file: the stream of an empty final block.
            dati = {0x03, 0x00};
            finito = true;
            return true;
        }
        if (dimensione <= LimiteDeflateIntero && compressore->pronto()) return intero();
        return true;
    }

    bool erroreSistema(int codice) {
        Z().zip_error_set(&errore, ZIP_ER_READ, codice);
        return false;
    }
    // Shorter or longer than its size a moment ago: changed while packing.
    bool cambiato() {
        Z().zip_error_set(&errore, ZIP_ER_READ, EIO);
        return false;
    }
};

zip_int64_t comandoVoceDeflate(void* stato, void* dati, zip_uint64_t lunghezza, zip_source_cmd_t comando) {
    auto* v = static_cast<VoceDeflate*>(stato);
    switch (comando) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE;
    case ZIP_SOURCE_OPEN:
        return v->apri() ? 0 : -1;
    case ZIP_SOURCE_READ: {
        auto* uscita = static_cast<unsigned char*>(dati);
        zip_uint64_t forniti = 0;
        std::size_t n = 0;
        while (forniti < lunghezza) {
            const unsigned char* p = v->disponibili(n);
            if (n == 0) {
                if (v->finito) break;
                if (!v->prossimiPezzi()) return -1;
                continue;
            }
            n = static_cast<std::size_t>(std::min<zip_uint64_t>(lunghezza - forniti, n));
            std::memcpy(uscita + forniti, p, n);
            v->avanza(n);
            forniti += n;
        }
        if (v->finito && (v->disponibili(n), n == 0)) v->crcNoto = true;
        return static_cast<zip_int64_t>(forniti);
    }
    case ZIP_SOURCE_CLOSE:
        v->chiudi();
        return 0;
    case ZIP_SOURCE_STAT: {
        if (lunghezza < sizeof(zip_stat_t)) {
            Z().zip_error_set(&v->errore, ZIP_ER_INVAL, 0);
            return -1;
        }
        auto* st = static_cast<zip_stat_t*>(dati);
        Z().zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_MTIME | ZIP_STAT_ENCRYPTION_METHOD;
        st->size = v->dimensione;
        st->comp_method = ZIP_CM_DEFLATE;
        st->mtime = v->modifica;
        st->encryption_method = ZIP_EM_NONE;
        if (v->crcNoto) {
            st->valid |= ZIP_STAT_CRC;
            st->crc = static_cast<zip_uint32_t>(v->crc);
        }
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return Z().zip_error_to_data(&v->errore, dati, lunghezza);
    case ZIP_SOURCE_FREE:
        Z().zip_error_fini(&v->errore);
        delete v;
        return 0;
    default:
        Z().zip_error_set(&v->errore, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The source of a file of the job (VoceDeflate); nullptr when the file cannot be found or the
// source cannot be made (errore then says why).
zip_source_t* sorgenteDeflata(const QString& percorso, Compressore& compressore, int& errore) {
    struct stat st {};
    if (::stat(locale(percorso).constData(), &st) != 0) {
        errore = NumeroErrore(errno);
        return nullptr;
    }
    auto* voce = new VoceDeflate;
    Z().zip_error_init(&voce->errore);
    voce->percorso = percorso;
    voce->compressore = &compressore;
    voce->dimensione = static_cast<zip_uint64_t>(st.st_size);
    voce->modifica = st.st_mtime;
    zip_error_t erroreSorgente;
    Z().zip_error_init(&erroreSorgente);
    zip_source_t* sorgente = Z().zip_source_function_create(comandoVoceDeflate, voce, &erroreSorgente);
    if (!sorgente) {
        errore = numeroDa(&erroreSorgente);
        if (errore == 0) errore = err::ErroreIO;
        Z().zip_error_fini(&voce->errore);
        delete voce;
    }
    Z().zip_error_fini(&erroreSorgente);
    return sorgente;
}

// ---------------------------------------------------------------- unpacking

struct VoceDaEstrarre {
    zip_uint64_t indice = 0;
    std::vector<std::string> parti; // path components below the target
    bool cartella = false;
    time_t modifica = 0;
    zip_uint64_t dimensione = 0;    // declared size, unpacked
};

bool caratteriDiControllo(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Checks an entry; false when it must be refused.
bool analizzaVoce(zip_t* archivio, zip_uint64_t indice, VoceDaEstrarre& voce, int& errore) {
    // Control characters are looked for in the name's bytes as stored: read as code page 437
    // they would become symbols.
    const char* grezzo = Z().zip_get_name(archivio, indice, ZIP_FL_ENC_RAW);
    if (!grezzo) {
        errore = ArchivioDanneggiato;
        return false;
    }
    if (caratteriDiControllo(grezzo)) {
        errore = VoceNonSicura;
        return false;
    }
    const char* letto = Z().zip_get_name(archivio, indice, ZIP_FL_ENC_GUESS);
    if (!letto) {
        errore = ArchivioDanneggiato;
        return false;
    }
    std::string nome = letto;
    std::replace(nome.begin(), nome.end(), '\\', '/');
    if (nome.empty() || caratteriDiControllo(nome) || nome.front() == '/') {
        errore = VoceNonSicura;
        return false;
    }
    voce.indice = indice;
    voce.cartella = nome.back() == '/';
    std::size_t inizio = 0;
    while (inizio <= nome.size()) {
        const std::size_t fine = std::min(nome.find('/', inizio), nome.size());
        const std::string parte = nome.substr(inizio, fine - inizio);
        inizio = fine + 1;
        if (parte.empty() || parte == ".") continue;
        if (parte == ".." || parte.find(':') != std::string::npos) { // ".." or a drive ("C:")
            errore = VoceNonSicura;
            return false;
        }
        voce.parti.push_back(parte);
    }

    zip_uint8_t sistema = 0;
    zip_uint32_t attributi = 0;
    if (Z().zip_file_get_external_attributes(archivio, indice, 0, &sistema, &attributi) == 0) {
        if (sistema == ZIP_OPSYS_UNIX) {
            const mode_t tipo = (attributi >> 16) & S_IFMT;
            if (tipo == S_IFDIR) voce.cartella = true;
            else if (tipo != 0 && tipo != S_IFREG) { // link, device, pipe, socket
                errore = VoceNonSicura;
                return false;
            }
        } else if (sistema == ZIP_OPSYS_DOS || sistema == ZIP_OPSYS_WINDOWS_NTFS || sistema == ZIP_OPSYS_VFAT) {
            if (attributi & 0x400u) { // reparse point: a Windows link
                errore = VoceNonSicura;
                return false;
            }
            if (attributi & 0x10u) voce.cartella = true;
        }
    }
    if (voce.parti.empty()) {
        if (voce.cartella) return true; // "./": the target itself
        errore = VoceNonSicura;
        return false;
    }

    zip_stat_t info;
    Z().zip_stat_init(&info);
    if (Z().zip_stat_index(archivio, indice, 0, &info) != 0) {
        errore = numeroDa(Z().zip_get_error(archivio));
        return false;
    }
    if ((info.valid & ZIP_STAT_ENCRYPTION_METHOD) && info.encryption_method != ZIP_EM_NONE) {
        errore = ArchivioDanneggiato;
        return false;
    }
    if ((info.valid & ZIP_STAT_COMP_METHOD) && !Z().zip_compression_method_supported(info.comp_method, 0)) {
        errore = ArchivioDanneggiato;
        return false;
    }
    if (info.valid & ZIP_STAT_MTIME) voce.modifica = info.mtime;
    if (info.valid & ZIP_STAT_SIZE) voce.dimensione = info.size;
    return true;
}

// What the extraction created, to be removed on failure.
struct Estrazione {
    int radice = -1;                              // descriptor of the target folder
    std::vector<std::vector<std::string>> cartelleCreate;
    struct FileScritto {
        std::vector<std::string> cartella;
        std::string temporaneo, finale;
        bool esistevaGia = false;
        bool rinominato = false;
    };
    std::vector<FileScritto> file;

    // Opens the folder below the target, creating the missing parts; -1 on failure.
    int apri(const std::vector<std::string>& parti, std::size_t quante, bool crea, int& errore) {
        int fd = ::dup(radice);
        for (std::size_t i = 0; i < quante && fd >= 0; ++i) {
            if (crea) {
                if (::mkdirat(fd, parti[i].c_str(), 0777) == 0)
                    cartelleCreate.emplace_back(parti.begin(), parti.begin() + static_cast<long>(i) + 1);
                else if (errno != EEXIST) {
                    errore = NumeroErrore(errno);
                    ::close(fd);
                    return -1;
                }
            }
            const int figlio = ::openat(fd, parti[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (figlio < 0) errore = (errno == ELOOP || errno == ENOTDIR) ? err::ErroreAccessoPercorso : NumeroErrore(errno);
            ::close(fd);
            fd = figlio;
        }
        return fd;
    }

    void annulla() {
        for (auto it = file.rbegin(); it != file.rend(); ++it) {
            int errore = 0;
            const int fd = apri(it->cartella, it->cartella.size(), false, errore);
            if (fd < 0) continue;
            if (!it->rinominato) ::unlinkat(fd, it->temporaneo.c_str(), 0);
            else if (!it->esistevaGia) ::unlinkat(fd, it->finale.c_str(), 0);
            ::close(fd);
        }
        for (auto it = cartelleCreate.rbegin(); it != cartelleCreate.rend(); ++it) {
            int errore = 0;
            const int fd = apri(*it, it->size() - 1, false, errore);
            if (fd < 0) continue;
            ::unlinkat(fd, it->back().c_str(), AT_REMOVEDIR);
            ::close(fd);
        }
    }
};

// residuo: what may still be inflated of the whole archive.
int estraiFile(zip_t* archivio, const VoceDaEstrarre& voce, Estrazione& estrazione, zip_uint64_t& residuo) {
    int errore = 0;
    const std::vector<std::string> cartella(voce.parti.begin(), voce.parti.end() - 1);
    const int fdCartella = estrazione.apri(voce.parti, voce.parti.size() - 1, true, errore);
    if (fdCartella < 0) return errore ? errore : err::ErroreIO;

    Estrazione::FileScritto scritto;
    scritto.cartella = cartella;
    scritto.finale = voce.parti.back();
    struct stat st {};
    if (::fstatat(fdCartella, scritto.finale.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode)) {
            ::close(fdCartella);
            return err::ErroreAccessoPercorso;
        }
        scritto.esistevaGia = true;
    }
    int fd = -1;
    for (int tentativo = 0; tentativo < 100 && fd < 0; ++tentativo) {
        scritto.temporaneo = ".~bvz" + std::to_string(QRandomGenerator::global()->generate()) + ".part";
        fd = ::openat(fdCartella, scritto.temporaneo.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int codice = errno;
        ::close(fdCartella);
        return NumeroErrore(codice);
    }
    estrazione.file.push_back(scritto);

    int esito = 0;
    zip_file_t* voceAperta = Z().zip_fopen_index(archivio, voce.indice, 0);
    if (!voceAperta) {
        esito = numeroDa(Z().zip_get_error(archivio));
    } else {
        char buffer[1 << 16];
        zip_uint64_t scrittiVoce = 0;
        for (;;) {
            const zip_int64_t letti = Z().zip_fread(voceAperta, buffer, sizeof buffer);
            if (letti < 0) {
                esito = numeroDa(Z().zip_file_get_error(voceAperta));
                break;
            }
            if (letti == 0) break;
            // More than declared, or more than the limit: refused before it is written.
            const auto quanti = static_cast<zip_uint64_t>(letti);
            if (quanti > residuo || (scrittiVoce += quanti) > voce.dimensione) {
                esito = ArchivioTroppoGrande;
                break;
            }
            residuo -= quanti;
            if (!files::ScriviTutto(fd, buffer, letti)) {
                esito = NumeroErrore(errno);
                break;
            }
        }
        const int chiusura = Z().zip_fclose(voceAperta);
        if (esito == 0 && chiusura != 0) esito = numeroDaCodice(chiusura);
    }
    if (esito == 0 && voce.modifica > 0) {
        const timespec tempi[2] = {{0, UTIME_OMIT}, {voce.modifica, 0}};
        ::futimens(fd, tempi);
    }
    if (::close(fd) != 0 && esito == 0) esito = NumeroErrore(errno);
    ::close(fdCartella);
    return esito;
}

} // namespace

int Comprimi(const QString& cartellaData, const QString& fileZip) { return Comprimi(cartellaData, fileZip, nullptr); }

int Comprimi(const QString& cartellaData, const QString& fileZip, Custode* custode) {
    if (!Libreria()) return LibreriaNonDisponibile;
    const QString cartella = senzaBarraFinale(cartellaData);
    struct stat st {};
    if (cartella.isEmpty() || ::stat(locale(cartella).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return err::PercorsoNonTrovato;

    files::FileTemporaneoAccanto temporaneo(fileZip);
    if (temporaneo.errore() != 0) return temporaneo.errore();

    std::vector<Voce> voci;
    int errore = 0;
    raccogli(cartella, {}, canonico(temporaneo.percorso()), canonico(temporaneo.destinazione()), custode, voci, errore);
    if (errore != 0) return errore;

    if (voci.empty()) {
        // libzip removes an archive without entries: write the end record of an empty one.
        const QByteArray vuoto = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
        if (!files::ScriviTutto(temporaneo.descrittore(), vuoto.constData(), vuoto.size())) return NumeroErrore(errno);
        return temporaneo.conferma();
    }

    auto* destinazione = new Destinazione;
    destinazione->fd = temporaneo.descrittore();
    Z().zip_error_init(&destinazione->errore);
    zip_error_t erroreSorgente;
    Z().zip_error_init(&erroreSorgente);
    zip_source_t* sorgenteArchivio = Z().zip_source_function_create(comandoDestinazione, destinazione, &erroreSorgente);
    if (!sorgenteArchivio) {
        Z().zip_error_fini(&destinazione->errore);
        delete destinazione;
        errore = numeroDa(&erroreSorgente);
        Z().zip_error_fini(&erroreSorgente);
        return errore ? errore : err::ErroreIO;
    }
    zip_t* archivio = Z().zip_open_from_source(sorgenteArchivio, ZIP_CREATE | ZIP_TRUNCATE, &erroreSorgente);
    if (!archivio) {
        errore = numeroDa(&erroreSorgente);
        Z().zip_error_fini(&erroreSorgente);
        Z().zip_source_free(sorgenteArchivio);
        return errore ? errore : err::ErroreIO;
    }
    Z().zip_error_fini(&erroreSorgente);
    Compressore compressore;
    compressore.custode = custode;
    for (const Voce& voce : voci) {
        if (voce.nome.back() == '/') {
            if (Z().zip_dir_add(archivio, voce.nome.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
                errore = numeroDa(Z().zip_get_error(archivio));
                break;
            }
            continue;
        }
        zip_source_t* sorgente = sorgenteDeflata(voce.percorso, compressore, errore);
        if (!sorgente) break;
        // The entry keeps the method its source gives, and libzip copies the bytes.
        if (Z().zip_file_add(archivio, voce.nome.c_str(), sorgente, ZIP_FL_ENC_UTF_8) < 0) {
            Z().zip_source_free(sorgente);
            errore = numeroDa(Z().zip_get_error(archivio));
            break;
        }
    }
    if (errore == 0 && Z().zip_close(archivio) != 0) {
        // A file its keeper refused is the reason, not the read that failed with it.
        errore = compressore.erroreCustode != 0 ? compressore.erroreCustode : numeroDa(Z().zip_get_error(archivio));
        if (errore == 0) errore = err::ErroreIO;
    }
    if (errore != 0) {
        Z().zip_discard(archivio);
        return errore;
    }
    return temporaneo.conferma();
}

int Decomprimi(const QString& fileZip, const QString& cartellaData, qint64 limite) {
    if (!Libreria()) return LibreriaNonDisponibile;
    const QString zipLocale = files::PercorsoNativo(fileZip);
    struct stat stZip {};
    if (zipLocale.isEmpty() || ::stat(locale(zipLocale).constData(), &stZip) != 0) return err::FileNonTrovato;
    if (!S_ISREG(stZip.st_mode) || stZip.st_size == 0) return ArchivioNonValido;

    int codice = 0;
    zip_t* archivio = Z().zip_open(locale(zipLocale).constData(), ZIP_RDONLY, &codice);
    if (!archivio) return numeroDaCodice(codice);

    // Every entry is checked before anything is written.
    std::vector<VoceDaEstrarre> voci;
    int errore = 0;
    const zip_int64_t quante = Z().zip_get_num_entries(archivio, 0);
    for (zip_int64_t i = 0; i < quante && errore == 0; ++i) {
        VoceDaEstrarre voce;
        if (analizzaVoce(archivio, static_cast<zip_uint64_t>(i), voce, errore)) voci.push_back(std::move(voce));
    }
    // The declared sizes against the limit, before anything is written.
    zip_uint64_t residuo = limite > 0 ? static_cast<zip_uint64_t>(limite) : 0;
    zip_uint64_t totale = 0;
    for (const VoceDaEstrarre& voce : voci) {
        if (errore != 0) break;
        if (voce.dimensione > residuo || (totale += voce.dimensione) > residuo) errore = ArchivioTroppoGrande;
    }
    if (errore != 0) {
        Z().zip_discard(archivio);
        return errore;
    }

    // The target folder: an existing real folder, or one made here.
    const QString cartella = senzaBarraFinale(cartellaData);
    struct stat st {};
    bool creata = false;
    if (cartella.isEmpty()) errore = err::PercorsoNonTrovato;
    else if (::lstat(locale(cartella).constData(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) errore = err::ErroreAccessoPercorso; // a file or a link
    } else if (::mkdir(locale(cartella).constData(), 0777) == 0) {
        creata = true;
    } else {
        errore = errno == ENOENT ? err::PercorsoNonTrovato : NumeroErrore(errno);
    }
    Estrazione estrazione;
    if (errore == 0) {
        estrazione.radice = ::open(locale(cartella).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (estrazione.radice < 0) errore = NumeroErrore(errno);
    }

    for (const VoceDaEstrarre& voce : voci) {
        if (errore != 0) break;
        if (voce.cartella) {
            const int fd = estrazione.apri(voce.parti, voce.parti.size(), true, errore);
            if (fd >= 0) ::close(fd);
            else if (errore == 0) errore = err::ErroreIO;
        } else {
            errore = estraiFile(archivio, voce, estrazione, residuo);
        }
    }
    Z().zip_discard(archivio);

    // Every file read whole: give them their names.
    for (auto& scritto : estrazione.file) {
        if (errore != 0) break;
        const int fd = estrazione.apri(scritto.cartella, scritto.cartella.size(), false, errore);
        if (fd < 0) {
            if (errore == 0) errore = err::ErroreIO;
            break;
        }
        if (::renameat(fd, scritto.temporaneo.c_str(), fd, scritto.finale.c_str()) == 0) scritto.rinominato = true;
        else errore = NumeroErrore(errno);
        ::close(fd);
    }

    if (errore != 0 && estrazione.radice >= 0) estrazione.annulla();
    if (estrazione.radice >= 0) ::close(estrazione.radice);
    if (errore != 0 && creata) ::rmdir(locale(cartella).constData());
    return errore;
}

int ElencoVoci(const QString& fileZip, QStringList& voci) {
    voci.clear();
    if (!Libreria()) return LibreriaNonDisponibile;
    const QString zipLocale = files::PercorsoNativo(fileZip);
    struct stat st {};
    if (zipLocale.isEmpty() || ::stat(locale(zipLocale).constData(), &st) != 0) return err::FileNonTrovato;
    if (!S_ISREG(st.st_mode) || st.st_size == 0) return ArchivioNonValido;
    int codice = 0;
    zip_t* archivio = Z().zip_open(locale(zipLocale).constData(), ZIP_RDONLY, &codice);
    if (!archivio) return numeroDaCodice(codice);
    const zip_int64_t quante = Z().zip_get_num_entries(archivio, 0);
    for (zip_int64_t i = 0; i < quante; ++i) {
        const char* nome = Z().zip_get_name(archivio, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        voci << QString::fromUtf8(nome ? nome : "");
    }
    Z().zip_discard(archivio);
    return 0;
}

bool EArchivioZip(const QString& file) {
    QStringList voci;
    return ElencoVoci(file, voci) == 0;
}

QString DescrizioneErroreZip(int numero) {
    switch (numero) {
    case 0: return {};
    case ArchivioNonValido: return QStringLiteral("Il file non è un archivio ZIP valido");
    case VoceNonSicura:
        return QStringLiteral("L'archivio contiene percorsi non ammessi (assoluti, con \"..\" o collegamenti)");
    case ArchivioDanneggiato: return QStringLiteral("Archivio danneggiato o in un formato non supportato");
    case LibreriaNonDisponibile:
        return QStringLiteral("La libreria dei file ZIP (libzip) non è installata: i lavori non si possono aprire né salvare");
    case FileOccupato:
        return QStringLiteral("Un altro programma sta scrivendo nel lavoro: il salvataggio non ha potuto attenderne la fine");
    case ArchivioTroppoGrande:
        return QStringLiteral("Il lavoro è troppo grande: decompresso supererebbe il limite di %1 GB")
            .arg(LimiteEstrazione >> 30);
    default: return err::DescrizioneFile(numero);
    }
}

} // namespace bv::zip
