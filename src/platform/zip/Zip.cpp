#include "platform/zip/Zip.h"

#include "platform/core/ErroreRun.h"
#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/zip/LibreriaDeflate.h"

#include <QFile>
#include <QLocale>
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
#include <unordered_map>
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
    case ZIP_ER_COMPNOTSUPP: return MetodoNonSupportato;
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_MULTIDISK:
    case ZIP_ER_INVAL:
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
    case ZIP_ER_MEMORY: return err::MemoriaEsaurita;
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

// The end record of the archive as the file itself declares it, read before libzip reads the
// central directory: how many entries and how many bytes of directory it claims. libzip would
// otherwise read and keep all of them (and, where the file's end holds more than one end
// record, read the directory of each) before a single entry can be looked at.
struct FineArchivio {
    bool trovata = false;
    zip_uint64_t voci = 0;
    zip_uint64_t directory = 0; // bytes of the central directory
    int candidate = 0;          // end records found at the end of the file
};

zip_uint64_t le(const unsigned char* p, int n) {
    zip_uint64_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = (v << 8) | p[k];
    return v;
}

bool leggiIn(int fd, unsigned char* dati, std::size_t n, off_t posizione) {
    std::size_t fatti = 0;
    while (fatti < n) {
        const ssize_t r = ::pread(fd, dati + fatti, n - fatti, posizione + static_cast<off_t>(fatti));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        fatti += static_cast<std::size_t>(r);
    }
    return true;
}

FineArchivio leggiFine(int fd, off_t dimensione) {
    FineArchivio fine;
    constexpr off_t kRecord = 22;          // the end record without its comment
    constexpr off_t kCoda = 65535 + kRecord; // the longest comment
    const off_t inizio = std::max<off_t>(0, dimensione - kCoda);
    std::vector<unsigned char> coda(static_cast<std::size_t>(dimensione - inizio));
    if (coda.size() < static_cast<std::size_t>(kRecord) || !leggiIn(fd, coda.data(), coda.size(), inizio)) return fine;
    for (std::size_t i = coda.size() - static_cast<std::size_t>(kRecord) + 1; i-- > 0;) {
        const unsigned char* p = coda.data() + i;
        if (p[0] != 'P' || p[1] != 'K' || p[2] != 5 || p[3] != 6) continue;
        // An end record a reader would take: one disk, as many entries on it as in all, a
        // directory before it and a comment within the file. Compressed data that happen to
        // hold the signature are none.
        const off_t posizione = inizio + static_cast<off_t>(i);
        const zip_uint64_t voci = le(p + 10, 2), directory = le(p + 12, 4), offset = le(p + 16, 4);
        const bool zip64 = voci == 0xFFFF || directory == 0xFFFFFFFFu || offset == 0xFFFFFFFFu;
        if (le(p + 4, 2) != 0 || le(p + 6, 2) != 0 || le(p + 8, 2) != voci ||
            posizione + kRecord + static_cast<off_t>(le(p + 20, 2)) > dimensione ||
            (!zip64 && offset + directory > static_cast<zip_uint64_t>(posizione)))
            continue;
        ++fine.candidate;
        if (fine.trovata) continue;
        // The last one, as a writer puts it.
        fine.trovata = true;
        fine.voci = voci;
        fine.directory = directory;
        if (!zip64) continue;
        // ZIP64: the locator just before the end record names the larger record.
        unsigned char localizzatore[20];
        if (posizione < 20 || !leggiIn(fd, localizzatore, sizeof localizzatore, posizione - 20) ||
            le(localizzatore, 4) != 0x07064b50u)
            continue;
        const zip_uint64_t dove = le(localizzatore + 8, 8);
        unsigned char record[56];
        if (dove > static_cast<zip_uint64_t>(dimensione) - sizeof record ||
            !leggiIn(fd, record, sizeof record, static_cast<off_t>(dove)) || le(record, 4) != 0x06064b50u)
            continue;
        fine.voci = le(record + 32, 8);
        fine.directory = le(record + 40, 8);
    }
    return fine;
}

