/*
 * Turns data into a zlib stream. DeflateZlib clamps the level to 1..9 and first tries libdeflate,
 * through a per-thread cache that holds one compressor for each level and keeps it until the
 * thread ends. It falls back to zlib's compress2 when the library is not loaded, a compressor
 * cannot be made, or libdeflate gives no output.
 */
#include "platform/zip/Deflate.h"

#include "platform/zip/LibreriaDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace bv::zip {

namespace {

// One compressor a level for each thread, kept for its next call: making one costs more than
// deflating a small picture.
class CompressoriZlib {
public:
    ~CompressoriZlib() {
        for (libdeflate_compressor* c : m_c)
            if (c) interno::LibreriaDeflate()->libdeflate_free_compressor(c);
    }
    libdeflate_compressor* Di(int livello) {
        // The slot is indexed by level. After the clamp, callers pass only 1..9, so slot 0 stays
        // null.
        libdeflate_compressor*& c = m_c[static_cast<std::size_t>(livello)];
        if (!c) c = interno::LibreriaDeflate()->libdeflate_alloc_compressor(livello);
        return c;
    }

private:
    std::array<libdeflate_compressor*, 10> m_c{};
};

} // namespace

QByteArray DeflateZlib(const QByteArray& dati, int livello) {
    livello = std::clamp(livello, 1, 9);
    if (const interno::Libdeflate* f = interno::LibreriaDeflate()) {
        thread_local CompressoriZlib compressori;
        if (libdeflate_compressor* c = compressori.Di(livello)) {
            const auto quanti = static_cast<std::size_t>(dati.size());
            // The buffer is sized to libdeflate's bound for this input. A result of 0 falls
            // through to zlib below.
            QByteArray out(static_cast<qsizetype>(f->libdeflate_zlib_compress_bound(c, quanti)), Qt::Uninitialized);
            const std::size_t n =
                f->libdeflate_zlib_compress(c, dati.constData(), quanti, out.data(), static_cast<std::size_t>(out.size()));
            if (n > 0) {
                out.truncate(static_cast<qsizetype>(n));
                return out;
            }
        }
    }
    // compress2 reads n as the buffer's size and sets it to the bytes written. For example, a
    // bound of 1000 may become 120, and the array is cut to that.
    uLongf n = compressBound(static_cast<uLong>(dati.size()));
    QByteArray out(static_cast<qsizetype>(n), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(dati.constData()),
                  static_cast<uLong>(dati.size()), livello) != Z_OK)
        return {};
    out.truncate(static_cast<qsizetype>(n));
    return out;
}

} // namespace bv::zip
