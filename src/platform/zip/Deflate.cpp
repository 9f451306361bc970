#include "platform/zip/Deflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <dlfcn.h>

namespace bv::zip {

namespace {

// The functions of libdeflate, loaded by the name the dynamic loader knows it by at the first
// call (as the archives do): programs that never deflate do not load it.
struct LibdeflateZlib {
    decltype(&::libdeflate_alloc_compressor) nuovo = nullptr;
    decltype(&::libdeflate_zlib_compress) comprimi = nullptr;
    decltype(&::libdeflate_zlib_compress_bound) limite = nullptr;
    decltype(&::libdeflate_free_compressor) libera = nullptr;
};

const LibdeflateZlib* FunzioniZlib() {
    static const LibdeflateZlib* const caricata = []() -> const LibdeflateZlib* {
        void* modulo = ::dlopen(BV_LIBDEFLATE, RTLD_NOW | RTLD_LOCAL);
        if (!modulo) return nullptr;
        static LibdeflateZlib f;
        f.nuovo = reinterpret_cast<decltype(f.nuovo)>(::dlsym(modulo, "libdeflate_alloc_compressor"));
        f.comprimi = reinterpret_cast<decltype(f.comprimi)>(::dlsym(modulo, "libdeflate_zlib_compress"));
        f.limite = reinterpret_cast<decltype(f.limite)>(::dlsym(modulo, "libdeflate_zlib_compress_bound"));
        f.libera = reinterpret_cast<decltype(f.libera)>(::dlsym(modulo, "libdeflate_free_compressor"));
        return f.nuovo && f.comprimi && f.limite && f.libera ? &f : nullptr;
    }();
    return caricata;
}

// One compressor a level for each thread, kept for its next call: making one costs more than
// deflating a small picture.
class CompressoriZlib {
public:
    ~CompressoriZlib() {
        for (libdeflate_compressor* c : m_c)
            if (c) FunzioniZlib()->libera(c);
    }
    libdeflate_compressor* Di(int livello) {
        libdeflate_compressor*& c = m_c[static_cast<std::size_t>(livello)];
        if (!c) c = FunzioniZlib()->nuovo(livello);
        return c;
    }

private:
    std::array<libdeflate_compressor*, 10> m_c{};
};

} // namespace

QByteArray DeflateZlib(const QByteArray& dati, int livello) {
    livello = std::clamp(livello, 1, 9);
    if (const LibdeflateZlib* f = FunzioniZlib()) {
        thread_local CompressoriZlib compressori;
        if (libdeflate_compressor* c = compressori.Di(livello)) {
            QByteArray out(static_cast<qsizetype>(f->limite(c, static_cast<std::size_t>(dati.size()))), Qt::Uninitialized);
            const std::size_t n = f->comprimi(c, dati.constData(), static_cast<std::size_t>(dati.size()), out.data(),
                                              static_cast<std::size_t>(out.size()));
            if (n > 0) {
                out.truncate(static_cast<qsizetype>(n));
                return out;
            }
        }
    }
    uLongf n = compressBound(static_cast<uLong>(dati.size()));
    QByteArray out(static_cast<qsizetype>(n), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(dati.constData()),
                  static_cast<uLong>(dati.size()), livello) != Z_OK)
        return {};
    out.truncate(static_cast<qsizetype>(n));
    return out;
}

} // namespace bv::zip