// The central directory's bytes that a job file's entries can take (fixed part, a name within
// the limit, a little of extra fields and comment each): beyond, the file is none.
constexpr zip_uint64_t LimiteDirectory = zip_uint64_t(LimiteVoci) * (46 + LimitePercorso + 2048);

// The refusal for an archive whose end declares a shape no job file has; 0 when it may be read.
int controllaFine(const QString& fileZip) {
    const int fd = ::open(locale(fileZip).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return NumeroErrore(errno);
    struct stat st {};
    FineArchivio fine;
    if (::fstat(fd, &st) == 0) fine = leggiFine(fd, st.st_size);
    ::close(fd);
    if (!fine.trovata) return 0; // libzip says what the file is
    if (fine.voci > static_cast<zip_uint64_t>(LimiteVoci)) return TroppeVoci;
    // More than one end record where a writer puts one: readers would not agree on the
    // archive (and libzip would read the directory of each).
    if (fine.candidate > 1) return FineAmbigua;
    // A directory larger than its entries can make it: a file made to keep the reader busy.
    if (fine.directory > LimiteDirectory) return ArchivioDanneggiato;
    return 0;
}

// The folders an archive's entries name, as a tree: each one once, with its parent, so that a
// path of any depth costs its own length and no more. Node 0 is the target folder.
struct AlberoCartelle {
    struct Nodo {
        int padre;
        std::string nome;
    };
    std::vector<Nodo> nodi{{-1, {}}};
    std::unordered_map<std::string, int> figli; // parent (4 bytes) + name -> node

    int figlio(int padre, const std::string& nome) {
        std::string chiave(reinterpret_cast<const char*>(&padre), sizeof padre);
        chiave += nome;
        const auto [it, nuovo] = figli.try_emplace(std::move(chiave), static_cast<int>(nodi.size()));
        if (nuovo) nodi.push_back({padre, nome});
        return it->second;
    }
};

struct VoceDaEstrarre {
    zip_uint64_t indice = 0;
    int cartella = 0;               // its folder (a folder entry: itself) in the tree
    std::string percorsoCartella;   // the folder's path, '/' separated: the order of extraction
    std::string nome;               // a file's name in its folder
    bool eCartella = false;
    time_t modifica = 0;
    zip_uint64_t dimensione = 0;    // declared size, unpacked
};

bool caratteriDiControllo(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Characters no file of a job has in its name: those the systems the job files come from do not
// allow in a name (the separators and ':' are looked at apart).
bool caratteriNonAmmessi(const std::string& s) { return s.find_first_of("<>\"|?*") != std::string::npos; }

// Checks an entry and places it in the tree; false when it must be refused.
bool analizzaVoce(zip_t* archivio, zip_uint64_t indice, AlberoCartelle& albero, VoceDaEstrarre& voce, int& errore) {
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
    // The shape first, before the name is taken apart: how deep, then how long.
    if (std::count(nome.begin(), nome.end(), '/') > LimiteProfondita) {
        errore = PercorsoTroppoProfondo;
        return false;
    }
    if (nome.size() > static_cast<std::size_t>(LimitePercorso) || caratteriNonAmmessi(nome)) {
        errore = NomeNonAmmesso;
        return false;
    }
    voce.indice = indice;
    voce.eCartella = nome.back() == '/';
    std::vector<std::string> parti;
    std::size_t inizio = 0;
    while (inizio <= nome.size()) {
        const std::size_t fine = std::min(nome.find('/', inizio), nome.size());
        std::string parte = nome.substr(inizio, fine - inizio);
        inizio = fine + 1;
        if (parte.empty() || parte == ".") continue;
        if (parte == ".." || parte.find(':') != std::string::npos) { // ".." or a drive ("C:")
            errore = VoceNonSicura;
            return false;
        }
        if (parte.size() > static_cast<std::size_t>(LimiteNome)) {
            errore = NomeNonAmmesso;
            return false;
        }
        parti.push_back(std::move(parte));
    }

    zip_uint8_t sistema = 0;
    zip_uint32_t attributi = 0;
    if (Z().zip_file_get_external_attributes(archivio, indice, 0, &sistema, &attributi) == 0) {
        if (sistema == ZIP_OPSYS_UNIX) {
            const mode_t tipo = (attributi >> 16) & S_IFMT;
            if (tipo == S_IFDIR) voce.eCartella = true;
            else if (tipo != 0 && tipo != S_IFREG) { // link, device, pipe, socket
                errore = VoceNonSicura;
                return false;
            }
        } else if (sistema == ZIP_OPSYS_DOS || sistema == ZIP_OPSYS_WINDOWS_NTFS || sistema == ZIP_OPSYS_VFAT) {
            if (attributi & 0x400u) { // reparse point: a Windows link
                errore = VoceNonSicura;
                return false;
            }
            if (attributi & 0x10u) voce.eCartella = true;
        }
    }
    if (parti.empty()) {
        if (voce.eCartella) return true; // "./": the target itself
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
    // Job files are deflated (a file that does not shrink may be stored): any other method,
    // even one libzip reads, is no job's.
    if ((info.valid & ZIP_STAT_COMP_METHOD) && info.comp_method != ZIP_CM_STORE && info.comp_method != ZIP_CM_DEFLATE) {
        errore = MetodoNonSupportato;
        return false;
    }
    if (info.valid & ZIP_STAT_MTIME) voce.modifica = info.mtime;
    if (info.valid & ZIP_STAT_SIZE) voce.dimensione = info.size;

    const std::size_t cartelle = voce.eCartella ? parti.size() : parti.size() - 1;
    int nodo = 0;
    for (std::size_t i = 0; i < cartelle; ++i) {
        nodo = albero.figlio(nodo, parti[i]);
        voce.percorsoCartella += parti[i];
        voce.percorsoCartella += '/';
    }
    if (albero.nodi.size() > static_cast<std::size_t>(LimiteCartelle) + 1) {
        errore = TroppeCartelle;
        return false;
    }
    voce.cartella = nodo;
    if (!voce.eCartella) voce.nome = std::move(parti.back());
    return true;
}

// What the extraction created, to be removed on failure. The folders are reached from the
// target through the chain of open folders of the last one reached: entries of one folder, as
// archives list them, open nothing again.
struct Estrazione {
    explicit Estrazione(const AlberoCartelle& a) : albero(a), fatta(a.nodi.size(), 0) {}
    ~Estrazione() { tronca(0); }
    Estrazione(const Estrazione&) = delete;
    Estrazione& operator=(const Estrazione&) = delete;

    const AlberoCartelle& albero;
    int radice = -1;                 // descriptor of the target folder
    std::vector<char> fatta;         // a folder made or found already
    std::vector<int> cartelleCreate; // nodes, in the order they were made
    struct Aperta {
        int nodo;
        int fd;
    };
    std::vector<Aperta> catena;      // the open folders from the target down to the last reached
    struct FileScritto {
        int cartella;
        std::string temporaneo, finale;
        bool esistevaGia = false;
        bool rinominato = false;
    };
    std::vector<FileScritto> file;

    void tronca(std::size_t quante) {
        while (catena.size() > quante) {
            ::close(catena.back().fd);
            catena.pop_back();
        }
    }

    // The folder's descriptor (the extraction keeps it: not to be closed), creating the missing
    // folders on its way with crea; -1 on failure.
    int apri(int nodo, bool crea, int& errore) {
        std::vector<int> percorso; // from the target's child down to the node
        for (int n = nodo; n > 0; n = albero.nodi[static_cast<std::size_t>(n)].padre) percorso.push_back(n);
        std::reverse(percorso.begin(), percorso.end());
        std::size_t comune = 0;
        while (comune < catena.size() && comune < percorso.size() && catena[comune].nodo == percorso[comune]) ++comune;
        tronca(comune);
        for (std::size_t i = comune; i < percorso.size(); ++i) {
            const int n = percorso[i];
            const int padre = catena.empty() ? radice : catena.back().fd;
            const char* nome = albero.nodi[static_cast<std::size_t>(n)].nome.c_str();
            if (crea && !fatta[static_cast<std::size_t>(n)]) {
                if (::mkdirat(padre, nome, 0777) == 0) cartelleCreate.push_back(n);
                else if (errno != EEXIST) {
                    errore = NumeroErrore(errno);
                    return -1;
                }
                fatta[static_cast<std::size_t>(n)] = 1;
            }
            const int fd = ::openat(padre, nome, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                errore = (errno == ELOOP || errno == ENOTDIR) ? err::ErroreAccessoPercorso : NumeroErrore(errno);
                return -1;
            }
            catena.push_back({n, fd});
        }
        return catena.empty() ? radice : catena.back().fd;
    }

    void annulla() {
        for (auto it = file.rbegin(); it != file.rend(); ++it) {
            int errore = 0;
            const int fd = apri(it->cartella, false, errore);
            if (fd < 0) continue;
            if (!it->rinominato) ::unlinkat(fd, it->temporaneo.c_str(), 0);
            else if (!it->esistevaGia) ::unlinkat(fd, it->finale.c_str(), 0);
        }
        for (auto it = cartelleCreate.rbegin(); it != cartelleCreate.rend(); ++it) {
            int errore = 0;
            const AlberoCartelle::Nodo& n = albero.nodi[static_cast<std::size_t>(*it)];
            const int fd = apri(n.padre, false, errore);
            if (fd < 0) continue;
            ::unlinkat(fd, n.nome.c_str(), AT_REMOVEDIR);
        }
        tronca(0);
    }
};

// residuo: what may still be inflated of the whole archive.
int estraiFile(zip_t* archivio, const VoceDaEstrarre& voce, Estrazione& estrazione, zip_uint64_t& residuo) {
    int errore = 0;
    const int fdCartella = estrazione.apri(voce.cartella, true, errore);
    if (fdCartella < 0) return errore ? errore : err::ErroreIO;

    Estrazione::FileScritto scritto;
    scritto.cartella = voce.cartella;
    scritto.finale = voce.nome;
    struct stat st {};
    if (::fstatat(fdCartella, scritto.finale.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode)) return err::ErroreAccessoPercorso;
        scritto.esistevaGia = true;
    }
    int fd = -1;
    for (int tentativo = 0; tentativo < 100 && fd < 0; ++tentativo) {
        scritto.temporaneo = ".~bvz" + std::to_string(QRandomGenerator::global()->generate()) + ".part";
        fd = ::openat(fdCartella, scritto.temporaneo.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return NumeroErrore(errno);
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
    return esito;
}

} // namespace

int Comprimi(const QString& cartellaData, const QString& fileZip) { return Comprimi(cartellaData, fileZip, nullptr); }

namespace {

// The archive written renamed over the target, through its keeper when it has one (flushed
// before, so that what the keeper holds around the rename is held for the rename alone).
int sostituisci(files::FileTemporaneoAccanto& temporaneo, Custode* custode) {
    if (!custode) return temporaneo.conferma();
    if (::fsync(temporaneo.descrittore()) != 0) return NumeroErrore(errno);
    return custode->Sostituisci(temporaneo.descrittore(), [&temporaneo] { return temporaneo.conferma(); });
}

} // namespace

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
        return sostituisci(temporaneo, custode);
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
    return sostituisci(temporaneo, custode);
}

int Decomprimi(const QString& fileZip, const QString& cartellaData, qint64 limite) {
    if (!Libreria()) return LibreriaNonDisponibile;
    const QString zipLocale = files::PercorsoNativo(fileZip);
    struct stat stZip {};
    if (zipLocale.isEmpty() || ::stat(locale(zipLocale).constData(), &stZip) != 0) return err::FileNonTrovato;
    if (!S_ISREG(stZip.st_mode) || stZip.st_size == 0) return ArchivioNonValido;
    // What the file's end declares, before libzip reads the directory it names.
    if (const int fine = controllaFine(zipLocale); fine != 0) return fine;

    int codice = 0;
    zip_t* archivio = Z().zip_open(locale(zipLocale).constData(), ZIP_RDONLY, &codice);
    if (!archivio) return numeroDaCodice(codice);

    // Every entry is checked before anything is written.
    std::vector<VoceDaEstrarre> voci;
    AlberoCartelle albero;
    int errore = 0;
    const zip_int64_t quante = Z().zip_get_num_entries(archivio, 0);
    if (quante > LimiteVoci) errore = TroppeVoci;
    for (zip_int64_t i = 0; i < quante && errore == 0; ++i) {
        VoceDaEstrarre voce;
        if (analizzaVoce(archivio, static_cast<zip_uint64_t>(i), albero, voce, errore)) voci.push_back(std::move(voce));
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
    // Unpacked folder by folder, each subtree in one stretch (the paths sorted: a folder's
    // subfolders follow it before any other folder), so that the chain of open folders is walked
    // once whatever the order of the entries; the entries of one folder keep their order (a name
    // given twice: the last one stays).
    std::stable_sort(voci.begin(), voci.end(), [](const VoceDaEstrarre& a, const VoceDaEstrarre& b) {
        return a.percorsoCartella < b.percorsoCartella;
    });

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
    Estrazione estrazione(albero);
    if (errore == 0) {
        estrazione.radice = ::open(locale(cartella).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (estrazione.radice < 0) errore = NumeroErrore(errno);
    }

    for (const VoceDaEstrarre& voce : voci) {
        if (errore != 0) break;
        if (voce.eCartella) {
            if (estrazione.apri(voce.cartella, true, errore) < 0 && errore == 0) errore = err::ErroreIO;
        } else {
            errore = estraiFile(archivio, voce, estrazione, residuo);
        }
    }
    Z().zip_discard(archivio);

    // Every file read whole: give them their names.
    for (auto& scritto : estrazione.file) {
        if (errore != 0) break;
        const int fd = estrazione.apri(scritto.cartella, false, errore);
        if (fd < 0) {
            if (errore == 0) errore = err::ErroreIO;
            break;
        }
        if (::renameat(fd, scritto.temporaneo.c_str(), fd, scritto.finale.c_str()) == 0) scritto.rinominato = true;
        else errore = NumeroErrore(errno);
    }

    if (errore != 0 && estrazione.radice >= 0) estrazione.annulla();
    estrazione.tronca(0);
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
    if (const int fine = controllaFine(zipLocale); fine != 0) return fine;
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
    case TroppeVoci:
        return QStringLiteral("Il file contiene più di %1 file o cartelle: nessun lavoro ne contiene tanti "
                              "(un lavoro contiene i suoi archivi e i disegni dei piani)")
            .arg(QLocale(QLocale::Italian).toString(LimiteVoci));
    case TroppeCartelle:
        return QStringLiteral("Il file contiene più di %1 cartelle: nessun lavoro ne contiene tante "
                              "(un lavoro ha una cartella per i disegni di ogni piano)")
            .arg(QLocale(QLocale::Italian).toString(LimiteCartelle));
    case PercorsoTroppoProfondo:
        return QStringLiteral("Il file contiene cartelle una dentro l'altra su più di %1 livelli: nessun lavoro ha "
                              "questa forma")
            .arg(LimiteProfondita);
    case NomeNonAmmesso:
        return QStringLiteral("Il file contiene nomi troppo lunghi (un nome oltre %1 byte o, con le sue cartelle, oltre "
                              "%2 byte: una lettera accentata ne occupa 2) o con caratteri (< > \" | ? *) che nessun "
                              "file di un lavoro contiene")
            .arg(LimiteNome)
            .arg(QLocale(QLocale::Italian).toString(LimitePercorso));
    case FineAmbigua:
        return QStringLiteral("Il file termina con più di un indice di archivio ZIP (come quando l'ultimo file che "
                              "contiene è a sua volta un archivio ZIP non compresso): non si può stabilire quale sia "
                              "quello del lavoro, e il file non viene letto");
    case MetodoNonSupportato:
        return QStringLiteral("Il file contiene dati compressi con un metodo diverso da quello dei lavori (deflate): "
                              "il programma non li legge");
    case ArchivioTroppoGrande:
        return QStringLiteral("Il lavoro è troppo grande: decompresso supererebbe il limite di %1 MB")
            .arg(LimiteEstrazione >> 20);
    default: return err::DescrizioneFile(numero);
    }
}

} // namespace bv::zip
