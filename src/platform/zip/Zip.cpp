#include "platform/zip/Zip.h"

#include "platform/core/ErroreRun.h"
#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"

#include <QFile>
#include <QRandomGenerator>

#include <libdeflate.h>
#include <zip.h>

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
    X(zip_set_file_compression) \
    X(zip_source_file) \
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
// at the same level; loaded like libzip, at the first save.
#define BV_FUNZIONI_LIBDEFLATE(X) \
    X(libdeflate_alloc_compressor) \
    X(libdeflate_crc32) \
    X(libdeflate_deflate_compress) \
    X(libdeflate_deflate_compress_bound) \
    X(libdeflate_free_compressor)

struct Libdeflate {
#define BV_PUNTATORE(f) decltype(&::f) f = nullptr;
    BV_FUNZIONI_LIBDEFLATE(BV_PUNTATORE)
#undef BV_PUNTATORE
};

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

// The functions of libdeflate, the same way; without them libzip deflates on its own.
const Libdeflate* LibreriaDeflate() {
    static const Libdeflate* const caricata = caricaLibreria<Libdeflate>(
        BV_LIBDEFLATE, [](void* modulo, Libdeflate& funzioni) { return true BV_FUNZIONI_LIBDEFLATE(BV_SIMBOLO); });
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
              const std::string& escluso2, std::vector<Voce>& voci, int& errore) {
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
            raccogli(percorso, prefisso + nome + "/", escluso1, escluso2, voci, errore);
        } else if (S_ISREG(st.st_mode)) {
            const std::string pieno = locale(percorso).toStdString();
            if (pieno == escluso1 || pieno == escluso2) continue;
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

// A file deflated here, whole, by libdeflate: libzip writes the bytes as they are, with the
// unpacked size, CRC and time given here, as for an entry copied from another archive.
struct VoceDeflate {
    std::vector<unsigned char> dati; // the deflate stream
    zip_uint64_t dimensione = 0;     // unpacked
    zip_uint32_t crc = 0;
    time_t modifica = 0;
    zip_uint64_t letto = 0;
    zip_error_t errore;
};

zip_int64_t comandoVoceDeflate(void* stato, void* dati, zip_uint64_t lunghezza, zip_source_cmd_t comando) {
    auto* v = static_cast<VoceDeflate*>(stato);
    switch (comando) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE;
    case ZIP_SOURCE_OPEN:
        v->letto = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min<zip_uint64_t>(lunghezza, v->dati.size() - v->letto);
        if (n > 0) std::memcpy(dati, v->dati.data() + v->letto, n);
        v->letto += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        if (lunghezza < sizeof(zip_stat_t)) {
            Z().zip_error_set(&v->errore, ZIP_ER_INVAL, 0);
            return -1;
        }
        auto* st = static_cast<zip_stat_t*>(dati);
        Z().zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME |
                    ZIP_STAT_ENCRYPTION_METHOD;
        st->size = v->dimensione;
        st->comp_size = v->dati.size();
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = v->crc;
        st->mtime = v->modifica;
        st->encryption_method = ZIP_EM_NONE;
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

// Files up to this size are read and deflated whole; larger ones (and empty ones, which are
// stored) go through libzip's own streaming deflate.
constexpr zip_uint64_t LimiteDeflateIntero = zip_uint64_t{128} << 20;

// The compressor of one packing, made at its first file.
struct Compressore {
    const Libdeflate* funzioni = LibreriaDeflate();
    libdeflate_compressor* c = nullptr;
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

// The file deflated whole into a new VoceDeflate; nullptr when it is to go through libzip
// (no libdeflate, empty, too large) or when it cannot be read (errore then says why).
VoceDeflate* deflataIntera(const QString& percorso, Compressore& compressore, int& errore) {
    if (!compressore.pronto()) return nullptr;
    const int fd = ::open(locale(percorso).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        errore = NumeroErrore(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        errore = NumeroErrore(errno);
        ::close(fd);
        return nullptr;
    }
    const auto dimensione = static_cast<zip_uint64_t>(st.st_size);
    if (dimensione == 0 || dimensione > LimiteDeflateIntero) {
        ::close(fd);
        return nullptr;
    }
    std::vector<unsigned char> contenuto(dimensione);
    std::size_t letti = 0;
    int erroreLettura = 0;
    while (letti < contenuto.size()) {
        const ssize_t n = ::read(fd, contenuto.data() + letti, contenuto.size() - letti);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) erroreLettura = errno;
        if (n <= 0) break;
        letti += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (letti != contenuto.size()) {
        // A read error, or shorter than its size a moment ago: changed while packing.
        errore = erroreLettura != 0 ? NumeroErrore(erroreLettura) : err::ErroreIO;
        return nullptr;
    }
    const Libdeflate& f = *compressore.funzioni;
    auto* voce = new VoceDeflate;
    Z().zip_error_init(&voce->errore);
    voce->dati.resize(f.libdeflate_deflate_compress_bound(compressore.c, contenuto.size()));
    const std::size_t compressi =
        f.libdeflate_deflate_compress(compressore.c, contenuto.data(), contenuto.size(), voce->dati.data(), voce->dati.size());
    if (compressi == 0) { // cannot happen within the bound; libzip then deflates it itself
        Z().zip_error_fini(&voce->errore);
        delete voce;
        return nullptr;
    }
    voce->dati.resize(compressi);
    voce->dimensione = dimensione;
    voce->crc = f.libdeflate_crc32(0, contenuto.data(), contenuto.size());
    voce->modifica = st.st_mtime;
    return voce;
}

// The source of a file deflated here (deflataIntera); nullptr when the file is to go through
// libzip, or when it cannot be read or the source cannot be made (errore then says why).
zip_source_t* sorgenteDeflata(const QString& percorso, Compressore& compressore, int& errore) {
    VoceDeflate* deflata = deflataIntera(percorso, compressore, errore);
    if (!deflata) return nullptr;
    zip_error_t erroreSorgente;
    Z().zip_error_init(&erroreSorgente);
    zip_source_t* sorgente = Z().zip_source_function_create(comandoVoceDeflate, deflata, &erroreSorgente);
    if (!sorgente) {
        errore = numeroDa(&erroreSorgente);
        if (errore == 0) errore = err::ErroreIO;
        Z().zip_error_fini(&deflata->errore);
        delete deflata;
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

int Comprimi(const QString& cartellaData, const QString& fileZip) {
    if (!Libreria()) return LibreriaNonDisponibile;
    const QString cartella = senzaBarraFinale(cartellaData);
    struct stat st {};
    if (cartella.isEmpty() || ::stat(locale(cartella).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return err::PercorsoNonTrovato;

    files::FileTemporaneoAccanto temporaneo(fileZip);
    if (temporaneo.errore() != 0) return temporaneo.errore();

    std::vector<Voce> voci;
    int errore = 0;
    raccogli(cartella, {}, canonico(temporaneo.percorso()), canonico(temporaneo.destinazione()), voci, errore);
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
    for (const Voce& voce : voci) {
        if (voce.nome.back() == '/') {
            if (Z().zip_dir_add(archivio, voce.nome.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
                errore = numeroDa(Z().zip_get_error(archivio));
                break;
            }
            continue;
        }
        zip_source_t* sorgente = sorgenteDeflata(voce.percorso, compressore, errore);
        if (errore != 0) break;
        const bool daDeflatare = !sorgente;
        if (daDeflatare) {
            sorgente = Z().zip_source_file(archivio, locale(voce.percorso).constData(), 0, -1);
            if (!sorgente) {
                errore = numeroDa(Z().zip_get_error(archivio));
                break;
            }
        }
        const zip_int64_t indice = Z().zip_file_add(archivio, voce.nome.c_str(), sorgente, ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            Z().zip_source_free(sorgente);
            errore = numeroDa(Z().zip_get_error(archivio));
            break;
        }
        // An entry deflated here keeps the method its source gives, and libzip copies it.
        if (daDeflatare)
            Z().zip_set_file_compression(archivio, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, LivelloCompressione);
    }
    if (errore == 0 && Z().zip_close(archivio) != 0) {
        errore = numeroDa(Z().zip_get_error(archivio));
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
    case ArchivioTroppoGrande:
        return QStringLiteral("Il lavoro è troppo grande: decompresso supererebbe il limite di %1 GB")
            .arg(LimiteEstrazione >> 30);
    default: return err::DescrizioneFile(numero);
    }
}

} // namespace bv::zip
